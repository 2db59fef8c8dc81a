// ketrel-page-host: the native-messaging host of the browser extension. The
// browser starts it for one request of the extension and talks to it over
// its standard input and output (page_host.h says what is said); it ends
// when the browser closes its input. Run by hand, it says what it is.
//
//   ketrel-page-host [chrome-extension://ID/ | MANIFEST ID@...]   (as the browser starts it)
//   ketrel-page-host --help | --version
//
// The engine is the one set-up built (ZQLIB names another dictionary
// folder); the settings are webket98's, the projects those of the
// configuration folder.

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "automation/translator.h"
#include "browser/extension/host/page_host.h"
#include "platform/folders.h"
#include "platform/program_version.h"

namespace {

void Usage(std::FILE* to) {
  std::fputs(
      "usage: ketrel-page-host ORIGIN   (as Chromium or Firefox starts it, speaking on standard input and output)\n"
      "       ketrel-page-host --help | --version\n"
      "The host program of the Ketrel browser extension: the browser starts it for the extension's\n"
      "\"Перевести страницу\" and \"Перевести выделенное\". ./install.sh registers it with Chromium,\n"
      "Chrome and Firefox; the README's section \"Pages in your own browser\" and man ketrel-page-host\n"
      "say how to load the extension.\n",
      to);
}

}  // namespace

int main(int argc, char** argv) {
  // The browser names the extension (Chromium its origin, Firefox the
  // manifest's path and the extension's id); an option is asked by a person.
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    Usage(stdout);
    return 0;
  }
  if (platform::AsksForVersion(argc, argv)) {
    platform::PrintVersion("ketrel-page-host");
    return 0;
  }
  if (argc < 2 && ::isatty(STDIN_FILENO) != 0) {
    Usage(stderr);
    return 2;
  }
  // A browser that has gone away must not end the host while it writes.
  ::signal(SIGPIPE, SIG_IGN);

  platform::HostLoop loop;
  platform::SettingsStore settings("webket98");
  ketrel::pagehost::PageHost host(
      loop, settings,
      []() -> std::unique_ptr<ketrel::ITranslator> {
        ketrel::Status why = ketrel::Status::kOk;
        return ketrel::Translator::Create(&why);
      },
      platform::ConfigFolder(), [](const nlohmann::json& m) { ketrel::pagehost::WriteMessage(STDOUT_FILENO, m); });

  ketrel::pagehost::Serve(loop, host, STDIN_FILENO);
  return 0;
}
