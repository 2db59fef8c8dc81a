#pragma once

// CListFile, a two-column word list: each entry line holds a word and its
// replacement (or prefix), and a searched word is matched by the first item
// whose word begins it. A line is skipped when it is empty, begins with '*'
// (a comment), CR or LF, or does not begin with a Latin or Cyrillic letter;
// the first token of an entry line is the word, the second its replacement
// (tokens are separated by blanks, tabs, CR and LF; further tokens are
// ignored), and a line with a single token gives that word in both columns.
//
// A list set-up writes begins with a line "* sum " and 16 hexadecimal
// digits: the 64-bit FNV-1a sum of every byte after that line. A list that
// has one is loaded only when its bytes still have that sum; a list with a
// NUL byte (no text list holds one: a zeroed block) is never loaded.

#include "common/sc_array.h"
#include "common/sc_object.h"
#include "common/sc_string.h"
#include "common/zqcommon_api.h"

// Results of loading a two-column list.
enum ListFileError : int {
  kListFileOk = 0,         // loaded
  kListFileNoFile = 195,   // the file cannot be opened
  kListFileNoName = 196,   // no file name given
  kListFileDamaged = 202,  // the bytes differ from the sum the list records, or hold a NUL
  kListFileNoSum = 203,    // (CheckFile asked for one) the list records no sum
};

// One entry of a two-column list: a word and its replacement.
class ZQCOMMON_API CListItem : public SCObject {
 public:
  CListItem(SCString wordFor, SCString wordTo);
  ~CListItem() override;
  const char* GetWordFor() const { return m_wordFor; }
  const char* GetWordTo() const { return m_wordTo; }

 private:
  SCString m_wordFor;  // the word searched for
  SCString m_wordTo;   // what it stands for
};

// A two-column list read from files, its items in file order.
class ZQCOMMON_API CListFile : public SCObject {
 public:
  CListFile();
  // Deletes every item.
  ~CListFile() override;
  CListFile(const CListFile&) = delete;
  CListFile& operator=(const CListFile&) = delete;

  // Loads name; when that fails and dir is not null, dir immediately
  // followed by name (dir ends with its separator). The last result.
  int Load(const char* name, const char* dir);
  // Appends the entries of a file to the items (loading twice appends
  // twice). 0, 195 when the file cannot be opened, 196 for no name, 202
  // when it is damaged (nothing appended).
  int _LoadList(const char* name);

  // Whether a list file would load whole, without loading it (no item is
  // made): 0, or 195, 196, 202 as _LoadList; 203 when `requireSum` and the
  // list records no sum (one set-up wrote before lists carried them).
  static int CheckFile(const char* name, bool requireSum = false);
  // The sum a list's first line records of the bytes after it.
  static unsigned long long Sum(const char* bytes, unsigned long size);

  // The replacement of the first item whose word begins word; null when
  // none. The match becomes the current item (none: current is past the end).
  const char* Find(const char* word);
  // The same item itself.
  CListItem* FindObj(const char* word);

  // The columns of the current item; null when there is none.
  const char* GetWordFor();
  const char* GetWordTo();
  CListItem* GetCurrentItem();
  // Walks the items: the first, then each next one; null past the last.
  CListItem* First();
  CListItem* Next();

  // The items.
  SCObArray* GetList() { return &m_items; }
  // Deletes every item and empties the list.
  void FreeList();

 private:
  SCObArray m_items;  // CListItem*, owned
  int m_current = 0;  // index of the current item
};
