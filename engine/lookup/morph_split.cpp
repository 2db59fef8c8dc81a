/*
 * Splices a split-off record into a word list behind its source.
 */
#include "engine/lookup/morph_split.h"

#include "common/word_queue.h"

namespace zq::morph {

void LinkSplitPart(QUE* queue, in_word* w, in_word* part, short offset) {
  // Must come first: the next line overwrites w->next.
  part->next = w->next;
  w->next = part;
  if (queue != nullptr && queue->first != nullptr && queue->last == w) queue->last = part;
  part->pos = static_cast<short>(w->pos + offset);
  CopyFmtWrd(w, part);
}

}  // namespace zq::morph
