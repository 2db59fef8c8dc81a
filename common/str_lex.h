#pragma once

// Tokenizers over 8-bit text.

#include <cstddef>

#include "common/sc_object.h"
#include "common/sc_string.h"
#include "common/zqcommon_api.h"

// Cuts a text into tokens separated by runs of delimiter characters.
//
// Pointer mode (First, Next, Get) walks the caller's text in place and
// copies each token into the caller's buffer; the text must stay unchanged
// and alive between First and the last Next. String mode (FirstStr, NextStr,
// GetAtStr, GetStr) keeps its own copy of the text and returns the n-th
// token. The two modes do not affect each other. Consecutive delimiters
// never make empty tokens.
//
// The delimiter set is a NUL-terminated list of bytes that the object does
// not copy: the caller keeps it alive.
class ZQCOMMON_API CStrLex : public SCObject {
 public:
  // Blank, CR, LF, tab, form feed and vertical tab.
  static const char kDefaultDelimiters[];

  explicit CStrLex(const char* pic = nullptr);
  ~CStrLex() override;

  // Replaces the delimiter set (null: the default set).
  void SetPic(const char* pic);

  // The first token of text: its start in text, or null when text holds
  // only delimiters. out, when not null, receives a NUL-terminated copy and
  // must hold the longest token plus its terminator; the sized forms cut
  // the copy to outSize - 1 bytes (the token found is still the whole run).
  const char* First(const char* text, char* out);
  const char* First(const char* text, char* out, std::size_t outSize);
  // The next token, continuing where the last one ended.
  const char* Next(char* out);
  const char* Next(char* out, std::size_t outSize);
  // The common step: a null text continues where the last token ended.
  const char* Get(const char* text, char* out);
  const char* Get(const char* text, char* out, std::size_t outSize);

  // Start of the last token found; null when none was found.
  const char* LastBegin() const { return m_pLastBegin; }
  // The delimiter that ended the last token, where the next search starts;
  // null after a token that ran to the end of the text or when none was found.
  const char* LastEnd() const { return m_pLastEnd; }
  // Length of the last token.
  int LastLen() const { return m_nLastLen; }

  // String mode: takes a copy of text and returns token 0.
  const char* FirstStr(const char* text);
  // String mode: the token after the current one. Past the last token this
  // gives the last token again, or an empty text when the source ends with
  // delimiters.
  const char* NextStr();
  // String mode: token i, without changing the current index.
  const char* GetAtStr(int i);
  // String mode: the token at the current index.
  const char* GetStr();

 private:
  // Whether c is one of the delimiters.
  bool IsDelimiter(char c) const;

  const char* m_pLastBegin = nullptr;  // start of the last token in the caller's text
  const char* m_pLastEnd = nullptr;    // delimiter after the last token; null at the end
  int m_nLastLen = 0;                  // length of the last token
  const char* m_pDelimiters;           // the delimiter set, not owned
  int m_nIndex = 0;                    // token number of the string mode
  SCString m_source;                   // the text of the string mode
  SCString m_token;                    // the current token of the string mode
};

// Cuts a text into lines separated by CR LF.
class ZQCOMMON_API CStrLine : public SCObject {
 public:
  CStrLine();
  ~CStrLine() override;

  // Starts over on text and returns its first line.
  SCString GetFirst(SCString text);
  // The next line. When no CR LF is left the rest is the last line; once
  // that is empty the end flag is set.
  SCString GetNext();
  // 1 once the text is used up.
  int EndOfBuffer() const { return m_bEnd; }

 private:
  SCString m_rest;  // the text; from m_nPos on, not yet returned
  int m_nPos = 0;   // where the text not yet returned begins
  int m_bEnd = 0;   // 1 once the text is used up
};
