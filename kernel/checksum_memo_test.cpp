#include "kernel/checksum_memo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "kernel/ru_tables.h"
#include "platform/test_temp_dir.h"

namespace {

using zq::kern::ChecksumMemo;
using zq::kern::RuTablesChecksum;

std::uint64_t SumOf(const std::string& bytes) {
  return RuTablesChecksum(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The memo's checksum of the file at `path`, through a memo read from `memo`.
std::uint64_t MemoSum(const std::string& memo_path, const std::string& path, int settle = 0) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_GE(fd, 0) << path;
  const auto size = static_cast<std::size_t>(::lseek(fd, 0, SEEK_END));
  ChecksumMemo memo(memo_path, settle);
  std::uint64_t sum = 0;
  EXPECT_TRUE(memo.Checksum(fd, size, sum));
  memo.Save();
  ::close(fd);
  return sum;
}

class ChecksumMemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    dir_.Write("data.dawg", std::string(100000, 'a') + "tail");
  }
  // The memo with the remembered checksum of data.dawg replaced by `sum`, so
  // that a remembered answer can be told from a computed one.
  void Forge(std::uint64_t sum) {
    std::string text = ReadAll(memo_), out;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    out = line + "\n";
    while (std::getline(lines, line)) {
      line = line.substr(0, line.rfind(' ') + 1);
      std::ostringstream hex;
      hex << std::hex << sum;
      out += line + hex.str() + "\n";
    }
    dir_.Write("memo", out);
  }

  platform::test_support::TempDir dir_;
  std::string file_ = dir_ / "data.dawg", memo_ = dir_ / "memo";
};

TEST_F(ChecksumMemoTest, AnUnchangedFileIsNotReadAgainAndAChangedOneIs) {
  const std::uint64_t truth = SumOf(ReadAll(file_));
  EXPECT_EQ(MemoSum(memo_, file_), truth);
  ASSERT_FALSE(ReadAll(memo_).empty());
  Forge(truth ^ 1);
  EXPECT_EQ(MemoSum(memo_, file_), truth ^ 1) << "the remembered sum of an unchanged file";

  // One byte changed, the size kept: the change time tells.
  std::string bytes = ReadAll(file_);
  bytes[5] = 'b';
  {
    std::ofstream out(file_, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(5);
    out.put('b');
  }
  EXPECT_EQ(MemoSum(memo_, file_), SumOf(bytes));
}

TEST_F(ChecksumMemoTest, AFileChangedJustNowIsNotRemembered) {
  // Its times could stay the same through a second change within the tick.
  const std::uint64_t truth = SumOf(ReadAll(file_));
  EXPECT_EQ(MemoSum(memo_, file_, ChecksumMemo::kSettleSeconds), truth);
  EXPECT_TRUE(ReadAll(memo_).empty());
}

TEST_F(ChecksumMemoTest, AGarbledOrUnwritableMemoOnlyMeansSummingAgain) {
  const std::uint64_t truth = SumOf(ReadAll(file_));
  for (const std::string& text : {std::string("ketrel checksums 1\n1 2 x\n\n9 9 9 9 9 9 9 zz\n"),
                                  std::string("something else\n"), std::string("\0\0\0", 3)}) {
    dir_.Write("memo", text);
    EXPECT_EQ(MemoSum(memo_, file_), truth);
  }
  // A memo under a file, which no folder can be made for.
  EXPECT_EQ(MemoSum(dir_ / "data.dawg/ketrel/memo", file_), truth);
}

}  // namespace
