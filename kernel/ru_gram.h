#pragma once

// Between OpenCorpora tags and the system's grammar: the GRAMINFO bits and
// class letter of a tag, and the grammemes of the generator's arguments.

#include "common/graminfo.h"
#include "kernel/ru_dict.h"

namespace zq::kern {

// The GRAMINFO bits a tag carries (gender, number, case, animacy, aspect,
// tense, person, voice, mood, short form, degree).
ZQKERN_API GRAMINFO TagToGram(const RuTag& tag);
// The system's class letter of a part of speech: N noun, A adjective (full,
// short, comparative), V verb, E participle, G adverbial participle, D
// adverb and predicative, Q numeral, M pronoun, P preposition,
// C conjunction, f particle, J interjection; '?' for none.
char PosClass(Gm pos);

// The grammemes of the generator's values.
Gm CaseGm(int case_index);               // 0 nominative .. 5 prepositional
Gm GenderGm(int gender);                 // 0 neuter, 1 masculine, 2 feminine, 3 masculine
inline Gm NumberGm(int number) { return number == 1 ? kplur : ksing; }
Gm PersonGm(int person);                 // 1, 2, 3; else 3

}  // namespace zq::kern
