#pragma once

// The Russian to German parser on a test engine, with runs of single rows
// of its tables through the rule loop, for the tests of the cases.

#include <span>

#include "engine/fromru/fromru_actions.h"
#include "engine/fromru/rude_rufr_tables.h"
#include "engine/fromru/testing/fromru_rows.h"
#include "engine/rude/rude_parser.h"
#include "engine/rules/testing/parser_fixture.h"

namespace zq::testing {

class RuDeParserOn : public ParserOn<CRuDeParser> {
 public:
  using CParser::queue;
  using CParser::sentence_mark;
  using CFromRuParser::SettleInstructionVerbs;
  using CRuDeParser::CouldNotBeDone;
  using CRuDeParser::GermanCases;
  using CRuDeParser::InfinitiveLabel;
  using CRuDeParser::PoliteSubjectAndPerfekt;
  using CRuDeParser::QuestionOrder;
  using CRuDeParser::SplitSeparableCommands;
  using CRuDeParser::UnitSymbols;
  using CRuDeParser::VerbBracket;
  using CRuDeParser::WorthAndStanding;
  // Rows of table `table` (1 to 3) of the first analysis, the pre-transfer
  // or the post-transfer, through the loop that pass runs them with.
  void Synt(int table, std::span<const RuleRow> rows) {
    RunRuleTable(rows, {}, [this, table](const RuleRow& r, RuleMatch& m) { return RuDeSyntCase(table, r, m); });
    if (rebuild) RebuildSentence();
  }
  void Pre(int table, std::span<const RuleRow> rows) {
    RunRuleTable(rows, {}, [this, table](const RuleRow& r, RuleMatch& m) { return RuDePreCase(table, r, m); });
    if (rebuild) RebuildSentence();
  }
  void Post(int table, std::span<const RuleRow> rows) {
    auto cases = [this, table](const RuleRow& r, RuleMatch& m) { return RuDePostCase(table, r, m); };
    if (table == 2) {
      RuRunWordTable(rows, cases);
    } else {
      RunRuleTable(rows, {}, cases);
      if (rebuild) RebuildSentence();
    }
  }
  short Result() const { return fromru_result; }
  in_word& W(int pos) { return *words[pos]; }
};

}  // namespace zq::testing
