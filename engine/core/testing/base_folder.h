#pragma once

// Where the tests and benchmarks find the base dictionaries: the folder
// named by ZQ_BASE_DICTIONARIES_DIR, else the one run-tests.sh fills in the
// build folder (ZQ_BASE_DICTIONARIES, set for the programs that use them).

#include <cstdlib>
#include <string>

namespace zq::test_support {

inline std::string BaseDictionariesFolder() {
  if (const char* env = std::getenv("ZQ_BASE_DICTIONARIES_DIR"); env != nullptr && *env != '\0') return env;
#ifdef ZQ_BASE_DICTIONARIES
  return ZQ_BASE_DICTIONARIES;
#else
  return "data/base";
#endif
}

}  // namespace zq::test_support
