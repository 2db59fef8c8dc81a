#include "engine/lookup/morph_ru_tables.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/cp_literal.h"
#include "engine/core/testing/list_rows.h"
#include "engine/core/testing/repository_lists.h"
#include "platform/sha256.h"
#include "platform/test_temp_dir.h"

namespace zq::morph {
namespace {

using namespace zq::literals;

const RuMorphTables& RepositoryTables() {
  const WordLists& lists = *zq::testing::RepositoryLists().of[static_cast<int>(ListLanguage::kRu)];
  WordListsStatus status;
  const RuMorphTables* tables = RuMorphTablesOf(lists, &status);
  EXPECT_TRUE(status.ok()) << status.line << ": " << status.message;
  return *tables;
}

// The index finds, for any word, the ending the plain scan of the table
// finds: the first in row order and in order within its row, the stem left
// long enough.
TEST(RuMorphTables, IndexAgreesWithAPlainScan) {
  const RuMorphTables& t = RepositoryTables();
  ASSERT_GT(t.Endings().size(), 200u);
  // Words made of the table's own endings behind short stems, and letters
  // at random, so that most words end in some ending and many in several.
  std::vector<std::string> endings;
  for (const EndingRecord& r : t.Endings()) {
    std::string text = r.endings;
    for (std::size_t at = 0, blank; at < text.size(); at = blank + 1) {
      blank = text.find(' ', at);
      if (blank == std::string::npos) blank = text.size();
      endings.push_back(text.substr(at, blank - at));
    }
  }
  const std::string letters = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"_w1251;
  std::mt19937 random(7);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  for (int k = 0; k < 20000; ++k) {
    std::string word;
    for (std::size_t n = pick(4); n > 0; --n) word += letters[pick(letters.size())];
    if (k % 4 != 0) word += endings[pick(endings.size())];
    for (std::size_t min_stem : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
      EndingMatch fast, plain;
      const bool a = t.Match(word.c_str(), word.size(), min_stem, fast);
      const bool b = MatchEnding(t.Endings(), word.c_str(), word.size(), min_stem, plain);
      ASSERT_EQ(a, b) << word;
      if (!a) continue;
      EXPECT_EQ(fast.record, plain.record) << word;
      EXPECT_EQ(fast.ending, plain.ending) << word;
      EXPECT_EQ(fast.length, plain.length) << word;
    }
  }
}

// The rows as the morphology reads them: an ending row with and without a
// second class, a conditioned headword row with the empty ending, a noun
// difference that leaves a byte alone.
TEST(RuMorphTables, RowsReadAsWritten) {
  const RuMorphTables& t = RepositoryTables();
  EndingMatch m;
  ASSERT_TRUE(t.Match("стола"_w1251, 5, 1, m));
  EXPECT_STREQ(m.record->cls, "Z1032"_w1251);
  EXPECT_STREQ(m.record->cls2, "N00Р"_w1251);
  EXPECT_EQ(m.record->code, 24);
  ASSERT_TRUE(t.Match("новейшее"_w1251, 8, 1, m));
  EXPECT_STREQ(m.record->cls, "a00");
  EXPECT_EQ(m.record->cls2, nullptr);
  EXPECT_EQ(std::string(m.ending, m.length), "ейшее"_w1251);

  BaseListState reflexive;
  reflexive.reflexive = 1;
  const BaseEndingList* e = SelectBaseList(t.BaseLists(), 'E', reflexive);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->cond, BaseCond::kReflexive);
  EXPECT_STREQ(e->items.front(), "нный"_w1251);
  const BaseEndingList* any = SelectBaseList(t.BaseLists(), '?', {});
  ASSERT_NE(any, nullptr);
  EXPECT_STREQ(any->items.front(), "");

  bool found = false;
  for (const NounDiffRow& row : t.NounDiffs()) {
    if (!InWordList("ок*ка"_w1251, row.diffs)) continue;
    found = true;
    EXPECT_EQ(row.gender, 1);
    EXPECT_EQ(row.number, -1);
    EXPECT_EQ(row.cases, static_cast<signed char>(kCaseBitGenitive));
    break;
  }
  EXPECT_TRUE(found);
}

// The repository's Russian lists with one row replaced, as set-up would
// install them.
std::string WithRow(const std::string& old_row, const std::string& new_row) {
  return zq::testing::InstalledListsWithRow(ListLanguage::kRu, old_row, new_row);
}

TEST(RuMorphTables, RefusesARowThatDoesNotRead) {
  const std::string ending = "чайшее ейшее : a00 1"_w1251;
  const std::string base = "A : ый ий ей ой гий кий"_w1251;
  const std::string diff = "*ю : 2 0 Т"_w1251;
  const struct {
    std::string old_row, new_row, problem;
  } cases[] = {
      {ending, "чайшее ейшее a00 1"_w1251, "ENDINGS : CLASS"},
      {ending, "чайшее ейшее : a00"_w1251, "ENDINGS : CLASS"},
      {ending, "чайшее ейшее : a00 x"_w1251, "a number"},
      {ending, "чайшее ейшее : a00 b00 c00 1"_w1251, "ENDINGS : CLASS"},
      {ending, "чайшееееееееееееееееее : a00 1"_w1251, "longer than 15"},
      {base, "A x1 : ый"_w1251, "rN, sN or cN"},
      {base, "A r : ый"_w1251, "rN, sN or cN"},
      {base, "A :"_w1251, "CLASSES"},
      {diff, "*ю : 2 0 Ж"_w1251, "И Р Д В Т П"},
      {diff, "*ю : f 0 Т"_w1251, "a digit or -"},
      {diff, "*ю : 2 Т"_w1251, "GENDER NUMBER CASE"},
  };
  for (const auto& c : cases) {
    WordLists lists;
    ASSERT_TRUE(lists.Read(WithRow(c.old_row, c.new_row), DeclaredListNames(ListLanguage::kRu)).ok());
    RuMorphTables tables;
    const WordListsStatus status = tables.Compile(lists);
    EXPECT_EQ(status.error, WordListsError::kSyntax) << c.new_row;
    EXPECT_GT(status.line, 0) << c.new_row;
    EXPECT_NE(status.message.find(c.problem), std::string::npos) << c.new_row << ": " << status.message;
    EXPECT_TRUE(tables.Endings().empty());
  }
}

// A lists file whose sum is right but whose morphology row does not read is
// refused when it is read, by its name and line, as a damaged one is: the
// engine does not start on it.
TEST(RuMorphTables, AFileWithABadRowIsRefusedByName) {
  platform::test_support::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string bytes = WithRow("*ю : 2 0 Т"_w1251, "*ю : 2 0"_w1251);
  dir.Write("lists-ru.txt", bytes);
  dir.Write("lists-ru.txt.sha256", platform::Sha256::Hex(platform::Sha256::Of(bytes)) + "  lists-ru.txt\n");
  std::string problem;
  EXPECT_EQ(SharedWordLists(dir.path().c_str(), ListLanguage::kRu, &problem), nullptr);
  EXPECT_NE(problem.find("lists-ru.txt: line "), std::string::npos) << problem;
  EXPECT_NE(problem.find("noun differences"), std::string::npos) << problem;
}

}  // namespace
}  // namespace zq::morph
