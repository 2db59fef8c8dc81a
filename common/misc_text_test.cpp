/*
 * Exercises the text helpers with short literals whose results can be worked out by hand. Sized
 * forms are given buffers that are too small or just large enough, and both the returned pointer
 * and the text left behind are checked. Bytes above 0x7F come from literals converted to
 * Windows-1252 or Windows-1251, so the results do not depend on the encoding of the source file.
 */
#include "common/misc_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/cp_literal.h"

namespace {

using namespace zq::literals;

TEST(LineEnds, AppendConvertsToCrLf) {
  char buf[64] = "x";
  // The lone LF gains a CR, the lone CR disappears and the closing CR LF pair is not doubled.
  char* end = strcatrn(buf, "a\nb\rc\r\n");
  EXPECT_STREQ(buf, "xa\r\nbc\r\n");
  EXPECT_EQ(end, buf + std::strlen(buf));
  EXPECT_EQ(*end, '\0');

  char over[64] = "old text";
  end = strcat_crn(over, "\n\n");
  EXPECT_STREQ(over, "\r\n\r\n");
  EXPECT_EQ(end, over + 4);
}

TEST(LineEnds, SizedAppendStopsAtTheBufferEnd) {
  char buf[6] = "ab";
  EXPECT_EQ(strcatrn(buf, sizeof buf, "\n\n\n"), nullptr);  // would need 8 bytes
  EXPECT_EQ(std::strlen(buf), 5u);
  // Five characters fit beside the NUL, so the cut falls inside the second CR LF pair and its CR
  // stays behind.
  EXPECT_EQ(std::string(buf), "ab\r\n\r");
  char fits[8] = "ab";
  char* end = strcatrn(fits, sizeof fits, "c\nd");
  ASSERT_NE(end, nullptr);
  EXPECT_STREQ(fits, "abc\r\nd");
  // Left uninitialized because strcat_crn starts at the front and never looks for an old text; 3
  // bytes hold exactly CR, LF and NUL.
  char crn[3];
  EXPECT_EQ(strcat_crn(crn, sizeof crn, "\n"), crn + 2);
  EXPECT_STREQ(crn, "\r\n");
}

TEST(LineEnds, CopiesFoldCrLf) {
  struct Case {
    // The pointer type selects the overload without a size.
    char* (*copy)(char*, const char*);
    const char* result;
  } cases[] = {
      {strcpy_rn, "a\nb\rc\n"},
      {strcpy_rr, "a\rb\rc\n"},
      {strcpydelcrlf, "a b\rc\n"},
  };
  for (const Case& c : cases) {
    char buf[32];
    char* end = c.copy(buf, "a\r\nb\rc\n");
    EXPECT_STREQ(buf, c.result);
    EXPECT_EQ(end, buf + std::strlen(c.result));
    // The copies only shrink, so they may write over their source.
    char same[32] = "a\r\nb\rc\n";
    c.copy(same, same);
    EXPECT_STREQ(same, c.result);
  }
}

TEST(WhiteSpace, RunsBecomeOneBlank) {
  char buf[32];
  strcpyleft1(buf, " \ta \r\n\v\f b  c ");
  EXPECT_STREQ(buf, " a b c ");
  char small[4];
  EXPECT_EQ(strcpyleft1(small, sizeof small, "a  b  c"), nullptr);
  // Capacity 4 holds three characters and the NUL, so the second blank is the first byte refused.
  EXPECT_STREQ(small, "a b");
}

TEST(Delete, LeavesOutBytes) {
  char buf[32];
  const char* word = "élève"_w1252;
  strcpydel(buf, word, 0xE9);  // the unsigned value of é
  EXPECT_STREQ(buf, "lève"_w1252);
  // Where char is signed the cast gives -23, while the byte in the text is compared as 233.
  strcpydel(buf, word, static_cast<char>(0xE9));  // a negative value matches nothing
  EXPECT_STREQ(buf, word);
  strcpydelm(buf, "a-b_c-d", "-_");
  EXPECT_STREQ(buf, "abcd");
  EXPECT_EQ(strcpydelm(buf, 3, "a-b_c-d", "-_"), nullptr);
  EXPECT_STREQ(buf, "ab");
}

TEST(Strncpy0, AlwaysTerminates) {
  char buf[8];
  // The filler makes a missing terminator visible, as the text would then run on into the z
  // characters.
  std::memset(buf, 'z', sizeof buf);
  EXPECT_EQ(strncpy0(buf, "abcdef", 3), buf);
  EXPECT_STREQ(buf, "abc");
  strncpy0(buf, "ab", 6);
  EXPECT_STREQ(buf, "ab");
}

TEST(Trim, RightWritesNulsOverTrailingWhiteSpace) {
  char buf[16] = "a b  ";
  EXPECT_EQ(trimright(buf, -1), buf);
  EXPECT_STREQ(buf, "a b");
  char part[16] = "a  bc";
  trimright(part, 3);
  EXPECT_STREQ(part, "a");
  // Only indexes 1 and 2 were cleared; the bytes behind the first three are not touched.
  EXPECT_EQ(part[3], 'b');
  // A field without a terminator is read no further than len.
  char field[4] = {'a', 'b', ' ', ' '};
  trimright(field, 4);
  EXPECT_STREQ(field, "ab");
  char shorter[16] = "ab ";
  // A len beyond the text is harmless, as counting stops at the NUL.
  trimright(shorter, 10);
  EXPECT_STREQ(shorter, "ab");
}

TEST(Trim, LeftMovesTheText) {
  char buf[16] = " \t\nword ";
  EXPECT_EQ(trimleft(buf), buf);
  EXPECT_STREQ(buf, "word ");
  char blank[4] = "   ";
  EXPECT_STREQ(trimleft(blank), "");
}

TEST(Insfst, PutsAPrefixInFront) {
  char buf[32] = "world";
  EXPECT_EQ(insfst(buf, "hello "), buf);
  EXPECT_STREQ(buf, "hello world");
  char own[32] = "abc";
  // The prefix is "bc" inside the buffer being shifted, so it must be read from its new place.
  insfst(own, own + 1);  // a tail of the text itself
  EXPECT_STREQ(own, "bcabc");
  char small[8] = "world";
  EXPECT_EQ(insfst(small, sizeof small, "hello "), nullptr);
  EXPECT_STREQ(small, "world");
  // Two and five characters with the NUL fill the 8 bytes exactly, whereas "hello " would need 12.
  EXPECT_EQ(insfst(small, sizeof small, "a "), small);
  EXPECT_STREQ(small, "a world");
  // No limit of its own beyond the caller's buffer.
  std::string big(300, 'x');
  std::string text(1000, '\0');
  std::strcpy(text.data(), "end");
  insfst(text.data(), big.c_str());
  EXPECT_EQ(std::string(text.c_str()), big + "end");
}

TEST(Endings, IsflexComparesTheEndOfThePrefix) {
  EXPECT_EQ(isflex("walked", 6, "ed"), 2);
  // With len 5 the word counts as "walke", so its ending starts at index 3.
  EXPECT_EQ(isflex("walked", 5, "ke"), 2);
  // The bytes "ed" are there, but only the first one counts, so the ending is too long.
  EXPECT_EQ(isflex("ed", 1, "ed"), 0);
  EXPECT_EQ(isflex("walked", 6, "ED"), 0);
  EXPECT_EQ(isflex("walked", -1, "d"), 0);
  EXPECT_EQ(isiflex("WALKED", 6, "ed"), 2);
  EXPECT_EQ(isiflex("walked", 6, "Ked"), 3);
  // Only ASCII letters fold.
  EXPECT_EQ(isiflex("MÄD"_w1252, 3, "äd"_w1252), 0);
}

TEST(OwnSearch, FindsBytesAboveAscii) {
  const char* text = "abéa"_w1252;
  EXPECT_EQ(_strchr(text, 'a'), text);
  EXPECT_EQ(_strrchr(text, 'a'), text + 3);
  EXPECT_EQ(_strchr(text, 0xE9), text + 2);
  // The search narrows ch to char, so the negative and the unsigned value of the byte find the
  // same place.
  EXPECT_EQ(_strchr(text, static_cast<char>(0xE9)), text + 2);
  EXPECT_EQ(_strchr(text, 0), text + 4);
  EXPECT_EQ(_strrchr(text, 0), text + 4);
  EXPECT_EQ(_strchr(text, 'z'), nullptr);
  EXPECT_EQ(_strrchr(text, 'z'), nullptr);
}

TEST(Vowels, LatinPositionAndRussianSet) {
  const char* latin = "aeiouyAEIOUY";
  // Position i in the list must give i + 1, as 0 is kept for "not a vowel".
  for (int i = 0; i < 12; ++i) EXPECT_EQ(isvowel(latin[i]), i + 1);
  EXPECT_EQ(isvowel('b'), 0);
  EXPECT_EQ(isvowel('\0'), 0);
  for (const char* p = "аеиоуыАЕИОУЫ"_w1251; *p; ++p) EXPECT_EQ(isrvowel(*p), 1) << int(static_cast<unsigned char>(*p));
  // The other Russian vowels, two consonants and Latin letters are all outside the set.
  for (const char* p = "эюяёЭЮЯЁбвaeo"_w1251; *p; ++p) EXPECT_EQ(isrvowel(*p), 0) << int(static_cast<unsigned char>(*p));
  EXPECT_EQ(isrvowel('\0'), 0);
}

}  // namespace
