// The German analysis's passes on the set phrasings of messages and
// interfaces: the names of keys, true and false, quoted labels, the
// participle that makes a whole message (Gespeichert.), verloren gehen,
// zur Verfügung stehen, and the adverbial phrases of several words.

#include <strings.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "common/char_class.h"
#include "common/char_codes.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/core/word_lists.h"
#include "engine/deru/deru_parser.h"
#include "engine/deru/deru_synt_words.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/case_actions.h"
#include "engine/rules/parser_base.h"

using namespace zq::enru;
using namespace zq::literals;
using namespace deru_synt;

void CDeRuParser::DeReadKeyNames() {
  // Russian texts name the keys as their caps say (Strg+C: Ctrl+C,
  // Umschalt+Klick: Shift+Klick), not by the German names.
  if (!sentence_words.MayHoldByte('+') && !sentence_words.MayHoldAny(zq::DeList::key_name)) return;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->kind != zq::kWordKind) continue;
    // A key stands alone or in a combination joined by '+'.
    if (std::strchr(w->text, '+') == nullptr && !zq::InList(w, zq::DeList::key_name)) continue;
    for (const zq::WordLists::Item& k : zq::ListItems(zq::DeList::key_name)) {
      const std::size_t g = k.text.size();
      const std::size_t n = std::strlen(w->text);
      // The key alone or in a combination (Strg+Alt+Entf, Alt+Strg).
      const std::size_t from = std::string_view(w->text, n).find(k.text);
      if (from == std::string_view::npos) continue;
      const char* at = w->text + from;
      if ((at != w->text && at[-1] != '+') || (at[g] != '\0' && at[g] != '+')) continue;
      const std::size_t r = k.value.size();
      std::memmove(w->text + from + r, at + g, n - from - g + 1);
      std::memcpy(w->text + from, k.value.data(), r);
      w->len = static_cast<short>(std::strlen(w->text));
      sentence_words.Note(w);
    }
  }
}

void CDeRuParser::DeReadTruthValues() {
  // WAHR and FALSCH in capitals are a program's truth values, which a
  // Russian text writes as the program does (Auf WAHR setzen: установить в
  // TRUE), as it keeps TRUE and FALSE.
  if (!sentence_words.MayHoldAny(zq::DeList::truth_value)) return;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->kind != zq::kWordKind) continue;
    const zq::WordLists::Item* truth = zq::ListMatch(std::string_view(w->text), zq::DeList::truth_value);
    if (truth == nullptr) continue;
    const std::size_t n = std::min(truth->value.size(), sizeof w->text - 1);
    std::memcpy(w->text, truth->value.data(), n);
    w->text[n] = '\0';
    sentence_words.Note(w);
    w->len = static_cast<short>(std::strlen(w->text));
    SetTranslation(w, "");
    SetClass(w, '#');
    SetEntry(w, '#');
    std::memset(w->agr, 0, sizeof w->agr);
    w->agr[zq::kAgrPerson] = 3;
    w->agr[zq::kAgrGender] = 1;
    w->state = zq::kStateFixed;
  }
}

void CDeRuParser::DeReadQuotedLabels() {
  // What a text quotes is mostly the label of a menu item or a dialog,
  // which names an act by its infinitive last (»Sichtbare Ebenen
  // ausrichten«, „Alle Tabs auflisten“); word by word the noun before it
  // reads as its subject (Видимые слои выровняют). Russian names the act
  // first: «Выровнять видимые слои».
  const auto quote = [](const in_word* w) {
    if (w->text[0] == '\0' || w->text[1] != '\0') return false;
    const char mark = w->text[0];
    return mark == '"' || mark == "»"_w1252[0] || mark == "«"_w1252[0] || mark == "„"_w1252[0] ||
           mark == "“"_w1252[0] || mark == "”"_w1252[0];
  };
  bool changed = false;
  for (int a = 0; a + 3 < word_count && a + 3 < kParserArraySize; ++a) {
    if (!quote(words[a])) continue;
    int b = a + 1;
    while (b < word_count && b < kParserArraySize && !quote(words[b]) && words[b]->cls != '*') ++b;
    if (b >= word_count || b >= kParserArraySize || words[b]->cls == '*' || !quote(words[b])) break;
    in_word* verb = words[b - 1];
    const std::size_t n = std::strlen(verb->text);
    bool finite = false;
    for (int k = a + 1; k < b - 1; ++k) finite = finite || std::strchr("VXYU,", words[k]->cls) != nullptr;
    if (b - a >= 3 && !finite && verb->cls == 'V' && verb->entry_cls == 'V' && LowerAnsi(verb, 0) && n > 3 &&
        verb->text[n - 1] == 'n' && UpperAnsi(words[a + 1], 0)) {
      verb->agr[zq::kAgrPerson] = 0;
      verb->agr[zq::kAgrNumber] = 0;
      verb->agr[zq::kAgrTense] = 0;
      verb->mark = 1;  // an infinitive: no subject makes it finite
      SetGb(verb, zq::kAgrAspect, 1);
      // It opens the label now, with the label's capital («Выровнять»).
      verb->text[0] = static_cast<char>(toansiupper(static_cast<unsigned char>(verb->text[0])));
      sentence_words.Note(verb);
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(a + 1), static_cast<short>(b - 1), 1);
      changed = true;
    }
    a = b;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadParticipleMessage() {
  if (sentence_mark == '?') return;
  int last = word_count - 1;
  while (last > 1 && words[last] != nullptr && std::strchr("*.!", words[last]->cls) != nullptr) --last;
  if (last < 2 || last >= kParserArraySize) return;
  // German declines a participle or adjective that describes its noun and
  // puts it in front; one left bare after the noun is said of it, in a
  // label too.
  in_word* predicate = words[last];
  if (predicate == nullptr || (predicate->entry_cls != 'E' && predicate->entry_cls != 'A') || !LowerAnsi(predicate, 0) ||
      predicate->tran == nullptr || (predicate->entry_cls == 'A' && !BareForm(predicate)))
    return;
  // After a colon the status line may stand on its own (Konnte die Datei
  // nicht speichern: Zugriff verweigert).
  int k = 1;
  for (int j = 1; j < last; ++j)
    if (words[j] != nullptr && words[j]->cls == ':') k = j + 1;
  in_word* kein = nullptr;
  if (words[k] != nullptr && words[k]->cls == 'K' && zq::AsciiEqualNoCase(words[k]->text, "kein", 4)) kein = words[k++];
  else if (words[k] != nullptr && words[k]->cls == 'T') ++k;
  while (k < last && words[k] != nullptr && (words[k]->cls == 'A' || words[k]->entry_cls == 'A')) ++k;
  const in_word* noun = DeWordAt(k);
  // A capitalised word whose entry is a noun is one here, though the lookup
  // left it the verb it also spells (Updates installiert: Обновления
  // установлены).
  if (noun == nullptr || k >= last || !UpperAnsi(noun, 0) ||
      (noun->cls != 'N' && !(noun->entry_cls == 'N' && Capitalised(noun))))
    return;
  // The noun's name may run on in a genitive or a name (Die Größe des
  // Fensters geändert), and adverbs may lead up to the predicate
  // (erfolgreich gespeichert).
  int p = k + 1;
  while (p < last && words[p] != nullptr && std::strchr("NAT#-", words[p]->cls) != nullptr &&
         !(words[p]->cls == 'A' && LowerAnsi(words[p], 0) && BareForm(words[p])))
    ++p;
  // So may a quoted name (Filter „Neon“ angewandt: Фильтр «Неон» применён).
  if (p + 2 < last && words[p] != nullptr && static_cast<unsigned char>(words[p]->cls) == zq::kClsOpenQuote) {
    int q = p + 1;
    while (q < last && words[q] != nullptr && static_cast<unsigned char>(words[q]->cls) != zq::kClsCloseQuote &&
           static_cast<unsigned char>(words[q]->cls) != zq::kClsOpenQuote && words[q]->text[0] != "«"_w1252[0])
      ++q;
    if (q < last) p = q + 1;
  }
  // A capitalised noun the lookup left a verb's class is still one here
  // (nach Updates).
  auto nounLike = [](const in_word* w) {
    return w != nullptr && (std::strchr("N?#", w->cls) != nullptr || (w->entry_cls == 'N' && Capitalised(w)));
  };
  // After an act von names what it is done to, as a genitive would (Start
  // von FFmpeg fehlgeschlagen: Запуск FFmpeg завершился ошибкой): it stays
  // with the act's name, before the copula.
  // So does nach after a search, what is sought (Suche nach Updates
  // abgebrochen: Поиск обновлений прерван).
  const bool search = noun->tran != nullptr && std::strncmp(noun->tran, "поиск"_w1251, std::strlen("поиск"_w1251)) == 0;
  if (p + 1 < last && words[p] != nullptr && noun->tran != nullptr &&
      ((zq::AsciiEqualNoCase(words[p]->text, "von") && DeActionNoun(noun->tran)) ||
       (zq::AsciiEqualNoCase(words[p]->text, "nach") && search))) {
    int q = p + 1;
    while (q < last && words[q] != nullptr && (words[q]->cls == 'T' || words[q]->cls == 'A')) ++q;
    if (q < last && nounLike(words[q])) {
      ++q;
      while (q < last && words[q] != nullptr && std::strchr("N?#-/", words[q]->cls) != nullptr) ++q;
      p = q;
    }
  }
  // A place or partner of the thing may come before what became of it,
  // and adverbs may come on either side of it (Datei im Ordner
  // gespeichert, Verbindung zum Server abgebrochen, Datei erfolgreich in
  // den Papierkorb verschoben); the copula goes before the adverbs.
  auto prepositionGroup = [&](int from) {
    if (words[from] == nullptr || words[from]->cls != 'P') return from;
    int q = from + 1;
    while (q < last && words[q] != nullptr && (words[q]->cls == 'T' || words[q]->cls == 'A') &&
           !(words[q]->cls == 'A' && LowerAnsi(words[q], 0) && BareForm(words[q])))
      ++q;
    if (q >= last || !nounLike(words[q])) return from;
    // The place may be a compound, a name or two joined by a slash (im
    // Video-Spieler, von FFmpeg, mit Benutzername/Passwort).
    ++q;
    while (q < last && words[q] != nullptr && std::strchr("N?#-/", words[q]->cls) != nullptr) ++q;
    return q;
  };
  for (int q = prepositionGroup(p); q != p && q < last; q = prepositionGroup(p)) p = q;
  const int at = p;
  while (p < last && words[p] != nullptr) {
    if (const int q = prepositionGroup(p); q != p) {
      p = q;
      continue;
    }
    if ((words[p]->cls != 'D' && words[p]->cls != 'K' && words[p]->cls != 'A') || !LowerAnsi(words[p], 0) ||
        !BareForm(words[p]))
      break;
    ++p;
  }
  if (p != last) return;
  // A name before a hyphen is the compound's modifier: the noun after it
  // counts (Keine Desktop-Anwendungen gefunden: Приложения ... не найдены).
  const in_word* counted = noun;
  for (int h = k; h + 2 < at && words[h + 1] != nullptr && words[h + 1]->cls == '-' && words[h + 2] != nullptr &&
                  words[h + 2]->cls == 'N';
       h += 2)
    counted = words[h + 2];
  // Such a noun kept the verb's number: as the subject, a form other than
  // its lemma is its plural (Updates: Update).
  const bool plural = counted->agr[zq::kAgrNumber] == 1 ||
                      (counted->cls != 'N' && counted->lemma != nullptr && strcasecmp(counted->lemma, counted->text) != 0);
  // The copula is the German word, as the lookup would have left it.
  in_word* copula = enque_word(nullptr, 'X', nullptr);
  if (copula == nullptr) return;
  std::strcpy(copula->text, plural ? "sind" : "ist");
  sentence_words.Note(copula);
  copula->len = static_cast<short>(std::strlen(copula->text));
  copula->state = zq::kStateFixed;
  SetEntry(copula, 'X');
  copula->agr[zq::kAgrPerson] = 3;
  copula->agr[zq::kAgrNumber] = plural ? 1 : 0;
  word_count = InsertWordBefore(queue, words, cls_string, copula, static_cast<short>(at));
  RebuildSentence();
  // "Keine Dateien gefunden": what was not found is the files, whose
  // negation Russian puts on the predicate (Файлы не найдены), as with
  // "nicht" (its entry's particle and prefix).
  if (kein != nullptr) {
    std::strcpy(kein->text, "nicht");
    sentence_words.Note(kein);
    SetTranslation(kein, "неDне"_w1251);
    // It goes right before the predicate, past a place that came between
    // (Keine Dateien im Ordner gefunden: Файлы не найдены в папке).
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(last + 1), 1, 1);
    RebuildSentence();
  }
}

void CDeRuParser::DeReadGetLost() {
  // verloren gehen is to be lost, one Russian verb (Die Änderungen gehen
  // verloren: Изменения теряются), not a going.
  if (!sentence_words.MayHold("verloren")) return;
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* v = words[i];
    if (v->cls != 'V' || v->lemma == nullptr || !zq::AsciiEqualNoCase(v->lemma, "gehen")) continue;
    for (int k = i + 1; k < word_count && k < kParserArraySize && std::strchr("*,;C", words[k]->cls) == nullptr; ++k) {
      if (!zq::AsciiEqualNoCase(words[k]->text, "verloren")) continue;
      SetTranslation(v, "теряться"_w1251);
      SetClass(words[k], kDeleted);
      // Its -en form after a plural is that plural's present, no label's
      // infinitive (Nicht gespeicherte Änderungen gehen verloren).
      if (v->agr[zq::kAgrPerson] == 0 && words[i - 1]->cls == 'N' && words[i - 1]->agr[zq::kAgrNumber] == 1) {
        v->agr[zq::kAgrPerson] = 3;
        v->agr[zq::kAgrNumber] = 1;
      }
      changed = true;
      break;
    }
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadAtDisposal() {
  if (!sentence_words.MayHold("zur")) return;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* zur = words[i];
    if (zur == nullptr) continue;
    // The dictionary's combination makes one word of the phrase; without it
    // zur and Verfügung stand apart.
    const char* text = zur->text;
    const bool joined = zq::AsciiEqualNoCase(text, "zur ", 4) && std::strcmp(text + 4, "Verfügung"_w1252) == 0;
    const int span = joined ? 1 : 2;
    if (!joined && (i + 1 >= word_count || i + 1 >= kParserArraySize)) break;
    in_word* noun = words[i + span - 1];
    if (noun == nullptr || (!joined && (!zq::AsciiEqualNoCase(zur->text, "zur") ||
                                        std::strcmp(noun->text, "Verfügung"_w1252) != 0)))
      continue;
    // The verb of the phrase stands in the same clause, before it in a
    // main clause, after it at the end of a subordinate one.
    int start = i;
    while (start > 1 && words[start - 1] != nullptr && words[start - 1]->cls != ',' && words[start - 1]->cls != '*')
      --start;
    int end = i + span;
    while (end < word_count && end < kParserArraySize && words[end] != nullptr && words[end]->cls != ',' &&
           words[end]->cls != '*')
      ++end;
    int verb = -1;
    bool stehen = false;
    for (int k = start; k < end && verb < 0; ++k) {
      if (k >= i && k < i + span) continue;
      if (zq::InList(words[k], zq::DeList::stehen_form)) verb = k, stehen = true;
      if (zq::InList(words[k], zq::DeList::stellen_form)) verb = k;
    }
    if (verb < 0) continue;
    in_word* v = words[verb];
    if (!joined) SetClass(zur, kDeleted);
    if (!stehen) {
      // zur Verfügung stellen is to make available: предоставлять (Das
      // Programm stellt diese Funktion zur Verfügung: Программа
      // предоставляет эту функцию).
      SetTranslation(v, v->cls == 'E' || v->entry_cls == 'E' ? "предоставить"_w1251 : "предоставлять"_w1251);
      SetClass(noun, kDeleted);
      RebuildSentence();
      continue;
    }
    // zur Verfügung stehen is to be available: the copula and доступен
    // (Diese Funktion steht nicht zur Verfügung: Эта функция недоступна).
    const bool past = v->text[2] == 'a';
    const bool plural = v->text[std::strlen(v->text) - 1] == 'n';
    std::strcpy(v->text, past ? (plural ? "waren" : "war") : (plural ? "sind" : "ist"));
    sentence_words.Note(v);
    v->len = static_cast<short>(std::strlen(v->text));
    SetClass(v, 'X');
    SetEntry(v, 'X');
    SetTranslation(v, past ? "" : "есть"_w1251);
    v->agr[zq::kAgrPerson] = 3;
    v->agr[zq::kAgrNumber] = plural ? 1 : 0;
    v->agr[zq::kAgrTense] = past ? 1 : 0;
    v->state = zq::kStateFixed;
    std::strcpy(noun->text, "verfügbar"_w1252);
    sentence_words.Note(noun);
    noun->len = static_cast<short>(std::strlen(noun->text));
    SetClass(noun, 'D');
    SetEntry(noun, 'A');
    SetTranslation(noun, "доступный"_w1251);
    std::memset(noun->agr, 0, sizeof noun->agr);
    noun->state = zq::kStateFixed;
    RebuildSentence();
    // The predicate right after the copula and its nicht, where Russian
    // says it; in a subordinate clause the copula comes to the predicate.
    // The predicate stands at i (the rebuilt view has lost a zur of its
    // own), and a verb after it stands one place nearer when zur went.
    if (verb < i) {
      int after = verb + 1;
      if (after < i && std::strcmp(words[after]->text, "nicht") == 0) ++after;
      // A nicht just before the phrase goes along (steht hier nicht zur
      // Verfügung: недоступен здесь).
      const bool nicht = i - 1 > after && std::strcmp(words[i - 1]->text, "nicht") == 0;
      if (after < i)
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(after), static_cast<short>(nicht ? i - 1 : i),
                                   static_cast<short>(nicht ? 2 : 1));
    } else if (verb - (span - 1) > i) {
      word_count =
          MoveWordBlock(queue, words, cls_string, static_cast<short>(i), static_cast<short>(verb - (span - 1)), 1);
    }
    RebuildSentence();
    // Ihnen, the reader it is there for, Russian leaves unsaid (Hierzu
    // stehen Ihnen folgende Befehle zur Verfügung: доступны следующие
    // команды).
    for (int k = start; k < end && k < word_count && k < kParserArraySize; ++k)
      if (words[k] != nullptr && std::strcmp(words[k]->text, "Ihnen") == 0) {
        SetClass(words[k], kDeleted);
        RebuildSentence();
        break;
      }
  }
}

namespace {

// Adverbial phrases German builds of several words, which Russian says in
// one adverb or a set phrase of its own (am besten: лучше всего, nach wie
// vor: по-прежнему); word by word they come out as nonsense (на лучшем).
// A parenthetical one opening its sentence takes a comma (Например, вы
// можете ...). The lookup may already hold a phrase as one word, read as a
// noun (zum Beispiel).
struct FixedPhrase {
  const char* german;
  const char* russian;
  bool parenthetical;
};

constexpr FixedPhrase kFixedPhrases[] = {
    {"zum Beispiel", "например"_w1251, true},
    {"unter Umständen"_w1252, "возможно"_w1251, true},
    {"auf diese Weise", "таким образом"_w1251, true},
    {"in der Regel", "как правило"_w1251, true},
    {"immer noch", "всё ещё"_w1251, false},
    // nicht keeps its text, so the passes that put it before its verb
    // take the phrase there (antwortet nicht mehr: больше не отвечает).
    {"nicht mehr", "больше не"_w1251, false},
    {"nicht erneut", "больше не"_w1251, false},
    {"nicht wieder", "больше не"_w1251, false},
    // nie takes nicht's text for those passes (nie wieder anzeigen:
    // больше не показывать).
    {"nie wieder", "больше не"_w1251, false},
    {"nie mehr", "больше не"_w1251, false},
};

// The bits a phrase leaves in the sentence's words: the phrase whole, as the
// lookup may have joined it, and its second word. Made when the library
// loads, not at compile time: with the sanitizers on, the compiler cannot
// search the converted literals of the table in a constant expression.
struct PhraseKeys {
  std::uint32_t whole, second;
};
const auto kPhraseKeys = [] {
  std::array<PhraseKeys, std::size(kFixedPhrases)> keys{};
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const std::string_view phrase(kFixedPhrases[k].german);
    const std::string_view rest = phrase.substr(phrase.find(' ') + 1);
    keys[k] = {zq::deru::SentenceWords::Hash(phrase), zq::deru::SentenceWords::Hash(rest.substr(0, rest.find(' ')))};
  }
  return keys;
}();

// Whether text is the part, letter case aside (umlauts included).
bool FoldedEqual(const char* text, std::string_view part) {
  std::size_t j = 0;
  for (; j < part.size(); ++j)
    if (text[j] == '\0' || toansilower(static_cast<unsigned char>(text[j])) != toansilower(static_cast<unsigned char>(part[j])))
      return false;
  return text[j] == '\0';
}

// The number of words from pos on that spell the phrase, 0 when they do
// not; a phrase the lookup holds as one word counts as one.
int PhraseWords(in_word* const* words, int pos, int count, std::string_view phrase) {
  if (FoldedEqual(words[pos]->text, phrase)) return 1;
  int n = 0;
  while (!phrase.empty()) {
    const std::size_t space = phrase.find(' ');
    const std::string_view part = phrase.substr(0, space);
    if (pos + n >= count || pos + n >= kParserArraySize || words[pos + n] == nullptr ||
        words[pos + n]->kind != zq::kWordKind || !FoldedEqual(words[pos + n]->text, part))
      return 0;
    ++n;
    phrase = space == std::string_view::npos ? std::string_view() : phrase.substr(space + 1);
  }
  return n;
}

}  // namespace

void CDeRuParser::DeReadFixedPhrases() {
  // The phrases whose words the sentence may hold; most sentences hold none.
  std::array<bool, std::size(kFixedPhrases)> possible{};
  bool any = false;
  for (std::size_t k = 0; k < possible.size(); ++k) {
    possible[k] = sentence_words.MayHoldHash(kPhraseKeys[k].second) || sentence_words.MayHoldHash(kPhraseKeys[k].whole);
    any = any || possible[k];
  }
  if (!any) return;
  bool changed = false;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->kind != zq::kWordKind) continue;
    // Most words open no phrase: their first letter settles it without
    // folding whole words against every phrase.
    const unsigned char first = toansilower(static_cast<unsigned char>(w->text[0]));
    for (std::size_t k = 0; k < possible.size(); ++k) {
      const FixedPhrase& f = kFixedPhrases[k];
      if (!possible[k] || toansilower(static_cast<unsigned char>(f.german[0])) != first) continue;
      const int n = PhraseWords(words, i, word_count, f.german);
      if (n == 0) continue;
      // Only where a word of the sentence follows does a comma set the
      // phrase off.
      const in_word* next = DeWordAt(i + n);
      const bool opens = std::strchr("*:", words[i - 1]->cls) != nullptr && next != nullptr && next->kind == zq::kWordKind;
      char text[kTranBufSize];
      std::snprintf(text, sizeof text, "%s%s", f.russian, f.parenthetical && opens ? "," : "");
      SetTranslation(w, text);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      std::memset(w->agr, 0, sizeof w->agr);
      w->state = zq::kStateFixed;
      for (int k = 1; k < n; ++k) SetClass(words[i + k], kDeleted);
      if (n > 1 && FoldedEqual(w->text, "nie")) {
        std::strcpy(w->text, "nicht");
        sentence_words.Note(w);
        w->len = static_cast<short>(std::strlen(w->text));
      }
      changed = true;
      i += n - 1;
      break;
    }
  }
  if (changed) RebuildSentence();
}
