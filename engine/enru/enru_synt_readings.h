// The tests of a word's readings and kind that the reading passes of the
// English analysis share: whether a translation text holds a reading of a
// class and which part it is, and whether a word counts, determines or
// subordinates.

#pragma once

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/core/word_lists.h"
#include "engine/enru/enru_parser.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/case_actions.h"
#include "engine/rules/parser_base.h"

namespace enru_synt {

// Whether a word's text is `word` in either case: strcasecmp's answer, the
// first letters compared first as IsWord compares them, since nearly every
// word a list is tried on differs there.
inline bool SameWord(const char* text, const char* word) {
  const auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c; };
  return fold(static_cast<unsigned char>(text[0])) == fold(static_cast<unsigned char>(word[0])) &&
         strcasecmp(text, word) == 0;
}

// A word read as a name found nowhere: a capitalised word the writer
// keeps as written, with the person of a name.
inline void MarkUnknownCapitalWord(in_word* w) {
  zq::enru::SetClass(w, zq::cls::kUnknownCapital);
  zq::enru::SetLookupState(w, zq::kStateNew);
  SetGb(w, zq::kAgrPerson, 3);
}

// Whether the translation text holds a verb reading: a 'V' that begins a
// part ("сон;спячкаVспать").
inline bool HasVerbReading(const char* tran) {
  if (tran == nullptr) return false;
  for (const char* p = tran; *p != '\0'; ++p)
    if (*p == 'V' && (p == tran || p[-1] != 'W')) return true;
  return false;
}

// Whether the translation text holds an adjective reading: an 'A' that
// begins a part ("выбратьAвыбранный").
inline bool HasAdjectiveReading(const char* tran) {
  if (tran == nullptr) return false;
  for (const char* p = tran; *p != '\0'; ++p)
    if (*p == 'A' && (p == tran || p[-1] != 'W')) return true;
  return false;
}

// Whether the translation text holds a noun reading: an 'N' that begins a
// part ("изменитьNизменение").
inline bool HasNounReading(const char* tran) {
  if (tran == nullptr) return false;
  for (const char* p = tran; *p != '\0'; ++p)
    if (*p == 'N' && (p == tran || p[-1] != 'W')) return true;
  return false;
}

// Whether the translation text holds an adverb reading: a 'D' that begins
// a part ("пеня;штрафDотлично").
inline bool HasAdverbReading(const char* tran) {
  if (tran == nullptr) return false;
  for (const char* p = tran; *p != '\0'; ++p)
    if (*p == 'D' && (p == tran || p[-1] != 'W')) return true;
  return false;
}

// Keeps only the noun part of the translation text ("сохранитьAспасительный
// Nсохранение;спасение" -> "сохранение;спасение"): the later tables would
// read a noun with an adjective reading before another noun as that
// adjective.
// False when the text has no noun part.
inline bool NounReading(const char* tran, char (&part)[kTranBufSize]) {
  const char* from = nullptr;
  for (const char* p = tran; *p != '\0' && from == nullptr; ++p)
    if (*p == 'N' && (p == tran || p[-1] != 'W')) from = p + 1;
  if (from == nullptr) return false;
  const char* to = from;
  // The part ends where a Latin capital opens the next one.
  while (*to != '\0' && !(*to >= 'A' && *to <= 'Z')) ++to;
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(to - from), sizeof part - 1);
  std::memcpy(part, from, n);
  part[n] = '\0';
  return n > 0;
}

// Keeps only the adjective part of the translation text ("любой;никакой
// Dвообще Aлюбой" -> "любой"); false when the text has none.
inline bool AdjectiveReading(const char* tran, char (&part)[kTranBufSize]) {
  const char* from = nullptr;
  for (const char* p = tran; *p != '\0' && from == nullptr; ++p)
    if (*p == 'A' && (p == tran || p[-1] != 'W')) from = p + 1;
  if (from == nullptr) return false;
  const char* to = from;
  while (*to != '\0' && !(*to >= 'A' && *to <= 'Z')) ++to;
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(to - from), sizeof part - 1);
  std::memcpy(part, from, n);
  part[n] = '\0';
  return n > 0;
}

// Whether the noun's first sense names the act of one of the verb's
// senses: it shares the verb's stem (печать, запись) or ends as Russian
// names acts (чтение, настройка, операция); a noun of a thing (знак,
// параметр) does not. An empty verb part leaves nothing to weigh against.
inline bool NamesAct(const char* verbs, const char* noun) {
  using namespace zq::literals;
  const auto partEnd = [](char c) { return c == '\0' || (c >= 'A' && c <= 'Z'); };
  if (partEnd(verbs[0])) return true;
  const std::string_view first(noun, std::strcspn(noun, ";"));
  for (const char* ending : {"ние"_w1251, "тие"_w1251, "ция"_w1251, "ка"_w1251, "ёж"_w1251, "иск"_w1251})
    if (first.ends_with(std::string_view(ending))) return true;
  constexpr std::size_t kStem = 4;
  if (first.size() < kStem) return false;
  for (const char* sense = verbs; !partEnd(*sense);) {
    std::size_t len = 0;
    while (!partEnd(sense[len]) && sense[len] != ';') ++len;
    if (len >= kStem && std::strncmp(sense, noun, kStem) == 0) return true;
    // The verb without its -ать, -ить inside the noun (писать: запись).
    constexpr std::size_t kEnding = 3;
    if (len >= kEnding + 3 && first.find(std::string_view(sense, len - kEnding)) != std::string_view::npos)
      return true;
    sense += len;
    if (*sense == ';') ++sense;
  }
  return false;
}

// The noun an -ing form takes where it names an act (after a failure
// word or при): its noun reading, unless that names a thing of its own
// where the verb's act is meant (copying: копия) and the verb is one of
// -овать, whose act is regularly -ование (копирование, форматирование):
// then the verb's first sense, whose action noun the Russian generation
// finds. Without a noun reading, such a verb, or else the first sense.
// False when neither is there.
inline bool ActionReading(const char* tran, char (&part)[kTranBufSize]) {
  using namespace zq::literals;
  if (tran == nullptr) return false;
  // The verb's first two senses, before the part of another class.
  char verb[kTranBufSize] = {};
  const char* p = tran;
  for (int senses = 0; *p != '\0' && !(*p >= 'A' && *p <= 'Z'); ++p) {
    if (*p == ';' && ++senses == 2) break;
  }
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(p - tran), sizeof verb - 1);
  std::memcpy(verb, tran, n);
  // Only an -овать verb surely has its -ование: another verb's act may be
  // named otherwise (заменить: замена), which no rule of endings finds, so
  // only such a verb overrides a noun reading.
  const char* regular = nullptr;
  for (char* sense = verb; sense != nullptr && regular == nullptr;) {
    char* next = std::strchr(sense, ';');
    if (next != nullptr) *next++ = '\0';
    const std::size_t len = std::strlen(sense);
    if (len > 6 && std::strchr(sense, ' ') == nullptr && std::strcmp(sense + len - 5, "овать"_w1251) == 0)
      regular = sense;
    sense = next;
  }
  bool noun = NounReading(tran, part);
  // The noun reading may be the base word's own noun, a thing and no act
  // (signing: знак, setting: параметр): then the verb's act is meant.
  if (noun && regular == nullptr && !NamesAct(tran, part)) {
    char* first = verb;
    if (char* semi = std::strchr(first, ';'); semi != nullptr) *semi = '\0';
    const std::size_t len = std::strlen(first);
    if (len >= 5 && std::strchr(first, ' ') == nullptr && std::strcmp(first + len - 2, "ть"_w1251) == 0) {
      std::memmove(part, first, len + 1);
      return true;
    }
  }
  if (!noun && regular == nullptr) {
    // With no noun at all, the first sense's act is the best there is
    // (выполнить: выполнение, создать: создание).
    char* first = verb;
    if (char* semi = std::strchr(first, ';'); semi != nullptr) *semi = '\0';
    const std::size_t len = std::strlen(first);
    if (len < 5 || std::strchr(first, ' ') != nullptr || std::strcmp(first + len - 2, "ть"_w1251) != 0) return false;
    std::memmove(part, first, len + 1);
    return true;
  }
  if (regular == nullptr) return true;
  // A noun that shares its stem with the verb names its act already.
  constexpr std::size_t kStem = 5;
  if (noun && std::strncmp(regular, part, kStem) == 0) return true;
  std::memmove(part, regular, std::strlen(regular) + 1);
  return true;
}

// The act a participle's entry names, as ActionReading finds it; where
// that is a verb whose act Russian may name otherwise than by an ending
// (выбрать: выбор), the first of its senses whose act an ending names
// (-ить: удаление, -овать: копирование, -еть). False when there is none.
inline bool RegularActionReading(const char* tran, char (&part)[kTranBufSize]) {
  using namespace zq::literals;
  if (!ActionReading(tran, part)) return false;
  const std::string_view found(part);
  // Of the -ать verbs, -здать alone surely names its act by -здание
  // (создать: создание, воссоздать), where another sense would be a
  // different act (творить: творение).
  const auto regular = [](std::string_view sense) {
    return sense.ends_with(std::string_view("здать"_w1251)) || sense.ends_with(std::string_view("ить"_w1251)) || sense.ends_with(std::string_view("овать"_w1251)) ||
           sense.ends_with(std::string_view("еть"_w1251)) || sense.ends_with(std::string_view("ыть"_w1251));
  };
  // A noun reading ending so (печать) is the act's noun already.
  if (HasNounReading(tran) || !found.ends_with(std::string_view("ть"_w1251)) || regular(found)) return true;
  const char* p = tran;
  while (*p != '\0' && !(*p >= 'A' && *p <= 'Z')) {
    const char* end = p;
    while (*end != '\0' && *end != ';' && !(*end >= 'A' && *end <= 'Z')) ++end;
    const auto len = static_cast<std::size_t>(end - p);
    const std::string_view sense(p, len);
    const bool oneWord = sense.find(' ') == std::string_view::npos;
    if (oneWord && len > 5 && len < kTranBufSize && regular(sense)) {
      std::memcpy(part, p, len);
      part[len] = '\0';
      return true;
    }
    p = *end == ';' ? end + 1 : end;
  }
  return false;
}

// The verb senses of a translation text: the text itself when it opens
// with them, else the part after its V mark (sign: знак ... Vподписать);
// null when it has none.
inline const char* VerbSenses(const in_word* w) {
  const char* tran = w->tran;
  if (tran == nullptr) return nullptr;
  if (w->entry_cls == 'V') return tran;
  for (const char* v = tran; *v != '\0'; ++v)
    if (*v == 'V' && (v == tran || v[-1] != 'W')) return v + 1;
  return nullptr;
}

// A noun the dictionary found as a phrase whose first word is an -ing
// form (deleting files), translated as one noun phrase (удаление файлов).
inline bool IsActPhrase(const in_word* w) {
  if (w == nullptr || w->cls != 'N' || w->tran == nullptr || w->tran[0] == '\0') return false;
  const char* space = std::strchr(w->text, ' ');
  if (space == nullptr || space - w->text < 5 || std::strncmp(space - 3, "ing", 3) != 0) return false;
  for (const char* p = w->tran; *p != '\0'; ++p)
    if ((*p >= 'A' && *p <= 'Z') || *p == ';') return false;
  return true;
}

// The pronouns that stand for a whole noun phrase and take a verb in the
// third person singular (everything, nobody, someone).
inline bool IsIndefinitePronoun(const in_word* w) { return zq::InList(w, zq::EnList::indefinite_pronoun); }

// An -s form: a third-person verb, or a plural noun, by its ending.
inline bool IsSForm(const in_word* w) {
  const std::size_t n = strnlen(w->text, kWordTextMax);
  // A double s ends the stem (access, process, address), no ending.
  return n > 2 && (w->text[n - 1] == 's' || w->text[n - 1] == 'S') && w->text[n - 2] != '\'' &&
         w->text[n - 2] != 's' && w->text[n - 2] != 'S';
}

inline bool IsPossessive(const in_word* w) { return zq::InList(w, zq::EnList::possessive); }

// The adjectives that pick things rather than describe them; they may
// stand for a noun themselves, so an -s form after them may be its verb
// (each runs on its own thread).
inline bool IsDeterminer(const in_word* w) {
  return zq::InList(w, zq::EnList::picking_determiner) || IsPossessive(w);
}

// A form of a verb that arranges things by a property of theirs (sort,
// group, filter), in any of its English endings; with `picking`, one that
// picks or shows them too (select, view), whose "by" may name a doer.
inline bool OrdersByProperty(const in_word* w, bool picking) {
  static constexpr std::string_view kArranging[] = {"sort", "group", "filter", "order", "arrang", "organiz",
                                                    "organis", "index", "split", "classif", "rank"};
  static constexpr std::string_view kPicking[] = {"search", "list", "view", "display", "show", "browse", "select",
                                                  "find", "found"};
  static constexpr std::string_view kEndings[] = {"", "s", "es", "e", "ed", "d", "ing", "y", "ied", "ies"};
  const std::size_t n = strnlen(w->text, kWordTextMax);
  char lower[kWordTextMax + 1];
  for (std::size_t i = 0; i < n; ++i) lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(w->text[i])));
  const std::string_view text(lower, n);
  const auto anyOf = [&text](const auto& stems) {
    for (std::string_view stem : stems) {
      if (text.substr(0, stem.size()) != stem) continue;
      for (std::string_view ending : kEndings)
        if (text.substr(stem.size()) == ending) return true;
    }
    return false;
  };
  return anyOf(kArranging) || (picking && anyOf(kPicking));
}

// A pronoun that can only be an object, or "you" and "it", which may be.
inline bool IsObjectPronoun(const in_word* w) { return zq::InList(w, zq::EnList::object_pronoun); }

// Words that count things: an -s form after them is a plural noun.
inline constexpr const char* kCounting[] = {"all",  "all the", "all of the", "any",  "some",    "many",
                                     "several", "few",  "both",       "these", "those",  "other",
                                     "such", "more",    "most",       "various", "multiple"};

// Whether a phrase's first word is one of them (All files).
inline bool OpensWithCounting(const char* text) {
  const std::size_t first = std::strcspn(text, " ");
  for (const char* q : kCounting)
    if (std::strlen(q) == first && strncasecmp(text, q, first) == 0) return true;
  return false;
}

// An English word that ends as a plural does: -s, but not -ss, -us, -is
// (files, not class, status, analysis).
inline bool EndsInPluralS(const char* text) {
  const std::size_t n = std::strlen(text);
  if (n < 3 || (text[n - 1] != 's' && text[n - 1] != 'S')) return false;
  const char before = static_cast<char>(std::tolower(static_cast<unsigned char>(text[n - 2])));
  return before != 's' && before != 'u' && before != 'i';
}

// A conjunction that opens a clause of time, condition or cause.
inline bool IsSubordinating(const in_word* w) { return zq::InList(w, zq::EnList::subordinating_conjunction); }

// A word that opens a noun phrase as an article does (every hour, each
// file, all changes): after an -s form it starts the verb's object or its
// time, not a second noun of a compound.
inline bool IsQuantifier(const in_word* w) { return zq::InList(w, zq::EnList::article_like_quantifier); }

// The noun, adjective or -s form that may be read as a verb: not yet a verb,
// and with a verb reading in its entry.
inline bool MayBeVerb(const in_word* w) {
  const auto cls = static_cast<unsigned char>(w->cls);
  return (cls == zq::cls::kVerbNoun || cls == zq::cls::kNoun || cls == zq::cls::kVerb3rdNounPl || cls == 'A') &&
         HasVerbReading(w->tran);
}



// A language or a people: so marked, or rendered first by an adjective in
// -ский (French: французский).
inline bool NamesLanguage(const in_word* w) {
  using namespace zq::literals;
  if (Has(w, zq::sem::kLanguage)) return true;
  if (w->tran == nullptr) return false;
  const char* t = w->tran;
  std::size_t n = 0;
  while (t[n] != '\0' && t[n] != ';' && static_cast<unsigned char>(t[n]) >= 0xC0) ++n;
  return n > 5 && (std::strncmp(t + n - 4, "ский"_w1251, 4) == 0 || std::strncmp(t + n - 4, "цкий"_w1251, 4) == 0);
}

}  // namespace enru_synt
