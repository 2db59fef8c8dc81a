/*
 * Builds a dictionary file front to back from sorted entries. Start writes a header placeholder
 * and opens the entry stream behind it; Put shapes an entry, and the stream indexes it and buffers
 * its bytes; Finish appends the end marker, the extra block and, if asked, the index, and notes
 * their places in the caller's header, which DicWriteHeader then writes over the placeholder.
 * Offsets come from the file position plus the bytes still buffered, so the calls must keep this
 * order. The file and the header are held by pointer and must live until Finish returns.
 */
#include "dictionary/dic_writer.h"

#include <cstdio>
#include <cstring>

#include "dictionary/dic_alphabet.h"
#include "dictionary/dic_error.h"

namespace {

bool PutBytes(SCFile& file, const void* bytes, std::size_t n) {
  // Nothing to write counts as success, so an empty extra block does not fail Finish.
  return n == 0 || file.Write(bytes, static_cast<unsigned>(n)) == n;
}

}  // namespace

// ---- The entry stream ----

namespace {
// Bytes the entry stream collects before it writes them.
constexpr std::size_t kStreamBlock = 1 << 16;
}  // namespace

void CDicEntryStream::Begin(SCFile& file, CDicIndex& index, bool frontCoded, bool kindS) {
  file_ = &file;
  index_ = &index;
  frontCoded_ = frontCoded;
  kindS_ = kindS;
  position_ = static_cast<long>(file.GetPosition());
  failed_ = false;
  pending_.clear();
  // Put flushes at 65536 bytes, so room for that plus one coded entry spares the buffer a
  // reallocation.
  pending_.reserve(kStreamBlock + sizeof block_);
  coder_.Start();
}

bool CDicEntryStream::Flush() {
  if (failed_) return false;
  if (!PutBytes(*file_, pending_.data(), pending_.size())) failed_ = true;
  position_ += static_cast<long>(pending_.size());
  pending_.clear();
  return !failed_;
}

int CDicEntryStream::Put(const char* entry, const char* indexText) {
  if (entry == nullptr || file_ == nullptr) return 0;
  if (failed_) return -1;
  const char* key = indexText != nullptr ? indexText : entry;
  if (!IsValidWordBegin(key)) return 0;
  // The offset the entry will have in the file: with position_ 160 and 25 bytes pending, 185. For
  // a plain entry that is its line feed, not its first letter.
  const long at = position_ + static_cast<long>(pending_.size());
  if (frontCoded_) {
    // Coded before it is indexed: a refused text leaves no index cell behind.
    const char* text = kindS_ ? key : entry;
    const short bytes = coder_.CodeOrfo(text, block_, sizeof block_);
    if (bytes <= 0) return 0;
    index_->SetFileIndex(at, key);
    pending_.append(block_, static_cast<std::size_t>(bytes));
  } else {
    index_->SetFileIndex(at, key);
    pending_.push_back('\n');
    pending_.append(entry);
  }
  // A full block goes out here, so a short write may show only at a later Put than the entry it
  // hits, or at End.
  if (pending_.size() >= kStreamBlock && !Flush()) return -1;
  return 1;
}

bool CDicEntryStream::End() {
  if (file_ == nullptr) return false;
  if (frontCoded_)
    pending_.append(reinterpret_cast<const char*>(kStenoStreamEnd), sizeof kStenoStreamEnd);
  else
    pending_.append("\n\n");
  return Flush();
}

// ---- The whole file ----

bool CDicWriter::Write(const void* bytes, std::size_t n) { return PutBytes(*file_, bytes, n); }

short CDicWriter::Start(SCFile& file, tagDIC_FILE_HEADER& header, bool frontCoded, bool extraBlock) {
  file_ = &file;
  header_ = &header;
  count_ = 0;
  extra_.clear();
  kindS_ = header.kind[0] == 'S';
  // The reader honours the flags only from format 539 on; below it they
  // stay as given and the entries are plain.
  const bool flagsCount = header.format >= zq::kDicFlagsFormat;
  const bool coded = frontCoded && flagsCount;
  extraBlock_ = coded && extraBlock && !kindS_;
  if (flagsCount)
    header.flags = static_cast<unsigned char>((coded ? zq::kDicFlagFrontCoded : 0) |
                                              (extraBlock_ ? zq::kDicFlagExtraBlock : 0));
  header.entryCount = 0;
  header.extraSize = 0;
  header.recordCount = 0;

  index_.SetAccessMode('W');
  if (!index_.Init(0, header.language, header.kind, static_cast<short>(header.alphabetSize), 0,
                   static_cast<short>(header.indexDepth), header.format, 0, 0))
    return zq::kDicErrorMemory;

  // The placeholder: the header image, and zeros up to the first entry.
  std::size_t first = header.firstEntry;
  if (first < zq::kDicHeaderSize) {
    if (!Write(&header, first)) return zq::kDicErrorFile;
  } else {
    if (!Write(&header, zq::kDicHeaderSize)) return zq::kDicErrorFile;
    static const char zeros[64] = {};
    // With firstEntry 300 and a 154-byte header, 146 zeros follow in runs of 64, 64 and 18.
    for (std::size_t rest = first - zq::kDicHeaderSize; rest > 0;) {
      std::size_t n = rest < sizeof zeros ? rest : sizeof zeros;
      if (!Write(zeros, n)) return zq::kDicErrorFile;
      rest -= n;
    }
  }
  stream_.Begin(file, index_, coded, kindS_);
  return 0;
}

int CDicWriter::Put(const char* entry) {
  if (entry == nullptr || file_ == nullptr) return 0;
  const char* indexText = nullptr;
  if (kindS_) {
    // The last star ends the headword, so earlier stars belong to it; an entry without a star is
    // all headword. One too long for headword_ and its NUL is left out.
    const char* star = std::strrchr(entry, '*');
    std::size_t n = star != nullptr ? static_cast<std::size_t>(star - entry) : std::strlen(entry);
    if (n >= sizeof headword_) return 0;
    std::memcpy(headword_, entry, n);
    headword_[n] = '\0';
    indexText = headword_;
  }
  const char* stored = entry;
  // The body is appended before the stream accepts the entry, so the old length is kept for
  // undoing that.
  std::size_t extraBefore = extra_.size();
  if (extraBlock_) {
    if (!DicMoveBodyToExtra(entry, extra_, moved_, sizeof moved_)) return 0;
    stored = moved_;
  }
  const int r = stream_.Put(stored, indexText);
  if (r == 1)
    ++count_;
  else
    extra_.resize(extraBefore);  // a body of an entry left out is no part of the block
  return r;
}

short CDicWriter::Finish(bool writeIndex) {
  if (file_ == nullptr || header_ == nullptr) return zq::kDicErrorArgument;
  tagDIC_FILE_HEADER& h = *header_;
  if (!stream_.End()) return zq::kDicErrorFile;
  // End has flushed the buffer, so the file position is now the first byte after the end marker,
  // even when the extra block is empty.
  h.extraOffset = static_cast<std::uint32_t>(file_->GetPosition());
  h.entryCount = static_cast<std::uint32_t>(count_);
  h.extraSize = static_cast<std::uint32_t>(extra_.size());
  if (!Write(extra_.data(), extra_.size())) return zq::kDicErrorFile;
  if (writeIndex) {
    h.indexOffset = static_cast<std::int32_t>(file_->GetPosition());
    h.recordCount = static_cast<std::uint32_t>(index_.GetRecordCount());
    if (index_.Write(*file_) != 0) return zq::kDicErrorFile;
  } else {
    h.indexOffset = 0;
  }
  h.fileLength = static_cast<std::uint32_t>(file_->GetLength());
  index_.Free();
  return 0;
}

bool DicWriteHeader(SCFile& file, const tagDIC_FILE_HEADER& header) {
  if (file.Seek(0, SCFile::begin) != 0) return false;
  // The final header carries its sum, so that a reader notices a header
  // damaged after it was written.
  tagDIC_FILE_HEADER h = header;
  h.checksum = zq_dict_set_csd(&h);
  return PutBytes(file, &h, sizeof h);
}

bool DicMoveBodyToExtra(const char* entry, std::string& extra, char* out, std::size_t outSize) {
  if (out == nullptr || outSize == 0) return false;
  out[0] = '\0';
  if (entry == nullptr) return true;
  const std::size_t length = std::strlen(entry);
  const char* starPos = std::strrchr(entry, '*');
  std::size_t begin = length, end = length;
  if (starPos != nullptr && static_cast<std::size_t>(starPos - entry) + 1 < length) {
    begin = static_cast<std::size_t>(starPos - entry) + 2;  // after the class letter
    if (begin < length && entry[begin] == '[') {
      const char* close = std::strchr(entry + begin, ']');
      if (close != nullptr) begin = static_cast<std::size_t>(close - entry) + 1;
    }
    if (begin > length) begin = length;
    // In "cat*N[gram]кот\ref" the star is at 3, begin moves from 5 past the group to 11, and the
    // backslash sets end to 14.
    const char* slash = std::strchr(entry + begin, '\\');
    end = slash != nullptr ? static_cast<std::size_t>(slash - entry) : length;
  }
  if (begin >= end) {
    if (length >= outSize) return false;
    std::memcpy(out, entry, length + 1);
    return true;
  }
  char offset[24];
  const int digits = std::snprintf(offset, sizeof offset, "%zx", extra.size());
  const std::size_t total = begin + static_cast<std::size_t>(digits) + (length - end);
  // There, with the two-digit offset 1f, the result is 11 + 2 + 4 = 17 characters, so out needs 18
  // bytes. The test stands before the append, so that a refusal adds nothing to extra.
  if (total >= outSize) return false;
  std::memcpy(out, entry, begin);
  std::memcpy(out + begin, offset, static_cast<std::size_t>(digits));
  std::memcpy(out + begin + digits, entry + end, length - end + 1);
  extra.append(entry + begin, end - begin);
  extra.push_back('\0');
  return true;
}
