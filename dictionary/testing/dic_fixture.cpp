#include "dictionary/testing/dic_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "common/little_endian.h"
#include "common/sc_file.h"
#include "dictionary/dic_index.h"
#include "dictionary/dic_password.h"
#include "dictionary/dic_steno.h"

namespace zq::test_support {

namespace {

// The header offset and format that the oldest form writes.
constexpr std::uint32_t kOldestFirstEntry = 124;
constexpr std::uint16_t kOldestFormat = 256;

// The header of the oldest form for a dictionary whose current-form header
// has been filled in: 124 bytes, only the fields that form has.
std::string OldestHeaderBytes(const tagDIC_FILE_HEADER& h) {
  std::string old(kOldestFirstEntry, '\0');
  auto* b = reinterpret_cast<unsigned char*>(old.data());
  std::memcpy(b, DicHeaderSignature(kDicHeaderOldest), 40);
  std::memcpy(b + 40, h.id, 8);
  // Two letters: the first of each half of a pair code, or one letter.
  b[48] = static_cast<unsigned char>(h.language[0]);
  b[49] = static_cast<unsigned char>(h.language[2]);
  std::memcpy(b + 50, h.description, 40);
  b[98] = h.eofMark;
  b[99] = static_cast<unsigned char>(h.access);
  PutLittleEndian(b + 100, kOldestFormat, 2);
  PutLittleEndian(b + 102, h.indexDepth, 2);
  PutLittleEndian(b + 104, h.alphabetSize, 2);
  PutLittleEndian(b + 106, static_cast<std::uint32_t>(static_cast<std::int32_t>(h.indexOffset)), 4);
  PutLittleEndian(b + 110, h.fileLength, 4);
  PutLittleEndian(b + 114, h.time, 4);
  PutLittleEndian(b + 118, h.entryCount, 4);
  return old;
}

// Copies a text into a fixed field, zero-padded, without a NUL when it
// fills the field.
void SetField(char* field, std::size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(size, text.size()));
}

// The headword of an entry: the text before its last '*', or all of it.
std::string Headword(const std::string& entry) {
  const std::size_t star = entry.rfind('*');
  return star == std::string::npos ? entry : entry.substr(0, star);
}

class Writer {
 public:
  Writer(const std::string& path, const DicFixtureOptions& options) : path_(path), options_(options) {}

  DicFixture Write(const std::vector<std::string>& entries) {
    DicFixture result;
    const bool oldest = options_.form == kDicHeaderOldest;
    const bool kindS = options_.kind == 'S';
    const unsigned short depth = options_.depth != 0 ? options_.depth : kindS ? 5 : 2;
    unsigned short format = options_.format;
    if (oldest) format = kOldestFormat;
    if (format == 0) format = kindS ? 768 : (options_.frontCoded || options_.extraBlock) ? 539 : 538;
    const bool frontCoded = options_.frontCoded && format >= kDicFlagsFormat && !oldest;
    const bool extraBlock = frontCoded && options_.extraBlock && !kindS;
    const char kind[2] = {options_.kind, '\0'};

    tagDIC_FILE_HEADER& h = result.header;
    std::memset(&h, 0, sizeof h);
    h.time = options_.time;
    DicHeaderStart(&h, options_.language.c_str(), kind, options_.access, format, depth, 0);
    const std::uint32_t firstEntry = oldest ? kOldestFirstEntry : static_cast<std::uint32_t>(kDicHeaderSize);
    h.firstEntry = firstEntry;

    if (!file_.Open(path_.c_str(), SCFile::modeCreate | SCFile::modeReadWrite)) return Failed("cannot create");
    // The header is written first as a placeholder and again at the end.
    if (!Put(&h, firstEntry)) return Failed("cannot write the header");

    std::vector<std::string> stored;
    if (extraBlock)
      for (const std::string& entry : entries) stored.push_back(MoveBodyToExtra(entry, result.extra));
    bool coded = false;
    long written = WriteStream(extraBlock ? stored : entries, h, frontCoded, &coded);
    if (extraBlock && !coded) {
      // An entry that cannot be front-coded makes the whole dictionary
      // plain, and plain entries keep their bodies.
      result.extra.clear();
      if (file_.Seek(firstEntry, SCFile::begin) != static_cast<long>(firstEntry)) return Failed("cannot seek");
      file_.SetLength(firstEntry);
      written = WriteStream(entries, h, false, &coded);
    }
    if (written < 0) return Failed("cannot write the entries");
    result.frontCoded = coded;
    result.entries = written;
    h.flags =
        static_cast<unsigned char>((coded ? kDicFlagFrontCoded : 0) | (coded && extraBlock ? kDicFlagExtraBlock : 0));

    h.extraOffset = static_cast<std::uint32_t>(file_.GetPosition());
    h.entryCount = static_cast<std::uint32_t>(written);
    h.extraSize = static_cast<std::uint32_t>(result.extra.size());
    if (!Put(result.extra.data(), result.extra.size())) return Failed("cannot write the extra block");
    if (options_.index) {
      h.indexOffset = static_cast<std::int32_t>(file_.GetPosition());
      h.recordCount = static_cast<std::uint32_t>(index_.GetRecordCount());
      if (index_.Write(file_) != 0) return Failed("cannot write the index");
    }
    h.fileLength = static_cast<std::uint32_t>(file_.GetLength());
    h.access = options_.access;
    SetField(h.description, sizeof h.description, options_.description);
    SetField(h.id, sizeof h.id, options_.id);
    if (!options_.password.empty()) DicPwSet(h.password, options_.password.c_str());

    if (options_.form == kDicHeaderIntermediate)
      std::memcpy(h.signature, DicHeaderSignature(kDicHeaderIntermediate), kDicSignatureLength);
    if (options_.patchHeader && !oldest) options_.patchHeader(h);
    const std::string oldHeader = oldest ? OldestHeaderBytes(h) : std::string();
    if (file_.Seek(0, SCFile::begin) != 0) return Failed("cannot seek");
    if (oldest ? !Put(oldHeader.data(), oldHeader.size()) : !Put(&h, sizeof h))
      return Failed("cannot rewrite the header");
    file_.Close();
    if (oldest) {
      // The header as the library reads it.
      std::memcpy(&h, (oldHeader + std::string(kDicHeaderSize - oldHeader.size(), '\0')).data(), sizeof h);
      DicUpgradeHeader(&h);
    }
    result.path = path_;
    return result;
  }

 private:
  // The entry stream from the first-entry offset, with a fresh index.
  long WriteStream(const std::vector<std::string>& entries, const tagDIC_FILE_HEADER& h, bool frontCoded, bool* coded) {
    index_.SetAccessMode('W');
    if (!index_.Init(0, h.language, h.kind, static_cast<short>(h.alphabetSize), 0, static_cast<short>(h.indexDepth),
                     h.format, 0, 0))
      return -1;
    std::vector<const char*> texts;
    std::vector<std::string> headwords;
    std::vector<const char*> headwordTexts;
    for (const std::string& entry : entries) {
      texts.push_back(entry.c_str());
      headwords.push_back(Headword(entry));
    }
    for (const std::string& headword : headwords) headwordTexts.push_back(headword.c_str());
    return DicWriteEntryStream(file_, index_, texts.data(), headwordTexts.data(), static_cast<long>(texts.size()),
                               h.kind[0] == 'S', frontCoded, coded);
  }

  bool Put(const void* bytes, std::size_t n) { return n == 0 || file_.Write(bytes, static_cast<unsigned>(n)) == n; }

  DicFixture Failed(const char* what) {
    ADD_FAILURE() << "dictionary fixture " << path_ << ": " << what;
    file_.Close();
    std::remove(path_.c_str());
    return {};
  }

  std::string path_;
  const DicFixtureOptions& options_;
  SCFile file_;
  CDicIndex index_{'W'};
};

}  // namespace

std::string MoveBodyToExtra(const std::string& entry, std::string& extra) {
  const std::size_t star = entry.rfind('*');
  if (star == std::string::npos || star + 1 >= entry.size()) return entry;
  std::size_t begin = star + 2;  // after the class letter
  if (begin < entry.size() && entry[begin] == '[') {
    const std::size_t close = entry.find(']', begin);
    if (close != std::string::npos) begin = close + 1;
  }
  const std::size_t end = std::min(entry.find('\\', begin), entry.size());
  if (begin >= end) return entry;
  char offset[16];
  std::snprintf(offset, sizeof offset, "%zx", extra.size());
  extra.append(entry, begin, end - begin);
  extra.push_back('\0');
  return entry.substr(0, begin) + offset + entry.substr(end);
}

DicFixture WriteDicFixture(const std::string& path, const std::vector<std::string>& entries,
                           const DicFixtureOptions& options) {
  return Writer(path, options).Write(entries);
}

}  // namespace zq::test_support
