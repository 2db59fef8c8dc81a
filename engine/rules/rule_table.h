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
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <mutex>
#include <span>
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
  // compared with null: the sanitizer build cannot do that at compile time.)
  constexpr RuleRow(std::nullptr_t, const char* replacement_, std::uint8_t action_)
      : pattern(nullptr), replacement(replacement_), action(action_) {}

  const char* pattern;      // the rule pattern; a null pattern ends a table early
  const char* replacement;  // the replacement, or null for none
  std::uint8_t action;      // 0: the replacement only; n: case n of the table's actions
  // The classes the first words of a match may have, worked out from the
  // pattern when the row is made (at compile time for a constexpr table).
  zq::rules::RulePrefix prefix;
  // Tells the pattern's compiled program from one of another text that
  // once stood at the same address (zq::rules::ProgramOf).
  std::uint64_t key = 0;
};

// Which rows of a table may match at all in a sentence, by the classes of
// its words: a row whose first word admits none of them is passed over
// without a look at its starts. Made once for a table (a pass keeps it in
// a static beside the table it runs). It files each row under the classes
// that each word of its prefix admits, so that the rows that may start at
// a position are three ANDs of row sets (TableStarts).
class ZQENGINE_API RuleRowIndex {
 public:
  static constexpr int kPrefixWords = zq::rules::kRulePrefixWords;

  // Made once per table (cold): out of line.
  explicit RuleRowIndex(std::span<const RuleRow> rows);
  std::size_t Rows() const { return rows_; }
  int Words() const { return words_; }
  // The rows that may match at a start of class c, a bit each.
  const std::uint64_t* RowsOf(unsigned char c) const { return RowsAt(0, c); }
  // The rows whose word k (of the prefix) admits class c.
  const std::uint64_t* RowsAt(int k, unsigned char c) const {
    return columns_[k].data() + static_cast<std::size_t>(columnOf_[k][c]) * static_cast<std::size_t>(words_);
  }
  // The rows that need no word k (their prefix is shorter).
  const std::uint64_t* RowsBeyond(int k) const { return beyond_.data() + k * words_; }
  // The row that ends the table early (a null pattern), or Rows().
  std::size_t End() const { return end_; }
  // What a gap row's prefix says of the word that ends its gap: one of
  // `classes` stands at or after the start, `at` words in. (The whole
  // prefix is five times the size, and the index lives with the process.)
  struct GapEnd {
    zq::rules::ClassSet classes;
    int at = 0;
  };
  // The rows whose prefix has a gap, with the ends of their gaps.
  const std::vector<std::pair<std::size_t, GapEnd>>& Gaps() const { return gaps_; }
  // Row r's place in Gaps(), -1 for a row without a gap.
  int GapOf(std::size_t r) const { return gapOf_[r]; }
  // Whether the index was made of these rows.
  bool Of(std::span<const RuleRow> rows) const {
    if (rows.size() != rows_) return false;
    for (std::size_t r = 0; r < rows_; ++r)
      if (rows[r].pattern != patterns_[r] || rows[r].key != keys_[r]) return false;
    return true;
  }
  // Whether the index was made of these rows, the answer kept for the
  // last table asked about (a table loop asks at every run).
  bool Indexes(std::span<const RuleRow> rows) const {
    if (verified_.load(std::memory_order_acquire) == rows.data() && rows.size() == rows_) return true;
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
  const char* Pattern(std::size_t r) const { return patterns_[r]; }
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
  std::size_t rows_;
  int words_;
  std::vector<std::uint64_t> columns_[kPrefixWords];  // the distinct row sets of each word
  std::uint8_t columnOf_[kPrefixWords][256];          // the column of each class
  std::vector<std::uint64_t> beyond_;
  std::vector<const char*> patterns_;
  std::vector<std::uint64_t> keys_;
  std::vector<std::pair<std::size_t, GapEnd>> gaps_;
  std::vector<std::int16_t> gapOf_;
  std::size_t end_ = rows_;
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
  std::size_t capacity_ = 0;
  mutable std::size_t used_ = 0;
  // Where each row's program lies in the block, plus one; 0 until compiled.
  std::unique_ptr<std::atomic<std::uint32_t>[]> at_ = std::make_unique<std::atomic<std::uint32_t>[]>(rows_);
  std::vector<std::array<unsigned char, kPrefixWords>> initials_;  // of each row's prefix, none: all 0
  mutable std::mutex compiling_;
  mutable std::atomic<const RuleRow*> verified_{nullptr};
};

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
