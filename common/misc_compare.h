#pragma once

// Case- and accent-insensitive comparisons in the OEM and ANSI code pages.
//
// Every comparison returns a negative value, 0 or a positive value as a
// sorts before, equal to or after b: the difference of the two deciding
// bytes (after the function's conversion), taken as unsigned.
//
// Whole-text comparisons (no n) walk both texts in step; where the bytes
// differ and both are letters of the function's code page, they compare
// the converted letters and go on when those are equal.
// First-n comparisons convert every byte of at most n positions and stop at
// the end of a or at the first difference.
//
// `lang` is a language or direction string (RU, ENRU, FR, ...). Accented
// letters fold to their base letter for the language; a language beginning
// with 'R' compares Russian text instead.

#include "common/zqcommon_api.h"

// OEM (cp850) text, accents folded.
ZQCOMMON_API int stroemacmp(const char* a, const char* b, const char* lang);
// OEM text, accents and case folded (Russian: strruoemicmp).
ZQCOMMON_API int stroemaicmp(const char* a, const char* b, const char* lang);
// ANSI (Windows-1252) text, accents folded.
ZQCOMMON_API int stransiacmp(const char* a, const char* b, const char* lang);
// ANSI text, accents and case folded (Russian: strruansiicmp).
ZQCOMMON_API int stransiaicmp(const char* a, const char* b, const char* lang);
// First n positions of OEM text, accents folded.
ZQCOMMON_API int stroemancmp(const char* a, const char* b, int n, const char* lang);
// First n positions of ANSI text, accents folded.
ZQCOMMON_API int stransiancmp(const char* a, const char* b, int n, const char* lang);
// First n positions of OEM text, accents and case folded (Russian:
// strruoemnicmp).
ZQCOMMON_API int stroemanicmp(const char* a, const char* b, int n, const char* lang);

// Latin OEM (cp850) text, case folded.
ZQCOMMON_API int stroemicmp(const char* a, const char* b);
ZQCOMMON_API int stroemnicmp(const char* a, const char* b, int n);
// Russian OEM (cp866) text, Cyrillic case folded.
ZQCOMMON_API int strruoemicmp(const char* a, const char* b);
ZQCOMMON_API int strruoemnicmp(const char* a, const char* b, int n);
// Windows-1251 text: the whole-text form folds the case of Cyrillic letters
// only; the first-n form folds Latin letters too.
ZQCOMMON_API int strruansiicmp(const char* a, const char* b);
ZQCOMMON_API int strruansinicmp(const char* a, const char* b, int n);
// Windows-1252 text, case folded.
ZQCOMMON_API int stransiicmp(const char* a, const char* b);
