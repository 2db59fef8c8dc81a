#pragma once

// The automation layer's own conversions between the UTF-16 text of its
// clients and the engine's 8-bit text, and the decoding of the numeric
// character references that the engine writes into HTML output.
//
// UTF-16 to 8 bits, one byte per code unit, by the code unit's high byte h
// and low byte l:
//   h 0 or 3                      l
//   h 1 or 2                      0x80 + i when the unit is entry i of the
//                                 Windows-1252 table (bytes 0x80-0x9F), else l
//   h 4, U+0410 to U+044F         l + 0xB0 (the Cyrillic letters А..я)
//   h 4 otherwise, and h >= 5     0x80 + i when the unit is entry i of the
//                                 Windows-1251 table (bytes 0x80-0xBF), else l
// 8 bits to UTF-16 reads the bytes in the code page of the text's language:
// Windows-1251 for Russian and English, Windows-1252 for German and French
// (the engine writes each language in its own). Bytes the code pages leave
// undefined stand for the C1 control of the same number, so every byte of
// Russian text goes through and back.
//
// A reference &#nnn; (three decimal digits, the first 0, 1 or 2) becomes
// one character: its value, or for 128..159 the Windows-1252 character of
// that byte. Each decoded reference shortens the text by five, and the
// formatting runs move with it: a run that starts after the reference moves
// five to the left, a run that holds it becomes five shorter, and a run that
// starts or ends inside the reference's text is cut at its character.

#include <cstddef>
#include <string>
#include <string_view>

#include "automation/ketrel32_api.h"
#include "engine/core/word_format.h"

namespace ketrel {

// The 64 UTF-16 values of Windows-1251 bytes 0x80 to 0xBF, and the 32 of
// Windows-1252 bytes 0x80 to 0x9F.
KETREL32_API extern const char16_t kCp1251High[64];
KETREL32_API extern const char16_t kCp1252Controls[32];

KETREL32_API std::string Utf16ToCp1251(std::u16string_view text);
// The engine's output, 8-bit text in `codePage` (1251 or 1252), as UTF-16;
// with `decodeReferences` the numeric references are decoded and the
// `runCount` runs at `runs` (which may be null) are shifted in place.
KETREL32_API std::u16string EngineTextToUtf16(std::string_view text, int codePage, bool decodeReferences,
                                              TEXTFORMAT_C* runs, int runCount);
inline std::u16string Cp1251ToUtf16(std::string_view text, bool decodeReferences, TEXTFORMAT_C* runs, int runCount) {
  return EngineTextToUtf16(text, 1251, decodeReferences, runs, runCount);
}
// The code page the engine writes a language's text in: 1252 for German
// (1031) and French (1036), 1251 for the others.
KETREL32_API int EngineCodePage(unsigned short languageId);

// UTF-16 as UTF-8 and back, for the texts that are not the engine's (paths,
// the bus). A lone surrogate becomes U+FFFD; malformed UTF-8 gives false.
KETREL32_API std::string Utf16ToUtf8(std::u16string_view text);
KETREL32_API bool Utf8ToUtf16(std::string_view text, std::u16string& out);

}  // namespace ketrel
