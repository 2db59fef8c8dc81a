#pragma once

// The rule rows of the Russian to English first analysis and transfer, in
// Windows-1251 as the matcher reads them, converted at compile time from
// the rows of engine/ruen/tables/ruen_*.inc and, for the correction pass
// that every direction out of Russian shares,
// engine/fromru/tables/ruen_syntcorr.inc. The correction pass of questions
// is shared with Russian to German.

#include <iterator>

#include "common/cp_literal.h"
#include "engine/fromru/fromru_tables.h"
#include "engine/rules/rule_table.h"

namespace zq::ruen {

#define ZQ_RULE ZQ_RULE_ROW

// The first analysis: tables 1 and 2 over the words, table 3 over the
// phrase groups; the correction of questions is in fromru_tables.h.
inline constexpr RuleRow kSynt1Rows[] = {
#include "engine/ruen/tables/ruen_synt1.inc"
};
inline constexpr RuleRow kSynt2Rows[] = {
#include "engine/ruen/tables/ruen_synt2.inc"
};
inline constexpr RuleRow kSynt3Rows[] = {
#include "engine/ruen/tables/ruen_synt3.inc"
};

// Pre-transfer: words, groups, words; post-transfer: groups, words.
inline constexpr RuleRow kPreTran1Rows[] = {
#include "engine/ruen/tables/ruen_pretran1.inc"
};
inline constexpr RuleRow kPreTran2Rows[] = {
#include "engine/ruen/tables/ruen_pretran2.inc"
};
inline constexpr RuleRow kPreTran3Rows[] = {
#include "engine/ruen/tables/ruen_pretran3.inc"
};
inline constexpr RuleRow kPostTran1Rows[] = {
#include "engine/ruen/tables/ruen_posttran1.inc"
};
inline constexpr RuleRow kPostTran2Rows[] = {
#include "engine/ruen/tables/ruen_posttran2.inc"
};

#undef ZQ_RULE

static_assert(std::size(kSynt1Rows) == 95 && std::size(kSynt2Rows) == 62 && std::size(kSynt3Rows) == 12);
static_assert(std::size(kPreTran1Rows) == 30 && std::size(kPreTran2Rows) == 15 && std::size(kPreTran3Rows) == 25 &&
              std::size(kPostTran1Rows) == 33 && std::size(kPostTran2Rows) == 20);

}  // namespace zq::ruen
