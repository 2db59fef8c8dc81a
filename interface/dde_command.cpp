/*
 * Turns the text of one DDE execute command into a DdeCommand and acts on it. OnDDECommand passes
 * the text to ParseDdeCommand, which takes the first matching entry of kCommands and, for a
 * translate command, looks the caller up in kCallers. The result is then posted to the main window
 * of the process loop or handed to the current dialog host.
 */
#include "interface/dde_command.h"

#include <strings.h>

#include <cstring>

#include "interface/dialog_host.h"
#include "interface/engine_app.h"
#include "platform/host_loop.h"

namespace zqwin {

namespace {

struct Command {
  const char* prefix;
  unsigned message;
};

// In the order they are tried; 0 marks the open command.
const Command kCommands[] = {
    {"[open(\"", 0},
    {"[TranslateSelection(", 5201},
    {"[TranslateWindow(", 5202},
    {"[TranslateClipboard(", 5203},
    {"[TranslateFile(", 5214},
    {"[TranslateStop(", 5205},
};

struct Caller {
  const char* name;
  int code;
};

const Caller kCallers[] = {
    {"WORD6_16", 101}, {"WORD6_32", 111}, {"WORD7", 121}, {"EXCEL5_16", 102}, {"EXCEL5_32", 112}, {"EXCEL7", 122},
};

}  // namespace

DdeCommand ParseDdeCommand(const char* command, std::size_t length) {
  DdeCommand out;
  if (command == nullptr) return out;
  const std::string text(command, strnlen(command, length));
  for (const Command& c : kCommands) {
    const std::size_t n = std::strlen(c.prefix);
    // Each prefix runs through its '(', so "[Translate(WORD7)]" matches none of them.
    if (text.size() < n || strncasecmp(text.c_str(), c.prefix, n) != 0) continue;
    const std::string rest = text.substr(n);
    if (c.message == 0) {
      std::size_t quote = rest.find('"');
      // Without a closing quote `out` is still untouched, so the caller sees kNone.
      if (quote == std::string::npos) return out;
      out.action = DdeAction::kOpen;
      out.path = rest.substr(0, quote);
      return out;
    }
    out.action = DdeAction::kTranslate;
    out.message = c.message;
    // Only the start of `rest` is compared: "WORD7)]" gives 121, and a missing ")]" does no harm.
    // No name begins another, so the order of the table is free.
    for (const Caller& k : kCallers)
      if (rest.compare(0, std::strlen(k.name), k.name) == 0) {
        out.callerCode = k.code;
        break;
      }
    return out;
  }
  return out;
}

}  // namespace zqwin

int CEngineApp::OnDDECommand(char* command) {
  if (command == nullptr) return 0;
  const std::size_t length = std::strlen(command);
  zqwin::DdeCommand c = zqwin::ParseDdeCommand(command, length);
  switch (c.action) {
    case zqwin::DdeAction::kNone:
      return 0;
    case zqwin::DdeAction::kOpen: {
      // The command buffer ends at the file name's closing quote, as the
      // open-document operation reads it.
      char* quote = std::strchr(command + std::strlen("[open(\""), '"');
      // This writes into the caller's buffer, which must therefore be writable; c.path is already
      // a separate copy.
      if (quote != nullptr) *quote = '\0';
      if (zqwin::DialogHost* host = zqwin::CurrentDialogHost()) host->OpenDocument(c.path);
      return 1;
    }
    case zqwin::DdeAction::kTranslate: {
      platform::HostLoop& loop = platform::ProcessLoop();
      return loop.PostMessage(loop.MainWindow(), c.message, c.callerCode, 0) ? 1 : 0;
    }
  }
  return 0;
}
