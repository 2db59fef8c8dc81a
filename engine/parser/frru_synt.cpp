// The first analysis of a French sentence. Lookup leaves many French words
// open between verb, noun and adjective ("ferme", "porte", the participles),
// and the word "a" between preposition and verb; tables 1 and 2 settle them
// from their neighbours and the entries' grammar, mark numbers that are
// times or years, proper names and identifiers, and make a few French
// rewrites in place: the inverted "a-t-il" becomes "il a", "demie-" and
// "sous-" become the Russian prefixes "пол" and "под", "parler" with a
// language takes "на", "on" with a verb becomes an impersonal plural, and an
// adjective with "que possible" takes "по возможности". The auxiliaries
// "avoir" and "être" are merged into their participles (table 2, action 20)
// with the person, number and verb-form bytes that the Russian generator
// reads. Table 3 then runs over the phrase groups for the clause commas.
//
// Names in the cases: s is the word where the rule matched, e the last
// matched word, s1 and s2 the words after s, e1 and e2 the words before e.
// A name is null when the place lies outside the sentence, and every test
// of a null word fails (frru_actions.h).

#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "engine/lookup/class_letters.h"
#include "engine/parser/frru_actions.h"
#include "engine/parser/frru_tables.h"
#include "engine/parser/parser_base.h"

using namespace zq::frru;
using namespace zq::literals;

namespace {

constexpr unsigned char kDeleted = zq::cls::kDeleted;
constexpr unsigned char kCapital = zq::cls::kUnknownCapital;  // Й
constexpr unsigned char kCyrA = "А"_c1251;   // Cyrillic: the 'a' that is a verb form
constexpr unsigned char kCyrI = "и"_c1251;   // Cyrillic
constexpr unsigned char kCyrBigI = "И"_c1251;
constexpr unsigned char kCyrPe = "П"_c1251;  // the passive part of a translation
constexpr unsigned char kCyrEl = "л"_c1251;  // the impersonal plural of "on"

// Tables 1 and 2 try the closing bound as a start too; table 3, over the
// groups, stops one position before it.
RuleScan WordScan(const RuleRowIndex& index) { return {.start = 0, .throughLast = true, .index = &index}; }
RuleScan GroupScan(const RuleRowIndex& index) { return {.start = 0, .throughLast = false, .index = &index}; }

// Whether one of the first eight characters of a translation, before a ';'
// or its end, closes a subject label.
bool OpensWithLabel(const char* tran) {
  for (int k = 0; k < 8 && tran[k] != '\0' && tran[k] != ';'; ++k)
    if (tran[k] == ')') return true;
  return false;
}

// A number that is a time, a date or a year of the twentieth century.
bool IsTimeOrYear(const in_word* w) {
  if (w == nullptr) return false;
  const std::size_t n = TextLength(w);
  for (std::size_t i = 0; i < n; ++i)
    if (w->text[i] == ':' || w->text[i] == '-' || w->text[i] == '/') return true;
  return n == 4 && w->text[0] == '1' && w->text[1] == '9';
}

}  // namespace

short CFrRuParser::SyntAnalys() {
  if (queue == nullptr || cls_string == nullptr) return 1;
  RebuildSentence();
  MarkBrackets();

  static const RuleRowIndex kIndex1(kSynt1Rows);
  RunRuleTable(kSynt1Rows, WordScan(kIndex1), [this](const RuleRow& r, RuleMatch& m) { return FrSynt1Case(r, m); });
  if (rebuild) RebuildSentence();

  static const RuleRowIndex kIndex2(kSynt2Rows);
  RunRuleTable(kSynt2Rows, WordScan(kIndex2), [this](const RuleRow& r, RuleMatch& m) { return FrSynt2Case(r, m); });
  if (rebuild) RebuildSentence();

  // From here every entry of the word array heads a phrase group.
  word_count = GroupWords(queue, words, cls_string);
  static const RuleRowIndex kIndex3(kSynt3Rows);
  RunRuleTable(kSynt3Rows, GroupScan(kIndex3));
  if (rebuild) RebuildSentence();
  Ungroup();
  RebuildSentence();
  return 1;
}

// ---- Helpers of the cases ----

short CFrRuParser::FrFirstOf(int from, int end, unsigned char c) const {
  for (int k = from < 0 ? 0 : from; k < end && k < word_count; ++k)
    if (static_cast<unsigned char>(cls_string[k]) == c) return static_cast<short>(k);
  return static_cast<short>(end);
}

in_word* CFrRuParser::FrInsert(int pos, unsigned char cls, const char* text) {
  if (pos < 1 || pos >= word_count || words[pos] == nullptr || words[pos - 1] == nullptr) return nullptr;
  in_word* w = enque_word(nullptr, static_cast<char>(cls), text);
  if (w == nullptr) return nullptr;
  w->state = zq::kStateFixed;
  word_count = InsertWordBefore(queue, words, cls_string, w, static_cast<short>(pos));
  return w;
}

void CFrRuParser::FrPrependPreText(in_word* w, const char* text) {
  if (w != nullptr) insfst(w->prefix_tran, sizeof w->prefix_tran, text);
}

// ---- Table 1 ----

bool CFrRuParser::FrSynt1Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = FrAt(sp);
  in_word* e = FrAt(ep);
  in_word* s1 = FrAt(sp + 1);
  in_word* s2 = FrAt(sp + 2);
  in_word* e1 = FrAt(ep - 1);
  in_word* e2 = FrAt(ep - 2);
  if (s == nullptr || e == nullptr) return true;
  // "goes on at s+1" (next) and "goes on at s+2" (skip).
  auto goOnAt = [&](int offset) { m.resume = static_cast<short>(sp + offset - 1); };

  switch (row.action) {
    case 1:
      // "a-t-il": the pronoun before its verb, the hyphens and the "t" gone.
      SetClass(s, 'Y');
      SetGb(s, 2, 3);
      SetGb(s, 0, 0);
      SetClass(s1, kDeleted);
      SetClass(s2, kDeleted);
      SetClass(e1, kDeleted);
      SetE(e, 5, 6);
      ExchangeWords(words, cls_string, sp, ep);
      RebuildSentence();
      return true;
    case 2:
      if (Marker(e) == '^' && GbIs(e, 2, 3)) {
        SetClass(e, 'V');
        RebuildSentence();
      }
      return true;
    case 3:
      if (Marker(e) != '^' && GbIs(e, 2, 3) && GbIs(e, 0, 0)) {
        SetClass(e, 'V');
        RebuildSentence();
      }
      return true;
    case 4:
      if (GbSet(s, 0) && MarkIs(s, 'w') && MarkIs(e, 'w') && e->id != 0) {
        SetGb(e, 0, 1);
        SetClass(s, 'A');
        RebuildSentence();
      }
      return true;
    case 5:
      if (MarkIs(s, 'w') && MarkIs(e, 'w') && GbSet(s, 2) && GbZero(e, 2)) TakeGb(e, s, 2);
      return true;
    case 6:
      if (E(e1, 2, 7)) {
        SetClass(e1, 'M');
        RebuildSentence();
      }
      return true;
    case 7:
      SetTranMarker(e1, '1');
      ClearE(e1, 1, 24);
      return true;
    case 8:
      SetE(e, 1, 8);
      return false;
    case 9:
      if (GbZero(e, 2)) {
        SetClass(s, 'M');
        SetE(e, 1, 8);
        RebuildSentence();
      }
      return true;
    case 10:
      if (E(s, 4, 28) && GbZero(e, 2)) {
        SetClass(s, kCyrA);
        RebuildSentence();
      }
      return true;
    case 11:
      if (GbZero(e, 2) && GbZero(e, 0)) {
        SetClass(e1, 'b');
        RebuildSentence();
      }
      return true;
    case 13:
      if (S(e1, 16) && S(e1, 12)) {
        SetClass(e1, 'A');
        SetClass(e2, kDeleted);
        RebuildSentence();
      }
      return true;
    case 14:
      // "on" with a verb: no subject, the verb in the impersonal plural.
      if (GbZero(s, 1) && GbIs(e, 2, 3)) {
        SetClass(s, kDeleted);
        SetClass(e, 'V');
        SetGb(e, 0, 1);
        SetTranMarker(e, kCyrEl);
        RebuildSentence();
      }
      return true;
    case 15:
      if (GbIs(e, 5, 1)) {
        SetClass(e, 'N');
        RebuildSentence();
      }
      return true;
    case 16:
      // "parler" a language: "на" before the language's name.
      if (S(e, 15) && S(e, 14)) {
        if (!E(e, 4, 26)) {
          if (in_word* na = FrInsert(ep, 'P', "на"_w1251)) SetGb(na, 4, 0x20);
        } else {
          SetClass(e, 'D');
        }
      }
      return true;
    case 20:
      if (!E(s, 1, 24)) {
        SetClass(e, 'N');
        RebuildSentence();
      }
      return true;
    case 21:
      if (E(e, 4, 25) && GbZero(e, 2)) {
        SetClass(e, 'N');
        RebuildSentence();
      }
      return true;
    case 22:
      if (Marker(e) == '^' && E(e, 4, 24) && E(e, 1, 30)) {
        SetClass(e, 'A');
        SetTranMarker(e, '1');
        RebuildSentence();
      } else if (S(e, 16) && E(e, 4, 24) && SameGb(s, e, 0)) {
        SetClass(e, 'A');
        RebuildSentence();
      }
      return true;
    case 23:
      goOnAt(2);
      if (S(s, 16)) {
        SetClass(s, 'A');
        RebuildSentence();
      } else if (Marker(s) == '^' && E(s, 4, 25) && E(s, 1, 30)) {
        SetClass(s, 'N');
        SetTranMarker(s, 0);
        RebuildSentence();
      }
      return true;
    case 24:
      if (Marker(s) != '^') {
        SetClass(s, 'P');
        RebuildSentence();
      }
      return true;
    case 26:
      // "demie-heure": "пол" and the genitive.
      SetClass(s, kDeleted);
      SetClass(e1, kDeleted);
      SetMark(e, 'f');
      SetGb(e, 4, 2);
      FrPrependPreText(e, "пол"_w1251);
      RebuildSentence();
      return true;
    case 27:
      SetClass(s, kDeleted);
      SetClass(e1, kDeleted);
      FrPrependPreText(e, "под"_w1251);
      RebuildSentence();
      return true;
    case 28:
      SetClass(e, kDeleted);
      SetClass(e1, kDeleted);
      FrPrependPreText(s, "по возможности "_w1251);
      RebuildSentence();
      return true;
    case 29:
      if (E(e, 4, 19) && SameGb(s, e1, 0)) {
        SetClass(e1, 'A');
        RebuildSentence();
      }
      return true;
    case 30:
      if (E(e, 4, 24) || S(e, 14)) {
        SetClass(e, 'A');
        RebuildSentence();
      }
      return true;
    case 31:
      if (SameGb(s, e, 0)) {
        SetClass(e, 'A');
        RebuildSentence();
      }
      return true;
    case 33:
      if (E(e, 4, 19)) {
        SetClass(e1, 'N');
        RebuildSentence();
      }
      return true;
    case 34:
      goOnAt(2);
      if (S(s, 24) && S(s, 15) && S(e, 24) && S(e, 15)) {
        SetTranMarker(s, '1');
        SetTranMarker(e, '1');
        SetClass(e1, '&');
        RebuildSentence();
      }
      return true;
    case 35:
      if (E(s, 5, 29)) {
        ClearE(s, 4, 26);
        ClearE(s, 5, 3);
        ClearE(s, 5, 2);
        SetClass(s, 'A');
        RebuildSentence();
      }
      return true;
    case 36:
      if (E(e1, 1, 24)) {
        SetClass(e1, kDeleted);
        RebuildSentence();
      }
      return true;
    case 61:
      SetLookupState(e1, 0);
      return false;
    case 70:
      if (UpperAt(e, 0) && UpperAt(e, 1)) {
        SetLookupState(e, 0);
        SetClass(e, '#');
        RebuildSentence();
      }
      return true;
    case 73:
      goOnAt(1);
      if (E(s, 5, 8) && S(s, 19) && UpperAt(s, 0) && LowerAt(s, 1)) {
        SetLookupState(s, 0);
        SetClass(s, kCapital);
        RebuildSentence();
      }
      return true;
    case 125: {
      goOnAt(1);
      const char* tran = TranOf(s);
      if ((tran[0] != '\0' && !_isupper(static_cast<unsigned char>(tran[0]))) || (Is(s, 'D') && S(s, 14))) {
        if (OpensWithLabel(tran)) TakeLabels(engine, s->tran, s);
      }
      return true;
    }
    default:
      return false;
  }
}

// ---- Table 2 ----

bool CFrRuParser::FrSynt2Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = FrAt(sp);
  in_word* e = FrAt(ep);
  in_word* s1 = FrAt(sp + 1);
  in_word* s2 = FrAt(sp + 2);
  in_word* e1 = FrAt(ep - 1);
  if (s == nullptr || e == nullptr) return true;
  auto goOnAt = [&](int offset) { m.resume = static_cast<short>(sp + offset - 1); };

  switch (row.action) {
    case 3:
      if (E(s1, 5, 8)) {
        SetClass(s, kCyrI);
        SetClass(e, kCyrI);
        RebuildSentence();
      }
      return true;
    case 5:
      ExchangeWords(words, cls_string, static_cast<short>(sp + 1), ep);
      RebuildSentence();
      return true;
    case 6:
      if (S(e, 0)) {
        SetClass(e, 'V');
        RebuildSentence();
      }
      return true;
    case 19:
      // "être en train de" and a verb: the verb takes the auxiliary's person.
      TakeGb(e, s, 0);
      TakeGb(e, s, 2);
      TakeGb(e, s, 1);
      SetClass(s, kDeleted);
      SetClass(s1, kDeleted);
      SetClass(e1, kDeleted);
      SetClass(s2, 'D');
      RebuildSentence();
      return true;
    case 20: {
      // The auxiliary and its participle: one verb form.
      TakeGb(e, s, 0);
      TakeGb(e, s, 2);
      TakeGb(e, s, 1);
      SetClass(s, kDeleted);
      SetClass(e, 'V');
      if (E(e, 4, 19)) {
        SetTranMarker(e, kCyrPe);
        RebuildSentence();
        return true;
      }
      if (E(e, 4, 18)) {
        SetGb(e, 3, 1);
        if (Gb(s, 1) != 2) SetGb(e, 1, 1);
        RebuildSentence();
        return true;
      }
      if (E(e, 5, 6)) {
        if (E(e, 1, 25)) {
          SetClass(e, kCyrBigI);
        } else {
          SetClass(e, 'v');
          if (GbSet(s, 1)) SetGb(e, 3, 1);
        }
      } else {
        in_word* after = FrAt(ep + 1);
        bool formA = true;
        if (after == nullptr || E(e, 1, 29) || E(e, 5, 31) || E(e, 1, 9))
          formA = true;
        else if (E(e, 1, 28) || E(e, 4, 17) || E(e, 4, 26) || ClsIn(after, "C,)BJTТsP"_w1251))
          formA = false;
        if (formA) {
          SetGb(e, 3, 1);
          SetGb(e, 8, 1);
          SetGb(e, 9, 1);
          SetGb(e, 1, 1);
          if (Gb(s, 1) == 1 || Gb(s, 2) == 0)
            SetFormCode(e, 'X');
          else if (Gb(s, 1) == 2)
            SetFormCode(e, 'F');
          if (Gb(s, 2) == 0) OrGb(e, 6, 8);
        } else {
          OrGb(e, 6, 1);
          if (Gb(s, 1) == 2) SetGb(e, 3, 1);
        }
      }
      SetE(e, 1, 11);
      RebuildSentence();
      return true;
    }
    case 24:
      TakeGb(e, s, 2);
      TakeGb(e, s, 0);
      if (!E(e, 4, 17)) {
        SetGb(e, 3, 1);
        SetE(e, 1, 26);
      }
      SetGb(e, 1, 1);
      SetEntry(e, 'E');
      SetClass(e, 'E');
      return false;
    case 25:
      SetClass(s, 'X');
      SetClass(e1, kDeleted);
      RebuildSentence();
      return true;
    case 26:
      TakeGb(e, s, 0);
      if (E(e, 4, 19)) {
        SetTranMarker(e, kCyrPe);
      } else if (E(e, 4, 18)) {
        SetGb(e, 3, 1);
        SetGb(e, 1, 1);
      } else {
        if (GbSet(s, 1)) SetFormCode(e, 'X');
        SetGb(e, 3, 1);
        SetGb(e, 9, 1);
        SetGb(e, 8, 1);
        TakeGb(e, s, 2);
        SetE(e, 1, 11);
      }
      return false;
    case 28:
      if (E(e, 2, 7) && E(e, 4, 26)) {
        SetClass(s, kDeleted);
        SetClass(e, 'f');
        RebuildSentence();
      }
      return true;
    case 29:
      // "il" before a verb and "des": the verb stays, in the plural, and
      // "il" goes. (Deleting the verb as well, as the positions would have
      // it, loses the sentence's predicate.)
      if (GbSet(e, 0)) {
        SetTranslation(s, "");
        SetGb(s, 5, 0);
        SetGb(s1, 0, 1);
        SetE(s1, 2, 7);
        SetClass(s, kDeleted);
        RebuildSentence();
      }
      return true;
    case 30:
      if (E(e1, 4, 26) || E(e1, 5, 3) || E(e1, 5, 2)) {
        SetClass(s, kDeleted);
        SetClass(s1, kDeleted);
        SetClass(e1, 'D');
        RebuildSentence();
      }
      return true;
    case 57:
      goOnAt(2);
      if (IsTimeOrYear(s)) {
        SetClass(s, 'h');
        RebuildSentence();
      }
      return true;
    case 75:
      if (S(s, 16) && E(s, 1, 24) && SameGb(s, e, 0)) {
        SetClass(s, 'A');
        RebuildSentence();
      }
      return true;
    case 77:
      if (E(e1, 1, 24) && SameGb(e1, e, 0)) {
        SetClass(e1, 'A');
        RebuildSentence();
      }
      return true;
    case 79:
      goOnAt(2);
      if (ReadsAsAdjective(e1)) {
        SetS(e1, 14);
        SetS(e1, 16);
      }
      if (SameGb(s, e1, 0) && S(e1, 14) && S(e1, 16)) {
        SetClass(e1, 'A');
        SetGb(s1, 3, 2);
        RebuildSentence();
      }
      return true;
    case 80:
      goOnAt(1);
      if (ReadsAsAdjective(e1)) {
        SetS(e1, 14);
        SetS(e1, 16);
        if (Gb(s, 0) == 2) TakeGb(s, e1, 0);
        ClearE(s, 1, 3);
        ClearE(s, 1, 4);
      }
      if (SameGb(s, e1, 0) && S(e1, 14) && S(e1, 16)) {
        SetClass(e1, 'A');
        RebuildSentence();
      }
      return true;
    case 81:
      if (ReadsAsAdjective(s)) {
        SetClass(s, 'A');
        RebuildSentence();
      }
      return true;
    case 84:
      ExchangeWords(words, cls_string, static_cast<short>(sp + 1), static_cast<short>(ep - 1));
      RebuildSentence();
      return true;
    case 86:
      if (UpperAt(s, 0) && LowerAt(s, 1)) {
        SetClass(s, kCapital);
        SetE(s, 5, 8);
        if (LastChar(s) == 'a') SetGb(s, 5, 2);
        RebuildSentence();
      }
      return true;
    default:
      return false;
  }
}
