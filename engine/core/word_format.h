#pragma once

// Formatting runs: the client's inline elements (bold, italic, links ...)
// given as a tree of spans over the source paragraph, and the records with
// which the engine carries them over to the translated text.
//
// The lexer notes on every source word which runs touch it (the four lists
// of the word record); the lists travel with the words through the passes;
// the output writer leaves a CWordFormat with each target word's position;
// text copied unchanged moves its runs directly; and when the client asks
// for the runs, a walk of the run tree gives each run the span of the target
// words that inherited it, inside its parent's new span.

#include <cstdint>

#include "common/sc_array.h"
#include "common/sc_object.h"
#include "engine/core/engine_api.h"

// One formatting run as the client gives it: six 32-bit integers.
struct TEXTFORMAT_C {
  std::int32_t offset;  // start of the span in the text
  std::int32_t len;     // length of the span; 0 for a run that has no place
  std::int32_t status;  // kRunPlaced once the run has its place in the target
  std::int32_t number;  // the run's index in the array
  std::int32_t parent;  // index of the parent run; -1 for none
  std::int32_t child;   // count of child runs
};
static_assert(sizeof(TEXTFORMAT_C) == 24);

namespace zq {

// Status of a run that already has its place in the target text.
inline constexpr std::int32_t kRunPlaced = 208;

// Kinds of CWordFormat.
inline constexpr unsigned short kFormatOfWord = 0;
inline constexpr unsigned short kFormatOfPassage = 0xFFFF;

// Where the formatting stands in the paragraph being translated.
struct FormatState {
  std::int32_t source_base = 0;  // offset reached in the client's source text
  std::int32_t target_base = 0;  // offset reached in the target text
  bool placed = false;           // the runs have been placed for the client
};

// The lists of run indices that a span [s, e] gets from the runs, as for a
// word record: cover (enclosing or ending inside), start (starting inside),
// around (starting before and ending after), end (starting before and
// ending inside). A list is made on its first index; a list that cannot be
// made stays null and its indices are lost.
struct RunLists {
  SCUIntArray* cover = nullptr;
  SCUIntArray* start = nullptr;
  SCUIntArray* around = nullptr;
  SCUIntArray* end = nullptr;
};

// Adds the runs 1 .. count-1 that touch [s, e] to the lists, skipping runs
// of length 0 and runs already placed.
ZQENGINE_API void SortRunsIntoLists(const TEXTFORMAT_C* runs, int count, std::int64_t s, std::int64_t e,
                                    RunLists& lists);

}  // namespace zq

// The target position of one written word (kind kFormatOfWord) or of one
// passage copied unchanged (kFormatOfPassage), with copies of the run lists
// of what it was made from.
class ZQENGINE_API CWordFormat : public SCObject {
 public:
  CWordFormat(unsigned short kind, std::uint32_t start, std::uint32_t length);
  // Copies of the four lists (null lists give empty ones).
  CWordFormat(unsigned short kind, std::uint32_t start, std::uint32_t length, const SCUIntArray* cover,
              const SCUIntArray* startList, const SCUIntArray* around, const SCUIntArray* end);
  ~CWordFormat() override;

  bool InCover(unsigned int run) const { return Holds(cover, run); }
  bool InStart(unsigned int run) const { return Holds(starts, run); }
  bool InAround(unsigned int run) const { return Holds(around, run); }
  bool InEnd(unsigned int run) const { return Holds(ends, run); }

  unsigned short kind;
  std::uint32_t length;
  std::uint32_t start;  // target offset
  SCUIntArray cover;
  SCUIntArray starts;
  SCUIntArray around;
  SCUIntArray ends;

 private:
  static bool Holds(const SCUIntArray& list, unsigned int run);
};
