/*
 * Drives the wizard with synthetic dialog events and checks three things: the controls it then
 * shows, the fields it leaves on the page, and the calls it makes to the page. A page held in
 * memory answers those calls with preset results and logs the ones the checks need, while a
 * scripted sink catches messages. Tests fill the page before they construct the wizard, because a
 * step copies the fields in when it is made. The rules for class letters and part lists are also
 * tested directly as free functions, without a dialog.
 */
#include "interface/new_word_wizard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "platform/message_sink.h"

using namespace zq::literals;

namespace zqwin {
namespace {

// The word builder page as the wizard sees it.
class FakePage : public WizardLink {
 public:
  WizardFields& fields() override { return f; }
  int listKind() const override { return kind; }
  std::string pair() const override { return pairText; }
  std::vector<std::string> classLabels() const override { return labels; }
  std::vector<std::string> dictionaryPaths() const override { return paths; }
  // The line is word*initial form*class letter[grammar]translations, so "table" with no initial
  // form begins "table**". It takes the record's initial form, not the page's. The counter lets a
  // test see that the wizard asked for a build without depending on how often.
  void BuildEntryLine() override {
    ++builds;
    f.entryLine = f.word + "*" + f.recordInitialForm + "*" + std::string(1, static_cast<char>(f.classLetter)) + "[" +
                  f.grammar + "]" + f.translations;
  }
  void WriteGrammarView() override { view = "[" + f.grammar + "]"; }
  // Strips the two brackets that WriteGrammarView put on. That call has to come first: on the
  // initial empty view, substr(1) would throw.
  void ReadGrammarView() override { f.grammar = view.substr(1, view.size() - 2); }
  // Logs the control id and class letter before changing anything. The entry's sheet (0) changes
  // only the grammar; a part's sheet (-1) also overwrites classLetter with sheetCode, so a test
  // that opens it sets sheetCode beforehand.
  bool RunGrammarSheet(int controlId, unsigned char cls) override {
    sheets.push_back({controlId, cls});
    if (controlId == 0) f.grammar = sheetGrammar;
    if (controlId == -1) {
      f.partGrammar = sheetGrammar;
      f.classLetter = sheetCode;
    }
    return true;
  }
  // The letter is logged even when the run is set to fail, so a test can tell a failed run from
  // one that was not attempted.
  bool RunEntryLine(char letter) override {
    runs.push_back(letter);
    return runSucceeds;
  }
  void MarkDictionary(const std::string& path) override { marked.push_back(path); }
  // Replaces the whole field set, word and dictionary path included, so a test builds the stored
  // entry from a copy of the current fields. With nothing stored the fields stay untouched.
  bool Extract() override {
    if (!stored) return false;
    f = *stored;
    return true;
  }

  WizardFields f;
  int kind = 0;
  std::string pairText = "ENRU";
  std::vector<std::string> labels = {"N noun", "V verb", "A adjective", "D adverb", "W phrase"};
  std::vector<std::string> paths = {"/tmp/user.dic"};
  std::string view;
  std::string sheetGrammar = "S";
  unsigned char sheetCode = 0;
  bool runSucceeds = true;
  // Not owned: it points at a local of the test, which must still exist when Extract is called.
  const WizardFields* stored = nullptr;
  int builds = 0;
  std::vector<std::pair<int, unsigned char>> sheets;
  std::vector<char> runs;
  std::vector<std::string> marked;
};

// The text is the control's full new content, not an addition to what it held.
DialogEvent Type(int id, const std::string& text) { return {id, EventKind::kChange, text}; }
DialogEvent Click(int id) { return {id, EventKind::kClick, ""}; }
// Carries the text of the chosen line, not its index, so a part has to be selected by the line
// exactly as the list shows it at that moment.
DialogEvent Select(int id, const std::string& line) { return {id, EventKind::kSelect, line}; }

std::string Value(const DialogModel& m, int id) {
  auto c = m.Controls();
  const DialogControl* d = FindControl(c, id);
  return d ? d->value : "<none>";
}
const DialogControl Control(const DialogModel& m, int id) {
  auto c = m.Controls();
  const DialogControl* d = FindControl(c, id);
  return d ? *d : DialogControl{};
}

class WizardTest : public ::testing::Test {
 protected:
  // The wizard keeps a reference to the page and writes its step back when that step goes away, so
  // the page has to outlive it. As a fixture member it outlasts the wizard local to each test.
  FakePage page_;
  platform::ScriptedMessageSink sink_;
  // Declared after sink_ so that it is destroyed first, while the sink it refers to still exists.
  platform::ScopedMessageSink scoped_{&sink_};
};

// List kinds 0 and 1 share the three steps and differ only in title. Kind 2 has two steps, and
// their templates depend on whether the pair starts with RU.
TEST_F(WizardTest, StepsByListKindAndTarget) {
  struct Case {
    int kind;
    const char* pair;
    const char* title;
    std::vector<int> templates;
  } cases[] = {
      {0, "ENRU", "Мастер слов"_w1251, {2247, 2249, 2248}},
      {1, "ENRU", "Мастер новых слов"_w1251, {2247, 2249, 2248}},
      {2, "ENRU", "Мастер слов"_w1251, {2245, 2248}},
      {2, "RUEN", "Мастер слов"_w1251, {2250, 2251}},
      {2, "RUDE", "Мастер слов"_w1251, {2250, 2251}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.pair);
    page_.kind = c.kind;
    page_.pairText = c.pair;
    CWizardDlg wizard(page_);
    EXPECT_EQ(wizard.Caption(), c.title);
    std::vector<int> shown;
    for (;;) {
      shown.push_back(wizard.stepTemplate());
      // Read before the click, because Next on the last step closes the wizard instead of moving
      // on.
      bool last = wizard.step() == wizard.lastStep();
      EXPECT_EQ(Value(wizard, kWizNext).empty(), true);
      EXPECT_EQ(Control(wizard, kWizNext).caption, last ? "OK" : "&>>");
      EXPECT_EQ(Control(wizard, kWizBack).enabled, wizard.step() > 0);
      EXPECT_EQ(Value(wizard, kWizPicture), CWizardDlg::PictureFile(wizard.steps()[wizard.step()].bitmapId));
      ASSERT_TRUE(wizard.Apply(Click(kWizNext)));
      if (last) break;
    }
    EXPECT_EQ(shown, c.templates);
    EXPECT_EQ(wizard.state(), DialogState::kConfirmed);
  }
}

TEST_F(WizardTest, BackAndNextKeepEveryField) {
  page_.f.classLabel = "N noun";
  page_.f.classLetter = 'N';
  CWizardDlg wizard(page_);
  ASSERT_TRUE(wizard.Apply(Type(kWizWord, "tables  ")));
  ASSERT_TRUE(wizard.Apply(Type(kWizInitialForm, "table")));
  ASSERT_TRUE(wizard.Apply(Type(kWizTranslations, "стол\r\nV ставить на стол"_w1251)));
  EXPECT_EQ(page_.f.word, "tables");  // typed text reaches the page at once, trimmed
  ASSERT_TRUE(wizard.Apply(Click(kWizNext)));
  EXPECT_EQ(wizard.stepTemplate(), 2249);
  EXPECT_EQ(page_.f.recordInitialForm, "table");
  EXPECT_EQ(Value(wizard, kWizWord), "tables");
  ASSERT_TRUE(wizard.Apply(Click(kWizNext)));
  EXPECT_EQ(wizard.stepTemplate(), 2248);
  ASSERT_TRUE(wizard.Apply(Click(kWizBack)));
  ASSERT_TRUE(wizard.Apply(Click(kWizBack)));
  EXPECT_EQ(wizard.stepTemplate(), 2247);
  EXPECT_EQ(Value(wizard, kWizWord), "tables");
  EXPECT_EQ(Value(wizard, kWizInitialForm), "table");
  // The text has been through the part list and back. The first line was listed as "N стол" and
  // lost its code again because N is the entry's class; V differs and stays. Joining ends each
  // line with "\r\n", hence the new one at the end.
  EXPECT_EQ(Value(wizard, kWizTranslations), "стол\r\nV ставить на стол\r\n"_w1251);
  EXPECT_GT(page_.builds, 0);
}

// N with V gives 'Z', while N with adjective or adverb codes stays 'N' whatever the current letter
// was. A "?" decides nothing. Lower case carries through: n with v gives 'z'. A followed by D
// gives 'd', but keeps 'A' when the language is Russian.
TEST_F(WizardTest, EntryClassFromThePartCodes) {
  struct Case {
    std::vector<std::string> codes;
    unsigned char current;
    bool russian;
    unsigned char expected;
  } cases[] = {
      {{"N"}, 'V', false, 'N'},
      {{"N", "V"}, 'N', false, 'Z'},
      {{"N", "A"}, 'V', false, 'N'},
      {{"N", "d"}, 'V', false, 'N'},
      {{"N", "D", "A"}, 'V', false, 'N'},
      {{"N", "V", "A"}, 'N', false, 'Z'},
      {{"N", "?"}, 'N', false, 'N'},
      {{"A", "D"}, 'A', false, 'd'},
      {{"A", "D"}, 'A', true, 'A'},
      {{"D", "A"}, 'D', false, 'D'},
      {{"V", "v"}, 'V', false, 'V'},
      {{"n", "v"}, 'N', false, 'z'},
      {{"N", "n", "V", "v"}, 'N', false, 'Z'},
      {{"a.", "N"}, 'V', false, 'N'},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& s : c.codes) joined += s + " ";
    EXPECT_EQ(DeriveEntryClass(c.codes, c.current, c.russian), c.expected) << joined << (c.russian ? "russian" : "");
  }
}

TEST_F(WizardTest, ChangingAPartCodeDerivesTheEntryClass) {
  page_.f.classLabel = "N noun";
  page_.f.classLetter = 'N';
  // The first line has no code of its own and is listed under the entry's class letter, N; the
  // second brings its own A.
  page_.f.translations = "стол\r\nA столовый"_w1251;
  CWizardDlg wizard(page_);
  ASSERT_TRUE(wizard.Apply(Click(kWizNext)));
  ASSERT_EQ(wizard.stepTemplate(), 2249);
  auto list = Control(wizard, kWizPartList).items;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], "N стол"_w1251);
  EXPECT_EQ(list[1], "A столовый"_w1251);
  // The first line's grammar is the entry's: not editable here.
  EXPECT_FALSE(Control(wizard, kWizPartGrammar).enabled);
  EXPECT_FALSE(Control(wizard, kWizPartGrammarButton).enabled);
  ASSERT_TRUE(wizard.Apply(Select(kWizPartList, list[1])));
  EXPECT_TRUE(Control(wizard, kWizPartGrammar).enabled);
  EXPECT_EQ(Value(wizard, kWizPartCode), "A");
  EXPECT_EQ(Value(wizard, kWizPartTranslations), "столовый"_w1251);
  // N and A: a noun entry.
  ASSERT_TRUE(wizard.Apply(Select(kWizPartCode, "A")));
  // Choosing the same code again still derives the class, and N with A leaves it at 'N'.
  EXPECT_EQ(page_.f.classLetter, 'N');
  // N and V: 'Z'.
  ASSERT_TRUE(wizard.Apply(Select(kWizPartCode, "V")));
  EXPECT_EQ(page_.f.classLetter, 'Z');
  EXPECT_EQ(Control(wizard, kWizPartList).items[1], "V столовый"_w1251);
  // The selected line is selected again when the step comes back.
  ASSERT_TRUE(wizard.Apply(Click(kWizBack)));
  ASSERT_TRUE(wizard.Apply(Click(kWizNext)));
  EXPECT_EQ(Value(wizard, kWizPartList), "V столовый"_w1251);
  EXPECT_EQ(Value(wizard, kWizPartCode), "V");
  // Leaving the step joins the lines again; the first keeps its code, which
  // is no longer the entry's class.
  ASSERT_TRUE(wizard.Apply(Click(kWizNext)));
  EXPECT_EQ(page_.f.translations, "N стол\r\nV столовый\r\n"_w1251);
  EXPECT_EQ(page_.f.classLetter, 'Z');
}

TEST_F(WizardTest, PartGrammarAndReplace) {
  page_.f.classLabel = "N noun";
  page_.f.classLetter = 'N';
  page_.f.translations = "стол\r\nV  ставить   на  стол;"_w1251;
  CWizardDlg wizard(page_);
  ASSERT_TRUE(wizard.Apply(Click(kWizNext)));
  auto list = Control(wizard, kWizPartList).items;
  ASSERT_EQ(list.size(), 2u);
  // Listing the part cuts the blanks after the code to one and drops the closing ";", but leaves
  // the runs of blanks inside the text. Those are collapsed only by the Replace button below.
  EXPECT_EQ(list[1], "V ставить   на  стол"_w1251);
  ASSERT_TRUE(wizard.Apply(Select(kWizPartList, list[1])));
  ASSERT_TRUE(wizard.Apply(Click(kWizReplace)));
  EXPECT_EQ(Value(wizard, kWizPartTranslations), "ставить на стол"_w1251);
  EXPECT_EQ(Control(wizard, kWizPartList).items[1], "V ставить на стол"_w1251);
  ASSERT_TRUE(wizard.Apply(Type(kWizPartGrammar, "t")));
  // The grammar goes in brackets between the code and the text, and the list line is rebuilt as it
  // is typed. The selection below therefore has to use the new line.
  EXPECT_EQ(Control(wizard, kWizPartList).items[1], "V [t] ставить на стол"_w1251);
  // Selected again, the bracket is the part's grammar.
  ASSERT_TRUE(wizard.Apply(Select(kWizPartList, "V [t] ставить на стол"_w1251)));
  EXPECT_EQ(Value(wizard, kWizPartGrammar), "t");
  EXPECT_EQ(Value(wizard, kWizPartTranslations), "ставить на стол"_w1251);
  // The part's grammar sheet: its grammar and code come back.
  page_.sheetGrammar = "tI";
  page_.sheetCode = 'v';
  ASSERT_TRUE(wizard.Apply(Click(kWizPartGrammarButton)));
  ASSERT_EQ(page_.sheets.size(), 1u);
  // The sheet gets the selected part's letter V, not the entry's N, with -1 as the control id.
  EXPECT_EQ(page_.sheets[0], (std::pair<int, unsigned char>{-1, 'V'}));
  EXPECT_EQ(Control(wizard, kWizPartList).items[1], "v [tI] ставить на стол"_w1251);
}

TEST_F(WizardTest, PartListAndJoinRoundTrip) {
  const std::string translations = "стол;\r\nV ставить/\r\n? столик\r\nn. столы\r\n"_w1251;
  auto parts = PartListOf(translations, 'N', "ENRU");
  // Four parts, so the closing "\r\n" does not produce an empty fifth. The marks ";" and "/" at
  // line ends are dropped. "? столик" has no usable code, so it gets "?" in front and keeps its
  // own text, while "n." is accepted as a two-character code.
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[0], "N стол"_w1251);
  EXPECT_EQ(parts[1], "V ставить"_w1251);
  EXPECT_EQ(parts[2], "? ? столик"_w1251);
  EXPECT_EQ(parts[3], "n. столы"_w1251);
  // A line starting with ";" is joined to the one before it instead of beginning a new line. "N
  // стол" loses its code because N is the entry's class.
  EXPECT_EQ(JoinPartList({"N стол"_w1251, "V ставить"_w1251, "; столик"_w1251}, 'N', "ENRU"),
            "стол\r\nV ставить; столик\r\n"_w1251);
  // A first line of another part keeps its code.
  EXPECT_EQ(JoinPartList({"V ставить"_w1251}, 'N', "ENRU"), "V ставить\r\n"_w1251);
  // At most eleven lines.
  std::string many;
  for (int i = 0; i < 15; ++i) many += "V x\r\n";
  EXPECT_EQ(PartListOf(many, 'V', "ENRU").size(), static_cast<std::size_t>(kWizardPartLines));
}

TEST_F(WizardTest, TextsTooLongForTheEntryRecordAreRefused) {
  CWizardDlg wizard(page_);
  ASSERT_TRUE(wizard.Apply(Type(kWizWord, "word")));
  struct Case {
    int control;
    std::string text;
  } cases[] = {
      {kWizWord, std::string(kWizardWordSize, 'w')},
      {kWizInitialForm, std::string(kWizardPartSize, 'i')},
      {kWizTranslations, "short\r\n" + std::string(kWizardPartSize, 't')},
  };
  for (const Case& c : cases) {
    // Cleared for each case so that the count below means one message per refusal.
    sink_.Clear();
    std::string before = Value(wizard, c.control);
    EXPECT_FALSE(wizard.Apply(Type(c.control, c.text))) << c.control;
    EXPECT_EQ(Value(wizard, c.control), before);
    EXPECT_EQ(sink_.messages().size(), 1u);
  }
  // Typed text reaches the page at once, so a refusal has to leave the page's copy alone as well
  // as the step's.
  EXPECT_EQ(page_.f.word, "word");
  // One byte shorter fits.
  EXPECT_TRUE(wizard.Apply(Type(kWizWord, std::string(kWizardWordSize - 1, 'w'))));
}

TEST_F(WizardTest, DictionaryButtons) {
  page_.f.classLabel = "N noun";
  page_.f.classLetter = 'N';
  page_.f.dictionaryPath = "/tmp/user.dic";
  // Update depends on the chosen file's extension, compared without regard to case:
  // "/tmp/notes.txt" can be chosen but disables the button, while "/tmp/USER.DIC" enables it.
  page_.paths = {"/tmp/notes.txt", "/tmp/USER.DIC"};
  page_.kind = 1;
  CWizardDlg wizard(page_);
  wizard.Apply(Click(kWizNext));
  wizard.Apply(Click(kWizNext));
  ASSERT_EQ(wizard.stepTemplate(), 2248);
  // No word yet: nothing to run.
  EXPECT_FALSE(Control(wizard, kWizUpdate).enabled);
  wizard.Apply(Click(kWizBack));
  wizard.Apply(Click(kWizBack));
  ASSERT_TRUE(wizard.Apply(Type(kWizWord, "table")));
  wizard.Apply(Click(kWizNext));
  wizard.Apply(Click(kWizNext));
  EXPECT_TRUE(Control(wizard, kWizUpdate).enabled);
  // A path the combo does not offer is never taken, whatever it names.
  for (const char* sent : {"/home/user/.bashrc", "../../elsewhere/", "/tmp/other.dic"}) {
    EXPECT_FALSE(wizard.Apply(Type(kWizDictionary, sent))) << sent;
    // The page's initial path stays in place although the combo offers it only in another letter
    // case.
    EXPECT_EQ(Value(wizard, kWizDictionary), "/tmp/user.dic");
  }
  ASSERT_TRUE(wizard.Apply(Type(kWizDictionary, "/tmp/notes.txt")));
  EXPECT_FALSE(Control(wizard, kWizUpdate).enabled);
  ASSERT_TRUE(wizard.Apply(Type(kWizDictionary, "/tmp/USER.DIC")));
  EXPECT_TRUE(Control(wizard, kWizUpdate).enabled);
  ASSERT_TRUE(wizard.Apply(Click(kWizUpdate)));
  page_.runSucceeds = false;
  // The click counts as handled even though the run fails. The failure shows in what is left out:
  // the dictionary is marked once, for the update, and not for the delete.
  ASSERT_TRUE(wizard.Apply(Click(kWizDelete)));
  EXPECT_EQ(page_.runs, (std::vector<char>{'R', 'D'}));
  EXPECT_EQ(page_.marked, std::vector<std::string>{"/tmp/USER.DIC"});
  EXPECT_EQ(page_.f.entryLine.compare(0, 6, "table*"), 0);
  // Extract: what the dictionary holds comes into the step.
  WizardFields stored = page_.f;
  stored.translations = "стол"_w1251;
  stored.initialForm = "tab";
  page_.stored = &stored;
  ASSERT_TRUE(wizard.Apply(Click(kWizExtract)));
  // There is no "\r\n" at the end because the text comes straight from the fetched fields and has
  // not passed through the part list.
  EXPECT_EQ(Value(wizard, kWizTranslations), "стол"_w1251);
  // Next on the last step saves and closes as OK does.
  ASSERT_TRUE(wizard.Apply(Click(kWizNext)));
  EXPECT_EQ(wizard.state(), DialogState::kConfirmed);
  EXPECT_EQ(page_.f.dictionaryPath, "/tmp/USER.DIC");
  EXPECT_EQ(page_.f.translations, "стол"_w1251);
}

TEST_F(WizardTest, EntryGrammarSheetAndAspectPair) {
  page_.kind = 2;
  page_.f.word = "читать"_w1251;
  page_.f.initialForm = "читать"_w1251;
  page_.f.classLabel = "V verb";
  page_.f.classLetter = 'V';
  CWizardDlg wizard(page_);
  ASSERT_EQ(wizard.stepTemplate(), 2245);
  EXPECT_TRUE(Control(wizard, kWizInitialForm).enabled);
  page_.sheetGrammar = "tE";
  ASSERT_TRUE(wizard.Apply(Click(kWizGrammarButton)));
  // Control id 0 stands for the entry's own grammar, and the letter passed is the entry's class.
  EXPECT_EQ(page_.sheets.back(), (std::pair<int, unsigned char>{0, 'V'}));
  EXPECT_EQ(Value(wizard, kWizGrammar), "tE");
  // The initial form equal to the word is emptied, in the step and the page.
  EXPECT_EQ(Value(wizard, kWizInitialForm), "");
  EXPECT_EQ(page_.f.initialForm, "");
  ASSERT_TRUE(wizard.Apply(Type(kWizInitialForm, "прочитать"_w1251)));
  // Switching to a noun both disables the initial form and discards the text just typed there.
  ASSERT_TRUE(wizard.Apply(Select(kWizClass, "N noun")));
  EXPECT_FALSE(Control(wizard, kWizInitialForm).enabled);
  EXPECT_EQ(Value(wizard, kWizInitialForm), "");
  // Closing saves the step.
  ASSERT_TRUE(wizard.Apply(Click(kWizClose)));
  EXPECT_EQ(wizard.state(), DialogState::kCancelled);
  // The dialog reports a cancel, yet the class chosen in the step has still reached the page, with
  // the letter taken from the start of "N noun".
  EXPECT_EQ(page_.f.classLetter, 'N');
  EXPECT_EQ(page_.f.grammar, "tE");
}

TEST_F(WizardTest, FontsByDirectionAndPicturesOff) {
  page_.pairText = "DERU";
  CWizardDlg wizard(page_, false);
  EXPECT_FALSE(Control(wizard, kWizPicture).visible);
  EXPECT_EQ(Control(wizard, kWizWord).font, FontRole::kLatin);
  EXPECT_EQ(Control(wizard, kWizInitialForm).font, FontRole::kLatin);
  EXPECT_EQ(Control(wizard, kWizTranslations).font, FontRole::kCyrillic);
  // In the target-word list the word is in the second language of the pair, so RUDE shows it in
  // the Latin font; with kind 0 the same pair shows it in Cyrillic. Each case needs a new wizard
  // after the page is changed.
  page_.kind = 2;
  page_.pairText = "RUDE";
  CWizardDlg target(page_);
  EXPECT_EQ(Control(target, kWizWord).font, FontRole::kLatin);
  page_.kind = 0;
  CWizardDlg source(page_);
  EXPECT_EQ(Control(source, kWizWord).font, FontRole::kCyrillic);
  EXPECT_EQ(Control(source, kWizTranslations).font, FontRole::kLatin);
}

}  // namespace
}  // namespace zqwin
