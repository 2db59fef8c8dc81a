/*
 * Checks parsing, compiling and reading back of passes, largely on one sample text. The cases
 * parsed from it and those reloaded from its binary file are compared with equal lists, and the
 * corruption test damages its image. Changing the sample therefore means changing both lists and
 * the count of 7, and a longer or shorter first line also moves the byte offsets used on the
 * image. Files live in a temporary directory made by each test that needs one.
 */
#include "engine/rules/pass_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/test_temp_dir.h"

namespace {

using platform::test_support::TempDir;

struct Expected {
  const char* in;
  const char* out;
  short caseNumber, nextStep, nextAction;
};

void ExpectCases(const CPass& pass, std::initializer_list<Expected> expected) {
  // A wrong count leaves this helper at once, so GetAt below never returns null; the calling test
  // still goes on.
  ASSERT_EQ(pass.GetSize(), static_cast<int>(expected.size()));
  int i = 0;
  for (const Expected& e : expected) {
    const CPassCase* c = pass.GetAt(i++);
    EXPECT_STREQ(c->GetInStr(), e.in);
    EXPECT_STREQ(c->GetOutStr(), e.out) << e.in;
    EXPECT_EQ(c->GetCase(), e.caseNumber) << e.in;
    EXPECT_EQ(c->GetNextStep(), e.nextStep) << e.in;
    EXPECT_EQ(c->GetNextAction(), e.nextAction) << e.in;
  }
}

// Ten lines that give seven cases: the ID line, the pure comment and "no separator=here" add none.
// The last line has no line end, to show that it is still parsed.
const char kPassText[] =
    "verbs\r\n"
    "abc = NULL END\r\n"
    "in = word_x 5 -2\r\n"
    "a=b = c\r\n"
    "// only a comment\r\n"
    "x = y +3 STOP // the rest is a comment\r\n"
    "no separator=here\r\n"
    "p = QUIT\r\n"
    "q = r\tQUIT\r\n"
    "last = one 7";

TEST(PassFiles, TextLines) {
  CPass pass;
  ParsePassText(kPassText, &pass);
  EXPECT_STREQ(pass.GetID(), "verbs");
  ExpectCases(pass, {{"abc", "", 0, 0, kPassNextEnd},
                     {"in", "word x", 5, -2, kPassNextNone},
                     {"a=b", "c", 0, 0, kPassNextNone},
                     {"x", "y", 0, 3, kPassNextStop},
                     {"p", "QUIT", 0, 0, kPassNextNone},
                     {"q", "r", 0, 0, kPassNextQuit},
                     {"last", "one", 7, 0, kPassNextNone}});
}

// The line feed at the very end must not add a case.
TEST(PassFiles, LinesEndingInLineFeedsOnly) {
  CPass pass;
  ParsePassText("id\nk = v 1\nl = w\n", &pass);
  EXPECT_STREQ(pass.GetID(), "id");
  ExpectCases(pass, {{"k", "v", 1, 0, 0}, {"l", "w", 0, 0, 0}});
}

std::string ReadFile(const std::string& name) {
  // Binary mode keeps CR LF as stored. A file that cannot be opened yields an empty string, which
  // callers assert against.
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PassFiles, TextIsCompiledAndTheBinaryReadBack) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  dir.Write("verbs.txt", kPassText);
  CPass fromText;
  EXPECT_EQ(LoadPassFile((dir / "verbs").c_str(), &fromText), 1);
  std::string image = ReadFile(dir / "verbs.dat");
  ASSERT_FALSE(image.empty());
  // Five letters and CR LF take bytes 0 to 6, so the count starts at byte 7.
  EXPECT_EQ(image.substr(0, 7), "verbs\r\n");
  EXPECT_EQ(image.find("word x"), std::string::npos) << "the texts are stored scrambled";
  EXPECT_EQ(static_cast<unsigned char>(image[7]), 7u) << "the case count, little-endian";

  // With the text gone, the same name can load only through the binary file.
  std::filesystem::remove(dir / "verbs.txt");
  CPass fromBinary;
  EXPECT_EQ(LoadPassFile((dir / "verbs").c_str(), &fromBinary), 1);
  EXPECT_STREQ(fromBinary.GetID(), "verbs");
  ExpectCases(fromBinary, {{"abc", "", 0, 0, kPassNextEnd},
                           {"in", "word x", 5, -2, kPassNextNone},
                           {"a=b", "c", 0, 0, kPassNextNone},
                           {"x", "y", 0, 3, kPassNextStop},
                           {"p", "QUIT", 0, 0, kPassNextNone},
                           {"q", "r", 0, 0, kPassNextQuit},
                           {"last", "one", 7, 0, kPassNextNone}});
}

TEST(PassFiles, NamesThatCannotBeRead) {
  TempDir dir;
  CPass pass;
  EXPECT_EQ(LoadPassFile("", &pass), 0);
  // Neither "missing.txt" nor "missing.dat" exists, so both attempts fail.
  EXPECT_EQ(LoadPassFile((dir / "missing").c_str(), &pass), 0);
  EXPECT_EQ(WritePassFile(nullptr, &pass), 0);
  EXPECT_EQ(WritePassFile((dir / "no/such/folder.dat").c_str(), &pass), 0);
}

// A pass file cut short, or whose lengths claim more than it holds, is
// refused instead of read past its end.
TEST(PassFiles, ShortAndCorruptBinaryFiles) {
  TempDir dir;
  CPass pass;
  ParsePassText(kPassText, &pass);
  ASSERT_EQ(WritePassFile((dir / "p.dat").c_str(), &pass), 1);
  std::string image = ReadFile(dir / "p.dat");
  // Tries every shorter length, from nothing to one byte less than the whole. Each must fail,
  // because the image ends with the last case's numbers and has no spare bytes.
  for (std::size_t n = 0; n < image.size(); ++n) {
    CPass cut;
    EXPECT_EQ(ReadPassData(image.data(), n, &cut), 0) << "cut at " << n;
  }
  CPass whole;
  EXPECT_EQ(ReadPassData(image.data(), image.size(), &whole), 1);
  EXPECT_EQ(whole.GetSize(), 7);

  std::string hugeCount = image;
  // Bytes 7 to 10 hold the count; 4294967295 cases cannot fit, so it is refused before any case is
  // added and the pass stays empty.
  hugeCount[7] = hugeCount[8] = hugeCount[9] = hugeCount[10] = '\xFF';
  CPass a;
  EXPECT_EQ(ReadPassData(hugeCount.data(), hugeCount.size(), &a), 0);
  EXPECT_EQ(a.GetSize(), 0);

  std::string longString = image;
  // Byte 14 is the high byte of the length at bytes 11 to 14. The value stays within the int
  // limit, so it is the comparison with the bytes left that refuses it.
  longString[14] = '\x7F';  // the first in-string claims two gigabytes
  CPass b;
  EXPECT_EQ(ReadPassData(longString.data(), longString.size(), &b), 0);

  CPass c;
  EXPECT_EQ(ReadPassData("no line end", 11, &c), 0);

  // Three bytes less removes the last next action and half of the step before it. The ".dat" name
  // makes the loader go straight to the binary form.
  dir.Write("short.dat", image.substr(0, image.size() - 3));
  CPass d;
  EXPECT_EQ(LoadPassFile((dir / "short.dat").c_str(), &d), 0);
}

TEST(PassFiles, ContainersOwnTheirObjects) {
  CParse list;
  CPass* pass = new CPass;
  pass->Add(new CPassCase("a", "b", 1, 2, 3));
  pass->SetType(4);
  EXPECT_EQ(pass->GetType(), 4);
  // From here the list owns pass and, through it, the case; RemoveAll deletes both, so pass must
  // not be used after that.
  list.Add(pass);
  list.Add(new CPass);
  EXPECT_EQ(list.GetSize(), 2);
  list.RemoveAll();
  EXPECT_EQ(list.GetSize(), 0);
  list.Add(new CPass);  // deleted with the list
}

}  // namespace
