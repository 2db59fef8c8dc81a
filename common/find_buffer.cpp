/*
 * Keeps a word list as one NUL-terminated text in a heap block and does its work on that text with
 * plain string searches. GetBuffer allocates the block on first use, and the methods that fill the
 * list go through it, so m_list is valid before Fits and Append run. Look-ups pass through Find to
 * FindWordInBuffer, which needs an LF before a line; Clear, Load and SetBuffer therefore put CR LF
 * in front. ChangeWord reads the list through an index rebuilt on each call, so edits need not be
 * reported to it.
 */
#include "common/find_buffer.h"

#include <array>
#include <cstring>
#include <vector>

#include "common/char_class.h"
#include "common/misc_heap.h"
#include "common/sc_file.h"
#include "platform/fs.h"

namespace {

constexpr char kCrLf[] = "\r\n";

// Copies n characters to out, cut to outSize - 1 when sized; always
// NUL-terminated.
void CopyField(const char* text, std::size_t n, char* out, std::size_t outSize, bool sized) {
  // Size 0 must leave before outSize - 1, which would wrap to a huge value. Without sized, out
  // must hold n + 1 bytes.
  if (sized) {
    if (outSize == 0) return;
    if (n > outSize - 1) n = outSize - 1;
  }
  std::memcpy(out, text, n);
  out[n] = '\0';
}

bool AllSpace(const char* text) {
  for (; *text; ++text)
    if (!_isspace(static_cast<unsigned char>(*text))) return false;
  return true;
}

// out is emptied before line is looked at, so a null or ended line leaves an empty string there.
// The skipped LF lets Walk pass its position as it is.
char* WordFor(const char* line, char* out, std::size_t outSize, bool sized) {
  if (!out || (sized && outSize == 0)) return nullptr;
  *out = '\0';
  if (!line) return nullptr;
  if (*line == '\n') ++line;
  // The end of the text gives null, but an empty line inside the list gives an empty word, because
  // strcspn returns 0 at its CR.
  if (!*line) return nullptr;
  CopyField(line, std::strcspn(line, "=\r\n"), out, outSize, sized);
  return out;
}

char* WordTo(const char* line, char* out, std::size_t outSize, bool sized) {
  if (!out || (sized && outSize == 0)) return nullptr;
  *out = '\0';
  if (!line) return nullptr;
  if (*line == '\n') ++line;
  // Only this line's '=' counts: a later line's is another entry's.
  std::size_t length = std::strcspn(line, "\r\n");
  const char* eq = static_cast<const char*>(std::memchr(line, '=', length));
  if (!eq) return nullptr;
  ++eq;
  // For "ab=cd" length is 5 and eq now stands at offset 3, so 2 characters are copied.
  CopyField(eq, static_cast<std::size_t>(line + length - eq), out, outSize, sized);
  return out;
}

// One word=replacement line of a list.
struct Entry {
  // The pointers lead into the list's own text, which has no NUL after a word, hence the lengths.
  // They hold only until the list is changed or freed.
  const char* word;
  std::size_t wordLength;
  const char* replacement;
  std::size_t replacementLength;
};

// The entries of a list, grouped by the first byte of their word and kept in
// list order within a group, so that each position of a text tries only
// the entries that can match there. Reused between calls.
struct EntryIndex {
  std::vector<Entry> entries;
  std::vector<Entry> sorted;
  // The entries of byte b are those from start[b] up to, not including, start[b + 1]; the 257th
  // element closes the group of byte 255.
  std::array<int, 257> start{};

  void Build(const char* text) {
    entries.clear();
    for (const char* line = text; *line;) {
      std::size_t length = std::strcspn(line, "\r\n");
      const char* eq = static_cast<const char*>(std::memchr(line, '=', length));
      // A line that begins with '=' is left out: its empty word would match without moving Change
      // forward, and the loop there would not end.
      if (eq && eq > line)
        entries.push_back({line, static_cast<std::size_t>(eq - line), eq + 1,
                           static_cast<std::size_t>(line + length - eq - 1)});
      line += length;
      while (*line == '\r' || *line == '\n') ++line;
    }
    start.fill(0);
    // A counting sort. Each count goes one place up, so that the running sum turns start[b] into
    // the number of entries with a smaller first byte. The words b1, a, b2 give start['a'] = 0,
    // start['b'] = 1 and start['c'] = 3.
    for (const Entry& e : entries) ++start[static_cast<unsigned char>(e.word[0]) + 1];
    for (int b = 0; b < 256; ++b) start[b + 1] += start[b];
    sorted.resize(entries.size());
    std::array<int, 256> next{};
    for (int b = 0; b < 256; ++b) next[b] = start[b];
    // next[b] is the free slot of group b. Taking the entries in list order keeps that order
    // within a group: a, b1, b2 in the example.
    for (const Entry& e : entries) sorted[next[static_cast<unsigned char>(e.word[0])]++] = e;
  }
};

// Makes one pass over src. A replacement is not scanned again, because s moves on in src only. src
// and dst must not overlap, since dst is written while src is still being read.
char* Change(CFindBuffer* list, const char* src, char* dst, std::size_t dstSize, bool sized) {
  if (!dst || (sized && dstSize == 0)) return nullptr;
  const char* text = list ? list->GetBuffer() : nullptr;
  // One per thread, so that calls on different threads do not share it and the vectors keep their
  // capacity. Build drops the old entries, whose pointers may be stale.
  thread_local EntryIndex index;
  index.Build(text ? text : "");
  char* out = dst;
  char* const limit = sized ? dst + dstSize - 1 : nullptr;  // the last byte is the NUL's
  auto put = [&](const char* s, std::size_t n) {
    // With dstSize 7 and "a " written, 4 bytes are left before limit, so the 5 of "color" are
    // refused as a whole.
    if (limit && n > static_cast<std::size_t>(limit - out)) return false;
    std::memcpy(out, s, n);
    out += n;
    return true;
  };
  for (const char* s = src ? src : ""; *s;) {
    unsigned char first = static_cast<unsigned char>(*s);
    const Entry* match = nullptr;
    // The first entry in list order wins, not the longest: with col=KOL ahead of colour=color,
    // "colour" would become "KOLour".
    for (int i = index.start[first]; i < index.start[first + 1]; ++i) {
      const Entry& e = index.sorted[i];
      // strncmp stops at the NUL of src, so a word longer than the rest of src does not read past
      // it.
      if (std::strncmp(s, e.word, e.wordLength) == 0) {
        match = &e;
        break;
      }
    }
    bool fitted = match ? put(match->replacement, match->replacementLength) : put(s, 1);
    if (!fitted) {
      *out = '\0';
      return nullptr;
    }
    s += match ? match->wordLength : 1;
  }
  *out = '\0';
  return dst;
}

}  // namespace

CFindBuffer::CFindBuffer(short tag) : m_tag(tag) {}

CFindBuffer::~CFindBuffer() { Free(); }

short CFindBuffer::Free() {
  zq_misc_free(m_buffer);
  m_buffer = m_list = m_position = nullptr;
  m_size = 0;
  m_modified = 0;
  m_corrected = 0;
  return 0;
}

short CFindBuffer::Allocate(unsigned short size) {
  if (m_buffer) return 1;
  if (size == 0) size = kFindBufferSize;
  // This holds CR LF and NUL, and keeps m_size - 3u in Load from wrapping.
  if (size < 8) size = 8;
  m_buffer = static_cast<char*>(zq_misc_malloc(size));
  if (!m_buffer) return 0;
  m_size = size;
  m_list = m_buffer;
  // sizeof kCrLf is 3, so the NUL is copied too.
  std::memcpy(m_list, kCrLf, sizeof kCrLf);
  m_position = nullptr;
  return 1;
}

char* CFindBuffer::GetBuffer() {
  if (!m_buffer && !Allocate()) return nullptr;
  return m_buffer;
}

char* CFindBuffer::Clear() {
  if (!GetBuffer()) return nullptr;
  m_list = m_buffer;
  std::memcpy(m_list, kCrLf, sizeof kCrLf);
  // The old position belongs to the old text; Next gives null until First starts a new walk.
  m_position = nullptr;
  return m_list;
}

// Both bounds are needed: at the default size kFindListLimit is met first, in a small block m_size
// is. In 32 bytes an empty list (2) plus "key=", 40 characters and CR LF (46) would need 49 with
// the NUL.
bool CFindBuffer::Fits(std::size_t extra) const {
  std::size_t length = std::strlen(m_list);
  return length + extra < static_cast<std::size_t>(kFindListLimit) && length + extra + 1 <= m_size;
}

void CFindBuffer::Append(const char* text, std::size_t n) {
  char* end = m_list + std::strlen(m_list);
  std::memcpy(end, text, n);
  end[n] = '\0';
}

short CFindBuffer::Load(const char* name) {
  if (!name || !*name || !GetBuffer()) return kFindBufferNoBuffer;
  // The file is read aside, so that a failure leaves the present list.
  char* scratch = static_cast<char*>(zq_misc_malloc(m_size));
  if (!scratch) return kFindBufferNoBuffer;
  std::memcpy(scratch, kCrLf, 2);
  // Room for the final CR LF and NUL that replace the file's trailing space.
  short result = _LoadBuffer(name, scratch + 2, m_size - 3u);
  if (result == kFindBufferOk) {
    // The length is taken from the text, so a NUL inside the file ends the list there.
    std::size_t length = std::strlen(scratch);
    // An empty file leaves just the CR LF in front. For a blank file the trimming removes that one
    // as well, and the copy below puts it back.
    if (length > 2) {
      while (length > 0 && _isspace(static_cast<unsigned char>(scratch[length - 1]))) --length;
      std::memcpy(scratch + length, kCrLf, sizeof kCrLf);
    }
    Clear();
    std::memcpy(m_list, scratch, std::strlen(scratch) + 1);
    m_modified = 0;
  }
  zq_misc_free(scratch);
  return result;
}

short CFindBuffer::Save(const char* name) {
  if (!name || !*name) return kFindBufferNoBuffer;
  if (!GetBuffer()) return 1;
  short result = _SaveBuffer(name, m_list);
  if (result == kFindBufferOk) m_modified = 0;
  return result;
}

short CFindBuffer::SetBuffer(const char* text) {
  if (!text) return 0;
  std::size_t n = std::strlen(text);
  if (n >= static_cast<std::size_t>(kFindListLimit) || !GetBuffer()) return 0;
  std::size_t offset = (text[0] == '\r' && text[1] == '\n') ? 0 : 2;
  if (offset + n + 1 > m_size) return 0;
  m_list = m_buffer;
  // The text may lie in this very buffer.
  std::memmove(m_list + offset, text, n + 1);
  // Written after the move, because text may lie where these two bytes go.
  if (offset) std::memcpy(m_list, kCrLf, 2);
  m_position = nullptr;
  m_modified = 1;
  return 1;
}

// Without a block the search gets null and finds nothing; a look-up does not allocate.
char* CFindBuffer::Find(const char* word, short mode) { return FindWordInBuffer(m_buffer ? m_list : nullptr, word, mode); }

short CFindBuffer::Find(const char* word) { return Find(word, 0) ? 1 : 0; }

short CFindBuffer::Add(const char* word) {
  if (!word || !*word) return 0;
  if (!GetBuffer()) return -1;
  // This comes before the size checks, so a word already in a full list still gives 1.
  if (Find(word, 0)) return 1;
  std::size_t n = std::strlen(word);
  if (n >= static_cast<std::size_t>(kFindAddWordLimit) || !Fits(n + 2)) return 0;
  if (AllSpace(word)) return 0;
  Append(word, n);
  Append(kCrLf, 2);
  return 1;
}

short CFindBuffer::Add(const char* word, const char* to) {
  if (!word || !*word) return 0;
  if (!GetBuffer()) return -1;
  if (Find(word, 0)) return 1;
  if (!to) to = "";
  std::size_t wordLength = std::strlen(word), toLength = std::strlen(to);
  // The whole line is checked, the replacement too.
  if (!Fits(wordLength + 1 + toLength + 2)) return 0;
  Append(word, wordLength);
  Append("=", 1);
  Append(to, toLength);
  Append(kCrLf, 2);
  return 1;
}

short CFindBuffer::Concat(const char* text) {
  if (!text || !*text) return 0;
  if (!GetBuffer()) return -1;
  std::size_t n = std::strlen(text);
  if (n >= static_cast<std::size_t>(kFindConcatLimit) || !Fits(n)) return 0;
  // With no line end added, whatever is appended next continues the same line.
  Append(text, n);
  return 1;
}

namespace {

char* ReplaceIn(CFindBuffer& list, short& corrected, const char* word, char* to, std::size_t toSize, bool sized) {
  if (to && (!sized || toSize > 0)) *to = '\0';
  // A null or empty word gives null here, before strlen(word) is reached.
  char* line = list.Find(word, 1);
  if (!line) return nullptr;
  // line stands on the word itself, so its length plus 1 for the '=' leads to the replacement.
  char* replacement = line + std::strlen(word) + 1;
  if (to) CopyField(replacement, std::strcspn(replacement, "\r\n"), to, toSize, sized);
  ++corrected;
  return replacement;
}

}  // namespace

char* CFindBuffer::Replace(const char* word, char* to) { return ReplaceIn(*this, m_corrected, word, to, 0, false); }

char* CFindBuffer::Replace(const char* word, char* to, std::size_t toSize) {
  return ReplaceIn(*this, m_corrected, word, to, toSize, true);
}

char* CFindBuffer::GetWordFor(const char* line, char* out) { return WordFor(line, out, 0, false); }
char* CFindBuffer::GetWordFor(const char* line, char* out, std::size_t outSize) {
  return WordFor(line, out, outSize, true);
}
char* CFindBuffer::GetWordTo(const char* line, char* out) { return WordTo(line, out, 0, false); }
char* CFindBuffer::GetWordTo(const char* line, char* out, std::size_t outSize) {
  return WordTo(line, out, outSize, true);
}

// The position moves from LF to LF. In CR LF "a=1" CR LF "b" CR LF it takes offsets 1, 6 and 9:
// the first two give "a" and "b", and at 9 only the NUL follows, so WordFor returns null.
char* CFindBuffer::Walk(bool fromStart, char* out, std::size_t outSize, bool sized) {
  if (fromStart) {
    if (!GetBuffer()) return nullptr;
    m_position = std::strchr(m_list, '\n');
  } else if (m_position && *m_position) {
    m_position = std::strchr(m_position + 1, '\n');
  } else {
    return nullptr;
  }
  if (!m_position) return nullptr;
  return WordFor(m_position, out, outSize, sized);
}

char* CFindBuffer::First(char* out) { return Walk(true, out, 0, false); }
char* CFindBuffer::First(char* out, std::size_t outSize) { return Walk(true, out, outSize, true); }
char* CFindBuffer::Next(char* out) { return Walk(false, out, 0, false); }
char* CFindBuffer::Next(char* out, std::size_t outSize) { return Walk(false, out, outSize, true); }

short _LoadBuffer(const char* name, char* dst) { return _LoadBuffer(name, dst, kFindListLimit + 1); }

short _LoadBuffer(const char* name, char* dst, std::size_t dstSize) {
  if (!name || !*name || !dst) return kFindBufferNoBuffer;
  SCFile file;
  if (!file.Open(name, SCFile::modeRead | SCFile::shareDenyWrite)) return kFindBufferNoFile;
  unsigned long length = file.GetLength();
  // The 2 is for the two NULs. The check comes before reading, so a file that is too large leaves
  // dst untouched, while a short read may not.
  if (length >= static_cast<unsigned long>(kFindListLimit) || length + 2 > dstSize) return kFindBufferBadFile;
  unsigned want = static_cast<unsigned>(length);
  if (file.Read(dst, want) != want) return kFindBufferBadFile;
  dst[length] = '\0';
  dst[length + 1] = '\0';
  return kFindBufferOk;
}

short _SaveBuffer(const char* name, const char* text) {
  if (!name || !*name || !text) return kFindBufferNoBuffer;
  while (*text && _isspace(static_cast<unsigned char>(*text))) ++text;
  if (!*text) return kFindBufferNoBuffer;
  std::size_t n = std::strlen(text);
  // A list loaded from a file just under the limit has gained a final line
  // end; written with it, the file would reach the limit and never load
  // again. Loading drops trailing white space anyway, so it is left off.
  if (n >= static_cast<std::size_t>(kFindListLimit))
    while (n > 0 && _isspace(static_cast<unsigned char>(text[n - 1]))) --n;
  // A list is rewritten whole; a failure part way keeps the old file.
  return platform::ReplaceFileContents(name, text, n) ? kFindBufferOk : kFindBufferNoFile;
}

char* FindWordInBuffer(const char* buffer, const char* word, short mode) {
  if (!buffer || !word || !*word) return nullptr;
  std::size_t n = std::strlen(word);
  if (n >= static_cast<std::size_t>(kFindWordLimit)) return nullptr;
  // LF, at most 250 bytes of word, one closing character and the NUL make 253.
  char key[kFindWordLimit + 2];
  key[0] = '\n';
  std::memcpy(key + 1, word, n);
  std::size_t k = n + 1;
  // The LF ties the match to a line start and the closing character to the end of the word, so
  // "ab" does not match "abc=d". In mode 0 a last line without a CR after it is not found.
  if (mode == 0) key[k++] = '\r';
  else if (mode == 1) key[k++] = '=';
  key[k] = '\0';
  const char* hit = std::strstr(buffer, key);
  return hit ? const_cast<char*>(hit + 1) : nullptr;
}

char* ChangeWord(CFindBuffer* list, const char* src, char* dst) { return Change(list, src, dst, 0, false); }

char* ChangeWord(CFindBuffer* list, const char* src, char* dst, std::size_t dstSize) {
  return Change(list, src, dst, dstSize, true);
}
