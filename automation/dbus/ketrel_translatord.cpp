// ketrel-translatord: the translator on the D-Bus session bus. The bus
// starts it on the first call to org.ketrel.Translator (its .service file);
// it runs until the bus goes away.
//
//   ketrel-translatord                  serve on the session bus
//   ketrel-translatord --workers N      serve with N engine threads (the
//                                       machine's cores by default)
//   ketrel-translatord --interface-xml  print the interface description
//   ketrel-translatord --help | --version

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <sdbus-c++/sdbus-c++.h>

#include "automation/dbus/translator_service.h"
#include "platform/host_loop.h"
#include "platform/program_version.h"

namespace {

const char kHelp[] =
    "usage: ketrel-translatord [--workers N] [--interface-xml | --help | --version]\n"
    "The translator on the D-Bus session bus, as org.ketrel.Translator. The bus\n"
    "starts it on the first call (its .service file); it serves until the bus\n"
    "goes away. See ketrel-translatord(8).\n"
    "  --workers N      translate on N threads at once (by default one for each\n"
    "                   core the program may use)\n"
    "  --interface-xml  print the D-Bus interface description, every method and\n"
    "                   argument explained, and stop\n"
    "  --help           this text\n"
    "  --version        the program's version\n";

}  // namespace

int main(int argc, char** argv) {
  std::size_t workers = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--interface-xml") == 0) {
      std::fputs(ketrel::InterfaceXml().c_str(), stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--workers") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const unsigned long n = std::strtoul(argv[++i], &end, 10);
      if (end == argv[i] || *end != '\0' || n == 0 || n > 256) {
        std::fprintf(stderr, "ketrel-translatord: --workers takes a number from 1 to 256\n");
        return 2;
      }
      workers = n;
      continue;
    }
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      platform::PrintVersion("ketrel-translatord");
      return 0;
    }
    std::fprintf(stderr, "ketrel-translatord: unknown argument %s (--help lists them)\n", argv[i]);
    return 2;
  }
  int status = 0;
  try {
    auto connection = sdbus::createSessionBusConnection(ketrel::kBusName);
    {
      ketrel::TranslatorService service(*connection, workers);
      service.ServeBus();
    }
    connection->releaseName(ketrel::kBusName);
  } catch (const sdbus::Error& e) {
    // The bus going away ends the service; anything else is reported.
    if (e.getName() != "org.freedesktop.DBus.Error.Disconnected") {
      std::fprintf(stderr, "ketrel-translatord: %s\n", e.what());
      status = 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ketrel-translatord: %s\n", e.what());
    status = 1;
  }
  return status;
}
