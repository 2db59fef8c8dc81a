// English, German and French into Russian, and Russian into English, German
// and French, on the base dictionaries, whole sentences checked as whole
// outputs: the program translates a golden file's source lines in one run, in
// UTF-8 both ways as a user's terminal speaks, and each line must come out as
// its translated line. A golden line is the translation a translator
// accepts; the lines the program still gets wrong are listed beside each
// golden file as known failures, counted, and must leave the list once they
// come out right.
// Skips, saying why, when the base dictionaries could not be built.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/testing/golden_file.h"
#include "common/iconv_oracle.h"
#include "engine/core/testing/base_folder.h"
#include "platform/test_env.h"
#include "platform/test_long_run.h"
#include "platform/test_temp_dir.h"

using platform::test_support::ScopedEnv;
using platform::test_support::TempDir;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using zq_test::GoldenCase;

std::vector<GoldenCase> ReadGolden(const std::string& path) {
  std::vector<std::string> problems;
  std::vector<GoldenCase> cases = zq_test::ReadGolden(path, problems);
  for (const std::string& p : problems) ADD_FAILURE() << p;
  return cases;
}

// Translates the golden file's source lines on the base dictionaries of the
// pair in one run of the program with the options and checks each output
// line against its Russian line. The lines go in, and come out, in UTF-8 or
// in the codings glibc names (`input`, `output`), as -FI: and -FO: ask.
void CheckGolden(const char* goldenFile, const std::string& pair, const std::string& options,
                 const char* input = "UTF-8", const char* output = "UTF-8") {
  namespace fs = std::filesystem;
  const fs::path base = zq::test_support::BaseDictionariesFolder();
  for (const std::string& name : {"base" + pair + ".dic", "pref" + pair + ".pre", std::string("ru-morph/words.dawg")})
    if (!fs::exists(base / name))
      GTEST_SKIP() << "base dictionaries not built (" << (base / name).string()
                   << " missing): run data/build-dictionaries.sh <build>/data/base";

  const std::vector<GoldenCase> cases = ReadGolden(goldenFile);
  ASSERT_FALSE(cases.empty());

  TempDir dir;
  ScopedEnv lib("ZQLIB", base.c_str()), tmp("ZQTMP", dir.path().c_str()), tmpdir("TMPDIR", dir.path().c_str()),
      config("XDG_CONFIG_HOME", dir.path().c_str());
  {
    std::ofstream in(dir.path() + "/in.txt", std::ios::binary);
    for (const GoldenCase& c : cases) in << zq_test::CodePage::Get(input).FromUtf8(c.source) << '\n';
  }
  const std::string command = std::string(KETREL_PROGRAM) + " -Q " + options + " '" + dir.path() + "/in.txt' > '" +
                              dir.path() + "/out.txt' 2> '" + dir.path() + "/err.txt'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(dir.path() + "/err.txt");

  const std::set<std::string> known = zq_test::ReadKnownFailures(goldenFile);
  std::vector<std::string> wanted, outputs;
  for (const GoldenCase& c : cases) wanted.push_back(zq_test::CodePage::Get(output).FromUtf8(c.target));
  std::istringstream out(ReadAll(dir.path() + "/out.txt"));
  for (std::string got; std::getline(out, got);) outputs.push_back(got);
  const zq_test::GoldenVerdict verdict = zq_test::JudgeGolden(cases, wanted, outputs, known);
  for (const std::string& failure : verdict.failures) ADD_FAILURE() << failure;
  if (!known.empty()) std::printf("%s: %d known failures still fail\n", pair.c_str(), verdict.stillFailing);
}

TEST(EnglishRussianGolden, EverySentenceTranslatesAsItsGoldenLine) {
  CheckGolden(ZQ_GOLDEN_FILE, "enru", "");
}

// Short interface text, one message a line as a catalogue holds it:
// instructions with their stop in the imperative, labels without one in the
// infinitive, messages about files and programs.
TEST(EnglishRussianInterfaceGolden, EveryMessageTranslatesAsItsGoldenLine) {
  CheckGolden(ZQ_ENRU_INTERFACE_GOLDEN_FILE, "enru", "--lines");
}

// The source chosen on the command line.
TEST(GermanRussianGolden, EverySentenceTranslatesAsItsGoldenLine) {
  CheckGolden(ZQ_DERU_GOLDEN_FILE, "deru", "--from de --to ru");
}

TEST(FrenchRussianGolden, EverySentenceTranslatesAsItsGoldenLine) {
  CheckGolden(ZQ_FRRU_GOLDEN_FILE, "frru", "--from fr");
}

// Short interface sentences: commands with Sie or in -ez, separable verbs,
// the passive, purpose clauses, reflexives and modals.
TEST(GermanRussianInterfaceGolden, EverySentenceTranslatesAsItsGoldenLine) {
  CheckGolden(ZQ_DERU_INTERFACE_GOLDEN_FILE, "deru", "--from de --to ru");
}

TEST(FrenchRussianInterfaceGolden, EverySentenceTranslatesAsItsGoldenLine) {
  CheckGolden(ZQ_FRRU_INTERFACE_GOLDEN_FILE, "frru", "--from fr");
}

// The same sentences through the 8-bit codings, against glibc's iconv: the
// Russian side in each Cyrillic coding, the German and French side in their
// ANSI and OEM pages.
TEST(GoldenCodings, EveryCodingGivesTheSameTranslation) {
  struct Case {
    const char* golden;
    const char* pair;
    const char* options;
    const char* input;
    const char* output;
  } cases[] = {
      {ZQ_GOLDEN_FILE, "enru", "-FO:ansi", "UTF-8", "CP1251"},
      {ZQ_GOLDEN_FILE, "enru", "-FO:koi8", "UTF-8", "KOI8-R"},
      {ZQ_GOLDEN_FILE, "enru", "-FO:iso", "UTF-8", "ISO-8859-5"},
      {ZQ_GOLDEN_FILE, "enru", "-FO:mac", "UTF-8", "MACCYRILLIC"},
      {ZQ_GOLDEN_FILE, "enru", "-FO:oem", "UTF-8", "CP866"},
      {ZQ_DERU_GOLDEN_FILE, "deru", "--from de -FI:ansi -FO:utf8", "CP1252", "UTF-8"},
      {ZQ_DERU_GOLDEN_FILE, "deru", "--from de -FI:oem -FO:koi8", "CP850", "KOI8-R"},
      {ZQ_FRRU_GOLDEN_FILE, "frru", "--from fr -FI:oem -FO:ansi", "CP850", "CP1251"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pair) + " " + c.options);
    CheckGolden(c.golden, c.pair, c.options, c.input, c.output);
  }
}

// Russian into English: the words in their English forms, in the Russian
// order still.
TEST(RussianEnglishGolden, EverySentenceTranslatesAsItsGoldenLine) {
  CheckGolden(ZQ_RUEN_GOLDEN_FILE, "ruen", "--from ru --to en");
}

// Russian into German and French: the words in their German and French
// forms, with the function words, article places and order that the
// analysis and transfer give them.
TEST(RussianGermanGolden, EverySentenceTranslatesAsItsGoldenLine) {
  CheckGolden(ZQ_RUDE_GOLDEN_FILE, "rude", "--from ru --to de");
}

TEST(RussianFrenchGolden, EverySentenceTranslatesAsItsGoldenLine) {
  CheckGolden(ZQ_RUFR_GOLDEN_FILE, "rufr", "--from ru --to fr");
}

// Interface text out of Russian, a segment a line as a program's strings
// are: commands, labels and menu paths, messages.
TEST(RussianInterfaceGolden, EverySegmentTranslatesAsItsGoldenLine) {
  const struct {
    const char* golden;
    const char* pair;
    const char* options;
  } directions[] = {
      {ZQ_RUEN_INTERFACE_GOLDEN_FILE, "ruen", "--lines --from ru --to en"},
      {ZQ_RUDE_INTERFACE_GOLDEN_FILE, "rude", "--lines --from ru --to de"},
      {ZQ_RUFR_INTERFACE_GOLDEN_FILE, "rufr", "--lines --from ru --to fr"},
  };
  for (const auto& d : directions) {
    SCOPED_TRACE(d.pair);
    CheckGolden(d.golden, d.pair, d.options);
  }
}

// The six directions as the golden tests run them.
struct Direction {
  const char* golden;
  const char* pair;
  const char* options;
};
const Direction kDirections[] = {
    {ZQ_GOLDEN_FILE, "enru", ""},
    {ZQ_DERU_GOLDEN_FILE, "deru", "--from de --to ru"},
    {ZQ_FRRU_GOLDEN_FILE, "frru", "--from fr"},
    {ZQ_RUEN_GOLDEN_FILE, "ruen", "--from ru --to en"},
    {ZQ_RUDE_GOLDEN_FILE, "rude", "--from ru --to de"},
    {ZQ_RUFR_GOLDEN_FILE, "rufr", "--from ru --to fr"},
};

// The rule tables matched by their compiled programs and by the plain
// matcher side by side: in the checked mode the program compares the two at
// every row it tries and stops at the first difference, so each golden
// sentence still coming out as its golden line shows that both agree all
// along.
TEST(GoldenRuleMatchers, BothMatchersAgreeOnEveryGoldenSentence) {
  ScopedEnv matcher("ZQ_RULE_MATCHER", "checked");
  for (const Direction& d : kDirections) {
    SCOPED_TRACE(d.pair);
    CheckGolden(d.golden, d.pair, d.options);
  }
}

// The translation of `lines` (UTF-8) in one run of the program with the
// rule matcher `matcher`; empty, with a failure, when the run fails.
std::string TranslateWith(const Direction& d, const std::vector<std::string>& lines, const char* matcher) {
  namespace fs = std::filesystem;
  const fs::path base = zq::test_support::BaseDictionariesFolder();
  TempDir dir;
  ScopedEnv lib("ZQLIB", base.c_str()), tmp("ZQTMP", dir.path().c_str()), tmpdir("TMPDIR", dir.path().c_str()),
      config("XDG_CONFIG_HOME", dir.path().c_str()), rules("ZQ_RULE_MATCHER", matcher);
  {
    std::ofstream in(dir.path() + "/in.txt", std::ios::binary);
    for (const std::string& line : lines) in << line << '\n';
  }
  const std::string command = std::string(KETREL_PROGRAM) + " -Q " + d.options + " '" + dir.path() + "/in.txt' > '" +
                              dir.path() + "/out.txt' 2> '" + dir.path() + "/err.txt'";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << matcher << ": " << ReadAll(dir.path() + "/err.txt");
  return ReadAll(dir.path() + "/out.txt");
}

// Sentences made at random of the words of each golden file's sources (with
// their punctuation), through both matchers compared at every row, and the
// whole output the same as the plain matcher's alone. A sample in the test
// command, many more in the long-run target.
TEST(GoldenRuleMatchers, BothMatchersAgreeOnRandomSentences) {
  namespace fs = std::filesystem;
  const fs::path base = zq::test_support::BaseDictionariesFolder();
  if (!fs::exists(base / "ru-morph/words.dawg")) GTEST_SKIP() << "base dictionaries not built";
  const int sentences = platform::test_support::LongRun() ? 3000 : 60;
  std::mt19937 rng(40);
  for (const Direction& d : kDirections) {
    SCOPED_TRACE(d.pair);
    if (!fs::exists(base / ("base" + std::string(d.pair) + ".dic"))) continue;
    std::vector<std::string> words;
    for (const GoldenCase& c : ReadGolden(d.golden)) {
      std::istringstream in(c.source);
      for (std::string w; in >> w;) words.push_back(w);
    }
    ASSERT_FALSE(words.empty());
    std::vector<std::string> lines;
    for (int k = 0; k < sentences; ++k) {
      std::string line;
      const int length = 2 + static_cast<int>(rng() % 14);
      for (int n = 0; n < length; ++n) line += (n > 0 ? " " : "") + words[rng() % words.size()];
      lines.push_back(line);
    }
    const std::string checked = TranslateWith(d, lines, "checked");
    const std::string plain = TranslateWith(d, lines, "plain");
    EXPECT_FALSE(checked.empty());
    EXPECT_EQ(checked, plain);
  }
}

}  // namespace
