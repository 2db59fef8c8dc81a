// Searching an open dictionary: the range of a word, the plain scans from
// the file and from the block cache, decoding of front-coded entries with
// the extra block, and the flat search functions.

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "common/misc_heap.h"
#include "common/misc_text.h"
#include "dictionary/dic.h"
#include "dictionary/dic_entry.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_header.h"
#include "dictionary/dic_range_table.h"

using zq::DicSetError;
using zq::kDicErrorFile;
using zq::kDicErrorMemory;
using zq::kDicErrorNotFound;

namespace {

// Bytes of entry text a block buffer holds, its terminator left out.
constexpr std::size_t kBlockCapacity = kDicBlockSize + kDicBlockSlack - 1;
// The longest search word: the key holds it, the '*' of an exact search and
// a NUL.
constexpr std::size_t kLongestWord = zq::kDicKeySize - 2;

// The bytes from `from` to `to`, which a broken index may place anywhere:
// 0 when `to` lies before `from`, and never more than a range can hold.
std::int32_t Distance(long from, long to) {
  const long long distance = static_cast<long long>(to) - static_cast<long long>(from);
  return static_cast<std::int32_t>(std::clamp<long long>(distance, 0, INT32_MAX));
}

const char* FindBytes(const char* from, const char* to, const char* pattern, std::size_t length) {
  return static_cast<const char*>(memmem(from, static_cast<std::size_t>(to - from), pattern, length));
}

}  // namespace

// The search.

const char* CDic::Find(const char* word, short mode, short level) {
  // A search that finds nothing leaves 0, whatever failed before it.
  zq::DicClearError();
  m_searchMode = mode;
  m_level = level;
  m_start = m_end = m_next = nullptr;
  m_steno.BeginMemory(nullptr, 0);
  if (m_block == nullptr) return nullptr;
  bool cacheable = false;
  if (word != nullptr) {
    const std::size_t length = std::strlen(word);
    if (length == 0 || length > kLongestWord) return nullptr;
    std::memcpy(m_key, word, length + 1);
    m_keyLength = static_cast<short>(length);
    if (!m_index.SelectPrefix(word)) return nullptr;
    if (OpenMode() != 1) {
      const long offset = m_index.GetPrefixOffset();
      if (offset == -1) return nullptr;
      m_position = static_cast<std::int32_t>(offset);
      if (mode == -1) {
        m_remaining = Distance(m_position, m_indexOffset);
      } else {
        const char* prefix = m_index.GetPrefix();
        if ((m_depth == 3 && mode == 2 && prefix[2] == '\0') ||
            (m_depth == 5 && mode >= 2 && strnlen(prefix, 5) <= 4))
          m_index.SetK(-1);
        else if (m_depth == 5)
          m_index.SetK(0);
        m_remaining = Distance(0, m_index.GetRangeSize());
        cacheable = true;
      }
    }
  } else {
    m_position = m_firstEntry;
    m_key[0] = '\0';
    m_keyLength = 0;
    // The whole entry area, in every open mode: a walk from the first entry
    // reads the dictionary to its end.
    m_remaining = Distance(m_position, m_indexOffset);
  }
  if (m_remaining < 1) m_remaining = kDicBlockSize;

  m_inMemory = 0;
  m_buffer = m_block;
  m_bufferEnd = m_block;
  if (cacheable && m_index.GetMode() != 0) {
    if (char* block = CachedRange()) {
      // A cached block holds exactly the range asked for.
      m_buffer = block;
      m_bufferEnd = block + m_remaining;
      m_inMemory = 1;
    }
  }

  m_length = 0;
  m_text[0] = '\0';
  if (!m_inMemory && m_file.Seek(m_position, SCFile::begin) != m_position) {
    DicSetError(kDicErrorFile);
    return nullptr;
  }
  if (IsFrontCoded()) return FrontScan();

  if (word == nullptr) {
    // The first line of the range, after the line feed before it.
    if (!m_inMemory && !FillBlock(0)) return nullptr;
    const char* feed = static_cast<const char*>(std::memchr(m_buffer, '\n', m_bufferEnd - m_buffer));
    if (feed == nullptr) return nullptr;
    m_next = m_buffer + (feed - m_buffer) + 1;
    return PlainLine();
  }
  if (m_inMemory && mode == 0 && m_kind[0] != 'S' && std::memchr(m_key, '\n', m_keyLength) == nullptr) {
    if (zq::DicRangeTable* table = RangeTable(nullptr, 0)) {
      const long offset = table->Find(m_key, static_cast<std::size_t>(m_keyLength));
      if (offset < 0) return nullptr;
      m_next = m_buffer + offset;
      return PlainLine();
    }
  }
  if (m_inMemory && (mode != 0 || m_kind[0] == 'S') && std::memchr(m_key, '\n', m_keyLength) == nullptr) {
    // A range in headword order answers a search for the lines that begin
    // with the word by a binary search; one far out of that order (an
    // index that sorts accented letters with plain ones) from its lines
    // sorted, once it has been searched often enough to repay the sort.
    zq::DicRangeTable* table = RangeTable(nullptr, 0);
    const long offset = table != nullptr ? table->FindPrefixInAnyOrder(m_key, static_cast<std::size_t>(m_keyLength))
                                         : zq::DicRangeTable::kDecline;
    if (offset != zq::DicRangeTable::kDecline) {
      if (offset < 0) return nullptr;
      m_next = m_buffer + offset;
      return PlainLine();
    }
  }
  char pattern[zq::kDicKeySize + 1];
  std::size_t length = 0;
  pattern[length++] = '\n';
  std::memcpy(pattern + length, m_key, m_keyLength);
  length += m_keyLength;
  if (mode == 0 && m_kind[0] != 'S') pattern[length++] = '*';
  return PlainScan(pattern, length);
}

const char* CDic::FindNext(short level) {
  m_level = level;
  zq::DicClearError();
  if (m_block == nullptr) return nullptr;
  if (IsFrontCoded()) return FrontNext();
  return PlainLine();
}

// Plain entries.

const char* CDic::PlainScan(const char* pattern, std::size_t length) {
  if (m_inMemory) {
    const char* hit = FindBytes(m_buffer, m_bufferEnd, pattern, length);
    if (hit == nullptr) return nullptr;
    m_next = m_buffer + (hit - m_buffer) + 1;
    return PlainLine();
  }
  std::size_t carried = 0;
  for (;;) {
    if (!FillBlock(carried)) return nullptr;
    const char* hit = FindBytes(m_block, m_bufferEnd, pattern, length);
    if (hit != nullptr) {
      m_next = m_block + (hit - m_block) + 1;
      return PlainLine();
    }
    if (m_remaining <= 0) return nullptr;
    // Every match begins at a line feed, so only an unfinished last line
    // shorter than the pattern can still be the start of one.
    carried = 0;
    const std::size_t size = static_cast<std::size_t>(m_bufferEnd - m_block);
    if (const void* feed = memrchr(m_block, '\n', size)) {
      const std::size_t tail = size - static_cast<std::size_t>(static_cast<const char*>(feed) - m_block);
      if (tail < length) {
        std::memmove(m_block, feed, tail);
        carried = tail;
      }
    }
  }
}

bool CDic::FillBlock(std::size_t keep) {
  const std::size_t room = kBlockCapacity - keep;
  const std::size_t count = std::min(room, static_cast<std::size_t>(std::max<std::int32_t>(m_remaining, 0)));
  const unsigned read = count > 0 ? m_file.Read(m_block + keep, static_cast<unsigned>(count)) : 0;
  m_buffer = m_block;
  m_bufferEnd = m_block + keep + read;
  *m_bufferEnd = '\0';
  if (read != count) {
    m_remaining = 0;
    DicSetError(kDicErrorFile);
    return false;
  }
  m_remaining -= static_cast<std::int32_t>(count);
  return true;
}

void CDic::TakeLine(const char* begin, const char* end) {
  const std::size_t length = std::min(static_cast<std::size_t>(end - begin), std::size_t{zq::kDicTextSize - 1});
  std::memcpy(m_text, begin, length);
  m_text[length] = '\0';
  m_length = static_cast<short>(length);
  m_start = m_buffer + (begin - m_buffer);
  m_end = m_buffer + (end - m_buffer);
}

const char* CDic::PlainLine() {
  if (m_next == nullptr) return nullptr;
  for (;;) {
    const std::size_t available = static_cast<std::size_t>(m_bufferEnd - m_next);
    if (const void* feed = std::memchr(m_next, '\n', available)) {
      const char* end = static_cast<const char*>(feed);
      if (end == m_next) {
        // An empty line: the end marker.
        m_next = nullptr;
        return nullptr;
      }
      TakeLine(m_next, end);
      m_next = m_buffer + (end - m_buffer) + 1;
      return m_text;
    }
    if (m_inMemory || m_remaining <= 0) {
      // The rest of the range is its last entry.
      if (available == 0) {
        m_next = nullptr;
        return nullptr;
      }
      TakeLine(m_next, m_bufferEnd);
      m_next = nullptr;
      return m_text;
    }
    if (available >= kBlockCapacity) {
      // A line longer than the buffer: hand out what fits and pass over the
      // rest of it.
      TakeLine(m_next, m_next + available);
      if (!SkipLine()) m_next = nullptr;
      return m_text;
    }
    // Complete the unfinished line with the next bytes of the range.
    std::memmove(m_block, m_next, available);
    if (!FillBlock(available)) {
      m_next = nullptr;
      return nullptr;
    }
    m_next = m_block;
  }
}

bool CDic::SkipLine() {
  while (m_remaining > 0) {
    if (!FillBlock(0)) return false;
    if (const void* feed = std::memchr(m_block, '\n', static_cast<std::size_t>(m_bufferEnd - m_block))) {
      m_next = static_cast<char*>(const_cast<void*>(feed)) + 1;
      return true;
    }
  }
  return false;
}

// The block cache.

char* CDic::MappedRange(long offset, long size) {
  if (m_map == nullptr || offset < 0 || size < 1 || offset > m_indexOffset - size ||
      static_cast<unsigned long>(offset + size) > m_mapSize)
    return nullptr;
  zq::DicFileStamp now;
  if (!zq::DicStampOfHandle(m_file, now) || !(now == m_stamp)) return nullptr;
  // Nothing writes through a cached range: the mapping is read-only.
  return const_cast<char*>(m_map + offset);
}

char* CDic::ReadRange(long offset, long size) {
  // Ranges of any length are kept: a long range is where a scan costs most.
  // The header checks keep every range inside the file.
  if (size < 1 || size > m_indexOffset) return nullptr;
  // The range, then the end of a front-coded stream, so that a block in
  // memory ends as the stream itself does.
  char* block = static_cast<char*>(zq_misc_malloc(static_cast<int>(size + sizeof kStenoStreamEnd)));
  if (block == nullptr) return nullptr;
  if (m_file.Seek(offset, SCFile::begin) != offset ||
      m_file.Read(block, static_cast<unsigned>(size)) != static_cast<unsigned>(size)) {
    zq_misc_free(block);
    return nullptr;
  }
  std::memcpy(block + size, kStenoStreamEnd, sizeof kStenoStreamEnd);
  return block;
}

char* CDic::CachedRange() {
  if (void* block = m_index.GetCurrentBlock()) return static_cast<char*>(block);
  if (!m_index.CanCacheCurrentRange()) {
    // A range the cache has no cell for (wider than one prefix's: the
    // whole block of a two-letter word's letters) is searched in the
    // mapping of the file, and tabled once like a cell's. A depth-5 index
    // has no such blocks: its wide ranges run from a record to the end of
    // the entries, a different range for every record, so they are read
    // block by block rather than tabled each. Without a mapping, reading
    // the range whole only to free it again would take a heap block for
    // every such search.
    return m_depth == 3 && !IsFrontCoded() ? MappedRange(m_position, m_remaining) : nullptr;
  }
  if (char* mapped = MappedRange(m_position, m_remaining)) {
    m_index.SetCurrentBlock(mapped, false);
    return m_index.GetCurrentBlock() == mapped ? mapped : nullptr;
  }
  char* block = ReadRange(m_position, m_remaining);
  if (block == nullptr) return nullptr;
  m_index.SetCurrentBlock(block);
  if (m_index.GetCurrentBlock() != block) {
    zq_misc_free(block);
    return nullptr;
  }
  return block;
}

void CDic::CacheCurrentCell() {
  if (m_index.GetCurrentBlock() != nullptr) return;
  long size = m_index.GetRangeSize();
  if (size < 1) size = kDicBlockSize;
  if (char* mapped = MappedRange(m_index.GetOffset(), size)) {
    m_index.SetCurrentBlock(mapped, false);
    return;
  }
  char* block = ReadRange(m_index.GetOffset(), size);
  if (block == nullptr) return;
  m_index.SetCurrentBlock(block);
  if (m_index.GetCurrentBlock() != block) zq_misc_free(block);
}

void CDic::LoadAllOffsets() {
  if (m_block == nullptr || OpenMode() != 2 || m_index.GetMode() == 0) return;
  m_index.ForEachCell([](CDicIndex&, void* dic) { static_cast<CDic*>(dic)->CacheCurrentCell(); }, this);
}

// Front-coded entries.

bool CDic::HasEntry() const { return IsFrontCoded() ? m_steno.HasEntry() : m_start != nullptr; }

zq::DicRangeTable* CDic::RangeTable(const char* seed, std::size_t seedLength) {
  // A cached block holds exactly the range searched: m_remaining bytes from
  // m_position.
  const auto size = static_cast<std::size_t>(m_remaining);
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(m_position)) << 32) |
                            static_cast<std::uint32_t>(m_remaining);
  if (auto known = m_rangeTables.find(key); known != m_rangeTables.end()) return known->second;
  // The first front-coded entry shares characters with the entry before the
  // range, which a search word of the range's letters stands for; a word
  // too short for that leaves the table to a later search.
  if (IsFrontCoded() && size > 0 && static_cast<unsigned char>(m_buffer[0]) > seedLength &&
      static_cast<unsigned char>(m_buffer[0]) < kStenoCountLimit)
    return nullptr;
  std::unique_ptr<zq::DicRangeTable> table =
      IsFrontCoded()
          ? zq::DicRangeTable::FromFrontCoded(reinterpret_cast<const unsigned char*>(m_buffer), size, seed, seedLength)
          : zq::DicRangeTable::FromPlain(m_buffer, size);
  zq::DicRangeTable* made = table.get();
  if (table != nullptr) m_tables.push_back(std::move(table));
  m_rangeTables.emplace(key, made);
  return made;
}

const char* CDic::FrontScan() {
  const bool kindS = m_kind[0] == 'S';
  const bool exact = m_searchMode == 0;
  char stored[zq::kDicKeySize];
  int storedLength = 0;
  if (m_keyLength != 0) {
    char text[zq::kDicKeySize];
    std::memcpy(text, m_key, m_keyLength);
    std::size_t length = m_keyLength;
    if (exact && !kindS) text[length++] = '*';
    text[length] = '\0';
    // A character that cannot be stored is in no entry of the stream.
    storedLength = CDicStenoReader::StoreText(text, stored, sizeof stored);
    if (storedLength < 0) return nullptr;
  }
  std::size_t skip = 0;
  if (m_inMemory && exact && !kindS && m_keyLength != 0) {
    // The key without its '*' seeds the table and is looked up in it.
    if (zq::DicRangeTable* table = RangeTable(stored, static_cast<std::size_t>(storedLength - 1))) {
      const long offset = table->Find(stored, static_cast<std::size_t>(storedLength - 1));
      if (offset < 0) return nullptr;
      skip = static_cast<std::size_t>(offset);
    }
  }
  if (m_inMemory) {
    m_steno.BeginMemory(reinterpret_cast<const unsigned char*>(m_buffer) + skip,
                        static_cast<std::size_t>(m_remaining) - skip);
  } else if (const short error = m_steno.BeginFile(m_file, reinterpret_cast<unsigned char*>(m_block),
                                                   kDicBlockSize + kDicBlockSlack, m_remaining)) {
    DicSetError(error);
    return nullptr;
  }
  const bool found = m_keyLength == 0 ? m_steno.First()
                                      : m_steno.FindKey(stored, static_cast<std::size_t>(storedLength), kindS, exact);
  if (!found) {
    if (m_steno.GetError() != 0) DicSetError(m_steno.GetError());
    return nullptr;
  }
  return Decode(m_level);
}

const char* CDic::FrontNext() {
  if (!m_steno.HasEntry()) return nullptr;
  if (!m_steno.Next()) {
    if (m_steno.GetError() != 0) DicSetError(m_steno.GetError());
    return nullptr;
  }
  return Decode(m_level);
}

const char* CDic::Decode(short level) {
  m_text[0] = '\0';
  if (level <= 0) return m_text;
  if (m_steno.Decode(m_text, sizeof m_text) == nullptr) m_text[0] = '\0';
  if (level >= 2 && m_extra != nullptr) ResolveExtra();
  return m_text;
}

void CDic::ResolveExtra() {
  m_entry->SetFullEntry(m_text);
  m_entry->Split();
  const char* body = m_entry->GetEntry(nullptr);
  unsigned long long offset = 0;
  int digits = 0;
  for (; digits < 10; ++digits) {
    const unsigned char c = static_cast<unsigned char>(body[digits]);
    unsigned value;
    if (c >= '0' && c <= '9')
      value = c - '0';
    else if (c >= 'a' && c <= 'f')
      value = c - 'a' + 10u;
    else if (c >= 'A' && c <= 'F')
      value = c - 'A' + 10u;
    else
      break;
    offset = offset * 16 + value;
  }
  if (digits == 0 || (body[digits] != '\0' && body[digits] != '\\')) return;
  if (offset >= static_cast<unsigned long long>(m_extraSize)) return;
  // The block carries a NUL behind its last byte, so a text that the file
  // left open ends there.
  m_entry->SetEntry(m_extra + offset);
  m_entry->Merge();
  m_entry->GetFullEntry(m_text, sizeof m_text);
}

const char* CDic::GetFound(char* buf, std::size_t cap, short level) {
  if (IsFrontCoded() && m_steno.HasEntry() && (level == -1 || level > m_level)) {
    // -1 asks for the whole text: the level of a full decoding.
    m_level = level == -1 ? 2 : level;
    Decode(m_level);
  }
  if (buf != nullptr && cap > 0) strncpy0(buf, m_text, static_cast<unsigned>(cap - 1));
  return m_text;
}

// The flat functions.

const char* DicFind(CDic* dic, const char* word, short mode, short level) {
  return dic != nullptr ? dic->Find(word, mode, level) : nullptr;
}

const char* DicFindNext(CDic* dic, short level) { return dic != nullptr ? dic->FindNext(level) : nullptr; }

const char* DicGetFound(CDic* dic, char* buf, std::size_t cap, short level) {
  return dic != nullptr ? dic->GetFound(buf, cap, level) : nullptr;
}

const char* DicGetFound(CDic* dic, char* buf, short level) {
  return DicGetFound(dic, buf, zq::kDicTextSize, level);
}

short DicGetEntry(CDic* dic, char* buf, std::size_t cap, short mode) {
  if (dic == nullptr || buf == nullptr) {
    zq::DicClearError();
    return DicSetError(kDicErrorNotFound);
  }
  const char* text = dic->Find(buf, mode, 2);
  if (text == nullptr) return zq_dict_dic_errno() != 0 ? zq_dict_dic_errno() : DicSetError(kDicErrorNotFound);
  if (cap > 0) strncpy0(buf, text, static_cast<unsigned>(cap - 1));
  return zq_dict_dic_errno();
}

short DicGetEntry(CDic* dic, char* buf, short mode) { return DicGetEntry(dic, buf, zq::kDicTextSize, mode); }

short DicOpenGetEntry(const char* path, char* buf, std::size_t cap, short mode) {
  CDic* dic = new (std::nothrow) CDic(path, 0);
  if (dic == nullptr) {
    zq::DicClearError();
    return DicSetError(kDicErrorMemory);
  }
  short error = dic->Open();
  if (error == 0) error = DicGetEntry(dic, buf, cap, mode);
  delete dic;
  return DicSetError(error);
}

short DicOpenGetEntry(const char* path, char* buf, short mode) {
  return DicOpenGetEntry(path, buf, zq::kDicTextSize, mode);
}

void LoadAllOffsets(CDic* dic) {
  if (dic != nullptr) dic->LoadAllOffsets();
}
