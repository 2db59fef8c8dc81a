// The browser's session-bus object.

#include "browser/command_bus.h"

#include <unistd.h>

#include <sdbus-c++/sdbus-c++.h>

#include "browser/app.h"
#include "browser/bus_command.h"

namespace ketrel::browser {
namespace {

// The error name lets a caller tell failures apart without reading the message. kNone leaves the
// switch and shares the general name, but Execute asks only for real failures.
std::string ErrorNameOf(BusFailure failure) {
  switch (failure) {
    case BusFailure::kNone: break;
    case BusFailure::kMalformed: return "org.ketrel.Webket98.Error.InvalidCommand";
    case BusFailure::kBadAddress: return "org.ketrel.Webket98.Error.InvalidAddress";
    case BusFailure::kNoWindow: return "org.ketrel.Webket98.Error.NoWindow";
    case BusFailure::kNotSupported: return "org.ketrel.Webket98.Error.NotSupported";
  }
  return "org.ketrel.Webket98.Error.Failed";
}

}  // namespace

CommandBus::CommandBus(App& app) : app_(app) {}

CommandBus::~CommandBus() { Stop(); }

// Handlers run on the connection's own event loop thread, not the engine's; RunBusCommand parses
// there and hands the rest over through App::Call.
bool CommandBus::Start(std::string* why) {
  try {
    connection_ = sdbus::createSessionBusConnection(kCommandBusName);
    object_ = sdbus::createObject(*connection_, kCommandObjectPath);
    object_->registerMethod(kCommandInterface, "Execute", "s", {"command"}, "b", {"done"},
                            [this](sdbus::MethodCall call) {
                              if (call.getCredsUid() != getuid())
                                throw sdbus::Error("org.freedesktop.DBus.Error.AccessDenied",
                                                   "commands are taken from the user's own programs only");
                              std::string text;
                              call >> text;
                              BusAnswer answer;
                              // Only the command itself is inside this try. sdbus::Error is a
                              // std::runtime_error too, so the specific errors thrown below would
                              // be renamed to Stopping if they were moved in.
                              try {
                                answer = RunBusCommand(app_, text);
                              } catch (const std::runtime_error&) {
                                throw sdbus::Error("org.ketrel.Webket98.Error.Stopping", "the browser is stopping");
                              }
                              if (answer.failure != BusFailure::kNone)
                                throw sdbus::Error(ErrorNameOf(answer.failure), answer.message);
                              auto reply = call.createReply();
                              // False is a normal reply, not an error: the command was accepted
                              // but put off.
                              reply << answer.done;
                              reply.send();
                            });
    object_->finishRegistration();
    connection_->enterEventLoopAsync();
  } catch (const sdbus::Error& e) {
    // The object was created on the connection, so it goes first. A null connection_ also makes a
    // later Stop do nothing.
    object_.reset();
    connection_.reset();
    if (why) *why = e.getMessage().empty() ? e.getName() : e.getMessage();
    return false;
  }
  return true;
}

void CommandBus::Stop() {
  if (!connection_) return;
  // Waits for the loop thread to finish, so no handler is running when the object is destroyed.
  connection_->leaveEventLoop();
  object_.reset();
  try {
    connection_->releaseName(kCommandBusName);
  } catch (const sdbus::Error&) {
    // The bus went away first: the name went with it.
  }
  connection_.reset();
}

}  // namespace ketrel::browser
