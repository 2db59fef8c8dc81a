#pragma once

// The grammar pages under test: the caller's buffers of one word, and the
// paradigm services either absent (the pages' own logic alone) or straight
// from the Russian kernel over the fetched OpenCorpora data (skipped when
// the data is not there). For tests only.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "interface/gram_dlg.h"
#include "kernel/paradigm.h"
#include "kernel/test_data.h"
#include "platform/message_sink.h"

namespace zqwin::test_support {

// No kernel: every lookup finds nothing.
class NoParadigms : public ParadigmService {
 public:
  CParadigm* GetParadigm(const char*) override { return nullptr; }
  std::int32_t GetParadigmForms(const char*, short, ParadigmValue, const char*, short, GRAMINFO*,
                                std::uint32_t) override {
    ++calls;
    return -1;
  }
  int calls = 0;
};

// The Russian kernel for Russian, nothing for the other languages.
class KernelParadigms : public ParadigmService {
 public:
  explicit KernelParadigms(CRuParadigm* kernel) : kernel_(kernel) {}
  CParadigm* GetParadigm(const char* language) override { return Russian(language) ? kernel_ : nullptr; }
  std::int32_t GetParadigmForms(const char* language, short mode, ParadigmValue value, const char* lemma, short cls,
                                GRAMINFO* gram, std::uint32_t flags) override {
    ++calls;
    if (!Russian(language)) return -1;
    return kernel_->GetParadigmForms(mode, value, lemma, static_cast<char>(cls), gram, flags);
  }
  int calls = 0;

 private:
  static bool Russian(const char* language) { return language && std::strncmp(language, "RU", 2) == 0; }
  CRuParadigm* kernel_;
};

// The caller's side of one word: its buffers and the record over them.
struct GramWord {
  GramWord(const char* pair, unsigned char cls, const std::string& grammarText, const char* word,
           const char* lemma = "", int listKind = 0) {
    std::strncpy(grammar, grammarText.c_str(), sizeof grammar - 1);
    classBuffer[0] = static_cast<char>(cls);
    wordText = word;
    lemmaText = lemma;
    record.classLetter = cls;
    record.classBuffer = classBuffer;
    record.pair = pair;
    record.controlId = 1161;
    record.listKind = listKind;
    record.word = wordText.c_str();
    record.lemma = lemmaText.c_str();
    record.grammar = grammar;
    record.fromWordBuilder = 1;
  }
  GramWord(const GramWord&) = delete;

  char grammar[kGramBufSize] = {};
  char classBuffer[kClassBufSize] = {};
  std::string wordText, lemmaText;
  GramSheetRecord record;
};

// One Russian kernel for a whole suite.
class WithRussianKernel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    kernel_ = new CRuParadigm;
    if (kernel_->OpenParadigm(zq::kern::test_support::RuMorphDataDir().c_str(), 1) == 0) {
      delete kernel_;
      kernel_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete kernel_;
    kernel_ = nullptr;
  }
  void SetUp() override {
    if (!kernel_) GTEST_SKIP() << "no Russian morphology data; " << zq::kern::test_support::kFetchHint;
    service_ = std::make_unique<KernelParadigms>(kernel_);
  }
  static inline CRuParadigm* kernel_ = nullptr;
  std::unique_ptr<KernelParadigms> service_;
  platform::ScriptedMessageSink sink_;
  platform::ScopedMessageSink scoped_{&sink_};
};

}  // namespace zqwin::test_support
