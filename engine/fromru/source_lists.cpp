// The Russian words of the source text against the named lists
// (source_lists.h).

#include "engine/fromru/source_lists.h"

#include <cstring>

#include "common/char_class.h"

namespace zq::fromru {

namespace {

// The Russian capitals of Windows-1251, which the lists never hold: А to Я
// and Ё. A Latin capital the lists compare in either case themselves.
bool RussianCapital(unsigned char c) { return (c >= 0xC0 && c <= 0xDF) || c == 0xA8; }

}  // namespace

bool FoldedInList(const char* text, std::size_t n, RuList list) {
  if (InList(text, n, list)) return true;
  std::size_t k = 0;
  while (k < n && !RussianCapital(static_cast<unsigned char>(text[k]))) ++k;
  if (k == n || n > kWordTextMax) return false;
  char lower[kWordTextSize];
  for (std::size_t i = 0; i < n; ++i) lower[i] = static_cast<char>(toruansilower(static_cast<unsigned char>(text[i])));
  return InList(lower, n, list);
}

bool TextIn(const in_word* w, RuList list) {
  return w != nullptr && FoldedInList(w->text, strnlen(w->text, sizeof w->text), list);
}

bool LemmaIn(const in_word* w, RuList list) {
  if (w == nullptr) return false;
  const char* own = w->lemma != nullptr && w->lemma[0] != '\0' ? w->lemma : w->text;
  return FoldedInList(own, std::strlen(own), list);
}

}  // namespace zq::fromru
