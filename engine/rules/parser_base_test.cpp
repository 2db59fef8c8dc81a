/*
 * Exercises the parser driver, the bracket marking, the subject label tables and the sentence
 * listing on small sentences built in memory. Sentence() puts a boundary entry at each end, so the
 * first word given sits at index 1. DriverParser replaces the passes with stubs that append a
 * letter, which makes the path taken by Parse() readable as a string.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/cp_literal.h"
#include "engine/core/subject_labels.h"
#include "engine/rules/testing/parser_fixture.h"
#include "engine/rules/word_dump.h"

using namespace zq::literals;
using zq::testing::ParserOn;

namespace {

// A parser whose passes note their order and whose first analysis gives
// the value asked for.
class DriverParser : public CToRuParser {
 public:
  // The default of 1 lets Parse() go on to the later passes; the trace test relies on it.
  short analysis = 1;
  std::string order;
  short SyntAnalys() override {
    order += "A";
    return analysis;
  }
  short PreTransfer() override {
    order += "P";
    return 0;
  }
  short ChooseVariant() override {
    order += "C";
    return 0;
  }
  short PostTransfer() override {
    order += "T";
    return 0;
  }
  short Mark() const { return sentence_mark; }
};

TEST(ParserDriver, TransferRunsOnlyAfterAnAnalysisOfOne) {
  // 2 and -1 show that the driver compares with one and does not merely test for nonzero.
  for (short result : {0, 1, 2, -1}) {
    DriverParser p;
    p.analysis = result;
    p.Parse('?', 0);
    EXPECT_EQ(p.order, result == 1 ? "APCT" : "A") << result;
    // The mark is stored even when the analysis stops the run.
    EXPECT_EQ(p.Mark(), '?');
  }
}

TEST(ParserDriver, OpenWithoutAnEngineClosesAndSucceeds) {
  ParserOn<CToRuParser> p;
  ASSERT_EQ(p.IsParserOpen(), 1);
  EXPECT_EQ(p.OpenParser(nullptr), 1);
  EXPECT_EQ(p.IsParserOpen(), 0);
  EXPECT_EQ(p.cls_string, nullptr);
}

TEST(ParserDriver, BaseOperations) {
  ParserOn<CParser> p;
  EXPECT_EQ(p.SyntCorr(), 0);
  EXPECT_EQ(p.ReservedPass(), 0);
  EXPECT_EQ(p.PrepRelations(), 0);
  EXPECT_EQ(p.GroupAgreement(nullptr, nullptr), 1);
}

TEST(ParserDriver, MarkBrackets) {
  ParserOn<CToRuParser> p;
  p.Sentence({{'[', "["}, {']', "]"}, {'?', "_x"}, {'?', "x_"}, {'<', "<"}, {'>', ">"}});
  // The class lives both in the word and in cls_string, so the two are set together.
  p.words[0]->cls = p.cls_string[0] = '[';
  p.words[7]->cls = p.cls_string[7] = '>';
  p.MarkBrackets();
  // Entry 3, "_x", turns into '_' because its underscore leads; entry 4, "x_", keeps '?'.
  EXPECT_EQ(p.ClassString(), "[йй_?йй>"_w1251) << "the first and the last entry stay";
  // The cast is needed because this letter lies above 127 and would be negative in a signed char.
  EXPECT_EQ(static_cast<unsigned char>(p.words[1]->cls), "й"_c1251);
  EXPECT_EQ(p.words[3]->cls, '_');
}

// A label found in the sentence's table is counted there, not in the
// table of the whole text.
TEST(SubjectLabelsOfRules, NoteLabelCountsInTheTableOfItsKind) {
  ParserOn<CToRuParser> p;
  CEngine& e = p.Engine();
  addlab(&e, 1, "time", 0, 0);
  EXPECT_EQ(p.NoteLabel("time", 1), 1);
  // addlab() counted the first occurrence, and NoteLabel() made it two.
  EXPECT_EQ(e.GetLabelTable(1)->records[0].occurrences, 2u);
  EXPECT_EQ(e.GetLabelTable(0)->count, 0u) << "nothing lands in the other table";
  EXPECT_EQ(p.NoteLabel("time", 0), 0);
  EXPECT_EQ(p.NoteLabel("tim", 1), 0) << "names compare exactly";
  EXPECT_EQ(p.NoteLabel("time", 2), 0);
}

TEST(SubjectLabelsOfRules, TakeLabels) {
  ParserOn<CToRuParser> p;
  CEngine& e = p.Engine();
  p.Sentence({{'N', "a", "comp)med)компьютер"_w1251}, {'N', "b", "longlabel)x"}, {'N', "c", "a;b)c"}});
  char* rest = p.TakeLabels(&e, p.words[1]->tran, p.words[1]);
  EXPECT_STREQ(rest, "компьютер"_w1251);
  EXPECT_EQ(p.words[1]->tran, rest);
  EXPECT_EQ(p.words[1]->feat, 'S');
  // Both labels, "comp" and "med", are entered in each table, in text order.
  EXPECT_EQ(e.GetLabelTable(0)->count, 2u);
  EXPECT_EQ(e.GetLabelTable(1)->count, 2u);
  EXPECT_STREQ(e.GetLabelTable(1)->records[1].name, "med");

  char* before = p.words[2]->tran;
  EXPECT_EQ(p.TakeLabels(&e, before, p.words[2]), before) << "no ')' in the first eight characters";
  EXPECT_EQ(p.words[2]->feat, 0);
  before = p.words[3]->tran;
  EXPECT_EQ(p.TakeLabels(&e, before, p.words[3]), before) << "a ';' comes first";
}

TEST(WordListing, ShowsClassesTextsGroupsAndFields) {
  ParserOn<CToRuParser> p;
  p.Sentence({{'N', "dogs", "собаки"_w1251}, {static_cast<char>("Й"_c1251), "Ann"}});
  in_word* member = ParserOn<CToRuParser>::MakeWord({'A', "big", "большие"_w1251});
  p.words[1]->grp_first = p.words[1]->grp_last = member;
  p.words[1]->old_cls = 'N';
  p.words[1]->entry_cls = 'Z';
  p.words[1]->agr[zq::kAgrNumber] = 1;
  p.words[1]->state = 3;
  // Unset fields are left out, so "Ann" has no arrow; group members are indented under their head.
  EXPECT_EQ(p.DumpSentence(),
            "0 * \"<s>\"\n"
            "1 N \"dogs\" -> \"собаки\" entry=Z old=N state=3 agr0=1\n"
            "    + A \"big\" -> \"большие\"\n"
            "2 Й \"Ann\"\n"
            "3 * \"</s>\"\n");
}

TEST(WordListing, TheTraceShowsEachPass) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* trace = open_memstream(&text, &size);
  zq::SetParserTrace(trace);
  {
    DriverParser p;
    p.Parse('.', 0);
  }
  // Detached before the close, so that no later parser writes to a closed stream.
  zq::SetParserTrace(nullptr);
  // open_memstream guarantees text and size only after a flush or close, and the caller must free
  // the buffer.
  std::fclose(trace);
  EXPECT_EQ(std::string(text, size), "-- analysis\n-- pre-transfer\n-- lexical choice\n-- transfer\n");
  std::free(text);
}

}  // namespace
