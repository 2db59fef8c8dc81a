/*
 * Lets users of the same data files share one loaded dictionary. An open stamps the files, then
 * under the registry lock returns a live entry with an equal stamp, or loads, prepares and
 * registers a new one. The registry holds weak pointers, so the data goes with its last user. Tag
 * grammars are filled in later, each guarded by its own ready flag.
 */
#include "kernel/ru_morph_data.h"

#include <sys/stat.h>

#include <array>
#include <mutex>

#include "kernel/ru_gram.h"

namespace zq::kern {

namespace {

// What identifies one version of a data file on disk.
struct FileStamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};

  bool operator==(const FileStamp& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec;
  }
};

constexpr std::size_t kMaxFiles = 16;
using FolderStamp = std::array<FileStamp, kMaxFiles>;

// False when some file cannot be looked at: the open then goes its own way
// and reports what is wrong.
bool StampFolder(const std::string& folder, FolderStamp& stamp) {
  static_assert(kMaxFiles >= 8);
  if (RuDict::kFileCount > kMaxFiles) return false;
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  stamp = FolderStamp{};
  for (std::size_t f = 0; f < RuDict::kFileCount; ++f) {
    struct stat st {};
    if (::stat((base + RuDict::kFiles[f]).c_str(), &st) != 0) return false;
    stamp[f] = {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
  }
  return true;
}

struct OpenData {
  FolderStamp stamp;
  std::weak_ptr<const RuMorphData> data;
};

std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}

std::vector<OpenData>& Registry() {
  static std::vector<OpenData> open;
  return open;
}

}  // namespace

void RuMorphData::Prepare() {
  grams_ = std::make_unique_for_overwrite<GRAMINFO[]>(dict.tag_count());
  ready_ = std::make_unique<std::atomic<bool>[]>(dict.tag_count());
}

void RuMorphData::MakeTagGram(std::uint16_t tag) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Another thread may have made this tag while we waited for the lock, and readers may already
  // hold references to it, so it must not be written again.
  if (ready_[tag].load(std::memory_order_relaxed)) return;
  grams_[tag] = TagToGram(dict.TagById(tag));
  ready_[tag].store(true, std::memory_order_release);
}

std::shared_ptr<const RuMorphData> OpenRuMorphData(const std::string& folder, std::string& error) {
  FolderStamp stamp;
  // Stamped before the files are read: if they are replaced in between, the entry keeps the old
  // stamp and a later open does not match it.
  bool stamped = StampFolder(folder, stamp);
  std::lock_guard<std::mutex> lock(RegistryMutex());
  auto& open = Registry();
  std::erase_if(open, [](const OpenData& d) { return d.data.expired(); });
  if (stamped)
    for (const OpenData& d : open)
      if (d.stamp == stamp)
        if (auto shared = d.data.lock()) return shared;
  auto data = std::make_shared<RuMorphData>();
  if (!data->dict.Open(folder, error)) return nullptr;
  data->Prepare();
  if (stamped) open.push_back({stamp, data});
  return data;
}

}  // namespace zq::kern
