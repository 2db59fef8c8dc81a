#include "dictionary/dic_steno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_index.h"
#include "platform/test_temp_dir.h"

namespace {

using namespace zq::literals;
using platform::test_support::TempDir;

// The bytes CodeOrfo gives for text.
std::string Code(CGenSteno& coder, const std::string& text) {
  char out[kDicEntryTextMax + 2];
  const short n = coder.CodeOrfo(text.c_str(), out);
  return n > 0 ? std::string(out, static_cast<std::size_t>(n)) : std::string();
}

// A whole front-coded stream of the texts, with its end marker.
std::string Stream(const std::vector<std::string>& texts) {
  CGenSteno coder;
  std::string stream;
  for (const std::string& t : texts) stream += Code(coder, t);
  EXPECT_FALSE(coder.HasRefused());
  return stream + std::string(reinterpret_cast<const char*>(kStenoStreamEnd), sizeof kStenoStreamEnd);
}

std::string Flip(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(c ^ kStenoFlip);
  return out;
}

std::string Zero() { return std::string(1, '\0'); }

std::string Current(const CDicStenoReader& reader) {
  char text[kDicEntryTextMax + 1];
  const char* decoded = reader.Decode(text, sizeof text);
  return decoded != nullptr ? decoded : "<none>";
}

// Every entry from the first on, as the next-entry scan gives them.
std::vector<std::string> ReadAll(CDicStenoReader& reader) {
  std::vector<std::string> texts;
  for (bool more = reader.First(); more; more = reader.Next()) texts.push_back(Current(reader));
  return texts;
}

// A file that holds the bytes, opened for reading.
class StreamFile {
 public:
  explicit StreamFile(const std::string& bytes) {
    dir_.Write("stream.bin", bytes);
    file_.Open((dir_ / "stream.bin").c_str(), SCFile::modeRead);
  }
  SCFile& file() { return file_; }
  // Begins a range over the whole file with a block of that capacity.
  short Begin(CDicStenoReader& reader, std::size_t capacity, long remaining = -1) {
    file_.Seek(0, SCFile::begin);
    block_.assign(capacity, 0);
    return reader.BeginFile(file_, block_.data(), capacity, remaining < 0 ? static_cast<long>(file_.GetLength()) : remaining);
  }

 private:
  TempDir dir_;
  SCFile file_;
  std::vector<unsigned char> block_;
};

void BeginMemory(CDicStenoReader& reader, const std::string& bytes) {
  reader.BeginMemory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

bool Find(CDicStenoReader& reader, const std::string& key, bool kindS = false, bool exact = true) {
  const std::string stored = Flip(key);
  return reader.FindKey(stored.data(), stored.size(), kindS, exact);
}

TEST(CGenSteno, CodesEachEntryAgainstThePreviousOne) {
  CGenSteno coder;
  struct Step {
    const char* text;
    short length;
    char count;
    const char* suffix;
  } steps[] = {{"apple", 6, 0, "apple"}, {"applet", 2, 5, "t"}, {"apply", 2, 4, "y"}, {"bad", 4, 0, "bad"}};
  for (const Step& s : steps) {
    char out[16];
    ASSERT_EQ(coder.CodeOrfo(s.text, out), s.length) << s.text;
    EXPECT_EQ(out[0], s.count);
    EXPECT_EQ(std::string(out + 1), Flip(s.suffix));
    EXPECT_EQ(coder.GetLength(), s.length - 1);
  }
  EXPECT_STREQ(coder.GetPrevious(), "bad");
}

TEST(CGenSteno, SharedPrefixStopsAtSixtyThree) {
  CGenSteno coder;
  const std::string common(70, 'q');
  Code(coder, common + "a");
  const std::string second = Code(coder, common + "b");
  EXPECT_EQ(second[0], 63);
  EXPECT_EQ(second.substr(1), Flip("qqqqqqqb"));
}

TEST(CGenSteno, EmptyTextWritesNothingAndKeepsThePreviousText) {
  CGenSteno coder;
  Code(coder, "apple");
  char out[8] = "x";
  EXPECT_EQ(coder.CodeOrfo("", out), 0);
  EXPECT_EQ(out[0], '\0');
  EXPECT_EQ(coder.CodeOrfo(nullptr, out), 0);
  EXPECT_EQ(Code(coder, "apples")[0], 5);
  coder.Start();
  EXPECT_EQ(Code(coder, "apples")[0], 0);
  EXPECT_EQ(Code(coder, "ßa"_w1252)[0], 0);  // shares nothing with "apples"
  coder.Start();
  EXPECT_EQ(Code(coder, "ßa"_w1252)[0], 1);  // the first entry is coded against ß
}

TEST(CGenSteno, SizedOutputThatDoesNotFitIsRefused) {
  CGenSteno coder;
  char out[4];
  EXPECT_EQ(coder.CodeOrfo("abc", out, sizeof out), kStenoRefused);
  EXPECT_EQ(out[0], '\0');
  EXPECT_FALSE(coder.HasRefused());  // the text itself could be coded
  EXPECT_EQ(coder.CodeOrfo("ab", out, sizeof out), 3);
  EXPECT_EQ(coder.CodeOrfo("abc", out, sizeof out), 2);  // still coded against "ab"
}

// Pairs of entries coded one after the other and read back: by the key scan
// and the next-entry scan, from memory and across every block boundary of a
// file. A text with a character 0x80-0xBF is refused, never written wrong.
TEST(CGenSteno, EntryPairsRoundTrip) {
  struct Pair {
    std::string first;
    std::string second;
    bool codable;
  } pairs[] = {
      {"apple", "applet", true},
      {"ab", "a", true},
      {"5x", "6a", true},  // 00 B6: once the end-of-block mark, now just an entry
      {"x*n", "6*n", true},
      {"ab*n", "abc*n", true},
      {"ßa"_w1252, "ßb"_w1252, true},
      {"дом*n"_w1251, "дома*n"_w1251, true},
      {"été"_w1252, "étés"_w1252, true},
      {std::string(80, 'a'), std::string(80, 'a') + "b", true},
      {"ель"_w1251, "ёлка"_w1251, false},
      {"a", "«a»"_w1251, false},
      {"nut", "œuf"_w1252, false},
      {"a", "a—b"_w1252, false},
      {"a", "a¶"_w1252, false},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.second);
    CGenSteno coder;
    const std::string first = Code(coder, p.first);
    ASSERT_FALSE(first.empty());
    char out[kDicEntryTextMax + 2] = "garbage";
    const short n = coder.CodeOrfo(p.second.c_str(), out);
    EXPECT_EQ(CGenSteno::IsCodable(p.second.c_str()), p.codable);
    if (!p.codable) {
      EXPECT_EQ(n, kStenoRefused);
      EXPECT_EQ(out[0], '\0');
      EXPECT_TRUE(coder.HasRefused());
      EXPECT_EQ(coder.GetPrevious(), p.first);
      continue;
    }
    ASSERT_GT(n, 0);
    const std::string bytes = Stream({p.first, p.second});
    EXPECT_EQ(bytes.substr(0, first.size() + n), first + std::string(out, static_cast<std::size_t>(n)));

    CDicStenoReader reader;
    BeginMemory(reader, bytes);
    EXPECT_EQ(ReadAll(reader), (std::vector<std::string>{p.first, p.second}));
    // A first text that begins with the second is found by its key first.
    const std::string& found = p.first.compare(0, p.second.size(), p.second) == 0 ? p.first : p.second;
    BeginMemory(reader, bytes);
    EXPECT_TRUE(Find(reader, p.second));
    EXPECT_EQ(Current(reader), found);

    // A block holds at least one entry and the count byte after it.
    StreamFile file(bytes);
    for (std::size_t capacity = std::max(p.first.size(), p.second.size()) + 2; capacity <= bytes.size() + 1;
         ++capacity) {
      ASSERT_EQ(file.Begin(reader, capacity), 0);
      EXPECT_EQ(ReadAll(reader), (std::vector<std::string>{p.first, p.second})) << capacity;
      ASSERT_EQ(file.Begin(reader, capacity), 0);
      EXPECT_TRUE(Find(reader, p.second)) << capacity;
      EXPECT_EQ(Current(reader), found);
    }
  }
}

// A sorted dictionary read from its file through blocks of every size from
// the longest entry up: every entry comes back whole, in order, and each is
// found by its key.
TEST(CDicStenoReader, ScansAcrossEveryBlockBoundary) {
  std::vector<std::string> texts;
  for (const char* w : {"1st", "5x", "6a", "6ab", "a", "a-b", "ab", "abacus", "abc", "b", "ba", "bad", "bade", "c"})
    texts.push_back(std::string(w) + "*n ");
  const std::string bytes = Stream(texts);
  StreamFile file(bytes);
  CDicStenoReader reader;
  for (std::size_t capacity = 12; capacity <= bytes.size() + 2; ++capacity) {
    SCOPED_TRACE(capacity);
    ASSERT_EQ(file.Begin(reader, capacity), 0);
    EXPECT_EQ(ReadAll(reader), texts);
    EXPECT_FALSE(reader.Next());
    for (const std::string& t : texts) {
      ASSERT_EQ(file.Begin(reader, capacity), 0);
      const std::string key = t.substr(0, t.find('*') + 1);
      ASSERT_TRUE(Find(reader, key)) << key;
      EXPECT_EQ(Current(reader), t);
    }
    // The entry after a found one comes next.
    ASSERT_EQ(file.Begin(reader, capacity), 0);
    ASSERT_TRUE(Find(reader, "ab*"));
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(Current(reader), "abacus*n ");
    for (const char* missing : {"0*", "6*", "aa*", "abd*", "bb*", "d*", "zz*"}) {
      ASSERT_EQ(file.Begin(reader, capacity), 0);
      EXPECT_FALSE(Find(reader, missing)) << missing;
      EXPECT_EQ(reader.GetError(), 0);
    }
  }
}

// A count byte says 63 for any longer shared prefix: the key scan still
// follows keys that match beyond it, and still stops once they are passed.
TEST(CDicStenoReader, KeysLongerThanTheCountLimit) {
  const std::string a(70, 'a');
  const std::vector<std::string> texts = {a + "*1", a + "b*2", a + "bc*3", a + "c*4", std::string(66, 'a') + "d*5"};
  const std::string bytes = Stream(texts);
  CDicStenoReader reader;
  for (const std::string& t : texts) {
    BeginMemory(reader, bytes);
    ASSERT_TRUE(Find(reader, t.substr(0, t.find('*') + 1))) << t;
    EXPECT_EQ(Current(reader), t);
  }
  for (const std::string& missing : {a + "bb*", a + "a*", a + "d*", std::string(66, 'a') + "c*"}) {
    BeginMemory(reader, bytes);
    EXPECT_FALSE(Find(reader, missing)) << missing;
  }
}

TEST(CDicStenoReader, RangeThatEndsBeforeTheEndMarker) {
  // A range of the letter index ends where the next cell's entries begin.
  const std::string all = Stream({"ab*1", "abc*2", "b*3"});
  const std::string range = all.substr(0, all.find(std::string(1, '\0') + Flip("b*3")));
  CDicStenoReader reader;
  BeginMemory(reader, range);
  EXPECT_TRUE(Find(reader, "abc*"));
  EXPECT_EQ(Current(reader), "abc*2");
  EXPECT_FALSE(reader.Next());
  BeginMemory(reader, range);
  EXPECT_FALSE(Find(reader, "b*"));
  EXPECT_EQ(reader.GetError(), 0);
}

TEST(CDicStenoReader, HeadwordDictionariesMatchWholeHeadwords) {
  const std::string bytes = Stream({"ab", "abc", "b"});
  CDicStenoReader reader;
  BeginMemory(reader, bytes);
  EXPECT_TRUE(Find(reader, "ab", true, true));
  EXPECT_EQ(Current(reader), "ab");
  BeginMemory(reader, bytes);
  EXPECT_TRUE(Find(reader, "abc", true, true));
  BeginMemory(reader, bytes);
  EXPECT_FALSE(Find(reader, "a", true, true));
  BeginMemory(reader, bytes);
  EXPECT_TRUE(Find(reader, "a", true, false));
  EXPECT_EQ(Current(reader), "ab");
}

TEST(CDicStenoReader, WholeEntriesAreFoundBehindAWordCombination) {
  // Whole entries stand in the order of their keys: a word combination
  // follows its first word, before the longer headwords that begin with that
  // word and a blank, so "ab zz" comes before "ab a" and "ab zy".
  const std::string bytes = Stream({"ab*Ny", "ab zz*$x", "ab a*Nx", "ab zy*Nx", "abc*Nz"});
  StreamFile file(bytes);
  CDicStenoReader reader;
  struct Case {
    const char* key;
    const char* found;  // null: not found
  } cases[] = {{"ab*", "ab*Ny"},          {"ab zz*", "ab zz*$x"}, {"ab a*", "ab a*Nx"},
               {"ab zy*", "ab zy*Nx"},    {"abc*", "abc*Nz"},     {"ab zx*", nullptr},
               {"ab b*", nullptr},        {"abd*", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    for (const bool inMemory : {true, false}) {
      if (inMemory) {
        BeginMemory(reader, bytes);
      } else {
        ASSERT_EQ(file.Begin(reader, 8), 0);
      }
      EXPECT_EQ(Find(reader, c.key), c.found != nullptr);
      if (c.found != nullptr) {
        EXPECT_EQ(Current(reader), c.found);
      }
      EXPECT_EQ(reader.GetError(), 0);
    }
  }
}

TEST(CDicStenoReader, KeysThatCannotBeStoredFindNothing) {
  const std::string bytes = Stream({"ab", "b"});
  CDicStenoReader reader;
  BeginMemory(reader, bytes);
  const std::string yo = "ёж"_w1251;
  char stored[8];
  EXPECT_EQ(CDicStenoReader::StoreText(yo.c_str(), stored, sizeof stored), -1);
  EXPECT_EQ(CDicStenoReader::StoreText("abcdefgh", stored, sizeof stored), -1);
  EXPECT_EQ(CDicStenoReader::StoreText("ab", stored, sizeof stored), 2);
  EXPECT_EQ(std::string(stored), Flip("ab"));
  EXPECT_FALSE(reader.FindKey(yo.data(), yo.size(), false, true));
  EXPECT_EQ(reader.GetError(), 0);
}

// Bytes that are no stream, a stream cut short, a file shorter than its
// range: an error or nothing found, never a read outside the bytes.
TEST(CDicStenoReader, BrokenStreamsGiveErrors) {
  struct Case {
    std::string bytes;
    short error;
    std::vector<std::string> entries;
  } cases[] = {
      {"A", zq::kDicErrorFormat, {}},                                          // no count byte first
      {Zero() + Flip("A") + '\5' + Flip("B"), zq::kDicErrorFormat, {"A"}},      // shares more than there was
      {Zero() + Flip("AB"), 0, {"AB"}},                              // cut in the middle: what is there
      {Zero() + Zero() + char(kStenoEndMark), 0, {}},                // an empty dictionary
      {std::string(), 0, {}},
      {Zero(), 0, {}},
  };
  for (const Case& c : cases) {
    CDicStenoReader reader;
    std::vector<unsigned char> exact(c.bytes.begin(), c.bytes.end());
    reader.BeginMemory(exact.data(), exact.size());
    EXPECT_EQ(ReadAll(reader), c.entries);
    EXPECT_EQ(reader.GetError(), c.error);
    reader.BeginMemory(exact.data(), exact.size());
    EXPECT_FALSE(Find(reader, "Z"));
  }

  // An entry longer than the block cannot be read.
  const std::string bytes = Stream({std::string(40, 'a'), std::string(40, 'b')});
  StreamFile file(bytes);
  CDicStenoReader reader;
  ASSERT_EQ(file.Begin(reader, 30), 0);
  EXPECT_FALSE(reader.First());
  EXPECT_EQ(reader.GetError(), zq::kDicErrorFormat);

  // The file ends before the range: 195 at the first read or at a refill.
  ASSERT_EQ(file.Begin(reader, 128, static_cast<long>(bytes.size()) + 10), zq::kDicErrorFile);
  EXPECT_FALSE(reader.First());
  ASSERT_EQ(file.Begin(reader, 50, static_cast<long>(bytes.size()) + 10), 0);
  EXPECT_EQ(ReadAll(reader), std::vector<std::string>{std::string(40, 'a')});
  EXPECT_EQ(reader.GetError(), zq::kDicErrorFile);
  EXPECT_EQ(zq_dict_dic_errno(), zq::kDicErrorFile);

  EXPECT_EQ(reader.BeginFile(file.file(), nullptr, 0, 10), zq::kDicErrorArgument);
  EXPECT_FALSE(reader.First());
}

TEST(DicWriteEntryStream, FrontCodesWhenEveryEntryCanBeStored) {
  TempDir dir;
  const char* entries[] = {"1990*n", "Abc*n", "ab*n", "abc*n", "b*n"};
  SCFile file((dir / "d.bin").c_str(), SCFile::modeCreate | SCFile::modeReadWrite);
  file.Seek(154, SCFile::begin);
  CDicIndex index('W');
  ASSERT_EQ(index.Init(0, "ENRU", "C", 26, 0, 2, 539, 0, 0), 1);
  bool frontCoded = false;
  EXPECT_EQ(DicWriteEntryStream(file, index, entries, nullptr, 5, false, true, &frontCoded), 4);  // Abc is no headword
  EXPECT_TRUE(frontCoded);
  const std::string bytes = dir.Read("d.bin").substr(154);
  EXPECT_EQ(bytes, Stream({"1990*n", "ab*n", "abc*n", "b*n"}));
  EXPECT_EQ(index.GetCell(0, 26), 154);  // the digit entry opens the first row
  EXPECT_EQ(index.GetCell(0, 1), 154 + static_cast<long>(Stream({"1990*n"}).size()) - 3);
}

// A dictionary with an entry that front coding would corrupt is written
// plain, entry for entry.
TEST(DicWriteEntryStream, EntryWithYoIsWrittenPlain) {
  TempDir dir;
  const std::string yo = "ель*ёлка"_w1251;
  const char* entries[] = {"ежи*n"_w1251, "ель*n"_w1251, yo.c_str()};
  SCFile file((dir / "d.bin").c_str(), SCFile::modeCreate | SCFile::modeReadWrite);
  CDicIndex index('W');
  ASSERT_EQ(index.Init(0, "RUEN", "C", 32, 0, 2, 539, 0, 0), 1);
  bool frontCoded = true;
  EXPECT_EQ(DicWriteEntryStream(file, index, entries, nullptr, 3, false, true, &frontCoded), 3);
  EXPECT_FALSE(frontCoded);
  EXPECT_EQ(dir.Read("d.bin"), "\n" + std::string(entries[0]) + "\n" + entries[1] + "\n" + yo + "\n\n");
  EXPECT_EQ(index.GetCell(5, 32), 0);
  EXPECT_EQ(index.GetCell(5, 11), static_cast<long>(std::strlen(entries[0])) + 1);

  // Headword dictionaries code the headwords only.
  const char* full[] = {"ab*n", "b*n"};
  const char* heads[] = {"ab", "b"};
  SCFile second((dir / "s.bin").c_str(), SCFile::modeCreate | SCFile::modeReadWrite);
  CDicIndex five('W');
  ASSERT_EQ(five.Init(0, "EN", "S", 26, 0, 5, 768, 0, 0), 1);
  EXPECT_EQ(DicWriteEntryStream(second, five, full, heads, 2, true, true, &frontCoded), 2);
  EXPECT_TRUE(frontCoded);
  EXPECT_EQ(dir.Read("s.bin"), Stream({"ab", "b"}));
}

}  // namespace
