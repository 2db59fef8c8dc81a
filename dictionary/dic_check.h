#pragma once

// Reading a dictionary whole, to tell whether it can be trusted beyond what
// its open checks: set-up runs it on every compiled dictionary and builds
// again one that fails.
//
// The open (CDic::Open) looks only at what the header and the index promise
// without reading the entries. The whole read walks every entry from the
// first to the end marker, counts them against the header's count, and
// searches each one's headword through the index, as a translation would:
// an entry that the walk finds and the search does not, or that comes back
// damaged, fails the dictionary.

#include <cstddef>

#include "dictionary/zqdic_api.h"

extern "C" {

// Opens `path` and reads it whole. With `requireSum` not 0, a header
// without a sum (written before the writer kept one) fails too, so that
// set-up replaces it. 0 when the dictionary is sound; otherwise the error
// word (202, or the open's error) with the defect set (dictionary/
// dic_error.h): the open's, kDicDefectEntries, kDicDefectCount or
// kDicDefectNoHeaderSum. `entries`, when not null, receives the entries read.
ZQDIC_API short DicCheckWhole(const char* path, short requireSum, long* entries);

}  // extern "C"
