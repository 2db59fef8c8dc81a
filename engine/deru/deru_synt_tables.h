#pragma once

// The rule rows of the German to Russian first analysis and transfer, in
// Windows-1251 as the matcher reads them, converted at compile time from
// the rows of engine/deru/tables/deru_*.inc.

#include <iterator>

#include "common/cp_literal.h"
#include "engine/rules/rule_table.h"

namespace zq::deru {

#define ZQ_RULE ZQ_RULE_ROW

// The first analysis: tables 1 and 2 over the words, the correction of a
// question and table 3 over the phrase groups.
inline constexpr RuleRow kSynt1Rows[] = {
#include "engine/deru/tables/deru_synt1.inc"
};
inline constexpr RuleRow kSynt2Rows[] = {
#include "engine/deru/tables/deru_synt2.inc"
};
inline constexpr RuleRow kSyntCorrRows[] = {
#include "engine/deru/tables/deru_syntcorr.inc"
};
inline constexpr RuleRow kSynt3Rows[] = {
#include "engine/deru/tables/deru_synt3.inc"
};

// Pre-transfer: words, groups, words; post-transfer: groups.
inline constexpr RuleRow kPreTran1Rows[] = {
#include "engine/deru/tables/deru_pretran1.inc"
};
inline constexpr RuleRow kPreTran2Rows[] = {
#include "engine/deru/tables/deru_pretran2.inc"
};
inline constexpr RuleRow kPreTran3Rows[] = {
#include "engine/deru/tables/deru_pretran3.inc"
};
inline constexpr RuleRow kPostTranRows[] = {
#include "engine/deru/tables/deru_posttran.inc"
};

#undef ZQ_RULE

static_assert(std::size(kSynt1Rows) == 60 && std::size(kSynt2Rows) == 16 && std::size(kSyntCorrRows) == 12 &&
              std::size(kSynt3Rows) == 31);
static_assert(std::size(kPreTran1Rows) == 2 && std::size(kPreTran2Rows) == 4 && std::size(kPreTran3Rows) == 4 &&
              std::size(kPostTranRows) == 5);

}  // namespace zq::deru
