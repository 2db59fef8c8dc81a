/*
 * Checks the letter positions of the three alphabets, the tests for index letters and word
 * beginnings, and the two accent comparators. Expected values are mostly written out as numbers,
 * so a letter moved within an alphabet shows up here. Letters outside ASCII are given as bytes of
 * their own code page, since the same byte means different letters in the Russian and Latin
 * alphabets.
 */
#include "dictionary/dic_alphabet.h"

#include <gtest/gtest.h>

#include "common/cp_literal.h"

namespace {

using namespace zq::literals;

char C(unsigned char c) { return static_cast<char>(c); }

TEST(DicAlphabet, RussianPositionsFoldYoIntoYe) {
  EXPECT_EQ(ru_abc_index(C("а"_c1251)), 0);
  EXPECT_EQ(ru_abc_index(C("я"_c1251)), 31);
  EXPECT_EQ(ru_abc_index(C("ё"_c1251)), 5);
  EXPECT_EQ(ru_abc_index(C("е"_c1251)), 5);
  EXPECT_EQ(ru_abc_index('a'), 32);
  EXPECT_EQ(ru_abc_index(C("А"_c1251)), 32);
  EXPECT_EQ(ru_abc_index('\0'), 32);
  // The round trip holds for all 32 positions because position 5 gives back е; ё has no position
  // of its own.
  for (short n = 0; n < 32; ++n) EXPECT_EQ(ru_abc_index(ru_index_abc(n)), n);
  EXPECT_EQ(ru_index_abc(32), '\0');
  EXPECT_EQ(ru_index_abc(-1), '\0');
}

TEST(DicAlphabet, LatinPositionsFollowTheAccentedOrder) {
  EXPECT_EQ(lat_abc_index(C("œ"_c1252)), 27);
  EXPECT_EQ(lat_abc_index(C("ß"_c1252)), 32);
  EXPECT_EQ(lat_abc_index('z'), 42);
  // ÿ is a lower-case letter of the code page but not of the index alphabet, so it gets the "no
  // letter" value.
  EXPECT_EQ(lat_abc_index(C("ÿ"_c1252)), 43);
  EXPECT_EQ(lat_abc_index('A'), 43);
  EXPECT_EQ(lat_index_abc(43), '\0');
  EXPECT_EQ(lat_index_abc(1), C("à"_c1252));
  for (short n = 0; n < 43; ++n) EXPECT_EQ(lat_abc_index(lat_index_abc(n)), n);
  EXPECT_EQ(index_abc(3, 26), 'd');
  EXPECT_EQ(index_abc(5, 32), C("е"_c1251));
  EXPECT_EQ(index_abc(2, 43), C("â"_c1252));
}

TEST(DicAlphabet, IndexPositionsByAlphabet) {
  struct Case {
    char c;
    short alphabet;
    short index0;
    short index1;
  } cases[] = {
      {'z', 26, 25, 25},          {'A', 26, 26, 26},  {'1', 26, 26, 26}, {'*', 43, 43, 43},
      {'-', 32, 32, 32},          {'\0', 26, 26, 26}, {'b', 43, 4, 4},   {C("é"_c1252), 43, 10, 10},
      {C("б"_c1251), 32, 1, 1},   {' ', 43, 43, 43},  {'~', 26, 26, 26},
  };
  // The language stays "EN" even for the Russian and Latin rows, which shows that the alphabet
  // size alone picks the letters.
  for (const Case& c : cases) {
    EXPECT_EQ(Index0(c.c, "EN", c.alphabet), c.index0) << int(c.c) << " " << c.alphabet;
    EXPECT_EQ(Index1(c.c, "EN", c.alphabet), c.index1) << int(c.c) << " " << c.alphabet;
  }
}

TEST(DicAlphabet, LettersForTheIndexAndWordBegins) {
  EXPECT_EQ(IsValidLetterForIndex1('-'), 0);
  EXPECT_EQ(IsValidLetterForIndex1('1'), 0);
  EXPECT_EQ(IsValidLetterForIndex1('*'), 0);
  EXPECT_EQ(IsValidLetterForIndex1('A'), 1);
  // A 1 does not promise a position: NUL and 'A' both pass, though Index1 gives the alphabet size
  // for them.
  EXPECT_EQ(IsValidLetterForIndex1('\0'), 1);
  EXPECT_EQ(IsValidLetterForIndex1(C("ÿ"_c1252)), 1);

  struct Case {
    const char* word;
    short valid;
  } cases[] = {
      {"1a", 1}, {"a1", 1}, {"a-b", 1}, {"a", 1}, {"a*x", 1}, {"дом"_w1251, 1}, {"été"_w1252, 1},
      {"A", 0},  {"aZ", 0}, {"", 0},    {"*a", 0}, {"-a", 0},  {"a!", 0},        {"a_", 0},
  };
  // Only two characters count: "a*x" passes whatever follows the star, while "aZ" fails on its
  // capital.
  for (const Case& c : cases) EXPECT_EQ(IsValidWordBegin(c.word), c.valid) << c.word;
  EXPECT_EQ(IsValidWordBegin(nullptr), 0);
}

TEST(DicAlphabet, AccentComparisonOrdersAccentsAfterPlainLetters) {
  auto cmp = [](unsigned char p, unsigned char q, const char* language) { return zq_codr_accompare(&p, &q, language); };
  const unsigned char e = 'e', eAcute = "é"_c1252, eGrave = "è"_c1252;
  EXPECT_EQ(cmp(eAcute, eGrave, "FRRU"), 1);           // both accented: Latin positions 10 - 9
  EXPECT_EQ(cmp(eAcute, e, "FRRU"), eAcute);           // only the first accented
  EXPECT_EQ(cmp(e, eAcute, "FRRU"), -int(eAcute));     // only the second
  EXPECT_EQ(cmp('a', 'b', "FRRU"), -1);
  EXPECT_EQ(cmp(eAcute, e, "RUFR"), eAcute - e);        // Russian: bytes
  // The bytes are 196 and 228, so the result is -32; subtracting positions would give 43 - 3 = 40
  // and put Ä after ä.
  EXPECT_EQ(cmp("Ä"_c1252, "ä"_c1252, "DERU"), int("Ä"_c1252) - int("ä"_c1252));  // Ä has no Latin position
  // Without a language é does not count as accented, so the result is 233 - 101 = 132 and not 233.
  EXPECT_EQ(cmp(eAcute, e, nullptr), eAcute - e);
}

TEST(DicAlphabet, TieBreakingComparisonFoldsAccents) {
  const unsigned char e = 'e', eAcute = "é"_c1252, a = 'a', aUml = "ä"_c1252;
  short tie = 0;
  EXPECT_EQ(zq_codr_taccompare(&eAcute, &e, "FRRU", &tie), 0);
  EXPECT_EQ(tie, 2);
  // On its own this pair would store 8 - 10 = -2; the 2 from the pair before it must survive.
  EXPECT_EQ(zq_codr_taccompare(&e, &eAcute, "FRRU", &tie), 0);
  EXPECT_EQ(tie, 2);  // a tie already set is kept
  tie = 0;
  // ä folds to a, so the base letters already differ by -4; the tie is stored all the same.
  EXPECT_EQ(zq_codr_taccompare(&aUml, &e, "DERU", &tie), 'a' - 'e');
  EXPECT_EQ(tie, 3 - 8);
  tie = 0;
  EXPECT_EQ(zq_codr_taccompare(&a, &e, "FRRU", &tie), 'a' - 'e');
  EXPECT_EQ(tie, 0);  // no accent: no tie
  // The Russian branch returns before any folding, so é and e differ here by their bytes.
  EXPECT_EQ(zq_codr_taccompare(&eAcute, &e, "RUEN", &tie), eAcute - e);
  EXPECT_EQ(zq_codr_taccompare(&eAcute, &e, "FRRU", nullptr), 0);
}

}  // namespace
