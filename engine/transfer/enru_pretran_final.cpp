// English to Russian pre-transfer, the last table, over single words again
// after the groups are dissolved: it settles noun phrases and prepositional
// phrases (which English preposition becomes which Russian preposition and
// case), which nouns before nouns become adjectives, where "свой" stands,
// how "both ... and" reads, where an empty placeholder of class T goes, and
// the case markers the generator will use.

#include <iterator>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "engine/core/engine.h"
#include "engine/parser/parser_base.h"
#include "engine/transfer/enru_pretran_shared.h"
#include "engine/transfer/enru_transfer_actions.h"

using namespace zq::literals;
using namespace zq::xfer;

namespace {

#define ZQ_RULE ZQ_RULE_ROW
constexpr RuleRow kFinalRules[] = {
#include "engine/parser/tables/enru_pretran3.inc"
};
#undef ZQ_RULE
// Keeps the table and this count in step: a row added to or dropped from the .inc fails the build
// here.
static_assert(std::size(kFinalRules) == 115);

// The Russian case and prepositions that a governing word's case bit
// selects.
struct PrepositionRow {
  // One row per case. ChoosePreposition takes the first row whose bit the governing word has, so
  // row order matters for a word with several of these bits.
  int bit;                     // the case bit of grammar word 6
  unsigned char marker;        // the case letter for the governing word
  unsigned char caseSet;       // the case as a bit of the case set
  const char* prepositions[5]; // by preposition number 1 to 5; empty: none
};

// Converts the letter and the texts to code page 1251 at compile time. The comma at the end is
// part of the macro, so the .inc is a plain run of entries. A missing preposition is an empty
// string, not null, and can go straight into SetTranslation.
#define ZQ_PREPOSITION(bit, marker, caseSet, p1, p2, p3, p4, p5)                                          \
  PrepositionRow{bit, static_cast<unsigned char>(zq::W1251<marker>[0]), caseSet,                         \
                 {zq::W1251<p1>.data(), zq::W1251<p2>.data(), zq::W1251<p3>.data(), zq::W1251<p4>.data(), \
                  zq::W1251<p5>.data()}},
constexpr PrepositionRow kPrepositions[] = {
#include "engine/transfer/enru_prepositions.inc"
};
#undef ZQ_PREPOSITION
static_assert(std::size(kPrepositions) == 5);

// The preposition number: bits 19 to 23 of grammar word 6.
int PrepositionNumber(const in_word* w) { return static_cast<int>((w->src_gram.w[6] >> 19) & 0x1Fu); }

}  // namespace

void CEnRuParser::PreTransferFinal() {
  // The index is built on the first call and kept for later ones, which is sound because the rule
  // table is constant.
  static const RuleRowIndex kIndex(kFinalRules);
  RunRuleTable(kFinalRules, {.index = &kIndex}, [this](const RuleRow& row, RuleMatch& m) { return PreTransferFinalCase(row, m); });
}

// Writes into we the preposition and case that ws governs. Both positions must hold a word, since
// neither pointer is checked here.
void CEnRuParser::ChoosePreposition(short s, short e) {
  in_word* ws = words[s];
  in_word* we = words[e];
  if (we->mark == 'w') return;
  const unsigned char governed = GovLetter(ws);
  const unsigned char a = "а"_c1251;
  const unsigned char k = "к"_c1251;
  // The same two ways to be governed as in ChooseGovernedPreposition: "а" with an entry class of
  // B, or a shared letter from "б" to "й".
  if ((EntryCls(we) == 'B' && governed == a) || (governed == GovLetter(we) && governed > a && governed < k)) {
    // The class string is updated by hand because no rebuild follows in this method; otherwise
    // later rows would match against the old class.
    if (IsCls(ws, 'd')) ws->cls = cls_string[s] = 'A';
    for (const PrepositionRow& row : kPrepositions) {
      if (!Gram(ws, 6, row.bit)) continue;
      ws->feat = static_cast<char>(row.marker);
      we->agr[zq::kAgrCase] = row.caseSet;
      we->mark = 'P';
      const int number = PrepositionNumber(ws);
      // A number of 0 or above 5 empties the text, while the case and the 'P' mark set above
      // remain.
      SetTranslation(we, number >= 1 && number <= 5 ? row.prepositions[number - 1] : "");
      break;
    }
  }
  // Stands outside the test for government, so it also applies to a we that was marked 'P' before
  // this call.
  if (IsCls(ws, 'N') && we->mark == 'P' && !Gram(we, 4, 27)) we->agr[zq::kAgrAspect] = 1;
}

// Carries out one action on a matched stretch. True means the case has decided alone and the row's
// replacement stays unused; false lets it apply. Several cases use this as a plain test for the
// replacement.
bool CEnRuParser::PreTransferFinalCase(const RuleRow& row, RuleMatch& m) {
  const WordView v{words, word_count};
  const short s = m.start;
  const short e = m.end;
  in_word* ws = v.At(s);
  in_word* we = v.At(e);
  auto rebuildNow = [this] { RebuildSentence(); };
  // A noun of the stretch (the first from s to e-1, else w(e)) that stands
  // before another noun reads as an adjective when cond holds for it; the
  // scan goes on at s+1 so that a run of such nouns goes one by one.
  auto nounAsAdjective = [&](auto cond) {
    const int nPos = v.FirstOfClass(s, e - 1, 'N', e);
    in_word* n = v.At(nPos);
    // A noun with a nonzero number stays a noun whatever cond says.
    if (n->agr[zq::kAgrNumber] == 0 && cond(n, nPos)) {
      SetCls(n, 'A');
      rebuildNow();
    }
    m.resume = s;
  };
  // The two signs that let a noun serve as an adjective. Case 75 clears the first of them for some
  // capitalized words.
  auto nounFeature = [](const in_word* n) { return Gram(n, 4, 24) || Sem(n, 16); };
  switch (row.action) {
    case 1:
      we->agr[zq::kAgrAspect] = 1;
      return true;
    case 2:
      if (Gram(ws, 4, 28)) {
        SetCls(we, 'b');
        ws->feat = static_cast<char>("б"_c1251);
        rebuildNow();
      }
      return true;
    case 3:
      if (Gram(ws, 4, 15) && Gram(we, 1, 25) && Gram(we, 5, 8) && Sem(we, 15)) {
        SetCls(v.At(e - 1), 'w');
        SetCls(we, 'w');
        ws->feat = '1';
        rebuildNow();
      }
      m.resume = static_cast<short>(s + 1);
      return true;
    case 4:
      if (FirstChar(ws) == 'a' && we->agr[zq::kAgrNumber] != 0) InsertNewWord(static_cast<short>(e - 1), 'T', "");
      return true;
    case 5:
      // The placeholder goes right after the first N behind ws: with that noun at 4 it is put at
      // 5. Without such a noun it goes after we.
      if (Gram(ws, 5, 4) && ws->agr[zq::kAgrPassive] == 0)
        InsertNewWord(static_cast<short>(v.FirstOfClass(s + 1, e - 1, 'N', e) + 1), 'T', "");
      return true;
    case 7:
      if (Gram(ws, 4, 1)) {
        SetGram(we, 4, 28);
        we->agr[zq::kAgrCase] = 0x10;
        ClearGram(v.At(e - 1), 4, 24);
      }
      return true;
    case 9:
      if (in_word* n = v.At(s + 1); n->mark != 'w') n->feat = static_cast<char>("Н"_c1251);
      return true;
    case 10:
      // "both ... and" only where the "and" is free.
      return IsCls(we, ';') || we->mark != 0;
    case 12:
      SetGram(we, 5, 2);
      we->feat = static_cast<char>("г"_c1251);
      rebuildNow();
      return true;
    case 13: {
      in_word* verb = v.At(e - 1);
      // A verb marked 'w' keeps its agreement, and true holds back the replacement too. Otherwise
      // the four fields are set and the replacement follows.
      if (verb->mark == 'w') return true;
      verb->agr[zq::kAgrAspect] = verb->agr[zq::kAgrTense] = verb->agr[zq::kAgrShort] = verb->agr[zq::kAgrPassive] =
          1;
      return false;
    }
    case 14:
      // Writes the "fem" label that case 15 asks for through NoteLabel. Without an engine there is
      // nowhere to write it, so the step is skipped.
      if (Gram(ws, 6, 10) && Sem(we, 18) && engine != nullptr) {
        addlab(engine, 1, "fem", 0, 0);
        addlab(engine, 0, "fem", 0, 0);
      }
      return true;
    case 15:
      if (ws->agr[zq::kAgrPerson] == 1 && ws->agr[zq::kAgrNumber] == 0 && NoteLabel("fem", 0) == 1)
        ws->agr[zq::kAgrGender] = 2;
      m.resume = static_cast<short>(s + 1);
      return true;
    case 18:
      if (IndirectQuestionWord(v, s, e, 'M')) rebuildNow();
      return true;
    case 19:
      // "свой" needs an owner that agrees with ws in both person and number. With person 1 and
      // number 0 on both words it is written; if either differs, we keeps its own translation.
      if (EntryCls(we) != 'R' && Gram(we, 1, 7) && ws->agr[zq::kAgrPerson] == we->agr[zq::kAgrPerson] &&
          ws->agr[zq::kAgrNumber] == we->agr[zq::kAgrNumber] && !Gram(ws, 2, 7))
        SetTranslation(we, "свой"_w1251);
      return true;
    case 20: {
      in_word* obj = v.At(e - 1);
      // A word of entry class B becomes a P without text and with case 4. The step after it can
      // then still pass its governing letter on to obj.
      if (EntryCls(ws) == 'B') {
        SetCls(ws, 'P');
        ws->agr[zq::kAgrCase2] = 4;
        ws->agr[zq::kAgrCase] = 4;
        SetTranslation(ws, "");
        rebuildNow();
      }
      if (GovLetter(ws) != 0 && Gram(obj, 5, 15)) {
        obj->feat = static_cast<char>(GovLetter(ws));
        SetTranslation(ws, "");
      }
      // Applies to each match, whether or not one of the steps above did.
      SetCls(obj, 'M');
      return true;
    }
    case 21:
      if (Gram(v.At(e - 1), 5, 28)) {
        SetCls(v.At(e - 1), 'D');
        rebuildNow();
      }
      return true;
    case 24:
      ChoosePreposition(s, e);
      return true;
    case 26:
      if (Gram(v.At(e - 1), 1, 24)) {
        SetCls(v.At(e - 1), 'A');
        rebuildNow();
      }
      return true;
    case 27:
      we->mark = 'K';
      return true;
    case 28:
      // Works once per word: with the bit set, the case clears it and holds the replacement back;
      // with the bit gone, the replacement applies.
      if (!Gram(v.At(e - 1), 4, 5)) return false;
      ClearGram(v.At(e - 1), 4, 5);
      return true;
    case 29:
      // A word without an entry has no earlier class to go back to.
      if (ws->entry_cls != 0) {
        SetCls(ws, EntryCls(ws));
        rebuildNow();
      }
      return true;
    case 30:
      // The search falls back to e, so the class is checked again before the word is changed.
      if (in_word* p = v.At(v.FirstOfClass(s + 1, e - 1, 'P', e)); IsCls(p, 'P')) {
        SetCls(p, 'p');
        p->agr[zq::kAgrAspect] = 1;
        rebuildNow();
      }
      return true;
    case 31:
      if (Gram(ws, 4, 25)) {
        SetCls(ws, 'N');
      } else if (Gram(ws, 5, 29)) {
        SetCls(ws, 'A');
      }
      rebuildNow();
      return true;
    case 32:
      if (Gram(ws, 5, 14) && Gram(v.At(e - 1), 4, 26)) {
        SetCls(ws, ' ');
        SetCls(v.At(e - 1), 'D');
        rebuildNow();
      }
      return true;
    case 34:
      // When we already follows ws there is nothing to move, and its class stays too. With s = 3
      // and e = 6, word 6 goes to 4 and the old words 4 and 5 shift to 5 and 6.
      if (e > s + 1) {
        SetCls(we, 'A');
        if (EntryCls(we) == 'E' || EntryCls(we) == 'e') we->agr[zq::kAgrAspect] = we->agr[zq::kAgrPassive] = 1;
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(s + 1), e, 1);
      }
      return true;
    case 35:
      if (we->mark != 'w')
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(s + 1), static_cast<short>(e - 3), 3);
      return true;
    case 37:
      we->mark = '%';
      SetCls(v.At(e - 1), ' ');
      word_count = MoveWordBlock(queue, words, cls_string, s, e, 1);
      return true;
    case 39:
      if (Gram(ws, 1, 10) && Sem(ws, 4)) ws->feat = static_cast<char>("Т"_c1251);
      return true;
    case 40: {
      const unsigned char g = GovLetter(ws);
      if (g == "и"_c1251 || g == "ф"_c1251) {
        ws->feat = static_cast<char>("М"_c1251);
        SetGram(ws, 1, 8);
      } else if (g == "д"_c1251) {
        ws->feat = static_cast<char>("Т"_c1251);
      }
      return true;
    }
    case 41:
      if (Sem(ws, 15) && Sem(we, 15)) ws->feat = '1';
      return true;
    case 43:
      ws->feat = static_cast<char>("Т"_c1251);
      return true;
    case 44:
      if (Gram(we, 5, 8) && Sem(we, 4) && Sem(we, 20)) ws->agr[zq::kAgrCase] = 8;
      return true;
    case 45: {
      const unsigned char g = GovLetter(ws);
      if (Sem(ws, 4) && Sem(we, 4) && ws->mark != 'w') {
        // With "ж" and feature 21 on we, the marker is left as it was. The branches below are not
        // tried then, since this pair already matched the outer test.
        if (!(g == "ж"_c1251 && Sem(we, 21))) ws->feat = static_cast<char>("Т"_c1251);
      } else if (Sem(ws, 7) && Sem(we, 7)) {
        ws->feat = '1';
      } else if (((g == "и"_c1251 || g == "г"_c1251) && (Sem(we, 13) || Sem(we, 25))) ||
                 (g == "з"_c1251 && Sem(we, 13))) {
        ws->feat = static_cast<char>("М"_c1251);
      }
      return true;
    }
    case 46:
      if (Sem(we, 4) || EntryCls(we) == 'I') {
        // Passes feature 4 from we to ws, so a later test of ws for that feature, as in cases 45,
        // 47 and 48, now holds.
        SetSem(ws, 4);
        ws->mark = '%';
      }
      return true;
    case 47:
      if ((EntryCls(we) == 'I' || Sem(we, 4)) && ws->mark != 'w') ws->feat = static_cast<char>("Т"_c1251);
      return true;
    case 48:
      if (Sem(we, 4) || EntryCls(we) == 'I') SetTranslation(ws, "");
      return true;
    case 50:
      if (Sem(ws, 6) && Sem(we, 24)) {
        ws->feat = static_cast<char>("Я"_c1251);
      } else if (EntryCls(ws) == 'B' && Sem(we, 24)) {
        ws->agr[zq::kAgrCase] = 8;
        ws->mark = 'l';
        ws->agr[zq::kAgrAspect] = 1;
      }
      return true;
    case 51:
      // Besides the sign on the noun itself, this looks at the word before we: bit 28 of grammar
      // word 4 there blocks the change.
      nounAsAdjective([&](const in_word* n, int) { return Gram(n, 4, 24) && !Gram(v.At(e - 1), 4, 28); });
      return true;
    case 52:
      nounAsAdjective([&](const in_word* n, int) { return nounFeature(n); });
      return true;
    case 53:
      nounAsAdjective([&](const in_word* n, int) {
        // Stricter than case 52: an entry class of G, or feature 0 or 7 on we, keeps the noun as
        // it is.
        return EntryCls(n) != 'G' && !Sem(we, 0) && !Sem(we, 7) && nounFeature(n);
      });
      return true;
    case 54: {
      // The rules' replacements never apply: the case decides alone.
      in_word* mid = v.At(e - 1);
      if ((Gram(mid, 6, 12) || Gram(mid, 6, 13) || Gram(mid, 5, 29)) &&
          (we->agr[zq::kAgrNumber] != 0 || Gram(we, 5, 11))) {
        // After a P or N the middle word becomes an A; after other classes it becomes an i.
        SetCls(mid, ClsIn(ws, "PN") ? 'A' : 'i');
        rebuildNow();
      }
      return true;
    }
    case 55:
      if (Sem(ws, 25) && we->agr[zq::kAgrNumber] != 0) {
        SetCls(ws, 'i');
        rebuildNow();
      } else if (IsCls(ws, 'Q') && Gram(ws, 5, 14)) {
        SetCls(ws, 'O');
        rebuildNow();
      }
      return true;
    case 56:
      if (Gram(we, 4, 26)) {
        SetCls(we, 'D');
        rebuildNow();
      }
      return true;
    case 57:
      nounAsAdjective([&](const in_word* n, int) { return Gram(n, 4, 24) || EntryCls(n) == 'G'; });
      return true;
    case 58:
      // No word after the noun is no conjunction after it.
      nounAsAdjective([&](const in_word* n, int nPos) { return Gram(n, 4, 24) && EntryCls(v.After(nPos)) == 'C'; });
      // Has to come after the call, because the helper sets the resume position to s itself.
      m.resume = static_cast<short>(s + 1);
      return true;
    case 61:
      // A bare test: the replacement applies when we has the bit.
      return !Gram(we, 1, 24);
    case 62:
      if (we->agr[zq::kAgrNumber] != 0) {
        // The number of we is tested once before the loop. An "or" (class &, entry class C, first
        // letter o) sets it to 0, yet the adjectives after it still get their bit. The walk ends
        // at the first bound word.
        for (int k = s; k <= e - 1 && !IsCls(v.At(k), zq::cls::kBound); ++k) {
          in_word* w = v.At(k);
          if (IsCls(w, 'A')) SetGram(w, 1, 3);
          if (IsCls(w, '&') && EntryCls(w) == 'C' && FirstChar(w) == 'o') we->agr[zq::kAgrNumber] = 0;
        }
      }
      return true;
    case 64:
      SetGram(we, 1, 8);
      return true;
    case 65:
      if (Gram(ws, 5, 15)) ws->mark = 0;
      return true;
    case 66:
      // The replacement is for a we whose number is 0.
      return we->agr[zq::kAgrNumber] != 0;
    case 71:
      if (Gram(ws, 5, 14) && Sem(we, 18) && Sem(we, 2)) we->feat = 's';
      return true;
    case 72:
      if (Sem(ws, 18) && Sem(ws, 19) && NoteLabel("anim", 1) == 1) ws->feat = static_cast<char>("А"_c1251);
      return true;
    case 75:
      // A capitalized word before a lowercase one loses the sign that cases 51 to 53, 57 and 58
      // look for, so it is less readily turned into an adjective. A word near the start of the
      // sentence (s of 0 or 1) or right after an "х" is left alone, as its capital may come from
      // its place.
      if (s > 1 && !IsCls(v.At(s - 1), "х"_c1251) && _isupper(FirstChar(ws)) && _islower(FirstChar(we)) &&
          !Sem(ws, 14) && !Sem(ws, 15) && !Sem(ws, 24) && !Gram(ws, 5, 8))
        ClearGram(ws, 4, 24);
      if (Gram(we, 4, 3) && Sem(we, 20)) we->feat = static_cast<char>("и"_c1251);
      return true;
    default:
      return false;
  }
}
