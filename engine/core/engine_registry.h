#pragma once

// The registry of open operations: the engine registers itself in it when
// an operation opens, and the facade finds the engine behind a handle in
// it. A translation engine always gets handle 0 and a dictionary engine
// handle 1, whichever opened first; a second engine of a kind that is open
// already is refused.
//
// The table belongs to the process, or, on a thread that holds a
// ThreadOperations, to that thread: a thread of a pool that serves its own
// clients opens its own two operations under handles 0 and 1 beside those
// of the other threads, each with its own translation passes.

#include <memory>

#include "engine/core/engine_api.h"

class CEngine;

// ---- The flat functions of the registry, as clients call them ----

// Allocates a zeroed table of `count` entries unless one exists; 1 when a
// table exists afterwards.
ZQENGINE_API short zq_data_init(short count);
// Frees the table and forgets it; engines still registered lose their handles.
ZQENGINE_API void zq_data_free();
// Makes the table of two entries when there is none; -1 when there is still
// none, else the lowest handle whose entry is free (-1 when none is).
ZQENGINE_API short GetNewEngineHandler();
// Clears the entry of handle 0 or 1; other handles are ignored.
ZQENGINE_API void FreeEngineHandler(unsigned short handle);
// The engine registered under the handle, or null.
ZQENGINE_API CEngine* ZARoriza(unsigned short handle);
// The same, only for an engine registered as a dictionary engine (kind 1).
ZQENGINE_API CEngine* ZQQRXEngine(unsigned short handle);
// Registers the engine in the fixed slot of its kind (1 the dictionary
// operation, handle 1; any other kind the translation operation, handle 0)
// and returns the handle; 0xFFFF for a null engine, without a table, or when
// the slot is taken.
ZQENGINE_API short SetZARoriza(CEngine* engine, unsigned char kind);
// Ids of the process-wide allocator for other kinds of objects.
ZQENGINE_API short GetNewHandler(unsigned char kind);
ZQENGINE_API void FreeHandler(char kind, unsigned short id);

namespace zq {

// Registers the engine for its kind (1 dictionary, any other translation);
// its handle, or 0xFFFF when the slot is taken or there is no table.
ZQENGINE_API unsigned short RegisterEngine(CEngine* engine, unsigned char kind);

// Frees the handle's slot; other handles are ignored.
ZQENGINE_API void FreeEngineHandle(unsigned short handle);

// The engine of the handle when it was registered with that kind, else null.
ZQENGINE_API CEngine* FindEngine(unsigned short handle, unsigned char kind);

// While it lives, the registry calls made on the thread that made it act on
// a table of that thread's own, empty at first, instead of the process's.
// Made and destroyed on one thread; the operations registered in it are
// closed before it goes. Nested ones stack: the last made is the one used.
class ZQENGINE_API ThreadOperations {
 public:
  ThreadOperations();
  ~ThreadOperations();
  ThreadOperations(const ThreadOperations&) = delete;
  ThreadOperations& operator=(const ThreadOperations&) = delete;

  struct Table;

 private:
  std::unique_ptr<Table> table_;
  Table* previous_;
};

}  // namespace zq
