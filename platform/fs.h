#pragma once

// The file-system services the file class needs, over POSIX.
//
// Names reach this layer as the engine holds them: 8-bit text that may use
// either '\' or '/' as separator, written by programs that never cared about
// the case of a name. So every name is read with both separators, '/' is
// what gets written back, and a component that does not exist under its own
// spelling is looked up again ignoring the case of ASCII letters. Names are
// raw bytes and are never converted between code pages. Every operation
// below that takes a name works on its completed path (CompletePath).
//
// Handles are POSIX file descriptors; -1 is "no file".

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/platform_api.h"

namespace platform {

// The longest full path this layer completes (the system's own limit).
inline constexpr std::size_t kMaxFullPath = 4095;

// --- Names ------------------------------------------------------------------

// The name with every '\' turned into '/'.
PLATFORM_API std::string ToSlashes(std::string_view name);

// The name as it exists on disk: separators turned into '/', and each
// component that does not exist under its own spelling replaced by the one
// entry of its directory that matches it ignoring ASCII case (the first in
// byte order when several do). Components from the first one that matches
// nothing onwards are kept as given, so the result also names a file to be
// created. The result is relative when the name is.
PLATFORM_API std::string ResolveCase(std::string_view name);

// Completes a name to an absolute path: '/' separators, relative to the
// current directory, "." and ".." folded and doubled separators collapsed
// (by text, as a user reads the path, without following links), a trailing
// separator kept, and the components that exist spelt as on disk. False
// (and `full` untouched) for an empty name, a name with a NUL byte, or a
// result longer than kMaxFullPath.
PLATFORM_API bool CompletePath(std::string_view name, std::string& full);

// The title of a file for display: the last component of the path, with its
// extension (this system never hides extensions). Empty when the path ends
// with a separator or is empty.
PLATFORM_API std::string FileTitle(std::string_view path);

// The name under which the directory of `path` lists its last component
// (the spelling on disk when the case differs). False when there is no such
// entry.
PLATFORM_API bool ListedName(std::string_view path, std::string& name);

// What a file system does with names.
struct VolumeInfo {
  bool preservesCase = true;   // names keep the case they were created with
  bool caseSensitive = true;   // names differing only in case are different files
  bool unicodeNames = false;   // names are stored as Unicode (FAT, NTFS, SMB); else raw bytes
  unsigned long maxNameLength = 255;  // longest name of one component
};

// The properties of the file system that holds `path`, or that would hold
// it: a path that does not exist yet is looked up by its nearest existing
// folder. False for an empty path or one that cannot be reached.
PLATFORM_API bool GetVolumeInfo(std::string_view path, VolumeInfo& info);

// --- Handles ----------------------------------------------------------------

// What an open asks for.
enum class FileAccess {
  kRead,       // read only
  kWrite,      // write only
  kReadWrite,  // both
};

// What an open does about a file that exists or does not.
enum class FileCreation {
  kMustExist,     // open an existing file; fail when there is none
  kCreateAlways,  // a new empty file, truncating an existing one
  kOpenAlways,    // open an existing file unchanged, create a missing one
};

// The options of OpenFile.
struct OpenOptions {
  FileAccess access = FileAccess::kRead;
  FileCreation creation = FileCreation::kMustExist;
  bool inheritable = true;  // the descriptor survives exec into child programs
};

// Opens a file. Directories are not files and are refused. The
// descriptor, or -1.
PLATFORM_API int OpenFile(std::string_view name, const OpenOptions& options);
PLATFORM_API bool CloseFile(int fd);

// One read: the count read, 0 at the end of the file, -1 on failure.
PLATFORM_API long ReadFile(int fd, void* buf, std::size_t n);
// Writes all n bytes (as far as the file takes them): the count written, -1
// on failure.
PLATFORM_API long WriteFile(int fd, const void* buf, std::size_t n);

// Seek origins.
enum SeekFrom : int {
  kSeekBegin = 0,    // from the start of the file
  kSeekCurrent = 1,  // from the present position
  kSeekEnd = 2,      // from the end of the file
};
// Moves the file pointer: the new position, or -1.
PLATFORM_API long long SeekFile(int fd, long long offset, int from);
// Makes the file exactly `length` bytes long.
PLATFORM_API bool TruncateFile(int fd, long long length);
// Writes the system's buffers of the file to disk.
PLATFORM_API bool FlushFile(int fd);
// A second descriptor on the same open file (same position and access), not
// inherited by child programs; -1 on failure.
PLATFORM_API int DuplicateFile(int fd);
// True when the descriptor can seek (a disk file, not a pipe or terminal).
PLATFORM_API bool IsSeekable(int fd);

// Locks or unlocks bytes [pos, pos + count) against every other descriptor,
// in this process or another (open-file-description locks). A lock held
// elsewhere makes LockRange fail at once. A count of 0 locks nothing and
// succeeds.
PLATFORM_API bool LockRange(int fd, unsigned long long pos, unsigned long long count);
PLATFORM_API bool UnlockRange(int fd, unsigned long long pos, unsigned long long count);

// --- Status -----------------------------------------------------------------

// Attribute bits of a file, as the engine's status records carry them.
enum FileAttribute : unsigned {
  kAttrReadOnly = 0x01,   // nobody may write the file
  kAttrHidden = 0x02,     // the name begins with a dot
  kAttrDirectory = 0x10,  // a directory
  kAttrNormal = 0x80,     // none of the others
};

// What the file system tells about a file. Times are seconds since
// 1970-01-01 UTC; 0 where the file system keeps no such time (creation).
struct FileInfo {
  long long size = 0;
  long long creationTime = 0;
  long long changeTime = 0;
  long long accessTime = 0;
  unsigned attributes = 0;
};

// The status of an open file (attributes without the hidden bit, which
// belongs to a name).
PLATFORM_API bool GetHandleInfo(int fd, FileInfo& info);
// The status of a named file or directory.
PLATFORM_API bool GetPathInfo(std::string_view name, FileInfo& info);

// The attribute bits of a named file or directory.
PLATFORM_API bool GetAttributes(std::string_view name, unsigned& attributes);
// Sets what a POSIX file system can hold of the bits: read-only takes away
// every write permission, its absence gives the owner write permission back.
// The other bits follow from the name and the kind of file and are left.
PLATFORM_API bool SetAttributes(std::string_view name, unsigned attributes);

// Sets the change and access times of an open file; a time of 0 is left as
// it is. Creation times cannot be set on POSIX file systems.
PLATFORM_API bool SetFileTimes(int fd, long long changeTime, long long accessTime);

// --- Whole files ------------------------------------------------------------

// True when the name is an existing file (not a directory).
PLATFORM_API bool FileExists(std::string_view name);
// Copies a file's bytes, permissions and change time, overwriting an
// existing target. Copying a file onto itself fails and changes nothing.
PLATFORM_API bool CopyFile(std::string_view from, std::string_view to);
// Renames or moves a file or directory; across file systems a file is
// copied and the original removed. An existing target is never replaced
// (except by a change of the case of the same name).
PLATFORM_API bool MoveFile(std::string_view from, std::string_view to);
// Writes a whole file so that a failure part way (a full disk) leaves the
// old contents as they were (AtomicFile); errno says why it failed.
PLATFORM_API bool ReplaceFileContents(std::string_view name, const void* data, std::size_t size);
// Removes a file. Directories and read-only files are refused.
PLATFORM_API bool DeleteFile(std::string_view name);

// --- A full disk, for tests ---------------------------------------------------

// Fills the disk for the tests of what a program does when its writes fail:
// once `bytes` more bytes have gone through WriteFile (which every writer of
// this layer uses), each write fails with `error` (ENOSPC, as on a full file
// system), the bytes that still fit going first. A negative count takes the
// failure away. Process-wide.
PLATFORM_API void FailWritesAfter(long long bytes, int error = ENOSPC);

// A full disk for the life of the object.
class ScopedFullDisk {
 public:
  explicit ScopedFullDisk(long long bytesBefore = 0, int error = ENOSPC) { FailWritesAfter(bytesBefore, error); }
  ~ScopedFullDisk() { FailWritesAfter(-1); }
  ScopedFullDisk(const ScopedFullDisk&) = delete;
  ScopedFullDisk& operator=(const ScopedFullDisk&) = delete;
};

}  // namespace platform
