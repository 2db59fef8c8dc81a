#include "dictionary/dic.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "common/cp_literal.h"
#include "common/little_endian.h"
#include "common/misc_heap.h"
#include "dictionary/dic_check.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_header.h"
#include "dictionary/testing/dic_fixture.h"
#include "platform/checksum_memo.h"
#include "platform/test_temp_dir.h"

using namespace zq::literals;

namespace {

using platform::test_support::TempDir;
using zq::kDicErrorFile;
using zq::kDicErrorFormat;
using zq::kDicErrorMemory;
using zq::kDicErrorNotFound;
using zq::test_support::DicFixture;
using zq::test_support::DicFixtureOptions;
using zq::test_support::WriteDicFixture;

// Fixture options by the fields a test sets.
DicFixtureOptions Coded(bool frontCoded, bool extraBlock = false) {
  DicFixtureOptions o;
  o.frontCoded = frontCoded;
  o.extraBlock = extraBlock;
  return o;
}

DicFixtureOptions Patched(bool frontCoded, bool extraBlock, std::function<void(tagDIC_FILE_HEADER&)> patch) {
  DicFixtureOptions o = Coded(frontCoded, extraBlock);
  o.patchHeader = std::move(patch);
  return o;
}

// Closes a dictionary when the test ends.
struct Closer {
  CDic* dic;
  ~Closer() { DicClose(dic); }
};

// Entry lines from converted literals. (A braced list of converted
// literals that builds strings directly stops clang 14.)
std::vector<std::string> Lines(std::initializer_list<const char*> lines) { return {lines.begin(), lines.end()}; }

std::string Text(const char* p) { return p != nullptr ? std::string(p) : std::string("<null>"); }

// Every entry of a walk from the dictionary's first entry.
std::vector<std::string> WalkAll(CDic* dic, short level = 2) {
  std::vector<std::string> seen;
  for (const char* e = DicFind(dic, nullptr, 0, level); e != nullptr; e = DicFindNext(dic, level)) seen.push_back(e);
  return seen;
}

// The open modes a search behaves the same in: without the cache, with the
// cache filled on demand, and with it loaded completely.
const short kOpenModes[] = {0, 4, 2};

CDic* OpenIn(const std::string& path, short mode) {
  CDic* dic = DicOpen(path.c_str(), mode);
  if (dic != nullptr && mode == 2) LoadAllOffsets(dic);
  return dic;
}

class DicTest : public ::testing::Test {
 protected:
  DicFixture Write(const std::string& name, const std::vector<std::string>& entries,
                   const DicFixtureOptions& options = {}) {
    DicFixture fixture = WriteDicFixture(dir_ / name, entries, options);
    EXPECT_FALSE(fixture.path.empty());
    return fixture;
  }

  TempDir dir_;
};

TEST_F(DicTest, ExactAndPrefixSearchesInEveryForm) {
  for (bool frontCoded : {false, true}) {
    const DicFixture f = Write("ab.dic", Lines({"aa*Nx", "ab*Nодин"_w1251, "abc*Nдва"_w1251, "b*Vтри"_w1251}), Coded(frontCoded));
    ASSERT_EQ(f.frontCoded, frontCoded);
    for (short mode : kOpenModes) {
      SCOPED_TRACE(testing::Message() << "front-coded " << frontCoded << ", open mode " << mode);
      CDic* dic = OpenIn(f.path, mode);
      ASSERT_NE(dic, nullptr) << zq_dict_dic_errno();
      Closer closer{dic};
      EXPECT_EQ(Text(DicFind(dic, "a", 0, 2)), "<null>");
      EXPECT_EQ(Text(DicFind(dic, "ab", 0, 2)), "ab*Nодин"_w1251);
      EXPECT_EQ(Text(DicFind(dic, "ab", 1, 2)), "ab*Nодин"_w1251);
      EXPECT_EQ(Text(DicFindNext(dic, 2)), "abc*Nдва"_w1251);
      EXPECT_EQ(Text(DicFind(dic, "abc", 0, 2)), "abc*Nдва"_w1251);
      // The last entry of its range; nothing follows it there.
      EXPECT_EQ(Text(DicFindNext(dic, 2)), "<null>");
      EXPECT_EQ(Text(DicFind(dic, "b", 0, 2)), "b*Vтри"_w1251);
      EXPECT_EQ(Text(DicFindNext(dic, 2)), "<null>");
      EXPECT_EQ(Text(DicFind(dic, "abd", 0, 2)), "<null>");
      EXPECT_EQ(zq_dict_dic_errno(), 0);
      EXPECT_EQ(Text(DicFind(dic, "", 0, 2)), "<null>");
      // A word that begins with neither a letter nor a digit has no range.
      EXPECT_EQ(Text(DicFind(dic, "-ab", 1, 2)), "<null>");
      EXPECT_EQ(Text(DicFind(dic, "b", -1, 2)), "b*Vтри"_w1251);
    }
  }
}

TEST_F(DicTest, ExactSearchTakesEveryStarOfALineAsTheHeadwordsEnd) {
  // An exact search finds the first line that begins with the word and a
  // '*', whichever '*' of the line that is; the block cache answers from
  // its headword table what the scan of the range answers.
  const std::vector<std::string> entries = {"ab*N1", "ab*N2*x", "ab*b*Vy", "abc*N3", "abd*N*"};
  for (bool frontCoded : {false, true}) {
    const DicFixture f = Write("stars.dic", entries, Coded(frontCoded));
    for (short mode : kOpenModes) {
      SCOPED_TRACE(testing::Message() << "front-coded " << frontCoded << ", open mode " << mode);
      CDic* dic = OpenIn(f.path, mode);
      ASSERT_NE(dic, nullptr);
      Closer closer{dic};
      EXPECT_EQ(Text(DicFind(dic, "ab", 0, 2)), "ab*N1");
      EXPECT_EQ(Text(DicFind(dic, "ab*N2", 0, 2)), "ab*N2*x");
      EXPECT_EQ(Text(DicFind(dic, "ab*b", 0, 2)), "ab*b*Vy");
      EXPECT_EQ(Text(DicFindNext(dic, 2)), "abc*N3");
      EXPECT_EQ(Text(DicFind(dic, "abd*N", 0, 2)), "abd*N*");
      EXPECT_EQ(Text(DicFind(dic, "ab*N", 0, 2)), "<null>");
      EXPECT_EQ(Text(DicFind(dic, "abc*", 0, 2)), "<null>");
      EXPECT_EQ(Text(DicFind(dic, "abcd", 0, 2)), "<null>");
    }
  }
}

TEST_F(DicTest, WalkFromTheFirstEntryStopsAtTheEndMarker) {
  const std::vector<std::string> entries = {"a*Nx", "ab*Ny", "b*Nz", "ba*Nw", "c*N"};
  for (bool frontCoded : {false, true}) {
    const DicFixture f = Write("walk.dic", entries, Coded(frontCoded));
    for (short mode : kOpenModes) {
      CDic* dic = OpenIn(f.path, mode);
      ASSERT_NE(dic, nullptr);
      Closer closer{dic};
      // A search before the walk must not leave its cached range behind.
      EXPECT_NE(DicFind(dic, "ba", 0, 2), nullptr);
      EXPECT_EQ(WalkAll(dic), entries) << "front-coded " << frontCoded << ", mode " << mode;
      EXPECT_EQ(DicFindNext(dic, 2), nullptr);
    }
  }
}

TEST_F(DicTest, EmptyDictionaryHasNoEntries) {
  for (bool frontCoded : {false, true}) {
    const DicFixture f = Write("empty.dic", {}, Coded(frontCoded));
    CDic* dic = DicOpen(f.path.c_str(), 0);
    ASSERT_NE(dic, nullptr);
    Closer closer{dic};
    EXPECT_EQ(DicFind(dic, nullptr, 0, 2), nullptr);
    EXPECT_EQ(DicFind(dic, "a", 1, 2), nullptr);
  }
}

TEST_F(DicTest, EntriesCutByBlockBoundariesComeWhole) {
  // Entries of about 90 bytes in one two-letter range of about 11 kB, so
  // that block boundaries fall inside several of them.
  std::vector<std::string> entries;
  for (int i = 0; i < 120; ++i) {
    char word[8];
    std::snprintf(word, sizeof word, "ba%c%c", 'a' + i / 26 % 26, 'a' + i % 26);
    entries.push_back(std::string(word) + "*N" + std::string(80 + i % 13, 'x') + std::to_string(i));
  }
  for (bool frontCoded : {false, true}) {
    DicFixtureOptions o = Coded(frontCoded);
    o.depth = 2;
    const DicFixture f = Write("blocks.dic", entries, o);
    for (short mode : kOpenModes) {
      SCOPED_TRACE(testing::Message() << "front-coded " << frontCoded << ", open mode " << mode);
      CDic* dic = OpenIn(f.path, mode);
      ASSERT_NE(dic, nullptr);
      Closer closer{dic};
      for (const std::string& e : entries) {
        const std::string word = e.substr(0, e.find('*'));
        ASSERT_EQ(Text(DicFind(dic, word.c_str(), 0, 2)), e);
      }
      std::vector<std::string> next;
      for (const char* e = DicFind(dic, "ba", 1, 2); e != nullptr; e = DicFindNext(dic, 2)) next.push_back(e);
      EXPECT_EQ(next, entries);
      EXPECT_EQ(WalkAll(dic), entries);
    }
  }
}

TEST_F(DicTest, CellsOfTheSameRangeShareCachedBlocksSafely) {
  // At depth 3 the cells ab and abc begin at the same entry and end at abd,
  // so they may share a cached block: whichever is searched first, every
  // block is freed once and none is lost (the leak checker of the test
  // build sees a lost block, the address checker one freed twice).
  const std::vector<std::string> entries = {"abc*Nx", "abd*Ny", "b*Nz"};
  for (bool frontCoded : {false, true}) {
    DicFixtureOptions o = Coded(frontCoded);
    o.depth = 3;
    const DicFixture f = Write("share.dic", entries, o);
    for (const char* first : {"ab", "abc"}) {
      CDic* dic = DicOpen(f.path.c_str(), 4);
      ASSERT_NE(dic, nullptr);
      Closer closer{dic};
      const char* second = std::strcmp(first, "ab") == 0 ? "abc" : "ab";
      EXPECT_EQ(Text(DicFind(dic, first, 1, 2)), "abc*Nx");
      EXPECT_EQ(Text(DicFind(dic, second, 1, 2)), "abc*Nx");
      EXPECT_EQ(Text(DicFind(dic, "abc", 0, 2)), "abc*Nx");
      EXPECT_EQ(Text(DicFind(dic, "ab", 0, 2)), "<null>");
    }
  }
}

TEST_F(DicTest, OverlongPlainEntryIsCutAndTheRestIsStillFound) {
  // A line longer than the block buffer and than the entry text.
  const std::string longEntry = "bbb*N" + std::string(5000, 'y');
  const std::vector<std::string> entries = {"bba*Nbefore", longEntry, "bbc*Nafter", "bbd*Nlast"};
  const DicFixture f = Write("long.dic", entries, Coded(false));
  ASSERT_FALSE(f.frontCoded);
  for (short mode : kOpenModes) {
    CDic* dic = OpenIn(f.path, mode);
    ASSERT_NE(dic, nullptr);
    Closer closer{dic};
    const std::string cut = longEntry.substr(0, zq::kDicTextSize - 1);
    EXPECT_EQ(Text(DicFind(dic, "bbb", 0, 2)), cut);
    EXPECT_EQ(Text(DicFindNext(dic, 2)), "bbc*Nafter");
    EXPECT_EQ(Text(DicFind(dic, "bbc", 0, 2)), "bbc*Nafter");
    EXPECT_EQ(Text(DicFind(dic, "bbd", 0, 2)), "bbd*Nlast");
    EXPECT_EQ(Text(DicFind(dic, "bb", 1, 2)), "bba*Nbefore");
    EXPECT_EQ(Text(DicFindNext(dic, 2)), cut);
    EXPECT_EQ(Text(DicFindNext(dic, 2)), "bbc*Nafter");
    EXPECT_EQ(WalkAll(dic), (std::vector<std::string>{"bba*Nbefore", cut, "bbc*Nafter", "bbd*Nlast"}));
  }
}

TEST_F(DicTest, ExtraBlockBodiesByLevel) {
  const std::vector<std::string> entries = Lines({"cat*N[g]кот\\ref"_w1251, "dog*Nсобака"_w1251, "eel*N"});
  const DicFixture f = Write("extra.dic", entries, Coded(true, true));
  ASSERT_TRUE(f.frontCoded);
  ASSERT_EQ(f.header.flags, 3);
  for (short mode : kOpenModes) {
    CDic* dic = OpenIn(f.path, mode);
    ASSERT_NE(dic, nullptr);
    Closer closer{dic};
    EXPECT_EQ(Text(DicFind(dic, "cat", 0, 2)), entries[0]);
    EXPECT_EQ(Text(DicFind(dic, "cat", 0, 1)), "cat*N[g]0\\ref");
    EXPECT_EQ(Text(DicFind(dic, "cat", 0, 0)), "");
    // Raising the level of the entry found decodes it again.
    char buf[zq::kDicTextSize];
    EXPECT_EQ(Text(DicGetFound(dic, buf, 1)), "cat*N[g]0\\ref");
    EXPECT_EQ(Text(DicGetFound(dic, buf, 2)), entries[0]);
    EXPECT_STREQ(buf, entries[0].c_str());
    // -1 decodes fully whatever the level was.
    EXPECT_EQ(Text(DicFind(dic, "cat", 0, 1)), "cat*N[g]0\\ref");
    EXPECT_EQ(Text(DicGetFound(dic, nullptr, -1)), entries[0]);
    // A lower level than the entry's own changes nothing.
    EXPECT_EQ(Text(DicGetFound(dic, nullptr, 1)), entries[0]);
    EXPECT_EQ(Text(DicFind(dic, "dog", 0, 1)), "dog*N4");
    // The end of its range.
    EXPECT_EQ(DicFindNext(dic, 2), nullptr);
    EXPECT_EQ(WalkAll(dic), entries);
  }
}

TEST_F(DicTest, ExtraBlockOffsetThirtyOne) {
  // 31 bytes of earlier bodies put the body of "ox" at offset 1f.
  const std::string ant = "ant*N" + std::string(30, 'a');
  const std::vector<std::string> entries = Lines({ant.c_str(), "ox*Nбык"_w1251});
  const DicFixture f = Write("extra31.dic", entries, Coded(true, true));
  CDic* dic = DicOpen(f.path.c_str(), 0);
  ASSERT_NE(dic, nullptr);
  Closer closer{dic};
  EXPECT_EQ(Text(DicFind(dic, "ox", 0, 1)), "ox*N1f");
  EXPECT_EQ(Text(DicFind(dic, "ox", 0, 2)), "ox*Nбык"_w1251);
}

TEST_F(DicTest, ExtraTextLeftOpenAtTheBlockEndStopsThere) {
  // The last text of the extra block lost its NUL: the copy ends with the block.
  const DicFixture f = Write("open_extra.dic", Lines({"ant*Nмуравей"_w1251, "ox*Nбык"_w1251}),
                             Patched(true, true, [](tagDIC_FILE_HEADER& h) { h.extraSize = h.extraSize - 1; }));
  CDic* dic = DicOpen(f.path.c_str(), 0);
  ASSERT_NE(dic, nullptr);
  Closer closer{dic};
  EXPECT_EQ(Text(DicFind(dic, "ox", 0, 2)), "ox*Nбык"_w1251);
  EXPECT_EQ(Text(DicFind(dic, "ant", 0, 2)), "ant*Nмуравей"_w1251);
}

TEST_F(DicTest, BodyThatIsNoOffsetInTheBlockStaysAsItIs) {
  // Bodies at 0, 5 and a; the block is cut to 10 bytes, so a lies outside.
  const std::vector<std::string> entries = {"a*Nxxxx", "b*Nyyyy", "c*Nzzzz"};
  const DicFixture f =
      Write("outside.dic", entries, Patched(true, true, [](tagDIC_FILE_HEADER& h) { h.extraSize = 10; }));
  ASSERT_EQ(f.extra, std::string("xxxx\0yyyy\0zzzz\0", 15));
  CDic* dic = DicOpen(f.path.c_str(), 0);
  ASSERT_NE(dic, nullptr);
  Closer closer{dic};
  EXPECT_EQ(Text(DicFind(dic, "a", 0, 2)), "a*Nxxxx");
  EXPECT_EQ(Text(DicFind(dic, "b", 0, 2)), "b*Nyyyy");
  EXPECT_EQ(Text(DicFind(dic, "c", 0, 2)), "c*Na");
}

TEST_F(DicTest, OlderFormsOpenAndSearch) {
  const std::vector<std::string> entries = {"ab*Nx", "b*Ny"};
  for (DicHeaderForm form : {kDicHeaderIntermediate, kDicHeaderOldest}) {
    DicFixtureOptions o;
    o.form = form;
    const DicFixture f = Write("old.dic", entries, o);
    CDic* dic = DicOpen(f.path.c_str(), 0);
    ASSERT_NE(dic, nullptr) << "form " << form << ": " << zq_dict_dic_errno();
    Closer closer{dic};
    EXPECT_EQ(Text(DicFind(dic, "b", 0, 2)), "b*Ny");
    EXPECT_EQ(WalkAll(dic), entries);
  }
}

TEST_F(DicTest, OpenErrors) {
  const DicFixture f = Write("good.dic", {"ab*Nx"});
  const std::string bytes = dir_.Read("good.dic");

  EXPECT_EQ(DicOpen((dir_ / "missing.dic").c_str(), 0), nullptr);
  EXPECT_EQ(zq_dict_dic_errno(), kDicErrorFile);
  EXPECT_EQ(DicOpen(nullptr, 0), nullptr);
  EXPECT_EQ(zq_dict_dic_errno(), kDicErrorMemory);
  EXPECT_EQ(DicOpen("", 0), nullptr);
  EXPECT_EQ(zq_dict_dic_errno(), kDicErrorMemory);

  // Cut by one byte, or a header cut short.
  for (std::size_t length : {bytes.size() - 1, std::size_t{100}, std::size_t{0}}) {
    dir_.Write("cut.dic", bytes.substr(0, length));
    EXPECT_EQ(DicOpen((dir_ / "cut.dic").c_str(), 0), nullptr) << length;
    EXPECT_EQ(zq_dict_dic_errno(), kDicErrorFormat) << length;
  }
  // An unknown signature.
  std::string wrong = bytes;
  wrong[3] ^= 0x20;
  dir_.Write("wrong.dic", wrong);
  EXPECT_EQ(DicOpen((dir_ / "wrong.dic").c_str(), 0), nullptr);
  EXPECT_EQ(zq_dict_dic_errno(), kDicErrorFormat);
  // A kind 'C' dictionary that announces an extra block of no bytes.
  const auto noExtra = [](tagDIC_FILE_HEADER& h) { h.extraSize = 0; };
  const DicFixture emptyExtra = Write("empty_extra.dic", {"ab*Nx"}, Patched(true, true, noExtra));
  EXPECT_EQ(DicOpen(emptyExtra.path.c_str(), 0), nullptr);
  EXPECT_EQ(zq_dict_dic_errno(), kDicErrorFormat);
  // The same for another kind is a dictionary without an extra block.
  DicFixtureOptions t_options = Patched(true, true, noExtra);
  t_options.kind = 'T';
  const DicFixture emptyExtraT = Write("empty_extra.dit", {"ab*Nx"}, t_options);
  CDic* t = DicOpen(emptyExtraT.path.c_str(), 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(Text(DicFind(t, "ab", 0, 2)), "ab*N0");
  DicClose(t);
}

TEST_F(DicTest, HeaderWithoutAnIndexIsRefused) {
  // What a writer leaves behind when it stops before the index: the header
  // checks pass, but there is no index to search with.
  DicFixtureOptions o;
  o.index = false;
  const DicFixture f = Write("noindex.dic", {"ab*Nx", "b*Ny"}, o);
  ASSERT_EQ(f.header.indexOffset, 0);
  tagDIC_FILE_HEADER h;
  EXPECT_EQ(DicHeaderOpen(f.path.c_str(), &h, nullptr), 0);
  EXPECT_EQ(DicOpen(f.path.c_str(), 0), nullptr);
  EXPECT_EQ(zq_dict_dic_errno(), kDicErrorFormat);
}

TEST_F(DicTest, IndexCellsOutsideTheEntriesAreRefusedAtTheOpen) {
  // Cells of the first-letter row of b, as a damaged file may hold them:
  // far before the file's start, past its end, inside the header, on the
  // end marker, or inside an entry rather than at its line feed. The open
  // refuses each and names the index.
  const DicFixture f = Write("cells.dic", {"ab*Nx", "b*Ny", "ba*Nz"});
  const std::size_t cell = static_cast<std::size_t>(f.header.indexOffset) + (1 * 27 + 26) * 4;
  const std::uint32_t b = 154 + 6;  // "\nab*Nx" then the line feed of b*Ny
  ASSERT_EQ(dir_.Read("cells.dic").substr(b, 5), "\nb*Ny");
  for (std::uint32_t value : {0x80000000u, 0x7FFFFFF0u, 0xFFFFFFFEu, 100u, f.header.extraOffset - 2, b + 1}) {
    std::string bytes = dir_.Read("cells.dic");
    zq::PutLittleEndian(reinterpret_cast<unsigned char*>(&bytes[cell]), value, 4);
    dir_.Write("cells_bad.dic", bytes);
    for (short open : kOpenModes) {
      EXPECT_EQ(OpenIn(dir_ / "cells_bad.dic", open), nullptr) << std::hex << value;
      EXPECT_EQ(zq_dict_dic_errno(), kDicErrorFormat);
      EXPECT_EQ(zq_dict_dic_defect(), zq::kDicDefectIndexCell);
    }
  }
  // The cell as written opens.
  CDic* dic = OpenIn(dir_ / "cells.dic", 0);
  ASSERT_NE(dic, nullptr);
  Closer closer{dic};
  EXPECT_EQ(Text(DicFind(dic, "b", 0, 2)), "b*Ny");
}

TEST_F(DicTest, AFileFoundWholeIsCheckedAgainOnceItIsWrittenInPlace) {
  // An open that found the file whole is remembered by the file's identity
  // and times once they have settled, and the next opens skip the check; a
  // write in place changes its times, and the check runs again.
  const DicFixture f = Write("settled.dic", {"ab*Nx", "b*Ny", "ba*Nz"});
  std::this_thread::sleep_for(std::chrono::milliseconds(platform::ChecksumMemo::kSettleSeconds * 1000 + 200));
  for (int round = 0; round < 2; ++round) {
    CDic* dic = OpenIn(f.path, 0);
    ASSERT_NE(dic, nullptr) << round;
    EXPECT_EQ(Text(DicFind(dic, "b", 0, 2)), "b*Ny");
    DicClose(dic);
  }
  const std::size_t cell = static_cast<std::size_t>(f.header.indexOffset) + (1 * 27 + 26) * 4;
  {
    std::fstream out(f.path, std::ios::binary | std::ios::in | std::ios::out);
    unsigned char value[4];
    zq::PutLittleEndian(value, 0x7FFFFFF0u, 4);
    out.seekp(static_cast<std::streamoff>(cell));
    out.write(reinterpret_cast<const char*>(value), sizeof value);
    ASSERT_TRUE(out.good());
  }
  for (short open : kOpenModes) {
    EXPECT_EQ(OpenIn(f.path, open), nullptr);
    EXPECT_EQ(zq_dict_dic_defect(), zq::kDicDefectIndexCell);
  }
}

TEST_F(DicTest, AChangedLetterInsideAnEntryIsFoundByTheSumRecordedBesideIt) {
  // Set-up records each compiled dictionary's sum beside it (sha256sum's
  // format). The open's own checks see the index and the line feed before
  // each entry, not a letter inside one ("ваши изменения" came out as
  // "ваши changes"); the recorded sum does, wherever the memo does not
  // vouch for the file, i.e. once its stamp changed.
  const DicFixture f = Write("summed.dic", {"ab*Nx", "b*Ny", "ba*Nzebra"});
  const std::string record = f.path + ".sha256";
  ASSERT_EQ(std::system(("cd '" + dir_.path() + "' && sha256sum summed.dic > summed.dic.sha256").c_str()), 0);
  for (short open : kOpenModes) {
    CDic* dic = OpenIn(f.path, open);
    ASSERT_NE(dic, nullptr) << open;
    DicClose(dic);
  }
  const std::string good = dir_.Read("summed.dic");
  const std::size_t letter = good.find("zebra") + 2;
  ASSERT_NE(letter, std::string::npos + 2);
  struct stat before {};
  ASSERT_EQ(::stat(f.path.c_str(), &before), 0);
  std::string bytes = good;
  bytes[letter] = 'f';
  {
    std::fstream out(f.path, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(letter));
    out.put('f');
    ASSERT_TRUE(out.good());
  }
  // The size and the modification time as they were: only the change time
  // (which no one sets back) moves.
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, f.path.c_str(), times, 0), 0);
  for (short open : kOpenModes) {
    EXPECT_EQ(OpenIn(f.path, open), nullptr) << open;
    EXPECT_EQ(zq_dict_dic_errno(), kDicErrorFormat);
    EXPECT_EQ(zq_dict_dic_defect(), zq::kDicDefectFileSum);
  }
  EXPECT_NE(DicCheckWhole(f.path.c_str(), 1, nullptr), 0) << "set-up's check refuses it too";

  // A record that is no sum refuses the file as well; without one (a
  // user's own dictionary) the file opens as its other checks allow.
  dir_.Write("summed.dic.sha256", "not a sum\n");
  EXPECT_EQ(OpenIn(f.path, 0), nullptr);
  EXPECT_EQ(zq_dict_dic_defect(), zq::kDicDefectFileSum);
  std::remove(record.c_str());
  CDic* dic = OpenIn(f.path, 0);
  ASSERT_NE(dic, nullptr);
  EXPECT_EQ(Text(DicFind(dic, "ba", 0, 2)), "ba*Nzefra");
  DicClose(dic);
}

TEST_F(DicTest, WritingADictionaryAnewDropsTheSumRecordedForTheOldOne) {
  // A record describes the file set-up wrote; a property written into the
  // header makes another file, which the old record would call damaged.
  const DicFixture f = Write("props.dic", {"ab*Nx", "b*Ny"});
  ASSERT_EQ(std::system(("cd '" + dir_.path() + "' && sha256sum props.dic > props.dic.sha256").c_str()), 0);
  ASSERT_EQ(DicHeaderSetProperties(f.path.c_str(), "described", nullptr, 0, nullptr), 0);
  EXPECT_FALSE(std::filesystem::exists(f.path + ".sha256"));
  CDic* dic = OpenIn(f.path, 0);
  ASSERT_NE(dic, nullptr);
  DicClose(dic);
}

TEST_F(DicTest, IndexCellsFarIntoALargeFileAreCheckedAtTheOpen) {
  // The marks behind the cells are read in stretches of the file: a cell
  // that points inside an entry several stretches in is refused as one in
  // the first, and the file as written opens and finds its last entries.
  std::vector<std::string> entries;
  for (char x = 'a'; x <= 'z'; ++x)
    for (char y = 'a'; y <= 'z'; ++y)
      for (char z = 'a'; z <= 'z'; ++z) entries.push_back(std::string("a") + x + y + z + "*Nword");
  entries.push_back("b*Ny");
  entries.push_back("ba*Nz");
  const DicFixture f = Write("large.dic", entries);
  const std::string written = dir_.Read("large.dic");
  const std::size_t b = written.find("\nb*Ny");
  ASSERT_NE(b, std::string::npos);
  ASSERT_GT(b, std::size_t{2} << 16);
  const std::size_t cell = static_cast<std::size_t>(f.header.indexOffset) + (1 * 27 + 26) * 4;
  ASSERT_EQ(zq::GetLittleEndian(reinterpret_cast<const unsigned char*>(&written[cell]), 4), b);
  for (std::uint32_t value : {static_cast<std::uint32_t>(b + 1), static_cast<std::uint32_t>(b - 1)}) {
    std::string bytes = written;
    zq::PutLittleEndian(reinterpret_cast<unsigned char*>(&bytes[cell]), value, 4);
    dir_.Write("large_bad.dic", bytes);
    for (short open : kOpenModes) {
      EXPECT_EQ(OpenIn(dir_ / "large_bad.dic", open), nullptr) << value;
      EXPECT_EQ(zq_dict_dic_defect(), zq::kDicDefectIndexCell);
    }
  }
  CDic* dic = OpenIn(f.path, 0);
  ASSERT_NE(dic, nullptr);
  Closer closer{dic};
  EXPECT_EQ(Text(DicFind(dic, "b", 0, 2)), "b*Ny");
  EXPECT_EQ(Text(DicFind(dic, "azzz", 0, 2)), "azzz*Nword");
}

TEST_F(DicTest, LookupsTakeNothingFromTheHeap) {
  // Every word of every sentence is looked up: once a range is in the
  // cache, a search allocates nothing.
  const std::vector<std::string> entries = {"ab*Nx", "abc*Ny", "b*Nz", "ba*Nw"};
  for (bool frontCoded : {false, true}) {
    const DicFixture f = Write("heap.dic", entries, Coded(frontCoded));
    for (short mode : {short{0}, short{4}}) {
      CDic* dic = OpenIn(f.path, mode);
      ASSERT_NE(dic, nullptr);
      Closer closer{dic};
      for (const char* word : {"ab", "ba", "abc", "zz", "b"}) DicFind(dic, word, 0, 2);
      const long before = zq_misc_heap_allocations();
      for (int round = 0; round < 10; ++round)
        for (const char* word : {"ab", "ba", "abc", "zz", "b"}) {
          DicFind(dic, word, 0, 2);
          DicFindNext(dic, 2);
        }
      EXPECT_EQ(zq_misc_heap_allocations(), before) << "front-coded " << frontCoded << ", mode " << mode;
    }
  }
}

TEST_F(DicTest, GetEntryAndOpenGetEntry) {
  const DicFixture f = Write("get.dic", Lines({"cat*Nкот"_w1251, "cat*Vкотить"_w1251, "dog*Nсобака"_w1251}));
  CDic* dic = DicOpen(f.path.c_str(), 0);
  ASSERT_NE(dic, nullptr);
  Closer closer{dic};
  char buf[zq::kDicTextSize] = "cat";
  EXPECT_EQ(DicGetEntry(dic, buf, 0), 0);
  EXPECT_STREQ(buf, "cat*Nкот"_w1251);
  std::strcpy(buf, "cat*V");
  EXPECT_EQ(DicGetEntry(dic, buf, 1), 0);
  EXPECT_STREQ(buf, "cat*Vкотить"_w1251);
  std::strcpy(buf, "cow");
  EXPECT_EQ(DicGetEntry(dic, buf, 0), kDicErrorNotFound);
  EXPECT_STREQ(buf, "cow");
  // Nothing found is 204 also after an earlier failure, and for a word the
  // index cannot look up.
  EXPECT_EQ(DicOpen((dir_ / "missing.dic").c_str(), 0), nullptr);
  std::strcpy(buf, "-x");
  EXPECT_EQ(DicGetEntry(dic, buf, 0), kDicErrorNotFound);
  EXPECT_EQ(DicGetEntry(nullptr, buf, 0), kDicErrorNotFound);

  // A small buffer gets what fits.
  char small[6] = "dog";
  EXPECT_EQ(DicGetEntry(dic, small, sizeof small, 0), 0);
  EXPECT_STREQ(small, "dog*N");

  std::strcpy(buf, "dog");
  EXPECT_EQ(DicOpenGetEntry(f.path.c_str(), buf, 0), 0);
  EXPECT_STREQ(buf, "dog*Nсобака"_w1251);
  std::strcpy(buf, "cow");
  EXPECT_EQ(DicOpenGetEntry(f.path.c_str(), buf, 0), kDicErrorNotFound);
  EXPECT_EQ(DicOpenGetEntry((dir_ / "missing.dic").c_str(), buf, 0), kDicErrorFile);
  EXPECT_EQ(zq_dict_dic_errno(), kDicErrorFile);
}

TEST_F(DicTest, GettersAndNullHandles) {
  DicFixtureOptions o;
  o.language = "RUEN";
  const DicFixture f = Write("g.dic", {"ab*Nx"}, o);
  CDic* dic = DicOpen(f.path.c_str(), 4);
  ASSERT_NE(dic, nullptr);
  Closer closer{dic};
  EXPECT_STREQ(DicGetPath(dic), f.path.c_str());
  DicSetId(dic, 300);
  EXPECT_EQ(DicGetId(dic), 44);
  EXPECT_EQ(DicGetMode(dic), 4);
  EXPECT_NE(DicGetEntryHandler(dic), nullptr);
  EXPECT_STREQ(dic->m_language, "RUEN");
  EXPECT_STREQ(dic->m_kind, "C");
  EXPECT_EQ(dic->m_format, 538);

  EXPECT_EQ(DicGetPath(nullptr), nullptr);
  EXPECT_EQ(DicGetId(nullptr), -1);
  EXPECT_EQ(DicGetMode(nullptr), 0);
  EXPECT_EQ(DicGetEntryHandler(nullptr), nullptr);
  EXPECT_EQ(DicFind(nullptr, "a", 0, 2), nullptr);
  EXPECT_EQ(DicFindNext(nullptr, 2), nullptr);
  EXPECT_EQ(DicGetFound(nullptr, nullptr, 2), nullptr);
  EXPECT_EQ(DicSizeX(nullptr, "a"), -1);
  EXPECT_EQ(DicLetterNumberX(nullptr, 0), -1);
  LoadAllOffsets(nullptr);
  DicClose(nullptr);
}

TEST_F(DicTest, IndexExportsTakeTheDictionary) {
  const DicFixture f = Write("x.dic", {"ab*Nx", "ac*Ny", "b*Nz"});
  CDic* dic = DicOpen(f.path.c_str(), 0);
  ASSERT_NE(dic, nullptr);
  Closer closer{dic};
  EXPECT_EQ(DicSizeX(dic, "ab"), static_cast<long>(std::strlen("\nab*Nx")));
  EXPECT_EQ(DicOffsetX(dic, "-"), -1);
  EXPECT_NE(DicOffsetX(dic, "ab"), -1);
  EXPECT_EQ(DicLetterOffsetX(dic, 'a'), -1);
  EXPECT_EQ(DicLetterNumberX(dic, 0), 0);
  EXPECT_EQ(DicLetterNumberX(dic, 'a'), -1);
}

TEST_F(DicTest, ModeMarkKeepsTheModesBehaviour) {
  const DicFixture f = Write("mark.dic", {"ab*Nx", "b*Ny"});
  CDic* dic = DicOpen(f.path.c_str(), static_cast<short>(4 | zq::kDicModeMarkBit));
  ASSERT_NE(dic, nullptr);
  Closer closer{dic};
  EXPECT_EQ(DicGetMode(dic), 4 | zq::kDicModeMarkBit);
  EXPECT_EQ(Text(DicFind(dic, "b", 0, 2)), "b*Ny");
  EXPECT_EQ(Text(DicFind(dic, "ab", 0, 2)), "ab*Nx");
}

TEST_F(DicTest, ModeOneReadsOnWithoutTheIndex) {
  const DicFixture f = Write("one.dic", {"ab*Nx", "b*Ny", "c*Nz"});
  CDic* dic = DicOpen(f.path.c_str(), 1);
  ASSERT_NE(dic, nullptr);
  Closer closer{dic};
  // Without a word the whole dictionary is read from its first entry.
  EXPECT_EQ(WalkAll(dic), (std::vector<std::string>{"ab*Nx", "b*Ny", "c*Nz"}));
  // A search reads on in the range of the search before it.
  EXPECT_EQ(Text(DicFind(dic, "c", 0, 2)), "c*Nz");
}

TEST_F(DicTest, WordsTooLongForTheKeyFindNothing) {
  const std::string word82(82, 'b');
  const std::string word83(83, 'b');
  const DicFixture f = Write("k.dic", {word82 + "*Nx", word83 + "*Ny"});
  for (short mode : kOpenModes) {
    CDic* dic = OpenIn(f.path, mode);
    ASSERT_NE(dic, nullptr);
    Closer closer{dic};
    EXPECT_EQ(Text(DicFind(dic, word82.c_str(), 0, 2)), word82 + "*Nx");
    EXPECT_EQ(DicFind(dic, word83.c_str(), 0, 2), nullptr);
    EXPECT_EQ(DicFindNext(dic, 2), nullptr);
  }
}

TEST_F(DicTest, ReadErrorDuringASearchIsReported) {
  const DicFixture f = Write("gone.dic", {"ab*Nx", "b*Ny"});
  CDic* dic = DicOpen(f.path.c_str(), 0);
  ASSERT_NE(dic, nullptr);
  Closer closer{dic};
  // Cut the file under the open dictionary.
  dir_.Write("gone.dic", dir_.Read("gone.dic").substr(0, 160));
  EXPECT_EQ(DicFind(dic, "b", 0, 2), nullptr);
  EXPECT_EQ(zq_dict_dic_errno(), kDicErrorFile);
}

}  // namespace
