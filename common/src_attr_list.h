#pragma once

// Source-word attribute lists: word forms with their attribute records
// (common/src_attr_codes.h), kept as a text list that people edit (".txt",
// Windows-1251) and cached beside it as a binary list that loads faster
// (".Dat"). The library holds one list, the Russian one.
//
// Text list, one entry a line:
//   word  name [name] [number[flag]] [name]  |  name ...
// The word comes first (shorter than 80 characters); up to four attribute
// records follow, separated by "|" tokens. In each record the first name is
// a grammar name, the second a secondary name, the third a stem-change name;
// a token of digits is the paradigm number (a character right after the
// digits is the paradigm flag), and the name after it is the stem-change
// name. Lines that are empty or do not begin with a Latin or Cyrillic letter
// are comments.
//
// Cache, little-endian, field by field:
//   u16 count; then per word: u8 n (1-4), n x (u32 word0, u32 word1),
//   u8 length L (1-79), L bytes of the word scrambled with zq::kScrambleKey.
// A cache that is truncated, overlong or out of range, or older than its
// text list, is replaced by a fresh one written from the text list.

#include <cstddef>
#include <cstdint>

#include "common/sc_map.h"
#include "common/sc_object.h"
#include "common/sc_string.h"
#include "common/src_attr_codes.h"
#include "common/zqcommon_api.h"

// The most attribute records one word carries.
inline constexpr int kGrSrcMaxAttr = 4;
// Room for a listed word and its terminator: words have at most 79 bytes.
inline constexpr int kGrSrcWordSize = 80;
// Room for the text form of any entry (GetStrAttr) and its terminator.
inline constexpr std::size_t kGrSrcAttrTextSize = 256;

// Results of loading a list.
enum GrSrcLoadResult : short {
  kGrSrcLoadOk = 0,        // loaded, or loading deferred to the first use
  kGrSrcNoFile = 195,      // neither list can be read, or the cache name has no ".Dat"
  kGrSrcNoPath = 196,      // no file name given
};

// One listed word with its attribute records.
class ZQCOMMON_API CGrSrcWordObj : public SCObject {
 public:
  CGrSrcWordObj();
  ~CGrSrcWordObj() override;

  GRSRCATTR m_attr[kGrSrcMaxAttr];  // the attribute records; unused ones are zero
  std::uint8_t m_nAttr;             // records in use, 1 to 4
  char m_szWord[kGrSrcWordSize];    // the word, NUL-terminated
  std::uint8_t m_nLen;              // length of the word
};

// A source-word attribute list: the words of one list by their text, with
// lookup of a word or, failing that, of its longest listed ending.
class ZQCOMMON_API CGrSrcWordFlex {
 public:
  CGrSrcWordFlex();
  // Deletes every listed word.
  virtual ~CGrSrcWordFlex();
  CGrSrcWordFlex(const CGrSrcWordFlex&) = delete;
  CGrSrcWordFlex& operator=(const CGrSrcWordFlex&) = delete;

  // Chooses the list directory + name (the cache; a separator is put between
  // them when the directory lacks one) and loads it now (loadNow nonzero) or
  // on first use (0). Returns 0 at once, changing nothing, when words are
  // already listed; otherwise the result of _LoadFlex.
  short Load(const char* name, const char* directory, short loadNow);
  // Loads the cache at path, or the text list whose name is path with
  // everything from ".Dat" on replaced by ".txt" (and then writes the cache
  // anew). With the load flag 0 it only checks that either file opens.
  // Returns a GrSrcLoadResult.
  short _LoadFlex(const char* path);

  // Iteration over the listed words in the map's order; loads a deferred
  // list first. Null when there are no more words.
  CGrSrcWordObj* GetFirstFlex();
  CGrSrcWordObj* GetNextFlex();

  // The entry of the word, or else of its longest listed ending; null when
  // there is none, for a null or empty word, a word with a blank or one of
  // 80 characters or more. Loads a deferred list first (a failed load stops
  // further tries). The second argument is not used.
  CGrSrcWordObj* Find(const char* word, short mode = 0);

  // Writes the entry's text form into buffer ("word name ... | name ...")
  // and returns buffer; with a null object buffer becomes empty and the
  // result is null. The unsized form needs kGrSrcAttrTextSize bytes; the
  // sized form cuts the text to size - 1 bytes.
  char* GetStrAttr(CGrSrcWordObj* obj, char* buffer);
  char* GetStrAttr(CGrSrcWordObj* obj, char* buffer, std::size_t size);
  // Find(word, mode) then GetStrAttr of the result.
  char* FindStrAttr(const char* word, char* buffer, short mode = 0);
  char* FindStrAttr(const char* word, char* buffer, std::size_t size, short mode);

  // Parses one line of a text list and stores its entry, replacing (and
  // deleting) an earlier entry of the same word: 1. 0 when the line holds no
  // word, a word of 80 characters or more, or no attribute token.
  short GetWord(const char* line);

  // Listed words now.
  int GetCount() const { return m_map.GetCount(); }
  // Words found by the last load (the cache's count, or the entries taken
  // from the text list).
  int GetLoadedCount() const { return m_nLoaded; }
  // 0: no list may be loaded; 1: loading allowed (or done).
  short GetLoadFlag() const { return m_nLoadFlag; }
  // The cache's full name.
  const SCString& GetPath() const { return m_path; }
  // The longest listed word (beginning with a Cyrillic lower-case letter)
  // that ends in the Windows-1251 letter ch (а-я, ё counting as е); 0 for
  // any other character.
  int GetLongestEnding(unsigned char ch) const;
  // The entry that GetWord stored last.
  CGrSrcWordObj* GetLastObj() const { return m_pLast; }

 private:
  // Loads a deferred list on first use; true when words are listed.
  bool EnsureLoaded(bool clearFlagOnFailure);
  // Stores an entry under its word, deleting an entry it replaces.
  void Store(CGrSrcWordObj* obj);
  // Deletes every entry and empties the tables.
  void Clear();
  // Notes a word's length under its last letter.
  void NoteLength(const char* word, int length);
  // Reads a cache image; false (and nothing stored) when it is malformed.
  bool ReadCache(const unsigned char* data, std::size_t size);
  // Parses a text list image, line by line.
  void ReadText(const char* data, std::size_t size);
  // Writes the listed words as a cache at path; false when it cannot (or
  // when there are more words than its count can carry).
  bool WriteCache(const char* path) const;

  SCMapStringToOb m_map;            // word text -> CGrSrcWordObj
  std::int16_t m_nMaxLen[32];       // longest word by final letter а..я
  CGrSrcWordObj* m_pLast = nullptr; // the entry GetWord stored last
  int m_nLoaded = 0;                // words found by the last load
  int m_nAccepted = 0;              // entries taken while reading a text list
  int m_nCurLen = 0;                // length of the word last looked up
  SCString m_path;                  // the cache's full name
  short m_nLoadFlag = 0;            // 0 no loading, nonzero loading allowed / done
  bool m_bTried = false;            // a load has read a list (even an empty one)
  POSITION m_pos = nullptr;         // iteration position of GetFirstFlex/GetNextFlex
};

// The library's list for each source language; only Russian has one.
ZQCOMMON_API CGrSrcWordFlex* GetRuSrcFlex();
ZQCOMMON_API CGrSrcWordFlex* GetEnSrcFlex();
ZQCOMMON_API CGrSrcWordFlex* GetFrSrcFlex();
ZQCOMMON_API CGrSrcWordFlex* GetDeSrcFlex();
