#pragma once

// The dictionary entry line and the scanners that read and compact it.
//
// One entry is one line of 8-bit text, the same in text dictionaries,
// binary dictionaries and the dialogs that edit words:
//
//   headword * class [part tail] [attribute group] body [\ reference] [\\ source word]
//
// - the headword runs to the last '*' of the line (it may hold '*' itself);
// - the class letter is the character after that '*': a word class, or one
//   of the entry kinds '$' (context variants of a combination: headword is a
//   context pattern, the body keeps its '\'), 'W' and 'w' (word
//   combinations) and '=' (a cross-reference);
// - the attribute group is '[' grammar text ']' near the head of the text
//   after the class letter; what stands between the class letter and it is
//   the part tail;
// - the body is the translation with its markup: '{...}' definitions and
//   '[...]' labels that the scanners skip whole, '#...#' label groups,
//   '(...)' parenthesised text, "x)" semantic labels, ';' between synonyms,
//   '/' between meanings, '|' alternatives, '~' stops of combination scans,
//   "1." numbered meanings, ':' after a meaning's tag, a leading '=' of a
//   cross-reference synonym, 'W' word combinations running to the next
//   '/', and part letters that start a class-tagged part;
// - '\' starts the source reference, "\\" the source word.
//
// The scanners read ANSI text (Windows-1251 for Russian and English,
// Windows-1252 for German and French). Which letters start a part depends
// on the target language of the dictionary, taken from its language code:
// the last two letters of a direction ("ENRU" -> "RU"), or a one-language
// code itself; a missing code counts as Russian.
//
//   Russian target: a Latin letter not followed by a digit, or '&'
//   English target: an upper-case Latin letter or a Cyrillic letter
//   German, French: an upper-case Latin letter
//
// Positions returned point into the caller's text; the char* forms let the
// caller cut the text there.

#include <cstddef>

#include "common/in_word.h"
#include "dictionary/zqdic_api.h"

// The position where the part after `text` begins: the first position at
// or after `text` that starts one (the terminator when none does). `mode` is
// the entry's class letter: 'W' reads the per-word parts of a combination
// entry (stops at a part letter, blank, '#', '\', '~', '/', ';', '&'), 'w'
// cuts a combination's translation into its words (stops at a part letter,
// blank, '#', '&'); any other mode reads translation variants (a 'W' runs to
// the next '/' and the part begins after it; in Russian-target text a Latin
// letter followed by a digit is a sense code and is passed over with the
// character after it; stops at a part letter, '#' or '\'). Groups in braces
// and brackets are passed over whole; an unclosed one runs to the end.
ZQDIC_API char* GetNextPart(char* text, const char* language, char mode);
ZQDIC_API const char* GetNextPart(const char* text, const char* language, char mode);

// The character at `position` (as an unsigned byte value) when it starts a
// new part in the target language of `language`, else 0. The class letter is
// accepted for the callers that pass it and plays no part.
ZQDIC_API short IsDicEntryNewPart(const char* position, const char* language, char classLetter = 0);

// The synonym-part code of the letter at `position`: 'V' for the verb-like
// letters E G U V X Y Z e g h v z, otherwise the character itself (as an
// unsigned byte value); 0 for a null position. The language plays no part.
ZQDIC_API short DicEntryGetSynPartCode(const char* position, const char* language);

// Writes `source` into `target` without the blanks that stand next to its
// marks and returns `target`:
// - a leading blank goes unless a '\' follows it or it is the whole text;
// - around ; ( ) | / \ W and a part letter one blank before and one after
//   go;
// - a '{...}', '[...]' or '#...#' group loses one blank on each side outside
//   and one on each side inside; an unclosed group is copied to the end.
// The result is never longer than the source; `target` may be `source`. The
// class letter is accepted for the callers that pass it and plays no part.
ZQDIC_API char* PackEntry(const char* source, char* target, const char* language, char classLetter);
// The same into a buffer of `targetSize` bytes: null when the result did not
// fit (the target then holds as much as fitted, terminated).
ZQDIC_API char* PackEntry(const char* source, char* target, std::size_t targetSize, const char* language,
                          char classLetter);

// The position after the semantic labels ("1)", "a)", at most 8 characters
// before their ')') at the start of `text`; a ';' ends the look.
ZQDIC_API char* SkipLabels(char* text);
ZQDIC_API const char* SkipLabels(const char* text);

// The position after the leading labels, one following blank and one
// leading '[...]' group with the blank after it. Writes into `text`: when a
// '[' follows before the first ';', the text from that '[' up to the ';'
// (to the end, without a ';') is removed.
ZQDIC_API char* SkipCLabels(char* text);

// Stores a copy of the information text that starts at `text` (up to a ']',
// '\', '%' or "C:" after its first character) as the word's `info_text`,
// freeing the one it held, and returns where it ended: null when it ran to
// the end of the text (or an argument is missing). `text` is not changed.
ZQDIC_API const char* GetInf(const char* text, in_word* word);
ZQDIC_API char* GetInf(char* text, in_word* word);

// Takes the extended code off the front of `text` into the word's
// `ext_code`: the characters before '[', '{', ']', a blank, '\' or a
// Cyrillic lower-case letter. Returns the position after them and one
// blank. Nothing happens (and `text` is returned) when the second character
// is 'W'; a run of more than 6 characters clears the field and returns
// `text`.
ZQDIC_API const char* GetExtSyn(const char* text, in_word* word);
ZQDIC_API char* GetExtSyn(char* text, in_word* word);

// The '[' that opens an attribute group within the first 7 characters of
// `text` (a '{', ']', ';', blank or '\' before it ends the look), else
// `text`. A text shorter than two characters is returned as it is.
ZQDIC_API const char* GetAttrBegin(const char* text);
ZQDIC_API char* GetAttrBegin(char* text);
