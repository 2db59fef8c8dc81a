#pragma once

// The pattern codes of SetParadigmInfo: the generator names the inflection
// of a pronoun, determiner, numeral or auxiliary verb by a code and a value
// instead of a paradigm number. Each code names a model word of the
// dictionary. A word of the code's part of speech that the dictionary
// holds is inflected by its own paradigm; another word is inflected after
// the model: by the model's paradigm when the word ends like the model's
// lemma, else by replacing its last `value` letters with what follows the
// model's first (length - value) letters in the model's form (весь, 4:
// всего; восемь, 3: вос-ьми). The value of the verb codes is not used.

#include <cstdint>
#include <string_view>

#include "kernel/ru_lexeme.h"

namespace zq::kern {

struct RuPatternCode {
  std::uint16_t code;
  std::string_view model;  // Windows-1251
  GmSet family;
};

// The code table, in code order.
ZQKERN_API const RuPatternCode* PatternCodes(std::size_t& count);
// The row of a code; null when the code is none of ours.
ZQKERN_API const RuPatternCode* FindPatternCode(std::uint16_t code);

// Pattern codes live in GRAMINFO word 3 as paradigm numbers with this bit.
inline constexpr std::uint16_t kPatternCodeBit = 0x8000;

}  // namespace zq::kern
