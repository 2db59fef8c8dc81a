// The rule pattern matcher and the replacement over arbitrary patterns:
// the context patterns of dictionary translation variants are written in
// the same language and come from outside. The input is a sentence (its
// class letters), a pattern and a replacement, separated by NUL bytes.
// Checks: the pattern's compiled program matches where the plain matcher
// does, a match ends inside the bound and after the start, the class
// string comes back unchanged from a match, the word array keeps its
// words, the rule loop's prefix of the pattern admits every start where
// it matches (its classes, the literals' first letters and the classes
// that end its first gap), and after the replacement and a rebuild the
// view mirrors the queue (every word's letter in the class string, no
// deleted word left).

#include <cstdint>
#include <cstring>
#include <string>

#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/rules/parser_base.h"
#include "engine/rules/rule_prefix.h"
#include "engine/rules/rule_program.h"
#include "fuzz/model_check.h"
#include "fuzz/parser_on.h"

namespace {

using zq_fuzz::Printable;

class FuzzParser : public zq_fuzz::ParserOn<CToRuParser> {
 public:
  using ParserOn::ParserOn;

  void Build(const std::string& classes) {
    for (std::size_t i = 0; i < classes.size() && i < 40; ++i) {
      in_word* w = enque_word(nullptr, classes[i] == '\0' ? '?' : classes[i], nullptr);
      if (w == nullptr) return;
      w->kind = 'W';
      // Texts and translations the literals and markers can meet.
      std::snprintf(w->text, sizeof w->text, "%c", 'a' + static_cast<int>(i % 3));
      std::snprintf(w->tran_buf, sizeof w->tran_buf, "%c)x", 'a' + static_cast<int>(i % 2));
      enque(queue, w);
    }
    RebuildSentence();
  }

  void Check(const std::string& pattern, const std::string& replacement, const std::string& input) {
    std::string before(cls_string, static_cast<std::size_t>(word_count));
    const zq::rules::RulePrefix prefix = zq::rules::RulePrefixOf(pattern.c_str());
    zq::rules::PatternProgram program(pattern.c_str());
    for (short start = 0; start <= word_count; ++start) {
      short end = MatchWordPattern(start, pattern.c_str());
      // The compiled program gives the plain matcher's answer.
      ZQ_FUZZ_CHECK(MatchProgram(words, cls_string, start, word_count, program) == end, Printable(input));
      ZQ_FUZZ_CHECK(end == 0 || (end >= start - 1 && end < word_count), Printable(input));
      // The rule loop passes over the starts the prefix refuses: it must
      // admit every start where the matcher matches.
      ZQ_FUZZ_CHECK(end == 0 || prefix.Admits(cls_string, start, word_count), Printable(input));
      ZQ_FUZZ_CHECK(end == 0 || prefix.GapEndAdmits(cls_string, start, word_count), Printable(input));
      ZQ_FUZZ_CHECK(end == 0 || InitialsAdmit(words, start, word_count, prefix), Printable(input));
      ZQ_FUZZ_CHECK(std::string(cls_string, static_cast<std::size_t>(word_count)) == before, Printable(input));
      ZQ_FUZZ_CHECK(std::strlen(cls_string) == static_cast<std::size_t>(word_count), Printable(input));
      if (end > 0 && end >= start) {
        ApplyWordReplacement(start, end, pattern.c_str(), replacement.c_str());
        for (short i = 0; i < word_count; ++i) ZQ_FUZZ_CHECK(words[i] != nullptr, Printable(input));
        break;
      }
    }
    RebuildSentence();
    short i = 0;
    for (in_word* w = first_word(queue); w != nullptr && i < word_count; w = next_word(w), ++i) {
      ZQ_FUZZ_CHECK(w == words[i] && w->cls == cls_string[i] && w->cls != ' ', Printable(input));
      ZQ_FUZZ_CHECK(std::strlen(w->tran) < sizeof w->tran_buf, Printable(input));
    }
    ZQ_FUZZ_CHECK(i == word_count && words[word_count] == nullptr, Printable(input));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CEngine engine("fuzz", nullptr, nullptr);
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t a = input.find('\0');
  if (a == std::string::npos) return 0;
  std::size_t b = input.find('\0', a + 1);
  std::string classes = input.substr(0, a);
  std::string pattern = input.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
  std::string replacement = b == std::string::npos ? "" : input.substr(b + 1);
  replacement = replacement.substr(0, replacement.find('\0'));
  FuzzParser p(&engine);
  p.Build("*" + classes + "*");
  p.Check(pattern, replacement, input);
  return 0;
}
