/*
 * Checks how packed source-attribute records turn into grammar bits, using GoogleTest. Attr packs
 * numeric codes into a GRSRCATTR and Set applies that record to a GRAMINFO, so a test is a record
 * going in and words or fields coming out. The name tests pin the three code tables, and the
 * layout test pins the bit positions that the later tests rely on. The remaining tests separate
 * what is copied from the record, what its codes imply, and what must survive from the earlier
 * contents. Each test builds its own GRAMINFO, so the order of the tests does not matter.
 */
#include "common/src_attr_codes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/char_codes.h"

namespace {

// Starts from an all-zero record, so an omitted argument means zero in its field. The secondary
// code has only six bits: a negative code is passed as its unsigned pattern, 63 for -1.
GRSRCATTR Attr(int grammar, int secondary, int twoBits = 0, int stem = 0, int number = 0, int flag = 0) {
  GRSRCATTR a{};
  zq::SaPut(a, zq::kSaGrammar, static_cast<std::uint32_t>(grammar));
  zq::SaPut(a, zq::kSaSecondary, static_cast<std::uint32_t>(secondary));
  zq::SaPut(a, zq::kSaTwoBits, static_cast<std::uint32_t>(twoBits));
  zq::SaPut(a, zq::kSaStemChange, static_cast<std::uint32_t>(stem));
  zq::SaPut(a, zq::kSaParaNumber, static_cast<std::uint32_t>(number));
  zq::SaPut(a, zq::kSaParaFlag, static_cast<std::uint32_t>(flag));
  return a;
}

// Takes the record by value so that a temporary from Attr can be passed, while SetGrSrcAttr needs
// an address.
void Set(GRAMINFO* g, GRSRCATTR a) { SetGrSrcAttr(g, &a); }

TEST(SrcAttrCodes, NamesAndCodes) {
  EXPECT_STREQ(GetAttrNameStr(0, 0), "EMPTY");
  EXPECT_STREQ(GetAttrNameStr(0, 47), "v3S");
  EXPECT_STREQ(GetAttrNameStr(0, 65), "NFP");
  // The valid codes end at 65, 24 and 110 for kinds 0, 1 and 2; the first code past each end gives
  // null, as does a negative one.
  EXPECT_EQ(GetAttrNameStr(0, 66), nullptr);
  EXPECT_STREQ(GetAttrNameStr(1, 24), "MM");
  EXPECT_EQ(GetAttrNameStr(1, 25), nullptr);
  EXPECT_STREQ(GetAttrNameStr(2, 110), "D4bopr");
  EXPECT_EQ(GetAttrNameStr(2, 111), nullptr);
  EXPECT_EQ(GetAttrNameStr(2, -1), nullptr);
  EXPECT_EQ(GetAttrNameStr(3, 0), nullptr);
  EXPECT_EQ(GetAttrNameStr(-1, 0), nullptr);

  EXPECT_EQ(GetAttrNameIndex(0, "NM"), 1);
  EXPECT_EQ(GetAttrNameIndex(0, "nm"), -1);  // case matters
  EXPECT_EQ(GetAttrNameIndex(0, "NMaS"), 10);
  EXPECT_EQ(GetAttrNameIndex(1, "VT"), 8);
  EXPECT_EQ(GetAttrNameIndex(2, "D1"), 1);
  EXPECT_EQ(GetAttrNameIndex(2, "C"), 9);  // the same name means another code in each table
  EXPECT_EQ(GetAttrNameIndex(0, "C"), 61);
  // An unknown kind gives 0, unlike an unknown name in a valid kind, which gives -1. Callers
  // cannot tell that 0 from the code of "EMPTY".
  EXPECT_EQ(GetAttrNameIndex(3, "NM"), 0);
  EXPECT_EQ(GetAttrNameIndex(0, ""), -1);
  EXPECT_EQ(GetAttrNameIndex(0, nullptr), -1);

  // Every name reads back to its code, and names are unique within a kind.
  for (short kind = 0; kind < 3; ++kind) {
    short count = 0;
    const AttrName* table = GetAttrNameTable(kind, &count);
    // Must stop the test here, since the loop below reads through the table pointer.
    ASSERT_NE(table, nullptr);
    for (short code = 0; code < count; ++code) {
      EXPECT_EQ(table[code].code, code);
      // Going from code to name and back also proves uniqueness: if two codes shared a name, the
      // lookup would return the same code for both and one of the two passes would fail.
      EXPECT_EQ(GetAttrNameIndex(kind, GetAttrNameStr(kind, code)), code) << kind << " " << code;
    }
  }
  // Preset to a nonzero value so that the 0 expected below can only come from the call.
  short count = 7;
  EXPECT_EQ(GetAttrNameTable(4, &count), nullptr);
  EXPECT_EQ(count, 0);
}

TEST(SrcAttrCodes, RecordLayout) {
  const GRSRCATTR a = Attr(47, 63, 2, 110, 0xBEEF, 'x');
  // The fields lie side by side: 0x2F, 0x3F00, 0x8000 and 0x6E0000 combine to 0x006EBF2F.
  EXPECT_EQ(a.w[0], 47u | (63u << 8) | (2u << 14) | (110u << 16));
  EXPECT_EQ(a.w[1], 0xBEEFu | (static_cast<unsigned>('x') << 16));
  // The six-bit field is read as two's complement: 63 - 64 = -1, 31 stays 31, and 32 - 64 = -32.
  EXPECT_EQ(zq::SaSecondarySigned(a), -1);
  EXPECT_EQ(zq::SaSecondarySigned(Attr(0, 31)), 31);
  EXPECT_EQ(zq::SaSecondarySigned(Attr(0, 32)), -32);
}

TEST(SrcAttrCodes, CopiesTheRecordAndKeepsEveryOtherBit) {
  GRAMINFO g{};
  // Bits 0 and 3 enclose the two-bit field at bits 1 and 2. Copying the value 3 there adds 6 to 9
  // and gives 0xF, so a shift or mask that is off by one would show.
  g.w[0] = 0x00000009;  // $ and .
  g.w[4] = 0x12345678;
  zq::GrSet(g, zq::kGrAnimate);
  Set(&g, Attr(47, 8, 3, 12, 345, 'b'));  // v3S, VT
  // Built field by field and compared as a whole, so a stray change in any word fails the test,
  // not only a wrong value in a field named here.
  GRAMINFO expected{};
  expected.w[0] = 0x00000009 | (3u << 1);
  expected.w[4] = 0x12345678;
  zq::GrSet(expected, zq::kGrAnimate);
  zq::GrSet(expected, zq::kGrSingular);
  zq::GrSet(expected, zq::kGrTransitive);
  zq::GrPut(expected, zq::kGrPerson, 3);
  zq::GrPut(expected, zq::kGrAttrClass, 'v');
  zq::GrPut(expected, zq::kGrSrcAttrCode, 47);
  zq::GrPut(expected, zq::kGrSrcAttrCode2, 8);
  zq::GrPut(expected, zq::kGrParaBase, 12);
  zq::GrPut(expected, zq::kGrParaNumber, 345);
  zq::GrPut(expected, zq::kGrParaFlag, 'b');
  EXPECT_EQ(g, expected);
}

TEST(SrcAttrCodes, CodesWithoutGrammarChangeOnlyWhatIsCopied) {
  // Both ends of the grammar table have a name but imply no grammar: the code, paradigm base and
  // number are copied, and no class letter or grammar bit appears.
  for (int code : {0, 65}) {
    GRAMINFO g{};
    Set(&g, Attr(code, 0, 0, 4, 7));
    GRAMINFO expected{};
    zq::GrPut(expected, zq::kGrSrcAttrCode, static_cast<std::uint32_t>(code));
    zq::GrPut(expected, zq::kGrParaBase, 4);
    zq::GrPut(expected, zq::kGrParaNumber, 7);
    EXPECT_EQ(g, expected) << code;
  }
  // A secondary code of 63 is -1: nothing, and it is stored sign-extended.
  GRAMINFO g{};
  Set(&g, Attr(0, 63));
  // The six-bit 63 widens to the eight-bit 0xFF, which keeps the meaning -1; a plain copy would
  // store 0x3F.
  EXPECT_EQ(zq::GrGet(g, zq::kGrSrcAttrCode2), 0xFFu);
  EXPECT_EQ(g.w[1], 0u);
  EXPECT_EQ(g.w[4], 0u);
  EXPECT_EQ(zq::GrGet(g, zq::kGrAttrClass), 0u);
  // Null pointers are ignored.
  SetGrSrcAttr(nullptr, nullptr);
  // These calls carry no expectation; they pass by returning without a crash.
  SetGrSrcAttr(&g, nullptr);
  SetGrSrcAttr1(nullptr);
}

// The grammar each code stands for, as class letter and text of the bits.
struct Effect {
  int grammar, secondary;
  // Zero means that the codes set no class letter.
  unsigned char cls;
  // Complete expected values of words 1, 4, 5 and 6, so a bit that should not be set fails as well
  // as one that is absent.
  std::uint32_t w1, w4, w5, w6;
};

TEST(SrcAttrCodes, WhatTheCodesStandFor) {
  constexpr std::uint32_t M = 1, F = 2, Sg = 8, Pl = 16, SgOnly = 32, PlOnly = 64, Anim = 128;
  // Cases form a set with one bit each, starting at bit 16 of word 1: genitive is 2 within the
  // field, not an ordinal.
  constexpr std::uint32_t Nom = 1u << 16, Gen = 2u << 16;
  constexpr std::uint32_t PerfOnly = 1u << 26, ImperfOnly = 1u << 27, ReflOnly = 1u << 28, NonRefl = 1u << 29;
  constexpr std::uint32_t q = 1u << 8, o = 1u << 9, m = 1u << 10, r = 1u << 11, c = 1u << 12, s = 1u << 13;
  // These belong to word 5, like the person below, whereas the letters q to s above belong to word
  // 6.
  constexpr std::uint32_t Synth = 1u << 25, FullOnly = 1u << 24, Short = 1u << 31;
  // Person is a number rather than a set: person(3) is 0x30000 in word 5.
  auto person = [](std::uint32_t p) { return p << 16; };
  // With both codes given, their effects combine. Grammar 29 gives q | c and secondary 2 adds o,
  // while a secondary code with its own class letter overrides the first: 64 alone gives 'M', 64
  // with 16 gives 'R'. Rows with grammar 0 show a secondary code by itself.
  const Effect effects[] = {
      {1, 0, 'N', M, 0, 0, 0},
      {2, 0, 'N', M | Anim, 0, 0, 0},
      {6, 0, 'N', M | F | Anim, 0, 0, 0},
      {7, 0, 'N', 0, 0, 0, 0},
      {14, 0, 'N', M | F | Anim | SgOnly, 0, 0, 0},
      {17, 0, 'N', Anim | PlOnly, 0, 0, 0},
      {18, 0, 'n', Sg | Gen, 0, 0, 0},
      {19, 0, 'n', Pl | Nom, 0, 0, 0},
      {21, 0, 'A', 0, 0, Synth | FullOnly, q | c | s},
      {24, 0, 'A', 0, 0, Synth | Short, q | c | s},
      {27, 0, 'A', 0, 0, Short, q},
      {28, 0, 'A', 0, 0, FullOnly, r},
      {30, 0, 'a', M | Nom, 0, Synth, q | s},
      {32, 0, 'd', Sg, 0, Short, q},
      {36, 0, 'V', PerfOnly | ImperfOnly, 0, 0, 0},
      {40, 0, 'V', PerfOnly | ImperfOnly | NonRefl, 0, 0, 0},
      {42, 0, 'V', ImperfOnly | ReflOnly, 0, 0, 0},
      {45, 0, 'v', (1u << 12) | Sg, 0, 0, 0},
      {46, 0, 'v', Sg, 0, person(1), 0},
      {48, 0, 'v', Pl, 0, person(3), 0},
      {50, 0, 'v', (1u << 10) | F, 0, 0, 0},
      {53, 0, 'G', ImperfOnly | M | Sg | Nom, 1u << 20, 0, 0},
      {54, 0, 'E', (1u << 10) | M | Sg | Nom, 1u << 20, 0, 0},
      {55, 0, zq::kClsAdverbialParticiple, 0, 0, 0, 0},
      {56, 0, zq::kClsPredicate, 0, 0, 0, 0},
      {57, 0, zq::kClsInsertedWord, 0, 0, 0, 0},
      {59, 0, 'I', 0, 0, 0, 0},
      {63, 0, 'w', 0, 0, 0, 0},
      {64, 0, 'M', 0, 0, 0, 0},
      {33, 7, 'V', (1u << 9), 1u << 18, 0, 0},   // VPerIntr
      {33, 6, 'V', (1u << 9) | (1u << 8), 0, 0, 0},
      {29, 2, 'a', 0, 0, 0, q | c | o},          // ArOrd
      {29, 3, 'a', 0, 0, 0, q | c | m},          // ArPos
      {58, 10, 'D', 0, 0, 0, c},                 // DComp
      {0, 13, 'R', Sg | Anim, 0, person(1), 0},  // MR1S
      {64, 16, 'R', Sg | F, 0, person(3), 0},    // MR3SF replaces the class letter
      {64, 19, 'R', Pl | Anim, 0, person(2), 0},
      {64, 21, 'O', Sg | M, 0, 0, 0},
      {64, 22, 'M', Sg | M, 1u << 24, 0, 0},     // MP
      {64, 24, 'M', Sg | M, 1u << 16, 0, 0},     // MM
      {64, 23, 'M', 0, 0, 0, 0},                 // MR: nothing
      {64, 1, 'M', 0, 0, 0, 0},
      {64, 11, 'M', 0, 0, 0, 0},
      {64, 12, 'M', 0, 0, 0, 0},
      // The other codes, so that every row of both tables is checked.
      {3, 0, 'N', F, 0, 0, 0},
      {4, 0, 'N', F | Anim, 0, 0, 0},
      {5, 0, 'N', M | F, 0, 0, 0},
      {8, 0, 'N', Anim, 0, 0, 0},
      {9, 0, 'N', M | SgOnly, 0, 0, 0},
      {10, 0, 'N', M | Anim | SgOnly, 0, 0, 0},
      {11, 0, 'N', F | SgOnly, 0, 0, 0},
      {12, 0, 'N', F | Anim | SgOnly, 0, 0, 0},
      {13, 0, 'N', M | F | SgOnly, 0, 0, 0},
      {15, 0, 'N', SgOnly, 0, 0, 0},
      {16, 0, 'N', PlOnly, 0, 0, 0},
      {20, 0, 'n', Pl | Gen, 0, 0, 0},
      {22, 0, 'A', 0, 0, Synth | FullOnly, q | c},
      {23, 0, 'A', 0, 0, Synth | FullOnly, q | s},
      {25, 0, 'A', 0, 0, Synth | Short, q | c},
      {26, 0, 'A', 0, 0, Synth | Short, q | s},
      {29, 0, 'a', 0, 0, 0, q | c},
      {31, 0, 'a', M, 0, Short, q},
      {33, 0, 'V', 0, 0, 0, 0},
      {34, 0, 'V', ImperfOnly, 0, 0, 0},
      {35, 0, 'V', PerfOnly, 0, 0, 0},
      {37, 0, 'V', NonRefl, 0, 0, 0},
      {38, 0, 'V', ImperfOnly | NonRefl, 0, 0, 0},
      {39, 0, 'V', PerfOnly | NonRefl, 0, 0, 0},
      {41, 0, 'V', ReflOnly, 0, 0, 0},
      {43, 0, 'V', PerfOnly | ReflOnly, 0, 0, 0},
      {44, 0, 'V', PerfOnly | ImperfOnly | ReflOnly, 0, 0, 0},
      {47, 0, 'v', Sg, 0, person(3), 0},
      {49, 0, 'v', (1u << 10) | M, 0, 0, 0},
      {51, 0, 'G', ImperfOnly | M | Sg | Nom, 0, 0, 0},
      {52, 0, 'G', (1u << 10) | M | Sg | Nom, 0, 0, 0},
      {58, 0, 'D', 0, 0, 0, 0},
      {60, 0, 'P', 0, 0, 0, 0},
      {61, 0, 'C', 0, 0, 0, 0},
      {62, 0, 'J', 0, 0, 0, 0},
      {0, 4, 0, 1u << 8, 0, 0, 0},                // VImpTrans
      {0, 5, 0, 0, 1u << 18, 0, 0},               // VImpIntr
      {0, 8, 0, 1u << 8, 0, 0, 0},                // VT
      {0, 9, 0, 0, 1u << 18, 0, 0},               // VI
      {0, 14, 'R', Sg | Anim, 0, person(2), 0},   // MR2S
      {0, 15, 'R', Sg | M, 0, person(3), 0},      // MR3SM
      {0, 17, 'R', Sg, 0, person(3), 0},          // MR3S
      {0, 18, 'R', Pl | Anim, 0, person(1), 0},   // MR1P
      {0, 20, 'R', Pl, 0, person(3), 0},          // MR3P
  };
  for (const Effect& e : effects) {
    // Needs a fresh structure for each row, because applying a record keeps bits already set and
    // earlier rows would leak into later ones.
    GRAMINFO g{};
    Set(&g, Attr(e.grammar, e.secondary));
    // Names the code pair in a failure message, since all rows share the same expectations.
    SCOPED_TRACE(std::to_string(e.grammar) + "/" + std::to_string(e.secondary));
    EXPECT_EQ(zq::GrGet(g, zq::kGrAttrClass), e.cls);
    EXPECT_EQ(g.w[1], e.w1);
    EXPECT_EQ(g.w[4], e.w4);
    EXPECT_EQ(g.w[5], e.w5);
    EXPECT_EQ(g.w[6], e.w6);
  }
}

TEST(SrcAttrCodes, CaseAndPersonReplaceTheirFields) {
  GRAMINFO g{};
  // All six case bits are set beforehand: merging genitive into them would leave 0x3F, so only
  // replacement yields 2.
  zq::GrPut(g, zq::kGrCaseSet, 0x3F);
  zq::GrPut(g, zq::kGrPerson, 2);
  Set(&g, Attr(20, 0));  // nPG: case set {genitive}
  EXPECT_EQ(zq::GrGet(g, zq::kGrCaseSet), 2u);
  // nPG implies no person, so the earlier value stays.
  EXPECT_EQ(zq::GrGet(g, zq::kGrPerson), 2u);
  Set(&g, Attr(47, 0));  // v3S: person 3, and the class letter is replaced
  EXPECT_EQ(zq::GrGet(g, zq::kGrPerson), 3u);
  EXPECT_EQ(zq::GrGet(g, zq::kGrAttrClass), static_cast<unsigned>('v'));
  // v3S implies no case, so the set left by the first call stays.
  EXPECT_EQ(zq::GrGet(g, zq::kGrCaseSet), 2u);
}

TEST(SrcAttrCodes, Word2CodesOutsideTheTablesDoNothing) {
  GRAMINFO g{};
  zq::GrPut(g, zq::kGrSrcAttrCode, 200);   // negative as a signed byte
  // Written straight into the GRAMINFO because a record's six-bit secondary field cannot hold 100.
  zq::GrPut(g, zq::kGrSrcAttrCode2, 100);  // beyond the secondary table
  const GRAMINFO before = g;
  // Takes no record: it works from the two codes already stored in the structure. Here they read
  // as -56 and 100, and both must be rejected before they index a table.
  SetGrSrcAttr1(&g);
  EXPECT_EQ(g, before);
}

}  // namespace
