#pragma once

// A few more tests of one word record for the German and French passes out
// of Russian, beside the shared ones of fromru_actions.h. As there, a
// missing word (a position outside the sentence) fails every test and
// ignores every edit.

#include "common/in_word.h"
#include "engine/fromru/fromru_actions.h"

namespace zq::rudefr {

// The marker that picks a marked part of the translation; 0 for none.
inline unsigned char Marker(const in_word* w) { return w != nullptr ? static_cast<unsigned char>(w->feat) : 0; }
// The rule passes' letter of the word ('w' on a member of a combination).
inline unsigned char Mark(const in_word* w) { return w != nullptr ? static_cast<unsigned char>(w->mark) : 0; }

// The sentence mark of a line that ends without a stop: a label, a button
// or a menu path.
inline constexpr short kLabelMark = 10;

}  // namespace zq::rudefr
