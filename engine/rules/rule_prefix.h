#pragma once

// The class letters that the first words of a match of a rule pattern may
// carry (see parser_match.cpp for the pattern language).
//
// Most rows of a pass table fail on their first word or two, and a pass
// tries every row at every position of the sentence. Worked out once per
// row (at compile time for the tables), the sets let the rule loop pass
// over a position with a few bit tests instead of setting up the matcher.
// They are a necessary condition only: every class with which the matcher
// could match is in them. An element that does not test the class (a
// word, a marker, the any-word set, a negated marked noun) admits every
// class, and the prefix ends at the first gap, whose length varies.

#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

#include "engine/lookup/class_letters.h"

namespace zq::rules {

// A set of class bytes.
class ClassSet {
 public:
  constexpr bool Has(unsigned char c) const { return ((bits_[c >> 6] >> (c & 63)) & 1) != 0; }
  constexpr void Add(unsigned char c) { bits_[c >> 6] |= std::uint64_t{1} << (c & 63); }
  constexpr bool Intersects(const ClassSet& other) const {
    for (std::size_t k = 0; k < bits_.size(); ++k)
      if ((bits_[k] & other.bits_[k]) != 0) return true;
    return false;
  }
  constexpr ClassSet Complement() const {
    ClassSet s;
    for (std::size_t k = 0; k < bits_.size(); ++k) s.bits_[k] = ~bits_[k];
    s.wide_ = !wide_;
    return s;
  }
  // Whether the set was made as the complement of a few classes: then the
  // classes outside it are the fewer.
  constexpr bool Wide() const { return wide_; }
  static constexpr ClassSet All() { return ClassSet().Complement(); }
  constexpr bool operator==(const ClassSet&) const = default;
  // The 64 classes from 64 * k on, one bit each.
  constexpr std::uint64_t Word(std::size_t k) const { return bits_[k]; }
  static constexpr ClassSet Only(unsigned char c) {
    ClassSet s;
    s.Add(c);
    return s;
  }
  // The classes of the positions from..to-1 of a class string.
  static constexpr ClassSet Of(const char* classes, int from, int to) {
    ClassSet s;
    for (int k = from; k < to; ++k) s.Add(static_cast<unsigned char>(classes[k]));
    return s;
  }

 private:
  std::array<std::uint64_t, 4> bits_{};
  bool wide_ = false;
};

// Words of a pattern's prefix that get a set of their own.
inline constexpr int kRulePrefixWords = 3;

// The classes admitted at each of the first words of a match.
struct RulePrefix {
  std::array<ClassSet, kRulePrefixWords> words = {ClassSet::All(), ClassSet::All(), ClassSet::All()};
  int length = 0;  // words up to the last one whose set tests the class
  // The first byte of the word that a literal (`word`) of the prefix names,
  // at each of its words; 0 where none does, or where the byte is not
  // ASCII (how those compare depends on the language).
  std::array<unsigned char, kRulePrefixWords> initials{};
  bool hasInitials = false;
  // A gap among the first words ends at the first word where the element
  // after it holds: when that element tests the class, a word of one of
  // `gapEnd` must stand at or after the gap's start, `gapAt` words in.
  ClassSet gapEnd = ClassSet::All();
  int gapAt = 0;
  bool hasGapEnd = false;

  // Whether a match could start at `start` of a class string of `count`
  // words: each word of the prefix is there and of an admitted class.
  constexpr bool Admits(const char* classes, int start, int count) const {
    for (int k = 0; k < length; ++k)
      if (start + k >= count || !words[k].Has(static_cast<unsigned char>(classes[start + k]))) return false;
    return true;
  }
  // Whether the word that ends the gap can be found after `start` (the
  // scan of a whole class string; the rule loop uses the class positions).
  constexpr bool GapEndAdmits(const char* classes, int start, int count) const {
    if (!hasGapEnd) return true;
    for (int k = start + gapAt; k < count; ++k)
      if (gapEnd.Has(static_cast<unsigned char>(classes[k]))) return true;
    return false;
  }
};

// Where the classes of a sentence (up to 256 entries) stand: for each
// distinct class, a bit per position. A row's candidate starts are then a
// few ORs over the classes of the sentence that its sets admit (or refuse,
// when fewer) instead of a test at every position.
class ClassPositions {
 public:
  static constexpr int kMaxEntries = 256;
  static constexpr int kWords = kMaxEntries / 64;

  // Positions, a bit each.
  struct Starts {
    std::uint64_t bits[kWords];
    int words = 0;  // the words in use

    // The first position after `after` (any when it is -1); -1 when none.
    int After(int after) const {
      int w = (after + 1) / 64;
      if (w >= words) return -1;
      std::uint64_t word = bits[w] & (~std::uint64_t{0} << ((after + 1) % 64));
      for (;;) {
        if (word != 0) return w * 64 + std::countr_zero(word);
        if (++w >= words) return -1;
        word = bits[w];
      }
    }
  };

  // Gathers the classes of the entries 0..count-1; false (the classes
  // only, no positions) when there are more than kMaxEntries.
  bool Gather(const char* classes, int count) {
    present_ = ClassSet();
    const bool kept = count <= kMaxEntries;
    words_ = kept ? (count + 63) / 64 : 0;
    for (int w = 0; w < words_; ++w) all_[w] = 0;
    for (int p = 0; p < count; ++p) {
      const auto c = static_cast<unsigned char>(classes[p]);
      if (!present_.Has(c)) {
        present_.Add(c);
        for (int w = 0; w < words_; ++w) masks_[c][w] = 0;
      }
      if (!kept) continue;
      masks_[c][p / 64] |= std::uint64_t{1} << (p % 64);
      all_[p / 64] |= std::uint64_t{1} << (p % 64);
    }
    return kept;
  }

  // Calls f with each class of the sentence gathered.
  template <class F>
  void ForEachClass(F&& f) const {
    for (std::size_t k = 0; k < 4; ++k)
      for (std::uint64_t bits = present_.Word(k); bits != 0; bits &= bits - 1)
        f(static_cast<unsigned char>(k * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
  }

  // The starts from..to-1 where the first two words of the prefix are of
  // admitted classes (the third is left to RulePrefix::Admits).
  void Candidates(const RulePrefix& prefix, int from, int to, Starts& out) const {
    out.words = words_;
    if (words_ == 1) {
      // Most sentences: one word of positions, and most rows end at the
      // first set.
      out.bits[0] = ShortCandidates(prefix, from, to);
      return;
    }
    std::uint64_t first[kWords], second[kWords];
    // No start lies after the last place the gap could end.
    Starts gapLimit;
    gapLimit.words = words_;
    for (int w = 0; w < words_; ++w) gapLimit.bits[w] = ~std::uint64_t{0};
    if (prefix.hasGapEnd) {
      Where(prefix.gapEnd, gapLimit.bits);
      int last = -1;
      for (int w = words_ - 1; w >= 0 && last < 0; --w)
        if (gapLimit.bits[w] != 0) last = w * 64 + 63 - std::countl_zero(gapLimit.bits[w]);
      const int limit = last - prefix.gapAt;  // the last start allowed
      for (int w = 0; w < words_; ++w) {
        const int low = w * 64;
        gapLimit.bits[w] = limit < low         ? 0
                           : limit >= low + 63 ? ~std::uint64_t{0}
                                               : (std::uint64_t{2} << (limit - low)) - 1;
      }
    }
    Where(prefix.words[0], first);
    if (prefix.length >= 2) Where(prefix.words[1], second);
    for (int w = 0; w < words_; ++w) {
      const int low = w * 64;
      std::uint64_t range = 0;
      if (from < low + 64 && to > low) {
        const int a = from > low ? from - low : 0;
        const int b = to < low + 64 ? to - low : 64;
        range = (b == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << b) - 1) & ~((std::uint64_t{1} << a) - 1);
      }
      std::uint64_t bits = first[w] & range & gapLimit.bits[w];
      if (prefix.length >= 2 && bits != 0) {
        // The word after each start: the second set's bits one place down.
        bits &= (second[w] >> 1) | (w + 1 < words_ ? second[w + 1] << 63 : 0);
      }
      out.bits[w] = bits;
    }
  }

 private:
  // Candidates in a sentence of up to 64 entries.
  std::uint64_t ShortCandidates(const RulePrefix& prefix, int from, int to) const {
    if (from >= to) return 0;
    const std::uint64_t range = (to >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1) &
                                ~((std::uint64_t{1} << from) - 1);
    std::uint64_t bits = Where(prefix.words[0]) & range;
    if (bits != 0 && prefix.hasGapEnd) {
      const std::uint64_t ends = Where(prefix.gapEnd);
      const int limit = ends == 0 ? -1 : 63 - std::countl_zero(ends) - prefix.gapAt;
      bits &= limit < 0 ? 0 : limit >= 63 ? ~std::uint64_t{0} : (std::uint64_t{2} << limit) - 1;
    }
    if (bits != 0 && prefix.length >= 2) bits &= Where(prefix.words[1]) >> 1;
    return bits;
  }

  // The same over the first word of positions only.
  std::uint64_t Where(const ClassSet& set) const {
    const bool complement = set.Wide();
    std::uint64_t union_ = 0;
    for (std::size_t k = 0; k < 4; ++k)
      for (std::uint64_t bits = present_.Word(k) & (complement ? ~set.Word(k) : set.Word(k)); bits != 0;
           bits &= bits - 1)
        union_ |= masks_[k * 64 + static_cast<std::size_t>(std::countr_zero(bits))][0];
    return complement ? all_[0] & ~union_ : union_;
  }

  // The positions whose class is in `set`: those of the sentence's classes
  // in it, or all but those of its classes outside a wide set.
  void Where(const ClassSet& set, std::uint64_t* where) const {
    const bool complement = set.Wide();
    std::uint64_t union_[kWords] = {};
    for (std::size_t k = 0; k < 4; ++k)
      for (std::uint64_t bits = present_.Word(k) & (complement ? ~set.Word(k) : set.Word(k)); bits != 0;
           bits &= bits - 1) {
        const std::size_t c = k * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        for (int w = 0; w < words_; ++w) union_[w] |= masks_[c][w];
      }
    for (int w = 0; w < words_; ++w) where[w] = complement ? all_[w] & ~union_[w] : union_[w];
  }

  ClassSet present_;  // the classes of the sentence
  // The positions of each class of the sentence (only those are set) and
  // of all entries.
  std::uint64_t masks_[256][kWords];
  std::uint64_t all_[kWords];
  int words_ = 0;
};

// The prefix of `pattern`; none (every class everywhere) for an empty
// pattern, or a null one at run time. Where the matcher would refuse the pattern as malformed
// (an unterminated quote, letters after a condition), the prefix ends:
// such a pattern never matches, so any sets are safe for it, as they are
// for letters that overflow the matcher's buffers.
constexpr RulePrefix RulePrefixOf(const char* p) {
  static_assert(kRulePrefixWords == 3, "the initializer of RulePrefix::words lists each word");
  RulePrefix r;
  if (!std::is_constant_evaluated() && p == nullptr) return r;
  bool negated = false;  // any number of '~' negate the next element once
  // The length of the quoted text at q with its two quotes, 0 when it is
  // unterminated. (Offsets, not pointers: a pointer into a constant may
  // not be compared with null at compile time in the sanitizer build.)
  auto quoted = [](const char* q, bool eitherQuote) {
    for (int k = 1; q[k] != '\0'; ++k)
      if (q[k] == q[0] || (eitherQuote && (q[k] == '`' || q[k] == '!'))) return k + 1;
    return 0;
  };
  for (int pos = 0; pos < kRulePrefixWords;) {
    ClassSet set = ClassSet::All();
    switch (*p) {
      case '~':
        negated = true;
        ++p;
        continue;
      case '\0':
        return r;
      case '<': {
        // The gap's letters and conditions, as the matcher reads them, up
        // to its '>'; then the element that ends it. A set ending it is
        // read as plain letters, a run of letters by its first one; a word
        // or a marker tests no class.
        const char* q = p + 1;
        while (*q != '\0' && *q != '>' && *q != '`' && *q != '!') ++q;
        while (*q == '`' || *q == '!') {
          const int length = quoted(q, true);
          if (length == 0) return r;
          q += length;
        }
        if (*q != '>') return r;
        ++q;
        ClassSet end;
        if (*q == '[') {
          int count = 0;
          for (++q; *q != '\0' && *q != ']'; ++q, ++count) end.Add(static_cast<unsigned char>(*q));
          if (count == 0) return r;
        } else if (*q == '\0' || *q == '`' || *q == '!' || *q == '~' || *q == '<') {
          return r;
        } else {
          end.Add(static_cast<unsigned char>(*q));
        }
        r.gapEnd = end;
        r.gapAt = pos;
        r.hasGapEnd = true;
        return r;
      }
      case '`':
      case '!': {
        // A word's text or a translation marker: one word, any class.
        const int length = quoted(p, false);
        if (length == 0) return r;
        if (*p == '`' && !negated && length > 2 && static_cast<unsigned char>(p[1]) < 0x80) {
          r.initials[pos] = static_cast<unsigned char>(p[1]);
          r.hasInitials = true;
        }
        p += length;
        break;
      }
      case '@':
        ++p;
        if (!negated) set = ClassSet::Only(zq::cls::kNoun);
        break;
      case '[': {
        ++p;
        ClassSet letters;
        int count = 0;
        bool dollar = false;
        while (*p != '\0' && *p != ']' && *p != '`' && *p != '!') {
          if (p[0] == '_' && p[1] == 'N') {
            for (char c : zq::cls::kNominalSet) letters.Add(static_cast<unsigned char>(c));
            count += static_cast<int>(zq::cls::kNominalSet.size());
            p += 2;
            continue;
          }
          dollar = *p == '$';
          letters.Add(static_cast<unsigned char>(*p++));
          ++count;
        }
        const bool conditions = *p == '`' || *p == '!';
        while (*p == '`' || *p == '!') {
          const int length = quoted(p, true);
          if (length == 0) return r;
          p += length;
        }
        if (*p == ']')
          ++p;
        else if (*p != '\0')
          return r;
        if (count == 1 && dollar && !conditions) {
          // Any word; a negation before it waits for the next element.
          ++pos;
          continue;
        }
        // An empty set admits any class. A word without a class (NUL) is
        // in no set, so a negated set admits it.
        if (count != 0) set = negated ? letters.Complement() : letters;
        break;
      }
      default: {
        set = ClassSet::Only(static_cast<unsigned char>(*p++));
        if (negated) set = set.Complement();
        break;
      }
    }
    r.words[pos++] = set;
    r.length = pos;
    negated = false;
  }
  return r;
}

}  // namespace zq::rules
