// The dictionary header reader over arbitrary files: every input either
// passes with offsets and sizes that lie inside the file and do not
// overlap, or fails with 202; the file reader agrees with the check in
// memory, and a property rewrite touches nothing but the header.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dictionary/dic_error.h"
#include "dictionary/dic_header.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

const std::string& TempPath() {
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/zq_dic_header_fuzz_" + std::to_string(getpid()) + ".dic";
  }();
  return path;
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  Require(f != nullptr);
  if (size != 0) Require(std::fwrite(data, 1, size, f) == size);
  std::fclose(f);
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  Require(f != nullptr);
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) != 0;) bytes.append(buf, n);
  std::fclose(f);
  return bytes;
}

// Reads every byte of [begin, end) as a reader of the areas would; the
// sanitizer stops the run when an area leaves the input.
unsigned Touch(const std::uint8_t* data, std::uint64_t begin, std::uint64_t end) {
  unsigned sum = 0;
  for (std::uint64_t i = begin; i < end; ++i) sum += data[i];
  return sum;
}

void CheckAreas(const std::uint8_t* data, std::size_t size, const tagDIC_FILE_HEADER& h) {
  const std::uint64_t index = static_cast<std::uint64_t>(static_cast<std::int64_t>(h.indexOffset));
  Require(h.fileLength <= size);
  Require(h.indexOffset >= 0 && index <= size);
  const std::uint64_t entryEnd = index != 0 ? index : size;
  Require(h.firstEntry >= zq::kDicOldestHeaderSize && h.firstEntry <= entryEnd);
  volatile unsigned sink = Touch(data, h.firstEntry, entryEnd);
  if (h.format >= zq::kDicFlagsFormat && (h.flags & zq::kDicFlagExtraBlock) && h.kind[0] != 'S') {
    Require(h.extraOffset >= h.firstEntry);
    sink = sink + Touch(data, h.extraOffset, std::uint64_t{h.extraOffset} + h.extraSize);
  }
  if (index != 0) {
    sink = sink + Touch(data, index, size);
    if (h.indexDepth == 5) Require(std::uint64_t{h.recordCount} * 8 <= size - index);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  short inMemory[2];
  for (short older = 0; older < 2; ++older) {
    tagDIC_FILE_HEADER h;
    inMemory[older] = DicHeaderCheck(data, size, size, older, &h);
    Require(inMemory[older] == 0 || inMemory[older] == zq::kDicErrorFormat);
    Require(zq_dict_dic_errno() == inMemory[older] || inMemory[older] == 0);
    if (inMemory[older] == 0) CheckAreas(data, size, h);
  }
  if (size >= zq::kDicHeaderSize) {
    tagDIC_FILE_HEADER h;
    std::memcpy(&h, data, sizeof h);
    DicUpgradeHeader(&h);
    (void)zq_dict_chk_csd(&h);
  }

  const std::string& path = TempPath();
  WriteFile(path, data, size);
  tagDIC_FILE_HEADER h;
  std::uint32_t time = 0;
  Require(DicHeaderOpen(path.c_str(), &h, &time) == inMemory[0]);
  const short set = DicHeaderSetProperties(path.c_str(), "fuzzed description", "FUZZ", 'W', "pw");
  Require(set == inMemory[0]);
  const std::string after = ReadFile(path);
  Require(after.size() == size);
  const std::size_t untouched = set == 0 ? zq::kDicHeaderSize : 0;
  Require(std::memcmp(after.data() + untouched, data + untouched, size - untouched) == 0);
  if (set == 0) Require(DicHeaderOpen(path.c_str(), &h, nullptr) == 0);
  std::remove(path.c_str());
  return 0;
}
