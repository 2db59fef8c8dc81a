#pragma once

// The agreement bytes that the generators' steps read and set, as
// references by name; the grammar bits are named in common/grammar_names.h.

#include <cstdint>

#include "common/grammar_names.h"
#include "common/in_word.h"

namespace zq::gen {

using namespace zq::names;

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

// Whether the word has a paradigm: both 0xFFFF and -1 mean none.
inline bool HasParadigm(const in_word* w) { return w->paradigm != 0xFFFFu && w->paradigm != 0xFFFFFFFFu; }

}  // namespace zq::gen
