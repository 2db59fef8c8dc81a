#pragma once

// The grammar bits and agreement bytes that the Russian generator's steps
// read and set, named once for all of them.

#include <cstdint>

#include "common/in_word.h"

namespace zq::gen {

// Bit `bit` of word `word` of the word's Russian grammar (`gram`) and of its
// source grammar (`src_gram`).
inline bool R(const in_word* w, int word, int bit) { return ((w->gram.w[word] >> bit) & 1u) != 0; }
inline bool F(const in_word* w, int word, int bit) { return ((w->src_gram.w[word] >> bit) & 1u) != 0; }
inline void SetR(in_word* w, int word, int bit) { w->gram.w[word] |= 1u << bit; }
inline void ClearR(in_word* w, int word, int bit) { w->gram.w[word] &= ~(1u << bit); }

// The agreement bytes by name.
inline unsigned char& Number(in_word* w) { return w->agr[kAgrNumber]; }
inline unsigned char& Tense(in_word* w) { return w->agr[kAgrTense]; }
inline unsigned char& Person(in_word* w) { return w->agr[kAgrPerson]; }
inline unsigned char& Aspect(in_word* w) { return w->agr[kAgrAspect]; }
inline unsigned char& Case(in_word* w) { return w->agr[kAgrCase]; }
inline unsigned char& Gender(in_word* w) { return w->agr[kAgrGender]; }
inline unsigned char& Flags(in_word* w) { return w->agr[kAgrFlags]; }
inline unsigned char& Case2(in_word* w) { return w->agr[kAgrCase2]; }
// The grammar flags written V (verbs: passive) and H (short form).
inline unsigned char& FlagV(in_word* w) { return w->agr[kAgrPassive]; }
inline unsigned char& FlagH(in_word* w) { return w->agr[kAgrShort]; }

// Bits of the verb flags byte.
inline constexpr unsigned char kFlReflexive = 0x01;
inline constexpr unsigned char kFlConditional = 0x02;
inline constexpr unsigned char kFlCompound = 0x08;
inline constexpr unsigned char kFlQuestion = 0x10;

// Whether the word has a paradigm: both 0xFFFF and -1 mean none.
inline bool HasParadigm(const in_word* w) { return w->paradigm != 0xFFFFu && w->paradigm != 0xFFFFFFFFu; }

}  // namespace zq::gen
