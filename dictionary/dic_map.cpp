/*
 * Wraps fstat, stat and mmap; both stamp functions fill their fields through Take, so a handle and
 * a path to the same unchanged file give equal stamps.
 */
#include "dictionary/dic_map.h"

#include <sys/mman.h>
#include <sys/stat.h>

namespace zq {

namespace {

void Take(const struct stat& st, DicFileStamp& stamp) {
  stamp.device = static_cast<std::uint64_t>(st.st_dev);
  stamp.inode = static_cast<std::uint64_t>(st.st_ino);
  stamp.size = static_cast<std::int64_t>(st.st_size);
  stamp.modifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
  stamp.modifiedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
}

}  // namespace

bool DicStampOfHandle(int fd, DicFileStamp& stamp) {
  struct stat st {};
  // On failure the stamp keeps its old contents, so a caller reusing one must reset it.
  if (fd < 0 || ::fstat(fd, &st) != 0) return false;
  Take(st, stamp);
  return true;
}

bool DicStampOfPath(const char* path, DicFileStamp& stamp) {
  struct stat st {};
  if (path == nullptr || ::stat(path, &st) != 0) return false;
  Take(st, stamp);
  return true;
}

const char* DicMapFile(int fd, std::size_t size) {
  if (fd < 0 || size == 0) return nullptr;
  // The mapping outlives the descriptor. Callers keep `size` within the file: touching a page
  // wholly past its end raises SIGBUS.
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
  return map == MAP_FAILED ? nullptr : static_cast<const char*>(map);
}

void DicUnmapFile(const char* map, std::size_t size) {
  // Null or 0 does nothing, so CDic::Release can run when nothing was mapped.
  if (map != nullptr && size > 0) ::munmap(const_cast<char*>(map), size);
}

}  // namespace zq
