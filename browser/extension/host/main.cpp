// ketrel-page-host: the native-messaging host of the browser extension. The
// browser starts it for one request of the extension and talks to it over
// its standard input and output (page_host.h says what is said); it ends
// when the browser closes its input. Run by hand, it says what it is.
//
//   ketrel-page-host [chrome-extension://ID/ | ID@...]   (as the browser starts it)
//
// The engine is the one set-up built (ZQLIB names another dictionary
// folder); the settings are webket98's, the projects those of the
// configuration folder.

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "automation/translator.h"
#include "browser/extension/host/page_host.h"
#include "platform/folders.h"

int main(int argc, char** argv) {
  (void)argv;
  if (argc < 2 && ::isatty(STDIN_FILENO) != 0) {
    std::fputs(
        "ketrel-page-host: the host program of the Ketrel browser extension; the browser starts it.\n"
        "The README (\"Translating pages in your own browser\") says how to install it.\n",
        stderr);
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
