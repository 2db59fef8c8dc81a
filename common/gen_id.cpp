/*
 * Keeps a table of 256 slots whose bits mark taken ids and, separately, one kernel registration
 * per thread, which stays until that thread registers another engine.
 */
#include "common/gen_id.h"

#include <cstring>

namespace {
// Per thread: each thread's operation opens its pair engines on its own.
thread_local ZqKernelRegistration g_kernel;
}

CGenId::CGenId() { std::memset(slots_, 0, sizeof slots_); }

short CGenId::GetId(char mask) {
  const unsigned char bits = static_cast<unsigned char>(mask);
  for (int i = 0; i < 256; ++i) {
    // A mask of 0 overlaps no bits, so it returns 0 every time and takes nothing.
    if ((slots_[i] & bits) == 0) {
      slots_[i] |= bits;
      return static_cast<short>(i);
    }
  }
  return -1;
}

void CGenId::DelId(char mask, short id) {
  if (id < 0 || id > 255) return;
  slots_[id] &= static_cast<unsigned char>(~static_cast<unsigned char>(mask));
}

short zq_comm_init_kernel(void* engine, void* record, short dicSys) {
  if (!engine) return 0;
  g_kernel = {engine, record, dicSys};
  return 1;
}

void zq_comm_free_kernel() {}

const ZqKernelRegistration& zq_comm_kernel_registration() { return g_kernel; }
