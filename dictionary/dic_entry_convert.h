#pragma once

// Entries between their ANSI form (Windows-1251 for Russian and English,
// Windows-1252 for German and French) and their OEM form (cp866 for
// Russian, cp850 for German and French), element by element: the headword
// in its source language, the class letter and the grammar attributes in
// the Russian letter codes, the body in its target language, and a body
// that mixes Latin and Cyrillic words decided character by character.
//
// Every conversion maps one byte to one byte and writes a terminated result
// into `target`, which holds at least the length of `source` plus one;
// `target` may be `source`. The markup (ASCII) passes unchanged, so the
// elements stay where they were.

#include "dictionary/zqdic_api.h"

// One entry, ANSI to OEM and back; `language` is the dictionary's language
// code (null converts the entry as one mixed text). Return `target`.
ZQDIC_API char* DicEntryAnsiToOem(const char* source, char* target, const char* language);
ZQDIC_API char* DicEntryOemToAnsi(const char* source, char* target, const char* language);

// One text that may mix Latin and Cyrillic words. With a language other
// than ENRU, EN, RU and RUEN, a byte that is an accented letter of the
// target language (German or French) and a Cyrillic letter of the other
// coding is read by the letters of its word: Latin when the word so far
// holds more Latin letters or a Latin letter follows, Cyrillic when it
// holds more Cyrillic ones or a Cyrillic or another such letter follows.
// Return the position of the terminator written.
ZQDIC_API char* strdicansitooem(const char* source, char* target, const char* language);
ZQDIC_API char* strdicoemtoansi(const char* source, char* target, const char* language);
