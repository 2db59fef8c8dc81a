#pragma once

// Linking in the record that a contraction or an elision splits off a word.

#include "common/in_word.h"
#include "common/que.h"

namespace zq::morph {

// Links `part` right after `w` (and makes it the queue's last record when
// `w` was; `queue` may be null), places it `offset` characters into `w`'s
// text and gives it `w`'s formatting runs.
void LinkSplitPart(QUE* queue, in_word* w, in_word* part, short offset);

}  // namespace zq::morph
