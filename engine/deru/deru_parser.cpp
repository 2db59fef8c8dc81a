// The parser's life and the steps the direction takes from what its
// family of directions shares (engine/groups/, engine/intoru/): each one
// names its own variant of a shared step.

#include "engine/deru/deru_parser.h"

CDeRuParser::CDeRuParser() { SetCodePages(1252, 1251); }
CDeRuParser::~CDeRuParser() = default;

short CDeRuParser::ChooseVariant() { return ChooseContextVariants(VariantDirection::kDeRu); }
short CDeRuParser::GroupAgreement(QUE* members, in_word* head) { return DeRuGroupAgreement(members, head); }
short CDeRuParser::PrepRelations() { return DeRuPrepRelations(); }
