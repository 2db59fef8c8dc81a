#pragma once

// A user's file written whole or not at all. The bytes go to a temporary
// file beside the target (the same folder, so the same file system); Commit
// flushes it to disk, renames it over the target and flushes the folder.
// Until then, and whenever a step fails (a full disk, a quota, an I/O
// error), the target keeps its old bytes and the temporary file goes: a
// reader sees the old file or the whole new one, never a cut copy.
//
// A target that is a symbolic link keeps the link: the file behind it is
// replaced. One that is no regular file (a device, a pipe) has no contents
// to keep and is written as it is. An existing target keeps its permission bits; a new one gets
// 0666 less the umask, or the mode asked for. The first error is kept as
// an errno value, so that the caller can say what went wrong.

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/platform_api.h"

namespace platform {

class PLATFORM_API AtomicFile {
 public:
  // The permission bits of a new target: 0666 less the umask.
  static constexpr int kDefaultMode = -1;

  AtomicFile() = default;
  // An uncommitted file is abandoned.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Starts replacing `target` (a name as the file layer reads it). False,
  // with error() set and nothing made, when the target is a folder or may
  // not be written, or no file can be made beside it.
  bool Begin(std::string_view target, int mode = kDefaultMode);

  // The open temporary file, for a writer of its own (which reports its
  // failure with Fail); -1 before Begin and after Commit or Abandon.
  int fd() const { return fd_; }
  // The file replaced (behind a link) and the one being written.
  const std::string& target() const { return target_; }
  const std::string& temporary() const { return temporary_; }

  // Appends all the bytes; false (the error kept) when they did not all go.
  bool Write(const void* data, std::size_t size);
  bool Write(std::string_view text) { return Write(text.data(), text.size()); }
  // What another writer of fd() met; the first failure counts.
  void Fail(int error);

  // Puts the new bytes in place. False, with error() set, when anything
  // failed on the way; the target then keeps its old bytes and the
  // temporary file is removed.
  bool Commit();
  // Drops the new bytes; the target stays as it was.
  void Abandon();

  // The errno value of the first failure, 0 when none.
  int error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
  bool inPlace_ = false;  // a device or pipe, written directly
  std::string target_;
  std::string temporary_;
};

// Writes a whole file through AtomicFile: true when the new bytes are in
// place; otherwise `*error` (when given) holds the errno value and the old
// file is as it was.
PLATFORM_API bool WriteFileAtomically(std::string_view target, std::string_view bytes, int* error = nullptr,
                                      int mode = AtomicFile::kDefaultMode);

}  // namespace platform
