#pragma once

// The folders of an operation under test: the program, dictionary,
// temporary and configuration folders all in a test's own temporary folder,
// with the Russian morphology data linked where set-up would put it. For
// tests only.

#include <string>

#include "engine/core/testing/engine_data.h"
#include "platform/test_env.h"
#include "platform/test_temp_dir.h"

namespace zq::test_support {

struct OperationFolders {
  OperationFolders()
      : lib("ZQLIB", dir.path().c_str()),
        tmp("ZQTMP", dir.path().c_str()),
        bin("ZQBIN", dir.path().c_str()),
        config("XDG_CONFIG_HOME", dir.path().c_str()) {
    zq::test_support::InstallEngineData(dir.path());
  }
  std::string Path(const std::string& name) const { return dir.path() + "/" + name; }

  platform::test_support::TempDir dir;
  platform::test_support::ScopedEnv lib, tmp, bin, config;
};

inline constexpr unsigned short kEnglishId = 1033, kRussianId = 1049, kGermanId = 1031, kFrenchId = 1036;

}  // namespace zq::test_support
