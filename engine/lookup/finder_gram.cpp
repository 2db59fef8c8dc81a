// The grammar part of a chosen entry into the word record: bracketed
// grammar text through the common library's readers, or, in entries of the
// European languages without it, default grammar bytes by class letter.

#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/en_ru_gram.h"
#include "common/misc.h"
#include "dictionary/dic_entry_text.h"
#include "engine/core/engine.h"
#include "engine/generation/generator_base.h"
#include "engine/lookup/class_letters.h"
#include "engine/lookup/finder_base.h"

using namespace zq::literals;
namespace cls = zq::cls;

namespace {

using zq::kAgrAspect;
using zq::kAgrCase;
using zq::kAgrCase2;
using zq::kAgrFlags;
using zq::kAgrGender;
using zq::kAgrNumber;
using zq::kAgrPassive;
using zq::kAgrPerson;
using zq::kAgrTense;

// Case sets of the grammar bytes.
constexpr unsigned char kCaseGen = 2, kCaseDat = 4, kCaseAcc = 8, kCaseIns = 0x10, kCasePrep = 0x20;

// Gender marks the adjective settling holds in agr[6] while it works.
constexpr unsigned char kMarkFeminine = 2, kMarkNeuter = 3;

// The three European source languages differ only in a few defaults.
enum class Source { kEnglish, kGerman, kFrench };

// Puts the rest of an entry text into the word's translation buffer, with
// the dictionary it came from as what set it.
void TakeTranslation(in_word* w, const char* rest, const void* dic) {
  strncpy0(w->tran_buf, rest != nullptr ? rest : "", kTranBufMax);
  w->tran = w->tran_buf;
  w->origin.kind = TranOrigin::kEntry;
  w->origin.source = dic;
}

bool TranslationEmpty(const in_word* w) { return w->tran == nullptr || w->tran[0] == '\0'; }

// A Russian case letter that follows some class letters in entries without
// grammar text: consumed when it lies between В and Т; its case bit, or 0.
unsigned char ReadCaseLetter(char*& text) {
  const auto c = static_cast<unsigned char>(text[0]);
  if (c < "В"_c1251 || c > "Т"_c1251) return 0;
  ++text;
  if (c == "В"_c1251) return kCaseAcc;
  if (c == "Д"_c1251) return kCaseDat;
  if (c == "П"_c1251) return kCasePrep;
  if (c == "Р"_c1251) return kCaseGen;
  if (c == "Т"_c1251) return kCaseIns;
  return 0;
}

// Only n, v and z are raised when an entry's letter becomes the word's class.
char RaiseClass(char c) {
  switch (c) {
    case 'n':
      return 'N';
    case 'v':
      return 'V';
    case 'z':
      return 'Z';
    default:
      return c;
  }
}

// The per-letter defaults of an entry without grammar text; `c` may change
// ('h' and 'F' become main letters) and `text` moves past what is read.
void ApplyDefaults(Source src, in_word* w, char& c, char*& text) {
  const bool french = src == Source::kFrench;
  const bool english = src == Source::kEnglish;
  unsigned char* agr = w->agr;
  const char letter = c;
  auto verbDefaults = [&](bool past) {
    agr[kAgrCase] = kCaseAcc;
    if (past) agr[kAgrTense] = 1;
    w->entry_cls2 = cls::kVerb;
  };
  switch (static_cast<unsigned char>(letter)) {
    case cls::kIdentifier:
      if (text[0] == '#') ++text;
      agr[kAgrPerson] = 3;
      break;
    case cls::kEdForm:
    case cls::kEdFormN:
    case cls::kIngForm:
    case cls::kVerb:
    case cls::kVerbNoun:
      verbDefaults(letter == cls::kEdForm || letter == cls::kEdFormN || w->entry_cls == cls::kEdForm);
      if (letter == cls::kEdForm && english) {
        agr[kAgrAspect] = 1;
        agr[kAgrPassive] = 1;
      }
      if (letter == cls::kEdForm && !(src == Source::kGerman)) {
        if (unsigned char k = ReadCaseLetter(text); k != 0) agr[kAgrCase2] = k;
      }
      if (letter == cls::kEdFormN && !french) {
        w->feat = 'n';
        c = cls::kEdForm;
        w->entry_cls = c;
        w->cls = c;
      }
      break;
    case cls::kPastVerb:
      if (french) break;
      verbDefaults(true);
      c = cls::kVerb;
      w->entry_cls = c;
      w->cls = c;
      break;
    case cls::kPronounO:
    case cls::kPronounS:
      if (w->entry_cls == cls::kAdverbAdjective) w->src_gram.w[4] &= ~(1u << 7);
      agr[kAgrPerson] = 3;
      break;
    case cls::kPreposition:
    case cls::kPrepositionQ:
    case cls::kPrepositionF:
    case cls::kPrepositionP:
      if (src == Source::kGerman) break;
      if (unsigned char k = ReadCaseLetter(text); k != 0) agr[kAgrCase] = k;
      if (english && letter == cls::kPreposition && zq::AsciiEqualNoCase(w->text, "of")) agr[kAgrAspect] = 1;
      break;
    case cls::kLetterU:
      if (french) break;
      agr[kAgrCase] = kCaseAcc;
      agr[kAgrPerson] = 3;
      break;
    case cls::kLetterY:
      agr[kAgrCase] = kCaseAcc;
      break;
    case cls::kAdjective2:
      w->mark = 'a';
      break;
    case cls::kLetterG:
      if (!french) break;
      agr[kAgrCase] = kCaseAcc;
      agr[kAgrCase2] = kCaseAcc;
      break;
    case cls::kNounPlural:
      agr[kAgrNumber] = 1;
      break;
    case cls::kVerb3rd:
      agr[kAgrPerson] = 3;
      verbDefaults(false);
      break;
    case cls::kLetterY2:
      agr[kAgrCase] = kCaseGen;
      break;
    case cls::kVerb3rdNounPl:
      agr[kAgrNumber] = 1;
      agr[kAgrPerson] = 3;
      verbDefaults(false);
      break;
    case cls::kCyrHardSign:
      agr[kAgrCase] = kCaseAcc;
      agr[kAgrTense] = 1;
      break;
    default:
      break;
  }
}

}  // namespace

// The reading shared by the English, German and French finders.
static char* EuropeanGram(Source src, in_word* w, char* text, char c, short mode, short tSwitch, short& accent,
                          const void* dic) {
  if (w == nullptr || text == nullptr) return text;
  // A German entry's code is Latin, or a preposition's case (PВчерез: the
  // accusative); a translation that begins with a capital (Абруццо, МБ) is
  // no code.
  const bool capital = isruansiupper(static_cast<unsigned char>(text[0])) != 0;
  const bool preposition = c == cls::kPreposition || w->entry_cls == cls::kPreposition;
  if (src == Source::kGerman && mode == 0 && (preposition || !capital)) text = GetExtSyn(text, w);
  if (src == Source::kFrench && w->cls == cls::kPrepositionF) w->src_gram.w[2] &= ~(1u << 7);
  if (text[0] == '[') {
    text = er_get_wgram(3, text, w, static_cast<unsigned char>(c));
    if (src != Source::kEnglish && accent != 0 && (w->src_gram.w[0] & 1u) != 0) accent = 0;
    if (TranslationEmpty(w) && (src != Source::kEnglish || tSwitch == 0)) TakeTranslation(w, text, dic);
    if (w->cls != cls::kUnknown) {
      c = w->cls;
      if ((w->cls == cls::kVerb && w->entry_cls == cls::kVerb3rd) ||
          (w->cls == cls::kVerbNoun && w->entry_cls == cls::kVerb3rdNounPl))
        w->agr[kAgrTense] = 0;
    }
    if (src == Source::kFrench && w->cls == cls::kFrVerbE) {
      const std::uint32_t w1 = w->src_gram.w[1];
      if ((w1 & 0x10u) != 0) w->agr[kAgrNumber] = 1;
      w->agr[kAgrGender] = static_cast<unsigned char>((w1 & 1u) + 2 * ((w1 >> 1) & 1u));
      if (const std::uint32_t person = (w->src_gram.w[5] >> 16) & 3u; person != 0)
        w->agr[kAgrPerson] = static_cast<unsigned char>(person);
    }
  } else if (mode == 0) {
    ApplyDefaults(src, w, c, text);
  }
  if (mode == 0 || w->cls == cls::kUnknown) {
    w->cls = RaiseClass(c);
    w->orig_cls = w->cls;
  }
  if (tSwitch == 0) {
    w->state = zq::kStateFixed;
    if (w->tran_buf[0] == '\0') TakeTranslation(w, text, dic);
  }
  return text;
}

char* CFinder::GetGram(char* part, in_word* /*w*/, char /*wordClass*/, short /*mode*/) { return part; }

char* CEnFinder::GetGram(char* part, in_word* w, char wordClass, short mode) {
  return EuropeanGram(Source::kEnglish, w, part, wordClass, mode, TSwitch(), accent, dic_handler);
}

char* CDeFinder::GetGram(char* part, in_word* w, char wordClass, short mode) {
  return EuropeanGram(Source::kGerman, w, part, wordClass, mode, TSwitch(), accent, dic_handler);
}

char* CFrFinder::GetGram(char* part, in_word* w, char wordClass, short mode) {
  return EuropeanGram(Source::kFrench, w, part, wordClass, mode, TSwitch(), accent, dic_handler);
}

namespace {

// The ending of a Russian adjective form whose grammar the morphology left
// open settles its case, number and gender.
void SettleAdjective(in_word* w) {
  char lower[kWordTextSize];
  strncpy0(lower, w->text, kWordTextMax);
  strruansilwr(lower);
  const auto n = static_cast<short>(std::strlen(lower));
  auto ends = [&](const char* e) { return isflex(lower, n, e) != 0; };
  unsigned char* agr = w->agr;
  unsigned char& mark = agr[kAgrFlags];
  if (ends("й"_w1251)) {
    agr[kAgrCase] |= kCaseDat | kCaseIns | kCasePrep;
    mark = kMarkFeminine;
  } else if (ends("о"_w1251)) {
    agr[kAgrCase] = kCaseGen;
  } else if (ends("ю"_w1251)) {
    agr[kAgrCase] = kCaseAcc;
    mark = kMarkFeminine;
  } else if (ends("ая"_w1251) || ends("яя"_w1251)) {
    mark = kMarkFeminine;
  } else if (ends("ое"_w1251)) {
    mark = kMarkNeuter;
  } else if (ends("ие"_w1251) || ends("ые"_w1251)) {
    agr[kAgrNumber] = 1;
  } else if (ends("х"_w1251)) {
    agr[kAgrNumber] = 1;
    agr[kAgrCase] |= kCaseGen | kCasePrep;
  } else if (ends("м"_w1251)) {
    agr[kAgrNumber] = 1;
    agr[kAgrCase] = kCaseDat;
  } else if (ends("и"_w1251)) {
    agr[kAgrNumber] = 1;
    agr[kAgrCase] = kCaseIns;
  }
  const bool gendered = mark == kMarkFeminine || mark == kMarkNeuter;
  const bool settles = static_cast<unsigned char>(w->cls) == cls::kAdjective2 || (w->sem.w & (1u << 20)) != 0 ||
                       (gendered && (agr[kAgrGender] == 1 || (w->gram.w[1] & 1u) != 0));
  if (settles) {
    w->cls = static_cast<char>(cls::kAdjective);
    agr[kAgrGender] = mark;
    mark = 0;
  }
}

// A Russian noun form whose grammar the morphology left open is settled by
// how its text differs from its headword.
void SettleNoun(CFinder& f, in_word* w) {
  char lower[kWordTextSize];
  strncpy0(lower, w->text, kWordTextMax);
  strruansilwr(lower);
  char diff[2 * kWordTextSize];
  f.strflx(lower, w->lemma, diff, sizeof diff);
  unsigned char* agr = w->agr;
  auto is = [&](const char* d) { return std::strcmp(diff, d) == 0; };
  auto setAll = [&](unsigned char gender, unsigned char number, unsigned char cases) {
    agr[kAgrGender] = gender;
    agr[kAgrNumber] = number;
    agr[kAgrCase] = cases;
  };
  if (agr[kAgrGender] == 1) {
    if (is("*а"_w1251)) {
      agr[kAgrCase] |= kCaseGen;
    } else if (is("*ы"_w1251) || is("*и"_w1251)) {
      agr[kAgrNumber] = 1;
    } else if (is("ь*я"_w1251)) {
      setAll(1, 0, kCaseGen);
    }
  } else if (agr[kAgrGender] == 2) {
    if (is("а*е"_w1251)) {
      agr[kAgrCase] |= kCaseDat | kCasePrep;
    } else if (is("а*и"_w1251) || is("а*ы"_w1251) || is("я*и"_w1251)) {
      agr[kAgrNumber] = 2;
      agr[kAgrCase] = kCaseGen;
    } else if (is("а*"_w1251)) {
      agr[kAgrNumber] = 1;
      agr[kAgrCase] = kCaseGen;
    }
  } else {
    if (is("ь*я"_w1251) || is("*а"_w1251)) {
      setAll(1, 0, kCaseGen);
    } else if (is("*ы"_w1251) || is("*и"_w1251)) {
      agr[kAgrNumber] = 1;
    } else if (is("е*я"_w1251)) {
      setAll(0, 2, kCaseGen);
    } else if (is("а*и"_w1251)) {
      setAll(2, 2, kCaseGen);
    }
  }
  w->cls = static_cast<char>(cls::kNoun);
}

// The position after a bracketed grammar text that is not read, and after
// the one '\' that ends it.
char* SkipGrammarText(char* text) {
  char* end = std::strchr(text, ']');
  if (end == nullptr) return text + std::strlen(text);
  ++end;
  if (*end == '\\') ++end;
  return end;
}

}  // namespace

char* CRuFinder::GetGram(char* part, in_word* w, char wordClass, short mode) {
  if (w == nullptr || part == nullptr) return part;
  char* text = part;
  const auto c = static_cast<unsigned char>(wordClass);
  if (text[0] == '[') {
    if (w->state != 0 && w->entry_cls == cls::kVerbNoun) {
      text = SkipGrammarText(text);
    } else {
      text = re_get_wgram(2, text, w, c);
      if (TranslationEmpty(w) || w->mark == cls::kCombination2) TakeTranslation(w, text, dic_handler);
    }
  } else if (w->state == 0 && (_islower(c) || isruansilower(c) || w->cls == cls::kVerb)) {
    re_set_rgram(w, c);
  }
  if (TSwitch() == 0) {
    if (w->cls == cls::kIngForm && w->mark == cls::kCombination2 && w->entry_cls2 == cls::kNoun)
      w->cls = static_cast<char>(cls::kNounPlural);
    const auto wc = static_cast<unsigned char>(w->cls);
    if (w->lemma != nullptr && w->sel_flag == 3 && (wc == cls::kCyrEf || wc == cls::kAdjective2)) {
      SettleAdjective(w);
    } else if (w->lemma != nullptr && w->sel_flag == 3 && wc == cls::kNounPlural) {
      SettleNoun(*this, w);
    }
    w->state = zq::kStateFixed;
    w->sel_flag = 0;
    if (w->tran_buf[0] == '\0') TakeTranslation(w, text, dic_handler);
  }
  if (mode == 0) {
    w->orig_cls = w->cls;
    if (zq::AsciiEqualNoCase(w->ext_code, "WW")) {
      w->ext_code[1] = '\0';
      GetTranWcRu(engine, w, w);
    }
  }
  if (w->cls == cls::kVerb3rd && w->entry_cls == cls::kLetterU) w->cls = static_cast<char>(cls::kLetterU);
  return text;
}
