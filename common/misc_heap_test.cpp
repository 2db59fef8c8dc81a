/*
 * Exercises the common heap: usable blocks, zero and negative sizes, injected failures, the
 * allocation count and the variant that aborts. Failure injection and the count are process-wide
 * state, so the fixture resets the first and the count is checked only as a difference.
 */
#include "common/misc_heap.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace {

// Turns failure injection off whatever a test leaves behind.
class HeapTest : public ::testing::Test {
 protected:
  void TearDown() override { zq_misc_heap_fail(0, 0); }
};

TEST_F(HeapTest, BlocksAreUsableAndFreedWithOneFunction) {
  char* p = static_cast<char*>(zq_misc_malloc(16));
  ASSERT_NE(p, nullptr);
  std::memset(p, 'x', 16);
  zq_misc_free(p);

  auto* zeros = static_cast<unsigned char*>(zq_misc_calloc(8, 4));
  ASSERT_NE(zeros, nullptr);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(zeros[i], 0) << i;
  zq_misc_free(zeros);

  char* copy = zq_misc_strdup("text");
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, "text");
  zq_misc_free(copy);

  // A null text gives null without an allocation, and freeing null does nothing.
  EXPECT_EQ(zq_misc_strdup(nullptr), nullptr);
  zq_misc_free(nullptr);
}

TEST_F(HeapTest, ZeroSizedRequestsStillGiveABlock) {
  // The heap asks for one byte here, which keeps null as a sign of failure alone.
  void* p = zq_misc_malloc(0);
  EXPECT_NE(p, nullptr);
  zq_misc_free(p);
  p = zq_misc_calloc(0, 10);
  EXPECT_NE(p, nullptr);
  zq_misc_free(p);
}

TEST_F(HeapTest, BadSizesGiveNullWithAReason) {
  // Clearing errno first shows that the reason comes from the call under test.
  errno = 0;
  EXPECT_EQ(zq_misc_malloc(-1), nullptr);
  EXPECT_EQ(zq_misc_errno(), EINVAL);
  errno = 0;
  EXPECT_EQ(zq_misc_calloc(-2, 4), nullptr);
  EXPECT_EQ(zq_misc_errno(), EINVAL);
}

TEST_F(HeapTest, InjectedExhaustionFailsEveryKindOfRequest) {
  // One request passes, then malloc, calloc and strdup each use up one of the three failures.
  zq_misc_heap_fail(1, 3);
  void* first = zq_misc_malloc(4);  // skipped: succeeds
  EXPECT_NE(first, nullptr);
  errno = 0;
  EXPECT_EQ(zq_misc_malloc(4), nullptr);
  EXPECT_EQ(zq_misc_errno(), ENOMEM);
  EXPECT_EQ(zq_misc_calloc(2, 2), nullptr);
  EXPECT_EQ(zq_misc_strdup("x"), nullptr);
  void* after = zq_misc_malloc(4);  // the failures are used up
  EXPECT_NE(after, nullptr);
  zq_misc_free(first);
  zq_misc_free(after);
}

TEST_F(HeapTest, CountsTheBlocksHandedOut) {
  // Other code may already have allocated, and freeing never lowers the count.
  const long before = zq_misc_heap_allocations();
  void* p = zq_misc_malloc(8);
  EXPECT_EQ(zq_misc_heap_allocations(), before + 1);
  zq_misc_free(p);
}

TEST_F(HeapTest, LibraryAllocationsStopTheProcessInsteadOfReturningNull) {
  // The statement runs in a child process, so neither the abort nor the armed failure reaches the
  // tests that follow.
  EXPECT_DEATH(
      {
        zq_misc_heap_fail(0, 1);
        zq_misc_malloc_or_die(32);
      },
      "out of memory");
}

}  // namespace
