#pragma once

// The small tests of French words and of their Russian translations that
// the files of the French first analysis share (frru_synt.cpp and the
// files of its topics beside it): a null word fails every test.

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/in_word.h"
#include "common/misc.h"
#include "common/word_bits.h"
#include "engine/core/word_lists.h"
#include "engine/frru/frru_actions.h"
#include "engine/lookup/class_letters.h"

namespace zq::frru {

using namespace zq::literals;
// The word lists the rules name (data/lists/lists-fr.txt, lists-ru.txt).
using zq::FrList;
using zq::InList;
using zq::ListMatch;
using zq::RuList;

inline constexpr unsigned char kDeleted = zq::cls::kDeleted;
inline constexpr unsigned char kCapital = zq::cls::kUnknownCapital;  // Й
inline constexpr unsigned char kCyrA = "А"_c1251;   // Cyrillic: the 'a' that is a verb form
inline constexpr unsigned char kCyrI = "и"_c1251;   // Cyrillic
inline constexpr unsigned char kCyrBigI = "И"_c1251;
inline constexpr unsigned char kCyrPe = "П"_c1251;  // the passive part of a translation
inline constexpr unsigned char kCyrEl = "л"_c1251;  // the impersonal plural of "on"

// An infinitive as lookup leaves it: a verb without person in -er, -ir or
// -re (-oir included).
inline bool IsInfinitive(const in_word* w) {
  if (w == nullptr || w->cls != 'V' || w->agr[zq::kAgrPerson] != 0) return false;
  const std::size_t n = TextLength(w);
  if (n < 3) return false;
  const char a = w->text[n - 2], b = w->text[n - 1];
  return (b == 'r' && (a == 'e' || a == 'i')) || (b == 'e' && a == 'r');
}

// Whether two first bytes may begin the same text in a comparison that
// ignores the case of ASCII letters. The word tests run on every word of a
// sentence and nearly all of them fail at the first letter: this settles
// those without the call.
inline bool MayMatchFirst(unsigned char a, unsigned char b) {
  if (a == b) return true;
  const unsigned char lower = a | 0x20u;
  return lower == (b | 0x20u) && lower >= 'a' && lower <= 'z';
}

inline bool TextIs(const in_word* w, const char* text) {
  return w != nullptr && MayMatchFirst(static_cast<unsigned char>(w->text[0]), static_cast<unsigned char>(text[0])) &&
         zq::AsciiEqualNoCase(w->text, text);
}

// A form after été that the lookup read as a finite verb (ont été
// remplis): the short passive participle of the act done, as the lookup
// reads a participle (tense, aspect, passive and short form).
inline void ReadAsParticiple(in_word* w) {
  SetClass(w, 'e');
  SetEntry(w, 'E');
  w->agr[zq::kAgrTense] = 1;
  w->agr[zq::kAgrAspect] = 1;
  w->agr[zq::kAgrPassive] = 1;
  w->agr[zq::kAgrShort] = 1;
  w->agr[zq::kAgrPerson] = 3;
}

inline bool IsRelativeLequel(const in_word* w) { return zq::InList(w, zq::FrList::relative_lequel); }

inline bool IsPrepositionDe(const in_word* w) {
  return InList(w, FrList::de_any);
}

// An infinitive whose act failed or cannot be done names one act, which
// Russian says with the perfective (не удалось прочитать, не может
// открыть), even where the perfective only adds a prefix.
inline void MarkOneAct(in_word* infinitive) {
  if (infinitive == nullptr) return;
  infinitive->agr[zq::kAgrAspect] = 1;
  infinitive->agr[zq::kAgrFlags] |= zq::kFlActDone;
}

// A present or imperfect of avoir, the auxiliary of a past.
inline bool IsAvoirAuxiliary(const in_word* w) {
  static constexpr const char* kForms[] = {"a", "ai", "as", "avons", "avez", "ont", "avait", "avaient"};
  for (const char* f : kForms)
    if (TextIs(w, f)) return true;
  return false;
}

// An adverb that says an act is done again and again: the Russian act is
// the imperfective.
inline bool IsHabitAdverb(const in_word* w) {
  static constexpr const char* kHabits[] = {"toujours", "souvent", "parfois", "rarement", "régulièrement"_w1252,
                                            "généralement"_w1252, "habituellement", "fréquemment"_w1252};
  for (const char* h : kHabits)
    if (TextIs(w, h)) return true;
  return false;
}

// The senses an entry gives after a class letter, up to the next class
// letter (кликаVщёлкнуть;нажать: щёлкнуть;нажать for V).
inline bool SenseOfClass(const char* tran, char cls, char* out, std::size_t size) {
  const std::string_view senses(tran);
  std::size_t at = 0;
  while (at + 1 < senses.size() && !(senses[at] == cls && static_cast<unsigned char>(senses[at + 1]) >= 0xC0)) ++at;
  if (at + 1 >= senses.size()) return false;
  std::size_t end = at + 1;
  while (end < senses.size() && !(senses[end] >= 'A' && senses[end] <= 'Z')) ++end;
  const std::size_t n = std::min(end - at - 1, size - 1);
  std::memcpy(out, senses.data() + at + 1, n);
  out[n] = '\0';
  return true;
}

// A conjunction of condition or time, whose clause "on peut" opens as it
// opens a sentence (Si on peut le faire: Если можно сделать его).
inline bool OpensSupposition(const in_word* w) {
  return InList(w, FrList::supposition);
}

// An adverb that ties the duty to what came before or stresses it may stand
// between the modal and its act as well (Vous devez donc enregistrer: Вы
// должны поэтому сохранить, not есть должным).
inline bool ModalLinkAdverb(const in_word* w) {
  if (w == nullptr || w->cls != 'D') return false;
  static constexpr const char* kLinks[] = {"donc", "ensuite", "alors", "absolument", "obligatoirement",
                                           "impérativement"_w1252, "maintenant", "encore"};
  for (const char* a : kLinks)
    if (TextIs(w, a)) return true;
  return false;
}

// What a modal's infinitive may stand behind: the infinitive itself, its
// object pronoun, or the "pas" of a negation before it (ne doit pas
// contenir: не должна содержать).
inline bool ModalComplement(const in_word* next, const in_word* after, const in_word* beyond) {
  const auto infinitive = [](const in_word* w) {
    return IsInfinitive(w) || InList(w, FrList::auxiliary_infinitive);
  };
  // the object pronoun stands before the infinitive it belongs to (il faut
  // le redémarrer: нужно перезапустить его)
  const auto reached = [&](const in_word* w, const in_word* then) {
    if (infinitive(w)) return true;
    static constexpr const char* kClitics[] = {"le", "la", "les", "l'", "lui", "leur", "vous", "se", "s'"};
    for (const char* c : kClitics)
      if (TextIs(w, c)) return infinitive(then);
    return false;
  };
  if (reached(next, after)) return true;
  // an adverb of time may stand between (doit toujours être affichée:
  // должна всегда быть отображена)
  return (InList(next, FrList::negation_second) || IsHabitAdverb(next) ||
          InList(next, FrList::also) ||
          ModalLinkAdverb(next)) &&
         reached(after, beyond);
}

// The dictionaries learn a command from translated interface text as one
// unit ("ajoutez": добавьте) and file it as an adverb; at the start of a
// clause such a word is the command's verb, and its object must be governed
// like any verb's (Добавьте строку, not строка).
inline bool IsLearntCommand(const in_word* w, const in_word* before) {
  if (w == nullptr || w->cls != 'D' || w->tran == nullptr) return false;
  if (before != nullptr && before->cls != '*' && before->cls != ',' && before->cls != ';' && before->cls != ':' &&
      before->cls != '(')
    return false;
  const std::size_t n = TextLength(w);
  if (n < 4 || w->text[n - 2] != 'e' || w->text[n - 1] != 'z') return false;
  // The translation is the polite imperative: -ите, -йте or -ьте.
  const std::size_t t = std::strlen(w->tran);
  if (t < 4 || std::strcmp(w->tran + t - 2, "те"_w1251) != 0) return false;
  const auto c = static_cast<unsigned char>(w->tran[t - 3]);
  return c == "и"_c1251 || c == "й"_c1251 || c == "ь"_c1251;
}

// The participle of a verb that makes its compound tenses with être (venir,
// arriver, survenir): its masculine singular, the agreement endings taken
// off, is one of theirs.
inline bool IsEtreParticiple(const in_word* w) {
  static const char* const kParticiples[] = {"venu"_w1252, "survenu"_w1252, "devenu"_w1252, "revenu"_w1252, "parvenu"_w1252, "intervenu"_w1252, "provenu"_w1252, "arrivé"_w1252, "parti"_w1252, "reparti"_w1252, "resté"_w1252, "tombé"_w1252, "entré"_w1252, "rentré"_w1252, "sorti"_w1252, "mort"_w1252, "né"_w1252, "allé"_w1252, "apparu"_w1252, "disparu"_w1252};
  std::string_view text(w->text, TextLength(w));
  if (text.ends_with('s')) text.remove_suffix(1);
  if (text.ends_with('e')) text.remove_suffix(1);
  for (const char* p : kParticiples)
    if (text.size() == std::strlen(p) && zq::AsciiEqualNoCase(text.data(), p, text.size())) return true;
  return false;
}

// Whether the word begins with the stem, ASCII letters of either case.
inline bool StemIs(const in_word* w, std::string_view stem) {
  if (w == nullptr || TextLength(w) < stem.size()) return false;
  return stem.empty() || (MayMatchFirst(static_cast<unsigned char>(w->text[0]), static_cast<unsigned char>(stem[0])) &&
                          zq::AsciiEqualNoCase(w->text, stem.data(), stem.size()));
}

inline bool StemIn(const in_word* w, std::initializer_list<std::string_view> stems) {
  for (std::string_view s : stems)
    if (StemIs(w, s)) return true;
  return false;
}

// An article that opens a noun group of its own, never the "de" of a
// genitive (du, des) nor a partitive.
inline bool IsOwnArticle(const in_word* t) {
  return t != nullptr && t->cls == 'T' &&
         InList(t, FrList::own_article);
}

}  // namespace zq::frru
