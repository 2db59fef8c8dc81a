#pragma once

// The words a German sentence holds, as a small set of bits, so that a
// reading pass that looks for a word of a list (the forms of werden, the
// possessives, beim) passes over a sentence that holds none without walking
// its words. Each word sets the bit of its text and of its lemma, their
// capitals made small as the lists and the word tests compare them. A
// word the sentence holds always finds its bit, so a pass is never skipped
// where it could act; an absent word may find a bit another word set, and
// the pass then walks the sentence as it would have.
//
// The set is taken when the analysis begins. A pass that writes a German
// word into the sentence (kein read as nicht, a form of sein made ist)
// notes it, so that later passes find it. Before the set is taken every
// word may be there: a pass run alone (a test) walks as it always did.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/in_word.h"
#include "engine/core/word_lists.h"

namespace zq::deru {

class SentenceWords {
 public:
  // Takes the words of the word array, its bounds too.
  void Collect(in_word* const* words, int count) {
    bits_ = {};
    bytes_ = {};
    known_ = true;
    for (int k = 0; k < count; ++k)
      if (const in_word* w = words[k]; w != nullptr) Note(w);
  }
  // Adds a word whose text or lemma a pass wrote.
  void Note(const in_word* w) {
    const std::string_view text(w->text, strnlen(w->text, sizeof w->text));
    Set(Hash(text));
    for (char c : text) bytes_[static_cast<unsigned char>(c) / 64] |= std::uint64_t{1} << (static_cast<unsigned char>(c) % 64);
    // A phrase the lookup made one word of (zur Verfügung) holds its first
    // word too.
    if (const std::size_t blank = text.find(' '); blank != std::string_view::npos) Set(Hash(text.substr(0, blank)));
    if (w->lemma != nullptr && w->lemma[0] != '\0') Set(Hash(std::string_view(w->lemma)));
  }
  void Forget() { known_ = false; }

  // A word a pass looks for, hashed when the program is compiled.
  struct Key {
    consteval Key(const char* word) : hash(Hash(word)) {}
    std::uint32_t hash;
  };
  // False only when no word of the sentence (text or lemma) is `word`, in
  // either case.
  bool MayHold(Key word) const { return !known_ || Test(bits_, word.hash); }

  // False only when no word of the sentence (text or lemma) is an item of
  // the list, as the list compares it. A list of stems or endings may be
  // anywhere.
  bool MayHoldAny(DeList list) const {
    if (!known_) return true;
    const Mask& m = MaskOf(list);
    if (m.any) return true;
    for (std::size_t k = 0; k < bits_.size(); ++k)
      if ((bits_[k] & m.bits[k]) != 0) return true;
    return false;
  }

  // False only when no word's text of the sentence holds the byte c.
  bool MayHoldByte(unsigned char c) const { return !known_ || ((bytes_[c / 64] >> (c % 64)) & 1u) != 0; }

  // False only when no word of the sentence has the text whose Hash is h.
  bool MayHoldHash(std::uint32_t h) const { return !known_ || Test(bits_, h); }

  // FNV-1a over the text with its capitals made small, the accented ones
  // of Windows-1252 too: a test that folds only Latin letters (the lists,
  // strcasecmp) or every letter (toansilower) finds its word's bit either
  // way.
  static constexpr std::uint32_t Hash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) h = (h ^ Fold(static_cast<unsigned char>(c))) * 16777619u;
    return h;
  }

 private:
  static constexpr std::size_t kBits = 512;
  static constexpr unsigned char Fold(unsigned char b) {
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) return static_cast<unsigned char>(b + 0x20);
    if (b == 0x8A || b == 0x8C || b == 0x8E) return static_cast<unsigned char>(b + 0x10);
    if (b == 0x9F) return 0xFF;
    return b;
  }
  using Bits = std::array<std::uint64_t, kBits / 64>;
  struct Mask {
    Bits bits{};
    bool any = false;  // a list of stems, endings or phrases: no mask tells
  };

  static void SetBit(Bits& bits, std::uint32_t h) { bits[(h % kBits) / 64] |= std::uint64_t{1} << (h % 64); }
  static bool Test(const Bits& bits, std::uint32_t h) { return ((bits[(h % kBits) / 64] >> (h % 64)) & 1u) != 0; }
  void Set(std::uint32_t h) { SetBit(bits_, h); }

  // The bits of a list's items, made once for the lists the thread reads.
  const Mask& MaskOf(DeList list) const {
    const WordLists& lists = ActiveLists(ListLanguage::kDe);
    if (masks_of_ != &lists) {
      masks_of_ = &lists;
      made_ = {};
    }
    const auto id = static_cast<std::size_t>(list);
    Mask& m = masks_[id];
    if (!made_[id]) {
      made_[id] = true;
      m = Mask{};
      m.any = lists.FormOf(static_cast<unsigned>(list)) != WordLists::Form::kWhole ||
              lists.LayoutOf(static_cast<unsigned>(list)) == WordLists::Layout::kText;
      for (const WordLists::Item& item : lists.Items(static_cast<unsigned>(list))) SetBit(m.bits, Hash(item.text));
    }
    return m;
  }

  Bits bits_{};
  std::array<std::uint64_t, 4> bytes_{};
  bool known_ = false;
  mutable const WordLists* masks_of_ = nullptr;
  mutable std::array<Mask, word_lists_detail::kDeCount> masks_{};
  mutable std::array<bool, word_lists_detail::kDeCount> made_{};
};

}  // namespace zq::deru
