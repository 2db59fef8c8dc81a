// The tests of a German word that the transfer passes of the German
// direction share: the forms of sein and haben, the owner of a possession,
// and the verbs of a lasting state and of putting something somewhere.

#pragma once

#include <strings.h>

#include <cstring>

#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/lookup/class_letters.h"

namespace deru_transfer {

using namespace zq::literals;
using zq::cls::kDeleted;
inline constexpr unsigned char kZhe = "ж"_c1251;  // an entry that names a feminine noun of place
inline constexpr unsigned char kZeLetter = "З"_c1251;  // a participle read as a passive or perfect form

// The forms of sein that make a copula with a predicative adjective.
inline bool FormOfSein(const in_word* w) {
  static constexpr const char* kForms[] = {"ist", "sind", "bin", "bist", "seid", "war", "waren", "warst", "sein"};
  for (const char* f : kForms)
    if (zq::AsciiEqualNoCase(w->text, f)) return true;
  return false;
}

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

inline bool PresentOfHaben(const in_word* w) {
  for (const char* f : {"habe", "hast", "hat", "haben", "habt"})
    if (zq::AsciiEqualNoCase(w->text, f)) return true;
  return false;
}

// A verb whose participle names a lasting state (unterstützt, verwendet,
// benötigt) rather than an act done.
inline bool StateVerb(const char* lemma) {
  for (const char* v : {"unterstützen"_w1252, "verwenden", "benutzen", "nutzen", "benötigen"_w1252, "erfordern",
                        "empfehlen", "erwarten", "bevorzugen"})
    if (strcasecmp(lemma, v) == 0) return true;
  return false;
}

// Whether the infinitive names putting something somewhere.
inline bool PuttingVerb(const char* lemma) {
  for (const char* verb : {"speichern", "exportieren", "kopieren", "verschieben", "konvertieren", "umwandeln",
                           "einfügen"_w1252, "schreiben", "importieren", "laden", "ziehen", "legen", "ablegen",
                           "übernehmen"_w1252, "aufnehmen", "einbinden", "umbenennen", "wechseln", "senden",
                           "hochladen", "sichern", "extrahieren", "entpacken", "packen", "drucken"})
    if (zq::AsciiEqualNoCase(lemma, verb)) return true;
  return false;
}

}  // namespace deru_transfer
