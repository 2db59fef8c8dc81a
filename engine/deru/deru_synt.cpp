// The first analysis of a German sentence: the order of its passes and
// tables, and the hand-coded cases of tables 1 and 2 over the words. The
// reading passes that run before the tables are in the deru_synt_*.cpp
// files beside this one, one topic a file (clauses, relatives, verbs,
// modals, commands, nouns, adverbs, messages).
//
// German writes its nouns with a capital, so most of what tables 1 and 2
// settle comes from the case of a word's first letters: a word the finder
// left between noun and verb ('Z') is a noun when capitalised, an adjective
// or a verb otherwise; a capitalised word after an article that no
// dictionary holds is a proper name ('Й'). Numbers that are years, times or
// ranges become 'h'; pairs joined by a hyphen or slash, enumerations of
// adjectives and nouns, and the subject labels at the start of translations
// are settled here too. Table 3 and the correction of questions work on the
// phrase groups (deru_synt3.cpp).
//
// Names in the cases: s is the word where the rule matched, e the last
// matched word, e1 and e2 the words one and two before e. A name is null
// when the place lies outside the sentence, and every test of a null word
// fails (enru_actions.h), so no case reads past the word array.

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "common/char_class.h"
#include "common/char_codes.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/core/subject_labels.h"
#include "engine/deru/deru_parser.h"
#include "engine/deru/deru_synt_tables.h"
#include "engine/deru/deru_synt_words.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/case_actions.h"
#include "engine/rules/parser_base.h"

using namespace zq::enru;
using namespace zq::literals;
using namespace deru_synt;

namespace {

// Tables 1 and 2 try the closing bound as a start too.
RuleScan WordScan(const RuleRowIndex& index) { return {.start = 0, .throughLast = true, .index = &index}; }
RuleScan GroupScan(const RuleRowIndex& index) { return {.start = 0, .throughLast = false, .index = &index}; }

}  // namespace

void CDeRuParser::FixAsParticle(in_word* w, const char* tran) {
  SetTranslation(w, tran);
  SetClass(w, 'D');
  SetEntry(w, 'D');
  std::memset(w->agr, 0, sizeof w->agr);
  w->state = zq::kStateFixed;
}

short CDeRuParser::SyntAnalys() {
  if (queue == nullptr || cls_string == nullptr) return 1;
  RebuildSentence();
  sentence_words.Collect(words, word_count);
  question_in_statement_order = false;
  MarkBrackets();
  DeReadKeyNames();
  DeReadTruthValues();
  DeReadPluralMarks();
  DeReadWeakPast();
  DeReadWhileClause();
  DeReadKeinSubject();
  DeReadParticiplesAsInfinitives();
  DeReadVerbFirstQuestion();
  DeReadSecondPlacePresent();
  DeReadIertParticiples();
  DeReadQuotedLabels();
  DeReadExtendedAttributes();
  DeReadDemonstrativeSubject();
  DeReadDirections();
  DeReadFixedPhrases();
  DeReadCausalDa();
  DeReadCounts();
  DeReadMassNouns();
  DeReadMost();
  DeReadNamesBeforeHyphen();
  DeReadOccurred();
  DeReadSeparatedUndo();
  DeReadAtDisposal();
  DeReadPredicateLast();
  DeReadIertPresent();
  DeReadAdverbAfterPresent();
  DeReadParticipleMessage();
  DeReadInvertedSubject();
  DeReadGetLost();
  DeReadSieAsShe();
  DeReadClausePronouns();
  DeReadSubordinatePredicate();
  DeReadStepAdverbs();
  DeReadPlease();
  DeReadCommands();
  DeReadDuImperatives();
  DeShareZuObject();
  DeReadReflexives();
  DeReadAls();
  DeReadSure();
  DeReadPassiveSubjects();
  DeReadModalState();
  DeReadEs();
  DeReadPurpose();
  DeReadAround();
  DeReadZuInfinitives();
  DeReadRelativePronouns();
  DeReadPossessiveRelatives();
  DeReadPluralRelatives();
  DeReadPrepositionRelatives();
  DeReadSubjectlessModal();
  DeReadModalPassive();
  DeReadShallQuestion();
  DeReadFailedAct();
  DeReadActNouns();
  DeReadAfter();
  DeReadRunningActs();
  DeReadFuture();
  DeReadNegatedPlace();
  DeReadKeinAfterVerb();
  DeReadImpersonalModal();
  DeReadModalInfinitive();
  DeReadFinalNegation();
  DeReadLabelInfinitive();
  DeReadSieAsObject();
  // Again, for the nouns the passes since have settled.
  DeReadNamesBeforeHyphen();
  DeReadNounForms();
  DeReadPossessives();

  static const RuleRowIndex& kSynt1Index = zq::rules::CompiledRowIndex<zq::deru::kSynt1Rows>();
  RunRuleTable(zq::deru::kSynt1Rows, WordScan(kSynt1Index),
               [this](const RuleRow& r, RuleMatch& m) { return DeSynt1Case(r, m); });
  if (rebuild) RebuildSentence();

  static const RuleRowIndex& kSynt2Index = zq::rules::CompiledRowIndex<zq::deru::kSynt2Rows>();
  RunRuleTable(zq::deru::kSynt2Rows, WordScan(kSynt2Index),
               [this](const RuleRow& r, RuleMatch& m) { return DeSynt2Case(r, m); });
  if (rebuild) RebuildSentence();
  DeReadDeclinedAdjectives();

  // From here every entry of the word array heads a phrase group.
  word_count = GroupPhrases(queue, words, cls_string);
  if (word_count == 0) {
    // Nothing could be grouped: the queue is as it was.
    RebuildSentence();
    sentence_words.Forget();
    return 1;
  }

  if (sentence_mark == '?') {
    rebuild = SyntCorr();
    if (rebuild) RebuildSentence();
  }

  static const RuleRowIndex& kSynt3Index = zq::rules::CompiledRowIndex<zq::deru::kSynt3Rows>();
  RunRuleTable(zq::deru::kSynt3Rows, GroupScan(kSynt3Index),
               [this](const RuleRow& r, RuleMatch& m) { return DeSynt3Case(r, m); });
  if (rebuild) RebuildSentence();
  DeSubordinateVerbOrder();
  DeReadParticipleLabel();
  DeKeepGenitiveWithNoun();
  DeAdverbBeforeNegation();
  TraceStage("verb complex");

  Ungroup();
  RebuildSentence();
  DeNegationBeforeVerb();
  sentence_words.Forget();
  return 1;
}

namespace {

// Whether the noun s before a hyphen and the noun e after it make a
// compound whose first part is a German noun of the dictionary (Terminal-
// Fenster), not an acronym, a single letter or a name (IP-Adresse,
// E-Mail, Gnome-Shell).
bool HyphenModifier(const in_word* s, const in_word* hyphen, const in_word* e) {
  if (hyphen->cls != '-' || s->kind != zq::kWordKind) return false;
  if (!Capitalised(s) || s->state < zq::kStateFound || (s->entry_cls != 'N' && s->entry_cls != 'n') || s->tran == nullptr)
    return false;
  if (static_cast<unsigned char>(s->tran[0]) < 0xC0 || !Capitalised(e) || e->state < zq::kStateFound) return false;
  return e->entry_cls == 'N' && e->tran != nullptr && static_cast<unsigned char>(e->tran[0]) >= 0xC0;
}

// Whether s before a hyphen is a name the dictionary left untranslated
// (Firefox, Gnome, GNOME; not PDF, USB or IP) and e after it a German noun
// it translates.
bool NameBeforeHyphen(const in_word* s, const in_word* hyphen, const in_word* e) {
  if (hyphen->cls != '-' || s->kind != zq::kWordKind || s->state >= zq::kStateFound) return false;
  if (!Capitalised(e) || e->state < zq::kStateFound || e->entry_cls != 'N' || e->tran == nullptr ||
      static_cast<unsigned char>(e->tran[0]) < 0xC0)
    return false;
  const auto* t = reinterpret_cast<const unsigned char*>(s->text);
  std::size_t letters = 0;
  bool small = false;
  for (const unsigned char* p = t; *p != '\0'; ++p) {
    if (isansialpha(*p) == 0 || *p >= 0x80) return false;
    ++letters;
    small = small || isansilower(*p) != 0;
  }
  return isansiupper(t[0]) != 0 && (small || letters >= 4);
}

}  // namespace

bool CDeRuParser::DeSynt1Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = DeWordAt(sp);
  in_word* e = DeWordAt(ep);
  in_word* e1 = DeWordAt(ep - 1);
  if (s == nullptr || e == nullptr) return true;
  // "goes on at s+1" and "goes on at s+2".
  auto goOnAt = [&](int offset) { m.resume = static_cast<short>(sp + offset - 1); };

  switch (row.action) {
    // rule 8 "N~[w]"
    case 2:
      goOnAt(1);
      if (Is(e, '{')) {
        Clear(s, sem::kName);
        Clear(s, src::kProperNoun);
      }
      if (GbZero(s, kAgrNumber) && !Has(e, src::kFlagSmallW) && MarksAdjective(s->tran_buf))
        Set(s, src::kAdjectiveReading);
      return true;

    // rule 7 "U"
    case 3:
      goOnAt(1);
      if (Capitalised(s) && Has(s, src::kNounReading)) {
        SetClass(s, 'N');
        RebuildSentence();
      }
      return true;

    // rule 22 "DA"
    case 4:
      if (Has(s, src::kFlagBefore)) {
        SetClass(s, 'a');
        RebuildSentence();
      }
      return true;

    // rule 23 "NN"
    case 8:
      goOnAt(1);
      if (LowerAnsi(s, 0) && !Has(s, src::kFlagSmallW) &&
          (Has(s, src::kAdjectiveReading) || Has(s, sem::kFlagSmallA))) {
        SetClass(s, 'A');
        RebuildSentence();
      }
      return true;

    // rule 6 "Z"
    case 9:
      // A word between noun and verb: the capital decides.
      goOnAt(1);
      if (Capitalised(s)) SetClass(s, 'N');
      else if (LowerAnsi(s, 0) && Has(s, src::kAdjectiveReading))
        SetClass(s, kEl);
      else SetClass(s, 'V');
      RebuildSentence();
      return true;

    // rule 16 "[,&]ACN"
    case 26:
      if (Has(e, src::kAdjectiveReading)) {
        SetClass(e1, '&');
        SetClass(e, 'A');
        RebuildSentence();
      }
      return true;

    // rule 13 "A[,&][NЛ][,CJR*]"
    case 29:
      goOnAt(2);
      if (Has(e1, src::kAdjectiveReading)) {
        SetClass(DeWordAt(sp + 1), '&');
        SetClass(e1, 'A');
        RebuildSentence();
      }
      return true;

    // rule 40 "N[/-]N"
    case 33:
      // Two nouns joined by a hyphen or slash: the first reads as a
      // modifier, the hyphen stays in front of the second.
      goOnAt(2);
      if (Has(s, sem::kLanguage) && Has(e, sem::kLanguage)) {
        SetClass(s, 'a');
        insfst(e->prefix_tran, sizeof e->prefix_tran, "-");
        SetClass(e1, kDeleted);
        SetTranMarker(e, '1');
        RebuildSentence();
      } else if (HyphenModifier(s, e1, e)) {
        // A German noun before the hyphen names what the second is of,
        // as in a compound written whole: Terminal-Fenster is окно
        // терминала, Konten-Einstellungen параметры учётных записей. An
        // acronym or a name before it stays in front (IP-адрес).
        in_word* modifier = enque_word2(nullptr, s, s->tran, 0);
        if (modifier != nullptr) {
          modifier->cls = 'N';
          modifier->compound = s->agr[zq::kAgrNumber] == 1 ? zq::kCompoundGenitivePlural : zq::kCompoundGenitive;
          modifier->pos = e->pos;
          modifier->id = e->id;
          // The first part's own compound modifiers go along with it
          // (Einzelfenster-Modus: режим одного окна).
          for (QUE* q : {&s->before, &s->after}) {
            bool compoundOnly = true;
            for (in_word* m = first_word(q); m != nullptr; m = next_word(m))
              compoundOnly = compoundOnly && m->compound != zq::kCompoundNone;
            if (!compoundOnly) continue;
            *(q == &s->before ? &modifier->before : &modifier->after) = *q;
            initque(q);
          }
          enque(&e->after, modifier);
          SetClass(s, kDeleted);
          SetClass(e1, kDeleted);
          RebuildSentence();
        }
      } else if (NameBeforeHyphen(s, e1, e)) {
        // A program's name before a German noun follows it in Russian
        // (Firefox-Einstellungen: параметры Firefox, Gnome-Shell: оболочка
        // Gnome); a short acronym stays in front (PDF-файл, IP-адрес).
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(ep + 1), sp, 1);
        SetClass(e1, kDeleted);
        RebuildSentence();
      }
      return true;

    // rule 41 "N[C,/]N"
    case 34:
      return IntoRuSynt1Case(row, m);

    // rule 35 "`jahre`H"
    case 46:
      SetClass(e, 'h');
      ExchangeWords(words, cls_string, sp, ep);
      RebuildSentence();
      return true;

    // rule 36 "H"
    case 47: {
      // Years of the 1900s, times, ranges and dates are read as numerals
      // of their own; 2000 or 1800 stays a plain number.
      goOnAt(2);
      const bool marked = std::strpbrk(s->text, ":-/") != nullptr;
      const bool year = TextLength(s) == 4 && s->text[0] == '1' && s->text[1] == '9';
      if (marked || year) {
        SetClass(s, 'h');
        RebuildSentence();
      }
      return true;
    }

    // rule 42 "П<A?>N"
    case 55:
      SetClass(s, 'w');
      word_count = MoveWordBlock(queue, words, cls_string, sp, static_cast<short>(sp + 1), static_cast<short>(ep - sp));
      return true;

    // rule 47 "~[H%a]-" -> "@^"
    case 56: {
      // The word after the dash decides; at the array's end there is none,
      // and nothing is done.
      in_word* after = DeWordAt(ep + 1);
      const bool applies = after != nullptr && e->subkind != zq::kSubSplitSlash && (!Is(s, '#') || MarkIs(s, 'w')) &&
                           !Is(after, 'H') && !Is(after, '#');
      if (applies) return false;
      goOnAt(2);
      return true;
    }

    // rule 14 "[*PV]N,<A>N<,C&ANDai>[*B]"
    case 60:
      // The commas and conjunctions of an enumeration join its members.
      // The opening bound of the match is passed over: it ends no
      // enumeration that starts the sentence.
      for (short k = static_cast<short>(sp + 1); k < ep - 1 && k < word_count; ++k) {
        in_word* w = words[k];
        if (Is(w, '*')) break;
        if (Is(w, ',') || Is(w, 'C')) SetClass(w, '&');
      }
      RebuildSentence();
      return true;

    // rule 32 "N[AN]"
    case 66:
      goOnAt(2);
      if (Has(s, src::kFlagSmallW) && UpperAnsi(e, 0)) {
        SetClass(s, kName);
        SetClass(e, kName);
        RebuildSentence();
      }
      return true;

    // rule 49 "й~[]<-#Й>й"
    case 71: {
      in_word* s1 = DeWordAt(sp + 1);
      SetClass(s1, kName);
      SetLookupState(s1, 0);
      SetClass(s, '{');
      SetClass(e, '}');
      SetGb(s, kAgrAspect, 1);
      RebuildSentence();
      return true;
    }

    // rule 50 "NЙ"
    case 72:
      if (Has(s, src::kFlagSmallW)) {
        SetClass(s, kName);
        RebuildSentence();
      }
      return true;

    // rule 24 "V<#>[VXв]"
    case 73:
      goOnAt(1);
      if (UpperAnsi(s, 0) && LowerAnsi(e, 0) && GbZero(s, kAgrNumber)) {
        SetClass(s, kName);
        SetLookupState(s, 0);
        SetGb(s, kAgrPerson, 3);
        RebuildSentence();
      }
      return true;

    // rule 29 "H~[*]"
    case 77:
      // A number that opens a sentence before a capitalised word is a
      // heading's number.
      if (UpperAnsi(e, 0) && sp < 5) {
        SetClass(s, ';');
        RebuildSentence();
      }
      return true;

    // rule 43 "П"
    case 84:
      return IntoRuSynt1Case(row, m);

    // rule 58 "}[,C]{"
    case 92:
      goOnAt(2);
      SetClass(DeWordAt(sp + 1), '&');
      RebuildSentence();
      return true;

    // rule 30 "tCt" -> "@&"
    case 101:
      SetGb(s, kAgrNumber, 1);
      SetGb(e, kAgrNumber, 1);
      return false;

    // rule 31 "t~[]"
    case 102:
      goOnAt(1);
      if (GbSet(s, kAgrGender) && Capitalised(e)) {
        SetClass(e, kName);
        if (!Has(e, src::kProperNoun)) SetLookupState(e, 0);
        RebuildSentence();
      }
      return true;

    // rule 18 "[KD][EV]"
    case 121:
      if (MarkIs(s, 'w') && MarkIs(e, 'w') && (GbSet(s, kAgrPerson) || GbSet(s, kAgrTense))) {
        TakeGb(e, s, kAgrTense);
        TakeGb(e, s, kAgrPerson);
        TakeGb(e, s, kAgrNumber);
      }
      return true;

    // rule 20 "DA"
    case 122:
      // The adverb of a combination goes in front of its adjective's form:
      // the prefix text then begins with its translation and a blank. A
      // prefix that would overrun its field stays as it was.
      if (MarkIs(s, 'w') && MarkIs(e, 'w')) {
        const char* tran = TranOf(s);
        const std::size_t tranLength = std::strlen(tran);
        const std::size_t oldLength = strnlen(e->prefix_tran, sizeof e->prefix_tran);
        if (tranLength + 1 + oldLength < sizeof e->prefix_tran) {
          std::memmove(e->prefix_tran + tranLength + 1, e->prefix_tran, oldLength + 1);
          std::memcpy(e->prefix_tran, tran, tranLength);
          e->prefix_tran[tranLength] = ' ';
        }
        SetClass(s, kDeleted);
        RebuildSentence();
      }
      return true;

    // rule 59 "[ONЙ]"
    case 124:
      goOnAt(1);
      if (Has(s, src::kAnimate)) addlab(engine, 1, "anim", 0, 0);
      return true;

    // rule 21 "[ZVEGNAЙD]"
    case 125:
      return IntoRuSynt1Case(row, m);

    // rule 19 "Nw"
    case 129:
      return IntoRuSynt1Case(row, m);

    // rule 9 "XDD"
    case 130:
      if (Has(e1, src::kFlagBefore) && EntryIs(e, 'A')) {
        SetClass(e1, 'a');
        SetClass(e, 'A');
        RebuildSentence();
      }
      return true;

    // rule 10 ",D,"
    case 131:
      if (EntryIs(e1, 'A')) {
        SetClass(e1, 'A');
        SetClass(e, '&');
        SetClass(s, '&');
        RebuildSentence();
      }
      return true;

    // rule 11 "ND"
    case 132:
      if (EntryIs(e, 'A')) {
        SetClass(e, 'A');
        RebuildSentence();
      }
      return true;

    default:
      return false;
  }
}

bool CDeRuParser::DeSynt2Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = DeWordAt(sp);
  in_word* e = DeWordAt(ep);
  in_word* e1 = DeWordAt(ep - 1);
  if (s == nullptr || e == nullptr) return true;

  switch (row.action) {
    // rule 0 "NAN"
    case 1:
      // Two nouns of time around an adjective: the second goes, the
      // adjective takes the part of its translation marked 't' and moves
      // in front.
      if (Has(s, sem::kTime) && Has(e, sem::kTime) && Has(e1, sem::kMeasure)) {
        SetClass(e, kDeleted);
        SetTranMarker(e1, 't');
        ExchangeWords(words, cls_string, sp, static_cast<short>(ep - 1));
        RebuildSentence();
      }
      return true;

    // rule 1 "`sehr`<$>,s"
    case 7:
      SetTranMarker(s, '1');
      return true;

    // rule 2 "пD<D>VBU[,;j]"
    case 10:
      if (Has(s, src::kGovernsInfinitive)) {
        SetClass(s, 'b');
        SetClass(e1, kDeleted);
        SetClass(DeWordAt(ep - 2), kDeleted);
        SetGb(DeWordAt(ep - 3), kAgrAspect, 1);
        RebuildSentence();
      }
      return true;

    // rule 6 "BVV*"
    case 36:
      // The second verb moves in front of the B word, which the reload
      // drops.
      if (GbZero(DeWordAt(sp + 1), kAgrPerson) && Has(e1, src::kGovernsInfinitive)) {
        SetClass(s, kDeleted);
        SetTranMarker(e1, 'b');
        word_count = MoveWordBlock(queue, words, cls_string, sp, static_cast<short>(ep - 1), 1);
      }
      return true;

    // rule 7 "BNN"
    case 40:
      if (Has(e1, sem::kNumber)) {
        SetClass(s, kDeleted);
        RebuildSentence();
      }
      return true;

    // rule 14 "P[Й#N]o"
    case 50:
      SetClass(e, 'O');
      ExchangeWords(words, cls_string, static_cast<short>(sp + 1), ep);
      RebuildSentence();
      return true;

    default:
      return false;
  }
}
