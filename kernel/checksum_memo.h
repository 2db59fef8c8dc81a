#pragma once

// Checksums of large data files remembered across runs, by the identity and
// times of the file they were taken from. The Russian automata are checked
// against the checksums set-up recorded at every open; summing their ten
// megabytes was a quarter of the CPU of translating one sentence. A file
// that has not changed since it was summed (same device, inode, size,
// modification and change times) gets its remembered sum; any write to it
// changes its change time, which no user can set back, and it is summed
// again. A file changed within the last seconds is never remembered: times
// are kept at a coarse tick, and a second write within one tick would keep
// them (the "racy" file of version control systems).
//
// The memo is a small text file in the user's cache folder, one line a
// file; a missing, unreadable or garbled memo only means summing again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/kernel_api.h"

namespace zq::kern {

class ZQKERN_API ChecksumMemo {
 public:
  // What identifies a file's contents without reading them.
  struct Stamp {
    std::uint64_t dev = 0, ino = 0, size = 0;
    std::int64_t mtime_s = 0, mtime_ns = 0, ctime_s = 0, ctime_ns = 0;
    bool operator==(const Stamp&) const = default;
  };

  // How recent a change keeps a file out of the memo, in seconds.
  static constexpr int kSettleSeconds = 2;

  // The memo kept in `path` (read now, written by Save).
  explicit ChecksumMemo(std::string path, int settle_seconds = kSettleSeconds);
  // The memo of the user's cache folder.
  static std::string DefaultPath();

  // The checksum (RuTablesChecksum) of the first `size` bytes of the open
  // file `fd`: remembered, or read and summed. False when the file cannot
  // be read whole.
  bool Checksum(int fd, std::size_t size, std::uint64_t& checksum);
  // Writes the memo when a sum was learnt; a failure is not an error.
  void Save();

 private:
  struct Entry {
    Stamp stamp;
    std::uint64_t checksum = 0;
  };

  std::string path_;
  int settle_seconds_;
  std::vector<Entry> entries_;
  bool changed_ = false;
};

}  // namespace zq::kern
