#pragma once

#include "common/zqcommon_api.h"

// Hands out small ids (0 to 255) for up to eight independent kinds at once:
// bit k of slot i is set while id i is taken for kind k.
class ZQCOMMON_API CGenId {
 public:
  CGenId();
  // The lowest id free for every kind of the mask, then taken for them; -1
  // when there is none.
  short GetId(char mask);
  // Frees the id for the kinds of the mask; ids outside 0..255 are ignored.
  void DelId(char mask, short id);

 private:
  unsigned char slots_[256];
};

// Records the engine that opened its language-pair engines on the calling
// thread, with the address of its operation record and its dictionary-system
// handle. The engine type lives in a library above this one, so it is passed
// as an opaque pointer.
ZQCOMMON_API short zq_comm_init_kernel(void* engine, void* record, short dicSys);
ZQCOMMON_API void zq_comm_free_kernel();

// What the last zq_comm_init_kernel of the calling thread recorded.
struct ZqKernelRegistration {
  void* engine = nullptr;
  void* record = nullptr;
  short dicSys = 0;
};
ZQCOMMON_API const ZqKernelRegistration& zq_comm_kernel_registration();
