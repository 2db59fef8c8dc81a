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
#include "engine/core/output_writer.h"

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

  const LineSlot* Slots() const { return slots_; }
  LineSlot& operator[](int i) {
    untouched_ = false;
    return slots_[i];
  }
  const LineSlot& operator[](int i) const { return slots_[i]; }

  // Copies at most lineSize - 1 bytes of the text into slot i and sets its
  // length; the bytes stored.
  std::size_t Store(int i, const char* text, std::size_t length, int lineSize);

 private:
  LineSlot* slots_ = nullptr;
  char* pool_ = nullptr;
  // No slot handed out since the storage was made zero-filled: its texts
  // are empty already, and emptying them would touch a page per slot.
  bool untouched_ = false;
};

// The line translation's state between calls. What the output writer
// reads of it (lines of the sentence, indentation, layout position) is kept
// in the writer's SentenceLayout, which points into this storage.
struct SentenceState {
  LinePool lines;
  char* lineRest = nullptr;   // kMaxHoldLineSize bytes: the text after a sentence end
  char* indentBuf = nullptr;  // kIndentSize bytes: the first line's indentation
  char* marker = nullptr;     // kMarkerSize bytes: the end mark of the sentence
  char* piece = nullptr;      // kMaxHoldLineSize bytes: the line being worked on
  short curLine = 0;          // lines held (index of the next slot)
  short restBlank = 0;        // 1 when what follows the sentence end is blank
  std::size_t heldBytes = 0;  // what the held lines take once joined
};

// Bytes of the indentation buffer.
inline constexpr std::size_t kIndentSize = 8192;

}  // namespace zq
