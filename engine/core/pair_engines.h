#pragma once

// The six language-pair engines as the operation engine reaches them: made
// and opened together when a translation operation starts, closed and
// deleted together when it ends, and asked for the finder services of the
// current direction. The pair-engine classes themselves (a generator, a
// parser and a finder of the direction on one object) live beside this
// interface; the operation engine knows them only through it.

class CEngine;

namespace zq::pair_engines {

// Creates and opens the engines in the order ENRU, RUEN, DERU, RUDE, FRRU,
// RUFR, keeping each as soon as it exists; 1 when all six are open, 0 at the
// first failure (what was made stays for Close).
short Open(CEngine* engine);

// Closes and deletes every engine that exists; harmless when there is none.
void Close();

// Whether the direction (four letters, any case) is one of the six.
bool IsPairDirection(const char* direction);

// The finder services of the direction's engine. The handler calls give 0
// and do nothing for a direction that is none of the six; ConvertAccent
// then gives -1 and leaves the result as it was.
void SetCurrentDicHandler(const char* direction, void* handler);
void* GetCurrentDicHandler(const char* direction);
short ConvertAccent(const char* direction, const char* word, char* result);

}  // namespace zq::pair_engines
