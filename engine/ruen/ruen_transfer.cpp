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
// (position sp), e the last matched one (ep), s1 the one after s, e1 the
// one before e; null outside the view.
//
// This file holds the order of the passes and the cases of the tables; the
// passes themselves stand by topic beside it: ruen_noun_phrases.cpp (the
// articles and the order of a noun phrase), ruen_senses.cpp (the sense a
// word's neighbours decide), ruen_verb_groups.cpp (be, degree, modals,
// passives, the set phrasings of messages) and ruen_clauses.cpp (there is,
// questions with do, the subject after its verb).

#include <cstring>
#include <iterator>
#include <utility>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "engine/lookup/class_letters.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/ruen/ruen_parser.h"
#include "engine/ruen/ruen_transfer_words.h"
#include "engine/rules/parser_base.h"
#include "engine/ruen/ruen_tables.h"

using namespace zq::fromru;
using namespace zq::literals;
using namespace ruen_transfer;

short CRuEnParser::PreTransfer() {
  if (queue == nullptr || cls_string == nullptr) return 1;
  fromru_result = -1;
  RebuildSentence();
  GenitiveAfterNet(words, word_count);
  NumberFromParticiple(words, word_count);
  if (PluralAfterFewNumbers(words, word_count)) RebuildSentence();
  NegativeWordTakesTheNegation();
  TheSame();
  DegreeBeforeShortForm();
  ShortAdjectivePredicates();
  WordsTheirNeighboursDecide();

  static const RuleRowIndex& kPre1Index = zq::rules::CompiledRowIndex<zq::ruen::kPreTran1Rows>();
  RuRunTable(zq::ruen::kPreTran1Rows, kPre1Index,
             [this](const RuleRow& r, RuleMatch& m) { return RuEnPreTransferCase(1, r, m); });

  if (sentence_mark == '?') {
    rebuild = SyntCorr();
    if (rebuild) RebuildSentence();
    TraceStage("question correction");
  }

  word_count = GroupWords(queue, words, cls_string);
  if (word_count == 0) {
    RebuildSentence();
    return 0;
  }
  static const RuleRowIndex& kPre2Index = zq::rules::CompiledRowIndex<zq::ruen::kPreTran2Rows>();
  RuRunTable(zq::ruen::kPreTran2Rows, kPre2Index,
             [this](const RuleRow& r, RuleMatch& m) { return RuEnPreTransferCase(2, r, m); });
  Ungroup();
  RebuildSentence();
  TraceStage("pre-transfer groups");

  static const RuleRowIndex& kPre3Index = zq::rules::CompiledRowIndex<zq::ruen::kPreTran3Rows>();
  RuRunTable(zq::ruen::kPreTran3Rows, kPre3Index,
             [this](const RuleRow& r, RuleMatch& m) { return RuEnPreTransferCase(3, r, m); });
  // A case may have written a class without a rebuild (when the word it
  // was to insert found no room): the lexical choice reads the class string.
  RebuildSentence();
  NotANoun();
  BeBeforeDegree();
  ArticleAfterOf();
  ArticleAfterPreposition();
  ArticleAfterIndirectObject();
  DropStrandedArticles();
  TerseNegativeMessage();
  return 1;
}

short CRuEnParser::PostTransfer() {
  if (queue == nullptr || cls_string == nullptr) return rebuild;
  fromru_result = -1;
  // находиться and являться are "be" in a statement (The files were in
  // the folder): the copula's forms and its negation without do.
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w))
    if (w->cls == 'V' && Gb(w, kAgrPerson) != 0 && std::strcmp(TranslationOf(w), "be") == 0) SetClass(w, 'X');
  RebuildSentence();
  word_count = GroupPhrases(queue, words, cls_string);
  if (word_count == 0) {
    RebuildSentence();
    return rebuild;
  }
  static const RuleRowIndex& kPost1Index = zq::rules::CompiledRowIndex<zq::ruen::kPostTran1Rows>();
  RuRunTable(zq::ruen::kPostTran1Rows, kPost1Index,
             [this](const RuleRow& r, RuleMatch& m) { return RuEnPostTransferCase(1, r, m); });
  Ungroup();
  RebuildSentence();
  TraceStage("post-transfer groups");

  SubjectAfterVerb();
  ReflexiveAsPassive();
  PurposeWithTo();
  // Не показывать окно: a line that opens with a negated infinitive tells
  // the reader what not to do (Do not show the window).
  if (word_count > 3 && words[1]->cls == 'K' && LemmaIs(words[1], "не"_w1251) && words[2]->cls == 'V' &&
      GbZero(words[2], kAgrPerson) && GbZero(words[2], kAgrNumber) && GbZero(words[2], kAgrTense) &&
      GbZero(words[2], kAgrFlags))
    OrGb(words[2], kAgrFlags, kFlImperative);
  RuRunWordTable(zq::ruen::kPostTran2Rows,
                 [this](const RuleRow& r, RuleMatch& m) { return RuEnPostTransferCase(2, r, m); });
  ManageAsCommand();
  WhenDoing();
  GenitiveAsModifier();
  DefaultBeforeItsNoun();
  NameBeforeItsKind();
  CouldNotDo();
  QuestionWordAndInfinitive();
  WorthDoing();
  NoArticleBeforeState();
  NoArticleOnHeading();
  ThereIs();
  GenericPluralObject();
  TheseAndThose();
  QuestionWithDo();
  SureThat();
  FromRuPairLinks();
  StatesWithBe();
  NoArticleBeforeTheSame();
  SuchA();
  NoneAfterItsNoun();
  TerseStatusLabel();
  LowerDisplacedFirstWord();
  const short result = rebuild;
  RebuildSentence();
  return result;
}

bool CRuEnParser::RuEnPreTransferCase(int table, const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = RuWordAt(sp);
  in_word* e = RuWordAt(ep);
  in_word* e1 = RuWordAt(ep - 1);
  in_word* s1 = RuWordAt(sp + 1);
  if (s == nullptr || e == nullptr) return true;
  auto stay = [&] { m.resume = sp; };
  auto replace = [&] { ApplyReplacement(words, cls_string, sp, ep, row.pattern, row.replacement); };
  const int key = table * 100 + row.action;

  switch (key) {
    // ---- Table 1, over the words ----
    // rule 0 "NN<AO>N<AO>N"
    case 103:
      if (Has(s, ru::kGovernsInfinitive) && GbIs(s1, kAgrCase, kCaseBitGenitive) &&
          (Has(s1, ru::kGerund) || Has(s1, ru::kNounFlagV))) {
        SetClass(s1, 'V');
        SetGb(s1, kAgrPerson, 0);
        SetGb(s1, kAgrNumber, 0);
        RebuildSentence();
      }
      return true;
    // rule 5 "V<AO>N<AO>N"
    case 104: {
      const short k = RuFirstOfClass(sp + 1, ep, 'N');
      in_word* wk = RuWordAt(k);
      if (Has(s, ru::kDativeObject) && GbShare(s, wk, kAgrCase))
        RuInsert(k + 1, 't', "");
      else if (Has(s, ru::kDativeObject) && GbShare(s, e, kAgrCase))
        RuInsert(k + 1, 'p', "to");
      return true;
    }
    // rule 6 "ENN<N>[*V]"
    case 107:
      // The first word after s that agrees with it in number and case takes
      // an article place.
      for (int k = sp + 1; k < ep; ++k) {
        in_word* w = RuWordAt(k);
        if (w == nullptr || Is(w, '*')) break;
        if ((w->agr[kAgrNumber] == 0) == (s->agr[kAgrNumber] == 0) &&
            (SameGb(w, s, kAgrCase) || GbShare(w, s, kAgrCase))) {
          RuInsert(k, 't', "");
          break;
        }
      }
      return true;
    // rule 7 "NN"
    case 108:
      if ((MarkIs(e, '=') || e->state == 1) && Has(s, ru::kFlagSmallW)) {
        SetClass(s, 'A');
        RebuildSentence();
      } else if (GbZero(e, kAgrCase) || GbHas(e, kAgrCase, kCaseBitAccusative)) {
        RuInsert(ep, 't', "");
      } else {
        stay();
      }
      return true;
    // rule 1 "[пЧ]<AOIH>N"
    case 112:
      if (GbShare(s, e, kAgrCase)) {
        SetClass(s, 'P');
        RebuildSentence();
      }
      return true;
    // rule 2 "п<w>P"
    case 113:
      if (MarkIs(s, 'w') && MarkIs(e, 'w')) {
        SetClass(s, 'P');
        RebuildSentence();
      }
      return true;
    // rule 9 "[IHi]<AO>N"
    case 115:
      Clear(e, ru::kGerund);
      if (!Has(e, ru::kUncountable) && !Has(e, ru::kCollectiveNoun)) SetGb(e, kAgrNumber, 1);
      return true;
    // rule 8 "N<,>`который`"
    case 117:
      if (Has(s, ru::kAnimate)) SetTranMarker(e, 'p');
      return true;
    // rule 3 "[*V]ACA" -> "@@&"
    case 118:
      Take(e, s1, ru::kComparative);
      Take(e, s1, ru::kSuperlative);
      if (Has(e, ru::kComparative)) SetGb(e, kAgrTense, 1);
      if (Has(e, ru::kSuperlative)) SetGb(e, kAgrTense, 2);
      replace();
      return true;
    // rule 10 "x<D>[AOHINPE]"
    case 119:
      RuInsert(ep, 'X', "be");
      return true;
    // rule 12 "V<MD>[EA]P"
    case 122:
      if (GbHas(e1, kAgrCase, kCaseBitInstrumental)) RuSetPreText(e1, "to be ");
      return true;
    // rule 13 "M<KD>V" -> "R"
    case 124:
      TakePersonNumber(e, s);
      replace();
      return true;
    // rule 28 "[N)]<AO>N"
    case 130:
      if (GbHas(e, kAgrCase, kCaseBitGenitive)) {
        if (Has(s, ru::kTakesGenitive)) SetTranMarker(s, 'g');
        SettleBoth(e, 0);
        if (Has(e, ru::kProperNoun) && Has(e, sem::kGeography)) {
          Set(e, ru::kHasArticle);
          Set(e, ru::kDefinite);
        } else if (Has(s, ru::kHasArticle) && GbZero(s, kAgrNumber)) {
          if (Has(s, ru::kDefinite)) {
            Set(e, ru::kHasArticle);
            Set(e, ru::kDefinite);
          } else if (Has(s, ru::kIndefinite)) {
            Set(e, ru::kNoArticle);
          }
        }
        if (in_word* of = RuInsert(sp + 1, 'P', "of")) {
          SetGb(of, kAgrAspect, 1);
          SetGb(of, kAgrPassive, 100);
        }
      }
      return true;
    // rule 29 "[*Jj][SRN]AB"
    case 131:
      if (s1 != nullptr) {
        const unsigned char person = s1->agr[kAgrPerson], number = s1->agr[kAgrNumber];
        if (in_word* be = RuInsert(ep - 1, 'X', "be")) {
          SetGb(be, kAgrPerson, person);
          SetGb(be, kAgrNumber, number);
        }
      }
      return true;
    // rule 15 "`смог`[XYV]"
    case 133:
      if (GbZero(e, kAgrPerson) && GbZero(e, kAgrNumber) && GbZero(e, kAgrPassive) && !GbHas(e, kAgrFlags, kFlImperative)) {
        SetClass(s, 'V');
        RebuildSentence();
      }
      return true;
    // rule 14 "`должен`XV"
    case 134:
      RuSetPreText(e, "to ");
      SetClass(s, kDeleted);
      RebuildSentence();
      return true;
    // rule 16 "[*:;]Б"
    case 135:
      RuSetPreText(e, "it is ");
      return true;
    // rule 25 "N<A>N"
    case 148:
      if (Has(s, ru::kGerund) && !Has(e, ru::kNoArticle) && GbHas(e, kAgrCase, kCaseBitGenitive)) {
        if (GbIs(e, kAgrNumber, 2)) {
          SetGb(e, kAgrNumber, 0);
          Clear(e, ru::kPlural);
        }
        if (Has(s, ru::kNotGerund)) SetTranMarker(s, 'g');
        if (in_word* the = RuInsert(sp + 1, 'T', "the")) SetGb(the, kAgrAspect, 1);
      } else {
        stay();
      }
      return true;
    // rule 27 "[*V]`подобный`N" -> ".`Osuch a`"
    case 150:
      if (GbZero(e, kAgrNumber)) replace();
      return true;

    // ---- Table 2, over the phrase groups ----
    // rule 3 "R<$>J<P>V"
    case 204: {
      in_word* k = RuWordAt(RuFirstOfClass(sp + 1, ep, 'J'));
      if (SameGb(s, e, kAgrNumber) && !SameGb(s, e, kAgrPerson) && Has(k, ru::kFlagSmallC)) TakeGb(e, s, kAgrPerson);
      return true;
    }
    // rule 4 "*З<P>[IHiNW][*PBJ]"
    case 205:
      RuExchange(sp + 1, ep - 1);
      RebuildSentence();
      return true;
    // rule 5 "V<NIHWM>B"
    case 210:
      if (Has(s, ru::kGovernsInfinitive)) SetTranMarker(s, 'b');
      return true;
    // rule 6 "*NP<D>B"
    case 213:
      RuInsert(sp + 2, 'X', "be");
      return true;
    // rules 7 "[RSN#,]<P>E", 8 "~[X]E"
    case 214:
      if ((EntryIs(e, 'V') || EntryIs(e, 'E') || EntryIs(e, 'e')) && GbSet(e, kAgrShort)) {
        const unsigned char number = e->agr[kAgrNumber];
        if (in_word* be = RuInsert(ep, 'X', "be")) {
          SetGb(be, kAgrPerson, 3);
          SetGb(be, kAgrNumber, number);
        }
      }
      return true;
    // rule 9 "*[RS]N"
    case 215:
      {
      const unsigned char person = s->agr[kAgrPerson], number = s->agr[kAgrNumber];
      if (in_word* be = RuInsert(sp + 2, 'X', "be")) {
        SetGb(be, kAgrPerson, person);
        SetGb(be, kAgrNumber, number);
        }
      }
      return true;
      // rule 10 "PyN"
      case 218:
        RuMove(sp, sp + 1, 2);
        return true;
      // rule 11 "P,N,<NW,>[j*]"
      case 220:
        for (int k = sp + 1; k < ep; ++k) {
          if (Is(RuWordAt(k), '*')) break;
          if (Is(RuWordAt(k), ',')) {
            SetClass(RuWordAt(k), '&');
            RebuildSentence();
          }
        }
        return true;
      // rule 12 "[*:;J]NY[WN]"
      case 230:
        if (s1 != nullptr && Has(s1->head, ru::kAbstractNoun)) {
          RuExchange(sp + 1, ep);
          RebuildSentence();
        }
        return true;
      // rule 13 "[*:;J]<PD>V<PA>[:;*JsB]"
      case 236: {
        in_word* k = RuWordAt(RuFirstOfClass(sp + 1, ep, 'V'));
        const short kp = RuFirstOfClass(sp + 1, ep, 'V');
        if (GbZero(k, kAgrNumber) && GbIs(k, kAgrPerson, 3) && GbIs(k, kAgrFlags, kFlReflexive)) {
          if (in_word* it = RuInsert(kp, 'R', "")) {
            Set(it, ru::kSubjectIt);
            SetGb(it, kAgrPerson, 3);
          }
        }
        return true;
    }
    // rule 14 "[*:;J]<PD>V"
    case 237: {
      const short kp = RuFirstOfClass(sp + 1, ep, 'V');
      in_word* k = RuWordAt(kp);
      if (GbSet(k, kAgrNumber) && (GbIs(k, kAgrPerson, 1) || GbIs(k, kAgrPerson, 2))) {
        const unsigned char person = k->agr[kAgrPerson];
        if (in_word* we = RuInsert(kp, 'R', "")) {
          SetGb(we, kAgrNumber, 1);
          SetGb(we, kAgrPerson, person);
        }
      }
      return true;
    }

    // ---- Table 3, over the words ----
    // rule 2 "V<wAO>NN"
    case 301:
      if (!Has(s, ru::kDativeObject) && GbHas(e, kAgrCase, kCaseBitDative) && GbHas(e, kAgrCase, kCaseBitGenitive)) {
        SetGb(e, kAgrCase, kCaseBitGenitive);
      } else if (GbZero(s, kAgrPassive) && GbHas(e1, kAgrCase, kCaseBitDative) &&
                 (GbHas(e, kAgrCase, kCaseBitAccusative) || GbZero(e, kAgrCase) || GbIs(e, kAgrNumber, 2))) {
        if (GbZero(e1, kAgrNumber) && !MarkIs(e1, '=')) SetGb(e1, kAgrAspect, 2);
        RuInsert(ep, 'T', TakesIndefinite(e) ? "a" : "");
      } else if (!GbHas(e1, kAgrCase, kCaseBitDative) || GbHas(e1, kAgrCase, kCaseBitAccusative)) {
        if (!GbHas(e, kAgrCase, kCaseBitGenitive)) RuInsert(ep, 't', "");
      } else {
        if (GbZero(e, kAgrCase) || GbHas(e, kAgrCase, kCaseBitAccusative)) SetGb(e, kAgrCase, kCaseBitAccusative);
        RuInsert(ep - 1, 'p', "to");
      }
      return true;
    // rule 3 "[EV]<D>N[*,CJs]"
    case 302:
      if (!Has(s, ru::kFlagO) && GbHas(e1, kAgrCase, kCaseBitDative) && !GbHas(e1, kAgrCase, kCaseBitAccusative))
        RuInsert(ep - 1, 'p', "to");
      return true;
    // rule 4 "KYN" -> " "
    case 303:
      RuSetPreText(e, "no ");
      SetTranMarker(e, 'k');
      replace();
      return true;
    // rules 5 "[EЗ]<AOoDsм>N", 6 "[EЗ]M"
    case 306:
      if (GbHas(e, kAgrCase, kCaseBitInstrumental) && !Has(s, ru::kFlagO)) {
        SettleBoth(e, 0);
        RuInsert(Is(s1, 'D') ? sp + 2 : sp + 1, 'p', "by");
      }
      return true;
    // rule 7 "[EЗ]#"
    case 307:
      if (GbSet(s, kAgrPassive)) RuInsert(ep, 'p', "by");
      return true;
    // rules 8 "VM", 9 "V<AO>N"
    case 308:
      if (GbSet(s, kAgrPassive) && !Has(s, ru::kFlagO) && GbHas(e, kAgrCase, kCaseBitInstrumental)) {
        SettleBoth(e, 0);
        RuInsert(sp + 1, 'p', "by");
      }
      return true;
    // rule 10 "[VN]pNN"
    case 311:
      if (GbHas(e, kAgrCase, kCaseBitGenitive)) SettleBoth(e, 0);
      RuInsert(ep, 'T', GbZero(e, kAgrNumber) ? "a" : "the");
      return true;
    // rule 11 "[*,P]N<AO>NC<AO>N[,P*]"
    case 312:
      if (GbHas(e1, kAgrCase, kCaseBitGenitive | kCaseBitInstrumental)) {
        if (Has(e1, ru::kAdjectiveReading) || Has(s1, ru::kFlagSmallI)) {
          SetClass(e1, 'A');
          RuMove(sp + 1, sp + 2, ep - sp - 2);
        } else if (Has(s1, ru::kGerund)) {
          SetTranMarker(s1, 'g');
          SetClass(e1, 'A');
          RuMove(sp + 1, sp + 2, ep - sp - 2);
        }
      }
      return true;
    // rule 12 "[*TP,C&JXYVOEg]NNN[*,C&PJj#]"
    case 313: {
      in_word* w1 = RuWordAt(ep - 1);
      in_word* w2 = RuWordAt(ep - 2);
      if ((Has(w1, ru::kAdjectiveReading) || Has(w2, ru::kFlagSmallI)) && GbHas(w1, kAgrCase, kCaseBitGenitive)) {
        SetClass(w1, 'A');
        SetClass(w2, 'A');
        SettleBoth(w1, 0);
        RuExchange(sp + 1, ep - 1);
        RebuildSentence();
      }
      return true;
    }
    // rules 13 "~[AO]N<AO>N[*,C&-PpJj#()UVXYx]", 14 "~[AO]NN[AO]"
    case 314:
      if (GbHas(e1, kAgrCase, kCaseBitGenitive | kCaseBitInstrumental) && !Has(s1, ru::kNounFlagSmallP) &&
          (Has(e1, ru::kAdjectiveReading) || Has(s1, ru::kFlagSmallI))) {
        SetClass(e1, 'A');
        RuMove(sp + 1, sp + 2, ep - sp - 2);
      }
      return true;
    // rule 15 "[*C&PJjV]<A>N#[*C&PJj(]"
    case 318:
      if (MarkIs(e1, '=')) RuMove(sp + 1, ep - 1);
      return true;
    // rule 16 "O<хAD>N"
    case 325:
      if (MarkIs(s, 'w') && Has(s, ru::kDefinite)) AppendTranslation(s, " the");
      return true;
    // rule 17 "VM<A>N"
    case 326:
      if (TakesIndefinite(e)) SetGb(e, kAgrAspect, 1);
      return true;
    // rule 18 "tN"
    case 327:
      if (TakesIndefinite(e) && !MarkIs(e, '=')) {
        RuSetTranslation(s, "a");
        SetClass(s, 'T');
        RebuildSentence();
      }
      return true;
    // rule 19 "KVTN"
    case 328:
      // Only the genitive after a negation says "none of them" (не вижу
      // ошибок: do not see any errors); an accusative names the thing
      // itself (Не закрывайте окно: Do not close the window).
      if (!GbHas(e, kAgrCase, kCaseBitGenitive) || GbHas(e, kAgrCase, kCaseBitAccusative)) return true;
      RuSetTranslation(e1, "any");
      SetClass(e1, 'O');
      RebuildSentence();
      return true;
    // rule 20 "R<xXKkDTAO>N"
    case 330:
      if (Has(e, ru::kAnimate)) SetTranMarker(s, 'p');
      return true;
    // rule 22 "З"
    case 331: {
      // A perfective participle with no tense is the state its action left:
      // "has been" (The file has been deleted), the present perfect.
      // Russian forms the short passive participle from perfective verbs:
      // one the data did not mark perfective (удалён) still tells of a
      // result when no быть gives it a tense.
      // A label or status line without a final stop keeps the plain state
      // (Process cancelled: is cancelled).
      const bool state = StateParticiple(s) || (sentence_mark != 10 && GbSet(s, kAgrShort) &&
                                                 GbSet(s, kAgrPassive) && GbZero(s, kAgrTense) &&
                                                 s->entry_cls == 'V' && !Has(s, ru::kImperfectiveOnly));
      SetClass(s, 'E');
      SetGb(s, kAgrPassive, 1);
      const bool be = !state && (GbZero(s, kAgrAspect) || GbSet(s, kAgrTense));
      const unsigned char tense = s->agr[kAgrTense];
      const bool takeTense = GbZero(s, kAgrAspect);
      if (!takeTense) SetGb(s, kAgrShort, 1);
      const unsigned char person = s->agr[kAgrPerson], number = s->agr[kAgrNumber];
      // The auxiliary goes before a negation, where English says it
      // (The server is not available) and where its subject finds it.
      const in_word* before = RuWordAt(sp - 1);
      const bool negated = before != nullptr && before->cls == 'K' && LemmaIs(before, "не"_w1251);
      const int at = negated ? sp - 1 : sp;
      if (in_word* aux = RuInsert(at, be ? 'X' : state ? 'Y' : 'x', be ? "be" : state ? "have" : "will")) {
        if (takeTense) SetGb(aux, kAgrTense, tense);
        SetGb(aux, kAgrPerson, person);
        SetGb(aux, kAgrNumber, number);
        if (state) RuPrependPreText(s, "been ");
        // A noun subject that words stand between (Запись по таймеру
        // закончена) is out of reach of the rule that gives a verb its
        // subject's person: the clause's opening noun gives it here.
        if (person == 0 && at > 1) {
          int b = at - 1;
          bool verb = false;
          while (b > 0 && RuWordAt(b) != nullptr && std::strchr(",;:C*", RuWordAt(b)->cls) == nullptr) {
            verb = verb || std::strchr("VXxYUBE", RuWordAt(b)->cls) != nullptr;
            --b;
          }
          int f = b + 1;
          while (f < at && RuWordAt(f) != nullptr && std::strchr("TtAO", RuWordAt(f)->cls) != nullptr) ++f;
          const in_word* subject = RuWordAt(f);
          if (!verb && f < at && subject != nullptr && subject->cls == 'N' &&
              (!GbSet(subject, kAgrCase) || GbHas(subject, kAgrCase, kCaseBitNominative)))
            SetGb(aux, kAgrPerson, 3);
        }
      }
      m.resume = static_cast<short>(sp + 1);
      return true;
    }
    // rule 23 "[XY^]<A>N"
    case 339:
      if (!Has(e, ru::kNoArticle) && !Has(e, sem::kAction)) {
        if (in_word* t = RuInsert(sp + 1, 'T', "")) Set(t, ru::kIndefinite);
      }
      return true;
    // rule 24 "P<{}TAOdDIHi-()>[N#]"
    case 345: {
      const unsigned char other = tgt::PrepositionLetter(s);
      if (Has(e, sem::kTime) && Has(s, sem::kTime) && !MarkIs(s, 'w')) {
        SetTranMarker(s, 't');
        SetGb(s, kAgrTense, 1);
      } else if (Has(e, sem::kCondition) && Has(s, sem::kCondition)) {
        SetTranMarker(s, '1');
      } else if (((other == 0xE8 || other == 0xE3) && (Has(e, sem::kMeasure) || Has(e, sem::kNumber))) ||
                 (other == 0xE7 && Has(e, sem::kMeasure))) {
        SetTranMarker(s, 0xCC);
      }
      return true;
    }
    default:
      return false;
  }
}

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
    if (MarkIs(e, 'w') || e->feat != 0 || ru::PrepositionLetter(e) != ru::PrepositionLetter(s) ||
        ru::PrepositionLetter(s) < 0xE0 || ru::PrepositionLetter(s) > 0xEE)
      return;
    SetMark(e, 'P');
    const unsigned n = Get(s, ru::kPrepositionNumber);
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
    // rule 5 "[IHiW]<KD>[XY]"
    case 102:
    // rule 8 "WY"
    case 146:
      SetGb(e, kAgrPerson, 3);
      SetGb(e, kAgrNumber, 1);
      return true;
    // rule 6 "[gGV]<DNM>P"
    case 104:
      if (!(Is(e1, 'P') && MarkIs(e1, 'P'))) governedPreposition();
      return true;
    // rule 10 "[WN]M"
    case 110:
      if (GbHas(e, kAgrCase, kCaseBitDative)) RuSetPreText(e, "to ");
      return true;
    // rule 11 "[*J]M<XK>VN"
    case 112:
      if (BeforeFirstParen(e1) == 'i') {
        SetTranMarker(e1, 'i');
        RuExchangeBlocks(sp + 1, ep, 1);
        RebuildSentence();
      }
      return true;
    // rule 12 "мN"
    case 113:
      RuExchange(sp, ep);
      RebuildSentence();
      return true;
    // rule 13 ",NL[XYVU]"
    case 114:
      RuExchange(sp + 1, ep - 1);
      RebuildSentence();
      return true;
    // rule 14 "JNK[UXYV]"
    case 115:
      if (Has(s, ru::kNegation)) {
        SetClass(e1, kDeleted);
        RebuildSentence();
      }
      return true;
    // rule 18 "DP[*,CJ]"
    case 118:
      RuExchange(sp, ep - 1);
      RebuildSentence();
      return true;
    // rule 19 "VSBV"
    case 120:
      SetClass(s1, 'M');
      RuMove(sp + 1, ep - 1, 2);
      return true;
    // rule 20 "USV"
    case 121:
      SetClass(s1, 'M');
      RuMove(sp + 1, ep);
      return true;
    // rule 21 "BSKBV"
    case 122:
      SetClass(s1, 'M');
      SetClass(s, kDeleted);
      RuMove(sp + 1, ep - 2, 3);
      return true;
    // rule 22 "VP<M>N[*sJ]"
    case 123:
    // rules 25 "[J*(]<UxKD>XE[NIHiW][*JP;)]", 26 "[J*(]<KD>XE[NIHiW][*JP;)]"
    case 126:
      RuMove(sp + 1, ep - 1);
      return true;
    // rule 23 "EpNN"
    case 124:
      RuMove(sp, ep);
      return true;
    // rule 24 "мV<NPM>[;*]"
    case 125:
      RuMove(sp, sp + 1, ep - sp - 1);
      return true;
    // rules 27 "[;*]<JPg>P<DxU>XE[NIW][*JP]", 28 "[;*]<JPg>P<DxU>[VXY][NIW][*JP]"
    case 127: {
      int k = ep - 2;
      while (k > sp && !Is(RuWordAt(k), 'P')) --k;
      if (Is(RuWordAt(k), 'P')) {
        NewSubjectArticle(RuWordAt(ep - 1));
        RuExchange(k, ep - 1);
        RebuildSentence();
      }
      return true;
    }
    // rule 29 "`как`V[NWI]<EAPM>[,;*]"
    case 128:
      if (Is(s, 'Q') && GbSet(s1, kAgrPerson)) RuMove(sp + 1, sp + 2, ep - sp - 2);
      return true;
    // rule 30 "A<,>sNV"
    case 130:
      if (Has(s, ru::kShortForm) && GbZero(s, kAgrNumber) && GbZero(s, kAgrGender)) {
        SetGb(e, kAgrPerson, 0);
        SetGb(e, kAgrNumber, 0);
        SetGb(e, kAgrTense, 0);
        RuInsert(ep, 'U', "should");
      }
      return true;
    // rule 31 "s[SRNIW][UVXY]"
    case 135:
      SetGb(e, kAgrAspect, 0);
      return true;
    // rules 3 "[VE]<,>s[SRN]`мочь`V", 4 "[VE]<,>s[SRN]`смочь`V"
    case 141:
      if (Has(s, ru::kThatClause) && Has(s, ru::kFlagL)) {
        SetClass(s, 'E');
        SetClass(RuWordAt(ep - 3), 'B');
        SetClass(e1, 'X');
        RuSetTranslation(e1, "be");
        TakeGb(e1, s, kAgrTense);
        RuMove(sp, ep - 2, 2);
      }
      return true;
    // rule 2 "`следовать`<D>V" -> "U"
    case 143:
      if (!Is(s, 'A')) replace();
      return true;
    // rule 1 "*<P>`следовать`<D>V"
    case 144: {
      const short kp = RuFirstOfClass(sp, ep, 'V');
      in_word* k = kp < ep ? RuWordAt(kp) : nullptr;
      if (k != nullptr && GbZero(k, kAgrGender) && GbZero(e, kAgrPerson)) {
        SetClass(k, 'A');
        Set(k, ru::kShortForm);
        RebuildSentence();
      }
      return true;
    }
    // rule 7 "NY"
    case 145:
      if (s->head != nullptr && Is(s->head, 'N')) {
        SetGb(e, kAgrPerson, 3);
        TakeGb(e, s->head, kAgrNumber);
      }
      return true;
    // rule 9 "*NX"
    case 147:
      if (s1 != nullptr && s1->head != nullptr && Is(s1->head, 'N') && GbZero(e, kAgrPerson)) {
        SetGb(e, kAgrPerson, 3);
        TakeGb(e, s1->head, kAgrNumber);
      }
      return true;
    // rule 32 "NKV"
    case 150:
      if (s->grp_cls == 'k') {
        SetClass(e1, kDeleted);
        RebuildSentence();
      }
      return true;

    // ---- Table 2, over the words ----
    // rule 0 "[RS]<KD>[XYV]"
    case 201:
      TakePersonNumber(e, s);
      return true;
    // rule 1 "x<KD>[XYV]"
    case 202:
      SetGb(e, kAgrPerson, 0);
      return true;
    // rule 2 "[NA]<D>P"
    case 204:
      governedPreposition();
      return true;
    // rule 3 "[VGE]<A>N"
    case 206: {
      const unsigned n = Get(s, ru::kPrepositionNumber);
      if (Has(s, ru::kTakesDative) && GbHas(e, kAgrCase, kCaseBitDative)) {
        if (n == 1) {
          SetTranMarker(s, 'a');
          if (in_word* p = RuInsert(sp + 1, 'P', "Е"_w1251)) SetGb(p, kAgrPassive, 'a');
        }
      } else if (Has(s, ru::kTakesInstrumental) && GbHas(e, kAgrCase, kCaseBitInstrumental) && (n == 1 || n == 2)) {
        SetTranMarker(s, 'i');
        RuInsert(sp + 1, 'P', n == 1 ? "of" : "from");
      }
      return true;
    }
    // rule 6 "[*J]<D>XE"
    case 220:
      RuSetPreText(s1, GbZero(e, kAgrNumber) ? "it " : "they ");
      return true;
    // rule 7 "~UKV"
    case 223:
      if (GbIs(e, kAgrFlags, kFlImperative)) {
        RuSetPreText(e1, "do ");
      } else if (GbZero(e, kAgrNumber) && GbZero(e, kAgrPerson)) {
        RuInsert(ep, 'B', "to");
      } else {
        const unsigned char tense = e->agr[kAgrTense], person = e->agr[kAgrPerson], number = e->agr[kAgrNumber];
        SetGb(e, kAgrTense, 0);
        SetGb(e, kAgrPerson, 0);
        SetGb(e, kAgrNumber, 0);
        if (in_word* d = RuInsert(sp + 1, 'X', "do")) {
          SetGb(d, kAgrTense, tense);
          SetGb(d, kAgrPerson, person);
          SetGb(d, kAgrNumber, number);
        }
      }
      return true;
    // rule 8 "V"
    case 230: {
      const unsigned char tense = s->agr[kAgrTense];
      if (tense == 2 || (tense == 0 && GbIs(s, kAgrAspect, 1) && GbSet(s, kAgrPerson))) {
        const bool first = GbIs(s, kAgrPerson, 1);
        SetGb(s, kAgrPerson, 0);
        SetGb(s, kAgrNumber, 0);
        RuInsert(sp, 'x', first ? "shall" : "will");
      } else if (tense == 1 && GbIs(s, kAgrAspect, 1) && GbSet(s, kAgrPerson)) {
        SetClass(s, 'E');
        const unsigned char person = s->agr[kAgrPerson], number = s->agr[kAgrNumber];
        if (in_word* have = RuInsert(sp, 'Y', "have")) {
          SetGb(have, kAgrPerson, person);
          SetGb(have, kAgrNumber, number);
        }
      }
      m.resume = static_cast<short>(sp + 2);
      return true;
    }
    // rule 9 "K[XUY]"
    case 238:
      RuExchange(sp, ep);
      RebuildSentence();
      return true;
    // rules 10 "[DK][XY]E", 11 "[DK]x[XV]"
    case 239:
      RuExchange(sp, sp + 1);
      RebuildSentence();
      return true;
    // rule 15 "Vs[RN]"
    case 245:
      if (Has(s, ru::kFlagSmallO)) {
        SetClass(e1, kDeleted);
        RebuildSentence();
      }
      return true;
    default:
      return false;
  }
}
