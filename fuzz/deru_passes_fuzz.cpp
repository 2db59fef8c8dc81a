// The passes of a German sentence into Russian over arbitrary sentences:
// the first analysis (its three tables, the verb complex and the
// correction of questions), then the pre-transfer, the lexical choice and
// the post-transfer with its link pass. Any class letters, grammar and
// semantic bits, grammar bytes, link letters and texts that the rule
// literals and the cases' text tests meet. The first byte is the sentence
// end; then every 8 bytes are one word: class letter, text, the semantic
// bits (two bytes, repeated), grammar words 1, 4, 5 and 6 (one byte each,
// spread over the word; word 2 takes the byte of word 1) and the grammar
// bytes 0 to 2, the link letter and the mark.
// Checks: the analysis gives 1; after each pass the view mirrors the queue
// (every word's letter in the class string, no deleted word left, no group
// left); every translation and prefix text stays inside its buffer.

#include <cstdint>
#include <cstring>
#include <string>

#include "common/cp_literal.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/deru/deru_parser.h"
#include "engine/rules/parser_base.h"
#include "fuzz/model_check.h"
#include "fuzz/sentence_parser.h"

namespace {

using namespace zq::literals;
using zq_fuzz::Printable;
using zq_fuzz::Spread;

// Texts of the rules' literal words, and texts that the cases test for
// capitals, digits, punctuation and pronouns.
const char* const kTexts[] = {
    "o",     "jahre", "1",      "$",      "sehr",   "von",   "vom",     "solch",  "lassen", "sich",
    "man",   "worden", "sein",  "haben",  "werden", "sie",   "Sie",     "SIE",    "ich",    "ICH",
    "wir",   "Haus",  "haus",   "HAUS",   "Übel"_w1252, "ärgern"_w1252, "1998", "10:30", "5-7", "a/b",
    "",      "Müller"_w1252, "2000", "19", "A.",    "nicht", "kein",    "hat",    "gesehen", "Berlin",
};
constexpr std::size_t kTextCount = sizeof kTexts / sizeof kTexts[0];

// The class letters that the German tables name, Latin and Cyrillic.
const std::string& Alphabet() {
  static const std::string letters =
      std::string("NVAZDEGBPXxYUJjCSsRMOTLIHWKdbegfhiamortvw,;&*-:^()/=%+?#{}") + "ЙЛЗИмтипвгй"_w1251;
  return letters;
}

class FuzzParser : public zq_fuzz::SentenceParser<CDeRuParser> {
 public:
  using SentenceParser::SentenceParser;

  bool Build(const std::uint8_t* data, std::size_t words) {
    if (!Add('*', "<s>")) return false;
    const std::string& letters = Alphabet();
    for (std::size_t i = 0; i < words; ++i) {
      const std::uint8_t* r = data + i * 8;
      in_word* w = Add(letters[r[0] % letters.size()], kTexts[r[1] % kTextCount]);
      if (w == nullptr) return false;
      w->entry_cls = (r[1] & 0x80) != 0 ? 'A' : w->cls;
      w->sem.w = static_cast<std::uint32_t>(r[2]) << 24 | static_cast<std::uint32_t>(r[3]) << 16 |
                 static_cast<std::uint32_t>(r[2]) << 8 | r[3];
      w->src_gram.w[1] = Spread(r[4]);
      w->src_gram.w[2] = Spread(r[4] ^ 0x5A);
      w->src_gram.w[4] = Spread(r[5]);
      w->src_gram.w[5] = Spread(r[6]);
      w->src_gram.w[6] = Spread(r[7]);
      w->agr[0] = r[4] & 1;
      w->agr[1] = r[5] & 3;
      w->agr[2] = r[6] & 3;
      w->agr[5] = (r[7] >> 2) & 3;
      w->mark = (r[7] & 0x30) == 0x30 ? 'w' : 0;
      if ((r[6] & 0xC0) == 0xC0) w->subkind = zq::kSubSplitSlash;
      w->tran_mark = static_cast<unsigned char>((r[3] & 0x40) != 0 ? 'A' + (r[2] & 3) : 'a' + (r[2] & 3));
      w->tran_mark2 = r[2];
      std::snprintf(w->tran_buf, sizeof w->tran_buf, "%s",
                    (r[3] & 1) != 0 ? "1)Nx 2)Ay"
                                    : (r[3] & 2) != 0 ? "[V]xx"
                                                      : "фин)банк;длинный-предлинный перевод слова для поля"_w1251);
      std::memset(w->prefix_tran, 'p', (r[7] & 0x40) != 0 ? sizeof w->prefix_tran - 2 : 0);
    }
    return Add('*', "</s>") != nullptr;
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
  p.Check(input);
  ZQ_FUZZ_CHECK(p.PreTransfer() == 1, Printable(input));
  p.Check(input);
  p.ChooseVariant();
  p.RebuildSentence();
  p.Check(input);
  p.PostTransfer();
  p.Check(input);
  return 0;
}
