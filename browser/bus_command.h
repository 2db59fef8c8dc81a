#pragma once

// Commands that other programs send to a running browser (over the session
// bus): the office programs' command set, "[open("address")]" and
// "[TranslateWindow(caller)]" and the like. The command text comes from
// another process and is read as outside input: it must be one whole
// command of the set, in valid UTF-8, without control characters and of a
// bounded length; anything else is refused before the engine sees it. No
// part of it ever reaches a shell, and an open command takes web addresses
// only (a local path from a peer would let it read the user's files
// through the browser's pages).
//
// The browser acts on its newest open window, as the office programs'
// front end acted on its main window.

#include <optional>
#include <string>
#include <string_view>

#include "interface/dde_command.h"

namespace ketrel::browser {

class App;

// The longest command text taken.
inline constexpr std::size_t kMaxBusCommand = 8192;

enum class BusFailure {
  kNone,
  kMalformed,     // not one whole command of the set
  kBadAddress,    // an open command whose address is not a web address
  kNoWindow,      // no window is open to act on
  kNotSupported,  // a command the browser has nothing to act on for
};

struct BusAnswer {
  BusFailure failure = BusFailure::kNone;
  bool done = false;    // acted on (false: put off, as a navigation during a translation is)
  int window = 0;       // the window acted on
  std::string message;  // why it failed, for the caller
};

// Parses a peer's command text: the command, or nothing with `why` set.
std::optional<zqwin::DdeCommand> ParseBusCommand(std::string_view text, std::string* why);

// Carries out a parsed command. On the engine thread.
BusAnswer ExecuteBusCommand(App& app, const zqwin::DdeCommand& command);

// Both steps; the parse on the calling thread, the rest on the engine's.
BusAnswer RunBusCommand(App& app, std::string_view text);

}  // namespace ketrel::browser
