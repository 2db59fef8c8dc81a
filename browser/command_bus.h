#pragma once

// The browser on the session bus: it owns the name org.ketrel.Webket98 and
// exports /org/ketrel/Webket98 with the interface org.ketrel.Webket98,
// whose one method Execute(command) takes a command of the office
// programs' set and answers whether it was done. Malformed commands and the
// ones the browser cannot act on are answered with D-Bus errors
// (org.ketrel.Webket98.Error.*). A call from a process of another user is
// refused, whatever the bus's own policy lets through.
//
// Calls are served on a thread of the bus connection and carried out on the
// engine thread, like any event of the browser's own page.

#include <memory>
#include <string>

namespace sdbus {
class IConnection;
class IObject;
}  // namespace sdbus

namespace ketrel::browser {

class App;

inline constexpr const char* kCommandBusName = "org.ketrel.Webket98";
inline constexpr const char* kCommandObjectPath = "/org/ketrel/Webket98";
inline constexpr const char* kCommandInterface = "org.ketrel.Webket98";

class CommandBus {
 public:
  explicit CommandBus(App& app);
  ~CommandBus();
  CommandBus(const CommandBus&) = delete;
  CommandBus& operator=(const CommandBus&) = delete;

  // Connects to the session bus, takes the name and serves; false (with
  // `why`) when there is no bus or the name is taken: the browser then
  // runs without it.
  bool Start(std::string* why);
  void Stop();

 private:
  App& app_;
  std::unique_ptr<sdbus::IConnection> connection_;
  std::unique_ptr<sdbus::IObject> object_;
};

}  // namespace ketrel::browser
