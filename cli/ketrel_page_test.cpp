// ketrel-page run as a process on the base dictionaries: a page file and
// standard input, the markup and scripts kept, a page in another coding,
// Ctrl-C leaving no output, and the errors a user can meet.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "automation/testing/translator_folders.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Whether UTF-8 text holds a letter of the Cyrillic block (U+0400 to
// U+04FF, whose lead bytes are 0xD0 to 0xD3).
bool HasCyrillic(const std::string& utf8) {
  return std::any_of(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xFC) == 0xD0; });
}

class KetrelPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!folders.baseFound) GTEST_SKIP() << ketrel::test_support::kBuildHint;
  }
  int Run(const std::string& arguments, std::string* out = nullptr) {
    const std::string command = std::string(KETREL_PAGE_PROGRAM) + " --quiet " + arguments + " > '" +
                                folders.Path("stdout") + "' 2> '" + folders.Path("stderr") + "'";
    const int status = std::system(command.c_str());
    if (out != nullptr) *out = Read(folders.Path("stdout"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Error() { return Read(folders.Path("stderr")); }

  ketrel::test_support::TranslatorFolders folders;
};

TEST_F(KetrelPageTest, APageIsTranslatedWithItsMarkupAndScriptsKept) {
  const std::string page =
      "<!DOCTYPE html><html><head><title>The cat</title></head><body><p class=\"x\">The <b>big</b> cat sleeps.</p>"
      "<script>document.write('<p>The dog</p>');</script></body></html>";
  Write(folders.Path("in.html"), page);
  ASSERT_EQ(Run("'" + folders.Path("in.html") + "' '" + folders.Path("out.html") + "'"), 0) << Error();
  const std::string out = Read(folders.Path("out.html"));
  EXPECT_NE(out.find("<script>document.write('<p>The dog</p>');</script>"), std::string::npos) << out;
  EXPECT_NE(out.find("<p class=\"x\">"), std::string::npos) << out;
  EXPECT_NE(out.find("<b>"), std::string::npos) << out;
  EXPECT_EQ(out.find("sleeps"), std::string::npos) << out;
  EXPECT_NE(out.find("кот"), std::string::npos) << out;
  // Standard input to standard output gives the same page.
  std::string piped;
  ASSERT_EQ(Run("< '" + folders.Path("in.html") + "'", &piped), 0) << Error();
  EXPECT_EQ(piped, out);
}

TEST_F(KetrelPageTest, APageInAWesternCodingIsReadAndDeclaredUtf8) {
  // "Le café est chaud." in Windows-1252.
  Write(folders.Path("fr.html"),
        "<html><head><meta charset=\"windows-1252\"></head><body><p>Le caf\xE9 est chaud.</p></body></html>");
  std::string out;
  ASSERT_EQ(Run("--from fr --to ru '" + folders.Path("fr.html") + "'", &out), 0) << Error();
  EXPECT_NE(out.find("<meta charset=\"utf-8\">"), std::string::npos) << out;
  EXPECT_EQ(out.find("caf"), std::string::npos) << out;
}

TEST_F(KetrelPageTest, ASelectionIsTranslated) {
  std::string out;
  ASSERT_EQ(Run("--selection 'The cat sleeps.'", &out), 0) << Error();
  EXPECT_NE(out.find("кот"), std::string::npos) << out;
  // Out of Russian, German and French keep their own letters.
  const struct {
    const char* to;
    const char* text;
    std::vector<std::string> letters;  // one of them is in the translation
  } cases[] = {{"de", "Большая кошка спит.", {"ß", "ä"}}, {"fr", "Это очень интересно.", {"é", "è"}}};
  for (const auto& c : cases) {
    ASSERT_EQ(Run(std::string("--from ru --to ") + c.to + " --selection '" + c.text + "'", &out), 0) << Error();
    EXPECT_TRUE(std::any_of(c.letters.begin(), c.letters.end(),
                            [&](const std::string& l) { return out.find(l) != std::string::npos; }))
        << out;
    EXPECT_FALSE(HasCyrillic(out)) << out;
  }
}

TEST_F(KetrelPageTest, ErrorsAreReported) {
  EXPECT_EQ(Run("--from xx in.html"), 2);
  EXPECT_NE(Error().find("unknown language"), std::string::npos);
  EXPECT_EQ(Run("--from en --to de in.html"), 2);
  EXPECT_EQ(Run("'" + folders.Path("missing.html") + "'"), 1);
  EXPECT_NE(Error().find("cannot read"), std::string::npos);
  EXPECT_EQ(Run("--bogus"), 2);
}

// Whether the process has a handler of its own for SIGINT, waited for up to
// a minute (the signals it catches, as /proc shows them).
bool CatchesSigint(pid_t pid) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < until) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("SigCgt:", 0) == 0 && (std::stoull(line.substr(7), nullptr, 16) >> (SIGINT - 1)) & 1u) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST_F(KetrelPageTest, InterruptedItWritesNothing) {
  std::string page = "<html><body>";
  for (int i = 0; i < 4000; ++i) page += "<p>The big cat sleeps on the <i>red</i> mat in the house of my friend.</p>";
  page += "</body></html>";
  Write(folders.Path("big.html"), page);
  const std::string out = folders.Path("big.out.html");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const std::string in = folders.Path("big.html");
    std::freopen("/dev/null", "w", stderr);
    execl(KETREL_PAGE_PROGRAM, KETREL_PAGE_PROGRAM, in.c_str(), out.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Interrupted once it has taken Ctrl-C as its own (on a busy machine the
  // start can take longer than any fixed wait), and well into the page.
  ASSERT_TRUE(CatchesSigint(pid));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  kill(pid, SIGINT);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  // No output, and no piece of one beside it.
  for (const auto& e : std::filesystem::directory_iterator(folders.dir.path()))
    EXPECT_EQ(e.path().filename().string().find("big.out"), std::string::npos) << e.path();
}

}  // namespace
