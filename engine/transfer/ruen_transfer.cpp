// The transfer passes of Russian to English: what the analysed Russian
// sentence needs to read as English before and after the lexical choice.
//
// PreTransfer works on the words, then on the phrase groups, then on the
// words again. Russian has no articles, no copula in the present and no
// auxiliaries for the future of a perfective verb; English needs all of
// them, so the pass inserts them as new word records: an empty article
// place ('T' or 't', which the generator fills or leaves out), "the" and
// "a" where the case and number decide, "of" before a genitive attribute,
// "to" before a dative object, "by" before an instrumental agent, "be"
// before a short form or predicate, "will" before a future. Words written
// in front of another go into its `pre_text` ("to be ", "it is ", "no ").
// A question first has its correction pass.
//
// PostTransfer works on the phrase groups (English order: a genitive group
// after its noun, the object after the verb, "both ... and", "either ...
// or"; the person and number of a verb from its subject), then on the
// words ("shall", "will", "have", "do", and "it " or "they " for a subject
// that Russian drops), and ends with the link pass.
//
// Names in the cases: s is the word (or group head) where the rule matched
// (position sp), e the last matched one (ep), s1 and s2 those after s, sm
// the one before it, e1 and e2 the ones before e; null outside the view.

#include <cstring>
#include <iterator>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "engine/lookup/class_letters.h"
#include "engine/parser/fromru_actions.h"
#include "engine/parser/parser_base.h"
#include "engine/parser/ruen_tables.h"

using namespace zq::fromru;
using namespace zq::literals;

namespace {

// Class letter that takes a word out of the sentence. A case writes it on the word and leaves the
// removal to the next rebuild.
constexpr unsigned char kDeleted = zq::cls::kDeleted;

// An article "a" fits a singular noun that is neither a name nor already
// definite.
bool TakesIndefinite(const in_word* n) { return GbZero(n, 0) && !R(n, 5, 13) && !R(n, 1, 25); }

}  // namespace

// Returns 0 in one case, when grouping yields no words; a null queue or class string gives 1, as
// does a full run. The three tables depend on their order: a later one matches the words and
// classes that an earlier one inserted or rewrote.
short CRuEnParser::PreTransfer() {
  if (queue == nullptr || cls_string == nullptr) return 1;
  fromru_result = -1;
  RebuildSentence();

  // The index is a function static, so it is built on the first call and reused for later
  // sentences. It depends on the rule rows alone, not on the sentence.
  static const RuleRowIndex kPre1Index(zq::ruen::kPreTran1Rows);
  RuRunTable(zq::ruen::kPreTran1Rows, kPre1Index,
             [this](const RuleRow& r, RuleMatch& m) { return RuEnPreTransferCase(1, r, m); });

  if (sentence_mark == '?') {
    // The correction has to come before the grouping below, since the groups are formed from the
    // word order it leaves. Its result is kept in `rebuild`, which PostTransfer returns.
    rebuild = SyntCorr();
    if (rebuild) RebuildSentence();
    TraceStage("question correction");
  }

  // From here until Ungroup() the entries of `words` stand for groups, so positions in table 2
  // count groups and not single words.
  word_count = GroupWords(queue, words, cls_string);
  if (word_count == 0) {
    // Grouping has already touched the word view, so it is rebuilt before the early return.
    RebuildSentence();
    return 0;
  }
  static const RuleRowIndex kPre2Index(zq::ruen::kPreTran2Rows);
  RuRunTable(zq::ruen::kPreTran2Rows, kPre2Index,
             [this](const RuleRow& r, RuleMatch& m) { return RuEnPreTransferCase(2, r, m); });
  // Ungroup first, then rebuild: table 3 needs positions and a class string that count single
  // words again.
  Ungroup();
  RebuildSentence();
  TraceStage("pre-transfer groups");

  static const RuleRowIndex kPre3Index(zq::ruen::kPreTran3Rows);
  RuRunTable(zq::ruen::kPreTran3Rows, kPre3Index,
             [this](const RuleRow& r, RuleMatch& m) { return RuEnPreTransferCase(3, r, m); });
  // A case may have written a class without a rebuild (when the word it
  // was to insert found no room): the lexical choice reads the class string.
  RebuildSentence();
  // Runs after the last table, because each of the three can still insert an article place.
  DropStrandedArticles();
  return 1;
}

// Returns the `rebuild` flag, also on the early exits. Order matters: the group table moves whole
// phrases and settles person and number, and the word table then reads those values to choose
// auxiliaries.
short CRuEnParser::PostTransfer() {
  if (queue == nullptr || cls_string == nullptr) return rebuild;
  fromru_result = -1;
  RebuildSentence();
  word_count = GroupPhrases(queue, words, cls_string);
  if (word_count == 0) {
    RebuildSentence();
    return rebuild;
  }
  static const RuleRowIndex kPost1Index(zq::ruen::kPostTran1Rows);
  RuRunTable(zq::ruen::kPostTran1Rows, kPost1Index,
             [this](const RuleRow& r, RuleMatch& m) { return RuEnPostTransferCase(1, r, m); });
  Ungroup();
  RebuildSentence();
  TraceStage("post-transfer groups");

  RuRunWordTable(zq::ruen::kPostTran2Rows,
                 [this](const RuleRow& r, RuleMatch& m) { return RuEnPostTransferCase(2, r, m); });
  // Linking waits until both tables are done, so that it sees the final order and the words they
  // inserted.
  FromRuPairLinks();
  LowerDisplacedFirstWord();
  // The flag is copied before the last rebuild, so the value returned does not depend on what that
  // call does to it.
  const short result = rebuild;
  RebuildSentence();
  return result;
}

// Lowers the capital of the word that opened the Russian sentence if it no longer stands first. It
// searches by record pointer, not by position, since the passes may have moved the word anywhere.
void CRuEnParser::LowerDisplacedFirstWord() {
  if (first_source_word == nullptr) return;
  // The first and the last entry of the view are left out, so position 1 is the first real word.
  for (int k = 1; k < word_count - 1; ++k) {
    in_word* w = words[k];
    if (w != first_source_word) continue;
    const bool name = Is(w, zq::cls::kUnknownCapital) || Is(w, '#') || R(w, 5, 8);
    // A capital second letter means the word is written in capitals and stays so: "Книга" moved to
    // position 3 becomes "книга", while "США" keeps its form. A word still at position 1 is left
    // alone.
    if (k > 1 && !name && isruansiupper(TextAt(w, 0)) != 0 && isruansiupper(TextAt(w, 1)) == 0)
      w->text[0] = static_cast<char>(toruansilower(TextAt(w, 0)));
    break;
  }
  // Cleared even if the word was not found, so that the pointer does not outlive this sentence.
  first_source_word = nullptr;
}

// Runs the action of one matched row. It returns false just for a key that has no case; a case
// whose conditions fail still returns true and leaves the words as they were.
bool CRuEnParser::RuEnPreTransferCase(int table, const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = RuWordAt(sp);
  in_word* e = RuWordAt(ep);
  in_word* e1 = RuWordAt(ep - 1);
  in_word* s1 = RuWordAt(sp + 1);
  in_word* sm = RuWordAt(sp - 1);
  // Just s and e are certain after this test. s1 and e1 can still be null, so a case that reads
  // their fields directly tests them first, as 131 and 230 do.
  if (s == nullptr || e == nullptr) return true;
  // Sets the resume position back to the start of the match, for cases that found nothing to
  // change.
  auto stay = [&] { m.resume = sp; };
  auto replace = [&] { ApplyReplacement(words, cls_string, sp, ep, row.pattern, row.replacement); };
  // Table and action share one number: action 3 of table 1 is 103, action 31 of table 3 is 331.
  // This works as long as actions stay below 100.
  const int key = table * 100 + row.action;

  switch (key) {
    // ---- Table 1, over the words ----
    case 103:
      if (R(s, 4, 28) && GbIs(s1, 4, 2) && (R(s1, 4, 5) || R(s1, 5, 23))) {
        // Person and number are cleared along with the change to a verb: a verb with both at zero
        // is what later cases treat as an infinitive.
        SetClass(s1, 'V');
        SetGb(s1, 2, 0);
        SetGb(s1, 0, 0);
        RebuildSentence();
      }
      return true;
    case 104: {
      const short k = RuFirstOfClass(sp + 1, ep, 'N');
      in_word* wk = RuWordAt(k);
      // The noun belongs to s if they share a case, and the place after it then opens a new noun
      // phrase. If s agrees with e instead, e is the governed object and gets "to". With the noun
      // at 4, both insertions go to 5.
      if (R(s, 5, 4) && GbShare(s, wk, 4)) RuInsert(k + 1, 't', "");
      else if (R(s, 5, 4) && GbShare(s, e, 4)) RuInsert(k + 1, 'p', "to");
      return true;
    }
    case 107:
      // The first word after s that agrees with it in number and case takes
      // an article place.
      for (int k = sp + 1; k < ep; ++k) {
        in_word* w = RuWordAt(k);
        // '*' ends the search, so an article is not placed beyond it.
        if (w == nullptr || Is(w, '*')) break;
        if ((w->agr[0] == 0) == (s->agr[0] == 0) && (GbEqual(w, s, 4) || GbShare(w, s, 4))) {
          RuInsert(k, 't', "");
          break;
        }
      }
      return true;
    case 108:
      if ((MarkIs(e, '=') || e->state == 1) && R(s, 4, 15)) {
        SetClass(s, 'A');
        RebuildSentence();
      } else if (GbZero(e, 4) || GbHas(e, 4, 8)) {
        RuInsert(ep, 't', "");
      } else {
        stay();
      }
      return true;
    case 112:
      if (GbShare(s, e, 4)) {
        SetClass(s, 'P');
        RebuildSentence();
      }
      return true;
    case 113:
      if (MarkIs(s, 'w') && MarkIs(e, 'w')) {
        SetClass(s, 'P');
        RebuildSentence();
      }
      return true;
    case 115:
      ClearR(e, 4, 5);
      // Number 1 is plural. Words with bit 13 or 11 of grammar word 5 keep the number they have.
      if (!R(e, 5, 13) && !R(e, 5, 11)) SetGb(e, 0, 1);
      return true;
    case 117:
      if (R(s, 1, 7)) SetTranMarker(e, 'p');
      return true;
    case 118:
      // The two bits are copied before replace() rewrites the matched stretch. They then give the
      // tense, 1 for bit 12 and 2 for bit 13; with both set, the later line wins and the tense is
      // 2.
      TakeR(e, s1, 6, 12);
      TakeR(e, s1, 6, 13);
      if (R(e, 6, 12)) SetGb(e, 1, 1);
      if (R(e, 6, 13)) SetGb(e, 1, 2);
      replace();
      return true;
    case 119:
      RuInsert(ep, 'X', "be");
      return true;
    case 122:
      if (GbHas(e1, 4, 0x10)) RuSetPreText(e1, "to be ");
      return true;
    case 124:
      TakePersonNumber(e, s);
      replace();
      return true;
    case 130:
      if (GbHas(e, 4, 2)) {
        if (R(s, 6, 14)) SetTranMarker(s, 'g');
        SettleBoth(e, 0);
        // Definiteness passes along the genitive chain: e becomes definite by its own bits, or
        // else takes over the state of a singular s. This is settled before "of" is inserted
        // between them.
        if (R(e, 5, 8) && S(e, 15)) {
          SetR(e, 1, 24);
          SetR(e, 5, 14);
        } else if (R(s, 1, 24) && GbZero(s, 0)) {
          if (R(s, 5, 14)) {
            SetR(e, 1, 24);
            SetR(e, 5, 14);
          } else if (R(s, 5, 15)) {
            SetR(e, 1, 25);
          }
        }
        if (in_word* of = RuInsert(sp + 1, 'P', "of")) {
          SetGb(of, 3, 1);
          SetGb(of, 8, 100);
        }
      }
      return true;
    case 131:
      if (s1 != nullptr) {
        // Person and number are read before the insertion, and "be" then carries them in place of
        // the word it was inserted for.
        const unsigned char person = s1->agr[2], number = s1->agr[0];
        if (in_word* be = RuInsert(ep - 1, 'X', "be")) {
          SetGb(be, 2, person);
          SetGb(be, 0, number);
        }
      }
      return true;
    case 133:
      if (GbZero(e, 2) && GbZero(e, 0) && GbZero(e, 8) && !GbHas(e, 6, 4)) {
        SetClass(s, 'V');
        RebuildSentence();
      }
      return true;
    case 134:
      // The particle becomes a prefix of e and its own word is deleted, so "to" stays with e if e
      // is moved later.
      RuSetPreText(e, "to ");
      SetClass(s, kDeleted);
      RebuildSentence();
      return true;
    case 135:
      RuSetPreText(e, "it is ");
      return true;
    case 148:
      if (R(s, 4, 5) && !R(e, 1, 25) && GbHas(e, 4, 2)) {
        // Number 2 is reset to 0 so that later singular tests, which ask for zero, accept the
        // word.
        if (GbIs(e, 0, 2)) {
          SetGb(e, 0, 0);
          ClearR(e, 1, 4);
        }
        if (R(s, 4, 6)) SetTranMarker(s, 'g');
        if (in_word* the = RuInsert(sp + 1, 'T', "the")) SetGb(the, 3, 1);
      } else {
        stay();
      }
      return true;
    case 150:
      if (GbZero(e, 0)) replace();
      return true;

    // ---- Table 2, over the phrase groups ----
    case 204: {
      in_word* k = RuWordAt(RuFirstOfClass(sp + 1, ep, 'J'));
      // e takes the person of s just when the numbers already agree and the persons differ, and
      // the 'J' word between them carries the required bit.
      if (GbEqual(s, e, 0) && !GbEqual(s, e, 2) && R(k, 5, 1)) TakeGb(e, s, 2);
      return true;
    }
    case 205:
      RuExchange(sp + 1, ep - 1);
      // In these cases RuExchange is followed by a rebuild, while RuInsert and RuMove are called
      // without one. Keep to this when adding a case, or the class string may no longer match the
      // words.
      RebuildSentence();
      return true;
    case 210:
      if (R(s, 4, 28)) SetTranMarker(s, 'b');
      return true;
    case 213:
      RuInsert(sp + 2, 'X', "be");
      return true;
    case 214:
      if ((EntryIs(e, 'V') || EntryIs(e, 'E') || EntryIs(e, 'e')) && GbSet(e, 9)) {
        const unsigned char number = e->agr[0];
        if (in_word* be = RuInsert(ep, 'X', "be")) {
          // The subject here counts as third person, so just the number is taken from e.
          SetGb(be, 2, 3);
          SetGb(be, 0, number);
        }
      }
      return true;
    case 215:
      {
        const unsigned char person = s->agr[2], number = s->agr[0];
        if (in_word* be = RuInsert(sp + 2, 'X', "be")) {
          SetGb(be, 2, person);
          SetGb(be, 0, number);
        }
      }
      return true;
    case 218:
      RuMove(sp, sp + 1, 2);
      return true;
    case 220:
      for (int k = sp + 1; k < ep; ++k) {
        if (Is(RuWordAt(k), '*')) break;
        if (Is(RuWordAt(k), ',')) {
          // The comma turns into a conjunction, which lets later rules read the members as one
          // coordinated group. The scan stops at '*'.
          SetClass(RuWordAt(k), '&');
          RebuildSentence();
        }
      }
      return true;
    case 230:
      if (s1 != nullptr && R(s1->head, 5, 9)) {
        RuExchange(sp + 1, ep);
        RebuildSentence();
      }
      return true;
    case 236: {
      in_word* k = RuWordAt(RuFirstOfClass(sp + 1, ep, 'V'));
      const short kp = RuFirstOfClass(sp + 1, ep, 'V');
      // Third person singular with value 1 in field 6: the verb has no subject of its own, so an
      // empty pronoun is put before it.
      if (GbZero(k, 0) && GbIs(k, 2, 3) && GbIs(k, 6, 1)) {
        if (in_word* it = RuInsert(kp, 'R', "")) {
          SetR(it, 2, 7);
          SetGb(it, 2, 3);
        }
      }
      return true;
    }
    case 237: {
      const short kp = RuFirstOfClass(sp + 1, ep, 'V');
      in_word* k = RuWordAt(kp);
      if (GbSet(k, 0) && (GbIs(k, 2, 1) || GbIs(k, 2, 2))) {
        const unsigned char person = k->agr[2];
        // Despite its name, the record also serves the second person: it is plural and takes
        // person 1 or 2 from the verb.
        if (in_word* we = RuInsert(kp, 'R', "")) {
          SetGb(we, 0, 1);
          SetGb(we, 2, person);
        }
      }
      return true;
    }

    // ---- Table 3, over the words ----
    case 301:
      // The order of these branches matters. With e1 dative (4), e with case 8 and field 8 of s at
      // zero, the second branch puts an article before e and adds no "to", as in "give the boy a
      // book". If field 8 of s is set, the same pair reaches the last branch and e1 gets "to".
      if (!R(s, 5, 4) && GbHas(e, 4, 4) && GbHas(e, 4, 2)) {
        SetGb(e, 4, 2);
      } else if (GbZero(s, 8) && GbHas(e1, 4, 4) && (GbHas(e, 4, 8) || GbZero(e, 4) || GbIs(e, 0, 2))) {
        if (GbZero(e1, 0) && !MarkIs(e1, '=')) SetGb(e1, 3, 2);
        RuInsert(ep, 'T', TakesIndefinite(e) ? "a" : "");
      } else if (!GbHas(e1, 4, 4) || GbHas(e1, 4, 8)) {
        if (!GbHas(e, 4, 2)) RuInsert(ep, 't', "");
      } else {
        if (GbZero(e, 4) || GbHas(e, 4, 8)) SetGb(e, 4, 8);
        RuInsert(ep - 1, 'p', "to");
      }
      return true;
    case 302:
      // The dative must be unambiguous: case bits 4 alone give "to", bits 4 and 8 together do not.
      if (!R(s, 4, 27) && GbHas(e1, 4, 4) && !GbHas(e1, 4, 8)) RuInsert(ep - 1, 'p', "to");
      return true;
    case 303:
      RuSetPreText(e, "no ");
      SetTranMarker(e, 'k');
      replace();
      return true;
    case 306:
      if (GbHas(e, 4, 0x10) && !R(s, 4, 27)) {
        SettleBoth(e, 0);
        // An adverb directly after s stays with it: with s at 3 and the adverb at 4, "by" goes to
        // 5, otherwise to 4.
        RuInsert(Is(s1, 'D') ? sp + 2 : sp + 1, 'p', "by");
      }
      return true;
    case 307:
      if (GbSet(s, 8)) RuInsert(ep, 'p', "by");
      return true;
    case 308:
      if (GbSet(s, 8) && !R(s, 4, 27) && GbHas(e, 4, 0x10)) {
        SettleBoth(e, 0);
        RuInsert(sp + 1, 'p', "by");
      }
      return true;
    case 311:
      if (GbHas(e, 4, 2)) SettleBoth(e, 0);
      RuInsert(ep, 'T', GbZero(e, 0) ? "a" : "the");
      return true;
    case 312:
      if (GbHas(e1, 4, 2 | 0x10)) {
        // The noun e1 is turned into an attribute and placed before the noun it describes, which
        // replaces an "of" phrase. With s at 2 and e at 5 the count is 1, and the words at 3 and 4
        // change places.
        if (R(e1, 4, 24) || R(s1, 4, 3)) {
          SetClass(e1, 'A');
          RuMove(sp + 1, sp + 2, ep - sp - 2);
        } else if (R(s1, 4, 5)) {
          SetTranMarker(s1, 'g');
          SetClass(e1, 'A');
          RuMove(sp + 1, sp + 2, ep - sp - 2);
        }
      }
      return true;
    case 313: {
      in_word* w1 = RuWordAt(ep - 1);
      in_word* w2 = RuWordAt(ep - 2);
      if ((R(w1, 4, 24) || R(w2, 4, 3)) && GbHas(w1, 4, 2)) {
        SetClass(w1, 'A');
        SetClass(w2, 'A');
        SettleBoth(w1, 0);
        // Same idea as 312 for two neighbouring words, but both become attributes of what follows.
        RuExchange(sp + 1, ep - 1);
        RebuildSentence();
      }
      return true;
    }
    case 314:
      if (GbHas(e1, 4, 2 | 0x10) && !R(s1, 5, 21) && (R(e1, 4, 24) || R(s1, 4, 3))) {
        SetClass(e1, 'A');
        RuMove(sp + 1, sp + 2, ep - sp - 2);
      }
      return true;
    case 318:
      if (MarkIs(e1, '=')) RuMove(sp + 1, ep - 1);
      return true;
    case 325:
      if (MarkIs(s, 'w') && R(s, 5, 14)) AppendTranslation(s, " the");
      return true;
    case 326:
      if (TakesIndefinite(e)) SetGb(e, 3, 1);
      return true;
    case 327:
      if (TakesIndefinite(e) && !MarkIs(e, '=')) {
        // The word s itself becomes the article, so nothing is inserted and the positions stay as
        // they are.
        RuSetTranslation(s, "a");
        SetClass(s, 'T');
        RebuildSentence();
      }
      return true;
    case 328:
      RuSetTranslation(e1, "any");
      SetClass(e1, 'O');
      RebuildSentence();
      return true;
    case 330:
      if (R(e, 1, 7)) SetTranMarker(s, 'p');
      return true;
    case 331: {
      SetClass(s, 'E');
      SetGb(s, 8, 1);
      // Field 3 and the tense choose the auxiliary. Field 3 at 0 with tense 1 gives "be" in tense
      // 1; field 3 at 1 with tense 0 gives "will"; field 3 at 1 with tense 1 gives "be" without a
      // tense. In the last two, field 9 of s is set.
      const bool be = GbZero(s, 3) || GbSet(s, 1);
      const unsigned char tense = s->agr[1];
      const bool takeTense = GbZero(s, 3);
      if (!takeTense) SetGb(s, 9, 1);
      const unsigned char person = s->agr[2], number = s->agr[0];
      if (in_word* aux = RuInsert(sp, be ? 'X' : 'x', be ? "be" : "will")) {
        if (takeTense) SetGb(aux, 1, tense);
        SetGb(aux, 2, person);
        SetGb(aux, 0, number);
      }
      // The insertion moved s to sp + 1, so the scan goes on from s and does not match the new
      // auxiliary.
      m.resume = static_cast<short>(sp + 1);
      return true;
    }
    case 339:
      if (!R(e, 1, 25) && !S(e, 0)) {
        if (in_word* t = RuInsert(sp + 1, 'T', "")) SetR(t, 5, 15);
      }
      return true;
    case 345: {
      // The tests form one chain, so at most one marker is written. An earlier match hides the
      // later ones, even if their bits are set too.
      const unsigned char other = static_cast<unsigned char>(s->src_gram.w[6] & 0xFFu);
      if (S(e, 4) && S(s, 4) && !MarkIs(s, 'w')) {
        SetTranMarker(s, 't');
        SetGb(s, 1, 1);
      } else if (S(e, 7) && S(s, 7)) {
        SetTranMarker(s, '1');
      } else if (((other == 0xE8 || other == 0xE3) && (S(e, 13) || S(e, 25))) || (other == 0xE7 && S(e, 13))) {
        SetTranMarker(s, 0xCC);
      }
      return true;
    }
    default:
      (void)sm;
      return false;
  }
}

// Counterpart of RuEnPreTransferCase with the same key and return rule. Its cases mostly reorder,
// so their offsets refer to the positions before the move.
bool CRuEnParser::RuEnPostTransferCase(int table, const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = RuWordAt(sp);
  in_word* e = RuWordAt(ep);
  in_word* e1 = RuWordAt(ep - 1);
  in_word* s1 = RuWordAt(sp + 1);
  if (s == nullptr || e == nullptr) return true;
  auto replace = [&] { ApplyReplacement(words, cls_string, sp, ep, row.pattern, row.replacement); };
  // Table 1's action 4, and table 2's without the test of e1: a verb and
  // the preposition it governs.
  auto governedPreposition = [&] {
    // Verb and preposition must carry the same letter, within 0xE0 to 0xEE, and e must not be
    // claimed already. A field value of 3 then puts marker '3' on both words; the value 9 marks
    // the verb alone.
    if (MarkIs(e, 'w') || e->feat != 0 || R6Low(e) != R6Low(s) || R6Low(s) < 0xE0 || R6Low(s) > 0xEE) return;
    SetMark(e, 'P');
    const unsigned n = R6Field19(s);
    if (n == 9) {
      SetTranMarker(s, '9');
    } else {
      const auto digit = static_cast<unsigned char>('0' + n);
      SetTranMarker(e, digit);
      SetTranMarker(s, digit);
    }
  };
  const int key = table * 100 + row.action;

  switch (key) {
    // ---- Table 1, over the phrase groups ----
    case 102:
    case 146:
      // A coordinated subject makes the verb third person plural, whatever the persons and numbers
      // of its members.
      SetGb(e, 2, 3);
      SetGb(e, 0, 1);
      return true;
    case 104:
      // An already marked preposition before e has taken the verb's government, so e is left
      // alone.
      if (!(Is(e1, 'P') && MarkIs(e1, 'P'))) governedPreposition();
      return true;
    case 110:
      if (GbHas(e, 4, 4)) RuSetPreText(e, "to ");
      return true;
    case 112:
      if (BeforeFirstParen(e1) == 'i') {
        SetTranMarker(e1, 'i');
        RuExchangeBlocks(sp + 1, ep, 1);
        RebuildSentence();
      }
      return true;
    case 113:
      RuExchange(sp, ep);
      RebuildSentence();
      return true;
    case 114:
      RuExchange(sp + 1, ep - 1);
      RebuildSentence();
      return true;
    case 115:
      if (R(s, 4, 7)) {
        SetClass(e1, kDeleted);
        RebuildSentence();
      }
      return true;
    case 118:
      RuExchange(sp, ep - 1);
      RebuildSentence();
      return true;
    case 120:
      SetClass(s1, 'M');
      RuMove(sp + 1, ep - 1, 2);
      return true;
    case 121:
      SetClass(s1, 'M');
      RuMove(sp + 1, ep);
      return true;
    case 122:
      SetClass(s1, 'M');
      // The deleted word keeps its place until a rebuild, so the offsets of the move still count
      // it. A rebuild between the two lines would shift them.
      SetClass(s, kDeleted);
      RuMove(sp + 1, ep - 2, 3);
      return true;
    case 123:
    case 126:
      RuMove(sp + 1, ep - 1);
      return true;
    case 124:
      RuMove(sp, ep);
      return true;
    case 125:
      RuMove(sp, sp + 1, ep - sp - 1);
      return true;
    case 127: {
      // Searches backwards for the nearest preposition. The loop stops at sp without having tested
      // it, so the class is checked once more before the exchange.
      int k = ep - 2;
      while (k > sp && !Is(RuWordAt(k), 'P')) --k;
      if (Is(RuWordAt(k), 'P')) {
        RuExchange(k, ep - 1);
        RebuildSentence();
      }
      return true;
    }
    case 128:
      if (Is(s, 'Q') && GbSet(s1, 2)) RuMove(sp + 1, sp + 2, ep - sp - 2);
      return true;
    case 130:
      if (R(s, 5, 31) && GbZero(s, 0) && GbZero(s, 5)) {
        // "should" takes a bare verb, so e loses person, number and tense before the insertion.
        SetGb(e, 2, 0);
        SetGb(e, 0, 0);
        SetGb(e, 1, 0);
        RuInsert(ep, 'U', "should");
      }
      return true;
    case 135:
      SetGb(e, 3, 0);
      return true;
    case 141:
      if (R(s, 5, 3) && R(s, 4, 31)) {
        SetClass(s, 'E');
        SetClass(RuWordAt(ep - 3), 'B');
        SetClass(e1, 'X');
        RuSetTranslation(e1, "be");
        // The tense of s moves to the new "be", since s itself has become a participle and no
        // longer shows it.
        TakeGb(e1, s, 1);
        RuMove(sp, ep - 2, 2);
      }
      return true;
    case 143:
      if (!Is(s, 'A')) replace();
      return true;
    case 144: {
      const short kp = RuFirstOfClass(sp, ep, 'V');
      // A search that found no verb ends at or beyond ep, and this test turns it into null.
      in_word* k = kp < ep ? RuWordAt(kp) : nullptr;
      if (k != nullptr && GbZero(k, 5) && GbZero(e, 2)) {
        SetClass(k, 'A');
        // This is the same bit that action 30 looks for on its first word.
        SetR(k, 5, 31);
        RebuildSentence();
      }
      return true;
    }
    case 145:
      if (s->head != nullptr && Is(s->head, 'N')) {
        SetGb(e, 2, 3);
        TakeGb(e, s->head, 0);
      }
      return true;
    case 147:
      // A verb that already has a person keeps it; just an unset one takes third person and the
      // number of the noun.
      if (s1 != nullptr && s1->head != nullptr && Is(s1->head, 'N') && GbZero(e, 2)) {
        SetGb(e, 2, 3);
        TakeGb(e, s1->head, 0);
      }
      return true;
    case 150:
      if (s->grp_cls == 'k') {
        SetClass(e1, kDeleted);
        RebuildSentence();
      }
      return true;

    // ---- Table 2, over the words ----
    case 201:
      TakePersonNumber(e, s);
      return true;
    case 202:
      SetGb(e, 2, 0);
      return true;
    case 204:
      governedPreposition();
      return true;
    case 206: {
      const unsigned n = R6Field19(s);
      if (R(s, 6, 15) && GbHas(e, 4, 4)) {
        // The field value selects the preposition: 1 with a dative object gives the first, while
        // an instrumental object gets "of" for 1 and "from" for 2. Other values insert nothing.
        if (n == 1) {
          SetTranMarker(s, 'a');
          if (in_word* p = RuInsert(sp + 1, 'P', "Е"_w1251)) SetGb(p, 8, 'a');
        }
      } else if (R(s, 6, 17) && GbHas(e, 4, 0x10) && (n == 1 || n == 2)) {
        SetTranMarker(s, 'i');
        RuInsert(sp + 1, 'P', n == 1 ? "of" : "from");
      }
      return true;
    }
    case 220:
      RuSetPreText(s1, GbZero(e, 0) ? "it " : "they ");
      return true;
    case 223:
      if (GbIs(e, 6, 4)) {
        RuSetPreText(e1, "do ");
      } else if (GbZero(e, 0) && GbZero(e, 2)) {
        RuInsert(ep, 'B', "to");
      } else {
        // The inflection moves from the verb to "do": tense 1, person 3, number 0 leave the verb
        // bare and go to the auxiliary. They are saved first, because the next lines clear them.
        const unsigned char tense = e->agr[1], person = e->agr[2], number = e->agr[0];
        SetGb(e, 1, 0);
        SetGb(e, 2, 0);
        SetGb(e, 0, 0);
        if (in_word* d = RuInsert(sp + 1, 'X', "do")) {
          SetGb(d, 1, tense);
          SetGb(d, 2, person);
          SetGb(d, 0, number);
        }
      }
      return true;
    case 230: {
      const unsigned char tense = s->agr[1];
      if (tense == 2 || (tense == 0 && GbIs(s, 3, 1) && GbSet(s, 2))) {
        // The person has to be read before it is cleared: person 1 gives "shall", the others
        // "will". The verb stays bare, since these auxiliaries govern a plain form.
        const bool first = GbIs(s, 2, 1);
        SetGb(s, 2, 0);
        SetGb(s, 0, 0);
        RuInsert(sp, 'x', first ? "shall" : "will");
      } else if (tense == 1 && GbIs(s, 3, 1) && GbSet(s, 2)) {
        // Tense 1 with field 3 at 1 becomes a perfect: s turns into a participle, and "have" takes
        // its person and number.
        SetClass(s, 'E');
        const unsigned char person = s->agr[2], number = s->agr[0];
        if (in_word* have = RuInsert(sp, 'Y', "have")) {
          SetGb(have, 2, person);
          SetGb(have, 0, number);
        }
      }
      // With an auxiliary at sp the verb stands at sp + 1, so the scan resumes behind it and does
      // not give it a second auxiliary.
      m.resume = static_cast<short>(sp + 2);
      return true;
    }
    case 238:
      RuExchange(sp, ep);
      RebuildSentence();
      return true;
    case 239:
      RuExchange(sp, sp + 1);
      RebuildSentence();
      return true;
    case 245:
      // The word before e is dropped just when s carries this bit; otherwise it stays in the
      // sentence.
      if (R(s, 4, 21)) {
        SetClass(e1, kDeleted);
        RebuildSentence();
      }
      return true;
    default:
      return false;
  }
}
