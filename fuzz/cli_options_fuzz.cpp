// The program's own options over any arguments (the input's NUL-separated
// pieces): parsing never fails but with a message, every argument it does
// not take goes to the engine in its order, and a direction chosen is one of
// the six.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> pieces(1, "ketrel");
  std::string piece;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece += static_cast<char>(data[i]);
    }
  }
  pieces.push_back(piece);
  std::vector<char*> argv;
  for (std::string& p : pieces) argv.push_back(p.data());
  argv.push_back(nullptr);

  ketrel::ProgramOptions options;
  std::string error;
  const bool parsed = ketrel::ParseProgramOptions(static_cast<int>(pieces.size()), argv.data(), options, error);
  if (!parsed) {
    if (error.empty()) std::abort();
    return 0;
  }
  // The engine's arguments are some of the arguments, in their order.
  std::size_t next = 1;
  for (const char* a : options.engineArguments) {
    while (next < pieces.size() && argv[next] != a) ++next;
    if (next == pieces.size()) std::abort();
    ++next;
  }
  ketrel::Direction d;
  if (ketrel::ChooseDirection(options, d, error)) {
    const bool russian = d.source == 1049 || d.target == 1049;
    if (!russian || d.source == d.target) std::abort();
  } else if (error.find("en-ru, ru-en, de-ru, ru-de, fr-ru, ru-fr") == std::string::npos) {
    std::abort();
  }
  return 0;
}
