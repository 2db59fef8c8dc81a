#pragma once

// The Russian dictionary and the grammar of its tags, opened once per
// process for each data folder and shared by every CRuParadigm that opens
// the same files: the engine keeps a generator per language pair, and each
// would otherwise decode the same tables again at start-up. The data is
// read-only once open, so sharing it between threads is safe.

#include <memory>
#include <string>
#include <vector>

#include "common/graminfo.h"
#include "kernel/kernel_api.h"
#include "kernel/ru_dict.h"

namespace zq::kern {

struct RuMorphData {
  RuDict dict;
  // The grammar of each tag of the dictionary, by tag id.
  std::vector<GRAMINFO> tag_grams;
};

// The data of `folder`: the copy already open when its files are the same
// ones (same device, inode, size and modification time), else a new one.
// Null with a message naming the file on failure.
ZQKERN_API std::shared_ptr<const RuMorphData> OpenRuMorphData(const std::string& folder, std::string& error);

}  // namespace zq::kern
