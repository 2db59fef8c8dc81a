#pragma once

// The words a sentence holds, as a small set of bits, so that a reading pass
// that looks for a word (about, child, run) can pass over a sentence that
// lacks it without walking its words. Each word sets the bit of its text and
// the bit of its lemma, folded to small Latin letters as the word tests fold
// them (IsWord, strcasecmp). A word the sentence holds always finds its bit,
// so a pass is never skipped where it could act; an absent word may find a
// bit that another word set, and the pass then walks the sentence as it
// would have.
//
// The set is taken when the analysis begins and forgotten when it ends. The
// passes change classes and translations, not the English texts (save the
// case of a first letter), and the words they add are Russian, so the set
// stays true for the analysis. Before it is taken, or once forgotten, every
// word may be there: a pass run alone (a test, a later pass) walks as it
// always did.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "common/in_word.h"

namespace zq::enru {

class SentenceWords {
 public:
  // Takes the words of the word array, its bounds too.
  void Collect(in_word* const* words, short count) {
    bits_ = {};
    known_ = true;
    for (short k = 0; k < count; ++k) {
      const in_word* w = words[k];
      if (w == nullptr) continue;
      Set(Hash(std::string_view(w->text)));
      if (w->lemma != nullptr) Set(Hash(std::string_view(w->lemma)));
    }
  }

  void Forget() { known_ = false; }

  // A word a pass looks for, hashed when the program is compiled.
  struct Key {
    consteval Key(const char* word) : hash(Hash(word)) {}
    std::uint32_t hash;
  };
  // False only when no word of the sentence is `word` (either case).
  bool MayHold(Key word) const { return Test(word.hash); }
  // False only when the sentence holds none of the words.
  bool MayHoldAny(std::initializer_list<Key> words) const {
    for (Key w : words)
      if (Test(w.hash)) return true;
    return false;
  }

  // FNV-1a over the text with its Latin capitals made small.
  static constexpr std::uint32_t Hash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
      auto b = static_cast<unsigned char>(c);
      if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b - 'A' + 'a');
      h = (h ^ b) * 16777619u;
    }
    return h;
  }

 private:
  static constexpr std::size_t kBits = 512;
  void Set(std::uint32_t h) { bits_[(h % kBits) / 64] |= std::uint64_t{1} << (h % 64); }
  bool Test(std::uint32_t h) const { return !known_ || (bits_[(h % kBits) / 64] >> (h % 64) & 1) != 0; }

  std::array<std::uint64_t, kBits / 64> bits_{};
  bool known_ = false;
};

}  // namespace zq::enru
