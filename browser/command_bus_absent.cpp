// The browser built without sdbus-c++: no session-bus object.

#include "browser/command_bus.h"

namespace sdbus {
class IConnection {
 public:
  virtual ~IConnection() = default;
};
class IObject {
 public:
  virtual ~IObject() = default;
};
}  // namespace sdbus

namespace ketrel::browser {

CommandBus::CommandBus(App& app) : app_(app) {}
CommandBus::~CommandBus() = default;

bool CommandBus::Start(std::string* why) {
  if (why) *why = "built without sdbus-c++";
  return false;
}

void CommandBus::Stop() {}

}  // namespace ketrel::browser
