// The French to Russian passes over arbitrary sentences: the first
// analysis, then the pre-transfer (with the correction of a question), the
// lexical choice and the post-transfer, as Parse runs them. The first byte
// is the sentence end; then every 8 bytes are one word: class letter (an
// index into the letters the French tables name), text (the rules' literal
// words and texts that the cases test for capitals, digits and endings), the
// semantic bits, grammar words 1, 2, 4, 5 (one byte each, spread over the
// word) and the grammar bytes 0 to 2 and 6.
// Checks: the analysis gives 1; after every pass the view mirrors the queue
// (every word's letter in the class string, no deleted word left, no group
// left); every translation, prefix and source text stays inside its buffer.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/cp_literal.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/frru/frru_parser.h"
#include "engine/rules/parser_base.h"
#include "fuzz/model_check.h"
#include "fuzz/sentence_parser.h"

namespace {

using namespace zq::literals;
using zq_fuzz::Printable;
using zq_fuzz::Spread;

const char* const kTexts[] = {
    "a",      "t",     "il",     "demie",  "sous",     "que",       "possible", "le",    "parler", "on",
    "des",    "partant", "aussi", "bien",   "un",      "autre",     "en",       "tantot", "$",     "si",
    "pour",   "sans",  "train",  "de",     "point",    "plus",      "moins",    "par",   "ton",    "USA",
    "Maria",  "Pierre", "1995",  "12:30",  "3-4",      "1/2",       "2005",     "",      "parlez", "mange",
    "dors",   "Paris", "x",      "de",     "du",       "dans",      "ne",       "vous",  "nous",   "je",
};
constexpr std::size_t kTextCount = sizeof kTexts / sizeof kTexts[0];

const std::string& Alphabet() {
  static const std::string letters =
      std::string("NVAZDEGBPpXxYUuJjCcSsRMOQTLIHWwKkdbegfhilmnrtvy,;&*-:^()\"'/|{}#?.%$") +
      "ЙТКЛАГИПъюгилШмБм"_w1251;
  return letters;
}

class FuzzParser : public zq_fuzz::SentenceParser<CFrRuParser> {
 public:
  using SentenceParser::SentenceParser;

  bool Build(const std::uint8_t* data, std::size_t words) {
    if (!Add('*', "<s>")) return false;
    const std::string& letters = Alphabet();
    for (std::size_t i = 0; i < words; ++i) {
      const std::uint8_t* r = data + i * 8;
      const char cls = letters[r[0] % letters.size()];
      in_word* w = Add(cls == '*' ? '?' : cls, kTexts[r[1] % kTextCount]);
      if (w == nullptr) return false;
      w->entry_cls = (r[1] & 0x80) != 0 ? 'E' : w->cls;
      w->sem.w = static_cast<std::uint32_t>(r[2]) << 24 | static_cast<std::uint32_t>(r[3]) << 16 |
                 static_cast<std::uint32_t>(r[2]) << 8 | r[3];
      w->src_gram.w[1] = Spread(r[4]);
      w->src_gram.w[2] = Spread(r[5]) >> 3;
      w->src_gram.w[4] = Spread(r[5]);
      w->src_gram.w[5] = Spread(r[6]);
      w->agr[0] = r[4] & 3;
      w->agr[1] = r[5] & 3;
      w->agr[2] = r[6] & 3;
      w->agr[6] = (r[7] >> 4) & 0x0F;
      w->mark = (r[7] & 0x03) == 0x03 ? 'w' : 0;
      w->feat = (r[7] & 0x0C) == 0x0C ? '^' : 0;
      w->subkind = (r[7] & 0x30) == 0x30 ? '=' : 0;
      w->id = static_cast<short>(r[7] & 1);
      // Long lengths that lie about the text, and translations with labels
      // and the adjective letter.
      w->len = static_cast<short>((r[7] & 0x40) != 0 ? 300 : std::strlen(w->text));
      std::snprintf(w->tran_buf, sizeof w->tran_buf, "%s",
                    (r[3] & 1) != 0 ? "comp)x;y" : (r[3] & 2) != 0 ? "kA" : "1)Nx 2)Ay");
    }
    return Add('*', "</s>") != nullptr;
  }

  void CheckPass(const std::string& input) {
    CheckTexts(input);
    CheckNoGroups(input);
    RebuildSentence();
    CheckView(input);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CEngine engine("fuzz", nullptr, nullptr);
  static const bool labelsReady = [] {
    engine.ResetLabels(0);
    engine.ResetLabels(1);
    return true;
  }();
  (void)labelsReady;
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const short ends[] = {'.', '?', '!', 10};
  const std::size_t words = (size - 1) / 8 > 40 ? 40 : (size - 1) / 8;
  FuzzParser p(&engine);
  p.SetEnd(ends[data[0] % 4]);
  if (!p.Build(data + 1, words)) return 0;
  ZQ_FUZZ_CHECK(p.SyntAnalys() == 1, Printable(input));
  p.CheckPass(input);
  ZQ_FUZZ_CHECK(p.PreTransfer() == 1, Printable(input));
  p.CheckPass(input);
  p.ChooseVariant();
  p.PostTransfer();
  p.CheckPass(input);
  return 0;
}
