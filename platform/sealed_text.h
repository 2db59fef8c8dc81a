#pragma once

// Words the engine's code page cannot write, carried through it sealed.
//
// The engine holds its text in Windows-1251 (Russian, English) or
// Windows-1252 (German, French). A word of the user's text that holds a
// character its code page lacks (ü in an English sentence, a Russian word in
// a German one, é of a Spanish name in a Russian one, a sign such as ✓) is
// kept as the user wrote it: at the edge where the text goes into the code
// page the whole word is replaced by a seal, an ASCII word that spells its
// characters, and where the translation leaves the engine every seal is
// opened again into the word. The engine treats a seal as it treats a code
// or a name no dictionary holds: it keeps it in its place, untranslated.
//
// A seal is the stem "qzjv" ("Qzjv" when the word starts with a capital, so
// that the sentence around it reads as it did), then the characters as
// letters, then the digit 0: each character's distance from the one before
// (the first one's from 0), folded to a number >= 0 (d >= 0 gives 2d, d < 0
// gives -2d - 1), in base 13, each digit but the last one of the letters n-z,
// the last one of the letters a-m: "Zürich" is "Qzjvonloymovcoelk0", and a
// Russian word of seven letters takes about eighteen. A word of the input
// that holds the stem itself is sealed too, so every stem in the engine's
// text stands for a seal. Opening reads the stem and the letters in any case.
//
// Signs the code page lacks (a hyphen sign, a prime) that have plain ASCII
// forms (-, ") are written as those, and other signs (an arrow) as numeric
// references, as before; every other character is sealed with its word.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform_api.h"
#include "platform/text_coding.h"

namespace platform {

// Appends UTF-8 `text` to `out` in code page 1251 or 1252, sealing the words
// the page cannot write. Bytes that are not UTF-8 are kept as bytes of the
// code page and counted. With `pending` given, the last word of `text` when
// nothing follows it (and a character cut at its end) is left unconverted,
// its length in *pending: the caller hands it on with the next piece.
PLATFORM_API Utf8Counts AppendSealed(std::string& out, std::string_view text, int codePage,
                                     std::size_t* pending = nullptr);

// The same for UTF-16 text. With `starts` and `ends` given, each gets
// text.size() + 1 entries: where the output of code unit i begins and ends
// (for a unit inside a sealed word: the seal's edges), so that a range of
// the input [a, b) is the range [starts[a], ends[b - 1]) of the output.
PLATFORM_API void AppendSealed(std::string& out, std::u16string_view text, int codePage,
                               std::vector<std::int32_t>* starts = nullptr, std::vector<std::int32_t>* ends = nullptr);

// Opens every seal in UTF-8 text, in place. True when there was one.
PLATFORM_API bool OpenSeals(std::string& utf8);

// Where a seal was opened in UTF-16 text: at `at`, `sealLength` units
// became `wordLength`.
struct OpenedSeal {
  std::size_t at;
  std::size_t sealLength;
  std::size_t wordLength;
};

// Opens every seal in UTF-16 text, in place; each opening is appended to
// `opened` (when given), in the order of the text.
PLATFORM_API bool OpenSeals(std::u16string& text, std::vector<OpenedSeal>* opened = nullptr);

// Turns the numeric references of characters above U+00FF that the sealing
// wrote for signs ("&#8594;") back into the characters, in UTF-16 text, as
// OpenSeals does with seals.
PLATFORM_API bool OpenWideReferences(std::u16string& text, std::vector<OpenedSeal>* opened = nullptr);

// Opens every seal in 8-bit text of code page `codePage`, each word written
// as that code page can (its nearest letters, else '?'), for an output that
// is neither UTF-8 nor UTF-16.
PLATFORM_API bool OpenSealsInCodePage(std::string& text, int codePage);

// Whether the 8-bit word (NUL-ended) begins with a seal: the engine writes
// it as it stands, with no change of letters.
PLATFORM_API bool IsSeal(const char* word);

}  // namespace platform
