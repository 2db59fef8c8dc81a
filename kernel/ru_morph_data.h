#pragma once

// The Russian dictionary and the grammar of its tags, opened once per
// process for each data folder and shared by every CRuParadigm that opens
// the same files: the engine keeps a generator per language pair, and each
// would otherwise decode the same tables again at start-up. The data is
// read-only once open, so sharing it between threads is safe (the tag
// grammar made on demand is made under a lock).

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/graminfo.h"
#include "kernel/kernel_api.h"
#include "kernel/ru_dict.h"

namespace zq::kern {

class ZQKERN_API RuMorphData {
 public:
  RuDict dict;

  // Prepares the tag grammar of an open dictionary.
  void Prepare();
  // The grammar of a tag of the dictionary. Made on its first use: a run
  // meets a few hundred of the thousands of tags.
  const GRAMINFO& TagGram(std::uint16_t tag) const {
    if (!ready_[tag].load(std::memory_order_acquire)) MakeTagGram(tag);
    return grams_[tag];
  }

 private:
  void MakeTagGram(std::uint16_t tag) const;

  mutable std::mutex mutex_;
  // Left unset until made: a run writes, and so touches, the pages of the
  // few hundred it meets, not of all of them.
  mutable std::unique_ptr<GRAMINFO[]> grams_;
  std::unique_ptr<std::atomic<bool>[]> ready_;
};

// The data of `folder`: the copy already open when its files are the same
// ones (same device, inode, size and modification time), else a new one.
// Null with a message naming the file on failure.
ZQKERN_API std::shared_ptr<const RuMorphData> OpenRuMorphData(const std::string& folder, std::string& error);

}  // namespace zq::kern
