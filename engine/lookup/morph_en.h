#pragma once

// English source morphology: the language steps that the English finder
// runs in the lookup of a word that is not in the dictionaries as it stands.
//
//   ContrAnalys   splits a contracted form (don't, I'm, let's, he's) into
//                 the word to look up and a new record for the part split off
//   MorphAnalys   strips an inflectional or derivational ending and leaves
//                 the stem to look up, with one letter a headword may have
//                 beyond it
//   MorphCorr     settles the class once an entry was found through the stem
//   WcMorphCorr   settles the class of a word combination found in the
//                 dictionary from the class of its first word
//
// The finder owns one CEnMorphology and calls these in its lookup. English
// text is ASCII; the Russian translations of the contraction table are
// Windows-1251.
//
// Word-record fields (common/in_word.h) written here: `cls` (the class
// letter), `entry_cls` and `entry_cls2` (the entry's letter and its second
// copy), `mark` (the word's subkind letter: '\'' a contracted or possessive
// form, 'a' an adjective or adverb form), `state`, `len`, `pos`, `text`,
// `agr` (the grammar bytes) and word 6 of `src_gram`.

#include <cstdint>
#include <iterator>

#include "common/cp_literal.h"
#include "common/in_word.h"
#include "engine/core/engine_api.h"
#include "engine/lookup/morph_host.h"

namespace zq::en_morph {

using namespace zq::literals;

// One ending: the ending text and its class string, whose first letter is
// the flexion class and the further letters qualify it. The value is carried
// and never read.
struct Ending {
  const char* ending;
  const char* cls;
  std::uint16_t value;
};

// Scanned from the top; the first ending that ends the word wins, so the
// longer of two endings sharing a tail comes first.
inline constexpr Ending kEndings[] = {
    {"sation", "sz", 0},
    {"'s", "N0", 0},
    {"ing", "G", 0},
    {"in'", "G", 0},
    {"ied", "E", 0},
    {"ed", "E", 0},
    {"men", "Na", 0},
    {"ness", "N", 0},
    {"ous", "Ae", 0},
    {"less", "A", 0},
    {"ies", "Z", 0},
    {"es", "Z", 0},
    {"s", "Z", 0},
    {"se", "Vz", 0},
    {"fy", "V", 0},
    {"ment", "N", 0},
    {"ence", "N", 0},
    {"ance", "N", 0},
    {"ity", "N", 0},
    {"age", "N", 0},
    {"ure", "N", 0},
    {"or", "N", 0},
    {"iest", "A0s", 0},
    {"ier", "A0c", 0},
    {"est", "A0s", 0},
    {"eur", "A", 0},
    {"er", "A0c", 0},
    {"ly", "D", 0},
    {"ical", "A", 0},
    {"ic", "A", 0},
    {"ible", "A", 0},
    {"able", "A", 0},
    {"ibl", "A", 0},
    {"abl", "A", 0},
    {"ory", "A", 0},
    {"ary", "A", 0},
};
static_assert(std::size(kEndings) == 36);

// Kinds of contraction the analysis tells apart.
enum ContractionKind : std::int16_t {
  kContrPlain = 0,
  kContrCannot = 2,     // "cannot", written as one word
  kContrAmbiguousS = 3, // "'s": "is" after a pronoun, else a possessive
};

// One contraction: the ending, the class letter, text and Russian
// translation (or none) of the word split off, and its kind.
struct Contraction {
  const char* ending;
  char cls;
  const char* part;
  const char* translation;
  std::int16_t kind;
};

inline constexpr Contraction kContractions[] = {
    {"let's", 'M', "us", nullptr, 4},
    {"'s", 'X', "is", nullptr, 3},
    {"n't", 'K', "not", "не"_w1251, 0},
    {"'ll", 'X', "will", nullptr, 0},
    {"'d", 'X', "would", nullptr, 1},
    {"'m", 'T', "am", nullptr, 0},
    {"'re", 'T', "are", nullptr, 0},
    {"'ve", 'X', "have", nullptr, 0},
    {"cannot", 'K', "not", "не"_w1251, 2},
};
static_assert(std::size(kContractions) == 9);

// Subject pronouns: an auxiliary contracted onto one of them is split off.
inline constexpr const char* kPronouns[] = {"i", "you", "he", "she", "it", "we", "they"};
static_assert(std::size(kPronouns) == 7);

// Words whose "'s" is always "is", whatever precedes it.
inline constexpr const char* kIsWords[] = {"there's", "here's", "what's", "that's", "who's"};

// Bits of word 6 of `src_gram` that the degree endings set.
inline constexpr std::uint32_t kGramComparative = 0x1000;
inline constexpr std::uint32_t kGramSuperlative = 0x2000;

// The grammar byte values written here.
inline constexpr unsigned char kCaseAccusative = 8;  // `agr[kAgrCase]` of a verb form
inline constexpr unsigned char kNoAuxNumber = 0xFF;  // WcMorphCorr: the first word is no auxiliary

// The size of MorphAnalys' letter buffer.
inline constexpr int kAltSize = 3;

}  // namespace zq::en_morph

class ZQENGINE_API CEnMorphology {
 public:
  // `host` may be null: then a split-off record is linked in no queue's end.
  explicit CEnMorphology(MorphHost* host = nullptr) : host_(host) {}

  // `word` holds the lower-cased word of `len` characters (`w`'s text, which
  // keeps its case). When the word is a contraction, cuts `word` and `w` to
  // the first part, links a record for the part split off after `w` and
  // returns `word`; else null. Null with `state` 0xFF when the record could
  // not be made (the word is left whole).
  char* ContrAnalys(char* word, short len, in_word* w);

  // Looks for an ending of the table at the end of the lower-cased `word`
  // (`len` characters). When one matches: rewrites `word` in place into the
  // stem to look up, writes into `alt` (kAltSize bytes, cleared first; may
  // be null) one letter that a headword may have beyond the stem, sets `cls`
  // to the flexion class, `state` to 1 and the grammar the ending shows, and
  // returns the ending. Null when no ending matched or the ending refuses the
  // word ("or").
  const char* MorphAnalys(char* word, short len, in_word* w, char* alt);

  // After an entry was found through the stem, with its letter in
  // `entry_cls`: the class letter the word gets. The first argument and the
  // entry text are not read.
  char MorphCorr(char entry_class, char flex_class, in_word* w, char* entry_text);

  // The class of a found word combination: `wc_class` is the class letter of
  // the combination's entry, `w` the merged word, `first_class` and
  // `first_number` the class and number of the combination's first word,
  // `aux_number` and `aux_tense` the number and tense of that first word when
  // it is an auxiliary ('X' or 'Y'), else kNoAuxNumber and anything.
  char WcMorphCorr(char wc_class, in_word* w, char first_class, char first_number, char aux_number,
                   char aux_tense);

 private:
  MorphHost* host_;
};
