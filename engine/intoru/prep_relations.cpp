// Preposition relations into Russian, the first step of the relation pass:
// on the words of the sentence (English: on its compound units first), the
// words come into Russian order, prepositions and constructions give their
// cases, words that Russian does not render lose their translation, and
// unknown capitalised words that a dictionary knows take its class.

#include <strings.h>

#include <cstring>
#include <utility>

#include "common/word_queue.h"
#include "engine/core/word_lists.h"
#include "engine/groups/group_tables.h"
#include "engine/groups/relation_step.h"
#include "engine/lookup/class_letters.h"

using namespace zq::literals;
using namespace zq::groups;

namespace {

constexpr unsigned char kCap = zq::cls::kUnknownCapital;
constexpr unsigned char kCloseQuote = "у"_c1251;
constexpr unsigned char kOpenQuote = "х"_c1251;
// The role byte of a word that keeps its place.
constexpr unsigned char kFixedRole = 0xC8;

void SetText(in_word* w, const char* text) { CParser::RelationStep::SetText(w, text); }
void EmptyText(in_word* w) { CParser::RelationStep::EmptyTranslation(w); }

// A word the output writes at the place of another: taken out of the
// sentence (its members, if any, stay in the sentence) and hung in front
// of the other word.
void SpliceMembersBack(in_word* w) {
  if (w->grp_first == nullptr) return;
  in_word* last = w->grp_last;
  last->next = w->next;
  w->next = w->grp_first;
  w->grp_first = w->grp_last = nullptr;
}

// The nouns of a message that something failed.
bool NamesFailure(const in_word* w) { return zq::InList(w, zq::EnList::failure_noun); }

}  // namespace

void CToRuParser::DeleteWord(in_word* w) {
  if (w == nullptr) return;
  w->cls = static_cast<char>(zq::cls::kDeleted);
  RebuildSentence();
}

short CToRuParser::EnRuPrepRelations() {
  if (queue == nullptr || !FitsGroupArrays(queue)) return 0;
  RebuildSentence();
  word_count = GroupCombinations(queue, words, cls_string);
  RebuildSentence();
  // A bound on the steps, since some actions step the position back.
  int budget = 16 * kParserArraySize;
  RowStarts startsA(zq::rules::CompiledRowIndex<kEnRuPrepA>());
  for (short i = 1; i < word_count - 1 && budget > 0; ++i, --budget) {
    in_word* w = words[i];
    in_word* x = words[i + 1];
    if (w == nullptr || x == nullptr) break;
    if (w->cls == 'N' && (w->entry_cls == 'G' || w->entry_cls == 'd') && x->cls != 'M') {
      if (w->entry_cls == 'G' && x->cls == 'T') {
        DeleteWord(x);
        continue;
      }
      if (w->entry_cls == 'G' && Has(x, src::kVerbNotGerund)) continue;
    }
    // A failure named before the action that failed keeps it after
    // itself, in the genitive (Error loading file: Ошибка загрузки файла),
    // where a modifier noun would go after its head.
    // The action heads what follows it too (Error loading config module:
    // Ошибка загрузки модуля конфигурации).
    if (w->cls == 'N' && x->cls == 'N' && x->entry_cls == 'G' && NamesFailure(w)) continue;
    if (i > 1 && w->cls == 'N' && w->entry_cls == 'G' && words[i - 1]->cls == 'N' && NamesFailure(words[i - 1]))
      continue;
    if (w->cls == 'N' &&
        (Has(w, sem::kAction) || Has(w, sem::kCharacteristic) || static_cast<unsigned char>(w->feat) == kFixedRole ||
         Has(w, src::kProperNoun) || Has(w, ru::kProperNoun)))
      continue;
    startsA.Sync(cls_string, word_count);
    for (std::size_t r = startsA.NextAt(i, 0); r < std::size(kEnRuPrepA); r = startsA.NextAt(i, r + 1)) {
      const RuleRow& row = kEnRuPrepA[r];
      in_word* at = i < word_count ? words[i] : nullptr;
      if (at == nullptr || at->mark == '/' || Has(at, sem::kNumber) || Has(at, src::kFlagT)) break;
      if (!startsA.May(r, i)) continue;
      const short e = MatchRow(words, cls_string, i, word_count, startsA, r);
      if (e == 0) continue;
      in_word* w1 = words[i];
      in_word* w2 = words[e];
      in_word* wn = words[i + 1];
      // The first position from i on (before e) of the class; e when none.
      auto first = [&](unsigned char c) {
        for (short j = i; j < e; ++j)
          if (static_cast<unsigned char>(cls_string[j]) == c) return j;
        return e;
      };
      auto swap = [&](int a, int b) { SwapWords(static_cast<short>(a), static_cast<short>(b), 1); };
      auto move = [&](int before, int from, int n) {
        MoveWords(static_cast<short>(before), static_cast<short>(from), static_cast<short>(n));
      };
      short next = e;
      bool endRules = false;
      switch (row.action) {
        // rule 13 "NAN&N"
        case 3: {
          short j = first('A');
          move(i, j, e - j + 1);
          endRules = true;
          break;
        }
        // rule 16 "ANNN"
        case 4:
          swap(e - 1, e);
          move(i, e - 1, 2);
          break;
        // rule 26 "N<DA>N"
        case 6:
          if (!(Has(w1, sem::kAction) || (w1->entry_cls == 'd' && w2->entry_cls == 'I'))) {
            move(i, i + 1, e - i);
            words[i]->agr[kAgrFlags] = kFlJoined;
          }
          break;
        // rule 14 "NNNN"
        case 8:
          swap(i, e);
          swap(i + 1, e - 1);
          break;
        // rules 25 "NN", 27 "N<wh>N", 28 "#<#h>N"
        case 9:
          // An act before its noun is what is done to it, unless the
          // parser found it names what the noun is for (Mount Options:
          // Параметры монтирования); then it follows as any modifier.
          if (!((w1->entry_cls == 'G' && w1->compound != zq::kCompoundGenitive && !Has(w2, sem::kAction) &&
                 !Has(w2, sem::kWhole)) ||
                static_cast<unsigned char>(w2->feat) == kFixedRole))
            move(i, e, 1);
          next = static_cast<short>(e + 1);
          break;
        // rule 19 "ANAN"
        case 10:
          move(i, e - 1, 2);
          if (words[i + 1] != nullptr) words[i + 1]->agr[kAgrFlags] = kFlJoined;
          break;
        // rule 21 "VK"
        case 11:
          if (Cls(next_word(w2)) != 'b' && w2->mark != 'w') swap(i, e);
          break;
        // rule 18 "ANN"
        case 12:
          if (wn->entry_cls == 'G' && !Has(w1, sem::kAction) && !Has(w2, sem::kAction) && !Has(w2, sem::kWhole)) {
          } else if (w1->entry_cls != 'E' && !Has(w2, src::kFlagSmallW)) {
            swap(i + 1, e);
          } else {
            next = i;
          }
          break;
        // rule 17 "NNN"
        case 13:
          if (w1->agr[kAgrCase] == kCaseBitGenitive)
            move(i, e, 1);
          else
            swap(i, e);
          break;
        // rules 22 "VD", 23 "ry"
        case 14:
          if (w2->mark == 'r' || w2->entry_cls == 'K') swap(i, e);
          break;
        // rules 31 "x[lU]", 32 "[xXГ]K", 34 "K[DlL]"
        case 15:
          if (w1->cls != 'U' && Has(w1, src::kFlagH)) swap(i, e);
          break;
        // rule 29 "PD"
        case 17:
          if (w2->entry_cls == 'I') swap(i, e);
          break;
        // rule 12 "NAN{=}"
        case 18:
          move(i, i + 1, 5);
          endRules = true;
          break;
        // rule 30 "KD"
        case 19:
          if (!Has(w2, src::kFlagH)) swap(i, e);
          break;
        // rule 35 "MvP<D>[*J]"
        case 20:
          move(i, first('P'), 1);
          break;
        // rule 4 "TЙN<NA>[*P]"
        case 21: {
          short j = first('N');
          move(i + 1, j, e - j);
          next = static_cast<short>(i + 1);
          break;
        }
        // rule 33 "UK"
        case 22:
          swap(i, e);
          break;
        // rule 36 "P<D>P"
        case 23:
          if (w1->mark == 'w') DeleteWord(w1);
          break;
        // rules 1 "х<$>уNN", 2 "х<$>у<A>N"
        case 24: {
          short j = first(kCloseQuote);
          move(i, j + 1, e - j);
          next = i;
          break;
        }
        // rules 5 "ЙN<A>NN", 6 "Й<A>NNN", 7 "Й<A>NN", 8 "Й<A>N"
        case 25:
          move(i, i + 1, e - i);
          next = i > 1 ? static_cast<short>(i - 1) : i;
          break;
        // rules 9 "N[({]<C&>N[)}]N", 10 "(<$>)N", 15 "NANN"
        case 26:
          move(i, e, 1);
          next = static_cast<short>(i + 1);
          break;
        // rule 37 "NM"
        case 28:
          if (w1->entry_cls == 'G') {
            w2->agr[kAgrCase] = kCaseBitGenitive;
            w2->mark = 1;
          }
          break;
        // rule 38 "[AN]B"
        case 29:
          if (Has(w1, ru::kGovernsInfinitive)) {
            w2->cls = cls_string[e] = 'b';
            EmptyText(w2);
          }
          break;
        // rule 39 "LL"
        case 30:
          DeleteWord(w2);
          break;
        // rule 11 "aA"
        case 31:
          if (w1->entry_cls == 'I') {
            SpliceMembersBack(w1);
            w1->grp_cls = w1->cls = static_cast<char>(zq::cls::kDeleted);
            RebuildSentence();
            enque1(&w2->before, w1);
          }
          break;
        // rule 40 "LVP"
        case 32:
          if (Has(w2, ru::kFlagX)) {
            w2->cls = 'p';
            move(i, e, 1);
          }
          break;
        // rule 41 "VP[PJ*]"
        case 33:
          if (in_word* wp = words[e - 1]; Has(wp, ru::kFlagX)) DeleteWord(wp);
          break;
        // rule 24 "N&NN*"
        case 34:
          move(i, e - 1, 1);
          break;
        // rule 20 "[KD]V"
        case 35:
          if (w1->mark == 'w' && w2->mark == 'w' && (w1->agr[kAgrPerson] != 0 || w1->agr[kAgrTense] != 0)) {
            w2->agr[kAgrTense] = w1->agr[kAgrTense];
            w2->agr[kAgrPerson] = w1->agr[kAgrPerson];
            w2->agr[kAgrAspect] = w1->agr[kAgrAspect];
          }
          break;
        // rule 3 "(VM)<A>N"
        case 36:
          if (static_cast<unsigned char>(w1->entry_cls) == kOpenQuote) {
            short j = first(')');
            move(i, j + 1, e - j);
          }
          next = i;
          break;
        // rule 42 "Nх<$>уN"
        case 37: {
          // A title in quotes between two nouns names the second, the
          // interface element, which heads the phrase: the element and its
          // title come first, the noun before them follows in the genitive
          // (process “Memory” column: столбец «Память» процесса). A unit
          // of several words (submenu of the) relates its noun to what
          // follows through its preposition instead.
          if (Has(w1, sem::kAction) || w1->entry_cls == 'G' || w1->grp_first != nullptr) {
            next = i;
            break;
          }
          // One title only, the quotes' own words between them (the
          // pattern's span may run over a preposition to another title).
          bool oneTitle = true;
          for (short k = static_cast<short>(i + 2); k + 1 < e; ++k) {
            const auto c = static_cast<unsigned char>(cls_string[k]);
            if (c == kOpenQuote || c == kCloseQuote || c == 'P') oneTitle = false;
          }
          if (!oneTitle) {
            next = i;
            break;
          }
          move(i, e, 1);
          move(i + 1, i + 2, e - i - 1);
          next = e;
          endRules = true;
          break;
        }
        default:
          break;
      }
      i = next;
      if (endRules || i >= word_count - 1) break;
      startsA.Sync(cls_string, word_count);
    }
  }
  if (rebuild) RebuildSentence();
  UngroupQue(queue);
  RebuildSentence();
  RowStarts startsB(zq::rules::CompiledRowIndex<kEnRuPrepB>());
  for (std::size_t r = 0; r < std::size(kEnRuPrepB); ++r) {
    const RuleRow& row = kEnRuPrepB[r];
    startsB.Sync(cls_string, word_count);
    if (!startsB.Any(r)) continue;
    for (short i = 0; i < word_count - 1; ++i) {
      if (!startsB.May(r, i)) continue;
      const short e = MatchRow(words, cls_string, i, word_count, startsB, r);
      if (e == 0) continue;
      in_word* w1 = words[i];
      if (row.action == 1) {
        if (Cls(w1) == kCap && w1->state != 0 && w1->entry_cls != 0) {
          w1->cls = w1->entry_cls;
          RebuildSentence();
          startsB.Sync(cls_string, word_count);
        }
        continue;
      }
      if (row.action == 2) {
        if (Has(words[e], ru::kSubjectIt)) EmptyText(w1);
      } else if (row.action == 3) {
        EmptyText(w1);
        EmptyText(words[i + 1]);
      }
      break;
    }
  }
  if (rebuild) RebuildSentence();
  return 1;
}

short CToRuParser::DeRuPrepRelations() {
  RebuildSentence();
  for (short i = 1; i < word_count - 1; ++i)
    if (words[i]->entry_cls == 'G' && cls_string[i + 1] == 'T') DeleteWord(words[i + 1]);
  for (short i = 1; i < word_count - 1; ++i) {
    in_word* w = words[i];
    if (Cls(w) == kCap && w->state != 0 && w->entry_cls != 0) {
      std::swap(w->cls, w->entry_cls);
      cls_string[i] = w->cls;
    }
  }
  if (rebuild) RebuildSentence();
  return 1;
}

short CToRuParser::FrRuPrepRelations() {
  RebuildSentence();
  for (const RuleRow& row : kFrRuPrep) {
    for (short i = 0; i < word_count - 1;) {
      const short e = MatchRow(words, cls_string, i, word_count, row);
      if (e == 0) {
        ++i;
        continue;
      }
      in_word* w1 = words[i];
      in_word* w2 = words[e];
      in_word* wn = words[i + 1];
      in_word* wp = words[e - 1];
      switch (row.action) {
        // rule 1 "`il`<K>V"
        case 1:
          if (Has(w2, ru::kSubjectIt) || Has(w2, src::kFlagSmallN)) {
            EmptyText(w1);
            w1->cls = '_';
            RebuildSentence();
          }
          break;
        // rule 2 "`il`<K>U"
        case 2:
          EmptyText(w1);
          w1->cls = '_';
          w2->agr[kAgrShort] = 1;
          RebuildSentence();
          break;
        // rule 3 "`Е`<IH>N"
        case 3:
          if (Has(w2, sem::kNumber) && w2->mark != 'w') w1->agr[kAgrCase] = kCaseBitGenitive;
          break;
        // rule 4 "N`de`<TAONw>`Е`"
        case 5:
          if (Has(w1, sem::kDirection)) {
            SetText(wn, zq::ListString(zq::RuList::range_from));
            SetText(w2, zq::ListString(zq::RuList::range_to));
            w2->agr[kAgrCase] = kCaseBitAccusative;
          }
          break;
        // rule 5 "NP<T>S"
        case 8:
          TakeNumberGender(w2, w1);
          break;
        // rule 6 "*E<dDTaA>N"
        case 9:
          TakeNumberGender(wn, w2);
          wn->mark = 1;
          break;
        // rule 7 "[OA]Й"
        case 20:
          w1->agr[kAgrGender] = w2->agr[kAgrGender];
          break;
        // rule 8 "KDV"
        case 21:
          SwapWords(i, static_cast<short>(e - 1), 1);
          break;
        // rule 9 "PM"
        case 30:
          w2->agr[kAgrCase] = w1->agr[kAgrCase2] != 0 ? w1->agr[kAgrCase2] : w1->agr[kAgrCase];
          break;
        // rule 10 "~PMV"
        case 31:
          if (!Has(wp, src::kFlagSmallN)) {
            unsigned char c = Get(w2, ru::kSecondGovernedCases);
            wp->agr[kAgrCase] = c != 0 ? c : w2->agr[kAgrCase];
          }
          break;
        default:
          break;
      }
      if (row.action == 30 || row.action == 31) break;
      i = static_cast<short>(e + 1);
    }
  }
  if (rebuild) RebuildSentence();
  return 1;
}
