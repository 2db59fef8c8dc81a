#pragma once

// An INI file read and written the way per-installation profiles are:
// sections and keys are found without regard to case, every write goes to
// the file at once, and the lines the program does not know (comments,
// other sections, keys of other programs) are kept as they were, in place.
// Values are 8-bit text kept byte for byte.
//
//   [General]
//   InterfaceLanguage=1033
//   ; a comment that survives every write

#include <string>
#include <vector>

#include "platform/platform_api.h"

namespace platform {

class PLATFORM_API ProfileFile {
 public:
  ProfileFile() = default;
  explicit ProfileFile(std::string path);

  // Names the file; its lines are read now (a missing file is empty).
  void SetPath(std::string path);
  const std::string& path() const { return path_; }

  // The value of the key, or `fallback` when the section or key is absent.
  std::string GetString(const std::string& section, const std::string& key, const std::string& fallback) const;
  // The value as a decimal integer (leading blanks and a sign allowed, the
  // digits up to the first other character); `fallback` when absent or when
  // no digit starts it.
  long GetInt(const std::string& section, const std::string& key, long fallback) const;
  bool Has(const std::string& section, const std::string& key) const;

  // Stores the value, replacing the key's line or adding it at the end of
  // its section (the section at the end of the file when new), and writes
  // the file, read again first so that what another program wrote since
  // stays. False when the file cannot be written.
  bool WriteString(const std::string& section, const std::string& key, const std::string& value);
  bool WriteInt(const std::string& section, const std::string& key, long value);
  // Removes the key's line; false when it was not there or the file cannot
  // be written.
  bool Remove(const std::string& section, const std::string& key);

  // Reads the file again (another process may have written it).
  void Reload();
  // Count of successful writes of the file, for tests of what is written.
  long writes() const { return writes_; }
  // The errno value of the last write that failed (a full disk, a folder
  // that may not be written), 0 after one that succeeded.
  int lastError() const { return error_; }

 private:
  // Index of the section's header line, or -1.
  int FindSection(const std::string& section) const;
  // Index of the key's line within the section, or -1.
  int FindKey(int sectionLine, const std::string& key) const;
  bool Save();

  std::string path_;
  std::vector<std::string> lines_;  // without their line feeds
  bool crlf_ = false;                // the file's lines end with CR LF
  long writes_ = 0;
  int error_ = 0;
};

}  // namespace platform
