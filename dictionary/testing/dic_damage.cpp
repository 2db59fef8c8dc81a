/*
 * Makes damaged copies of one good dictionary file, each with a name and the defect code that goes
 * with it. The early cuts and the header flips use fixed offsets; the others are placed by the
 * file size, the header's indexOffset and extraOffset, and two cells found by scanning the index.
 * The input must hold at least a whole header, which is copied out first.
 */
#include "dictionary/testing/dic_damage.h"

#include <cstdint>
#include <cstring>

#include "common/little_endian.h"
#include "dictionary/dic_header.h"

namespace zq::test_support {

namespace {

std::uint32_t At(const std::string& b, std::size_t offset) {
  return static_cast<std::uint32_t>(zq::GetLittleEndian(reinterpret_cast<const unsigned char*>(b.data()) + offset, 4));
}

// b is a copy, so the good image survives; the XOR changes just the given bit.
std::string Flip(std::string b, std::size_t offset, unsigned char bit) {
  b[offset] = static_cast<char>(static_cast<unsigned char>(b[offset]) ^ bit);
  return b;
}

}  // namespace

std::vector<DicDamage> DicDamages(const std::string& good) {
  tagDIC_FILE_HEADER h;
  std::memcpy(&h, good.data(), sizeof h);
  const std::size_t index = static_cast<std::size_t>(h.indexOffset);
  const std::size_t end = h.extraOffset;  // right after the end marker
  // The first cell that holds an entry's offset, and the first empty one.
  std::size_t used = 0, empty = 0;
  // 0 stands for not found, as the header lies at offset 0. The scan stops once both kinds of cell
  // are known.
  for (std::size_t at = index; at + 4 <= good.size() && (used == 0 || empty == 0); at += 4) {
    if (At(good, at) == 0xFFFFFFFFu) {
      if (empty == 0) empty = at;
    } else if (used == 0) {
      used = at;
    }
  }
  const std::size_t firstEntry = used != 0 ? At(good, used) : 0;
  std::vector<DicDamage> d;
  d.push_back({"missing", true, "", zq::kDicDefectOpen});
  d.push_back({"empty", false, "", zq::kDicDefectEmpty});
  d.push_back({"cut to one byte", false, good.substr(0, 1), zq::kDicDefectShortHeader});
  d.push_back({"cut inside the header", false, good.substr(0, 100), zq::kDicDefectShortHeader});
  d.push_back({"cut after the header", false, good.substr(0, 154), zq::kDicDefectCut});
  d.push_back({"cut in the entries", false, good.substr(0, 160), zq::kDicDefectCut});
  // Cells are 4 bytes, so 10 bytes keep two cells and half of the third.
  d.push_back({"cut in the index", false, good.substr(0, index + 10), zq::kDicDefectCut});
  d.push_back({"one byte short", false, good.substr(0, good.size() - 1), zq::kDicDefectCut});
  d.push_back({"bit flipped in the signature", false, Flip(good, 3, 0x04), zq::kDicDefectSignature});
  d.push_back({"bit flipped in the description", false, Flip(good, 70, 0x01), zq::kDicDefectHeaderSum});
  d.push_back({"bit flipped in the index offset", false, Flip(good, 119, 0x10), zq::kDicDefectHeaderSum});
  // The marker's last byte turns from 1A to 18 in front-coded files, from 0A to 08 in plain ones.
  d.push_back({"bit flipped in the end marker", false, Flip(good, end - 1, 0x02), zq::kDicDefectEndMarker});
  if (used == 0 || empty == 0) return d;  // a dictionary without entries has no cells to damage
  // The cell is little-endian: 0x40 in its third byte shifts the offset by 4194304, so 300 becomes
  // 4194604.
  d.push_back({"high bit flipped in a used index cell", false, Flip(good, used + 2, 0x40), zq::kDicDefectIndexCell});
  d.push_back({"bit flipped in an empty index cell", false, Flip(good, empty, 0x01), zq::kDicDefectIndexCell});
  // A plain entry begins with a line feed, which the open looks at; a
  // front-coded one has no such mark.
  if ((h.flags & zq::kDicFlagFrontCoded) == 0 || h.format < zq::kDicFlagsFormat) {
    d.push_back({"low bit flipped in a used index cell", false, Flip(good, used, 0x01), zq::kDicDefectIndexCell});
    // The line feed, 0A, becomes 4A, the letter J.
    d.push_back({"bit flipped in the first byte of an entry", false, Flip(good, firstEntry, 0x40),
                 zq::kDicDefectIndexCell});
  }
  return d;
}

}  // namespace zq::test_support
