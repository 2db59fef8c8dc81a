#pragma once

// Transliteration of words the dictionaries do not know: Russian words
// (Windows-1251) into Latin letters for the English, German and French
// targets, Latin words (Windows-1252) into Cyrillic for the Russian target,
// an English-to-Russian scheme that reads neighbouring letters, and two
// in-place repairs of text typed on the wrong keyboard or with letters of
// the other alphabet that look the same.
//
// The functions that write into a caller's buffer without a size trust the
// caller to give room for the whole result (four bytes per source character
// are always enough); the forms with `targetSize` (the size of the whole
// buffer) never write past it: a character whose output does not fit is not
// begun, the target holds what was converted before it, NUL-terminated, and
// the result is null.

#include <cstddef>

#include "common/zqcommon_api.h"

// The longest output of one character of any scheme here, without the NUL.
inline constexpr std::size_t kTranslitMaxOut = 4;

// One character into `out` (kTranslitMaxOut characters and a NUL): with a
// pair beginning with R by translitru, with ENRU or EN (any case) by
// translitenru, with any other or a null pair by the Latin-to-Cyrillic
// letter scheme, which folds accented letters of the pair's source language
// (French for a null pair) to their base letters first. Returns out, or null
// when nothing was produced (a NUL). The last argument is not used.
ZQCOMMON_API char* translit(char ch, char* out, const char* pair, short unused = 0);

// Cyrillic to Latin: a Windows-1251 capital gives the letters of the table
// (Щ -> SCH), a lower-case letter the same in lower case (ъ -> '); any other
// character is copied.
ZQCOMMON_API char* translitru(char ch, char* out);

// Cyrillic to Latin capitals for English: a lower-case Cyrillic letter is
// taken as its capital; letters and the signs ; < [ > ] @ (-> , ( ( ) ) ::)
// give the table's output in upper case, blank , . ( ) + - : digits and line
// feed themselves; any other character is copied.
ZQCOMMON_API char* translitenru(char ch, char* out);

// translit of every character of source, joined and NUL-terminated; returns
// the position of the NUL. A null source counts as empty; a null target
// gives null.
ZQCOMMON_API char* strtransliterate(const char* source, char* target, const char* pair, short mode);
ZQCOMMON_API char* strtransliterate(const char* source, char* target, std::size_t targetSize, const char* pair,
                                    short mode);

// translitru of every character of source, joined and NUL-terminated;
// returns the position of the NUL. With lowerOthers nonzero the output of a
// character that is no Windows-1251 capital is lower-cased (ASCII letters).
// A null or empty source or a null target returns target untouched.
ZQCOMMON_API char* xliteratr(char* target, const char* source, short lowerOthers);
ZQCOMMON_API char* xliteratr(char* target, std::size_t targetSize, const char* source, short lowerOthers);

// English spelling into Cyrillic, reading each letter with its neighbours
// ("knight" -> нихт, "the cat" -> " кат"). With keepCase nonzero a capital
// gives a capital (and so do the further letters of its output while the
// next source letter is a capital too). Returns the position of the written
// NUL; a null or empty source or a null target returns target untouched.
ZQCOMMON_API char* strtransliterateenrusmart(const char* source, char* target, short keepCase);
ZQCOMMON_API char* strtransliterateenrusmart(const char* source, char* target, std::size_t targetSize,
                                             short keepCase);

// Russian typed with the Latin keyboard layout and back: strlatcase puts in
// place of every character of the Russian layout the Latin character of the
// same key, strruscase does the reverse ("ghbdtn" -> привет). Both return
// the position of the final NUL (null for a null text).
ZQCOMMON_API char* strlatcase(char* text);
ZQCOMMON_API char* strruscase(char* text);

// Letters of one alphabet written with their look-alikes from the other:
// strlat puts the Latin twin in place of each Cyrillic look-alike (а -> a,
// Н -> H), strrus the Cyrillic twin in place of each Latin one, up to the
// end of the text or to the first character equal to stop when stop is not
// NUL. Both return the position where they stopped (null for a null text).
ZQCOMMON_API char* strlat(char* text, char stop);
ZQCOMMON_API char* strrus(char* text, char stop);
