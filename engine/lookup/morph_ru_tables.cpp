/*
 * Compiles the rows of three Russian word lists into lookup tables and finds the ending that
 * closes a word form. Compile splits each row at its colon, checks the tokens, and stores the
 * texts in the object itself, so that the records can hold plain pointers. The endings are then
 * indexed by their last byte, and Match scans one bucket of that index instead of the whole table.
 * A row that does not read empties all the tables and comes back as a status with its line. Other
 * code reaches the compiled tables through the two accessors at the end.
 */
#include "engine/lookup/morph_ru_tables.h"

#include <cstring>
#include <string_view>

#include "common/cp_literal.h"
#include "common/graminfo.h"
#include "engine/core/list_tables_check.h"

namespace zq::morph {

namespace {

using namespace zq::literals;
using uchar = unsigned char;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The blank-separated tokens of a text.
std::vector<std::string_view> Tokens(std::string_view s) {
  // The tokens are views into the caller's text, not copies, so that text must outlive them.
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    std::size_t j = i;
    while (j < s.size() && !IsBlank(s[j])) ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// A row's two sides, at its one " : ".
bool SplitRow(std::string_view row, std::vector<std::string_view>& left, std::vector<std::string_view>& right) {
  // Compile passes the same two vectors for row after row, so what the previous row left must go
  // first.
  left.clear();
  right.clear();
  bool after = false;
  for (std::string_view t : Tokens(row)) {
    if (t == ":") {
      if (after) return false;
      after = true;
    } else {
      (after ? right : left).push_back(t);
    }
  }
  // A row without a colon or with an empty side fails here: "A :" gives one token on the left and
  // none on the right.
  return after && !left.empty() && !right.empty();
}

// Accepts digits alone, so a sign is refused, and at most four of them, which keeps v far from
// overflow. On failure `out` keeps its old value.
bool ReadNumber(std::string_view t, int low, int high, int& out) {
  if (t.empty() || t.size() > 4) return false;
  int v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < low || v > high) return false;
  out = v;
  return true;
}

// The case bit of a case letter of the noun differences.
int CaseOfLetter(std::string_view t) {
  struct Row {
    const char* letter;
    unsigned bit;
  };
  static constexpr Row kCases[] = {{"И"_w1251, kCaseBitNominative},   {"Р"_w1251, kCaseBitGenitive},
                                   {"Д"_w1251, kCaseBitDative},       {"В"_w1251, kCaseBitAccusative},
                                   {"Т"_w1251, kCaseBitInstrumental}, {"П"_w1251, kCaseBitPrepositional}};
  for (const Row& r : kCases)
    if (t == r.letter) return static_cast<int>(r.bit);
  // Zero means an unknown letter; Compile refuses the row on it.
  return 0;
}

WordListsStatus Bad(const WordLists::Item& item, const std::string& what) {
  return {WordListsError::kSyntax, item.line, what};
}

}  // namespace

// Growing a deque at its end leaves the existing strings where they are, so the pointers handed
// out earlier stay valid. In a vector, a reallocation would move short strings along with their
// characters.
const char* RuMorphTables::Keep(std::string text) {
  texts_.push_back(std::move(text));
  return texts_.back().c_str();
}

WordListsStatus RuMorphTables::Compile(const WordLists& lists) {
  *this = RuMorphTables();
  std::vector<std::string_view> left, right;
  auto fail = [this](WordListsStatus s) {
    *this = RuMorphTables();
    return s;
  };

  // The endings of word forms.
  const auto endings = lists.Items(static_cast<unsigned>(RuList::ru_form_endings));
  records_.reserve(endings.size());
  for (const WordLists::Item& item : endings) {
    if (!SplitRow(item.text, left, right) || right.size() < 2 || right.size() > 3)
      return fail(Bad(item, "a row of endings is ENDINGS : CLASS [CLASS2] CODE"));
    // The code is the last token on the right; the one or two before it are classes.
    int code = 0;
    if (!ReadNumber(right.back(), 0, 99, code)) return fail(Bad(item, "the code of a row of endings is a number below 100"));
    std::string joined;
    for (std::string_view e : left) {
      // The bound also lets the length fit the 8-bit field of the index entry.
      if (e.size() > 15) return fail(Bad(item, "an ending longer than 15 letters"));
      if (!joined.empty()) joined += ' ';
      joined += e;
    }
    for (std::size_t k = 0; k + 1 < right.size(); ++k)
      if (right[k].size() > 15) return fail(Bad(item, "a class with a grammar tail longer than 15 letters"));
    EndingRecord rec{};
    rec.endings = Keep(joined);
    rec.cls = Keep(std::string(right[0]));
    rec.cls2 = right.size() == 3 ? Keep(std::string(right[1])) : nullptr;
    rec.code = static_cast<short>(code);
    records_.push_back(rec);
  }
  // The index: each ending under its last letter, in the table's order. An
  // ending that an earlier one of the same text shadows is no longer
  // reachable and stays out.
  for (std::uint32_t r = 0; r < records_.size(); ++r) {
    const char* text = records_[r].endings;
    // Offsets count from the start of the joined text: "чайшее ейшее" gives offset 0, length 6 and
    // offset 7, length 5, both in the bucket of е.
    for (std::size_t at = 0; text[at] != '\0';) {
      while (text[at] == ' ') ++at;
      std::size_t end = at;
      while (text[end] != '\0' && text[end] != ' ') ++end;
      const std::string_view e(text + at, end - at);
      // Cyrillic letters in Windows-1251 lie above 127; without the cast a signed char would give
      // a wrong index.
      std::vector<Ending>& bucket = by_last_[static_cast<uchar>(e.back())];
      bool shadowed = false;
      for (const Ending& other : bucket)
        shadowed = shadowed || std::string_view(records_[other.record].endings + other.offset, other.length) == e;
      if (!shadowed)
        bucket.push_back({r, static_cast<std::uint32_t>(at), static_cast<std::uint8_t>(e.size())});
      at = end;
    }
  }

  // The endings of headwords, by flexion class and state.
  const auto bases = lists.Items(static_cast<unsigned>(RuList::ru_headword_endings));
  base_lists_.reserve(bases.size());
  for (const WordLists::Item& item : bases) {
    if (!SplitRow(item.text, left, right) || left.size() > 2)
      return fail(Bad(item, "a row of headword endings is CLASSES [rN|sN|cN] : ENDINGS"));
    BaseEndingList list{};
    list.classes = Keep(std::string(left[0]));
    list.cond = BaseCond::kAlways;
    if (left.size() == 2) {
      const std::string_view c = left[1];
      int value = 0;
      // A bare letter such as "r" is refused before its number is read; "r1" gives kReflexive with
      // value 1.
      if (c.size() < 2 || !ReadNumber(c.substr(1), 0, 99, value))
        return fail(Bad(item, "the condition of a row of headword endings is rN, sN or cN"));
      if (c[0] == 'r')
        list.cond = BaseCond::kReflexive;
      else if (c[0] == 's')
        list.cond = BaseCond::kSecondary;
      else if (c[0] == 'c')
        list.cond = BaseCond::kCode;
      else
        return fail(Bad(item, "the condition of a row of headword endings is rN, sN or cN"));
      list.value = static_cast<short>(value);
    }
    // The list keeps a view of this vector's items, so the view is taken after the last push_back,
    // which could still move them.
    std::vector<const char*>& items = base_items_.emplace_back();
    // "-" becomes the empty ending, for a headword that is the bare stem.
    for (std::string_view e : right) items.push_back(e == "-" ? Keep("") : Keep(std::string(e)));
    list.items = items;
    base_lists_.push_back(list);
  }

  // The grammar of noun differences.
  const auto diffs = lists.Items(static_cast<unsigned>(RuList::ru_noun_differences));
  noun_diffs_.reserve(diffs.size());
  for (const WordLists::Item& item : diffs) {
    if (!SplitRow(item.text, left, right) || right.size() != 3)
      return fail(Bad(item, "a row of noun differences is DIFFERENCES : GENDER NUMBER CASE"));
    NounDiffRow row{};
    std::string joined;
    for (std::string_view d : left) {
      if (!joined.empty()) joined += ' ';
      joined += d;
    }
    row.diffs = Keep(joined);
    // -1 stands for "leave the byte alone" and survives when the token is "-", since ReadNumber is
    // then not called.
    int g = -1, n = -1;
    if ((right[0] != "-" && !ReadNumber(right[0], 0, 9, g)) || (right[1] != "-" && !ReadNumber(right[1], 0, 9, n)))
      return fail(Bad(item, "the gender and number of a noun difference are a digit or -"));
    // Three outcomes: -1 for "-", a case bit for a known letter, 0 for anything else, which the
    // next line refuses.
    const int c = right[2] == "-" ? -1 : CaseOfLetter(right[2]);
    if (c == 0) return fail(Bad(item, "the case of a noun difference is one of И Р Д В Т П, or -"));
    row.gender = static_cast<signed char>(g);
    row.number = static_cast<signed char>(n);
    row.cases = static_cast<signed char>(c);
    noun_diffs_.push_back(row);
  }
  return {};
}

bool RuMorphTables::Match(const char* word, std::size_t len, std::size_t min_stem, EndingMatch& out) const {
  // An empty word has no last letter to pick a bucket by.
  if (len == 0) return false;
  for (const Ending& e : by_last_[static_cast<uchar>(word[len - 1])]) {
    // Written as a sum because len - min_stem could wrap below zero in unsigned arithmetic. For
    // "стола" with min_stem 1, the ending "ла" needs 3 of the 5 characters and passes.
    if (e.length + min_stem > len) continue;
    const EndingRecord& rec = records_[e.record];
    if (std::memcmp(word + len - e.length, rec.endings + e.offset, e.length) != 0) continue;
    out.record = &rec;
    // This points into the joined text, where a blank may follow instead of a terminator, so it
    // must be read together with the length.
    out.ending = rec.endings + e.offset;
    out.length = e.length;
    return true;
  }
  return false;
}

const RuMorphTables* RuMorphTablesOf(const WordLists& lists, WordListsStatus* status) {
  return CompiledFrom<RuMorphTables>(lists, status);
}

const RuMorphTables& ActiveRuMorphTables() { return ActiveCompiled<RuMorphTables>(ListLanguage::kRu); }

namespace {

// The initializer runs for its effect, registering the check at static initialization; the value
// itself is not read.
[[maybe_unused]] const bool kChecked = RegisterCompiledCheck<RuMorphTables>(ListLanguage::kRu);

}  // namespace

}  // namespace zq::morph
