/*
 * Checks the file layer against a real directory on disk, from name resolution through opening,
 * locking and attributes to copying, moving and replacing. Where a test needs files it makes them
 * under a known spelling, often reaches them through backslashes or another letter case, and reads
 * the bytes back through the fixture. The tests that set two spellings of one name side by side
 * need a file system that tells case apart.
 */
#include "platform/fs.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "common/cp_literal.h"
#include "platform/test_temp_dir.h"

namespace {

using namespace platform;
using namespace zq::literals;
namespace stdfs = std::filesystem;

// Each test works in a fresh directory of its own.
class FsTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
  // directory.
  void SetUp() override { ASSERT_TRUE(temp_.ok()); }
  std::string Path(const std::string& name) const { return temp_ / name; }
  void Make(const std::string& name, const std::string& text) const { temp_.Write(name, text); }
  std::string Text(const std::string& name) const { return temp_.Read(name); }
  platform::test_support::TempDir temp_;
  // Must stay below temp_: members are initialised in order of declaration, and this one reads
  // temp_.
  const std::string& dir_ = temp_.path();
};

TEST_F(FsTest, ResolveCaseFindsEachComponentIgnoringCase) {
  stdfs::create_directories(Path("Data/Lists"));
  Make("Data/Lists/Words.TXT", "x");
  // Separators and case are both translated here, and the result carries the spelling found on
  // disk.
  EXPECT_EQ(ResolveCase(dir_ + "\\data\\LISTS\\words.txt"), Path("Data/Lists/Words.TXT"));
  EXPECT_EQ(ResolveCase(dir_ + "/Data/Lists/Words.TXT"), Path("Data/Lists/Words.TXT"));
  // Missing tail kept as given, after the parts that exist.
  EXPECT_EQ(ResolveCase(dir_ + "/DATA/new/File.txt"), Path("Data/new/File.txt"));
  // An exact spelling wins over another case of the same name.
  Make("data", "y");
  EXPECT_EQ(ResolveCase(dir_ + "/data"), Path("data"));
  // Neither Data nor data matches exactly, so order decides: 'D' is 0x44 and sorts before 'd',
  // 0x64.
  EXPECT_EQ(ResolveCase(dir_ + "/DATA"), Path("Data"));  // the first in byte order
}

TEST_F(FsTest, ResolveCaseFoldsOnlyAsciiLetters) {
  // Names are bytes: a Windows-1251 capital is no other spelling of its
  // lower-case letter here.
  std::string lower = "а.txt"_w1251, upper = "А.txt"_w1251;
  Make(lower, "x");
  // The two letters are the bytes 0xE0 and 0xC0. Only the lower-case file exists, so the capital
  // finds no match and comes back as given, like a missing name.
  EXPECT_EQ(ResolveCase(Path(upper)), Path(upper));
}

TEST_F(FsTest, CompletePathMakesAbsolutePaths) {
  stdfs::create_directories(Path("Sub"));
  std::string full;
  // The first .. cancels sub and the second cancels x, which leaves SUB and the file. x does not
  // exist on disk, so a .. after a missing folder must still resolve.
  ASSERT_TRUE(CompletePath(dir_ + "\\sub\\.\\..\\SUB\\x\\..\\File.dic", full));
  EXPECT_EQ(full, Path("Sub/File.dic"));
  // A doubled separator collapses into one, but a trailing one is kept.
  ASSERT_TRUE(CompletePath(dir_ + "//sub/", full));
  EXPECT_EQ(full, Path("Sub/"));
  // A .. at the root has nothing to cancel and stays at the root.
  ASSERT_TRUE(CompletePath("/../..", full));
  EXPECT_EQ(full, "/");

  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(::chdir(dir_.c_str()), 0);
  // The result is only asserted once the old working directory is back. That directory belongs to
  // the whole process, and a failing ASSERT returns at once, which would leave later tests running
  // in here.
  bool relative = CompletePath("sub\\a.txt", full);
  ASSERT_EQ(::chdir(cwd), 0);
  ASSERT_TRUE(relative);
  EXPECT_EQ(full, Path("Sub/a.txt"));

  // A refused path must leave the output string alone, so one marker value serves all three
  // failures.
  std::string untouched = "keep";
  EXPECT_FALSE(CompletePath("", untouched));
  // The explicit length of 3 carries the zero byte into the view; built from the bare literal it
  // would end after "a".
  EXPECT_FALSE(CompletePath(std::string_view("a\0b", 3), untouched));
  EXPECT_FALSE(CompletePath("/" + std::string(kMaxFullPath + 1, 'a'), untouched));
  EXPECT_EQ(untouched, "keep");
}

TEST_F(FsTest, TitleAndListedName) {
  EXPECT_EQ(FileTitle("a\\b/c.txt"), "c.txt");
  EXPECT_EQ(FileTitle("dir/"), "");
  Make("Real.Name", "");
  std::string name;
  ASSERT_TRUE(ListedName(dir_ + "\\REAL.name", name));
  EXPECT_EQ(name, "Real.Name");
  EXPECT_FALSE(ListedName(Path("missing"), name));
}

TEST_F(FsTest, VolumeOfATempDirectory) {
  VolumeInfo info;
  ASSERT_TRUE(GetVolumeInfo(dir_, info));
  EXPECT_TRUE(info.preservesCase);
  EXPECT_GT(info.maxNameLength, 0u);
  EXPECT_TRUE(GetVolumeInfo(Path("no/such/file"), info));  // by its folder
  EXPECT_FALSE(GetVolumeInfo("", info));
}

TEST_F(FsTest, OpenCreatesTruncatesOrKeeps) {
  Make("f", "old text");
  OpenOptions keep{FileAccess::kReadWrite, FileCreation::kOpenAlways, false};
  int fd = OpenFile(Path("F"), keep);  // another case of the same name
  ASSERT_GE(fd, 0);
  // "old text" is 8 bytes long, so an end position of 8 shows that F opened the existing f and
  // that nothing was cut off.
  EXPECT_EQ(SeekFile(fd, 0, kSeekEnd), 8);
  EXPECT_TRUE(CloseFile(fd));
  EXPECT_EQ(Text("f"), "old text");

  // The new text is shorter than the old, so leftover bytes would show if kCreateAlways did not
  // empty the file.
  fd = OpenFile(Path("f"), {FileAccess::kWrite, FileCreation::kCreateAlways, true});
  ASSERT_GE(fd, 0);
  EXPECT_EQ(WriteFile(fd, "new", 3), 3);
  CloseFile(fd);
  EXPECT_EQ(Text("f"), "new");

  EXPECT_EQ(OpenFile(Path("missing"), {}), -1);
  EXPECT_EQ(OpenFile(dir_, {}), -1);  // a directory is no file
  EXPECT_EQ(OpenFile("", {}), -1);
}

TEST_F(FsTest, ReadSeekTruncateDuplicate) {
  Make("f", "0123456789");
  int fd = OpenFile(Path("f"), {FileAccess::kReadWrite, FileCreation::kMustExist, true});
  ASSERT_GE(fd, 0);
  char buf[16] = {};
  EXPECT_EQ(ReadFile(fd, buf, 4), 4);
  EXPECT_EQ(std::string(buf, 4), "0123");
  int dup = DuplicateFile(fd);
  ASSERT_GE(dup, 0);
  EXPECT_EQ(SeekFile(dup, 0, kSeekCurrent), 4);  // shares the position
  // Close-on-exec belongs to each descriptor and plain dup() clears it, so the copy needs it set
  // anew, or a program started by exec would inherit the file.
  EXPECT_NE(::fcntl(dup, F_GETFD) & FD_CLOEXEC, 0);
  // Two back from the end of 10 bytes is 8. The next read gets the last 2 bytes although 16 were
  // asked for, and the one after it gets 0, which means end of file and not an error.
  EXPECT_EQ(SeekFile(fd, -2, kSeekEnd), 8);
  EXPECT_EQ(ReadFile(fd, buf, 16), 2);
  EXPECT_EQ(ReadFile(fd, buf, 16), 0);
  EXPECT_EQ(SeekFile(fd, -1, kSeekBegin), -1);
  EXPECT_EQ(SeekFile(fd, 0, 7), -1);
  // The new length is the argument, not the current position, which the reads have moved to the
  // end.
  EXPECT_TRUE(TruncateFile(fd, 3));
  EXPECT_TRUE(FlushFile(fd));
  EXPECT_TRUE(IsSeekable(fd));
  CloseFile(dup);
  CloseFile(fd);
  EXPECT_EQ(Text("f"), "012");
  EXPECT_EQ(ReadFile(-1, buf, 1), -1);
  EXPECT_EQ(WriteFile(-1, buf, 1), -1);

  // A pipe has a valid descriptor but no position to move.
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  EXPECT_FALSE(IsSeekable(pipeFds[0]));
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
}

TEST_F(FsTest, RangeLocksHoldAgainstOtherDescriptors) {
  Make("f", std::string(100, 'x'));
  OpenOptions rw{FileAccess::kReadWrite, FileCreation::kMustExist, true};
  // Both descriptors belong to this one process. Classic POSIX record locks are owned by the
  // process and would not conflict here, so the checks below need locks that belong to each
  // opening of the file.
  int a = OpenFile(Path("f"), rw), b = OpenFile(Path("f"), rw);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  // The arguments are offset and length, so this holds bytes 10 to 19. The range 15 to 24 below
  // collides with it, while 20 to 29 does not.
  EXPECT_TRUE(LockRange(a, 10, 10));
  EXPECT_FALSE(LockRange(b, 15, 10));  // overlaps
  EXPECT_TRUE(LockRange(b, 20, 10));   // next to it
  // fcntl takes a length of 0 as "up to the end of the file", which would hit the lock on 10 to
  // 19, so an empty range needs handling of its own.
  EXPECT_TRUE(LockRange(b, 10, 0));    // an empty range locks nothing
  EXPECT_TRUE(UnlockRange(a, 10, 10));
  EXPECT_TRUE(LockRange(b, 15, 5));
  int reader = OpenFile(Path("f"), {});
  ASSERT_GE(reader, 0);
  // By now b holds 15 to 19 and 20 to 29, both inside the 0 to 29 asked for.
  EXPECT_FALSE(LockRange(reader, 0, 30));  // a reader's lock is kept out too
  EXPECT_TRUE(LockRange(reader, 50, 10));
  EXPECT_FALSE(LockRange(a, 55, 1));
  CloseFile(reader);
  CloseFile(a);
  CloseFile(b);
}

TEST_F(FsTest, StatusAttributesAndTimes) {
  Make("f.txt", "12345");
  Make(".hidden", "");
  FileInfo info;
  ASSERT_TRUE(GetPathInfo(dir_ + "\\F.TXT", info));
  EXPECT_EQ(info.size, 5);
  EXPECT_EQ(info.attributes, static_cast<unsigned>(kAttrNormal));
  EXPECT_GT(info.changeTime, 0);
  ASSERT_TRUE(GetPathInfo(Path(".hidden"), info));
  // The leading dot alone makes the file hidden, and kAttrNormal is not set beside another
  // attribute.
  EXPECT_EQ(info.attributes, static_cast<unsigned>(kAttrHidden));
  ASSERT_TRUE(GetPathInfo(dir_, info));
  EXPECT_TRUE(info.attributes & kAttrDirectory);
  EXPECT_FALSE(GetPathInfo(Path("missing"), info));

  ASSERT_TRUE(SetAttributes(Path("f.txt"), kAttrReadOnly));
  unsigned attributes = 0;
  ASSERT_TRUE(GetAttributes(Path("f.txt"), attributes));
  EXPECT_EQ(attributes, static_cast<unsigned>(kAttrReadOnly));
  // POSIX unlink asks for write permission on the directory, not on the file, so the refusal has
  // to come from DeleteFile itself.
  EXPECT_FALSE(DeleteFile(Path("f.txt")));  // read-only files stay
  ASSERT_TRUE(SetAttributes(Path("f.txt"), kAttrNormal));
  ASSERT_TRUE(GetAttributes(Path("f.txt"), attributes));
  EXPECT_EQ(attributes, static_cast<unsigned>(kAttrNormal));

  int fd = OpenFile(Path("f.txt"), {FileAccess::kReadWrite, FileCreation::kMustExist, true});
  ASSERT_GE(fd, 0);
  // A time of 0 means "leave this one as it is": the first call sets only the change time, the
  // second only the access time.
  ASSERT_TRUE(SetFileTimes(fd, 1000000000, 0));
  ASSERT_TRUE(GetHandleInfo(fd, info));
  EXPECT_EQ(info.changeTime, 1000000000);
  EXPECT_NE(info.accessTime, 1000000000);
  ASSERT_TRUE(SetFileTimes(fd, 0, 900000000));
  ASSERT_TRUE(GetHandleInfo(fd, info));
  EXPECT_EQ(info.changeTime, 1000000000);
  EXPECT_EQ(info.accessTime, 900000000);
  EXPECT_EQ(info.size, 5);
  CloseFile(fd);
  EXPECT_FALSE(GetHandleInfo(-1, info));
}

TEST_F(FsTest, CopyOverwritesButNeverOntoItself) {
  Make("a", "source");
  Make("b", "old target");
  EXPECT_TRUE(CopyFile(Path("A"), Path("B")));
  EXPECT_EQ(Text("b"), "source");
  EXPECT_TRUE(CopyFile(Path("a"), Path("c")));
  EXPECT_EQ(Text("c"), "source");
  // Opening the target for truncation before noticing that both names lead to one file would empty
  // the source.
  EXPECT_FALSE(CopyFile(Path("a"), dir_ + "/A"));  // the same file
  EXPECT_EQ(Text("a"), "source");
  // A missing source must be noticed without leaving an empty target behind.
  EXPECT_FALSE(CopyFile(Path("missing"), Path("d")));
  EXPECT_FALSE(stdfs::exists(Path("d")));
  EXPECT_FALSE(CopyFile(Path("a"), Path("no/dir/d")));
  ASSERT_TRUE(SetAttributes(Path("c"), kAttrReadOnly));
  Make("e", "other");
  EXPECT_FALSE(CopyFile(Path("e"), Path("c")));  // a read-only target is kept
  EXPECT_EQ(Text("c"), "source");
  // No temporary copies are left behind.
  int count = 0;
  // The four files are a, b, c and e. A separate B beside b would raise the count too.
  for (auto& e : stdfs::directory_iterator(dir_)) count += e.is_regular_file();
  EXPECT_EQ(count, 4);
}

TEST_F(FsTest, MoveNeverReplacesAnotherFile) {
  Make("a", "A");
  Make("b", "B");
  // B resolves to the existing b. POSIX rename would silently replace it, so the move has to check
  // first.
  EXPECT_FALSE(MoveFile(Path("a"), Path("B")));
  EXPECT_EQ(Text("a"), "A");
  EXPECT_EQ(Text("b"), "B");
  stdfs::create_directories(Path("sub"));
  EXPECT_TRUE(MoveFile(Path("a"), dir_ + "\\SUB\\moved"));
  EXPECT_EQ(Text("sub/moved"), "A");
  EXPECT_FALSE(stdfs::exists(Path("a")));
  // Here the target resolves to the source itself, so it must not count as another file, and the
  // new spelling must be used as given.
  EXPECT_TRUE(MoveFile(Path("b"), Path("B")));  // a change of case only
  EXPECT_EQ(Text("B"), "B");
  EXPECT_FALSE(stdfs::exists(Path("b")));
  EXPECT_FALSE(MoveFile(Path("missing"), Path("x")));
}

TEST_F(FsTest, ReplaceFileContentsSwapsTheWholeFile) {
  Make("List.txt", "old");
  // The mode is set explicitly so that the check below can tell whether the replaced file keeps
  // it.
  ASSERT_EQ(::chmod(Path("List.txt").c_str(), 0640), 0);
  EXPECT_TRUE(ReplaceFileContents(Path("list.TXT"), "new text", 8));
  EXPECT_EQ(Text("List.txt"), "new text");
  struct stat st;
  ASSERT_EQ(::stat(Path("List.txt").c_str(), &st), 0);
  // The mask keeps the permission bits and drops the file type, which st_mode also holds.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_TRUE(ReplaceFileContents(Path("fresh"), "x", 1));
  EXPECT_EQ(Text("fresh"), "x");
  ASSERT_TRUE(SetAttributes(Path("fresh"), kAttrReadOnly));
  // A rename over the target would succeed whatever the mode of that file, so the read-only state
  // needs a check of its own.
  EXPECT_FALSE(ReplaceFileContents(Path("fresh"), "y", 1));  // kept as it was
  EXPECT_EQ(Text("fresh"), "x");
  EXPECT_FALSE(ReplaceFileContents(Path("no/dir/f"), "x", 1));
  int count = 0;
  for (auto& e : stdfs::directory_iterator(dir_)) count += e.is_regular_file();
  EXPECT_EQ(count, 2);  // no temporary file is left behind
}

TEST_F(FsTest, RewritingALinkedFileKeepsTheLink) {
  // A user may keep a list elsewhere and link it in: the file behind the
  // link gets the new bytes, and the link stays a link.
  stdfs::create_directories(Path("real"));
  Make("real/list.txt", "old");
  Make("source", "copied");
  // Replacing and copying each get their own link to the same file, so a link broken by one cannot
  // hide the result of the other.
  stdfs::create_symlink(Path("real/list.txt"), Path("link.txt"));
  stdfs::create_symlink(Path("real/list.txt"), Path("copy.txt"));
  EXPECT_TRUE(ReplaceFileContents(Path("LINK.txt"), "new", 3));
  EXPECT_TRUE(stdfs::is_symlink(Path("link.txt")));
  EXPECT_EQ(Text("real/list.txt"), "new");
  EXPECT_TRUE(CopyFile(Path("source"), Path("copy.txt")));
  EXPECT_TRUE(stdfs::is_symlink(Path("copy.txt")));
  EXPECT_EQ(Text("real/list.txt"), "copied");
  int count = 0;
  for (auto& e : stdfs::directory_iterator(Path("real"))) count += e.is_regular_file();
  EXPECT_EQ(count, 1);  // no temporary file is left beside the real one
}

TEST_F(FsTest, ExistsAndDelete) {
  Make("File", "x");
  EXPECT_TRUE(FileExists(Path("FILE")));
  // These functions deal in files only: a directory does not count as existing and is not deleted.
  EXPECT_FALSE(FileExists(dir_));
  EXPECT_FALSE(DeleteFile(dir_));
  EXPECT_TRUE(DeleteFile(Path("file")));
  EXPECT_FALSE(FileExists(Path("File")));
  EXPECT_FALSE(DeleteFile(Path("File")));
}

}  // namespace
