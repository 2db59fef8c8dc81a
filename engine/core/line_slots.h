#pragma once

// The lines of the sentence being gathered by the line translation, and the
// rest of the state that the line translation keeps between calls.
//
// The number of slots and their size are settings that options and project
// files may raise while an operation is open. The pool is therefore made
// once for the largest values allowed, each slot at a fixed stride; the
// settings only decide how many slots are used and where a line is cut, so
// raising them never reaches past the storage.

#include <cstddef>

#include "engine/core/engine_api.h"

namespace zq {

// Allowed ranges of the settings hold_lines and hold_line_size (the latter
// counts the terminator).
inline constexpr int kMinHoldLines = 5;
inline constexpr int kMaxHoldLines = 25;
inline constexpr int kMinHoldLineSize = 82;
inline constexpr int kMaxHoldLineSize = 8193;

// Bytes of the end mark of a sentence.
inline constexpr std::size_t kMarkerSize = 512;

// The setting brought into its allowed range; a stored project may hold
// anything.
ZQENGINE_API int ClampHoldLines(int setting);
ZQENGINE_API int ClampHoldLineSize(int setting);

// One held line.
struct LineSlot {
  unsigned short length = 0;  // bytes of the line in text
  unsigned short indent = 0;  // offset of the line's first token
  char* text = nullptr;       // the slot's storage, NUL-terminated
};

// The slots and their storage. Slot kMaxHoldLines has a null text.
class ZQENGINE_API LinePool {
 public:
  LinePool() = default;
  LinePool(const LinePool&) = delete;
  LinePool& operator=(const LinePool&) = delete;
  ~LinePool() { Release(); }

  bool Allocate();
  void Release();
  bool IsAllocated() const { return slots_ != nullptr; }
  // Points every slot at its storage and empties it.
  void Reset();

  LineSlot& operator[](int i) { return slots_[i]; }
  const LineSlot& operator[](int i) const { return slots_[i]; }

  // Copies at most lineSize - 1 bytes of the text into slot i and sets its
  // length; the bytes stored.
  std::size_t Store(int i, const char* text, std::size_t length, int lineSize);

 private:
  LineSlot* slots_ = nullptr;
  char* pool_ = nullptr;
};

// The line translation's state between calls (the engine's "sentence state").
struct SentenceState {
  LinePool lines;
  char* lineRest = nullptr;   // kMaxHoldLineSize bytes: the text after a sentence end
  char* indentBuf = nullptr;  // kWorkBufferSize bytes: the first line's indentation
  char* marker = nullptr;     // kMarkerSize bytes: the end mark of the sentence
  short curLine = 0;          // lines held (index of the next slot)
  short heldRest = 0;         // 1 while slot 0 holds the rest of a cut line
  short multiLine = 0;        // 1 when the sentence spans lines or its line ended with LF
  short restBlank = 0;        // 1 when what follows the sentence end is blank
  short sentLines = 0;        // lines of the sentence just cut
  short indentLen = 0;
  short firstLineLen = 0;
  short firstIndent = 0;      // offset of the first token in the first line
  short layoutLine = 0;       // output line of the line layout
  short layoutColumn = 0;     // output column of the line layout
};

}  // namespace zq
