#pragma once

// Single rows and class letters of the tables out of Russian, for the tests
// of their cases.

#include <span>

#include "common/cp_literal.h"
#include "engine/rules/rule_table.h"

namespace zq::testing {

// Row n of a table, as a table of one row.
inline std::span<const RuleRow> RowOf(std::span<const RuleRow> rows, int n) { return rows.subspan(n, 1); }

// A class letter of the tables written as its UTF-8 glyph ("З").
template <zq::cp_detail::Utf8Text S>
inline constexpr char kRuCls = static_cast<char>(zq::W1251<S>[0]);

}  // namespace zq::testing
