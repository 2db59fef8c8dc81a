#pragma once

// What the engine records while it translates: the dictionary entries used
// and the words not found (for the used-word lists), and the statistics line
// written at the end of an operation. The finders call the three plain
// functions with the translation engine.

#include <cstddef>

#include "engine/core/engine_api.h"

class CEngine;

namespace zq {

// Bytes a statistics line can take, terminator included.
inline constexpr std::size_t kStatisticsTextSize = 512;

}  // namespace zq

// Records a dictionary entry used, unless the entry-chain setting leaves
// out its class.
ZQENGINE_API short SaveEntry(CEngine* engine, const char* entry, char classLetter);
// Records a word not found, as the head of a new entry ("word*").
ZQENGINE_API short SaveNewWord(CEngine* engine, const char* word);
// The same with the class letter ("word*c"), for a source other than Russian.
ZQENGINE_API short SaveNewGramWord(CEngine* engine, const char* word, char classLetter);
