// ketrel: translates a text file, or standard input, from the command line;
// or runs a dictionary operation.
//
//   ketrel [options] [input [output]]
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
// Every argument goes to the engine's option parser, as an operation's
// arguments do anywhere: options, file names and @response files. With no
// input, or with "-", the text comes from standard input; with no output,
// or with "-", the translation goes to standard output. The engine reads and
// writes files only, so standard input and output pass through temporary
// files.

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "dictionary/dic_check.h"
#include "dictionary/dic_error.h"
#include "engine/core/engine_facade.h"
#include "engine/parser/word_dump.h"

namespace {

constexpr short kTranslation = 2;
constexpr short kDictionaryOperation = 1;
constexpr unsigned short kEnglish = 1033, kRussian = 1049, kGerman = 1031, kFrench = 1036;
constexpr short kAnsi = 1;

const char kHelp[] =
    "Usage: ketrel [options] [input [output]]\n"
    "Translates a text file (or standard input, with no input or \"-\") into\n"
    "a file (or standard output). Options begin with '-' (or '/' where no path\n"
    "is meant); @file reads more arguments from a file, one a line, '*' a comment.\n"
    "  -FI:coding -FO:coding  input, output coding: ansi koi8 iso mac qwerty html oem\n"
    "  -D:folder  dictionaries   -I:file  input   -O:file  output\n"
    "  \"-L RU\" \"-L DE\" \"-L FR\"  source language (English by default)\n"
    "  -R:n -LO:n  margins  -WI  write the source too  -Q  quiet  -- only files follow\n"
    "  --dump-words  list each sentence's words after every pass on standard error\n"
    "A path beginning with '/' is a file when it exists or when no ':' or '='\n"
    "stands before its second '/'.\n"
    "\n"
    "Dictionaries: ketrel -C|-A|-R|-D|-E|-X|-T [options] text dictionary\n"
    "  -C create  -A add  -R replace  -D delete  -E -X extract (text is written)\n"
    "  -T copy text  -Q quiet  -N overwrite without asking  -S sort the input\n"
    "  -L ENRU language  -V21b format  -S0..-S3 header flags  -X2/-X3/-X5 index depth\n"
    "  -UI:text description  -NN:id identifier  -NP:word password  -XW/-XR access\n"
    "  -RP dictionary: write only those properties into its header\n"
    "ketrel --check-dictionary file...  read each dictionary whole; status 1 when one fails\n";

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

std::string TempName(const char* what) {
  const char* dir = std::getenv("TMPDIR");
  std::string name = std::string(dir && *dir ? dir : "/tmp") + "/ketrel-" + what + "-XXXXXX";
  int fd = ::mkstemp(name.data());
  if (fd < 0) return "";
  ::close(fd);
  return name;
}

bool CopyStream(std::istream& in, std::ostream& out) {
  out << in.rdbuf();
  return !out.fail();
}

// The program's own debugging option, taken out before the engine sees
// the arguments.
constexpr char kDumpWords[] = "--dump-words";

// The German or French source ("-L DE", "-L FR", as one argument like the
// engine's own "-L RU"): the language the translation opens with, or 0
// for an argument that names neither. The engine's option parser knows
// only the English and Russian sources; these pairs are chosen when the
// operation opens.
unsigned short SourceLanguageOption(const char* a) {
  if ((a[0] != '-' && a[0] != '/') || a[1] != 'L' || a[2] != ' ') return 0;
  if (std::strncmp(a + 3, "DE", 2) == 0) return kGerman;
  if (std::strncmp(a + 3, "FR", 2) == 0) return kFrench;
  return 0;
}

// The exit status of a translation whose base dictionaries cannot be used
// (the engine has said which and why on standard error), else 0. A user
// dictionary that failed is only left out.
int DictionaryExitStatus(CZARoriza& zq, unsigned short h) {
  return zq.CheckDictionaries(h) == zq::kBaseDictionaryUnusable ? 1 : 0;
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

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], kCheckDictionary) == 0) return CheckDictionaryFiles(argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) break;
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], kDumpWords) == 0) zq::SetParserTrace(stderr);
  }
  unsigned short source = kEnglish;
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
    if (unsigned short id = SourceLanguageOption(argv[i])) source = id;

  std::string folder = ProgramFolder();
  CZARoriza zq("ketrel");
  zq.InitInstance(folder.c_str(), "");
  if (IsDictionaryRun(argc, argv)) return RunDictionary(zq, argc, argv);
  unsigned short h =
      zq.ZqOpenOperation(0, kTranslation, 0, 0, source, kRussian, nullptr, 0, kAnsi, nullptr, kAnsi, nullptr, 0);
  if (h == kZqNoOperation) {
    std::fputs("ketrel: the translation engine cannot start (are the dictionaries set up?)\n", stderr);
    return 1;
  }
  CEngine* engine = zq.ZARorizaOperation(h);
  int status = 0;
  bool optionsEnd = false;
  for (int i = 1; i < argc && status == 0; ++i) {
    if (!optionsEnd && (std::strcmp(argv[i], kDumpWords) == 0 || SourceLanguageOption(argv[i]) != 0)) continue;
    if (std::strcmp(argv[i], "--") == 0) optionsEnd = true;
    short r = zq.ParseOptions(h, argv[i]);
    if (r != 0) {
      std::fprintf(stderr, "ketrel: argument not taken (%d): %s\n", r, argv[i]);
      status = 2;
    } else if (zq.get_error_code(h) != 0) {
      std::fprintf(stderr, "ketrel: cannot open the project %s (%d)\n", argv[i], zq.get_error_code(h));
      status = 1;
    }
  }

  if (status == 0) status = DictionaryExitStatus(zq, h);

  std::string in = engine->GetInputNamed() ? zq.get_inpath(h) : "-";
  std::string out = engine->GetOutputNamed() ? zq.get_outpath(h) : "-";
  std::string inTemp, outTemp;
  if (status == 0 && in == "-") {
    inTemp = TempName("in");
    std::ofstream copy(inTemp, std::ios::binary);
    if (inTemp.empty() || !CopyStream(std::cin, copy)) status = 1;
    in = inTemp;
  }
  if (status == 0 && out == "-") {
    outTemp = TempName("out");
    if (outTemp.empty()) status = 1;
    out = outTemp;
  }

  if (status == 0) {
    zq.set_write_out(h, 1);
    std::string inName = in, outName = out;
    short r = zq.RunFile(h, 0, inName.data(), outName.data());
    for (int guard = 0; r > 0 && guard < 10000000; ++guard) r = zq.ZqDoOperation(h);
    if (r != 0) {
      std::fprintf(stderr, "ketrel: the translation of %s failed\n", in.c_str());
      status = 1;
    }
  }
  zq.ZqCloseOperation(h);

  if (status == 0 && !outTemp.empty()) {
    std::ifstream result(outTemp, std::ios::binary);
    std::cout << result.rdbuf();
    std::cout.flush();
  }
  if (!inTemp.empty()) std::remove(inTemp.c_str());
  if (!outTemp.empty()) std::remove(outTemp.c_str());
  return status;
}
