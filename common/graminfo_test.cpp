/*
 * Checks GRAMINFO's byte layout, field writes that must spare neighbouring bits, and the packing
 * of paradigm values in both directions.
 */
#include "common/graminfo.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(GramInfo, LayoutIsTheStoredOne) {
  // The words are little-endian 32-bit values at offsets 0, 4, ... 24.
  GRAMINFO g{};
  zq::GrSet(g, zq::kGrPlural);                // word 1 bit 4
  zq::GrPut(g, zq::kGrParaNumber, 0x1234);    // word 3 bits 8-23
  zq::GrPut(g, zq::kGrAmpNumber, 31);         // word 6 bits 19-23
  unsigned char bytes[sizeof g];
  std::memcpy(bytes, &g, sizeof g);
  // 0x1234 shifted by 8 puts 0x34, 0x12 at bytes 13 and 14; 31 shifted by 19 is 0xF80000, so byte
  // 26 holds 0xF8.
  const unsigned char expected[28] = {0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0x34, 0x12, 0,
                                      0, 0, 0, 0, 0,    0, 0, 0, 0, 0, 0xF8, 0};
  EXPECT_EQ(std::memcmp(bytes, expected, sizeof expected), 0);
}

TEST(GramInfo, FieldsKeepTheirNeighbours) {
  GRAMINFO g;
  // Starting from all ones, a neighbouring bit cleared by mistake shows up.
  for (auto& w : g.w) w = 0xFFFFFFFFu;
  zq::GrPut(g, zq::kGrCaseSet, 0x02);
  // Bits 16-21 are cleared, giving 0xFFC0FFFF, then 0x02 sets bit 17.
  EXPECT_EQ(g.w[1], 0xFFC2FFFFu);
  zq::GrPut(g, zq::kGrCaseSet, 0xFF);  // cut to six bits
  EXPECT_EQ(g.w[1], 0xFFFFFFFFu);
  zq::GrPut(g, zq::kGrPerson, 1);
  // Person 1 leaves bit 16 set and clears bit 17.
  EXPECT_EQ(g.w[5], 0xFFFDFFFFu);
  EXPECT_EQ(zq::GrGet(g, zq::kGrPerson), 1u);
  zq::GrClear(g, zq::kGrFlagDe);
  EXPECT_EQ(g.w[1], 0x7FFFFFFFu);
  EXPECT_FALSE(zq::GrTest(g, zq::kGrFlagDe));
  EXPECT_TRUE(zq::GrTest(g, zq::kGrStaticVerb));
}

TEST(GramInfo, ParadigmValues) {
  EXPECT_EQ(MakeParadigm(12, 3), 0x0003000Cu);
  EXPECT_EQ(MakeParadigm(static_cast<short>(0xFFFF), 3), kNoParadigm);
  EXPECT_EQ(MakeParadigm(-1, 0), kNoParadigm);
  // As a short this number is -2, not the -1 marker, so the base is packed as usual.
  EXPECT_EQ(MakeParadigm(static_cast<short>(65534), -1), 0xFFFFFFFEu);
  EXPECT_EQ(MakeParadigm(0, 0), 0u);
  EXPECT_EQ(GetParaNum(0x0003000Cu), 12);
  EXPECT_EQ(GetParaBase(0x0003000Cu), 3);
  EXPECT_EQ(GetParaNum(0xFFFFFFFEu), static_cast<short>(0xFFFE));
  EXPECT_EQ(GetParaBase(kNoParadigm), -1);
  // -1 is left out since its base is lost in packing.
  for (short n : {0, 1, 1234, 32767}) {
    for (short b : {0, 5, 110}) {
      const ParadigmValue v = MakeParadigm(n, b);
      EXPECT_EQ(GetParaNum(v), n);
      EXPECT_EQ(GetParaBase(v), b);
    }
  }
}

}  // namespace
