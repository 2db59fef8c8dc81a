/*
 * Exports the engine's operation calls to C callers, each behind the same handle check, and passes
 * the engine's own result back. Pasting may also start the translation.
 */
#include "automation/ketrel32_exports.h"
#include "engine/facade/engine_facade.h"
#include "interface/zqwin.h"

namespace {

// Handles are checked, not trusted: one that names no open operation gets
// -1 without reaching the engine.
bool Open(unsigned short handle) {
  // The engine is tested first, because the lookup goes through it.
  CZARoriza* zq = GetEngine();
  return zq != nullptr && zq->ZARorizaOperation(handle) != nullptr;
}

}  // namespace

extern "C" {

short DoBeginOperation(unsigned short handle) { return Open(handle) ? _DoBeginOperation(handle) : -1; }
short DoEndOperation(unsigned short handle) { return Open(handle) ? _DoEndOperation(handle) : -1; }
short DoSelectOperation(unsigned short handle) { return Open(handle) ? _DoSelectOperation(handle) : -1; }
short DoTransOperation(unsigned short handle) { return Open(handle) ? _DoTransOperation(handle) : -1; }
short DoGetNextTextOperation(unsigned short handle) { return Open(handle) ? _DoGetNextTextOperation(handle) : -1; }

short DoPasteOperation(unsigned short handle) {
  if (!Open(handle)) return -1;
  // Any mode but 0 only pastes. In mode 0 the translation follows the paste, and its result is the
  // one returned.
  if (_GetRunMode(handle) != 0) return _DoPasteOperation(handle);
  _DoPasteOperation(handle);
  return _DoTransOperation(handle);
}

}  // extern "C"
