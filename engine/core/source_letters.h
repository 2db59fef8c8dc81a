#pragma once

// A word the dictionaries lack keeps its own letters where the output coding
// can carry them. German and French words go into a Russian sentence, whose
// text is Windows-1251, and Russian words into a German or French one, whose
// text is Windows-1252: for UTF-8 output the writer puts a mark (a byte the
// sentence's code page leaves undefined) before each letter of such a word
// that is not ASCII, and the letter's byte in the word's own code page after
// it; the UTF-8 writer turns the pair into the letter. HTML output gets the
// letters as numeric references, and the other codings the word's plain
// (or transliterated) letters.

#include <cstddef>
#include <string>
#include <string_view>

namespace zq {

inline constexpr unsigned char kSourceLetterMark = 0x98;
// The mark in Windows-1252 text, where 0x98 is a letter (˜) and 0x81 is
// undefined.
inline constexpr unsigned char kCyrillicLetterMark = 0x81;

// The mark in a sentence of code page `page`.
constexpr unsigned char SourceLetterMark(int page) { return page == 1252 ? kCyrillicLetterMark : kSourceLetterMark; }

// The word, in code page `sourcePage` (Windows-1252, or Windows-1251 for a
// Russian word in a German or French sentence), in the form output coding
// `outCoding` (of type `outCodingType`) carries its letters, into `out`;
// false when the coding cannot (or `out` is too small), and the caller
// writes its plain letters.
bool KeepSourceLetters(const char* word, short outCoding, short outCodingType, char* out, std::size_t outSize,
                       int sourcePage = 1252);

// Appends the UTF-8 form of text in code page `page` to `out`, each marked
// letter read in `sourcePage`.
void AppendMarkedAsUtf8(std::string& out, std::string_view text, int page, int sourcePage);

}  // namespace zq
