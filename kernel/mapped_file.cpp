/*
 * Maps a whole file for reading and keeps its descriptor open beside the mapping. Open drops an
 * earlier mapping first, so pointers from data() die with the next Open or Close.
 */
#include "kernel/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zq::kern {

bool MappedFile::Open(const std::string& path, std::string& error) {
  Close();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = path + ": not a readable file";
    ::close(fd);
    return false;
  }
  size_ = static_cast<std::size_t>(st.st_size);
  // mmap refuses a length of zero, so an empty file gets a static byte to point at; mapped_ stays
  // false, which keeps Close from unmapping it.
  if (size_ == 0) {
    ::close(fd);
    static const unsigned char kEmpty = 0;
    data_ = &kEmpty;
    return true;
  }
  void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
  if (p == MAP_FAILED) {
    error = path + ": " + std::strerror(errno);
    ::close(fd);
    size_ = 0;
    return false;
  }
  data_ = static_cast<const unsigned char*>(p);
  mapped_ = true;
  fd_ = fd;
  return true;
}

void MappedFile::Close() {
  if (mapped_) ::munmap(const_cast<unsigned char*>(data_), size_);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  data_ = nullptr;
  size_ = 0;
  mapped_ = false;
}

}  // namespace zq::kern
