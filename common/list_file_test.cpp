#include "common/list_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/cp_literal.h"
#include "platform/test_temp_dir.h"

namespace {

using namespace zq::literals;

std::string FixtureDir() { return std::string(ZQ_SOURCE_DIR) + "/common/testdata/"; }

std::string Columns(CListFile& list) {
  std::string out;
  for (CListItem* item = list.First(); item; item = list.Next())
    out += std::string(item->GetWordFor()) + ">" + item->GetWordTo() + ";";
  return out;
}

TEST(CListFile, LoadSkipsCommentsAndNonLetterLines) {
  CListFile list;
  ASSERT_EQ(list._LoadList((FixtureDir() + "two_column_list.txt").c_str()), kListFileOk);
  EXPECT_EQ(Columns(list), std::string("walk>go;run>run;") + "дом"_w1251 +
                               ">house;wa>xx;single>single;last>no-newline;");
  EXPECT_EQ(list.GetList()->GetSize(), 6);
}

TEST(CListFile, FindTakesTheFirstItemThatBeginsTheWord) {
  platform::test_support::TempDir dir;
  dir.Write("l.txt", "walk go\r\nwa xx\r\nwalking strolling\r\n");
  CListFile list;
  ASSERT_EQ(list._LoadList((dir / "l.txt").c_str()), kListFileOk);
  EXPECT_STREQ(list.Find("walking"), "go");
  EXPECT_STREQ(list.GetWordFor(), "walk");
  EXPECT_STREQ(list.GetWordTo(), "go");
  EXPECT_STREQ(list.Find("wax"), "xx");
  EXPECT_STREQ(list.FindObj("walk")->GetWordTo(), "go");
  EXPECT_EQ(list.GetCurrentItem(), list.GetList()->GetAt(0));
  EXPECT_EQ(list.Find("wal"), "xx"_v1251);  // wa begins it, walk does not
  EXPECT_EQ(list.Find("w"), nullptr);
  EXPECT_EQ(list.GetCurrentItem(), nullptr);  // current is past the end
  EXPECT_EQ(list.GetWordFor(), nullptr);
  EXPECT_EQ(list.GetWordTo(), nullptr);
  EXPECT_EQ(list.Find(nullptr), nullptr);
}

TEST(CListFile, EmptyListWalksNothing) {
  CListFile list;
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.GetCurrentItem(), nullptr);
  EXPECT_EQ(list.Find("x"), nullptr);
}

TEST(CListFile, LoadFallsBackToTheFolder) {
  platform::test_support::TempDir dir;
  dir.Write("words.lst", "alpha beta\n");
  CListFile list;
  std::string folder = dir.path() + "/";
  EXPECT_EQ(list.Load("words.lst", folder.c_str()), kListFileOk);
  EXPECT_EQ(Columns(list), "alpha>beta;");
  EXPECT_EQ(list.Load("missing.lst", folder.c_str()), kListFileNoFile);
  EXPECT_EQ(list.Load("words.lst", nullptr), kListFileNoFile);  // not in the working folder
  EXPECT_EQ(list.Load(nullptr, folder.c_str()), kListFileNoName);
  EXPECT_EQ(list._LoadList(""), kListFileNoName);
  EXPECT_EQ(list.Load((dir / "WORDS.LST").c_str(), nullptr), kListFileOk);  // any case
  EXPECT_EQ(Columns(list), "alpha>beta;alpha>beta;");  // loading twice appends twice
}

TEST(CListFile, LongLinesAndFreeList) {
  platform::test_support::TempDir dir;
  std::string word(1000, 'x'), to(3000, 'y');
  dir.Write("long", "a" + word + " " + to + "\r\nb c\r\n");
  CListFile list;
  ASSERT_EQ(list._LoadList((dir / "long").c_str()), kListFileOk);
  ASSERT_NE(list.First(), nullptr);
  EXPECT_EQ(std::string(list.GetWordFor()), "a" + word);
  EXPECT_EQ(std::string(list.GetWordTo()), to);
  list.FreeList();  // the destructor must not delete the items again
  EXPECT_EQ(list.GetList()->GetSize(), 0);
  EXPECT_EQ(list.First(), nullptr);
  ASSERT_EQ(list._LoadList((dir / "long").c_str()), kListFileOk);
  EXPECT_EQ(list.GetList()->GetSize(), 2);
}

}  // namespace

namespace {

// The first line set-up writes before a list's entries: 64-bit FNV-1a of
// the bytes after it.
std::string Sealed(const std::string& body) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : body) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  char line[32];
  std::snprintf(line, sizeof line, "* sum %016llx\r\n", static_cast<unsigned long long>(h));
  return line + body;
}

TEST(CListFile, ASealedListLoadsOnlyWithItsSumAndNoListWithANul) {
  // A changed letter of a prefix reads as another prefix: only the sum
  // tells it. A zeroed block leaves no line to read and no sum either:
  // the NUL bytes tell it.
  const std::string body = std::string("anti ") + "анти"_w1251 + "\r\nover " + "пере"_w1251 + "\r\nre " + "пере"_w1251 + "\r\n";
  const std::string good = Sealed(body);
  EXPECT_EQ(CListFile::Sum("a", 1), 0xaf63dc4c8601ec8cull);
  std::string digit = good, letter = good, cut = good.substr(0, good.size() - 4), zeroed = good;
  digit[7] = digit[7] == '0' ? '1' : '0';
  letter[good.find("over") + 1] = 'w';
  for (std::size_t i = 0; i < zeroed.size(); ++i) zeroed[i] = '\0';
  const struct {
    const char* what;
    std::string bytes;
    int result;
    int items;
  } cases[] = {
      {"sealed", good, kListFileOk, 3},
      {"unsealed, as a user writes one", body, kListFileOk, 3},
      {"a digit of the sum changed", digit, kListFileDamaged, 0},
      {"a letter of an entry changed", letter, kListFileDamaged, 0},
      {"cut short", cut, kListFileDamaged, 0},
      {"zeroed", zeroed, kListFileDamaged, 0},
      {"a NUL in an unsealed list", "anti x\r\n" + std::string(1, '\0') + "over y\r\n", kListFileDamaged, 0},
      {"a sum line that is no sum", "* sum 12\r\n" + body, kListFileDamaged, 0},
      {"a sum line alone, without its line end", "* sum 0123456789abcdef", kListFileDamaged, 0},
  };
  platform::test_support::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("l.pre", c.bytes);
    EXPECT_EQ(CListFile::CheckFile((dir / "l.pre").c_str()), c.result);
    CListFile list;
    EXPECT_EQ(list.Load("l.pre", (dir.path() + "/").c_str()), c.result);
    EXPECT_EQ(list.GetList()->GetSize(), c.items);
  }
  EXPECT_EQ(CListFile::CheckFile((dir / "none.pre").c_str()), kListFileNoFile);
  // Where set-up made the folder, a list must carry its sum: one without
  // was written before lists had one, and a cut or a changed letter in it
  // would pass.
  dir.Write("l.pre", body);
  EXPECT_EQ(CListFile::CheckFile((dir / "l.pre").c_str(), true), kListFileNoSum);
  dir.Write("l.pre", good);
  EXPECT_EQ(CListFile::CheckFile((dir / "l.pre").c_str(), true), kListFileOk);
}

}  // namespace
