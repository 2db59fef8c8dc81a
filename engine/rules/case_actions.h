#pragma once

// Small tests and edits that the hand-coded cases of the English to Russian
// analysis tables share. Every test takes a word that may be missing (a
// position before the sentence start or past the closing bound, the `next`
// of the last word): a missing word fails every test and ignores every edit,
// so that no case reads or writes past the word array.
//
// The grammar bits, bytes and semantic classes are tested and set by name
// (common/grammar_names.h): `Has(w, src::kPlural)`, `SetGb(w, kAgrCase, ...)`.
// Is(w, c) tests the word's class letter.
// Positions are read through CEnRuParser::WordAt, which gives null outside
// the sentence; CEnRuParser::FirstOfClass searches "the first X of s..e".

#include <cstdint>
#include <cstring>

#include "common/char_class.h"
#include "common/grammar_names.h"
#include "common/in_word.h"
#include "common/kept_name.h"

namespace zq::enru {

using namespace zq::names;

// ---- Classes and marks ----

inline bool Is(const in_word* w, unsigned char c) { return w != nullptr && static_cast<unsigned char>(w->cls) == c; }
// The class letter written straight into the record; the class string takes
// it at the next rebuild.
inline void SetClass(in_word* w, unsigned char c) {
  if (w != nullptr) w->cls = static_cast<char>(c);
}
// The link mark that the cases call the subkind ('w' on a member of a word
// combination, '=', 'f', 'a' ... set by the rules).
inline bool MarkIs(const in_word* w, unsigned char c) {
  return w != nullptr && static_cast<unsigned char>(w->mark) == c;
}
inline void SetMark(in_word* w, unsigned char c) {
  if (w != nullptr) w->mark = static_cast<char>(c);
}
// The class the word had before its last class change (the entry's class
// until a replacement changes it; 0 without an entry). A name the lookup
// keeps as written answers as a word no dictionary holds ('?'), so that the
// rules read it as they read any other name.
inline bool EntryIs(const in_word* w, unsigned char c) {
  if (w == nullptr) return false;
  return (zq::IsKeptName(w) ? static_cast<unsigned char>('?') : static_cast<unsigned char>(w->entry_cls)) == c;
}
inline void SetEntry(in_word* w, unsigned char c) {
  if (w != nullptr) w->entry_cls = static_cast<char>(c);
}
// The letter that selects the part of the translation marked with it.
inline void SetTranMarker(in_word* w, unsigned char c) {
  if (w != nullptr) w->feat = static_cast<char>(c);
}
// The analytic verb form letter that the generator reads.
inline void SetFormCode(in_word* w, unsigned char c) {
  if (w != nullptr) w->mark2 = static_cast<char>(c);
}
inline void SetLookupState(in_word* w, unsigned char state) {
  if (w != nullptr) w->state = state;
}

// ---- The source text (ASCII character classes only) ----

// The character at index i of the source text, or 0 past its end.
inline unsigned char TextAt(const in_word* w, std::size_t i) {
  if (w == nullptr) return 0;
  std::size_t n = strnlen(w->text, sizeof w->text);
  return i < n ? static_cast<unsigned char>(w->text[i]) : 0;
}
inline bool UpperAt(const in_word* w, std::size_t i) { return _isupper(TextAt(w, i)) != 0; }
inline bool LowerAt(const in_word* w, std::size_t i) { return _islower(TextAt(w, i)) != 0; }
inline bool DigitAt(const in_word* w, std::size_t i) { return _isdigit(TextAt(w, i)) != 0; }
inline std::size_t TextLength(const in_word* w) { return w != nullptr ? strnlen(w->text, sizeof w->text) : 0; }
// Whether some character of the text from index `from` on is an ASCII capital.
inline bool UpperFrom(const in_word* w, std::size_t from) {
  for (std::size_t i = from, n = TextLength(w); i < n; ++i)
    if (_isupper(static_cast<unsigned char>(w->text[i]))) return true;
  return false;
}

// ---- The translation ----

inline const char* TranOf(const in_word* w) {
  return w != nullptr && w->tran != nullptr ? w->tran : "";
}
inline bool TranHolds(const in_word* w, char c) { return c != '\0' && std::strchr(TranOf(w), c) != nullptr; }
// Whether one of the first eight characters of a translation, before a ';'
// or its end, closes a subject label.
inline bool OpensWithLabel(const char* tran) {
  for (int k = 0; k < 8 && tran[k] != '\0' && tran[k] != ';'; ++k)
    if (tran[k] == ')') return true;
  return false;
}

}  // namespace zq::enru

// ---- Further tests of tables 2 and 3 and of the correction pass ----

namespace zq::enru {

// The class is one of the letters of a NUL-ended list.
inline bool IsAny(const in_word* w, const char* letters) {
  return w != nullptr && w->cls != '\0' && std::strchr(letters, w->cls) != nullptr;
}
// The class a group head had before grouping is c.
inline bool OldClsIs(const in_word* w, unsigned char c) {
  return w != nullptr && static_cast<unsigned char>(w->old_cls) == c;
}
// The first of the letters that the translation holds; 0 when none.
inline char FirstInTran(const in_word* w, const char* letters) {
  const char* hit = std::strpbrk(TranOf(w), letters);
  return hit != nullptr ? *hit : '\0';
}
// The word after w in the sentence queue, or null.
inline in_word* After(const in_word* w) { return w != nullptr ? next_word(w) : nullptr; }

// The class changes of one case: each written straight into its record and
// remembered, so that the case rebuilds the sentence once, at its end.
class ClassChanges {
 public:
  void operator()(in_word* w, unsigned char c) {
    if (w == nullptr) return;
    SetClass(w, c);
    changed = true;
  }
  bool changed = false;
};

}  // namespace zq::enru
