// The command-line program run as a process: on a file, on standard input,
// with a response file, in two codings, and with absolute paths.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "common/cp_literal.h"
#include "common/iconv_oracle.h"
#include "dictionary/testing/dic_fixture.h"
#include "engine/core/testing/engine_data.h"
#include "platform/test_env.h"
#include "platform/test_temp_dir.h"

using namespace zq::literals;
using platform::test_support::ScopedEnv;
using platform::test_support::TempDir;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The program's folders in a test's own folder; Run gives its exit status
// and what it wrote to standard output.
struct Program {
  Program()
      : lib("ZQLIB", dir.path().c_str()), tmp("ZQTMP", dir.path().c_str()), tmpdir("TMPDIR", dir.path().c_str()),
        config("XDG_CONFIG_HOME", dir.path().c_str()) {
    zq::test_support::InstallEngineData(dir.path());
    // The program refuses to translate without its base dictionaries.
    EXPECT_TRUE(zq::test_support::WriteEmptyBaseDictionaries(dir.path()));
  }
  std::string Path(const std::string& name) const { return dir.path() + "/" + name; }

  int Run(const std::string& arguments, const std::string& input, std::string& output) {
    std::string in = Path("stdin.txt");
    WriteAll(in, input);
    std::string command = std::string(KETREL_PROGRAM) + " " + arguments + " < '" + in + "' > '" + Path("stdout.txt") +
                          "' 2> '" + Path("stderr.txt") + "'";
    int status = std::system(command.c_str());
    output = ReadAll(Path("stdout.txt"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  TempDir dir;
  ScopedEnv lib, tmp, tmpdir, config;
};

const std::string kEnglish = "The cat sleeps. It is late.\nA second line.\n";

TEST(Ketrel, TranslatesAFileIntoAFile) {
  Program p;
  WriteAll(p.Path("in.txt"), kEnglish);
  std::string out;
  // Absolute paths as plain file arguments.
  ASSERT_EQ(p.Run("'" + p.Path("in.txt") + "' '" + p.Path("out.txt") + "'", "", out), 0) << ReadAll(p.Path("stderr.txt"));
  EXPECT_EQ(out, "");
  EXPECT_EQ(ReadAll(p.Path("out.txt")), kEnglish);
}

TEST(Ketrel, ReadsStandardInputAndWritesStandardOutput) {
  Program p;
  std::string out;
  ASSERT_EQ(p.Run("", kEnglish, out), 0) << ReadAll(p.Path("stderr.txt"));
  EXPECT_EQ(out, kEnglish);
  ASSERT_EQ(p.Run("- -", kEnglish, out), 0);
  EXPECT_EQ(out, kEnglish);
  // A named input with no output goes to standard output.
  WriteAll(p.Path("in.txt"), kEnglish);
  ASSERT_EQ(p.Run("-- '" + p.Path("in.txt") + "'", "", out), 0);
  EXPECT_EQ(out, kEnglish);
}

// The debugging option lists every sentence's words after each pass on
// standard error; the translation itself is unchanged.
TEST(Ketrel, DumpWordsListsEachPass) {
  Program p;
  std::string out;
  ASSERT_EQ(p.Run("--dump-words", "The cat sleeps.\n", out), 0) << ReadAll(p.Path("stderr.txt"));
  EXPECT_EQ(out, "The cat sleeps.\n");
  std::string listing = ReadAll(p.Path("stderr.txt"));
  EXPECT_NE(listing.find("-- analysis\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("-- euphony\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("\"cat\""), std::string::npos) << listing;
  EXPECT_NE(listing.find("\"sleeps\""), std::string::npos) << listing;
  ASSERT_EQ(p.Run("", "The cat sleeps.\n", out), 0);
  EXPECT_EQ(ReadAll(p.Path("stderr.txt")), "") << "nothing without the option";
}

TEST(Ketrel, ResponseFileAndTwoCodings) {
  Program p;
  // Russian in KOI8-R, from a Russian source.
  std::string ansi = "Кошка спит. Уже поздно.\n"_w1251;
  std::string koi8 = zq_test::CodePage::Get("KOI8-R").FromUtf8("Кошка спит. Уже поздно.\n");
  ASSERT_EQ(koi8.size(), ansi.size());
  WriteAll(p.Path("ru.txt"), koi8);
  WriteAll(p.Path("koi8.rsp"), "* both sides in KOI8-R\n-L RU\n-FI:koi8\n-FO:koi8\n");
  std::string out;
  ASSERT_EQ(p.Run("@" + p.Path("koi8.rsp") + " '" + p.Path("ru.txt") + "' /O:" + p.Path("out.txt"), "", out), 0)
      << ReadAll(p.Path("stderr.txt"));
  EXPECT_EQ(ReadAll(p.Path("out.txt")), koi8);
  // KOI8-R in, the engine's own coding out.
  ASSERT_EQ(p.Run("'-L RU' -FI:koi8", koi8, out), 0);
  EXPECT_EQ(out, ansi);
}

// English into Russian on a dictionary of the test's own: each word takes
// its translation, in the form its English form asks for, in the coding
// asked for.
TEST(Ketrel, TranslatesEnglishIntoRussianInTwoCodings) {
  Program p;
  WriteAll(p.Path("words.txt"), "dog*Nсобака;пёс\ncat*Nкошка\nhe*R[3SM]он\nread*Vчитать|прочитать\n"_w1251);
  WriteAll(p.Path("prefenru.pre"), "");
  std::string out;
  ASSERT_EQ(p.Run("-C -S -Q -N '" + p.Path("words.txt") + "' '" + p.Path("baseenru.dic") + "'", "", out), 0)
      << ReadAll(p.Path("stderr.txt"));
  const std::string english = "Dogs. He reads. Cats.\n";
  ASSERT_EQ(p.Run("", english, out), 0) << ReadAll(p.Path("stderr.txt"));
  EXPECT_EQ(out, "Собаки. Он читает. Кошки.\n"_w1251);
  ASSERT_EQ(p.Run("-FO:koi8", english, out), 0) << ReadAll(p.Path("stderr.txt"));
  EXPECT_EQ(out, zq_test::CodePage::Get("KOI8-R").FromUtf8("Собаки. Он читает. Кошки.\n"));
}

// "-L FR" opens the French to Russian translation on the French
// dictionary; "-L DE" the German one, where the French words are unknown.
TEST(Ketrel, SourceLanguageOptionChoosesTheDirection) {
  Program p;
  WriteAll(p.Path("words.txt"), "chat*Nкошка\nil*R[3SM]он\n"_w1251);
  WriteAll(p.Path("preffrru.pre"), "");
  WriteAll(p.Path("prefderu.pre"), "");
  std::string out;
  ASSERT_EQ(p.Run("-C -S -Q -N '" + p.Path("words.txt") + "' '" + p.Path("basefrru.dic") + "'", "", out), 0)
      << ReadAll(p.Path("stderr.txt"));
  ASSERT_EQ(p.Run("'-L FR'", "Il. Chat.\n", out), 0) << ReadAll(p.Path("stderr.txt"));
  EXPECT_EQ(out, "Он. Кошка.\n"_w1251);
  ASSERT_EQ(p.Run("'-L DE'", "Il. Chat.\n", out), 0) << ReadAll(p.Path("stderr.txt"));
  EXPECT_EQ(out, "Il. Chat.\n");
  EXPECT_EQ(p.Run("'-L XX'", "Il.\n", out), 2);
}

TEST(Ketrel, HelpAndRejectedArguments) {
  Program p;
  std::string out;
  ASSERT_EQ(p.Run("--help", "", out), 0);
  EXPECT_NE(out.find("Usage: ketrel"), std::string::npos);
  EXPECT_EQ(p.Run("-LS80", kEnglish, out), 2);
  EXPECT_NE(ReadAll(p.Path("stderr.txt")).find("-LS80"), std::string::npos);
  EXPECT_EQ(p.Run("'" + p.Path("missing.txt") + "' -", "", out), 1);
}

TEST(Ketrel, BuildsADictionaryFromATextFileInOneCommand) {
  Program p;
  const std::string words = "* the user's words\ndog*Nсобака\ncat*Nкошка\nbird*Nптица\n"_w1251;
  WriteAll(p.Path("words.txt"), words);
  std::string out;
  // -C create, -S sort the input, -Q quiet, -N overwrite without asking.
  ASSERT_EQ(p.Run("-C -S -Q -N '" + p.Path("words.txt") + "' '" + p.Path("userenru.dic") + "'", "", out), 0)
      << ReadAll(p.Path("stderr.txt"));
  // Extracted again, the entries come back in the dictionary's order.
  ASSERT_EQ(p.Run("-X -Q -N '" + p.Path("back.txt") + "' '" + p.Path("userenru.dic") + "'", "", out), 0)
      << ReadAll(p.Path("stderr.txt"));
  EXPECT_EQ(ReadAll(p.Path("back.txt")), "bird*Nптица\r\ncat*Nкошка\r\ndog*Nсобака\r\n"_w1251);
  // Once more over the same dictionary, asked nothing.
  ASSERT_EQ(p.Run("--dictionary -C -S -Q -N '" + p.Path("words.txt") + "' '" + p.Path("userenru.dic") + "'", "", out),
            0);
  // The header's properties alone.
  ASSERT_EQ(p.Run("-RP -Q -UI:Animals '" + p.Path("userenru.dic") + "'", "", out), 0) << ReadAll(p.Path("stderr.txt"));
  EXPECT_NE(ReadAll(p.Path("userenru.dic")).find("Animals"), std::string::npos);
  // A failed operation is a failed run.
  EXPECT_EQ(p.Run("-A -Q '" + p.Path("missing.txt") + "' '" + p.Path("userenru.dic") + "'", "", out), 1);
  EXPECT_EQ(p.Run("-C -Q '" + p.Path("words.txt") + "'", "", out), 2);
}

}  // namespace
