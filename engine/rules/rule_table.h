#pragma once

// Rule tables. A pass is a fixed sequence of tables compiled into the
// engine; each row is a pattern over the class letters of the sentence
// (parser_match.cpp), a replacement (parser_edit.cpp) and an action number.
//
// How a table is written: a `constexpr RuleRow name[] = {...}` of rows
// `{pattern, replacement, action}`, patterns and replacements as readable
// UTF-8 literals converted by common/cp_literal.h (`"[NVA]~[хуw]"_w1251`),
// the row count checked by a test. Where a Cyrillic class letter looks like
// a Latin one (А В Е К М Н О Р С Т Х а е о р с у х), it is written as the
// converter's escape `\u0421` or as a named letter of
// engine/lookup/class_letters.h, so that the difference stays visible. The
// actions of a table are one function with one `case` per action number,
// each opened by a comment with the rows that run it; an action without a
// case (and action 0) applies the row's replacement. The cases test and set
// the words' grammar by name (common/grammar_names.h).

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <mutex>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/cp_literal.h"
#include "engine/rules/rule_prefix.h"
#include "engine/rules/rule_program.h"

// One rule.
struct RuleRow {
  constexpr RuleRow(const char* pattern_, const char* replacement_, std::uint8_t action_)
      : pattern(pattern_), replacement(replacement_), action(action_),
        prefix(zq::rules::RulePrefixOf(pattern_)),
        key(std::is_constant_evaluated() || pattern_ != nullptr ? zq::rules::PatternKey(pattern_) : 0) {}
  // The row that ends a table early. (A constant row's pattern is never
  // compared with null: the sanitizer build cannot do that at compile time.
  // What compiles a table's index asks `ends` instead.)
  constexpr RuleRow(std::nullptr_t, const char* replacement_, std::uint8_t action_)
      : pattern(nullptr), replacement(replacement_), action(action_), ends(true) {}

  const char* pattern;      // the rule pattern; a null pattern ends a table early
  const char* replacement;  // the replacement, or null for none
  std::uint8_t action;      // 0: the replacement only; n: case n of the table's actions
  bool ends = false;        // the pattern is null
  // The classes the first words of a match may have, worked out from the
  // pattern when the row is made (at compile time for a constexpr table).
  zq::rules::RulePrefix prefix;
  // Tells the pattern's compiled program from one of another text that
  // once stood at the same address (zq::rules::ProgramOf).
  std::uint64_t key = 0;
};

namespace zq::rules {

// What a gap row's prefix says of the word that ends its gap: one of
// `classes` stands at or after the start, `at` words in. (The whole
// prefix is five times the size, and the index lives with the process.)
struct RowGapEnd {
  ClassSet classes;
  int at = 0;
};

// The size of a compiled program's record in a row index's block
// (RuleRowIndex::Program).
inline constexpr std::size_t kProgramRecordSize = 8;

// The parts of a table's row index (RuleRowIndex), worked out from its
// rows: at compile time for a table the program holds (CompiledRowIndex),
// at the first use for any other.
struct RowIndexParts {
  std::size_t rows = 0;
  int words = 0;
  // The distinct row sets of each word. (Three vectors, not an array of
  // them: g++ 12 frees an array of vectors twice at compile time.)
  std::vector<std::uint64_t> column0, column1, column2;
  constexpr std::vector<std::uint64_t>& Columns(int k) { return k == 0 ? column0 : k == 1 ? column1 : column2; }
  constexpr const std::vector<std::uint64_t>& Columns(int k) const {
    return k == 0 ? column0 : k == 1 ? column1 : column2;
  }
  std::uint8_t columnOf[kRulePrefixWords][256] = {};     // the column of each class
  std::vector<std::uint64_t> beyond;
  std::vector<const char*> patterns;
  std::vector<std::uint64_t> keys;
  std::vector<std::pair<std::size_t, RowGapEnd>> gaps;
  std::vector<std::int16_t> gapOf;
  std::vector<std::array<unsigned char, kRulePrefixWords>> initials;  // of each row's prefix, none: all 0
  std::size_t end = 0;       // the row that ends the table early, or rows
  std::size_t capacity = 0;  // the bytes the rows' programs could need at most
};

// Whether a row ends its table early. (Not a comparison of a constant
// row's pattern with null, which the sanitizer build cannot make at compile
// time.)
constexpr bool EndsTable(const RuleRow& row) {
  if (std::is_constant_evaluated()) return row.ends;
  return row.pattern == nullptr;
}

constexpr RowIndexParts BuildRowIndex(std::span<const RuleRow> rows) {
  RowIndexParts p;
  p.rows = rows.size();
  p.words = static_cast<int>((rows.size() + 63) / 64);
  p.end = rows.size();
  const std::size_t width = static_cast<std::size_t>(p.words);
  p.beyond.assign(kRulePrefixWords * width, 0);
  p.patterns.reserve(rows.size());
  p.keys.reserve(rows.size());
  p.gapOf.reserve(rows.size());
  p.initials.reserve(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const RuleRow& row = rows[r];
    p.patterns.push_back(row.pattern);
    p.keys.push_back(row.key);
    p.gapOf.push_back(row.prefix.hasGapEnd ? static_cast<std::int16_t>(p.gaps.size()) : std::int16_t{-1});
    if (row.prefix.hasGapEnd) p.gaps.emplace_back(r, RowGapEnd{row.prefix.gapEnd, row.prefix.gapAt});
    const bool ends = EndsTable(row);
    if (ends && p.end == rows.size()) p.end = r;
    p.initials.push_back(row.prefix.hasInitials ? row.prefix.initials
                                                : std::array<unsigned char, kRulePrefixWords>{});
    // A step takes at least a byte of its pattern.
    p.capacity += kProgramRecordSize +
                  (ends ? 0 : std::char_traits<char>::length(row.pattern) + 1) * sizeof(PatternStep);
  }
  // A row's word k: any class, and no word needed, past the prefix's
  // length; else the classes of its set (a wide set filed as all but the
  // few it refuses). The classes no row names share the column of the
  // rows that take any class, and only the named ones (a few dozen of the
  // 256) get a column worked out and compared with those kept.
  std::vector<std::uint64_t> every(width), column(256 * width), kept;
  // The kept columns by hash, open addressed: at most 256 of them.
  struct Slot {
    std::uint64_t hash = 0;
    int id = -1;  // -1: empty
  };
  std::array<Slot, 512> byHash{};
  const auto hashOf = [&](const std::uint64_t* words) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t w = 0; w < width; ++w) h = (h ^ words[w] ^ (words[w] >> 29)) * 1099511628211ull;
    return h;
  };
  for (int k = 0; k < kRulePrefixWords; ++k) {
    std::uint64_t* beyond = p.beyond.data() + static_cast<std::size_t>(k) * width;
    std::fill(every.begin(), every.end(), std::uint64_t{0});
    std::uint64_t named[4] = {};
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const std::uint64_t bit = std::uint64_t{1} << (r % 64);
      const RulePrefix& prefix = rows[r].prefix;
      if (prefix.length <= k) beyond[r / 64] |= bit;
      if (prefix.length <= k || prefix.words[static_cast<std::size_t>(k)].Wide()) every[r / 64] |= bit;
      if (prefix.length <= k) continue;
      const ClassSet& set = prefix.words[static_cast<std::size_t>(k)];
      for (std::size_t part = 0; part < 4; ++part) named[part] |= set.Wide() ? ~set.Word(part) : set.Word(part);
    }
    for (std::size_t part = 0; part < 4; ++part)
      for (std::uint64_t classes = named[part]; classes != 0; classes &= classes - 1) {
        const std::size_t c = part * 64 + static_cast<std::size_t>(std::countr_zero(classes));
        std::copy(every.begin(), every.end(), column.begin() + static_cast<std::ptrdiff_t>(c * width));
      }
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const RulePrefix& prefix = rows[r].prefix;
      if (prefix.length <= k) continue;
      const ClassSet& set = prefix.words[static_cast<std::size_t>(k)];
      const bool wide = set.Wide();
      const std::uint64_t bit = std::uint64_t{1} << (r % 64);
      for (std::size_t part = 0; part < 4; ++part)
        for (std::uint64_t bits = wide ? ~set.Word(part) : set.Word(part); bits != 0; bits &= bits - 1) {
          const std::size_t c = part * 64 + static_cast<std::size_t>(std::countr_zero(bits));
          std::uint64_t& cell = column[c * width + r / 64];
          cell = wide ? cell & ~bit : cell | bit;
        }
    }
    // The classes no row names take the column of the rows that admit any
    // class; the named ones are compared only with the kept columns of the
    // same hash.
    kept.clear();
    kept.reserve((static_cast<std::size_t>(std::popcount(named[0]) + std::popcount(named[1]) +
                                           std::popcount(named[2]) + std::popcount(named[3])) +
                  1) *
                 width);
    kept.insert(kept.end(), every.begin(), every.end());
    for (std::uint8_t& c : p.columnOf[k]) c = 0;
    for (Slot& slot : byHash) slot = Slot{};
    const auto find = [&](const std::uint64_t* mine, std::uint64_t h) -> Slot& {
      for (std::size_t at = h % byHash.size();; at = (at + 1) % byHash.size()) {
        Slot& slot = byHash[at];
        if (slot.id < 0 || (slot.hash == h && std::equal(mine, mine + width,
                                                         kept.data() + static_cast<std::size_t>(slot.id) * width)))
          return slot;
      }
    };
    find(every.data(), hashOf(every.data())) = Slot{hashOf(every.data()), 0};
    for (std::size_t part = 0; part < 4; ++part)
      for (std::uint64_t classes = named[part]; classes != 0; classes &= classes - 1) {
        const std::size_t c = part * 64 + static_cast<std::size_t>(std::countr_zero(classes));
        const std::uint64_t* mine = column.data() + c * width;
        const std::uint64_t h = hashOf(mine);
        Slot& slot = find(mine, h);
        if (slot.id < 0) {
          slot = Slot{h, static_cast<int>(kept.size() / width)};
          kept.insert(kept.end(), mine, mine + width);
        }
        p.columnOf[k][c] = static_cast<std::uint8_t>(slot.id);
      }
    // Kept at their own size: the index lives as long as the process.
    p.Columns(k).assign(kept.begin(), kept.end());
  }
  return p;
}

// Where a row index finds its parts: in constants compiled into the
// program, or in the parts it worked out and owns.
struct RowIndexView {
  std::size_t rows = 0;
  int words = 0;
  const std::uint64_t* columns[kRulePrefixWords] = {};
  const std::uint8_t (*columnOf)[256] = nullptr;
  const std::uint64_t* beyond = nullptr;
  const char* const* patterns = nullptr;
  const std::uint64_t* keys = nullptr;
  std::span<const std::pair<std::size_t, RowGapEnd>> gaps;
  const std::int16_t* gapOf = nullptr;
  const std::array<unsigned char, kRulePrefixWords>* initials = nullptr;
  std::size_t end = 0;
  std::size_t capacity = 0;
};

}  // namespace zq::rules

// Which rows of a table may match at all in a sentence, by the classes of
// its words: a row whose first word admits none of them is passed over
// without a look at its starts. Made once for a table: the tables the
// program holds have theirs compiled with the program
// (zq::rules::CompiledRowIndex), in its read-only data; any other gets one
// at its first use. It files each row under the classes that each word of
// its prefix admits, so that the rows that may start at a position are
// three ANDs of row sets (TableStarts).
class ZQENGINE_API RuleRowIndex {
 public:
  static constexpr int kPrefixWords = zq::rules::kRulePrefixWords;

  // Worked out from the rows (cold): out of line.
  explicit RuleRowIndex(std::span<const RuleRow> rows);
  // Over parts compiled into the program, which outlive it.
  explicit RuleRowIndex(const zq::rules::RowIndexView& parts);
  std::size_t Rows() const { return v_.rows; }
  int Words() const { return v_.words; }
  // The rows that may match at a start of class c, a bit each.
  const std::uint64_t* RowsOf(unsigned char c) const { return RowsAt(0, c); }
  // The rows whose word k (of the prefix) admits class c.
  const std::uint64_t* RowsAt(int k, unsigned char c) const {
    return v_.columns[k] + static_cast<std::size_t>(v_.columnOf[k][c]) * static_cast<std::size_t>(v_.words);
  }
  // The rows that need no word k (their prefix is shorter).
  const std::uint64_t* RowsBeyond(int k) const { return v_.beyond + k * v_.words; }
  // The row that ends the table early (a null pattern), or Rows().
  std::size_t End() const { return v_.end; }
  using GapEnd = zq::rules::RowGapEnd;
  // The rows whose prefix has a gap, with the ends of their gaps.
  std::span<const std::pair<std::size_t, GapEnd>> Gaps() const { return v_.gaps; }
  // Row r's place in Gaps(), -1 for a row without a gap.
  int GapOf(std::size_t r) const { return v_.gapOf[r]; }
  // Whether the index was made of these rows.
  bool Of(std::span<const RuleRow> rows) const {
    if (rows.size() != v_.rows) return false;
    for (std::size_t r = 0; r < v_.rows; ++r)
      if (rows[r].pattern != v_.patterns[r] || rows[r].key != v_.keys[r]) return false;
    return true;
  }
  // Whether the index was made of these rows, the answer kept for the
  // last table asked about (a table loop asks at every run).
  bool Indexes(std::span<const RuleRow> rows) const {
    if (verified_.load(std::memory_order_acquire) == rows.data() && rows.size() == v_.rows) return true;
    if (!Of(rows)) return false;
    verified_.store(rows.data(), std::memory_order_release);
    return true;
  }

  // Row r's compiled program in the table's block: this record, what the
  // rule loop tests before running the steps, and right after it the
  // steps, so that a row tried costs one look-up of where it lies.
  struct alignas(8) Program {
    std::uint16_t count = 0;  // its steps
    bool never = false;       // malformed or absent: it matches nothing
    bool hasInitials = false;
    std::array<unsigned char, kPrefixWords> initials{};  // as the row's prefix has them

    const zq::rules::PatternStep* Steps() const {
      return std::launder(reinterpret_cast<const zq::rules::PatternStep*>(reinterpret_cast<const std::byte*>(this) +
                                                                          sizeof(Program)));
    }
  };
  // Compiled at the row's first use, into the block after the rows
  // compiled before it.
  const Program& ProgramOf(std::size_t r) const {
    std::uint32_t at = at_[r].load(std::memory_order_acquire);
    if (at == 0) at = Compile(r);
    return *std::launder(reinterpret_cast<const Program*>(block_.get() + (at - 1)));
  }
  const char* Pattern(std::size_t r) const { return v_.patterns[r]; }
  // Whether the classes at start.. are admitted by the row's prefix (what
  // RulePrefix::Admits answers), from the index's row sets.
  bool Admits(std::size_t r, const char* classes, int start, int count) const {
    for (int k = 0; k < kPrefixWords; ++k) {
      const std::uint64_t* rows =
          start + k < count ? RowsAt(k, static_cast<unsigned char>(classes[start + k])) : RowsBeyond(k);
      if (((rows[r / 64] >> (r % 64)) & 1) == 0) return false;
    }
    return true;
  }

 private:
  // The block of the programs and the places in it.
  void MakeBlock();

  // Worked out when made of rows; empty over compiled parts.
  std::unique_ptr<zq::rules::RowIndexParts> owned_;
  zq::rules::RowIndexView v_;
  // The programs: every row's record and steps in one block, made for the
  // most the patterns could need (a step takes at least a byte of its
  // pattern) so that it never moves while other threads read it; the
  // pages that no program reaches are never touched.
  std::uint32_t Compile(std::size_t r) const;
  // The block is a mapping of its own, not heap: its size is a bound far
  // above what the rows a text reaches use, and from the heap each table's
  // block would still cost the pages its chunk headers land on and spread
  // the small blocks made after it over fresh pages.
  struct Unmap {
    std::size_t size;
    void operator()(std::byte* block) const;
  };
  std::unique_ptr<std::byte[], Unmap> block_{nullptr, Unmap{0}};
  mutable std::size_t used_ = 0;
  // Where each row's program lies in the block, plus one; 0 until compiled.
  std::unique_ptr<std::atomic<std::uint32_t>[]> at_;
  mutable std::mutex compiling_;
  mutable std::atomic<const RuleRow*> verified_{nullptr};
};

namespace zq::rules {

// A table's row index parts as constants of fixed sizes.
template <std::size_t Rows, std::size_t Words, std::size_t C0, std::size_t C1, std::size_t C2, std::size_t Gaps>
struct FixedRowIndex {
  std::array<std::uint64_t, C0 * Words> column0{};
  std::array<std::uint64_t, C1 * Words> column1{};
  std::array<std::uint64_t, C2 * Words> column2{};
  std::uint8_t columnOf[kRulePrefixWords][256] = {};
  std::array<std::uint64_t, kRulePrefixWords * Words> beyond{};
  std::array<const char*, Rows> patterns{};
  std::array<std::uint64_t, Rows> keys{};
  std::array<std::pair<std::size_t, RowGapEnd>, Gaps> gaps{};
  std::array<std::int16_t, Rows> gapOf{};
  std::array<std::array<unsigned char, kRulePrefixWords>, Rows> initials{};
  std::size_t end = 0;
  std::size_t capacity = 0;

  constexpr RowIndexView View() const {
    RowIndexView v;
    v.rows = Rows;
    v.words = static_cast<int>(Words);
    v.columns[0] = column0.data();
    v.columns[1] = column1.data();
    v.columns[2] = column2.data();
    v.columnOf = columnOf;
    v.beyond = beyond.data();
    v.patterns = patterns.data();
    v.keys = keys.data();
    v.gaps = gaps;
    v.gapOf = gapOf.data();
    v.initials = initials.data();
    v.end = end;
    v.capacity = capacity;
    return v;
  }
};

// The row index parts of a table the program holds, worked out by the
// compiler: once for their sizes, once to fill them.
template <const auto& Table>
struct CompiledRowIndexParts {
  static_assert(kRulePrefixWords == 3);
  struct Sizes {
    std::size_t rows, words, columns[kRulePrefixWords], gaps;
  };
  static constexpr Sizes kSizes = [] {
    const RowIndexParts p = BuildRowIndex(Table);
    const std::size_t words = static_cast<std::size_t>(p.words);
    return Sizes{p.rows,
                 words,
                 {p.column0.size() / words, p.column1.size() / words, p.column2.size() / words},
                 p.gaps.size()};
  }();
  static constexpr auto kParts = [] {
    const RowIndexParts p = BuildRowIndex(Table);
    FixedRowIndex<kSizes.rows, kSizes.words, kSizes.columns[0], kSizes.columns[1], kSizes.columns[2], kSizes.gaps> f;
    std::copy(p.column0.begin(), p.column0.end(), f.column0.begin());
    std::copy(p.column1.begin(), p.column1.end(), f.column1.begin());
    std::copy(p.column2.begin(), p.column2.end(), f.column2.begin());
    for (int k = 0; k < kRulePrefixWords; ++k)
      for (int c = 0; c < 256; ++c) f.columnOf[k][c] = p.columnOf[k][c];
    std::copy(p.beyond.begin(), p.beyond.end(), f.beyond.begin());
    std::copy(p.patterns.begin(), p.patterns.end(), f.patterns.begin());
    std::copy(p.keys.begin(), p.keys.end(), f.keys.begin());
    std::copy(p.gaps.begin(), p.gaps.end(), f.gaps.begin());
    std::copy(p.gapOf.begin(), p.gapOf.end(), f.gapOf.begin());
    std::copy(p.initials.begin(), p.initials.end(), f.initials.begin());
    f.end = p.end;
    f.capacity = p.capacity;
    return f;
  }();
};

// The row index of a table the program holds (a constexpr table of static
// storage), its row sets compiled with the program: a process maps them
// with its read-only data instead of working them out at every start. Made
// at the first use in the process and kept.
template <const auto& Table>
const RuleRowIndex& CompiledRowIndex() {
#if defined(__clang__)
  // clang (14, which builds the fuzz targets) cannot run the standard
  // library's vector at compile time: there the index is worked out at its
  // first use, as any other table's.
  static const RuleRowIndex index{std::span<const RuleRow>(Table)};
#else
  static const RuleRowIndex index(CompiledRowIndexParts<Table>::kParts.View());
#endif
  return index;
}

}  // namespace zq::rules

// The rows of a table that may start at each position of a class string
// (of up to kMaxEntries entries), from the index: a row may start at p
// when the classes at p, p+1, p+2 are admitted by its prefix's words (or
// the prefix needs no word there). A row passed over here is one the
// matcher would refuse at that start. Sync follows the class string after
// an edit by recomputing only the positions whose three classes changed:
// the stretch between the unchanged head and the unchanged tail of the
// string, the tail moved by the words inserted or deleted.
class ZQENGINE_API TableStarts {
 public:
  static constexpr int kMaxEntries = 256;
  static constexpr int kMaxWords = 8;  // rows, 64 a word

  // Without an index (null) no sentence is usable. The row sets are left
  // unset until the first Sync: a table loop makes one of these per run.
  explicit TableStarts(const RuleRowIndex* index) : index_(index), words_(index != nullptr ? index->Words() : 0) {
    if (Usable(0))
      for (const auto& gap : index_->Gaps()) limitStamps_[gap.first] = 0;
  }
  explicit TableStarts(const RuleRowIndex& index) : TableStarts(&index) {}

  // Whether the index and the sentence fit.
  bool Usable(int count) const {
    return index_ != nullptr && words_ <= kMaxWords && count >= 0 && count <= kMaxEntries;
  }
  // Forgets the class string (after one that did not fit).
  void Reset() { known_ = false; }

  // Brings the row sets up to date with the class string (count entries),
  // and the rows that may start somewhere in from..to-1. Only when Usable.
  void Sync(const char* classes, int count, int from, int to);


  // The starts of row r lie below this (as last synced): the last start
  // its gap allows, or past every start for a row without a gap.
  // Worked out at the first question after a sync: a loop asks for the
  // few rows it visits.
  int RowLimit(std::size_t r) const {
    const int gap = index_->GapOf(r);
    if (gap < 0) return kNoLimit;
    if (limitStamps_[r] != stamp_) {
      limits_[r] = static_cast<short>(Limit(index_->Gaps()[static_cast<std::size_t>(gap)].second, kNoLimit));
      limitStamps_[r] = stamp_;
    }
    return limits_[r];
  }

  // Whether row r may start anywhere in from..to-1 (as last synced).
  bool Any(std::size_t r) const { return ((any_[r / 64] >> (r % 64)) & 1) != 0; }
  // The first row from r on that may start somewhere in from..to-1; past
  // the rows when none.
  std::size_t NextAny(std::size_t r) const {
    for (std::size_t w = r / 64; w < static_cast<std::size_t>(words_); ++w) {
      const std::uint64_t bits = any_[w] & (w == r / 64 ? ~std::uint64_t{0} << (r % 64) : ~std::uint64_t{0});
      if (bits != 0) return w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
    }
    return static_cast<std::size_t>(words_) * 64;
  }
  // The first row from r on that may start at p (its gap limit too); past
  // the rows when none.
  std::size_t NextAt(int p, std::size_t r) const {
    const auto all = static_cast<std::size_t>(words_) * 64;
    if (p < 0 || p >= count_) return all;
    for (std::size_t w = r / 64; w < static_cast<std::size_t>(words_); ++w) {
      std::uint64_t bits = at_[p][w] & (w == r / 64 ? ~std::uint64_t{0} << (r % 64) : ~std::uint64_t{0});
      for (; bits != 0; bits &= bits - 1) {
        const std::size_t row = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        if (p < RowLimit(row)) return row;
      }
    }
    return all;
  }
  // Whether row r may start at p.
  bool May(std::size_t r, int p) const { return ((at_[p][r / 64] >> (r % 64)) & 1) != 0; }
  // The first start after `after` below `to` where row r may start; `to`
  // when none.
  int Next(std::size_t r, int after, int to) const {
    int p = after + 1;
    while (p < to && !May(r, p)) ++p;
    return p;
  }
  // `to`, or less for a row whose prefix has a gap: no start lies after
  // the last word that could end the gap, less the gap's place.
  int Limit(const zq::rules::RulePrefix& prefix, int to) const {
    return prefix.hasGapEnd ? Limit(RuleRowIndex::GapEnd{prefix.gapEnd, prefix.gapAt}, to) : to;
  }
  int Limit(const RuleRowIndex::GapEnd& gap, int to) const {
    int last = -1;
    for (std::size_t part = 0; part < 4; ++part)
      for (std::uint64_t bits = present_.Word(part) & gap.classes.Word(part); bits != 0; bits &= bits - 1) {
        const int at = last_[part * 64 + static_cast<std::size_t>(std::countr_zero(bits))];
        if (at > last) last = at;
      }
    const int limit = last - gap.at + 1;
    return limit < to ? limit : to;
  }

 private:
  void Compute(const char* classes, int count, int p);

  void Gather(int from, int to);


  const RuleRowIndex* index_;
  int words_;
  std::uint64_t at_[kMaxEntries][kMaxWords];
  std::uint64_t any_[kMaxWords];
  char seen_[kMaxEntries];
  zq::rules::ClassSet present_;  // the classes of the string
  short last_[256];              // the last position of each class present
  static constexpr short kNoLimit = kMaxEntries + 1;
  mutable short limits_[kMaxWords * 64];  // RowLimit of the gap rows, as of
  mutable std::uint32_t limitStamps_[kMaxWords * 64];  // this sync
  std::uint32_t stamp_ = 0;  // the syncs that gathered
  int count_ = 0;
  int from_ = 0, to_ = 0;
  bool known_ = false;
};

// The index of a table that a loop outside the table loop runs, made at
// the first use of the table in the process and kept: the rows (their
// patterns and keys) identify it.
ZQENGINE_API const RuleRowIndex& SharedRowIndex(std::span<const RuleRow> rows);

// The candidate starts of every row of a table, for the loops that try the
// rows outside the table loop: a row tried where its starts say no is one
// the matcher would refuse. Worked out again whenever the class string
// differs from the one they were worked out for (over the stretch that
// differs), so a loop syncs them wherever its classes may have changed
// (after a match, after its own edits). A string longer than the starts
// keep admits every start.
class RowStarts {
 public:
  explicit RowStarts(std::span<const RuleRow> rows) : index_(SharedRowIndex(rows)), starts_(index_) {}
  // Over a table's index (zq::rules::CompiledRowIndex).
  explicit RowStarts(const RuleRowIndex& index) : index_(index), starts_(index_) {}

  void Sync(const char* classes, int count) {
    usable_ = count > 0 && starts_.Usable(count);
    if (!usable_) {
      starts_.Reset();
      return;
    }
    count_ = count;
    starts_.Sync(classes, count, 0, count);
  }
  // Whether row r may start anywhere (a loop passes over a row that may
  // not without trying it at each start).
  bool Any(std::size_t r) const { return !usable_ || starts_.Any(r); }
  // The first row from r on that may start anywhere (r itself when the
  // starts are not kept): a loop over the rows passes over the others.
  std::size_t NextAny(std::size_t r) const { return usable_ ? starts_.NextAny(r) : r; }
  // The first row from r on that may start at i (r itself when the starts
  // are not kept): a loop over the rows at one position goes from each to
  // the next, since a row that may not start there is one it would refuse.
  std::size_t NextAt(int i, std::size_t r) const { return usable_ ? starts_.NextAt(i, r) : r; }
  // Whether row r may start at i.
  bool May(std::size_t r, int i) const {
    return !usable_ || (i >= 0 && i < count_ && starts_.May(r, i) && i < starts_.RowLimit(r));
  }
  // Whether the starts, as last synced, have already passed the classes at
  // i for row r (so the matcher need not test the row's prefix again).
  bool Admitted(std::size_t r, int i) const { return usable_ && May(r, i); }
  // The table's index, which holds its rows' programs.
  const RuleRowIndex& Index() const { return index_; }

 private:
  const RuleRowIndex& index_;
  TableStarts starts_;
  int count_ = 0;
  bool usable_ = false;
};

// Where the scan of each rule starts and how far it goes.
struct RuleScan {
  short start = 0;  // the first position tried (1 in the correction passes out of Russian)
  // Whether the last entry (the closing sentence bound) is tried as a
  // start too; most tables stop one before it.
  bool throughLast = false;
  // The table's row index, or null to look at every row.
  const RuleRowIndex* index = nullptr;
};

// What a hand-coded case sees of a match and may change.
struct RuleMatch {
  short start;        // the position the rule was tried at (s)
  short end;          // the last matched position (e)
  short resume;       // the scan goes on after this position; end unless the case moves it
  bool stop = false;  // set by a case to end this rule's scan at once
  bool endTable = false;  // set by a case to end the whole table at once (no rebuild after it)
};

// A rule row of a table (a direction's tables/*.inc) as a pass holds
// it: pattern and replacement in Windows-1251, no replacement for an empty
// one. Define ZQ_RULE as ZQ_RULE_ROW before including a table.
#define ZQ_RULE_ROW(number, pattern, replacement, action)                                            \
  RuleRow{zq::W1251<pattern>.data(), zq::W1251<replacement>.size() > 1 ? zq::W1251<replacement>.data() \
                                                                          : nullptr,                   \
          static_cast<std::uint8_t>(action)},
