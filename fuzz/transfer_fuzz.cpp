// The transfer passes over arbitrary sentences: the English to Russian
// pre-transfer (its three tables and their hand-coded cases) and the
// lexical choice of every direction, whose context variants come from
// dictionaries. The input is: one byte choosing the direction of the
// lexical choice, the class letters of the sentence (each byte picks a
// letter), then NUL-separated pairs of context pattern and choice text
// handed to the words in turn. The grammar and semantic bits of the words
// are taken from the input bytes too, so that the actions' tests go both
// ways. Checks: the passes return, the view mirrors the queue afterwards,
// and nothing is read or written outside a record (the sanitizers).

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/misc.h"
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

using namespace zq::literals;
using zq_fuzz::Printable;

// The class letters that the transfer tables name, Latin and Cyrillic.
const std::string& Alphabet() {
  static const std::string letters =
      std::string("NVAZDEGBPpXxYUuJjCcSsRMOQTLIHWwKkdbegfhilmnrtvyz,;&*-:^()\"'/|{}#?") +
      "ЙЩЗИДУшчмхвдфгуБГ"_w1251;
  return letters;
}

template <class Base>
class FuzzParser : public zq_fuzz::ParserOn<Base> {
 public:
  using zq_fuzz::ParserOn<Base>::ParserOn;

  void Build(const std::string& classes, const std::string& input) {
    in_word* bound = enque_dlm(this->queue, '*', '*');
    if (bound == nullptr) return;
    std::uint32_t seed = 2166136261u;
    for (unsigned char c : input) seed = (seed ^ c) * 16777619u;
    for (std::size_t i = 0; i < classes.size() && i < 30; ++i) {
      const std::string& letters = Alphabet();
      char cls = letters[static_cast<unsigned char>(classes[i]) % letters.size()];
      in_word* w = enque_word(nullptr, cls, nullptr);
      if (w == nullptr) return;
      w->kind = 'W';
      std::snprintf(w->text, sizeof w->text, "%s", i % 4 == 0 ? "both" : i % 4 == 1 ? "and" : "Word");
      std::snprintf(w->tran_buf, sizeof w->tran_buf, "%s", i % 2 == 0 ? "n)x" : ":y");
      w->entry_cls = letters[(seed >> 3) % letters.size()];
      for (int k = 0; k < 7; ++k) {
        seed = seed * 1103515245u + 12345u + static_cast<unsigned char>(classes[i]);
        w->src_gram.w[k] = seed;
      }
      w->sem.w = seed ^ (seed >> 7);
      for (int k = 0; k < kAgrSize; ++k) w->agr[k] = static_cast<unsigned char>((seed >> k) & 3u);
      w->feat = static_cast<char>(seed >> 24);
      w->mark = (seed & 0x300u) == 0 ? 'w' : 0;
      enque(this->queue, w);
    }
    enque_dlm(this->queue, '*', '*');
    this->RebuildSentence();
  }

  // Hands the pattern and choice pairs to the words in turn.
  void GiveVariants(const std::vector<std::string>& parts) {
    short k = 1;
    for (std::size_t p = 0; p + 1 < parts.size() && this->word_count > 2; p += 2) {
      in_word* w = this->words[k];
      if (w->vars == nullptr) {
        w->vars = static_cast<in_var*>(zq_misc_calloc(kVarCount, sizeof(in_var)));
        if (w->vars == nullptr) return;
      }
      if (w->var_count < kVarCount) {
        strncpy0(w->vars[w->var_count].pattern, parts[p].c_str(), kVarPatternMax);
        strncpy0(w->vars[w->var_count].text, parts[p + 1].c_str(), kVarTextMax);
        ++w->var_count;
      }
      k = static_cast<short>(k + 1 < this->word_count - 1 ? k + 1 : 1);
    }
  }

  void CheckView(const std::string& input) {
    this->RebuildSentence();
    short i = 0;
    for (in_word* w = first_word(this->queue); w != nullptr; w = next_word(w), ++i) {
      ZQ_FUZZ_CHECK(i < this->word_count && this->words[i] == w, Printable(input));
      ZQ_FUZZ_CHECK(this->cls_string[i] == w->cls && w->cls != ' ', Printable(input));
    }
    ZQ_FUZZ_CHECK(i == this->word_count, Printable(input));
  }
};

template <class Base>
void RunChoice(CEngine& engine, const std::string& classes, const std::vector<std::string>& parts,
               const std::string& input) {
  FuzzParser<Base> p(&engine);
  p.Build(classes, input);
  p.GiveVariants(parts);
  p.ChooseVariant();
  p.CheckView(input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  std::size_t start = 1;
  for (std::size_t i = 1; i <= size; ++i) {
    if (i == size || data[i] == 0) {
      parts.emplace_back(input.substr(start, i - start));
      start = i + 1;
    }
  }
  const std::string classes = parts.front();
  parts.erase(parts.begin());

  static CEngine engine("fuzz", nullptr, nullptr);
  static const bool labelsReady = [] {
    engine.ResetLabels(0);
    engine.ResetLabels(1);
    return true;
  }();
  (void)labelsReady;
  {
    FuzzParser<CEnRuParser> p(&engine);
    p.Build(classes, input);
    ZQ_FUZZ_CHECK(p.PreTransfer() == 1, Printable(input));
    p.CheckView(input);
  }
  switch (data[0] % 6) {
    case 0:
      RunChoice<CEnRuParser>(engine, classes, parts, input);
      break;
    case 1:
      RunChoice<CDeRuParser>(engine, classes, parts, input);
      break;
    case 2:
      RunChoice<CFrRuParser>(engine, classes, parts, input);
      break;
    case 3:
      RunChoice<CRuEnParser>(engine, classes, parts, input);
      break;
    case 4:
      RunChoice<CRuDeParser>(engine, classes, parts, input);
      break;
    default:
      RunChoice<CRuFrParser>(engine, classes, parts, input);
      break;
  }
  return 0;
}
