// ketrel-translatord: the translator on the D-Bus session bus. The bus
// starts it on the first call to org.ketrel.Translator (its .service file);
// it runs until the bus goes away.
//
//   ketrel-translatord                  serve on the session bus
//   ketrel-translatord --interface-xml  print the interface description

#include <cstdio>
#include <cstring>
#include <exception>
#include <thread>

#include <sdbus-c++/sdbus-c++.h>

#include "automation/dbus/translator_service.h"
#include "platform/host_loop.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--interface-xml") == 0) {
      std::fputs(ketrel::InterfaceXml().c_str(), stdout);
      return 0;
    }
    std::fprintf(stderr, "ketrel-translatord: unknown argument %s\n", argv[i]);
    return 2;
  }
  // The engine's thread: every call is posted to it.
  platform::HostLoop engine;
  std::thread engineThread([&] { engine.Run(); });
  int status = 0;
  try {
    auto connection = sdbus::createSessionBusConnection(ketrel::kBusName);
    {
      ketrel::TranslatorService service(*connection, engine);
      connection->enterEventLoop();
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
  engine.Quit();
  engineThread.join();
  return status;
}
