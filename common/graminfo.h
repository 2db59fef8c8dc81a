#pragma once

// The grammar of a word form as the whole system carries it: the record of
// grammar bits GRAMINFO and the record of semantic classes SEMANTICS. The
// layout is shared by every library, by the morphology kernel and by stored
// dictionaries, so it is fixed to the bit: seven little-endian 32-bit words,
// every field reached through the named bits and fields below (no compiler
// bit-fields, whose order the compiler would choose).

#include <cstddef>
#include <cstdint>

#include "common/zqcommon_api.h"

// Grammar bits of one word form; all zero means nothing is known. Which
// letter of the grammar text stands for a bit depends on the part-of-speech
// group of the word (see common/gram_text.h); a bit without a named meaning
// is carried unchanged by its letter.
struct GRAMINFO {
  std::uint32_t w[7];

  bool operator==(const GRAMINFO&) const = default;
};

// Semantic classes of a word, one flag a class; all 32 bits are used.
struct SEMANTICS {
  std::uint32_t w;

  bool operator==(const SEMANTICS&) const = default;
};

static_assert(sizeof(GRAMINFO) == 28, "seven 32-bit words");
static_assert(offsetof(GRAMINFO, w) == 0 && sizeof(GRAMINFO::w[0]) == 4);
static_assert(alignof(GRAMINFO) == 4);
static_assert(sizeof(SEMANTICS) == 4 && offsetof(SEMANTICS, w) == 0);

// A paradigm as it crosses to the morphology kernel and the dialogs: bits
// 0-15 the paradigm number, bits 16-31 the base (stem-change type).
using ParadigmValue = std::uint32_t;

// The paradigm value of a word without a paradigm.
inline constexpr ParadigmValue kNoParadigm = 0xFFFFFFFFu;

// The paradigm number that means "no paradigm" inside a GRAMINFO.
inline constexpr std::uint16_t kNoParadigmNumber = 0xFFFF;

// The paradigm value of a number and a base; 0xFFFFFFFF when the number is
// -1 (0xFFFF), whatever the base.
ZQCOMMON_API ParadigmValue MakeParadigm(short number, short base);
// The paradigm number of a paradigm value (its low 16 bits).
ZQCOMMON_API short GetParaNum(ParadigmValue value);
// The base of a paradigm value (its high 16 bits).
ZQCOMMON_API short GetParaBase(ParadigmValue value);

namespace zq {

// One flag of a GRAMINFO: the word that holds it and its bit number there.
struct GramBit {
  std::uint8_t word;
  std::uint8_t bit;
  constexpr std::uint32_t mask() const { return std::uint32_t{1} << bit; }
};

// A field of several bits of one GRAMINFO word: its word, lowest bit and width.
struct GramField {
  std::uint8_t word;
  std::uint8_t shift;
  std::uint8_t width;
  constexpr std::uint32_t low_mask() const {
    return width >= 32 ? 0xFFFFFFFFu : (std::uint32_t{1} << width) - 1;
  }
  constexpr std::uint32_t mask() const { return low_mask() << shift; }
};

constexpr bool GrTest(const GRAMINFO& g, GramBit b) { return (g.w[b.word] & b.mask()) != 0; }
constexpr void GrSet(GRAMINFO& g, GramBit b) { g.w[b.word] |= b.mask(); }
constexpr void GrClear(GRAMINFO& g, GramBit b) { g.w[b.word] &= ~b.mask(); }
constexpr std::uint32_t GrGet(const GRAMINFO& g, GramField f) {
  return (g.w[f.word] >> f.shift) & f.low_mask();
}
// Replaces the field by `value` cut to the field's width; no other bit changes.
constexpr void GrPut(GRAMINFO& g, GramField f, std::uint32_t value) {
  g.w[f.word] = (g.w[f.word] & ~f.mask()) | ((value & f.low_mask()) << f.shift);
}

// Word 0.
inline constexpr GramBit kGrDollar{0, 0};           // letter `$` in every group
inline constexpr GramField kGrSrcAttrBits{0, 1, 2};  // two bits copied from a source-word attribute record
inline constexpr GramBit kGrDot{0, 3};              // letter `.` in every group

// Word 1: gender, number, case set, tense, voice, aspect.
inline constexpr GramBit kGrMasculine{1, 0};
inline constexpr GramBit kGrFeminine{1, 1};
inline constexpr GramBit kGrNeuter{1, 2};
inline constexpr GramBit kGrSingular{1, 3};
inline constexpr GramBit kGrPlural{1, 4};
inline constexpr GramBit kGrSingularOnly{1, 5};  // a noun without plural forms
inline constexpr GramBit kGrPluralOnly{1, 6};    // a noun without singular forms
inline constexpr GramBit kGrAnimate{1, 7};
inline constexpr GramBit kGrTransitive{1, 8};
inline constexpr GramBit kGrPerfective{1, 9};  // perfective aspect of this form
inline constexpr GramBit kGrPast{1, 10};
inline constexpr GramBit kGrPassive{1, 11};
inline constexpr GramBit kGrImperative{1, 12};
inline constexpr GramBit kGrPresent{1, 13};
inline constexpr GramBit kGrFuture{1, 14};
inline constexpr GramBit kGrSubjunctive{1, 15};  // verbs; letter `S` of group I
inline constexpr GramField kGrCaseSet{1, 16, 6};  // one bit a case, see kCaseBitNominative ...
inline constexpr GramBit kGrReflexive{1, 22};
inline constexpr GramBit kGrFlagT{1, 24};     // letter `T` (`t` for verbs)
inline constexpr GramBit kGrFlagNotT{1, 25};  // its negated form `-T` (`-t`)
inline constexpr GramBit kGrPerfectiveOnly{1, 26};
inline constexpr GramBit kGrImperfectiveOnly{1, 27};
inline constexpr GramBit kGrReflexiveOnly{1, 28};
inline constexpr GramBit kGrNonReflexiveOnly{1, 29};
inline constexpr GramBit kGrStaticVerb{1, 30};
inline constexpr GramBit kGrFlagDe{1, 31};  // letter `д` of verbs

// Word 2: government and source attribute.
inline constexpr GramField kGrGovern1{2, 0, 6};          // first governed case set
inline constexpr GramField kGrAttrClass{2, 8, 8};        // class letter set from the source attribute
inline constexpr GramField kGrSrcAttrCode{2, 16, 8};     // grammar attribute code (first name table)
inline constexpr GramField kGrSrcAttrCode2{2, 24, 8};    // secondary attribute code, signed

// Word 3: paradigm.
inline constexpr GramField kGrParaBase{3, 0, 8};     // stem-change type
inline constexpr GramField kGrParaNumber{3, 8, 16};  // 0xFFFF: no paradigm
inline constexpr GramField kGrParaFlag{3, 24, 8};    // one character, 0 when none

// Word 4.
inline constexpr GramField kGrGovern2{4, 8, 6};        // second governed case set
inline constexpr GramBit kGrNotPerfective{4, 17};      // verbs: not perfective
inline constexpr GramBit kGrIntransitive{4, 18};
inline constexpr GramBit kGrSubstAdjective{4, 24};     // nouns: substantivised adjective
inline constexpr GramBit kGrUsedAsNoun{4, 25};         // adjectives: used as a noun
inline constexpr GramBit kGrInfGovern{4, 28};          // governs an infinitive
inline constexpr GramBit kGrNoInfGovern{4, 29};        // its negated form

// Word 5.
inline constexpr GramBit kGrProperNoun{5, 8};
inline constexpr GramBit kGrAbstractNoun{5, 9};
inline constexpr GramBit kGrMaterialNoun{5, 10};
inline constexpr GramBit kGrCollectiveNoun{5, 11};
inline constexpr GramBit kGrCountable{5, 12};
inline constexpr GramBit kGrUncountable{5, 13};
inline constexpr GramField kGrPerson{5, 16, 2};     // 0 none, 1, 2 or 3
inline constexpr GramBit kGrPrepositionNa{5, 22};   // takes на where others take в
inline constexpr GramBit kGrFullFormOnly{5, 24};    // adjectives without short forms
inline constexpr GramBit kGrSyntheticComparison{5, 25};
inline constexpr GramBit kGrShortForm{5, 31};       // adjectives: short only; verbs: short form

// Word 6.
inline constexpr GramField kGrAmpLetter{6, 0, 8};   // a lower-case Cyrillic letter given after `&`
inline constexpr GramBit kGrQualitative{6, 8};
inline constexpr GramBit kGrOrdinal{6, 9};
inline constexpr GramBit kGrPossessive{6, 10};
inline constexpr GramBit kGrRelative{6, 11};
inline constexpr GramBit kGrComparative{6, 12};
inline constexpr GramBit kGrSuperlative{6, 13};
inline constexpr GramField kGrAmpCases{6, 14, 5};   // `&` and Р Д В Т П: bits 14 to 18
inline constexpr GramField kGrAmpNumber{6, 19, 5};  // `&` and a number 0 to 31

// The six cases as bits of a case set (word 1 bits 16-21, the governed
// sets, the case bytes of a word), in the order of the case letters
// И Р Д В Т П. Plain values, so that a case set mixes with the bytes that
// hold one.
inline constexpr unsigned kCaseBitNominative = 1u << 0;
inline constexpr unsigned kCaseBitGenitive = 1u << 1;
inline constexpr unsigned kCaseBitDative = 1u << 2;
inline constexpr unsigned kCaseBitAccusative = 1u << 3;
inline constexpr unsigned kCaseBitInstrumental = 1u << 4;
inline constexpr unsigned kCaseBitPrepositional = 1u << 5;
inline constexpr unsigned kCaseBitsAll = 0x3Fu;

// Semantic classes with a name (bits of SEMANTICS); the other bits are
// carried by their letters alone (see common/gram_text.h).
enum SemanticBit : std::uint32_t {
  kSemAction = 1u << 0,
  kSemWhole = 1u << 1,
  kSemSubject = 1u << 2,
  kSemObject = 1u << 3,
  kSemTime = 1u << 4,
  kSemPlace = 1u << 5,
  kSemDirection = 1u << 6,
  kSemCondition = 1u << 7,
  kSemQuality = 1u << 8,
  kSemSize = 1u << 10,
  kSemColour = 1u << 11,
  kSemPart = 1u << 12,
  kSemMeasure = 1u << 13,
  kSemCharacteristic = 1u << 14,
  kSemGeography = 1u << 15,
  kSemSingularity = 1u << 17,
  kSemLanguage = 1u << 24,
  kSemNumber = 1u << 25,
};

}  // namespace zq
