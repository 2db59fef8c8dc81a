#include "kernel/ru_tables.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <vector>

namespace zq::kern {

// The file's numbers are read in host order.
static_assert(std::endian::native == std::endian::little, "the compact tables are little-endian");

namespace {

constexpr char kMagic[8] = {'K', 'E', 'T', 'R', 'E', 'L', 'R', 'T'};
constexpr std::size_t kMaxTables = 0xFFFF;
// The longest suffix the dictionary takes (its kMaxWord).
constexpr std::size_t kMaxSuffix = 64;
// Paradigm numbers are 16-bit in the automata.
constexpr std::size_t kMaxParadigms = 0xFFFF;

std::uint64_t Mix(std::uint64_t h, std::uint64_t w) { return std::rotl(h ^ w, 27) * 0x9E3779B97F4A7C15ull; }

// Ties the grammeme bits of the tags to this build's grammeme list.
std::uint64_t GrammemeChecksum() {
  std::string names;
  for (std::string_view n : kGmNames) {
    names += n;
    names += ',';
  }
  return RuTablesChecksum(reinterpret_cast<const unsigned char*>(names.data()), names.size());
}

std::size_t Padded(std::size_t n) { return (n + 7) / 8 * 8; }

// A cursor over the payload: each section whole, its padding zero.
class Sections {
 public:
  Sections(const unsigned char* p, std::size_t n) : p_(p), n_(n) {}

  // The next section of `count` items of `item` bytes, or null when the
  // payload is too short or the padding is not zero.
  const unsigned char* Take(std::size_t count, std::size_t item) {
    if (count > n_ / item) return nullptr;
    const std::size_t bytes = count * item, padded = Padded(bytes);
    if (padded > n_ - at_) return nullptr;
    const unsigned char* s = p_ + at_;
    for (std::size_t i = bytes; i < padded; ++i)
      if (s[i] != 0) return nullptr;
    at_ += padded;
    return s;
  }
  bool AtEnd() const { return at_ == n_; }

 private:
  const unsigned char* p_;
  std::size_t n_;
  std::size_t at_ = 0;
};

// A section of `count` numbers read in place (the file is little-endian
// like the host, and each section starts at a multiple of 8).
template <typename T>
std::span<const T> Table(const unsigned char* from, std::size_t count) {
  if (count == 0) return {};
  return {reinterpret_cast<const T*>(from), count};
}

std::uint64_t Get64(const unsigned char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

std::uint32_t Get32(const unsigned char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

template <typename T>
void Put(std::string& out, std::size_t at, T v) {
  std::memcpy(out.data() + at, &v, sizeof v);
}

template <typename T>
void Append(std::string& out, const T* items, std::size_t count) {
  out.append(reinterpret_cast<const char*>(items), count * sizeof(T));
  out.resize(Padded(out.size()), '\0');
}

}  // namespace

bool RuTables::operator==(const RuTables& o) const {
  if (tags.size() != o.tags.size()) return false;
  for (std::size_t t = 0; t < tags.size(); ++t)
    if (tags[t].pos != o.tags[t].pos || tags[t].gms.bits[0] != o.tags[t].gms.bits[0] ||
        tags[t].gms.bits[1] != o.tags[t].gms.bits[1])
      return false;
  return suffix_text == o.suffix_text && suffix_offsets == o.suffix_offsets && para_offsets == o.para_offsets &&
         para_sizes == o.para_sizes && both_aspects == o.both_aspects;
}

namespace {

// The checksum in three steps, so that a file read piece by piece sums as
// its bytes in one piece would: the lanes set up for the whole size, the
// 32-byte blocks of each piece (every piece but the last a whole number of
// them), the last piece's rest.
struct ChecksumLanes {
  std::uint64_t lane[4];

  explicit ChecksumLanes(std::size_t size)
      : lane{Mix(0x243F6A8885A308D3ull, size), 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull} {}

  // The blocks of `data`; the bytes taken.
  std::size_t Blocks(const unsigned char* data, std::size_t size) {
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32)
      for (int l = 0; l < 4; ++l) lane[l] = Mix(lane[l], Get64(data + i + 8 * l));
    return i;
  }

  // The rest (under 32 bytes) after the last block.
  std::uint64_t Finish(const unsigned char* data, std::size_t size) {
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) lane[0] = Mix(lane[0], Get64(data + i));
    std::uint64_t tail = 0;
    if (i < size) std::memcpy(&tail, data + i, size - i);
    std::uint64_t h = Mix(lane[0], tail);
    for (int l = 1; l < 4; ++l) h = Mix(h, lane[l]);
    return h ^ (h >> 29);
  }
};

}  // namespace

std::uint64_t RuTablesChecksum(const unsigned char* data, std::size_t size) {
  // Four lanes over 32-byte blocks, so that the multiplications overlap:
  // the check reads a megabyte at every start-up.
  ChecksumLanes lanes(size);
  const std::size_t blocks = lanes.Blocks(data, size);
  return lanes.Finish(data + blocks, size - blocks);
}

bool RuTablesChecksumOfFile(int fd, std::size_t size, std::uint64_t& checksum) {
  constexpr std::size_t kPiece = 64 * 1024;  // a whole number of blocks
  std::vector<unsigned char> buffer(kPiece);
  ChecksumLanes lanes(size);
  std::size_t at = 0;
  for (;;) {
    const std::size_t want = std::min(kPiece, size - at);
    std::size_t got = 0;
    while (got < want) {
      const ssize_t n = ::pread(fd, buffer.data() + got, want - got, static_cast<off_t>(at + got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      got += static_cast<std::size_t>(n);
    }
    at += want;
    if (at == size) {
      const std::size_t blocks = lanes.Blocks(buffer.data(), want);
      checksum = lanes.Finish(buffer.data() + blocks, want - blocks);
      return true;
    }
    lanes.Blocks(buffer.data(), want);
  }
}

RuTablesFault ViewRuTables(const unsigned char* data, std::size_t size, const RuTableSources& sources,
                           std::size_t paradigm_words, RuTableView& view, std::vector<RuTag>* tag_table,
                           std::string& error, bool known_whole) {
  view = RuTableView{};
  if (tag_table != nullptr) tag_table->clear();
  auto fault = [&](RuTablesFault f, const char* why) {
    view = RuTableView{};
    if (tag_table != nullptr) tag_table->clear();
    error = why;
    return f;
  };
  constexpr auto kDamaged = RuTablesFault::kDamaged;
  if (reinterpret_cast<std::uintptr_t>(data) % 8 != 0) return fault(kDamaged, "not at a multiple of 8 in memory");
  if (size < kRuTablesHeaderSize || std::memcmp(data, kMagic, sizeof kMagic) != 0)
    return fault(kDamaged, "not a compact table file");
  if (Get32(data + 8) != kRuTablesVersion || Get32(data + 12) != kRuTablesHeaderSize)
    return fault(RuTablesFault::kStale, "made by another version of the program");
  if (Get64(data + 16) != size - kRuTablesHeaderSize) return fault(kDamaged, "damaged (its length is wrong)");
  const unsigned char* payload = data + kRuTablesHeaderSize;
  const std::size_t payload_size = size - kRuTablesHeaderSize;
  if (!known_whole && Get64(data + 24) != RuTablesChecksum(payload, payload_size))
    return fault(kDamaged, "damaged (its checksum is wrong)");
  if (Get64(data + 32) != GrammemeChecksum())
    return fault(RuTablesFault::kStale, "made for another grammeme list");
  RuTableSources made;
  for (int f = 0; f < 4; ++f) {
    made.sizes[f] = Get64(data + 40 + 8 * f);
    made.automaton_sizes[f] = Get64(data + 96 + 8 * f);
    made.automaton_checksums[f] = Get64(data + 128 + 8 * f);
  }
  made.paradigms_checksum = Get64(data + 72);
  if (!(made == sources)) {
    // The same data in every size and table, an automaton's bytes changed:
    // that automaton is damaged.
    RuTableSources same = sources;
    std::copy(std::begin(made.automaton_checksums), std::end(made.automaton_checksums),
              std::begin(same.automaton_checksums));
    if (made == same)
      for (int f = 0; f < 4; ++f)
        if (made.automaton_checksums[f] != sources.automaton_checksums[f]) {
          view = RuTableView{};
          if (tag_table != nullptr) tag_table->clear();
          error = std::string(kRuAutomata[f]) + " is damaged: its checksum is not the one recorded when it was set up";
          return RuTablesFault::kDataDamaged;
        }
    return fault(RuTablesFault::kStale, "made from other data than the files beside it");
  }

  const std::size_t suffixes = Get32(data + 80), tags = Get32(data + 84), paras = Get32(data + 88);
  if (Get32(data + 92) != 0 || suffixes == 0 || suffixes > kMaxTables || tags == 0 || tags > kMaxTables ||
      paras > kMaxParadigms)
    return fault(kDamaged, "damaged (a table count is out of range)");
  // The sections start at multiples of 8 from the header, itself of such a
  // size, and a mapping starts on a page: each is read in place.
  static_assert(kRuTablesHeaderSize % 8 == 0);
  Sections s(payload, payload_size);
  const unsigned char* offsets = s.Take(suffixes + 1, 4);
  if (offsets == nullptr) return fault(kDamaged, "damaged (the suffix table is cut short)");
  const auto suffix_offsets = Table<std::uint32_t>(offsets, suffixes + 1);
  if (suffix_offsets[0] != 0) return fault(kDamaged, "damaged (a suffix offset is wrong)");
  for (std::size_t i = 0; i < suffixes && !known_whole; ++i)
    if (suffix_offsets[i + 1] < suffix_offsets[i] || suffix_offsets[i + 1] - suffix_offsets[i] > kMaxSuffix)
      return fault(kDamaged, "damaged (a suffix offset is wrong)");
  const std::size_t text_size = suffix_offsets[suffixes];
  const unsigned char* text = s.Take(text_size, 1);
  if (text == nullptr) return fault(kDamaged, "damaged (the suffix text is cut short)");

  const unsigned char* gms = s.Take(tags, 16);
  const unsigned char* pos = s.Take(tags, 1);
  if (gms == nullptr || pos == nullptr) return fault(kDamaged, "damaged (the tag table is cut short)");
  // Bits past the last grammeme name none.
  static_assert(kGmCount > 64 && kGmCount < 128);
  constexpr std::uint64_t kHighBits = ~std::uint64_t{0} << (kGmCount - 64);
  for (std::size_t t = 0; t < tags && !known_whole; ++t)
    if ((Get64(gms + 16 * t + 8) & kHighBits) != 0 || pos[t] > kGmCount)
      return fault(kDamaged, "damaged (a tag names no grammeme)");

  const unsigned char* para_offsets = s.Take(paras, 4);
  const unsigned char* para_sizes = s.Take(paras, 2);
  const unsigned char* aspects = s.Take(paras, 1);
  if (para_offsets == nullptr || para_sizes == nullptr || aspects == nullptr || !s.AtEnd())
    return fault(kDamaged, "damaged (the paradigm index does not fill the file)");
  RuTableView v{std::string_view(reinterpret_cast<const char*>(text), text_size), suffix_offsets,
                Table<std::uint32_t>(para_offsets, paras), Table<std::uint16_t>(para_sizes, paras),
                Table<std::uint8_t>(aspects, paras), gms, pos, tags};
  // Each paradigm follows the one before it in paradigms.array: its length
  // word, then a suffix, a tag and a prefix number for each form.
  std::size_t expect = 2;
  for (std::size_t k = 0; k < paras && !known_whole; ++k) {
    const std::size_t forms = v.para_sizes[k];
    if (v.para_offsets[k] != expect || forms == 0 || v.both_aspects[k] > 1 ||
        3 * forms > paradigm_words - std::min(paradigm_words, expect))
      return fault(kDamaged, "damaged (a paradigm lies outside paradigms.array)");
    expect += 3 * forms + 1;
  }
  if (tag_table != nullptr) {
    tag_table->resize(tags);
    for (std::size_t t = 0; t < tags; ++t) {
      (*tag_table)[t].gms.bits[0] = Get64(gms + 16 * t);
      (*tag_table)[t].gms.bits[1] = Get64(gms + 16 * t + 8);
      (*tag_table)[t].pos = static_cast<Gm>(pos[t]);
    }
  }
  view = v;
  return RuTablesFault::kNone;
}

std::uint64_t RuTablesWholeMark(const RuTableSources& sources, std::size_t paradigm_words) {
  std::uint64_t words[2 + 4 + 1 + 4 + 4] = {kRuTablesVersion, paradigm_words};
  std::size_t n = 2;
  for (const std::uint64_t v : sources.sizes) words[n++] = v;
  words[n++] = sources.paradigms_checksum;
  for (const std::uint64_t v : sources.automaton_sizes) words[n++] = v;
  for (const std::uint64_t v : sources.automaton_checksums) words[n++] = v;
  unsigned char bytes[sizeof words];
  for (std::size_t i = 0; i < n; ++i)
    for (int b = 0; b < 8; ++b) bytes[8 * i + static_cast<std::size_t>(b)] = static_cast<unsigned char>(words[i] >> (8 * b));
  return RuTablesChecksum(bytes, 8 * n);
}

RuTablesFault ReadRuTables(const unsigned char* data, std::size_t size, const RuTableSources& sources,
                           std::size_t paradigm_words, RuTables& out, std::string& error) {
  out = RuTables{};
  // The view reads the numbers in place, which needs the bytes at a
  // multiple of 8 (a mapping is; a buffer handed in may not be).
  std::vector<std::uint64_t> aligned;
  if (reinterpret_cast<std::uintptr_t>(data) % 8 != 0) {
    aligned.resize((size + 7) / 8);
    if (size > 0) std::memcpy(aligned.data(), data, size);
    data = reinterpret_cast<const unsigned char*>(aligned.data());
  }
  RuTableView view;
  const RuTablesFault fault = ViewRuTables(data, size, sources, paradigm_words, view, &out.tags, error);
  if (fault != RuTablesFault::kNone) return fault;
  out.suffix_text.assign(view.suffix_text);
  out.suffix_offsets.assign(view.suffix_offsets.begin(), view.suffix_offsets.end());
  out.para_offsets.assign(view.para_offsets.begin(), view.para_offsets.end());
  out.para_sizes.assign(view.para_sizes.begin(), view.para_sizes.end());
  out.both_aspects.assign(view.both_aspects.begin(), view.both_aspects.end());
  return RuTablesFault::kNone;
}

std::string WriteRuTables(const RuTables& tables, const RuTableSources& sources) {
  std::string out(kRuTablesHeaderSize, '\0');
  std::memcpy(out.data(), kMagic, sizeof kMagic);
  Put<std::uint32_t>(out, 8, kRuTablesVersion);
  Put<std::uint32_t>(out, 12, kRuTablesHeaderSize);
  Put<std::uint64_t>(out, 32, GrammemeChecksum());
  for (int f = 0; f < 4; ++f) {
    Put<std::uint64_t>(out, 40 + 8 * f, sources.sizes[f]);
    Put<std::uint64_t>(out, 96 + 8 * f, sources.automaton_sizes[f]);
    Put<std::uint64_t>(out, 128 + 8 * f, sources.automaton_checksums[f]);
  }
  Put<std::uint64_t>(out, 72, sources.paradigms_checksum);
  Put<std::uint32_t>(out, 80, static_cast<std::uint32_t>(tables.suffix_offsets.size() - 1));
  Put<std::uint32_t>(out, 84, static_cast<std::uint32_t>(tables.tags.size()));
  Put<std::uint32_t>(out, 88, static_cast<std::uint32_t>(tables.para_offsets.size()));
  Append(out, tables.suffix_offsets.data(), tables.suffix_offsets.size());
  Append(out, tables.suffix_text.data(), tables.suffix_text.size());
  std::vector<std::uint64_t> gms;
  std::vector<std::uint8_t> pos;
  for (const RuTag& t : tables.tags) {
    gms.push_back(t.gms.bits[0]);
    gms.push_back(t.gms.bits[1]);
    pos.push_back(static_cast<std::uint8_t>(t.pos));
  }
  Append(out, gms.data(), gms.size());
  Append(out, pos.data(), pos.size());
  Append(out, tables.para_offsets.data(), tables.para_offsets.size());
  Append(out, tables.para_sizes.data(), tables.para_sizes.size());
  Append(out, tables.both_aspects.data(), tables.both_aspects.size());
  const auto* payload = reinterpret_cast<const unsigned char*>(out.data()) + kRuTablesHeaderSize;
  const std::size_t payload_size = out.size() - kRuTablesHeaderSize;
  Put<std::uint64_t>(out, 16, payload_size);
  Put<std::uint64_t>(out, 24, RuTablesChecksum(payload, payload_size));
  return out;
}

}  // namespace zq::kern
