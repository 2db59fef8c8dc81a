// Opening and closing a dictionary, its getters and the index exports that
// take a dictionary.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "common/misc_heap.h"
#include "dictionary/dic.h"
#include "dictionary/dic_entry.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_file_sum.h"
#include "dictionary/dic_header.h"
#include "dictionary/dic_range_table.h"
#include "platform/checksum_memo.h"

using zq::DicClearError;
using zq::DicSetDefect;
using zq::DicSetError;
using zq::kDicErrorFile;
using zq::kDicErrorFormat;
using zq::kDicErrorMemory;

CDic::CDic() = default;

CDic::CDic(const char* path, short mode) : m_mode(static_cast<unsigned char>(mode)) {
  if (path != nullptr) m_path = path;
}

CDic::~CDic() { Close(); }

bool CDic::IsFrontCoded() const {
  return m_format >= zq::kDicFlagsFormat && (m_flags & zq::kDicFlagFrontCoded) != 0;
}

bool CDic::HasExtraBlock() const {
  return m_kind[0] != 'S' && m_format >= zq::kDicFlagsFormat && (m_flags & zq::kDicFlagExtraBlock) != 0;
}

short CDic::Open(const char* path) {
  DicClearError();
  const short error = OpenFile(path);
  if (error != 0) {
    // The cause as the failure left it, not as closing the file leaves it.
    const int cause = errno;
    const short defect = zq_dict_dic_defect();
    Release();
    errno = cause;
    zq::DicSetDefect(error, defect != zq::kDicDefectNone ? static_cast<zq::DicDefect>(defect)
                                                          : error == kDicErrorMemory ? zq::kDicDefectMemory
                                                                                     : zq::kDicDefectLayout);
  }
  return error;
}

short CDic::OpenFile(const char* path) {
  Release();
  const char* name = !m_path.IsEmpty() ? static_cast<const char*>(m_path) : path;
  if (name == nullptr || *name == '\0') return DicSetDefect(kDicErrorMemory, zq::kDicDefectOpen);
  if (!m_file.Open(name, SCFile::modeRead | SCFile::shareDenyWrite))
    return DicSetDefect(kDicErrorFile, zq::kDicDefectOpen);

  tagDIC_FILE_HEADER header;
  unsigned char raw[zq::kDicHeaderSize];
  unsigned count = 0;
  if (m_file.Seek(0, SCFile::begin) == 0) count = m_file.Read(raw, sizeof raw);
  if (DicHeaderCheck(raw, count, m_file.GetLength(), 1, &header) != 0) return kDicErrorFormat;
  // Every writer ends a dictionary with its index; a header without one is
  // the placeholder of a file whose writing never finished.
  if (header.indexOffset == 0) return DicSetDefect(kDicErrorFormat, zq::kDicDefectUnfinished);
  const bool current =
      std::memcmp(raw, DicHeaderSignature(kDicHeaderCurrent), zq::kDicSignatureLength) == 0;

  SCFileStatus status;
  if (m_file.GetStatus(status)) m_modified = static_cast<std::int32_t>(status.m_mtime.GetTime());
  if (!zq::DicStampOfHandle(m_file, m_stamp)) m_stamp = zq::DicFileStamp{};
  if (m_path.IsEmpty()) m_path = name;

  m_block = static_cast<char*>(zq_misc_malloc(kDicBlockSize + kDicBlockSlack));
  if (m_block == nullptr) return kDicErrorMemory;
  m_buffer = m_block;
  m_bufferEnd = m_block;
  *m_block = '\0';

  m_format = header.format;
  std::memcpy(m_password, header.password, sizeof m_password);
  std::memcpy(m_language, header.language, sizeof m_language);
  m_language[sizeof m_language - 1] = '\0';
  std::memcpy(m_kind, header.kind, sizeof m_kind);
  m_kind[sizeof m_kind - 1] = '\0';
  m_depth = static_cast<short>(header.indexDepth);
  m_alphabet = static_cast<short>(header.alphabetSize);
  m_flags = header.flags;
  m_indexOffset = header.indexOffset;
  m_firstEntry = static_cast<std::int32_t>(header.firstEntry);
  m_extraOffset = static_cast<std::int32_t>(header.extraOffset);
  m_extraSize = static_cast<std::int32_t>(header.extraSize);
  m_position = m_firstEntry;
  m_remaining = 0;

  if (m_file.Seek(m_indexOffset, SCFile::begin) != m_indexOffset)
    return DicSetDefect(kDicErrorFormat, zq::kDicDefectIndex);
  const short mode = OpenMode();
  if (!m_index.Init(mode, m_language, m_kind, m_alphabet, 0, m_depth, m_format, m_indexOffset,
                    static_cast<long>(header.recordCount)))
    return DicSetDefect(kDicErrorMemory, zq::kDicDefectMemory);
  if ((mode == 2 || mode == 4) && m_index.GetMode() == 0)
    m_mode = static_cast<unsigned char>(m_mode & zq::kDicModeMarkBit);
  if (const int error = m_index.Read(m_file); error != 0)
    return DicSetDefect(static_cast<short>(error),
                        error == kDicErrorMemory ? zq::kDicDefectMemory : zq::kDicDefectIndex);
  // A mode that caches ranges takes them from a mapping of the file: the
  // entry area as far as the index, which the header check keeps inside it.
  if (m_index.GetMode() != 0 && m_indexOffset > 0 && m_stamp.size >= m_indexOffset) {
    m_map = zq::DicMapFile(m_file, static_cast<std::size_t>(m_indexOffset));
    m_mapSize = m_map != nullptr ? static_cast<std::size_t>(m_indexOffset) : 0;
  }

  if (HasExtraBlock()) {
    if (m_extraSize == 0) {
      if (m_kind[0] == 'C') return DicSetDefect(kDicErrorFormat, zq::kDicDefectExtraBlock);
    } else {
      // One NUL behind the block ends a text that the file left open.
      m_extra = static_cast<char*>(zq_misc_malloc(m_extraSize + 1));
      if (m_extra == nullptr) return DicSetDefect(kDicErrorMemory, zq::kDicDefectMemory);
      m_extra[m_extraSize] = '\0';
      if (m_file.Seek(m_extraOffset, SCFile::begin) != m_extraOffset ||
          m_file.Read(m_extra, static_cast<unsigned>(m_extraSize)) != static_cast<unsigned>(m_extraSize))
        return DicSetDefect(kDicErrorFormat, zq::kDicDefectExtraBlock);
    }
  }
  if (const short error = CheckEntryAreaOnce(current); error != 0) return error;

  if (OpenMode() == 0 && m_file.Seek(m_firstEntry, SCFile::begin) != m_firstEntry)
    return DicSetDefect(kDicErrorFile, zq::kDicDefectLayout);
  if (m_entry == nullptr) {
    m_entry = new (std::nothrow) CDicEntry(m_language, m_kind[0] == 'C' ? 'c' : m_kind[0]);
    if (m_entry == nullptr) return DicSetDefect(kDicErrorMemory, zq::kDicDefectMemory);
  }
  return 0;
}

short CDic::CheckEntryAreaOnce(bool current) {
  // The check reads every stretch of the file that an index cell points
  // into, the whole file of a large dictionary, and every program opens
  // the same few dictionaries at each start: a file found whole is
  // remembered as such until it changes. What is remembered names this
  // check and what it was run under, so that another check (or another
  // mode's index) is never taken for it. Where set-up recorded the file's
  // sum beside it, the check sums the file too: a changed letter inside an
  // entry passes every other check. A file whose stamp is unchanged since
  // it was found whole is not read again, so a change that kept the whole
  // stamp (the clock set back and the inode kept) is found only once the
  // stamp moves.
  constexpr std::uint64_t kCheckVersion = 2;
  const std::uint64_t checked = (kCheckVersion << 32) | (std::uint64_t{OpenMode()} << 16) |
                                (static_cast<std::uint64_t>(m_index.GetMode() & 0xFF) << 8) | (current ? 1u : 0u);
  constexpr auto kKind = platform::ChecksumMemo::Kind::kDictionaryChecked;
  platform::ChecksumMemo& memo = platform::ChecksumMemo::Shared();
  platform::ChecksumMemo::Stamp stamp;
  const bool stamped =
      m_stamp.size > 0 && platform::ChecksumMemo::StampOf(m_file, static_cast<std::size_t>(m_stamp.size), stamp);
  std::uint64_t known = 0;
  if (stamped && memo.Recall(stamp, kKind, known) && known == checked) return 0;
  if (const short error = CheckEntryArea(current); error != 0) return error;
  if (m_stamp.size > 0 &&
      zq::DicCheckRecordedSum(m_path, m_file, static_cast<std::uint64_t>(m_stamp.size)) == zq::DicRecordedSum::kDiffers)
    return DicSetDefect(kDicErrorFormat, zq::kDicDefectFileSum);
  if (stamped) memo.Remember(stamp, kKind, checked);
  return 0;
}

short CDic::CheckEntryArea(bool current) {
  // The end marker: the writer puts the extra-block offset right behind
  // it. Older forms keep no such offset (0), and their end is not checked.
  const bool coded = IsFrontCoded();
  const std::int32_t markerLength = coded ? static_cast<std::int32_t>(sizeof kStenoStreamEnd) : 2;
  std::int64_t entryEnd = m_indexOffset;
  if (current && m_extraOffset != 0) {
    if (m_extraOffset < m_firstEntry + markerLength || m_extraOffset > m_indexOffset)
      return DicSetDefect(kDicErrorFormat, zq::kDicDefectLayout);
    unsigned char marker[4] = {};
    const std::int32_t at = m_extraOffset - markerLength;
    if (m_file.Seek(at, SCFile::begin) != at ||
        m_file.Read(marker, static_cast<unsigned>(markerLength)) != static_cast<unsigned>(markerLength))
      return DicSetDefect(kDicErrorFormat, zq::kDicDefectEndMarker);
    const bool ends = coded ? std::memcmp(marker, kStenoStreamEnd, sizeof kStenoStreamEnd) == 0
                            : marker[0] == '\n' && marker[1] == '\n';
    if (!ends) return DicSetDefect(kDicErrorFormat, zq::kDicDefectEndMarker);
    entryEnd = at;
  }

  // The cells: each -1 or the start of an entry inside the entry area.
  // Many cells share an offset, so each offset is looked at once.
  // Only plain entries have a mark to look at behind each offset; a cell
  // repeats the one before it as often as not.
  std::vector<std::int32_t> offsets;
  bool outside = false;
  const auto take = [&](long offset) {
    if (offset == -1) return;
    if (offset < m_firstEntry || offset >= entryEnd) outside = true;
    if (!coded && (offsets.empty() || offsets.back() != offset)) offsets.push_back(static_cast<std::int32_t>(offset));
  };
  if (m_depth == 5) {
    const DicIndexRecord* records = m_index.GetRecords();
    for (long n = 0; records != nullptr && n < m_index.GetRecordCount(); ++n) {
      // The writer appends records as the file grows.
      if (n > 0 && records[n].offset < records[n - 1].offset)
        return DicSetDefect(kDicErrorFormat, zq::kDicDefectIndexCell);
      take(records[n].offset);
    }
  } else if (m_index.HasTable() && m_index.GetTableSize() > 0) {
    // Every cell of the table, row by row as the cells are numbered.
    const long count = m_index.GetTableSize() / static_cast<long>(sizeof(std::int32_t));
    for (long n = 0; n < count; ++n) take(m_index.CellNumbered(static_cast<std::size_t>(n)));
  }
  if (outside) return DicSetDefect(kDicErrorFormat, zq::kDicDefectIndexCell);
  if (!coded && !offsets.empty()) {
    // A plain entry begins with its line feed. The offsets are filed by
    // the 64 kilobytes of the file they fall in (a counting sort: a
    // comparison sort of them cost more than the rest of the open), and
    // one read of each such stretch answers for every offset inside it.
    // (Not the mapping: touching a byte of every cell's page would bring
    // the whole file into memory at each open.)
    constexpr int kChunkBits = 16;
    constexpr std::int32_t kChunk = 1 << kChunkBits;
    const auto chunkOf = [&](std::int32_t offset) { return static_cast<std::size_t>(offset >> kChunkBits); };
    const std::size_t chunks = chunkOf(static_cast<std::int32_t>(entryEnd - 1)) + 1;
    std::vector<std::int32_t> starts(chunks + 1, 0);
    for (const std::int32_t offset : offsets) ++starts[chunkOf(offset) + 1];
    for (std::size_t c = 0; c < chunks; ++c) starts[c + 1] += starts[c];
    std::vector<std::int32_t> filed(offsets.size());
    {
      std::vector<std::int32_t> next(starts.begin(), starts.end() - 1);
      for (const std::int32_t offset : offsets) filed[static_cast<std::size_t>(next[chunkOf(offset)]++)] = offset;
    }
    std::unique_ptr<char[]> chunk(new char[kChunk]);
    for (std::size_t c = 0; c < chunks; ++c) {
      if (starts[c] == starts[c + 1]) continue;
      const auto chunkStart = static_cast<std::int32_t>(c << kChunkBits);
      std::int32_t chunkLength = 0;
      if (m_file.Seek(chunkStart, SCFile::begin) == chunkStart)
        chunkLength = static_cast<std::int32_t>(m_file.Read(chunk.get(), static_cast<unsigned>(kChunk)));
      for (std::int32_t n = starts[c]; n < starts[c + 1]; ++n) {
        const std::int32_t at = filed[static_cast<std::size_t>(n)] - chunkStart;
        if (at >= chunkLength || chunk[at] != '\n') return DicSetDefect(kDicErrorFormat, zq::kDicDefectIndexCell);
      }
    }
  }
  return 0;
}

void CDic::Release() {
  m_rangeTables.clear();
  m_tables.clear();
  zq::DicUnmapFile(m_map, m_mapSize);
  m_map = nullptr;
  m_mapSize = 0;
  m_file.Close();
  m_index.Free();
  zq_misc_free(m_block);
  zq_misc_free(m_extra);
  m_block = m_buffer = m_bufferEnd = m_extra = nullptr;
  m_start = m_end = m_next = nullptr;
  m_inMemory = 0;
  m_remaining = 0;
  m_text[0] = '\0';
  m_length = 0;
}

void CDic::Close() {
  Release();
  delete m_entry;
  m_entry = nullptr;
  m_path.Empty();
}

CDic* DicOpen(const char* path, short mode) {
  CDic* dic = new (std::nothrow) CDic(path, mode);
  if (dic == nullptr) {
    DicClearError();
    DicSetError(kDicErrorMemory);
    return nullptr;
  }
  if (dic->Open() != 0) {
    const short error = zq_dict_dic_errno();
    delete dic;
    DicSetError(error);
    return nullptr;
  }
  return dic;
}

void DicClose(CDic* dic) { delete dic; }

const char* DicGetPath(CDic* dic) { return dic != nullptr ? static_cast<const char*>(dic->m_path) : nullptr; }

void DicSetId(CDic* dic, short id) {
  if (dic != nullptr) dic->m_id = static_cast<short>(id & 0xFF);
}

short DicGetId(CDic* dic) { return dic != nullptr ? dic->m_id : -1; }

unsigned char DicGetMode(CDic* dic) { return dic != nullptr ? dic->m_mode : 0; }

CDicEntry* DicGetEntryHandler(CDic* dic) { return dic != nullptr ? dic->m_entry : nullptr; }

long DicSizeX(CDic* dic, const char* word) { return dic != nullptr ? dic->m_index.SizeX(word) : -1; }

long DicOffsetX(CDic* dic, const char* word) { return dic != nullptr ? dic->m_index.OffsetX(word) : -1; }

long DicLetterOffsetX(CDic* dic, char c) { return dic != nullptr ? dic->m_index.LetterOffsetX(c) : -1; }

long DicLetterNumberX(CDic* dic, char c) { return dic != nullptr ? dic->m_index.LetterNumberX(c) : -1; }

void PrintAllOffsets(CDic* dic, SCFile* out) {
  if (dic != nullptr && out != nullptr) dic->m_index.PrintAllOffsets(out);
}
