#include "engine/generation/ru_gener_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cp_literal.h"
#include "engine/core/testing/list_rows.h"
#include "engine/core/testing/repository_lists.h"
#include "platform/sha256.h"
#include "platform/test_temp_dir.h"

namespace zq::gen {
namespace {

using namespace zq::literals;

const WordLists& RepositoryRussian() { return *zq::testing::RepositoryLists().of[static_cast<int>(ListLanguage::kRu)]; }

// The first row whose ending ends the word decides, so a longer ending
// written above a shorter one that also ends the word wins (восемь before
// семь, такой before ой), and a word no row ends has no declension.
TEST(RuGenTables, TheFirstRowThatEndsTheWordDecides) {
  RuGenTables tables;
  ASSERT_TRUE(tables.Compile(RepositoryRussian()).ok());
  const struct {
    std::string word;
    char type;
    unsigned code, value;
    bool singular, cut;
  } cases[] = {
      {"такой"_w1251, 'A', 0xE8, 2, false, false},     {"простой"_w1251, 'A', 0xED, 2, false, false},
      {"восемь"_w1251, 'N', 0x10E, 3, true, false},    {"семь"_w1251, 'N', 0x125, 1, true, false},
      {"двенадцать"_w1251, 'N', 0x125, 1, true, false}, {"это"_w1251, 'A', 0x106, 0, false, true},
  };
  for (const auto& c : cases) {
    const RuGenTables::Pronoun* row = tables.PronounOf(c.word);
    ASSERT_NE(row, nullptr) << c.word;
    EXPECT_EQ(row->type, c.type) << c.word;
    EXPECT_EQ(row->code, c.code) << c.word;
    EXPECT_EQ(row->value, c.value) << c.word;
    EXPECT_EQ(row->singular, c.singular) << c.word;
    EXPECT_EQ(row->cut, c.cut) << c.word;
  }
  EXPECT_EQ(tables.PronounOf("файл"_w1251), nullptr);
}

// The repository's Russian lists with one row replaced.
std::string WithRow(const std::string& old_row, const std::string& new_row) {
  return zq::testing::InstalledListsWithRow(ListLanguage::kRu, old_row, new_row);
}

TEST(RuGenTables, RefusesARowThatDoesNotRead) {
  const std::string row = "оба : A 108 1 singular"_w1251;
  for (const char* bad : {"оба A 108 1"_w1251, "оба : B 108 1"_w1251, "оба : A 1G8 1"_w1251,
                                 "оба : A 10800 1"_w1251, "оба : A 108 x"_w1251, "оба : A 108 12"_w1251,
                                 "оба : A 108 1 plural"_w1251, "оба : A 108 1 singular singular"_w1251,
                                 "оба : A 108"_w1251}) {
    WordLists lists;
    ASSERT_TRUE(lists.Read(WithRow(row, bad), DeclaredListNames(ListLanguage::kRu)).ok()) << bad;
    RuGenTables tables;
    const WordListsStatus status = tables.Compile(lists);
    EXPECT_EQ(status.error, WordListsError::kSyntax) << bad;
    EXPECT_GT(status.line, 0) << bad;
    EXPECT_TRUE(tables.Pronouns().empty()) << bad;
  }
}

// A file whose sum is right but whose declension row does not read is
// refused when it is read, naming the file and line: no translation starts
// on it.
TEST(RuGenTables, AFileWithABadRowIsRefusedByName) {
  platform::test_support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string bytes = WithRow("это : A 106 0 cut"_w1251, "это : A 106 0 cutt"_w1251);
  dir.Write("lists-ru.txt", bytes);
  dir.Write("lists-ru.txt.sha256", platform::Sha256::Hex(platform::Sha256::Of(bytes)) + "  lists-ru.txt\n");
  std::string problem;
  EXPECT_EQ(SharedWordLists(dir.path().c_str(), ListLanguage::kRu, &problem), nullptr);
  EXPECT_NE(problem.find("lists-ru.txt: line "), std::string::npos) << problem;
  EXPECT_NE(problem.find("pronoun declensions"), std::string::npos) << problem;
}

}  // namespace
}  // namespace zq::gen
