// The parser's life and the steps the direction takes from what its
// family of directions shares (engine/groups/, engine/fromru/): each one
// names its own variant of a shared step.

#include "engine/rufr/rufr_parser.h"

CRuFrParser::CRuFrParser() { SetCodePages(1251, 1252); }
CRuFrParser::~CRuFrParser() = default;

short CRuFrParser::ChooseVariant() {
  const short result = ChooseContextVariants(VariantDirection::kRuFr);
  PeopleWork();
  return result;
}
void CRuFrParser::SetRelations() {
  PlaceNames();
  RuFrSetRelations();
  AgreeAdjectivesWithNouns();
  AdjectiveAfterBareComplement();
}
short CRuFrParser::GroupAgreement(QUE* members, in_word* head) { return RuFrGroupAgreement(members, head); }
void CRuFrParser::FixEuphony() { RuFrFixEuphony(); }
