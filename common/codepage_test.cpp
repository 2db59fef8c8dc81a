/*
 * Checks the 8-bit text functions against two kinds of expectation. The converter tests walk the
 * table in Converters() and ask iconv, through CodePage, which byte a letter has on either side;
 * the two oracle functions supply the look-alikes that replace punctuation and line drawing. The
 * later tests compare with hand-written results, whose UTF-8 text becomes code-page bytes through
 * the literal suffixes or FromUtf8. Functions that write text are also checked for the final NUL,
 * for what they return and, where a size is given, for what remains after a failure. The tests
 * share no changing state, so their order does not matter.
 */
#include "common/codepage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/iconv_oracle.h"

namespace {

using namespace zq::literals;
using zq_test::CodePage;
using zq_test::In;

// The German and French letters converted between Windows-1252 and cp850.
// œ and Œ are converted too, but cp850 has no such letters (see below).
const std::u32string kLatinLetters = U"äÄöÖüÜàÀâÂçÇèÈéÉêÊëËîÎïÏôÔùÙûÛß";

// What a converter from an ANSI coding makes of typographic punctuation: the
// ASCII look-alike of what the byte is in Windows-1252. (Windows-1251 shares
// these bytes but for 0xB4, its ґ, which Russian text does not use; the
// converters fold it as the acute accent.)
std::optional<unsigned char> PunctuationOracle(unsigned char byte) {
  // An empty result means "no punctuation fold", and the caller then tries its next rule. Byte
  // 0x96, the en dash, gives '-', while 0x41 gives nothing and is expected back as 0x41.
  std::optional<char32_t> ch = CodePage::Get("WINDOWS-1252").ToUnicode(byte);
  if (In(U"„“”«»", ch)) return '"';
  if (In(U"‚", ch)) return ',';
  if (In(U"‘", ch)) return '`';
  if (In(U"’´", ch)) return '\'';
  // The soft hyphen is written as an escape because it is invisible in most editors; its byte is
  // 0xAD.
  if (In(U"–—\u00AD", ch)) return '-';
  return std::nullopt;
}

// What a converter into ANSI makes of a byte 0xB0-0xDF that it does not
// convert as a letter: an ASCII look-alike of the line-drawing character
// that cp866 has at that byte. The fold goes by the byte, so KOI8-R's own
// line-drawing characters fold by their position and cp850's letters in
// that range (Á, Ã, Ð ...) that the system does not convert fold too.
std::optional<unsigned char> BoxOracle(unsigned char byte) {
  // This has to come before the check on cp866 below, which holds for 0xB0-0xDF but would fail for
  // the letters on both sides of that range.
  if (byte < 0xB0 || byte > 0xDF) return std::nullopt;
  std::optional<char32_t> ch = CodePage::Get("CP866").ToUnicode(byte);
  // Guards the oracle's own premise that cp866 has a box or block character at this byte. It is an
  // EXPECT because ASSERT returns void and cannot be used in a function with a result.
  EXPECT_TRUE(ch && *ch >= 0x2500 && *ch <= 0x259F) << int(byte);
  if (In(U"│║", ch)) return ':';
  if (In(U"─", ch)) return '-';
  if (In(U"═", ch)) return '=';
  // Corners, crossings, shades and solid blocks end here: 0xDB, the full block, becomes '+', while
  // 0xB3 has already become ':' and 0xCD '='.
  return '+';
}

// One converter, its string forms and what it converts.
struct Converter {
  const char* name;
  unsigned char (*one)(unsigned char);
  // Each takes source and target and returns the address of the NUL it wrote. The list must not be
  // empty, since the sentence test uses its first entry.
  std::vector<char* (*)(const char*, char*)> strings;
  const char* from;
  const char* to;
  // Both code pages must have these letters, or LettersAgreeWithIconv stops at the first one
  // missing. Bytes for other characters fall under the fold flags below.
  std::u32string letters;
  // Set for the converters whose source is an ANSI page, and for no others.
  bool foldPunctuation;
  // Set for the converters whose target is an ANSI page. No row sets both flags, so at most one
  // oracle can answer for a byte.
  bool foldBoxes;
};

const std::vector<Converter>& Converters() {
  // Built on the first call, so the rows do not depend on the order in which objects at namespace
  // scope are initialized.
  static const std::vector<Converter> all = {
      {"_mactooem", _mactooem, {strmactooem, strrumactooem}, "MACCYRILLIC", "CP866", zq_test::RussianLetters(), false, false},
      {"_oemtomac", _oemtomac, {stroemtomac, strruoemtomac}, "CP866", "MACCYRILLIC", zq_test::RussianLetters(), false, false},
      {"_ruansitooem", _ruansitooem, {strruansitooem}, "WINDOWS-1251", "CP866", zq_test::RussianLetters(), true, false},
      {"_ruoemtoansi", _ruoemtoansi, {strruoemtoansi}, "CP866", "WINDOWS-1251", zq_test::RussianLetters(), false, true},
      {"_ansitooem", _ansitooem, {stransitooem}, "WINDOWS-1252", "CP850", kLatinLetters, true, false},
      {"_oemtoansi", _oemtoansi, {stroemtoansi}, "CP850", "WINDOWS-1252", kLatinLetters, false, true},
      {"_ansitokoi8", _ansitokoi8, {stransitokoi8}, "WINDOWS-1251", "KOI8-R", zq_test::RussianLetters(), true, false},
      {"_koi8toansi", _koi8toansi, {strkoi8toansi}, "KOI8-R", "WINDOWS-1251", zq_test::RussianLetters(), false, true},
      {"_oemtokoi8", _oemtokoi8, {stroemtokoi8}, "CP866", "KOI8-R", zq_test::RussianLetters(), false, false},
      {"_koi8tooem", _koi8tooem, {strkoi8tooem}, "KOI8-R", "CP866", zq_test::RussianLetters(), false, false},
      {"_ansitoiso", _ansitoiso, {stransitoiso}, "WINDOWS-1251", "ISO-8859-5", zq_test::RussianLetters(), true, false},
      {"_isotoansi", _isotoansi, {strisotoansi}, "ISO-8859-5", "WINDOWS-1251", zq_test::RussianLetters(), false, true},
      {"_oemtoiso", _oemtoiso, {stroemtoiso}, "CP866", "ISO-8859-5", zq_test::RussianLetters(), false, false},
      {"_isotooem", _isotooem, {strisotooem}, "ISO-8859-5", "CP866", zq_test::RussianLetters(), false, false},
  };
  return all;
}

TEST(Converters, LettersAgreeWithIconv) {
  for (const Converter& c : Converters()) {
    SCOPED_TRACE(c.name);
    const CodePage& from = CodePage::Get(c.from);
    const CodePage& to = CodePage::Get(c.to);
    // ASSERT leaves the whole test, so the converters after this one go unchecked when iconv does
    // not know a page.
    ASSERT_TRUE(from.Valid() && to.Valid());
    for (char32_t letter : c.letters) {
      // The Unicode letter links the two pages. For ä the Windows-1252 byte is 0xE4 and the cp850
      // byte 0x84, so _ansitooem(0xE4) has to return 0x84.
      std::optional<unsigned char> in = from.FromUnicode(letter);
      std::optional<unsigned char> out = to.FromUnicode(letter);
      ASSERT_TRUE(in && out) << int(letter);
      EXPECT_EQ(c.one(*in), *out) << "U+" << std::hex << int(letter);
    }
  }
}

TEST(Converters, EveryOtherByteIsFoldedOrLeftUnchanged) {
  // Bytes that are no letter of the converter: ASCII, which iconv also
  // keeps; the folds; and the rest, which the system deliberately copies
  // unchanged where iconv would give the target code page's byte for the
  // same symbol or reject it.
  for (const Converter& c : Converters()) {
    SCOPED_TRACE(c.name);
    const CodePage& from = CodePage::Get(c.from);
    const CodePage& to = CodePage::Get(c.to);
    for (int b = 0; b < 256; ++b) {
      unsigned char byte = static_cast<unsigned char>(b);
      // Letters are left to the test above. Whether a byte is a letter is decided by its meaning
      // in the source page, so the same byte may be skipped for one converter and checked for
      // another.
      if (In(c.letters, from.ToUnicode(byte))) continue;
      // Filled by the first rule that answers: punctuation, then boxes, then the byte itself. Thus
      // 0xDB is expected as '+' from _ruoemtoansi but as 0xDB from _oemtokoi8, whose row has no
      // folds.
      std::optional<unsigned char> expected;
      if (c.foldPunctuation) expected = PunctuationOracle(byte);
      if (!expected && c.foldBoxes) expected = BoxOracle(byte);
      if (!expected) expected = byte;
      EXPECT_EQ(c.one(byte), *expected) << b;
      if (b < 0x80) {
        // Compares the two code pages, not the converter: it shows that copying ASCII unchanged is
        // also what iconv would do.
        EXPECT_EQ(from.ToUnicode(byte), to.ToUnicode(byte)) << "iconv keeps ASCII too: " << b;
      }
    }
  }
}

TEST(Converters, StringFormsConvertEveryByteUpToTheNul) {
  std::string all;
  // Starts at 1 because a zero byte would end the C string; the result is 255 bytes long.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  for (const Converter& c : Converters()) {
    SCOPED_TRACE(c.name);
    std::string expected;
    // The single-byte form, tested above, is the reference here. Taking b as unsigned char keeps
    // bytes from 0x80 up from turning negative.
    for (unsigned char b : all) expected += static_cast<char>(c.one(b));
    for (auto* convert : c.strings) {
      // The filler shows a missing terminator: without a written NUL, *end would be 'x'.
      std::string target(all.size() + 8, 'x');
      char* end = convert(all.c_str(), target.data());
      EXPECT_EQ(end, target.data() + all.size());
      EXPECT_EQ(*end, '\0');
      EXPECT_EQ(std::string(target.data()), expected);
      // Source and target may be the same buffer, because one byte is read for each byte written.
      std::string inPlace = all;
      EXPECT_EQ(convert(inPlace.data(), inPlace.data()), inPlace.data() + inPlace.size());
      EXPECT_EQ(inPlace, expected);
      // An empty source still has to write its NUL over the 'a', and the returned end is then the
      // target itself.
      char empty[4] = "abc";
      EXPECT_EQ(convert("", empty), empty);
      EXPECT_EQ(empty[0], '\0');
    }
  }
}

TEST(Converters, RussianSentenceBetweenEveryPairOfCodings) {
  // A pangram, so the lower-case alphabet is covered, with Ё and ё, whose bytes lie apart from the
  // other letters in several of these pages.
  const std::string sentence = "Съешь же ещё этих мягких французских булок, да выпей чаю! ЁЖИК (1998)";
  for (const Converter& c : Converters()) {
    // Leaves out the cp850 and Windows-1252 pair, which has no Cyrillic; the Latin sentence below
    // covers it.
    if (c.letters != zq_test::RussianLetters()) continue;
    SCOPED_TRACE(c.name);
    std::string source = CodePage::Get(c.from).FromUtf8(sentence);
    std::string target(source.size() + 1, '\0');
    c.strings.front()(source.c_str(), target.data());
    EXPECT_EQ(target.c_str(), CodePage::Get(c.to).FromUtf8(sentence));
  }
  // Has no œ, which would not come through by way of cp850 text made by iconv.
  const std::string latin = "Größe, Ärger, Übel; à l'été, Noël, maïs, naïve, garçon, où, dû, tête";
  std::string oem(CodePage::Get("CP850").FromUtf8(latin));
  std::string ansi(oem.size() + 1, '\0');
  stroemtoansi(oem.c_str(), ansi.data());
  EXPECT_EQ(ansi.c_str(), CodePage::Get("WINDOWS-1252").FromUtf8(latin));
  // Converting back must restore the exact OEM bytes, so for these letters the two tables are
  // inverse to each other.
  std::string back(oem.size() + 1, '\0');
  stransitooem(ansi.c_str(), back.data());
  EXPECT_EQ(back.c_str(), oem);
}

TEST(Converters, CasesOfNote) {
  EXPECT_EQ(_ruansitooem(0xFF), 0xEF);
  EXPECT_EQ(_ruansitooem(0xB4), '\'');
  EXPECT_EQ(_ruansitooem(0x41), 0x41);
  // These three are line drawing in cp866: a horizontal line, a double vertical line and a full
  // block.
  EXPECT_EQ(_ruoemtoansi(0xC4), '-');
  EXPECT_EQ(_ruoemtoansi(0xBA), ':');
  EXPECT_EQ(_ruoemtoansi(0xDB), '+');
  // Outside 0xB0-0xDF and not a Russian letter, so neither rule applies and the byte is copied.
  EXPECT_EQ(_ruoemtoansi(0xF2), 0xF2);
  // The same KOI8-R byte folds on the way into ANSI but is kept on the way into OEM, which has
  // line drawing of its own.
  EXPECT_EQ(_koi8toansi(0xB0), '+');
  EXPECT_EQ(_koi8tooem(0xB0), 0xB0);
  EXPECT_EQ(_mactooem(0xFF), 0xFF);  // the Mac currency sign stays
  EXPECT_EQ(_oemtomac(0xB0), 0xB0);  // no fold out of OEM but into ANSI
}

TEST(Converters, OeLigatureKeepsItsWindows1252Bytes) {
  // cp850 has no œ: the system keeps œ and Œ at their Windows-1252 bytes in
  // OEM text (where cp850 reads £ and î) rather than losing them. Going back,
  // 0x8C is î, the first letter that has it.
  EXPECT_EQ(_ansitooem("œ"_c1252), 0x9C);
  EXPECT_EQ(_ansitooem("Œ"_c1252), 0x8C);
  EXPECT_EQ(_oemtoansi(0x9C), "œ"_c1252);
  EXPECT_EQ(_oemtoansi(0x8C), "î"_c1252);
  // Œ and î therefore share the OEM byte 0x8C, and Œ comes back from a round trip as î. A change
  // to either table must keep this choice.
  EXPECT_EQ(_ansitooem("î"_c1252), 0x8C);
}

TEST(Html, AnsiToHtmlAndBack) {
  char target[64];
  char* end = stransitohtml("Да"_w1251, target);
  EXPECT_STREQ(target, "&#196;&#224;");
  // The returned end is the NUL: two letters at six characters each make 12.
  EXPECT_EQ(end, target + 12);
  end = stransitohtml("Ёж, ёж & 5"_w1251, target);
  // Ё and ё are referenced like other Russian letters. The bare & stays, so the output is not
  // escaped for HTML in general.
  EXPECT_STREQ(target, "&#168;&#230;, &#184;&#230; & 5");
  EXPECT_EQ(*end, '\0');

  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  // Six characters a byte is the worst case, plus one for the NUL.
  std::string html(all.size() * 6 + 1, 'x');
  end = stransitohtml(all.c_str(), html.data());
  EXPECT_EQ(end, html.data() + std::strlen(html.c_str()));
  // The 33 Russian letters in two cases make 66 bytes that grow from one character to six, adding
  // five each: 255 + 330 = 585.
  EXPECT_EQ(std::strlen(html.c_str()), all.size() + 66 * 5);
  std::string back(html.size(), 'x');
  end = strhtmltoansi(html.c_str(), back.data());
  // The round trip is exact because the raw bytes hold no reference of their own: their & is
  // followed by an apostrophe, not by #.
  EXPECT_EQ(back.c_str(), all);
  EXPECT_EQ(end, back.data() + all.size());
}

TEST(Html, OnlyThreeDigitReferencesAreRead) {
  struct Case {
    const char* html;
    std::string ansi;
  };
  // A reference is "&#", exactly three decimal digits and a semicolon; anything else is copied as
  // it stands. A failed start must not swallow the next one: in "a&#&#196;b" the first "&#" is
  // kept and the second is read.
  const Case cases[] = {
      {"&#065;", "A"},
      {"&#65;", "&#65;"},
      {"&#0065;", "&#0065;"},
      {"&#065", "&#065"},
      {"&#06a;", "&#06a;"},
      {"&#300;", ","},  // 300 modulo 256 is 44
      {"a&#&#196;b", std::string("a&#") + "Д"_w1251 + "b"},
      {"&&#232;&", std::string("&") + "и"_w1251 + "&"},
      // A reference to NUL would end the text: it stays as written.
      {"x&#000;y&#256;z", "x&#000;y&#256;z"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.html);
    char target[64];
    char* end = strhtmltoansi(c.html, target);
    EXPECT_EQ(std::string(target), c.ansi);
    EXPECT_EQ(end, target + c.ansi.size());
    std::string inPlace = c.html;
    // Decoding in place works because a reference shrinks from six characters to one, so writing
    // stays behind reading.
    strhtmltoansi(inPlace.data(), inPlace.data());
    // Goes through c_str() to cut at the new NUL, as the string object keeps its old length.
    EXPECT_EQ(std::string(inPlace.c_str()), c.ansi);
  }
}

TEST(Html, SizedFormStopsBeforeAReferenceThatDoesNotFit) {
  char target[16];
  std::memset(target, 'x', sizeof target);
  // The text needs 1 + 6 + 6 characters and a NUL, 14 bytes. With 13 the second reference is
  // dropped whole, and what fitted is still terminated.
  EXPECT_EQ(stransitohtml("aДа"_w1251, target, 13), nullptr);
  EXPECT_STREQ(target, "a&#196;");
  // Seven characters and the NUL fill bytes 0 to 7, so nothing may be written from byte 8 on.
  EXPECT_EQ(target[8], 'x');
  char* end = stransitohtml("aДа"_w1251, target, 14);
  EXPECT_STREQ(target, "a&#196;&#224;");
  EXPECT_EQ(end, target + 13);
  EXPECT_EQ(stransitohtml("ab", target, 2), nullptr);
  EXPECT_STREQ(target, "a");
  // With no room even for a NUL the call still reports failure.
  EXPECT_EQ(stransitohtml("ab", target, 0), nullptr);
}

TEST(Expansions, SharpSAndOeLigature) {
  char target[64];
  std::string oem = CodePage::Get("CP850").FromUtf8("Straße, groß");
  // The result is the number of letters expanded, not the length of the text.
  EXPECT_EQ(zq_codr_oem_ss(oem.c_str(), target), 2);
  EXPECT_STREQ(target, "Strasse, gross");
  EXPECT_EQ(zq_codr_ansi_ss("Straße, groß"_w1252, target), 2);
  EXPECT_STREQ(target, "Strasse, gross");
  // Capital Œ is neither expanded nor counted, hence 2 and not 3.
  EXPECT_EQ(zq_codr_ansi_oe("œuvre, cœur, Œil"_w1252, target), 2);
  EXPECT_EQ(std::string(target), "oeuvre, coeur, Œil"_w1252);
  EXPECT_EQ(zq_codr_ansi_ss("plain", target), 0);
  EXPECT_STREQ(target, "plain");
  // The OEM form does not take the ANSI byte, nor the reverse.
  EXPECT_EQ(zq_codr_oem_ss("ß"_w1252, target), 0);
  // ß is 0xE1 in cp850 and 0xDF in Windows-1252, so each form has to look for the byte of its own
  // page.
  EXPECT_EQ(zq_codr_ansi_ss(oem.c_str(), target), 0);
}

TEST(Expansions, SizedFormsReportWhatDoesNotFit) {
  char target[8];
  // The size includes the NUL: "assb" needs exactly 5.
  EXPECT_EQ(zq_codr_ansi_ss("aßb"_w1252, target, 5), 1);
  EXPECT_STREQ(target, "assb");
  EXPECT_EQ(zq_codr_ansi_ss("aßb"_w1252, target, 4), -1);
  EXPECT_STREQ(target, "ass");
  // One byte is free before the NUL, but "ss" needs two. It is left out whole, not cut to a single
  // s, and the -1 replaces the count.
  EXPECT_EQ(zq_codr_ansi_ss("aßb"_w1252, target, 3), -1);
  EXPECT_STREQ(target, "a");
  // Three pairs and the NUL take 7 of the 8 bytes; the fourth pair would need 9.
  EXPECT_EQ(zq_codr_ansi_oe("œœœœ"_w1252, target, sizeof target), -1);
  EXPECT_STREQ(target, "oeoeoe");
  EXPECT_EQ(zq_codr_oem_ss("", target, 1), 0);
  EXPECT_STREQ(target, "");
}

// An untranslated Latin-script word in a Windows-1251 text: no byte of it may
// read as something else there (iconv is the oracle), and every accented
// letter keeps a Latin spelling.
TEST(PlainLatin, NoByteChangesItsMeaningInTheRussianCodePage) {
  const CodePage& cp1252 = CodePage::Get("CP1252");
  const CodePage& cp1251 = CodePage::Get("CP1251");
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const char source[2] = {static_cast<char>(byte), '\0'};
    char target[4];
    // Here the result is the length written. At least 1 means that no byte vanishes, not even one
    // that Windows-1252 leaves undefined.
    ASSERT_GE(zq_codr_plain_latin(source, target, sizeof target, "FRRU"), 1) << byte;
    const std::optional<char32_t> meant = cp1252.ToUnicode(static_cast<unsigned char>(byte));
    for (const char* t = target; *t != '\0'; ++t) {
      const auto b = static_cast<unsigned char>(*t);
      if (b >= 0x80) {
        // A high byte may stay only if both pages read it alike. 0xAB is « in both and may stay,
        // but 0xE9 is é in one and й in the other.
        EXPECT_EQ(cp1251.ToUnicode(b), meant) << "byte " << byte;
      }
    }
    // U+00C0 to U+00FF are letters except for the multiplication and division signs, 0xD7 and
    // 0xF7.
    const bool latinLetter = meant && *meant >= 0xC0 && *meant <= 0xFF && *meant != 0xD7 && *meant != 0xF7;
    if (latinLetter) {
      for (const char* t = target; *t != '\0'; ++t) {
        // Rules out a placeholder such as '?' for a letter, which the check above would let
        // through as ASCII.
        EXPECT_TRUE(_isalpha(static_cast<unsigned char>(*t))) << byte;
      }
    }
  }
}

// The pair selects the spelling: ü becomes u for FRRU but ue for DERU. Only the first letter of an
// expansion is a capital, so ÄRGER gives AeRGER. The euro sign has different bytes in the two
// Windows pages and becomes '?', while « » and the dash have the same ones and stay.
TEST(PlainLatin, WordsKeepTheirCaseAndGermanUmlautsTakeAnE) {
  struct Case {
    const char* pair;
    const char* source;  // UTF-8
    const char* plain;
  } cases[] = {
      {"FRRU", "père Noël, ÉCOLE", "pere Noel, ECOLE"},
      {"FRRU", "Œuvre cœur", "Oeuvre coeur"},
      {"FRRU", "Müller", "Muller"},
      {"DERU", "Müller Größe ÄRGER", "Mueller Groesse AeRGER"},
      {"DERU", "«so» – €", "«so» – ?"},
  };
  for (const Case& c : cases) {
    const std::string source = CodePage::Get("CP1252").FromUtf8(c.source);
    // The expected text needs converting too, because the guillemets and the dash that stay are
    // not ASCII.
    const std::string plain = CodePage::Get("CP1252").FromUtf8(c.plain);
    char target[64];
    EXPECT_EQ(zq_codr_plain_latin(source.c_str(), target, sizeof target, c.pair), static_cast<int>(plain.size()));
    EXPECT_EQ(std::string(target), plain) << c.source;
  }
}

TEST(PlainLatin, ATargetTooSmallHoldsTheStartThatFitted) {
  char target[5];
  EXPECT_EQ(zq_codr_plain_latin("aßb"_w1252, target, 4, "DERU"), -1);
  EXPECT_STREQ(target, "ass");
  // As with the other sized forms, the expansion of ß is not split when just one of its letters
  // fits.
  EXPECT_EQ(zq_codr_plain_latin("aßb"_w1252, target, 3, "DERU"), -1);
  EXPECT_STREQ(target, "a");
  // A null source counts as empty text and still terminates the target; a null target, below, is
  // an error.
  EXPECT_EQ(zq_codr_plain_latin(nullptr, target, sizeof target, "DERU"), 0);
  EXPECT_STREQ(target, "");
  EXPECT_EQ(zq_codr_plain_latin("a", nullptr, 4, "DERU"), -1);
}

TEST(Letters, YoBecomesYe) {
  std::string text = "Ёлка, ёж и её"_w1251;
  // Works in place and returns its argument, which is possible because ё and е are one byte each.
  // Capital Ё is left alone.
  EXPECT_EQ(zq_codr_ee(text.data()), text.data());
  EXPECT_EQ(text, "Ёлка, еж и ее"_w1251);
  EXPECT_EQ(zq_codr_ee(nullptr), nullptr);
}

TEST(Languages, IsLanguage) {
  struct Case {
    const char* pair;
    const char* language;
    bool yes;
  };
  const Case cases[] = {
      {"ENRU", "EN", true},   {"enru", "En", true},   {"RUEN", "EN", false}, {"RUEN", "ru", true},
      {"DERU", "DE", true},   {"FRRU", "FR", true},   {"FRRU", "DE", false}, {"XY", "xy", true},
      {"XYZ", "XY", false},   {"ENRU", "ENRU", true}, {"", "EN", false},     {"EN", "", false},
      {nullptr, "EN", false}, {"EN", nullptr, false}, {"E", "EN", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.pair ? c.pair : "null") << " " << (c.language ? c.language : "null"));
    // A match is reported as the first byte of the pair as written, so "enru" gives 'e' and not
    // 'E' or 1. The pair is read only for matching rows, none of which has a null pair.
    EXPECT_EQ(zq_codr_is_language(c.pair, c.language), c.yes ? static_cast<unsigned char>(c.pair[0]) : 0);
  }
}

// Gives a refusal a printable form, "<null>", so that it can be compared like a result. Unlike the
// converters, the function called here takes its target first.
std::string Compose(const std::string& source, const char* pair) {
  char target[128];
  char* end = zq_codr_create_spec_chars(target, source.c_str(), pair);
  if (end == nullptr) return "<null>";
  EXPECT_EQ(end, target + std::strlen(target));
  return target;
}

TEST(SpecChars, GermanComposition) {
  // German is recognized on either side of the pair, in either case, and as a language alone.
  for (const char* pair : {"DERU", "deru", "RUDE", "DE"}) {
    SCOPED_TRACE(pair);
    EXPECT_EQ(Compose("a\"", pair), "ä"_w1252);
    // ß is typed as a capital S followed by a small s; "ss" and "SS", in the next line, must stay
    // because they are ordinary spellings.
    EXPECT_EQ(Compose("Stra Sse, Ma\"dchen, A\"O\"U\"o\"u\"", pair), "Stra ße, Mädchen, ÄÖÜöü"_w1252);
    EXPECT_EQ(Compose("ss s\" SS e\" \"a e`", pair), "ss s\" SS e\" \"a e`");
    // One mark is used for one letter: the second quotation mark finds ä before it and stays.
    EXPECT_EQ(Compose("a\"\"", pair), "ä\""_w1252);
  }
}

TEST(SpecChars, FrenchComposition) {
  struct Row {
    char mark;
    std::string letters;
    std::string composed;  // UTF-8
  };
  const std::vector<Row> rows = {
      {'`', "aeuAEU", "àèùÀÈÙ"},
      {'\'', "eE", "éÉ"},
      {'^', "aeiouAEIOU", "âêîôûÂÊÎÔÛ"},
      {'~', "cC", "çÇ"},
      {'"', "eiEI", "ëïËÏ"},
  };
  const CodePage& cp = CodePage::Get("WINDOWS-1252");
  for (const char* pair : {"FRRU", "RUFR", "fr"}) {
    for (const Row& row : rows) {
      // One byte a letter in Windows-1252 makes composed[i] the result for letters[i]; in UTF-8,
      // with two bytes a letter, the positions would not match.
      std::string composed = cp.FromUtf8(row.composed);
      // Every other character followed by the mark stays as it is.
      for (int c = 1; c < 256; ++c) {
        std::string source{static_cast<char>(c), row.mark};
        size_t at = row.letters.find(static_cast<char>(c));
        // For the first row, e is at position 1, so "e`" must give è. A character not in the row
        // must come back with its mark, two bytes long.
        std::string expected = at == std::string::npos ? source : std::string(1, composed[at]);
        EXPECT_EQ(Compose(source, pair), expected) << pair << " " << c << " " << row.mark;
      }
    }
    EXPECT_EQ(Compose("l'e'le`ve mai\"s garc~on Noe\"l", pair), "l'élève maïs garçon Noël"_w1252);
  }
  // In place: the target never runs ahead of the source.
  std::string text = "e'te' ou` a^ge";
  EXPECT_NE(zq_codr_create_spec_chars(text.data(), text.c_str(), "FRRU"), nullptr);
  EXPECT_EQ(std::string(text.c_str()), "été où âge"_w1252);
}

TEST(SpecChars, OtherPairsAndNullArguments) {
  char target[8];
  // Pairs without German or French have no composition and return null instead of copying the
  // text.
  EXPECT_EQ(Compose("a\"", "ENRU"), "<null>");
  EXPECT_EQ(Compose("a\"", "RUEN"), "<null>");
  EXPECT_EQ(zq_codr_create_spec_chars(nullptr, "a", "DERU"), nullptr);
  EXPECT_EQ(zq_codr_create_spec_chars(target, nullptr, "DERU"), nullptr);
  EXPECT_EQ(zq_codr_create_spec_chars(target, "a", nullptr), nullptr);
}

TEST(SpecChars, AccentedLettersOfTheSourceLanguage) {
  struct Case {
    const char* pair;
    std::string letters;
  };
  const Case cases[] = {
      {"RUEN", "ё"_w1251},
      {"DERU", "äÄöÖüÜß"_w1252},
      {"FRRU", "àÀâÂçÇèÈéÉêÊëËîÎïÏôÔùÙûÛ"_w1252},
      {"ENRU", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pair);
    for (int ch = 0; ch < 256; ++ch) {
      // The letters are those of the pair's first language. For RUEN that is small ё alone, not Ё.
      bool in = ch != 0 && c.letters.find(static_cast<char>(ch)) != std::string::npos;
      EXPECT_EQ(zq_codr_is_spec_char(static_cast<short>(ch), c.pair), in ? ch : 0) << ch;
    }
  }
  // A plain char widened with its sign is the same character.
  EXPECT_EQ(zq_codr_is_spec_char(static_cast<char>("ä"_c1252), "DE"), "ä"_c1252);
  // Without a pair no character is special.
  EXPECT_EQ(zq_codr_is_spec_char("ä"_c1252, nullptr), 0);
  // 0x1E4 has the low byte of ä but must not be cut down to it.
  EXPECT_EQ(zq_codr_is_spec_char(0x100 + "ä"_c1252, "DE"), 0);
}

TEST(BaseMember, FoldsToTheBaseLetter) {
  struct Case {
    const char* pair;
    std::string letters;
    std::string bases;
  };
  const Case cases[] = {
      {"RUEN", "ё"_w1251, "е"_w1251},
      {"DERU", "sSßaAäÄoOöÖuUüÜ"_w1252, "sssaaaaoooouuuu"},
      {"FRRU", "aAàÀâÂcCçÇeEèÈéÉêÊëËiIîÎïÏoOôÔuUùÙûÛ"_w1252, "aaaaaacccceeeeeeeeeeiiiiiioooouuuuuu"},
      {"ENRU", "", ""},
      {nullptr, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pair ? c.pair : "null");
    // Letters and bases are matched by position, so unequal lengths would make the lookup below
    // read past the end.
    ASSERT_EQ(c.letters.size(), c.bases.size());
    for (int ch = 0; ch < 256; ++ch) {
      size_t at = c.letters.find(static_cast<char>(ch));
      // Folding covers the listed families and also lowers their case, so for DERU both Ä and A
      // give 'a'. Other bytes return unchanged, capitals included: B stays B.
      unsigned char expected = ch != 0 && at != std::string::npos ? static_cast<unsigned char>(c.bases[at]) : ch;
      EXPECT_EQ(zq_codr_base_member(static_cast<unsigned char>(ch), c.pair), expected) << ch;
    }
  }
}

TEST(RussianOrNot, Words) {
  struct Case {
    std::string word;
    const char* pair;
    // Positive is the number of Russian letters when they outnumber the Latin ones, 0 means Latin,
    // and -1 that there are no letters to judge by. "abв-где" has 4 against 2 and gives 4.
    short result;
  };
  const Case cases[] = {
      {"Haus", "DERU", 0},
      {"дом"_w1251, "RUEN", 3},
      {"дом"_w1251, nullptr, 3},
      {"123", "ENRU", -1},
      {"", "ENRU", -1},
      {"ab-вг"_w1251, "ENRU", 0},  // a tie goes to Latin
      {"abв-где"_w1251, "ENRU", 4},
      {"Ёлка's"_w1251, "RUEN", 4},
      // Windows-1252 accented letters share their bytes with Cyrillic and
      // count as Russian.
      {"été"_w1252, "FRRU", 2},
      {"Straße"_w1252, "DERU", 0},
      // œ is a Latin letter except for the English pairs and without a pair.
      {"œœ"_w1252, "FRRU", 0},
      {"œœ"_w1252, "ENRU", -1},
      {"œœ"_w1252, "ruen", -1},
      {"œœ"_w1252, nullptr, -1},
      {"œœ"_w1252, "ENRUX", 0},
  };
  for (const Case& c : cases) {
    // The word is printed in its own 8-bit coding, so it may be unreadable in a UTF-8 log.
    SCOPED_TRACE(testing::Message() << c.word << " " << (c.pair ? c.pair : "null"));
    EXPECT_EQ(IsWordRuLanguage(c.word.c_str(), c.pair), c.result);
  }
  EXPECT_EQ(IsWordRuLanguage(nullptr, "RUEN"), -1);
}

TEST(RussianOrNot, Buffers) {
  struct Case {
    std::string text;
    // Limits how much of the text counts. The sentence has 6 Russian and 12 Latin letters, so in
    // full it gives 0; with a limit of 8 the Russian ones prevail and the result is 6. Zero or
    // less leaves nothing to judge.
    short maximum;
    const char* pair;
    // Read as for words except in a tie: "ab-вг" gives -1 here but 0 there.
    short result;
  };
  const Case cases[] = {
      {"ab-вг"_w1251, 100, "ENRU", -1},
      {"Это дом. This is a house."_w1251, 100, "RUEN", 0},
      {"Это дом. This is a house."_w1251, 8, "RUEN", 6},
      {"Это дом. This is a house."_w1251, 0, "RUEN", -1},
      {"Это дом. This is a house."_w1251, -3, "RUEN", -1},
      {"Это дом и сад. Home."_w1251, 100, nullptr, 10},
      {"", 10, "RUEN", -1},
      {"12, 34", 10, "RUEN", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " " << c.maximum);
    EXPECT_EQ(IsBufRuLanguage(c.text.c_str(), c.maximum, c.pair), c.result);
  }
  EXPECT_EQ(IsBufRuLanguage(nullptr, 10, "RUEN"), -1);
}

}  // namespace
