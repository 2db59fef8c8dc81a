// Entry lines from outside (text dictionaries, dialogs): split, merged,
// parsed into meanings, scanned, packed and converted between code pages.
// Input: one byte choosing the language, one choosing the entry kind, then
// the line (up to its first NUL).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/in_word.h"
#include "common/misc_heap.h"
#include "dictionary/dic_entry.h"
#include "dictionary/dic_entry_convert.h"
#include "dictionary/dic_entry_meaning.h"
#include "dictionary/dic_entry_oracle.h"
#include "dictionary/dic_entry_text.h"

namespace {

// The null entry is deliberate: the language goes unchanged into every call below, so each has to
// cope with having none. A first byte of 11 picks it, and 12 wraps round to the first pair.
const char* const kLanguages[] = {"ENRU", "RUEN", "DERU", "RUDE", "FRRU", "RUFR", "RU", "EN", "DE", "FR", "", nullptr};
const char kKinds[] = {'c', 'C', 'S', 'T', 'G', 'H'};

// Traps rather than asserts, so a failed check ends the run even in a build with NDEBUG.
void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// A buffer of exactly n bytes on the heap, so that a write past it is seen.
std::vector<char> Buffer(std::size_t n) { return std::vector<char>(n, '#'); }

// Walks the body part by part, once for each mode. A part boundary has to lie between the current
// position and the terminator.
void ScanParts(const char* body, const char* language) {
  for (char mode : {'N', 'W', 'w', '$'}) {
    const char* p = body;
    const char* end = body + std::strlen(body);
    bool first = true;
    while (*p != '\0') {
      // Later calls start one byte on, or the boundary just found could be returned again. Only
      // the first call may return its own start, when the first part is empty; after that each
      // step must advance, which is what ends the loop.
      const char* next = GetNextPart(first ? p : p + 1, language, mode);
      Check(next >= p && next <= end && (first || next > p));
      first = false;
      p = next;
    }
  }
}

void Scan(const std::string& line, const char* language) {
  ScanParts(line.c_str(), language);
  // Tries every byte offset, so the two functions also start in the middle of a label or number.
  // Their results are ignored; only their reads are exercised.
  for (const char* p = line.c_str(); *p != '\0'; ++p) {
    IsDicEntryNewPart(p, language);
    DicEntryGetSynPartCode(p, language);
  }
  std::vector<char> copy(line.begin(), line.end());
  copy.push_back('\0');
  const char* rest = SkipCLabels(copy.data());
  Check(rest >= copy.data() && rest <= copy.data() + line.size());
  const char* begin = GetAttrBegin(line.c_str());
  // The terminator itself is an allowed answer, hence the + 1.
  Check(begin >= line.c_str() && begin < line.c_str() + line.size() + 1);
  in_word word{};
  GetExtSyn(line.c_str(), &word);
  Check(std::memchr(word.ext_code, '\0', sizeof word.ext_code) != nullptr);
  GetInf(line.c_str(), &word);
  // The text that GetInf leaves in the word is released here, or memory would grow with every
  // input.
  zq_misc_free(word.info_text);
}

// The unbounded form gives the reference text, and the sized form must agree with it. Packing may
// never lengthen the text, so text.size() + 1 bytes are enough.
void Pack(const std::string& text, const char* language) {
  std::vector<char> out = Buffer(text.size() + 1);
  PackEntry(text.c_str(), out.data(), language, 'N');
  const std::size_t packed = std::strlen(out.data());
  Check(packed <= text.size());
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, packed, packed + 1}) {
    std::vector<char> sized = Buffer(size);
    char* result = PackEntry(text.c_str(), sized.data(), size, language, 'N');
    // Success needs room for the terminator too: with 5 packed characters, sizes 0, 1 and 5 must
    // give null and 6 must succeed.
    Check((result != nullptr) == (size > packed));
    // Even a refused call must leave the start of the packed text: size 5 compares 4 characters.
    // Size 0 is kept out because size - 1 would wrap.
    if (size > 0) Check(std::strncmp(sized.data(), out.data(), size - 1) == 0);
  }
}

void Meanings(CDicEntry& entry) {
  // Small enough that ordinary tags and definitions meet the size limit.
  char small[8];
  for (short n = 0; n < entry.GetMeaningsSize(); ++n) {
    entry.GetMeaningTag(n, small, sizeof small);
    entry.GetMeaningDefinition(n, small, sizeof small);
    for (short k = 0; k < entry.GetSynonymsSize(n); ++k) {
      const char* synonym = entry.GetSynonym(n, k, small, sizeof small);
      if (synonym == nullptr) continue;
      SCString text(synonym), labels, numbers;
      entry.GetSynonymValues(text, labels, numbers);
      // A separate writable copy of exactly the synonym's length and terminator, so an overrun
      // leaves the allocation.
      std::vector<char> buffer(std::strlen(synonym) + 1);
      std::memcpy(buffer.data(), synonym, buffer.size());
      std::vector<char> labelBuffer = Buffer(3), numberBuffer = Buffer(3);
      DicEntryGetSynonymValues(&entry, buffer.data(), labelBuffer.data(), labelBuffer.size(), numberBuffer.data(),
                               numberBuffer.size());
    }
  }
  // Indexes just outside both ends, -1 and the count itself, must be tolerated.
  entry.GetMeaningTag(-1, small, sizeof small);
  entry.GetSynonym(entry.GetMeaningsSize(), 0, small, sizeof small);
}

// Conversion must keep the length in both directions, which is why line.size() + 1 bytes suffice.
// Only lengths are compared, not whether the text survives the round trip.
void Convert(const std::string& line, const char* language) {
  std::vector<char> oem = Buffer(line.size() + 1), ansi = Buffer(line.size() + 1);
  DicEntryAnsiToOem(line.c_str(), oem.data(), language);
  Check(std::strlen(oem.data()) == line.size());
  DicEntryOemToAnsi(oem.data(), ansi.data(), language);
  Check(std::strlen(ansi.data()) == line.size());
  // These variants return the position of the terminator they wrote, not the start of the buffer.
  Check(strdicansitooem(line.c_str(), oem.data(), language) == oem.data() + line.size());
  Check(strdicoemtoansi(oem.data(), ansi.data(), language) == ansi.data() + line.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const char* language = kLanguages[data[0] % (sizeof kLanguages / sizeof kLanguages[0])];
  const char kind = kKinds[data[1] % sizeof kKinds];
  // The input has no terminator of its own, so the search is bounded by size - 2. Stopping at the
  // first NUL keeps line.size() equal to strlen, which the length checks rely on.
  const std::string line(reinterpret_cast<const char*>(data + 2), strnlen(reinterpret_cast<const char*>(data + 2), size - 2));

  // One object serves all three rounds below, so each Build also has to replace what the round
  // before left.
  CDicEntry entry(language, kind);
  entry.SetFullEntry(line.c_str());
  entry.Split();
  entry.Merge();
  Check(std::string(entry.GetFullEntry(nullptr)) == zq_test::ExpectedMerge(line));

  // Built from the line: the meanings never change what Merge writes.
  entry.Build(line.c_str(), 0, nullptr, nullptr);
  Meanings(entry);
  entry.Merge();
  Check(std::string(entry.GetFullEntry(nullptr)) == zq_test::ExpectedMerge(line));
  std::vector<char> coded = Buffer(line.size() + 2);
  entry.Code(line.c_str(), coded.data(), coded.size());

  // Built from parts: the line cut at its first two '*'.
  const std::size_t star = line.find('*');
  // "a*b*c" gives head "a", body "b" and ref "c". With "a*b" second is npos, the body length wraps
  // to a huge count and substr cuts it at the end of the line, giving "b" and an empty ref.
  const std::size_t second = star == std::string::npos ? star : line.find('*', star + 1);
  const std::string head = line.substr(0, star);
  const std::string body = star == std::string::npos ? "" : line.substr(star + 1, second - star - 1);
  const std::string ref = second == std::string::npos ? "" : line.substr(second + 1);
  // The kind is a byte from the middle of the line, so it need not be one of kKinds.
  entry.Build(head.c_str(), line.empty() ? 'N' : line[line.size() / 2], body.c_str(), ref.c_str());
  Meanings(entry);
  entry.Merge();
  char small[4];
  entry.GetAttrView(small, sizeof small);
  entry.PackEntry(small, sizeof small);
  entry.PackEntry(nullptr);

  Scan(line, language);
  Pack(line, language);
  Convert(line, language);
  return 0;
}
