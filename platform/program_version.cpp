/*
 * Answers --version with the version text that the build compiles in through KETREL_VERSION.
 */
#include "platform/program_version.h"

#include <cstdio>
#include <cstring>

#ifndef KETREL_VERSION
#error "the build defines KETREL_VERSION for this file (platform/CMakeLists.txt)"
#endif

namespace platform {

const char* SystemVersion() { return KETREL_VERSION; }

bool AsksForVersion(int argc, char** argv) {
  // Starts at 1 because argv[0] is the program's own name; prog -- --version gives false.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) return false;
    if (std::strcmp(argv[i], "--version") == 0) return true;
  }
  return false;
}

void PrintVersion(const char* program) {
  std::printf("%s (Ketrel) %s\n", program, KETREL_VERSION);
  std::fflush(stdout);
}

}  // namespace platform
