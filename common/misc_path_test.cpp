/*
 * Runs the path helpers on literal paths that mix both separators, drive prefixes and dots in
 * folder names. Helpers that edit in place get a writable array, and the sized forms get small
 * buffers, some of them filled to the last byte. Where a function must return a position inside
 * its argument, the address is compared as well as the text.
 */
#include "common/misc_path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(SetPathSep, AppendsOneSeparatorOnlyWhenMissing) {
  char path[32] = "D:\\dir";
  EXPECT_EQ(set_pathsep(path), path);
  EXPECT_STREQ(path, "D:\\dir/");
  EXPECT_STREQ(set_pathsep(path), "D:\\dir/");
  char back[32] = "D:\\dir\\";
  EXPECT_STREQ(set_pathsep(back), "D:\\dir\\");
  char empty[4] = "";
  EXPECT_STREQ(set_pathsep(empty), "");
}

// Four characters, the separator and the NUL take 6 bytes, so a buffer of 5 is refused and one of
// 6 is filled exactly. The text checked after the refusal shows that nothing was written.
TEST(SetPathSep, SizedFormRefusesWhatDoesNotFit) {
  char path[5] = "abcd";
  EXPECT_EQ(set_pathsep(path, sizeof path), nullptr);
  EXPECT_STREQ(path, "abcd");
  char room[6] = "abcd";
  EXPECT_STREQ(set_pathsep(room, sizeof room), "abcd/");
}

struct ExtCase {
  const char* name;
  const char* ext;
  const char* result;
};

TEST(SetExt, ReplacesOnlyTheExtensionOfTheFileName) {
  const ExtCase cases[] = {
      {"a.b\\name.txt", ".dic", "a.b\\name.dic"},
      {"name.txt", "dic", "name.txt.dic"},
      {"name", ".dic", "name.dic"},
      // A dot in a folder name is no extension, with either separator.
      {"dir.x\\file", ".dic", "dir.x\\file.dic"},
      {"dir.x/file", ".dic", "dir.x/file.dic"},
      {"/home/me/v1.2/notes", ".bak", "/home/me/v1.2/notes.bak"},
      {"D:old.dir", ".new", "D:old.new"},
      {"a.tar.gz", ".zip", "a.tar.zip"},
  };
  for (const ExtCase& c : cases) {
    char out[64];
    SetExt(out, c.name, c.ext);
    EXPECT_STREQ(out, c.result) << c.name << " + " << c.ext;
  }
}

TEST(SetExt, WorksInPlace) {
  char path[64] = "/data/en.ru/words.txt";
  SetExt(path, path, ".idx");
  EXPECT_STREQ(path, "/data/en.ru/words.idx");
  SetExt(path, path, "bak");
  EXPECT_STREQ(path, "/data/en.ru/words.idx.bak");
}

TEST(SetExt, SizedFormNeverOverruns) {
  char out[9];
  EXPECT_EQ(SetExt(out, sizeof out, "name.txt", ".dic"), 1);  // 8 characters and the NUL
  EXPECT_STREQ(out, "name.dic");
  // The base "name" (4), ".html" (5) and the NUL need 10 bytes against 9. As out is not the name
  // itself, the refusal empties it.
  EXPECT_EQ(SetExt(out, sizeof out, "name.txt", ".html"), 0);
  EXPECT_STREQ(out, "");
  char small[4] = "abc";
  // Here out is also the name, so a refusal must not empty it: that would destroy the caller's
  // input.
  EXPECT_EQ(SetExt(small, sizeof small, small, ".x"), 0);
}

TEST(GetFileName, TakesTheTextAfterTheLastSeparator) {
  const char* cases[][2] = {
      {"a/b\\c/d", "d"},  {"D:\\dir\\f.txt", "f.txt"}, {"D:f.txt", "f.txt"},
      {"f.txt", "f.txt"}, {"/usr/share/", ""},         {"dir\\sub/file", "file"},
  };
  for (const auto& c : cases) EXPECT_STREQ(GetFileName(c[0]), c[1]) << c[0];
  const char* path = "x/y";
  EXPECT_EQ(GetFileName(path), path + 2);
  // The cast picks the const overload; a bare nullptr would be ambiguous between it and the char*
  // form.
  EXPECT_EQ(GetFileName(static_cast<const char*>(nullptr)), nullptr);
}

TEST(GetExt, LooksOnlyInTheFileName) {
  const char* cases[][2] = {
      {"dir.x\\file", ""}, {"dir.x/file", ""}, {"a/b.tar.gz", ".gz"}, {"name.", "."}, {"noext", ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(GetExt(c[0]), c[1]) << c[0];
  const char* path = "dir.x/file";
  EXPECT_EQ(GetExt(path), path + std::strlen(path));  // the end of the text, not a copy
  EXPECT_EQ(GetExt(static_cast<const char*>(nullptr)), nullptr);
}

TEST(HasWildCards, FindsStarAndQuestionMark) {
  EXPECT_EQ(HasWildCards("*.dic"), 1);
  EXPECT_EQ(HasWildCards("file?.txt"), 1);
  EXPECT_EQ(HasWildCards("file.txt"), 0);
  EXPECT_EQ(HasWildCards(nullptr), 0);
}

// Shortening works in place, so the literal is copied to a writable buffer first. The path may
// have at most 255 characters; the result is never longer than the input.
std::string Short(const char* path, short width) {
  char buf[256];
  std::strcpy(buf, path);
  get_short_path(buf, width);
  return buf;
}

TEST(GetShortPath, PutsDotsInPlaceOfLeadingFolders) {
  // The path has 23 characters, 3 too many. Starting the tail at \bbb would drop 4 characters and
  // add 4 for the marker; starting at \ccc drops 8, which leaves 19.
  EXPECT_EQ(Short("D:\\aaa\\bbb\\ccc\\file.txt", 20), "D:\\...\\ccc\\file.txt");
  EXPECT_EQ(Short("/home/user/projects/ketrel/data/file.txt", 20), "/.../data/file.txt");
  // A long file name keeps only the marker in front of it; never a path
  // that looks like a file at the root.
  EXPECT_EQ(Short("D:\\aaaaaa\\bbbbbb\\verylongfilename_exceeding.txt", 16),
            "D:\\...\\verylongfilename_exceeding.txt");
}

TEST(GetShortPath, LeavesWhatItCannotOrNeedNotShorten) {
  EXPECT_EQ(Short("D:\\aaa\\bbb\\ccc\\file.txt", 10), "D:\\aaa\\bbb\\ccc\\file.txt");  // width below 16
  EXPECT_EQ(Short("D:\\aaa\\file.txt", 20), "D:\\aaa\\file.txt");                    // fits
  EXPECT_EQ(Short("averyveryverylongfilename.txt", 16), "averyveryverylongfilename.txt");
  // The folders take 5 characters, as many as the marker and its closing separator, so the path
  // stays whole although it is over the width.
  EXPECT_EQ(Short("D:\\a\\b\\averyveryverylongname.txt", 16), "D:\\a\\b\\averyveryverylongname.txt");
  get_short_path(nullptr, 20);
}

}  // namespace
