/*
 * Checks that the case, class, white-space and code-page operations of SCString follow the
 * language id kept in the string's buffer, and that SMessageBox passes its arguments to a message
 * sink. The language cases build a string through In from bytes in a stated code page, run an
 * operation and compare bytes or flags. The same bytes are tried under different ids, because the
 * id alone decides what they mean. Where a string is copied first, the copy shows that a change
 * does not reach the other owner, or that an operation with nothing to do leaves the buffer
 * shared.
 */
#include <gtest/gtest.h>

#include "common/cp_literal.h"
#include "common/language.h"
#include "common/sc_message_box.h"
#include "common/sc_string.h"
#include "platform/message_sink.h"

namespace {

using namespace zq::literals;

// The text has to go in first: the id is stored in the buffer, and an empty string ignores
// SetLanguage and stays at 0.
SCString In(const char* text, int language) {
  SCString s(text);
  s.SetLanguage(language);
  return s;
}

// lower is the expected result of lowering upper, not text, so a row tests both directions in
// turn.
struct CaseRow {
  int language;
  const char* text;
  const char* upper;
  const char* lower;
};

TEST(SCStringCase, EachLanguageUsesItsCodePage) {
  const CaseRow rows[] = {
      // Windows-1252 rules for German and French.
      {zq::kLangIdGerman, "Straße äöü"_w1252, "STRAßE ÄÖÜ"_w1252, "straße äöü"_w1252},
      {zq::kLangIdFrench, "Élève œuvre ÿ"_w1252, "ÉLÈVE ŒUVRE Ÿ"_w1252, "élève œuvre ÿ"_w1252},
      // Windows-1251 rules for Russian and English.
      {zq::kLangIdRussian, "Ёлка Abc я"_w1251, "ЁЛКА ABC Я"_w1251, "ёлка abc я"_w1251},
      {zq::kLangIdEnglish, "hello мир"_w1251, "HELLO МИР"_w1251, "hello мир"_w1251},
      // No language: ASCII letters only.
      {0, "abc мир"_w1251, "ABC мир"_w1251, "abc мир"_w1251},
  };
  for (const CaseRow& row : rows) {
    SCString up = In(row.text, row.language);
    up.MakeUpper();
    EXPECT_STREQ(up, row.upper) << row.language;
    // Starting from the upper column makes every mapped letter come back. ß has no capital in
    // Windows-1252, so it stays as it is both ways.
    SCString down = In(row.upper, row.language);
    down.MakeLower();
    EXPECT_STREQ(down, row.lower) << row.language;
  }
}

TEST(SCStringCase, TheSameBytesFollowTheLanguage) {
  // 0xFF is ÿ in Windows-1252 and я in Windows-1251; 0xB8 is a cedilla and ё.
  const char bytes[] = {static_cast<char>(0xFF), static_cast<char>(0xB8), static_cast<char>(0x9C), 0};
  SCString german = In(bytes, zq::kLangIdGerman);
  german.MakeUpper();
  EXPECT_EQ(static_cast<unsigned char>(german[0]), 0x9F);  // Ÿ
  EXPECT_EQ(static_cast<unsigned char>(german[1]), 0xB8);
  EXPECT_EQ(static_cast<unsigned char>(german[2]), 0x8C);  // Œ
  SCString russian = In(bytes, zq::kLangIdRussian);
  russian.MakeUpper();
  EXPECT_EQ(static_cast<unsigned char>(russian[0]), 0xDF);  // Я
  EXPECT_EQ(static_cast<unsigned char>(russian[1]), 0xA8);  // Ё
  // In Windows-1251 this byte is њ, a letter outside the Russian alphabet, and the Russian mapping
  // leaves it alone.
  EXPECT_EQ(static_cast<unsigned char>(russian[2]), 0x9C);
}

TEST(SCStringCase, OneCharacterFollowsGermanRulesWithoutALanguage) {
  const char bytes[] = {static_cast<char>(0xFF), 'a', 0};
  SCString none = In(bytes, 0);
  // With id 0 the single-character operation falls back to the Latin mapping, so 0xFF becomes
  // 0x9F, as it does for German.
  none.ToUpper(0);
  none.ToUpper(1);
  none.ToUpper(5);  // outside: nothing
  EXPECT_EQ(static_cast<unsigned char>(none[0]), 0x9F);
  EXPECT_EQ(none[1], 'A');
  SCString russian = In("яблоко"_w1251, zq::kLangIdRussian);
  SCString shared(russian);
  // The buffer has two owners here, so the change must go to a private copy; shared still shows
  // the small letter below.
  russian.ToUpper(0);
  EXPECT_STREQ(russian, "Яблоко"_w1251);
  EXPECT_STREQ(shared, "яблоко"_w1251);
  russian.ToLower(0);
  EXPECT_STREQ(russian, "яблоко"_w1251);
  SCString french = In("ÉTÉ"_w1252, zq::kLangIdFrench);
  // Each letter is one byte in Windows-1252, so index 2 is the last É and the first one keeps its
  // case.
  french.ToLower(2);
  EXPECT_STREQ(french, "ÉTé"_w1252);
}

TEST(SCStringCase, CompareNoCaseByLanguage) {
  EXPECT_EQ(In("ÄRGER"_w1252, zq::kLangIdGerman).CompareNoCase("ärger"_w1252), 0);
  EXPECT_EQ(In("ЁЛКА"_w1251, zq::kLangIdRussian).CompareNoCase("ёлка"_w1251), 0);
  // Without a language the comparison uses the Russian function, so Cyrillic folds here although
  // MakeUpper would leave it alone.
  EXPECT_EQ(In("ЁЛКА"_w1251, 0).CompareNoCase("ёлка"_w1251), 0);
  // The Russian whole-text comparison keeps the case of Latin letters.
  EXPECT_NE(In("Abc", zq::kLangIdRussian).CompareNoCase("abc"), 0);
  EXPECT_EQ(In("Abc", zq::kLangIdFrench).CompareNoCase("abc"), 0);
  // Bytes compare unsigned: я sorts after every ASCII letter.
  EXPECT_GT(In("я"_w1251, zq::kLangIdRussian).CompareNoCase("z"), 0);
  EXPECT_LT(In("z", zq::kLangIdRussian).CompareNoCase("я"_w1251), 0);
}

TEST(SCStringCase, EndingTestsIgnoringCase) {
  const SCString russian = In("ДОМА"_w1251, zq::kLangIdRussian);
  EXPECT_EQ(russian.EndsWithNoCase("а"_w1251), 1);
  EXPECT_EQ(russian.IsFlexNoCase("ма"_w1251), 1);
  // The count cuts the text to its first three characters, "ДОМ", and the ending is tested against
  // that.
  EXPECT_EQ(russian.IsFlexNoCase(3, "ом"_w1251), 1);
  EXPECT_EQ(russian.StartsWithNoCase("до"_w1251), 1);
  // The prefix has five characters and the text four, which must give 0 rather than a comparison
  // past the end.
  EXPECT_EQ(russian.StartsWithNoCase("дом и"_w1251), 0);
  EXPECT_EQ(In("ABC", zq::kLangIdEnglish).StartsWithNoCase("ab"), 1);
  const SCString german = In("MÄDCHEN"_w1252, zq::kLangIdGerman);
  EXPECT_EQ(german.EndsWithNoCase("chen"), 1);
  // Only ASCII letters fold for German.
  EXPECT_EQ(german.StartsWithNoCase("mä"_w1252), 0);
  // M folds as an ASCII letter, while Ä matches only because both sides have the same byte.
  EXPECT_EQ(german.StartsWithNoCase("mÄ"_w1252), 1);
  // Without a language, Cyrillic letters keep their case.
  EXPECT_EQ(In("ДОМА"_w1251, 0).EndsWithNoCase("а"_w1251), 0);
}

TEST(SCStringClasses, LettersByLanguage) {
  const SCString russian = In("яz1 "_w1251, zq::kLangIdRussian);
  EXPECT_EQ(russian.IsAlpha(0), 1);
  EXPECT_EQ(russian.IsAlpha(1), 1);
  EXPECT_EQ(russian.IsAlpha(2), 0);
  EXPECT_EQ(russian.IsAlphaNum(2), 1);
  EXPECT_EQ(russian.IsLower(0), 1);
  EXPECT_EQ(russian.IsUpper(0), 0);
  EXPECT_EQ(russian.IsDigit(2), 1);
  EXPECT_EQ(russian.IsSpace(3), 1);
  const SCString german = In("яZ"_w1251, zq::kLangIdGerman);
  EXPECT_EQ(german.IsAlpha(0), 0);  // 0xFF is no letter of the Latin pair table
  EXPECT_EQ(In("äZ"_w1252, zq::kLangIdGerman).IsAlpha(0), 1);
  EXPECT_EQ(In("äZ"_w1252, zq::kLangIdGerman).IsUpper(1), 1);
  EXPECT_EQ(In("ÄZ"_w1252, zq::kLangIdFrench).IsLower(0), 0);
  // The text has two characters, so index 2 is the terminator's place and already counts as
  // outside.
  for (int i : {-1, 2, 100}) {
    EXPECT_EQ(german.IsAlpha(i), 0);
    EXPECT_EQ(german.IsAlphaNum(i), 0);
    EXPECT_EQ(german.IsUpper(i), 0);
    EXPECT_EQ(german.IsLower(i), 0);
  }
}

TEST(SCStringCodePage, OemConversionByLanguage) {
  SCString russian = In("яЁ"_w1251, zq::kLangIdRussian);
  russian.CharToOemA();
  // я is 0xFF in Windows-1251 and 0xEF in code page 866; Ё goes from 0xA8 to 0xF0.
  EXPECT_EQ(static_cast<unsigned char>(russian[0]), 0xEF);
  EXPECT_EQ(static_cast<unsigned char>(russian[1]), 0xF0);
  russian.OemToCharA();
  EXPECT_STREQ(russian, "яЁ"_w1251);
  SCString german = In("äÖ"_w1252, zq::kLangIdGerman);
  german.CharToOemA();
  EXPECT_EQ(static_cast<unsigned char>(german[0]), 0x84);
  EXPECT_EQ(static_cast<unsigned char>(german[1]), 0x99);
  german.OemToCharA();
  EXPECT_STREQ(german, "äÖ"_w1252);
  SCString none = In("я"_w1251, 0);  // no language: the Russian code pages
  none.CharToOemA();
  EXPECT_EQ(static_cast<unsigned char>(none[0]), 0xEF);
}

TEST(SCStringSpace, TrimAndOneSpace) {
  SCString s(" \t a \r\n b \v ");
  SCString shared(s);
  // Each of the three runs, whatever its mix of characters, becomes one blank, and the outer ones
  // stay until Trim, so the result has five characters.
  EXPECT_EQ(s.MakeOneSpace(), " a b ");
  EXPECT_EQ(shared, " \t a \r\n b \v ");
  s.Trim();
  EXPECT_EQ(s, "a b");
  SCString left("  x ");
  left.TrimLeft();
  EXPECT_EQ(left, "x ");
  left.TrimRight();
  EXPECT_EQ(left, "x");
  SCString blank(" \t\n");
  blank.Trim();
  EXPECT_EQ(blank.GetLength(), 0);
  SCString same("a b");
  const char* p = same;
  // The second owner makes a needless unsharing visible: same would then move to another address
  // than p.
  SCString keep(same);
  same.MakeOneSpace();  // nothing to change: still shared
  same.Trim();
  EXPECT_EQ(static_cast<const char*>(same), p);
}

TEST(SMessageBox, GoesToTheSinkWithNoOwner) {
  platform::ScriptedMessageSink sink;
  platform::ScopedMessageSink scope(&sink);
  sink.Answer(platform::kIdNo);
  EXPECT_EQ(SMessageBox("Текст"_w1251, "Сообщение"_w1251, platform::kMbYesNo), platform::kIdNo);
  // The one scripted answer went to the first box. The second returns Cancel, which kMbDefButton2
  // makes the default of OK and Cancel; its null text must arrive as an empty one.
  EXPECT_EQ(SMessageBox(nullptr, "Caption", platform::kMbOkCancel | platform::kMbDefButton2), platform::kIdCancel);
  // A fatal check, since the lines below index both messages.
  ASSERT_EQ(sink.messages().size(), 2u);
  EXPECT_EQ(sink.messages()[0].owner, nullptr);
  EXPECT_EQ(sink.messages()[0].text, "Текст"_w1251);
  EXPECT_EQ(sink.messages()[0].caption, "Сообщение"_w1251);
  EXPECT_EQ(sink.messages()[0].type, platform::kMbYesNo);
  EXPECT_EQ(sink.messages()[1].text, "");
}

}  // namespace
