#pragma once

// Tests and edits that the hand-coded cases of the French to Russian passes
// share. They are those of the English passes (enru_actions.h: a missing
// word fails every test and ignores every edit, so no case reads or writes
// past the word array), with the few that only the French cases need.

#include <cstring>

#include "common/char_class.h"
#include "common/in_word.h"
#include "engine/rules/case_actions.h"

namespace zq::frru {

using namespace zq::enru;

// The letter that selects the part of the translation (`feat`); 0 for a
// missing word.
inline unsigned char Marker(const in_word* w) { return w != nullptr ? static_cast<unsigned char>(w->feat) : 0; }
// Whether the class is one of the letters (Windows-1251 bytes).
inline bool ClsIn(const in_word* w, const char* letters) { return IsAny(w, letters); }
// The last character of the source text, read within the text's own
// buffer whatever the stored length says; 0 for an empty text.
inline unsigned char LastChar(const in_word* w) {
  const std::size_t n = TextLength(w);
  return n > 0 ? static_cast<unsigned char>(w->text[n - 1]) : 0;
}
// Whether the translation buffer begins with an ASCII letter.
inline bool TranBufOpensWithLetter(const in_word* w) {
  return w != nullptr && _isalpha(static_cast<unsigned char>(w->tran_buf[0])) != 0;
}
// The adjective test of the noun-adjective cases: the entry marks it so, or
// its translation carries the adjective letter 'A' after Russian text.
inline bool ReadsAsAdjective(const in_word* w) {
  return Has(w, src::kAdjectiveReading) ||
         (w != nullptr && !TranBufOpensWithLetter(w) && std::strrchr(TranOf(w), 'A') != nullptr);
}

}  // namespace zq::frru
