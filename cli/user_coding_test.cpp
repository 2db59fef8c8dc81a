// The pieces of the program around the engine: the locale's coding, the
// reading of UTF-8 input, and the progress line.

#include "cli/user_coding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "cli/translation_run.h"
#include "common/iconv_oracle.h"

namespace {

std::string Contents(std::FILE* f) {
  std::rewind(f);
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  return text;
}

TEST(UserCoding, TheLocalesCharacterSetGivesTheCoding) {
  struct Case {
    const char* codeset;
    int coding;
  } cases[] = {{"UTF-8", 7},        {"utf8", 7},      {"ANSI_X3.4-1968", 7}, {"KOI8-R", 3},    {"ISO-8859-5", 4},
               {"CP1251", 1},       {"ISO-8859-15", 1}, {"IBM866", 0},       {"MacCyrillic", 2}, {"EUC-JP", 7},
               {nullptr, 7}};
  for (const Case& c : cases) EXPECT_EQ(ketrel::CodingOfCharacterSet(c.codeset), c.coding) << (c.codeset ? c.codeset : "null");
}

// The input goes through in pieces; a character cut between two reads is
// whole in the result, and the words are counted.
TEST(UserCoding, CopyInputConvertsAcrossItsBuffersAndCountsWords) {
  std::string text;
  for (int i = 0; text.size() < 200000; ++i) text += i % 2 ? "ёжик " : "x ";  // the 2-byte letters fall on every offset
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  ASSERT_TRUE(in && out);
  std::fwrite(text.data(), 1, text.size(), in);
  std::rewind(in);
  ketrel::InputCounts counts;
  ASSERT_EQ(ketrel::CopyInput(in, out, 1251, counts), ketrel::CopyOutcome::kCopied);
  EXPECT_TRUE(Contents(out) == zq_test::CodePage::Get("CP1251").FromUtf8(text));
  EXPECT_EQ(counts.invalid, 0u);
  EXPECT_EQ(counts.words, static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')));
  std::fclose(in);
  std::fclose(out);
}

// Progress shows words done, the percent and the rate, and clears its line
// at the end; a short text, or no terminal, shows nothing.
TEST(UserCoding, ProgressShowsWordsPercentAndRate) {
  std::FILE* f = std::tmpfile();
  {
    ketrel::Progress progress(true, 250000, f, 0.0);
    progress.Update(125000, -1);
    progress.Update(200000, 80);
  }
  const std::string shown = Contents(f);
  EXPECT_NE(shown.find("\rketrel: 125,000 of 250,000 words, 50%, "), std::string::npos) << shown;
  EXPECT_NE(shown.find("\rketrel: 200,000 of 250,000 words, 80%, "), std::string::npos) << shown;
  EXPECT_NE(shown.find(" words/s"), std::string::npos) << shown;
  EXPECT_EQ(shown.substr(shown.size() - 4), "\r\033[K");
  std::fclose(f);

  for (bool show : {false, true}) {
    std::FILE* g = std::tmpfile();
    {
      ketrel::Progress progress(show, show ? 90000 : 500000, g, 0.0);
      progress.Update(1000, 1);
    }
    EXPECT_EQ(Contents(g), "");
    std::fclose(g);
  }
}

}  // namespace
