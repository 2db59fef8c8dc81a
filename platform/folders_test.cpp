/*
 * Checks that the data, config and cache folders follow their environment variables and otherwise
 * fall back to the home folder. HOME is set to a fixed path, so the expected fallbacks do not
 * depend on the machine.
 */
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
    // The trailing slash here must not be doubled, while the other two values need one added.
    ScopedEnv config("XDG_CONFIG_HOME", "/srv/conf/");
    ScopedEnv cache("XDG_CACHE_HOME", "/var/cache/u");
    EXPECT_EQ(platform::DataFolder(), "/srv/data/ketrel/");
    EXPECT_EQ(platform::ConfigFolder(), "/srv/conf/ketrel/");
    EXPECT_EQ(platform::CacheFolder(), "/var/cache/u/ketrel/");
  }
  // Unset, empty or relative values fall back to the home folder.
  for (const char* value : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    ScopedEnv data("XDG_DATA_HOME", value);
    ScopedEnv config("XDG_CONFIG_HOME", value);
    ScopedEnv cache("XDG_CACHE_HOME", value);
    EXPECT_EQ(platform::DataFolder(), "/home/u/.local/share/ketrel/");
    EXPECT_EQ(platform::ConfigFolder(), "/home/u/.config/ketrel/");
    EXPECT_EQ(platform::CacheFolder(), "/home/u/.cache/ketrel/");
  }
}

}  // namespace
