// The hand-coded cases of the transfer before the lexical choice that
// Russian to German and Russian to French share. Each direction keeps the
// case of the action under its own table row and hands it over here, so
// that one body serves both.
//
// Names in the cases: s and e are the positions of the first and the last
// matched word, E the last matched word; the case number is the table
// number times 100 plus the action.

#include "engine/fromru/fromru_actions.h"
#include "engine/rules/parser_base.h"

using namespace zq::fromru;

bool CFromRuParser::DeFrPreCase(int table, const RuleRow& row, RuleMatch& m) {
  const short s = m.start;
  const short e = m.end;
  in_word* E = RuWordAt(e);
  if (RuWordAt(s) == nullptr || E == nullptr) return true;
  switch (table * 100 + row.action) {
    // de 3, fr 7 "[IH]<AO>N": a countable noun after a quantity word is
    // plural
    case 115:
      if (!Has(E, ru::kUncountable) && !Has(E, ru::kCollectiveNoun)) SetGb(E, kAgrNumber, 1);
      return true;
    // de 8, fr 12 "NЙ": a noun before a name takes the definite article
    case 131:
      Set(E, ru::kHasArticle);
      Set(E, ru::kDefinite);
      return true;
    // de 1, fr 1 "UYDN": the two words before the noun change places
    case 201:
      RuExchange(e - 2, e - 1);
      RebuildSentence();
      return true;
    // de 8, fr 9 "P,N,<NW,>[j*]": the commas of an enumeration become
    // conjunctions
    case 220:
      RuCommasToConjunctions(s + 1, e);
      return true;
    default:
      return false;
  }
}
