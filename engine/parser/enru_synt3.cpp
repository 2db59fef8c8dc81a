// English to Russian first analysis, table 3: the actions over the phrase
// groups. Every position here is a group head whose class is the group's;
// a head's `old_cls` is the class its first word had before grouping.

#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "engine/parser/enru_actions.h"
#include "engine/parser/parser_base.h"

using namespace zq::enru;
using namespace zq::literals;
using zq::kAgrAspect;
using zq::kAgrCase;
using zq::kAgrFlags;
using zq::kAgrNumber;
using zq::kAgrPassive;
using zq::kAgrPerson;
using zq::kAgrShort;
using zq::kAgrTense;

namespace {

#define ZQ_RULE ZQ_ENRU_RULE_ROW
constexpr RuleRow kTable3Rows[] = {
#include "engine/parser/tables/enru_synt3.inc"
};
#undef ZQ_RULE

constexpr unsigned char kZe = "З"_c1251;        // a past participle read as a verb form
constexpr unsigned char kGe = "г"_c1251;        // an inserted comma or dash
constexpr char kComma[] = ",";
constexpr char kDash[] = "-";

bool IsLineEndOrBlank(short mark) { return mark == 10 || mark == 32; }

}  // namespace

std::span<const RuleRow> CEnRuParser::SyntTable3Rows() { return kTable3Rows; }

bool CEnRuParser::SyntTable3Case(const RuleRow& row, RuleMatch& m) {
  const int s = m.start;
  const int e = m.end;
  in_word* ws = At(s);
  in_word* we = At(e);
  in_word* s1 = At(s + 1);
  in_word* e1 = At(e - 1);
  // A class written here reaches the class string through the rebuild at
  // the end of the case; the insertions and moves reload the view
  // themselves and ask for none.
  bool changed = false;
  auto set = [&changed](in_word* w, unsigned char c) {
    if (w == nullptr) return;
    SetCls(w, c);
    changed = true;
  };
  switch (row.action) {
    case 1:
      if (E(After(ws), 4, 27)) {
        SetCls(After(ws), ' ');
        InsertNewWord(e, 'j', kComma);
      }
      break;
    case 2:
      InsertNewWord(e - 1, ';', kComma);
      break;
    case 3:
      InsertNewWord(FirstOf(s + 1, e, "N"), ';', kComma);
      break;
    case 4:
      set(At(FirstOf(s + 1, e, ",")), 'j');
      break;
    case 5:    // "used to" + infinitive: the past habit
    case 6: {  // "used to" + a verb form
      in_word* used = At(e - 2);
      bool subject = MarkIs(ws, '=') || Is(ws, 'R') || (ws != nullptr && E(ws->head, 1, 7)) ||
                     (row.action == 6 && ws != nullptr && S(ws->head, 4));
      if (!subject) break;
      if (row.action == 5) {
        if (!Is(used, kZe) || e1 == nullptr) break;
        set(used, 'V');
        SetAgr(used, kAgrFlags, 0);
        SetAgr(used, kAgrTense, 1);
        SetAgr(used, kAgrAspect, 1);
        used->feat = static_cast<char>("ю"_c1251);
        SetE(used, 4, 18);
        set(e1, 'P');
        e1->entry_cls = 'P';
        e1->mark = 'w';
        SetTranslation(e1, "к"_w1251);
        SetAgr(e1, kAgrCase, 4);
        break;
      }
      SetAgr(we, kAgrAspect, 0);
      if (Is(used, kZe)) {
        set(used, 'V');
        used->feat = static_cast<char>("с"_c1251);
        SetAgr(used, kAgrAspect, 1);
        set(e1, 'b');
      } else {
        set(used, 'D');
        set(e1, ' ');
        set(we, 'V');
        SetAgr(we, kAgrPerson, 3);
        SetAgr(we, kAgrTense, 1);
        SetE(we, 4, 17);
      }
      break;
    }
    case 7:
      set(s1, TranHas(s1, 'A') ? 'A' : 'N');
      break;
    case 8:
    case 9:
    case 15: {
      in_word* k = FindFirst(s, e, "G");
      if (k == nullptr) break;
      bool gerund = row.action == 8 || (row.action == 15 && s1 != nullptr && S(s1->head, 5));
      set(k, gerund ? 'g' : 'F');
      break;
    }
    case 10:
      if (AgrSet(e1, kAgrNumber)) set(e1, 'V');
      break;
    case 11:
      if (E(ws, 4, 29) && E(ws, 4, 1) && AgrIs(we, kAgrNumber, 0))
        set(we, 'V');
      else
        set(we, E(we, 4, 25) ? 'N' : 'A');
      break;
    case 12:
      set(we, 'V');
      SetAgr(we, kAgrAspect, 1);
      break;
    case 13: {
      in_word* k = At(FirstOf(s, e, "Z"));
      char letter = FirstInTran(k, "AN");
      set(k, letter == '\0' || AgrSet(k, kAgrNumber) ? 'N' : letter);
      break;
    }
    case 14:
      set(At(FirstOf(s, e, "Z")), 'N');
      break;
    case 16: {
      in_word* k = FindFirst(s, e, "G");
      if (E(k, 4, 25)) set(k, 'N');
      break;
    }
    case 18:
      if (E(we, 1, 10)) set(we, 'E');
      break;
    case 19:
      if (ws != nullptr && we != nullptr && ws->agr[kAgrNumber] == we->agr[kAgrNumber]) set(we, 'V');
      break;
    case 20: {
      const in_word* head = s1 != nullptr ? s1->head : nullptr;
      if (Is(head, 'N')) {
        in_word* k = At(FirstOf(s + 1, e, "Z"));
        if (k != nullptr) set(k, head->agr[kAgrNumber] == k->agr[kAgrNumber] ? 'N' : 'V');
      }
      EndRuleScan(m);
      break;
    }
    case 21:
      if (AgrIs(s1, kAgrNumber, 0) && AgrIs(At(s + 2), kAgrNumber, 0)) set(s1, 'V');
      break;
    case 22:
      if (s1 != nullptr && we != nullptr && (s1->agr[kAgrNumber] == 0) != (we->agr[kAgrNumber] == 0)) set(we, 'V');
      break;
    case 23: {
      in_word* k = At(FirstOf(s, e, "Z"));
      set(k, AgrIs(k, kAgrNumber, 0) ? 'N' : 'V');
      EndRuleScan(m);
      break;
    }
    case 24:
      if (OldClsIs(we, 'T') || OldClsIs(we, 'O')) {
        set(e1, 'V');
        if (EntryIs(e1, 'e')) SetAgr(e1, kAgrAspect, 1);
      }
      break;
    case 26:
      if (E(ws, 0, 3)) {
        set(we, ' ');
        ws->feat = static_cast<char>("о"_c1251);
      }
      break;
    case 28:
      if (s1 != nullptr) {
        if (s1->agr[kAgrTense] == 0) SetTranslation(s1, "");
        s1->agr[kAgrNumber] = 0;
        SetE(s1, 5, 6);
        SetE2Low6(s1, 4);
        s1->agr[kAgrCase] = 4;
      }
      return false;
    case 29:
      if (!E(ws, 5, 2) && !E(ws, 5, 3)) {
        if (E(e1, 2, 7))
          SetCls(e1, 'S');
        else if (AgrSet(e1, kAgrNumber) && AgrIs(e1, kAgrPerson, 2))
          SetCls(e1, 'M');
        changed = true;
      }
      break;
    case 30:
      if (E(After(ws), 4, 26)) {
        set(After(ws), 'D');
        if (e1 != nullptr) SetTranslation(e1, "");
      }
      break;
    case 31:
      if (E(ws, 4, 26)) {
        set(ws, 'D');
        SetAgr(ws, kAgrPerson, 3);
      }
      break;
    case 33:
      if ((E(ws, 5, 2) || E(ws, 5, 3)) && E(ws, 4, 21)) {
        SetCls(ws, 'V');
        if (Is(we, 'Z')) SetCls(we, 'V');
        if (Is(e1, 'M')) SetCls(e1, 'R');
        if (Is(s1, 's')) {
          changed = true;
        } else if (in_word* that = InsertNewWord(s + 1, 's', ", что"_w1251)) {
          that->entry_cls = 's';
        }
      }
      break;
    case 34:
      if (E(ws, 5, 4) && E(ws, 4, 29)) {
        ws->feat = static_cast<char>("б"_c1251);
        SetAgr(ws, kAgrAspect, 1);
        if (Is(At(s + 2), 'Z')) set(At(s + 2), 'V');
      }
      break;
    case 35: {
      in_word* k = At(FirstOf(s + 1, e, "E"));
      if (E(k, 4, 28)) {
        set(k, 'V');
        SetAgr(k, kAgrPassive, 0);
      }
      break;
    }
    case 36:
      if (E(ws, 4, 27)) {
        if (!E(we, 4, 25)) {
          set(ws, ' ');
          set(we, 'g');
        } else {
          set(ws, 'P');
          set(we, 'N');
          SetS(we, 0);
        }
        if (Is(At(e + 1), 'Z')) set(At(e + 1), 'N');
      }
      break;
    case 39: {
      in_word* k = At(FirstOf(s + 1, e, "D"));
      if (E(k, 4, 0) && AgrIs(we, kAgrPassive, 0) && AgrIs(we, kAgrPerson, 0)) set(k, 'j');
      break;
    }
    case 40:
      if (!MarkIs(ws, 'w')) set(ws, E(ws, 2, 7) ? 'S' : 'M');
      break;
    case 41:
      if (E(e1, 2, 7) && E(e1, 5, 6))
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(s + 1), static_cast<short>(e - 1), 1);
      break;
    case 43:
    case 44: {
      int k = FirstOf(s, e, "X");
      if (!Is(At(k), 'X')) break;
      set(At(k - 1), 'U');
      if (row.action == 44) break;
      set(At(k), ' ');
      if (in_word* verb = At(k + 1)) {
        set(verb, 'V');
        verb->agr[kAgrAspect] = verb->agr[kAgrPassive] = verb->agr[kAgrShort] = 1;
        verb->mark2 = 'X';
        verb->agr[kAgrFlags] |= 8;
        SetE(verb, 1, 8);
      }
      break;
    }
    case 46:
      if (E(ws, 1, 15)) {
        set(e1, ' ');
        SetAgr(we, kAgrTense, 1);
        SetAgr(we, kAgrAspect, 1);
        SetE(we, 1, 15);
      }
      break;
    case 47:
      SetAgr(s1, kAgrShort, 1);
      SetE(s1, 5, 31);
      break;
    case 48:
      InsertNewWord(s + 1, kGe, kDash);
      break;
    case 50:
      if (e1 != nullptr) e1->subkind = '=';
      ws->subkind = '=';
      return false;
    case 51:
      if (AgrSet(ws, kAgrPerson) || AgrSet(ws, kAgrTense) || AgrSet(we, kAgrPerson) || AgrSet(we, kAgrTense))
        InsertNewWord(e, kGe, nullptr);
      break;
    case 52:
      InsertNewWord(s + 1, kGe, kComma);
      break;
    case 54:
      if (OldClsIs(we, 'T') || OldClsIs(we, 'O')) set(e1, ';');
      break;
    case 55:
      if (OldClsIs(e1, 'T') || OldClsIs(e1, 'O')) set(At(e - 2), ';');
      break;
    case 56:
      set(FindFirst(s, e, ","), ';');
      break;
    case 59:
      return OldClsIs(we, 'T');
    case 63:
      if (IsLineEndOrBlank(sentence_mark)) {
        SetCls(FindFirst(1, e, "E"), 'e');
        changed = true;
      }
      break;
    case 69: {
      in_word* k = At(FirstOf(s + 1, e, "Z"));
      if (k != nullptr && ws->agr[kAgrPerson] == k->agr[kAgrPerson]) set(k, 'V');
      break;
    }
    case 70:
      set(At(FirstOf(s, e, "E")), 'e');
      break;
    case 71: {
      // A two-group sentence ends the analysis: as an adjective phrase
      // without transfer, or as a noun or verb phrase with it.
      set(e1, 'N');
      in_word* first = After(ws);
      bool adjective = TranHas(s1, 'A') && AgrIs(s1, kAgrNumber, 0) && e1 != nullptr && !E(e1, 5, 5);
      if (adjective)
        SetCls(first, 'A');
      else
        SetCls(first, E(first, 1, 8) ? 'V' : 'N');
      RebuildSentence();
      Ungroup();
      EndSyntAnalys(m, adjective ? 0 : 1);
      return true;
    }
    case 72:
      if (!Is(ws, 'E')) {
        set(we, 'e');
        set(At(FirstOf(s + 1, e, "C")), '&');
      }
      break;
    case 73:
      if (IsLineEndOrBlank(sentence_mark)) {
        for (int k = 1; k <= e; ++k) {
          in_word* w = At(k);
          if (w == nullptr || Is(w, '*')) break;
          if (Is(w, 'G')) {
            SetCls(w, 'N');
            if (k == 1) {
              ClearE(w, 4, 24);
              SetS(w, 0);
            }
          } else if (Is(w, 'Z')) {
            SetCls(w, 'N');
          } else if (Is(w, 'E')) {
            SetCls(w, 'e');
          }
        }
        changed = true;
      }
      break;
    case 74: {
      int k = FirstOf(s + 1, e, "Z");
      in_word* wk = At(k);
      if (AgrSet(wk, kAgrNumber)) {
        SetCls(wk, 'V');
        wk->agr[kAgrPerson] = 0;
        SetCls(After(ws), 'b');
        InsertNewWord(k, 'b', kDash);
      }
      break;
    }
    case 75:
    case 76: {
      in_word* k = At(FirstOf(s + 1, e, "Z"));
      if (k != nullptr && (k->agr[kAgrNumber] != 0) == (row.action == 75)) set(k, 'V');
      break;
    }
    case 77: {
      int k = FirstOf(s + 1, e, "Z");
      in_word* two = At(k + 2);
      if (AgrIs(At(k), kAgrNumber, 0) && AgrIs(two, kAgrNumber, 0)) {
        set(At(k), 'V');
        set(two, 'V');
      }
      break;
    }
    case 78:
      if (AgrSet(we, kAgrNumber)) set(we, 'V');
      break;
    default:
      return false;
  }
  if (changed) RebuildSentence();
  return true;
}
