#pragma once

// The dictionary library's error word: 0, or the number of the last
// failure of a dictionary function. Each build of the dictionary sources
// (the common library and the stand-alone dictionary library) keeps its own
// word, so a failure in one is never seen through the other.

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

}  // namespace zq

extern "C" {

// The error word of this library.
ZQDIC_API short zq_dict_dic_errno(void);
// The run-time error number (errno) as this library's last file operation
// left it.
ZQDIC_API int zq_dict_errno(void);
}
