// The German finder's reading of compounds over arbitrary words, on the
// base dictionaries of the build (ZQLIB; without them the finder stays
// closed and only the record checks run). Input: the bytes of one word,
// most often a capital and small letters, so that the compound road is
// taken. Checks: the finder's texts stay terminated within their fields;
// a word found through its head gives back exactly the word it was when
// its modifier and head are put together again; a word left unknown is
// the word as written.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/in_word.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/lookup/finder_base.h"
#include "engine/pipeline/pipeline.h"
#include "fuzz/model_check.h"
#include "platform/message_sink.h"

using namespace zq::literals;

namespace {

CFinder* GermanFinder() {
  static platform::ScriptedMessageSink sink;
  static platform::ScopedMessageSink scoped(&sink);
  static std::unique_ptr<CEngine> engine = [] {
    auto made = std::make_unique<CEngine>("fuzz", "", "");
    made->SetPasses(std::make_unique<zq::Pipeline>());
    made->OpenOperation(0, zq::kTranslationOperation, 0, 0, 1031, 1049, nullptr, 0, 1, nullptr, 1, nullptr, 0);
    return made;
  }();
  return zq::Pipeline::Of(engine.get())->Engine<CDeRuEngine>();
}

bool Terminated(const char* field, std::size_t size) { return std::memchr(field, '\0', size) != nullptr; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // Letters: an ASCII letter or a byte from 0xC0 stands for itself, a
  // control byte for an umlaut or ß, any other byte for a small letter (a
  // capital when it begins the word).
  std::string word;
  for (std::size_t i = 0; i < size && word.size() < static_cast<std::size_t>(kWordTextMax); ++i) {
    const std::uint8_t b = data[i];
    if (b >= 0xC0 || (b < 0x80 && isansialpha(b))) {
      word.push_back(static_cast<char>(b));
    } else if (b < 0x20) {
      word.push_back("äöüß"_w1252[b % 4]);
    } else {
      const char letter = static_cast<char>('a' + b % 26);
      word.push_back(word.empty() ? static_cast<char>(letter - 'a' + 'A') : letter);
    }
  }
  if (word.empty() || word.find('\0') != std::string::npos) return 0;

  CFinder* finder = GermanFinder();
  if (finder == nullptr) return 0;
  QUE q{};
  enque_dlm(&q, '*', '*');
  enque_word(&q, '?', word.c_str());
  enque_dlm(&q, '*', '*');
  finder->FindWords(0, &q);
  in_word* w = next_word(first_word(&q));
  ZQ_FUZZ_CHECK(w != nullptr && w->kind == zq::kWordKind, word);
  ZQ_FUZZ_CHECK(Terminated(w->text, sizeof w->text) && Terminated(w->prefix, sizeof w->prefix) &&
                    Terminated(w->prefix_tran, sizeof w->prefix_tran) && Terminated(w->tran_buf, sizeof w->tran_buf),
                word);
  if (w->prefix[0] != '\0' && w->prefix_tran[0] == '\0' && w->state != 0) {
    // Found through its head, a noun head written with a capital: modifier
    // and head make the word again.
    std::string whole = std::string(w->prefix) + w->text;
    const std::size_t at = std::strlen(w->prefix);
    ZQ_FUZZ_CHECK(whole.size() > at && at < word.size() &&
                      toansilower(static_cast<unsigned char>(whole[at])) ==
                          toansilower(static_cast<unsigned char>(word[at])),
                  word);
    whole[at] = word[at];
    ZQ_FUZZ_CHECK(whole == word, word + " -> " + w->prefix + "|" + w->text);
  } else if (w->state == 0 && w->tran == nullptr) {
    ZQ_FUZZ_CHECK(std::string(w->prefix) + w->text == word, word + " -> " + w->prefix + "|" + w->text);
  }
  clrtrans(&q);
  return 0;
}
