#pragma once

// The four languages of the system, their Windows language ids and their
// two-letter codes, and the small general services that sit beside them: a
// message box with a bilingual caption, number parsing that tells the user
// about bad digits, and the 72-character header line of a job.
//
// A direction (a "pair") is the two codes of source and target run together,
// always with Russian on one side: ENRU, RUEN, DERU, RUDE, FRRU, RUFR. A
// language string or a pair counts as a language when its first two
// characters are that language's code, ignoring case.

#include <cstddef>
#include <cstdint>
#include <ctime>

#include "common/zqcommon_api.h"

namespace zq {

// Windows language ids of the four languages.
inline constexpr unsigned short kLangIdRussian = 1049;
inline constexpr unsigned short kLangIdEnglish = 1033;
inline constexpr unsigned short kLangIdGerman = 1031;
inline constexpr unsigned short kLangIdFrench = 1036;

// Size of the header line: 72 characters and a NUL.
inline constexpr std::size_t kHeaderLineLength = 72;
inline constexpr std::size_t kHeaderLineSize = kHeaderLineLength + 1;
// The date and time take the last 21 characters of the line.
inline constexpr std::size_t kHeaderDateLength = 21;

// Whether a language or pair string begins with 'R' (either case): the
// looser test by which comparisons, transliteration and the dictionaries
// take a language for Russian, where zq_locl_is_ru_language wants both
// letters of "RU". False for a null string.
inline bool BeginsWithR(const char* language) {
  return language != nullptr && (language[0] == 'R' || language[0] == 'r');
}

}  // namespace zq

// "RU", "EN", "DE" or "FR" for 1049, 1033, 1031, 1036; null for any other id.
// The strings belong to the library.
ZQCOMMON_API const char* LanguageIdToStr(unsigned short id);

// 1 when the string begins with the language's code (ignoring case), else 0
// (also for a null string).
ZQCOMMON_API int zq_locl_is_ru_language(const char* language);
ZQCOMMON_API int zq_locl_is_en_language(const char* language);
ZQCOMMON_API int zq_locl_is_fr_language(const char* language);
ZQCOMMON_API int zq_locl_is_de_language(const char* language);

// The library's code string ("RU", "EN", "DE", "FR", tested in that order)
// with which the string begins, ignoring case; null when none.
ZQCOMMON_API const char* zq_locl_language(const char* language);

// Swaps the halves of a four-letter pair in place (ENRU -> RUEN) and returns
// `pair`. A null pointer or a string shorter than three characters is
// returned unchanged.
ZQCOMMON_API char* InvertLanguages(char* pair);

// Shows a modal message over the window that has the keyboard focus, with
// the caption "Сообщение" when `russian` is nonzero and "Message" otherwise.
// `text` is Windows-1251; `type` holds the platform::MessageBoxType flags.
// Returns the button that closed it.
ZQCOMMON_API int MsgBox(const char* text, unsigned type, int russian);

// The byte of the two hexadecimal digits at the start of `text`; 0 when
// either of the first two characters is no hexadecimal digit (or `text` is
// null).
ZQCOMMON_API unsigned char hex_to_byte(const char* text);

// Read a number from at most the first 12 characters of `text`: "$" and
// hexadecimal digits, or decimal digits with an optional sign. Every bad
// digit before the first white space is reported to the user; the value is
// read up to the first character that is no digit and cut to 16 or 32 bits.
// A "$" with no hexadecimal digit after it reads as 0; so does a null text.
ZQCOMMON_API std::uint16_t convert_number(const char* text);
ZQCOMMON_API std::uint32_t convert_lnumber(const char* text);

// Fills `line` (zq::kHeaderLineSize bytes) with the header line of a job:
// the upper-cased file names of `path1` and, when given, `path2` from
// position 0, and the local date and time "Mmm dd hh:mm:ss yyyy\n" in the
// last 21 positions. Names too long for the room before the date are cut.
// A time whose year lies outside 0 to 9999 (or that the C library cannot
// break down) leaves the date positions blank.
ZQCOMMON_API void init_header(char* line, const char* path1, const char* path2);
// The same with a given time instead of the current one.
ZQCOMMON_API void init_header(char* line, const char* path1, const char* path2, std::time_t when);
