#pragma once

// Source-word attribute codes: the three tables of attribute names that the
// source-word attribute lists use in place of grammar text, the packed record
// of one word's attributes, and the conversion of such a record into grammar
// bits.

#include <cstddef>
#include <cstdint>

#include "common/graminfo.h"
#include "common/zqcommon_api.h"

// One row of an attribute-name table; the code equals the row's index.
struct AttrName {
  const char* name;
  std::int16_t code;
};

// The kinds of attribute names, each with its own table.
enum AttrKind : short {
  kAttrGrammar = 0,     // grammar attribute: class letter, gender, number...
  kAttrSecondary = 1,   // secondary attribute: verb type, pronoun person...
  kAttrStemChange = 2,  // stem-change type, the paradigm base
};

// Number of names of each kind.
inline constexpr short kAttrGrammarCount = 66;
inline constexpr short kAttrSecondaryCount = 25;
inline constexpr short kAttrStemChangeCount = 111;

// One attribute record of a listed word: two little-endian 32-bit words, as
// the attribute cache stores them.
//   word 0: bits 0-7 grammar code, 8-13 secondary code (six-bit signed),
//           14-15 two bits copied to GRAMINFO word 0, 16-23 stem-change code
//   word 1: bits 0-15 paradigm number, 16-23 paradigm flag character
struct GRSRCATTR {
  std::uint32_t w[2];

  bool operator==(const GRSRCATTR&) const = default;
};
static_assert(sizeof(GRSRCATTR) == 8 && offsetof(GRSRCATTR, w) == 0);

namespace zq {

// A field of an attribute record: its word, lowest bit and width.
struct SrcAttrField {
  std::uint8_t word;
  std::uint8_t shift;
  std::uint8_t width;
  constexpr std::uint32_t low_mask() const { return (std::uint32_t{1} << width) - 1; }
};

inline constexpr SrcAttrField kSaGrammar{0, 0, 8};      // kind-0 code
inline constexpr SrcAttrField kSaSecondary{0, 8, 6};    // kind-1 code, six-bit signed
inline constexpr SrcAttrField kSaTwoBits{0, 14, 2};     // copied to GRAMINFO word 0 bits 1-2
inline constexpr SrcAttrField kSaStemChange{0, 16, 8};  // kind-2 code, the paradigm base
inline constexpr SrcAttrField kSaParaNumber{1, 0, 16};
inline constexpr SrcAttrField kSaParaFlag{1, 16, 8};

constexpr std::uint32_t SaGet(const GRSRCATTR& a, SrcAttrField f) {
  return (a.w[f.word] >> f.shift) & f.low_mask();
}
// Replaces the field by `value` cut to the field's width.
constexpr void SaPut(GRSRCATTR& a, SrcAttrField f, std::uint32_t value) {
  a.w[f.word] = (a.w[f.word] & ~(f.low_mask() << f.shift)) | ((value & f.low_mask()) << f.shift);
}
// The secondary code with its sign (63 is -1).
constexpr int SaSecondarySigned(const GRSRCATTR& a) {
  const int v = static_cast<int>(SaGet(a, kSaSecondary));
  return v >= 32 ? v - 64 : v;
}

}  // namespace zq

// The table of a kind (0, 1 or 2) and its size in `count`; null (and 0) for
// any other kind.
ZQCOMMON_API const AttrName* GetAttrNameTable(short kind, short* count);

// The name of a code in the table of a kind; null for another kind, a
// negative code or one not below the table's size.
ZQCOMMON_API const char* GetAttrNameStr(short kind, short code);

// The code of the first name of the kind that equals `name` exactly (case
// matters); -1 when there is none, 0 for a kind other than 0, 1 or 2.
ZQCOMMON_API short GetAttrNameIndex(short kind, const char* name);

// Copies an attribute record into the grammar (the two bits to word 0, the
// codes to word 2, the paradigm to word 3, no other bits change) and adds the
// grammar its codes stand for (SetGrSrcAttr1). Nothing when either is null.
ZQCOMMON_API void SetGrSrcAttr(GRAMINFO* gram, const GRSRCATTR* attr);

// Adds to the grammar what the two attribute codes held in word 2 stand for:
// the class letter (word 2 bits 8-15) and the grammar bits of each code.
ZQCOMMON_API void SetGrSrcAttr1(GRAMINFO* gram);
