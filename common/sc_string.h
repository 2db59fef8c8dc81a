#pragma once

// SCString, the library's 8-bit copy-on-write string.

#include <concepts>
#include <cstdint>

#include "common/zqcommon_api.h"

// The header in front of every string's text, in the same heap block: the
// block is this header, then nAllocLength + 1 bytes of text. Its four
// signed 32-bit fields keep this order.
struct SCStringData {
  // Owners of the buffer: 1 one owner, n > 1 shared by n strings (none may
  // change it in place), -1 locked (one owner that holds a pointer into the
  // text; never shared). Changed atomically.
  std::int32_t nRefs;
  // Windows language id of the text (1031, 1033, 1036, 1049, or 0 none); it
  // chooses the case and code-page rules of the language-aware operations.
  std::int32_t nLanguage;
  // Characters in use, not counting the terminator.
  std::int32_t nDataLength;
  // Characters that fit, not counting the terminator.
  std::int32_t nAllocLength;

  char* data() { return reinterpret_cast<char*>(this + 1); }
};
static_assert(sizeof(SCStringData) == 16, "the buffer header is four 32-bit fields");

// An 8-bit string whose buffer is shared between copies until one of them
// changes it. It holds one pointer (to its text) and no virtual functions,
// so it can be embedded in records and arrays by value. Every empty string
// points at one static empty block that is never written. The text is
// Windows-1251 for Russian and English, Windows-1252 for German and French;
// only the language-aware operations look at the bytes.
class ZQCOMMON_API SCString {
 public:
  SCString();
  SCString(const SCString& other);
  SCString(SCString&& other) noexcept;
  SCString(const char* text);
  SCString(const unsigned char* text);
  // n copies of ch; empty for n below 1.
  SCString(char ch, int n);
  // The first n bytes at p, NULs included; empty for n below 1.
  SCString(const char* p, int n);
  ~SCString();

  SCString& operator=(const SCString& other);
  SCString& operator=(SCString&& other) noexcept;
  SCString& operator=(const char* text);
  SCString& operator=(const unsigned char* text);
  SCString& operator=(char ch);

  // Access.
  int GetLength() const { return Data()->nDataLength; }
  int GetAllocLength() const { return Data()->nAllocLength; }
  int IsEmpty() const { return Data()->nDataLength == 0 ? 1 : 0; }
  // Releases the buffer (a locked one is kept with length 0).
  void Empty();
  // The NUL-terminated text; never null.
  operator const char*() const { return m_pchData; }
  // The byte at i; i is not checked.
  char GetAt(int i) const { return m_pchData[i]; }
  // Any integer index, so that no index type makes the call ambiguous with
  // indexing the text pointer.
  template <std::integral I>
  char operator[](I i) const {
    return m_pchData[i];
  }
  // Stores ch at i after making the buffer private; i is not checked.
  void SetAt(int i, char ch);

  // Byte-wise comparison as unsigned characters: negative, 0, positive.
  int Compare(const char* text) const;
  // Comparison ignoring case by the rules of the string's language.
  int CompareNoCase(const char* text) const;

  // Appending, in place when the buffer is private and has room.
  const SCString& operator+=(const char* text);
  const SCString& operator+=(char ch);
  const SCString& operator+=(const SCString& other);

  // Direct buffer access. GetBuffer returns the writable text with room for
  // at least n characters; ReleaseBuffer sets the length (-1: up to the
  // first NUL) after writing through it.
  char* GetBuffer(int n);
  void ReleaseBuffer(int n = -1);
  char* GetBufferSetLength(int n);
  // Moves the text into a buffer of exactly its length.
  void FreeExtra();
  // Makes the buffer private and keeps it so (copies of this string copy
  // the text) until UnlockBuffer.
  char* LockBuffer();
  void UnlockBuffer();

  // Searching; -1 when nothing is found.
  int Find(char ch) const;
  int Find(const char* sub) const;
  int FindOneOf(const char* set) const;
  int ReverseFind(char ch) const;

  // Extracting.
  SCString Mid(int first, int count) const;
  SCString Mid(int first) const;
  SCString Left(int count) const;
  SCString Right(int count) const;
  SCString SpanIncluding(const char* set) const;
  SCString SpanExcluding(const char* set) const;
  // The text between the delimiter at pos and its last unescaped
  // occurrence after it; pos moves to that occurrence. The whole string
  // when there is none, the empty string when pos is outside the text.
  SCString GetInside(int& pos, char esc) const;

  // Changing in place.
  void MakeReverse();
  void TrimRight();
  void TrimLeft();
  void Trim();
  void MakeUpper();
  void MakeLower();
  void CharToOemA();
  void OemToCharA();
  void ToUpper(int i);
  void ToLower(int i);
  // Scrambles the text (and restores it: the two are the same operation).
  void Code();
  void DeCode();

  // Changing in place and returning the new value.
  // Every run of white space becomes one blank.
  SCString MakeOneSpace();
  // Inserts text before index pos (0..length; other positions change
  // nothing).
  SCString Insert(const char* text, int pos);
  SCString Insert(int pos, const char* text);
  // Replaces every occurrence, scanning from the left; a replacement is
  // never scanned again. A NUL character as new text deletes.
  SCString Replace(const char* oldText, const char* newText);
  SCString Replace(char oldCh, char newCh);
  SCString Replace(const char* oldText, char newCh);
  SCString Replace(char oldCh, const char* newText);
  // Replaces every character of set by the new text.
  SCString ReplaceOneOf(const char* set, const char* newText);
  SCString ReplaceOneOf(const char* set, char newCh);

  // Ending and prefix tests; an empty ending always matches.
  int IsFlex(const char* ending) const;
  // The first n characters end with ending.
  int IsFlex(int n, const char* ending) const;
  int EndsWith(const char* ending) const;
  int StartsWith(const char* prefix) const;
  // The same ignoring case by the rules of the string's language.
  int IsFlexNoCase(const char* ending) const;
  int IsFlexNoCase(int n, const char* ending) const;
  int EndsWithNoCase(const char* ending) const;
  int StartsWithNoCase(const char* prefix) const;

  // Character tests at i. IsSpace and IsDigit do not check i; the others
  // give 0 outside the text and follow the string's language.
  int IsSpace(int i) const;
  int IsDigit(int i) const;
  int IsAlphaNum(int i) const;
  int IsAlpha(int i) const;
  int IsUpper(int i) const;
  int IsLower(int i) const;

  // The language id lives in the buffer: strings that share it share their
  // language. A string in the empty block always has language 0.
  void SetLanguage(int id);
  int GetLanguage() const { return Data()->nLanguage; }

  // Replaces the text by the printf-style formatting of the arguments.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

  friend ZQCOMMON_API SCString operator+(const SCString& a, const SCString& b);
  friend ZQCOMMON_API SCString operator+(const SCString& a, const char* b);
  friend ZQCOMMON_API SCString operator+(const char* a, const SCString& b);
  friend ZQCOMMON_API SCString operator+(const SCString& a, char b);
  friend ZQCOMMON_API SCString operator+(char a, const SCString& b);

 private:
  SCStringData* Data() const { return reinterpret_cast<SCStringData*>(m_pchData) - 1; }
  bool IsEmptyBlock() const;
  bool PointsInto(const char* p) const;
  int Refs() const;
  void Release();
  void ShareOrCopy(const SCString& other);
  void CopyBeforeWrite();
  // Takes text (a new buffer) in place of the present one, keeping a lock.
  void Adopt(char* text);
  void AssignCopy(int n, const char* text);
  void ConcatInPlace(int n, const char* text);
  // Replaces every match (found left to right, never inside a replacement)
  // by newText; match gives the length of the match at i, 0 for none.
  void ReplaceMatches(int (*match)(const char* text, int length, int i, const void* what), const void* what,
                      const char* newText, int newLen);
  SCString SubString(int first, int count, bool keepLanguage) const;
  bool MatchesNoCase(int start, const char* text, int n) const;
  // Makes the buffer private and maps every byte of the text.
  void MapBytes(unsigned char (*map)(unsigned char));
  // The byte at i (0 outside the text) by the Russian test as well as the
  // Latin one for Russian and English, else by the Latin test alone.
  int TestByLanguage(int i, short (*russian)(unsigned char), short (*latin)(unsigned char)) const;

  char* m_pchData;
};
static_assert(sizeof(SCString) == sizeof(char*), "a string is one pointer");

ZQCOMMON_API bool operator==(const SCString& a, const SCString& b);
ZQCOMMON_API bool operator==(const SCString& a, const char* b);
ZQCOMMON_API bool operator==(const char* a, const SCString& b);
ZQCOMMON_API bool operator!=(const SCString& a, const SCString& b);
ZQCOMMON_API bool operator!=(const SCString& a, const char* b);
ZQCOMMON_API bool operator!=(const char* a, const SCString& b);
ZQCOMMON_API bool operator<(const SCString& a, const SCString& b);
ZQCOMMON_API bool operator<(const SCString& a, const char* b);
ZQCOMMON_API bool operator<(const char* a, const SCString& b);
ZQCOMMON_API bool operator>(const SCString& a, const SCString& b);
ZQCOMMON_API bool operator>(const SCString& a, const char* b);
ZQCOMMON_API bool operator>(const char* a, const SCString& b);
ZQCOMMON_API bool operator<=(const SCString& a, const SCString& b);
ZQCOMMON_API bool operator<=(const SCString& a, const char* b);
ZQCOMMON_API bool operator<=(const char* a, const SCString& b);
ZQCOMMON_API bool operator>=(const SCString& a, const SCString& b);
ZQCOMMON_API bool operator>=(const SCString& a, const char* b);
ZQCOMMON_API bool operator>=(const char* a, const SCString& b);
