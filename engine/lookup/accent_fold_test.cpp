// The German and French finders search a word with its accents folded, and
// the dictionary converter (data/dicconv) files those languages' headwords
// under the same fold. Both are checked against one table of words
// (data/tests/testdata/accent-folds.txt, which the converter's tests read
// too): a word the two folded differently would never be found.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/iconv_oracle.h"
#include "engine/lookup/finder_base.h"

namespace {

TEST(AccentFold, FindersFoldAsTheDictionaryConverterKeys) {
  std::ifstream table(std::string(ZQ_SOURCE_DIR) + "/data/tests/testdata/accent-folds.txt");
  ASSERT_TRUE(table.is_open());
  const zq_test::CodePage& latin = zq_test::CodePage::Get("CP1252");
  ASSERT_TRUE(latin.Valid());
  CDeFinder german;
  CFrFinder french;
  int rows = 0;
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
    ASSERT_NE(b, std::string::npos) << line;
    const std::string language = line.substr(0, a);
    const std::string word = latin.FromUtf8(line.substr(a + 1, b - a - 1));
    const std::string key = latin.FromUtf8(line.substr(b + 1));
    CFinder& finder = language == "DE" ? static_cast<CFinder&>(german) : static_cast<CFinder&>(french);
    char out[kFinderWorkSize] = {};
    const short folds = finder.ConvertAccent(word.c_str(), out, nullptr);
    EXPECT_EQ(out, key) << line;
    // The accent flag of the lookup: set exactly when something was folded.
    EXPECT_EQ(folds != 0, key != word) << line;
    ++rows;
  }
  EXPECT_GT(rows, 20);
}

}  // namespace
