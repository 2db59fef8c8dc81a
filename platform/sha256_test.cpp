/*
 * Checks the hash against fixed digests, under different splits of the input and over a file, then
 * the parsing of sum lines. The piecewise and file tests take Of as their reference, so they rest
 * on the fixed digests of the first test.
 */
#include "platform/sha256.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cctype>
#include <unistd.h>

#include <string>

#include "platform/test_temp_dir.h"

namespace {

using platform::Sha256;

TEST(Sha256, GivesTheStandardDigests) {
  const struct {
    std::string text;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the block the text ends in.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Sha256::Hex(Sha256::Of(c.text)), c.digest) << c.text.size();
}

TEST(Sha256, PiecesOfAnySizeGiveTheDigestOfTheWhole) {
  std::string text;
  // i * 7 alone would repeat every 256 bytes; the i / 13 term makes blocks four apart differ.
  for (int i = 0; i < 3000; ++i) text += static_cast<char>(i * 7 + i / 13);
  const Sha256::Digest whole = Sha256::Of(text);
  // 63, 64 and 65 lie around the block size, so pending_ gets topped up, bypassed, or left with
  // one byte over.
  for (const std::size_t piece : {1, 3, 63, 64, 65, 1000}) {
    Sha256 s;
    for (std::size_t at = 0; at < text.size(); at += piece) s.Update(text.data() + at, std::min(piece, text.size() - at));
    EXPECT_EQ(s.Finish(), whole) << piece;
  }
}

TEST(Sha256, OfAFileIsThatOfItsBytesAndFailsPastItsEnd) {
  platform::test_support::TempDir dir;
  // Over a read piece, so that the file is read in more than one.
  std::string bytes(3u << 20 | 5, 'x');
  // This is the first byte of the second 1 MiB piece, so hashing the first piece twice would not
  // match.
  bytes[1u << 20] = 'y';
  dir.Write("data", bytes);
  const int fd = ::open((dir / "data").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  Sha256::Digest digest{};
  ASSERT_TRUE(platform::Sha256OfFile(fd, bytes.size(), digest));
  EXPECT_EQ(digest, Sha256::Of(bytes));
  // One byte past the end makes the last pread return 0, which fails the call.
  EXPECT_FALSE(platform::Sha256OfFile(fd, bytes.size() + 1, digest));
  ::close(fd);
}

TEST(Sha256, RecordedSumNamesItsFile) {
  const std::string digest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  EXPECT_EQ(platform::RecordedSha256(digest + "  lists-fr.txt\n", "lists-fr.txt"), digest);
  EXPECT_EQ(platform::RecordedSha256(digest + " *lists-fr.txt\n", "lists-fr.txt"), digest);
  // Upper-case digits are read as the same digest.
  std::string upper = digest;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(platform::RecordedSha256(upper + "  lists-fr.txt", "lists-fr.txt"), digest);
  EXPECT_EQ(platform::RecordedSha256(digest + "  lists-de.txt\n", "lists-fr.txt"), "") << "the sum of another file";
  // Still 64 characters long, so the digit check turns it down, at the final x.
  EXPECT_EQ(platform::RecordedSha256(digest.substr(1) + "x  lists-fr.txt\n", "lists-fr.txt"), "") << "not hexadecimal";
  // 74 characters, under the 66 + 12 needed, so the length check refuses it.
  EXPECT_EQ(platform::RecordedSha256(digest.substr(0, 60) + "  lists-fr.txt\n", "lists-fr.txt"), "") << "too short";
  EXPECT_EQ(platform::RecordedSha256("", "lists-fr.txt"), "");
}

}  // namespace
