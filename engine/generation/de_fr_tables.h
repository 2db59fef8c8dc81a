#pragma once

// The inflection tables of the German and French word forms, as the form
// builders hold them: every text converted to Windows-1252 at compile time.
// The rows live in engine/generation/tables/; an empty text in a table of
// whole forms leaves the word as it is.

#include <span>

#include "common/cp_literal.h"

namespace zq::gen {

#define ZQ_T(text) zq::W1252<text>.data()

// German adjective endings by declension and gender column; the endings of
// the nominative, genitive, dative, accusative and any other case value.
enum class DeDecl : unsigned char { mixed, weak, strong };
enum class DeColumn : unsigned char { masculine, neuter, feminine, plural };
struct DeAdjRow {
  DeDecl decl;
  DeColumn column;
  const char* ending[5];
};
inline constexpr DeAdjRow kDeAdjectiveEndings[] = {
#define ZQ_DE_ADJ(d, g, a, b, c, e, f) {DeDecl::d, DeColumn::g, {ZQ_T(a), ZQ_T(b), ZQ_T(c), ZQ_T(e), ZQ_T(f)}},
#include "engine/generation/tables/de_adjective_endings.inc"
#undef ZQ_DE_ADJ
};

// A word list of function words: the code a word gives its paradigm.
struct WordCode {
  unsigned code;
  const char* word;
};
#define ZQ_WORD(code, w) {code, ZQ_T(w)},
inline constexpr WordCode kDePronounWords[] = {
#include "engine/generation/tables/de_pronoun_words.inc"
};
inline constexpr WordCode kFrDeterminerWords[] = {
#include "engine/generation/tables/fr_determiner_words.inc"
};
#undef ZQ_WORD

// German articles by gender column; the forms of the nominative, genitive,
// dative, accusative and any other case value.
struct DeArticleRow {
  DeColumn column;
  const char* form[5];
};
#define ZQ_ARTICLE(g, a, b, c, e, f) {DeColumn::g, {ZQ_T(a), ZQ_T(b), ZQ_T(c), ZQ_T(e), ZQ_T(f)}},
inline constexpr DeArticleRow kDeDefiniteArticle[] = {
#include "engine/generation/tables/de_definite_article.inc"
};
inline constexpr DeArticleRow kDeIndefiniteArticle[] = {
#include "engine/generation/tables/de_indefinite_article.inc"
};
#undef ZQ_ARTICLE

// German modal verbs by code: present singular 1, 3, 2, present plural 2,
// past singular 1/3, 2, past plural 1/3, 2.
struct DeModalRow {
  unsigned code;
  const char* form[8];
};
inline constexpr DeModalRow kDeModalForms[] = {
#define ZQ_MODAL(code, a, b, c, d, e, f, g, h) \
  {code, {ZQ_T(a), ZQ_T(b), ZQ_T(c), ZQ_T(d), ZQ_T(e), ZQ_T(f), ZQ_T(g), ZQ_T(h)}},
#include "engine/generation/tables/de_modal_forms.inc"
#undef ZQ_MODAL
};
// The German modal verbs in the order of their codes (1 to 7).
inline constexpr const char* kDeModalInfinitives[] = {ZQ_T(u8"können"), ZQ_T(u8"dürfen"), ZQ_T(u8"müssen"),
                                                      ZQ_T(u8"sollen"), ZQ_T(u8"wollen"), ZQ_T(u8"mögen"),
                                                      ZQ_T(u8"lassen")};

// sein ('X'), haben ('Y') and werden ('x'): present singular 1, 2, 3,
// plural 1/3, 2, past singular 1/3, 2, plural 1/3, 2.
struct DeAuxRow {
  char cls;
  const char* form[9];
};
inline constexpr DeAuxRow kDeAuxiliaryForms[] = {
#define ZQ_AUX(cls, a, b, c, d, e, f, g, h, i) \
  {cls, {ZQ_T(a), ZQ_T(b), ZQ_T(c), ZQ_T(d), ZQ_T(e), ZQ_T(f), ZQ_T(g), ZQ_T(h), ZQ_T(i)}},
#include "engine/generation/tables/de_auxiliary_forms.inc"
#undef ZQ_AUX
};

// French feminine adjectives: the first row whose ending fits (the empty
// ending fits every word) drops letters and adds text; kWhole rows name the
// whole word, kGrave rows also put a grave accent on the letter before the
// last.
enum FrFeminineKind : unsigned char { kAppend, kWhole, kGrave };
struct FrFeminineRow {
  const char* ending;
  FrFeminineKind kind;
  unsigned drop;
  const char* add;
};
inline constexpr FrFeminineRow kFrFeminine[] = {
#define ZQ_FEMININE(e, k, d, a) {ZQ_T(e), k, d, ZQ_T(a)},
#include "engine/generation/tables/fr_feminine.inc"
#undef ZQ_FEMININE
};

// devoir (1) and pouvoir (2), être ('X') and avoir ('Y') by tense (0
// present, 1 imperfect, 2 future): singular 1, 2, 3, plural 1, 2, 3.
struct FrVerbRow {
  int key;
  unsigned tense;
  const char* form[6];
};
inline constexpr FrVerbRow kFrModalForms[] = {
#define ZQ_FR_MODAL(code, tense, a, b, c, d, e, f) {code, tense, {ZQ_T(a), ZQ_T(b), ZQ_T(c), ZQ_T(d), ZQ_T(e), ZQ_T(f)}},
#include "engine/generation/tables/fr_modal_forms.inc"
#undef ZQ_FR_MODAL
};
inline constexpr FrVerbRow kFrAuxiliaryForms[] = {
#define ZQ_FR_AUX(cls, tense, a, b, c, d, e, f) {cls, tense, {ZQ_T(a), ZQ_T(b), ZQ_T(c), ZQ_T(d), ZQ_T(e), ZQ_T(f)}},
#include "engine/generation/tables/fr_auxiliary_forms.inc"
#undef ZQ_FR_AUX
};

#undef ZQ_T

}  // namespace zq::gen
