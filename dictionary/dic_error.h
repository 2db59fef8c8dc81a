#pragma once

// The dictionary library's error word: 0, or the number of the last
// failure of a dictionary function. Each build of the dictionary sources
// (the common library and the stand-alone dictionary library) keeps its own
// word, so a failure in one is never seen through the other.

#include <cstddef>

#include "dictionary/zqdic_api.h"

namespace zq {

// The numbers the error word takes.
inline constexpr short kDicErrorFile = 195;      // a file could not be opened, read or written
inline constexpr short kDicErrorMemory = 196;    // no memory, or an open dictionary has no path
inline constexpr short kDicErrorArgument = 200;  // a required argument is missing
inline constexpr short kDicErrorFormat = 202;    // a header, signature, offset or length is wrong, or a read came short
inline constexpr short kDicErrorNotFound = 204;  // an entry was not found, or no dictionary was given
inline constexpr short kDicErrorInUse = 206;     // the dictionary is open in the dictionary system

// Internal to each library: the start of an operation clears the run-time
// error number and the error word; a failure records its number and the
// run-time error number of the moment, and returns the number.
void DicClearError();
short DicSetError(short error);

// What exactly is wrong with a dictionary file that failed to open or to
// read whole, beside the error word: the number alone cannot tell a missing
// file from a cut one, and the user has to know which to mend it.
enum DicDefect : short {
  kDicDefectNone = 0,
  kDicDefectOpen,         // the file cannot be opened (the run-time error number tells why)
  kDicDefectEmpty,        // the file is empty
  kDicDefectShortHeader,  // the file is shorter than a header
  kDicDefectSignature,    // the file does not begin with a dictionary signature
  kDicDefectHeaderSum,    // the header's bytes do not match their sum
  kDicDefectCut,          // the file is shorter than its header records
  kDicDefectUnfinished,   // the header has no index: the writing never finished
  kDicDefectLayout,       // an offset or size of the header lies outside the file
  kDicDefectIndex,        // the letter index does not fit the file
  kDicDefectIndexCell,    // an index cell points outside the entries or not at an entry
  kDicDefectEndMarker,    // the entries do not end with their end marker
  kDicDefectExtraBlock,   // the block of entry bodies cannot be read
  kDicDefectMemory,       // no memory for the dictionary
  kDicDefectEntries,      // reading every entry failed: an entry is damaged or not found through the index
  kDicDefectCount,        // reading every entry gave another count than the header's
  kDicDefectNoHeaderSum,  // (a whole read that asks for it) written without a header sum
  kDicDefectFileSum,      // the bytes differ from the sum set-up recorded beside the file
};

// Records the defect beside the error word (DicSetError) and returns the
// error. DicClearError clears it.
short DicSetDefect(short error, DicDefect defect);

}  // namespace zq

extern "C" {

// The error word of this library.
ZQDIC_API short zq_dict_dic_errno(void);
// The run-time error number (errno) as this library's last file operation
// left it.
ZQDIC_API int zq_dict_errno(void);
// The defect (zq::DicDefect) of the last failure, 0 when none was named.
ZQDIC_API short zq_dict_dic_defect(void);

// Tells in words why a dictionary could not be used: the defect, or, when
// none was named, the error number; `runtimeError` (an errno value) details
// a file that cannot be opened. English, or Russian in Windows-1251 when
// `russian` is not 0. Writes a NUL-ended text into out (cap bytes) and
// returns out.
ZQDIC_API const char* DicDescribeFailure(short error, short defect, int runtimeError, short russian, char* out,
                                         std::size_t cap);
}
