// The cases of the rule tables around the Russian to French lexical
// choice: what each row of the pre-transfer tables (engine/fromru/tables/
// rufr_pretran1-3.inc) and the post-transfer tables (rufr_posttran1-3.inc)
// does beyond its replacement.
//
// Before the choice, a table over the words inserts the prepositions that
// Russian says with a case ("de" before an infinitive or a genitive, "par"
// before an agent), settles the article bits of nouns and marks the
// prepositions that an entry governs; a table over the phrase groups
// inserts the copula "être" where Russian writes none and "de" or "à"
// before an infinitive that a verb governs; a last table over the words
// inserts the auxiliaries "avoir" and "être" before participles and future
// forms and the empty article words ('T', whose bits 14 and 15 of grammar
// word 5 tell the generator a definite or an indefinite article).
//
// After it, a table over the phrase groups writes "être" for a dash between
// two nouns and marks governed prepositions; a table over the words gives
// verbs the person and number of their pronouns, inserts the "à" or "de"
// that a verb governs and an empty subject pronoun ('R') before a verb that
// opens the sentence; the last table, over the noun groups, puts an
// adjective after its noun.
//
// Two texts are our own choice where the rules leave them open: the
// preposition before an object in the dative after a verb with an
// infinitive ("à", as the dative is in French), and the possessive that a
// reflexive possessive of a feminine owner becomes ("son", which the
// generator agrees with its noun; French possessives do not follow the
// owner's gender).

#include <cstring>
#include <string_view>

#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/fromru/rude_rufr_bits.h"
#include "engine/lookup/class_letters.h"
#include "engine/rufr/rufr_parser.h"
#include "engine/rufr/rufr_transfer_words.h"
#include "engine/rules/parser_base.h"

using namespace zq::literals;
using namespace zq::fromru;
using namespace zq::rudefr;
using namespace zq::rufr;

namespace {

constexpr unsigned char kZhe = "ж"_c1251;
constexpr unsigned char kCyrA = "А"_c1251;
constexpr unsigned char kCyrEm = "М"_c1251;
constexpr unsigned char kCyrPe = "П"_c1251;
constexpr unsigned char kI = "и"_c1251;
constexpr unsigned char kG = "г"_c1251;
constexpr unsigned char kZ = "з"_c1251;
constexpr const char* kDativePreposition = "à"_w1252;
constexpr const char* kOwnPossessive = "son";

// The first decimal digit of n as a character.
unsigned char FirstDigit(unsigned n) { return static_cast<unsigned char>('0' + (n >= 10 ? n / 10 : n)); }

}  // namespace

void CRuFrParser::RuFrMarkPreposition(in_word* s, in_word* e, unsigned char from, unsigned char to) {
  if (s == nullptr || e == nullptr || MarkIs(e, 'w') || Marker(e) != 0) return;
  const unsigned char letter = ru::PrepositionLetter(s);
  if (ru::PrepositionLetter(e) != letter || letter < from || letter > to) return;
  SetMark(e, 'P');
  const unsigned n = Get(s, ru::kPrepositionNumber);
  if (n == 9) {
    SetTranMarker(s, '9');
  } else {
    SetTranMarker(s, FirstDigit(n));
    SetTranMarker(e, FirstDigit(n));
  }
}

bool CRuFrParser::RuFrPreCase(int table, const RuleRow& row, RuleMatch& m) {
  const short s = m.start;
  const short e = m.end;
  in_word* S1 = RuWordAt(s);
  in_word* E = RuWordAt(e);
  in_word* E1 = RuWordAt(e - 1);
  if (S1 == nullptr || E == nullptr) return true;
  in_word* Sw = S1;
  auto article = [this](int pos, ru::Bit kind) {
    if (in_word* t = RuInsert(pos, 'T', "")) Set(t, kind);
    return pos;
  };
  switch (table * 100 + row.action) {
    // rule 0 "A[VY]"
    case 102:
      if (Has(Sw, ru::kGovernsInfinitive) && GbZero(E, kAgrNumber) && GbZero(E, kAgrPerson) &&
          !Has(E, ru::kImperative)) {
        SetClass(Sw, kCyrA);
        SetTranMarker(Sw, 'b');
        Sw->paradigm = 0xFFFF;
        RuInsert(e, 'B', "de");
      }
      return true;
    // rule 4 "V<AO>N<AO>N"
    case 104: {
      const short k = RuFirstOfClass(s + 1, e, 'N');
      if (!Has(Sw, ru::kDativeObject)) return true;
      if (GbShare(Sw, RuWordAt(k), kAgrCase)) {
        RuInsert(k + 1, 't', "");
      } else if (GbShare(Sw, E, kAgrCase)) {
        RuInsert(k + 1, 'p', kDativePreposition);
      }
      return true;
    }
    // rule 5 "ENN<N>[*V]"
    case 107:
      for (int k = s + 1; k < e && k < word_count && !Is(RuWordAt(k), '*'); ++k) {
        in_word* w = RuWordAt(k);
        if ((Gb(w, kAgrNumber) == 0) == (Gb(Sw, kAgrNumber) == 0) &&
            (Gb(w, kAgrCase) == Gb(Sw, kAgrCase) || GbShare(w, Sw, kAgrCase))) {
          RuInsert(k, 't', "");
          break;
        }
      }
      return true;
    // rule 6 "B<AO>N"
    case 108:
    // rule 1 "[пЧ]<AOIH>N"
    case 112:
      if (GbShare(Sw, E, kAgrCase)) {
        SetClass(Sw, 'P');
        RebuildSentence();
      }
      return true;
    // rule 2 "п<w>P"
    case 113:
      if (MarkIs(Sw, 'w') && MarkIs(E, 'w')) {
        SetClass(Sw, 'P');
        RebuildSentence();
      }
      return true;
    // rule 7 "[IH]<AO>N"
    case 115:
      return DeFrPreCase(table, row, m);
    // rule 9 "AP"
    case 120:
      if (MarkIs(Sw, 'w') && MarkIs(E, 'w')) {
        SetGb(Sw, kAgrAspect, 2);
      } else if (!MarkIs(E, 'w') && Marker(E) == 0 && ru::PrepositionLetter(Sw) == ru::PrepositionLetter(E) &&
                 ru::PrepositionLetter(Sw) >= 0xE0 && ru::PrepositionLetter(Sw) <= 0xF4) {
        SetMark(E, 'P');
        const unsigned n = Get(Sw, ru::kPrepositionNumber);
        if (n == 9) {
          SetTranMarker(Sw, '9');
        } else {
          SetTranMarker(Sw, FirstDigit(n));
          SetTranMarker(E, FirstDigit(n));
          SetGb(Sw, kAgrAspect, 2);
        }
      }
      return true;
    // rule 10 "[EЗ]<AO>N"
    case 127:
      if (GbHas(E, kAgrCase, kCaseBitInstrumental)) {
        SettleBoth(E, 0);
        RuInsert(s + 1, 'P', "par");
      }
      return true;
    // rule 11 "V<A>N"
    case 129:
      if (!Has(E, ru::kIndefinite) && !Has(E, ru::kNoArticle)) {
        Set(E, ru::kHasArticle);
        Set(E, ru::kDefinite);
      }
      return true;
    // rule 12 "NЙ"
    case 131:
      return DeFrPreCase(table, row, m);
    // rule 13 "P<A>NC<A>N"
    case 135: {
      const short mpos = RuFirstOfClass(s + 1, e, 'N');
      in_word* M = RuWordAt(mpos);
      if (M == nullptr || !(SameGb(E, M, kAgrCase) || GbShare(E, Sw, kAgrCase))) return true;
      if (!Has(M, ru::kHasArticle) && Has(Sw, ru::kHasArticle)) {
        Set(M, ru::kHasArticle);
        Take(M, Sw, ru::kDefinite);
      }
      const short k = RuFirstOfClass(s + 2, e, 'C');
      Take(E, M, ru::kHasArticle);
      Take(E, M, ru::kNoArticle);
      Take(E, M, ru::kDefinite);
      SetClass(RuWordAt(k), '&');
      if (GbIs(E, kAgrNumber, 2) && GbHas(E, kAgrCase, kCaseBitGenitive)) SetGb(E, kAgrNumber, 0);
      const char* tran = TranOf(Sw);
      if (MarkIs(Sw, 'w') && isflex(tran, static_cast<short>(std::strlen(tran)), " de") != 0)
        SetGb(Sw, kAgrPassive, 100);
      if (Gb(Sw, kAgrPassive) == 100) {
        if (in_word* de = RuInsert(k + 1, 'P', "de")) {
          SetGb(de, kAgrAspect, 1);
          SetGb(de, kAgrPassive, 100);
        }
      }
      return true;
    }
    // rule 14 "NC<A>N"
    case 136:
      if (Gb(E, kAgrCase) == 0) {
        const short k = RuFirstOfClass(s + 1, e, 'C');
        Take(E, Sw, ru::kHasArticle);
        Take(E, Sw, ru::kNoArticle);
        Take(E, Sw, ru::kDefinite);
        SetClass(RuWordAt(k), '&');
      }
      return true;

    // rule 1 "UYDN"
    case 201:
      return DeFrPreCase(table, row, m);
    // rule 3 "R<KD>A<PD>*"
    case 205: {
      in_word* k = RuWordAt(RuFirstOfClass(s + 1, e, 'A'));
      if (Has(k, ru::kFlagO)) SetTranMarker(k, 'a');
      RuInsert(s + 1, 'X', kEtre);
      return true;
    }
    // rule 4 "*<C>N<D>A<P>*"
    case 206: {
      const short kp = RuFirstOfClass(s + 1, e, 'A');
      in_word* k = RuWordAt(kp);
      if (k == nullptr || EntryIs(k, kCyrPe) || MarkIs(k, 'w')) return true;
      in_word* n = RuWordAt(RuFirstOfClass(s + 1, e, 'N'));
      if (n != nullptr && n->head != nullptr && Is(n->head, 'N') && n->head->agr[kAgrNumber] == k->agr[kAgrNumber] &&
          Is(k, 'A')) {
        if (in_word* x = RuInsert(kp, 'X', kEtre)) SetGb(x, kAgrPerson, 3);
      }
      return true;
    }
    // rule 5 "[VGgE]V"
    case 208:
      if (Has(Sw, ru::kGovernsInfinitive) && GbZero(E, kAgrNumber) && GbZero(E, kAgrPerson)) {
        SetTranMarker(Sw, 'b');
        RuInsert(e, 'B', Has(Sw, ru::kFlagSmallP) ? kA : "de");
      }
      return true;
    // rule 6 "[N#?Q]V"
    case 209:
      if (GbZero(E, kAgrNumber) && GbZero(E, kAgrPerson) && !GbHas(E, kAgrFlags, kFlImperative)) {
        // Нечего + infinitive: nothing left to do, rien à and no article
        // (Нечего сохранять: Rien à enregistrer).
        const bool nothing = TextIs(Sw, "нечего"_w1251);
        RuInsert(e, 'B', nothing ? "à"_w1252 : "de");
        if (nothing) Set(Sw, ru::kNoArticle);
      }
      return true;
    // rule 7 "*[RS]N"
    case 215:
      if (in_word* x = RuInsert(e, 'X', kEtre)) TakePersonNumber(x, Sw);
      return true;
    // rule 8 "PyN"
    case 218:
      RuMove(s, s + 1, 2);
      return true;
    // rule 9 "P,N,<NW,>[j*]"
    case 220:
      return DeFrPreCase(table, row, m);

    // rule 0 "[EV]<D>N[*,;CJsDPN]"
    case 302:
      // The object of a command is the one in front of the reader: Save the
      // file, Speichern Sie die Datei, Fermez les fenêtres.
      if (CommandLike(s) && !Has(E1, ru::kNoArticle)) {
        const bool fresh = GbZero(E1, kAgrNumber) && (BringsNewObject(Sw) || (ChoosesOne(Sw) && !Is(E, 'P')));
        article(e - 1, fresh ? ru::kIndefinite : ru::kDefinite);
        return true;
      }
      if (GbZero(E1, kAgrNumber) && !Has(E1, ru::kNoArticle))
        article(e - 1, Has(E1, ru::kDefinite) && !SingularObjectIsNew(s, nullptr) ? ru::kDefinite
                                                                                   : ru::kIndefinite);
      else if (const int kind = PluralObjectArticle(s, static_cast<short>(e - 1)); kind != 0)
        article(e - 1, kind == 1 ? ru::kDefinite : ru::kIndefinite);
      return true;
    // rule 1 "[EV]<A>N[*,;CJsPN]"
    case 303:
      if (CommandLike(s) && !Has(E1, ru::kNoArticle)) {
        // A thing asked for by its degree is one of its kind: Utilisez un
        // mot de passe plus long.
        const std::string_view degree(TranOf(RuWordAt(s + 1)));
        const bool fresh = Gb(E1, kAgrNumber) == 0 && (NamesNewThing(RuWordAt(s + 1)) || BringsNewObject(Sw) ||
                                                       degree.starts_with("plus ") || degree.starts_with("moins "));
        article(s + 1, fresh ? ru::kIndefinite : ru::kDefinite);
        return true;
      }
      if (GbZero(E1, kAgrNumber) && !Has(E1, ru::kNoArticle))
        article(s + 1, (Has(E, ru::kDefinite) || LemmaIs(RuWordAt(s + 1), "тот же"_w1251) || KnownOne(RuWordAt(s + 1))) &&
                               !SingularObjectIsNew(s, RuWordAt(s + 1))
                           ? ru::kDefinite
                           : ru::kIndefinite);
      else if (const int kind = PluralObjectArticle(s, static_cast<short>(e - 1)); kind != 0)
        article(s + 1, kind == 1 ? ru::kDefinite : ru::kIndefinite);
      return true;
    // rule 2 "N<A>PN"
    case 310:
      if (ru::PrepositionLetter(E1) == kZhe && Has(Sw, sem::kCharacteristic) &&
          GbIs(E, kAgrCase, kCaseBitPrepositional))
        SetTranMarker(E1, 'd');
      return true;
    // rule 3 "R<V>O"
    case 319:
      if (Has(E, ru::kPossessive) && Has(E, sem::kFlagSmallD)) {
        E->agr[kAgrNumber] = Sw->agr[kAgrNumber];
        E->agr[kAgrPerson] = Sw->agr[kAgrPerson];
        E->agr[kAgrGender] = Sw->agr[kAgrGender];
        if (E->agr[kAgrGender] == 2) RuSetTranslation(E, kOwnPossessive);
      }
      return true;
    // rule 4 "ON"
    case 320:
      if (GbSet(Sw, kAgrNumber) && Has(Sw, ru::kFlagX)) {
        if (in_word* t = RuInsert(e, 'T', "")) {
          Set(t, ru::kDefinite);
          SetGb(t, kAgrAspect, 1);
        }
      }
      return true;
    // rule 5 "V"
    case 330:
      if (Gb(Sw, kAgrAspect) != 0 && Gb(Sw, kAgrTense) == 1) {
        SetClass(Sw, 'E');
        in_word* subject = PronounBefore([this](int k) { return RuWordAt(k); }, s);
        if (in_word* y = RuInsert(s, 'Y', "avoir")) {
          TakePersonNumber(y, subject != nullptr && Gb(subject, kAgrPerson) != 0 ? subject : Sw);
          // Kept for a verb that turns out to take être, whose participle
          // agrees with its subject (Elle est partie).
          SetGb(y, kAgrGender, Gb(Sw, kAgrGender));
        }
        // The participle after avoir does not take its subject's gender and
        // number (Vous avez enregistré, Elles ont fermé).
        SetGb(Sw, kAgrNumber, 0);
        SetGb(Sw, kAgrGender, 1);
        m.resume = static_cast<short>(s + 1);
      } else if (Gb(Sw, kAgrTense) == 0 && Gb(Sw, kAgrAspect) == 1 && Gb(Sw, kAgrPerson) != 0) {
        SetGb(Sw, kAgrTense, 2);
      }
      return true;
    // rule 6 "З"
    case 331: {
      SetClass(Sw, 'E');
      // The state a finished action left: the present of être (Le fichier
      // est ouvert).
      const bool plain = Sw->agr[kAgrAspect] == 0 || Sw->agr[kAgrTense] != 0 || StateParticiple(Sw);
      // After a negation the rule that gives a verb its subject's person
      // no longer sees the subject: the word before не gives it here (Le
      // serveur n'est pas disponible).
      const in_word* before = RuWordAt(s - 1);
      in_word* subject = before != nullptr && before->cls == 'K' && LemmaIs(before, "не"_w1251) ? RuWordAt(s - 2) : nullptr;
      if (subject != nullptr && subject->cls != 'N' && (subject->cls != 'R' || GbZero(subject, kAgrPerson)))
        subject = nullptr;
      if (in_word* x = RuInsert(s, plain ? 'X' : 'x', kEtre)) {
        TakePersonNumber(x, Sw);
        if (subject != nullptr) {
          TakePersonNumber(x, subject);
          if (subject->cls == 'N') SetGb(x, kAgrPerson, 3);
        }
        if (Sw->agr[kAgrAspect] == 0) x->agr[kAgrTense] = Sw->agr[kAgrTense];
        m.resume = static_cast<short>(s + 1);
      }
      if (Sw->agr[kAgrAspect] != 0) Sw->agr[kAgrShort] = 1;
      return true;
    }
    // rule 7 "[*:;)J]<A>N"
    case 338:
      if (GbIs(E, kAgrNumber, 2) && GbHas(E, kAgrCase, kCaseBitGenitive)) {
        SetGb(E, kAgrNumber, 1);
        Clear(E, ru::kSingular);
        Clear(E, ru::kPlural);
        SetGb(E, kAgrCase, 0);
      }
      return true;
    // rule 8 "[*;:PJC][AO]"
    case 339:
      if (Is(Sw, 'P') && Gb(Sw, kAgrAspect) != 0) return true;
      if (sentence_mark != 10 && (Has(E, ru::kDefinite) || Has(E, ru::kIndefinite))) {
        if (in_word* t = RuInsert(e, 'T', "")) {
          Take(t, E, ru::kDefinite);
          Take(t, E, ru::kIndefinite);
        }
      }
      return true;
    // rule 9 "[*:;)PJC]<A>N"
    case 340:
      // A heading names its subject bare: Erreur du système de fichiers,
      // Informations de débogage.
      // A label's complement in the genitive is bare as well: Nom
      // d'utilisateur, Erreur d'insertion.
      // An act that names the kind of a thing is bare in a sentence too
      // (Ouvrez le fichier de configuration, Une erreur de chargement),
      // unless the head is an act itself (l'installation de la mise à jour).
      if (Is(Sw, 'P') && std::strcmp(TranslationOf(Sw), "de") == 0 && s + 1 == e && GbZero(E, kAgrNumber) &&
          Is(RuWordAt(s - 1), 'N') && !Has(E, ru::kProperNoun) && ActionNoun(E, TranOf(E)) &&
          !ActionNoun(RuWordAt(s - 1), TranOf(RuWordAt(s - 1))))
        return true;
      if (!((Is(Sw, '*') || ((sentence_mark == kLabelMark || sentence_mark == ':') && Is(Sw, 'P') && std::strcmp(TranslationOf(Sw), "de") == 0 &&
                             !IsAll(RuWordAt(s + 1)) && !ActionNoun(RuWordAt(s - 1), TranOf(RuWordAt(s - 1))))) &&
            Heading()) &&
          !Has(E, ru::kNoArticle))
        // What an act makes is new to the reader: Création d'un nouveau
        // dossier.
        article(s + 1, Has(E, ru::kIndefinite) || (Is(Sw, 'P') && GbZero(E, kAgrNumber) &&
                                                   ActionNoun(RuWordAt(s - 1), TranOf(RuWordAt(s - 1))) &&
                                                   NamesNewThing(RuWordAt(s + 1)))
                           ? ru::kIndefinite
                           : ru::kDefinite);
      return true;
    // rule 10 "[*;D]<A>NP<TAO>N"
    case 341: {
      const short kp = RuFirstOfClass(s + 1, e, 'P');
      if (GbIs(RuWordAt(kp), kAgrAspect, 1) && !Has(RuWordAt(kp - 1), ru::kNoArticle) && !(Is(Sw, '*') && Heading()))
        article(s + 1, ru::kDefinite);
      return true;
    }
    // rule 11 "~[TOP]<A>N"
    case 342:
      if (!Has(E, ru::kNoArticle) && Has(E, ru::kProperNoun) && (Has(E, sem::kGeography) || Has(E, sem::kLanguage)))
        article(s + 1, ru::kDefinite);
      return true;
    // rule 12 "P<{}TAOdDIHiw-()>[N#]"
    case 345: {
      const auto other = tgt::PrepositionLetter(Sw);
      if (Has(E, sem::kTime) && Has(Sw, sem::kTime) && !MarkIs(Sw, 'w')) {
        SetTranMarker(Sw, 't');
        SetGb(Sw, kAgrTense, 1);
      } else if (Has(E, sem::kCondition) && Has(Sw, sem::kCondition)) {
        SetTranMarker(Sw, '1');
      } else if (((other == kI || other == kG) && (Has(E, sem::kMeasure) || Has(E, sem::kNumber))) ||
                 (other == kZ && Has(E, sem::kMeasure))) {
        SetTranMarker(Sw, kCyrEm);
      }
      return true;
    }
    // rule 13 "`стоит`<TAO>N"
    case 350:
      if (Has(E, sem::kPlace)) SetTranMarker(Sw, 'p');
      return true;
    // rule 14 "SV"
    case 353:
      if (Has(Sw, ru::kSubjectIt)) SetTranMarker(Sw, 'v');
      return true;
    // rule 15 "T<AN>L"
    case 360:
      Set(Sw, ru::kDefinite);
      return true;
    // rule 16 "DV"
    case 410:
      // Нельзя открыть файл: Impossible d'ouvrir le fichier, as the
      // message of a failure says it.
      if (LemmaIs(Sw, "нельзя"_w1251) && Is(E, 'V') && GbZero(E, kAgrPerson) &&
          !GbHas(E, kAgrFlags, kFlImperative)) {
        RuInsert(e, 'P', "de");
        return true;
      }
      // An adverb whose translation leads into the infinitive stays before
      // it: Невозможно изменить режим, Impossible de modifier le mode.
      if (Is(E, 'V') && GbZero(E, kAgrPerson) && !GbHas(E, kAgrFlags, kFlImperative)) {
        char first[kTranBufSize];
        FirstTranslation(Sw, first);
        const std::string_view adverb(first);
        if (adverb.ends_with(" de") || adverb.ends_with(" d'")) return true;
        // нужно, надо, можно stay before it for WorthDoing, как asks how
        // (Comment ouvrir le fichier ?).
        if (TextIs(Sw, "нужно"_w1251) || TextIs(Sw, "надо"_w1251) || TextIs(Sw, "необходимо"_w1251) ||
            TextIs(Sw, "можно"_w1251) || TextIs(Sw, "как"_w1251))
          return true;
        // A setting that says always leads with it, as French labels do:
        // Всегда показывать панель, Toujours afficher la barre.
        if (TextIs(Sw, "всегда"_w1251)) return true;
      }
      RuExchange(s, e);
      RebuildSentence();
      return true;
    default:
      return false;
  }
}

bool CRuFrParser::RuFrPostCase(int table, const RuleRow& row, RuleMatch& m) {
  const short s = m.start;
  const short e = m.end;
  in_word* Sw = RuWordAt(s);
  in_word* E = RuWordAt(e);
  in_word* E1 = RuWordAt(e - 1);
  if (Sw == nullptr || E == nullptr) return true;
  switch (table * 100 + row.action) {
    // rule 0 "[NWЙ]^[NWЙ]"
    case 101: {
      // A label's dash joins the names of a menu path (Fichier — Imprimer).
      // A statement's dash is DashCopula's, which looks at the whole
      // sentence.
      if (Sw->entry_cls == 0 || sentence_mark == kLabelMark || sentence_mark == '.') return true;
      in_word* x = RuInsert(e, 'X', kEtre);
      if (x == nullptr) return true;  // the dash stays
      x->agr[kAgrPerson] = 3;
      if (Sw->head != nullptr) x->agr[kAgrNumber] = Sw->head->agr[kAgrNumber];
      SetClass(RuWordAt(e - 1), kDeleted);
      return true;
    }
    // rule 1 "[gGV]<DNM>P"
    case 104:
      if (Is(E1, 'P') && Mark(E1) == 'P') return true;
      RuFrMarkPreposition(Sw, E, 0xE0, 0xEE);
      return true;
    // rule 2 "QXEN"
    case 140:
      Set(E, sem::kSubject);
      return true;

    // rule 0 "R[XYV]"
    case 201:
      TakePersonNumber(E, Sw);
      return true;
    // rule 1 "N<AOD>P"
    case 204:
      RuFrMarkPreposition(Sw, E, 0xE0, 0xF4);
      return true;
    // rule 2 "V<A>N"
    case 206:
      if (Has(Sw, ru::kTakesDative) && GbHas(E, kAgrCase, kCaseBitDative) && Get(Sw, ru::kPrepositionNumber) == 1) {
        SetTranMarker(Sw, 'a');
        if (in_word* p = RuInsert(s + 1, 'P', kA)) SetGb(p, kAgrPassive, 'a');
      } else if (Has(Sw, ru::kTakesInstrumental) && GbHas(E, kAgrCase, kCaseBitInstrumental) &&
                 Get(Sw, ru::kPrepositionNumber) == 1) {
        SetTranMarker(Sw, 'i');
        if (in_word* p = RuInsert(s + 1, 'P', "de")) SetGb(p, kAgrPassive, 'd');
      }
      return true;
    // rule 3 "~AAAN"
    case 214:
      // A determiner keeps its place in front (votre nouveau mot de passe,
      // votre mot de passe principal).
      if (IsPossessiveOrDemonstrative(RuWordAt(s + 1)) || IsPossessiveOrDemonstrative(E1)) return true;
      RuExchange(s + 1, e - 1);
      RebuildSentence();
      return true;
    // rule 6 "RVM"
    case 217:
      RuExchange(e - 1, e);
      RebuildSentence();
      return true;
    // rule 4 "[*;:]V"
    case 223:
      if (GbSet(E, kAgrPerson) && GbZero(E, kAgrFlags) && !OpeningDescription(e)) {
        if (in_word* r = RuInsert(s + 1, 'R', "")) TakePersonNumber(r, E);
      }
      return true;
    // rule 5 "K[XUYV]"
    case 225:
      if (GbSet(E, kAgrPerson) || (Is(E, 'V') && GbHas(E, kAgrFlags, kFlImperative))) Set(E, ru::kNegation);
      return true;

    // rule 0 "AN"
    case 305:
      // A possessive or demonstrative is a determiner before its noun, in
      // the article's place (mon fichier, ces fenêtres); весь is tout before
      // the article (toutes les fenêtres, tout le texte).
      if (IsPossessiveOrDemonstrative(Sw)) {
        SetClass(Sw, 'O');
        return true;
      }
      if (IsAll(Sw)) {
        SetClass(Sw, 'O');
        RuSetTranslation(Sw, "tout");
        if (Is(RuWordAt(s - 1), 'T')) RuExchange(s - 1, s);
        return true;
      }
      if (!Has(Sw, ru::kFlagBefore) && !GoesBeforeNoun(TranslationOf(Sw))) RuMove(s, e, 1);
      return true;
    default:
      return false;
  }
}
