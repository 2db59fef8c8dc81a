#pragma once

// A dictionary file mapped read-only, and what tells one version of a file
// on disk from another. An open dictionary that caches its ranges maps its
// file, so that a cached range is the file's own bytes: no heap block and
// no read for it. A file replaced under a new name keeps the old mapping
// whole; one rewritten in place is caught by its stamp before a range is
// taken from the mapping, and the dictionary system opens it afresh.

#include <cstddef>
#include <cstdint>

#include "dictionary/zqdic_api.h"

namespace zq {

struct DicFileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = -1;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;

  bool operator==(const DicFileStamp&) const = default;
};

// The stamp of an open file, or of a named one; false when it cannot be had.
ZQDIC_API bool DicStampOfHandle(int fd, DicFileStamp& stamp);
ZQDIC_API bool DicStampOfPath(const char* path, DicFileStamp& stamp);

// The first `size` bytes of an open file, mapped read-only; null when they
// cannot be mapped (the caller then reads the file as before).
ZQDIC_API const char* DicMapFile(int fd, std::size_t size);
ZQDIC_API void DicUnmapFile(const char* map, std::size_t size);

}  // namespace zq
