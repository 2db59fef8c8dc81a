#include "platform/folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/test_env.h"

namespace {

using platform::test_support::ScopedEnv;

TEST(Folders, FollowTheXdgVariables) {
  ScopedEnv home("HOME", "/home/u");
  {
    ScopedEnv data("XDG_DATA_HOME", "/srv/data");
    ScopedEnv config("XDG_CONFIG_HOME", "/srv/conf/");
    EXPECT_EQ(platform::DataFolder(), "/srv/data/ketrel/");
    EXPECT_EQ(platform::ConfigFolder(), "/srv/conf/ketrel/");
  }
  // Unset, empty or relative values fall back to the home folder.
  for (const char* value : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    ScopedEnv data("XDG_DATA_HOME", value);
    ScopedEnv config("XDG_CONFIG_HOME", value);
    EXPECT_EQ(platform::DataFolder(), "/home/u/.local/share/ketrel/");
    EXPECT_EQ(platform::ConfigFolder(), "/home/u/.config/ketrel/");
  }
}

}  // namespace
