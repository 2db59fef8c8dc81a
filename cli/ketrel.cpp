// ketrel: translates a text file, or standard input, from the command line.
//
//   ketrel [options] [input [output]]
//
// Every argument goes to the engine's option parser, as an operation's
// arguments do anywhere: options, file names and @response files. With no
// input, or with "-", the text comes from standard input; with no output,
// or with "-", the translation goes to standard output. The engine reads and
// writes files only, so standard input and output pass through temporary
// files.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "engine/core/engine_facade.h"
#include "engine/parser/word_dump.h"

namespace {

constexpr short kTranslation = 2;
constexpr unsigned short kEnglish = 1033, kRussian = 1049;
constexpr short kAnsi = 1;

const char kHelp[] =
    "Usage: ketrel [options] [input [output]]\n"
    "Translates a text file (or standard input, with no input or \"-\") into\n"
    "a file (or standard output). Options begin with '-' (or '/' where no path\n"
    "is meant); @file reads more arguments from a file, one a line, '*' a comment.\n"
    "  -FI:coding -FO:coding  input, output coding: ansi koi8 iso mac qwerty html oem\n"
    "  -D:folder  dictionaries   -I:file  input   -O:file  output   -L RU  source\n"
    "  -R:n -LO:n  margins  -WI  write the source too  -Q  quiet  -- only files follow\n"
    "  --dump-words  list each sentence's words after every pass on standard error\n"
    "A path beginning with '/' is a file when it exists or when no ':' or '='\n"
    "stands before its second '/'.\n";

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

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) break;
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], kDumpWords) == 0) zq::SetParserTrace(stderr);
  }

  std::string folder = ProgramFolder();
  CZARoriza zq("ketrel");
  zq.InitInstance(folder.c_str(), "");
  unsigned short h =
      zq.ZqOpenOperation(0, kTranslation, 0, 0, kEnglish, kRussian, nullptr, 0, kAnsi, nullptr, kAnsi, nullptr, 0);
  if (h == kZqNoOperation) {
    std::fputs("ketrel: the translation engine cannot start (are the dictionaries set up?)\n", stderr);
    return 1;
  }
  CEngine* engine = zq.ZARorizaOperation(h);
  int status = 0;
  bool optionsEnd = false;
  for (int i = 1; i < argc && status == 0; ++i) {
    if (!optionsEnd && std::strcmp(argv[i], kDumpWords) == 0) continue;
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
