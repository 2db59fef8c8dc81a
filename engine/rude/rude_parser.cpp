// The parser's life and the steps the direction takes from what its
// family of directions shares (engine/groups/, engine/fromru/): each one
// names its own variant of a shared step.

#include "engine/rude/rude_parser.h"

#include <cstring>

#include "common/cp_literal.h"
#include "common/graminfo.h"
#include "common/word_queue.h"
#include "engine/fromru/fromru_actions.h"

using namespace zq::literals;

CRuDeParser::CRuDeParser() { SetCodePages(1251, 1252); }
CRuDeParser::~CRuDeParser() = default;

short CRuDeParser::ChooseVariant() { return ChooseContextVariants(VariantDirection::kRuDe); }
void CRuDeParser::SetRelations() {
  RuDeSetRelations();
  GermanCases();
}

void CRuDeParser::GermanCases() {
  using zq::fromru::LemmaIs;
  // German has no instrumental or prepositional: after в, на, с, под, при
  // and the instrumental of an agent the words are in the dative (im neuen
  // Fenster, mit dem linken Knopf), after о in the accusative (über den
  // neuen Plan).
  const in_word* preposition = nullptr;
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    if (w->cls == 'P') {
      preposition = w;
      continue;
    }
    if (std::strchr("AONTt", w->cls) == nullptr) {
      preposition = nullptr;
      continue;
    }
    const unsigned char c = w->agr[zq::kAgrCase];
    if (c == zq::kCaseBitInstrumental || c == zq::kCaseBitPrepositional) {
      const bool about = c == zq::kCaseBitPrepositional && preposition != nullptr &&
                         (LemmaIs(preposition, "о"_w1251) || LemmaIs(preposition, "об"_w1251) ||
                          LemmaIs(preposition, "обо"_w1251));
      w->agr[zq::kAgrCase] = about ? zq::kCaseBitAccusative : zq::kCaseBitDative;
    }
    if (w->cls == 'N') preposition = nullptr;
  }
}
short CRuDeParser::GroupAgreement(QUE* members, in_word* head) { return RuDeGroupAgreement(members, head); }
void CRuDeParser::FixEuphony() {
  RuDeFixEuphony();
  NounsInAdverbPhrases();
  // The polite Sie is written with its capital wherever it stands.
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w))
    if (zq::fromru::IsPronounVy(w) && std::strcmp(TranslationOf(w), "sie") == 0) SetTranslation(w, "Sie");
}
