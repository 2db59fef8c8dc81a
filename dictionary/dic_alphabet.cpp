/*
 * Converts characters to index positions and back, and orders single characters by their letters
 * and accents. One string of Latin letters serves both directions: it is read directly to turn a
 * position into a letter and inverted at compile time for the reverse, and the comparators take
 * their accent order from that inverse. Russian needs no table, because its letters are
 * consecutive bytes apart from ё.
 */
#include "dictionary/dic_alphabet.h"

#include <array>
#include <cstring>

#include "common/char_class.h"
#include "common/codepage.h"
#include "common/cp_literal.h"
#include "dictionary/dic_word_char.h"

namespace {

using zq::literals::operator""_c1251;

// The Latin alphabet in index order.
constexpr auto kLatinLetters = zq::W1252<"aàâäbcçdeèéêëfghiîïjklmnoôöœpqrsßtuùûüvwxyz">;
// Subtracting one leaves out the closing NUL; a letter added to the string without raising the
// alphabet size stops the build.
static_assert(kLatinLetters.size() - 1 == kDicLatinAlphabet);

// Every byte to its Latin position, 43 for the bytes that are no letter of it.
constexpr std::array<unsigned char, 256> MakeLatinPositions() {
  std::array<unsigned char, 256> positions{};
  positions.fill(kDicLatinAlphabet);
  for (int n = 0; n < kDicLatinAlphabet; ++n) positions[static_cast<unsigned char>(kLatinLetters[n])] = n;
  return positions;
}
constexpr auto kLatinPositions = MakeLatinPositions();

constexpr unsigned char kRuFirst = "а"_c1251;
constexpr unsigned char kRuYo = "ё"_c1251;
constexpr unsigned char kRuE = "е"_c1251;

unsigned char U(char c) { return static_cast<unsigned char>(c); }

bool IsRussianLanguage(const char* language) { return language != nullptr && language[0] == 'R'; }

// A lower-case letter that may begin a headword, in either coding.
bool IsWordBeginLetter(unsigned char c) { return isansilower(c) || isruansilower(c); }

}  // namespace

unsigned short ru_abc_index(char c) {
  const unsigned char b = U(c);
  // ё is byte 184, below а at 224, so the range test would reject it; it takes 5, the place of е,
  // first. No upper bound is needed, since я is 255, the highest byte.
  if (b == kRuYo) return kRuE - kRuFirst;
  return b >= kRuFirst ? b - kRuFirst : kDicRussianAlphabet;
}

char ru_index_abc(short n) {
  return n >= 0 && n < kDicRussianAlphabet ? static_cast<char>(kRuFirst + n) : '\0';
}

unsigned short lat_abc_index(char c) { return kLatinPositions[U(c)]; }

char lat_index_abc(short n) { return n >= 0 && n < kDicLatinAlphabet ? kLatinLetters[n] : '\0'; }

char index_abc(short n, short alphabet) {
  if (alphabet == kDicRussianAlphabet) return ru_index_abc(n);
  if (alphabet == kDicLatinAlphabet) return lat_index_abc(n);
  return static_cast<char>('a' + n);
}

short Index0(char c, const char* /*language*/, short alphabet) {
  if (alphabet == kDicRussianAlphabet) return static_cast<short>(ru_abc_index(c));
  if (alphabet == kDicEnglishAlphabet) return c >= 'a' && c <= 'z' ? c - 'a' : kDicEnglishAlphabet;
  return static_cast<short>(lat_abc_index(c));
}

short Index1(char c, const char* language, short alphabet) {
  if (c == '\0' || c == '*' || zq_dict_is_valid_char(c)) return alphabet;
  return Index0(c, language, alphabet);
}

short IsValidLetterForIndex1(char c) { return c != '*' && !zq_dict_is_valid_char(c); }

short IsValidWordBegin(const char* word) {
  if (word == nullptr) return 0;
  const unsigned char first = U(word[0]);
  if (!IsWordBeginLetter(first) && !_isdigit(first)) return 0;
  // Reached only after a letter or digit, so the text has not ended and word[1] can be read.
  const unsigned char second = U(word[1]);
  return second == '\0' || second == '*' || IsWordBeginLetter(second) || zq_dict_is_valid_char(static_cast<char>(second));
}

int zq_codr_accompare(const unsigned char* p, const unsigned char* q, const char* language) {
  if (IsRussianLanguage(language)) return *p - *q;
  const bool sp = zq_codr_is_spec_char(*p, language) != 0;
  const bool sq = zq_codr_is_spec_char(*q, language) != 0;
  // Ä is accented but has no Latin position, so a pair with it falls through both one-sided tests
  // to the byte difference.
  if (sp && sq && kLatinPositions[*p] < kDicLatinAlphabet && kLatinPositions[*q] < kDicLatinAlphabet)
    return kLatinPositions[*p] - kLatinPositions[*q];
  if (sp && !sq) return *p;
  if (!sp && sq) return -*q;
  return *p - *q;
}

int zq_codr_taccompare(const unsigned char* p, const unsigned char* q, const char* language, short* tie) {
  if (IsRussianLanguage(language)) return *p - *q;
  if (!zq_codr_is_spec_char(*p, language) && !zq_codr_is_spec_char(*q, language)) return *p - *q;
  // é against é stores 10 - 10 = 0 and leaves the tie open; é against e then stores 10 - 8 = 2,
  // which later characters cannot change.
  if (tie != nullptr && *tie == 0) *tie = static_cast<short>(kLatinPositions[*p] - kLatinPositions[*q]);
  return zq_codr_base_member(*p, language) - zq_codr_base_member(*q, language);
}
