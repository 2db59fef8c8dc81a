#pragma once

// Entry iterators: a walk over the entries of one dictionary in stored
// order, between a first and a last letter, keeping or dropping entries by
// their class letter, handing out for each its word, class letter, body and
// source reference.
//
// CDicEntryIterator walks a dictionary handle it is given, which passes into
// its keeping (closing the iterator closes it), or a file it opens by path.
// CDicSysEntryIterator takes the dictionary from a dictionary system when
// the system holds that file, and leaves it open there when it closes.
//
// The texts handed out live in the dictionary's read buffer and stay valid
// until the next read from the same dictionary.

#include <cstddef>

#include "common/sc_string.h"
#include "dictionary/zqdic_api.h"

class CDic;
class CDicSys;

// Bytes of the start and end words an iterator keeps, with their NUL.
inline constexpr std::size_t kDicIteratorWordSize = 80;

// A walk over one dictionary.
class ZQDIC_API CDicEntryIterator {
 public:
  // States.
  enum : short {
    kClosed = 0,  // no dictionary
    kOpen = 1,    // open
    kWalked = 2,  // open and walked from the dictionary's first entry
  };

  // A closed iterator.
  CDicEntryIterator();
  // Closes the iterator (and its dictionary).
  virtual ~CDicEntryIterator();
  CDicEntryIterator(const CDicEntryIterator&) = delete;
  CDicEntryIterator& operator=(const CDicEntryIterator&) = delete;

  // Opens the walk over `dictionary`, or over `path` opened in mode 0 when
  // no dictionary is given, from the letter of `fromWord` to that of
  // `toWord` (each cut to 79 characters). Without a start word the walk
  // begins at the first letter of the alphabet; without an end word it ends
  // with the start letter, with an empty one at the last letter. `classes`
  // lists class letters to keep (`include` non-zero) or to drop (0); null or
  // empty keeps every entry. `mode` is not used. Returns this iterator, or
  // null when the path cannot be opened or the start word's letters are not
  // in the dictionary's index; a dictionary it opened itself is then closed
  // again, a given one stays with the caller.
  void* OpenIterator(CDic* dictionary, const char* path, const char* fromWord, const char* toWord, short mode,
                     const char* classes, short include);
  // Closes the walk: its dictionary is closed unless it is `keep`.
  void CloseIterator(CDic* keep);

  CDic* GetDicHandler() const { return m_dictionary; }

  // Positions the walk and returns its first accepted entry, or null. Mode
  // 0 reads from the dictionary's first entry up to the start letter;
  // another mode searches `word` (or the start letter when `word` is null or
  // empty) in that search mode. The parts of the entry go to the buffers
  // given: `word`, `body` and `ref` receive at most cap - 1 characters and a
  // NUL, `classLetter` the class letter and a NUL.
  const char* GetFirstEntry(char* word, char* classLetter, char* body, char* ref, std::size_t cap, short mode);
  // The next accepted entry, or null at the end of the dictionary or past
  // the last letter.
  const char* GetNextEntry(char* word, char* classLetter, char* body, char* ref, std::size_t cap);
  // The same with buffers of unknown size, which must each hold the longest
  // entry text and its NUL (zq::kDicTextSize bytes).
  const char* GetFirstEntry(char* word, char* classLetter, char* body, char* ref, short mode);
  const char* GetNextEntry(char* word, char* classLetter, char* body, char* ref);

  // The dictionary's language code, copied into `out` (5 bytes) when given;
  // null without a dictionary.
  const char* GetLanguage(char* out) const;
  // Entries handed out since the last GetFirstEntry.
  long GetCounter() const { return m_counter; }
  short GetState() const { return m_state; }

 protected:
  short m_state = kClosed;
  CDic* m_dictionary = nullptr;
  char m_fromWord[kDicIteratorWordSize] = {};
  char m_toWord[kDicIteratorWordSize] = {};
  SCString m_classFilter;
  short m_include = 0;
  char m_firstLetter = 0;
  char m_lastLetter = 0;
  unsigned char m_firstBase = 0;
  unsigned char m_lastBase = 0;
  long m_counter = 0;
  const char* m_current = nullptr;

 private:
  // Examines the current entry: -1 the range has ended, 0 dropped, 1
  // accepted (the parts copied out).
  int Examine(char* word, char* classLetter, char* body, char* ref, std::size_t cap);
  const char* Walk(const char* entry, char* word, char* classLetter, char* body, char* ref, std::size_t cap);
};

// A walk over a dictionary that a dictionary system may hold.
class ZQDIC_API CDicSysEntryIterator : public CDicEntryIterator {
 public:
  CDicSysEntryIterator() = default;
  ~CDicSysEntryIterator() override;

  // Takes the system's open dictionary of `path` when it has one, else
  // opens `path`; the rest as CDicEntryIterator::OpenIterator.
  void* OpenIterator(CDicSys* system, const char* path, const char* fromWord, const char* toWord, short mode,
                     const char* classes, short include);
  // Closes the walk; a dictionary of the system stays open there.
  void CloseIterator();

 private:
  CDic* m_borrowed = nullptr;
};

extern "C" {

// Allocates and opens an iterator; null (nothing left behind) when the open
// fails or memory runs out.
ZQDIC_API CDicEntryIterator* DicIteratorOpen(CDic* dictionary, const char* path, const char* fromWord,
                                             const char* toWord, short mode, const char* classes, short include);
// Closes (with its dictionary) and destroys an iterator; null is ignored.
ZQDIC_API void DicIteratorClose(CDicEntryIterator* iterator);
ZQDIC_API CDicSysEntryIterator* DicSysIteratorOpen(CDicSys* system, const char* path, const char* fromWord,
                                                   const char* toWord, short mode, const char* classes,
                                                   short include);
// Closes a system iterator, leaving the system's dictionary open, and
// destroys it; null is ignored.
ZQDIC_API void DicSysIteratorClose(CDicSysEntryIterator* iterator);

// The methods of either kind of iterator; null gives null (0 for the
// counter).
ZQDIC_API CDic* DicIteratorGetDicHandler(CDicEntryIterator* iterator);
ZQDIC_API const char* DicIteratorGetFirstEntry(CDicEntryIterator* iterator, char* word, char* classLetter,
                                               char* body, char* ref, short mode);
ZQDIC_API const char* DicIteratorGetNextEntry(CDicEntryIterator* iterator, char* word, char* classLetter,
                                              char* body, char* ref);
ZQDIC_API const char* DicIteratorGetLanguage(CDicEntryIterator* iterator, char* out);
ZQDIC_API long DicIteratorGetCounter(CDicEntryIterator* iterator);
}
