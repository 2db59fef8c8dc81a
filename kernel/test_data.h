#pragma once

// Where the kernel's tests find the Russian morphology data: the folder named
// by ZQ_RU_MORPH_DIR, else the one run-tests.sh fills in the build folder.
// For tests only.

#include <cstdlib>
#include <filesystem>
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

// Makes the data visible in a test's own dictionary folder, where set-up
// would have placed it: `folder`/ru-morph links to the fetched data.
inline void LinkRuMorphData(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::create_directory_symlink(std::filesystem::absolute(RuMorphDataDir()),
                                            std::filesystem::path(folder) / "ru-morph", ignored);
}

inline const char* kFetchHint = "run data/fetch-morphology.sh <build>/data/ru-morph (run-tests.sh does)";

}  // namespace zq::kern::test_support
