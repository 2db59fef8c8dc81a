// The tests of a German word that the transfer passes of the German
// direction share: the forms of sein and haben, the owner of a possession,
// and the verbs of a lasting state and of putting something somewhere.

#pragma once

#include <strings.h>

#include <cstring>

#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/core/word_lists.h"
#include "engine/lookup/class_letters.h"

namespace deru_transfer {

using namespace zq::literals;
using zq::cls::kDeleted;
inline constexpr unsigned char kZhe = "ж"_c1251;  // an entry that names a feminine noun of place
inline constexpr unsigned char kZeLetter = "З"_c1251;  // a participle read as a passive or perfect form

// The forms of sein that make a copula with a predicative adjective.
inline bool FormOfSein(const in_word* w) { return zq::InList(w, zq::DeList::sein_form); }

// The Russian of "haben" with a pronoun subject, which Russian says as у
// and the owner: ich habe: у меня есть.
inline const char* OwnerOf(const in_word* pronoun, const in_word* haben) {
  struct Row {
    const char* german;
    const char* russian;
  };
  static constexpr Row kRows[] = {
      {"ich", "у меня"_w1251}, {"du", "у тебя"_w1251},  {"er", "у него"_w1251}, {"es", "у него"_w1251},
      {"sie", "у неё"_w1251},  {"wir", "у нас"_w1251}, {"ihr", "у вас"_w1251},
  };
  // sie with hat is she; with haben the polite Sie, or they in small letters
  // where a sentence does not begin with it.
  if (zq::AsciiEqualNoCase(pronoun->text, "sie") && !zq::AsciiEqualNoCase(haben->text, "hat"))
    return std::strcmp(pronoun->text, "Sie") == 0 ? "у вас"_w1251 : "у них"_w1251;
  for (const Row& r : kRows)
    if (zq::AsciiEqualNoCase(pronoun->text, r.german)) return r.russian;
  return nullptr;
}

inline bool PresentOfHaben(const in_word* w) { return zq::InList(w, zq::DeList::haben_present); }

// A verb whose participle names a lasting state (unterstützt, verwendet,
// benötigt) rather than an act done.
inline bool StateVerb(const char* lemma) { return zq::InList(std::string_view(lemma), zq::DeList::state_verb); }

// Whether the infinitive names putting something somewhere.
inline bool PuttingVerb(const char* lemma) { return zq::InList(std::string_view(lemma), zq::DeList::putting_verb); }

}  // namespace deru_transfer
