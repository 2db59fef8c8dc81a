/*
 * Checks the name parser at two levels: DicDefineLangType with names in any case, and the two code
 * searches called directly. Output buffers start with filler letters, which shows whether a call
 * cleared them, wrote them or left them alone.
 */
#include "dictionary/dic_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DicFileName, KindAndLanguageFromTheName) {
  struct Case {
    // A std::string, not a pointer, because the long name below is built at run time and must
    // outlive the table's initialisation.
    std::string name;
    short result;
    std::string language, kind;
  };
  const Case cases[] = {
      {"c:\\dic\\baseenru.dic", 1, "ENRU", "C"},
      {"baseru.dig", 1, "RU", "G"},
      {"mywords.dic", 1, "", "C"},
      {"notes.txt", 0, "", ""},
      {"dictionary", 0, "", ""},
      {"xenru.dit", 1, "ENRU", "T"},
      {"xru.dit", 1, "RU", "T"},
      {"XENRU.DIS", 1, "RU", "S"},  // RU. is looked for before EN.
      {"/home/u/UserFrRu.DiC", 1, "FRRU", "C"},
      {"ru_spell.dih", 1, "", "H"},  // the code must stand right before a dot
      {"spell_de.dih", 1, "DE", "H"},
      {"base.ru.dig", 1, "RU", "G"},
      {"baseenru.dic.bak", 0, "", ""},
      {"rude.dic", 1, "RUDE", "C"},
      {"", 0, "", ""},
      // A name far longer than the usual path limit keeps its extension.
      {std::string(300, 'd') + "/baserufr.dic", 1, "RUFR", "C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char language[5] = "XXXX";
    char kind[2] = "Y";
    EXPECT_EQ(DicDefineLangType(c.name.c_str(), language, kind), c.result);
    EXPECT_EQ(std::string(language), c.language);
    EXPECT_EQ(std::string(kind), c.kind);
    // The comparison above stops at the first NUL, so the last byte is checked by itself to show
    // that the whole buffer was written.
    EXPECT_EQ(language[4], '\0');
  }
}

// Unlike DicDefineLangType, the searches neither change case nor clear the buffer: a miss leaves
// the filler "XXXX" in place.
TEST(DicFileName, CodeSearchesAreCaseSensitive) {
  char language[5] = "XXXX";
  EXPECT_EQ(DicDefineLang("baseenru.dic", language), nullptr);  // lower case: nothing
  EXPECT_STREQ(language, "XXXX");
  EXPECT_EQ(DicDefineLang("BASEDERU.DIC", language), language);
  EXPECT_STREQ(language, "DERU");
  EXPECT_EQ(DicDefineSpLang("XENRU.DIS", language), language);
  EXPECT_STREQ(language, "RU");
  EXPECT_EQ(DicDefineSpLang("XEN.DIS", language), language);
  EXPECT_STREQ(language, "EN");
  EXPECT_EQ(DicDefineSpLang(nullptr, language), nullptr);
  EXPECT_EQ(DicDefineLang("ENRU.DIC", nullptr), nullptr);
}

// A null name still empties both outputs, since they are cleared before the name is looked at. A
// null output is skipped while the other is still filled.
TEST(DicFileName, MissingArguments) {
  char language[5] = "XXXX";
  char kind[2] = "Y";
  EXPECT_EQ(DicDefineLangType(nullptr, language, kind), 0);
  EXPECT_STREQ(language, "");
  EXPECT_STREQ(kind, "");
  EXPECT_EQ(DicDefineLangType("baseenru.dic", nullptr, kind), 1);
  EXPECT_STREQ(kind, "C");
  EXPECT_EQ(DicDefineLangType("baseenru.dic", language, nullptr), 1);
  EXPECT_STREQ(language, "ENRU");
}

}  // namespace
