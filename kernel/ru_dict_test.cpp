/*
 * Checks the dictionary from two sides: word queries on the shared, intact data, and opening of
 * private copies that were damaged first. The query tests run a word through Analyse, Stem and
 * BuildForm of form 0, so a lemma comes out right only when analysis, stem and paradigm agree. The
 * failure tests damage the copy before Open, then look for the damaged file's name in the message.
 * The last test damages a copy in a way Open accepts and runs queries over it.
 */
#include "kernel/ru_dict.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "kernel/test_data.h"
#include "platform/test_temp_dir.h"

namespace zq::kern {
namespace {

using namespace zq::literals;

class RuDictTest : public test_support::SharedRuDictTest {
 protected:
  // The lemma of every analysis of a word, each as "lemma POS".
  static std::vector<std::string> Lemmas(std::string_view word) {
    RuParse parses[32];
    std::size_t n = dict_->Analyse(word, parses, 32);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n; ++i) {
      char stem[kMaxWord + 1], form[128];
      std::size_t len;
      EXPECT_TRUE(dict_->Stem(word, parses[i], stem, len));
      // BuildForm returns 0 when the text does not fit, so this also proves that the 128 bytes of
      // `form` were enough.
      EXPECT_GT(dict_->BuildForm(parses[i].para, std::string_view(stem, len), 0, form, sizeof form), 0u);
      out.push_back(std::string(form) + " " + std::string(kGmNames[dict_->TagById(parses[i].tag).pos]));
    }
    return out;
  }
};

// Both numbers belong to the data folder under test; data with other counts needs them changed.
TEST_F(RuDictTest, TablesHaveTheSizesOfTheCompiledDictionary) {
  EXPECT_EQ(dict_->paradigm_count(), 3256u);
  EXPECT_EQ(dict_->tag_count(), 4880u);
}

TEST_F(RuDictTest, AnalysisGivesLemmaAndPartOfSpeech) {
  auto has = [](const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  };
  EXPECT_TRUE(has(Lemmas("котов"_v1251), std::string("кот"_w1251) + " NOUN"));
  EXPECT_TRUE(has(Lemmas("людей"_v1251), std::string("человек"_w1251) + " NOUN"));
  EXPECT_TRUE(has(Lemmas("шли"_v1251), std::string("идти"_w1251) + " VERB"));
  // Written with е, held with ё: the lemma comes back in the dictionary's spelling.
  EXPECT_TRUE(has(Lemmas("ребенка"_v1251), std::string("ребёнок"_w1251) + " NOUN"));
  // Analyse does not fall back to guessing, so an unknown word gives an empty list; guesses come
  // from Predict.
  EXPECT_TRUE(Lemmas("кгщзх"_v1251).empty());
}

TEST_F(RuDictTest, PredictionGuessesFromTheEnding) {
  RuParse parses[64];
  std::size_t n = dict_->Predict("куздра"_v1251, parses, 64);
  ASSERT_GT(n, 0u);
  bool noun = false;
  // One ending may yield several parts of speech, so a noun anywhere among the guesses is enough.
  for (std::size_t i = 0; i < n; ++i) noun |= dict_->TagById(parses[i].tag).pos == kNOUN;
  EXPECT_TRUE(noun);
}

// A copy of the data folder in which one file is spoilt.
class SpoiltData : public test_support::CopiedRuMorphData {
 public:
  void Truncate(const char* file, std::size_t size) { std::filesystem::resize_file(path(file), size); }
  // Opening for both reading and writing keeps the bytes outside the written range; an output-only
  // stream would empty the file first.
  void Write(const char* file, std::size_t at, std::string_view bytes) {
    std::fstream f(path(file), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(at));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
};

TEST(RuDictBadData, EachMissingFileIsNamed) {
  for (std::size_t f = 0; f < RuDict::kFileCount; ++f) {
    SpoiltData data;
    std::filesystem::remove(data.path(RuDict::kFiles[f]));
    RuDict dict;
    std::string error;
    EXPECT_FALSE(dict.Open(data.folder(), error));
    EXPECT_NE(error.find(RuDict::kFiles[f]), std::string::npos) << error;
    EXPECT_FALSE(dict.is_open());
  }
}

TEST(RuDictBadData, ShortAndCorruptFilesFailWithTheirName) {
  struct Case {
    const char* file;
    std::size_t truncate;  // 0: not truncated
    std::size_t at;
    std::string bytes;
  };
  // A row either cuts the file or overwrites bytes at `at`. In the third row the four bytes, read
  // as a little-endian number, are 0x7FFFFFFF, a count of 2147483647 units.
  const Case cases[] = {
      {"words.dawg", 3, 0, ""},
      {"words.dawg", 1000, 0, ""},
      {"words.dawg", 0, 0, std::string("\xff\xff\xff\x7f", 4)},  // unit count past the end
      {"prediction-suffixes-2.dawg", 100, 0, ""},
      {"paradigms.array", 1, 0, ""},
      {"paradigms.array", 5000, 0, ""},
      {"paradigms.array", 0, 4, std::string("\xff\xff", 2)},  // a suffix number past the table
      {"suffixes.json", 50, 0, ""},
      {"gramtab-opencorpora-int.json", 0, 0, "{"},
      {"grammemes.json", 0, 0, "[[]]   "},
  };
  for (const Case& c : cases) {
    SpoiltData data;
    if (c.truncate) data.Truncate(c.file, c.truncate);
    if (!c.bytes.empty()) data.Write(c.file, c.at, c.bytes);
    RuDict dict;
    std::string error;
    EXPECT_FALSE(dict.Open(data.folder(), error)) << c.file << " " << c.truncate;
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
  }
}

TEST(RuDictBadData, ScrambledAutomatonUnitsStayInsideTheMapping) {
  // Units overwritten with large offsets still pass the header check; every
  // walk must then miss instead of reading past the file.
  SpoiltData data;
  std::string junk;
  // As 37 is odd, the bytes run through all 256 values before repeating: 11, 48, 85 and so on, 16
  // rounds in 4096 bytes.
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 37 + 11) & 0xFF);
  // Starting at byte 4 leaves the unit count in front intact, which is what lets Open succeed
  // below.
  data.Write("words.dawg", 4, junk);
  RuDict dict;
  std::string error;
  ASSERT_TRUE(dict.Open(data.folder(), error)) << error;
  RuParse parses[16];
  // The results are ignored: the test is that the walks end without a fault. The words with е also
  // take the branches that try ё.
  for (auto w : {"кот"_v1251, "ёж"_v1251, "а"_v1251, "еее"_v1251}) dict.Analyse(w, parses, 16);
}

}  // namespace
}  // namespace zq::kern
