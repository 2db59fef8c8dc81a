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

#include "common/cp_literal.h"
#include "engine/parser/rule_prefix.h"

// One rule.
struct RuleRow {
  constexpr RuleRow(const char* pattern_, const char* replacement_, std::uint8_t action_)
      : pattern(pattern_), replacement(replacement_), action(action_), prefix(zq::rules::RulePrefixOf(pattern_)) {}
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
};

// Where the scan of each rule starts and how far it goes.
struct RuleScan {
  short start = 0;  // the first position tried (1 in the correction passes out of Russian)
  // Whether the last entry (the closing sentence bound) is tried as a
  // start too; most tables stop one before it.
  bool throughLast = false;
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
