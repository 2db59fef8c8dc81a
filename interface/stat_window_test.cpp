// The statistics window as a model: the figures as its fields show them,
// the Stop button's request, and its place kept in the profile.

#include "interface/stat_window.h"

#include <gtest/gtest.h>

#include <ctime>

#include "interface/testing/app_fixture.h"
#include "platform/test_env.h"

namespace {

// Figures sets the counters of operation h directly, so no text has to be translated; signs and
// sentences keep what they had unless a test sets them too.
class StatWindowTest : public zqwin::test_support::WithTranslation {
 protected:
  void Figures(long words, long bad, double seconds) {
    set_num_words(h, static_cast<int>(words));
    set_bad_words(h, static_cast<int>(bad));
    set_trans_time(h, seconds);
  }
};

// 3725 seconds are 1 h 2 min 5 s. The rates are cut, not rounded: 6000 signs give 96.6 a minute
// and show 96, 80 sentences give 1.28 and show 1. The blanks after them come from the fields'
// fixed print widths.
TEST_F(StatWindowTest, TheFiguresAsTheFieldsShowThem) {
  CStatDlg& w = GetApp()->StatWindow();
  Figures(1000, 250, 3725);
  set_num_signs(h, 6000);
  set_num_sents(h, 80);
  w.Refresh(1);
  EXPECT_EQ(w.Field(kStatTranslated), "750");
  EXPECT_EQ(w.Field(kStatShare), "75%");
  EXPECT_EQ(w.Field(kStatElapsed), "1:02:05");
  EXPECT_EQ(w.Field(kStatWordsPerMinute), "16   ");
  EXPECT_EQ(w.Field(kStatSignsPerMinute), "96     ");
  EXPECT_EQ(w.Field(kStatSentencesPerMinute), "1  ");
  set_per1000(h, 0.05f);
  Figures(1200, 0, 0);
  w.Refresh(1);
  EXPECT_EQ(w.Field(kStatCost), "60.00   ");
  // Zero seconds leave the rates as they were; zero words the share.
  EXPECT_EQ(w.Field(kStatWordsPerMinute), "16   ");
  Figures(0, 0, 0);
  w.Refresh(1);
  // Left from the 1200 words without a bad one just before.
  EXPECT_EQ(w.Field(kStatShare), "100%");
}

TEST_F(StatWindowTest, RatesComeFromTheTimeWithItsFraction) {
  // 100 words in a second and a half: 4000 a minute, not the 6000 a whole
  // second would give.
  CStatDlg& w = GetApp()->StatWindow();
  Figures(100, 0, 1.5);
  set_num_signs(h, 600);
  set_num_sents(h, 3);
  w.Refresh(1);
  EXPECT_EQ(w.Field(kStatWordsPerMinute), "4000 ");
  EXPECT_EQ(w.Field(kStatSignsPerMinute), "24000  ");
  EXPECT_EQ(w.Field(kStatSentencesPerMinute), "120");
  // The rates use the full 1.5 seconds, the clock only the whole second.
  EXPECT_EQ(w.Field(kStatElapsed), "0:00:01");
}

TEST(StatDate, TheSessionDateIsNeverMonthFirstWithoutALocale) {
  platform::test_support::ScopedEnv zone("TZ", "UTC");
  platform::test_support::ScopedEnv all("LC_ALL", "C");
  // localtime_r need not read TZ again by itself, so the new zone is applied here.
  tzset();
  const long long when = 1766050245;  // 2025-12-18 09:30:45 UTC
  EXPECT_EQ(SessionDate(when, true), "18.12.2025  09:30:45");
  EXPECT_EQ(SessionDate(when, false), "2025-12-18  09:30:45");
}

TEST_F(StatWindowTest, OnlyTheGroupsThatAreOnAreRefreshed) {
  CStatDlg& w = GetApp()->StatWindow();
  set_sm_trans(h, 0);
  Figures(10, 1, 0);
  w.Refresh(0);
  // Compared with whatever the field held, as the point is that it does not change; kind 1 at the
  // end ignores the switch and shows 20 - 1.
  const std::string before = w.Field(kStatTranslated);
  Figures(20, 1, 0);
  w.Refresh(0);
  EXPECT_EQ(w.Field(kStatTranslated), before);
  EXPECT_EQ(w.Field(kStatWords), "20");
  w.Refresh(1);
  EXPECT_EQ(w.Field(kStatTranslated), "19");
}

// Figures another engine counted (a thread translating a page on its own)
// are shown in place of this engine's, in the groups this window shows.
TEST_F(StatWindowTest, FiguresOfAnotherEngineReplaceTheOwnOnes) {
  CStatDlg& w = GetApp()->StatWindow();
  Figures(5, 0, 60);
  set_sm_trans(h, 0);
  // Starts from a copy of the own figures, so the signs, which are not replaced below, still come
  // from this engine.
  StatFigures other = CStatDlg::FiguresOf(*GetEngine());
  EXPECT_EQ(other.words, 5u);
  other.words = 400;
  other.badWords = 100;
  other.sentences = 30;
  other.seconds = 120;
  other.percentDone = 40;
  EXPECT_EQ(w.Refresh(0, other), 0);
  EXPECT_EQ(w.Field(kStatWords), "400");
  EXPECT_EQ(w.Field(kStatSentences), "30");
  // Padded to three places, hence the leading blank.
  EXPECT_EQ(w.Field(kStatProgress), " 40%");
  EXPECT_EQ(w.Field(kStatWordsPerMinute), "200  ");
  EXPECT_NE(w.Field(kStatTranslated), "300") << "a group switched off stays as it was";
  w.Refresh(1, other);
  EXPECT_EQ(w.Field(kStatTranslated), "300");
  // The own figures again once none are given.
  w.Refresh(0);
  EXPECT_EQ(w.Field(kStatWords), "5");
}

// OnOk clears the request, OnCancel only hides the window. The request kept by Cancel survives the
// fresh display that the next Refresh does, is returned once and is then gone.
TEST_F(StatWindowTest, StopThenOkLeavesNoRequestStopThenCancelKeepsIt) {
  CStatDlg& w = GetApp()->StatWindow();
  w.OnStop();
  w.OnOk();
  EXPECT_FALSE(w.visible());
  EXPECT_EQ(w.Refresh(0), 0);
  EXPECT_TRUE(w.visible()) << "a refresh shows the window again";
  w.OnStop();
  w.OnCancel();
  EXPECT_EQ(w.Refresh(0), 1);
  EXPECT_EQ(w.Refresh(0), 0);
}

TEST_F(StatWindowTest, ToggledTwiceTheWindowIsHiddenAndTheSwitchOff) {
  _SetStatistics(h, 0, 0);
  _SetStatistics(h, -1, 0);
  EXPECT_EQ(_GetStatistics(h), 1);
  ASSERT_NE(GetApp()->StatWindowIfAny(), nullptr);
  EXPECT_TRUE(GetApp()->StatWindowIfAny()->visible());
  // Set to 0 first, so the 1 read at the end shows that switching the window off changed it.
  _SetUpdateControls(h, 0);
  _SetStatistics(h, -1, 0);
  EXPECT_EQ(_GetStatistics(h), 0);
  EXPECT_FALSE(GetApp()->StatWindowIfAny()->visible());
  EXPECT_EQ(_GetUpdateControls(h), 1);
}

TEST_F(StatWindowTest, ThePlaceComesFromTheProfileAndGoesBackAtShutdown) {
  // Only x is stored, so y shows the default of 20.
  GetApp()->profile().WriteInt("StatDlg", "StatDlgX", 300);
  CStatDlg& w = GetApp()->StatWindow();
  EXPECT_EQ(w.x(), 300);
  EXPECT_EQ(w.y(), 20);
  w.OnMove(40, 50);
  _ZqCloseOperation(h);
  // Tells TearDown that the operation is already closed, so it is not closed twice.
  h = kZqNoOperation;
  _ZqExitInstance();
  // The default of 0 differs from both places, so a value that was not written would show.
  EXPECT_EQ(GetApp()->profile().GetInt("StatDlg", "StatDlgX", 0), 40);
  EXPECT_EQ(GetApp()->profile().GetInt("StatDlg", "StatDlgY", 0), 50);
}

TEST_F(StatWindowTest, AFreshDisplayShowsShortenedPaths) {
  set_inpath(h, "/very/long/folder/name/that/goes/on/and/on/input.txt");
  set_outpath(h, "-");
  CStatDlg& w = GetApp()->StatWindow();
  w.Refresh(-1);
  EXPECT_LE(w.Field(kStatInPath).size(), 30u);
  EXPECT_NE(w.Field(kStatInPath).find("input.txt"), std::string::npos);
  EXPECT_EQ(w.Field(kStatOutPath), "UNTITLED");
}

}  // namespace
