#pragma once

// Shareable memory blocks and the plain-text clipboard.
//
// The engine hands text to clients in blocks that one side allocates and
// the other may keep, and exchanges text with other programs through the
// clipboard. Neither exists as such on Linux, so both live here in process:
// a block is a heap allocation with a recorded size and a lock count, and
// the clipboard is one store of format-tagged blocks that a caller opens,
// empties, reads or fills and closes again. The ownership rules are those
// the engine was written against: a block handed to the clipboard belongs
// to the clipboard from then on; a block read from it stays the clipboard's.
//
// Tests make any step fail on demand, to see that callers survive a full
// heap or a clipboard held by another program.

#include <cstddef>
#include <string>

#include "platform/platform_api.h"
#include "platform/window.h"

namespace platform {

// ---- Shareable memory blocks ------------------------------------------------

struct MemoryBlock;
using BlockHandle = MemoryBlock*;

// A block of `size` bytes, zero-filled; null when memory runs out (or a
// failure was injected).
PLATFORM_API BlockHandle AllocBlock(std::size_t size);
// The block's bytes, counting one more lock; null for a null block.
PLATFORM_API char* LockBlock(BlockHandle block);
// Counts one lock less.
PLATFORM_API void UnlockBlock(BlockHandle block);
// The size the block was allocated with; 0 for a null block.
PLATFORM_API std::size_t BlockSize(BlockHandle block);
// Releases the block, locked or not. A null block is ignored.
PLATFORM_API void FreeBlock(BlockHandle block);

// Makes the next `count` allocations, after `skip` that succeed, fail
// (0 ends any injection).
PLATFORM_API void FailBlockAllocations(int count, int skip = 0);

// ---- The clipboard ----------------------------------------------------------

// Formats of clipboard data.
enum ClipboardFormat : unsigned {
  kClipboardText = 1,  // 8-bit text ending in NUL
};

// Opens the clipboard for `owner`. False while it is open already (by this
// caller too: it must be closed first), or when a failure was injected.
PLATFORM_API bool OpenClipboard(WindowHandle owner);
// Closes the clipboard; false when it was not open.
PLATFORM_API bool CloseClipboard();
// Whether the clipboard is open now.
PLATFORM_API bool IsClipboardOpen();
// Releases everything the clipboard holds. Only while open.
PLATFORM_API bool EmptyClipboard();
// The clipboard's block of the format, which stays the clipboard's; null
// when it holds none or is not open.
PLATFORM_API BlockHandle GetClipboardData(unsigned format);
// Hands a block to the clipboard, replacing what it held in that format.
// On success the clipboard owns the block and it is returned; on failure
// (not open, null block, an injected refusal) null, and the block stays
// the caller's.
PLATFORM_API BlockHandle SetClipboardData(unsigned format, BlockHandle block);

// Steps of the clipboard that tests make fail.
struct ClipboardFailures {
  bool open = false;   // OpenClipboard fails
  bool empty = false;  // EmptyClipboard fails
  bool set = false;    // SetClipboardData refuses the block
};
PLATFORM_API void InjectClipboardFailures(const ClipboardFailures& failures);

// Conveniences for hosts and tests: the text now on the clipboard (empty
// when none), and text put on it in one open-empty-set-close; false when a
// step fails.
PLATFORM_API std::string ClipboardText();
PLATFORM_API bool PutClipboardText(const std::string& text);
// Forgets everything: closes the clipboard, releases its data, ends every
// injected failure.
PLATFORM_API void ResetClipboard();

}  // namespace platform
