#include "common/char_class.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "common/cp_literal.h"
#include "common/iconv_oracle.h"

namespace {

using namespace zq::literals;
using zq_test::CodePage;
using zq_test::In;

// The German and French letters the system knows in the Latin codings.
const std::u32string kLatinCapitals = U"ÄÖÜÀÂÇÈÉÊËÎÏÔÙÛŒ";
const std::u32string kLatinSmall = U"äöüàâçèéêëîïôùûœ";

// The byte of code page `page` for the Unicode case partner of `byte`; the
// byte itself when the code page lacks the partner.
unsigned char UnicodeCase(const CodePage& page, unsigned char byte, bool upper) {
  std::optional<char32_t> ch = page.ToUnicode(byte);
  if (!ch) return byte;
  std::optional<unsigned char> mapped = page.FromUnicode(upper ? zq_test::UnicodeUpper(*ch) : zq_test::UnicodeLower(*ch));
  return mapped ? *mapped : byte;
}

TEST(AsciiClasses, AgreeWithTheCLocaleOnAllBytes) {
  // The test program never sets a locale, so <cctype> answers for "C".
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    unsigned char b = static_cast<unsigned char>(c);
    EXPECT_EQ(_isupper(b), isupper(c) ? 1 : 0);
    EXPECT_EQ(_islower(b), islower(c) ? 1 : 0);
    EXPECT_EQ(_isalpha(b), isalpha(c) ? 1 : 0);
    EXPECT_EQ(_isalnum(b), isalnum(c) ? 1 : 0);
    EXPECT_EQ(_isdigit(b), isdigit(c) ? 1 : 0);
    EXPECT_EQ(_isxdigit(b), isxdigit(c) ? 1 : 0);
    EXPECT_EQ(_iscntrl(b), iscntrl(c) ? 1 : 0);
    EXPECT_EQ(_isspace(b), isspace(c) ? 1 : 0);
    EXPECT_EQ(__toupper(b), toupper(c));
    EXPECT_EQ(__tolower(b), tolower(c));
  }
}

TEST(AsciiClasses, PlainCharArgumentsAboveTheAsciiRange) {
  char ya = static_cast<char>("я"_c1251);  // negative as a plain char
  EXPECT_EQ(_isalpha(ya), 0);
  EXPECT_EQ(__toupper(ya), "я"_c1251);
  EXPECT_EQ(_isspace(static_cast<char>(0xA0)), 0);
}

TEST(AsciiClasses, StringFormsChangeOnlyAsciiLetters) {
  std::string text = std::string("Hello, ") + "Мир"_w1251 + " 42z";
  EXPECT_EQ(__strupr(text.data()), text.data());
  EXPECT_EQ(text, std::string("HELLO, ") + "Мир"_w1251 + " 42Z");
  __strlwr(text.data());
  EXPECT_EQ(text, std::string("hello, ") + "Мир"_w1251 + " 42z");
  EXPECT_EQ(__strupr(nullptr), nullptr);
  EXPECT_EQ(__strlwr(nullptr), nullptr);
}

TEST(RussianAnsiClasses, AgreeWithWindows1251OnAllBytes) {
  const CodePage& cp = CodePage::Get("WINDOWS-1251");
  ASSERT_TRUE(cp.Valid());
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    unsigned char b = static_cast<unsigned char>(c);
    std::optional<char32_t> ch = cp.ToUnicode(b);
    bool letter = ch && zq_test::IsRussianLetter(*ch);
    bool capital = ch && zq_test::IsRussianCapital(*ch);
    // Only the 66 Russian letters count: the Ukrainian, Belarusian, Serbian
    // and Macedonian letters of Windows-1251 and the ASCII letters are no
    // letters to these tests.
    EXPECT_EQ(isruansiupper(b), capital ? 1 : 0);
    EXPECT_EQ(isruansilower(b), letter && !capital ? 1 : 0);
    EXPECT_EQ(isruansialpha(b), letter ? 1 : 0);
    EXPECT_EQ(isruansialnum(b), letter || isdigit(c) ? 1 : 0);
    // The case maps take Russian and ASCII letters and leave the other
    // Cyrillic letters alone, where Unicode would map them.
    bool mapped = letter || isalpha(c);
    EXPECT_EQ(toruansiupper(b), mapped ? UnicodeCase(cp, b, true) : b);
    EXPECT_EQ(toruansilower(b), mapped ? UnicodeCase(cp, b, false) : b);
  }
}

TEST(RussianOemClasses, AgreeWithCp866OnAllBytes) {
  const CodePage& cp = CodePage::Get("CP866");
  ASSERT_TRUE(cp.Valid());
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    unsigned char b = static_cast<unsigned char>(c);
    std::optional<char32_t> ch = cp.ToUnicode(b);
    bool letter = ch && zq_test::IsRussianLetter(*ch);
    bool capital = ch && zq_test::IsRussianCapital(*ch);
    EXPECT_EQ(isruoemupper(b), capital ? 1 : 0);
    EXPECT_EQ(isruoemlower(b), letter && !capital ? 1 : 0);
    EXPECT_EQ(isruoemalpha(b), letter ? 1 : 0);
    EXPECT_EQ(isruoemalnum(b), letter || isdigit(c) ? 1 : 0);
    // Unlike the ANSI maps, these leave ASCII letters (and Є Ї Ў) unchanged.
    EXPECT_EQ(toruoemupper(b), letter ? UnicodeCase(cp, b, true) : b);
    EXPECT_EQ(toruoemlower(b), letter ? UnicodeCase(cp, b, false) : b);
  }
}

TEST(LatinAnsiClasses, KnowTheGermanAndFrenchLettersOfWindows1252) {
  const CodePage& cp = CodePage::Get("WINDOWS-1252");
  ASSERT_TRUE(cp.Valid());
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    unsigned char b = static_cast<unsigned char>(c);
    std::optional<char32_t> ch = cp.ToUnicode(b);
    // ß has no capital of its own and counts as both.
    bool upper = isupper(c) || In(kLatinCapitals, ch) || ch == U'ß';
    bool lower = islower(c) || In(kLatinSmall, ch) || ch == U'ß';
    EXPECT_EQ(isansiupper(b), upper ? 1 : 0);
    EXPECT_EQ(isansilower(b), lower ? 1 : 0);
    EXPECT_EQ(isansialpha(b), upper || lower ? 1 : 0);
    EXPECT_EQ(isansialnum(b), upper || lower || isdigit(c) ? 1 : 0);
  }
}

TEST(LatinAnsiClasses, CaseMapsFollowAllOfWindows1252) {
  const CodePage& cp = CodePage::Get("WINDOWS-1252");
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    unsigned char b = static_cast<unsigned char>(c);
    EXPECT_EQ(toansiupper(b), UnicodeCase(cp, b, true));
    EXPECT_EQ(toansilower(b), UnicodeCase(cp, b, false));
  }
}

TEST(LatinAnsiClasses, CasesOfNote) {
  EXPECT_EQ(isansialpha("á"_c1252), 0);  // not a German or French letter
  EXPECT_EQ(toansiupper("á"_c1252), "Á"_c1252);
  EXPECT_EQ(toansiupper("÷"_c1252), "÷"_c1252);
  EXPECT_EQ(toansilower("×"_c1252), "×"_c1252);
  EXPECT_EQ(toansiupper("ÿ"_c1252), "Ÿ"_c1252);
  EXPECT_EQ(toansilower("Ÿ"_c1252), "ÿ"_c1252);
  EXPECT_EQ(toansiupper("œ"_c1252), "Œ"_c1252);
  EXPECT_EQ(toansiupper("ß"_c1252), "ß"_c1252);
  std::string text = "Œuvre à Ÿ élève straße"_w1252;
  stransiupr(text.data());
  EXPECT_EQ(text, "ŒUVRE À Ÿ ÉLÈVE STRAßE"_w1252);
  stransilwr(text.data());
  EXPECT_EQ(text, "œuvre à ÿ élève straße"_w1252);
}

TEST(LatinOemClasses, KnowTheGermanAndFrenchLettersOfCp850) {
  const CodePage& cp = CodePage::Get("CP850");
  ASSERT_TRUE(cp.Valid());
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    unsigned char b = static_cast<unsigned char>(c);
    std::optional<char32_t> ch = cp.ToUnicode(b);
    bool upper = isupper(c) || In(kLatinCapitals, ch) || ch == U'ß';
    bool lower = islower(c) || In(kLatinSmall, ch) || ch == U'ß';
    // cp850 has no œ; the system keeps Windows-1252's bytes for it, so 0x9C
    // (£ in cp850) is a small letter and 0x8C (î) is also a capital.
    if (b == 0x9C) lower = true;
    if (b == 0x8C) upper = true;
    EXPECT_EQ(isoemupper(b), upper ? 1 : 0);
    EXPECT_EQ(isoemlower(b), lower ? 1 : 0);
    EXPECT_EQ(isoemalpha(b), upper || lower ? 1 : 0);
    EXPECT_EQ(isoemalnum(b), upper || lower || isdigit(c) ? 1 : 0);
  }
}

TEST(LatinOemClasses, CaseMapsOfTheKnownLetters) {
  const CodePage& cp = CodePage::Get("CP850");
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    unsigned char b = static_cast<unsigned char>(c);
    std::optional<char32_t> ch = cp.ToUnicode(b);
    bool known = isalpha(c) || In(kLatinCapitals, ch) || In(kLatinSmall, ch) || ch == U'ß';
    unsigned char upper = known ? UnicodeCase(cp, b, true) : b;
    unsigned char lower = known ? UnicodeCase(cp, b, false) : b;
    // The œ row: 0x9C is œ and goes up to 0x8C; 0x8C is first of all î, so
    // it goes up to Î and stays itself going down.
    if (b == 0x9C) upper = 0x8C;
    EXPECT_EQ(tooemupper(b), upper);
    EXPECT_EQ(tooemlower(b), lower);
  }
  EXPECT_EQ(tooemupper(0x8C), 0xD7);
  EXPECT_EQ(tooemlower(0x8C), 0x8C);
}

TEST(LatinOemClasses, StringForms) {
  const CodePage& cp = CodePage::Get("CP850");
  std::string text = cp.FromUtf8("Größe à l'école");
  EXPECT_EQ(stroemupr(text.data()), text.data());
  EXPECT_EQ(text, cp.FromUtf8("GRÖßE À L'ÉCOLE"));
  stroemlwr(text.data());
  EXPECT_EQ(text, cp.FromUtf8("größe à l'école"));
  EXPECT_EQ(stroemupr(nullptr), nullptr);
}

TEST(RussianClasses, CasesOfNote) {
  EXPECT_EQ(toruoemupper('a'), 'a');
  EXPECT_EQ(toruansiupper('a'), 'A');
  EXPECT_EQ(isruoemupper(0xF0), 1);
  EXPECT_EQ(isruoemlower(0xF0), 0);
  EXPECT_EQ(isruansialpha('A'), 0);
  std::string ansi = "Ёжик в тумане, Hedgehog"_w1251;
  strruansiupr(ansi.data());
  EXPECT_EQ(ansi, "ЁЖИК В ТУМАНЕ, HEDGEHOG"_w1251);
  strruansilwr(ansi.data());
  EXPECT_EQ(ansi, "ёжик в тумане, hedgehog"_w1251);
  const CodePage& cp866 = CodePage::Get("CP866");
  std::string oem = cp866.FromUtf8("Ёжик в тумане, Hedgehog");
  strruoemupr(oem.data());
  EXPECT_EQ(oem, cp866.FromUtf8("ЁЖИК В ТУМАНЕ, Hedgehog"));
  strruoemlwr(oem.data());
  EXPECT_EQ(oem, cp866.FromUtf8("ёжик в тумане, Hedgehog"));
  EXPECT_EQ(strruoemupr(nullptr), nullptr);
  EXPECT_EQ(strruansiupr(nullptr), nullptr);
}

TEST(ClassesByLanguage, ChooseByLanguageAndCoding) {
  const unsigned char ya1251 = "я"_c1251;   // 0xFF: я in Windows-1251, ÿ in Windows-1252
  const unsigned char ae1252 = "ä"_c1252;   // 0xE4: д in Windows-1251
  const unsigned char ae850 = 0x84;         // ä in cp850, Д in cp866
  struct Case {
    unsigned char ch;
    const char* language;
    int coding;
    short alpha, upper, lower;
  };
  const Case cases[] = {
      {ya1251, "RUEN", 1, 1, 0, 1},   {ya1251, "ru", 1, 1, 0, 1},   {ya1251, "DERU", 1, 0, 0, 0},
      {ae1252, "DE", 1, 1, 0, 1},     {ae1252, "ENRU", 1, 1, 0, 1}, {ae850, "DERU", 0, 1, 0, 1},
      {ae850, "RUDE", 0, 1, 1, 0},    {0xF1, "Ru", 0, 1, 0, 1},     {'Q', "RUEN", 0, 0, 0, 0},
      {'Q', "RUEN", 1, 0, 0, 0},      {'Q', "FRRU", 0, 1, 1, 0},    {'q', "RUEN", 5, 1, 0, 1},
      {ya1251, "RUEN", 5, 0, 0, 0},   {ae1252, nullptr, 1, 1, 0, 1}, {'R', "R", 1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.ch) << " " << (c.language ? c.language : "null") << " " << c.coding);
    EXPECT_EQ(ischalpha(c.ch, c.language, c.coding), c.alpha);
    EXPECT_EQ(IsUCharAlpha(c.ch, c.language, c.coding), c.alpha);
    EXPECT_EQ(ischupper(c.ch, c.language, c.coding), c.upper);
    EXPECT_EQ(ischlower(c.ch, c.language, c.coding), c.lower);
  }
}

TEST(Punctuation, EveryByteThatIsNoLetterOrDigitOfTheCoding) {
  const CodePage& ansi = CodePage::Get("WINDOWS-1251");
  const CodePage& oem = CodePage::Get("CP866");
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    unsigned char b = static_cast<unsigned char>(c);
    std::optional<char32_t> a = ansi.ToUnicode(b);
    std::optional<char32_t> o = oem.ToUnicode(b);
    bool word = isalnum(c) != 0;
    EXPECT_EQ(ischpunct(b, 1), word || (a && zq_test::IsRussianLetter(*a)) ? 0 : 1);
    EXPECT_EQ(ischpunct(b, 0), word || (o && zq_test::IsRussianLetter(*o)) ? 0 : 1);
    EXPECT_EQ(ischpunct(b, 3), ischpunct(b, 0));
    EXPECT_EQ(IsSourcePunct(b), ischpunct(b, 1));
  }
  EXPECT_EQ(ischpunct(' ', 1), 1);
  EXPECT_EQ(ischpunct(0xFF, 1), 0);
  EXPECT_EQ(ischpunct(0xFF, 0), 1);
}

TEST(Punctuation, TypographicMarksCountOnlyInAnsi) {
  // What each mark is in Windows-1252 (the same in Windows-1251 but for
  // 0xB4, which Windows-1251 gives to ґ; the system reads it as the acute
  // accent in both).
  const CodePage& cp = CodePage::Get("WINDOWS-1252");
  const std::u32string commas = U"‚";
  const std::u32string dashes = U"–—\u00AD";
  const std::u32string apostrophes = U"‘’´";
  const std::u32string quotes = U"„“”«»";
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    unsigned char b = static_cast<unsigned char>(c);
    std::optional<char32_t> ch = cp.ToUnicode(b);
    // 0x1E, a control character, is the non-breaking hyphen of word
    // processors.
    bool dash = In(dashes, ch) || b == 0x1E;
    EXPECT_EQ(iscomma(b, 0), b == ',' ? 1 : 0);
    EXPECT_EQ(iscomma(b, 1), b == ',' || In(commas, ch) ? 1 : 0);
    EXPECT_EQ(isdash(b, 0), b == '-' ? 1 : 0);
    EXPECT_EQ(isdash(b, 1), b == '-' || dash ? 1 : 0);
    EXPECT_EQ(isapostrophe(b, 2), b == '\'' || b == '`' ? 1 : 0);
    EXPECT_EQ(isapostrophe(b, 1), b == '\'' || b == '`' || In(apostrophes, ch) ? 1 : 0);
    EXPECT_EQ(isqmark(b, 0), b == '"' ? 1 : 0);
    EXPECT_EQ(isqmark(b, 1), b == '"' || In(quotes, ch) ? 1 : 0);
    EXPECT_EQ(IsSourceComma(b), iscomma(b, 1));
    EXPECT_EQ(IsSourceDash(b), isdash(b, 1));
    EXPECT_EQ(IsSourceApostrophe(b), isapostrophe(b, 1));
    EXPECT_EQ(IsSourceQmark(b), isqmark(b, 1));
  }
  EXPECT_EQ(IsSourceDash(0x97), 1);
  EXPECT_EQ(isdash(0x97, 0), 0);
  EXPECT_EQ(zq_codr_get_internal_code(), 1);
}

// A set given as UTF-8, its byte string, and its test.
struct LetterSet {
  const char* name;
  const char* getter;
  std::string expected;
  short (*test)(unsigned char);
};

TEST(VowelsAndConsonants, SetsAndTheirTests) {
  const std::string latinConsonants = "bcdfghjklmnpqrstvwxz";
  const LetterSet sets[] = {
      {"ru vowels", GetRuVowel(), "йьаеиоуэюяы"_w1251, IsRuVowel},
      {"ru consonants", GetRuConsonant(), "бвгджзклмнпрстфхцчшщъ"_w1251, IsRuConsonant},
      {"de vowels", GetDeVowel(), "aeiouyäüö"_w1252, IsDeVowel},
      {"de consonants", GetDeConsonant(), latinConsonants, IsDeConsonant},
      {"fr vowels", GetFrVowel(), "aeiouyhàâéêëîïôùû"_w1252, IsFrVowel},
      {"fr consonants", GetFrConsonant(), latinConsonants, IsFrConsonant},
      {"en vowels", GetEnVowel(), "aeiouy", IsEnVowel},
      {"en consonants", GetEnConsonant(), latinConsonants, IsEnConsonant},
      {"ru voiced", nullptr, "збдгвщ"_w1251, IsRuVoicedConsonant},
      {"ru voiceless", nullptr, "спткфш"_w1251, IsRuVoiceLessConsonant},
  };
  for (const LetterSet& set : sets) {
    SCOPED_TRACE(set.name);
    if (set.getter != nullptr) {
      EXPECT_EQ(std::string(set.getter), set.expected);
    }
    for (int c = 0; c < 256; ++c) {
      unsigned char b = static_cast<unsigned char>(c);
      bool in = c != 0 && set.expected.find(static_cast<char>(b)) != std::string::npos;
      EXPECT_EQ(set.test(b), in ? c : 0) << c;
    }
  }
  EXPECT_EQ(std::strlen(GetRuVowel()), 11u);
  EXPECT_EQ(std::strlen(GetRuConsonant()), 21u);
  EXPECT_EQ(std::strlen(GetFrVowel()), 17u);
  EXPECT_EQ(IsRuVowel("А"_c1251), 0);  // the sets are lower case
}

TEST(VowelsAndConsonants, VoicedAndVoicelessPartners) {
  const std::string voiced = "збдгвщ"_w1251;
  const std::string voiceless = "спткфш"_w1251;
  for (size_t i = 0; i < voiced.size(); ++i) {
    EXPECT_EQ(ToRuVoiceLessConsonant(voiced[i]), static_cast<unsigned char>(voiceless[i]));
    EXPECT_EQ(ToRuVoicedConsonant(voiceless[i]), static_cast<unsigned char>(voiced[i]));
  }
  EXPECT_EQ(ToRuVoiceLessConsonant("щ"_c1251), "ш"_c1251);
  EXPECT_EQ(ToRuVoiceLessConsonant("ж"_c1251), "ж"_c1251);
  EXPECT_EQ(ToRuVoicedConsonant("з"_c1251), "з"_c1251);  // voiced already
  EXPECT_EQ(ToRuVoiceLessConsonant('b'), 'b');
  EXPECT_EQ(ToRuVoiceLessConsonant(0), 0);
}

TEST(AsciiEqualNoCase, FoldsOnlyAsciiLetters) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  const Case cases[] = {
      {"enRU", "ENru", true},
      {"", "", true},
      {"EN", "ENRU", false},  // a prefix is no match
      {"ENRU", "EN", false},
      {"[", "{", false},      // 0x5B and 0x7B are no case pair
      {"Ä"_w1252, "ä"_w1252, false},
      {"Я"_w1251, "я"_w1251, false},
  };
  for (const Case& c : cases) EXPECT_EQ(zq::AsciiEqualNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
  EXPECT_FALSE(zq::AsciiEqualNoCase(nullptr, ""));
  EXPECT_FALSE(zq::AsciiEqualNoCase("", nullptr));

  EXPECT_TRUE(zq::AsciiEqualNoCase("RUde", "ruEN", 2));
  EXPECT_FALSE(zq::AsciiEqualNoCase("R", "RU", 2));  // the NUL is a difference
  // Exactly n bytes: NULs inside compare like any byte.
  EXPECT_TRUE(zq::AsciiEqualNoCase("a\0B", "A\0b", 3));
  EXPECT_FALSE(zq::AsciiEqualNoCase("a\0B", "A\0c", 3));
  EXPECT_TRUE(zq::AsciiEqualNoCase("x", "y", 0));
}

}  // namespace
