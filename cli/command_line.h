#pragma once

// The program's own options, taken out of the arguments before the engine's
// option parser sees the rest. The engine knows the options of an operation
// (codings, margins, files, response files); the program adds what a user of
// a command line expects around them: the direction by two language codes,
// help, and the debugging listing.
//
//   --from LANG, --to LANG   the direction (en, de, fr, ru; --from=LANG also)
//   -L DE, -L FR             the German or French source, as one argument
//   --help                   the usage text
//   --dump-words             each sentence's words after every pass
//   --                       only file names follow (kept for the engine)
//
// Everything else, and everything after "--", goes to the engine in its
// order.

#include <string>
#include <vector>

namespace ketrel {

// One of the six directions, by the Windows language ids the engine opens
// an operation with.
struct Direction {
  unsigned short source = 0;
  unsigned short target = 0;
};

struct ProgramOptions {
  // The language ids given by --from and --to (or -L DE / -L FR); 0 where
  // none was given.
  unsigned short from = 0;
  unsigned short to = 0;
  bool help = false;
  bool dumpWords = false;
  // The arguments for the engine's option parser, in their order.
  std::vector<const char*> engineArguments;
};

// The language id of a code (en, de, fr, ru in either case); 0 for any
// other text.
unsigned short LanguageOfCode(const char* code);

// Splits the arguments (argv[1] to argv[argc - 1]). False, with a one-line
// message in `error`, for an option of the program that lacks its value or
// names an unknown language.
bool ParseProgramOptions(int argc, char** argv, ProgramOptions& options, std::string& error);

// The direction the options ask for: English to Russian when neither side
// is named; the missing side is Russian when the other is not, and English
// when the other is Russian. False, with a message that lists the six
// directions, for a pair the system does not translate.
bool ChooseDirection(const ProgramOptions& options, Direction& direction, std::string& error);

}  // namespace ketrel
