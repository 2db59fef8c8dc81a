#pragma once

// The tests of a word that the transfer passes of the Russian to English
// direction share: whether a noun takes "a", names a person or has an
// English sense that is a mass, and whether an adverb is one of degree.

#include <cstring>

#include "common/cp_literal.h"
#include "common/word_queue.h"
#include "engine/fromru/fromru_actions.h"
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
  static constexpr const char* kMass[] = {"information", "data", "software", "text", "content"};
  const std::size_t n = std::strcspn(tran, ";");
  for (const char* m : kMass)
    if (std::strlen(m) == n && std::strncmp(tran, m, n) == 0) return true;
  return false;
}

inline bool IsDegreeWord(const in_word* w) {
  static constexpr const char* kDegrees[] = {"слишком"_w1251,    "очень"_w1251,  "достаточно"_w1251,
                                             "недостаточно"_w1251, "совсем"_w1251, "вполне"_w1251};
  if (w->cls != 'D') return false;
  for (const char* d : kDegrees)
    if (LemmaIs(w, d)) return true;
  return false;
}

// Whether the noun names a person or an animal: the dictionaries mark most
// as animate, not every noun of kinship.
inline bool IsPerson(const in_word* n) {
  static constexpr const char* kKin[] = {"отец"_w1251, "мать"_w1251,  "мама"_w1251, "папа"_w1251,
                                         "брат"_w1251, "сестра"_w1251, "сын"_w1251,  "дочь"_w1251,
                                         "жена"_w1251, "муж"_w1251,    "друг"_w1251, "подруга"_w1251};
  if (Has(n, ru::kAnimate)) return true;
  for (const char* lemma : kKin)
    if (LemmaIs(n, lemma)) return true;
  return false;
}

}  // namespace ruen_transfer
