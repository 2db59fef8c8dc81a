#include "engine/rules/tag_model.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <fstream>
#include <string>

#include "platform/test_temp_dir.h"

namespace {

using platform::test_support::TempDir;
using zq::TagModel;
using zq::TagModelError;

// Nouns follow articles and end sentences, verbs open them and take
// articles after them; "license" was read as a noun four times in five,
// "close" never seen.
const char kModel[] =
    "ketrel-tags 1 en\n"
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
  const std::string good(kModel);
  const std::string noEnd = good.substr(0, good.rfind("end 2\n"));
  struct Case {
    std::string bytes;
    TagModelError error;
    int line;
  } cases[] = {
      {"", TagModelError::kHeader, 1},
      {"ketrel-tags 2 en\ntags NVA\nend 0\n", TagModelError::kHeader, 1},
      {"ketrel-tags 1 en\ntags NV\nend 0\n", TagModelError::kHeader, 2},
      {"ketrel-tags 1 en\ntags NVA\nprior X 1 2 3\nend 0\n", TagModelError::kSyntax, 3},
      {"ketrel-tags 1 en\ntags NVA\nprior N 1 2\nend 0\n", TagModelError::kSyntax, 3},
      {"ketrel-tags 1 en\ntags NVA\nprior N 1 2 9999999999\nend 0\n", TagModelError::kValue, 3},
      {"ketrel-tags 1 en\ntags NVA\nprior N 1 -2 3\nend 0\n", TagModelError::kValue, 3},
      {"ketrel-tags 1 en\ntags NVA\ncontext 3 N T 1\nend 0\n", TagModelError::kValue, 3},
      {"ketrel-tags 1 en\ntags NVA\ncontext -1 N \x80 1\nend 0\n", TagModelError::kValue, 3},
      {"ketrel-tags 1 en\ntags NVA\ncontext -1 Q T 1\nend 0\n", TagModelError::kValue, 3},
      {"ketrel-tags 1 en\ntags NVA\nword b 1 0 0\nword a 1 0 0\nend 2\n", TagModelError::kOrder, 4},
      {"ketrel-tags 1 en\ntags NVA\nword a 1 0 0\nword a 1 0 0\nend 2\n", TagModelError::kOrder, 4},
      {"ketrel-tags 1 en\ntags NVA\nword File 1 0 0\nend 1\n", TagModelError::kValue, 3},
      {"ketrel-tags 1 en\ntags NVA\nword a 1 0 0\nend 2\n", TagModelError::kTruncated, 4},
      {"ketrel-tags 1 en\ntags NVA\nword a 1 0 0\nend 1\nword b 1 0 0\n", TagModelError::kSyntax, 5},
      {"ketrel-tags 1 en\ntags NVA\nwhat 1\nend 0\n", TagModelError::kSyntax, 3},
      {noEnd, TagModelError::kTruncated, 0},
      {good.substr(0, good.size() - 1), TagModelError::kTruncated, 17},
      {std::string("ketrel-tags 1 en\ntags NVA\nword a\0b 1 0 0\nend 1\n", 43), TagModelError::kValue, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    TagModel m;
    const zq::TagModelStatus s = m.Read(c.bytes);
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

void WriteFile(const std::string& path, const std::string& bytes, time_t mtime) {
  std::ofstream(path, std::ios::binary) << bytes;
  utimbuf times{mtime, mtime};
  ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

TEST(TagModel, TheFolderModelIsUsedOnlyWhenWholeAndNewerThanItsDictionary) {
  TempDir dir;
  const std::string folder = dir.path() + "/";
  // None there: the lookup's readings stay.
  EXPECT_EQ(zq::SharedTagModel(folder.c_str(), "en", "baseenru.dic"), nullptr);

  WriteFile(folder + "baseenru.dic", "dictionary", 1'000'000);
  WriteFile(folder + "tagsen.tgm", kModel, 2'000'000);
  const TagModel* m = zq::SharedTagModel(folder.c_str(), "en", "baseenru.dic");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(zq::SharedTagModel(folder.c_str(), "en", "baseenru.dic"), m) << "read once";

  // The dictionary rebuilt after the model: the model is stale and unused.
  WriteFile(folder + "baseenru.dic", "dictionary", 3'000'000);
  EXPECT_EQ(zq::SharedTagModel(folder.c_str(), "en", "baseenru.dic"), nullptr);

  // A damaged model is refused (with a message), never a failure.
  WriteFile(folder + "tagsen.tgm", std::string(kModel).substr(0, 60), 4'000'000);
  EXPECT_EQ(zq::SharedTagModel(folder.c_str(), "en", "baseenru.dic"), nullptr);

  // The model of another language under this one's name is refused too.
  std::string german(kModel);
  german.replace(german.find(" en\n"), 4, " de\n");
  WriteFile(folder + "tagsen.tgm", german, 5'000'000);
  EXPECT_EQ(zq::SharedTagModel(folder.c_str(), "en", "baseenru.dic"), nullptr);
  EXPECT_EQ(zq::SharedTagModel(nullptr, "en", "baseenru.dic"), nullptr);
}

}  // namespace
