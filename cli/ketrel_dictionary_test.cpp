// The command-line program and its dictionaries: a damaged or missing base
// dictionary stops a translation with a message naming it; a new
// dictionary whose name gives no language takes it from -L or is told how
// to name it; a build killed half-way leaves its temporary file, which the
// next build of the same dictionary removes; a build under
// SOURCE_DATE_EPOCH writes the same bytes each time.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>

#include "common/cp_literal.h"
#include "dictionary/dic_header.h"
#include "dictionary/testing/dic_damage.h"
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

void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

struct Program {
  Program()
      : lib("ZQLIB", dir.path().c_str()), tmp("ZQTMP", dir.path().c_str()), tmpdir("TMPDIR", dir.path().c_str()),
        config("XDG_CONFIG_HOME", dir.path().c_str()) {
    zq::test_support::InstallEngineData(dir.path());
    EXPECT_TRUE(zq::test_support::WriteEmptyBaseDictionaries(dir.path()));
  }
  std::string Path(const std::string& name) const { return dir.path() + "/" + name; }

  // The exit status; what went to standard output and standard error.
  int Run(const std::string& arguments, const std::string& input, std::string& out, std::string& err) {
    WriteAll(Path("stdin.txt"), input);
    // In the test's folder: a dictionary operation logs the lines it cannot
    // take in the current folder.
    std::string command = "cd '" + dir.path() + "' && " + std::string(KETREL_PROGRAM) + " " + arguments + " < '" +
                          Path("stdin.txt") + "' > '" + Path("stdout.txt") + "' 2> '" + Path("stderr.txt") + "'";
    int status = std::system(command.c_str());
    out = ReadAll(Path("stdout.txt"));
    err = ReadAll(Path("stderr.txt"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The temporary files of builds of `dic` in the folder.
  int Temporaries(const std::string& dic) const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind(dic + ".ketrel-tmp-", 0) == 0) ++n;
    return n;
  }

  TempDir dir;
  ScopedEnv lib, tmp, tmpdir, config;
};

TEST(KetrelDictionaries, ADamagedBaseDictionaryStopsTheTranslation) {
  Program p;
  zq::test_support::DicFixtureOptions o;
  ASSERT_FALSE(zq::test_support::WriteDicFixture(p.Path("baseenru.dic"),
                                                 zq::test_support::DicLines({"cat*Nкошка"_w1251, "dog*Nсобака"_w1251}),
                                                 o)
                   .path.empty());
  const std::string good = ReadAll(p.Path("baseenru.dic"));
  std::string out, err;
  ASSERT_EQ(p.Run("-", "The cat.\n", out, err), 0) << err;
  EXPECT_EQ(err, "");
  for (const auto& d : zq::test_support::DicDamages(good)) {
    SCOPED_TRACE(d.name);
    std::remove(p.Path("baseenru.dic").c_str());
    if (!d.remove) WriteAll(p.Path("baseenru.dic"), d.bytes);
    // A missing one means a data folder that is not set up (status 3); a
    // damaged one is a failed translation (status 1). Both name the file
    // and the command that sets the folder up.
    EXPECT_EQ(p.Run("-", "The cat.\n", out, err), d.remove ? 3 : 1);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find(d.remove ? std::string("baseenru.dic") : p.Path("baseenru.dic")), std::string::npos) << err;
    EXPECT_NE(err.find("./setup.sh"), std::string::npos) << err;
  }
  // The other base dictionary of the direction counts as much.
  WriteAll(p.Path("baseenru.dic"), good);
  std::remove(p.Path("baseru.dig").c_str());
  EXPECT_EQ(p.Run("-", "The cat.\n", out, err), 1);
  EXPECT_NE(err.find(p.Path("baseru.dig")), std::string::npos) << err;
  // A direction is not stopped by another direction's dictionary.
  std::remove(p.Path("baseru.dig").c_str());
  ASSERT_TRUE(zq::test_support::WriteEmptyBaseDictionaries(p.dir.path()));
  std::remove(p.Path("basefrru.dic").c_str());
  EXPECT_EQ(p.Run("-", "The cat.\n", out, err), 0) << err;
  EXPECT_EQ(p.Run("\"-L FR\" -", "Le chat.\n", out, err), 3);
  EXPECT_NE(err.find("basefrru.dic"), std::string::npos) << err;
}

TEST(KetrelDictionaries, ANewDictionaryTakesItsLanguageFromItsNameOrFromL) {
  Program p;
  WriteAll(p.Path("words.txt"), "dog*Nсобака\ncat*Nкошка\n"_w1251);
  const std::string words = "'" + p.Path("words.txt") + "' ";
  std::string out, err;
  // No direction in the name and none given: the message says how.
  EXPECT_EQ(p.Run("-C -S -Q -N " + words + "'" + p.Path("x.dic") + "'", "", out, err), 1);
  EXPECT_NE(err.find("x.dic"), std::string::npos) << err;
  EXPECT_NE(err.find("enru.dic"), std::string::npos) << err;
  EXPECT_NE(err.find("-L ENRU"), std::string::npos) << err;
  EXPECT_EQ(err.find("при открытии"), std::string::npos) << err;  // no file-system error
  EXPECT_FALSE(std::filesystem::exists(p.Path("x.dic")));
  EXPECT_EQ(p.Temporaries("x.dic"), 0);

  struct Case {
    const char* option;
    const char* file;
    const char* language;
    char kind;
  } cases[] = {
      {"-L ENRU", "x.dic", "ENRU", 'C'},   {"'-L RUEN'", "y.dic", "RUEN", 'C'}, {"-L:DERU", "z.dic", "DERU", 'C'},
      {"-Lfrru", "w.dic", "FRRU", 'C'},    {"-L RU", "v.dig", "RU", 'G'},       {"-L:en", "u.dig", "EN", 'G'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    ASSERT_EQ(p.Run(std::string("-C -S -Q -N ") + c.option + " " + words + "'" + p.Path(c.file) + "'", "", out, err), 0)
        << err;
    tagDIC_FILE_HEADER h;
    ASSERT_EQ(DicHeaderOpen(p.Path(c.file).c_str(), &h, nullptr), 0);
    EXPECT_STREQ(h.language, c.language);
    EXPECT_EQ(h.kind[0], c.kind);
  }
  // A direction is no language of a one-language dictionary, and a
  // language no direction of a two-language one.
  EXPECT_EQ(p.Run("-C -S -Q -N -L EN " + words + "'" + p.Path("t.dic") + "'", "", out, err), 1);
  EXPECT_NE(err.find("-L ENRU"), std::string::npos) << err;
}

// Entries in the order the dictionary keeps them, enough of them that a
// build runs long enough to be killed on its way.
std::string ManyWords(int count) {
  std::string text;
  char word[8] = "b";
  for (int n = 0; n < count; ++n) {
    int v = n;
    for (int k = 4; k >= 1; --k, v /= 26) word[k] = static_cast<char>('a' + v % 26);
    word[5] = '\0';
    text += word;
    text += "*Nx\n";
  }
  return text;
}

TEST(KetrelDictionaries, TheNextBuildRemovesWhatAKilledBuildOfTheSameDictionaryLeft) {
  Program p;
  WriteAll(p.Path("small.txt"), "cat*Nкошка\ndog*Nсобака\n"_w1251);
  WriteAll(p.Path("big.txt"), ManyWords(400000));
  std::string out, err;
  ASSERT_EQ(p.Run("-C -Q -N '" + p.Path("small.txt") + "' '" + p.Path("bigenru.dic") + "'", "", out, err), 0) << err;
  const std::string old = ReadAll(p.Path("bigenru.dic"));

  // A build of the big list, killed as soon as its temporary file is there.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    const std::string in = p.Path("big.txt"), dic = p.Path("bigenru.dic");
    ::execl(KETREL_PROGRAM, KETREL_PROGRAM, "-C", "-Q", "-N", in.c_str(), dic.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (p.Temporaries("bigenru.dic") == 0 && std::chrono::steady_clock::now() < deadline) {
    if (::waitpid(child, nullptr, WNOHANG) == child) FAIL() << "the build ended before it could be killed";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ASSERT_EQ(p.Temporaries("bigenru.dic"), 1);
  EXPECT_EQ(ReadAll(p.Path("bigenru.dic")), old);  // the old dictionary is whole

  // Another dictionary's leftover, and one that a running build holds.
  WriteAll(p.Path("otherenru.dic.ketrel-tmp-AbC123"), "left by a killed build of another dictionary");
  WriteAll(p.Path("bigenru.dic.ketrel-tmp-Zz9Zz9"), "held by a build that still runs");
  const int held = ::open(p.Path("bigenru.dic.ketrel-tmp-Zz9Zz9").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  // Files that only look alike are no build's.
  WriteAll(p.Path("bigenru.dic.ketrel-tmp-toolong1"), "not a temporary name");
  WriteAll(p.Path("bigenru.dic.backup"), "the user's own copy");

  // A build of another dictionary leaves them all.
  ASSERT_EQ(p.Run("-C -Q -N '" + p.Path("small.txt") + "' '" + p.Path("anotherenru.dic") + "'", "", out, err), 0);
  EXPECT_EQ(p.Temporaries("bigenru.dic"), 3);

  // The next build of the same dictionary removes the killed build's file
  // and nothing else.
  ASSERT_EQ(p.Run("-C -Q -N '" + p.Path("small.txt") + "' '" + p.Path("bigenru.dic") + "'", "", out, err), 0) << err;
  EXPECT_EQ(p.Temporaries("bigenru.dic"), 2);
  EXPECT_TRUE(std::filesystem::exists(p.Path("bigenru.dic.ketrel-tmp-Zz9Zz9")));
  EXPECT_TRUE(std::filesystem::exists(p.Path("bigenru.dic.ketrel-tmp-toolong1")));
  EXPECT_TRUE(std::filesystem::exists(p.Path("bigenru.dic.backup")));
  EXPECT_TRUE(std::filesystem::exists(p.Path("otherenru.dic.ketrel-tmp-AbC123")));
  ::close(held);
  // Once no build holds it, the next build takes that one too.
  ASSERT_EQ(p.Run("-C -Q -N '" + p.Path("small.txt") + "' '" + p.Path("bigenru.dic") + "'", "", out, err), 0) << err;
  EXPECT_EQ(p.Temporaries("bigenru.dic"), 1);  // the one with the name too long
  EXPECT_FALSE(std::filesystem::exists(p.Path("bigenru.dic.ketrel-tmp-Zz9Zz9")));
}

TEST(KetrelDictionaries, CheckDictionaryReadsEachFileWhole) {
  Program p;
  WriteAll(p.Path("words.txt"), "dog*Nсобака\ncat*Nкошка\ncats*Nкошки\nbird*Nптица\n"_w1251);
  std::string out, err;
  ASSERT_EQ(p.Run("-C -S -Q -N '" + p.Path("words.txt") + "' '" + p.Path("userenru.dic") + "'", "", out, err), 0)
      << err;
  EXPECT_EQ(p.Run("--check-dictionary '" + p.Path("userenru.dic") + "' '" + p.Path("baseenru.dic") + "'", "", out, err),
            0)
      << err;
  EXPECT_EQ(err, "");
  // Two entries of one index cell run together: no cell points at the
  // second, so the open passes; the whole read does not.
  std::string bytes = ReadAll(p.Path("userenru.dic"));
  const std::size_t second = bytes.find("\ncats*N");
  ASSERT_NE(second, std::string::npos);
  bytes[second] = ' ';
  WriteAll(p.Path("userenru.dic"), bytes);
  EXPECT_EQ(p.Run("--check-dictionary '" + p.Path("baseenru.dic") + "' '" + p.Path("userenru.dic") + "' '" +
                      p.Path("missing.dic") + "'",
                  "", out, err),
            1);
  EXPECT_EQ(err, "ketrel: " + p.Path("userenru.dic") +
                     ": the entries counted differ from the header's count\nketrel: " + p.Path("missing.dic") +
                     ": the file cannot be opened (No such file or directory)\n");
}

// The base dictionaries are built by set-up on every machine, and the
// translations are tested against them: the same text must give the same
// file, so the header's time comes from SOURCE_DATE_EPOCH when a build sets
// it, and from the clock when it does not or sets no number.
TEST(KetrelDictionaries, SourceDateEpochStandsInForTheClock) {
  Program p;
  WriteAll(p.Path("words.txt"), "dog*Nсобака\ncat*Nкошка\n"_w1251);
  auto build = [&p](const char* epoch, const std::string& name) {
    ScopedEnv env("SOURCE_DATE_EPOCH", epoch);
    std::string out, err;
    EXPECT_EQ(p.Run("-C -S -Q -N '" + p.Path("words.txt") + "' '" + p.Path(name) + "'", "", out, err), 0) << err;
    const std::string bytes = ReadAll(p.Path(name));
    std::uint32_t time = 0;
    for (int k = 3; k >= 0 && bytes.size() > 134; --k)
      time = time << 8 | static_cast<unsigned char>(bytes[offsetof(tagDIC_FILE_HEADER, time) + k]);
    return std::make_pair(bytes, time);
  };
  const auto first = build("1700000000", "firstenru.dic");
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  const auto second = build("1700000000", "secondenru.dic");
  EXPECT_EQ(first.second, 1700000000u);
  EXPECT_TRUE(first.first == second.first);
  const auto now = static_cast<std::uint32_t>(std::time(nullptr));
  for (const char* epoch : {"", "soon", "-5", "99999999999"}) {
    SCOPED_TRACE(epoch);
    const std::uint32_t written = build(epoch, "clockenru.dic").second;
    EXPECT_GE(written + 5, now);
    EXPECT_LE(written, now + 60);
  }
}

}  // namespace
