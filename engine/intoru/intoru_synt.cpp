// The hand-coded cases of the analysis into Russian that several directions
// share: the first table's (English, German and French) and the correction
// pass's (German and French). Each direction keeps the case of the action
// under its own table row and hands it over here, so that one body serves
// every direction whose rows ask for the same thing.
//
// Names in the cases: s is the word where the rule matched (position sp),
// e the last matched word (ep), e1 the word before e; a name is null
// outside the sentence.

#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "engine/core/subject_labels.h"
#include "engine/core/word_lists.h"
#include "engine/rules/case_actions.h"
#include "engine/rules/parser_base.h"

using namespace zq::enru;
using namespace zq::literals;

bool CToRuParser::IntoRuSynt1Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  auto at = [this](int pos) -> in_word* {
    return pos >= 0 && pos < word_count && pos < kParserArraySize ? words[pos] : nullptr;
  };
  in_word* s = at(sp);
  in_word* e = at(ep);
  in_word* e1 = at(ep - 1);
  if (s == nullptr || e == nullptr) return true;
  // "goes on at s+1" and "goes on at s+2".
  auto goOnAt = [&](int offset) { m.resume = static_cast<short>(sp + offset - 1); };

  switch (row.action) {
    // en 254 "N[C,/]N", de 41 "N[C,/]N", fr 74 "N[C,]N": two languages or
    // peoples of a place joined ("English and French") take the translation
    // marked 1, and their link becomes a conjunction
    case 34:
      goOnAt(2);
      if (Has(s, sem::kLanguage) && Has(s, sem::kGeography) && Has(e, sem::kLanguage) && Has(e, sem::kGeography)) {
        SetTranMarker(s, '1');
        SetTranMarker(e, '1');
        SetClass(e1, '&');
        RebuildSentence();
      }
      return true;

    // en 270 "П", de 43 "П": a word of class П (a preposition without its
    // object) reads as an adverb where its grammar allows one, else as a noun
    case 84:
      goOnAt(2);
      SetClass(s, Has(s, src::kAdverbReading) ? 'D' : 'N');
      RebuildSentence();
      return true;

    // en 12, de 21, fr 17 "[ZVEGNAЙD]": a translation that opens with a
    // subject label gives the sentence its labels
    case 125: {
      goOnAt(1);
      const char* tran = TranOf(s);
      if ((tran[0] != '\0' && !_isupper(static_cast<unsigned char>(tran[0]))) ||
          (Is(s, 'D') && Has(s, sem::kCharacteristic))) {
        if (OpensWithLabel(tran)) TakeLabels(engine, s->tran, s);
      }
      return true;
    }

    // en 51 "Nw", de 19 "Nw": a word-combination member takes the number of
    // the word after it
    case 129:
      if (MarkIs(s, 'w') && GbSet(e, kAgrNumber)) TakeGb(s, e, kAgrNumber);
      return true;

    default:
      return false;
  }
}

bool CToRuParser::IntoRuSyntCorrCase(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  auto at = [this](int pos) -> in_word* {
    return pos >= 0 && pos < word_count && pos < kParserArraySize ? words[pos] : nullptr;
  };
  if (at(sp) == nullptr || at(ep) == nullptr) return true;

  switch (row.action) {
    // de 3 "X<K>NE", 4 "Y<K>NE"; fr 2 "X<K>NE", 3 "Y<K>NE": the auxiliary and
    // the noun group before the participle change places
    case 1:
      ExchangeWords(words, cls_string, sp, static_cast<short>(ep - 1));
      RebuildSentence();
      return true;
    // de 2, fr 1 "XNP[ZV]": the noun group and the preposition after the
    // auxiliary go before it
    case 2:
      word_count = MoveWordBlock(queue, words, cls_string, sp, static_cast<short>(sp + 1), 2);
      return true;
    // de 5, fr 4 "X[RSN]d*": the auxiliary and the word after it change places
    case 3:
      ExchangeWords(words, cls_string, sp, static_cast<short>(sp + 1));
      RebuildSentence();
      return true;
    default:
      return false;
  }
}

bool CToRuParser::ReadClickTarget(const in_word* verb, in_word* prep) {
  if (verb == nullptr || prep == nullptr || verb->tran == nullptr || prep->cls != 'P') return false;
  const zq::WordLists::Item* click = zq::ListMatch(std::string_view(verb->tran), zq::RuList::click_verb_preposition);
  if (click == nullptr) return false;
  SetListTranslation(prep, zq::RuList::click_verb_preposition, *click);
  prep->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitDative);
  return true;
}
