// The parser's life and the steps the direction takes from what its
// family of directions shares (engine/groups/, engine/fromru/): each one
// names its own variant of a shared step.

#include "engine/ruen/ruen_parser.h"

CRuEnParser::CRuEnParser() : CFromRuParser("RUEN") {}
CRuEnParser::~CRuEnParser() = default;
short CRuEnParser::OpenParser(CEngine* e) {
  if (is_open) CloseParser();
  CParser::OpenParser(e);
  return is_open;
}
void CRuEnParser::CloseParser() { CParser::CloseParser(); }

short CRuEnParser::ChooseVariant() { return ChooseContextVariants(VariantDirection::kRuEn); }
void CRuEnParser::SetRelations() { RuEnSetRelations(); }
