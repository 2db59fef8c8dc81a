// Entry iterators over one dictionary.

#include "dictionary/dic_iterator.h"

#include <cstring>
#include <new>

#include "common/codepage.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "dictionary/dic.h"
#include "dictionary/dic_sys.h"

using namespace zq::literals;

namespace {

// The letters that begin and end the alphabets of the walk.
constexpr char kRussianFirst = static_cast<char>("а"_c1251);
constexpr char kRussianLast = static_cast<char>("я"_c1251);

// Copies the bytes [begin, end) into out (cap bytes), cut to fit.
void CopyPart(char* out, std::size_t cap, const char* begin, const char* end) {
  // A null buffer means the caller does not want that part. Zero capacity has to stop here as
  // well, since cap - 1 below would wrap to a huge size.
  if (out == nullptr || cap == 0) return;
  std::size_t n = static_cast<std::size_t>(end - begin);
  // One byte stays free for the terminator: "house" with cap 4 becomes "hou".
  if (n > cap - 1) n = cap - 1;
  std::memcpy(out, begin, n);
  out[n] = '\0';
}

}  // namespace

CDicEntryIterator::CDicEntryIterator() = default;

// Closes with nothing to keep, so a dictionary still held here is closed even if the caller passed
// it to OpenIterator.
CDicEntryIterator::~CDicEntryIterator() { CloseIterator(nullptr); }

// Returns this, or null on failure. After success the iterator owns the dictionary, whether opened
// from path or passed in. After failure a passed-in dictionary still belongs to the caller.
void* CDicEntryIterator::OpenIterator(CDic* dictionary, const char* path, const char* fromWord,
                                      const char* toWord, short /*mode*/, const char* classes, short include) {
  if (m_state != kClosed) CloseIterator(nullptr);
  m_classFilter = classes != nullptr ? classes : "";
  m_include = include;
  CDic* opened = nullptr;
  if (dictionary == nullptr) {
    opened = DicOpen(path, 0);
    if (opened == nullptr) return nullptr;
    dictionary = opened;
  }
  // Only the first letters of the two words limit the walk: "dog" to "fox" covers all of d through
  // f, including entries that sort before "dog".
  m_fromWord[0] = m_toWord[0] = '\0';
  if (fromWord != nullptr) strncpy0(m_fromWord, fromWord, kDicIteratorWordSize - 1);
  if (toWord != nullptr) strncpy0(m_toWord, toWord, kDicIteratorWordSize - 1);
  if (m_fromWord[0] != '\0' && DicOffsetX(dictionary, m_fromWord) == -1) {
    // The iterator never took this dictionary into its keeping.
    DicClose(opened);
    return nullptr;
  }
  const char* language = dictionary->m_language;
  const bool russian = language[0] == 'R';
  m_firstLetter = m_fromWord[0] != '\0' ? m_fromWord[0] : russian ? kRussianFirst : 'a';
  // Null and "" differ here: a null toWord keeps the walk to the first letter alone, while an
  // empty one lets it run to the end of the alphabet.
  if (toWord == nullptr)
    m_lastLetter = m_firstLetter;
  else
    m_lastLetter = m_toWord[0] != '\0' ? m_toWord[0] : russian ? kRussianLast : 'z';
  m_firstBase = zq_codr_base_member(static_cast<unsigned char>(m_firstLetter), language);
  m_lastBase = zq_codr_base_member(static_cast<unsigned char>(m_lastLetter), language);
  m_dictionary = dictionary;
  m_counter = 0;
  m_state = kOpen;
  // GetNextEntry moves on before it reads, so calling it right after the open would pass over this
  // entry; GetFirstEntry has to come first.
  m_current = DicFind(dictionary, nullptr, 0, 2);
  return this;
}

// Closes the dictionary unless it is `keep`, then forgets it either way. The state check makes a
// repeated call harmless.
void CDicEntryIterator::CloseIterator(CDic* keep) {
  if (m_state != kClosed && m_dictionary != keep) DicClose(m_dictionary);
  m_dictionary = nullptr;
  m_current = nullptr;
  m_state = kClosed;
}

// Splits the current entry and tests it: -1 ends the walk, 0 skips the entry, 1 means the buffers
// are filled. For example, "cat*nfeline\pet" gives word "cat", class "n", body "feline" and ref
// "pet".
int CDicEntryIterator::Examine(char* word, char* classLetter, char* body, char* ref, std::size_t cap) {
  const char* entry = m_current;
  const unsigned char first = static_cast<unsigned char>(entry[0]);
  // Walk stops at the first letter past the limit, which relies on the entries coming in the order
  // of their base letters.
  if (first == 0 || zq_codr_base_member(first, m_dictionary->m_language) > m_lastBase) return -1;

  const char* star = std::strrchr(entry, '*');
  const char* end = entry + std::strlen(entry);
  const char* rest = star != nullptr ? star + 1 : end;  // the class letter and what follows
  const char cls = *rest;
  if (!m_classFilter.IsEmpty()) {
    // The test for '\0' is needed because strchr would find the filter's own terminator. With
    // filter "nv", a nonzero include keeps classes n and v; zero keeps the others, entries without
    // a class letter among them.
    const bool listed = cls != '\0' && std::strchr(m_classFilter, cls) != nullptr;
    if (listed != (m_include != 0)) return 0;
  }

  const char* after = cls != '\0' ? rest + 1 : rest;  // the text after the class letter
  // Text after a double backslash replaces the headword as the word returned: "cat*nfeline\\Cat"
  // gives "Cat", with body "feline" and an empty ref.
  const char* source = std::strstr(after, "\\\\");
  const char* headEnd = star != nullptr ? star : end;
  if (source != nullptr && source[2] != '\0')
    CopyPart(word, cap, source + 2, end);
  else
    CopyPart(word, cap, entry, headEnd);
  const char* slash = std::strchr(after, '\\');
  CopyPart(body, cap, after, slash != nullptr ? slash : end);
  if (slash != nullptr) {
    const char* next = std::strchr(slash + 1, '\\');
    CopyPart(ref, cap, slash + 1, next != nullptr ? next : end);
  } else {
    // Writes an empty string, so the ref of an earlier entry does not linger in the caller's
    // buffer.
    CopyPart(ref, cap, end, end);
  }
  if (classLetter != nullptr) {
    classLetter[0] = cls;
    classLetter[1] = '\0';
  }
  ++m_counter;
  return 1;
}

// Examines the given entry before moving on. DicFindNext is not handed m_current, so the place in
// the walk is kept on the dictionary's side.
const char* CDicEntryIterator::Walk(const char* entry, char* word, char* classLetter, char* body, char* ref,
                                    std::size_t cap) {
  for (m_current = entry; m_current != nullptr; m_current = DicFindNext(m_dictionary, 2)) {
    const int verdict = Examine(word, classLetter, body, ref, cap);
    if (verdict < 0) break;
    if (verdict > 0) return m_current;
  }
  m_current = nullptr;
  return nullptr;
}

// Mode 0 starts from the beginning of the dictionary; other modes search for `word`, or for the
// first letter if it is empty. `word` is thus both the key and an output, overwritten once an
// entry is accepted.
const char* CDicEntryIterator::GetFirstEntry(char* word, char* classLetter, char* body, char* ref,
                                             std::size_t cap, short mode) {
  if (m_dictionary == nullptr) return nullptr;
  const char* entry;
  if (mode == 0) {
    entry = DicFind(m_dictionary, nullptr, 0, 2);
    // A walk from the first letter of the alphabet skips nothing, so entries sorted ahead of it,
    // such as those starting with digits, are returned too.
    if (m_firstLetter != 'a' && m_firstLetter != kRussianFirst) {
      const char* language = m_dictionary->m_language;
      while (entry != nullptr &&
             zq_codr_base_member(static_cast<unsigned char>(entry[0]), language) != m_firstBase)
        entry = DicFindNext(m_dictionary, 2);
    }
    m_state = kWalked;
  } else {
    char key[2] = {m_firstLetter, '\0'};
    entry = DicFind(m_dictionary, word != nullptr && word[0] != '\0' ? word : key, mode, 2);
  }
  // Reset before Walk, because Examine already counts the entry returned here.
  m_counter = 0;
  return Walk(entry, word, classLetter, body, ref, cap);
}

const char* CDicEntryIterator::GetNextEntry(char* word, char* classLetter, char* body, char* ref,
                                            std::size_t cap) {
  if (m_dictionary == nullptr) return nullptr;
  return Walk(DicFindNext(m_dictionary, 2), word, classLetter, body, ref, cap);
}

// Without a capacity argument, the word, body and ref buffers must each hold kDicTextSize bytes;
// classLetter needs two.
const char* CDicEntryIterator::GetFirstEntry(char* word, char* classLetter, char* body, char* ref, short mode) {
  return GetFirstEntry(word, classLetter, body, ref, zq::kDicTextSize, mode);
}

const char* CDicEntryIterator::GetNextEntry(char* word, char* classLetter, char* body, char* ref) {
  return GetNextEntry(word, classLetter, body, ref, zq::kDicTextSize);
}

// `out` needs room for the whole m_language array. The returned pointer leads into the dictionary
// itself, so it must not be used after the iterator closes it.
const char* CDicEntryIterator::GetLanguage(char* out) const {
  if (m_dictionary == nullptr) return nullptr;
  if (out != nullptr) strncpy0(out, m_dictionary->m_language, sizeof m_dictionary->m_language - 1);
  return m_dictionary->m_language;
}

// Must close before the base destructor runs, since that one keeps nothing and would close the
// borrowed dictionary too.
CDicSysEntryIterator::~CDicSysEntryIterator() { CloseIterator(); }

void* CDicSysEntryIterator::OpenIterator(CDicSys* system, const char* path, const char* fromWord,
                                         const char* toWord, short mode, const char* classes, short include) {
  // Has to happen while m_borrowed still names the old dictionary; the base class would close it
  // when reopening.
  if (GetState() != kClosed) CloseIterator();
  // A dictionary found in the system's list is borrowed; if there is none, the base opens `path`
  // and the iterator owns the result.
  m_borrowed = ChkDicInList(system, path);
  void* opened = CDicEntryIterator::OpenIterator(m_borrowed, path, fromWord, toWord, mode, classes, include);
  if (opened == nullptr) m_borrowed = nullptr;
  return opened;
}

void CDicSysEntryIterator::CloseIterator() {
  CDicEntryIterator::CloseIterator(m_borrowed);
  m_borrowed = nullptr;
}

// The flat functions.

namespace {

// A new iterator of either kind opened on `source`; null (nothing left
// behind) when memory runs out or the open fails.
template <class Iterator, class Source>
Iterator* NewOpenIterator(Source source, const char* path, const char* fromWord, const char* toWord, short mode,
                          const char* classes, short include) {
  auto* iterator = new (std::nothrow) Iterator;
  if (iterator != nullptr && iterator->OpenIterator(source, path, fromWord, toWord, mode, classes, include) == nullptr) {
    delete iterator;
    return nullptr;
  }
  return iterator;
}

}  // namespace

// On success a passed-in dictionary goes over to the iterator, and DicIteratorClose will close it.
CDicEntryIterator* DicIteratorOpen(CDic* dictionary, const char* path, const char* fromWord, const char* toWord,
                                   short mode, const char* classes, short include) {
  return NewOpenIterator<CDicEntryIterator>(dictionary, path, fromWord, toWord, mode, classes, include);
}

// Not for iterators from DicSysIteratorOpen: closing with nothing to keep would also close the
// dictionary borrowed from the system.
void DicIteratorClose(CDicEntryIterator* iterator) {
  if (iterator == nullptr) return;
  iterator->CloseIterator(nullptr);
  delete iterator;
}

CDicSysEntryIterator* DicSysIteratorOpen(CDicSys* system, const char* path, const char* fromWord,
                                         const char* toWord, short mode, const char* classes, short include) {
  return NewOpenIterator<CDicSysEntryIterator>(system, path, fromWord, toWord, mode, classes, include);
}

void DicSysIteratorClose(CDicSysEntryIterator* iterator) {
  if (iterator == nullptr) return;
  iterator->CloseIterator();
  delete iterator;
}

CDic* DicIteratorGetDicHandler(CDicEntryIterator* iterator) {
  return iterator != nullptr ? iterator->GetDicHandler() : nullptr;
}

const char* DicIteratorGetFirstEntry(CDicEntryIterator* iterator, char* word, char* classLetter, char* body,
                                     char* ref, short mode) {
  return iterator != nullptr ? iterator->GetFirstEntry(word, classLetter, body, ref, mode) : nullptr;
}

const char* DicIteratorGetNextEntry(CDicEntryIterator* iterator, char* word, char* classLetter, char* body,
                                    char* ref) {
  return iterator != nullptr ? iterator->GetNextEntry(word, classLetter, body, ref) : nullptr;
}

const char* DicIteratorGetLanguage(CDicEntryIterator* iterator, char* out) {
  return iterator != nullptr ? iterator->GetLanguage(out) : nullptr;
}

// Counts the entries that passed the filter since the last GetFirstEntry, not those skipped.
long DicIteratorGetCounter(CDicEntryIterator* iterator) { return iterator != nullptr ? iterator->GetCounter() : 0; }
