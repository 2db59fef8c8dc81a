#pragma once

// The reader of the kernel's JSON tables (suffixes, tags, grammemes): a text
// of nested arrays of strings, decoded from UTF-8 and \u escapes into
// Windows-1251. The tables come from outside and are read at every open, so
// the reader checks every byte it takes and copies runs of plain text whole.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/codepage_tables.h"

namespace zq::kern {

// The deepest nesting the reader follows.
inline constexpr std::size_t kMaxJsonDepth = 7;

// A JSON text read as nested arrays of strings, the shape of the kernel's
// tables. Calls `on_string(depth, index, text)` for each string, where
// `index` is its place in its array; false on anything else.
template <typename F>
inline bool ReadJsonStrings(const unsigned char* p, std::size_t n, F on_string) {
  std::size_t i = 0, depth = 0;
  std::size_t index[kMaxJsonDepth + 1] = {};
  std::string text;
  auto skip_ws = [&] {
    while (i < n && (p[i] == ' ' || p[i] == '\n' || p[i] == '\r' || p[i] == '\t')) ++i;
  };
  skip_ws();
  while (i < n) {
    unsigned char c = p[i];
    if (c == '[') {
      if (depth >= kMaxJsonDepth) return false;
      index[++depth] = 0;
      ++i;
    } else if (c == ']') {
      if (depth == 0) return false;
      --depth;
      ++i;
      if (depth > 0) ++index[depth];
      if (depth == 0) {
        skip_ws();
        return i == n;
      }
    } else if (c == ',') {
      ++i;
    } else if (c == '"') {
      if (depth == 0) return false;
      ++i;
      text.clear();
      for (;;) {
        if (i >= n) return false;
        unsigned char d = p[i++];
        if (d < 0x80 && d != '"' && d != '\\') {
          // A run of plain bytes goes over whole.
          std::size_t start = i - 1;
          while (i < n && p[i] < 0x80 && p[i] != '"' && p[i] != '\\') ++i;
          text.append(reinterpret_cast<const char*>(p + start), i - start);
          continue;
        }
        if (d == '"') break;
        if (d == '\\') {
          if (i >= n) return false;
          unsigned char e = p[i++];
          switch (e) {
            case '"': case '\\': case '/': text += static_cast<char>(e); break;
            case 'n': text += '\n'; break;
            case 't': text += '\t'; break;
            case 'r': text += '\r'; break;
            case 'b': text += '\b'; break;
            case 'f': text += '\f'; break;
            case 'u': {
              if (i + 4 > n) return false;
              char32_t u = 0;
              for (int k = 0; k < 4; ++k) {
                unsigned char h = p[i++];
                int v = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10
                        : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
                if (v < 0) return false;
                u = u * 16 + static_cast<char32_t>(v);
              }
              int b = platform::UnicodeToCodePage(u, 1251);
              if (b <= 0) return false;
              text += static_cast<char>(b);
              break;
            }
            default: return false;
          }
        } else if (d < 0x80) {
          text += static_cast<char>(d);
        } else {
          // UTF-8 of a character that Windows-1251 holds.
          int extra = d >= 0xF0 ? 3 : d >= 0xE0 ? 2 : d >= 0xC0 ? 1 : -1;
          if (extra < 0 || i + extra > n) return false;
          char32_t u = d & (0x3F >> extra);
          for (int k = 0; k < extra; ++k) {
            if ((p[i] & 0xC0) != 0x80) return false;
            u = (u << 6) | (p[i++] & 0x3F);
          }
          int b = platform::UnicodeToCodePage(u, 1251);
          if (b < 0) return false;
          text += static_cast<char>(b);
        }
      }
      if (!on_string(depth, index[depth], std::string_view(text))) return false;
      ++index[depth];
    } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      ++i;
    } else {
      return false;
    }
  }
  return false;
}

}  // namespace zq::kern
