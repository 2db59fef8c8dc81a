// The first analysis of a Russian sentence for English: the order of its
// tables and the hand-coded cases of table 2, the one table that only this
// direction has. Tables 1 and 3 and the correction of questions run the
// cases shared with German and French (fromru_actions.cpp).
//
// Table 2 turns fixed Russian expressions into English ones ("в том числе",
// "при условии, что", "таким образом"), chooses the English preposition by
// the case that follows ("на" with an accusative is "to", "с" without an
// instrumental is "from"), and ends the analysis of title-like sentences
// ("проект ...", "N на N"), which are then written word by word.
//
// Names in the cases: s is the word where the rule matched (sp), e the last
// matched word (ep), s1 and s2 the words after s, sm the one before it, e1
// the word before e; null outside the sentence.

#include <cstring>

#include "common/cp_literal.h"
#include "engine/lookup/class_letters.h"
#include "engine/parser/fromru_actions.h"
#include "engine/parser/parser_base.h"
#include "engine/parser/ruen_tables.h"

using namespace zq::fromru;
using namespace zq::literals;

namespace {
constexpr unsigned char kDeleted = zq::cls::kDeleted;
}  // namespace

short CRuEnParser::SyntAnalys() {
  if (queue == nullptr || cls_string == nullptr) return 1;
  fromru_result = -1;
  RebuildSentence();
  first_source_word = word_count > 2 ? words[1] : nullptr;
  MarkBrackets();

  auto shared1 = [this](const RuleRow& r, RuleMatch& m) { return FromRuSynt1Case(r, m); };
  static const RuleRowIndex kSynt1Index(zq::ruen::kSynt1Rows);
  if (RuRunTable(zq::ruen::kSynt1Rows, kSynt1Index, shared1)) return fromru_result;
  TraceStage("analysis table 1");

  static const RuleRowIndex kSynt2Index(zq::ruen::kSynt2Rows);
  if (RuRunTable(zq::ruen::kSynt2Rows, kSynt2Index,
                 [this](const RuleRow& r, RuleMatch& m) { return RuEnSynt2Case(r, m); }))
    return fromru_result;

  DropStrandedArticles();

  // From here every entry of the word array heads a phrase group.
  word_count = GroupWords(queue, words, cls_string);
  if (word_count == 0) {
    RebuildSentence();
    return 1;
  }
  static const RuleRowIndex kSynt3Index(zq::ruen::kSynt3Rows);
  RuRunTable(zq::ruen::kSynt3Rows, kSynt3Index,
             [this](const RuleRow& r, RuleMatch& m) { return FromRuSynt3Case(r, m); });
  Ungroup();
  RebuildSentence();
  return 1;
}

short CRuEnParser::SyntCorr() { return FromRuSyntCorr(); }

void CRuEnParser::DropStrandedArticles() {
  // The words an article place may stand before: the noun phrase's own.
  static constexpr auto kPhraseStart = zq::W1251<u8"AONЙ#HIihTtaS?">;
  bool dropped = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* t = words[k];
    const bool place = (t->cls == 'T' || t->cls == 't') && t->state == zq::kStateFixed && TranOf(t)[0] == '\0';
    if (!place) continue;
    const auto next = static_cast<unsigned char>(cls_string[k + 1]);
    if (next != 0 && std::strchr(kPhraseStart.data(), next) != nullptr) continue;
    SetClass(t, kDeleted);
    dropped = true;
  }
  if (dropped) RebuildSentence();
}

bool CRuEnParser::RuEnSynt2Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = RuWordAt(sp);
  in_word* e = RuWordAt(ep);
  in_word* e1 = RuWordAt(ep - 1);
  in_word* s1 = RuWordAt(sp + 1);
  in_word* s2 = RuWordAt(sp + 2);
  in_word* sm = RuWordAt(sp - 1);
  if (s == nullptr || e == nullptr) return true;
  auto replace = [&] { ApplyReplacement(words, cls_string, sp, ep, row.pattern, row.replacement); };

  switch (row.action) {
    case 10:
      // "N на N" as a heading: the two nouns turned round, the preposition
      // dropped, the first made an attribute.
      if (!MarkIs(s2, 'w') && (R(e1, 4, 24) || R(s1, 4, 3))) {
        SetClass(e1, 'A');
        SetClass(s2, kDeleted);
        RuExchange(sp + 1, ep - 1);
        RebuildSentence();
        RuEndAnalysis(m, 0);
      }
      return true;
    case 11:
      SetClass(e1, 'A');
      SetClass(s2, kDeleted);
      RuExchange(sp + 1, ep - 1);
      RebuildSentence();
      RuEndAnalysis(m, 0);
      return true;
    case 12:
      SetClass(s, kDeleted);
      RuSetPreText(e, TranOf(s));
      SetTranMarker(e, "б"_c1251);
      return true;
    case 22:
      if (!Is(sm, 'A') && !Is(sm, 'O')) {
        RuSetPreText(s, "the ");
        SetR(s, 1, 25);
      }
      replace();
      return true;
    case 25:
      if (Is(s1, ',')) SetClass(s1, kDeleted);
      replace();
      return true;
    case 26:
      SetR(s, 4, 7);
      SetGb(s, 1, 1);
      replace();
      return true;
    case 27:
      SetR(s, 4, 23);
      SetR(s, 4, 7);
      if (Is(e1, ',')) SetClass(e1, kDeleted);
      replace();
      return true;
    case 28:
      SetR(s, 4, 23);
      if (Is(e1, ',')) SetClass(e1, kDeleted);
      replace();
      return true;
    case 29:
      SetGb(e1, 6, 1);
      return true;
    case 30:
      if (!MarkIs(s, 'w') && GbHas(e, 4, 8)) RuSetTranslation(s, "to");
      return true;
    case 31:
      if (!MarkIs(s, 'w') && GbSet(e, 4) && !GbHas(e, 4, 0x10)) RuSetTranslation(s, "from");
      return true;
    case 32:
      if (R(s, 4, 3) && R(e, 5, 13) && R(e, 4, 24)) {
        SetClass(e, 'A');
        SetClass(e1, kDeleted);
        RuExchange(sp, ep);
        RebuildSentence();
      }
      return true;
    case 35:
      if (R(e, 5, 8) && GbZero(e, 0) && S(e, 4)) {
        SetR(e, 1, 25);
        RuInsert(sp + 1, 'P', "on");
      }
      return true;
    case 36:
      if (R(e, 5, 8) && GbZero(e, 0) && S(e, 4)) {
        SetClass(s, 'w');
        RuMove(sp, ep);
      }
      return true;
    case 37:
      if (!MarkIs(s, 'w')) {
        SetGb(s, 1, 0);
        replace();
      }
      return true;
    case 38:
      if (!MarkIs(s, 'w')) {
        SetGb(s, 1, 2);
        replace();
      }
      return true;
    case 40:
      if (GbHas(e, 4, 2 | 0x10)) SetTranMarker(s, 'a');
      return true;
    case 41:
      SetTranMarker(s, 'a');
      return true;
    case 42:
      SetTranMarker(e1, 'a');
      RuEndAnalysis(m, 0);
      return true;
    case 47:
      if (R(e, 4, 5)) SetTranMarker(e, 'g');
      return true;
    case 48:
      if (R(e, 4, 5)) {
        RuSetTranslation(s, "when");
        SetTranMarker(e, 'g');
      } else {
        RuSetTranslation(s, "at");
      }
      return true;
    case 49:
      if (S(s, 25)) {
        SetClass(s, 'a');
        RebuildSentence();
      }
      return true;
    default:
      return false;
  }
}
