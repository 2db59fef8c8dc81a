/*
 * Answers questions about single bytes (letter, digit, case, punctuation, vowel, consonant) and
 * changes case in OEM, ANSI and plain ASCII text. The answers come from tables built at compile
 * time: one array of class bits, one byte map per coding and direction, and one byte set per
 * letter list. Being constant, they need no setup call and can be read from several threads at
 * once. The public functions are thin lookups into these tables. Those that take a language and a
 * coding first choose one of five forms of the test, and the punctuation tests take the coding
 * alone.
 */
#include "common/char_class.h"

#include <array>
#include <cstdint>
#include <utility>

#include "common/byte_map.h"
#include "common/cp_literal.h"
#include "common/language.h"
#include "common/latin_pairs.h"

namespace {

using namespace zq::literals;

// Class bits of one byte, one table for every coding.
enum ClassBit : std::uint16_t {
  // The bits are independent, because one byte value means different letters in different codings.
  // 0xE0 is р in cp866 and а in Windows-1251, so it carries both kRuOemLower and kRuAnsiLower, and
  // the caller's mask decides which reading counts.
  kUpper = 1 << 0,        // ASCII A-Z
  kLower = 1 << 1,        // ASCII a-z
  kDigit = 1 << 2,        // 0-9
  kXdigit = 1 << 3,       // 0-9 A-F a-f
  kCntrl = 1 << 4,        // control characters and DEL
  kSpace = 1 << 5,        // HT LF VT FF CR and blank
  kOemUpper = 1 << 6,     // upper-case letter of the Latin pair table, cp850
  kOemLower = 1 << 7,     // lower-case letter of the Latin pair table, cp850
  kAnsiUpper = 1 << 8,    // upper-case letter of the Latin pair table, Windows-1252
  kAnsiLower = 1 << 9,    // lower-case letter of the Latin pair table, Windows-1252
  kRuOemUpper = 1 << 10,  // Russian capital, cp866
  kRuOemLower = 1 << 11,  // Russian small letter, cp866
  kRuAnsiUpper = 1 << 12, // Russian capital, Windows-1251
  kRuAnsiLower = 1 << 13, // Russian small letter, Windows-1251
};

constexpr bool In(int c, int lo, int hi) { return c >= lo && c <= hi; }

constexpr std::array<std::uint16_t, 256> MakeClasses() {
  std::array<std::uint16_t, 256> t{};
  for (int c = 0; c < 256; ++c) {
    std::uint16_t bits = 0;
    if (In(c, 'A', 'Z')) bits |= kUpper;
    if (In(c, 'a', 'z')) bits |= kLower;
    if (In(c, '0', '9')) bits |= kDigit;
    if (In(c, '0', '9') || In(c, 'A', 'F') || In(c, 'a', 'f')) bits |= kXdigit;
    // The tests are separate ifs, not a chain, so a byte can join several classes: HT (0x09)
    // becomes a control character here and a space on the next line.
    if (c < 0x20 || c == 0x7F) bits |= kCntrl;
    if (In(c, 0x09, 0x0D) || c == ' ') bits |= kSpace;
    // cp866: А-Я 0x80-0x9F, а-п 0xA0-0xAF, р-я 0xE0-0xEF, Ё 0xF0, ё 0xF1.
    if (In(c, 0x80, 0x9F) || c == 0xF0) bits |= kRuOemUpper;
    // The small letters lie in two blocks in cp866. The bytes between them, 0xB0 to 0xDF, are not
    // letters there and get no Russian OEM bit.
    if (In(c, 0xA0, 0xAF) || In(c, 0xE0, 0xEF) || c == 0xF1) bits |= kRuOemLower;
    // Windows-1251: А-Я 0xC0-0xDF, а-я 0xE0-0xFF, Ё 0xA8, ё 0xB8.
    if (In(c, 0xC0, 0xDF) || c == 0xA8) bits |= kRuAnsiUpper;
    if (In(c, 0xE0, 0xFF) || c == 0xB8) bits |= kRuAnsiLower;
    t[c] = bits;
  }
  // The Latin bits are or-ed in so that the Russian and ASCII bits set above survive. 0x8C, which
  // the OEM column holds both as a small letter and as a capital, ends up with both kOemLower and
  // kOemUpper.
  for (const zq::LatinPair& p : zq::kLatinPairs) {
    t[p.oemUpper] |= kOemUpper;
    t[p.oemLower] |= kOemLower;
    t[p.ansiUpper] |= kAnsiUpper;
    t[p.ansiLower] |= kAnsiLower;
  }
  return t;
}

constexpr std::array<std::uint16_t, 256> kClasses = MakeClasses();

// Ties the bare hex bounds in MakeClasses to the bytes the code-page literals produce; the build
// stops if the two ever disagree.
static_assert("Ё"_c1251 == 0xA8 && "ё"_c1251 == 0xB8 && "А"_c1251 == 0xC0 && "я"_c1251 == 0xFF);

// True when the byte has at least one of the bits asked for, so a mask of several classes means
// "any of these". The unsigned parameter keeps the index within 0 to 255, even when a caller
// passes a plain char with its high bit set.
short Has(unsigned char ch, std::uint16_t bits) { return (kClasses[ch] & bits) != 0 ? 1 : 0; }

using CaseMap = zq::ByteMap;

constexpr CaseMap MakeAsciiUpper() {
  CaseMap m = zq::IdentityByteMap();
  for (int c = 'a'; c <= 'z'; ++c) m[c] = static_cast<unsigned char>(c - 0x20);
  return m;
}

constexpr CaseMap MakeAsciiLower() {
  CaseMap m = zq::IdentityByteMap();
  for (int c = 'A'; c <= 'Z'; ++c) m[c] = static_cast<unsigned char>(c + 0x20);
  return m;
}

// The OEM column of the pair table holds 0x8C twice (î and the œ row's
// capital); the first entry found, reading each pair lower case first,
// decides which letter a byte is, so î stays î under both maps.
constexpr CaseMap MakeOemCase(bool upper) {
  CaseMap m = upper ? MakeAsciiUpper() : MakeAsciiLower();
  std::array<bool, 256> seen{};
  for (const zq::LatinPair& p : zq::kLatinPairs) {
    // The small letter is marked as seen in both directions, although only the upper map writes an
    // entry for it. Without the mark, a later row with the same byte as its capital would change
    // that byte in the lower map. The order of the rows in the pair table therefore matters.
    if (!seen[p.oemLower]) {
      seen[p.oemLower] = true;
      if (upper) m[p.oemLower] = p.oemUpper;
    }
    if (!seen[p.oemUpper]) {
      seen[p.oemUpper] = true;
      if (!upper) m[p.oemUpper] = p.oemLower;
    }
  }
  return m;
}

// Windows-1252 case pairs: the Latin-1 letters 0xC0-0xDE / 0xE0-0xFE (but
// × and ÷), and Š š, Œ œ, Ž ž, Ÿ ÿ.
constexpr CaseMap MakeAnsiCase(bool upper) {
  CaseMap m = upper ? MakeAsciiUpper() : MakeAsciiLower();
  // The range stops at 0xDE because 0xDF is ß, which has no capital in this code page and stays as
  // it is. Skipping × (0xD7) also leaves ÷ (0xF7), its counterpart 0x20 higher, untouched.
  for (int c = 0xC0; c <= 0xDE; ++c) {
    if (c == zq::cp1252(U'×')) continue;
    if (upper)
      m[c + 0x20] = static_cast<unsigned char>(c);
    else
      m[c] = static_cast<unsigned char>(c + 0x20);
  }
  // These pairs do not lie 0x20 apart, so they are listed one by one; ÿ is 0xFF but its capital Ÿ
  // is 0x9F.
  const std::pair<unsigned char, unsigned char> extra[] = {
      {zq::cp1252(U'š'), zq::cp1252(U'Š')},
      {zq::cp1252(U'œ'), zq::cp1252(U'Œ')},
      {zq::cp1252(U'ž'), zq::cp1252(U'Ž')},
      {zq::cp1252(U'ÿ'), zq::cp1252(U'Ÿ')},
  };
  for (auto [lower, up] : extra) {
    if (upper)
      m[lower] = up;
    else
      m[up] = lower;
  }
  return m;
}

// cp866: the ASCII letters are left to the ASCII maps.
constexpr CaseMap MakeRuOemCase(bool upper) {
  CaseMap m = zq::IdentityByteMap();
  // Each step handles two letters, one from each half of the alphabet, since the distance between
  // the cases differs: а-п lie 0x20 above their capitals, р-я 0x50 above. For c = 0 the upper map
  // sends 0xA0 to 0x80 and 0xE0 to 0x90.
  for (int c = 0; c < 16; ++c) {
    if (upper) {
      m[0xA0 + c] = static_cast<unsigned char>(0x80 + c);  // а-п
      m[0xE0 + c] = static_cast<unsigned char>(0x90 + c);  // р-я
    } else {
      m[0x80 + c] = static_cast<unsigned char>(0xA0 + c);
      m[0x90 + c] = static_cast<unsigned char>(0xE0 + c);
    }
  }
  if (upper)
    m[0xF1] = 0xF0;
  else
    m[0xF0] = 0xF1;
  return m;
}

// Windows-1251: Russian letters and, unlike cp866, the ASCII letters too.
constexpr CaseMap MakeRuAnsiCase(bool upper) {
  CaseMap m = upper ? MakeAsciiUpper() : MakeAsciiLower();
  for (int c = 0xC0; c <= 0xDF; ++c) {
    if (upper)
      m[c + 0x20] = static_cast<unsigned char>(c);
    else
      m[c] = static_cast<unsigned char>(c + 0x20);
  }
  // Ё and ё lie outside the alphabet's block, at 0xA8 and 0xB8, only 0x10 apart, so the loop
  // cannot reach them.
  if (upper)
    m["ё"_c1251] = "Ё"_c1251;
  else
    m["Ё"_c1251] = "ё"_c1251;
  return m;
}

constexpr CaseMap kAsciiUpper = MakeAsciiUpper();
constexpr CaseMap kAsciiLower = MakeAsciiLower();
constexpr CaseMap kOemUpperMap = MakeOemCase(true);
constexpr CaseMap kOemLowerMap = MakeOemCase(false);
constexpr CaseMap kAnsiUpperMap = MakeAnsiCase(true);
constexpr CaseMap kAnsiLowerMap = MakeAnsiCase(false);
constexpr CaseMap kRuOemUpperMap = MakeRuOemCase(true);
constexpr CaseMap kRuOemLowerMap = MakeRuOemCase(false);
constexpr CaseMap kRuAnsiUpperMap = MakeRuAnsiCase(true);
constexpr CaseMap kRuAnsiLowerMap = MakeRuAnsiCase(false);

// Changes the text in place and returns its start, whereas MapText returns the position of the
// NUL. The length stays the same, and a null text comes back as null.
char* MapString(char* text, const CaseMap& map) {
  zq::MapText(text, text, map);
  return text;
}

// A set of bytes, for the vowel and consonant tests.
using ByteSet = std::array<bool, 256>;

template <std::size_t N>
constexpr ByteSet MakeSet(const std::array<char, N>& text) {
  ByteSet s{};
  // The last element is the terminating NUL and is left out, so byte 0 belongs to no set.
  for (std::size_t i = 0; i + 1 < N; ++i) s[static_cast<unsigned char>(text[i])] = true;
  return s;
}

// The lists hold small letters only, so a capital is neither vowel nor consonant to the tests
// built on them; callers need to lower the case first. й and ь count as vowels here, ъ as a
// consonant.
constexpr auto& kRuVowels = zq::W1251<"йьаеиоуэюяы">;
constexpr auto& kRuConsonants = zq::W1251<"бвгджзклмнпрстфхцчшщъ">;
// This list and the next are paired by position: з-с, б-п, д-т, г-к, в-ф, щ-ш. Reordering one
// without the other would change the results of Partner.
constexpr auto& kRuVoiced = zq::W1251<"збдгвщ">;
constexpr auto& kRuVoiceless = zq::W1251<"спткфш">;
constexpr auto& kDeVowels = zq::W1252<"aeiouyäüö">;
// h stands here and in kLatinConsonants as well, so for French it passes both the vowel and the
// consonant test.
constexpr auto& kFrVowels = zq::W1252<"aeiouyhàâéêëîïôùû">;
constexpr auto& kEnVowels = zq::W1252<"aeiouy">;
constexpr auto& kLatinConsonants = zq::W1252<"bcdfghjklmnpqrstvwxz">;

// The sizes include the terminating NUL: 11 vowels make 12, 21 consonants make 22. Any edit to a
// list has to change its number here.
static_assert(kRuVowels.size() == 12 && kRuConsonants.size() == 22);
static_assert(kRuVoiced.size() == 7 && kRuVoiceless.size() == 7);
static_assert(zq::AllCyrillic(kRuVowels) && zq::AllCyrillic(kRuConsonants) && zq::AllCyrillic(kRuVoiced) &&
              zq::AllCyrillic(kRuVoiceless));
static_assert(kDeVowels.size() == 10 && kFrVowels.size() == 18 && kEnVowels.size() == 7 &&
              kLatinConsonants.size() == 21);

constexpr ByteSet kRuVowelSet = MakeSet(kRuVowels);
constexpr ByteSet kRuConsonantSet = MakeSet(kRuConsonants);
constexpr ByteSet kRuVoicedSet = MakeSet(kRuVoiced);
constexpr ByteSet kRuVoicelessSet = MakeSet(kRuVoiceless);
constexpr ByteSet kDeVowelSet = MakeSet(kDeVowels);
constexpr ByteSet kFrVowelSet = MakeSet(kFrVowels);
constexpr ByteSet kEnVowelSet = MakeSet(kEnVowels);
constexpr ByteSet kLatinConsonantSet = MakeSet(kLatinConsonants);

// Returns the byte itself as the true value, not 1: а in Windows-1251 gives 224. Callers should
// compare with 0.
short InSet(unsigned char ch, const ByteSet& set) { return ch != 0 && set[ch] ? static_cast<short>(ch) : 0; }

// Finds the byte in one list and returns the letter at the same place in the other; a byte that is
// not listed comes back unchanged. From voiced to voiceless, д at index 2 gives т, while л stays
// л. The shared N makes lists of unequal length a compile error.
template <std::size_t N>
unsigned char Partner(unsigned char ch, const std::array<char, N>& from, const std::array<char, N>& to) {
  for (std::size_t i = 0; i + 1 < N; ++i)
    if (static_cast<unsigned char>(from[i]) == ch) return static_cast<unsigned char>(to[i]);
  return ch;
}

constexpr short kInternalCoding = 1;

}  // namespace

// ASCII.
short _isupper(unsigned char ch) { return Has(ch, kUpper); }
short _islower(unsigned char ch) { return Has(ch, kLower); }
short _isalpha(unsigned char ch) { return Has(ch, kUpper | kLower); }
short _isalnum(unsigned char ch) { return Has(ch, kUpper | kLower | kDigit); }
short _isdigit(unsigned char ch) { return Has(ch, kDigit); }
short _isxdigit(unsigned char ch) { return Has(ch, kXdigit); }
short _iscntrl(unsigned char ch) { return Has(ch, kCntrl); }
short _isspace(unsigned char ch) { return Has(ch, kSpace); }
unsigned char __toupper(unsigned char ch) { return kAsciiUpper[ch]; }
unsigned char __tolower(unsigned char ch) { return kAsciiLower[ch]; }
char* __strupr(char* text) { return MapString(text, kAsciiUpper); }
char* __strlwr(char* text) { return MapString(text, kAsciiLower); }

// Latin OEM.
short isoemupper(unsigned char ch) { return Has(ch, kUpper | kOemUpper); }
short isoemlower(unsigned char ch) { return Has(ch, kLower | kOemLower); }
short isoemalpha(unsigned char ch) { return Has(ch, kUpper | kLower | kOemUpper | kOemLower); }
short isoemalnum(unsigned char ch) { return Has(ch, kUpper | kLower | kDigit | kOemUpper | kOemLower); }
unsigned char tooemupper(unsigned char ch) { return kOemUpperMap[ch]; }
unsigned char tooemlower(unsigned char ch) { return kOemLowerMap[ch]; }
char* stroemupr(char* text) { return MapString(text, kOemUpperMap); }
char* stroemlwr(char* text) { return MapString(text, kOemLowerMap); }

// Latin ANSI.
short isansiupper(unsigned char ch) { return Has(ch, kUpper | kAnsiUpper); }
short isansilower(unsigned char ch) { return Has(ch, kLower | kAnsiLower); }
short isansialpha(unsigned char ch) { return Has(ch, kUpper | kLower | kAnsiUpper | kAnsiLower); }
short isansialnum(unsigned char ch) { return Has(ch, kUpper | kLower | kDigit | kAnsiUpper | kAnsiLower); }
unsigned char toansiupper(unsigned char ch) { return kAnsiUpperMap[ch]; }
unsigned char toansilower(unsigned char ch) { return kAnsiLowerMap[ch]; }
char* stransiupr(char* text) { return MapString(text, kAnsiUpperMap); }
char* stransilwr(char* text) { return MapString(text, kAnsiLowerMap); }

// Russian OEM.
short isruoemupper(unsigned char ch) { return Has(ch, kRuOemUpper); }
short isruoemlower(unsigned char ch) { return Has(ch, kRuOemLower); }
// The Russian tests leave out ASCII letters: 'a' is no letter here, though the alnum form does
// accept the digits 0-9.
short isruoemalpha(unsigned char ch) { return Has(ch, kRuOemUpper | kRuOemLower); }
short isruoemalnum(unsigned char ch) { return Has(ch, kRuOemUpper | kRuOemLower | kDigit); }
unsigned char toruoemupper(unsigned char ch) { return kRuOemUpperMap[ch]; }
unsigned char toruoemlower(unsigned char ch) { return kRuOemLowerMap[ch]; }
char* strruoemupr(char* text) { return MapString(text, kRuOemUpperMap); }
char* strruoemlwr(char* text) { return MapString(text, kRuOemLowerMap); }

// Russian ANSI.
short isruansiupper(unsigned char ch) { return Has(ch, kRuAnsiUpper); }
short isruansilower(unsigned char ch) { return Has(ch, kRuAnsiLower); }
short isruansialpha(unsigned char ch) { return Has(ch, kRuAnsiUpper | kRuAnsiLower); }
short isruansialnum(unsigned char ch) { return Has(ch, kRuAnsiUpper | kRuAnsiLower | kDigit); }
// Reaches further than isruansialpha: 'a' fails that test, yet this map turns it into 'A'.
// toruoemupper leaves ASCII letters alone.
unsigned char toruansiupper(unsigned char ch) { return kRuAnsiUpperMap[ch]; }
unsigned char toruansilower(unsigned char ch) { return kRuAnsiLowerMap[ch]; }
char* strruansiupr(char* text) { return MapString(text, kRuAnsiUpperMap); }
char* strruansilwr(char* text) { return MapString(text, kRuAnsiLowerMap); }

// By language and coding.
namespace {

// One test in its five forms: Russian and Latin OEM, Russian and Latin ANSI,
// and plain ASCII.
struct TestForms {
  short (*ruOem)(unsigned char);
  short (*oem)(unsigned char);
  short (*ruAnsi)(unsigned char);
  short (*ansi)(unsigned char);
  short (*ascii)(unsigned char);
};

// Codings other than 0 (OEM) and 1 (ANSI) fall back to the ASCII test whatever the language, so no
// byte above 0x7F is a letter there.
short ByLanguageAndCoding(unsigned char ch, const char* language, int coding, const TestForms& test) {
  bool russian = zq_locl_is_ru_language(language) != 0;
  switch (coding) {
    case 0: return russian ? test.ruOem(ch) : test.oem(ch);
    case 1: return russian ? test.ruAnsi(ch) : test.ansi(ch);
    default: return test.ascii(ch);
  }
}

// The order must follow the fields of TestForms. All five have the same type, so two swapped
// entries would still compile and quietly test the wrong code page.
constexpr TestForms kAlphaTests{isruoemalpha, isoemalpha, isruansialpha, isansialpha, _isalpha};
constexpr TestForms kUpperTests{isruoemupper, isoemupper, isruansiupper, isansiupper, _isupper};
constexpr TestForms kLowerTests{isruoemlower, isoemlower, isruansilower, isansilower, _islower};

}  // namespace

short ischalpha(unsigned char ch, const char* language, int coding) {
  return ByLanguageAndCoding(ch, language, coding, kAlphaTests);
}
short ischupper(unsigned char ch, const char* language, int coding) {
  return ByLanguageAndCoding(ch, language, coding, kUpperTests);
}
short ischlower(unsigned char ch, const char* language, int coding) {
  return ByLanguageAndCoding(ch, language, coding, kLowerTests);
}

short IsUCharAlpha(unsigned char ch, const char* language, int coding) { return ischalpha(ch, language, coding); }

// Punctuation.
short ischpunct(unsigned char ch, int coding) {
  std::uint16_t word = kUpper | kLower | kDigit | (coding == 1 ? kRuAnsiUpper | kRuAnsiLower : kRuOemUpper | kRuOemLower);
  // Punctuation means whatever is not an ASCII letter, a digit or a Russian letter of the coding,
  // so blanks, control characters and even NUL give 1. Any coding but 1 is read as cp866.
  return Has(ch, word) ? 0 : 1;
}

// 0x82 is the low single quotation mark of the Windows code pages, which looks like a comma.
short iscomma(unsigned char ch, int coding) { return ch == ',' || (coding == 1 && ch == 0x82) ? 1 : 0; }

short isdash(unsigned char ch, int coding) {
  if (ch == '-') return 1;
  // Beyond the hyphen, ANSI text has the en dash (0x96), the em dash (0x97) and the soft hyphen
  // (0xAD); the control byte 0x1E is accepted too.
  return coding == 1 && (ch == 0x96 || ch == 0x97 || ch == 0xAD || ch == 0x1E) ? 1 : 0;
}

short isapostrophe(unsigned char ch, int coding) {
  if (ch == '\'' || ch == '`') return 1;
  return coding == 1 && (ch == 0x91 || ch == 0x92 || ch == 0xB4) ? 1 : 0;
}

// Tests for double quotation marks, not the question mark: '"' in every coding, and in ANSI also
// the low and curly quotes and the guillemets « (0xAB) and » (0xBB).
short isqmark(unsigned char ch, int coding) {
  if (ch == '"') return 1;
  return coding == 1 && (ch == 0x84 || ch == 0x93 || ch == 0x94 || ch == 0xAB || ch == 0xBB) ? 1 : 0;
}

// The IsSource tests fix the coding at the internal one, 1, so they expect text already converted
// to the ANSI code page.
short IsSourcePunct(unsigned char ch) { return ischpunct(ch, kInternalCoding); }
short IsSourceComma(unsigned char ch) { return iscomma(ch, kInternalCoding); }
short IsSourceDash(unsigned char ch) { return isdash(ch, kInternalCoding); }
short IsSourceApostrophe(unsigned char ch) { return isapostrophe(ch, kInternalCoding); }
short IsSourceQmark(unsigned char ch) { return isqmark(ch, kInternalCoding); }
short zq_codr_get_internal_code() { return kInternalCoding; }

// Vowels and consonants.
const char* GetRuVowel() { return kRuVowels.data(); }
// These getters return pointers to constant, NUL-terminated arrays that live as long as the
// program; callers must neither change nor free them. German, French and English share one
// consonant list.
const char* GetRuConsonant() { return kRuConsonants.data(); }
const char* GetDeVowel() { return kDeVowels.data(); }
const char* GetDeConsonant() { return kLatinConsonants.data(); }
const char* GetFrVowel() { return kFrVowels.data(); }
const char* GetFrConsonant() { return kLatinConsonants.data(); }
const char* GetEnVowel() { return kEnVowels.data(); }
const char* GetEnConsonant() { return kLatinConsonants.data(); }

short IsRuVowel(unsigned char ch) { return InSet(ch, kRuVowelSet); }
short IsRuConsonant(unsigned char ch) { return InSet(ch, kRuConsonantSet); }
short IsDeVowel(unsigned char ch) { return InSet(ch, kDeVowelSet); }
short IsDeConsonant(unsigned char ch) { return InSet(ch, kLatinConsonantSet); }
short IsFrVowel(unsigned char ch) { return InSet(ch, kFrVowelSet); }
short IsFrConsonant(unsigned char ch) { return InSet(ch, kLatinConsonantSet); }
short IsEnVowel(unsigned char ch) { return InSet(ch, kEnVowelSet); }
short IsEnConsonant(unsigned char ch) { return InSet(ch, kLatinConsonantSet); }
short IsRuVoicedConsonant(unsigned char ch) { return InSet(ch, kRuVoicedSet); }
short IsRuVoiceLessConsonant(unsigned char ch) { return InSet(ch, kRuVoicelessSet); }
unsigned char ToRuVoiceLessConsonant(unsigned char ch) { return Partner(ch, kRuVoiced, kRuVoiceless); }
unsigned char ToRuVoicedConsonant(unsigned char ch) { return Partner(ch, kRuVoiceless, kRuVoiced); }

bool zq::AsciiEqualNoCase(const char* a, const char* b) {
  // A null pointer equals nothing, not even another null.
  if (a == nullptr || b == nullptr) return false;
  for (;; ++a, ++b) {
    // Comparing before looking for the end also settles unequal lengths: "ab" and "abc" differ at
    // index 2, NUL against 'C'. Only ASCII letters are folded, so bytes above 0x7F must match
    // exactly.
    if (kAsciiUpper[static_cast<unsigned char>(*a)] != kAsciiUpper[static_cast<unsigned char>(*b)]) return false;
    if (*a == '\0') return true;
  }
}

// Compares exactly n bytes and does not stop at a NUL, so both buffers must have n readable bytes.
// With n = 0 it returns true without touching either pointer.
bool zq::AsciiEqualNoCase(const char* a, const char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (kAsciiUpper[static_cast<unsigned char>(a[i])] != kAsciiUpper[static_cast<unsigned char>(b[i])]) return false;
  return true;
}
