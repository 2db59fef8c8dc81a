/*
 * Holds the clipboard as one process-wide map from format number to heap block, built on first use
 * and freed at exit. GetClipboardData, EmptyClipboard and SetClipboardData work only while the
 * open flag is set, whereas ClipboardText and ResetClipboard go to the store directly. A block
 * from AllocBlock is the caller's until SetClipboardData succeeds and moves it into the map, which
 * frees it on replacement, emptying or reset. The state has no mutex, so calls from several
 * threads need ordering from outside.
 */
#include "platform/clipboard.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <new>

namespace platform {

struct MemoryBlock {
  std::size_t size;
  int locks;
  char* bytes;
};

namespace {

int g_failSkip = 0;
int g_failCount = 0;

struct ClipboardStore {
  bool open = false;
  WindowHandle owner = nullptr;
  std::map<unsigned, BlockHandle> data;
  ClipboardFailures failures;

  void Release() {
    for (auto& [format, block] : data) FreeBlock(block);
    data.clear();
  }
  ~ClipboardStore() { Release(); }
};

ClipboardStore& Store() {
  static ClipboardStore store;
  return store;
}

}  // namespace

BlockHandle AllocBlock(std::size_t size) {
  if (g_failCount > 0) {
    // The skip count runs down before any failure is spent: with count 1 and skip 1 the first call
    // succeeds, the second returns null and the third succeeds.
    if (g_failSkip > 0) {
      --g_failSkip;
    } else {
      --g_failCount;
      return nullptr;
    }
  }
  auto* block = new (std::nothrow) MemoryBlock{size, 0, nullptr};
  if (block == nullptr) return nullptr;
  // One byte more, so that even a block of size 0 has an address.
  block->bytes = static_cast<char*>(std::calloc(size + 1, 1));
  if (block->bytes == nullptr) {
    delete block;
    return nullptr;
  }
  return block;
}

char* LockBlock(BlockHandle block) {
  if (block == nullptr) return nullptr;
  ++block->locks;
  return block->bytes;
}

void UnlockBlock(BlockHandle block) {
  if (block != nullptr && block->locks > 0) --block->locks;
}

std::size_t BlockSize(BlockHandle block) { return block != nullptr ? block->size : 0; }

void FreeBlock(BlockHandle block) {
  if (block == nullptr) return;
  std::free(block->bytes);
  delete block;
}

void FailBlockAllocations(int count, int skip) {
  g_failCount = count > 0 ? count : 0;
  g_failSkip = count > 0 && skip > 0 ? skip : 0;
}

bool OpenClipboard(WindowHandle owner) {
  ClipboardStore& s = Store();
  if (s.open || s.failures.open) return false;
  s.open = true;
  s.owner = owner;
  return true;
}

bool CloseClipboard() {
  ClipboardStore& s = Store();
  if (!s.open) return false;
  s.open = false;
  s.owner = nullptr;
  return true;
}

bool IsClipboardOpen() { return Store().open; }

bool EmptyClipboard() {
  ClipboardStore& s = Store();
  if (!s.open || s.failures.empty) return false;
  s.Release();
  return true;
}

BlockHandle GetClipboardData(unsigned format) {
  ClipboardStore& s = Store();
  if (!s.open) return nullptr;
  auto it = s.data.find(format);
  return it != s.data.end() ? it->second : nullptr;
}

BlockHandle SetClipboardData(unsigned format, BlockHandle block) {
  ClipboardStore& s = Store();
  if (!s.open || block == nullptr || s.failures.set) return nullptr;
  BlockHandle& slot = s.data[format];
  // A new format starts with a null slot, which FreeBlock ignores. Setting the block already held
  // must not free it, or the map would keep a dangling pointer.
  if (slot != block) FreeBlock(slot);
  slot = block;
  return block;
}

void InjectClipboardFailures(const ClipboardFailures& failures) { Store().failures = failures; }

std::string ClipboardText() {
  ClipboardStore& s = Store();
  auto it = s.data.find(kClipboardText);
  if (it == s.data.end()) return {};
  const MemoryBlock& b = *it->second;
  // The length ends at the first NUL or at the block's size, so a block without a terminator is
  // still read within bounds.
  return std::string(b.bytes, strnlen(b.bytes, b.size));
}

bool PutClipboardText(const std::string& text) {
  if (!OpenClipboard(nullptr)) return false;
  bool ok = false;
  if (EmptyClipboard()) {
    // The extra byte stays zero from the allocation and ends the text: "hello" takes 6 bytes, of
    // which 5 are copied.
    BlockHandle block = AllocBlock(text.size() + 1);
    if (char* p = LockBlock(block)) {
      std::memcpy(p, text.data(), text.size());
      UnlockBlock(block);
      ok = SetClipboardData(kClipboardText, block) != nullptr;
      if (!ok) FreeBlock(block);
    }
  }
  CloseClipboard();
  return ok;
}

void ResetClipboard() {
  ClipboardStore& s = Store();
  s.Release();
  s.open = false;
  s.owner = nullptr;
  s.failures = {};
  FailBlockAllocations(0);
}

}  // namespace platform
