#include "dictionary/dic_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/little_endian.h"
#include "common/misc_heap.h"
#include "common/misc_text.h"
#include "dictionary/dic_alphabet.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_word_char.h"

namespace {

using zq::literals::operator""_c1251;

// Cells and records go through this many bytes at a time between file and
// memory.
constexpr std::size_t kTransferBytes = 4096;
// The most records a file of 32-bit offsets can hold.
constexpr long kMaxRecords = INT32_MAX / static_cast<long>(kDicIndexRecordBytes);
// Records added to a growing array at a time.
constexpr long kRecordGrowth = 1000;
// Prefix letters kept for a depth-5 key.
constexpr int kKeyLetters = 5;

bool IsKnownAlphabet(short alphabet) {
  return alphabet == kDicRussianAlphabet || alphabet == kDicEnglishAlphabet || alphabet == kDicLatinAlphabet;
}

// The 6-bit key code of each byte: blank ' ) - . / ` and а to я; every other
// byte 0.
constexpr std::array<unsigned char, 256> MakeKeyCodes() {
  std::array<unsigned char, 256> codes{};
  const char punctuation[] = " ')-./`";
  for (int n = 0; punctuation[n] != '\0'; ++n) codes[static_cast<unsigned char>(punctuation[n])] = n + 1;
  for (int n = 0; n < kDicRussianAlphabet; ++n) codes["а"_c1251 + n] = 8 + n;
  return codes;
}
constexpr auto kKeyCodes = MakeKeyCodes();

// The character that a key code stands for, for the index listing.
char KeyCodeLetter(unsigned code) {
  if (code >= 8 && code < 8 + kDicRussianAlphabet) return ru_index_abc(static_cast<short>(code - 8));
  return code >= 1 && code <= 7 ? " ')-./`"[code - 1] : ' ';
}

// Whether the language is one of the Latin ones, whose accented letters
// share their bytes with а to я.
bool IsLatinLanguage(const char* language) {
  return language != nullptr && (language[0] == 'E' || language[0] == 'F' || language[0] == 'D');
}

// The key of the first five bytes at p, all of which are read. The key codes
// of а to я stand for Russian letters; in a Latin dictionary those bytes are
// accented letters and count 0 like every Latin letter, or the keys would
// not rise with the sorted headwords.
std::uint32_t KeyOfBytes(const char* p, bool latin) {
  std::uint32_t key = 0;
  for (int n = 0; n < kKeyLetters; ++n) {
    const unsigned char b = static_cast<unsigned char>(p[n]);
    key = (key << 6) | (latin && b >= 0x80 ? 0 : kKeyCodes[b]);
  }
  return key & 0x3FFFFFFF;
}

unsigned char U(char c) { return static_cast<unsigned char>(c); }

// Bytes of the file from its position to its end.
unsigned long Available(const SCFile& file) {
  const unsigned long length = file.GetLength();
  const unsigned long position = file.GetPosition();
  return position < length ? length - position : 0;
}

}  // namespace

CDicIndex::CDicIndex(char access) : m_access(access) {}

CDicIndex::~CDicIndex() { Free(); }

std::uint32_t CDicIndex::PrefixKey(const char* word, const char* language) {
  char bytes[kKeyLetters] = {};
  for (int n = 0; word != nullptr && n < kKeyLetters && word[n] != '\0'; ++n) bytes[n] = word[n];
  return KeyOfBytes(bytes, IsLatinLanguage(language));
}

int CDicIndex::Init(short mode, const char* language, const char* kind, short alphabet, short /*reserved*/,
                    short depth, unsigned short format, long indexOffset, long recordCount) {
  Free();
  strncpy0(m_language, language != nullptr ? language : "", sizeof m_language - 1);
  strncpy0(m_kind, kind != nullptr ? kind : "", sizeof m_kind - 1);
  m_alphabet = alphabet;
  m_depth = depth == 3 || depth == 5 ? depth : 2;
  m_format = format;
  m_indexOffset = indexOffset;
  m_found = nullptr;
  m_recordCapacity = 0;

  long cells = 0;
  if (IsKnownAlphabet(alphabet) && m_depth != 5) {
    cells = static_cast<long>(alphabet) * (alphabet + 1);
    if (m_depth == 3) cells *= alphabet + 1;
  }
  if (m_depth == 5) {
    // A writer's records grow as it adds them; a reader's are allocated by
    // Read once the file is known to hold them.
    m_recordCount = m_access == 'R' ? recordCount : 0;
    const bool possible = m_recordCount >= 0 && m_recordCount <= kMaxRecords;
    m_tableSize = possible ? m_recordCount * static_cast<long>(kDicIndexRecordBytes) : 0;
  } else {
    m_recordCount = 0;
    m_tableSize = cells * static_cast<long>(sizeof(std::int32_t));
    // A reader's cells come from the file (Read maps them); until then
    // every cell reads empty, as in a table filled with -1.
    if (m_access != 'R' && !OwnTable()) return 0;
  }
  // A depth-5 index has no cells to key a cache by.
  if ((mode == 2 || mode == 4) && cells > 0) {
    // A row of cells is made when a block is first stored in it: a text
    // reaches a few hundred of the two-letter prefixes, not every one.
    const long rows = cells / (alphabet + 1);
    m_cache = static_cast<void***>(zq_misc_calloc(static_cast<int>(rows), static_cast<int>(sizeof(void**))));
    m_cacheSize = m_cache != nullptr ? rows : 0;
  }
  m_mode = m_cache != nullptr ? mode : 0;
  Reset();
  return 1;
}

void CDicIndex::FreeCache(bool clear) {
  // Cells of one row may share a block; the list holds each block once, so
  // that neither freeing nor an open (whose cache is still empty) walks
  // every cell.
  for (void* block : m_owned) zq_misc_free(block);
  m_owned.clear();
  if (m_cache == nullptr || !m_cacheUsed) return;
  if (clear) FreeCacheRows();
  m_cacheUsed = !clear;
}

void CDicIndex::FreeCacheRows() {
  if (m_cache == nullptr) return;
  for (long row = 0; row < m_cacheSize; ++row) {
    zq_misc_free(m_cache[row]);
    m_cache[row] = nullptr;
  }
}

void CDicIndex::UnmapTable() {
  if (m_mapBase != nullptr) ::munmap(const_cast<char*>(m_mapBase), m_mapLength);
  m_mapBase = nullptr;
  m_mapLength = 0;
}

bool CDicIndex::OwnTable() {
  if (m_table != nullptr) return true;
  auto* table = static_cast<std::int32_t*>(zq_misc_malloc(static_cast<int>(std::max(m_tableSize, 1L))));
  if (table == nullptr) return false;
  if (m_cells != nullptr && m_tableSize > 0)
    std::memcpy(table, m_cells, static_cast<std::size_t>(m_tableSize));
  else
    std::fill(table, table + m_tableSize / static_cast<long>(sizeof(std::int32_t)), -1);
  UnmapTable();
  m_table = table;
  m_cells = reinterpret_cast<const unsigned char*>(m_table);
  return true;
}

void CDicIndex::Free() {
  ForgetRangeEnds();
  zq_misc_free(m_table);
  m_table = nullptr;
  UnmapTable();
  m_cells = nullptr;
  zq_misc_free(m_records);
  m_records = nullptr;
  m_found = nullptr;
  m_recordCount = m_recordCapacity = 0;
  FreeCache(false);
  FreeCacheRows();
  zq_misc_free(m_cache);
  m_cache = nullptr;
  m_cacheUsed = false;
  m_cacheSize = 0;
  m_mode = 0;
}

void CDicIndex::Reset() {
  ForgetRangeEnds();
  if (m_mapBase != nullptr) {
    UnmapTable();
    m_cells = nullptr;
  }
  if (m_table != nullptr)
    std::fill(m_table, m_table + m_tableSize / static_cast<long>(sizeof(std::int32_t)), -1);
  if (m_access == 'R') FreeCache();
  std::memset(m_prefix, 0, sizeof m_prefix);
  if (m_depth != 5) std::memset(m_prefix, m_alphabet == kDicRussianAlphabet ? "а"_c1251 : 'a', 3);
  m_i = m_j = m_k = 0;
  m_whole = false;
  m_offset = -1;
  m_first = true;
  m_rowSeen = false;
  m_pending = -1;
  m_letterNumber = 0;
  m_changed = 0;
  m_found = nullptr;
  if (m_access != 'R') m_recordCount = 0;
}

// Cells.

bool CDicIndex::InTable(short i, short j, short k) const {
  if (!IsKnownAlphabet(m_alphabet) || m_depth == 5) return false;
  const short a = m_alphabet;
  return i >= 0 && i < a && j >= 0 && j <= a && (m_depth != 3 || (k >= 0 && k <= a));
}

std::size_t CDicIndex::CellNumber(short i, short j, short k) const {
  const std::size_t width = static_cast<std::size_t>(m_alphabet) + 1;
  const std::size_t cell = static_cast<std::size_t>(i) * width + static_cast<std::size_t>(j);
  return m_depth == 3 ? cell * width + static_cast<std::size_t>(k) : cell;
}

std::size_t CDicIndex::CacheRow(short i, short j) const {
  return m_depth == 3 ? static_cast<std::size_t>(i) * (static_cast<std::size_t>(m_alphabet) + 1) + static_cast<std::size_t>(j)
                      : static_cast<std::size_t>(i);
}

long CDicIndex::GetCell(short i, short j) const {
  return m_depth == 2 && InTable(i, j, 0) ? CellAt(CellNumber(i, j, 0)) : -1;
}

long CDicIndex::GetCell(short i, short j, short k) const {
  return m_depth == 3 && InTable(i, j, k) ? CellAt(CellNumber(i, j, k)) : -1;
}

long CDicIndex::GetIndexCell(short i, short j, short k) const {
  return m_depth == 3 ? GetCell(i, j, k) : GetCell(i, j);
}

void CDicIndex::SetCell(short i, short j, long offset) {
  ForgetRangeEnds();
  if (m_depth == 2 && InTable(i, j, 0) && OwnTable()) m_table[CellNumber(i, j, 0)] = static_cast<std::int32_t>(offset);
}

void CDicIndex::SetCell(short i, short j, short k, long offset) {
  ForgetRangeEnds();
  if (m_depth == 3 && InTable(i, j, k) && OwnTable()) m_table[CellNumber(i, j, k)] = static_cast<std::int32_t>(offset);
}

void CDicIndex::SetIndexCell(short i, short j, short k, long offset) {
  if (m_depth == 3)
    SetCell(i, j, k, offset);
  else
    SetCell(i, j, offset);
}

void* CDicIndex::GetCacheCell(short i, short j, short k) const {
  if (m_cache == nullptr || !InTable(i, j, k)) return nullptr;
  void* const* row = m_cache[CacheRow(i, j)];
  return row != nullptr ? row[m_depth == 3 ? k : j] : nullptr;
}

void CDicIndex::SetCacheCell(short i, short j, short k, void* block) {
  if (m_cache == nullptr || !InTable(i, j, k)) return;
  void**& row = m_cache[CacheRow(i, j)];
  if (row == nullptr) {
    if (block == nullptr) return;
    row = static_cast<void**>(zq_misc_calloc(m_alphabet + 1, static_cast<int>(sizeof(void*))));
    // Without a row the block is not cached; the caller sees the cell empty.
    if (row == nullptr) return;
  }
  row[m_depth == 3 ? k : j] = block;
  m_cacheUsed |= block != nullptr;
}

// Reading and writing.

bool CDicIndex::MapTable(SCFile& file) {
  // The cells on disk are the numbers only on a little-endian machine.
  if constexpr (std::endian::native != std::endian::little) return false;
  if (m_access != 'R' || m_tableSize <= 0 || static_cast<int>(file) < 0) return false;
  const unsigned long position = file.GetPosition();
  const long page = ::sysconf(_SC_PAGESIZE);
  if (page <= 0 || position > static_cast<unsigned long>(INT32_MAX)) return false;
  const unsigned long start = position - position % static_cast<unsigned long>(page);
  const std::size_t length = static_cast<std::size_t>(position - start) + static_cast<std::size_t>(m_tableSize);
  // Private: a file rewritten under the reader changes no cell it maps.
  void* map = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, static_cast<int>(file), static_cast<off_t>(start));
  if (map == MAP_FAILED) return false;
  const long past = static_cast<long>(position) + m_tableSize;
  if (file.Seek(past, SCFile::begin) != past) {
    ::munmap(map, length);
    return false;
  }
  zq_misc_free(m_table);
  m_table = nullptr;
  UnmapTable();
  m_mapBase = static_cast<const char*>(map);
  m_mapLength = length;
  m_cells = reinterpret_cast<const unsigned char*>(m_mapBase) + (position - start);
  return true;
}

int CDicIndex::Read(SCFile& file) {
  ForgetRangeEnds();
  if (m_depth != 5) {
    if (Available(file) < static_cast<unsigned long>(m_tableSize)) return zq::DicSetError(zq::kDicErrorFormat);
    const unsigned bytes = static_cast<unsigned>(m_tableSize);
    if (bytes > 0 && MapTable(file)) return 0;
    if (!OwnTable()) return zq::DicSetError(zq::kDicErrorMemory);
    if (bytes > 0 && file.Read(m_table, bytes) != bytes) return zq::DicSetError(zq::kDicErrorFormat);
    // The cells are little-endian on disk: on a little-endian machine the
    // bytes read are the numbers already.
    if constexpr (std::endian::native != std::endian::little) {
      auto* raw = reinterpret_cast<unsigned char*>(m_table);
      for (long n = 0; n < m_tableSize / 4; ++n)
        m_table[n] = static_cast<std::int32_t>(zq::GetLittleEndian(raw + 4 * n, 4));
    }
    return 0;
  }
  if (m_recordCount < 0 || m_recordCount > kMaxRecords || Available(file) < static_cast<unsigned long>(m_tableSize))
    return zq::DicSetError(zq::kDicErrorFormat);
  zq_misc_free(m_records);
  m_records = static_cast<DicIndexRecord*>(
      zq_misc_malloc(static_cast<int>(std::max(m_recordCount, 1L) * static_cast<long>(sizeof(DicIndexRecord)))));
  m_recordCapacity = m_records != nullptr ? m_recordCount : 0;
  if (m_records == nullptr) return zq::DicSetError(zq::kDicErrorMemory);
  unsigned char chunk[kTransferBytes];
  for (long done = 0; done < m_recordCount;) {
    const long count = std::min<long>(m_recordCount - done, sizeof chunk / kDicIndexRecordBytes);
    const unsigned bytes = static_cast<unsigned>(count * static_cast<long>(kDicIndexRecordBytes));
    if (file.Read(chunk, bytes) != bytes) return zq::DicSetError(zq::kDicErrorFormat);
    for (long n = 0; n < count; ++n) {
      const unsigned char* record = chunk + n * kDicIndexRecordBytes;
      m_records[done + n].key = static_cast<std::uint32_t>(zq::GetLittleEndian(record, 4));
      m_records[done + n].offset = static_cast<std::int32_t>(zq::GetLittleEndian(record + 4, 4));
    }
    done += count;
  }
  return 0;
}

int CDicIndex::Write(SCFile& file) const {
  unsigned char chunk[kTransferBytes];
  std::size_t used = 0;
  auto flush = [&] {
    const bool whole = used == 0 || file.Write(chunk, static_cast<unsigned>(used)) == used;
    used = 0;
    return whole;
  };
  auto put = [&](std::uint32_t value) {
    if (used == sizeof chunk && !flush()) return false;
    zq::PutLittleEndian(chunk + used, value, 4);
    used += 4;
    return true;
  };
  if (m_depth == 5) {
    for (long n = 0; n < m_recordCount; ++n)
      if (!put(m_records[n].key) || !put(static_cast<std::uint32_t>(m_records[n].offset)))
        return zq::DicSetError(zq::kDicErrorFile);
  } else {
    for (long n = 0; n < m_tableSize / 4; ++n)
      if (!put(static_cast<std::uint32_t>(CellAt(static_cast<std::size_t>(n))))) return zq::DicSetError(zq::kDicErrorFile);
  }
  return flush() ? 0 : zq::DicSetError(zq::kDicErrorFile);
}

// Building the index.

void CDicIndex::SetFileIndex(SCFile& file, const char* word) {
  const unsigned long position = file.GetPosition();
  SetFileIndex(position <= INT32_MAX ? static_cast<long>(position) : -1L, word);
}

void CDicIndex::SetFileIndex(long position, const char* word) {
  m_changed = 0;
  // A cell holds a signed 32-bit offset; a position beyond it cannot be recorded.
  if (word == nullptr || position < 0 || position > INT32_MAX) return;
  if (m_depth == 5)
    SetFileIndex5(position, word);
  else
    SetFileIndex23(position, word);
}

void CDicIndex::SetFileIndex23(long position, const char* word) {
  const short a = m_alphabet;
  const bool deep = m_depth == 3;
  const unsigned char c1 = U(word[0]);
  const unsigned char c2 = c1 != '\0' ? U(word[1]) : '\0';
  const unsigned char c3 = c2 != '\0' ? U(word[2]) : '\0';
  auto valid = [](unsigned char c) { return c != '\0' && IsValidLetterForIndex1(static_cast<char>(c)); };
  // A new second letter: its two-letter cell, and at depth 3 the three-letter
  // cell of the third. Letters outside the alphabet start no cell: their
  // entries stay in the range of the shorter prefix.
  auto startSecond = [&] {
    m_prefix[1] = static_cast<char>(c2);
    m_j = Index0(static_cast<char>(c2), m_language, a);
    m_prefix[2] = '\0';
    m_k = 0;
    if (m_j < a) SetIndexCell(m_i, m_j, a, position);
    if (deep && valid(c3)) {
      m_prefix[2] = static_cast<char>(c3);
      m_k = Index0(static_cast<char>(c3), m_language, a);
      if (m_j < a && m_k < a) SetCell(m_i, m_j, m_k, position);
    }
  };

  if (c1 != U(m_prefix[0]) || m_first) {
    m_first = false;
    m_prefix[0] = static_cast<char>(c1);
    m_prefix[1] = m_prefix[2] = '\0';
    m_i = Index0(static_cast<char>(c1), m_language, a);
    m_j = m_k = 0;
    if (m_i >= a) {
      // No row for this character. Entries of this kind that come before
      // every row (digits, say) open the range of the first row that follows.
      if (!m_rowSeen && m_pending < 0) m_pending = position;
      return;
    }
    m_changed = 1;
    m_rowSeen = true;
    SetIndexCell(m_i, a, a, m_pending >= 0 ? m_pending : position);
    m_pending = -1;
    if (valid(c2)) startSecond();
    return;
  }
  if (m_i >= a) return;
  if (valid(c2) && c2 != U(m_prefix[1])) {
    m_changed = 1;
    startSecond();
    return;
  }
  if (!deep || !valid(c2) || !valid(c3) || c3 == U(m_prefix[2])) return;
  m_changed = 1;
  m_prefix[2] = static_cast<char>(c3);
  m_k = Index0(static_cast<char>(c3), m_language, a);
  if (m_j < a && m_k < a) SetCell(m_i, m_j, m_k, position);
}

void CDicIndex::SetFileIndex5(long position, const char* word) {
  m_first = false;
  if (!SelectPrefix5(word)) return;
  const std::uint32_t key = KeyOfBytes(m_prefix, IsLatinLanguage(m_language));
  // Records stay in strictly ascending key order, so that the search finds
  // the first entry of a key; an entry whose key is no higher is left in the
  // range of the record before it.
  if (m_recordCount > 0 && key <= m_records[m_recordCount - 1].key) return;
  if (m_recordCount >= m_recordCapacity && !GrowRecords()) return;
  m_records[m_recordCount++] = DicIndexRecord{key, static_cast<std::int32_t>(position)};
  m_changed = 1;
}

bool CDicIndex::GrowRecords() {
  const long capacity = m_recordCapacity + kRecordGrowth;
  if (capacity > kMaxRecords) return false;
  auto* grown = static_cast<DicIndexRecord*>(
      zq_misc_malloc(static_cast<int>(capacity * static_cast<long>(sizeof(DicIndexRecord)))));
  if (grown == nullptr) return false;
  if (m_recordCount > 0) std::memcpy(grown, m_records, static_cast<std::size_t>(m_recordCount) * sizeof *grown);
  zq_misc_free(m_records);
  m_records = grown;
  m_recordCapacity = capacity;
  return true;
}

// Searching.

bool CDicIndex::IsLanguageLetter(unsigned char c) const {
  if (c == '\0' || c == '*') return false;
  switch (m_language[0]) {
    case 'E':
      return c >= 'a' && c <= 'z';
    case 'R':
      return isruansilower(c) != 0;
    case 'F':
    case 'D':
      return isansilower(c) != 0;
    default:
      return true;
  }
}

short CDicIndex::SelectPrefix(const char* word) {
  if (word == nullptr) return 0;
  return m_depth == 5 ? SelectPrefix5(word) : SelectPrefix23(word);
}

short CDicIndex::SelectPrefix5(const char* word) {
  std::memset(m_prefix, 0, sizeof m_prefix);
  for (int n = 0; n < kKeyLetters && word[n] != '\0' && word[n] != '*'; ++n) {
    const unsigned char c = U(word[n]);
    if (IsLanguageLetter(c))
      m_prefix[n] = static_cast<char>(c);
    else if (n == 0 ? !_isdigit(c) : !zq_dict_is_valid_char(static_cast<char>(c)))
      return 0;
  }
  return 1;
}

short CDicIndex::SelectPrefix23(const char* word) {
  std::memset(m_prefix, 0, sizeof m_prefix);
  const unsigned char c1 = U(word[0]);
  if (IsLanguageLetter(c1))
    m_prefix[0] = static_cast<char>(c1);
  else if (!_isdigit(c1))
    return 0;
  // A headword character that is no letter but whose byte sorts after the
  // alphabet's first letter ('~' among Latin letters) puts its entry behind
  // cells the index started for letters; it stays in the prefix, where it
  // has no place, so that the search reads the shorter prefix's whole range.
  const unsigned char firstLetter = U(index_abc(0, m_alphabet));
  auto sortsAmongLetters = [&](unsigned char c) { return c > firstLetter && zq_dict_is_valid_char(static_cast<char>(c)); };
  const unsigned char c2 = U(word[1]);
  if (IsLanguageLetter(c2) || sortsAmongLetters(c2))
    m_prefix[1] = static_cast<char>(c2);
  else if (c2 != '\0' && c2 != '*' && !zq_dict_is_valid_char(static_cast<char>(c2)))
    return 0;
  if (m_depth != 3 || c2 == '\0') return 1;
  const unsigned char c3 = U(word[2]);
  if (c2 != '*' && (IsLanguageLetter(c3) || sortsAmongLetters(c3)))
    m_prefix[2] = static_cast<char>(c3);
  else if (c3 != '\0' && c2 != '*' && c3 != '*' && !zq_dict_is_valid_char(static_cast<char>(c3)))
    return 0;
  return 1;
}

long CDicIndex::GetPrefixOffset() {
  m_whole = false;
  m_found = nullptr;
  if (m_depth == 5) {
    m_k = 0;
    const std::uint32_t key = KeyOfBytes(m_prefix, IsLatinLanguage(m_language));
    const DicIndexRecord* begin = m_records;
    const DicIndexRecord* end = m_records != nullptr ? m_records + m_recordCount : nullptr;
    const DicIndexRecord* at = std::lower_bound(
        begin, end, key, [](const DicIndexRecord& r, std::uint32_t k) { return r.key < k; });
    if (at != end && at->key == key) m_found = at;
    m_offset = m_found != nullptr ? m_found->offset : -1;
    return m_offset;
  }
  const short a = m_alphabet;
  // A prefix character with no place in the alphabet: a search of it reads
  // the whole range of the shorter prefix.
  auto outside = [&](char c, short position) { return c != '\0' && position >= a; };
  auto position = [&](char c) {
    return c == '\0' || zq_dict_is_valid_char(c) ? a : std::min<short>(Index0(c, m_language, a), a);
  };
  short i = m_prefix[0] == '\0' || _isdigit(U(m_prefix[0])) ? a : position(m_prefix[0]);
  short j = a;
  short k = a;
  if (i >= a) {
    // No row of its own: the first row that has entries, whose first-letter
    // range begins with the entries that come before every row.
    i = 0;
    while (i < a && GetIndexCell(i, a, a) == -1) ++i;
    if (i >= a) {
      m_offset = -1;
      return -1;
    }
  } else {
    j = position(m_prefix[1]);
    m_whole = outside(m_prefix[1], j);
    if (m_depth == 3 && j < a) {
      k = position(m_prefix[2]);
      m_whole = outside(m_prefix[2], k);
    }
  }
  m_i = i;
  m_j = j;
  m_k = k;
  m_offset = GetIndexCell(i, j, k);
  return m_offset;
}

int CDicIndex::RangeScope(short j, short k, bool whole) const {
  const short a = m_alphabet;
  if (m_depth != 3) return j == a && whole ? 1 : 2;
  if (j == a) return 1;
  if (k == -1 || (k == a && whole)) return 2;
  return 3;
}

long CDicIndex::RangeEnd(short i, short j, short k, long offset, int scope) const {
  if (!InTable(i, j, m_depth == 3 ? k : 0)) return m_indexOffset;
  // A writer's cells change with every entry; only a reader's hold still.
  if (m_access != 'R' || offset < 0 || offset > INT32_MAX) return ScanRangeEnd(i, j, k, offset, scope);
  const std::size_t cell = CellNumber(i, j, m_depth == 3 ? k : 0);
  const std::uint32_t key = static_cast<std::uint32_t>(cell * 4 + static_cast<std::size_t>(scope) + 1);
  if (m_rangeEnds.empty()) m_rangeEnds.resize(kRangeEndSlots);
  RangeEndSlot& slot = m_rangeEnds[(key * 2654435761u) % kRangeEndSlots];
  if (slot.key == key && slot.offset == offset) return slot.end;
  const long end = ScanRangeEnd(i, j, k, offset, scope);
  slot = RangeEndSlot{key, static_cast<std::int32_t>(offset), end};
  return end;
}

long CDicIndex::ScanRangeEnd(short i, short j, short k, long offset, int scope) const {
  const short a = m_alphabet;
  const bool deep = m_depth == 3;
  auto cell = [&](short r, short c, short l) -> long { return CellAt(CellNumber(r, c, l)); };
  auto beyond = [&](long value) { return value != -1 && value > offset; };
  // The two-letter cells of row r from column `from` on, each followed at
  // depth 3 (scope 3) by its three-letter cells.
  auto scanRow = [&](short r, short from, long& end) {
    for (short c = from; c < a; ++c) {
      if (beyond(cell(r, c, a))) return end = cell(r, c, a), true;
      if (deep && scope >= 3)
        for (short l = 0; l < a; ++l)
          if (beyond(cell(r, c, l))) return end = cell(r, c, l), true;
    }
    return false;
  };
  long end = m_indexOffset;
  if (scope >= 2) {
    short from = 0;
    if (j < a) {
      if (deep && scope >= 3)
        for (short l = k < a ? k + 1 : 0; l < a; ++l)
          if (beyond(cell(i, j, l))) return cell(i, j, l);
      from = j + 1;
    }
    if (scanRow(i, from, end)) return end;
  }
  for (short r = i + 1; r < a; ++r) {
    // A row without a first-letter cell has no entries, and no cells to look at.
    const long first = cell(r, a, a);
    if (first == -1) continue;
    if (beyond(first)) return first;
    if (scope >= 2 && scanRow(r, 0, end)) return end;
  }
  return m_indexOffset;
}

long CDicIndex::RangeOf(short i, short j, short k, long offset, bool whole) const {
  const int scope = RangeScope(j, k, whole);
  const long end = RangeEnd(i, j, k == -1 ? m_alphabet : k, offset, scope);
  return end > offset ? end - offset : 0;
}

long CDicIndex::GetRangeSize() {
  if (m_depth == 5) {
    if (m_found == nullptr) return m_rangeLength = 0;
    const bool last = m_found + 1 == m_records + m_recordCount;
    const long end = m_k == -1 || last ? m_indexOffset : m_found[1].offset;
    return m_rangeLength = std::max(end - m_found->offset, 0L);
  }
  return m_rangeLength = m_offset < 0 ? 0 : RangeOf(m_i, m_j, m_k, m_offset, m_whole);
}

// The block cache.

bool CDicIndex::OwnRange() const {
  return m_cache != nullptr && m_k != -1 && !m_whole && m_offset != -1 && InTable(m_i, m_j, m_k);
}

void* CDicIndex::GetCurrentBlock() const { return OwnRange() ? GetCacheCell(m_i, m_j, m_k) : nullptr; }

void CDicIndex::SetCurrentBlock(void* block, bool owned) {
  if (!OwnRange()) return;
  const short a = m_alphabet;
  SetCacheCell(m_i, m_j, m_k, block);
  if (owned && block != nullptr && GetCacheCell(m_i, m_j, m_k) == block) m_owned.push_back(block);
  // The shorter prefixes of the row that begin at the same entry share the
  // block when their ranges are the same bytes and they have none yet.
  const long length = RangeOf(m_i, m_j, m_k, m_offset, false);
  auto share = [&](short j, short k) {
    if (GetCacheCell(m_i, j, k) == nullptr && GetIndexCell(m_i, j, k) == m_offset &&
        RangeOf(m_i, j, k, m_offset, false) == length)
      SetCacheCell(m_i, j, k, block);
  };
  if (m_depth == 3 && m_j < a && m_k < a) share(m_j, a);
  if (m_j < a) share(a, a);
}

// Walking the cells.

void CDicIndex::ForEachCell(void (*visit)(CDicIndex& index, void* context), void* context) {
  m_whole = false;
  if (m_depth == 5) {
    for (long n = 0; n < m_recordCount; ++n) {
      m_found = &m_records[n];
      m_offset = m_found->offset;
      m_k = 0;
      visit(*this, context);
    }
    return;
  }
  if (!InTable(0, 0, 0)) return;
  const short a = m_alphabet;
  auto at = [&](short i, short j, short k) {
    const long value = GetIndexCell(i, j, k);
    if (value == -1) return;
    m_i = i;
    m_j = j;
    m_k = k;
    m_offset = value;
    visit(*this, context);
  };
  for (short i = 0; i < a; ++i) {
    at(i, a, a);
    for (short j = 0; j < a; ++j) {
      at(i, j, a);
      if (m_depth == 3)
        for (short k = 0; k < a; ++k) at(i, j, k);
    }
  }
}

void CDicIndex::PrintAllOffsets(SCFile* out) {
  if (out == nullptr) return;
  ForEachCell(
      [](CDicIndex& index, void* context) {
        const long length = index.GetRangeSize();
        char letters[kKeyLetters + 1] = {};
        int count = 3;
        if (index.m_depth == 5) {
          count = kKeyLetters;
          for (int n = 0; n < kKeyLetters; ++n)
            letters[n] = KeyCodeLetter((index.m_found->key >> (6 * (kKeyLetters - 1 - n))) & 0x3F);
        } else {
          const short a = index.m_alphabet;
          const short position[3] = {index.m_i, index.m_j, index.m_depth == 3 ? index.m_k : a};
          for (int n = 0; n < 3; ++n) letters[n] = position[n] < a ? index_abc(position[n], a) : ' ';
        }
        char line[64];
        const int n = std::snprintf(line, sizeof line, "*%-7ld '%.*s' %-7ld\n", index.m_offset, count, letters, length);
        static_cast<SCFile*>(context)->Write(line, static_cast<unsigned>(n));
      },
      out);
}

// The flat services.

long CDicIndex::SizeX(const char* word) {
  if (!SelectPrefix(word) || GetPrefixOffset() == -1) return -1;
  return GetRangeSize();
}

long CDicIndex::OffsetX(const char* word) {
  if (!SelectPrefix(word)) return -1;
  return GetRangeSize();
}

long CDicIndex::LetterOffsetX(char /*c*/) const { return -1; }

long CDicIndex::LetterNumberX(char c) const { return c == '\0' ? m_letterNumber : -1; }
