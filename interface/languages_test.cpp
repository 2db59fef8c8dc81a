// Languages, codings and pairs between the client's ids and names and the
// engine's pair and coding numbers.

#include <gtest/gtest.h>

#include <string>

#include "common/cp_literal.h"
#include "interface/testing/app_fixture.h"

using namespace zq::literals;

namespace {

class LanguagesTest : public zqwin::test_support::WithTranslation {
 protected:
  // Reads the engine's side, so a test can tell a changed pair from a merely changed cache.
  std::string Pair() { return _GetLanguage(h, nullptr); }
};

// For a refused id, pair, in and out repeat what start already means, which proves that nothing
// moved.
struct DirectionCase {
  const char* start;
  bool source;  // _SetLanguageIn, else _SetLanguageOut
  unsigned short id;
  short result;
  const char* pair;
  unsigned short in, out;
};

TEST_F(LanguagesTest, SettingASourceOrTargetChoosesThePair) {
  const DirectionCase cases[] = {
      {"ENRU", true, 1049, 1, "RUEN", 1049, 1033},  {"RUDE", false, 1049, 1, "DERU", 1031, 1049},
      {"ENRU", true, 1031, 1, "DERU", 1031, 1049},  {"RUEN", false, 1036, 1, "RUFR", 1049, 1036},
      {"FRRU", true, 1049, 1, "RUFR", 1049, 1036},  {"ENRU", true, 783, 0, "ENRU", 1033, 1049},
      {"DERU", false, 4242, 0, "DERU", 1031, 1049},
  };
  for (const DirectionCase& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + std::to_string(c.id));
    _SetLanguage(h, c.start);
    // Without this the setter would compare with the languages of the previous row. The second row
    // ends with source 1031, so the third, which sets 1031 on "ENRU", would return early and leave
    // the pair alone.
    GetApp()->DeriveLanguages(h);
    // Cleared so that a 2 seen afterwards can only come from the setter under test.
    _SetUpdateControls(h, 0);
    EXPECT_EQ(c.source ? _SetLanguageIn(h, c.id) : _SetLanguageOut(h, c.id), c.result);
    EXPECT_EQ(Pair(), c.pair);
    EXPECT_EQ(_GetLanguageIn(h), c.in);
    EXPECT_EQ(_GetLanguageOut(h), c.out);
    EXPECT_EQ(_GetUpdateControls(h), c.result == 1 ? 2 : 0);
  }
}

// 1033 is already the source of "ENRU", so the call succeeds without asking for a refresh.
TEST_F(LanguagesTest, AnUnchangedLanguageDoesNothing) {
  _SetLanguage(h, "ENRU");
  GetApp()->DeriveLanguages(h);
  _SetUpdateControls(h, 0);
  EXPECT_EQ(_SetLanguageIn(h, 1033), 1);
  EXPECT_EQ(_GetUpdateControls(h), 0);
}

TEST_F(LanguagesTest, LanguagesByDisplayName) {
  _SetLanguage(h, "ENRU");
  GetApp()->DeriveLanguages(h);
  EXPECT_EQ(_SetLanguageInString(h, "Немецкий"_w1251), 1);
  EXPECT_EQ(Pair(), "DERU");
  EXPECT_STREQ(_GetLanguageInString(h), "Немецкий"_w1251);
  EXPECT_STREQ(_GetLanguageOutString(h), "Русский"_w1251);
  // This name is in the display table but is not a direction, so it is refused and the pair stays
  // "DERU" for the next step.
  EXPECT_EQ(_SetLanguageInString(h, "Фарси"_w1251), 0);
  EXPECT_EQ(_SetLanguageOutString(h, "Французский"_w1251), 1);
  EXPECT_EQ(Pair(), "RUFR");
  EXPECT_EQ(_SetLanguageOutString(h, nullptr), 0);
}

TEST_F(LanguagesTest, ACodingKeepsItsCodingType) {
  // The type is set first to a value that the coding change must carry through.
  _SetOutCodingType(h, 6);
  EXPECT_EQ(_SetCodingOut(h, 1018), 1);
  EXPECT_EQ(_GetOutCoding(h), 3);
  EXPECT_EQ(_GetOutCodingType(h), 6);
  EXPECT_EQ(_GetCodingOut(h), 1018);
  EXPECT_STREQ(_GetCodingOutString(h), "koi8");
  EXPECT_EQ(_SetCodingIn(h, 437), 0);
  EXPECT_EQ(_SetCodingInString(h, "qwerty"), 1);
  EXPECT_EQ(_GetInCoding(h), 5);
  EXPECT_EQ(_SetCodingInString(h, "KOI8"), 0) << "names are compared exactly";
}

// The last two rows use engine numbers outside the table, which read back as 1251.
TEST_F(LanguagesTest, EngineCodingsReadBackAsCodingIds) {
  const struct {
    short engine;
    unsigned short id;
  } cases[] = {{0, 866}, {1, 1251}, {2, 9999}, {3, 1018}, {4, 1600}, {5, 1601}, {6, 1251}, {9, 1251}};
  for (const auto& c : cases) {
    _SetInCoding(h, c.engine, 0);
    EXPECT_EQ(_GetCodingIn(h), c.id) << c.engine;
    EXPECT_EQ(GetApp()->inCoding, c.id);
  }
}

TEST_F(LanguagesTest, TheInterfaceLanguagesAcceptOnlyEnglishAndRussian) {
  // Starting from 0 shows both that the refused German leaves the value alone and that Russian
  // then changes it to 1.
  _SetMenuLanguage(h, 0);
  EXPECT_EQ(_SetInterfaceMenuLanguage(h, 1031), 0);
  EXPECT_EQ(_GetMenuLanguage(h), 0);
  EXPECT_EQ(_SetInterfaceMenuLanguage(h, 1049), 1);
  EXPECT_EQ(_GetMenuLanguage(h), 1);
  EXPECT_EQ(_SetInterfaceHelpLanguageString(h, "Английский"_w1251), 1);
  EXPECT_EQ(_GetHelpLanguage(h), 0);
  EXPECT_EQ(_SetInterfaceHelpLanguageString(h, "Немецкий"_w1251), 0);
  // Neither changes the library's own languages.
  EXPECT_EQ(_GetInterfaceMenuLanguage(), 1033);
}

TEST_F(LanguagesTest, DisplayNamesOfUnknownIds) {
  EXPECT_STREQ(_GetLanguageString(783), "Фарси"_w1251);
  // 1 is in neither table, so both lookups fall back to their "unknown" text instead of an empty
  // one.
  EXPECT_STREQ(_GetLanguageString(1), "Неизвестный язык"_w1251);
  EXPECT_STREQ(_GetCodingString(1600), "iso");
  EXPECT_STREQ(_GetCodingString(1), "Неизвестная кодировка"_w1251);
}

}  // namespace
