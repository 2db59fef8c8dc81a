/*
 * Checks the used-word lists, the counters and clocks, and the statistics line through the same
 * calls the engine's users make. Engines are made afresh in each test, so no counts carry over.
 * The list tests go through ListEngine, which creates and frees the lists. The tests of the line
 * start from FillCounters, then compare the whole text with stored files or switch pieces off one
 * by one.
 */
#include "engine/core/statistics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "common/cp_literal.h"
#include "engine/core/engine.h"

using namespace zq::literals;

namespace {

// Binary mode keeps the stored bytes as they are, line ends and Windows-1251 letters included. A
// file that can't be opened gives an empty string, so the comparison fails rather than passing
// unnoticed.
std::string Golden(const char* name) {
  std::ifstream in(std::string(ZQ_SOURCE_DIR) + "/engine/core/testdata/statistics/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An engine whose used-word lists 0 and 1 exist with room for n words.
struct ListEngine {
  explicit ListEngine(int n = 512) {
    e.GetOperation()->SaveUnknown = 1;
    e.GetOperation()->SaveEntries = 1;
    // SaveNewWord and SaveNewGramWord keep nothing while this is 0.
    e.GetOperation()->PostEdit = 1;
    e.CreateUsedWordList(0, n);
    e.CreateUsedWordList(1, n);
    // List 2 takes the words with a class letter. List 3 is left out, and a test below relies on
    // that.
    e.CreateUsedWordList(2, n);
  }
  // The body runs before the member e is destroyed, so the lists are freed while the engine still
  // exists.
  ~ListEngine() { e.FreeUsedWordLists(); }
  // The reader marks the end of a list with an all-ones address.
  int Count(short list) {
    char* const end = reinterpret_cast<char*>(~std::uintptr_t{0});
    int n = 0;
    for (char* w = e.GetUsedWordFirst(list); w != nullptr && w != end; w = e.GetUsedWordNext(list)) ++n;
    return n;
  }
  CEngine e{"test", nullptr, nullptr};
};

TEST(Statistics, UnknownWordsAreKeptOnceAndCaseMatters) {
  ListEngine l;
  EXPECT_EQ(SaveNewWord(&l.e, "house"), 0);
  SaveNewWord(&l.e, "house");
  SaveNewWord(&l.e, "House");
  // Three calls leave "house*" and "House*", as the repeated word is not added again.
  EXPECT_EQ(l.Count(1), 2);
  EXPECT_STREQ(l.e.GetUsedWordFirst(1), "house*");
  // Without post-editing nothing is kept.
  l.e.GetOperation()->PostEdit = 0;
  SaveNewWord(&l.e, "tree");
  EXPECT_EQ(l.Count(1), 2);
}

TEST(Statistics, SavingAWordAlreadyThereSucceedsAndAFullListRefuses) {
  ListEngine l(2);
  EXPECT_EQ(l.e.SaveUsedWord(0, "a*N"), 1);
  EXPECT_EQ(l.e.SaveUsedWord(0, "a*N"), 1);
  EXPECT_EQ(l.e.SaveUsedWord(0, "b*N"), 1);
  // "a*N" and "b*N" fill the two places, so a third text is refused.
  EXPECT_EQ(l.e.SaveUsedWord(0, "c*N"), 0);
  EXPECT_EQ(l.e.SaveUsedWord(0, ""), 0);
  EXPECT_EQ(l.e.SaveUsedWord(0, nullptr), 0);
  EXPECT_EQ(l.e.SaveUsedWord(5, "x"), 0);
  EXPECT_EQ(l.e.SaveUsedWord(3, "x"), 0);  // never created
  EXPECT_EQ(l.Count(0), 2);
}

TEST(Statistics, EntriesAreFilteredByTheEntryChain) {
  // W, w and 0 are not in "NV" yet are kept, because those classes pass the filter whatever the
  // chain holds.
  struct Case {
    const char* chain;
    char cls;
    bool kept;
  } cases[] = {
      {"all", 'A', true}, {"ALL", 'A', true}, {"", 'A', true},  {"NV", 'A', false},
      {"NV", 'N', true},  {"NV", 'W', true},  {"NV", 'w', true}, {"NV", 0, true},
  };
  for (const Case& c : cases) {
    // A new engine for each case makes the count 0 or 1, with nothing left from the case before.
    ListEngine l;
    l.e.set_entry_chain(c.chain);
    SaveEntry(&l.e, "entry*x", c.cls);
    EXPECT_EQ(l.Count(0), c.kept ? 1 : 0) << c.chain << " " << c.cls;
  }
}

TEST(Statistics, NewWordsWithTheirClassOnlyOutsideARussianSource) {
  ListEngine l;
  l.e.SetLanguage("ENRU");
  SaveNewGramWord(&l.e, "house", 'N');
  EXPECT_STREQ(l.e.GetUsedWordFirst(2), "house*N");
  l.e.SetLanguage("RUEN");
  SaveNewGramWord(&l.e, "tree", 'N');
  // The one entry is "house*N" from the English source; "tree" added nothing.
  EXPECT_EQ(l.Count(2), 1);
}

TEST(Statistics, ClearingAndProgress) {
  CEngine e("test", nullptr, nullptr);
  tag_OperationMessage& op = *e.GetOperation();
  op.num_words = op.bad_words = op.in_line = 9;
  op.trans_time = 3.5;
  e.stat_clr();
  EXPECT_EQ(op.num_words, 0);
  EXPECT_EQ(op.bad_words, 0);
  EXPECT_EQ(op.in_line, 0);
  EXPECT_EQ(op.trans_time, 0.0);
  EXPECT_NE(op.start_time, 0);
  EXPECT_EQ(op.current_time, op.start_time);

  e.SetProgress(2, 3);
  // 2 / 3 * 100 is 66.67, and the fraction is cut, not rounded.
  EXPECT_EQ(e.get_percentage_done(), 66);
  e.SetProgress(5, 3);
  EXPECT_EQ(e.get_percentage_done(), 100);
  e.SetProgress(0, 3);
  EXPECT_EQ(e.get_percentage_done(), 0);
  e.SetProgress(3, 0);
  // A total of 0 gives 0 even with work done, where a division would have no result.
  EXPECT_EQ(e.get_percentage_done(), 0);
  e.set_hundred_percent();
  EXPECT_EQ(e.get_percentage_done(), 100);
  // The total is a difference of whole seconds and may well be 0 here, so the test asks only that
  // it is not negative.
  EXPECT_GE(op.total_time, 0.0);
}

TEST(Statistics, TranslationTimeIsCountedFinerThanSeconds) {
  CEngine e("test", nullptr, nullptr);
  tag_OperationMessage& op = *e.GetOperation();
  e.stat_clr();
  // Two sentences well under a second apart: a whole-second clock counts
  // them as nothing (or as a whole second), and a run's rates go wrong.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  e.CountTranslationTime();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  e.CountTranslationTime();
  // Two sleeps of 30 ms should add about 0.06 s. The lower bound leaves a little room, and the
  // upper one fails if a whole second is counted.
  EXPECT_GE(op.trans_time, 0.055);
  EXPECT_LT(op.trans_time, 0.9);
  EXPECT_NE(op.current_time, 0);
}

TEST(Statistics, UntitledPaths) {
  struct Case {
    const char* path;
    const char* after;
  } cases[] = {{"-", "UNTITLED"}, {"-x.txt", "UNTITLED"}, {"*.txt", "UNTITLED"},
               {"a?.txt", "UNTITLED"}, {"in.txt", "in.txt"}};
  for (const Case& c : cases) {
    CEngine e("test", nullptr, nullptr);
    zq::CopyTextField(e.GetOperation()->inpath, c.path);
    zq::CopyTextField(e.GetOperation()->outpath, c.path);
    // With flag 0 the paths must stay as they are, patterns included, so this call comes before
    // the one that replaces them.
    e.init_stat(0);
    EXPECT_STREQ(e.GetOperation()->inpath, c.path);
    EXPECT_EQ(e.init_stat(1), 1);
    EXPECT_STREQ(e.GetOperation()->inpath, c.after);
    EXPECT_STREQ(e.GetOperation()->outpath, c.after);
  }
}

// A finished text of 9 words, 7 found, in 1 hour 2 minutes 5 seconds.
void FillCounters(CEngine& e) {
  tag_OperationMessage& op = *e.GetOperation();
  op.sm_input = op.sm_trans = op.sm_proc = op.sm_rat = op.sm_time = op.sm_pay = 1;
  op.in_line = 3;
  op.num_signs = 52;
  op.num_words = 9;
  op.bad_words = 2;
  // 3600 + 120 + 5.9 seconds; the line drops the .9.
  op.trans_time = 3725.9;
  e.set_smod_str(".10");
}

TEST(Statistics, TheLineInEnglish) {
  CEngine e("test", nullptr, nullptr);
  FillCounters(e);
  e.SetMenuLanguage(0);
  char line[zq::kStatisticsTextSize];
  EXPECT_EQ(e.st_info(line), 1);
  // The whole line is compared, so a change in spacing, order or wording of any piece needs a new
  // stored text.
  EXPECT_EQ(std::string(line), Golden("english.txt"));
}

TEST(Statistics, TheLineInRussian) {
  CEngine e("test", nullptr, nullptr);
  FillCounters(e);
  e.SetMenuLanguage(1);
  char line[zq::kStatisticsTextSize];
  e.st_info(line);
  EXPECT_EQ(std::string(line), Golden("russian.txt"));
}

TEST(Statistics, PiecesFollowTheirSwitches) {
  CEngine e("test", nullptr, nullptr);
  FillCounters(e);
  tag_OperationMessage& op = *e.GetOperation();
  op.sm_input = op.sm_rat = op.sm_time = op.sm_pay = 0;
  char line[zq::kStatisticsTextSize];
  e.st_info(line);
  // The number is padded to three places, hence the space between 77 and the percent sign.
  EXPECT_STREQ(line, "Found: 7 (77 %) \n\n");
  // With no words the percentage goes though its switch is still on, while the found count stays
  // as 0.
  op.num_words = op.bad_words = 0;
  e.st_info(line);
  EXPECT_STREQ(line, "Found: 0 \n\n");
  // No rate without time.
  op.sm_proc = op.sm_trans = 0;
  op.sm_rat = 1;
  // Half a second is cut to 0 whole seconds.
  op.trans_time = 0.5;
  e.st_info(line);
  EXPECT_STREQ(line, "\n\n");
}

TEST(Statistics, AChargeTextWithoutTerminatorStaysInTheLine) {
  CEngine e("test", nullptr, nullptr);
  FillCounters(e);
  // Fills the field to its last byte, so the charge ends only where st_info's longer copy puts a
  // zero.
  std::memset(e.GetOperation()->smod_str, '9', sizeof e.GetOperation()->smod_str);
  char line[zq::kStatisticsTextSize];
  e.st_info(line);
  EXPECT_LT(std::strlen(line), sizeof line);
  // The price was set before the text was overwritten, so the amount is still 9 words at .10.
  EXPECT_NE(std::strstr(line, "Amount Payable: 0.90"), nullptr);
}

}  // namespace
