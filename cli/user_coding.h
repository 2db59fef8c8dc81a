#pragma once

// The user's side of the program's text: the coding of the locale, the
// language of its messages, and the conversion of the user's text into the
// engine's code page on the way in.

#include <cstddef>
#include <cstdio>
#include <string>

namespace ketrel {

// The engine's coding number for a locale's character set (as
// nl_langinfo(CODESET) names it): UTF-8 7, KOI8-R 3, ISO-8859-5 4,
// Windows-1251 and the Latin 8-bit sets 1 (ANSI), cp866 and cp850 0 (OEM),
// Mac Cyrillic 2. Plain ASCII (the C locale) and any set not named here
// count as UTF-8, of which ASCII is a part.
int CodingOfCharacterSet(const char* codeset);

// The coding of the process's locale (after setlocale(LC_ALL, "")).
int LocaleCoding();

// Whether messages should be Russian: LC_ALL, LC_MESSAGES or LANG (the
// first that is set) names a Russian locale.
bool LocaleWantsRussian();

// What reading a UTF-8 input met.
struct InputCounts {
  std::size_t words = 0;     // runs of non-blank characters
  std::size_t replaced = 0;  // characters the code page lacks
  std::size_t invalid = 0;   // bytes that were not UTF-8
  std::size_t firstInvalid = 0;
};

// How a copy of the input ended; on a failure errno says why.
enum class CopyOutcome {
  kCopied,
  kReadFailed,   // the input could not be read
  kWriteFailed,  // the copy could not be written (a full disk, ...)
};

// Copies a stream into a file, converting UTF-8 into code page 1251 or 1252
// when `codePage` is not 0 (and copying bytes as they are when it is), and
// counting the words; with no `out` (and `codePage` 0) it only counts.
CopyOutcome CopyInput(std::FILE* in, std::FILE* out, int codePage, InputCounts& counts);

}  // namespace ketrel
