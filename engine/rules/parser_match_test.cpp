/*
 * Checks how the parser matches a textual pattern against a sentence, from single class letters up
 * to sets, gaps, literals, markers and negation. A fixture parser is given a sentence, a pattern
 * is tried from a start position, and the answer is the position of the last entry taken, or 0 for
 * no match. The table-driven tests build a fresh parser for each case, so that nothing left by one
 * case can affect the next. Further tests cover the search bound, overlong patterns, the set and
 * word tests called directly, and the row index shared between threads.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/cp_literal.h"
#include "engine/rules/rule_table.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::literals;
using zq::testing::ParserOn;
using zq::testing::TestWord;

namespace {

// Positions count the start bound as 0, so the first letter of classes stands at 1. "NV" fills
// entries 0 to 3, and a start of 4 is the first position past them.
struct MatchCase {
  const char* what;
  const char* classes;  // the words between the two bounds (entry 0 and the last)
  short start;
  // Elements are taken from left to right, each going on where the last one stopped. On "XKDG:"
  // the pattern "X<KD>G<D>[*:J]" takes X at 1, K and D in the gap, G at 4, nothing for the second
  // gap and ':' at 5, which gives 5.
  const char* pattern;
  // The last position taken, not a count: a pattern that takes nothing gives start - 1. Because 0
  // also means failure, a match that ends on the start bound cannot be told from no match.
  short expected;
};

// Class patterns on sentences named by their class letters; entry 0 is the
// start bound '*', then one entry per letter, then the end bound '*'.
const MatchCase kClassCases[] = {
    {"empty pattern gives start minus one", "NV", 3, "", 2},
    {"empty pattern past the last entry", "NV", 4, "", 3},
    {"letter past the last entry", "NV", 4, "N", 0},
    {"set of the nominal letters", "NV", 1, "[_N]", 1},
    {"set of the nominal letters without the class", "VN", 1, "[_N]", 0},
    {"one word at position 0 reads as no match", "NV", 0, "*", 0},
    {"class letter", "NV", 1, "N", 1},
    {"two letters", "NV", 1, "NV", 2},
    {"wrong letter", "NV", 1, "V", 0},
    {"negated letter holds", "NV", 1, "~V", 1},
    {"negated letter fails", "NV", 1, "~N", 0},
    {"negation ends with its element", "NV", 1, "~VV", 2},
    {"pattern longer than the sentence", "N", 1, "N*A", 0},
    {"negation past the last word fails", "N", 1, "N*~V", 0},
    {"set", "NV", 1, "[AN]", 1},
    {"set without the letter", "NV", 1, "[AV]", 0},
    {"negated set", "NV", 1, "~[AV]", 1},
    {"empty set takes any class", "ZV", 1, "[]", 1},
    {"negated empty set takes any class", "ZV", 1, "~[]", 1},
    {"any-word set", "ZV", 1, "[$]V", 2},
    {"any-word set needs a word", "Z", 3, "[$]", 0},
    {"nominal letters in a set", "(V", 1, "[_N][V]", 2},
    {"nominal letters hold the quote and bracket", "\"", 1, "[_N]", 1},
    {"nominal letters exclude a verb", "V", 1, "[_N]", 0},
    {"outside a set _N is two letters", "_N", 1, "_N", 2},
    {"set without ] takes the rest", "NV", 1, "[NV", 1},
    {"Cyrillic class letter", "ЙN"_w1251, 1, "ЙN"_w1251, 2},
    {"Cyrillic letters differ", "й"_w1251, 1, "Й"_w1251, 0},
    {"gap of D words up to V", "DDV", 1, "<D>V", 3},
    {"empty gap", "V", 1, "<D>V", 1},
    {"gap with a foreign letter", "DNV", 1, "<D>V", 0},
    {"any gap ends at the first V", "AVAV", 1, "<$>V", 2},
    {"negated gap needs a word", "V", 1, "~<A>V", 0},
    {"negated gap without its letters", "NDV", 1, "~<A>V", 3},
    {"negated gap with its letter", "NAV", 1, "~<A>V", 0},
    {"negated gap fails when V comes first", "VNV", 1, "~<A>V", 0},
    {"trailing gap matches an empty run", "NA", 1, "N<A>", 1},
    {"trailing gap fails under negation", "NA", 1, "N~<A>", 0},
    {"gap ending at a set", "NDX*", 1, "N<D>[VX]", 3},
    {"gap ending at a set that never comes", "NDA", 1, "N<D>[VX]", 0},
    {"gap ending at a letter run", "DDNV", 1, "<D>NV", 4},
    {"gap ending at a run, then more", "DNVA", 1, "<D>NV~[N]", 4},
    {"gap then another element", "XKDG:", 1, "X<KD>G<D>[*:J]", 5},
    {"unterminated gap", "DV", 1, "<DV", 0},
    {"unterminated literal", "NV", 1, "`of", 0},
    {"unterminated marker", "NV", 1, "!gen", 0},
};

TEST(PatternMatcher, ClassPatterns) {
  for (const MatchCase& c : kClassCases) {
    ParserOn<CToRuParser> p;
    p.Classes(c.classes);
    // Taken before the match so that a case also fails when the result is right but the parser's
    // class string was left altered.
    std::string before = p.ClassString();
    EXPECT_EQ(p.MatchWordPattern(c.start, c.pattern), c.expected) << c.what;
    EXPECT_EQ(p.ClassString(), before) << c.what << ": the class string is put back";
  }
}

// There is no start field, since these cases all begin at position 1, the word "of".
struct WordCase {
  const char* what;
  const char* pattern;
  short expected;
};

// Literals, markers and conditions on "* N:of V:nor A:Neither D:vom *"
// with translations; the N word's lemma is "off".
TEST(PatternMatcher, LiteralsMarkersAndConditions) {
  // With "of" at 1, "nor" at 2, "Neither" at 3 and "vom" at 4, "<NV>!acc!" passes over N and V and
  // ends on the word translated "acc)ни", giving 3. A literal may meet either the text or the
  // lemma, but only the text ignores case: "`OF`" matches while "`OFF`" does not.
  const WordCase cases[] = {
      {"literal ignores ASCII case", "`OF`", 1},
      {"literal on the headword", "`off`", 1},
      {"headword compared exactly", "`OFF`", 0},
      {"negated literal", "~`of`", 0},
      {"negated literal holds", "~`to`V", 2},
      {"marker", "!gen!", 1},
      {"marker needs its bracket", "!ge!", 0},
      {"negated marker", "~!dat!", 1},
      {"set with literal conditions", "[`von``vom`]", 0},
      {"set with a condition and letters", "[N`of`]V", 2},
      {"set with a marker condition", "[NV!gen!]", 1},
      {"set condition not met", "[N`to`]", 0},
      {"negated set with a met condition", "~[V`of`]", 0},
      {"negated set with conditions not met", "~[V`to`]", 1},
      {"gap ending at a literal", "<$>`neither`", 3},
      {"spanning gap between two literals", "`of`<$>`vom`", 4},
      {"gap ending at a marker", "<NV>!acc!", 3},
      {"gap whose conditions every word meets", "<`of``nor`>A", 3},
      {"gap with a word that meets no condition", "<`of`>A", 0},
      {"negated gap with its ending literal", "[NVEG]~<PV>`vom`", 0},
      {"literal ending element of a negated gap", "N~<PN>`neither`", 3},
  };
  for (const WordCase& c : cases) {
    ParserOn<CToRuParser> p;
    p.Sentence({{'N', "of", "gen)дом"}, {'V', "nor", "идти"}, {'A', "Neither", "acc)ни"}, {'D', "vom"}});
    // Four bytes are just enough for "off" and its terminator.
    p.words[1]->lemma = static_cast<char*>(zq_misc_calloc(1, 4));
    std::strcpy(p.words[1]->lemma, "off");
    EXPECT_EQ(p.MatchWordPattern(1, c.pattern), c.expected) << c.what << ": " << c.pattern;
  }
}

// Once a word has a head, literals and markers are tested on that head and no longer on the word
// itself: "house" and its gen mark match, while "group" and noun do not.
TEST(PatternMatcher, TheTestedWordIsTheLinkedHead) {
  ParserOn<CToRuParser> p;
  p.Sentence({{'N', "group", "noun)x"}, {'A', "big"}});
  in_word* head = ParserOn<CToRuParser>::MakeWord({'N', "house", "gen)дом"});
  p.words[1]->head = head;
  EXPECT_EQ(p.MatchWordPattern(1, "`house`"), 1);
  EXPECT_EQ(p.MatchWordPattern(1, "`group`"), 0);
  EXPECT_EQ(p.MatchWordPattern(1, "!gen!"), 1);
  EXPECT_EQ(p.MatchWordPattern(1, "!noun!"), 0);
  // The parser outlives the head by the rest of this scope, so the link is cut before the head is
  // released and the parser's word is not left pointing at freed memory.
  p.words[1]->head = nullptr;
  release_word(head);
}

TEST(PatternMatcher, MarkedNoun) {
  ParserOn<CToRuParser> p;
  p.Sentence({{'N', "a"}, {'N', "b"}, {'N', "c"}, {'V', "d"}});
  // Word 1 carries the flag in src_gram and word 2 in gram, so "@@" reaching 2 shows that either
  // field is enough. Word 3 is a noun without the flag, and word 4 has the flag but is a verb.
  p.words[1]->src_gram.w[1] = 1u << 7;
  p.words[2]->gram.w[1] = 1u << 7;
  p.words[4]->src_gram.w[1] = 1u << 7;
  EXPECT_EQ(p.MatchWordPattern(1, "@@"), 2);
  EXPECT_EQ(p.MatchWordPattern(3, "@"), 0);
  EXPECT_EQ(p.MatchWordPattern(3, "~@"), 3);
  EXPECT_EQ(p.MatchWordPattern(4, "@"), 0) << "the flag counts on a noun only";
}

// A gap's end lies below the bound given, also when the class string goes
// on past it.
TEST(PatternMatcher, GapEndsAreSearchedBelowTheBound) {
  ParserOn<CToRuParser> p;
  // The entries are D D V D V at 1 to 5 with the end bound at 6, so a bound of 7 takes in the
  // whole string. The bound is exclusive: with 3 the V at 3 is out of reach, and "<D>VD", which
  // ends at 4, needs a bound of at least 5.
  p.Classes("DDVDV");
  EXPECT_EQ(p.MatchPattern(p.words, p.cls_string, 1, 7, "<D>[V]"), 3);
  EXPECT_EQ(p.MatchPattern(p.words, p.cls_string, 1, 3, "<D>[V]"), 0);
  EXPECT_EQ(p.MatchPattern(p.words, p.cls_string, 1, 3, "<D>V"), 0);
  EXPECT_EQ(p.MatchPattern(p.words, p.cls_string, 1, 4, "<D>VD"), 0) << "the run must end below the bound";
  EXPECT_EQ(p.MatchPattern(p.words, p.cls_string, 1, 5, "<D>VD"), 4);
  EXPECT_EQ(p.MatchPattern(p.words, p.cls_string, 4, 5, "<$>[V]"), 0);
}

// Patterns also come from dictionary data: an element too long for its
// buffer does not match and reads nothing out of bounds.
TEST(PatternMatcher, OverlongElementsDoNotMatch) {
  ParserOn<CToRuParser> p;
  // The sentence is chosen so that short forms of three patterns, "[N]", "<D>N" and "[`of`]",
  // would match at 1. For those the 0 can only come from their length.
  p.Sentence({{'N', "of"}});
  std::string literal = "`" + std::string(500, 'a') + "`";
  std::string set = "[" + std::string(100, 'N') + "]";
  std::string gap = "<" + std::string(100, 'D') + ">N";
  std::string run = "<D>" + std::string(300, 'N');
  std::string conditions = "[";
  // Eleven conditions are one more than the set accepts; the last check of this test shows that
  // ten still match.
  for (int k = 0; k < 11; ++k) conditions += "`of`";
  conditions += "]";
  std::string longCondition = "[`" + std::string(45, 'o') + "`]";
  for (const std::string& pattern : {literal, set, gap, run, conditions, longCondition})
    EXPECT_EQ(p.MatchWordPattern(1, pattern.c_str()), 0) << pattern.substr(0, 12);
  EXPECT_EQ(p.MatchWordPattern(1, "[`of``of``of``of``of``of``of``of``of``of`]"), 1) << "ten conditions fit";
}

TEST(PatternMatcher, SetAndRunTests) {
  CParser p;
  // The first argument is the set and the second the letters tested. An empty run passes AllInSet
  // and fails AnyInSet, in line with the class cases where "<D>V" matches a lone V and "~<A>V"
  // does not.
  EXPECT_EQ(p.AllInSet("DK", ""), 1);
  EXPECT_EQ(p.AllInSet("DK", "DKD"), 1);
  EXPECT_EQ(p.AllInSet("DK", "DKA"), 0);
  EXPECT_EQ(p.AnyInSet("DK", ""), 0);
  EXPECT_EQ(p.AnyInSet("DK", "AAK"), 1);
  EXPECT_EQ(p.AnyInSet("DK", "AAN"), 0);
}

TEST(PatternMatcher, WordTestsOfEachSide) {
  in_word* w = ParserOn<CToRuParser>::MakeWord({'N', "Дом"_w1251});
  CToRuParser into;
  CFromRuParser outOf;
  EXPECT_EQ(into.IsWord(w, "Дом"_w1251), 1);
  EXPECT_EQ(into.IsWord(w, "дом"_w1251), 0) << "into Russian only ASCII case is folded";
  EXPECT_EQ(outOf.IsWord(w, "дом"_w1251), 1);
  // Written over the old text in place, which is possible because "Of" is shorter than the
  // three-letter word it replaces.
  std::strcpy(w->text, "Of");
  EXPECT_EQ(into.IsWord(w, "of"), 1);
  EXPECT_EQ(outOf.IsWord(w, "of"), 0) << "out of Russian ASCII letters are compared exactly";
  EXPECT_EQ(into.IsRuLetter("д"_c1251), 1);
  EXPECT_EQ(into.IsRuLetter('D'), 0);
  // The two parsers answer this test for opposite alphabets: 'D' passes here though it failed in
  // the other direction, so the method's name does not hold for both.
  EXPECT_EQ(outOf.IsRuLetter('D'), 1);
  release_word(w);
}

// A loop's table index is made once and shared by every thread that asks;
// other rows that come to stand at the same address get an index of their
// own, also on a thread that already holds the first one.
TEST(SharedRowIndex, OneIndexPerTableOnEveryThread) {
  static const char kFirst[] = "N V";
  static const char kSecond[] = "A N";
  static const char kOther[] = "V N";
  std::vector<RuleRow> rows = {RuleRow(kFirst, nullptr, 0), RuleRow(kSecond, nullptr, 0)};
  // Addresses are compared throughout, since the point is that callers get the very same index and
  // not merely an equal one.
  const RuleRowIndex* first = &SharedRowIndex(rows);
  const RuleRowIndex* onAnother = nullptr;
  // Joining at once makes the other thread's result visible here and ensures that it has finished
  // with rows before they are changed below.
  std::thread([&] { onAnother = &SharedRowIndex(rows); }).join();
  EXPECT_EQ(onAnother, first);
  EXPECT_EQ(&SharedRowIndex(rows), first);

  // Assigning to an element keeps the vector's storage, so the table has the same address and size
  // but other contents. An index looked up by address alone would now be stale.
  rows[0] = RuleRow(kOther, nullptr, 0);
  const RuleRowIndex& changed = SharedRowIndex(rows);
  EXPECT_NE(&changed, first);
  EXPECT_TRUE(changed.Of(rows));
  const RuleRowIndex* changedOnAnother = nullptr;
  // A new thread has to find the index of the changed rows too, not the one first made for this
  // address.
  std::thread([&] { changedOnAnother = &SharedRowIndex(rows); }).join();
  EXPECT_EQ(changedOnAnother, &changed);

  // With the first contents back, the first index is returned again, so it must have been kept
  // while the other one was in use.
  rows[0] = RuleRow(kFirst, nullptr, 0);
  EXPECT_EQ(&SharedRowIndex(rows), first);
}

}  // namespace
