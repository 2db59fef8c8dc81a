#pragma once

// The tests of words and the French texts that the transfer passes of the
// Russian to French direction share across their files: a word's text in
// any case, the nouns of an act or a message, the French gender of a
// translation, the places French names with their own article.

#include "common/cp_literal.h"
#include "common/in_word.h"
#include "engine/lookup/class_letters.h"

namespace zq::rufr {

using namespace zq::literals;

inline constexpr unsigned char kDeleted = zq::cls::kDeleted;
// The class the analysis gives a short form that is its clause's
// predicate.
inline constexpr unsigned char kShortCls = "З"_c1251;
inline constexpr const char* kEtre = "être"_w1252;
inline constexpr const char* kA = "à"_w1252;

// The nouns a message opens with (Ошибка, Внимание).
inline constexpr const char* kMessageNouns[] = {"ошибка"_w1251,        "информация"_w1251, "предупреждение"_w1251,
                                                "сбой"_w1251,          "внимание"_w1251,   nullptr};

inline bool IsRussianCapital(unsigned char c) { return c >= "А"_c1251 && c <= "Я"_c1251; }

// Whether the word's text is `lower` in any case.
bool TextIs(const in_word* w, const char* lower);

// Whether the short common adjective French puts before its noun (un
// nouveau dossier, la dernière version) is the first translation of the text.
bool GoesBeforeNoun(const char* translation);

// Whether a noun names an act done to its complement (Открытие, Загрузка),
// which French names with its article (Ouverture du fichier).
bool ActionNoun(const in_word* w, const char* french);

// Two or more Latin capitals, digits among them (LDIF, MP3, UTF8).
bool Abbreviation(const char* text);

// A form of который, whatever class the analysis gave it.
bool Relative(const in_word* w);

// The gender a French noun's ending tells: 2 feminine, 1 masculine, 0 where
// the ending does not tell.
unsigned char FrenchGenderByEnding(const char* translation);
// The gender the French grammar dictionary gives the noun's first word (1
// or 2), 0 where it holds no such noun; `folded` searches it without its
// circumflexes.
unsigned char FrenchGenderByDictionary(void* dicSys, const char* translation, bool folded = false);

// The places French names with its own article and preposition: a city
// takes none (à Moscou, de Paris); a country or continent takes the
// definite article (la France), en where it is feminine or begins with a
// vowel (en Russie, en Iran), au and aux otherwise (au Canada, aux
// États-Unis), and de with no article after a feminine one (d'Allemagne).
enum class Place : unsigned char { kNone, kCity, kFeminine, kMasculine, kPlural };

struct PlaceRow {
  const char* name;  // as the dictionary writes it, small
  Place kind;
  const char* capital;  // as French writes it
};

// The place a translation names, null for none.
const PlaceRow* PlaceOf(const char* translation);

}  // namespace zq::rufr
