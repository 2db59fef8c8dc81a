/*
 * Carries the letters of a word whose code page differs from its sentence's into output that can
 * show them. KeepSourceLetters fills the caller's buffer with mark and byte pairs for UTF-8, or
 * with numeric references for HTML. AppendMarkedAsUtf8 later reads the pairs back. Both take the
 * mark from SourceLetterMark, so they must agree on the sentence's page.
 */
#include "engine/core/source_letters.h"

#include <cstdio>
#include <cstring>

#include "platform/text_coding.h"

namespace zq {

bool KeepSourceLetters(const char* word, short outCoding, short outCodingType, char* out, std::size_t outSize,
                       int sourcePage) {
  constexpr short kUtf8Coding = 7;
  constexpr short kHtmlCodingType = 6;
  std::size_t n = 0;
  if (outCoding == kUtf8Coding) {
    for (const char* c = word; *c != '\0'; ++c) {
      const bool marked = static_cast<unsigned char>(*c) >= 0x80;
      // The >= keeps a byte for the terminator: with outSize 4 and n 2, a plain letter fits but a
      // pair is refused.
      if (n + (marked ? 2 : 1) >= outSize) return false;
      // The sentence has the opposite page to the word: a 1252 word gets the mark of 1251 text.
      if (marked) out[n++] = static_cast<char>(SourceLetterMark(sourcePage == 1252 ? 1251 : 1252));
      out[n++] = *c;
    }
  } else if (outCodingType == kHtmlCodingType && sourcePage == 1251) {
    // A Russian letter in a Windows-1252 page: the reference of its
    // character.
    for (const char* c = word; *c != '\0'; ++c) {
      char one[16];
      platform::CharInCodePage(static_cast<unsigned char>(*c), 1251, 1252, one);
      const std::size_t len = std::strlen(one);
      if (n + len >= outSize) return false;
      std::memcpy(out + n, one, len);
      n += len;
    }
  } else if (outCodingType == kHtmlCodingType) {
    // The reference of a Windows-1252 byte is the byte's number: the
    // readers of HTML output take 128 to 159 as that page's letters (Œ, Š).
    for (const char* c = word; *c != '\0'; ++c) {
      const auto b = static_cast<unsigned char>(*c);
      // Bytes from 128 to 255 have three digits, so a reference such as "&#228;" takes exactly six
      // characters.
      if (n + (b >= 0x80 ? 6 : 1) >= outSize) return false;
      if (b < 0x80) {
        out[n++] = *c;
      } else {
        n += static_cast<std::size_t>(std::snprintf(out + n, outSize - n, "&#%03u;", b));
      }
    }
  } else {
    return false;
  }
  out[n] = '\0';
  return true;
}

void AppendMarkedAsUtf8(std::string& out, std::string_view text, int page, int sourcePage) {
  const char mark = static_cast<char>(SourceLetterMark(page));
  // A mark in the last place has no letter after it, so it ends the loop and goes out with the
  // remaining text.
  for (std::size_t at; (at = text.find(mark)) != text.npos && at + 1 < text.size();
       text.remove_prefix(at + 2)) {
    platform::AppendAsUtf8(out, text.substr(0, at), page);
    platform::AppendAsUtf8(out, text.substr(at + 1, 1), sourcePage);
  }
  platform::AppendAsUtf8(out, text, page);
}

}  // namespace zq
