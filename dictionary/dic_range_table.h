#pragma once

// A table of the headwords of one cached entry range, so that an exact
// search in a range that is held in memory costs one hash probe instead of
// a scan of the range. It answers what the scan would: the first entry of
// the range whose text begins with the word followed by '*'.
//
// Internal to the dictionary library: an open dictionary builds one per
// cached block on the block's first exact search and frees it with the
// cache.
//
// A plain range in headword order (the usual case) first answers by a
// binary search over its bytes, which costs one pass to check the order
// and nothing kept per line (the line under a probe is found by walking
// back to its line feed); its hash table, a pass that hashes every key, is
// made only once the range has been searched often enough for its size to
// repay it. A range with a few
// lines out of byte order (a headword with an accented letter that the
// dictionary sorts with the plain one) is searched the same way: the binary
// search runs over the longest run of lines in order, and the few lines
// left out are tried one by one. A range further out of order gets the
// hash table at once.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/zqdic_api.h"

namespace zq {

class ZQDIC_API DicRangeTable {
 public:
  // A plain range: the entries are the lines that follow its line feeds.
  // Every text before a '*' of a line is a key of that line.
  static std::unique_ptr<DicRangeTable> FromPlain(const char* data, std::size_t size);
  // A front-coded range, its entries in stored form. `seed` (stored form)
  // stands for the text of the entry before the range, as the search key
  // does in the key scan; null when the seed is too short for the range's
  // first entry or the stream is broken.
  static std::unique_ptr<DicRangeTable> FromFrontCoded(const unsigned char* data, std::size_t size,
                                                       const char* seed, std::size_t seedLength);

  // The offset in the range of the first entry whose text begins with
  // key followed by '*' (in the stored form for a front-coded range): the
  // first byte of a plain line, the count byte of a front-coded entry. -1
  // when there is none.
  long Find(const char* key, std::size_t length);
  // Whether FindPrefix can answer: a plain range whose lines stand in the
  // order of their headwords (the text before the first '*'), but for a
  // few.
  bool CanFindPrefix() const { return m_headwordOrder; }
  // The offset in the range of the first line that begins with key (which
  // holds no line feed), as a scan for a line feed and the key would find
  // it; -1 when there is none. Only when CanFindPrefix().
  long FindPrefix(const char* key, std::size_t length) const;
  // The offset of the first line that begins with key (which holds no
  // line feed), as FindPrefix gives it, in a range in any order: one far
  // out of order is answered from its lines sorted by their text, made
  // once it has been searched a few times. kDecline while it has not: the
  // caller scans the range.
  long FindPrefixInAnyOrder(const char* key, std::size_t length);
  static constexpr long kDecline = -2;
  // The length of the range the table was made from.
  std::size_t RangeSize() const { return m_rangeSize; }

 private:
  // A slot of the hash table: eight bytes, since the large ranges of a
  // large dictionary hash tens of thousands of keys each. A plain key
  // begins its line, so its offset is also the entry's; a front-coded
  // table keeps the entry offsets beside the slots (FrontCoded::values).
  struct Slot {
    std::uint32_t key;    // offset of the key in its text
    std::uint32_t check;  // Check(hash, length); kEmpty for a free slot
  };
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  // The key lengths a slot tells apart: a longer key (only the senses of a
  // line of 64 kilobytes make one) gets no slot, and a search for it is
  // answered by a scan of the range.
  static constexpr std::size_t kLongKey = 0xFFFE;
  // The high half of the hash (the low half places the slot) beside the
  // length: a slot whose check differs holds another key, without a look
  // at its text.
  static std::uint32_t Check(std::uint32_t hash, std::size_t length) {
    return (hash & 0xFFFF0000u) | static_cast<std::uint32_t>(length);
  }
  // Searches of an ordered plain range answered by the binary search
  // before it gets its hash table: this many, and one more for every
  // kLinesPerSearchBeforeHash lines of the range. The table costs memory
  // for every key, so only a range searched about as often as it has
  // lines gets one; the binary search costs little more.
  static constexpr std::uint32_t kSearchesBeforeHash = 16;
  static constexpr std::size_t kLinesPerSearchBeforeHash = 1;
  // The longest key the binary search takes (with its '*').
  static constexpr std::size_t kLongestOrderedKey = 256;
  // Prefix searches of a range far out of order that are left to the scan
  // before its lines are sorted: a sort costs about as much as this many
  // scans of the range.
  static constexpr std::uint32_t kPrefixSearchesBeforeSort = 4;
  // The most lines out of headword order that the binary search tries one
  // by one.
  static constexpr std::size_t kMostOutOfOrder = 16;

  DicRangeTable(const char* text, std::size_t rangeSize)
      : m_text(text), m_rangeSize(static_cast<std::uint32_t>(rangeSize)) {}
  // Sizes the table for about `keys` keys.
  void Reserve(std::size_t keys);
  // Records a key unless an earlier entry has it already.
  void Add(std::uint32_t hash, std::uint32_t key, std::uint32_t length, std::uint32_t value);
  const char* KeyText(const Slot& slot) const;
  // Hashes the keys of the plain range's lines into the table.
  void HashPlainKeys();
  // Puts into m_outOfOrder the fewest of `lines` (where lines begin, their
  // headwords' lengths in `heads`) that leave the rest in headword order;
  // false, nothing put, when that is more than kMostOutOfOrder lines.
  bool SetAsideOutOfOrder(const std::vector<std::uint32_t>& lines, const std::vector<std::uint32_t>& heads);
  long Probe(const char* key, std::size_t length) const;
  // The first line of a plain range that begins with the key and '*', by a
  // scan: the answer for a key too long for the slots.
  long ScanForKey(const char* key, std::size_t length) const;
  // Where the line after the one at `at` begins (the range's size after
  // the last), and the first line from `at` on that the binary search
  // takes (not empty, not set aside); the range's size when there is none.
  std::size_t LineAfter(std::size_t at) const;
  std::size_t OrderedLineFrom(std::size_t at) const;
  // The headword of the line at `at` against the key's first `headword`
  // bytes, as CompareBytes orders them.
  int CompareHeadword(std::uint32_t at, const char* key, std::size_t headword) const;

  // What only a front-coded range has: the stored texts of its entries,
  // one after another, and the entry of each slot.
  struct FrontCoded {
    std::string stored;
    std::vector<std::uint32_t> values;
  };
  // A line of a plain range: where it begins and its length.
  struct Line {
    std::uint32_t at;
    std::uint32_t length;
  };

  // A large dictionary has thousands of ranges searched, each with its
  // table: the members are kept small.
  const char* m_text;      // where plain keys stand (the range itself); null when front-coded
  std::unique_ptr<FrontCoded> m_front;  // front-coded: its texts and entries
  // A plain range far out of headword order, once it has had prefix
  // searches enough: its lines in the byte order of their texts, a text
  // before the same text further on.
  std::unique_ptr<std::vector<Line>> m_byText;
  std::vector<Slot> m_slots;
  // Where the lines out of headword order begin, in range order: lines
  // the binary search passes over, which leaves the rest in order.
  std::vector<std::uint32_t> m_outOfOrder;
  // Where every kOrderedStride-th of the lines the binary search takes
  // begins (not empty, not set aside), from the first on, in range order:
  // only a range in headword order has them.
  std::vector<std::uint32_t> m_ordered;
  static constexpr std::size_t kOrderedStride = 8;
  std::uint32_t m_rangeSize;
  std::uint32_t m_firstLine = 0;       // where the first line of a plain range begins
  std::uint32_t m_lineCount = 0;       // its non-empty lines
  std::uint32_t m_searches = 0;        // exact searches so far
  std::uint32_t m_prefixSearches = 0;  // prefix searches of a range far out of order so far
  bool m_headwordOrder = false;
  bool m_hashed = false;               // the hash table holds the keys
};

}  // namespace zq
