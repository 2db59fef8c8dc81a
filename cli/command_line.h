#pragma once

// The program's own options, taken out of the arguments before the engine's
// option parser sees the rest. The engine knows the options of an operation
// (codings, margins, files, response files); the program adds what a user of
// a command line expects around them: the direction by two language codes,
// help, and the debugging listing.
//
//   --from LANG, --to LANG   the direction (en, de, fr, ru; --from=LANG also)
//   -L RU, -L EN, -L DE, -L FR  the source, as one argument
//   --lines                  one segment per line: line N of the output is
//                            the translation of line N of the input
//   --switch-direction       turn the direction round when the text looks
//                            like the other language (else only a note)
//   --help                   the usage text
//   --dump-words             each sentence's words after every pass
//   -j N, -jN, --jobs N      translate a large text on N threads (0 or
//                            none: one for each core the program may use)
//   --                       only file names follow (kept for the engine)
//
// Everything else, and everything after "--", goes to the engine in its
// order, after two checks the engine's parser does not make (it takes an
// unknown option letter, and reads an unknown coding name as the OEM
// coding): an option the program does not know and a coding it does not
// know are usage errors here.

#include <string>
#include <vector>

namespace ketrel {

// The exit statuses of a translation, listed in the help.
enum ExitStatus : int {
  kExitOk = 0,
  kExitFailed = 1,      // the translation failed, or a project could not be opened
  kExitUsage = 2,       // an unknown option, a bad value, a direction or coding not known
  kExitNoData = 3,      // the data folder is missing or incomplete
  kExitNoInput = 4,     // the input file cannot be read
  kExitNoOutput = 5,    // the output cannot be written
};

// The most threads -j takes.
inline constexpr int kMaxJobs = 256;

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
  bool lines = false;
  bool switchDirection = false;
  // Threads for one text; 0 until -j names a number.
  int jobs = 0;
  // The arguments for the engine's option parser, in their order.
  std::vector<const char*> engineArguments;
};

// The code of a language id ("en"), "?" for another id.
const char* CodeOfLanguage(unsigned short id);

// The language id of a code (en, de, fr, ru in either case); 0 for any
// other text.
unsigned short LanguageOfCode(const char* code);

// Splits the arguments (argv[1] to argv[argc - 1]). False, with a one-line
// message in `error`, for an option of the program that lacks its value or
// names an unknown language, for an option neither the program nor the
// engine knows, and for an unknown coding name after -FI: or -FO:.
bool ParseProgramOptions(int argc, char** argv, ProgramOptions& options, std::string& error);

// The coding number of a name the engine takes after -FI: and -FO: (ansi 1,
// mac 2, koi8 3, iso 4, qwerty 5, html 6, utf8 7, oem 0), or -1.
int CodingOfName(const char* name);

// The direction the options ask for: English to Russian when neither side
// is named; the missing side is Russian when the other is not, and English
// when the other is Russian. False, with a message that lists the six
// directions, for a pair the system does not translate.
bool ChooseDirection(const ProgramOptions& options, Direction& direction, std::string& error);

}  // namespace ketrel
