/*
 * Pins the digest to fixed hex values and the reader of sum files to the lines it accepts and
 * refuses; the two tests share no state and open no files, since each input is built in memory.
 */
#include "common/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The published test vectors, and lengths around the padding's edges (55,
// 56 and 64 bytes need one, two and two blocks of padding).
TEST(Sha256, KnownDigests) {
  const struct {
    std::string input;
    const char* hex;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  // The message adds the length because a failed comparison prints the two digests but not the
  // input they came from.
  for (const auto& c : cases) EXPECT_EQ(zq::Sha256Hex(c.input), c.hex) << c.input.size() << " bytes";
}

TEST(Sha256, RecordedSumNamesItsFile) {
  const std::string digest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  EXPECT_EQ(zq::RecordedSha256(digest + "  lists-fr.txt\n", "lists-fr.txt"), digest);
  EXPECT_EQ(zq::RecordedSha256(digest + " *lists-fr.txt\n", "lists-fr.txt"), digest);
  // Upper-case digits are read as the same digest.
  std::string upper = digest;
  // The cast comes first because toupper is undefined for a negative char.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // This text has no final newline either, so a line that ends with the text must be accepted too.
  EXPECT_EQ(zq::RecordedSha256(upper + "  lists-fr.txt", "lists-fr.txt"), digest);
  EXPECT_EQ(zq::RecordedSha256(digest + "  lists-de.txt\n", "lists-fr.txt"), "") << "the sum of another file";
  // Dropping one digit and adding an x keeps 64 characters, so the bad digit is what refuses the
  // line, not its length.
  EXPECT_EQ(zq::RecordedSha256(digest.substr(1) + "x  lists-fr.txt\n", "lists-fr.txt"), "") << "not hexadecimal";
  EXPECT_EQ(zq::RecordedSha256(digest.substr(0, 60) + "  lists-fr.txt\n", "lists-fr.txt"), "") << "too short";
  EXPECT_EQ(zq::RecordedSha256("", "lists-fr.txt"), "");
}

}  // namespace
