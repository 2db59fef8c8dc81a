/*
 * Checks id allocation by driving a fresh table in each test through takes and frees in a fixed
 * order, since each expected id depends on the calls before it, then checks the kernel
 * registration.
 */
#include "common/gen_id.h"

#include <gtest/gtest.h>

namespace {

TEST(CGenId, KindsAreIndependent) {
  CGenId ids;
  EXPECT_EQ(ids.GetId(1), 0);
  EXPECT_EQ(ids.GetId(1), 1);
  EXPECT_EQ(ids.GetId(1), 2);
  EXPECT_EQ(ids.GetId(2), 0);
  ids.DelId(1, 0);
  EXPECT_EQ(ids.GetId(1), 0);
  // Ids 1 and 2 are still held and 0 was just retaken, so the lowest free one is 3.
  EXPECT_EQ(ids.GetId(1), 3);
}

TEST(CGenId, MaskOfSeveralKindsNeedsAllFree) {
  CGenId ids;
  EXPECT_EQ(ids.GetId(1), 0);
  EXPECT_EQ(ids.GetId(3), 1);  // 0 is taken for kind 1
  EXPECT_EQ(ids.GetId(2), 0);  // slot 0 is free for kind 2
  EXPECT_EQ(ids.GetId(2), 2);  // slot 1 is taken for both
  ids.DelId(1, 1);
  EXPECT_EQ(ids.GetId(1), 1);
  EXPECT_EQ(ids.GetId(static_cast<char>(0x80)), 0);  // the high bit is a kind too
}

TEST(CGenId, RunsOutAfter256AndIgnoresBadIds) {
  CGenId ids;
  for (int i = 0; i < 256; ++i) ASSERT_EQ(ids.GetId(1), i);
  EXPECT_EQ(ids.GetId(1), -1);
  ids.DelId(1, -1);
  ids.DelId(1, 256);
  EXPECT_EQ(ids.GetId(1), -1);
  ids.DelId(1, 255);
  EXPECT_EQ(ids.GetId(1), 255);
  EXPECT_EQ(ids.GetId(0), 0);
  EXPECT_EQ(ids.GetId(0), 0);
}

TEST(KernelRegistration, NullEngineIsRefused) {
  EXPECT_EQ(zq_comm_init_kernel(nullptr, nullptr, 0), 0);
  // Plain ints serve here because the registration stores the addresses without reading through
  // them.
  int engine = 0, record = 0;
  EXPECT_EQ(zq_comm_init_kernel(&engine, &record, 3), 1);
  EXPECT_EQ(zq_comm_kernel_registration().engine, &engine);
  EXPECT_EQ(zq_comm_kernel_registration().dicSys, 3);
  zq_comm_free_kernel();
}

}  // namespace
