// French to Russian post-transfer: after the lexical choice, what the
// Russian generator needs to know about verbs and their companions. Table 1
// pairs a subject pronoun with its auxiliary; table 2, over the phrase
// groups, sets the translation markers of verbs and participles (mostly
// 'и'), carries the form bytes of one verb to the next, puts "не " in front
// of a negated verb, inserts "который" before the verb of a relative
// clause, writes ", чтобы" and "как" for conjunctions and tells an
// imperative ("Parlez lentement") by its ending. A final walk turns the
// working classes back: articles go, pending present participles ('g')
// become 'G', and a participle that is not a verb form gets its aspect.
//
// Table 2 has a loop of its own: a match without a case applies the
// replacement, rebuilds, and goes on at the next start, so a rewritten
// stretch is tried again; a case goes on after the match unless it says
// otherwise, and "stop" ends the rule for the sentence.

#include <cstring>
#include <iterator>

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
constexpr unsigned char kCyrI = "и"_c1251;   // marker: the imperfective reading
constexpr unsigned char kCyrDe = "д"_c1251;  // marker: a verb of motion and its preposition
constexpr unsigned char kCyrKa = "к"_c1251;
constexpr unsigned char kCyrEn = "н"_c1251;
constexpr unsigned char kCyrShortI = "й"_c1251;

// Whether both words carry semantic bit b.
bool Both(const in_word* a, const in_word* b, int bit) { return S(a, bit) && S(b, bit); }

// The intransitive reading of a verb. The generator takes the part of the
// translation marked "и)" for it, else makes the verb reflexive; the open
// dictionaries mark no such parts and call most verbs transitive that French
// also uses without an object ("Nous jouons", "Je chante"), so the marker is
// set only where the translation holds its own intransitive part.
void MarkIntransitive(in_word* w) {
  if (w == nullptr) return;
  static const char kPart[] = {static_cast<char>(kCyrI), ')', '\0'};
  if (std::strstr(TranOf(w), kPart) != nullptr) SetTranMarker(w, kCyrI);
}

}  // namespace

short CFrRuParser::PostTransfer() {
  if (queue == nullptr || cls_string == nullptr) return 0;
  RebuildSentence();
  static const RuleRowIndex kIndex1(kPostTran1Rows);
  RunRuleTable(kPostTran1Rows, {.index = &kIndex1}, [this](const RuleRow& r, RuleMatch& m) { return FrPostTran1Case(r, m); });
  if (rebuild) RebuildSentence();

  word_count = GroupWords(queue, words, cls_string);
  RowStarts starts(kPostTran2Rows);
  for (std::size_t r = 0; r < std::size(kPostTran2Rows); ++r) {
    const RuleRow& row = kPostTran2Rows[r];
    bool going = true;
    short i = 0;
    starts.Sync(cls_string, word_count);
    if (!starts.Any(r)) continue;
    while (going && i < word_count - 1) {
      const short end = starts.May(r, i) ? MatchRow(words, cls_string, i, word_count, row) : 0;
      if (end == 0) {
        ++i;
        continue;
      }
      RuleMatch m{i, end, end};
      if (row.action == 0 || !FrPostTran2Case(row, m)) {
        if (row.replacement != nullptr) ApplyReplacement(words, cls_string, i, end, row.pattern, row.replacement);
        if (rebuild) RebuildSentence();
        m.resume = i;
      }
      if (m.stop) going = false;
      i = static_cast<short>(m.resume >= i ? m.resume + 1 : i + 1);
      starts.Sync(cls_string, word_count);
    }
  }
  Ungroup();
  RebuildSentence();

  // The working classes back to what the generator reads; the sentence
  // start is no word.
  for (short k = 1; k < word_count; ++k) {
    in_word* w = words[k];
    if (w == nullptr) break;
    if (Is(w, 'T')) {
      SetClass(w, kDeleted);
    } else if (Is(w, 'g')) {
      SetClass(w, 'G');
    } else if ((Is(w, 'F') || Is(w, 'A')) && (EntryIs(w, 'E') || EntryIs(w, 'e')) && GbZero(w, 8)) {
      SetGb(w, 3, 1);
    }
  }
  RebuildSentence();
  return rebuild;
}

bool CFrRuParser::FrPostTran1Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = FrAt(sp);
  in_word* e = FrAt(ep);
  if (s == nullptr || e == nullptr) return true;
  switch (row.action) {
    case 27:
      SetClass(s, 'r');
      SetClass(e, GbSet(e, 1) ? 'x' : 'y');
      if (E(s, 2, 7)) SetTranslation(s, "");
      RebuildSentence();
      return true;
    case 28:
      SetClass(s, 'r');
      if (GbSet(e, 1)) {
        SetClass(e, 'x');
      } else {
        SetClass(e, 'f');
        // The pattern always holds its K; a match without one deletes
        // nothing rather than the auxiliary itself.
        const short k = FrFirstOf(sp + 1, ep, 'K');
        if (k < ep) SetClass(FrAt(k), kDeleted);
        if (E(s, 2, 7)) SetClass(s, kDeleted);
      }
      RebuildSentence();
      return true;
    default:
      return false;
  }
}

bool CFrRuParser::FrPostTran2Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = FrAt(sp);
  in_word* e = FrAt(ep);
  in_word* s1 = FrAt(sp + 1);
  in_word* e1 = FrAt(ep - 1);
  if (s == nullptr || e == nullptr) return true;
  auto goOnAt = [&](int offset) { m.resume = static_cast<short>(sp + offset - 1); };

  switch (row.action) {
    case 1: {
      // A group's key word and the preposition after it; a group without
      // one has nothing to pair.
      in_word* h = s->head;
      if (h == nullptr) return true;
      if (!MarkIs(e, 'w') && S(e, 6)) {
        if (Both(h, e, 20)) {
          SetTranMarker(h, kCyrDe);
          SetTranMarker(e, kCyrDe);
        } else if (Both(h, e, 21)) {
          SetTranMarker(h, kCyrKa);
          SetTranMarker(e, kCyrKa);
        }
      } else if (!MarkIs(e, 'w') && E(h, 4, 28) && E(e, 4, 28)) {
        SetTranMarker(h, kCyrEn);
        SetTranMarker(e, kCyrEn);
      }
      return true;
    }
    case 3:
      if (!MarkIs(e, 'w') && S(e, 6)) {
        if (Both(s, e, 20)) {
          SetTranMarker(s, kCyrDe);
          SetTranMarker(e, kCyrDe);
        } else if (Both(s, e, 21)) {
          SetTranMarker(s, kCyrKa);
          SetTranMarker(e, kCyrKa);
        }
      }
      return true;
    case 7: {
      goOnAt(1);
      if ((Gb(e, 6) & 1) != 0 || GbSet(e, 8) || GbIs(e, 1, 2)) return true;
      in_word* v = FrAt(FrFirstOf(sp, ep, 'V'));
      if (v == nullptr) return true;
      if (GbZero(e, 2) && GbZero(e, 6) && GbZero(e, 8)) TakeGb(e, v, 3);
      if (GbIs(v, 1, 2)) TakeGb(e, v, 1);
      if (GbIs(e, 1, 1)) {
        TakeGb(e, v, 8);
        TakeGb(e, v, 9);
        if (GbSet(v, 6)) TakeGb(e, v, 1);
      }
      if ((Gb(v, 6) & 1) != 0 && !E(e, 1, 8)) TakeGb(e, v, 6);
      TakeGb(e, v, 2);
      TakeE(e, v, 1, 11);
      if ((Gb(v, 6) & 4) != 0) TakeGb(e, v, 6);
      return true;
    }
    case 10:
      goOnAt(2);
      SetGb(s, 2, 0);
      SetGb(s, 3, 1);
      SetGb(s, 8, 1);
      SetGb(s, 1, 1);
      return true;
    case 13:
      if (!E(s, 4, 18) && !E(s, 1, 8) && GbZero(s, 8) && e->id == 0) MarkIntransitive(s);
      return true;
    case 14:
    case 25:
      if ((E(s, 4, 17) || E(s, 4, 14)) && (row.action == 25 || !MarkIs(s, 'w')) && GbZero(s, 8) && GbZero(s, 9))
        MarkIntransitive(s);
      return true;
    case 27:
      if (E(s, 4, 28) && !E(e, 1, 11) && !E(e, 4, 17) && Marker(e) != kCyrI) SetGb(e, 3, 1);
      return true;
    case 29: {
      // A verb with no subject before it, in -ez, -s or -e: an imperative.
      // The Russian generator builds no imperative yet: a verb that loses
      // its person comes out as the infinitive ("Говорить медленно"), and
      // a perfective one in the future. Until it does, the verb keeps its
      // person and aspect, so that "Parlez" stays "Говорите", and only the
      // mark of the imperative is set.
      const unsigned char last = LastChar(e);
      if (!E(e, 1, 11) && GbZero(e, 1) && GbSet(e, 2) && (last == 'z' || last == 's' || last == 'e')) {
        (void)e1;
        OrGb(e, 6, 4);
      }
      return true;
    }
    case 31:
      if (E(e, 5, 6)) SetGb(s, 4, static_cast<unsigned char>(e->src_gram.w[2] & 0x3Fu));
      m.stop = true;
      return false;
    case 33:
      if (in_word* which = FrInsert(ep, 'L', "который"_w1251)) {
        SetGb(which, 4, 2);
        SetGb(which, 5, 1);
      }
      return true;
    case 44:
      if (E(s, 5, 2)) {
        SetTranslation(s1, ", чтобы"_w1251);
        SetTranMarker(s, kCyrShortI);
        SetGb(e, 1, 1);
      }
      if (E(s, 5, 5)) {
        SetTranslation(s1, "как"_w1251);
        SetGb(e, 1, 1);
      }
      if (E(s, 4, 21) && E(s, 5, 3) && !E(s, 5, 5) && !Is(e, 'X') && GbZero(e, 1)) {
        SetGb(e, 3, 1);
        SetFormCode(e, 'F');
      }
      m.stop = true;
      return true;
    case 47:
      SetE(s, 1, 8);
      return true;
    case 50: {
      if (Marker(s) != 0 || E(s, 1, 8) || E(s, 1, 11) || E(e, 4, 31) || E(e, 6, 8) || E(e, 1, 8)) return true;
      if ((E(s, 5, 4) && !E(s, 4, 27)) || E(s, 4, 18)) return true;
      if (GbSet(s, 6) && (Gb(s, 6) & 0x0E) == 0) return true;
      if (!MarkIs(s, 'w')) MarkIntransitive(s);
      return true;
    }
    case 51:
      if (Marker(s) == 0 && (Gb(s, 6) & 1) == 0 && GbZero(s, 8) && !E(s, 1, 29) && !E(s, 1, 8) && !E(s, 5, 4) &&
          !E(s, 4, 18) && !E(s, 4, 22) && GbSet(e, 8))
        MarkIntransitive(s);
      return true;
    case 64: {
      goOnAt(2);
      in_word* next = After(s);
      if (next != nullptr && !ClsIn(next, "NW")) {
        SetGb(s, 8, 1);
        SetGb(s, 3, 1);
      }
      if (Is(s, 'e')) {
        s->entry_cls = s->cls = s->old_cls = 'E';
        RebuildSentence();
      }
      return true;
    }
    case 77:
      if (GbSet(s, 1) && E(s, 4, 28)) {
        TakeGb(e, s, 1);
        SetGb(e, 3, 1);
      }
      return true;
    case 87:
    case 88:
      if (E(s, 4, 7)) FrPrependPreText(e, "не "_w1251);
      return true;
    case 95: {
      in_word* v = FrAt(FrFirstOf(sp, ep, 'V'));
      if (GbIs(v, 1, 1) && !E(v, 1, 11)) SetGb(v, 3, 1);
      return true;
    }
    default:
      return false;
  }
}
