#pragma once

// The grammar of a target word out of Russian: what the English, German or
// French translation of a Russian word carries in `src_gram`, as the grammar
// text of the translation and the grammar dictionary give it. One name per
// bit that the rules and the generators read; each name gives the letters
// that write it for a word of its class.

#include "common/cp_literal.h"
#include "common/word_bits.h"

namespace zq::tgt {

using Bit = RecordBit<GramRecord::kTarget>;
using Field = RecordField<GramRecord::kTarget>;

inline constexpr Bit kFlagT{kGrFlagT, 'N', "T"};  // `T`
inline constexpr Bit kFlagZ{GramBit{4, 2}, 'N', "z"};  // `z`
inline constexpr Bit kNegation{GramBit{4, 7}, 'A', "K"};  // `K`
inline constexpr Bit kFlagSmallW{GramBit{4, 15}, 'N', "w"};  // `w`
inline constexpr Bit kProperNoun{kGrProperNoun, 'N', "O"};
inline constexpr Bit kFlagAfter{GramBit{5, 30}, 'A', ">"};  // `>` of adjectives

// `&` and a lower-case Russian letter: the Russian preposition the word
// stands for, by its first letter.
inline constexpr Field kPrepositionLetter{kGrAmpLetter};
// `&` and a number: the irregular class of a German or French word, whose
// stored forms the grammar dictionary gives (0 for a regular word).
inline constexpr Field kIrregularClass{kGrAmpNumber};

// The preposition letter as a byte; 0 for a missing word.
inline unsigned char PrepositionLetter(const in_word* w) {
  return static_cast<unsigned char>(Get(w, kPrepositionLetter));
}

// Every name above, for the checks that walk them.
inline constexpr Bit kNamed[] = {
    kFlagT, kFlagZ, kNegation, kFlagSmallW, kProperNoun, kFlagAfter,
};

}  // namespace zq::tgt
