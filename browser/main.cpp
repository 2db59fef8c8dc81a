// webket98: the two-pane translating browser as a local web application.
// It serves its page on 127.0.0.1 and prints the address to open (with the
// start token in its fragment); --open has the user's browser open it
// through a page of the user's own (mode 0600) that leads there, so that
// the token is in no program's arguments, where any user could read it.

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "automation/translator.h"
#include "browser/address.h"
#include "browser/app.h"
#include "browser/command_bus.h"
#include "browser/page_loader.h"
#include "browser/web_server.h"
#include "platform/atomic_file.h"
#include "platform/program_version.h"

extern char** environ;

namespace {

// How long the program may take to end in order once it is asked to stop.
constexpr std::chrono::milliseconds kOrderlyEnd{800};

// The stop asked for by a signal, and what the program must take away
// however it ends: the start page it wrote, and the folder it made for it.
struct Stopping {
  std::mutex mutex;
  std::condition_variable cv;
  bool asked = false;
  std::string startFile;
  std::string folder;
};
// Never destroyed: the thread that ends a late program may still use it
// while the main thread returns.
Stopping& gStopping = *new Stopping;

// Called with gStopping.mutex held.
void RemoveStartPage() {
  if (!gStopping.startFile.empty()) ::unlink(gStopping.startFile.c_str());
  if (!gStopping.folder.empty()) ::rmdir(gStopping.folder.c_str());
  gStopping.startFile.clear();
  gStopping.folder.clear();
}

void Usage(std::FILE* to = stderr) {
  std::fputs(
      "usage: webket98 [--open] [--port N] [--pane-port N] [address]\n"
      "       webket98 --help | --version\n"
      "Serves the translating browser on 127.0.0.1 and prints the address to open.\n"
      "  --open          open that address in the user's browser (xdg-open)\n"
      "  --port N        the port of the browser's page (default: a free port)\n"
      "  --pane-port N   the port of the pane documents (default: a free port)\n"
      "  address         the page both panes open first\n",
      to);
}

bool Port(const char* text, int* out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < 1 || v > 65535) return false;
  *out = static_cast<int>(v);
  return true;
}

// A folder only the user may enter: their runtime folder, else one of our
// own under the temporary folder (removed by the caller when `own`).
std::string PrivateFolder(bool* own) {
  *own = false;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run != nullptr && run[0] == '/') {
    struct stat st;
    if (::stat(run, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0)
      return run;
  }
  std::string folder = (std::filesystem::temp_directory_path() / "webket98-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return std::string();
  *own = true;
  return folder;
}

// The page that leads the user's browser to the start address: the token
// stays inside a file that only the user can read.
std::string StartPage(const std::string& address) {
  const std::string a = ketrel::browser::EscapeHtml(address);
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"referrer\" content=\"no-referrer\">"
         "<meta http-equiv=\"refresh\" content=\"0;url=" + a + "\"><title>Webket98</title></head>"
         "<body><p><a href=\"" + a + "\">Webket98</a></p></body></html>\n";
}

// xdg-open with the start page's file as its one argument: no shell reads
// it, and the argument names a file, not the token.
void OpenInBrowser(const std::string& file) {
  std::string program = "xdg-open";
  std::string arg = file;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    std::fputs("webket98: xdg-open could not be started; open the address yourself\n", stderr);
    return;
  }
  int status = 0;
  waitpid(pid, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
  bool open = false;
  int port = 0, panePort = 0;
  std::string start;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--open") {
      open = true;
    } else if ((a == "--port" || a == "--pane-port") && i + 1 < argc) {
      if (!Port(argv[++i], a == "--port" ? &port : &panePort)) {
        std::fprintf(stderr, "webket98: bad port %s\n", argv[i]);
        return 2;
      }
    } else if (a == "--help" || a == "-h") {
      Usage(stdout);
      return 0;
    } else if (a == "--version") {
      platform::PrintVersion("webket98");
      return 0;
    } else if (!a.empty() && a[0] != '-' && start.empty()) {
      const auto address = ketrel::browser::NormalizeAddress(a);
      if (!address) {
        std::fprintf(stderr, "webket98: %s is not a web address (http or https)\n", a.c_str());
        return 2;
      }
      start = *address;
    } else {
      Usage();
      return 2;
    }
  }

  // SIGINT and SIGTERM are taken by a thread of their own from the start,
  // whatever the program is doing: starting its engines, loading or
  // translating a page, serving. The main thread is told and ends the
  // program in order (the settings are written as they change, so nothing
  // is left to keep); what that waits for (a page still fetched or read, a
  // paragraph still translated, an engine still loading) gets a moment,
  // after which the process ends all the same.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  signal(SIGPIPE, SIG_IGN);
  std::thread([stop] {
    int sig = 0;
    sigwait(&stop, &sig);
    {
      std::lock_guard<std::mutex> lock(gStopping.mutex);
      gStopping.asked = true;
    }
    gStopping.cv.notify_all();
    std::this_thread::sleep_for(kOrderlyEnd);
    std::lock_guard<std::mutex> lock(gStopping.mutex);
    RemoveStartPage();
    std::fputs("webket98: stopped before its work had ended\n", stderr);
    std::_Exit(0);
  }).detach();

  ketrel::browser::App::Options options;
  options.makeTranslator = []() -> std::unique_ptr<ketrel::ITranslator> {
    ketrel::Status why = ketrel::Status::kOk;
    std::unique_ptr<ketrel::ITranslator> t = ketrel::Translator::Create(&why);
    // Said once, whichever thread's engine found it first.
    static std::atomic<bool> said{false};
    if (!t && !said.exchange(true))
      std::fputs("webket98: the translation engine could not be started (are the dictionaries built?)\n", stderr);
    return t;
  };
  if (const ketrel::browser::WebAsset* catalogue = ketrel::browser::FindWebAsset("/catalogs/en.cat"))
    options.englishCatalogue = catalogue->body;
  ketrel::browser::App app(std::move(options));
  app.Call([&] { app.shared().startAddress = start; });
  ketrel::browser::WebServer server(app, ketrel::browser::NewToken());
  if (!server.Start(port, panePort)) {
    std::fprintf(stderr, "webket98: %s\n", server.error().c_str());
    return 1;
  }
  // Other programs' commands; without a session bus the browser works all
  // the same.
  ketrel::browser::CommandBus bus(app);
  std::string why;
  if (!bus.Start(&why))
    std::fprintf(stderr, "webket98: warning: no commands from other programs on the session bus (%s)\n", why.c_str());
  std::printf("webket98: open %s\n", server.StartAddress().c_str());
  std::fflush(stdout);
  if (open) {
    std::lock_guard<std::mutex> lock(gStopping.mutex);
    bool ownFolder = false;
    const std::string folder = PrivateFolder(&ownFolder);
    const std::string startFile =
        folder.empty() ? std::string() : folder + "/webket98-" + std::to_string(::getpid()) + "-open.html";
    int error = 0;
    if (!startFile.empty() && platform::WriteFileAtomically(startFile, StartPage(server.StartAddress()), &error, 0600)) {
      gStopping.startFile = startFile;
      if (ownFolder) gStopping.folder = folder;
      OpenInBrowser(startFile);
    } else {
      std::fprintf(stderr, "webket98: the start page could not be written (%s); open the address yourself\n",
                   std::strerror(error != 0 ? error : errno));
      if (ownFolder) ::rmdir(folder.c_str());
    }
  }

  {
    std::unique_lock<std::mutex> lock(gStopping.mutex);
    gStopping.cv.wait(lock, [] { return gStopping.asked; });
    std::fputs("webket98: stopping\n", stderr);
    RemoveStartPage();
  }
  bus.Stop();
  app.Shutdown();
  server.Stop();
  return 0;
}
