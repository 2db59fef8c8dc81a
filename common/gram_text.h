#pragma once

// The grammar text: the letter-code form of a GRAMINFO and a SEMANTICS, as
// dictionary entries store a word's grammar and the grammar dialogs show it.
// The same letter means different bits for different parts of speech, so
// writer and reader take the part-of-speech code (the word's class letter,
// one Windows-1251 byte). Text is Windows-1251.
//
// Layout of a written text, with no separators: the common prefix (`$`, `.`,
// `&` and a number), the letters of the word's group in the group's order
// (a `-` before a letter gives its negated form), the paradigm (`#` number,
// flag letter, `:` base), then `%` and the semantics letters.

#include <cstddef>

#include "common/graminfo.h"
#include "common/zqcommon_api.h"

// The part-of-speech groups of the grammar text; a code in no group has only
// the common prefix and the semantics.
enum class GramGroup : unsigned char {
  kNone,        // no group letters
  kNominal,     // nouns: # N n Д Й Ф
  kAdjectival,  // adjectives: A D a d i П н
  kVerbal,      // verbs, participles and the like: B E F G J P U V X ...
  kGroupI,      // I
  kMinor,       // pronouns and the minor parts of speech: L M O Q R S T ...
};

// The group of a part-of-speech code.
ZQCOMMON_API GramGroup GetGramGroup(unsigned char pos);

// The buffer size that every grammar text fits in, with its NUL.
inline constexpr std::size_t kGramTextSize = 133;

// Writes the grammar text of `gram` (not null) and `sem` (may be null) for the
// part-of-speech code `pos` into `out`, which holds kGramTextSize bytes, and
// returns `out`.
ZQCOMMON_API char* GramToStr(short pos, const GRAMINFO* gram, const SEMANTICS* sem, char* out);
// The same into a buffer of `size` bytes. When the text does not fit, writes
// the empty string (a cut grammar would read as another grammar) and returns
// null.
ZQCOMMON_API char* GramToStr(short pos, const GRAMINFO* gram, const SEMANTICS* sem, char* out,
                             std::size_t size);

// Reads one grammar text for the part-of-speech code `pos`, adding to what
// `gram` and `sem` hold (clear them first for a fresh reading; either may be
// null to discard that part). Stops at NUL, `)`, `]`, `\` or `|`, and returns
// the `|` (a second grammar follows), the NUL, or the character after the
// `)`, `]` or `\`. Stores `pos` in `*posOut` (when not null) whenever it
// reads a group character. `amp` is the two-byte buffer for the `&` + Latin
// letter + digit form; null discards that form.
ZQCOMMON_API const char* StrToGram(const char* text, char* posOut, GRAMINFO* gram, SEMANTICS* sem,
                                   char pos, char* amp);

// Reads one item of a grammar text (a letter with its number or case
// letters, one `&` form, the `%` semantics part; a `-` with the letter that
// takes the negation) and returns the last character it consumed. At a
// character that ends the text (NUL, `)`, `]`, `\`, `|`) it reads nothing and
// returns `text`.
ZQCOMMON_API const char* StrToGram1(const char* text, char* posOut, GRAMINFO* gram, SEMANTICS* sem,
                                    char pos, char* amp);

// Writes `%` and the semantics letters (no NUL) and returns the position
// after them; writes nothing when `sem` is null or 0. At most 33 bytes.
ZQCOMMON_API char* set_semantics(char* out, const SEMANTICS* sem);

// Reads semantics letters, adding their bits to `sem` (may be null), up to
// NUL, `)`, `]` or `\`, skipping any other character; returns the position of
// that terminator.
ZQCOMMON_API const char* get_semantics(const char* text, SEMANTICS* sem);

// Writes the case letters of a six-bit case set in the order И Р Д В Т П (no
// NUL) and returns the position after them. At most 6 bytes.
ZQCOMMON_API char* c_case(int caseSet, char* out);

// The one case that stands for a case set: 1 genitive, else 2 dative, 3
// accusative, 4 instrumental, 5 prepositional, in that order of precedence;
// 0 for none (also for nominative alone).
ZQCOMMON_API short x_case(unsigned caseSet);
