#pragma once

// SCFile, the library's file class: a thin object over an operating-system
// file handle with byte and line reads and writes, seeking, range locks,
// status records and a few whole-file operations. Every failure is reported
// through the result; nothing throws or shows a message.
//
// Names are taken with either '\' or '/' as separator, and an existing file
// is found whatever the case of its name; recorded full paths use '/'.

#include <cstddef>
#include <cstdint>

#include "common/sc_object.h"
#include "common/sc_string.h"
#include "common/sc_time.h"
#include "common/zqcommon_api.h"

// The longest full path a status record holds, with its NUL.
inline constexpr std::size_t kScMaxPath = 260;

// The status of a file as the libraries pass it to each other: three times,
// the length, the attribute bits and the full path. Its bytes are fixed (no
// padding), so it can be stored as it is.
#pragma pack(push, 1)
struct SCFileStatus {
  SCTime m_ctime;       // creation time (the change time where none is kept)
  SCTime m_mtime;       // time of the last change
  SCTime m_atime;       // time of the last access
  std::int32_t m_size = 0;        // length in bytes (low 32 bits)
  std::uint8_t m_attribute = 0;   // attribute bits (read-only 0x01, hidden 0x02, directory 0x10)
  std::uint8_t m_spare = 0;       // always 0 when filled by SCFile
  char m_szFullName[kScMaxPath] = {};  // full path, NUL-terminated
};
#pragma pack(pop)
static_assert(sizeof(SCFileStatus) == 278, "a status record is 278 bytes");
static_assert(offsetof(SCFileStatus, m_size) == 12 && offsetof(SCFileStatus, m_attribute) == 16 &&
              offsetof(SCFileStatus, m_szFullName) == 18);

// A file handle with the operations the libraries need. The virtual
// operations are the points where a derived class changes how the file is
// reached; the other operations go through them.
class ZQCOMMON_API SCFile : public SCObject {
 public:
  // Open flags: bits 0-1 the access, 0x70 the sharing wanted from others,
  // 0x80 no inheritance, 0x1000 create, 0x2000 with create: keep an
  // existing file. Other bits are ignored.
  enum OpenFlags : unsigned {
    modeRead = 0x0000,        // read only (3 counts as read too)
    modeWrite = 0x0001,       // write only
    modeReadWrite = 0x0002,   // read and write
    shareCompat = 0x0000,     // others may not open the file
    shareExclusive = 0x0010,  // others may not open the file
    shareDenyWrite = 0x0020,  // others may read
    shareDenyRead = 0x0030,   // others may write
    shareDenyNone = 0x0040,   // others may read and write
    modeNoInherit = 0x0080,   // child programs do not get the handle
    modeCreate = 0x1000,      // create the file; truncate an existing one unless modeNoTruncate
    modeNoTruncate = 0x2000,  // with modeCreate: open an existing file unchanged
  };
  // Origins of Seek.
  enum SeekPosition : unsigned {
    begin = 0x0,    // from the start of the file
    current = 0x1,  // from the present position
    end = 0x2,      // from the end of the file
  };
  // The handle of an object that has no file open.
  static constexpr int hFileNull = -1;

  // No file.
  SCFile();
  // Wraps a handle that the caller keeps: the object never closes it on
  // destruction.
  explicit SCFile(int handle);
  // Opens the file (see Open); when that fails the object is simply closed.
  SCFile(const char* name, unsigned flags);
  // Closes the file when the object owns its handle.
  ~SCFile() override;

  SCFile(const SCFile&) = delete;
  SCFile& operator=(const SCFile&) = delete;

  // The current position of the file pointer.
  virtual unsigned long GetPosition() const;
  // The last component of the recorded path (at most 256 characters).
  virtual SCString GetFileName() const;
  // The title of the recorded path for display: its file name.
  virtual SCString GetFileTitle() const;
  // The recorded path: the full path that Open recorded, or the name given
  // to SetFilePath; empty when closed.
  virtual SCString GetFilePath() const;
  // Records a name without opening anything.
  virtual void SetFilePath(const char* name);

  // Records the full path of name and opens the file with the flags. A file
  // this object had open and owns is closed first. 1 on success; 0 on
  // failure, the object then closed with the path still recorded.
  virtual int Open(const char* name, unsigned flags);
  // A new object (to be deleted by the caller) on a second handle to the
  // same open file, not inherited, owning that handle; null on failure.
  virtual SCFile* Duplicate() const;

  // Moves the file pointer from begin, current or end: the new position, or
  // -1 on failure.
  virtual long Seek(long offset, unsigned from);
  // Makes the file n bytes long, the pointer left at n.
  virtual void SetLength(unsigned long n);
  // The length of the file; the position is left where it was.
  virtual unsigned long GetLength() const;

  // Up to n bytes: the count read, 0 at the end, on failure or for n = 0.
  virtual unsigned Read(void* buf, unsigned n);
  // n bytes: the count written (0 for n = 0 or on failure).
  virtual unsigned Write(const void* buf, unsigned n);
  // The text without its NUL in one write: 1 when it was written whole,
  // else 0.
  virtual int WriteString(const char* text);
  // One line of any length, without its line end (LF or CR LF): the
  // string's text, or null at the end of the file before any byte or when a
  // read fails.
  virtual char* ReadString(SCString& line);
  // One line into buf, which holds n + 1 bytes: at most n characters and a
  // NUL. A longer line is cut at n characters and the rest comes with the
  // next call; no byte is lost between two calls. On a file that can seek, a
  // line end right after the cut belongs to the cut line; a pipe cannot give
  // a byte back, so there that line end comes as an empty line of its own
  // (and a CR LF split by the cut leaves its CR in the cut line). A carriage
  // return is dropped only right before the line feed or the end of the
  // file that ends the line.
  // Returns buf, or null at the end of the file before any byte, when a
  // read fails, or for n = 0 or a null buf.
  virtual char* ReadString(char* buf, unsigned n);

  // Locks or unlocks bytes [pos, pos + count) against other handles.
  virtual void LockRange(unsigned long pos, unsigned long count);
  virtual void UnlockRange(unsigned long pos, unsigned long count);

  // Closes the handle if one is open and forgets the path, keeping the
  // owning flag.
  virtual void Abort();
  // Writes the system's buffers of the file to disk.
  virtual void Flush();
  // Closes the handle if one is open; the object then owns nothing and the
  // path is forgotten.
  virtual void Close();

  // Fills st for this object: the recorded path always; with a file open
  // also its times, length and attribute bits. 0 when those cannot be read,
  // else 1.
  int GetStatus(SCFileStatus& st) const;
  // Fills st for a named file: its full path (left empty when it does not
  // fit the record), attribute bits, length and times. 0 when the path
  // cannot be completed or no such file exists.
  static int GetStatus(const char* name, SCFileStatus& st);
  // Gives a named file the attribute bits and times of st (zero times are
  // left; creation times cannot be set on this system). Nothing is reported.
  static void SetStatus(const char* name, const SCFileStatus& st);

  // 1 when the named file has length 0, and also when there is no such
  // file (nothing to read either way), else 0.
  static int IsEmpty(const char* name);
  // 1 when the open file has length 0 or no file is open, else 0.
  int IsEmpty() const;

  // Fills in a name template ending in exactly six 'X': 000001, then
  // a00001, b00001 ... z00001 until a name is free. The template, changed in
  // place, or null when it is malformed, every name is taken, or this object
  // has a file open.
  char* MakeTemp(char* templ);
  // 1 when a file of that name exists (also when it exists but cannot be
  // opened for reading), else 0. On an object with a file open: 1.
  int IsFileExist(const char* name);

  // The extension of a name: from the last dot of its file-name part (a dot
  // in a folder name does not count), the dot included; empty when there is
  // none.
  static SCString GetExt(const char* name);

  unsigned ReadHuge(void* buf, unsigned n) { return Read(buf, n); }
  void WriteHuge(const void* buf, unsigned n) { Write(buf, n); }
  // Seek(0, end): the length.
  long SeekToEnd() { return Seek(0, end); }
  void SeekToBegin() { Seek(0, begin); }
  // The handle.
  operator int() const { return m_hFile; }

  // Whole files; 1 for success, 0 for failure. Copy overwrites an existing
  // target (never the source itself); Rename renames or moves and never
  // replaces another file; Remove deletes a file (not a read-only one).
  static int Copy(const char* from, const char* to);
  static int Rename(const char* from, const char* to);
  static int Remove(const char* name);

 protected:
  int m_hFile = hFileNull;    // the handle, hFileNull when no file is open
  int m_bCloseOnDelete = 0;   // 1 when this object opened the handle and closes it
  SCString m_strFileName;     // the recorded path
};
