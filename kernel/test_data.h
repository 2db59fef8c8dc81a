#pragma once

// Where the kernel's tests find the Russian morphology data: the folder named
// by ZQ_RU_MORPH_DIR, else the one run-tests.sh fills in the build folder.
// For tests only.

#include <cstdlib>
#include <string>

namespace zq::kern::test_support {

inline std::string RuMorphDataDir() {
  if (const char* env = std::getenv("ZQ_RU_MORPH_DIR"); env && *env) return env;
#ifdef ZQ_RU_MORPH_DATA
  return ZQ_RU_MORPH_DATA;
#else
  return "data/ru-morph";
#endif
}

inline const char* kFetchHint = "run data/fetch-morphology.sh <build>/data/ru-morph (run-tests.sh does)";

}  // namespace zq::kern::test_support
