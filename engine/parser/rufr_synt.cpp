// The first analysis of a Russian sentence for French. Its first table
// shares most rules with the analyses for English and German; every action
// number that French shares with them runs the shared case with the French
// words of FromRuText ("avoir", "de", "à", "par"). The cases here are where
// French differs: members of a word combination agree with each other, a
// pronoun adjective folds into the text before its noun, "de" goes before a
// genitive attribute, the short forms and participles after a pronoun are
// settled. Its correction pass has no rules.
//
// Names in the cases: s is the word where the rule matched (sp), e the last
// matched word (ep), s1 the word after s, e1 the word before e; null
// outside the sentence.

#include <cstring>

#include "common/cp_literal.h"
#include "engine/lookup/class_letters.h"
#include "engine/parser/fromru_actions.h"
#include "engine/parser/parser_base.h"
#include "engine/parser/rude_rufr_tables.h"

using namespace zq::fromru;
using namespace zq::literals;

namespace {
constexpr unsigned char kDeleted = zq::cls::kDeleted;
constexpr unsigned char kShort = "З"_c1251;
}  // namespace

const char* CRuFrParser::FromRuText(FromRuWord word) const {
  switch (word) {
    case FromRuWord::kHave: return "avoir";
    case FromRuWord::kInfinitive: return "de";
    case FromRuWord::kOf: return "de";
    case FromRuWord::kTo: return "à"_w1252;
    case FromRuWord::kBy: return "par";
    case FromRuWord::kBe: return "être"_w1252;
  }
  return "";
}

short CRuFrParser::SyntAnalys() {
  if (queue == nullptr || cls_string == nullptr) return 1;
  static const RuleRowIndex kIndex1(zq::rufr::kSynt1Rows);
  static const RuleRowIndex kIndex2(zq::rufr::kSynt2Rows);
  static const RuleRowIndex kIndex3(zq::rufr::kSynt3Rows);
  // Table 2 has no cases of its own: its rules apply their replacements.
  return RuSyntTables(zq::rufr::kSynt1Rows, kIndex1, zq::rufr::kSynt2Rows, kIndex2, zq::rufr::kSynt3Rows, kIndex3,
                      [this](int table, const RuleRow& r, RuleMatch& m) { return table != 2 && RuFrSyntCase(table, r, m); });
}

// The table of the correction pass is empty: nothing to run.
short CRuFrParser::SyntCorr() {
  rebuild = 0;
  return 0;
}

bool CRuFrParser::RuFrSyntCase(int table, const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = RuWordAt(sp);
  in_word* e = RuWordAt(ep);
  in_word* e1 = RuWordAt(ep - 1);
  if (s == nullptr || e == nullptr) return true;
  // "O" for a pronoun adjective that is an adjective by its entry, else "A".
  auto adjectiveClass = [](const in_word* w) -> unsigned char { return R(w, 4, 24) && R(w, 4, 0) ? 'O' : 'A'; };

  if (table == 3) {
    switch (row.action) {
      case 1:
      case 3:
      case 46:
        return FromRuSynt3Case(row, m);
      case 4:
        RuInsert(ep, ';', "");
        return true;
      case 10: {
        const short k = RuFirstOfClass(sp + 1, ep, 'E');
        if (ep - k - 1 > 0) RuMove(sp + 1, k + 1, ep - k - 1);
        return true;
      }
      case 11: {
        const short k = RuFirstOfClass(sp + 1, ep, 'V');
        in_word* v = RuWordAt(k);
        if (GbSet(v, 2) && !R(v, 1, 12) && ep - k - 1 > 0) RuMove(sp + 1, k + 1, ep - k - 1);
        return true;
      }
      case 15: {
        // The English analysis's case 10: the verb before its infinitive.
        RuleRow alias = row;
        alias.action = 10;
        return FromRuSynt3Case(alias, m);
      }
      default:
        return false;
    }
  }

  switch (row.action) {
    case 13:
    case 21:
    case 40:
    case 64:
      return DeFrSynt1Case(row, m);
    case 2:
      if (MarkIs(s, 'w') && MarkIs(e, 'w')) {
        if (GbZero(s, 0) && GbSet(e, 0)) SetGb(s, 0, e->agr[0]);
        if (S(e, 14)) SetS(s, 14);
        if (S(e, 24)) SetS(s, 24);
        if ((e->gram.w[6] & 0xFFu) != 0) s->gram.w[6] = (s->gram.w[6] & ~0xFFu) | (e->gram.w[6] & 0xFFu);
      }
      return true;
    case 12:
      if (R(s, 6, 12) || R(s, 6, 13)) {
        SetClass(s, kDeleted);
        RuPrependPreText(e, " ");
        RuPrependPreText(e, TranOf(s));
        TakeR(e, s, 6, 12);
        if (R(s, 6, 13)) {
          SetR(e, 6, 13);
          SetR(e, 5, 14);
        }
        RebuildSentence();
      }
      return true;
    case 17:
      SetClass(e, R(e, 4, 24) ? 'A' : 'w');
      RebuildSentence();
      return true;
    case 18:
      SetClass(e, adjectiveClass(e));
      RebuildSentence();
      return true;
    case 23:
      SetClass(s, 'P');
      SetClass(e, 'N');
      SetR(e, 1, 25);
      RebuildSentence();
      return true;
    case 24:
      if (R(s, 4, 24) && R(s, 4, 3)) {
        SetClass(s, 'A');
        SetTranMarker(s, 'i');
        SetGb(s, 3, 1);
        RebuildSentence();
      } else {
        m.resume = sp;
      }
      return true;
    case 33:
      if (MarkIs(s, 'w') && !MarkIs(e, 'w')) return true;
      AgreeNounWithAdjective(s, e);
      if (R(s, 1, 24)) {
        SetR(e, 1, 24);
        SetR(e, 5, 14);
      }
      if (Is(s, 'O') && R(s, 4, 24)) {
        SetClass(s, 'A');
        SetR(s, 5, 29);
        RebuildSentence();
      }
      return true;
    case 35:
      if (GbZero(e1, 0) && GbIs(e, 0, 2) && GbIs(e, 4, 2) && GbHas(e1, 4, 2)) SetGb(e, 0, 0);
      if (GbEqual(e1, e, 0) && GbShare(e1, e, 4)) {
        SetEntry(e1, static_cast<unsigned char>(e1->cls));
        SetClass(e1, adjectiveClass(e1));
        RebuildSentence();
      }
      return true;
    case 41:
      if (GbSet(s, 2)) {
        SetClass(s, 'X');
        SetGb(e, 1, 2);
        RebuildSentence();
      }
      return true;
    case 43:
      if (GbZero(e, 2)) {
        SetClass(s, kDeleted);
        SetGb(e, 1, 2);
        TakePersonNumber(e, s);
        RebuildSentence();
      }
      return true;
    case 44:
      if (R(s, 4, 16) && GbSet(e, 9) && GbSet(e, 8)) {
        SetClass(e, kShort);
        SetGb(e, 3, 0);
        SetGb(e, 2, 3);
        RebuildSentence();
      }
      return true;
    case 45:
      return false;
    case 46:
      if (GbEqual(s, e, 0)) {
        SetClass(e, 'V');
        RebuildSentence();
      }
      return true;
    case 62:
      if (e->agr[4] < 0x15) e->agr[4] = s->agr[4];
      s->agr[4] = static_cast<unsigned char>(s->agr[4] & e->agr[4]);
      s->gram.w[1] = (s->gram.w[1] & ~(0x3Fu << 16)) | (static_cast<std::uint32_t>(s->agr[4] & 0x3F) << 16);
      if (GbIs(e, 0, 2) && !GbHas(e, 4, 8)) SetGb(e, 0, 0);
      return true;
    case 69:
      if (e1 != nullptr && std::strlen(e1->text) < 4) {
        SetClass(e1, '#');
        SetLookupState(e1, 0);
        RebuildSentence();
      }
      return true;
    case 79:
      if (GbHas(e, 4, 2) && MarkIs(e1, 'w') && !MarkIs(e, 'w')) {
        if (GbIs(e, 0, 2)) {
          SetGb(e, 0, 0);
          ClearR(e, 1, 4);
        }
        if (in_word* de = RuInsert(ep, 'P', "de")) SetGb(de, 3, 1);
      }
      return true;
    case 80:
      if (GbHas(e, 4, 2)) {
        if (R(s, 6, 14)) SetTranMarker(s, 'g');
        SettleBoth(e, 0);
        if (in_word* de = RuInsert(sp + 1, 'P', "de")) SetGb(de, 3, 1);
      }
      m.resume = sp;
      return true;
    case 98:
      if (GbIs(e, 0, 2) && GbHas(e, 4, 2)) {
        SetGb(e, 0, 1);
        ClearR(e, 1, 3);
        ClearR(e, 1, 4);
        SetGb(e, 4, 0);
      }
      if (!R(e, 5, 13) && !S(e, 0)) {
        if (in_word* t = RuInsert(sp + 1, 'T', "")) SetR(t, 5, S(e, 24) ? 14 : 15);
      }
      return true;
    case 124:
      return true;
    default:
      return FromRuSynt1Case(row, m);
  }
}
