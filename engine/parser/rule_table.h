#pragma once

// Rule tables. A pass is a fixed sequence of tables compiled into the
// engine; each row is a pattern over the class letters of the sentence
// (parser_match.cpp), a replacement (parser_edit.cpp) and an action number.
//
// How a table is written: a `constexpr RuleRow name[] = {...}` of rows
// `{pattern, replacement, action}`, patterns and replacements as readable
// UTF-8 literals converted by common/cp_literal.h (`"[NVA]~[хуw]"_w1251`),
// the rows lifted mechanically from their source and checked by a test of
// the row count. Where a Cyrillic class letter looks like a Latin one (А В
// Е К М Н О Р С Т Х а е о р с у х), it is written as the converter's escape
// `\u0421` or as a named letter of engine/lookup/class_letters.h, so that
// the difference stays visible. The actions of a table are one function
// with one `case` per action number; an action without a case (and action
// 0) applies the row's replacement.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "common/cp_literal.h"
#include "engine/parser/rule_prefix.h"
#include "engine/parser/rule_program.h"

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
// a static beside the table it runs).
class RuleRowIndex {
 public:
  explicit RuleRowIndex(std::span<const RuleRow> rows)
      : rows_(rows.size()), words_(static_cast<int>((rows.size() + 63) / 64)), byClass_(256 * words_) {
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (int c = 0; c < 256; ++c)
        if (rows[r].prefix.words[0].Has(static_cast<unsigned char>(c)))
          byClass_[c * words_ + r / 64] |= std::uint64_t{1} << (r % 64);
  }
  std::size_t Rows() const { return rows_; }
  int Words() const { return words_; }
  // The rows that may match at a start of class c, a bit each.
  const std::uint64_t* RowsOf(unsigned char c) const { return byClass_.data() + c * words_; }

 private:
  std::size_t rows_;
  int words_;
  std::vector<std::uint64_t> byClass_;
};

// The candidate starts of every row of a table over a class string of up
// to 64 entries, for the loops that try the rows outside the table loop:
// a row tried where its starts say no is one the matcher would refuse.
// Worked out again whenever the class string differs from the one they
// were worked out for, so a loop syncs them wherever its classes may have
// changed (after a match, after its own edits).
class RowStarts {
 public:
  explicit RowStarts(std::span<const RuleRow> rows) : rows_(rows) {}

  void Sync(const char* classes, int count) {
    // Starts that are not kept (a longer string) admit everything.
    if (known_ && count == count_ && (!usable_ || std::memcmp(classes, seen_, static_cast<std::size_t>(count)) == 0))
      return;
    known_ = true;
    count_ = count;
    usable_ = count > 0 && count <= 64 && rows_.size() <= kMaxRows;
    if (!usable_) return;
    std::memcpy(seen_, classes, static_cast<std::size_t>(count));
    positions_.Gather(classes, count);
    zq::rules::ClassPositions::Starts starts;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
      positions_.Candidates(rows_[r].prefix, 0, count, starts);
      starts_[r] = starts.bits[0];
    }
  }
  // Whether row r may start at i.
  bool May(std::size_t r, int i) const { return !usable_ || (i >= 0 && i < 64 && ((starts_[r] >> i) & 1) != 0); }

 private:
  static constexpr std::size_t kMaxRows = 256;
  std::span<const RuleRow> rows_;
  zq::rules::ClassPositions positions_;
  std::uint64_t starts_[kMaxRows];
  char seen_[64];
  int count_ = 0;
  bool known_ = false;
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

// A rule row of a lifted table (engine/parser/tables/*.inc) as a pass holds
// it: pattern and replacement in Windows-1251, no replacement for an empty
// one. Define ZQ_RULE as ZQ_RULE_ROW before including a table.
#define ZQ_RULE_ROW(number, pattern, replacement, action)                                            \
  RuleRow{zq::W1251<pattern>.data(), zq::W1251<replacement>.size() > 1 ? zq::W1251<replacement>.data() \
                                                                          : nullptr,                   \
          static_cast<std::uint8_t>(action)},
