#pragma once

// The folders a Translator under test runs in: a dictionary folder of
// links to the base dictionaries of the build (so that what a test writes
// there stays in the test's folder), and temporary and configuration
// folders of the test's own. For tests only.

#include <filesystem>
#include <string>

#include "engine/core/testing/base_folder.h"
#include "platform/test_env.h"
#include "platform/test_temp_dir.h"

namespace ketrel::test_support {

struct TranslatorFolders {
  TranslatorFolders()
      : lib("ZQLIB", dir.path().c_str()), tmp("ZQTMP", dir.path().c_str()), tmpdir("TMPDIR", dir.path().c_str()),
        config("XDG_CONFIG_HOME", (dir.path() + "/config").c_str()) {
    namespace fs = std::filesystem;
    const fs::path base = zq::test_support::BaseDictionariesFolder();
    std::error_code ec;
    baseFound = fs::exists(base / "baseenru.dic") && fs::exists(base / "ru-morph" / "words.dawg");
    for (const auto& e : fs::directory_iterator(base, ec))
      if (e.is_regular_file(ec) || e.path().filename() == "ru-morph")
        fs::create_symlink(fs::absolute(e.path()), fs::path(dir.path()) / e.path().filename(), ec);
  }
  std::string Path(const std::string& name) const { return dir.path() + "/" + name; }

  platform::test_support::TempDir dir;
  platform::test_support::ScopedEnv lib, tmp, tmpdir, config;
  bool baseFound = false;
};

inline const char* kBuildHint = "base dictionaries not built: run data/build-dictionaries.sh <build>/data/base";

}  // namespace ketrel::test_support
