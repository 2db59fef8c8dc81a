/*
 * Keeps the interface's destructor out of line and matches a direction against the six pairs; null
 * matches none.
 */
#include "engine/core/translation_passes.h"

#include "common/char_class.h"

namespace zq {

TranslationPasses::~TranslationPasses() = default;

bool IsPairDirection(const char* direction) {
  if (direction == nullptr) return false;
  for (const char* pair : {"ENRU", "RUEN", "DERU", "RUDE", "FRRU", "RUFR"})
    if (AsciiEqualNoCase(direction, pair)) return true;
  return false;
}

}  // namespace zq
