/*
 * Builds the constant rule arrays of both directions by including a list of rows inside each
 * initializer. The two namespaces reuse the same array names, so code that needs both directions
 * has to qualify them. Each array takes its length from its rows, and the assertions after each
 * group pin that length at compile time.
 */
#pragma once

// The rule rows of the Russian to German and Russian to French analysis and
// transfer, in Windows-1251 as the matcher reads them, converted at compile
// time from the rows of engine/fromru/tables/rude_*.inc and rufr_*.inc.

#include <iterator>

#include "common/cp_literal.h"
#include "engine/rules/rule_table.h"

// Has to stand before the first include of rows and stay defined through both namespaces; the
// #undef at the end keeps the short name from leaking into files that include this header.
#define ZQ_RULE ZQ_RULE_ROW

namespace zq::rude {

inline constexpr RuleRow kSynt1Rows[] = {
#include "engine/fromru/tables/rude_synt1.inc"
};
inline constexpr RuleRow kSynt2Rows[] = {
#include "engine/fromru/tables/rude_synt2.inc"
};
inline constexpr RuleRow kSynt3Rows[] = {
#include "engine/fromru/tables/rude_synt3.inc"
};
inline constexpr RuleRow kPreTran1Rows[] = {
#include "engine/fromru/tables/rude_pretran1.inc"
};
inline constexpr RuleRow kPreTran2Rows[] = {
#include "engine/fromru/tables/rude_pretran2.inc"
};
inline constexpr RuleRow kPreTran3Rows[] = {
#include "engine/fromru/tables/rude_pretran3.inc"
};
inline constexpr RuleRow kPostTran1Rows[] = {
#include "engine/fromru/tables/rude_posttran1.inc"
};
inline constexpr RuleRow kPostTran2Rows[] = {
#include "engine/fromru/tables/rude_posttran2.inc"
};

// A row added or lost stops the build here until the count is changed too: a 94th row in
// kSynt1Rows fails against 93. Swapped or edited rows keep the count and pass unnoticed.
static_assert(std::size(kSynt1Rows) == 93 && std::size(kSynt2Rows) == 8 && std::size(kSynt3Rows) == 6);
static_assert(std::size(kPreTran1Rows) == 10 && std::size(kPreTran2Rows) == 10 && std::size(kPreTran3Rows) == 12);
static_assert(std::size(kPostTran1Rows) == 22 && std::size(kPostTran2Rows) == 18);

}  // namespace zq::rude

namespace zq::rufr {

inline constexpr RuleRow kSynt1Rows[] = {
#include "engine/fromru/tables/rufr_synt1.inc"
};
inline constexpr RuleRow kSynt2Rows[] = {
#include "engine/fromru/tables/rufr_synt2.inc"
};
inline constexpr RuleRow kSynt3Rows[] = {
#include "engine/fromru/tables/rufr_synt3.inc"
};
inline constexpr RuleRow kPreTran1Rows[] = {
#include "engine/fromru/tables/rufr_pretran1.inc"
};
inline constexpr RuleRow kPreTran2Rows[] = {
#include "engine/fromru/tables/rufr_pretran2.inc"
};
inline constexpr RuleRow kPreTran3Rows[] = {
#include "engine/fromru/tables/rufr_pretran3.inc"
};
inline constexpr RuleRow kPostTran1Rows[] = {
#include "engine/fromru/tables/rufr_posttran1.inc"
};
inline constexpr RuleRow kPostTran2Rows[] = {
#include "engine/fromru/tables/rufr_posttran2.inc"
};
// Only French has a third table here; zq::rude ends at kPostTran2Rows, so code written for both
// directions can't count on this name.
inline constexpr RuleRow kPostTran3Rows[] = {
#include "engine/fromru/tables/rufr_posttran3.inc"
};

static_assert(std::size(kSynt1Rows) == 85 && std::size(kSynt2Rows) == 1 && std::size(kSynt3Rows) == 12);
static_assert(std::size(kPreTran1Rows) == 16 && std::size(kPreTran2Rows) == 11 && std::size(kPreTran3Rows) == 17);
static_assert(std::size(kPostTran1Rows) == 3 && std::size(kPostTran2Rows) == 7 && std::size(kPostTran3Rows) == 1);

}  // namespace zq::rufr

#undef ZQ_RULE
