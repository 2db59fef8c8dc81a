/*
 * Gives a data file's checksum from a remembered list when its stamp matches, and sums the file
 * otherwise. The constructor reads the list from the memo file, Checksum looks in it and adds to
 * it, and Save writes it back if something was added. All three share entries_, kept newest first,
 * and the text written by Save must stay readable by the constructor. Without a call to Save, what
 * was learnt is lost with the object.
 */
#include "kernel/checksum_memo.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "kernel/ru_tables.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"

namespace zq::kern {

namespace {

// Enough for every data folder a user keeps; the oldest lines go first.
constexpr std::size_t kMaxEntries = 64;
constexpr const char* kHeader = "ketrel checksums 1";

// A size other than the one asked for gives no stamp, so Checksum neither looks such a file up nor
// remembers it.
bool StampOf(int fd, std::size_t size, ChecksumMemo::Stamp& s) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || static_cast<std::uint64_t>(st.st_size) != size) return false;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.size = static_cast<std::uint64_t>(st.st_size);
  s.mtime_s = st.st_mtim.tv_sec;
  s.mtime_ns = st.st_mtim.tv_nsec;
  s.ctime_s = st.st_ctim.tv_sec;
  s.ctime_ns = st.st_ctim.tv_nsec;
  return true;
}

// Whether the file's last change is old enough for its times to tell the
// next change apart.
bool Settled(const ChecksumMemo::Stamp& s, int settle_seconds) {
  timespec now {};
  if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
  // The newer of the two times counts. With a settle time of 2, a change at second 100 is too
  // fresh at 101 and settled at 102; a time in the future gives a negative age and is not settled
  // either.
  const std::int64_t newest = std::max(s.mtime_s, s.ctime_s);
  return now.tv_sec - newest >= settle_seconds;
}

}  // namespace

ChecksumMemo::ChecksumMemo(std::string path, int settle_seconds)
    : path_(std::move(path)), settle_seconds_(settle_seconds) {
  // Read with stdio: the memo is read at every start, and a stream would set
  // up the C++ locale machinery for a few lines of numbers.
  std::FILE* in = std::fopen(path_.c_str(), "r");
  if (in == nullptr) return;
  char* line = nullptr;
  std::size_t room = 0;
  auto next = [&]() -> bool {
    const ssize_t n = ::getline(&line, &room, in);
    if (n < 0) return false;
    if (n > 0 && line[n - 1] == '\n') line[n - 1] = '\0';
    return true;
  };
  // Another header leaves the list empty, as a missing file does.
  if (next() && std::strcmp(line, kHeader) == 0) {
    while (entries_.size() < kMaxEntries && next()) {
      Entry e;
      const char* at = line;
      bool whole = true;
      auto number = [&](auto& field, int base) {
        char* end = nullptr;
        // strtoll and strtoull set errno on overflow but never clear it, so an old error would
        // spoil a good number.
        errno = 0;
        if constexpr (std::is_signed_v<std::remove_reference_t<decltype(field)>>)
          field = std::strtoll(at, &end, base);
        else
          field = std::strtoull(at, &end, base);
        // Where no digits are found, end equals at, so the remaining reads of the line fail too
        // and the line is dropped as a whole.
        whole = whole && end != at && errno == 0;
        at = end;
      };
      number(e.stamp.dev, 10);
      number(e.stamp.ino, 10);
      number(e.stamp.size, 10);
      number(e.stamp.mtime_s, 10);
      number(e.stamp.mtime_ns, 10);
      number(e.stamp.ctime_s, 10);
      number(e.stamp.ctime_ns, 10);
      number(e.checksum, 16);
      if (whole) entries_.push_back(e);
    }
  }
  std::free(line);
  std::fclose(in);
}

std::string ChecksumMemo::DefaultPath() { return platform::CacheFolder() + "data-checksums"; }

bool ChecksumMemo::Checksum(int fd, std::size_t size, std::uint64_t& checksum) {
  Stamp stamp;
  const bool stamped = StampOf(fd, size, stamp);
  if (stamped)
    for (const Entry& e : entries_)
      if (e.stamp == stamp) {
        checksum = e.checksum;
        return true;
      }
  if (!RuTablesChecksumOfFile(fd, size, checksum)) return false;
  if (stamped && Settled(stamp, settle_seconds_)) {
    // A file keeps at most one entry, so its outdated stamp goes before the new one is put in
    // front. A hit above does not move its entry: the order is that of summing, not of use.
    std::erase_if(entries_, [&](const Entry& e) { return e.stamp.dev == stamp.dev && e.stamp.ino == stamp.ino; });
    entries_.insert(entries_.begin(), Entry{stamp, checksum});
    if (entries_.size() > kMaxEntries) entries_.resize(kMaxEntries);
    changed_ = true;
  }
  return true;
}

void ChecksumMemo::Save() {
  if (!changed_ || path_.empty()) return;
  std::string text = std::string(kHeader) + "\n";
  char line[160];
  for (const Entry& e : entries_) {
    // Seven decimal fields, then the sum in hex: the same order and bases as the constructor
    // reads.
    std::snprintf(line, sizeof line, "%" PRIu64 " %" PRIu64 " %" PRIu64 " %" PRId64 " %" PRId64 " %" PRId64 " %" PRId64
                  " %" PRIx64 "\n", e.stamp.dev, e.stamp.ino, e.stamp.size, e.stamp.mtime_s, e.stamp.mtime_ns,
                  e.stamp.ctime_s, e.stamp.ctime_ns, e.checksum);
    text += line;
  }
  const std::size_t slash = path_.rfind('/');
  if (slash != std::string::npos) {
    // The cache folder and the ketrel folder in it, as the user's other
    // programs would make them.
    const std::string folder = path_.substr(0, slash);
    // For "/a/b/memo" this makes "/a" and then "/a/b"; folders further up must exist. Results are
    // ignored because the folders are often there already, and a real failure shows in the write
    // below.
    const std::size_t parent = folder.rfind('/');
    if (parent != std::string::npos && parent > 0) ::mkdir(folder.substr(0, parent).c_str(), 0700);
    ::mkdir(folder.c_str(), 0700);
  }
  // After a failed write changed_ stays set, so a later Save tries again.
  if (platform::WriteFileAtomically(path_, text, nullptr, 0600)) changed_ = false;
}

}  // namespace zq::kern
