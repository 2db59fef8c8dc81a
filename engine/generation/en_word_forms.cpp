// English word forms, built in the last step out of Russian from a word's
// class letter and the agreement bytes that the relation pass set.
//
// Regular forms come from ending rules on the base form (the translation up
// to its first digit); irregular ones from the slots that the English
// grammar dictionary appended after it: 1 simple past, 2 past participle,
// 3 third person singular or noun plural, 4 "ing" form, a form running to
// the next digit ("go1went2gone", "make12made": for slots 1 and 2 a second
// digit right after the slot's own is passed over). Function words
// (pronouns, articles, auxiliaries and modals) come from fixed lists. A
// verb's tail (give up) and the tail of a noun phrase (house of cards) are
// set aside while the first word takes its form. Whatever else happens,
// the translation ends up cut at its first digit, so no slot is written.

#include <cctype>
#include <cstring>
#include <string_view>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/en_ru_gram.h"
#include "common/graminfo.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/core/word_lists.h"
#include "engine/generation/gener_text.h"
#include "engine/generation/generator_base.h"
#include "engine/generation/ru_gener_bits.h"

using namespace zq::literals;
using namespace zq::gen;

namespace {

constexpr unsigned char kRoleB = "б"_c1251;
constexpr unsigned char kParticipleAdverb = "д"_c1251;
// An English paradigm of 3: the word never doubles its final consonant.
constexpr std::uint32_t kNoDoubling = 3;

bool IsVowel(char c) { return c != '\0' && std::strchr("aeiouyAEIOUY", c) != nullptr; }
bool IsPlainVowel(char c) { return c != '\0' && std::strchr("aeiou", c) != nullptr; }
bool OneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

// A text being built: at most kTranBufMax characters, never more.
struct Form {
  char text[kTranBufSize] = {};
  std::size_t n = 0;

  void Set(const char* s) {
    strncpy0(text, s, kTranBufMax);
    n = std::strlen(text);
  }
  // Appends the whole of s, or nothing when it would not fit.
  void Add(const char* s) {
    const std::size_t k = std::strlen(s);
    if (n + k > static_cast<std::size_t>(kTranBufMax)) return;
    std::memcpy(text + n, s, k + 1);
    n += k;
  }
  char Last(std::size_t back = 0) const { return n > back ? text[n - 1 - back] : '\0'; }
  void Drop(std::size_t k = 1) {
    n = k > n ? 0 : n - k;
    text[n] = '\0';
  }
  bool Ends(const char* tail) const { return EndsWith(text, tail); }
};

// The base form: the text up to its first digit.
void BaseOf(const char* t, Form& f) {
  f.Set(t);
  const std::size_t digit = std::strcspn(f.text, "0123456789");
  if (digit < f.n) f.Drop(f.n - digit);
}

// The form stored in a slot ('1' to '4'); false when the text has none.
bool SlotForm(const char* t, char slot, Form& f) {
  const char* p = std::strchr(t + std::strcspn(t, "0123456789"), slot);
  if (p == nullptr) return false;
  ++p;
  if ((slot == '1' || slot == '2') && _isdigit(static_cast<unsigned char>(*p))) ++p;
  const std::size_t k = std::strcspn(p, "0123456789");
  if (k == 0) return false;
  char form[kTranBufSize];
  std::memcpy(form, p, k);
  form[k] = '\0';
  f.Set(form);
  return true;
}

}  // namespace

void CEnGener::DoubleFinalConsonant(char* text, std::size_t size) {
  const std::size_t n = std::strlen(text);
  if (n == 0 || n + 2 > size) return;
  for (const char* end : {"ll", "ider", "imit", "iver"})
    if (EndsWith(text, end)) return;
  const char last = text[n - 1];
  if (!OneOf(last, "lrntpmgb") || n < 2 || !IsVowel(text[n - 2])) return;
  // A word of more than one syllable doubles only where the last one is
  // stressed (preferring, submitted): an unstressed last syllable keeps its
  // consonant single (entering, opened, editing, filtered).
  std::size_t syllables = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (IsVowel(text[i]) && (i == 0 || !IsVowel(text[i - 1]))) ++syllables;
  if (syllables > 1 && zq::InList(std::string_view(text, n), zq::EnList::unstressed_final_syllable) &&
      !zq::InList(std::string_view(text, n), zq::EnList::stressed_final_syllable))
    return;
  // A 'l' doubles after any one vowel (travel, model); the other letters
  // only at the end of a word of three letters or more.
  if (last != 'l' && n <= 2) return;
  if (n >= 3) {
    const char pair[3] = {static_cast<char>(std::tolower(static_cast<unsigned char>(text[n - 3]))),
                          static_cast<char>(std::tolower(static_cast<unsigned char>(text[n - 2]))), '\0'};
    for (const char* two : {"ai", "ei", "ie", "oi", "ee", "ea", "ou", "oe", "oa", "oo", "ue", "ui", "eu", "au"})
      if (std::strcmp(pair, two) == 0) return;
  }
  scratch[0] = last;
  scratch[1] = '\0';
  std::memcpy(text + n, scratch, 2);
}

namespace {

// The regular endings. `doubling` is false for a word whose paradigm says
// it never doubles its final consonant.
struct Endings {
  CEnGener& gen;
  bool doubling;

  void Double(Form& f) {
    if (doubling) {
      gen.DoubleFinalConsonant(f.text, sizeof f.text);
      f.n = std::strlen(f.text);
    }
  }
  void Ing(Form& f) {
    if (std::strcmp(f.text, "be") == 0) {
      f.Add("ing");
      return;
    }
    if (f.Last() == 'e' && f.n >= 2 && f.Last(1) != 'e' && f.Last(1) != 'o')
      f.Drop();
    else if (f.Last() == '-')
      f.Drop();
    else
      Double(f);
    f.Add("ing");
  }
  // "ed", and the comparison endings "er" and "est", which follow the same
  // spelling rules.
  void Suffix(Form& f, const char* ending) {
    if (f.Last() == 'e') {
      f.Add(ending + 1);
      return;
    }
    if (f.Last() == 'y' && f.n >= 2 && !IsPlainVowel(f.Last(1))) {
      f.Drop();
      f.Add("i");
      f.Add(ending);
      return;
    }
    if (f.Last() == '-')
      f.Drop();
    else
      Double(f);
    f.Add(ending);
  }
  void Ed(Form& f) {
    // A translation that is itself a participle (undefined, unsaved) keeps
    // it; verbs that end so (need, proceed, shred) are short or end
    // in "eed".
    if (f.n >= 6 && f.Ends("ed") && f.Last(2) != 'e') return;
    Suffix(f, "ed");
  }
  void S(Form& f) {
    if (f.Last() == 'y' && f.n >= 2 && !IsPlainVowel(f.Last(1))) {
      f.Drop();
      f.Add("ies");
    } else if (OneOf(f.Last(), "xso") || f.Ends("zz") || f.Ends("sh") || f.Ends("ch")) {
      f.Add("es");
    } else {
      f.Add("s");
    }
  }
};

// English nouns of a mass that a Russian plural (данные, сведения) does not
// make countable: data, not datas. `text` may end in one (user data).
bool MassNounInEnglish(const char* text) {
  static constexpr const char* kMass[] = {"data", "metadata", "information", "software", "hardware",
                                          "equipment", "feedback", "advice", "firmware", "malware"};
  const char* last = std::strrchr(text, ' ');
  last = last != nullptr ? last + 1 : text;
  for (const char* m : kMass)
    if (std::strcmp(last, m) == 0) return true;
  return false;
}

bool PastTense(const in_word* w) { return w->agr[zq::kAgrTense] == 1; }
bool PresentThirdSingular(in_word* w) {
  return Tense(w) == 0 && Number(w) == 0 && Person(w) == 3 && Aspect(w) == 0;
}

void SetPrefix(in_word* w, const char* text) { strncpy0(w->prefix_tran, text, sizeof w->prefix_tran - 1); }

// The pronoun of the list `from` replaced by the one at the same place of `to`.
void Replace(Form& f, std::initializer_list<const char*> from, std::initializer_list<const char*> to) {
  auto t = to.begin();
  for (const char* word : from) {
    if (std::strcmp(f.text, word) == 0) {
      f.Set(*t);
      return;
    }
    ++t;
  }
}

}  // namespace

void CEnGener::GenerWordForm(in_word* w) {
  if (w == nullptr) return;
  char* t = OwnTranslation(w);
  // A Russian plural noun ('n') is a noun whose number the finder set.
  const auto cls = static_cast<unsigned char>(GenCls(w) == 'n' ? 'N' : GenCls(w));

  // The tail that does not take the form; a word without stored grammar is
  // taken by its class.
  char tailCls = w->entry_cls2;
  if (tailCls != 'V' && tailCls != 'N') tailCls = xv_syn(static_cast<char>(cls)) == 'V' ? 'V' : (cls == 'N' ? 'N' : 0);
  char tail[kTranBufSize] = {};
  if (char* blank = EnTailBlank(t, tailCls)) {
    CutTailAt(blank, tail);
  }

  Endings rule{*this, w->paradigm != kNoDoubling};
  Form f;
  BaseOf(t, f);
  // A participle adjective takes the participle's forms.
  const unsigned char formCls = cls == 'A' && w->entry_cls == 'E' ? 'E' : cls;
  switch (formCls) {
    case 'A':
      if (OneOf(w->entry_cls, "VwG")) rule.Ing(f);
      if (!Has(w, ru::kSyntheticComparison)) {
        if (w->mark != 'w') {
          if (Has(w, ru::kComparative))
            SetPrefix(w, "more ");
          else if (Has(w, ru::kSuperlative))
            SetPrefix(w, "most ");
        }
      } else if (Has(w, ru::kComparative)) {
        rule.Suffix(f, "er");
      } else if (Has(w, ru::kSuperlative)) {
        rule.Suffix(f, "est");
      }
      break;
    case 'E':
    case 'e':
      if (OneOf(w->entry_cls, "VGv") || cls == 'A') {
        if (!SlotForm(t, '2', f)) rule.Ed(f);
      }
      if (Has(w, ru::kGerund) && Aspect(w) == 1 && FlagV(w) == 0) SetPrefix(w, "having ");
      break;
    case 'G':
    case 'g':
      if (!OneOf(w->entry_cls, "PgG") && static_cast<unsigned char>(w->entry_cls) != kParticipleAdverb &&
          !f.Ends("ing") && !SlotForm(t, '4', f))
        rule.Ing(f);
      break;
    case 'M':
      Replace(f, {"i", "he", "she", "we", "they"}, {"me", "him", "her", "us", "them"});
      break;
    case 'N':
      if (Has(w, ru::kProperNoun) && Has(w, sem::kTime) && Has(w, sem::kFlag2)) {
        if (f.n > 0) f.text[0] = static_cast<char>(__toupper(static_cast<unsigned char>(f.text[0])));
        break;
      }
      if (w->entry_cls == 'V') {
        Number(w) = 0;
        rule.Ing(f);
      } else if (Number(w) != 0 && !Has(w, ru::kUncountable) && !Has(w, ru::kCollectiveNoun) &&
                 !Has(w, ru::kProperNoun) && !Has(w, ru::kPluralOnly) && !Has(w, ru::kSingular) &&
                 !Has(w, ru::kGerund) && w->mark != '=' && !MassNounInEnglish(f.text)) {
        if (!SlotForm(t, '3', f)) rule.S(f);
      }
      f.Add(tail);
      tail[0] = '\0';
      if (static_cast<unsigned char>(w->feat) == kRoleB && w->prefix_tran[0] != '\0') {
        // The preposition the relation pass put in front goes after the noun.
        char prefix[kPrefixTranSize];
        strncpy0(prefix, w->prefix_tran, sizeof prefix - 1);
        std::size_t k = std::strlen(prefix);
        while (k > 0 && prefix[k - 1] == ' ') prefix[--k] = '\0';
        if (prefix[0] != '\'') f.Add(" ");
        f.Add(prefix);
        w->prefix_tran[0] = '\0';
      }
      break;
    case 'R':
      if (std::strcmp(f.text, "i") == 0) {
        f.Set("I");
      } else if (f.n == 0) {
        if (Number(w) != 0 && Person(w) == 1)
          f.Set("we");
        else if (Number(w) != 0 && Person(w) == 2)
          f.Set("you");
        else if (Number(w) == 0 && Has(w, ru::kSubjectIt))
          f.Set("it");
      }
      break;
    case 'T': {
      if (f.n == 0) {
        if (Has(w, ru::kIndefinite))
          f.Set("a");
        else if (Has(w, ru::kDefinite))
          f.Set("the");
      }
      in_word* next = next_word(w);
      while (next != nullptr && next->cls == ' ') next = next_word(next);
      if (next != nullptr && GenCls(next) == 'T') {
        // Two articles in a row: the second goes; the walk of the last
        // step unlinks and releases it.
        next->cls = ' ';
      } else if (std::strcmp(f.text, "a") == 0 && next != nullptr && OneOf(GenCls(next), "ANn") &&
                 next->tran != nullptr && OneOf(next->tran[0], "aeiouAEIOU")) {
        f.Set("an");
      }
      break;
    }
    case 'U':
      if (PastTense(w)) Replace(f, {"can", "must"}, {"could", "ought to"});
      break;
    case 'V':
    case 'v':
      if ((w->entry_cls == 'N' || w->entry_cls == 'n') && Has(w, ru::kGerund)) {
        f.Drop(3);
      } else if (!Has(w, ru::kImperative)) {
        if (PastTense(w) && w->paradigm != 0xFFFFFFFFu) {
          if (FlagV(w) != 0 || !SlotForm(t, '1', f)) rule.Ed(f);
        } else if (PresentThirdSingular(w)) {
          if (!SlotForm(t, '3', f)) rule.S(f);
        }
      }
      break;
    case 'X':
      if (Person(w) == 0 && Number(w) == 0) break;
      if (f.text[0] == 'd') {
        f.Set(PastTense(w) ? "did" : (Number(w) == 0 && Person(w) == 3) ? "does" : "do");
      } else if (Tense(w) == 2 && std::strcmp(f.text, "be") == 0) {
        // будет, будут: the future's will before an infinitive (They will
        // work), the future of being itself before anything else (They will
        // be at home).
        in_word* next = next_word(w);
        while (next != nullptr && next->cls == ' ') next = next_word(next);
        // The negation goes between will and be (It will not be saved):
        // this word takes it and the walk of the last step drops the not.
        in_word* negation = next != nullptr && GenCls(next) == 'K' && next->tran != nullptr &&
                                    std::strcmp(next->tran, "not") == 0
                                ? next
                                : nullptr;
        while (next != nullptr && OneOf(GenCls(next), "DK ")) next = next_word(next);
        const bool infinitive = next != nullptr && GenCls(next) == 'V' && Person(next) == 0;
        if (infinitive) {
          f.Set("will");
        } else if (negation != nullptr) {
          f.Set("will not be");
          negation->cls = ' ';
        } else {
          f.Set("will be");
        }
      } else if (PastTense(w)) {
        // "you were" whatever the number.
        f.Set(Number(w) == 0 && Person(w) != 2 ? "was" : "were");
      } else if (Number(w) == 0 && Person(w) == 1) {
        f.Set("am");
      } else if (Person(w) == 2 || Number(w) != 0) {
        f.Set("are");
      } else {
        f.Set("is");
      }
      break;
    case 'Y':
      if (PastTense(w))
        f.Set("had");
      else if (Tense(w) == 0 && Number(w) == 0 && Person(w) == 3)
        f.Set("has");
      break;
    case 'x':
      if (PastTense(w))
        f.Set(Person(w) == 1 ? "should" : "would");
      else
        f.Set(Person(w) == 1 ? "shall" : "will");
      break;
    default:
      break;
  }
  f.Add(tail);
  SetTranText(w, f.text);
}
