#pragma once

// Where the grammar-text reader (StrToGram) stops in a text, for the fuzz
// targets of the grammar text and of the English-Russian readers that call
// it.

#include <string>

namespace zq_fuzz {

// Where StrToGram stops: after the first ')', ']' or '\', at the first '|'
// or at the NUL; a '%' takes the rest up to ')', ']', '\' or the NUL, and a
// '=' takes the character after it (unless that one ends the text).
inline std::size_t GramTextStop(const std::string& t) {
  auto ends = [](char c) { return c == ')' || c == ']' || c == '\\'; };
  bool semantics = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (ends(c)) return i + 1;
    if (semantics) continue;
    if (c == '|') return i;
    if (c == '%') semantics = true;
    if (c == '=' && i + 1 < t.size() && !ends(t[i + 1]) && t[i + 1] != '|') ++i;
  }
  return t.size();
}

}  // namespace zq_fuzz
