#pragma once

// A read-only memory mapping of a whole file: the kernel's data is used in
// place, so opening costs the mapping and nothing more.

#include <cstddef>
#include <string>

#include "kernel/kernel_api.h"

namespace zq::kern {

class ZQKERN_API MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile() { Close(); }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps `path`; false (with the reason in `error`) when the file cannot be
  // opened or read. An empty file maps to an empty view.
  bool Open(const std::string& path, std::string& error);
  void Close();

  const unsigned char* data() const { return data_; }
  std::size_t size() const { return size_; }
  // The open file of the mapping (kept open with it), to read what is
  // mapped without bringing its pages in; -1 for an empty file.
  int fd() const { return fd_; }

 private:
  const unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
  int fd_ = -1;
};

}  // namespace zq::kern
