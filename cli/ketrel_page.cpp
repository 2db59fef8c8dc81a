// ketrel-page: translates a saved web page in place, its markup kept.
//
//   ketrel-page [--from LANG --to LANG] [--translate-pre] [--quiet] [--report] in.html [out.html]
//   ketrel-page [--from LANG --to LANG] --selection TEXT
//
// LANG is en, ru, de or fr (English into Russian unless said otherwise);
// any direction the engine is built for goes. With no input, or "-", the
// page comes from standard input; with no output, or "-", it goes to
// standard output. The page is read as UTF-8 unless it declares another
// coding (windows-1251, windows-1252, iso-8859-1, koi8-r, ...), in which
// case it is converted, and its declaration then says UTF-8: the page is
// always written in UTF-8. Scripts in the page are kept as they are and
// never run. Code (pre, code, kbd, samp, tt, var) and what the page marks
// translate="no" or class notranslate pass through unchanged;
// --translate-pre translates preformatted blocks as prose, line by line.
//
// Progress is shown on standard error when it is a terminal (not with
// --quiet). Ctrl-C (or SIGTERM) stops the translation within a second;
// nothing is written then, and an output file is written whole or not at
// all (it is written beside its place and renamed over it). A page larger
// than 64 MB, nested deeper than 512 levels or whose markup would take far
// more memory than its size is refused with the reason. --report prints
// what the control did (nodes, paragraphs, runs, moves, elements that kept
// their own words) and the time taken by reading, translating and writing.
//
// --selection translates one text, as a selection of a page is.

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "automation/translator.h"
#include "automation/utf16_text.h"
#include "cli/command_line.h"
#include "cli/text_language.h"
#include "controls/dom/dom.h"
#include "controls/pagectl/page_control.h"
#include "platform/host_loop.h"
#include "platform/program_version.h"

namespace {

// Set by the signal thread once Ctrl-C or SIGTERM came.
std::atomic<bool> g_interrupted{false};
// Set once the page is being translated: from then on a stop goes through
// the control, before it the program simply ends (it has written nothing).
std::atomic<bool> g_translating{false};

// Progress on a terminal: one line, written again at most a few times a
// second and cleared at the end, so what stays is the program's output.
class Progress {
 public:
  explicit Progress(bool on) : on_(on) {}
  ~Progress() { Finish(); }
  void Show(short percent, const std::u16string& status) {
    if (!on_) return;
    const auto now = std::chrono::steady_clock::now();
    if (shown_ && (percent == percent_ || now - last_ < std::chrono::milliseconds(200))) return;
    percent_ = percent;
    last_ = now;
    shown_ = true;
    std::fprintf(stderr, "\rketrel-page: %s, %d%%\033[K", ketrel::Utf16ToUtf8(status).c_str(), percent);
    std::fflush(stderr);
  }
  void Finish() {
    if (!shown_) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    shown_ = false;
  }

 private:
  bool on_;
  bool shown_ = false;
  short percent_ = -1;
  std::chrono::steady_clock::time_point last_;
};

int Usage(std::FILE* to = stderr) {
  std::fputs(
      "usage: ketrel-page [--from LANG --to LANG] [--translate-pre] [--quiet] [--report] [in.html [out.html]]\n"
      "       ketrel-page [--from LANG --to LANG] --selection TEXT\n"
      "       ketrel-page --help | --version\n"
      "LANG: en, ru, de, fr\n",
      to);
  return 2;
}

std::optional<unsigned short> LanguageId(const std::string& s) {
  if (s == "en") return 1033;
  if (s == "ru") return 1049;
  if (s == "de") return 1031;
  if (s == "fr") return 1036;
  return std::nullopt;
}

bool ValidUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// The coding a page declares in its first bytes (<meta charset=...> or a
// content type), lower-cased; empty when none.
std::string DeclaredCoding(const std::string& page) {
  std::string head = page.substr(0, 4096);
  for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::size_t at = head.find("charset=");
  if (at == std::string::npos) return {};
  std::size_t a = at + 8;
  while (a < head.size() && (head[a] == '"' || head[a] == '\'' || head[a] == ' ')) ++a;
  std::size_t b = a;
  while (b < head.size() && (std::isalnum(static_cast<unsigned char>(head[b])) || head[b] == '-' || head[b] == '_')) ++b;
  return head.substr(a, b - a);
}

// The page as UTF-8; false with a message when its coding is not known.
bool ToUtf8(std::string& page, bool* converted) {
  *converted = false;
  if (page.size() >= 3 && page.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    page.erase(0, 3);
    return true;
  }
  std::string coding = DeclaredCoding(page);
  if (coding.empty() || coding == "utf-8" || coding == "utf8") {
    if (ValidUtf8(page)) return true;
    // An undeclared page that is not UTF-8 is most likely Western.
    if (coding.empty()) coding = "windows-1252";
  }
  if (coding == "iso-8859-1" || coding == "latin1" || coding == "us-ascii") coding = "windows-1252";
  iconv_t cd = iconv_open("UTF-8", coding.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "ketrel-page: the page's coding \"%s\" is not known\n", coding.c_str());
    return false;
  }
  std::string out(page.size() * 4 + 16, '\0');
  char* in = page.data();
  std::size_t inLeft = page.size();
  char* to = out.data();
  std::size_t outLeft = out.size();
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1)) {
      // A byte the coding lacks reads as U+FFFD.
      if (outLeft < 3) break;
      std::memcpy(to, "\xEF\xBF\xBD", 3);
      to += 3;
      outLeft -= 3;
      ++in;
      --inLeft;
    }
  }
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  page = std::move(out);
  *converted = true;
  return true;
}

// After a conversion the page's own declaration says UTF-8.
void DeclareUtf8(dom::Document& doc) {
  for (dom::Element* e : doc.All()) {
    if (!e->Is("meta")) continue;
    if (e->HasAttribute("charset")) e->SetAttribute("charset", u"utf-8");
    std::u16string content = e->GetAttribute("content");
    std::u16string lower = content;
    for (char16_t& c : lower)
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    const std::size_t at = lower.find(u"charset=");
    if (at != std::u16string::npos) e->SetAttribute("content", content.substr(0, at) + u"charset=utf-8");
  }
}

bool ReadAll(const std::string& name, std::string& out) {
  if (name.empty() || name == "-") {
    out.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
  }
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Written whole beside its place and renamed over it.
bool WriteAll(const std::string& name, const std::string& text) {
  if (name.empty() || name == "-") {
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout.flush();
    return static_cast<bool>(std::cout);
  }
  std::string tmp = name + ".XXXXXX";
  const int fd = mkstemp(tmp.data());
  if (fd < 0) return false;
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0) ok = errno == EINTR;
    else done += static_cast<std::size_t>(n);
  }
  struct stat st {};
  if (ok && stat(name.c_str(), &st) == 0) fchmod(fd, st.st_mode & 07777);
  else if (ok) fchmod(fd, 0644);
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  if (ok) ok = std::rename(tmp.c_str(), name.c_str()) == 0;
  if (!ok) std::remove(tmp.c_str());
  return ok;
}

// A fragment of a page (no document, head or body tag of its own) is
// written back as a fragment, not wrapped in a page it never had.
bool IsFragment(const std::string& page) {
  std::string lower = page;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* tag : {"<!doctype", "<html", "<head", "<body", "<frameset"})
    if (lower.find(tag) != std::string::npos) return false;
  return true;
}

// The start of the page's text in UTF-8 (its title and body), for the check
// of its language.
std::string TextStart(const dom::Document& doc) {
  std::u16string text;
  if (const dom::Element* t = doc.Title()) text = t->TextContent() + u"\n";
  if (const dom::Element* b = doc.Body()) text += b->TextContent();
  constexpr std::size_t kSample = 4096;
  if (text.size() > kSample) text.resize(kSample);
  return ketrel::Utf16ToUtf8(text);
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
  // Blocked before anything else, so that a Ctrl-C at any moment waits for
  // the signal thread below and never ends the program halfway.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  unsigned short from = 1033, to = 1049;
  bool quiet = false, report = false, translatePre = false;
  std::optional<std::string> selection;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--from" || a == "--to" || a == "--selection") && i + 1 < argc) {
      const std::string v = argv[++i];
      if (a == "--selection") {
        selection = v;
        continue;
      }
      const auto id = LanguageId(v);
      if (!id) {
        std::fprintf(stderr, "ketrel-page: unknown language \"%s\"\n", v.c_str());
        return Usage();
      }
      (a == "--from" ? from : to) = *id;
    } else if (a == "--quiet") {
      quiet = true;
    } else if (a == "--translate-pre") {
      translatePre = true;
    } else if (a == "--report") {
      report = true;
    } else if (a == "--help" || a == "-h") {
      Usage(stdout);
      return 0;
    } else if (a == "--version") {
      platform::PrintVersion("ketrel-page");
      return 0;
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      std::fprintf(stderr, "ketrel-page: unknown option %s\n", a.c_str());
      return Usage();
    } else {
      files.push_back(a);
    }
  }
  if (files.size() > 2 || (selection && !files.empty())) return Usage();
  if ((from == 1049) == (to == 1049)) {
    std::fputs("ketrel-page: one of the two languages must be Russian (ru)\n", stderr);
    return 2;
  }
  const std::string inName = files.empty() ? "-" : files[0];
  const std::string outName = files.size() > 1 ? files[1] : "-";

  // Signals are taken by a thread of their own, which asks the page to stop
  // through the control's loop: the control looks at the loop at every
  // check point, so a stop is honoured within the time of one paragraph.
  // The loop outlives main: the signal thread may post to it to the end.
  static platform::HostLoop* const kLoop = new platform::HostLoop;
  platform::HostLoop& loop = *kLoop;
  ketrel::pagectl::PageControl* running = nullptr;
  std::thread([&loop, &running, stopSignals] {
    int sig = 0;
    if (sigwait(&stopSignals, &sig) != 0) return;
    if (!g_translating) {
      // Still reading the page or starting the engine (perhaps waiting on a
      // terminal's input): nothing to stop, nothing written.
      std::fputs("ketrel-page: stopped; nothing written\n", stderr);
      std::_Exit(130);
    }
    g_interrupted = true;
    loop.Post([&running] {
      if (running != nullptr) running->StopTranslate();
    });
  }).detach();

  const auto t0 = std::chrono::steady_clock::now();
  std::string page;
  bool converted = false;
  if (!selection) {
    if (!ReadAll(inName, page)) {
      std::fprintf(stderr, "ketrel-page: cannot read %s: %s\n", inName.c_str(), std::strerror(errno));
      return 1;
    }
    if (!ToUtf8(page, &converted)) return 1;
  }

  ketrel::Status why = ketrel::Status::kOk;
  std::unique_ptr<ketrel::Translator> translator = ketrel::Translator::Create(&why);
  if (translator == nullptr) {
    std::fputs("ketrel-page: the translation engine could not be started (are the dictionaries built?)\n", stderr);
    return 1;
  }
  ketrel::TUNING tune{from, to, -1, 0, 0, 0, 0, 0, 0};
  translator->SetTuning(&tune);
  ketrel::pagectl::PageControl control(loop);
  control.SetTranslatePre(translatePre);
  loop.Post([&running, &control] { running = &control; });

  if (selection) {
    translator->BeginTranslate(nullptr, ketrel::F_C_ANSI);
    std::u16string text;
    ketrel::Utf8ToUtf16(*selection, text);
    std::u16string out;
    const bool ok = control.TranslateText(translator.get(), text, &out);
    g_translating = true;  // what is printed now is printed whole
    translator->EndTranslate();
    if (!ok) {
      std::fputs("ketrel-page: the text was not translated\n", stderr);
      return 1;
    }
    std::cout << ketrel::Utf16ToUtf8(out) << "\n";
    return 0;
  }

  const auto tParse = std::chrono::steady_clock::now();
  dom::ParseRefusal refused = dom::ParseRefusal::kNone;
  std::unique_ptr<dom::Document> doc = dom::Document::Parse(page, &refused);
  const auto t1 = std::chrono::steady_clock::now();
  if (refused != dom::ParseRefusal::kNone) {
    std::fprintf(stderr, "ketrel-page: %s: not translated\n", dom::RefusalMessage(refused));
    return 1;
  }
  if (converted) DeclareUtf8(*doc);
  // A page in another language than --from is translated as asked, with a
  // note of what fits it.
  if (!quiet) {
    const ketrel::Direction asked{from, to};
    if (auto mismatch = ketrel::CheckTextLanguage(TextStart(*doc), asked))
      std::fprintf(stderr, "ketrel-page: %s; translating from %s to %s as asked (%s fits the page)\n",
                   mismatch->finding.c_str(), ketrel::CodeOfLanguage(from), ketrel::CodeOfLanguage(to),
                   mismatch->options.c_str());
  }

  translator->BeginTranslate(nullptr, ketrel::F_C_HTML);
  bool stopped = false;
  Progress progress(!quiet && ::isatty(STDERR_FILENO) != 0);
  control.OnStop = [&] { stopped = true; };
  control.OnChangeStatus = [&](short percent, const std::u16string& status) { progress.Show(percent, status); };
  g_translating = true;
  if (!g_interrupted && !control.TranslateFrame(translator.get(), doc.get(), nullptr)) {
    std::fputs("ketrel-page: the page could not be translated\n", stderr);
    return 1;
  }
  while (!stopped && !g_interrupted) {
    if (loop.Pump() == 0) break;
  }
  translator->EndTranslate();
  progress.Finish();
  const auto t2 = std::chrono::steady_clock::now();
  if (g_interrupted || control.report().stopped) {
    std::fputs("ketrel-page: stopped; nothing written\n", stderr);
    return 130;
  }
  std::string html;
  if (IsFragment(page)) {
    if (const dom::Element* head = doc->Head()) html = head->InnerHtml();
    if (const dom::Element* body = doc->Body()) html += body->InnerHtml();
  } else {
    html = doc->Html();
  }
  // Ended as text files end, as the page was.
  if (!page.empty() && page.back() == '\n' && (html.empty() || html.back() != '\n')) html += '\n';
  if (!WriteAll(outName, html)) {
    std::fprintf(stderr, "ketrel-page: cannot write %s: %s\n", outName.c_str(), std::strerror(errno));
    return 1;
  }
  const auto t3 = std::chrono::steady_clock::now();
  if (report) {
    const auto& r = control.report();
    std::fprintf(stderr,
                 "nodes %d, paragraphs %d, inline runs %d, with their own words %d, moved %d, leaves %d, "
                 "in pieces %d, failed calls %d\n",
                 r.nodes, r.segments, r.runsSent, r.runsOwnWords, r.moves, r.leaves, r.pieces, r.failedCalls);
    for (const auto& [a, b] : r.moved) std::fprintf(stderr, "moved %d %d\n", a, b);
    std::fprintf(stderr,
                 "seconds: reading and starting the engine %.3f, parsing %.3f, translating %.3f (engine %.3f, "
                 "walk and writing back %.3f), writing %.3f\n",
                 Seconds(t0, tParse), Seconds(tParse, t1), Seconds(t1, t2), r.engineSeconds, Seconds(t1, t2) - r.engineSeconds, Seconds(t2, t3));
  }
  return 0;
}
