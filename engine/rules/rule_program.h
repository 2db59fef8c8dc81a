#pragma once

// A rule pattern compiled into steps (see parser_match.cpp for the pattern
// language). The plain matcher reads the pattern text at every call:
// letters walked byte by byte, conditions and literals copied into fixed
// buffers, a gap's ending element cut again. A table row is tried at many
// positions of every sentence, so its pattern is read once per process
// into the steps below, letter sets as 256-bit masks, and
// CParser::MatchProgram runs them. Both give the same answer for every
// pattern and sentence; the plain matcher stays for patterns seen once
// (dictionary contexts) and as the oracle of the tests.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_api.h"
#include "engine/rules/rule_prefix.h"

namespace zq::rules {

// The conditions of a set or gap, as the condition tests take them.
struct ProgramConditions {
  char slots[10][40] = {};
  short count = 0;
};

// One step of a compiled pattern, packed so that a row's steps lie one
// after another in a few cache lines: the letters as bare mask words, the
// texts and conditions as pointers into the program that owns them.
struct PatternStep {
  enum Kind : std::uint8_t {
    kClass,       // the word's class is `letter`
    kSet,         // the class is in `letters` (any class when `emptySet`), with conditions
    kAnyWord,     // a word is there; a negation before it waits for the next step
    kLiteral,     // the tested word is `text`
    kMarker,      // the tested word's translation holds `text` (its ')' included)
    kMarkedNoun,  // a noun with the marked-noun flag
    kGap,         // a gap of `letters`, ended by the element `end`
    kPresent,     // a word is there (a negation with no element after it)
    kGapEndSet,   // the letters of the set that ends the gap of the step before
  };
  // What ends a gap.
  enum EndKind : std::uint8_t { kEndSet, kEndLiteral, kEndMarker, kEndRun };

  Kind kind = kClass;
  bool negated = false;
  unsigned char letter = 0;
  bool emptySet = false;      // a set with no letters; a gap with no letters
  bool gapUnchecked = false;  // a gap whose letters begin with '$'
  EndKind endKind = kEndSet;  // a gap ending in a set has a kGapEndSet step after it
  std::uint16_t textLength = 0;
  const char* text = nullptr;              // a literal, a marker, or the letter run that ends a gap
  ProgramConditions* conditions = nullptr;  // none when null
  std::uint64_t letters[4] = {};           // the set's or the gap's letters, a bit per class

  bool Has(unsigned char c) const { return ((letters[c >> 6] >> (c & 63)) & 1) != 0; }
};

class ZQENGINE_API PatternProgram {
 public:
  // Compiles the pattern; a malformed one compiles to a program that never
  // matches, which is what the plain matcher answers for it wherever it
  // gets to the fault (no match can end before the pattern's end).
  explicit PatternProgram(const char* pattern);
  PatternProgram(const PatternProgram&) = delete;
  PatternProgram& operator=(const PatternProgram&) = delete;

  bool Never() const { return never_; }
  bool Empty() const { return steps_.empty(); }
  const std::vector<PatternStep>& Steps() const { return steps_; }

 private:
  // False for a malformed pattern.
  bool Compile(const char* pattern);

  std::vector<PatternStep> steps_;
  // What the steps point at; neither moves once compiled.
  std::vector<ProgramConditions> conditions_;
  std::string texts_;
  bool never_ = false;
};

// The key that tells a row's pattern text from another that once stood at
// the same address.
constexpr std::uint64_t PatternKey(const char* p) {
  std::uint64_t h = 1469598103934665603ull;
  for (; *p != '\0'; ++p) {
    h ^= static_cast<unsigned char>(*p);
    h *= 1099511628211ull;
  }
  return h;
}

// The compiled program of a pattern, made at its first use in the process
// and kept for the process's life (a program is only read once made).
// `key` is PatternKey(pattern): a text rewritten in place since it was
// compiled is compiled again. ProgramOf looks in a cache of the thread
// first; SharedProgramOf takes a lock.
ZQENGINE_API PatternProgram& ProgramOf(const char* pattern, std::uint64_t key);
ZQENGINE_API PatternProgram& SharedProgramOf(const char* pattern, std::uint64_t key);

// Which matcher the table rows use: the compiled programs, the plain
// matcher, or both with every answer compared (a difference aborts with
// the pattern and the class string). The environment variable
// ZQ_RULE_MATCHER=plain|checked chooses one for a whole run of a program.
enum class MatcherMode { kCompiled, kPlain, kChecked };
ZQENGINE_API MatcherMode RowMatcher();
ZQENGINE_API void SetRowMatcher(MatcherMode mode);

}  // namespace zq::rules
