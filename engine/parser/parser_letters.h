#pragma once

// The few class letters that the parser framework itself tests or gives.
// The rule tables of the directions name the rest in their patterns.

#include "common/cp_literal.h"

namespace zq::parser_letters {

using namespace zq::literals;

inline constexpr char kClsDeleted = ' ';     // a word deleted by a rule; the rebuild drops it
inline constexpr char kClsNotFound = '?';    // a word no dictionary holds
inline constexpr char kClsNoun = 'N';        // noun
inline constexpr char kClsVerb = 'V';        // verb (infinitive or base form)
inline constexpr char kClsVerbNoun = 'Z';    // verb or noun (the same form)
inline constexpr char kClsVerbNoun3 = 'z';   // third-person verb or plural noun
inline constexpr char kClsEd = 'E';          // -ed form
inline constexpr char kClsIng = 'G';         // -ing form
inline constexpr char kClsVerbalNoun = 'S';  // Russian verbal noun
inline constexpr char kClsPassiveOrNoun = 'e';  // passive participle or noun
inline constexpr char kClsUnderscore = '_';  // an underscore token
// A capitalised word found in no dictionary (Windows-1251 'Й').
inline constexpr char kClsUnknownCapital = static_cast<char>("Й"_c1251);
// A bracket of the sentence ('[', ']', '<', '>'), which the pattern
// language cannot name itself (Windows-1251 'й').
inline constexpr char kClsBracket = static_cast<char>("й"_c1251);

// What `_N` stands for inside a set or a gap: the nominal letters.
inline constexpr char kNominalSet[] = "TANOMD?#\"()'[]";

}  // namespace zq::parser_letters
