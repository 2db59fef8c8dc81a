// The parser's life and the steps the direction takes from what its
// family of directions shares (engine/groups/, engine/fromru/): each one
// names its own variant of a shared step.

#include "engine/rude/rude_parser.h"

#include <cstring>

#include "common/word_queue.h"
#include "engine/fromru/fromru_actions.h"

CRuDeParser::CRuDeParser() { SetCodePages(1251, 1252); }
CRuDeParser::~CRuDeParser() = default;

short CRuDeParser::ChooseVariant() { return ChooseContextVariants(VariantDirection::kRuDe); }
void CRuDeParser::SetRelations() { RuDeSetRelations(); }
short CRuDeParser::GroupAgreement(QUE* members, in_word* head) { return RuDeGroupAgreement(members, head); }
void CRuDeParser::FixEuphony() {
  RuDeFixEuphony();
  NounsInAdverbPhrases();
  // The polite Sie is written with its capital wherever it stands.
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w))
    if (zq::fromru::IsPronounVy(w) && std::strcmp(TranslationOf(w), "sie") == 0) SetTranslation(w, "Sie");
}
