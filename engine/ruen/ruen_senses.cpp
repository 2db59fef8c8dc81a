// Russian to English transfer: the sense a word's neighbours decide before
// the lexical choice. Whose свой is, a press on a thing of the screen that
// is a click, этого before its noun or alone, по of sorting, весь of one
// thing, the remote or deleted удалённый, менее and более before a number,
// and the few phrases the dictionaries read word by word (учётная запись,
// имя файла).

#include <cstring>
#include <iterator>
#include <utility>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "engine/lookup/class_letters.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/ruen/ruen_parser.h"
#include "engine/ruen/ruen_transfer_words.h"
#include "engine/rules/parser_base.h"

using namespace zq::fromru;
using namespace zq::literals;
using namespace ruen_transfer;

namespace {

// The English possessive of the subject pronoun p; null for a pronoun that
// does not say whose (a noun subject keeps "its").
const char* PossessiveOf(const in_word* p) {
  static constexpr struct {
    const char* pronoun;
    const char* possessive;
  } kPossessives[] = {{"я"_w1251, "my"},     {"ты"_w1251, "your"}, {"вы"_w1251, "your"}, {"мы"_w1251, "our"},
                      {"он"_w1251, "his"},   {"она"_w1251, "her"}, {"оно"_w1251, "its"}, {"они"_w1251, "their"}};
  for (const auto& k : kPossessives)
    if (LemmaIs(p, k.pronoun)) return k.possessive;
  return nullptr;
}

}  // namespace

void CRuEnParser::WordsTheirNeighboursDecide() {
  bool changed = false;
  // Whose свой is: the subject pronoun or a command of the clause before it.
  const char* owner = nullptr;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (w == nullptr) break;
    in_word* next = words[k + 1];
    if (w->cls == ',' || w->cls == 'C' || w->cls == 'J') owner = nullptr;
    if (w->cls == 'R' && GbHas(w, kAgrCase, kCaseBitNominative)) {
      if (const char* own = PossessiveOf(w)) owner = own;
    } else if (w->cls == 'R' && PossessiveOf(w) != nullptr && w->agr[kAgrCase] == 0) {
      owner = PossessiveOf(w);
    }
    if (w->cls == 'V' && GbHas(w, kAgrFlags, kFlImperative)) owner = "your";
    if (w->cls == 'V' && IsPressVerb(w) && next != nullptr) {
      // нажать на кнопку (на клавишу): English clicks the thing itself, or
      // presses the key.
      const in_word* target = nullptr;
      if (next->cls == 'P' && LemmaIs(next, "на"_w1251)) {
        int j = k + 2;
        while (j + 1 < word_count && (words[j]->cls == 'T' || words[j]->cls == 't' || words[j]->cls == 'A')) ++j;
        if (j + 1 < word_count && words[j]->cls == 'N' &&
            (GbHas(words[j], kAgrCase, kCaseBitAccusative) || IsOnScreenThing(words[j])))
          target = words[j];
      }
      const bool key = target != nullptr && LemmaIs(target, "клавиша"_w1251);
      if (next->cls == 'P' &&
          (LemmaIs(next, "по"_w1251) || key || (target != nullptr && IsOnScreenThing(target)))) {
        // щёлкнуть по значку: English clicks the thing itself.
        if (key)
          RuSetTranslation(w, "press");
        else if (std::strcmp(TranOf(w), "right-click") != 0)
          RuSetTranslation(w, "click");
        SetClass(next, kDeleted);
        // Its noun is the verb's object now, which takes no "to" and wants
        // the article an object has.
        bool placed = false;
        for (int j = k + 2; j + 1 < word_count && words[j] != nullptr; ++j) {
          if (words[j]->cls == 'T' || words[j]->cls == 't') placed = true;
          if (words[j]->cls == 'N') {
            SetGb(words[j], kAgrCase, kCaseBitAccusative);
            if (!placed && !Has(words[j], ru::kProperNoun))
              if (in_word* t = RuInsert(k + 2, 'T', "")) Set(t, ru::kDefinite);
            break;
          }
          if (words[j]->cls != 'A' && words[j]->cls != 'T' && words[j]->cls != 't') break;
        }
        changed = true;
        continue;
      }
      // The analysis may have put an article place before the object.
      const in_word* thing = next->cls == 'T' || next->cls == 't' ? (k + 2 < word_count ? words[k + 2] : nullptr) : next;
      if (thing != nullptr && thing->cls == 'N' && IsOnScreenThing(thing)) {
        RuSetTranslation(w, "click");
        changed = true;
        continue;
      }
      // Нажмите левой кнопкой мыши: a mouse button, whatever its adjective,
      // is clicked.
      int j = k + 1;
      while (j + 1 < word_count && (words[j]->cls == 'T' || words[j]->cls == 't' || words[j]->cls == 'A')) ++j;
      if (j + 1 < word_count && words[j]->cls == 'N' && LemmaIs(words[j], "кнопка"_w1251)) {
        int m = j + 1;
        while (m + 1 < word_count && words[m]->text[0] == '\0' &&
               (words[m]->cls == 'P' || words[m]->cls == 'T' || words[m]->cls == 't'))
          ++m;
        if (m + 1 < word_count && words[m]->cls == 'N' && LemmaIs(words[m], "мышь"_w1251)) {
          RuSetTranslation(w, "click");
          changed = true;
          // щёлкните правой кнопкой мыши по значку: right-click the icon;
          // the button is then said by the verb, and по brings the object.
          const in_word* side = words[j - 1];
          if (GbHas(words[j], kAgrCase, kCaseBitInstrumental) && m + 2 < word_count && words[m + 1]->cls == 'P' &&
              (LemmaIs(words[m + 1], "по"_w1251) || LemmaIs(words[m + 1], "на"_w1251)) && side->cls == 'A' &&
              (LemmaIs(side, "правый"_w1251) || LemmaIs(side, "левый"_w1251))) {
            const bool right = LemmaIs(side, "правый"_w1251);
            for (int d = k + 1; d <= m; ++d) SetClass(words[d], kDeleted);
            RebuildSentence();
            RuSetTranslation(w, right ? "right-click" : "click");
            --k;  // the verb again, now before по
          }
        }
      }
      continue;
    }
    // A command that makes its object (Напишите письмо) or names a new one
    // (Откройте новое окно): the object is not yet before the reader.
    if (w->cls == 'V' && GbHas(w, kAgrFlags, kFlImperative) && next != nullptr &&
        (next->cls == 'T' || next->cls == 't') && next->text[0] == '\0' && k + 2 < word_count) {
      int j = k + 2;
      const bool fresh = CreatesItsObject(w) || NamesNewThing(words[j]);
      while (j + 1 < word_count && words[j] != nullptr && words[j]->cls == 'A') ++j;
      if (fresh && words[j] != nullptr && words[j]->cls == 'N' && GbZero(words[j], kAgrNumber) &&
          !Has(words[j], ru::kUncountable)) {
        Set(next, ru::kIndefinite);
        changed = true;
      }
    }
    // этого, which a dictionary gives as the adverb "thereof": the
    // demonstrative before its noun (для этого диска: for this disc), the
    // pronoun on its own (после этого: after this).
    if (w->cls == 'D' && (std::strcmp(w->text, "этого"_w1251) == 0 || std::strcmp(w->text, "Этого"_w1251) == 0)) {
      const bool determiner = next != nullptr && (next->cls == 'N' || next->cls == 'A');
      SetClass(w, determiner ? 'A' : 'R');
      RuSetTranslation(w, "this");
      changed = true;
      continue;
    }
    // по before a dative in interface text sorts, searches and groups by
    // something (Сортировать по имени: Sort by name), seldom goes along it.
    if (w->cls == 'P' && (std::strcmp(w->text, "по"_w1251) == 0 || std::strcmp(w->text, "По"_w1251) == 0) &&
        std::strncmp(TranOf(w), "along", 5) == 0) {
      RuSetTranslation(w, "by");
      changed = true;
      continue;
    }
    // весь before a singular thing that can be counted is the whole of it
    // (весь столбец: the entire column); "all" stays for a mass (весь
    // текст: all text) and a plural.
    if (w->cls == 'A' && (LemmaIs(w, "весь"_w1251) || LemmaIs(w, "вся"_w1251) || LemmaIs(w, "всю"_w1251)) &&
        next != nullptr && next->cls == 'N' && GbZero(next, kAgrNumber) && !Has(next, ru::kUncountable) &&
        !IsEnglishMass(TranOf(next)) && std::strncmp(TranOf(w), "all", 3) == 0 &&
        (TranOf(w)[3] == '\0' || TranOf(w)[3] == ';')) {
      RuSetTranslation(w, "entire");
      changed = true;
      continue;
    }
    // удалённый is a remote server or access, but deleted files and
    // messages; its first sense in the dictionaries is the adverb.
    if (w->cls == 'A' && (LemmaIs(w, "удалённый"_w1251) || LemmaIs(w, "удаленный"_w1251)) && next != nullptr &&
        next->cls == 'N') {
      const bool deleted = LemmaInList(next, zq::RuList::removable_thing);
      RuSetTranslation(w, deleted ? "deleted" : "remote");
      changed = true;
      continue;
    }
    // менее and более before a number compare with it (less than 1 minute);
    // не менее and не более bound it (at least 8 characters).
    if (w->cls == 'D' && (LemmaIs(w, "менее"_w1251) || LemmaIs(w, "более"_w1251)) && next != nullptr &&
        std::strchr("HI#", next->cls) != nullptr && next->text[0] >= '0' && next->text[0] <= '9') {
      const bool less = LemmaIs(w, "менее"_w1251);
      in_word* neg = k > 1 ? words[k - 1] : nullptr;
      if (neg != nullptr && neg->cls == 'K' && LemmaIs(neg, "не"_w1251)) {
        SetClass(neg, kDeleted);
        RuSetTranslation(w, less ? "at least" : "at most");
      } else {
        RuSetTranslation(w, less ? "less than" : "more than");
      }
      changed = true;
      continue;
    }
    // учётная запись, the one word account: the dictionaries read the
    // adjective and the noun apart (account recording).
    if (w->cls == 'A' && (LemmaIs(w, "учётный"_w1251) || LemmaIs(w, "учетный"_w1251)) && next != nullptr &&
        next->cls == 'N' && LemmaIs(next, "запись"_w1251)) {
      SetClass(w, kDeleted);
      RuSetTranslation(next, "account");
      changed = true;
      continue;
    }
    if (LemmaIs(w, "каждый"_w1251) && next != nullptr && (next->cls == 'N' || next->cls == 'A')) {
      SetClass(w, 'A');
      RuSetTranslation(w, "each");
      changed = true;
      continue;
    }
    if (LemmaIs(w, "свой"_w1251) && owner != nullptr) {
      RuSetTranslation(w, owner);
      changed = true;
      continue;
    }
    // пожалуйста, which a dictionary lists as a noun, is the word of a
    // request: no article before it, and English sets no comma after it
    // before the command (Please wait).
    if (LemmaIs(w, "пожалуйста"_w1251) && w->cls == 'N') {
      SetClass(w, 'D');
      RuSetTranslation(w, "please");
      in_word* before = words[k - 1];
      if (before != nullptr && (before->cls == 'T' || before->cls == 't') && before->text[0] == '\0')
        SetClass(before, kDeleted);
      in_word* verb = k + 2 < word_count ? words[k + 2] : nullptr;
      if (next != nullptr && next->cls == ',' && verb != nullptr && verb->cls == 'V' &&
          GbHas(verb, kAgrFlags, kFlImperative))
        SetClass(next, kDeleted);
      changed = true;
      continue;
    }
    // имя файла: English names it as one noun, the file name.
    if (w->cls == 'N' && LemmaIs(w, "имя"_w1251)) {
      // Past the "of" and the article place the analysis put before the
      // genitive.
      int j = k + 1;
      while (j + 1 < word_count && words[j] != nullptr && words[j]->text[0] == '\0' &&
             (words[j]->cls == 'P' || words[j]->cls == 'T' || words[j]->cls == 't'))
        ++j;
      in_word* file = words[j];
      if (j + 1 < word_count && file != nullptr && file->cls == 'N' && LemmaIs(file, "файл"_w1251) &&
          GbHas(file, kAgrCase, kCaseBitGenitive) && GbZero(file, kAgrNumber)) {
        RuSetTranslation(w, "file name");
        for (int d = k + 1; d <= j; ++d) SetClass(words[d], kDeleted);
        changed = true;
        continue;
      }
    }
    // The adverb дома is where one is (at home); "home" alone is where one
    // goes, which домой says.
    // After an adjective it is the plural of дом that the analysis missed.
    if (w->cls == 'D' && LemmaIs(w, "дома"_w1251) && words[k - 1] != nullptr && words[k - 1]->cls != 'A') {
      RuSetTranslation(w, "at home");
      changed = true;
      continue;
    }
    if (w->cls == 'N' && LemmaIs(w, "завтра"_w1251)) {
      SetClass(w, 'D');
      RuSetTranslation(w, "tomorrow");
      changed = true;
    }
  }
  if (changed) RebuildSentence();
}
