// The sentence editor: its actions on the two texts (translate, word by
// word, case, undo, identifiers, the switches) and an interactive
// translation whose every sentence the engine hands to the editor, which a
// scripted user confirms, cancels or confirms from another page.

#include "interface/sentence_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "interface/dialog_host.h"
#include "interface/testing/app_fixture.h"
#include "interface/testing/base_dictionaries.h"
#include "interface/word_builder.h"
#include "interface/word_builder_sheet.h"
#include "platform/host_loop.h"

using namespace zq::literals;

namespace {

using namespace zqwin;

// Lets engine buffers go straight into a std::string: building one from a null pointer is
// undefined, so null becomes the empty string.
const char* OrEmpty(const char* s) { return s != nullptr ? s : ""; }

// Gives each test one open operation and empty word lists. The lists are reached through the free
// function WordLists() and not held by the fixture, so they are emptied on both sides of a test to
// keep one test's words and modified marks out of the next.
class SentenceEditorTest : public test_support::StartedLibrary {
 protected:
  void SetUp() override {
    // Kept in `base` rather than asserted, so that tests which need real translations can skip
    // while the others still run.
    base = test_support::LinkBaseDictionaries(folders.dir.path());
    StartedLibrary::SetUp();
    h = OpenTranslationOperation();
    ASSERT_EQ(h, 0);
    _SetMenuLanguage(h, 0);
    WordLists().EmptyAll();
    sink.Clear();
  }
  void TearDown() override {
    // gtest calls TearDown even after a failed assertion in SetUp, so `h` may still hold its
    // initial "no operation" value. That value is separate from 0, which is a valid handle here.
    if (h != kZqNoOperation) _ZqCloseOperation(h);
    WordLists().EmptyAll();
    StartedLibrary::TearDown();
  }
  // Returns a copy because FindControl points into the local list, which is gone after the return.
  // An id that is not found gives a default DialogControl instead of a null to dereference.
  static DialogControl Control(const DialogModel& m, int id) {
    auto c = m.Controls();
    const DialogControl* x = FindControl(c, id);
    return x != nullptr ? *x : DialogControl{};
  }
  bool base = false;
  unsigned short h = kZqNoOperation;
};

TEST_F(SentenceEditorTest, AGivenTextIsTranslatedWhenThePageIsFirstShown) {
  if (!base) GTEST_SKIP() << test_support::kNoBaseDictionaries;
  // Mode 1 only schedules the translation: the target is still empty after the constructor and is
  // filled by the first OnActive.
  SentenceEditorPage p(*GetApp(), 0, "I see a house.", 1);
  EXPECT_EQ(p.target(), "");
  p.OnActive();
  EXPECT_EQ(p.source(), "I see a house.");
  EXPECT_EQ(p.target(), "Я вижу дом."_w1251);
  EXPECT_EQ(GetApp()->editedSentence, p.target());
  // Shown again, it does not translate again by itself.
  ASSERT_TRUE(p.Apply({kEdTarget, EventKind::kChange, "Дом."_w1251}));
  // The hand-made "Дом." is the marker. A second automatic translation would overwrite it with "Я
  // вижу дом.".
  p.OnActive();
  EXPECT_EQ(p.target(), "Дом."_w1251);
}

TEST_F(SentenceEditorTest, ASelectedPartIsTranslatedIntoTheSelectedPartOfTheTarget) {
  if (!base) GTEST_SKIP() << test_support::kNoBaseDictionaries;
  SentenceEditorPage p(*GetApp(), 0, "I see a house.", 1);
  p.OnActive();
  ASSERT_TRUE(p.Apply({kEdTarget, EventKind::kChange, "Я вижу здание."_w1251}));
  // "house" in the source, "здание." in the target.
  ASSERT_TRUE(p.Apply({kEdSource, EventKind::kFocus, "8:13"}));
  ASSERT_TRUE(p.Apply({kEdTarget, EventKind::kFocus, "7:14"}));
  ASSERT_TRUE(p.Apply({kEdTranslate, EventKind::kClick, ""}));
  EXPECT_EQ(p.source(), "I see a house.");
  EXPECT_EQ(p.target(), "Я вижу дом."_w1251);
  EXPECT_EQ(GetApp()->editorInput, "I see a house.") << "the whole source is the input again";
  // Undo brings back the target as it was before the translation.
  ASSERT_TRUE(p.Apply({kEdUndo, EventKind::kClick, ""}));
  EXPECT_EQ(p.target(), "Я вижу здание."_w1251);
}

// Word by word may change these settings for its own run. They are given known values first, so
// that each getter afterwards shows whether the user's value came back. Mode 0 leaves the button
// click as the one translation in this test.
TEST_F(SentenceEditorTest, WordByWordPutsTheTranslationSettingsBack) {
  if (!base) GTEST_SKIP() << test_support::kNoBaseDictionaries;
  set_syn_chain(h, "VN");
  set_syn_yes(h, 0);
  set_sifter(h, 0);
  set_multi_all(h, 0);
  SentenceEditorPage p(*GetApp(), 0, "I see a house.", 0);
  ASSERT_TRUE(p.Apply({kEdWordByWord, EventKind::kClick, ""}));
  EXPECT_FALSE(p.target().empty());
  EXPECT_STREQ(get_syn_chain(h), "VN");
  EXPECT_EQ(get_syn_yes(h), 0);
  EXPECT_EQ(get_sifter(h), 0);
  EXPECT_EQ(get_multi_all(h), 0);
}

// Declining the question must stop the action before it touches anything: Apply reports false, the
// target stays empty, and the words keep their modified mark. No translation is reached, so the
// test does not need the base dictionaries.
TEST_F(SentenceEditorTest, UnsavedWordsAreAskedAboutBeforeTranslating) {
  SentenceEditorPage p(*GetApp(), 0, "I see a house.", 0);
  WordLists().lines[kListEntries] = {"house*Nдом"_w1251};
  WordLists().modified[kListEntries] = true;
  // The reply has to be in place before the click, because the question is asked and answered
  // inside Apply.
  sink.Answer(platform::kIdNo);
  EXPECT_FALSE(p.Apply({kEdTranslate, EventKind::kClick, ""}));
  EXPECT_EQ(p.target(), "");
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(WordLists().lines[kListEntries].size(), 1u) << "declined: the words stay";
  EXPECT_TRUE(WordLists().modified[kListEntries]);
}

// Here it is the constructor that asks, since opening on the engine's sentence refills the lists.
// No leaves the unsaved entry in place; Yes replaces it with the words of the current sentence, of
// which there are none because nothing has been translated.
TEST_F(SentenceEditorTest, ANewSentenceDoesNotReplaceUnsavedWordsWithoutAsking) {
  WordLists().lines[kListEntries] = {"glorp*Vчитать"_w1251};
  WordLists().modified[kListEntries] = true;
  sink.Answer(platform::kIdNo);
  {
    // The inner scope destroys this page before the second one is opened, so two editors are not
    // open on the same operation at once.
    SentenceEditorPage p(*GetApp(), 1, nullptr, 0);
    EXPECT_EQ(WordLists().lines[kListEntries], std::vector<std::string>{"glorp*Vчитать"_w1251});
    EXPECT_EQ(sink.messages().size(), 1u);
    p.PageCancel();
  }
  // Both the entry and its modified mark are set again, so the Yes half does not depend on what
  // the No half left behind.
  WordLists().lines[kListEntries] = {"glorp*Vчитать"_w1251};
  WordLists().modified[kListEntries] = true;
  sink.Answer(platform::kIdYes);
  SentenceEditorPage p(*GetApp(), 1, nullptr, 0);
  EXPECT_TRUE(WordLists().lines[kListEntries].empty()) << "filled with this sentence's words: none here";
  p.PageCancel();
}

TEST_F(SentenceEditorTest, CaseChangesTheSelectionOrTheWholeTextAndUndoesOnce) {
  SentenceEditorPage p(*GetApp(), 0, "hello World", 0);
  ASSERT_TRUE(p.Apply({kEdSource, EventKind::kFocus, "0:5"}));
  ASSERT_TRUE(p.Apply({kEdUpper, EventKind::kClick, ""}));
  EXPECT_EQ(p.source(), "HELLO World");
  ASSERT_TRUE(p.Apply({kEdUndo, EventKind::kClick, ""}));
  EXPECT_EQ(p.source(), "hello World");
  // A second undo must not act as a redo: if undo swapped the two texts, this press would bring
  // "HELLO World" back.
  ASSERT_TRUE(p.Apply({kEdUndo, EventKind::kClick, ""}));
  EXPECT_EQ(p.source(), "hello World");
  // The target, in its own language's letters, as a whole.
  ASSERT_TRUE(p.Apply({kEdTarget, EventKind::kChange, "Привет Мир"_w1251}));
  // The change event alone made the target the active edit, without a focus event. It has no
  // selection, so the whole text is converted.
  ASSERT_TRUE(p.Apply({kEdUpper, EventKind::kClick, ""}));
  EXPECT_EQ(p.target(), "ПРИВЕТ МИР"_w1251);
  // "ПРИВЕТ " takes up 7 characters and "МИР" 3, so 7:10 covers just the second word.
  ASSERT_TRUE(p.Apply({kEdTarget, EventKind::kFocus, "7:10"}));
  ASSERT_TRUE(p.Apply({kEdLower, EventKind::kClick, ""}));
  EXPECT_EQ(p.target(), "ПРИВЕТ мир"_w1251);
  EXPECT_EQ(p.source(), "hello World") << "the source was not the active edit";
  // Undo with nothing to undo leaves the text alone.
  SentenceEditorPage q(*GetApp(), 0, "text", 0);
  ASSERT_TRUE(q.Apply({kEdUndo, EventKind::kClick, ""}));
  EXPECT_EQ(q.source(), "text");
}

TEST_F(SentenceEditorTest, AnIdentifierNeedsAWordSelectedInTheSource) {
  const std::string notFile = Path("words.not");
  // Points the engine's list of untranslated names at a file in the test's own folder, which can
  // then be read back below.
  set_not_file(h, notFile.c_str());
  SentenceEditorPage p(*GetApp(), 0, "Run Ketrel now", 0);
  EXPECT_FALSE(p.Apply({kEdIdentifier, EventKind::kClick, ""})) << "no selection";
  ASSERT_TRUE(p.Apply({kEdTarget, EventKind::kChange, "Запустите"_w1251}));
  // The target now has a real selection, so the refusal that follows comes from the wrong edit
  // being active and not from an empty selection.
  ASSERT_TRUE(p.Apply({kEdTarget, EventKind::kFocus, "0:4"}));
  EXPECT_FALSE(p.Apply({kEdIdentifier, EventKind::kClick, ""})) << "the target is active";
  // "Run " is 4 characters and "Ketrel" 6, hence 4:10. The word must then turn up in two places:
  // the file, and the buffer the engine holds in memory.
  ASSERT_TRUE(p.Apply({kEdSource, EventKind::kFocus, "4:10"}));
  ASSERT_TRUE(p.Apply({kEdIdentifier, EventKind::kClick, ""}));
  EXPECT_NE(test_support::ReadFile(notFile).find("Ketrel"), std::string::npos);
  EXPECT_NE(std::string(OrEmpty(GetIgnoreIDBuffer(h))).find("Ketrel"), std::string::npos);
  // The caret went to the end: a second press has nothing selected.
  EXPECT_FALSE(p.Apply({kEdIdentifier, EventKind::kClick, ""}));
}

TEST_F(SentenceEditorTest, TheSwitchesAreTheEngines) {
  // Known starting values make each click visible as a flip: multi-lex goes from 0 to 1 below, and
  // post-edit from 1 to 0 on the interactive page.
  _SetMultiLex(h, 0);
  SetPostEdit(h, 1);
  SentenceEditorPage standalone(*GetApp(), 0, "x", 0);
  EXPECT_FALSE(Control(standalone, kEdInteractive).visible);
  EXPECT_FALSE(Control(standalone, kEdContinue).visible);
  EXPECT_EQ(Control(standalone, kEdMultiLex).value, "0");
  ASSERT_TRUE(standalone.Apply({kEdMultiLex, EventKind::kClick, ""}));
  EXPECT_EQ(_GetMultiLex(h), 1);
  // The switch is hidden on a page opened on its own text, and an event sent to it anyway is
  // refused.
  EXPECT_FALSE(standalone.Apply({kEdInteractive, EventKind::kClick, ""}));
  standalone.PageCancel();

  SentenceEditorPage interactive(*GetApp(), 1, nullptr, 0);
  EXPECT_TRUE(Control(interactive, kEdInteractive).visible);
  EXPECT_EQ(Control(interactive, kEdInteractive).value, "1");
  EXPECT_EQ(Control(interactive, kEdContinue).value, "1");
  ASSERT_TRUE(interactive.Apply({kEdInteractive, EventKind::kClick, ""}));
  EXPECT_EQ(GetPostEdit(h), 0);
  // Leaving the page with "continue" cleared asks the engine to stop.
  ASSERT_TRUE(interactive.Apply({kEdContinue, EventKind::kClick, ""}));
  // Which stop flag the page raises depends on from_app: 1 raises the "from app" flag, 0 the plain
  // one, and the other must stay 0. Both are cleared in each round so that the first round's
  // request cannot satisfy the second.
  for (short fromApp : {0, 1}) {
    SCOPED_TRACE(fromApp);
    set_from_app(h, fromApp);
    SetStop(h, 0);
    SetStopFromApp(h, 0);
    interactive.OnLeave();
    EXPECT_EQ(fromApp != 0 ? _GetStopFromApp(h) : _GetStop(h), 1);
    EXPECT_EQ(fromApp != 0 ? _GetStop(h) : _GetStopFromApp(h), 0);
  }
  // The last round leaves a stop request standing; it is withdrawn before the page is destroyed
  // and the operation closed.
  SetStop(h, 0);
  SetStopFromApp(h, 0);
}

// ---- Interactive post-editing ----

// A host whose sentence editor is the word-builder sheet, run modally on
// the loop of the engine's thread; the user is scripted as events posted
// to the loop, a different answer for each sentence.
struct EditorHost : DialogHost {
  SheetResult RunOptions(unsigned short, bool) override { return {}; }
  // Blocks until the sheet is closed, running it on this host's own loop. The callback gets the
  // sheet so that events can be queued for it; a null sheet is ignored and not counted.
  SheetResult RunWordEditor(unsigned short, const char* text, short mode) override {
    return RunWordEditorSheet(loop, text, mode, [this](WordBuilderSheet* sheet) {
      if (sheet != nullptr) Shown(*sheet);
    });
  }
  // Records what the sheet shows before any scripted event has run, then queues the events instead
  // of applying them here. They run in the order posted, and the one that closes the sheet comes
  // last because the lambdas hold a plain pointer to it. The texts are UTF-8, as ApplyUtf8 takes
  // them, hence no _w1251.
  virtual void Shown(WordBuilderSheet& sheet) {
    ++opened;
    editorFlags.push_back(sheet.editorFlag());
    shown.push_back(sheet.editor()->source() + "|" + sheet.editor()->target());
    WordBuilderSheet* s = &sheet;
    if (opened == 1) {
      // Upper-cased and confirmed.
      loop.Post([s] { s->ApplyUtf8({kEdTarget, EventKind::kFocus, ""}); });
      // The focus event before this carried an empty value: it makes the target active without
      // selecting anything, so the whole sentence is upper-cased.
      loop.Post([s] { s->ApplyUtf8({kEdUpper, EventKind::kClick, ""}); });
      loop.Post([s] { s->ApplyUtf8({kIdOk, EventKind::kClick, ""}); });
    } else if (opened == 2) {
      loop.Post([s] { s->ApplyUtf8({kIdCancel, EventKind::kClick, ""}); });
    } else {
      // Rewritten, then confirmed on the word builder's page.
      loop.Post([s] { s->ApplyUtf8({kEdTarget, EventKind::kChange, " Там дом."}); });
      // Moves to the other page first, so the OK that follows does not reach the editor's page.
      // The engine then gets its answer by the sheet closing, not by PageOk.
      loop.Post([s] { s->ApplyUtf8({115, EventKind::kClick, ""}); });
      loop.Post([s] { s->ApplyUtf8({kIdOk, EventKind::kClick, ""}); });
    }
  }
  SheetResult RunWordBuilder(unsigned short, const char*, const char*, short) override { return {}; }
  std::string ChooseDictionaryFile() override { return {}; }
  void OpenDocument(const std::string&) override {}
  void ShowHelp(const std::string&, unsigned long, unsigned) override {}

  platform::HostLoop loop;
  int opened = 0;
  std::vector<int> editorFlags;
  std::vector<std::string> shown;
};

// Drives a text operation as a client does, answering the engine's request
// to show a sentence through the editor.
std::string TranslateInteractively(unsigned short h, const std::string& text) {
  _ZqRunOperation(h, 0, 5204, 1033, 1049, nullptr, 0, 1, nullptr, 1, nullptr, 0);
  _ZqDoTextOperation(h, text.c_str(), 0, nullptr, 0);
  // Bounds the loop, so an engine that never reaches an end state fails the test with "(endless)"
  // instead of hanging it.
  for (int guard = 0; guard < 10000; ++guard) {
    switch (_GetOperationMode(h)) {
      case 10:
        return OrEmpty(_GetOutBuffer(h));
      case -1:
        return "(failed)";
      case 0:
        // Mode 0 ends the text only together with one of these run modes; otherwise the loop goes
        // on stepping the engine.
        if (const short run = _GetRunMode(h); run == 0 || run == 1 || run == -1) return OrEmpty(_GetOutBuffer(h));
        break;
      case 3:
        // The result picks the next step: 20 leads to a paste, anything else to translating on.
        // That step runs before the stop flags are read, so the sentence just edited is in the
        // output even when the user asked to stop.
        if (_DoEditOperation(h, 0) == 20)
          _DoPasteOperation(h);
        else
          _DoTransOperation(h);
        // The editor may have asked to stop after this sentence.
        if (_GetStopFromApp(h) != 0 || _GetStop(h) != 0) {
          // Either flag may carry the request, depending on from_app, so both are tested. What has
          // been written so far is returned as the result.
          _DoStopOperation(h);
          return OrEmpty(_GetOutBuffer(h));
        }
        break;
      case 2:
        _DoTransOperation(h);
        break;
      case 9:
        _DoBeginOperation(h);
        break;
      case 11:
        _DoContinueOperation(h);
        break;
      case 14:
        if (_DoPasteOperation(h) == 0) return OrEmpty(_GetOutBuffer(h));
        break;
      case 17:
      case 19:
        _DoGetNextTextOperation(h);
        break;
      default:
        break;
    }
    // Reached after each case that does not return: the switch serves the current mode, then this
    // call moves the operation on.
    _ZqDoOperation(h);
  }
  return "(endless)";
}

TEST_F(SentenceEditorTest, EachSentenceOfAnInteractiveTranslationOpensTheEditorOnce) {
  if (!base) GTEST_SKIP() << test_support::kNoBaseDictionaries;
  EditorHost host;
  DialogHost* previous = SetDialogHost(&host);
  _SetInteractive(h, 1);
  set_edit_sentence(h, 1);
  const std::string out = TranslateInteractively(h, "The cat sleeps. I see a house. There is a house.");
  // Restored before the first ASSERT: a failed one returns from the test at once and would leave
  // the library pointing at a host that no longer exists.
  SetDialogHost(previous);

  ASSERT_EQ(host.opened, 3);
  EXPECT_EQ(host.editorFlags, (std::vector<int>{1, 1, 1})) << "post-editing the engine's own sentences";
  // What the editor showed: the engine's sentence and its translation.
  std::vector<std::string> targets;
  // Shown joins source and target with '|'; the part after the first one is the translation.
  for (const std::string& pair : host.shown) targets.push_back(pair.substr(pair.find('|') + 1));
  EXPECT_EQ(host.shown[1], " I see a house.| Я вижу дом."_w1251);
  // Confirmed upper-cased, cancelled (the engine's translation stands),
  // and rewritten: each sentence once, in order.
  std::string upper = targets[0];
  TargetAnsiStrUpr(h, upper.data());
  // Without a visible difference, the comparison of the output could not tell the confirmed edit
  // from a cancelled one.
  ASSERT_NE(upper, targets[0]);
  // The pieces are joined without separators. Sentences after the first carry their own leading
  // blank, as " Я вижу дом." does, which is why the scripted rewrite also starts with one.
  EXPECT_EQ(out, upper + targets[1] + " Там дом."_w1251);
  EXPECT_EQ(get_editor_req(h), 0) << "every request was answered";
  // The words the engine used in the last sentence wait in the word
  // builder's lists behind a blank; the one the word builder's page showed
  // when the sheet was confirmed there was entered, and so confirmed.
  const std::vector<std::string>& entries = WordLists().lines[kListEntries];
  // Counts entries that begin with `head`: rfind from position 0 can match only at the very start.
  // "there*" and " there*" are therefore counted apart, the blank marking a word not yet
  // confirmed.
  auto starts = [&](const std::string& head) {
    return std::count_if(entries.begin(), entries.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
  };
  EXPECT_EQ(starts("there*"), 1);
  EXPECT_EQ(starts(" there*"), 0);
  EXPECT_EQ(starts(" house*"), 1);
  EXPECT_TRUE(WordLists().modified[kListEntries]);
}

// A host whose user rewrites the source of each sentence and translates it
// again before confirming.
struct RetranslatingHost : EditorHost {
  void Shown(WordBuilderSheet& sheet) override {
    // Replaces the base script entirely, so `shown` holds just the target posted below, taken
    // after the new translation and before OK closes the sheet.
    ++opened;
    WordBuilderSheet* s = &sheet;
    loop.Post([s] { s->ApplyUtf8({kEdSource, EventKind::kChange, "I see a cat."}); });
    loop.Post([s] { s->ApplyUtf8({kEdTranslate, EventKind::kClick, ""}); });
    loop.Post([s, this] { shown.push_back(s->editor()->target()); });
    loop.Post([s] { s->ApplyUtf8({kIdOk, EventKind::kClick, ""}); });
  }
};

TEST_F(SentenceEditorTest, ASentenceRewrittenAndTranslatedAgainDuringPostEditingIsWrittenOnce) {
  if (!base) GTEST_SKIP() << test_support::kNoBaseDictionaries;
  RetranslatingHost host;
  DialogHost* previous = SetDialogHost(&host);
  _SetInteractive(h, 1);
  set_edit_sentence(h, 1);
  const std::string out = TranslateInteractively(h, "I see a house.");
  SetDialogHost(previous);
  ASSERT_EQ(host.opened, 1);
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_NE(host.shown[0].find("Я вижу"_w1251), std::string::npos) << host.shown[0];
  EXPECT_EQ(host.shown[0].find("дом"_w1251), std::string::npos) << host.shown[0];
  // Exact equality is the point: had the engine also written the translation it was holding back,
  // the output would be longer than the editor's text.
  EXPECT_EQ(out, host.shown[0]);
  EXPECT_EQ(get_editor_req(h), 0);
}

// A host whose user clears "continue" on the first sentence.
struct StoppingHost : EditorHost {
  void Shown(WordBuilderSheet& sheet) override {
    ++opened;
    WordBuilderSheet* s = &sheet;
    // The switch starts at "1", so one click clears it. The sentence is still confirmed with OK;
    // the stop applies to what follows.
    loop.Post([s] { s->ApplyUtf8({kEdContinue, EventKind::kClick, ""}); });
    loop.Post([s] { s->ApplyUtf8({kIdOk, EventKind::kClick, ""}); });
  }
};

TEST_F(SentenceEditorTest, ClearingContinueStopsTheTranslationAfterTheSentence) {
  if (!base) GTEST_SKIP() << test_support::kNoBaseDictionaries;
  StoppingHost host;
  DialogHost* previous = SetDialogHost(&host);
  _SetInteractive(h, 1);
  set_edit_sentence(h, 1);
  const std::string out = TranslateInteractively(h, "I see a house. The cat sleeps. There is a house.");
  SetDialogHost(previous);
  EXPECT_EQ(host.opened, 1);
  EXPECT_NE(out.find("Я вижу дом."_w1251), std::string::npos) << out;
  // The first and last positions of "дом." agree only if it occurs once, so a house from the third
  // sentence would show up. The check before this rules out the case where both searches find
  // nothing and agree for that reason.
  EXPECT_EQ(out.find("дом."_w1251), out.rfind("дом."_w1251)) << "nothing after the first sentence: " << out;
}

// ---- Through the library's text driver, as the automation server calls it ----

std::string DriveText(unsigned short h, const char* text) {
  // Starts as null so that a call which delivers no text is reported as "(failed)".
  char* out = nullptr;
  _ZqRunOperation(h, 0, 5204, 1033, 1049, nullptr, 0, 1, nullptr, 1, nullptr, 0);
  // One call carries the text to its end, including the requests to show a sentence, which
  // TranslateInteractively answers step by step.
  _ZgDoTextOperation(h, text, 0, nullptr, 0, &out, nullptr);
  return out != nullptr ? out : "(failed)";
}

constexpr const char* kThreeSentences = "The cat sleeps. I see a house. There is a house.";

TEST_F(SentenceEditorTest, TheTextDriverOpensTheEditorForEachSentenceItHolds) {
  if (!base) GTEST_SKIP() << test_support::kNoBaseDictionaries;
  EditorHost host;
  DialogHost* previous = SetDialogHost(&host);
  _SetInteractive(h, 1);
  set_edit_sentence(h, 1);
  const std::string out = DriveText(h, kThreeSentences);
  SetDialogHost(previous);
  ASSERT_EQ(host.opened, 3);
  std::vector<std::string> targets;
  for (const std::string& pair : host.shown) targets.push_back(pair.substr(pair.find('|') + 1));
  std::string upper = targets[0];
  TargetAnsiStrUpr(h, upper.data());
  EXPECT_EQ(out, upper + targets[1] + " Там дом."_w1251);
  EXPECT_EQ(get_editor_req(h), 0);
}

TEST_F(SentenceEditorTest, WithoutAnEditorToShowAHeldSentenceIsWrittenAsTranslated) {
  if (!base) GTEST_SKIP() << test_support::kNoBaseDictionaries;
  // The reference run, made before interactive editing is switched on. The held run below must
  // give the same text, character for character, with no host installed by this test.
  const std::string plain = DriveText(h, kThreeSentences);
  ASSERT_NE(plain, "(failed)");
  ASSERT_NE(plain.find("Я вижу дом."_w1251), std::string::npos) << plain;
  _SetInteractive(h, 1);
  set_edit_sentence(h, 1);
  EXPECT_EQ(DriveText(h, kThreeSentences), plain);
  EXPECT_EQ(get_editor_req(h), 0);
}

TEST_F(SentenceEditorTest, StoppingInTheEditorGivesTheTextDriverWhatWasTranslatedSoFar) {
  if (!base) GTEST_SKIP() << test_support::kNoBaseDictionaries;
  StoppingHost host;
  DialogHost* previous = SetDialogHost(&host);
  _SetInteractive(h, 1);
  set_edit_sentence(h, 1);
  const std::string out = DriveText(h, "I see a house. The cat sleeps. There is a house.");
  SetDialogHost(previous);
  EXPECT_EQ(host.opened, 1);
  EXPECT_EQ(out, "Я вижу дом."_w1251);
  // A request left standing would also stop the next text, which is why a second run follows.
  // Interactive mode is switched off for it so that it needs no editor.
  EXPECT_EQ(_GetStopFromApp(h), 0) << "the request was used";
  // The next text runs again.
  _SetInteractive(h, 0);
  EXPECT_NE(DriveText(h, "I see a house.").find("Я вижу дом."_w1251), std::string::npos);
}

}  // namespace
