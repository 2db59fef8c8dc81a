// The options sheet and its pages over a started library with the
// translation operation open.

#include "interface/options_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/cp_literal.h"
#include "dictionary/testing/dic_fixture.h"
#include "interface/testing/app_fixture.h"

using namespace zq::literals;

namespace {

using namespace zqwin;

class OptionSheetTest : public test_support::WithTranslation {
 protected:
  static std::string Name(unsigned short id) { return _GetLanguageString(id); }
  static std::string Value(const DialogModel& m, int id) {
    // FindControl gives a pointer into this list, so the list must be held in a local while the
    // result is used.
    auto controls = m.Controls();
    const DialogControl* c = FindControl(controls, id);
    return c != nullptr ? c->value : "<none>";
  }
};

// Each case starts from a pair, picks one language in one of the two lists and expects both ends
// to come out right. With 1033 to 1049, picking 1031 as the target gives 1049 to 1031: the source
// moves although only the target was touched.
TEST_F(OptionSheetTest, ChoosingALanguageTurnsThePairAround) {
  struct Case {
    unsigned short source, target;  // the pair before
    int control;
    unsigned short chosen;
    unsigned short newSource, newTarget;
  } cases[] = {
      {1033, 1049, kOptSourceLanguage, 1049, 1049, 1033},  // Russian source: the old source is the target
      {1033, 1049, kOptSourceLanguage, 1031, 1031, 1049},  // German source: Russian target
      {1049, 1036, kOptSourceLanguage, 1033, 1033, 1049},
      {1033, 1049, kOptTargetLanguage, 1031, 1049, 1031},  // a foreign target makes Russian the source
      {1049, 1033, kOptTargetLanguage, 1049, 1033, 1049},  // Russian target: the old target is the source
  };
  for (const Case& k : cases) {
    // The sum is 2 only if both setters report 1. The pair has to be in the engine before the
    // sheet is made, because the first page takes its values from there.
    ASSERT_EQ(_SetLanguageIn(h, k.source) + _SetLanguageOut(h, k.target), 2);
    OptionSheet sheet(*GetApp());
    ASSERT_EQ(Value(sheet, kOptSourceLanguage), Name(k.source));
    ASSERT_TRUE(sheet.Apply({k.control, EventKind::kSelect, Name(k.chosen)}));
    EXPECT_EQ(Value(sheet, kOptSourceLanguage), Name(k.newSource));
    EXPECT_EQ(Value(sheet, kOptTargetLanguage), Name(k.newTarget));
    // Both are set at once, not only when the page is left.
    EXPECT_EQ(_GetLanguageIn(h), k.newSource) << k.source << "->" << k.chosen;
    EXPECT_EQ(_GetLanguageOut(h), k.newTarget);
    // The cancel closes this sheet but leaves the languages as chosen, so each case sets its own
    // pair again.
    sheet.Apply({kIdCancel, EventKind::kClick, ""});
  }
  OptionSheet sheet(*GetApp());
  // A name that is not among the offered languages is refused.
  EXPECT_FALSE(sheet.Apply({kOptSourceLanguage, EventKind::kSelect, "Klingon"}));
}

TEST_F(OptionSheetTest, CancelKeepsWhatALeftPageWrote) {
  ASSERT_EQ(_SetLanguageIn(h, 1033) + _SetLanguageOut(h, 1049), 2);
  _SetMultiLex(h, 0);
  OptionSheet sheet(*GetApp());
  // The click turns the switch on in the page alone. The engine still holds 0 until the page is
  // left.
  ASSERT_TRUE(sheet.Apply({kOptMultiLex, EventKind::kClick, ""}));
  EXPECT_EQ(_GetMultiLex(h), 0) << "a page writes when it is left";
  ASSERT_TRUE(sheet.Apply({113, EventKind::kClick, ""}));  // the Dictionaries tab
  EXPECT_EQ(sheet.activePage(), 1);
  EXPECT_EQ(_GetMultiLex(h), 1);
  // The sheet passes events to the active page only, so a control of the Translation page is
  // refused while Dictionaries is shown.
  EXPECT_FALSE(sheet.Apply({kOptSourceLanguage, EventKind::kSelect, Name(1049)}));  // not on this page
  ASSERT_TRUE(sheet.Apply({kIdCancel, EventKind::kClick, ""}));
  EXPECT_EQ(_GetMultiLex(h), 1);
  // Cancel does not count as a confirmation, even though a page has already written its values.
  EXPECT_EQ(GetApp()->sheetConfirmed, 0);
}

TEST_F(OptionSheetTest, OkWritesTheActivePageAndConfirms) {
  OptionSheet sheet(*GetApp());
  ASSERT_TRUE(sheet.SelectPage(2));
  // The engine is put to 0 after the sheet exists, so the 1 found at the end can only have come
  // from OK writing the page.
  set_sm_input(h, 0);
  // The page read its values when it was made: change them through it.
  ASSERT_TRUE(sheet.Apply({kOptStatInput, EventKind::kChange, "1"}));
  ASSERT_TRUE(sheet.Apply({kOptPrice, EventKind::kChange, "0.05"}));
  // A price of 25 characters is refused, and the refusal must leave the earlier "0.05" in place,
  // as the engine's value shows after OK.
  EXPECT_FALSE(sheet.Apply({kOptPrice, EventKind::kChange, std::string(25, '1')}));
  ASSERT_TRUE(sheet.Apply({kIdOk, EventKind::kClick, ""}));
  EXPECT_EQ(get_sm_input(h), 1);
  EXPECT_STREQ(get_smod_str(h), "0.05");
  EXPECT_EQ(GetApp()->sheetConfirmed, 1);
}

TEST_F(OptionSheetTest, OnTopMovesTheStatisticsWindowAtOnce) {
  // This comes before the sheet is made, because the page reads the switch then and the click
  // inverts it: 0 becomes 1. No OK follows, so both checks see the effect of the click alone.
  set_sm_on_top(h, 0);
  OptionSheet sheet(*GetApp());
  ASSERT_TRUE(sheet.SelectPage(2));
  ASSERT_TRUE(sheet.Apply({kOptOnTop, EventKind::kClick, ""}));
  EXPECT_TRUE(GetApp()->StatWindow().onTop());
  EXPECT_EQ(get_sm_on_top(h), 1);
}

TEST_F(OptionSheetTest, ADictionaryPathWithAControlCharacterKeepsTheSheetOpen) {
  OptionSheet sheet(*GetApp());
  ASSERT_TRUE(sheet.SelectPage(1));
  // The edit itself is accepted. Validation runs when OK is pressed, and there it stops the sheet
  // from closing and sets the error text.
  ASSERT_TRUE(sheet.Apply({kOptPrefixFile, EventKind::kChange, "pre\nfix"}));
  EXPECT_FALSE(sheet.Apply({kIdOk, EventKind::kClick, ""}));
  EXPECT_EQ(sheet.state(), DialogState::kOpen);
  EXPECT_FALSE(sheet.error().empty());
  ASSERT_TRUE(sheet.Apply({kOptPrefixFile, EventKind::kChange, "prefix.txt"}));
  EXPECT_TRUE(sheet.Apply({kIdOk, EventKind::kClick, ""}));
  EXPECT_STREQ(get_pre_file(h), "prefix.txt");
}

TEST_F(OptionSheetTest, DictionaryListsInsertRemoveAndTheEmptyLine) {
  const std::string none = "Нет словарей"_w1251;
  DictionariesPage page(*GetApp());
  // Without a sheet around it, the page needs OnActive and OnLeave called by hand.
  page.OnActive();
  // An empty chain shows the one line, and Remove on it does nothing.
  for (int list = 0; list < 2; ++list) {
    // A list that already holds dictionaries is passed over; the check is about the placeholder
    // line.
    if (page.lines(list) != std::vector<std::string>{none}) continue;
    ASSERT_TRUE(page.Apply({list == 0 ? kOptBilingualList : kOptGrammarList, EventKind::kSelect, none}));
    EXPECT_FALSE(page.Apply({kOptDicRemove, EventKind::kClick, ""}));
    EXPECT_EQ(page.lines(list), std::vector<std::string>{none});
  }
  zq::test_support::DicFixtureOptions o;
  o.language = "ENRU";
  const std::string dic = zq::test_support::WriteDicFixture(Path("extra.dic"), {"cat*N=кот"}, o).path;
  ASSERT_FALSE(dic.empty());
  // Focus makes the bilingual list the active one, and the chooser pattern and InsertFile go by
  // the active list.
  ASSERT_TRUE(page.Apply({kOptBilingualList, EventKind::kFocus, ""}));
  EXPECT_EQ(page.ChooserPattern(), "*.dic");
  // The placeholder is not counted as a dictionary. A list showing only that line gives 1 - 1 = 0,
  // and one with two dictionaries gives 2, so one insertion must lead to 1 or 3 lines.
  const std::size_t before = page.lines(0).size() - (page.lines(0)[0] == none ? 1 : 0);
  ASSERT_TRUE(page.InsertFile(dic));
  EXPECT_EQ(page.lines(0).size(), before + 1);
  EXPECT_EQ(std::count(page.lines(0).begin(), page.lines(0).end(), none), 0);
  ASSERT_TRUE(page.Apply({kOptBilingualList, EventKind::kDoubleClick, dic}));
  EXPECT_EQ(GetApp()->currentDictionaryPath, dic);
  EXPECT_FALSE(page.InsertFile(Path("missing.dic"))) << "a file that cannot be loaded leaves the list";
  EXPECT_EQ(page.lines(0).size(), before + 1);
  // Remove acts on the selected line, so the failed insertion above must not have moved the
  // selection away from the new dictionary.
  ASSERT_TRUE(page.Apply({kOptDicRemove, EventKind::kClick, ""}));
  EXPECT_EQ(std::count(page.lines(0).begin(), page.lines(0).end(), dic), 0);
  if (before == 0) {
    EXPECT_EQ(page.lines(0), std::vector<std::string>{none});
  }
  // Leaving writes the project dictionary chosen by the double click. Taking the file out of the
  // list does not clear that choice.
  page.OnLeave();
  EXPECT_STREQ(get_pro_dic(h), dic.c_str()) << "the double click made it the project dictionary";
}

TEST_F(OptionSheetTest, ANewStyleIsSavedNextToTheOthersOnly) {
  OptionSheet sheet(*GetApp());
  const std::string current = get_cfg_path(h);
  // The slash stays in the folder, so a file name can be appended directly. Without any slash,
  // npos + 1 wraps to 0 and the folder is empty.
  const std::string folder = current.substr(0, current.find_last_of('/') + 1);
  struct Case {
    const char* typed;
    const char* kept;  // null: refused
  } cases[] = {{"mine.pro", "mine.pro"}, {"/etc/evil.pro", "evil.pro"}, {"../../up.pro", "up.pro"}, {"..", nullptr},
               {"dir/", nullptr}};
  // Only the last part of the typed path is kept and put into the folder of the current style:
  // "../../up.pro" becomes that folder plus "up.pro". Input that leaves no usable file name, such
  // as "dir/" or "..", is refused.
  for (const Case& k : cases) {
    bool ok = sheet.Apply({kOptProjectFile, EventKind::kChange, k.typed});
    EXPECT_EQ(ok, k.kept != nullptr) << k.typed;
    if (ok) {
      EXPECT_EQ(Value(sheet, kOptProjectFile), folder + k.kept);
    }
  }
  // The loop left "up.pro" as the last accepted name, so the wanted one is typed again before
  // saving.
  ASSERT_TRUE(sheet.Apply({kOptProjectFile, EventKind::kChange, "mine.pro"}));
  ASSERT_TRUE(sheet.Apply({kOptEnglishDescription, EventKind::kChange, "Mine"}));
  ASSERT_TRUE(sheet.Apply({kOptSaveStyle, EventKind::kClick, ""}));
  EXPECT_EQ(get_cfg_path(h), folder + "mine.pro") << "the saved style is opened";
}

// Load and Save are enabled by the file's extension, whatever its case, and a click on the
// disabled Load button is refused too.
TEST_F(OptionSheetTest, IdentifierFileButtonsOnlyForAWordList) {
  IdentifiersPage page(*GetApp());
  page.OnActive();
  struct Case {
    const char* file;
    bool enabled;
  } cases[] = {{"words.not", true}, {"WORDS.NOT", true}, {"words.txt", false}, {"", false}};
  for (const Case& k : cases) {
    // kOptNotFile has the same number as kOptAutoLanguage, 1296, so the id has a meaning only
    // together with the page that receives it.
    ASSERT_TRUE(page.Apply({kOptNotFile, EventKind::kChange, k.file}));
    auto controls = page.Controls();
    EXPECT_EQ(FindControl(controls, kOptIdLoad)->enabled, k.enabled) << k.file;
    EXPECT_EQ(FindControl(controls, kOptIdSave)->enabled, k.enabled) << k.file;
    EXPECT_EQ(page.Apply({kOptIdLoad, EventKind::kClick, ""}), k.enabled);
  }
}

TEST_F(OptionSheetTest, CaptionsComeFromTheCatalogue) {
  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // Load opens it. A line's key is the template id and the control id, with control 0 standing for
  // the dialog's own caption.
  std::ofstream(Path("captions.cat")) << "2235.1189=Interactive\n111.0=Statistics\n";
  TextCatalog catalog;
  ASSERT_TRUE(catalog.Load(Path("captions.cat")));
  EXPECT_STREQ(catalog.Control(2235, 1189, "x"), "Interactive");
  // Control 1190 has no line in the file, so the caller's built-in text comes back.
  EXPECT_STREQ(catalog.Control(2235, 1190, "built-in"), "built-in");
  EXPECT_STREQ(catalog.Control(111, 0, "x"), "Statistics");
}

}  // namespace
