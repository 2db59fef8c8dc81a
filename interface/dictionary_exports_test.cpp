// The dictionary exports: the entry line that an update sends to the
// dictionary operation, the refusals, and the word builder's label tables.

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "common/cp_literal.h"
#include "interface/testing/app_fixture.h"
#include "interface/word_labels.h"

using namespace zq::literals;

namespace {

// A dictionary maintenance engine that records the line operations it is given
// instead of writing a dictionary.
struct RecordingEngine : CQRX {
  using CQRX::CQRX;
  // Copies the texts, because _DicUpdate passes buffers of its own that are gone once it returns.
  // A null text is recorded as "(null)" to tell it from an empty one, and the 0 returned here
  // becomes the answer of _DicUpdate.
  short RunLines(short code, char* inText, char*, char* inPath, char* outPath) override {
    ++runs;
    lastCode = code;
    lastText = inText != nullptr ? inText : "(null)";
    lastName = inPath != nullptr ? inPath : "";
    lastDictionary = outPath != nullptr ? outPath : "";
    return 0;
  }
  // Static because the library creates the engine through the maker and the tests hold no pointer
  // to it. The values outlive a test; SetUp resets only the run count.
  static inline int runs = 0;
  static inline short lastCode = 0;
  static inline std::string lastText, lastName, lastDictionary;
};

CEngine* MakeRecordingEngine(const char* name, const char* s1, const char* s2) {
  return new (std::nothrow) RecordingEngine(name, s1, s2);
}

// Replaces the dictionary engine with the recording one for the length of a test and opens the
// dictionary operation that _DicUpdate runs on.
class DictionaryExportsTest : public zqwin::test_support::WithTranslation {
 protected:
  void SetUp() override {
    // The maker is swapped before anything is started, so that an engine created from here on is
    // the recording one.
    previous = SetDictionaryEngineMaker(MakeRecordingEngine);
    WithTranslation::SetUp();
    d = _ZqOpenOperation(0, 1, 0, 5214, 1033, 1049, nullptr, 0, 1, nullptr, 1, nullptr, 0);
    // _DicUpdate addresses the dictionary operation by its fixed handle 1, not by a parameter, so
    // any other handle would make the tests look at the wrong operation.
    ASSERT_EQ(d, 1);
    // Reset after the opening, so that only runs caused by the test itself are counted.
    RecordingEngine::runs = 0;
  }
  void TearDown() override {
    _ZqCloseOperation(d);
    WithTranslation::TearDown();
    // Undone in the reverse order of SetUp: the old maker returns only after the operation and the
    // library are closed.
    SetDictionaryEngineMaker(previous);
  }
  ZqDictionaryEngineMaker previous = nullptr;
  unsigned short d = kZqNoOperation;
};

// The fields up to kind are the arguments of _UpdateDicEntry; line and runKind are what the engine
// must receive.
struct EntryCase {
  const char* word;
  const char* code;
  const char* semantics;
  const char* extra;
  const char* lemma;
  char kind;
  const char* line;
  short runKind;
};

TEST_F(DictionaryExportsTest, AnEntryIsSentAsOneLine) {
  // Row one: the meaning gets its brackets, a lemma equal to the word is dropped, and kind 0
  // becomes 'R'. Row two: only the missing closing bracket is added. Row three: an empty code
  // becomes '#', and the differing lemma follows a backslash. Row four: without a word the line
  // stays empty, whatever the other fields hold.
  const EntryCase cases[] = {
      {"house", "N", "building", nullptr, "house", 0, "house*N[building]\r\n", 'R'},
      {"house", "N", "[building", nullptr, nullptr, 'D', "house*N[building]\r\n", 'D'},
      {"went", "", nullptr, nullptr, "go", 'R', "went*#\\go\r\n", 'R'},
      {nullptr, "N", "x", nullptr, nullptr, 0, "", 'R'},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(_UpdateDicEntry(h, "user.enru.dic", c.word, c.code, c.semantics, c.extra, c.lemma, c.kind), 0);
    EXPECT_EQ(RecordingEngine::lastText, c.line);
    EXPECT_EQ(RecordingEngine::lastCode, c.runKind);
    EXPECT_EQ(RecordingEngine::lastName, "WordBuilder");
    EXPECT_EQ(RecordingEngine::lastDictionary, "user.enru.dic");
  }
  // The language was derived from the file name, user.enru.dic giving ENRU, and stays set on the
  // operation after the run.
  EXPECT_STREQ(_GetLanguage(d, nullptr), "ENRU");
}

TEST_F(DictionaryExportsTest, TheEntryTextIsTrimmedAndItsBlanksCollapsed) {
  EXPECT_EQ(_DicUpdate(h, "userderu.dic", 'R', "  Haus \t  *N  [Gebäude]  "), 0);
  // The outer blanks go, and the blank, tab and two blanks before the star become one blank. The
  // check stops after the class letter because PackEntry rewrites what follows.
  EXPECT_EQ(RecordingEngine::lastText.substr(0, 7), "Haus *N");
  EXPECT_EQ(RecordingEngine::lastText.substr(RecordingEngine::lastText.size() - 2), "\r\n");
  EXPECT_STREQ(_GetLanguage(d, nullptr), "DERU");
  // Blanks only: the operation runs on an empty text.
  EXPECT_EQ(_DicUpdate(h, "userderu.dic", 'R', "   \t "), 0);
  // An empty text gets no line ending either.
  EXPECT_EQ(RecordingEngine::lastText, "");
}

TEST_F(DictionaryExportsTest, AFileOfNoKnownKindOrAnOverlongEntryRunsNothing) {
  EXPECT_EQ(_DicUpdate(h, "notes.txt", 'R', "house*N"), -1);
  EXPECT_EQ(_DicUpdate(h, nullptr, 'R', "house*N"), -1);
  // 9007 characters; with the three bytes kept for the line ending and the closing zero, at most
  // 8193 fit the 8196-byte buffer.
  const std::string overlong = "house*N" + std::string(9000, 'x');
  EXPECT_EQ(_DicUpdate(h, "user.enru.dic", 'R', overlong.c_str()), -1);
  // One check for the three refusals: each returned before RunLines was reached.
  EXPECT_EQ(RecordingEngine::runs, 0);
}

TEST_F(DictionaryExportsTest, InsertingAMissingDictionaryFails) {
  EXPECT_EQ(_DicInsert(h, Path("missing.dic").c_str(), 7), 0);
  // Removing a file that is not loaded leaves it not loaded.
  EXPECT_EQ(_DicRemove(h, Path("missing.dic").c_str()), 1);
  // A path of 9000 bytes does not fit the path buffer, so the call fails before the engine is
  // asked, unlike the missing file above.
  EXPECT_EQ(_DicRemove(h, std::string(9000, 'p').c_str()), 0);
  EXPECT_EQ(_DicInsert(h, std::string(9000, 'p').c_str(), 7), 0);
}

TEST_F(DictionaryExportsTest, LabelTablesByMenuLanguage) {
  _SetMenuLanguage(h, 1);
  // The tables end with a null pointer, which the counts leave out.
  const char** ru = zq_word_synbase('R', 1171, 0);
  int n = 0;
  while (ru[n] != nullptr) ++n;
  EXPECT_EQ(n, 13);
  EXPECT_STREQ(ru[1], "N Существительное"_w1251);
  _SetMenuLanguage(h, 0);
  const char** en = zq_word_synbase('R', 1171, 0);
  n = 0;
  while (en[n] != nullptr) ++n;
  EXPECT_EQ(n, 4);
  EXPECT_STREQ(en[1], "N Noun");
}

struct LabelCase {
  short side, control, variant;
  const char* second;  // the English table's second label
  int count;
};

TEST(WordLabels, TablesByControlSideAndVariant) {
  // The same side and control can have several tables: 'E' with 1161 has 15 labels in variant 0
  // but 4 in variant 2. Control 9999 must yield a table too, as the loop below reads it without a
  // null check.
  const LabelCase cases[] = {
      {'R', 1161, 0, "N Noun", 15},        {'E', 1161, 2, "N noun", 4},   {'E', 1161, 0, "N noun", 15},
      {'E', 1174, 2, "V verb", 5},         {'R', 1177, 0, "A Adjective", 3}, {'E', 1180, 0, "D Adverb", 3},
      {'R', 9999, 0, "N noun", 4},         {'R', 1180, 0, "D adverb", 2},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.control);
    for (bool russian : {false, true}) {
      const char** t = zqwin::WordLabels(c.side, c.control, c.variant, russian);
      int n = 0;
      while (t[n] != nullptr) ++n;
      // The Russian nouns table of the Russian side is longer than the
      // English one; every other pair has the same rows.
      if (!(russian && c.side == 'R' && c.control == 1171)) {
        // The row count is checked in both languages, the label text only in English.
        EXPECT_EQ(n, c.count);
      }
      if (!russian) {
        EXPECT_STREQ(t[1], c.second);
      }
    }
  }
}

}  // namespace
