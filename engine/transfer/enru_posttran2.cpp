// English to Russian post-transfer, the group table: over the phrase group
// heads it inserts ", который", ", что", "о", commas and empty г-words,
// puts "не " and "ни " before words, writes "быть", "как", ", чтобы", "от"
// and "до" and the prepositions that the chosen translations govern, and
// sets agreement bytes and case markers.

#include <iterator>

#include "common/cp_literal.h"
#include "engine/parser/parser_base.h"
#include "engine/transfer/enru_transfer_actions.h"

using namespace zq::literals;
using namespace zq::xfer;
using zq::kAgrAspect;
using zq::kAgrCase;
using zq::kAgrFlags;
using zq::kAgrGender;
using zq::kAgrNumber;
using zq::kAgrPassive;
using zq::kAgrPerson;
using zq::kAgrShort;
using zq::kAgrTense;

namespace {

// The included table is a list of ZQ_RULE entries. With this name in place each entry expands to
// one RuleRow, and the #undef after it leaves the name free for another table.
#define ZQ_RULE ZQ_RULE_ROW
constexpr RuleRow kPostTranGroups[] = {
#include "engine/parser/tables/enru_posttran2.inc"
};
#undef ZQ_RULE
// Adding or removing a row in the .inc stops the build until this count is changed with it.
static_assert(std::size(kPostTranGroups) == 125);

using zq::cls::kDeleted;
// Class of the inserted words that carry just a comma or no text (cases 71 and 72). Case 73 stops
// its scan at the first word of this class.
constexpr unsigned char kEmptyWord = "г"_c1251;
// Marker letters.
constexpr unsigned char kMarkI = "и"_c1251;
// Case 44 writes this letter into feat, and case 35 tests for it.
constexpr unsigned char kMarkY = "й"_c1251;

const char* const kNot = "не "_w1251;
const char* const kNor = "ни "_w1251;
// The comma is part of the text, so the cases that insert this word add no comma word of their
// own. The same holds for kThat.
const char* const kWhich = ", который"_w1251;
const char* const kThat = ", что"_w1251;

// The governed prepositions: a row per case that bits 14 to 18 of grammar
// word 6 name, with the case's marker letter, its case bit and the words
// that the preposition numbers 1 to 7 stand for (null: none).
struct GovernedCase {
  // A row that lists fewer than seven words leaves the rest null. In the Д row, number 1 is "к",
  // number 2 is "по", and 3 to 7 have no word.
  unsigned char marker;
  unsigned char caseBit;
  const char* words[7];
};
// Row order is part of the data: row r belongs to bit 14 + r, so Р answers to bit 14 and П to bit
// 18. Moving a row would tie its case and prepositions to another bit.
const GovernedCase kGovernedCases[] = {
    {"Р"_c1251,
     2,
     {"для"_w1251, "от"_w1251, "из"_w1251, "до"_w1251, "с помощью"_w1251, "на наличие "_w1251, "с"_w1251}},
    {"Д"_c1251, 4, {"к"_w1251, "по"_w1251}},
    {"В"_c1251, 8, {"на"_w1251, "в"_w1251, "за"_w1251}},
    {"Т"_c1251, 0x10, {"с"_w1251, "перед"_w1251}},
    {"П"_c1251, 0x20, {"о"_w1251, nullptr, "в"_w1251, "на"_w1251}},
};
// Bits 14 to 18 name the case. The number starts just above them at bit 19 and takes five bits, so
// a value of 3 sets bits 19 and 20.
constexpr int kGovernedCaseBit = 14;
constexpr int kPrepositionNumberShift = 19;

// True for a word that takes a ", что" clause: bit 2 or 3 of grammar word 5 is set and bit 29 of
// word 4 is not. Cases 42, 43 and 66 use it to decide on inserting kThat.
bool SaysThat(const in_word* w) { return (Gram(w, 5, 2) || Gram(w, 5, 3)) && !Gram(w, 4, 29); }

}  // namespace

// Takes the rows in table order and sweeps each one over the whole sentence from the left before
// the next row starts, so a row sees what the earlier rows changed. Moving rows can therefore
// change the result.
void CEnRuParser::RunPostTransferGroupTable() {
  // Filters out rows and positions that can't match before MatchRow is tried. It works from the
  // class string, so it has to be synced again whenever an action may have changed words or
  // classes.
  RowStarts starts(kPostTranGroups);
  for (std::size_t r = 0; r < std::size(kPostTranGroups); ++r) {
    const RuleRow& row = kPostTranGroups[r];
    // A row with a null pattern ends the table, even if more rows follow.
    if (row.pattern == nullptr) break;
    bool going = true;
    short i = 0;
    starts.Sync(cls_string, word_count);
    if (!starts.Any(r)) continue;
    // word_count is read afresh on each turn because actions insert, delete and move words. The
    // last word is not tried as a start.
    while (going && i < word_count - 1) {
      // An end of 0 means no match here, and the sweep moves on by one word.
      short end = starts.May(r, i) ? MatchRow(words, cls_string, i, word_count, row) : 0;
      if (end == 0) {
        ++i;
        continue;
      }
      // The resume position begins as the end of the match, so a case that leaves it alone makes
      // the sweep go on just past the matched stretch.
      RuleMatch m{i, end, end};
      // Action 0 goes straight to the default without asking the cases. A case that returns false
      // has also asked for the default, on top of whatever it changed itself.
      if (row.action == 0 || !PostTransferGroupCase(row, m)) {
        // The default: the replacement, a rebuild when it deleted, and on
        // at the next start, so a rewritten stretch is tried again.
        if (row.replacement != nullptr) ApplyReplacement(words, cls_string, i, end, row.pattern, row.replacement);
        if (rebuild) RebuildSentence();
        // This overrides any resume position that the case set before it returned false.
        m.resume = i;
      }
      // A stop ends this row for the sentence after one handled match. The next row starts again
      // from word 0.
      if (m.stop) going = false;
      // The sweep goes on one past the resume position and moves forward by at least one word, so
      // it can't hang. For a match from 3 to 6, resume 6 leads to 7, resume 3 to 4, and resume s +
      // 1 = 4 to 5.
      i = static_cast<short>(m.resume >= i ? m.resume + 1 : i + 1);
      starts.Sync(cls_string, word_count);
    }
  }
}

// Gives the preposition E the text and case that the governing word S asks for, then marks S
// itself. It does nothing when the word before E is already a P marked 'P'.
void CEnRuParser::ChooseGovernedPreposition(short s, short e) {
  const WordView v{words, word_count};
  in_word* S = v.At(s);
  in_word* E = v.At(e);
  if (S == nullptr || E == nullptr) return;
  in_word* before = v.At(e - 1);
  if (IsCls(before, 'P') && Mark(before) == 'P') return;

  const unsigned char gov = GovLetter(S);
  // Two ways to be governed: S has the letter "а" and E's entry class is B, or both carry the same
  // letter strictly between "а" and "к". The range test works because these letters stand in
  // unbroken order in code page 1251, which gives "б" to "й".
  const bool governs = (EntryCls(E) == 'B' && gov == "а"_c1251) ||
                       (gov == GovLetter(E) && gov > "а"_c1251 && gov < "к"_c1251);
  // An E that is marked 'w' or already has a marker keeps its present text and case.
  if (Mark(E) != 'w' && Marker(E) == 0 && governs) {
    for (int r = 0; r < static_cast<int>(std::size(kGovernedCases)); ++r) {
      // The first case bit that is set wins, because the loop breaks after filling in one row.
      if (!Gram(S, 6, kGovernedCaseBit + r)) continue;
      const GovernedCase& row = kGovernedCases[r];
      const unsigned number = (S->src_gram.w[6] >> kPrepositionNumberShift) & 0x1Fu;
      // With bit 14 set and number 2, the Р row gives "от" and case bit 2. A number of 0, one
      // above 7 or a gap in the row gives an empty translation, but E still gets its case and its
      // 'P' mark.
      const char* word = number >= 1 && number <= 7 ? row.words[number - 1] : nullptr;
      S->feat = static_cast<char>(row.marker);
      E->agr[kAgrCase] = row.caseBit;
      SetTranslation(E, word != nullptr ? word : "");
      E->mark = 'P';
      break;
    }
  }
  // Has to come before the next test, which leaves S without the "и" when this bit is set.
  if (Gram(E, 1, 8)) SetGram(S, 1, 8);
  if (Mark(S) != 'w' && !Gram(S, 1, 11) && !Gram(S, 1, 8) && Agr(S, kAgrShort) == 0 && !IsCls(S, 'e') &&
      !IsCls(S, 'E') && !Gram(S, 4, 18) && !Gram(S, 5, 14)) {
    // When E is marked 'P', feat of S may hold the case letter written above, so the "и" goes into
    // mark and that letter survives. Otherwise feat takes it.
    if (Mark(E) == 'P')
      S->mark = static_cast<char>(kMarkI);
    else
      S->feat = static_cast<char>(kMarkI);
  }
  // The preposition loses its text before an M word with bit 15 of grammar word 5, but keeps its
  // mark and case.
  if (Mark(E) == 'P') {
    in_word* after = v.After(e);
    if (IsCls(after, 'M') && Gram(after, 5, 15)) SetTranslation(E, "");
  }
}

// Settles tense, aspect and negation of E from the word S before it. The tests run in order of
// priority and most of the early ones return, so moving one changes which words reach the later
// steps.
void CEnRuParser::SettleClauseVerb(short s, short e) {
  const WordView v{words, word_count};
  in_word* S = v.At(s);
  in_word* E = v.At(e);
  if (S == nullptr || E == nullptr) return;
  // A word with this bit that stands before position 6 is not finished here and goes on through
  // the tests below.
  if (Gram(S, 1, 8) && s >= 6) {
    S->feat = '1';
    return;
  }
  if (EntryCls(S) == 's') {
    SetCls(S, 's');
    RebuildSentence();
    return;
  }
  if (Sem(S, 4) && Gram(S, 1, 10)) {
    // Fills in a tense and aspect only if E has none, so a tense set earlier stays.
    if (E->agr[kAgrTense] == 0) {
      E->agr[kAgrTense] = 2;
      E->agr[kAgrAspect] = 1;
    }
    return;
  }
  if (Gram(S, 5, 2) && Gram(S, 1, 10) && (IsCls(E, 'V') || IsCls(E, 'x'))) {
    E->agr[kAgrTense] = 1;
    if (IsCls(E, 'x')) {
      SetCls(E, 'X');
      RebuildSentence();
    }
    return;
  }
  // Sets the marker without returning, so the negation and tense steps below still apply to this
  // word.
  if (EntryCls(S) == 'c' && NoteLabel("time", 1) == 1) S->feat = static_cast<char>("Т"_c1251);
  if (Sem(S, 7) && E->agr[kAgrTense] == 1) {
    // Clears bit 1 of the flags and keeps the others: 6 becomes 4. The return also means that no
    // "не " is added.
    E->agr[kAgrFlags] &= static_cast<unsigned char>(~2u);
    return;
  }
  // At most one of the three branches runs, so E can't get both "не " and "ни " here.
  if (Gram(S, 4, 7)) {
    PrependPreText(E, kNot);
  } else if (Gram(S, 4, 15) && S->agr[kAgrTense] != 2) {
    PrependPreText(E, kNor);
    E->agr[kAgrTense] = 1;
    E->agr[kAgrAspect] = 1;
  } else if (Gram(S, 1, 23) && !IsCls(E, 'X')) {
    E->agr[kAgrFlags] |= 0x10;
    SetTranslation(S, "");
  }
  // Runs after the negation chain, so a word can get both "не " and tense 2. Bit 9 of grammar word
  // 1 on E blocks it.
  if (S->agr[kAgrTense] == 2 && !Gram(E, 1, 9)) {
    E->agr[kAgrTense] = 2;
    if (IsCls(E, 'y')) {
      SetCls(E, 'x');
      RebuildSentence();
    }
    E->agr[kAgrAspect] = 1;
    E->mark2 = 'F';
  }
}

// Carries out one action on the match from s to e. True means the match is dealt with and the
// row's replacement is skipped; false asks the caller to apply it. Cases steer the sweep through
// m.resume and m.stop. In a two-word match S1 is E and E1 is S, so a change to a neighbour may hit
// an end of the match.
bool CEnRuParser::PostTransferGroupCase(const RuleRow& row, RuleMatch& m) {
  const short s = m.start;
  const short e = m.end;
  const WordView v{words, word_count};
  in_word* S = v.At(s);
  in_word* E = v.At(e);
  if (S == nullptr || E == nullptr) return true;
  in_word* S1 = v.At(s + 1);
  in_word* E1 = v.At(e - 1);
  auto rebuildNow = [this] { RebuildSentence(); };
  auto insertBefore = [this](unsigned char c, const char* text, int pos) {
    return InsertNewWord(pos, c, text);
  };

  switch (row.action) {
    case 1:
      SetCls(E, 'b');
      rebuildNow();
      return true;
    case 2:
      // An S of own class Q without bit 28 of grammar word 4 leaves E as it is.
      if (OwnCls(S) != 'Q' || Gram(S, 4, 28)) {
        SetCls(E, 'b');
        rebuildNow();
      }
      return true;
    // Sets the agreement and then returns false, so a replacement in the row is applied as well.
    // The stop ends the row after this match.
    case 3:
      E->agr[kAgrAspect] = 1;
      E->agr[kAgrTense] = 1;
      m.stop = true;
      return false;
    case 4:
      ChooseGovernedPreposition(s, e);
      return true;
    case 5:
      E->agr[kAgrFlags] |= 8;
      E->agr[kAgrAspect] = Agr(S1, kAgrAspect);
      m.stop = true;
      return true;
    case 6: {
      const in_word* head = S1 != nullptr ? S1->head : nullptr;
      if (IsCls(head, 'N') && Gram(head, 4, 28)) {
        // Both words are addressed by position, so both are changed before the one rebuild.
        SetCls(v.At(s + 2), kDeleted);
        SetCls(E1, 'b');
        rebuildNow();
        return true;
      }
      m.stop = true;
      return false;
    }
    case 7: {
      // The search falls back to e when no V stands from s to e - 1, so a word is found in either
      // case; E then copies from itself.
      in_word* verb = v.At(v.FirstOfClass(s, e - 1, 'V', e));
      if ((verb->agr[kAgrFlags] & 4) != 0) {
        E->agr[kAgrFlags] = verb->agr[kAgrFlags];
        E->agr[kAgrNumber] = 1;
      } else if (Gram(verb, 1, 11) && EntryCls(E) == 'E') {
        SetGram(E, 1, 11);
        if ((verb->agr[kAgrFlags] & 1) == 0) {
          E->agr[kAgrAspect] = 1;
          E->agr[kAgrPassive] = verb->agr[kAgrPassive];
          E->agr[kAgrShort] = verb->agr[kAgrShort];
        } else {
          // With bit 0 of the flags set, the flags are carried over whole in place of aspect,
          // passive and short form.
          E->agr[kAgrFlags] = verb->agr[kAgrFlags];
        }
      }
      E->agr[kAgrTense] = verb->agr[kAgrTense];
      // Going on at s + 1 instead of past e lets the next match overlap this one, so that
      // agreement can be passed along a chain of verbs.
      m.resume = s;
      return true;
    }
    case 8:
      if (IsCls(E, 'H') && Sem(E, 4)) {
        if (IsCls(S, 'V')) S->feat = static_cast<char>(kMarkI);
      } else {
        SetGram(S, 1, 8);
      }
      return true;
    case 9:
      if (Agr(E, kAgrPerson) != 0 || IsCls(E, 'U')) {
        if (in_word* next = NextInQueue(S); next != nullptr) {
          SetCls(next, 'N');
          rebuildNow();
        }
      }
      return true;
    case 11:
      if (Gram(S, 4, 31)) {
        SetCls(S, 'U');
        rebuildNow();
      }
      return true;
    case 12: {
      const int l = v.FirstOfClass(s, e - 1, 'l', e);
      // The search gives e when there is no l, hence the second check. The block from l to e moves
      // to s: with s = 2, l = 4 and e = 6, three words move and the old words 2 and 3 follow them.
      if (IsCls(v.At(l), 'l'))
        word_count = MoveWordBlock(queue, words, cls_string, s, static_cast<short>(l), static_cast<short>(e - l + 1));
      return true;
    }
    case 13:
      if (Mark(S) == 'w' && Mark(E) == 'w' && S->id < E->id) SetGram(S, 1, 8);
      return true;
    case 15:
      if (Gram(S, 4, 28)) {
        SetCls(E, 'V');
        E->agr[kAgrTense] = 0;
        rebuildNow();
      }
      m.stop = true;
      return true;
    // Drops the text of a word that has no tense but has person or number. With resume at s + 1
    // the sweep goes on at s + 2.
    case 16:
      if (HasTranslation(S) && S->agr[kAgrTense] == 0 && (S->agr[kAgrPerson] != 0 || S->agr[kAgrNumber] != 0))
        SetTranslation(S, "");
      m.resume = s + 1;
      return true;
    case 17:
      if (Gram(E, 4, 31)) {
        SetCls(E, 'U');
        rebuildNow();
      }
      return true;
    // Close to case 16, but number alone is not enough here, and the text becomes "-" and is fixed
    // instead of being emptied.
    case 18:
      if (HasTranslation(S) && S->agr[kAgrTense] == 0 && S->agr[kAgrPerson] != 0) {
        SetTranslation(S, "-");
        S->state = zq::kStateFixed;
      }
      m.resume = s + 1;
      return true;
    case 20: {
      in_word* next = NextInQueue(S);
      if (S->head != nullptr && !Sem(S->head, 2) && next != nullptr && next->agr[kAgrTense] == 0) {
        SetCls(next, 'V');
        // Replaces the low six bits of grammar word 2, the case set that case 31 also reads, with
        // the one case 0x10: 0x06 becomes 0x10. The bits above them stay.
        next->gram.w[2] = (next->gram.w[2] & ~0x3Fu) | 0x10u;
        next->gram.w[4] |= 1u;
        rebuildNow();
      }
      return true;
    }
    case 21: {
      in_word* verb = v.At(v.FirstOfClass(s + 1, e, 'E', e));
      SetCls(verb, 'V');
      verb->old_cls = 'V';
      verb->agr[kAgrPassive] = 0;
      verb->agr[kAgrTense] = 1;
      rebuildNow();
      return true;
    }
    case 22:
      // ChooseGovernedPreposition may leave the "и" in feat or in mark, so both are cleared.
      if (Marker(S) == kMarkI) S->feat = 0;
      if (Mark(S) == kMarkI) S->mark = 0;
      if (Gram(S, 1, 8) && Gram(S, 4, 2) && Sem(S, 31) && Sem(S, 20)) {
        // 0x20 is the case bit of the П row, the case in which that table lists "о".
        if (in_word* about = insertBefore('P', "о"_w1251, e); about != nullptr) about->agr[kAgrCase] = 0x20;
      }
      m.stop = true;
      return true;
    case 23:
      if (Gram(S, 5, 4)) SetGram(S, 1, 8);
      m.stop = true;
      return true;
    case 24:
      if (Gram(E, 4, 26) || Gram(E, 5, 3) || Gram(E, 5, 2)) {
        SetTranslation(S, "");
        S->agr[kAgrGender] = 0;
        SetCls(E, 'D');
        if (in_word* after = v.After(e); IsCls(after, 'B')) SetCls(after, 'b');
        rebuildNow();
      }
      return true;
    case 26:
      // Here the replacement goes together with the agreement: when the test fails, true is
      // returned and the row changes nothing.
      if (Gram(S1, 4, 29) && Gram(S1, 1, 12) && Agr(S1, kAgrPerson) == 0) {
        E->agr[kAgrAspect] = 1;
        E->agr[kAgrPerson] = 1;
        E->agr[kAgrNumber] = 1;
        E->agr[kAgrTense] = 2;
        return false;
      }
      return true;
    case 27:
      if (Gram(S, 4, 7))
        E->agr[kAgrAspect] = 0;
      else if (EntryCls(E) == 'V' && !Gram(E, 4, 17) && Marker(E) != kMarkI)
        E->agr[kAgrAspect] = 1;
      return true;
    case 28:
      if (EntryCls(S) == 'E' && S->agr[kAgrPassive] == 0) {
        SetCls(E, 'V');
        E->old_cls = 'V';
        E->agr[kAgrPassive] = 0;
        rebuildNow();
      }
      return true;
    case 29:
    case 30: {
      // Two bits of the source grammar hold the person, so the value runs from 0 to 3, with 0 for
      // none given.
      const unsigned person = (E->src_gram.w[5] >> 16) & 3u;
      bool settle;
      if (row.action == 29) {
        // A person known from the source grammar is taken over and ends the case, so the settling
        // below is for words without one or with bit 12 of grammar word 1.
        if (E->agr[kAgrPerson] == 0 && person != 0) {
          E->agr[kAgrPerson] = static_cast<unsigned char>(person);
          return true;
        }
        settle = (EntryCls(E) != 'E' && E->agr[kAgrPerson] == 0 && person == 0) || Gram(E, 1, 12);
      } else {
        settle = Gram(S, 1, 12);
      }
      if (settle) {
        // Rule 22 also asks that the word before is no K.
        const bool notAfterK = row.action == 30 || !IsCls(E1, 'K');
        if (notAfterK && !Gram(E, 4, 17) && !Gram(E, 1, 27)) E->agr[kAgrAspect] = 1;
        // Bit 2 of the flags together with number 1 is the same pair that case 7 passes on from a
        // verb to the last word of its match.
        E->agr[kAgrFlags] |= 4;
        E->agr[kAgrNumber] = 1;
      }
      return true;
    }
    case 31:
      // Narrows the case of S to the case set in E's source grammar. False is returned either way,
      // so the replacement follows.
      if (Gram(E, 5, 6)) S->agr[kAgrCase] = static_cast<unsigned char>(E->src_gram.w[2] & 0x3Fu);
      m.stop = true;
      return false;
    case 32:
      if (Gram(S, 6, 12)) E->agr[kAgrAspect] = 1;
      m.stop = true;
      return true;
    case 35:
      SetGram(E, 1, 8);
      if (Marker(S) == kMarkY) E->agr[kAgrTense] = 1;
      return true;
    case 36:
      E->grp_cls = 'R';
      m.stop = true;
      return true;
    case 38:
      insertBefore('L', kWhich, s + 1);
      m.stop = true;
      return true;
    case 39:
      // A P right after S that has no head yet gets no ", который", and the row goes on. Otherwise
      // the checks of case 41 apply to this case too.
      if (IsCls(S1, 'P') && S1->head == nullptr) return true;
      [[fallthrough]];
    case 41: {
      // No relative clause in a question, after a clause mark, or where
      // the group already stands for one.
      if (E->grp_cls == 'R' || sentence_mark == '?' || OwnCls(S1) == 'Q') {
        // Nothing was inserted, so the search goes on from s + 1 and may still find a match inside
        // this stretch.
        m.resume = s;
        return true;
      }
      // The two cases differ in the place: case 39 puts the word before e - 1, case 41 before e.
      insertBefore('L', kWhich, row.action == 39 ? e - 1 : e);
      m.stop = true;
      return true;
    }
    case 40:
      insertBefore('L', kWhich, e - 2);
      m.stop = true;
      return true;
    case 42:
      if (OwnCls(S1) == 'Q') {
        SetGram(E, 1, 8);
      } else {
        // SaysThat picks ", что"; other words get ", который". The insertion may fail, so the case
        // is set only on a word that came back.
        in_word* w = SaysThat(S) ? insertBefore('s', kThat, e - 1) : insertBefore('L', kWhich, e - 1);
        if (w != nullptr) w->agr[kAgrCase] = 4;
        SetGram(S, 1, 8);
      }
      m.stop = true;
      return true;
    case 43: {
      const in_word* next = NextInQueue(S);
      if (SaysThat(S) && next != nullptr && OwnCls(next) != 'Q' && OwnCls(next) != "х"_c1251) {
        insertBefore('s', kThat, s + 1);
        SetGram(S, 1, 8);
      }
      m.stop = true;
      return true;
    }
    case 44:
      S->feat = static_cast<char>(kMarkY);
      if (Gram(S, 5, 2) && S1 != nullptr) {
        SetTranslation(S1, ", чтобы"_w1251);
        E->agr[kAgrTense] = 1;
      }
      // Comes after the ", чтобы" step on purpose of order: if bits 2 and 5 are both set, "как"
      // replaces ", чтобы".
      if (Gram(S, 5, 5) && S1 != nullptr) {
        SetTranslation(S1, "как"_w1251);
        E->agr[kAgrTense] = 1;
      }
      // Asks for tense 0, so it can't undo the tense 1 that either step above has set.
      if (Gram(S, 4, 21) && Gram(S, 5, 3) && !Gram(S, 5, 5) && !IsCls(E, 'X') && E->agr[kAgrTense] == 0) {
        E->agr[kAgrTense] = 2;
        E->agr[kAgrAspect] = 1;
      }
      m.stop = true;
      return true;
    case 45:
      if (Gram(S, 1, 8)) SetGram(E, 1, 8);
      if (Gram(S, 1, 24)) E->agr[kAgrAspect] = 1;
      E->agr[kAgrPerson] = 0;
      return true;
    case 46:
      if (sentence_mark == '?' || sentence_mark == ':') SetGram(v.At(v.LastOfClass(e, s, 'V', -1)), 1, 8);
      return true;
    case 47:
      if (Gram(S, 4, 5) && IsCls(E->head, 'N') && Sem(E->head, 0)) S->feat = static_cast<char>("г"_c1251);
      return true;
    case 48:
      SetGram(E, 1, 8);
      return true;
    case 49:
      // Skipped when S is an L with a p right before it.
      if (!(IsCls(S, 'L') && s > 1 && IsCls(v.At(s - 1), 'p'))) SetGram(E, 1, 8);
      return true;
    case 50: {
      const unsigned char flags = S->agr[kAgrFlags];
      // Flags must be 0 or have one of bits 1 to 3 set. Flags of 1 block the marker, while 3 lets
      // it through because bit 1 is set.
      if (!Gram(S, 1, 8) && !Gram(S, 1, 11) && !Gram(E, 4, 31) && !Gram(E, 6, 8) && !Gram(E, 1, 8) &&
          (!Gram(S, 5, 4) || Gram(S, 4, 27)) && !Gram(S, 4, 18) && (flags == 0 || (flags & 0x0E) != 0) &&
          Mark(S) != 'w')
        S->feat = static_cast<char>(kMarkI);
      return true;
    }
    case 52:
      if (S1 != nullptr && S1->agr[kAgrPerson] == 0) S1->feat = static_cast<char>(kMarkI);
      return true;
    case 53:
    case 54: {
      // Case 53 negates the last word of the match and case 54 the first. A negated word in tense
      // 1 also loses its aspect.
      in_word* w = row.action == 53 ? E : S;
      PrependPreText(w, kNot);
      if (w->agr[kAgrTense] == 1) w->agr[kAgrAspect] = 0;
      return true;
    }
    case 55:
      if (Gram(E, 5, 29)) {
        SetCls(E, 'A');
        rebuildNow();
      }
      return true;
    case 56:
      if (IsCls(S, 'b') && S->agr[kAgrCase] != 0 && EntryCls(S) != 'p') SetTranslation(S, "");
      E->agr[kAgrPerson] = 0;
      E->agr[kAgrNumber] = 0;
      E->agr[kAgrTense] = 0;
      return true;
    case 58:
      if (EntryCls(S) == 'd') SetGram(E, 1, 8);
      return true;
    case 59:
      if (Gram(S, 6, 8)) {
        SetCls(S, 'J');
        E->agr[kAgrFlags] |= 0x10;
        if (IsCls(S1, 'B')) SetCls(S1, 'b');
        rebuildNow();
      }
      return true;
    case 61:
      SetGram(S, 1, 15);
      S->agr[kAgrFlags] = 2;
      E->agr[kAgrNumber] = 0;
      E->agr[kAgrPerson] = 0;
      return true;
    case 62:
      if (S->grp_cls == 'k' && Gram(E, 6, 8)) E->feat = '1';
      return true;
    case 63:
      S->agr[kAgrAspect] = 0;
      S->agr[kAgrTense] = 0;
      if (Gram(S, 1, 11)) S->agr[kAgrPassive] = 1;
      // Has to follow the step for bit 11: a word with both bits ends with passive 0.
      if (Gram(S, 1, 8)) {
        SetGram(S, 4, 19);
        S->agr[kAgrPassive] = 0;
      }
      m.resume = s + 1;
      return true;
    case 64:
      if ((!Sem(S, 16) || !Sem(S, 22)) && EntryCls(S) != "Г"_c1251) {
        if (IsCls(S, 'e')) {
          // The entry class changes as well, so later tests of the entry class, as in cases 28 and
          // 67, treat the word as an E.
          S->entry_cls = S->cls = S->old_cls = 'E';
          rebuildNow();
        }
        if (!Gram(S, 5, 31)) {
          S->agr[kAgrAspect] = 1;
          S->agr[kAgrTense] = 1;
          S->agr[kAgrPassive] = 1;
          if (!Gram(S, 1, 8)) {
            SetGram(S, 1, 11);
          } else {
            SetGram(S, 4, 19);
            // Bit 8 undoes the passive just set and puts bit 19 of grammar word 4 in place of bit
            // 11 of word 1.
            S->agr[kAgrPassive] = 0;
          }
        }
      } else {
        SetCls(S, 'A');
        rebuildNow();
      }
      m.resume = s + 1;
      return true;
    case 65:
      if (E1 != nullptr) {
        SetCls(E1, 'D');
        rebuildNow();
      }
      return true;
    case 66:
      if (SaysThat(S) && Gram(S, 4, 30)) insertBefore('s', kThat, s + 1);
      m.stop = true;
      return true;
    case 67:
      if (EntryCls(S) == 'E' && S->agr[kAgrPassive] == 0 && S->agr[kAgrFlags] == 0) {
        if (Gram(E, 4, 17))
          S->agr[kAgrAspect] = 0;
        else if (Gram(E, 2, 6))
          S->agr[kAgrAspect] = 1;
      }
      // Independent of the step above: both can apply to one match.
      if (Gram(S, 4, 15) && Gram(E, 6, 8)) {
        SetCls(E, kDeleted);
        rebuildNow();
      }
      return true;
    case 68:
      if (Gram(S1, 2, 7)) {
        SetCls(S1, kDeleted);
        rebuildNow();
      }
      return true;
    case 69:
      SetGram(S, 4, 17);
      SetGram(S, 4, 7);
      return true;
    case 70: {
      in_word* w = v.At(v.FirstOfClass(s, e - 2, '*', e - 1));
      if ((IsCls(w, ',') || IsCls(w, 'C')) && w->subkind != '=') {
        SetCls(w, '&');
        rebuildNow();
      }
      return true;
    }
    case 71:
      if (E->id == 0 && !Gram(S, 4, 5) && !Gram(S, 4, 29) && EntryCls(S) != 'x') insertBefore(kEmptyWord, ",", e);
      return true;
    case 72:
      insertBefore(kEmptyWord, "", e);
      return true;
    case 73:
      // Turns E words strictly between S and E into e, up to the first г-word. An inserted г-word
      // so shields what stands after it.
      for (int k = s + 1; k <= e - 1; ++k) {
        in_word* w = v.At(k);
        if (IsCls(w, kEmptyWord)) break;
        if (IsCls(w, 'E')) SetCls(w, 'e');
      }
      rebuildNow();
      return true;
    case 74:
      if (!Gram(S, 5, 31) && EntryCls(S) != "Г"_c1251 && Gram(E, 1, 11)) {
        SetCls(S, 'F');
        S->agr[kAgrTense] = 0;
        S->agr[kAgrAspect] = 0;
        SetGram(S, 1, 11);
        rebuildNow();
      }
      return true;
    case 75:
    case 76:
      insertBefore(row.action == 75 ? 'j' : ';', ",", e - 1);
      m.stop = true;
      return true;
    case 77:
      if (EntryCls(E) == 'e') E->agr[kAgrTense] = Agr(S1, kAgrTense);
      return true;
    case 78:
      // Asks for two words without mark or marker. Since both get 'P' here, a pair that was turned
      // into "от ... до" is not taken again.
      if (Mark(S) == 0 && Marker(S) == 0 && Mark(E) == 0 && Marker(E) == 0 && GovLetter(S) == "д"_c1251 &&
          GovLetter(E) == "а"_c1251) {
        S->agr[kAgrCase] = 2;
        E->agr[kAgrCase] = 2;
        S->mark = 'P';
        E->mark = 'P';
        SetTranslation(S, "от"_w1251);
        SetTranslation(E, "до"_w1251);
      }
      return true;
    case 80:
      if (S1 != nullptr) {
        if (E->agr[kAgrTense] == 1) S1->agr[kAgrTense] = 1;
        SetTranslation(S1, "быть"_w1251);
      }
      return true;
    case 82:
      if (Gram(S, 1, 10) && E->agr[kAgrTense] == 1) E->agr[kAgrAspect] = 1;
      return true;
    case 84: {
      // The participle found goes back to the gerund it came from.
      in_word* f = v.At(v.FirstOfClass(s + 2, e - 1, 'F', e));
      if (EntryCls(f) == 'G' && f->agr[kAgrPassive] == 0) {
        SetCls(f, 'G');
        rebuildNow();
      }
      return true;
    }
    case 87:
      SettleClauseVerb(s, e);
      return true;
    case 88:
      if (Gram(S, 4, 7)) PrependPreText(E, kNot);
      return true;
    case 90:
      // The first feature that both words share decides the marker, so the order of the tests is a
      // ranking. The step from d to D below applies whether or not a feature was found.
      if (Sem(S, 6) && Sem(E, 6))
        E->feat = static_cast<char>("д"_c1251);
      else if (Gram(S, 1, 7) && Gram(E, 1, 7))
        E->feat = static_cast<char>("А"_c1251);
      else if (Sem(S, 20) && Sem(E, 20))
        E->feat = '1';
      else if (Sem(S, 21) && Sem(E, 21))
        E->feat = '2';
      if (IsCls(E, 'd')) {
        SetCls(E, 'D');
        rebuildNow();
      }
      return true;
    case 91:
      if (Sem(E, 5)) E->feat = static_cast<char>("н"_c1251);
      return true;
    case 92:
      SetCls(S, kDeleted);
      E->agr[kAgrTense] = 2;
      rebuildNow();
      return true;
    case 93:
      S->feat = '1';
      return true;
    case 95:
      if (IsCls(S, 'L')) {
        // The classes are set through E and S before the move, after which E's word stands at s
        // and the others are one place further on.
        SetCls(E, 'p');
      } else {
        SetCls(S, 'M');
        SetCls(E, 'P');
      }
      word_count = MoveWordBlock(queue, words, cls_string, s, e, 1);
      m.stop = true;
      return true;
    case 97:
      if (IsCls(S1, 'x') && !Gram(S1, 1, 15) && E1 != nullptr) {
        SetCls(S1, kDeleted);
        // The tense of the deleted x passes to the word before E. It also makes the class test
        // below choose 'x', since the tense is no longer 0.
        E1->agr[kAgrTense] = 2;
        E1->agr[kAgrPerson] = 3;
      }
      SetCls(S, 'r');
      if (E1 != nullptr) E1->cls = E1->agr[kAgrTense] == 0 ? 'y' : 'x';
      rebuildNow();
      return true;
    case 98:
      if (Gram(E1, 4, 7) || EntryCls(E1) == 'K') {
        SetCls(E, 'f');
        SetCls(E1, kDeleted);
      }
      rebuildNow();
      return true;
    case 99:
      // Same test as case 98, but the word before E stays and E gets a grammar bit instead of a
      // new class.
      if (Gram(E1, 4, 7) || EntryCls(E1) == 'K') SetGram(E, 2, 7);
      return true;
    // An action number without a case falls back to the row's replacement.
    default:
      return false;
  }
}
