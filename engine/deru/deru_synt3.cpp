// The German verb complex and the correction of questions, over the phrase
// groups of the first analysis.
//
// German builds its perfect, passive, future and modal forms from an
// auxiliary or modal verb and a participle or infinitive that may stand far
// apart ("Ich habe den Hund gesehen"); Russian has one verb form there.
// Table 3 finds such pairs, hands the auxiliary's person and number and the
// verb-form bytes to the main verb, takes the auxiliary's members into the
// main verb's group, moves the main verb to where the auxiliary stood (a
// particle group 'K' just before it, such as "nicht", goes along) and
// deletes the auxiliary. A question ("Hast du den Hund gesehen?") first has
// its inverted order undone, so that table 3 sees a statement.
//
// Every entry of the word array here is a group head; s is the group where
// the rule matched, e the last matched group. A move reloads the array and
// releases the groups that were deleted before it without a rebuild (an
// auxiliary that the correction pass deleted still shows its letter), so a
// case that captured a group before a move finds it in the view again
// before touching it.

#include <cstring>
#include <string_view>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "engine/core/word_lists.h"
#include "engine/deru/deru_parser.h"
#include "engine/lookup/class_letters.h"
#include "engine/deru/deru_synt_tables.h"
#include "engine/rules/case_actions.h"
#include "engine/rules/parser_base.h"

using namespace zq::enru;
using namespace zq::literals;

namespace {

constexpr unsigned char kDeleted = zq::cls::kDeleted;
constexpr unsigned char kZe = "З"_c1251;  // a participle read as a passive or perfect form
constexpr unsigned char kI = "И"_c1251;   // a participle read as an adjective-like form

// The text of a group's head compared with ASCII case ignored.
bool TextIs(const in_word* w, const char* text) { return w != nullptr && zq::AsciiEqualNoCase(w->text, text); }

}  // namespace

in_word* CDeRuParser::DeStillInView(in_word* w) const {
  if (w == nullptr) return nullptr;
  for (short k = 0; k < word_count && k < kParserArraySize; ++k)
    if (words[k] == w) return w;
  return nullptr;
}

void CDeRuParser::DeMoveWithParticle(short a, short b) {
  if (b - 1 >= 1 && static_cast<unsigned char>(cls_string[b - 1]) == 'K')
    word_count = MoveWordBlock(queue, words, cls_string, a, static_cast<short>(b - 1), 2);
  else
    word_count = MoveWordBlock(queue, words, cls_string, a, b, 1);
}

void CDeRuParser::DeVerbTakeOver(in_word* t, in_word* a, bool impersonal) {
  if (t == nullptr || a == nullptr) return;
  SetClass(t, 'V');
  if (impersonal) {
    t->agr[kAgrPerson] = 3;
    t->agr[kAgrNumber] = 1;
  } else {
    t->agr[kAgrPerson] = a->agr[kAgrPerson];
    t->agr[kAgrNumber] = a->agr[kAgrNumber];
  }
  if (!Has(t, src::kNotPerfective)) {
    t->agr[kAgrAspect] = 1;
    Set(t, src::kPerfectiveOnly);
  }
  t->agr[kAgrTense] = 1;
  SetEntry(t, 'E');
  t->agr[kAgrPassive] = 0;
  MergeGroup(t, a);
}

namespace {

// 1 for a present form of sein, 2 for a past one, else 0.
int SeinForm(const in_word* w) {
  for (const char* f : {"ist", "sind", "bin", "bist", "seid"})
    if (zq::AsciiEqualNoCase(w->text, f)) return 1;
  for (const char* f : {"war", "waren", "warst", "wart"})
    if (zq::AsciiEqualNoCase(w->text, f)) return 2;
  return 0;
}

bool FormOfHaben(const in_word* w) {
  for (const char* f : {"habe", "hast", "hat", "haben", "habt", "hatte", "hattest", "hatten", "hattet"})
    if (zq::AsciiEqualNoCase(w->text, f)) return true;
  return false;
}

// Whether the auxiliary is a present form of werden.
bool PresentOfWerden(const in_word* w) {
  for (const char* f : {"werde", "wirst", "wird", "werden", "werdet"})
    if (zq::AsciiEqualNoCase(w->text, f)) return true;
  return false;
}

bool PastOfWerden(const in_word* w) {
  for (const char* f : {"wurde", "wurdest", "wurden", "wurdet"})
    if (zq::AsciiEqualNoCase(w->text, f)) return true;
  return false;
}

// The participle's lemma in small letters, into `lower`; false when the
// lookup gave it none.
bool LowerLemma(const in_word* participle, char (&lower)[kWordTextSize]) {
  const char* lemma = participle->lemma;
  if (lemma == nullptr || lemma[0] == '\0') return false;
  strncpy0(lower, lemma, kWordTextMax);
  for (char* c = lower; *c != '\0'; ++c) *c = static_cast<char>(toansilower(static_cast<unsigned char>(*c)));
  return true;
}

// Whether the verb of a participle makes its perfect with sein: it names
// a movement or a change of its subject, and has no object to be passive
// of (Er ist gegangen: Он ушёл, not a state of being gone). The verb's
// lemma is one of those that do so whole, or a verb of movement alone or
// after a separable particle (weggehen, ablaufen); some of those take
// sein only after a particle (ziehen: to pull, umziehen: to move).
bool PerfectWithSein(const in_word* participle) {
  char lower[kWordTextSize];
  if (!LowerLemma(participle, lower)) return false;
  const std::string_view lemma(lower);
  if (zq::InList(lemma, zq::DeList::sein_perfect_verb)) return true;
  for (std::size_t k = 0; k + 4 < lemma.size(); ++k) {
    const std::string_view base = lemma.substr(k);
    const bool particle = k > 0 && zq::InList(lemma.substr(0, k), zq::DeList::movement_particle);
    if ((k == 0 || particle) && zq::InList(base, zq::DeList::sein_perfect_base)) return true;
    if (particle && zq::InList(base, zq::DeList::sein_perfect_particle_base)) return true;
  }
  return false;
}

}  // namespace

// The perfect states the act done: the generator takes the perfective
// partner of an imperfective sense (Er hat die Datei erhalten: Он получил
// файл, not получал), where the perfective is more than a prefix on it
// (er hat gelesen: читал stays). A verb whose perfect with sein says
// something else than its dictionary's first sense takes the act the
// perfect states (Er ist gegangen: ушёл; Die Sitzung ist abgelaufen:
// Сеанс истёк).
void CDeRuParser::DePerfectTakeOver(in_word* t, in_word* a, bool withSein) {
  if (t == nullptr || a == nullptr) return;
  DeVerbTakeOver(t, a);
  t->agr[kAgrFlags] |= zq::kFlActDone;
  char lower[kWordTextSize];
  if (!withSein || !LowerLemma(t, lower)) return;
  if (const zq::WordLists::Item* sense = zq::ListMatch(std::string_view(lower), zq::DeList::sein_perfect_sense))
    SetListTranslation(t, zq::DeList::sein_perfect_sense, *sense);
}

namespace {

// Whether the Russian verb of a participle is one of coming in or going
// out (войти, выйти), which has no passive participle: the state sein
// gives with it is the act done, the past (Der Benutzer ist angemeldet:
// Пользователь вошёл, not вошедший).
bool ComingInVerb(const in_word* participle) {
  if (participle->tran == nullptr) return false;
  const std::string_view act(participle->tran, std::strcspn(participle->tran, " ;|ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  return act.size() > 4 && act.ends_with("йти"_w1251) && !act.ends_with("найти"_w1251);
}

}  // namespace

void CDeRuParser::DeParticipleTakeOver(in_word* t, in_word* a, int action, const in_word* n, bool keepAuxiliary) {
  if (t == nullptr || a == nullptr) return;
  t->agr[kAgrNumber] = a->agr[kAgrNumber];
  t->agr[kAgrPerson] = a->agr[kAgrPerson];
  // werden that a participle closes or follows is finite, so plural
  // (die angezeigt werden: которые показываются), though its form is the
  // infinitive's too.
  if (action == 26 && zq::AsciiEqualNoCase(a->text, "werden")) t->agr[kAgrNumber] = 1;
  const bool auxPast = a->agr[kAgrTense] != 0;
  bool further = Has(t, src::kReflexiveOnly) || Has(t, src::kNotPerfective);
  // The present of werden with a participle is a process going on (Die
  // Datei wird gespeichert: Файл сохраняется), which Russian says with the
  // imperfective in -ся; есть сохранён is no Russian.
  if (action == 26 && PresentOfWerden(a) && !Has(t, src::kNonReflexiveOnly) && !Has(t, src::kShortForm) &&
      !Has(t, src::kPerfective)) {
    further = true;
    Set(t, src::kNotPerfective);
    // What is done is a thing, whatever pronoun the sentence has elsewhere
    // (Wenn Sie nicht speichern, werden die Änderungen verworfen:
    // изменения отклоняются, not отклоняетесь).
    // The plural werden leaves person and number to its subject.
    if (zq::AsciiEqualNoCase(a->text, "wird")) t->agr[kAgrPerson] = 3;
  }
  switch (action) {
    // rule 7 "X<DKNMмHIP>[eE]`worden`"
    case 22:
    // rule 16 "x<DKNMмHIP>[eE]`werden`"
    case 33:
    // rule 14 "x<DKNMмHIP>[eE]`worden``sein`"
    case 34:
      further = further || IsAny(n, ";)") || (Is(n, 'P') && !auxPast) || IsAny(n, "JsB");
      break;
    // rule 13 "x<DKNMмHIP>[eE]"
    case 25:
      further = further || !auxPast || IsAny(n, ";)JsB");
      break;
    default:
      break;
  }
  if (!Has(t, src::kNonReflexiveOnly) && !Has(t, src::kShortForm) && !Has(t, src::kPerfective) && further) {
    t->agr[kAgrFlags] |= kFlReflexive;
    t->agr[kAgrTense] = action == 22 ? 1 : a->agr[kAgrTense];
    t->agr[kAgrAspect] = 0;
    t->agr[kAgrPassive] = 0;
  } else {
    t->agr[kAgrAspect] = t->agr[kAgrPassive] = t->agr[kAgrShort] = 1;
    bool bare = a->agr[kAgrNumber] == 0 && a->agr[kAgrTense] == 0 && a->agr[kAgrPerson] == 0;
    if (action == 26 && PastOfWerden(a) && !keepAuxiliary) {
      // The past of werden in a main clause reports an act done, whose
      // result Russian states by the short participle alone (Der Vorgang
      // wurde abgebrochen: Операция отменена). A relative or other clause
      // closed by wurde tells what happened before (die Dateien, die
      // gelöscht wurden: которые были удалены) and keeps был.
      SetFormCode(t, 0);
      bare = false;
    } else if (auxPast) {
      SetFormCode(t, 'X');
    } else if (action == 26 && SeinForm(a) == 1) {
      // A state in the present needs no copula: Die Datei ist gespeichert,
      // Файл сохранён (not есть сохранён).
      SetFormCode(t, 0);
      bare = false;
    } else if (action == 26 && SeinForm(a) == 2) {
      // The past of the state says был: Die Datei war gespeichert.
      SetFormCode(t, 'X');
      bare = false;
    } else if (auxPast || bare) {
      SetFormCode(t, 'X');
    }
    if (bare) t->agr[kAgrFlags] |= kFlCompound;
  }
  SetClass(t, Has(t, src::kFlagSmallS) && Has(t, src::kFlagNotT) ? kI : kZe);
  MergeGroup(t, a);
}

void CDeRuParser::DeReadParticipleLabel() {
  // The label is one participle group between the bounds (Nicht
  // unterstützt, Gespeichert), perhaps with a place or a partner after it
  // (Kompiliert für: Скомпилировано для, not Скомпилировавшее).
  if (word_count < 3 || word_count >= kParserArraySize || words[1] == nullptr || words[1]->cls != 'E' ||
      sentence_mark == '?')
    return;
  for (int k = 2; k + 1 < word_count; ++k)
    if (words[k] == nullptr || (words[k]->cls != 'P' && words[k]->cls != 'D')) return;
  in_word* t = words[1];
  t->agr[kAgrPerson] = 3;
  t->agr[kAgrNumber] = 0;
  t->agr[kAgrGender] = 0;
  if (!Has(t, src::kNonReflexiveOnly) && !Has(t, src::kShortForm) && !Has(t, src::kPerfective) &&
      (Has(t, src::kReflexiveOnly) || Has(t, src::kNotPerfective))) {
    // An imperfective verb says what is not done as a rule: не
    // поддерживается.
    t->agr[kAgrFlags] |= kFlReflexive;
    t->agr[kAgrTense] = 0;
    t->agr[kAgrAspect] = 0;
    t->agr[kAgrPassive] = 0;
  } else {
    // A perfective one what became of it: не найдено, сохранено.
    t->agr[kAgrAspect] = t->agr[kAgrPassive] = t->agr[kAgrShort] = 1;
    t->agr[kAgrTense] = 0;
    SetFormCode(t, 0);
  }
  SetClass(t, Has(t, src::kFlagSmallS) && Has(t, src::kFlagNotT) ? kI : kZe);
}

short CDeRuParser::SyntCorr() {
  rebuild = 0;
  static const RuleRowIndex& kIndex = zq::rules::CompiledRowIndex<zq::deru::kSyntCorrRows>();
  RunRuleTable(zq::deru::kSyntCorrRows, {.start = 0, .throughLast = false, .index = &kIndex},
               [this](const RuleRow& r, RuleMatch& m) { return DeSyntCorrCase(r, m); });
  return rebuild;
}

bool CDeRuParser::DeSyntCorrCase(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = DeWordAt(sp);
  in_word* e = DeWordAt(ep);
  if (s == nullptr || e == nullptr) return true;

  switch (row.action) {
    // rules 3 "X<K>NE", 4 "Y<K>NE"
    case 1:
      // The subject already before the auxiliary: the noun group before
      // the participle is its object (der Benutzer hat die Datei gelöscht).
      if (question_in_statement_order) return true;
      return IntoRuSyntCorrCase(row, m);

    // rule 11 "X[RN]<DKNMмHIP>[eE]": the subject that follows the
    // auxiliary opening a question goes before it, so that table 3 joins
    // the perfect (Hat er die Datei gelöscht?: Он удалил файл?, not Имеет
    // он файл удаливший?); the groups of a question already in the
    // statement's order stay.
    case 12:
      if (question_in_statement_order) return true;
      ExchangeWords(words, cls_string, sp, static_cast<short>(sp + 1));
      RebuildSentence();
      return true;

    // rule 2 "XNP[ZV]"
    case 2:
      return IntoRuSyntCorrCase(row, m);

    // rule 5 "X[RSN]d*"
    case 3:
      return IntoRuSyntCorrCase(row, m);

    // rule 6 "X<K>E" -> " $V"
    case 9: {
      // A question already in the statement's order (Ist das Zertifikat
      // abgelaufen?) puts its auxiliary straight before the participle:
      // haben, and sein with a verb of movement or change, make the
      // perfect there as in the statement (Сертификат истёк?).
      if (FormOfHaben(s) || (SeinForm(s) != 0 && (PerfectWithSein(e) || ComingInVerb(e)))) {
        e->agr[kAgrFlags] &= static_cast<unsigned char>(~zq::kFlImperative);
        DePerfectTakeOver(e, s, SeinForm(s) != 0);
        return false;
      }
      TakeGb(e, s, kAgrNumber);
      TakeGb(e, s, kAgrPerson);
      // Past the array's end there is no group, and the test fails.
      const in_word* n = DeWordAt(ep + 1);
      if (!Has(e, src::kNonReflexiveOnly) && !Has(e, src::kShortForm) &&
          (Has(e, src::kReflexiveOnly) || IsAny(n, "C,)BJsP"))) {
        e->agr[kAgrFlags] |= kFlReflexive;
        TakeGb(e, s, kAgrTense);
      } else {
        Clear(e, src::kFlagSmallS);
        e->agr[kAgrAspect] = e->agr[kAgrPassive] = e->agr[kAgrShort] = 1;
        if (GbSet(s, kAgrTense)) SetFormCode(e, 'X');
      }
      return false;
    }

    // rules 1 "x<K>[NR][ZV]", 7 "x[VZ]", 8 "x<HZ>V"
    case 10:
      // The records only: the class string keeps the auxiliary's letter, so
      // that table 3 can still move the verb into its place.
      TakeGb(e, s, kAgrNumber);
      TakeGb(e, s, kAgrTense);
      TakeGb(e, s, kAgrPerson);
      SetFormCode(e, 'F');
      e->agr[kAgrFlags] |= kFlCompound;
      if (Is(e, 'Z')) SetClass(e, 'V');
      SetClass(s, kDeleted);
      return true;

    // rule 9 "YE" -> " V"
    case 11:
      SetGb(e, kAgrTense, 1);
      SetGb(e, kAgrAspect, 1);
      ApplyReplacement(words, cls_string, sp, ep, row.pattern, row.replacement);
      m.stop = true;
      return true;

    default:
      return false;
  }
}

bool CDeRuParser::DeSynt3Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = DeWordAt(sp);
  in_word* e = DeWordAt(ep);
  in_word* e1 = DeWordAt(ep - 1);
  if (s == nullptr || e == nullptr) return true;
  const in_word* n = DeWordAt(ep + 1);
  // Deletes a group captured before a move, unless the move released it.
  auto drop = [this](in_word* w) { SetClass(DeStillInView(w), kDeleted); };

  switch (row.action) {
    // rule 1 "*P[xX]"
    case 4: {
      // An empty clause bound in front of the auxiliary after a
      // sentence-opening preposition group.
      in_word* w = enque_word(nullptr, ';', "");
      if (w == nullptr) return true;
      w->state = zq::kStateFixed;
      word_count = InsertWordBefore(queue, words, cls_string, w, ep);
      return true;
    }

    // rules 2 "`lassen``sich`<DNMKHIP>V" -> "U ", 3 "`lassen``sich`<DNMKHIP>[eE][YX]" -> "U "
    case 5:
      // "lassen sich": the lassen group becomes U, the sich group goes.
      return !TextIs(DeWordAt(sp + 1), "sich");

    // rule 4 "м<ND>V"
    case 10:
      if (Has(s, src::kReflexive)) {
        SetClass(s, kDeleted);
        SetTranMarker(e, 'r');
        RebuildSentence();
      }
      return true;

    // rule 12 "[YX]<DKNMмHIP>[eE]"
    case 19:
      // werden with a participle is the passive wherever the clause goes
      // on after it ("Die Option wird verwendet, um ..."); with an
      // infinitive, the future (er wird das Buch lesen). A participle the
      // lookup took from an adjective's entry (geschlossen, geöffnet) has
      // the participle's class without its tense.
      // sein with one is a state there too, as at the sentence's end (Die
      // Datei muss gespeichert sein, um ...: должен быть сохранён, чтобы;
      // Das Paket ist installiert, um ...: установлен), unless the verb
      // makes its perfect with sein.
      if (((PresentOfWerden(s) || PastOfWerden(s)) && (e->agr[kAgrTense] == 1 || e->cls == 'E')) ||
          (SeinForm(s) != 0 && e->cls == 'E' && !PerfectWithSein(e) && !ComingInVerb(e))) {
        DeParticipleTakeOver(e, s, 26, n, sp > 1 && Is(DeWordAt(static_cast<short>(sp - 1)), 'L'));
        DeMoveWithParticle(sp, ep);
        drop(s);
        RebuildSentence();
        return true;
      }
      if (FormOfHaben(s) || SeinForm(s) != 0) DePerfectTakeOver(e, s, SeinForm(s) != 0);
      else DeVerbTakeOver(e, s);
      DeMoveWithParticle(sp, ep);
      drop(s);
      RebuildSentence();
      return true;

    // rule 18 "[R]<DKNMмHIP>[eE][YX]"
    case 20:
      DeVerbTakeOver(e1, e);
      word_count = MoveWordBlock(queue, words, cls_string, sp, static_cast<short>(ep - 1), 1);
      drop(e);
      RebuildSentence();
      return true;

    // rule 19 "[eE][YX]"
    case 21:
      // A subordinate clause closes with the participle before its
      // auxiliary: werden makes it the passive (wenn die Datei gespeichert
      // wird: если файл сохраняется), sein a state (ob der Modus
      // eingeschaltet ist: включён ли режим) unless the verb makes its
      // perfect with sein; haben the perfect.
      if (s->cls == 'E' && e->cls == 'X' &&
          (PresentOfWerden(e) || PastOfWerden(e) || (SeinForm(e) != 0 && !PerfectWithSein(s) && !ComingInVerb(s)))) {
        DeParticipleTakeOver(s, e, 26, n, true);
        SetClass(e, kDeleted);
        RebuildSentence();
        return true;
      }
      if (e->cls == 'X' && (FormOfHaben(e) || SeinForm(e) != 0)) DePerfectTakeOver(s, e, SeinForm(e) != 0);
      else DeVerbTakeOver(s, e);
      SetClass(e, kDeleted);
      RebuildSentence();
      return true;

    // rule 7 "X<DKNMмHIP>[eE]`worden`"
    case 22:
    // rule 5 "X<DKNMмHIP>[eE]*"
    case 26:
      // haben with a participle is the perfect, an active past (Er hat die
      // Datei gespeichert: Он сохранил файл); sein with one is a state.
      // So is sein with the participle of a verb of movement or change (Er
      // ist gegangen: Он ушёл).
      if (row.action == 26 && (FormOfHaben(s) || (SeinForm(s) != 0 && (PerfectWithSein(e1) || ComingInVerb(e1))))) {
        // The ending of geöffnet is also that of the ihr-command (öffnet!);
        // in a perfect the participle commands nothing.
        e1->agr[kAgrFlags] &= static_cast<unsigned char>(~zq::kFlImperative);
        DePerfectTakeOver(e1, s, SeinForm(s) != 0);
        DeMoveWithParticle(sp, static_cast<short>(ep - 1));
        drop(s);
        RebuildSentence();
        return true;
      }
      DeParticipleTakeOver(e1, s, row.action, n, sp > 1 && Is(DeWordAt(static_cast<short>(sp - 1)), 'L'));
      DeMoveWithParticle(sp, static_cast<short>(ep - 1));
      drop(s);
      if (row.action == 22) drop(e);
      RebuildSentence();
      return true;

    // rule 10 "[YX]`man`<DKNMмHIP>[eE]"
    case 23: {
      in_word* man = DeWordAt(sp + 1);
      DeVerbTakeOver(e, s, true);
      DeMoveWithParticle(sp, ep);
      drop(s);
      drop(man);
      RebuildSentence();
      return true;
    }

    // rule 13 "x<DKNMмHIP>[eE]"
    case 25:
      DeParticipleTakeOver(e, s, 25, n);
      DeMoveWithParticle(sp, ep);
      drop(s);
      RebuildSentence();
      return true;

    // rule 6 "X<CDKNMмHIP>*": the present copula before the predicate that
    // closes the clause, or two joined by a conjunction, says nothing
    case 27:
      if (GbZero(s, kAgrTense)) SetTranslation(s, "");
      return true;

    // rule 17 "x<DKNMмHIP>V"
    case 31:
      e->agr[kAgrTense] = 2;
      if (GbZero(s, kAgrPerson) && GbZero(s, kAgrNumber)) e->agr[kAgrNumber] = 1;
      e->agr[kAgrPerson] = s->agr[kAgrPerson];
      if (!Has(e, src::kNotPerfective)) {
        e->agr[kAgrAspect] = 1;
      } else {
        e->agr[kAgrFlags] |= kFlCompound;
        SetFormCode(e, 'F');
      }
      MergeGroup(e, s);
      DeMoveWithParticle(sp, ep);
      drop(s);
      RebuildSentence();
      return true;

    // rule 15 "x<DKNMмHIP>[eE][`haben``sein`]"
    case 32:
    // rule 16 "x<DKNMмHIP>[eE]`werden`"
    case 33:
      if (row.action == 32) DeVerbTakeOver(e1, s);
      else DeParticipleTakeOver(e1, s, 33, n);
      DeMoveWithParticle(sp, static_cast<short>(ep - 1));
      drop(s);
      drop(e);
      RebuildSentence();
      return true;

    // rule 14 "x<DKNMмHIP>[eE]`worden``sein`"
    case 34: {
      in_word* t = DeWordAt(ep - 2);
      SetClass(e, kDeleted);
      SetClass(e1, kDeleted);
      DeParticipleTakeOver(t, s, 34, n);
      DeMoveWithParticle(sp, static_cast<short>(ep - 2));
      drop(s);
      RebuildSentence();
      return true;
    }

    // rule 20 "PЗ"
    case 35:
      if (Has(s, src::kPassive)) SetTranMarker(s, 'v');
      return true;

    // rule 21 "RNV"
    case 40:
      ExchangeWords(words, cls_string, static_cast<short>(sp + 1), ep);
      RebuildSentence();
      return true;

    // rules 22 "N<D>PЗ", 23 "tP<P>З"
    case 41:
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(sp + 1), ep, 1);
      RebuildSentence();
      return true;

    // rule 24 "VR<D>P"
    case 45:
      ExchangeWords(words, cls_string, sp, static_cast<short>(sp + 1));
      RebuildSentence();
      return true;

    // rule 9 "U<DKNMмHIP>V"
    case 50:
      e->agr[kAgrFlags] |= kFlCompound;
      DeMoveWithParticle(static_cast<short>(sp + 1), ep);
      RebuildSentence();
      return true;

    // rule 8 "U<DKNMмHIP>[eE][YX]"
    case 51: {
      // A modal verb with a perfect infinitive: "он, по-видимому, ..." and
      // the participle as the verb.
      in_word* t = e1;
      if (t == nullptr) return true;
      TakeGb(t, s, kAgrNumber);
      TakeGb(t, s, kAgrPerson);
      t->agr[kAgrAspect] = 1;
      t->agr[kAgrTense] = 1;
      t->agr[kAgrPassive] = 0;
      t->agr[kAgrShort] = 0;
      SetClass(t, 'V');
      SetClass(s, 'D');
      SetTranslation(s, ", по-видимому,"_w1251);
      DeMoveWithParticle(static_cast<short>(sp + 1), static_cast<short>(ep - 1));
      drop(e);
      RebuildSentence();
      return true;
    }

    // rule 11 "Y<DKNMмHIP>[V]U"
    case 54: {
      in_word* t = e1;
      if (t == nullptr) return true;
      unsigned char number = s->agr[kAgrNumber];
      unsigned char person = s->agr[kAgrPerson];
      if (sp > 1) {
        // The subject pronoun in front of the modal verb decides.
        const in_word* p = DeWordAt(sp - 1);
        if (TextIs(p, "ich")) number = 0, person = 1;
        else if (TextIs(p, "wir")) number = 1, person = 1;
        else if (p != nullptr && std::strcmp(p->text, "Sie") == 0) number = 1, person = 3;
        else if (TextIs(p, "sie")) number = 0, person = 3;
      }
      t->agr[kAgrNumber] = number;
      t->agr[kAgrPerson] = person;
      t->agr[kAgrTense] = s->agr[kAgrTense];
      SetClass(t, 'V');
      SetFormCode(t, 'X');
      t->agr[kAgrFlags] |= kFlCompound;
      MergeGroup(t, s);
      DeMoveWithParticle(sp, static_cast<short>(ep - 1));
      word_count = MoveWordBlock(queue, words, cls_string, sp, ep, 1);
      drop(s);
      RebuildSentence();
      return true;
    }

    default:
      return false;
  }
}

namespace {

// The conjunctions that open a German subordinate clause, whose finite verb
// stands at its end ("wenn der Benutzer die Datei öffnet"). Russian keeps
// the main clause's order there: если пользователь открывает файл.
bool SubordinatingConjunction(const in_word* w) {
  // A conjunction the rules bound as a clause's bound (';') still opens it.
  if (w == nullptr || (w->cls != 'C' && w->cls != ';')) return false;
  for (const char* c : {"wenn", "falls", "dass", "da", "weil", "ob", "als", "nachdem", "bevor", "obwohl",
                        "sobald", "solange", "bis", "seit", "seitdem", "indem", "damit", "sodass",
                        "während"_w1252})
    if (zq::AsciiEqualNoCase(w->text, c)) return true;
  return false;
}

// The subordinating conjunction that opens the clause at group g: the group
// itself, or a member of a bound or comma group that took it in.
bool OpensSubordinateClause(const in_word* g) {
  if (SubordinatingConjunction(g)) return true;
  if (g->cls != '*' && g->cls != ',') return false;
  for (const in_word* m = g->grp_first; m != nullptr; m = m == g->grp_last ? nullptr : next_word(m))
    if (SubordinatingConjunction(m)) return true;
  return false;
}

bool ClauseEnd(char c) { return c == '*' || c == ',' || c == ';' || c == 'C'; }

// A finite form of a modal verb, which a subordinate clause puts last.
bool IsModalText(const char* text) {
  for (const char* f : {"möchte"_w1252, "möchtest"_w1252, "möchten"_w1252, "möchtet"_w1252, "will", "willst",
                        "wollen", "wollt", "kann", "kannst", "können"_w1252, "könnt"_w1252, "muss", "musst",
                        "müssen"_w1252, "müsst"_w1252, "darf", "darfst", "dürfen"_w1252, "soll", "sollst", "sollen",
                        "sollt"})
    if (std::strcmp(text, f) == 0) return true;
  return false;
}

bool IsModalForm(const in_word* w) { return IsModalText(w->text); }

}  // namespace

bool DeModalForm(const in_word* w) {
  // The capital of a question's first word aside (Muss, Darf).
  char lower[kWordTextSize];
  strncpy0(lower, w->text, kWordTextMax);
  lower[0] = static_cast<char>(toansilower(static_cast<unsigned char>(lower[0])));
  return IsModalText(lower);
}

void CDeRuParser::DeSubordinateVerbOrder() {
  auto subjectClass = [](char c) { return c == 'R' || c == 'N'; };
  for (short i = 0; i + 3 < word_count && i + 3 < kParserArraySize; ++i) {
    // A relative clause with a pronoun for its subject (die Sie geöffnet
    // haben) is ordered as a subordinate one; sich is no subject.
    const bool relative =
        words[i]->cls == 'L' && cls_string[i + 2] == 'R' && std::strcmp(words[i + 2]->text, "sich") != 0;
    if (!relative && !OpensSubordinateClause(words[i])) continue;
    short subject = static_cast<short>(i + 1);
    // The perfect's participle that the verb complex put where the clause
    // begins ("dass er die Datei gefunden hat": нашёл он) goes after the
    // subject too.
    // (Not the infinitive of an impersonal modal, whose object follows it:
    // wenn можно сохранить файл.)
    if (cls_string[subject] == 'V' && words[subject]->mark != 1 && subjectClass(cls_string[subject + 1])) {
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(subject + 2), subject, 1);
      RebuildSentence();
    } else if (!subjectClass(cls_string[subject])) {
      continue;
    }
    short end = static_cast<short>(subject + 1);
    while (end < word_count && end < kParserArraySize && !ClauseEnd(cls_string[end])) ++end;
    if (end >= word_count || end >= kParserArraySize) continue;
    short verb = static_cast<short>(subject + 1);
    if (cls_string[verb] == 'V') {
      // The modal that closes the clause after its infinitive (dass Sie die
      // Datei löschen möchten) goes before it, finite with its subject:
      // что вы хотите удалить файл.
      if (end - 1 > verb && IsModalForm(words[end - 1]) && std::strchr("VY", cls_string[end - 1]) != nullptr) {
        in_word* modal = words[end - 1];
        const in_word* subj = words[subject];
        modal->agr[zq::kAgrPerson] = subj->cls == 'R' && subj->agr[zq::kAgrPerson] != 0 ? subj->agr[zq::kAgrPerson] : 3;
        modal->agr[zq::kAgrNumber] = subj->agr[zq::kAgrNumber];
        // Finite like any other verb (ob ich die Datei öffnen kann: могу ли
        // я открыть файл); должен keeps the modal's class, which agrees it.
        if (modal->cls == 'Y' && (modal->tran == nullptr || std::strncmp(modal->tran, "должен"_w1251, 6) != 0)) {
          SetClass(modal, 'V');
          cls_string[end - 1] = 'V';
        }
        word_count = MoveWordBlock(queue, words, cls_string, verb, static_cast<short>(end - 1), 1);
        RebuildSentence();
        ++verb;
      }
      // The verb stands after its subject already: a "nicht" left at the
      // clause's end goes in front of it.
      if (end - 1 > verb && cls_string[end - 1] == 'K') {
        word_count = MoveWordBlock(queue, words, cls_string, verb, static_cast<short>(end - 1), 1);
        RebuildSentence();
      }
    } else if (end - 2 > subject && IsModalForm(words[end - 1]) && std::strchr("VYU", cls_string[end - 1]) != nullptr &&
               cls_string[end - 2] == 'V') {
      // A modal and its infinitive close the clause (dass du das Element
      // löschen willst): both go after the subject, the modal first and
      // finite with it (что ты хочешь удалить элемент).
      in_word* modal = words[end - 1];
      in_word* inf = words[end - 2];
      const in_word* subj = words[subject];
      modal->agr[zq::kAgrPerson] = subj->cls == 'R' && subj->agr[zq::kAgrPerson] != 0 ? subj->agr[zq::kAgrPerson] : 3;
      modal->agr[zq::kAgrNumber] = subj->agr[zq::kAgrNumber];
      inf->agr[zq::kAgrPerson] = 0;
      inf->agr[zq::kAgrNumber] = 0;
      inf->agr[zq::kAgrTense] = 0;
      inf->mark = 1;
      // A finite verb like any other: the modal's own class leaves it
      // uninflected (хотеть).
      // должен is no verb: it keeps the modal's class, which agrees it
      // with the subject (если окно должно показать меню).
      if (modal->cls == 'Y' && (modal->tran == nullptr || std::strncmp(modal->tran, "должен"_w1251, 6) != 0))
        SetClass(modal, 'V');
      // nicht before the infinitive denies the modal (nicht öffnen kann: не
      // может открыть).
      const bool nicht = end - 3 > subject && cls_string[end - 3] == 'K' && TextIs(words[end - 3], "nicht");
      short at = static_cast<short>(subject + 1);
      if (nicht) {
        word_count = MoveWordBlock(queue, words, cls_string, at, static_cast<short>(end - 3), 1);
        RebuildSentence();
        ++at;
      }
      word_count = MoveWordBlock(queue, words, cls_string, at, static_cast<short>(end - 1), 1);
      RebuildSentence();
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(at + 1), static_cast<short>(end - 1), 1);
      RebuildSentence();
    } else {
      // Only a finite verb the verb complex left at the end moves.
      verb = static_cast<short>(end - 1);
      // haben after an object with no participle is иметь (ob die Skala
      // einen Ursprung hat: имеет ли шкала начало).
      // (Not with kein, which Russian says with нет.)
      // One noun group, the object, between subject and verb, adverbs
      // aside (bereits eine Maske hat), and the prepositional groups after
      // it (einen Anfasser zur Größenänderung hat); a genitive after the
      // subject would be torn from it.
      short object = static_cast<short>(subject + 1);
      while (object < verb && cls_string[object] == 'D') ++object;
      bool kein = object >= verb || cls_string[object] != 'N';
      for (short k = static_cast<short>(object + 1); k < verb && !kein; ++k)
        kein = cls_string[k] != 'D' && cls_string[k] != 'P';
      if (!kein)
        for (const in_word* m = words[object]->grp_first; m != nullptr;
             m = m == words[object]->grp_last ? nullptr : next_word(m))
          kein = kein || zq::AsciiEqualNoCase(m->text, "kein", 4);
      if (in_word* h = words[verb]; cls_string[verb] == 'X' && (TextIs(h, "hat") || TextIs(h, "hatte")) &&
                                    verb - 1 > subject && !kein) {
        SetClass(h, 'V');
        SetEntry(h, 'V');
        SetTranslation(h, "иметь"_w1251);
        h->agr[kAgrCase] = zq::kCaseBitAccusative;
        if (h->agr[kAgrPerson] == 0) h->agr[kAgrPerson] = 3;
        for (in_word* m = words[object]->grp_first; m != nullptr; m = m == words[object]->grp_last ? nullptr : next_word(m))
          if (m->cls == 'N' || m->cls == 'A') m->agr[kAgrCase] = zq::kCaseBitAccusative;
        cls_string[verb] = 'V';
      }
      if (cls_string[verb] == 'V' && !(cls_string[verb - 1] == 'K' && verb - 1 <= subject + 1)) {
        DeMoveWithParticle(static_cast<short>(subject + 1), verb);
        RebuildSentence();
      }
    }
    // A main clause after a subordinate one that opens the sentence puts
    // its finite verb first ("Wenn ..., startet das Programm", "wird das
    // Fenster geschlossen"); Russian has the subject first (программа
    // запускается, окно закрывается). A command there has no subject: the
    // noun after it is its object (..., geben Sie den Namen ein: введите
    // имя).
    const auto mainVerb = static_cast<unsigned char>(cls_string[end + 1]);
    if (i == 0 && cls_string[end] == ',' && end + 2 < word_count && (mainVerb == 'V' || mainVerb == kZe) &&
        subjectClass(cls_string[end + 2]) && (words[end + 1]->agr[kAgrFlags] & zq::kFlImperative) == 0) {
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(end + 1), static_cast<short>(end + 2), 1);
      RebuildSentence();
    }
    i = end;
  }
}
