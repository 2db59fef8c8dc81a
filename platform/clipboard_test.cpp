/*
 * Exercises the clipboard through its public functions: a text round trip, the open and close
 * rules, ownership of a refused block, and injected failures. The fixture resets the process-wide
 * store before and after each test, so an open clipboard or a pending failure cannot reach the
 * next one.
 */
#include "platform/clipboard.h"

#include <gtest/gtest.h>

#include <cstring>

namespace platform {
namespace {

struct ClipboardTest : ::testing::Test {
  void SetUp() override { ResetClipboard(); }
  void TearDown() override { ResetClipboard(); }
};

TEST_F(ClipboardTest, TextGoesOnAndComesBack) {
  EXPECT_TRUE(PutClipboardText("hello"));
  EXPECT_EQ(ClipboardText(), "hello");
  ASSERT_TRUE(OpenClipboard(nullptr));
  BlockHandle b = GetClipboardData(kClipboardText);
  ASSERT_NE(b, nullptr);
  // Five letters and the terminating NUL.
  EXPECT_EQ(BlockSize(b), 6u);
  EXPECT_STREQ(LockBlock(b), "hello");
  UnlockBlock(b);
  EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, OnlyOneOpenAtATimeAndNothingWithoutOpening) {
  EXPECT_EQ(GetClipboardData(kClipboardText), nullptr);
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(CloseClipboard());
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr));
  EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, ARefusedBlockStaysTheCallersAndTheOldTextStays) {
  ASSERT_TRUE(PutClipboardText("old"));
  InjectClipboardFailures({.set = true});
  ASSERT_TRUE(OpenClipboard(nullptr));
  BlockHandle b = AllocBlock(4);
  EXPECT_EQ(SetClipboardData(kClipboardText, b), nullptr);
  FreeBlock(b);  // still ours: ASan reports a double free otherwise
  EXPECT_TRUE(CloseClipboard());
  // The refusal comes before the old block is freed, so the earlier text can still be read.
  EXPECT_EQ(ClipboardText(), "old");
}

TEST_F(ClipboardTest, InjectedFailures) {
  InjectClipboardFailures({.open = true});
  EXPECT_FALSE(PutClipboardText("x"));
  InjectClipboardFailures({.empty = true});
  EXPECT_FALSE(PutClipboardText("x"));
  // The clipboard was opened before emptying failed, so this checks that PutClipboardText closes
  // it on that path too.
  EXPECT_FALSE(IsClipboardOpen());
  InjectClipboardFailures({});
  FailBlockAllocations(1, 1);
  BlockHandle first = AllocBlock(8);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(AllocBlock(8), nullptr);
  BlockHandle third = AllocBlock(8);
  EXPECT_NE(third, nullptr);
  char* p = LockBlock(third);
  EXPECT_EQ(std::memcmp(p, "\0\0\0\0\0\0\0\0", 8), 0);
  FreeBlock(first);
  FreeBlock(third);
}

}  // namespace
}  // namespace platform
