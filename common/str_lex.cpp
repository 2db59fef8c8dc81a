#include "common/str_lex.h"

#include <cstring>

const char CStrLex::kDefaultDelimiters[] = " \r\n\t\f\v";

CStrLex::CStrLex(const char* pic) : m_pDelimiters(pic ? pic : kDefaultDelimiters) {}

CStrLex::~CStrLex() = default;

void CStrLex::SetPic(const char* pic) { m_pDelimiters = pic ? pic : kDefaultDelimiters; }

bool CStrLex::IsDelimiter(char c) const { return c != '\0' && std::strchr(m_pDelimiters, c) != nullptr; }

const char* CStrLex::Get(const char* text, char* out, std::size_t outSize) {
  if (out != nullptr && outSize > 0) *out = '\0';
  if (text == nullptr) text = m_pLastEnd;
  m_pLastBegin = nullptr;
  if (text == nullptr) return nullptr;

  // The word combinations of the dictionaries are cut here word by word,
  // for every sentence: the library's span searches, not a search of the
  // set for every byte.
  text += std::strspn(text, m_pDelimiters);
  if (*text == '\0') {
    m_pLastEnd = nullptr;
    return nullptr;
  }
  const char* end = text + std::strcspn(text, m_pDelimiters);
  std::size_t len = static_cast<std::size_t>(end - text);
  m_pLastBegin = text;
  m_pLastEnd = *end != '\0' ? end : nullptr;
  m_nLastLen = static_cast<int>(len);
  if (out != nullptr && outSize > 0) {
    std::size_t copied = len < outSize ? len : outSize - 1;
    std::memcpy(out, text, copied);
    out[copied] = '\0';
  }
  return text;
}

// The unsized forms trust the caller's buffer to hold the token.
const char* CStrLex::Get(const char* text, char* out) { return Get(text, out, out ? static_cast<std::size_t>(-1) : 0); }

const char* CStrLex::First(const char* text, char* out) { return Get(text, out); }

const char* CStrLex::First(const char* text, char* out, std::size_t outSize) { return Get(text, out, outSize); }

const char* CStrLex::Next(char* out) { return Get(nullptr, out); }

const char* CStrLex::Next(char* out, std::size_t outSize) { return Get(nullptr, out, outSize); }

const char* CStrLex::FirstStr(const char* text) {
  m_source = text;
  m_nIndex = 0;
  return GetStr();
}

const char* CStrLex::NextStr() {
  ++m_nIndex;
  return GetStr();
}

const char* CStrLex::GetAtStr(int i) {
  int saved = m_nIndex;
  m_nIndex = i;
  const char* token = GetStr();
  m_nIndex = saved;
  return token;
}

const char* CStrLex::GetStr() {
  const char* source = m_source;
  const char* work = source;
  const char* begin = source;
  const char* end = source + std::strlen(source);
  for (int step = 0; step <= m_nIndex; ++step) {
    while (IsDelimiter(*work)) ++work;
    const char* delim = work;
    while (*delim != '\0' && !IsDelimiter(*delim)) ++delim;
    begin = work;
    end = delim;
    if (*delim == '\0') break;  // no delimiter left: the rest is the token
    work = delim;
  }
  // The token's buffer serves from token to token.
  const int length = static_cast<int>(end - begin);
  std::memmove(m_token.GetBuffer(length), begin, static_cast<std::size_t>(length));
  m_token.ReleaseBuffer(length);
  return m_token;
}

CStrLine::CStrLine() = default;

CStrLine::~CStrLine() = default;

SCString CStrLine::GetFirst(SCString text) {
  m_bEnd = 0;
  m_rest = text;
  m_nPos = 0;
  return GetNext();
}

SCString CStrLine::GetNext() {
  // The text stays whole and a position walks it: cutting the rest off at
  // every line would copy the text once per line.
  const char* text = m_rest;
  const int length = m_rest.GetLength();
  const void* crlf = memmem(text + m_nPos, static_cast<std::size_t>(length - m_nPos), "\r\n", 2);
  if (crlf != nullptr) {
    const int at = static_cast<int>(static_cast<const char*>(crlf) - text);
    // The first line is a Left of the text and keeps its language; the
    // others, cut from the middle, have none, as every Mid.
    SCString line = m_nPos == 0 ? m_rest.Left(at) : m_rest.Mid(m_nPos, at - m_nPos);
    m_nPos = at + 2;
    return line;
  }
  SCString line = m_nPos == 0 ? m_rest : m_rest.Mid(m_nPos);
  m_rest.Empty();
  m_nPos = 0;
  if (line.IsEmpty()) m_bEnd = 1;
  return line;
}
