#pragma once

// The tests of a word that the transfer passes of the Russian to English
// direction share: whether a noun takes "a", names a person or has an
// English sense that is a mass, and whether an adverb is one of degree;
// the words they test are named lists of lists-ru.txt and lists-en.txt.

#include <cstring>
#include <string_view>

#include "common/cp_literal.h"
#include "common/word_queue.h"
#include "engine/core/word_lists.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/fromru/ru_lemma_lists.h"
#include "engine/lookup/class_letters.h"

namespace ruen_transfer {

using namespace zq::literals;
using namespace zq::fromru;

inline constexpr unsigned char kDeleted = zq::cls::kDeleted;

// An article "a" fits a singular noun that is neither a name nor already
// definite.
inline bool TakesIndefinite(const in_word* n) {
  return GbZero(n, kAgrNumber) && !Has(n, ru::kUncountable) && !Has(n, ru::kNoArticle);
}

// Whether the first English sense is a mass the data do not mark as such
// (информация: information).
inline bool IsEnglishMass(const char* tran) {
  return zq::InList(std::string_view(tran, std::strcspn(tran, ";")), zq::EnList::mass_sense);
}

inline bool IsDegreeWord(const in_word* w) {
  return w->cls == 'D' && LemmaInList(w, zq::RuList::degree_adverb);
}

// Whether the noun names a person or an animal: the dictionaries mark most
// as animate, not every noun of kinship.
inline bool IsPerson(const in_word* n) {
  return Has(n, ru::kAnimate) || LemmaInList(n, zq::RuList::kin_noun);
}

}  // namespace ruen_transfer
