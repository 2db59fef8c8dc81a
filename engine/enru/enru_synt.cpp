// The first analysis of an English sentence: the order of its three tables
// and the editing helpers that their cases share.

#include <cstring>

#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "engine/enru/enru_parser.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/case_actions.h"
#include "engine/enru/enru_synt_tables.h"
#include "engine/rules/parser_base.h"

namespace {

// Tables 1 and 2 try the closing bound as a start too; table 3, over the
// groups, stops one position before it. Each keeps its row index.
RuleScan WordScan(const RuleRowIndex& index) { return {.start = 0, .throughLast = true, .index = &index}; }
RuleScan GroupScan(const RuleRowIndex& index) { return {.start = 0, .throughLast = false, .index = &index}; }

}  // namespace

short CEnRuParser::SyntAnalys() {
  analysis_result = -1;
  RebuildSentence();
  MarkBrackets();

  static const RuleRowIndex kSynt1Index(zq::enru::kSynt1Rows);
  RunRuleTable(zq::enru::kSynt1Rows, WordScan(kSynt1Index),
               [this](const RuleRow& r, RuleMatch& m) { return SyntTable1Case(r, m); });
  if (analysis_result >= 0) return analysis_result;
  if (rebuild) RebuildSentence();

  static const RuleRowIndex kSynt2Index(zq::enru::kSynt2Rows);
  RunRuleTable(zq::enru::kSynt2Rows, WordScan(kSynt2Index),
               [this](const RuleRow& r, RuleMatch& m) { return SyntTable2Case(r, m); });
  if (analysis_result >= 0) return analysis_result;
  if (rebuild) RebuildSentence();

  // From here every entry of the word array heads a phrase group.
  word_count = GroupWords(queue, words, cls_string);

  if (sentence_mark == '?') {
    rebuild = SyntCorr();
    if (rebuild) RebuildSentence();
  }

  static const RuleRowIndex kSynt3Index(zq::enru::kSynt3Rows);
  RunRuleTable(zq::enru::kSynt3Rows, GroupScan(kSynt3Index),
               [this](const RuleRow& r, RuleMatch& m) { return SyntTable3Case(r, m); });
  if (analysis_result >= 0) return analysis_result;
  if (rebuild) RebuildSentence();

  Ungroup();
  RebuildSentence();
  return 1;
}

// ---- Helpers of the cases. ----

short CEnRuParser::FirstOfClass(short from, short end, unsigned char c) const {
  for (short k = from < 0 ? 0 : from; k < end && k < word_count; ++k)
    if (static_cast<unsigned char>(cls_string[k]) == c) return k;
  return end;
}

void CEnRuParser::Absorb(in_word* into, in_word* first, in_word* second) {
  if (into == nullptr) return;
  // A word named twice (e-1 is s when the match has two words) is folded once.
  in_word* folded[2] = {first, second != first ? second : nullptr};
  for (in_word* w : folded) {
    if (w == nullptr || w == into) continue;
    w->grp_cls = static_cast<char>(zq::cls::kDeleted);
    w->cls = static_cast<char>(zq::cls::kDeleted);
  }
  // The rebuild unlinks them (a blank group class keeps them alive); only
  // then are their links free for the new queue.
  RebuildSentence();
  for (in_word* w : folded) {
    if (w == nullptr || w == into) continue;
    enque1(&into->before, w);
  }
}

in_word* CEnRuParser::NewRuleWord(unsigned char cls, const char* text) {
  in_word* w = enque_word(nullptr, static_cast<char>(cls), text);
  if (w != nullptr) w->state = zq::kStateFixed;
  return w;
}

void CEnRuParser::InsertBefore(in_word* w, short pos) {
  if (w == nullptr) return;
  word_count = InsertWordBefore(queue, words, cls_string, w, pos);
}

void CEnRuParser::MoveBefore(short before, short from, short n) {
  word_count = MoveWordBlock(queue, words, cls_string, before, from, n);
}

void CEnRuParser::Exchange(short i, short j) { ExchangeWords(words, cls_string, i, j); }

void CEnRuParser::PrependPreText(in_word* w, const char* text) {
  if (w != nullptr) insfst(w->prefix_tran, sizeof w->prefix_tran, text);
}
