#pragma once

// The folders of an operation opened by a test: its dictionary, temporary,
// program and configuration folders are all one temporary folder, set
// through the environment as a user would, with the Russian morphology data
// linked in where set-up would have placed it. For tests only.

#include "engine/core/testing/engine_data.h"
#include "platform/test_env.h"
#include "platform/test_temp_dir.h"

namespace zq::test_support {

struct EngineFolders {
  EngineFolders()
      : lib("ZQLIB", dir.path().c_str()),
        tmp("ZQTMP", dir.path().c_str()),
        bin("ZQBIN", dir.path().c_str()),
        config("XDG_CONFIG_HOME", dir.path().c_str()) {
    zq::test_support::InstallEngineData(dir.path());
  }

  platform::test_support::TempDir dir;
  platform::test_support::ScopedEnv lib, tmp, bin, config;
};

}  // namespace zq::test_support
