// The French to Russian sentence relations: a smaller first table whose
// subject rules give the verb only its gender, object cases read from the
// French verb's own grammar, the copula and the auxiliaries of the compound
// tenses, and a second table that puts a verb in front of its subject
// pronoun where its grammar asks for it.

#include <cstring>
#include <string_view>

#include "common/cp_literal.h"
#include "common/char_class.h"
#include "engine/frru/frru_parser.h"
#include "engine/groups/group_tables.h"
#include "engine/intoru/into_ru_actions.h"
#include "engine/groups/relation_step.h"

using namespace zq::groups;
using namespace zq::literals;

namespace {

using Step = CParser::RelationStep;

constexpr unsigned char kCyrCapital = "Й"_c1251;  // a word lookup did not find, written with its capital

// The case that a French verb names for its indirect object: its source
// grammar's, else its Russian grammar's, else fallback.
unsigned char IndirectCase(const in_word* a, unsigned char fallback) {
  return CaseOr(Get(a, src::kGovernedCases), GovernedBy(a, fallback));
}

// Whether a French predicate adjective is a past participle in all but its
// entry (fermé, ouverte, introuvable read as "не найденный"): Russian writes
// such a predicate short (Файл закрыт, Файл не найден), where the long form
// reads as a label of the noun rather than a statement about it.
bool ParticipialPredicate(const in_word* t) {
  const char* tran = TextOf(t);
  const char* last = std::strrchr(tran, ' ');
  last = last == nullptr ? tran : last + 1;
  std::size_t n = 0;
  while (isruansialpha(static_cast<unsigned char>(last[n]))) ++n;
  if (n < 6 || last[n] != 0) return false;
  const std::string_view word(last, n);
  if (!word.ends_with("нный"_w1251) && !word.ends_with("ённый"_w1251) && !word.ends_with("тый"_w1251)) return false;
  if (std::strncmp(tran, "не "_w1251, 3) == 0) return true;
  // The French side: a participle ending, the plural and feminine taken off.
  std::string_view src(t->text, strnlen(t->text, sizeof t->text));
  if (src.ends_with('s')) src.remove_suffix(1);
  if (src.ends_with('e')) src.remove_suffix(1);
  return src.ends_with("é"_w1252) || src.ends_with("ert") || src.ends_with("it") || src.ends_with("u") ||
         src.ends_with("int");
}

// A predicate adjective after a negated copula (n'est pas disponible):
// Russian says what a thing is not with the short form (не доступен,
// не допустим), the long one only where the adjective names a kind.
bool NegatedPredicate(const in_word* copula, const in_word* predicate, const in_word* t) {
  // "pas", "plus" or "jamais" between the copula and its predicate.
  bool negated = false;
  for (const in_word* w = next_word(copula); w != nullptr && w != predicate; w = next_word(w))
    if (w->cls == 'K') negated = true;
  if (!negated) return false;
  const std::string_view tran(TextOf(t));
  return tran.find(' ') == std::string_view::npos && tran.size() > 6 &&
         (tran.ends_with("ный"_w1251) || tran.ends_with("мый"_w1251));
}

// Adjectives whose short form says something else (велик, мал: too big,
// too small) or reads as verse (красен, бел): the predicate stays long.
bool LongPredicateOnly(const in_word* t) {
  static constexpr const char* kWords[] = {"большой"_w1251, "маленький"_w1251, "красный"_w1251, "белый"_w1251,
                                           "чёрный"_w1251,  "зелёный"_w1251,   "жёлтый"_w1251,  "серый"_w1251};
  const std::string_view tran(TextOf(t));
  for (const char* w : kWords)
    if (tran == w) return true;
  return false;
}

// Adjectives that judge a value or a setting, which the grammar dictionary
// leaves unmarked as qualities but whose predicate interface text writes
// short (Значение неверно, Это поле обязательно, Это действие необратимо),
// as it does for the marked ones.
bool JudgingPredicate(const in_word* t) {
  static constexpr std::string_view kWords[] = {
      "неверный"_v1251,    "верный"_v1251,       "обязательный"_v1251,   "необязательный"_v1251,
      "необратимый"_v1251, "обратимый"_v1251,    "корректный"_v1251,     "некорректный"_v1251,
      "правильный"_v1251,  "неправильный"_v1251, "совместимый"_v1251,    "несовместимый"_v1251,
      "необходимый"_v1251, "возможный"_v1251,    "невозможный"_v1251,    "действительный"_v1251,
      "недействительный"_v1251};
  const std::string_view tran(TextOf(t));
  for (std::string_view w : kWords)
    if (tran == w) return true;
  return false;
}

void FirstTable(Step& s, int action) {
  in_word* A = s.a;
  in_word* B = s.b;
  if (A == nullptr || B == nullptr) return;
  switch (action) {
    // rules 4 "[#NS]<DKkЙPME>[UVXYx]", 5 "N[PEFL]<$>г<D>[UVXYx]"
    case 1: {  // the verb takes its subject's gender; person and number come with its form
      if (B->mark == 1) break;
      in_word* S = A->cls != 'S' && Cls(A->head) == 'N' ? A->head : A;
      if (S->entry_cls != 0 && S->agr[kAgrCase] == 0)
        B->agr[kAgrGender] = Has(B, src::kFeminine) ? 2 : S->agr[kAgrGender];
      B->mark = 1;
      break;
    }
    // rule 10 "V<,pPD"'>[NW]"
    case 2: {  // the object case of a verb
      Negate(A, B);
      in_word* T = KeyAny(B);
      if (Has(A, sem::kAction)) {
        T->agr[kAgrCase] = CaseOr(Get(A, src::kSecondGovernedCases), A->agr[kAgrCase]);
      } else if (Has(A, src::kFlagSmallC)) {
        T->agr[kAgrCase] = Get(A, src::kGovernedCases);
      } else if (A->agr[kAgrPassive] == 0 && (!Reflexive(A) || Has(A, ru::kTransitive)) && B->old_cls != 'Q') {
        ObjectCase(T, A);
      }
      break;
    }
    // rules 11 "V<NI>P", 36 "[GEF]P", 37 "[GEF]PP"
    case 3:  // a preposition of direction after a verb
      if (B->agr[kAgrTense] == 0 && B->mark == 0 && Has(B, sem::kDirection) && Has(B, src::kGovernsInfinitive) &&
          (B->agr[kAgrCase] == kCaseBitAccusative || B->agr[kAgrCase] == kCaseBitPrepositional)) {
        B->agr[kAgrCase] = Has(A, ru::kStaticVerb) ? kCaseBitPrepositional : kCaseBitAccusative;
        if (Has(A, sem::kDirection)) B->feat = 'D';
      }
      break;
    // rules 34 "V<DMN>[AE]", 35 "V,[PD],[AE]"
    case 4: {  // an adjective complement
      in_word* T = AMember(B);
      if (T == nullptr) break;
      if (unsigned char c = Get(A, src::kSecondGovernedCases); c != 0)
        T->agr[kAgrCase] = c;
      else
        T->agr[kAgrCase] = Has(A, src::kTransitive) && (A->agr[kAgrPassive] == 1 || Reflexive(A)) ? kCaseBitInstrumental
                                                                                                  : A->agr[kAgrCase];
      if (Has(A, sem::kAction))
        TakeNumberGender(T, A);
      else if (in_word* before = s.G(s.end - 1); Cls(before) == 'M')
        TakeNumberGender(T, before);
      break;
    }
    // rule 32 "[xX]<DkKp>[EA]"
    case 5: {  // a predicate after the verb to be
      in_word* T = PredicateWord(B);
      if (A->agr[kAgrPerson] == 0) {
        TakeNumberGender(T, A);
        // After a modal, a participle says what may be done to the
        // subject, short (Файл может быть открыт), not a kind (открытым).
        int m = s.i - 1;
        while (m > 0 && s.G(m) != nullptr && (s.G(m)->cls == 'K' || s.G(m)->cls == 'k')) --m;
        if (const in_word* modal = s.G(m);
            modal != nullptr && (modal->cls == 'U' || modal->old_cls == 'U' || Cls(modal->head) == 'U') &&
            T->entry_cls == 'A' && ParticipialPredicate(T)) {
          T->agr[kAgrCase] = 0;
          Set(T, ru::kShortForm);
          break;
        }
        T->agr[kAgrCase] = kCaseBitInstrumental;
        break;
      }
      if (A->agr[kAgrTense] != 0)
        T->agr[kAgrCase] = kCaseBitInstrumental;
      else
        Step::EmptyTranslation(A);  // the present copula is not written in Russian
      TakeNumberGender(T, A);
      if (Has(T, ru::kQualitative) && T->agr[kAgrGender] != 0) T->agr[kAgrShort] = 1;
      // A quality said of the subject is written short (Файл пуст, Окна
      // пусты); a relative adjective has no short form and stays long.
      if (T->entry_cls == 'A' && !Has(T, ru::kFullFormOnly) &&
          ((Has(T, ru::kQualitative) && !LongPredicateOnly(T)) || ParticipialPredicate(T) ||
           NegatedPredicate(A, B, T) || JudgingPredicate(T)))
        Set(T, ru::kShortForm);
      break;
    }
    // rule 29 "[xX]<D>[NW]"
    case 7: {  // the object of an auxiliary
      if (Has(A, src::kFlagT)) break;
      in_word* T = Key(B);
      if (A->cls == 'X' && A->agr[kAgrPerson] == 0) {
        T->agr[kAgrCase] = kCaseBitInstrumental;
      } else if (A->cls == 'x' && A->entry_cls != 'Y' && A->agr[kAgrTense] == 2) {
        T->agr[kAgrCase] = kCaseBitInstrumental;
      } else if (In(Cls(A), "xX") && A->agr[kAgrTense] != 0) {
        T->agr[kAgrCase] = 0;
        TakeNumberGender(A, T);
        A->agr[kAgrPerson] = 3;
      }
      const bool negated = Negate(A, B);
      if (negated && A->cls == 'x') T->agr[kAgrCase] = kCaseBitGenitive;
      // A noun predicate of the present copula after a noun or a name
      // subject takes Russian's dash (GIMP est un programme: GIMP —
      // программа); after ce (C'est un fichier: Это файл) none stands.
      if (!negated && A->cls == 'X' && A->agr[kAgrTense] == 0 && A->agr[kAgrPerson] != 0 && T != nullptr &&
          T->cls == 'N' && TextOf(A)[0] == '\0') {
        const in_word* subject = s.G(s.i - 1);
        const unsigned char c = subject != nullptr ? static_cast<unsigned char>(Cls(subject)) : 0;
        const in_word* head = subject != nullptr && subject->head != nullptr ? subject->head : subject;
        const bool ce = head != nullptr && (SourceIs(head, "ce") || SourceIs(head, "c'") || SourceIs(head, "cela") ||
                                            SourceIs(head, "ceci") || SourceIs(head, "ça"_w1252));
        // A noun the lexicon made of an adjective (nécessaire: необходимая,
        // l'opposé: противоположное) is a quality, said without the dash.
        std::string_view noun(TextOf(T));
        noun = noun.substr(0, noun.find_first_of(";/"));
        bool quality = false;
        for (std::string_view e : {"ый"_v1251, "ий"_v1251, "ой"_v1251, "ая"_v1251, "яя"_v1251, "ое"_v1251,
                                   "ее"_v1251})
          quality = quality || noun.ends_with(e);
        // The noun stands first in its group: an adjective before it is
        // more often the predicate itself (est nécessaire afin de).
        const bool first = next_word(A) == T;
        if (!ce && !quality && first && (c == 'N' || c == '#' || c == kCyrCapital || c == '"'))
          Step::SetText(A, "—"_w1251);
      }
      break;
    }
    // rule 38 "U<DK,P>[XV]"
    case 8:  // a verb after a modal takes its number and gender
      TakeNumberGender(B, A);
      if (B->agr[kAgrShort] == 1 && B->mark2 == 0) B->mark2 = 'X';
      if (B->mark2 == 0) B->agr[kAgrTense] = 0;
      break;
    // rule 26 "LVN"
    case 16:  // the participle group after "LVN" is skipped
      // A verb with a person is the relative clause's own, and governs its
      // object (qui contient la page: которая содержит страницу).
      if (const in_word* V = s.G(s.i + 1); V != nullptr && V->agr[kAgrPerson] != 0) break;
      s.i = static_cast<short>(s.i + 1);
      break;
    // rule 25 "L<PlKD>[VXYU]"
    case 18:
      if (A->grp_cls == 'R') break;
      A->agr[kAgrNumber] = B->agr[kAgrNumber];
      B->agr[kAgrPerson] = 3;
      B->agr[kAgrGender] = A->agr[kAgrGender];
      break;
    // rule 27 "L_V"
    case 20:
      TakeNumberGender(B, A);
      break;
    // rule 30 "Y[NW]"
    case 28: {  // the object of the verb to have
      in_word* T = Key(B);
      T->agr[kAgrCase] = A->agr[kAgrCase];
      if (Has(T, ru::kAnimate) && A->agr[kAgrCase] == kCaseBitAccusative) AnimateObject(T);
      break;
    }
    // rule 3 "R<DM>[UVXYx]"
    case 34:  // a subject pronoun: the gender, and the person of "je" and "tu"
      B->agr[kAgrGender] = A->agr[kAgrGender];
      if (!Has(A, src::kFlagSmallN) && A->agr[kAgrNumber] == 0 &&
          (A->agr[kAgrPerson] == 1 || A->agr[kAgrPerson] == 2)) {
        B->agr[kAgrPerson] = A->agr[kAgrPerson];
        B->mark = 1;
      }
      break;
    // rule 2 "[EFG]<,D>[NW]"
    case 45:
      if (A->mark == 1) break;
      // A gerund (en cliquant sur le bouton: щёлкнув по кнопке) governs
      // its object as its verb does, where its entry names no case of its own.
      if (A->cls == 'G' && A->agr[kAgrCase2] == 0 && A->agr[kAgrPassive] == 0) {
        Negate(A, B);
        ObjectCase(Key(B), A);
        break;
      }
      ParticipleObject(A, B);
      break;
    // rule 40 "[VGEF]<"'D>M"
    case 50:  // the object pronoun of a verb
      // A clitic the analysis moved behind its verb knows its case already.
      if (Has(B, src::kFlagSmallN) || B->agr[kAgrCase] == kCaseBitDative) break;
      if (B->entry_cls == 'O' && B->agr[kAgrGender] == 0) B->agr[kAgrGender] = A->agr[kAgrGender];
      Negate(A, B);
      B->agr[kAgrCase] = IndirectCase(A, Has(A, src::kDativeObject) ? kCaseBitDative : A->agr[kAgrCase]);
      break;
    // rule 39 "[VGEF]<"'D>M[sNHIW]"
    case 53: {
      if (Has(A, src::kDativeObject) || A->agr[kAgrPassive] != 0 || Reflexive(A)) break;
      if (in_word* H = s.G(s.end - 1); H != nullptr && !Has(H, src::kFlagSmallN))
        H->agr[kAgrCase] = IndirectCase(A, kCaseBitDative);
      Key(B)->agr[kAgrCase] = A->agr[kAgrCase];
      s.i = s.end;
      break;
    }
    // rule 41 "XAM"
    case 81:
      if (in_word* H = s.G(s.end - 1); H != nullptr && Has(H, src::kGovernsInfinitive))
        B->agr[kAgrCase] = kCaseBitDative;
      break;
    default:
      IntoRuAction(s, action, IntoRu::kFrench);
      break;
  }
}

void SecondTable(Step& s, int action) {
  // A verb whose grammar asks for it goes in front of its subject pronoun,
  // unless its form is marked.
  if (action == 3 && s.a != nullptr && s.b != nullptr && s.b->mark2 == 0 && Has(s.a, src::kFlagSmallS))
    s.MoveBefore(s.i, s.end);
}

// celle, celui, ceux and celles stand for a noun named before (celle qui
// vous convient, ceux du dossier): the relations place them as nouns, and
// Russian declines тот for them in their French gender and number (ту,
// которая; те из папки), which no Russian noun gives.
void DemonstrativesAsPronouns(in_word** words, int count) {
  static constexpr const char* kPronouns[] = {"celle", "celles", "celui", "ceux"};
  for (int i = 1; i < count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'N') continue;
    const std::string_view tran(TextOf(w));
    if (tran != "тот"_w1251 && tran != "этот"_w1251) continue;
    // "-ci" (marked by the analysis that took it away) keeps этот: celle-ci
    // points to what was just named (comme celle-ci: как эта).
    const bool near = w->mark == 'n' && tran == "этот"_w1251;
    for (const char* p : kPronouns)
      if (zq::AsciiEqualNoCase(w->text, p)) {
        w->cls = 'S';
        Step::SetText(w, near ? "этот"_w1251 : "тот"_w1251);
        // The tables agree it as a noun of the lemma's gender.
        if (near) w->agr[kAgrGender] = (w->text[3] == 'l' || w->text[3] == 'L') ? 2 : 1;
      }
  }
}

// A pronoun subject does not reach its copula past the "ne" of a negation,
// so the predicate after "pas" would take the neuter (Je ne suis pas sûr:
// Я не уверен, not уверено; Nous ne sommes pas prêts: Мы не готовы).
void NegatedPredicateOfPronoun(in_word** words, int count) {
  for (int i = 3; i + 2 < count && i + 2 < kParserArraySize; ++i) {
    in_word* copula = words[i];
    if (copula == nullptr || copula->cls != 'X' || copula->agr[kAgrTense] != 0 || copula->agr[kAgrPerson] == 0 ||
        TextOf(copula)[0] != '\0')
      continue;
    const in_word* ne = words[i - 1];
    const in_word* subject = words[i - 2];
    const in_word* pas = words[i + 1];
    in_word* a = words[i + 2];
    if (ne == nullptr || ne->cls != 'K' || subject == nullptr || subject->cls != 'R' || pas == nullptr ||
        pas->cls != 'K' || a == nullptr || a->cls != 'A' || a->entry_cls != 'A' || a->agr[kAgrGender] != 0 ||
        Has(a, ru::kFullFormOnly) || LongPredicateOnly(a))
      continue;
    const in_word* after = i + 3 < count ? words[i + 3] : nullptr;
    if (after == nullptr || std::strchr(".!?;,*", after->cls) == nullptr) continue;
    TakeNumberGender(a, subject);
    if (a->agr[kAgrGender] == 0 && a->agr[kAgrNumber] == 0) a->agr[kAgrGender] = 1;
    Set(a, ru::kShortForm);
  }
}

// A predicate adjective after a negated present copula and before a phrase
// of a preposition or a clause (n'est pas possible sous Windows, n'est pas
// sûr car ...) is grouped with the negation, out of the copula rule's
// reach: it takes its subject's number and gender here, and the short form
// where the rule would give it (Связь не возможна под Windows, not не
// возможный).
void NegatedPredicateBeforePhrase(in_word** words, int count) {
  for (int i = 2; i + 3 < count && i + 3 < kParserArraySize; ++i) {
    in_word* copula = words[i];
    if (copula == nullptr || copula->cls != 'X' || copula->agr[kAgrTense] != 0 || copula->agr[kAgrPerson] == 0 ||
        TextOf(copula)[0] != '\0')
      continue;
    int s = i - 1;
    while (s > 1 && words[s] != nullptr && words[s]->cls == 'K') --s;
    int p = i + 1;
    bool negated = false;
    while (p < count && words[p] != nullptr && words[p]->cls == 'K') {
      negated = true;
      ++p;
    }
    in_word* subject = words[s];
    in_word* a = p < count ? words[p] : nullptr;
    const in_word* after = p + 1 < count ? words[p + 1] : nullptr;
    // ce reads это, whose predicate is an adverb's form: left as it is.
    if (!negated || subject == nullptr || subject->cls != 'N' || SourceIs(subject, "ce") || SourceIs(subject, "c'") ||
        SourceIs(subject, "cela") || SourceIs(subject, "ceci") || a == nullptr || a->cls != 'A' ||
        a->entry_cls != 'A' || after == nullptr || std::strchr("PC;", after->cls) == nullptr ||
        Has(a, ru::kShortForm) ||
        Has(a, ru::kFullFormOnly) || LongPredicateOnly(a))
      continue;
    TakeNumberGender(a, subject);
    if ((Has(a, ru::kQualitative) && a->agr[kAgrGender] != 0) || ParticipialPredicate(a) ||
        NegatedPredicate(copula, a, a))
      Set(a, ru::kShortForm);
  }
}

}  // namespace

// The main verb after a relative clause, and the predicate of its copula,
// take the gender of the subject before the clause, once the relations
// have given that noun its gender (Файл, который вы открыли, пуст; Папка,
// которую вы выбрали, удалена).
void CFrRuParser::AgreeOverRelativeClause() {
  in_word* subject = fr_clause_subject;
  in_word* comma = fr_clause_comma;
  fr_clause_subject = fr_clause_comma = nullptr;
  // The subject is a noun, whose gender byte is 0 for the neuter by now.
  if (subject == nullptr || comma == nullptr || subject->cls != 'N') return;
  // The main verb: the first verb after the comma that closes the clause,
  // past its negation; the auxiliaries are merged into their participles
  // by now.
  int at = -1;
  for (int i = 1; i < word_count && i < kParserArraySize && words[i] != nullptr; ++i)
    if (words[i] == comma) at = i;
  if (at < 0) return;
  in_word* verb = nullptr;
  int j = at + 1;
  for (; j < word_count && j < kParserArraySize && words[j] != nullptr; ++j) {
    if (words[j]->cls == 'K' || words[j]->cls == 'D') continue;
    if (std::strchr("VXUY", words[j]->cls) != nullptr) verb = words[j];
    break;
  }
  // Nothing but the main subject can be this verb's: French puts no
  // subject between the comma and its verb.
  if (verb == nullptr || verb->agr[kAgrNumber] != subject->agr[kAgrNumber]) return;
  verb->agr[kAgrGender] = subject->agr[kAgrGender];
  // A noun subject is the third person, whatever pronoun the clause had.
  if (subject->cls == 'N' && verb->agr[kAgrPerson] != 0) verb->agr[kAgrPerson] = 3;
  // A modal's copula (ne peut pas être ouvert) has its predicate too.
  bool copula = verb->cls == 'X';
  if (!copula && verb->cls != 'U') return;
  // The predicate of the copula, past "pas" and the adverbs: the word that
  // took the copula's empty gender.
  for (++j; j < word_count && j < kParserArraySize && words[j] != nullptr; ++j) {
    in_word* w = words[j];
    if (w->cls == 'K' || w->cls == 'D') continue;
    if (!copula && w->cls == 'X') {
      copula = true;
      continue;
    }
    // The copula may already be merged into its participle (быть открыта).
    if (!copula && !(w->cls == 'V' && (w->agr[kAgrFlags] & kFlCompound) != 0)) break;
    if ((w->cls == 'A' || w->cls == 'E' || w->cls == 'V') && w->agr[kAgrGender] == 0) {
      w->agr[kAgrGender] = subject->agr[kAgrGender];
      if (Has(w, ru::kQualitative) && !Has(w, ru::kShortForm) && w->agr[kAgrShort] == 0 && w->entry_cls == 'A')
        w->agr[kAgrShort] = 1;
    }
    break;
  }
}

void CFrRuParser::FrAgreeHeadPairs() {
  const int end = word_count < kParserArraySize ? word_count : kParserArraySize;
  for (int p = 0; p < fr_head_pair_count; ++p) {
    const in_word* n1 = fr_head_pairs[p][0];
    in_word* n3 = fr_head_pairs[p][1];
    int at1 = 0, at3 = 0;
    for (int i = 1; i < end && words[i] != nullptr; ++i) {
      if (words[i] == n1) at1 = i;
      if (words[i] == n3) at3 = i;
    }
    if (at1 == 0 || at3 <= at1 || n3->agr[kAgrCase] == n1->agr[kAgrCase]) continue;
    const unsigned char was = n3->agr[kAgrCase];
    n3->agr[kAgrCase] = n1->agr[kAgrCase];
    // The words that agree with it in front of it, back to "et".
    for (int i = at3 - 1; i > at1 && words[i]->cls != 0 && std::strchr("AOE", words[i]->cls) != nullptr; --i)
      if (words[i]->agr[kAgrCase] == was) words[i]->agr[kAgrCase] = n1->agr[kAgrCase];
  }
  fr_head_pair_count = 0;
}

// "lequel" after its preposition is the pronoun of a noun before it, whose
// number and gender it takes (la page sur laquelle: страница, на которой),
// not the determiner of the noun after it, which is its clause's subject
// (la date à laquelle le fichier a été modifié: дата, к которой файл…, not
// к которому файлу).
void CFrRuParser::FrAgreeRelativeLequel() {
  const int end = word_count < kParserArraySize ? word_count : kParserArraySize;
  for (int p = 0; p < fr_lequel_count; ++p) {
    const in_word* noun = fr_lequel_pairs[p][0];
    in_word* rel = fr_lequel_pairs[p][1];
    int i = 0;
    bool present = false;
    for (int k = 1; k < end && words[k] != nullptr; ++k) {
      if (words[k] == rel) i = k;
      if (words[k] == noun) present = true;
    }
    if (i == 0 || !present || (rel->cls != 'S' && rel->cls != 'L')) continue;
    rel->agr[kAgrNumber] = noun->agr[kAgrNumber];
    rel->agr[kAgrGender] = noun->agr[kAgrGender];
    // "dont": the genitive after the noun it is said of, which is the
    // clause's subject (имя которых).
    const bool dont = rel->cls == 'L' && SourceIs(rel, "dont");
    if (dont) rel->agr[kAgrCase] = kCaseBitGenitive;
    int k = dont ? i - 1 : i + 1;
    while (!dont && k < end && words[k] != nullptr && words[k]->cls != 0 && std::strchr("AO", words[k]->cls) != nullptr)
      ++k;
    in_word* subject = k < end ? words[k] : nullptr;
    if (subject == nullptr || subject->cls != 'N') continue;
    int v = dont ? i + 1 : k + 1;
    while (v < end && words[v] != nullptr && words[v]->cls == 'w') ++v;
    const in_word* verb = v < end ? words[v] : nullptr;
    if (verb == nullptr || verb->cls == 0 || std::strchr("VXYUK", verb->cls) == nullptr) continue;
    const unsigned char was = subject->agr[kAgrCase];
    int from = dont ? k : i + 1;
    while (dont && from - 1 > 0 && words[from - 1]->cls != 0 && std::strchr("AO", words[from - 1]->cls) != nullptr)
      --from;
    for (int j = from; j <= k; ++j)
      if (words[j]->agr[kAgrCase] == was) words[j]->agr[kAgrCase] = 0;
    // Its verb and the predicate or participle of its copula agree with
    // it, which the relations could not see as the subject (эта комбинация
    // активна, указатель должен оставаться, страница открыта, окно будет
    // отображено).
    in_word* modal = verb->cls == 'U' || verb->cls == 'V' ? words[v] : nullptr;
    if (modal != nullptr) {
      modal->agr[kAgrNumber] = subject->agr[kAgrNumber];
      modal->agr[kAgrGender] = subject->agr[kAgrGender];
    }
    in_word* predicate = verb->cls == 'X' && v + 1 < end ? words[v + 1] : nullptr;
    if (predicate != nullptr && predicate->cls != 0 && std::strchr("AV", predicate->cls) != nullptr &&
        (predicate->cls == 'A' || predicate->entry_cls == 'E')) {
      predicate->agr[kAgrNumber] = subject->agr[kAgrNumber];
      predicate->agr[kAgrGender] = subject->agr[kAgrGender];
    }
  }
  fr_lequel_count = 0;
}

void CFrRuParser::FrAgreeMadeAdjectives() {
  for (int p = 0; p < fr_made_count; ++p) {
    const in_word* noun = fr_made_pairs[p][0];
    in_word* adjective = fr_made_pairs[p][1];
    bool present = false;
    for (int k = 1; k < word_count && k < kParserArraySize && words[k] != nullptr; ++k)
      present = present || words[k] == adjective;
    if (!present || adjective->cls != 'A') continue;
    adjective->agr[kAgrNumber] = noun->agr[kAgrNumber];
    adjective->agr[kAgrGender] = noun->agr[kAgrGender];
    adjective->agr[kAgrCase] = kCaseBitInstrumental;
    adjective->agr[kAgrShort] = 0;
  }
  fr_made_count = 0;
}

void CFrRuParser::SetRelations() {
  // "n'avez pas la permission": what one has not is in the genitive (не
  // имеете разрешения).
  for (int i = 2; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* have = words[i];
    if (have == nullptr || have->cls != 'f' || words[i - 1] == nullptr || words[i - 1]->cls != 'K' ||
        !zq::AsciiEqualNoCase(words[i - 1]->text, "ne") || words[i + 1] == nullptr || words[i + 1]->cls != 'K')
      continue;
    have->agr[kAgrCase] = kCaseBitGenitive;  // the case its object takes from it
  }
  // A whether clause's modal before its subject (Указывает, должна ли
  // программа ...) takes the subject's number and gender before the
  // relations hand them on to the verb after it.
  if (fr_whether_predicate != nullptr && fr_whether_subject != nullptr && fr_whether_predicate->cls == 'U') {
    fr_whether_predicate->agr[kAgrNumber] = fr_whether_subject->agr[kAgrNumber];
    fr_whether_predicate->agr[kAgrGender] = fr_whether_subject->agr[kAgrGender];
    fr_whether_predicate->agr[kAgrPerson] = 3;
  }
  RunRelations(kFrRuRelations1, FirstTable, false, kFrRuRelations2, SecondTable, RelationSecond::kSameGroups);
  FrAgreeHeadPairs();
  FrAgreeRelativeLequel();
  FrAgreeMadeAdjectives();
  FrAgreeWithSecondNoun();
  FrAgreeParticipleOverName();
  FrAgreePronounWithAntecedent();
  FrAgreeLeftEmpty();
  FrAgreeNoneOf();
  if (fr_whether_kind != nullptr) {
    for (int i = 1; i < word_count && i < kParserArraySize && words[i] != nullptr; ++i) {
      if (words[i] != fr_whether_kind) continue;
      const unsigned char was = words[i]->agr[kAgrCase];
      words[i]->agr[kAgrCase] = kCaseBitInstrumental;
      for (int k = i - 1; k > 0 && words[k]->cls != 0 && std::strchr("AO", words[k]->cls) != nullptr; --k)
        if (words[k]->agr[kAgrCase] == was) words[k]->agr[kAgrCase] = kCaseBitInstrumental;
      break;
    }
    fr_whether_kind = nullptr;
  }
  // A click made with a button, a key or the mouse names its instrument by
  // the instrumental alone (un clic avec le bouton droit: щелчок правой
  // кнопкой; Cliquez avec le bouton droit: Щёлкните правой кнопкой), not
  // с правой кнопкой.
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize && words[i + 1] != nullptr; ++i) {
    in_word* with = words[i];
    const in_word* act = words[i - 1];
    if (with->cls != 'P' || !SourceIs(with, "avec") || act == nullptr || act->cls == 0 ||
        std::strchr("NVG", act->cls) == nullptr)
      continue;
    const bool clicks = act->cls == 'N' ? SourceIs(act, "clic") || SourceIs(act, "clics") || SourceIs(act, "double-clic")
                                        : std::strncmp(act->text, "cliqu", 5) == 0 || std::strncmp(act->text, "Cliqu", 5) == 0;
    if (!clicks) continue;
    int k = i + 1;
    while (k < word_count && k < kParserArraySize && words[k] != nullptr && words[k]->cls == 'A') ++k;
    const in_word* tool = k < word_count && k < kParserArraySize ? words[k] : nullptr;
    if (tool != nullptr && tool->cls == 'N' && tool->agr[kAgrCase] == kCaseBitInstrumental &&
        (SourceIs(tool, "bouton") || SourceIs(tool, "souris") || SourceIs(tool, "molette") || SourceIs(tool, "touche")))
      CParser::SetTranslation(with, "");
  }
  // A participle alone, read as the short passive of what happened, has no
  // subject to agree with: the neuter (Terminé: Завершено).
  in_word* lone = nullptr;
  int count = 0;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i)
    if (words[i] != nullptr && std::strchr("*.:!", words[i]->cls) == nullptr && ++count == 1) lone = words[i];
  if (count == 1 && lone->cls == 'V' && lone->entry_cls == 'E' && lone->agr[kAgrShort] == 1 &&
      lone->agr[kAgrPerson] == 3)
    lone->agr[kAgrGender] = 0;
  DemonstrativesAsPronouns(words, word_count);
  // "Nombre de N à faire", "nombre de N que …": what is done is done to
  // the things counted, not to their number (Nombre de fichiers à copier:
  // Количество файлов, которые нужно скопировать, not которое; le nombre
  // d'échantillons que le test utilise: образцов, которые тест использует).
  for (int i = 4; i < word_count && i < kParserArraySize; ++i) {
    in_word* which = words[i];
    const in_word* counted = words[i - 1];
    const in_word* de = words[i - 2];
    const in_word* count = words[i - 3];
    if (which == nullptr || counted == nullptr || de == nullptr || count == nullptr || which->cls != 'L' ||
        which->entry_cls != 'L' || counted->cls != 'N' || de->cls != 'P' || count->cls != 'N' ||
        !(zq::AsciiEqualNoCase(de->text, "de") || zq::AsciiEqualNoCase(de->text, "d'") ||
          zq::AsciiEqualNoCase(de->text, "des")) ||
        !(zq::AsciiEqualNoCase(count->text, "nombre") || zq::AsciiEqualNoCase(count->text, "quantit", 7)))
      continue;
    which->agr[kAgrNumber] = counted->agr[kAgrNumber];
    which->agr[kAgrGender] = counted->agr[kAgrGender];
  }
  // A present participle after its noun governs its object as its verb
  // does (une liste contenant la musique: список, содержащий музыку), where
  // the tables leave the object without a case and the generator would
  // write the nominative.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    const in_word* participle = words[i];
    if (participle == nullptr || participle->cls != 'F' || participle->entry_cls != 'G') continue;
    int k = i + 1;
    while (k < word_count && k < kParserArraySize && words[k] != nullptr && words[k]->cls == 'A' &&
           words[k]->agr[kAgrCase] == 0)
      ++k;
    in_word* object = k < word_count && k < kParserArraySize ? words[k] : nullptr;
    if (object == nullptr || object->cls != 'N' || object->agr[kAgrCase] != 0) continue;
    for (int a = i + 1; a <= k; ++a) words[a]->agr[kAgrCase] = kCaseBitAccusative;
  }
  NegatedPredicateBeforePhrase(words, word_count);
  NegatedPredicateOfPronoun(words, word_count);
  // Only now, with every case settled, can the comma go that kept the
  // noun after it from the phrase before.
  if (FrDropFrontedComma()) RebuildSentence();
  // A name lookup did not find, as the subject of a past verb (Firefox n'a
  // pas pu ouvrir: Firefox не смог открыть), gives it the name's gender,
  // which the subject rules, made for nouns, do not hand on.
  for (int i = 2; i < word_count && i < kParserArraySize && words[i] != nullptr; ++i) {
    in_word* verb = words[i];
    if (std::strchr("VUX", verb->cls) == nullptr || verb->agr[kAgrTense] != 1 || verb->agr[kAgrPerson] != 3 ||
        verb->agr[kAgrGender] != 0 || verb->agr[kAgrNumber] != 0)
      continue;
    int s = i - 1;
    while (s > 1 && words[s] != nullptr && (words[s]->cls == 'K' || words[s]->cls == 'D')) --s;
    const in_word* name = words[s];
    const in_word* before = s > 0 ? words[s - 1] : nullptr;
    if (name != nullptr && static_cast<unsigned char>(name->cls) == kCyrCapital && name->agr[kAgrGender] != 0 &&
        (before == nullptr || std::strchr("*,:;(", before->cls) != nullptr))
      verb->agr[kAgrGender] = name->agr[kAgrGender];
  }
  AgreeOverRelativeClause();
  // After a command the lexicon holds whole (Veuillez patienter quelques
  // minutes) несколько is the span of time or the object, not a genitive
  // of the command's noun: подождите несколько минут, not нескольких.
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* count = words[i];
    const in_word* command = words[i - 1];
    if (count == nullptr || command == nullptr || count->cls != 'N' || command->cls != 'w' ||
        count->agr[kAgrCase] != kCaseBitGenitive || count->tran == nullptr ||
        std::strcmp(count->tran, "несколько"_w1251) != 0)
      continue;
    // Its noun stays in the genitive plural that несколько asks for.
    count->agr[kAgrCase] = kCaseBitAccusative;
  }
  // несколько, which the generator does not decline, takes its oblique
  // forms itself after a preposition, and its noun the same case in the
  // plural (после нескольких минут, not после несколько минут).
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* count = words[i];
    in_word* noun = words[i + 1];
    if (count == nullptr || noun == nullptr || count->cls != 'N' || noun->cls != 'N' || count->tran == nullptr ||
        std::strcmp(count->tran, "несколько"_w1251) != 0)
      continue;
    const unsigned char c = count->agr[kAgrCase];
    const char* form = c == kCaseBitGenitive || c == kCaseBitPrepositional ? "нескольких"_w1251
                       : c == kCaseBitDative                               ? "нескольким"_w1251
                       : c == kCaseBitInstrumental                         ? "несколькими"_w1251
                                                                           : nullptr;
    if (form == nullptr) continue;
    SetTranslation(count, form);
    noun->agr[kAgrCase] = c;
    noun->agr[kAgrNumber] = 1;
  }
  if (fr_whether_subject != nullptr && fr_whether_predicate != nullptr) {
    in_word* a = fr_whether_predicate;
    const in_word* subject = fr_whether_subject;
    // A noun's gender byte is 0 for the neuter once the relations ran.
    if (subject->cls == 'N' || subject->agr[kAgrGender] != 0 || subject->agr[kAgrNumber] != 0) {
      a->agr[kAgrGender] = subject->agr[kAgrGender];
      a->agr[kAgrNumber] = subject->agr[kAgrNumber];
    }
    if (a->entry_cls == 'A' && !Has(a, ru::kFullFormOnly) && !LongPredicateOnly(a)) Set(a, ru::kShortForm);
    // The modal's participle after быть, past the subject between them
    // (должны ли файлы быть отображены).
    if (a->cls == 'U')
      for (in_word* w = next_word(a); w != nullptr && std::strchr("*.,;:", w->cls) == nullptr; w = next_word(w))
        if (w->cls == 'V' && w->entry_cls == 'E') {
          w->agr[kAgrNumber] = subject->agr[kAgrNumber];
          w->agr[kAgrGender] = subject->agr[kAgrGender];
          break;
        }
  }
  fr_whether_subject = fr_whether_predicate = nullptr;
  // A polite command after a clause with a noun subject (Si le fichier
  // existe, fermez le programme) is no verb of that subject: the transfer's
  // subject rules reach over the comma and give it the third person, which
  // would make the command a future (закроют). It stays the imperative.
  for (int i = 2; i < word_count && i < kParserArraySize && words[i] != nullptr; ++i) {
    in_word* v = words[i];
    if (v->cls != 'V' || (v->agr[kAgrFlags] & kFlImperative) == 0 || v->agr[kAgrPerson] != 3 ||
        words[i - 1] == nullptr || std::strchr(",;&", words[i - 1]->cls) == nullptr)
      continue;
    const std::size_t n = std::strlen(v->text);
    if (n >= 4 && v->text[n - 2] == 'e' && v->text[n - 1] == 'z') {
      v->agr[kAgrPerson] = 2;
      v->agr[kAgrNumber] = 1;
    }
  }
  if (fr_whether_verb != nullptr && fr_whether_comma != nullptr) {
    short verb = 0, comma = 0;
    for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
      if (words[i] == fr_whether_verb) verb = static_cast<short>(i);
      if (words[i] == fr_whether_comma) comma = static_cast<short>(i);
    }
    const bool withLi = verb > 0 && verb + 1 < word_count && words[verb + 1] != nullptr && words[verb + 1]->cls == 'D';
    if (comma > 0 && verb > comma + 1 && withLi) {
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(comma + 1), verb, 2);
      if (DescribesSetting(comma)) {
        for (const short k : {static_cast<short>(comma - 1), comma})
          words[k]->cls = cls_string[k] = static_cast<char>(zq::cls::kDeleted);
      }
      // The participle of a modal's быть agrees with the subject the modal
      // took its gender from (может ли строка быть включена), which ли kept
      // the relations from handing on.
      const in_word* modal = fr_whether_verb;
      for (in_word* w = next_word(next_word(modal)); w != nullptr && std::strchr("*.,;:", w->cls) == nullptr;
           w = next_word(w))
        if (w->cls == 'V' && w->entry_cls == 'E' && (w->agr[kAgrFlags] & kFlCompound) != 0) {
          w->agr[kAgrNumber] = modal->agr[kAgrNumber];
          w->agr[kAgrGender] = modal->agr[kAgrGender];
          break;
        }
    }
  }
  fr_whether_verb = fr_whether_comma = nullptr;
  // "Rien" as the subject of a negated verb: ничего, and the verb and its
  // predicate in the neuter (Rien n'a été trouvé: Ничего не найдено, not
  // Ничто не найден).
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize && words[i + 2] != nullptr; ++i) {
    in_word* nothing = words[i];
    if (nothing->cls != 'M' || !SourceIs(nothing, "rien") || words[i + 1]->cls != 'K' ||
        (i > 1 && std::strchr(",:;(", words[i - 1]->cls) == nullptr))
      continue;
    nothing->agr[kAgrCase] = kCaseBitGenitive;
    for (int k = i + 2; k < word_count && k < kParserArraySize && words[k] != nullptr; ++k) {
      in_word* w = words[k];
      if (w->cls == 'K' || w->cls == 'D') continue;
      if (w->cls == 0 || std::strchr("VXUAE", w->cls) == nullptr) break;
      w->agr[kAgrGender] = 0;
      w->agr[kAgrNumber] = 0;
    }
  }
  if (fr_verb_first == nullptr) return;
  for (int i = 2; i < word_count && i < kParserArraySize; ++i)
    if (words[i] == fr_verb_first) {
      word_count = MoveWordBlock(queue, words, cls_string, 1, static_cast<short>(i), 1);
      break;
    }
  fr_verb_first = nullptr;
}

// Liste des fichiers ouverts par le programme: ouverts describes the files,
// and its phrase after the comma keeps their case, number and gender
// (Список файлов, открытых программой), where the rules would agree it
// with the list.
void CFrRuParser::FrAgreeWithSecondNoun() {
  in_word* e = fr_second_noun_participle;
  fr_second_noun_participle = nullptr;
  if (e == nullptr) return;
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    if (words[i] != e) continue;
    int n = i - 1;
    if (n > 1 && words[n] != nullptr && words[n]->cls == ',') --n;
    const in_word* noun = words[n];
    if (noun == nullptr || noun->cls != 'N') return;
    e->agr[kAgrCase] = noun->agr[kAgrCase];
    e->agr[kAgrNumber] = noun->agr[kAgrNumber];
    e->agr[kAgrGender] = noun->agr[kAgrGender];
    return;
  }
}

// A present participle after "N de Name" describes the noun, not the name
// of its owner (un message de GIMP disant que: сообщение GIMP, говорящее,
// что; was говорящий, the gender of the name).
void CFrRuParser::FrAgreeParticipleOverName() {
  for (int i = 4; i < word_count && i < kParserArraySize; ++i) {
    in_word* participle = words[i];
    const in_word* name = words[i - 1];
    const in_word* de = words[i - 2];
    const in_word* noun = words[i - 3];
    if (participle == nullptr || name == nullptr || de == nullptr || noun == nullptr || participle->cls != 'F' ||
        participle->entry_cls != 'G' || (static_cast<unsigned char>(name->cls) != kCyrCapital && name->cls != '#') ||
        de->cls != 'P' || noun->cls != 'N' ||
        !(zq::AsciiEqualNoCase(de->text, "de") || zq::AsciiEqualNoCase(de->text, "d'")))
      continue;
    participle->agr[kAgrNumber] = noun->agr[kAgrNumber];
    participle->agr[kAgrGender] = noun->agr[kAgrGender];
    participle->agr[kAgrCase] = noun->agr[kAgrCase];
  }
}

void CFrRuParser::FrAgreePronounWithAntecedent() {
  const int end = word_count < kParserArraySize ? word_count : kParserArraySize;
  for (int p = 0; p < fr_pronoun_count; ++p) {
    const in_word* noun = fr_pronoun_pairs[p][0];
    in_word* pronoun = fr_pronoun_pairs[p][1];
    int at = 0;
    bool present = false;
    for (int k = 1; k < end && words[k] != nullptr; ++k) {
      if (words[k] == pronoun) at = k;
      if (words[k] == noun) present = at == 0;
    }
    if (at == 0 || !present || pronoun->cls != 'R' || noun->cls != 'N' || noun->agr[kAgrNumber] != 0) continue;
    const unsigned char gender = noun->agr[kAgrGender];
    if (gender > 2) continue;
    static constexpr const char* kPronouns[] = {"оно"_w1251, "он"_w1251, "она"_w1251};
    if (pronoun->agr[kAgrGender] != gender) SetTranslation(pronoun, kPronouns[gender]);
    pronoun->agr[kAgrGender] = gender;
    // Its predicate: a past, a short participle or a short adjective, up
    // to the first noun, preposition or mark that closes it.
    for (int k = at + 1; k < end && words[k] != nullptr; ++k) {
      in_word* w = words[k];
      if (w->cls == 0 || std::strchr("NPTRC,;.:!?*", w->cls) != nullptr) break;
      const bool past = (w->cls == 'V' || w->cls == 'U') && w->agr[kAgrTense] == 1;
      const bool shortForm = std::strchr("VEA", w->cls) != nullptr && w->agr[kAgrShort] == 1;
      if ((past || shortForm) && w->agr[kAgrNumber] == 0) w->agr[kAgrGender] = gender;
    }
  }
  fr_pronoun_count = 0;
}

void CFrRuParser::FrAgreeLeftEmpty() {
  const int end = word_count < kParserArraySize ? word_count : kParserArraySize;
  for (int p = 0; p < fr_left_count; ++p) {
    const in_word* noun = fr_left_pairs[p][0];
    in_word* adjective = fr_left_pairs[p][1];
    bool present = false;
    for (int k = 1; k < end && words[k] != nullptr; ++k) present = present || words[k] == adjective;
    if (!present || adjective->cls != 'D') continue;
    if (noun->agr[kAgrNumber] == 1)
      SetTranslation(adjective, "пустыми"_w1251);
    else if (noun->agr[kAgrGender] == 2)
      SetTranslation(adjective, "пустой"_w1251);
  }
  fr_left_count = 0;
}

// aucun des and aucune des count none of the things named after them: ни
// один in the Russian gender of that noun, which the predicate takes as well
// (Aucune des options n'est sélectionnée: Ни один из параметров не выбран,
// was Ни одна из параметров не выбрано).
void CFrRuParser::FrAgreeNoneOf() {
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* none = words[i];
    const in_word* of = words[i + 1];
    if (none == nullptr || of == nullptr || (none->text[0] | 0x20) != 'a' ||
        !(zq::AsciiEqualNoCase(none->text, "aucun") || zq::AsciiEqualNoCase(none->text, "aucune")) ||
        of->cls != 'P' || std::strcmp(TextOf(of), "из"_w1251) != 0)
      continue;
    // Adjectives of the noun may come first in Russian (из открытых изображений).
    int n = i + 2;
    while (n < word_count && n < kParserArraySize && words[n] != nullptr && (words[n]->cls == 'A' || words[n]->cls == 'E'))
      ++n;
    const in_word* noun = n < word_count && n < kParserArraySize ? words[n] : nullptr;
    if (noun == nullptr || noun->cls != 'N') return;
    const unsigned char gender = noun->agr[kAgrGender];
    Step::SetText(none, gender == 2 ? "ни одна"_w1251 : gender == 1 ? "ни один"_w1251 : "ни одно"_w1251);
    int k = n + 1;
    while (k < word_count && k < kParserArraySize && words[k] != nullptr && words[k]->cls != 0 &&
           std::strchr("KDX", words[k]->cls) != nullptr)
      ++k;
    in_word* predicate = k < word_count && k < kParserArraySize ? words[k] : nullptr;
    if (predicate != nullptr && (predicate->cls == 'A' || predicate->cls == 'E' ||
                                 (predicate->cls == 'V' && predicate->entry_cls == 'E'))) {
      predicate->agr[kAgrGender] = gender;
      predicate->agr[kAgrNumber] = 0;
    }
    return;
  }
}
