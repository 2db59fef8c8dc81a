/*
 * Runs the profile file against real files in a temporary folder: lookup, number parsing, the
 * exact bytes a rewrite leaves, failed writes and two objects sharing one path. Inputs are written
 * by a temporary stream, which closes at the end of its statement, so the bytes are on disk before
 * a ProfileFile is built and reads them. The last case covers the settings store, placed through
 * XDG_CONFIG_HOME.
 */
#include "platform/profile_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/fs.h"
#include "platform/settings_store.h"
#include "platform/test_env.h"
#include "platform/test_temp_dir.h"

using platform::ProfileFile;
using platform::test_support::TempDir;

namespace {

std::string Read(const std::string& path) {
  // Binary mode keeps the carriage returns, which the expected texts spell out.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ProfileFile, SectionsAndKeysAreFoundWithoutRegardToCase) {
  TempDir dir;
  const std::string path = dir.path() + "/ZARORIZA.INI";
  std::ofstream(path) << "[general]\r\ninterfacelanguage = 1049\r\nProjectFile=C:\\x\\common.pro\r\n";
  ProfileFile p(path);
  EXPECT_EQ(p.GetInt("General", "InterfaceLanguage", 1033), 1049);
  EXPECT_EQ(p.GetString("GENERAL", "PROJECTFILE", ""), "C:\\x\\common.pro");
  EXPECT_EQ(p.GetInt("General", "HelpLanguage", 1033), 1033);
  EXPECT_EQ(p.GetString("Other", "ProjectFile", "none"), "none");
}

TEST(ProfileFile, AWriteTheDiskDoesNotTakeLeavesTheFileAsItWas) {
  TempDir dir;
  const std::string path = dir.path() + "/ZARORIZA.INI";
  const std::string old = "[General]\nProjectFile=common.pro\n; the user's own note\n";
  std::ofstream(path) << old;
  ProfileFile p(path);
  {
    // The limit lasts until the brace; after it the same object must write again, so a failed
    // write may not leave it unusable.
    platform::ScopedFullDisk full(10);
    EXPECT_FALSE(p.WriteString("General", "ProjectFile", "another.pro"));
  }
  EXPECT_EQ(Read(path), old);
  EXPECT_TRUE(p.WriteString("General", "ProjectFile", "another.pro"));
  EXPECT_EQ(ProfileFile(path).GetString("General", "ProjectFile", ""), "another.pro");
}

TEST(ProfileFile, WritesKeepUnknownLinesInPlace) {
  TempDir dir;
  const std::string path = dir.path() + "/p.ini";
  std::ofstream(path) << "; kept\n[General]\nOther=1\n\n[Font]\nHeight=12\n";
  ProfileFile p(path);
  // The new key goes after Other=1, before the blank line that parts the sections. The next write
  // replaces the whole Height line, so the key takes the caller's spelling. StatDlg is new and
  // follows a line with text, so a blank line is put before it.
  ASSERT_TRUE(p.WriteInt("general", "ProjectFile", 7));
  ASSERT_TRUE(p.WriteInt("Font", "height", 14));
  ASSERT_TRUE(p.WriteString("StatDlg", "StatDlgX", "20"));
  EXPECT_EQ(Read(path), "; kept\n[General]\nOther=1\nProjectFile=7\n\n[Font]\nheight=14\n\n[StatDlg]\nStatDlgX=20\n");
  ProfileFile again(path);
  EXPECT_EQ(again.GetInt("statdlg", "statdlgx", 0), 20);
  EXPECT_TRUE(again.Remove("Font", "HEIGHT"));
  EXPECT_FALSE(again.Has("Font", "Height"));
}

TEST(ProfileFile, ARewriteChangesOnlyTheLinesItWrites) {
  TempDir dir;
  const std::string path = dir.path() + "/p.ini";
  // The first line ends in CR LF, so added lines do too, while the old last line gets a bare line
  // feed. B=2 lands after that line although it is no key: the place is after the section's last
  // line that is not blank.
  std::ofstream(path) << "[General]\r\nA=1\r\r\nstray\rtext\r\nlast line without end";
  ProfileFile p(path);
  ASSERT_TRUE(p.WriteInt("General", "B", 2));
  ASSERT_TRUE(p.WriteInt("Other", "C", 3));
  EXPECT_EQ(Read(path),
            "[General]\r\nA=1\r\r\nstray\rtext\r\nlast line without end\nB=2\r\n\r\n[Other]\r\nC=3\r\n");
}

// Two programs that read the profile at their start write it at different
// times: neither write takes away what the other wrote meanwhile.
TEST(ProfileFile, AWriteKeepsWhatAnotherProgramWroteSince) {
  TempDir dir;
  const std::string path = dir.path() + "/p.ini";
  std::ofstream(path) << "[General]\nProjectFile=a.pro\n";
  ProfileFile browser(path), service(path);
  ASSERT_TRUE(browser.WriteString("UserDictionaries", "ENRU", "/u/userenru.dic"));
  ASSERT_TRUE(service.WriteString("General", "ProjectFile", "b.pro"));
  ASSERT_TRUE(service.WriteInt("StatDlg", "StatDlgX", 40));
  // This object last read the file before StatDlg was written; Remove finds the key because it
  // reloads first. The emptied section keeps its header.
  ASSERT_TRUE(browser.Remove("StatDlg", "StatDlgX"));
  EXPECT_EQ(Read(path), "[General]\nProjectFile=b.pro\n\n[UserDictionaries]\nENRU=/u/userenru.dic\n\n[StatDlg]\n");
}

TEST(ProfileFile, NumbersWithoutDigitsGiveTheDefault) {
  TempDir dir;
  const std::string path = dir.path() + "/p.ini";
  // The value of y is read up to the letter and gives -12; x and z do not start with a digit.
  std::ofstream(path) << "[A]\nx=abc\ny= -12z\nz=\n";
  ProfileFile p(path);
  EXPECT_EQ(p.GetInt("A", "x", 5), 5);
  EXPECT_EQ(p.GetInt("A", "y", 5), -12);
  EXPECT_EQ(p.GetInt("A", "z", 5), 5);
}

TEST(ProfileFile, AFileThatCannotBeWrittenReportsIt) {
  ProfileFile p("/nonexistent-folder-zq/p.ini");
  EXPECT_FALSE(p.WriteInt("A", "b", 1));
  EXPECT_EQ(p.writes(), 0);
}

TEST(SettingsStore, LivesInTheConfigurationFolder) {
  TempDir dir;
  platform::test_support::ScopedEnv config("XDG_CONFIG_HOME", dir.path().c_str());
  {
    platform::SettingsStore s("browser");
    EXPECT_EQ(s.path(), dir.path() + "/ketrel/browser.ini");
    EXPECT_EQ(s.GetNumber("Translate", "InLanguage", 1033), 1033);
    EXPECT_TRUE(s.SetNumber("Translate", "InLanguage", 1031));
  }
  platform::SettingsStore again("browser");
  EXPECT_EQ(again.GetNumber("translate", "inlanguage", 0), 1031);
}

}  // namespace
