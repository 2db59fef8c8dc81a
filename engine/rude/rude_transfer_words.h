#pragma once

// The tests of a word that the transfer passes of the Russian to German
// direction share: the class letters they test, the German forms they write
// (zu), and the tests of a noun, a verb or a translation that several
// topics ask. The words they test are named lists of lists-de.txt (a
// German translation) and lists-ru.txt (a Russian lemma).

#include <cstring>
#include <string>
#include <string_view>

#include "common/char_class.h"
#include "common/char_codes.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/fromru/rude_rufr_bits.h"
#include "engine/fromru/ru_lemma_lists.h"
#include "engine/core/word_lists.h"
#include "engine/lookup/class_letters.h"

namespace rude_transfer {

using namespace zq::literals;
using namespace zq::fromru;
using namespace zq::rudefr;

inline constexpr unsigned char kBlank = ' ';
inline constexpr unsigned char kZhe = "ж"_c1251;
inline constexpr unsigned char kCyrA = "А"_c1251;
// The class of a short adjective or predicative word, which the generator
// writes undeclined.
inline constexpr unsigned char kShortClass = "З"_c1251;
// The classes that end a clause: the sentence's bounds, the punctuation,
// the conjunctions and the comma the analysis marked as a clause's end.
inline constexpr const char* kClauseEnds = "*,;:CJг"_w1251;
// The quotes around a name and the percent sign of a placeholder.
inline constexpr unsigned char kOpenQuote = "х"_c1251;
inline constexpr const char* kNameMarks = "%ху"_w1251;
inline constexpr const char* kInfinitiveParticle = "zu";
inline constexpr const char* kInfinitivePreText = "zu ";

// Whether a German text (a word's first sense, a translation) is a word of
// the list.
inline bool InGermanList(const char* text, zq::DeList list) { return zq::InList(std::string_view(text), list); }

// Whether the source text of `w` is `text`, letters of either case.
inline bool SourceTextIs(const in_word* w, const char* text) {
  if (w == nullptr || w->kind != zq::kWordKind) return false;
  std::size_t n = 0;
  for (; w->text[n] != '\0' && text[n] != '\0'; ++n)
    if (toruansilower(static_cast<unsigned char>(w->text[n])) != toruansilower(static_cast<unsigned char>(text[n])))
      return false;
  return w->text[n] == '\0' && text[n] == '\0';
}

// The subject written in front of a verb that Russian says without one.
inline const char* DroppedSubject(unsigned char person, unsigned char number) {
  const bool plural = number == 1;
  switch (person) {
    case 1: return plural ? "Wir " : "Ich ";
    case 2: return plural ? "Ihr " : "Du ";
    default: return plural ? "Sie " : "Es ";
  }
}

inline bool EndsWithText(const char* text, const char* tail) {
  const std::size_t n = std::strlen(text), k = std::strlen(tail);
  return n >= k && std::strcmp(text + n - k, tail) == 0;
}

// The separable particle that `verb` (an infinitive) begins with, when the
// rest is a verb of its own (eingeben: ein, neustarten: neu); null for
// none, for a phrase and for a verb whose first letters only look like one
// (antworten, analysieren, abonnieren).
inline const char* SeparableParticle(const char* verb) {
  static constexpr const char* kParticles[] = {"herunter", "zusammen", "zurück"_w1252, "heraus", "herein", "hinzu",
                                               "überein"_w1252, "weiter", "sicher", "fort", "fest", "nach", "auf", "aus", "ein", "her", "hin", "los",
                                               "mit", "neu", "vor", "weg", "ab", "an", "zu"};
  if (std::strpbrk(verb, " ;") != nullptr || EndsWithText(verb, "ieren") || std::strcmp(verb, "antworten") == 0)
    return nullptr;
  const std::size_t n = std::strlen(verb);
  for (const char* p : kParticles) {
    const std::size_t k = std::strlen(p);
    if (n >= k + 4 && std::strncmp(verb, p, k) == 0 && verb[n - 1] == 'n') return p;
  }
  return nullptr;
}

// Whether the noun's German word names a mass or an abstract thing that a
// statement takes with no indefinite article (Wir lieben Musik, Er trinkt
// Wasser, Ich habe keine Zeit but Ich brauche Zeit).
inline bool IsMassNoun(const in_word* noun) {
  char first[kTranBufSize];
  FirstTranslation(noun, first);
  return InGermanList(first, zq::DeList::mass_noun);
}

// A personal pronoun that Russian puts as an object before its verb (его,
// её, их, ему, мне ...).
inline bool IsObjectPronoun(const in_word* w) {
  if (w == nullptr) return false;
  if (w->cls == 'A')
    return LemmaInList(w, zq::RuList::object_pronoun_lemma);
  return w->cls == 'R' && Gb(w, kAgrCase) != 0;
}

// A singular thing that an infinitive governs, which the article of a
// known thing goes with.
inline bool ObjectOfInfinitive(const in_word* verb, const in_word* noun) {
  return verb->cls == 'V' && Gb(verb, kAgrPerson) == 0 && !GbHas(verb, kAgrFlags, kFlImperative) &&
         Gb(noun, kAgrNumber) == 0 && !Has(noun, ru::kNoArticle) && !IsMassNoun(noun);
}

// Whether the noun before a preposition can be the verb's object, which
// takes its article as one at the clause's end does (Speichern Sie die Datei
// im Ordner); an instrumental there (правой кнопкой по значку) is none.
inline bool ObjectBeforePhrase(const in_word* noun, const in_word* after) {
  if (after == nullptr || after->cls != 'P') return true;
  const unsigned char c = Gb(noun, kAgrCase);
  return c == 0 || (c & (kCaseBitNominative | kCaseBitAccusative)) != 0;
}

inline bool IsGermanWord(const char* t) {
  if (*t == '\0') return false;
  // Small letters only: a capital is a name or a mark of the entry (ß is
  // small, though it stands among the capitals of the code page).
  for (const char* c = t; *c != '\0'; ++c) {
    const auto ch = static_cast<unsigned char>(*c);
    if (!isansialpha(ch) || (isansiupper(ch) && ch != "ß"_c1252)) return false;
  }
  return true;
}

// A hyphen with no blank before it joins the parts of one word
// (Message-ID, Datenträger-Duplikat).
inline bool GluedHyphen(const in_word* d) {
  return d->kind == zq::kDelimKind && d->text[0] == '-' && d->text[1] == '\0' && d->subkind != zq::kSubBlank;
}

// A -ся form of a verb with an object, said of a thing: the thing has the
// action done to it (Die Dateien werden gespeichert, Die Datei wird
// gescannt), whatever the aspect; a person does it himself (Er wird lernen).
// `at` gives the word in front of the clause position it is called with.
template <class At>
inline bool PassiveOfThing(const in_word* v, int k, At at) {
  if (v == nullptr || Has(v, ru::kReflexiveOnly) || v->lemma == nullptr) return false;
  const auto textLength = static_cast<short>(strnlen(v->text, sizeof v->text));
  if (isflex(v->text, textLength, "ся"_w1251) == 0 && isflex(v->text, textLength, "сь"_w1251) == 0) return false;
  char first[kTranBufSize];
  FirstTranslation(v, first);
  if (first[0] == '\0' || std::strchr(first, ' ') != nullptr || InGermanList(first, zq::DeList::intransitive_verb)) return false;
  for (int j = k - 1; j > 0; --j) {
    const in_word* x = at(j);
    if (x == nullptr || std::strchr(kClauseEnds, x->cls) != nullptr) return false;
    if (x->cls == 'R' || x->cls == 'M' || static_cast<unsigned char>(x->cls) == zq::cls::kUnknownCapital)
      return LemmaIs(x, "это"_w1251) || LemmaIs(x, "оно"_w1251);
    if (x->cls == 'N') return !Has(x, ru::kAnimate);
  }
  return false;
}

// A noun in -ка or -на after a consonant or in -ена, which names an action
// as often as a thing (загрузка, вставка, отмена, замена; but папка,
// кнопка, стена): only the sense the lexicon gives it tells which.
inline bool ActionInKa(const char* lemma) {
  const std::size_t n = std::strlen(lemma);
  if (n < 5 || (!EndsWithText(lemma, "ка"_w1251) && !EndsWithText(lemma, "на"_w1251))) return false;
  if (EndsWithText(lemma, "ена"_w1251)) return true;
  static constexpr const char* kVowels = "аеёиоуыэюяйь"_w1251;
  return std::strchr(kVowels, static_cast<unsigned char>(lemma[n - 3])) == nullptr;
}

// The infinitive with zu: anzuzeigen, einzugeben with zu between the
// particle and the verb, zu öffnen.
inline std::string ZuForm(const char* infinitive) {
  const char* particle = SeparableParticle(infinitive);
  const std::size_t n = particle != nullptr ? std::strlen(particle) : 0;
  std::string zu(infinitive, n);
  zu += particle != nullptr ? "zu" : "zu ";
  zu += infinitive + n;
  return zu;
}

}  // namespace rude_transfer
