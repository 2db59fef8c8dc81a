/*
 * Runs AtomicFile and the one-call writers built for the same job against real files in a
 * temporary folder. A test typically puts an old file in place, drives Begin, Write or Fail, and
 * Commit, then reads back the contents, the permission bits or the folder listing. The listing
 * matters as much as the contents, since a stray temporary file shows up there as an extra name.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/fs.h"
#include "platform/test_temp_dir.h"

namespace {

using platform::AtomicFile;
using platform::test_support::TempDir;
namespace stdfs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  // The names in the folder: no temporary file may be left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : stdfs::directory_iterator(dir_.path())) out.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before a test compares them
    // with a list.
    std::sort(out.begin(), out.end());
    return out;
  }
  unsigned Mode(const std::string& name) const {
    struct stat st {};
    ::stat((dir_ / name).c_str(), &st);
    // The mask drops the file type and keeps the permission bits: a regular file's 0100640 becomes
    // 0640.
    return st.st_mode & 07777;
  }
  TempDir dir_;
};

TEST_F(AtomicFileTest, TheTargetChangesOnlyAtCommit) {
  dir_.Write("page.html", "old page");
  // With the common umask 022 a new file would get 0644, so finding 0640 after Commit shows that
  // the old bits were carried over.
  ASSERT_EQ(::chmod((dir_ / "page.html").c_str(), 0640), 0);
  AtomicFile f;
  ASSERT_TRUE(f.Begin(dir_ / "page.html"));
  ASSERT_TRUE(f.Write("new "));
  ASSERT_TRUE(f.Write("page"));
  EXPECT_EQ(dir_.Read("page.html"), "old page");  // a reader still sees the old file
  ASSERT_TRUE(f.Commit()) << std::strerror(f.error());
  EXPECT_EQ(dir_.Read("page.html"), "new page");
  EXPECT_EQ(Mode("page.html"), 0640u);
  EXPECT_EQ(Names(), std::vector<std::string>{"page.html"});
}

TEST_F(AtomicFileTest, AFullDiskLeavesTheOldFileWholeAndSaysWhy) {
  // Cases: the disk fills before anything, part way, and exactly at the end
  // of what fits; the old file must come through each of them unchanged.
  for (long long room : {0LL, 5LL, 4096LL}) {
    SCOPED_TRACE(room);
    dir_.Write("list.txt", "the old list, kept whole");
    // Larger than the largest room tried (10000 bytes against 4096), so the whole text fits in
    // none of the rounds.
    const std::string big(10000, 'x');
    {
      platform::ScopedFullDisk full(room);
      EXPECT_FALSE(platform::ReplaceFileContents(dir_ / "list.txt", big.data(), big.size()));
      EXPECT_EQ(errno, ENOSPC);
      int error = 0;
      // This name does not exist yet, so the listing below also proves that a failed first write
      // creates no target.
      EXPECT_FALSE(platform::WriteFileAtomically(dir_ / "fresh.txt", big, &error));
      EXPECT_EQ(error, ENOSPC);
    }
    EXPECT_EQ(dir_.Read("list.txt"), "the old list, kept whole");
    EXPECT_EQ(Names(), std::vector<std::string>{"list.txt"});  // no new file, no temporary one
  }
  // Once there is room again the same write goes through.
  EXPECT_TRUE(platform::WriteFileAtomically(dir_ / "list.txt", "new"));
  EXPECT_EQ(dir_.Read("list.txt"), "new");
}

TEST_F(AtomicFileTest, AWriterOfItsOwnReportsItsFailure) {
  dir_.Write("out.txt", "old");
  AtomicFile f;
  ASSERT_TRUE(f.Begin(dir_ / "out.txt"));
  // Written straight to the descriptor, past Write, so AtomicFile learns of trouble only through
  // Fail.
  ASSERT_EQ(::write(f.fd(), "half", 4), 4);
  f.Fail(ENOSPC);
  f.Fail(EIO);  // the first failure is the one told
  EXPECT_FALSE(f.Commit());
  EXPECT_EQ(f.error(), ENOSPC);
  EXPECT_EQ(dir_.Read("out.txt"), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"out.txt"});
}

TEST_F(AtomicFileTest, TargetsThatCannotBeReplacedAreRefusedByName) {
  stdfs::create_directory(dir_ / "folder");
  dir_.Write("locked", "x");
  ASSERT_EQ(::chmod((dir_ / "locked").c_str(), 0444), 0);
  const struct {
    std::string name;
    int error;
  } cases[] = {{"folder", EISDIR}, {"locked", EACCES}, {"no/such/folder/file", ENOENT}};
  for (const auto& c : cases) {
    AtomicFile f;
    EXPECT_FALSE(f.Begin(dir_ / c.name)) << c.name;
    EXPECT_EQ(f.error(), c.error) << c.name;
  }
  EXPECT_EQ(dir_.Read("locked"), "x");
}

TEST_F(AtomicFileTest, ANewFileGetsTheModeAskedForAndALinkStays) {
  ASSERT_TRUE(platform::WriteFileAtomically(dir_ / "secret", "token", nullptr, 0600));
  EXPECT_EQ(Mode("secret"), 0600u);
  stdfs::create_directory(dir_ / "real");
  dir_.Write("real/words.txt", "old");
  stdfs::create_symlink(dir_ / "real/words.txt", dir_ / "words.txt");
  ASSERT_TRUE(platform::WriteFileAtomically(dir_ / "words.txt", "new"));
  EXPECT_TRUE(stdfs::is_symlink(dir_ / "words.txt"));
  EXPECT_EQ(dir_.Read("real/words.txt"), "new");
}

TEST_F(AtomicFileTest, AnAbandonedFileLeavesNothing) {
  {
    // The inner scope ends without Commit or Abandon, so the destructor must do the clean-up
    // before the folder is listed.
    AtomicFile f;
    ASSERT_TRUE(f.Begin(dir_ / "never.txt"));
    ASSERT_TRUE(f.Write("bytes"));
  }
  EXPECT_TRUE(Names().empty());
}

}  // namespace
