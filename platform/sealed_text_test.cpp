// Sealed words: what a code page cannot write goes through it and comes back
// as it was written, and nothing of a seal is ever left in an output.

#include "platform/sealed_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

using platform::AppendSealed;
using platform::OpenSeals;

std::string Sealed(const std::string& utf8, int page) {
  std::string out;
  AppendSealed(out, utf8, page);
  return out;
}

std::string RoundTrip(const std::string& utf8, int page) {
  std::string engine = Sealed(utf8, page);
  std::string back;
  platform::AppendAsUtf8(back, engine, page);
  // As the engine's UTF-8 output does: signs come back from references.
  platform::RestoreWideReferences(back);
  OpenSeals(back);
  return back;
}

std::u16string U16(const std::string& utf8) {
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t c = b;
    int n = 1;
    if (b >= 0xF0) c = b & 0x07, n = 4;
    else if (b >= 0xE0) c = b & 0x0F, n = 3;
    else if (b >= 0xC0) c = b & 0x1F, n = 2;
    for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += static_cast<std::size_t>(n);
  }
  return out;
}

TEST(SealedText, WordsThePageLacksComeBackAsWritten) {
  struct Case {
    const char* text;
    int page;
  };
  const Case cases[] = {
      {"We met in Zürich at the café with Mr. Müller.", 1251},
      {"Он встретился с Хосе Мартинесом у José.", 1251},
      {"Старый город: Ñandú, Øresund, Łódź, İstanbul, Ελλάδα.", 1251},
      {"Der alte Text lautet «Старый город»; Fälschen bleibt.", 1252},
      {"Noël à Москва — café crème, cœur.", 1252},
      {"Hook ✓ done, 3×4 = 12, x² and 😀 emoji, 漢字 too.", 1251},
      {"José (combining: Jose\u0301) and Zürich-based qzjv words.", 1252},
      {"QZJVA0 Qzjvb0 qzjv in the text itself.", 1251},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string engine = Sealed(c.text, c.page);
    for (unsigned char b : engine) EXPECT_NE(b, 0) << "no NUL";
    EXPECT_EQ(RoundTrip(c.text, c.page), c.text);
  }
}

TEST(SealedText, WordsThePageHoldsAreLeftAlone) {
  // Only the words with a letter the page lacks are sealed; a sign with a
  // plain ASCII form is written so.
  for (const char* text : {"Größe und Öl", "Съешь же ещё этих булок."}) {
    const int page = text[0] == 'G' ? 1252 : 1251;
    std::string plain;
    platform::AppendInCodePage(plain, text, page);
    EXPECT_EQ(Sealed(text, page), plain);
  }
  EXPECT_EQ(Sealed("a \u2010 b ″", 1251), "a - b \"");
  const std::string s = Sealed("in Zürich, bei Zürich-Nord.", 1251);
  EXPECT_EQ(s.rfind("in Qzjv", 0), 0u) << s;
  EXPECT_NE(s.find("0, bei Qzjv"), std::string::npos) << "the hyphenated word is one seal: " << s;
  EXPECT_EQ(s.back(), '.');
  EXPECT_EQ(Sealed("café", 1251).rfind("qzjv", 0), 0u) << "a small letter keeps a small seal";
}

TEST(SealedText, ASealOpensInAnyCaseAndABrokenOneStays) {
  const std::string seal = Sealed("Zürich", 1251);
  std::string upper = seal;
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  std::string text = "in " + upper + " und " + seal + ".";
  EXPECT_TRUE(OpenSeals(text));
  EXPECT_EQ(text, "in Zürich und Zürich.");
  // A stem without its letters and end, or cut short, is not a seal and
  // is left as it stands.
  for (std::string broken : {std::string("qzjv"), std::string("qzjv0"), seal.substr(0, seal.size() - 1),
                             std::string("qzjvn0"), std::string("qzjvzzzzzzzzzzzzzzzzzza0")}) {
    SCOPED_TRACE(broken);
    std::string t = broken;
    EXPECT_FALSE(OpenSeals(t));
    EXPECT_EQ(t, broken);
  }
  EXPECT_TRUE(platform::IsSeal(seal.c_str()));
  EXPECT_FALSE(platform::IsSeal("Zurich"));
}

TEST(SealedText, PiecesOfAStreamSealWholeWords) {
  const std::string text = "Ein Absatz über Москва и Санкт-Петербург, noch einer über Zürich.";
  std::string whole;
  AppendSealed(whole, text, 1252);
  for (std::size_t cut = 1; cut < text.size(); ++cut) {
    SCOPED_TRACE(cut);
    std::string pieces;
    std::size_t pending = 0;
    AppendSealed(pieces, std::string_view(text).substr(0, cut), 1252, &pending);
    AppendSealed(pieces, text.substr(cut - pending), 1252);
    EXPECT_EQ(pieces, whole);
  }
}

TEST(SealedText, Utf16RangesFollowTheirText) {
  const std::u16string text = U16("Bei Müller und Zürich");
  std::string out;
  std::vector<std::int32_t> starts, ends;
  AppendSealed(out, text, 1251, &starts, &ends);
  ASSERT_EQ(starts.size(), text.size() + 1);
  // "und" is itself; "Müller" is one seal from its first unit to its last.
  const std::size_t und = text.find(u"und");
  EXPECT_EQ(out.substr(static_cast<std::size_t>(starts[und]), 3), "und");
  const std::size_t m = text.find(u"Müller");
  EXPECT_EQ(starts[m + 2], starts[m]) << "a unit inside a seal starts where the seal does";
  EXPECT_EQ(out.substr(static_cast<std::size_t>(starts[m]), static_cast<std::size_t>(ends[m + 5] - starts[m])),
            Sealed("Müller", 1251));
  EXPECT_EQ(starts[text.size()], static_cast<std::int32_t>(out.size()));

  std::u16string back = U16(out);
  std::vector<platform::OpenedSeal> opened;
  ASSERT_TRUE(OpenSeals(back, &opened));
  EXPECT_EQ(back, text);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].at, static_cast<std::size_t>(starts[m]));
  EXPECT_EQ(opened[0].wordLength, 6u);
}

TEST(SealedText, RandomTextRoundTripsInBothPages) {
  // Letters of many scripts, signs, blanks and ASCII, mixed at random.
  const char32_t pool[] = {U'a', U'Z', U' ', U'-', U'.', U'\'', U'ü', U'é', U'ß', U'Ж', U'я', U'Ё', U'ł', U'Ω',
                           U'✓', U'→', U'\u2010', U'漢', U'😀', U'\u0301', U'0', U'q', U'z', U'j', U'v', U'\u00A0'};
  std::mt19937 rng(7);
  for (int round = 0; round < 500; ++round) {
    std::string text;
    const int length = static_cast<int>(rng() % 40);
    for (int i = 0; i < length; ++i) {
      const char32_t c = pool[rng() % std::size(pool)];
      if (c < 0x80) text += static_cast<char>(c);
      else if (c < 0x800) text += static_cast<char>(0xC0 | (c >> 6)), text += static_cast<char>(0x80 | (c & 0x3F));
      else if (c < 0x10000)
        text += static_cast<char>(0xE0 | (c >> 12)), text += static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            text += static_cast<char>(0x80 | (c & 0x3F));
      else
        text += static_cast<char>(0xF0 | (c >> 18)), text += static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F)), text += static_cast<char>(0x80 | (c & 0x3F));
    }
    // The hyphen sign has a plain form of its own; everything else comes
    // back exactly, a stem the text itself held too.
    std::string expected = text;
    for (std::size_t at; (at = expected.find("\u2010")) != std::string::npos;) expected.replace(at, std::strlen("\u2010"), "-");
    for (int page : {1251, 1252}) {
      SCOPED_TRACE(testing::Message() << page << " " << text);
      EXPECT_EQ(RoundTrip(text, page), expected);
    }
  }
}

}  // namespace
