#include "engine/core/pair_engines.h"

#include <cstring>
#include <iterator>

#include "common/char_class.h"

// Until the pair-engine classes join the library, no engine is made: the
// operation opens with none, and the finder services answer as the base
// finder does for a word that nothing has found (the word stays as it is).
// The handler of each direction is still kept, so that a lookup that sets
// it and one that reads it agree.

namespace zq::pair_engines {

namespace {

constexpr const char* kNames[] = {"ENRU", "RUEN", "DERU", "RUDE", "FRRU", "RUFR"};

void* g_handlers[std::size(kNames)] = {};

int DirectionIndex(const char* direction) {
  if (direction == nullptr) return -1;
  for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
    if (AsciiEqualNoCase(direction, kNames[i])) return i;
  return -1;
}

}  // namespace

short Open(CEngine* engine) { return engine != nullptr ? 1 : 0; }

void Close() {
  for (auto& h : g_handlers) h = nullptr;
}

bool IsPairDirection(const char* direction) { return DirectionIndex(direction) >= 0; }

void SetCurrentDicHandler(const char* direction, void* handler) {
  if (int i = DirectionIndex(direction); i >= 0) g_handlers[i] = handler;
}

void* GetCurrentDicHandler(const char* direction) {
  int i = DirectionIndex(direction);
  return i >= 0 ? g_handlers[i] : nullptr;
}

short ConvertAccent(const char* direction, const char* word, char* result) {
  if (DirectionIndex(direction) < 0 || result == nullptr) return -1;
  if (word == nullptr) {
    result[0] = '\0';
  } else if (word != result) {
    std::memmove(result, word, std::strlen(word) + 1);
  }
  return 0;
}

}  // namespace zq::pair_engines
