// The phrase-group builders out of Russian, checked against listings of the
// groups they make (the listing of --dump-words, members indented under
// their heads) kept in engine/ruen/testdata/fromru_groups.txt:
//
//   == GroupPhrases N &.w N
//   0 * "<s>" old=* grp=*
//   ...
//
// Each case names the builder and the sentence's words by class letter; a
// letter's attributes follow a '.': w marks a word of a dictionary
// combination, a sets its aspect byte, k sets bit 7 of word 4 of its
// source grammar, f bit 30 of word 5. Words are named w1, w2, ... in order.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/grammar_names.h"
#include "common/iconv_oracle.h"
#include "engine/ruen/ruen_parser.h"
#include "engine/rules/testing/parser_fixture.h"

namespace {

using Parser = zq::testing::ParserOn<CRuEnParser>;
using Builder = short (CFromRuParser::*)(QUE*, in_word**, char*);
using namespace zq::names;

Builder BuilderNamed(const std::string& name) {
  if (name == "GroupWords") return &CFromRuParser::GroupWords;
  if (name == "GroupNouns") return &CFromRuParser::GroupNouns;
  if (name == "GroupPhrases") return &CFromRuParser::GroupPhrases;
  return nullptr;
}

struct Case {
  int line = 0;
  std::string builder;
  std::vector<std::string> words;
  std::string expected;
};

std::vector<Case> ReadCases() {
  std::ifstream in(std::string(ZQ_SOURCE_DIR) + "/engine/ruen/testdata/fromru_groups.txt", std::ios::binary);
  std::vector<Case> cases;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("== ", 0) == 0) {
      Case c;
      c.line = number;
      std::istringstream fields(line.substr(3));
      fields >> c.builder;
      for (std::string w; fields >> w;) c.words.push_back(w);
      cases.push_back(c);
    } else if (!cases.empty() && !line.empty() && line[0] != '#') {
      cases.back().expected += line + "\n";
    }
  }
  return cases;
}

// The sentence of the case's words, with their attributes.
void Build(Parser& p, const Case& c) {
  p.Append({'*', "<s>"})->subkind = zq::kSubBound;
  int i = 0;
  for (const std::string& token : c.words) {
    const std::string word = zq_test::CodePage::Get("CP1251").FromUtf8(token);
    const std::string name = "w" + std::to_string(++i);
    in_word* w = p.Append({word[0], name.c_str()});
    const std::size_t dot = word.find('.');
    for (std::size_t k = dot == std::string::npos ? word.size() : dot + 1; k < word.size(); ++k) {
      switch (word[k]) {
        case 'w': w->mark = 'w'; break;
        case 'a': w->agr[zq::kAgrAspect] = 1; break;
        case 'k':
          Set(w, tgt::kNegation);
          break;
        case 'f':
          Set(w, tgt::kFlagAfter);
          break;
        default: ADD_FAILURE() << "attribute " << word[k]; break;
      }
    }
  }
  p.Append({'*', "</s>"})->subkind = zq::kSubBound;
  p.RebuildSentence();
}

TEST(FromRuGroups, ListingsOfTheFixtures) {
  const std::vector<Case> cases = ReadCases();
  ASSERT_FALSE(cases.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE("fromru_groups.txt line " + std::to_string(c.line));
    const Builder b = BuilderNamed(c.builder);
    ASSERT_NE(b, nullptr) << c.builder;
    Parser p;
    Build(p, c);
    const short n = (p.*b)(p.Queue(), p.groups, p.group_string);
    EXPECT_EQ(p.DumpGroups(), c.expected);
    EXPECT_EQ(n, p.group_count);
    p.Ungroup();
  }
}

// A preposition of a dictionary combination before an 's' word leaves the
// sentence; ungrouping releases it and the word array no longer holds it.
TEST(FromRuGroups, DroppedPrepositionIsReleasedOnUngrouping) {
  Parser p;
  p.Classes("NPsN");
  p.words[2]->mark = 'w';
  EXPECT_EQ(p.GroupPhrases(p.Queue(), p.groups, p.group_string), 5);
  p.Ungroup();
  EXPECT_EQ(p.QueueTexts(), "<s> w1 w3 w4 </s>");
  EXPECT_EQ(p.ViewTexts(), "<s> w1 w3 w4 </s>");
}

// Grouping and ungrouping give the sentence back as it was, for every
// builder, over random sentences (no preposition of a combination, which
// GroupPhrases drops).
TEST(FromRuGroups, UngroupGivesTheSentenceBack) {
  const std::string alphabet = "TNAOIHSRrPiDKVMEGw&?#Z-/{}=.QathqUXYLJsbB()+\"'";
  std::mt19937 random(38);
  for (Builder b : {&CFromRuParser::GroupWords, &CFromRuParser::GroupNouns, &CFromRuParser::GroupPhrases}) {
    for (int round = 0; round < 300; ++round) {
      Parser p;
      std::string classes;
      const int length = 1 + static_cast<int>(random() % 14);
      for (int k = 0; k < length; ++k) classes += alphabet[random() % alphabet.size()];
      p.Classes(classes.c_str());
      for (int k = 1; k <= length; ++k) p.words[k]->agr[zq::kAgrAspect] = static_cast<unsigned char>(random() % 2);
      std::vector<in_word*> before;
      for (in_word* w = first_word(p.Queue()); w != nullptr; w = next_word(w)) before.push_back(w);
      const std::string texts = p.QueueTexts();
      const short n = (p.*b)(p.Queue(), p.groups, p.group_string);
      SCOPED_TRACE(classes);
      if (n > 0) {
        EXPECT_EQ(p.groups[0], before.front());
        EXPECT_EQ(p.groups[n - 1], before.back());
        EXPECT_EQ(p.groups[n], nullptr);
        for (int i = 0; i < n; ++i) EXPECT_EQ(p.group_string[i], p.groups[i]->cls);
      }
      p.Ungroup();
      EXPECT_EQ(p.QueueTexts(), texts);
    }
  }
}

}  // namespace
