#include "kernel/ru_tables.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/cp_literal.h"
#include "kernel/ru_dict.h"
#include "kernel/test_data.h"
#include "platform/checksum_memo.h"

namespace zq::kern {
namespace {

using namespace zq::literals;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::uint64_t Get64(const std::string& b, std::size_t at) {
  std::uint64_t v;
  std::memcpy(&v, b.data() + at, 8);
  return v;
}

template <typename T>
void Put(std::string& b, std::size_t at, T v) {
  std::memcpy(b.data() + at, &v, sizeof v);
}

// The checksum in the header made right again after the payload changed.
void Reseal(std::string& b) {
  const auto* payload = reinterpret_cast<const unsigned char*>(b.data()) + kRuTablesHeaderSize;
  Put<std::uint64_t>(b, 16, b.size() - kRuTablesHeaderSize);
  Put<std::uint64_t>(b, 24, RuTablesChecksum(payload, b.size() - kRuTablesHeaderSize));
}

// A copy of the data with its compact tables written from the JSON ones.
class CompactTables : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(json_.Open(data_.folder(), error, RuDict::Tables::kJson)) << error << "; " << test_support::kFetchHint;
    ASSERT_TRUE(json_.WriteCompactTables(data_.folder(), error)) << error;
    file_ = data_.path(kRuTablesFile);
  }

  // Opens the copy as a translation does; the error when it is refused.
  std::string OpenError() {
    RuDict dict;
    std::string error;
    if (dict.Open(data_.folder(), error)) return "";
    EXPECT_FALSE(dict.is_open());
    return error.empty() ? "(no message)" : error;
  }

  test_support::CopiedRuMorphData data_;
  RuDict json_;
  std::string file_;
};

TEST_F(CompactTables, GiveTheTablesAndAnalysesOfTheJson) {
  RuDict compact;
  std::string error;
  ASSERT_TRUE(compact.Open(data_.folder(), error)) << error;
  EXPECT_TRUE(compact.from_compact_tables());
  EXPECT_FALSE(json_.from_compact_tables());
  EXPECT_TRUE(compact.tables() == json_.tables());
  EXPECT_EQ(compact.tag_count(), 4880u);
  // Every form of a few lexemes, built from each.
  for (auto word : {"котов"_v1251, "шли"_v1251, "наилучший"_v1251, "использовать"_v1251}) {
    RuParse a[16], b[16];
    const std::size_t n = json_.Analyse(word, a, 16);
    ASSERT_EQ(compact.Analyse(word, b, 16), n);
    ASSERT_GT(n, 0u);
    for (std::size_t i = 0; i < n; ++i) {
      char stem[kMaxWord + 1], fa[128], fb[128];
      std::size_t len;
      ASSERT_TRUE(compact.Stem(word, b[i], stem, len));
      EXPECT_EQ(compact.BothAspects(b[i].para), json_.BothAspects(a[i].para));
      for (std::uint16_t f = 0; f < compact.FormCount(b[i].para); ++f) {
        ASSERT_EQ(json_.BuildForm(a[i].para, std::string_view(stem, len), f, fa, sizeof fa),
                  compact.BuildForm(b[i].para, std::string_view(stem, len), f, fb, sizeof fb));
        EXPECT_STREQ(fa, fb);
        EXPECT_EQ(json_.TagId(a[i].para, f), compact.TagId(b[i].para, f));
      }
    }
  }
}

TEST_F(CompactTables, AFolderWithoutThemReadsTheJson) {
  std::filesystem::remove(file_);
  RuDict dict;
  std::string error;
  ASSERT_TRUE(dict.Open(data_.folder(), error)) << error;
  EXPECT_FALSE(dict.from_compact_tables());
  EXPECT_TRUE(dict.tables() == json_.tables());
}

TEST_F(CompactTables, DamagedOnesAreRefusedByName) {
  const std::string good = ReadFile(file_);
  struct Case {
    const char* what;
    std::function<void(std::string&)> spoil;
    const char* says;
  };
  const Case cases[] = {
      {"empty", [](std::string& b) { b.clear(); }, "not a compact table file"},
      {"header cut", [](std::string& b) { b.resize(50); }, "not a compact table file"},
      {"payload cut", [](std::string& b) { b.resize(b.size() - 8); }, "length"},
      {"magic", [](std::string& b) { b[0] = 'X'; }, "not a compact table file"},
      {"payload byte", [](std::string& b) { b[kRuTablesHeaderSize + 1000] ^= 0x20; }, "checksum"},
      {"last byte", [](std::string& b) { b.back() ^= 1; }, "checksum"},
      {"version", [](std::string& b) { b[8] = 1; }, "another version"},
      {"grammeme list", [](std::string& b) { b[32] ^= 1; }, "another grammeme list"},
      {"source size", [](std::string& b) { b[40] ^= 1; }, "other data"},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    c.spoil(bytes);
    WriteFile(file_, bytes);
    const std::string error = OpenError();
    EXPECT_NE(error.find(kRuTablesFile), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find("ketrel-rugram --tables"), std::string::npos) << c.what << ": " << error;
  }
  // Made again, the folder opens.
  RuDict dict;
  std::string error;
  ASSERT_TRUE(json_.WriteCompactTables(data_.folder(), error)) << error;
  EXPECT_TRUE(dict.Open(data_.folder(), error)) << error;
  EXPECT_TRUE(dict.from_compact_tables());
}

TEST_F(CompactTables, DataChangedBesideThemMakesThemStale) {
  // paradigms.array with one prefix number changed keeps its size: its
  // checksum tells.
  {
    std::string para = ReadFile(data_.path("paradigms.array"));
    const std::size_t forms = json_.FormCount(0);
    // The first paradigm's first prefix number: count, size, suffixes, tags.
    const std::size_t at = (2 + 2 * forms) * 2;
    para[at] = static_cast<char>(para[at] == 0 ? 1 : 0);
    WriteFile(data_.path("paradigms.array"), para);
    EXPECT_NE(OpenError().find("made from other data"), std::string::npos);
  }
  // A JSON table of another size.
  {
    test_support::CopiedRuMorphData other;
    std::filesystem::copy_file(file_, other.path(kRuTablesFile));
    WriteFile(other.path("suffixes.json"), ReadFile(other.path("suffixes.json")) + " ");
    RuDict dict;
    std::string error;
    EXPECT_FALSE(dict.Open(other.folder(), error));
    EXPECT_NE(error.find("made from other data"), std::string::npos) << error;
  }
}

TEST_F(CompactTables, AnAutomatonWithFlippedBitsIsRefusedByName) {
  // A bit flipped in an automaton leaves its size and, mostly, its shape:
  // it reads as another word or paradigm. The checksums set-up recorded
  // refuse every such change, and the message sends the user to set the
  // data up again, not to make the tables again over the damage.
  struct Case {
    const char* file;
    std::size_t at;
    unsigned char mask;
  };
  std::vector<Case> cases = {{"words.dawg", 4, 0x01},    {"words.dawg", 100, 0x80},
                             {"words.dawg", 4095, 0x02}, {"prediction-suffixes-0.dawg", 2000, 0x04},
                             {"prediction-suffixes-2.dawg", 9, 0x40}};
  std::mt19937 random(51);
  for (int i = 0; i < 24; ++i)
    cases.push_back({"words.dawg", random() % 4096, static_cast<unsigned char>(1u << (random() % 8))});
  for (const Case& c : cases) {
    const std::string path = data_.path(c.file), good = ReadFile(path);
    std::string bytes = good;
    bytes[c.at] = static_cast<char>(bytes[c.at] ^ c.mask);
    WriteFile(path, bytes);
    const std::string error = OpenError();
    EXPECT_NE(error.find(std::string(c.file) + " is damaged"), std::string::npos) << c.file << " " << c.at << ": " << error;
    EXPECT_NE(error.find("fetch-morphology.sh"), std::string::npos) << error;
    EXPECT_EQ(error.find("ketrel-rugram --tables"), std::string::npos) << error;
    WriteFile(path, good);
  }
  EXPECT_EQ(OpenError(), "");
}

TEST_F(CompactTables, AWrongSumInTheMemoIsWorkedOutAgainNotTakenForDamage) {
  // The memo vouches for files unchanged since a run summed them. One wrong
  // digit in a remembered sum made the intact words.dawg "damaged" on every
  // run until the cache was deleted: a remembered sum that disagrees with
  // the recorded one is only a stale cache, worked out again and replaced.
  std::this_thread::sleep_for(std::chrono::milliseconds(platform::ChecksumMemo::kSettleSeconds * 1000 + 200));
  const std::string path = data_.path("words.dawg");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const auto size = static_cast<std::size_t>(::lseek(fd, 0, SEEK_END));
  std::uint64_t truth = 0;
  ASSERT_TRUE(RuTablesChecksumOfFile(fd, size, truth));
  platform::ChecksumMemo::Stamp stamp;
  ASSERT_TRUE(platform::ChecksumMemo::StampOf(fd, size, stamp));
  platform::ChecksumMemo& memo = platform::ChecksumMemo::Shared();
  memo.Remember(stamp, platform::ChecksumMemo::Kind::kRuFileChecksum, truth ^ 0x100);
  std::uint64_t remembered = 0;
  ASSERT_TRUE(memo.Recall(stamp, platform::ChecksumMemo::Kind::kRuFileChecksum, remembered));
  ASSERT_EQ(remembered, truth ^ 0x100);

  EXPECT_EQ(OpenError(), "");
  ASSERT_TRUE(memo.Recall(stamp, platform::ChecksumMemo::Kind::kRuFileChecksum, remembered));
  EXPECT_EQ(remembered, truth) << "the fresh sum replaces the wrong one";
  ::close(fd);

  // Damage is still damage when the memo is right about nothing.
  std::string bytes = ReadFile(path);
  bytes[100] = static_cast<char>(bytes[100] ^ 0x80);
  WriteFile(path, bytes);
  EXPECT_NE(OpenError().find("words.dawg is damaged"), std::string::npos);
}

// A small table set written and read back: the reader's checks on what
// the checksum cannot vouch for (a file made by a writer with a fault).
TEST(CompactTableContents, ThatCannotBeAreDamagedEvenWithTheRightChecksum) {
  RuTables t;
  t.suffix_offsets = {0, 0, 1, 3};
  t.suffix_text = "аов"_v1251;
  t.tags.push_back(RuTag{GmSet{kNOUN, kmasc}, kNOUN});
  t.para_offsets = {2};
  t.para_sizes = {2};
  t.both_aspects = {0};
  const RuTableSources sources{{10, 20, 30, 16}, 1234};
  // The count word, the paradigm's length word, two forms of three words.
  constexpr std::size_t kWords = 8;
  const std::string good = WriteRuTables(t, sources);
  ASSERT_EQ(good.size(), 232u);
  RuTables out;
  std::string error;
  auto read = [&](const std::string& b, const RuTableSources& s, std::size_t words) {
    return ReadRuTables(reinterpret_cast<const unsigned char*>(b.data()), b.size(), s, words, out, error);
  };
  ASSERT_EQ(read(good, sources, kWords), RuTablesFault::kNone) << error;
  EXPECT_TRUE(out == t);
  // The tables are read in place: from bytes at an odd address they are
  // the same, and the view refuses such bytes rather than misread them.
  std::string shifted = " " + good;
  const auto* odd = reinterpret_cast<const unsigned char*>(shifted.data()) + 1;
  ASSERT_EQ(ReadRuTables(odd, good.size(), sources, kWords, out, error), RuTablesFault::kNone) << error;
  EXPECT_TRUE(out == t);
  RuTableView view;
  std::vector<RuTag> tags;
  if (reinterpret_cast<std::uintptr_t>(odd) % 8 != 0) {
    EXPECT_EQ(ViewRuTables(odd, good.size(), sources, kWords, view, &tags, error), RuTablesFault::kDamaged);
    EXPECT_TRUE(view.suffix_offsets.empty() && tags.empty());
  }
  RuTableSources other = sources;
  other.paradigms_checksum = 1;
  EXPECT_EQ(read(good, other, kWords), RuTablesFault::kStale);
  // An automaton of the recorded size whose bytes changed is damaged data;
  // one of another size is other data.
  other = sources;
  other.automaton_checksums[2] = 7;
  EXPECT_EQ(read(good, other, kWords), RuTablesFault::kDataDamaged);
  EXPECT_NE(error.find("prediction-suffixes-1.dawg is damaged"), std::string::npos) << error;
  other.automaton_sizes[2] = 1;
  EXPECT_EQ(read(good, other, kWords), RuTablesFault::kStale);

  struct Case {
    const char* what;
    std::function<void(std::string&)> spoil;
    std::size_t words = kWords;
  };
  const Case cases[] = {
      {"suffix count too large", [](std::string& b) { Put<std::uint32_t>(b, 80, 0x10000); }},
      {"no tags", [](std::string& b) { Put<std::uint32_t>(b, 84, 0); }},
      {"the reserved word", [](std::string& b) { Put<std::uint32_t>(b, 92, 1); }},
      {"a suffix longer than a word", [](std::string& b) { Put<std::uint32_t>(b, 164, 200); }},
      {"suffix offsets falling", [](std::string& b) { Put<std::uint32_t>(b, 168, 5); }},
      {"first suffix offset", [](std::string& b) { Put<std::uint32_t>(b, 160, 1); }},
      {"suffix text past its section", [](std::string& b) { Put<std::uint32_t>(b, 172, 60); }},
      {"padding not zero", [](std::string& b) { b[180] = 1; }},
      {"a grammeme bit past the list", [](std::string& b) { b[199] = static_cast<char>(0x80); }},
      {"a part of speech past the list", [](std::string& b) { b[200] = static_cast<char>(kGmCount + 1); }},
      {"a paradigm out of its place", [](std::string& b) { Put<std::uint32_t>(b, 208, 3); }},
      {"a paradigm without forms", [](std::string& b) { Put<std::uint16_t>(b, 216, 0); }},
      {"an aspect mark that is no mark", [](std::string& b) { b[224] = 2; }},
      {"a paradigm past paradigms.array", [](std::string&) {}, kWords - 1},
      {"more paradigms than sections", [](std::string& b) { Put<std::uint32_t>(b, 88, 2); }},
      {"a section too many", [](std::string& b) { b.append(8, '\0'); }},
      {"a section too few", [](std::string& b) { b.resize(b.size() - 8); }},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    c.spoil(bytes);
    Reseal(bytes);
    ASSERT_EQ(Get64(bytes, 16), bytes.size() - kRuTablesHeaderSize);
    EXPECT_EQ(read(bytes, sources, c.words), RuTablesFault::kDamaged) << c.what;
    EXPECT_TRUE(out.tags.empty() && out.suffix_offsets.empty() && out.para_offsets.empty()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

// A file the caller knows to be whole (found so before, unchanged since) is
// viewed without summing and walking it again; what it was made from and
// where its sections lie still count.
TEST(CompactTableContents, KnownWholeSkipsTheSumAndTheWalksButNotTheHeader) {
  RuTables t;
  t.suffix_offsets = {0, 0, 1, 3};
  t.suffix_text = "аов"_v1251;
  t.tags.push_back(RuTag{GmSet{kNOUN, kmasc}, kNOUN});
  t.para_offsets = {2};
  t.para_sizes = {2};
  t.both_aspects = {0};
  const RuTableSources sources{{10, 20, 30, 16}, 1234};
  constexpr std::size_t kWords = 8;
  const std::string good = WriteRuTables(t, sources);
  std::string error;
  auto view = [&](const std::string& b, const RuTableSources& s, bool known_whole) {
    std::vector<std::uint64_t> aligned((b.size() + 7) / 8);
    std::memcpy(aligned.data(), b.data(), b.size());
    RuTableView v;
    return ViewRuTables(reinterpret_cast<const unsigned char*>(aligned.data()), b.size(), s, kWords, v, nullptr, error,
                        known_whole);
  };
  EXPECT_EQ(view(good, sources, false), RuTablesFault::kNone) << error;
  EXPECT_EQ(view(good, sources, true), RuTablesFault::kNone) << error;
  // A payload byte changed behind the checksum: caught by the sum, and not
  // looked at when the file is known whole (the stamp would have changed).
  std::string spoilt = good;
  spoilt[224] = 2;
  EXPECT_EQ(view(spoilt, sources, false), RuTablesFault::kDamaged);
  EXPECT_EQ(view(spoilt, sources, true), RuTablesFault::kNone) << error;
  // Other sources, another version, sections that do not fill the file.
  RuTableSources other = sources;
  other.paradigms_checksum = 1;
  EXPECT_EQ(view(good, other, true), RuTablesFault::kStale);
  std::string version = good;
  Put<std::uint32_t>(version, 8, kRuTablesVersion + 1);
  EXPECT_EQ(view(version, sources, true), RuTablesFault::kStale);
  std::string longer = good;
  longer.append(8, '\0');
  Reseal(longer);
  EXPECT_EQ(view(longer, sources, true), RuTablesFault::kDamaged);
  // What is remembered tells the sources and the paradigm file apart.
  EXPECT_EQ(RuTablesWholeMark(sources, kWords), RuTablesWholeMark(sources, kWords));
  EXPECT_NE(RuTablesWholeMark(sources, kWords), RuTablesWholeMark(other, kWords));
  EXPECT_NE(RuTablesWholeMark(sources, kWords), RuTablesWholeMark(sources, kWords - 1));
}

TEST(RuTablesChecksum, OfAFileReadInPiecesIsThatOfItsBytes) {
  // The pieces are 64 KiB: sizes on both sides of their edges, and tails
  // of every kind (whole blocks, whole words, loose bytes).
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("ru-checksum-" + std::to_string(::getpid()) + ".bin");
  std::mt19937 random(7);
  std::string bytes(3 * 65536 + 77, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  WriteFile(path.string(), bytes);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t size : {std::size_t{0}, std::size_t{5}, std::size_t{8}, std::size_t{31}, std::size_t{32},
                           std::size_t{65535}, std::size_t{65536}, std::size_t{65537}, std::size_t{65536 + 40},
                           std::size_t{2 * 65536}, bytes.size()}) {
    std::uint64_t read = 0;
    ASSERT_TRUE(RuTablesChecksumOfFile(fd, size, read)) << size;
    EXPECT_EQ(read, RuTablesChecksum(data, size)) << size;
  }
  // A file shorter than the size asked for cannot be summed.
  std::uint64_t read = 0;
  EXPECT_FALSE(RuTablesChecksumOfFile(fd, bytes.size() + 1, read));
  ::close(fd);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace zq::kern
