#pragma once

// Which characters may begin or stand in a dictionary word. Writers test
// headwords with them before they index an entry, searches before they
// consult the index, and the finders and generators when they cut words.
// Letters are tested by the callers with the character classes of their
// language; these tests add the digits and the punctuation a headword may
// hold.

#include "dictionary/zqdic_api.h"

extern "C" {

// 1 when the character at p is a Latin letter of Windows-1252 (isansialpha)
// or a digit, else 0 (also for a null p).
ZQDIC_API short zq_dict_is_valid_en_word_begin(const char* p);
// 1 when the character at p is a Cyrillic letter of Windows-1251
// (isruansialpha) or a digit, else 0 (also for a null p).
ZQDIC_API short zq_dict_is_valid_ru_word_begin(const char* p);
// What may begin a word besides a letter: 1 for a digit, else 0.
ZQDIC_API short zq_dict_is_valid_char1(char ch);
// What may stand further in a word besides a letter: 1 for a digit, a
// blank or one of " # $ % & ' ( ) + , - . / : ; < = > @ [ ] ~, else 0.
ZQDIC_API short zq_dict_is_valid_char(char ch);
}
