#pragma once

// Where the kernel's tests find the Russian morphology data: the folder named
// by ZQ_RU_MORPH_DIR, else the one run-tests.sh fills in the build folder.
// For tests only.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "kernel/ru_dict.h"
#include "platform/test_temp_dir.h"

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

// A folder of the data's files, copied so that a test may change them.
class CopiedRuMorphData {
 public:
  CopiedRuMorphData() {
    for (std::size_t f = 0; f < RuDict::kFileCount; ++f)
      std::filesystem::copy_file(RuMorphDataDir() + "/" + RuDict::kFiles[f], path(RuDict::kFiles[f]));
  }
  std::string path(const char* file) const { return dir_.path() + "/" + file; }
  const std::string& folder() const { return dir_.path(); }

 private:
  platform::test_support::TempDir dir_;
};

// A test suite whose tests share one open Russian dictionary.
class SharedRuDictTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dict_ = new RuDict;
    std::string error;
    ASSERT_TRUE(dict_->Open(RuMorphDataDir(), error)) << error << "; " << kFetchHint;
  }
  static void TearDownTestSuite() {
    delete dict_;
    dict_ = nullptr;
  }
  static inline RuDict* dict_ = nullptr;
};

}  // namespace zq::kern::test_support
