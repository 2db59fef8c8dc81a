// The words a period does not end as a sentence, for the sentence lexer
// (engine_lexer.cpp).

#include "engine/core/sentence_lexer.h"

#include <cstring>
#include <iterator>

#include "common/char_class.h"
#include "common/cp_literal.h"

using namespace zq::literals;

namespace zq {

namespace {

// Abbreviations that a period does not end; the Russian ones in lower case.
constexpr const char* kAbbreviations[] = {
    "mr", "ms", "mrs", "messrs", "dr", "prof", "vs", "no", "st", "ft", "kg", "mar",
    "тт"_w1251, "вв"_w1251, "гг"_w1251, "им"_w1251, "др"_w1251, "пр"_w1251, "напр"_w1251,
    "см"_w1251, "ср"_w1251, "ст"_w1251, "стр"_w1251, "обл"_w1251, "оз"_w1251, "гр"_w1251,
    "акад"_w1251, "доц"_w1251, "проф"_w1251, "гг"_w1251, "таб"_w1251, "табл"_w1251,
    "рис"_w1251, "фиг"_w1251, "руб"_w1251, "коп"_w1251, "кг"_w1251, "мг"_w1251,
    "мкг"_w1251, "млн"_w1251, "км"_w1251, "мм"_w1251,
};
static_assert(std::size(kAbbreviations) == 42);

}  // namespace

bool IsAbbreviationWord(const char* word, std::size_t len) {
  for (const char* a : kAbbreviations) {
    if (std::strlen(a) != len) continue;
    std::size_t i = 0;
    while (i < len && __tolower(static_cast<unsigned char>(word[i])) == __tolower(static_cast<unsigned char>(a[i])))
      ++i;
    if (i == len) return true;
  }
  return false;
}

}  // namespace zq
