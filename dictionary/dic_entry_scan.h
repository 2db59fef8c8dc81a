#pragma once

// Small inline helpers that the entry scanners, the entry object, its
// meaning parse and the entry conversion share. Not part of the library's
// interface: nothing here is exported.

#include <cstring>

#include "common/char_class.h"
#include "common/sc_string.h"

namespace zq::dic {

// The language a scan's letters belong to: the target of a dictionary's
// direction ("ENRU" -> Russian), or the language of a one-language
// dictionary.
enum class EntryTarget : unsigned char {
  kRussian,  // Russian, or no language given
  kEnglish,  // English
  kLatin,    // German or French
};

// The target of a language code: the last two characters of a longer code,
// the code itself otherwise; its first letter decides. A missing or empty
// code counts as Russian.
inline EntryTarget TargetOf(const char* language) {
  if (language == nullptr || language[0] == '\0') return EntryTarget::kRussian;
  std::size_t n = std::strlen(language);
  const char first = n > 2 ? language[n - 2] : language[0];
  if (first == 'R') return EntryTarget::kRussian;
  if (first == 'E') return EntryTarget::kEnglish;
  return EntryTarget::kLatin;
}

// Letters as the entry markup sees them: Latin is A-Z and a-z only,
// Cyrillic is Windows-1251.
inline bool IsLatin(unsigned char c) { return _isalpha(c) != 0; }
inline bool IsLatinUpper(unsigned char c) { return _isupper(c) != 0; }
inline bool IsDigit(unsigned char c) { return _isdigit(c) != 0; }
inline bool IsCyrillic(unsigned char c) { return isruansialpha(c) != 0; }
inline bool IsCyrillicUpper(unsigned char c) { return isruansiupper(c) != 0; }
inline bool IsCyrillicLower(unsigned char c) { return isruansilower(c) != 0; }

inline unsigned char At(const char* p) { return static_cast<unsigned char>(*p); }

// The closing mark of a group that the scanners skip whole, or 0.
inline char GroupClose(char open) {
  switch (open) {
    case '{': return '}';
    case '[': return ']';
    default: return 0;
  }
}

// The first `close` at or after p, or the terminator when the group is not
// closed.
inline const char* FindClose(const char* p, char close) {
  const char* q = std::strchr(p, close);
  return q != nullptr ? q : p + std::strlen(p);
}

// A numbered meaning starts here: a digit, or two digits, and a '.'.
inline bool IsNumberedTag(const char* p) {
  if (!IsDigit(At(p))) return false;
  if (p[1] == '.') return true;
  return IsDigit(At(p + 1)) && p[2] == '.';
}

// Where the attribute group of an entry lies in the text after its class
// letter: the group runs from `begin` up to `end` (exclusive, after its
// ']'); the `begin` characters before it are the part tail, the body starts
// at `end`.
struct AttrGroup {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool found = false;
};

// The attribute group of the first `length` characters of the text after
// a class letter: it opens at the first '[', blank or '{' among the first 8
// characters and closes at the next ']'; none when that position or the ']'
// is missing.
AttrGroup FindAttrGroup(const char* text, std::size_t length);

// The character at the third position of a language code (0 when the code
// is shorter or missing).
inline char ThirdOf(const char* language) {
  if (language == nullptr || language[0] == '\0' || language[1] == '\0') return 0;
  return language[2];
}

// Makes `s` the n bytes at p, reusing its buffer when it is its own and
// large enough; p may point into s.
void AssignRange(SCString& s, const char* p, std::size_t n);

// The size argument of the getters whose caller gives no size.
inline constexpr std::size_t kUnsized = static_cast<std::size_t>(-1);

// Copies text into out when out is given: the whole text when size is
// kUnsized, else at most size - 1 bytes and a terminator.
void CopyOut(const char* text, char* out, std::size_t size);

}  // namespace zq::dic
