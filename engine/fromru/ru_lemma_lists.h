#pragma once

// A Russian word's lemma tested against a named list of lists-ru.txt, its
// letters folded to small ones as the rules out of Russian compare a lemma
// (LemmaIs): the list holds its lemmas in small letters.

#include <cstddef>

#include "common/char_class.h"
#include "common/in_word.h"
#include "engine/core/word_lists.h"

namespace zq::fromru {

// The lemma the dictionaries gave the word, or its text where there is
// none, in small letters into `out` (of `size` bytes); its length, or
// `size` when it does not fit.
inline std::size_t FoldedLemma(const in_word* w, char* out, std::size_t size) {
  const char* own = w->lemma != nullptr && w->lemma[0] != '\0' ? w->lemma : w->text;
  std::size_t n = 0;
  for (; own[n] != '\0'; ++n) {
    if (n + 1 >= size) return size;
    out[n] = static_cast<char>(toruansilower(static_cast<unsigned char>(own[n])));
  }
  out[n] = '\0';
  return n;
}

// Whether the word's lemma is in the list; false for no word.
inline bool LemmaInList(const in_word* w, zq::RuList list) {
  if (w == nullptr) return false;
  char lemma[kWordTextSize];
  const std::size_t n = FoldedLemma(w, lemma, sizeof lemma);
  return n < sizeof lemma && zq::InList(lemma, n, list);
}

}  // namespace zq::fromru
