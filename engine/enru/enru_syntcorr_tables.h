#pragma once

// The rule rows of the English to Russian correction pass of questions, in
// Windows-1251 as the matcher reads them, converted at compile time from
// the rows of engine/enru/tables/enru_syntcorr.inc.

#include "engine/enru/enru_synt_tables.h"

namespace zq::enru {

#define ZQ_RULE ZQ_RULE_ROW

// The correction pass, over the phrase groups: 14 rules.
inline constexpr RuleRow kSyntCorrRows[] = {
#include "engine/enru/tables/enru_syntcorr.inc"
};

#undef ZQ_RULE

}  // namespace zq::enru
