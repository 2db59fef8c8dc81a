// The kernel's reader of its compact tables over any bytes. The harness
// seals each input as the writer would (its length, payload checksum and
// grammeme checksum made right, the source identity taken as found), so
// that the checks behind the checksum are what the bytes exercise; whatever
// it accepts must be tables the dictionary can index safely.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/ru_tables.h"

namespace {

std::uint64_t Get64(const std::string& b, std::size_t at) {
  std::uint64_t v;
  std::memcpy(&v, b.data() + at, 8);
  return v;
}

void Put64(std::string& b, std::size_t at, std::uint64_t v) { std::memcpy(b.data() + at, &v, 8); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zq::kern;
  constexpr std::size_t kParadigmWords = 1 << 12;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  RuTableSources sources;
  if (bytes.size() >= kRuTablesHeaderSize && (size & 1) == 0) {
    // Sealed (even sizes) or as found (odd), so that the outer checks run too.
    static const std::string kSample = WriteRuTables(
        RuTables{"", {0, 0}, {RuTag{}}, {}, {}, {}}, RuTableSources{});
    std::memcpy(bytes.data() + 32, kSample.data() + 32, 8);
    const auto* payload = reinterpret_cast<const unsigned char*>(bytes.data()) + kRuTablesHeaderSize;
    Put64(bytes, 16, bytes.size() - kRuTablesHeaderSize);
    Put64(bytes, 24, RuTablesChecksum(payload, bytes.size() - kRuTablesHeaderSize));
  }
  if (bytes.size() >= kRuTablesHeaderSize) {
    for (int f = 0; f < 4; ++f) {
      sources.sizes[f] = Get64(bytes, 40 + 8 * f);
      sources.automaton_sizes[f] = Get64(bytes, 96 + 8 * f);
      sources.automaton_checksums[f] = Get64(bytes, 128 + 8 * f);
    }
    sources.paradigms_checksum = Get64(bytes, 72);
  }
  RuTables t;
  std::string error;
  const RuTablesFault fault = ReadRuTables(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                           sources, kParadigmWords, t, error);
  if (fault != RuTablesFault::kNone) {
    if (error.empty() || !t.tags.empty() || !t.suffix_offsets.empty()) std::abort();
    return 0;
  }
  if (t.suffix_offsets.size() < 2 || t.suffix_offsets.front() != 0 || t.suffix_offsets.back() != t.suffix_text.size())
    std::abort();
  for (std::size_t i = 1; i < t.suffix_offsets.size(); ++i)
    if (t.suffix_offsets[i] < t.suffix_offsets[i - 1] || t.suffix_offsets[i] - t.suffix_offsets[i - 1] > 64) std::abort();
  if (t.tags.empty()) std::abort();
  for (const RuTag& tag : t.tags)
    if (tag.pos > kGmCount) std::abort();
  if (t.para_sizes.size() != t.para_offsets.size() || t.both_aspects.size() != t.para_offsets.size()) std::abort();
  for (std::size_t k = 0; k < t.para_offsets.size(); ++k)
    if (t.para_sizes[k] == 0 || std::size_t{t.para_offsets[k]} + 3u * t.para_sizes[k] > kParadigmWords) std::abort();
  return 0;
}
