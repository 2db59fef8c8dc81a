// The passes of Russian into German and French over arbitrary sentences:
// the first analysis, the pre-transfer, the lexical choice and the
// post-transfer, as the sentence driver runs them, with every hand-coded
// case that the class letters reach. The input is: one byte choosing the
// direction, the sentence end ('.', '?' or a line end) and whether the
// sentence is filled up to the longest the word array shows, then one byte
// per word choosing its class letter. The texts, grammar and semantic bits
// and grammar bytes of the words come from the input bytes too, so that the
// tests of the cases go both ways. Checks: the passes return, the view
// mirrors the queue afterwards, a full sentence keeps its closing bound in
// view, and nothing is read or written outside a record (the sanitizers).

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/rude/rude_parser.h"
#include "engine/rufr/rufr_parser.h"
#include "engine/rules/parser_base.h"
#include "fuzz/model_check.h"
#include "fuzz/parser_on.h"

namespace {

using namespace zq::literals;
using zq_fuzz::Printable;

// The class letters of the tables out of Russian, Latin and Cyrillic.
const std::string& Alphabet() {
  static const std::string letters =
      std::string("NVAZDEGBPpXxYUJjCSsRMOQTLIHWwKkdbeghimnovyz,;&*-:^()#?") + "ЙЗФЭЮПБАмхуап"_w1251;
  return letters;
}

// Russian words that the tables name, and a few others.
const char* const kTexts[] = {"у"_w1251,   "есть"_w1251, "быть"_w1251, "нет"_w1251, "год"_w1251,
                              "то"_w1251,  "это"_w1251,  "если"_w1251, "с"_w1251,   "А"_w1251,
                              "стоит"_w1251, "из"_w1251, "Word",       "1990",      "x"};
const char* const kTranslations[] = {"r)x", "i)y;z", "A. n", "", "haus", "être", "(ab)c"};

template <class Base>
class FuzzParser : public zq_fuzz::ParserOn<Base> {
 public:
  using zq_fuzz::ParserOn<Base>::ParserOn;

  void Build(const std::string& classes, short end, bool fill) {
    this->sentence_mark = end;
    if (enque_dlm(this->queue, '*', '*') == nullptr) return;
    std::uint32_t seed = 2166136261u;
    const std::size_t count = fill ? kParserMaxWords - 2 : (classes.size() < 40 ? classes.size() : 40);
    for (std::size_t i = 0; i < count && !classes.empty(); ++i) {
      const auto byte = static_cast<unsigned char>(classes[i % classes.size()]);
      seed = (seed ^ byte) * 16777619u;
      const std::string& letters = Alphabet();
      in_word* w = enque_word(nullptr, letters[byte % letters.size()], nullptr);
      if (w == nullptr) return;
      w->kind = 'W';
      strncpy0(w->text, kTexts[seed % std::size(kTexts)], kWordTextMax);
      w->len = static_cast<short>(std::strlen(w->text));
      strncpy0(w->tran_buf, kTranslations[(seed >> 4) % std::size(kTranslations)], kTranBufMax);
      std::memset(w->prefix_tran, 'p', (seed >> 9) % 2 == 0 ? kPrefixTranSize - 1 : 0);
      w->entry_cls = letters[(seed >> 3) % letters.size()];
      for (int k = 0; k < 7; ++k) {
        seed = seed * 1103515245u + 12345u + byte;
        w->gram.w[k] = seed;
        w->src_gram.w[k] = seed ^ 0x5A5A5A5Au;
      }
      w->sem.w = seed ^ (seed >> 7);
      for (int k = 0; k < kAgrSize; ++k) w->agr[k] = static_cast<unsigned char>((seed >> (k * 3)) & 0x3Fu);
      w->agr[0] &= 3;
      w->agr[2] &= 3;
      w->feat = (seed & 0x1000u) != 0 ? static_cast<char>(seed >> 24) : 0;
      w->mark = (seed & 0x300u) == 0 ? 'w' : 0;
      w->state = 3;
      enque(this->queue, w);
    }
    enque_dlm(this->queue, '*', '*');
    this->RebuildSentence();
  }

  void Run(const std::string& input) {
    if (this->SyntAnalys() == 1) {
      this->PreTransfer();
      this->ChooseVariant();
      this->PostTransfer();
    }
    this->RebuildSentence();
    short i = 0;
    in_word* last = nullptr;
    for (in_word* w = first_word(this->queue); w != nullptr; w = next_word(w), ++i) {
      ZQ_FUZZ_CHECK(i < this->word_count && this->words[i] == w, Printable(input));
      ZQ_FUZZ_CHECK(this->cls_string[i] == w->cls, Printable(input));
      ZQ_FUZZ_CHECK(std::strlen(w->prefix_tran) < kPrefixTranSize, Printable(input));
      last = w;
    }
    ZQ_FUZZ_CHECK(i == this->word_count && i <= kParserMaxWords, Printable(input));
    ZQ_FUZZ_CHECK(last != nullptr && last->cls == '*', Printable(input));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string classes = input.substr(1);
  static const short kEnds[] = {'.', '?', 10};
  const short end = kEnds[(data[0] >> 1) % 3];
  const bool fill = (data[0] & 0x40) != 0;

  static CEngine engine("fuzz", nullptr, nullptr);
  static const bool labelsReady = [] {
    engine.ResetLabels(0);
    engine.ResetLabels(1);
    return true;
  }();
  (void)labelsReady;
  if ((data[0] & 1) == 0) {
    FuzzParser<CRuDeParser> p(&engine);
    p.Build(classes, end, fill);
    p.Run(input);
  } else {
    FuzzParser<CRuFrParser> p(&engine);
    p.Build(classes, end, fill);
    p.Run(input);
  }
  return 0;
}
