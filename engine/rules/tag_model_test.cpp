#include "engine/rules/tag_model.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "platform/test_temp_dir.h"

namespace {

using platform::test_support::TempDir;
using zq::TagModel;
using zq::TagModelError;

// Nouns follow articles and end sentences, verbs open them and take
// articles after them; "license" was read as a noun four times in five,
// "close" never seen.
const char kUnsealed[] =
    "ketrel-tags 2 en\n"
    "tags NVA\n"
    "prior N 90 10 0\n"
    "prior V 30 70 0\n"
    "prior A 0 0 0\n"
    "context -1 N T 80\n"
    "context -1 N * 20\n"
    "context -1 V * 70\n"
    "context -1 V T 1\n"
    "context -1 V R 29\n"
    "context 1 N * 60\n"
    "context 1 N V 40\n"
    "context 1 V T 90\n"
    "context 1 V * 10\n"
    "word file 50 1 0\n"
    "word license 40 10 0\n"
    "end 2\n";

// 64-bit FNV-1a, as set-up's writer sums a model.
std::uint64_t Fnv(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return h;
}

// A model text whose last line "end N" gets the sum of the bytes before it.
std::string Sealed(const std::string& text) {
  const std::size_t end = text.rfind("end ");
  const std::size_t lf = end == std::string::npos ? end : text.find('\n', end);
  if (lf == std::string::npos) return text;
  char sum[20];
  std::snprintf(sum, sizeof sum, " %016llx", static_cast<unsigned long long>(Fnv(std::string_view(text).substr(0, end))));
  return text.substr(0, lf) + sum + text.substr(lf);
}

const std::string kModel = Sealed(kUnsealed);

constexpr unsigned kNounVerb = 3;

TagModel Loaded() {
  TagModel m;
  EXPECT_TRUE(m.Read(kModel).ok());
  return m;
}

TEST(TagModel, ReadsTheModelSetUpWrites) {
  const TagModel m = Loaded();
  EXPECT_FALSE(m.Empty());
  EXPECT_EQ(m.Language(), "en");
}

TEST(TagModel, ChoosesTheReadingItsNeighboursMakeLikely) {
  const TagModel m = Loaded();
  struct Case {
    const char* word;
    char own;
    unsigned char context[4];
    char expected;
  } cases[] = {
      // After an article and before a verb: the noun (The license allows ...).
      {"license", 'V', {'*', 'T', 'V', '*'}, 'N'},
      // In small letters or not, the same word.
      {"LICENSE", 'V', {'*', 'T', 'V', '*'}, 'N'},
      // A command's opening verb before an article stays a verb.
      {"license", 'V', {'*', '*', 'T', 'N'}, 0},
      // Already the reading the model picks: nothing to change.
      {"license", 'N', {'*', 'T', 'V', '*'}, 0},
      // A word never counted is left where the neighbours alone are unsure.
      {"close", 'V', {'*', 'R', '*', '*'}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(m.Choose(c.word, c.own, kNounVerb, c.context), c.expected);
  }
}

TEST(TagModel, NeverChoosesOutsideTheWordsReadingsNorOnItsCountsAlone) {
  const TagModel m = Loaded();
  // The entry holds no noun reading: the verb stays, however noun-like the place.
  EXPECT_EQ(m.Choose("license", 'V', 2u, {'*', 'T', 'V', '*'}), 0);
  // "file" is nearly always a noun, but a verb's place keeps the lookup's verb.
  EXPECT_EQ(m.Choose("file", 'V', kNounVerb, {'*', '*', 'T', '*'}), 0);
  // An empty model chooses nothing.
  EXPECT_EQ(TagModel().Choose("license", 'V', kNounVerb, {'*', 'T', 'V', '*'}), 0);
  // Neither does a class that is no tag.
  EXPECT_EQ(m.Choose("license", 'X', kNounVerb, {'*', 'T', 'V', '*'}), 0);
}

TEST(TagModel, PosteriorSumsToOneOverTheReadings) {
  const TagModel m = Loaded();
  double p[TagModel::kTagCount];
  m.Posterior("license", 'V', kNounVerb, {'*', 'T', 'V', '*'}, p);
  EXPECT_NEAR(p[0] + p[1], 1.0, 1e-9);
  EXPECT_EQ(p[2], 0.0);
  EXPECT_GT(p[0], TagModel::kSure);
}

TEST(TagModel, DamagedFilesAreRefusedWithTheirLine) {
  // Each case but those cut before their end line is sealed with its sum,
  // so that the fault the case shows is what the reader meets.
  const std::string good(kModel);
  const std::string noEnd = good.substr(0, good.rfind("end 2 "));
  struct Case {
    std::string bytes;
    TagModelError error;
    int line;
    bool seal = true;
  } cases[] = {
      {"", TagModelError::kHeader, 1},
      {"ketrel-tags 1 en\ntags NVA\nend 0\n", TagModelError::kHeader, 1},
      {"ketrel-tags 2 en\ntags NV\nend 0\n", TagModelError::kHeader, 2},
      {"ketrel-tags 2 en\ntags NVA\nprior X 1 2 3\nend 0\n", TagModelError::kSyntax, 3},
      {"ketrel-tags 2 en\ntags NVA\nprior N 1 2\nend 0\n", TagModelError::kSyntax, 3},
      {"ketrel-tags 2 en\ntags NVA\nprior N 1 2 9999999999\nend 0\n", TagModelError::kValue, 3},
      {"ketrel-tags 2 en\ntags NVA\nprior N 1 -2 3\nend 0\n", TagModelError::kValue, 3},
      {"ketrel-tags 2 en\ntags NVA\ncontext 3 N T 1\nend 0\n", TagModelError::kValue, 3},
      {"ketrel-tags 2 en\ntags NVA\ncontext -1 N \x80 1\nend 0\n", TagModelError::kValue, 3},
      {"ketrel-tags 2 en\ntags NVA\ncontext -1 Q T 1\nend 0\n", TagModelError::kValue, 3},
      {"ketrel-tags 2 en\ntags NVA\nword b 1 0 0\nword a 1 0 0\nend 2\n", TagModelError::kOrder, 4},
      {"ketrel-tags 2 en\ntags NVA\nword a 1 0 0\nword a 1 0 0\nend 2\n", TagModelError::kOrder, 4},
      {"ketrel-tags 2 en\ntags NVA\nword File 1 0 0\nend 1\n", TagModelError::kValue, 3},
      {"ketrel-tags 2 en\ntags NVA\nword a 1 0 0\nend 2\n", TagModelError::kTruncated, 4},
      {"ketrel-tags 2 en\ntags NVA\nword a 1 0 0\nend 1\nword b 1 0 0\n", TagModelError::kSyntax, 5},
      {"ketrel-tags 2 en\ntags NVA\nwhat 1\nend 0\n", TagModelError::kSyntax, 3},
      {noEnd, TagModelError::kTruncated, 0},
      {good.substr(0, good.size() - 1), TagModelError::kTruncated, 17},
      {std::string("ketrel-tags 2 en\ntags NVA\nword a\0b 1 0 0\nend 1\n", 43), TagModelError::kValue, 3},
      // An end line without its sum, or with a sum that is not one.
      {"ketrel-tags 2 en\ntags NVA\nend 0 12345\n", TagModelError::kSyntax, 3, false},
      {"ketrel-tags 2 en\ntags NVA\nend 0\n", TagModelError::kSyntax, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    TagModel m;
    const zq::TagModelStatus s = m.Read(c.seal ? Sealed(c.bytes) : c.bytes);
    EXPECT_EQ(s.error, c.error) << s.message;
    EXPECT_EQ(s.line, c.line) << s.message;
    EXPECT_FALSE(s.message.empty());
    EXPECT_TRUE(m.Empty());
  }
  // A model read after a failed one is whole.
  TagModel m;
  EXPECT_FALSE(m.Read("nonsense\n").ok());
  EXPECT_TRUE(m.Read(kModel).ok());
  EXPECT_EQ(m.Choose("license", 'V', kNounVerb, {'*', 'T', 'V', '*'}), 'N');
}

TEST(TagModel, EveryBitFlippedAnywhereIsFound) {
  // A changed digit of a count reads as another count: only the sum tells
  // it (three flips in eighty changed translations before the file had one).
  const std::string good(kModel);
  ASSERT_TRUE(TagModel().Read(good).ok());
  EXPECT_EQ(TagModel::Sum("a"), 0xaf63dc4c8601ec8cull);
  for (std::size_t at = 0; at < good.size(); ++at)
    for (int bit = 0; bit < 8; ++bit) {
      std::string bytes = good;
      bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
      TagModel m;
      const zq::TagModelStatus s = m.Read(bytes);
      EXPECT_FALSE(s.ok()) << "byte " << at << " bit " << bit;
      EXPECT_TRUE(m.Empty());
    }
  // A flipped digit of a count, in particular, is the sum's fault to find.
  std::string digit = good;
  digit[digit.find("word license 40") + 13] = '5';
  EXPECT_EQ(TagModel().Read(digit).error, TagModelError::kSum);
}

void WriteFile(const std::string& path, const std::string& bytes, time_t mtime) {
  std::ofstream(path, std::ios::binary) << bytes;
  utimbuf times{mtime, mtime};
  ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

// The model of the folder, and what was written on standard error the while.
const TagModel* FolderModel(const std::string& folder, std::string& said) {
  testing::internal::CaptureStderr();
  const TagModel* m = zq::SharedTagModel(folder.c_str(), "en", "baseenru.dic");
  said = testing::internal::GetCapturedStderr();
  return m;
}

TEST(TagModel, TheFolderModelIsUsedOnlyWhenWholeAndNewerThanItsDictionary) {
  TempDir dir;
  const std::string folder = dir.path() + "/";
  std::string said;
  // None counted (no record of set-up's beside it): the lookup's readings
  // stay, and nothing is said.
  EXPECT_EQ(FolderModel(folder, said), nullptr);
  EXPECT_EQ(said, "");

  WriteFile(folder + "baseenru.dic", "dictionary", 1'000'000);
  WriteFile(folder + "tagsen.tgm", kModel, 2'000'000);
  const TagModel* m = FolderModel(folder, said);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(said, "");
  EXPECT_EQ(FolderModel(folder, said), m) << "read once";

  // Each way a model goes unused is said, once however often it is asked.
  const struct {
    const char* what;
    std::function<void()> make;
    const char* words;
  } cases[] = {
      {"the dictionary rebuilt after the model",
       [&] { WriteFile(folder + "baseenru.dic", "dictionary", 3'000'000); }, "older than baseenru.dic"},
      {"a damaged model", [&] { WriteFile(folder + "tagsen.tgm", kModel.substr(0, 60), 4'000'000); },
       "cut off"},
      {"a digit changed", [&] {
         std::string bytes = kModel;
         bytes[bytes.find("prior V 30") + 9] = '4';
         WriteFile(folder + "tagsen.tgm", bytes, 4'500'000);
       },
       "differs from the sum"},
      {"a model of the version before",
       [&] {
         std::string old(kUnsealed);
         old.replace(old.find("tags 2"), 6, "tags 1");
         WriteFile(folder + "tagsen.tgm", old, 4'700'000);
       },
       "not a part-of-speech model of this version"},
      {"the model of another language under this one's name",
       [&] {
         std::string german(kUnsealed);
         german.replace(german.find(" en\n"), 4, " de\n");
         WriteFile(folder + "tagsen.tgm", Sealed(german), 5'000'000);
       },
       "another language"},
      {"a pipe in its place",
       [&] {
         std::remove((folder + "tagsen.tgm").c_str());
         ASSERT_EQ(::mkfifo((folder + "tagsen.tgm").c_str(), 0600), 0);
       },
       "not a regular file"},
      {"the model gone where set-up counted one",
       [&] {
         std::remove((folder + "tagsen.tgm").c_str());
         WriteFile(folder + "tagsen.tgm.stamp", "inputs\n", 5'000'000);
       },
       "missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    EXPECT_EQ(FolderModel(folder, said), nullptr);
    EXPECT_NE(said.find("tagsen.tgm"), std::string::npos) << said;
    EXPECT_NE(said.find(c.words), std::string::npos) << said;
    EXPECT_NE(said.find("not used"), std::string::npos) << said;
    EXPECT_EQ(FolderModel(folder, said), nullptr);
    EXPECT_EQ(said, "") << "said once";
  }
  EXPECT_EQ(zq::SharedTagModel(nullptr, "en", "baseenru.dic"), nullptr);
}

}  // namespace
