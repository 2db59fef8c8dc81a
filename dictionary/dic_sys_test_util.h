#pragma once

// A test fixture for the dictionary system: a temporary folder, small
// dictionaries written into it, systems that are closed at the end of the
// test, and a look at a chain. For tests only.

#include <gtest/gtest.h>
#include <utime.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "dictionary/dic.h"
#include "dictionary/dic_sys.h"
#include "dictionary/testing/dic_fixture.h"
#include "platform/fs.h"
#include "platform/test_temp_dir.h"

namespace zq::test_support {

class DicSysFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  void TearDown() override {
    for (CDicSys* sys : systems_) DicSysClose(sys);
  }

  // A system for `language` whose directory is the test folder; closed at
  // the end of the test.
  CDicSys* Open(const char* language, short buffers = 0) {
    CDicSys* sys = DicSysOpen(buffers, language, (dir_.path() + "/").c_str());
    EXPECT_NE(sys, nullptr);
    if (sys != nullptr) systems_.push_back(sys);
    return sys;
  }

  // Writes a plain dictionary of `language` and `kind` holding the entry
  // lines (8-bit text, in sorted order) as `name` in the test folder; its
  // path.
  std::string Make(const std::string& name, const char* language, char kind,
                   std::initializer_list<const char*> lines) {
    const std::string path = dir_ / name;
    DicFixtureOptions options;
    options.language = language;
    options.kind = kind;
    EXPECT_EQ(WriteDicFixture(path, std::vector<std::string>(lines.begin(), lines.end()), options).path, path);
    return path;
  }

  // The dictionaries of a chain, in order.
  static std::vector<CDic*> Chain(CDicSys* sys, short chain) {
    std::vector<CDic*> out;
    for (int i = 0; i < DicQueGetSize(sys, chain); ++i) out.push_back(sys->At(chain, i));
    return out;
  }

  // Sets the file's change time `seconds` into the past, as if another
  // program had rewritten it.
  static void TouchBack(const std::string& path, long seconds) {
    platform::FileInfo info;
    ASSERT_TRUE(platform::GetPathInfo(path, info));
    utimbuf times{static_cast<time_t>(info.changeTime - seconds), static_cast<time_t>(info.changeTime - seconds)};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
  }

  platform::test_support::TempDir dir_;
  std::vector<CDicSys*> systems_;
};

}  // namespace zq::test_support
