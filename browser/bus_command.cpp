// The browser's side of the peers' command set: the whole command checked,
// then done on the newest window.

#include "browser/bus_command.h"

#include <strings.h>

#include "browser/address.h"
#include "browser/app.h"

namespace ketrel::browser {
namespace {

// Whether the text is well-formed UTF-8 without control characters (a
// command is one line; a NUL would cut it short for the parser).
bool CleanUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f) return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra = 0;
    unsigned long code = 0;
    if ((c & 0xe0) == 0xc0) extra = 1, code = c & 0x1f;
    else if ((c & 0xf0) == 0xe0) extra = 2, code = c & 0x0f;
    else if ((c & 0xf8) == 0xf0) extra = 3, code = c & 0x07;
    else return false;
    if (i + static_cast<std::size_t>(extra) >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((d & 0xc0) != 0x80) return false;
      code = (code << 6) | (d & 0x3f);
    }
    // Overlong forms, surrogates and what lies past the last code point.
    static constexpr unsigned long kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[extra] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

// A local path, not an address: a drive letter, a backslash, or a start
// that names a folder ("/", "~", ".").
bool LooksLocal(std::string_view path) {
  if (path.find('\\') != std::string_view::npos) return true;
  if (!path.empty() && (path[0] == '/' || path[0] == '~' || path[0] == '.')) return true;
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// The newest window still open, or null.
BrowserWindow* NewestWindow(App& app) {
  BrowserWindow* newest = nullptr;
  for (int id = app.LastWindowId(); id > 0 && newest == nullptr; --id) newest = app.Find(id);
  return newest;
}

}  // namespace

std::optional<zqwin::DdeCommand> ParseBusCommand(std::string_view text, std::string* why) {
  auto refuse = [why](const char* reason) -> std::optional<zqwin::DdeCommand> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (text.empty()) return refuse("the command is empty");
  if (text.size() > kMaxBusCommand) return refuse("the command is too long");
  if (!CleanUtf8(text)) return refuse("the command is not one line of UTF-8 text");
  zqwin::DdeCommand c = zqwin::ParseDdeCommand(text.data(), text.size());
  if (c.action == zqwin::DdeAction::kNone) return refuse("not a command of the set");
  // The parser looks at the start of the text only; a peer's command must
  // be whole, so whatever follows the name must close it as "...)]".
  if (c.action == zqwin::DdeAction::kOpen) {
    constexpr std::string_view kOpen = "[open(\"";
    const std::string_view after = text.substr(kOpen.size() + c.path.size() + 1);
    if (after != ")]") return refuse("an open command is [open(\"address\")]");
    if (c.path.empty()) return refuse("the open command names no address");
  } else {
    const std::size_t open = text.find('(');
    const std::string_view caller = text.substr(open + 1);
    if (caller.size() < 2 || caller.substr(caller.size() - 2) != ")]" ||
        caller.substr(0, caller.size() - 2).find_first_of("()[]\"") != std::string_view::npos)
      return refuse("a command is [Name(caller)]");
  }
  return c;
}

BusAnswer ExecuteBusCommand(App& app, const zqwin::DdeCommand& c) {
  BusAnswer answer;
  BrowserWindow* w = NewestWindow(app);
  if (c.action == zqwin::DdeAction::kOpen) {
    const std::optional<std::string> address = NormalizeAddress(c.path);
    if (!address || LooksLocal(c.path)) {
      answer.failure = BusFailure::kBadAddress;
      answer.message = "only http and https addresses are opened";
      return answer;
    }
    if (w == nullptr) {
      // No window yet: the first one to open shows the address.
      app.shared().startAddress = *address;
      answer.done = true;
      return answer;
    }
    answer.window = w->id();
    answer.done = w->Navigate(*address);
    return answer;
  }
  if (w == nullptr) {
    answer.failure = BusFailure::kNoWindow;
    answer.message = "no browser window is open";
    return answer;
  }
  answer.window = w->id();
  switch (c.message) {
    case 5202:  // the window
      w->Translate();
      answer.done = app.HasTranslator();
      return answer;
    case 5205:  // stop
      w->StopTranslate();
      answer.done = true;
      return answer;
    default:
      // A selection lives in the user's page, and the clipboard and a file
      // of the calling program are not the browser's to read.
      answer.failure = BusFailure::kNotSupported;
      answer.message = "the browser translates its window; selection, clipboard and file are the caller's";
      return answer;
  }
}

BusAnswer RunBusCommand(App& app, std::string_view text) {
  std::string why;
  const std::optional<zqwin::DdeCommand> c = ParseBusCommand(text, &why);
  if (!c) return {BusFailure::kMalformed, false, 0, why};
  return app.Call([&] { return ExecuteBusCommand(app, *c); });
}

}  // namespace ketrel::browser
