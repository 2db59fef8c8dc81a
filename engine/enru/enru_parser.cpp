// The parser's life and the steps the direction takes from what its
// family of directions shares (engine/groups/, engine/intoru/): each one
// names its own variant of a shared step.

#include "engine/enru/enru_parser.h"

#include "engine/core/engine.h"
#include "engine/rules/tag_model.h"

CEnRuParser::CEnRuParser() : CToRuParser("ENRU") {}
CEnRuParser::~CEnRuParser() = default;
short CEnRuParser::OpenParser(CEngine* e) {
  if (is_open) CloseParser();
  CParser::OpenParser(e);
  tag_model = e != nullptr ? zq::SharedTagModel(e->get_dics_path(), "en", "baseenru.dic") : nullptr;
  return is_open;
}
void CEnRuParser::CloseParser() { CParser::CloseParser(); }

short CEnRuParser::ChooseVariant() { return ChooseContextVariants(VariantDirection::kEnRu); }
short CEnRuParser::GroupAgreement(QUE* members, in_word* head) { return EnRuGroupAgreement(members, head); }
short CEnRuParser::PrepRelations() { return EnRuPrepRelations(); }
