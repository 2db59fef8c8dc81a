// The server-side file chooser: what it lists, and the names and places it
// refuses.

#include "interface/file_chooser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/test_temp_dir.h"

namespace {

using zqwin::FileChooser;
namespace fs = std::filesystem;

// Every test gets a fresh tree: a root with folders, files and a hidden file, and beside it an
// outside folder that two links in the root lead to, one to the folder and one to the file in it.
class FileChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = dir.path() + "/root";
    fs::create_directories(root + "/Sub/deeper");
    fs::create_directories(root + "/alpha");
    fs::create_directories(dir.path() + "/outside");
    for (const char* f : {"b.dic", "A.DIC", "c.dit", "notes.txt", ".hidden.dic", "Sub/inner.dic"})
      std::ofstream(root + "/" + f) << "x";
    std::ofstream(dir.path() + "/outside/secret.dic") << "s";
    // The links are asserted, because without them the tests of refused places would pass for the
    // wrong reason.
    ASSERT_EQ(::symlink((dir.path() + "/outside").c_str(), (root + "/link-out").c_str()), 0);
    ASSERT_EQ(::symlink((dir.path() + "/outside/secret.dic").c_str(), (root + "/secret.dic").c_str()), 0);
  }
  platform::test_support::TempDir dir;
  std::string root;
};

// Folders are marked with a leading "/", so one comparison checks the kind, the name and the order
// of the entries.
std::vector<std::string> Names(const std::vector<zqwin::ChooserEntry>& list) {
  std::vector<std::string> out;
  for (const auto& e : list) out.push_back((e.folder ? "/" : "") + e.name);
  return out;
}

TEST_F(FileChooserTest, ListsFoldersThenMatchingFilesSortedWithoutCase) {
  FileChooser c(root);
  ASSERT_TRUE(c.valid());
  c.SetPattern("*.dic");
  // Hidden entries and links that lead out of the root are not listed.
  EXPECT_EQ(Names(c.List()), (std::vector<std::string>{"/alpha", "/Sub", "A.DIC", "b.dic"}));
  c.SetPattern("*.dic; *.dit");
  // Two folders and three files make five; "*.*" below adds notes.txt for six. Folders are counted
  // both times because the pattern applies to files only.
  EXPECT_EQ(Names(c.List()).size(), 5u);
  c.SetPattern("*.*");
  EXPECT_EQ(Names(c.List()).size(), 6u);
}

// The requests mix both kinds of separator with names that end in nothing usable. "a/.." and "a/"
// show that the check is made on what remains after the cut, not on the whole request.
TEST_F(FileChooserTest, NamesAreReducedToTheirBaseName) {
  struct Case {
    const char* requested;
    const char* base;  // null: refused
  } cases[] = {
      {"b.dic", "b.dic"},       {"../../etc/b.dic", "b.dic"}, {"C:\\x\\b.dic", "b.dic"}, {"/etc/passwd", "passwd"},
      {".", nullptr},           {"..", nullptr},              {"a/..", nullptr},          {"a/", nullptr},
      {"", nullptr},            {"x\ny", nullptr},            {"dir\\.", nullptr},
  };
  for (const Case& k : cases) {
    auto b = FileChooser::BaseName(k.requested);
    if (k.base == nullptr)
      EXPECT_FALSE(b) << k.requested;
    else
      EXPECT_EQ(b.value_or("<refused>"), k.base) << k.requested;
  }
}

TEST_F(FileChooserTest, ChoosesOnlyExistingMatchingFilesOfTheFolder) {
  FileChooser c(root);
  c.SetPattern("*.dic");
  // The expected path starts from the canonical root, because the chooser resolves its root and
  // the temporary folder may itself be reached through a link.
  EXPECT_EQ(c.Choose("b.dic").value_or(""), fs::canonical(root).string() + "/b.dic");
  // A path is cut to its base name: the file of the chooser's folder.
  EXPECT_EQ(c.Choose("/somewhere/else/b.dic").value_or(""), fs::canonical(root).string() + "/b.dic");
  EXPECT_FALSE(c.Choose("notes.txt"));    // does not match
  EXPECT_FALSE(c.Choose("missing.dic"));  // does not exist
  EXPECT_FALSE(c.Choose("Sub"));          // a folder
  EXPECT_FALSE(c.Choose("secret.dic"));   // a link out of the root
  EXPECT_FALSE(c.Choose(".."));
  // The request is cut to "secret.dic", which in the root is the link leading out. The condition
  // fails only if a path is given and that path names the outside folder.
  EXPECT_FALSE(c.Choose("../outside/secret.dic").has_value() &&
               c.Choose("../outside/secret.dic")->find("outside") != std::string::npos);
}

// Each refused move has its own reason: already at the root, a reserved name, a link that leads
// out, and a file instead of a folder. The folder must be unchanged after all of them.
TEST_F(FileChooserTest, WalksFoldersWithoutLeavingTheRoot) {
  FileChooser c(root);
  const std::string top = c.folder();
  EXPECT_FALSE(c.Up());
  EXPECT_FALSE(c.Enter(".."));
  EXPECT_FALSE(c.Enter("link-out"));
  EXPECT_FALSE(c.Enter("b.dic"));
  EXPECT_EQ(c.folder(), top);
  ASSERT_TRUE(c.Enter("Sub"));
  EXPECT_EQ(Names(c.List()), (std::vector<std::string>{"/deeper", "inner.dic"}));
  ASSERT_TRUE(c.Enter("deeper"));
  // Two steps up undo the two entries, from "deeper" to "Sub" and from there to the root.
  EXPECT_TRUE(c.Up());
  EXPECT_TRUE(c.Up());
  EXPECT_EQ(c.folder(), top);
}

// The first name does not exist yet and must still be given a path, which is where saving differs
// from Choose. A path in the request is cut to its base name, so the file lands in the chooser's
// folder.
TEST_F(FileChooserTest, SavingNamesANewFileButNeverAFolderOrALinkOut) {
  FileChooser c(root);
  EXPECT_EQ(c.ChooseForSaving("new.htm").value_or(""), fs::canonical(root).string() + "/new.htm");
  EXPECT_EQ(c.ChooseForSaving("../../new.htm").value_or(""), fs::canonical(root).string() + "/new.htm");
  EXPECT_FALSE(c.ChooseForSaving("alpha"));
  EXPECT_FALSE(c.ChooseForSaving("secret.dic"));
  EXPECT_FALSE(c.ChooseForSaving(".."));
}

// A root that does not exist leaves the chooser invalid, and listing and choosing must then refuse
// quietly instead of failing.
TEST_F(FileChooserTest, AMissingRootRefusesEverything) {
  FileChooser c(dir.path() + "/none");
  EXPECT_FALSE(c.valid());
  EXPECT_TRUE(c.List().empty());
  EXPECT_FALSE(c.Choose("b.dic"));
  EXPECT_FALSE(c.ChooseForSaving("b.dic"));
}

TEST(PatternMatch, StarsAndQuestionMarks) {
  // The last case has many stars and no possible match; since only the latest star is retried, it
  // ends quickly. "a.dict" checks that a pattern must reach the end of the name, and the empty
  // name that "*" may match nothing.
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"a.dic", "*.dic", true},     {"A.DIC", "*.dic", true},   {"a.dict", "*.dic", false}, {"enru.dig", "*en*.dig", true},
      {"x", "?", true},             {"", "*", true},            {"ab", "a?c", false},       {"aaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*c", false},
  };
  for (const Case& k : cases) EXPECT_EQ(zqwin::MatchesPattern(k.name, k.pattern), k.match) << k.name << " " << k.pattern;
}

}  // namespace
