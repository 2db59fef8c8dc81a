#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "platform/test_env.h"
#include "platform/test_temp_dir.h"

using platform::test_support::ScopedEnv;
using platform::test_support::TempDir;

namespace {

constexpr unsigned short kEn = 1033, kRu = 1049;

// An engine that keeps what it writes instead of sending it to a file.
class CapturingEngine : public CEngine {
 public:
  CapturingEngine() : CEngine("test", "/opt/ketrel/ketrel.exe", "") {}
  void WriteSourceLine(const char* text) override { out += text; }
  void WriteTargetLine(const char* text) override { out += text; }
  std::string out;
};

// A translation operation in a test's own folders.
struct Operation {
  Operation()
      : lib("ZQLIB", dir.path().c_str()), tmp("ZQTMP", dir.path().c_str()), bin("ZQBIN", dir.path().c_str()),
        config("XDG_CONFIG_HOME", dir.path().c_str()) {
    e = std::make_unique<CapturingEngine>();
    handle = e->OpenOperation(0, zq::kTranslationOperation, 0, 0, kEn, kRu, nullptr, 0, 1, nullptr, 1, nullptr, 0);
    e->GetOperation()->PostEdit = 0;
  }
  ~Operation() {
    if (e && e->GetHandle() != zq::kNoHandle) e->CloseOperation();
  }

  // Hands the text over line by line as a reader does: a line is given again
  // while the line translation still works on its rest.
  void Feed(std::string text) {
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find('\n', at);
      end = end == std::string::npos ? text.size() : end + 1;
      std::string line = text.substr(at, end - at);
      short mode = 0;
      for (int guard = 0; guard < 1000; ++guard) {
        e->TranslateLine(line.data(), static_cast<int>(line.size()), mode);
        if (e->get_edit_stat() == 0) break;
        mode = 2;
      }
      at = end;
    }
    Finish();
  }

  // The end of the input: lines still held make the last sentence.
  void Finish() {
    zq::SentenceState& st = e->GetSentenceState();
    if (st.curLine == 0) return;
    e->TranslateLines(0, st.curLine, '\n');
    e->WriteSentenceResult(0, "", st.curLine);
    st.curLine = 0;
  }

  TempDir dir;
  ScopedEnv lib, tmp, bin, config;
  std::unique_ptr<CapturingEngine> e;
  unsigned short handle;
};

std::string Fixture(const char* name) {
  std::ifstream in(std::string(ZQ_SOURCE_DIR) + "/engine/core/testdata/sentence_loop/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SentenceTranslation, AWholeTextComesOutAsItWentIn) {
  Operation o;
  ASSERT_NE(o.handle, zq::kNoHandle);
  std::string text = Fixture("plain.txt");
  ASSERT_FALSE(text.empty());
  o.Feed(text);
  EXPECT_EQ(o.e->out, text);
}

}  // namespace
