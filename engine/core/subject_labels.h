#pragma once

// Subject labels: the two tables that count the labels met while a text is
// translated (0 over the whole text, 1 over the current sentence), so that
// the generator can prefer the translations of the dominant subjects.

#include <cstddef>
#include <cstdint>

#include "engine/core/engine_api.h"

class CEngine;

namespace zq {

// Labels a table holds; its array has room for one record more.
inline constexpr int kMaxLabels = 32;
inline constexpr int kLabelTableRecords = kMaxLabels + 1;
// Bytes of a label name, terminator included.
inline constexpr std::size_t kLabelNameSize = 9;
// Entries of a user label list, of which the engine uses the first 15.
inline constexpr int kLabelListEntries = 16;
inline constexpr int kLabelListUsed = 15;

// One counted label.
struct LabelRecord {
  unsigned char used;         // 1 once filled
  unsigned char number;       // 1 to 32: position in the table plus one
  std::uint32_t mask;         // the label's bit
  std::uint32_t occurrences;  // how often it was met
  char name[kLabelNameSize];  // at most 8 characters
};

// A table: a zeroed array of kLabelTableRecords records, or none.
struct LabelTable {
  LabelRecord* records = nullptr;
  std::uint32_t count = 0;
};

// The mask of the label numbered n (1 to 32). Label 1 has bit 0 and label n
// bit n, which leaves bit 1 free and bit 32 out of reach: label 32 takes
// bit 1, so that all 32 masks stay distinct.
ZQENGINE_API std::uint32_t LabelMask(unsigned number);

}  // namespace zq

// The label's number in table kind (0 or 1) after counting it, or 0.
ZQENGINE_API unsigned short addlab(CEngine* engine, short kind, const char* name, unsigned long mask,
                                   short lookupOnly);
// For sorting the most frequent labels first.
ZQENGINE_API int compare_counts(const void* a, const void* b);
// The label's mask, counting it in both tables.
ZQENGINE_API unsigned long GetLabMask(CEngine* engine, const char* name, short lookupOnly);
