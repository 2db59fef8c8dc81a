// The Russian generator's last step: the inflected form of every translated
// word, built by the morphology kernel from the agreement bytes that the
// relation pass set, in place in the word's translation buffer. A few
// function words are built from fixed texts, and the auxiliary быть of
// compound verb forms goes in front of the word.

#include <cstdio>
#include <cstring>
#include <string_view>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/gram_text.h"
#include "common/graminfo.h"
#include "engine/core/word_lists.h"
#include "engine/generation/gener_text.h"
#include "engine/generation/generator_base.h"
#include "engine/generation/ru_gener_bits.h"
#include "engine/generation/ru_gener_tables.h"

using namespace zq::literals;
using namespace zq::gen;
using zq::kCaseBitAccusative;
using zq::kCaseBitDative;
using zq::kCaseBitGenitive;
using zq::kCaseBitInstrumental;
using zq::kCaseBitNominative;
using zq::kCaseBitPrepositional;

// The kernel builds in place in buffers of its own size: the translation
// buffer is one.
static_assert(kParadigmBufSize == static_cast<std::size_t>(kTranBufSize));

namespace {

constexpr unsigned char kModalPredicate = "Г"_c1251;
constexpr unsigned char kCopula = "Б"_c1251;
// The particles of the conditional and of a question, after the word.
zq::ItemString By() { return zq::ListString(zq::RuList::conditional_particle, true); }
zq::ItemString Li() { return zq::ListString(zq::RuList::question_particle, true); }

// A particle with the blank after it, as it goes before a verb (не, бы).
struct ParticleBefore {
  explicit ParticleBefore(zq::RuList list) {
    const std::string_view p = zq::ListFirst(list).text;
    std::snprintf(text, sizeof text, "%.*s ", static_cast<int>(p.size()), p.data());
  }
  char text[kWordTextSize + 1];
};

// Pattern codes of the kernel for the function words built here.
constexpr std::uint16_t kCodeAdjective = 0xF2;
constexpr std::uint16_t kCodeMoch = 0x1AA;
constexpr std::uint16_t kCodeByt = 0x1AD;
constexpr std::uint16_t kCodeImet = 0x1B5;

bool IsReflexiveText(const char* t) { return EndsWith(t, "ся"_w1251) || EndsWith(t, "сь"_w1251); }

// The text in small letters, when it is no longer than a word may be.
struct Lowered {
  explicit Lowered(const char* text) {
    for (; text[n] != '\0'; ++n) {
      if (n + 1 >= sizeof lower) {
        n = 0;
        return;
      }
      lower[n] = static_cast<char>(toruansilower(static_cast<unsigned char>(text[n])));
    }
  }
  std::string_view View() const { return std::string_view(lower, n); }
  char lower[kWordTextSize] = {};
  std::size_t n = 0;
};

// Whether the text, whatever the case of its letters, is a word of the list.
bool IsWordOf(const char* text, zq::RuList list) {
  const Lowered l(text);
  return l.n > 0 && zq::InList(l.View(), list);
}

// Whether the text ends in an item of an ending list.
bool EndsIn(const char* text, zq::RuList list) { return zq::InList(std::string_view(text), list); }

void Particles(in_word* w) {
  if (Flags(w) & kFlConditional) AppendTran(w, By());
  if (Flags(w) & kFlQuestion) AppendTran(w, Li());
}

// A short predicate's last two letters by number and gender (должен,
// должна, должно, должны).
void AgreeShortEnding(in_word* w) {
  char* t = OwnTranslation(w);
  std::size_t n = std::strlen(t);
  if (n < 2) return;
  const char* e = Number(w) == 1 ? "ны"_w1251 : Gender(w) == 2 ? "на"_w1251 : Gender(w) == 1 ? "ен"_w1251 : "но"_w1251;
  t[n - 2] = e[0];
  t[n - 1] = e[1];
}

// The genitive of an adjective in its dictionary form (any gender), in
// place in `word` (which ends `end` bytes in): the kernel builds the form
// of the phrase's noun alone, and a compound's modifier is often an
// adjective with its noun (Festplatte: жёсткий диск, of which the genitive
// is жёсткого диска). False, with the word as it was, when it is none.
bool AdjectiveGenitive(char* word, std::size_t end, bool plural) {
  if (end < 4) return false;
  const char a = word[end - 2];
  const char b = word[end - 1];
  const char before = word[end - 3];
  const bool velar = std::strchr("гкх"_w1251, before) != nullptr;
  const bool hushing = std::strchr("жшчщ"_w1251, before) != nullptr;
  const auto is = [&](const char* ending) { return a == ending[0] && b == ending[1]; };
  const char* sg = nullptr;
  const char* pl = nullptr;
  if (is("ый"_w1251)) {
    sg = "ого"_w1251, pl = "ых"_w1251;
  } else if (is("ой"_w1251) || is("ое"_w1251)) {
    sg = "ого"_w1251, pl = velar || hushing ? "их"_w1251 : "ых"_w1251;
  } else if (is("ий"_w1251)) {
    sg = velar ? "ого"_w1251 : "его"_w1251, pl = "их"_w1251;
  } else if (is("ее"_w1251)) {
    sg = "его"_w1251, pl = "их"_w1251;
  } else if (is("ая"_w1251)) {
    sg = hushing ? "ей"_w1251 : "ой"_w1251, pl = velar || hushing ? "их"_w1251 : "ых"_w1251;
  } else if (is("яя"_w1251)) {
    sg = "ей"_w1251, pl = "их"_w1251;
  } else {
    return false;
  }
  const char* ending = plural ? pl : sg;
  const std::size_t n = std::strlen(ending);
  const std::size_t total = std::strlen(word);
  if (total - 2 + n >= static_cast<std::size_t>(kTranBufSize)) return false;
  std::memmove(word + end - 2 + n, word + end, total - end + 1);
  std::memcpy(word + end - 2, ending, n);
  return true;
}

// The adjectives before the noun of a phrase whose noun the kernel put in
// the genitive (the phrase's first meaning); a phrase with a word that is
// no adjective before its noun stays as it is.
void GenitiveAdjectives(char* t, bool plural) {
  std::size_t stop = std::strcspn(t, ";");
  std::size_t words = 0;
  for (std::size_t i = 0; i < stop; ++i)
    if (t[i] == ' ') ++words;
  if (words == 0) return;
  char phrase[kTranBufSize];
  strncpy0(phrase, t, kTranBufMax);
  std::size_t begin = 0;
  for (std::size_t k = 0; k < words; ++k) {
    if (!AdjectiveGenitive(phrase, begin + std::strcspn(phrase + begin, " "), plural)) return;
    begin += std::strcspn(phrase + begin, " ") + 1;
  }
  std::memcpy(t, phrase, std::strlen(phrase) + 1);
}

}  // namespace

void CRuGener::BuildVerbForm(in_word* w, short aspect) {
  char* t = OwnTranslation(w);
  GetVerbForm(t, t, &w->gram, aspect, Flags(w), Person(w), Number(w), Tense(w), Gender(w));
}

void CRuGener::BuildAdjForm(in_word* w) {
  char* t = OwnTranslation(w);
  GetAdjForm(t, t, &w->gram, Gender(w), Number(w), x_case(Case(w)), 0, 0);
}

void CRuGener::GenerWordForm(in_word* w) {
  TailCut tail(OwnTranslation(w), static_cast<char>(GenCls(w)));
  switch (static_cast<unsigned char>(GenCls(w))) {
    case 'A':
      if (!TailCut::FixedPhrase(OwnTranslation(w))) GenerAdjective(w);
      break;
    case 'D':
      if (w->entry_cls == 'A' && w->mark == 'a' && !Has(w, src::kAdverbReading) && !Has(w, ru::kAdverbReading)) {
        char* t = OwnTranslation(w);
        AdjToAdv(t, t);
      }
      break;
    case 'E':
      GenerParticiple(w);
      break;
    case 'F':
      GenerAttribute(w);
      break;
    case 'G':
      if (HasParadigm(w)) {
        char* t = OwnTranslation(w);
        GetVerbAttrForm(t, t, &w->gram, Aspect(w), kAdverbialParticiple, 0, 0, 0, 0, 0);
      }
      break;
    case 'I':
    case 'M':
    case 'O':
    case 'Q':
    case 'S':
    case 'i':
      GenerPronounLike(w);
      break;
    case 'J':
      if (Flags(w) & kFlConditional) AppendTran(w, By());
      break;
    case 'L':
      if (IsRuAdjNormFlex(OwnTranslation(w))) {
        SetParadigmInfo(&w->gram, kCodeAdjective, 2);
        BuildAdjForm(w);
      }
      break;
    case 'N':
      GenerNoun(w);
      break;
    case 'R':
      if (w->mark == 'g') {
        SetTranText(w, "он"_w1251);
        if (Gender(w) == 2) AppendTran(w, "а"_w1251);
        if (Gender(w) == 0) AppendTran(w, "о"_w1251);
      }
      break;
    case 'U':
    case kModalPredicate:
      GenerModal(w);
      break;
    case 'V':
    case 'v':
      GenerVerb(w);
      break;
    case 'X':
    case 'x':
    case kCopula:
      GenerAuxiliary(w);
      break;
    case 'Y':
      // The German modals (können, müssen) come as this class: мочь and
      // должен take their forms as the English ones do.
      if (EndsIn(OwnTranslation(w), zq::RuList::modal_can) || EndsIn(OwnTranslation(w), zq::RuList::modal_must)) {
        GenerModal(w);
      } else if (EndsIn(OwnTranslation(w), zq::RuList::verb_like_imet)) {
        SetParadigmInfo(&w->gram, kCodeImet, 0);
        BuildVerbForm(w, Aspect(w));
      } else if (EndsWith(OwnTranslation(w), "ть"_w1251)) {
        // Any other infinitive (wollen: хотеть) is an ordinary verb; a word
        // an earlier pass set in its final form (может, можно) stays.
        GenerVerb(w);
      }
      break;
    case 'f':
      if (Has(w, src::kQuestion)) AppendTran(w, Li());
      break;
    case 'y':
      if (Flags(w) & kFlQuestion) AppendTran(w, Li());
      break;
    default:
      break;
  }
  tail.Restore(w, true);
}

void CRuGener::GenerCompoundModifier(const in_word* head, in_word* m) {
  if (m->compound == zq::kCompoundAttribute) {
    Gender(m) = head->agr[zq::kAgrGender];
    Number(m) = head->agr[zq::kAgrNumber];
    Case(m) = head->agr[zq::kAgrCase];
    CGener::GenerCompoundModifier(head, m);
    return;
  }
  Case(m) = kCaseBitGenitive;
  Number(m) = m->compound == zq::kCompoundGenitivePlural ? 1 : 0;
  // Adjectives the morphology reads agree with their noun as it takes its
  // form; the others are put in the genitive by their endings.
  // A phrase that a noun opens (сочетание клавиш) has its noun declined by
  // the morphology: its genitive (сочетаний) must not be read as an
  // adjective's ending once more (сочетаних).
  const char* before = OwnTranslation(m);
  const std::size_t first = std::strcspn(before, " ;");
  const bool nounFirst = before[first] == ' ' && ReadAs(before, first) == 'N';
  const bool agreed = HasParadigm(m) && AdjectiveLead(OwnTranslation(m)) != 0;
  CGener::GenerCompoundModifier(head, m);
  if (m->state >= zq::kStateFound && !agreed && !nounFirst) GenitiveAdjectives(OwnTranslation(m), Number(m) == 1);
}

bool CRuGener::IsPastParticiple(const char* adjective) {
  const std::size_t n = std::strlen(adjective);
  const zq::WordLists::Item* tail = zq::ListMatch(std::string_view(adjective, n), zq::RuList::past_participle_suffix);
  if (tail == nullptr || n <= tail->text.size()) return false;
  RuWordAnalysis found[8];
  const short count = FindSrcFlex(adjective, found, 8);
  for (short i = 0; i < count; ++i)
    if (found[i].cls == 'E') return true;
  return false;
}

void CRuGener::GenerAdjective(in_word* w) {
  if (Has(w, src::kSingular) || Has(w, ru::kSingular)) Number(w) = 0;
  if (Has(w, src::kShortForm)) FlagH(w) = 1;
  if (Has(w, ru::kFullFormOnly) || Has(w, src::kFullFormOnly) || Case(w) == kCaseBitInstrumental) FlagH(w) = 0;
  if ((FlagH(w) != 0 && w->entry_cls == 'A') || HasParadigm(w)) {
    const char e = w->entry_cls;
    if (e == 'E' || e == 'V' || e == 'F' || e == 'e' || e == 'G') {
      if (e == 'F') {
        FlagV(w) = 1;
        if (Aspect(w) == 0) Tense(w) = 0;
      } else if (e == 'E' || e == 'e') {
        Tense(w) = 1;
        FlagV(w) = 1;
      }
      if ((e == 'E' || e == 'e' || e == 'V') && Has(w, ru::kImperfectiveOnly)) Tense(w) = FlagV(w) = 0;
      GenerPartForm(w);
      return;
    }
    if (Has(w, ru::kShortForm)) {
      char* t = OwnTranslation(w);
      // A past participle that the dictionary holds as an adjective
      // (связанный, запущенный) says what was done to the subject: its
      // short form keeps one н (связана), where the adjective's own short
      // forms (связанна) mean a quality and read as a slip.
      if (IsPastParticiple(t) && GetPartShortForm(t, t, Number(w), Gender(w)) != nullptr) return;
      // An adjective without short forms (лучший, русский) agrees in its
      // full form (Эта книга лучшая).
      if (GetAdjShortForm(t, t, Number(w), Gender(w)) != nullptr) return;
      BuildAdjForm(w);
      return;
    }
    BuildAdjForm(w);
  }
  // Degrees of comparison: более or the form of самый in front.
  if (w->mark == 'a' && (Tense(w) == 1 || Tense(w) == 2)) {
    char form[kTranBufSize];
    strncpy0(form, OwnTranslation(w), kTranBufMax);
    char degree[kParadigmBufSize];
    if (Tense(w) == 2) {
      strncpy0(degree, zq::ListString(zq::RuList::superlative_word), kParadigmBufSize - 1);
      SetParadigmInfo(&w->gram, kCodeAdjective, 2);
      GetAdjForm(degree, degree, &w->gram, Gender(w), Number(w), x_case(Case(w)), 0, 0);
    } else {
      strncpy0(degree, zq::ListString(zq::RuList::comparative_word), kParadigmBufSize - 1);
    }
    SetJoined(w, degree, form);
  }
}

void CRuGener::GenerParticiple(in_word* w) {
  if (!HasParadigm(w)) return;
  // A reflexive participle has no passive voice.
  if (Has(w, src::kNoPassive) || IsReflexiveText(OwnTranslation(w))) FlagV(w) = 0;
  if (FlagH(w) == 0 || !Has(w, ru::kImperfectiveOnly)) {
    if (Has(w, src::kPassive) && Has(w, ru::kImperfectiveOnly) && !Has(w, ru::kPerfectiveOnly)) {
      Tense(w) = 0;
      if (Has(w, ru::kReflexiveOnly)) FlagV(w) = 0;
    }
    if (Gender(w) == 0 && Case(w) == kCaseBitAccusative) Case(w) = 0;
    GenerPartForm(w);
    return;
  }
  // A short passive of an imperfective verb reads as its reflexive present:
  // the reflexive flag makes the kernel add the ending.
  w->cls = 'V';
  Aspect(w) = 0;
  Flags(w) = kFlReflexive;
  FlagV(w) = 0;
  Person(w) = 3;
  Tense(w) = 0;
  BuildVerbForm(w, Aspect(w));
}

void CRuGener::GenerAttribute(in_word* w) {
  bool comma = w->mark == 0 && w->prefix_tran[0] == '\0';
  if (HasParadigm(w)) {
    w->cls = 'E';
    if ((Has(w, src::kPassive) && Has(w, ru::kReflexiveOnly)) || Has(w, ru::kNoPassive) || (Flags(w) & kFlReflexive))
      FlagV(w) = 0;
    if (Has(w, ru::kPerfectiveOnly)) Tense(w) = 1;
    if (Has(w, src::kPassive) && Has(w, ru::kFlagZ)) {
      Set(w, ru::kReflexive);
      FlagV(w) = 0;
    }
    GenerPartForm(w);
  }
  // The participle phrase is set off by a comma; the form is built first.
  if (comma) insfst(OwnTranslation(w), kTranBufSize, ", ");
}

void CRuGener::GenerPronounLike(in_word* w) {
  char* t = OwnTranslation(w);
  if (const RuGenTables::Pronoun* row = ActiveRuGenTables().PronounOf(t)) {
    if (row->cut) {
      if (Number(w) != 0 || (Case(w) & kCaseBitAccusative) != 0) return;
      t[std::strlen(t) - 1] = '\0';
    }
    zq::GrPut(w->gram, zq::kGrAttrClass, static_cast<unsigned char>(row->type));
    if (row->singular) {
      Clear(w, ru::kPlural);
      Number(w) = 0;
    }
    SetParadigmInfo(&w->gram, row->code, row->value);
    if (row->type == 'A') {
      if (Gender(w) == 0 && Case(w) == kCaseBitAccusative) Case(w) = 0;
      BuildAdjForm(w);
    } else {
      GetNounForm(t, t, &w->gram, Gender(w), Number(w), x_case(Case(w)));
    }
    return;
  }
  if (w->cls == 'M' && w->paradigm == 0) GenerPronForm(w);
}

bool CRuGener::DeclinePhraseLead(in_word* w) {
  const unsigned char cases = Case(w);
  if (w->mark != 'w' || cases == 0 || cases == kCaseBitNominative) return false;
  const char* first = OwnTranslation(w);
  if (std::strchr(first, ' ') != nullptr || ReadAs(first, std::strlen(first)) != 'A') return false;
  // The parts of this phrase follow it numbered from 1; a modifier that is
  // also read as a noun (все) must not end the walk, so the noun is the
  // first part read as a noun alone.
  constexpr int kMaxLead = 4;
  in_word* lead[kMaxLead + 1] = {w};
  int count = 1;
  in_word* noun = nullptr;
  for (in_word* p = next_word(w); p != nullptr && p->mark == 'w' && p->id == count && p->cls == 'w'; p = next_word(p)) {
    const char* t = OwnTranslation(p);
    if (std::strchr(t, ' ') != nullptr) return false;
    const char as = ReadAs(t, std::strlen(t));
    if (as == 'N') {
      noun = p;
      break;
    }
    if (as != 'A' || count == kMaxLead) return false;
    lead[count++] = p;
  }
  if (noun == nullptr) return false;
  RuWordAnalysis found[8];
  const short n = FindSrcFlex(OwnTranslation(noun), found, 8);
  const RuWordAnalysis* reading = nullptr;
  for (short i = 0; i < n && reading == nullptr; ++i)
    if (found[i].cls == 'N' && (zq::GrGet(found[i].gram, zq::kGrCaseSet) & kCaseBitNominative) != 0) reading = &found[i];
  if (reading == nullptr) return false;
  const short number = zq::GrTest(reading->gram, zq::kGrPlural) ? 1 : 0;
  const short gender = zq::GrTest(reading->gram, zq::kGrFeminine) ? 2 : zq::GrTest(reading->gram, zq::kGrNeuter) ? 0 : 1;
  const bool animate = zq::GrTest(reading->gram, zq::kGrAnimate);
  const short caseIndex = x_case(cases);
  char form[kParadigmBufSize];
  GRAMINFO gram{};
  if (GetNounForm(OwnTranslation(noun), form, &gram, gender, number, caseIndex) == nullptr) return false;
  SetTranText(noun, form);
  for (int i = 0; i < count; ++i) {
    GRAMINFO adj{};
    if (animate) zq::GrSet(adj, zq::kGrAnimate);
    if (GetAdjForm(OwnTranslation(lead[i]), form, &adj, gender, number, caseIndex, 0, 0) != nullptr)
      SetTranText(lead[i], form);
  }
  return true;
}

void CRuGener::GenerNoun(in_word* w) {
  if (DeclinePhraseLead(w)) return;
  if (w->entry_cls == 'I') {
    SetParadigmInfo(&w->gram, kCodeAdjective, 2);
    BuildAdjForm(w);
    return;
  }
  if (!HasParadigm(w)) return;
  if (Has(w, src::kSingular) || Has(w, src::kProperNoun)) Number(w) = 0;
  if (Number(w) == 0 && (Case(w) == 0 || Case(w) == kCaseBitNominative)) return;
  char* t = OwnTranslation(w);
  if (Number(w) == 1 && Case(w) == kCaseBitGenitive) {
    const Lowered lower(t);
    if (const zq::WordLists::Item* other = lower.n > 0 ? zq::ListMatch(lower.View(), zq::RuList::genitive_plural_of_another_stem) : nullptr) {
      zq::ItemString form(other->value);
      char* f = const_cast<char*>(form.c_str());
      if (isruansiupper(static_cast<unsigned char>(t[0])) != 0) f[0] = static_cast<char>(toruansiupper(static_cast<unsigned char>(f[0])));
      SetTranText(w, f);
      return;
    }
  }
  unsigned char cases = Case(w);
  // A word the morphology knows in no noun reading has no noun forms to
  // guess from its last letters: a demonstrative or adjective standing for
  // a noun takes its own forms (над этим, not над этотом), a verb keeps
  // its infinitive (в стоить stays a wrong word, never стоити), and so does
  // a word that never declines (вместо, never вместа).
  if (std::strchr(t, ' ') == nullptr) {
    RuWordAnalysis found[8];
    const short n = FindSrcFlex(t, found, 8);
    // A word read as an adjective and as an adverb too (лучше, быстро) is
    // a comparative or a short form: it stays.
    bool adjective = false, fixed = false, other = false;
    for (short i = 0; i < n; ++i) {
      const char c = found[i].cls;
      if (c == 'A' || c == 'E') adjective = true;
      else if (std::strchr("VGPDCfJ", c) != nullptr) fixed = true;
      else other = true;
    }
    if (n > 0 && !other) {
      if (adjective && !fixed) {
        GRAMINFO adj{};
        if (zq::GrTest(w->gram, zq::kGrAnimate)) zq::GrSet(adj, zq::kGrAnimate);
        GetAdjForm(t, t, &adj, Gender(w), Number(w), x_case(cases), 0, 0);
      }
      return;
    }
  }
  if (Number(w) == 0 && Has(w, ru::kFlagX) && cases == kCaseBitPrepositional) cases = kCaseBitDative;
  // A term whose adjectives come first (закрытый ключ доступа): the noun
  // takes its form alone, its complement stays, its adjectives agree.
  LeadCut lead(t, AdjectiveLead(t));
  TailCut tail(t, NounFirstTail(t));
  GetNounForm(t, t, &w->gram, Gender(w), Number(w), x_case(cases));
  tail.Restore(w, tail.HadBlank());
  if (!lead.Held()) return;
  // After два, три, четыре the noun is a genitive singular, and the
  // adjectives before it the genitive plural (две адресных книги).
  const short number = Number(w) == 0 && cases == kCaseBitGenitive && AfterFewNumeral(w) ? 1 : Number(w);
  AgreeLead(lead.Lead(), number, x_case(cases), zq::GrTest(w->gram, zq::kGrAnimate));
  lead.Restore(w);
}

bool CRuGener::AfterFewNumeral(const in_word* w) const {
  in_word* before = nullptr;
  for (in_word* p = words != nullptr ? first_word(words) : nullptr; p != nullptr && p != w; p = next_word(p)) before = p;
  // A compound's modifier stands in its head's queues, not in the sentence.
  if (before == nullptr || next_word(before) != w || before->tran == nullptr) return false;
  if (IsWordOf(before->tran, zq::RuList::few_numeral)) return true;
  // Digits: 2, 3, 4 last, but not 12 to 14.
  const std::size_t n = strnlen(before->text, kWordTextMax);
  if (n == 0) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (before->text[i] < '0' || before->text[i] > '9') return false;
  const char last = before->text[n - 1];
  return last >= '2' && last <= '4' && !(n >= 2 && before->text[n - 2] == '1');
}

char CRuGener::ReadAs(const char* word, std::size_t n) {
  if (n >= kParadigmBufSize) return 0;
  char one[kParadigmBufSize];
  for (std::size_t i = 0; i < n; ++i) {
    if (!isruansialpha(static_cast<unsigned char>(word[i])) && word[i] != '-') return 0;
    one[i] = word[i];
  }
  one[n] = '\0';
  RuWordAnalysis found[8];
  const short count = FindSrcFlex(one, found, 8);
  char cls = 0;
  for (short i = 0; i < count; ++i) {
    if (found[i].cls == 'A' || found[i].cls == 'E') return 'A';
    if (found[i].cls == 'N') cls = 'N';
  }
  return cls;
}

char* CRuGener::NounFirstTail(char* text) {
  char* blank = std::strchr(text, ' ');
  if (blank == nullptr || blank == text || blank[1] == '\0') return nullptr;
  const auto n = static_cast<std::size_t>(blank - text);
  if (!AdjectiveEnding(text, n)) return TailCut::NounTail(text);
  return ReadAs(text, n) == 'N' ? blank + 1 : nullptr;
}

std::size_t CRuGener::AdjectiveLead(const char* text) {
  std::size_t at = 0;
  for (;;) {
    const char* word = text + at;
    const char* blank = std::strchr(word, ' ');
    if (blank == nullptr) break;
    const auto n = static_cast<std::size_t>(blank - word);
    if (!AdjectiveEnding(word, n) || ReadAs(word, n) != 'A') break;
    at += n + 1;
  }
  // The noun itself: a word of letters, not a blank or a bracket.
  return at > 0 && isruansialpha(static_cast<unsigned char>(text[at])) ? at : 0;
}

void CRuGener::AgreeLead(char* lead, short number, short caseIndex, bool animate) {
  char out[kTranBufSize];
  std::size_t used = 0;
  for (const char* p = lead; *p != '\0';) {
    const char* blank = std::strchr(p, ' ');
    const std::size_t n = blank != nullptr ? static_cast<std::size_t>(blank - p) : std::strlen(p);
    char word[kParadigmBufSize];
    if (n == 0 || n >= kParadigmBufSize) return;
    std::memcpy(word, p, n);
    word[n] = '\0';
    const auto ends = [&](const char* e) { return EndsWith(word, e); };
    const bool plural = ends("ые"_w1251) || ends("ие"_w1251);
    const short gender = ends("ая"_w1251) || ends("яя"_w1251) ? 2 : ends("ое"_w1251) || ends("ее"_w1251) ? 0 : 1;
    GRAMINFO gram{};
    if (animate) zq::GrSet(gram, zq::kGrAnimate);
    char form[kParadigmBufSize];
    const char* built = GetAdjForm(word, form, &gram, gender, plural ? 1 : number, caseIndex, 0, 0);
    const char* use = built != nullptr ? form : word;
    const std::size_t k = std::strlen(use);
    if (used + k + 1 > static_cast<std::size_t>(kTranBufMax)) return;
    std::memcpy(out + used, use, k);
    used += k;
    out[used++] = ' ';
    p += n;
    if (*p == ' ') ++p;
  }
  out[used] = '\0';
  std::memcpy(lead, out, used + 1);
}

void CRuGener::GenerModal(in_word* w) {
  char* t = OwnTranslation(w);
  const bool predicate = static_cast<unsigned char>(w->cls) == kModalPredicate;
  if (EndsWith(t, "о"_w1251)) {
    if (!Has(w, src::kFlagSmallN) && !predicate) AgreeShortEnding(w);
    Particles(w);
    return;
  }
  if (EndsIn(t, zq::RuList::modal_can)) {
    // Only мочь itself has смочь for its perfective: помочь is a verb of
    // its own.
    bool perfective = false;
    if (const zq::WordLists::Item* own = Aspect(w) == 1 ? zq::ListMatch(Lowered(t).View(), zq::RuList::modal_can_perfective) : nullptr) {
      insfst(t, kTranBufSize, zq::ItemString(own->value));
      perfective = true;
    }
    if (FlagH(w) == 1) {
      SetTranText(w, zq::ListString(zq::RuList::modal_can_impersonal));
      Particles(w);
      return;
    }
    SetParadigmInfo(&w->gram, kCodeMoch, 0x1A);
    BuildVerbForm(w, perfective ? 1 : 0);
  } else if (EndsIn(t, zq::RuList::modal_must)) {
    if (FlagH(w) == 1) {
      SetTranText(w, zq::ListString(zq::RuList::modal_must_impersonal));
      if (Flags(w) & kFlQuestion) AppendTran(w, Li());
      return;
    }
    AgreeShortEnding(w);
    // The past says был after it, in the same gender and number (должна
    // была).
    if (Tense(w) == 1)
      if (const zq::WordLists::Item* past = zq::ListMatch(std::string_view(OwnTranslation(w)), zq::RuList::modal_must_past))
        AppendTran(w, zq::ItemString(past->value, true));
    Particles(w);
  }
  if (Tense(w) == 1)
    if (const zq::WordLists::Item* past = zq::ListMatch(std::string_view(OwnTranslation(w)), zq::RuList::modal_should_past)) {
      SetTranText(w, zq::ItemString(past->value));
      Particles(w);
    }
}

void CRuGener::GenerVerb(in_word* w) {
  if (Tense(w) == 2 && Has(w, src::kNotPerfective) && w->mark2 == 0) {
    w->mark2 = 'F';
    Flags(w) |= kFlCompound;
  }
  // A future passive whose Russian verb is reflexive is built as that verb
  // (below): a perfective says its future by its own form (потеряются,
  // not будут потеряются), an imperfective with будут and the infinitive.
  if (w->mark2 == 'F' && FlagV(w) != 0 && FlagH(w) != 0 && IsReflexiveText(OwnTranslation(w))) {
    if (Has(w, ru::kPerfective))
      w->mark2 = 0;
    else
      Flags(w) |= kFlCompound;
  }
  bool auxiliary = false;
  if (w->mark2 != 0) {
    if (Flags(w) & kFlConditional) PrefixAppend(w, ParticleBefore(zq::RuList::conditional_particle).text);
    const ParticleBefore ne(zq::RuList::negation_particle);
    const std::size_t cut = std::strlen(ne.text);
    bool negated = StartsWith(w->prefix_tran, ne.text);
    if (negated) std::memmove(w->prefix_tran, w->prefix_tran + cut, std::strlen(w->prefix_tran + cut) + 1);
    short auxTense = w->mark2 == 'X' && !(Flags(w) & kFlCompound) ? 1 : w->mark2 == 'F' ? 2 : 0;
    w->paradigm = MakeParadigm(static_cast<short>(zq::GrGet(w->gram, zq::kGrParaNumber)),
                               static_cast<short>(zq::GrGet(w->gram, zq::kGrParaBase)));
    SetParadigmInfo(&w->gram, kCodeByt, 0x2A);
    const zq::ItemString copula = zq::ListString(zq::RuList::copula_infinitive);
    if (const char* form = GetVerbForm(copula, nullptr, &w->gram, 0, 0, Person(w), Number(w), auxTense,
                                       Gender(w))) {
      char aux[kParadigmBufSize + 2];
      std::snprintf(aux, sizeof aux, "%s ", form);
      PrefixInsert(w, aux);
    }
    if (negated) PrefixInsert(w, ne.text);
    auxiliary = true;
  }
  if (!HasParadigm(w)) return;
  if (auxiliary) SetParadigmInfo(&w->gram, w->paradigm);
  // A reflexive verb has no passive participle: it is built as a verb.
  if (FlagV(w) != 0 && FlagH(w) != 0 && IsReflexiveText(OwnTranslation(w)))
    Aspect(w) = Tense(w) = FlagV(w) = FlagH(w) = 0;
  if (FlagV(w) == 0 || FlagH(w) == 0) {
    if (Flags(w) & kFlCompound) Person(w) = 0;
    // A command told to the reader, in the second person, is the imperative
    // (Откройте, Сохраните); one without a person, a label's verb, stays the
    // infinitive (Открыть файл).
    if ((Flags(w) & kFlImperative) != 0 && Person(w) == 2 && !auxiliary) Tense(w) = 3;
    if (Tense(w) == 1 && w->mark2 == 0 && Has(w, src::kSubjunctive)) Flags(w) |= kFlConditional;
    BuildVerbForm(w, Aspect(w));
  } else {
    Aspect(w) = 1;
    GenerPartForm(w);
  }
}

void CRuGener::GenerAuxiliary(in_word* w) {
  const auto cls = static_cast<unsigned char>(w->cls);
  if (cls == 'x' && w->mark == 'k') return;
  if (cls == 'x' && Has(w, src::kSubjunctive)) {
    Flags(w) |= kFlConditional;
    Tense(w) = 1;
  }
  if (cls == kCopula && EndsIn(OwnTranslation(w), zq::RuList::copula_present) && (Flags(w) & kFlQuestion)) {
    AppendTran(w, Li());
    return;
  }
  if (Flags(w) & kFlCompound) return;
  if (cls == 'X' && Tense(w) == 2) SetTranText(w, zq::ListString(zq::RuList::copula_infinitive));
  char* t = OwnTranslation(w);
  if (std::string_view(t).starts_with(zq::ListFirst(zq::RuList::copula_infinitive).text)) {
    SetParadigmInfo(&w->gram, kCodeByt, 0x2A);
    BuildVerbForm(w, Aspect(w));
  } else if (EndsIn(t, zq::RuList::auxiliary_do)) {
    Aspect(w) = 0;
    SetParadigmInfo(&w->gram, kCodeImet, 0);
    BuildVerbForm(w, 0);
  } else if (cls == 'X' && t[0] == '\0' && w->prefix_tran[0] != '\0') {
    char prefix[sizeof w->prefix_tran];
    strncpy0(prefix, w->prefix_tran, sizeof prefix - 1);
    std::size_t n = std::strlen(prefix);
    if (n > 0 && prefix[n - 1] == ' ') prefix[n - 1] = '\0';
    SetTranText(w, prefix);
    w->prefix_tran[0] = '\0';
  }
}

void CRuGener::GenerPartForm(in_word* w) {
  char* t = OwnTranslation(w);
  if (GetVerbAttrForm(t, t, &w->gram, Aspect(w), static_cast<unsigned char>(w->cls), FlagV(w), Tense(w), 0, 0, 0) ==
      nullptr)
    return;
  if (FlagH(w) == 0) {
    w->paradigm = DefinePartParadigm(t, &w->gram);
    if (w->paradigm != 0xFFFFu) BuildAdjForm(w);
  } else {
    GetPartShortForm(t, t, Number(w), Gender(w));
  }
}

void CRuGener::GenerPronForm(in_word* w) {
  char* t = OwnTranslation(w);
  char particle[kTranBufSize] = "";
  char* dash = std::strchr(t, '-');
  if (dash != nullptr) {
    strncpy0(particle, dash, kTranBufMax);
    *dash = '\0';
  }
  if (GetPronForm(t, t, Person(w), Gender(w), Number(w), x_case(Case(w)), Aspect(w)) != nullptr) {
    if (particle[0] != '\0') AppendTran(w, particle);
  } else if (dash != nullptr) {
    *dash = '-';
  }
}

void CRuGener::GenerNumber(in_word* w) {
  if (w->mark != 'h') {
    std::size_t n = strnlen(w->text, kWordTextMax);
    if (n > 0) {
      const char last = w->text[n - 1];
      if (last >= '1' && last <= '4') {
        // 11 to 14 take the plural; 1 to 4 after any other digit leave it.
        if (n >= 2 && w->text[n - 2] == '1') Number(w) = 1;
      } else {
        Number(w) = 1;
      }
    }
  }
  Person(w) = 3;
  Gender(w) = 1;
}
