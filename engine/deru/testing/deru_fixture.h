#pragma once

// The German to Russian parser on a test engine, with the runs of its
// tables and of single rows of them, for the tests of the cases.

#include <span>

#include "engine/deru/deru_parser.h"
#include "engine/deru/deru_synt_tables.h"
#include "engine/rules/case_actions.h"
#include "engine/rules/testing/parser_fixture.h"

namespace zq::testing {

class DeRuParserOn : public ParserOn<CDeRuParser> {
 public:
  using CDeRuParser::DePairLinkLetters;
  using CDeRuParser::DePostTransferTable;
  using CDeRuParser::DePreTransferCase;
  using CDeRuParser::DeReadCommands;
  using CDeRuParser::DeReadModalInfinitive;
  using CDeRuParser::DeReadParticiplesAsInfinitives;
  using CDeRuParser::DeReadFinalNegation;
  using CDeRuParser::DeReadKeinAfterVerb;
  using CDeRuParser::DeReadKeyNames;
  using CDeRuParser::DeReadPossessives;
  using CDeRuParser::DeReadSieAsShe;
  using CDeRuParser::DeReadTruthValues;
  using CDeRuParser::DeSynt1Case;
  using CDeRuParser::DeSynt2Case;
  using CDeRuParser::DeSynt3Case;
  using CDeRuParser::DeSyntCorrCase;
  using CDeRuParser::question_in_statement_order;
  using CDeRuParser::sentence_words;
  using CParser::queue;

  // Tables 1 and 2 (or rows of them) over the words, the closing bound
  // tried too.
  void Table1(std::span<const RuleRow> rows = zq::deru::kSynt1Rows) {
    RunRuleTable(rows, {.start = 0, .throughLast = true},
                 [this](const RuleRow& r, RuleMatch& m) { return DeSynt1Case(r, m); });
  }
  void Table2(std::span<const RuleRow> rows = zq::deru::kSynt2Rows) {
    RunRuleTable(rows, {.start = 0, .throughLast = true},
                 [this](const RuleRow& r, RuleMatch& m) { return DeSynt2Case(r, m); });
  }
  // The correction pass and table 3 (or rows of them) over the groups.
  void Corr(std::span<const RuleRow> rows = zq::deru::kSyntCorrRows) {
    RunRuleTable(rows, {}, [this](const RuleRow& r, RuleMatch& m) { return DeSyntCorrCase(r, m); });
  }
  void Table3(std::span<const RuleRow> rows = zq::deru::kSynt3Rows) {
    RunRuleTable(rows, {}, [this](const RuleRow& r, RuleMatch& m) { return DeSynt3Case(r, m); });
  }
  // A table of the pre-transfer (1 to 3), or rows of it.
  void PreTable(int table, std::span<const RuleRow> rows) {
    RunRuleTable(rows, {}, [this, table](const RuleRow& r, RuleMatch& m) { return DePreTransferCase(table, r, m); });
  }
  static std::span<const RuleRow> Row1(int n) { return std::span(zq::deru::kSynt1Rows).subspan(n, 1); }
  static std::span<const RuleRow> Row2(int n) { return std::span(zq::deru::kSynt2Rows).subspan(n, 1); }
  static std::span<const RuleRow> RowCorr(int n) { return std::span(zq::deru::kSyntCorrRows).subspan(n, 1); }
  static std::span<const RuleRow> Row3(int n) { return std::span(zq::deru::kSynt3Rows).subspan(n, 1); }

  // A sentence without its closing bound: the last word is the array's
  // last entry, the null end right after it.
  void OpenSentence(std::initializer_list<TestWord> list) {
    Append({'*', "<s>"})->subkind = zq::kSubBound;
    for (const TestWord& t : list) Append(t);
    this->RebuildSentence();
  }

  // The word at pos of the view (asserted present by the caller).
  in_word& W(int pos) { return *words[pos]; }
};

// A class letter of the tables written as its UTF-8 glyph ("З").
template <zq::cp_detail::Utf8Text S>
inline constexpr char kDeCls = static_cast<char>(zq::W1251<S>[0]);

}  // namespace zq::testing
