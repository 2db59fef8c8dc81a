// The cases of the first analysis and of its end that Russian to German
// and Russian to French share and Russian to English has not: a pronoun
// adjective kept, a proper name taken as an adjective, a participle settled
// as a short form (DeFrSynt1Case, which each direction's table 1 hands its
// action to), and the capital of the sentence moved to the word that opens
// it once the passes put another word in front (LowerDisplacedFirst).
//
// Names in the cases: s is the word where the rule matched (sp), e the last
// matched word (ep), s1 the word after s, e1 the word before e; null
// outside the sentence.

#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/parser_base.h"

using namespace zq::fromru;
using namespace zq::literals;

namespace {
constexpr unsigned char kName = "Й"_c1251;
constexpr unsigned char kShort = "З"_c1251;
}  // namespace

void CFromRuParser::LowerDisplacedFirst() {
  in_word* first = first_word_seen;
  first_word_seen = nullptr;
  if (first == nullptr) return;
  for (int k = 2; k < word_count - 1; ++k) {
    in_word* w = words[k];
    if (w != first) continue;
    const bool name = Is(w, zq::cls::kUnknownCapital) || Is(w, '#') || Is(w, kName) || Has(w, ru::kProperNoun);
    if (!name && isruansiupper(TextAt(w, 0)) != 0 && isruansiupper(TextAt(w, 1)) == 0)
      w->text[0] = static_cast<char>(toruansilower(TextAt(w, 0)));
    return;
  }
}

bool CFromRuParser::DeFrSynt1Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = RuWordAt(sp);
  in_word* e = RuWordAt(ep);
  in_word* e1 = RuWordAt(ep - 1);
  if (s == nullptr || e == nullptr) return true;
  switch (row.action) {
    // rude 19 "a" -> "A"; rufr 20 "a" -> "A"
    case 13:
      // A pronoun adjective keeps its class and the scan passes its noun.
      if (!Has(s, ru::kComparative) && !Has(s, ru::kSuperlative)) {
        ApplyReplacement(words, cls_string, sp, ep, row.pattern, row.replacement);
      } else {
        m.resume = static_cast<short>(sp + 1);
      }
      return true;
    // rude 47 "[IHi]NN"; rufr 43 "[IHi]NN"
    case 21:
      if (Has(e1, sem::kNumber)) {
        SetClass(e1, 'i');
        RebuildSentence();
      }
      return true;
    // rude 63 "F"; rufr 56 "F"
    case 40: {
      // As for English, and a participle left as a short form is seen as
      // one at once.
      const bool handled = FromRuSynt1Case(row, m);
      if (Is(s, kShort) && static_cast<unsigned char>(cls_string[sp]) != kShort) RebuildSentence();
      return handled;
    }
    // rude 85 "[EG]N"; rufr 75 "[EG]N"
    case 64:
      if (GbIs(e, kAgrNumber, 2) && GbIs(e, kAgrCase, kCaseBitGenitive) && GbSet(s, kAgrNumber) &&
          GbZero(s, kAgrCase)) {
        SetGb(e, kAgrNumber, 1);
        Clear(e, ru::kSingular);
        Set(e, ru::kPlural);
        SetGb(e, kAgrCase, 0);
      }
      return FromRuSynt1Case(row, m);
    default:
      return false;
  }
}
