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
// working the values out again. It is a cache and never the last word: a
// caller whose remembered value disagrees with what the data records works
// it out afresh (Value with kFresh), so a wrong digit in the memo costs one
// full check, never a refused file. Only a regular file of at most
// kMaxBytes is read or replaced: a pipe or a device put in its place is
// neither waited on nor read without end.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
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
  // The largest memo read: far above the lines of kMaxEntries.
  static constexpr std::size_t kMaxBytes = 64 * 1024;
  // Whether Value may answer from the memo, or must work the value out
  // (and remember it in place of what the memo held).
  enum class Source { kRemembered, kFresh };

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
  // `from_memo`, when given, says which it was.
  template <class Work>
  bool Value(int fd, std::size_t size, Kind kind, std::uint64_t& value, Work&& work,
             Source source = Source::kRemembered, bool* from_memo = nullptr) {
    Stamp stamp;
    const bool stamped = StampOf(fd, size, stamp);
    if (from_memo != nullptr) *from_memo = false;
    if (stamped && source == Source::kRemembered && Recall(stamp, kind, value)) {
      if (from_memo != nullptr) *from_memo = true;
      return true;
    }
    if (!work(value)) return false;
    if (stamped) Remember(stamp, kind, value);
    return true;
  }
  // Writes the memo when a value was learnt; a failure is not an error.
  void Save();

  // Takes the lines of a memo's text (its whole bytes, header first) in
  // place of the entries held; a line that does not read is skipped. The
  // number of entries taken.
  std::size_t Parse(std::string_view text);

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
