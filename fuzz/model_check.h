#pragma once

// What the fuzz targets share: a check that reports where the code and the
// target's own model of it disagree and stops the run (libFuzzer then keeps
// the input that showed it), a printable form of bytes for that report, and
// one scratch folder per run for the targets that read files.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/test_temp_dir.h"

namespace zq_fuzz {

// Bytes with everything outside printable ASCII written as \xHH.
inline std::string Printable(std::string_view bytes) {
  std::string out = "\"";
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + "\"";
}

[[noreturn]] inline void Fail(const char* file, int line, const char* condition, const std::string& detail) {
  std::fprintf(stderr, "%s:%d: the code and the model disagree: %s\n%s\n", file, line, condition, detail.c_str());
  std::abort();
}

// A folder for the files of one run, removed at exit. It lies in memory
// where the system offers that (and TMPDIR names no other place): the
// targets write, sync and rename files thousands of times a second.
inline const platform::test_support::TempDir& WorkDir() {
  static platform::test_support::TempDir dir = [] {
    if (std::getenv("TMPDIR") == nullptr && ::access("/dev/shm", W_OK) == 0) ::setenv("TMPDIR", "/dev/shm", 0);
    return platform::test_support::TempDir();
  }();
  if (!dir.ok()) Fail(__FILE__, __LINE__, "dir.ok()", "no scratch folder");
  return dir;
}

}  // namespace zq_fuzz

// Stops the run when `condition` is false; `detail` (a std::string, built
// only then) says what was seen.
#define ZQ_FUZZ_CHECK(condition, detail)                                    \
  do {                                                                      \
    if (!(condition)) ::zq_fuzz::Fail(__FILE__, __LINE__, #condition, (detail)); \
  } while (0)
