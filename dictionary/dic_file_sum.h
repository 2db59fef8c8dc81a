#pragma once

// The sum set-up records beside each compiled dictionary it builds
// (`<file>.sha256`, as sha256sum writes it). The open checks of a
// dictionary see its header, index and the line feeds that begin its
// entries, but not a changed letter inside an entry ("ваши изменения" read
// as "ваши changes"); the recorded sum does. It is worked out only where
// the checksum memo does not vouch for the file (its stamp changed since a
// run found it whole), so an unchanged file costs nothing.

#include <cstdint>
#include <string>

#include "dictionary/zqdic_api.h"

namespace zq {

enum class DicRecordedSum {
  kNone,     // no record beside the file: a user's dictionary, or an older set-up
  kMatches,  // the file's bytes have the recorded sum
  kDiffers,  // they do not, or the record cannot be read as a sum
};

// The record beside a dictionary file.
ZQDIC_API std::string DicSumRecordPath(const char* path);

// Checks the first `size` bytes of the open file `fd` (the dictionary at
// `path`) against the sum recorded beside it.
ZQDIC_API DicRecordedSum DicCheckRecordedSum(const char* path, int fd, std::uint64_t size);

// Whether set-up made the dictionary folder (ending in its separator): it
// records the sum of the direction's base dictionary ("ENRU":
// baseenru.dic.sha256) beside it, and writes every file the direction
// reads, each list with its sum.
ZQDIC_API bool DicFolderSetUp(const char* folder, const char* direction);

// Drops the record beside a dictionary that was written anew, which it no
// longer describes (a missing record is no error).
ZQDIC_API void DicDropSumRecord(const char* path);

}  // namespace zq
