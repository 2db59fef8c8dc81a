#pragma once

// Front coding of a dictionary's entry stream: each entry keeps only the
// characters that differ from the entry before it.
//
// The stream: every entry is one count byte N (0 to 63), the number of
// leading characters it shares with the previous entry, followed by its
// remaining characters, each stored with its top bit flipped (XOR 0x80), so
// that every stored character is 64 or more and the next byte below 64
// begins the next entry. The first entry is coded against the one-character
// text 0xDF. The stream ends with 00 00 1A: an empty pseudo-entry, then a
// count byte 0 followed by 0x1A.
//
// Characters 0x80 to 0xBF (ё Ё œ Œ, typographic quotes and dashes among
// them) would store as 0x00 to 0x3F and read as count bytes: such a text
// cannot be front-coded. The coder refuses it, and a dictionary that holds
// one is written plain.
//
// CGenSteno codes entries for a writer; CDicStenoReader scans a range of the
// stream for a search key and steps from entry to entry, reading the range
// from the file block by block. The end of the bytes in hand is kept beside
// the buffer, never as a marker inside it, so no entry text can be mistaken
// for the end of a block.

#include <cstddef>

#include "common/cp_literal.h"
#include "common/sc_file.h"
#include "dictionary/zqdic_api.h"

class CDicIndex;

// Bytes of one read from a dictionary file, and the room after them in a
// block buffer, which holds kDicBlockSize + kDicBlockSlack bytes.
inline constexpr std::size_t kDicBlockSize = 2048;
inline constexpr std::size_t kDicBlockSlack = 256;
// The longest entry text, without its NUL.
inline constexpr std::size_t kDicEntryTextMax = 2048;
// A stored byte below this is a count byte.
inline constexpr unsigned char kStenoCountLimit = 64;
// The longest shared prefix a count byte gives.
inline constexpr unsigned char kStenoMaxShared = 63;
// A stored character is the character with this bit flipped.
inline constexpr unsigned char kStenoFlip = 0x80;
// The first entry is coded against this one-character text: ß of
// Windows-1252, the same byte as Я of Windows-1251; no headword begins with
// either.
inline constexpr unsigned char kStenoStartChar = zq::cp1252(U'ß');
// The byte after a count byte 0 that ends the data.
inline constexpr unsigned char kStenoEndMark = 0x1A;
// The end of a front-coded stream.
inline constexpr unsigned char kStenoStreamEnd[3] = {0, 0, kStenoEndMark};
// What CodeOrfo returns for a text it cannot code.
inline constexpr short kStenoRefused = -1;

// The front coder of a dictionary writer.
class ZQDIC_API CGenSteno {
 public:
  // Ready for the first entry (Start).
  CGenSteno();
  virtual ~CGenSteno();

  // Restarts the coder before the first entry of a dictionary: the previous
  // text becomes 0xDF, and the refusal mark is cleared.
  void Start();
  // Codes text against the previous one into out: the count byte and the
  // remaining characters with their top bit flipped, then a NUL that is not
  // counted. Returns the number of bytes to write; 0 for a null or empty text
  // (out empty, nothing to write). A text that cannot be front-coded (a
  // character 0x80 to 0xBF, or longer than kDicEntryTextMax) gives
  // kStenoRefused, out empty and the refusal mark set; the previous text
  // stays as it was in both cases. out holds strlen(text) + 2 bytes.
  short CodeOrfo(const char* text, char* out);
  // The same into outSize bytes; a result that does not fit is refused too
  // (without the refusal mark, as the text itself could be coded).
  short CodeOrfo(const char* text, char* out, std::size_t outSize);

  // Whether a text can be front-coded.
  static bool IsCodable(const char* text);
  // Whether CodeOrfo has refused a text since Start: the stream being
  // written is then not complete and the dictionary is to be written plain.
  bool HasRefused() const { return m_refused; }
  // The suffix length of the last coded text, and that text.
  short GetLength() const { return m_length; }
  const char* GetPrevious() const { return m_previous; }

 private:
  short m_length = 0;
  char m_previous[kDicEntryTextMax + 1] = {};
  std::size_t m_previousLength = 0;
  bool m_refused = false;
};

// A range of a front-coded stream being read: from the file, a block at a
// time into the caller's block buffer, or whole from memory (a cached block).
// The current entry is kept in stored form (top bits flipped) until Decode.
class ZQDIC_API CDicStenoReader {
 public:
  CDicStenoReader() = default;
  virtual ~CDicStenoReader() = default;
  CDicStenoReader(const CDicStenoReader&) = delete;
  CDicStenoReader& operator=(const CDicStenoReader&) = delete;

  // A range of `remaining` bytes that begins at the file's current position:
  // its first block goes into `block` (capacity bytes, normally
  // kDicBlockSize + kDicBlockSlack). 0, 195 when the file gives
  // fewer bytes than asked, 200 without a buffer.
  short BeginFile(SCFile& file, unsigned char* block, std::size_t capacity, long remaining);
  // A range held whole in memory: `size` bytes at data.
  void BeginMemory(const unsigned char* data, std::size_t size);

  // The key scan: the first entry of the range whose stored text begins with
  // the key (stored form; an exact search of a two-language dictionary ends
  // it with the stored '*'). Headwords alone (kind 'S') stand in the order
  // of their texts, so that scan stops as soon as they have passed the key,
  // and an exact search takes only an entry equal to the key; whole entries
  // are ordered by their keys, which a word combination cuts at its first
  // blank, so their scan goes on to the end of the range.
  // true when found; false when not, or on a read error or a broken stream
  // (GetError).
  bool FindKey(const char* key, std::size_t keyLength, bool kindS, bool exact);
  // The first entry of a range that begins at the dictionary's first entry.
  bool First();
  // The next-entry scan: the entry after the current one; false at the end
  // of the data or of the range, or on an error.
  bool Next();

  bool HasEntry() const { return m_has; }
  // The current entry's stored text (NUL-terminated) and its length.
  const char* GetStored() const { return m_work; }
  std::size_t GetStoredLength() const { return m_workLength; }
  // The current entry's text into out (outSize bytes, with its NUL); out,
  // or null when there is no entry or it does not fit.
  char* Decode(char* out, std::size_t outSize) const;

  // 0, or the error that ended the last scan (202 a broken stream, 195 a
  // short read, 200 no buffer); the library's error word holds it too.
  short GetError() const { return m_error; }
  // Bytes of the range not yet read from the file.
  long GetRemaining() const { return m_remaining; }

  // The stored form of a plain text into out (outSize bytes, with a NUL):
  // its length, or -1 when a character cannot be stored or it does not fit.
  static int StoreText(const char* text, char* out, std::size_t outSize);

 private:
  // Whether the byte at m_cur + ahead is in hand, reading on when the range
  // goes on in the file.
  bool Have(std::size_t ahead = 0);
  // Moves the current entry to the front of the block and reads on behind it.
  bool Refill();
  // Whether a count byte 0 at m_cur ends the data.
  bool AtEndOfData();
  // Skips the characters of the current entry up to the next count byte.
  void SkipCharacters();
  bool Fail(short error);
  bool Found(const char* key, std::size_t keyLength);

  SCFile* m_file = nullptr;
  unsigned char* m_block = nullptr;
  std::size_t m_capacity = 0;
  long m_remaining = 0;
  const unsigned char* m_buffer = nullptr;  // the bytes in hand
  std::size_t m_length = 0;                 // how many
  std::size_t m_entry = 0;  // count byte of the entry being read
  std::size_t m_cur = 0;    // scan position
  std::size_t m_start = 0;  // the current entry's characters after the key
  std::size_t m_end = 0;    // the count byte after the current entry
  bool m_has = false;
  short m_error = 0;
  char m_work[kDicEntryTextMax + 1] = {};
  std::size_t m_workLength = 0;
};

// Writes the entry stream of a dictionary at the file's current position,
// which is the dictionary's first-entry offset: every entry that passes
// IsValidWordBegin is recorded in the index (under its headword for kind 'S')
// and written, then the end marker. Entries come sorted. The stream is
// front-coded when that is asked for and every entry can be (kind 'S' codes
// the headwords); otherwise it is written plain, each entry after a line feed
// and two line feeds at the end. headwords may be null unless kindS. The
// entries written, or -1 when the file takes fewer bytes; *frontCoded tells
// the form written, for the header's flags.
ZQDIC_API long DicWriteEntryStream(SCFile& file, CDicIndex& index, const char* const* entries,
                                   const char* const* headwords, long count, bool kindS, bool wantFrontCoded,
                                   bool* frontCoded);
