// What the open of a dictionary finds wrong with a damaged file, and how
// the failures of a list's dictionaries are recorded for the engine to tell.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "dictionary/dic.h"
#include "dictionary/dic_array.h"
#include "dictionary/dic_check.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_header.h"
#include "dictionary/dic_sys.h"
#include "dictionary/testing/dic_damage.h"
#include "dictionary/testing/dic_fixture.h"
#include "platform/test_temp_dir.h"

using namespace zq::literals;

namespace {

using platform::test_support::TempDir;
using zq::test_support::DicDamage;
using zq::test_support::DicDamages;
using zq::test_support::DicFixtureOptions;
using zq::test_support::DicLines;
using zq::test_support::WriteDicFixture;

// Binary mode keeps the bytes as they are on disk, which the tests need because they patch fixed
// offsets. A file that can't be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of the statement, so the bytes are on disk before the
// next open. Whatever the file held before is cut away.
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Each entry is a headword, '*', a class letter and a body. "ab" begins "abc" and "b" begins "ba",
// so a search that stopped at a common prefix would return the wrong entry.
const std::vector<std::string> kEntries = {"ab*Nx", "abc*Ny", "b*Nz", "ba*Nw", "cat*Nкот"};

struct Form {
  const char* name;
  bool frontCoded, extraBlock;
};
// The extra block is tried only together with front coding.
const Form kForms[] = {{"plain", false, false}, {"front-coded", true, false}, {"front-coded with bodies", true, true}};

// For each form a good file is written and opened first, so that a later refusal can only come
// from the damage. Every damaged copy must then fail in each mode with the defect that the damage
// names.
TEST(DicCheck, EveryDamageIsRefusedWithItsDefect) {
  TempDir dir;
  for (const Form& form : kForms) {
    DicFixtureOptions o;
    o.frontCoded = form.frontCoded;
    o.extraBlock = form.extraBlock;
    o.depth = 3;
    const std::string good = dir / "good.dic";
    ASSERT_FALSE(WriteDicFixture(good, kEntries, o).path.empty());
    CDic* dic = DicOpen(good.c_str(), 0);
    ASSERT_NE(dic, nullptr) << form.name;
    DicClose(dic);
    const std::vector<DicDamage> damages = DicDamages(ReadAll(good));
    // A lower bound on the damages keeps the loop below from passing because the helper returned
    // few or none.
    ASSERT_GE(damages.size(), form.frontCoded ? 14u : 16u);
    for (const DicDamage& d : damages) {
      SCOPED_TRACE(std::string(form.name) + ": " + d.name);
      const std::string bad = dir / "bad.dic";
      // Clears the copy of the previous round. For a removal nothing is written afterwards, so the
      // open meets a missing file.
      std::remove(bad.c_str());
      if (!d.remove) WriteAll(bad, d.bytes);
      for (short mode : {short{0}, short{2}, short{4}}) {
        EXPECT_EQ(DicOpen(bad.c_str(), mode), nullptr);
        EXPECT_EQ(zq_dict_dic_defect(), d.defect);
        // Only the missing file counts as a file error; every other damage is an error of the
        // format, whatever its defect.
        EXPECT_EQ(zq_dict_dic_errno(), d.remove ? zq::kDicErrorFile : zq::kDicErrorFormat);
      }
      if (d.remove) {
        EXPECT_EQ(zq_dict_errno(), ENOENT);
      }
    }
  }
}

TEST(DicCheck, AHeaderWithoutASumStillOpens) {
  // Files written before the writer kept the sum hold 0 there.
  TempDir dir;
  const std::string path = dir / "old.dic";
  const auto f = WriteDicFixture(path, kEntries);
  // Without a sum in the fixture, zeroing it below would prove nothing.
  ASSERT_NE(f.header.checksum, 0);
  std::string bytes = ReadAll(path);
  // The sum takes two bytes of the header, and both have to be 0 for it to count as absent.
  bytes[139] = bytes[140] = '\0';
  WriteAll(path, bytes);
  CDic* dic = DicOpen(path.c_str(), 0);
  ASSERT_NE(dic, nullptr);
  // "b" must find its own entry and not "ba*Nw", which begins with the same letter.
  EXPECT_STREQ(DicFind(dic, "b", 0, 2), "b*Nz");
  DicClose(dic);
  // ... and a changed field in such a header is only found by the other
  // checks: the language is not one of them.
  bytes[57] = 'X';
  // `bytes` still has its sum zeroed from above, so the changed byte can't show up as a wrong sum.
  WriteAll(path, bytes);
  dic = DicOpen(path.c_str(), 0);
  EXPECT_NE(dic, nullptr);
  DicClose(dic);
}

// Opening is not enough here: the search shows that the entries are still reached when the header
// has an older layout.
TEST(DicCheck, TheOlderHeaderFormsStillOpen) {
  TempDir dir;
  for (short form : {short{kDicHeaderIntermediate}, short{kDicHeaderOldest}}) {
    DicFixtureOptions o;
    o.form = static_cast<DicHeaderForm>(form);
    const std::string path = dir / "older.dic";
    ASSERT_FALSE(WriteDicFixture(path, kEntries, o).path.empty());
    CDic* dic = DicOpen(path.c_str(), 0);
    ASSERT_NE(dic, nullptr) << form;
    EXPECT_STREQ(DicFind(dic, "ba", 0, 2), "ba*Nw");
    DicClose(dic);
  }
}

// With a null word DicFind asks for the first entry, so null is the right answer for a dictionary
// that has none.
TEST(DicCheck, AnEmptyDictionaryOfOurWriterOpens) {
  TempDir dir;
  ASSERT_TRUE(zq::test_support::WriteEmptyBaseDictionaries(dir.path()));
  for (const char* name : {"baseenru.dic", "baseru.dig", "basefr.dig", "baserude.dic"}) {
    CDic* dic = DicOpen((dir / name).c_str(), 0);
    EXPECT_NE(dic, nullptr) << name;
    EXPECT_EQ(DicFind(dic, nullptr, 0, 2), nullptr);
    DicClose(dic);
  }
}

// The properties lie in the header that the sum covers. If they were rewritten without a new sum,
// the open would refuse the file.
TEST(DicCheck, SetPropertiesKeepsTheSumRight) {
  TempDir dir;
  const std::string path = dir / "p.dic";
  ASSERT_FALSE(WriteDicFixture(path, kEntries).path.empty());
  ASSERT_EQ(DicHeaderSetProperties(path.c_str(), "a new description", "NEWID", 'R', "pw"), 0);
  CDic* dic = DicOpen(path.c_str(), 0);
  EXPECT_NE(dic, nullptr);
  DicClose(dic);
}

// `russian` picks the language, and the Russian texts are expected in code page 1251. The run-time
// error shows only in the open failures: ENOENT becomes its system message in English and its
// number in Russian.
TEST(DicCheck, TheFailureIsToldInWords) {
  struct Case {
    short error, defect;
    int runtimeError;
    short russian;
    std::string expected;
  } cases[] = {
      {zq::kDicErrorFile, zq::kDicDefectOpen, ENOENT, 0, "the file cannot be opened (No such file or directory)"},
      {zq::kDicErrorFile, zq::kDicDefectOpen, ENOENT, 1, "файл не открывается (ошибка 2)"_w1251},
      {zq::kDicErrorFormat, zq::kDicDefectCut, 0, 0, "the file is cut short (shorter than its header records)"},
      {zq::kDicErrorFormat, zq::kDicDefectHeaderSum, 0, 1, "заголовок повреждён (не сходится сумма)"_w1251},
      // Without a defect the error number decides.
      {zq::kDicErrorFormat, 0, 0, 0, "the header's offsets or sizes lie outside the file"},
      {zq::kDicErrorMemory, 0, 0, 0, "there is not enough memory"},
      {123, 0, 0, 0, "error 123"},
  };
  for (const Case& c : cases) {
    char out[200];
    EXPECT_EQ(std::string(DicDescribeFailure(c.error, c.defect, c.runtimeError, c.russian, out, sizeof out)),
              c.expected);
  }
  // Eight bytes hold seven characters and the terminator, so the text is cut after "the fil".
  char small[8];
  EXPECT_EQ(std::string(DicDescribeFailure(zq::kDicErrorFormat, zq::kDicDefectCut, 0, 0, small, sizeof small)),
            "the fil");
}

TEST(DicCheck, AListRecordsWhatItCouldNotLoad) {
  TempDir dir;
  ASSERT_TRUE(zq::test_support::WriteEmptyBaseDictionaries(dir.path()));
  // The text is 250 bytes long, enough to get past the length check, so the signature is what
  // fails.
  WriteAll(dir / "user.dic", "not a dictionary at all, but longer than a header " + std::string(200, 'x'));
  const std::string folder = dir.path() + "/";
  CDicSys* sys = DicSysOpen(1, "ENRU", folder.c_str());
  ASSERT_NE(sys, nullptr);
  DicArrayInit(sys);
  // The two bad files stand between two good ones: loading has to go on after a failure to reach
  // baseru.dig.
  DicArrayAddPath(sys, -1, "ENRU", "baseenru.dic;user.dic;missing.dic;baseru.dig");
  EXPECT_EQ(DicArrayLoad(sys, DicArraySelect(sys, "ENRU"), 1), 1);
  EXPECT_EQ(DicQueGetSize(sys, kDicChainAll), 2);
  // Must hold before the elements are indexed. The failures come in the order of the list, each
  // with its full path and its own run-time error.
  ASSERT_EQ(sys->m_failures.size(), 2u);
  EXPECT_EQ(sys->m_failures[0].path, folder + "user.dic");
  EXPECT_EQ(sys->m_failures[0].defect, zq::kDicDefectSignature);
  EXPECT_EQ(sys->m_failures[1].path, folder + "missing.dic");
  EXPECT_EQ(sys->m_failures[1].defect, zq::kDicDefectOpen);
  EXPECT_EQ(sys->m_failures[1].runtimeError, ENOENT);
  DicSysClearFailures(sys);
  EXPECT_TRUE(sys->m_failures.empty());
  DicSysClose(sys);
}

// The .dic name carries both languages of the direction and the .dig name only the target, so ENRU
// and DERU share baseru.dig. Case and folder don't matter, but the file name must match whole; an
// unknown direction or a null path gives 0.
TEST(DicCheck, BaseDictionariesOfADirection) {
  EXPECT_EQ(DicIsBaseDictionary("ENRU", "/a/b/baseenru.dic"), 1);
  EXPECT_EQ(DicIsBaseDictionary("enru", "BASERU.DIG"), 1);
  EXPECT_EQ(DicIsBaseDictionary("ENRU", "baseruen.dic"), 0);
  EXPECT_EQ(DicIsBaseDictionary("RUEN", "baseen.dig"), 1);
  EXPECT_EQ(DicIsBaseDictionary("DERU", "baseru.dig"), 1);
  EXPECT_EQ(DicIsBaseDictionary("ENRU", "mybaseenru.dic"), 0);
  EXPECT_EQ(DicIsBaseDictionary("XXXX", "baseenru.dic"), 0);
  EXPECT_EQ(DicIsBaseDictionary("ENRU", nullptr), 0);
}

// ---- Reading a dictionary whole ----

TEST(DicCheck, ASoundDictionaryReadsWholeInEveryForm) {
  TempDir dir;
  for (const Form& form : kForms) {
    for (unsigned short depth : {2, 3}) {
      SCOPED_TRACE(std::string(form.name) + " depth " + std::to_string(depth));
      DicFixtureOptions o;
      o.frontCoded = form.frontCoded;
      o.extraBlock = form.extraBlock;
      o.depth = depth;
      const std::string path = dir / "whole.dic";
      ASSERT_FALSE(WriteDicFixture(path, kEntries, o).path.empty());
      // Starts at -1 so that a count never written can't pass for a real one.
      long entries = -1;
      EXPECT_EQ(DicCheckWhole(path.c_str(), 1, &entries), 0) << zq_dict_dic_defect();
      EXPECT_EQ(entries, static_cast<long>(kEntries.size()));
    }
  }
  // Kind S keeps its headwords alone, indexed at depth 5.
  DicFixtureOptions s;
  // These entries have no '*', so the whole text serves as the headword. The count is not asked
  // for, and a null pointer is allowed there.
  s.language = "RU";
  s.kind = 'S';
  s.frontCoded = true;
  const std::string spell = dir / "spellru.dis";
  ASSERT_FALSE(WriteDicFixture(spell, DicLines({"дом"_w1251, "дома"_w1251, "кот"_w1251}), s).path.empty());
  EXPECT_EQ(DicCheckWhole(spell.c_str(), 1, nullptr), 0) << zq_dict_dic_defect();
  // And an empty dictionary is sound.
  ASSERT_TRUE(zq::test_support::WriteEmptyBaseDictionaries(dir.path()));
  // The walk finds nothing and its count of 0 agrees with the header; the sum is demanded here as
  // well.
  EXPECT_EQ(DicCheckWhole((dir / "baseenru.dic").c_str(), 1, nullptr), 0);
}

TEST(DicCheck, TheWholeReadFindsWhatTheOpenCannot) {
  TempDir dir;
  const std::string path = dir / "whole.dic";
  const auto f = WriteDicFixture(path, kEntries);
  const std::string good = ReadAll(path);
  // Offset of the entry text, which starts with a line feed. The check below pins the layout,
  // since the cases patch bytes relative to it.
  const std::size_t stream = 154;
  ASSERT_EQ(good.substr(stream, 13), "\nab*Nx\nabc*Ny");
  // Counted from the line feed, offset 3 is the '*' of "ab*Nx", 6 the line feed after it and 7 the
  // 'a' of "abc*Ny". Changing 6 leaves 4 entries against 5 in the header, 7 makes the headword
  // "cbc", and 3 gives "abxNx", which fails before any search.
  struct Case {
    const char* name;
    std::size_t at;
    char to;
    zq::DicDefect defect;
  } cases[] = {
      // Two entries run together: one entry fewer than the header counts.
      {"a line feed between entries", stream + 6, ' ', zq::kDicDefectCount},
      // A headword changed so that the index no longer leads to it.
      {"the first letter of a headword", stream + 7, 'c', zq::kDicDefectEntries},
      // An entry whose class mark is gone.
      {"the class mark", stream + 3, 'x', zq::kDicDefectEntries},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = good;
    bytes[c.at] = c.to;
    WriteAll(path, bytes);
    CDic* dic = DicOpen(path.c_str(), 0);
    EXPECT_NE(dic, nullptr);  // the open alone does not see it
    DicClose(dic);
    EXPECT_EQ(DicCheckWhole(path.c_str(), 0, nullptr), zq::kDicErrorFormat);
    EXPECT_EQ(zq_dict_dic_defect(), c.defect);
  }
  // What the open finds, the whole read reports as the open did.
  WriteAll(path, good.substr(0, good.size() - 1));
  // One byte short is enough for the open to refuse, and its error and defect come through
  // unchanged.
  EXPECT_EQ(DicCheckWhole(path.c_str(), 0, nullptr), zq::kDicErrorFormat);
  EXPECT_EQ(zq_dict_dic_defect(), zq::kDicDefectCut);
  // A header without its sum passes the open; set-up's read asks for it.
  std::string unsummed = good;
  unsummed[139] = unsummed[140] = '\0';
  WriteAll(path, unsummed);
  EXPECT_EQ(DicCheckWhole(path.c_str(), 0, nullptr), 0);
  EXPECT_EQ(DicCheckWhole(path.c_str(), 1, nullptr), zq::kDicErrorFormat);
  EXPECT_EQ(zq_dict_dic_defect(), zq::kDicDefectNoHeaderSum);
  (void)f;
}

}  // namespace
