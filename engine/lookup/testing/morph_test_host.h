#pragma once

// The finder's side of the source morphologies for their tests and fuzz
// target: one word queue, an accent flag the test sets, and the finder's
// ending comparison written out plainly.

#include <cstring>
#include <vector>

#include "common/char_class.h"
#include "common/codepage.h"
#include "common/que.h"
#include "common/word_queue.h"
#include "engine/lookup/morph_host.h"

namespace zq::testing {

class MorphTestHost : public MorphHost {
 public:
  QUE* MorphWordQueue() override { return &queue; }
  short GetAccent() override { return accent; }
  short lexcmp(const char* word, const char* pattern, const char* set) override {
    for (;; ++word, ++pattern) {
      if (*pattern == '\0' || *word == '\0') return *pattern == '\0';
      const auto p = static_cast<unsigned char>(*pattern), c = static_cast<unsigned char>(*word);
      if (p == '?' || p == c) continue;
      if (set == nullptr) return 0;
      if (p == '&' && std::strchr(set, c) != nullptr) continue;
      if (std::strchr(set, p) == nullptr || std::strchr(set, c) == nullptr) return 0;
      if (zq_codr_base_member(p, pair) != zq_codr_base_member(c, pair)) return 0;
    }
  }

  QUE queue{};
  short accent = 0;
  const char* pair = "FRRU";
};

// A sentence queue of one word between its bounds, released at the end.
struct MorphSentence {
  MorphSentence(const char* text, short pos) {
    initque(&host.queue);
    enque_dlm(&host.queue, '*', '*');
    word = enque_word(&host.queue, '?', text);
    word->pos = pos;
    enque_dlm(&host.queue, '*', '*');
  }
  ~MorphSentence() { clrtrans(&host.queue); }
  MorphSentence(const MorphSentence&) = delete;
  MorphSentence& operator=(const MorphSentence&) = delete;

  MorphTestHost host;
  in_word* word = nullptr;
};

// The finder's lookup buffer: a lower-cased copy exactly as long as the
// word, so that the sanitizer sees any byte read or written past it.
inline std::vector<char> LookupBuffer(const char* text) {
  std::vector<char> b(text, text + std::strlen(text) + 1);
  stransilwr(b.data());
  return b;
}

}  // namespace zq::testing
