#pragma once

// The letter classes of Windows-1251 and Windows-1252 as the models of the
// fuzz targets see them, written from the letter tables rather than taken
// from the library's character classes.

#include <string_view>

#include "common/cp_literal.h"

namespace zq_fuzz {

using namespace zq::literals;

// The accented letters that Windows-1252 and cp850 share, small and capital
// at the same place (ß is its own capital), with œ and Œ.
inline constexpr std::string_view kLatinSmall = "äöüàâçèéêëîïôùûßœ"_v1252;
inline constexpr std::string_view kLatinCapital = "ÄÖÜÀÂÇÈÉÊËÎÏÔÙÛßŒ"_v1252;

inline bool In(std::string_view set, unsigned char c) { return set.find(static_cast<char>(c)) != std::string_view::npos; }

// Latin letters of Windows-1252: A-Z, a-z and the accented ones above.
inline bool LatinCapital(unsigned char c) { return (c >= 'A' && c <= 'Z') || In(kLatinCapital, c); }
inline bool LatinSmall(unsigned char c) { return (c >= 'a' && c <= 'z') || In(kLatinSmall, c); }
inline bool LatinLetter(unsigned char c) { return LatinCapital(c) || LatinSmall(c); }

// Cyrillic letters of Windows-1251: А to я, Ё and ё.
inline bool RussianCapital(unsigned char c) { return (c >= 0xC0 && c <= 0xDF) || c == "Ё"_c1251; }
inline bool RussianSmall(unsigned char c) { return c >= 0xE0 || c == "ё"_c1251; }
inline bool RussianLetter(unsigned char c) { return RussianCapital(c) || RussianSmall(c); }

// The first byte of an entry line of a word list: a letter of either.
inline bool BeginsEntry(unsigned char c) { return LatinLetter(c) || RussianLetter(c); }

}  // namespace zq_fuzz
