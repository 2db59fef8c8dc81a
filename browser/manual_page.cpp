// Writes the manual page webket98(1) from the manual's text at build time:
//   webket98-manual-page SOURCE OUTPUT

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "browser/manual.h"

// Holds the whole source in memory, renders it in one pass, and exits with 2 for a wrong argument
// count, 1 for a file it cannot read or write.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: webket98-manual-page SOURCE OUTPUT\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "webket98-manual-page: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << ketrel::browser::ManualRoff(ketrel::browser::ParseManual(text));
  // Closing flushes what is still buffered, so a late write error reaches the test below, which
  // also catches an output that never opened.
  out.close();
  if (!out) {
    std::fprintf(stderr, "webket98-manual-page: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
