// The rewriting of a sentence for a word combination found in a dictionary
// (entries come from outside: dictionaries a user compiles): the per-word
// parts, the gap word, the tail, surplus parts and merged words, in each
// language's way, and the matching of a pending combination's headword.
// Input: a byte choosing the finder (English, German, French, Russian), a
// byte for the road, a byte for the index of the combination's last word,
// a byte for the index of the gap word (0: none), then the sentence's words
// separated by blanks up to the first NUL, and after it the entry's text
// from the combination's second word on (with its '*' and class part).
// Whatever the text, the queue stays one chain from bound to bound, every
// record's texts stay terminated within their fields, and nothing is
// released twice or left behind (the sanitizers watch).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/in_word.h"
#include "common/word_queue.h"
#include "engine/lookup/class_letters.h"
#include "engine/lookup/finder_base.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool Terminated(const char* field, std::size_t size) { return std::memchr(field, '\0', size) != nullptr; }

constexpr std::size_t kMaxWords = 12;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CEnFinder en;
  static CDeFinder de;
  static CFrFinder fr;
  static CRuFinder ru;
  if (size < 5) return 0;
  CFinder* finders[] = {&en, &de, &fr, &ru};
  CFinder& f = *finders[data[0] % 4];
  const auto road = static_cast<short>(data[1] % 3);
  const std::string input(reinterpret_cast<const char*>(data + 4), size - 4);
  const std::size_t nul = input.find('\0');
  const std::string sentence = input.substr(0, nul);
  std::string rest = nul == std::string::npos ? std::string("*W") : input.substr(nul + 1);
  rest = rest.substr(0, rest.find('\0'));

  std::vector<std::string> words;
  for (std::size_t at = 0; at < sentence.size() && words.size() < kMaxWords;) {
    const std::size_t end = std::min(sentence.find(' ', at), sentence.size());
    if (end > at) words.push_back(sentence.substr(at, std::min<std::size_t>(end - at, kWordTextMax)));
    at = end + 1;
  }
  if (words.size() < 2) return 0;

  QUE q{};
  enque_dlm(&q, '*', '*');
  std::vector<in_word*> recs;
  short pos = 0;
  for (const std::string& t : words) {
    in_word* w = enque_word(&q, '?', t.c_str());
    if (w == nullptr) {
      clrtrans(&q);
      return 0;
    }
    w->pos = pos;
    pos = static_cast<short>(pos + w->len + 1);
    recs.push_back(w);
  }
  enque_dlm(&q, '*', '*');

  // The pending combination's headword against the words, without a change.
  in_word* gapSeen = nullptr;
  in_word* reach = f.FindWcw(recs[0], rest.data(), &gapSeen);
  Check(reach == nullptr || reach->kind == zq::kWordKind || reach->kind == zq::kDelimKind);
  f.GetModel(recs[0], rest.data());

  // The combination from the first word to the chosen last one, with the
  // chosen gap word taken out of the queue as the matching takes it out.
  const std::size_t lastIndex = 1 + data[2] % (recs.size() - 1);
  in_word* last = recs[lastIndex];
  in_word* gap = nullptr;
  const std::size_t gapIndex = data[3] % recs.size();
  if (gapIndex > 0 && gapIndex < lastIndex) {
    gap = recs[gapIndex];
    recs[gapIndex - 1]->next = gap->next;
    gap->next = nullptr;
    gap->mark = zq::cls::kCombination;
  }
  in_word* previous = first_word(&q);
  std::string text = rest;
  f.HandleWc(text.data(), recs[0], &previous, last, gap, road);

  // One chain from bound to bound, every text terminated; each record
  // made for a surplus part took at least one character of the entry.
  std::size_t count = 0;
  in_word* r = first_word(&q);
  in_word* end = r;
  for (; r != nullptr; r = next_word(r)) {
    Check(++count <= words.size() + rest.size() + 2);
    Check(Terminated(r->text, sizeof r->text) && Terminated(r->tran_buf, sizeof r->tran_buf));
    end = r;
  }
  Check(end == last_word(&q));
  Check(end->subkind == zq::kSubBound);
  clrtrans(&q);
  return 0;
}
