#pragma once

// A Russian generator opened on a translation engine that was never
// started, with the morphology data where set-up places it, and words set
// up as the passes leave them: class letter, agreement bytes and the
// translation text of a dictionary entry. Texts are given and read in UTF-8;
// the words hold Windows-1251. For tests only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/iconv_oracle.h"
#include "common/in_word.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/core/testing/engine_data.h"
#include "engine/core/testing/repository_lists.h"
#include "engine/core/word_lists.h"
#include "engine/generation/generator_base.h"
#include "platform/test_temp_dir.h"

namespace zq::test_support {

inline std::string Cp1251(const std::string& utf8) { return zq_test::CodePage::Get("CP1251").FromUtf8(utf8); }

// Windows-1251 Russian text back to UTF-8, for readable comparisons.
inline std::string Utf8(const char* cp1251) {
  std::string out;
  if (cp1251 == nullptr) return out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(cp1251); *p != 0; ++p) {
    char32_t c = *p;
    if (*p >= 0xC0) c = 0x410 + (*p - 0xC0);
    else if (*p == 0xA8) c = 0x401;
    else if (*p == 0xB8) c = 0x451;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

struct GenerHostFolder {
  GenerHostFolder() { InstallEngineData(dir.path()); }
  platform::test_support::TempDir dir;
};

// The engine the generator takes its settings, queue and dictionaries from.
struct GenerHost : GenerHostFolder, CEngine {
  GenerHost() : CEngine("gener", nullptr, nullptr) {
    GetOperation()->OperationType = zq::kTranslationOperation;
    GetOperation()->auto_rus = 1;
    GetOperation()->auto_lex = 0;
    std::strcpy(GetOperation()->Language, "ENRU");
    set_dics_path(dir.path().c_str());
  }
  ~GenerHost() override { clrtrans(GetSentenceQueue()); }
};

class RuGenerFixture : public ::testing::Test {
 protected:
  // The generator reads its tables of forms from the Russian word lists:
  // the repository's, active as a translation makes its own.
  zq::ListScope lists_{&zq::testing::RepositoryLists()};
  void SetUp() override { ASSERT_EQ(gen.OpenGener(&host), 1) << "Russian data: " << kern::test_support::kFetchHint; }
  void TearDown() override {
    for (in_word* w : loose) release_word(w);
    gen.CloseGener();
  }

  // A word of class `cls` that the finder found, its translation field `field`.
  in_word* Word(char cls, const std::string& field) {
    in_word* w = enque_word(nullptr, cls, Cp1251(field).c_str());
    EXPECT_NE(w, nullptr);
    w->state = zq::kStateFixed;
    loose.push_back(w);
    return w;
  }

  // The first pass on one word: its variant, its translation, its analysis.
  void Choose(in_word* w) {
    gen.SelectVariant(w, 0);
    gen.SetTranslation(w, 0);
  }

  std::string Tran(const in_word* w) const { return Utf8(w->tran); }
  std::string Prefix(const in_word* w) const { return Utf8(w->prefix_tran); }

  GenerHost host;
  CRuGener gen;
  std::vector<in_word*> loose;
};

}  // namespace zq::test_support
