#include "engine/lookup/morph_table.h"

#include <cstring>

#include "common/codepage.h"
#include "common/misc_text.h"

namespace zq::morph {

namespace {

using uchar = unsigned char;

bool InSet(uchar c, const char* set) {
  return c != 0 && set != nullptr && std::strchr(set, c) != nullptr;
}

}  // namespace

bool MatchEnding(std::span<const EndingRecord> table, const char* word, std::size_t len,
                 std::size_t min_stem, EndingMatch& out) {
  for (const EndingRecord& rec : table) {
    const char* p = rec.endings;
    while (*p != '\0') {
      while (*p == ' ') ++p;
      const char* start = p;
      while (*p != '\0' && *p != ' ') ++p;
      std::size_t n = static_cast<std::size_t>(p - start);
      if (n == 0 || n + min_stem > len) continue;
      if (std::memcmp(word + len - n, start, n) == 0) {
        out.record = &rec;
        out.ending = start;
        out.length = n;
        return true;
      }
    }
  }
  return false;
}

const BaseEndingList* SelectBaseList(std::span<const BaseEndingList> lists, char flex_class,
                                     const BaseListState& state) {
  for (const BaseEndingList& list : lists) {
    if (!IsOneOf(flex_class, list.classes)) continue;
    switch (list.cond) {
      case BaseCond::kAlways:
        return &list;
      case BaseCond::kCode:
        if (state.code == list.value) return &list;
        break;
      case BaseCond::kReflexive:
        if (state.reflexive == list.value) return &list;
        break;
      case BaseCond::kSecondary:
        if (state.secondary == list.value) return &list;
        break;
    }
  }
  return nullptr;
}

bool FlexRestEquals(const char* rest, const char* pattern, const char* vowels,
                    const char* pair) {
  const uchar* w = reinterpret_cast<const uchar*>(rest);
  const uchar* p = reinterpret_cast<const uchar*>(pattern);
  for (; *w != 0 && *p != 0; ++w, ++p) {
    if (*p == '?') continue;
    if (*p == '&' && vowels != nullptr) {
      if (!InSet(*w, vowels)) return false;
      continue;
    }
    if (*p == *w) continue;
    if (!InSet(*p, vowels) || !InSet(*w, vowels)) return false;
    if (zq_codr_base_member(*p, pair) != zq_codr_base_member(*w, pair)) return false;
  }
  // An ending equals the rest only when both end together: a pattern that
  // merely begins the rest (the empty ending begins every rest) is no match.
  return *w == 0 && *p == 0;
}

const char* FindBaseEnding(const BaseEndingList& list, const char* rest, const char* vowels,
                           const char* pair) {
  // Every pattern character stands for exactly one character of the rest,
  // so only an item as long as the rest can equal it; the stem road asks
  // this for each of the many headwords that begin with a stem, and most
  // of their rests are far longer than any ending.
  const std::size_t n = std::strlen(rest);
  for (const char* item : list.items) {
    std::size_t k = 0;
    while (k < n && item[k] != '\0') ++k;
    if (k == n && item[k] == '\0' && FlexRestEquals(rest, item, vowels, pair)) return item;
  }
  return nullptr;
}

char* FlexDiff(char* out, std::size_t cap, const char* word, const char* headword) {
  std::size_t i = 0;
  while (word[i] != '\0' && word[i] == headword[i]) ++i;
  std::size_t n = 0;
  auto put = [&](char c) {
    if (n + 1 < cap) out[n++] = c;
  };
  for (const char* s = headword + i; *s != '\0'; ++s) put(*s);
  put('*');
  for (const char* s = word + i; *s != '\0'; ++s) put(*s);
  out[n] = '\0';
  return out;
}

bool EndsWith(const char* s, std::size_t len, const char* end) {
  return len <= 0x7FFF && isflex(s, static_cast<short>(len), end) > 0;
}

bool InWordList(const char* text, const char* list) {
  std::size_t len = std::strlen(text);
  if (len == 0) return false;
  const char* p = list;
  while (*p != '\0') {
    while (*p == ' ') ++p;
    const char* start = p;
    while (*p != '\0' && *p != ' ') ++p;
    if (static_cast<std::size_t>(p - start) == len && std::memcmp(start, text, len) == 0)
      return true;
  }
  return false;
}

}  // namespace zq::morph
