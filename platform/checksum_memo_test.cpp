#include "platform/checksum_memo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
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

}  // namespace
