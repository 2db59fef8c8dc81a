// The rule tables of the English to Russian passes, as the passes will hold
// them: every row converted to Windows-1251 at compile time, checked against
// the size and the action cases of its table, and read by a syntax checker
// of the pattern and replacement languages. The checker only says whether a
// rule can be read as written; matching belongs to the parser.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp_literal.h"
#include "common/iconv_oracle.h"

namespace {

// One rule as a pass will hold it, with the text it was written as.
struct LiftedRow {
  // Equals the row's index in its table, counted from 0. The rules are numbered without gaps, so a
  // table of 365 rows ends with rule 364.
  int number;
  // Points at the converted bytes of a compile-time constant, so rows own nothing and can be
  // copied freely. The bytes end in a NUL, which lets the tests read them as plain C strings.
  const char* pattern;      // Windows-1251
  const char* replacement;  // Windows-1251; empty when the rule has none
  // Number of the hand-coded case the rule asks for; 0 asks for none. Several rules may share one
  // action.
  int action;
  // The text before conversion. The iconv test converts it again to check the bytes above, and
  // failure messages print it because the converted bytes would not show as UTF-8.
  const char8_t* utf8_pattern;
  const char8_t* utf8_replacement;
};

// Turns one line of an .inc file into one array element. The macro ends in a comma, so the files
// list rules one after another with no separators. The pattern and the replacement are each used
// twice, as template argument for the converted bytes and as the kept UTF-8 text, so the two forms
// come from the same literal.
#define ZQ_RULE(number, pattern, replacement, action) \
  LiftedRow{number, zq::W1251<pattern>.data(), zq::W1251<replacement>.data(), action, pattern, replacement},

// The array size is left to the compiler, which counts the included rows. The count stated in
// Tables() is therefore an independent figure, and a row lost or added in the .inc file shows up
// as a mismatch.
constexpr LiftedRow kEnRuSynt1[] = {
#include "engine/enru/tables/enru_synt1.inc"
};
constexpr LiftedRow kEnRuSynt2[] = {
#include "engine/enru/tables/enru_synt2.inc"
};
constexpr LiftedRow kEnRuSynt3[] = {
#include "engine/enru/tables/enru_synt3.inc"
};
constexpr LiftedRow kEnRuSyntCorr[] = {
#include "engine/enru/tables/enru_syntcorr.inc"
};
constexpr LiftedRow kEnRuPreTran1[] = {
#include "engine/enru/tables/enru_pretran1.inc"
};
constexpr LiftedRow kEnRuPreTran2[] = {
#include "engine/enru/tables/enru_pretran2.inc"
};
constexpr LiftedRow kEnRuPreTran3[] = {
#include "engine/enru/tables/enru_pretran3.inc"
};
constexpr LiftedRow kEnRuPostTran1[] = {
#include "engine/enru/tables/enru_posttran1.inc"
};
constexpr LiftedRow kEnRuPostTran2[] = {
#include "engine/enru/tables/enru_posttran2.inc"
};
constexpr LiftedRow kDeRuSynt1[] = {
#include "engine/deru/tables/deru_synt1.inc"
};
constexpr LiftedRow kDeRuSynt2[] = {
#include "engine/deru/tables/deru_synt2.inc"
};
constexpr LiftedRow kDeRuSyntCorr[] = {
#include "engine/deru/tables/deru_syntcorr.inc"
};
constexpr LiftedRow kDeRuSynt3[] = {
#include "engine/deru/tables/deru_synt3.inc"
};
constexpr LiftedRow kFrRuSynt1[] = {
#include "engine/frru/tables/frru_synt1.inc"
};
constexpr LiftedRow kFrRuSynt2[] = {
#include "engine/frru/tables/frru_synt2.inc"
};
constexpr LiftedRow kFrRuSynt3[] = {
#include "engine/frru/tables/frru_synt3.inc"
};
constexpr LiftedRow kFrRuSyntCorr[] = {
#include "engine/frru/tables/frru_syntcorr.inc"
};
constexpr LiftedRow kDeRuPreTran1[] = {
#include "engine/deru/tables/deru_pretran1.inc"
};
constexpr LiftedRow kDeRuPreTran2[] = {
#include "engine/deru/tables/deru_pretran2.inc"
};
constexpr LiftedRow kDeRuPreTran3[] = {
#include "engine/deru/tables/deru_pretran3.inc"
};
constexpr LiftedRow kDeRuPostTran[] = {
#include "engine/deru/tables/deru_posttran.inc"
};
constexpr LiftedRow kFrRuPreTran1[] = {
#include "engine/frru/tables/frru_pretran1.inc"
};
constexpr LiftedRow kFrRuPreTran2[] = {
#include "engine/frru/tables/frru_pretran2.inc"
};
constexpr LiftedRow kFrRuPreTran3[] = {
#include "engine/frru/tables/frru_pretran3.inc"
};
constexpr LiftedRow kFrRuPreTran4[] = {
#include "engine/frru/tables/frru_pretran4.inc"
};
constexpr LiftedRow kFrRuPostTran1[] = {
#include "engine/frru/tables/frru_posttran1.inc"
};
constexpr LiftedRow kFrRuPostTran2[] = {
#include "engine/frru/tables/frru_posttran2.inc"
};

// Out of Russian: German and French.
constexpr LiftedRow kRuDeSynt1[] = {
#include "engine/fromru/tables/rude_synt1.inc"
};
constexpr LiftedRow kRuDeSynt2[] = {
#include "engine/fromru/tables/rude_synt2.inc"
};
constexpr LiftedRow kRuDeSynt3[] = {
#include "engine/fromru/tables/rude_synt3.inc"
};
constexpr LiftedRow kRuDePreTran1[] = {
#include "engine/fromru/tables/rude_pretran1.inc"
};
constexpr LiftedRow kRuDePreTran2[] = {
#include "engine/fromru/tables/rude_pretran2.inc"
};
constexpr LiftedRow kRuDePreTran3[] = {
#include "engine/fromru/tables/rude_pretran3.inc"
};
constexpr LiftedRow kRuDePostTran1[] = {
#include "engine/fromru/tables/rude_posttran1.inc"
};
constexpr LiftedRow kRuDePostTran2[] = {
#include "engine/fromru/tables/rude_posttran2.inc"
};
constexpr LiftedRow kRuFrSynt1[] = {
#include "engine/fromru/tables/rufr_synt1.inc"
};
constexpr LiftedRow kRuFrSynt2[] = {
#include "engine/fromru/tables/rufr_synt2.inc"
};
constexpr LiftedRow kRuFrSynt3[] = {
#include "engine/fromru/tables/rufr_synt3.inc"
};
constexpr LiftedRow kRuFrPreTran1[] = {
#include "engine/fromru/tables/rufr_pretran1.inc"
};
constexpr LiftedRow kRuFrPreTran2[] = {
#include "engine/fromru/tables/rufr_pretran2.inc"
};
constexpr LiftedRow kRuFrPreTran3[] = {
#include "engine/fromru/tables/rufr_pretran3.inc"
};
constexpr LiftedRow kRuFrPostTran1[] = {
#include "engine/fromru/tables/rufr_posttran1.inc"
};
constexpr LiftedRow kRuFrPostTran2[] = {
#include "engine/fromru/tables/rufr_posttran2.inc"
};
constexpr LiftedRow kRuFrPostTran3[] = {
#include "engine/fromru/tables/rufr_posttran3.inc"
};

#undef ZQ_RULE

// One line of a table's list of hand-coded cases: the actions and the rules
// that name them, as the list writes them ("16, 17"; "78, 82 to 85").
struct CaseRow {
  // Both fields are lists in the form Numbers() reads: single numbers and "a to b" ranges,
  // separated by commas.
  const char* actions;
  const char* rules;
};

// Works like ZQ_RULE for the case lists: one line of a list becomes one element, with the comma
// included.
#define ZQ_CASE(actions, rules) CaseRow{actions, rules},

// Each list is paired with its rule table only by its entry in Tables() or FromRussianTables(). A
// table whose entry gives no list must have action 0 in all rows, unless it sets casesBesideRules.
constexpr CaseRow kEnRuSynt1Cases[] = {
#include "engine/enru/tables/enru_synt1_cases.inc"
};
constexpr CaseRow kEnRuSynt2Cases[] = {
#include "engine/enru/tables/enru_synt2_cases.inc"
};
constexpr CaseRow kEnRuSynt3Cases[] = {
#include "engine/enru/tables/enru_synt3_cases.inc"
};
constexpr CaseRow kEnRuPreTran1Cases[] = {
#include "engine/enru/tables/enru_pretran1_cases.inc"
};
constexpr CaseRow kEnRuPreTran2Cases[] = {
#include "engine/enru/tables/enru_pretran2_cases.inc"
};
constexpr CaseRow kEnRuPreTran3Cases[] = {
#include "engine/enru/tables/enru_pretran3_cases.inc"
};
constexpr CaseRow kEnRuPostTran1Cases[] = {
#include "engine/enru/tables/enru_posttran1_cases.inc"
};
constexpr CaseRow kEnRuPostTran2Cases[] = {
#include "engine/enru/tables/enru_posttran2_cases.inc"
};
constexpr CaseRow kDeRuSynt1Cases[] = {
#include "engine/deru/tables/deru_synt1_cases.inc"
};
constexpr CaseRow kDeRuSynt2Cases[] = {
#include "engine/deru/tables/deru_synt2_cases.inc"
};
constexpr CaseRow kDeRuSyntCorrCases[] = {
#include "engine/deru/tables/deru_syntcorr_cases.inc"
};
constexpr CaseRow kDeRuSynt3Cases[] = {
#include "engine/deru/tables/deru_synt3_cases.inc"
};
constexpr CaseRow kFrRuSynt1Cases[] = {
#include "engine/frru/tables/frru_synt1_cases.inc"
};
constexpr CaseRow kFrRuSynt2Cases[] = {
#include "engine/frru/tables/frru_synt2_cases.inc"
};
constexpr CaseRow kFrRuSyntCorrCases[] = {
#include "engine/frru/tables/frru_syntcorr_cases.inc"
};
constexpr CaseRow kDeRuPreTran1Cases[] = {
#include "engine/deru/tables/deru_pretran1_cases.inc"
};
constexpr CaseRow kDeRuPreTran2Cases[] = {
#include "engine/deru/tables/deru_pretran2_cases.inc"
};
constexpr CaseRow kDeRuPreTran3Cases[] = {
#include "engine/deru/tables/deru_pretran3_cases.inc"
};
constexpr CaseRow kDeRuPostTranCases[] = {
#include "engine/deru/tables/deru_posttran_cases.inc"
};
constexpr CaseRow kFrRuPreTran1Cases[] = {
#include "engine/frru/tables/frru_pretran1_cases.inc"
};
constexpr CaseRow kFrRuPreTran2Cases[] = {
#include "engine/frru/tables/frru_pretran2_cases.inc"
};
constexpr CaseRow kFrRuPreTran3Cases[] = {
#include "engine/frru/tables/frru_pretran3_cases.inc"
};
constexpr CaseRow kFrRuPreTran4Cases[] = {
#include "engine/frru/tables/frru_pretran4_cases.inc"
};
constexpr CaseRow kFrRuPostTran1Cases[] = {
#include "engine/frru/tables/frru_posttran1_cases.inc"
};
constexpr CaseRow kFrRuPostTran2Cases[] = {
#include "engine/frru/tables/frru_posttran2_cases.inc"
};

constexpr CaseRow kRuDeSynt1Cases[] = {
#include "engine/fromru/tables/rude_synt1_cases.inc"
};
constexpr CaseRow kRuDeSynt2Cases[] = {
#include "engine/fromru/tables/rude_synt2_cases.inc"
};
constexpr CaseRow kRuDeSynt3Cases[] = {
#include "engine/fromru/tables/rude_synt3_cases.inc"
};
constexpr CaseRow kRuDePreTran1Cases[] = {
#include "engine/fromru/tables/rude_pretran1_cases.inc"
};
constexpr CaseRow kRuDePreTran2Cases[] = {
#include "engine/fromru/tables/rude_pretran2_cases.inc"
};
constexpr CaseRow kRuDePreTran3Cases[] = {
#include "engine/fromru/tables/rude_pretran3_cases.inc"
};
constexpr CaseRow kRuDePostTran1Cases[] = {
#include "engine/fromru/tables/rude_posttran1_cases.inc"
};
constexpr CaseRow kRuDePostTran2Cases[] = {
#include "engine/fromru/tables/rude_posttran2_cases.inc"
};
constexpr CaseRow kRuFrSynt1Cases[] = {
#include "engine/fromru/tables/rufr_synt1_cases.inc"
};
constexpr CaseRow kRuFrSynt3Cases[] = {
#include "engine/fromru/tables/rufr_synt3_cases.inc"
};
constexpr CaseRow kRuFrPreTran1Cases[] = {
#include "engine/fromru/tables/rufr_pretran1_cases.inc"
};
constexpr CaseRow kRuFrPreTran2Cases[] = {
#include "engine/fromru/tables/rufr_pretran2_cases.inc"
};
constexpr CaseRow kRuFrPreTran3Cases[] = {
#include "engine/fromru/tables/rufr_pretran3_cases.inc"
};
constexpr CaseRow kRuFrPostTran1Cases[] = {
#include "engine/fromru/tables/rufr_posttran1_cases.inc"
};
constexpr CaseRow kRuFrPostTran2Cases[] = {
#include "engine/fromru/tables/rufr_posttran2_cases.inc"
};
constexpr CaseRow kRuFrPostTran3Cases[] = {
#include "engine/fromru/tables/rufr_posttran3_cases.inc"
};

#undef ZQ_CASE

// ---------------------------------------------------------------------------
// Syntax of patterns and replacements.

// What one pattern element is; a gap stands for the gap alone, the element
// that ends it follows as elements of its own.
enum class ElementKind { kClass, kSet, kAnyWord, kLiteral, kMarker, kMarkedNoun, kGap };

struct Element {
  // Chosen by the first byte of the element: '[' a set (or any-word when it is exactly "[$]"), '<'
  // a gap, '`' a literal, '!' a marker, '@' a marked noun, and any other accepted byte a class.
  ElementKind kind;
  // True when '~' stood before the element. The '~' is no element of its own, so "t~[]" has two
  // elements, not three.
  bool negated;
};

// Limits of the matcher's element buffers.
constexpr std::size_t kMaxSetLetters = 79;     // after _N is expanded
// Counted per set or gap, not per pattern.
constexpr std::size_t kMaxConditions = 10;
// So a backquoted condition may have 39 bytes between its marks, but one closed by '!' only 38.
constexpr std::size_t kMaxConditionBytes = 39;  // a marker counting its ')'
// The same reckoning for a literal or marker standing as an element of its own: 399 bytes between
// backquotes, 398 between exclamation marks.
constexpr std::size_t kMaxLiteralBytes = 399;   // a marker counting its ')'
// Counts the raw bytes of the element with its brackets or marks, unlike the set limit, which
// counts expanded letters.
constexpr std::size_t kMaxAfterGapBytes = 79;
constexpr std::size_t kMaxRunAfterGapBytes = 255;
constexpr std::size_t kMaxReplacementText = 80;
// What `_N` stands for when letters are counted: 14 of them. Five `_N` make 70 and fit in a set; a
// sixth makes 84 and goes over the limit of 79. Only the length is used here, so a change to this
// string moves that boundary.
constexpr std::string_view kNominalSet = "TANOMD?#\"()'[]";

// Either mark opens a condition inside a set or gap, and outside them a literal or a marker.
bool IsConditionMark(char c) { return c == '`' || c == '!'; }

// Letters of a set or gap, `_N` expanded.
std::size_t ExpandedLength(std::string_view letters) {
  // "V_N" gives 1 + 14 = 15. An underscore that is last, or is followed by something other than N,
  // counts as one ordinary letter.
  std::size_t length = 0;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (letters[i] == '_' && i + 1 < letters.size() && letters[i + 1] == 'N') {
      length += kNominalSet.size();
      // Steps over the N as well, which would otherwise be counted once more as a letter.
      ++i;
    } else {
      ++length;
    }
  }
  return length;
}

// Reads the conditions that follow the letters of a set or gap, from `pos`.
// Returns "" and moves `pos` past them, or what is wrong.
std::string ReadConditions(std::string_view p, std::size_t& pos) {
  // Expects `pos` at the byte after the letters. If no mark stands there, the loop does not run,
  // `pos` stays put and the result is "", so a set without conditions goes the same way. The
  // caller still has to check that its closing bracket follows.
  std::size_t count = 0;
  while (pos < p.size() && IsConditionMark(p[pos])) {
    // Whichever of the two marks comes next ends the condition, and that closing mark decides
    // whether a ')' is added to its length. This differs from literals outside sets, which close
    // only with the mark that opened them.
    std::size_t close = p.find_first_of("`!", pos + 1);
    if (close == std::string_view::npos) return "condition not closed";
    std::size_t bytes = close - pos - 1 + (p[close] == '!' ? 1 : 0);
    if (bytes > kMaxConditionBytes) return "condition longer than 39 bytes";
    // Counted before the comparison, so the tenth condition passes and the eleventh fails.
    if (++count > kMaxConditions) return "more than ten conditions";
    // Moves past the closing mark; the next condition may follow directly, as in "[`von``vom`]".
    pos = close + 1;
  }
  return "";
}

// Reads a pattern into its elements. Returns "" when the pattern reads, else
// what is wrong with it; forms whose meaning the matcher leaves open (an
// element after a gap that is another gap, a negation or '@'; a negated
// any-word set) count as wrong, since no table may rely on them.
std::string ReadPattern(std::string_view p, std::vector<Element>* out) {
  // An empty pattern is a fault, while an empty replacement is not: a rule may consist of its
  // action alone.
  if (p.empty()) return "empty pattern";
  std::size_t pos = 0;
  // True while the element being read directly follows a gap. Such an element may not be a gap, a
  // negation or '@', and has length limits of its own.
  bool afterGap = false;
  while (pos < p.size()) {
    bool negated = false;
    // The '~' is consumed here and remembered, so the branches below see the element itself. Both
    // checks come before the one on gaps, so "<D>~" is reported as a negation at the end.
    if (p[pos] == '~') {
      negated = true;
      if (++pos == p.size()) return "negation at the end";
      if (p[pos] == '~') return "negation of a negation";
    }
    char c = p[pos];
    // `negated` is part of the test because the '~' has already been skipped: in "<D>~V" the byte
    // in `c` is 'V' by now.
    if (afterGap && (c == '<' || c == '~' || c == '@' || negated)) return "gap ended by a gap, negation or @";
    // Taken after any '~', so the length measured at the end of the loop covers the element alone.
    std::size_t elementStart = pos;
    if (c == '[') {
      // The letters end at the closing bracket or at the first condition mark. '<', '>' and '['
      // are not looked for, so they are ordinary letters inside a set, as in "[><]".
      std::size_t end = p.find_first_of("]`!", pos + 1);
      if (end == std::string_view::npos) return "set not closed";
      std::string_view letters = p.substr(pos + 1, end - pos - 1);
      if (ExpandedLength(letters) > kMaxSetLetters) return "set of more than 79 letters";
      // Moves `end` from the first condition mark to the byte after the last condition. With no
      // conditions it already stands at ']' and does not move.
      std::string fault = ReadConditions(p, end);
      if (!fault.empty()) return fault;
      // Conditions must be the last thing in a set: a letter after one, as in "[`of`N]", ends here
      // as "set not closed".
      if (end >= p.size() || p[end] != ']') return "set not closed";
      // The second test rules out conditions. For "[$]" at position 0, `end` is 2; in "[$`of`]"
      // ReadConditions has moved it further, so that is an ordinary set with '$' as its letter.
      bool anyWord = letters == "$" && end == pos + 2;
      if (anyWord && negated) return "negated any-word set";
      out->push_back({anyWord ? ElementKind::kAnyWord : ElementKind::kSet, negated});
      pos = end + 1;
    } else if (c == '<') {
      // Read like a set, but ended by '>'. A ']' is just a letter here, so "<C&N#]" runs on in
      // search of its '>' and is reported as not closed.
      std::size_t end = p.find_first_of(">`!", pos + 1);
      if (end == std::string_view::npos) return "gap not closed";
      if (ExpandedLength(p.substr(pos + 1, end - pos - 1)) > kMaxSetLetters) return "gap of more than 79 letters";
      std::string fault = ReadConditions(p, end);
      if (!fault.empty()) return fault;
      if (end >= p.size() || p[end] != '>') return "gap not closed";
      out->push_back({ElementKind::kGap, negated});
      pos = end + 1;
      // Survives into the next turn because the `continue` below skips the reset at the end of the
      // loop. If the pattern ends here, nothing reads it: a gap may be the last element.
      afterGap = true;
      // When class letters follow the gap, the whole run up to the next set, gap, negation,
      // literal or marker is limited, not just the first letter: 255 letters pass and 256 fail.
      // Sets, literals and markers are left to the check at the end of the loop.
      if (pos < p.size() && p[pos] != '[' && !IsConditionMark(p[pos])) {
        std::size_t run = p.find_first_of("`~<[!", pos);
        // No further mark means the run reaches the end of the pattern.
        if (run == std::string_view::npos) run = p.size();
        if (run - pos > kMaxRunAfterGapBytes) return "letter run after a gap longer than 255 bytes";
      }
      // Skips the length check meant for the element that ends a gap as well as the reset of
      // `afterGap`.
      continue;
    } else if (IsConditionMark(c)) {
      // Searches for the same mark that opened the element, so a '!' inside backquotes is plain
      // text and a backquote inside a marker does not close it.
      std::size_t close = p.find(c, pos + 1);
      if (close == std::string_view::npos) return c == '`' ? "literal not closed" : "marker not closed";
      if (close - pos - 1 + (c == '!' ? 1 : 0) > kMaxLiteralBytes) return "literal longer than 399 bytes";
      out->push_back({c == '`' ? ElementKind::kLiteral : ElementKind::kMarker, negated});
      pos = close + 1;
    } else if (c == ']' || c == '>') {
      // Closers are consumed by the set and gap branches, so one met here has no opener. Inside
      // the other kind of bracket they are letters and do not come this way.
      return std::string("stray ") + c;
    } else {
      // One byte is one element. Windows-1251 has one byte per letter, so a Cyrillic class letter
      // takes a single step like a Latin one.
      out->push_back({c == '@' ? ElementKind::kMarkedNoun : ElementKind::kClass, negated});
      ++pos;
    }
    // Looks at the element just added. A class is one byte and needs no check. The brackets count:
    // "<D>[" with 78 letters and "]" is 80 bytes and fails, though 78 letters are within the limit
    // of a set.
    if (afterGap && out->back().kind != ElementKind::kClass && pos - elementStart > kMaxAfterGapBytes)
      return "element after a gap longer than 79 bytes";
    // Only the first element after a gap is restricted; from the second on the ordinary rules
    // apply.
    afterGap = false;
  }
  return "";
}

// Reads a replacement into its elements: one byte each, or a whole
// backquoted text. Returns "" or what is wrong.
std::string ReadReplacement(std::string_view r, std::vector<std::string_view>* out) {
  // The elements are views into `r`, so its bytes must outlive `out`. Elements are appended and
  // `out` is not cleared first; after a fault it still holds those read up to that point.
  std::size_t pos = 0;
  while (pos < r.size()) {
    if (r[pos] == '`') {
      std::size_t close = r.find('`', pos + 1);
      if (close == std::string_view::npos) return "text not closed";
      // Must come before the length check: for "``" the subtraction close - pos - 2 would wrap
      // around and report a text that is too long.
      if (close == pos + 1) return "empty text element";
      // The class or mark byte comes first; the text after it fills the buffer.
      if (close - pos - 2 > kMaxReplacementText) return "text longer than 80 bytes";
      // The backquotes stay in the view. An element "`$`" therefore differs from a bare "$", and
      // Alignment does not take it for a gap.
      out->push_back(r.substr(pos, close - pos + 1));
      pos = close + 1;
    } else {
      // Everything outside backquotes is an element, blanks included: "@`Dвот` $V" has five, the
      // third being the space.
      out->push_back(r.substr(pos, 1));
      ++pos;
    }
  }
  return "";
}

// Whether the replacement's elements line up with the pattern's: no more of
// them than the pattern has, and '$' exactly where the pattern has a gap.
std::string Alignment(const std::vector<Element>& pattern, const std::vector<std::string_view>& replacement) {
  // Also keeps pattern[i] below in range. A shorter replacement is accepted and the pattern
  // elements beyond its end are not compared, so an empty replacement lines up with any pattern.
  if (replacement.size() > pattern.size()) return "replacement longer than the pattern";
  for (std::size_t i = 0; i < replacement.size(); ++i) {
    bool dollar = replacement[i] == "$";
    bool gap = pattern[i].kind == ElementKind::kGap;
    // Positions in the message count from 0. For "~VR<KD>Z" and "@$V" the '$' stands at 1 against
    // the class R, while the gap is at 2, so the message is "element 1 is $ without a gap".
    if (dollar != gap) return "element " + std::to_string(i) + (gap ? " is a gap without $" : " is $ without a gap");
  }
  return "";
}

// For tests that care only about the fault text; the elements read are dropped.
std::string PatternFault(std::string_view p) {
  std::vector<Element> elements;
  return ReadPattern(p, &elements);
}

using namespace zq::literals;

// Checks the number of elements as well as the absence of a fault, since a pattern split in the
// wrong places could still read without one. In "*<P,>ZS" the four are '*', the gap, Z and S.
TEST(RulePatternSyntax, ReadsWhatTheLanguageAllows) {
  struct Case {
    const char* pattern;
    std::size_t elements;
  };
  const Case cases[] = {
      {"N", 1},
      {"<D>V", 2},
      {"[NVEG]~<PV>`of`", 3},
      {"`neither`<$>`nor`", 3},
      {"[`von``vom`]Т"_w1251, 2},  // a set of conditions only, then a class byte
      {"[$]", 1},
      {"t~[]", 2},
      {"[><]", 1},              // inside a set < and > are letters
      {"[N!Р!]V"_w1251, 2},    // a marker condition
      {"[_N]", 1},
      {"\\[#N?]", 2},           // the backslash is a class letter
      {"*<P,>ZS", 4},
      {"X<KD>", 2},             // a gap may end the pattern
      {"!Р!@"_w1251, 2},
      {"~[ ],D,", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    std::vector<Element> elements;
    EXPECT_EQ(ReadPattern(c.pattern, &elements), "");
    EXPECT_EQ(elements.size(), c.elements);
  }
}

// Compares whole messages. ReadPattern stops at the first fault it meets, so each pattern is built
// to reach the intended check before any other.
TEST(RulePatternSyntax, NamesWhatIsWrong) {
  struct Case {
    const char* pattern;
    const char* fault;
  };
  const Case cases[] = {
      {"", "empty pattern"},
      {"N<D", "gap not closed"},
      {"P[N#],<C&N#][^*QJ]", "gap not closed"},  // ']' cannot close a gap
      {"[NV", "set not closed"},
      {"N`of", "literal not closed"},
      {"!Р"_w1251, "marker not closed"},
      {"[`of]", "condition not closed"},
      {"N]", "stray ]"},
      {"N>V", "stray >"},
      {"N~", "negation at the end"},
      {"~~N", "negation of a negation"},
      {"<D><K>V", "gap ended by a gap, negation or @"},
      {"<D>~V", "gap ended by a gap, negation or @"},
      {"~[$]", "negated any-word set"},
      {"[`a``b``c``d``e``f``g``h``i``j``k`]", "more than ten conditions"},
      {"[`0123456789012345678901234567890123456789`]", "condition longer than 39 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(PatternFault(c.pattern), c.fault);
  }
  // The limits are tested from just outside: 80 letters against 79, 400 bytes against 399, 256
  // against 255.
  EXPECT_EQ(PatternFault("[" + std::string(80, 'N') + "]"), "set of more than 79 letters");
  // Of the six underscores only the last stands before an N. That gives five single letters and
  // six `_N`: 5 + 6 * 14 = 89.
  EXPECT_EQ(PatternFault("[" + std::string(6, '_') + "N_N_N_N_N_N]"), "set of more than 79 letters");
  EXPECT_EQ(PatternFault("[_N_N_N_N_N]"), "");  // 70 letters
  EXPECT_EQ(PatternFault("`" + std::string(400, 'a') + "`"), "literal longer than 399 bytes");
  // 80 bytes with the brackets. The 78 letters pass the limit on sets, so it is the limit after a
  // gap that reports.
  EXPECT_EQ(PatternFault("<D>[" + std::string(78, 'N') + "]"), "element after a gap longer than 79 bytes");
  EXPECT_EQ(PatternFault("<D>" + std::string(256, 'N')), "letter run after a gap longer than 255 bytes");
}

// The first pair has five elements on each side, with the gap and the '$' both at position 3.
TEST(RuleReplacementSyntax, ReadsElementsAndLinesThemUpWithThePattern) {
  std::vector<std::string_view> replacement;
  ASSERT_EQ(ReadReplacement("@`Dвот` $V"_w1251, &replacement), "");
  EXPECT_EQ(replacement, (std::vector<std::string_view>{"@", "`Dвот`"_v1251, " ", "$", "V"}));

  std::vector<Element> pattern;
  ASSERT_EQ(ReadPattern("*`here`X<D>V", &pattern), "");
  EXPECT_EQ(Alignment(pattern, replacement), "");

  std::vector<std::string_view> shifted;
  ASSERT_EQ(ReadReplacement("@$V", &shifted), "");
  std::vector<Element> late;
  ASSERT_EQ(ReadPattern("~VR<KD>Z", &late), "");
  EXPECT_EQ(Alignment(late, shifted), "element 1 is $ without a gap");
  // Five elements against the four of "~VR<KD>Z"; the length is compared before any element is.
  EXPECT_EQ(Alignment(late, {"@", "@", "@", "@", "@"}), "replacement longer than the pattern");

  std::vector<std::string_view> ignored;
  EXPECT_EQ(ReadReplacement("@`Dвот"_w1251, &ignored), "text not closed");
  EXPECT_EQ(ReadReplacement("``", &ignored), "empty text element");
  // The D is the class or mark byte and does not count towards the text, so 81 letters are one too
  // many and the 80 of the next line just fit.
  EXPECT_EQ(ReadReplacement("`D" + std::string(81, 'a') + "`", &ignored), "text longer than 80 bytes");
  EXPECT_EQ(ReadReplacement("`D" + std::string(80, 'a') + "`", &ignored), "");
}

// ---------------------------------------------------------------------------
// The tables.

struct Known {
  // The rule's number, matched against LiftedRow::number.
  int rule;
  // The exact message of ReadPattern, ReadReplacement or Alignment. Rewording a message there
  // means rewording it here and in the tables below.
  const char* fault;
};

// What the parameterized tests know about one table. The entries are filled by position, so a new
// field belongs at the end with a default, or all entries must change.
struct TableSpec {
  // Also becomes part of the test name, so it must be unique within its suite and hold only
  // letters, digits and underscores.
  const char* name;
  std::span<const LiftedRow> rows;
  // Written by hand, not derived from the rows, so that it can catch a lost or extra row.
  std::size_t statedCount;
  std::span<const CaseRow> cases;       // the hand-coded cases; none when every action is 0
  std::vector<int> caselessActions;     // named by rules, run the replacement alone
  std::vector<Known> knownFaults;       // rows that do not read or line up as written
  bool casesBesideRules = false;        // the table gives each rule's case on its own row
  bool russianSource = false;           // literal words are Russian (out of Russian)
};

// The list is a static inside a function because the suites are instantiated while globals are
// still being initialized; this way it is built on first use, whatever that order is.
const std::vector<TableSpec>& Tables() {
  static const std::vector<TableSpec> tables = {
      {"enru_synt1", kEnRuSynt1, 365, kEnRuSynt1Cases, {},
       {{40, "element 1 is a gap without $"}}},
      {"enru_synt2", kEnRuSynt2, 253, kEnRuSynt2Cases, {},
       {{142, "element 1 is $ without a gap"}}},
      {"enru_synt3", kEnRuSynt3, 157, kEnRuSynt3Cases, {}, {}},
      {"enru_syntcorr", kEnRuSyntCorr, 14, {}, {}, {}, true},
      {"enru_pretran1", kEnRuPreTran1, 88, kEnRuPreTran1Cases, {12, 30}, {}},
      {"enru_pretran2", kEnRuPreTran2, 184, kEnRuPreTran2Cases, {}, {}},
      {"enru_pretran3", kEnRuPreTran3, 115, kEnRuPreTran3Cases, {22}, {}},
      {"enru_posttran1", kEnRuPostTran1, 30, kEnRuPostTran1Cases, {}, {}},
      {"enru_posttran2", kEnRuPostTran2, 125, kEnRuPostTran2Cases, {79}, {}},
      {"deru_synt1", kDeRuSynt1, 60, kDeRuSynt1Cases, {}, {}},
      {"deru_synt2", kDeRuSynt2, 16, kDeRuSynt2Cases, {}, {}},
      {"deru_syntcorr", kDeRuSyntCorr, 12, kDeRuSyntCorrCases, {}, {}},
      {"deru_synt3", kDeRuSynt3, 31, kDeRuSynt3Cases, {}, {}},
      {"frru_synt1", kFrRuSynt1, 85, kFrRuSynt1Cases, {}, {}},
      {"frru_synt2", kFrRuSynt2, 39, kFrRuSynt2Cases, {}, {}},
      {"frru_synt3", kFrRuSynt3, 4, {}, {}, {}},
      {"frru_syntcorr", kFrRuSyntCorr, 11, kFrRuSyntCorrCases, {}, {}},
      {"deru_pretran1", kDeRuPreTran1, 2, kDeRuPreTran1Cases, {}, {}},
      {"deru_pretran2", kDeRuPreTran2, 4, kDeRuPreTran2Cases, {}, {}},
      {"deru_pretran3", kDeRuPreTran3, 4, kDeRuPreTran3Cases, {}, {}},
      {"deru_posttran", kDeRuPostTran, 5, kDeRuPostTranCases, {}, {}},
      {"frru_pretran1", kFrRuPreTran1, 21, kFrRuPreTran1Cases, {}, {}},
      {"frru_pretran2", kFrRuPreTran2, 6, kFrRuPreTran2Cases, {}, {}},
      {"frru_pretran3", kFrRuPreTran3, 30, kFrRuPreTran3Cases, {}, {{16, "element 2 is $ without a gap"}}},
      {"frru_pretran4", kFrRuPreTran4, 16, kFrRuPreTran4Cases, {}, {{1, "replacement longer than the pattern"}}},
      {"frru_posttran1", kFrRuPostTran1, 2, kFrRuPostTran1Cases, {}, {}},
      {"frru_posttran2", kFrRuPostTran2, 23, kFrRuPostTran2Cases, {}, {}},
  };
  return tables;
}

// The two trailing values are casesBesideRules, then russianSource; the first is spelled out as
// false only to reach the second. With the second set, the test for ASCII literal words is
// skipped.
const std::vector<TableSpec>& FromRussianTables() {
  static const std::vector<TableSpec> tables = {
      {"rude_synt1", kRuDeSynt1, 93, kRuDeSynt1Cases, {}, {}, false, true},
      {"rude_synt2", kRuDeSynt2, 8, kRuDeSynt2Cases, {}, {}, false, true},
      {"rude_synt3", kRuDeSynt3, 6, kRuDeSynt3Cases, {}, {}, false, true},
      {"rude_pretran1", kRuDePreTran1, 10, kRuDePreTran1Cases, {}, {}, false, true},
      {"rude_pretran2", kRuDePreTran2, 10, kRuDePreTran2Cases, {}, {}, false, true},
      {"rude_pretran3", kRuDePreTran3, 12, kRuDePreTran3Cases, {}, {}, false, true},
      {"rude_posttran1", kRuDePostTran1, 22, kRuDePostTran1Cases, {}, {}, false, true},
      {"rude_posttran2", kRuDePostTran2, 18, kRuDePostTran2Cases, {}, {}, false, true},
      {"rufr_synt1", kRuFrSynt1, 85, kRuFrSynt1Cases, {}, {}, false, true},
      {"rufr_synt2", kRuFrSynt2, 1, {}, {}, {}, false, true},
      {"rufr_synt3", kRuFrSynt3, 12, kRuFrSynt3Cases, {}, {}, false, true},
      {"rufr_pretran1", kRuFrPreTran1, 16, kRuFrPreTran1Cases, {}, {}, false, true},
      {"rufr_pretran2", kRuFrPreTran2, 11, kRuFrPreTran2Cases, {}, {}, false, true},
      {"rufr_pretran3", kRuFrPreTran3, 17, kRuFrPreTran3Cases, {}, {}, false, true},
      {"rufr_posttran1", kRuFrPostTran1, 3, kRuFrPostTran1Cases, {}, {}, false, true},
      {"rufr_posttran2", kRuFrPostTran2, 7, kRuFrPostTran2Cases, {}, {}, false, true},
      {"rufr_posttran3", kRuFrPostTran3, 1, kRuFrPostTran3Cases, {}, {}, false, true},
  };
  return tables;
}

// Views the UTF-8 text as plain char, up to its first NUL, for the converter and for messages.
// Reading the bytes through a char pointer is allowed whatever their type; nothing is copied.
std::string_view AsText(const char8_t* text) {
  return {reinterpret_cast<const char*>(text), std::strlen(reinterpret_cast<const char*>(text))};
}

// "78, 82 to 85, 87" -> 78 82 83 84 85 87
std::vector<int> Numbers(std::string_view list) {
  std::vector<int> out;
  // Each item is cut out as a string of its own because sscanf needs a terminated one; without
  // that it would read on into the next item.
  std::string text(list);
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t comma = text.find(',', pos);
    std::string item = text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
    int from = 0;
    int to = 0;
    // Both numbers are read only for a range: "82 to 85" gives 2 and adds 82, 83, 84 and 85. For
    // "78" the result is 1 and the branch below reads the number again. Both ends of a range are
    // included.
    if (std::sscanf(item.c_str(), " %d to %d", &from, &to) == 2) {
      for (int n = from; n <= to; ++n) out.push_back(n);
    } else {
      // An item without a number is reported but does not stop the reading; `from` is still 0
      // then, and 0 goes into the list.
      EXPECT_EQ(std::sscanf(item.c_str(), " %d", &from), 1) << "unreadable list item '" << item << "'";
      out.push_back(from);
    }
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
  return out;
}

// GoogleTest finds this through the type's namespace and prints the table's name for a parameter,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const TableSpec& table, std::ostream* os) { *os << table.name; }

class RuleTable : public testing::TestWithParam<TableSpec> {};

// Names each instance after its table, so that a single table can be picked with a test filter
// instead of by its index.
std::string TableName(const testing::TestParamInfo<TableSpec>& info) { return info.param.name; }

// Two instantiations of one suite: each TEST_P below runs once for each table of either list. The
// prefixes keep the directions apart in the test names.
INSTANTIATE_TEST_SUITE_P(IntoRussian, RuleTable, testing::ValuesIn(Tables()), TableName);
INSTANTIATE_TEST_SUITE_P(OutOfRussian, RuleTable, testing::ValuesIn(FromRussianTables()), TableName);

// The other tests report and look up rules by number, so the numbering is checked here against the
// position. A row dropped in the middle shifts all that follow, and for that reason only the first
// mismatch is reported.
TEST_P(RuleTable, HoldsTheStatedNumberOfRulesNumberedWithoutGaps) {
  const TableSpec& t = GetParam();
  EXPECT_EQ(t.rows.size(), t.statedCount);
  for (std::size_t i = 0; i < t.rows.size(); ++i) {
    if (t.rows[i].number != static_cast<int>(i)) {
      ADD_FAILURE() << "row " << i << " is numbered " << t.rows[i].number;
      break;
    }
  }
}

TEST_P(RuleTable, ConvertsToWindows1251AsIconvDoes) {
  // The conversion itself ran at compile time, and a character that the code
  // page lacks would have stopped the build; glibc checks the bytes.
  const zq_test::CodePage& cp1251 = zq_test::CodePage::Get("WINDOWS-1251");
  // Fatal, because without a working converter the comparisons below would say nothing about the
  // rows.
  ASSERT_TRUE(cp1251.Valid());
  for (const LiftedRow& row : GetParam().rows) {
    SCOPED_TRACE(row.number);
    EXPECT_EQ(cp1251.FromUtf8(std::string(AsText(row.utf8_pattern))), row.pattern);
    EXPECT_EQ(cp1251.FromUtf8(std::string(AsText(row.utf8_replacement))), row.replacement);
  }
}

// Works in both directions: a fault that is not listed fails, and so does a listed one that has
// gone.
TEST_P(RuleTable, PatternsAndReplacementsReadAsWritten) {
  const TableSpec& t = GetParam();
  std::set<int> faulty;
  for (const LiftedRow& row : t.rows) {
    std::vector<Element> pattern;
    std::vector<std::string_view> replacement;
    std::string fault = ReadPattern(row.pattern, &pattern);
    // Each step runs only if the one before found nothing. Alignment needs both lists complete,
    // and a row reports just its first fault.
    if (fault.empty()) fault = ReadReplacement(row.replacement, &replacement);
    if (fault.empty()) fault = Alignment(pattern, replacement);
    if (fault.empty()) continue;
    faulty.insert(row.number);
    auto known = std::find_if(t.knownFaults.begin(), t.knownFaults.end(),
                              [&](const Known& k) { return k.rule == row.number; });
    if (known == t.knownFaults.end()) {
      ADD_FAILURE() << "rule " << row.number << " '" << AsText(row.utf8_pattern) << "' -> '"
                    << AsText(row.utf8_replacement) << "': " << fault;
    } else {
      // A listed row must fail in the listed way; a different fault in the same rule is still an
      // error.
      EXPECT_EQ(fault, known->fault) << "rule " << row.number;
    }
  }
  // Keeps the lists current: once a rule reads, or is no longer in the table, its entry has to go.
  for (const Known& k : t.knownFaults) EXPECT_TRUE(faulty.count(k.rule)) << "rule " << k.rule << " now reads";
}

// Ties the rows and the case list together from both sides: first each line of the list is checked
// against the rows, then each row with an action against the list.
TEST_P(RuleTable, EveryActionHasItsCaseAndEveryCaseItsRules) {
  const TableSpec& t = GetParam();
  if (t.casesBesideRules) GTEST_SKIP() << "the table gives each rule's case on its own row";
  std::map<int, int> actionOf;
  for (const LiftedRow& row : t.rows) actionOf[row.number] = row.action;
  // Gives -1 for a rule the table does not hold, so a case list naming such a rule fails the
  // comparisons below instead of reading an action of 0.
  auto ruleAction = [&](int rule) { return actionOf.count(rule) ? actionOf[rule] : -1; };
  std::set<int> withCase;
  std::set<std::pair<int, int>> listed;  // (action, rule) pairs the case list allows
  for (const CaseRow& c : t.cases) {
    std::vector<int> actions = Numbers(c.actions);
    std::vector<int> rules = Numbers(c.rules);
    for (int a : actions) {
      // The insert fails on a second sight of the action, so an action may stand in just one line
      // of the list, and only once there.
      EXPECT_TRUE(withCase.insert(a).second) << "action " << a << " listed twice";
      // Each action of the line must be used by at least one rule of the same line, or the case
      // would never be reached through them.
      EXPECT_TRUE(std::any_of(rules.begin(), rules.end(), [&](int r) { return ruleAction(r) == a; }))
          << "no rule of '" << c.rules << "' names action " << a;
      // Stores all combinations: actions "16, 17" with rules "78, 82 to 85" give ten pairs, though
      // each rule has just one action. The pairs that no rule uses do no harm, since the rows are
      // looked up below by their actual pair.
      for (int r : rules) listed.insert({a, r});
    }
    // The converse: a rule in the line must have one of the line's actions. With the check above,
    // neither side of the line can name something the other lacks.
    for (int r : rules) {
      EXPECT_TRUE(std::count(actions.begin(), actions.end(), ruleAction(r)))
          << "rule " << r << " has action " << ruleAction(r) << ", its case lists " << c.actions;
    }
  }
  // An action listed as caseless must not have a case too; one of the two entries would be wrong.
  for (int a : t.caselessActions) EXPECT_FALSE(withCase.count(a)) << "action " << a;
  for (const LiftedRow& row : t.rows) {
    // Action 0 means that the rule has no hand-coded case, so there is nothing to look for.
    if (row.action == 0) continue;
    bool caseless = std::count(t.caselessActions.begin(), t.caselessActions.end(), row.action) != 0;
    // Looks up the pair and not just the action: a rule added to the table with an existing action
    // must also be added to that action's line in the list.
    EXPECT_TRUE(caseless || listed.count({row.action, row.number}))
        << "rule " << row.number << " names action " << row.action << ", whose case does not list it";
  }
}

// The row of a rule by its number.
template <std::size_t N>
const LiftedRow& Row(const LiftedRow (&table)[N], int number) {
  // Searches by number instead of indexing, so the byte tests look at the right rule even when the
  // numbering test fails.
  for (const LiftedRow& row : table)
    if (row.number == number) return row;
  // The function returns a reference, so a fatal assertion, which returns void, cannot be used
  // here. The failure is recorded and an empty row is returned for the caller to read; it is
  // static, so the reference stays valid.
  ADD_FAILURE() << "no rule " << number;
  static constexpr LiftedRow kNone{-1, "", "", 0, u8"", u8""};
  return kNone;
}

TEST_P(RuleTable, LiteralWordsAreAscii) {
  // Literal words are source words; the rows go through the Windows-1251
  // converter whatever the source language, which is right for them only
  // while they are ASCII (German and French words are Windows-1252). Out of
  // Russian they are Russian words, which Windows-1251 holds.
  if (GetParam().russianSource) GTEST_SKIP() << "Russian literal words";
  for (const LiftedRow& row : GetParam().rows) {
    // Flipped at each backquote, so it covers both literals and the backquoted conditions inside
    // sets. Class letters and markers between '!' may be Cyrillic and are not checked.
    bool inLiteral = false;
    for (const char* c = row.pattern; *c != '\0'; ++c) {
      if (*c == '`') {
        inLiteral = !inLiteral;
      } else if (inLiteral) {
        // The cast matters where char is signed: there a byte such as 0xE4 is negative and would
        // pass as less than 0x80.
        EXPECT_LT(static_cast<unsigned char>(*c), 0x80) << "rule " << row.number;
      }
    }
  }
}

// The Cyrillic letters of a row that look like Latin ones, where they stand
// for classes (outside backquoted words), each once, in the order met.
std::string CyrillicLookAlikes(const LiftedRow& row) {
  // Held as Windows-1251, one byte per letter, so that single bytes of a row can be searched for
  // in it. As UTF-8 each letter would be two bytes and the search would compare halves of letters.
  static constexpr std::string_view kLookAlikes = "АВЕКМНОРСТХаеорсух"_v1251;
  // Shared by pattern and replacement, so a letter that stands in both is given once, at its place
  // in the pattern.
  std::string found;
  for (const char* text : {row.pattern, row.replacement}) {
    // Starts anew for each text, so the quoting of the pattern cannot carry over into the
    // replacement.
    bool inText = false;
    for (const char* c = text; *c != '\0'; ++c) {
      // The backquote itself is never tested as a letter. All that stands between backquotes is
      // skipped, since Cyrillic is to be expected in the words there.
      if (*c == '`') inText = !inText;
      else if (!inText && kLookAlikes.find(*c) != std::string_view::npos && found.find(*c) == std::string::npos)
        found += *c;
    }
  }
  return found;
}

// Where the tables name their Cyrillic look-alikes, the rows hold exactly
// those, and every other letter that looks Latin is Latin.
TEST(RuleTableRows, HoldTheCyrillicLookAlikesTheirTablesName) {
  const std::string t = "Т"_w1251;
  struct Table {
    const char* name;
    std::span<const LiftedRow> rows;
    // Rule number to the string CyrillicLookAlikes gives for it. The order of the entries below
    // does not matter, as the map sorts them.
    std::map<int, std::string> expected;
  };
  const Table tables[] = {
      {"frru_synt1", kFrRuSynt1,
       {{2, t}, {5, t}, {7, t}, {8, t}, {14, t}, {15, t}, {16, t}, {24, t}, {25, t}, {51, t}, {58, t}, {60, t},
        {70, t}, {32, t}, {43, t}, {66, t}, {77, t}, {36, "К"_w1251}, {48, "А"_w1251}}},
      {"frru_synt2", kFrRuSynt2, {{3, "К"_w1251}, {5, "К"_w1251}, {20, t}, {38, t}}},
      {"frru_syntcorr", kFrRuSyntCorr, {}},
      {"frru_pretran1", kFrRuPreTran1, {}},
      {"frru_pretran2", kFrRuPreTran2, {{5, "А"_w1251}}},
      {"frru_pretran3", kFrRuPreTran3, {}},
      {"frru_pretran4", kFrRuPreTran4, {}},
      {"frru_posttran1", kFrRuPostTran1, {}},
      {"frru_posttran2", kFrRuPostTran2, {}},
  };
  for (const Table& table : tables) {
    SCOPED_TRACE(table.name);
    std::map<int, std::string> found;
    for (const LiftedRow& row : table.rows) {
      std::string letters = CyrillicLookAlikes(row);
      // Rows without look-alikes are left out, so comparing the two maps finds both an unexpected
      // Cyrillic letter and one that should be there but is Latin. An empty expectation means that
      // no row of the table may have any.
      if (!letters.empty()) found[row.number] = letters;
    }
    EXPECT_EQ(found, table.expected);
  }
}

// Turns text into unsigned byte values, so that 0xC4 compares as 196 and not as a negative char,
// and a failure prints numbers instead of letters that look the same.
std::vector<int> Bytes(std::string_view text) {
  std::vector<int> out;
  for (char c : text) out.push_back(static_cast<unsigned char>(c));
  return out;
}

// A few rows by their bytes: the letters that look alike stay apart, and
// the characters that C++ escapes come through.
TEST(RuleTableRows, KeepCyrillicAndLatinLookAlikesApart) {
  // Both ends of the pattern look like T: the first is the Latin letter, the last is Cyrillic
  // 0xD2.
  EXPECT_EQ(Bytes(Row(kEnRuSynt1, 93).pattern), (std::vector<int>{'T', 0xC4, 0xD2}));  // TДТ
  EXPECT_EQ(Bytes(Row(kEnRuSynt1, 151).pattern), (std::vector<int>{0xC5}));           // Е, not E
  EXPECT_EQ(Bytes(Row(kEnRuSynt1, 288).pattern), (std::vector<int>{0xC9, '[', ',', 0xD1, '-', ']', '[', 'N', 'Z', ']'}));
  EXPECT_EQ(Bytes(Row(kEnRuSynt1, 13).pattern),
            (std::vector<int>{'[', 'N', 'V', 'A', ']', '~', '[', 0xF5, 0xF3, 'w', ']'}));  // х and у
  // The backslash and the '?' are single bytes of the pattern; the escapes needed to write them in
  // a C++ literal must not be left in it.
  EXPECT_EQ(Bytes(Row(kEnRuSynt1, 14).pattern), (std::vector<int>{'\\', '[', '#', 'N', 0xC9, '?', ']'}));
  EXPECT_EQ(Bytes(Row(kEnRuSynt1, 4).pattern), (std::vector<int>{'[', 'Q', 0xC3, '(', 'c', '"', 0xF5, ']', 'G'}));
  // The text element keeps its backquotes and its leading Latin y, followed by three Cyrillic
  // letters of one byte each. The blank after it must survive, as it is an element of its own.
  EXPECT_EQ(Bytes(Row(kEnRuSynt1, 306).replacement), (std::vector<int>{'@', '`', 'y', 0xE2, 0xEE, 0xF2, '`', ' '}));
  EXPECT_EQ(Bytes(Row(kEnRuSynt1, 8).replacement), std::vector<int>{});  // action only
}

}  // namespace
