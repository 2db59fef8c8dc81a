#include "common/src_attr_list.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/scramble.h"
#include "platform/test_temp_dir.h"

namespace {

using namespace zq::literals;
namespace stdfs = std::filesystem;

std::string W(const char* text) { return text; }

std::uint32_t Grammar(const GRSRCATTR& a) { return zq::SaGet(a, zq::kSaGrammar); }
std::uint32_t Secondary(const GRSRCATTR& a) { return zq::SaGet(a, zq::kSaSecondary); }
std::uint32_t Stem(const GRSRCATTR& a) { return zq::SaGet(a, zq::kSaStemChange); }
std::uint32_t Number(const GRSRCATTR& a) { return zq::SaGet(a, zq::kSaParaNumber); }
std::uint32_t Flag(const GRSRCATTR& a) { return zq::SaGet(a, zq::kSaParaFlag); }

std::string TextForm(CGrSrcWordFlex& flex, CGrSrcWordObj* obj) {
  char buffer[kGrSrcAttrTextSize];
  flex.GetStrAttr(obj, buffer);
  return buffer;
}

// One line of a text list and what it gives.
struct LineCase {
  const char* line;
  short taken;           // GetWord's result
  const char* textForm;  // GetStrAttr of the stored entry
  int records;           // record count of the stored entry
};

TEST(SrcAttrList, ParsesTextListLines) {
  const LineCase cases[] = {
      {"стол NM 12 D1 | N"_w1251, 1, "стол NM 12 D1 | N "_w1251, 2},
      {"стол"_w1251, 0, "", 0},
      {"стол ; NM"_w1251, 0, "", 0},
      {"  \tстол\tNF  "_w1251, 1, "стол NF "_w1251, 1},
      {"стол NM VT 7x D2"_w1251, 1, "стол NM VT 7 D2"_w1251, 1},
      // A fourth name in one record is ignored.
      {"стол NM VT D1 D2"_w1251, 1, "стол NM VT D1"_w1251, 1},
      // After a number the next name is the stem-change name.
      {"стол NM 5 D3"_w1251, 1, "стол NM 5 D3"_w1251, 1},
      // Any other token ends the entry.
      {"стол NM , VT"_w1251, 1, "стол NM "_w1251, 1},
      // A '|' after the fourth record ends it.
      {"стол NM | NF | N | NS | NP"_w1251, 1, "стол NM  | NF  | N  | NS "_w1251, 4},
      // Latin words are listed too.
      {"house N 3", 1, "house N 3 ", 1},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    CGrSrcWordFlex flex;
    EXPECT_EQ(flex.GetWord(c.line), c.taken);
    if (!c.taken) {
      EXPECT_EQ(flex.GetCount(), 0);
      continue;
    }
    ASSERT_EQ(flex.GetCount(), 1);
    CGrSrcWordObj* obj = flex.GetLastObj();
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->m_nAttr, c.records);
    EXPECT_EQ(obj->m_nLen, std::strlen(obj->m_szWord));
    EXPECT_EQ(TextForm(flex, obj), c.textForm);
  }
}

TEST(SrcAttrList, StoresTheFieldsOfEachRecord) {
  CGrSrcWordFlex flex;
  ASSERT_EQ(flex.GetWord("стол NM VPerTrans 70000q D1_U | N"_w1251), 1);
  CGrSrcWordObj* obj = flex.GetLastObj();
  EXPECT_EQ(Grammar(obj->m_attr[0]), 1u);
  EXPECT_EQ(Secondary(obj->m_attr[0]), 6u);
  EXPECT_EQ(Number(obj->m_attr[0]), 70000u & 0xFFFF);  // cut to 16 bits
  EXPECT_EQ(Flag(obj->m_attr[0]), static_cast<unsigned>('q'));
  EXPECT_EQ(Stem(obj->m_attr[0]), 15u);
  EXPECT_EQ(Grammar(obj->m_attr[1]), 7u);
  EXPECT_EQ(obj->m_attr[2], GRSRCATTR{});
  EXPECT_EQ(obj->m_attr[3], GRSRCATTR{});
}

TEST(SrcAttrList, UnknownNamesStoreMinusOneCutToTheField) {
  CGrSrcWordFlex flex;
  ASSERT_EQ(flex.GetWord("стол nm XX YY"_w1251), 1);
  const GRSRCATTR& a = flex.GetLastObj()->m_attr[0];
  EXPECT_EQ(Grammar(a), 0xFFu);
  EXPECT_EQ(zq::SaSecondarySigned(a), -1);
  EXPECT_EQ(Stem(a), 0xFFu);
  EXPECT_EQ(zq::SaGet(a, zq::kSaTwoBits), 0u);
  // Unknown names have no text: the text form leaves them out.
  EXPECT_EQ(TextForm(flex, flex.GetLastObj()), "стол "_w1251);
}

TEST(SrcAttrList, WordLengthLimit) {
  CGrSrcWordFlex flex;
  const std::string w79(79, 'a'), w80(80, 'a');
  EXPECT_EQ(flex.GetWord((w79 + " NM").c_str()), 1);
  EXPECT_EQ(flex.GetWord((w80 + " NM").c_str()), 0);
  EXPECT_EQ(flex.GetWord(nullptr), 0);
  EXPECT_EQ(flex.GetWord(""), 0);
  ASSERT_EQ(flex.GetCount(), 1);
  EXPECT_EQ(flex.GetLastObj()->m_nLen, 79);
  // The longest text form still fits the documented buffer.
  const std::string attrs =
      " G_passive VImpTrans 65535 D2ozhzh | Predicate VPerTrans 65535 D4zocht"
      " | G_passive VImpTrans 65535 D3zoshx | G_passive VImpTrans 65535 D1_UMin";
  ASSERT_EQ(flex.GetWord((w79 + attrs).c_str()), 1);
  char buffer[kGrSrcAttrTextSize];
  std::memset(buffer, '#', sizeof(buffer));
  flex.GetStrAttr(flex.GetLastObj(), buffer);
  EXPECT_EQ(std::string(buffer), w79 + attrs);
}

// The same word listed twice keeps the later entry; the earlier one is
// deleted (the leak checker of the sanitizer build watches this).
TEST(SrcAttrList, WordListedTwiceKeepsTheLastEntry) {
  CGrSrcWordFlex flex;
  ASSERT_EQ(flex.GetWord("стол NM"_w1251), 1);
  CGrSrcWordObj* first = flex.GetLastObj();
  ASSERT_EQ(flex.GetWord("стол NF 4"_w1251), 1);
  EXPECT_NE(flex.GetLastObj(), first);
  EXPECT_EQ(flex.GetCount(), 1);
  CGrSrcWordObj* found = flex.Find("стол"_w1251);
  ASSERT_EQ(found, flex.GetLastObj());
  EXPECT_EQ(TextForm(flex, found), "стол NF 4 "_w1251);
}

TEST(SrcAttrList, TextFormOfNothingAndSizedBuffers) {
  CGrSrcWordFlex flex;
  char buffer[8] = "junk";
  EXPECT_EQ(flex.GetStrAttr(nullptr, buffer), nullptr);
  EXPECT_STREQ(buffer, "");
  ASSERT_EQ(flex.GetWord("house NM 12 D1"), 1);
  std::memset(buffer, '#', sizeof(buffer));
  EXPECT_EQ(flex.GetStrAttr(flex.GetLastObj(), buffer, 7), buffer);
  EXPECT_STREQ(buffer, "house ");
  EXPECT_EQ(buffer[7], '#');  // nothing written past the size
  EXPECT_EQ(flex.FindStrAttr("house", buffer, sizeof(buffer), 0), buffer);
  EXPECT_STREQ(buffer, "house N");
  EXPECT_EQ(flex.FindStrAttr("mouse", buffer, sizeof(buffer), 0), nullptr);
  EXPECT_STREQ(buffer, "");
}

TEST(SrcAttrList, FindsTheLongestListedEnding) {
  CGrSrcWordFlex flex;
  for (const char* line : {"ножка NF"_w1251, "ка N"_w1251, "жка NS"_w1251, "ещё D"_w1251, "house N"})
    ASSERT_EQ(flex.GetWord(line), 1) << line;
  EXPECT_EQ(flex.GetLongestEnding("а"_c1251), 5);
  EXPECT_EQ(flex.GetLongestEnding("е"_c1251), 3);  // ё counts as е
  EXPECT_EQ(flex.GetLongestEnding("ё"_c1251), 3);
  EXPECT_EQ(flex.GetLongestEnding('e'), 0);

  struct FindCase {
    const char* word;
    const char* entry;  // the word of the entry found; null for none
  };
  const FindCase cases[] = {
      {"ножка"_w1251, "ножка"_w1251},   {"сторожка"_w1251, "жка"_w1251}, {"ложка"_w1251, "жка"_w1251},
      {"река"_w1251, "ка"_w1251},       {"ка"_w1251, "ка"_w1251},        {"а"_w1251, nullptr},
      {"нещё"_w1251, "ещё"_w1251},      {"стол"_w1251, nullptr},         {"house", "house"},
      {"greenhouse", nullptr},           // endings are looked up for Cyrillic final letters only
      {"до ножка"_w1251, nullptr},      {"", nullptr},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.word);
    CGrSrcWordObj* found = flex.Find(c.word, 0);
    if (c.entry == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_STREQ(found->m_szWord, c.entry);
    }
  }
  EXPECT_EQ(flex.Find(nullptr, 0), nullptr);
  EXPECT_EQ(flex.Find((std::string(76, 'x') + "ножка"_w1251).c_str()), nullptr);  // 81 characters
  EXPECT_STREQ(flex.Find((std::string(74, 'x') + "ножка"_w1251).c_str())->m_szWord, "ножка"_w1251);
}

TEST(SrcAttrList, LibraryListsByLanguage) {
  ASSERT_NE(GetRuSrcFlex(), nullptr);
  EXPECT_EQ(GetRuSrcFlex(), GetRuSrcFlex());
  EXPECT_EQ(GetEnSrcFlex(), nullptr);
  EXPECT_EQ(GetFrSrcFlex(), nullptr);
  EXPECT_EQ(GetDeSrcFlex(), nullptr);
}

// --- Files ---------------------------------------------------------------------

// A fresh directory for one test, removed afterwards.
class SrcAttrListFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.ok());
    dir_ = temp_.path() + "/";
  }
  std::string Path(const std::string& name) const { return temp_ / name; }
  void Make(const std::string& name, const std::string& bytes) const { temp_.Write(name, bytes); }
  std::string Bytes(const std::string& name) const { return temp_.Read(name); }
  bool Exists(const std::string& name) const { return stdfs::exists(Path(name)); }
  // Moves a file's change time by seconds (negative: into the past).
  void Age(const std::string& name, int seconds) const {
    stdfs::last_write_time(Path(name), stdfs::last_write_time(Path(name)) + std::chrono::seconds(seconds));
  }
  // Every entry of a list by its text form.
  static std::set<std::string> Entries(CGrSrcWordFlex& flex) {
    std::set<std::string> all;
    for (CGrSrcWordObj* obj = flex.GetFirstFlex(); obj != nullptr; obj = flex.GetNextFlex()) {
      char buffer[kGrSrcAttrTextSize];
      all.insert(flex.GetStrAttr(obj, buffer));
    }
    return all;
  }

  platform::test_support::TempDir temp_;
  std::string dir_;
};

// A text list with comments and lines that add nothing.
const std::string kList = W(
    "* Русские слова\r\n"
    "*комментарий NM\r\n"
    "\r\n"
    "стол NM 12 D1 | N\r\n"
    "стол\r\n"
    "123 NM\r\n"
    " лампа NF\r\n"
    "ножка NFa 3 D2\r\n"
    "ка N\n"
    "house N\n"
    "ручка NF\n"
    "ручка NFa 8\n"
    "ещё D"_w1251);

const std::set<std::string> kListEntries = {
    "стол NM 12 D1 | N "_w1251, "ножка NFa 3 D2"_w1251, "ка N "_w1251,
    "house N ",                  "ручка NFa 8 "_w1251,   "ещё D "_w1251,
};

TEST_F(SrcAttrListFiles, LoadsTheTextListAndWritesTheCache) {
  Make("ruflex.txt", kList);
  CGrSrcWordFlex flex;
  EXPECT_EQ(flex.Load("ruflex.Dat", dir_.c_str(), 1), kGrSrcLoadOk);
  EXPECT_EQ(flex.GetLoadFlag(), 1);
  EXPECT_EQ(std::string(flex.GetPath()), Path("ruflex.Dat"));
  EXPECT_EQ(Entries(flex), kListEntries);
  EXPECT_EQ(flex.GetCount(), 6);
  EXPECT_EQ(flex.GetLoadedCount(), 7);  // lines taken, the repeated word included
  ASSERT_TRUE(Exists("ruflex.Dat"));

  // The cache alone gives the same list.
  stdfs::remove(Path("ruflex.txt"));
  CGrSrcWordFlex cached;
  EXPECT_EQ(cached.Load("ruflex.Dat", dir_.c_str(), 1), kGrSrcLoadOk);
  EXPECT_EQ(Entries(cached), kListEntries);
  EXPECT_EQ(cached.GetLoadedCount(), 6);
  EXPECT_STREQ(cached.Find("подножка"_w1251)->m_szWord, "ножка"_w1251);
  EXPECT_STREQ(cached.Find("сторожка"_w1251)->m_szWord, "ка"_w1251);
  EXPECT_STREQ(cached.Find("нещё"_w1251)->m_szWord, "ещё"_w1251);
}

TEST_F(SrcAttrListFiles, CacheLayoutIsLittleEndianFieldByField) {
  Make("one.txt", "дом NM VT 12x D1 | N"_w1251);
  CGrSrcWordFlex flex;
  ASSERT_EQ(flex.Load("one.Dat", dir_.c_str(), 1), kGrSrcLoadOk);
  const unsigned char k = zq::kScrambleKey;
  const unsigned char d = "д"_c1251, o = "о"_c1251, m = "м"_c1251;
  const unsigned char expected[] = {
      1,    0,                                           // one word
      2,                                                 // two records
      0x01, 0x08, 0x01, 0x00, 0x0C, 0x00, 'x', 0x00,   // NM, VT, D1; 12, 'x'
      0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,   // N
      3,                                                 // length
      static_cast<unsigned char>(d ^ k), static_cast<unsigned char>(o ^ k), static_cast<unsigned char>(m ^ k),
  };
  EXPECT_EQ(Bytes("one.Dat"), std::string(reinterpret_cast<const char*>(expected), sizeof(expected)));
}

TEST_F(SrcAttrListFiles, CacheIsPreferredUnlessTheTextListIsNewer) {
  // A cache written from another text list than the one beside it.
  Make("ruflex.txt", "ка N"_w1251);
  {
    CGrSrcWordFlex flex;
    ASSERT_EQ(flex.Load("ruflex.Dat", dir_.c_str(), 1), kGrSrcLoadOk);
  }
  Make("ruflex.txt", "стол NM"_w1251);
  Age("ruflex.txt", -60);
  CGrSrcWordFlex fromCache;
  ASSERT_EQ(fromCache.Load("ruflex.Dat", dir_.c_str(), 1), kGrSrcLoadOk);
  EXPECT_EQ(Entries(fromCache), std::set<std::string>{"ка N "_w1251});

  // Once the text list is edited after its cache, the text list wins and
  // the cache is written anew.
  Age("ruflex.txt", 120);
  CGrSrcWordFlex fromText;
  ASSERT_EQ(fromText.Load("ruflex.Dat", dir_.c_str(), 1), kGrSrcLoadOk);
  EXPECT_EQ(Entries(fromText), std::set<std::string>{"стол NM "_w1251});
  stdfs::remove(Path("ruflex.txt"));
  CGrSrcWordFlex again;
  ASSERT_EQ(again.Load("ruflex.Dat", dir_.c_str(), 1), kGrSrcLoadOk);
  EXPECT_EQ(Entries(again), std::set<std::string>{"стол NM "_w1251});
}

// A damaged cache: what it holds in place of a good one.
struct DamagedCache {
  const char* fault;
  std::vector<unsigned char> bytes;  // empty: the fixture file of that name
};

TEST_F(SrcAttrListFiles, DamagedCacheFallsBackToTheTextListAndIsRewritten) {
  Make("good.txt", kList);
  {
    CGrSrcWordFlex flex;
    ASSERT_EQ(flex.Load("good.Dat", dir_.c_str(), 1), kGrSrcLoadOk);
  }
  const std::string good = Bytes("good.Dat");
  const unsigned char k = zq::kScrambleKey;
  const unsigned char a = static_cast<unsigned char>('a' ^ k);
  const DamagedCache cases[] = {
      {"src_attr_cache_count_overrun.Dat", {}},
      {"src_attr_cache_overlong_word.Dat", {}},
      {"empty", {}},
      {"one byte", {1}},
      {"no records", {1, 0, 0, 1, a}},
      {"five records", {1, 0, 5, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0,
                        0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, a}},
      {"empty word", {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"word of 80", {}},
      {"truncated word", {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 3, a, a}},
      {"truncated record", {1, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0}},
      {"bytes after the last word", {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, a, 0}},
      {"NUL inside the word", {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 2, a, k}},
  };
  for (const DamagedCache& c : cases) {
    SCOPED_TRACE(c.fault);
    Make("ruflex.txt", kList);
    Age("ruflex.txt", -60);  // the cache is the newer file: only its damage sends the load to the text
    std::string damaged(c.bytes.begin(), c.bytes.end());
    if (std::string(c.fault) == "word of 80") {
      damaged = std::string{1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 80} + std::string(80, static_cast<char>(a));
    } else if (c.bytes.empty() && std::string(c.fault) != "empty") {
      std::ifstream in(std::string(ZQ_SOURCE_DIR) + "/common/testdata/" + c.fault, std::ios::binary);
      damaged.assign(std::istreambuf_iterator<char>(in), {});
      ASSERT_FALSE(damaged.empty());
    }
    Make("ruflex.Dat", damaged);

    CGrSrcWordFlex flex;
    EXPECT_EQ(flex.Load("ruflex.Dat", dir_.c_str(), 1), kGrSrcLoadOk);
    EXPECT_EQ(Entries(flex), kListEntries);
    EXPECT_EQ(Bytes("ruflex.Dat"), good);
  }
}

TEST_F(SrcAttrListFiles, DamagedCacheWithoutTextListLoadsNothing) {
  std::ifstream in(std::string(ZQ_SOURCE_DIR) + "/common/testdata/src_attr_cache_count_overrun.Dat",
                   std::ios::binary);
  const std::string damaged{std::istreambuf_iterator<char>(in), {}};
  Make("ruflex.Dat", damaged);
  CGrSrcWordFlex flex;
  EXPECT_EQ(flex.Load("ruflex.Dat", dir_.c_str(), 1), kGrSrcNoFile);
  EXPECT_EQ(flex.GetCount(), 0);
  EXPECT_EQ(flex.Find("house"), nullptr);
  EXPECT_EQ(Bytes("ruflex.Dat"), damaged);  // left for whoever can mend it
}

TEST_F(SrcAttrListFiles, DeferredLoadingWaitsForFirstUse) {
  Make("ruflex.txt", kList);
  CGrSrcWordFlex byFind;
  EXPECT_EQ(byFind.Load("ruflex.Dat", dir_.c_str(), 0), kGrSrcLoadOk);
  EXPECT_EQ(byFind.GetCount(), 0);
  EXPECT_EQ(byFind.GetLoadFlag(), 1);
  EXPECT_FALSE(Exists("ruflex.Dat"));
  ASSERT_NE(byFind.Find("стол"_w1251), nullptr);
  EXPECT_EQ(byFind.GetCount(), 6);
  EXPECT_TRUE(Exists("ruflex.Dat"));

  CGrSrcWordFlex byIteration;
  EXPECT_EQ(byIteration.Load("ruflex.Dat", dir_.c_str(), 0), kGrSrcLoadOk);
  EXPECT_EQ(byIteration.GetCount(), 0);
  EXPECT_EQ(Entries(byIteration), kListEntries);
}

TEST_F(SrcAttrListFiles, MissingListsAreReported) {
  CGrSrcWordFlex deferred;
  EXPECT_EQ(deferred.Load("none.Dat", dir_.c_str(), 0), kGrSrcNoFile);
  EXPECT_EQ(deferred.GetLoadFlag(), 0);
  Make("none.txt", kList);  // too late: no list may be loaded
  EXPECT_EQ(deferred.Find("стол"_w1251), nullptr);
  EXPECT_EQ(deferred.GetFirstFlex(), nullptr);

  CGrSrcWordFlex flex;
  EXPECT_EQ(flex._LoadFlex(nullptr), kGrSrcNoPath);
  EXPECT_EQ(flex._LoadFlex(""), kGrSrcNoPath);
  EXPECT_EQ(flex.Load(nullptr, nullptr, 1), kGrSrcNoPath);
  EXPECT_EQ(flex.Load("missing.Dat", dir_.c_str(), 1), kGrSrcNoFile);
  // Without ".Dat" in the name there is no text list to fall back on.
  Make("words.txt", kList);
  EXPECT_EQ(flex.Load("words", dir_.c_str(), 1), kGrSrcNoFile);
}

TEST_F(SrcAttrListFiles, ANameWithoutDatCanStillBeACache) {
  Make("ruflex.txt", kList);
  {
    CGrSrcWordFlex flex;
    ASSERT_EQ(flex.Load("ruflex.Dat", dir_.c_str(), 1), kGrSrcLoadOk);
  }
  stdfs::rename(Path("ruflex.Dat"), Path("cache.bin"));
  CGrSrcWordFlex flex;
  EXPECT_EQ(flex.Load("cache.bin", dir_.c_str(), 1), kGrSrcLoadOk);
  EXPECT_EQ(Entries(flex), kListEntries);
}

TEST_F(SrcAttrListFiles, LowerCaseDatAndADirectoryWithoutSeparator) {
  Make("ruflex.txt", kList);
  CGrSrcWordFlex flex;
  const std::string directory = dir_.substr(0, dir_.size() - 1);
  EXPECT_EQ(flex.Load("ruflex.dat", directory.c_str(), 1), kGrSrcLoadOk);
  EXPECT_EQ(std::string(flex.GetPath()), Path("ruflex.dat"));
  EXPECT_EQ(flex.GetCount(), 6);
  EXPECT_TRUE(Exists("ruflex.dat"));
}

// ".Dat" is looked for in the file name: a folder whose name holds it does
// not send the load to a text list outside the folder.
TEST_F(SrcAttrListFiles, DatInAFolderNameIsNotTheCachesSuffix) {
  const std::string folder = "lists.data";
  ASSERT_TRUE(stdfs::create_directory(Path(folder)));
  Make("lists.txt", "house NM\n");  // what "everything from the first .dat" would name
  Make(folder + "/ruflex.txt", kList);
  CGrSrcWordFlex flex;
  EXPECT_EQ(flex.Load("ruflex.Dat", Path(folder).c_str(), 1), kGrSrcLoadOk);
  EXPECT_EQ(Entries(flex), kListEntries);
  EXPECT_TRUE(Exists(folder + "/ruflex.Dat"));

  // A cache whose own name lacks ".Dat" has no text list, whatever its folder.
  CGrSrcWordFlex bare;
  EXPECT_EQ(bare.Load("ruflex.bin", Path(folder).c_str(), 1), kGrSrcNoFile);
  EXPECT_EQ(bare.GetCount(), 0);
}

TEST_F(SrcAttrListFiles, NamesAreFoundWhateverTheirCase) {
  Make("ruflex.txt", kList);
  CGrSrcWordFlex flex;
  EXPECT_EQ(flex.Load("RuFlex.DAT", dir_.c_str(), 1), kGrSrcLoadOk);
  EXPECT_EQ(flex.GetCount(), 6);
  CGrSrcWordFlex again;
  std::string windowsStyle = dir_;
  for (char& c : windowsStyle) c = c == '/' ? '\\' : c;
  EXPECT_EQ(again.Load("RUFLEX.dat", windowsStyle.c_str(), 1), kGrSrcLoadOk);
  EXPECT_EQ(Entries(again), kListEntries);
}

TEST_F(SrcAttrListFiles, SecondLoadKeepsTheWords) {
  Make("ruflex.txt", kList);
  Make("other.txt", "house NM");
  CGrSrcWordFlex flex;
  ASSERT_EQ(flex.Load("ruflex.Dat", dir_.c_str(), 1), kGrSrcLoadOk);
  EXPECT_EQ(flex.Load("other.Dat", dir_.c_str(), 1), kGrSrcLoadOk);
  EXPECT_EQ(std::string(flex.GetPath()), Path("ruflex.Dat"));
  EXPECT_EQ(Entries(flex), kListEntries);
  EXPECT_FALSE(Exists("other.Dat"));
}

TEST_F(SrcAttrListFiles, AnEmptyListIsReadOnce) {
  Make("empty.txt", "* nothing here\n");
  CGrSrcWordFlex flex;
  ASSERT_EQ(flex.Load("empty.Dat", dir_.c_str(), 1), kGrSrcLoadOk);
  EXPECT_EQ(Bytes("empty.Dat"), std::string(2, '\0'));
  // Looking words up does not read the list again and again.
  Make("empty.txt", "house N\n");
  Age("empty.txt", 120);
  EXPECT_EQ(flex.Find("house"), nullptr);
  EXPECT_EQ(flex.GetFirstFlex(), nullptr);
}

TEST_F(SrcAttrListFiles, ListTooLongForTheCacheCountStaysUncached) {
  // More words than the cache's 16-bit count can carry: every word is
  // listed and found, and no cache that would lose words is written.
  std::string text;
  const int words = 0x10000 + 10;
  for (int i = 0; i < words; ++i) text += "w" + std::to_string(i) + " NM\n";
  Make("big.txt", text);
  CGrSrcWordFlex flex;
  ASSERT_EQ(flex.Load("big.Dat", dir_.c_str(), 1), kGrSrcLoadOk);
  EXPECT_EQ(flex.GetCount(), words);
  for (int i = 0; i < words; i += 997) EXPECT_NE(flex.Find(("w" + std::to_string(i)).c_str()), nullptr) << i;
  EXPECT_FALSE(Exists("big.Dat"));
}

}  // namespace
