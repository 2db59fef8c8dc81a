// English to Russian post-transfer: the last changes before generation.
// The word table settles auxiliaries and modal words, writes fixed words
// and moves a few words into Russian order; the group table (in
// enru_posttran2.cpp) works on the phrase groups; the closing steps turn
// the pending g letters into G and pair the words that carry link letters.

#include <iterator>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/word_queue.h"
#include "engine/parser/parser_base.h"
#include "engine/transfer/enru_transfer_actions.h"

using namespace zq::literals;
using namespace zq::xfer;
using zq::kAgrAspect;
using zq::kAgrCase;
using zq::kAgrFlags;
using zq::kAgrNumber;
using zq::kAgrPerson;
using zq::kAgrShort;
using zq::kAgrTense;

namespace {

#define ZQ_RULE ZQ_RULE_ROW
constexpr RuleRow kPostTranWords[] = {
#include "engine/parser/tables/enru_posttran1.inc"
};
#undef ZQ_RULE
// Adding or removing a row in the table means changing this count, and a row with a new action
// number needs its case in PostTransferWordCase.
static_assert(std::size(kPostTranWords) == 30);

using zq::cls::kDeleted;
// The particle put before a negated word.
constexpr const char* kNot = "не "_w1251;

}  // namespace

// Word rules run first, on single words; the group table then needs the grouped view, and the
// closing steps need single words again. Returns `rebuild`, or 0 at once when there is no queue or
// class string.
short CEnRuParser::PostTransfer() {
  if (queue == nullptr || cls_string == nullptr) return 0;
  RebuildSentence();
  // Built on the first call and shared by later ones, which works because the table is constant.
  static const RuleRowIndex kIndex(kPostTranWords);
  RunRuleTable(kPostTranWords, {.index = &kIndex},
               [this](const RuleRow& row, RuleMatch& m) { return PostTransferWordCase(row, m); });

  if (rebuild) RebuildSentence();
  // From here to UngroupQue the entries of `words` are groups and `word_count` counts those, so
  // code that expects single words must not be put in between.
  word_count = GroupWords(queue, words, cls_string);
  RunPostTransferGroupTable();
  UngroupQue(queue);
  RebuildSentence();

  // A g letter is a G whose settling the tables had left open; a sentence
  // without its closing bound has its last word checked as well.
  for (short k = 1; k < word_count; ++k)
    if (IsCls(words[k], 'g')) SetCls(words[k], 'G');
  RebuildSentence();

  PairLinkLetters();
  return rebuild;
}

// A word with a capital in `tran_mark` looks for one carrying the same letter in lower case. Both
// get semantic mark 26, and the capital's word takes over the partner's `tran_mark2`. Without a
// partner nothing changes.
void CEnRuParser::PairLinkLetters() {
  const WordView v{words, word_count};
  auto partner = [&](int pos, unsigned char small) {
    in_word* w = v.At(pos);
    return w != nullptr && w->tran_mark == small;
  };
  auto take = [](in_word* from, in_word* to) {
    SetSem(from, 26);
    SetSem(to, 26);
    to->tran_mark2 = from->tran_mark2;
  };
  for (short k = 1; k < word_count - 1; ++k) {
    in_word* w = words[k];
    if (!_isupper(w->tran_mark)) continue;
    const unsigned char small = __tolower(w->tran_mark);
    int d = 1;
    // Searches both sides at equal distance until a partner is found or one side runs out. With
    // the capital at 2, d = 1 tries words 1 and 3, then d = 2 stops at the left edge and the right
    // scan below goes on from word 4.
    for (;; ++d) {
      if (k - d < 1 || k + d >= word_count) break;
      if (partner(k - d, small)) {
        take(words[k - d], w);
        break;
      }
      if (partner(k + d, small)) {
        take(words[k + d], w);
        break;
      }
    }
    // A partner on the left, however far, has the last word.
    if (k - d >= 1) {
      // Runs even after a partner was found on the right. With the capital at 5 and partners at 3
      // and 6, word 6 is taken first, then word 3 overwrites `tran_mark2`; word 6 still keeps its
      // mark 26.
      for (int j = k - d; j >= 1; --j)
        if (partner(j, small)) {
          take(words[j], w);
          break;
        }
    } else {
      for (int j = k + d; j < word_count; ++j)
        if (partner(j, small)) {
          take(words[j], w);
          break;
        }
    }
  }
}

// Carries out the action of a matched row on the words from S to E. True means the case has dealt
// with the match; false leaves the row's own replacement to be applied, as case 6 and the default
// do.
bool CEnRuParser::PostTransferWordCase(const RuleRow& row, RuleMatch& m) {
  const short s = m.start;
  const short e = m.end;
  const WordView v{words, word_count};
  in_word* S = v.At(s);
  in_word* E = v.At(e);
  if (S == nullptr || E == nullptr) return true;
  // These are the inner neighbours of the ends. In a match of two words S1 is E and E1 is S, so a
  // change to one shows in the other.
  in_word* S1 = v.At(s + 1);
  in_word* E1 = v.At(e - 1);

  switch (row.action) {
    case 5:
      if (Sem(S, 24) && Sem(E, 24)) {
        SetCls(S, 'a');
        // SetCls is given only the word, so `cls_string` has to be brought up to date before later
        // patterns are matched on it.
        RebuildSentence();
      }
      return true;
    case 6:
      // The replacement only for a finite auxiliary with a translation.
      return !((Agr(S, kAgrPerson) != 0 || Agr(S, kAgrNumber) != 0) && S1 != nullptr && !Gram(S1, 5, 2) &&
               !Gram(S1, 5, 3) && HasTranslation(S));
    case 7:
      if (Sem(S, 2)) {
        SetCls(E, 'b');
        SetTranslation(E, "в том, чтобы"_w1251);
        RebuildSentence();
      }
      return true;
    case 11:
      // Either property sets the flag on E, but only the second also blanks the translation of S.
      if (Gram(S, 6, 8) || Gram(S, 1, 23)) {
        E->agr[kAgrFlags] |= 0x10;
        if (Gram(S, 1, 23)) SetTranslation(S, "");
        RebuildSentence();
      }
      return true;
    case 12:
      if (Gram(S, 4, 31) && !Gram(S, 4, 28)) {
        SetCls(S, 'J');
        SetCls(E1, 'b');
        E->agr[kAgrFlags] |= 0x10;
        RebuildSentence();
      }
      return true;
    case 13:
      if (E1 == nullptr || S1 == nullptr) return true;
      // Without 4/25, "нужно" goes in as a new word right after S1. E1 is changed beforehand,
      // because the insertion shifts the positions from s + 2 on.
      if (!Gram(E1, 4, 25)) {
        SetCls(S1, 'L');
        SetGram(E1, 1, 8);
        if (in_word* must = InsertNewWord(s + 2, 'U', "нужно"_w1251); must != nullptr)
          SetGram(must, 2, 7);
      } else {
        SetCls(E1, 'N');
        SetCls(S1, 'P');
        S1->feat = static_cast<char>("е"_c1251);
      }
      RebuildSentence();
      return true;
    case 14:
      // S goes back to its entry class on both paths; what differs is whether E becomes a noun or
      // S is translated ", чтобы".
      if (EntryCls(S) == 'B') {
        if (EntryCls(E) == 'Z')
          SetCls(E, 'N');
        else
          SetTranslation(S, ", чтобы"_w1251);
        SetCls(S, S->entry_cls);
        RebuildSentence();
      }
      return true;
    case 15:
      E->agr[kAgrAspect] = 1;
      return true;
    case 16:
      if (S1 != nullptr) S1->agr[kAgrAspect] = 1;
      E->agr[kAgrAspect] = 1;
      return true;
    case 19:
      if (Gram(S, 4, 26) && Gram(E, 1, 26)) {
        SetCls(S, 'D');
        RebuildSentence();
      }
      return true;
    case 21:
      if (Gram(S, 4, 31) && Gram(S, 4, 23)) {
        SetCls(S, 'U');
        RebuildSentence();
      }
      return true;
    case 22:
      if (Gram(E1, 4, 24)) {
        SetCls(E1, 'A');
        if (Agr(S, kAgrTense) == 0) {
          SetTranslation(S, "-");
          S->state = zq::kStateFixed;
        }
        RebuildSentence();
      }
      return true;
    case 24:
      if (Gram(S, 5, 2)) E->feat = static_cast<char>("й"_c1251);
      return true;
    case 25:
      if (Gram(E, 4, 7) && Gram(S, 1, 24)) {
        SetCls(S, 'f');
        S->agr[kAgrCase] = 2;
        RebuildSentence();
      }
      return true;
    case 26:
      if (Gram(E, 4, 7)) PrependPreText(S, kNot);
      return true;
    case 30:
      if (Agr(E1, kAgrNumber) != 0) {
        E1->mark = '%';
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(s + 1), static_cast<short>(e - 1), 1);
      }
      return true;
    case 31:
      if (S1 != nullptr) S1->mark = '%';
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(s + 1), static_cast<short>(e - 2), 2);
      return true;
    case 32:
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(s + 1), static_cast<short>(e - 2), 3);
      return true;
    case 34:
      SetCls(S, kDeleted);
      SetCls(E, 'V');
      // S is being deleted, so its number, tense and person have to pass to E, which becomes the
      // verb in its place.
      E->agr[kAgrNumber] = S->agr[kAgrNumber];
      E->agr[kAgrTense] = S->agr[kAgrTense];
      E->agr[kAgrPerson] = S->agr[kAgrPerson];
      ClearGram(E, 5, 4);
      RebuildSentence();
      return true;
    case 36:
      E->mark = '%';
      if (IsCls(S, 'A')) SetCls(S1, kDeleted);
      word_count = MoveWordBlock(queue, words, cls_string, s, e, 1);
      return true;
    case 38:
      // Property 2/6 is tested first and wins when 4/17 is set too; with neither, the aspect
      // stays. Case 39 does the same in the other direction, from S to E.
      if (Gram(E, 2, 6))
        S->agr[kAgrAspect] = 1;
      else if (Gram(E, 4, 17))
        S->agr[kAgrAspect] = 0;
      return true;
    case 39:
      if (Gram(S, 2, 6)) {
        E->agr[kAgrAspect] = 1;
      } else if (Gram(S, 4, 17)) {
        E->agr[kAgrAspect] = 0;
        SetGram(E, 4, 17);
      } else if (((S->src_gram.w[1] >> 16) & 0x3Fu) == 0x20 && E->agr[kAgrTense] == 0) {
        E->agr[kAgrTense] = 1;
      }
      return true;
    case 41:
      if (Sem(S, 18) && S1 != nullptr) {
        S1->agr[kAgrCase] = 4;
        E->agr[kAgrCase] = 2;
        S1->agr[kAgrShort] = 1;
        E->agr[kAgrShort] = 1;
      }
      return true;
    case 45:
      // Three outcomes: with 4/31, S becomes a V of tense 1 if 4/23 is absent and a K follows,
      // otherwise a U; without 4/31, S is deleted and E takes person 3 and tense 2.
      if (Gram(S, 4, 31) && !Gram(S, 4, 23) && IsCls(S1, 'K')) {
        SetCls(S, 'V');
        S->agr[kAgrTense] = 1;
        ClearGram(S, 4, 31);
        ClearGram(S, 1, 15);
      } else if (Gram(S, 4, 31)) {
        SetCls(S, 'U');
      } else {
        SetCls(S, kDeleted);
        E->agr[kAgrPerson] = 3;
        in_word* after = v.After(e);
        if (E->mark2 != 0 || EntryCls(E) == 'E' || EntryCls(E) == 'G' || ClsIn(after, "C,")) {
          E->mark2 = 'F';
          E->agr[kAgrFlags] |= 8;
        }
        E->agr[kAgrTense] = 2;
      }
      RebuildSentence();
      return true;
    case 46:
      SetCls(E, 'P');
      SetCls(S, 'O');
      word_count = MoveWordBlock(queue, words, cls_string, s, e, 1);
      // Sets the resume point back to the start of the match, so that the reordered words can be
      // matched again.
      m.resume = s;
      return true;
    default:
      return false;
  }
}
