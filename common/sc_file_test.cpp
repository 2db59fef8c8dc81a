/*
 * Checks SCFile against real files and pipes: opening, descriptor ownership, line reading,
 * positions, locks, status records and the operations on names. The fixture's tests run in a
 * temporary folder; most lay files down through the folder object, act through SCFile, then look
 * at return values, recorded paths or the bytes on disk. Whether a descriptor is still open is
 * asked of the system, through fcntl or the entries of /proc/self/fd, and not of SCFile. Two small
 * subclasses help: one shows the ownership flag, the other replaces virtual methods to prove that
 * inherited operations call them.
 */
#include "common/sc_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/fs.h"
#include "platform/test_temp_dir.h"

namespace {

namespace stdfs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so dir_ is made anew and one test's files
// do not meet another's. A failed assertion in SetUp skips the test body.
class SCFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  // Returns a temporary: the pointer from Path(x).c_str() lives to the end of the full expression,
  // long enough for a call but not for keeping.
  std::string Path(const std::string& name) const { return dir_ / name; }
  platform::test_support::TempDir dir_;
};

// The count includes "." and ".." and the descriptor that opendir itself uses, so it is too high
// by a constant. Compare two results; a single one means little.
int OpenDescriptors() {
  int count = 0;
  if (DIR* d = ::opendir("/proc/self/fd")) {
    while (::readdir(d)) ++count;
    ::closedir(d);
  }
  // Stays 0 if the directory could not be opened.
  return count;
}

// Exposes the protected state for the tests of the life cycle.
class InspectedFile : public SCFile {
 public:
  using SCFile::SCFile;
  // The raw flag, which does not tell whether a handle is open: after Abort it is still 1 with no
  // handle.
  int owns() const { return m_bCloseOnDelete; }
};

TEST_F(SCFileTest, OpenMissingFileRecordsItsPath) {
  InspectedFile file;
  EXPECT_EQ(file.Open(Path("missing.txt").c_str(), SCFile::modeRead), 0);
  // A failed open leaves no handle and no ownership, yet keeps the name, so that a caller can
  // still say which file was missing.
  EXPECT_EQ(static_cast<int>(file), SCFile::hFileNull);
  EXPECT_EQ(file.owns(), 0);
  EXPECT_STREQ(file.GetFilePath(), Path("missing.txt").c_str());
  EXPECT_STREQ(file.GetFileName(), "missing.txt");
  // A null name fails as well, and wipes the path that the failed call before it had left.
  EXPECT_EQ(file.Open(nullptr, 0), 0);
  EXPECT_STREQ(file.GetFilePath(), "");
}

TEST_F(SCFileTest, CreateFlagsTruncateOrKeep) {
  dir_.Write("f", "contents");
  {
    // modeNoTruncate turns creation into "open, or create if absent": the 8 bytes of "contents"
    // survive.
    SCFile keep(Path("f").c_str(), SCFile::modeCreate | SCFile::modeNoTruncate | SCFile::modeReadWrite);
    ASSERT_NE(static_cast<int>(keep), SCFile::hFileNull);
    EXPECT_EQ(keep.GetLength(), 8u);
  }
  EXPECT_EQ(dir_.Read("f"), "contents");
  {
    // Without modeNoTruncate the opening alone empties the file; nothing is written here.
    SCFile trunc(Path("f").c_str(), SCFile::modeCreate | SCFile::modeWrite);
    ASSERT_NE(static_cast<int>(trunc), SCFile::hFileNull);
  }
  EXPECT_EQ(dir_.Read("f"), "");
  {
    // The same pair of create flags makes the file when it does not exist yet.
    SCFile fresh(Path("new").c_str(), SCFile::modeCreate | SCFile::modeNoTruncate | SCFile::modeWrite);
    EXPECT_NE(static_cast<int>(fresh), SCFile::hFileNull);
    SCFile absent(Path("absent").c_str(), SCFile::modeNoTruncate | SCFile::modeRead);  // no create bit
    EXPECT_EQ(static_cast<int>(absent), SCFile::hFileNull);
  }
  EXPECT_TRUE(stdfs::exists(Path("new")));
  EXPECT_FALSE(stdfs::exists(Path("absent")));
}

TEST_F(SCFileTest, AccessFlagsAreHonoured) {
  dir_.Write("f", "abc");
  char buf[4];
  // The share flag does not keep out the writer opened below while this reader is still open.
  SCFile reader(Path("f").c_str(), SCFile::modeRead | SCFile::shareDenyWrite);
  // An operation that the access mode forbids reports 0 bytes and leaves the position alone: the
  // read after it still gets all 3 bytes.
  EXPECT_EQ(reader.Write("x", 1), 0u);
  EXPECT_EQ(reader.Read(buf, 3), 3u);
  SCFile writer(Path("f").c_str(), SCFile::modeWrite);
  EXPECT_EQ(writer.Read(buf, 1), 0u);
  EXPECT_EQ(writer.Write("x", 1), 1u);
  SCFile three(Path("f").c_str(), 3);  // counts as read
  EXPECT_EQ(three.Read(buf, 1), 1u);
  EXPECT_EQ(three.Write("x", 1), 0u);

  SCFile inherited(Path("f").c_str(), SCFile::modeRead);
  SCFile private_(Path("f").c_str(), SCFile::modeRead | SCFile::modeNoInherit);
  // Handles pass to child processes by default; modeNoInherit sets the close-on-exec flag on the
  // descriptor.
  EXPECT_EQ(::fcntl(inherited, F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_NE(::fcntl(private_, F_GETFD) & FD_CLOEXEC, 0);
}

TEST_F(SCFileTest, ReopeningClosesTheOwnedHandle) {
  dir_.Write("a", "a");
  dir_.Write("b", "b");
  SCFile file;
  // Flags of 0 open for reading.
  ASSERT_EQ(file.Open(Path("a").c_str(), 0), 1);
  // Taken with one file already open, so the number holds only if each Open below closes the
  // handle before it.
  int before = OpenDescriptors();
  for (int i = 0; i < 20; ++i) ASSERT_EQ(file.Open(Path(i % 2 ? "a" : "b").c_str(), 0), 1);
  EXPECT_EQ(OpenDescriptors(), before);
  // The loop ends with i = 19, which is odd, so "a" was opened last and its one byte is read here.
  char c = 0;
  EXPECT_EQ(file.Read(&c, 1), 1u);
  EXPECT_EQ(c, 'a');

  // A handle the object does not own stays open for its owner.
  int mine = ::open(Path("a").c_str(), O_RDONLY);
  ASSERT_GE(mine, 0);
  {
    SCFile wrapper(mine);
    // Here the object lets go of the borrowed handle and takes one of its own. Neither this call
    // nor the destructor may close `mine`.
    EXPECT_EQ(wrapper.Open(Path("b").c_str(), 0), 1);
  }
  // F_GETFD fails with -1 on a closed descriptor, which makes it a plain test for "still open".
  EXPECT_NE(::fcntl(mine, F_GETFD), -1);
  ::close(mine);
}

TEST_F(SCFileTest, WrappedHandleIsNotClosed) {
  dir_.Write("a", "abc");
  int mine = ::open(Path("a").c_str(), O_RDONLY);
  ASSERT_GE(mine, 0);
  {
    // Construction from an int borrows the handle: the flag is 0 and the destructor leaves the
    // descriptor open, while calls such as GetLength work as usual.
    InspectedFile wrapper(mine);
    EXPECT_EQ(wrapper.owns(), 0);
    EXPECT_EQ(wrapper.GetLength(), 3u);
  }
  EXPECT_NE(::fcntl(mine, F_GETFD), -1);
  ::close(mine);
}

TEST_F(SCFileTest, CloseAndAbort) {
  dir_.Write("a", "abc");
  InspectedFile file(Path("a").c_str(), 0);
  EXPECT_EQ(file.owns(), 1);
  // Abort and Close both drop the handle and the path; they differ in the ownership flag, which
  // Close resets to 0.
  file.Abort();
  EXPECT_EQ(static_cast<int>(file), SCFile::hFileNull);
  EXPECT_EQ(file.owns(), 1);  // Abort leaves the flag
  EXPECT_STREQ(file.GetFilePath(), "");
  // An aborted object can be opened again.
  ASSERT_EQ(file.Open(Path("a").c_str(), 0), 1);
  file.Close();
  EXPECT_EQ(file.owns(), 0);
  EXPECT_STREQ(file.GetFilePath(), "");
  file.Close();  // twice is harmless
  // With no handle open this has to return quietly; reaching the end of the test is the check.
  file.Flush();
}

TEST_F(SCFileTest, NamesWithEitherSeparatorAndAnyCase) {
  stdfs::create_directories(Path("Lists"));
  dir_.Write("Lists/Words.TXT", "word\r\n");
  // The temporary folder keeps its true spelling; just the part after it has backslashes and the
  // wrong case.
  std::string windowsStyle = dir_.path() + "\\lists\\WORDS.txt";
  SCFile file(windowsStyle.c_str(), SCFile::modeRead);
  ASSERT_NE(static_cast<int>(file), SCFile::hFileNull);
  // The recorded path is the one found on disk, with forward slashes and the real case, not the
  // name passed in.
  EXPECT_STREQ(file.GetFilePath(), Path("Lists/Words.TXT").c_str());
  EXPECT_STREQ(file.GetFileName(), "Words.TXT");
  // The title keeps its extension, so here it equals the file name.
  EXPECT_STREQ(file.GetFileTitle(), "Words.TXT");
  SCString line;
  EXPECT_STREQ(file.ReadString(line), "word");
}

TEST_F(SCFileTest, RelativeNamesAreRecordedInFull) {
  dir_.Write("rel.txt", "x");
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  // The working folder belongs to the whole process, so nothing between the two chdir calls may
  // leave the test early.
  ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
  // No folder "sub" exists, so "sub/.." has to cancel out as text; asking the system to walk
  // through it would fail.
  SCFile file("./sub/../REL.txt", 0);
  ASSERT_EQ(::chdir(cwd), 0);
  EXPECT_NE(static_cast<int>(file), SCFile::hFileNull);
  // Compared after the working folder has changed back: the full path must have been worked out
  // during the open.
  EXPECT_STREQ(file.GetFilePath(), Path("rel.txt").c_str());
}

TEST_F(SCFileTest, ReadStringLines) {
  dir_.Write("lines", "one\r\ntwo\n\r\nlast");
  SCFile file(Path("lines").c_str(), 0);
  char buf[16];
  // The count leaves out the closing null, so a buffer of 16 takes a count of 15.
  EXPECT_STREQ(file.ReadString(buf, 15), "one");
  EXPECT_STREQ(file.ReadString(buf, 15), "two");
  EXPECT_STREQ(file.ReadString(buf, 15), "");  // a line of just CR LF
  // The last line needs no line end to be returned.
  EXPECT_STREQ(file.ReadString(buf, 15), "last");
  // A null pointer marks the end, while an empty line gives an empty string. Loops must therefore
  // test the pointer and not the length.
  EXPECT_EQ(file.ReadString(buf, 15), nullptr);

  dir_.Write("empty", "");
  SCFile empty(Path("empty").c_str(), 0);
  EXPECT_EQ(empty.ReadString(buf, 15), nullptr);
  // Starts with text in it to show that a read at the end of the file also clears the string.
  SCString line("stale");
  EXPECT_EQ(empty.ReadString(line), nullptr);
  EXPECT_STREQ(line, "");

  SCFile closed;
  EXPECT_EQ(closed.ReadString(buf, 15), nullptr);
  EXPECT_EQ(closed.ReadString(line), nullptr);
  EXPECT_EQ(file.ReadString(nullptr, 15), nullptr);
}

TEST_F(SCFileTest, ReadStringKeepsTheRestOfALongLine) {
  dir_.Write("long", "abcdef\nabcd\nabcd\r\nabc\r\nabcdX\r\nz");
  SCFile file(Path("long").c_str(), 0);
  char buf[5];
  // Leaves no null in the buffer, so the comparisons hold only if ReadString writes its own.
  std::memset(buf, '#', sizeof buf);
  EXPECT_STREQ(file.ReadString(buf, 4), "abcd");
  EXPECT_STREQ(file.ReadString(buf, 4), "ef");  // nothing dropped
  EXPECT_STREQ(file.ReadString(buf, 4), "abcd");  // exactly full: its LF goes with it
  EXPECT_STREQ(file.ReadString(buf, 4), "abcd");  // and its CR LF
  EXPECT_STREQ(file.ReadString(buf, 4), "abc");   // CR LF within the room
  // The byte after the cut is X, not a line end, so it must stay in the file for the next call.
  EXPECT_STREQ(file.ReadString(buf, 4), "abcd");
  EXPECT_STREQ(file.ReadString(buf, 4), "X");
  EXPECT_STREQ(file.ReadString(buf, 4), "z");
  EXPECT_EQ(file.ReadString(buf, 4), nullptr);
  EXPECT_EQ(file.ReadString(buf, 0), nullptr);
}

// The pieces that ReadString(buf, n) gives for a text, one call after the
// other, up to the null of the end; read from a file, or from a pipe.
std::vector<std::string> Pieces(SCFile& file, unsigned n) {
  std::vector<std::string> pieces;
  // One byte more than n, for the null. The buffer serves every call, so each piece is copied into
  // a string before the next one overwrites it.
  std::vector<char> buf(n + 1);
  while (const char* piece = file.ReadString(buf.data(), n)) pieces.push_back(piece);
  return pieces;
}

// A carriage return is dropped only as the first half of a line end; one
// that the cut leaves last in the buffer is a byte of the line.
TEST_F(SCFileTest, ReadStringKeepsACarriageReturnAtTheCut) {
  using Strings = std::vector<std::string>;
  struct Case {
    std::string text;
    unsigned n;
    // In a file the call can see what follows a full buffer: a line end there is taken with the
    // line, and other bytes are left for the next call.
    Strings fromFile;
    Strings fromPipe;  // no byte can be given back: line ends after a cut come alone
  };
  // Take "ab\r\n" with n = 3. The buffer fills with "ab\r"; in a file the LF behind it shows that
  // the CR was half of a line end, so "ab" is the only piece. From a pipe the CR has to stay, and
  // the LF then comes alone as "". A CR that ends a file counts as a line end too: "ab\r" gives
  // "ab".
  const Case cases[] = {
      {"ab\rcd\n", 3, {"ab\r", "cd"}, {"ab\r", "cd"}},
      {"ab\rcd\n", 2, {"ab", "\rc", "d"}, {"ab", "\rc", "d"}},
      {"ab\r\n", 3, {"ab"}, {"ab\r", ""}},
      {"ab\r\n", 2, {"ab"}, {"ab", ""}},
      {"a\r\r\n", 2, {"a\r"}, {"a\r", ""}},
      {"ab\r\r\n", 3, {"ab\r"}, {"ab\r", ""}},
      {"abc\r", 3, {"abc"}, {"abc", ""}},
      {"ab\r", 3, {"ab"}, {"ab\r"}},
      {"\r\rx\n", 1, {"\r", "\r", "x"}, {"\r", "\r", "x", ""}},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message; PrintToString shows CR and LF as escapes.
    SCOPED_TRACE(::testing::PrintToString(c.text) + " n=" + std::to_string(c.n));
    dir_.Write("cr", c.text);
    SCFile file(Path("cr").c_str(), 0);
    EXPECT_EQ(Pieces(file, c.n), c.fromFile);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Writing before anyone reads does not block, as these few bytes fit into the pipe. The write
    // end is closed next, since the last ReadString would otherwise wait for more data instead of
    // seeing the end.
    ASSERT_EQ(::write(fds[1], c.text.data(), c.text.size()), static_cast<ssize_t>(c.text.size()));
    ::close(fds[1]);
    // The object borrows fds[0], so the test closes that end itself.
    SCFile pipe(fds[0]);
    EXPECT_EQ(Pieces(pipe, c.n), c.fromPipe);
    ::close(fds[0]);
  }
}

TEST_F(SCFileTest, ReadStringLeavesThePositionAfterTheLine) {
  dir_.Write("mixed", "first\r\nsecond\nrest");
  SCFile file(Path("mixed").c_str(), 0);
  SCString line;
  EXPECT_STREQ(file.ReadString(line), "first");
  // Five letters and CR LF make 7; "second" and its LF add 7 more, hence 14 below. Reading ahead
  // must not show in the position, or a plain Read after a line would start at the wrong byte.
  EXPECT_EQ(file.GetPosition(), 7u);
  char buf[8] = {};
  EXPECT_STREQ(file.ReadString(buf, 7), "second");
  EXPECT_EQ(file.GetPosition(), 14u);
  EXPECT_EQ(file.Read(buf, 7), 4u);
  // Read adds no null, and the buffer was used for "second" before, so the length is given.
  EXPECT_EQ(std::string(buf, 4), "rest");
}

TEST_F(SCFileTest, ReadStringOfAnyLength) {
  std::string big(300, 'x'), huge(100000, 'y');
  // A marker at every seventh byte makes lost, repeated or swapped chunks visible, which a run of
  // equal letters could hide.
  for (int i = 0; i < 300; i += 7) big[i] = static_cast<char>('a' + i % 26);
  dir_.Write("big", big + "\r\n" + huge);
  SCFile file(Path("big").c_str(), 0);
  SCString line;
  ASSERT_NE(file.ReadString(line), nullptr);
  EXPECT_EQ(line.GetLength(), 300);
  EXPECT_EQ(std::string(line), big);
  // The second line has no line end and is far longer than the first; the string must grow to hold
  // all of it.
  ASSERT_NE(file.ReadString(line), nullptr);
  EXPECT_EQ(line.GetLength(), 100000);
  EXPECT_EQ(std::string(line), huge);
  EXPECT_EQ(file.ReadString(line), nullptr);
}

TEST_F(SCFileTest, ReadStringFromAPipe) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const char text[] = "abcdef\nxy\r\n";
  // The -1 keeps the literal's closing null out of the pipe.
  ASSERT_EQ(::write(fds[1], text, sizeof text - 1), static_cast<ssize_t>(sizeof text - 1));
  ::close(fds[1]);
  SCFile pipe(fds[0]);
  char buf[5];
  // The next byte, "e", could not be put back into a pipe, so the call must stop without taking
  // it; otherwise the next piece would be "f".
  EXPECT_STREQ(pipe.ReadString(buf, 4), "abcd");
  EXPECT_STREQ(pipe.ReadString(buf, 4), "ef");
  SCString line;
  EXPECT_STREQ(pipe.ReadString(line), "xy");
  EXPECT_EQ(pipe.ReadString(line), nullptr);
  ::close(fds[0]);
}

TEST_F(SCFileTest, WritingAndPositions) {
  SCFile file(Path("w").c_str(), SCFile::modeCreate | SCFile::modeReadWrite);
  // The writes that succeed add 6, 5 and 1 bytes, which gives the length of 12 used below.
  EXPECT_EQ(file.WriteString("hello "), 1);
  EXPECT_EQ(file.Write("world", 5), 5u);
  EXPECT_EQ(file.Write("x", 0), 0u);
  // An empty string is written with success, while a null one is a failure.
  EXPECT_EQ(file.WriteString(""), 1);
  EXPECT_EQ(file.WriteString(nullptr), 0);
  file.WriteHuge("!", 1);
  EXPECT_EQ(file.Seek(3, SCFile::begin), 3);
  EXPECT_EQ(file.GetLength(), 12u);
  EXPECT_EQ(file.GetPosition(), 3u);  // GetLength leaves the position
  // Seek returns the new position: 12 - 2 = 10, then 10 + 1 = 11.
  EXPECT_EQ(file.Seek(-2, SCFile::end), 10);
  EXPECT_EQ(file.Seek(1, SCFile::current), 11);
  // A target before the start and an unknown origin are both refused with -1.
  EXPECT_EQ(file.Seek(-100, SCFile::current), -1);
  EXPECT_EQ(file.Seek(0, 3), -1);
  EXPECT_EQ(file.SeekToEnd(), 12);
  file.SeekToBegin();
  char buf[16] = {};
  EXPECT_EQ(file.ReadHuge(buf, 16), 12u);
  EXPECT_STREQ(buf, "hello world!");
  EXPECT_EQ(file.Read(buf, 16), 0u);
  // Cutting the file also moves the position, from 12 to the new end at 5.
  file.SetLength(5);
  EXPECT_EQ(file.GetPosition(), 5u);
  EXPECT_EQ(file.GetLength(), 5u);
  file.Flush();
  file.Close();
  EXPECT_EQ(dir_.Read("w"), "hello");
  // On a closed object, reads and writes report 0 instead of failing loudly.
  EXPECT_EQ(file.Write("x", 1), 0u);
  EXPECT_EQ(file.WriteString("x"), 0);
  EXPECT_EQ(file.Read(buf, 1), 0u);
}

TEST_F(SCFileTest, DuplicateSharesTheFileAndOwnsItsHandle) {
  dir_.Write("d", "0123456789");
  SCFile file(Path("d").c_str(), 0);
  file.Seek(4, SCFile::begin);
  // The caller owns the returned object and has to delete it.
  std::unique_ptr<SCFile> copy(file.Duplicate());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(static_cast<int>(*copy), static_cast<int>(file));
  // The two descriptors differ but share one file offset, so the copy starts at 4. The path is not
  // carried over.
  EXPECT_EQ(copy->GetPosition(), 4u);
  EXPECT_STREQ(copy->GetFilePath(), "");
  // The number is kept so that it can be tested once the object is gone.
  int handle = *copy;
  copy.reset();
  EXPECT_EQ(::fcntl(handle, F_GETFD), -1);  // the copy closed its own handle
  char c;
  EXPECT_EQ(file.Read(&c, 1), 1u);          // and not the original's
  EXPECT_EQ(c, '4');

  // A copy of a wrapper gets a handle of its own that it closes.
  int mine = ::open(Path("d").c_str(), O_RDONLY);
  SCFile wrapper(mine);
  int before = OpenDescriptors();
  // Had the copy taken over the wrapper's "not owned" state, its descriptor would stay open and
  // the count would rise by one.
  delete wrapper.Duplicate();
  EXPECT_EQ(OpenDescriptors(), before);
  ::close(mine);

  SCFile closed;
  EXPECT_EQ(closed.Duplicate(), nullptr);
}

TEST_F(SCFileTest, RangeLocksKeepOtherHandlesOut) {
  dir_.Write("l", std::string(64, 'x'));
  SCFile a(Path("l").c_str(), SCFile::modeReadWrite), b(Path("l").c_str(), SCFile::modeReadWrite);
  a.LockRange(0, 16);
  // Bytes 8 to 11 lie within the locked 0 to 15. Both handles are in this one process, so a lock
  // held per process would let b in; it has to belong to the opened handle.
  EXPECT_FALSE(platform::LockRange(b, 8, 4));
  a.UnlockRange(0, 16);
  EXPECT_TRUE(platform::LockRange(b, 8, 4));
  SCFile closed;
  closed.LockRange(0, 1);  // nothing to lock, nothing reported
}

TEST_F(SCFileTest, StatusOfAClosedObject) {
  SCFile file;
  SCFileStatus st;
  // Fills the record with junk, so that the zeros expected below must have been written by
  // GetStatus.
  std::memset(static_cast<void*>(&st), 0x5A, sizeof st);
  EXPECT_EQ(file.GetStatus(st), 1);
  EXPECT_EQ(st.m_ctime.GetTime(), 0);
  EXPECT_EQ(st.m_mtime.GetTime(), 0);
  EXPECT_EQ(st.m_atime.GetTime(), 0);
  EXPECT_EQ(st.m_size, 0);
  EXPECT_EQ(st.m_attribute, 0);
  EXPECT_EQ(st.m_spare, 0);
  EXPECT_STREQ(st.m_szFullName, "");
  // The status takes its name from the recorded path, even with no file open.
  file.SetFilePath("some/name");
  EXPECT_EQ(file.GetStatus(st), 1);
  EXPECT_STREQ(st.m_szFullName, "some/name");
  EXPECT_EQ(file.IsEmpty(), 1);
}

TEST_F(SCFileTest, StatusOfAnOpenFileAndOfAName) {
  dir_.Write("s.txt", "12345");
  SCFile file(Path("s.txt").c_str(), 0);
  SCFileStatus st;
  ASSERT_EQ(file.GetStatus(st), 1);
  EXPECT_EQ(st.m_size, 5);
  EXPECT_GT(st.m_mtime.GetTime(), 0);
  EXPECT_NE(st.m_ctime.GetTime(), 0);
  EXPECT_NE(st.m_atime.GetTime(), 0);
  // For a plain file the member form reports the normal attribute, while the form that takes a
  // name gives 0 further down.
  EXPECT_EQ(st.m_attribute, platform::kAttrNormal);
  EXPECT_STREQ(st.m_szFullName, Path("s.txt").c_str());
  EXPECT_EQ(file.IsEmpty(), 0);

  SCFileStatus named;
  ASSERT_EQ(SCFile::GetStatus((dir_.path() + "\\S.TXT").c_str(), named), 1);
  EXPECT_EQ(named.m_size, 5);
  EXPECT_EQ(named.m_attribute, 0);  // the normal bit is cleared
  EXPECT_EQ(named.m_mtime, st.m_mtime);
  EXPECT_STREQ(named.m_szFullName, Path("s.txt").c_str());

  // For a missing file the record still gets the name that was asked for.
  EXPECT_EQ(SCFile::GetStatus(Path("none").c_str(), named), 0);
  EXPECT_STREQ(named.m_szFullName, Path("none").c_str());
  EXPECT_EQ(SCFile::GetStatus("", named), 0);
  EXPECT_EQ(SCFile::GetStatus(nullptr, named), 0);
  std::string tooLong = dir_.path() + "/" + std::string(300, 'n');
  EXPECT_EQ(SCFile::GetStatus(tooLong.c_str(), named), 0);
  EXPECT_STREQ(named.m_szFullName, "");  // never a cut path
}

TEST_F(SCFileTest, StatusOfAFileDeeperThanTheRecordHolds) {
  // The record cannot hold the path, but the file is there all the same:
  // its length and times must not read as those of a missing file.
  std::string dir = dir_.path();
  while (dir.size() < kScMaxPath) dir += "/" + std::string(60, 'd');
  // Each added folder name has 60 letters, short enough for the file system; it is the whole path
  // that is too long for the record.
  stdfs::create_directories(dir);
  std::string name = dir + "/deep.txt";
  { SCFile(name.c_str(), SCFile::modeCreate | SCFile::modeWrite).WriteString("12345"); }
  SCFileStatus st;
  ASSERT_EQ(SCFile::GetStatus(name.c_str(), st), 1);
  EXPECT_EQ(st.m_size, 5);
  EXPECT_GT(st.m_mtime.GetTime(), 0);
  EXPECT_STREQ(st.m_szFullName, "");  // never a cut path
  // A missing file would count as empty, so the 0 shows that the file was really found.
  EXPECT_EQ(SCFile::IsEmpty(name.c_str()), 0);
  EXPECT_EQ(SCFile::GetStatus((dir + "/missing").c_str(), st), 0);
}

TEST_F(SCFileTest, SetStatusGivesTimesAndAttributes) {
  dir_.Write("t", "x");
  SCFileStatus st;
  ASSERT_EQ(SCFile::GetStatus(Path("t").c_str(), st), 1);
  // The two times lie 100 seconds apart, so that mixing them up would show.
  st.m_mtime = 946684800L;  // 2000-01-01
  st.m_atime = 946684900L;
  st.m_attribute = platform::kAttrReadOnly;
  // The name is matched without regard to case here too: the file is "t".
  SCFile::SetStatus(Path("T").c_str(), st);
  SCFileStatus got;
  ASSERT_EQ(SCFile::GetStatus(Path("t").c_str(), got), 1);
  EXPECT_EQ(got.m_mtime.GetTime(), 946684800L);
  EXPECT_EQ(got.m_atime.GetTime(), 946684900L);
  EXPECT_EQ(got.m_attribute, platform::kAttrReadOnly);

  // A read-only file takes new times and loses the bit.
  st.m_mtime = 978307200L;  // 2001-01-01
  st.m_atime = 0;           // left as it is
  st.m_attribute = 0;
  SCFile::SetStatus(Path("t").c_str(), st);
  ASSERT_EQ(SCFile::GetStatus(Path("t").c_str(), got), 1);
  EXPECT_EQ(got.m_mtime.GetTime(), 978307200L);
  EXPECT_EQ(got.m_atime.GetTime(), 946684900L);
  EXPECT_EQ(got.m_attribute, 0);
  SCFile::SetStatus(Path("missing").c_str(), st);  // nothing to do, nothing reported
  SCFile::SetStatus(nullptr, st);
}

TEST_F(SCFileTest, IsEmptyOfNames) {
  dir_.Write("empty", "");
  dir_.Write("full", "x");
  EXPECT_EQ(SCFile::IsEmpty(Path("empty").c_str()), 1);
  EXPECT_EQ(SCFile::IsEmpty(Path("full").c_str()), 0);
  EXPECT_EQ(SCFile::IsEmpty(Path("missing").c_str()), 1);  // a defined answer
  EXPECT_EQ(SCFile::IsEmpty(static_cast<const char*>(nullptr)), 1);
}

TEST(SCFileExt, ExtensionOfTheFileNameOnly) {
  struct Case {
    const char* name;
    const char* ext;
  } cases[] = {
      {"name.txt", ".txt"}, {"a.b.c", ".c"},          {"name", ""},      {"", ""},
      {"dir.x/file", ""},   {"dir.x\\file", ""},      {"dir.x\\f.dic", ".dic"},
      {"trailing.", "."},   {"/abs/dir.d/f.e", ".e"}, {".hidden", ".hidden"},
  };
  // The extension starts at the last dot after the last separator of either kind, and includes the
  // dot. In "dir.x\\file" the dot belongs to the folder, so the result is empty.
  for (const Case& c : cases) EXPECT_STREQ(SCFile::GetExt(c.name), c.ext) << c.name;
  // Null gives an empty string, not a null pointer.
  EXPECT_STREQ(SCFile::GetExt(nullptr), "");
}

TEST_F(SCFileTest, MakeTempFindsAFreeName) {
  SCFile file;
  // The template must end in exactly six X: five are refused, and so are seven.
  std::string five = Path("tmpXXXXX");
  EXPECT_EQ(file.MakeTemp(five.data()), nullptr);
  std::string seven = Path("tmXXXXXXX");
  EXPECT_EQ(file.MakeTemp(seven.data()), nullptr);
  EXPECT_EQ(file.MakeTemp(nullptr), nullptr);
  char bare[] = "XXXXXX";  // six X and nothing before them
  EXPECT_EQ(file.MakeTemp(bare), bare);

  std::string templ = Path("tmXXXXXX");
  EXPECT_EQ(file.MakeTemp(templ.data()), templ.data());
  // The X are replaced in place, and the pointer returned is the caller's own. The first X becomes
  // 0 and the other five become 00001.
  EXPECT_EQ(templ, Path("tm000001"));

  dir_.Write("tm000001", "");
  dir_.Write("tma00001", "");
  // The call before rewrote the template, so it is set up anew. With 0 and a taken, the first
  // place moves on to b.
  templ = Path("tmXXXXXX");
  ASSERT_NE(file.MakeTemp(templ.data()), nullptr);
  EXPECT_EQ(templ, Path("tmb00001"));

  // A file that exists but may not be read is taken too.
  dir_.Write("tmb00001", "");
  ::chmod(Path("tmb00001").c_str(), 0);
  templ = Path("tmXXXXXX");
  ASSERT_NE(file.MakeTemp(templ.data()), nullptr);
  EXPECT_EQ(templ, Path("tmc00001"));

  // Together with 0, a and b from above, this uses up all 27 choices for the first place.
  for (char c = 'c'; c <= 'z'; ++c) dir_.Write(std::string("tm") + c + "00001", "");
  templ = Path("tmXXXXXX");
  EXPECT_EQ(file.MakeTemp(templ.data()), nullptr);  // every name taken

  dir_.Write("open", "");
  // An object that has a file open refuses, even though the name is free.
  SCFile open(Path("open").c_str(), 0);
  std::string other = Path("otXXXXXX");
  EXPECT_EQ(open.MakeTemp(other.data()), nullptr);
}

TEST_F(SCFileTest, IsFileExist) {
  dir_.Write("there", "x");
  SCFile file;
  EXPECT_EQ(file.IsFileExist(Path("THERE").c_str()), 1);
  EXPECT_EQ(file.IsFileExist(Path("missing").c_str()), 0);
  EXPECT_EQ(file.IsFileExist(dir_.path().c_str()), 0);  // a folder is no file
  EXPECT_EQ(file.IsFileExist(nullptr), 0);
  EXPECT_EQ(static_cast<int>(file), SCFile::hFileNull);
  SCFile open(Path("there").c_str(), 0);
  // With a file already open the answer is 1, even for a name that does not exist.
  EXPECT_EQ(open.IsFileExist(Path("missing").c_str()), 1);
}

TEST_F(SCFileTest, CopyRenameRemove) {
  dir_.Write("a", "AAA");
  dir_.Write("b", "BBB");
  // Copy replaces an existing target; Rename, further down, refuses one.
  EXPECT_EQ(SCFile::Copy(Path("a").c_str(), Path("b").c_str()), 1);
  EXPECT_EQ(dir_.Read("b"), "AAA");
  // Both names lead to the same file once case is ignored, and its contents must survive the
  // attempt.
  EXPECT_EQ(SCFile::Copy(Path("a").c_str(), Path("A").c_str()), 0);  // itself
  EXPECT_EQ(dir_.Read("a"), "AAA");
  EXPECT_EQ(SCFile::Copy(Path("none").c_str(), Path("c").c_str()), 0);
  EXPECT_EQ(SCFile::Rename(Path("a").c_str(), Path("b").c_str()), 0);
  EXPECT_EQ(SCFile::Rename(Path("a").c_str(), Path("c").c_str()), 1);
  EXPECT_EQ(dir_.Read("c"), "AAA");
  EXPECT_FALSE(stdfs::exists(Path("a")));
  EXPECT_EQ(SCFile::Remove(Path("C").c_str()), 1);
  EXPECT_FALSE(stdfs::exists(Path("c")));
  EXPECT_EQ(SCFile::Remove(Path("c").c_str()), 0);
  EXPECT_EQ(SCFile::Copy(nullptr, Path("c").c_str()), 0);
  EXPECT_EQ(SCFile::Rename(Path("b").c_str(), nullptr), 0);
  EXPECT_EQ(SCFile::Remove(nullptr), 0);
}

// A file whose length is what its own Seek says: the operations built on
// Seek follow it.
class FixedEndFile : public SCFile {
 public:
  using SCFile::SCFile;
  // Answers for the end without moving the real file; other origins go to the base class.
  long Seek(long offset, unsigned from) override {
    if (from == end) return 1000 + offset;
    return SCFile::Seek(offset, from);
  }
  int opens = 0;
  int Open(const char* name, unsigned flags) override {
    ++opens;
    return SCFile::Open(name, flags);
  }
};

TEST_F(SCFileTest, OperationsGoThroughTheVirtualSlots) {
  dir_.Write("v", "abc");
  FixedEndFile file;
  EXPECT_EQ(file.IsFileExist(Path("v").c_str()), 1);
  EXPECT_EQ(file.opens, 1);
  ASSERT_EQ(file.Open(Path("v").c_str(), 0), 1);
  // The file holds 3 bytes, so 1000 can come only from the Seek above.
  EXPECT_EQ(file.GetLength(), 1000u);
  EXPECT_EQ(file.SeekToEnd(), 1000);
}

}  // namespace
