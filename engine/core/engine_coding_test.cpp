#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/cp_literal.h"
#include "common/iconv_oracle.h"
#include "engine/core/engine.h"

using namespace zq::literals;
using zq_test::CodePage;

namespace {

// Mixed Russian and Latin text in every coding the engine reads and writes.
const std::string kMixedRu = "Привет, Ёлка и ёж: HTML-страница «Ketrel» №5 — съешь же ещё этих мягких булок.";
const std::string kMixedDe = "Grüße aus München: Äpfel, Öl, Übung, Straße and plain ASCII 123.";
const std::string kMixedFr = "Élève à l'école, garçon, où, île, naïve, cour.";

struct CodingCase {
  const char* direction;
  short coding;
  const char* ansiPage;   // the engine's internal coding for that text
  const char* outerPage;  // the coding as glibc names it
  const std::string* text;
};

// The conversions out of ANSI and back, compared with iconv, for the
// source side and for the target side of the direction.
TEST(EngineCoding, EveryCodingAgreesWithIconvOnMixedText) {
  const CodingCase cases[] = {
      {"RUEN", 0, "CP1251", "CP866", &kMixedRu},      {"RUEN", 2, "CP1251", "MAC-CYRILLIC", &kMixedRu},
      {"RUEN", 3, "CP1251", "KOI8-R", &kMixedRu},     {"RUEN", 4, "CP1251", "ISO-8859-5", &kMixedRu},
      {"RUEN", 1, "CP1251", "CP1251", &kMixedRu},     {"DERU", 0, "CP1252", "CP850", &kMixedDe},
      {"FRRU", 0, "CP1252", "CP850", &kMixedFr},      {"DERU", 1, "CP1252", "CP1252", &kMixedDe},
      // English shares Windows-1251 with Russian: its Russian lines keep
      // their letters in the Cyrillic codings.
      {"ENRU", 3, "CP1251", "KOI8-R", &kMixedRu},     {"ENRU", 4, "CP1251", "ISO-8859-5", &kMixedRu},
      {"ENRU", 2, "CP1251", "MAC-CYRILLIC", &kMixedRu}, {"ENRU", 0, "CP1251", "CP866", &kMixedRu},
  };
  for (const CodingCase& c : cases) {
    const CodePage& ansi = CodePage::Get(c.ansiPage);
    const CodePage& outer = CodePage::Get(c.outerPage);
    ASSERT_TRUE(ansi.Valid() && outer.Valid()) << c.outerPage;
    // The typographic quotes and dashes fold to ASCII on the way out of
    // ANSI; compare on the letters the text is made of.
    std::string text = *c.text;
    for (const char* from : {"«", "»", "—", "№"}) {
      for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, std::strlen(from), "-");
    }
    std::string a = ansi.FromUtf8(text);
    std::string o = outer.FromUtf8(text);
    ASSERT_NE(a, "<not convertible>");
    ASSERT_NE(o, "<not convertible>") << c.outerPage;

    CEngine e("n", nullptr, nullptr);
    e.SetLanguage(c.direction);
    e.SetInCoding(c.coding, 0);
    e.SetOutCoding(c.coding, 0);
    std::string buf(a.size() + 1, '\0');
    // Source side: ANSI out, and the outer coding in.
    e.SourceToOutCode(a.c_str(), buf.data());
    EXPECT_STREQ(buf.c_str(), o.c_str()) << c.direction << " out " << c.outerPage;
    e.SourceToInCode(o.c_str(), buf.data());
    EXPECT_STREQ(buf.c_str(), a.c_str()) << c.direction << " in " << c.outerPage;
    // Target side: the same text as the target of the inverted direction.
    char inverted[5];
    std::memcpy(inverted, c.direction + 2, 2);
    std::memcpy(inverted + 2, c.direction, 2);
    inverted[4] = '\0';
    e.SetLanguage(inverted);
    e.TargetToOutCode(a.c_str(), buf.data());
    EXPECT_STREQ(buf.c_str(), o.c_str()) << inverted << " target out " << c.outerPage;
    e.TargetOutCodeToAnsi(o.c_str(), buf.data());
    EXPECT_STREQ(buf.c_str(), a.c_str()) << inverted << " target in " << c.outerPage;
  }
}

TEST(EngineCoding, OemFollowsTheLanguage) {
  CEngine e("n", nullptr, nullptr);
  e.SetInCoding(0, 0);
  const std::string oem = CodePage::Get("CP850").FromUtf8("Grüße");
  char out[32];
  e.SetLanguage("DERU");
  e.SourceToInCode(oem.c_str(), out);
  EXPECT_STREQ(out, "Grüße"_w1252);
  const std::string ruOem = CodePage::Get("CP866").FromUtf8("дом");
  e.SetLanguage("ENRU");  // English source: the Russian OEM table
  e.SourceToInCode(ruOem.c_str(), out);
  EXPECT_STREQ(out, "дом"_w1251);
}

TEST(EngineCoding, QwertyRoundTripsInEveryDirection) {
  CEngine e("n", nullptr, nullptr);
  e.SetInCoding(5, 0);
  e.SetOutCoding(5, 0);
  for (const char* direction : {"ENRU", "RUEN", "DERU"}) {
    e.SetLanguage(direction);
    const char* russian = "привет мир"_w1251;
    char typed[32], back[32];
    // Into the coding: Latin keys.
    e.SourceToOutCode(russian, typed);
    EXPECT_STREQ(typed, "ghbdtn vbh") << direction;
    for (auto into : {&CEngine::TargetToOutCode, &CEngine::TargetAnsiToOutCode, &CEngine::SourceAnsiToOutCode}) {
      (e.*into)(russian, back);
      EXPECT_STREQ(back, typed) << direction;
    }
    // Out of it: Russian again, on both sides.
    e.SourceToInCode(typed, back);
    EXPECT_STREQ(back, russian) << direction;
    e.TargetOutCodeToAnsi(typed, back);
    EXPECT_STREQ(back, russian) << direction;
    // In place.
    std::strcpy(back, typed);
    e.TargetOutCodeToAnsi(back, back);
    EXPECT_STREQ(back, russian);
  }
}

TEST(EngineCoding, DirectConversionsThatOnlyCopy) {
  CEngine e("n", nullptr, nullptr);
  e.SetLanguage("DERU");
  char out[16];
  EXPECT_EQ(e.SourceKoi8ToOem("abcä"_w1252, out), out);  // a German source is not converted
  EXPECT_STREQ(out, "abcä"_w1252);
  EXPECT_EQ(e.SourceIsoToOem("x", out), out);
  EXPECT_STREQ(out, "x");
}

TEST(EngineCoding, CharacterTestsByLanguage) {
  CEngine e("n", nullptr, nullptr);
  const unsigned char uUml = "ü"_c1252;
  e.SetLanguage("ENRU");
  EXPECT_EQ(e.IsSourceAlpha(uUml), 0);  // English: ASCII letters only
  EXPECT_NE(e.IsSourceAlpha('a'), 0);
  EXPECT_NE(e.IsTargetAlpha("ж"_c1251), 0);
  EXPECT_EQ(e.TargetToUpper("ж"_c1251), "Ж"_c1251);
  e.SetLanguage("DERU");
  EXPECT_NE(e.IsSourceAlpha(uUml), 0);
  EXPECT_EQ(e.SourceToUpper(uUml), "Ü"_c1252);
  EXPECT_NE(e.IsSourceLower(uUml), 0);
  EXPECT_NE(e.IsTargetUpper("Ж"_c1251), 0);
  char text[16];
  std::strcpy(text, "Grüße"_w1252);
  EXPECT_STREQ(e.SourceAnsiStrUpr(text), "GRÜßE"_w1252);
  std::strcpy(text, "ЁЛКА"_w1251);
  EXPECT_STREQ(e.TargetStrLwr(text), "ёлка"_w1251);
}

TEST(EngineCoding, MatchToUpper) {
  struct Case {
    const char* pattern;
    const char* word;
    const char* result;
  };
  const Case cases[] = {
      {"HOUSE", "дом"_w1251, "ДОМ"_w1251},          // all capitals
      {"House", "дом"_w1251, "Дом"_w1251},          // first capital
      {"hoUSe", "house", "hoUSe"},                  // the same word: letter by letter
      {"дОм"_w1251, "ДОМ"_w1251, "ДОМ"_w1251},      // equal up to case: nothing lowered
      {"", "word", "WORD"},                         // an empty pattern: all capitals
      {"house", "дом"_w1251, "дом"_w1251},          // no capital
      {"NeW", "new york", "new york"},              // two capitals: unchanged
      {"New York City", "abc de fgh ij", "ABC DE FGH IJ"},
      {"US and EU", "сша и ес"_w1251, "США И ЕС"_w1251},  // a word of two capitals passed
      {"A b c", "x y z", "X Y Z"},                  // title case
  };
  for (const Case& c : cases) {
    char word[300];
    std::strcpy(word, c.word);
    EXPECT_EQ(CEngine::MatchToUpper(c.pattern, word), word);
    EXPECT_STREQ(word, c.result) << c.pattern;
  }
  std::string longWord(400, 'a');
  CEngine::MatchToUpper("X", longWord.data());
  EXPECT_EQ(longWord[0], 'A');
  EXPECT_EQ(longWord[255], 'a');  // past 255 characters the word is not read
}

}  // namespace
