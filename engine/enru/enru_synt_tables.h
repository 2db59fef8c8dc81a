#pragma once

// The rule rows of the English to Russian first analysis, in Windows-1251
// as the matcher reads them, converted at compile time from the rows of
// engine/enru/tables/enru_synt*.inc.

#include "common/cp_literal.h"
#include "engine/rules/rule_table.h"

namespace zq::enru {

#define ZQ_RULE ZQ_RULE_ROW

// Table 1, over the words: 365 rules.
inline constexpr RuleRow kSynt1Rows[] = {
#include "engine/enru/tables/enru_synt1.inc"
};
// Table 2, over the words: 253 rules.
inline constexpr RuleRow kSynt2Rows[] = {
#include "engine/enru/tables/enru_synt2.inc"
};
// Table 3, over the phrase groups: 157 rules.
inline constexpr RuleRow kSynt3Rows[] = {
#include "engine/enru/tables/enru_synt3.inc"
};

#undef ZQ_RULE

}  // namespace zq::enru
