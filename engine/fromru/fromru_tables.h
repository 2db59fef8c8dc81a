#pragma once

// The correction pass of questions that every direction out of Russian runs
// after its first analysis (CFromRuParser::FromRuSyntCorr), in Windows-1251
// as the matcher reads it. Its rows stand with the Russian to English
// tables by name (zq::ruen), where they were first written.

#include <iterator>

#include "common/cp_literal.h"
#include "engine/rules/rule_table.h"

namespace zq::ruen {

#define ZQ_RULE ZQ_RULE_ROW
inline constexpr RuleRow kSyntCorrRows[] = {
#include "engine/fromru/tables/ruen_syntcorr.inc"
};
#undef ZQ_RULE

static_assert(std::size(kSyntCorrRows) == 9);

}  // namespace zq::ruen
