#pragma once

// Small helpers of the hand-coded actions of the transfer passes: the tests
// and changes of one word's class and letters (its grammar is tested by
// name, common/grammar_names.h), and the reach of a word array that never
// goes past its last entry. Every helper takes a null word and answers as
// if the test failed, so that an action that looks at "the word after" the
// last one simply does not apply.

#include <cstdint>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "common/in_word.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/rule_table.h"

namespace zq::xfer {

using namespace zq::names;

// ---- Classes and letters ----

// The class letter of w as a byte; 0 for a null word.
inline unsigned char Cls(const in_word* w) { return w != nullptr ? static_cast<unsigned char>(w->cls) : 0; }
inline bool IsCls(const in_word* w, unsigned char c) { return w != nullptr && Cls(w) == c; }
// Whether w has one of the class letters of `set` (Windows-1251 bytes).
inline bool ClsIn(const in_word* w, const char* set) {
  if (w == nullptr || w->cls == '\0') return false;
  for (const char* p = set; *p != '\0'; ++p)
    if (*p == w->cls) return true;
  return false;
}
// Writes a class letter straight into the word record (the class string
// takes it at the next rebuild); nothing for a null word.
inline void SetCls(in_word* w, unsigned char c) {
  if (w != nullptr) w->cls = static_cast<char>(c);
}
// The first character of the word's source text as a byte; 0 for none.
inline unsigned char FirstChar(const in_word* w) {
  return w != nullptr ? static_cast<unsigned char>(w->text[0]) : 0;
}
// The byte of the entry's class letter (`entry_cls`); 0 for a null word.
inline unsigned char EntryCls(const in_word* w) {
  return w != nullptr ? static_cast<unsigned char>(w->entry_cls) : 0;
}
// The case-marker letter (`feat`) as a byte; 0 for a null word.
inline unsigned char Marker(const in_word* w) { return w != nullptr ? static_cast<unsigned char>(w->feat) : 0; }

// ---- Reach of the word array ----

// The view of the sentence that an action works on: the word array and its
// count. Positions outside 0 .. count-1 give no word, never a read past the
// array's null end.
struct WordView {
  in_word* const* words;
  short count;

  in_word* At(int pos) const { return pos >= 0 && pos < count ? words[pos] : nullptr; }
  // The word after the one at pos, or none when pos is the last.
  in_word* After(int pos) const { return At(pos + 1); }
  // The smallest position from `from` to `to` (both included) whose word
  // has class c, or `fallback` when there is none.
  int FirstOfClass(int from, int to, unsigned char c, int fallback) const {
    for (int k = from < 0 ? 0 : from; k <= to && k < count; ++k)
      if (Cls(words[k]) == c) return k;
    return fallback;
  }
  // The largest position from `from` down to `to` whose word has class c,
  // or `fallback`.
  int LastOfClass(int from, int to, unsigned char c, int fallback) const {
    for (int k = from < count ? from : count - 1; k >= to && k >= 0; --k)
      if (Cls(words[k]) == c) return k;
    return fallback;
  }
};

// The word that follows w in the sentence queue, or none.
inline in_word* NextInQueue(const in_word* w) { return w != nullptr ? next_word(w) : nullptr; }

}  // namespace zq::xfer

// ---- Post-transfer helpers ----

namespace zq::xfer {

// The link mark (`mark`) and the group head's own class (`old_cls`) as
// bytes; 0 for a null word.
inline unsigned char Mark(const in_word* w) { return w != nullptr ? static_cast<unsigned char>(w->mark) : 0; }
inline unsigned char OwnCls(const in_word* w) { return w != nullptr ? static_cast<unsigned char>(w->old_cls) : 0; }
// Whether the word's translation holds text.
inline bool HasTranslation(const in_word* w) { return w != nullptr && w->tran != nullptr && w->tran[0] != '\0'; }

}  // namespace zq::xfer
