/*
 * Turns the rule rows of the included .inc files into constant arrays, one array for each include.
 * ZQ_RULE is defined just before the arrays and undefined after them, so a row expands to a
 * RuleRow with a converted pattern, a null replacement and an action number. The arrays hold data
 * only: a pass such as CToRuParser::RunRelations takes rows as a span, matches their patterns
 * against the group classes and hands the action number to its case function.
 */
#pragma once

// The rule tables of the phrase-group passes, as the passes hold them:
// every pattern converted to Windows-1251 at compile time. The rows live in
// engine/groups/tables/; the replacement column is empty in all of them, the
// actions are the passes' hand-coded cases.

#include <span>

#include "common/cp_literal.h"
#include "engine/rules/rule_table.h"

namespace zq::groups {

// The row number and the replacement are dropped here, so text written in the replacement column
// has no effect. The closing comma lets the rows follow one another without separators.
#define ZQ_RULE(number, pattern, replacement, action) RuleRow{zq::W1251<pattern>.data(), nullptr, action},

// The array size is the number of rows included. Row order is part of the rules, since the
// relation frame tries lower rows first.
inline constexpr RuleRow kEnRuRelations1[] = {
#include "engine/groups/tables/enru_relations1.inc"
};
inline constexpr RuleRow kEnRuRelations2[] = {
#include "engine/groups/tables/enru_relations2.inc"
};
inline constexpr RuleRow kDeRuRelations1[] = {
#include "engine/groups/tables/deru_relations1.inc"
};
inline constexpr RuleRow kDeRuRelations2[] = {
#include "engine/groups/tables/deru_relations2.inc"
};
inline constexpr RuleRow kFrRuRelations1[] = {
#include "engine/groups/tables/frru_relations1.inc"
};
inline constexpr RuleRow kFrRuRelations2[] = {
#include "engine/groups/tables/frru_relations2.inc"
};
inline constexpr RuleRow kEnRuAgreementA[] = {
#include "engine/groups/tables/enru_agreement_a.inc"
};
inline constexpr RuleRow kEnRuAgreementB[] = {
#include "engine/groups/tables/enru_agreement_b.inc"
};
inline constexpr RuleRow kDeRuAgreementA[] = {
#include "engine/groups/tables/deru_agreement_a.inc"
};
inline constexpr RuleRow kDeRuAgreementB[] = {
#include "engine/groups/tables/deru_agreement_b.inc"
};
inline constexpr RuleRow kFrRuAgreementA[] = {
#include "engine/groups/tables/frru_agreement_a.inc"
};
inline constexpr RuleRow kFrRuAgreementB[] = {
#include "engine/groups/tables/frru_agreement_b.inc"
};
inline constexpr RuleRow kEnRuPrepA[] = {
#include "engine/groups/tables/enru_prep_a.inc"
};
inline constexpr RuleRow kEnRuPrepB[] = {
#include "engine/groups/tables/enru_prep_b.inc"
};
inline constexpr RuleRow kFrRuPrep[] = {
#include "engine/groups/tables/frru_prep.inc"
};

// The tables with Russian as the source expand through the same macro, so ZQ_RULE must stay
// defined down to the last array.
inline constexpr RuleRow kRuEnRelations[] = {
#include "engine/groups/tables/ruen_relations.inc"
};
inline constexpr RuleRow kRuDeRelations1[] = {
#include "engine/groups/tables/rude_relations1.inc"
};
inline constexpr RuleRow kRuDeRelations2[] = {
#include "engine/groups/tables/rude_relations2.inc"
};
inline constexpr RuleRow kRuFrRelations1[] = {
#include "engine/groups/tables/rufr_relations1.inc"
};
inline constexpr RuleRow kRuFrRelations2[] = {
#include "engine/groups/tables/rufr_relations2.inc"
};
inline constexpr RuleRow kRuDeAgreementA[] = {
#include "engine/groups/tables/rude_agreement_a.inc"
};
inline constexpr RuleRow kRuDeAgreementB[] = {
#include "engine/groups/tables/rude_agreement_b.inc"
};
inline constexpr RuleRow kRuFrAgreementA[] = {
#include "engine/groups/tables/rufr_agreement_a.inc"
};

#undef ZQ_RULE

}  // namespace zq::groups
