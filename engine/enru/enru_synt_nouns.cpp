// The analysis's noun phrases: a word that heads or describes a noun
// (after an article, a possessive, a counting word or a preposition),
// numbers, ranges and units, comparison of adjectives, and names kept as
// written (products, keys, systems, options).

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/enru/enru_parser.h"
#include "engine/enru/enru_synt_readings.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/case_actions.h"
#include "engine/rules/parser_base.h"

using namespace enru_synt;
using zq::EnList;
using zq::enru::WordInList;

// A range between two numbers (from 0 to 100) is от 0 до 100: the
// prepositions' first senses would give из 0 к 100.
void CEnRuParser::ReadNumberRanges() {
  using namespace zq::literals;
  for (short k = 1; k + 3 < word_count; ++k) {
    if (cls_string[k] != 'P' || IsWord(words[k], "from") == 0) continue;
    if (cls_string[k + 1] != 'H' || cls_string[k + 3] != 'H') continue;
    in_word* to = words[k + 2];
    if (cls_string[k + 2] != 'P' || !WordInList(to, EnList::preposition_to)) continue;
    SetTranslation(words[k], "от"_w1251);
    words[k]->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    SetTranslation(to, "до"_w1251);
    to->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    k = static_cast<short>(k + 3);
  }
}

// Units of time, frequency and size after a number are abbreviated in
// Russian as in English, with Russian letters (500 ms: 500 мс, 44 kHz: 44
// кГц, 2 GB: 2 ГБ), and never declined. Spelt as the standards spell them:
// away from a number "ms" or "MB" may be something else.
void CEnRuParser::ReadUnits() {
  using namespace zq::literals;
  static constexpr struct {
    const char* english;
    const char* russian;
  } kUnits[] = {{"ms", "мс"_w1251},   {"Hz", "Гц"_w1251},   {"kHz", "кГц"_w1251}, {"MHz", "МГц"_w1251},
                {"GHz", "ГГц"_w1251}, {"KB", "КБ"_w1251},   {"kB", "КБ"_w1251},   {"MB", "МБ"_w1251},
                {"GB", "ГБ"_w1251},   {"TB", "ТБ"_w1251},   {"KiB", "КиБ"_w1251}, {"MiB", "МиБ"_w1251},
                {"GiB", "ГиБ"_w1251}, {"TiB", "ТиБ"_w1251}};
  bool changed = false;
  for (short k = 2; k < word_count; ++k) {
    if (cls_string[k - 1] != 'H') continue;
    in_word* unit = words[k];
    for (const auto& u : kUnits) {
      // The lexer keeps a stop after a short word as an abbreviation's
      // (500 ms.): the stop goes with the unit.
      const std::size_t n = std::strlen(u.english);
      if (std::strncmp(unit->text, u.english, n) != 0) continue;
      const bool stop = unit->text[n] == '.' && unit->text[n + 1] == '\0';
      if (unit->text[n] != '\0' && !stop) continue;
      char russian[16];
      std::snprintf(russian, sizeof russian, "%s%s", u.russian, stop ? "." : "");
      SetWordClass(k, "D");
      unit->entry_cls = 'D';
      SetTranslation(unit, russian);
      // A word the lookup did not find is written as typed unless settled.
      unit->state = zq::kStateFixed;
      changed = true;
      break;
    }
  }
  if (changed) RebuildSentence();
}

// An -ed form whose entry reads first as its verb and then as an adjective
// (left, made) describes the noun right after it when no subject stands
// before it: Left Selection is левое выделение, not a past with its
// object, which it is only after a subject (He left the room).
void CEnRuParser::ReadParticiplesBeforeNouns() {
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    if (cls_string[k] != 'E' || static_cast<unsigned char>(cls_string[k + 1]) != zq::cls::kNoun) continue;
    if (std::strchr("*(),:;CPT", cls_string[k - 1]) == nullptr) continue;
    in_word* w = words[k];
    if (w == nullptr || w->entry_cls != 'E' || !HasAdjectiveReading(w->tran)) continue;
    SetWordClass(k, "A");
    changed = true;
  }
  if (changed) RebuildSentence();
}

// An article opens a noun phrase: a word after it that reads first as a
// verb but has a noun reading too is that noun (Open the register: реестр,
// the print: печать), never a verb.
void CEnRuParser::ReadNounsAfterArticles() {
  bool changed = false;
  for (short k = 2; k < word_count; ++k) {
    in_word* w = words[k];
    if (w == nullptr || cls_string[k - 1] != 'T' || cls_string[k] != 'V') continue;
    const in_word* article = words[k - 1];
    if (article == nullptr || !WordInList(article, EnList::article))
      continue;
    if (w->tran == nullptr || !HasNounReading(w->tran)) continue;
    SetWordClass(k, "N");
    changed = true;
  }
  // A bare verb after a singular noun is no verb of it (that would be
  // filters): the two name one thing (Message filter: Фильтр сообщений,
  // filter rules), the verb's noun reading the head.
  for (short k = 2; k < word_count; ++k) {
    in_word* w = words[k];
    const in_word* noun = words[k - 1];
    if (w == nullptr || noun == nullptr || cls_string[k] != 'V' || w->entry_cls != 'V') continue;
    if (cls_string[k - 1] != 'N' || noun->entry_cls != 'N' || noun->agr[zq::kAgrNumber] != 0) continue;
    if (std::strchr("*NnP,", cls_string[k + 1]) == nullptr) continue;
    if (w->tran == nullptr || !HasNounReading(w->tran)) continue;
    SetWordClass(k, "N");
    w->entry_cls = 'N';
    w->agr[zq::kAgrCase] = 0;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "only" closing a line after its noun limits that noun: Russian puts
// только before it (Warnings only: Только предупреждения; Show errors
// only), where left last it would read as an afterthought.
void CEnRuParser::ReadOnlyAfterNoun() {
  const short last = static_cast<short>(word_count - 2);
  if (last < 2 || cls_string[last + 1] != '*' || cls_string[last] != 'D' || IsWord(words[last], "only") == 0) return;
  short start = last;
  while (start > 1 && std::strchr("NnAET", cls_string[start - 1]) != nullptr) --start;
  if (start == last || std::strchr("Nn", cls_string[last - 1]) == nullptr) return;
  // Its preposition goes after it (with files only: только с файлами).
  if (start > 1 && cls_string[start - 1] == 'P') --start;
  MoveBefore(start, last, 1);
  RebuildSentence();
}

// "--help", "--no-remove-listing": the long name of a command-line option
// is typed as it is written, never translated (--help, not --справка).
// It follows a dash that opens its token and a second one, its parts
// glued by dashes.
void CEnRuParser::ReadOptionNames() {
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    const in_word* open = words[k];
    if (open->kind != zq::kDelimKind || open->cls != zq::kDlmDashOpen) continue;
    const in_word* second = words[k + 1];
    if (second->kind != zq::kDelimKind || second->cls != zq::kDlmSplitDash) continue;
    // Option names are written in small letters; a capital after the
    // dashes opens a heading set off by them (--Volume Header--).
    if (words[k + 2]->kind != zq::kWordKind || !std::islower(static_cast<unsigned char>(words[k + 2]->text[0]))) continue;
    short j = static_cast<short>(k + 2);
    while (j < word_count && words[j]->kind == zq::kWordKind) {
      zq::enru::SetClass(words[j], zq::cls::kIdentifier);
      zq::enru::SetLookupState(words[j], zq::kStateNew);
      changed = true;
      // The next part, glued to this one by a dash.
      if (j + 2 >= word_count || words[j + 1]->kind != zq::kDelimKind || words[j + 1]->cls != zq::kDlmSplitDash ||
          words[j + 2]->subkind != zq::kSubSplitMark)
        break;
      j = static_cast<short>(j + 2);
    }
    // An option that opens the line is followed by what it does, a clause
    // of its own (--help display this help: показать эту справку), which
    // an unwritten comma keeps from taking the name into its noun phrase.
    const bool opensLine = k == 1 || (k > 2 && cls_string[k - 1] == ',' && cls_string[k - 2] == zq::cls::kIdentifier);
    if (opensLine && j + 1 < word_count && words[j + 1]->kind == zq::kWordKind) {
      RebuildSentence();
      if (in_word* comma = InsertNewWord(j + 1, ',', ","); comma != nullptr) {
        comma->kind = zq::kDelimKind;
        comma->subkind = zq::kSubHidden;
      }
    }
    k = j;
  }
  if (changed) RebuildSentence();
}

// "the line containing the cursor": an -ing form right after a noun and
// before its own object describes the noun, the active participle set off
// by a comma (строка, содержащая курсор), not the adverbial one (строка
// содержа курсор).
void CEnRuParser::ReadIngAfterNoun() {
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    if (static_cast<unsigned char>(cls_string[k]) != zq::cls::kIngForm || words[k]->entry_cls != 'G') continue;
    if (std::strchr("Nn", cls_string[k - 1]) == nullptr) continue;
    // Its object opens with a determiner: a bare noun after the -ing form
    // may be what it modifies (channel binding data, publishing plugin).
    if (std::strchr("TOM", cls_string[k + 1]) == nullptr) continue;
    // "using" tells how the act is done (Switch windows using the mouse
    // wheel: используя колесо мыши), not which thing.
    if (IsWord(words[k], "using") != 0) continue;
    SetWordClass(k, "F");
    words[k]->agr[zq::kAgrFlags] |= zq::kFlAttribute;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "All the changes", "any changes", "several files": after a word that
// counts things an -s form is the plural of its noun, never the verb
// (Все изменения будут потеряны, not Все изменяет).
void CEnRuParser::ReadQuantifiedPlurals() {
  bool changed = false;
  for (short k = 1; k < word_count; ++k) {
    in_word* w = words[k];
    const auto c = static_cast<unsigned char>(cls_string[k]);
    // A phrase the dictionary holds whole that ends in a plural (All
    // files: все файлы) is plural for its verb (Все файлы были удалены).
    // Only a phrase that opens with such a word: the head of another
    // (copying files: копирование файлов) is its first word.
    if (c == zq::cls::kNoun && w->mark == 'w' && w->agr[zq::kAgrNumber] == 0 && std::strchr(w->text, ' ') != nullptr &&
        EndsInPluralS(w->text) && OpensWithCounting(w->text)) {
      w->agr[zq::kAgrNumber] = 1;
      continue;
    }
    if (c != 'V' && c != zq::cls::kVerb3rd && c != zq::cls::kVerb3rdNounPl && c != zq::cls::kVerbNoun) continue;
    if (!IsSForm(w) || w->tran == nullptr || !HasNounReading(w->tran)) continue;
    bool counted = false;
    for (const char* q : kCounting) counted = counted || IsWord(words[k - 1], q) != 0;
    if (!counted) continue;
    SetWordClass(k, "N");
    w->entry_cls = 'N';
    w->agr[zq::kAgrNumber] = 1;
    w->agr[zq::kAgrPerson] = 3;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// most before an adjective makes its superlative: наиболее before it (the
// most convenient way: наиболее удобный способ, was почти удобный), and the
// most recent thing is the last one (Use the most recent version:
// Используйте последнюю версию, was почти недавнюю). Before a noun (Most
// files) it counts and is left alone. more before an adjective or an
// adverb makes its comparative the same way, более (a more secure
// password: более безопасный пароль, adapt more quickly: более быстро),
// where больше said more of a quantity (больше безопасный).
void CEnRuParser::ReadMostAdjective() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* most = words[k];
    if (cls_string[k] != 'D') continue;
    const bool more = IsWord(most, "more") != 0;
    if (more && (cls_string[k + 1] == 'A' || cls_string[k + 1] == 'D')) {
      const in_word* next = words[k + 1];
      // more than compares a quantity, and a phrase has its own senses.
      if (next->kind != zq::kWordKind || next->mark == 'w' || IsWord(next, "than") != 0) continue;
      // What was done more recently was done later: позднее alone.
      if (IsWord(next, "recently") != 0) {
        SetTranslation(words[k + 1], "позднее"_w1251);
        words[k + 1]->var_count = 0;
        SetTranslation(most, "");
        zq::enru::SetClass(most, zq::cls::kDeleted);
        changed = true;
        continue;
      }
      SetTranslation(most, "более"_w1251);
      most->var_count = 0;
      changed = true;
      continue;
    }
    if (IsWord(most, "most") == 0 || cls_string[k + 1] != 'A') continue;
    in_word* adjective = words[k + 1];
    if (adjective->kind != zq::kWordKind || adjective->mark == 'w') continue;
    if (IsWord(adjective, "recent") != 0) {
      SetTranslation(adjective, "последний"_w1251);
      adjective->var_count = 0;
      SetTranslation(most, "");
      zq::enru::SetClass(most, zq::cls::kDeleted);
    } else {
      SetTranslation(most, "наиболее"_w1251);
      most->var_count = 0;
    }
    changed = true;
  }
  if (changed) RebuildSentence();
}

// An adjective the lookup found by its -er ending is the comparative the
// Russian forms with более (the image is darker: изображение более тёмное,
// was темно; Use a darker color: Используйте более тёмный цвет), where the
// bare adjective drops the comparison.
void CEnRuParser::ReadComparativeAdjectives() {
  using namespace zq::literals;
  for (short k = 1; k < word_count; ++k) {
    in_word* w = words[k];
    if (cls_string[k] != 'A' || w->kind != zq::kWordKind) continue;
    const std::size_t n = strnlen(w->text, kWordTextMax);
    if (n < 4 || strcasecmp(w->text + n - 2, "er") != 0 || w->prefix_tran[0] != '\0') continue;
    // The lookup's lemma is the base form the ending was taken from (dark,
    // large, happy), not the word as written (upper, other).
    if (w->lemma == nullptr || strcasecmp(w->lemma, w->text) == 0) continue;
    const std::size_t stem = std::strlen(w->lemma);
    if (stem < 2 || stem >= n || strncasecmp(w->lemma, w->text, stem - 1) != 0) continue;
    std::snprintf(w->prefix_tran, sizeof w->prefix_tran, "%s", "более "_w1251);
  }
}

// all closing a command is its object, everything there is: все (Select
// all: Выбрать все, Maximize all: Развернуть все), not the adjective весь
// left without its noun.
void CEnRuParser::ReadAllAsObject() {
  using namespace zq::literals;
  const short k = static_cast<short>(word_count - 2);
  if (k < 2 || cls_string[k] != 'A' || IsWord(words[k], "all") == 0 || cls_string[k - 1] != 'V') return;
  if (words[k]->mark == 'w' || words[k - 1]->mark == 'w') return;
  SetWordClass(k, "M");
  words[k]->entry_cls = 'M';
  SetTranslation(words[k], "все"_w1251);
  words[k]->var_count = 0;
  // All of the items the command lists: the plural (все, not всё), as
  // interface commands say it.
  words[k]->agr[zq::kAgrNumber] = 1;
  RebuildSentence();
}

// A product is named by its maker and a capitalised word (Microsoft
// Windows, Google Chrome, Adobe Reader): the pair is a name, which Russian
// keeps as written and in its order, where the word alone would be read as
// a common noun put after the maker's name as its owner (окна Microsoft).
// Only known makers count: after any unknown name a capitalised word is
// mostly a title-case label's noun (Firefox Settings: Параметры Firefox).
// The words that name the maker's service to its users stay translated
// (Google Account: Аккаунт Google).
void CEnRuParser::ReadProductNames() {
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* maker = words[k];
    in_word* product = words[k + 1];
    if (maker == nullptr || product == nullptr || maker->kind != zq::kWordKind || product->kind != zq::kWordKind) continue;
    // A maker's name written in small letters is a word of the language.
    if (maker->caps == 0 || product->caps == 0) continue;
    if (!zq::InList(maker, zq::EnList::product_maker) || zq::InList(product, zq::EnList::maker_service)) continue;
    MarkUnknownCapitalWord(maker);
    MarkUnknownCapitalWord(product);
    // The lookup found the product's name as a word in small letters; the
    // writer, which now writes it as written, takes its capital back.
    product->text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(product->text[0])));
    changed = true;
    ++k;
  }
  if (changed) RebuildSentence();
}

// Windows written with its capital in mid-line is the system (For use with
// Windows: Для использования с Windows, not с Окнами), where the line is
// written in sentence case: a title-case label capitalises every word, and
// there it stays the plural of window (Reopen All Windows: Открыть вновь
// все окна). A version after it (Windows 10, Windows XP) names the system
// in any case.
void CEnRuParser::ReadSystemName() {
  bool changed = false;
  for (short k = 2; k < word_count; ++k) {
    in_word* name = words[k];
    if (name == nullptr || name->kind != zq::kWordKind || name->caps == 0) continue;
    if (strcasecmp(name->text, "windows") != 0) continue;
    const in_word* next = k + 1 < word_count ? words[k + 1] : nullptr;
    bool version = next != nullptr && next->kind == zq::kWordKind &&
                   (cls_string[k + 1] == 'H' || IsWord(next, "XP") != 0 || IsWord(next, "Vista") != 0 ||
                    IsWord(next, "NT") != 0 || IsWord(next, "Server") != 0);
    bool sentenceCase = false;
    for (short j = 1; j < word_count && !sentenceCase; ++j) {
      const in_word* w = words[j];
      // Short words stay small in a title too (of, the, to, and).
      sentenceCase = j != k && w != nullptr && w->kind == zq::kWordKind && w->caps == 0 && std::strlen(w->text) > 3 &&
                     std::isalpha(static_cast<unsigned char>(w->text[0])) != 0;
    }
    if (!version && !sentenceCase) continue;
    MarkUnknownCapitalWord(name);
    // The lookup left the name in small letters; the writer keeps it as written.
    name->text[0] = 'W';
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A capitalised word the lookup took for a name (#) whose entry has no
// sense of the name's class, only senses of others (";Nвзгляд в
// прошлое;..." for Flashback after GNOME), is written as the source has
// it: the senses are not its translation, and written whole they would
// reach the output with their class letters.
void CEnRuParser::ReadNameWithoutSense() {
  for (short k = 1; k < word_count; ++k) {
    in_word* w = words[k];
    if (cls_string[k] != '#' || w->kind != zq::kWordKind || w->tran == nullptr || w->tran[0] != ';') continue;
    SetTranslation(w, "");
    w->var_count = 0;
    // The lookup gave the name in small letters; the writer keeps it as written.
    if (w->caps != 0) w->text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w->text[0])));
  }
}

// "Not enough" and what is lacking opening a message (Not enough free
// memory, There is not enough space on the disk) say недостаточно and the
// genitive, as "No" before a noun says нет: Недостаточно свободной
// памяти, not Достаточно не свободная память.
void CEnRuParser::ReadNotEnough() {
  using namespace zq::literals;
  short not_ = 1;
  if (word_count > 5 && WordInList(words[1], EnList::word_there) && WordInList(words[2], EnList::present_of_be))
    not_ = 3;
  if (not_ + 2 >= word_count || !WordInList(words[not_], EnList::negation_not) ||
      IsWord(words[not_ + 1], "enough") == 0)
    return;
  const short thing = static_cast<short>(not_ + 2);
  if (std::strchr("ANnE", cls_string[thing]) == nullptr) return;
  for (short k = 1; k <= not_; ++k) zq::enru::SetClass(words[k], zq::cls::kDeleted);
  in_word* enough = words[not_ + 1];
  SetWordClass(static_cast<short>(not_ + 1), "P");
  enough->entry_cls = 'P';
  enough->var_count = 0;
  SetTranslation(enough, "недостаточно"_w1251);
  enough->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
  RebuildSentence();
}

// The keys of a keyboard keep their Latin names in Russian text (Shift +
// Alt, Caps Lock is on: Caps Lock включён, Press Enter: Нажмите Enter),
// not Сдвиг, Кепки or Ввести. Shift, Ctrl, Alt and Esc with a capital are
// keys wherever they stand; a word with a sense of its own (Tab, Enter,
// Home, Space) only beside a "+", before "key" or after press or hold; a
// Lock after Caps, Num or Scroll.
void CEnRuParser::ReadKeyNames() {
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (w->kind != zq::kWordKind || !std::isupper(static_cast<unsigned char>(w->text[0])) ||
        static_cast<unsigned char>(cls_string[k]) == zq::cls::kUnknownCapital)
      continue;
    const in_word* before = words[k - 1];
    const in_word* after = words[k + 1];
    // A command's verb stays one (Shift the image right): a key opening
    // the line names itself in a chord, before "key" or as Caps Lock.
    const bool chord = cls_string[k - 1] == '+' || cls_string[k + 1] == '+';
    const bool pressed = WordInList(before, EnList::key_pressing_verb);
    const bool named = WordInList(after, EnList::key_word);
    if (!chord && !pressed && !named && (k == 1 || cls_string[k] == 'V')) continue;
    bool key = WordInList(w, EnList::key_name);
    if (!key && WordInList(w, EnList::word_lock)) key = WordInList(before, EnList::lock_key);
    if (!key && WordInList(w, EnList::key_name_in_context))
      key = cls_string[k - 1] == '+' || cls_string[k + 1] == '+' || WordInList(after, EnList::key_noun) ||
            WordInList(before, EnList::key_pressing_verb);
    if (!key) continue;
    // In a chord (Shift + Click) the key stays a noun of the chord, named
    // as written: as an unknown name it would draw the "+" into itself.
    if (chord) {
      SetTranslation(w, w->text);
      w->var_count = 0;
      if (cls_string[k] != 'N') {
        SetWordClass(k, "N");
        w->entry_cls = 'N';
        changed = true;
      }
      continue;
    }
    MarkUnknownCapitalWord(w);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// child and children in text about widgets, windows and processes are the
// element nested in another (Space between the label and the child:
// Пространство между меткой и дочерним элементом; between two children:
// между двумя дочерними элементами), not ребёнок; among people (The children
// played: Дети играли) the dictionary's own sense stays. child before its
// noun keeps the adjective дочерний (the child label: дочерняя метка).
void CEnRuParser::ReadChildElement() {
  if (!(sentence_words.MayHoldAny({"child", "children"}))) return;
  using namespace zq::literals;
  short first = 0;
  for (short k = 1; k < word_count && first == 0; ++k)
    if (WordInList(words[k], EnList::noun_child)) first = k;
  if (first == 0) return;
  bool technical = false;
  for (short j = 1; j < word_count; ++j) {
    const in_word* w = words[j];
    if (w == nullptr || w->kind != zq::kWordKind) continue;
    if (WordInList(w, EnList::people_word)) return;
    technical = technical || WordInList(w, EnList::nested_element_word);
  }
  if (!technical) return;
  bool changed = false;
  for (short k = first; k < word_count; ++k) {
    in_word* child = words[k];
    if (!WordInList(child, EnList::noun_child)) continue;
    const auto cls = static_cast<unsigned char>(cls_string[k]);
    const auto after = k + 1 < word_count ? static_cast<unsigned char>(cls_string[k + 1]) : '*';
    // Before its noun child modifies it (the child label, child widgets).
    const bool modifier = std::strchr("NnAZz", after) != nullptr && k + 1 < word_count &&
                          words[k + 1]->kind == zq::kWordKind;
    if (modifier) continue;
    if (cls != 'N' && cls != 'n' && cls != 'A') continue;
    if (cls == 'A') SetWordClass(k, IsWord(child, "children") != 0 ? "n" : "N");
    SetTranslation(child, "дочерний элемент"_w1251);
    // Its context senses (children of: потомок) are the family's.
    child->var_count = 0;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "No" opening a line before what there is none of says there is none:
// нет and the genitive, as "without" takes it (No new messages: Нет новых
// сообщений; No input window: Нет окна ввода). A status line (No file
// selected) was read before and keeps its own "no".
void CEnRuParser::ReadNoneOf() {
  using namespace zq::literals;
  // "more" before a noun counts it as "many" does: больше and the
  // genitive (Show more options: Показать больше параметров; more space:
  // больше места), not an adverb beside a noun in its own case.
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* more = words[k];
    if (IsWord(more, "more") == 0 || std::strchr("DA", cls_string[k]) == nullptr) continue;
    if (std::strchr("Nn", cls_string[k + 1]) == nullptr || words[k + 1]->mark == 'w') continue;
    if (k > 1 && (cls_string[k - 1] == 'T' || WordInList(words[k - 1], EnList::determiner_no) ||
                  IsWord(words[k - 1], "any") != 0))
      continue;
    SetWordClass(k, "I");
    more->entry_cls = 'I';
    SetTranslation(more, "больше"_w1251);
    // A plural counts things (больше файлов), a singular an amount
    // (больше места).
    const in_word* counted = words[k + 1];
    more->agr[zq::kAgrNumber] = counted->agr[zq::kAgrNumber] != 0 || counted->entry_cls == 'n' ? 1 : 0;
    RebuildSentence();
  }
  // A label of one -s form names the things (Changes: Изменения,
  // Updates: Обновления), where a verb would need a subject.
  if (word_count == 3 && std::strchr("VZ", cls_string[1]) != nullptr && IsSForm(words[1]) &&
      HasNounReading(words[1]->tran) && sentence_mark != '.' && sentence_mark != '?' && sentence_mark != '!') {
    SetWordClass(1, "N");
    words[1]->agr[zq::kAgrNumber] = 1;
    words[1]->agr[zq::kAgrPerson] = 0;
    RebuildSentence();
    return;
  }
  if (word_count < 4 || !WordInList(words[1], EnList::determiner_no) || std::strchr("KP", cls_string[1]) == nullptr)
    return;
  // An -s form after it is the plural of a noun (No updates available).
  in_word* thing = words[2];
  if (std::strchr("VZ", cls_string[2]) != nullptr && IsSForm(thing) && HasNounReading(thing->tran)) {
    SetWordClass(2, "N");
    thing->agr[zq::kAgrNumber] = 1;
    thing->agr[zq::kAgrPerson] = 0;
    RebuildSentence();
  }
  if (std::strchr("NAEGn", cls_string[2]) == nullptr) return;
  // A clause with a verb of its own says what none of them did (No
  // changes were made), which нет does not.
  for (short k = 3; k < word_count; ++k)
    if (std::strchr("XVUY", cls_string[k]) != nullptr) return;
  SetWordClass(1, "P");
  words[1]->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
  // "available" closing the line describes the thing there is none of,
  // and Russian puts it before it (No data available: Нет доступных
  // данных).
  const short last = static_cast<short>(word_count - 2);
  if (last > 2 && IsWord(words[last], "available") != 0 && std::strchr("Nn", cls_string[last - 1]) != nullptr) {
    SetWordClass(last, "A");
    MoveBefore(2, last, 1);
    RebuildSentence();
  }
}

// A line that opens with a verb's base form and then an -s form that may
// be a plural noun gives a command and its object (Discard changes:
// Отменить изменения, Check updates: Проверить обновления), not two verbs.
// After an -ing form opening the line the same word is the object of the
// act it names (Downloading updates...: Скачивание обновлений), not the
// verb of a sentence whose subject is the act.
void CEnRuParser::ReadCommandObject() {
  if (word_count < 4) return;
  const bool command = cls_string[1] == 'V' && !IsSForm(words[1]);
  const bool act = cls_string[1] == 'G' && sentence_mark != '.' && sentence_mark != '?';
  if (!command && !act) return;
  in_word* object = words[2];
  if (std::strchr("VZ", cls_string[2]) == nullptr || !IsSForm(object) || !HasNounReading(object->tran)) return;
  if (std::strchr(act ? "*P," : "*PD,", cls_string[3]) == nullptr) return;
  SetWordClass(2, "N");
  object->agr[zq::kAgrNumber] = 1;
  object->agr[zq::kAgrPerson] = 0;
  if (command) object->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
  RebuildSentence();
}

// "any", "some" before a noun pick among the things it names (Use any
// font: Использовать любой шрифт), and agree with it as an adjective; read
// as the pronoun they also are, the relations take them for a second
// object and put them in the dative (любому шрифт).
void CEnRuParser::ReadDeterminersBeforeNouns() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (cls_string[k] != 'M' || !IsDeterminer(w)) continue;
    short n = static_cast<short>(k + 1);
    while (n < word_count && cls_string[n] == 'A') ++n;
    char adjective[kTranBufSize];
    if (n >= word_count || std::strchr("Nn", cls_string[n]) == nullptr || !AdjectiveReading(w->tran, adjective)) continue;
    // The first sense that declines as an adjective (некоторый), not a
    // counting word that would want the genitive (несколько).
    const char* sense = nullptr;
    for (char* p = adjective; p != nullptr && sense == nullptr;) {
      char* next = std::strchr(p, ';');
      if (next != nullptr) *next++ = '\0';
      const std::size_t len = std::strlen(p);
      if (len > 3 && std::strchr(p, ' ') == nullptr &&
          (std::strcmp(p + len - 2, "ый"_w1251) == 0 || std::strcmp(p + len - 2, "ий"_w1251) == 0 ||
           std::strcmp(p + len - 2, "ой"_w1251) == 0))
        sense = p;
      p = next;
    }
    if (sense == nullptr) continue;
    SetWordClass(k, "A");
    w->entry_cls = 'A';
    SetTranslation(w, sense);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// An act named by an -ing form and two or more bare nouns after it: the
// nouns are its object, the last one their head (Error while changing
// database password: Ошибка при изменении пароля базы данных; Deleting
// theme file: Удаление файла темы), as they are after an article; without
// one the whole run, the act too, was read as one chain of nouns.
void CEnRuParser::ReadActObjectChain() {
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    const in_word* act = words[k];
    if (act->entry_cls != 'G' || (cls_string[k] != 'N' && !(cls_string[k] == 'G' && k == 1))) continue;
    if (cls_string[k + 1] != 'N' || cls_string[k + 2] != 'N') continue;
    if (InsertNewWord(k + 1, 'T', "") == nullptr) break;
    changed = true;
    k = static_cast<short>(k + 2);
  }
  if (changed) RebuildSentence();
}

// English puts no adjective before a verb: a base form after a describing
// adjective that opens a noun phrase is the noun it describes (Full
// update: Полное обновление, Previous boot: Предыдущая загрузка), not an
// infinitive.
void CEnRuParser::ReadNounAfterAdjective() {
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    const short a = static_cast<short>(k - 1);
    if (cls_string[a] != 'A' || IsDeterminer(words[a]) || cls_string[k] != 'V') continue;
    in_word* w = words[k];
    if (IsSForm(w) || !HasNounReading(w->tran)) continue;
    // The phrase opens the line or follows an article, a preposition or
    // the verb whose object it is (Enable automatic update).
    if (std::strchr("*TPV,", cls_string[a - 1]) == nullptr) continue;
    if (std::strchr("*P,:", cls_string[k + 1]) == nullptr) continue;
    SetWordClass(k, "N");
    w->agr[zq::kAgrCase] = 0;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A possessive stands before its noun only: an -s form after it is the
// plural noun (Save your changes: Сохраните ваши изменения, not ваш
// изменяется; their updates: их обновления). her stays out: it is the
// object pronoun as well (let her decide).
void CEnRuParser::ReadNounAfterPossessive() {
  bool changed = false;
  for (short k = 2; k < word_count; ++k) {
    if (std::strchr("Vv", cls_string[k]) == nullptr) continue;
    in_word* w = words[k];
    if (!WordInList(words[k - 1], EnList::possessive_only) || !IsSForm(w) || !EndsInPluralS(w->text) ||
        !HasNounReading(w->tran))
      continue;
    SetWordClass(k, "N");
    w->agr[zq::kAgrNumber] = 1;
    w->agr[zq::kAgrCase] = 0;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A preposition takes a noun, never a verb's base form: a word after it
// that is a verb or a noun is the noun (For use with Windows: Для
// использования с Windows, not Для, использовать; ready for update).
// "to" takes the infinitive and stays out.
void CEnRuParser::ReadNounAfterPreposition() {
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    if (cls_string[k] != 'P' || cls_string[k + 1] != 'V') continue;
    if (!WordInList(words[k], EnList::noun_taking_preposition)) continue;
    in_word* w = words[k + 1];
    if (IsSForm(w) || !HasNounReading(w->tran)) continue;
    // What follows closes the phrase or begins another (for use with), a
    // dictionary's phrase of when or where too (Check for update on
    // startup: Проверить обновление при запуске, was для обновить).
    const bool phrase = cls_string[k + 2] == 'D' && words[k + 2]->mark == 'w';
    if (std::strchr("*P,:;)", cls_string[k + 2]) == nullptr && !phrase) continue;
    SetWordClass(static_cast<short>(k + 1), "N");
    w->agr[zq::kAgrCase] = 0;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// ---- Helpers of the cases. ----
