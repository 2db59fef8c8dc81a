// The text dictionaries that the converter writes from its fixtures (kept as
// golden files, which the converter's own tests compare with what it
// writes) compiled into dictionaries and searched: every entry is found
// under its headword, in every open mode and in both stream forms, which
// holds only when the converter wrote the lines in the dictionary's order.
// With KETREL_TEXT_DICTIONARIES naming a folder of text dictionaries that
// set-up built from the real sources, those are checked the same way, one
// test for each dictionary: written whole, searched on a fixed sample of
// their lines in the test command (a search of every line takes minutes
// under the sanitizers) and on every line in the long-run target.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dictionary/dic.h"
#include "dictionary/testing/dic_fixture.h"
#include "platform/test_long_run.h"
#include "platform/test_temp_dir.h"

namespace {

using platform::test_support::TempDir;
using zq::test_support::DicFixture;
using zq::test_support::DicFixtureOptions;
using zq::test_support::WriteDicFixture;

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return lines;
  std::string bytes;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) != 0;) bytes.append(buf, n);
  std::fclose(f);
  for (std::size_t from = 0; from < bytes.size();) {
    std::size_t end = bytes.find("\r\n", from);
    if (end == std::string::npos) end = bytes.size();
    if (end > from) lines.push_back(bytes.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

struct Golden {
  const char* name;
  const char* language;  // a pair for the bilingual dictionaries, the language for grammar
  char kind;
};

constexpr Golden kGolden[] = {
    {"baseenru", "ENRU", 'C'}, {"baseruen", "RUEN", 'C'}, {"basederu", "DERU", 'C'},
    {"baserude", "RUDE", 'C'}, {"basefrru", "FRRU", 'C'}, {"baserufr", "RUFR", 'C'},
    {"baseen", "EN", 'G'},     {"basede", "DE", 'G'},     {"basefr", "FR", 'G'},
    {"baseru", "RU", 'G'},
};

// Checks the dictionaries of `folder` (only `only` when it is named): every
// `stride`-th line, the first and the last searched.
void CheckFolder(const std::string& folder, bool all, std::size_t stride = 1, const char* only = nullptr) {
  const TempDir dir;
  for (const Golden& g : kGolden) {
    if (only != nullptr && std::string(only) != g.name) continue;
    const std::vector<std::string> lines = ReadLines(folder + g.name + ".txt");
    if (lines.empty() && !all) continue;  // the fixtures give no Russian grammar
    ASSERT_GE(lines.size(), 2u) << g.name;
    for (bool frontCoded : {false, true}) {
      DicFixtureOptions options;
      options.language = g.language;
      options.kind = g.kind;
      options.frontCoded = frontCoded;
      const DicFixture f = WriteDicFixture(dir / (std::string(g.name) + ".dic"), lines, options);
      ASSERT_FALSE(f.path.empty());
      // Every line begins a valid word, so the writer keeps them all.
      ASSERT_EQ(f.entries, static_cast<long>(lines.size())) << g.name;
      for (short openMode : {short{0}, short{4}}) {
        SCOPED_TRACE(std::string(g.name) + (frontCoded ? " front-coded" : " plain") + " mode " +
                     std::to_string(openMode));
        CDic* dic = DicOpen(f.path.c_str(), openMode);
        ASSERT_NE(dic, nullptr);
        for (std::size_t i = 0; i < lines.size(); ++i) {
          if (i % stride != 0 && i + 1 != lines.size()) continue;
          const std::string& line = lines[i];
          const std::string head = line.substr(0, line.rfind('*'));
          // The entries under one headword follow each other (a grammar
          // dictionary has one for each class): one of them is this line.
          bool found = false;
          for (const char* e = DicFind(dic, head.c_str(), 0, 2); e != nullptr && !found;
               e = DicFindNext(dic, 2)) {
            const std::string got = e;
            if (got.compare(0, head.size() + 1, head + "*") != 0) break;
            found = got == line;
          }
          EXPECT_TRUE(found) << line;
        }
        DicClose(dic);
      }
    }
  }
}

TEST(BaseDictionaryTest, EveryEntryOfEachConvertedDictionaryIsFound) {
  CheckFolder(std::string(ZQ_SOURCE_DIR) + "/data/tests/testdata/golden/", false);
}

class BuiltTextDictionaryTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BuiltTextDictionaryTest, EveryEntryIsFound) {
  // KETREL_TEXT_DICTIONARIES, else the text dictionaries run-tests.sh builds
  // in the build folder.
  std::string folder;
  if (const char* env = std::getenv("KETREL_TEXT_DICTIONARIES"); env != nullptr && *env != '\0') folder = env;
#ifdef ZQ_BASE_TEXT_DICTIONARIES
  if (folder.empty()) folder = ZQ_BASE_TEXT_DICTIONARIES;
#endif
  if (folder.empty() || !std::filesystem::exists(std::filesystem::path(folder) / "baseenru.txt"))
    GTEST_SKIP() << "no text dictionaries built in " << (folder.empty() ? "(no folder)" : folder)
                 << ": KETREL_TEXT_DICTIONARIES names a folder, run-tests.sh builds one in <build>/data/base/text";
  CheckFolder(folder + "/", true, platform::test_support::SampleStride(16), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Base, BuiltTextDictionaryTest,
                         ::testing::Values("baseenru", "baseruen", "basederu", "baserude", "basefrru", "baserufr",
                                           "baseen", "basede", "basefr", "baseru"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
