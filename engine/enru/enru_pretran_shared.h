#pragma once

// Steps that more than one table of the English to Russian pre-transfer
// takes in the same way.

#include "engine/transfer/enru_transfer_actions.h"

namespace zq::xfer {

// A question word between s and e (the first of class Q from s+1 to e-1,
// else w(e)) that opens an indirect question takes class `letter`, and the
// word at e is marked as its clause's verb. True when it changed.
inline bool IndirectQuestionWord(const WordView& v, short s, short e, unsigned char letter) {
  in_word* q = v.At(v.FirstOfClass(s + 1, e - 1, 'Q', e));
  if (!IsCls(q, 'Q') || !Has(q, src::kFlagX) || !Has(q, src::kFlagSmallF)) return false;
  SetCls(q, letter);
  Set(v.At(e), src::kTransitive);
  return true;
}

}  // namespace zq::xfer
