#pragma once

// The accented letters that Latin ANSI (Windows-1252) and Latin OEM (cp850)
// text share in this system: German and French letters, each as its
// lower/upper pair in both codings. The table defines the Latin letter
// classes and the conversion between the two codings.
//
// ß has no upper case of its own, so both its columns hold ß. The œ row is
// kept at the same byte values in both columns: cp850 has no œ, and text
// converted to OEM and back keeps the letter (cp850 reads 0x9C as £ and 0x8C
// as î; a lookup in the OEM column finds î first).

#include "common/cp_literal.h"

namespace zq {

// One accented letter in both codings.
struct LatinPair {
  unsigned char ansiLower;
  unsigned char ansiUpper;
  unsigned char oemLower;
  unsigned char oemUpper;
};

inline constexpr LatinPair kLatinPairs[] = {
    {cp1252(U'ä'), cp1252(U'Ä'), 0x84, 0x8E},
    {cp1252(U'ö'), cp1252(U'Ö'), 0x94, 0x99},
    {cp1252(U'ü'), cp1252(U'Ü'), 0x81, 0x9A},
    {cp1252(U'à'), cp1252(U'À'), 0x85, 0xB7},
    {cp1252(U'â'), cp1252(U'Â'), 0x83, 0xB6},
    {cp1252(U'ç'), cp1252(U'Ç'), 0x87, 0x80},
    {cp1252(U'è'), cp1252(U'È'), 0x8A, 0xD4},
    {cp1252(U'é'), cp1252(U'É'), 0x82, 0x90},
    {cp1252(U'ê'), cp1252(U'Ê'), 0x88, 0xD2},
    {cp1252(U'ë'), cp1252(U'Ë'), 0x89, 0xD3},
    {cp1252(U'î'), cp1252(U'Î'), 0x8C, 0xD7},
    {cp1252(U'ï'), cp1252(U'Ï'), 0x8B, 0xD8},
    {cp1252(U'ô'), cp1252(U'Ô'), 0x93, 0xE2},
    {cp1252(U'ù'), cp1252(U'Ù'), 0x97, 0xEB},
    {cp1252(U'û'), cp1252(U'Û'), 0x96, 0xEA},
    {cp1252(U'ß'), cp1252(U'ß'), 0xE1, 0xE1},
    {cp1252(U'œ'), cp1252(U'Œ'), 0x9C, 0x8C},
};

}  // namespace zq
