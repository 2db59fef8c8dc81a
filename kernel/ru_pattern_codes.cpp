#include "kernel/ru_pattern_codes.h"

#include "common/cp_literal.h"

namespace zq::kern {

namespace {

using namespace zq::literals;

constexpr RuPatternCode kCodes[] = {
    {0x71, "большинство"_v1251, kFamNounLike},  // collective noun
    {0xE8, "какой"_v1251, kFamAdjLike},         // какой, многий, такой, другой
    {0xED, "молодой"_v1251, kFamAdjLike},       // adjective with stressed -ой
    {0xF2, "новый"_v1251, kFamAdjLike},         // adjective in -ый; also самый
    {0x105, "ваш"_v1251, kFamAdjLike},          // ваш, наш
    {0x106, "сам"_v1251, kFamAdjLike},          // сам; эт- of это
    {0x108, "оба"_v1251, kFamAdjLike},
    {0x109, "два"_v1251, kFamAdjLike},
    {0x10A, "четыре"_v1251, kFamNounLike},
    {0x10D, "чей"_v1251, kFamAdjLike},
    {0x10E, "восемь"_v1251, kFamNounLike},
    {0x114, "весь"_v1251, kFamAdjLike},
    {0x115, "три"_v1251, kFamNounLike},
    {0x117, "один"_v1251, kFamAdjLike},
    {0x119, "мой"_v1251, kFamAdjLike},  // мой, свой
    {0x11B, "сколько"_v1251, kFamNounLike},
    {0x11F, "тот"_v1251, kFamAdjLike},
    {0x120, "этот"_v1251, kFamAdjLike},
    {0x125, "пять"_v1251, kFamNounLike},  // пять, шесть, семь, девять, десять, -дцать
    {0x1AA, "мочь"_v1251, kFamVerb},
    {0x1AD, "быть"_v1251, kFamVerb},      // the auxiliary of compound forms
    {0x1B5, "иметь"_v1251, kFamVerb},     // иметь, делать: the verb's own paradigm
};

}  // namespace

const RuPatternCode* PatternCodes(std::size_t& count) {
  count = sizeof(kCodes) / sizeof(kCodes[0]);
  return kCodes;
}

const RuPatternCode* FindPatternCode(std::uint16_t code) {
  for (const RuPatternCode& c : kCodes)
    if (c.code == code) return &c;
  return nullptr;
}

}  // namespace zq::kern
