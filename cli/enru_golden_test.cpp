// English, German and French into Russian, and Russian into English, on the
// base dictionaries, whole sentences checked as whole outputs: the program
// translates a golden file's source lines in one run and each line must come
// out as its translated line. Skips, saying why, when the base dictionaries
// could not be built.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/iconv_oracle.h"
#include "engine/core/testing/base_folder.h"
#include "platform/test_env.h"
#include "platform/test_temp_dir.h"

using platform::test_support::ScopedEnv;
using platform::test_support::TempDir;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct GoldenCase {
  int line;
  std::string english, russian;  // UTF-8
};

// "English<TAB>Russian" a line; '#' begins a comment line.
std::vector<GoldenCase> ReadGolden(const std::string& path) {
  std::vector<GoldenCase> cases;
  std::ifstream in(path);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      ADD_FAILURE() << path << ":" << number << ": no tab between the English and the Russian";
      continue;
    }
    cases.push_back({number, line.substr(0, tab), line.substr(tab + 1)});
  }
  return cases;
}

// Translates the golden file's source lines (UTF-8, written in the source
// coding) on the base dictionaries of the pair in one run of the program with the options and checks each output
// line against its Russian line.
void CheckGolden(const char* goldenFile, const std::string& pair, const char* options, const char* sourceCoding,
                 const char* targetCoding = "CP1251") {
  namespace fs = std::filesystem;
  const fs::path base = zq::test_support::BaseDictionariesFolder();
  for (const std::string& name : {"base" + pair + ".dic", "pref" + pair + ".pre", std::string("ru-morph/words.dawg")})
    if (!fs::exists(base / name))
      GTEST_SKIP() << "base dictionaries not built (" << (base / name).string()
                   << " missing): run data/build-dictionaries.sh <build>/data/base";

  const std::vector<GoldenCase> cases = ReadGolden(goldenFile);
  ASSERT_FALSE(cases.empty());
  const zq_test::CodePage& target = zq_test::CodePage::Get(targetCoding);
  const zq_test::CodePage& source = zq_test::CodePage::Get(sourceCoding);

  TempDir dir;
  ScopedEnv lib("ZQLIB", base.c_str()), tmp("ZQTMP", dir.path().c_str()), tmpdir("TMPDIR", dir.path().c_str()),
      config("XDG_CONFIG_HOME", dir.path().c_str());
  {
    std::ofstream in(dir.path() + "/in.txt", std::ios::binary);
    for (const GoldenCase& c : cases) in << source.FromUtf8(c.english) << '\n';
  }
  const std::string command = std::string(KETREL_PROGRAM) + " -Q " + options + " '" + dir.path() + "/in.txt' > '" +
                              dir.path() + "/out.txt' 2> '" + dir.path() + "/err.txt'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(dir.path() + "/err.txt");

  std::istringstream out(ReadAll(dir.path() + "/out.txt"));
  std::string got;
  for (const GoldenCase& c : cases) {
    if (!std::getline(out, got)) {
      ADD_FAILURE() << "no output for line " << c.line << ": " << c.english;
      break;
    }
    EXPECT_EQ(target.ToUtf8(got), c.russian) << "golden line " << c.line << ": " << c.english;
  }
}

TEST(EnglishRussianGolden, EverySentenceTranslatesAsItsGoldenLine) {
  CheckGolden(ZQ_GOLDEN_FILE, "enru", "", "CP1251");
}

// German in its own coding, the source chosen on the command line.
TEST(GermanRussianGolden, EverySentenceTranslatesAsItsGoldenLine) {
  CheckGolden(ZQ_DERU_GOLDEN_FILE, "deru", "'-L DE'", "CP1252");
}

// French in its own coding, the source chosen on the command line.
TEST(FrenchRussianGolden, EverySentenceTranslatesAsItsGoldenLine) {
  CheckGolden(ZQ_FRRU_GOLDEN_FILE, "frru", "'-L FR'", "CP1252");
}

// Russian into English: the words in their English forms, in the Russian
// order still.
TEST(RussianEnglishGolden, EverySentenceTranslatesAsItsGoldenLine) {
  CheckGolden(ZQ_RUEN_GOLDEN_FILE, "ruen", "--from ru --to en", "CP1251");
}

// Russian into German and French: the Russian in its own coding, the German
// or French written in theirs.
TEST(RussianGermanGolden, EverySentenceTranslatesAsItsGoldenLine) {
  CheckGolden(ZQ_RUDE_GOLDEN_FILE, "rude", "--from ru --to de", "CP1251", "CP1252");
}

TEST(RussianFrenchGolden, EverySentenceTranslatesAsItsGoldenLine) {
  CheckGolden(ZQ_RUFR_GOLDEN_FILE, "rufr", "--from ru --to fr", "CP1251", "CP1252");
}

}  // namespace
