/*
 * Converts text between 8-bit codings through 256-entry tables that are built at compile time, so
 * a conversion at run time is one array read per byte. A single-character function and its string
 * counterpart read the same table, which keeps their results equal. Changes that alter the length,
 * such as HTML references, two-letter expansions, plain spellings and composed accents, have their
 * own loops with separate read and write positions. Where such a loop takes a target size, it
 * keeps one byte back for the closing NUL. The language functions pick their letters or fold table
 * from the source language of a pair, and the Russian tests compare two letter counts.
 */
#include "common/codepage.h"

#include <array>
#include <climits>
#include <cstring>

#include "common/byte_map.h"
#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/language.h"
#include "common/latin_pairs.h"

namespace {

using namespace zq::literals;

// One Cyrillic letter in the Russian codings that are converted through the
// table: cp866, Windows-1251, KOI8-R, ISO 8859-5.
struct CyrillicRow {
  // The lower-case letters are split here: а-п at 0xA0-0xAF, р-я at 0xE0-0xEF. No byte occurs
  // twice within a column, so any column can serve as the lookup key.
  unsigned char oem;
  unsigned char ansi;
  // Neither alphabetical nor upper case first: А is 0xE1 and а is 0xC1. No fixed offset leads to
  // this column from the others, which is why the letters are listed row by row.
  unsigned char koi8;
  // А to я run without a gap from 0xB0 to 0xEF; Ё (0xA1) and ё (0xF1) stand outside that run.
  unsigned char iso;
};

// The 66 letters of Russian, А to Я, а to я, Ё, ё, as the published code
// pages place them.
constexpr CyrillicRow kCyrillic[] = {
    {0x80, zq::cp1251(U'А'), 0xE1, 0xB0},
    {0x81, zq::cp1251(U'Б'), 0xE2, 0xB1},
    {0x82, zq::cp1251(U'В'), 0xF7, 0xB2},
    {0x83, zq::cp1251(U'Г'), 0xE7, 0xB3},
    {0x84, zq::cp1251(U'Д'), 0xE4, 0xB4},
    {0x85, zq::cp1251(U'Е'), 0xE5, 0xB5},
    {0x86, zq::cp1251(U'Ж'), 0xF6, 0xB6},
    {0x87, zq::cp1251(U'З'), 0xFA, 0xB7},
    {0x88, zq::cp1251(U'И'), 0xE9, 0xB8},
    {0x89, zq::cp1251(U'Й'), 0xEA, 0xB9},
    {0x8A, zq::cp1251(U'К'), 0xEB, 0xBA},
    {0x8B, zq::cp1251(U'Л'), 0xEC, 0xBB},
    {0x8C, zq::cp1251(U'М'), 0xED, 0xBC},
    {0x8D, zq::cp1251(U'Н'), 0xEE, 0xBD},
    {0x8E, zq::cp1251(U'О'), 0xEF, 0xBE},
    {0x8F, zq::cp1251(U'П'), 0xF0, 0xBF},
    {0x90, zq::cp1251(U'Р'), 0xF2, 0xC0},
    {0x91, zq::cp1251(U'С'), 0xF3, 0xC1},
    {0x92, zq::cp1251(U'Т'), 0xF4, 0xC2},
    {0x93, zq::cp1251(U'У'), 0xF5, 0xC3},
    {0x94, zq::cp1251(U'Ф'), 0xE6, 0xC4},
    {0x95, zq::cp1251(U'Х'), 0xE8, 0xC5},
    {0x96, zq::cp1251(U'Ц'), 0xE3, 0xC6},
    {0x97, zq::cp1251(U'Ч'), 0xFE, 0xC7},
    {0x98, zq::cp1251(U'Ш'), 0xFB, 0xC8},
    {0x99, zq::cp1251(U'Щ'), 0xFD, 0xC9},
    {0x9A, zq::cp1251(U'Ъ'), 0xFF, 0xCA},
    {0x9B, zq::cp1251(U'Ы'), 0xF9, 0xCB},
    {0x9C, zq::cp1251(U'Ь'), 0xF8, 0xCC},
    {0x9D, zq::cp1251(U'Э'), 0xFC, 0xCD},
    {0x9E, zq::cp1251(U'Ю'), 0xE0, 0xCE},
    {0x9F, zq::cp1251(U'Я'), 0xF1, 0xCF},
    {0xA0, zq::cp1251(U'а'), 0xC1, 0xD0},
    {0xA1, zq::cp1251(U'б'), 0xC2, 0xD1},
    {0xA2, zq::cp1251(U'в'), 0xD7, 0xD2},
    {0xA3, zq::cp1251(U'г'), 0xC7, 0xD3},
    {0xA4, zq::cp1251(U'д'), 0xC4, 0xD4},
    {0xA5, zq::cp1251(U'е'), 0xC5, 0xD5},
    {0xA6, zq::cp1251(U'ж'), 0xD6, 0xD6},
    {0xA7, zq::cp1251(U'з'), 0xDA, 0xD7},
    {0xA8, zq::cp1251(U'и'), 0xC9, 0xD8},
    {0xA9, zq::cp1251(U'й'), 0xCA, 0xD9},
    {0xAA, zq::cp1251(U'к'), 0xCB, 0xDA},
    {0xAB, zq::cp1251(U'л'), 0xCC, 0xDB},
    {0xAC, zq::cp1251(U'м'), 0xCD, 0xDC},
    {0xAD, zq::cp1251(U'н'), 0xCE, 0xDD},
    {0xAE, zq::cp1251(U'о'), 0xCF, 0xDE},
    {0xAF, zq::cp1251(U'п'), 0xD0, 0xDF},
    {0xE0, zq::cp1251(U'р'), 0xD2, 0xE0},
    {0xE1, zq::cp1251(U'с'), 0xD3, 0xE1},
    {0xE2, zq::cp1251(U'т'), 0xD4, 0xE2},
    {0xE3, zq::cp1251(U'у'), 0xD5, 0xE3},
    {0xE4, zq::cp1251(U'ф'), 0xC6, 0xE4},
    {0xE5, zq::cp1251(U'х'), 0xC8, 0xE5},
    {0xE6, zq::cp1251(U'ц'), 0xC3, 0xE6},
    {0xE7, zq::cp1251(U'ч'), 0xDE, 0xE7},
    {0xE8, zq::cp1251(U'ш'), 0xDB, 0xE8},
    {0xE9, zq::cp1251(U'щ'), 0xDD, 0xE9},
    {0xEA, zq::cp1251(U'ъ'), 0xDF, 0xEA},
    {0xEB, zq::cp1251(U'ы'), 0xD9, 0xEB},
    {0xEC, zq::cp1251(U'ь'), 0xD8, 0xEC},
    {0xED, zq::cp1251(U'э'), 0xDC, 0xED},
    {0xEE, zq::cp1251(U'ю'), 0xC0, 0xEE},
    {0xEF, zq::cp1251(U'я'), 0xD1, 0xEF},
    {0xF0, zq::cp1251(U'Ё'), 0xB3, 0xA1},
    {0xF1, zq::cp1251(U'ё'), 0xA3, 0xF1},
};

// Guards against a dropped or extra row, which would otherwise compile and leave a letter
// unconverted. It checks the count, not the byte values.
static_assert(sizeof(kCyrillic) / sizeof(kCyrillic[0]) == 66);

// A column of the Cyrillic table.
using Column = unsigned char CyrillicRow::*;

using zq::ByteMap;

// Typographic punctuation of Windows-1251/1252 folded to ASCII before a
// conversion from an ANSI coding, so that the other coding gets a
// character it surely has.
constexpr unsigned char PunctuationFold(unsigned char c) {
  // None of the bytes listed is a Russian letter in Windows-1251 (0xC0-0xFF, 0xA8, 0xB8), so
  // folding ahead of the letter lookup cannot swallow one.
  switch (c) {
    case 0x84: case 0x93: case 0x94: case 0xAB: case 0xBB: return '"';
    case 0x82: return ',';
    case 0x91: return '`';
    case 0x92: case 0xB4: return '\'';
    case 0x96: case 0x97: case 0xAD: return '-';
    default: return c;
  }
}

// Line-drawing characters of the OEM-style codings (0xB0-0xDF) folded to
// ASCII look-alikes when they reach ANSI text, which has no such characters.
constexpr unsigned char BoxFold(unsigned char c) {
  // Apply this to bytes that were not converted as letters: the range also holds ANSI letters, and
  // А (0xC0) would come out as '+'.
  if (c < 0xB0 || c > 0xDF) return c;
  switch (c) {
    case 0xB3: case 0xBA: return ':';
    case 0xC4: return '-';
    case 0xCD: return '=';
    // Corners, crossings and the shading blocks all end here, so 0xB0 and 0xC5 both give '+'.
    default: return '+';
  }
}

// Letters looked up in column `from` and replaced by the same row's byte of
// column `to`; the first row that holds a byte decides.
constexpr ByteMap CyrillicMap(Column from, Column to, bool foldPunctuation, bool foldBoxes) {
  ByteMap m{};
  // An int counter is needed because an unsigned char would wrap from 255 to 0 and the loop would
  // not end.
  for (int c = 0; c < 256; ++c) {
    unsigned char in = static_cast<unsigned char>(c);
    // Folding comes before the search so that the result is what gets looked up. In ANSI input
    // 0x97 becomes '-', matches no row and is stored as '-'.
    if (foldPunctuation) in = PunctuationFold(in);
    bool found = false;
    for (const CyrillicRow& row : kCyrillic) {
      if (row.*from == in) {
        in = row.*to;
        found = true;
        // Stopping here is essential because `in` now holds the converted byte. From cp866 to
        // ANSI, р goes from 0xE0 to 0xF0; a search that went on would meet 0xF0 as the cp866 Ё and
        // turn the letter into 0xA8.
        break;
      }
    }
    // `found` protects converted letters: cp866 А (0x80) has just become 0xC0, which BoxFold would
    // change to '+'. A real cp866 line character such as 0xC4 matches no row and becomes '-'.
    if (!found && foldBoxes) in = BoxFold(in);
    m[c] = in;
  }
  return m;
}

// Mac Cyrillic shares А-Я (0x80-0x9F) with cp866 and places а-ю at
// 0xE0-0xFE, я at 0xDF, Ё at 0xDD and ё at 0xDE.
constexpr ByteMap MacToOem() {
  // Starting from identity leaves ASCII, the shared А-Я and all non-letters as they are; the lines
  // below move just the letters that differ.
  ByteMap m = zq::IdentityByteMap();
  // а-п: 0xE0 becomes 0xA0 and 0xEF becomes 0xAF. The lower-case run needs two offsets because
  // cp866 breaks it after п.
  for (int c = 0xE0; c <= 0xEF; ++c) m[c] = static_cast<unsigned char>(c - 0x40);
  // р-ю: 0xF0 becomes 0xE0 and 0xFE becomes 0xEE. The loop stops at 0xFE because я is not at the
  // end of the Mac run and is set by itself.
  for (int c = 0xF0; c <= 0xFE; ++c) m[c] = static_cast<unsigned char>(c - 0x10);
  m[0xDF] = 0xEF;
  m[0xDD] = 0xF0;
  m[0xDE] = 0xF1;
  return m;
}

constexpr ByteMap OemToMac() {
  // Reverses MacToOem for the 66 letters, so a change to one must be mirrored in the other. Other
  // bytes are not moved out of the way: 0xE0 and an untouched 0xA0 both give 0xA0 in MacToOem, so
  // a round trip is exact for letters but not for every byte.
  ByteMap m = zq::IdentityByteMap();
  for (int c = 0xA0; c <= 0xAF; ++c) m[c] = static_cast<unsigned char>(c + 0x40);
  for (int c = 0xE0; c <= 0xEE; ++c) m[c] = static_cast<unsigned char>(c + 0x10);
  m[0xEF] = 0xDF;
  m[0xF0] = 0xDD;
  m[0xF1] = 0xDE;
  return m;
}

// Latin pair table lookups, each pair lower case first, in table order.
constexpr ByteMap LatinAnsiToOem() {
  ByteMap m{};
  for (int c = 0; c < 256; ++c) {
    // The fold runs first, so typographic quotes and dashes reach the pair search as ASCII.
    unsigned char in = PunctuationFold(static_cast<unsigned char>(c));
    for (const zq::LatinPair& p : zq::kLatinPairs) {
      // The break leaves the pair loop at once; otherwise the new OEM byte would be compared with
      // the ANSI bytes of later pairs and could be converted a second time.
      if (p.ansiLower == in) { in = p.oemLower; break; }
      if (p.ansiUpper == in) { in = p.oemUpper; break; }
    }
    m[c] = in;
  }
  return m;
}

constexpr ByteMap LatinOemToAnsi() {
  ByteMap m{};
  for (int c = 0; c < 256; ++c) {
    unsigned char in = static_cast<unsigned char>(c);
    // The flag is needed because the converted byte alone does not show whether a pair matched:
    // ANSI Ä is 0xC4, which BoxFold would turn into '-'.
    bool found = false;
    for (const zq::LatinPair& p : zq::kLatinPairs) {
      if (p.oemLower == in) { in = p.ansiLower; found = true; break; }
      if (p.oemUpper == in) { in = p.ansiUpper; found = true; break; }
    }
    m[c] = found ? in : BoxFold(in);
  }
  return m;
}

constexpr Column kOem = &CyrillicRow::oem;
constexpr Column kAnsi = &CyrillicRow::ansi;
constexpr Column kKoi8 = &CyrillicRow::koi8;
constexpr Column kIso = &CyrillicRow::iso;

constexpr ByteMap kMacToOem = MacToOem();
constexpr ByteMap kOemToMac = OemToMac();
// In the table definitions the first flag is true when the source is ANSI and the second when the
// target is ANSI. Between cp866, KOI8-R and ISO 8859-5 both are false, so bytes that are not
// Russian letters pass unchanged there.
constexpr ByteMap kRuAnsiToOem = CyrillicMap(kAnsi, kOem, true, false);
constexpr ByteMap kRuOemToAnsi = CyrillicMap(kOem, kAnsi, false, true);
constexpr ByteMap kLatinAnsiToOem = LatinAnsiToOem();
constexpr ByteMap kLatinOemToAnsi = LatinOemToAnsi();
constexpr ByteMap kAnsiToKoi8 = CyrillicMap(kAnsi, kKoi8, true, false);
constexpr ByteMap kKoi8ToAnsi = CyrillicMap(kKoi8, kAnsi, false, true);
constexpr ByteMap kOemToKoi8 = CyrillicMap(kOem, kKoi8, false, false);
constexpr ByteMap kKoi8ToOem = CyrillicMap(kKoi8, kOem, false, false);
constexpr ByteMap kAnsiToIso = CyrillicMap(kAnsi, kIso, true, false);
constexpr ByteMap kIsoToAnsi = CyrillicMap(kIso, kAnsi, false, true);
constexpr ByteMap kOemToIso = CyrillicMap(kOem, kIso, false, false);
constexpr ByteMap kIsoToOem = CyrillicMap(kIso, kOem, false, false);

// Copies `source`, writing `expansion` (two characters) for every `letter`.
// With a size, stops before what does not fit and returns -1.
int Expand(const char* source, char* target, std::size_t targetSize, unsigned char letter, const char* expansion) {
  // With no room even for a NUL nothing is written. From here on `pos` stays below `targetSize`,
  // which is what makes the final NUL fit. Source and target must not overlap, since after the
  // first expansion writing runs ahead of reading.
  if (target == nullptr || targetSize == 0) return -1;
  int count = 0;
  std::size_t pos = 0;
  bool fits = true;
  if (source != nullptr) {
    for (; *source != '\0'; ++source) {
      bool expand = static_cast<unsigned char>(*source) == letter;
      std::size_t need = expand ? 2 : 1;
      // The comparison is >= to keep a byte for the NUL. With a size of 3 and the text "aß", 'a'
      // goes in, then 1 + 2 >= 3 stops the loop: the target holds "a" and the result is -1. An
      // expansion is thus written whole or not at all.
      if (pos + need >= targetSize) {
        fits = false;
        break;
      }
      if (expand) {
        target[pos++] = expansion[0];
        target[pos++] = expansion[1];
        ++count;
      } else {
        target[pos++] = *source;
      }
    }
  }
  // Reached on success, on an early stop and for a null source, which gives an empty string and a
  // count of 0.
  target[pos] = '\0';
  return fits ? count : -1;
}

enum class SpecLanguage {
  kNone,    // no composition
  kGerman,  // German source, or Russian into German
  kFrench,  // French source, or Russian into French
};

SpecLanguage SpecLanguageOf(const char* pair) {
  // zq_codr_is_language looks at the source language, so DERU matches it. RUDE has Russian as its
  // source and needs the separate comparison; ENDE matches neither and gets no composition.
  if (zq_codr_is_language(pair, "DE") || zq::AsciiEqualNoCase(pair, "RUDE")) return SpecLanguage::kGerman;
  if (zq_codr_is_language(pair, "FR") || zq::AsciiEqualNoCase(pair, "RUFR")) return SpecLanguage::kFrench;
  return SpecLanguage::kNone;
}

// The accented letter a letter and a following mark make, or 0.
unsigned char GermanCompose(unsigned char letter, unsigned char mark) {
  if (mark == '"') {
    switch (letter) {
      case 'a': return zq::cp1252(U'ä');
      case 'A': return zq::cp1252(U'Ä');
      case 'o': return zq::cp1252(U'ö');
      case 'O': return zq::cp1252(U'Ö');
      case 'u': return zq::cp1252(U'ü');
      case 'U': return zq::cp1252(U'Ü');
      default: return 0;
    }
  }
  // Just capital S with small s makes ß; "ss" and "SS" stay as typed, so ordinary double s is not
  // touched.
  return letter == 'S' && mark == 's' ? zq::cp1252(U'ß') : 0;
}

// A French letter, its mark and the Windows-1252 letter they make.
struct FrenchComposition {
  char letter;
  char mark;
  unsigned char accented;
};

constexpr FrenchComposition kFrenchCompositions[] = {
    {'a', '`', zq::cp1252(U'à')}, {'e', '`', zq::cp1252(U'è')}, {'u', '`', zq::cp1252(U'ù')},
    {'A', '`', zq::cp1252(U'À')}, {'E', '`', zq::cp1252(U'È')}, {'U', '`', zq::cp1252(U'Ù')},
    {'e', '\'', zq::cp1252(U'é')}, {'E', '\'', zq::cp1252(U'É')},
    {'a', '^', zq::cp1252(U'â')}, {'e', '^', zq::cp1252(U'ê')}, {'i', '^', zq::cp1252(U'î')}, {'o', '^', zq::cp1252(U'ô')}, {'u', '^', zq::cp1252(U'û')},
    {'A', '^', zq::cp1252(U'Â')}, {'E', '^', zq::cp1252(U'Ê')}, {'I', '^', zq::cp1252(U'Î')}, {'O', '^', zq::cp1252(U'Ô')}, {'U', '^', zq::cp1252(U'Û')},
    {'c', '~', zq::cp1252(U'ç')}, {'C', '~', zq::cp1252(U'Ç')},
    {'e', '"', zq::cp1252(U'ë')}, {'i', '"', zq::cp1252(U'ï')}, {'E', '"', zq::cp1252(U'Ë')}, {'I', '"', zq::cp1252(U'Ï')},
};

constexpr std::array<std::array<unsigned char, 128>, 128> MakeFrenchComposeTable() {
  // Zero-filled, so a combination that is not listed reads as 0, the same "no composition" value
  // GermanCompose returns. The first index is the letter, the second the mark.
  std::array<std::array<unsigned char, 128>, 128> t{};
  for (const FrenchComposition& c : kFrenchCompositions)
    t[static_cast<unsigned char>(c.letter)][static_cast<unsigned char>(c.mark)] = c.accented;
  return t;
}

constexpr auto kFrenchCompose = MakeFrenchComposeTable();

unsigned char FrenchCompose(unsigned char letter, unsigned char mark) {
  // Both values are tested before the table is read, because bytes from 0x80 up, such as letters
  // that are already accented, would lie outside its 128 by 128 entries.
  return letter < 128 && mark < 128 ? kFrenchCompose[letter][mark] : 0;
}

// Letters folded to their base letter, per source language. The comparison
// functions fold every character they compare, so the tables are built at
// compile time.
template <std::size_t N>
constexpr void FoldTo(ByteMap& m, const std::array<char, N>& letters, unsigned char base) {
  // The loop stops one short of N to leave out the literal's closing NUL; folding that too would
  // turn m[0] into a letter.
  for (std::size_t i = 0; i + 1 < N; ++i) m[static_cast<unsigned char>(letters[i])] = base;
}

constexpr ByteMap MakeRussianFold() {
  ByteMap m = zq::IdentityByteMap();
  // Just the lower-case letter is folded. Ё, and the case of all other letters, stay as they are,
  // unlike in the German and French tables.
  m["ё"_c1251] = "е"_c1251;
  return m;
}

constexpr ByteMap MakeGermanFold() {
  // Case is folded for the listed letters alone: 'A' and 'Ä' both become 'a', while 'B' stays 'B'.
  // Callers that want case ignored for the whole alphabet must fold it themselves.
  ByteMap m = zq::IdentityByteMap();
  FoldTo(m, zq::W1252<"sSß">, 's');
  FoldTo(m, zq::W1252<"aAäÄ">, 'a');
  FoldTo(m, zq::W1252<"oOöÖ">, 'o');
  FoldTo(m, zq::W1252<"uUüÜ">, 'u');
  return m;
}

constexpr ByteMap MakeFrenchFold() {
  // The accented letters here are the ones zq_codr_is_spec_char accepts for French, and the same
  // holds for German; keep those lists in step when adding a letter.
  ByteMap m = zq::IdentityByteMap();
  FoldTo(m, zq::W1252<"aAàÀâÂ">, 'a');
  FoldTo(m, zq::W1252<"cCçÇ">, 'c');
  FoldTo(m, zq::W1252<"eEèÈéÉêÊëË">, 'e');
  FoldTo(m, zq::W1252<"iIîÎïÏ">, 'i');
  FoldTo(m, zq::W1252<"oOôÔ">, 'o');
  FoldTo(m, zq::W1252<"uUùÙûÛ">, 'u');
  return m;
}

constexpr ByteMap kRussianFold = MakeRussianFold();
constexpr ByteMap kGermanFold = MakeGermanFold();
constexpr ByteMap kFrenchFold = MakeFrenchFold();

bool Contains(const char* set, unsigned char ch) {
  // The loop ends at the set's NUL before comparing it, so a `ch` of 0 is not found.
  for (; *set != '\0'; ++set)
    if (static_cast<unsigned char>(*set) == ch) return true;
  return false;
}

// Counts Russian and Latin letters of text; Windows-1251 Cyrillic is tested
// first, so the Windows-1252 accented letters that share its bytes count as
// Russian.
struct LetterCount {
  long russian = 0;
  long latin = 0;
};

LetterCount CountLetters(const char* text, long maximum, const char* pair) {
  // Bytes accepted by isansialpha count as Latin for pairs other than ENRU and RUEN. With a null
  // pair they are ignored, just as for those two.
  bool wideLatin = pair != nullptr && !zq::AsciiEqualNoCase(pair, "ENRU") && !zq::AsciiEqualNoCase(pair, "RUEN");
  LetterCount count;
  // The limit is tested before the byte is read, so a buffer of `maximum` bytes needs no NUL. A
  // zero or negative limit reads nothing and leaves both counts at 0.
  for (long i = 0; i < maximum && text[i] != '\0'; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (isruansialpha(c))
      ++count.russian;
    else if (_isalpha(c) || (wideLatin && isansialpha(c)))
      ++count.latin;
  }
  return count;
}

// Without the limit a large count could turn into one of the other answers: with a 16-bit short,
// 65536 would become 0 (not Russian) and 65535 would become -1 (undecided).
short ToShort(long n) { return static_cast<short>(n > SHRT_MAX ? SHRT_MAX : n); }

}  // namespace

// An unsigned char index cannot leave the 256 entries, so no lookup function here checks its
// argument.
unsigned char _mactooem(unsigned char ch) { return kMacToOem[ch]; }
char* strmactooem(const char* source, char* target) { return zq::MapText(source, target, kMacToOem); }
// Shares its table with strmactooem, so both names give identical results; strruoemtomac and
// stroemtomac are paired in the same way.
char* strrumactooem(const char* source, char* target) { return zq::MapText(source, target, kMacToOem); }
unsigned char _oemtomac(unsigned char ch) { return kOemToMac[ch]; }
char* stroemtomac(const char* source, char* target) { return zq::MapText(source, target, kOemToMac); }
char* strruoemtomac(const char* source, char* target) { return zq::MapText(source, target, kOemToMac); }

unsigned char _ruansitooem(unsigned char ch) { return kRuAnsiToOem[ch]; }
char* strruansitooem(const char* source, char* target) { return zq::MapText(source, target, kRuAnsiToOem); }
unsigned char _ruoemtoansi(unsigned char ch) { return kRuOemToAnsi[ch]; }
char* strruoemtoansi(const char* source, char* target) { return zq::MapText(source, target, kRuOemToAnsi); }

unsigned char _ansitooem(unsigned char ch) { return kLatinAnsiToOem[ch]; }
char* stransitooem(const char* source, char* target) { return zq::MapText(source, target, kLatinAnsiToOem); }
unsigned char _oemtoansi(unsigned char ch) { return kLatinOemToAnsi[ch]; }
char* stroemtoansi(const char* source, char* target) { return zq::MapText(source, target, kLatinOemToAnsi); }

unsigned char _ansitokoi8(unsigned char ch) { return kAnsiToKoi8[ch]; }
char* stransitokoi8(const char* source, char* target) { return zq::MapText(source, target, kAnsiToKoi8); }
unsigned char _koi8toansi(unsigned char ch) { return kKoi8ToAnsi[ch]; }
char* strkoi8toansi(const char* source, char* target) { return zq::MapText(source, target, kKoi8ToAnsi); }

unsigned char _oemtokoi8(unsigned char ch) { return kOemToKoi8[ch]; }
char* stroemtokoi8(const char* source, char* target) { return zq::MapText(source, target, kOemToKoi8); }
unsigned char _koi8tooem(unsigned char ch) { return kKoi8ToOem[ch]; }
char* strkoi8tooem(const char* source, char* target) { return zq::MapText(source, target, kKoi8ToOem); }

unsigned char _ansitoiso(unsigned char ch) { return kAnsiToIso[ch]; }
char* stransitoiso(const char* source, char* target) { return zq::MapText(source, target, kAnsiToIso); }
unsigned char _isotoansi(unsigned char ch) { return kIsoToAnsi[ch]; }
char* strisotoansi(const char* source, char* target) { return zq::MapText(source, target, kIsoToAnsi); }

unsigned char _oemtoiso(unsigned char ch) { return kOemToIso[ch]; }
char* stroemtoiso(const char* source, char* target) { return zq::MapText(source, target, kOemToIso); }
unsigned char _isotooem(unsigned char ch) { return kIsoToOem[ch]; }
char* strisotooem(const char* source, char* target) { return zq::MapText(source, target, kIsoToOem); }

char* stransitohtml(const char* source, char* target, std::size_t targetSize) {
  if (target == nullptr || targetSize == 0) return nullptr;
  std::size_t pos = 0;
  bool fits = true;
  if (source != nullptr) {
    for (; *source != '\0'; ++source) {
      unsigned char c = static_cast<unsigned char>(*source);
      if (!isruansialpha(c)) {
        // One byte for the character and one for the NUL must remain.
        if (pos + 1 >= targetSize) { fits = false; break; }
        target[pos++] = *source;
        continue;
      }
      // Asks for all six characters of the reference plus the NUL up front, so the text cannot end
      // in half a reference.
      if (pos + 6 >= targetSize) { fits = false; break; }
      target[pos++] = '&';
      target[pos++] = '#';
      // The letters' values start at 168 (0xA8), so there are three digits without padding, the
      // form strhtmltoansi expects. А is 192: 192 / 100 = 1, 19 % 10 = 9 and 192 % 10 = 2 give
      // "&#192;".
      target[pos++] = static_cast<char>('0' + c / 100);
      target[pos++] = static_cast<char>('0' + c / 10 % 10);
      target[pos++] = static_cast<char>('0' + c % 10);
      target[pos++] = ';';
    }
  }
  target[pos] = '\0';
  return fits ? target + pos : nullptr;
}

char* stransitohtml(const char* source, char* target) {
  // The caller sizes the target for six bytes per source byte.
  std::size_t size = (source != nullptr ? std::strlen(source) : 0) * 6 + 1;
  // The size is worked out from the source and says nothing about the real target, so the caller
  // must provide that much. Two source bytes give 13, enough for two references and the NUL, so
  // the size check cannot stop the loop. A null target still returns null.
  return stransitohtml(source, target, size);
}

char* strhtmltoansi(const char* source, char* target) {
  if (target == nullptr) return nullptr;
  // `out` does not overtake `in`, since a reference shrinks from six bytes to one and all else is
  // copied one for one. That is what allows converting in place.
  std::size_t in = 0, out = 0;
  if (source != nullptr) {
    while (source[in] != '\0') {
      const char* s = source + in;
      // The order of the tests matters: each character is looked at only after the one before it
      // proved not to be NUL, so a text ending in "&#1" is not read beyond its end.
      if (s[0] == '&' && s[1] == '#' && _isdigit(static_cast<unsigned char>(s[2])) &&
          _isdigit(static_cast<unsigned char>(s[3])) && _isdigit(static_cast<unsigned char>(s[4])) && s[5] == ';') {
        // "&#192;" gives 192 and "&#448;" gives the same byte, as 448 - 256 = 192. "&#000;",
        // "&#256;", "&#512;" and "&#768;" give 0.
        int value = ((s[2] - '0') * 100 + (s[3] - '0') * 10 + (s[4] - '0')) % 256;
        // A NUL would cut the text short: such a reference stays as written.
        if (value != 0) {
          target[out++] = static_cast<char>(value);
          in += 6;
          // Reading resumes after the semicolon, so the output is not scanned again: "&#038;#192;"
          // becomes the text "&#192;", not a letter.
          continue;
        }
      }
      // Copies one byte even when a reference was refused, so the search starts again at the next
      // character and "&&#192;" still has its reference converted.
      target[out++] = source[in++];
    }
  }
  target[out] = '\0';
  return target + out;
}

char* zq_codr_ee(char* text) {
  if (text == nullptr) return text;
  for (char* p = text; *p != '\0'; ++p)
    if (static_cast<unsigned char>(*p) == "ё"_c1251) *p = static_cast<char>("е"_c1251);
  return text;
}

namespace {
// Two bytes for each source byte plus the NUL is the longest possible result, so with this size
// Expand does not stop early. The target must really be that large.
std::size_t ExpandSize(const char* source) { return (source != nullptr ? std::strlen(source) : 0) * 2 + 1; }
}  // namespace

int zq_codr_oem_ss(const char* source, char* target, std::size_t targetSize) {
  // The byte belongs to cp850. In cp866 the same 0xE1 is с, so Russian OEM text passed here would
  // have each с replaced.
  return Expand(source, target, targetSize, 0xE1, "ss");
}
int zq_codr_ansi_ss(const char* source, char* target, std::size_t targetSize) {
  return Expand(source, target, targetSize, zq::cp1252(U'ß'), "ss");
}
int zq_codr_ansi_oe(const char* source, char* target, std::size_t targetSize) {
  return Expand(source, target, targetSize, zq::cp1252(U'œ'), "oe");
}
int zq_codr_oem_ss(const char* source, char* target) {
  // A null target gives 0 here, while the overload with a size gives -1.
  return target == nullptr ? 0 : zq_codr_oem_ss(source, target, ExpandSize(source));
}
int zq_codr_ansi_ss(const char* source, char* target) {
  return target == nullptr ? 0 : zq_codr_ansi_ss(source, target, ExpandSize(source));
}
int zq_codr_ansi_oe(const char* source, char* target) {
  return target == nullptr ? 0 : zq_codr_ansi_oe(source, target, ExpandSize(source));
}

namespace {

// The plain spelling of each Windows-1252 byte: up to two ASCII characters.
struct PlainSpelling {
  // Two characters and a NUL, so an entry can be used directly as a C string.
  char text[3];
};
using PlainSpellingMap = std::array<PlainSpelling, 256>;

template <std::size_t N>
constexpr void SpellAs(PlainSpellingMap& m, const std::array<char, N>& letters, const char* plain) {
  for (std::size_t i = 0; i + 1 < N; ++i) {
    PlainSpelling& p = m[static_cast<unsigned char>(letters[i])];
    p.text[0] = plain[0];
    // For a one-letter spelling this copies its NUL, which ends the entry there. Spellings longer
    // than two characters would be cut.
    p.text[1] = plain[1];
    p.text[2] = '\0';
  }
}

constexpr PlainSpellingMap MakePlainLatin(bool german) {
  PlainSpellingMap m{};
  // Layers are applied in order: ASCII as itself and '?' above it, then shared punctuation, then
  // letter spellings. A high byte missing from the later layers therefore stays '?'.
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = {{static_cast<char>(i < 0x80 ? i : '?'), '\0', '\0'}};
  // Punctuation that reads the same in both code pages keeps its byte.
  constexpr const auto& shared1252 = zq::W1252<"«»–—‘’‚“”„…•†‡‰‹›™¦§©¬®°±µ¶·¤">;
  constexpr const auto& shared1251 = zq::W1251<"«»–—‘’‚“”„…•†‡‰‹›™¦§©¬®°±µ¶·¤">;
  // The two literals are compared position by position, so they must list the same characters in
  // the same order. « is 0xAB in both and keeps its byte; a character with differing bytes would
  // stay '?'.
  for (std::size_t i = 0; i + 1 < shared1252.size(); ++i)
    if (shared1252[i] == shared1251[i]) m[static_cast<unsigned char>(shared1252[i])].text[0] = shared1252[i];
  SpellAs(m, zq::W1252<"àáâãå">, "a");
  SpellAs(m, zq::W1252<"ÀÁÂÃÅ">, "A");
  SpellAs(m, zq::W1252<"ç">, "c");
  SpellAs(m, zq::W1252<"Ç">, "C");
  SpellAs(m, zq::W1252<"èéêë">, "e");
  SpellAs(m, zq::W1252<"ÈÉÊË">, "E");
  SpellAs(m, zq::W1252<"ìíîï">, "i");
  SpellAs(m, zq::W1252<"ÌÍÎÏ">, "I");
  SpellAs(m, zq::W1252<"ñ">, "n");
  SpellAs(m, zq::W1252<"Ñ">, "N");
  SpellAs(m, zq::W1252<"òóôõø">, "o");
  SpellAs(m, zq::W1252<"ÒÓÔÕØ">, "O");
  SpellAs(m, zq::W1252<"ùúû">, "u");
  SpellAs(m, zq::W1252<"ÙÚÛ">, "U");
  SpellAs(m, zq::W1252<"ýÿ">, "y");
  SpellAs(m, zq::W1252<"ÝŸ">, "Y");
  SpellAs(m, zq::W1252<"š">, "s");
  SpellAs(m, zq::W1252<"Š">, "S");
  SpellAs(m, zq::W1252<"ž">, "z");
  SpellAs(m, zq::W1252<"Ž">, "Z");
  SpellAs(m, zq::W1252<"ð">, "d");
  SpellAs(m, zq::W1252<"Ð">, "D");
  SpellAs(m, zq::W1252<"þ">, "th");
  SpellAs(m, zq::W1252<"Þ">, "Th");
  SpellAs(m, zq::W1252<"ß">, "ss");
  SpellAs(m, zq::W1252<"æ">, "ae");
  SpellAs(m, zq::W1252<"Æ">, "Ae");
  SpellAs(m, zq::W1252<"œ">, "oe");
  SpellAs(m, zq::W1252<"Œ">, "Oe");
  // The six umlauts are the sole difference between the two tables. A capital takes a small second
  // letter, so "Ärger" becomes "Aerger" with the German table and "Arger" with the other.
  SpellAs(m, zq::W1252<"ä">, german ? "ae" : "a");
  SpellAs(m, zq::W1252<"Ä">, german ? "Ae" : "A");
  SpellAs(m, zq::W1252<"ö">, german ? "oe" : "o");
  SpellAs(m, zq::W1252<"Ö">, german ? "Oe" : "O");
  SpellAs(m, zq::W1252<"ü">, german ? "ue" : "u");
  SpellAs(m, zq::W1252<"Ü">, german ? "Ue" : "U");
  return m;
}

constexpr PlainSpellingMap kPlainLatin = MakePlainLatin(false);
constexpr PlainSpellingMap kPlainGerman = MakePlainLatin(true);

}  // namespace

int zq_codr_plain_latin(const char* source, char* target, std::size_t targetSize, const char* pair) {
  if (target == nullptr || targetSize == 0) return -1;
  // A null or empty pair counts as not German and selects the general table.
  const PlainSpellingMap& map = zq_codr_is_language(pair, "DE") != 0 ? kPlainGerman : kPlainLatin;
  std::size_t pos = 0;
  for (; source != nullptr && *source != '\0'; ++source) {
    const char* plain = map[static_cast<unsigned char>(*source)].text;
    const std::size_t need = std::strlen(plain);
    // A two-letter spelling is not split. "für" for a German pair needs f, ue, r and a NUL, five
    // bytes; with four, the loop stops at r, leaves "fue" and returns -1.
    if (pos + need >= targetSize) {
      target[pos] = '\0';
      return -1;
    }
    std::memcpy(target + pos, plain, need);
    pos += need;
  }
  target[pos] = '\0';
  // The NUL is not counted, and a null or empty source gives 0, so success must be told from
  // failure by the sign.
  return static_cast<int>(pos);
}

int zq_codr_is_language(const char* pair, const char* language) {
  if (pair == nullptr || language == nullptr || *pair == '\0' || *language == '\0') return 0;
  // The result is the character code in the pair's own case, 'D' for "DERU" and 'd' for "deru";
  // compare it with 0, not with 1 or true.
  int yes = static_cast<unsigned char>(pair[0]);
  // Equality is tested first, so two equal codes match even for a language outside the four below.
  if (zq::AsciiEqualNoCase(pair, language)) return yes;
  if (zq_locl_is_en_language(pair) && zq_locl_is_en_language(language)) return yes;
  if (zq_locl_is_de_language(pair) && zq_locl_is_de_language(language)) return yes;
  if (zq_locl_is_fr_language(pair) && zq_locl_is_fr_language(language)) return yes;
  if (zq_locl_is_ru_language(pair) && zq_locl_is_ru_language(language)) return yes;
  return 0;
}

char* zq_codr_create_spec_chars(char* target, const char* source, const char* pair) {
  if (target == nullptr || source == nullptr || pair == nullptr) return nullptr;
  SpecLanguage language = SpecLanguageOf(pair);
  if (language == SpecLanguage::kNone) return nullptr;
  std::size_t in = 0, out = 0;
  while (source[in] != '\0') {
    unsigned char letter = static_cast<unsigned char>(source[in]);
    // Reading one ahead stays inside the text, because source[in] is not NUL. At the last
    // character the mark is the NUL, and that character is copied alone.
    unsigned char mark = static_cast<unsigned char>(source[in + 1]);
    unsigned char composed = 0;
    if (mark != 0)
      composed = language == SpecLanguage::kGerman ? GermanCompose(letter, mark) : FrenchCompose(letter, mark);
    if (composed != 0) {
      // Both input bytes are used up by one output byte, so the result is not combined with a
      // further mark and writing stays behind reading when the buffers are the same.
      target[out++] = static_cast<char>(composed);
      in += 2;
    } else {
      target[out++] = source[in++];
    }
  }
  target[out] = '\0';
  return target + out;
}

short zq_codr_is_spec_char(short ch, const char* pair) {
  // A byte may come widened from a plain (signed) char.
  if (ch < -128 || ch > 255) return 0;
  // The cast brings both forms of a byte together: ä may arrive as 228 or, from a signed char, as
  // -28, and both become 228.
  unsigned char c = static_cast<unsigned char>(ch);
  if (c == 0 || pair == nullptr) return 0;
  const char* letters = nullptr;
  if (zq_locl_is_ru_language(pair))
    letters = "ё"_w1251;
  else if (zq_locl_is_de_language(pair))
    letters = "äÄöÖüÜß"_w1252;
  else if (zq_locl_is_fr_language(pair))
    letters = "àÀâÂçÇèÈéÉêÊëËîÎïÏôÔùÙûÛ"_w1252;
  // Returns the unsigned value, so a caller that passed -28 gets 228 back rather than its own
  // argument.
  return letters != nullptr && Contains(letters, c) ? static_cast<short>(c) : 0;
}

unsigned char zq_codr_base_member(unsigned char ch, const char* pair) {
  // Without a pair, or with a source language that is none of the three below, the character comes
  // back as it was, case included.
  if (pair == nullptr) return ch;
  if (zq_locl_is_ru_language(pair)) return kRussianFold[ch];
  if (zq_locl_is_de_language(pair)) return kGermanFold[ch];
  if (zq_locl_is_fr_language(pair)) return kFrenchFold[ch];
  return ch;
}

short IsWordRuLanguage(const char* word, const char* pair) {
  if (word == nullptr) return -1;
  // LONG_MAX leaves the NUL as the practical end of the word, so the word must be terminated.
  LetterCount count = CountLetters(word, LONG_MAX, pair);
  // Testing for a nonzero Latin count keeps a word without letters out of this branch; 0 against 0
  // goes on to -1. Two Latin and two Russian letters give 0, one Latin and three Russian give 3.
  if (count.latin != 0 && count.latin >= count.russian) return 0;
  return count.russian != 0 ? ToShort(count.russian) : -1;
}

short IsBufRuLanguage(const char* buffer, short maximum, const char* pair) {
  if (buffer == nullptr) return -1;
  LetterCount count = CountLetters(buffer, maximum, pair);
  // Equal counts include 0 against 0, so an empty buffer, one without letters and a `maximum` of 0
  // or less all give -1.
  if (count.russian == count.latin) return -1;
  if (count.latin > count.russian) return 0;
  return ToShort(count.russian);
}
