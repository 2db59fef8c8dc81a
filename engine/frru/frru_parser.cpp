// The parser's life and the steps the direction takes from what its
// family of directions shares (engine/groups/, engine/intoru/): each one
// names its own variant of a shared step.

#include "engine/frru/frru_parser.h"

CFrRuParser::CFrRuParser() { SetCodePages(1252, 1251); }
CFrRuParser::~CFrRuParser() = default;

short CFrRuParser::ChooseVariant() { return ChooseContextVariants(VariantDirection::kFrRu); }
short CFrRuParser::GroupAgreement(QUE* members, in_word* head) { return FrRuGroupAgreement(members, head); }
short CFrRuParser::PrepRelations() { return FrRuPrepRelations(); }
