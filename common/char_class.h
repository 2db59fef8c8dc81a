#pragma once

// Character tests and case maps for the system's languages and 8-bit codings,
// independent of any locale of the runtime library. Every component uses these
// in place of <cctype>.
//
// Every test takes one byte and returns nonzero for yes (1, or the character
// itself for the vowel and consonant tests) and 0 for no. Every case map takes
// one byte and returns the mapped byte. Every string form changes the string
// in place and returns it; a null string is returned unchanged. Bytes above
// 0x7F are taken as unsigned, so a plain `char` argument works.
//
// Codings of the tests chosen by coding: 0 OEM (cp866 for Russian, cp850 for
// the Latin languages), 1 ANSI (Windows-1251 for Russian, Windows-1252 for the
// Latin languages), any other value plain ASCII.

#include <cstddef>

#include "common/zqcommon_api.h"

// ASCII.
ZQCOMMON_API short _isupper(unsigned char ch);   // A-Z
ZQCOMMON_API short _islower(unsigned char ch);   // a-z
ZQCOMMON_API short _isalpha(unsigned char ch);   // A-Z a-z
ZQCOMMON_API short _isalnum(unsigned char ch);   // A-Z a-z 0-9
ZQCOMMON_API short _isdigit(unsigned char ch);   // 0-9
ZQCOMMON_API short _isxdigit(unsigned char ch);  // 0-9 A-F a-f
ZQCOMMON_API short _iscntrl(unsigned char ch);   // below 0x20, or 0x7F
ZQCOMMON_API short _isspace(unsigned char ch);   // 0x09-0x0D or blank
ZQCOMMON_API unsigned char __toupper(unsigned char ch);  // a-z to A-Z
ZQCOMMON_API unsigned char __tolower(unsigned char ch);  // A-Z to a-z
ZQCOMMON_API char* __strupr(char* text);
ZQCOMMON_API char* __strlwr(char* text);

// Latin OEM (cp850): ASCII letters and the accented letters the system
// shares between Windows-1252 and cp850 (the Latin pair table of the code
// page converters).
ZQCOMMON_API short isoemupper(unsigned char ch);
ZQCOMMON_API short isoemlower(unsigned char ch);
ZQCOMMON_API short isoemalpha(unsigned char ch);
ZQCOMMON_API short isoemalnum(unsigned char ch);
ZQCOMMON_API unsigned char tooemupper(unsigned char ch);
ZQCOMMON_API unsigned char tooemlower(unsigned char ch);
ZQCOMMON_API char* stroemupr(char* text);
ZQCOMMON_API char* stroemlwr(char* text);

// Latin ANSI (Windows-1252). The tests know the letters of the pair table;
// the case maps follow all of Windows-1252.
ZQCOMMON_API short isansiupper(unsigned char ch);
ZQCOMMON_API short isansilower(unsigned char ch);
ZQCOMMON_API short isansialpha(unsigned char ch);
ZQCOMMON_API short isansialnum(unsigned char ch);
ZQCOMMON_API unsigned char toansiupper(unsigned char ch);
ZQCOMMON_API unsigned char toansilower(unsigned char ch);
ZQCOMMON_API char* stransiupr(char* text);
ZQCOMMON_API char* stransilwr(char* text);

// Russian OEM (cp866): Cyrillic letters only; the case maps leave ASCII.
ZQCOMMON_API short isruoemupper(unsigned char ch);
ZQCOMMON_API short isruoemlower(unsigned char ch);
ZQCOMMON_API short isruoemalpha(unsigned char ch);
ZQCOMMON_API short isruoemalnum(unsigned char ch);
ZQCOMMON_API unsigned char toruoemupper(unsigned char ch);
ZQCOMMON_API unsigned char toruoemlower(unsigned char ch);
ZQCOMMON_API char* strruoemupr(char* text);
ZQCOMMON_API char* strruoemlwr(char* text);

// Russian ANSI (Windows-1251): the tests know Cyrillic letters only; the case
// maps also map ASCII letters.
ZQCOMMON_API short isruansiupper(unsigned char ch);
ZQCOMMON_API short isruansilower(unsigned char ch);
ZQCOMMON_API short isruansialpha(unsigned char ch);
ZQCOMMON_API short isruansialnum(unsigned char ch);
ZQCOMMON_API unsigned char toruansiupper(unsigned char ch);
ZQCOMMON_API unsigned char toruansilower(unsigned char ch);
ZQCOMMON_API char* strruansiupr(char* text);
ZQCOMMON_API char* strruansilwr(char* text);

// Tests chosen by language (a language or pair string; Russian when it begins
// with "RU", ignoring case) and coding (0 OEM, 1 ANSI, other ASCII).
ZQCOMMON_API short ischalpha(unsigned char ch, const char* language, int coding);
ZQCOMMON_API short ischupper(unsigned char ch, const char* language, int coding);
ZQCOMMON_API short ischlower(unsigned char ch, const char* language, int coding);
ZQCOMMON_API short IsUCharAlpha(unsigned char ch, const char* language, int coding);

// Punctuation of source text in a coding (1 ANSI adds the typographic
// quotes, dashes and apostrophes of Windows-1251/1252).
// ischpunct: every byte that is no ASCII letter or digit and no Russian
// letter of the coding (Windows-1251 for coding 1, cp866 otherwise).
ZQCOMMON_API short ischpunct(unsigned char ch, int coding);
ZQCOMMON_API short iscomma(unsigned char ch, int coding);
ZQCOMMON_API short isdash(unsigned char ch, int coding);
ZQCOMMON_API short isapostrophe(unsigned char ch, int coding);
ZQCOMMON_API short isqmark(unsigned char ch, int coding);

// The same tests in the library's internal coding.
ZQCOMMON_API short IsSourcePunct(unsigned char ch);
ZQCOMMON_API short IsSourceComma(unsigned char ch);
ZQCOMMON_API short IsSourceDash(unsigned char ch);
ZQCOMMON_API short IsSourceApostrophe(unsigned char ch);
ZQCOMMON_API short IsSourceQmark(unsigned char ch);
// The library's internal coding: 1 (ANSI), fixed for the life of the library.
ZQCOMMON_API short zq_codr_get_internal_code();

// Vowel and consonant sets (lower case; Windows-1251 for Russian,
// Windows-1252 for the others), as NUL-terminated strings owned by the
// library. The consonant sets of English, German and French are the same.
ZQCOMMON_API const char* GetRuVowel();
ZQCOMMON_API const char* GetRuConsonant();
ZQCOMMON_API const char* GetDeVowel();
ZQCOMMON_API const char* GetDeConsonant();
ZQCOMMON_API const char* GetFrVowel();
ZQCOMMON_API const char* GetFrConsonant();
ZQCOMMON_API const char* GetEnVowel();
ZQCOMMON_API const char* GetEnConsonant();

// The character when it is in the set, else 0 (a NUL gives 0).
ZQCOMMON_API short IsRuVowel(unsigned char ch);
ZQCOMMON_API short IsRuConsonant(unsigned char ch);
ZQCOMMON_API short IsDeVowel(unsigned char ch);
ZQCOMMON_API short IsDeConsonant(unsigned char ch);
ZQCOMMON_API short IsFrVowel(unsigned char ch);
ZQCOMMON_API short IsFrConsonant(unsigned char ch);
ZQCOMMON_API short IsEnVowel(unsigned char ch);
ZQCOMMON_API short IsEnConsonant(unsigned char ch);
// Russian consonants that have a voiced/voiceless partner: з б д г в щ and,
// pair by pair, с п т к ф ш.
ZQCOMMON_API short IsRuVoicedConsonant(unsigned char ch);
ZQCOMMON_API short IsRuVoiceLessConsonant(unsigned char ch);
// The partner of a paired consonant; any other character unchanged.
ZQCOMMON_API unsigned char ToRuVoiceLessConsonant(unsigned char ch);
ZQCOMMON_API unsigned char ToRuVoicedConsonant(unsigned char ch);

namespace zq {

// Texts compared ignoring the case of ASCII letters; every other byte must
// be equal. The whole texts (a null text equals nothing), or their first n
// bytes, compared in order up to the first difference, so a text shorter
// than n is not read past its NUL unless the other holds a NUL there too.
ZQCOMMON_API bool AsciiEqualNoCase(const char* a, const char* b);
ZQCOMMON_API bool AsciiEqualNoCase(const char* a, const char* b, std::size_t n);

}  // namespace zq
