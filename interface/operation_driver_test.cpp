// The operation driver: single steps with their stop checks and run-mode
// hand-over, a text operation driven to its end, and the answers that do
// more than the engine's.

#include <gtest/gtest.h>

#include <string>

#include "interface/dialog_host.h"
#include "interface/testing/app_fixture.h"

namespace {

class DriverTest : public zqwin::test_support::WithTranslation {};

TEST_F(DriverTest, AParagraphIsDrivenToItsEndAndHandedBack) {
  // Without base dictionaries the words come back as they were.
  const std::string text = "The cat sleeps.";
  char* out = nullptr;
  void* runs = reinterpret_cast<void*>(1);
  _ZgDoTextOperation(h, text.c_str(), 0, nullptr, 0, &out, &runs);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(std::string(out), text);
  EXPECT_EQ(out, _GetOutBuffer(h));
  EXPECT_EQ(runs, _GetFormatting(h, 1));
  // The same operation takes the next paragraph.
  _ZgDoTextOperation(h, "It is late.", 0, nullptr, 0, &out, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(std::string(out), "It is late.");
}

TEST_F(DriverTest, StyleTenSetsTheOutputFormatInstead) {
  _ZqDoTextOperation(h, "A b.", 10, nullptr, 0);
  EXPECT_EQ(_GetFormatOut(h), 10);
  EXPECT_EQ(GetTextStyle(h), 0);
  _ZqDoTextOperation(h, "A b.", 3, nullptr, 0);
  EXPECT_EQ(_GetFormatOut(h), 0);
  EXPECT_EQ(GetTextStyle(h), 3);
}

TEST_F(DriverTest, AStepIsANoOpWhenThereIsNothingToDo) {
  // Idle with the from-app flag clear.
  SetRunMode(h, 0);
  set_from_app(h, 0);
  SetOperationMode(h, 77);
  EXPECT_EQ(_ZqDoOperation(h), 1);
  EXPECT_EQ(_GetRunMode(h), 0);
  EXPECT_EQ(_GetOperationMode(h), 77) << "no engine step was taken";
  // In the background with a previous mode.
  SetRunMode(h, 2);
  SetBackGroundMode(h, 1);
  SetPrevOperationMode(h, 3);
  EXPECT_EQ(_ZqDoOperation(h), 1);
  EXPECT_EQ(_GetRunMode(h), 2);
  EXPECT_EQ(_GetOperationMode(h), 77);
  SetBackGroundMode(h, 0);
  // Stopped.
  SetStop(h, 1);
  EXPECT_EQ(_ZqDoOperation(h), 1);
  EXPECT_EQ(_GetRunMode(h), 2);
}

TEST_F(DriverTest, APreparedRunFromNowhereClearsTheFromAppFlagBeforeTheStep) {
  SetRunMode(h, 6);
  set_from_app(h, 1);
  _SetWhereFromApp(h, 0);
  SetStop(h, 0);
  _ZqDoOperation(h);
  EXPECT_EQ(get_from_app(h), 0);
}

// A host whose sentence editor is confirmed or cancelled.
struct EditorHost : zqwin::DialogHost {
  zqwin::SheetResult RunOptions(unsigned short, bool) override { return {}; }
  zqwin::SheetResult RunWordEditor(unsigned short, const char*, short) override {
    input = GetApp()->editorInput;
    return {confirm, "edited"};
  }
  zqwin::SheetResult RunWordBuilder(unsigned short, const char*, const char*, short) override { return {}; }
  std::string ChooseDictionaryFile() override { return {}; }
  void OpenDocument(const std::string&) override {}
  void ShowHelp(const std::string&, unsigned long, unsigned) override {}
  int confirm = 0;
  std::string input = "(not asked)";
};

TEST_F(DriverTest, AnEditIsAnsweredWith20WhenTheEditorWasConfirmed) {
  EditorHost host;
  zqwin::DialogHost* previous = zqwin::SetDialogHost(&host);
  EXPECT_EQ(_DoEditOperation(h, 5), 5);
  EXPECT_NE(host.input, "(not asked)");
  host.confirm = 1;
  EXPECT_EQ(_DoEditOperation(h, 5), 20);
  zqwin::SetDialogHost(previous);
}

TEST_F(DriverTest, StopPressedInTheStatisticsWindowFailsTheParagraph) {
  _SetStatistics(h, 1, 0);
  CStatDlg& window = GetApp()->StatWindow();
  window.OnStop();
  char* out = reinterpret_cast<char*>(1);
  char runs[24] = {};
  void* outRuns = nullptr;
  _ZgDoTextOperation(h, "The cat sleeps.", 0, runs, 0, &out, &outRuns);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(outRuns, runs) << "the caller's runs come back on failure";
  EXPECT_EQ(CStatDlg::stopRequest(), 0) << "the request is used once";
  // The next paragraph runs again.
  _ZgDoTextOperation(h, "The cat sleeps.", 0, nullptr, 0, &out, nullptr);
  EXPECT_NE(out, nullptr);
}

TEST_F(DriverTest, StopAnswersPutARunningSentenceIntoTheStoppedState) {
  SetRunMode(h, 2);
  SetReturnCode(h, 5);
  SetSpellerRetCode(h, 5);
  _DoStopOperation(h);
  EXPECT_EQ(GetReturnCode(h), 0);
  EXPECT_EQ(GetSpellerRetCode(h), 0);
}

TEST_F(DriverTest, TheEndAnswerHandsAStopRequestToTheApplication) {
  _SetStatistics(h, 1, 0);
  GetApp()->StatWindow().OnStop();
  SetStop(h, 0);
  SetStopFromApp(h, 0);
  _DoEndOperation(h);
  // The operation was opened with an application code: the request is the
  // application's to act on.
  EXPECT_EQ(_GetStopFromApp(h), 1);
}

}  // namespace
