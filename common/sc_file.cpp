#include "common/sc_file.h"

#include <cstring>
#include <string>

#include <sys/stat.h>

#include "common/char_class.h"
#include "common/misc_path.h"
#include "platform/fs.h"

namespace {

// Names longer than this are cut by GetFileName and GetFileTitle.
constexpr int kMaxFileName = 256;

// The full path under which a file is recorded: completed to an absolute
// path; upper-cased on a file system that does not keep the case of names;
// with its last component as the directory lists it on one that keeps
// names as raw bytes. The name unchanged when it cannot be completed.
//
// With `missing` given, a completed path that names nothing (in any case of
// its names: completion has already looked) sets it and is returned as it
// is, sparing the volume and listing look-ups that would only find the file
// absent again: the engine asks after several optional lists that are
// usually not there.
SCString FullPathOf(const char* name, bool* completed = nullptr, bool* missing = nullptr) {
  std::string full;
  if (completed) *completed = false;
  if (missing) *missing = false;
  if (!name || !platform::CompletePath(name, full)) return SCString(name);
  if (completed) *completed = true;
  if (missing) {
    struct stat st;
    if (::lstat(full.c_str(), &st) != 0) {
      *missing = true;
      return SCString(full.c_str(), static_cast<int>(full.size()));
    }
  }
  platform::VolumeInfo volume;
  if (!platform::GetVolumeInfo(full, volume)) return SCString(full.c_str());
  if (!volume.preservesCase) {
    __strupr(full.data());
  } else if (!volume.unicodeNames) {
    std::string listed;
    if (platform::ListedName(full, listed)) {
      std::size_t cut = full.rfind('/');
      full.replace(cut + 1, std::string::npos, listed);
    }
  }
  return SCString(full.c_str(), static_cast<int>(full.size()));
}

platform::OpenOptions OptionsOf(unsigned flags) {
  platform::OpenOptions options;
  switch (flags & 3) {
    case SCFile::modeWrite: options.access = platform::FileAccess::kWrite; break;
    case SCFile::modeReadWrite: options.access = platform::FileAccess::kReadWrite; break;
    default: options.access = platform::FileAccess::kRead; break;
  }
  if (flags & SCFile::modeCreate)
    options.creation = (flags & SCFile::modeNoTruncate) ? platform::FileCreation::kOpenAlways
                                                        : platform::FileCreation::kCreateAlways;
  else
    options.creation = platform::FileCreation::kMustExist;
  options.inheritable = (flags & SCFile::modeNoInherit) == 0;
  // The sharing bits (0x70) ask the system to keep other programs out; POSIX
  // has no such modes, and range locks are what the engine's callers use.
  return options;
}

// Copies a path into a status record when it fits whole; a cut path would
// name another file, so one that does not fit is left out.
void PutFullName(SCFileStatus& st, const char* path) {
  std::size_t n = std::strlen(path);
  if (n < sizeof st.m_szFullName) std::memcpy(st.m_szFullName, path, n + 1);
}

void PutTimes(SCFileStatus& st, const platform::FileInfo& info) {
  st.m_mtime = static_cast<long>(info.changeTime);
  st.m_ctime = static_cast<long>(info.creationTime ? info.creationTime : info.changeTime);
  st.m_atime = static_cast<long>(info.accessTime ? info.accessTime : info.changeTime);
  st.m_size = static_cast<std::int32_t>(static_cast<std::uint32_t>(info.size));
}

SCString CutName(const char* name) {
  int n = static_cast<int>(std::strlen(name));
  return SCString(name, n < kMaxFileName ? n : kMaxFileName);
}

// Reads the bytes of one line. A disk file is read in blocks and the bytes
// read past the line are given back by seeking, so the file pointer ends
// right after the line as if it had been read byte by byte; a pipe or
// terminal is read one byte at a time.
class LineReader {
 public:
  static constexpr int kEnd = -1;   // the end of the file
  static constexpr int kFail = -2;  // a read failed

  explicit LineReader(int fd) : fd_(fd), seekable_(fd >= 0 && platform::IsSeekable(fd)) {}
  ~LineReader() {
    long long back = (have_ - at_) + ungot_;
    if (seekable_ && back > 0) platform::SeekFile(fd_, -back, platform::kSeekCurrent);
  }
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Whether bytes read ahead can be given back.
  bool CanGiveBack() const { return seekable_; }

  // The next byte, kEnd or kFail.
  int Next() {
    if (at_ == have_) {
      long got = platform::ReadFile(fd_, block_, seekable_ ? sizeof block_ : 1);
      if (got < 0) return kFail;
      if (got == 0) return kEnd;
      have_ = static_cast<int>(got);
      at_ = 0;
    }
    return static_cast<unsigned char>(block_[at_++]);
  }

  // Gives back the last n bytes read; only as the last step of a line.
  void GiveBack(int n) { ungot_ += n; }

 private:
  int fd_;
  bool seekable_;
  char block_[512];
  int have_ = 0;
  int at_ = 0;
  int ungot_ = 0;
};

}  // namespace

SCFile::SCFile() = default;

SCFile::SCFile(int handle) : m_hFile(handle) {}

SCFile::SCFile(const char* name, unsigned flags) { Open(name, flags); }

SCFile::~SCFile() {
  if (m_hFile != hFileNull && m_bCloseOnDelete) platform::CloseFile(m_hFile);
}

unsigned long SCFile::GetPosition() const {
  return static_cast<unsigned long>(platform::SeekFile(m_hFile, 0, platform::kSeekCurrent));
}

SCString SCFile::GetFileName() const { return CutName(::GetFileName(m_strFileName)); }

SCString SCFile::GetFileTitle() const {
  std::string title = platform::FileTitle(static_cast<const char*>(m_strFileName));
  return CutName(title.c_str());
}

SCString SCFile::GetFilePath() const { return m_strFileName; }

void SCFile::SetFilePath(const char* name) { m_strFileName = name; }

int SCFile::Open(const char* name, unsigned flags) {
  // Reopening an object must not lose the handle it already owns.
  if (m_hFile != hFileNull && m_bCloseOnDelete) platform::CloseFile(m_hFile);
  m_hFile = hFileNull;
  m_bCloseOnDelete = 0;
  bool completed = false, missing = false;
  const bool mustExist = (flags & modeCreate) == 0;
  m_strFileName = FullPathOf(name, &completed, mustExist ? &missing : nullptr);
  if (!name || missing) return 0;
  // The completed path names the same file and spares the file system a
  // second completion (a directory scan for every component whose case
  // differs).
  int fd = platform::OpenFile(completed ? static_cast<const char*>(m_strFileName) : name, OptionsOf(flags));
  if (fd < 0) return 0;
  m_hFile = fd;
  m_bCloseOnDelete = 1;
  return 1;
}

SCFile* SCFile::Duplicate() const {
  auto* copy = new SCFile();
  int fd = platform::DuplicateFile(m_hFile);
  if (fd < 0) {
    delete copy;
    return nullptr;
  }
  copy->m_hFile = fd;
  // The second handle is new, so the copy closes it whoever owns the first.
  copy->m_bCloseOnDelete = 1;
  return copy;
}

long SCFile::Seek(long offset, unsigned from) {
  if (from > end) return -1;
  return static_cast<long>(platform::SeekFile(m_hFile, offset, static_cast<int>(from)));
}

void SCFile::SetLength(unsigned long n) {
  if (Seek(static_cast<long>(n), begin) < 0) return;
  platform::TruncateFile(m_hFile, static_cast<long long>(n));
}

unsigned long SCFile::GetLength() const {
  auto* self = const_cast<SCFile*>(this);
  unsigned long position = GetPosition();
  long length = self->Seek(0, end);
  self->Seek(static_cast<long>(position), begin);
  return static_cast<unsigned long>(length);
}

unsigned SCFile::Read(void* buf, unsigned n) {
  if (n == 0 || !buf) return 0;
  long got = platform::ReadFile(m_hFile, buf, n);
  return got > 0 ? static_cast<unsigned>(got) : 0;
}

unsigned SCFile::Write(const void* buf, unsigned n) {
  if (n == 0 || !buf) return 0;
  long put = platform::WriteFile(m_hFile, buf, n);
  return put > 0 ? static_cast<unsigned>(put) : 0;
}

int SCFile::WriteString(const char* text) {
  if (!text || m_hFile == hFileNull) return 0;
  std::size_t n = std::strlen(text);
  return platform::WriteFile(m_hFile, text, n) == static_cast<long>(n) ? 1 : 0;
}

char* SCFile::ReadString(SCString& line) {
  line.Empty();
  int room = 128;
  char* text = line.GetBuffer(room);
  int length = 0;
  bool failed = false, any = false;
  {
    LineReader reader(m_hFile);
    for (;;) {
      int byte = reader.Next();
      if (byte == LineReader::kFail) {
        failed = true;
        break;
      }
      if (byte == LineReader::kEnd) break;
      any = true;
      if (byte == '\n') break;
      if (length == room) {
        line.ReleaseBuffer(length);  // so that the bytes so far move with the text
        room *= 2;
        text = line.GetBuffer(room);
      }
      text[length++] = static_cast<char>(byte);
    }
  }
  if (length > 0 && text[length - 1] == '\r') --length;
  line.ReleaseBuffer(length);
  if (failed || !any) return nullptr;
  return const_cast<char*>(static_cast<const char*>(line));
}

char* SCFile::ReadString(char* buf, unsigned n) {
  if (!buf || n == 0) return nullptr;
  unsigned i = 0;
  // Whether the line ended right after the last byte in buf (a line feed or
  // the end of the file), so that a carriage return there is the first half
  // of the line end. At a cut it is a byte of the line like any other.
  bool endsAfterBuf = false;
  {
    LineReader reader(m_hFile);
    for (;;) {
      if (i == n) {
        // The line is cut here. A line end that follows at once belongs to
        // it; any other byte starts the next call.
        if (reader.CanGiveBack()) {
          int next = reader.Next();
          if (next == '\r') {
            int after = reader.Next();
            if (after >= 0 && after != '\n') reader.GiveBack(2);
          } else if (next >= 0 && next != '\n') {
            reader.GiveBack(1);
          } else {
            endsAfterBuf = next != LineReader::kFail;
          }
        }
        break;
      }
      int byte = reader.Next();
      if (byte == LineReader::kFail) return nullptr;
      if (byte == LineReader::kEnd) {
        if (i == 0) return nullptr;
        endsAfterBuf = true;
        break;
      }
      if (byte == '\n') {
        endsAfterBuf = true;
        break;
      }
      buf[i++] = static_cast<char>(byte);
    }
  }
  if (endsAfterBuf && i > 0 && buf[i - 1] == '\r') --i;
  buf[i] = '\0';
  return buf;
}

void SCFile::LockRange(unsigned long pos, unsigned long count) { platform::LockRange(m_hFile, pos, count); }

void SCFile::UnlockRange(unsigned long pos, unsigned long count) { platform::UnlockRange(m_hFile, pos, count); }

void SCFile::Abort() {
  if (m_hFile != hFileNull) {
    platform::CloseFile(m_hFile);
    m_hFile = hFileNull;
  }
  m_strFileName.Empty();
}

void SCFile::Flush() {
  if (m_hFile != hFileNull) platform::FlushFile(m_hFile);
}

void SCFile::Close() {
  if (m_hFile != hFileNull) platform::CloseFile(m_hFile);
  m_hFile = hFileNull;
  m_bCloseOnDelete = 0;
  m_strFileName.Empty();
}

int SCFile::GetStatus(SCFileStatus& st) const {
  st = SCFileStatus();
  PutFullName(st, m_strFileName);
  if (m_hFile == hFileNull) return 1;
  platform::FileInfo info;
  if (!platform::GetHandleInfo(m_hFile, info)) return 0;
  PutTimes(st, info);
  unsigned attributes = 0;
  if (!m_strFileName.IsEmpty() && platform::GetAttributes(static_cast<const char*>(m_strFileName), attributes))
    st.m_attribute = static_cast<std::uint8_t>(attributes);
  return 1;
}

int SCFile::GetStatus(const char* name, SCFileStatus& st) {
  st = SCFileStatus();
  bool completed = false;
  SCString full = FullPathOf(name, &completed);
  if (!completed) return 0;
  // A path too long for the record is left out of it, but the file is
  // still looked up: its length and times are what callers come for.
  PutFullName(st, full);
  platform::FileInfo info;
  if (!platform::GetPathInfo(static_cast<const char*>(full), info)) return 0;
  st.m_attribute = static_cast<std::uint8_t>(info.attributes & 0x7F);
  PutTimes(st, info);
  return 1;
}

void SCFile::SetStatus(const char* name, const SCFileStatus& st) {
  unsigned current = 0;
  if (!name || !platform::GetAttributes(name, current)) return;
  const bool readOnly = (current & platform::kAttrReadOnly) != 0;
  const bool differ = static_cast<std::uint8_t>(current) != st.m_attribute;
  // A read-only file gets its new bits first, so that its times can be set;
  // any other file last, so that a new read-only bit does not stand in the
  // way.
  if (differ && readOnly) platform::SetAttributes(name, st.m_attribute);
  if (st.m_mtime.GetTime() != 0) {
    int fd = platform::OpenFile(name, {platform::FileAccess::kRead, platform::FileCreation::kMustExist, false});
    if (fd >= 0) {
      platform::SetFileTimes(fd, st.m_mtime.GetTime(), st.m_atime.GetTime());
      platform::CloseFile(fd);
    }
  }
  if (differ && !readOnly) platform::SetAttributes(name, st.m_attribute);
}

int SCFile::IsEmpty(const char* name) {
  SCFileStatus st;
  if (!GetStatus(name, st)) return 1;
  return st.m_size == 0 ? 1 : 0;
}

int SCFile::IsEmpty() const {
  SCFileStatus st;
  GetStatus(st);
  return st.m_size == 0 ? 1 : 0;
}

char* SCFile::MakeTemp(char* templ) {
  if (!templ) return nullptr;
  std::size_t n = std::strlen(templ);
  if (n < 6) return nullptr;
  char* xs = templ + n - 6;
  for (int i = 0; i < 6; ++i)
    if (xs[i] != 'X') return nullptr;
  if (xs > templ && xs[-1] == 'X') return nullptr;
  std::memcpy(xs, "000001", 6);
  for (char letter = 'a';; ++letter) {
    if (!IsFileExist(templ)) return templ;
    if (letter > 'z') return nullptr;
    xs[0] = letter;
  }
}

int SCFile::IsFileExist(const char* name) {
  if (m_hFile != hFileNull) return 1;
  if (Open(name, modeRead | shareCompat)) {
    Close();
    return 1;
  }
  // A file that is there but may not be read is still there: a name made
  // for a new file must not land on it.
  return name && platform::FileExists(name) ? 1 : 0;
}

SCString SCFile::GetExt(const char* name) {
  if (!name) return SCString();
  return SCString(::GetExt(name));
}

int SCFile::Copy(const char* from, const char* to) {
  return from && to && platform::CopyFile(from, to) ? 1 : 0;
}

int SCFile::Rename(const char* from, const char* to) {
  return from && to && platform::MoveFile(from, to) ? 1 : 0;
}

int SCFile::Remove(const char* name) { return name && platform::DeleteFile(name) ? 1 : 0; }
