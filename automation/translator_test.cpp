// Translator on the base dictionaries: paragraphs with their runs, the
// shared operations of several translators, dictionary ids, and the texts
// and runs it refuses.

#include "automation/translator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "automation/dispatch.h"
#include "automation/ketrel32_exports.h"
#include "automation/object_registry.h"
#include "automation/testing/kept_letters_cases.h"
#include "automation/testing/translator_folders.h"
#include "automation/utf16_text.h"
#include "interface/engine_app.h"
#include "interface/zqwin.h"
#include "platform/message_sink.h"

using ketrel::Status;
using ketrel::Translator;

namespace {

// The converter's answer is dropped, so callers pass valid UTF-8, as the temporary paths and the
// sentences of the case file are.
std::u16string U16(const std::string& s) {
  std::u16string u;
  ketrel::Utf8ToUtf16(s, u);
  return u;
}

// The fixture gives each test a started Translator in its own folders, already in a translation
// from English to Russian, the direction Create opens with.
class TranslatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no test meets a null t when the
    // dictionaries are not built.
    if (!folders.baseFound) GTEST_SKIP() << ketrel::test_support::kBuildHint;
    t = Translator::Create();
    ASSERT_NE(t, nullptr);
    // Null tuning leaves languages and dictionary chain as Create set them; only the output coding
    // is chosen here.
    ASSERT_EQ(t->BeginTranslate(nullptr, ketrel::F_C_ANSI), Status::kOk);
  }

  std::u16string Translate(const std::u16string& text) {
    std::u16string out;
    std::vector<TEXTFORMAT_C> runs;
    // EXPECT rather than ASSERT, because ASSERT can only return from a void function. After a
    // failure the result is empty: TranslatePara writes its outputs only once it has succeeded.
    EXPECT_EQ(t->TranslatePara(&out, text, &runs, nullptr, 0, 0, 1251, 1251), Status::kOk);
    return out;
  }

  // The order of these members matters. The folders set the environment before SetUp creates the
  // Translator, and destruction runs backwards, so t closes its operations while the message sink
  // and the folders still exist.
  ketrel::test_support::TranslatorFolders folders;
  platform::ScriptedMessageSink sink;
  platform::ScopedMessageSink scoped{&sink};
  std::unique_ptr<Translator> t;
};

TEST_F(TranslatorTest, AParagraphIsTranslated) {
  const std::u16string out = Translate(u"The cat sleeps.");
  EXPECT_NE(out, u"The cat sleeps.");
  EXPECT_NE(out.find(u"Кот"), std::u16string::npos) << ketrel::Utf16ToUtf8(out);
}

TEST_F(TranslatorTest, ARunOnAWordComesBackOnItsTranslation) {
  const std::u16string text = u"The big cat";
  // The first run covers all 11 characters of the text; the second starts at 4 with length 3,
  // which is "big".
  TEXTFORMAT_C runs[] = {{0, 11, 0, 0, -1, 1}, {4, 3, 0, 1, 0, 0}};
  std::u16string out;
  std::vector<TEXTFORMAT_C> placed;
  ASSERT_EQ(t->TranslatePara(&out, text, &placed, runs, 2, 0, 1251, 1251), Status::kOk);
  ASSERT_EQ(placed.size(), 2u);
  // These bounds are asserted before the cut below, since substr throws when its start lies past
  // the end and a negative offset would become a huge one.
  ASSERT_GE(placed[1].offset, 0);
  ASSERT_LE(static_cast<std::size_t>(placed[1].offset + placed[1].len), out.size());
  const std::u16string word = out.substr(static_cast<std::size_t>(placed[1].offset),
                                         static_cast<std::size_t>(placed[1].len));
  // "big" is an adjective of size: its Russian begins with "больш" or is "крупн".
  EXPECT_TRUE(word.starts_with(u"больш") || word.starts_with(u"Больш") || word.starts_with(u"крупн"))
      << ketrel::Utf16ToUtf8(out) << " / run on " << ketrel::Utf16ToUtf8(word);
  // The caller's runs are its own.
  EXPECT_EQ(runs[1].offset, 4);
}

TEST_F(TranslatorTest, RunsComeBackInsideTheTranslation) {
  // A paragraph run that does not start at the paragraph's start.
  const std::u16string text(13, u' ');
  // The run covers characters 1 and 2 of 13, so it is valid input and the call must accept it;
  // what is tested is where it lies afterwards.
  TEXTFORMAT_C runs[] = {{1, 2, 0, 0, -1, 0}};
  std::u16string out;
  std::vector<TEXTFORMAT_C> placed;
  ASSERT_EQ(t->TranslatePara(&out, text, &placed, runs, 1, 0, 0, 0), Status::kOk);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_GE(placed[0].offset, 0);
  // TranslatePara clamps the offset first and then the length to what remains. With a translation
  // of 12 characters, a run placed at 13 comes back at 12 with length 0, which still passes.
  EXPECT_LE(static_cast<std::size_t>(placed[0].offset + placed[0].len), out.size());
}

TEST_F(TranslatorTest, TextsAndRunsTheEngineCannotTakeWholeAreRefused) {
  // The marker value shows at the end that none of the refused calls wrote to the caller's text.
  std::u16string out = u"unchanged";
  std::vector<TEXTFORMAT_C> placed;
  const std::u16string big(70000, u'a');
  EXPECT_EQ(t->TranslatePara(&out, big, &placed, nullptr, 0, 0, 0, 0), Status::kTooLong);
  // "short" has 5 characters: the first run fits exactly, while the second would end at 3 + 9 =
  // 12. One bad run is enough to refuse the whole call.
  TEXTFORMAT_C outside[] = {{0, 5, 0, 0, -1, 1}, {3, 9, 0, 1, 0, 0}};
  EXPECT_EQ(t->TranslatePara(&out, u"short", &placed, outside, 2, 0, 0, 0), Status::kInvalidArgument);
  TEXTFORMAT_C negative[] = {{-1, 2, 0, 0, -1, 0}};
  EXPECT_EQ(t->TranslatePara(&out, u"short", &placed, negative, 1, 0, 0, 0), Status::kInvalidArgument);
  // A negative count has to be refused before TranslatePara copies the runs, because the range
  // from oldRuns to oldRuns - 1 cannot be copied.
  EXPECT_EQ(t->TranslatePara(&out, u"short", &placed, negative, -1, 0, 0, 0), Status::kInvalidArgument);
  // The length 3 is given explicitly; built from the bare literal, the string would stop at the
  // zero and be a plain "a".
  EXPECT_EQ(t->TranslatePara(&out, std::u16string(u"a\0b", 3), &placed, nullptr, 0, 0, 0, 0),
            Status::kInvalidArgument);
  EXPECT_EQ(out, u"unchanged");
  // A paragraph that fits is still taken afterwards.
  EXPECT_FALSE(Translate(u"The cat sleeps.").empty());
}

TEST_F(TranslatorTest, ASecondTranslatorSharesTheOperations) {
  std::unique_ptr<Translator> second = Translator::Create();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->translationHandle(), t->translationHandle());
  EXPECT_EQ(second->dictionaryHandle(), t->dictionaryHandle());
  const std::u16string before = Translate(u"The dog runs.");
  // Closing the first Translator must leave the shared operation open and its direction intact,
  // for the second never calls BeginTranslate itself and still has to give the same translation.
  t.reset();
  std::u16string out;
  std::vector<TEXTFORMAT_C> runs;
  ASSERT_EQ(second->TranslatePara(&out, u"The dog runs.", &runs, nullptr, 0, 0, 0, 0), Status::kOk);
  EXPECT_EQ(out, before);
  second.reset();
  // The count reaches 0 only when both Create calls, SetUp's and this test's, have been matched by
  // their destructors.
  EXPECT_EQ(GetApp()->instanceCount(), 0);
}

TEST_F(TranslatorTest, DictionaryIdsAreCheckedAndOutliveNoChange) {
  long first = 0, next = 0;
  ASSERT_EQ(t->GetFirstDictionary(&first), Status::kOk);
  // Id 0 stands for "no dictionary": Register answers it for a null pointer, and real ids start at
  // 1.
  ASSERT_NE(first, 0) << "the English to Russian chain holds the base dictionary";
  std::u16string path;
  ASSERT_EQ(t->GetDictionaryPath(&path, first), Status::kOk);
  EXPECT_NE(path.find(u".dic"), std::u16string::npos);
  // Only the status is checked, since a chain of one dictionary rightly gives id 0 here.
  EXPECT_EQ(t->GetNextDictionary(&next), Status::kOk);
  // Ids count up from 1, one for each newly registered dictionary, so this number has not been
  // handed out.
  EXPECT_EQ(t->GetDictionaryPath(&path, 424242), Status::kInvalidHandle);
  // A change of the chain ends every id handed out.
  ASSERT_EQ(t->SelectGroup(u"enru"), Status::kOk);
  EXPECT_EQ(t->GetDictionaryPath(&path, first), Status::kInvalidHandle);
  EXPECT_EQ(t->SelectGroup(u"xxyy"), Status::kInvalidArgument);
}

// The paths of the direction's chain as the Translator lists them.
std::vector<std::u16string> ChainPaths(Translator& t) {
  std::vector<std::u16string> paths;
  long id = 0;
  // The walk ends at id 0. GetNextDictionary takes no position, so the loop body starts no other
  // walk of the chain.
  for (t.GetFirstDictionary(&id); id != 0; t.GetNextDictionary(&id)) {
    std::u16string path;
    if (t.GetDictionaryPath(&path, id) == Status::kOk) paths.push_back(path);
  }
  return paths;
}

TEST_F(TranslatorTest, ADictionaryThatCannotBeUsedIsNotInsertedAndTheCallFails) {
  namespace fs = std::filesystem;
  const std::string user = folders.Path("userenru.dic"), cut = folders.Path("cutenru.dic");
  // In the test's folder baseenru.dic is a link; copy_file follows it and makes a regular file, so
  // cutting the second copy short cannot touch the build's own dictionary.
  fs::copy_file(folders.Path("baseenru.dic"), user);
  fs::copy_file(user, cut);
  fs::resize_file(cut, fs::file_size(user) / 2);
  const std::size_t before = ChainPaths(*t).size();
  for (const std::string& bad : {folders.Path("nosuch.dic"), cut}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(t->InsertDictionary(U16(bad), 0), Status::kFail);
    const std::vector<std::u16string> chain = ChainPaths(*t);
    // An unchanged size shows that a failed insertion was taken out of the chain again, both for a
    // missing file and for one cut to half.
    EXPECT_EQ(chain.size(), before);
    EXPECT_EQ(std::find(chain.begin(), chain.end(), U16(bad)), chain.end());
  }
  EXPECT_EQ(t->InsertDictionary(U16(user), 0), Status::kOk);
  const std::vector<std::u16string> chain = ChainPaths(*t);
  ASSERT_FALSE(chain.empty());
  EXPECT_EQ(chain.front(), U16(user));
}

TEST_F(TranslatorTest, TuningSetsTheDirection) {
  ketrel::TUNING tune{};
  ASSERT_EQ(t->GetTuningEx(&tune), Status::kOk);
  EXPECT_EQ(tune.InLanguage, 1033);
  EXPECT_EQ(tune.OutLanguage, 1049);
  tune.InLanguage = 1031;
  tune.MenuLanguage = 1049;
  ASSERT_EQ(t->BeginTranslateEx(&tune, ketrel::F_C_ANSI), Status::kOk);
  EXPECT_STREQ(_GetLanguage(t->translationHandle(), nullptr), "DERU");
  // GetTuningEx reads the menu language of the translation operation alone, so the dictionary
  // operation, which SetTuningEx must set too, is asked directly.
  EXPECT_EQ(_GetMenuLanguage(t->dictionaryHandle()), 1);
  ketrel::TUNING back{};
  ASSERT_EQ(t->GetTuningEx(&back), Status::kOk);
  EXPECT_EQ(back.InLanguage, 1031);
  EXPECT_EQ(back.MenuLanguage, 1049);
  EXPECT_NE(Translate(u"Die Katze schläft."), u"Die Katze schläft.");
  EXPECT_EQ(t->BeginTranslate(nullptr, 7), Status::kInvalidArgument);
}

// Out of Russian the translation is German or French text, which the
// engine writes in Windows-1252: read as Windows-1251, ß and ä would come
// back as Я and д. Both codings of BeginTranslate decode it the same way.
TEST_F(TranslatorTest, GermanAndFrenchComeBackWithTheirOwnLetters) {
  struct Case {
    unsigned short to;
    const char16_t* russian;
    const char16_t* letters;  // one of them must be in the translation
  };
  const Case cases[] = {
      {1031, u"Большая кошка спит.", u"ßä"},
      {1036, u"Это очень интересно.", u"éè"},
  };
  // Both elements are written as short so that the braced list has a single element type to
  // deduce.
  for (short coding : {short{ketrel::F_C_ANSI}, short{ketrel::F_C_HTML}}) {
    for (const Case& c : cases) {
      ketrel::TUNING tune{1049, c.to, -1, 0, 0, 0, 0, 0, 0};
      ASSERT_EQ(t->BeginTranslate(&tune, coding), Status::kOk);
      const std::u16string out = Translate(c.russian);
      t->EndTranslate();
      SCOPED_TRACE(ketrel::Utf16ToUtf8(out));
      EXPECT_NE(out.find_first_of(c.letters), std::u16string::npos);
      // The range is the Cyrillic block. An é, byte 0xE9, read as Windows-1251 would be й (U+0439)
      // and be counted, as would a Russian word left untranslated.
      EXPECT_EQ(std::count_if(out.begin(), out.end(), [](char16_t ch) { return ch >= 0x0400 && ch <= 0x04FF; }), 0);
    }
  }
}

// Whatever is not EN, DE or FR counts as Russian: "ENRU" is split by the caller into EN, 1033, and
// RU, 1049.
unsigned short LanguageOf(const std::string& code) {
  return code == "EN" ? 1033 : code == "DE" ? 1031 : code == "FR" ? 1036 : 1049;
}

// A letter the code page of the direction lacks (ü in English text, a
// Russian word in German text) comes back as it was written, in both
// codings, with the runs on it still on it.
TEST_F(TranslatorTest, LettersTheCodePageLacksComeBackAsWritten) {
  const auto cases = ketrel::test_support::ReadKeptLettersCases(ZQ_KEPT_LETTERS_FILE);
  // The reader gives an empty list when it cannot open the file; without this check the loops
  // below would pass having tested nothing.
  ASSERT_FALSE(cases.empty());
  for (short coding : {short{ketrel::F_C_ANSI}, short{ketrel::F_C_HTML}}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.pair + " " + c.source);
      ketrel::TUNING tune{LanguageOf(c.pair.substr(0, 2)), LanguageOf(c.pair.substr(2)), -1, 0, 0, 0, 0, 0, 0};
      ASSERT_EQ(t->BeginTranslate(&tune, coding), Status::kOk);
      const std::u16string text = U16(c.source);
      // The reader stores at least one word for each case it keeps, so front() is valid.
      const std::u16string first = U16(c.words.front());
      const std::size_t at = text.find(first);
      ASSERT_NE(at, std::u16string::npos);
      // Offsets and lengths are counted in UTF-16 units, hence taken from the converted text and
      // not from the UTF-8 source.
      TEXTFORMAT_C runs[] = {{0, static_cast<std::int32_t>(text.size()), 0, 0, -1, 1},
                             {static_cast<std::int32_t>(at), static_cast<std::int32_t>(first.size()), 0, 1, 0, 0}};
      std::u16string out;
      std::vector<TEXTFORMAT_C> placed;
      ASSERT_EQ(t->TranslatePara(&out, text, &placed, runs, 2, 0, 1251, 1251), Status::kOk);
      t->EndTranslate();
      const std::string utf8 = ketrel::Utf16ToUtf8(out);
      SCOPED_TRACE(utf8);
      for (const std::string& w : c.words) EXPECT_NE(utf8.find(w), std::string::npos) << w;
      EXPECT_FALSE(ketrel::test_support::HasInternalMarker(utf8));
      ASSERT_EQ(placed.size(), 2u);
      // The run must fit the reopened word exactly. If a seal of 10 units at 5 opens to a word of
      // 6, OpenWithRuns turns a run of 5 to 15 into one of 5 to 11.
      EXPECT_EQ(out.substr(static_cast<std::size_t>(placed[1].offset), static_cast<std::size_t>(placed[1].len)), first);
    }
  }
}

TEST_F(TranslatorTest, DictionaryNamesLongerThanTheHeaderAreRefused) {
  std::u16string name;
  EXPECT_EQ(t->GetDictionaryName(u"/nonexistent/x.dic", &name), Status::kFail);
  // The length is checked before the file is touched, so 41 characters against room for 40 give
  // kTooLong although the file does not exist; the short name below gets as far as the file and
  // fails there.
  EXPECT_EQ(t->SetDictionaryName(u"/nonexistent/x.dic", std::u16string(41, u'n')), Status::kTooLong);
  EXPECT_EQ(t->SetDictionaryName(u"/nonexistent/x.dic", u"short"), Status::kFail);
}

TEST_F(TranslatorTest, TheNonTranslatableListIsEmptiedWithItsFile) {
  std::u16string file;
  // AddProject derives the word list's path by replacing the extension, so "style.pro" leads to
  // "style.not" in the same folder.
  ASSERT_EQ(t->AddProject(U16(folders.Path("style.pro")), u"Style", u"Stil"), Status::kOk);
  ASSERT_EQ(t->GetNotFile(&file), Status::kOk);
  EXPECT_EQ(ketrel::Utf16ToUtf8(file), folders.Path("style.not"));
  ASSERT_EQ(t->AddWordToNot(u"Ketrel"), Status::kOk);
  EXPECT_EQ(t->RemoveAllNot(), Status::kOk);
  // RemoveAllNot's answer speaks for the file only, so the list the engine holds in memory is
  // checked separately. Null counts as empty and is tested first, as a string cannot be built from
  // it.
  const char* list = GetIgnoreIDBuffer(t->translationHandle());
  EXPECT_TRUE(list == nullptr || std::string(list).find("Ketrel") == std::string::npos);
}

TEST_F(TranslatorTest, OperationAnswersCheckTheirHandle) {
  for (unsigned short bad : {2, 7, 0xFFFF}) {
    EXPECT_EQ(DoBeginOperation(bad), -1);
    EXPECT_EQ(DoEndOperation(bad), -1);
    EXPECT_EQ(DoSelectOperation(bad), -1);
    EXPECT_EQ(DoTransOperation(bad), -1);
    EXPECT_EQ(DoGetNextTextOperation(bad), -1);
    EXPECT_EQ(DoPasteOperation(bad), -1);
  }
  // The translation operation is open: its answers reach the engine.
  EXPECT_NE(DoEndOperation(t->translationHandle()), -1);
}

TEST(TranslatorWithoutEngine, CreationFailsWithAMessage) {
  // No Russian morphology where the engine looks: it cannot open.
  platform::test_support::TempDir empty;
  platform::test_support::ScopedEnv lib("ZQLIB", empty.path().c_str()), config("XDG_CONFIG_HOME", empty.path().c_str()),
      data("XDG_DATA_HOME", empty.path().c_str());
  platform::ScriptedMessageSink sink;
  platform::ScopedMessageSink scoped(&sink);
  // Starting from kOk proves that Create itself wrote the reason.
  Status why = Status::kOk;
  std::unique_ptr<Translator> t = Translator::Create(&why);
  if (t != nullptr) GTEST_SKIP() << "the engine opens without its data here";
  EXPECT_EQ(why, Status::kNoEngine);
  ASSERT_FALSE(sink.messages().empty());
  EXPECT_EQ(sink.messages().back().text, "Error open Ketrel Engine!");
  // Create destroys its partly started Translator before reporting the failure, so no instance
  // stays counted.
  EXPECT_EQ(GetApp()->instanceCount(), 0);
}

}  // namespace
