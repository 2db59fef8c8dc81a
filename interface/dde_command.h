#pragma once

// DDE execute commands with which office programs ask the translation front
// end to translate their selection, window, the clipboard or a file, to
// stop, or to open a document. The library translates nothing here: it
// parses the command and the host acts on the window message it posts.
//
//   [open("C:\doc\letter.txt")]          open the document
//   [TranslateSelection(WORD7)]           message 5201, caller code 121
//
// Command names are matched at the start of the text without regard to
// case; the caller's name after the '(' is matched with case.

#include <string>

#include "interface/zqwin_api.h"

namespace zqwin {

// What a command asks for.
enum class DdeAction {
  kNone,       // not a command of the set
  kOpen,       // open the document named in `path`
  kTranslate,  // post `message` with `callerCode`
};

struct DdeCommand {
  DdeAction action = DdeAction::kNone;
  unsigned message = 0;  // 5201 selection, 5202 window, 5203 clipboard, 5214 file, 5205 stop
  int callerCode = -1;   // 101, 111, 121 (Word), 102, 112, 122 (Excel), -1 other
  std::string path;      // of an open command
};

// Parses one command; bytes after the first NUL are not read.
ZQWIN_API DdeCommand ParseDdeCommand(const char* command, std::size_t length);

}  // namespace zqwin
