/*
 * Builds, checks, converts and rewrites the header at the start of a dictionary file. Reading runs
 * one way: DicHeaderOpen opens the file, DicHeaderRead fetches the first 154 bytes, and
 * DicHeaderCheck judges them, calling DicUpgradeHeader when older forms are accepted. The checks
 * work on a local copy, so the caller's header is filled only on success. On the writing side
 * DicHeaderStart sets the fields known in advance. The checksum must be stored after the last
 * change to the summed bytes, as DicHeaderSetProperties does.
 */
#include "dictionary/dic_header.h"

#include <array>
#include <cstring>
#include <string_view>

#include "common/sc_file.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_file_sum.h"
#include "dictionary/dic_password.h"

namespace {

using zq::kDicHeaderSize;
using zq::kDicOldestHeaderSize;
using zq::kDicSignatureLength;

constexpr std::size_t kOldestSignatureLength = 40;

// A signature text blank-padded to its length, NUL-ended.
template <std::size_t N>
constexpr std::array<char, N + 1> Padded(std::string_view text) {
  // The array starts as zeros and the loop stops at N, so the last element remains the NUL. The
  // oldest text has 27 characters and gets 13 blanks to reach 40; a text longer than N would be
  // cut.
  std::array<char, N + 1> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = i < text.size() ? text[i] : ' ';
  return out;
}

// The three signatures. Every file written and read depends on them: they
// never change.
constexpr auto kCurrentSignature = Padded<kDicSignatureLength>("KETREL DICTIONARY FILE, FORMAT 3");
constexpr auto kIntermediateSignature = Padded<kDicSignatureLength>("KETREL DICTIONARY FILE, FORMAT 2");
constexpr auto kOldestSignature = Padded<kOldestSignatureLength>("KETREL DICTIONARY, FORMAT 1");
static_assert(sizeof(tagDIC_FILE_HEADER::signature) >= kCurrentSignature.size());

#pragma pack(push, 1)
// The oldest header form, 124 bytes.
struct OldestHeader {
  char signature[kOldestSignatureLength];
  char id[8];
  // Two letters, or one letter and a NUL for a one-language dictionary.
  char language[2];
  char description[40];
  char spare[8];
  unsigned char eofMark;
  char access;
  zq::LittleEndianField<std::uint16_t> version;  // 256 in every file of this form
  zq::LittleEndianField<std::uint16_t> indexDepth;
  zq::LittleEndianField<std::uint16_t> alphabetSize;
  zq::LittleEndianField<std::int32_t> indexOffset;
  zq::LittleEndianField<std::uint32_t> fileLength;
  zq::LittleEndianField<std::uint32_t> time;
  zq::LittleEndianField<std::uint32_t> entryCount;
  char spare2[2];
};
#pragma pack(pop)
// The struct is filled by copying raw file bytes, so its size and offsets must match the file
// exactly.
static_assert(sizeof(OldestHeader) == kDicOldestHeaderSize);
static_assert(offsetof(OldestHeader, id) == 40 && offsetof(OldestHeader, language) == 48 &&
              offsetof(OldestHeader, description) == 50 && offsetof(OldestHeader, eofMark) == 98 &&
              offsetof(OldestHeader, access) == 99 && offsetof(OldestHeader, version) == 100 &&
              offsetof(OldestHeader, indexDepth) == 102 && offsetof(OldestHeader, alphabetSize) == 104 &&
              offsetof(OldestHeader, indexOffset) == 106 && offsetof(OldestHeader, fileLength) == 110 &&
              offsetof(OldestHeader, time) == 114 && offsetof(OldestHeader, entryCount) == 118);

constexpr std::uint16_t kOldestVersion = 256;

// The current signature with the zero bytes that fill its field.
void SetCurrentSignature(tagDIC_FILE_HEADER& header) {
  // The zeros after the 44 characters matter: DicHeaderCheck compares the field as a text of up to
  // 48 characters, so byte 44 must be NUL for a match.
  std::memset(header.signature, 0, sizeof header.signature);
  std::memcpy(header.signature, kCurrentSignature.data(), kDicSignatureLength);
}

// Copies at most `size` characters of text into a field of that size,
// zero-padding a shorter text; a text that fills the field has no NUL.
void CopyField(char* field, std::size_t size, const char* text) {
  // The field is cleared before text is read, so text must not point into it. It must not be null
  // either; callers test that first.
  std::memset(field, 0, size);
  for (std::size_t i = 0; i < size && text[i] != '\0'; ++i) field[i] = text[i];
}

// The language and kind that the oldest form's two language letters stand
// for: two letters for a two-language dictionary, one for a one-language.
void SetOldestLanguage(tagDIC_FILE_HEADER& header, const char (&letters)[2]) {
  struct Mapping {
    char first, second;
    const char* language;
    char kind;
  };
  static constexpr Mapping kMappings[] = {
      {'E', 'R', "ENRU", 'C'}, {'R', 'E', "RUEN", 'C'}, {'E', '\0', "EN", 'G'}, {'R', '\0', "RU", 'G'}};
  // Letters that match no row leave language and kind as they were, which after DicUpgradeHeader's
  // clearing means empty.
  for (const Mapping& m : kMappings) {
    if (letters[0] != m.first || letters[1] != m.second) continue;
    CopyField(header.language, sizeof header.language, m.language);
    header.kind[0] = m.kind;
    return;
  }
}

}  // namespace

// The pointers lead to constant arrays that live as long as the program; the caller must not free
// them.
const char* DicHeaderSignature(short form) {
  switch (form) {
    case kDicHeaderCurrent:
      return kCurrentSignature.data();
    case kDicHeaderIntermediate:
      return kIntermediateSignature.data();
    case kDicHeaderOldest:
      return kOldestSignature.data();
    default:
      return nullptr;
  }
}

unsigned short DicHeaderAlphabetSize(const char* language) {
  const char first = language != nullptr ? language[0] : '\0';
  return first == 'R' ? 32 : first == 'E' ? 26 : 43;
}

void DicHeaderStart(tagDIC_FILE_HEADER* header, const char* language, const char* kind, char access,
                    unsigned short format, unsigned short depth, unsigned char flags) {
  if (header == nullptr) return;
  SetCurrentSignature(*header);
  header->eofMark = zq::kDicEofMark;
  // Both texts keep their NUL inside the field.
  CopyField(header->language, sizeof header->language - 1, language != nullptr ? language : "");
  header->language[sizeof header->language - 1] = '\0';
  CopyField(header->kind, sizeof header->kind - 1, kind != nullptr ? kind : "");
  header->kind[sizeof header->kind - 1] = '\0';
  header->access = access;
  header->format = format;
  header->indexDepth = depth;
  // Reads the field filled above, so the language has to be copied first. A null language has
  // become an empty text by now and gives 43.
  header->alphabetSize = DicHeaderAlphabetSize(header->language);
  header->indexOffset = 0;
  header->firstEntry = static_cast<std::uint32_t>(kDicHeaderSize);
  header->fileLength = 0;
  header->entryCount = 0;
  header->flags = flags;
}

// Computes the sum and changes nothing; storing it in the checksum field is up to the caller.
unsigned short zq_dict_set_csd(const tagDIC_FILE_HEADER* header) {
  if (header == nullptr) return 0;
  // The sum leaves out the checksum field: a sum that counted its own bytes
  // could never be stored so that it verifies.
  constexpr std::size_t kSumEnd = kDicHeaderSize - 2;
  // The checksum field is bytes 139 and 140. The loop covers bytes 0 to 151 without these two, 150
  // bytes in all.
  constexpr std::size_t kFieldBegin = offsetof(tagDIC_FILE_HEADER, checksum);
  constexpr std::size_t kFieldEnd = kFieldBegin + sizeof header->checksum;
  const auto* bytes = reinterpret_cast<const unsigned char*>(header);
  unsigned sum = 0;
  for (std::size_t i = 0; i < kSumEnd; ++i)
    if (i < kFieldBegin || i >= kFieldEnd) sum += bytes[i];
  // The cast loses nothing, as 150 bytes of 255 add up to 38250. A header with a signature cannot
  // sum to 0 either, which leaves a stored 0 free to mean that no sum was kept.
  return static_cast<unsigned short>(sum);
}

short zq_dict_chk_csd(const tagDIC_FILE_HEADER* header) {
  if (header == nullptr) return 0;
  return zq_dict_set_csd(header) == header->checksum ? 1 : 0;
}

short DicUpgradeHeader(tagDIC_FILE_HEADER* header) {
  if (header == nullptr) return 0;
  if (std::memcmp(header->signature, kOldestSignature.data(), kOldestSignatureLength) == 0) {
    OldestHeader old;
    // The conversion is done in place, so the old fields must be copied out before the header is
    // cleared. Bytes 124 to 153 of the buffer belong to the file's first entries and are wiped
    // with the rest.
    std::memcpy(&old, header, sizeof old);
    // Tested before the first write, so a refused header stays as it was.
    if (old.version != kOldestVersion) return 0;
    std::memset(header, 0, sizeof *header);
    SetCurrentSignature(*header);
    std::memcpy(header->description, old.description, sizeof header->description);
    std::memcpy(header->id, old.id, sizeof header->id);
    header->eofMark = old.eofMark;
    SetOldestLanguage(*header, old.language);
    header->access = old.access;
    header->format = kOldestVersion;
    header->indexDepth = old.indexDepth;
    header->alphabetSize = old.alphabetSize;
    // Offsets carry over unchanged because they count from the start of the file, which still has
    // its 124-byte header.
    header->indexOffset = old.indexOffset;
    header->fileLength = old.fileLength;
    header->entryCount = old.entryCount;
    header->time = old.time;
    header->firstEntry = static_cast<std::uint32_t>(kDicOldestHeaderSize);
    return 1;
  }
  return std::memcmp(header->signature, kIntermediateSignature.data(), kDicSignatureLength) == 0 ? 1 : 0;
}

short DicHeaderCheck(const void* bytes, std::size_t count, unsigned long fileLength, short olderForms,
                     tagDIC_FILE_HEADER* header) {
  using zq::DicSetDefect;
  if (bytes == nullptr || count == 0) return DicSetDefect(zq::kDicErrorFormat, zq::kDicDefectEmpty);
  // This holds for the oldest form too: its header has 124 bytes, but the file must supply 154.
  if (count < kDicHeaderSize) return DicSetDefect(zq::kDicErrorFormat, zq::kDicDefectShortHeader);
  tagDIC_FILE_HEADER h;
  std::memcpy(&h, bytes, sizeof h);

  // The header's own size: the end of the area no offset may point into.
  std::uint64_t headerEnd = kDicHeaderSize;
  // Must be noted before the upgrade, which writes the current signature into h. Otherwise a
  // converted header would look current in the checksum test below.
  const bool current = std::memcmp(h.signature, kCurrentSignature.data(), kDicSignatureLength) == 0;
  if (olderForms == 0) {
    if (std::strncmp(h.signature, kCurrentSignature.data(), sizeof h.signature) != 0)
      return DicSetDefect(zq::kDicErrorFormat, zq::kDicDefectSignature);
  } else if (!current) {
    // Taken before the upgrade for the same reason, since the old signature is gone afterwards.
    const bool oldest = std::memcmp(h.signature, kOldestSignature.data(), kOldestSignatureLength) == 0;
    if (!DicUpgradeHeader(&h)) return DicSetDefect(zq::kDicErrorFormat, zq::kDicDefectSignature);
    if (oldest) headerEnd = kDicOldestHeaderSize;
  }
  // Our writer stores the header's sum; a header of the current form that
  // carries one must match it. Files written before it did hold 0 there,
  // and the older forms never held one.
  if (current && h.checksum != 0 && zq_dict_chk_csd(&h) == 0)
    return DicSetDefect(zq::kDicErrorFormat, zq::kDicDefectHeaderSum);

  // Every extent is checked in 64 bits, so no sum of offset and size wraps.
  const std::uint64_t length = fileLength;
  if (h.fileLength > length) return DicSetDefect(zq::kDicErrorFormat, zq::kDicDefectCut);
  // Signed, so that a negative offset shows: -1 is not 0 and lies before headerEnd, and is
  // refused. An offset equal to the file length passes.
  const std::int64_t index = h.indexOffset;
  if (index > static_cast<std::int64_t>(length) || (index != 0 && index < static_cast<std::int64_t>(headerEnd)))
    return DicSetDefect(zq::kDicErrorFormat, zq::kDicDefectLayout);
  // Entries, end marker and extra block lie before the index.
  const std::uint64_t entryEnd = index != 0 ? static_cast<std::uint64_t>(index) : length;
  if (h.firstEntry < headerEnd || h.firstEntry > entryEnd)
    return DicSetDefect(zq::kDicErrorFormat, zq::kDicDefectLayout);
  const bool extraBlock =
      h.format >= zq::kDicFlagsFormat && (h.flags & zq::kDicFlagExtraBlock) != 0 && h.kind[0] != 'S';
  // In 32 bits an offset of 4294967290 with a size of 20 would wrap to 14 and seem to fit; in 64
  // bits it is refused.
  if (extraBlock && (h.extraOffset < h.firstEntry || std::uint64_t{h.extraOffset} + h.extraSize > entryEnd))
    return DicSetDefect(zq::kDicErrorFormat, zq::kDicDefectLayout);
  constexpr std::uint64_t kRecordSize = 8;
  // Three records need 24 bytes from the index to the end of the file. The subtraction cannot go
  // below zero, because index was found to be at most length above.
  if (index != 0 && h.indexDepth == 5 && std::uint64_t{h.recordCount} * kRecordSize > length - index)
    return DicSetDefect(zq::kDicErrorFormat, zq::kDicDefectIndex);

  if (header != nullptr) *header = h;
  return 0;
}

short DicHeaderRead(SCFile& file, short olderForms, tagDIC_FILE_HEADER* header) {
  unsigned char bytes[kDicHeaderSize];
  unsigned count = 0;
  // After a failed seek count stays 0, and DicHeaderCheck reports the header as empty.
  if (file.Seek(0, SCFile::begin) == 0) count = file.Read(bytes, sizeof bytes);
  return DicHeaderCheck(bytes, count, file.GetLength(), olderForms, header);
}

short DicHeaderOpen(const char* path, tagDIC_FILE_HEADER* header, std::uint32_t* time) {
  zq::DicClearError();
  SCFile file;
  if (path == nullptr || !file.Open(path, SCFile::modeRead | SCFile::shareDenyWrite))
    return zq::DicSetDefect(zq::kDicErrorFile, zq::kDicDefectOpen);
  // Without a buffer the call ends here, so success says that the file opens and nothing about its
  // contents.
  if (header == nullptr) return 0;
  tagDIC_FILE_HEADER h;
  if (const short error = DicHeaderRead(file, 0, &h); error != 0) return error;
  *header = h;
  if (time != nullptr) {
    SCFileStatus status;
    *time = file.GetStatus(status) ? static_cast<std::uint32_t>(status.m_mtime.GetTime()) : h.time;
  }
  return 0;
}

short DicHeaderSetProperties(const char* path, const char* description, const char* id, short access,
                             const char* password) {
  tagDIC_FILE_HEADER h;
  // DicHeaderOpen has finished with its own file object before the exclusive open below.
  if (const short error = DicHeaderOpen(path, &h, nullptr); error != 0) return error;
  SCFile file;
  if (!file.Open(path, SCFile::modeReadWrite | SCFile::shareExclusive)) return zq::DicSetError(zq::kDicErrorFile);
  // Null leaves a property alone, while an empty description or id clears its field. An access of
  // 0 means no change, so the letter cannot be set back to 0 here.
  if (description != nullptr) CopyField(h.description, sizeof h.description, description);
  if (id != nullptr) CopyField(h.id, sizeof h.id, id);
  if (access != 0) h.access = static_cast<char>(access);
  if (password != nullptr) DicPwSet(h.password, password);
  // Summed after the changes above. A header that held 0 here gets a real sum, which later checks
  // then verify.
  h.checksum = zq_dict_set_csd(&h);
  // Overwrites the 154 header bytes in place; entries and index are not touched.
  if (file.Seek(0, SCFile::begin) != 0 || file.Write(&h, sizeof h) != sizeof h)
    return zq::DicSetError(zq::kDicErrorFile);
  // The file is no longer the one whose sum set-up recorded.
  zq::DicDropSumRecord(path);
  return 0;
}
