#pragma once

// The English to Russian parser on a test engine, with the runs of its
// tables 2 and 3 and of single rows of them, for the tests of the actions.

#include <span>

#include "engine/enru/enru_parser.h"
#include "engine/rules/case_actions.h"
#include "engine/enru/enru_synt_tables.h"
#include "engine/enru/enru_syntcorr_tables.h"
#include "engine/rules/testing/parser_fixture.h"

namespace zq::testing {

class EnRuParserOn : public ParserOn<CEnRuParser> {
 public:
  using CEnRuParser::SyntCorrCase;
  using CEnRuParser::SyntTable2Case;
  using CEnRuParser::SyntTable3Case;
  using CEnRuParser::WordAt;
  using CParser::queue;

  // Table 2 (or some of its rows) over the words, the closing bound tried too.
  void Table2(std::span<const RuleRow> rows = zq::enru::kSynt2Rows) {
    RunRuleTable(rows, {.start = 0, .throughLast = true},
                 [this](const RuleRow& r, RuleMatch& m) { return SyntTable2Case(r, m); });
  }
  // Table 3 (or some of its rows) over the groups, the closing bound not tried.
  void Table3(std::span<const RuleRow> rows = zq::enru::kSynt3Rows) {
    RunRuleTable(rows, {}, [this](const RuleRow& r, RuleMatch& m) { return SyntTable3Case(r, m); });
  }
  static std::span<const RuleRow> Row2(int n) { return std::span(zq::enru::kSynt2Rows).subspan(n, 1); }
  static std::span<const RuleRow> Row3(int n) { return std::span(zq::enru::kSynt3Rows).subspan(n, 1); }
  static std::span<const RuleRow> RowCorr(int n) { return std::span(zq::enru::kSyntCorrRows).subspan(n, 1); }

  // The word at pos of the view (asserted present by the caller).
  in_word& W(int pos) { return *words[pos]; }
};

// A class letter of the tables written as its UTF-8 glyph ("З").
template <zq::cp_detail::Utf8Text S>
inline constexpr char kCls = static_cast<char>(zq::W1251<S>[0]);

}  // namespace zq::testing
