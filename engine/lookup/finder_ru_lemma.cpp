// The Russian finder's lemma road. The ending table explains the regular
// endings of a stem and guesses which headword a form belongs to; the forms
// whose stem changes (был and будет of быть, может of мочь, выберите of
// выбрать, этой of этот, мной of я) it cannot bring back at all. The
// morphology kernel's dictionary knows every form of its lemmas: before the
// stem road, the word's readings there name the lemmas to look up, and the
// first lemma whose entry has a class that fits the reading settles the
// word, with the grammar of the form the kernel read (tense, person,
// number, gender, cases). After a stem road that failed, a word none of
// whose lemmas the dictionaries hold is read through a word the data relate
// it to: a perfective verb through its imperfective partner, an adjective
// through the noun it is made from.
//
// Only the kernel's own dictionary counts here: a guessed reading of an
// unknown word would give it the translation of some other word.

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "common/cp_literal.h"
#include "common/graminfo.h"
#include "common/misc.h"
#include "common/russian_bits.h"
#include "common/translit.h"
#include "common/char_class.h"
#include "dictionary/dic.h"
#include "dictionary/dic_sys.h"
#include "engine/core/engine.h"
#include "engine/core/statistics.h"
#include "engine/lookup/class_letters.h"
#include "engine/lookup/finder_base.h"

using namespace zq::literals;

namespace {

namespace cls = zq::cls;
using zq::kAgrCase;
using zq::kAgrFlags;
using zq::kFlImperative;
using zq::kAgrGender;
using zq::kAgrNumber;
using zq::kAgrPerson;
using zq::kAgrTense;
using zq::kAgrAspect;

// The readings of one word that the road weighs.
constexpr short kMaxReadings = 16;

// The kernel's letter of a participle reading (its lemma is the verb).
constexpr char kDataParticiple = 'E';
// The kernel's letter of a verbal adverb (используя, введя, сохранив).
constexpr char kDataGerund = 'G';

// The entry letter of a personal pronoun (я*R[1S]) and the object
// pronoun's letter, which the generators give its object form.
constexpr char kPersonalPronoun = 'R';
constexpr char kObjectPronoun = 'M';

// The class letters of the entries that can stand for a lemma of the
// kernel's part of speech (null: the road does not take that part of
// speech). Participles and verbal adverbs are the ending table's: their
// lemma is the verb, whose entry would lose what makes them adjectives
// and adverbs. Pronouns and pronoun adjectives are listed under several
// letters in the dictionaries (который*M, кто*N, свой*A); an adjective
// that a dictionary gives only as an adverb (левый*Dlinks) is read so.
const char* EntryLettersFor(char kernelClass) {
  switch (kernelClass) {
    case 'V':
      return "VvXZz";
    case 'N':
      return "Nn";
    case 'A':
      return "AaOMRSQD";
    case 'M':
      return "RMNSOIA";
    case 'Q':
      // несколько is a pronoun to some dictionaries (несколько*M), a
      // cardinal numeral to others (несколько*I: several).
      return "QAMI";
    default:
      return nullptr;
  }
}

// The agreement bytes of the form the kernel read, as the ending table
// writes them: verbs tense, number, person, gender and the imperative
// flag; the other classes gender, number and the set of cases (`cases`:
// those of every reading of the same lemma, since a form such as этой is
// one text for four cases).
// `animacy`: whether the direction takes the noun's animacy from the form's
// reading.
void ApplyFormGrammar(in_word* w, char kernelClass, const GRAMINFO& g, unsigned cases, bool animacy) {
  unsigned char* agr = w->agr;
  // Both numbers (метки) as the ending table writes them.
  const bool plural = zq::GrTest(g, zq::kGrPlural);
  const unsigned char number = plural && zq::GrTest(g, zq::kGrSingular) ? 2 : plural ? 1 : 0;
  unsigned char gender = 0;
  if (zq::GrTest(g, zq::kGrMasculine)) gender = 1;
  if (zq::GrTest(g, zq::kGrFeminine)) gender = static_cast<unsigned char>(gender + 2);
  if (kernelClass == 'V') {
    // Whether the verb takes a direct object: French needs it to tell the
    // object of a verb whose pronoun Russian left out (Открыл файл) from a
    // subject put after its verb (Пришло письмо).
    if (zq::GrTest(g, zq::kGrTransitive)) zq::GrSet(w->gram, zq::kGrTransitive);
    if (zq::GrTest(g, zq::kGrIntransitive)) zq::GrSet(w->gram, zq::kGrIntransitive);
    if (zq::GrTest(g, zq::kGrImperative)) {
      agr[kAgrTense] = 0;
      agr[kAgrNumber] = number;
      agr[kAgrPerson] = 0;
      agr[kAgrFlags] = kFlImperative;
    } else if (zq::GrTest(g, zq::kGrPast)) {
      agr[kAgrTense] = 1;
      // The aspect of a past form stays in its grammar, not in the aspect
      // byte (which would make English say "have saved"): German and French
      // say a perfective past with an auxiliary.
      if (zq::GrTest(g, zq::kGrPerfective) && !zq::GrTest(g, zq::kGrNotPerfective))
        zq::GrSet(w->gram, zq::kGrPerfective);
      // An imperfective past tells of a habit or a while (читали книги:
      // read books), which the passes tell from a verb the data leaves
      // unmarked.
      else if (zq::GrTest(g, zq::kGrNotPerfective) && !zq::GrTest(g, zq::kGrPerfective))
        zq::GrSet(w->gram, zq::kGrNotPerfective);
      agr[kAgrNumber] = number;
      agr[kAgrPerson] = 3;
      if (number == 0) agr[kAgrGender] = gender;
    } else if (zq::GrTest(g, zq::kGrPresent) || zq::GrTest(g, zq::kGrFuture)) {
      // A perfective verb's present forms are read as the ending table reads
      // them; only быть and the imperfective verbs have a future of their own.
      const bool future = zq::GrTest(g, zq::kGrFuture) && !zq::GrTest(g, zq::kGrPerfective);
      agr[kAgrTense] = future ? 2 : 0;
      agr[kAgrNumber] = number;
      // The impersonal readings (стоит of стоить) name no person: theirs is
      // the third.
      const auto person = static_cast<unsigned char>(zq::GrGet(g, zq::kGrPerson));
      agr[kAgrPerson] = person != 0 ? person : 3;
      // The present form of a perfective verb tells of what will be done
      // (сохраните, after вы: will save).
      // A verb of both aspects (бежать) tells of now.
      if (zq::GrTest(g, zq::kGrPerfective) && !zq::GrTest(g, zq::kGrNotPerfective)) agr[kAgrAspect] = 1;
    }
    return;
  }
  // A short form (открыт, готов) is a predicate, as the ending table reads
  // it: the passes put the copula before it.
  if (zq::GrTest(g, zq::kGrShortForm)) agr[zq::kAgrShort] = 1;
  agr[kAgrNumber] = number;
  // A noun is of the third person; its gender is the translation's own (the
  // Russian one would give книга's livre la in French).
  if (kernelClass == 'N') {
    agr[kAgrPerson] = 3;
    // Whether a masculine or neuter noun names a living being: its
    // accusative is its genitive (знаю учителя), and German and French read
    // the article and the weak declension by it. A feminine's accusative
    // has a form of its own, and the one word of the screen that Russian
    // counts as living is a feminine (мышь).
    if (animacy && zq::GrTest(g, zq::kGrAnimate) && gender != 2) zq::GrSet(w->gram, zq::kGrAnimate);
    // The form's own cases stay in its grammar when the passes give the
    // word those of its preposition: в папку says where to, в папке where.
    if (cases != 0) zq::GrPut(w->gram, zq::kGrCaseSet, cases);
  } else {
    agr[kAgrGender] = gender == 3 ? 1 : gender;
  }
  if (cases != 0) agr[kAgrCase] = static_cast<unsigned char>(cases);
}

// The grammar of reading `i` with the number of every reading of the same
// lemma in the same part of speech: метки is a genitive singular and a
// nominative and accusative plural of метка.
GRAMINFO MergedGrammar(const RuWordAnalysis* readings, short n, short i) {
  GRAMINFO g = readings[i].gram;
  for (short k = i + 1; k < n; ++k) {
    if (readings[k].cls != readings[i].cls || std::strcmp(readings[k].lemma, readings[i].lemma) != 0) continue;
    if (zq::GrTest(readings[k].gram, zq::kGrPlural)) zq::GrSet(g, zq::kGrPlural);
    if (zq::GrTest(readings[k].gram, zq::kGrSingular)) zq::GrSet(g, zq::kGrSingular);
    if (zq::GrTest(readings[k].gram, zq::kGrNotPerfective)) zq::GrSet(g, zq::kGrNotPerfective);
  }
  return g;
}

// A short passive participle read through its verb's entry, as the ending
// table reads сохранён.
void SetShortPassive(in_word* w) {
  w->cls = static_cast<char>(cls::kEdForm);
  w->agr[zq::kAgrPassive] = 1;
  w->agr[zq::kAgrShort] = 1;
}

}  // namespace

bool CRuFinder::SettleLemmaEntry(in_word* w, const char* lemma, const char* letters, char kernelClass,
                                 const GRAMINFO& gram, unsigned cases, Walk& walk) {
  CDicSys* sys = DicSys();
  DicSetCurrent(sys, chain, 0);
  const char* found = DicQueFind(sys, chain, lemma, 0, 2);
  if (found == nullptr) return false;
  char* entry = cand[2];
  CopyEntry(entry, kFinderCandidateSize, found);
  char* star = std::strchr(entry, '*');
  if (star == nullptr) return false;
  const char feat = w->feat;
  char* clsPart = ApplyAccentPart(star + 1, w);
  const char letter = clsPart[0];
  // A reference or an unsettled entry leads elsewhere: the exact search's
  // business, not this road's.
  if (letter == '\0' || letter == '=' || clsPart[1] == static_cast<char>(cls::kUnsettled) ||
      std::strchr(letters, letter) == nullptr) {
    w->feat = feat;
    return false;
  }
  *star = '\0';
  CDic* noted = DicGetCurrentHandler(sys, chain);
  dic_handler = noted;
  if (IsSaveEntry()) SaveEntry(engine, found, letter);
  std::memset(w->agr, 0, sizeof w->agr);
  w->cls = letter;
  w->entry_cls = letter;
  w->entry_cls2 = letter;
  w->tran_buf[0] = '\0';
  char* grammar = clsPart + 1;
  char* source = entry;
  const char* sourcePart = GetSource(grammar, &source, 0);
  SetLemma(w, sourcePart != nullptr ? sourcePart : lemma);
  GetGram(grammar, w, letter, 0);
  // English reads a living noun in the genitive as a possessor (the
  // user's): its labels name things by kind (User settings), so it keeps
  // the animacy its dictionaries mark.
  const bool english = settings != nullptr && std::strcmp(settings->Language, "RUEN") == 0;
  ApplyFormGrammar(w, kernelClass, gram, cases, !english);
  // A personal pronoun in another case than the nominative is no subject:
  // the object pronoun's letter (мне: me, ему: him).
  if (letter == kPersonalPronoun && cases != 0 && (cases & zq::kCaseBitNominative) == 0) w->cls = kObjectPronoun;
  MorphCorr1(w->cls, accent, w);
  // The combinations that begin with the lemma (быть в состоянии).
  strncpy0(work[0], lemma, kFinderWorkSize - 1);
  TryBaseFormCombination(w, walk, false, noted);
  if (!walk.combined) {
    DicSetCurrentHandler(sys, chain, noted);
    dic_handler = noted;
  }
  return true;
}

namespace {

// An animate noun whose form is a genitive singular and a nominative plural
// at once (учителя) straight after a transitive verb is its
// object: one being, in the accusative (or, after a negation, the
// genitive), since the accusative plural of a living being is another form
// (учителей). Я знаю учителя: I know the teacher, not the teachers.
template <class Animate>
void AnimateObjectsSingular(QUE* q, Animate animate) {
  const in_word* before = nullptr;
  for (in_word* w = first_word(q); w != nullptr; before = w, w = next_word(w)) {
    if (before == nullptr || before->kind != zq::kWordKind || before->cls != 'V' ||
        !zq::GrTest(before->gram, zq::kGrTransitive) || zq::GrTest(before->gram, zq::kGrIntransitive))
      continue;
    if (w->kind != zq::kWordKind || w->cls != 'N' || w->agr[kAgrNumber] != 2) continue;
    const unsigned cases = w->agr[kAgrCase];
    if ((cases & zq::kCaseBitAccusative) == 0 || (cases & zq::kCaseBitGenitive) == 0 || !animate(w)) continue;
    w->agr[kAgrNumber] = 0;
    w->agr[kAgrCase] = static_cast<unsigned char>(cases & (zq::kCaseBitAccusative | zq::kCaseBitGenitive));
  }
}

}  // namespace

short CRuFinder::FindWords(short mode, QUE* q) {
  const short result = CFinder::FindWords(mode, q);
  QueueScope scope(*this, q);
  // The flexion analysis marks a reflexive form it could only guess in the
  // word's subkind; past the lookup a word's subkind says it is glued to
  // the word before it, and the writer would join the two (GIMPкрушится).
  for (in_word* w = queue != nullptr ? first_word(queue) : nullptr; w != nullptr; w = next_word(w))
    if (w->kind == zq::kWordKind && w->subkind == zq::cls::kUnknown) w->subkind = 0;
  FormsHeldWithoutGrammar(mode);
  AdjectivesBeforeTheirNouns();
  if (queue != nullptr && IsOpen())
    AnimateObjectsSingular(queue, [this](const in_word* w) {
      if (zq::GrTest(w->gram, zq::kGrAnimate)) return true;
      char lower[kFinderWorkSize];
      strncpy0(lower, w->text, sizeof lower - 1);
      StrLwr(lower);
      RuWordAnalysis readings[kMaxReadings];
      const short n = FindSrcFlex(lower, readings, kMaxReadings);
      for (short i = 0; i < n; ++i)
        if (readings[i].cls == 'N' && zq::GrTest(readings[i].gram, zq::kGrAnimate)) return true;
      return false;
    });
  return result;
}

void CRuFinder::FormsHeldWithoutGrammar(short mode) {
  if (!IsOpen() || DicSys() == nullptr || queue == nullptr) return;
  in_word* before = nullptr;  // the word before w
  for (in_word* w = first_word(queue); w != nullptr; before = w, w = next_word(w)) {
    if (w->kind != zq::kWordKind || w->cls != 'N' || w->entry_cls != 'N' ||
        w->state < zq::kStateFound || w->agr[kAgrCase] != 0 || w->agr[kAgrNumber] != 0 || w->mark != 0)
      continue;
    char lower[kFinderWorkSize];
    strncpy0(lower, w->text, sizeof lower - 1);
    StrLwr(lower);
    // Only a headword as written: a form read through its lemma has one.
    if (w->lemma != nullptr && w->lemma[0] != '\0' && stricmp(w->lemma, lower) != 0) continue;
    RuWordAnalysis readings[kMaxReadings];
    if (FindSrcFlex(lower, readings, kMaxReadings) > 0) continue;
    stem_road_only = true;
    in_word* rec = LookUpAlone(mode, lower);
    stem_road_only = false;
    if (rec == nullptr) continue;
    // The stem road must explain the form by an ending of a shorter noun
    // headword: the same word, whose own entry the sources fill best.
    const bool form = (rec->cls == 'N' || rec->cls == 'n') && rec->entry_cls == 'N' &&
                      (rec->agr[kAgrCase] != 0 || rec->agr[kAgrNumber] != 0) &&
                      rec->lemma != nullptr && rec->lemma[0] != '\0' && stricmp(rec->lemma, lower) != 0 &&
                      rec->tran != nullptr && rec->tran[0] != '\0';
    if (!form) {
      ReleaseRecord(rec, false);
      continue;
    }
    TakePlace(before, w, rec);
    w = rec;
  }
}

namespace {

// Whether an adjective's form `a` can stand with a noun's form `n`: a case
// in common, the same number, and in the singular the noun's gender.
bool FormsAgree(const GRAMINFO& a, const GRAMINFO& n) {
  if ((zq::GrGet(a, zq::kGrCaseSet) & zq::GrGet(n, zq::kGrCaseSet)) == 0) return false;
  if (zq::GrTest(a, zq::kGrPlural)) return zq::GrTest(n, zq::kGrPlural);
  if (!zq::GrTest(a, zq::kGrSingular) || !zq::GrTest(n, zq::kGrSingular)) return false;
  for (const zq::GramBit g : {zq::kGrMasculine, zq::kGrFeminine, zq::kGrNeuter})
    if (zq::GrTest(a, g) && zq::GrTest(n, g)) return true;
  return false;
}

}  // namespace

void CRuFinder::AdjectivesBeforeTheirNouns() {
  if (!IsOpen() || DicSys() == nullptr || queue == nullptr) return;
  in_word* before = nullptr;  // the word before w
  for (in_word* w = first_word(queue); w != nullptr; before = w, w = next_word(w)) {
    if (w->kind != zq::kWordKind || (w->cls != 'N' && w->cls != 'V')) continue;
    in_word* noun = next_word(w);
    if (noun == nullptr || noun->kind != zq::kWordKind || (noun->cls != 'N' && noun->cls != 'n')) continue;
    if (w->cls == 'V' && before != nullptr && before->kind == zq::kWordKind && (before->cls == 'R' || before->cls == 'N'))
      continue;
    char lower[kFinderWorkSize];
    char nounLower[kFinderWorkSize];
    strncpy0(lower, w->text, sizeof lower - 1);
    strncpy0(nounLower, noun->text, sizeof nounLower - 1);
    StrLwr(lower);
    StrLwr(nounLower);
    RuWordAnalysis readings[kMaxReadings];
    RuWordAnalysis nounReadings[kMaxReadings];
    const short n = FindSrcFlex(lower, readings, kMaxReadings);
    const short nn = FindSrcFlex(nounLower, nounReadings, kMaxReadings);
    if (n <= 0 || nn <= 0) continue;
    for (short i = 0; i < n; ++i) {
      const RuWordAnalysis& r = readings[i];
      if ((r.cls != 'A' && r.cls != 'M') || r.lemma[0] == '\0' || zq::GrTest(r.gram, zq::kGrProperNoun)) continue;
      unsigned cases = 0;
      for (short k = 0; k < nn; ++k)
        if (nounReadings[k].cls == 'N' && FormsAgree(r.gram, nounReadings[k].gram))
          cases |= zq::GrGet(r.gram, zq::kGrCaseSet) & zq::GrGet(nounReadings[k].gram, zq::kGrCaseSet);
      if (cases == 0) continue;
      char lemma[kFinderWorkSize];
      morph.ConvertAccent(r.lemma, lemma, sizeof lemma, nullptr);
      StrLwr(lemma);
      in_word* previous = before != nullptr ? before : w;
      Walk walk;
      walk.previous = &previous;
      if (SettleLemmaEntry(w, lemma, EntryLettersFor(r.cls), r.cls, r.gram, cases, walk)) break;
    }
  }
}

bool CRuFinder::SameLemma(const char* lemma, const char* word) const {
  char folded[kFinderWorkSize];
  morph.ConvertAccent(lemma, folded, sizeof folded, nullptr);
  return std::strcmp(folded, word) == 0;
}

short CRuFinder::SubstantiveReading(const in_word* w, const RuWordAnalysis* readings, short n, const short* order,
                                     const Walk& walk) {
  if (n < 2 || walk.previous == nullptr || *walk.previous == nullptr || *walk.previous == w) return -1;
  const in_word* before = *walk.previous;
  if (before->kind != zq::kWordKind || (before->cls != 'N' && before->cls != 'n')) return -1;
  short adjective = -1;
  for (short i = 0; i < n && adjective < 0; ++i)
    if (readings[i].cls == 'A' && !zq::GrTest(readings[i].gram, zq::kGrShortForm)) adjective = i;
  if (adjective < 0) return -1;
  short noun = -1;
  for (short j = 0; j < n && noun < 0; ++j)
    if (readings[order[j]].cls == 'N' && !zq::GrTest(readings[order[j]].gram, zq::kGrProperNoun) &&
        std::strcmp(readings[order[j]].lemma, readings[adjective].lemma) != 0)
      noun = j;
  if (noun < 0) return -1;
  // Whether an adjective reading of w agrees with a noun's or adjective's
  // reading of x; a word the data lack might be one.
  auto qualifies = [&](const in_word* x) {
    char other[kFinderWorkSize];
    strncpy0(other, x->text, sizeof other - 1);
    StrLwr(other);
    RuWordAnalysis xs[kMaxReadings];
    const short xn = FindSrcFlex(other, xs, kMaxReadings);
    if (xn <= 0) return true;
    for (short a = 0; a < n; ++a) {
      if (readings[a].cls != 'A') continue;
      for (short b = 0; b < xn; ++b)
        if ((xs[b].cls == 'N' || xs[b].cls == 'A') && FormsAgree(readings[a].gram, xs[b].gram)) return true;
    }
    return false;
  };
  const in_word* after = next_word(const_cast<in_word*>(w));
  if (!AtSentenceEnd(after) && after->kind == zq::kWordKind && qualifies(after)) return -1;
  return qualifies(before) ? -1 : noun;
}

bool CRuFinder::OpensTermWithNext(const in_word* w, const char* lemma) {
  const in_word* after = next_word(const_cast<in_word*>(w));
  if (AtSentenceEnd(after) || after->kind != zq::kWordKind || DicSys() == nullptr) return false;
  char lowered[kFinderWorkSize];
  strncpy0(lowered, after->text, kFinderWorkSize - 1);
  StrLwr(lowered);
  char second[kFinderWorkSize];
  morph.ConvertAccent(lowered, second, sizeof second, nullptr);
  char key[kFinderWorkSize];
  const int written = std::snprintf(key, sizeof key, "%s %s", lemma, second);
  if (written <= 0 || static_cast<std::size_t>(written) >= sizeof key) return false;
  const auto n = static_cast<std::size_t>(written);
  CDicSys* sys = DicSys();
  DicSetCurrent(sys, chain, 0);
  const char* e = DicQueFind(sys, chain, key, 1, 2);
  CDic* dic = DicGetCurrentHandler(sys, chain);
  // Longer words that begin with the second (данныхх) may sort among the
  // entries; a term goes on with a blank or ends with its class part.
  for (int k = 0; e != nullptr && k < 8 && BeginsWithKey(e, key, n); ++k, e = DicFindNext(dic, 2))
    if (e[n] == ' ' || e[n] == '*') return true;
  return false;
}

bool CRuFinder::SettleVerbOf(in_word* w, char* verb, char kernelClass, const GRAMINFO& gram, unsigned cases,
                             bool prefix, Walk& walk) {
  char partner[kFinderWorkSize];
  auto settle = [&](const char* v) {
    return SettleLemmaEntry(w, v, "V", kernelClass, gram, cases, walk) ||
           (ImperfectivePartner(v, partner, sizeof partner) &&
            SettleLemmaEntry(w, partner, "V", kernelClass, gram, cases, walk)) ||
           (prefix && AspectPrefixPartner(v, partner, sizeof partner) &&
            SettleLemmaEntry(w, partner, "V", kernelClass, gram, cases, walk));
  };
  if (settle(verb)) return true;
  // A -ся verb no dictionary holds reads as the verb without it
  // (дублироваться: дублировать), or as its partner's.
  const std::size_t len = std::strlen(verb);
  if (len <= 4 || std::strcmp(verb + len - 2, "ся"_w1251) != 0) return false;
  verb[len - 2] = '\0';
  return settle(verb);
}

bool CRuFinder::ImperfectivePartner(const char* perfective, char* out, std::size_t size) {
  const std::size_t n = std::strlen(perfective);
  const bool reflexive = n > 2 && std::strcmp(perfective + n - 2, "ся"_w1251) == 0;
  const std::size_t verb = reflexive ? n - 2 : n;
  RuWordAnalysis found[8];
  for (const char* tail : {"ать"_w1251, "ить"_w1251, "ять"_w1251, "еть"_w1251, "уть"_w1251}) {
    const std::size_t t = std::strlen(tail);
    // A stem of two letters or fewer is mostly a prefix: дать, быть.
    if (verb <= t + 2 || std::memcmp(perfective + verb - t, tail, t) != 0) continue;
    for (const char* suffix : {"ывать"_w1251, "ивать"_w1251, "ать"_w1251, "ять"_w1251, "вать"_w1251}) {
      const int len = std::snprintf(out, size, "%.*s%s%s", static_cast<int>(verb - t), perfective, suffix,
                                    reflexive ? "ся"_w1251 : "");
      if (len <= 0 || static_cast<std::size_t>(len) >= size || std::strcmp(out, perfective) == 0) continue;
      // The data must hold the candidate as an imperfective verb of its own.
      const short k = FindSrcFlex(out, found, 8);
      for (short i = 0; i < k; ++i)
        if (found[i].cls == 'V' && SameLemma(found[i].lemma, out) && !zq::GrTest(found[i].gram, zq::kGrPerfective))
          return true;
    }
  }
  return StemChangePartner(perfective, out, size);
}

const zq::WordLists::Item* CRuFinder::WordBeforeIn(const in_word* w, zq::RuList list) const {
  if (queue == nullptr) return nullptr;
  const in_word* before = nullptr;
  for (const in_word* x = first_word(queue); x != nullptr && x != w; x = next_word(x))
    if (x->kind == zq::kWordKind) before = x;
  if (before == nullptr) return nullptr;
  char lower[kWordTextSize];
  std::size_t k = 0;
  for (; k + 1 < sizeof lower && before->text[k] != '\0'; ++k)
    lower[k] = static_cast<char>(toruansilower(static_cast<unsigned char>(before->text[k])));
  return zq::ListMatch(std::string_view(lower, k), list);
}

bool CRuFinder::PassiveAuxiliaryBefore(const in_word* w) const {
  const bool german = settings != nullptr && std::strcmp(settings->Language, "RUDE") == 0;
  const bool french = settings != nullptr && std::strcmp(settings->Language, "RUFR") == 0;
  if (!german && !french) return false;
  return WordBeforeIn(w, zq::RuList::past_of_be) != nullptr;
}

bool CRuFinder::LocativePrepositionBefore(const in_word* w) const {
  return WordBeforeIn(w, zq::RuList::locative_preposition) != nullptr;
}

int CRuFinder::PluralPronounBefore(const in_word* w) const {
  const zq::WordLists::Item* pronoun = WordBeforeIn(w, zq::RuList::plural_pronoun_person);
  return pronoun != nullptr && pronoun->value.size() == 1 ? pronoun->value[0] - '0' : 0;
}

bool CRuFinder::LemmaRoad(in_word* w, const char* lower, bool derived, Walk& walk) {
  if (!IsOpen() || w == nullptr || lower == nullptr || lower[0] == '\0' || DicSys() == nullptr) return false;
  RuWordAnalysis readings[kMaxReadings];
  const short n = FindSrcFlex(lower, readings, kMaxReadings);
  if (derived && SubordinateNoun(w, lower, readings, n, walk)) return true;
  if (n <= 0) return ReflexiveOfListedVerb(w, lower, walk);
  char folded[kFinderWorkSize];
  morph.ConvertAccent(lower, folded, sizeof folded, nullptr);
  char lemma[kFinderWorkSize];
  // A word written with a capital may be the name of a place, which the
  // dictionaries hold (во Франции: Франция, not the element франций).
  const bool capital = isruansiupper(static_cast<unsigned char>(w->text[0])) != 0;
  auto place = [&](short i) {
    return capital && zq::GrTest(readings[i].gram, zq::kGrProperNoun) && !zq::GrTest(readings[i].gram, zq::kGrAnimate);
  };
  // Whether a reading is one the road takes, and its lemma as the
  // dictionaries spell it into `lemma`.
  auto usable = [&](short i) {
    const RuWordAnalysis& r = readings[i];
    // A person's name is a name: the dictionaries' word of that spelling is
    // another word.
    if (EntryLettersFor(r.cls) == nullptr || (zq::GrTest(r.gram, zq::kGrProperNoun) && !place(i)) ||
        r.lemma[0] == '\0')
      return false;
    for (short k = 0; k < i; ++k)  // an earlier reading named the same lemma
      if (readings[k].cls == r.cls && std::strcmp(readings[k].lemma, r.lemma) == 0) return false;
    morph.ConvertAccent(r.lemma, lemma, sizeof lemma, nullptr);
    StrLwr(lemma);
    return true;
  };
  // Every reading of the lemma in the same part of speech adds its cases.
  auto casesOf = [&](short i) {
    unsigned cases = 0;
    for (short k = i; k < n; ++k)
      if (readings[k].cls == readings[i].cls && std::strcmp(readings[k].lemma, readings[i].lemma) == 0)
        cases |= zq::GrGet(readings[k].gram, zq::kGrCaseSet);
    return cases;
  };
  if (!derived) {
    // The parts of speech keep the data's order (другом: друг before
    // другой); within one, the lemma that explains the form in more ways
    // goes first: лесу is a form of лес twice and of леса (a fishing line)
    // once. The data know no frequency; a form that many cells of a noun's
    // paradigm share is mostly that noun's.
    short order[kMaxReadings];
    short classRank[kMaxReadings];
    short weight[kMaxReadings];
    // A prepositional in -у or -ю is the second locative of a few masculine
    // nouns, which only в and на take (в лесу, на мосту): elsewhere it
    // weighs nothing, and базу is the accusative of база, not the rare баз
    // (Откройте базу: la base, was la basse-cour).
    const std::string_view form(w->text);
    const bool locativeEnding = form.size() > 2 && (form.ends_with("у"_w1251) || form.ends_with("ю"_w1251));
    int locativeTaken = -1;
    auto weighs = [&](short k) {
      if (!locativeEnding || readings[k].cls != 'N' ||
          (zq::GrGet(readings[k].gram, zq::kGrCaseSet) & zq::kCaseBitPrepositional) == 0)
        return true;
      if (locativeTaken < 0) locativeTaken = LocativePrepositionBefore(w) ? 1 : 0;
      return locativeTaken == 1;
    };
    for (short i = 0; i < n; ++i) {
      order[i] = i;
      classRank[i] = i;
      weight[i] = 0;
      for (short k = 0; k < n; ++k) {
        if (readings[k].cls != readings[i].cls) continue;
        if (k < classRank[i]) classRank[i] = k;
        if (std::strcmp(readings[k].lemma, readings[i].lemma) == 0 && weighs(k)) ++weight[i];
      }
    }
    std::stable_sort(order, order + n, [&](short a, short b) {
      if (classRank[a] != classRank[b]) return classRank[a] < classRank[b];
      if (place(a) != place(b)) return place(a);
      return weight[a] > weight[b];
    });
    // After a past form of быть the short form is the passive of the verb
    // (Окно было закрыто: the window was closed, by someone), which German
    // says with werden and French with a passé composé; the adjective's
    // senses (закрытый: verschlossen, proche) would say a state, or worse.
    if (PassiveAuxiliaryBefore(w)) {
      for (short j = 0; j < n; ++j)
        if (readings[order[j]].cls == kDataParticiple && zq::GrGet(readings[order[j]].gram, zq::kGrCaseSet) == 0) {
          std::rotate(order, order + j, order + j + 1);
          break;
        }
    }
    // A form that is a noun's and the familiar imperative of a verb (слои:
    // слой and слоить, тени: тень and тенить) is the noun: interface and
    // help text address the reader with the polite imperative or the
    // infinitive, and names things in lists and labels.
    {
      const RuWordAnalysis& first = readings[order[0]];
      if (first.cls == 'V' && zq::GrTest(first.gram, zq::kGrImperative) && !zq::GrTest(first.gram, zq::kGrPlural)) {
        for (short j = 1; j < n; ++j) {
          if (readings[order[j]].cls != 'N' || zq::GrTest(readings[order[j]].gram, zq::kGrProperNoun)) continue;
          std::rotate(order, order + j, order + j + 1);
          break;
        }
      }
    }
    // After a personal pronoun a short adjective that cannot agree with it
    // yields to the verb of its person and number: мы видим is we see, not
    // we are visible (which would be видимы), мы любим we love. So does a
    // singular noun the adjective makes (любимый as a darling): it cannot
    // be what мы are either.
    const RuWordAnalysis& top = readings[order[0]];
    const bool shortForm = (top.cls == 'A' && zq::GrTest(top.gram, zq::kGrShortForm)) ||
                           (top.cls == kDataParticiple && zq::GrGet(top.gram, zq::kGrCaseSet) == 0) ||
                           top.cls == 'N';
    if (n > 1 && shortForm && zq::GrTest(top.gram, zq::kGrSingular) && !zq::GrTest(top.gram, zq::kGrPlural)) {
      const int person = PluralPronounBefore(w);
      for (short j = 1; j < n && person != 0; ++j) {
        const RuWordAnalysis& r = readings[order[j]];
        if (r.cls == 'V' && zq::GrTest(r.gram, zq::kGrPlural) &&
            zq::GrGet(r.gram, zq::kGrPerson) == static_cast<unsigned>(person)) {
          std::rotate(order, order + j, order + j + 1);
          break;
        }
      }
    }
    // An adjective's form that is also a substantive's (кривой: кривая)
    // reads as the substantive where no noun is there for it to qualify.
    if (readings[order[0]].cls == 'A')
      if (const short noun = SubstantiveReading(w, readings, n, order, walk); noun > 0)
        std::rotate(order, order + noun, order + noun + 1);
    // A capital inside the sentence on a word the data read first as the
    // name of a place (в Дели) is that name, which no dictionary may hold:
    // the other readings (делить) are another word. A name the dictionaries
    // lack is spelt in Latin letters, as a person's name is.
    if (place(0) && !OpensSentence(w)) {
      for (short j = 0; j < n; ++j) {
        const short i = order[j];
        if (!place(i) || !usable(i)) continue;
        if (SettleLemmaEntry(w, lemma, EntryLettersFor(readings[i].cls), readings[i].cls,
                             MergedGrammar(readings, n, i), casesOf(i), walk))
          return true;
      }
      SettleAsName(w, readings[0]);
      return true;
    }
    // A form of two lemmas (базу: база, and the rare masculine баз, whose
    // paradigm has it twice) belongs to the one that opens a term with the
    // next word: базу данных is a form of база данных.
    for (short j = 1; j < n; ++j) {
      const short i = order[j];
      if (readings[i].cls != readings[order[0]].cls || std::strcmp(readings[i].lemma, readings[order[0]].lemma) == 0 ||
          !usable(i) || !OpensTermWithNext(w, lemma))
        continue;
      std::rotate(order, order + j, order + j + 1);
      break;
    }
    for (short j = 0; j < n; ++j) {
      const short i = order[j];
      // A short passive participle that the data list before a short
      // adjective of the same letters (удалён: удалить before удалённый)
      // is mostly the verb's, read as the ending table reads сохранён: the
      // verb's entry under the participle's letter. Where the adjective
      // comes first (открыт, закрыт) it stands.
      if (readings[i].cls == kDataParticiple && zq::GrGet(readings[i].gram, zq::kGrCaseSet) == 0) {
        morph.ConvertAccent(readings[i].lemma, lemma, sizeof lemma, nullptr);
        StrLwr(lemma);
        // A perfective's participle whose verb no dictionary holds (сокращён)
        // reads through its imperfective partner (сокращать), as the verb's
        // other forms do.
        // The verb after a prefix of aspect waits for the second step: the
        // form may be another verb's, which the stem road finds (спит: спать,
        // not спить read as пить).
        if (!SettleVerbOf(w, lemma, readings[i].cls, MergedGrammar(readings, n, i), 0, false, walk)) return false;
        if (!walk.combined) SetShortPassive(w);
        return true;
      }
      // The word as its own lemma: the exact search has looked for it already.
      if (!usable(i) || std::strcmp(lemma, folded) == 0) continue;
      const RuWordAnalysis& r = readings[i];
      if (SettleLemmaEntry(w, lemma, EntryLettersFor(r.cls), r.cls, MergedGrammar(readings, n, i), casesOf(i), walk))
        return true;
    }
    return false;
  }
  // A perfective verb that no dictionary holds (уменьшить, расширить) is
  // translated as its imperfective partner (уменьшать, расширять), which
  // the sources list far more often; the form keeps its own grammar.
  char partner[kFinderWorkSize];
  for (short i = 0; i < n; ++i) {
    const RuWordAnalysis& r = readings[i];
    if (r.cls != 'V' || !zq::GrTest(r.gram, zq::kGrPerfective) || !usable(i)) continue;
    if (ImperfectivePartner(lemma, partner, sizeof partner) &&
        SettleLemmaEntry(w, partner, EntryLettersFor(r.cls), r.cls, r.gram, 0, walk))
      return true;
    if (AspectPrefixPartner(lemma, partner, sizeof partner) &&
        SettleLemmaEntry(w, partner, EntryLettersFor(r.cls), r.cls, r.gram, 0, walk))
      return true;
  }
  // A short passive participle of a perfective verb that no dictionary holds
  // and whose partner none gives reads as the verb after its prefix of
  // aspect (сформирован: формировать); not a form that is also a verb's
  // own (спит: спать, whatever спить would give).
  const bool verbReading = std::any_of(readings, readings + n, [](const RuWordAnalysis& r) { return r.cls == 'V'; });
  for (short i = 0; i < n && !verbReading; ++i) {
    const RuWordAnalysis& r = readings[i];
    if (r.cls != kDataParticiple || zq::GrGet(r.gram, zq::kGrCaseSet) != 0 || r.lemma[0] == '\0') continue;
    morph.ConvertAccent(r.lemma, lemma, sizeof lemma, nullptr);
    StrLwr(lemma);
    if (!SettleVerbOf(w, lemma, r.cls, MergedGrammar(readings, n, i), 0, true, walk)) continue;
    if (!walk.combined) SetShortPassive(w);
    return true;
  }
  // A verbal adverb whose stem the ending table does not reach (используя
  // of использовать, держа, введя) reads through its verb, as the table
  // reads сохраняя and сохранив: the one in -в, -вши is the act done
  // before, the others the act going on.
  for (short i = 0; i < n; ++i) {
    const RuWordAnalysis& r = readings[i];
    if (r.cls != kDataGerund || r.lemma[0] == '\0') continue;
    morph.ConvertAccent(r.lemma, lemma, sizeof lemma, nullptr);
    StrLwr(lemma);
    if (!SettleVerbOf(w, lemma, r.cls, r.gram, 0, true, walk)) continue;
    if (walk.combined) return true;
    const std::string_view form(lower);
    if (form.ends_with("в"_w1251) || form.ends_with("вши"_w1251) || form.ends_with("вшись"_w1251)) {
      w->cls = static_cast<char>(cls::kEdForm);
      zq::GrSet(w->gram, zq::ru::kGerund.at);
      w->agr[kAgrAspect] = 1;
      w->agr[zq::kAgrPassive] = 0;
    } else {
      w->cls = static_cast<char>(cls::kLetterG);
    }
    return true;
  }
  // A participle in full form whose verb a dictionary holds but whose stem
  // the ending table does not reach (используемый of использовать,
  // введённый of ввести) qualifies its noun as the verb's participle: a
  // passive or -ся one as the past participle (le nœud utilisé, the entered
  // password), an active one as the -ing form (programs using it). The
  // form keeps its case, gender and number, by which it agrees with its
  // noun.
  const bool german = settings != nullptr && std::strcmp(settings->Language, "RUDE") == 0;
  const bool french = settings != nullptr && std::strcmp(settings->Language, "RUFR") == 0;
  for (short i = 0; i < n; ++i) {
    const RuWordAnalysis& r = readings[i];
    if (r.cls != kDataParticiple || zq::GrGet(r.gram, zq::kGrCaseSet) == 0 || r.lemma[0] == '\0') continue;
    morph.ConvertAccent(r.lemma, lemma, sizeof lemma, nullptr);
    StrLwr(lemma);
    const std::size_t len = std::strlen(lemma);
    const bool reflexive = len > 4 && std::strcmp(lemma + len - 2, "ся"_w1251) == 0;
    const bool passive = zq::GrTest(r.gram, zq::kGrPassive) || reflexive;
    if (!SettleVerbOf(w, lemma, r.cls, MergedGrammar(readings, n, i), casesOf(i), true, walk)) continue;
    if (walk.combined) return true;
    if (passive) {
      w->cls = static_cast<char>(cls::kEdForm);
      w->agr[zq::kAgrPassive] = 1;
      w->agr[zq::kAgrShort] = 0;
      w->agr[kAgrAspect] = 0;
    } else {
      w->cls = static_cast<char>(cls::kIngForm);
    }
    return true;
  }
  // A -ся verb that no dictionary holds (рисоваться) reads as the verb
  // without it (рисовать), which the dictionaries hold far more often; the
  // form keeps its -ся, which the French step reads as a passive.
  for (short i = 0; i < n; ++i) {
    const RuWordAnalysis& r = readings[i];
    if (r.cls != 'V' || !usable(i)) continue;
    const std::size_t len = std::strlen(lemma);
    if (len <= 4 || std::strcmp(lemma + len - 2, "ся"_w1251) != 0) continue;
    lemma[len - 2] = '\0';
    if (SettleLemmaEntry(w, lemma, EntryLettersFor(r.cls), r.cls, r.gram, 0, walk)) return true;
  }
  // And the other way: a verb that no dictionary holds but for its -ся verb
  // (распространить: распространиться) reads as that verb, whose entries
  // translate the action, not the pronoun; so does its perfective through
  // the imperfective's -ся verb.
  for (short i = 0; i < n; ++i) {
    const RuWordAnalysis& r = readings[i];
    if (r.cls != 'V' || !usable(i)) continue;
    const std::size_t len = std::strlen(lemma);
    if (len <= 3 || std::strcmp(lemma + len - 2, "ся"_w1251) == 0 || std::strcmp(lemma + len - 2, "сь"_w1251) == 0)
      continue;
    char reflexive[kFinderWorkSize];
    auto withSya = [&](const char* verb) {
      const std::size_t k = std::strlen(verb);
      // нести: нестись; the infinitives in -ть and -чь take -ся.
      const bool vowel = k > 0 && static_cast<unsigned char>(verb[k - 1]) == "и"_c1251;
      const int written = std::snprintf(reflexive, sizeof reflexive, "%s%s", verb, vowel ? "сь"_w1251 : "ся"_w1251);
      return written > 0 && static_cast<std::size_t>(written) < sizeof reflexive;
    };
    if (withSya(lemma) && SettleLemmaEntry(w, reflexive, EntryLettersFor(r.cls), r.cls, r.gram, 0, walk)) return true;
    if (zq::GrTest(r.gram, zq::kGrPerfective) && ImperfectivePartner(lemma, partner, sizeof partner) &&
        withSya(partner) && SettleLemmaEntry(w, reflexive, EntryLettersFor(r.cls), r.cls, r.gram, 0, walk))
      return true;
  }
  // A noun of an action that no dictionary holds (запоминание,
  // импортирование) is, in German, its verb's infinitive used as a noun
  // (das Merken, des Importierens), in English its -ing form (the
  // decoding, the writing): the word keeps the noun's letter and case, the
  // translation is the verb's, and English keeps the verb's entry letter,
  // by which its generator writes the -ing form.
  const bool englishTarget = settings != nullptr && std::strcmp(settings->Language, "RUEN") == 0;
  if (settings != nullptr && (std::strcmp(settings->Language, "RUDE") == 0 || englishTarget)) {
    for (short i = 0; i < n; ++i) {
      const RuWordAnalysis& r = readings[i];
      if (r.cls != 'N' || !usable(i)) continue;
      const std::size_t len = std::strlen(lemma);
      if (len < 7 || len + 2 >= sizeof partner) continue;
      // -ание, -яние: запомина-ть; -ение: сохран-ить.
      const bool a = std::strcmp(lemma + len - 4, "ание"_w1251) == 0 || std::strcmp(lemma + len - 4, "яние"_w1251) == 0;
      const bool e = std::strcmp(lemma + len - 4, "ение"_w1251) == 0;
      if (!a && !e) continue;
      std::memcpy(partner, lemma, len - (a ? 3 : 4));
      std::strcpy(partner + len - (a ? 3 : 4), a ? "ть"_w1251 : "ить"_w1251);
      const unsigned cases = casesOf(i);
      if (!SettleLemmaEntry(w, partner, "V", 'N', r.gram, cases, walk)) continue;
      if (walk.combined) return true;
      w->cls = 'N';
      w->entry_cls = englishTarget ? 'V' : 'N';
      w->entry_cls2 = 'N';
      w->agr[kAgrGender] = 0;
      return true;
    }
  }
  // An adjective made from a noun that no dictionary holds (файловый,
  // командный, отладочный) is translated as its noun. English puts the noun
  // before the other as it stands (file system, command line): the word
  // keeps the adjective's letter. French places an adjective after its
  // noun, as it would the noun's "de" complement (système fichier), but
  // would give it the Russian word's gender and number: the form is the
  // masculine singular's. German would decline it as an adjective: there
  // the word is the noun it comes from (Datei System).
  for (short i = 0; i < n; ++i) {
    const RuWordAnalysis& r = readings[i];
    if (r.cls != 'A' || !usable(i) || !NounOfAdjective(lemma, partner, sizeof partner)) continue;
    const unsigned cases = casesOf(i);
    if (!SettleLemmaEntry(w, partner, "N", r.cls, r.gram, cases, walk)) continue;
    if (walk.combined || german) return true;
    w->cls = static_cast<char>(cls::kAdjective);
    w->entry_cls = static_cast<char>(cls::kAdjective);
    w->entry_cls2 = static_cast<char>(cls::kAdjective);
    if (french) {
      w->agr[kAgrGender] = 1;
      w->agr[kAgrNumber] = 0;
    }
    return true;
  }
  return false;
}

bool CRuFinder::SubordinateNoun(in_word* w, const char* lower, const RuWordAnalysis* readings, short n, Walk& walk) {
  // A noun of под- and a noun the dictionaries hold names a part of that
  // thing (подпапка: sous-dossier, подкаталог, подсеть, подпроцесс), which
  // French says with sous- and English with sub; one of аудио-, видео-,
  // стерео-, моно-, авто- names a kind of that thing, which French says
  // after it (аудиофайл: fichier audio, автосохранение: sauvegarde
  // automatique) and English before it. German joins both into one noun
  // (Unterordner, Audiodatei, Autokorrektur). Only a noun whose whole the
  // dictionaries lack, and whose rest the morphology reads as a noun of its
  // own, is taken apart: подпись, подход are words of their own.
  // The part's translation in the target language, "~" standing for the
  // noun's: "sub~" (subfolder), "audio ~" (audio file), "~ audio" (fichier
  // audio).
  const bool french = settings != nullptr && std::strcmp(settings->Language, "RUFR") == 0;
  const bool english = settings != nullptr && std::strcmp(settings->Language, "RUEN") == 0;
  const bool german = settings != nullptr && std::strcmp(settings->Language, "RUDE") == 0;
  if (!french && !english && !german) return false;
  const zq::WordLists::Item* part =
      zq::ListMatch(std::string_view(lower), english  ? zq::RuList::noun_part_en
                                             : german ? zq::RuList::noun_part_de
                                                      : zq::RuList::noun_part_fr);
  if (part == nullptr) return false;
  const std::size_t tilde = part->value.find('~');
  if (tilde == std::string_view::npos) return false;
  const zq::ItemString partBefore(part->value.substr(0, tilde));
  const zq::ItemString partAfter(part->value.substr(tilde + 1));
  const std::size_t cut = part->text.size();
  if (std::strlen(lower) < cut + 3) return false;
  // The whole is a noun to the morphology, or no word it knows.
  bool noun = n <= 0;
  for (short i = 0; i < n; ++i) noun = noun || readings[i].cls == 'N';
  if (!noun) return false;
  const char* rest = lower + cut;
  RuWordAnalysis parts[kMaxReadings];
  const short k = FindSrcFlex(rest, parts, kMaxReadings);
  char lemma[kFinderWorkSize];
  for (short i = 0; i < k; ++i) {
    const RuWordAnalysis& r = parts[i];
    if (r.cls != 'N' || zq::GrTest(r.gram, zq::kGrProperNoun) || r.lemma[0] == '\0') continue;
    morph.ConvertAccent(r.lemma, lemma, sizeof lemma, nullptr);
    StrLwr(lemma);
    unsigned cases = 0;
    for (short j = i; j < k; ++j)
      if (parts[j].cls == 'N' && std::strcmp(parts[j].lemma, r.lemma) == 0)
        cases |= zq::GrGet(parts[j].gram, zq::kGrCaseSet);
    if (!SettleLemmaEntry(w, lemma, "N", r.cls, MergedGrammar(parts, k, i), cases, walk)) continue;
    if (walk.combined) return true;
    if (english) {
      AppendPrefixText(w, partBefore);
    } else if (german) {
      // The German noun takes the part in front as a compound's modifier.
      AppendPrefixText(w, partBefore);
      w->mark = 'N';
    } else if (partBefore.c_str()[0] != '\0') {
      AppendPrefixText(w, partBefore);
    } else if (w->tran != nullptr) {
      // Each translation takes the word after it: fichier;document gives
      // fichier audio;document audio.
      char joined[kTranBufMax + 1] = {};
      std::size_t used = 0;
      const std::size_t after = std::strlen(partAfter);
      for (const char* t = w->tran; *t != '\0';) {
        const char* stop = std::strchr(t, ';');
        const std::size_t len = stop != nullptr ? static_cast<std::size_t>(stop - t) : std::strlen(t);
        if (used + len + after + 2 > kTranBufMax) break;
        if (used != 0) joined[used++] = ';';
        std::memcpy(joined + used, t, len);
        used += len;
        std::memcpy(joined + used, partAfter.c_str(), after);
        used += after;
        if (stop == nullptr) break;
        t = stop + 1;
      }
      joined[used] = '\0';
      if (used != 0) {
        strncpy0(w->tran_buf, joined, kTranBufMax);
        w->tran = w->tran_buf;
      }
    }
    return true;
  }
  return false;
}

bool CRuFinder::ReflexiveOfListedVerb(in_word* w, const char* lower, Walk& walk) {
  // A -ся form of a verb that the morphology data list only without it
  // (сортируются, of сортировать) reads as the form without -ся, whose
  // person and number it has; the word keeps its -ся, which the passes
  // read as a passive (Die Dateien werden sortiert).
  const std::size_t len = std::strlen(lower);
  if (len <= 5 || len >= kFinderWorkSize ||
      (std::strcmp(lower + len - 2, "ся"_w1251) != 0 && std::strcmp(lower + len - 2, "сь"_w1251) != 0))
    return false;
  char bare[kFinderWorkSize];
  std::memcpy(bare, lower, len - 2);
  bare[len - 2] = '\0';
  RuWordAnalysis readings[kMaxReadings];
  const short n = FindSrcFlex(bare, readings, kMaxReadings);
  char lemma[kFinderWorkSize];
  for (short i = 0; i < n; ++i) {
    const RuWordAnalysis& r = readings[i];
    if (r.cls != 'V' || r.lemma[0] == '\0' || zq::GrTest(r.gram, zq::kGrImperative)) continue;
    morph.ConvertAccent(r.lemma, lemma, sizeof lemma, nullptr);
    StrLwr(lemma);
    if (SettleLemmaEntry(w, lemma, EntryLettersFor(r.cls), r.cls, r.gram, 0, walk)) return true;
  }
  return false;
}

bool CRuFinder::KnownAsProperNoun(const in_word* w) {
  if (!IsOpen()) return false;
  char lower[kWordTextMax + 1] = {};
  for (std::size_t i = 0; i < kWordTextMax && w->text[i] != '\0'; ++i)
    lower[i] = static_cast<char>(toruansilower(static_cast<unsigned char>(w->text[i])));
  RuWordAnalysis readings[kMaxReadings];
  const short n = FindSrcFlex(lower, readings, kMaxReadings);
  for (short i = 0; i < n; ++i)
    if (zq::GrTest(readings[i].gram, zq::kGrProperNoun)) return true;
  return false;
}

bool CRuFinder::ReadAsPersonName(in_word* w, const char* lower) {
  if (!IsOpen() || !isruansiupper(static_cast<unsigned char>(w->text[0])) ||
      !isruansilower(static_cast<unsigned char>(w->text[1])))
    return false;
  RuWordAnalysis readings[kMaxReadings];
  const short n = FindSrcFlex(lower, readings, kMaxReadings);
  if (n <= 0) return false;
  // A person's name is a proper noun of a living being; a place (Москва)
  // keeps the dictionaries' name for it.
  for (short i = 0; i < n; ++i)
    if (readings[i].cls != 'N' || !zq::GrTest(readings[i].gram, zq::kGrProperNoun) ||
        !zq::GrTest(readings[i].gram, zq::kGrAnimate) || readings[i].lemma[0] == '\0')
      return false;
  SettleAsName(w, readings[0]);
  return true;
}

void CRuFinder::SettleAsName(in_word* w, const RuWordAnalysis& r) {
  w->cls = static_cast<char>(cls::kUnknownCapital);
  w->entry_cls = w->cls;
  w->entry_cls2 = w->cls;
  std::memset(w->agr, 0, sizeof w->agr);
  w->agr[kAgrPerson] = 3;
  w->agr[kAgrGender] = zq::GrTest(r.gram, zq::kGrFeminine) && !zq::GrTest(r.gram, zq::kGrMasculine) ? 2 : 1;
  w->agr[kAgrNumber] = zq::GrTest(r.gram, zq::kGrPlural) && !zq::GrTest(r.gram, zq::kGrSingular) ? 1 : 0;
  w->agr[kAgrCase] = static_cast<unsigned char>(zq::GrGet(r.gram, zq::kGrCaseSet));
  // The translation is written small, as the dictionaries write theirs:
  // the generators give a name its capital.
  // A name ending in -ия is written -ia (Мария: Maria, Виктория: Viktoria).
  char stem[kParadigmBufSize];
  strncpy0(stem, r.lemma, sizeof stem - 1);
  const std::size_t len = std::strlen(stem);
  const zq::WordLists::Item* spelt = zq::ListMatch(std::string_view(stem, len), zq::RuList::name_ending_in_latin);
  const bool ia = spelt != nullptr && len > spelt->text.size() && spelt->value.size() <= 2;
  if (ia) stem[len - spelt->text.size()] = '\0';
  char* end = xliteratr(w->tran_buf, sizeof w->tran_buf - 3, stem, 1);
  if (ia && end != nullptr) strncpy0(end, zq::ItemString(spelt->value), 2);
  w->tran_buf[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(w->tran_buf[0])));
  w->tran = w->tran_buf;
  w->state = zq::kStateGrammarRead;
}

CFinder::Yield CRuFinder::HeadwordYieldsToLemma(in_word* w, const char* lower, char entryClass, Walk& walk) {
  // Only a noun headword yields, and only to a form the data know in no
  // noun reading at all: a substantivised adjective the data list as a
  // noun (запятая, столовая) keeps its headword, and so do the hand entries
  // of function words (его, будет), which are no nouns.
  if ((entryClass != 'N' && entryClass != 'A') || !IsOpen() || DicSys() == nullptr) return Yield::kKept;
  RuWordAnalysis readings[kMaxReadings];
  const short n = FindSrcFlex(lower, readings, kMaxReadings);
  if (n <= 0) return Yield::kKept;
  // An adjective headword yields only where its form is a substantive's
  // that no noun beside it leaves room for (Имя кривой).
  if (entryClass == 'A') {
    short order[kMaxReadings];
    for (short i = 0; i < n; ++i) order[i] = i;
    if (SubstantiveReading(w, readings, n, order, walk) < 0) return Yield::kKept;
    return LemmaRoad(w, lower, false, walk) ? Yield::kSettled : Yield::kTried;
  }
  // её is its own lemma once ё is folded: the road would not take it.
  char folded[kFinderWorkSize];
  morph.ConvertAccent(lower, folded, sizeof folded, nullptr);
  bool otherLemma = false;
  // A headword that is a form of another noun's too (баз: база) yields to
  // the other when it opens a term with the next word (баз данных).
  for (short i = 0; i < n; ++i) {
    if (readings[i].cls != 'N' || SameLemma(readings[i].lemma, folded)) continue;
    char lemma[kFinderWorkSize];
    morph.ConvertAccent(readings[i].lemma, lemma, sizeof lemma, nullptr);
    StrLwr(lemma);
    if (OpensTermWithNext(w, lemma)) return LemmaRoad(w, lower, false, walk) ? Yield::kSettled : Yield::kTried;
  }
  for (short i = 0; i < n; ++i) {
    if (readings[i].cls == 'N' || zq::GrTest(readings[i].gram, zq::kGrProperNoun)) return Yield::kKept;
    if (!SameLemma(readings[i].lemma, folded)) otherLemma = true;
  }
  if (!otherLemma) return Yield::kKept;
  return LemmaRoad(w, lower, false, walk) ? Yield::kSettled : Yield::kTried;
}

bool CRuFinder::NounOfAdjective(const char* adjective, char* out, std::size_t size) {
  const std::size_t n = std::strlen(adjective);
  // The suffix of the adjective and what the noun's stem ends in instead
  // (отладочный: отладк-а).
  struct Suffix {
    const char* adjective;
    const char* stem;
  };
  static constexpr Suffix kSuffixes[] = {
      {"очный"_w1251, "к"_w1251}, {"ечный"_w1251, "к"_w1251}, {"ьный"_w1251, "ь"_w1251},
      {"овый"_w1251, ""},          {"евый"_w1251, ""},          {"овой"_w1251, ""},
      {"ный"_w1251, ""},           {"ной"_w1251, ""},
  };
  RuWordAnalysis found[8];
  for (const Suffix& suffix : kSuffixes) {
    const std::size_t t = std::strlen(suffix.adjective);
    // A stem of two letters or fewer makes no noun of its own.
    if (n <= t + 2 || std::memcmp(adjective + n - t, suffix.adjective, t) != 0) continue;
    for (const char* ending : {""_w1251, "а"_w1251, "ь"_w1251, "я"_w1251, "о"_w1251, "е"_w1251}) {
      if (suffix.stem[0] != '\0' && ending[0] != '\0' && std::strcmp(suffix.stem, "ь"_w1251) == 0) continue;
      const int len = std::snprintf(out, size, "%.*s%s%s", static_cast<int>(n - t), adjective, suffix.stem, ending);
      if (len <= 0 || static_cast<std::size_t>(len) >= size) continue;
      // The data must hold the candidate as a noun of its own, not a name.
      const short k = FindSrcFlex(out, found, 8);
      for (short i = 0; i < k; ++i)
        if (found[i].cls == 'N' && SameLemma(found[i].lemma, out) && !zq::GrTest(found[i].gram, zq::kGrProperNoun))
          return true;
    }
    return false;  // the longest suffix that fits decides
  }
  return false;
}

bool CRuFinder::OpenLemmaData() {
  // The lemma road needs the morphology data; without them the finder works
  // as before, so a dictionary folder that lacks them only loses that road
  // (the open would otherwise stop on a message). Data that are there but
  // damaged stop the open, as they stop the generator into Russian: read
  // past, they gave a worse translation with nothing but a message.
  if (settings == nullptr || settings->dics_path[0] == '\0') return true;
  std::string folder = settings->dics_path;
  if (folder.back() != '/') folder += '/';
  folder += kRuMorphFolder;
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return true;
  return OpenParadigm(settings->dics_path, 0) != 0;
}
