#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::literals;
using zq::testing::ParserOn;

namespace {

using EnParser = ParserOn<CToRuParser>;

// Three rows in the form of the pass tables: a replacement that deletes,
// an action whose case deletes a word and rebuilds itself, and an action
// number without a case, which applies the replacement.
constexpr RuleRow kThreeRules[] = {
    {"-B-", "@  ", 0},
    {"NV", nullptr, 1},
    {"B[TN]", "P", 9},
};

TEST(RuleLoop, ThreeRulesWithAnActionThatRebuilds) {
  EnParser p;
  p.Classes("-B-NVBT");
  std::vector<std::pair<short, short>> seen;
  p.RunRuleTable(kThreeRules, {}, [&](const RuleRow& row, RuleMatch& m) {
    if (row.action != 1) return false;
    seen.emplace_back(m.start, m.end);
    p.words[m.end]->cls = ' ';  // a case's blank raises no flag...
    p.RebuildSentence();        // ...so it rebuilds itself
    return true;
  });
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], std::make_pair(short{2}, short{3})) << "after the first rule's rebuild";
  EXPECT_EQ(p.ClassString(), "*-NPT*");
  EXPECT_EQ(p.QueueTexts(), "<s> w1 w4 w6 w7 </s>");
  EXPECT_EQ(p.rebuild, 0);
}

TEST(RuleLoop, AnEmptyTableRunsNothing) {
  constexpr RuleRow kEmpty[] = {{nullptr, nullptr, 0}, {"N", "V", 0}};
  EnParser p;
  p.Classes("N");
  p.RunRuleTable(kEmpty, {});
  EXPECT_EQ(p.ClassString(), "*N*");
}

// An empty pattern matches at once, ending before its start (at -1 from
// position 0): the scan still moves on.
TEST(RuleLoop, AnEmptyPatternEndsTheScan) {
  constexpr RuleRow kEmptyPattern[] = {{"", "Q", 0}, {"N", "V", 0}};
  EnParser p;
  p.Classes("N");
  p.RunRuleTable(kEmptyPattern, {});
  EXPECT_EQ(p.ClassString(), "*V*");
}

TEST(RuleLoop, TheLastEntryIsTriedOnlyWhenAsked) {
  constexpr RuleRow kBound[] = {{"*", "Q", 0}};
  EnParser before;
  before.Classes("N");
  before.RunRuleTable(kBound, {});
  EXPECT_EQ(before.ClassString(), "*N*");
  EnParser through;
  through.Classes("N");
  through.RunRuleTable(kBound, {.start = 0, .throughLast = true});
  EXPECT_EQ(through.ClassString(), "*NQ");
}

// Where the scan resumes: after the match (matches never overlap), after
// the start when a case says so, nowhere when a case stops it.
TEST(RuleLoop, ResumeAndStop) {
  constexpr RuleRow kPairs[] = {{"[$][$]", nullptr, 1}};
  struct Case {
    const char* what;
    int resumeFromStart;  // -1: resume after the match
    bool stop;
    std::vector<short> starts;
  } cases[] = {
      {"after the match", -1, false, {0, 2, 4}},
      {"at s+1", 0, false, {0, 1, 2, 3, 4}},
      {"stopped", -1, true, {0}},
  };
  for (const Case& c : cases) {
    EnParser p;
    p.Classes("ABCD");
    std::vector<short> starts;
    p.RunRuleTable(kPairs, {}, [&](const RuleRow&, RuleMatch& m) {
      starts.push_back(m.start);
      if (c.resumeFromStart >= 0) m.resume = static_cast<short>(m.start + c.resumeFromStart);
      m.stop = c.stop;
      return true;
    });
    EXPECT_EQ(starts, c.starts) << c.what;
  }
}

// A case that ends the table: no later match or rule runs, and the view is
// not rebuilt after it (a word the case deleted stays as a blank).
TEST(RuleLoop, ACaseEndsTheWholeTable) {
  constexpr RuleRow kRows[] = {{"N", nullptr, 1}, {"V", "A", 0}};
  EnParser p;
  p.Classes("NVN");
  std::vector<short> starts;
  p.RunRuleTable(kRows, {}, [&](const RuleRow&, RuleMatch& m) {
    starts.push_back(m.start);
    p.cls_string[m.start] = ' ';
    p.rebuild = 1;
    m.endTable = true;
    return true;
  });
  EXPECT_EQ(starts, std::vector<short>{1});
  EXPECT_EQ(p.ClassString(), "* VN*");
}

// Deleted words stay in the view, with the blank class, until the rule's
// scan is over; the next rule sees the rebuilt sentence.
TEST(RuleLoop, DeletionsTakeEffectAfterTheRule) {
  constexpr RuleRow kDelete[] = {{"A", " ", 0}, {"[ ]", "Q", 0}, {"BB", "CD", 0}};
  EnParser p;
  p.Classes("ABAB");
  p.RunRuleTable(std::span(kDelete).first(1), {}, [&](const RuleRow&, RuleMatch&) { return false; });
  EXPECT_EQ(p.ClassString(), "*BB*");
  p.RunRuleTable(std::span(kDelete).subspan(1), {});
  EXPECT_EQ(p.ClassString(), "*CD*");
}

TEST(RuleLoop, TheFlagAfterARuleIsThatOfItsLastReplacement) {
  // The first match deletes; the second replaces without deleting and
  // clears the flag: the deleted word stays in the view as a blank.
  constexpr RuleRow kRows[] = {{"[AB]", nullptr, 1}};
  EnParser p;
  p.Classes("AB");
  p.RunRuleTable(kRows, {}, [&](const RuleRow&, RuleMatch& m) {
    p.ApplyReplacement(p.words, p.cls_string, m.start, m.end, "[AB]", p.cls_string[m.start] == 'A' ? " " : "C");
    return true;
  });
  EXPECT_EQ(p.ClassString(), "* C*");
  EXPECT_EQ(p.word_count, 4);
  EXPECT_EQ(p.RebuildSentence(), 3);
}

// Rows of the English first analysis in the table form, Cyrillic class
// letters included; the Cyrillic 'Т' that looks like the Latin 'T' is
// written as its escape.
TEST(RuleLoop, RowsWithCyrillicClassLetters) {
  constexpr RuleRow kRows[] = {
      {"\\[#NЙ?]"_w1251, "ЙЙ"_w1251, 0},
      {"Й[+H]"_w1251, "@Й"_w1251, 0},
      {"[><]", "й"_w1251, 0},
      {"\u0422N"_w1251, "O", 0},
  };
  EnParser p;
  p.Classes("\\N+H>\u0422NTN"_w1251);
  p.RunRuleTable(kRows, {});
  EXPECT_EQ(p.ClassString(), "*ЙЙЙHйONTN*"_w1251) << "the Latin T stays";
}

}  // namespace
