#pragma once

// Links the base dictionaries of the build (and the morphology data beside
// them) into a test's dictionary folder, so that the library translates with
// them while what a test writes stays in its own folder. For tests only.

#include <filesystem>
#include <string>

#include "engine/core/testing/base_folder.h"

namespace zqwin::test_support {

inline const char* kNoBaseDictionaries = "base dictionaries not built: run data/build-dictionaries.sh <build>/data/base";

// True when the base dictionaries were found and linked.
inline bool LinkBaseDictionaries(const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path base = zq::test_support::BaseDictionariesFolder();
  std::error_code ec;
  if (!fs::exists(base / "baseenru.dic", ec) || !fs::exists(base / "baseen.dig", ec)) return false;
  for (const auto& e : fs::directory_iterator(base, ec)) {
    if (!e.is_regular_file(ec)) continue;
    const fs::path link = fs::path(folder) / e.path().filename();
    fs::remove(link, ec);
    // The word lists beside the dictionaries (words.not) are written in
    // place by the library: a link would carry a test's write into the
    // build's own folder, so they are copied; the dictionaries are linked.
    const fs::path ext = e.path().extension();
    if (ext == ".dic" || ext == ".dig")
      fs::create_symlink(fs::absolute(e.path()), link, ec);
    else
      fs::copy_file(e.path(), link, fs::copy_options::overwrite_existing, ec);
  }
  return true;
}

}  // namespace zqwin::test_support
