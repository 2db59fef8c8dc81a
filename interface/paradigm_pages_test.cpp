/*
 * Opens the grammar sheet on sample words and checks the paradigm page from three sides: the
 * values of its controls, the candidate it got from the kernel, and the grammar text left in the
 * word. A test builds a GramWord, sets up its record, opens a sheet on it and sends dialog events
 * to the page or to the sheet. Controls are read back by id after an event. The sheet works on the
 * record of the word, so the word is made before the sheet, and its grammar buffer shows what the
 * page has written.
 */
#include "interface/paradigm_pages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/cp_literal.h"
#include "common/gram_text.h"
#include "interface/gram_sheet.h"
#include "interface/testing/app_fixture.h"
#include "interface/testing/gram_fixture.h"

using namespace zq::literals;
using zqwin::test_support::GramWord;

namespace zqwin {
namespace {

// A check box event carries the new state as text, "1" or "0", not a request to toggle.
DialogEvent Tick(int id, bool on) { return {id, EventKind::kChange, on ? "1" : "0"}; }
// The spin event carries a relative step: Spin(-1) sends "-1", one candidate back, not candidate
// number -1.
DialogEvent Spin(int step) { return {kGramSpin, EventKind::kChange, std::to_string(step)}; }

std::string Value(const CGramDlg& page, int id) {
  auto controls = page.Controls();
  const DialogControl* c = FindControl(controls, id);
  return c ? c->value : "<none>";
}

// The caller passes a vector it keeps, because the pointer refers to an element of it.
const DialogControl* Control(const std::vector<DialogControl>& controls, int id) { return FindControl(controls, id); }

// The paradigm number the grammar text carries.
int TextParadigm(const char* text, char cls) {
  GRAMINFO g{};
  // Preset to the "no number" value, so that the zero of the cleared structure is not mistaken for
  // a paradigm number read from the text.
  zq::GrPut(g, zq::kGrParaNumber, kNoParadigmNumber);
  StrToGram(text, nullptr, &g, nullptr, cls, nullptr);
  return static_cast<int>(zq::GrGet(g, zq::kGrParaNumber));
}

class ParadigmPagesTest : public test_support::WithRussianKernel {
 protected:
  // The sheet of a Russian word as the word builder opens it for the
  // grammar of translation words, on its paradigm page.
  std::unique_ptr<CGramSheet> OpenSheet(GramWord& w) {
    // The record is handed over as it stands now, so a test that wants another origin or language
    // pair changes w.record before this call.
    auto sheet = std::make_unique<CGramSheet>(w.record, *service_, nullptr);
    // The page is found by its type, so the tests need not know its place among the tabs. With
    // several paradigm pages the last one would stay selected.
    for (int p = 0; p < sheet->pageCount(); ++p)
      if (dynamic_cast<ParadigmPage*>(&sheet->page(p))) sheet->SelectPage(p);
    return sheet;
  }
  // A cast to a reference throws when the active page is of another type, so a test cannot go on
  // with the wrong page.
  ParadigmPage& Page(CGramSheet& sheet) { return dynamic_cast<ParadigmPage&>(sheet.page(sheet.activePage())); }
};

TEST_F(ParadigmPagesTest, ANounShowsItsFormsAndItsParadigmGoesIntoTheText) {
  GramWord w("ENRU", 'N', "", "стол"_w1251, "", 2);
  auto sheet = OpenSheet(w);
  ASSERT_EQ(sheet->PageTemplates(), (std::vector<int>{1229, 1303, 1233}));
  ParadigmPage& page = Page(*sheet);
  // Spot checks at both ends of the table and between them: a shift of the rows by one would put a
  // neighbouring case into these edits.
  EXPECT_EQ(Value(page, 901), "стол"_w1251);       // nominative singular
  EXPECT_EQ(Value(page, 902), "стола"_w1251);      // genitive singular
  EXPECT_EQ(Value(page, 908), "столов"_w1251);     // genitive plural
  EXPECT_EQ(Value(page, 912), "столах"_w1251);     // prepositional plural
  auto controls = page.Controls();
  const auto& rows = ParadigmRowsOf('N');
  for (const auto& [edit, check] : rows) {
    // The check box has to agree with the edit beside it: a form the word lacks shows an empty
    // edit and "0".
    bool has = !Control(controls, edit)->value.empty();
    EXPECT_EQ(Control(controls, check)->value, has ? "1" : "0") << edit;
    // Opened from the word builder: nothing can be edited.
    EXPECT_FALSE(Control(controls, edit)->enabled) << edit;
  }
  EXPECT_FALSE(Control(controls, kGramSave)->visible);
  // The event is refused and the old text must still be there afterwards, since the edits of this
  // page are disabled.
  EXPECT_FALSE(sheet->Apply({901, EventKind::kChange, "стул"_w1251}));
  EXPECT_EQ(Value(page, 901), "стол"_w1251);
  // One candidate: the spin control stays off.
  EXPECT_EQ(page.paradigm().count, 1);
  EXPECT_FALSE(Control(controls, kGramSpin)->enabled);
  int number = static_cast<int>(GetParaNum(page.paradigm().value));
  // The heading reads "# number:base (candidates)". A paradigm numbered 5 with base 0 and one
  // candidate would be "# 5:0 (1)".
  EXPECT_EQ(Value(page, kGramParadigm), "# " + std::to_string(number) + ":0 (1)");
  // No event was accepted before this point, so showing the page is enough to put the number into
  // the grammar text.
  EXPECT_EQ(TextParadigm(w.grammar, 'N'), number) << w.grammar;
  EXPECT_EQ(w.classBuffer[0], 'N');
  // The noun page shows the same paradigm.
  sheet->SelectPage(0);
  EXPECT_EQ(Value(sheet->page(0), kGramParadigm), "# " + std::to_string(number) + ":0 (1)");
}

// Control ids cannot be computed as 901 plus the row. In the adjective table row 6 is 907, but row
// 12 is 919 and row 19 is 925; in the verb table row 7 is 906. ParadigmRowsOf holds the mapping.
TEST_F(ParadigmPagesTest, AdjectiveAndVerbRowsHoldTheirForms) {
  {
    GramWord w("ENRU", 'A', "", "красный"_w1251, "", 2);
    auto sheet = OpenSheet(w);
    ASSERT_EQ(sheet->PageTemplates(), (std::vector<int>{2229, 1204}));
    ParadigmPage& page = Page(*sheet);
    EXPECT_EQ(Value(page, 901), "красный"_w1251);   // row 0
    EXPECT_EQ(Value(page, 907), "красная"_w1251);   // row 6
    EXPECT_EQ(Value(page, 919), "красные"_w1251);   // row 12
    EXPECT_EQ(Value(page, 925), "красное"_w1251);   // row 19, neuter nominative
    EXPECT_EQ(Value(page, 926), "красней"_w1251);   // row 20, the comparative in -ей
  }
  {
    GramWord w("ENRU", 'V', "", "читать"_w1251, "", 2);
    auto sheet = OpenSheet(w);
    ASSERT_EQ(sheet->PageTemplates(), (std::vector<int>{1238, 1302}));
    ParadigmPage& page = Page(*sheet);
    EXPECT_EQ(Value(page, 901), "читать"_w1251);   // row 0, the infinitive
    EXPECT_EQ(Value(page, 902), "читаю"_w1251);    // row 1
    EXPECT_EQ(Value(page, 906), "читал"_w1251);    // row 7, past masculine
  }
}

TEST_F(ParadigmPagesTest, ALatinLemmaNeverReachesTheKernel) {
  GramWord w("ENRU", 'N', "", "table", "", 2);
  auto sheet = OpenSheet(w);
  ParadigmPage& page = Page(*sheet);
  // The call counter of the service stays at zero: a lemma in Latin letters is turned away before
  // the kernel is asked, and the rows stay empty and unticked.
  EXPECT_EQ(service_->calls, 0);
  EXPECT_EQ(Value(page, kGramParadigm), "No Paradigm");
  for (const auto& [edit, check] : ParadigmRowsOf('N')) {
    EXPECT_EQ(Value(page, edit), "");
    EXPECT_EQ(Value(page, check), "0");
  }
}

TEST_F(ParadigmPagesTest, VerbRowsThatHangOnAParticiple) {
  GramWord w("ENRU", 'V', "", "читать"_w1251, "", 2);
  // With this cleared the page accepts edits and ticks, which the noun test above sees refused.
  w.record.fromWordBuilder = 0;
  w.record.pair = "RUEN";
  w.record.controlId = 0;  // a part of an entry, the pair read from its Russian side
  w.record.listKind = 2;
  auto sheet = OpenSheet(w);
  ParadigmPage& page = Page(*sheet);
  ASSERT_EQ(page.TemplateId(), 1302);
  const auto& rows = ParadigmRowsOf('V');
  auto edit = [&](int row) { return rows[static_cast<std::size_t>(row)].first; };
  auto check = [&](int row) { return rows[static_cast<std::size_t>(row)].second; };
  // Rows 22 and 23 must be ticked at the start, or unticking them below would prove nothing.
  ASSERT_EQ(Value(page, check(22)), "1") << "читаемый";
  ASSERT_EQ(Value(page, check(23)), "1");
  // One event on row 22 has to clear four dependent rows, both the check box and the text.
  ASSERT_TRUE(page.Apply(Tick(check(22), false)));
  for (int r = 23; r <= 26; ++r) {
    EXPECT_EQ(Value(page, check(r)), "0") << r;
    EXPECT_EQ(Value(page, edit(r)), "") << r;
  }
  int number = static_cast<int>(GetParaNum(page.paradigm().value));
  // Losing row 22 leaves the heading without a flag letter; only the loss of row 17 adds the 'e'
  // tested next.
  EXPECT_EQ(Value(page, kGramParadigm), "# " + std::to_string(number) + ":0 (1)");

  ASSERT_EQ(Value(page, check(17)), "1") << "читанный";
  ASSERT_TRUE(page.Apply(Tick(check(17), false)));
  EXPECT_EQ(Value(page, kGramParadigm), "# " + std::to_string(number) + "e:0 (1)");
  for (int r = 18; r <= 21; ++r) EXPECT_EQ(Value(page, check(r)), "0") << r;
  // The grammar text has no space after the sign: a paradigm numbered 5 appears as "#5e" here and
  // as "# 5e:0 (1)" in the heading.
  EXPECT_NE(std::strstr(w.grammar, ("#" + std::to_string(number) + "e").c_str()), nullptr) << w.grammar;
  // Ticked again: the flag goes.
  ASSERT_TRUE(page.Apply(Tick(check(17), true)));
  EXPECT_EQ(Value(page, kGramParadigm), "# " + std::to_string(number) + ":0 (1)");

  // Save gives the kernel the forms as the page shows them.
  ASSERT_TRUE(page.Apply({edit(1), EventKind::kChange, "читаю-ка"_w1251}));
  ASSERT_TRUE(page.Apply({kGramSave, EventKind::kClick, ""}));
  // A changed form is reported as its row index, a space and the text, a removed one as the index
  // and a minus. Row 22 is still unticked from above, hence "22 -".
  EXPECT_NE(page.savedForms().find("1 "_w1251 + std::string("читаю-ка"_w1251)), std::string::npos)
      << page.savedForms();
  EXPECT_NE(page.savedForms().find("22 -"), std::string::npos) << page.savedForms();
  // An overlong form is refused with a message.
  EXPECT_FALSE(page.Apply({edit(1), EventKind::kChange, std::string(300, 'x')}));
  EXPECT_FALSE(sink_.messages().empty());
}

TEST_F(ParadigmPagesTest, SpinningThroughCandidatesKeepsEachOnesForms) {
  // A verb the dictionary lacks: its candidates are guessed from the ending.
  GramWord w("ENRU", 'V', "", "кудрячить"_w1251, "", 2);
  w.record.fromWordBuilder = 0;
  w.record.pair = "RUEN";
  w.record.controlId = 0;
  auto sheet = OpenSheet(w);
  ParadigmPage& page = Page(*sheet);
  // More than one candidate is needed here, since with a single one the spin control is off.
  ASSERT_GT(page.paradigm().count, 1);
  auto controls = page.Controls();
  EXPECT_TRUE(Control(controls, kGramSpin)->enabled);
  int first = page.currentCandidate();
  ParadigmValue firstValue = page.paradigm().value;
  ASSERT_TRUE(page.Apply(Spin(-1)));
  int second = page.currentCandidate();
  EXPECT_NE(second, first);
  EXPECT_NE(page.paradigm().value, firstValue);
  // Stepping also rewrites the number in the grammar text, so text and page name the same
  // paradigm.
  EXPECT_EQ(TextParadigm(w.grammar, 'V'), static_cast<int>(GetParaNum(page.paradigm().value))) << w.grammar;
  // An edited form of this candidate survives a step away and back.
  ASSERT_EQ(Value(page, 901), "кудрячить"_w1251);
  // The edit belongs to the candidate on show. The first candidate must still have its own
  // infinitive after the step forward, and the edited one must be back after the step away from
  // it.
  ASSERT_TRUE(page.Apply({901, EventKind::kChange, "кудрячиться"_w1251}));
  ASSERT_TRUE(page.Apply(Spin(1)));
  EXPECT_EQ(page.currentCandidate(), first);
  EXPECT_EQ(Value(page, 901), "кудрячить"_w1251);
  ASSERT_TRUE(page.Apply(Spin(-1)));
  EXPECT_EQ(page.currentCandidate(), second);
  EXPECT_EQ(Value(page, 901), "кудрячиться"_w1251);
}

TEST_F(ParadigmPagesTest, CancelAfterSteppingAndUntickingRestoresTheText) {
  // Three starting texts: empty, a flag without a number, and one that carries a paradigm number
  // already.
  for (const char* original : {"", "e", "tI#5"}) {
    SCOPED_TRACE(original);
    GramWord w("ENRU", 'V', original, "кудрячить"_w1251, "", 2);
    w.record.fromWordBuilder = 0;
    w.record.pair = "RUEN";
    // The whole buffer is compared, including the bytes after the terminator. The copy is taken
    // before the sheet opens, because showing the paradigm page can change the text by itself.
    std::string before(w.grammar, sizeof w.grammar);
    auto sheet = OpenSheet(w);
    ASSERT_EQ(sheet->page(sheet->activePage()).TemplateId(), 1302);
    ASSERT_TRUE(sheet->Apply(Spin(-1)));
    ASSERT_TRUE(sheet->Apply(Tick(ParadigmRowsOf('V')[17].second, false)));
    // Makes sure there is something to restore; otherwise Cancel could pass by doing nothing.
    EXPECT_NE(std::string(w.grammar, sizeof w.grammar), before);
    // A change on a second page follows, so Cancel has to take back the work of both pages.
    sheet->SelectPage(0);
    ASSERT_TRUE(sheet->Apply(Tick(1908, true)));
    ASSERT_TRUE(sheet->Apply({kIdCancel, EventKind::kClick, ""}));
    EXPECT_EQ(std::string(w.grammar, sizeof w.grammar), before);
  }
}

TEST_F(ParadigmPagesTest, AWordOfUnknownClassGetsThePagesOfItsPartsOfSpeech) {
  struct Case {
    const char* lemma;
    std::vector<int> templates;
  } cases[] = {
      {"стол"_w1251, {1229, 1303, 1233}},
      {"читать"_w1251, {1238, 1302, 1233}},
      {"простой"_w1251, {1229, 1303, 2229, 1204, 1233}},
      {"table", {}},
  };
  // A lemma that can be noun and adjective gets both sets of pages with 1233 once at the end, and
  // a Latin lemma gets no page at all.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lemma);
    GramWord w("ENRU", '?', "", c.lemma, "", 2);
    CGramSheet sheet(w.record, *service_, nullptr);
    EXPECT_EQ(sheet.PageTemplates(), c.templates);
  }
}

// The same through the engine of a real translation operation.
class ParadigmPagesOnTheEngine : public test_support::WithTranslation {};

TEST_F(ParadigmPagesOnTheEngine, TheEnginesKernelFillsThePage) {
  GramWord w("ENRU", 'N', "", "вода"_w1251, "", 2);
  // No service is passed, so the forms come from the engine's own kernel and not from the
  // fixture's.
  CGramSheet sheet(w.record);
  ASSERT_EQ(sheet.PageTemplates(), (std::vector<int>{1229, 1303, 1233}));
  sheet.SelectPage(1);
  // Without Russian data the engine finds no paradigm, which says nothing about the page, so the
  // test is skipped and not failed.
  if (Value(sheet.page(1), kGramParadigm) == "No Paradigm") GTEST_SKIP() << "the engine has no Russian data here";
  EXPECT_EQ(Value(sheet.page(1), 905), "водой"_w1251);
  EXPECT_GT(TextParadigm(w.grammar, 'N'), 0);
}

}  // namespace
}  // namespace zqwin
