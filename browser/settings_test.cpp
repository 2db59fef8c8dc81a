/*
 * Checks the settings groups and the typed-address history against real files in temporary
 * folders. Several tests save or add through one object and then load a second one, so what they
 * compare is the stored form and not values still in memory. Others put numbers or a whole ini
 * text into the store by hand, to see what loading makes of values that saving would not produce.
 * Each test that needs a file makes its own folder, so the name w.ini can repeat.
 */
#include "browser/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/test_env.h"
#include "platform/test_temp_dir.h"

namespace ketrel::browser {
namespace {

using platform::SettingsStore;
using platform::test_support::TempDir;

// A file that cannot be opened reads as an empty string, so a check that something is absent means
// little unless another check shows the file has content.
std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(TranslateSettings, FirstLoadWritesTheDefaultsAndReadsEnglishToRussian) {
  TempDir dir;
  SettingsStore store = SettingsStore::AtPath(dir / "w.ini");
  TranslateSettings t;
  t.Load(store);
  EXPECT_EQ(t.tuning.InLanguage, 1033);
  EXPECT_EQ(t.tuning.OutLanguage, 1049);
  EXPECT_EQ(t.tuning.AutoLanguage, -1);
  EXPECT_FALSE(t.autoTranslate);
  EXPECT_EQ(t.DirectionIndexNow(), 1);
  // Save was not called: the file itself is read to show that Load alone wrote the group.
  const std::string text = FileText(dir / "w.ini");
  EXPECT_NE(text.find("InLanguage=1033"), std::string::npos) << text;
  EXPECT_NE(text.find("AutoTranslate=0"), std::string::npos) << text;
  // The view group is not written by loading.
  ViewSettings v;
  v.Load(store);
  EXPECT_EQ(FileText(dir / "w.ini").find("[View]"), std::string::npos);
}

TEST(ViewSettings, TheInterfaceLanguageIsTheSettingsElseTheLocales) {
  using platform::test_support::ScopedEnv;
  // Each row holds the three variables in order of precedence and the language expected. In the
  // seventh, a Russian LC_MESSAGES beats an English LANG (1049); in the eighth, an English LC_ALL
  // beats both Russian values below it (1033).
  const struct {
    const char* all;
    const char* messages;
    const char* lang;
    int language;
  } cases[] = {
      {nullptr, nullptr, nullptr, 1049},           {nullptr, nullptr, "C.UTF-8", 1049},
      {nullptr, nullptr, "POSIX", 1049},           {nullptr, nullptr, "ru_RU.UTF-8", 1049},
      {nullptr, nullptr, "en_GB.UTF-8", 1033},     {nullptr, nullptr, "de_DE.UTF-8", 1033},
      {nullptr, "ru_RU.UTF-8", "en_US.UTF-8", 1049}, {"en_US.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", 1033},
      {"", "", "en_US.UTF-8", 1033},
  };
  TempDir dir;
  for (const auto& c : cases) {
    ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
    EXPECT_EQ(LocaleLanguage(), c.language) << (c.all ? c.all : "-") << " " << (c.lang ? c.lang : "-");
    // Without a View group the locale's; with one, the setting.
    SettingsStore none = SettingsStore::AtPath(dir / "none.ini");
    // Must be constructed after the variables are set: the language member takes the locale's
    // value at construction, and loading an absent group leaves it alone.
    ViewSettings v;
    v.Load(none);
    EXPECT_EQ(v.language, c.language);
    SettingsStore set = SettingsStore::AtPath(dir / "set.ini");
    set.SetNumber("View", "Language", 1033);
    v.Load(set);
    EXPECT_EQ(v.language, 1033);
  }
}

TEST(TranslateSettings, KeptAcrossStoresAndAPairWithoutEngineReadsAsEnglishToRussian) {
  TempDir dir;
  {
    SettingsStore store = SettingsStore::AtPath(dir / "w.ini");
    TranslateSettings t;
    t.Load(store);
    // Index 4 is the pair 1049 to 1036, which differs from the default pair in both languages.
    t.SetDirection(4);
    t.autoTranslate = true;
    t.tuning.Interactive = 1;
    ASSERT_TRUE(t.Save(store));
  }
  SettingsStore store = SettingsStore::AtPath(dir / "w.ini");
  TranslateSettings t;
  t.Load(store);
  EXPECT_EQ(t.tuning.InLanguage, 1049);
  EXPECT_EQ(t.tuning.OutLanguage, 1036);
  EXPECT_TRUE(t.autoTranslate);
  EXPECT_EQ(t.tuning.Interactive, 1);

  // Both languages occur among the six directions, but only paired with 1049, so the pair as a
  // whole is unknown and both halves are replaced.
  store.SetNumber("Translate", "InLanguage", 1031);
  store.SetNumber("Translate", "OutLanguage", 1036);
  store.SetNumber("Translate", "AutoLanguage", 7);
  t.Load(store);
  EXPECT_EQ(t.tuning.InLanguage, 1033);
  EXPECT_EQ(t.tuning.OutLanguage, 1049);
  EXPECT_EQ(t.tuning.AutoLanguage, -1);
}

TEST(Direction, TheSixPairsByIndexAndAnyOtherAsOne) {
  // The position in this table is the direction's index: even ones go from 1049, odd ones are the
  // reverse of the one before.
  const int pairs[6][2] = {{1049, 1033}, {1033, 1049}, {1049, 1031}, {1031, 1049}, {1049, 1036}, {1036, 1049}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(DirectionIndex(pairs[i][0], pairs[i][1]), i);
    EXPECT_EQ(DirectionAt(i).from, pairs[i][0]);
  }
  EXPECT_EQ(DirectionIndex(1031, 1033), 1);
  EXPECT_EQ(DirectionIndex(0, 0), 1);
  EXPECT_STREQ(DirectionAt(99).name, DirectionAt(1).name);
}

TEST(ViewSettings, ValuesOutOfRangeReadAsDefaults) {
  TempDir dir;
  SettingsStore store = SettingsStore::AtPath(dir / "w.ini");
  ViewSettings v;
  v.splitter = 1;
  v.zoom = 4;
  ASSERT_TRUE(v.Save(store));
  ViewSettings back;
  back.Load(store);
  EXPECT_EQ(back.splitter, 1);
  EXPECT_EQ(back.zoom, 4);
  // One value lies above its range and one below. Clamping would give 2 and 0, and keeping the
  // values in memory 1 and 4; the defaults expected are 0 and 2.
  store.SetNumber("View", "Splitter", 9);
  store.SetNumber("View", "Zoom", -3);
  back.Load(store);
  EXPECT_EQ(back.splitter, 0);
  EXPECT_EQ(back.zoom, 2);
}

TEST(TypedHistory, AddsNewestFirstWithSchemeAndSkipsPathsAndRepeats) {
  TempDir dir;
  SettingsStore store = SettingsStore::AtPath(dir / "w.ini");
  TypedHistory h;
  h.Load(store);
  EXPECT_EQ(h.Add("example.org/a", store), "http://example.org/a");
  EXPECT_EQ(h.Add("https://example.net/", store), "https://example.net/");
  EXPECT_EQ(h.Add("HTTP://EXAMPLE.ORG/A", store), "");  // listed already, case aside
  EXPECT_EQ(h.Add("C:\\pages\\a.html", store), "");    // a local path
  EXPECT_EQ(h.Add("", store), "");
  ASSERT_EQ(h.items().size(), 2u);
  // The refused repeat of the older address did not move it to the front.
  EXPECT_EQ(h.items()[0], "https://example.net/");

  TypedHistory back;
  back.Load(store);
  EXPECT_EQ(back.items(), h.items());
}

TEST(TypedHistory, WhatIsAddedReadsBackTheSameAfterARestart) {
  TempDir dir;
  SettingsStore store = SettingsStore::AtPath(dir / "w.ini");
  TypedHistory h;
  // A line end would start a line of its own in the file.
  EXPECT_EQ(h.Add("example.org/\n[Translate]\nInLanguage=1036", store), "");
  EXPECT_EQ(h.Add("example.org/\x01", store), "");
  EXPECT_EQ(h.Add("example.org/\xd0", store), "");  // not UTF-8
  EXPECT_EQ(h.Add("  example.org/blanks\t", store), "http://example.org/blanks");
  // A long address is cut before a character, not inside one.
  std::string longer = "пример.рф/a";
  while (longer.size() < 300) longer += "ж";
  // The text grows from 19 bytes to 301, or 308 with the scheme. After the first 26 bytes, 114
  // whole letters fit: 26 + 228 = 254. The single-byte "a" matters, since without it the letters
  // would end exactly at 255 and no character would be split.
  const std::string cut = h.Add(longer, store);
  EXPECT_EQ(cut.size(), 254u);  // 26 bytes, then two-byte letters: byte 255 would split one
  EXPECT_EQ(cut, ("http://" + longer).substr(0, 254));
  TypedHistory back;
  back.Load(store);
  EXPECT_EQ(back.items(), h.items());
  EXPECT_EQ(store.GetText("Translate", "InLanguage", "none"), "none");
}

TEST(TypedHistory, AValueNotInUtf8IsPassedOver) {
  TempDir dir;
  // The second value ends in the first byte of a two-byte character. It is skipped without ending
  // the list, so url3 is still read.
  dir.Write("w.ini", "[TypedURLs]\nurl1=http://a.example/\nurl2=http://b.example/\xd0\nurl3=http://c.example/\n");
  SettingsStore store = SettingsStore::AtPath(dir / "w.ini");
  TypedHistory h;
  h.Load(store);
  EXPECT_EQ(h.items(), (std::vector<std::string>{"http://a.example/", "http://c.example/"}));
}

TEST(TypedHistory, AKeyLeftPastTheListsEndDoesNotJoinIt) {
  TempDir dir;
  // Here url2 is missing, and reading stops at that gap.
  dir.Write("w.ini", "[TypedURLs]\nurl1=http://a.example/\nurl3=http://stale.example/\n");
  SettingsStore store = SettingsStore::AtPath(dir / "w.ini");
  TypedHistory h;
  h.Load(store);
  ASSERT_EQ(h.items(), (std::vector<std::string>{"http://a.example/"}));
  // Adding moves the old url1 to url2 and closes the gap. A url3 still in the file would then
  // follow on and join the list at the next load.
  h.Add("b.example", store);
  TypedHistory back;
  back.Load(store);
  EXPECT_EQ(back.items(), h.items());
  EXPECT_EQ(back.items(), (std::vector<std::string>{"http://b.example", "http://a.example/"}));
}

TEST(TypedHistory, KeepsTheNewestTwentyFive) {
  TempDir dir;
  SettingsStore store = SettingsStore::AtPath(dir / "w.ini");
  TypedHistory h;
  // The 30 additions exceed the limit by five, so site0 to site4 drop off the old end.
  for (int i = 0; i < 30; ++i) h.Add("site" + std::to_string(i) + ".example", store);
  TypedHistory back;
  back.Load(store);
  ASSERT_EQ(back.items().size(), 25u);
  EXPECT_EQ(back.items().front(), "http://site29.example");
  EXPECT_EQ(back.items().back(), "http://site5.example");
}

TEST(TypedHistory, CompletesTheFirstThatBeginsWithTheTypedText) {
  TempDir dir;
  SettingsStore store = SettingsStore::AtPath(dir / "w.ini");
  TypedHistory h;
  h.Add("www.example.org/b", store);
  h.Add("www.example.com/", store);
  h.Add("https://secure.example/", store);
  struct Case {
    const char* typed;
    int index;
  } cases[] = {{"www.ex", 1}, {"WWW.EXAMPLE.O", 2}, {"http://www.example.c", 1},
               {"https://sec", 0}, {"sec", -1}, {"", -1}, {"nothing", -1}};
  for (const Case& c : cases) EXPECT_EQ(h.Complete(c.typed), c.index) << c.typed;
}

}  // namespace
}  // namespace ketrel::browser
