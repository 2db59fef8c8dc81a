// The registry of open operations. Each kind of operation has its fixed
// handle, the one under which the facade looks for it: the translation
// engine 0, the dictionary engine 1, whichever opened first. Handing out the
// lowest free handle instead would give the translation engine's handle to
// a dictionary engine opened first.

#include "engine/core/engine_registry.h"

#include <new>

#include "common/gen_id.h"
#include "engine/core/engine_facade.h"

namespace {

// One entry of the table: {engine, kind (1 = a dictionary engine), in use}.
struct Entry {
  CEngine* engine;
  unsigned char kind;
  unsigned char inUse;
};

constexpr short kTableEntries = 2;
constexpr unsigned char kDictionaryKind = 1;

Entry* g_table = nullptr;
short g_count = 0;

// Ids of other kinds of objects.
CGenId g_ids;

unsigned short SlotOfKind(unsigned char kind) { return kind == kDictionaryKind ? 1 : 0; }

Entry* EntryOf(unsigned short handle) {
  if (g_table == nullptr || handle >= static_cast<unsigned short>(g_count)) return nullptr;
  return &g_table[handle];
}

}  // namespace

short zq_data_init(short count) {
  if (g_table == nullptr && count > 0) {
    g_table = new (std::nothrow) Entry[count]{};
    g_count = g_table != nullptr ? count : 0;
  }
  return g_table != nullptr ? 1 : 0;
}

void zq_data_free() {
  delete[] g_table;
  g_table = nullptr;
  g_count = 0;
}

short GetNewEngineHandler() {
  if (zq_data_init(kTableEntries) == 0) return -1;
  for (short i = 0; i < g_count; ++i)
    if (g_table[i].inUse == 0) return i;
  return -1;
}

void FreeEngineHandler(unsigned short handle) {
  if (handle >= kTableEntries) return;
  if (Entry* e = EntryOf(handle)) *e = {};
}

CEngine* ZARoriza(unsigned short handle) {
  Entry* e = EntryOf(handle);
  return e != nullptr && e->inUse != 0 ? e->engine : nullptr;
}

CEngine* ZQQRXEngine(unsigned short handle) {
  Entry* e = EntryOf(handle);
  return e != nullptr && e->inUse != 0 && e->kind == kDictionaryKind ? e->engine : nullptr;
}

short SetZARoriza(CEngine* engine, unsigned char kind) {
  if (engine == nullptr || zq_data_init(kTableEntries) == 0) return static_cast<short>(0xFFFF);
  Entry* e = EntryOf(SlotOfKind(kind));
  if (e == nullptr || e->inUse != 0) return static_cast<short>(0xFFFF);
  *e = {engine, kind, 1};
  return static_cast<short>(SlotOfKind(kind));
}

short GetNewHandler(unsigned char kind) { return g_ids.GetId(static_cast<char>(kind)); }

void FreeHandler(char kind, unsigned short id) { g_ids.DelId(kind, static_cast<short>(id)); }

namespace zq {

unsigned short RegisterEngine(CEngine* engine, unsigned char kind) {
  return static_cast<unsigned short>(SetZARoriza(engine, kind));
}

void FreeEngineHandle(unsigned short handle) { FreeEngineHandler(handle); }

CEngine* FindEngine(unsigned short handle, unsigned char kind) {
  Entry* e = EntryOf(handle);
  return e != nullptr && e->inUse != 0 && e->kind == kind ? e->engine : nullptr;
}

}  // namespace zq
