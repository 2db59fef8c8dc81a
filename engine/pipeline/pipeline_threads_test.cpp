// Two operations, each with its own pipeline and its own registry of
// handles, translating on two threads at once give exactly what one gives
// alone: the source sentences of the command line's golden files, in all
// six directions, on the base dictionaries that run-tests.sh builds. Skips,
// saying why, when they are not built.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/iconv_oracle.h"
#include "engine/core/engine.h"
#include "engine/core/engine_registry.h"
#include "engine/core/testing/base_folder.h"
#include "engine/pipeline/pipeline.h"
#include "platform/test_env.h"
#include "platform/test_temp_dir.h"

namespace {

struct Direction {
  const char* pair;
  unsigned short from, to;
  const char* codePage;  // of the source text
};

constexpr Direction kDirections[] = {
    {"ENRU", 1033, 1049, "CP1251"}, {"RUEN", 1049, 1033, "CP1251"}, {"DERU", 1031, 1049, "CP1252"},
    {"RUDE", 1049, 1031, "CP1251"}, {"FRRU", 1036, 1049, "CP1252"}, {"RUFR", 1049, 1036, "CP1251"},
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The source sentences of the direction's golden file, one a line, in the
// code page of the source language.
std::string Sources(const Direction& d) {
  std::ifstream in(std::filesystem::path(ZQ_SOURCE_DIR) / "cli" / "testdata" / (Lower(d.pair) + "_golden.txt"));
  std::string text, line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    text += line.substr(0, tab) + "\n";
  }
  return zq_test::CodePage::Get(d.codePage).FromUtf8(text);
}

// Translates the file `in` into `out` with an operation of its own on the
// calling thread, as the command line does; the translation, or what went
// wrong.
std::string Translate(const Direction& d, const std::string& in, const std::string& out) {
  // The thread's own handles: another thread's translation operation holds
  // handle 0 of the process.
  zq::ThreadOperations handles;
  CEngine e("test", "", "");
  e.SetPasses(std::make_unique<zq::Pipeline>());
  if (e.OpenOperation(0, zq::kTranslationOperation, 0, 0, d.from, d.to, nullptr, 0, 1, nullptr, 1, nullptr, 0) != 0)
    return "(the operation did not open)";
  e.set_write_out(1);
  std::string inPath = in, outPath = out;
  short r = e.RunFile(0, inPath.data(), outPath.data());
  for (long guard = 0; r > 0 && guard < 10000000; ++guard) r = e.DoOperation();
  e.CloseOperation();
  if (r != 0) return "(the run ended with " + std::to_string(r) + ")";
  return ReadAll(out);
}

TEST(PipelineThreads, TwoThreadsTranslateAsOneDoesInEveryDirection) {
  const std::string folder = zq::test_support::BaseDictionariesFolder();
  for (const Direction& d : kDirections)
    if (!std::filesystem::exists(std::filesystem::path(folder) / ("base" + Lower(d.pair) + ".dic")))
      GTEST_SKIP() << "base dictionaries not built (" << folder << " lacks base" << Lower(d.pair)
                   << ".dic): run data/build-dictionaries.sh <build>/data/base (run-tests.sh does)";
  platform::test_support::TempDir scratch;
  platform::test_support::ScopedEnv lib("ZQLIB", folder.c_str()), tmp("ZQTMP", scratch.path().c_str()),
      bin("ZQBIN", scratch.path().c_str()), config("XDG_CONFIG_HOME", scratch.path().c_str());

  std::vector<std::string> inputs, alone;
  for (const Direction& d : kDirections) {
    const std::string in = scratch.path() + "/" + d.pair + ".txt";
    std::ofstream(in, std::ios::binary) << Sources(d);
    inputs.push_back(in);
    alone.push_back(Translate(d, in, scratch.path() + "/" + d.pair + ".alone"));
    ASSERT_FALSE(alone.back().empty()) << d.pair;
    ASSERT_NE(alone.back()[0], '(') << d.pair << ": " << alone.back();
  }

  // The two threads take the directions in opposite orders, twice over, so
  // that every direction runs beside others and beside itself.
  constexpr int kDirectionCount = static_cast<int>(std::size(kDirections));
  constexpr int kRounds = 2;
  std::vector<std::string> results[2];
  auto run = [&](int thread) {
    for (int k = 0; k < kRounds * kDirectionCount; ++k) {
      const int i = thread == 0 ? k % kDirectionCount : kDirectionCount - 1 - k % kDirectionCount;
      const Direction& d = kDirections[i];
      results[thread].push_back(Translate(d, inputs[static_cast<std::size_t>(i)],
                                          scratch.path() + "/" + d.pair + "." + std::to_string(thread)));
    }
  };
  std::thread first(run, 0), second(run, 1);
  first.join();
  second.join();

  for (int thread = 0; thread < 2; ++thread) {
    ASSERT_EQ(results[thread].size(), static_cast<std::size_t>(kRounds * kDirectionCount));
    for (int k = 0; k < kRounds * kDirectionCount; ++k) {
      const int i = thread == 0 ? k % kDirectionCount : kDirectionCount - 1 - k % kDirectionCount;
      EXPECT_EQ(results[thread][static_cast<std::size_t>(k)], alone[static_cast<std::size_t>(i)])
          << kDirections[i].pair << " on thread " << thread << ", round " << k / kDirectionCount;
    }
  }
}

}  // namespace
