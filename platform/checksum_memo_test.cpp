#include "platform/checksum_memo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/test_temp_dir.h"

namespace {

using platform::ChecksumMemo;
using Kind = platform::ChecksumMemo::Kind;

std::uint64_t SumOf(const std::string& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The value of `kind` for the file at `path` through a memo read from
// `memo_path`, and whether it had to be worked out.
struct Answer {
  std::uint64_t value = 0;
  bool worked = false;
};
Answer MemoValue(const std::string& memo_path, const std::string& path, Kind kind = Kind::kRuFileChecksum,
                 int settle = 0) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_GE(fd, 0) << path;
  const auto size = static_cast<std::size_t>(::lseek(fd, 0, SEEK_END));
  ChecksumMemo memo(memo_path, settle);
  Answer a;
  EXPECT_TRUE(memo.Value(fd, size, kind, a.value, [&](std::uint64_t& v) {
    a.worked = true;
    v = SumOf(ReadAll(path)) + static_cast<std::uint64_t>(kind);
    return true;
  }));
  memo.Save();
  ::close(fd);
  return a;
}

class ChecksumMemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    dir_.Write("data.dawg", std::string(100000, 'a') + "tail");
  }
  // The memo with every remembered value replaced by `value`, so that a
  // remembered answer can be told from a computed one.
  void Forge(std::uint64_t value) {
    std::string text = ReadAll(memo_), out;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    out = line + "\n";
    std::ostringstream hex;
    hex << std::hex << value;
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      std::string f[9];
      int n = 0;
      while (n < 9 && fields >> f[n]) ++n;
      ASSERT_GE(n, 8) << line;
      f[7] = hex.str();
      std::string forged = f[0];
      for (int k = 1; k < n; ++k) forged += " " + f[k];
      out += forged + "\n";
    }
    dir_.Write("memo", out);
  }

  platform::test_support::TempDir dir_;
  std::string file_ = dir_ / "data.dawg", memo_ = dir_ / "memo";
};

TEST_F(ChecksumMemoTest, AnUnchangedFileIsNotReadAgainAndAChangedOneIs) {
  const std::uint64_t truth = SumOf(ReadAll(file_));
  EXPECT_EQ(MemoValue(memo_, file_).value, truth);
  ASSERT_FALSE(ReadAll(memo_).empty());
  Forge(truth ^ 1);
  const Answer remembered = MemoValue(memo_, file_);
  EXPECT_EQ(remembered.value, truth ^ 1) << "the remembered sum of an unchanged file";
  EXPECT_FALSE(remembered.worked);

  // One byte changed, the size kept: the change time tells.
  std::string bytes = ReadAll(file_);
  bytes[5] = 'b';
  {
    std::ofstream out(file_, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(5);
    out.put('b');
  }
  EXPECT_EQ(MemoValue(memo_, file_).value, SumOf(bytes));
}

TEST_F(ChecksumMemoTest, EachKindOfValueIsKeptApartForTheSameFile) {
  const std::uint64_t truth = SumOf(ReadAll(file_));
  EXPECT_EQ(MemoValue(memo_, file_, Kind::kRuFileChecksum).value, truth);
  EXPECT_EQ(MemoValue(memo_, file_, Kind::kDictionaryChecked).value, truth + 1);
  EXPECT_EQ(MemoValue(memo_, file_, Kind::kRuTablesChecked).value, truth + 2);
  for (const Kind kind : {Kind::kRuFileChecksum, Kind::kDictionaryChecked, Kind::kRuTablesChecked}) {
    const Answer a = MemoValue(memo_, file_, kind);
    EXPECT_FALSE(a.worked) << static_cast<int>(kind);
    EXPECT_EQ(a.value, truth + static_cast<std::uint64_t>(kind));
  }
  // A line of eight numbers, as the first memos wrote them, is a checksum.
  const std::string text = ReadAll(memo_);
  EXPECT_NE(text.find(" 1\n"), std::string::npos) << text;
  Forge(7);
  EXPECT_EQ(MemoValue(memo_, file_, Kind::kRuFileChecksum).value, 7u);
  EXPECT_EQ(MemoValue(memo_, file_, Kind::kDictionaryChecked).value, 7u);
}

TEST_F(ChecksumMemoTest, AFileChangedJustNowIsNotRemembered) {
  // Its times could stay the same through a second change within the tick.
  const std::uint64_t truth = SumOf(ReadAll(file_));
  EXPECT_EQ(MemoValue(memo_, file_, Kind::kDictionaryChecked, ChecksumMemo::kSettleSeconds).value, truth + 1);
  EXPECT_TRUE(ReadAll(memo_).empty());
}

TEST_F(ChecksumMemoTest, AGarbledOrUnwritableMemoOnlyMeansWorkingItOutAgain) {
  const std::uint64_t truth = SumOf(ReadAll(file_));
  for (const std::string& text :
       {std::string("ketrel checksums 1\n1 2 x\n\n9 9 9 9 9 9 9 zz\n9 9 9 9 9 9 9 1 x\n"), std::string("something else\n"),
        std::string("\0\0\0", 3)}) {
    dir_.Write("memo", text);
    const Answer a = MemoValue(memo_, file_);
    EXPECT_EQ(a.value, truth);
    EXPECT_TRUE(a.worked);
  }
  // A memo under a file, which no folder can be made for.
  EXPECT_EQ(MemoValue(dir_ / "data.dawg/ketrel/memo", file_).value, truth);
}

TEST_F(ChecksumMemoTest, AFileOfAnotherSizeThanAskedIsWorkedOutAndNotRemembered) {
  const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ChecksumMemo memo(memo_, 0);
  std::uint64_t value = 0;
  int worked = 0;
  for (int round = 0; round < 2; ++round)
    EXPECT_TRUE(memo.Value(fd, 10, Kind::kDictionaryChecked, value, [&](std::uint64_t& v) {
      ++worked;
      v = 5;
      return true;
    }));
  EXPECT_EQ(worked, 2);
  EXPECT_FALSE(memo.Value(fd, 10, Kind::kDictionaryChecked, value, [](std::uint64_t&) { return false; }));
  ::close(fd);
}


TEST_F(ChecksumMemoTest, APipeOrADeviceInTheMemosPlaceIsNeitherWaitedOnNorReadWithoutEnd) {
  // A pipe with no writer would block an open for reading, and a write
  // until some reader came; /dev/zero never ends. Each is passed over: the
  // value is worked out, and what stands there is left as it is.
  const std::uint64_t truth = SumOf(ReadAll(file_));
  ASSERT_EQ(::mkfifo(memo_.c_str(), 0600), 0);
  Answer a = MemoValue(memo_, file_);
  EXPECT_EQ(a.value, truth);
  EXPECT_TRUE(a.worked);
  struct stat st {};
  ASSERT_EQ(::lstat(memo_.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  const std::string zero = dir_ / "zero-memo";
  ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
  a = MemoValue(zero, file_);
  EXPECT_EQ(a.value, truth);
  EXPECT_TRUE(a.worked);
  ASSERT_EQ(::lstat(zero.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(ChecksumMemoTest, AMemoLargerThanAnyItWritesIsNotRead) {
  // Its first line would be a sound memo; the rest is what a file grown
  // without bound looks like.
  const std::uint64_t truth = SumOf(ReadAll(file_));
  EXPECT_EQ(MemoValue(memo_, file_).value, truth);
  Forge(truth ^ 1);
  const std::string sound = ReadAll(memo_);
  EXPECT_FALSE(MemoValue(memo_, file_).worked);
  dir_.Write("memo", sound + std::string(ChecksumMemo::kMaxBytes, '\n'));
  const Answer a = MemoValue(memo_, file_);
  EXPECT_TRUE(a.worked);
  EXPECT_EQ(a.value, truth);
}

TEST_F(ChecksumMemoTest, AFreshValueReplacesAWrongRememberedOne) {
  // What a reader does when a remembered value disagrees with the data:
  // works it out again, and the memo keeps the fresh value from then on.
  const std::uint64_t truth = SumOf(ReadAll(file_));
  EXPECT_EQ(MemoValue(memo_, file_).value, truth);
  Forge(truth ^ 0x10);
  const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const auto size = static_cast<std::size_t>(::lseek(fd, 0, SEEK_END));
  {
    ChecksumMemo memo(memo_, 0);
    std::uint64_t value = 0;
    bool from_memo = false;
    const auto work = [&](std::uint64_t& v) {
      v = SumOf(ReadAll(file_));
      return true;
    };
    ASSERT_TRUE(memo.Value(fd, size, Kind::kRuFileChecksum, value, work, ChecksumMemo::Source::kRemembered, &from_memo));
    EXPECT_TRUE(from_memo);
    EXPECT_EQ(value, truth ^ 0x10);
    ASSERT_TRUE(memo.Value(fd, size, Kind::kRuFileChecksum, value, work, ChecksumMemo::Source::kFresh, &from_memo));
    EXPECT_FALSE(from_memo);
    EXPECT_EQ(value, truth);
    memo.Save();
  }
  ::close(fd);
  const Answer a = MemoValue(memo_, file_);
  EXPECT_FALSE(a.worked);
  EXPECT_EQ(a.value, truth);
}

TEST(ChecksumMemoText, KeepsTheLinesThatReadAndNoMoreThanItHoldsWhole) {
  ChecksumMemo memo("", 0);
  const std::string head = "ketrel checksums 1\n";
  const struct {
    std::string text;
    std::size_t entries;
  } cases[] = {
      {"", 0},
      {head, 0},
      {head + "1 2 3 4 5 6 7 ff\n1 2 3 4 5 6 7 ff 1\n", 2},
      {head + "1 2 3 4 5 6 7 ff", 1},                      // the last line without its line feed
      {head + "1 2 3 4 5 6 7 ff 1 9\n1 2 3\n", 0},          // a tenth number, too few numbers
      {head + std::string(300, '1') + "\n1 2 3 4 5 6 7 8\n", 1},  // a line longer than any memo line
      {head + std::string("1 2 3 4 5 6 7 8\0 1\n", 19), 0},  // a NUL inside a line
      {"ketrel checksums 2\n1 2 3 4 5 6 7 8\n", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(memo.Parse(c.text), c.entries) << c.text;
  std::string many = head;
  for (int i = 0; i < 1000; ++i) many += std::to_string(i) + " 2 3 4 5 6 7 8\n";
  EXPECT_EQ(memo.Parse(many), 256u);
}

}  // namespace
