#include "browser/app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "automation/utf16_text.h"
#include "controls/pagectl/testing/stub_translator.h"
#include "platform/test_env.h"
#include "platform/test_temp_dir.h"

namespace ketrel::browser {
namespace {

// Records the project calls and holds a chain of dictionaries by path.
class ProjectTranslator : public pagectl::test_support::StubTranslator {
 public:
  short projects = 0;
  std::vector<std::string> log;
  std::vector<std::u16string> chain;
  Status InitProjects(std::u16string_view folder, short* n) override {
    log.push_back("init " + Utf16ToUtf8(folder));
    *n = projects;
    return Status::kOk;
  }
  Status AddProject(std::u16string_view path, std::u16string_view, std::u16string_view) override {
    log.push_back("add " + Utf16ToUtf8(path));
    return Status::kOk;
  }
  Status CloseProject() override {
    log.push_back("close");
    return Status::kOk;
  }
  Status OpenProject(short i) override {
    log.push_back("open " + std::to_string(i));
    return Status::kOk;
  }
  Status AddWordToNot(std::u16string_view w) override {
    log.push_back("not " + Utf16ToUtf8(w));
    return Status::kOk;
  }
  Status GetFirstDictionary(long* id) override {
    *id = chain.empty() ? 0 : 1;
    return Status::kOk;
  }
  Status GetNextDictionary(long* id) override {
    *id = *id >= static_cast<long>(chain.size()) ? 0 : *id + 1;
    return Status::kOk;
  }
  Status GetDictionaryPath(std::u16string* path, long id) override {
    if (id < 1 || id > static_cast<long>(chain.size())) return Status::kInvalidHandle;
    *path = chain[static_cast<std::size_t>(id - 1)];
    return Status::kOk;
  }
  Status InsertDictionary(std::u16string_view path, short at) override {
    chain.insert(chain.begin() + at, std::u16string(path));
    log.push_back("insert " + Utf16ToUtf8(path));
    return Status::kOk;
  }
  static std::string Utf16ToUtf8(std::u16string_view s) { return ketrel::Utf16ToUtf8(s); }
};

// The window's project: made in the browser's own folder the first time,
// opened every time; the computing dictionary beside the base ones goes
// first, once, whatever the case of its name.
TEST(SetUpProject, TheBrowsersProjectAndTheComputingDictionary) {
  platform::test_support::TempDir dir;
  const std::string data = dir.path() + "/data", folder = dir.path() + "/config/webket98";
  std::filesystem::create_directories(data);
  std::ofstream(data + "/baseenru.dic") << "x";
  std::ofstream(data + "/CompEnRu.dic") << "x";
  ProjectTranslator t;
  t.chain = {u""};
  Utf8ToUtf16(data + "/baseenru.dic", t.chain[0]);
  SetUpProject(t, folder);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(t.log, (std::vector<std::string>{"init " + folder + "/", "add " + folder + "/orbel.pro", "close", "open 0",
                                              "insert " + data + "/CompEnRu.dic"}));
  ASSERT_EQ(t.chain.size(), 2u);
  // The next start finds the project and the dictionary in place.
  t.log.clear();
  t.projects = 1;
  SetUpProject(t, folder);
  EXPECT_EQ(t.log, (std::vector<std::string>{"init " + folder + "/", "open 0"}));
  // Without the computing dictionary nothing is inserted.
  std::filesystem::remove(data + "/CompEnRu.dic");
  ProjectTranslator bare;
  bare.chain = {u""};
  Utf8ToUtf16(data + "/baseenru.dic", bare.chain[0]);
  bare.projects = 1;
  SetUpProject(bare, folder);
  EXPECT_EQ(bare.chain.size(), 1u);
}

TEST(TranslationWorkerCount, OnePerCoreUpToTheCapOrAsSet) {
  struct Case {
    long setting;
    int cores;
    int workers;
  } cases[] = {{0, 1, 1}, {0, 2, 2}, {0, 64, kMaxTranslationWorkers}, {0, 0, 1}, {2, 64, 2},
               {1000, 8, kMaxTranslationWorkers}, {-1, 8, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(TranslationWorkerCount(c.setting, c.cores), c.workers) << c.setting << " " << c.cores;
}

// An engine that cannot start on the engine thread is not tried again on
// each worker: the reason is found, and said, once.
TEST(App, AnEngineThatCannotStartIsTriedOnce) {
  platform::test_support::TempDir dir;
  std::atomic<int> tries{0};
  App::Options o;
  o.makeTranslator = [&tries]() -> std::unique_ptr<ITranslator> {
    ++tries;
    return nullptr;
  };
  o.fetch = [](const std::string& a) {
    FetchResult r;
    r.address = a;
    r.error = "offline";
    return r;
  };
  o.settingsPath = dir / "webket98.ini";
  o.translationWorkers = kMaxTranslationWorkers;
  App app(std::move(o));
  EXPECT_FALSE(app.HasTranslator());
  EXPECT_EQ(app.TranslationWorkers(), 0);
  app.Shutdown();
  EXPECT_EQ(tries.load(), 1);
}

// Without its data the program says so in every window, and what to run.
TEST(NoEngineText, NamesTheFolderWhatItLacksAndWhatToRun) {
  platform::test_support::TempDir dir;
  platform::test_support::ScopedEnv lib("ZQLIB", (dir.path() + "/none").c_str());
  std::string text = NoEngineText();
  EXPECT_NE(text.find(dir.path() + "/none"), std::string::npos) << text;
  EXPECT_NE(text.find("её нет"), std::string::npos) << text;
  EXPECT_NE(text.find("./setup.sh"), std::string::npos) << text;
  platform::test_support::ScopedEnv there("ZQLIB", dir.path().c_str());
  EXPECT_NE(NoEngineText().find("морфологии"), std::string::npos);
  // In English for the English interface, every word of it.
  text = NoEngineText(true);
  EXPECT_NE(text.find("morphology"), std::string::npos) << text;
  EXPECT_NE(text.find("./setup.sh"), std::string::npos) << text;
  EXPECT_EQ(std::find_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xFC) == 0xD0; }),
            text.end())
      << text;
}

}  // namespace
}  // namespace ketrel::browser
