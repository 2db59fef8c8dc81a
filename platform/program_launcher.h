#pragma once

// Starting another program: always from an argument list, never through a
// shell, so that a file name or an address cannot become a command.
//
// The editor that shows a page's HTML is the user's: $VISUAL, then $EDITOR
// (either may carry arguments of its own, split on blanks with double
// quotes grouping), then xdg-open; the first that can be started is used.

#include <string>
#include <vector>

#include "platform/platform_api.h"

namespace platform {

struct LaunchResult {
  bool started = false;
  int exitCode = -1;   // when waited for
  long processId = 0;  // when not waited for (reaped in the background)
  std::string program; // the program started, or the last one tried
  std::string error;   // why nothing was started
};

// Splits a command text into words: blanks and tabs separate, a double
// quote groups up to the next one. No other character is special.
PLATFORM_API std::vector<std::string> SplitCommandWords(const std::string& text);

// Starts argv[0] (looked up in PATH when it has no '/') with the arguments,
// in the folder when one is given; with wait, waits for its end.
PLATFORM_API LaunchResult Launch(const std::vector<std::string>& argv, const std::string& folder, bool wait);

// Opens the file in the user's editor, in the file's folder.
PLATFORM_API LaunchResult LaunchEditor(const std::string& file, bool wait);

}  // namespace platform
