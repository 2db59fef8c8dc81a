#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <random>

#include "platform/fs.h"

namespace platform {

namespace {

std::string Located(std::string_view name) {
  std::string full;
  if (CompletePath(name, full)) return full;
  return ResolveCase(name);
}

// A name no one else uses beside `target`: hidden, so that a listing does
// not show the half-written file, and short enough for the file system.
std::string TemporaryName(const std::string& target, unsigned long long salt) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  if (base.size() > 200) base.resize(200);
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string tail;
  for (int i = 0; i < 8; ++i, salt /= 36) tail += kDigits[salt % 36];
  return folder + "." + base + "." + tail + ".part";
}

// Flushes the folder's entry of a renamed file; file systems that cannot
// flush a folder say so with EINVAL, which is no failure of ours.
int SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  int error = 0;
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
  ::close(fd);
  return error;
}

}  // namespace

AtomicFile::~AtomicFile() { Abandon(); }

bool AtomicFile::Begin(std::string_view name, int mode) {
  Abandon();
  error_ = 0;
  target_ = Located(name);
  if (target_.empty()) {
    error_ = ENOENT;
    return false;
  }
  // A link is the user's way of keeping the file elsewhere.
  struct stat st;
  if (::lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = ::realpath(target_.c_str(), nullptr)) {
      target_ = real;
      std::free(real);
    }
  }
  const bool existed = ::stat(target_.c_str(), &st) == 0;
  if (existed && S_ISDIR(st.st_mode)) {
    error_ = EISDIR;
    return false;
  }
  if (existed && !S_ISREG(st.st_mode)) {
    // A device or a pipe (/dev/null, a terminal) has no contents to keep:
    // it is written as it is.
    do fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
      error_ = errno;
      return false;
    }
    temporary_ = target_;
    inPlace_ = true;
    return true;
  }
  // A file the user may not write, or that nobody may write (read-only), is
  // not replaced behind their back: the folder may well allow the rename.
  if (existed && ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target_.c_str(), W_OK) != 0)) {
    error_ = EACCES;
    return false;
  }
  std::random_device random;
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    const unsigned long long salt = (static_cast<unsigned long long>(random()) << 32) ^ random();
    temporary_ = TemporaryName(target_, salt);
    do fd_ = ::open(temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    error_ = errno;
    temporary_.clear();
    return false;
  }
  const mode_t bits = existed ? (st.st_mode & 07777) : mode >= 0 ? static_cast<mode_t>(mode) : 0;
  if ((existed || mode >= 0) && ::fchmod(fd_, bits) != 0) {
    Fail(errno);
    Abandon();
    return false;
  }
  return true;
}

bool AtomicFile::Write(const void* data, std::size_t size) {
  if (fd_ < 0) {
    Fail(EBADF);
    return false;
  }
  if (error_ != 0) return false;
  if (size == 0) return true;
  const long put = WriteFile(fd_, data, size);
  if (put == static_cast<long>(size)) return true;
  Fail(put < 0 && errno != 0 ? errno : ENOSPC);
  return false;
}

void AtomicFile::Fail(int error) {
  if (error_ == 0) error_ = error != 0 ? error : EIO;
}

bool AtomicFile::Commit() {
  if (fd_ < 0) {
    Fail(EBADF);
    return false;
  }
  if (error_ == 0 && !FlushFile(fd_) && !(inPlace_ && (errno == EINVAL || errno == EROFS))) Fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail(errno);
  if (inPlace_) {
    inPlace_ = false;
    temporary_.clear();
    return error_ == 0;
  }
  if (error_ == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
  if (error_ != 0) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
    return false;
  }
  temporary_.clear();
  if (int e = SyncFolderOf(target_); e != 0) {
    // The new bytes are in place; only their durability is in doubt.
    Fail(e);
    return false;
  }
  return true;
}

void AtomicFile::Abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (inPlace_) {
    inPlace_ = false;
    temporary_.clear();
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

bool WriteFileAtomically(std::string_view target, std::string_view bytes, int* error, int mode) {
  AtomicFile file;
  const bool ok = file.Begin(target, mode) && file.Write(bytes) && file.Commit();
  if (error != nullptr) *error = ok ? 0 : file.error();
  return ok;
}

}  // namespace platform
