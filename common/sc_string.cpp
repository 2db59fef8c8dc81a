/*
 * Implements a byte string whose single pointer leads to NUL-terminated text, with a header of
 * owner count, language id, length and capacity just before it. Copies meet in ShareOrCopy, while
 * changes go through CopyBeforeWrite, GetBuffer or a fresh buffer handed to Adopt. Release puts
 * the string back on the static empty block, so the pointer is never null, but code that writes a
 * header or terminator must rule out that block first. Direct writing starts with GetBuffer and
 * ends with ReleaseBuffer, which records the new length.
 */
#include "common/sc_string.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>

#include "common/misc_heap.h"
#include "common/scramble.h"

// Sharing rules, in short: a copy shares the buffer and adds one to its
// count; a change to a shared buffer first moves the text into a private
// one. A locked buffer (count -1) is never shared: copies copy its text.
// The static empty block also has count -1 and is never written.
//
// A string that gets a new buffer for its own text keeps its language id,
// so the rules of its language do not depend on whether it happened to be
// shared; strings made by concatenation, Mid and Right start with none.

namespace {

// The one empty block every empty string points at. Its header is never
// written; its text is a single NUL.
struct EmptyBlock {
  // Must sit directly before text, as in a heap buffer, because HeaderOf steps back exactly one
  // header from the text.
  SCStringData header;
  char text[4];
};
EmptyBlock g_emptyBlock = {{-1, 0, 0, 0}, {0, 0, 0, 0}};

char* EmptyText() { return g_emptyBlock.text; }

SCStringData* HeaderOf(char* text) { return reinterpret_cast<SCStringData*>(text) - 1; }

// Once NewBuffer has set the count, it is read and changed through this atomic view, so strings in
// different threads can share a buffer.
std::atomic_ref<std::int32_t> Count(SCStringData* d) { return std::atomic_ref<std::int32_t>(d->nRefs); }

// A new private buffer for n characters (n > 0), holding an empty text.
char* NewBuffer(int n, int language) {
  // The extra byte is for the terminator, which nAllocLength leaves out: for n = 5 the text part
  // takes 6 bytes and the capacity is recorded as 5.
  auto* d = static_cast<SCStringData*>(zq_misc_malloc_or_die(sizeof(SCStringData) + static_cast<std::size_t>(n) + 1));
  d->nRefs = 1;
  d->nLanguage = language;
  d->nDataLength = 0;
  d->nAllocLength = n;
  d->data()[0] = '\0';
  return d->data();
}

// A new buffer holding exactly the n bytes at p (the empty block for n 0).
char* NewText(const char* p, int n, int language) {
  if (n <= 0) return EmptyText();
  char* text = NewBuffer(n, language);
  std::memcpy(text, p, static_cast<std::size_t>(n));
  text[n] = '\0';
  HeaderOf(text)->nDataLength = n;
  return text;
}

int LengthOf(const char* text) {
  return text ? static_cast<int>(std::strlen(text)) : 0;
}

// Unsigned byte-wise comparison of two NUL-terminated texts.
int CompareTexts(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : ""); }

}  // namespace

// ---- helpers ----

bool SCString::IsEmptyBlock() const { return m_pchData == EmptyText(); }

// Tells whether a caller's pointer would go stale when this buffer is rewritten or freed. The
// whole capacity counts, not just the present text. The static block never changes, so pointers
// into it need no care.
bool SCString::PointsInto(const char* p) const {
  if (!p || IsEmptyBlock()) return false;
  std::less_equal<const char*> le;
  return le(m_pchData, p) && le(p, m_pchData + Data()->nAllocLength);
}

// Gives -1 for a locked buffer and for the empty block. The acquire pairs with the decrement in
// Release: a string that sees itself as sole owner also sees the former owners as finished with
// the buffer.
int SCString::Refs() const { return Count(Data()).load(std::memory_order_acquire); }

void SCString::Release() {
  if (IsEmptyBlock()) return;
  SCStringData* d = Data();
  // A locked buffer (-1) drops below 1 at once, as does a last owner.
  if (Count(d).fetch_sub(1, std::memory_order_acq_rel) - 1 < 1) zq_misc_free(d);
  m_pchData = EmptyText();
}

// Overwrites the pointer without releasing it, so this string must be on the empty block at entry,
// as after construction or Release.
void SCString::ShareOrCopy(const SCString& other) {
  if (other.IsEmptyBlock()) {
    m_pchData = EmptyText();
  } else if (other.Refs() < 0) {
    m_pchData = NewText(other.m_pchData, other.GetLength(), other.GetLanguage());
  } else {
    Count(other.Data()).fetch_add(1, std::memory_order_relaxed);
    m_pchData = other.m_pchData;
  }
}

void SCString::CopyBeforeWrite() {
  if (IsEmptyBlock() || Refs() <= 1) return;
  // The copy is made before Release, since the other owners may leave meanwhile and Release would
  // then free the text being copied.
  char* text = NewText(m_pchData, GetLength(), GetLanguage());
  Release();
  m_pchData = text;
}

// Takes ownership of text and carries a lock over to it, unless it is the empty block, which
// cannot be marked. Callers must first copy what they need from the old buffer, which Release may
// free.
void SCString::Adopt(char* text) {
  // A lock belongs to the string until it is unlocked or assigned, not to
  // the buffer it happened to have.
  const bool locked = !IsEmptyBlock() && Refs() < 0;
  Release();
  m_pchData = text;
  if (locked && !IsEmptyBlock()) Count(Data()).store(-1, std::memory_order_release);
}

// Reuses an unshared buffer that is large enough, otherwise allocates one of exactly n. With a
// capacity of 10, assigning 4 bytes keeps the buffer and its capacity; assigning nothing also
// keeps it, unless it is shared.
void SCString::AssignCopy(int n, const char* text) {
  if (n <= 0) {
    if (IsEmptyBlock()) return;
    if (Refs() > 1) {
      Release();
    } else {
      Data()->nDataLength = 0;
      m_pchData[0] = '\0';
    }
    return;
  }
  if (!IsEmptyBlock() && Refs() <= 1 && n <= GetAllocLength()) {
    // memmove, because text may be a part of this same buffer, as when a string is assigned its
    // own tail.
    std::memmove(m_pchData, text, static_cast<std::size_t>(n));
    Data()->nDataLength = n;
    m_pchData[n] = '\0';
    return;
  }
  // The new buffer is filled before the old one goes: text may point into
  // it. An assignment that replaces the buffer ends a lock.
  char* fresh = NewText(text, n, GetLanguage());
  Release();
  m_pchData = fresh;
}

// Appends in place only when the buffer is unshared and has room. A grown buffer gets exactly
// length + n, so repeated appends allocate each time unless GetBuffer reserved capacity
// beforehand.
void SCString::ConcatInPlace(int n, const char* text) {
  if (n <= 0) return;
  const int length = GetLength();
  if (IsEmptyBlock() || Refs() > 1 || length + n > GetAllocLength()) {
    char* grown = NewBuffer(length + n, GetLanguage());
    std::memcpy(grown, m_pchData, static_cast<std::size_t>(length));
    std::memcpy(grown + length, text, static_cast<std::size_t>(n));
    grown[length + n] = '\0';
    HeaderOf(grown)->nDataLength = length + n;
    Adopt(grown);  // after the copy: text may point into the old buffer
    return;
  }
  std::memmove(m_pchData + length, text, static_cast<std::size_t>(n));
  Data()->nDataLength = length + n;
  m_pchData[length + n] = '\0';
}

// ---- construction ----

SCString::SCString() : m_pchData(EmptyText()) {}

SCString::SCString(const SCString& other) : m_pchData(EmptyText()) { ShareOrCopy(other); }

SCString::SCString(SCString&& other) noexcept : m_pchData(EmptyText()) {
  if (!other.IsEmptyBlock() && other.Refs() < 0) {
    ShareOrCopy(other);  // a locked buffer stays with its owner
  } else {
    std::swap(m_pchData, other.m_pchData);
  }
}

SCString::SCString(const char* text) : m_pchData(NewText(text, LengthOf(text), 0)) {}

SCString::SCString(const unsigned char* text) : SCString(reinterpret_cast<const char*>(text)) {}

SCString::SCString(char ch, int n) : m_pchData(EmptyText()) {
  if (n < 1) return;
  m_pchData = NewBuffer(n, 0);
  std::memset(m_pchData, ch, static_cast<std::size_t>(n));
  m_pchData[n] = '\0';
  Data()->nDataLength = n;
}

// Takes exactly n bytes, embedded NULs included, so p needs no terminator but must have n readable
// bytes. A null p or n below 1 gives the empty string.
SCString::SCString(const char* p, int n) : m_pchData(p ? NewText(p, n, 0) : EmptyText()) {}

SCString::~SCString() { Release(); }

// ---- assignment ----

SCString& SCString::operator=(const SCString& other) {
  // Covers self-assignment, where the Release below would drop the text about to be shared, and
  // strings that already share one buffer.
  if (m_pchData == other.m_pchData) return *this;
  const bool thisLocked = !IsEmptyBlock() && Refs() < 0;
  if (thisLocked || other.Refs() < 0) {
    // Covers a locked other and the empty block: the text is copied.
    AssignCopy(other.GetLength(), other.m_pchData);
    SetLanguage(other.GetLanguage());
  } else {
    Release();
    ShareOrCopy(other);
  }
  return *this;
}

SCString& SCString::operator=(SCString&& other) noexcept {
  if (m_pchData == other.m_pchData) return *this;
  const bool thisLocked = !IsEmptyBlock() && Refs() < 0;
  // A lock on either side rules out handing the buffer over, so the copying assignment does the
  // work.
  if (thisLocked || (!other.IsEmptyBlock() && other.Refs() < 0)) return *this = static_cast<const SCString&>(other);
  Release();
  std::swap(m_pchData, other.m_pchData);
  return *this;
}

SCString& SCString::operator=(const char* text) {
  AssignCopy(LengthOf(text), text);
  return *this;
}

SCString& SCString::operator=(const unsigned char* text) { return *this = reinterpret_cast<const char*>(text); }

SCString& SCString::operator=(char ch) {
  AssignCopy(1, &ch);
  return *this;
}

// Unlike assigning an empty text, this gives up a private buffer that holds text. A locked one is
// only cut to length 0, because the pointer from LockBuffer may still be in use.
void SCString::Empty() {
  if (GetLength() == 0) return;
  if (Refs() < 0) {
    Data()->nDataLength = 0;
    m_pchData[0] = '\0';
  } else {
    Release();
  }
}

void SCString::SetAt(int i, char ch) {
  if (IsEmptyBlock()) return;
  CopyBeforeWrite();
  m_pchData[i] = ch;
}

// Looks at both texts only up to their first NUL, so bytes after an embedded NUL do not affect the
// result. Null counts as empty.
int SCString::Compare(const char* text) const { return CompareTexts(m_pchData, text); }

// ---- concatenation ----

namespace {

SCString Concat(const char* a, int na, const char* b, int nb) {
  SCString out;
  if (na + nb == 0) return out;
  char* p = out.GetBuffer(na + nb);
  std::memcpy(p, a, static_cast<std::size_t>(na));
  std::memcpy(p + na, b, static_cast<std::size_t>(nb));
  out.ReleaseBuffer(na + nb);
  return out;
}

}  // namespace

SCString operator+(const SCString& a, const SCString& b) { return Concat(a, a.GetLength(), b, b.GetLength()); }
SCString operator+(const SCString& a, const char* b) { return Concat(a, a.GetLength(), b, LengthOf(b)); }
SCString operator+(const char* a, const SCString& b) { return Concat(a, LengthOf(a), b, b.GetLength()); }
SCString operator+(const SCString& a, char b) { return Concat(a, a.GetLength(), &b, 1); }
SCString operator+(char a, const SCString& b) { return Concat(&a, 1, b, b.GetLength()); }

const SCString& SCString::operator+=(const char* text) {
  ConcatInPlace(LengthOf(text), text);
  return *this;
}

const SCString& SCString::operator+=(char ch) {
  ConcatInPlace(1, &ch);
  return *this;
}

const SCString& SCString::operator+=(const SCString& other) {
  ConcatInPlace(other.GetLength(), other.m_pchData);
  return *this;
}

// ---- direct buffer access ----

char* SCString::GetBuffer(int n) {
  // Provides an unshared buffer for at least n characters and keeps the present text: with length
  // 8, GetBuffer(3) still has room for 8. An empty string with n <= 0 may hand out the static
  // block, which callers must not write.
  const int length = GetLength();
  if (IsEmptyBlock() ? n > 0 : (Refs() > 1 || n > GetAllocLength())) {
    char* moved = NewBuffer(std::max(n, length), GetLanguage());
    std::memcpy(moved, m_pchData, static_cast<std::size_t>(length) + 1);
    HeaderOf(moved)->nDataLength = length;
    Adopt(moved);
  }
  return m_pchData;
}

// n is the new length, or negative to search for the first NUL. After "abc" and a NUL are written
// into a buffer of capacity 10, -1 gives 3; without a NUL the search stops at 10.
void SCString::ReleaseBuffer(int n) {
  // Comes before the empty-block test because it can itself end on the empty block, when a shared
  // buffer holds no text.
  CopyBeforeWrite();
  if (IsEmptyBlock()) return;
  const int room = GetAllocLength();
  if (n < 0) n = static_cast<int>(strnlen(m_pchData, static_cast<std::size_t>(room)));
  // A length beyond the buffer would put the terminator outside it.
  n = std::min(n, room);
  Data()->nDataLength = n;
  m_pchData[n] = '\0';
}

char* SCString::GetBufferSetLength(int n) {
  n = std::max(n, 0);
  GetBuffer(n);
  if (!IsEmptyBlock()) {
    Data()->nDataLength = n;
    m_pchData[n] = '\0';
  }
  return m_pchData;
}

void SCString::FreeExtra() {
  if (IsEmptyBlock() || GetLength() == GetAllocLength()) return;
  Adopt(NewText(m_pchData, GetLength(), GetLanguage()));
}

// GetBuffer(0) first moves shared text into a private buffer, since storing -1 would wipe out the
// count of other owners. A string on the empty block stays unlocked.
char* SCString::LockBuffer() {
  char* text = GetBuffer(0);
  if (!IsEmptyBlock()) Count(Data()).store(-1, std::memory_order_release);
  return text;
}

void SCString::UnlockBuffer() {
  // Only a locked buffer goes back to one owner: resetting a shared count
  // would free the buffer under its other owners.
  if (!IsEmptyBlock() && Refs() == -1) Count(Data()).store(1, std::memory_order_release);
}

// ---- searching ----

int SCString::Find(char ch) const {
  // Searches the stored length, so it passes over embedded NULs and does not find the terminator.
  const void* p = std::memchr(m_pchData, ch, static_cast<std::size_t>(GetLength()));
  return p ? static_cast<int>(static_cast<const char*>(p) - m_pchData) : -1;
}

int SCString::Find(const char* sub) const {
  if (!sub) return -1;
  const void* p = memmem(m_pchData, static_cast<std::size_t>(GetLength()), sub, std::strlen(sub));
  return p ? static_cast<int>(static_cast<const char*>(p) - m_pchData) : -1;
}

int SCString::FindOneOf(const char* set) const {
  if (!set) return -1;
  const int length = GetLength();
  // The NUL test is needed because strchr also matches the terminator of set, which would report
  // an embedded NUL as found.
  for (int i = 0; i < length; ++i)
    if (m_pchData[i] != '\0' && std::strchr(set, m_pchData[i])) return i;
  return -1;
}

int SCString::ReverseFind(char ch) const {
  const void* p = memrchr(m_pchData, ch, static_cast<std::size_t>(GetLength()));
  return p ? static_cast<int>(static_cast<const char*>(p) - m_pchData) : -1;
}

// ---- extracting ----

SCString SCString::SubString(int first, int count, bool keepLanguage) const {
  const int language = keepLanguage ? GetLanguage() : 0;
  // The whole text under an unchanged id can go through the copy constructor and share this
  // buffer. first and count are not checked here, so callers clamp them beforehand.
  if (first == 0 && count == GetLength() && language == GetLanguage()) return *this;
  SCString out;
  out.m_pchData = NewText(m_pchData + first, count, language);
  return out;
}

SCString SCString::Mid(int first, int count) const {
  const int length = GetLength();
  // A negative first becomes 0 without shortening count: on "abcde", Mid(-2, 3) gives "abc", while
  // Mid(3, 10) gives "de" because count is cut to 5 - 3 = 2.
  first = std::max(first, 0);
  count = std::max(count, 0);
  if (first >= length) return SCString();
  count = std::min(count, length - first);
  return SubString(first, count, false);
}

SCString SCString::Mid(int first) const { return Mid(first, GetLength() - std::max(first, 0)); }

SCString SCString::Left(int count) const {
  count = std::clamp(count, 0, GetLength());
  return SubString(0, count, true);
}

SCString SCString::Right(int count) const {
  const int length = GetLength();
  count = std::clamp(count, 0, length);
  return SubString(length - count, count, false);
}

SCString SCString::SpanIncluding(const char* set) const {
  const int length = GetLength();
  int n = 0;
  while (n < length && m_pchData[n] != '\0' && set && std::strchr(set, m_pchData[n])) ++n;
  return Left(n);
}

SCString SCString::SpanExcluding(const char* set) const {
  const int length = GetLength();
  int n = 0;
  while (n < length && !(m_pchData[n] != '\0' && set && std::strchr(set, m_pchData[n]))) ++n;
  return Left(n);
}

// Takes the character at pos as delimiter and searches back from the end, so the last one not
// preceded by esc closes the span: 'a'b' with pos 0 gives a'b and sets pos to 4. Without a closing
// delimiter the whole string is returned and pos stays.
SCString SCString::GetInside(int& pos, char esc) const {
  const int length = GetLength();
  if (pos < 0 || pos >= length) return SCString();
  const char delimiter = m_pchData[pos];
  for (int k = length - 1; k > pos; --k) {
    if (m_pchData[k] == delimiter && m_pchData[k - 1] != esc) {
      SCString inside = SubString(pos + 1, k - pos - 1, false);
      pos = k;
      return inside;
    }
  }
  return *this;
}

// ---- changing in place ----

void SCString::MakeReverse() {
  CopyBeforeWrite();
  std::reverse(m_pchData, m_pchData + GetLength());
}

void SCString::Code() {
  CopyBeforeWrite();
  zq::ScrambleBytes(m_pchData, static_cast<std::size_t>(GetLength()));
}

// Runs the same scrambling again, which restores the text only as long as zq::ScrambleBytes is its
// own inverse.
void SCString::DeCode() { Code(); }

// Replaces non-overlapping matches from left to right; match returns the length matched at i, or
// 0. Replacing "ab" by "c" in "abxab" finds 2 matches and removes 4 bytes, so the result has 5 - 4
// + 2 * 1 = 3.
void SCString::ReplaceMatches(int (*match)(const char*, int, int, const void*), const void* what,
                              const char* newText, int newLen) {
  const int length = GetLength();
  // Count first, so the result is built in one pass.
  int matches = 0;
  int removed = 0;
  for (int i = 0; i < length;) {
    const int n = match(m_pchData, length, i, what);
    if (n > 0) {
      ++matches;
      removed += n;
      i += n;
    } else {
      ++i;
    }
  }
  if (matches == 0) return;
  const int result = length - removed + matches * newLen;
  // A rewrite in place could overwrite a newText inside this buffer while it is still being copied
  // from. The copy lies elsewhere, so the nested call does not come here again.
  if (newLen > 0 && PointsInto(newText)) {
    SCString copy(newText, newLen);
    ReplaceMatches(match, what, copy, newLen);
    return;
  }
  // A private buffer is rewritten in place when the text does not grow:
  // every match has the same length, so no replacement is longer than what
  // it replaces and the write position never passes the read position.
  const bool inPlace = !IsEmptyBlock() && Refs() <= 1 && result <= length;
  char* out = inPlace ? m_pchData : (result > 0 ? NewBuffer(result, GetLanguage()) : EmptyText());
  int written = 0;
  for (int i = 0; i < length;) {
    const int n = match(m_pchData, length, i, what);
    if (n > 0) {
      std::memcpy(out + written, newText, static_cast<std::size_t>(newLen));
      written += newLen;
      i += n;
    } else {
      out[written++] = m_pchData[i++];
    }
  }
  if (result > 0 || inPlace) {
    out[result] = '\0';
    HeaderOf(out)->nDataLength = result;
  }
  if (!inPlace) Adopt(out);
}

namespace {

struct Needle {
  const char* text;
  int length;
};

int MatchText(const char* text, int length, int i, const void* what) {
  const auto* needle = static_cast<const Needle*>(what);
  // With too few bytes left there is no match, and memcmp stays inside the text.
  if (length - i < needle->length) return 0;
  return std::memcmp(text + i, needle->text, static_cast<std::size_t>(needle->length)) == 0 ? needle->length : 0;
}

int MatchOneOf(const char* text, int, int i, const void* what) {
  return text[i] != '\0' && std::strchr(static_cast<const char*>(what), text[i]) ? 1 : 0;
}

}  // namespace

SCString SCString::Insert(const char* text, int pos) {
  const int length = GetLength();
  const int n = LengthOf(text);
  if (pos < 0 || pos > length || n == 0) return *this;
  // Opening the gap would shift or free a text that lies in this buffer.
  if (PointsInto(text)) {
    SCString copy(text, n);
    return Insert(copy, pos);
  }
  if (!IsEmptyBlock() && Refs() <= 1 && length + n <= GetAllocLength()) {
    // Moves the tail, whose old and new places may overlap: inserting "cd" at 2 into "abef" moves
    // "ef" from 2 to 4.
    std::memmove(m_pchData + pos + n, m_pchData + pos, static_cast<std::size_t>(length - pos));
  } else {
    char* grown = NewBuffer(length + n, GetLanguage());
    std::memcpy(grown, m_pchData, static_cast<std::size_t>(pos));
    std::memcpy(grown + pos + n, m_pchData + pos, static_cast<std::size_t>(length - pos));
    Adopt(grown);
  }
  std::memcpy(m_pchData + pos, text, static_cast<std::size_t>(n));
  Data()->nDataLength = length + n;
  m_pchData[length + n] = '\0';
  return *this;
}

SCString SCString::Insert(int pos, const char* text) { return Insert(text, pos); }

SCString SCString::Replace(const char* oldText, const char* newText) {
  const int oldLen = LengthOf(oldText);
  if (oldLen == 0) return *this;
  const Needle needle{oldText, oldLen};
  if (PointsInto(oldText)) {
    SCString copy(oldText, oldLen);
    return Replace(copy, newText);
  }
  ReplaceMatches(MatchText, &needle, newText ? newText : "", LengthOf(newText));
  return *this;
}

SCString SCString::Replace(char oldCh, char newCh) {
  if (oldCh == '\0') return *this;
  // Replacing by NUL deletes the character instead of storing a NUL.
  if (newCh == '\0') return Replace(oldCh, "");
  if (Find(oldCh) < 0) return *this;
  CopyBeforeWrite();
  std::replace(m_pchData, m_pchData + GetLength(), oldCh, newCh);
  return *this;
}

SCString SCString::Replace(const char* oldText, char newCh) {
  const char newText[2] = {newCh, '\0'};
  return Replace(oldText, newText);
}

SCString SCString::Replace(char oldCh, const char* newText) {
  if (oldCh == '\0') return *this;
  const char oldText[2] = {oldCh, '\0'};
  return Replace(oldText, newText);
}

// Each matching character is replaced on its own: set "-" and new text "+" turn "a--b" into
// "a++b".
SCString SCString::ReplaceOneOf(const char* set, const char* newText) {
  if (!set || !*set) return *this;
  if (PointsInto(set)) {
    SCString copy(set);
    return ReplaceOneOf(copy, newText);
  }
  ReplaceMatches(MatchOneOf, set, newText ? newText : "", LengthOf(newText));
  return *this;
}

SCString SCString::ReplaceOneOf(const char* set, char newCh) {
  const char newText[2] = {newCh, '\0'};
  return ReplaceOneOf(set, newText);
}

// ---- tests ----

int SCString::IsFlex(const char* ending) const { return IsFlex(GetLength(), ending); }

// Tests whether the first n characters end with ending, n being clamped to the text. For "xxabcd"
// with n = 4 and "ab", the comparison starts at 4 - 2 = 2 and succeeds. An empty ending matches.
int SCString::IsFlex(int n, const char* ending) const {
  n = std::clamp(n, 0, GetLength());
  const int e = LengthOf(ending);
  if (e > n) return 0;
  return std::memcmp(m_pchData + n - e, ending, static_cast<std::size_t>(e)) == 0 ? 1 : 0;
}

int SCString::EndsWith(const char* ending) const { return IsFlex(GetLength(), ending); }

int SCString::StartsWith(const char* prefix) const {
  const int p = LengthOf(prefix);
  if (p > GetLength()) return 0;
  return std::memcmp(m_pchData, prefix, static_cast<std::size_t>(p)) == 0 ? 1 : 0;
}

int SCString::IsFlexNoCase(const char* ending) const { return IsFlexNoCase(GetLength(), ending); }

int SCString::IsFlexNoCase(int n, const char* ending) const {
  n = std::clamp(n, 0, GetLength());
  const int e = LengthOf(ending);
  if (e > n) return 0;
  // The length test above keeps the start n - e from going negative.
  return MatchesNoCase(n - e, ending, e) ? 1 : 0;
}

int SCString::EndsWithNoCase(const char* ending) const { return IsFlexNoCase(GetLength(), ending); }

int SCString::StartsWithNoCase(const char* prefix) const {
  const int p = LengthOf(prefix);
  if (p > GetLength()) return 0;
  return MatchesNoCase(0, prefix, p) ? 1 : 0;
}

void SCString::SetLanguage(int id) {
  // The static empty block is never written, so the id is dropped for a string without a buffer.
  if (!IsEmptyBlock()) Data()->nLanguage = id;
}

// ---- formatting ----

void SCString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // The measuring call uses up args, so the writing call needs its own copy, taken beforehand.
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  // The arguments may point into this string's own buffer, so the result is
  // written into a fresh one.
  char* text = n > 0 ? NewBuffer(n, GetLanguage()) : EmptyText();
  if (n > 0) {
    std::vsnprintf(text, static_cast<std::size_t>(n) + 1, format, again);
    HeaderOf(text)->nDataLength = n;
  }
  va_end(again);
  Adopt(text);
}

// ---- comparison operators ----

bool operator==(const SCString& a, const SCString& b) { return a.Compare(b) == 0; }
bool operator==(const SCString& a, const char* b) { return a.Compare(b) == 0; }
bool operator==(const char* a, const SCString& b) { return b.Compare(a) == 0; }
bool operator!=(const SCString& a, const SCString& b) { return a.Compare(b) != 0; }
bool operator!=(const SCString& a, const char* b) { return a.Compare(b) != 0; }
bool operator!=(const char* a, const SCString& b) { return b.Compare(a) != 0; }
bool operator<(const SCString& a, const SCString& b) { return a.Compare(b) < 0; }
bool operator<(const SCString& a, const char* b) { return a.Compare(b) < 0; }
// With plain text on the left the operands trade places, so the test is mirrored: a < b becomes
// b.Compare(a) > 0.
bool operator<(const char* a, const SCString& b) { return b.Compare(a) > 0; }
bool operator>(const SCString& a, const SCString& b) { return a.Compare(b) > 0; }
bool operator>(const SCString& a, const char* b) { return a.Compare(b) > 0; }
bool operator>(const char* a, const SCString& b) { return b.Compare(a) < 0; }
bool operator<=(const SCString& a, const SCString& b) { return a.Compare(b) <= 0; }
bool operator<=(const SCString& a, const char* b) { return a.Compare(b) <= 0; }
bool operator<=(const char* a, const SCString& b) { return b.Compare(a) >= 0; }
bool operator>=(const SCString& a, const SCString& b) { return a.Compare(b) >= 0; }
bool operator>=(const SCString& a, const char* b) { return a.Compare(b) >= 0; }
bool operator>=(const char* a, const SCString& b) { return b.Compare(a) <= 0; }
