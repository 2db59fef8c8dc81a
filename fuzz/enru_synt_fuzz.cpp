// The first analysis of an English sentence over arbitrary sentences: any
// class letters, grammar and semantic bits, grammar bytes and texts that the
// rule literals and the cases' text tests meet. The first byte is the
// sentence end; then every 8 bytes are one word: class letter, text, the
// semantic bits (two bytes, repeated), grammar words 1, 4, 5 and 6 (one
// byte each, spread over the word) and the grammar bytes 0 to 2.
// Checks: the result is 0 or 1; when it is 1 the view mirrors the queue
// (every word's letter in the class string, no deleted word left, no group
// left); every translation and prefix text stays inside its buffer; once
// the parser is closed, every word record the input made (the words of the
// rules' insertions too) has been released.

#include <cstdint>
#include <cstring>
#include <string>

#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/enru/enru_parser.h"
#include "engine/rules/parser_base.h"
#include "fuzz/model_check.h"
#include "fuzz/sentence_parser.h"

namespace {

using zq_fuzz::Printable;
using zq_fuzz::Spread;

// Texts of the rules' literal words, and texts that the cases test for
// capitals, digits and punctuation.
const char* const kTexts[] = {
    "o",     "march", "be",    "feel",    "times",   "many",      "much",  "first",   "find",      "just",
    "if",    "by",    "without", "busy",  "no",      "most",      "speak", "half",    "like",      "free",
    "speaking", "us", "is",    "a",       "i",       "general",   "direction", "for", "default",   "neither",
    "nor",   "subject", "to",  "in",      "substance", "and",     "here",  "save",    "miss",      "0",
    "1",     "at",    "of",    "$",       "back",    "it",        "there", "s",       "Smith",     "McDonald",
    "xBase", "A5",    "1998",  "5th",     "10:30",   "5-7",       "a/b",   "",        "IBM",       "March",
    "get",   "let",   "others", "remain", "type",    "refer",     "assuming", "again", "rather",   "may",
    "see",   "please", "badly", "able",   "about",   "were",      "with",  "can",     "used",      "English",
};
constexpr std::size_t kTextCount = sizeof kTexts / sizeof kTexts[0];

class FuzzParser : public zq_fuzz::SentenceParser<CEnRuParser> {
 public:
  using SentenceParser::SentenceParser;

  bool Build(const std::uint8_t* data, std::size_t size, std::size_t words) {
    if (!Add('*', "<s>")) return false;
    for (std::size_t i = 0; i < words; ++i) {
      const std::uint8_t* r = data + i * 8;
      in_word* w = Add(static_cast<char>(r[0] == 0 || r[0] == ' ' ? '?' : r[0]), kTexts[r[1] % kTextCount]);
      if (w == nullptr) return false;
      w->entry_cls = (r[1] & 0x80) != 0 ? 0 : w->cls;
      w->sem.w = static_cast<std::uint32_t>(r[2]) << 24 | static_cast<std::uint32_t>(r[3]) << 16 |
                 static_cast<std::uint32_t>(r[2]) << 8 | r[3];
      w->src_gram.w[1] = Spread(r[4]);
      w->src_gram.w[4] = Spread(r[5]);
      w->src_gram.w[5] = Spread(r[6]);
      w->src_gram.w[6] = Spread(r[7]);
      w->agr[0] = r[4] & 1;
      w->agr[1] = r[5] & 3;
      w->agr[2] = r[6] & 3;
      w->mark = (r[7] & 0x30) == 0x30 ? 'w' : 0;
      std::snprintf(w->tran_buf, sizeof w->tran_buf, "%s", (r[3] & 1) != 0 ? "1)Nx 2)Ay" : "comp)x");
    }
    (void)size;
    return Add('*', "</s>") != nullptr;
  }

  void CheckResult(short result, const std::string& input) {
    ZQ_FUZZ_CHECK(result == 0 || result == 1, Printable(input));
    CheckTexts(input);
    if (result == 1) CheckView(input);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CEngine engine("fuzz", nullptr, nullptr);
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const short ends[] = {'.', '?', '!', 10, 32, ':'};
  const std::size_t words = (size - 1) / 8 > 40 ? 40 : (size - 1) / 8;
  // A record lost from every queue without being released may still be
  // pointed at by a pooled record, where the leak checker cannot see it.
  const long live = live_word_records();
  {
    FuzzParser p(&engine);
    p.SetEnd(ends[data[0] % 6]);
    if (p.Build(data + 1, size - 1, words)) p.CheckResult(p.SyntAnalys(), input);
  }
  ZQ_FUZZ_CHECK(live_word_records() == live, Printable(input));
  return 0;
}
