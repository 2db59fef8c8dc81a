#pragma once

// Class letters that the source morphologies give or test, named once here.
// A class letter is a raw byte; the ones above 0x7F are written as their
// Windows-1251 glyphs, whatever the source language, since German and French
// entries store their letters in the same bytes.

#include "common/cp_literal.h"

namespace zq::morph {

using namespace zq::literals;

// Possessive form of an English noun ("John's"): 0xD4.
inline constexpr unsigned char kClsPossessive = "Ф"_c1251;
// Adjective combination in the plural (French): 0xCB.
inline constexpr unsigned char kClsAdjCombPlural = "Л"_c1251;
// Reflexive pronoun "se" split off an elided French word: 0xFE.
inline constexpr unsigned char kClsReflexive = "ю"_c1251;
// Participle-like letters of the English combination rules (0xF8, 0xF9) and
// the letter of French "été" and of the English rules that read it as an
// -ed form (0xFA).
inline constexpr unsigned char kClsSha = "ш"_c1251;
inline constexpr unsigned char kClsShcha = "щ"_c1251;
inline constexpr unsigned char kClsHardSign = "ъ"_c1251;

// The unsettled class of a word whose class is not known yet.
inline constexpr char kClsOther = '?';

// A class letter compared as the byte it is.
constexpr unsigned char Letter(char c) { return static_cast<unsigned char>(c); }

}  // namespace zq::morph
