#pragma once

// The writer of dictionary files: every dictionary the system writes, the
// maintenance engine's and the test fixtures', goes through these two
// classes, so the file layout described in dictionary/dic_header.h is made
// in one place.
//
// CDicEntryStream writes the entry stream one entry at a time: it records
// each entry in the letter index at the position where it goes and writes
// it plain (a line feed, then the text) or front-coded; End writes the end
// marker. The stream collects its bytes in blocks, so nothing else may
// write to the file between Begin and End.
//
// CDicWriter writes a whole file around it:
//
//   CDicWriter w;
//   DicHeaderStart(&h, "ENRU", "C", 'W', 538, 3, 0);
//   w.Start(file, h, false, false);      // header placeholder, index
//   for (...) w.Put(entry);              // sorted entries
//   w.Finish(true);                      // end marker, extra block, index
//   ... set the header's properties ...
//   DicWriteHeader(file, h);             // the final header at offset 0
//
// Entries arrive sorted; the writer does not sort. Entries of a front-coded
// dictionary that cannot be front-coded are refused (Put gives 0), so a
// stream is never half plain and half coded.

#include <cstddef>
#include <string>

#include "common/sc_file.h"
#include "dictionary/dic_header.h"
#include "dictionary/dic_index.h"
#include "dictionary/dic_steno.h"
#include "dictionary/zqdic_api.h"

// The entry stream of one dictionary, written entry by entry.
class ZQDIC_API CDicEntryStream {
 public:
  // Puts the stream at the file's current position (the first-entry
  // offset), recording entries in `index`. kindS: the headwords alone are
  // indexed and, front-coded, stored.
  void Begin(SCFile& file, CDicIndex& index, bool frontCoded, bool kindS);
  // Writes one entry. 1 written; 0 left out (no valid indexed word begin, or
  // a front-coded text that cannot be coded); -1 when the file took fewer
  // bytes. `indexText` is what is indexed and, for kind S, stored (the
  // headword); null means the entry itself.
  int Put(const char* entry, const char* indexText = nullptr);
  // The end marker: 00 00 1A after front-coded entries, else two line
  // feeds. false on a short write.
  bool End();
  bool IsFrontCoded() const { return frontCoded_; }

 private:
  // Writes the bytes collected; false on a short write.
  bool Flush();

  SCFile* file_ = nullptr;
  CDicIndex* index_ = nullptr;
  bool frontCoded_ = false;
  bool kindS_ = false;
  long position_ = 0;  // file position of the first byte collected
  bool failed_ = false;
  CGenSteno coder_;
  std::string pending_;  // bytes not yet written
  char block_[kDicEntryTextMax + 2] = {};
};

// A whole dictionary file.
class ZQDIC_API CDicWriter {
 public:
  CDicWriter() = default;
  CDicWriter(const CDicWriter&) = delete;
  CDicWriter& operator=(const CDicWriter&) = delete;

  // Starts the file, which is open for writing and empty: the header is
  // written as a placeholder (header.firstEntry bytes: the header itself,
  // zero-filled beyond its 154 bytes) and the index is made from its
  // language, kind, alphabet size, depth and format. frontCoded takes effect
  // from format 539 on (below it the reader takes every stream as plain);
  // extraBlock only with front coding and not for kind S (the reader
  // resolves extra-block offsets only in coded streams). From format 539 on
  // the header's flags are set to what is written. 0, 195 on a
  // short write, 196 when the index cannot be made.
  short Start(SCFile& file, tagDIC_FILE_HEADER& header, bool frontCoded, bool extraBlock);
  // One entry, in sorted order: 1 written, 0 left out, -1 a short write.
  // With an extra block the entry's body goes there and its offset, in
  // lower-case hexadecimal, takes its place.
  int Put(const char* entry);
  // End marker, extra block, index (when `writeIndex`); the header's entry
  // count, extra-block offset and size, index offset, record count and file
  // length are set. 0, or 195 on a short write. The header is not written:
  // the caller sets its properties and calls DicWriteHeader.
  short Finish(bool writeIndex = true);

  long GetCount() const { return count_; }
  bool IsFrontCoded() const { return stream_.IsFrontCoded(); }
  const std::string& GetExtra() const { return extra_; }
  CDicIndex& GetIndex() { return index_; }

 private:
  bool Write(const void* bytes, std::size_t n);

  SCFile* file_ = nullptr;
  tagDIC_FILE_HEADER* header_ = nullptr;
  CDicIndex index_{'W'};
  CDicEntryStream stream_;
  bool kindS_ = false;
  bool extraBlock_ = false;
  long count_ = 0;
  std::string extra_;
  char moved_[kDicEntryTextMax + 24] = {};
  char headword_[kDicEntryTextMax + 1] = {};
};

// Writes the 154-byte header at offset 0, its sum stored in its checksum
// field, and leaves the file there. false on a short write.
ZQDIC_API bool DicWriteHeader(SCFile& file, const tagDIC_FILE_HEADER& header);

// The entry with its body moved into the extra block, as a dictionary with
// an extra block stores it: the body (after the class letter and a leading
// [grammar] group, up to a backslash) is appended to `extra` with a NUL and
// its offset in lower-case hexadecimal takes its place: "cat*N[gram]кот\ref"
// with 31 bytes of extra block becomes "cat*N[gram]1f\ref". An entry without
// a body is copied unchanged. out holds outSize bytes; false when the result
// does not fit (out is then empty and extra unchanged).
ZQDIC_API bool DicMoveBodyToExtra(const char* entry, std::string& extra, char* out, std::size_t outSize);
