#pragma once

// Grammar of English and Russian dictionary entries into the word record.
//
// When a word takes its translation from the dictionary, the grammar text of
// the entry (common/gram_text.h) becomes grammar in the word record: the two
// GRAMINFO (`src_gram`, `gram`), the SEMANTICS (`sem`) and the ten agreement
// bytes `agr` that the generators hand to the form builders. The er_
// functions serve the English to Russian direction, the re_ functions the
// Russian to English one; _egram is the English grammar of the word, _rgram
// the Russian one.
//
// Part-of-speech codes are Windows-1251 class letters; a code passed as a
// short is read by its low byte. The readers add to the record they are
// given; none reports a status. Positions returned point into the text that
// was passed (a null text or word: the text, untouched).

#include "common/graminfo.h"
#include "common/in_word.h"
#include "common/zqcommon_api.h"

// Reads the grammar text at text (a leading '[' skipped) into w for the
// class code pos and returns the position after it (past one '\' that ends
// it; at a '|' that is not read, the '|' itself).
//   mode 0:    the text into `gram` (code byte `gen_flag`), then er_set_rgram.
//   modes 1, 3: the text into `src_gram` (code byte `entry_cls2`); with
//              mode 3 a second text after '|' into `gram` (`gen_flag`);
//              then er_set_egram.
// Other modes read nothing and return text past one leading '\'. The
// semantics go to `sem`, an `&`-letter form to `tran_mark`/`tran_mark2`.
ZQCOMMON_API char* er_get_wgram(short mode, const char* text, in_word* w, unsigned short pos);

// The Russian to English reader:
//   mode 1:    the text into `src_gram` (`entry_cls2`), then re_set_egram
//              with the rest of the text.
//   modes 0, 2: the text into `gram` (`gen_flag`); a second text after '|'
//              into `src_gram` (`entry_cls2`); then re_set_rgram.
// Other modes read nothing and return text past one leading '\'.
ZQCOMMON_API char* re_get_wgram(short mode, const char* text, in_word* w, unsigned short pos);

// Grammar that follows a generated Russian word: bracketed grammar text is
// read by er_get_wgram mode 0 under the word's class; otherwise a preposition
// ('P') takes the case letters that follow as its governed case (the last
// one wins, И giving 0) and the position after them is returned, a pronoun
// ('S') gets person 3, a plural noun ('n') gets plural and the class 'N'.
ZQCOMMON_API char* er_get_rgram_gt(const char* text, in_word* w);

// Bracketed grammar text is read by re_get_wgram mode 1 under the word's
// class; otherwise a pronoun ('S') gets person 3.
ZQCOMMON_API char* re_get_egram_gt(const char* text, in_word* w);

// Verb grammar g into the agreement bytes, the English-Russian way (person
// and tense only where not yet set) and the Russian-English way (number,
// gender and person only where not yet set; subjunctive too).
ZQCOMMON_API void er_set_vgram(in_word* w, GRAMINFO* g);
ZQCOMMON_API void re_set_vgram(in_word* w, GRAMINFO* g);

// Agreement bytes from `gram` (the Russian grammar) or `src_gram` (the
// English grammar) for the class code pos.
ZQCOMMON_API void er_set_rgram(in_word* w, short pos);
ZQCOMMON_API void er_set_egram(in_word* w, short pos);
ZQCOMMON_API void re_set_rgram(in_word* w, short pos);
// As the others; then, for a word whose state is above 4, rest (the entry
// text after the grammar) is appended to the translation, after a "1" when
// it does not begin with a digit. The translation is never written past the
// word's translation buffer: a translation held elsewhere is first brought
// into `tran_buf`, and what does not fit is cut.
ZQCOMMON_API void re_set_egram(in_word* w, short pos, const char* rest);

// 'V' for the verb codes E G V Z e g v; any other code unchanged.
ZQCOMMON_API char xv_syn(char code);

// When key occurs in text, the position after the first character of its
// first occurrence; otherwise the first character outside {...} and [...]
// that equals key's first character or is a capital (A-Z or Windows-1251);
// null when there is none (or text or key is null, or key is empty).
ZQCOMMON_API char* get_equ(const char* text, const char* key);
