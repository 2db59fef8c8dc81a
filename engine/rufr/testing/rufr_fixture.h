#pragma once

// The Russian to French parser on a test engine, with runs of single rows
// of its tables through the rule loop, for the tests of the cases.

#include <span>

#include "engine/fromru/fromru_actions.h"
#include "engine/fromru/rude_rufr_tables.h"
#include "engine/fromru/testing/fromru_rows.h"
#include "engine/rufr/rufr_parser.h"
#include "engine/rules/testing/parser_fixture.h"

namespace zq::testing {

class RuFrParserOn : public ParserOn<CRuFrParser> {
 public:
  using CParser::queue;
  using CParser::sentence_mark;
  using CRuFrParser::AgreeAdjectivesWithNouns;
  using CRuFrParser::EtreAuxiliary;
  using CRuFrParser::PlaceNames;
  void Synt(int table, std::span<const RuleRow> rows) {
    RunRuleTable(rows, {}, [this, table](const RuleRow& r, RuleMatch& m) { return RuFrSyntCase(table, r, m); });
    if (rebuild) RebuildSentence();
  }
  void Pre(int table, std::span<const RuleRow> rows) {
    RunRuleTable(rows, {}, [this, table](const RuleRow& r, RuleMatch& m) { return RuFrPreCase(table, r, m); });
    if (rebuild) RebuildSentence();
  }
  void Post(int table, std::span<const RuleRow> rows) {
    auto cases = [this, table](const RuleRow& r, RuleMatch& m) { return RuFrPostCase(table, r, m); };
    if (table == 1) {
      RunRuleTable(rows, {}, cases);
      if (rebuild) RebuildSentence();
    } else {
      RuRunWordTable(rows, cases);
    }
  }
  in_word& W(int pos) { return *words[pos]; }
};

}  // namespace zq::testing
