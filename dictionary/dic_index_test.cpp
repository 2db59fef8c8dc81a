#include "dictionary/dic_error.h"
#include "dictionary/dic_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/cp_literal.h"
#include "common/misc_heap.h"
#include "dictionary/dic_alphabet.h"
#include "platform/test_temp_dir.h"

namespace {

using namespace zq::literals;
using platform::test_support::TempDir;

struct Word {
  long position;
  const char* text;
};

// A writer's index over words written at their positions, with the entries
// ending at indexOffset.
void Build(CDicIndex& index, const char* language, short alphabet, short depth, const std::vector<Word>& words,
           long indexOffset) {
  index.SetAccessMode('W');
  ASSERT_EQ(index.Init(0, language, "C", alphabet, 0, depth, 539, indexOffset, 0), 1);
  for (const Word& w : words) index.SetFileIndex(w.position, w.text);
}

// The written index read back through a file, as a dictionary opens it.
void Reload(const CDicIndex& written, CDicIndex& read, const TempDir& dir, short mode = 0) {
  const std::string path = dir / "index.bin";
  {
    SCFile out(path.c_str(), SCFile::modeCreate | SCFile::modeReadWrite);
    ASSERT_EQ(written.Write(out), 0);
  }
  SCFile in(path.c_str(), SCFile::modeRead);
  ASSERT_EQ(read.Init(mode, written.GetLanguage(), written.GetKind(), written.GetAlphabet(), 0, written.GetDepth(),
                      written.GetFormat(), written.GetIndexOffset(), written.GetRecordCount()),
            1);
  ASSERT_EQ(read.Read(in), 0);
}

// The range a search for the word reads: {offset, length}, or {-1, -1}.
std::pair<long, long> Range(CDicIndex& index, const char* word) {
  if (!index.SelectPrefix(word)) return {-1, -1};
  const long offset = index.GetPrefixOffset();
  if (offset == -1) return {-1, -1};
  return {offset, index.GetRangeSize()};
}

// Whether the search for each word reads a range that holds its entry.
void ExpectEveryWordInItsRange(CDicIndex& index, const std::vector<Word>& words) {
  for (const Word& w : words) {
    const auto [offset, length] = Range(index, w.text);
    EXPECT_LE(offset, w.position) << w.text;
    EXPECT_LT(w.position, offset + length) << w.text << " range " << offset << "+" << length;
  }
}

std::string Listing(CDicIndex& index, const TempDir& dir) {
  const std::string path = dir / "listing.txt";
  {
    SCFile out(path.c_str(), SCFile::modeCreate | SCFile::modeReadWrite);
    index.PrintAllOffsets(&out);
  }
  return dir.Read("listing.txt");
}

TEST(CDicIndex, RussianDepthTwoCellsAndRanges) {
  CDicIndex index;
  Build(index, "RUEN", 32, 2, {{154, "аб"_w1251}, {170, "ав"_w1251}, {190, "ба"_w1251}}, 300);
  for (short i = 0; i < 32; ++i)
    for (short j = 0; j <= 32; ++j) {
      long expected = -1;
      if (i == 0 && (j == 32 || j == 1)) expected = 154;
      if (i == 0 && j == 2) expected = 170;
      if (i == 1 && (j == 32 || j == 0)) expected = 190;
      EXPECT_EQ(index.GetCell(i, j), expected) << i << "," << j;
    }
  EXPECT_EQ(Range(index, "аб*"_w1251), std::make_pair(154L, 16L));
  EXPECT_EQ(Range(index, "ба"_w1251), std::make_pair(190L, 300L - 190));
  EXPECT_EQ(Range(index, "ав"_w1251), std::make_pair(170L, 20L));
  EXPECT_EQ(Range(index, "вы"_w1251), std::make_pair(-1L, -1L));

  TempDir dir;
  CDicIndex read;
  Reload(index, read, dir);
  EXPECT_EQ(read.GetCell(0, 2), 170);
  EXPECT_EQ(Listing(read, dir), std::string("*154     'а  ' 16     \n"
                                            "*154     'аб ' 16     \n"
                                            "*170     'ав ' 20     \n"
                                            "*190     'б  ' 110    \n"
                                            "*190     'ба ' 110    \n"_w1251));
}

TEST(CDicIndex, OneLetterWordRangeEndsAtTheNextTwoLetterCell) {
  CDicIndex index;
  Build(index, "RUEN", 32, 2, {{154, "а*n"_w1251}, {162, "аб"_w1251}, {180, "в"_w1251}}, 200);
  EXPECT_EQ(Range(index, "а*"_w1251), std::make_pair(154L, 8L));
  EXPECT_EQ(Range(index, "а"_w1251), std::make_pair(154L, 8L));
}

// Each alphabet at each depth on a small sorted dictionary: every headword's
// search range holds its entry, after a trip through a file.
TEST(CDicIndex, EveryAlphabetAndDepthFindsEachHeadwordsRange) {
  struct Case {
    const char* language;
    short alphabet;
    std::vector<const char*> words;
  } cases[] = {
      {"RUEN", 32,
       {"1990", "а"_w1251, "а-б"_w1251, "аб"_w1251, "абв"_w1251, "абвгд"_w1251, "абвгде"_w1251, "абг"_w1251,
        "ав"_w1251, "ба"_w1251, "бая"_w1251, "я"_w1251}},
      {"ENRU", 26, {"2nd", "a", "a b", "ab", "abc", "abd", "b", "ba", "zoo"}},
      {"FRRU", 43,
       {"a", "ab", "abc", "b", "bé"_w1252, "z", "à"_w1252, "àb"_w1252, "àbc"_w1252, "ç"_w1252, "é"_w1252,
        "œuf"_w1252}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    for (short depth : {2, 3, 5}) {
      SCOPED_TRACE(std::string(c.language) + " depth " + std::to_string(depth));
      std::vector<Word> words;
      long position = 154;
      for (const char* w : c.words) {
        words.push_back({position, w});
        position += 10;
      }
      CDicIndex written;
      Build(written, c.language, c.alphabet, depth, words, position);
      CDicIndex read;
      Reload(written, read, dir);
      ExpectEveryWordInItsRange(read, words);
    }
  }
}

// A reader keeps the range ends it found, a writer (whose cells change with
// every word) never does: every range asked again, in another order and
// after many others that share its memory, is the writer's.
TEST(CDicIndex, RangesAskedAgainAreTheOnesFirstFound) {
  std::vector<std::string> texts;
  for (char a = 'a'; a <= 'z'; a += 3)
    for (char b = 'a'; b <= 'z'; b += 2)
      for (char c = 'a'; c <= 'z'; c += 5) texts.push_back(std::string{a, b, c});
  // One- and two-letter words too: their ranges end at other levels of cells.
  for (char a = 'a'; a <= 'z'; a += 4) texts.push_back(std::string{a});
  std::sort(texts.begin(), texts.end());
  std::vector<Word> words;
  long position = 154;
  for (const std::string& t : texts) {
    words.push_back({position, t.c_str()});
    position += 7;
  }
  TempDir dir;
  for (short depth : {2, 3}) {
    SCOPED_TRACE("depth " + std::to_string(depth));
    CDicIndex written;
    Build(written, "ENRU", 26, depth, words, position);
    CDicIndex read;
    Reload(written, read, dir, 2);
    std::vector<std::string> asked = texts;
    for (const std::string& t : texts) asked.push_back(t + "*");
    for (int round = 0; round < 3; ++round) {
      for (const std::string& t : asked) EXPECT_EQ(Range(read, t.c_str()), Range(written, t.c_str())) << t;
      std::reverse(asked.begin(), asked.end());
    }
  }
}

// A headword that begins with a digit has no row: its cell would lie past
// the end of the table. It opens the range of the first row instead, where
// the search for it starts.
TEST(CDicIndex, DigitHeadwordStaysInsideTheTableAndIsFound) {
  for (short depth : {2, 3}) {
    SCOPED_TRACE(depth);
    const std::vector<Word> words = {{154, "1990"}, {160, "2*n"}, {166, "аб"_w1251}, {176, "в"_w1251}};
    CDicIndex index;
    Build(index, "RUEN", 32, depth, words, 200);
    EXPECT_EQ(index.GetIndexCell(0, 32, 32), 154);
    EXPECT_EQ(index.GetIndexCell(0, 1, 32), 166);
    ExpectEveryWordInItsRange(index, words);
    // Depth 2: up to the first two-letter cell; depth 3: the whole letter block.
    EXPECT_EQ(Range(index, "2*"), std::make_pair(154L, depth == 2 ? 12L : 22L));
  }
}

// A second or third character that may stand in the index but is no letter
// of the alphabet (a Latin letter in a Russian headword) starts no cell and
// leaves the shorter prefix's cell as it was.
TEST(CDicIndex, LetterOutsideTheAlphabetKeepsTheShorterPrefixCell) {
  {
    const std::vector<Word> words = {{154, "а"_w1251}, {160, "аz"_w1251}, {170, "аб"_w1251}, {180, "б"_w1251}};
    CDicIndex index;
    Build(index, "RUEN", 32, 2, words, 200);
    EXPECT_EQ(index.GetCell(0, 32), 154);
    EXPECT_EQ(index.GetCell(0, 1), 170);
    ExpectEveryWordInItsRange(index, std::vector<Word>{words[0], words[2], words[3]});
  }
  {
    const std::vector<Word> words = {{154, "аб"_w1251}, {160, "абz"_w1251}, {170, "абв"_w1251}, {180, "ав"_w1251}};
    CDicIndex index;
    Build(index, "RUEN", 32, 3, words, 200);
    EXPECT_EQ(index.GetCell(0, 1, 32), 154);
    EXPECT_EQ(index.GetCell(0, 1, 2), 170);
    EXPECT_EQ(Range(index, "аб"_w1251), std::make_pair(154L, 16L));
  }
}

// In a dictionary without a language code every character is a letter, ÿ
// too, which has no place among the 43: the search for such a word reads the
// whole block of its shorter prefix, where the sorted entry lies.
TEST(CDicIndex, WordWithALetterOutsideTheAlphabetIsFoundInTheShorterBlock) {
  {
    const std::vector<Word> words = {{154, "a"}, {160, "ab"}, {170, "aÿ"_w1252}, {180, "b"}};
    CDicIndex index;
    Build(index, "", 43, 2, words, 200);
    ExpectEveryWordInItsRange(index, words);
    EXPECT_EQ(Range(index, "aÿ*"_w1252), std::make_pair(154L, 26L));
    EXPECT_EQ(Range(index, "a*"), std::make_pair(154L, 6L));
  }
  {
    const std::vector<Word> words = {{154, "ab"}, {160, "abc"}, {170, "abÿ"_w1252}, {180, "ac"}, {190, "b"}};
    CDicIndex index;
    Build(index, "", 43, 3, words, 200);
    ExpectEveryWordInItsRange(index, words);
    EXPECT_EQ(Range(index, "abÿ"_w1252), std::make_pair(154L, 26L));
  }
}

TEST(CDicIndex, SearchOfAWholeTwoLetterBlock) {
  const std::vector<Word> words = {{154, "ab"}, {160, "abc"}, {170, "abd"}, {180, "ac"}};
  CDicIndex index;
  Build(index, "ENRU", 26, 3, words, 200);
  EXPECT_EQ(Range(index, "ab"), std::make_pair(154L, 6L));
  ASSERT_EQ(index.GetPrefixOffset(), 154);
  index.SetK(-1);
  EXPECT_EQ(index.GetRangeSize(), 26);
  EXPECT_EQ(index.GetCurrentBlock(), nullptr);
}

TEST(CDicIndex, SelectPrefixRefusesWhatTheIndexCannotHold) {
  struct Case {
    const char* language;
    short depth;
    const char* word;
    short selected;
    const char* prefix;
  } cases[] = {
      {"ENRU", 2, "ab", 1, "ab"},   {"ENRU", 2, "1a", 1, ""},     {"ENRU", 2, "a-b", 1, "a"},
      {"ENRU", 2, "Ab", 0, ""},     {"ENRU", 2, "a!", 0, ""},     {"ENRU", 3, "abc", 1, "abc"},
      {"ENRU", 3, "a-b", 1, "a"},   {"ENRU", 3, "ab!", 0, ""},    {"ENRU", 3, "ab-", 1, "ab"},
      {"ENRU", 3, "a*b", 1, "a"},   {"RUEN", 5, "абвгде"_w1251, 1, "абвгд"_w1251},
      {"RUEN", 5, "1а"_w1251, 1, ""}, {"RUEN", 5, "а1"_w1251, 1, "а"_w1251}, {"RUEN", 5, "аb"_w1251, 0, ""},
      {"ENRU", 2, "", 0, ""},
  };
  for (const Case& c : cases) {
    CDicIndex index;
    ASSERT_EQ(index.Init(0, c.language, "C", c.language[0] == 'R' ? 32 : 26, 0, c.depth, 539, 0, 0), 1);
    EXPECT_EQ(index.SelectPrefix(c.word), c.selected) << c.word;
    if (c.selected) {
      EXPECT_STREQ(index.GetPrefix(), c.prefix) << c.word;
    }
  }
}

TEST(CDicIndex, DepthFiveKeysAndRecords) {
  EXPECT_EQ(CDicIndex::PrefixKey("аб"_w1251, "RU"), (8u << 24) | (9u << 18));
  EXPECT_EQ(CDicIndex::PrefixKey("a", "EN"), 0u);
  EXPECT_EQ(CDicIndex::PrefixKey("а-б"_w1251, "RU"), (8u << 24) | (4u << 18) | (9u << 12));
  // Accented Latin letters share their bytes with а to я but are no Russian letters.
  EXPECT_EQ(CDicIndex::PrefixKey("bé"_w1252, "FR"), 0u);

  // Homonyms share one record, so the range of their key holds them all.
  const std::vector<Word> words = {{154, "дом"_w1251}, {160, "дом"_w1251}, {166, "дома"_w1251}, {175, "домик"_w1251},
                                   {185, "домики"_w1251}, {196, "дон"_w1251}};
  CDicIndex index;
  Build(index, "RU", 32, 5, words, 220);
  EXPECT_EQ(index.GetRecordCount(), 4);
  TempDir dir;
  CDicIndex read;
  Reload(index, read, dir);
  EXPECT_EQ(Range(read, "дом"_w1251), std::make_pair(154L, 12L));
  EXPECT_EQ(Range(read, "домики"_w1251), std::make_pair(175L, 21L));
  EXPECT_EQ(Range(read, "дон"_w1251), std::make_pair(196L, 24L));
  EXPECT_EQ(Range(read, "до"_w1251), std::make_pair(-1L, -1L));
  read.SelectPrefix("дома"_w1251);
  ASSERT_EQ(read.GetPrefixOffset(), 166);
  read.SetK(-1);
  EXPECT_EQ(read.GetRangeSize(), 220 - 166);
  EXPECT_EQ(Listing(read, dir), std::string("*154     'дом  ' 12     \n"
                                            "*166     'дома ' 9      \n"
                                            "*175     'домик' 21     \n"
                                            "*196     'дон  ' 24     \n"_w1251));
}

TEST(CDicIndex, RecordsGrowBeyondOneAllocation) {
  CDicIndex index;
  std::vector<std::string> texts;
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) texts.push_back({ru_index_abc(static_cast<short>(a)), ru_index_abc(static_cast<short>(b))});
  std::vector<Word> words;
  for (std::size_t n = 0; n < texts.size(); ++n) words.push_back({154 + 10 * static_cast<long>(n), texts[n].c_str()});
  Build(index, "RU", 32, 5, words, 154 + 10 * static_cast<long>(words.size()));
  EXPECT_EQ(index.GetRecordCount(), 1024);
  ExpectEveryWordInItsRange(index, words);
  {
    // A growth that fails keeps the records there are.
    zq::ScopedHeapFailure failure(0, 1);
    CDicIndex small;
    Build(small, "RU", 32, 5, {{154, "а"_w1251}}, 200);
    EXPECT_EQ(small.GetRecordCount(), 0);
    EXPECT_EQ(small.IsIndexChanged(), 0);
  }
}

TEST(CDicIndex, IndexOfTheWrongSizeIsRefused) {
  TempDir dir;
  struct Case {
    short depth;
    short alphabet;
    long records;
    std::size_t bytes;
    int expected;
  } cases[] = {
      {2, 32, 0, 4224, 0},        {2, 32, 0, 4223, zq::kDicErrorFormat},
      {3, 26, 0, 75816, 0},       {3, 43, 0, 332991, zq::kDicErrorFormat},
      {2, 43, 0, 0, zq::kDicErrorFormat},      {5, 32, 3, 24, 0},
      {5, 32, 3, 23, zq::kDicErrorFormat},     {5, 32, -1, 24, zq::kDicErrorFormat},
      {5, 32, 0x7FFFFFFF, 24, zq::kDicErrorFormat}, {2, 30, 0, 0, 0},  // an unknown alphabet has no table
  };
  for (const Case& c : cases) {
    dir.Write("index.bin", std::string(c.bytes, '\xff'));
    SCFile in((dir / "index.bin").c_str(), SCFile::modeRead);
    CDicIndex index;
    ASSERT_EQ(index.Init(0, "RUEN", "C", c.alphabet, 0, c.depth, 539, 0, c.records), 1);
    EXPECT_EQ(index.Read(in), c.expected) << c.depth << " " << c.alphabet << " " << c.bytes;
    if (c.expected != 0) {
      EXPECT_EQ(zq_dict_dic_errno(), c.expected);
    }
  }
}

TEST(CDicIndex, ShortWriteAndNoMemoryAreReported) {
  TempDir dir;
  dir.Write("ro.bin", "");
  CDicIndex index;
  Build(index, "ENRU", 26, 2, {{154, "ab"}}, 200);
  SCFile readOnly((dir / "ro.bin").c_str(), SCFile::modeRead);
  EXPECT_EQ(index.Write(readOnly), zq::kDicErrorFile);

  zq::ScopedHeapFailure failure(0, 1);
  CDicIndex none('W');
  EXPECT_EQ(none.Init(0, "ENRU", "C", 26, 0, 2, 539, 0, 0), 0);
}

// A reader maps the cells where the index lies in the file, at any byte
// offset; a cell it then changes is its own copy, never the file's.
TEST(CDicIndex, ReaderMapsTheCellsAtAnyOffsetAndCopiesOnChange) {
  const std::vector<Word> words = {{154, "абв"_w1251}, {170, "абг"_w1251}, {190, "ав"_w1251}, {4200, "ю"_w1251}};
  CDicIndex written;
  Build(written, "RUEN", 32, 3, words, 4300);
  TempDir dir;
  const std::string path = dir / "odd.bin";
  const long lead = 4099;  // past a page, at no multiple of 4
  {
    SCFile out(path.c_str(), SCFile::modeCreate | SCFile::modeReadWrite);
    const std::string padding(static_cast<std::size_t>(lead), 'x');
    ASSERT_EQ(out.Write(padding.data(), static_cast<unsigned>(padding.size())), padding.size());
    ASSERT_EQ(written.Write(out), 0);
  }
  const std::string before = dir.Read("odd.bin");
  CDicIndex read;
  {
    SCFile in(path.c_str(), SCFile::modeRead);
    ASSERT_EQ(read.Init(0, "RUEN", "C", 32, 0, 3, 539, 4300, 0), 1);
    EXPECT_EQ(read.GetCell(0, 1, 2), -1);  // no cells before they are read
    ASSERT_EQ(in.Seek(lead, SCFile::begin), lead);
    ASSERT_EQ(read.Read(in), 0);
    EXPECT_EQ(static_cast<long>(in.GetPosition()), lead + written.GetTableSize());
  }  // the mapping outlives the file handle
  EXPECT_TRUE(read.IsTableMapped());
  for (short i = 0; i < 32; ++i)
    for (short j = 0; j <= 32; ++j)
      for (short k = 0; k <= 32; ++k) ASSERT_EQ(read.GetCell(i, j, k), written.GetCell(i, j, k)) << i << j << k;
  ExpectEveryWordInItsRange(read, words);

  read.SetCell(0, 1, 2, 4242);
  EXPECT_FALSE(read.IsTableMapped());
  EXPECT_EQ(read.GetCell(0, 1, 2), 4242);
  EXPECT_EQ(read.GetCell(0, 1, 1), written.GetCell(0, 1, 1));
  EXPECT_EQ(dir.Read("odd.bin"), before);
  read.Reset();
  EXPECT_EQ(read.GetCell(0, 1, 1), -1);
}

// The block cache: a block is shared only by cells whose ranges are the
// same bytes, and freed once.
TEST(CDicIndex, CachedBlockIsSharedOnlyWithTheSameRange) {
  const std::vector<Word> words = {{154, "абв"_w1251}, {170, "абг"_w1251}, {190, "ав"_w1251}, {200, "б"_w1251}};
  CDicIndex written;
  Build(written, "RUEN", 32, 3, words, 220);
  TempDir dir;
  CDicIndex index;
  Reload(written, index, dir, 4);
  ASSERT_EQ(index.GetMode(), 4);
  Range(index, "абв"_w1251);
  EXPECT_EQ(index.GetCurrentBlock(), nullptr);
  void* block = zq_misc_malloc(19);
  index.SetCurrentBlock(block);
  EXPECT_EQ(index.GetCurrentBlock(), block);
  EXPECT_EQ(index.GetCacheCell(0, 1, 32), block);   // аб: the same 16 bytes
  EXPECT_EQ(index.GetCacheCell(0, 32, 32), nullptr);  // а: the whole letter block
  Range(index, "аб"_w1251);
  EXPECT_EQ(index.GetCurrentBlock(), block);
  Range(index, "а"_w1251);
  EXPECT_EQ(index.GetCurrentBlock(), nullptr);
  index.SetCurrentBlock(zq_misc_malloc(49));

  // A depth-5 index has no cells to cache by: the mode falls back to 0.
  CDicIndex five;
  ASSERT_EQ(five.Init(4, "RU", "S", 32, 0, 5, 768, 0, 0), 1);
  EXPECT_EQ(five.GetMode(), 0);
}

// The cache keeps a cell's block in a row made when its first block is
// stored: every cell, the letter and two-letter cells at a row's end
// among them, holds its own block and no other cell sees it.
TEST(CDicIndex, EveryCacheCellHoldsItsOwnBlock) {
  struct Shape {
    short depth;
    short alphabet;
  };
  for (const Shape shape : {Shape{3, 26}, Shape{2, 26}, Shape{3, 43}}) {
    CDicIndex index;
    ASSERT_EQ(index.Init(4, "DERU", "C", shape.alphabet, 0, shape.depth, 539, 1000, 0), 1);
    ASSERT_EQ(index.GetMode(), 4);
    const short a = shape.alphabet;
    const short z = static_cast<short>(a - 1);
    const short last = shape.depth == 3 ? a : 0;
    std::vector<char> marks(static_cast<std::size_t>(a) * (a + 1) * (a + 1));
    auto mark = [&](short i, short j, short k) { return &marks[(static_cast<std::size_t>(i) * (a + 1) + j) * (a + 1) + k]; };
    const std::vector<std::vector<short>> cells = {{0, 0, 0}, {0, a, last}, {z, a, last}, {z, z, last},
                                                   {5, 7, static_cast<short>(shape.depth == 3 ? 9 : 0)}, {5, 8, 0}};
    for (const auto& c : cells) {
      EXPECT_EQ(index.GetCacheCell(c[0], c[1], c[2]), nullptr);
      index.SetCacheCell(c[0], c[1], c[2], mark(c[0], c[1], c[2]));
    }
    for (const auto& c : cells) EXPECT_EQ(index.GetCacheCell(c[0], c[1], c[2]), mark(c[0], c[1], c[2]));
    // Neighbours in the same row and the next row stay empty.
    if (shape.depth == 3) {
      EXPECT_EQ(index.GetCacheCell(5, 7, 10), nullptr);
    }
    EXPECT_EQ(index.GetCacheCell(5, 9, last), nullptr);
    EXPECT_EQ(index.GetCacheCell(6, 7, last), nullptr);
    // Outside the table: nothing kept, nothing read.
    index.SetCacheCell(a, 0, 0, mark(0, 0, 1));
    EXPECT_EQ(index.GetCacheCell(a, 0, 0), nullptr);
    // A reset empties every cell.
    index.Reset();
    for (const auto& c : cells) EXPECT_EQ(index.GetCacheCell(c[0], c[1], c[2]), nullptr);
  }
}

TEST(CDicIndex, ACacheRowThatCannotBeMadeLeavesItsCellsEmpty) {
  CDicIndex index;
  ASSERT_EQ(index.Init(4, "DERU", "C", 26, 0, 3, 539, 1000, 0), 1);
  char block = 0, other = 0;
  index.SetCacheCell(1, 2, 3, &other);
  {
    zq::ScopedHeapFailure failure(0, 1);
    index.SetCacheCell(4, 5, 6, &block);
    // A row made before takes a block without a new allocation.
    index.SetCacheCell(1, 2, 4, &block);
  }
  EXPECT_EQ(index.GetCacheCell(4, 5, 6), nullptr);
  EXPECT_EQ(index.GetCacheCell(1, 2, 4), &block);
  EXPECT_EQ(index.GetCacheCell(1, 2, 3), &other);
  index.SetCacheCell(4, 5, 6, &block);
  EXPECT_EQ(index.GetCacheCell(4, 5, 6), &block);
}

TEST(CDicIndex, FlatServices) {
  CDicIndex index;
  Build(index, "ENRU", 26, 2, {{154, "ab"}, {170, "b"}}, 200);
  EXPECT_EQ(index.SizeX("ab"), 16);
  EXPECT_EQ(index.SizeX("c"), -1);
  EXPECT_EQ(index.SizeX("Ab"), -1);
  EXPECT_EQ(index.OffsetX("Ab"), -1);
  EXPECT_NE(index.OffsetX("zz"), -1);
  EXPECT_EQ(index.LetterOffsetX('a'), -1);
  EXPECT_EQ(index.LetterNumberX('\0'), 0);
  EXPECT_EQ(index.LetterNumberX('a'), -1);
}

TEST(CDicIndex, WriterReportsNewCells) {
  CDicIndex index;
  Build(index, "ENRU", 26, 2, {}, 0);
  index.SetFileIndex(154, "ab");
  EXPECT_EQ(index.IsIndexChanged(), 1);
  index.SetFileIndex(160, "abc");
  EXPECT_EQ(index.IsIndexChanged(), 0);
  index.SetFileIndex(170, "ac");
  EXPECT_EQ(index.IsIndexChanged(), 1);
  index.SetFileIndex(180, nullptr);
  EXPECT_EQ(index.IsIndexChanged(), 0);
}

}  // namespace
