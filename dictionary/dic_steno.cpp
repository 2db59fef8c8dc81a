#include "dictionary/dic_steno.h"

#include <algorithm>
#include <cstring>

#include "dictionary/dic_alphabet.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_index.h"
#include "dictionary/dic_writer.h"

namespace {

// Whether a character keeps its stored form out of the count bytes.
bool IsStorable(unsigned char c) { return static_cast<unsigned char>(c ^ kStenoFlip) >= kStenoCountLimit; }

}  // namespace

// The coder.

CGenSteno::CGenSteno() { Start(); }

CGenSteno::~CGenSteno() = default;

void CGenSteno::Start() {
  m_previous[0] = static_cast<char>(kStenoStartChar);
  m_previous[1] = '\0';
  m_previousLength = 1;
  m_refused = false;
}

bool CGenSteno::IsCodable(const char* text) {
  if (text == nullptr) return true;
  std::size_t n = 0;
  for (; text[n] != '\0'; ++n)
    if (n == kDicEntryTextMax || !IsStorable(static_cast<unsigned char>(text[n]))) return false;
  return true;
}

short CGenSteno::CodeOrfo(const char* text, char* out) {
  return CodeOrfo(text, out, text != nullptr ? std::strlen(text) + 2 : 1);
}

short CGenSteno::CodeOrfo(const char* text, char* out, std::size_t outSize) {
  if (out != nullptr && outSize > 0) out[0] = '\0';
  if (text == nullptr || text[0] == '\0') return 0;
  if (!IsCodable(text)) {
    m_refused = true;
    return kStenoRefused;
  }
  const std::size_t length = std::strlen(text);
  std::size_t shared = 0;
  while (shared < kStenoMaxShared && shared < m_previousLength && text[shared] == m_previous[shared]) ++shared;
  const std::size_t bytes = 1 + length - shared;
  if (out == nullptr || outSize < bytes + 1) return kStenoRefused;
  out[0] = static_cast<char>(shared);
  for (std::size_t n = shared; n < length; ++n) out[1 + n - shared] = static_cast<char>(text[n] ^ kStenoFlip);
  out[bytes] = '\0';
  std::memcpy(m_previous, text, length + 1);
  m_previousLength = length;
  m_length = static_cast<short>(length - shared);
  return static_cast<short>(bytes);
}

// The reader.

int CDicStenoReader::StoreText(const char* text, char* out, std::size_t outSize) {
  if (text == nullptr || out == nullptr || outSize == 0) return -1;
  std::size_t n = 0;
  for (; text[n] != '\0'; ++n) {
    if (n + 1 >= outSize || !IsStorable(static_cast<unsigned char>(text[n]))) {
      out[0] = '\0';
      return -1;
    }
    out[n] = static_cast<char>(text[n] ^ kStenoFlip);
  }
  out[n] = '\0';
  return static_cast<int>(n);
}

short CDicStenoReader::BeginFile(SCFile& file, unsigned char* block, std::size_t capacity, long remaining) {
  m_file = &file;
  m_block = block;
  m_capacity = capacity;
  m_remaining = std::max(remaining, 0L);
  m_buffer = block;
  m_length = m_entry = m_cur = m_start = m_end = 0;
  m_has = false;
  m_error = 0;
  if (block == nullptr || capacity < 2) {
    m_remaining = 0;
    return m_error = zq::DicSetError(zq::kDicErrorArgument);
  }
  if (!Refill() && m_error != 0) return m_error;
  return 0;
}

void CDicStenoReader::BeginMemory(const unsigned char* data, std::size_t size) {
  m_file = nullptr;
  m_block = nullptr;
  m_capacity = 0;
  m_remaining = 0;
  m_buffer = data;
  m_length = data != nullptr ? size : 0;
  m_entry = m_cur = m_start = m_end = 0;
  m_has = false;
  m_error = 0;
}

bool CDicStenoReader::Fail(short error) {
  m_error = zq::DicSetError(error);
  m_has = false;
  m_remaining = 0;
  return false;
}

bool CDicStenoReader::Refill() {
  if (m_file == nullptr || m_remaining <= 0) return false;
  // Only the entry being read is kept: the key, or the previous entry's text
  // in m_work, stands for everything before it.
  const std::size_t kept = m_length - std::min(m_entry, m_length);
  if (kept >= m_capacity) return Fail(zq::kDicErrorFormat);  // an entry longer than the block
  if (kept > 0 && m_buffer + m_entry != m_block) std::memmove(m_block, m_buffer + m_entry, kept);
  const std::size_t wanted = std::min<std::size_t>(static_cast<std::size_t>(m_remaining), m_capacity - kept);
  const unsigned got = m_file->Read(m_block + kept, static_cast<unsigned>(wanted));
  if (got != wanted) return Fail(zq::kDicErrorFile);
  m_remaining -= static_cast<long>(got);
  const std::size_t dropped = m_entry;
  auto shift = [dropped](std::size_t& at) { at = at >= dropped ? at - dropped : 0; };
  shift(m_cur);
  shift(m_start);
  shift(m_end);
  m_entry = 0;
  m_buffer = m_block;
  m_length = kept + got;
  return true;
}

bool CDicStenoReader::Have(std::size_t ahead) {
  while (m_cur + ahead >= m_length)
    if (!Refill()) return false;
  return true;
}

bool CDicStenoReader::AtEndOfData() {
  // The pseudo-entry 00 before the final 00 1A, or the final 00 1A itself, or
  // a count byte 0 with nothing after it.
  return !Have(1) || m_buffer[m_cur + 1] == kStenoEndMark || m_buffer[m_cur + 1] == 0;
}

void CDicStenoReader::SkipCharacters() {
  while (Have() && m_buffer[m_cur] >= kStenoCountLimit) ++m_cur;
}

bool CDicStenoReader::Found(const char* key, std::size_t keyLength) {
  const std::size_t rest = m_end - m_start;
  if (keyLength + rest > kDicEntryTextMax) return Fail(zq::kDicErrorFormat);
  std::memcpy(m_work, key, keyLength);
  std::memcpy(m_work + keyLength, m_buffer + m_start, rest);
  m_workLength = keyLength + rest;
  m_work[m_workLength] = '\0';
  m_has = true;
  return true;
}

bool CDicStenoReader::FindKey(const char* key, std::size_t keyLength, bool kindS, bool exact) {
  m_has = false;
  if (m_error != 0) return false;
  if (key == nullptr) keyLength = 0;
  // A key with a byte below 64 cannot be in a front-coded stream.
  for (std::size_t n = 0; n < keyLength; ++n)
    if (static_cast<unsigned char>(key[n]) < kStenoCountLimit) return false;
  m_entry = m_cur = 0;
  if (!Have()) return false;
  std::size_t count = m_buffer[0];
  if (count >= kStenoCountLimit) return Fail(zq::kDicErrorFormat);
  m_cur = 1;
  for (;;) {
    // The key stands for the previous entry's text: an entry that shares as
    // much with it as the key has matched goes on with the match.
    const std::size_t shared = m_buffer[m_entry];
    if (count < keyLength) {
      bool continues = shared == count;
      if (shared == kStenoMaxShared && count > shared) {
        // The count tops out at 63: the entry's first characters may repeat
        // more of the previous text. One that parts from it before the key
        // does sorts after the key.
        std::size_t n = shared;
        while (n < count && Have() && m_buffer[m_cur] == static_cast<unsigned char>(key[n])) {
          ++m_cur;
          ++n;
        }
        if (n < count) return false;
        continues = true;
      }
      if (continues)
        while (count < keyLength && Have() && m_buffer[m_cur] == static_cast<unsigned char>(key[count])) {
          ++m_cur;
          ++count;
        }
    }
    if (count >= keyLength) {
      m_start = m_cur;
      SkipCharacters();
      m_end = m_cur;
      if (m_error != 0) return false;
      // An empty text is no entry: only an empty key gets here with the
      // pseudo-entry before the end mark.
      if (m_buffer[m_entry] == 0 && m_entry + 1 == m_end) return false;
      if (kindS && exact && m_start != m_end) return false;
      return Found(key, keyLength);
    }
    SkipCharacters();
    if (!Have()) return false;
    m_entry = m_cur;
    const std::size_t next = m_buffer[m_cur];
    if (next == 0 && AtEndOfData()) return false;
    if (next < count && next != kStenoMaxShared) {
      // Headwords alone stand in the order of their texts: one that shares
      // less with its predecessor than the key has matched has passed the
      // key (63 may stand for more). Whole entries do not: a word
      // combination follows the entries of its first word, before longer
      // headwords that begin with that word and a blank. Such an entry
      // matches the key as far as it shares with its predecessor.
      if (kindS) return false;
      count = next;
    }
    ++m_cur;
  }
}

bool CDicStenoReader::First() {
  m_has = false;
  if (m_error != 0) return false;
  m_work[0] = static_cast<char>(kStenoStartChar ^ kStenoFlip);
  m_work[1] = '\0';
  m_workLength = 1;
  m_end = 0;
  return Next();
}

bool CDicStenoReader::Next() {
  m_has = false;
  if (m_error != 0) return false;
  m_entry = m_cur = m_end;
  if (!Have()) return false;
  const std::size_t count = m_buffer[m_cur];
  if (count >= kStenoCountLimit || count > m_workLength) return Fail(zq::kDicErrorFormat);
  if (count == 0 && AtEndOfData()) return false;
  m_start = ++m_cur;
  std::size_t n = count;
  while (Have() && m_buffer[m_cur] >= kStenoCountLimit) {
    if (n == kDicEntryTextMax) return Fail(zq::kDicErrorFormat);
    m_work[n++] = static_cast<char>(m_buffer[m_cur++]);
  }
  if (m_error != 0) return false;
  m_work[n] = '\0';
  m_workLength = n;
  m_end = m_cur;
  m_has = true;
  return true;
}

char* CDicStenoReader::Decode(char* out, std::size_t outSize) const {
  if (!m_has || out == nullptr || outSize <= m_workLength) return nullptr;
  for (std::size_t n = 0; n < m_workLength; ++n) out[n] = static_cast<char>(m_work[n] ^ kStenoFlip);
  out[m_workLength] = '\0';
  return out;
}

// Writing a whole stream.

long DicWriteEntryStream(SCFile& file, CDicIndex& index, const char* const* entries, const char* const* headwords,
                         long count, bool kindS, bool wantFrontCoded, bool* frontCoded) {
  auto indexText = [&](long n) { return kindS && headwords != nullptr ? headwords[n] : entries[n]; };
  // The whole stream is coded only when every entry can be.
  bool coded = wantFrontCoded && entries != nullptr && (!kindS || headwords != nullptr);
  for (long n = 0; coded && n < count; ++n)
    if (entries[n] != nullptr && IsValidWordBegin(indexText(n)) && !CGenSteno::IsCodable(indexText(n)))
      coded = false;
  if (frontCoded != nullptr) *frontCoded = coded;

  CDicEntryStream stream;
  stream.Begin(file, index, coded, kindS);
  long written = 0;
  for (long n = 0; entries != nullptr && n < count; ++n) {
    if (entries[n] == nullptr) continue;
    const int r = stream.Put(entries[n], indexText(n));
    if (r < 0) return -1;
    written += r;
  }
  return stream.End() ? written : -1;
}
