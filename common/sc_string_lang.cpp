// The operations of SCString that look at the bytes: white space, case,
// character classes and code pages, chosen by the string's language id.

#include <algorithm>
#include <cstring>

#include "common/char_class.h"
#include "common/codepage.h"
#include "common/language.h"
#include "common/misc_compare.h"
#include "common/sc_string.h"

namespace {

// The three rule sets a language id selects.
enum class Rules {
  kLatin,    // German, French: Windows-1252
  kRussian,  // Russian, English: Windows-1251
  kOther,    // no language
};

// Every id outside the four, 0 included, gives kOther instead of an error. What kOther means is
// left to the caller: MakeUpper then uses __toupper, CompareNoCase and the OEM conversions use the
// Russian functions, and ToUpper uses the Latin one.
Rules RulesOf(int language) {
  switch (language) {
    case zq::kLangIdGerman:
    case zq::kLangIdFrench:
      return Rules::kLatin;
    case zq::kLangIdEnglish:
    case zq::kLangIdRussian:
      return Rules::kRussian;
    default:
      return Rules::kOther;
  }
}

// Where plain char is signed, the byte 0xFF reads as -1; the cast gives the tables and tests 255.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

}  // namespace

// For Russian and English a match by either comparison is enough. The other languages, German and
// French included, get only the ASCII folding of the second one. start is not checked here, so the
// caller must keep it inside the text.
bool SCString::MatchesNoCase(int start, const char* text, int n) const {
  const char* here = m_pchData + start;
  if (RulesOf(GetLanguage()) == Rules::kRussian && strruansinicmp(here, text, n) == 0) return true;
  return zq::AsciiEqualNoCase(here, text, static_cast<std::size_t>(n));
}

void SCString::MapBytes(unsigned char (*map)(unsigned char)) {
  // This must come before the text pointer is read, because unsharing can move the text to another
  // buffer. The loop runs by length, so NULs inside the text are mapped too, and an empty string
  // has no byte written.
  CopyBeforeWrite();
  char* end = m_pchData + GetLength();
  std::transform(m_pchData, end, m_pchData, [map](char c) { return static_cast<char>(map(Byte(c))); });
}

int SCString::CompareNoCase(const char* text) const {
  if (!text) text = "";
  const int result =
      RulesOf(GetLanguage()) == Rules::kLatin ? stransiicmp(m_pchData, text) : strruansiicmp(m_pchData, text);
  // The cast keeps the low 16 bits as a signed number; only the sign or zero of the result carries
  // meaning.
  return static_cast<short>(result);
}

void SCString::TrimRight() {
  const int length = GetLength();
  int n = length;
  while (n > 0 && _isspace(Byte(m_pchData[n - 1]))) --n;
  // Scanning before unsharing lets a string with nothing to trim stay shared, and keeps the empty
  // block from being written.
  if (n == length) return;
  CopyBeforeWrite();
  Data()->nDataLength = n;
  m_pchData[n] = '\0';
}

void SCString::TrimLeft() {
  const int length = GetLength();
  int skip = 0;
  while (skip < length && _isspace(Byte(m_pchData[skip]))) ++skip;
  if (skip == 0) return;
  CopyBeforeWrite();
  // The ranges overlap, hence memmove, and the extra byte carries the terminator along. For "  x "
  // (length 4, skip 2) three bytes move and the length becomes 2.
  std::memmove(m_pchData, m_pchData + skip, static_cast<std::size_t>(length - skip) + 1);
  Data()->nDataLength = length - skip;
}

void SCString::Trim() {
  TrimLeft();
  TrimRight();
}

SCString SCString::MakeOneSpace() {
  const int length = GetLength();
  // Only a run longer than one character, or a white-space character other
  // than the blank, changes anything.
  bool change = false;
  for (int i = 0; i < length && !change; ++i)
    if (_isspace(Byte(m_pchData[i])) && (m_pchData[i] != ' ' || (i + 1 < length && _isspace(Byte(m_pchData[i + 1])))))
      change = true;
  if (!change) return *this;
  CopyBeforeWrite();
  // out never runs ahead of i, so the text can be compacted in its own buffer. For " \t a" the run
  // at 0 to 2 becomes one blank at 0, 'a' lands at 1 and the length is 2.
  int out = 0;
  for (int i = 0; i < length; ++i) {
    if (_isspace(Byte(m_pchData[i]))) {
      while (i + 1 < length && _isspace(Byte(m_pchData[i + 1]))) ++i;
      m_pchData[out++] = ' ';
    } else {
      m_pchData[out++] = m_pchData[i];
    }
  }
  Data()->nDataLength = out;
  m_pchData[out] = '\0';
  // The returned copy shares this buffer unless it is locked, so a later change to either one
  // unshares first.
  return *this;
}

void SCString::MakeUpper() {
  unsigned char (*upper)(unsigned char) = __toupper;
  switch (RulesOf(GetLanguage())) {
    case Rules::kLatin: upper = toansiupper; break;
    case Rules::kRussian: upper = toruansiupper; break;
    case Rules::kOther: break;
  }
  MapBytes(upper);
}

void SCString::MakeLower() {
  unsigned char (*lower)(unsigned char) = __tolower;
  switch (RulesOf(GetLanguage())) {
    case Rules::kLatin: lower = toansilower; break;
    case Rules::kRussian: lower = toruansilower; break;
    case Rules::kOther: break;
  }
  MapBytes(lower);
}

void SCString::CharToOemA() { MapBytes(RulesOf(GetLanguage()) == Rules::kLatin ? _ansitooem : _ruansitooem); }

void SCString::OemToCharA() { MapBytes(RulesOf(GetLanguage()) == Rules::kLatin ? _oemtoansi : _ruoemtoansi); }

void SCString::ToUpper(int i) {
  // An index outside the text returns before the unsharing, so it costs no copy.
  if (i < 0 || i >= GetLength()) return;
  CopyBeforeWrite();
  const unsigned char c = Byte(m_pchData[i]);
  // A string without a language gets the Latin mapping here but __toupper in MakeUpper, so the two
  // can differ on the same byte.
  m_pchData[i] = static_cast<char>(RulesOf(GetLanguage()) == Rules::kRussian ? toruansiupper(c) : toansiupper(c));
}

void SCString::ToLower(int i) {
  if (i < 0 || i >= GetLength()) return;
  CopyBeforeWrite();
  const unsigned char c = Byte(m_pchData[i]);
  m_pchData[i] = static_cast<char>(RulesOf(GetLanguage()) == Rules::kRussian ? toruansilower(c) : toansilower(c));
}

int SCString::IsSpace(int i) const { return _isspace(Byte(m_pchData[i])) ? 1 : 0; }

int SCString::IsDigit(int i) const { return _isdigit(Byte(m_pchData[i])) ? 1 : 0; }

int SCString::TestByLanguage(int i, short (*russian)(unsigned char), short (*latin)(unsigned char)) const {
  if (i < 0 || i >= GetLength()) return 0;
  const unsigned char c = Byte(m_pchData[i]);
  // The Russian test can only add matches: a byte it rejects still gets the Latin test below.
  if (RulesOf(GetLanguage()) == Rules::kRussian && russian(c)) return 1;
  return latin(c) ? 1 : 0;
}

int SCString::IsAlphaNum(int i) const { return TestByLanguage(i, isruansialnum, isansialnum); }

int SCString::IsAlpha(int i) const { return TestByLanguage(i, isruansialpha, isansialpha); }

int SCString::IsUpper(int i) const { return TestByLanguage(i, isruansiupper, isansiupper); }

int SCString::IsLower(int i) const { return TestByLanguage(i, isruansilower, isansilower); }
