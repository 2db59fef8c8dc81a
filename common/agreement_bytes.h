#pragma once

// The agreement bytes of a word (`agr` of the word record): what the grammar
// readers derive from a word's grammar (common/en_ru_gram.h), what the rule
// passes settle between the words of a sentence, and what the generators hand
// to the form builders. One name per byte and per value that has a meaning
// of its own; the case bytes hold case sets (kCaseBitNominative ... of
// common/graminfo.h).
// The tests and edits of a word's bytes are in common/word_bits.h.

namespace zq {

// Positions of the agreement bytes.
enum Agr : int {
  kAgrNumber = 0,   // 0 singular, 1 plural, 2 both
  kAgrTense = 1,    // 1 past, 2 future (verbs); degree of adjectives
  kAgrPerson = 2,   // 1 to 3; 0 no finite form
  kAgrAspect = 3,   // 1 perfective verb; a mark on other words
  kAgrCase = 4,     // case set; the governed case of a verb or preposition
  kAgrGender = 5,   // masculine + 2 x feminine
  kAgrFlags = 6,    // verb flags, the kFl bits below
  kAgrCase2 = 7,    // governed (second) case set
  kAgrPassive = 8,  // 1 passive (the grammar letter V of verbs)
  kAgrShort = 9,    // 1 short form (the grammar letter H)
};

// Bits of the verb flags byte (kAgrFlags).
inline constexpr unsigned char kFlReflexive = 0x01;    // the Russian verb takes -ся
inline constexpr unsigned char kFlConditional = 0x02;  // subjunctive: the Russian verb takes бы
inline constexpr unsigned char kFlImperative = 0x04;
inline constexpr unsigned char kFlCompound = 0x08;     // a compound form of the Russian verb
inline constexpr unsigned char kFlQuestion = 0x10;     // the verb asks: ли follows it
inline constexpr unsigned char kFlActDone = 0x20;      // a past that tells of one act done: the perfective
inline constexpr unsigned char kFlAttribute = 0x40;    // an -ing form that describes the noun before it: the
                                                       // participle, never turned back into the gerund
// The same byte of a noun or a noun group: the group joins several nouns
// (a coordinated group, relabelled `W`), so that its verb agrees in the plural.
inline constexpr unsigned char kFlJoined = 0x01;

}  // namespace zq
