#pragma once

// Tests and edits of the grammar a word record carries, by name. A word has
// three grammar records and its agreement bytes:
//
//   src_gram  the grammar of the word's English, German or French side:
//             the source word into Russian (names in common/source_bits.h),
//             the target word out of Russian (common/target_bits.h);
//   gram      the grammar of its Russian side (common/russian_bits.h);
//   sem       its semantic classes (common/semantic_bits.h);
//   agr       its agreement bytes (common/agreement_bytes.h).
//
// A name carries its record in its type, so `Has(w, src::kPlural)` reads
// `src_gram` and `Has(w, ru::kPlural)` reads `gram`; a bit number alone does
// not compile. Every test takes a word that may be missing (a position
// outside the sentence): a missing word fails every test, reads as 0, and
// ignores every edit, so that no rule reads or writes past the word array.

#include <cstdint>

#include "common/agreement_bytes.h"
#include "common/graminfo.h"
#include "common/in_word.h"

namespace zq {

// Which grammar record of the word a name reads.
enum class GramRecord : unsigned char {
  kSource,   // `src_gram` into Russian
  kRussian,  // `gram`
  kTarget,   // `src_gram` out of Russian
};

// A flag of one record, with the letters that write it in the grammar text
// of a word of class `pos` (null: no letter writes it; only the rule passes
// set it). The letters are checked against the text reader and writer.
template <GramRecord R>
struct RecordBit {
  GramBit at;
  unsigned char pos;
  const char* letters;
};

// A field of several bits of one record.
template <GramRecord R>
struct RecordField {
  GramField at;
};

// A semantic class, with its letter after `%` in the grammar text.
struct SemBit {
  std::uint32_t mask;
  unsigned char letter;
};

template <GramRecord R>
constexpr GRAMINFO& RecordOf(in_word* w) {
  return R == GramRecord::kRussian ? w->gram : w->src_gram;
}
template <GramRecord R>
constexpr const GRAMINFO& RecordOf(const in_word* w) {
  return R == GramRecord::kRussian ? w->gram : w->src_gram;
}

// ---- Flags and fields of the grammar records ----

template <GramRecord R>
inline bool Has(const in_word* w, RecordBit<R> b) {
  return w != nullptr && GrTest(RecordOf<R>(w), b.at);
}
template <GramRecord R>
inline void Set(in_word* w, RecordBit<R> b) {
  if (w != nullptr) GrSet(RecordOf<R>(w), b.at);
}
template <GramRecord R>
inline void Clear(in_word* w, RecordBit<R> b) {
  if (w != nullptr) GrClear(RecordOf<R>(w), b.at);
}
// w takes the flag from `from`, set or clear.
template <GramRecord R>
inline void Take(in_word* w, const in_word* from, RecordBit<R> b) {
  if (w == nullptr || from == nullptr) return;
  if (Has(from, b))
    Set(w, b);
  else
    Clear(w, b);
}
template <GramRecord R>
inline std::uint32_t Get(const in_word* w, RecordField<R> f) {
  return w != nullptr ? GrGet(RecordOf<R>(w), f.at) : 0;
}
template <GramRecord R>
inline void Put(in_word* w, RecordField<R> f, std::uint32_t value) {
  if (w != nullptr) GrPut(RecordOf<R>(w), f.at, value);
}

// ---- Semantic classes ----

inline bool Has(const in_word* w, SemBit b) { return w != nullptr && (w->sem.w & b.mask) != 0; }
inline void Set(in_word* w, SemBit b) {
  if (w != nullptr) w->sem.w |= b.mask;
}
inline void Clear(in_word* w, SemBit b) {
  if (w != nullptr) w->sem.w &= ~b.mask;
}

// ---- Agreement bytes ----

// Byte i; 0 for a missing word.
inline unsigned char Gb(const in_word* w, Agr i) { return w != nullptr ? w->agr[i] : 0; }
// "byte i of w is 0", "is not 0", "is v": all fail for a missing word.
inline bool GbZero(const in_word* w, Agr i) { return w != nullptr && w->agr[i] == 0; }
inline bool GbSet(const in_word* w, Agr i) { return w != nullptr && w->agr[i] != 0; }
inline bool GbIs(const in_word* w, Agr i, unsigned char v) { return w != nullptr && w->agr[i] == v; }
// Byte i holds one of the bits of v.
inline bool GbHas(const in_word* w, Agr i, unsigned char v) { return w != nullptr && (w->agr[i] & v) != 0; }
inline void SetGb(in_word* w, Agr i, unsigned char v) {
  if (w != nullptr) w->agr[i] = v;
}
inline void OrGb(in_word* w, Agr i, unsigned char bits) {
  if (w != nullptr) w->agr[i] = static_cast<unsigned char>(w->agr[i] | bits);
}
// w takes byte i from `from`.
inline void TakeGb(in_word* w, const in_word* from, Agr i) {
  if (w != nullptr && from != nullptr) w->agr[i] = from->agr[i];
}
// Two words' bytes i are equal / share a bit; false when either is missing.
inline bool SameGb(const in_word* a, const in_word* b, Agr i) {
  return a != nullptr && b != nullptr && a->agr[i] == b->agr[i];
}
inline bool GbShare(const in_word* a, const in_word* b, Agr i) {
  return a != nullptr && b != nullptr && (a->agr[i] & b->agr[i]) != 0;
}

static_assert(kAgrShort < kAgrSize);

}  // namespace zq
