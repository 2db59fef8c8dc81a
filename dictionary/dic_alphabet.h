#pragma once

// The letter alphabets of the dictionary index, the start-of-word test that
// writers apply before they index an entry, and the accent-folding character
// comparators that order the Latin-alphabet dictionaries.
//
// Three alphabets, chosen by the alphabet size of a dictionary header:
//   32  Russian: а to я (Windows-1251), ё counted as е;
//   26  English: a to z;
//   43  Latin: the Windows-1252 lower-case letters a à â ä b c ç d e è é ê ë
//       f g h i î ï j k l m n o ô ö œ p q r s ß t u ù û ü v w x y z.
// A letter's position in its alphabet is its index row or column; the
// position equal to the alphabet size stands for "no letter".

#include "dictionary/zqdic_api.h"

// Alphabet sizes.
inline constexpr short kDicRussianAlphabet = 32;
inline constexpr short kDicEnglishAlphabet = 26;
inline constexpr short kDicLatinAlphabet = 43;

// Position 0-31 of a Russian lower-case letter (ё as е), else 32 (also for 0).
ZQDIC_API unsigned short ru_abc_index(char c);
// The Russian letter at position n (0-31), else 0.
ZQDIC_API char ru_index_abc(short n);
// Position 0-42 of a letter of the Latin alphabet, else 43.
ZQDIC_API unsigned short lat_abc_index(char c);
// The Latin letter at position n (0-42), else 0.
ZQDIC_API char lat_index_abc(short n);
// The letter at position n of the alphabet of that size: Russian for 32,
// Latin for 43, 'a' + n for any other size.
ZQDIC_API char index_abc(short n, short alphabet);

// The position of c in the alphabet of that size: Russian for 32, a-z for 26
// (26 for any other character), Latin for any other size. The language is
// not consulted; the alphabet decides.
ZQDIC_API short Index0(char c, const char* language, short alphabet);
// As Index0, but the alphabet size for 0, '*' and the non-letter characters
// a headword may hold (digits and the punctuation of zq_dict_is_valid_char).
ZQDIC_API short Index1(char c, const char* language, short alphabet);
// 1 when c may stand as a letter of an index prefix: neither '*' nor a
// non-letter headword character (so also for 0); else 0.
ZQDIC_API short IsValidLetterForIndex1(char c);
// 1 when the text may begin an indexed dictionary entry: its first character
// is a lower-case Latin or Russian letter or a digit, and its second such a
// letter, a non-letter headword character, '*' or the end. Else 0.
ZQDIC_API short IsValidWordBegin(const char* word);

// Accent-folding comparison of the single characters at p and q under a
// language code (null or empty counts as not Russian). For languages beginning
// with 'R' the byte difference. Otherwise accented letters order after the
// plain ones: both accented and both in the Latin alphabet, the difference of
// their positions; only *p accented, *p; only *q accented, -*q; else *p - *q.
ZQDIC_API int zq_codr_accompare(const unsigned char* p, const unsigned char* q, const char* language);
// The same order with the accents folded away: for languages beginning with
// 'R', and when neither character is accented, the byte difference; else the
// difference of their base letters, and when *tie is 0 it receives the
// difference of their Latin positions, so that comparing words character by
// character orders them by base letters and lets the first accent difference
// break a tie. A null tie is allowed.
ZQDIC_API int zq_codr_taccompare(const unsigned char* p, const unsigned char* q, const char* language, short* tie);
