#pragma once

// The kind and language of a dictionary from the name of its file: the
// extension gives the kind (DIC two-language, DIS, DIT, DIH, DIG
// one-language), and a language code just before the extension gives the
// language (baseenru.dic: ENRU; baseru.dig: RU).

#include "dictionary/zqdic_api.h"

extern "C" {

// Empties language (5 bytes) and kind (2 bytes), then for the extension
// DIC, DIS, DIT, DIH or DIG (any case) sets the kind C, S, T, H or G and
// the language found in the name: a two-language code for DIC, a
// one-language code for DIS, DIH and DIG, either for DIT (two-language
// first). 1 for those five extensions, also when no language is found;
// else 0. A null language or kind is left out; a null name gives 0.
ZQDIC_API short DicDefineLangType(const char* name, char* language, char* kind);
// The first of ENRU, RUEN, FRRU, RUFR, DERU, RUDE (in this order) that
// stands in the name directly before a '.', copied into language (5 bytes);
// returns language, or null when there is none (language unchanged). The
// search is case-sensitive: the name is expected in upper case.
ZQDIC_API char* DicDefineLang(const char* name, char* language);
// The same for RU, EN, FR, DE (in this order).
ZQDIC_API char* DicDefineSpLang(const char* name, char* language);
}
