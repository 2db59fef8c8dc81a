#pragma once

// Whether a test runs whole or on a sample. The slow differential tests
// (real dictionaries searched entry by entry, random sentences through two
// matchers) run a fixed sample in the test command, so that it stays quick
// on a small machine, and whole in the long-run target (`make long-run`),
// which sets ZQ_LONG_RUN=1. The sample is fixed, so a failure in the test
// command repeats. For tests only.

#include <cstdlib>
#include <cstring>

namespace platform::test_support {

inline bool LongRun() {
  const char* env = std::getenv("ZQ_LONG_RUN");
  return env != nullptr && *env != '\0' && std::strcmp(env, "0") != 0;
}

// Every `stride`-th item of a sample, or every item in a long run.
inline std::size_t SampleStride(std::size_t stride) { return LongRun() ? 1 : stride; }

}  // namespace platform::test_support
