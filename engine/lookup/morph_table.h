#pragma once

// Pieces that the source morphologies of every language share: the ending
// table that the flexion analysis scans, the lists of dictionary-form
// endings that decide whether a headword found through a stem fits the
// ending cut off, the accent-tolerant comparison of such endings and the
// difference between a word and a headword.
//
// All text is 8-bit (Windows-1251 for Russian, Windows-1252 for German and
// French); bytes are compared as unsigned char.

#include <cstddef>
#include <span>

#include "engine/core/engine_api.h"
#include "engine/lookup/class_letters.h"

namespace zq::morph {

// One record of an ending table: the endings, separated by blanks and tried
// in their order; the class string (the flexion class letter, then a tail of
// grammar digits and letters); an alternative class string or null; the
// flexion code that says how the ending is cut and read.
struct EndingRecord {
  const char* endings;
  const char* cls;
  const char* cls2;
  short code;
};

// The ending that a scan found: its record and its text inside the record.
struct EndingMatch {
  const EndingRecord* record = nullptr;
  const char* ending = nullptr;  // points into record->endings, not terminated
  std::size_t length = 0;
};

// Scans the table from the top for the first ending (record order, then
// blank order) that ends the first `len` characters of `word` and leaves at
// least `min_stem` characters before it. False when none does.
ZQENGINE_API bool MatchEnding(std::span<const EndingRecord> table, const char* word,
                              std::size_t len, std::size_t min_stem, EndingMatch& out);

// Whether a list of dictionary-form endings applies.
enum class BaseCond : unsigned char {
  kAlways,     // the classes' list whatever the state (or the last list of the classes)
  kCode,       // only with this flexion code
  kReflexive,  // only with this reflexive mark
  kSecondary,  // only with this secondary code
};

// A list of the endings that a headword may have after the stem for the
// flexion classes named in `classes`, under a condition.
struct BaseEndingList {
  const char* classes;
  BaseCond cond;
  short value;
  std::span<const char* const> items;
};

// The state that selects a list.
struct BaseListState {
  short code = 0;
  short reflexive = 0;
  short secondary = 0;
};

// The first list of the table for the flexion class whose condition holds;
// null when the class has none.
ZQENGINE_API const BaseEndingList* SelectBaseList(std::span<const BaseEndingList> lists,
                                                  char flex_class, const BaseListState& state);

// Whether `rest` is the dictionary-form ending `pattern`: the whole of both
// must match, character by character, where '?' in the pattern matches any
// character, '&' any letter of `vowels`, and two different letters match
// when both are in `vowels` and fold to the same base letter for the
// direction `pair` (a vowel matches its accented variant).
ZQENGINE_API bool FlexRestEquals(const char* rest, const char* pattern, const char* vowels,
                                 const char* pair);

// The first item of `list` that `rest` equals under FlexRestEquals, or null.
ZQENGINE_API const char* FindBaseEnding(const BaseEndingList& list, const char* rest,
                                        const char* vowels, const char* pair);

// The difference between a word and a headword: after their longest common
// beginning, the rest of `headword`, a '*', and the rest of `word` ("дома"
// against "дом" gives "*а"). Written into `out` (cap bytes, at least 1); a
// difference that does not fit is cut, which no short pattern then equals.
ZQENGINE_API char* FlexDiff(char* out, std::size_t cap, const char* word, const char* headword);

// Whether `text` is one of the blank-separated words of `list`.
ZQENGINE_API bool InWordList(const char* text, const char* list);

// A class letter compared as the byte it is.
constexpr unsigned char Letter(char c) { return static_cast<unsigned char>(c); }

// Whether `c` is one of the class letters given (chars or bytes).
template <class... C>
constexpr bool OneOf(char c, C... letters) {
  return ((Letter(c) == static_cast<unsigned char>(letters)) || ...);
}

// Whether the first `len` characters of `s` end with `end` (not empty).
ZQENGINE_API bool EndsWith(const char* s, std::size_t len, const char* end);

// Whether `c` is one of the class letters in `letters`.
constexpr bool IsOneOf(char c, const char* letters) {
  for (; *letters != '\0'; ++letters)
    if (*letters == c) return true;
  return false;
}

}  // namespace zq::morph
