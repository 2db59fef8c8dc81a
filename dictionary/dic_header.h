#pragma once

// The header of a dictionary file and the checks a reader makes before it
// trusts one.
//
// A dictionary file is, in this order: the 154-byte header; the entries
// from `firstEntry`, sorted by headword, either as lines (each preceded by
// a line feed) or front-coded; the end marker (two line feeds, or 00 00 1A
// after front-coded entries); the optional extra block of entry bodies at
// `extraOffset`; the letter index at `indexOffset`, reaching to the end of
// the file. Numbers are little-endian and the header has no padding.
//
// Two older header forms are still read: an intermediate one with the same
// layout and an older signature, taken as it stands, and the oldest, a
// 124-byte header converted in memory (DicUpgradeHeader). Files are never
// rewritten in an older form.

#include <cstddef>
#include <cstdint>

#include "common/little_endian.h"
#include "dictionary/zqdic_api.h"

class SCFile;

#pragma pack(push, 1)
// The header at the start of every dictionary file.
struct tagDIC_FILE_HEADER {
  char signature[48];     // the current signature text: 44 characters, blank-padded, then four zero bytes
  char id[8];             // identifier; no NUL when all 8 bytes are used
  char language[5];       // "ENRU", "RUEN", "DERU", "RUDE", "FRRU", "RUFR", or "EN", "RU", "DE", "FR"; NUL-ended
  char kind[2];           // kind letter and NUL: 'C' two-language, 'G' one-language, 'S', 'T', 'H'
  char description[40];   // free text; no NUL when all 40 bytes are used
  unsigned char eofMark;  // 0x1A
  char password[8];       // scrambled by DicPwSet; all zero for none
  char access;            // access letter, 0 when unset; not interpreted by the library
  zq::LittleEndianField<std::uint16_t> format;        // up to 538 plain entries; from 539 `flags` counts
  zq::LittleEndianField<std::uint16_t> indexDepth;    // 2, 3 or 5 (anything else counts as 2)
  zq::LittleEndianField<std::uint16_t> alphabetSize;  // 32 Russian, 26 English, 43 Latin with accents
  zq::LittleEndianField<std::int32_t> indexOffset;    // the letter index; 0 for none
  zq::LittleEndianField<std::uint32_t> firstEntry;    // 154 (124 in an upgraded oldest header)
  zq::LittleEndianField<std::uint32_t> fileLength;    // length of the file as written
  zq::LittleEndianField<std::uint32_t> time;          // when written, seconds since 1970
  zq::LittleEndianField<std::uint32_t> entryCount;    // entries written
  zq::LittleEndianField<std::uint16_t> checksum;      // header byte sum (zq_dict_set_csd), or 0 in files written before it was kept
  unsigned char flags;                                // bit 0 front-coded entries, bit 1 extra block
  zq::LittleEndianField<std::uint32_t> extraOffset;   // the extra block (right after the end marker)
  zq::LittleEndianField<std::uint32_t> recordCount;   // 8-byte records of a depth-5 index
  zq::LittleEndianField<std::uint32_t> extraSize;     // bytes of the extra block; 0 for none
};
#pragma pack(pop)

static_assert(sizeof(tagDIC_FILE_HEADER) == 154, "the dictionary header is 154 bytes");
// Every field stands where the file has it.
static_assert(offsetof(tagDIC_FILE_HEADER, id) == 48);
static_assert(offsetof(tagDIC_FILE_HEADER, language) == 56);
static_assert(offsetof(tagDIC_FILE_HEADER, kind) == 61);
static_assert(offsetof(tagDIC_FILE_HEADER, description) == 63);
static_assert(offsetof(tagDIC_FILE_HEADER, eofMark) == 103);
static_assert(offsetof(tagDIC_FILE_HEADER, password) == 104);
static_assert(offsetof(tagDIC_FILE_HEADER, access) == 112);
static_assert(offsetof(tagDIC_FILE_HEADER, format) == 113);
static_assert(offsetof(tagDIC_FILE_HEADER, indexDepth) == 115);
static_assert(offsetof(tagDIC_FILE_HEADER, alphabetSize) == 117);
static_assert(offsetof(tagDIC_FILE_HEADER, indexOffset) == 119);
static_assert(offsetof(tagDIC_FILE_HEADER, firstEntry) == 123);
static_assert(offsetof(tagDIC_FILE_HEADER, fileLength) == 127);
static_assert(offsetof(tagDIC_FILE_HEADER, time) == 131);
static_assert(offsetof(tagDIC_FILE_HEADER, entryCount) == 135);
static_assert(offsetof(tagDIC_FILE_HEADER, checksum) == 139);
static_assert(offsetof(tagDIC_FILE_HEADER, flags) == 141);
static_assert(offsetof(tagDIC_FILE_HEADER, extraOffset) == 142);
static_assert(offsetof(tagDIC_FILE_HEADER, recordCount) == 146);
static_assert(offsetof(tagDIC_FILE_HEADER, extraSize) == 150);

namespace zq {

// Sizes and marks of the file format.
inline constexpr std::size_t kDicHeaderSize = sizeof(tagDIC_FILE_HEADER);
inline constexpr std::size_t kDicOldestHeaderSize = 124;  // the oldest form's header and first entry
inline constexpr std::size_t kDicSignatureLength = 44;    // significant characters of the signature field
inline constexpr unsigned char kDicEofMark = 0x1A;
// From this format number on the header's flags are honoured.
inline constexpr unsigned short kDicFlagsFormat = 539;
// Header flags.
inline constexpr unsigned char kDicFlagFrontCoded = 0x01;
inline constexpr unsigned char kDicFlagExtraBlock = 0x02;

}  // namespace zq

// The header forms, for DicHeaderSignature and the readers.
enum DicHeaderForm : short {
  kDicHeaderCurrent = 0,       // the form every writer writes
  kDicHeaderIntermediate = 1,  // same layout, older signature; read as it stands
  kDicHeaderOldest = 2,        // 124 bytes; upgraded in memory
};

extern "C" {

// The signature text of a form: the 44 characters of the current and the
// intermediate forms, the 40 of the oldest, each blank-padded and
// NUL-ended; null for any other form.
ZQDIC_API const char* DicHeaderSignature(short form);

// The alphabet size of a dictionary language: 32 when the code begins with
// 'R', 26 with 'E', 43 for every other code (also an empty or null one).
ZQDIC_API unsigned short DicHeaderAlphabetSize(const char* language);

// What a writer puts into the header of a new file before its entries: the
// current signature, eofMark, language and kind (copied with their NUL),
// access, format, indexDepth, the alphabet size of the language, flags,
// firstEntry 154, and 0 in indexOffset, fileLength and entryCount. The
// other fields keep what the header held.
ZQDIC_API void DicHeaderStart(tagDIC_FILE_HEADER* header, const char* language, const char* kind, char access,
                              unsigned short format, unsigned short depth, unsigned char flags);

// Reads and checks the header of a closed dictionary file. Clears errno
// and the error word, then opens the file for reading (others may read);
// with a header buffer reads 154 bytes and checks them as the current form
// only (older forms fail). With `time` too, it receives the file's
// last-change time, or the header's `time` when the file's status cannot
// be read. A null header only tests that the file opens. The buffer is
// filled only when the header is valid. Returns the error word: 0, 195 when
// the file cannot be opened, 202 for a short or wrong header.
ZQDIC_API short DicHeaderOpen(const char* path, tagDIC_FILE_HEADER* header, std::uint32_t* time);

// Rewrites the properties of a closed dictionary file in its header:
// description (up to 40 characters) and id (up to 8) with zero padding when
// not null, the access letter when access is not 0, the password, scrambled,
// when not null; the header's sum is stored anew. The header must pass DicHeaderOpen first (a file that does
// not is left untouched). Returns the error word: 0, or 195, 202 as
// DicHeaderOpen, 195 when the file cannot be opened for writing or the
// header cannot be written whole.
ZQDIC_API short DicHeaderSetProperties(const char* path, const char* description, const char* id, short access,
                                       const char* password);

// The 16-bit sum of the header's bytes 0 to 151 without the two bytes of
// the checksum field itself, so that a stored sum can be verified. 0 for a
// null header.
ZQDIC_API unsigned short zq_dict_set_csd(const tagDIC_FILE_HEADER* header);
// 1 when that sum equals the header's checksum field, else 0 (also for null).
ZQDIC_API short zq_dict_chk_csd(const tagDIC_FILE_HEADER* header);

// Recognises the two older forms in the 154 bytes read from a file's start:
// the oldest is converted in place into the current form (format 256,
// firstEntry 124, no password, flags, extra block or records) and gives 1,
// unless its version word is not 256 (0, header unchanged); the
// intermediate gives 1 unchanged; anything else 0.
ZQDIC_API short DicUpgradeHeader(tagDIC_FILE_HEADER* header);

// Checks a header image: `bytes` are the first `count` bytes of a file of
// `fileLength` bytes. The signature must be the current one, compared as a
// text of at most 48 characters, or, when `olderForms` is not 0, the first
// 44 characters of the current one or an older form (upgraded here). Then
// the sizes and offsets must lie within the file and not overlap: the
// recorded length at most the actual one; the index offset 0 or from the
// end of the header to the file's end; the first entry after the header
// and not beyond the entry area; the extra block, where the format and
// flags make one, inside the entry area's end; the records of a depth-5
// index inside the file. A header of the current form whose checksum field
// is not 0 must match its sum (zq_dict_chk_csd). On success the header (upgraded) is copied to
// `header` when not null and the result is 0; otherwise 202 and the error
// word and its defect (dictionary/dic_error.h) are set.
ZQDIC_API short DicHeaderCheck(const void* bytes, std::size_t count, unsigned long fileLength, short olderForms,
                               tagDIC_FILE_HEADER* header);
}

// Reads the header from the start of an open file and checks it against the
// file's length as DicHeaderCheck does; the file is left after the header.
// 0, or 202 when fewer than 154 bytes can be read or the header is wrong
// (the error word is set). The open of a dictionary reads with older forms
// accepted; DicHeaderOpen without.
ZQDIC_API short DicHeaderRead(SCFile& file, short olderForms, tagDIC_FILE_HEADER* header);
