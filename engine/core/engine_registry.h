#pragma once

// The registry of open operations as the engine itself uses it; the flat
// functions that clients call are declared in engine_facade.h. A translation
// engine always gets handle 0 and a dictionary engine handle 1, whichever
// opened first; a second engine of a kind that is open already is refused.

#include "engine/core/engine_api.h"

class CEngine;

namespace zq {

// Registers the engine for its kind (1 dictionary, any other translation);
// its handle, or 0xFFFF when the slot is taken or there is no table.
ZQENGINE_API unsigned short RegisterEngine(CEngine* engine, unsigned char kind);

// Frees the handle's slot; other handles are ignored.
ZQENGINE_API void FreeEngineHandle(unsigned short handle);

// The engine of the handle when it was registered with that kind, else null.
ZQENGINE_API CEngine* FindEngine(unsigned short handle, unsigned char kind);

}  // namespace zq
