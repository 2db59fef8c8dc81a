#pragma once

// The test for a word the lookup found as a name to keep as written. Apart
// from the word record so that only the passes that ask include it.

#include "common/in_word.h"

namespace zq {

// Whether the lookup found the word as a name to keep as written: a noun
// entry whose one translation is the word itself (GNOME, Firefox, USB). The
// passes treat it as they treat a name no dictionary holds, and the writer
// writes its source text.
inline bool IsKeptName(const in_word* w) {
  if (w == nullptr || w->entry_cls != 'N' || w->tran == nullptr || w->tran[0] == '\0') return false;
  const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; };
  const char* a = w->tran;
  const char* b = w->text;
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    const auto x = static_cast<unsigned char>(*a);
    if (x >= 0x80 || lower(x) != lower(static_cast<unsigned char>(*b))) return false;
  }
  return *a == '\0' && *b == '\0';
}

}  // namespace zq
