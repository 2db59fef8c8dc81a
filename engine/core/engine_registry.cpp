// The registry of open operations. Each kind of operation has its fixed
// handle, the one under which the facade looks for it: the translation
// engine 0, the dictionary engine 1, whichever opened first. Handing out the
// lowest free handle instead would give the translation engine's handle to
// a dictionary engine opened first.

#include "engine/core/engine_registry.h"

#include <mutex>
#include <new>

#include "common/gen_id.h"

namespace {

// One entry of the table: {engine, kind (1 = a dictionary engine), in use}.
struct Entry {
  CEngine* engine;
  unsigned char kind;
  unsigned char inUse;
};

constexpr short kTableEntries = 2;
constexpr unsigned char kDictionaryKind = 1;

}  // namespace

struct zq::ThreadOperations::Table {
  Entry* entries = nullptr;
  short count = 0;
};

namespace {

zq::ThreadOperations::Table g_process;
// The table of this thread's own, while a ThreadOperations binds one.
thread_local zq::ThreadOperations::Table* t_bound = nullptr;

zq::ThreadOperations::Table& Current() { return t_bound != nullptr ? *t_bound : g_process; }

// Ids of other kinds of objects, for the whole process.
std::mutex g_idsLock;
CGenId g_ids;

unsigned short SlotOfKind(unsigned char kind) { return kind == kDictionaryKind ? 1 : 0; }

Entry* EntryOf(unsigned short handle) {
  auto& t = Current();
  if (t.entries == nullptr || handle >= static_cast<unsigned short>(t.count)) return nullptr;
  return &t.entries[handle];
}

}  // namespace

short zq_data_init(short count) {
  auto& t = Current();
  if (t.entries == nullptr && count > 0) {
    t.entries = new (std::nothrow) Entry[count]{};
    t.count = t.entries != nullptr ? count : 0;
  }
  return t.entries != nullptr ? 1 : 0;
}

void zq_data_free() {
  auto& t = Current();
  delete[] t.entries;
  t.entries = nullptr;
  t.count = 0;
}

short GetNewEngineHandler() {
  if (zq_data_init(kTableEntries) == 0) return -1;
  auto& t = Current();
  for (short i = 0; i < t.count; ++i)
    if (t.entries[i].inUse == 0) return i;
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

short GetNewHandler(unsigned char kind) {
  std::lock_guard<std::mutex> hold(g_idsLock);
  return g_ids.GetId(static_cast<char>(kind));
}

void FreeHandler(char kind, unsigned short id) {
  std::lock_guard<std::mutex> hold(g_idsLock);
  g_ids.DelId(kind, static_cast<short>(id));
}

namespace zq {

ThreadOperations::ThreadOperations() : table_(std::make_unique<Table>()), previous_(t_bound) { t_bound = table_.get(); }

ThreadOperations::~ThreadOperations() {
  delete[] table_->entries;
  t_bound = previous_;
}

unsigned short RegisterEngine(CEngine* engine, unsigned char kind) {
  return static_cast<unsigned short>(SetZARoriza(engine, kind));
}

void FreeEngineHandle(unsigned short handle) { FreeEngineHandler(handle); }

CEngine* FindEngine(unsigned short handle, unsigned char kind) {
  Entry* e = EntryOf(handle);
  return e != nullptr && e->inUse != 0 && e->kind == kind ? e->engine : nullptr;
}

}  // namespace zq
