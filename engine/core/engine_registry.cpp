#include "engine/core/engine_registry.h"

namespace zq {

namespace {

struct Slot {
  CEngine* engine = nullptr;
  unsigned char kind = 0;
};

// Slot 0 for the translation engine, slot 1 for the dictionary engine.
Slot g_slots[2];

int SlotOfKind(unsigned char kind) {
  switch (kind) {
    case 2:
      return 0;
    case 1:
      return 1;
    default:
      return -1;
  }
}

}  // namespace

unsigned short RegisterEngine(CEngine* engine, unsigned char kind) {
  int i = SlotOfKind(kind);
  if (engine == nullptr || i < 0 || g_slots[i].engine != nullptr) return 0xFFFF;
  g_slots[i] = {engine, kind};
  return static_cast<unsigned short>(i);
}

void FreeEngineHandle(unsigned short handle) {
  if (handle < 2) g_slots[handle] = {};
}

CEngine* FindEngine(unsigned short handle, unsigned char kind) {
  if (handle >= 2 || g_slots[handle].kind != kind) return nullptr;
  return g_slots[handle].engine;
}

}  // namespace zq
