#include "engine/dictools/build_temp.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace zq::dictools {

namespace {

// The characters mkstemp puts in place of its six X.
bool IsTempChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The folder of a path ("." for a bare name) and its file name.
void SplitPath(const std::string& path, std::string* folder, std::string* name) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    *folder = ".";
    *name = path;
  } else {
    *folder = slash == 0 ? "/" : path.substr(0, slash);
    *name = path.substr(slash + 1);
  }
}

// Holds an flock on a folder for the life of a scope: leftovers are cleared
// and new temporary files made one build at a time.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0) {
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

int RemoveStale(const std::string& folder, const std::string& dicName) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  std::vector<std::string> found;
  while (const dirent* e = ::readdir(dir))
    if (IsBuildTempOf(e->d_name, dicName)) found.emplace_back(e->d_name);
  ::closedir(dir);
  int removed = 0;
  for (const std::string& name : found) {
    const std::string path = folder + "/" + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    // A running build holds its file's lock; only a file nobody holds goes.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.c_str()) == 0) ++removed;
    ::close(fd);
  }
  return removed;
}

}  // namespace

bool IsBuildTempOf(const std::string& name, const std::string& dicName) {
  const std::size_t mark = std::strlen(kBuildTempMark);
  const std::size_t prefix = dicName.size() + mark;
  if (dicName.empty() || name.size() != prefix + 6) return false;
  if (name.compare(0, dicName.size(), dicName) != 0 || name.compare(dicName.size(), mark, kBuildTempMark) != 0)
    return false;
  for (std::size_t i = prefix; i < name.size(); ++i)
    if (!IsTempChar(name[i])) return false;
  return true;
}

int RemoveStaleBuildTemps(const std::string& dic) {
  std::string folder, name;
  SplitPath(dic, &folder, &name);
  FolderLock lock(folder);
  return RemoveStale(folder, name);
}

int CreateBuildTemp(const std::string& dic, std::string* path) {
  std::string folder, name;
  SplitPath(dic, &folder, &name);
  FolderLock lock(folder);
  RemoveStale(folder, name);
  std::string templ = dic + kBuildTempMark + "XXXXXX";
  const int fd = ::mkstemp(templ.data());
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(templ.c_str());
    errno = error;
    return -1;
  }
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  *path = templ;
  return fd;
}

}  // namespace zq::dictools
