#pragma once

// CDicIndex, the letter index of one dictionary file: it maps the first
// letters of a headword to the file offset where the entries with those
// letters begin, so that a search reads the byte range of one letter
// combination instead of the whole file.
//
// Three forms, by the depth of the dictionary header:
//   2  a table of A x (A+1) cells: cell (i, A) holds the offset of the first
//      entry beginning with letter i, cell (i, j) the first beginning with
//      the letters i, j;
//   3  a table of A x (A+1) x (A+1) cells, the same one letter deeper:
//      (i, A, A) first letter, (i, j, A) two letters, (i, j, k) three;
//   5  records {key, offset} in ascending key order, the key made from the
//      first five letters.
// A is the alphabet size (dictionary/dic_alphabet.h); an empty cell holds
// -1. On disk the cells and records are little-endian 32-bit numbers and
// the index runs from the header's index offset to the end of the file.
//
// Headwords that begin with a character outside the alphabet (digits, for
// instance) have no row: the writer gives them to the first-letter cell of
// the row that follows them, and a search for them starts there. A second or
// third character outside the alphabet starts no cell of its own; a search
// for such a word reads the whole block of its shorter prefix.
//
// The index can also keep a cache of entry blocks read from the file, one
// per cell (open modes 2 and 4 of a dictionary); several cells whose ranges
// are the same share one block.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/sc_file.h"
#include "dictionary/zqdic_api.h"

// One record of a depth-5 index, as it stands in memory.
struct DicIndexRecord {
  std::uint32_t key;    // the 30-bit key of a five-letter prefix
  std::int32_t offset;  // file offset of the first entry with that prefix
};
// Bytes of one record on disk: the key and the offset, little-endian.
inline constexpr std::size_t kDicIndexRecordBytes = 8;

// The index of one dictionary, read from its file or built while it is
// written.
class ZQDIC_API CDicIndex {
 public:
  // access: 'R' when the index is read from a dictionary, 'W' when a writer
  // builds it. No tables until Init.
  explicit CDicIndex(char access = 'R');
  virtual ~CDicIndex();
  CDicIndex(const CDicIndex&) = delete;
  CDicIndex& operator=(const CDicIndex&) = delete;

  // Takes the dictionary's parameters and makes the tables: the cell table
  // (depths 2 and 3), the record array of a depth-5 index being written, and
  // for modes 2 and 4 the zeroed block cache; without a cache the mode
  // becomes 0. Depths other than 3 and 5 count as 2; an alphabet other than
  // 26, 32 and 43 gives an empty table. `reserved` is not used. Tables made
  // before are freed first. 1, or 0 when memory cannot be had.
  int Init(short mode, const char* language, const char* kind, short alphabet, short reserved, short depth,
           unsigned short format, long indexOffset, long recordCount);
  // Frees the tables, the records and every cached block (each once).
  void Free();

  // Reads the index from the file's current position. 0; 202 when the
  // file holds fewer bytes than the index, or a record count that cannot
  // be; 196 when the record array cannot be had. A failure is also left in
  // the library's error word.
  int Read(SCFile& file);
  // Writes the index at the file's current position: the records of a
  // depth-5 index, else the whole cell table. 0, or 195 on a short write
  // (also left in the error word).
  int Write(SCFile& file) const;

  void SetAccessMode(char access) { m_access = access; }
  // 1 when the last SetFileIndex call started a new cell or record.
  short IsIndexChanged() const { return m_changed; }
  // Records an entry text (only its first letters matter) at the file's
  // current position, where the entry is about to be written. Writers
  // call it for every entry, in sorted order.
  void SetFileIndex(SCFile& file, const char* word);
  // The same with the position given.
  void SetFileIndex(long position, const char* word);

  // Empties the cells and the cache cells and restarts the writer's walk.
  void Reset();

  // Takes the first letters of a word as the current prefix. 1 when the
  // word can be looked up in the index, else 0.
  short SelectPrefix(const char* word);
  // The offset of the current prefix's first entry, or -1; remembers the
  // cell (or record) it came from.
  long GetPrefixOffset();
  // Asks GetRangeSize for a wider range after GetPrefixOffset: -1 the whole
  // two-letter block (depth 3) or everything up to the end of the entries
  // (depth 5); 0 the single record (depth 5).
  void SetK(short k) { m_k = k; }
  // The length of the entry range that begins at the offset found.
  long GetRangeSize();

  // The cached entry block of the current cell, or null; null also while the
  // range asked for is wider than the cell's own.
  void* GetCurrentBlock() const;
  // Whether the cache has a cell for the current range at all.
  bool CanCacheCurrentRange() const { return OwnRange(); }
  // Stores a block in the current cell, which has none yet, and in the
  // shorter-prefix cells of its row that have none and whose range is the
  // same. Nothing while the range asked for is wider than the cell's own.
  // An owned block (range bytes, then 00 00 1A, from zq_misc_malloc) is
  // freed by the index; one that is not (the range in the dictionary's
  // mapping of its file) is only forgotten.
  void SetCurrentBlock(void* block, bool owned = true);

  // Visits every non-empty cell (depth 5: every record) in file order with
  // the cell as the current prefix, calling visit(context); the cursor stays
  // at the last cell.
  void ForEachCell(void (*visit)(CDicIndex& index, void* context), void* context);
  // Writes every non-empty cell as a line "*offset 'letters' length".
  void PrintAllOffsets(SCFile* out);

  // The services of the flat exports DicSizeX, DicOffsetX, DicLetterOffsetX
  // and DicLetterNumberX, for the dictionary that owns this index.
  long SizeX(const char* word);
  long OffsetX(const char* word);
  long LetterOffsetX(char c) const;
  long LetterNumberX(char c) const;

  // The cells: depth 2 (i, j), depth 3 (i, j, k), and at the index's own
  // depth. Outside the table, or with an alphabet that has no table, a read
  // gives -1 (cache: null) and a write does nothing.
  long GetCell(short i, short j) const;
  long GetCell(short i, short j, short k) const;
  long GetIndexCell(short i, short j, short k) const;
  void SetCell(short i, short j, long offset);
  void SetCell(short i, short j, short k, long offset);
  void SetIndexCell(short i, short j, short k, long offset);
  void* GetCacheCell(short i, short j, short k) const;
  void SetCacheCell(short i, short j, short k, void* block);

  // The depth-5 key of a word in a dictionary of that language (its first
  // five bytes, 0 past the end).
  static std::uint32_t PrefixKey(const char* word, const char* language);

  short GetMode() const { return m_mode; }
  char GetAccess() const { return m_access; }
  unsigned short GetFormat() const { return m_format; }
  const char* GetLanguage() const { return m_language; }
  const char* GetKind() const { return m_kind; }
  short GetAlphabet() const { return m_alphabet; }
  short GetDepth() const { return m_depth; }
  const char* GetPrefix() const { return m_prefix; }
  short GetI() const { return m_i; }
  short GetJ() const { return m_j; }
  short GetK() const { return m_k; }
  long GetOffset() const { return m_offset; }
  long GetRangeLength() const { return m_rangeLength; }
  long GetIndexOffset() const { return m_indexOffset; }
  long GetRecordCount() const { return m_recordCount; }
  const DicIndexRecord* GetRecords() const { return m_records; }
  long GetTableSize() const { return m_tableSize; }
  // Whether a depth-2 or depth-3 table is there to read cells from.
  bool HasTable() const { return m_cells != nullptr; }
  // Cell n of a depth-2 or depth-3 table in the order of the numbers
  // (n below GetTableSize() / 4, with HasTable()).
  std::int32_t CellNumbered(std::size_t n) const {
    std::int32_t cell;
    std::memcpy(&cell, m_cells + n * sizeof cell, sizeof cell);
    return cell;
  }
  // The same, -1 (empty) while a reader has no cells yet.
  std::int32_t CellAt(std::size_t n) const { return m_cells != nullptr ? CellNumbered(n) : -1; }
  // Whether the table is read from a mapping of the file rather than a copy.
  bool IsTableMapped() const { return m_mapBase != nullptr; }

 private:
  // Whether the table has a row i, a column j and a layer k.
  bool InTable(short i, short j, short k) const;
  std::size_t CellNumber(short i, short j, short k) const;
  // The row of the cache that holds cell (i, j, k): its cells are the
  // last letter's.
  std::size_t CacheRow(short i, short j) const;
  // Whether c counts as a letter of the dictionary's language.
  bool IsLanguageLetter(unsigned char c) const;
  short SelectPrefix5(const char* word);
  short SelectPrefix23(const char* word);
  void SetFileIndex23(long position, const char* word);
  void SetFileIndex5(long position, const char* word);
  // The deepest cell level whose cells end the range of cell (i, j, k):
  // 1 first-letter, 2 two-letter, 3 three-letter cells.
  int RangeScope(short j, short k, bool whole) const;
  // The end of the range of the cell (i, j, k) at offset, looking at cells
  // of the levels up to scope.
  long RangeEnd(short i, short j, short k, long offset, int scope) const;
  // RangeEnd by a scan of the cells that follow.
  long ScanRangeEnd(short i, short j, short k, long offset, int scope) const;
  // Forgets the range ends found: the cells changed.
  void ForgetRangeEnds() const { m_rangeEnds.clear(); }
  long RangeOf(short i, short j, short k, long offset, bool whole) const;
  // Whether the range asked for is the cell's own, so that the cache serves.
  bool OwnRange() const;
  bool GrowRecords();
  // Frees the owned blocks; `clear`: empties the cells too.
  void FreeCache(bool clear = true);
  // Frees every row of the cache, leaving the cells empty.
  void FreeCacheRows();

  short m_mode = 0;             // open mode 2 or 4 while a cache exists, else 0
  char m_access;                // 'R' reading, 'W' writing
  unsigned short m_format = 0;  // the header's format number
  // Makes the cells a writable table of their own: a copy of the mapped
  // cells, or all empty; false when memory cannot be had.
  bool OwnTable();
  void UnmapTable();
  // Maps the cells from the file's position instead of reading them; false
  // when they cannot be mapped (the caller reads them).
  bool MapTable(SCFile& file);

  std::int32_t* m_table = nullptr;  // the cells of depths 2 and 3, when copied or written
  // Where the cells are read: m_table, or a reader's mapping of the index
  // in the file (at any byte offset, hence read with memcpy). A reader
  // maps rather than copies: an open then costs no zeroed heap pages, and
  // the kernel brings in the few pages of cells a text reaches.
  const unsigned char* m_cells = nullptr;
  const char* m_mapBase = nullptr;
  std::size_t m_mapLength = 0;
  // The block cache, cells like the table's, in rows of alphabet + 1 cells
  // (the last letter's); a row is null until a block is stored in it.
  void*** m_cache = nullptr;
  char m_language[5] = {};
  char m_kind[2] = {};
  short m_alphabet = 0;
  short m_depth = 2;
  char m_prefix[6] = {};        // the current prefix (depths 2, 3: three letters; 5: five)
  short m_i = 0, m_j = 0, m_k = 0;  // cell of the current prefix
  bool m_whole = false;         // the prefix holds a letter outside the alphabet: read the shorter prefix's whole block
  long m_offset = -1;           // offset found for the current prefix
  long m_rangeLength = 0;       // length of the current prefix's range
  long m_indexOffset = 0;       // where the index begins: the end of the entries
  long m_letterNumber = 0;
  bool m_first = true;          // SetFileIndex has seen no word yet
  bool m_rowSeen = false;       // SetFileIndex has started a row
  long m_pending = -1;          // position of the first row-less entry before any row
  short m_changed = 0;
  DicIndexRecord* m_records = nullptr;
  const DicIndexRecord* m_found = nullptr;  // record of the last depth-5 search
  long m_recordCount = 0;
  long m_recordCapacity = 0;
  long m_tableSize = 0;         // bytes of the table on disk (or of the records)
  long m_cacheSize = 0;         // rows of the cache
  std::vector<void*> m_owned;   // the blocks the cache owns, each once
  bool m_cacheUsed = false;     // some cell of the cache holds a block
  // The range ends found for cells, by a hash of the cell and scope: a
  // range's end is a scan of the cells after it, and a text searches the
  // same ranges over and over. Empty until the first search.
  struct RangeEndSlot {
    std::uint32_t key = 0;  // cell number * 4 + scope, plus one; 0 for a free slot
    std::int32_t offset = 0;
    long end = 0;
  };
  static constexpr std::size_t kRangeEndSlots = 1024;
  mutable std::vector<RangeEndSlot> m_rangeEnds;
};
