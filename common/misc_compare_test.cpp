/*
 * Checks the comparisons on accents, case, length limits, sign and symmetry. Literals are written
 * in Windows code pages, and the two helpers turn them into OEM text, so OEM cases also depend on
 * the library's converters. Exact differences are asserted where the deciding bytes are known, and
 * otherwise only equality or the sign.
 */
#include "common/misc_compare.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/codepage.h"
#include "common/cp_literal.h"

namespace {

using namespace zq::literals;

// Reduces a difference to -1, 0 or 1, for cases where only the order matters.
int Sign(int v) { return (v > 0) - (v < 0); }

// Windows-1251 text in cp866, through the library's own converter.
std::string Oem866(const char* ansi) {
  // One byte more than the text leaves room for the terminating NUL; the resize below then cuts
  // the string back to the converted text.
  std::string out(std::strlen(ansi) + 1, '\0');
  strruansitooem(ansi, out.data());
  out.resize(std::strlen(out.c_str()));
  return out;
}

// Windows-1252 text in cp850.
std::string Oem850(const char* ansi) {
  std::string out(std::strlen(ansi) + 1, '\0');
  stransitooem(ansi, out.data());
  out.resize(std::strlen(out.c_str()));
  return out;
}

TEST(AccentFolding, FrenchFindsAccentedAndPlainEqual) {
  EXPECT_EQ(stransiaicmp("élève"_w1252, "ELEVE", "FR"), 0);
  EXPECT_EQ(stransiaicmp("élève"_w1252, "ELEVE", "FRRU"), 0);
  // The same bytes read as Windows-1251 are other letters.
  EXPECT_NE(stransiaicmp("élève"_w1252, "ELEVE", "RU"), 0);
  // Only the first letter of the language counts: RUFR is compared as Russian, while FRRU above
  // folds French accents.
  EXPECT_NE(stransiaicmp("élève"_w1252, "ELEVE", "RUFR"), 0);
  // Without case folding only the accents go.
  EXPECT_EQ(stransiacmp("élève"_w1252, "eleve", "FR"), 0);
  // The capital L is enough to make the texts differ, since stransiacmp folds accents and leaves
  // case alone.
  EXPECT_NE(stransiacmp("élève"_w1252, "eLeve", "FR"), 0);
  EXPECT_NE(stransiacmp("élève"_w1252, "eleve", "RU"), 0);
}

TEST(AccentFolding, GermanUmlautsFoldToTheirBase) {
  EXPECT_EQ(stransiaicmp("Bär"_w1252, "BAR", "DE"), 0);
  // The sharp s folds to a single S, so the six letters match STRASE, position for position.
  EXPECT_EQ(stransiaicmp("Straße"_w1252, "STRASE", "DE"), 0);
  EXPECT_EQ(stroemaicmp(Oem850("Bär"_w1252).c_str(), "BAR", "DE"), 0);
  EXPECT_EQ(stroemacmp(Oem850("über"_w1252).c_str(), "uber", "DE"), 0);
  // The umlaut is one byte in cp850, so n = 2 covers both letters.
  EXPECT_EQ(stroemancmp(Oem850("Öl"_w1252).c_str(), "ol", 2, "DE"), 0);
  EXPECT_EQ(stroemanicmp(Oem850("Öl"_w1252).c_str(), "OL", 2, "DE"), 0);
}

TEST(AccentFolding, RussianTakesThePlainOrRussianComparison) {
  const std::string upper = Oem866("ЁЛКА"_w1251);
  const std::string lower = Oem866("ёлка"_w1251);
  EXPECT_EQ(stroemaicmp(upper.c_str(), lower.c_str(), "RU"), 0);
  // For Russian the accent-only form compares raw bytes, so case alone makes these differ, while
  // the case-folding form above finds them equal.
  EXPECT_NE(stroemacmp(upper.c_str(), lower.c_str(), "RU"), 0);
  EXPECT_EQ(stroemanicmp(upper.c_str(), lower.c_str(), 4, "RU"), 0);
  EXPECT_NE(stroemancmp(upper.c_str(), lower.c_str(), 4, "RU"), 0);
}

TEST(FirstN, ComparesAtMostNPositions) {
  EXPECT_EQ(stroemancmp("abc", "xyz", 0, "DE"), 0);
  EXPECT_EQ(stransiancmp("abc", "xyz", 0, "FR"), 0);
  EXPECT_EQ(stransiancmp("abcd", "abcx", 3, "FR"), 0);
  // The limit of 5 lies past both ends: the third position compares NUL with 'c' and stops the
  // walk, giving a negative result.
  EXPECT_LT(stransiancmp("ab", "abc", 5, "FR"), 0);
  EXPECT_GT(stransiancmp("abc", "ab", 5, "FR"), 0);
  EXPECT_EQ(stransiancmp("élan"_w1252, "Elan", 4, "FR"), 0);
  EXPECT_NE(stransiancmp("élan"_w1252, "eLan", 4, "FR"), 0);
  EXPECT_EQ(stroemnicmp("abc", "ABD", 2), 0);
  // A negative n compares nothing in the exported functions, although the walker behind them would
  // read it as no limit.
  EXPECT_EQ(strruansinicmp("abc", "xyz", -3), 0);
}

TEST(CaseFolding, WindowsRussianFoldsCyrillicOnlyInTheWholeTextForm) {
  EXPECT_EQ(strruansiicmp("ЁЛКА"_w1251, "ёлка"_w1251), 0);
  EXPECT_EQ(strruansiicmp("Мир"_w1251, "мИР"_w1251), 0);
  // The same pair of texts gives opposite answers in these two calls, because only the whole-text
  // form tests for Cyrillic letters before converting.
  EXPECT_NE(strruansiicmp("abc", "ABC"), 0);          // Latin letters keep their case
  EXPECT_EQ(strruansinicmp("abc", "ABC", 3), 0);      // here they fold
  EXPECT_EQ(strruansinicmp("ЁЖ"_w1251, "ёж"_w1251, 2), 0);
  EXPECT_EQ(strruoemicmp(Oem866("ЁЖ"_w1251).c_str(), Oem866("ёж"_w1251).c_str()), 0);
  EXPECT_EQ(strruoemnicmp(Oem866("ЁЖИК"_w1251).c_str(), Oem866("ёжик"_w1251).c_str(), 4), 0);
  EXPECT_EQ(stransiicmp("ÄRGER"_w1252, "ärger"_w1252), 0);
  EXPECT_EQ(stroemicmp(Oem850("ÄRGER"_w1252).c_str(), Oem850("ärger"_w1252).c_str()), 0);
}

TEST(CaseFolding, BytesCompareAsUnsignedAndGiveTheirDifference) {
  // Both Cyrillic: the upper-cased letters decide.
  EXPECT_EQ(strruansiicmp("я"_w1251, "а"_w1251), 0xDF - 0xC0);
  // A Cyrillic letter above every ASCII byte sorts after it.
  EXPECT_EQ(strruansiicmp("я"_w1251, "z"), 0xFF - 'z');
  // The first-n form converts both bytes before subtracting, yet a Latin letter still sorts before
  // a Cyrillic one.
  EXPECT_EQ(Sign(strruansinicmp("z", "я"_w1251, 1)), -1);
  // Case folding keeps the accent, so the accented letter stays above plain e instead of equalling
  // it.
  EXPECT_EQ(Sign(stransiicmp("é"_w1252, "e")), 1);
  EXPECT_EQ(Sign(stransiacmp("ÿ"_w1252, "a", "DE")), 1);
  EXPECT_EQ(Sign(stroemacmp(Oem866("я"_w1251).c_str(), "a", "RU")), 1);
  // The end of the shorter text decides.
  EXPECT_EQ(stransiicmp("ab", "abc"), -'c');
  EXPECT_EQ(strruansiicmp("", ""), 0);
}

// Runs through all 255 x 255 pairs of one-byte texts, leaving out 0 because it ends a text.
// Swapping the arguments must exactly negate the result, whichever branch decides: equal bytes,
// raw bytes or converted letters.
TEST(CaseFolding, SymmetricOnEveryPairOfBytes) {
  for (int x = 1; x < 256; ++x) {
    for (int y = 1; y < 256; ++y) {
      const char a[2] = {static_cast<char>(x), 0};
      const char b[2] = {static_cast<char>(y), 0};
      ASSERT_EQ(stransiicmp(a, b), -stransiicmp(b, a)) << x << " " << y;
      ASSERT_EQ(strruansiicmp(a, b), -strruansiicmp(b, a)) << x << " " << y;
      ASSERT_EQ(stransiaicmp(a, b, "FR"), -stransiaicmp(b, a, "FR")) << x << " " << y;
    }
  }
}

}  // namespace
