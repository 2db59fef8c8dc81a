#pragma once

// The six language-pair engines as the operation engine reaches them: made
// and opened together when a translation operation starts, closed and
// deleted together when it ends, and asked for the finder services of the
// current direction. The pair-engine classes themselves (a generator, a
// parser and a finder of the direction on one object) live beside this
// interface; the operation engine knows them only through it.

#include <cstdint>

#include "engine/core/engine_api.h"
#include "kernel/paradigm.h"

class CEngine;

namespace zq::pair_engines {

// Creates and opens the engines in the order ENRU, RUEN, DERU, RUDE, FRRU,
// RUFR on a translation engine, keeping each as soon as it exists; 1 when
// all six are open, 0 at the first failure (what was made stays for Close).
// A dictionary operation gets none and 1. The six belong to the engine that
// made them: opening them for another engine while they exist gives 0.
ZQENGINE_API short Open(CEngine* engine);

// Closes and deletes every engine that exists when `engine` made them;
// harmless when there is none, and for any other engine.
ZQENGINE_API void Close(CEngine* engine);

// Whether the direction (four letters, any case) is one of the six.
ZQENGINE_API bool IsPairDirection(const char* direction);

// Runs the passes of the direction's engine over the engine's sentence
// queue; false (nothing done) when the direction has no engine.
ZQENGINE_API bool Translate(const char* direction, short sentenceEnd, short mode);

// The finder services of the direction's engine. The handler calls give 0
// and do nothing for a direction without an engine (none of the six, or not
// open); ConvertAccent then gives -1 and leaves the result as it was.
ZQENGINE_API void SetCurrentDicHandler(const char* direction, void* handler);
ZQENGINE_API void* GetCurrentDicHandler(const char* direction);
ZQENGINE_API short ConvertAccent(const char* direction, const char* word, char* result);

// The paradigm services of the grammar pages. A language whose name begins
// with "RU" (any case) is served by the engine into Russian of the
// direction's pair, any other by the engine out of Russian.
//
// GetParadigmForms: the kernel's forms of a Russian word through the chosen
// engine; 0xFFFFFFFF when the direction is none of the six, its engine does
// not exist, or the chosen engine generates no Russian.
ZQENGINE_API std::uint32_t GetParadigmForms(const char* direction, const char* language, short mode,
                                            ParadigmValue paradigm, const char* word, short cls,
                                            GRAMINFO* gram, std::uint32_t flags, char* out);
// GetParadigm: for Russian, the Russian paradigm object of the engine into
// Russian; for another language, the English paradigm object of the engine
// out of Russian in the English pair; null in every other case.
ZQENGINE_API CParadigm* GetParadigm(const char* direction, const char* language);

}  // namespace zq::pair_engines
