// The automation layer's own conversions: UTF-16 and Windows-1251 both ways,
// numeric references in HTML output, and the runs that move with them.

#include "automation/utf16_text.h"

#include <gtest/gtest.h>

#include <random>

#include "common/cp_literal.h"
#include "common/iconv_oracle.h"

using ketrel::Cp1251ToUtf16;
using ketrel::Utf16ToCp1251;
using namespace zq::literals;

namespace {

TEST(Utf16Text, TheTablesAgreeWithTheCodePages) {
  const zq_test::CodePage& cp1251 = zq_test::CodePage::Get("CP1251");
  const zq_test::CodePage& cp1252 = zq_test::CodePage::Get("CP1252");
  for (int b = 0x80; b <= 0xBF; ++b) {
    if (b == 0x88 || b == 0x98) continue;  // left undefined by the table's code page
    const std::string byte(1, static_cast<char>(b));
    std::u16string want;
    ASSERT_TRUE(ketrel::Utf8ToUtf16(cp1251.ToUtf8(byte), want)) << b;
    EXPECT_EQ(std::u16string(1, ketrel::kCp1251High[b - 0x80]), want) << std::hex << b;
  }
  EXPECT_EQ(ketrel::kCp1251High[0x08], u'\u0088');
  EXPECT_EQ(ketrel::kCp1251High[0x18], u'\u0098');
  for (int b = 0x80; b <= 0x9F; ++b) {
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D || b == 0x80) continue;
    const std::string byte(1, static_cast<char>(b));
    std::u16string want;
    ASSERT_TRUE(ketrel::Utf8ToUtf16(cp1252.ToUtf8(byte), want)) << b;
    if (b == 0x8E || b == 0x9E) continue;  // Ž ž: the table keeps the controls
    EXPECT_EQ(std::u16string(1, ketrel::kCp1252Controls[b - 0x80]), want) << std::hex << b;
  }
}

struct UnitCase {
  char16_t unit;
  unsigned char byte;
  char16_t back;
};

TEST(Utf16Text, UnitsAndBytes) {
  const UnitCase cases[] = {
      {u'ё', 0xB8, u'ё'},      {u'А', 0xC0, u'А'},      {u'я', 0xFF, u'я'},
      {u'\u2014', 0x97, u'\u2014'}, {u'\u0152', 0x8C, u'\u040A'},  // Œ through the Windows-1252 table
      {u'é', 0xE9, u'й'},      {u'A', 'A', u'A'},       {u'\u0301', 0x01, u'\u0001'},
      {u'\u20AC', 0xAC, u'\u00AC'},  // no place in either table: its low byte
  };
  for (const UnitCase& c : cases) {
    const std::string b = Utf16ToCp1251(std::u16string(1, c.unit));
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(static_cast<unsigned char>(b[0]), c.byte) << static_cast<unsigned>(c.unit);
    EXPECT_EQ(Cp1251ToUtf16(b, false, nullptr, 0), std::u16string(1, c.back));
  }
}

// German and French text comes from the engine in Windows-1252: the same
// bytes that are Cyrillic letters in Russian text are its Latin letters.
TEST(Utf16Text, Windows1252TextDecodesToItsLatinLetters) {
  const zq_test::CodePage& cp1252 = zq_test::CodePage::Get("CP1252");
  for (int b = 0xA0; b < 0x100; ++b) {
    const std::string byte(1, static_cast<char>(b));
    std::u16string want;
    ASSERT_TRUE(ketrel::Utf8ToUtf16(cp1252.ToUtf8(byte), want)) << b;
    EXPECT_EQ(ketrel::EngineTextToUtf16(byte, 1252, false, nullptr, 0), want) << std::hex << b;
  }
  EXPECT_EQ(ketrel::EngineTextToUtf16("groß „x“ &#233;"_w1252, 1252, true, nullptr, 0), u"groß „x“ é");
  EXPECT_EQ(ketrel::EngineTextToUtf16("groß"_w1252, 1251, false, nullptr, 0), u"groЯ");
  EXPECT_EQ(ketrel::EngineCodePage(1031), 1252);
  EXPECT_EQ(ketrel::EngineCodePage(1036), 1252);
  EXPECT_EQ(ketrel::EngineCodePage(1049), 1251);
  EXPECT_EQ(ketrel::EngineCodePage(1033), 1251);
}

TEST(Utf16Text, EveryByteGoesThroughAndBack) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf16ToCp1251(Cp1251ToUtf16(all, false, nullptr, 0)), all);
}

struct ReferenceCase {
  const char* text;
  const char16_t* want;
};

TEST(Utf16Text, NumericReferencesInHtmlOutput) {
  const ReferenceCase cases[] = {
      {"a&#150;b", u"a\u2013b"}, {"&#233;", u"\u00E9"},   {"&#065;", u"A"},
      {"&#65;x", u"&#65;x"},     {"&#300;", u"&#300;"},   {"&#1234;", u"&#1234;"},
      {"x&#233", u"x&#233"},     {"&#299;", u"\u012B"},   {"&#128;&#159;", u"\u0080\u0178"},
  };
  for (const ReferenceCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Cp1251ToUtf16(c.text, true, nullptr, 0), c.want);
  }
  // Without HTML output the references stay as text.
  EXPECT_EQ(Cp1251ToUtf16("&#233;", false, nullptr, 0), u"&#233;");
}

// A Russian word left in German or French output (Windows-1252) comes as
// references to its letters: they read as the letters, and only those.
TEST(Utf16Text, RussianLettersInWindows1252HtmlOutput) {
  const ReferenceCase cases[] = {
      {"le &#1055;&#1088;&#1080; x", u"le \u041F\u0440\u0438 x"},
      {"&#1025;&#1105;&#8470;&#1168;", u"\u0401\u0451\u2116\u0490"},
      {"&#1234;", u"&#1234;"},     // not a letter of Windows-1251
      {"&#01055;", u"&#01055;"},   // not as the engine writes one
      {"&#1055", u"&#1055"},       // cut short
      {"&#105555;", u"&#105555;"},
      {"&#233;&#1072;", u"\u00E9\u0430"},
  };
  for (const ReferenceCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ketrel::EngineTextToUtf16(c.text, 1252, true, nullptr, 0), c.want);
  }
  // Not in Windows-1251 output, where those letters are bytes, nor without
  // HTML output.
  EXPECT_EQ(Cp1251ToUtf16("&#1055;", true, nullptr, 0), u"&#1055;");
  EXPECT_EQ(ketrel::EngineTextToUtf16("&#1055;", 1252, false, nullptr, 0), u"&#1055;");
  // A run after the word moves left by what its references took.
  TEXTFORMAT_C runs[1] = {};
  runs[0].offset = 3 + 21 + 1;
  runs[0].len = 1;
  EXPECT_EQ(ketrel::EngineTextToUtf16("le &#1055;&#1088;&#1080; x", 1252, true, runs, 1), u"le \u041F\u0440\u0438 x");
  EXPECT_EQ(runs[0].offset, 7);
  EXPECT_EQ(runs[0].len, 1);
}

TEST(Utf16Text, RunsMoveWithEachDecodedReference) {
  TEXTFORMAT_C runs[] = {{10, 8, 0, 0, -1, 0}, {20, 4, 0, 1, 0, 0}, {0, 5, 0, 2, 0, 0}};
  // A reference at output position 12.
  std::string text = std::string(12, 'x') + "&#233;" + std::string(20, 'y');
  std::u16string out = Cp1251ToUtf16(text, true, runs, 3);
  EXPECT_EQ(out.size(), 33u);
  EXPECT_EQ(runs[0].offset, 10);
  EXPECT_EQ(runs[0].len, 3);
  EXPECT_EQ(runs[1].offset, 15);
  EXPECT_EQ(runs[1].len, 4);
  EXPECT_EQ(runs[2].offset, 0);
  EXPECT_EQ(runs[2].len, 5);
}

TEST(Utf16Text, RunsThatStartOrEndInsideAReferenceKeepAPlace) {
  // "&#233;b": the reference at 0; one run starts among its characters, one
  // ends among them.
  TEXTFORMAT_C runs[] = {{2, 5, 0, 0, -1, 0}, {0, 3, 0, 1, -1, 0}};
  EXPECT_EQ(Cp1251ToUtf16("&#233;b", true, runs, 2), u"\u00E9b");
  EXPECT_EQ(runs[0].offset, 0);
  EXPECT_EQ(runs[0].len, 2);
  EXPECT_EQ(runs[1].offset, 0);
  EXPECT_EQ(runs[1].len, 1);
}

TEST(Utf16Text, Utf8BothWaysAndMalformedInput) {
  std::u16string u;
  ASSERT_TRUE(ketrel::Utf8ToUtf16("Кот 🐈", u));
  EXPECT_EQ(u, u"Кот 🐈");
  EXPECT_EQ(ketrel::Utf16ToUtf8(u), "Кот 🐈");
  for (const char* bad : {"\xC0\xAF", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xC3"})
    EXPECT_FALSE(ketrel::Utf8ToUtf16(bad, u)) << bad;
  EXPECT_EQ(ketrel::Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

}  // namespace
