/*
 * Carries out file operations on names that may differ from the disk in separator or in ASCII
 * case. Operations such as OpenFile, CopyFile and DeleteFile first turn a name into a path through
 * Locate, which completes it with CompletePath and matches it to existing entries with
 * ResolveCase; the system call then works on that path. Operations on an open file take the
 * descriptor directly. Copies read through ReadFile and write through WriteFile into an
 * AtomicFile, and WriteFile also applies the process-wide limit set by FailWritesAfter.
 */
#include "platform/fs.h"

#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

bool IsSep(char c) { return c == '/' || c == '\\'; }

// Only A to Z change; bytes of 0x80 and above pass through, so accented letters in a name must
// match byte for byte.
unsigned char AsciiLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 0x20 : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(static_cast<unsigned char>(a[i])) != AsciiLower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool Exists(const std::string& path) {
  struct stat st;
  // lstat looks at the entry itself, so a link whose target is missing still counts as existing.
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `dir` that equals `component` ignoring ASCII case; the first
// in byte order when several do.
bool FindIgnoringCase(const std::string& dir, std::string_view component, std::string& found) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool any = false;
  while (struct dirent* e = ::readdir(d)) {
    std::string_view entry(e->d_name);
    if (!EqualIgnoringAsciiCase(entry, component)) continue;
    // Directory order is arbitrary, so the smallest name is kept to give the same answer each
    // time: of "Readme" and "README" it is "README", as 'E' sorts before 'e'.
    if (!any || entry < std::string_view(found)) found.assign(entry);
    any = true;
  }
  ::closedir(d);
  return any;
}

std::string_view LastComponent(std::string_view path) {
  std::size_t i = path.size();
  while (i > 0 && !IsSep(path[i - 1])) --i;
  return path.substr(i);
}

// Keeps the final separator, so a new last component can be appended directly: "/a/b.txt" gives
// "/a/".
std::string_view DirectoryPart(std::string_view path) {
  return path.substr(0, path.size() - LastComponent(path).size());
}

bool IsHiddenName(std::string_view name) {
  return !name.empty() && name[0] == '.' && name != "." && name != "..";
}

unsigned AttributesOf(mode_t mode, std::string_view name) {
  unsigned a = 0;
  if (S_ISDIR(mode)) a |= kAttrDirectory;
  if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) a |= kAttrReadOnly;
  if (IsHiddenName(name)) a |= kAttrHidden;
  return a ? a : kAttrNormal;
}

long long BirthTime(const struct statx& sx) {
  // The mask tells whether the file system supplied a birth time; without that bit the field holds
  // no usable value.
  return (sx.stx_mask & STATX_BTIME) ? static_cast<long long>(sx.stx_btime.tv_sec) : 0;
}

void FillInfo(const struct statx& sx, std::string_view name, FileInfo& info) {
  info.size = static_cast<long long>(sx.stx_size);
  info.creationTime = BirthTime(sx);
  info.changeTime = sx.stx_mtime.tv_sec;
  info.accessTime = sx.stx_atime.tv_sec;
  info.attributes = AttributesOf(sx.stx_mode, name);
}

int OpenRetry(const char* path, int flags, mode_t mode) {
  int fd;
  do fd = ::open(path, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// Copies every byte of `in` to `out`.
bool CopyBytes(int in, int out) {
  std::vector<char> buf(1 << 16);
  for (;;) {
    long got = ReadFile(in, buf.data(), buf.size());
    if (got < 0) return false;
    if (got == 0) return true;
    if (WriteFile(out, buf.data(), static_cast<std::size_t>(got)) != got) return false;
  }
}

// Copies the file open as `in` (with status `st`) to `target` through a
// file beside it, so an existing target is either replaced whole or left as
// it was; the copy gets the source's permissions and change time.
bool CopyOpenFile(int in, const struct stat& st, const std::string& target) {
  AtomicFile out;
  if (!out.Begin(target)) {
    errno = out.error();
    return false;
  }
  // futimens takes the access time first, then the change time. They are set after the bytes are
  // copied, since writing would move the change time again.
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  if (!CopyBytes(in, out.fd()))
    out.Fail(errno);
  else if (::fchmod(out.fd(), st.st_mode & 07777) != 0 || ::futimens(out.fd(), times) != 0)
    out.Fail(errno);
  if (!out.Commit()) {
    errno = out.error();
    return false;
  }
  return true;
}

}  // namespace

std::string ToSlashes(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

// Walks the path from the left, with `out` holding the part already spelt as on disk, which is the
// directory searched for the next component. With "docs/README" on disk, "Docs/readme" misses as a
// whole; "Docs" becomes "docs", then "readme" is looked up in "docs/" and becomes "README".
std::string ResolveCase(std::string_view name) {
  std::string path = ToSlashes(name);
  if (path.empty() || Exists(path)) return path;
  std::string out;
  std::size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '/') {
      out += '/';
      ++i;
      continue;
    }
    std::size_t end = path.find('/', i);
    if (end == std::string::npos) end = path.size();
    std::string_view component(path.data() + i, end - i);
    std::string candidate = out;
    candidate.append(component);
    if (component == "." || component == ".." || Exists(candidate)) {
      out = std::move(candidate);
    } else {
      std::string found;
      if (!FindIgnoringCase(out, component, found)) {
        out.append(path, i, std::string::npos);  // nothing further exists
        return out;
      }
      out += found;
    }
    i = end;
  }
  return out;
}

// Folds the name as text before ResolveCase looks at the disk: with /home/u as the current
// directory, "a//b/../c" becomes "/home/u/a/c" whether or not b exists.
bool CompletePath(std::string_view name, std::string& full) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return false;
  std::string path = ToSlashes(name);
  if (path[0] != '/') {
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd)) return false;
    path = std::string(cwd) + "/" + path;
  }
  // The parts are views into `path`, so `path` must stay unchanged until `out` is built.
  std::vector<std::string_view> parts;
  for (std::size_t i = 0; i < path.size();) {
    std::size_t end = path.find('/', i);
    if (end == std::string::npos) end = path.size();
    std::string_view part(path.data() + i, end - i);
    if (part == "..") {
      // At the root there is nothing to remove, so "/../a" is "/a".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = end + 1;
  }
  std::string out;
  for (std::string_view part : parts) {
    out += '/';
    out.append(part);
  }
  if (out.empty() || path.back() == '/') out += '/';
  out = ResolveCase(out);
  if (out.size() > kMaxFullPath) return false;
  full = std::move(out);
  return true;
}

namespace {

// The path an operation works on: the full path when the name can be
// completed, so that "dir/../x" names x as the user reads it even where dir
// is missing; else the name with its case resolved.
std::string Locate(std::string_view name) {
  std::string full;
  if (CompletePath(name, full)) return full;
  return ResolveCase(name);
}

}  // namespace

std::string FileTitle(std::string_view path) { return std::string(LastComponent(path)); }

bool ListedName(std::string_view path, std::string& name) {
  std::string resolved = Locate(path);
  if (resolved.empty() || !Exists(resolved)) return false;
  std::string_view last = LastComponent(resolved);
  if (last.empty()) return false;
  name.assign(last);
  return true;
}

bool GetVolumeInfo(std::string_view path, VolumeInfo& info) {
  std::string resolved = Locate(path);
  if (resolved.empty()) return false;
  // A file about to be created lives on the file system of its folder.
  struct statfs fs;
  // Each pass drops the last component: with only /mnt present, "/mnt/new/x" is tried, then
  // "/mnt/new", then "/mnt". The stop at "/" or "." ends the loop.
  while (::statfs(resolved.c_str(), &fs) != 0) {
    if ((errno != ENOENT && errno != ENOTDIR) || resolved == "." || resolved == "/") return false;
    while (!resolved.empty() && resolved.back() == '/') resolved.pop_back();
    std::size_t cut = resolved.rfind('/');
    if (cut == std::string::npos) {
      resolved = ".";
    } else {
      resolved.resize(cut == 0 ? 1 : cut);
    }
  }
  // File systems that keep names as Unicode and match them ignoring case.
  constexpr unsigned long kFat = 0x4d44, kExFat = 0x2011BAB0, kNtfs = 0x5346544e, kCifs = 0xFF534D42,
                          kSmb2 = 0xFE534D42, kSmb = 0x517B;
  // f_type is signed and its width depends on the architecture. Keeping the low 32 bits lets
  // constants with the top bit set, such as kCifs, match even after sign extension.
  unsigned long type = static_cast<unsigned long>(fs.f_type) & 0xFFFFFFFFul;
  bool windowsLike = type == kFat || type == kExFat || type == kNtfs || type == kCifs || type == kSmb2 || type == kSmb;
  info.preservesCase = true;
  info.caseSensitive = !windowsLike;
  info.unicodeNames = windowsLike;
  info.maxNameLength = static_cast<unsigned long>(fs.f_namelen);
  return true;
}

int OpenFile(std::string_view name, const OpenOptions& options) {
  // The system call would end the name at an embedded NUL and open some other file.
  if (name.empty() || name.find('\0') != std::string_view::npos) {
    errno = ENOENT;
    return -1;
  }
  std::string path = Locate(name);
  int flags = O_NOCTTY;
  switch (options.access) {
    case FileAccess::kRead: flags |= O_RDONLY; break;
    case FileAccess::kWrite: flags |= O_WRONLY; break;
    case FileAccess::kReadWrite: flags |= O_RDWR; break;
  }
  switch (options.creation) {
    case FileCreation::kMustExist: break;
    case FileCreation::kCreateAlways: flags |= O_CREAT | O_TRUNC; break;
    case FileCreation::kOpenAlways: flags |= O_CREAT; break;
  }
  if (!options.inheritable) flags |= O_CLOEXEC;
  int fd = OpenRetry(path.c_str(), flags, 0666);
  if (fd < 0) return -1;
  struct stat st;
  // A directory can be opened for reading, so it has to be refused afterwards; asking the
  // descriptor checks the very object that was opened.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return -1;
  }
  return fd;
}

bool CloseFile(int fd) { return fd >= 0 && ::close(fd) == 0; }

long ReadFile(int fd, void* buf, std::size_t n) {
  if (n > SSIZE_MAX) n = SSIZE_MAX;
  ssize_t got;
  do got = ::read(fd, buf, n);
  while (got < 0 && errno == EINTR);
  return static_cast<long>(got);
}

namespace {

// The injected full disk: bytes that may still be written (-1: no limit),
// and the error the writes after them meet.
std::atomic<long long> writableBytes{-1};
std::atomic<int> writeError{ENOSPC};

// How many of n bytes the disk takes now (all of them unless a failure is
// injected), counting them off.
std::size_t Writable(std::size_t n) {
  // Claims the bytes with a compare-exchange, which reloads `left` and tries again when another
  // thread changed the limit meanwhile. With 10 left, a request for 8 takes 8, the next for 8
  // takes 2, and later ones get 0; the limit stays at 0, so writes keep failing.
  long long left = writableBytes.load();
  for (;;) {
    if (left < 0) return n;
    const long long take = std::min<long long>(left, static_cast<long long>(std::min<std::size_t>(n, LLONG_MAX)));
    if (writableBytes.compare_exchange_weak(left, left - take)) return static_cast<std::size_t>(take);
  }
}

// Writes all n bytes (as far as the file takes them).
long WriteAll(int fd, const void* buf, std::size_t n) {
  const char* p = static_cast<const char*>(buf);
  std::size_t done = 0;
  while (done < n) {
    ssize_t put = ::write(fd, p + done, n - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      // Bytes already written are reported as a short count; -1 means that nothing went out before
      // the error.
      return done ? static_cast<long>(done) : -1;
    }
    if (put == 0) break;
    done += static_cast<std::size_t>(put);
  }
  return static_cast<long>(done);
}

}  // namespace

void FailWritesAfter(long long bytes, int error) {
  // The error is stored before the limit, so a writer that meets the new limit finds the matching
  // error.
  writeError = error;
  writableBytes = bytes < 0 ? -1 : bytes;
}

long WriteFile(int fd, const void* buf, std::size_t n) {
  const std::size_t room = Writable(n);
  const long put = WriteAll(fd, buf, room);
  // When the whole request was let through, or the real write fell short on its own, the true
  // result stands. With 5 bytes of room and n of 8, this call returns 5 with errno set to the
  // injected error, and the next returns -1.
  if (room == n || put < static_cast<long>(room)) return put;
  // The disk filled up after `room` bytes: what fit went, the rest fails as
  // on a full file system.
  errno = writeError.load();
  return put > 0 ? put : -1;
}

long long SeekFile(int fd, long long offset, int from) {
  int whence = from == kSeekBegin ? SEEK_SET : from == kSeekCurrent ? SEEK_CUR : from == kSeekEnd ? SEEK_END : -1;
  if (whence < 0) {
    errno = EINVAL;
    return -1;
  }
  return static_cast<long long>(::lseek(fd, static_cast<off_t>(offset), whence));
}

bool TruncateFile(int fd, long long length) { return length >= 0 && ::ftruncate(fd, static_cast<off_t>(length)) == 0; }

bool FlushFile(int fd) { return ::fsync(fd) == 0; }

int DuplicateFile(int fd) { return fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 0); }

bool IsSeekable(int fd) { return ::lseek(fd, 0, SEEK_CUR) != static_cast<off_t>(-1); }

namespace {

bool SetLock(int fd, short type, unsigned long long pos, unsigned long long count) {
  // For fcntl a length of 0 means up to the end of the file, however far it grows, so an empty
  // range must stop here.
  if (count == 0) return true;
  constexpr unsigned long long kMaxOffset = static_cast<unsigned long long>(LLONG_MAX);
  // Written as a subtraction because pos + count could wrap around: pos LLONG_MAX with count 1 is
  // refused.
  if (pos > kMaxOffset || count > kMaxOffset - pos) {
    errno = EINVAL;
    return false;
  }
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(pos);
  fl.l_len = static_cast<off_t>(count);
  fl.l_pid = 0;
  if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return true;
  if (errno != EINVAL) return false;
  return ::fcntl(fd, F_SETLK, &fl) == 0;  // a kernel without descriptor locks
}

}  // namespace

bool LockRange(int fd, unsigned long long pos, unsigned long long count) {
  int mode = ::fcntl(fd, F_GETFL);
  if (mode < 0) return false;
  // A write lock needs a descriptor open for writing; a reader takes the
  // read lock, which still keeps writers out.
  short type = (mode & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK;
  return SetLock(fd, type, pos, count);
}

bool UnlockRange(int fd, unsigned long long pos, unsigned long long count) { return SetLock(fd, F_UNLCK, pos, count); }

bool GetHandleInfo(int fd, FileInfo& info) {
  struct statx sx;
  if (fd < 0 || ::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return false;
  FillInfo(sx, {}, info);
  return true;
}

bool GetPathInfo(std::string_view name, FileInfo& info) {
  std::string path = Locate(name);
  struct statx sx;
  if (path.empty() || ::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return false;
  // statx follows links here, so size and times are the target's, while the hidden bit comes from
  // the name that was looked up.
  FillInfo(sx, LastComponent(path), info);
  return true;
}

bool GetAttributes(std::string_view name, unsigned& attributes) {
  FileInfo info;
  if (!GetPathInfo(name, info)) return false;
  attributes = info.attributes;
  return true;
}

bool SetAttributes(std::string_view name, unsigned attributes) {
  std::string path = Locate(name);
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
  mode_t mode = st.st_mode & 07777;
  // Taking read-only away adds the owner's bit only when no write bit is set: 0664 made read-only
  // becomes 0444, and clearing it again gives 0644. A file that has a write bit keeps its mode.
  if (attributes & kAttrReadOnly)
    mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  else if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    mode |= S_IWUSR;
  // Skipping the call lets a request that changes nothing succeed even where chmod would be
  // refused.
  if (mode == (st.st_mode & 07777)) return true;
  return ::chmod(path.c_str(), mode) == 0;
}

bool SetFileTimes(int fd, long long changeTime, long long accessTime) {
  struct timespec times[2];
  times[0].tv_sec = static_cast<time_t>(accessTime);
  times[0].tv_nsec = accessTime ? 0 : UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(changeTime);
  times[1].tv_nsec = changeTime ? 0 : UTIME_OMIT;
  return ::futimens(fd, times) == 0;
}

bool FileExists(std::string_view name) {
  std::string path = Locate(name);
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool CopyFile(std::string_view from, std::string_view to) {
  std::string source = Locate(from), target = Locate(to);
  if (source.empty() || target.empty()) return false;
  int in = OpenRetry(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY, 0);
  if (in < 0) return false;
  struct stat st, old;
  bool ok = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode);
  if (ok && ::stat(target.c_str(), &old) == 0) {
    // The same file under another name, a directory, or a target nobody
    // may write: nothing to copy onto.
    if ((old.st_dev == st.st_dev && old.st_ino == st.st_ino) || S_ISDIR(old.st_mode) ||
        (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
      errno = EACCES;
      ok = false;
    }
  }
  if (ok) ok = CopyOpenFile(in, st, target);
  // close may overwrite errno, so the copy's own reason is kept across it.
  int saved = errno;
  ::close(in);
  errno = saved;
  return ok;
}

bool ReplaceFileContents(std::string_view name, const void* data, std::size_t size) {
  int error = 0;
  if (WriteFileAtomically(name, std::string_view(static_cast<const char*>(data), size), &error)) return true;
  errno = error;
  return false;
}

bool MoveFile(std::string_view from, std::string_view to) {
  std::string source = Locate(from), target = Locate(to);
  struct stat st, old;
  // lstat keeps a link a link: the link is moved, not what it points to.
  if (source.empty() || target.empty() || ::lstat(source.c_str(), &st) != 0) return false;
  if (::lstat(target.c_str(), &old) == 0) {
    // Locate spells both names as on disk, so a change from "a.txt" to "A.txt" finds the source
    // itself as its target; equal device and inode tell this from a real clash.
    if (old.st_dev != st.st_dev || old.st_ino != st.st_ino) {
      errno = EEXIST;
      return false;
    }
    // The same file: only the spelling of its last component may change.
    target = std::string(DirectoryPart(target)) + std::string(LastComponent(ToSlashes(to)));
    if (target == source) return true;
    return ::rename(source.c_str(), target.c_str()) == 0;
  }
  // RENAME_NOREPLACE makes the kernel refuse a target that appeared after the check above.
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  // The kernel or the file system may not know the flag; plain rename then relies on the earlier
  // lstat for the target.
  if (errno == EINVAL || errno == ENOSYS) {
    if (::rename(source.c_str(), target.c_str()) == 0) return true;
  }
  // errno is from whichever rename failed last. EXDEV means two file systems, where only a regular
  // file is copied.
  if (errno != EXDEV || !S_ISREG(st.st_mode)) return false;
  // Another file system: copy, then remove the original.
  int in = OpenRetry(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY, 0);
  if (in < 0) return false;
  bool ok = CopyOpenFile(in, st, target);
  ::close(in);
  return ok && ::unlink(source.c_str()) == 0;
}

bool DeleteFile(std::string_view name) {
  std::string path = Locate(name);
  struct stat st;
  if (path.empty() || ::lstat(path.c_str(), &st) != 0) return false;
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  // unlink asks for write permission on the directory, not on the file, so a read-only file has to
  // be refused here.
  if (S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    errno = EACCES;
    return false;
  }
  return ::unlink(path.c_str()) == 0;
}

}  // namespace platform
