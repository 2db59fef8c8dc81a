/*
 * Packs a paradigm number and base into one 32-bit value and splits it again.
 */
#include "common/graminfo.h"

ParadigmValue MakeParadigm(short number, short base) {
  if (number == -1) return kNoParadigm;
  // Without the uint16_t step a negative number would sign-extend over the base.
  return (static_cast<ParadigmValue>(static_cast<std::uint16_t>(number))) |
         (static_cast<ParadigmValue>(static_cast<std::uint16_t>(base)) << 16);
}

short GetParaNum(ParadigmValue value) { return static_cast<short>(value & 0xFFFFu); }

short GetParaBase(ParadigmValue value) { return static_cast<short>(value >> 16); }
