#pragma once
// The load-time check of a layer that compiles records from a lists file
// (table rows read into structs): registered once per layer, it makes the
// records afresh from each file read. It does not go through CompiledFrom:
// a file that fails a check is released, and another file read later may
// take its address, which must not find the records of the first.

#include "engine/core/word_lists.h"

namespace zq {

template <class T>
WordListsStatus CompilesAfresh(const WordLists& lists) {
  T records;
  return records.Compile(lists);
}

// Registers T's check for a language's lists files; the value only lets a
// namespace-scope constant run it at start.
template <class T>
bool RegisterCompiledCheck(ListLanguage language) {
  return RegisterWordListsCheck(language, &CompilesAfresh<T>);
}

}  // namespace zq
