// The tests of a German word that the passes of the German analysis share:
// the case of its letters, the forms of its endings, and the few classes of
// word (subordinating conjunctions, the adverbs of steps and of negation,
// the subject pronouns) that decide how a clause reads.

#pragma once

#include <strings.h>

#include <cctype>
#include <cstring>
#include <string_view>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/core/word_lists.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/case_actions.h"

namespace deru_synt {

using namespace zq::literals;
using zq::enru::TextAt;

inline constexpr unsigned char kName = zq::cls::kUnknownCapital;  // Й: a name no dictionary holds
inline constexpr unsigned char kDeleted = zq::cls::kDeleted;
inline constexpr unsigned char kEl = "Л"_c1251;  // a lower-case word that the entry makes an adjective-like form

// The German letter tests, accented letters included.
inline bool UpperAnsi(const in_word* w, std::size_t i) { return isansiupper(TextAt(w, i)) != 0; }
inline bool LowerAnsi(const in_word* w, std::size_t i) { return isansilower(TextAt(w, i)) != 0; }
// "Haus", not "HAUS" nor "haus".
inline bool Capitalised(const in_word* w) { return UpperAnsi(w, 0) && LowerAnsi(w, 1); }

// A button's label standing for the button: a word of capitals only ("OK").
inline bool ButtonLabel(const in_word* w) {
  const std::size_t n = std::strlen(w->text);
  if (w->kind != zq::kWordKind || n < 2) return false;
  for (std::size_t k = 0; k < n; ++k)
    if (w->text[k] < 'A' || w->text[k] > 'Z') return false;
  return true;
}

// Whether the translation buffer marks an adjective reading: "A.", or an
// 'A' whose last occurrence follows no 'W' in a text that begins with no
// ASCII letter.
inline bool MarksAdjective(const char* tran) {
  if (std::strstr(tran, "A.") != nullptr) return true;
  const char* a = std::strrchr(tran, 'A');
  if (a == nullptr || _isalpha(static_cast<unsigned char>(tran[0]))) return false;
  return a == tran || a[-1] != 'W';
}

// An adverb that orders the steps of an instruction (Dann wählen Sie ...:
// Затем выберите ...), where "Hier finden Sie" tells where things are.
inline bool StepAdverb(const in_word* w) { return zq::InList(w, zq::DeList::step_adverb); }

// Whether a word's first `n` letters (all of them by default) are its
// lemma's, which writes an umlaut bare (loschen for Löschen).
inline bool SameFolded(const char* text, const char* lemma, std::size_t n = std::string_view::npos) {
  if (n == std::string_view::npos) {
    n = std::strlen(text);
    if (std::strlen(lemma) != n) return false;
  }
  for (std::size_t j = 0; j < n; ++j) {
    const auto a = static_cast<unsigned char>(text[j]);
    const auto b = static_cast<unsigned char>(lemma[j]);
    if (b == 0 || (a < 0x80 && std::tolower(a) != std::tolower(b))) return false;
  }
  return true;
}

// zu before an infinitive, which makes it a zu-infinitive (hat die Datei
// zu erhalten), neither a perfect's participle nor a clause's verb.
inline bool IsZu(const in_word* w) { return w != nullptr && zq::AsciiEqualNoCase(w->text, "zu"); }

// Whether w is a zu-infinitive written as one word, zu between the
// separable prefix and the verb (auszuwählen, hinzuzufügen). The lookup
// keeps such a form whole, as its own lemma.
inline bool FusedZuInfinitive(const in_word* w) {
  if (w == nullptr || w->cls != 'V') return false;
  const std::size_t n = std::strlen(w->text);
  if (n < 7 || w->text[n - 1] != 'n') return false;
  for (const zq::WordLists::Item& particle : zq::ListItems(zq::DeList::zu_infinitive_particle)) {
    const std::size_t at = particle.text.size();
    if (at + 6 <= n && std::strncmp(w->text, particle.text.data(), at) == 0 && w->text[at] == 'z' &&
        w->text[at + 1] == 'u')
      return true;
  }
  return false;
}

// Whether w is a conjunction that opens a subordinate clause (wenn, weil).
inline bool OpensSubordinate(const in_word* w) {
  return w != nullptr && w->cls == 'C' && zq::InList(w, zq::DeList::subordinating_conjunction);
}

// An adverb that Russian puts before the не it goes with (noch nicht:
// ещё не, immer noch nicht: всё ещё не, auch nicht: тоже не).
inline bool NegationAdverb(const in_word* w) { return zq::InList(w, zq::DeList::negation_adverb); }

// Whether a finite verb is in the third person singular. The singular of
// the present ends in -t, of the past in -te; the plural, which is also
// the polite form, in -en or -n. The auxiliaries and modals have singulars
// of their own (sie war, sie kann).
inline bool SingularFinite(const in_word* v) {
  const std::size_t n = std::strlen(v->text);
  if (v->cls == 'V') return n > 2 && (v->text[n - 1] == 't' || (v->text[n - 1] == 'e' && v->text[n - 2] == 't'));
  return zq::InList(v, zq::DeList::singular_finite);
}

inline bool ClauseBound(const in_word* w) { return w->cls == '*' || w->cls == ',' || w->cls == ';' || w->cls == 'C'; }

// The gender of a Russian noun told by the last letter of its first word
// (файл, папка, окно), for a pronoun that stands for it: 1 masculine, 2
// feminine, 0 neuter; -1 where the letter does not tell (-ь).
inline int RussianNounGender(const char* tran) {
  if (tran == nullptr) return -1;
  const std::size_t n = std::strcspn(tran, " ;|[ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  if (n < 2) return -1;
  const auto last = static_cast<unsigned char>(tran[n - 1]);
  if (last == "а"_c1251 || last == "я"_c1251) return 2;
  if (last == "о"_c1251 || last == "е"_c1251) return 0;
  if (last == "ь"_c1251 || last == "й"_c1251 || last < "а"_c1251) return -1;
  return 1;
}

// An adjective or participle as the dictionary writes it, with none of the
// endings it takes before a noun (gespeichert, verfügbar, abgeschlossen;
// not gespeicherte, neuen).
inline bool BareForm(const in_word* w) {
  const std::size_t n = std::strlen(w->text);
  for (const char* ending : {"e", "er", "es", "em"})
    if (n > std::strlen(ending) && std::strcmp(w->text + n - std::strlen(ending), ending) == 0) return false;
  return true;
}

// The person of a subject pronoun (and whether it is plural), or 0.
inline int PronounPerson(const in_word* w, bool* plural) {
  struct Row {
    const char* text;
    int person;
    bool plural;
  };
  static constexpr Row kRows[] = {{"ich", 1, false}, {"du", 2, false}, {"er", 3, false}, {"es", 3, false},
                                  {"sie", 3, false}, {"wir", 1, true}, {"ihr", 2, true}};
  for (const Row& r : kRows)
    if (zq::AsciiEqualNoCase(w->text, r.text)) {
      *plural = r.plural;
      return r.person;
    }
  return 0;
}

}  // namespace deru_synt
