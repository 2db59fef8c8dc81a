// The word-builder sheet: which pages each form has, and the texts of each
// page converted to and from UTF-8 by the language they are in.

#include "interface/word_builder_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "interface/sentence_editor.h"
#include "interface/testing/app_fixture.h"
#include "interface/text_catalog.h"
#include "interface/word_builder.h"
#include "platform/host_loop.h"

using namespace zq::literals;

namespace {

using namespace zqwin;

// Runs the sheet on a real application and translation operation. The word lists are shared by all
// pages and outlive a sheet, so they are emptied on both sides of each test.
class WordBuilderSheetTest : public test_support::WithTranslation {
 protected:
  void SetUp() override {
    WithTranslation::SetUp();
    // Menu language 0 gives the English messages the tests compare with. It needs the handle, so
    // the base SetUp() comes first.
    _SetMenuLanguage(h, 0);
    WordLists().EmptyAll();
  }
  void TearDown() override {
    WordLists().EmptyAll();
    WithTranslation::TearDown();
  }
  // Gives the tab ids in the order the sheet shows them, so a comparison checks the page order as
  // well as the set of pages.
  static std::vector<int> Tabs(const DialogModel& m) {
    std::vector<int> tabs;
    for (const DialogControl& c : m.Controls())
      if (c.kind == ControlKind::kTab) tabs.push_back(c.id);
    return tabs;
  }
  static std::string Value(const DialogModel& m, int id) {
    auto c = m.Controls();
    const DialogControl* x = FindControl(c, id);
    return x != nullptr ? x->value : "<none>";
  }
};

TEST_F(WordBuilderSheetTest, ThePagesOfEachForm) {
  // The flag is 1 in the first row alone: the second has a text, and the word-builder form does
  // not set it. The last row has the builder's tab only, as its mode is not 0.
  struct Case {
    const char* what;
    bool editorForm;
    const char* text;
    short mode;
    std::vector<int> tabs;
    int editorFlag;
  } cases[] = {
      {"post-editing the engine's sentence", true, nullptr, 0, {1225, 115, 2239}, 1},
      {"editing a text", true, "A text.", 1, {1225, 115, 2239}, 0},
      {"the word builder", false, nullptr, 0, {1225, 115, 2239}, 0},
      {"the word builder for the wizard", false, nullptr, 1, {115}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The number of arguments picks the form: text and mode make the editor form, dictionary, word
    // and mode the word-builder form.
    std::unique_ptr<WordBuilderSheet> sheet =
        c.editorForm ? std::make_unique<WordBuilderSheet>(*GetApp(), c.text, c.mode)
                     : std::make_unique<WordBuilderSheet>(*GetApp(), static_cast<const char*>(nullptr),
                                                          static_cast<const char*>(nullptr), c.mode);
    EXPECT_EQ(Tabs(*sheet), c.tabs);
    EXPECT_EQ(sheet->editorFlag(), c.editorFlag);
    EXPECT_EQ(sheet->editor() != nullptr, c.tabs.size() == 3);
  }
}

TEST_F(WordBuilderSheetTest, EachPagesTextsAreConvertedByTheirLanguage) {
  // German into Russian puts two code pages on one page: the source is in 1252 and the target in
  // 1251, so a single code page for the whole sheet would fail here.
  _SetLanguage(h, "DERU");
  WordBuilderSheet sheet(*GetApp(), "Die Straße ist lang."_w1252, 0);
  // The page holds "ß" as one byte, while the value read through Controls() has it as two.
  EXPECT_EQ(sheet.editor()->source(), "Die Straße ist lang."_w1252);
  EXPECT_EQ(Value(sheet, kEdSource), "Die Straße ist lang.") << "shown in UTF-8";
  ASSERT_TRUE(sheet.ApplyUtf8({kEdTarget, EventKind::kChange, "Улица длинная."}));
  EXPECT_EQ(sheet.editor()->target(), "Улица длинная."_w1251);
  EXPECT_EQ(Value(sheet, kEdTarget), "Улица длинная.");

  // The builder's tab has to be clicked first, because events and code pages are resolved on the
  // current page.
  ASSERT_TRUE(sheet.ApplyUtf8({115, EventKind::kClick, ""}));
  ASSERT_TRUE(sheet.ApplyUtf8({kWbWord, EventKind::kChange, "Straße"}));
  ASSERT_TRUE(sheet.ApplyUtf8({kWbTranslations, EventKind::kChange, "улица"}));
  EXPECT_EQ(sheet.builder()->word(), "Straße"_w1252);
  EXPECT_EQ(sheet.builder()->translations(), "улица"_w1251);
  EXPECT_EQ(Value(sheet, kWbWord), "Straße");
  // The dictionary fonts follow: German words Western, Russian Cyrillic.
  auto controls = sheet.Controls();
  // The font goes with the code page: the word is German, the translations are Russian.
  EXPECT_EQ(FindControl(controls, kWbWord)->font, FontRole::kLatin);
  EXPECT_EQ(FindControl(controls, kWbTranslations)->font, FontRole::kCyrillic);
  const std::string json = ControlsToJson(sheet);
  EXPECT_NE(json.find("\"value\":\"Straße\""), std::string::npos);
  EXPECT_NE(json.find("\"font\":\"latin\""), std::string::npos);
}

TEST_F(WordBuilderSheetTest, OpenedForTheWizardTheSheetEndsWhenTheWizardHas) {
  WordBuilderSheet wizardOnly(*GetApp(), static_cast<const char*>(nullptr), static_cast<const char*>(nullptr), 1);
  // In mode 1 the builder asks for the wizard as soon as it is made, with no click from the user.
  EXPECT_EQ(wizardOnly.builder()->TakeRequest(), kWbWizard);
  wizardOnly.WizardFinished();
  EXPECT_EQ(wizardOnly.state(), DialogState::kConfirmed);
  EXPECT_EQ(GetApp()->sheetConfirmed, 1);
  // Started from the builder's own button, the sheet stays open.
  WordBuilderSheet normal(*GetApp(), static_cast<const char*>(nullptr), static_cast<const char*>(nullptr), 0);
  // In mode 0 the editor is page 0, so the builder is page 1. No request is pending there, and
  // WizardFinished() changes nothing.
  ASSERT_TRUE(normal.SelectPage(1));
  EXPECT_EQ(normal.builder()->TakeRequest(), 0);
  normal.WizardFinished();
  EXPECT_EQ(normal.state(), DialogState::kOpen);
}

// On the word builder, OK and Cancel ask about what is not in a dictionary
// yet, the entry being typed with it: nothing is left behind without a word.
TEST_F(WordBuilderSheetTest, TheWordBuilderAsksBeforeLeavingAnUnsavedEntry) {
  // The two buttons take different ways to the same question: OK asks in Validate(), Cancel in
  // OnCancel().
  for (const int button : {kIdOk, kIdCancel}) {
    SCOPED_TRACE(button);
    // The lists and messages of the first turn would otherwise count in the second.
    WordLists().EmptyAll();
    sink.Clear();
    WordBuilderSheet sheet(*GetApp(), static_cast<const char*>(nullptr), static_cast<const char*>(nullptr), 0);
    ASSERT_TRUE(sheet.SelectPage(1));
    ASSERT_EQ(sheet.currentPage(), 1);
    WordBuilderPage& page = *sheet.builder();
    // Applied to the page itself, past the sheet's conversion, so the Cyrillic text is given in
    // 1251.
    ASSERT_TRUE(page.Apply({kWbWord, EventKind::kChange, "glorp"}));
    ASSERT_TRUE(page.Apply({kWbCode, EventKind::kSelect, "V verb"}));
    ASSERT_TRUE(page.Apply({kWbTranslations, EventKind::kChange, "читать"_w1251}));
    // "No": the sheet stays, the entry in its list.
    sink.Answer(platform::kIdNo);
    sheet.ApplyUtf8({button, EventKind::kClick, ""});
    EXPECT_EQ(sheet.state(), DialogState::kOpen);
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_NE(sink.messages()[0].text.find("unsaved words"), std::string::npos);
    // The button entered the typed parts before asking, so the list holds one full line: the word,
    // '*', the class letter V and the translation.
    EXPECT_EQ(WordLists().lines[kListEntries], (std::vector<std::string>{"glorp*Vчитать"_w1251}));
    // "Yes": it closes.
    sink.Answer(platform::kIdYes);
    sheet.ApplyUtf8({button, EventKind::kClick, ""});
    // Only "no longer open" is checked, since OK ends as confirmed and Cancel as cancelled.
    EXPECT_NE(sheet.state(), DialogState::kOpen);
  }
  // Nothing typed, nothing unsaved: nothing asked.
  WordLists().EmptyAll();
  sink.Clear();
  WordBuilderSheet quiet(*GetApp(), static_cast<const char*>(nullptr), static_cast<const char*>(nullptr), 0);
  ASSERT_TRUE(quiet.SelectPage(1));
  quiet.ApplyUtf8({kIdOk, EventKind::kClick, ""});
  EXPECT_EQ(quiet.state(), DialogState::kConfirmed);
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(WordBuilderSheetTest, UnsavedWordsAreAskedAboutBeforeTheEditorEmptiesTheLists) {
  WordBuilderSheet sheet(*GetApp(), "A text.", 0);
  WordLists().lines[kListNewWords] = {"glorp*Vчитать"_w1251};
  // The question goes by this mark, so a list filled directly needs it set by hand.
  WordLists().modified[kListNewWords] = true;
  // "No" keeps the sheet open with the words, for OK and for Cancel.
  sink.Answer(platform::kIdNo);
  // A "no" to OK is a failed validation, so the event returns false and sets an error. A "no" to
  // Cancel returns true, though the sheet stays open as well.
  EXPECT_FALSE(sheet.ApplyUtf8({kIdOk, EventKind::kClick, ""}));
  EXPECT_EQ(sheet.state(), DialogState::kOpen);
  EXPECT_EQ(sheet.error(), "There are unsaved words in the Word Builder.");
  sink.Answer(platform::kIdNo);
  EXPECT_TRUE(sheet.ApplyUtf8({kIdCancel, EventKind::kClick, ""}));
  EXPECT_EQ(sheet.state(), DialogState::kOpen);
  EXPECT_EQ(WordLists().lines[kListNewWords].size(), 1u);
  // "Yes" lets the editor go on, and its OK empties the lists.
  sink.Answer(platform::kIdYes);
  EXPECT_TRUE(sheet.ApplyUtf8({kIdOk, EventKind::kClick, ""}));
  EXPECT_EQ(sheet.state(), DialogState::kConfirmed);
  EXPECT_TRUE(WordLists().lines[kListNewWords].empty());
  // A quitting loop cancels without asking.
  WordBuilderSheet other(*GetApp(), "A text.", 0);
  // The mark alone would be enough for a question, even with the list empty, so the silence below
  // comes from the quitting loop.
  WordLists().modified[kListNewWords] = true;
  sink.Clear();
  platform::HostLoop loop;
  // The loop has quit before the sheet runs, so RunModal() ends at once with a cancelled sheet.
  loop.Quit();
  EXPECT_EQ(RunWordBuilderSheet(loop, other).confirmed, 0);
  EXPECT_EQ(other.state(), DialogState::kCancelled);
  EXPECT_TRUE(sink.messages().empty());
}

TEST(WordBuilderCatalogue, TheEnglishCatalogueNamesThePagesAndTheirControls) {
  TextCatalog texts;
  ASSERT_TRUE(texts.Load(std::string(ZQ_SOURCE_DIR) + "/interface/catalogs/en.cat"));
  // Control 0 stands for the caption of the page itself. The "-" passed below comes back when the
  // catalogue has no entry, so a missing text cannot pass for a real one.
  const struct {
    unsigned dialog, control;
    const char* text;
  } cases[] = {{115, 0, "Word Builder"},   {115, kWbAddList, "&Add list"}, {115, kWbExtract, "E&xtract word"},
               {1225, 0, "Editor"},        {1225, kEdTranslate, "&Translate"}, {1225, kEdContinue, "Con&tinue"}};
  for (const auto& c : cases) EXPECT_STREQ(texts.Control(c.dialog, c.control, "-"), c.text) << c.dialog << "." << c.control;
  // A control the catalogue leaves out keeps its built-in caption.
  EXPECT_STREQ(texts.Control(115, 1125, "-"), "-");
}

TEST_F(WordBuilderSheetTest, ALoopThatQuitsCancelsTheSheet) {
  platform::HostLoop loop;
  WordBuilderSheet sheet(*GetApp(), "A text.", 0);
  loop.Quit();
  const SheetResult r = RunWordBuilderSheet(loop, sheet);
  EXPECT_EQ(r.confirmed, 0);
  EXPECT_EQ(sheet.state(), DialogState::kCancelled);
  // The quit still goes through the editor's own cancel, so the page is finished and not just
  // dropped.
  EXPECT_TRUE(sheet.editor()->finished());
}

}  // namespace
