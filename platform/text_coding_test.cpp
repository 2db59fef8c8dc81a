// UTF-8 and the two code pages, checked against glibc's iconv: every byte of
// each page both ways, the letters of the four languages round trip, and
// what a page lacks is never lost.

#include "platform/text_coding.h"

#include <gtest/gtest.h>

#include <string>

#include "common/iconv_oracle.h"

namespace {

using platform::AppendAsUtf8;
using platform::AppendInCodePage;
using platform::Unmapped;

std::string ToPage(const std::string& utf8, int page, platform::Utf8Counts* counts = nullptr) {
  std::string out;
  platform::Utf8Counts c = AppendInCodePage(out, utf8, page);
  if (counts != nullptr) *counts = c;
  return out;
}

std::string FromPage(const std::string& text, int page) {
  std::string out;
  AppendAsUtf8(out, text, page);
  return out;
}

TEST(TextCoding, EveryDefinedByteAgreesWithIconvBothWays) {
  for (int page : {1251, 1252}) {
    const zq_test::CodePage& oracle = zq_test::CodePage::Get(page == 1251 ? "CP1251" : "CP1252");
    for (int b = 1; b < 256; ++b) {
      SCOPED_TRACE(testing::Message() << page << " byte " << b);
      const std::string byte(1, static_cast<char>(b));
      const std::string utf8 = oracle.ToUtf8(byte);
      if (utf8 == "<not convertible>") {
        EXPECT_EQ(FromPage(byte, page), "\xEF\xBF\xBD") << "an undefined byte shows as U+FFFD";
        continue;
      }
      EXPECT_EQ(FromPage(byte, page), utf8);
      platform::Utf8Counts counts;
      EXPECT_EQ(ToPage(utf8, page, &counts), byte);
      EXPECT_EQ(counts.replaced, 0u);
      EXPECT_EQ(counts.invalid, 0u);
    }
  }
}

TEST(TextCoding, TheLettersOfEachLanguageRoundTrip) {
  const std::string russian = "Ёжик в тумане, ёлка и Щука: съешь же ещё этих мягких булок.";
  const std::string german = "Größe, Übermaß, Äpfel und Öl: ß ä ö ü Ä Ö Ü.";
  const std::string french = "Œuvre, cœur, naïve, Noël, garçon, à l'été, où, «ça» — déjà, Ÿ.";
  EXPECT_EQ(FromPage(ToPage(russian, 1251), 1251), russian);
  EXPECT_EQ(FromPage(ToPage(german, 1252), 1252), german);
  EXPECT_EQ(FromPage(ToPage(french, 1252), 1252), french);
}

// What the page lacks: the nearest letters where they are plain, a
// numeric reference otherwise; never dropped.
TEST(TextCoding, CharactersThePageLacksAreNeverLost) {
  struct Case {
    std::string utf8;
    int page;
    std::string expected;
    std::size_t replaced;
  } cases[] = {
      {"café", 1251, "cafe", 1},
      {"Œuvre, cœur", 1251, "OEuvre, coeur", 2},
      {"Straße", 1251, "Strasse", 1},
      {"Ärger", 1251, "Arger", 1},
      {"Ёж", 1252, "&#1025;&#1078;", 2},
      {"Łódź", 1252, "Lódz", 2},
      {"α≠β", 1251, "&#945;&#8800;&#946;", 3},
      {"😀", 1252, "&#128512;", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    platform::Utf8Counts counts;
    std::string got = ToPage(c.utf8, c.page, &counts);
    EXPECT_EQ(FromPage(got, c.page), c.expected);
    EXPECT_EQ(counts.replaced, c.replaced);
    EXPECT_EQ(counts.invalid, 0u);
  }
}

// What the way in wrote as references comes back as the characters on the
// way out; references that may be markup or a page's byte, and text that
// only looks like a reference, stay as written.
TEST(TextCoding, WideReferencesComeBackAsCharacters) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"Edit &#8594; Preferences", "Edit → Preferences"},
      {"&#945;&#8800;&#946;", "α≠β"},
      {"&#128512;!", "😀!"},
      {"a &#60;b&#62; &#233;", "a &#60;b&#62; &#233;"},
      {"&#55357; &#1114112; &#12345678;", "&#55357; &#1114112; &#12345678;"},
      {"&#; &#x2192; &#8594 end &#", "&#; &#x2192; &#8594 end &#"},
      {"&&#1046;", "&Ж"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string text = c.in;
    platform::RestoreWideReferences(text);
    EXPECT_EQ(text, c.out);
  }
  // Round trip: what the page lacks and the way in wrote as references.
  std::string back;
  platform::AppendAsUtf8(back, ToPage("Ёж → α", 1252, nullptr), 1252);
  platform::RestoreWideReferences(back);
  EXPECT_EQ(back, "Ёж → α");
}

// Bytes that are not UTF-8 stay as bytes of the page and are counted with
// the offset of the first; a sequence cut at the end waits for the next
// piece when the caller asks for that.
TEST(TextCoding, InvalidBytesAreKeptAndCountedAndCutSequencesWait) {
  const std::string cp1251 = "\xCA\xEE\xF8\xEA\xE0";  // "Кошка" in Windows-1251
  platform::Utf8Counts counts;
  EXPECT_EQ(ToPage("ab" + cp1251, 1251, &counts), "ab" + cp1251);
  EXPECT_EQ(counts.invalid, 5u);
  EXPECT_EQ(counts.firstInvalid, 2u);
  // An overlong form and a surrogate are not UTF-8.
  EXPECT_EQ(ToPage("\xC0\xAF", 1251, &counts).size(), 2u);
  EXPECT_EQ(counts.invalid, 2u);
  EXPECT_EQ(ToPage("\xED\xA0\x80", 1251, &counts).size(), 3u);
  EXPECT_EQ(counts.invalid, 3u);

  const std::string zhe = "ж";  // two bytes
  std::string out;
  std::size_t pending = 0;
  AppendInCodePage(out, "a" + zhe.substr(0, 1), 1251, Unmapped::kReference, &pending);
  EXPECT_EQ(out, "a");
  EXPECT_EQ(pending, 1u);
  AppendInCodePage(out, zhe, 1251, Unmapped::kReference, &pending);
  EXPECT_EQ(pending, 0u);
  EXPECT_EQ(FromPage(out, 1251), "aж");
}

// One sign of a page in the other: its byte there, its nearest letters, or
// its reference.
TEST(TextCoding, ASignInTheOtherPage) {
  struct Case {
    const char* utf8;
    const char* expected;  // UTF-8 of what the other page writes
  } cases[] = {{"€", "€"}, {"„", "„"}, {"§", "§"}, {"£", "&#163;"}, {"Œ", "OE"}, {"a", "a"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    std::string byte = ToPage(c.utf8, 1252);
    ASSERT_EQ(byte.size(), 1u);
    char out[16];
    platform::CharInCodePage(static_cast<unsigned char>(byte[0]), 1252, 1251, out);
    EXPECT_EQ(FromPage(out, 1251), c.expected);
  }
  char out[16];
  platform::CharInCodePage(0x81, 1252, 1251, out);  // undefined in Windows-1252: copied
  EXPECT_EQ(std::string(out), "\x81");
}

TEST(TextCoding, InPlaceNeverGrows) {
  char text[] = "Ёж — 😀 garçon";
  platform::Utf8ToCodePageInPlace(text, 1252);
  EXPECT_EQ(FromPage(text, 1252), "?? — ? garçon");
  char russian[] = "Ёжик";
  platform::Utf8ToCodePageInPlace(russian, 1251);
  EXPECT_EQ(FromPage(russian, 1251), "Ёжик");
}

}  // namespace
