/*
 * Compiles the repository's own Russian lists into a table and looks verbs up in it, then puts one
 * malformed row at a time in place of a good one and checks that compiling refuses the file. The
 * lookups share one table built on first use, while each refusal builds its own lists and table,
 * so no case sees what another left. The Russian words go through the _w1251 literal, because the
 * table compares bytes and the lists are held in that code page. In the refusals the text is read
 * first and must be accepted, so that the error checked afterwards is the one from Compile.
 */
#include "engine/enru/russian_government.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cp_literal.h"
#include "common/graminfo.h"
#include "engine/core/testing/list_rows.h"
#include "engine/core/testing/repository_lists.h"

namespace zq::enru {
namespace {

using namespace zq::literals;

// The table is filled while the second static is initialised, so it must be declared before it.
// Compiling happens on the first call only; the check of the status runs on every call.
const RussianGovernmentTable& RepositoryTable() {
  static RussianGovernmentTable table;
  static const WordListsStatus status =
      table.Compile(*zq::testing::RepositoryLists().of[static_cast<int>(ListLanguage::kRu)]);
  EXPECT_TRUE(status.ok()) << status.line << ": " << status.message;
  return table;
}

// A verb is found by its whole translation, one of two words too; its case,
// its preposition, the English ones that stand for it and whether only a
// determined object is its own.
TEST(RussianGovernment, RowsOfTheRepository) {
  const RussianGovernmentTable& t = RepositoryTable();
  const RussianGovernment* affect = t.Find("влиять"_w1251);
  ASSERT_NE(affect, nullptr);
  EXPECT_EQ(affect->cases, kCaseBitAccusative);
  EXPECT_STREQ(affect->Preposition(), "на"_w1251);
  EXPECT_TRUE(affect->Complement("on"));
  EXPECT_TRUE(affect->Complement("UPON"));
  EXPECT_FALSE(affect->Complement("to"));
  EXPECT_FALSE(affect->determinedOnly);

  // A key may hold a blank: the verb is stored under both words together, and its first word alone
  // finds nothing, as the lookups below show.
  const RussianGovernment* access = t.Find("получить доступ"_w1251);
  ASSERT_NE(access, nullptr);
  EXPECT_EQ(access->cases, kCaseBitDative);
  EXPECT_STREQ(access->Preposition(), "к"_w1251);

  const RussianGovernment* exit = t.Find("выйти"_w1251);
  ASSERT_NE(exit, nullptr);
  EXPECT_TRUE(exit->determinedOnly);
  EXPECT_TRUE(exit->Complement("from"));

  const RussianGovernment* use = t.Find("пользоваться"_w1251);
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(use->cases, kCaseBitInstrumental);
  // The bare case answers with null and not with an empty string, so a caller has to test it
  // before using it as text.
  EXPECT_EQ(use->Preposition(), nullptr);
  EXPECT_FALSE(use->Complement("with"));

  EXPECT_EQ(t.Find("открыть"_w1251), nullptr);
  EXPECT_EQ(t.Find("влиять "_w1251), nullptr);
  EXPECT_EQ(t.Find("получить"_w1251), nullptr);
  EXPECT_EQ(t.Find(""), nullptr);
}

// The repository's Russian lists with one row replaced, as set-up would
// install them.
std::string WithRow(const std::string& old_row, const std::string& new_row) {
  return zq::testing::InstalledListsWithRow(ListLanguage::kRu, old_row, new_row);
}

TEST(RussianGovernment, RefusesARowThatDoesNotRead) {
  // Each case replaces this one row and leaves the rest of the lists as they are.
  const std::string row = "влиять : В на on upon"_w1251;
  const struct {
    // The problem is a piece of the expected message, not the whole of it. The last row is well
    // formed in itself and is refused because its verb then stands in the list twice.
    std::string new_row, problem;
  } cases[] = {
      {"влиять В на on upon"_w1251, "VERB : CASE"},
      {": В на on upon"_w1251, "VERB : CASE"},
      {"влиять : В"_w1251, "VERB : CASE"},
      {"влиять : Ж на on"_w1251, "Р Д В Т"},
      {"влиять : П на on"_w1251, "Р Д В Т"},
      {"влиять : В на : on"_w1251, "one colon"},
      {"повлиять : Р от from"_w1251, "twice"},
  };
  for (const auto& c : cases) {
    WordLists lists;
    const WordListsStatus read = lists.Read(WithRow(row, c.new_row), DeclaredListNames(ListLanguage::kRu));
    ASSERT_TRUE(read.ok()) << c.new_row << ": " << read.message;
    RussianGovernmentTable table;
    const WordListsStatus status = table.Compile(lists);
    EXPECT_EQ(status.error, WordListsError::kSyntax) << c.new_row;
    EXPECT_GT(status.line, 0) << c.new_row;
    EXPECT_NE(status.message.find(c.problem), std::string::npos) << c.new_row << ": " << status.message;
    // A refused file leaves the table empty: the sound rows of the same list are not kept either.
    EXPECT_EQ(table.Size(), 0u) << c.new_row;
  }
}

}  // namespace
}  // namespace zq::enru
