#pragma once

// Byte-for-byte conversion between the system's 8-bit codings: Russian in
// Windows-1251 (ANSI), cp866 (OEM), Mac Cyrillic, KOI8-R and ISO 8859-5;
// English, German and French in Windows-1252 (Latin ANSI) and cp850 (Latin
// OEM). Besides the letters, a converter from an ANSI coding folds the
// typographic quotes, dashes and apostrophes to ASCII, and a converter into
// ANSI from OEM, KOI8-R or ISO 8859-5 folds the box-drawing bytes 0xB0-0xDF
// to ASCII; every other byte that is no letter passes unchanged.
//
// Single-character converters take a byte and return the converted byte.
// String converters take (source, target), convert up to the NUL, write a NUL
// and return a pointer to it in the target; source and target may be the same
// buffer.
//
// Also here: the HTML numeric-reference form of Russian text, the
// composition and folding of German and French accented letters, the ss/oe
// expansions and the tests that decide whether text is Russian.

#include <cstddef>

#include "common/zqcommon_api.h"

// Mac Cyrillic <-> cp866 (letters only).
ZQCOMMON_API unsigned char _mactooem(unsigned char ch);
ZQCOMMON_API char* strmactooem(const char* source, char* target);
ZQCOMMON_API char* strrumactooem(const char* source, char* target);
ZQCOMMON_API unsigned char _oemtomac(unsigned char ch);
ZQCOMMON_API char* stroemtomac(const char* source, char* target);
ZQCOMMON_API char* strruoemtomac(const char* source, char* target);

// Windows-1251 <-> cp866.
ZQCOMMON_API unsigned char _ruansitooem(unsigned char ch);
ZQCOMMON_API char* strruansitooem(const char* source, char* target);
ZQCOMMON_API unsigned char _ruoemtoansi(unsigned char ch);
ZQCOMMON_API char* strruoemtoansi(const char* source, char* target);

// Windows-1252 <-> cp850 (the accented letters of German and French).
ZQCOMMON_API unsigned char _ansitooem(unsigned char ch);
ZQCOMMON_API char* stransitooem(const char* source, char* target);
ZQCOMMON_API unsigned char _oemtoansi(unsigned char ch);
ZQCOMMON_API char* stroemtoansi(const char* source, char* target);

// Windows-1251 <-> KOI8-R.
ZQCOMMON_API unsigned char _ansitokoi8(unsigned char ch);
ZQCOMMON_API char* stransitokoi8(const char* source, char* target);
ZQCOMMON_API unsigned char _koi8toansi(unsigned char ch);
ZQCOMMON_API char* strkoi8toansi(const char* source, char* target);

// cp866 <-> KOI8-R.
ZQCOMMON_API unsigned char _oemtokoi8(unsigned char ch);
ZQCOMMON_API char* stroemtokoi8(const char* source, char* target);
ZQCOMMON_API unsigned char _koi8tooem(unsigned char ch);
ZQCOMMON_API char* strkoi8tooem(const char* source, char* target);

// Windows-1251 <-> ISO 8859-5.
ZQCOMMON_API unsigned char _ansitoiso(unsigned char ch);
ZQCOMMON_API char* stransitoiso(const char* source, char* target);
ZQCOMMON_API unsigned char _isotoansi(unsigned char ch);
ZQCOMMON_API char* strisotoansi(const char* source, char* target);

// cp866 <-> ISO 8859-5.
ZQCOMMON_API unsigned char _oemtoiso(unsigned char ch);
ZQCOMMON_API char* stroemtoiso(const char* source, char* target);
ZQCOMMON_API unsigned char _isotooem(unsigned char ch);
ZQCOMMON_API char* strisotooem(const char* source, char* target);

// Every Windows-1251 Cyrillic letter (0xC0-0xFF, 0xA8, 0xB8) becomes "&#ddd;"
// with its byte value; other bytes are copied. Returns the position of the
// written NUL. The target needs up to six bytes per source byte.
ZQCOMMON_API char* stransitohtml(const char* source, char* target);
// The same into a target of `targetSize` bytes: a reference that does not fit
// is not begun; the target then holds the converted start, NUL-terminated,
// and the result is null.
ZQCOMMON_API char* stransitohtml(const char* source, char* target, std::size_t targetSize);
// Every "&#" with exactly three decimal digits and ";" becomes the byte of
// that value modulo 256; a reference whose byte would be NUL is copied as it
// is, as is everything else. Returns the position of the written NUL; source
// and target may be the same buffer.
ZQCOMMON_API char* strhtmltoansi(const char* source, char* target);

// Replaces every ё (0xB8) by е (0xE5) in place and returns `text`; Ё stays.
ZQCOMMON_API char* zq_codr_ee(char* text);

// Copy `source` to `target` writing "ss" for every OEM ß (0xE1), "ss" for
// every ANSI ß (0xDF), "oe" for every œ (0x9C); return the number of
// replacements. The target needs up to two bytes per source byte.
ZQCOMMON_API int zq_codr_oem_ss(const char* source, char* target);
ZQCOMMON_API int zq_codr_ansi_ss(const char* source, char* target);
ZQCOMMON_API int zq_codr_ansi_oe(const char* source, char* target);
// The same into a target of `targetSize` bytes; -1 when it does not fit (the
// target then holds the start that fitted, NUL-terminated).
ZQCOMMON_API int zq_codr_oem_ss(const char* source, char* target, std::size_t targetSize);
ZQCOMMON_API int zq_codr_ansi_ss(const char* source, char* target, std::size_t targetSize);
ZQCOMMON_API int zq_codr_ansi_oe(const char* source, char* target, std::size_t targetSize);

// Copies Windows-1252 `source` into `target` (`targetSize` bytes) in plain
// ASCII Latin letters, for a Latin-script word that stays untranslated in a
// Windows-1251 text: each accented letter becomes its base letter in its own
// case (é -> e, Ç -> C), ß ss, æ ae, œ oe, and for a German pair (see
// zq_codr_is_language) ä ö ü ae oe ue; punctuation that both code pages
// write with the same byte (« » – — ...) stays; any other byte above 0x7F,
// which would read as a Cyrillic letter, becomes '?'. Returns the number of
// bytes written, or -1 when the text did not fit (the target then holds the
// start that fitted, NUL-terminated) or the target is null or empty.
ZQCOMMON_API int zq_codr_plain_latin(const char* source, char* target, std::size_t targetSize, const char* pair);

// Nonzero (the first character of `pair`) when `pair` and `language` are
// equal ignoring case, or both begin, ignoring case, with the same one of EN,
// DE, FR, RU; 0 otherwise or when either is null or empty. With a pair and a
// two-letter language it asks whether the pair's source language is that
// language.
ZQCOMMON_API int zq_codr_is_language(const char* pair, const char* language);

// Composes accented Windows-1252 letters from a letter and a following mark:
// for German (source German, or RUDE) a/A/o/O/u/U + '"' and "Ss" -> ß; for
// French (source French, or RUFR) a letter + ` ' ^ ~ or '"'. Returns the
// position of the written NUL, or null when an argument is null or the pair
// is neither German nor French. Target and source may be the same buffer.
ZQCOMMON_API char* zq_codr_create_spec_chars(char* target, const char* source, const char* pair);

// The character when it is an accented letter of the pair's source language
// (Russian ё; German ä Ä ö Ö ü Ü ß; French à À â Â ç Ç è È é É ê Ê ë Ë î Î ï
// Ï ô Ô ù Ù û Û), else 0.
ZQCOMMON_API short zq_codr_is_spec_char(short ch, const char* pair);

// Folds a letter to its lower-case base letter for the pair's source
// language (ё -> е; German ä Ä A -> a, ß S -> s ...; French é È E -> e ...);
// other characters unchanged.
ZQCOMMON_API unsigned char zq_codr_base_member(unsigned char ch, const char* pair);

// Whether text is Russian, counting Windows-1251 Cyrillic letters against
// Latin letters: the number of Russian letters when it is Russian, 0 when it
// is not, -1 when undecided or the text is null. A word with no letter is
// undecided and a tie goes to Latin; a buffer (at most `maximum` characters)
// with a tie is undecided.
ZQCOMMON_API short IsWordRuLanguage(const char* word, const char* pair);
ZQCOMMON_API short IsBufRuLanguage(const char* buffer, short maximum, const char* pair);
