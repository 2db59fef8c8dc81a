// The command-line program run as a process: on a file, on standard input,
// with a response file, in every coding, in each direction, a line at a
// time, and each error a user can meet with its message and exit status.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/iconv_oracle.h"
#include "dictionary/testing/dic_fixture.h"
#include "engine/core/testing/base_folder.h"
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

std::string Coded(const char* coding, const std::string& utf8) { return zq_test::CodePage::Get(coding).FromUtf8(utf8); }

// The program's folders in a test's own folder, set up as set-up sets them
// up, with an English-Russian dictionary of one word no test text holds
// unless `dictionary` is false; Run gives its exit status and what it wrote
// to standard output.
struct Program {
  explicit Program(bool dictionary = true)
      : lib("ZQLIB", dir.path().c_str()), tmp("ZQTMP", dir.path().c_str()), tmpdir("TMPDIR", dir.path().c_str()),
        config("XDG_CONFIG_HOME", dir.path().c_str()), lang("LANG", "C.UTF-8"), all("LC_ALL", nullptr),
        messages("LC_MESSAGES", nullptr) {
    zq::test_support::InstallEngineData(dir.path());
    // The program refuses to translate without its base dictionaries.
    if (dictionary) {
      EXPECT_TRUE(zq::test_support::WriteEmptyBaseDictionaries(dir.path()));
      Dictionary("baseenru.dic", "zebra*Nзебра\n");
    }
  }
  std::string Path(const std::string& name) const { return dir.path() + "/" + name; }

  // Builds a base dictionary of the test's own ("baseenru.dic") from UTF-8
  // entries, as a user builds one: each headword in its language's code
  // page, each translation in the other's.
  void Dictionary(const std::string& name, const std::string& entries) {
    auto page = [](const std::string& language) { return language == "de" || language == "fr" ? "CP1252" : "CP1251"; };
    const std::string pair = name.substr(4, 4);
    std::string text;
    for (std::size_t at = 0, end; at < entries.size(); at = end + 1) {
      end = entries.find('\n', at);
      std::string line = entries.substr(at, end - at);
      std::size_t star = line.find('*');
      text += Coded(page(pair.substr(0, 2)), line.substr(0, star)) +
              Coded(page(pair.substr(2, 2)), line.substr(star)) + "\n";
    }
    WriteAll(Path("words.txt"), text);
    WriteAll(Path("pref" + pair + ".pre"), "");
    std::string out;
    ASSERT_EQ(Run("-C -S -Q -N '" + Path("words.txt") + "' '" + Path(name) + "'", "", out), 0) << Error();
  }

  int Run(const std::string& arguments, const std::string& input, std::string& output) {
    std::string in = Path("stdin.txt");
    WriteAll(in, input);
    return RunWith(arguments + " < '" + in + "'", output);
  }
  // The program with its standard input as the shell redirection says.
  int RunWith(const std::string& arguments, std::string& output) {
    std::string command = std::string(KETREL_PROGRAM) + " " + arguments + " > '" + Path("stdout.txt") + "' 2> '" +
                          Path("stderr.txt") + "'";
    int status = std::system(command.c_str());
    output = ReadAll(Path("stdout.txt"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Error() const { return ReadAll(Path("stderr.txt")); }

  TempDir dir;
  ScopedEnv lib, tmp, tmpdir, config, lang, all, messages;
};

const std::string kEnglish = "The cat sleeps. It is late.\nA second line.\n";

TEST(Ketrel, TranslatesAFileIntoAFile) {
  Program p;
  WriteAll(p.Path("in.txt"), kEnglish);
  std::string out;
  // Absolute paths as plain file arguments.
  ASSERT_EQ(p.Run("'" + p.Path("in.txt") + "' '" + p.Path("out.txt") + "'", "", out), 0) << p.Error();
  EXPECT_EQ(out, "");
  EXPECT_EQ(ReadAll(p.Path("out.txt")), kEnglish);
}

TEST(Ketrel, ReadsStandardInputAndWritesStandardOutput) {
  Program p;
  std::string out;
  ASSERT_EQ(p.Run("", kEnglish, out), 0) << p.Error();
  EXPECT_EQ(out, kEnglish);
  ASSERT_EQ(p.Run("- -", kEnglish, out), 0);
  EXPECT_EQ(out, kEnglish);
  // A named input with no output goes to standard output.
  WriteAll(p.Path("in.txt"), kEnglish);
  ASSERT_EQ(p.Run("-- '" + p.Path("in.txt") + "'", "", out), 0);
  EXPECT_EQ(out, kEnglish);
  EXPECT_EQ(p.Error(), "");
}

// The debugging option lists every sentence's words after each pass on
// standard error; the translation itself is unchanged.
TEST(Ketrel, DumpWordsListsEachPass) {
  Program p;
  std::string out;
  ASSERT_EQ(p.Run("--dump-words", "The cat sleeps.\n", out), 0) << p.Error();
  EXPECT_EQ(out, "The cat sleeps.\n");
  std::string listing = p.Error();
  EXPECT_NE(listing.find("-- analysis\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("-- euphony\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("\"cat\""), std::string::npos) << listing;
  EXPECT_NE(listing.find("\"sleeps\""), std::string::npos) << listing;
  ASSERT_EQ(p.Run("", "The cat sleeps.\n", out), 0);
  EXPECT_EQ(p.Error(), "") << "nothing without the option";
}

// A translation in every output coding against iconv's form of the
// expected text, and the same text read in every input coding: the UTF-8 of
// the locale by default, the 8-bit codings by -FI:/-FO:, also from a
// response file.
TEST(Ketrel, EveryCodingAgainstIconv) {
  Program p;
  p.Dictionary("baseenru.dic", "hedgehog*Nёжик\ncat*Nкошка\n");
  p.Dictionary("baseruen.dic", "ёжик*Nhedgehog\n");
  const std::string english = "Hedgehog. Cat.\n", russian = "Ёжик. Кошка.\n";
  struct Coding {
    const char* option;
    const char* iconvName;
  } codings[] = {{"", "UTF-8"},          {"utf8", "UTF-8"}, {"ansi", "CP1251"},     {"koi8", "KOI8-R"},
                 {"iso", "ISO-8859-5"}, {"mac", "MACCYRILLIC"}, {"oem", "CP866"}};
  for (const Coding& c : codings) {
    SCOPED_TRACE(c.iconvName);
    const std::string option = *c.option != '\0' ? std::string("-FO:") + c.option : "";
    std::string out;
    ASSERT_EQ(p.Run(option, english, out), 0) << p.Error();
    EXPECT_EQ(out, Coded(c.iconvName, russian));
    // The Russian text read in the coding: its word is found.
    const std::string in = *c.option != '\0' ? std::string("-FI:") + c.option : "";
    ASSERT_EQ(p.Run("--from ru --dump-words " + in, Coded(c.iconvName, russian), out), 0) << p.Error();
    EXPECT_NE(p.Error().find("-> \"hedgehog\""), std::string::npos) << p.Error();
  }
  // Both codings from a response file.
  WriteAll(p.Path("koi8.rsp"), "* both sides in KOI8-R\n-FI:koi8\n-FO:koi8\n");
  std::string out;
  ASSERT_EQ(p.Run("@" + p.Path("koi8.rsp"), Coded("KOI8-R", "Кошка. Cat.\n"), out), 0) << p.Error();
  EXPECT_EQ(out, Coded("KOI8-R", "Кошка. Кошка.\n"));
}

// The letters of each language come through in UTF-8 both ways: ё, ß and
// the umlauts, the French accents and ligatures. Each direction opens on
// its own dictionary; the directions out of Russian are checked by the
// word listing (their passes are not all built).
TEST(Ketrel, Utf8ByDefaultInEachDirection) {
  struct Case {
    const char* options;
    const char* dictionary;
    const char* entry;
    const char* text;
    const char* translation;  // into Russian: the output; out of it: the listing's translation
  } cases[] = {
      {"--from en --to ru", "baseenru.dic", "hedgehog*Nёжик\n", "Hedgehog.\n", "Ёжик.\n"},
      {"--from de --to ru", "basederu.dic", "Hund*Nпёс\n", "Hund.\n", "Пёс.\n"},
      {"--from fr --to ru", "basefrru.dic", "cœur*Nсердце\n", "Cœur.\n", "Сердце.\n"},
      {"--from ru --to en", "baseruen.dic", "ёжик*Nhedgehog\n", "Ёжик.\n", "hedgehog"},
      {"--from ru --to de", "baserude.dic", "улица*NStraße\n", "Улица.\n", "straße"},
      {"--from ru --to fr", "baserufr.dic", "сердце*Ncœur\n", "Сердце.\n", "cœur"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    Program p;
    p.Dictionary(c.dictionary, c.entry);
    std::string out;
    const bool intoRussian = std::string(c.dictionary).substr(6, 2) == "ru";
    ASSERT_EQ(p.Run(std::string(c.options) + (intoRussian ? "" : " --dump-words"), c.text, out), 0) << p.Error();
    if (intoRussian) {
      EXPECT_EQ(out, c.translation);
    } else {
      std::string listing = p.Error();
      for (char& ch : listing) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      EXPECT_NE(listing.find(std::string("-> \"") + c.translation), std::string::npos) << p.Error();
    }
  }
  // Lines written as they came keep their letters.
  Program p;
  p.Dictionary("basederu.dic", "Hund*Nпёс\n");
  const std::string kept = "Ёжик в тумане.\n«Œuvre», 5 €, § 3 — 1½\nÄrger über Öl und Maß: æ ß.\n";
  std::string out;
  ASSERT_EQ(p.Run("", kept.substr(0, kept.find('\n') + 1), out), 0);
  EXPECT_EQ(out, kept.substr(0, kept.find('\n') + 1));
  ASSERT_EQ(p.Run("--from de", "Hund.\n1 €, § 3 — 1½ «»\n", out), 0);
  EXPECT_EQ(out, "Пёс.\n1 €, § 3 — 1½ «»\n");
  // The signs of a German sentence keep their look in the Russian one;
  // what Windows-1251 lacks is a numeric reference. Its quotation marks
  // become the Russian ones.
  ASSERT_EQ(p.Run("--from de", "Hund: 5 €, 3 £ „x“.\n", out), 0);
  EXPECT_EQ(out, "Пёс: 5 €, 3 &#163; «x».\n");
}

// What the source language's code page lacks is never dropped: the nearest
// letters where they are plain, a numeric reference otherwise. Input that is
// not UTF-8 is read as the 8-bit code page, with a note.
TEST(Ketrel, CharactersTheCodePageLacksAndInputThatIsNotUtf8) {
  Program p;
  std::string out;
  ASSERT_EQ(p.Run("-Q", "Café. Ελλάδα.\n", out), 0) << p.Error();
  // The page has neither é nor Greek: the words go through it sealed and
  // come back as written in the UTF-8 output.
  EXPECT_EQ(out, "Café. Ελλάδα.\n");
  ASSERT_EQ(p.Run("", "Zebra: " + Coded("CP1251", "Кошка") + "\n", out), 0);
  EXPECT_EQ(out, "Зебра: Кошка\n");
  EXPECT_EQ(p.Error(),
            "ketrel: the input is not UTF-8 (byte 8 and 4 more); those bytes were read as Windows-1251 "
            "(-FI:ansi reads 8-bit text)\n");
}

// A Russian line in an English text is written as it came; in KOI8-R, ISO
// 8859-5 and the Mac coding it keeps its Cyrillic letters (the Latin tables
// of the English side once turned them into other letters).
TEST(Ketrel, UnchangedCyrillicLinesKeepTheirLettersInEveryCoding) {
  Program p;
  const std::string text = "Text here.\nЁжик в тумане.\n";
  for (const char* coding : {"koi8", "iso", "mac", "oem"}) {
    SCOPED_TRACE(coding);
    const char* iconvName = std::string(coding) == "koi8" ? "KOI8-R"
                            : std::string(coding) == "iso" ? "ISO-8859-5"
                            : std::string(coding) == "mac" ? "MACCYRILLIC"
                                                           : "CP866";
    std::string out;
    ASSERT_EQ(p.Run(std::string("-Q -FI:ansi -FO:") + coding, Coded("CP1251", text), out), 0) << p.Error();
    EXPECT_EQ(out, Coded(iconvName, text));
  }
}

// "-L FR" opens the French to Russian translation on the French
// dictionary; with the German one the French words are unknown: the
// direction, not the text, chooses the dictionary.
TEST(Ketrel, FromAndToChooseTheDirection) {
  Program p;
  p.Dictionary("basefrru.dic", "chat*Nкошка\nil*R[3SM]он\n");
  p.Dictionary("basederu.dic", "Katze*Nкошка\n");
  std::string out;
  for (const char* options : {"--from fr", "--from=fr --to=ru", "'-L FR'", "--to ru --from FR"}) {
    SCOPED_TRACE(options);
    ASSERT_EQ(p.Run(options, "Il. Chat.\n", out), 0) << p.Error();
    EXPECT_EQ(out, "Он. Кошка.\n");
  }
  ASSERT_EQ(p.Run("'-L DE'", "Il. Chat.\n", out), 0) << p.Error();
  EXPECT_EQ(out, "Il. Chat.\n");
  ASSERT_EQ(p.Run("--from de", "Katze.\n", out), 0) << p.Error();
  EXPECT_EQ(out, "Кошка.\n");
}

// A pair the system does not translate, an unknown language or a missing
// value: one line naming the problem (the six directions for a pair), and
// the status of a usage error.
TEST(Ketrel, AnUnknownDirectionListsTheSix) {
  Program p;
  std::string out;
  struct Case {
    const char* options;
    const char* message;
  } cases[] = {
      {"--from fr --to de", "no direction from fr to de; the directions are en-ru, ru-en, de-ru, ru-de, fr-ru, ru-fr\n"},
      {"--from en --to en", "no direction from en to en; the directions are en-ru, ru-en, de-ru, ru-de, fr-ru, ru-fr\n"},
      {"--to ru --from ru", "no direction from ru to ru; the directions are en-ru, ru-en, de-ru, ru-de, fr-ru, ru-fr\n"},
      {"--from es", "unknown language for --from: \"es\" (en, de, fr or ru)\n"},
      {"--to", "--to needs a language: en, de, fr or ru\n"},
      {"'-L XX'", "argument not taken (2): -L XX\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    EXPECT_EQ(p.Run(c.options, "Il.\n", out), 2);
    EXPECT_EQ(out, "");
    EXPECT_EQ(p.Error(), std::string("ketrel: ") + c.message);
  }
}

// A chain of dictionaries on the command line (-C, as projects write it) is
// the one the translation uses; a dictionary of it that cannot be used is
// said by name, and the run fails rather than leave its words out.
TEST(Ketrel, AChainOnTheCommandLineIsUsedOrItsFailureSaid) {
  Program p;
  p.Dictionary("userenru.dic", "quagga*Nквагга\n");
  const std::string base = p.Path("baseenru.dic"), user = p.Path("userenru.dic");
  WriteAll(p.Path("cut.dic"), ReadAll(user).substr(0, ReadAll(user).size() / 2));
  std::string out;
  ASSERT_EQ(p.Run("'-CENRU:" + base + "'", "Zebra.\n", out), 0) << p.Error();
  EXPECT_EQ(out, "Зебра.\n");
  ASSERT_EQ(p.Run("'-CENRU:" + user + ";" + base + "'", "Quagga. Zebra.\n", out), 0) << p.Error();
  EXPECT_EQ(out, "Квагга. Зебра.\n");
  struct Case {
    std::string chain, failing;
  } cases[] = {
      {p.Path("missing.dic"), p.Path("missing.dic")},
      {p.Path("missing.dic") + ";" + base, p.Path("missing.dic")},
      {p.Path("cut.dic") + ";" + base, p.Path("cut.dic")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chain);
    EXPECT_EQ(p.Run("'-CENRU:" + c.chain + "'", "Zebra.\n", out), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(p.Error().rfind("ketrel: the dictionary " + c.failing + " cannot be used: ", 0), 0u) << p.Error();
  }
}

// A word no dictionary holds takes more room in the engine's output than in
// its source (each of its letters kept with an escape, or spelt as "ae" or
// "shch" where the coding lacks it): the whole sentence still comes out,
// whatever the word's length.
TEST(Ketrel, AnOverlongUnknownWordDoesNotCutItsSentence) {
  Program p;
  p.Dictionary("basederu.dic", "Katze*Nкошка\n");
  std::string umlauts;
  for (int i = 0; i < 5000; ++i) umlauts += "ä";
  std::string out;
  ASSERT_EQ(p.Run("--from de", "Die " + umlauts + " Katze.\n", out), 0) << p.Error();
  // UTF-8 carries the word's own letters.
  EXPECT_NE(out.find("Die " + umlauts + " "), std::string::npos) << out.size() << ": " << out.substr(0, 40) << "...";
  const std::string tail = "кошка.\n";
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

// Where a file system of a few kilobytes can be had for a test: a tmpfs
// mounted on `folder` in a mount namespace of its own (the test's user as
// root there), filled up but for `room` bytes, `seed` copied in first.
// `command` runs there; what the folder then holds is copied to `copy`.
// The command's exit status, or -1 when the system gives no such
// namespace.
int RunOnAFullDisk(const std::string& folder, const std::string& seed, const std::string& copy, long room,
                   const std::string& command) {
  if (std::system("unshare --user --map-root-user --mount true >/dev/null 2>&1") != 0) return -1;
  const std::string script = "mount -t tmpfs -o size=1m tmpfs '" + folder + "' || exit 99; cp -a '" + seed + "'/. '" +
                             folder + "'/; cat /dev/zero > '" + folder + "/.filler' 2>/dev/null; truncate -s -" +
                             std::to_string(room) + " '" + folder + "/.filler'; sync; " + command +
                             "; status=$?; rm -f '" + folder + "/.filler'; cp -a '" + folder + "'/. '" + copy +
                             "'/; exit $status";
  WriteAll(copy + "/../full-disk.sh", script);
  const int status = std::system(("unshare --user --map-root-user --mount sh '" + copy + "/../full-disk.sh'").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A full disk under the output file: the old file stays whole, nothing half
// written is left beside it, and the failure is said with status 5 (so it
// is on standard output); under the temporary folder: said as that, not as
// an input that cannot be read, and no output file is made or changed.
TEST(Ketrel, AFullDiskIsSaidAndLeavesTheOldFilesWhole) {
  Program p;
  std::string text;
  for (int i = 0; i < 400; ++i) text += "The zebra " + std::to_string(i) + " sleeps in the garden of the old house.\n";
  WriteAll(p.Path("in.txt"), text);
  for (const char* folder : {"disk", "seed", "after"}) std::filesystem::create_directory(p.Path(folder));
  const std::string old = "the old translation, kept whole\n";
  WriteAll(p.Path("seed/out.txt"), old);
  const std::string ketrel = std::string(KETREL_PROGRAM) + " '" + p.Path("in.txt") + "' ";
  const std::string error = p.Path("stderr.txt");
  for (const char* mode : {"", "--lines "}) {
    SCOPED_TRACE(mode);
    std::filesystem::remove_all(p.Path("after"));
    std::filesystem::create_directory(p.Path("after"));
    const int status = RunOnAFullDisk(p.Path("disk"), p.Path("seed"), p.Path("after"), 2048,
                                      ketrel + mode + "'" + p.Path("disk/out.txt") + "' 2> '" + error + "'");
    if (status < 0) GTEST_SKIP() << "no mount namespace for a small file system here";
    EXPECT_EQ(status, 5);
    EXPECT_EQ(ReadAll(error), "ketrel: cannot write " + p.Path("disk/out.txt") + ": No space left on device\n");
    EXPECT_EQ(ReadAll(p.Path("after/out.txt")), old);
    EXPECT_EQ(Names(p.Path("after")), std::vector<std::string>{"out.txt"});
  }
  // The temporary folder full: standard input and UTF-8 input both pass
  // through it.
  WriteAll(p.Path("existing.txt"), old);
  for (const std::string& run : {ketrel + "'" + p.Path("existing.txt") + "'", std::string(KETREL_PROGRAM) + " - '" +
                                                                              p.Path("fresh.txt") + "' < '" +
                                                                              p.Path("in.txt") + "'"}) {
    SCOPED_TRACE(run);
    const int status = RunOnAFullDisk(p.Path("disk"), p.Path("seed"), p.Path("after"), 2048,
                                      "TMPDIR='" + p.Path("disk") + "' ZQTMP='" + p.Path("disk") + "' " + run +
                                          " 2> '" + error + "'");
    EXPECT_EQ(status, 5);
    EXPECT_EQ(ReadAll(error).rfind("ketrel: cannot write a temporary file in " + p.Path("disk") +
                                       ": No space left on device\n",
                                   0),
              0u)
        << ReadAll(error);
    EXPECT_EQ(ReadAll(p.Path("existing.txt")), old);
    EXPECT_FALSE(std::filesystem::exists(p.Path("fresh.txt")));
  }
}

// Each error a user can act on: one line on standard error and its own
// exit status, the ones the help lists.
TEST(Ketrel, EachErrorHasItsLineAndStatus) {
  Program p;
  std::string out;
  ASSERT_EQ(p.Run("--help", "", out), 0);
  EXPECT_NE(out.find("Usage: ketrel"), std::string::npos);
  for (const char* listed : {"2 a wrong option", "3 the data folder", "4 the input", "5 the output", "./setup.sh"})
    EXPECT_NE(out.find(listed), std::string::npos) << listed;

  struct Case {
    std::string arguments;
    int status;
    std::string message;
  } cases[] = {
      {"--frob", 2, "ketrel: unknown option --frob (ketrel --help lists them)\n"},
      {"-K", 2, "ketrel: unknown option -K (ketrel --help lists them)\n"},
      {"-FO:utf16", 2, "ketrel: unknown coding \"utf16\" in -FO:utf16 (ansi, oem, mac, koi8, iso, qwerty, html, utf8)\n"},
      {"-LS80", 2, "ketrel: argument not taken (2): -LS80\n"},
      {"'" + p.Path("missing.txt") + "'", 4, "ketrel: cannot read " + p.Path("missing.txt") + ": No such file or directory\n"},
      {"'" + p.dir.path() + "'", 4, "ketrel: cannot read " + p.dir.path() + ": Is a directory\n"},
      {"- '" + p.Path("no/such/out.txt") + "'", 5,
       "ketrel: cannot write " + p.Path("no/such/out.txt") + ": No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(p.Run(c.arguments, kEnglish, out), c.status);
    EXPECT_EQ(out, "");
    EXPECT_EQ(p.Error(), c.message);
  }
  // Standard output that cannot be written.
  if (std::filesystem::exists("/dev/full")) {
    WriteAll(p.Path("in.txt"), kEnglish);
    const std::string command = std::string(KETREL_PROGRAM) + " '" + p.Path("in.txt") + "' > /dev/full 2> '" +
                                p.Path("stderr.txt") + "'";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 5) << status;
    EXPECT_EQ(p.Error(), "ketrel: cannot write standard output: No space left on device\n");
  }
  // An empty input is an empty translation.
  EXPECT_EQ(p.Run("", "", out), 0) << p.Error();
  EXPECT_EQ(out, "");
  EXPECT_EQ(p.Error(), "");
}

// A missing or incomplete data folder is named, with the command that
// sets it up.
TEST(Ketrel, AMissingDataFolderNamesTheSetUp) {
  std::string out;
  {
    Program p(false);
    EXPECT_EQ(p.Run("", kEnglish, out), 3);
    EXPECT_EQ(p.Error(), "ketrel: the data folder " + p.dir.path() +
                             "/ is not set up (it has no baseenru.dic): run ./setup.sh in the source folder, or set "
                             "ZQLIB to a folder that holds the data\n");
    p.Dictionary("baseenru.dic", "zebra*Nзебра\n");
    EXPECT_EQ(p.Run("--from de", kEnglish, out), 3);
    EXPECT_NE(p.Error().find("(it has no basederu.dic)"), std::string::npos) << p.Error();
    std::filesystem::remove_all(p.Path("ru-morph"));
    EXPECT_EQ(p.Run("", kEnglish, out), 3);
    EXPECT_NE(p.Error().find("(it has no ru-morph/words.dawg)"), std::string::npos) << p.Error();
  }
  Program p;
  ScopedEnv lib("ZQLIB", p.Path("nowhere").c_str());
  EXPECT_EQ(p.Run("", kEnglish, out), 3);
  EXPECT_EQ(p.Error(), "ketrel: the data folder " + p.Path("nowhere") +
                           "/ is not set up (it does not exist): run ./setup.sh in the source folder, or set ZQLIB "
                           "to a folder that holds the data\n");
  EXPECT_EQ(out, "");
}

TEST(Ketrel, DamagedRussianMorphologyStopsEveryDirection) {
  // Into Russian the generator cannot start on it; out of Russian the
  // lookup read past it, said so and went on to a worse translation with
  // status 0. Every direction now refuses it with the kernel's message.
  Program p;
  const std::filesystem::path morph = p.Path("ru-morph");
  std::filesystem::remove(morph);
  std::filesystem::create_directory(morph);
  for (const auto& file : std::filesystem::directory_iterator(zq::kern::test_support::RuMorphDataDir()))
    if (file.is_regular_file()) std::filesystem::copy_file(file.path(), morph / file.path().filename());
  const struct {
    const char* what;
    const char* file;
    bool remove;
  } damages[] = {{"a file of it missing", "suffixes.json", true}, {"a file of it emptied", "grammemes.json", false}};
  const struct {
    const char* options;
    std::string text;
  } directions[] = {{"--from en --to ru", kEnglish},       {"--from ru --to en", "Кошка спит.\n"},
                    {"--from ru --to de", "Кошка спит.\n"}, {"--from ru --to fr", "Кошка спит.\n"},
                    {"--from de --to ru", "Die Katze schläft.\n"}};
  std::string out;
  for (const auto& d : directions) EXPECT_EQ(p.Run(d.options, d.text, out), 0) << d.options << ": " << p.Error();
  for (const auto& damage : damages) {
    const std::filesystem::path file = morph / damage.file;
    const std::string bytes = ReadAll(file.string());
    if (damage.remove)
      std::filesystem::remove(file);
    else
      WriteAll(file.string(), "");
    for (const auto& d : directions) {
      SCOPED_TRACE(std::string(damage.what) + ", " + d.options);
      EXPECT_NE(p.Run(d.options, d.text, out), 0);
      EXPECT_NE(p.Error().find("Russian morphology data"), std::string::npos) << p.Error();
      EXPECT_EQ(out, "");
    }
    WriteAll(file.string(), bytes);
  }
}

TEST(Ketrel, ADamagedPrefixListOrOneMissingFromASetUpFolderStopsTheTranslation) {
  // Read past, a damaged list left prefixed words untranslated with status
  // 0 and no word said (antimalware, nonlinear).
  Program p;
  std::string out;
  const std::string body = std::string("anti ") + "анти"_w1251 + "\r\nnon " + "не"_w1251 + "\r\n";
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : body) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  char sum[32];
  std::snprintf(sum, sizeof sum, "* sum %016llx\r\n", static_cast<unsigned long long>(h));
  WriteAll(p.Path("prefenru.pre"), sum + body);
  EXPECT_EQ(p.Run("", kEnglish, out), 0) << p.Error();

  std::string flipped = sum + body;
  flipped[flipped.find("non")] = 'm';
  WriteAll(p.Path("prefenru.pre"), flipped);
  EXPECT_EQ(p.Run("", kEnglish, out), 3);
  EXPECT_NE(p.Error().find("prefenru.pre is damaged"), std::string::npos) << p.Error();
  EXPECT_EQ(out, "");

  // Missing: no reason to stop in a folder of one's own, but set-up writes
  // every list into the folders it makes (where it records the sums of
  // the base dictionaries).
  std::filesystem::remove(p.Path("prefenru.pre"));
  EXPECT_EQ(p.Run("", kEnglish, out), 0) << p.Error();
  ASSERT_EQ(std::system(("cd '" + p.dir.path() + "' && sha256sum baseenru.dic > baseenru.dic.sha256").c_str()), 0);
  EXPECT_EQ(p.Run("", kEnglish, out), 3);
  EXPECT_NE(p.Error().find("prefenru.pre is missing"), std::string::npos) << p.Error();
  // There, a list without its sum is one an older set-up wrote: used, and
  // said, since nothing vouches for it.
  WriteAll(p.Path("prefenru.pre"), body);
  EXPECT_EQ(p.Run("", kEnglish, out), 0);
  EXPECT_NE(p.Error().find("prefenru.pre records no sum"), std::string::npos) << p.Error();
  EXPECT_NE(out, "");
  WriteAll(p.Path("prefenru.pre"), sum + body);
  EXPECT_EQ(p.Run("", kEnglish, out), 0) << p.Error();
}

// The rules' word lists are data like the dictionaries: a missing or
// damaged file stops the run with the same status, naming the file.
TEST(Ketrel, AMissingOrDamagedWordListStopsTheRun) {
  Program p;
  std::string out;
  ASSERT_EQ(p.Run("", kEnglish, out), 0) << p.Error();
  const std::string lists = p.Path("lists-ru.txt");
  std::string bytes = ReadAll(lists);
  ASSERT_FALSE(bytes.empty());
  bytes[bytes.size() / 2] ^= 0x20;
  WriteAll(lists, bytes);
  EXPECT_EQ(p.Run("", kEnglish, out), 3);
  EXPECT_EQ(p.Error(), "ketrel: the word lists cannot be used: " + lists +
                           ": its bytes differ from the sum set-up recorded: run ./setup.sh in the source folder "
                           "again\n");
  EXPECT_EQ(out, "");
  std::filesystem::remove(p.Path("lists-en.txt"));
  EXPECT_EQ(p.Run("", kEnglish, out), 3);
  EXPECT_NE(p.Error().find(p.Path("lists-en.txt") + ": there is no such file"), std::string::npos) << p.Error();
  // Other directions read their own languages' lists.
  p.Dictionary("basederu.dic", "Katze*Nкошка\n");
  EXPECT_EQ(p.Run("--from de", "Die Katze.\n", out), 3);
  EXPECT_NE(p.Error().find("lists-ru.txt"), std::string::npos) << p.Error();
  zq::testing::InstallRepositoryLists(p.dir.path());
  EXPECT_EQ(p.Run("--from de", "Die Katze.\n", out), 0) << p.Error();
}

// Text in the other language than the source: with standard input closed,
// the program asks nothing and reads nothing for an answer; it notes the
// language and keeps the direction, or turns it round when told to, and
// says nothing with -Q.
TEST(Ketrel, NoQuestionOnAPipe) {
  Program p;
  p.Dictionary("baseruen.dic", "кошка*Ncat\n");
  WriteAll(p.Path("ru.txt"), "Кошка.\n");
  const std::string in = "'" + p.Path("ru.txt") + "' <&-";
  std::string out;
  ASSERT_EQ(p.RunWith(in, out), 0) << p.Error();
  EXPECT_EQ(out, "Кошка.\n");
  EXPECT_EQ(p.Error(),
            "ketrel: the text seems to be Russian; translating from en to ru as asked (--from ru fits the text; "
            "--switch-direction follows it)\n");
  ASSERT_EQ(p.RunWith("--switch-direction " + in, out), 0) << p.Error();
  EXPECT_EQ(p.Error(), "ketrel: the text seems to be Russian; translating from ru to en\n");
  ASSERT_EQ(p.RunWith("--switch-direction --dump-words -Q " + in, out), 0) << p.Error();
  EXPECT_NE(p.Error().find("-> \"cat\""), std::string::npos) << p.Error();
  EXPECT_EQ(p.Error().find("ketrel:"), std::string::npos) << p.Error();
  ASSERT_EQ(p.RunWith("-Q " + in, out), 0);
  EXPECT_EQ(p.Error(), "");
}

// Text plainly in another language than --from says: Russian under a German
// source (which the German code page can only carry as references), German
// and French under the default direction. The note names the options that
// fit; --switch-direction takes them, and the text translates on their
// dictionary. Text that fits, or too little to tell, gets no note.
TEST(Ketrel, TextInAnotherLanguageIsNotedWithTheOptionsThatFit) {
  Program p;
  p.Dictionary("basederu.dic", "Katze*Nкошка\nHund*Nпёс\n");
  p.Dictionary("baserude.dic", "кошка*NKatze\n");
  const std::string german = "Die Katze ist nicht auf dem Tisch, und der Hund ist im Haus.\n";
  const std::string french = "Le chat est sur la table et le chien est dans la maison.\n";
  const struct {
    const char* options;
    std::string text;
    const char* note;  // after "ketrel: "
  } cases[] = {
      {"--from de", "Кошка спит на столе.\n",
       "the text seems to be Russian; translating from de to ru as asked (--from ru --to de fits the text; "
       "--switch-direction follows it)"},
      {"", german,
       "the text seems to be German; translating from en to ru as asked (--from de fits the text; "
       "--switch-direction follows it)"},
      {"", french,
       "the text seems to be French; translating from en to ru as asked (--from fr fits the text; "
       "--switch-direction follows it)"},
      {"--from ru --to de", german,
       "the text seems to be German; translating from ru to de as asked (--from de fits the text; "
       "--switch-direction follows it)"},
      {"--from de", german, nullptr},
      {"", "The cat is on the table and the dog is in the house.\n", nullptr},
      {"", "Datei speichern\n", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string out;
    ASSERT_EQ(p.Run(c.options, c.text, out), 0) << p.Error();
    EXPECT_EQ(p.Error(), c.note != nullptr ? std::string("ketrel: ") + c.note + "\n" : "");
    ASSERT_EQ(p.Run(std::string(c.options) + " -Q", c.text, out), 0);
    EXPECT_EQ(p.Error(), "");
  }
  std::string out;
  ASSERT_EQ(p.Run("--switch-direction", german, out), 0) << p.Error();
  EXPECT_EQ(p.Error(), "ketrel: the text seems to be German; translating from de to ru\n");
  EXPECT_NE(out.find("кошк"), std::string::npos) << out;
  ASSERT_EQ(p.Run("--from de --switch-direction --dump-words -Q", "Кошка спит на столе.\n", out), 0);
  EXPECT_NE(p.Error().find("-> \"Katze\""), std::string::npos) << p.Error();
}

// A word the dictionaries lack keeps its own letters where the output
// coding can carry them: UTF-8 as they are, HTML as numeric references; an
// 8-bit Russian coding gets their plain letters. The words it knows are
// translated as before, and a line of --lines keeps them too.
TEST(Ketrel, AnUnknownWordKeepsItsLettersWhereTheCodingCarriesThem) {
  Program p;
  p.Dictionary("basederu.dic", "Hund*Nпёс\n");
  p.Dictionary("basefrru.dic", "chien*Nпёс\n");
  const struct {
    const char* options;
    const char* text;
    std::string translation;
  } cases[] = {
      {"--from de", "Hund Größenwahn.\n", "Пёс Größenwahn.\n"},
      {"--from de --lines", "Hund Größenwahn\n", "Пёс Größenwahn\n"},
      {"--from fr", "Chien sœurière à côté.\n", "Пёс sœurière à côté.\n"},
      {"--from de -FO:html", "Hund Größenwahn.\n", Coded("CP1251", "Пёс Gr&#246;&#223;enwahn.\n")},
      {"--from fr -FO:html", "Chien sœurière.\n", Coded("CP1251", "Пёс s&#156;uri&#232;re.\n")},
      {"--from de -FO:ansi", "Hund Größenwahn.\n", Coded("CP1251", "Пёс Groessenwahn.\n")},
      {"--from de -FO:koi8", "Hund Größenwahn.\n", Coded("KOI8-R", "Пёс Groessenwahn.\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    std::string out;
    ASSERT_EQ(p.Run(std::string(c.options) + " -Q", c.text, out), 0) << p.Error();
    EXPECT_EQ(out, c.translation);
  }
}

// German interface text takes English words over: one no German entry
// explains is read through the English dictionary beside the German one,
// alone or as a compound's modifier, a noun's -s as its plural. A name,
// path or option (--group, $file, /dev/cdrom, all-files), a word in
// capitals and a capitalised English adjective (a name) stay as written;
// so does every English word when there is no English dictionary.
TEST(Ketrel, GermanTextReadsItsEnglishWordsThroughTheEnglishDictionary) {
  const std::string german = "Modus*N[M]режим\nAktivieren*Vвключить\nUnd*Cи\n";
  const std::string english =
      "debug*V[T]отлаживатьNотладка\nplaylist*NWNсписок воспроизведения\nfile*Nфайл\ngroup*Nгруппа\n"
      "remote*Aдистанционный\nhome*Nдом\naudacious*Aсмелый\n";
  const struct {
    const char* text;
    const char* withEnglish;
  } cases[] = {
      {"Debugmodus aktivieren.\n", "Включить режим отладки.\n"},
      {"Playlist.\n", "Список воспроизведения.\n"},
      {"Playlists.\n", "Списки воспроизведения.\n"},
      {"Group und file.\n", "Группа и файл.\n"},
      {"--group und $file.\n", "--group и $file.\n"},
      {"/dev/file und all-file.\n", "/dev/file и all-file.\n"},
      {"HOME und Audacious.\n", "HOME и Audacious.\n"},
  };
  {
    // One program at a time: each sets the environment to its own folders.
    Program withEnglish;
    withEnglish.Dictionary("basederu.dic", german);
    withEnglish.Dictionary("baseenru.dic", english);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.text);
      std::string out;
      ASSERT_EQ(withEnglish.Run("--from de -Q", c.text, out), 0) << withEnglish.Error();
      EXPECT_EQ(out, c.withEnglish);
    }
  }
  Program germanOnly;
  germanOnly.Dictionary("basederu.dic", german);
  std::string out;
  ASSERT_EQ(germanOnly.Run("--from de -Q", "Playlist und Debugmodus.\n", out), 0) << germanOnly.Error();
  EXPECT_EQ(out, "Playlist и Debugmodus.\n");
}

// Out of Russian a word the dictionaries lack stays in Cyrillic where the
// output coding carries it (UTF-8 as it is, HTML as references), though a
// German or French sentence's own text is Windows-1252; an 8-bit coding
// gets it in Latin letters. A name is spelt in Latin letters whatever the
// coding; the capital of the sentence's first word makes no name of it.
TEST(Ketrel, AnUnknownRussianWordStaysCyrillicUnlessItIsAName) {
  Program p;
  p.Dictionary("baseruen.dic", "кошка*Ncat\nдом*Nhouse\n");
  p.Dictionary("baserude.dic", "кошка*NKatze\nдом*NHaus\n");
  p.Dictionary("baserufr.dic", "кошка*Nchat\nдом*Nmaison\n");
  const struct {
    const char* options;
    const char* text;
    std::vector<std::string> in;   // what the output holds
    std::vector<std::string> out;  // and what it must not
  } cases[] = {
      {"--from ru --to de", "Кошка видит кракозябру.\n", {"кракозябру"}, {"krakozyabru", "ê"}},
      {"--from ru --to fr", "Кошка видит кракозябру.\n", {"chat", "кракозябру"}, {"krakozyabru", "ê"}},
      {"--from ru --to de --lines", "Дом кракозябры\n", {"кракозябры"}, {"krakozyabry"}},
      {"--from ru --to de -FO:html", "Кошка видит кракозябру.\n", {"&#1082;&#1088;&#1072;"}, {"krakozyabru"}},
      {"--from ru --to fr -FO:ansi", "Кошка видит кракозябру.\n", {"krakozyabru"}, {}},
      // A capital inside the sentence makes no name of a word that no
      // morphology reads as one (this folder has none): it stays as written.
      {"--from ru --to de", "Кошка видит Зюзякина.\n", {"Зюзякина"}, {"Zyuzyakina"}},
      {"--from ru --to fr", "Кошка видит Зюзякина.\n", {"chat", "Зюзякина"}, {"Zyuzyakina"}},
      {"--from ru --to en", "Кошка видит Зюзякина.\n", {"cat", "Зюзякина"}, {"Zyuzyakina"}},
      {"--from ru --to en", "Кошка видит кракозябру.\n", {"cat", "кракозябру"}, {"krakozyabru"}},
      // The first word's capital is the sentence's.
      {"--from ru --to en", "Кракозябра и кошка.\n", {"Кракозябра", "cat"}, {"Krakozyabra"}},
      {"--from ru --to de", "Кракозябра и кошка.\n", {"Кракозябра"}, {"Krakozyabra"}},
      {"--from ru --to fr", "Кракозябра и кошка.\n", {"Кракозябра", "chat"}, {"Krakozyabra"}},
      {"--from ru --to en --lines", "«Кракозябра» и дом\n", {"Кракозябра", "house"}, {"Krakozyabra"}},
      {"--from ru --to de", "Дом. Кракозябра и кошка.\n", {"Кракозябра"}, {"Krakozyabra"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options + std::string(" ") + c.text);
    std::string out;
    ASSERT_EQ(p.Run(std::string(c.options) + " -Q", c.text, out), 0) << p.Error();
    for (const std::string& want : c.in) EXPECT_NE(out.find(want), std::string::npos) << want << " in " << out;
    for (const std::string& not_wanted : c.out)
      EXPECT_EQ(out.find(not_wanted), std::string::npos) << not_wanted << " in " << out;
  }
}

// A segment's own blanks and tabs at its edges stay around its translation
// (an indented menu item, a label before its value); inside, the engine's
// spacing holds.
TEST(Ketrel, LinesKeepTheBlanksAtASegmentsEdges) {
  Program p;
  p.Dictionary("baseenru.dic", "zebra*Nзебра\n");
  std::string out;
  ASSERT_EQ(p.Run("--lines", " (Zebra)\n\tZebra  \n  Zebra\t\nZebra\n \t \n", out), 0) << p.Error();
  EXPECT_EQ(out, " (Зебра)\n\tЗебра  \n  Зебра\t\nЗебра\n \t \n");
}

// One segment per line: a file of a thousand messages, many without a
// full stop, gives a thousand lines, line N the translation of line N (as
// the message comes out alone); empty lines stay empty; without the option
// the text flows into sentences.
TEST(Ketrel, LinesGivesOneLinePerInputLine) {
  Program p;
  p.Dictionary("baseenru.dic", "cat*Nкошка\nzebra*Nзебра\nfile*Nфайл\n");
  const std::string messages[] = {"Zebra", "Cat.", "", "Cat, zebra", "File", "Zebra. Cat", "   "};
  std::string alone[std::size(messages)];
  for (std::size_t m = 0; m < std::size(messages); ++m) {
    ASSERT_EQ(p.Run("--lines", messages[m] + "\n", alone[m]), 0) << p.Error();
    ASSERT_EQ(std::count(alone[m].begin(), alone[m].end(), '\n'), 1) << alone[m];
  }
  EXPECT_EQ(alone[0], "Зебра\n");
  EXPECT_EQ(alone[5], "Зебра. Кошка\n");
  EXPECT_EQ(alone[2], "\n");
  EXPECT_EQ(alone[6], "   \n");
  std::string input, expected;
  for (int i = 0; i < 1000; ++i) {
    input += messages[i % std::size(messages)] + "\n";
    expected += alone[i % std::size(messages)];
  }
  WriteAll(p.Path("messages.txt"), input);
  std::string out;
  ASSERT_EQ(p.Run("--lines '" + p.Path("messages.txt") + "'", "", out), 0) << p.Error();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1000);
  EXPECT_TRUE(out == expected) << "the lines differ from the messages translated alone";
  // A line longer than the engine takes at once is still one line.
  std::string longLine, longTranslation;
  for (int i = 0; i < 2000; ++i) {
    longLine += i ? ", zebra" : "Zebra";
    longTranslation += i ? ", зебра" : "Зебра";
  }
  ASSERT_EQ(p.Run("--lines", "Cat\n" + longLine + "\nCat\n", out), 0) << p.Error();
  EXPECT_TRUE(out == "Кошка\n" + longTranslation + "\nКошка\n") << out.substr(0, 200);
  // Standard input, and a file named for the output.
  ASSERT_EQ(p.Run("--lines - '" + p.Path("out.txt") + "'", "Zebra\nCat\n", out), 0) << p.Error();
  EXPECT_EQ(ReadAll(p.Path("out.txt")), "Зебра\nКошка\n");
  // Without it the two lines are one sentence.
  ASSERT_EQ(p.Run("", "Zebra\ncat.\n", out), 0) << p.Error();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

// Lines of interface text, one segment a line: a verb and its object
// without a final stop ("Open file") is a command, translated as one; a
// word split at a slash or a hyphen keeps the blank before it and none
// inside it.
TEST(Ketrel, InterfaceLines) {
  Program p;
  p.Dictionary("baseenru.dic",
               "cat*Nкошка\nfile*NфайлVподшить\ninput*Nввод\nopen*VоткрытьAоткрытый\noutput*Nвывод\n"
               "select*VвыбратьAотборный\n");
  const struct {
    const char* lines;
    const char* translation;
  } cases[] = {
      {"Open file\nSelect files\n", "Открыть файл\nВыбрать файлы\n"},
      {"Cat, input/output\nCat, input-output\n", "Кошка, ввод/вывод\nКошка, ввод-вывод\n"},
  };
  for (const auto& c : cases) {
    std::string out;
    ASSERT_EQ(p.Run("--lines", c.lines, out), 0) << p.Error();
    EXPECT_EQ(out, c.translation);
  }
}

// Every long option and every exit status the help lists is in the manual
// page too (where groff writes each '-' as "\-").
TEST(Ketrel, TheManualPageDescribesWhatTheHelpLists) {
  Program p(false);
  std::string help;
  ASSERT_EQ(p.Run("--help", "", help), 0);
  const std::string manual = ReadAll(KETREL_MANUAL);
  ASSERT_FALSE(manual.empty());
  std::size_t options = 0;
  for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
    std::size_t end = at + 2;
    while (end < help.size() && (std::isalpha(static_cast<unsigned char>(help[end])) || help[end] == '-')) ++end;
    std::string option = help.substr(at, end - at);
    if (option == "--") continue;
    ++options;
    std::string written;
    for (char c : option) written += c == '-' ? "\\-" : std::string(1, c);
    EXPECT_NE(manual.find(written), std::string::npos) << option << " is not in the manual page";
  }
  EXPECT_GE(options, 5u);
  for (const char* status : {".B 0\n", ".B 1\n", ".B 2\n", ".B 3\n", ".B 4\n", ".B 5\n"})
    EXPECT_NE(manual.find(status), std::string::npos) << status;
}

TEST(Ketrel, BuildsADictionaryFromATextFileInOneCommand) {
  Program p;
  const std::string words = "* the user's words\ndog*Nсобака\ncat*Nкошка\nbird*Nптица\n"_w1251;
  WriteAll(p.Path("words.txt"), words);
  std::string out;
  // -C create, -S sort the input, -Q quiet, -N overwrite without asking.
  ASSERT_EQ(p.Run("-C -S -Q -N '" + p.Path("words.txt") + "' '" + p.Path("userenru.dic") + "'", "", out), 0)
      << p.Error();
  // Extracted again, the entries come back in the dictionary's order.
  ASSERT_EQ(p.Run("-X -Q -N '" + p.Path("back.txt") + "' '" + p.Path("userenru.dic") + "'", "", out), 0) << p.Error();
  EXPECT_EQ(ReadAll(p.Path("back.txt")), "bird*Nптица\r\ncat*Nкошка\r\ndog*Nсобака\r\n"_w1251);
  // Once more over the same dictionary, asked nothing.
  ASSERT_EQ(p.Run("--dictionary -C -S -Q -N '" + p.Path("words.txt") + "' '" + p.Path("userenru.dic") + "'", "", out),
            0);
  // The header's properties alone.
  ASSERT_EQ(p.Run("-RP -Q -UI:Animals '" + p.Path("userenru.dic") + "'", "", out), 0) << p.Error();
  EXPECT_NE(ReadAll(p.Path("userenru.dic")).find("Animals"), std::string::npos);
  // A failed operation is a failed run.
  EXPECT_EQ(p.Run("-A -Q '" + p.Path("missing.txt") + "' '" + p.Path("userenru.dic") + "'", "", out), 1);
  EXPECT_EQ(p.Run("-C -Q '" + p.Path("words.txt") + "'", "", out), 2);
}


// ---- A text on several threads (-j) ----

// Four pieces' worth for -j 4.
constexpr std::size_t kJobsTextBytes = 4 * 4096 + 512;

// The program over the base dictionaries run-tests.sh builds, with the
// test's own scratch, settings and locale; Run gives the exit status, and
// what went to standard output and standard error.
struct BaseProgram {
  BaseProgram()
      : lib("ZQLIB", zq::test_support::BaseDictionariesFolder().c_str()), tmpdir("TMPDIR", dir.path().c_str()),
        tmp("ZQTMP", dir.path().c_str()), config("XDG_CONFIG_HOME", dir.path().c_str()), lang("LANG", "C.UTF-8"),
        all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr) {}
  static bool Ready() {
    return std::filesystem::exists(zq::test_support::BaseDictionariesFolder() + "/baseenru.dic");
  }
  std::string Path(const std::string& name) const { return dir.path() + "/" + name; }
  int Run(const std::string& arguments, std::string& out, std::string& err) {
    const std::string command = std::string(KETREL_PROGRAM) + " " + arguments + " > '" + Path("stdout.txt") +
                                "' 2> '" + Path("stderr.txt") + "' < /dev/null";
    const int status = std::system(command.c_str());
    out = ReadAll(Path("stdout.txt"));
    err = ReadAll(Path("stderr.txt"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  TempDir dir;
  ScopedEnv lib, tmpdir, tmp, config, lang, all, messages;
};

// The sources of a direction's golden file in paragraphs of one to three
// lines, repeated until the text is worth cutting into four pieces.
std::string GoldenParagraphs(const std::string& pair) {
  std::ifstream in(std::string(ZQ_SOURCE_DIR) + "/cli/testdata/" + pair + "_golden.txt");
  std::vector<std::string> sources;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#' && line.find('\t') != std::string::npos)
      sources.push_back(line.substr(0, line.find('\t')));
  std::string text;
  for (std::size_t n = 0; !sources.empty() && text.size() < kJobsTextBytes; ++n)
    text += sources[n % sources.size()] + (n % 3 == 2 ? "\n\n" : n % 2 == 1 ? "\n" : " ");
  return text;
}

// The statistics with the time they took left out: two runs of the same
// text may take different seconds.
std::string Untimed(const std::string& text) {
  // The rate has a line of its own, and none when no second has passed.
  static const std::regex kRate("\n(Words per min:|Слов в мин:) *[0-9]+ *");
  static const std::regex kTime("(Time|Время) [0-9:]+ *");
  return std::regex_replace(std::regex_replace(text, kRate, ""), kTime, "$1 ");
}

// A line longer than the reader's buffer, with and without full stops, is
// one line of output, none of its words lost.
TEST(Ketrel, ALongLineStaysOneLine) {
  Program p;
  for (const bool stops : {true, false}) {
    SCOPED_TRACE(stops ? "sentences" : "no full stop");
    std::string line;
    const int words = 30000;
    for (int i = 0; i < words; ++i) line += (i + 1) % 12 == 0 && stops ? "zebra. " : i % 5 == 4 ? "zebra, " : "zebra ";
    line.back() = '\n';
    for (const char* jobs : {"-j1", "-j4"}) {
      std::string out;
      ASSERT_EQ(p.Run(std::string("-Q ") + jobs, line, out), 0) << p.Error();
      EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << jobs;
      EXPECT_EQ(out.back(), '\n');
      // Each word is there, translated or (before a full stop that is no
      // sentence's end) kept.
      std::size_t found = 0;
      for (const char* word : {"ебр", "zebra"})
        for (std::size_t at = out.find(word); at != std::string::npos; at = out.find(word, at + 1)) ++found;
      EXPECT_EQ(found, static_cast<std::size_t>(words)) << jobs;
    }
  }
}

// A sentence longer than the passes analyse at once is translated in parts
// cut at clause boundaries, each part as it is translated alone: the
// phrase keeps its agreement however long its line.
TEST(KetrelJobs, ALongSentenceKeepsItsAgreement) {
  if (!BaseProgram::Ready()) GTEST_SKIP() << "base dictionaries not built: run-tests.sh builds them";
  BaseProgram p;
  std::string alone, err;
  WriteAll(p.Path("one.txt"), "the small dog runs quickly\n");
  ASSERT_EQ(p.Run("-Q '" + p.Path("one.txt") + "'", alone, err), 0) << err;
  const std::string phrase = alone.substr(0, alone.find(' ', alone.find(' ') + 1));
  ASSERT_FALSE(phrase.empty());
  std::string line;
  const int clauses = 3000;
  for (int i = 0; i < clauses; ++i) line += i == 0 ? "the small dog runs quickly" : "; the small dog runs quickly";
  WriteAll(p.Path("long.txt"), line + "\n");
  std::string out;
  ASSERT_EQ(p.Run("-Q '" + p.Path("long.txt") + "'", out, err), 0) << err;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
  std::string lower = phrase;
  // The first phrase has the sentence's capital; the others are as small.
  std::size_t agreeing = 0;
  const std::string tail = phrase.substr(phrase.find(' '));
  for (std::size_t at = out.find(tail); at != std::string::npos; at = out.find(tail, at + 1)) ++agreeing;
  EXPECT_EQ(agreeing, static_cast<std::size_t>(clauses)) << phrase << " in " << out.substr(0, 300);
}

// The sentences of kept_letters.tsv on the command line: the letters the
// direction's code page lacks come out as written.
TEST(KetrelJobs, LettersTheCodePageLacksComeOutAsWritten) {
  if (!BaseProgram::Ready()) GTEST_SKIP() << "base dictionaries not built: run-tests.sh builds them";
  BaseProgram p;
  std::ifstream in(std::string(ZQ_SOURCE_DIR) + "/cli/testdata/kept_letters.tsv");
  int cases = 0;
  for (std::string row; std::getline(in, row);) {
    if (row.empty() || row[0] == '#') continue;
    const std::size_t a = row.find('\t'), b = row.find('\t', a + 1);
    const std::string pair = row.substr(0, a), source = row.substr(a + 1, b - a - 1);
    std::string lower = pair;
    for (char& c : lower) c = static_cast<char>(c + ('a' - 'A'));
    WriteAll(p.Path("in.txt"), source + "\n");
    std::string out, err;
    ASSERT_EQ(p.Run("-Q --from " + lower.substr(0, 2) + " --to " + lower.substr(2) + " '" + p.Path("in.txt") + "'", out, err),
              0)
        << err;
    ++cases;
    for (std::size_t from = b + 1; from <= row.size();) {
      std::size_t end = row.find(" | ", from);
      if (end == std::string::npos) end = row.size();
      EXPECT_NE(out.find(row.substr(from, end - from)), std::string::npos) << pair << ": " << out;
      from = end + 3;
    }
    std::string folded = out;
    for (char& c : folded) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    EXPECT_EQ(folded.find("qzjv"), std::string::npos) << out;
  }
  EXPECT_GT(cases, 0);
}

TEST(KetrelJobs, ManyThreadsWriteWhatOneWritesInEveryDirectionAndOption) {
  if (!BaseProgram::Ready()) GTEST_SKIP() << "base dictionaries not built: run-tests.sh builds them";
  BaseProgram p;
  // The options whose output could tell the pieces apart: the listing of
  // every pass, the statistics of the whole text, the source written with
  // its translation, a narrow right margin.
  const char* const kOptions[] = {"", "--dump-words", "-SE", "-WI", "-R:40"};
  for (const char* pair : {"enru", "ruen", "deru", "rude", "frru", "rufr"}) {
    const std::string direction = std::string("--from ") + std::string(pair, 2) + " --to " + std::string(pair + 2, 2);
    WriteAll(p.Path("in.txt"), GoldenParagraphs(pair));
    for (const char* option : kOptions) {
      std::string one, oneErr, four, fourErr;
      const std::string args = direction + " " + option + " '" + p.Path("in.txt") + "'";
      ASSERT_EQ(p.Run("-j 1 " + args, one, oneErr), 0) << pair << " " << option << ": " << oneErr;
      ASSERT_EQ(p.Run("-j4 " + args, four, fourErr), 0) << pair << " " << option << ": " << fourErr;
      ASSERT_FALSE(one.empty());
      EXPECT_EQ(Untimed(four), Untimed(one)) << pair << " " << option;
      EXPECT_EQ(fourErr, oneErr) << pair << " " << option;
    }
  }
}

TEST(KetrelJobs, AMixedTextComesOutTheSameOnAnyNumberOfThreads) {
  if (!BaseProgram::Ready()) GTEST_SKIP() << "base dictionaries not built: run-tests.sh builds them";
  BaseProgram p;
  // Headings, lists, indented and hyphenated lines, runs of empty lines,
  // Windows line ends, and no line end after the last sentence.
  const std::string mixed = ReadAll(std::string(ZQ_SOURCE_DIR) + "/cli/testdata/jobs_mixed_text.txt");
  ASSERT_FALSE(mixed.empty());
  std::string text;
  while (text.size() < 2 * kJobsTextBytes) text += mixed + "\n\n";
  text += mixed;
  WriteAll(p.Path("in.txt"), text);
  std::string one, err;
  ASSERT_EQ(p.Run("-j 1 '" + p.Path("in.txt") + "'", one, err), 0) << err;
  for (const char* jobs : {"-j 2", "-j 3", "--jobs 8", "-j 0"}) {
    std::string many;
    ASSERT_EQ(p.Run(std::string(jobs) + " '" + p.Path("in.txt") + "'", many, err), 0) << jobs << ": " << err;
    EXPECT_EQ(many, one) << jobs;
  }
  // Into a named file, the same bytes.
  ASSERT_EQ(p.Run("-j 4 '" + p.Path("in.txt") + "' '" + p.Path("out.txt") + "'", err, err), 0) << err;
  EXPECT_EQ(ReadAll(p.Path("out.txt")), one);
}

// A piece that counts a subject label (a translation that opens with one)
// hands it on to the text after it, which is then translated again from
// that piece on one operation: the same bytes as one thread.
TEST(KetrelJobs, APieceThatCountsALabelHandsTheRestToOneOperation) {
  Program p;
  p.Dictionary("baseenru.dic", "bug*Nzool)жук, comp)ошибка\nmouse*Ncomp)мышь\nzebra*Nзебра\n");
  std::string text = "The mouse.\n\n";
  while (text.size() < 3 * 4096) text += "The zebra. The bug.\n\n";
  std::string one, out;
  ASSERT_EQ(p.Run("-j 1", text, one), 0) << p.Error();
  ASSERT_NE(one.find("Мышь"), std::string::npos) << one;
  for (const char* jobs : {"-j 2", "-j 3"}) {
    ASSERT_EQ(p.Run(jobs, text, out), 0) << p.Error();
    EXPECT_EQ(out, one) << jobs;
  }
}

TEST(KetrelJobs, JTakesANumberOfThreads) {
  Program p;
  std::string out;
  for (const char* wrong : {"-j", "-j x", "--jobs", "-j 999", "-j -1", "--jobs=2x"}) {
    EXPECT_EQ(p.Run(wrong, kEnglish, out), 2) << wrong;
    EXPECT_NE(p.Error().find("-j"), std::string::npos) << wrong << ": " << p.Error();
  }
  for (const char* right : {"-j 1", "-j3", "--jobs=2", "-j 0"}) {
    EXPECT_EQ(p.Run(right, kEnglish, out), 0) << right << ": " << p.Error();
    EXPECT_EQ(out, kEnglish) << right;
  }
}

}  // namespace
