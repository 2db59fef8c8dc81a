// ketrel: translates a text file, or standard input, from the command line;
// or runs a dictionary operation.
//
//   ketrel [--from LANG --to LANG] [--lines] [-j N] [options] [input [output]]
//   ketrel -C [dictionary options] words.txt baseenru.dic
//   ketrel --dictionary [dictionary options] input output
//
// A first argument that names a dictionary operation (-C create, -A add,
// -R replace, -D delete, -E or -X extract, -T copy text), or --dictionary,
// makes the run a dictionary operation: the dictionary engine takes every
// argument, the input is the text file (or source dictionary) and the output
// the dictionary (for -E and -X the other way round: the input names the
// text file written).
//
// A translation takes the program's own options out first (see
// command_line.h) and gives every other argument to the engine's option
// parser, as an operation's arguments do anywhere: options, file names and
// @response files. With no input, or with "-", the text comes from standard
// input; with no output, or with "-", the translation goes to standard
// output. The engine reads and writes files only, so standard input and
// output pass through temporary files.
//
// The user's text is in the locale's coding (UTF-8 on current systems)
// unless -FI:/-FO: say otherwise. The engine works in the code page of each
// language: the program converts UTF-8 input into the source language's page
// before the engine reads it, and the engine's writers give UTF-8 out, each
// piece from the page it is held in (a source line written unchanged and its
// translation may be in two pages). The 8-bit codings are the engine's own.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/parallel_run.h"
#include "cli/text_language.h"
#include "cli/translation_run.h"
#include "cli/user_coding.h"
#include "interface/user_dictionaries.h"
#include "common/codepage.h"
#include "engine/core/engine.h"
#include "engine/core/word_lists.h"
#include "dictionary/dic_check.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_sys.h"
#include "engine/facade/engine_facade.h"
#include "engine/rules/word_dump.h"
#include "platform/atomic_file.h"
#include "platform/cpu_count.h"
#include "platform/folders.h"
#include "platform/message_sink.h"
#include "platform/program_version.h"
#include "platform/text_coding.h"

namespace {

constexpr short kTranslation = 2;
// The engine's coding number of UTF-8 (-FI:utf8, -FO:utf8).
constexpr short kUtf8Coding = 7;
constexpr short kDictionaryOperation = 1;
constexpr unsigned short kEnglish = 1033, kRussian = 1049, kGerman = 1031, kFrench = 1036;
constexpr short kAnsi = 1;

const char kHelp[] =
    "Usage: ketrel [--from LANG --to LANG] [--lines] [options] [input [output]]\n"
    "Translates a text file (or standard input, with no input or \"-\") into\n"
    "a file (or standard output). Set up the data once with ./setup.sh.\n"
    "  --from LANG --to LANG  the direction: en-ru (the default), ru-en, de-ru,\n"
    "             ru-de, fr-ru, ru-fr; one side alone pairs it with Russian\n"
    "             (or English, for ru)  \"-L DE\" \"-L FR\"  German, French source\n"
    "  --lines    one segment per line: line N of the output translates line N\n"
    "  --switch-direction  take the direction that fits the text when it is\n"
    "             plainly in another language (otherwise a note on standard error)\n"
    "  -FI:coding -FO:coding  input, output coding (the locale's by default):\n"
    "             utf8 ansi koi8 iso mac oem qwerty html\n"
    "  -D:folder  dictionaries   -I:file  input   -O:file  output\n"
    "  -R:n -LO:n  margins  -WI  write the source too  -Q  quiet  -- only files follow\n"
    "  -j N       translate a large text on N threads (by default one for each\n"
    "             core); the output is the same as on one thread\n"
    "  --dump-words  list each sentence's words after every pass on standard error\n"
    "  --help     this text   --version  the program's version\n"
    "Options begin with '-' (or '/' where no path is meant); @file reads more\n"
    "arguments from a file, one a line, '*' a comment. A path beginning with '/'\n"
    "is a file when it exists or when no ':' or '=' stands before its second '/'.\n"
    "A text of more than 100,000 words shows its progress on a terminal.\n"
    "Exit status: 0 done, 1 the translation failed, 2 a wrong option or value,\n"
    "  3 the data folder is missing or incomplete, 4 the input cannot be read,\n"
    "  5 the output cannot be written.\n"
    "\n"
    "Dictionaries: ketrel -C|-A|-R|-D|-E|-X|-T [options] text dictionary\n"
    "  -C create  -A add  -R replace  -D delete  -E -X extract (text is written)\n"
    "  -T copy text  -Q quiet  -N overwrite without asking  -S sort the input\n"
    "  -L ENRU language  -V21b format  -S0..-S3 header flags  -X2/-X3/-X5 index depth\n"
    "  -UI:text description  -NN:id identifier  -NP:word password  -XW/-XR access\n"
    "  -RP dictionary: write only those properties into its header\n"
    "  -FI:utf8 the text is UTF-8 (found by itself where it is valid UTF-8);\n"
    "  a word its dictionary's code page cannot hold is refused by name\n";

// Whether the arguments ask for a dictionary operation: --dictionary
// anywhere before "--", or a first argument that is an operation switch.
bool IsDictionaryRun(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) break;
    if (std::strcmp(argv[i], "--dictionary") == 0) return true;
  }
  if (argc < 2) return false;
  const char* a = argv[1];
  if (a[0] != '-' || a[1] == '\0') return false;
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(a[1])));
  if (std::strchr("CARDEXT", c) == nullptr) return false;
  // -RP: replace the header's properties.
  return a[2] == '\0' || (c == 'R' && (a[2] == 'P' || a[2] == 'p') && a[3] == '\0');
}

// Runs the dictionary operation the arguments name; the exit status.
int RunDictionary(CZARoriza& zq, int argc, char** argv) {
  unsigned short h =
      zq.ZqOpenOperation(0, kDictionaryOperation, 0, 0, kEnglish, kRussian, nullptr, 0, kAnsi, nullptr, kAnsi, nullptr, 0);
  if (h == kZqNoOperation) {
    std::fputs("ketrel: the dictionary engine cannot start\n", stderr);
    return 1;
  }
  CEngine* engine = zq.ZARorizaOperation(h);
  int status = 0;
  for (int i = 1; i < argc && status == 0; ++i) {
    if (std::strcmp(argv[i], "--dictionary") == 0) continue;
    short r = zq.ParseOptions(h, argv[i]);
    if (r != 0) {
      std::fprintf(stderr, "ketrel: argument not taken (%d): %s\n", r, argv[i]);
      status = 2;
    }
  }
  short code = zq.GetOperationCode(h);
  if (status == 0 && (code == 0 || std::strchr("CARDEXT", code) == nullptr)) {
    std::fputs("ketrel: no dictionary operation named (-C, -A, -R, -D, -E, -X or -T)\n", stderr);
    status = 2;
  }
  // -RP rewrites the properties of the dictionary named as the input.
  const bool properties = code == 'R' && zq.get_properties_flag(h) != 0;
  if (status == 0 && (!engine->GetInputNamed() || (!engine->GetOutputNamed() && !properties))) {
    std::fputs("ketrel: a dictionary operation needs an input and an output\n", stderr);
    status = 2;
  }
  if (status == 0) {
    std::string in = zq.get_inpath(h), out = engine->GetOutputNamed() ? zq.get_outpath(h) : "";
    zq.RunFile(h, code, in.data(), out.data());
    short error = zq.get_error_code(h);
    if (error != 0) {
      std::fprintf(stderr, "ketrel: the dictionary operation %c on %s failed (%d)\n", code, out.c_str(), error);
      status = 1;
    }
  }
  zq.ZqCloseOperation(h);
  return status;
}

// The folder of the running program, with its separator: the engine's
// program path.
std::string ProgramFolder() {
  char path[4096];
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  path[n] = '\0';
  char* slash = std::strrchr(path, '/');
  if (slash != nullptr) slash[1] = '\0';
  return path;
}

std::string TempFolder() {
  const char* dir = std::getenv("TMPDIR");
  return dir && *dir ? dir : "/tmp";
}

// A new temporary file of the program, or "" (errno says why).
std::string TempName(const char* what) {
  std::string name = TempFolder() + "/ketrel-" + what + "-XXXXXX";
  int fd = ::mkstemp(name.data());
  if (fd < 0) return "";
  ::close(fd);
  return name;
}

// The base dictionary of a direction, as set-up names it ("baseenru.dic").
std::string BaseDictionaryName(const ketrel::Direction& d) {
  auto code = [](unsigned short id) {
    return id == kRussian ? "ru" : id == kEnglish ? "en" : id == kGerman ? "de" : "fr";
  };
  return std::string("base") + code(d.source) + code(d.target) + ".dic";
}

// The data folder the engine will read: ZQLIB, else the user's data folder.
std::string DataFolderInUse() {
  const char* lib = std::getenv("ZQLIB");
  std::string folder = lib != nullptr && lib[0] != '\0' ? lib : platform::DataFolder();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

bool IsFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// What the data folder lacks for a translation in the direction (the
// Russian morphology, the German prefix list every operation loads, the
// direction's base dictionary), or "" when nothing.
// The direction's letters ("FRRU").
std::string DirectionLetters(const ketrel::Direction& d) {
  const std::string name = BaseDictionaryName(d);
  std::string letters = name.substr(4, 4);
  for (char& c : letters) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return letters;
}

std::string MissingData(const std::string& folder, const ketrel::Direction& d) {
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "it does not exist";
  for (const std::string& name : {std::string("ru-morph/words.dawg"), std::string("ru-morph/paradigms.array"),
                                  std::string("prefde.pre"), BaseDictionaryName(d)})
    if (!IsFile(folder + name)) return "it has no " + name;
  return "";
}

// The word lists of the direction's two languages, read and checked as the
// engine will read them: a missing or damaged file stops the run as a
// missing dictionary does (exit 3), naming the file and what is wrong.
int ListsFailure(const std::string& folder, const ketrel::Direction& d) {
  zq::ListSet set;
  std::string problem;
  if (zq::LoadDirectionLists(folder.c_str(), DirectionLetters(d).c_str(), set, &problem)) return -1;
  std::fprintf(stderr, "ketrel: the word lists cannot be used: %s: run ./setup.sh in the source folder again\n",
               problem.c_str());
  return ketrel::kExitNoData;
}

int NoData(const std::string& folder, const std::string& missing) {
  std::fprintf(stderr,
               "ketrel: the data folder %s is not set up (%s): run ./setup.sh in the source folder, "
               "or set ZQLIB to a folder that holds the data\n",
               folder.c_str(), missing.c_str());
  return ketrel::kExitNoData;
}

// The program's help, an error of the arguments, or a failure to read or
// write: one line on standard error and the status.
int Fail(int status, const char* format, const std::string& what, const char* reason = nullptr) {
  std::fputs("ketrel: ", stderr);
  std::fprintf(stderr, format, what.c_str());
  if (reason != nullptr) std::fprintf(stderr, ": %s", reason);
  std::fputc('\n', stderr);
  return status;
}

// A temporary file that could not be made or written (a full or missing
// $TMPDIR): said as that, never as the input or the output.
int TempFailure(const char* doing, int error) {
  return Fail(ketrel::kExitNoOutput, "cannot %s", std::string(doing) + " a temporary file in " + TempFolder(),
              std::strerror(error));
}

// The output file that could not be written, with the reason.
int OutputFailure(const std::string& out, int error) {
  return Fail(ketrel::kExitNoOutput, "cannot write %s", out == "-" ? std::string("standard output") : out,
              std::strerror(error));
}

bool CopyToStandardOutput(const std::string& path) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return false;
  char buffer[1 << 16];
  bool ok = true;
  for (std::size_t n; ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
    ok = std::fwrite(buffer, 1, n, stdout) == n;
  std::fclose(in);
  return std::fflush(stdout) == 0 && ok;
}

// Whether a file's last byte is a line feed (false for an empty file).
bool EndsWithLineEnd(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  bool ends = std::fseek(f, -1, SEEK_END) == 0 && std::fgetc(f) == '\n';
  std::fclose(f);
  return ends;
}

int SourcePage(const ketrel::Direction& d) { return d.source == kGerman || d.source == kFrench ? 1252 : 1251; }

// The start of the text in UTF-8, for the check of its language: read as
// the engine will read it (an 8-bit coding through the engine's tables into
// its code page), then widened.
std::string TextStart(CEngine& engine, const tag_OperationMessage& op, std::FILE* input,
                      const ketrel::Direction& direction) {
  char raw[zq::kLanguageSampleSize];
  std::size_t n = std::fread(raw, 1, sizeof raw, input);
  std::rewind(input);
  if (op.InCoding == kUtf8Coding) return std::string(raw, n);
  std::string sample(raw, n);
  engine.SourceToInCode(sample.data(), sample.data());
  return platform::CodePageToUtf8(sample, SourcePage(direction));
}

// What stops a translation over a chain the command line named: a
// dictionary of it that cannot be used, or a chain with no dictionary of
// the direction at all. The exit status, or -1 when the chain is usable.
int ChainFailure(CEngine& engine) {
  const bool russian = engine.GetOperation()->MenuLanguage != 0;
  int status = -1;
  for (const DicLoadFailure& f : engine.GetDictionaryFailures()) {
    char reason[200];
    DicDescribeFailure(f.error, f.defect, f.runtimeError, russian ? 1 : 0, reason, sizeof reason);
    std::fprintf(stderr, "ketrel: the dictionary %s cannot be used: %s\n",
                 platform::CodePageToUtf8(f.path, 1251).c_str(), platform::CodePageToUtf8(reason, 1251).c_str());
    status = ketrel::kExitFailed;
  }
  if (status < 0 && engine.DicFirst(kDicChainDirection, 0) == nullptr) {
    std::fprintf(stderr, "ketrel: the dictionary chain names no dictionary of the direction %.4s\n",
                 engine.GetLanguage(nullptr));
    status = ketrel::kExitFailed;
  }
  return status;
}

// --check-dictionary FILE...: reads each dictionary whole (set-up's test of
// a compiled dictionary); a header without a sum fails too. Says what is
// wrong with each one that fails; the exit status is 1 when one did.
constexpr char kCheckDictionary[] = "--check-dictionary";
int CheckDictionaryFiles(int argc, char** argv) {
  int status = 0;
  for (int i = 2; i < argc; ++i) {
    if (DicCheckWhole(argv[i], 1, nullptr) == 0) continue;
    char reason[200];
    DicDescribeFailure(zq_dict_dic_errno(), zq_dict_dic_defect(), zq_dict_errno(), 0, reason, sizeof reason);
    std::fprintf(stderr, "ketrel: %s: %s\n", argv[i], reason);
    status = 1;
  }
  return status;
}

// --check-lists FOLDER: reads the word lists of every language in a data
// folder as the engine does (set-up's test after it installed them). Says
// what is wrong with each file that cannot be used (exit status 1), and
// names the lists a file holds that no rule of the program names.
constexpr char kCheckLists[] = "--check-lists";
int CheckListFiles(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("ketrel: --check-lists takes one data folder\n", stderr);
    return ketrel::kExitUsage;
  }
  int status = 0;
  for (zq::ListLanguage language :
       {zq::ListLanguage::kEn, zq::ListLanguage::kDe, zq::ListLanguage::kFr, zq::ListLanguage::kRu}) {
    std::string problem;
    const zq::WordLists* lists = zq::SharedWordLists(argv[2], language, &problem);
    if (lists == nullptr) {
      std::fprintf(stderr, "ketrel: %s\n", problem.c_str());
      status = 1;
      continue;
    }
    for (const std::string& name : lists->Undeclared())
      std::printf("ketrel: %s: the list %s is named by no rule\n", lists->Path().c_str(), name.c_str());
  }
  return status;
}

// Removes the program's temporary files however main ends.
struct TempFiles {
  std::vector<std::string> names;
  ~TempFiles() {
    for (const std::string& n : names) std::remove(n.c_str());
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], kCheckDictionary) == 0) return CheckDictionaryFiles(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], kCheckLists) == 0) return CheckListFiles(argc, argv);
  if (platform::AsksForVersion(argc, argv)) {
    platform::PrintVersion("ketrel");
    return 0;
  }
  // The user's character set and the language of the system's messages
  // are all the program takes from the locale; each other category would
  // be one more file mapped at every start.
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  const int userCoding = ketrel::LocaleCoding();
  std::string folder = ProgramFolder();
  CZARoriza zq("ketrel");
  zq.InitInstance(folder.c_str(), "");
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kHelp, stdout);
      return 0;
    }
  }
  if (IsDictionaryRun(argc, argv)) return RunDictionary(zq, argc, argv);
  ketrel::ProgramMessages messages(false);
  platform::ScopedMessageSink sink(&messages);

  ketrel::ProgramOptions options;
  std::string error;
  if (!ketrel::ParseProgramOptions(argc, argv, options, error)) return Fail(ketrel::kExitUsage, "%s", error);
  if (options.dumpWords) zq::SetParserTrace(stderr);
  ketrel::Direction direction;
  if (!ketrel::ChooseDirection(options, direction, error)) return Fail(ketrel::kExitUsage, "%s", error);

  const std::string data = DataFolderInUse();

  // The operation is opened with the direction and the arguments; again,
  // turned round, when the text is in the other language and the direction
  // is to follow it.
  unsigned short h = kZqNoOperation;
  struct Close {
    CZARoriza& zq;
    unsigned short& h;
    ~Close() {
      if (h != kZqNoOperation) zq.ZqCloseOperation(h);
    }
  } closer{zq, h};
  CEngine* engine = nullptr;
  tag_OperationMessage* op = nullptr;
  // Opens the operation on a facade (the program's, or a thread's own when
  // a text is translated on several); -1 once it is open.
  auto openOn = [&](CZARoriza& z, unsigned short& handle) -> int {
    if (std::string missing = MissingData(data, direction); !missing.empty()) return NoData(data, missing);
    if (int status = ListsFailure(data, direction); status >= 0) return status;
    handle = z.ZqOpenOperation(0, kTranslation, 0, 0, direction.source, direction.target, nullptr, 0,
                               static_cast<short>(userCoding), nullptr, static_cast<short>(userCoding), nullptr, 0);
    if (handle == kZqNoOperation) return NoData(data, "the engine cannot start on it");
    CEngine* e = z.ZARorizaOperation(handle);
    tag_OperationMessage* o = z.GetOperation(handle);
    // The program checks the language of the text itself, below; the
    // engine's question would wait for an answer no one gives.
    o->AutoLanguage = -1;
    o->MenuLanguage = ketrel::LocaleWantsRussian() ? 1 : 0;
    for (const char* argument : options.engineArguments) {
      short r = z.ParseOptions(handle, argument);
      if (r != 0)
        return Fail(ketrel::kExitUsage, "argument not taken %s", "(" + std::to_string(r) + "): " + argument);
      if (z.get_error_code(handle) != 0) return Fail(ketrel::kExitFailed, "cannot open the project %s", argument);
    }
    if (&z == &zq) messages.SetQuiet(o->quiet_mode != 0);
    // A chain the command line names (-C, as projects write it, or a
    // project's own) is loaded before the translation, and each of its
    // dictionaries is checked: the user asked for them, so one that cannot
    // be used stops the run rather than leave its words out unsaid.
    if (e->GetChainChanged() != 0) {
      e->LoadDicChain(1);
      if (int status = ChainFailure(*e); status >= 0) return status;
    }
    // Another dictionary folder named on the command line is checked too.
    if (std::string named = o->dics_path; !named.empty() && named != data) {
      if (named.back() != '/') named += '/';
      if (std::string missing = MissingData(named, direction); !missing.empty()) return NoData(named, missing);
      if (int status = ListsFailure(named, direction); status >= 0) return status;
    }
    // A base dictionary of the direction that cannot be used stops the
    // translation (the engine has said which and why); a user dictionary
    // that failed is only left out.
    if (z.CheckDictionaries(handle) == zq::kBaseDictionaryUnusable) return ketrel::kExitFailed;
    // The user's own dictionary, as every program reads it from the shared
    // settings.
    zqwin::JoinUserDictionary(z, handle, platform::ProfileFile(zqwin::SharedProfilePath()));
    return -1;
  };
  auto open = [&]() -> int {
    const int status = openOn(zq, h);
    if (h != kZqNoOperation) {
      engine = zq.ZARorizaOperation(h);
      op = zq.GetOperation(h);
    }
    return status;
  };
  if (int status = open(); status >= 0) return status;

  TempFiles temps;
  std::string in = engine->GetInputNamed() ? zq.get_inpath(h) : "-";
  std::string out = engine->GetOutputNamed() ? zq.get_outpath(h) : "-";
  std::FILE* input = in == "-" ? stdin : std::fopen(in.c_str(), "rb");
  if (input == nullptr) return Fail(ketrel::kExitNoInput, "cannot read %s", in, std::strerror(errno));
  struct stat inStat;
  if (::fstat(fileno(input), &inStat) == 0 && S_ISDIR(inStat.st_mode)) {
    std::fclose(input);
    return Fail(ketrel::kExitNoInput, "cannot read %s", in, std::strerror(EISDIR));
  }
  // A named output file is replaced at the end, whole, or not at all: a
  // failure on the way (a full disk) leaves the file as it was.
  platform::AtomicFile output;
  if (out != "-" && !output.Begin(out)) {
    if (input != stdin) std::fclose(input);
    return OutputFailure(out, output.error());
  }
  // A copy of the input that could not be made: which side failed.
  auto copyFailure = [&](ketrel::CopyOutcome outcome, int why, const std::string& source) {
    if (outcome == ketrel::CopyOutcome::kReadFailed) return Fail(ketrel::kExitNoInput, "cannot read %s", source, std::strerror(why));
    return TempFailure("write", why);
  };
  // Standard input is kept in a file: the engine reads files, and the
  // language check reads the text's start first.
  if (in == "-") {
    std::string name = TempName("stdin");
    if (name.empty()) return TempFailure("make", errno);
    temps.names.push_back(name);
    std::FILE* copy = std::fopen(name.c_str(), "wb");
    if (copy == nullptr) return TempFailure("write", errno);
    ketrel::InputCounts ignored;
    ketrel::CopyOutcome copied = ketrel::CopyInput(stdin, copy, 0, ignored);
    int why = errno;
    if (std::fclose(copy) != 0 && copied == ketrel::CopyOutcome::kCopied) {
      copied = ketrel::CopyOutcome::kWriteFailed;
      why = errno;
    }
    if (copied != ketrel::CopyOutcome::kCopied) return copyFailure(copied, why, "standard input");
    input = std::fopen(name.c_str(), "rb");
    if (input == nullptr) return Fail(ketrel::kExitFailed, "cannot read %s", name, std::strerror(errno));
  }

  // The language of the text, from its start.
  if (auto mismatch = ketrel::CheckTextLanguage(TextStart(*engine, *op, input, direction), direction)) {
    if (!messages.Quiet())
      std::fprintf(stderr, "ketrel: %s\n", ketrel::LanguageNote(*mismatch, direction, options.switchDirection).c_str());
    if (options.switchDirection) {
      zq.ZqCloseOperation(h);
      h = kZqNoOperation;
      direction = mismatch->fits;
      if (int status = open(); status >= 0) {
        std::fclose(input);
        return status;
      }
    }
  }

  // UTF-8 input is converted here, into the source language's code page;
  // the 8-bit codings are the engine's.
  const int sourcePage = SourcePage(direction);
  const bool utf8In = op->InCoding == kUtf8Coding;
  if (utf8In) engine->SetInCoding(1, 0);
  ketrel::InputCounts counts;
  std::string engineInput = in == "-" ? temps.names.back() : in;
  const bool convert = utf8In && !options.lines;
  if (convert) {
    std::string name = TempName("in");
    std::FILE* copy = name.empty() ? nullptr : std::fopen(name.c_str(), "wb");
    if (copy == nullptr) {
      const int why = errno;
      std::fclose(input);
      return TempFailure(name.empty() ? "make" : "write", why);
    }
    temps.names.push_back(name);
    ketrel::CopyOutcome copied = ketrel::CopyInput(input, copy, sourcePage, counts);
    int why = errno;
    if (std::fclose(copy) != 0 && copied == ketrel::CopyOutcome::kCopied) {
      copied = ketrel::CopyOutcome::kWriteFailed;
      why = errno;
    }
    std::fclose(input);
    if (copied != ketrel::CopyOutcome::kCopied) return copyFailure(copied, why, in == "-" ? "standard input" : in);
    engineInput = name;
  } else {
    ketrel::CopyInput(input, nullptr, 0, counts);
    std::fclose(input);
  }
  if (counts.invalid > 0 && !messages.Quiet())
    std::fprintf(stderr,
                 "ketrel: the input is not UTF-8 (byte %zu and %zu more); those bytes were read as Windows-%d "
                 "(-FI:ansi reads 8-bit text)\n",
                 counts.firstInvalid + 1, counts.invalid - 1, sourcePage);

  // An empty text is an empty translation (the engine takes an empty file
  // for a failure).
  if (struct stat st; ::stat(engineInput.c_str(), &st) == 0 && st.st_size == 0) {
    if (out != "-" && !output.Commit()) return OutputFailure(out, output.error());
    return ketrel::kExitOk;
  }

  ketrel::Progress progress(::isatty(STDERR_FILENO) && op->quiet_mode == 0, counts.words);
  int status = ketrel::kExitOk;
  if (options.lines) {
    std::FILE* source = std::fopen(engineInput.c_str(), "rb");
    if (source == nullptr) return Fail(ketrel::kExitNoInput, "cannot read %s", in, std::strerror(errno));
    std::FILE* target = stdout;
    if (out != "-") {
      const int fd = ::dup(output.fd());
      target = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
      if (target == nullptr) {
        const int why = errno;
        if (fd >= 0) ::close(fd);
        std::fclose(source);
        return OutputFailure(out, why);
      }
    }
    status = ketrel::RunLineTranslation(zq, h, source, target, utf8In ? sourcePage : 0, progress);
    int why = errno;
    std::fclose(source);
    if (target != stdout && std::fclose(target) != 0 && status != ketrel::kExitNoOutput) {
      status = ketrel::kExitNoOutput;
      why = errno;
    }
    if (status != ketrel::kExitNoOutput && out != "-" && !output.Commit()) {
      status = ketrel::kExitNoOutput;
      why = output.error();
    }
    if (status == ketrel::kExitNoOutput) return OutputFailure(out, why);
    return status;
  }

  // The engine writes a named output into the file beside it that then
  // replaces it; standard output goes through a temporary file.
  std::string engineOutput = output.temporary();
  if (out == "-") {
    engineOutput = TempName("out");
    if (engineOutput.empty()) return TempFailure("make", errno);
    temps.names.push_back(engineOutput);
  }
  auto writeFailure = [&](int why) { return out == "-" ? TempFailure("write", why) : OutputFailure(out, why); };
  // A large text goes on several threads, each piece on an operation of
  // its own, unless something written at the end counts the whole text (the
  // statistics), or the operation goes on from where a project's job stopped
  // or stops for the editor.
  const int jobs = options.jobs > 0 ? options.jobs : platform::AvailableCores();
  const bool parallel = jobs > 1 && op->print_sep == 0 && op->RunMode == 0 && op->PostEdit == 0;
  bool translated = false;
  if (parallel) {
    ketrel::ParallelSetup setup;
    setup.open = [&](CZARoriza& z, unsigned short& handle) {
      const int status = openOn(z, handle);
      if (status < 0 && utf8In) z.ZARorizaOperation(handle)->SetInCoding(1, 0);
      return status;
    };
    setup.programFolder = folder;
    setup.tempFolder = TempFolder();
    setup.dumpWords = options.dumpWords;
    setup.trace = options.dumpWords ? stderr : nullptr;
    int aloneError = 0;
    setup.translateAlone = [&] {
      const bool done = ketrel::RunFileTranslation(zq, h, engineInput, engineOutput, progress);
      aloneError = engine->GetOutputWriteError();
      return done;
    };
    const ketrel::ParallelOutcome outcome = ketrel::TranslateInParallel(
        setup, engineInput, engineOutput, jobs, [&](std::size_t words) { progress.Update(words, -1); });
    progress.Finish();
    if (aloneError != 0) return writeFailure(aloneError);
    if (outcome.writeError != 0) return writeFailure(outcome.writeError);
    if (outcome.status == ketrel::kExitNoInput)
      return Fail(ketrel::kExitNoInput, "cannot read %s", engineInput, std::strerror(errno));
    if (outcome.status != 0 && outcome.status != ketrel::kExitFailed) return outcome.status;
    translated = outcome.status == 0;
  } else {
    translated = ketrel::RunFileTranslation(zq, h, engineInput, engineOutput, progress);
    if (const int why = engine->GetOutputWriteError(); why != 0) return writeFailure(why);
  }
  if (!translated) return Fail(ketrel::kExitFailed, "the translation of %s failed", in == "-" ? "standard input" : in);
  // The engine writes the last sentence of a text that ends without a
  // sentence end without its line end; a text file keeps its last one.
  if (EndsWithLineEnd(engineInput) && !EndsWithLineEnd(engineOutput)) {
    std::FILE* f = std::fopen(engineOutput.c_str(), "ab");
    if (f == nullptr || std::fputc('\n', f) == EOF) {
      const int why = errno;
      if (f != nullptr) std::fclose(f);
      return writeFailure(why);
    }
    if (std::fclose(f) != 0) return writeFailure(errno);
  }
  if (out == "-" && !CopyToStandardOutput(engineOutput)) return OutputFailure(out, errno);
  if (out != "-" && !output.Commit()) return OutputFailure(out, output.error());
  return status;
}
