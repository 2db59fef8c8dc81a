#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/in_word.h"
#include "common/misc_heap.h"
#include "common/sc_string.h"
#include "dictionary/dic.h"
#include "dictionary/dic_sys.h"
#include "dictionary/testing/dic_fixture.h"
#include "engine/core/engine.h"
#include "engine/core/testing/engine_folders.h"

using namespace zq::literals;
using zq::test_support::DicFixtureOptions;
using zq::test_support::DicLines;
using zq::test_support::WriteDicFixture;

namespace {

constexpr unsigned short kEn = 1033, kRu = 1049;

// Passes that only keep the current dictionary each direction's finder is
// given, for the checks of what the engine hands its passes.
class HandlerPasses : public zq::TranslationPasses {
 public:
  short Open(CEngine*) override { return 1; }
  void Close() override { handlers_.clear(); }
  bool Translate(const char*, short, short) override { return false; }
  void SetCurrentDicHandler(const char* direction, void* handler) override { handlers_[direction] = handler; }
  void* GetCurrentDicHandler(const char* direction) override {
    auto it = handlers_.find(direction);
    return it == handlers_.end() ? nullptr : it->second;
  }
  short ConvertAccent(const char*, const char*, char*) override { return -1; }
  ParadigmResult GetParadigmForms(const char*, const char*, short, ParadigmValue, const char*, short, GRAMINFO*,
                                  std::uint32_t, char*) override {
    return kNoParadigmResult;
  }
  CParadigm* GetParadigm(const char*, const char*) override { return nullptr; }

 private:
  std::map<std::string, void*> handlers_;
};

// A translation operation opened on a data folder of its own, into which a
// test writes dictionaries before or after the open.
struct DicSetEngine : zq::test_support::EngineFolders {
  // `before` runs once the folder exists and before the engine opens, so
  // that the start-up finds what it writes.
  template <typename Before>
  explicit DicSetEngine(Before before) {
    before(*this);
    engine = std::make_unique<CEngine>("test", "", "");
    engine->SetPasses(std::make_unique<HandlerPasses>());
    handle = engine->OpenOperation(0, zq::kTranslationOperation, 0, 0, kEn, kRu, nullptr, 0, 1, nullptr, 1,
                                   nullptr, 0);
  }
  DicSetEngine() : DicSetEngine([](DicSetEngine&) {}) {}
  ~DicSetEngine() {
    if (engine && engine->GetHandle() != zq::kNoHandle) engine->CloseOperation();
  }

  // Writes a plain two-language dictionary of `language` holding the lines
  // (sorted) as `name` in the data folder; its path.
  std::string Write(const std::string& name, const char* language, const std::vector<std::string>& lines) {
    DicFixtureOptions options;
    options.language = language;
    const std::string path = dir / name;
    EXPECT_EQ(WriteDicFixture(path, lines, options).path, path);
    return path;
  }

  CDicSys* Sys() const { return static_cast<CDicSys*>(engine->GetDicSys()); }

  // Searches chain 1 for the word as the finder does, from its first
  // dictionary on; the entry text, or "" when none has it.
  std::string ChainEntry(const char* word) const {
    DicSetCurrent(Sys(), kDicChainDirection, 0);
    const char* entry = DicQueFind(Sys(), kDicChainDirection, word, 0, 2);
    return entry != nullptr ? entry : "";
  }

  // The paths of the dictionaries of a chain, in order.
  std::vector<std::string> ChainPaths(short chain) const {
    std::vector<std::string> out;
    for (int i = 0; i < DicQueGetSize(Sys(), chain); ++i) out.emplace_back(Sys()->At(chain, i)->m_path);
    return out;
  }

  std::unique_ptr<CEngine> engine;
  unsigned short handle = zq::kNoHandle;
};

// The entries of the two dictionaries of the chain tests: "cat" in both
// with different translations, "owl" only the user's, "dog" only the base's.
std::vector<std::string> UserLines() { return DicLines({"cat*Nкиска\\киска"_w1251, "owl*Nсова\\сова"_w1251}); }
std::vector<std::string> BaseLines() { return DicLines({"cat*Nкот\\кот"_w1251, "dog*Nсобака\\собака"_w1251}); }

TEST(EngineDictionarySet, AnEngineOpenedOnAFixtureFolderFindsAnEntryOfEachDictionaryInTheChainTheUsersFirst) {
  std::string user, base;
  DicSetEngine o([&](DicSetEngine& f) {
    base = f.Write("baseenru.dic", "ENRU", BaseLines());
    user = f.Write("user.dic", "ENRU", UserLines());
  });
  ASSERT_EQ(o.handle, 0);
  CEngine& e = *o.engine;
  ASSERT_NE(o.Sys(), nullptr);

  // The start-up gave the direction its base dictionaries.
  EXPECT_EQ(o.ChainPaths(kDicChainDirection), std::vector<std::string>{base});
  EXPECT_EQ(o.ChainEntry("cat"), "cat*Nкот\\кот"_w1251);

  // The user's dictionary goes before the base one.
  EXPECT_EQ(e.AddDictionaryPath("ENRU", (user + ":0;baseenru.dic:0").c_str()), 1);
  EXPECT_EQ(e.GetChainChanged(), 1);
  EXPECT_EQ(e.GetLastChainAddition(), 1);  // the index of the list's last dictionary
  EXPECT_EQ(e.LoadDicChain(1), 0);
  EXPECT_EQ(e.GetChainChanged(), 0);
  EXPECT_EQ(e.GetLastChainAddition(), 0);
  EXPECT_EQ(o.ChainPaths(kDicChainDirection), (std::vector<std::string>{user, base}));

  EXPECT_EQ(o.ChainEntry("cat"), "cat*Nкиска\\киска"_w1251);
  EXPECT_EQ(o.ChainEntry("owl"), "owl*Nсова\\сова"_w1251);
  EXPECT_EQ(o.ChainEntry("dog"), "dog*Nсобака\\собака"_w1251);
  EXPECT_EQ(o.ChainEntry("horse"), "");

  // The lexer's question: a word of any dictionary of the chain, in any case.
  for (const char* word : {"Owl", "DOG", "cat"}) EXPECT_EQ(e.IsChainWord(word), 1) << word;
  EXPECT_EQ(e.IsChainWord("horse"), 0);
  EXPECT_EQ(e.IsChainWord(""), 0);

  // One dictionary asked by name: each gives its own entry, and the one that
  // answered becomes the finder's current dictionary.
  struct Case {
    const std::string& dictionary;
    const char* word;
    const char* headword;
    const char* translation;
  };
  const Case cases[] = {{user, "Cat", "cat", "киска"_w1251},
                        {base, "cat", "cat", "кот"_w1251},
                        {base, "DOG", "dog", "собака"_w1251}};
  for (const Case& c : cases) {
    char word[zq::kDicTextSize], cls[2] = {}, grammar[zq::kDicTextSize] = {}, translation[zq::kDicTextSize] = {};
    std::strcpy(word, c.word);
    ASSERT_EQ(e.GetDicEntry(c.dictionary.c_str(), word, cls, grammar, translation, 0), 1) << c.word;
    EXPECT_STREQ(word, c.headword);
    EXPECT_STREQ(cls, "N");
    EXPECT_STREQ(translation, c.translation);
    EXPECT_EQ(e.GetCurrentDicHandler(), ChkOemDicInList(o.Sys(), c.dictionary.c_str()));
  }
}

TEST(EngineDictionarySet, TheBaseDictionariesOpenWithTheirBlockCacheUnlessTheSettingSaysOtherwise) {
  DicSetEngine o([&](DicSetEngine& f) { f.Write("baseenru.dic", "ENRU", BaseLines()); });
  ASSERT_EQ(o.handle, 0);
  CEngine& e = *o.engine;
  EXPECT_EQ(e.GetBaseDictionaryMode(), 4);
  ASSERT_EQ(DicQueGetSize(o.Sys(), kDicChainDirection), 1);
  EXPECT_EQ(DicGetMode(o.Sys()->At(kDicChainDirection, 0)), 4);
  EXPECT_EQ(o.ChainEntry("dog"), "dog*Nсобака\\собака"_w1251);

  EXPECT_EQ(e.SetBaseDictionaryMode(1), 0);
  EXPECT_EQ(e.GetBaseDictionaryMode(), 4);
  EXPECT_EQ(e.SetBaseDictionaryMode(0), 1);
  EXPECT_EQ(e.LoadCommonDictionaries(), 1);
  EXPECT_EQ(DicGetMode(o.Sys()->At(kDicChainDirection, 0)), 0);
  EXPECT_EQ(o.ChainEntry("dog"), "dog*Nсобака\\собака"_w1251);
  EXPECT_EQ(o.ChainEntry("cat"), "cat*Nкот\\кот"_w1251);
}

TEST(EngineDictionarySet, GetDicEntryCases) {
  std::string loaded, alone;
  DicSetEngine o([&](DicSetEngine& f) {
    loaded = f.Write("baseenru.dic", "ENRU", DicLines({"run*Nбег\\бег"_w1251, "run*Vбежать\\бежать"_w1251}));
    alone = f.Write("ruen.dic", "RUEN", DicLines({"кошка*Ncat\\cat"_w1251}));
  });
  ASSERT_EQ(o.handle, 0);
  CEngine& e = *o.engine;

  struct Case {
    const std::string* dictionary;
    const char* word;
    const char* cls;  // the class asked for (mode 1) and the one handed out
    short mode;
    short found;
    const char* translation;  // "-": the buffer left as it was
  };
  const std::string missing = o.dir / "none.dic";
  const std::string overlong(82, 'a');
  const Case cases[] = {
      {&loaded, "run", "V", 1, 1, "бежать"_w1251},  // the class chooses among the entries
      {&loaded, "Run", "N", 1, 1, "бег"_w1251},
      {&loaded, "RUN*V", "V", 1, 1, "бежать"_w1251},  // a class given in the word, its letter kept
      {&loaded, "walk", "V", 1, 0, "-"},
      {&alone, "КОШКА"_w1251, "N", 0, 1, "cat"},  // not loaded: opened for the call; Russian lower-casing
      {&missing, "run", "N", 0, 0, "-"},
      {&loaded, overlong.c_str(), "N", 1, 0, "-"},
  };
  for (const Case& c : cases) {
    char word[zq::kDicTextSize], cls[2] = {}, translation[zq::kDicTextSize] = "-";
    std::strcpy(word, c.word);
    std::strcpy(cls, c.cls);
    EXPECT_EQ(e.GetDicEntry(c.dictionary->c_str(), word, cls, nullptr, translation, c.mode), c.found) << c.word;
    EXPECT_STREQ(translation, c.translation) << c.word;
    EXPECT_STREQ(cls, c.cls) << c.word;
    if (c.found == 0) {
      EXPECT_STREQ(word, c.word);
    }
  }

  // A dictionary opened for one call is closed by it and leaves no current
  // dictionary behind; the spelling direction followed the Russian word.
  char word[zq::kDicKeySize];
  std::strcpy(word, "кошка"_w1251);
  e.SetSpellingLanguage("ENRU");
  ASSERT_EQ(e.GetDicEntry(alone.c_str(), word, nullptr, nullptr, nullptr, 0), 1);
  EXPECT_EQ(ChkOemDicInList(o.Sys(), alone.c_str()), nullptr);
  EXPECT_EQ(e.GetCurrentDicHandler(), nullptr);
  EXPECT_STREQ(e.GetSpellingLanguage(), "RUEN");

  EXPECT_EQ(e.GetDicEntry(nullptr, word, nullptr, nullptr, nullptr, 0), 0);
}

TEST(EngineDictionarySet, TheChainTextRoundTripsThroughAddDictionaryPathWithABlankInAPath) {
  DicSetEngine o;
  ASSERT_EQ(o.handle, 0);
  CEngine& e = *o.engine;
  std::filesystem::create_directory(o.dir / "my dics");
  const std::string user = o.Write("my dics/user.dic", "ENRU", UserLines());

  EXPECT_EQ(e.AddDictionaryPath("enru", ("\"" + user + "\":2;baseenru.dic:0").c_str()), 1);
  EXPECT_EQ(e.AddDictionaryPath("RUEN", "ruen.dic:4"), 1);
  SCString text;
  e.GetChainText(text);
  const std::string expected = "\n-CENRU \"" + user + "\":2;baseenru.dic:0\n-CRUEN ruen.dic:4";
  EXPECT_EQ(std::string(static_cast<const char*>(text)), expected);

  // The path with the blank names one dictionary; the missing one is reported.
  EXPECT_EQ(e.LoadDicChain(1), 1);
  EXPECT_EQ(o.ChainPaths(kDicChainDirection), std::vector<std::string>{user});
  EXPECT_EQ(o.ChainEntry("owl"), "owl*Nсова\\сова"_w1251);

  // Each line read back as a project does gives the same text.
  const std::string written(static_cast<const char*>(text));
  std::size_t at = 0;
  while ((at = written.find("\n-C", at)) != std::string::npos) {
    const std::string direction = written.substr(at + 3, 4);
    const std::size_t end = written.find('\n', at + 1);
    const std::string items = written.substr(at + 8, end == std::string::npos ? end : end - at - 8);
    EXPECT_EQ(e.AddDictionaryPath(direction.c_str(), items.c_str()), 1) << direction;
    at += 3;
  }
  SCString again;
  e.GetChainText(again);
  EXPECT_EQ(std::string(static_cast<const char*>(again)), written);

  // The buffer form appends to what the buffer holds, or leaves it as it
  // was when the text does not fit.
  const std::string prefix = "-P common";
  std::vector<char> buffer(prefix.size() + expected.size() + 1);
  std::strcpy(buffer.data(), prefix.c_str());
  EXPECT_EQ(e.GetChainText(buffer.data(), buffer.size() - 1), -1);
  EXPECT_STREQ(buffer.data(), prefix.c_str());
  EXPECT_EQ(e.GetChainText(buffer.data(), buffer.size()), static_cast<int>(buffer.size() - 1));
  EXPECT_EQ(buffer.data(), prefix + expected);
}

TEST(EngineDictionarySet, AddDictionaryPathRefusesWhatNoListCanTake) {
  DicSetEngine o;
  ASSERT_EQ(o.handle, 0);
  CEngine& e = *o.engine;
  EXPECT_EQ(e.AddDictionaryPath("ENRU", nullptr), 0);
  EXPECT_EQ(e.GetChainChanged(), 0);
  EXPECT_EQ(e.AddDictionaryPath("XXYY", "a.dic:0"), 0);
  EXPECT_EQ(e.AddDictionaryPath(nullptr, "a.dic:0"), 0);
  EXPECT_EQ(e.GetChainChanged(), 0);

  CEngine closed("n", nullptr, nullptr);
  EXPECT_EQ(closed.AddDictionaryPath("ENRU", "a.dic:0"), 0);
  EXPECT_EQ(closed.GetChainChanged(), 0);
}

TEST(EngineDictionarySet, ADirectionChangeReachesTheSystemAndANewChainIsLoadedForIt) {
  std::string enru, ruen;
  DicSetEngine o([&](DicSetEngine& f) {
    enru = f.Write("baseenru.dic", "ENRU", BaseLines());
    ruen = f.Write("baseruen.dic", "RUEN", DicLines({"кот*Ncat\\cat"_w1251}));
  });
  ASSERT_EQ(o.handle, 0);
  CEngine& e = *o.engine;
  EXPECT_EQ(e.LoadNewDicChain(), 0);  // the chain matches the direction: kept
  EXPECT_EQ(o.ChainPaths(kDicChainDirection), std::vector<std::string>{enru});

  e.SetLanguage("RUEN");
  e.UpdateLanguageFiles();
  EXPECT_STREQ(o.Sys()->m_language, "RUEN");
  EXPECT_EQ(e.LoadNewDicChain(), 1);  // loaded again; the folder lacks the base grammar dictionary

  EXPECT_EQ(o.ChainPaths(kDicChainDirection), std::vector<std::string>{ruen});
  EXPECT_EQ(e.IsChainWord("Кот"_w1251), 1);
  EXPECT_EQ(e.IsChainWord("dog"), 0);
}

TEST(EngineDictionarySet, TheWorkBuffersAreTheSystemsOwn) {
  DicSetEngine o;
  ASSERT_EQ(o.handle, 0);
  CEngine& e = *o.engine;
  ASSERT_NE(e.GetEntryBuffer(), nullptr);
  ASSERT_NE(e.GetGrammarBuffer(), nullptr);
  EXPECT_NE(e.GetEntryBuffer(), e.GetGrammarBuffer());
  // The whole of each is the caller's to use.
  std::memset(e.GetEntryBuffer(), 'e', kDicSysBufferSize);
  std::memset(e.GetGrammarBuffer(), 'g', kDicSysBufferSize);
  EXPECT_EQ(e.GetEntryBuffer(), DicGetEBuf(o.Sys()));

  CEngine closed("n", nullptr, nullptr);
  EXPECT_EQ(closed.GetEntryBuffer(), nullptr);
  EXPECT_EQ(closed.GetGrammarBuffer(), nullptr);
}

TEST(EngineDictionarySet, AFailedOpenOfTheSetLeaksNothingAndLeavesTheEngineClosed) {
  zq::test_support::EngineFolders folders;
  CEngine e("n", nullptr, nullptr);
  e.GetOperation()->OperationType = zq::kTranslationOperation;
  e.SetDefaults();
  e.SetEnginePaths(nullptr);
  int failures = 0;
  short opened = 0;
  for (int skip = 0; skip < 20 && opened == 0; ++skip) {
    {
      zq::ScopedHeapFailure fail(skip, 1);
      opened = e.OpenDictionarySet(1);
    }
    if (opened == 0) {
      ++failures;
      EXPECT_EQ(e.GetDicSys(), nullptr);
      EXPECT_EQ(e.GetEntryBuffer(), nullptr);
      EXPECT_EQ(e.LoadDicChain(1), -1);  // a closed set loads nothing and does not fault
    }
  }
  EXPECT_GE(failures, 1);
  ASSERT_EQ(opened, 1);
  EXPECT_NE(e.GetEntryBuffer(), nullptr);
  e.CloseDictionarySet();
  EXPECT_EQ(e.GetDicSys(), nullptr);
  e.CloseDictionarySet();  // closing twice is harmless
}

TEST(EngineDictionarySet, ALineEndDashStaysOnlyInAWordOfTheChain) {
  DicSetEngine o([](DicSetEngine& f) {
    f.Write("baseenru.dic", "ENRU", DicLines({"well-known*Aизвестный\\известный"_w1251}));
  });
  ASSERT_EQ(o.handle, 0);
  CEngine& e = *o.engine;
  QUE* q = e.GetSentenceQueue();
  e.SentenceLexer("a Well-\nknown and self-\nmade man", q, 0);
  std::vector<std::string> words;
  for (QUEELEM* p = q->first; p != nullptr; p = p->next) {
    auto* w = static_cast<in_word*>(p);
    if (w->kind == zq::kWordKind) words.emplace_back(w->text);
  }
  EXPECT_EQ(words, (std::vector<std::string>{"a", "Well-known", "and", "selfmade", "man"}));
}

TEST(EngineDictionarySet, ADictionaryLoadedByTheClientIsWrittenIntoTheChainText) {
  std::string base, extra;
  DicSetEngine o([&](DicSetEngine& f) {
    base = f.Write("baseenru.dic", "ENRU", BaseLines());
    extra = f.Write("extra.dic", "ENRU", UserLines());
  });
  ASSERT_EQ(o.handle, 0);
  CEngine& e = *o.engine;
  CDic* dic = e.DicLoad(0, extra.c_str(), 2);
  ASSERT_NE(dic, nullptr);
  EXPECT_EQ(e.DicFirst(kDicChainDirection, 0), dic);
  EXPECT_EQ(std::string(e.DicNext(kDicChainDirection)->m_path), base);
  EXPECT_EQ(e.DicNext(kDicChainDirection), nullptr);

  EXPECT_EQ(e.UpdateDicChain(), 0);
  SCString text;
  e.GetChainText(text);
  // The reverse direction keeps the base dictionaries the start gave it,
  // each with the base mode (the block cache).
  EXPECT_EQ(std::string(static_cast<const char*>(text)), "\n-CENRU " + extra + ":2;" + base + ":4\n-CRUEN " +
                                                            (o.dir / "baseruen.dic") + ":4;" +
                                                            (o.dir / "baseen.dig") + ":4");

  EXPECT_EQ(e.DicUnload(extra.c_str(), 0), 1);
  EXPECT_EQ(o.ChainPaths(kDicChainDirection), std::vector<std::string>{base});
}

TEST(EngineDictionarySet, AnEngineWithoutASystemAnswersEveryServiceWithItsFailure) {
  CEngine e("n", nullptr, nullptr);
  char out[16] = "x";
  EXPECT_EQ(e.GetDicPassword("a.dic", out), nullptr);
  EXPECT_EQ(e.SetDicHeaderProperties("a.dic", "", "", 0, ""), -1);
  EXPECT_EQ(e.DicFirst(1, 0), nullptr);
  EXPECT_EQ(e.DicNext(1), nullptr);
  EXPECT_EQ(e.DicLoad(-1, "a.dic", 0), nullptr);
  EXPECT_EQ(e.UpdateDicChain(), -1);
  EXPECT_EQ(e.LoadNewDicChain(), 0);
  EXPECT_EQ(e.LoadDicChain(1), -1);
  EXPECT_EQ(e.GetChainText(out, sizeof out), -1);
  EXPECT_STREQ(out, "x");
  EXPECT_EQ(e.IsChainWord("a"), 0);
  e.ClearSpellDicChain();
  e.DicEnumerate();
  EXPECT_EQ(e.LoadCommonDictionaries(), 1);
}

}  // namespace
