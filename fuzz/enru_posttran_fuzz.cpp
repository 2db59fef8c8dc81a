// The English to Russian post-transfer over arbitrary sentences: the class
// letters that its tables name, any grammar, semantic and agreement bits,
// link letters and the literal words that its rules test, in a sentence
// that may lack its closing bound (so that the actions that look at the
// word after the match meet the end of the array). Checks: after the pass
// the view mirrors the queue, no deleted word and no g letter is left, and
// every text stays inside its buffer.

#include <cstdint>
#include <cstring>
#include <string>

#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/enru/enru_parser.h"
#include "engine/rules/parser_base.h"
#include "fuzz/model_check.h"
#include "fuzz/parser_on.h"

namespace {

using zq_fuzz::Printable;

// The letters of the pass's patterns and cases.
constexpr auto kLetters = zq::W1251<u8"*,;:-&^|()=jJABCDEFGHIKLMNOPQRSTUVWXYZabdefgklmprsvwxy#?БГЙПЛгхуйид">;
constexpr const char* kTexts[] = {"present", "it", "if", "were", "is", "call", "a", "b"};
constexpr std::size_t kBytesPerWord = 13;
constexpr std::size_t kMaxWords = 40;

class FuzzParser : public zq_fuzz::ParserOn<CEnRuParser> {
 public:
  using ParserOn::ParserOn;

  void Build(const std::uint8_t* data, std::size_t size, bool closed) {
    Add('*', "<s>")->subkind = '*';
    const std::size_t letters = kLetters.size() - 1;
    for (std::size_t at = 0; at + kBytesPerWord <= size && at / kBytesPerWord < kMaxWords; at += kBytesPerWord) {
      const std::uint8_t* b = data + at;
      in_word* w = Add(static_cast<char>(kLetters[b[0] % letters]), kTexts[b[12] % std::size(kTexts)]);
      if (w == nullptr) return;
      w->entry_cls = kLetters[b[1] % letters];
      w->old_cls = (b[1] & 0x80) != 0 ? kLetters[b[2] % letters] : 0;
      // One byte spread over each grammar word reaches every bit.
      for (int k = 0; k < 7; ++k) w->src_gram.w[k] = static_cast<std::uint32_t>(b[2 + k]) * 0x9E3779B1u;
      w->sem.w = static_cast<std::uint32_t>(b[9]) * 0x85EBCA77u;
      for (int k = 0; k < kAgrSize; ++k) w->agr[k] = static_cast<unsigned char>((b[10] >> (k % 4)) & 3);
      w->tran_mark = (b[11] & 0x40) != 0 ? static_cast<unsigned char>('A' + (b[11] & 3) + ((b[11] & 4) ? 32 : 0)) : 0;
      w->tran_mark2 = b[11];
      w->mark = (b[11] & 0x80) != 0 ? 'w' : 0;
      w->id = static_cast<short>(at / kBytesPerWord);
      // A full pre-text, so that a particle that would not fit is met.
      if ((b[12] & 0x80) != 0) std::memset(w->prefix_tran, 'x', sizeof w->prefix_tran - 1);
    }
    if (closed) Add('*', "</s>")->subkind = '*';
    RebuildSentence();
  }

  void Check(const std::string& input) {
    short i = 0;
    for (in_word* w = first_word(queue); w != nullptr && i < word_count; w = next_word(w), ++i) {
      ZQ_FUZZ_CHECK(w == words[i] && w->cls == cls_string[i] && w->cls != ' ', Printable(input));
      ZQ_FUZZ_CHECK(i == 0 || w->cls != 'g', Printable(input));
      ZQ_FUZZ_CHECK(std::strlen(w->tran) < sizeof w->tran_buf, Printable(input));
      ZQ_FUZZ_CHECK(strnlen(w->prefix_tran, sizeof w->prefix_tran) < sizeof w->prefix_tran, Printable(input));
    }
    ZQ_FUZZ_CHECK(i == word_count && words[word_count] == nullptr, Printable(input));
  }

  void SetMark(short mark) { sentence_mark = mark; }

 private:
  in_word* Add(char c, const char* text) {
    in_word* w = enque_word(nullptr, c, nullptr);
    if (w == nullptr) return nullptr;
    w->kind = 'W';
    strncpy0(w->text, text, kWordTextMax);
    w->len = static_cast<short>(std::strlen(w->text));
    strncpy0(w->tran_buf, text, kTranBufMax);
    enque(queue, w);
    return w;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CEngine engine("fuzz", nullptr, nullptr);
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  static constexpr short kMarks[] = {'.', '?', ':', 10};
  // Every word record the input made (the pass's own insertions too) is
  // released when the parser closes.
  const long live = live_word_records();
  {
    FuzzParser p(&engine);
    p.SetMark(kMarks[data[0] % 4]);
    p.Build(data + 1, size - 1, (data[0] & 4) == 0);
    p.PostTransfer();
    p.Check(input);
  }
  ZQ_FUZZ_CHECK(live_word_records() == live, Printable(input));
  return 0;
}
