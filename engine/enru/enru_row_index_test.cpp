// The row indexes compiled with the program are the ones the rows give
// when worked out at run time: every row set of every class, the rows
// beyond each prefix word, the gaps and the early end.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/enru/enru_synt_tables.h"
#include "engine/groups/group_tables.h"
#include "engine/rules/rule_table.h"

namespace {

void ExpectSame(const RuleRowIndex& compiled, std::span<const RuleRow> rows) {
  const RuleRowIndex worked(rows);
  ASSERT_EQ(compiled.Rows(), worked.Rows());
  ASSERT_EQ(compiled.Words(), worked.Words());
  EXPECT_EQ(compiled.End(), worked.End());
  EXPECT_TRUE(compiled.Of(rows));
  const auto words = static_cast<std::size_t>(worked.Words());
  for (int k = 0; k < RuleRowIndex::kPrefixWords; ++k) {
    for (int c = 0; c < 256; ++c) {
      const auto cls = static_cast<unsigned char>(c);
      for (std::size_t w = 0; w < words; ++w)
        ASSERT_EQ(compiled.RowsAt(k, cls)[w], worked.RowsAt(k, cls)[w]) << "word " << k << " class " << c;
    }
    for (std::size_t w = 0; w < words; ++w) ASSERT_EQ(compiled.RowsBeyond(k)[w], worked.RowsBeyond(k)[w]) << k;
  }
  ASSERT_EQ(compiled.Gaps().size(), worked.Gaps().size());
  for (std::size_t g = 0; g < worked.Gaps().size(); ++g) {
    EXPECT_EQ(compiled.Gaps()[g].first, worked.Gaps()[g].first);
    EXPECT_TRUE(compiled.Gaps()[g].second.classes == worked.Gaps()[g].second.classes);
    EXPECT_EQ(compiled.Gaps()[g].second.at, worked.Gaps()[g].second.at);
  }
  for (std::size_t r = 0; r < worked.Rows(); ++r) {
    EXPECT_EQ(compiled.GapOf(r), worked.GapOf(r)) << r;
    EXPECT_EQ(compiled.Pattern(r), worked.Pattern(r)) << r;
    // The programs compiled from either are the same steps.
    const RuleRowIndex::Program& a = compiled.ProgramOf(r);
    const RuleRowIndex::Program& b = worked.ProgramOf(r);
    EXPECT_EQ(a.count, b.count) << r;
    EXPECT_EQ(a.never, b.never) << r;
    EXPECT_EQ(a.initials, b.initials) << r;
  }
}

// A small table with what the index must keep apart: single classes, sets,
// the sentence bound, gaps, and a row that ends the table early.
constexpr RuleRow kSmall[] = {
    RuleRow{"N", nullptr, 0},
    RuleRow{"[NV]A", nullptr, 0},
    RuleRow{"*BV<DNP>X", nullptr, 0},
    RuleRow{"x<D>v", nullptr, 0},
    RuleRow{"[PN]pN", nullptr, 0},
    RuleRow{nullptr, nullptr, 0},
    RuleRow{"V", nullptr, 0},
};

TEST(CompiledRowIndex, IsTheIndexTheRowsGiveAtRunTime) {
  {
    SCOPED_TRACE("small");
    ExpectSame(zq::rules::CompiledRowIndex<kSmall>(), kSmall);
    EXPECT_EQ(zq::rules::CompiledRowIndex<kSmall>().End(), 5u);
  }
  {
    SCOPED_TRACE("synt1");
    ExpectSame(zq::rules::CompiledRowIndex<zq::enru::kSynt1Rows>(), zq::enru::kSynt1Rows);
  }
  {
    SCOPED_TRACE("synt2");
    ExpectSame(zq::rules::CompiledRowIndex<zq::enru::kSynt2Rows>(), zq::enru::kSynt2Rows);
  }
  {
    SCOPED_TRACE("synt3");
    ExpectSame(zq::rules::CompiledRowIndex<zq::enru::kSynt3Rows>(), zq::enru::kSynt3Rows);
  }
  {
    SCOPED_TRACE("prepositions");
    ExpectSame(zq::rules::CompiledRowIndex<zq::groups::kEnRuPrepA>(), zq::groups::kEnRuPrepA);
  }
}

TEST(CompiledRowIndex, IsMadeOncePerTable) {
  EXPECT_EQ(&zq::rules::CompiledRowIndex<zq::enru::kSynt1Rows>(), &zq::rules::CompiledRowIndex<zq::enru::kSynt1Rows>());
  EXPECT_NE(&zq::rules::CompiledRowIndex<zq::enru::kSynt1Rows>(), &zq::rules::CompiledRowIndex<zq::enru::kSynt2Rows>());
}

}  // namespace
