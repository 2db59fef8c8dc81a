#pragma once

// Copies that convert line ends and white space, in-place trimming, ending
// tests, byte search and vowel tests on NUL-terminated 8-bit text.
//
// Each copy writes into a buffer that the caller owns. The forms without a
// size trust the caller to give room for the whole result; the forms with
// a `cap` (the size of the whole buffer in bytes) never write past it: they
// return null when the result was cut, leaving the part that fitted,
// terminated. Copies that can only shrink the text may write over their own
// source (dst == src).

#include <cstddef>

#include "common/zqcommon_api.h"

// Appends src to dst: a CR LF pair is copied unchanged, a lone LF becomes
// CR LF and a lone CR is dropped. Returns the terminating NUL.
ZQCOMMON_API char* strcatrn(char* dst, const char* src);
ZQCOMMON_API char* strcatrn(char* dst, std::size_t cap, const char* src);
// The same conversion, writing from the start of dst.
ZQCOMMON_API char* strcat_crn(char* dst, const char* src);
ZQCOMMON_API char* strcat_crn(char* dst, std::size_t cap, const char* src);
// Copies src, each CR LF becoming LF.
ZQCOMMON_API char* strcpy_rn(char* dst, const char* src);
ZQCOMMON_API char* strcpy_rn(char* dst, std::size_t cap, const char* src);
// Copies src, each CR LF becoming CR.
ZQCOMMON_API char* strcpy_rr(char* dst, const char* src);
ZQCOMMON_API char* strcpy_rr(char* dst, std::size_t cap, const char* src);
// Copies src, each CR LF becoming one blank.
ZQCOMMON_API char* strcpydelcrlf(char* dst, const char* src);
ZQCOMMON_API char* strcpydelcrlf(char* dst, std::size_t cap, const char* src);
// Copies src, each run of white space becoming one blank.
ZQCOMMON_API char* strcpyleft1(char* dst, const char* src);
ZQCOMMON_API char* strcpyleft1(char* dst, std::size_t cap, const char* src);
// Copies src leaving out every byte equal to ch. ch is the byte's unsigned
// value (0-255); a negative ch matches nothing.
ZQCOMMON_API char* strcpydel(char* dst, const char* src, short ch);
ZQCOMMON_API char* strcpydel(char* dst, std::size_t cap, const char* src, short ch);
// Copies src leaving out every byte that occurs in set.
ZQCOMMON_API char* strcpydelm(char* dst, const char* src, const char* set);
ZQCOMMON_API char* strcpydelm(char* dst, std::size_t cap, const char* src, const char* set);

// Copies at most n bytes of src and always writes a terminator after them
// (dst needs n + 1 bytes). Returns dst.
ZQCOMMON_API char* strncpy0(char* dst, const char* src, unsigned n);

// Writes NULs over the trailing white space of the first len characters
// (len -1: the whole text); stops at the first character that is not white
// space. Reads nothing beyond the first len characters. Returns s.
ZQCOMMON_API char* trimright(char* s, short len);
// Moves the text after its leading white space to the start of s. Returns s.
ZQCOMMON_API char* trimleft(char* s);
// Puts prefix in front of s in place. Returns s.
ZQCOMMON_API char* insfst(char* s, const char* prefix);
// The same within a buffer of cap bytes; null (s unchanged) when the
// result does not fit.
ZQCOMMON_API char* insfst(char* s, std::size_t cap, const char* prefix);

// When the first len characters of word end with ending (exact bytes), the
// length of ending; otherwise 0 (also when ending is longer than len).
ZQCOMMON_API short isflex(const char* word, short len, const char* ending);
// The same, ignoring the case of ASCII letters.
ZQCOMMON_API short isiflex(const char* word, short len, const char* ending);

// The first (last) occurrence of the byte ch in s, or null; ch 0 gives the
// terminator. s must not be null.
ZQCOMMON_API const char* _strchr(const char* s, int ch);
ZQCOMMON_API const char* _strrchr(const char* s, int ch);
inline char* _strchr(char* s, int ch) {
  return const_cast<char*>(_strchr(static_cast<const char*>(s), ch));
}
inline char* _strrchr(char* s, int ch) {
  return const_cast<char*>(_strrchr(static_cast<const char*>(s), ch));
}

// The position (1 to 12) of c in "aeiouyAEIOUY", or 0.
ZQCOMMON_API short isvowel(char c);
// 1 when c is one of the Windows-1251 letters а е и о у ы in either case,
// else 0.
ZQCOMMON_API short isrvowel(char c);
