#pragma once

// What a source morphology needs of the finder that owns it. The finder
// implements this; the morphology's tests implement it over a small queue
// and a plain comparison.

#include "common/que.h"

class MorphHost {
 public:
  // The queue that holds the word being looked up, so that a record linked
  // in after the queue's last word keeps the queue's end right; null when
  // the word stands in no queue the finder knows.
  virtual QUE* MorphWordQueue() = 0;
  // The accent flag of the current word: what ConvertAccent returned for it,
  // unless the finder set another since.
  virtual short GetAccent() = 0;
  // The finder's ending comparison: 1 when `pattern` matches a beginning of
  // `word`, '?' matching any character, '&' any character of `set`, and two
  // letters of `set` matching when they fold to the same base letter.
  virtual short lexcmp(const char* word, const char* pattern, const char* set) = 0;

 protected:
  ~MorphHost() = default;
};
