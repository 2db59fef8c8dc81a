#include "dictionary/dic_file_sum.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/sha256.h"

namespace zq {

namespace {

// A record is one line of a sum and a file name; anything much longer is
// not one, and is not read to its end.
constexpr std::size_t kMaxRecordBytes = 4096;

// The 64 hexadecimal digits that begin the record, or false.
bool ReadRecord(const std::string& path, std::string& hex, bool& present) {
  present = false;
  // Without waiting on a pipe put in the record's place.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno != ENOENT ? (present = true, false) : false;
  present = true;
  struct stat st {};
  char text[kMaxRecordBytes];
  ssize_t n = -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 64 &&
      static_cast<std::size_t>(st.st_size) <= kMaxRecordBytes)
    n = ::read(fd, text, sizeof text);
  ::close(fd);
  if (n < 65) return false;
  for (int i = 0; i < 64; ++i) {
    const char c = text[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    hex += static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
  }
  // sha256sum puts a blank (and a star for a binary read) before the name.
  return text[64] == ' ';
}

}  // namespace

std::string DicSumRecordPath(const char* path) { return std::string(path != nullptr ? path : "") + ".sha256"; }

DicRecordedSum DicCheckRecordedSum(const char* path, int fd, std::uint64_t size) {
  if (path == nullptr || *path == '\0') return DicRecordedSum::kNone;
  std::string recorded;
  bool present = false;
  if (!ReadRecord(DicSumRecordPath(path), recorded, present))
    return present ? DicRecordedSum::kDiffers : DicRecordedSum::kNone;
  platform::Sha256::Digest digest{};
  if (fd < 0 || !platform::Sha256OfFile(fd, size, digest)) return DicRecordedSum::kDiffers;
  return platform::Sha256::Hex(digest) == recorded ? DicRecordedSum::kMatches : DicRecordedSum::kDiffers;
}

bool DicFolderSetUp(const char* folder, const char* direction) {
  if (folder == nullptr || *folder == '\0' || direction == nullptr) return false;
  std::string record = folder;
  if (record.back() != '/') record += '/';
  record += "base";
  for (int i = 0; i < 4 && direction[i] != '\0'; ++i)
    record += static_cast<char>(direction[i] >= 'A' && direction[i] <= 'Z' ? direction[i] + 32 : direction[i]);
  record += ".dic.sha256";
  struct stat st {};
  return ::stat(record.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void DicDropSumRecord(const char* path) {
  if (path != nullptr && *path != '\0') std::remove(DicSumRecordPath(path).c_str());
}

}  // namespace zq
