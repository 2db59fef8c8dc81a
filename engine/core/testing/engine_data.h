#pragma once

// The data an operation's engines need in their dictionary folder, placed
// there as set-up places it: the Russian morphology data linked in, the
// German separable-prefix list copied from its source in the repository
// (plain ASCII: set-up writes the same list). For tests only
// (ZQ_SOURCE_DIR is the repository's folder in every test program).

#include <filesystem>
#include <string>

#include "kernel/test_data.h"

namespace zq::test_support {

inline void InstallEngineData(const std::string& folder) {
  zq::kern::test_support::LinkRuMorphData(folder);
  std::error_code ignored;
  std::filesystem::copy_file(std::filesystem::path(ZQ_SOURCE_DIR) / "data" / "lists" / "prefde.pre.txt",
                             std::filesystem::path(folder) / "prefde.pre",
                             std::filesystem::copy_options::overwrite_existing, ignored);
}

}  // namespace zq::test_support
