// A text translated on several threads: where it is cut, and that the
// pieces translated on operations of their own and joined give exactly what
// one operation gives, in all six directions, on the base dictionaries
// run-tests.sh builds (those tests skip, saying why, when they are not
// built).

#include "cli/parallel_run.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cli/command_line.h"
#include "cli/translation_run.h"
#include "common/iconv_oracle.h"
#include "engine/core/engine.h"
#include "engine/core/engine_registry.h"
#include "engine/core/testing/base_folder.h"
#include "engine/facade/engine_facade.h"
#include "platform/test_env.h"
#include "platform/test_temp_dir.h"

namespace {

using ketrel::ParagraphCuts;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ParagraphCuts, CutsOnlyWhereAParagraphBegins) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t threads, minBytes;
    std::vector<std::size_t> cuts;
  };
  auto paragraphs = [](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "aaaaaaaa\n\n";
    return text;
  };
  const std::vector<Case> cases = {
      {"one thread", "aa\n\nbb\n", 1, 1, {}},
      {"no empty line", "aaaa\nbbbb\ncccc\n", 3, 1, {}},
      {"each paragraph", "aa\n\nbb\n\ncc\n", 3, 1, {4, 8}},
      // The empty lines stay with the piece ahead: a piece begins with text.
      {"a run of empty lines", "aa\n\n\n\nbb\n", 2, 1, {6}},
      {"CR LF lines", "aa\r\n\r\nbb\r\n", 2, 1, {6}},
      {"a line of blanks is not empty", "aa\n \nbb\n", 2, 1, {}},
      {"empty lines at the end only", "aa\nbb\n\n\n", 2, 1, {}},
      // No piece under the smallest, but the last.
      {"the smallest piece", "aa\n\nbb\n\ncc\n\ndd\n", 4, 7, {8}},
      // A paragraph longer than a share: the cut after it, and the next
      // share counted from there.
      {"a long paragraph", "aaaaaaaaaa\nbb\n\ncc\n\ndd\n", 3, 1, {15, 19}},
      // Each piece a quarter of what is left for two threads, down to the
      // smallest; a paragraph that begins right at a share is taken.
      {"pieces shrink towards the end", paragraphs(16), 2, 10, {40, 70, 100, 120, 130, 140, 150}},
      {"a share ends at a paragraph", paragraphs(4), 2, 10, {10, 20, 30}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParagraphCuts(c.text, c.threads, c.minBytes), c.cuts) << c.name;
}

struct Direction {
  const char* pair;
  unsigned short from, to;
  const char* codePage;  // of the source text
};

constexpr Direction kDirections[] = {
    {"enru", 1033, 1049, "CP1251"}, {"ruen", 1049, 1033, "CP1251"}, {"deru", 1031, 1049, "CP1252"},
    {"rude", 1049, 1031, "CP1251"}, {"frru", 1036, 1049, "CP1252"}, {"rufr", 1049, 1036, "CP1251"},
};

// The source sentences of the direction's golden file in paragraphs of one
// to three lines, in the code page of the source language.
std::string Paragraphs(const Direction& d) {
  std::ifstream in(std::filesystem::path(ZQ_SOURCE_DIR) / "cli" / "testdata" / (std::string(d.pair) + "_golden.txt"));
  std::string text, line;
  int n = 0;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    text += line.substr(0, tab) + (++n % 3 == 0 ? "\n\n" : n % 2 == 0 ? "\n" : " ");
  }
  return zq_test::CodePage::Get(d.codePage).FromUtf8(text);
}

class ParallelTranslation : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = zq::test_support::BaseDictionariesFolder();
    for (const Direction& d : kDirections)
      if (!std::filesystem::exists(std::filesystem::path(folder_) / ("base" + std::string(d.pair) + ".dic")))
        GTEST_SKIP() << "base dictionaries not built (" << folder_ << " lacks base" << d.pair
                     << ".dic): run data/build-dictionaries.sh <build>/data/base (run-tests.sh does)";
    lib_ = std::make_unique<platform::test_support::ScopedEnv>("ZQLIB", folder_.c_str());
    tmp_ = std::make_unique<platform::test_support::ScopedEnv>("ZQTMP", scratch_.path().c_str());
    config_ = std::make_unique<platform::test_support::ScopedEnv>("XDG_CONFIG_HOME", scratch_.path().c_str());
  }

  static int Open(CZARoriza& zq, unsigned short& h, const Direction& d) {
    h = zq.ZqOpenOperation(0, 2, 0, 0, d.from, d.to, nullptr, 0, 1, nullptr, 1, nullptr, 0);
    if (h == kZqNoOperation) return ketrel::kExitNoData;
    zq.GetOperation(h)->AutoLanguage = -1;
    return -1;
  }

  // The file translated by one operation on a thread of its own.
  std::string Alone(const Direction& d, const std::string& in) {
    std::string result;
    std::thread([&] {
      zq::ThreadOperations handles;
      CZARoriza zq("ketrel");
      zq.InitInstance("", "");
      unsigned short h = kZqNoOperation;
      if (Open(zq, h, d) >= 0) return;
      const std::string out = in + ".alone";
      if (ketrel::RunFileTranslation(zq, h, in, out, [](std::size_t, int) {})) result = ReadAll(out);
      zq.ZqCloseOperation(h);
    }).join();
    return result;
  }

  ketrel::ParallelSetup Setup(const Direction& d, std::size_t minPieceBytes) {
    ketrel::ParallelSetup setup;
    setup.open = [d](CZARoriza& zq, unsigned short& h) { return Open(zq, h, d); };
    setup.tempFolder = scratch_.path();
    setup.minPieceBytes = minPieceBytes;
    return setup;
  }

  std::string folder_;
  platform::test_support::TempDir scratch_;
  std::unique_ptr<platform::test_support::ScopedEnv> lib_, tmp_, config_;
};

// More pieces than threads: a thread translates several pieces, one after
// the other, on its one operation.
TEST_F(ParallelTranslation, PiecesOnTwoThreadsGiveWhatOneOperationGivesInEveryDirection) {
  for (const Direction& d : kDirections) {
    const std::string in = scratch_.path() + "/" + d.pair + ".txt";
    const std::string text = Paragraphs(d);
    std::ofstream(in, std::ios::binary) << text;
    const std::string alone = Alone(d, in);
    ASSERT_FALSE(alone.empty()) << d.pair;

    const std::string out = scratch_.path() + "/" + d.pair + ".parallel";
    std::size_t lastWords = 0;
    const ketrel::ParallelOutcome outcome =
        ketrel::TranslateInParallel(Setup(d, text.size() / 10), in, out, 2, [&](std::size_t w) { lastWords = w; });
    ASSERT_EQ(outcome.status, 0) << d.pair;
    EXPECT_GE(outcome.pieces, 5) << d.pair;
    EXPECT_EQ(ReadAll(out), alone) << d.pair << (outcome.carriedFrom >= 0 ? " (translated again from a piece)" : "");
    EXPECT_GT(lastWords, 0U) << d.pair;
  }
}

}  // namespace
