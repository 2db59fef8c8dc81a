// A translation tells of every dictionary of its direction that cannot be
// used: by name and reason through the message sink, once, and by its
// answer to CheckDictionaries; a failed base dictionary stops the
// direction, a failed user dictionary is only left out.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "common/cp_literal.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_sys.h"
#include "dictionary/testing/dic_damage.h"
#include "dictionary/testing/dic_fixture.h"
#include "engine/core/engine.h"
#include "engine/facade/engine_facade.h"
#include "engine/core/testing/operation_folders.h"
#include "platform/message_sink.h"
#include "platform/test_temp_dir.h"

using namespace zq::literals;

namespace {

using zq::test_support::kEnglishId;
using zq::test_support::kRussianId;

// The operation type that selects a translation, under handle 0; any other type would open the
// dictionary operation under handle 1.
constexpr short kTranslation = 2;
constexpr short kAnsi = 1;

// Binary mode keeps the bytes as they are on disk, so that a dictionary can be damaged and later
// put back exactly. A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// is complete before an engine opens it.
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The expected reason comes from the function that describes failures, so the tests check that a
// message carries the right reason without fixing its wording here.
std::string Reason(short defect, int runtimeError, short russian) {
  char text[200];
  return DicDescribeFailure(0, defect, runtimeError, russian, text, sizeof text);
}

// The order of the members matters: the folder and the message sink are made before the facade and
// destroyed after it, so an operation that a failed assertion left open still closes with both in
// place.
class DictionaryCheck : public ::testing::Test {
 protected:
  DictionaryCheck() {
    // The empty set is written first and the two files with words after it, so that the files with
    // words are the ones that remain under their names.
    EXPECT_TRUE(zq::test_support::WriteEmptyBaseDictionaries(folders.dir.path()));
    zq::test_support::DicFixtureOptions o;
    EXPECT_FALSE(zq::test_support::WriteDicFixture(folders.Path("baseenru.dic"),
                                                   zq::test_support::DicLines({"cat*Nкошка"_w1251, "dog*Nсобака"_w1251}), o)
                     .path.empty());
    o.language = "RU";
    o.kind = 'G';
    EXPECT_FALSE(zq::test_support::WriteDicFixture(folders.Path("baseru.dig"),
                                                   zq::test_support::DicLines({"кошка*N"_w1251, "собака*N"_w1251}), o)
                     .path.empty());
    // The facade keeps this pointer and hands it to engines opened later, so the folder's path has
    // to live as long as the facade.
    zq.InitInstance(folders.dir.path().c_str(), "");
  }

  // A translation from English into Russian; messages in English unless
  // `russian`.
  unsigned short Open(short russian = 0) {
    unsigned short h = zq.ZqOpenOperation(0, kTranslation, 0, 0, kEnglishId, kRussianId, nullptr, 0, kAnsi, nullptr,
                                          kAnsi, nullptr, 0);
    EXPECT_NE(h, kZqNoOperation);
    // The language can only be set once there is a handle. It still governs the failure messages,
    // since opening tells none of them.
    zq.SetMenuLanguage(h, russian);
    return h;
  }

  zq::test_support::OperationFolders folders;
  platform::ScriptedMessageSink sink;
  platform::ScopedMessageSink scopedSink{&sink};
  CZARoriza zq{"dictionary-check-test"};
};

TEST_F(DictionaryCheck, SoundDictionariesLoadInSilence) {
  unsigned short h = Open();
  EXPECT_EQ(zq.CheckDictionaries(h), zq::kDictionariesUsable);
  EXPECT_TRUE(zq.ZARorizaOperation(h)->GetDictionaryFailures().empty());
  EXPECT_TRUE(sink.messages().empty());
  zq.ZqCloseOperation(h);
}

TEST_F(DictionaryCheck, EachDamagedBaseDictionaryIsToldAndStopsTheDirection) {
  for (const char* name : {"baseenru.dic", "baseru.dig"}) {
    const std::string path = folders.Path(name);
    // The sound bytes are put back after the last damage. Without that the second dictionary's
    // round would meet two failed files, and the count of one message would not hold.
    const std::string good = ReadAll(path);
    for (const auto& d : zq::test_support::DicDamages(good)) {
      SCOPED_TRACE(std::string(name) + ": " + d.name);
      // Removing comes first for every damage: the kind that wants the file missing stops there,
      // the others write their bytes to a new file.
      std::remove(path.c_str());
      if (!d.remove) WriteAll(path, d.bytes);
      sink.Clear();
      unsigned short h = Open();
      EXPECT_TRUE(sink.messages().empty());  // told when asked, or when the translation starts
      EXPECT_EQ(zq.CheckDictionaries(h), zq::kBaseDictionaryUnusable);
      ASSERT_EQ(sink.messages().size(), 1u);
      const std::string& text = sink.messages()[0].text;
      EXPECT_NE(text.find(path), std::string::npos) << text;
      // Only a missing file has a system error behind it (ENOENT); for the other damages the
      // reason is built with error 0.
      EXPECT_NE(text.find(Reason(d.defect, d.remove ? ENOENT : 0, 0)), std::string::npos) << text;
      EXPECT_NE(text.find("base dictionary"), std::string::npos) << text;
      // The type may carry other flags, such as the buttons, so only the bits of the icon are
      // compared.
      EXPECT_EQ(sink.messages()[0].type & platform::kMbIconStop, platform::kMbIconStop);
      // Once told, the same failures are not told again.
      EXPECT_EQ(zq.CheckDictionaries(h), zq::kBaseDictionaryUnusable);
      EXPECT_EQ(sink.messages().size(), 1u);
      // The close must bring the use count back to zero. Otherwise the next Open would answer with
      // the same engine, whose failures were already told, and the next damage would give no
      // message.
      zq.ZqCloseOperation(h);
    }
    WriteAll(path, good);
  }
}

TEST_F(DictionaryCheck, TheMessageFollowsTheMenuLanguage) {
  std::remove(folders.Path("baseenru.dic").c_str());
  unsigned short h = Open(1);
  EXPECT_EQ(zq.CheckDictionaries(h), zq::kBaseDictionaryUnusable);
  ASSERT_EQ(sink.messages().size(), 1u);
  const std::string& text = sink.messages()[0].text;
  // Searching backwards from position 0 can only match at the start, so this asks that the message
  // begins with the Russian word and the path.
  EXPECT_EQ(text.rfind("Словарь "_w1251 + folders.Path("baseenru.dic"), 0), 0u) << text;
  EXPECT_NE(text.find(Reason(zq::kDicDefectOpen, ENOENT, 1)), std::string::npos) << text;
  zq.ZqCloseOperation(h);
}

TEST_F(DictionaryCheck, AFailedUserDictionaryIsLeftOutAndTheTranslationGoesOn) {
  // Three hundred equal bytes are long enough to read but carry no dictionary signature, which is
  // the reason expected below. The base dictionaries stay sound.
  WriteAll(folders.Path("userenru.dic"), std::string(300, 'x'));
  unsigned short h = Open();
  CEngine* e = zq.ZARorizaOperation(h);
  // The failed file stands first in the list, so loading has to go past it to reach the two base
  // dictionaries.
  ASSERT_EQ(e->AddDictionaryPath("ENRU", "userenru.dic;baseenru.dic;baseru.dig"), 1);
  e->LoadCommonDictionaries();
  EXPECT_EQ(zq.CheckDictionaries(h), zq::kUserDictionaryLeftOut);
  ASSERT_EQ(sink.messages().size(), 1u);
  const std::string& text = sink.messages()[0].text;
  EXPECT_NE(text.find(folders.Path("userenru.dic")), std::string::npos) << text;
  EXPECT_NE(text.find(Reason(zq::kDicDefectSignature, 0, 0)), std::string::npos) << text;
  EXPECT_NE(text.find("left out"), std::string::npos) << text;
  // The others are loaded and searched.
  EXPECT_EQ(DicQueGetSize(static_cast<CDicSys*>(e->GetDicSys()), kDicChainDirection), 1);
  // The word comes from baseenru.dic, which is listed after the failed file, so the lookup shows
  // that the rest of the chain is in use.
  EXPECT_EQ(e->IsChainWord("cat"), 1);
  zq.ZqCloseOperation(h);
}

TEST_F(DictionaryCheck, TheDictionaryFolderOptionLoadsFromThatFolder) {
  // The operation's own folder has none; the option names one that has.
  platform::test_support::TempDir elsewhere;
  ASSERT_TRUE(zq::test_support::WriteEmptyBaseDictionaries(elsewhere.path()));
  std::remove(folders.Path("baseenru.dic").c_str());
  unsigned short h = Open();
  const std::string option = "-D:" + elsewhere.path();
  // The option must be given before the first check: a check made earlier would look in the
  // operation's own folder and report the file removed above.
  EXPECT_EQ(zq.ParseOptions(h, option.c_str()), 0);
  EXPECT_EQ(zq.CheckDictionaries(h), zq::kDictionariesUsable);
  EXPECT_TRUE(sink.messages().empty());
  zq.ZqCloseOperation(h);
}

}  // namespace
