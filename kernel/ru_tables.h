#pragma once

// The decoded tables of the Russian dictionary (suffixes, tags, the index of
// the paradigm table) and their compact file, ru-tables.bin, which set-up
// writes next to the data it was made from. Decoding the JSON tables took
// most of the start-up of a translation; the compact file is read with a
// few copies instead.
//
// The file, all numbers little-endian:
//   header (160 bytes)
//     0  "KETRELRT"              8  version (u32)      12 header size (u32)
//     16 payload size (u64)      24 payload checksum   32 grammeme checksum
//     40 sizes of suffixes.json, gramtab-opencorpora-int.json,
//        grammemes.json and paradigms.array (4 x u64)
//     72 checksum of paradigms.array (u64)
//     80 suffix count, tag count, paradigm count, 0 (4 x u32)
//     96 sizes of words.dawg and prediction-suffixes-0, 1 and 2.dawg (4 x u64)
//     128 their checksums (4 x u64)
//   payload, each section padded with zeros to 8 bytes:
//     suffix offsets (u32, one more than suffixes), suffix text (Windows-1251),
//     tag grammemes (2 x u64 a tag), tag parts of speech (u8),
//     paradigm offsets (u32, in 16-bit words of paradigms.array),
//     paradigm form counts (u16), paradigm aspect marks (u8).
// The grammeme checksum ties the bit order of the tag sets to the grammeme
// list the program was built with; the sizes and the paradigm checksum tie
// the file to the data beside it. A file that does not match is stale and is
// refused rather than read, as are damaged ones. The automata are used as
// they are, and a flipped bit in one reads as another word or another
// paradigm rather than as an error: the checksums set-up recorded for them
// (made from data it had checked) find such damage at every open.

#include <cstddef>
#include <cstring>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/kernel_api.h"
#include "kernel/ru_grammemes.h"

namespace zq::kern {

// One tag of the tag table: its grammemes and its part of speech.
struct RuTag {
  GmSet gms;
  Gm pos = kGmCount;
};

struct ZQKERN_API RuTables {
  std::string suffix_text;
  std::vector<std::uint32_t> suffix_offsets;  // one more than the suffixes
  std::vector<RuTag> tags;
  std::vector<std::uint32_t> para_offsets;  // in 16-bit words of paradigms.array
  std::vector<std::uint16_t> para_sizes;    // forms of each paradigm
  std::vector<std::uint8_t> both_aspects;   // 1: the paradigm holds both aspects

  bool operator==(const RuTables& o) const;
};

// The automata whose checksums the compact file keeps, in its order.
inline constexpr const char* kRuAutomata[4] = {"words.dawg", "prediction-suffixes-0.dawg",
                                               "prediction-suffixes-1.dawg", "prediction-suffixes-2.dawg"};

// What a compact file was made from.
struct RuTableSources {
  // suffixes.json, gramtab-opencorpora-int.json, grammemes.json, paradigms.array.
  std::uint64_t sizes[4] = {};
  std::uint64_t paradigms_checksum = 0;
  // The automata of kRuAutomata.
  std::uint64_t automaton_sizes[4] = {};
  std::uint64_t automaton_checksums[4] = {};

  bool operator==(const RuTableSources&) const = default;
};

inline constexpr const char* kRuTablesFile = "ru-tables.bin";
inline constexpr std::size_t kRuTablesHeaderSize = 160;
inline constexpr std::uint32_t kRuTablesVersion = 2;

// The checksum of the file's payload and of paradigms.array.
ZQKERN_API std::uint64_t RuTablesChecksum(const unsigned char* data, std::size_t size);
// The same checksum of the first `size` bytes of the open file `fd`, read
// rather than mapped: the automata are checked at every start-up, and a
// check through their mappings would leave every page of them resident
// where a sentence needs a few. False when the file cannot be read whole.
ZQKERN_API bool RuTablesChecksumOfFile(int fd, std::size_t size, std::uint64_t& checksum);

// kDataDamaged: the file is sound and made from this data, but an
// automaton beside it is no longer what it was made from (its size is, its
// checksum is not): the data is damaged, not the file.
enum class RuTablesFault { kNone, kDamaged, kStale, kDataDamaged };

// The tables as the dictionary reads them: in place in a mapped compact
// file (whose sections lie at multiples of 8 bytes), or in a RuTables.
struct RuTableView {
  std::string_view suffix_text;
  std::span<const std::uint32_t> suffix_offsets;
  std::span<const std::uint32_t> para_offsets;
  std::span<const std::uint16_t> para_sizes;
  std::span<const std::uint8_t> both_aspects;
  // The tags of a compact file, each checked: the grammeme sets (16 bytes
  // each, little-endian words at multiples of 8) and the parts of speech.
  const unsigned char* tag_gms = nullptr;
  const unsigned char* tag_pos = nullptr;
  std::size_t tag_count = 0;

  static RuTableView Of(const RuTables& t) {
    return {t.suffix_text, t.suffix_offsets, t.para_offsets, t.para_sizes, t.both_aspects};
  }
  // Tag `id` of a compact file (below tag_count).
  RuTag TagAt(std::size_t id) const {
    RuTag tag;
    std::memcpy(tag.gms.bits, tag_gms + 16 * id, sizeof tag.gms.bits);
    tag.pos = static_cast<Gm>(tag_pos[id]);
    return tag;
  }
};

// Checks a compact file as ReadRuTables does and points `view` into its
// bytes, which must stay mapped while it is used. The tags are decoded into
// `tags` only when asked (a reader of the mapping takes them from the view).
// On a fault both are left empty. `known_whole`: these very bytes passed
// the check before (the caller remembers so by the file's stamp), so the
// sum of the whole payload and the walks over every table are not repeated;
// the header, the sources and the bounds of the sections are checked still.
ZQKERN_API RuTablesFault ViewRuTables(const unsigned char* data, std::size_t size, const RuTableSources& sources,
                                      std::size_t paradigm_words, RuTableView& view, std::vector<RuTag>* tags,
                                      std::string& error, bool known_whole = false);
// What a compact file found whole under `sources` and `paradigm_words` is
// remembered by: another version, other sources or another paradigm file
// make another value, and the file is checked again.
ZQKERN_API std::uint64_t RuTablesWholeMark(const RuTableSources& sources, std::size_t paradigm_words);

// Reads a compact file made from `sources` into `out`, checking everything
// the dictionary relies on (`paradigm_words`: the 16-bit words of
// paradigms.array, which every paradigm must lie inside). On a fault `out`
// is left empty and `error` says what is wrong.
ZQKERN_API RuTablesFault ReadRuTables(const unsigned char* data, std::size_t size, const RuTableSources& sources,
                                      std::size_t paradigm_words, RuTables& out, std::string& error);

// The bytes of the compact file of `tables`.
ZQKERN_API std::string WriteRuTables(const RuTables& tables, const RuTableSources& sources);

}  // namespace zq::kern
