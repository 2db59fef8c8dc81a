#pragma once

// A word the dictionaries lack keeps its own letters where the output coding
// can carry them. German and French words go into a Russian sentence, whose
// text is Windows-1251: for UTF-8 output the writer puts kSourceLetterMark
// (a byte Windows-1251 leaves undefined) before each letter of such a word
// that is not ASCII, and the letter's Windows-1252 byte after it; the UTF-8
// writer turns the pair into the letter. HTML output gets the letters as
// numeric references, and the other codings the word's plain letters.

#include <cstddef>
#include <string>
#include <string_view>

namespace zq {

inline constexpr unsigned char kSourceLetterMark = 0x98;

// The Windows-1252 word in the form output coding `outCoding` (of type
// `outCodingType`) carries its letters, into `out`; false when the coding
// cannot (or `out` is too small), and the caller writes its plain letters.
bool KeepSourceLetters(const char* word, short outCoding, short outCodingType, char* out, std::size_t outSize);

// Appends the UTF-8 form of text in code page `page` to `out`, each marked
// letter read in `sourcePage`.
void AppendMarkedAsUtf8(std::string& out, std::string_view text, int page, int sourcePage);

}  // namespace zq
