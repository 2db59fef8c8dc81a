#include "platform/checksum_memo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "platform/atomic_file.h"
#include "platform/folders.h"

namespace platform {

namespace {

// Enough for every data folder a user keeps (a dozen dictionaries and the
// Russian files each); the oldest lines go first.
constexpr std::size_t kMaxEntries = 256;
constexpr const char* kHeader = "ketrel checksums 1";

// Whether the file's last change is old enough for its times to tell the
// next change apart.
bool Settled(const ChecksumMemo::Stamp& s, int settle_seconds) {
  timespec now {};
  if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
  const std::int64_t newest = std::max(s.mtime_s, s.ctime_s);
  return now.tv_sec - newest >= settle_seconds;
}

}  // namespace

bool ChecksumMemo::StampOf(int fd, std::size_t size, Stamp& s) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || static_cast<std::uint64_t>(st.st_size) != size) return false;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.size = static_cast<std::uint64_t>(st.st_size);
  s.mtime_s = st.st_mtim.tv_sec;
  s.mtime_ns = st.st_mtim.tv_nsec;
  s.ctime_s = st.st_ctim.tv_sec;
  s.ctime_ns = st.st_ctim.tv_nsec;
  return true;
}

ChecksumMemo::ChecksumMemo(std::string path, int settle_seconds)
    : path_(std::move(path)), settle_seconds_(settle_seconds) {
  // Opened without waiting (a pipe put in its place would block an open
  // for reading until some writer came) and read only when it is a regular
  // file of a memo's size: a link to a device would be read without end.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return;
  struct stat st {};
  std::string text;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
      static_cast<std::uint64_t>(st.st_size) <= kMaxBytes) {
    // One byte more than the size: a memo that grew while it was read is
    // taken as far as the bound, never further.
    text.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    text.resize(std::min(got, kMaxBytes));
  }
  ::close(fd);
  Parse(text);
}

std::size_t ChecksumMemo::Parse(std::string_view text) {
  std::vector<Entry> entries;
  std::size_t at_line = text.find('\n');
  if (at_line == std::string_view::npos || text.substr(0, at_line) != kHeader) {
    std::lock_guard hold(lock_);
    entries_.clear();
    return 0;
  }
  text.remove_prefix(at_line + 1);
  while (!text.empty() && entries.size() < kMaxEntries) {
    const std::size_t nl = text.find('\n');
    const std::string_view raw = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    // Nine numbers and their blanks fit well inside this; a longer line is
    // no memo line.
    char line[256];
    if (raw.size() >= sizeof line || raw.find('\0') != std::string_view::npos) continue;
    std::memcpy(line, raw.data(), raw.size());
    line[raw.size()] = '\0';
    Entry e;
    const char* at = line;
    bool whole = true;
    auto number = [&](auto& field, int base) {
      char* end = nullptr;
      errno = 0;
      if constexpr (std::is_signed_v<std::remove_reference_t<decltype(field)>>)
        field = std::strtoll(at, &end, base);
      else
        field = std::strtoull(at, &end, base);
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
    number(e.value, 16);
    // The kind follows as a ninth number; a line of eight is a checksum,
    // as the first memos wrote them.
    while (*at == ' ') ++at;
    if (*at != '\0') {
      std::uint32_t kind = 0;
      number(kind, 10);
      e.kind = static_cast<Kind>(kind);
      whole = whole && *at == '\0';
    }
    if (whole) entries.push_back(e);
  }
  std::lock_guard hold(lock_);
  entries_ = std::move(entries);
  return entries_.size();
}

std::string ChecksumMemo::DefaultPath() { return platform::CacheFolder() + "data-checksums"; }

ChecksumMemo& ChecksumMemo::Shared() {
  // Never destroyed: readers may still open files while the process ends.
  static ChecksumMemo* const shared = [] {
    auto* memo = new ChecksumMemo(DefaultPath());
    memo->save_on_learn_ = true;
    return memo;
  }();
  return *shared;
}

bool ChecksumMemo::Recall(const Stamp& stamp, Kind kind, std::uint64_t& value) const {
  std::lock_guard hold(lock_);
  for (const Entry& e : entries_)
    if (e.kind == kind && e.stamp == stamp) {
      value = e.value;
      return true;
    }
  return false;
}

void ChecksumMemo::Remember(const Stamp& stamp, Kind kind, std::uint64_t value) {
  if (!Settled(stamp, settle_seconds_)) return;
  {
    std::lock_guard hold(lock_);
    std::erase_if(entries_, [&](const Entry& e) {
      return e.kind == kind && e.stamp.dev == stamp.dev && e.stamp.ino == stamp.ino;
    });
    entries_.insert(entries_.begin(), Entry{stamp, value, kind});
    if (entries_.size() > kMaxEntries) entries_.resize(kMaxEntries);
    changed_ = true;
  }
  if (save_on_learn_) Save();
}

void ChecksumMemo::Save() {
  std::string text = std::string(kHeader) + "\n";
  {
    std::lock_guard hold(lock_);
    if (!changed_ || path_.empty()) return;
    char line[192];
    for (const Entry& e : entries_) {
      std::snprintf(line, sizeof line,
                    "%" PRIu64 " %" PRIu64 " %" PRIu64 " %" PRId64 " %" PRId64 " %" PRId64 " %" PRId64 " %" PRIx64,
                    e.stamp.dev, e.stamp.ino, e.stamp.size, e.stamp.mtime_s, e.stamp.mtime_ns, e.stamp.ctime_s,
                    e.stamp.ctime_ns, e.value);
      text += line;
      if (e.kind != Kind::kRuFileChecksum) text += " " + std::to_string(static_cast<std::uint32_t>(e.kind));
      text += '\n';
    }
    changed_ = false;
  }
  // Only a regular file is replaced: whatever else stands in its place (a
  // pipe would block the write until a reader came) was put there by
  // someone, and the values are only worked out again.
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return;
  const std::size_t slash = path_.rfind('/');
  if (slash != std::string::npos) {
    // The cache folder and the ketrel folder in it, as the user's other
    // programs would make them.
    const std::string folder = path_.substr(0, slash);
    const std::size_t parent = folder.rfind('/');
    if (parent != std::string::npos && parent > 0) ::mkdir(folder.substr(0, parent).c_str(), 0700);
    ::mkdir(folder.c_str(), 0700);
  }
  if (!platform::WriteFileAtomically(path_, text, nullptr, 0600)) {
    std::lock_guard hold(lock_);
    changed_ = true;
  }
}

}  // namespace platform
