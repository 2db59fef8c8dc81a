/*
 * Pins down the behaviour of the tokenizer CStrLex and the line splitter CStrLine. In pointer mode
 * First starts a text and Next continues it, while LastBegin, LastEnd and LastLen describe the
 * token just found. In string mode FirstStr loads a text and NextStr, GetStr and GetAtStr read
 * tokens of it by index. The helpers Tokens and Lines run a whole text to its end and collect the
 * pieces, so that most tests can compare plain lists of strings.
 */
#include "common/str_lex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp_literal.h"

using namespace zq::literals;

namespace {

// Every token of text in pointer mode, each checked against what the
// tokenizer says of it.
std::vector<std::string> Tokens(CStrLex& lex, const char* text) {
  std::vector<std::string> out;
  // First and Next are called without a size here, so a text given to this helper must not hold a
  // token longer than 511 bytes.
  char buf[512];
  for (const char* p = lex.First(text, buf); p != nullptr; p = lex.Next(buf)) {
    EXPECT_EQ(lex.LastBegin(), p);
    EXPECT_EQ(std::string(p, static_cast<std::size_t>(lex.LastLen())), buf);
    // LastEnd points at the delimiter that closed the token. It is null when the token ran up to
    // the NUL, and then there is no position to compare.
    if (lex.LastEnd() != nullptr) {
      EXPECT_EQ(lex.LastEnd(), p + lex.LastLen());
    }
    out.emplace_back(buf);
  }
  // The loop leaves after a call that found nothing, and such a call must clear both positions.
  EXPECT_EQ(lex.LastBegin(), nullptr);
  EXPECT_EQ(lex.LastEnd(), nullptr);
  return out;
}

using Strings = std::vector<std::string>;

TEST(StrLex, DefaultDelimiters) {
  CStrLex lex;
  const char text[] = "  abc\tde\r\n";
  char buf[16] = "junk";
  const char* p = lex.First(text, buf);
  EXPECT_EQ(p, text + 2);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(lex.LastLen(), 3);
  EXPECT_EQ(lex.LastEnd(), text + 5);
  p = lex.Next(buf);
  EXPECT_EQ(p, text + 6);
  EXPECT_STREQ(buf, "de");
  EXPECT_EQ(lex.LastLen(), 2);
  // With two blanks in front, "abc" covers offsets 2 to 4, the tab is at 5, "de" covers 6 and 7,
  // and the CR stands at 8.
  EXPECT_EQ(lex.LastEnd(), text + 8) << "the CR ended it";
  EXPECT_EQ(lex.Next(buf), nullptr);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(lex.LastBegin(), nullptr);
  EXPECT_EQ(lex.LastEnd(), nullptr);
  EXPECT_EQ(lex.LastLen(), 2) << "the length of the last token stays";

  // Form feed and vertical tab belong to the default set too. A run of delimiters separates once
  // and gives no empty token, at the start, inside or at the end.
  EXPECT_EQ(Tokens(lex, "\f\va\v\vb\fc \n"), (Strings{"a", "b", "c"}));
}

TEST(StrLex, TokenRunningToTheEnd) {
  CStrLex lex;
  char buf[16];
  ASSERT_NE(lex.First("one two", buf), nullptr);
  ASSERT_NE(lex.Next(buf), nullptr);
  EXPECT_STREQ(buf, "two");
  // No delimiter follows "two", so LastEnd is null although a token was found. A caller must tell
  // the end of the text by the returned pointer, not by LastEnd.
  EXPECT_EQ(lex.LastEnd(), nullptr);
  EXPECT_EQ(lex.LastLen(), 3);
  EXPECT_EQ(lex.Next(buf), nullptr);
  // Asking again after the end must stay at null and not start the text over.
  EXPECT_EQ(lex.Next(buf), nullptr);
}

TEST(StrLex, OnlyDelimitersOrNothing) {
  CStrLex lex;
  char buf[16] = "junk";
  EXPECT_EQ(lex.First(" \t\r\n ", buf), nullptr);
  EXPECT_EQ(lex.LastBegin(), nullptr);
  // A failed search still writes to the buffer: the old "junk" becomes an empty string.
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(lex.First("", buf), nullptr);
  EXPECT_EQ(lex.Next(buf), nullptr);
  CStrLex fresh;
  EXPECT_EQ(fresh.Next(buf), nullptr) << "nothing to continue";
  EXPECT_EQ(fresh.Next(nullptr), nullptr);
}

TEST(StrLex, NullOutputBufferOnlyFinds) {
  CStrLex lex;
  const char text[] = "ab cd";
  EXPECT_EQ(lex.First(text, nullptr), text);
  EXPECT_EQ(lex.LastLen(), 2);
  EXPECT_EQ(lex.Next(nullptr), text + 3);
}

TEST(StrLex, GetContinuesOnNullText) {
  CStrLex lex;
  const char text[] = "x y";
  char buf[8];
  // With a text Get behaves like First, and with null it goes on like Next.
  EXPECT_EQ(lex.Get(text, buf), text);
  EXPECT_EQ(lex.Get(nullptr, buf), text + 2);
  EXPECT_STREQ(buf, "y");
}

TEST(StrLex, OwnDelimiterSets) {
  CStrLex lex;
  lex.SetPic("=;");
  EXPECT_EQ(Tokens(lex, "a=b;c"), (Strings{"a", "b", "c"}));
  // SetPic replaces the whole set, so the blank is now an ordinary byte and "a b" stays one token.
  EXPECT_EQ(Tokens(lex, "==a b;;"), (Strings{"a b"}));
  // Null brings the default set back: '=' is a token byte again and the blank separates.
  lex.SetPic(nullptr);
  EXPECT_EQ(Tokens(lex, "a=b c"), (Strings{"a=b", "c"}));

  CStrLex combos(" *");  // words of a combination headword
  EXPECT_EQ(Tokens(combos, "take*off  part"), (Strings{"take", "off", "part"}));

  // Bytes above 0x7F as delimiters and as token bytes.
  const char nbsp = static_cast<char>(zq::cp1251(U'\u00A0'));  // no-break space
  // Both the no-break space and the Cyrillic letters have the high bit set, so they are negative
  // where char is signed. The lookup of delimiters must tell them apart by their unsigned value.
  const std::string pic = std::string(" \r\n\t\f\v") + nbsp;
  CStrLex wide(pic.c_str());
  // The converted words are named first: clang 14 fails on these literals
  // inside a string expression.
  const std::string word1 = "слово"_w1251, word2 = "два"_w1251;
  std::string text = word1 + nbsp + word2;
  EXPECT_EQ(Tokens(wide, text.c_str()), (Strings{word1, word2}));
}

// The pattern tokenizer of the parsers cuts the class-letter run that ends a
// gap at the next backquote, '~', '<', '[' or '!'.
TEST(StrLex, RulePatternElements) {
  // '>' and ']' are not in the set. They stay at the end of a token, which is why the whole
  // patterns below give pieces such as "PV>" and "NVEG]".
  CStrLex lex("`~<[!");
  struct Case {
    const char* afterGap;  // the pattern bytes after a gap's '>'
    const char* run;       // the run of class letters
    char stop;             // the byte that ended it, 0 at the pattern's end
  };
  const Case cases[] = {
      {"CZ", "CZ", 0},                 // [*()]<TAON,>CZ
      {"G<D>[*:J]", "G", '<'},         // X<KD>G<D>[*:J]
      {"BXE<DEP>[*CJBp]", "BXE", '<'},  // ...<PED,>BXE<DEP>[*CJBp]
      {",<D>A", ",", '<'},             // T<&AaD>,<D>A
      {"ZR", "ZR", 0},                 // [*,]<dDK>ZR
      {"X`able`B[ZV]", "X", '`'},      // U<KdD>X`able`B[ZV]
      {"Z~<V>[CJ*]", "Z", '~'},        // *ZCZ~<V>[CJ*]
      {"E!x!", "E", '!'},
      {"", nullptr, 0},                 // a gap that ends the pattern
  };
  for (const Case& c : cases) {
    char buf[80];
    const char* p = lex.First(c.afterGap, buf);
    // An empty rest has no run at all, so First finds nothing and the other checks do not apply.
    if (c.run == nullptr) {
      EXPECT_EQ(p, nullptr);
      continue;
    }
    // None of the rows begins with a delimiter, so the run must start at the first byte given. A
    // leading delimiter would be skipped silently.
    EXPECT_EQ(p, c.afterGap) << c.afterGap;
    EXPECT_STREQ(buf, c.run);
    if (c.stop) {
      ASSERT_NE(lex.LastEnd(), nullptr);
      EXPECT_EQ(*lex.LastEnd(), c.stop);
    } else {
      EXPECT_EQ(lex.LastEnd(), nullptr);
    }
  }

  // Whole patterns cut into their elements.
  EXPECT_EQ(Tokens(lex, "x<C,KkdDху>`be`G"_w1251),
            (Strings{"x", "C,KkdDху>"_w1251, "be", "G"}));
  // The leading '[' is skipped, '~' ends "NVEG]", '<' right after it is skipped as well, and the
  // backquote ends "PV>".
  EXPECT_EQ(Tokens(lex, "[NVEG]~<PV>`of`"), (Strings{"NVEG]", "PV>", "of"}));
  EXPECT_EQ(Tokens(lex, "``neither`<$>`nor`"), (Strings{"neither", "$>", "nor"}));
  EXPECT_EQ(Tokens(lex, "[`von``vom`]т"_w1251), (Strings{"von", "vom", "]т"_w1251}));
  EXPECT_EQ(Tokens(lex, (std::string("[*;]Z<HNЙ>V"_w1251)).c_str()), (Strings{"*;]Z", "HNЙ>V"_w1251}));
}

TEST(StrLex, SizedOutputCutsTheCopyOnly) {
  CStrLex lex;
  const char text[] = "abcdefgh ij";
  char buf[4];
  // Four bytes take three characters and the NUL, so "abcdefgh" is copied as "abc".
  EXPECT_EQ(lex.First(text, buf, sizeof buf), text);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(lex.LastLen(), 8) << "the token is still the whole run";
  // The search goes on behind the whole token and not behind the cut copy: the blank is at 8, so
  // "ij" begins at 9.
  EXPECT_EQ(lex.Next(buf, sizeof buf), text + 9);
  EXPECT_STREQ(buf, "ij");
  EXPECT_EQ(lex.Get(text, buf, 1), text);
  EXPECT_STREQ(buf, "");
  char untouched = 'q';
  // With size 0 not even a NUL may be written, yet the token is found and its position returned.
  EXPECT_EQ(lex.Get(text, &untouched, 0), text);
  EXPECT_EQ(untouched, 'q');
}

TEST(StrLex, LongTokenLength) {
  // 40000 is above 32767, so the length would come out wrong if it were kept in a signed 16-bit
  // number anywhere on the way.
  std::string text(40000, 'a');
  text += " b";
  CStrLex lex;
  std::string buf(text.size() + 1, '\0');
  ASSERT_NE(lex.First(text.c_str(), buf.data()), nullptr);
  EXPECT_EQ(lex.LastLen(), 40000);
  EXPECT_EQ(std::string(buf.c_str()).size(), 40000u);
}

TEST(StrLex, StringMode) {
  CStrLex lex;
  EXPECT_STREQ(lex.FirstStr("a b"), "a");
  EXPECT_STREQ(lex.NextStr(), "b");
  // Unlike Next, NextStr does not report the end. A caller that loops until an empty string would
  // not stop on a text whose last token runs to the end.
  EXPECT_STREQ(lex.NextStr(), "b") << "past the end the last token repeats";
  EXPECT_STREQ(lex.NextStr(), "b");
  EXPECT_STREQ(lex.GetStr(), "b");

  EXPECT_STREQ(lex.FirstStr("a b "), "a");
  EXPECT_STREQ(lex.NextStr(), "b");
  // Here a blank follows "b", so the step past it reaches an empty last piece instead of repeating
  // "b".
  EXPECT_STREQ(lex.NextStr(), "") << "a source ending with delimiters";

  EXPECT_STREQ(lex.FirstStr("  one\t\ttwo  three"), "one");
  // The index counts from 0, so 2 is the third token, and runs of delimiters count as one
  // separator.
  EXPECT_STREQ(lex.GetAtStr(2), "three");
  EXPECT_STREQ(lex.GetAtStr(1), "two");
  EXPECT_STREQ(lex.GetStr(), "one") << "GetAtStr keeps the index";
  EXPECT_STREQ(lex.NextStr(), "two");

  EXPECT_STREQ(lex.FirstStr(""), "");
  EXPECT_STREQ(lex.FirstStr(nullptr), "");
  EXPECT_STREQ(lex.FirstStr("   "), "");
}

TEST(StrLex, StringModeOwnsItsText) {
  CStrLex lex(" \t");
  std::string source = "word\tперевод"_w1251;
  lex.FirstStr(source.c_str());
  // The caller's bytes are overwritten at the same length. If the lexer had kept the pointer
  // instead of a copy, the checks below would read a run of 'x'.
  source.assign(source.size(), 'x');
  EXPECT_STREQ(lex.GetAtStr(1), "перевод"_w1251);
  EXPECT_STREQ(lex.GetAtStr(0), "word");
}

TEST(StrLex, ModesAreIndependent) {
  CStrLex lex;
  const char text[] = "p q r";
  char buf[8];
  lex.First(text, buf);
  EXPECT_STREQ(lex.FirstStr("s t"), "s");
  // FirstStr has loaded another text in between, yet Next still finds "q" at offset 2 of the first
  // one. The two modes must not share a position.
  EXPECT_EQ(lex.Next(buf), text + 2);
  EXPECT_STREQ(buf, "q");
  EXPECT_STREQ(lex.NextStr(), "t");
}

// Collects the lines up to and including the one at which EndOfBuffer turns nonzero. Entry i of
// flags is the state right after line i was fetched.
std::vector<std::string> Lines(const char* text, std::vector<int>* flags = nullptr) {
  CStrLine lines;
  std::vector<std::string> out;
  SCString line = lines.GetFirst(SCString(text));
  // The bound makes a splitter that never reports its end fail the comparison instead of hanging
  // the test.
  for (int guard = 0; guard < 100; ++guard) {
    out.emplace_back(static_cast<const char*>(line));
    if (flags) flags->push_back(lines.EndOfBuffer());
    if (lines.EndOfBuffer()) break;
    line = lines.GetNext();
  }
  return out;
}

TEST(StrLine, Lines) {
  std::vector<int> flags;
  // The last line "b" comes with the flag still 0. The end shows one call later, together with an
  // extra empty line, so a caller must test the flag before it uses the line.
  EXPECT_EQ(Lines("a\r\nb", &flags), (Strings{"a", "b", ""}));
  EXPECT_EQ(flags, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(Lines("a\r\n"), (Strings{"a", ""}));
  flags.clear();
  EXPECT_EQ(Lines("a\r\n\r\nb\r\n", &flags), (Strings{"a", "", "b", ""}));
  EXPECT_EQ(flags, (std::vector<int>{0, 0, 0, 1})) << "an empty line inside is no end";
  EXPECT_EQ(Lines("a\nb\rc"), (Strings{"a\nb\rc", ""})) << "only CR LF separates";
  flags.clear();
  EXPECT_EQ(Lines("", &flags), (Strings{""}));
  EXPECT_EQ(flags, (std::vector<int>{1}));
}

TEST(StrLine, GetFirstStartsOver) {
  CStrLine lines;
  // An empty text sets the end flag at once, which gives the second GetFirst a state that it has
  // to clear.
  lines.GetFirst(SCString(""));
  EXPECT_EQ(lines.EndOfBuffer(), 1);
  SCString first = lines.GetFirst(SCString("x\r\ny"));
  EXPECT_STREQ(static_cast<const char*>(first), "x");
  EXPECT_EQ(lines.EndOfBuffer(), 0);
  EXPECT_STREQ(static_cast<const char*>(lines.GetNext()), "y");
}

}  // namespace
