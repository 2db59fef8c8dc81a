#pragma once

// Small tests and edits that the hand-coded cases of the passes out of
// Russian share (Russian to English, German and French). As in the passes
// into Russian (enru_actions.h), every test takes a word that may be
// missing: a missing word fails every test and ignores every edit, so that
// no case reads or writes past the word array.
//
// The grammar bits, bytes and semantic classes are tested and set by name
// (common/grammar_names.h): ru:: names the Russian grammar (`gram`), the
// source word's own in these directions; tgt:: the target-side grammar
// (`src_gram`).
// Positions are read through CFromRuParser::RuWordAt, null outside the view.

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "common/grammar_names.h"
#include "common/in_word.h"
#include "engine/rules/case_actions.h"

namespace zq::fromru {

using namespace zq::names;
using zq::enru::EntryIs;
using zq::enru::Is;
using zq::enru::IsAny;
using zq::enru::MarkIs;
using zq::enru::OpensWithLabel;
using zq::enru::SetClass;
using zq::enru::SetEntry;
using zq::enru::SetLookupState;
using zq::enru::SetMark;
using zq::enru::SetTranMarker;
using zq::enru::TextAt;
using zq::enru::TextLength;
using zq::enru::TranOf;

// w takes person and number from `from`.
inline void TakePersonNumber(in_word* w, const in_word* from) {
  TakeGb(w, from, kAgrPerson);
  TakeGb(w, from, kAgrNumber);
}
// "number 2 becomes 0" (or 1): a number that could be either is settled.
inline void SettleBoth(in_word* w, unsigned char to) {
  if (w != nullptr && w->agr[kAgrNumber] == 2) w->agr[kAgrNumber] = to;
}

// An adjective s and its noun e agree: a noun whose number could be either
// (number 2) takes the adjective's, plural (no longer singular, nor
// genitive) or singular (no longer plural); the adjective keeps only the cases it
// shares with a noun of fewer case bits.
// Whether the word is все or one of its oblique forms (всех, всем,
// всеми): the plural of весь, which its dictionary entry does not say.
bool IsPluralOfAll(const in_word* w);

inline void AgreeNounWithAdjective(in_word* s, in_word* e) {
  // все окна: the noun that could be either number is the plural one.
  if (GbIs(e, kAgrNumber, 2) && IsPluralOfAll(s)) SetGb(s, kAgrNumber, 1);
  if (GbIs(e, kAgrNumber, 2)) {
    if (GbIs(s, kAgrNumber, 1)) {
      SetGb(e, kAgrNumber, 1);
      Clear(e, ru::kSingular);
      e->agr[kAgrCase] = static_cast<unsigned char>(e->agr[kAgrCase] & ~kCaseBitGenitive);
    } else {
      SetGb(e, kAgrNumber, 0);
      Clear(e, ru::kPlural);
    }
  }
  if (e->agr[kAgrCase] < s->agr[kAgrCase])
    s->agr[kAgrCase] = static_cast<unsigned char>(s->agr[kAgrCase] & e->agr[kAgrCase]);
}

// Whether the translation buffer marks an adjective reading: "A.", or an
// 'A' whose last occurrence follows no 'W' in a text that begins with a
// small Latin letter.
bool MarksAdjective(const char* tran);
// Whether the adjective says its noun is a new or another one (новый файл,
// другое окно): such a noun is not yet in front of the reader and takes the
// indefinite article even as a command's object (Open a new window). A
// noun that is a whole term (новое окно) says so by its first word.
bool NamesNewThing(const in_word* adjective);
// Whether the verb brings its object into being (написать письмо, создать
// файл): the object is a new thing, with the indefinite article (Schreiben
// Sie einen Brief) though the verb is a command.
bool CreatesItsObject(const in_word* verb);
// A verb that presses something (нажать, щёлкнуть, кликнуть) and a noun
// that names a thing on the screen (кнопка, ссылка, значок, вкладка): the
// two together are a click with the mouse, not a press of a key.
bool IsPressVerb(const in_word* verb);
bool IsOnScreenThing(const in_word* noun);
// Whether the word's lemma (its text when it has none) is `lemma`, a
// small Russian word in the source code page; case is ignored.
bool LemmaIs(const in_word* w, const char* lemma);
// Whether the word is a possessive or demonstrative that takes the place
// of an article (мой, ваш, этот).
bool IsPossessiveOrDemonstrative(const in_word* w);
// Whether the word is a form of весь (весь, все, всех).
bool IsAll(const in_word* w);
// Whether a member of the phrase group g determines it already: мой файл
// takes no article (C'est mon fichier, Das ist meine Datei).
bool GroupHasDeterminer(const in_word* g);
// The character before the first ')' of the translation; 0 when none.
char BeforeFirstParen(const in_word* w);

// Whether the verb is a past form of a perfective verb (сохранил,
// открыли): it tells of something done, which German and French say with
// an auxiliary and the participle.
bool IsPerfectivePast(const in_word* v);
// The subject pronoun in front of the verb at `pos`, over adverbs and the
// negation between them (Вы не сохранили); null when there is none.
template <class WordAt>
in_word* PronounBefore(WordAt wordAt, int pos) {
  int k = pos - 1;
  while (k > 0 && wordAt(k) != nullptr && (wordAt(k)->cls == 'K' || wordAt(k)->cls == 'D')) --k;
  in_word* r = k > 0 ? wordAt(k) : nullptr;
  return r != nullptr && r->cls == 'R' ? r : nullptr;
}
// Whether the word is the pronoun вы (any capital), whatever its case.
bool IsPronounVy(const in_word* w);
// Which of forms (counted from 1) the word is, in any capital; 0 when none.
// For the few short words a rule knows by their letters (вы, всё, этом):
// a word longer than seven letters is none of them.
int RuFormIs(const in_word* w, std::initializer_list<const char*> forms);
// Whether the words between the sentence's bounds (the class string
// `cls`, `count` letters with its two bounds) are only a noun phrase that
// opens with an article place and then its noun: a heading or a message's
// subject line (Вопросы., Ошибка файловой системы.), which English and
// German write without an article. A verb, a pronoun or an adverb makes it
// a sentence; a person's genitive (Книга отца.) says whose thing the
// reader meets, as a sentence would.
bool HeadingNounPhrase(in_word* const* words, const char* cls, int count);
// два, три, четыре (2, 3, 4, 22 ...) take the genitive singular (три
// мальчика), which is a plural to English and German: the nouns after such
// a number among words[1..count-2] become plural, and оба a number. True
// when one did: the caller rebuilds its class string.
bool PluralAfterFewNumbers(in_word* const* words, int count);
// A noun phrase right after нет is its genitive (Нет базы данных: No
// database): the noun among words[1..count-2] and its adjectives keep only
// that case, and a noun form of either number (базы) is the singular, the
// plural's genitive being another form (баз).
void GenitiveAfterNet(in_word* const* words, int count);
// A participle right before a noun of either number that shares a case
// with it (выделенной области, сохранённой позиции) gives the noun its
// number: the size of the selected area, not areas.
void NumberFromParticiple(in_word* const* words, int count);
// The first of the translations of w (up to the first ';') into `out`.
void FirstTranslation(const in_word* w, char* out);
// Whether `first` (a first translation, as FirstTranslation gives it) is
// one of the null-terminated list.
bool OneOfWords(const char* first, const char* const* list);

}  // namespace zq::fromru
