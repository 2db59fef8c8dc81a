/*
 * Writes small dictionary files with WriteDicFixture into a temporary folder and checks the bytes
 * on disk against values worked out by hand. ReadAll loads a file, DecodeFrontCoded or ReadPlain
 * splits its entry stream, and ResolveExtra puts bodies from the extra block back into their
 * entries. IndexReader goes through CDicIndex instead, so the index is tested together with its
 * reader. The header returned in DicFixture tells these helpers where the entries end and the
 * index begins. The last test compares a whole file with a stored one.
 */
#include "dictionary/testing/dic_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/sc_file.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_header.h"
#include "dictionary/dic_index.h"
#include "dictionary/dic_password.h"
#include "platform/test_temp_dir.h"

namespace {

using namespace zq::literals;
using platform::test_support::TempDir;
using zq::test_support::DicFixture;
using zq::test_support::DicFixtureOptions;
using zq::test_support::DicLines;
using zq::test_support::WriteDicFixture;

std::string FixtureDir() { return std::string(ZQ_SOURCE_DIR) + "/dictionary/testdata/"; }

// A file that cannot be opened gives an empty string, the same as an empty file, so the callers'
// comparisons have to notice it.
std::string ReadAll(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  std::string bytes;
  if (f == nullptr) return bytes;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) != 0;) bytes.append(buf, n);
  std::fclose(f);
  return bytes;
}

// The entries of a front-coded stream, decoded byte by byte: the oracle
// for what the coder wrote. Stops at 00 00 1A; fails the test on anything
// that is no front-coded entry.
std::vector<std::string> DecodeFrontCoded(const std::string& bytes, std::size_t from, std::size_t to) {
  std::vector<std::string> entries;
  // Coder and decoder must start from the same imagined previous entry. This one is a single byte,
  // DF, so the first entry can reuse at most one character.
  std::string previous = "ß"_w1252;
  std::size_t p = from;
  while (p < to) {
    const auto count = static_cast<unsigned char>(bytes[p++]);
    // A count of 0 may also open a real entry, so the next two bytes decide. Entry text has bytes
    // of 64 and above, so a second 00 cannot be text. The bound p + 1 < to still holds when 1A is
    // the last byte before to.
    if (count == 0 && p + 1 < to && bytes[p] == '\0' && bytes[p + 1] == '\x1a') return entries;
    // Counts stay below 64 and text bytes at 64 or above, which is how the loop below finds the
    // end of an entry. Text is stored with its top bit flipped: 'c' (63 hex) becomes E3, but ё of
    // Windows-1251 (B8) would become 38 hex, which is 56 and would read as a count. Characters 80
    // to BF hex therefore cannot be front-coded.
    EXPECT_LT(count, 64);
    EXPECT_LE(count, previous.size());
    std::string text = previous.substr(0, count);
    while (p < to && static_cast<unsigned char>(bytes[p]) >= 64) text += static_cast<char>(bytes[p++] ^ 0x80);
    entries.push_back(text);
    previous = text;
  }
  ADD_FAILURE() << "front-coded stream without its end";
  return entries;
}

// The entries of a plain stream and the offset of the line feed before
// each: every entry after a line feed, two line feeds at the end.
struct PlainEntry {
  // Position of the line feed, not of the first letter. The index offsets count from there too, so
  // the two can be compared directly.
  std::size_t offset;
  std::string text;
};
std::vector<PlainEntry> ReadPlain(const std::string& bytes, std::size_t from, std::size_t to) {
  std::vector<PlainEntry> entries;
  std::size_t p = from;
  while (p < to && bytes[p] == '\n') {
    const std::size_t end = bytes.find('\n', p + 1);
    // The search runs over the whole file and could find a 0A byte behind the entries, hence the
    // test against to.
    if (end == std::string::npos || end > to) break;
    if (end == p + 1) return entries;  // the second line feed of the end marker
    entries.push_back({p, bytes.substr(p + 1, end - p - 1)});
    // One line feed both ends an entry and introduces the next, so p moves to it and not past it.
    p = end;
  }
  ADD_FAILURE() << "plain stream without its end marker";
  return entries;
}

// The body that an entry's stored hexadecimal offset stands for.
std::string ResolveExtra(const std::string& stored, const std::string& extra) {
  // The step of 2 passes the last star and the letter after it, such as N.
  const std::size_t star = stored.rfind('*');
  std::size_t begin = star + 2;
  // A bracketed note stays in the entry and the offset comes after it: in кот*N[gram]4\ref it is
  // the 4 between the bracket and the backslash.
  if (begin < stored.size() && stored[begin] == '[') begin = stored.find(']', begin) + 1;
  const std::size_t end = std::min(stored.find('\\', begin), stored.size());
  if (begin >= end) return stored;
  const std::size_t offset = std::stoul(stored.substr(begin, end - begin), nullptr, 16);
  EXPECT_LT(offset, extra.size());
  // A body ends with a NUL in the extra block, so the string built from the pointer stops there.
  // With six, NUL, cat, NUL in the block, offset 4 gives cat.
  return stored.substr(0, begin) + std::string(extra.c_str() + offset) + stored.substr(end);
}

// The index of a written dictionary, read back the way an open reads it.
class IndexReader {
 public:
  explicit IndexReader(const DicFixture& dic) {
    const tagDIC_FILE_HEADER& h = dic.header;
    ok_ = index_.Init(0, h.language, h.kind, static_cast<short>(h.alphabetSize), 0, static_cast<short>(h.indexDepth),
                      h.format, h.indexOffset, h.recordCount) != 0;
    SCFile file(dic.path.c_str(), SCFile::modeRead);
    ok_ = ok_ && file.Seek(h.indexOffset, SCFile::begin) == h.indexOffset && index_.Read(file) == 0;
  }
  bool ok() const { return ok_; }
  // The first byte and the length of the range where a word's entries lie.
  std::pair<long, long> Range(const std::string& word) {
    // SelectPrefix has to come first, since the two calls below ask about the prefix it chose. A
    // refused word gives {-1, 0}, and a negative offset gives length 0, so callers can test the
    // offset alone.
    if (!index_.SelectPrefix(word.c_str())) return {-1, 0};
    const long offset = index_.GetPrefixOffset();
    return {offset, offset < 0 ? 0 : index_.GetRangeSize()};
  }

 private:
  CDicIndex index_{'R'};
  bool ok_ = false;
};

// Pins the option defaults down to the byte: just description, id and password are set here. Of
// the four lines, the capitalised Dog is expected to be missing from both stream and count.
TEST(DicFixture, PlainDictionaryInWriterOrder) {
  TempDir dir;
  const std::vector<std::string> entries =
      DicLines({"cat*Nкот"_w1251, "Dog*Nwritten only in lower case", "dog*Nсобака"_w1251, "dove*Nголубь"_w1251});
  DicFixtureOptions options;
  options.description = "test dictionary";
  // Ten characters for an 8-byte field: the header is expected to keep ID-12345, without a NUL.
  options.id = "ID-12345678";
  options.password = "pw";
  const DicFixture dic = WriteDicFixture(dir / "baseenru.dic", entries, options);
  ASSERT_FALSE(dic.path.empty());
  EXPECT_FALSE(dic.frontCoded);
  EXPECT_EQ(dic.entries, 3);

  tagDIC_FILE_HEADER h;
  ASSERT_EQ(DicHeaderOpen(dic.path.c_str(), &h, nullptr), 0);
  EXPECT_EQ(std::memcmp(&h, &dic.header, sizeof h), 0);
  const std::string bytes = ReadAll(dic.path);
  const std::string stream = "\ncat*Nкот\ndog*Nсобака\ndove*Nголубь\n\n"_w1251;
  EXPECT_EQ(bytes.substr(154, stream.size()), stream);
  // The entries take 9 + 12 + 13 bytes and the end marker 2, so end is 154 + 36 = 190. With the
  // 2808 bytes of the table the file is 2998 bytes long.
  const std::uint32_t end = static_cast<std::uint32_t>(154 + stream.size());
  constexpr std::uint32_t kTable = 26 * 27 * 4;  // depth 2, 26 letters: to the end of the file

  // Every byte of the header as the writer sets it.
  tagDIC_FILE_HEADER expected;
  // DicHeaderStart leaves time, checksum, id, description, password and the extra-block fields as
  // they are, so the buffer must be zero before it. The time can be set first for the same reason.
  std::memset(&expected, 0, sizeof expected);
  expected.time = 1700000000;
  DicHeaderStart(&expected, "ENRU", "C", 'W', 538, 2, 0);
  expected.entryCount = 3;
  // Even without an extra block this offset names the byte after the end marker, where the index
  // starts as well.
  expected.extraOffset = end;
  expected.indexOffset = static_cast<std::int32_t>(end);
  expected.fileLength = end + kTable;
  std::memcpy(expected.description, "test dictionary", 15);
  std::memcpy(expected.id, "ID-12345", 8);
  DicPwSet(expected.password, "pw");
  expected.checksum = zq_dict_set_csd(&expected);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&h), sizeof h),
            std::string(reinterpret_cast<const char*>(&expected), sizeof h));
  EXPECT_EQ(bytes.size(), end + kTable);

  IndexReader index(dic);
  ASSERT_TRUE(index.ok());
  // One line feed and the 8 bytes of cat*Nкот. The length is exact because no other entry begins
  // with ca; dog and dove share do, so for them just the start of the range is compared.
  EXPECT_EQ(index.Range("cat"), (std::pair<long, long>(154, 1 + 8)));
  EXPECT_EQ(index.Range("dog").first, 154 + 9);
}

TEST(DicFixture, FrontCodedWithBodiesInTheExtraBlock) {
  TempDir dir;
  // The typographic dash cannot be front-coded; in a body it goes to the
  // extra block and the dictionary stays front-coded. 6*N shares nothing
  // with the text before it, so its stored form begins 00 B6.
  const std::vector<std::string> entries =
      DicLines({"6*Nsix", "кот*N[gram]cat\\ref"_w1251, "кошка*Ncat – she"_w1251, "кошки*N"_w1251});
  DicFixtureOptions options;
  options.language = "RUEN";
  options.frontCoded = true;
  options.extraBlock = true;
  const DicFixture dic = WriteDicFixture(dir / "baseruen.dic", entries, options);
  ASSERT_FALSE(dic.path.empty());
  EXPECT_TRUE(dic.frontCoded);
  EXPECT_EQ(dic.entries, 4);
  const tagDIC_FILE_HEADER& h = dic.header;
  EXPECT_EQ(h.format, 539);
  EXPECT_EQ(h.flags, 3);
  EXPECT_EQ(h.alphabetSize, 32);
  EXPECT_EQ(h.entryCount, 4u);
  // The bodies with their NULs take 4 + 4 + 10 = 18 bytes and begin at 0, 4 and 8.
  EXPECT_EQ(dic.extra, std::string("six\0cat\0cat – she\0"_w1251, 18));
  EXPECT_EQ(h.extraSize, dic.extra.size());

  const std::string bytes = ReadAll(dic.path);
  EXPECT_EQ(bytes.substr(h.extraOffset, h.extraSize), dic.extra);
  EXPECT_EQ(bytes.substr(h.extraOffset - 3, 3), std::string("\0\0\x1a", 3));
  EXPECT_EQ(bytes.substr(154, 2), std::string("\0\xb6", 2));
  const std::vector<std::string> stored = DecodeFrontCoded(bytes, 154, h.extraOffset);
  // The bracketed text and the part from the backslash on remain in the entry; the body between
  // them gives way to its hexadecimal offset. The entry кошки has no body and gets no number.
  const std::vector<std::string> expected =
      DicLines({"6*N0", "кот*N[gram]4\\ref"_w1251, "кошка*N8"_w1251, "кошки*N"_w1251});
  EXPECT_EQ(stored, expected);
  ASSERT_EQ(stored.size(), entries.size());
  for (std::size_t n = 0; n < stored.size(); ++n) EXPECT_EQ(ResolveExtra(stored[n], dic.extra), entries[n]);

  // An ё in a headword cannot leave the stream: the dictionary is written
  // plain, with the bodies in place and no extra block.
  const std::vector<std::string> withYo = DicLines({"ёж*Nhedgehog"_w1251, "кот*Ncat"_w1251});
  const DicFixture plain = WriteDicFixture(dir / "plainruen.dic", withYo, options);
  ASSERT_FALSE(plain.path.empty());
  EXPECT_FALSE(plain.frontCoded);
  // The format stays 539 although both flags are off, so a reader has to look at the flags to tell
  // plain entries from coded ones.
  EXPECT_EQ(plain.header.flags, 0);
  EXPECT_EQ(plain.header.format, 539);
  EXPECT_EQ(plain.header.extraSize, 0u);
  EXPECT_TRUE(plain.extra.empty());
  const std::string plainBytes = ReadAll(plain.path);
  const std::vector<PlainEntry> lines = ReadPlain(plainBytes, 154, plain.header.extraOffset);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, withYo[0]);
  EXPECT_EQ(lines[1].text, withYo[1]);
  EXPECT_EQ(plain.header.indexOffset, static_cast<std::int32_t>(plain.header.extraOffset));
}

// Depth and format are not set in the options: kind 'S' is expected to bring depth 5 and format
// 768 by itself, and to store headwords without the star and what follows it.
TEST(DicFixture, KindSCodesHeadwordsWithADepth5Index) {
  TempDir dir;
  const std::vector<std::string> entries = DicLines({"аб*Nx"_w1251, "абв*Ny"_w1251, "бв*Nz"_w1251});
  DicFixtureOptions options;
  options.language = "RU";
  options.kind = 'S';
  options.frontCoded = true;
  const DicFixture dic = WriteDicFixture(dir / "spell.dis", entries, options);
  ASSERT_FALSE(dic.path.empty());
  EXPECT_TRUE(dic.frontCoded);
  EXPECT_EQ(dic.header.format, 768);
  EXPECT_EQ(dic.header.indexDepth, 5);
  EXPECT_EQ(dic.header.flags, 1);
  EXPECT_EQ(dic.header.recordCount, 3u);
  const std::string bytes = ReadAll(dic.path);
  // The depth-5 index is a run of 8-byte records up to the end of the file, here 24 bytes.
  EXPECT_EQ(bytes.size() - dic.header.indexOffset, 3u * 8);
  const std::vector<std::string> expected = DicLines({"аб"_w1251, "абв"_w1251, "бв"_w1251});
  EXPECT_EQ(DecodeFrontCoded(bytes, 154, dic.header.extraOffset), expected);
  IndexReader index(dic);
  ASSERT_TRUE(index.ok());
  EXPECT_EQ(index.Range("аб"_w1251).first, 154);
}

TEST(DicFixture, OlderFormsAndNoIndex) {
  TempDir dir;
  const std::vector<std::string> entries = {"ab*Nx", "b*Ny"};
  DicFixtureOptions options;
  options.form = kDicHeaderOldest;
  options.description = "old";
  const DicFixture oldest = WriteDicFixture(dir / "oldest.dic", entries, options);
  ASSERT_FALSE(oldest.path.empty());
  const std::string bytes = ReadAll(oldest.path);
  EXPECT_EQ(bytes.substr(0, 40), DicHeaderSignature(kDicHeaderOldest));
  // The 12 bytes are 1 + 5 and 1 + 4 for the two entries, and the first line feed of the end
  // marker. The second is byte 136, so the index starts at 137.
  EXPECT_EQ(bytes.substr(124, 12), "\nab*Nx\nb*Ny\n");
  EXPECT_EQ(bytes[136], '\n');
  tagDIC_FILE_HEADER h;
  // DicHeaderOpen takes the current form alone; the same file passes below through DicHeaderRead
  // with olderForms set.
  EXPECT_EQ(DicHeaderOpen(oldest.path.c_str(), &h, nullptr), zq::kDicErrorFormat);
  SCFile file(oldest.path.c_str(), SCFile::modeRead);
  ASSERT_EQ(DicHeaderRead(file, 1, &h), 0);
  // The fixture hands back the converted header, not the 124 bytes on disk.
  EXPECT_EQ(std::memcmp(&h, &oldest.header, sizeof h), 0);
  EXPECT_EQ(h.firstEntry, 124u);
  EXPECT_EQ(h.format, 256);
  EXPECT_STREQ(h.language, "ENRU");
  EXPECT_STREQ(h.kind, "C");
  EXPECT_EQ(std::string(h.description, 3), "old");
  EXPECT_EQ(h.indexOffset, 124 + 12 + 1);
  IndexReader index(oldest);
  ASSERT_TRUE(index.ok());
  EXPECT_EQ(index.Range("b").first, 124 + 6);

  options.form = kDicHeaderIntermediate;
  const DicFixture intermediate = WriteDicFixture(dir / "intermediate.dic", entries, options);
  ASSERT_FALSE(intermediate.path.empty());
  EXPECT_EQ(DicHeaderOpen(intermediate.path.c_str(), &h, nullptr), zq::kDicErrorFormat);
  SCFile file2(intermediate.path.c_str(), SCFile::modeRead);
  ASSERT_EQ(DicHeaderRead(file2, 1, &h), 0);
  EXPECT_EQ(std::string(h.signature, 44), DicHeaderSignature(kDicHeaderIntermediate));

  DicFixtureOptions noIndex;
  noIndex.index = false;
  noIndex.patchHeader = [](tagDIC_FILE_HEADER& header) { header.access = 'R'; };
  const DicFixture plain = WriteDicFixture(dir / "noindex.dic", entries, noIndex);
  ASSERT_FALSE(plain.path.empty());
  EXPECT_EQ(plain.header.indexOffset, 0);
  EXPECT_EQ(plain.header.fileLength, 154u + 12 + 1);
  ASSERT_EQ(DicHeaderOpen(plain.path.c_str(), &h, nullptr), 0);
  EXPECT_EQ(h.access, 'R');
}

// Every entry of a dictionary lies inside the range that the index gives
// for its headword, for the three alphabets and the depths they are used
// with; the first entry of each prefix starts its range.
TEST(DicFixture, IndexRangesHoldEveryEntry) {
  struct Case {
    const char* language;
    char kind;
    unsigned short depth;
    std::vector<std::string> entries;  // in the index alphabet's order
  };
  // '~' sorts after the letters: "ab~" and "b~" come behind the cells the
  // index starts for "abd" and "ba".
  const std::vector<std::string> english = {"1a*N", "a*N",   "ab*N", "abc*N", "abd*N", "ab~*N", "ac*N", "b*N",
                                            "ba*N", "bab*N", "b~*N", "c-d*N", "ca*N",  "cab*N", "z*N",  "zz*N"};
  const std::vector<std::string> russian =
      DicLines({"1а*N"_w1251, "а*N"_w1251, "аб*N"_w1251, "абв*N"_w1251, "абг*N"_w1251, "ав*N"_w1251, "б*N"_w1251,
                "ба*N"_w1251, "баб*N"_w1251, "в-г*N"_w1251, "я*N"_w1251});
  const std::vector<std::string> french =
      DicLines({"a*N"_w1252, "ab*N"_w1252, "à*N"_w1252, "àb*N"_w1252, "âc*N"_w1252, "ça*N"_w1252, "çà*N"_w1252,
                "é*N"_w1252, "œuf*N"_w1252, "zèbre*N"_w1252, "zèbres*N"_w1252});
  // Depths 2 and 3 run over the same words for the three alphabets. Depth 5 goes with kind 'S',
  // with words shorter than five letters, of exactly five, and of six.
  const Case cases[] = {
      {"ENRU", 'C', 2, english},
      {"ENRU", 'C', 3, english},
      {"RUEN", 'C', 2, russian},
      {"RUEN", 'C', 3, russian},
      {"FRRU", 'C', 2, french},
      {"FRRU", 'C', 3, french},
      {"RU", 'S', 5,
       DicLines({"а*N"_w1251, "аб*N"_w1251, "абвгд*N"_w1251, "абвгде*N"_w1251, "б*N"_w1251, "ба*N"_w1251})},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " depth " + std::to_string(c.depth));
    DicFixtureOptions options;
    options.language = c.language;
    options.kind = c.kind;
    options.depth = c.depth;
    const DicFixture dic = WriteDicFixture(dir / "d.dic", c.entries, options);
    ASSERT_FALSE(dic.path.empty());
    const std::string bytes = ReadAll(dic.path);
    const std::vector<PlainEntry> lines = ReadPlain(bytes, 154, dic.header.extraOffset);
    ASSERT_EQ(lines.size(), c.entries.size());
    IndexReader index(dic);
    ASSERT_TRUE(index.ok());
    for (const PlainEntry& line : lines) {
      SCOPED_TRACE(line.text);
      // In a line without a star rfind gives npos, and substr then keeps the whole line as the
      // headword.
      const std::string word = line.text.substr(0, line.text.rfind('*'));
      const auto [offset, length] = index.Range(word);
      ASSERT_GE(offset, 154);
      EXPECT_LE(offset, static_cast<long>(line.offset));
      // The entry takes its line feed and its text: the first English line, 1a*N, fills bytes 154
      // to 158. The range may be longer, because entries with the same prefix share it.
      EXPECT_LE(static_cast<long>(line.offset + 1 + line.text.size()), offset + length);
    }
  }
}

// A whole written dictionary, byte for byte: header, front-coded entries,
// extra block and index. ZQ_UPDATE_GOLDEN=1 writes the golden file anew.
TEST(DicFixture, GoldenFrontCodedDictionary) {
  TempDir dir;
  DicFixtureOptions options;
  options.language = "RUEN";
  options.frontCoded = true;
  options.extraBlock = true;
  options.description = "golden";
  options.id = "GOLD";
  const DicFixture dic = WriteDicFixture(
      dir / "golden.dic",
      {"дом*N[м]house;home"_w1251, "дома*Dat home"_w1251, "домик*Nsmall house"_w1251, "кот*Ncat"_w1251, "я*Pi"_w1251},
      options);
  ASSERT_FALSE(dic.path.empty());
  const std::string golden = FixtureDir() + "golden_front_coded_extra_ruen.dic";
  // A value that begins with 1 turns the update on. The comparison below then reads the fresh
  // copy, so in such a run it proves nothing about the earlier golden file.
  if (const char* update = std::getenv("ZQ_UPDATE_GOLDEN"); update != nullptr && *update == '1') {
    ASSERT_EQ(SCFile::Copy(dic.path.c_str(), golden.c_str()), 1);
  }
  // Equal bytes on every run need a constant time in the header, which the first test pins; a
  // clock value would break this comparison.
  EXPECT_EQ(ReadAll(dic.path), ReadAll(golden));
}

}  // namespace
