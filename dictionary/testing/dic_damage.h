#pragma once

// The ways a dictionary file is found damaged, as a table the tests of the
// library, the engine and the command line share: each turns the bytes of a
// good file into a damaged one and names the defect the open must report.
// For tests only.

#include <string>
#include <vector>

#include "dictionary/dic_error.h"

namespace zq::test_support {

struct DicDamage {
  std::string name;      // what was done, for the test's trace
  bool remove = false;   // the file is taken away rather than changed
  std::string bytes;     // the damaged file
  zq::DicDefect defect;  // what the open reports
};

// The damages of the good file `good` (the bytes of a dictionary of our
// writer, plain or front-coded; the index cells only when it has entries):
// missing, empty,
// cut at several lengths (inside the header, at its end, in the entries, in
// the index, one byte short), a bit flipped in the signature, in the
// header's other fields, in an index cell and in the entries (an entry's
// first byte, the end marker).
std::vector<DicDamage> DicDamages(const std::string& good);

}  // namespace zq::test_support
