#pragma once

// UTF-8 at the edges of the engine: the engine holds its text in Windows-1251
// (Russian, English) or Windows-1252 (German, French); the user's files and
// terminal speak UTF-8. These convert between the two without losing what the
// code page cannot hold:
//
// - into a code page, a character it lacks becomes its nearest letters where
//   they are plain (é -> e, œ -> oe, ß -> ss in Windows-1251, Ł -> L, the
//   quotes and dashes of other pages to their ASCII forms), and otherwise an
//   HTML numeric reference (Ж in Windows-1252 is &#1046;), never a silent '?'
//   or nothing;
// - out of a code page every defined byte has its character; an undefined
//   one becomes U+FFFD.
//
// Bytes that are not UTF-8 are taken as bytes of the code page itself and
// counted, so that a caller can tell the user the input was 8-bit text.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/platform_api.h"

namespace platform {

// What a conversion into a code page met.
struct Utf8Counts {
  std::size_t replaced = 0;  // characters written as nearest letters or references
  std::size_t invalid = 0;   // bytes that were not UTF-8, kept as code-page bytes
  std::size_t firstInvalid = 0;  // offset of the first of them in the input (when invalid > 0)
};

// How a character the code page lacks is written when no nearest letter
// exists: as an HTML numeric reference, or (where the text must not grow
// beyond its UTF-8 length, a conversion in place) as '?'.
enum class Unmapped { kReference, kQuestionMark };

// Appends UTF-8 `text` to `out` in code page 1251 or 1252. A sequence cut at
// the end of `text` is left unconverted: its length is returned in `pending`
// when that is given (the caller keeps those bytes for the next piece), and
// converted as invalid bytes otherwise.
PLATFORM_API Utf8Counts AppendInCodePage(std::string& out, std::string_view text, int codePage,
                                         Unmapped unmapped = Unmapped::kReference, std::size_t* pending = nullptr);

// Appends the UTF-8 form of code-page text to `out`.
PLATFORM_API void AppendAsUtf8(std::string& out, std::string_view text, int codePage);

// Turns the numeric references of characters no 8-bit page holds
// ("&#8594;", which AppendInCodePage wrote for an arrow) back into the
// characters, in UTF-8 text: a reader of UTF-8 output wants the arrow the
// input had. References below 256 stay, since they may stand for markup
// ("&#60;") or a byte of the page.
PLATFORM_API void RestoreWideReferences(std::string& utf8);

// Converts UTF-8 text into the code page in place (the result is never
// longer); characters without a nearest letter become '?'.
PLATFORM_API void Utf8ToCodePageInPlace(char* text, int codePage);

// One byte of code page `from` as the other code page writes the same
// character: its byte there, or its nearest letters, or its numeric
// reference, NUL-terminated in `out` (at least 16 bytes). An undefined byte
// is copied.
PLATFORM_API void CharInCodePage(unsigned char byte, int from, int to, char* out);

// The nearest letters of a character, in ASCII (so in either code page), or
// null when there are none.
PLATFORM_API const char* NearestLetters(char32_t ch, int codePage);

}  // namespace platform
