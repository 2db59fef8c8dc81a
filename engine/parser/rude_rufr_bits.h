#pragma once

// Small tests and edits of one word record that the German and French
// passes out of Russian share. Out of Russian, a Russian word's own grammar
// (the one the morphology read from its entry) is `gram`, and the grammar
// of the other side, after the entry's '|', is `src_gram`. Every helper
// takes a missing word (a position outside the sentence) and then answers
// as if the test failed or leaves it alone, so a case that looks past either
// end of the sentence reads and writes nothing.

#include <cstdint>

#include "common/in_word.h"
#include "common/misc_text.h"

namespace zq::rudefr {

// Bit b of the Russian grammar word k.
inline bool R(const in_word* w, int k, int b) { return w != nullptr && ((w->gram.w[k] >> b) & 1u) != 0; }
inline void SetR(in_word* w, int k, int b) {
  if (w != nullptr) w->gram.w[k] |= std::uint32_t{1} << b;
}
inline void ClearR(in_word* w, int k, int b) {
  if (w != nullptr) w->gram.w[k] &= ~(std::uint32_t{1} << b);
}
// w takes bit b of the Russian grammar word k from `from`, set or clear.
inline void TakeR(in_word* w, const in_word* from, int k, int b) {
  if (w == nullptr || from == nullptr) return;
  if (R(from, k, b)) SetR(w, k, b);
  else ClearR(w, k, b);
}
// Bit b of grammar word k of the other side.
inline bool O(const in_word* w, int k, int b) { return w != nullptr && ((w->src_gram.w[k] >> b) & 1u) != 0; }

// The Russian letter in the low byte of grammar word 6: the governed
// preposition that the entry names; 0 for a missing word.
inline unsigned char GovLetter(const in_word* w) {
  return w != nullptr ? static_cast<unsigned char>(w->gram.w[6] & 0xFFu) : 0;
}
// The preposition number of the entry: the five bits of grammar word 6
// from bit 19.
inline unsigned PrepNumber(const in_word* w) { return w != nullptr ? (w->gram.w[6] >> 19) & 0x1Fu : 0; }

inline bool Sem(const in_word* w, int b) { return w != nullptr && ((w->sem.w >> b) & 1u) != 0; }
inline void SetSem(in_word* w, int b) {
  if (w != nullptr) w->sem.w |= std::uint32_t{1} << b;
}

// Agreement byte n; 0 for a missing word.
inline unsigned char Gb(const in_word* w, int n) { return w != nullptr ? w->agr[n] : 0; }
inline void SetGb(in_word* w, int n, unsigned char v) {
  if (w != nullptr) w->agr[n] = v;
}
// "Their case sets share a bit."
inline bool CasesAgree(const in_word* a, const in_word* b) { return (Gb(a, 4) & Gb(b, 4)) != 0; }
// Number "both" becomes singular.
inline void BothToSingular(in_word* w) {
  if (w != nullptr && w->agr[0] == 2) w->agr[0] = 0;
}

inline unsigned char Cls(const in_word* w) { return w != nullptr ? static_cast<unsigned char>(w->cls) : 0; }
inline bool Is(const in_word* w, unsigned char c) { return w != nullptr && Cls(w) == c; }
inline void SetCls(in_word* w, unsigned char c) {
  if (w != nullptr) w->cls = static_cast<char>(c);
}
// The rule passes' letter of a word (a member of a word combination is 'w').
inline unsigned char Mark(const in_word* w) { return w != nullptr ? static_cast<unsigned char>(w->mark) : 0; }
inline bool IsMember(const in_word* w) { return Mark(w) == 'w'; }
// The marker that picks a marked part of the translation.
inline unsigned char Marker(const in_word* w) { return w != nullptr ? static_cast<unsigned char>(w->feat) : 0; }
inline void SetMarker(in_word* w, unsigned char c) {
  if (w != nullptr) w->feat = static_cast<char>(c);
}

// The text the generator writes in front of the word: replaced, or put in
// front of what is there; within its fixed buffer (a text that would not
// fit leaves the buffer as it is).
inline void SetPreText(in_word* w, const char* text) {
  if (w != nullptr) strncpy0(w->prefix_tran, text, sizeof w->prefix_tran - 1);
}
inline void PrependPreText(in_word* w, const char* text) {
  if (w != nullptr && text != nullptr) insfst(w->prefix_tran, sizeof w->prefix_tran, text);
}

// The character before the first ')' of a text, or 0.
inline unsigned char BeforeFirstParen(const char* t) {
  if (t == nullptr) return 0;
  for (const char* p = t; *p != '\0'; ++p)
    if (*p == ')') return p > t ? static_cast<unsigned char>(p[-1]) : 0;
  return 0;
}

}  // namespace zq::rudefr
