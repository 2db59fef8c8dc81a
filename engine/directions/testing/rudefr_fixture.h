#pragma once

// The Russian to German and Russian to French parsers on a test engine,
// with runs of single rows of their tables through the rule loop, for the
// tests of the cases.

#include <span>

#include "engine/fromru/fromru_actions.h"
#include "engine/fromru/rude_rufr_tables.h"
#include "engine/rules/testing/parser_fixture.h"

namespace zq::testing {

// Row n of a table, as a table of one row.
inline std::span<const RuleRow> RowOf(std::span<const RuleRow> rows, int n) { return rows.subspan(n, 1); }

class RuDeParserOn : public ParserOn<CRuDeParser> {
 public:
  using CParser::queue;
  using CParser::sentence_mark;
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

class RuFrParserOn : public ParserOn<CRuFrParser> {
 public:
  using CParser::queue;
  using CParser::sentence_mark;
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

// A class letter of the tables written as its UTF-8 glyph ("З").
template <zq::cp_detail::Utf8Text S>
inline constexpr char kRuCls = static_cast<char>(zq::W1251<S>[0]);

}  // namespace zq::testing
