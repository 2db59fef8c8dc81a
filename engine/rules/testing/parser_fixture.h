#pragma once

// A parser opened on a test engine, with a sentence built word by word: the
// tests of the framework and of every rule pass run on it. The members that
// the passes work on are opened up for the checks.

#include <cstring>
#include <initializer_list>
#include <string>

#include "common/misc.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/core/testing/repository_lists.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/parser_base.h"

namespace zq::testing {

// One word of a test sentence: its class, source text and translation.
struct TestWord {
  char cls;
  const char* text = "";
  const char* tran = nullptr;
};

template <class Base>
class ParserOn : public Base {
 public:
  using CParser::cls_string;
  using CParser::group_count;
  using CParser::group_string;
  using CParser::groups;
  using CParser::rebuild;
  using CParser::sentence_mark;
  using CParser::word_count;
  using CParser::words;

  // The rules consult the repository's word lists while the parser lives.
  ParserOn() : lists_(&zq::testing::RepositoryLists()), engine_("test", nullptr, nullptr) {
    engine_.GetOperation()->auto_lex = 1;
    engine_.ResetLabels(0);
    engine_.ResetLabels(1);
    this->OpenParser(&engine_);
  }
  ~ParserOn() override {
    ungroup_que(Queue());
    clrtrans(Queue());
    this->CloseParser();
    engine_.FreeLabels();
  }

  CEngine& Engine() { return engine_; }
  QUE* Queue() { return engine_.GetSentenceQueue(); }

  // A word record outside any queue.
  static in_word* MakeWord(const TestWord& t) {
    in_word* w = enque_word(nullptr, t.cls, nullptr);
    w->kind = zq::kWordKind;
    strncpy0(w->text, t.text, kWordTextMax);
    w->len = static_cast<short>(std::strlen(w->text));
    if (t.tran != nullptr) strncpy0(w->tran_buf, t.tran, kTranBufMax);
    return w;
  }
  in_word* Append(const TestWord& t) {
    in_word* w = MakeWord(t);
    enque(Queue(), w);
    return w;
  }
  // The sentence: the two bounds around the words, and the view rebuilt.
  void Sentence(std::initializer_list<TestWord> list) {
    Append({'*', "<s>"})->subkind = zq::kSubBound;
    for (const TestWord& t : list) Append(t);
    Append({'*', "</s>"})->subkind = zq::kSubBound;
    this->RebuildSentence();
  }
  // A sentence of one word per class letter, named w1, w2, ...
  void Classes(const char* classes) {
    Append({'*', "<s>"})->subkind = zq::kSubBound;
    for (int i = 0; classes[i] != '\0'; ++i) {
      std::string name = "w" + std::to_string(i + 1);
      Append({classes[i], name.c_str()});
    }
    Append({'*', "</s>"})->subkind = zq::kSubBound;
    this->RebuildSentence();
  }

  std::string ClassString() const { return cls_string; }
  // The source texts in queue order, blank-separated.
  std::string QueueTexts() {
    std::string out;
    for (in_word* w = first_word(Queue()); w != nullptr; w = next_word(w)) out += std::string(out.empty() ? "" : " ") + w->text;
    return out;
  }
  // The source texts of the view.
  std::string ViewTexts() const {
    std::string out;
    for (int i = 0; i < word_count && words[i] != nullptr; ++i)
      out += std::string(i == 0 ? "" : " ") + words[i]->text;
    return out;
  }
  std::string Tran(int i) const { return words[i]->tran; }

 private:
  zq::ListScope lists_;
  CEngine engine_;
};

}  // namespace zq::testing
