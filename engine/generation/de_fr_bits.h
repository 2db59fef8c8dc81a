#pragma once

// What the German and French generators share: the variant choice and the
// analysis of the chosen text against the grammar dictionary, which differ
// between the two languages only in a few steps, and the irregular class
// that the grammar dictionary gives a word.

#include <cstddef>
#include <cstdint>

#include "common/grammar_names.h"
#include "common/in_word.h"

class CEngine;
struct tag_OperationMessage;

namespace zq::gen {

// The irregular class of the target entry (0 for a regular word): the
// number after '&' in its grammar text.
inline unsigned IrregularClass(const in_word* w) { return Get(w, tgt::kIrregularClass); }

// Splits `field` (the word's translation as the choice starts from it)
// into class-tagged variant records and takes the first that carries the
// word's class or `curCls`; record 0 when none does. `french`: the end of
// each variant is the next part as the dictionary library reads French
// text. 1.
short SelectTargetVariant(in_word* w, char curCls, const tag_OperationMessage* settings, const char* field,
                          bool french);

// The analysis of the chosen translation (CDeGener and CFrGener's
// DefineTranWords): a word combination unfolded, the German separable
// prefix taken off, bracketed grammar read, the grammar dictionary entry
// found and read, the stored forms of a German irregular word taken.
// `curCls` receives the class the word is generated under. 0 only when a
// combination could not be unfolded.
short DefineTargetWords(CEngine* engine, const tag_OperationMessage* settings, void* dicSys, in_word* head,
                        in_word* w, short fallback, char combinationCls, short combination, char& curCls,
                        bool french);

// A German rendering of an adjective and its noun as the dictionaries hold
// it, in the nominative singular (privater schlüssel, neue datei): two
// words of small letters, the second a noun of the grammar dictionary (its
// entry text in `nounEntry`, a buffer of `entrySize`), the first none, and
// ending in the strong ending of the noun's gender (er, e, es). The blank
// between them, or null. Without `nounEntry` the noun is not looked up
// (it may stand in its stored plural): the ending is checked against the
// gender `gender` the word already has; without a dictionary (`dicSys`
// null) the first word is not looked up either.
const char* GermanAdjectiveNoun(void* dicSys, const char* t, unsigned char gender, char* nounEntry,
                                std::size_t entrySize);

// The length of the separable particle a German verb's infinitive begins
// with (aus of auswählen, zurück of zurückgeben); 0 for none and for the
// verbs whose first letters only look like one (antworten).
std::size_t GermanSeparableParticle(const char* infinitive);
// Whether `word` is one of those particles (zurück, aus).
bool IsGermanSeparableParticle(const char* word);

}  // namespace zq::gen
