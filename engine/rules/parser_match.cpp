// The rule pattern matcher.
//
// A pattern describes a run of consecutive words by their class letters:
//
//   X          the word's class is the letter X (any byte not below)
//   ~E         the element E does not hold (one element)
//   [XYZ]      the class is one of the letters; [] any class
//   [XY`w`!m!] ... and the tested word is the literal w or its translation
//              holds the marker "m)"; conditions follow one another directly
//   [$]        any word (a word must be present)
//   `word`     the tested word's source text (ASCII case ignored) or headword
//   !text!     the tested word's translation contains "text)"
//   @          a noun with the marked-noun grammar flag
//   <XY>E      a gap of words of the classes XY (possibly none) up to the
//              first word where E holds; <$> any gap; E a set, literal,
//              marker or run of letters
//
// Inside a set or gap `_N` stands for the nominal letters. The tested word
// is the word's `head` when set. The match is one left-to-right pass with
// no backtracking; a gap ends at the first place where its ending element
// holds. The element buffers are fixed: an element longer than its buffer
// makes the pattern fail, since patterns also come from dictionary data.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/char_class.h"
#include "common/misc_compare.h"
#include "common/russian_bits.h"
#include "common/source_bits.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/parser_base.h"
#include "engine/rules/rule_program.h"

using namespace zq::cls;

namespace {

constexpr std::size_t kSetLetters = 80;    // letters of a set or gap, NUL included
constexpr std::size_t kLiteralSize = 400;  // a literal or marker text with its ')' and NUL
constexpr std::size_t kGapEndSet = 80;     // the letters of a set that ends a gap
constexpr std::size_t kGapEndRun = 256;    // a letter run that ends a gap

// The letters and conditions of a set or gap.
// Made for every element the matcher reads, so only what is read before it
// is written gets cleared: the letters up to `count` (ReadLetters ends them
// with a NUL) and the first `conditionCount` conditions.
struct SetElement {
  SetElement() { letters[0] = '\0'; }
  char letters[kSetLetters];
  std::size_t count = 0;  // letters
  PatternConditions conditions;
  short conditionCount = 0;
};

bool IsPatternQuote(char c) { return c == '`' || c == '!'; }

// Walks the letters from p up to the element's `close` (']' or '>'), the
// quote of a condition or the end, handing each to `add` with `_N` as the
// run of the nominal letters; `count` counts them. False when they would
// not fit in a set's buffer.
template <class Add>
bool ScanLetters(const char*& p, char close, std::size_t& count, Add&& add) {
  while (*p != '\0' && *p != close && !IsPatternQuote(*p)) {
    const bool nominal = p[0] == '_' && p[1] == 'N';
    const std::string_view run = nominal ? kNominalSet : std::string_view(p, 1);
    if (count + run.size() >= kSetLetters) return false;
    add(run);
    count += run.size();
    p += nominal ? 2 : 1;
  }
  return true;
}

// Reads the letters into the element. False when they do not fit.
bool ReadLetters(const char*& p, char close, SetElement& e) {
  if (!ScanLetters(p, close, e.count, [&e](std::string_view run) {
        std::memcpy(e.letters + e.count, run.data(), run.size());
      }))
    return false;
  e.letters[e.count] = '\0';
  return true;
}

// What the matcher needs of the letters of a set, read without keeping them.
struct SetLetters {
  std::size_t count = 0;
  char first = '\0';
  bool has = false;  // the tested class is among them (a word without a class never is)
};

// The walk of ScanLetters, written out: every set of every rule tried
// passes through here.
bool TestLetters(const char*& p, unsigned char cls, SetLetters& t) {
  while (*p != '\0' && *p != ']' && !IsPatternQuote(*p)) {
    if (p[0] == '_' && p[1] == 'N') {
      if (t.count + kNominalSet.size() >= kSetLetters) return false;
      if (t.count == 0) t.first = kNominalSet[0];
      if (cls != 0 && kNominalSet.find(static_cast<char>(cls)) != std::string_view::npos) t.has = true;
      t.count += kNominalSet.size();
      p += 2;
      continue;
    }
    if (t.count + 1 >= kSetLetters) return false;
    if (t.count == 0) t.first = *p;
    if (cls != 0 && static_cast<unsigned char>(*p) == cls) t.has = true;
    ++t.count;
    ++p;
  }
  return true;
}

// Reads the conditions that follow the letters: each opens with a backquote
// or '!' and closes with the next one; a '!' close is a marker condition
// and keeps a ')'. False when one is unterminated or too long.
bool ReadConditions(const char*& p, SetElement& e) {
  while (IsPatternQuote(*p)) {
    const char* body = p + 1;
    const char* close = std::strpbrk(body, "`!");
    if (close == nullptr || e.conditionCount >= kPatternMaxConditions) return false;
    std::size_t n = static_cast<std::size_t>(close - body);
    bool marker = *close == '!';
    if (n + (marker ? 1 : 0) >= kPatternConditionSize) return false;
    char* slot = e.conditions[e.conditionCount++];
    std::memcpy(slot, body, n);
    if (marker) slot[n++] = ')';
    slot[n] = '\0';
    p = close + 1;
  }
  return true;
}

// Copies the text between the quote at p and the next same quote into out,
// with `suffix` appended; p moves past the closing quote. False when it is
// unterminated or too long.
bool ReadQuoted(const char*& p, char* out, std::size_t size, const char* suffix) {
  const char* close = std::strchr(p + 1, *p);
  if (close == nullptr) return false;
  std::size_t n = static_cast<std::size_t>(close - p - 1);
  std::size_t extra = std::strlen(suffix);
  if (n + extra >= size) return false;
  std::memcpy(out, p + 1, n);
  std::memcpy(out + n, suffix, extra + 1);
  p = close + 1;
  return true;
}

bool TranslationHolds(const in_word* w, const char* text) {
  return w->tran != nullptr && std::strstr(w->tran, text) != nullptr;
}

// An animate noun, by its source or its Russian grammar.
bool IsMarkedNoun(const in_word* w) {
  return w->cls == kNoun && (zq::Has(w, zq::src::kAnimate) || zq::Has(w, zq::ru::kAnimate));
}

}  // namespace

short CParser::IsWord(const in_word* w, const char* text) {
  if (w == nullptr || text == nullptr) return 0;
  // The rules test each word against many literals and nearly all differ
  // in the first letter: settle those here, before the two comparisons.
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  const bool lemmaMay = w->lemma != nullptr && w->lemma[0] == text[0];
  if (!lemmaMay && upper(w->text[0]) != upper(text[0])) return 0;
  if (zq::AsciiEqualNoCase(w->text, text)) return 1;
  return w->lemma != nullptr && std::strcmp(w->lemma, text) == 0 ? 1 : 0;
}

short CFromRuParser::IsWord(const in_word* w, const char* text) {
  if (w == nullptr || text == nullptr) return 0;
  if (strruansiicmp(w->text, text) == 0) return 1;
  return w->lemma != nullptr && std::strcmp(w->lemma, text) == 0 ? 1 : 0;
}

short CParser::IsRuLetter(unsigned char ch) { return isruansialpha(ch) ? 1 : 0; }
short CFromRuParser::IsRuLetter(unsigned char) { return 1; }

short CParser::AllInSet(const char* letters, const char* run) {
  for (; *run != '\0'; ++run)
    if (std::strchr(letters, *run) == nullptr) return 0;
  return 1;
}

short CParser::AnyInSet(const char* letters, const char* run) {
  for (; *run != '\0'; ++run)
    if (std::strchr(letters, *run) != nullptr) return 1;
  return 0;
}

short CParser::CheckWordConditions(short pos, PatternConditions conditions, short count) {
  const in_word* w = ViewWord(pos);
  if (w == nullptr) return 0;
  const in_word* t = TestedWord(w);
  for (short k = 0; k < count; ++k) {
    const char* c = conditions[k];
    if (std::strchr(c, ')') != nullptr && TranslationHolds(t, c)) return 1;
    if (IsWord(t, c)) return 1;
  }
  return 0;
}

short CParser::CheckGapConditions(short pos, short length, PatternConditions conditions, short count) {
  for (short k = 0; k < length; ++k)
    if (!CheckWordConditions(static_cast<short>(pos + k), conditions, count)) return 0;
  return 1;
}

short CParser::MatchWordPattern(short start, const char* pattern) {
  return MatchPattern(words, cls_string, start, word_count, pattern);
}

short CParser::MatchGroupPattern(short start, const char* pattern) {
  return MatchPattern(groups, group_string, start, group_count, pattern);
}

int CParser::FindGapEnd(const char*& p, in_word** wordArray, char* classes, int pos, int bound, int& endLength,
                        bool& isRun) {
  char text[kLiteralSize];
  endLength = 1;
  isRun = false;
  if (*p == '[') {
    // A set, read as plain letters.
    const char* close = std::strchr(p + 1, ']');
    std::size_t count = close != nullptr ? static_cast<std::size_t>(close - p - 1) : std::strlen(p + 1);
    if (count >= kGapEndSet) return -2;
    const char* letters = p + 1;
    p = close != nullptr ? close + 1 : p + 1 + count;
    for (int k = pos; k < bound && classes[k] != '\0' && wordArray[k] != nullptr; ++k)
      if (count > 0 && std::memchr(letters, classes[k], count) != nullptr) return k;
    return -1;
  }
  if (IsPatternQuote(*p)) {
    bool marker = *p == '!';
    if (!ReadQuoted(p, text, sizeof text, marker ? ")" : "")) return -2;
    for (int k = pos; k < bound && wordArray[k] != nullptr; ++k) {
      const in_word* t = TestedWord(wordArray[k]);
      if (marker ? TranslationHolds(t, text) : IsWord(t, text) != 0) return k;
    }
    return -1;
  }
  // A run of letters, up to the next element that is not a letter; it
  // must lie wholly below the bound.
  std::size_t runLength = std::strcspn(p, "`~<[!");
  if (runLength >= kGapEndRun) return -2;
  char run[kGapEndRun];
  std::memcpy(run, p, runLength);
  run[runLength] = '\0';
  p += runLength;
  endLength = static_cast<int>(runLength);
  isRun = true;
  const char* found = std::strstr(classes + pos, run);
  if (found == nullptr || found - classes + static_cast<int>(runLength) > bound) return -1;
  return static_cast<int>(found - classes);
}

int CParser::NextGapEnd(const char*& scan, in_word** wordArray, char* classes, int pos, int bound, int& endLength,
                        bool& isRun) {
  while (*scan != '\0') {
    if (IsPatternQuote(*scan)) {
      const char* close = std::strchr(scan + 1, *scan);
      if (close == nullptr) return -2;
      scan = close + 1;
    } else if (*scan == '[') {
      ++scan;
      SetElement set;
      if (!ReadLetters(scan, ']', set) || !ReadConditions(scan, set)) return -2;
      if (*scan == ']') ++scan;
    } else if (*scan == '<') {
      ++scan;
      SetElement gap;
      if (!ReadLetters(scan, '>', gap) || !ReadConditions(scan, gap) || *scan != '>') return -2;
      ++scan;
      return FindGapEnd(scan, wordArray, classes, pos, bound, endLength, isRun);
    } else {
      ++scan;
    }
  }
  return -3;
}

short CParser::MatchPattern(in_word** wordArray, char* classes, short start, short n, const char* pattern) {
  if (wordArray == nullptr || classes == nullptr || pattern == nullptr || start < 0) return 0;
  // An empty pattern "ends" before its start anywhere, the end of the
  // array too; any other fails there. (The rule loop has already turned
  // away the positions whose class the first element refuses.)
  if (pattern[0] != '\0' && start >= n) return 0;
  // The condition tests read the array being matched.
  ViewScope scope(*this, wordArray);

  if (n > kParserArraySize - 1) n = kParserArraySize - 1;
  int pos = start;
  bool negated = false;
  const char* p = pattern;
  char text[kLiteralSize];

  for (;;) {
    if (*p == '\0') return static_cast<short>(pos - 1);
    if (pos >= n || wordArray[pos] == nullptr) return 0;
    const in_word* w = wordArray[pos];
    const unsigned char cls = static_cast<unsigned char>(classes[pos]);
    bool holds = false;
    int consumed = 1;

    switch (*p) {
      case '~':
        negated = true;
        ++p;
        continue;

      case '[': {
        ++p;
        SetElement set;  // its conditions
        SetLetters letters;
        if (!TestLetters(p, cls, letters) || !ReadConditions(p, set)) return 0;
        if (*p == ']') {
          ++p;
        } else if (*p != '\0') {
          return 0;  // letters after a condition
        }
        if (letters.count == 1 && letters.first == '$' && set.conditionCount == 0) {
          // Any word; a negation before it waits for the next element.
          ++pos;
          continue;
        }
        bool inSet = letters.count == 0 || letters.has;
        if (negated) inSet = letters.count == 0 || !letters.has;
        bool meets = true;
        if (set.conditionCount > 0) {
          bool any = CheckWordConditions(static_cast<short>(pos), set.conditions, set.conditionCount) != 0;
          meets = negated ? !any : any;
        }
        holds = inSet && meets;
        negated = false;
        break;
      }

      case '`':
        if (!ReadQuoted(p, text, sizeof text, "")) return 0;
        holds = (IsWord(TestedWord(w), text) != 0) != negated;
        break;

      case '!':
        if (!ReadQuoted(p, text, sizeof text, ")")) return 0;
        holds = TranslationHolds(TestedWord(w), text) != negated;
        break;

      case '@':
        ++p;
        holds = IsMarkedNoun(w) != negated;
        break;

      case '<': {
        ++p;
        SetElement gap;
        if (!ReadLetters(p, '>', gap) || !ReadConditions(p, gap) || *p != '>') return 0;
        ++p;
        int endLength = 1;
        bool isRun = false;
        int end = FindGapEnd(p, wordArray, classes, pos, n, endLength, isRun);
        if (end < 0) return 0;

        if (end == pos) {
          if (negated) return 0;
        } else if (gap.letters[0] != '$') {
          // The gap's own letters, as a run of the class string.
          char saved = classes[end];
          classes[end] = '\0';
          bool ok = true;
          if (gap.count > 0) {
            ok = negated ? AnyInSet(gap.letters, classes + pos) == 0 : AllInSet(gap.letters, classes + pos) != 0;
          }
          classes[end] = saved;
          if (ok && gap.conditionCount > 0) {
            short r = CheckGapConditions(static_cast<short>(pos), static_cast<short>(end - pos), gap.conditions,
                                         gap.conditionCount);
            ok = negated ? r == 0 : r != 0;
          }
          if (!ok) return 0;
        }
        holds = true;
        negated = false;
        consumed = end - pos + endLength;
        break;
      }

      default:
        holds = (cls == static_cast<unsigned char>(*p)) != negated;
        ++p;
        break;
    }

    if (!holds) return 0;
    negated = false;
    pos += consumed;
  }
}

// ---- Compiled programs. ----
//
// The compiler reads a pattern with the plain matcher's own readers, in the
// plain matcher's order, so both cut it into the same elements; each
// element's test then runs on masks and kept texts.

static_assert(sizeof(zq::rules::ProgramConditions::slots) == sizeof(PatternConditions));

namespace zq::rules {

PatternProgram::PatternProgram(const char* pattern) {
  if (pattern == nullptr || !Compile(pattern)) {
    never_ = true;
    steps_.clear();
    conditions_.clear();
    texts_.clear();
  }
}

bool PatternProgram::Compile(const char* pattern) {
  // The steps point into conditions_ and texts_ once both are complete;
  // until then they are noted by place.
  constexpr std::size_t kNone = ~std::size_t{0};
  struct Refs {
    std::size_t conditions = kNone, text = kNone;
  };
  std::vector<Refs> refs;
  auto push = [this, &refs](const PatternStep& s, Refs r = {}) {
    steps_.push_back(s);
    refs.push_back(r);
  };
  auto keep = [this](const SetElement& e) {
    if (e.conditionCount == 0) return kNone;
    ProgramConditions& c = conditions_.emplace_back();
    for (short k = 0; k < e.conditionCount; ++k) std::memcpy(c.slots[k], e.conditions[k], sizeof c.slots[k]);
    c.count = e.conditionCount;
    return conditions_.size() - 1;
  };
  auto keepText = [this](PatternStep& s, const char* text, std::size_t length) {
    const std::size_t at = texts_.size();
    texts_.append(text, length);
    texts_.push_back('\0');
    s.textLength = static_cast<std::uint16_t>(length);
    return at;
  };
  auto setLetters = [](std::uint64_t* bits, const char* letters, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
      const auto c = static_cast<unsigned char>(letters[k]);
      bits[c >> 6] |= std::uint64_t{1} << (c & 63);
    }
  };
  const char* p = pattern;
  bool negated = false;
  char text[kLiteralSize];
  while (*p != '\0') {
    PatternStep s;
    Refs r;
    PatternStep endSet;  // the letters that end a gap, when a set does
    bool hasEndSet = false;
    switch (*p) {
      case '~':
        // The negation's own test that a word is there matters only
        // when no element follows it.
        negated = true;
        ++p;
        if (*p == '\0') {
          s.kind = PatternStep::kPresent;
          push(s);
        }
        continue;

      case '[': {
        ++p;
        SetElement set;
        if (!ReadLetters(p, ']', set) || !ReadConditions(p, set)) return false;
        if (*p == ']') {
          ++p;
        } else if (*p != '\0') {
          return false;
        }
        if (set.count == 1 && set.letters[0] == '$' && set.conditionCount == 0) {
          s.kind = PatternStep::kAnyWord;  // the negation waits for the next element
          push(s);
          continue;
        }
        s.kind = PatternStep::kSet;
        s.emptySet = set.count == 0;
        setLetters(s.letters, set.letters, set.count);
        r.conditions = keep(set);
        break;
      }

      case '`':
      case '!': {
        const bool marker = *p == '!';
        if (!ReadQuoted(p, text, sizeof text, marker ? ")" : "")) return false;
        s.kind = marker ? PatternStep::kMarker : PatternStep::kLiteral;
        r.text = keepText(s, text, std::strlen(text));
        break;
      }

      case '@':
        ++p;
        s.kind = PatternStep::kMarkedNoun;
        break;

      case '<': {
        ++p;
        SetElement gap;
        if (!ReadLetters(p, '>', gap) || !ReadConditions(p, gap) || *p != '>') return false;
        ++p;
        s.kind = PatternStep::kGap;
        s.emptySet = gap.count == 0;
        s.gapUnchecked = gap.letters[0] == '$';
        setLetters(s.letters, gap.letters, gap.count);
        r.conditions = keep(gap);
        // The ending element, read as FindGapEnd reads it.
        if (*p == '[') {
          const char* close = std::strchr(p + 1, ']');
          const std::size_t count =
              close != nullptr ? static_cast<std::size_t>(close - p - 1) : std::strlen(p + 1);
          // An empty set ends no gap.
          if (count >= kGapEndSet || count == 0) return false;
          s.endKind = PatternStep::kEndSet;
          endSet.kind = PatternStep::kGapEndSet;
          setLetters(endSet.letters, p + 1, count);
          hasEndSet = true;
          p = close != nullptr ? close + 1 : p + 1 + count;
        } else if (IsPatternQuote(*p)) {
          const bool marker = *p == '!';
          if (!ReadQuoted(p, text, sizeof text, marker ? ")" : "")) return false;
          s.endKind = marker ? PatternStep::kEndMarker : PatternStep::kEndLiteral;
          r.text = keepText(s, text, std::strlen(text));
        } else {
          const std::size_t runLength = std::strcspn(p, "`~<[!");
          if (runLength >= kGapEndRun) return false;
          s.endKind = PatternStep::kEndRun;
          r.text = keepText(s, p, runLength);
          p += runLength;
        }
        break;
      }

      default:
        s.kind = PatternStep::kClass;
        s.letter = static_cast<unsigned char>(*p++);
        break;
    }
    s.negated = negated;
    negated = false;
    push(s, r);
    if (hasEndSet) push(endSet);
  }
  for (std::size_t k = 0; k < steps_.size(); ++k) {
    if (refs[k].conditions != kNone) steps_[k].conditions = &conditions_[refs[k].conditions];
    if (refs[k].text != kNone) steps_[k].text = texts_.data() + refs[k].text;
  }
  return true;
}

namespace {

// The programs of this thread by pattern address: open addressing over a
// power-of-two table, and the last one found in front of it (the rule
// loops try one row at many starts in a row).
class ProgramCache {
 public:
  PatternProgram& Of(const char* pattern, std::uint64_t key) {
    if (pattern == lastPattern_ && key == lastKey_) return *last_;
    Slot& slot = Find(pattern);
    if (slot.pattern == nullptr) {
      slot.pattern = pattern;
      slot.key = key;
      slot.program = &SharedProgramOf(pattern, key);
      PatternProgram* found = slot.program;
      if (++used_ * 2 > slots_.size()) Grow();
      return Remember(pattern, key, found);
    }
    if (slot.key != key) {
      // Another text at the same address.
      slot.key = key;
      slot.program = &SharedProgramOf(pattern, key);
    }
    return Remember(pattern, key, slot.program);
  }

 private:
  struct Slot {
    const char* pattern = nullptr;
    std::uint64_t key = 0;
    PatternProgram* program = nullptr;
  };

  Slot& Find(const char* pattern) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t h = static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(pattern) * 0x9E3779B97F4A7C15ull) >> 32);
    for (;; h = (h + 1) & mask) {
      Slot& slot = slots_[h & mask];
      if (slot.pattern == pattern || slot.pattern == nullptr) return slot;
    }
  }

  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (Slot& s : old)
      if (s.pattern != nullptr) Find(s.pattern) = std::move(s);
  }

  PatternProgram& Remember(const char* pattern, std::uint64_t key, PatternProgram* program) {
    lastPattern_ = pattern;
    lastKey_ = key;
    last_ = program;
    return *program;
  }

  std::vector<Slot> slots_ = std::vector<Slot>(1024);
  std::size_t used_ = 0;
  const char* lastPattern_ = nullptr;
  std::uint64_t lastKey_ = 0;
  PatternProgram* last_ = nullptr;
};

// -1 until the environment has been read.
std::atomic<int> g_rowMatcher{-1};

}  // namespace

PatternProgram& ProgramOf(const char* pattern, std::uint64_t key) {
  thread_local ProgramCache cache;
  return cache.Of(pattern, key);
}

PatternProgram& SharedProgramOf(const char* pattern, std::uint64_t key) {
  // Every program made, by pattern address and key; none is ever dropped,
  // so the references handed out stay good (a text rewritten in place
  // gets a program of its own beside the old one).
  struct Store {
    std::mutex lock;
    std::unordered_map<const char*, std::vector<std::unique_ptr<PatternProgram>>> byAddress;
    std::unordered_map<const PatternProgram*, std::uint64_t> keys;
  };
  static Store* store = new Store;  // never destroyed: threads may match until the process ends
  std::lock_guard<std::mutex> hold(store->lock);
  auto& made = store->byAddress[pattern];
  for (const auto& program : made)
    if (store->keys[program.get()] == key) return *program;
  made.push_back(std::make_unique<PatternProgram>(pattern));
  store->keys[made.back().get()] = key;
  return *made.back();
}

MatcherMode RowMatcher() {
  int mode = g_rowMatcher.load(std::memory_order_relaxed);
  if (mode < 0) {
    const char* env = std::getenv("ZQ_RULE_MATCHER");
    MatcherMode m = MatcherMode::kCompiled;
    if (env != nullptr && std::strcmp(env, "plain") == 0) m = MatcherMode::kPlain;
    if (env != nullptr && std::strcmp(env, "checked") == 0) m = MatcherMode::kChecked;
    mode = static_cast<int>(m);
    g_rowMatcher.store(mode, std::memory_order_relaxed);
  }
  return static_cast<MatcherMode>(mode);
}

void SetRowMatcher(MatcherMode mode) { g_rowMatcher.store(static_cast<int>(mode), std::memory_order_relaxed); }

}  // namespace zq::rules

short CParser::MatchProgram(in_word** wordArray, char* classes, short start, short n,
                            zq::rules::PatternProgram& program) {
  if (program.Never()) return 0;
  return MatchSteps(wordArray, classes, start, n, program.Steps().data(), program.Steps().size());
}

short CParser::MatchSteps(in_word** wordArray, char* classes, short start, short n,
                          const zq::rules::PatternStep* steps, std::size_t count) {
  using zq::rules::PatternStep;
  if (wordArray == nullptr || classes == nullptr || start < 0) return 0;
  if (count != 0 && start >= n) return 0;
  ViewScope scope(*this, wordArray);
  if (n > kParserArraySize - 1) n = kParserArraySize - 1;
  int pos = start;
  for (const PatternStep* step = steps; step != steps + count; ++step) {
    const PatternStep& s = *step;
    if (pos >= n || wordArray[pos] == nullptr) return 0;
    const in_word* w = wordArray[pos];
    const auto cls = static_cast<unsigned char>(classes[pos]);
    switch (s.kind) {
      case PatternStep::kClass:
        if ((cls == s.letter) == s.negated) return 0;
        ++pos;
        break;
      case PatternStep::kSet: {
        // No set holds the blank class 0.
        if (!s.emptySet && s.Has(cls) == s.negated) return 0;
        if (s.conditions != nullptr) {
          zq::rules::ProgramConditions& c = *s.conditions;
          if ((CheckWordConditions(static_cast<short>(pos), c.slots, c.count) != 0) == s.negated) return 0;
        }
        ++pos;
        break;
      }
      case PatternStep::kAnyWord:
        ++pos;
        break;
      case PatternStep::kPresent:
      case PatternStep::kGapEndSet:  // read with its gap
        break;
      case PatternStep::kLiteral:
        if ((IsWord(TestedWord(w), s.text) != 0) == s.negated) return 0;
        ++pos;
        break;
      case PatternStep::kMarker:
        if (TranslationHolds(TestedWord(w), s.text) == s.negated) return 0;
        ++pos;
        break;
      case PatternStep::kMarkedNoun:
        if (IsMarkedNoun(w) == s.negated) return 0;
        ++pos;
        break;
      case PatternStep::kGap: {
        int end = -1;
        int endLength = 1;
        switch (s.endKind) {
          case PatternStep::kEndSet: {
            const PatternStep& ends = step[1];  // its kGapEndSet step
            for (int k = pos; k < n && classes[k] != '\0' && wordArray[k] != nullptr; ++k)
              if (ends.Has(static_cast<unsigned char>(classes[k]))) {
                end = k;
                break;
              }
            break;
          }
          case PatternStep::kEndLiteral:
          case PatternStep::kEndMarker:
            for (int k = pos; k < n && wordArray[k] != nullptr; ++k) {
              const in_word* t = TestedWord(wordArray[k]);
              if (s.endKind == PatternStep::kEndMarker ? TranslationHolds(t, s.text) : IsWord(t, s.text) != 0) {
                end = k;
                break;
              }
            }
            break;
          case PatternStep::kEndRun: {
            endLength = s.textLength;
            const char* found = std::strstr(classes + pos, s.text);
            if (found != nullptr && found - classes + endLength <= n) end = static_cast<int>(found - classes);
            break;
          }
        }
        if (end < 0) return 0;
        if (end == pos) {
          if (s.negated) return 0;
        } else if (!s.gapUnchecked) {
          bool ok = true;
          if (!s.emptySet) {
            // The gap's classes up to its first word without one.
            bool any = false, all = true;
            for (int k = pos; k < end && classes[k] != '\0'; ++k) {
              if (s.Has(static_cast<unsigned char>(classes[k])))
                any = true;
              else
                all = false;
            }
            ok = s.negated ? !any : all;
          }
          if (ok && s.conditions != nullptr) {
            zq::rules::ProgramConditions& c = *s.conditions;
            const short r = CheckGapConditions(static_cast<short>(pos), static_cast<short>(end - pos), c.slots, c.count);
            ok = s.negated ? r == 0 : r != 0;
          }
          if (!ok) return 0;
        }
        pos = end + endLength;
        if (s.endKind == PatternStep::kEndSet) ++step;  // past the ending set's letters
        break;
      }
    }
  }
  return static_cast<short>(pos - 1);
}

// Out of line: the table loop is instantiated for every pass.
short CParser::MatchIndexedRow(in_word** wordArray, char* classes, short start, short n, const RuleRowIndex& index,
                               std::size_t r, bool admitted) {
  const RuleRowIndex::Program& program = index.ProgramOf(r);
  if (!admitted && !index.Admits(r, classes, start, n)) return 0;
  if (program.hasInitials && !InitialsAdmit(wordArray, start, n, program.initials)) return 0;
  if (index.Pattern(r) == nullptr) return 0;
  const short compiled =
      program.never ? 0 : MatchSteps(wordArray, classes, start, n, program.Steps(), program.count);
  if (zq::rules::RowMatcher() == zq::rules::MatcherMode::kCompiled) return compiled;
  return JudgedAnswer(wordArray, classes, start, n, index.Pattern(r), compiled);
}

short CParser::MatchRowProgram(in_word** wordArray, char* classes, short start, short n, const RuleRow& row,
                                zq::rules::PatternProgram* program) {
  using zq::rules::MatcherMode;
  if (zq::rules::RowMatcher() == MatcherMode::kPlain) return MatchPattern(wordArray, classes, start, n, row.pattern);
  const short compiled = MatchProgram(wordArray, classes, start, n,
                                      program != nullptr ? *program : zq::rules::ProgramOf(row.pattern, row.key));
  return JudgedAnswer(wordArray, classes, start, n, row.pattern, compiled);
}

short CParser::JudgedAnswer(in_word** wordArray, char* classes, short start, short n, const char* pattern,
                            short compiled) {
  using zq::rules::MatcherMode;
  const MatcherMode mode = zq::rules::RowMatcher();
  if (mode == MatcherMode::kCompiled) return compiled;
  const short plain = MatchPattern(wordArray, classes, start, n, pattern);
  if (mode == MatcherMode::kChecked && plain != compiled) {
    std::fprintf(stderr, "rule matcher differs: pattern \"%s\" at %d of \"%.*s\": plain %d, compiled %d\n",
                 pattern, start, n > 0 ? n : 0, classes, plain, compiled);
    std::abort();
  }
  return plain;
}

const RuleRowIndex& SharedRowIndex(std::span<const RuleRow> rows) {
  // Kept for the process, by the address of the first row; a table of
  // other rows at an address seen before gets an index of its own.
  struct Store {
    std::mutex lock;
    std::unordered_map<const RuleRow*, std::vector<std::unique_ptr<RuleRowIndex>>> byAddress;
  };
  static Store* store = new Store;  // never destroyed, as the programs
  // Each thread keeps the indexes it was handed: the loops ask at every
  // sentence, and one lock for all the threads that translate at once
  // would have them wait on each other.
  thread_local std::vector<std::pair<const RuleRow*, const RuleRowIndex*>> handed;
  for (const auto& [at, index] : handed)
    if (at == rows.data() && index->Of(rows)) return *index;
  std::lock_guard<std::mutex> hold(store->lock);
  auto& made = store->byAddress[rows.data()];
  for (const auto& index : made) {
    if (index->Of(rows)) {
      handed.emplace_back(rows.data(), index.get());
      return *index;
    }
  }
  made.push_back(std::make_unique<RuleRowIndex>(rows));
  handed.emplace_back(rows.data(), made.back().get());
  return *made.back();
}
