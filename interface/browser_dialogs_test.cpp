// The browser's own dialogs as models.

#include "interface/browser_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/cp_literal.h"
#include "interface/file_chooser.h"
#include "platform/fs.h"
#include "platform/settings_store.h"
#include "platform/test_temp_dir.h"

using namespace zq::literals;

namespace {

using namespace zqwin;

std::string Value(const DialogModel& m, int id) {
  auto c = m.Controls();
  const DialogControl* x = FindControl(c, id);
  return x != nullptr ? x->value : "<none>";
}

// A missing control counts as disabled.
bool Enabled(const DialogModel& m, int id) {
  auto c = m.Controls();
  const DialogControl* x = FindControl(c, id);
  return x != nullptr && x->enabled;
}

TEST(ViewSettingsDialog, ReadsChoosesAndWrites) {
  platform::test_support::TempDir dir;
  struct Case {
    long language, splitter;        // stored before
    std::vector<int> clicks;        // then chosen
    long newLanguage, newSplitter;  // stored after OK
  } cases[] = {
      {1033, 0, {}, 1033, 0},
      {1031, 1, {}, 1031, 1},
      {1049, 2, {}, 1049, 2},
      {1036, 7, {}, 1049, 0},              // unknown values read as Russian and rows
      {1033, 0, {1002}, 1033, 2},          // one pane
      {1033, 2, {1001, 1004}, 1033, 1},    // two panes in columns
      {1033, 1, {1001}, 1033, 0},          // two panes mark rows again
      {1033, 0, {1007}, 1031, 0},
  };
  for (const Case& k : cases) {
    auto s = platform::SettingsStore::AtPath(dir.path() + "/view.ini");
    // The values are stored before the dialog is built because its constructor reads them only
    // once. All cases share one file, so each must set both keys.
    s.SetNumber("View", "Language", k.language);
    s.SetNumber("View", "Splitter", k.splitter);
    ViewSettingsDialog d(s);
    // The clicks run in the order listed. In {1001, 1004} the first click resets to rows and the
    // second then picks columns, so OK stores 1.
    for (int id : k.clicks) ASSERT_TRUE(d.Apply({id, EventKind::kClick, ""})) << id;
    ASSERT_TRUE(d.Apply({kIdOk, EventKind::kClick, ""}));
    EXPECT_EQ(s.GetNumber("View", "Language", 0), k.newLanguage) << k.language << "/" << k.splitter;
    // The default of -1 is a value OK can't write, so a missing key would fail the comparison.
    EXPECT_EQ(s.GetNumber("View", "Splitter", -1), k.newSplitter) << k.language << "/" << k.splitter;
  }
  // A language never stored shows the one the interface has.
  for (long current : {1049L, 1033L}) {
    auto fresh = platform::SettingsStore::AtPath(dir.path() + "/fresh" + std::to_string(current) + ".ini");
    ViewSettingsDialog d(fresh, current);
    EXPECT_EQ(zqwin::FindControl(d.Controls(), current == 1049 ? 1005 : 1006)->value, "1") << current;
  }
  auto s = platform::SettingsStore::AtPath(dir.path() + "/view.ini");
  ViewSettingsDialog d(s);
  ASSERT_TRUE(d.Apply({1002, EventKind::kClick, ""}));
  EXPECT_FALSE(Enabled(d, 1003)) << "one pane has no orientation";
  // OnEvent would accept 1004 in any state, so this refusal shows that Apply turns the event away
  // before it gets there.
  EXPECT_FALSE(d.Apply({1004, EventKind::kClick, ""}));
  // Cancel writes nothing.
  s.SetNumber("View", "Splitter", 0);
  // The dialog holds one pane, which OK would store as 2, so the 0 read next shows that nothing
  // was written.
  ASSERT_TRUE(d.Apply({kIdCancel, EventKind::kClick, ""}));
  EXPECT_EQ(s.GetNumber("View", "Splitter", -1), 0);
}

// OK on a full disk keeps the dialog open and says why: the settings are
// not written, and the next OK, with room again, writes them.
TEST(ViewSettingsDialog, OkThatCannotWriteKeepsTheDialogOpen) {
  platform::test_support::TempDir dir;
  auto s = platform::SettingsStore::AtPath(dir.path() + "/view.ini");
  // A known value is written while there is room, to compare with after the failed OK.
  ASSERT_TRUE(s.SetNumber("View", "Splitter", 0));
  ViewSettingsDialog d(s);
  ASSERT_TRUE(d.Apply({1002, EventKind::kClick, ""}));
  {
    // The full disk lasts only to the end of this block, so the second OK below can write.
    platform::ScopedFullDisk full;
    EXPECT_FALSE(d.Apply({kIdOk, EventKind::kClick, ""}));
  }
  EXPECT_EQ(d.state(), DialogState::kOpen);
  EXPECT_NE(d.error().find("Настройки не записаны"_w1251), std::string::npos) << d.error();
  // The value is read through a new store on the same path, not through the one the dialog used.
  EXPECT_EQ(platform::SettingsStore::AtPath(dir.path() + "/view.ini").GetNumber("View", "Splitter", -1), 0);
  // The failed OK left the choice of one pane in the dialog, so no second click on 1002 is needed.
  ASSERT_TRUE(d.Apply({kIdOk, EventKind::kClick, ""}));
  EXPECT_EQ(d.state(), DialogState::kConfirmed);
  EXPECT_EQ(platform::SettingsStore::AtPath(dir.path() + "/view.ini").GetNumber("View", "Splitter", -1), 2);
}

TEST(NonTranslatableDialog, ReadsToTheFirstEmptyLineAndWritesBackOnOk) {
  platform::test_support::TempDir dir;
  const std::string file = dir.path() + "/words.not";
  // Three words come before the empty line: one ending in "\r\n", one in "\n", and one of 300
  // characters that is cut to 255. The word after the empty line must not be read.
  std::ofstream(file) << "Ketrel\r\nUNIX\n" << std::string(300, 'x') << "\n\nafter-empty\n";
  std::vector<std::string> written;
  int removed = 0;
  NonTranslatableWords words{[&] { return file; }, [&] { ++removed; },
                             [&](const std::string& w) { written.push_back(w); }};
  struct Case {
    const char* preselect;
    int selected;
    std::size_t count;
  } cases[] = {{"", -1, 3}, {"unix", 1, 3}, {"Linux", 3, 4}, {"a\nb", -1, 3}};
  // Each case builds its own dialog from the file, so a word added by one is not seen by the next.
  // "unix" finds "UNIX" at index 1, "Linux" is appended at index 3, and the text with a line break
  // is ignored.
  for (const Case& k : cases) {
    NonTranslatableDialog d(words, k.preselect);
    EXPECT_EQ(d.words().size(), k.count) << k.preselect;
    EXPECT_EQ(d.selected(), k.selected) << k.preselect;
    EXPECT_EQ(d.words()[2].size(), 255u);
  }
  NonTranslatableDialog d(words, "UNIX");
  ASSERT_TRUE(d.Apply({1019, EventKind::kChange, "Unix"}));
  ASSERT_TRUE(d.Apply({1019, EventKind::kSelect, "Ketrel"}));
  // Removing "Ketrel" at index 0 leaves the selection at 0, which is now "Unix". The refused
  // change that follows is aimed at that entry and must leave it as it is.
  ASSERT_TRUE(d.RemoveSelected());
  EXPECT_FALSE(d.Apply({1019, EventKind::kChange, "bad\tword"}));
  ASSERT_TRUE(d.Apply({kIdOk, EventKind::kClick, ""}));
  // The dialogs in the loop were never confirmed, so the one removal comes from this OK.
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(written, (std::vector<std::string>{"Unix", std::string(255, 'x')}));
}

TEST(OpenAddressDialog, BrowseTakesOnlyWhatTheChooserGives) {
  platform::test_support::TempDir dir;
  std::ofstream(dir.path() + "/page.htm") << "<p>";
  FileChooser chooser(dir.path());
  chooser.SetPattern("*.htm;*.html");
  OpenAddressDialog d;
  EXPECT_FALSE(d.Apply({kIdOk, EventKind::kClick, ""})) << "no address";
  EXPECT_FALSE(d.Browse(chooser, "../../etc/passwd"));
  EXPECT_FALSE(d.Browse(chooser, "missing.htm"));
  // Only the file name counts: the folder given does not matter, and the address below points into
  // the chooser's own folder.
  ASSERT_TRUE(d.Browse(chooser, "/elsewhere/page.htm"));
  // The expected path is made canonical because the temporary directory may be reached through a
  // symbolic link.
  EXPECT_EQ(d.address(), "file://" + std::filesystem::canonical(dir.path()).string() + "/page.htm");
  ASSERT_TRUE(d.ApplyUtf8({1000, EventKind::kChange, "http://example.org/Ж"}));
  EXPECT_EQ(Value(d, 1000), "http://example.org/Ж");
  // The letter's UTF-8 bytes are above 0x7F, so the check for control characters lets the address
  // through.
  EXPECT_TRUE(d.Apply({kIdOk, EventKind::kClick, ""}));
}

TEST(TranslationResultDialog, ShowsTheResultInAnyLanguage) {
  TranslationResultDialog d("Größe");
  EXPECT_NE(ControlsToJson(d).find("\"value\":\"Größe\""), std::string::npos);
  EXPECT_FALSE(d.Apply({1007, EventKind::kChange, "x"})) << "read only";
  EXPECT_TRUE(d.Apply({kIdOk, EventKind::kClick, ""}));
}

}  // namespace
