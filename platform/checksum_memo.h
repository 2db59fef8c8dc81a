#pragma once

// Facts about large data files remembered across runs, by the identity and
// times of the file they were learnt from: the checksums of the Russian
// automata, which set-up recorded and every open compares (summing their
// ten megabytes was a quarter of the CPU of translating one sentence), and
// that a dictionary's index or a compact table file was found whole (a
// check that read the whole file at every open). A file that has not
// changed since (same device, inode, size, modification and change times)
// gets its remembered value; any write to it changes its change time, which
// no user can set back, and it is worked out again. A file changed within
// the last seconds is never remembered: times are kept at a coarse tick,
// and a second write within one tick would keep them (the "racy" file of
// version control systems).
//
// The memo is a small text file in the user's cache folder, one line a
// file and kind of fact; a missing, unreadable or garbled memo only means
// working the values out again.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/platform_api.h"

namespace platform {

class PLATFORM_API ChecksumMemo {
 public:
  // What identifies a file's contents without reading them.
  struct Stamp {
    std::uint64_t dev = 0, ino = 0, size = 0;
    std::int64_t mtime_s = 0, mtime_ns = 0, ctime_s = 0, ctime_ns = 0;
    bool operator==(const Stamp&) const = default;
  };
  // What a value says of its file. Each reader has its own, so that no
  // value is ever taken for another kind's; the checksum of the Russian
  // files is 0, the kind of the lines that name none.
  enum class Kind : std::uint32_t {
    kRuFileChecksum = 0,
    kDictionaryChecked = 1,
    kRuTablesChecked = 2,
  };

  // How recent a change keeps a file out of the memo, in seconds.
  static constexpr int kSettleSeconds = 2;

  // The memo kept in `path` (read now, written by Save).
  explicit ChecksumMemo(std::string path, int settle_seconds = kSettleSeconds);
  // The memo of the user's cache folder.
  static std::string DefaultPath();
  // The memo of the user's cache folder, read once per process (at first
  // use) and shared by every reader and thread; each Remember saves it.
  static ChecksumMemo& Shared();

  // The stamp of the open file `fd` if it is `size` bytes long.
  static bool StampOf(int fd, std::size_t size, Stamp& stamp);
  // The value of `kind` remembered for a file of this stamp.
  bool Recall(const Stamp& stamp, Kind kind, std::uint64_t& value) const;
  // Remembers a value worked out from the file as it was when `stamp` was
  // taken (before reading it, so that a change while it was read leaves a
  // stamp that no later look-up finds), unless the file changed too
  // recently for its times to tell the next change apart.
  void Remember(const Stamp& stamp, Kind kind, std::uint64_t value);

  // The value of `kind` for the first `size` bytes of the open file `fd`:
  // remembered, or worked out by work(value) (false when it cannot be).
  template <class Work>
  bool Value(int fd, std::size_t size, Kind kind, std::uint64_t& value, Work&& work) {
    Stamp stamp;
    const bool stamped = StampOf(fd, size, stamp);
    if (stamped && Recall(stamp, kind, value)) return true;
    if (!work(value)) return false;
    if (stamped) Remember(stamp, kind, value);
    return true;
  }
  // Writes the memo when a value was learnt; a failure is not an error.
  void Save();

 private:
  struct Entry {
    Stamp stamp;
    std::uint64_t value = 0;
    Kind kind = Kind::kRuFileChecksum;
  };

  std::string path_;
  int settle_seconds_;
  bool save_on_learn_ = false;
  mutable std::mutex lock_;
  std::vector<Entry> entries_;
  bool changed_ = false;
};

}  // namespace platform
