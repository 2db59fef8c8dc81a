// The English finder: what English changes in the lookup. Titles in title
// case, ordinals, names with inner capitals, the other spelling of a word
// (colour, color), nouns of quality (-ity) and -able adjectives read
// through the entries of their base words, -ly adverbs a dictionary files
// as nouns, verb forms read where the sentence shows the verb (could not be
// loaded, it works), and the particle "to" of the infinitive.

#include <strings.h>

#include <cstring>
#include <string>
#include <string_view>

#include "common/char_class.h"
#include "common/graminfo.h"
#include "common/kept_name.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/lookup/class_letters.h"
#include "engine/lookup/finder_base.h"
#include "engine/lookup/quality_noun.h"

using namespace zq::literals;
using zq::lookup::RussianQualityOf;

CEnFinder::CEnFinder() : CFinder("EN"), morph(this) {}
CEnFinder::~CEnFinder() = default;

short CEnFinder::stricmp(const char* a, const char* b) {
  // English words are ASCII: the standard library's comparison will do.
  return static_cast<short>(strcasecmp(a, b));
}

namespace {

// A number with an English ordinal ending (21st, 2nd, 3RD, 4th).
bool IsEnglishOrdinal(const in_word* w) {
  if (w->cls != zq::cls::kIdentifier || w->len <= 2) return false;
  const short n = static_cast<short>(std::strlen(w->text));
  if (n < 3 || !_isdigit(static_cast<unsigned char>(w->text[n - 3]))) return false;
  for (const char* ending : {"st", "nd", "rd", "th"})
    if (isiflex(w->text, n, ending)) return true;
  return false;
}

// A capitalised word with a capital after its first two letters, inside a
// word: one after a slash begins the next word (Yes/No, Show/Hide).
bool HasInnerCapital(const in_word* w) {
  const auto* t = reinterpret_cast<const unsigned char*>(w->text);
  if (!isansiupper(t[0]) || !isansilower(t[1])) return false;
  for (const unsigned char* p = t + 2; *p != '\0'; ++p)
    if (isansiupper(*p) && p[-1] != '/') return true;
  return false;
}

// The small words that a headline in title case leaves small (Save to
// Disk, Stereo to Mono).
bool IsTitleSmallWord(const char* text) {
  static constexpr const char* kSmall[] = {"a",    "about", "above", "after", "an",   "and",  "as",      "at",
                                           "before", "below", "but",  "by",    "down", "for",  "from",    "in",
                                           "into", "nor",   "of",    "off",   "on",   "onto", "or",      "out",
                                           "over", "per",   "than",  "the",   "to",   "under", "up",     "upon",
                                           "via",  "vs",    "with",  "without"};
  for (const char* word : kSmall)
    if (std::strcmp(text, word) == 0) return true;
  return false;
}

bool IsCapitalised(const in_word* w) {
  const auto* t = reinterpret_cast<const unsigned char*>(w->text);
  return isansiupper(t[0]) && (t[1] == '\0' || isansilower(t[1]));
}

// English interface text writes its labels and headlines in title case
// (Error Opening File, Truncate Silence). Its capitals are no names: a
// capital would keep the word from its reading and carry into the Russian,
// which writes such a line with one capital. A sentence is in title case
// when its words after the first are all capitalised, the small title words
// aside; it is judged on the words as written, before the lookup rewrites
// any.
bool IsTitleCase(QUE* queue) {
  in_word* first = nullptr;
  int capitals = 0;
  for (in_word* w = queue != nullptr ? first_word(queue) : nullptr; w != nullptr; w = next_word(w)) {
    if (w->kind != zq::kWordKind || !isansialpha(static_cast<unsigned char>(w->text[0]))) continue;
    if (first == nullptr) {
      first = w;
    } else if (IsCapitalised(w)) {
      ++capitals;
    } else if (isansilower(static_cast<unsigned char>(w->text[0])) && !IsTitleSmallWord(w->text)) {
      return false;
    }
  }
  return capitals > 0;
}

// After the lookup of a title: each capitalised word after the first that a
// dictionary holds and that names nothing is written small; a word no
// dictionary holds keeps its capital as a name.
void UncapitaliseTitle(QUE* queue) {
  in_word* first = nullptr;
  for (in_word* w = queue != nullptr ? first_word(queue) : nullptr; w != nullptr; w = next_word(w)) {
    if (w->kind != zq::kWordKind || !isansialpha(static_cast<unsigned char>(w->text[0]))) continue;
    if (first == nullptr) {
      first = w;
      continue;
    }
    if (!IsCapitalised(w) || w->tran == nullptr || w->tran[0] == '\0' || zq::IsKeptName(w)) continue;
    const bool noun = w->cls == 'N' || w->entry_cls == 'N';
    if (noun && (w->src_gram.w[zq::kGrProperNoun.word] & zq::kGrProperNoun.mask()) != 0) continue;
    w->text[0] = static_cast<char>(toansilower(static_cast<unsigned char>(w->text[0])));
  }
}

// After the combinations of a title are joined: a combination's text is
// the source's (Error Opening File), and its later words lose their capitals
// as single words did.
void UncapitaliseTitlePhrases(QUE* queue) {
  for (in_word* w = queue != nullptr ? first_word(queue) : nullptr; w != nullptr; w = next_word(w)) {
    if (w->kind != zq::kWordKind || w->tran == nullptr || w->tran[0] == '\0') continue;
    for (char* b = std::strchr(w->text, ' '); b != nullptr; b = std::strchr(b + 1, ' ')) {
      const auto* piece = reinterpret_cast<const unsigned char*>(b + 1);
      if (isansiupper(piece[0]) && isansilower(piece[1])) b[1] = static_cast<char>(toansilower(piece[0]));
    }
  }
}

// "to" before the base form of a verb whose first reading is the verb
// (to select, to use) is the particle of the infinitive, which Russian
// leaves out, not the preposition к.
void MarkInfinitiveParticles(QUE* queue) {
  for (in_word* w = queue != nullptr ? first_word(queue) : nullptr; w != nullptr; w = next_word(w)) {
    if (w->kind != zq::kWordKind || w->cls != 'P' || strcasecmp(w->text, "to") != 0) continue;
    const in_word* verb = next_word(w);
    if (verb == nullptr || verb->kind != zq::kWordKind || verb->entry_cls != 'V') continue;
    if (verb->agr[zq::kAgrTense] != 0 || verb->agr[zq::kAgrPerson] != 0) continue;
    w->cls = 'B';
    w->entry_cls = 'B';
    w->tran_buf[0] = '\0';
    w->tran = w->tran_buf;
  }
}

// The forms of "be" after which an -ed form is the passive participle.
bool IsFormOfBe(const in_word* w) {
  static constexpr const char* kForms[] = {"be", "is", "are", "was", "were", "been", "being", "am"};
  for (const char* form : kForms)
    if (strcasecmp(w->text, form) == 0) return true;
  return false;
}

bool IsWord(const in_word* w) { return w != nullptr && w->kind == zq::kWordKind; }

bool EndsWith(const char* text, const char* ending) {
  const std::size_t n = std::strlen(text), m = std::strlen(ending);
  return n >= m && strcasecmp(text + n - m, ending) == 0;
}

// Whether the translation text holds a verb reading: the entry's own class
// letter V, or a V part after another class's senses.
bool HasVerbReading(const in_word* w) {
  if (w->entry_cls == 'V' || w->cls == 'V' || w->cls == 'E') return true;
  return w->tran != nullptr && std::strchr(w->tran, 'V') != nullptr;
}

// An -ly word that a dictionary files as a noun although every sense it
// gives is a Russian adverb (successfully: успешно, typically: обычно) is
// the adverb: read as a noun, it would be declined (успешном) and taken
// for a subject or an object.
void ReadLyAdverbs(QUE* queue) {
  for (in_word* w = queue != nullptr ? first_word(queue) : nullptr; w != nullptr; w = next_word(w)) {
    if (w->kind != zq::kWordKind || w->cls != 'N' || w->entry_cls != 'N' || w->tran == nullptr) continue;
    if (!EndsWith(w->text, "ly") || w->tran[0] == '\0') continue;
    bool adverbs = true;
    for (const char* sense = w->tran; adverbs && *sense != '\0';) {
      const char* end = sense + std::strcspn(sense, ";");
      // Only Russian letters, ending in о: no other class's senses, no
      // phrase.
      for (const char* c = sense; c < end; ++c)
        if (!isruansialpha(static_cast<unsigned char>(*c))) adverbs = false;
      if (end - sense < 3 || static_cast<unsigned char>(end[-1]) != "о"_c1251) adverbs = false;
      sense = *end == ';' ? end + 1 : end;
    }
    if (!adverbs) continue;
    w->cls = 'D';
    w->entry_cls = 'D';
  }
}

// "this" or "that", which no plural follows: an -s form after one is the
// verb of the thing they point to (This works: Это работает).
bool IsSingularDemonstrative(const in_word* w) {
  return strcasecmp(w->text, "this") == 0 || strcasecmp(w->text, "that") == 0;
}

// A pronoun that takes a noun's place (everything, nothing, which) rather
// than one that goes before its noun (whose works, both works).
bool StandsForNoun(const in_word* w) {
  return w->cls == 'M' && strcasecmp(w->text, "whose") != 0 && strcasecmp(w->text, "both") != 0;
}

}  // namespace

namespace {

// A Russian letter of Windows-1251 (ё and Ё included).
bool IsRussianByte(unsigned char c) { return c >= 0xC0 || c == 0xB8 || c == 0xA8; }

// Whether two translation texts share a word stem: a Russian word of at
// least five letters in each that begin with the same five (закреплённый
// and закрепить; пьяный and загрузить share none).
bool ShareAStem(const char* a, const char* b) {
  constexpr std::size_t kStem = 5;
  for (const char* p = a; *p != '\0';) {
    if (!IsRussianByte(static_cast<unsigned char>(*p))) {
      ++p;
      continue;
    }
    const char* start = p;
    while (IsRussianByte(static_cast<unsigned char>(*p))) ++p;
    if (static_cast<std::size_t>(p - start) < kStem) continue;
    for (const char* q = b; *q != '\0';) {
      if (!IsRussianByte(static_cast<unsigned char>(*q))) {
        ++q;
        continue;
      }
      const char* other = q;
      while (IsRussianByte(static_cast<unsigned char>(*q))) ++q;
      if (static_cast<std::size_t>(q - other) >= kStem && std::memcmp(start, other, kStem) == 0) return true;
    }
  }
  return false;
}

}  // namespace

bool CEnFinder::RereadByStem(short mode, in_word* before, in_word* w, bool participle, bool farSenseOnly) {
  stem_road_only = true;
  in_word* rec = LookUpAlone(mode, w->text);
  stem_road_only = false;
  if (rec == nullptr) return false;
  const bool fits = participle ? static_cast<unsigned char>(rec->cls) == 'E' : HasVerbReading(rec);
  if (!fits || rec->tran == nullptr || rec->tran[0] == '\0' ||
      (farSenseOnly && ShareAStem(w->tran, rec->tran))) {
    ReleaseRecord(rec, false);
    return false;
  }
  TakePlace(before, w, rec);
  return true;
}

// "could not be loaded", "was received", "the data provided by the user":
// the dictionaries hold many -ed forms as adjectives of their own with
// senses far from the verb's (loaded: пьяный, received: общепринятый,
// aborted: недоношенный); after "be", or after the noun it describes with
// its agent following, the form is the verb's participle (загружен,
// получен). "It works", "the program works": a noun headword without a
// verb reading (works: завод) after its subject is the verb's -s form, a
// subject pronoun's too (Everything works), past an adverb (It still
// works, This feature only works).
void CEnFinder::ReadVerbFormsInPlace(short mode) {
  // The last word before the current one that is no adverb and no "not"
  // (is not loaded, was successfully received), and how many such words
  // stand between; a delimiter ends the reach.
  const in_word* prev = nullptr;
  int skipped = 0;
  in_word* before = nullptr;
  for (in_word* w = queue != nullptr ? first_word(queue) : nullptr; w != nullptr; before = w, w = next_word(w)) {
    if (!IsWord(w)) {
      prev = nullptr;
      continue;
    }
    if (before != nullptr && w->len >= 5 && w->tran != nullptr) {
      const in_word* next = next_word(w);
      if (w->cls == 'A' && w->entry_cls == 'A' && EndsWith(w->text, "ed")) {
        const bool afterBe = prev != nullptr && IsFormOfBe(prev);
        const bool agentFollows = prev != nullptr && (prev->cls == 'N' || prev->entry_cls == 'N') && skipped == 0 &&
                                  IsWord(next) && strcasecmp(next->text, "by") == 0;
        // A noun and the -ed form closing the line report what was done to
        // it (Plugin loaded: Модуль загружен): English puts no adjective
        // after its noun.
        const bool reportAfterNoun = prev != nullptr && (prev->cls == 'N' || prev->entry_cls == 'N') &&
                                     skipped == 0 && !IsWord(next);
        if ((afterBe || agentFollows || reportAfterNoun) && RereadByStem(mode, before, w, true)) {
          w = next_word(before);
        } else if (!afterBe && !agentFollows && !reportAfterNoun && RereadByStem(mode, before, w, true, true)) {
          // Anywhere else the adjective stands where its senses are the
          // participle's own (advanced: продвинутый); senses far from the
          // verb's are idioms (loaded: пьяный), and the participle goes by
          // its verb (Loaded files: Загруженные файлы).
          w = next_word(before);
        }
      } else if (prev != nullptr && w->cls == 'N' && EndsWith(w->text, "s") && !EndsWith(w->text, "ss") &&
                 !HasVerbReading(w) &&
                 (prev->cls == 'R' || prev->cls == 'N' || StandsForNoun(prev) || IsSingularDemonstrative(prev))) {
        if (RereadByStem(mode, before, w, false)) w = next_word(before);
      }
    }
    if (w->cls == 'D' || w->cls == 'K') {
      if (prev != nullptr && ++skipped > 2) prev = nullptr;
    } else {
      prev = w;
      skipped = 0;
    }
  }
}

namespace {

// Spellings British and American English share a word by: the first
// pattern found in the word, at a letter after its third, is replaced by
// the second; `atEnd` asks for the pattern to end the word or to stand
// before one of the endings below. Both directions are listed.
constexpr struct {
  const char* from;
  const char* to;
  bool atEnd;
} kSpellingPairs[] = {
    {"is", "iz", false}, {"iz", "is", false}, {"ys", "yz", false}, {"yz", "ys", false},
    {"our", "or", false}, {"or", "our", false}, {"lled", "led", true}, {"led", "lled", true},
    {"lling", "ling", true}, {"ling", "lling", true}, {"ller", "ler", true}, {"ler", "ller", true},
    {"tre", "ter", true}, {"ter", "tre", true}, {"ogue", "og", true}, {"og", "ogue", true},
    {"ence", "ense", true}, {"ense", "ence", true},
};
// What may follow a pattern of kSpellingPairs: the endings an -ise or
// -our word takes (optimis|ation, colour|ful, recognis|ed). A pattern
// without `atEnd` needs one of them; one with it none or a plain -s.
constexpr const char* kSpellingTails[] = {"e", "es", "ed", "ing", "er", "ers", "ation", "ations", "able",
                                          "ful", "s", "ite", "ites", "less", "al", "ably", "ably", ""};

}  // namespace

bool CEnFinder::ReadOtherSpelling(short mode, in_word* before, in_word* w) {
  char text[kWordTextSize];
  strncpy0(text, w->text, kWordTextMax);
  StrLwr(text);
  const std::string_view word(text);
  if (word.size() < 5) return false;
  for (const char c : word)
    if (c < 'a' || c > 'z') return false;
  for (const auto& pair : kSpellingPairs) {
    const std::string_view from(pair.from);
    const std::string_view to(pair.to);
    for (const char* tail : kSpellingTails) {
      const std::string_view t(tail);
      if (pair.atEnd && !(t.empty() || t == "s")) continue;
      // -is, -iz, -or and -our end no word of this kind without an ending.
      if (!pair.atEnd && t.empty()) continue;
      if (word.size() < from.size() + t.size() + 3 || !word.ends_with(t)) continue;
      const std::size_t at = word.size() - t.size() - from.size();
      if (word.substr(at, from.size()) != from) continue;
      char other[kWordTextSize];
      if (word.size() - from.size() + to.size() >= sizeof other) return false;
      std::memcpy(other, text, at);
      std::memcpy(other + at, to.data(), to.size());
      std::strcpy(other + at + to.size(), text + at + from.size());
      in_word* rec = LookUpAlone(mode, other);
      if (rec == nullptr) continue;
      if (rec->state < zq::kStateFound || rec->tran == nullptr || rec->tran[0] == '\0' || rec->prefix[0] != '\0') {
        ReleaseRecord(rec, false);
        continue;
      }
      TakePlace(before, w, rec);
      return true;
    }
  }
  return false;
}

namespace {

// The adjective endings a noun of quality in -ity is made of, by the
// noun's ending: functional|ity, us|ability: usable, modular|ity.
constexpr struct {
  const char* noun;
  const char* adjective;
} kQualityEndings[] = {
    {"ability", "able"}, {"ibility", "ible"}, {"ality", "al"}, {"arity", "ar"},
    {"ivity", "ive"},    {"icity", "ic"},     {"osity", "ous"}, {"ity", ""}, {"ity", "e"},
};

}  // namespace

bool CEnFinder::ReadQualityOfAdjective(short mode, in_word* before, in_word* w) {
  char text[kWordTextSize];
  strncpy0(text, w->text, kWordTextMax);
  StrLwr(text);
  std::string_view word(text);
  // -ities: the plural of the -ity noun.
  char singular[kWordTextSize];
  const bool plural = word.ends_with("ities");
  if (plural) {
    std::memcpy(singular, text, word.size() - 3);
    std::strcpy(singular + word.size() - 3, "y");
    word = singular;
  }
  if (word.size() < 7 || !word.ends_with("ity")) return false;
  for (const auto& e : kQualityEndings) {
    if (!word.ends_with(e.noun)) continue;
    const std::size_t keep = word.size() - std::strlen(e.noun);
    if (keep < 3 || keep + std::strlen(e.adjective) >= kWordTextSize) continue;
    char adjective[kWordTextSize];
    std::memcpy(adjective, word.data(), keep);
    std::strcpy(adjective + keep, e.adjective);
    in_word* rec = LookUpAlone(mode, adjective);
    if (rec == nullptr) continue;
    const char* first = rec->tran;
    std::size_t n = 0;
    while (first != nullptr && first[n] != '\0' && first[n] != ';' && first[n] != '|' &&
           static_cast<unsigned char>(first[n]) >= 0x80)
      ++n;
    char noun[kTranBufSize];
    if (rec->cls != 'A' || rec->state < zq::kStateFound || rec->prefix[0] != '\0' || first == nullptr ||
        !RussianQualityOf(std::string_view(first, n), noun, sizeof noun)) {
      ReleaseRecord(rec, false);
      continue;
    }
    strncpy0(rec->tran_buf, noun, kTranBufMax);
    rec->tran = rec->tran_buf;
    rec->cls = 'N';
    rec->entry_cls = 'N';
    rec->entry_cls2 = 'N';
    std::memset(rec->agr, 0, sizeof rec->agr);
    rec->agr[zq::kAgrPerson] = 3;
    rec->agr[zq::kAgrGender] = 2;
    rec->agr[zq::kAgrNumber] = plural ? 1 : 0;
    TakePlace(before, w, rec);
    return true;
  }
  return false;
}

namespace {

// The endings of imperfective verbs whose present passive participle the
// generator makes by rule (-уемый, -аемый, -яемый).
constexpr const char* kImperfectiveEndings[] = {"овать"_w1251, "евать"_w1251, "ывать"_w1251, "ивать"_w1251,
                                                "ять"_w1251,   "щать"_w1251,  "мать"_w1251,  "шать"_w1251,
                                                "ускать"_w1251};

// The first sense of a verb's translation with one of those endings, into
// `out`; false when none of the first three has (a later one is a far
// sense: search's обыскивать).
bool ImperfectiveSense(const char* tran, char* out, std::size_t size) {
  int senses = 0;
  for (const char* sense = tran; sense != nullptr && *sense != '\0' && senses++ < 3;) {
    std::size_t n = 0;
    while (sense[n] != '\0' && sense[n] != ';' && static_cast<unsigned char>(sense[n]) >= 0x80) ++n;
    const std::string_view word(sense, n);
    const bool ends = sense[n] == '\0' || sense[n] == ';';
    for (const char* ending : kImperfectiveEndings)
      if (ends && n < size && word.ends_with(ending)) {
        std::memcpy(out, sense, n);
        out[n] = '\0';
        return true;
      }
    const char* next = std::strchr(sense, ';');
    sense = next != nullptr ? next + 1 : nullptr;
  }
  return false;
}

}  // namespace

bool CEnFinder::ReadAbleAdjective(short mode, in_word* before, in_word* w) {
  char text[kWordTextSize];
  strncpy0(text, w->text, kWordTextMax);
  StrLwr(text);
  const std::string_view word(text);
  if (word.size() < 8 || !(word.ends_with("able") || word.ends_with("ible"))) return false;
  const std::size_t stem = word.size() - 4;
  // reorderable: reorder; rotatable: rotate; cancellable: cancel.
  char candidates[3][kWordTextSize];
  std::size_t count = 0;
  std::memcpy(candidates[count], text, stem);
  candidates[count++][stem] = '\0';
  std::memcpy(candidates[count], text, stem);
  std::strcpy(candidates[count++] + stem, "e");
  if (text[stem - 1] == text[stem - 2] && std::strchr("aeiou", text[stem - 1]) == nullptr) {
    std::memcpy(candidates[count], text, stem - 1);
    candidates[count++][stem - 1] = '\0';
  }
  for (std::size_t k = 0; k < count; ++k) {
    in_word* rec = LookUpAlone(mode, candidates[k]);
    if (rec == nullptr) continue;
    if (rec->cls != 'V' || rec->state < zq::kStateFound || rec->prefix[0] != '\0' || rec->tran == nullptr ||
        rec->tran[0] == '\0') {
      ReleaseRecord(rec, false);
      continue;
    }
    // What can be done to a thing: the present passive participle of the
    // verb, which only an imperfective verb has; a perfective one would
    // give the past's (отменённый, not отменяемый for cancellable). The
    // first sense whose ending makes that participle regularly (отменять:
    // отменяемый, сортировать: сортируемый); искать (искомый) and the like
    // stay out.
    char sense[kTranBufSize];
    if (!ImperfectiveSense(rec->tran, sense, sizeof sense)) {
      ReleaseRecord(rec, false);
      continue;
    }
    strncpy0(rec->tran_buf, sense, kTranBufMax);
    rec->tran = rec->tran_buf;
    rec->cls = 'A';
    rec->entry_cls = 'V';
    std::memset(rec->agr, 0, sizeof rec->agr);
    rec->agr[zq::kAgrPassive] = 1;
    TakePlace(before, w, rec);
    return true;
  }
  return false;
}

short CEnFinder::FindWords(short mode, QUE* q) {
  QueueScope scope(*this, q);
  const bool title = IsTitleCase(queue);
  title_ = title;
  short counter = 0;
  in_word* w = queue != nullptr ? first_word(queue) : nullptr;
  in_word* previous = w;
  while (w != nullptr) {
    // The English walk numbers its elements in one byte.
    w->id = static_cast<short>(counter++ & 0xFF);
    if (IsLookupCandidate(w) && !HasInnerCapital(w)) {
      w = FindWord(mode, w, &previous);
      continue;
    }
    if (IsLookupCandidate(w)) {
      // A name with an inner capital (McDonald) is not looked up, unless
      // as the name an entry keeps as written (OpenSSL, NetworkManager).
      w->cls = static_cast<char>(zq::cls::kUnknownCapital);
      w->entry_cls = zq::cls::kUnknown;
      FindNameEntry(w);
    } else if (IsEnglishOrdinal(w)) {
      // The ending goes; the ordinal mark goes in `mark`, since `subkind`
      // on a word means it is glued to what goes before it.
      w->text[std::strlen(w->text) - 2] = '\0';
      w->cls = static_cast<char>(zq::cls::kOrdinal);
      w->mark = 'h';
      w->state = zq::kStateLookAgain;
    } else if (IsNameWithDigits(w)) {
      FindNameEntry(w);
    }
    previous = w;
    w = next_word(w);
  }
  if (title) UncapitaliseTitle(queue);
  in_word* before = nullptr;
  for (in_word* r = queue != nullptr ? first_word(queue) : nullptr; r != nullptr; r = next_word(r)) {
    if (before != nullptr && r->kind == zq::kWordKind && r->state < zq::kStateFound &&
        (r->tran == nullptr || r->tran[0] == '\0') &&
        (ReadOtherSpelling(mode, before, r) || ReadQualityOfAdjective(mode, before, r)))
      r = next_word(before);
    // The ending road reads an -able word through its verb's entry but
    // leaves it no class, and the writer keeps it as written.
    else if (before != nullptr && r->kind == zq::kWordKind && r->cls == zq::cls::kUnknown &&
             ReadAbleAdjective(mode, before, r))
      r = next_word(before);
    before = r;
  }
  ReadLyAdverbs(queue);
  ReadVerbFormsInPlace(mode);
  MarkInfinitiveParticles(queue);
  return 1;
}

short CEnFinder::FindWordsw(short mode, QUE* q) {
  CFinder::FindWordsw(mode, q);
  if (title_) {
    QueueScope scope(*this, q);
    UncapitaliseTitlePhrases(queue);
  }
  return 1;
}

char* CEnFinder::ContrAnalys(char* word, short len, in_word* w) { return morph.ContrAnalys(word, len, w); }

char* CEnFinder::MorphAnalys(char* word, short len, in_word* w, char* letter) {
  return morph.MorphAnalys(word, len, w, letter) != nullptr ? word : nullptr;
}

char CEnFinder::MorphCorr(char entryClass, char flexClass, in_word* w, char* entry) {
  return morph.MorphCorr(entryClass, flexClass, w, entry);
}

char CEnFinder::WcMorphCorr(char entryClass, in_word* w, char c1, char c2, char c3, char c4) {
  return morph.WcMorphCorr(entryClass, w, c1, c2, c3, c4);
}
