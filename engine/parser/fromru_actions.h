#pragma once

// Small tests and edits that the hand-coded cases of the passes out of
// Russian share (Russian to English, German and French). As in the passes
// into Russian (enru_actions.h), every test takes a word that may be
// missing: a missing word fails every test and ignores every edit, so that
// no case reads or writes past the word array.
//
// Notation of the cases, kept in these names:
//   R(w, k, b)   bit b of word k of the Russian grammar (`gram`), the
//                source word's own grammar in these directions
//   T(w, k, b)   bit b of word k of the target-side grammar (`src_gram`)
//   S(w, b)      bit b of the semantic classes (`sem`)
//   w->agr[n]    grammar byte n: 0 number, 2 person, 4 case set, 5 gender
// Positions are read through CFromRuParser::RuWordAt, null outside the view.

#include <cstdint>
#include <cstring>

#include "common/in_word.h"
#include "engine/parser/enru_actions.h"

namespace zq::fromru {

using zq::enru::ClearS;
using zq::enru::EntryIs;
using zq::enru::GbIs;
using zq::enru::GbSet;
using zq::enru::GbZero;
using zq::enru::Is;
using zq::enru::IsAny;
using zq::enru::MarkIs;
using zq::enru::S;
using zq::enru::SetClass;
using zq::enru::SetEntry;
using zq::enru::SetGb;
using zq::enru::SetLookupState;
using zq::enru::SetMark;
using zq::enru::SetS;
using zq::enru::SetTranMarker;
using zq::enru::TakeGb;
using zq::enru::TextAt;
using zq::enru::TextLength;
using zq::enru::TranOf;

inline bool R(const in_word* w, int k, int b) { return w != nullptr && ((w->gram.w[k] >> b) & 1u) != 0; }
inline void SetR(in_word* w, int k, int b) {
  if (w != nullptr) w->gram.w[k] |= std::uint32_t{1} << b;
}
inline void ClearR(in_word* w, int k, int b) {
  if (w != nullptr) w->gram.w[k] &= ~(std::uint32_t{1} << b);
}
// w takes bit b of word k from `from`, set or clear.
inline void TakeR(in_word* w, const in_word* from, int k, int b) {
  if (w == nullptr || from == nullptr) return;
  if (R(from, k, b)) SetR(w, k, b);
  else ClearR(w, k, b);
}
inline bool T(const in_word* w, int k, int b) { return w != nullptr && ((w->src_gram.w[k] >> b) & 1u) != 0; }

// Grammar byte n holds all the bits of v / some of them.
inline bool GbHas(const in_word* w, int n, unsigned char v) { return w != nullptr && (w->agr[n] & v) != 0; }
// Two words' grammar bytes n are equal / share a bit; false for a missing word.
inline bool GbEqual(const in_word* a, const in_word* b, int n) {
  return a != nullptr && b != nullptr && a->agr[n] == b->agr[n];
}
inline bool GbShare(const in_word* a, const in_word* b, int n) {
  return a != nullptr && b != nullptr && (a->agr[n] & b->agr[n]) != 0;
}
// w takes person and number (grammar bytes 2 and 0) from `from`.
inline void TakePersonNumber(in_word* w, const in_word* from) {
  TakeGb(w, from, 2);
  TakeGb(w, from, 0);
}
// "gb0 2 becomes 0" (or 1): a number that could be either is settled.
inline void SettleBoth(in_word* w, unsigned char to) {
  if (w != nullptr && w->agr[0] == 2) w->agr[0] = to;
}

// An adjective s and its noun e agree: a noun whose number could be either
// (gb0 2) takes the adjective's, plural (clearing gr 1.3 and case bit 2)
// or singular (clearing gr 1.4); the adjective keeps only the cases it
// shares with a noun of fewer case bits.
inline void AgreeNounWithAdjective(in_word* s, in_word* e) {
  if (GbIs(e, 0, 2)) {
    if (GbIs(s, 0, 1)) {
      SetGb(e, 0, 1);
      ClearR(e, 1, 3);
      e->agr[4] = static_cast<unsigned char>(e->agr[4] & ~2u);
    } else {
      SetGb(e, 0, 0);
      ClearR(e, 1, 4);
    }
  }
  if (e->agr[4] < s->agr[4]) s->agr[4] = static_cast<unsigned char>(s->agr[4] & e->agr[4]);
}

// The low byte of Russian grammar word 6 and the 5-bit field from bit 19.
inline unsigned char R6Low(const in_word* w) { return w != nullptr ? static_cast<unsigned char>(w->gram.w[6] & 0xFFu) : 0; }
inline unsigned R6Field19(const in_word* w) { return w != nullptr ? (w->gram.w[6] >> 19) & 0x1Fu : 0; }

// Whether the translation buffer marks an adjective reading: "A.", or an
// 'A' whose last occurrence follows no 'W' in a text that begins with a
// small Latin letter.
bool MarksAdjective(const char* tran);
// Whether one of the first eight characters of a translation, before a ';'
// or its end, closes a subject label.
bool OpensWithLabel(const char* tran);
// The character before the first ')' of the translation; 0 when none.
char BeforeFirstParen(const in_word* w);

}  // namespace zq::fromru
