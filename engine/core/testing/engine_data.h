#pragma once

// The data an operation's engines need in their dictionary folder, placed
// there as set-up places it: the Russian morphology data linked in, the
// German separable-prefix list and the word lists of the rules written from
// their sources in the repository (UTF-8 there, the engine's code pages in
// the data folder, the lists with their sums). For tests only (ZQ_SOURCE_DIR
// is the repository's folder in every test program).

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kernel/test_data.h"
#include "common/iconv_oracle.h"
#include "engine/core/testing/repository_lists.h"

namespace zq::test_support {

inline void InstallEngineData(const std::string& folder) {
  zq::kern::test_support::LinkRuMorphData(folder);
  std::ifstream in(std::filesystem::path(ZQ_SOURCE_DIR) / "data" / "lists" / "prefde.pre.txt", std::ios::binary);
  const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::ofstream(std::filesystem::path(folder) / "prefde.pre", std::ios::binary) << zq_test::CodePage::Get("CP1252").FromUtf8(source);
  zq::testing::InstallRepositoryLists(folder);
}

}  // namespace zq::test_support
