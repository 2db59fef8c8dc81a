// German to Russian transfer after the lexical choice: the table over the
// groups that re-tags the modal groups and moves a verb group to its noun,
// Russian quotation marks, abbreviations the choice translated, and the
// pairing of link letters, by which a word takes a value from the nearest
// word of the same letter.

#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <strings.h>

#include "common/char_class.h"
#include "common/char_codes.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/core/subject_labels.h"
#include "engine/deru/deru_parser.h"
#include "engine/deru/deru_synt_tables.h"
#include "engine/deru/deru_transfer_words.h"
#include "engine/groups/relation_step.h"
#include "engine/rules/parser_base.h"
#include "engine/transfer/enru_transfer_actions.h"

using namespace zq::literals;
using namespace zq::xfer;
using zq::kAgrAspect;
using zq::kAgrCase;
using zq::kAgrFlags;
using zq::kAgrGender;
using zq::kAgrNumber;
using zq::kAgrPerson;
using zq::kAgrTense;
using namespace deru_transfer;

short CDeRuParser::PostTransfer() {
  if (queue == nullptr || cls_string == nullptr) return 0;
  RebuildSentence();
  word_count = GroupPhrases(queue, words, cls_string);
  if (word_count != 0) DePostTransferTable();
  // A label of prepositional phrases closed by its infinitive (In die
  // Zwischenablage kopieren, Aus dem Wörterbuch löschen) names the action
  // first in Russian: Копировать в буфер обмена. A clause after a comma
  // may say when to do it (Auf WAHR setzen, wenn ...: Установить в TRUE,
  // если ...).
  const auto among = [](const in_word* w, std::initializer_list<const char*> texts) {
    for (const char* text : texts)
      if (zq::groups::SourceIs(w, text)) return true;
    return false;
  };
  bool labelFirst = false;
  if (word_count > 3 && sentence_mark != '?' && cls_string[1] == 'P') {
    short last = 1;
    while (last < word_count && (cls_string[last] == 'P' || cls_string[last] == 'D')) ++last;
    const bool closed = last + 1 < word_count &&
                        (cls_string[last + 1] == '*' ||
                         (cls_string[last + 1] == ',' && last + 2 < word_count && cls_string[last + 2] == 'C' &&
                          !among(words[last + 2], {"und", "oder", "aber", "sondern"})));
    if (closed && cls_string[last] == 'V' && words[last]->agr[kAgrPerson] == 0) {
      word_count = MoveWordBlock(queue, words, cls_string, 1, last, 1);
      labelFirst = true;
    }
  }
  UngroupQue(queue);
  RebuildSentence();
  // A dictionary phrase of a noun and its verb after in (In Datei
  // speichern, In Ordner verschieben) holds the noun the preposition is
  // for: the preposition goes inside, before the noun in the accusative
  // (Сохранить в файл, Переместить в папку; was Сохранить файл в).
  if (labelFirst && word_count == 4 && words[1]->cls == 'V' && words[1]->mark == 'w' && words[1]->tran != nullptr &&
      among(words[2], {"in"})) {
    const char* blank = std::strrchr(words[1]->text, ' ');
    const std::string_view tran(words[1]->tran, std::strcspn(words[1]->tran, ";|ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    const std::size_t space = tran.find(' ');
    if (blank != nullptr && PuttingVerb(blank + 1) && space != std::string_view::npos &&
        tran.find(' ', space + 1) == std::string_view::npos) {
      std::string noun(tran.substr(space + 1));
      // The accusative of a feminine in -а, -я; the others' is their
      // nominative (файл, окно).
      if (noun.ends_with("а"_w1251)) noun.replace(noun.size() - 1, 1, "у"_w1251);
      else if (noun.ends_with("я"_w1251)) noun.replace(noun.size() - 1, 1, "ю"_w1251);
      std::string text(tran.substr(0, space));
      text += ' ';
      text += "в"_w1251;
      text += ' ';
      text += noun;
      SetTranslation(words[1], text.c_str());
      SetCls(words[2], kDeleted);
      RebuildSentence();
    }
  }
  // A switch set to its value (Auf WAHR setzen) is set in it: Установить в
  // TRUE, where на would say where it was put.
  if (labelFirst && word_count > 4 && among(words[1], {"setzen", "stellen"}) && among(words[2], {"auf"}) &&
      among(words[3], {"wahr", "falsch", "true", "false"}))
    SetTranslation(words[2], "в"_w1251);
  // An adverb of manner or of time the verb complex left after the
  // participle that closes a message or its clause goes before it, as
  // Russian says it (Datei erfolgreich gespeichert: Файл успешно сохранён;
  // Der Datenstrom wurde bereits geschlossen: Поток уже закрыт).
  for (short k = 1; k + 2 < word_count && k + 2 < kParserArraySize; ++k) {
    const in_word* p = words[k];
    const in_word* d = words[k + 1];
    // Not past an auxiliary the participle took in (wurde: был).
    if (p->cls != 'V' || p->entry_cls != 'E' || p->mark2 != 0 || d->cls != 'D' ||
        std::strchr("*,C", words[k + 2]->cls) == nullptr || d->tran == nullptr || (k > 1 && words[k - 1]->cls == 'X'))
      continue;
    const std::string_view sense(d->tran, std::strcspn(d->tran, ";ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    const bool time = sense == "уже"_w1251 || sense == "ещё"_w1251;
    if (!time && (words[k + 2]->cls != '*' || sense.size() < 4 || sense.find(' ') != std::string_view::npos ||
                  !sense.ends_with("о"_w1251)))
      continue;
    word_count = MoveWordBlock(queue, words, cls_string, k, static_cast<short>(k + 1), 1);
    RebuildSentence();
    break;
  }
  DePairLinkLetters();
  LowerTranslatedAbbreviations();
  RussianQuotes();
  // The present of sein links its subject to what it is, which Russian
  // says without a verb (Das Projekt ist beschädigt: Проект повреждён,
  // Sind Sie sicher: Вы уверены); есть would say that it exists.
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w))
    if (w->kind == zq::kWordKind && w->cls == 'X' && FormOfSein(w) && w->agr[kAgrTense] == 0 && w->tran != nullptr &&
        std::strcmp(w->tran, "есть"_w1251) == 0)
      SetTranslation(w, "");
  return rebuild;
}

void CDeRuParser::RussianQuotes() {
  // The reader of a Russian text expects its own marks; the German ones,
  // » opening and „ below the line, look misprinted there. Which mark
  // opens differs between German (»...«), Swiss (« ... ») and English
  // habits, and the analysis may read « as opening whatever stands before
  // it, so the marks of a sentence alternate: the first opens, the next
  // closes. A sentence with an odd number of them has had a quotation cut
  // by a full stop inside it (»Datei.«): there the German habit tells.
  // An apostrophe is no quotation mark and stays.
  const auto quote = [](const in_word* w) {
    if (w->text[0] == '\0' || w->text[1] != '\0') return false;
    const char mark = w->text[0];
    return mark == '"' || mark == "»"_w1252[0] || mark == "«"_w1252[0] || mark == "„"_w1252[0] ||
           mark == "“"_w1252[0] || mark == "”"_w1252[0];
  };
  int count = 0;
  for (const in_word* w = first_word(queue); w != nullptr; w = next_word(w)) count += quote(w) ? 1 : 0;
  bool open = false;
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    if (!quote(w)) continue;
    const char mark = w->text[0];
    if (count % 2 == 1 && mark != '"') open = mark == "«"_w1252[0] || mark == "“"_w1252[0] || mark == "”"_w1252[0];
    w->text[0] = open ? "»"_w1251[0] : "«"_w1251[0];
    open = !open;
    // What is quoted names a menu, button or folder by its label, which
    // Russian writes with a capital as the German does (Öffnen Sie den
    // Ordner »Bilder«: Откройте папку «Изображения»), where a German noun
    // elsewhere loses its capital in the translation.
    in_word* name = open ? next_word(w) : nullptr;
    if (name != nullptr && name->kind == zq::kWordKind && isansiupper(static_cast<unsigned char>(name->text[0])) != 0)
      Set(name, sem::kName);
  }
}

void CDeRuParser::LowerTranslatedAbbreviations() {
  // A noun of two or three capitals is an abbreviation: where the
  // dictionary gives a plain word for it (CD: диск), that word is written
  // small, where the capitals would shout it (ДИСК). A longer word in
  // capitals (ZIEL, DATEI, the placeholders of a usage line) keeps them, as
  // does a heading written all in capitals.
  const auto inCapitals = [](const in_word* w) {
    if (w == nullptr || w->kind != zq::kWordKind) return false;
    const std::size_t n = strnlen(w->text, sizeof w->text);
    for (std::size_t i = 0; i < n; ++i)
      if (w->text[i] < 'A' || w->text[i] > 'Z') return false;
    return n >= 2;
  };
  in_word* first = nullptr;  // the sentence's first word as written
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w))
    if (w->kind == zq::kWordKind && (first == nullptr || w->pos < first->pos)) first = w;
  in_word* before = nullptr;
  for (in_word* w = first_word(queue); w != nullptr; before = w, w = next_word(w)) {
    if (w->state < zq::kStateFound || w->tran == nullptr || w->cls != 'N' || !inCapitals(w) ||
        strnlen(w->text, sizeof w->text) > 3 || inCapitals(before) || inCapitals(next_word(w)))
      continue;
    // The first sense: small Cyrillic letters, blanks and hyphens, and no
    // capital of an abbreviation the translation keeps (ПК).
    const auto* t = reinterpret_cast<const unsigned char*>(w->tran);
    bool plain = t[0] >= 0xE0;
    for (; plain && *t != '\0' && *t != ';' && !(*t >= 'A' && *t <= 'Z'); ++t)
      plain = *t >= 0xE0 || *t == ' ' || *t == '-' || *t == 0xB8;
    if (!plain) continue;
    for (std::size_t i = 1; w->text[i] != '\0'; ++i) w->text[i] = static_cast<char>(w->text[i] - 'A' + 'a');
    w->caps = 1;
    // The sentence mark holds the capitals of the sentence's first word.
    if (w == first && first_word(queue)->kind != zq::kWordKind) first_word(queue)->caps = 1;
  }
}

void CDeRuParser::DePostTransferTable() {
  RowStarts starts(zq::rules::CompiledRowIndex<zq::deru::kPostTranRows>());
  for (std::size_t r = 0; r < std::size(zq::deru::kPostTranRows); ++r) {
    const RuleRow& row = zq::deru::kPostTranRows[r];
    short i = 0;
    starts.Sync(cls_string, word_count);
    if (!starts.Any(r)) continue;
    while (i < word_count - 1) {
      const short end = starts.May(r, i) ? MatchRow(words, cls_string, i, word_count, starts, r) : 0;
      if (end == 0) {
        ++i;
        continue;
      }
      RuleMatch m{i, end, end};
      if (row.action == 0 || !DePostTransferCase(row, m)) {
        // The default: the replacement, a rebuild at once, and on at the
        // next start, so the matches of a rule may overlap.
        if (row.replacement != nullptr) ApplyReplacement(words, cls_string, i, end, row.pattern, row.replacement);
        if (rebuild) RebuildSentence();
        m.resume = i;
      }
      i = static_cast<short>(m.resume >= i ? m.resume + 1 : i + 1);
      starts.Sync(cls_string, word_count);
    }
  }
}

bool CDeRuParser::DePostTransferCase(const RuleRow& row, RuleMatch& m) {
  const WordView v{words, word_count};
  const short s = m.start;
  const short e = m.end;
  in_word* ws = v.At(s);
  in_word* we = v.At(e);
  if (ws == nullptr || we == nullptr) return true;

  switch (row.action) {
    // rule 2 "UV"
    case 44:
      if (Has(ws, src::kGovernsInfinitive)) {
        SetCls(ws, 'V');
        RebuildSentence();
      }
      if (EntryCls(ws) == 'U') we->agr[kAgrAspect] = 1;
      return true;

    // rule 3 "V"
    case 46:
      // The case that the German verb governs gives way to the one that
      // its Russian translation's grammar names; a translation without
      // grammar names none, and the German case stays, or the object would
      // lose its case altogether.
      if (TranslationOf(ws)[0] == '[') ws->agr[kAgrCase] = 0;
      if (Has(ws, src::kAnimate) && Has(ws, sem::kFlag1)) ws->feat = '1';
      return true;

    // rule 4 "NP<P>V*"
    case 50: {
      // A von group that became the act's genitive (Start von FFmpeg:
      // Запуск FFmpeg) belongs to the noun: the verb goes after it.
      short from = static_cast<short>(s + 1);
      const in_word* p = words[from];
      const in_word* noun = words[s]->grp_last != nullptr ? words[s]->grp_last : words[s];
      if (p->cls == 'P' && zq::AsciiEqualNoCase(p->text, "von") && noun->tran != nullptr &&
          (noun->entry_cls == 'V' || DeActionNoun(noun->tran)))
        ++from;
      // So does any group the analysis made the noun's genitive, its
      // preposition left unsaid (Die Suche nach Paketen ist
      // fehlgeschlagen: Поиск пакетов завершился ошибкой).
      else if (p->cls == 'P' && (p->tran == nullptr || p->tran[0] == '\0') &&
               p->agr[kAgrCase] == zq::kCaseBitGenitive)
        ++from;
      if (from < e - 1)
        word_count = MoveWordBlock(queue, words, cls_string, from, static_cast<short>(e - 1), 1);
      return true;
    }

    default:
      return false;
  }
}

void CDeRuParser::DePairLinkLetters() {
  const WordView v{words, word_count};
  auto partner = [&](int pos, unsigned char small) {
    const in_word* w = v.At(pos);
    return w != nullptr && w->tran_mark == small;
  };
  auto take = [](in_word* from, in_word* to) {
    Set(from, sem::kSenseCode);
    Set(to, sem::kSenseCode);
    to->tran_mark2 = from->tran_mark2;
  };
  for (short k = 1; k < word_count - 1; ++k) {
    in_word* w = words[k];
    if (w == nullptr || w->tran_mark < 'A' || w->tran_mark > 'Z') continue;
    const unsigned char small = static_cast<unsigned char>(w->tran_mark - 'A' + 'a');
    int j = k - 1;
    int n = k + 1;
    while (j >= 1 && n < word_count) {
      if (partner(j, small)) {
        take(words[j], w);
        break;
      }
      if (partner(n, small)) {
        take(words[n], w);
        break;
      }
      --j;
      ++n;
    }
    // A partner on the left, however far, has the last word.
    if (j < 1) {
      for (int p = n; p < word_count; ++p)
        if (partner(p, small)) {
          take(words[p], w);
          break;
        }
    } else {
      for (int p = j; p >= 1; --p)
        if (partner(p, small)) {
          take(words[p], w);
          break;
        }
    }
  }
}
