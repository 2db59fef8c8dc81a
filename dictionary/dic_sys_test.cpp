#include "dictionary/dic_sys.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/codepage.h"
#include "common/cp_literal.h"
#include "common/misc_heap.h"
#include "dictionary/dic.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_sys_test_util.h"
#include "platform/test_temp_dir.h"

namespace {

using namespace zq::literals;

using zq::test_support::DicSysFixture;

// --- Chains -----------------------------------------------------------------

class DicSysTest : public DicSysFixture {};

TEST_F(DicSysTest, LoadSortsDictionariesIntoChainsByKindAndLanguage) {
  CDicSys* sys = Open("ENRU");
  const std::string a = Make("a.dic", "ENRU", 'C', {"cat*Nкот"_w1251});
  const std::string b = Make("b.dic", "RUEN", 'C', {"кот*Ncat"_w1251});
  const std::string c = Make("c.dig", "EN", 'G', {"cat*N"});
  const std::string d = Make("d.dig", "RU", 'G', {"кот*N"_w1251});
  CDic* da = DicQueLoad(sys, -1, a.c_str(), 0);
  CDic* db = DicQueLoad(sys, -1, b.c_str(), 0);
  CDic* dc = DicQueLoad(sys, -1, c.c_str(), 0);
  CDic* dd = DicQueLoad(sys, -1, d.c_str(), 0);
  ASSERT_TRUE(da && db && dc && dd);

  EXPECT_EQ(Chain(sys, 0), (std::vector<CDic*>{da, db, dc, dd}));
  EXPECT_EQ(Chain(sys, 1), (std::vector<CDic*>{da}));
  EXPECT_EQ(Chain(sys, 2), (std::vector<CDic*>{db, dd}));
  EXPECT_EQ(Chain(sys, 3), (std::vector<CDic*>{dc}));
  EXPECT_EQ(DicQueGetSize(sys, 4), 0);
  EXPECT_EQ(DicQueGetSize(sys, 5), 0);
  EXPECT_EQ(DicQueGetSize(sys, 6), 0);
  EXPECT_EQ(DicQueGetSize(sys, -1), 0);
  // The id is the place in chain 1, 2 or 3.
  EXPECT_EQ(DicGetId(da), 0);
  EXPECT_EQ(DicGetId(db), 0);
  EXPECT_EQ(DicGetId(dd), 1);
  EXPECT_EQ(DicGetId(dc), 0);
}

TEST_F(DicSysTest, LoadAtPlaceZeroGoesFirstAndEnumerateNumbersAgain) {
  CDicSys* sys = Open("ENRU");
  CDic* base = DicQueLoad(sys, -1, Make("base.dic", "ENRU", 'C', {"cat*N"}).c_str(), 0);
  CDic* user = DicQueLoad(sys, 0, Make("user.dic", "ENRU", 'C', {"cat*N"}).c_str(), 0);
  ASSERT_TRUE(base && user);
  EXPECT_EQ(Chain(sys, 1), (std::vector<CDic*>{user, base}));
  EXPECT_EQ(DicGetId(user), 0);
  EXPECT_EQ(DicGetId(base), 0);  // stale until the chain is numbered again
  DicQueEnumerate(sys);
  EXPECT_EQ(DicGetId(base), 1);
  // A place past the end appends rather than leaving holes in the chain.
  CDic* far = DicQueLoad(sys, 40, Make("far.dic", "ENRU", 'C', {"cat*N"}).c_str(), 0);
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(Chain(sys, 1), (std::vector<CDic*>{user, base, far}));
  EXPECT_EQ(DicGetId(far), 2);
}

TEST_F(DicSysTest, LoadingTheSameFileKeepsItOnlyWhileUnchangedInANonZeroMode) {
  CDicSys* sys = Open("ENRU");
  const std::string path = Make("a.dic", "ENRU", 'C', {"cat*Nкот"_w1251});
  CDic* first = DicQueLoad(sys, -1, path.c_str(), 4);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(DicQueLoad(sys, -1, path.c_str(), 4), nullptr);  // kept
  EXPECT_EQ(DicQueLoad(sys, -1, path.c_str(), kDicModeAny), nullptr);  // kept, whatever its mode
  EXPECT_EQ(Chain(sys, 0), (std::vector<CDic*>{first}));
  EXPECT_EQ(DicQueUnLoad(sys, path.c_str(), 4), 0);  // kept again
  // Another spelling of the same file is the same dictionary.
  EXPECT_EQ(DicQueLoad(sys, -1, (dir_.path() + "/./a.dic").c_str(), 4), nullptr);

  // In another mode it is opened again and replaces the loaded one.
  CDic* second = DicQueLoad(sys, -1, path.c_str(), 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Chain(sys, 0), (std::vector<CDic*>{second}));
  EXPECT_EQ(DicGetMode(second), 1);

  // Once the file has changed on disk it is opened again even in its mode.
  TouchBack(path, 3600);
  CDic* third = DicQueLoad(sys, -1, path.c_str(), 1);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(Chain(sys, 0), (std::vector<CDic*>{third}));
  // Mode 0 always opens again.
  CDic* fourth = DicQueLoad(sys, -1, path.c_str(), 0);
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(Chain(sys, 0), (std::vector<CDic*>{fourth}));
  EXPECT_EQ(Chain(sys, 1), (std::vector<CDic*>{fourth}));
}

// Whether the dictionary's current entry stands in the mapping of its file.
bool FromMapping(const CDic* dic) {
  return dic->m_map != nullptr && dic->m_start >= dic->m_map && dic->m_start < dic->m_map + dic->m_mapSize;
}

TEST_F(DicSysTest, ADictionaryReplacedWhileMappedIsOpenedAgain) {
  CDicSys* sys = Open("ENRU");
  const std::string path = Make("a.dic", "ENRU", 'C', {"cat*Nкот"_w1251, "dog*Nсобака"_w1251});
  CDic* first = DicQueLoad(sys, -1, path.c_str(), 4);
  ASSERT_NE(first, nullptr);
  ASSERT_STREQ(DicFind(first, "cat", 0, 2), "cat*Nкот"_w1251);
  EXPECT_TRUE(FromMapping(first));

  // Set-up writes a new file and renames it over the old one, within the
  // second: the change time in seconds is the same, the file is not.
  const std::string fresh = Make("a.dic.new", "ENRU", 'C', {"cat*Nкошка"_w1251, "dog*Nпёс"_w1251});
  std::filesystem::rename(fresh, path);
  // The open dictionary keeps its own file whole until it is closed.
  EXPECT_STREQ(DicFind(first, "dog", 0, 2), "dog*Nсобака"_w1251);
  EXPECT_STREQ(DicFind(first, "cat", 0, 2), "cat*Nкот"_w1251);
  CDic* second = DicQueLoad(sys, -1, path.c_str(), 4);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Chain(sys, 0), (std::vector<CDic*>{second}));
  EXPECT_STREQ(DicFind(second, "cat", 0, 2), "cat*Nкошка"_w1251);
  EXPECT_TRUE(FromMapping(second));
  // Unchanged, it is kept.
  EXPECT_EQ(DicQueLoad(sys, -1, path.c_str(), 4), nullptr);
}

TEST_F(DicSysTest, ADictionaryRewrittenInPlaceWhileMappedIsReadFromItsFile) {
  // Another program writes over the file itself: a range not yet taken is
  // read from the file rather than from a mapping whose pages may be gone,
  // and a shorter file gives nothing instead of a fault.
  CDicSys* sys = Open("ENRU");
  const std::string path = Make("a.dic", "ENRU", 'C', {"cat*Nкот"_w1251, "dog*Nсобака"_w1251});
  const std::string same = Make("same.dic", "ENRU", 'C', {"cat*Nкит"_w1251, "dog*Nсобака"_w1251});
  CDic* dic = DicQueLoad(sys, -1, path.c_str(), 4);
  ASSERT_NE(dic, nullptr);
  ASSERT_NE(dic->m_map, nullptr);
  std::filesystem::copy_file(same, path, std::filesystem::copy_options::overwrite_existing);
  TouchBack(path, -5);
  const char* found = DicFind(dic, "cat", 0, 2);
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(found, "cat*Nкит"_w1251);
  EXPECT_FALSE(FromMapping(dic));
  std::filesystem::resize_file(path, static_cast<std::uintmax_t>(dic->m_firstEntry) + 3);
  EXPECT_EQ(DicFind(dic, "dog", 0, 2), nullptr);
  // Loaded again, the changed file is opened again (and, cut short, refused).
  EXPECT_EQ(DicQueLoad(sys, -1, path.c_str(), 4), nullptr);
  EXPECT_NE(zq_dict_dic_errno(), 0);
}

TEST_F(DicSysTest, DictionariesOfOneNameInTwoFoldersAreBothLoaded) {
  CDicSys* sys = Open("ENRU");
  std::filesystem::create_directory(dir_ / "one");
  std::filesystem::create_directory(dir_ / "two");
  CDic* one = DicQueLoad(sys, -1, Make("one/user.dic", "ENRU", 'C', {"cat*None"}).c_str(), 0);
  CDic* two = DicQueLoad(sys, -1, Make("two/user.dic", "ENRU", 'C', {"cat*Ntwo"}).c_str(), 0);
  ASSERT_TRUE(one && two);
  EXPECT_EQ(Chain(sys, 1), (std::vector<CDic*>{one, two}));
  EXPECT_EQ(DicQueUnLoad(sys, (dir_ / "two/user.dic").c_str(), 0), 1);
  EXPECT_EQ(Chain(sys, 0), (std::vector<CDic*>{one}));
}

TEST_F(DicSysTest, LoadFailureLeavesTheChainsAndTellsWhy) {
  CDicSys* sys = Open("ENRU");
  CDic* a = DicQueLoad(sys, -1, Make("a.dic", "ENRU", 'C', {"cat*N"}).c_str(), 0);
  EXPECT_EQ(DicQueLoad(sys, -1, (dir_ / "missing.dic").c_str(), 0), nullptr);
  EXPECT_EQ(zq_dict_dic_errno(), zq::kDicErrorFile);
  dir_.Write("bad.dic", "not a dictionary at all, too short for a header");
  EXPECT_EQ(DicQueLoad(sys, -1, (dir_ / "bad.dic").c_str(), 0), nullptr);
  EXPECT_EQ(zq_dict_dic_errno(), zq::kDicErrorFormat);
  EXPECT_EQ(DicQueLoad(sys, -1, nullptr, 0), nullptr);
  EXPECT_EQ(Chain(sys, 0), (std::vector<CDic*>{a}));
}

TEST_F(DicSysTest, ALoadWhoseChainCannotGrowClosesTheDictionaryAndLeavesTheChains) {
  CDicSys* sys = Open("ENRU");
  CDic* first = DicQueLoad(sys, -1, Make("base.dic", "ENRU", 'C', {"cat*Nкот"_w1251}).c_str(), 0);
  ASSERT_NE(first, nullptr);
  const std::string ru = Make("ru.dig", "RU", 'G', {"кот*N"_w1251});
  // The allocations of opening the file; the next one is the first slot of
  // chain 2, which is still empty.
  const long before = zq_misc_heap_allocations();
  DicClose(DicOpen(ru.c_str(), 0));
  const int opening = static_cast<int>(zq_misc_heap_allocations() - before);
  {
    zq::ScopedHeapFailure fail(opening, 1);
    EXPECT_EQ(DicQueLoad(sys, -1, ru.c_str(), 0), nullptr);
  }
  EXPECT_EQ(zq_dict_dic_errno(), zq::kDicErrorMemory);
  EXPECT_EQ(Chain(sys, 0), (std::vector<CDic*>{first}));
  EXPECT_EQ(DicQueGetSize(sys, 2), 0);
  // Nothing is left half loaded: the file loads again at once.
  CDic* dic = DicQueLoad(sys, -1, ru.c_str(), 0);
  ASSERT_NE(dic, nullptr);
  EXPECT_EQ(Chain(sys, 2), (std::vector<CDic*>{dic}));
}

// --- Searching a chain ------------------------------------------------------

// The engine's chain: the user's dictionary first, then two base ones.
class DicChainSearchTest : public DicSysFixture {
 protected:
  void SetUp() override {
    DicSysFixture::SetUp();
    sys_ = Open("ENRU");
    user_ = DicQueLoad(sys_, -1, Make("user.dic", "ENRU", 'C', {"cat*Nкошечка"_w1251, "mouse*Nмышка"_w1251}).c_str(), 0);
    base_ = DicQueLoad(sys_, -1, Make("base.dic", "ENRU", 'C', {"cat*Nкот"_w1251, "dog*Nпёс"_w1251, "mouse*Nмышь"_w1251}).c_str(), 0);
    more_ = DicQueLoad(sys_, -1, Make("more.dic", "ENRU", 'C', {"dog*Nсобака"_w1251, "zebra*Nзебра"_w1251}).c_str(), 0);
    ASSERT_TRUE(user_ && base_ && more_);
  }
  CDicSys* sys_ = nullptr;
  CDic* user_ = nullptr;
  CDic* base_ = nullptr;
  CDic* more_ = nullptr;
};

TEST_F(DicChainSearchTest, TheUsersDictionaryWinsAndTheHitBecomesCurrent) {
  struct Case {
    const char* word;
    const char* entry;  // null: nothing anywhere
    short position;
  };
  const Case cases[] = {
      {"cat", "cat*Nкошечка"_w1251, 0},
      {"dog", "dog*Nпёс"_w1251, 1},
      {"zebra", "zebra*Nзебра"_w1251, 2},
      {"mouse", "mouse*Nмышка"_w1251, 0},
      {"ca", nullptr, -1},  // exact: no prefix hits
      {"yak", nullptr, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    ASSERT_EQ(DicSetCurrent(sys_, 1, 0), 0);
    const char* text = DicQueFind(sys_, 1, c.word, 0, 2);
    if (c.entry == nullptr) {
      EXPECT_EQ(text, nullptr);
      EXPECT_EQ(DicGetCurrentHandler(sys_, 1), nullptr);
    } else {
      ASSERT_NE(text, nullptr);
      EXPECT_STREQ(text, c.entry);
      EXPECT_EQ(DicGetCurrentHandler(sys_, 1), sys_->At(1, c.position));
    }
    EXPECT_EQ(DicGetCurrent(sys_, 1), c.position);
  }
  // A prefix search finds the first entry that begins with the word.
  DicSetCurrent(sys_, 1, 0);
  EXPECT_STREQ(DicQueFind(sys_, 1, "ca", 1, 2), "cat*Nкошечка"_w1251);
}

TEST_F(DicChainSearchTest, ASearchTriesTheCurrentDictionaryFirst) {
  DicSetCurrent(sys_, 1, 0);
  ASSERT_STREQ(DicQueFind(sys_, 1, "zebra", 0, 2), "zebra*Nзебра"_w1251);
  ASSERT_EQ(DicGetCurrent(sys_, 1), 2);
  // Without a reset the dictionary of the last hit is searched first: dog
  // comes from the third dictionary though the second has it too.
  EXPECT_STREQ(DicQueFind(sys_, 1, "dog", 0, 2), "dog*Nсобака"_w1251);
  EXPECT_EQ(DicGetCurrent(sys_, 1), 2);
  // A miss there goes on in priority order, the current one skipped.
  EXPECT_STREQ(DicQueFind(sys_, 1, "cat", 0, 2), "cat*Nкошечка"_w1251);
  EXPECT_EQ(DicGetCurrent(sys_, 1), 0);
  // After a miss everywhere the chain stays at -1 until it is set again.
  EXPECT_EQ(DicQueFind(sys_, 1, "yak", 0, 2), nullptr);
  EXPECT_EQ(DicQueFind(sys_, 1, "cat", 0, 2), nullptr);
  DicSetCurrent(sys_, 1, 0);
  EXPECT_NE(DicQueFind(sys_, 1, "cat", 0, 2), nullptr);
}

TEST_F(DicChainSearchTest, NextAndFindRestWalkTheOtherDictionariesThatHaveTheWord) {
  DicSetCurrent(sys_, 1, 0);
  std::vector<std::string> found;
  for (const char* text = DicQueFind(sys_, 1, "mouse", 0, 2); text != nullptr;) {
    found.emplace_back(text);
    if (DicQueNext(sys_, 1) == nullptr) break;
    text = DicQueFindRest(sys_, 1, "mouse", 0, 2);
  }
  EXPECT_EQ(found, (std::vector<std::string>{"mouse*Nмышка"_w1251, "mouse*Nмышь"_w1251}));
  EXPECT_EQ(DicGetCurrent(sys_, 1), -1);
  EXPECT_EQ(DicQueFindRest(sys_, 1, "mouse", 0, 2), nullptr);

  // Next after the last dictionary gives null, and the position stays -1.
  EXPECT_EQ(DicQueFirst(sys_, 1, 2), more_);
  EXPECT_EQ(DicQueNext(sys_, -1), nullptr);
  EXPECT_EQ(DicGetCurrent(sys_, 1), -1);
  EXPECT_EQ(DicQueNext(sys_, 1), nullptr);
  EXPECT_EQ(DicGetCurrent(sys_, 1), -1);
  // Chain -1 goes on with the chain of the last walk.
  EXPECT_EQ(DicQueFirst(sys_, 0, 0), user_);
  EXPECT_EQ(DicQueNext(sys_, -1), base_);
  EXPECT_EQ(DicQueFirst(sys_, 0, 7), nullptr);
}

TEST_F(DicChainSearchTest, CurrentPositionRules) {
  EXPECT_EQ(DicSetCurrent(sys_, 1, 2), 2);
  EXPECT_EQ(DicGetCurrentHandler(sys_, 1), more_);
  EXPECT_EQ(DicSetCurrent(sys_, 1, 9), 0);  // outside the chain: the first
  EXPECT_EQ(DicSetCurrent(sys_, 1, 1), 1);
  DicSetCurrent(sys_, 3, 0);                  // an empty chain
  EXPECT_EQ(DicSetCurrent(sys_, 3, 0), -1);
  EXPECT_EQ(DicSetCurrent(sys_, 1, -1), 1);  // the remembered one
  EXPECT_EQ(DicSetCurrent(sys_, 8, 0), 1);   // no such chain: the last position
  DicSetCurrentHandler(sys_, 1, more_);
  EXPECT_EQ(DicGetCurrent(sys_, 1), 2);
  DicSetCurrentHandler(sys_, 1, nullptr);
  EXPECT_EQ(DicGetCurrent(sys_, 1), -1);
  EXPECT_EQ(DicGetCurrentHandler(sys_, 9), nullptr);
}

TEST_F(DicChainSearchTest, ANullSystemGivesTheFailureValues) {
  EXPECT_EQ(DicQueFind(nullptr, 1, "cat", 0, 2), nullptr);
  EXPECT_EQ(DicQueFindRest(nullptr, 1, "cat", 0, 2), nullptr);
  EXPECT_EQ(DicQueFirst(nullptr, 1, 0), nullptr);
  EXPECT_EQ(DicQueNext(nullptr, 1), nullptr);
  EXPECT_EQ(DicSetCurrent(nullptr, 1, 0), -1);
  EXPECT_EQ(DicGetCurrent(nullptr, 1), -1);
  EXPECT_EQ(DicGetCurrentHandler(nullptr, 1), nullptr);
  EXPECT_EQ(DicQueGetSize(nullptr, 1), 0);
  EXPECT_EQ(DicQueLoad(nullptr, -1, "x.dic", 0), nullptr);
  EXPECT_EQ(DicQueUnLoad(nullptr, "x.dic", 0), 0);
  EXPECT_EQ(DicQueClearIfChanged(nullptr, "ENRU"), 0);
  EXPECT_EQ(DicSetMode(nullptr, user_, 4), nullptr);
  EXPECT_EQ(ChkDicInList(nullptr, "x.dic"), nullptr);
  EXPECT_EQ(ChkOemDicInList(nullptr, "x.dic"), nullptr);
  EXPECT_EQ(DicGetEBuf(nullptr), nullptr);
  EXPECT_EQ(DicGetGBuf(nullptr), nullptr);
  DicQueClear(nullptr);
  DicQueEnumerate(nullptr);
  DicSysClose(nullptr);
}

// --- Changing the mode ------------------------------------------------------

TEST_F(DicChainSearchTest, SetModeMarksOrReopensInPlace) {
  DicSetCurrent(sys_, 1, 1);
  ASSERT_EQ(DicGetCurrentHandler(sys_, 1), base_);

  EXPECT_EQ(DicSetMode(sys_, base_, kDicModeMark), base_);
  EXPECT_EQ(DicGetMode(base_), kDicModeMark);

  // Reopening puts the new dictionary in the old one's place everywhere.
  CDic* reopened = DicSetMode(sys_, base_, 4);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(DicGetMode(reopened), 4);
  EXPECT_EQ(DicGetId(reopened), 1);
  EXPECT_EQ(Chain(sys_, 1), (std::vector<CDic*>{user_, reopened, more_}));
  EXPECT_EQ(Chain(sys_, 0), (std::vector<CDic*>{user_, reopened, more_}));
  EXPECT_EQ(DicGetCurrentHandler(sys_, 1), reopened);
  EXPECT_EQ(DicSetMode(sys_, reopened, 4), reopened);  // already so

  CDic* same = DicSetMode(sys_, reopened, kDicModeSame);
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(DicGetMode(same), 4);
  DicSetCurrent(sys_, 1, 0);
  EXPECT_STREQ(DicQueFind(sys_, 1, "dog", 0, 2), "dog*Nпёс"_w1251);
  EXPECT_EQ(DicSetMode(sys_, nullptr, 4), nullptr);
}

TEST_F(DicChainSearchTest, AFailedReopenKeepsTheDictionaryLoadedAndItsHandleGood) {
  // The file goes away under the open dictionary: reopening must fail
  // without taking the dictionary from the chain.
  std::filesystem::rename(dir_ / "base.dic", dir_ / "gone.dic");
  EXPECT_EQ(DicSetMode(sys_, base_, 4), nullptr);
  EXPECT_EQ(Chain(sys_, 1), (std::vector<CDic*>{user_, base_, more_}));
  EXPECT_EQ(DicGetMode(base_), 0);
  DicSetCurrent(sys_, 1, 0);
  EXPECT_STREQ(DicQueFind(sys_, 1, "dog", 0, 2), "dog*Nпёс"_w1251);

  // A dictionary the system does not hold is not the system's to reopen.
  CDic* stray = DicOpen((dir_ / "more.dic").c_str(), 0);
  ASSERT_NE(stray, nullptr);
  EXPECT_EQ(DicSetMode(sys_, stray, 4), nullptr);
  EXPECT_EQ(DicGetMode(stray), 0);
  DicClose(stray);
}

// --- Finding a loaded dictionary --------------------------------------------

TEST_F(DicSysTest, ChkDicInListFindsAnOemPathFromItsAnsiSpelling) {
  CDicSys* sys = Open("RUEN");
  // A folder whose name is in the OEM code page, as the engine holds it.
  const std::string ansiName = "словари"_w1251;
  std::string oemName(ansiName.size() + 1, '\0');
  strruansitooem(ansiName.c_str(), oemName.data());
  oemName.resize(ansiName.size());
  std::filesystem::create_directory(dir_ / oemName);
  const std::string oemPath = Make(oemName + "/user.dic", "RUEN", 'C', {"кот*Ncat"_w1251});
  CDic* dic = DicQueLoad(sys, -1, oemPath.c_str(), 0);
  ASSERT_NE(dic, nullptr);

  EXPECT_EQ(ChkDicInList(sys, (dir_ / ansiName + "/user.dic").c_str()), dic);
  EXPECT_EQ(ChkOemDicInList(sys, oemPath.c_str()), dic);
  EXPECT_EQ(DicGetCurrent(sys, 0), 0);
  // ASCII letters are compared without case; a path of the same file in
  // other words is found too; another file is not.
  std::string upper = oemPath;
  upper.replace(upper.size() - 8, 8, "USER.DIC");
  EXPECT_EQ(ChkOemDicInList(sys, upper.c_str()), dic);
  EXPECT_EQ(ChkOemDicInList(sys, (dir_.path() + "/" + oemName + "/../" + oemName + "/user.dic").c_str()), dic);
  EXPECT_EQ(ChkDicInList(sys, (dir_ / "other.dic").c_str()), nullptr);
  EXPECT_EQ(DicGetCurrent(sys, 0), -1);
}

TEST_F(DicSysTest, ClearIfChangedClearsOnlyWhenTheChainNoLongerFits) {
  CDicSys* sys = Open("ENRU");
  EXPECT_EQ(DicQueClearIfChanged(sys, "ENRU"), 1);  // nothing loaded
  const std::string a = Make("a.dic", "ENRU", 'C', {"cat*N"});
  const std::string g = Make("g.dig", "RU", 'G', {"кот*N"_w1251});
  auto load = [&] {
    ASSERT_NE(DicQueLoad(sys, -1, a.c_str(), 0), nullptr);
    ASSERT_NE(DicQueLoad(sys, -1, g.c_str(), 0), nullptr);
  };
  load();
  EXPECT_EQ(DicQueClearIfChanged(sys, "enru"), 0);
  EXPECT_EQ(DicQueGetSize(sys, 0), 2);
  EXPECT_EQ(DicQueClearIfChanged(sys, "DERU"), 1);
  EXPECT_EQ(DicQueGetSize(sys, 0), 0);
  EXPECT_EQ(DicQueGetSize(sys, 1), 0);
  EXPECT_EQ(DicQueGetSize(sys, 2), 0);

  load();
  TouchBack(g, 7200);
  EXPECT_EQ(DicQueClearIfChanged(sys, "ENRU"), 1);
  EXPECT_EQ(DicQueGetSize(sys, 0), 0);
}

TEST_F(DicSysTest, ClearClosesEverythingAndResetsPositions) {
  CDicSys* sys = Open("ENRU");
  ASSERT_NE(DicQueLoad(sys, -1, Make("a.dic", "ENRU", 'C', {"cat*N"}).c_str(), 0), nullptr);
  ASSERT_NE(DicQueLoad(sys, -1, Make("b.dic", "ENRU", 'C', {"dog*N"}).c_str(), 0), nullptr);
  DicSetCurrent(sys, 1, 1);
  DicQueClear(sys);
  for (short c = 0; c < kDicChainCount; ++c) {
    EXPECT_EQ(DicQueGetSize(sys, c), 0);
    EXPECT_EQ(DicGetCurrentHandler(sys, c), nullptr);
    EXPECT_EQ(sys->m_positions[c], 0);
  }
  EXPECT_EQ(DicQueFind(sys, 1, "cat", 0, 2), nullptr);
}

TEST_F(DicSysTest, TheChangeCountMovesWhenAChainChangesAndOnlyThen) {
  // Readers keep what earlier searches found while the count holds: every
  // change of a chain must move it, a search or a failed load must not.
  CDicSys* sys = Open("ENRU");
  std::uint32_t last = DicSysChanges(sys);
  auto moved = [&] {
    const std::uint32_t now = DicSysChanges(sys);
    const bool changed = now != last;
    last = now;
    return changed;
  };
  const std::string a = Make("a.dic", "ENRU", 'C', {"cat*Nкот"_w1251});
  const std::string b = Make("b.dic", "ENRU", 'C', {"cat*Nкошка"_w1251});
  CDic* da = DicQueLoad(sys, -1, a.c_str(), 0);
  ASSERT_NE(da, nullptr);
  EXPECT_TRUE(moved()) << "load";
  DicSetCurrent(sys, 1, 0);
  ASSERT_NE(DicQueFind(sys, 1, "cat", 0, 2), nullptr);
  EXPECT_FALSE(moved()) << "search";
  EXPECT_EQ(DicQueLoad(sys, -1, (dir_ / "none.dic").c_str(), 0), nullptr);
  EXPECT_FALSE(moved()) << "failed load";
  ASSERT_NE(DicQueLoad(sys, 0, b.c_str(), 0), nullptr);
  EXPECT_TRUE(moved()) << "load in front";
  CDic* reopened = DicSetMode(sys, da, 4);
  ASSERT_NE(reopened, nullptr);
  EXPECT_TRUE(moved()) << "reopened";
  EXPECT_EQ(DicSetMode(sys, reopened, kDicModeMark), reopened);
  EXPECT_FALSE(moved()) << "marked";
  EXPECT_EQ(DicQueUnLoad(sys, a.c_str(), 0), 1);
  EXPECT_TRUE(moved()) << "unload";
  DicQueClear(sys);
  EXPECT_TRUE(moved()) << "clear";
  EXPECT_EQ(DicSysChanges(nullptr), 0u);
}

TEST_F(DicSysTest, OpenMakesBuffersOnRequestAndCopiesThePath) {
  CDicSys* with = Open("ENRU", 1);
  ASSERT_NE(DicGetEBuf(with), nullptr);
  ASSERT_NE(DicGetGBuf(with), nullptr);
  EXPECT_NE(DicGetEBuf(with), DicGetGBuf(with));
  EXPECT_EQ(DicGetEBuf(with)[kDicSysBufferSize - 1], 0);
  EXPECT_STREQ(with->m_language, "ENRU");

  std::string dir = "/some/where/";
  CDicSys* without = DicSysOpen(0, "RUDEXX", dir.c_str());
  ASSERT_NE(without, nullptr);
  dir[1] = 'X';
  EXPECT_STREQ(without->m_path, "/some/where/");
  EXPECT_STREQ(without->m_language, "RUDE");
  EXPECT_EQ(DicGetEBuf(without), nullptr);
  DicSysClose(without);

  {
    zq::ScopedHeapFailure fail(1, 1);  // the second buffer cannot be had
    EXPECT_EQ(DicSysOpen(1, "ENRU", "/x/"), nullptr);
  }
}

}  // namespace
