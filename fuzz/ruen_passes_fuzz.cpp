// The passes of a Russian sentence into English over arbitrary sentences:
// the first analysis (three tables, with the cases shared by the
// directions out of Russian), then, when it lets them run, the
// pre-transfer with the correction of questions, the lexical choice and the
// post-transfer with its link pass. Any class letters, Russian grammar and
// semantic bits, grammar bytes, link letters and texts that the rules'
// literal words and the cases' tests meet. The first byte is the sentence
// end; a first byte 0xFF repeats the words until the sentence fills the
// word array (no seed starts so: such a sentence takes a hundred times as
// long, and the unit tests hold the bound); then every 8 bytes are one word: class letter,
// text, the semantic bits (two bytes, repeated), Russian grammar words 1,
// 4, 5 and 6 (one byte each, spread over the word) and the grammar bytes.
// Checks: after each pass the view mirrors the queue (every word's letter
// in the class string, no deleted word, no group left, the closing bound
// last), the sentence never outgrows the word array, and every text stays
// inside its buffer.

#include <cstdint>
#include <cstring>
#include <string>

#include "common/cp_literal.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/ruen/ruen_parser.h"
#include "engine/rules/parser_base.h"
#include "fuzz/model_check.h"
#include "fuzz/sentence_parser.h"

namespace {

using namespace zq::literals;
using zq_fuzz::Printable;
using zq_fuzz::Spread;

// Texts of the rules' literal words, and texts that the cases test for
// capitals, digits, endings and Latin letters.
const char* const kTexts[] = {
    "у"_w1251,     "есть"_w1251,   "быть"_w1251,   "нет"_w1251,     "на"_w1251,      "по"_w1251,
    "с"_w1251,     "со"_w1251,     "в"_w1251,      "том"_w1251,     "числе"_w1251,   "проект"_w1251,
    "если"_w1251,  "то"_w1251,     "это"_w1251,    "из"_w1251,      "год"_w1251,     "г"_w1251,
    "А"_w1251,     "В"_w1251,      "С"_w1251,      "который"_w1251, "должен"_w1251,  "смог"_w1251,
    "следовать"_w1251, "мочь"_w1251, "как"_w1251,  "так"_w1251,     "и"_w1251,       "или"_w1251,
    "долларов"_w1251, "США"_w1251, "подобный"_w1251, "таким"_w1251, "образом"_w1251, "чтобы"_w1251,
    "1998",        "1.5",          "abc",          "ab",            "",              "Москва"_w1251,
    "what",        "is",           "the",          "correct",       "пока"_w1251,    "при"_w1251,
};
constexpr std::size_t kTextCount = sizeof kTexts / sizeof kTexts[0];

// The class letters that the tables name, Latin and Cyrillic.
const std::string& Alphabet() {
  static const std::string letters =
      std::string("NVAZDEGBPpXxYUJjCSsRMOTtLIiHhWKkdbegfamnovwyz,;&*-:^()/=%+?#{}|") +
      "ЙЗФЭЮПБЧЫдпнмхувчб"_w1251;
  return letters;
}

class FuzzParser : public zq_fuzz::SentenceParser<CRuEnParser> {
 public:
  using SentenceParser::SentenceParser;

  bool Build(const std::uint8_t* data, std::size_t words, std::size_t total) {
    if (words == 0 || !Add('*', "<s>")) return false;
    const std::string& letters = Alphabet();
    for (std::size_t n = 0; n < total; ++n) {
      const std::uint8_t* r = data + (n % words) * 8;
      in_word* w = Add(letters[r[0] % letters.size()], kTexts[r[1] % kTextCount]);
      if (w == nullptr) return false;
      w->entry_cls = (r[1] & 0x80) != 0 ? 'v' : w->cls;
      w->sem.w = static_cast<std::uint32_t>(r[2]) << 24 | static_cast<std::uint32_t>(r[3]) << 16 |
                 static_cast<std::uint32_t>(r[2]) << 8 | r[3];
      w->gram.w[1] = Spread(r[4]);
      w->gram.w[2] = Spread(r[4] ^ 0x5A);
      w->gram.w[4] = Spread(r[5]);
      w->gram.w[5] = Spread(r[6]);
      w->gram.w[6] = Spread(r[7]);
      w->src_gram.w[4] = Spread(r[7] ^ 0x33);
      w->src_gram.w[6] = r[6];
      w->agr[0] = r[4] % 3;
      w->agr[1] = r[5] % 3;
      w->agr[2] = r[6] & 3;
      w->agr[3] = (r[5] >> 2) & 1;
      w->agr[4] = r[7] & 0x3F;
      w->agr[5] = (r[7] >> 6) & 3;
      w->agr[6] = (r[6] >> 4) & 7;
      w->agr[8] = (r[3] >> 5) & 3;
      w->agr[9] = (r[3] >> 7) & 1;
      w->paradigm = (r[2] & 1) != 0 ? 2 : 0xFFFF;
      w->mark = (r[7] & 0x30) == 0x30 ? 'w' : (r[6] & 0x30) == 0x30 ? '=' : 0;
      w->tran_mark = static_cast<unsigned char>((r[3] & 0x40) != 0 ? 'A' + (r[2] & 3) : 'a' + (r[2] & 3));
      w->tran_mark2 = r[2];
      std::snprintf(w->tran_buf, sizeof w->tran_buf, "%s",
                    (r[3] & 1) != 0 ? "r)read i)in 1)one" : (r[3] & 2) != 0 ? "A.big" : "фин)long translation"_w1251);
      std::memset(w->prefix_tran, 'p', (r[7] & 0x40) != 0 ? sizeof w->prefix_tran - 2 : 0);
    }
    return Add('*', "</s>") != nullptr;
  }

  // Besides the shared checks: the sentence never outgrows the word array
  // and the closing bound stays last.
  void CheckPass(const std::string& input) {
    CheckTexts(input);
    ZQ_FUZZ_CHECK(word_count <= kParserMaxWords, Printable(input));
    CheckView(input);
    ZQ_FUZZ_CHECK(word_count >= 2 && std::strcmp(words[word_count - 1]->text, "</s>") == 0, Printable(input));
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
  if (size < 9) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const short ends[] = {'.', '?', '!', 10};
  const std::size_t words = (size - 1) / 8 > 40 ? 40 : (size - 1) / 8;
  // A full sentence: as many words as the array holds between the bounds.
  const std::size_t total = data[0] == 0xFF ? kParserMaxWords - 2 : words;
  FuzzParser p(&engine);
  p.SetEnd(ends[data[0] % 4]);
  if (!p.Build(data + 1, words, total)) return 0;
  const short analysed = p.SyntAnalys();
  ZQ_FUZZ_CHECK(analysed == 0 || analysed == 1, Printable(input));
  p.CheckPass(input);
  if (analysed != 1) return 0;
  p.PreTransfer();
  p.CheckPass(input);
  p.ChooseVariant();
  p.RebuildSentence();
  p.CheckPass(input);
  p.PostTransfer();
  p.CheckPass(input);
  return 0;
}
