#pragma once

// The rule rows of the French to Russian passes, in Windows-1251 as the
// matcher reads them, converted at compile time from the rows of
// engine/frru/tables/frru_*.inc.

#include "common/cp_literal.h"
#include "engine/rules/rule_table.h"

namespace zq::frru {

#define ZQ_RULE ZQ_RULE_ROW

// The first analysis: tables 1 and 2 over the words, 3 over the groups.
inline constexpr RuleRow kSynt1Rows[] = {
#include "engine/frru/tables/frru_synt1.inc"
};
inline constexpr RuleRow kSynt2Rows[] = {
#include "engine/frru/tables/frru_synt2.inc"
};
inline constexpr RuleRow kSynt3Rows[] = {
#include "engine/frru/tables/frru_synt3.inc"
};
// The correction of questions, over the groups.
inline constexpr RuleRow kSyntCorrRows[] = {
#include "engine/frru/tables/frru_syntcorr.inc"
};
// Pre-transfer: the words, the noun groups, the phrase groups, the words.
inline constexpr RuleRow kPreTran1Rows[] = {
#include "engine/frru/tables/frru_pretran1.inc"
};
inline constexpr RuleRow kPreTran2Rows[] = {
#include "engine/frru/tables/frru_pretran2.inc"
};
inline constexpr RuleRow kPreTran3Rows[] = {
#include "engine/frru/tables/frru_pretran3.inc"
};
inline constexpr RuleRow kPreTran4Rows[] = {
#include "engine/frru/tables/frru_pretran4.inc"
};
// Post-transfer: the words, then the phrase groups.
inline constexpr RuleRow kPostTran1Rows[] = {
#include "engine/frru/tables/frru_posttran1.inc"
};
inline constexpr RuleRow kPostTran2Rows[] = {
#include "engine/frru/tables/frru_posttran2.inc"
};

#undef ZQ_RULE

}  // namespace zq::frru
