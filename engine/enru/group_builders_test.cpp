#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/enru/enru_parser.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::literals;

namespace {

using Parser = zq::testing::ParserOn<CEnRuParser>;
using Builder = short (CToRuParser::*)(QUE*, in_word**, char*);

struct NamedBuilder {
  const char* name;
  Builder build;
};
const NamedBuilder kBuilders[] = {
    {"GroupWords", &CToRuParser::GroupWords},
    {"GroupNouns", &CToRuParser::GroupNouns},
    {"GroupPhrases", &CToRuParser::GroupPhrases},
    {"GroupCombinations", &CToRuParser::GroupCombinations},
};

// The sentence as it stands: each word with its class, in queue order.
struct Snapshot {
  std::vector<in_word*> order;
  std::string classes;
  bool operator==(const Snapshot&) const = default;
};
Snapshot Take(QUE* q) {
  Snapshot s;
  for (in_word* w = first_word(q); w != nullptr; w = next_word(w)) {
    s.order.push_back(w);
    s.classes += w->cls;
  }
  return s;
}

// What every builder promises about the groups it returns.
void ExpectGroupInvariants(Parser& p, short n, const Snapshot& before) {
  ASSERT_GT(n, 0);
  EXPECT_EQ(p.group_count, n);
  EXPECT_EQ(p.groups[0], before.order.front());
  EXPECT_EQ(p.group_string[0], '*');
  EXPECT_EQ(p.groups[n - 1], before.order.back());
  EXPECT_EQ(p.groups[n], nullptr);
  EXPECT_EQ(p.group_string[n], '\0');
  // Heads in order, each followed by its members, give back every word.
  std::vector<in_word*> all;
  int i = 0;
  for (in_word* h = first_word(p.Queue()); h != nullptr; h = next_word(h), ++i) {
    ASSERT_LT(i, n);
    EXPECT_EQ(p.groups[i], h);
    EXPECT_EQ(p.group_string[i], h->cls) << "group " << i;
    all.push_back(h);
    for (in_word* m = h->grp_first; m != nullptr; m = next_word(m)) all.push_back(m);
    if (h->grp_first != nullptr) {
      EXPECT_EQ(next_word(h->grp_last), nullptr);
    }
  }
  EXPECT_EQ(i, n);
  EXPECT_EQ(all, before.order);
}

// Grouping and ungrouping give the sentence back as it was, for every
// builder, over many sentences of classes that the builders change on no
// word (a comma or 'C' after the first group would become '&').
TEST(GroupBuilders, UngroupGivesTheSentenceBack) {
  const std::string alphabet = "TNAOIHSRrPiDKVMEGw&?#Z-/{}=.QathUXYLJsbB(){}";
  std::mt19937 random(26);
  for (const NamedBuilder& b : kBuilders) {
    for (int round = 0; round < 300; ++round) {
      Parser p;
      std::string classes;
      int length = 1 + static_cast<int>(random() % 14);
      for (int k = 0; k < length; ++k) classes += alphabet[random() % alphabet.size()];
      p.Classes(classes.c_str());
      Snapshot before = Take(p.Queue());
      short n = (p.*b.build)(p.Queue(), p.groups, p.group_string);
      SCOPED_TRACE(std::string(b.name) + " on " + classes);
      ExpectGroupInvariants(p, n, before);
      p.Ungroup();
      EXPECT_EQ(Take(p.Queue()), before);
      for (in_word* w : before.order) {
        EXPECT_EQ(w->grp_first, nullptr);
        EXPECT_EQ(w->grp_cls, 0);
        EXPECT_EQ(w->head, nullptr);
      }
      EXPECT_EQ(last_word(p.Queue()), before.order.back());
    }
  }
}

TEST(GroupBuilders, NothingBetweenTheBoundsGroupsNothing) {
  for (const NamedBuilder& b : kBuilders) {
    Parser p;
    p.Classes("");
    Snapshot before = Take(p.Queue());
    EXPECT_EQ((p.*b.build)(p.Queue(), p.groups, p.group_string), 0) << b.name;
    EXPECT_EQ(p.group_count, 0);
    EXPECT_EQ(Take(p.Queue()), before);
  }
}

// More words than a group array holds: the sentence stays as it was, for
// the builder that would make one group of each word and for the one that
// would fold them all into one.
TEST(GroupBuilders, ASentenceTooLongToGroupStaysUngrouped) {
  for (char c : {'V', 'N'}) {
    for (const NamedBuilder& b : kBuilders) {
      Parser p;
      p.Classes(std::string(kParserArraySize, c).c_str());
      Snapshot before = Take(p.Queue());
      EXPECT_EQ((p.*b.build)(p.Queue(), p.groups, p.group_string), 0) << b.name;
      EXPECT_EQ(Take(p.Queue()), before);
      for (in_word* w : before.order) EXPECT_EQ(w->grp_first, nullptr);
    }
  }
  // The longest sentence that fits is grouped.
  Parser p;
  p.Classes(std::string(kParserArraySize - 3, 'V').c_str());
  EXPECT_EQ(p.GroupWords(p.Queue(), p.groups, p.group_string), kParserArraySize - 1);
  p.Ungroup();
}

TEST(GroupBuilders, NominalWordsFoldIntoOneGroupWithTheNounAsKey) {
  for (Builder b : {&CToRuParser::GroupWords, &CToRuParser::GroupPhrases}) {
    Parser p;
    p.Classes("TAN");
    in_word* article = p.words[1];
    in_word* noun = p.words[3];
    ASSERT_EQ((p.*b)(p.Queue(), p.groups, p.group_string), 3);
    EXPECT_STREQ(p.group_string, "*N*");
    EXPECT_EQ(p.groups[1], article);
    EXPECT_EQ(article->grp_cls, 'W');
    EXPECT_EQ(article->head, noun);
    p.Ungroup();
    EXPECT_EQ(article->cls, 'T');
    EXPECT_EQ(p.ClassString(), "*TAN*");
  }
}

TEST(GroupBuilders, GroupWordsFoldsACommaAndAVerbNounIntoTheFirstGroup) {
  Parser p;
  p.Classes("N,ZV");
  in_word* comma = p.words[2];
  in_word* next = p.words[3];
  ASSERT_EQ(p.GroupWords(p.Queue(), p.groups, p.group_string), 4);
  EXPECT_STREQ(p.group_string, "*WV*");
  EXPECT_EQ(comma->cls, '&');
  EXPECT_EQ(next->cls, 'N');
  p.Ungroup();
  p.RebuildSentence();
  // The class changes of the members outlive the grouping.
  EXPECT_EQ(p.ClassString(), "*N&NV*");
}

TEST(GroupBuilders, GroupPhrasesMarksCoordinatedNounsAndCountsPrepositions) {
  Parser p;
  p.Classes("N&NV");
  in_word* first = p.words[1];
  ASSERT_EQ(p.GroupPhrases(p.Queue(), p.groups, p.group_string), 4);
  EXPECT_EQ(first->agr[zq::kAgrFlags], 1);
  EXPECT_STREQ(p.group_string, "*WV*");
  p.Ungroup();
  EXPECT_EQ(p.ClassString(), "*N&NV*");
  EXPECT_EQ(first->agr[zq::kAgrFlags], 1);

  // Two prepositions of the counted kind and a conjunction relabel a noun group.
  Parser q;
  q.Classes("NPN&NPNV");
  q.words[1]->agr[zq::kAgrAspect] = 1;
  for (int i : {2, 6}) {
    q.words[i]->src_gram.w[6] = 0xE5;
    q.words[i]->agr[zq::kAgrAspect] = 1;
  }
  ASSERT_EQ(q.GroupPhrases(q.Queue(), q.groups, q.group_string), 4);
  EXPECT_STREQ(q.group_string, "*WV*");
  EXPECT_EQ(q.words[1]->grp_cls, 'w');
  q.Ungroup();
}

// A dropped preposition leaves the sentence for good; its record is
// released when the pass ungroups (the sanitizer sees a leak or a use after
// release otherwise) and the word array no longer shows it.
TEST(GroupBuilders, GroupPhrasesDropsAVariantPrepositionBeforeAnSWord) {
  Parser p;
  p.Classes("NPsV");
  in_word* prep = p.words[2];
  prep->mark = 'w';
  ASSERT_EQ(p.GroupPhrases(p.Queue(), p.groups, p.group_string), 5);
  EXPECT_STREQ(p.group_string, "*NsV*");
  p.Ungroup();
  EXPECT_EQ(p.QueueTexts(), "<s> w1 w3 w4 </s>");
  EXPECT_EQ(p.ViewTexts(), "<s> w1 w3 w4 </s>");
  EXPECT_EQ(p.ClassString(), "*NsV*");
  // Dropping again in a later sentence of the same parser.
  p.Ungroup();
}

TEST(GroupBuilders, GroupPhrasesDroppedWordIsReleasedWithTheParser) {
  Parser p;
  p.Classes("NPsV");
  p.words[2]->mark = 'w';
  ASSERT_EQ(p.GroupPhrases(p.Queue(), p.groups, p.group_string), 5);
  // No ungroup through the parser: its destruction releases the word.
}

TEST(GroupBuilders, GroupCombinationsJoinsHyphenatedNouns) {
  Parser p;
  p.Classes("VN-NV");
  in_word* noun = p.words[2];
  ASSERT_EQ(p.GroupCombinations(p.Queue(), p.groups, p.group_string), 5);
  EXPECT_STREQ(p.group_string, "*VNV*");
  EXPECT_EQ(noun->grp_cls, 'W');
  p.Ungroup();
  EXPECT_EQ(p.ClassString(), "*VN-NV*");

  // A run of unknown capitalised words is one group.
  Parser q;
  q.Classes("ЙЙV"_w1251);
  ASSERT_EQ(q.GroupCombinations(q.Queue(), q.groups, q.group_string), 4);
  EXPECT_EQ(q.group_string[1], static_cast<char>(zq::cls::kUnknownCapital));
  EXPECT_EQ(q.group_string[2], 'V');
  q.Ungroup();
}

}  // namespace

namespace {

// A word a rule marked for deletion (class blank) before the sentence was
// grouped heads a group of its own; the rebuild while grouped drops it and
// must release it, as it does any deleted word, and the words that stay
// are those of the sentence.
TEST(GroupBuilders, ADeletedWordHeadingAGroupIsReleasedByTheRebuild) {
  for (const NamedBuilder& b : kBuilders) {
    SCOPED_TRACE(b.name);
    const long live = live_word_records();
    {
      Parser p;
      p.Classes("N-GVR?");
      p.words[2]->cls = ' ';
      (p.*b.build)(p.Queue(), p.groups, p.group_string);
      p.RebuildSentence();
      p.Ungroup();
      p.RebuildSentence();
      EXPECT_EQ(p.ClassString().find(' '), std::string::npos) << p.ClassString();
    }
    EXPECT_EQ(live_word_records(), live);
  }
}

}  // namespace
