// The verdict of the golden tests on a fixture golden file and its known
// failures, over outputs made up for the case: a golden test that let a
// wrong line pass, or kept a case listed once it came out right, would hide
// what the golden files are there to show.

#include "cli/testing/golden_file.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

const std::string kFixture = std::string(ZQ_SOURCE_DIR) + "/cli/testdata/verdict_fixture_golden.txt";

struct Fixture {
  std::vector<std::string> problems;
  std::vector<zq_test::GoldenCase> cases = zq_test::ReadGolden(kFixture, problems);
  std::set<std::string> known = zq_test::ReadKnownFailures(kFixture);
  std::vector<std::string> wanted;
  Fixture() {
    for (const zq_test::GoldenCase& c : cases) wanted.push_back(c.target);
  }
};

// How many of the verdict's failures mention `text`.
int Mentioning(const zq_test::GoldenVerdict& v, const std::string& text) {
  int n = 0;
  for (const std::string& f : v.failures) n += f.find(text) != std::string::npos;
  return n;
}

TEST(GoldenFile, ReadsCasesCommentsAndKnownFailures) {
  Fixture f;
  ASSERT_EQ(f.cases.size(), 4u);
  EXPECT_EQ(f.cases[0].line, 2);
  EXPECT_EQ(f.cases[0].source, "One.");
  EXPECT_EQ(f.cases[3].target, "Четыре.");
  ASSERT_EQ(f.problems.size(), 1u);
  EXPECT_NE(f.problems[0].find(":6: no tab"), std::string::npos) << f.problems[0];
  EXPECT_EQ(f.known, (std::set<std::string>{"Three.", "Four.", "Five."}));
}

TEST(GoldenFile, VerdictFailsOnWrongLinesAndOnListedLinesThatComeOutRight) {
  Fixture f;
  // One. right; Two. wrong and unlisted; Three. wrong and listed; Four.
  // right though listed.
  const std::vector<std::string> outputs = {"Один.", "Двое.", "Тройка.", "Четыре."};
  const zq_test::GoldenVerdict v = zq_test::JudgeGolden(f.cases, f.wanted, outputs, f.known);
  EXPECT_EQ(v.right, 1);
  EXPECT_EQ(v.stillFailing, 1);
  EXPECT_EQ(Mentioning(v, "Two.\n  got:  Двое.\n  want: Два."), 1);
  EXPECT_EQ(Mentioning(v, "Four. is listed as a known failure but now comes out right"), 1);
  EXPECT_EQ(Mentioning(v, "known failure not in the golden file: Five."), 1);
  EXPECT_EQ(Mentioning(v, "Three."), 0);
  EXPECT_EQ(v.failures.size(), 3u);
}

TEST(GoldenFile, VerdictCountsEveryListedLineStillWrong) {
  Fixture f;
  f.known.erase("Five.");
  const std::vector<std::string> outputs = {"Один.", "Два.", "Три?", "Четыре?"};
  const zq_test::GoldenVerdict v = zq_test::JudgeGolden(f.cases, f.wanted, outputs, f.known);
  EXPECT_TRUE(v.failures.empty());
  EXPECT_EQ(v.right, 2);
  EXPECT_EQ(v.stillFailing, 2);
}

TEST(GoldenFile, VerdictFailsWhenTheOutputStopsShort) {
  Fixture f;
  f.known.clear();
  const zq_test::GoldenVerdict v = zq_test::JudgeGolden(f.cases, f.wanted, {"Один.", "Два."}, f.known);
  EXPECT_EQ(v.right, 2);
  ASSERT_EQ(v.failures.size(), 1u);
  EXPECT_NE(v.failures[0].find("no output for golden line 4: Three."), std::string::npos) << v.failures[0];
}

TEST(GoldenFile, AnyListedWordingIsRightAndNothingElse) {
  struct Case {
    const char* output;
    const char* wanted;
    bool right;
  };
  const Case cases[] = {
      {"Paste the text.", "Insert the text. || Paste the text.", true},
      {"Insert the text.", "Insert the text. || Paste the text.", true},
      {"Insert the text", "Insert the text. || Paste the text.", false},
      {"Insert the text. || Paste the text.", "Insert the text. || Paste the text.", false},
      {"", "Insert the text. || Paste the text.", false},
      {"a |", "a | b", false},
      {"a | b", "a | b", true},
      {"", "", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(zq_test::AcceptedWording(c.output, c.wanted), c.right) << c.output << " / " << c.wanted;
}

}  // namespace
