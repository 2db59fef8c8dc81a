// Any word of up to 79 bytes through the English and French source
// morphologies, as the finders call them: every step must stay within the
// word's own buffer, never lengthen a word, and leave the sentence queue
// well linked.
//
// Input: byte 0 picks the language (even English, odd French), bytes 1-4
// are the entry class, the combination's first class, a number and a rest
// of headword length; the rest is the word.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/in_word.h"
#include "engine/lookup/morph_en.h"
#include "engine/lookup/morph_fr.h"
#include "engine/lookup/testing/morph_test_host.h"

namespace {

// The queue runs from the start bound through the words to the end bound.
void CheckQueue(const QUE* q) {
  const QUEELEM* e = q->first;
  int n = 0;
  while (e->next != nullptr) {
    e = e->next;
    if (++n > 3) __builtin_trap();  // the word and at most one split part
  }
  if (q->last != e || static_cast<const in_word*>(e)->cls != '*') __builtin_trap();
}

void CheckWord(const in_word* w) {
  if (strnlen(w->text, kWordTextSize) >= static_cast<std::size_t>(kWordTextSize)) __builtin_trap();
}

void English(const std::string& word, char entry, char first, char number) {
  zq::testing::MorphSentence s(word.c_str(), 0);
  CEnMorphology m(&s.host);
  std::vector<char> buf = zq::testing::LookupBuffer(word.c_str());
  const std::size_t before = std::strlen(buf.data());
  if (m.ContrAnalys(buf.data(), s.word->len, s.word) != nullptr) {
    if (std::strlen(buf.data()) > before || s.word->len != static_cast<short>(std::strlen(buf.data())))
      __builtin_trap();
    CheckWord(next_word(s.word));
  }
  CheckQueue(&s.host.queue);
  std::vector<char> stem = zq::testing::LookupBuffer(s.word->text);
  char alt[zq::en_morph::kAltSize];
  const std::size_t len = std::strlen(stem.data());
  if (m.MorphAnalys(stem.data(), static_cast<short>(len), s.word, alt) != nullptr) {
    if (std::strlen(stem.data()) > len || alt[1] != 0 || alt[2] != 0) __builtin_trap();
  }
  s.word->entry_cls = entry;
  s.word->cls = m.MorphCorr(entry, s.word->cls, s.word, stem.data());
  m.WcMorphCorr(entry, s.word, first, number, number, number);
  CheckWord(s.word);
}

void French(const std::string& word, char entry, char first, std::size_t restLen) {
  zq::testing::MorphSentence s(word.c_str(), 0);
  CFrMorphology m(s.host);
  std::vector<char> low = zq::testing::LookupBuffer(word.c_str());
  std::vector<char> buf(low.size());
  s.host.accent = m.ConvertAccent(low.data(), buf.data(), s.word);
  if (std::strlen(buf.data()) != std::strlen(low.data())) __builtin_trap();
  const std::size_t len = std::strlen(buf.data());
  if (m.ContrAnalys(buf.data(), static_cast<short>(len), s.word) != nullptr) {
    if (std::strlen(buf.data()) > len) __builtin_trap();
    CheckWord(next_word(s.word));
  }
  CheckQueue(&s.host.queue);
  std::vector<char> stem(buf);
  const std::size_t stemLen = std::strlen(stem.data());
  char* r = m.MorphAnalys(stem.data(), static_cast<short>(stemLen), s.word, nullptr);
  if (r != nullptr && (r != stem.data() || std::strlen(r) > stemLen)) __builtin_trap();
  if (r != nullptr && std::strlen(r) < stemLen && std::strlen(r) < 3) __builtin_trap();
  const char flex = s.word->cls;
  const std::string rest = word.substr(0, std::min(restLen, word.size()));
  m.IsSynMorphOk(entry, flex);
  const short fit = m.WordMorphFlexFound(flex, "", rest.c_str(), stem.data());
  if (fit != 3 && fit != 0 && fit != -1) __builtin_trap();
  s.word->entry_cls = entry;
  s.word->cls = m.MorphCorr(entry, flex, s.word, word.c_str());
  m.WcMorphCorr(entry, s.word, first);
  CheckWord(s.word);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  const auto* p = reinterpret_cast<const char*>(data);
  std::string word(p + 5, size - 5);
  word = word.c_str();  // a word ends at its first NUL
  if (word.empty() || word.size() >= static_cast<std::size_t>(kWordTextMax)) return 0;
  if (data[0] % 2 == 0) {
    English(word, p[1], p[2], p[3]);
  } else {
    French(word, p[1], p[2], static_cast<unsigned char>(p[4]) % 8);
  }
  return 0;
}
