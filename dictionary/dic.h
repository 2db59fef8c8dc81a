#pragma once

// CDic, one dictionary file opened for reading, and the flat functions that
// take it as an opaque handle.
//
// Opening checks the header, loads the letter index and the extra block and
// prepares a block buffer. A search asks the index for the byte range of the
// word's first letters, reads that range block by block (or takes it from
// the block cache) and scans it for the entry. Plain dictionaries are
// scanned as text lines, each entry preceded by a line feed; front-coded
// ones with the key scan and the next-entry scan of the front coder. The
// text of the entry found lives in the dictionary until the next search or
// the close.
//
// Open modes (the mode byte; bit 7 is a mark the dictionary system sets
// without reopening, see kDicModeMarkBit):
//   0  sequential: the file is left at the first entry; searches use the index
//   1  searches ignore the index and read on in the range of the last search
//   2  index and a block cache filled completely by LoadAllOffsets
//   4  index and a block cache filled range by range as searches need it
// Modes 2 and 4 fall back to 0 when no cache table can be made. A cached
// range of any length stays in memory until the close, and an exact search
// in it is answered from a table of its headwords.
//
// Search modes (DicFind's `mode`):
//   0  exact headword: only an entry whose headword is the word
//   1  prefix: entries whose text begins with the word
//   2  wider prefix: the whole two-letter block at depth 3 when the word has
//      no third index letter; at depth 5 to the end of the entries for
//      fewer than five index letters
//  -1  from the word's cell to the end of the entry area
//
// Decoding levels (the `level` of DicFind, DicFindNext, DicGetFound):
//   0  find only: a front-coded entry is not decoded (the empty text)
//   1  decode the text
//   2  also put the extra block's text in place of an offset body
// Plain entries are always returned whole.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/sc_file.h"
#include "common/sc_object.h"
#include "common/sc_string.h"
#include "dictionary/dic_index.h"
#include "dictionary/dic_map.h"
#include "dictionary/dic_steno.h"
#include "dictionary/zqdic_api.h"

class CDicEntry;

namespace zq {

class DicRangeTable;

// The entry text buffer: the longest entry text handed out is one less.
inline constexpr int kDicTextSize = 2050;
// The search word with the '*' of an exact search and a NUL.
inline constexpr int kDicKeySize = 84;
// Bit 7 of the mode byte: a mark, not a mode.
inline constexpr unsigned char kDicModeMarkBit = 0x80;

}  // namespace zq

// One dictionary file opened for reading.
class ZQDIC_API CDic : public SCObject {
 public:
  // No path, mode 0.
  CDic();
  // Records the path (when given) and the open mode; opens nothing.
  CDic(const char* path, short mode);
  // Closes what is open.
  ~CDic() override;
  CDic(const CDic&) = delete;
  CDic& operator=(const CDic&) = delete;

  // Opens the recorded path (or `path` when none is recorded) in the
  // recorded mode. Returns the error word: 0, 195 the file cannot be opened,
  // 202 a wrong header, index, index cell, end marker or extra block, 196
  // no memory or no path; the library's defect (dictionary/dic_error.h)
  // tells which.
  short Open(const char* path = nullptr);
  // Closes the file and frees the index, the buffers, the extra block and
  // the entry object; the path is emptied.
  void Close();

  // The first entry that matches `word` in search mode `mode`, decoded to
  // `level`; with a null word the first entry of the dictionary. Null when
  // nothing matches or on an error (the error word tells which).
  const char* Find(const char* word, short mode, short level);
  // The entry after the current one within the current range; null at its
  // end.
  const char* FindNext(short level);
  // Decodes the current front-coded entry again when `level` is -1 (fully)
  // or above the level it was decoded to; copies the text into `buf` (of
  // `cap` bytes, cut to fit) when given. Returns the text.
  const char* GetFound(char* buf, std::size_t cap, short level);
  // In mode 2: reads every index range that the cache can hold into it.
  void LoadAllOffsets();

  // The open mode without the mark bit.
  unsigned char OpenMode() const { return m_mode & ~zq::kDicModeMarkBit; }
  // The entries are front-coded.
  bool IsFrontCoded() const;
  // The header announces an extra block of entry bodies.
  bool HasExtraBlock() const;

  // The fields, in this order; the dictionary system and the maintenance
  // engine read several of them.
  short m_id = 0;                     // position in its chain (DicSetId)
  SCString m_path;                    // the file name as given to the open
  unsigned char m_mode = 0;           // open mode; bit 7 a mark
  unsigned short m_format = 0;        // the header's format number
  std::int32_t m_modified = 0;        // the file's last-change time at the open (seconds since 1970)
  char m_language[5] = {};            // the header's language code
  char m_kind[2] = {};                // the header's kind letter
  short m_depth = 0;                  // index depth
  short m_alphabet = 0;               // index alphabet size
  std::int32_t m_remaining = 0;       // bytes of the current range not yet read from the file
  std::int32_t m_indexOffset = 0;     // the index: the end of the entry area
  std::int32_t m_firstEntry = 0;      // the first entry
  SCFile m_file;                      // the open file
  std::int32_t m_blockSize = kDicBlockSize;
  std::int32_t m_position = 0;        // file offset where the current range begins
  unsigned char m_flags = 0;          // the header's flags
  char* m_start = nullptr;            // current entry in the buffer: its first byte,
  char* m_end = nullptr;              //   the byte after it,
  char* m_next = nullptr;             //   and where the following one begins (null: none)
  char m_text[zq::kDicTextSize] = {};  // the current entry's text
  // The scan of a front-coded range; it keeps the current entry in stored
  // form, as long as any entry text.
  CDicStenoReader m_steno;
  short m_length = 0;                 // length of m_text for plain entries
  char* m_block = nullptr;            // the block buffer: kDicBlockSize + kDicBlockSlack bytes
  char* m_buffer = nullptr;           // the buffer scanned: m_block or a cached block
  char* m_bufferEnd = nullptr;        // the end of the bytes in m_buffer
  char* m_extra = nullptr;            // the extra block (one NUL behind it), or null
  std::int32_t m_extraOffset = 0;
  std::int32_t m_extraSize = 0;
  CDicIndex m_index{'R'};
  char m_key[zq::kDicKeySize] = {};   // the search word; '*' appended for an exact search
  short m_searchMode = 0;             // search mode of the last Find
  short m_keyLength = 0;              // length of m_key
  unsigned char m_inMemory = 0;       // 1 while the current range comes from the block cache
  short m_level = 1;                  // decoding level of the last search
  char m_password[8] = {};            // the header's scrambled password
  CDicEntry* m_entry = nullptr;       // splits and merges entries for the extra block; owned
  // The headword tables of the cached ranges, made on a range's first
  // exact search; freed with the cache.
  std::vector<std::unique_ptr<zq::DicRangeTable>> m_tables;
  // The table of each cached range asked for so far, by its offset (high
  // half) and length: null when the range can have none.
  std::unordered_map<std::uint64_t, zq::DicRangeTable*> m_rangeTables;
  // The file mapped read-only while the open mode caches ranges: a cached
  // range is its bytes in the mapping. Null when it could not be mapped;
  // ranges are then read into blocks of their own.
  const char* m_map = nullptr;
  std::size_t m_mapSize = 0;
  // The file as it was at the open: a range is taken from the mapping only
  // while the file is unchanged, since a file rewritten in place may no
  // longer have the bytes mapped.
  zq::DicFileStamp m_stamp;

 private:
  short OpenFile(const char* path);
  // Checks, after the index is read, what the header and the index promise
  // about the entry area without reading its entries: every index cell
  // inside the entries (and, for plain entries, at the line feed that
  // begins one) and the end marker where the entries end. 0, or 202 with
  // the defect set. `current`: the header is of the form our writer writes,
  // whose extra-block offset marks the end of the entry stream.
  short CheckEntryArea(bool current);
  // CheckEntryArea, once for each version of the file.
  short CheckEntryAreaOnce(bool current);
  // Frees what the open made, keeping the path and the entry object.
  void Release();
  // Whether there is a current entry.
  bool HasEntry() const;
  const char* PlainScan(const char* pattern, std::size_t length);
  const char* PlainLine();
  void TakeLine(const char* begin, const char* end);
  bool SkipLine();
  bool FillBlock(std::size_t keep);
  // The headword table of the cached block being searched, or null.
  zq::DicRangeTable* RangeTable(const char* seed, std::size_t seedLength);
  const char* FrontScan();
  const char* FrontNext();
  const char* Decode(short level);
  void ResolveExtra();
  char* CachedRange();
  void CacheCurrentCell();
  char* ReadRange(long offset, long size);
  // The range in the mapping of the file, or null (no mapping, a range
  // outside it, or a file changed since the open).
  char* MappedRange(long offset, long size);
};

extern "C" {

// Creates a dictionary object for `path` and opens it in `mode`. Null on
// any error, with the error word set (196 when the object cannot be made).
ZQDIC_API CDic* DicOpen(const char* path, short mode);
// Closes and destroys the dictionary; null is ignored.
ZQDIC_API void DicClose(CDic* dic);

// CDic::Find, CDic::FindNext; null for a null dictionary.
ZQDIC_API const char* DicFind(CDic* dic, const char* word, short mode, short level);
ZQDIC_API const char* DicFindNext(CDic* dic, short level);
// CDic::GetFound with a buffer of unknown size: `buf` must hold
// zq::kDicTextSize bytes. Null for a null dictionary.
ZQDIC_API const char* DicGetFound(CDic* dic, char* buf, short level);

// Searches the word held in `buf` with `mode` at level 2 and copies the
// entry into `buf`, which must hold zq::kDicTextSize bytes. Returns the
// error word: 0 found, 204 nothing found or a null dictionary.
ZQDIC_API short DicGetEntry(CDic* dic, char* buf, short mode);
// Opens `path` in mode 0, does DicGetEntry and closes it again. Returns the
// error word (196 when the object cannot be made).
ZQDIC_API short DicOpenGetEntry(const char* path, char* buf, short mode);

// CDic::LoadAllOffsets; null is ignored.
ZQDIC_API void LoadAllOffsets(CDic* dic);

// The path as given to the open; null for null.
ZQDIC_API const char* DicGetPath(CDic* dic);
// The id becomes the low 8 bits of `id`.
ZQDIC_API void DicSetId(CDic* dic, short id);
// The id; -1 for null.
ZQDIC_API short DicGetId(CDic* dic);
// The mode byte, mark included; 0 for null.
ZQDIC_API unsigned char DicGetMode(CDic* dic);
// The dictionary's entry object; null for null.
ZQDIC_API CDicEntry* DicGetEntryHandler(CDic* dic);

// The letter index of a dictionary (CDicIndex's services); -1 or nothing
// for a null dictionary.
// The length of the range of the word's first letters; -1 when the word
// cannot be looked up or its letters have no entries.
ZQDIC_API long DicSizeX(CDic* dic, const char* word);
// -1 when the word cannot be looked up in the index; callers test only that.
ZQDIC_API long DicOffsetX(CDic* dic, const char* word);
// Always -1.
ZQDIC_API long DicLetterOffsetX(CDic* dic, char c);
// 0 for the character 0, else -1.
ZQDIC_API long DicLetterNumberX(CDic* dic, char c);
// Writes every non-empty index cell to `out` as a text line.
ZQDIC_API void PrintAllOffsets(CDic* dic, SCFile* out);
}

// The same as DicGetFound, DicGetEntry and DicOpenGetEntry with the size of
// `buf` given: an entry longer than the buffer is cut to fit.
ZQDIC_API const char* DicGetFound(CDic* dic, char* buf, std::size_t cap, short level);
ZQDIC_API short DicGetEntry(CDic* dic, char* buf, std::size_t cap, short mode);
ZQDIC_API short DicOpenGetEntry(const char* path, char* buf, std::size_t cap, short mode);
