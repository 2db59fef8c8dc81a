#pragma once

// French source morphology: the language steps that the French finder runs
// in the lookup of a word.
//
//   ConvertAccent       folds accented letters of the word for the search
//   ContrAnalys         splits an elided word (l'homme, qu'il) into its full
//                       form and a new record for the rest
//   MorphAnalys         strips a verb, participle, feminine or plural ending
//   IsSynMorphOk,
//   WordMorphFlexFound  decide whether an entry found through the stem fits
//                       the ending
//   MorphCorr           sets the class letter and grammar bytes from the
//                       entry and the ending
//   WcMorphCorr         settles the class of a found word combination
//
// The finder owns one CFrMorphology, which keeps the state of the current
// word between the steps (the ending's digits and codes), and gives it the
// accent flag and its ending comparison through MorphHost. French text and
// the literals below are Windows-1252.
//
// Word-record fields (common/in_word.h) written here: `cls`, `len`, `state`,
// `text`, `mark` (the word's subkind letter: '?' a guessed verb form) and
// `agr` (the grammar bytes).

#include <cstdint>
#include <iterator>
#include <span>

#include "common/cp_literal.h"
#include "common/in_word.h"
#include "engine/core/engine_api.h"
#include "engine/lookup/morph_host.h"

namespace zq::fr_morph {

using namespace zq::literals;

// One ending record: its endings (separated by blanks, tried in their
// order), its class string (the flexion class, then up to three digits) and
// its flexion code.
struct Ending {
  const char* endings;
  const char* cls;
  std::int16_t code;
};

// Scanned from the top; the first ending that ends the word wins. The digits
// are, in order, the tense (1 imperfect, 2 future or conditional), number
// and person of a verb form; the participles, feminine nouns and -e/-es/-s
// forms use the first digit alone, as their number.
inline constexpr Ending kEndings[] = {
    {"issons", "V011", 1},
    {"issez", "V012", 1},
    {"issent", "V013", 1},
    {"isons", "Z011", 1},
    {"sez", "V012", 1},
    {"sent", "V013", 1},
    {"ient", "V003", 3},
    {"ent", "V013", 1},
    {"era", "V203", 1},
    {"erait", "V203", 1},
    {"erons", "V211", 1},
    {"eront", "V213", 1},
    {"ons", "Z011", 1},
    {"lle", "n", 1},
    {"lles", "n1", 1},
    {"nne", "n", 1},
    {"nnes", "n1", 1},
    {"ee", "E", 2},
    {"ees", "E1", 2},
    {"é"_w1252, "z", 2},
    {"és"_w1252, "E1", 2},
    {"ée"_w1252, "E", 2},
    {"ées"_w1252, "E1", 2},
    {"qué"_w1252, "A", 1},
    {"e", "z", 1},
    {"es", "z1", 1},
    {"yait", "V103", 1},
    {"ait", "V103", 1},
    {"is", "e012", 1},
    {"it", "e003", 1},
    {"ies", "V20", 1},
    {"iez", "V012", 1},
    {"ez", "V012", 1},
    {"ant", "G", 1},
    {"s", "z1", 20},
    {"i", "E", 25},
    {"t", "V003", 25},
};
static_assert(std::size(kEndings) == 37);

// Flexion codes that the later steps test (kept as the secondary code).
inline constexpr std::int16_t kCodeParticiple = 2;  // -é, -ée ... forms
inline constexpr std::int16_t kCodeIent = 3;        // -ient
inline constexpr std::int16_t kCodePlainS = 20;     // a plain -s

// The rests of a headword after the stem that an ending allows: the first
// list whose flexion class (and secondary code, when it names one) fits.
inline constexpr std::int16_t kAnyCode = -1;
struct BaseEndings {
  char flex;
  std::int16_t code;
  std::span<const char* const> rests;
};

inline constexpr const char* kBaseA[] = {"er", "que"};
inline constexpr const char* kBaseE2[] = {"er", "ee", "ees", "e", "é"_w1252, "es"};
inline constexpr const char* kBaseE[] = {"er", "ir"};
inline constexpr const char* kBaseG[] = {"er", "dre", "re"};
inline constexpr const char* kBaseV3[] = {"enir", "ier"};
inline constexpr const char* kBaseV[] = {"ser", "ire", "oir", "yer", "re", "ir", "er"};
inline constexpr const char* kBaseZ[] = {"ison", "on", "re", "er", "ire"};
inline constexpr const char* kBaseSmallE[] = {"i", "ir", "ire"};
inline constexpr const char* kBaseSmallN[] = {"lle", "nne", "l", "n"};
inline constexpr const char* kBaseSmallZ2[] = {"e", "er", "re"};
inline constexpr const char* kBaseSmallZ[] = {"", "e", "er", "re"};

inline constexpr BaseEndings kBaseEndings[] = {
    {'A', kAnyCode, kBaseA},
    {'E', kCodeParticiple, kBaseE2},
    {'E', kAnyCode, kBaseE},
    {'G', kAnyCode, kBaseG},
    {'V', kCodeIent, kBaseV3},
    {'V', kAnyCode, kBaseV},
    {'Z', kAnyCode, kBaseZ},
    {'e', kAnyCode, kBaseSmallE},
    {'n', kAnyCode, kBaseSmallN},
    {'z', kCodeParticiple, kBaseSmallZ2},
    {'z', kAnyCode, kBaseSmallZ},
};
static_assert(std::size(kBaseEndings) == 11);

// One elision: the prefix that begins the word, the class letter and full
// form of the elided word, and the prefix length.
struct Elision {
  const char* prefix;
  unsigned char cls;
  const char* full;
  std::int16_t length;
};

inline constexpr Elision kElisions[] = {
    {"j'", 'R', "je", 2},
    {"l'", 'T', "le", 2},
    {"n'", 'K', "ne", 2},
    {"s'", "ю"_c1251, "se", 2},
    {"d'", 'P', "de", 2},
    {"qu'", 'L', "que", 3},
    {"lorsqu'", 'C', "lorsque", 7},
    {"puisqu'", 'C', "puisque", 7},
    {"jusqu'", 'P', "jusque", 6},
    // "c'est": the lexicon holds the elided pronoun itself (это).
    {"c'", 'N', "c'", 2},
};
static_assert(std::size(kElisions) == 10);

// The class-string digits an ending can carry.
inline constexpr int kMaxDigits = 3;

}  // namespace zq::fr_morph

class ZQENGINE_API CFrMorphology {
 public:
  explicit CFrMorphology(MorphHost& host) : host_(host) {}

  // Writes `word` into `out` (room for as many bytes; may be `word` itself)
  // with its accented letters folded for the search; returns the number of
  // letters folded (the accent flag). "été" also gives `w` (may be null) the
  // class 0xFA. A null `word` empties `out` and gives 0.
  short ConvertAccent(const char* word, char* out, in_word* w);

  // When `word` (`len` characters, lower-cased) begins with an elided
  // article, pronoun or particle: links a record of class '?' for the rest of
  // `w`'s text after `w`, makes `w` the elided word and `word` its full form,
  // and returns `word`. Null when there is no elision, or with `state` 0xFF
  // when the new record could not be made (nothing is split).
  char* ContrAnalys(char* word, short len, in_word* w);

  // Cuts the first ending of the table that ends `word` (`len` characters)
  // and leaves a stem of three letters or more, and returns `word`, the
  // stem; `cls` becomes the flexion class. Null, with the word and its record
  // untouched, when every ending that ends the word would leave a shorter
  // stem. A word that no ending ends comes back whole with class '?', or as a
  // verb form when it ends in 'd'. `alt` is not used.
  char* MorphAnalys(char* word, short len, in_word* w, char* alt);

  // Whether an entry of class `entry_class` can give a form of flexion class
  // `flex_class`: 1 or 0.
  short IsSynMorphOk(char entry_class, char flex_class) const;

  // Whether the rest of a headword after the stem fits the flexion: 3 when
  // the rest is in the flexion's list, 0 when the flexion has no list and
  // the rest is empty, else -1. The class string and stem are not read.
  short WordMorphFlexFound(char flex_class, const char* entry_class_string, const char* rest,
                           const char* stem);

  // The word's class once an entry of class `entry_class` (headword
  // `entry_text`) was found for the ending of flexion class `flex_class`;
  // writes the grammar bytes the ending shows.
  char MorphCorr(char entry_class, char flex_class, in_word* w, const char* entry_text);

  // An exact match keeps its class and grammar.
  void MorphCorr1(char /*word_class*/, short /*accent*/, in_word* /*w*/) {}

  // The class of a found word combination of entry class `wc_class` whose
  // first word has class `first_class`; `w` is the merged word.
  char WcMorphCorr(char wc_class, in_word* w, char first_class);

  // State of the current word, left by MorphAnalys.
  const char* DigitTail() const { return tail_; }
  std::int16_t FlexCode() const { return code_; }
  std::int16_t SecondCode() const { return code2_; }

 private:
  // The i-th digit of the ending's class string, or -1 when it has none.
  int Digit(int i) const;

  MorphHost& host_;
  char tail_[zq::fr_morph::kMaxDigits + 1] = {};
  std::int16_t code_ = 0;
  std::int16_t code2_ = 0;
};
