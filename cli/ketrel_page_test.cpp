// ketrel-page run as a process on the base dictionaries: a page file and
// standard input, the markup and scripts kept, code passed through, a page
// in another coding, progress on a terminal only, Ctrl-C and SIGTERM
// leaving no output, hostile pages in bounded time and memory, and the
// errors a user can meet.

#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "automation/testing/kept_letters_cases.h"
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
  int Run(const std::string& arguments, std::string* out = nullptr, bool quiet = true) {
    const std::string command = std::string(KETREL_PAGE_PROGRAM) + (quiet ? " --quiet " : " ") + arguments + " > '" +
                                folders.Path("stdout") + "' 2> '" + folders.Path("stderr") + "'";
    const int status = std::system(command.c_str());
    if (out != nullptr) *out = Read(folders.Path("stdout"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Error() { return Read(folders.Path("stderr")); }

  // Starts the program on a terminal of its own and comes back once it
  // shows its first progress, so a signal sent then finds it translating
  // (a fixed wait may end before a loaded machine has even started it).
  // The terminal is *terminal; read it to the end with Drain.
  pid_t StartTranslating(const std::string& in, const std::string& out, int* terminal, std::string* seen) {
    const pid_t pid = forkpty(terminal, nullptr, nullptr, nullptr);
    if (pid == 0) {
      execl(KETREL_PAGE_PROGRAM, KETREL_PAGE_PROGRAM, in.c_str(), out.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    if (pid < 0) return pid;
    char buffer[4096];
    while (seen->find("ketrel-page: ") == std::string::npos) {
      const ssize_t n = read(*terminal, buffer, sizeof buffer);
      if (n <= 0) break;
      seen->append(buffer, static_cast<std::size_t>(n));
    }
    return pid;
  }
  static void Drain(int terminal, std::string* seen) {
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(terminal, buffer, sizeof buffer);
      if (n <= 0) break;
      seen->append(buffer, static_cast<std::size_t>(n));
    }
    close(terminal);
  }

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

TEST_F(KetrelPageTest, AFragmentStaysAFragmentEndedAsItWas) {
  const struct {
    const char* in;
    bool lineEnd;
  } cases[] = {{"<p>The cat sleeps.</p>\n", true}, {"The cat sleeps.", false}, {"<b>The cat</b> sleeps.\n", true}};
  for (const auto& c : cases) {
    Write(folders.Path("part.html"), c.in);
    std::string out;
    ASSERT_EQ(Run("'" + folders.Path("part.html") + "'", &out), 0) << Error();
    EXPECT_EQ(out.find("<html"), std::string::npos) << out;
    EXPECT_EQ(out.find("<body"), std::string::npos) << out;
    EXPECT_TRUE(HasCyrillic(out)) << out;
    EXPECT_EQ(!out.empty() && out.back() == '\n', c.lineEnd) << c.in << " -> " << out;
  }
  // A whole page stays a whole page.
  Write(folders.Path("whole.html"), "<html><body><p>The cat sleeps.</p></body></html>\n");
  std::string out;
  ASSERT_EQ(Run("'" + folders.Path("whole.html") + "'", &out), 0) << Error();
  EXPECT_NE(out.find("<html>"), std::string::npos) << out;
  EXPECT_EQ(out.back(), '\n');
}

TEST_F(KetrelPageTest, APageInAnotherLanguageThanFromIsNoted) {
  Write(folders.Path("de.html"),
        "<html><body><p>Der Mann liest das Buch und die Frau schreibt einen Brief an ihre Mutter. "
        "Die Kinder spielen mit dem Hund in dem Garten.</p></body></html>");
  ASSERT_EQ(Run("'" + folders.Path("de.html") + "'", nullptr, false), 0) << Error();
  EXPECT_NE(Error().find("German"), std::string::npos) << Error();
  EXPECT_NE(Error().find("--from de fits the page"), std::string::npos) << Error();
  // ketrel-page has no option that follows the text.
  EXPECT_EQ(Error().find("--switch-direction"), std::string::npos) << Error();
  // Not with --quiet, nor for a page in the language named.
  ASSERT_EQ(Run("'" + folders.Path("de.html") + "'"), 0) << Error();
  EXPECT_EQ(Error(), "");
  ASSERT_EQ(Run("--from de --to ru '" + folders.Path("de.html") + "'", nullptr, false), 0) << Error();
  EXPECT_EQ(Error(), "");
}

TEST_F(KetrelPageTest, ASelectionIsTranslated) {
  std::string out;
  ASSERT_EQ(Run("--selection 'The cat sleeps.'", &out), 0) << Error();
  EXPECT_NE(out.find("Кот"), std::string::npos) << out;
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

// Stopped before it translates (reading a page from a terminal that never
// ends it), it ends at once and writes nothing.
TEST_F(KetrelPageTest, InterruptedWhileReadingItEndsAtOnce) {
  int terminal = -1;
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    execl(KETREL_PAGE_PROGRAM, KETREL_PAGE_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  // Once the program has blocked the signal for its signal thread (its
  // mask shows it), the signal may come at any moment.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    const std::string status = Read("/proc/" + std::to_string(pid) + "/status");
    const std::size_t at = status.find("SigBlk:\t");
    if (at != std::string::npos && (std::stoull(status.substr(at + 8, 16), nullptr, 16) & (1ull << (SIGINT - 1))) != 0)
      break;
    ASSERT_LT(std::chrono::steady_clock::now(), until) << status;
    usleep(10000);
  }
  kill(pid, SIGINT);
  std::string seen;
  Drain(terminal, &seen);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << seen;
  EXPECT_EQ(WEXITSTATUS(status), 130) << seen;
}

TEST_F(KetrelPageTest, CodeIsKeptAndPreformattedProseKeepsItsLines) {
  const std::string page =
      "<html><body><p>Run <code>make install</code> as root.</p>"
      "<pre>$ tar xvzf foo.tar.gz\n$ cat &gt; file</pre><pre class=poem>The cat sleeps.\nThe dog runs.</pre>"
      "<p translate=no>The big cat</p></body></html>";
  Write(folders.Path("code.html"), page);
  std::string out;
  ASSERT_EQ(Run("'" + folders.Path("code.html") + "'", &out), 0) << Error();
  EXPECT_NE(out.find("<code>make install</code>"), std::string::npos) << out;
  EXPECT_NE(out.find("<pre>$ tar xvzf foo.tar.gz\n$ cat &gt; file</pre>"), std::string::npos) << out;
  EXPECT_NE(out.find("<p translate=\"no\">The big cat</p>"), std::string::npos) << out;
  EXPECT_EQ(out.find("root"), std::string::npos) << out;
  // As prose, a preformatted block is translated and keeps its two lines.
  ASSERT_EQ(Run("--translate-pre '" + folders.Path("code.html") + "'", &out), 0) << Error();
  const std::size_t poem = out.find("<pre class=\"poem\">");
  ASSERT_NE(poem, std::string::npos) << out;
  const std::string lines = out.substr(poem, out.find("</pre>", poem) - poem);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
  EXPECT_NE(lines.find("Кот"), std::string::npos) << lines;
}

// Code glued to a word (no blank between) keeps its place beside it, and no
// letter of the token that stood for it reaches the page.
TEST_F(KetrelPageTest, CodeGluedToAWordKeepsItsPlace) {
  Write(folders.Path("glued.html"),
        "<p>Укажите выпуск <em>кодовое-имя</em><code>-security</code>, прочтите раздел о безопасности.</p>");
  std::string out;
  ASSERT_EQ(Run("--from ru --to en '" + folders.Path("glued.html") + "'", &out), 0) << Error();
  EXPECT_NE(out.find("</em><code>-security</code>"), std::string::npos) << out;
  EXPECT_FALSE(ketrel::test_support::HasInternalMarker(out)) << out;
  EXPECT_EQ(out.find("\xEF\xA3"), std::string::npos) << "a private-use token in " << out;
}

// The sentences of kept_letters.tsv as paragraphs of a page: the letters
// the direction's code page lacks come out as written.
TEST_F(KetrelPageTest, LettersTheCodePageLacksComeOutAsWritten) {
  for (const auto& c : ketrel::test_support::ReadKeptLettersCases(std::string(ZQ_SOURCE_DIR) + "/cli/testdata/kept_letters.tsv")) {
    SCOPED_TRACE(c.pair + " " + c.source);
    Write(folders.Path("letters.html"), "<p>" + c.source + "</p>");
    std::string lower = c.pair;
    for (char& ch : lower) ch = static_cast<char>(ch + ('a' - 'A'));
    std::string out;
    ASSERT_EQ(Run("--from " + lower.substr(0, 2) + " --to " + lower.substr(2) + " '" + folders.Path("letters.html") + "'", &out),
              0)
        << Error();
    for (const std::string& w : c.words) EXPECT_NE(out.find(w), std::string::npos) << w << " in " << out;
    EXPECT_FALSE(ketrel::test_support::HasInternalMarker(out)) << out;
  }
}

// Progress is for a person at a terminal: a file or a pipe gets none.
TEST_F(KetrelPageTest, ProgressIsShownOnATerminalOnly) {
  Write(folders.Path("p.html"), "<html><body><p>The cat sleeps.</p><p>The dog runs.</p></body></html>");
  const std::string in = folders.Path("p.html");
  const std::string out = folders.Path("p.out.html");
  // Standard error to a file: nothing but what went wrong (nothing).
  const std::string command = std::string(KETREL_PAGE_PROGRAM) + " '" + in + "' '" + out + "' 2> '" +
                              folders.Path("stderr") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(Error(), "");
  // On a terminal: a progress line, cleared at the end; with --quiet, none.
  for (const bool quiet : {false, true}) {
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (quiet) execl(KETREL_PAGE_PROGRAM, KETREL_PAGE_PROGRAM, "--quiet", in.c_str(), out.c_str(), nullptr);
      else execl(KETREL_PAGE_PROGRAM, KETREL_PAGE_PROGRAM, in.c_str(), out.c_str(), nullptr);
      _exit(127);
    }
    std::string seen;
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(terminal, buffer, sizeof buffer);
      if (n <= 0) break;
      seen.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(terminal);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << seen;
    if (quiet) {
      EXPECT_EQ(seen, "");
    } else {
      EXPECT_NE(seen.find("ketrel-page: "), std::string::npos) << seen;
      EXPECT_NE(seen.find("\r\033[K"), std::string::npos) << seen;
    }
  }
}

// Ctrl-C and SIGTERM are honoured at the next check point, not at the end
// of the page, and leave no output (nor a piece of one beside its place).
TEST_F(KetrelPageTest, InterruptedItStopsAtOnceAndWritesNothing) {
  std::string page = "<html><body>";
  for (int i = 0; i < 20000; ++i) page += "<p>The big cat sleeps on the <i>red</i> mat in the house of my friend.</p>";
  page += "</body></html>";
  Write(folders.Path("big.html"), page);
  const std::string out = folders.Path("big.out.html");
  for (const int sig : {SIGINT, SIGTERM}) {
    int terminal = -1;
    std::string seen;
    const pid_t pid = StartTranslating(folders.Path("big.html"), out, &terminal, &seen);
    ASSERT_GE(pid, 0);
    ASSERT_NE(seen.find("ketrel-page: "), std::string::npos) << seen;
    const auto sent = std::chrono::steady_clock::now();
    kill(pid, sig);
    Drain(terminal, &seen);
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    ASSERT_TRUE(WIFEXITED(status)) << sig << ": " << seen;
    EXPECT_EQ(WEXITSTATUS(status), 130) << sig << ": " << seen;
    EXPECT_NE(seen.find("stopped; nothing written"), std::string::npos) << seen;
    // A second in the program's own time; a loaded machine under the
    // sanitizers gets room to spare.
    EXPECT_LT(seconds, 10.0) << sig;
    for (const auto& e : std::filesystem::directory_iterator(folders.dir.path()))
      EXPECT_EQ(e.path().filename().string().find("big.out"), std::string::npos) << e.path();
  }
}

// Pages of shapes that once cost minutes or gigabytes, made here: each is
// translated or refused with its reason, in bounded time and memory. (The
// bounds leave room for the sanitizers and a loaded machine; page_bench and
// the unit tests hold the tighter figures.)
TEST_F(KetrelPageTest, HostilePagesAreTranslatedOrRefusedInBoundedTimeAndMemory) {
  auto repeat = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  std::string bolds;
  for (int i = 0; i < 300; ++i) bolds += "<b id=b" + std::to_string(i) + ">";
  struct Case {
    const char* name;
    std::string body;
    int status;
    const char* message;
  } cases[] = {
      {"bold letters", "<p>" + repeat("<b>a</b> ", 20000) + "</p>", 0, ""},
      {"nested tables", repeat("<table><tr><td>x", 20000), 1, "deeper than 512 levels"},
      {"nested divisions", repeat("<div>", 50000) + "x", 1, "deeper than 512 levels"},
      {"copied formatting", "<div>" + bolds + "</div>" + repeat("<p>x</p>", 20000), 1, "more memory"},
      {"cells", "<table>" + repeat("<tr><td>a<td>b", 10000) + "</table>", 0, ""},
      {"line breaks", "<p>" + repeat("word<br>", 20000) + "</p>", 0, ""},
  };
  for (const Case& c : cases) {
    Write(folders.Path("hostile.html"), "<html><body>" + c.body + "</body></html>");
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::freopen(folders.Path("stderr").c_str(), "w", stderr);
      const std::string in = folders.Path("hostile.html"), out = folders.Path("hostile.out.html");
      execl(KETREL_PAGE_PROGRAM, KETREL_PAGE_PROGRAM, "--quiet", in.c_str(), out.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(WIFEXITED(status)) << c.name;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << c.name << ": " << Error();
    EXPECT_NE(Error().find(c.message), std::string::npos) << c.name << ": " << Error();
    EXPECT_LT(seconds, 120.0) << c.name;
    EXPECT_LT(usage.ru_maxrss, 2L << 20) << c.name << " (KB)";
  }
}

}  // namespace
