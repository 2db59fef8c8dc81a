#pragma once

// The interface library started on a test's own folders (program,
// dictionary, temporary and configuration folders in one temporary folder,
// the Russian morphology data linked in), with the translation operation
// open as the automation layer opens it. The library's application object
// is process-wide: each test starts it and stops it again. For tests only.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/facade/engine_facade.h"
#include "engine/core/testing/operation_folders.h"
#include "interface/engine_app.h"
#include "interface/zqwin.h"
#include "platform/message_sink.h"

namespace zqwin::test_support {

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StartedLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetApp()->instanceCount(), 0) << "a test left the library started";
    ASSERT_EQ(_ZqInitInstance(folders.dir.path().c_str(), Config().c_str()), 1);
  }
  void TearDown() override {
    while (GetApp()->instanceCount() > 0) _ZqExitInstance();
  }
  std::string Config() const { return folders.dir.path() + "/"; }
  std::string Path(const std::string& name) const { return folders.Path(name); }

  // The translation operation, English to Russian, for a text buffer.
  unsigned short OpenTranslationOperation() {
    unsigned short h = _ZqOpenOperation(40, 2, 0, 5215, 1033, 1049, nullptr, 0, 1, nullptr, 1, nullptr, 0);
    if (h != kZqNoOperation) {
      // Neither the question about the text's language nor the report at
      // the end: the tests look at the translation alone.
      _SetAutoLanguage(h, -1);
      set_print_sep(h, 0);
    }
    return h;
  }

  zq::test_support::OperationFolders folders;
  platform::ScriptedMessageSink sink;
  platform::ScopedMessageSink scopedSink{&sink};
};

// A translation operation open for the test's life.
class WithTranslation : public StartedLibrary {
 protected:
  void SetUp() override {
    StartedLibrary::SetUp();
    h = OpenTranslationOperation();
    ASSERT_EQ(h, 0);
  }
  void TearDown() override {
    if (h != kZqNoOperation) _ZqCloseOperation(h);
    StartedLibrary::TearDown();
  }
  unsigned short h = kZqNoOperation;
};

}  // namespace zqwin::test_support
