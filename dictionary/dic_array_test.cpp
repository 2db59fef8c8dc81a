/*
 * Checks how a system's language pair picks its current descriptor list, how lists are written to
 * and read from the parameter text, and how they are loaded into the chains and recorded from them
 * again. Tests fill a list through DicArraySet, DicArrayAddPath or a direct Add, run the function
 * in question, and compare the list or chain as text. The dictionaries to be loaded are small
 * files made by the fixture, so entries, paths and modes are known beforehand. The last two tests
 * cover header access through the system, where a loaded dictionary takes precedence over its
 * file.
 */
#include "dictionary/dic_array.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "dictionary/dic.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_header.h"
#include "dictionary/dic_sys_test_util.h"

namespace {

using namespace zq::literals;

using zq::test_support::DicSysFixture;

// The helpers turn a list, the parameter text or a chain into strings, so that one comparison
// checks contents, order and count together.
class DicArrayTest : public DicSysFixture {
 protected:
  // The descriptors of a list as path:mode texts.
  static std::vector<std::string> Items(const SCObArray* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->GetSize(); ++i) {
      // SetAtGrow leaves null entries between the old end and the new position, so the pointer has
      // to be tested before use. A hole shows up as "(none)" and keeps the later positions
      // visible.
      const auto* desc = static_cast<const CDicArray*>((*list)[i]);
      out.push_back(desc == nullptr ? "(none)"
                                    : std::string(desc->m_path) + ":" + std::to_string(desc->m_mode));
    }
    return out;
  }
  // Goes through the string form of DicArrayParmStr, which has no buffer limit to run into.
  static std::string ParmText(CDicSys* sys) {
    SCString text;
    DicArrayParmStr(sys, text);
    return std::string(text);
  }
  // The paths stand in chain order and are the names under which the dictionaries were really
  // loaded, which may differ from the names in their descriptors.
  static std::vector<std::string> Paths(CDicSys* sys, short chain) {
    std::vector<std::string> out;
    for (CDic* dic : Chain(sys, chain)) out.emplace_back(DicGetPath(dic));
    return out;
  }
};

// --- Lists and the parameter text -------------------------------------------

TEST_F(DicArrayTest, SelectFollowsTheSystemsPair) {
  CDicSys* sys = Open("ENRU");
  EXPECT_EQ(DicArrayInit(sys), 1);
  EXPECT_EQ(sys->m_currentList, &sys->m_lists[kDicListENRU]);
  EXPECT_EQ(sys->m_toRussianList, &sys->m_lists[kDicListENRU]);
  EXPECT_EQ(sys->m_fromRussianList, &sys->m_lists[kDicListRUEN]);
  const struct {
    const char* language;
    int list;  // -1: none
  } cases[] = {{"ruen", kDicListRUEN}, {"FRRU", kDicListFRRU}, {"RUFR", kDicListRUFR}, {"DERU", kDicListDERU},
               {"RuDe", kDicListRUDE}, {"ENRU", kDicListENRU}, {"EN", -1},           {"XXYY", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // A code that names no pair makes the current list null. The text of the pair counts without
    // regard to case, so "ruen" and "RuDe" find their lists.
    SCObArray* list = DicArraySelect(sys, c.language);
    EXPECT_EQ(list, c.list < 0 ? nullptr : &sys->m_lists[c.list]);
  }
  DicSysSetLanguage(sys, "RUDE");
  // A null language leaves the pair alone and just returns the current list. The two direction
  // lists follow the pair as well: for RUDE the current list is the one from Russian, and its
  // inverse DERU the one into Russian.
  EXPECT_EQ(DicArraySelect(sys, nullptr), &sys->m_lists[kDicListRUDE]);
  EXPECT_EQ(sys->m_fromRussianList, &sys->m_lists[kDicListRUDE]);
  EXPECT_EQ(sys->m_toRussianList, &sys->m_lists[kDicListDERU]);
  EXPECT_EQ(DicArraySelect(nullptr, "ENRU"), nullptr);
  EXPECT_EQ(DicArrayInit(nullptr), 0);
}

TEST_F(DicArrayTest, SetAppendsReplacesAndGrows) {
  CDicSys* sys = Open("ENRU");
  const std::string dir = dir_.path() + "/";
  // DicArraySet returns the position it was given, so a successful append gives -1, the same value
  // as a failure. The list itself has to be looked at to tell the two apart.
  EXPECT_EQ(DicArraySet(sys, -1, "a.dic", 0, 0), -1);
  EXPECT_EQ(DicArraySet(sys, -1, "/x/b.dic", 2, 1), -1);
  EXPECT_EQ(DicArraySet(sys, -1, "/x/c.dic", 4, 1), -1);
  EXPECT_EQ(Items(sys->m_currentList),
            (std::vector<std::string>{dir + "a.dic:0", "/x/b.dic:2", "/x/c.dic:4"}));
  // Position 1 is inside the list of three, so the old descriptor is deleted and its slot reused;
  // the neighbours keep their places.
  EXPECT_EQ(DicArraySet(sys, 1, "/x/new.dic", 1, 1), 1);
  EXPECT_EQ(Items(sys->m_currentList),
            (std::vector<std::string>{dir + "a.dic:0", "/x/new.dic:1", "/x/c.dic:4"}));
  // Position 4 lies past the end of a list of three: the list grows to five entries and index 3
  // stays null.
  EXPECT_EQ(DicArraySet(sys, 4, "/x/far.dic", 0, 1), 4);
  EXPECT_EQ(Items(sys->m_currentList), (std::vector<std::string>{dir + "a.dic:0", "/x/new.dic:1", "/x/c.dic:4",
                                                                  "(none)", "/x/far.dic:0"}));
  // The hole is skipped by the text and by the loading.
  EXPECT_EQ(ParmText(sys), "\n-CENRU " + dir + "a.dic:0;/x/new.dic:1;/x/c.dic:4;/x/far.dic:0");
  // With report 0 the result is 0 whether or not the files exist, so this line checks that the
  // null entry is passed over, not that something was loaded.
  EXPECT_EQ(DicArrayLoad(sys, sys->m_currentList, 0), 0);

  EXPECT_EQ(DicArraySet(nullptr, -1, "a.dic", 0, 0), -1);
  DicSysSetLanguage(sys, "EN");
  EXPECT_EQ(DicArraySet(sys, -1, "a.dic", 0, 0), -1);  // no list for a language alone
}

TEST_F(DicArrayTest, ParmStrWritesOneLinePerList) {
  CDicSys* sys = Open("ENRU");
  DicArrayAddPath(sys, -1, "ENRU", "d1.dic:0;d2.dic:2");
  EXPECT_EQ(ParmText(sys), "\n-CENRU d1.dic:0;d2.dic:2");
  DicArrayAddPath(sys, -1, "RUEN", "r.dic:4");
  EXPECT_EQ(ParmText(sys), "\n-CENRU d1.dic:0;d2.dic:2\n-CRUEN r.dic:4");
  // The text starts with the list of the system's own pair and goes on with the inverted one, so
  // changing the pair swaps the two lines without touching the lists.
  DicSysSetLanguage(sys, "RUEN");
  EXPECT_EQ(ParmText(sys), "\n-CRUEN r.dic:4\n-CENRU d1.dic:0;d2.dic:2");
  EXPECT_STREQ(sys->m_language, "RUEN");

  // Appending to a sized buffer: the text is added only when it fits.
  char buf[64] = "head";
  EXPECT_EQ(DicArrayParmStr(sys, buf, 44), -1);  // one short: no room for the terminator
  EXPECT_STREQ(buf, "head");
  EXPECT_EQ(DicArrayParmStr(sys, buf, 45), 44);
  EXPECT_STREQ(buf, "head\n-CRUEN r.dic:4\n-CENRU d1.dic:0;d2.dic:2");
  EXPECT_EQ(DicArrayParmStr(nullptr, buf, sizeof buf), -1);
  SCString none;
  EXPECT_EQ(DicArrayParmStr(nullptr, none), -1);
}

TEST_F(DicArrayTest, AddPathReadsItemsAndTheirModes) {
  CDicSys* sys = Open("ENRU");
  // Only the last colon can introduce a mode, and only when one to three digits of at most 255
  // follow it; otherwise colon and digits stay in the path. Items prints path, colon and mode, so
  // "odd.dic:" with mode 0 appears as "odd.dic::0". After a closing quotation mark the tail must
  // begin with the colon, which is why x:1 is joined to the path.
  const struct {
    const char* text;
    std::vector<std::string> items;
  } cases[] = {
      {"d1.dic:0;d2.dic:2", {"d1.dic:0", "d2.dic:2"}},
      {"a.dic, b.dic:4\tc.dic:1)", {"a.dic:0", "b.dic:4", "c.dic:1"}},
      // A drive letter's colon is not a mode: the whole item is the path.
      {"C:\\dics\\user.dic", {"C:\\dics\\user.dic:0"}},
      {"C:\\dics\\user.dic:2", {"C:\\dics\\user.dic:2"}},
      {"name:with:colons.dic:4", {"name:with:colons.dic:4"}},
      {"odd.dic:", {"odd.dic::0"}},
      {"big.dic:1000", {"big.dic:1000:0"}},
      {"big.dic:256", {"big.dic:256:0"}},
      {"m.dic:255", {"m.dic:255"}},
      {"\"/my dics/a b.dic\":2;\"q\"\"d.dic\"", {"/my dics/a b.dic:2", "q\"d.dic:0"}},
      {"\"unterminated dir/x.dic", {"unterminated dir/x.dic:0"}},
      {"\"c.dic\"x:1", {"c.dicx:1:0"}},
      {"\"\":2;a.dic", {"a.dic:0"}},  // an empty path names no file
      {"", {}},
      {" ;;, ", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case replaces the list left by the one before. The result is the index of the last
    // descriptor, hence the count less one, and -1 when the text held no usable item.
    short last = DicArrayAddPath(sys, -1, "ENRU", c.text);
    EXPECT_EQ(last, static_cast<short>(c.items.size()) - 1);
    EXPECT_EQ(Items(&sys->m_lists[kDicListENRU]), c.items);
  }
  // For a null system or text the result is 0, which is also the index of a single item; an
  // unknown pair gives -1 and changes no list.
  EXPECT_EQ(DicArrayAddPath(nullptr, -1, "ENRU", "a.dic"), 0);
  EXPECT_EQ(DicArrayAddPath(sys, -1, "ENRU", nullptr), 0);
  EXPECT_EQ(DicArrayAddPath(sys, -1, "XX", "a.dic"), -1);
}

TEST_F(DicArrayTest, AwkwardPathsSurviveTheRoundTrip) {
  CDicSys* sys = Open("ENRU");
  const char* cyrillic = "/словари/мой.dic"_w1251;
  const std::vector<std::string> paths = {
      "/home/me/my dictionaries/user words.dic",
      "C:\\dics\\user.dic",
      "relative.dic",
      "semi;colon,comma.dic",
      "tab\there.dic",
      "paren).dic",
      "quote\"mark.dic",
      "\"leading-quote.dic",
      "ends-with-digits:12",
      "/folder:3/x.dic",
      cyrillic,
  };
  // This points at an element of the system's own list array, so it stays valid when DicArrayFree
  // destroys the descriptors, and can be compared again after the reading.
  SCObArray* list = DicArraySelect(sys, "ENRU");
  // The modes run through 0 to 4, so a mode that is lost or moved to a neighbour shows.
  // "ends-with-digits:12" has index 8 and mode 3: it is written as "ends-with-digits:12:3", and
  // because a mode always follows, the 12 is read back as part of the path.
  for (std::size_t i = 0; i < paths.size(); ++i) DicArraySet(sys, -1, paths[i].c_str(), static_cast<short>(i % 5), 1);
  DicArrayAddPath(sys, -1, "RUEN", "\"/other side/r.dic\":4");
  // Copied as text before the lists are freed, since the descriptors themselves do not survive
  // that.
  const std::vector<std::string> before = Items(list);
  const std::vector<std::string> reverse = Items(&sys->m_lists[kDicListRUEN]);

  const std::string text = ParmText(sys);
  // Read the text back as a project does: each line's items after "-CPAIR ".
  DicArrayFree(sys);
  std::size_t start = 0;
  int lines = 0;
  while ((start = text.find("\n-C", start)) != std::string::npos) {
    const std::size_t end = text.find("\n-C", start + 1);
    // A line is a line feed, "-C", four characters of pair code and a blank: the code starts at
    // offset 3 and the items at offset 8. None of the paths contains a line feed, so the searched
    // mark occurs only where a line begins.
    const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    DicArrayAddPath(sys, -1, line.substr(3, 4).c_str(), line.substr(8).c_str());
    // Steps past the line feed just handled; otherwise the search would find the same line for
    // ever.
    start += 1;
    ++lines;
  }
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(Items(list), before);
  EXPECT_EQ(Items(&sys->m_lists[kDicListRUEN]), reverse);
}

// --- Loading lists ----------------------------------------------------------

TEST_F(DicArrayTest, LoadingAListWithAMissingFileLoadsTheRestAndReports) {
  CDicSys* sys = Open("ENRU");
  const std::string user = Make("user.dic", "ENRU", 'C', {"cat*Nкошечка"_w1251});
  const std::string base = Make("base.dic", "ENRU", 'C', {"cat*Nкот"_w1251});
  DicArraySet(sys, -1, "user.dic", 4, 0);
  // The name already contains the directory, so the second attempt equals the first and is
  // skipped. What remains is the bare name in the current folder, which must not hold such a file
  // either.
  DicArraySet(sys, -1, "missing.dic", 4, 0);
  DicArraySet(sys, -1, "base.dic", 2, 0);
  EXPECT_EQ(DicArrayLoad(sys, sys->m_currentList, 1), 1);
  EXPECT_EQ(Paths(sys, 1), (std::vector<std::string>{user, base}));
  EXPECT_EQ(DicGetMode(sys->At(1, 1)), 2);
  // Both dictionaries have an entry for cat. The search starts at the first of the chain, so the
  // answer shows that list order decides which one wins.
  DicSetCurrent(sys, 1, 0);
  EXPECT_STREQ(DicQueFind(sys, 1, "cat", 0, 2), "cat*Nкошечка"_w1251);

  DicQueClear(sys);
  // The missing file is still added to the system's failures; report 0 only keeps it out of the
  // result.
  EXPECT_EQ(DicArrayLoad(sys, sys->m_currentList, 0), 0);  // not reported
  EXPECT_EQ(DicQueGetSize(sys, 1), 2);
  // Loaded already and unchanged: kept in place, and not counted as a failure.
  CDic* kept = sys->At(1, 0);
  EXPECT_EQ(DicArrayLoad(sys, sys->m_currentList, 1), 1);  // only the missing one
  EXPECT_EQ(Paths(sys, 1), (std::vector<std::string>{user, base}));
  EXPECT_EQ(sys->At(1, 0), kept);
  EXPECT_EQ(DicArrayLoad(nullptr, sys->m_currentList, 1), -1);
  EXPECT_EQ(DicArrayLoad(sys, nullptr, 1), -1);
}

TEST_F(DicArrayTest, ADescriptorIsFoundInTheDirectoryOrTheCurrentFolder) {
  CDicSys* sys = Open("ENRU");
  std::filesystem::create_directory(dir_ / "cwd");
  const std::string moved = Make("moved.dic", "ENRU", 'C', {"a*N"});
  const std::string here = Make("cwd/here.dic", "ENRU", 'C', {"b*N"});
  // A full path that no longer exists: the file of that name in the
  // system's directory (second attempt).
  DicArraySet(sys, -1, "/nowhere/at/all/moved.dic", 0, 1);
  // A name that is not in the directory: the current folder (third).
  DicArraySet(sys, -1, "here.dic", 0, 1);
  // The current folder belongs to the whole process. The result is kept in a variable so that the
  // folder is put back before the checks, and later tests do not run in a changed one.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir_ / "cwd");
  const short result = DicArrayLoad(sys, sys->m_currentList, 1);
  std::filesystem::current_path(previous);
  EXPECT_EQ(result, 0);
  // The first path is the directory's, not the dead one from the descriptor; the second is the
  // bare name, because that was the attempt that succeeded.
  EXPECT_EQ(Paths(sys, 1), (std::vector<std::string>{moved, "here.dic"}));
}

TEST_F(DicArrayTest, AddPathUnloadsTheListItReplaces) {
  CDicSys* sys = Open("ENRU");
  Make("a.dic", "ENRU", 'C', {"a*N"});
  Make("b.dic", "ENRU", 'C', {"b*N"});
  DicArrayAddPath(sys, -1, "ENRU", "a.dic:0");
  ASSERT_EQ(DicArrayLoad(sys, sys->m_currentList, 1), 0);
  ASSERT_EQ(DicQueGetSize(sys, 0), 1);
  // The list is not empty, so a.dic is unloaded before the new item is stored. Nothing loads b.dic
  // yet, which leaves chain 0 empty until the next DicArrayLoad. The 0 is the index of the single
  // item.
  EXPECT_EQ(DicArrayAddPath(sys, -1, "ENRU", "b.dic:0"), 0);
  EXPECT_EQ(DicQueGetSize(sys, 0), 0);
  ASSERT_EQ(DicArrayLoad(sys, sys->m_currentList, 1), 0);
  EXPECT_EQ(Paths(sys, 0), (std::vector<std::string>{dir_ / "b.dic"}));
  DicArrayUnLoad(sys, sys->m_currentList);
  EXPECT_EQ(DicQueGetSize(sys, 0), 0);
  EXPECT_EQ(sys->m_currentList->GetSize(), 0);
}

TEST_F(DicArrayTest, LoadCommonGivesEveryPairItsBaseDictionaries) {
  CDicSys* sys = Open("DERU");
  const std::string deru = Make("basederu.dic", "DERU", 'C', {"haus*Nдом"_w1251});
  const std::string ru = Make("baseru.dig", "RU", 'G', {"дом*N"_w1251});
  // Must be gone afterwards: DicSysLoadCommon frees all lists before it fills the pair lists.
  DicArrayAddPath(sys, -1, "ENRU", "stale.dic:0");
  DicSysLoadCommon(sys);
  const std::string dir = dir_.path() + "/";
  const struct {
    int list;
    const char* first;
    const char* second;
  } bases[] = {{kDicListENRU, "baseenru.dic", "baseru.dig"}, {kDicListRUEN, "baseruen.dic", "baseen.dig"},
               {kDicListFRRU, "basefrru.dic", "baseru.dig"}, {kDicListRUFR, "baserufr.dic", "basefr.dig"},
               {kDicListDERU, "basederu.dic", "baseru.dig"}, {kDicListRUDE, "baserude.dic", "basede.dig"}};
  for (const auto& b : bases) {
    SCOPED_TRACE(b.first);
    EXPECT_EQ(Items(&sys->m_lists[b.list]),
              (std::vector<std::string>{dir + b.first + ":0", dir + b.second + ":0"}));
  }
  // Only the current list, DERU, is loaded, so its two files are enough although the other lists
  // name files that were not made.
  EXPECT_EQ(Paths(sys, 1), (std::vector<std::string>{deru}));
  EXPECT_EQ(Paths(sys, 2), (std::vector<std::string>{ru}));
  EXPECT_EQ(DicGetId(sys->At(2, 0)), 0);
}

TEST_F(DicArrayTest, TheBaseModeOpensTheBaseDictionariesWithTheirCacheAndTheyFindTheSameEntries) {
  CDicSys* sys = Open("ENRU");
  const std::string enru = Make("baseenru.dic", "ENRU", 'C', {"cat*Nкот"_w1251, "dog*Nсобака"_w1251});
  Make("baseru.dig", "RU", 'G', {"кот*N"_w1251});
  // Every search restarts at the first dictionary, so one result cannot depend on where the last
  // one stopped. A word without an entry gives null, which a std::string cannot be built from,
  // hence the empty text.
  const auto find = [&](const char* word) {
    DicSetCurrent(sys, kDicChainDirection, 0);
    const char* entry = DicQueFind(sys, kDicChainDirection, word, 0, 2);
    return std::string(entry != nullptr ? entry : "");
  };
  DicSysLoadCommon(sys);
  ASSERT_EQ(DicGetMode(sys->At(kDicChainDirection, 0)), 0);
  // The answers of mode 0 are the yardstick for the other modes. "cow" is in neither dictionary,
  // so a miss is compared too.
  const std::string uncached[] = {find("cat"), find("dog"), find("cow")};
  EXPECT_EQ(uncached[0], "cat*Nкот"_w1251);

  // Refused: mode 1 would read on from the last search; the mode stays.
  for (short bad : {1, 3, 5, 6, 128, -1}) EXPECT_EQ(DicSysSetBaseMode(sys, bad), 0) << bad;
  EXPECT_EQ(DicSysSetBaseMode(nullptr, 4), 0);
  EXPECT_EQ(sys->m_baseMode, 0);

  for (short mode : {4, 2, 0}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(DicSysSetBaseMode(sys, mode), 1);
    // A new base mode acts only from the next DicSysLoadCommon on. The dictionary is still loaded
    // in the previous mode at this point, so the checks below also show that it ends up in the
    // chain once, with the new mode, and not twice.
    DicSysLoadCommon(sys);
    EXPECT_EQ(Items(sys->m_currentList)[0], enru + ":" + std::to_string(mode));
    ASSERT_EQ(Paths(sys, kDicChainDirection), std::vector<std::string>{enru});
    EXPECT_EQ(DicGetMode(sys->At(kDicChainDirection, 0)), mode);
    // Twice: the second search of a cached range is answered from memory.
    for (int pass = 0; pass < 2; ++pass)
      EXPECT_EQ((std::vector<std::string>{find("cat"), find("dog"), find("cow")}),
                std::vector<std::string>(std::begin(uncached), std::end(uncached)));
  }
}

TEST_F(DicArrayTest, UpdateRecordsTheChainsOfTheDirection) {
  const std::string enru = Make("user.dic", "ENRU", 'C', {"cat*N"});
  const std::string ruen = Make("userru.dic", "RUEN", 'C', {"кот*N"_w1251});
  const std::string ru = Make("ru.dig", "RU", 'G', {"кот*N"_w1251});
  const std::string en = Make("en.dig", "EN", 'G', {"cat*N"});
  auto loadAll = [&](CDicSys* sys) {
    // An ASSERT leaves only the function it stands in, here the lambda, and needs that function to
    // return void.
    for (const std::string* path : {&enru, &ruen, &ru, &en}) ASSERT_NE(DicQueLoad(sys, -1, path->c_str(), 0), nullptr);
  };
  // Into Russian: chain 1, then the Russian dictionaries of chain 2.
  CDicSys* sys = Open("ENRU");
  loadAll(sys);
  ASSERT_NE(DicSetMode(sys, sys->At(1, 0), 4), nullptr);
  DicSetMode(sys, sys->At(1, 0), kDicModeMark);  // 4 with the mark: recorded as 4
  EXPECT_EQ(DicArrayUpdate(sys), 0);
  EXPECT_EQ(Items(sys->m_currentList), (std::vector<std::string>{enru + ":4", ruen + ":0", ru + ":0"}));

  // Out of Russian: chain 1, then the others of chain 3.
  CDicSys* back = Open("RUEN");
  loadAll(back);
  EXPECT_EQ(DicArrayUpdate(back), 0);
  // userru.dic was loaded after user.dic but stands first in chain 1 of a RUEN system; the list
  // takes over the chain's order, not the order of loading.
  EXPECT_EQ(Items(back->m_currentList), (std::vector<std::string>{ruen + ":0", enru + ":0", en + ":0"}));

  // A mark alone stays.
  DicSetMode(back, back->At(1, 0), kDicModeMark);
  DicArrayUpdate(back);
  EXPECT_EQ(Items(back->m_currentList)[0], ruen + ":128");

  // While a dictionary operation runs the lists are left alone.
  DicSetOperationCode(back, 'A');
  // With the chains empty, an update that went ahead would leave an empty list. Its result would
  // be 0 as well, so the three remaining descriptors are the proof that it did not.
  DicQueClear(back);
  EXPECT_EQ(DicArrayUpdate(back), 0);
  EXPECT_EQ(back->m_currentList->GetSize(), 3);
  EXPECT_EQ(DicArrayUpdate(nullptr), -1);
}

TEST_F(DicArrayTest, SpellingAndThesaurusListsLoadAndReport) {
  CDicSys* sys = Open("ENRU");
  const std::string spell = Make("spell.dig", "EN", 'G', {"cat*N"});
  // DicArraySet reaches only the list of the current pair, so descriptors for these lists are
  // added directly. The list owns them from here on; DicArrayRemoveAll deletes them.
  sys->m_lists[kDicListSpellNonRussian].Add(new CDicArray(spell.c_str(), 0, 1));
  sys->m_lists[kDicListSpellRussian].Add(new CDicArray((dir_ / "nothing.dig").c_str(), 0, 1));
  // The non-Russian list loads and gives 0, the Russian one misses its file and gives 1; the
  // results are ORed, so one failure is enough.
  EXPECT_EQ(DicQueLoadSpellDicChain(sys), 1);
  EXPECT_EQ(Paths(sys, 0), (std::vector<std::string>{spell}));
  EXPECT_EQ(DicQueLoadThesaurusDicChain(sys), 0);  // empty lists
  // Chains 4 and 5 are empty, so updating from them empties the lists.
  EXPECT_EQ(DicQueUpdateSpellDicChain(sys), -1);
  EXPECT_EQ(sys->m_lists[kDicListSpellNonRussian].GetSize(), 0);
  EXPECT_EQ(sys->m_lists[kDicListSpellRussian].GetSize(), 0);
  EXPECT_EQ(DicQueUpdateThesaurusDicChain(sys), -1);
  // The update functions return -1 when they have done their work and 0 for a null system, so 0
  // does not mean success here.
  EXPECT_EQ(DicQueUpdateSpellDicChain(nullptr), 0);
  EXPECT_EQ(DicQueLoadSpellDicChain(nullptr), 0);
  DicQueClearSpellDicChain(nullptr);
}

// --- Headers through the system ---------------------------------------------

TEST_F(DicArrayTest, HeaderPropertiesAreRefusedForALoadedDictionary) {
  CDicSys* sys = Open("ENRU");
  const std::string path = Make("user.dic", "ENRU", 'C', {"cat*N"});
  ASSERT_NE(DicQueLoad(sys, -1, path.c_str(), 0), nullptr);
  tagDIC_FILE_HEADER before;
  ASSERT_EQ(DicHeaderOpen(path.c_str(), &before, nullptr), 0);

  EXPECT_EQ(DicSysHeaderSetProperties(sys, path.c_str(), "new words", "ID1", 'W', "secret"), zq::kDicErrorInUse);
  EXPECT_EQ(zq_dict_dic_errno(), zq::kDicErrorInUse);
  tagDIC_FILE_HEADER after;
  ASSERT_EQ(DicHeaderOpen(path.c_str(), &after, nullptr), 0);
  // Comparing the whole header shows that the refusal came before anything was written, not just
  // that the description stayed.
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);

  EXPECT_EQ(DicSysHeaderSetProperties(sys, nullptr, "x", nullptr, 0, nullptr), zq::kDicErrorArgument);
  EXPECT_EQ(DicSysHeaderSetProperties(nullptr, path.c_str(), "x", nullptr, 0, nullptr), -1);

  // Once the system no longer holds the file, the same call is passed on to DicHeaderSetProperties
  // and changes the header.
  DicQueUnLoad(sys, path.c_str(), 0);
  EXPECT_EQ(DicSysHeaderSetProperties(sys, path.c_str(), "new words", "ID1", 'W', "secret"), 0);
  ASSERT_EQ(DicHeaderOpen(path.c_str(), &after, nullptr), 0);
  EXPECT_STREQ(after.description, "new words");
}

TEST_F(DicArrayTest, PasswordComesFromTheLoadedDictionaryOrTheFile) {
  CDicSys* sys = Open("ENRU");
  const std::string plain = Make("plain.dic", "ENRU", 'C', {"cat*N"});
  const std::string locked = Make("locked.dic", "ENRU", 'C', {"cat*N"});
  ASSERT_EQ(DicHeaderSetProperties(locked.c_str(), nullptr, nullptr, 0, "s3cret!!"), 0);
  char out[9];
  // Filled with a visible character so that a missing terminator would spoil the comparison: a
  // password of eight characters fills the first eight bytes, and the ninth must be set to zero
  // separately.
  std::memset(out, 'x', sizeof out);
  EXPECT_STREQ(DicSysGetDicPassword(sys, plain.c_str(), out), "");
  EXPECT_STREQ(DicSysGetDicPassword(sys, locked.c_str(), out), "s3cret!!");  // eight: the ninth byte ends it
  ASSERT_NE(DicQueLoad(sys, -1, locked.c_str(), 0), nullptr);
  // Changed on disk behind the loaded dictionary: the loaded one answers.
  ASSERT_EQ(DicHeaderSetProperties(locked.c_str(), nullptr, nullptr, 0, "other"), 0);
  EXPECT_STREQ(DicSysGetDicPassword(sys, locked.c_str(), out), "s3cret!!");
  // Neither loaded nor on disk: the header cannot be opened, so the result is null instead of an
  // empty password.
  EXPECT_EQ(DicSysGetDicPassword(sys, (dir_ / "missing.dic").c_str(), out), nullptr);
  EXPECT_EQ(DicSysGetDicPassword(sys, plain.c_str(), nullptr), nullptr);
  EXPECT_EQ(DicSysGetDicPassword(nullptr, plain.c_str(), out), nullptr);
}

}  // namespace
