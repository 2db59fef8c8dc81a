// German forms the entry of another word explains: a capitalised word
// read as the noun its entry also holds, and the forms of determiners,
// adjectives and nouns that the ending table misses, read through their
// lemma's entry.

#include <strings.h>

#include <cstring>
#include <string>
#include <utility>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "dictionary/dic.h"
#include "dictionary/dic_sys.h"
#include "engine/core/engine.h"
#include "engine/core/statistics.h"
#include "engine/lookup/class_letters.h"
#include "engine/lookup/finder_base.h"

using namespace zq::literals;

namespace {

// Where the noun part of a translation whose first part is of another
// class begins ("житьNжизнь;житие": the N after a Cyrillic letter, before
// its grammar or its first sense), or null.
const char* LaterNounPart(const char* tran) {
  const auto* p = reinterpret_cast<const unsigned char*>(tran);
  for (std::size_t i = 1; p[i] != '\0'; ++i)
    if (p[i] == 'N' && (p[i - 1] >= 0x80 || p[i - 1] == '^') && (p[i + 1] == '[' || p[i + 1] >= 0x80))
      return tran + i;
  return nullptr;
}

// Where the adjective part of a translation whose first part is an adverb
// begins ("успешноAуспешный"), or null.
const char* LaterAdjectivePart(const char* tran) {
  const auto* p = reinterpret_cast<const unsigned char*>(tran);
  for (std::size_t i = 1; p[i] != '\0'; ++i)
    if (p[i] == 'A' && (p[i - 1] >= 0x80 || p[i - 1] == '^') && (p[i + 1] == '[' || p[i + 1] >= 0x80))
      return tran + i;
  return nullptr;
}

// Where the verb part of a translation whose first part is a noun begins
// ("сеанс;выходVвыйти"), or null.
const char* LaterVerbPart(const char* tran) {
  const auto* p = reinterpret_cast<const unsigned char*>(tran);
  for (std::size_t i = 1; p[i] != '\0'; ++i)
    if (p[i] == 'V' && (p[i - 1] >= 0x80 || p[i - 1] == '^') && (p[i + 1] == '[' || p[i + 1] >= 0x80))
      return tran + i;
  return nullptr;
}

// The shortest English word read so: a shorter one is far more often a
// German abbreviation or a fragment; a capitalised noun may be one letter
// shorter (Key, Map, Web).
constexpr std::size_t kShortestEnglish = 4;

// Where the next class part of an entry's class parts begins (a capital
// Latin letter after Cyrillic text), or the end.
char* NextClassPart(char* part) {
  auto* p = reinterpret_cast<unsigned char*>(part);
  for (std::size_t i = 1; p[i] != '\0'; ++i)
    if (p[i] >= 'A' && p[i] <= 'Z' && p[i - 1] >= 0x80) return part + i;
  return part + std::strlen(part);
}

}  // namespace

bool CDeFinder::EnglishEntry(const char* key, char* out) {
  char parts[kFinderCandidateSize];
  if (!EnglishClassParts(key, parts)) return false;
  char* part = nullptr;
  if (parts[0] == 'N') {
    part = parts;
  } else if (const char* later = LaterNounPart(parts); later != nullptr) {
    part = parts + (later - parts);
  } else if (parts[0] == 'A') {
    part = parts;
  }
  if (part == nullptr) return false;
  *NextClassPart(part) = '\0';
  // A noun translated by a phrase ("NWNсписок воспроизведения") is a noun
  // whose head the generator inflects like any other.
  const char* senses = part + 1;
  if (senses[0] == 'W' && senses[1] == 'N') senses += 2;
  if (static_cast<unsigned char>(senses[0]) < 0x80) return false;
  out[0] = part[0];
  strncpy0(out + 1, senses, kFinderCandidateSize - 2);
  return true;
}

bool CDeFinder::SettleEnglishEntry(in_word* w, const char* lower, bool capital) {
  const std::size_t n = std::strlen(lower);
  if (n + 1 < kShortestEnglish + (capital ? 0 : 1) || n >= static_cast<std::size_t>(kFinderMaxWordLen)) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (lower[i] < 'a' || lower[i] > 'z') return false;
  if (!EnglishReadable(w)) return false;
  char key[kFinderMaxWordLen + 1];
  char* part = cand[2];
  bool plural = false;
  std::memcpy(key, lower, n + 1);
  if (!EnglishEntry(key, part)) {
    // Playlists: the plural of a noun.
    if (n < kShortestEnglish + 1 || lower[n - 1] != 's' || lower[n - 2] == 's') return false;
    key[n - 1] = '\0';
    if (!EnglishEntry(key, part) || part[0] != 'N') return false;
    plural = true;
  }
  // German writes its adjectives small: a capitalised English adjective
  // inside a German text is a name (Audacious).
  if (capital && part[0] != 'N') return false;
  const char letter = part[0];
  std::memset(w->agr, 0, sizeof w->agr);
  w->cls = letter;
  w->entry_cls = letter;
  w->entry_cls2 = letter;
  w->tran_buf[0] = '\0';
  dic_handler = nullptr;
  SetLemma(w, key);
  GetGram(part + 1, w, letter, 0);
  if (plural) w->agr[zq::kAgrNumber] = 1;
  if (letter == 'N') w->agr[zq::kAgrPerson] = 3;
  NoteEnglishWord(w);
  return true;
}

bool CDeFinder::SettleFormEntry(in_word* w, const char* lemma, const char* letters, bool noun, bool plural) {
  CDicSys* sys = DicSys();
  if (sys == nullptr) return false;
  char folded[kFinderWorkSize];
  morph.ConvertAccent(lemma, folded, sizeof folded, nullptr);
  DicSetCurrent(sys, chain, 0);
  const char* found = DicQueFind(sys, chain, folded, 0, 2);
  if (found == nullptr) return false;
  char* entry = cand[2];
  CopyEntry(entry, kFinderCandidateSize, found);
  char* star = std::strchr(entry, '*');
  if (star == nullptr) return false;
  const char feat = w->feat;
  char* part = ApplyAccentPart(star + 1, w);
  if (part[0] == '\0' || std::strchr(letters, part[0]) == nullptr) {
    // Leben (жить, then жизнь), Weg (прочь, then дорога): the noun the
    // capital asks for stands after the first reading.
    const char* later = noun && std::strchr("VDAE", part[0]) != nullptr ? LaterNounPart(part) : nullptr;
    // erfolgreich (успешно, then успешный): the adjective a declined form
    // asks for stands after the adverb.
    if (!noun && part[0] == 'D' && std::strchr(letters, 'A') != nullptr) later = LaterAdjectivePart(part);
    if (later == nullptr) {
      w->feat = feat;
      return false;
    }
    part = const_cast<char*>(later);
  }
  const char letter = part[0];
  if (part[1] == static_cast<char>(zq::cls::kUnsettled)) {
    w->feat = feat;
    return false;
  }
  *star = '\0';
  CDic* noted = DicGetCurrentHandler(sys, chain);
  dic_handler = noted;
  if (IsSaveEntry()) SaveEntry(engine, found, letter);
  std::memset(w->agr, 0, sizeof w->agr);
  w->cls = letter;
  w->entry_cls = letter;
  w->entry_cls2 = letter;
  w->tran_buf[0] = '\0';
  char* grammar = part + 1;
  char* source = entry;
  const char* sourcePart = GetSource(grammar, &source, 0);
  SetLemma(w, sourcePart != nullptr ? sourcePart : lemma);
  GetGram(grammar, w, letter, 0);
  if (plural) w->agr[zq::kAgrNumber] = 1;
  if (letter == 'N') w->agr[zq::kAgrPerson] = 3;
  DicSetCurrentHandler(sys, chain, noted);
  return true;
}

bool CDeFinder::EntryWritesUmlaut(const char* lemma) {
  CDicSys* sys = DicSys();
  if (sys == nullptr) return false;
  char folded[kFinderWorkSize];
  morph.ConvertAccent(lemma, folded, sizeof folded, nullptr);
  DicSetCurrent(sys, chain, 0);
  const char* found = DicQueFind(sys, chain, folded, 0, 2);
  if (found == nullptr) return false;
  const char* star = std::strchr(found, '*');
  // wahlen*V[$]: the headword was written wählen.
  return star != nullptr && star[1] != '\0' && star[2] == '[' && std::strchr(star + 2, ']') != nullptr &&
         std::memchr(star + 2, '$', static_cast<std::size_t>(std::strchr(star + 2, ']') - (star + 2))) != nullptr;
}

namespace {

// The endings a determiner or pronoun takes after the stem its entry
// holds (jed|en, irgendein|er, beid|en), and what its lemma adds to that
// stem, tried in this order (jeder, irgendein, beide).
constexpr const char* kDeterminerEndings[] = {"em", "en", "er", "es", "e", "s"};
constexpr const char* kDeterminerLemmaEndings[] = {"", "er", "e"};
// The forms of derselbe: the article grows into the word.
constexpr const char* kSameArticles[] = {"der", "die", "das", "den", "dem", "des", ""};
// The endings of a noun form the entry's own reading misses (Lebens,
// Wege, Charaktere), the singular's first; a noun's lemma is kept at four
// letters or more (Weg|e, not Wo|che).
constexpr const char* kNounEndings[] = {"s", "es", "e", "n", "en", "er", "ern"};
constexpr std::size_t kShortestNounLemma = 3;

bool EndsIn(const char* text, std::size_t len, const char* tail) {
  const std::size_t n = std::strlen(tail);
  return n < len && std::memcmp(text + len - n, tail, n) == 0;
}

bool HasUmlaut(const char* text) {
  for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != '\0'; ++p)
    if (std::strchr("äöüÄÖÜ"_w1252, static_cast<char>(*p)) != nullptr) return true;
  return false;
}

bool IsGermanConsonant(unsigned char c) {
  return isansialpha(c) != 0 && std::strchr("aeiouy", c) == nullptr && c < 0x80;
}

}  // namespace

namespace {

// English endings German spells its own way (-ität, -heit, -schaft, -ie,
// -tion with a k before it): a capitalised word of the English dictionary
// with one of them was never taken over as a loanword.
constexpr const char* kEnglishOnlyEndings[] = {"ity", "acy", "ness", "ship", "hood", "phy", "thy", "ance", "ence", "tion", "sion"};

// Whether the word is written in capitals: two letters or more, none small.
bool InCapitals(const char* text) {
  int letters = 0;
  for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != '\0'; ++p) {
    if (isansilower(*p) != 0) return false;
    if (isansiupper(*p) != 0) ++letters;
  }
  return letters >= 2;
}

}  // namespace

bool CDeFinder::KeepAsWritten(const in_word* w, const char* lower) {
  const auto* text = reinterpret_cast<const unsigned char*>(w->text);
  if (InCapitals(w->text)) {
    // A heading written all in capitals is words, not acronyms.
    const in_word* before = RecordBefore(const_cast<in_word*>(w), nullptr);
    const in_word* after = next_word(w);
    const auto capitals = [](const in_word* r) { return r != nullptr && r->kind == zq::kWordKind && InCapitals(r->text); };
    return !(capitals(before) && capitals(after));
  }
  if (isansiupper(text[0]) == 0) return false;
  for (const unsigned char* p = text + 1; *p != '\0'; ++p)
    if (isansilower(*p) == 0) return false;
  const std::size_t n = std::strlen(lower);
  for (const char* ending : kEnglishOnlyEndings) {
    if (!EndsIn(lower, n, ending) || n < std::strlen(ending) + 3) continue;
    char part[kFinderCandidateSize];
    return EnglishEntry(lower, part);
  }
  // Gnome-Shell: Gnome would be the plural of Gnom, which a compound's
  // first part never is.
  const in_word* mark = next_word(w);
  const in_word* head = mark != nullptr ? next_word(mark) : nullptr;
  if (mark == nullptr || mark->kind != zq::kDelimKind || mark->cls != '-' || head == nullptr ||
      head->kind != zq::kWordKind || isansiupper(static_cast<unsigned char>(head->text[0])) == 0)
    return false;
  if (n < 4 || n + 1 >= static_cast<std::size_t>(kFinderWorkSize) || lower[n - 1] != 'e') return false;
  char folded[kFinderWorkSize];
  morph.ConvertAccent(lower, folded, sizeof folded, nullptr);
  const std::size_t f = std::strlen(folded);
  if (f < 2 || folded[f - 1] != 'e') return false;
  folded[f - 1] = '\0';
  return HasHeadword(folded, HeadKind::kNounLemma);
}

bool CDeFinder::ReadActNounOfVerb(in_word* w, const char* lower, std::size_t n) {
  const bool plural = EndsIn(lower, n, "ungen");
  if (!plural && !EndsIn(lower, n, "ung")) return false;
  const std::size_t stem = n - (plural ? 5 : 3);
  // Zeitung, Wohnung: a short stem is too often a noun of its own.
  if (stem < 5) return false;
  char lemma[kFinderWorkSize];
  std::memcpy(lemma, lower, stem);
  // kapseln, filtern, ändern take -n after -el and -er; the rest -en.
  const bool shortEnding = lower[stem - 2] == 'e' && (lower[stem - 1] == 'l' || lower[stem - 1] == 'r');
  for (const char* ending : {shortEnding ? "n" : "en", shortEnding ? "en" : ""}) {
    if (ending[0] == '\0') break;
    std::strcpy(lemma + stem, ending);
    if (!SettleFormEntry(w, lemma, "V", false, plural)) continue;
    // The entry's verb senses stay: generation names the act of the one
    // chosen, as it does for an English gerund read as a noun.
    w->cls = 'N';
    w->entry_cls = 'G';
    w->entry_cls2 = 'G';
    std::memset(w->agr, 0, sizeof w->agr);
    w->agr[zq::kAgrGender] = 2;
    w->agr[zq::kAgrPerson] = 3;
    w->agr[zq::kAgrNumber] = plural ? 1 : 0;
    return true;
  }
  return false;
}

bool CDeFinder::ReadLanguageAdjective(in_word* w, const char* lower, std::size_t n) {
  std::size_t stem = 0;
  for (const char* ending : {"isch", "ische", "ischen", "ischer", "isches", "ischem"})
    if (EndsIn(lower, n, ending)) stem = n - std::strlen(ending);
  if (stem < 3 || stem + 4 >= static_cast<std::size_t>(kFinderWorkSize)) return false;
  CDicSys* sys = DicSys();
  if (sys == nullptr) return false;
  // Taiwanisch: Taiwan; Bosnisch: Bosnien.
  for (const char* add : {"", "ien"}) {
    char name[kFinderWorkSize];
    std::memcpy(name, lower, stem);
    std::strcpy(name + stem, add);
    char folded[kFinderWorkSize];
    morph.ConvertAccent(name, folded, sizeof folded, nullptr);
    DicSetCurrent(sys, chain, 0);
    const char* found = DicQueFind(sys, chain, folded, 0, 2);
    if (found == nullptr) continue;
    const char* star = std::strchr(found, '*');
    const std::size_t key = std::strlen(folded);
    if (star == nullptr || static_cast<std::size_t>(star - found) != key || strncasecmp(found, folded, key) != 0 ||
        star[1] != 'N')
      continue;
    // The place's Russian name: one word with a capital, after the grammar.
    const char* place = star + 2;
    if (*place == '[') place = std::strchr(place, ']') != nullptr ? std::strchr(place, ']') + 1 : place;
    const auto* p = reinterpret_cast<const unsigned char*>(place);
    if (isruansiupper(p[0]) == 0) continue;
    std::size_t len = 1;
    while (isruansilower(p[len]) != 0) ++len;
    if (p[len] != '\0' && p[len] != ';') continue;
    // Тайвань: тайваньский; Босния: боснийский; Иран: иранский.
    char adjective[kFinderCandidateSize];
    if (len < 3 || len + 8 >= sizeof adjective) continue;
    std::memcpy(adjective, place, len);
    adjective[len] = '\0';
    adjective[0] = static_cast<char>(toruansilower(p[0]));
    const auto last = static_cast<unsigned char>(adjective[len - 1]);
    const auto beforeLast = static_cast<unsigned char>(adjective[len - 2]);
    if (last == "я"_c1251 && beforeLast == "и"_c1251) {
      std::strcpy(adjective + len - 1, "йский"_w1251);
    } else if (last == "ь"_c1251 || std::strchr("аеёиоуыэюяй"_w1251, static_cast<char>(last)) == nullptr) {
      std::strcpy(adjective + len, "ский"_w1251);
    } else {
      continue;
    }
    std::memset(w->agr, 0, sizeof w->agr);
    w->cls = 'A';
    w->entry_cls = 'A';
    w->entry_cls2 = 'A';
    w->tran_buf[0] = '\0';
    dic_handler = nullptr;
    SetLemma(w, lower);
    char* text = cand[2];
    strncpy0(text, adjective, kFinderCandidateSize - 1);
    GetGram(text, w, 'A', 0);
    return true;
  }
  return false;
}

bool CDeFinder::ReadParticipleLikeInfinitive(in_word* w, const char* lower, std::size_t n) {
  char lemma[kFinderWorkSize];
  if (n + 1 >= sizeof lemma) return false;
  for (const char* ending : {"en", "em", "er", "es", "e"}) {
    if (!EndsIn(lower, n, ending)) continue;
    const std::size_t stem = n - std::strlen(ending);
    // An infinitive takes no adjective's ending: before one, a form that
    // spells the infinitive is the participle (enthaltene, empfangenen).
    if (stem < 6 || lower[stem - 2] != 'e' || lower[stem - 1] != 'n') continue;
    std::memcpy(lemma, lower, stem);
    lemma[stem] = '\0';
    if (!SettleFormEntry(w, lemma, "V", false, false)) continue;
    w->cls = 'E';
    w->entry_cls = 'E';
    w->entry_cls2 = 'E';
    std::memset(w->agr, 0, sizeof w->agr);
    w->agr[zq::kAgrTense] = 1;
    w->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    return true;
  }
  return false;
}

bool CDeFinder::LemmaRoad(in_word* w, const char* lower, bool derived, Walk& /*walk*/) {
  if (w == nullptr || lower == nullptr || DicSys() == nullptr) return false;
  const std::size_t n = std::strlen(lower);
  // The head a compound split cut off takes no road but the act's noun
  // (Daten|archivierung), which the split found it by.
  if (w->prefix[0] != '\0')
    return derived && w == compound_head && isansiupper(static_cast<unsigned char>(w->text[0])) != 0 &&
           ReadActNounOfVerb(w, lower, n);
  // Before the ending road, which reads erhaltenen as a noun (Erhalter).
  if (!derived) return ReadParticipleLikeInfinitive(w, lower, n);
  // The rest only for what the exact search and the stem road left
  // unfound, and never for the head a compound split cut off.
  const auto* text = reinterpret_cast<const unsigned char*>(w->text);
  const bool capital = isansiupper(text[0]) != 0 && isansiupper(text[1]) == 0;
  if (n < 4) return SettleEnglishEntry(w, lower, capital);
  if (n + 3 >= static_cast<std::size_t>(kFinderWorkSize)) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (isansialpha(static_cast<unsigned char>(lower[i])) == 0) return false;
  char lemma[kFinderWorkSize];

  // derselbe, desselben, derselben, selbe: one lemma.
  for (const char* article : kSameArticles) {
    const std::size_t a = std::strlen(article);
    if (std::strncmp(lower, article, a) != 0 || std::strncmp(lower + a, "selbe", 5) != 0) continue;
    const char* rest = lower + a + 5;
    if ((rest[0] == '\0' || (rest[1] == '\0' && std::strchr("nrs", rest[0]) != nullptr)) &&
        SettleFormEntry(w, "derselbe", "MAK", false, false))
      return true;
  }
  {
    for (const char* ending : kDeterminerEndings) {
      if (!EndsIn(lower, n, ending)) continue;
      const std::size_t stem = n - std::strlen(ending);
      if (stem < 3) continue;
      for (const char* add : kDeterminerLemmaEndings) {
        std::memcpy(lemma, lower, stem);
        std::strcpy(lemma + stem, add);
        if (std::strcmp(lemma, lower) != 0 && SettleFormEntry(w, lemma, "MK", false, false)) return true;
      }
    }
    // akzeptable: akzeptabel, teure: teuer.
    for (const char* ending : {"e", "en", "er", "es", "em"}) {
      if (!EndsIn(lower, n, ending)) continue;
      const std::size_t stem = n - std::strlen(ending);
      if (stem < 4) continue;
      const auto last = static_cast<unsigned char>(lower[stem - 1]);
      const auto before = static_cast<unsigned char>(lower[stem - 2]);
      if ((last != 'l' && last != 'r') || !(IsGermanConsonant(before) || before == 'u')) continue;
      std::memcpy(lemma, lower, stem - 1);
      lemma[stem - 1] = 'e';
      lemma[stem] = static_cast<char>(last);
      lemma[stem + 1] = '\0';
      if (SettleFormEntry(w, lemma, "AD", false, false)) return true;
    }
    // erfolgreiche, eigentlichen: an adjective whose entry gives the
    // adverb first; a capital opens a label (Erfolgreiche Einträge).
    for (const char* ending : {"e", "en", "er", "es", "em"}) {
      if (!EndsIn(lower, n, ending)) continue;
      const std::size_t stem = n - std::strlen(ending);
      if (stem < 5) continue;
      std::memcpy(lemma, lower, stem);
      lemma[stem] = '\0';
      if (SettleFormEntry(w, lemma, "A", false, false)) return true;
    }
    // besten, äußeren, letzten: the entry holds the form in -e (beste,
    // äußere, letzte), as it does for a superlative or an adjective that
    // has no bare form.
    for (const char* ending : {"en", "er", "es", "em"}) {
      if (capital || !EndsIn(lower, n, ending)) continue;
      const std::size_t stem = n - 2;
      if (stem < 3) continue;
      std::memcpy(lemma, lower, stem);
      std::strcpy(lemma + stem, "e");
      if (SettleFormEntry(w, lemma, "A", false, false)) return true;
    }
  }
  if (capital && ReadActNounOfVerb(w, lower, n)) return true;
  if (ReadLanguageAdjective(w, lower, n)) return true;
  // des Kopierens, des Sammelns: the genitive of an infinitive used as a
  // noun, which the act-noun rules read as the act.
  if (capital && n >= 7 && lower[n - 1] == 's' && lower[n - 2] == 'n' && std::strchr("elr", lower[n - 3]) != nullptr) {
    std::memcpy(lemma, lower, n - 1);
    lemma[n - 1] = '\0';
    if (SettleFormEntry(w, lemma, "V", false, false)) {
      w->cls = 'N';
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrPerson] = 3;
      return true;
    }
  }
  if (capital) {
    for (const char* ending : kNounEndings) {
      if (!EndsIn(lower, n, ending)) continue;
      const std::size_t stem = n - std::strlen(ending);
      if (stem < kShortestNounLemma) continue;
      std::memcpy(lemma, lower, stem);
      lemma[stem] = '\0';
      const bool plural = ending[0] != 's' && std::strcmp(ending, "es") != 0;
      if (SettleFormEntry(w, lemma, "N", true, plural)) return true;
    }
  }
  return SettleEnglishEntry(w, lower, capital);
}

void CDeFinder::ReadCapitalisedNouns(short mode) {
  bool opening = true;  // no word of the clause before: a capital there is the sentence's
  for (in_word* r = first_word(queue); r != nullptr; r = next_word(r)) {
    if (r->kind != zq::kWordKind) {
      // After a colon or a sentence's end a capital opens a sentence again.
      if (r->kind == zq::kDelimKind && r->cls != 0 && std::strchr(".:!?*", r->cls) != nullptr) opening = true;
      continue;
    }
    const bool first = opening;
    opening = false;
    const auto* text = reinterpret_cast<const unsigned char*>(r->text);
    // German writes no noun small: a small-letter word whose entry opens
    // with a noun (abmelden: сеанс, then выйти) is the verb the entry also
    // holds, a zu-infinitive above all (sich abzumelden).
    // A learnt term of a noun and the verb it names the act of (Geräte
    // verwalten: управление устройствами) is one act: its number is not
    // its first word's (Управление, not Управления).
    if (r->state >= zq::kStateFound && r->cls == 'N' && r->entry_cls == 'N' && r->mark == 'w') {
      const char* last = std::strrchr(r->text, ' ');
      if (last != nullptr && isansilower(static_cast<unsigned char>(last[1])) != 0) r->agr[zq::kAgrNumber] = 0;
    }
    // Only the infinitive, which is what the noun would be written as.
    if (r->state >= zq::kStateFound && r->cls == 'N' && r->entry_cls == 'N' && r->tran != nullptr &&
        isansilower(text[0]) != 0 && r->lemma != nullptr && strcasecmp(r->lemma, r->text) == 0 &&
        LaterVerbPart(r->tran) != nullptr) {
      r->cls = 'V';
      r->agr[zq::kAgrPerson] = 0;
      r->agr[zq::kAgrNumber] = 0;
      r->agr[zq::kAgrTense] = 0;
      r->agr[zq::kAgrGender] = 0;
      // The object a verb takes unless its entry says otherwise.
      r->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
      continue;
    }
    // An umlaut its verb's lemma lacks (Aufträge, read through auftragen)
    // is a noun's plural, at a sentence's start too: no verb form ends so.
    // The lemma may be written folded (wahlen): the word folded is no
    // form of it (Wählen, Fügen are their infinitives).
    bool umlaut = r->lemma != nullptr && HasUmlaut(r->text) && !HasUmlaut(r->lemma);
    if (umlaut) {
      char lower[kFinderWorkSize];
      char folded[kFinderWorkSize];
      strncpy0(lower, r->text, sizeof lower - 1);
      StrLwr(lower);
      morph.ConvertAccent(lower, folded, sizeof folded, nullptr);
      umlaut = strcasecmp(folded, r->lemma) != 0 && !EntryWritesUmlaut(r->lemma);
      // A separable verb's finite form without its particle (Wähle ...
      // aus, of auswählen) has the umlaut of the verb after the particle,
      // whose own entry writes it (wählen).
      for (std::size_t k = 2; umlaut && k < 6 && r->lemma[k] != '\0'; ++k) {
        char particle[8];
        std::memcpy(particle, r->lemma, k);
        particle[k] = '\0';
        if (IsSeparableParticle(particle) && strncasecmp(folded, particle, k) != 0 && EntryWritesUmlaut(r->lemma + k))
          umlaut = false;
      }
    }
    // A separable verb's finite form keeps its particle only at a clause's
    // end: one opening the sentence so (Hinweise anzeigen) is a noun.
    bool joined = false;
    if (first && r->entry_cls == 'V' && r->lemma != nullptr && strcasecmp(r->lemma, r->text) != 0)
      for (std::size_t k = 2; k < 6 && r->lemma[k] != '\0' && !joined; ++k) {
        char particle[8];
        std::memcpy(particle, r->lemma, k);
        particle[k] = '\0';
        joined = strncasecmp(r->text, r->lemma, k) == 0 && IsSeparableParticle(particle);
      }
    if ((first && !umlaut && !joined) || r->state < zq::kStateFound || r->cls == 'N' || r->tran == nullptr || isansiupper(text[0]) == 0 ||
        text[1] == '\0' || isansiupper(text[1]) != 0 || std::strchr("VDAE", r->entry_cls) == nullptr ||
        std::strchr(r->text, ' ') != nullptr)
      continue;
    // A verb's infinitive with a capital is mostly the act it names (das
    // Speichern, beim Laden), which the entry's noun part seldom is
    // (спасение, магазин): it stays with the rules that read it.
    const std::size_t len = strnlen(r->text, sizeof r->text);
    const bool infinitive = r->entry_cls == 'V' && r->lemma != nullptr && strcasecmp(r->lemma, r->text) == 0 &&
                            len > 2 && r->text[len - 1] == 'n';
    const bool laterNoun = !infinitive && LaterNounPart(r->tran) != nullptr;
    const auto readLaterNoun = [&] {
      r->cls = 'N';
      r->agr[zq::kAgrPerson] = 3;
    };
    // Werte, Tische, Papiere: a plural the ending road took for a finite
    // verb (werten) or an adjective (papieren) is the plural of the noun
    // the word without its ending is. An infinitive stays: das Speichern
    // is saving, not Speicher. A plural with an umlaut (Aufträge: Auftrag)
    // is that noun's too, before the noun part of the verb the folded form
    // also reads as (auftragen: приложение).
    const std::size_t n = strnlen(r->text, sizeof r->text);
    bool plural = false;
    if (umlaut && r->entry_cls == 'V') {
      // In place: the record carries a compound's modifier (Faxaufträge).
      // Not -en: Wählen, Fügen are infinitives whatever noun their stem is.
      for (const char* ending : {"e", "er"}) {
        const std::size_t e = std::strlen(ending);
        if (n < e + 3 || std::strcmp(r->text + n - e, ending) != 0) continue;
        char stem[kWordTextSize];
        std::memcpy(stem, r->text, n - e);
        stem[n - e] = '\0';
        StrLwr(stem);
        if (SettleFormEntry(r, stem, "N", false, true)) {
          plural = true;
          break;
        }
      }
      if (plural) continue;
    }
    if (first && !joined) continue;
    if ((r->entry_cls != 'V' && r->entry_cls != 'A') || (r->entry_cls == 'V' && r->agr[zq::kAgrPerson] == 0) ||
        laterNoun) {
      if (laterNoun) readLaterNoun();
      continue;
    }
    for (const char* ending : {"e", "en", "n", "er", "s", "es"}) {
      const std::size_t e = std::strlen(ending);
      if (n < e + 3 || std::strcmp(r->text + n - e, ending) != 0) continue;
      char stem[kWordTextSize];
      std::memcpy(stem, r->text, n - e);
      stem[n - e] = '\0';
      in_word* rec = LookUpAlone(mode, stem);
      if (rec == nullptr) continue;
      // Or a noun its entry gives after an adjective (Rechte: recht, then
      // Recht: право).
      const bool later = rec->state >= zq::kStateFound && rec->entry_cls == 'A' && rec->tran != nullptr &&
                         LaterNounPart(rec->tran) != nullptr;
      if ((rec->cls != 'N' || rec->entry_cls != 'N' || rec->state < zq::kStateFound) && !later) {
        ReleaseRecord(rec, false);
        continue;
      }
      if (later) rec->cls = 'N';
      rec->agr[zq::kAgrNumber] = ending[0] == 's' || std::strcmp(ending, "es") == 0 ? 0 : 1;
      rec->agr[zq::kAgrPerson] = 3;
      in_word* before = RecordBefore(r, nullptr);
      if (before == nullptr) {
        ReleaseRecord(rec, false);
        break;
      }
      // A compound's modifier goes along (Administratorrechte: права
      // администратора).
      if (rec->before.first == nullptr && rec->after.first == nullptr) {
        std::swap(rec->before, r->before);
        std::swap(rec->after, r->after);
      }
      TakePlace(before, r, rec);
      r = rec;
      break;
    }
  }
  ReadCoordinatedModifiers();
  ReadPluralsOfVerbHomographs(mode);
  // die Tische: a masculine or neuter noun in -e after die is a plural,
  // which the ending road, reading the -e of a dative, leaves singular.
  const in_word* previous = nullptr;
  for (in_word* r = first_word(queue); r != nullptr; previous = r, r = next_word(r)) {
    if (previous == nullptr || previous->kind != zq::kWordKind || r->kind != zq::kWordKind || r->cls != 'N' ||
        r->entry_cls != 'N' || r->agr[zq::kAgrNumber] != 0 || r->agr[zq::kAgrGender] == 2 || r->lemma == nullptr ||
        strcasecmp(previous->text, "die") != 0)
      continue;
    const std::size_t n = strnlen(r->text, sizeof r->text);
    const std::size_t l = std::strlen(r->lemma);
    if (n != l + 1 || r->text[n - 1] != 'e' || strncasecmp(r->text, r->lemma, l) != 0) continue;
    r->agr[zq::kAgrNumber] = 1;
  }
  // Meldungen, Fehlermeldungen: a feminine noun takes no ending in the
  // singular, so its lemma with -n or -en is the plural, wherever the
  // ending road lost it (a compound the dictionary holds whole).
  for (in_word* r = first_word(queue); r != nullptr; r = next_word(r)) {
    if (r->kind != zq::kWordKind || r->cls != 'N' || r->entry_cls != 'N' || r->agr[zq::kAgrNumber] != 0 ||
        r->agr[zq::kAgrGender] != 2 || r->lemma == nullptr || r->state < zq::kStateFound)
      continue;
    const std::size_t n = strnlen(r->text, sizeof r->text);
    const std::size_t l = std::strlen(r->lemma);
    if (l < 4 || n < l + 1 || n > l + 2 || std::strcmp(r->text + l, n == l + 2 ? "en" : "n") != 0 ||
        strncasecmp(r->text + l - 3, r->lemma + l - 3, 3) != 0)
      continue;
    r->agr[zq::kAgrNumber] = 1;
  }
  // jede, jedes, jedem: the ending road reads them as forms of je (ever:
  // нисколько), but they are jeder's.
  in_word* before = nullptr;
  for (in_word* r = first_word(queue); r != nullptr; before = r, r = next_word(r)) {
    // Each form begins with j: most words are told by their first letter.
    if (before == nullptr || r->kind != zq::kWordKind || r->cls == 'M' || (r->text[0] | 0x20) != 'j') continue;
    char lower[kWordTextSize];
    strncpy0(lower, r->text, kWordTextMax);
    StrLwr(lower);
    if (std::strcmp(lower, "jede") != 0 && std::strcmp(lower, "jedes") != 0 && std::strcmp(lower, "jedem") != 0)
      continue;
    in_word* rec = LookUpAlone(mode, "jeder");
    if (rec == nullptr) continue;
    if (rec->cls != 'M') {
      ReleaseRecord(rec, false);
      continue;
    }
    TakePlace(before, r, rec);
    r = rec;
  }
  // A determiner whose entry is a pronoun's (jeder: каждый, irgendein:
  // какой-либо, derselbe: тот же) agrees with the noun it stands before,
  // as an adjective does: каждую папку, not каждое папка.
  for (in_word* r = first_word(queue); r != nullptr; r = next_word(r)) {
    // One with an adjective reading of its own (einige: некоторые, then
    // несколько as an adjective) is read by the rules that know it.
    if (r->kind != zq::kWordKind || r->cls != 'M' || r->state < zq::kStateFound ||
        (r->tran != nullptr && std::strchr(r->tran, 'A') != nullptr))
      continue;
    const in_word* noun = next_word(r);
    while (noun != nullptr && noun->kind == zq::kWordKind && noun->cls == 'A') noun = next_word(noun);
    if (noun == nullptr || noun->kind != zq::kWordKind || noun->cls != 'N') continue;
    r->cls = 'A';
  }
}

void CDeFinder::ReadPrefixedFiniteVerbs(short mode) {
  in_word* before = nullptr;
  for (in_word* r = first_word(queue); r != nullptr; before = r, r = next_word(r)) {
    const std::size_t n = strnlen(r->text, sizeof r->text);
    if (before == nullptr || r->kind != zq::kWordKind || r->state >= zq::kStateFound || n < 5 ||
        isansilower(static_cast<unsigned char>(r->text[0])) == 0)
      continue;
    char lower[kWordTextSize];
    strncpy0(lower, r->text, kWordTextMax);
    StrLwr(lower);
    const char* particle = FindSeparablePrefix(lower);
    if (particle == nullptr) continue;
    const std::size_t p = std::strlen(particle);
    if (p + 3 > n) continue;
    in_word* verb = LookUpAlone(mode, lower + p);
    if (verb == nullptr) continue;
    char joined[kWordTextSize];
    const bool usable = verb->cls == 'V' && verb->state >= zq::kStateFound && verb->lemma != nullptr &&
                        verb->lemma[0] != '\0' && p + std::strlen(verb->lemma) < sizeof joined;
    if (usable) {
      std::memcpy(joined, lower, p);
      strncpy0(joined + p, verb->lemma, kWordTextMax - p);
      StrLwr(joined);
    }
    // The joined verb counts only when the dictionary holds it whole.
    const auto whole = [&](const in_word* x) {
      return x != nullptr && x->cls == 'V' && x->prefix[0] == '\0' && x->lemma != nullptr &&
             strncasecmp(x->lemma, joined, p) == 0;
    };
    in_word* rec = usable ? LookUpAlone(mode, joined) : nullptr;
    bool guessed = false;
    if (!whole(rec)) {
      guessed = true;
      // The bare form read as another verb's (weist as wissen's weißt): the
      // infinitive the form's stem makes, -t or -et cut and -en added.
      if (rec != nullptr) ReleaseRecord(rec, false);
      rec = nullptr;
      std::size_t stem = n;
      if (lower[stem - 1] == 't') --stem;
      if (stem > p + 2 && lower[stem - 1] == 'e') --stem;
      if (stem > p + 1 && stem + 3 < sizeof joined) {
        std::memcpy(joined, lower, stem);
        std::strcpy(joined + stem, "en");
        rec = LookUpAlone(mode, joined);
      }
    }
    if (!whole(rec)) {
      if (rec != nullptr) ReleaseRecord(rec, false);
      ReleaseRecord(verb, false);
      continue;
    }
    // The form's person, number and tense are the bare verb's; where that
    // was another verb's form, the ending's: -t is the third person.
    for (int a : {zq::kAgrNumber, zq::kAgrTense, zq::kAgrPerson}) rec->agr[a] = verb->agr[a];
    // weist: weis|t of weisen, not the -st of a second person.
    char stem[kWordTextSize];
    strncpy0(stem, rec->lemma, kWordTextMax);
    StrLwr(stem);
    std::size_t s = std::strlen(stem);
    if (s > 2 && stem[s - 1] == 'n') --s;
    if (s > 2 && stem[s - 1] == 'e') --s;
    const bool third = s > p && n > s && std::strncmp(stem + p, lower + p, s - p) == 0 &&
                       (std::strcmp(lower + s, "t") == 0 || std::strcmp(lower + s, "et") == 0);
    if (third || (guessed && lower[n - 1] == 't' && lower[n - 2] != 's')) {
      rec->agr[zq::kAgrNumber] = 0;
      rec->agr[zq::kAgrTense] = 0;
      rec->agr[zq::kAgrPerson] = 3;
    }
    ReleaseRecord(verb, false);
    TakePlace(before, r, rec);
    r = rec;
  }
}

void CDeFinder::ReadCoordinatedModifiers() {
  // Datei- und Ordnernamen, Bild- oder Tondateien: the first noun is a
  // modifier of the compound after the conjunction, its head left out with
  // the hyphen. It joins that compound's modifiers, the conjunction between
  // them: имена файлов и папок, not файл- и имена папки.
  in_word* before = nullptr;
  for (in_word* r = first_word(queue); r != nullptr; before = r, r = next_word(r)) {
    in_word* dash = next_word(r);
    in_word* conj = dash != nullptr ? next_word(dash) : nullptr;
    in_word* head = conj != nullptr ? next_word(conj) : nullptr;
    if (before == nullptr || head == nullptr || r->kind != zq::kWordKind || r->cls != 'N' ||
        r->state < zq::kStateFound || dash->kind != zq::kDelimKind || dash->cls != '-' ||
        conj->kind != zq::kWordKind || head->kind != zq::kWordKind || head->cls != 'N' ||
        !(zq::AsciiEqualNoCase(conj->text, "und") || zq::AsciiEqualNoCase(conj->text, "oder")) ||
        r->after.first != nullptr || r->before.first != nullptr)
      continue;
    auto* modifier = static_cast<in_word*>(head->after.first);
    if (modifier == nullptr || modifier->kind != zq::kWordKind ||
        (modifier->compound != zq::kCompoundGenitive && modifier->compound != zq::kCompoundGenitivePlural))
      continue;
    // Out of the sentence: the noun, the hyphen and the conjunction.
    before->next = head;
    dash->next = nullptr;
    ReleaseRecord(dash, false);
    r->compound = modifier->compound;
    r->pos = head->pos;
    r->id = head->id;
    conj->compound = zq::kCompoundNone;
    // The generator leaves a word in a head's queue as it is: the
    // conjunction's one sense, not its entry's list.
    strncpy0(conj->tran_buf, zq::AsciiEqualNoCase(conj->text, "und") ? "и"_w1251 : "или"_w1251, kTranBufSize - 1);
    conj->tran = conj->tran_buf;
    conj->pos = head->pos;
    conj->id = head->id;
    // In the head's queue the first modifier, the conjunction, the second.
    r->next = conj;
    conj->next = modifier;
    head->after.first = r;
    r = head;
  }
}

void CDeFinder::ReadPluralsOfVerbHomographs(short mode) {
  // Spuren, Daten: a plural that is also a verb's infinitive (spuren,
  // daten) after a plural's determiner or adjective (neue Spuren, alle
  // Spuren) or opening a label before its verb (Spuren wählen) is the
  // plural of the noun its stem is (Spur: дорожки). After das, zum or beim
  // it stays the act (das erneute Laden).
  in_word* before = nullptr;
  const in_word* prev = nullptr;
  const in_word* prev2 = nullptr;
  for (in_word* r = first_word(queue); r != nullptr; before = r, r = next_word(r)) {
    if (r->kind != zq::kWordKind) {
      if (r->kind == zq::kDelimKind && r->cls != 0 && std::strchr(".:!?*", r->cls) != nullptr) prev = prev2 = nullptr;
      continue;
    }
    const in_word* p1 = prev;
    const in_word* p2 = prev2;
    prev2 = prev;
    prev = r;
    const std::size_t n = strnlen(r->text, sizeof r->text);
    if (before == nullptr || r->tran == nullptr || r->entry_cls != 'V' || r->lemma == nullptr || n < 5 ||
        isansiupper(static_cast<unsigned char>(r->text[0])) == 0 ||
        isansilower(static_cast<unsigned char>(r->text[1])) == 0 || r->text[n - 1] != 'n' ||
        std::strlen(r->lemma) != n || strncasecmp(r->text + n - 3, r->lemma + n - 3, 3) != 0)
      continue;
    bool plural = false;
    if (p1 != nullptr) {
      const std::size_t m = std::strlen(p1->text);
      // An adjective or a determiner, written small or opening the
      // sentence (Neue Spuren); no verb (Öffnen, Erstellen und ...).
      const bool declined = (isansilower(static_cast<unsigned char>(p1->text[0])) != 0 || p2 == nullptr) && m >= 3 &&
                            (std::strchr("ATM", p1->cls) != nullptr || std::strchr("ATM", p1->entry_cls) != nullptr) &&
                            (p1->text[m - 1] == 'e' || std::strcmp(p1->text + m - 2, "en") == 0);
      // A count above one takes the plural too (vier Spuren, 3 Spuren).
      const bool counted = (p1->cls == 'Q' || p1->entry_cls == 'Q' || (p1->text[0] >= '0' && p1->text[0] <= '9')) &&
                           std::strcmp(p1->text, "1") != 0 && !zq::AsciiEqualNoCase(p1->text, "eins");
      bool act = false;
      for (const char* a : {"das", "dem", "des", "beim", "zum", "vom", "im", "ein", "einem", "eines"})
        act = act || (p2 != nullptr && zq::AsciiEqualNoCase(p2->text, a)) || zq::AsciiEqualNoCase(p1->text, a);
      plural = (declined || counted) && !act;
    } else {
      // A label: its verb next and last.
      const in_word* verb = next_word(r);
      const in_word* end = verb != nullptr ? next_word(verb) : nullptr;
      const std::size_t v = verb != nullptr ? std::strlen(verb->text) : 0;
      plural = verb != nullptr && verb->kind == zq::kWordKind && verb->cls == 'V' && v > 3 &&
               isansilower(static_cast<unsigned char>(verb->text[0])) != 0 && verb->text[v - 1] == 'n' &&
               (end == nullptr || end->kind != zq::kWordKind);
    }
    if (!plural) continue;
    for (const char* ending : {"en", "n"}) {
      const std::size_t e = std::strlen(ending);
      if (n < e + 3 || std::strcmp(r->text + n - e, ending) != 0) continue;
      char stem[kWordTextSize];
      std::memcpy(stem, r->text, n - e);
      stem[n - e] = '\0';
      in_word* rec = LookUpAlone(mode, stem);
      if (rec == nullptr) continue;
      // The noun whose entry the stem is, not one a split or an ending
      // reached (Sende, Erstelle: no nouns).
      if (rec->cls != 'N' || rec->entry_cls != 'N' || rec->state < zq::kStateFound || rec->lemma == nullptr ||
          std::strlen(rec->lemma) != n - e || strncasecmp(rec->lemma, stem, 1) != 0 || rec->prefix[0] != '\0' ||
          rec->after.first != nullptr || rec->before.first != nullptr) {
        ReleaseRecord(rec, false);
        continue;
      }
      rec->agr[zq::kAgrNumber] = 1;
      rec->agr[zq::kAgrPerson] = 3;
      TakePlace(before, r, rec);
      r = rec;
      prev = rec;
      break;
    }
  }
}
