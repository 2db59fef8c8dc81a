// The checksum memo is a file in the user's cache folder that anyone may
// edit, damage or replace. Any bytes must read without fault into at most
// as many entries as the memo keeps, one at most per line, whether given
// as text or read from a file of them.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/model_check.h"
#include "platform/checksum_memo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  platform::ChecksumMemo memo("", 0);
  const std::size_t entries = memo.Parse(bytes);
  std::size_t lines = 0;
  for (const char c : bytes) lines += c == '\n';
  ZQ_FUZZ_CHECK(entries <= 256 && entries <= lines, "memo " + zq_fuzz::Printable(bytes) + ": " + std::to_string(entries));

  // Read from a file as every start reads it.
  zq_fuzz::WorkDir().Write("memo", bytes);
  const platform::ChecksumMemo from_file(zq_fuzz::WorkDir().path() + "/memo", 0);
  return 0;
}
