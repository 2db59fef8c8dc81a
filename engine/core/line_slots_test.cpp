#include "engine/core/line_slots.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

// Every slot empty and pointing at its own storage, whatever was written
// into the slots before: through Store, or into a slot's text directly.
void ExpectEmpty(const zq::LinePool& pool) {
  for (int i = 0; i < zq::kMaxHoldLines; ++i) {
    EXPECT_EQ(pool[i].length, 0) << i;
    ASSERT_NE(pool[i].text, nullptr) << i;
    EXPECT_STREQ(pool[i].text, "") << i;
    if (i > 0) {
      EXPECT_EQ(pool[i].text - pool[i - 1].text, zq::kMaxHoldLineSize) << i;
    }
  }
  EXPECT_EQ(pool[zq::kMaxHoldLines].text, nullptr);
}

TEST(LinePool, ResetEmptiesEverySlotHoweverItWasWritten) {
  zq::LinePool pool;
  ASSERT_TRUE(pool.Allocate());
  ExpectEmpty(pool);
  pool.Reset();
  ExpectEmpty(pool);

  EXPECT_EQ(pool.Store(3, "three", 5, zq::kMaxHoldLineSize), 5u);
  EXPECT_STREQ(pool[3].text, "three");
  pool.Reset();
  ExpectEmpty(pool);

  std::strcpy(pool[zq::kMaxHoldLines - 1].text, "last");
  pool[zq::kMaxHoldLines - 1].length = 4;
  pool.Reset();
  ExpectEmpty(pool);

  // A pool made again after use starts empty too.
  EXPECT_EQ(pool.Store(0, "zero", 4, zq::kMaxHoldLineSize), 4u);
  ASSERT_TRUE(pool.Allocate());
  ExpectEmpty(pool);
}

}  // namespace
