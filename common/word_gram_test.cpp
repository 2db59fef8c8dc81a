/*
 * Checks the grammar holder by writing fields through its setters or straight into its record,
 * then comparing both the decoded answers and the raw words. The raw comparisons tie the tests to
 * the bit layout of words 1 and 3, so moving a field there breaks them even if setters and getters
 * still agree. The table-driven cases build a fresh object per row, so no bits carry over.
 */
#include "common/word_gram.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(CGramInfo, StartsClearAndClears) {
  CGramInfo info;
  EXPECT_EQ(info.G(), GRAMINFO{});
  EXPECT_EQ(info.S().w, 0u);
  GRAMINFO g{};
  // Every word gets a nonzero pattern, so a copy or a clear that skipped one would show.
  for (auto& w : g.w) w = 0xA5A5A5A5u;
  SEMANTICS s{7};
  info.SetGramInfo(&g);
  info.SetSemantics(&s);
  EXPECT_EQ(*info.GetGramInfo(), g);
  EXPECT_EQ(info.GetSemantics()->w, 7u);
  info.SetGramInfo(nullptr);  // ignored
  EXPECT_EQ(info.G(), g);
  info.ClearSemantics();
  EXPECT_EQ(info.S().w, 0u);
  EXPECT_EQ(info.G(), g);
  // The classes are filled again so that ClearAllGramInfo has both records to empty.
  info.SetSemantics(&s);
  info.ClearAllGramInfo();
  EXPECT_EQ(info.G(), GRAMINFO{});
  EXPECT_EQ(info.S().w, 0u);
}

TEST(CGramInfo, ParadigmInWord3) {
  CGramInfo info;
  // The low half 0x000C gives number 12, and bits 16-23 give base 3.
  info.SetParadigmInfo(ParadigmValue{0x0003000C}, 'a');
  EXPECT_EQ(zq::GrGet(info.G(), zq::kGrParaNumber), 12u);
  EXPECT_EQ(zq::GrGet(info.G(), zq::kGrParaBase), 3u);
  EXPECT_EQ(zq::GrGet(info.G(), zq::kGrParaFlag), static_cast<unsigned>('a'));
  EXPECT_EQ(info.MakeParadigm(), 0x0003000Cu);

  info.SetParadigmInfo(ParadigmValue{0x12FF0007}, 0);  // the base is bits 16-23 only
  EXPECT_EQ(zq::GrGet(info.G(), zq::kGrParaBase), 0xFFu);
  EXPECT_EQ(info.MakeParadigm(), 0xFFFF0007u);  // a base byte of 0xFF is -1

  // The number is -25536 as a short and is stored as 40000, which is 0x9C40. Only 0x34 of the base
  // survives, and being below 0x80 it stays positive when read as signed.
  info.SetParadigmInfo(short{40000 - 65536}, short{0x1234}, 'z');
  EXPECT_EQ(zq::GrGet(info.G(), zq::kGrParaNumber), 40000u);
  EXPECT_EQ(zq::GrGet(info.G(), zq::kGrParaBase), 0x34u);
  EXPECT_EQ(info.MakeParadigm(), 0x00349C40u);

  info.SetParadigmInfo(short{-1}, short{5}, 0);
  EXPECT_EQ(info.MakeParadigm(), kNoParadigm);
  // The base 5 sits in the low byte and the number 0xFFFF in the two bytes above it; the flag 'z'
  // from the previous call has been overwritten with 0.
  EXPECT_EQ(info.G().w[3], 0x00FFFF05u);
  EXPECT_EQ(info.G().w[0] | info.G().w[1] | info.G().w[2], 0u);  // nothing else moved
}

TEST(CGramInfo, Number) {
  struct Case {
    std::uint32_t word1;  // singular 8, plural 16, singular only 32, plural only 64
    short set;
    std::uint32_t after;
    short number;
  };
  // In the row {32 | 8, 1, 32, 0}, asking a singular-only word for plural clears singular and
  // refuses plural, leaving 32, which reads as singular. The rows setting 3 and -1 prove that
  // unknown values leave the word untouched.
  const Case cases[] = {
      {0, 0, 8, 0},        {16, 0, 8, 0},        {64, 0, 64, 1},       {64 | 16, 0, 64, 1},
      {0, 1, 16, 1},       {8, 1, 16, 1},        {32 | 8, 1, 32, 0},   {0, 2, 24, 2},
      {32, 2, 32 | 8, 0},  {64, 2, 64 | 16, 1},  {8, 3, 8, 0},         {16, -1, 16, 1},
  };
  for (const Case& c : cases) {
    CGramInfo info;
    // The starting bits are written raw because SetNumber cannot produce the singular-only and
    // plural-only bits.
    info.G().w[1] = c.word1;
    info.SetNumber(c.set);
    EXPECT_EQ(info.G().w[1], c.after) << c.word1 << " " << c.set;
    EXPECT_EQ(info.GetNumber(), c.number) << c.word1 << " " << c.set;
  }
}

TEST(CGramInfo, Gender) {
  CGramInfo info;
  zq::GrSet(info.G(), zq::kGrNeuter);
  info.SetGender(3);
  EXPECT_TRUE(zq::GrTest(info.G(), zq::kGrNeuter));
  EXPECT_EQ(info.GetGender(), 3);
  EXPECT_EQ(info.GetGender1(), 1);
  info.SetGender(4);
  info.SetGender(-1);
  // Masculine 1, feminine 2 and neuter 4 add up to 7, so neither out-of-range call changed a bit.
  EXPECT_EQ(info.G().w[1], 7u);

  CGramInfo f;
  f.SetGender(2);
  EXPECT_EQ(f.GetGender(), 2);
  EXPECT_EQ(f.GetGender1(), 2);
  f.SetGender(0);
  // Neuter was added beside feminine, not put in its place.
  EXPECT_EQ(f.G().w[1], 2u | 4u);
  CGramInfo none;
  EXPECT_EQ(none.GetGender(), 0);
  none.SetGender(1);
  EXPECT_EQ(none.GetGender(), 1);
}

TEST(CGramInfo, Aspect) {
  struct Case {
    bool perfOnly, imperfOnly, perfective, notPerfective;
    short expected;
  };
  // The row {false, true, true, false, 1} shows the perfective form overriding imperfective-only,
  // and {true, false, true, true, 0} shows the not-perfective flag beating everything before it.
  const Case cases[] = {
      {false, false, false, false, 0}, {true, false, false, false, 1}, {false, true, false, false, 0},
      {true, true, false, false, 0},   {false, true, true, false, 1},  {true, false, true, true, 0},
      {false, false, true, true, 0},   {false, false, true, false, 1}, {true, false, false, true, 0},
  };
  for (const Case& c : cases) {
    CGramInfo info;
    if (c.perfOnly) zq::GrSet(info.G(), zq::kGrPerfectiveOnly);
    if (c.imperfOnly) zq::GrSet(info.G(), zq::kGrImperfectiveOnly);
    if (c.perfective) zq::GrSet(info.G(), zq::kGrPerfective);
    if (c.notPerfective) zq::GrSet(info.G(), zq::kGrNotPerfective);
    EXPECT_EQ(info.IsPerfective(), c.expected) << c.perfOnly << c.imperfOnly << c.perfective << c.notPerfective;
  }
  CGramInfo refl;
  EXPECT_EQ(refl.IsReflexive(), 0);
  zq::GrSet(refl.G(), zq::kGrReflexiveOnly);
  EXPECT_EQ(refl.IsReflexive(), 1);
  CGramInfo refl2;
  zq::GrSet(refl2.G(), zq::kGrReflexive);
  EXPECT_EQ(refl2.IsReflexive(), 1);
}

TEST(CGramInfo, Getters) {
  CGramInfo info;
  zq::GrPut(info.G(), zq::kGrAttrClass, 0xE4);
  zq::GrPut(info.G(), zq::kGrPerson, 3);
  zq::GrPut(info.G(), zq::kGrCaseSet, 0x21);
  zq::GrPut(info.G(), zq::kGrGovern2, 0x3F);
  zq::GrSet(info.G(), zq::kGrPresent);
  // 0xE4 is above 127 and turns negative where char is signed, hence the cast before comparing.
  EXPECT_EQ(static_cast<unsigned char>(info.GetSyn()), 0xE4);
  EXPECT_EQ(info.GetPerson(), 3);
  EXPECT_EQ(info.GetCase(), 0x21);
  EXPECT_EQ(info.GetCase2(), 0x3F);
  EXPECT_EQ(info.GetTensePast(), 0);
  EXPECT_EQ(info.GetTensePresent(), 1);
  EXPECT_EQ(info.GetTenseFuture(), 0);
  // Present stays set while past and future are added, so each getter has to look at its own flag
  // alone.
  zq::GrSet(info.G(), zq::kGrPast);
  zq::GrSet(info.G(), zq::kGrFuture);
  EXPECT_EQ(info.GetTensePast(), 1);
  EXPECT_EQ(info.GetTenseFuture(), 1);
}

TEST(CWordGram, HoldsTheWordBesideItsGrammar) {
  std::unique_ptr<SCObject> owner(new CWordGram);
  auto* word = static_cast<CWordGram*>(owner.get());
  EXPECT_EQ(word->GetWord().GetLength(), 0);
  word->SetWord("table");
  EXPECT_EQ(std::string(word->GetWord()), "table");
  SCString other("chair");
  word->SetWord(other);
  EXPECT_EQ(std::string(word->GetWord()), "chair");
  word->SetGender(1);
  EXPECT_EQ(word->GetGender(), 1);
  // The derived object is deleted through an SCObject pointer, which needs the virtual destructor;
  // word dangles from here on.
  owner.reset();  // destroyed through the base
}

}  // namespace
