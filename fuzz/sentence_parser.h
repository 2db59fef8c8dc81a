#pragma once

// What the fuzz targets of the parser passes share: a parser on the
// target's engine that builds a sentence word by word between its two
// bounds, and the checks made after each pass (every text inside its
// buffer, the view mirroring the queue). Each target fills the words from
// its own input bytes and runs its own passes.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/rules/parser_base.h"
#include "fuzz/model_check.h"
#include "fuzz/parser_on.h"

namespace zq_fuzz {

// One input byte spread over a grammar word, so that every byte of the
// word takes bits of it.
inline std::uint32_t Spread(std::uint8_t b) { return b * 0x01010101u ^ (static_cast<std::uint32_t>(b) << 3); }

template <class Base>
class SentenceParser : public ParserOn<Base> {
 public:
  using ParserOn<Base>::ParserOn;

  void SetEnd(short end) { this->sentence_mark = end; }

  // Every translation, prefix and source text ends inside its buffer.
  void CheckTexts(const std::string& input) {
    for (in_word* w = first_word(this->queue); w != nullptr; w = next_word(w)) {
      ZQ_FUZZ_CHECK(strnlen(w->prefix_tran, sizeof w->prefix_tran) < sizeof w->prefix_tran, Printable(input));
      ZQ_FUZZ_CHECK(strnlen(w->tran_buf, sizeof w->tran_buf) < sizeof w->tran_buf, Printable(input));
      ZQ_FUZZ_CHECK(strnlen(w->text, sizeof w->text) < sizeof w->text, Printable(input));
    }
  }

  // No word of the queue is left in a group.
  void CheckNoGroups(const std::string& input) {
    for (in_word* w = first_word(this->queue); w != nullptr; w = next_word(w))
      ZQ_FUZZ_CHECK(w->grp_first == nullptr, Printable(input));
  }

  // The view mirrors the queue: every word's letter in the class string, no
  // deleted word left in it, no group left.
  void CheckView(const std::string& input) {
    short i = 0;
    for (in_word* w = first_word(this->queue); w != nullptr && i < this->word_count; w = next_word(w), ++i) {
      ZQ_FUZZ_CHECK(w == this->words[i] && w->cls == this->cls_string[i] && w->cls != ' ', Printable(input));
      ZQ_FUZZ_CHECK(w->grp_first == nullptr, Printable(input));
    }
    ZQ_FUZZ_CHECK(i == this->word_count && this->words[this->word_count] == nullptr, Printable(input));
  }

  void Check(const std::string& input) {
    CheckTexts(input);
    CheckView(input);
  }

 protected:
  // A word of class `cls` and text `text` at the end of the queue; '*' makes
  // a sentence bound. Null when no record is left.
  in_word* Add(char cls, const char* text) {
    in_word* w = enque_word(nullptr, cls, nullptr);
    if (w == nullptr) return nullptr;
    w->kind = zq::kWordKind;
    std::snprintf(w->text, sizeof w->text, "%s", text);
    w->len = static_cast<short>(std::strlen(w->text));
    if (cls == '*') w->subkind = zq::kSubBound;
    enque(this->queue, w);
    return w;
  }
};

}  // namespace zq_fuzz
