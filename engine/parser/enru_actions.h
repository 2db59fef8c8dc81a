#pragma once

// Small tests and edits that the hand-coded actions of the English to
// Russian first analysis make on one word record. Every test on a missing
// word (null: before the sentence or after its closing bound) fails, so an
// action never reads past the view; every edit of a missing word does
// nothing.
//
// Bits are named as the actions name them: E(w, k, b) is bit b of grammar
// word k of the English entry's grammar (`src_gram`), S(w, b) bit b of the
// semantic classes, agr[k] the k-th grammar byte.

#include <cstdint>
#include <cstring>

#include "common/char_class.h"
#include "common/in_word.h"

namespace zq::enru {

// ---- Tables 2 and 3 and the correction pass ----

inline bool E(const in_word* w, int k, int b) { return w != nullptr && ((w->src_gram.w[k] >> b) & 1u) != 0; }
inline void SetE(in_word* w, int k, int b) {
  if (w != nullptr) w->src_gram.w[k] |= std::uint32_t{1} << b;
}
inline void ClearE(in_word* w, int k, int b) {
  if (w != nullptr) w->src_gram.w[k] &= ~(std::uint32_t{1} << b);
}
inline bool S(const in_word* w, int b) { return w != nullptr && ((w->sem.w >> b) & 1u) != 0; }
inline void SetS(in_word* w, int b) {
  if (w != nullptr) w->sem.w |= std::uint32_t{1} << b;
}
inline void ClearS(in_word* w, int b) {
  if (w != nullptr) w->sem.w &= ~(std::uint32_t{1} << b);
}

// The low six bits of grammar word 2 (the verb's form kind) become v.
inline void SetE2Low6(in_word* w, std::uint32_t v) {
  if (w != nullptr) w->src_gram.w[2] = (w->src_gram.w[2] & ~0x3Fu) | (v & 0x3Fu);
}
// The low byte of grammar word 6: the Russian letter of a governed preposition.
inline bool E6LowIs(const in_word* w, unsigned char letter) {
  return w != nullptr && (w->src_gram.w[6] & 0xFFu) == letter;
}

// Grammar byte k equals v / is not 0; false for a missing word either way.
inline bool AgrIs(const in_word* w, int k, unsigned char v) { return w != nullptr && w->agr[k] == v; }
inline bool AgrSet(const in_word* w, int k) { return w != nullptr && w->agr[k] != 0; }
inline void SetAgr(in_word* w, int k, unsigned char v) {
  if (w != nullptr) w->agr[k] = v;
}
// Grammar bytes copied from one word to another, both present.
inline void TakeAgr(in_word* to, const in_word* from, int k) {
  if (to != nullptr && from != nullptr) to->agr[k] = from->agr[k];
}

// The class letter, compared as a byte.
inline bool Is(const in_word* w, unsigned char c) { return w != nullptr && static_cast<unsigned char>(w->cls) == c; }
// The class is one of the letters of a NUL-ended list.
inline bool IsAny(const in_word* w, const char* letters) {
  return w != nullptr && w->cls != '\0' && std::strchr(letters, w->cls) != nullptr;
}
inline void SetCls(in_word* w, unsigned char c) {
  if (w != nullptr) w->cls = static_cast<char>(c);
}
inline bool MarkIs(const in_word* w, unsigned char c) {
  return w != nullptr && static_cast<unsigned char>(w->mark) == c;
}
inline bool EntryIs(const in_word* w, unsigned char c) {
  return w != nullptr && static_cast<unsigned char>(w->entry_cls) == c;
}
inline bool OldClsIs(const in_word* w, unsigned char c) {
  return w != nullptr && static_cast<unsigned char>(w->old_cls) == c;
}

// Tests of the source text, with the ASCII character classes.
inline bool TextAt(const in_word* w, int i, short (*test)(unsigned char)) {
  if (w == nullptr) return false;
  for (int k = 0; k < i; ++k)
    if (w->text[k] == '\0') return false;
  return test(static_cast<unsigned char>(w->text[i])) != 0;
}
inline bool BeginsUpper(const in_word* w) { return TextAt(w, 0, _isupper); }
inline bool BeginsLower(const in_word* w) { return TextAt(w, 0, _islower); }

// The translation text; empty for a missing word or translation.
inline const char* Tran(const in_word* w) { return w != nullptr && w->tran != nullptr ? w->tran : ""; }
inline bool TranHas(const in_word* w, char c) { return std::strchr(Tran(w), c) != nullptr; }
// The first of the letters that the translation holds; 0 when none.
inline char FirstInTran(const in_word* w, const char* letters) {
  const char* t = Tran(w);
  const char* hit = std::strpbrk(t, letters);
  return hit != nullptr ? *hit : '\0';
}

// The word after w in the sentence queue, or null.
inline in_word* After(const in_word* w) { return w != nullptr ? next_word(w) : nullptr; }

}  // namespace zq::enru

// A row of a lifted table (engine/parser/tables/*.inc) as the passes hold
// it: pattern and replacement converted to Windows-1251 at compile time.
#define ZQ_ENRU_RULE_ROW(number, pattern, replacement, action) \
  RuleRow{zq::W1251<pattern>.data(), zq::W1251<replacement>.data(), action},
