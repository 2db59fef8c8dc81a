// The phrase-group builders and the sentence relation passes of the six
// directions over arbitrary sentences: the classes, grammar bits and
// agreement bytes of the words come from the dictionaries, which come from
// outside. The input's first byte chooses the direction; then each word
// takes four bytes: its class, its entry class, a byte that seeds its
// grammar and semantic bits, and one for its agreement bytes and mark.
// Checks: the pass ends with the sentence ungrouped (no head keeps
// members), the queue ends where its last pointer says and starts with the
// opening bound, and every translation and prefix stays inside its buffer.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/deru/deru_parser.h"
#include "engine/enru/enru_parser.h"
#include "engine/frru/frru_parser.h"
#include "engine/rude/rude_parser.h"
#include "engine/ruen/ruen_parser.h"
#include "engine/rufr/rufr_parser.h"
#include "engine/rules/parser_base.h"
#include "fuzz/model_check.h"
#include "fuzz/parser_on.h"

namespace {

using zq_fuzz::Printable;

template <class Base>
class FuzzParser : public zq_fuzz::ParserOn<Base> {
 public:
  using zq_fuzz::ParserOn<Base>::ParserOn;

  void Build(const std::uint8_t* data, std::size_t size) {
    Add('*')->subkind = '*';
    for (std::size_t k = 0; k + 4 <= size && k / 4 < 60; k += 4) {
      in_word* w = Add(data[k] == 0 ? '?' : static_cast<char>(data[k]));
      if (w == nullptr) return;
      w->entry_cls = static_cast<char>(data[k + 1]);
      std::uint32_t seed = data[k + 2] * 0x9E3779B9u;
      for (std::uint32_t& g : w->src_gram.w) g = seed = seed * 1664525u + 1013904223u;
      for (std::uint32_t& g : w->gram.w) g = seed = seed * 1664525u + 1013904223u;
      w->sem.w = seed * 2654435761u;
      for (int b = 0; b < 10; ++b) w->agr[b] = static_cast<unsigned char>((data[k + 3] >> (b % 8)) & (b == 4 ? 0x3F : 3));
      const char marks[] = {0, 'w', 'h', '%', 1, 'r', 0, 0};
      w->mark = marks[data[k + 3] & 7];
      w->tran_mark = (data[k + 2] & 1) != 0 ? 'z' : 0;
      const char* texts[] = {"to", "in", "on", "from", "some", "it", "il", "je"};
      std::strcpy(w->text, texts[data[k + 2] & 7]);
      std::strcpy(w->tran_buf, texts[(data[k + 1] >> 3) & 7]);
      if ((data[k + 3] & 0x40) != 0) std::strcpy(w->prefix_tran, "an");
    }
    Add('*')->subkind = '*';
    this->RebuildSentence();
  }

  void SetMark(short mark) { this->sentence_mark = mark; }

  void Check(const std::string& input) {
    QUE* q = this->queue;
    in_word* w = first_word(q);
    ZQ_FUZZ_CHECK(w != nullptr && w->cls == '*', Printable(input));
    int count = 0;
    for (; w != nullptr; w = next_word(w)) {
      ZQ_FUZZ_CHECK(++count < 1000, Printable(input));
      ZQ_FUZZ_CHECK(w->grp_first == nullptr, Printable(input));
      ZQ_FUZZ_CHECK(strnlen(w->prefix_tran, sizeof w->prefix_tran) < sizeof w->prefix_tran, Printable(input));
      ZQ_FUZZ_CHECK(strnlen(w->text, sizeof w->text) < sizeof w->text, Printable(input));
      if (next_word(w) == nullptr) ZQ_FUZZ_CHECK(last_word(q) == w, Printable(input));
    }
  }

 private:
  in_word* Add(char cls) {
    in_word* w = enque_word(nullptr, cls, nullptr);
    if (w == nullptr) return nullptr;
    w->kind = 'W';
    enque(this->queue, w);
    return w;
  }
};

template <class Base>
void Run(CEngine& engine, const std::uint8_t* data, std::size_t size, const std::string& input) {
  FuzzParser<Base> p(&engine);
  p.Build(data, size);
  p.SetMark('?');
  p.SetRelations();
  p.Check(input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CEngine engine("fuzz", nullptr, nullptr);
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  // Every word record the input made is released when the parser closes.
  const long live = live_word_records();
  switch (data[0] % 6) {
    case 0:
      Run<CEnRuParser>(engine, data + 1, size - 1, input);
      break;
    case 1:
      Run<CRuEnParser>(engine, data + 1, size - 1, input);
      break;
    case 2:
      Run<CRuDeParser>(engine, data + 1, size - 1, input);
      break;
    case 3:
      Run<CRuFrParser>(engine, data + 1, size - 1, input);
      break;
    case 4:
      Run<CDeRuParser>(engine, data + 1, size - 1, input);
      break;
    default:
      Run<CFrRuParser>(engine, data + 1, size - 1, input);
      break;
  }
  ZQ_FUZZ_CHECK(live_word_records() == live, Printable(input));
  return 0;
}
