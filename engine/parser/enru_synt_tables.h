#pragma once

// The rule rows of the English to Russian first analysis, in Windows-1251
// as the matcher reads them, converted at compile time from the lifted rows
// of engine/parser/tables/enru_synt*.inc.

#include "common/cp_literal.h"
#include "engine/parser/rule_table.h"

namespace zq::enru {

// A lifted row writes "no replacement" as an empty text.
constexpr const char* RowReplacement(const char* text) { return text[0] != '\0' ? text : nullptr; }

#define ZQ_RULE(number, pattern, replacement, action) \
  RuleRow{zq::W1251<pattern>.data(), RowReplacement(zq::W1251<replacement>.data()), action},

// Table 1, over the words: 365 rules.
inline constexpr RuleRow kSynt1Rows[] = {
#include "engine/parser/tables/enru_synt1.inc"
};
// Table 2, over the words: 253 rules.
inline constexpr RuleRow kSynt2Rows[] = {
#include "engine/parser/tables/enru_synt2.inc"
};
// Table 3, over the phrase groups: 157 rules.
inline constexpr RuleRow kSynt3Rows[] = {
#include "engine/parser/tables/enru_synt3.inc"
};

#undef ZQ_RULE

}  // namespace zq::enru
