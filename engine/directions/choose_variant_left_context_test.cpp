// Lexical choice by a context to the left of the word: the word before it,
// passing over the classes the context names (on the table: стол), and how
// such a context stands beside the contexts to the right.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/misc_heap.h"
#include "engine/enru/enru_parser.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::literals;

namespace {

class EnRu : public zq::testing::ParserOn<CEnRuParser> {
 public:
  using CEnRuParser::ChooseVariant;

  void Build(const std::vector<zq::testing::TestWord>& list) {
    Append({'*', "<s>"})->subkind = zq::kSubBound;
    for (const auto& w : list) Append(w);
    Append({'*', "</s>"})->subkind = zq::kSubBound;
    RebuildSentence();
  }

  // Gives the word at i the variants (pattern, choice text) in their order.
  void Variants(int i, const std::vector<std::pair<const char*, std::string>>& variants) {
    in_word* w = words[i];
    w->vars = static_cast<in_var*>(zq_misc_calloc(kVarCount, sizeof(in_var)));
    ASSERT_NE(w->vars, nullptr);
    for (const auto& [pattern, text] : variants) {
      strncpy0(w->vars[w->var_count].pattern, pattern, kVarPatternMax);
      strncpy0(w->vars[w->var_count].text, text.c_str(), kVarTextMax);
      ++w->var_count;
    }
  }
};

const std::string kTable = "таблица"_w1251;
const std::string kDesk = "?стол"_w1251;
const std::string kContents = "?оглавление"_w1251;
const std::string kSide = "?сторона"_w1251;

struct LeftCase {
  const char* name;
  std::vector<zq::testing::TestWord> words;  // the headword "table" last
  std::vector<std::pair<const char*, std::string>> variants;
  std::string expected;  // the translation the headword ends with
};

TEST(LeftContext, TheWordBeforePastThePassedClassesChoosesTheSense) {
  const std::vector<LeftCase> cases = {
      {"right before", {{'P', "on"}, {'N', "table"}}, {{"^<TA>`on`", kDesk}}, "стол"_w1251},
      {"past an article", {{'P', "on"}, {'T', "the"}, {'N', "table"}}, {{"^<TA>`on`", kDesk}}, "стол"_w1251},
      {"past article and determiner",
       {{'P', "On"}, {'T', "the"}, {'A', "big"}, {'N', "table"}},
       {{"^<TA>`on`", kDesk}},
       "стол"_w1251},
      // A word of a class not passed over hides what stands before it.
      {"blocked by a verb", {{'P', "on"}, {'V', "sort"}, {'N', "table"}}, {{"^<TA>`on`", kDesk}}, kTable},
      {"no classes passed", {{'P', "on"}, {'T', "the"}, {'N', "table"}}, {{"^`on`", kDesk}}, kTable},
      {"another word", {{'P', "under"}, {'T', "the"}, {'N', "table"}}, {{"^<TA>`on`", kDesk}}, kTable},
      // The word after the headword is no left context.
      {"to the right", {{'N', "table"}, {'P', "on"}}, {{"^<TA>`on`", kDesk}}, kTable},
      // The nearest left word wins, whatever the order of the variants.
      {"nearest wins",
       {{'P', "on"}, {'T', "the"}, {'A', "left"}, {'N', "table"}},
       {{"^<TA>`on`", kDesk}, {"^<TA>`left`", kSide}},
       "сторона"_w1251},
      // A context to the right is the narrower choice.
      {"right before left",
       {{'P', "on"}, {'T', "the"}, {'N', "table"}, {'P', "of"}},
       {{"^<TA>`on`", kDesk}, {"`of`", kContents}},
       "оглавление"_w1251},
      {"left when right fails",
       {{'P', "on"}, {'T', "the"}, {'N', "table"}, {'V', "stands"}},
       {{"`of`", kContents}, {"^<TA>`on`", kDesk}},
       "стол"_w1251},
      // A broken left context matches nothing.
      {"unclosed class list", {{'P', "on"}, {'N', "table"}}, {{"^<TA`on`", kDesk}}, kTable},
      {"no element", {{'P', "on"}, {'N', "table"}}, {{"^<TA>", kDesk}}, kTable},
  };
  for (const LeftCase& c : cases) {
    SCOPED_TRACE(c.name);
    EnRu p;
    std::vector<zq::testing::TestWord> words = c.words;
    int head = 0;
    for (std::size_t k = 0; k < words.size(); ++k)
      if (std::string(words[k].text) == "table") {
        words[k].tran = kTable.c_str();
        head = static_cast<int>(k) + 1;
      }
    ASSERT_NE(head, 0);
    p.Build(words);
    p.Variants(head, c.variants);
    in_word* table = p.words[head];
    const std::string before = p.ViewTexts();
    p.ChooseVariant();
    EXPECT_EQ(std::string(table->tran).rfind(c.expected, 0), 0u) << table->tran;
    // The class stays, and the context words are left as they were.
    EXPECT_EQ(table->cls, 'N');
    EXPECT_EQ(p.ViewTexts(), before);
  }
}

}  // namespace
