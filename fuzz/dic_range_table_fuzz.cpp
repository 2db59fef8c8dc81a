// The headword table of a plain entry range against the scan it stands in
// for, over arbitrary ranges and keys: the input is the range, then the
// keys, each after a NUL. Every answer of the prefix search (where the
// table takes it) and of the exact search, before and after its hash
// table, is the offset of the line the scan for a line feed and the key
// finds.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dictionary/dic_range_table.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

long ScanFor(const std::string& range, const std::string& pattern) {
  const std::string needle = "\n" + pattern;
  const void* hit = memmem(range.data(), range.size(), needle.data(), needle.size());
  return hit == nullptr ? -1 : static_cast<const char*>(hit) - range.data() + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find('\0');
  const std::string range = input.substr(0, cut);
  std::vector<std::string> keys;
  for (std::size_t at = cut; at != std::string::npos && at < input.size();) {
    const std::size_t next = input.find('\0', at + 1);
    std::string key = input.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
    // A search word never holds a line feed.
    if (!key.empty() && key.find('\n') == std::string::npos) keys.push_back(key);
    at = next;
  }
  if (keys.empty()) return 0;
  const auto table = zq::DicRangeTable::FromPlain(range.data(), range.size());
  Require(table != nullptr);
  for (const std::string& key : keys)
    if (table->CanFindPrefix()) Require(table->FindPrefix(key.data(), key.size()) == ScanFor(range, key));
  // A range out of order answers prefix searches from its sorted lines
  // once it has declined a few.
  for (int round = 0; round < 6; ++round)
    for (const std::string& key : keys) {
      const long found = table->FindPrefixInAnyOrder(key.data(), key.size());
      Require(found == zq::DicRangeTable::kDecline ? !table->CanFindPrefix() : found == ScanFor(range, key));
    }
  // Enough exact searches for the table to go over to its hash table.
  std::size_t lines = 0;
  for (char c : range) lines += c == '\n' ? 1 : 0;
  const std::size_t rounds = 1 + (20 + lines / 2) / keys.size();
  for (std::size_t round = 0; round < rounds; ++round)
    for (const std::string& key : keys) Require(table->Find(key.data(), key.size()) == ScanFor(range, key + "*"));
  return 0;
}
