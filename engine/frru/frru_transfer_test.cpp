// The French to Russian pre-transfer and post-transfer: each hand-coded
// case through the rule loop with its own row and a sentence made for it,
// and the whole passes on short sentences (the adjective put in front of
// its noun, the correction of a question, the closing walk).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "common/misc.h"
#include "common/misc_heap.h"
#include "engine/frru/frru_parser.h"
#include "engine/lookup/class_letters.h"
#include "engine/frru/frru_tables.h"
#include "engine/rules/testing/parser_fixture.h"
#include "engine/rules/word_dump.h"

using namespace zq::literals;
using namespace zq::names;

namespace {

// The using-declarations make the parser's case handlers callable from the tests, so that one rule
// can be tried without running a whole pass. Slot 0 of the view is the opening sentence mark, so a
// test's first word is W(1).
class FrRu : public zq::testing::ParserOn<CFrRuParser> {
 public:
  using CFrRuParser::FrPostTran1Case;
  using CFrRuParser::FrPostTran2Case;
  using CFrRuParser::FrPreTran1Case;
  using CFrRuParser::FrPreTran3Case;
  using CFrRuParser::FrPreTran4Case;

  enum class Table { kPre1, kPre3, kPre4, kPost1 };
  // Runs a single row of a table, picked by its position there. The tests pass fixed positions, so
  // a row inserted or moved in a table changes which rule they exercise. r must lie inside the
  // chosen table.
  void Row(Table t, int r) {
    const RuleRow* rows = t == Table::kPre1   ? zq::frru::kPreTran1Rows
                          : t == Table::kPre3 ? zq::frru::kPreTran3Rows
                          : t == Table::kPre4 ? zq::frru::kPreTran4Rows
                                              : zq::frru::kPostTran1Rows;
    // The span holds one row, so no other rule can act on the sentence and blur the result.
    RunRuleTable(std::span<const RuleRow>(&rows[r], 1), RuleScan{}, [this, t](const RuleRow& row, RuleMatch& m) {
      switch (t) {
        case Table::kPre1: return FrPreTran1Case(row, m);
        case Table::kPre3: return FrPreTran3Case(row, m);
        case Table::kPre4: return FrPreTran4Case(row, m);
        // kPost1 lands here. A new table needs its own branch both in this switch and in the
        // choice of rows above, or it would run post-transfer rows.
        default: return FrPostTran1Case(row, m);
      }
    });
  }
  in_word* W(int i) { return words[i]; }
  // Looks a word up by its exact text, for use after a pass that may have shifted the view's
  // indices. It returns the first match in the queue, or null, which the callers don't test for.
  in_word* Find(const char* text) {
    for (in_word* w = first_word(Queue()); w != nullptr; w = next_word(w))
      if (std::string(w->text) == text) return w;
    return nullptr;
  }
};

// ---- Pre-transfer ----

TEST(FrRuPreTransfer, RepeatedPrepositionByItsFirstTwoLetters) {
  // Only the first two letters are compared: "des" repeats "de".
  struct Case {
    const char* second;
    bool dropped;
  } cases[] = {{"de", true}, {"des", true}, {"dans", false}, {"du", false}, {"d", false}};
  // Each case gets a new parser, because running the row changes the sentence.
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence({{'P', "de"}, {'N', "maison"}, {'C', "et"}, {'P', c.second}, {'N', "chien"}});
    p.Row(FrRu::Table::kPre1, 16);
    EXPECT_EQ(p.ViewTexts(), std::string("<s> de maison et ") + (c.dropped ? "" : std::string(c.second) + " ") + "chien </s>")
        << c.second;
  }
}

TEST(FrRuPreTransfer, AdjectiveAfterItsNounGoesInFront) {
  FrRu p;
  p.Sentence({{'T', "la"}, {'N', "voiture"}, {'A', "rouge"}, {'V', "roule"}});
  // The result 1 doesn't mean that a word moved: the empty sentence below returns 1 as well.
  EXPECT_EQ(p.PreTransfer(), 1);
  EXPECT_EQ(p.QueueTexts(), "<s> la rouge voiture roule </s>");
}

TEST(FrRuPreTransfer, CapitalOfThePlaceStaysWithThePlace) {
  FrRu p;
  p.Sentence({{'N', "Voiture"}, {'A', "rouge"}});
  p.PreTransfer();
  EXPECT_EQ(p.QueueTexts(), "<s> rouge voiture </s>");
  // A name keeps its capital.
  FrRu q;
  q.Sentence({{'N', "Paris"}, {'A', "moderne"}});
  // The mark has to be set before the pass runs. Without it the noun would be treated like
  // "Voiture" above and lose its capital.
  Set(q.W(1), sem::kName);
  q.PreTransfer();
  EXPECT_EQ(q.QueueTexts(), "<s> moderne Paris </s>");
}

TEST(FrRuPreTransfer, QuestionCorrectedOnlyForAQuestion) {
  for (short mark : {'?', '.'}) {
    FrRu p;
    p.Sentence({{'V', "vient"}, {'X', "est"}, {'d', "ici"}});
    // The words are the same in both rounds, so the mark alone decides whether "ici" goes from
    // class d to A.
    p.sentence_mark = mark;
    p.PreTransfer();
    EXPECT_EQ(p.Find("ici")->cls, mark == '?' ? 'A' : 'd') << static_cast<char>(mark);
  }
}

TEST(FrRuPreTransfer, ClauseCommasByTheirNeighbours) {
  // Action 60: a comma or conjunction after no verb joins (&); the walk
  // stops at a sentence bound and leaves inner commas alone.
  FrRu p;
  p.Sentence({{'P', "de"}, {'N', "Paul"}, {',', ","}, {'N', "Marie"}, {'C', "et"}});
  p.Row(FrRu::Table::kPre3, 26);
  EXPECT_EQ(p.ClassString(), "*PN&NC*");
  FrRu q;
  q.Sentence({{'P', "de"}, {'N', "Paul"}, {',', ","}, {'N', "Marie"}, {'C', "et"}});
  // This subkind is the only difference from the first sentence, and it makes the comma an inner
  // one: its class stays ',' where the other became '&'.
  q.W(3)->subkind = '=';
  q.Row(FrRu::Table::kPre3, 26);
  EXPECT_EQ(q.ClassString(), "*PN,NC*");
}

TEST(FrRuPreTransfer, PossessiveOfTheFirstPersonIsSvoi) {
  FrRu p;
  p.Sentence({{'R', "je"}, {'V', "vois"}, {'O', "mon"}, {'N', "chat"}});
  p.W(1)->agr[kAgrPerson] = 1;
  p.W(3)->agr[kAgrPerson] = 1;
  p.Row(FrRu::Table::kPre4, 5);
  EXPECT_STREQ(p.W(3)->tran, "свой"_w1251);
  FrRu q;
  q.Sentence({{'R', "nous"}, {'V', "voyons"}, {'O', "mon"}, {'N', "chat"}});
  q.W(1)->agr[kAgrPerson] = 1;
  // Person 1 matches in both sentences; only the subject's number differs. With number 1 (nous)
  // the possessive must be left without свой.
  q.W(1)->agr[kAgrNumber] = 1;
  q.W(3)->agr[kAgrPerson] = 1;
  q.Row(FrRu::Table::kPre4, 5);
  EXPECT_STREQ(q.W(3)->tran, "");
}

TEST(FrRuPreTransfer, OneWordAndEmptySentences) {
  FrRu p;
  p.Sentence({});
  EXPECT_EQ(p.PreTransfer(), 1);
  FrRu q;
  q.Sentence({{'N', "chat"}});
  q.sentence_mark = '?';
  EXPECT_EQ(q.PreTransfer(), 1);
  EXPECT_EQ(q.ClassString(), "*N*");
}

// ---- Post-transfer ----

TEST(FrRuPostTransfer, PronounAndAuxiliaryPair) {
  FrRu p;
  p.Sentence({{'R', "se"}, {'Y', "est"}});
  p.W(2)->agr[kAgrTense] = 1;
  Set(p.W(1), src::kFlagSmallN);
  p.Row(FrRu::Table::kPost1, 0);
  EXPECT_EQ(p.ClassString(), "*rx*");
  EXPECT_STREQ(p.W(1)->tran, "");
}

TEST(FrRuPostTransfer, GroupWithoutAKeyWordPairsNothing) {
  // Action 1 pairs a group's key word with the preposition after it; a
  // group that has none is passed over, not followed.
  for (bool withKey : {false, true}) {
    FrRu p;
    p.Sentence({{'N', "w1"}, {'P', "w2"}});
    p.W(1)->sem.w = (1u << 20) | (1u << 6);
    p.W(2)->sem.w = (1u << 20) | (1u << 6);
    p.W(1)->head = withKey ? p.W(1) : nullptr;
    // The match over words 1 and 2 is built by hand, since the handler is called directly and no
    // matcher fills it in.
    RuleMatch m{1, 2, 2};
    EXPECT_TRUE(p.FrPostTran2Case(zq::frru::kPostTran2Rows[0], m));
    // The handler returns true with or without a key word, so only feat shows whether a pair was
    // made. The cast matters: д is 228 in Windows-1251, which a signed char would hold as -28.
    EXPECT_EQ(static_cast<unsigned char>(p.W(2)->feat), withKey ? "д"_c1251 : 0);
  }
}

TEST(FrRuPostTransfer, NegatingConjunctionPutsNotInFrontOfItsVerb) {
  // The conjunction's gap holds at least one word.
  FrRu p;
  p.Sentence({{'J', "sans"}, {'R', "il"}, {'V', "dort"}});
  Set(p.W(1), src::kNegation);
  p.PostTransfer();
  // The negation goes into the prefix, with its own trailing space, and not into the verb's
  // translation.
  EXPECT_STREQ(p.Find("dort")->prefix_tran, "не "_w1251);
}

TEST(FrRuPostTransfer, RelativeWhichIsInserted) {
  const char kSha = static_cast<char>("Ш"_c1251);
  FrRu p;
  p.Sentence({{kSha, "dont"}, {'N', "chat"}, {'V', "dort"}});
  p.PostTransfer();
  EXPECT_EQ(p.ClassString(), std::string("*") + kSha + "NLV*");
  // The inserted L word has taken index 3, which pushes "dort" from 3 to 4.
  EXPECT_STREQ(p.W(3)->tran, "который"_w1251);
  EXPECT_EQ(p.W(3)->agr[kAgrCase], 2);
}

TEST(FrRuPostTransfer, ConjunctionOfPurposeIsWrittenOnce) {
  FrRu p;
  p.Sentence({{'V', "veut"}, {'s', "que"}, {'N', "Paul"}, {'V', "vienne"}, {'V', "veut"}, {'s', "que"}, {'N', "Marie"},
              {'V', "vienne"}});
  Set(p.W(1), src::kPurposeClause);
  Set(p.W(5), src::kPurposeClause);
  p.PostTransfer();
  // Words 1 to 4 are the first clause and 5 to 8 the second. The first "que" carries the
  // conjunction with its comma, its verb at 4 goes into the past, and the second "que" at 6 stays
  // empty.
  EXPECT_STREQ(p.W(2)->tran, ", чтобы"_w1251);
  EXPECT_EQ(p.W(4)->agr[kAgrTense], 1);
  EXPECT_STREQ(p.W(6)->tran, "");
}

TEST(FrRuPostTransfer, ImperativeIsMarkedAndKeepsItsPerson) {
  FrRu p;
  p.Sentence({{'V', "parlez"}, {'D', "lentement"}});
  p.W(1)->agr[kAgrPerson] = 2;
  p.W(1)->agr[kAgrNumber] = 1;
  p.PostTransfer();
  // Only this bit is tested, so other flags may be set on the verb without failing the test.
  EXPECT_EQ(p.W(1)->agr[kAgrFlags] & 4, 4);
  EXPECT_EQ(p.W(1)->agr[kAgrPerson], 2);
}

TEST(FrRuPostTransfer, ClosingWalkClearsTheWorkingClasses) {
  FrRu p;
  p.Sentence({{'T', "le"}, {'N', "chat"}, {'g', "dormant"}, {'A', "fermé"}});
  p.W(4)->entry_cls = 'E';
  EXPECT_EQ(p.PostTransfer(), 0);
  EXPECT_EQ(p.ViewTexts(), "<s> chat dormant fermé </s>");
  EXPECT_EQ(p.ClassString(), "*NGA*");
  // The article has left the view, so index 3 is now "fermé", which was word 4 when its entry
  // class was set above.
  EXPECT_EQ(p.W(3)->agr[kAgrAspect], 1);
}

TEST(FrRuPostTransfer, OneWordSentenceRunsOnlyTheWalk) {
  FrRu p;
  p.Sentence({{'T', "le"}});
  EXPECT_EQ(p.PostTransfer(), 0);
  EXPECT_EQ(p.ClassString(), "**");
}

// ---- The listing of every pass ----

TEST(FrRuParse, TheTraceShowsEveryPass) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* trace = open_memstream(&text, &size);
  zq::SetParserTrace(trace);
  {
    // The inner block destroys the parser while the trace stream is still open.
    FrRu p;
    p.Sentence({{'N', "chat"}, {'A', "noir"}});
    p.Parse('.', 0);
  }
  zq::SetParserTrace(nullptr);
  // The stream is detached from the parser first, then closed. Closing it brings text and size up
  // to date, so neither may be read earlier; the buffer is then the test's to free.
  std::fclose(trace);
  std::string stages;
  const std::string listing(text, size);
  // Each round copies one heading up to its line end and goes on from there. If the last heading
  // had no newline, the position would become npos and the next search would end the loop.
  for (std::size_t at = 0; (at = listing.find("-- ", at)) != std::string::npos; at = listing.find('\n', at))
    stages += listing.substr(at, listing.find('\n', at) - at) + ";";
  EXPECT_EQ(stages, "-- analysis;-- pre-transfer;-- lexical choice;-- transfer;");
  // After the pre-transfer the adjective stands in front of its noun.
  const std::size_t pre = listing.find("-- pre-transfer");
  ASSERT_NE(pre, std::string::npos);
  // The leading newline ties the 1 to the start of a line, so word 11 can't match, and the search
  // starts at the pre-transfer heading to skip the listing of the analysis.
  EXPECT_NE(listing.find("\n1 A \"noir\"", pre), std::string::npos) << listing;
  std::free(text);
}

TEST(FrRuParse, LexicalChoiceRunsAfterTheAnalysis) {
  // The context variant of the noun ("A" before a verb: an adjective reading
  // with its own translation) is chosen once the analysis lets the
  // transfer run.
  FrRu p;
  p.Sentence({{'N', "rouge", "красный"_w1251}, {'V', "roule"}});
  in_word* w = p.W(1);
  w->vars = static_cast<in_var*>(zq_misc_calloc(kVarCount, sizeof(in_var)));
  ASSERT_NE(w->vars, nullptr);
  strncpy0(w->vars[0].pattern, "V", kVarPatternMax);
  // The first letter is the class the variant gives the word, and its translation follows: hence
  // class A and a translation that begins with "алый".
  strncpy0(w->vars[0].text, "Aалый\\\\a"_w1251, kVarTextMax);
  w->var_count = 1;
  p.Parse('.', 0);
  EXPECT_EQ(p.ClassString(), "*AV*");
  // rfind from position 0 tests only how the translation begins, so whatever follows "алый" is
  // left open.
  EXPECT_EQ(std::string(w->tran).rfind("алый"_w1251, 0), 0u);
}

}  // namespace
