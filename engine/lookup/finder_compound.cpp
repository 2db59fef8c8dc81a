// German compounds that no dictionary holds as a word.
//
// German writes a noun and what it modifies as one word (Laufwerksabbild,
// Festplattenbelegung, schreibgeschützt), and no list holds every compound
// a text coins. A word that every other road left unfound is read as a
// compound when it ends in a known noun or adjective (the head) after a
// known word or verb stem with its joint (Laufwerk|s|abbild,
// Schreib|vorgang). The head names what the thing is, so the modifier goes
// into the word's prefix, as a cut prefix does, and the head is looked up
// in a new cycle with all its endings (Laufwerks|abbilder). A
// head that is not found after all gets the modifier back and the word
// stays unknown whole, as it was written.
//
// A found head then takes its modifier along as a word of its own, looked
// up alone: a noun goes after the head, where Russian puts it in the
// genitive (Kameratest: тест камеры), an adjective before it, agreeing
// (Neuanmeldung: новая регистрация). The modifier rides in the head's
// queues, so the analysis sees one noun, as the German has it; a modifier
// that is a compound itself brings its own modifier the same way
// (Festplattenbelegungs|analyse: анализ ... жёсткого диска). A compound
// that the dictionary holds with no more than its head's senses
// (Spaltennummer: номер) takes its modifier along in the same way.

#include <cstdint>
#include <cstring>
#include <span>

#include "common/char_class.h"
#include "common/misc_text.h"
#include "dictionary/dic_sys.h"
#include "engine/lookup/class_letters.h"
#include "engine/lookup/finder_base.h"

namespace {

// The joints that may stand between the parts (Projekt|datei,
// Arbeit|s|platz, Seite|n|leiste, Bild|er|rahmen), longest first.
constexpr const char* kJoints[] = {"es", "en", "er", "s", "n", "e", ""};
// The endings the stem road brings a noun form back from (Abbilds,
// Abbilder, Dateien), so that an inflected head counts.
constexpr const char* kHeadEndings[] = {"", "en", "es", "er", "ern", "e", "n", "s"};
// And the endings of a declined adjective (schreibgeschützte).
constexpr const char* kAdjectiveEndings[] = {"", "e", "en", "er", "es", "em"};
// The joints tried to find the word a modifier is a form of, shortest
// first, so that the plain word goes before a shorter one with a longer
// joint (Spalte|n, not Spalt|en).
constexpr const char* kJointsShortFirst[] = {"", "s", "n", "e", "en", "es", "er"};
// Heads that name a set of things: their modifier counts them, so Russian
// puts it in the plural (Schlüsselpaar: пара ключей, Dateiliste: список
// файлов).
constexpr const char* kSetHeads[] = {"paar", "gruppe", "liste", "menge", "anzahl", "sammlung"};
// The senses of its head that the dictionary gives a compound it holds
// for no more than its head.
constexpr std::size_t kHeadSensesTaken = 3;
// The endings of any German noun, adjective or verb form.
constexpr const char* kFormEndings[] = {"ern", "en", "em", "er", "es", "st", "et", "e", "n", "s", "t"};
// The shortest part that counts, and the shortest compound.
constexpr std::size_t kPart = 3;
constexpr std::size_t kShortestCompound = 2 * kPart + 2;
// The shortest English modifier: shorter English words are German
// syllables too often (such, rund, late) to cut a German word at.
constexpr std::size_t kEnglishModifier = 5;
// Bytes of a folded part: the longest word looked up, each ß two letters.
constexpr std::size_t kFoldSize = 2 * kFinderMaxWordLen + 2;

bool EndsWith(const char* text, std::size_t len, const char* tail) {
  const std::size_t n = std::strlen(tail);
  return n <= len && std::memcmp(text + len - n, tail, n) == 0;
}

// Whether the class parts of an entry (its text after the '*') hold one of
// class `cls`: the first part, or a later one, which begins with its class
// letter after the Cyrillic text of the part before it ("VестьNеда",
// "Aвысокий|^N[F]высота"), followed by its grammar or its translation.
bool HasClassPart(const char* parts, char cls) {
  const auto* p = reinterpret_cast<const unsigned char*>(parts);
  if (p[0] == static_cast<unsigned char>(cls)) return true;
  for (std::size_t i = 1; p[i] != '\0'; ++i) {
    if (p[i] != static_cast<unsigned char>(cls)) continue;
    const unsigned char before = p[i - 1];
    const unsigned char after = p[i + 1];
    if ((before >= 0x80 || before == '^') && (after == '[' || after >= 0x80)) return true;
  }
  return false;
}

// The senses of the noun part of an entry's class parts (its text after
// the '*'), past the class letter and its grammar; null when it has none.
const char* NounSenses(const char* parts) {
  const auto* p = reinterpret_cast<const unsigned char*>(parts);
  std::size_t at = 0;
  if (p[0] != 'N') {
    for (at = 1; p[at] != '\0'; ++at)
      if (p[at] == 'N' && (p[at - 1] >= 0x80 || p[at - 1] == '^') && (p[at + 1] == '[' || p[at + 1] >= 0x80)) break;
    if (p[at] == '\0') return nullptr;
  }
  const char* senses = parts + at + 1;
  if (senses[0] == '[') {
    const char* close = std::strchr(senses, ']');
    if (close == nullptr) return nullptr;
    senses = close + 1;
  }
  return senses;
}

}  // namespace

char* CFinder::CompoundAnalys(in_word* /*w*/) { return nullptr; }
void CFinder::AttachCompoundModifier(short /*mode*/, in_word* /*w*/, bool /*split*/) {}

bool CDeFinder::HasHeadword(const char* key, HeadKind kind) {
  CDicSys* sys = DicSys();
  if (sys == nullptr || key[0] == '\0') return false;
  // The search for a compound's head and modifier asks about the same
  // parts again and again, within a word and across a text: the kinds of
  // a part are read from its entry once.
  if (const std::uint32_t changes = DicSysChanges(sys); changes != headword_cache_changes) {
    // Other dictionaries may hold other parts.
    for (HeadwordSlot& held : headword_cache) held.used = false;
    headword_cache_changes = changes;
  }
  const std::size_t length = std::strlen(key);
  HeadwordSlot* slot = nullptr;
  if (length < sizeof slot->key) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < length; ++i) hash = (hash ^ static_cast<unsigned char>(key[i])) * 16777619u;
    slot = &headword_cache[hash % kHeadwordSlots];
    if (slot->used && std::memcmp(slot->key, key, length + 1) == 0) return (slot->kinds & KindBit(kind)) != 0;
  }
  DicSetCurrent(sys, chain, 0);
  const char* entry = DicQueFind(sys, chain, key, 0, 2);
  const unsigned char kinds = HeadwordKinds(entry);
  if (slot != nullptr) {
    slot->used = true;
    slot->kinds = kinds;
    std::memcpy(slot->key, key, length + 1);
  }
  return (kinds & KindBit(kind)) != 0;
}

unsigned char CDeFinder::HeadwordKinds(const char* entry) {
  const char* star = entry != nullptr ? std::strchr(entry, '*') : nullptr;
  if (star == nullptr) return 0;
  const char first = star[1];
  const bool nounPart = HasClassPart(star + 1, 'N');
  const bool adjectivePart = HasClassPart(star + 1, 'A');
  unsigned char kinds = KindBit(HeadKind::kAny);
  // A plural form leads to its noun (seiten: seite).
  if (first == 'n' || nounPart) kinds |= KindBit(HeadKind::kNoun);
  // A word that is first of all a noun (Spalte, not fest: твёрдый,
  // праздник).
  if (first == 'N') kinds |= KindBit(HeadKind::kNounFirst);
  // A noun's own entry, not a form that leads to one.
  if (first == 'N' || nounPart) kinds |= KindBit(HeadKind::kNounLemma);
  if (first == 'A' || adjectivePart) kinds |= KindBit(HeadKind::kAdjectiveLemma);
  // A participle form leads to its verb (geschützt, gespeichert).
  if (first == 'E' || adjectivePart) kinds |= KindBit(HeadKind::kAdjective);
  if (first == 'V') kinds |= KindBit(HeadKind::kVerbFirst);
  return kinds;
}

bool CDeFinder::EnglishModifier(const char* key) {
  if (std::strlen(key) < kEnglishModifier) return false;
  char part[kFinderCandidateSize];
  return EnglishEntry(key, part) && part[0] == 'N';
}

bool CDeFinder::IsModifier(const char* left, std::size_t len, int depth) {
  if (len < kPart) return false;
  char part[kFoldSize];
  char folded[kFoldSize];
  std::memcpy(part, left, len);
  part[len] = '\0';
  morph.ConvertAccent(part, folded, sizeof folded, nullptr);
  if (HasHeadword(folded, HeadKind::kAny)) return true;
  // A whole modifier may be an English noun (Debug|modus, Login|daten); a
  // part of a modifier that is a compound itself may not, as English and
  // German syllables would then join at random (Sur|round).
  if (depth > 0 && EnglishModifier(folded)) return true;
  // Sprach|einstellung: the e of Sprache goes before the head.
  const std::size_t n = std::strlen(folded);
  if (n + 1 < sizeof folded) {
    folded[n] = 'e';
    folded[n + 1] = '\0';
    if (HasHeadword(folded, HeadKind::kAny)) return true;
  }
  // Schreib|vorgang, Ablege|ziel: a verb's stem.
  for (const char* ending : {"en", "n"}) {
    if (n + std::strlen(ending) >= sizeof folded) continue;
    std::strcpy(folded + n, ending);
    if (HasHeadword(folded, HeadKind::kAny)) return true;
  }
  if (depth == 0) return false;
  // Festplatten|belegung: the modifier is a compound itself.
  for (std::size_t i = kPart; i + kPart <= len; ++i) {
    if (!IsModifier(left + i, len - i, 0)) continue;
    for (const char* joint : kJoints) {
      const std::size_t j = std::strlen(joint);
      if (EndsWith(left, i, joint) && i - j >= kPart && IsModifier(left, i - j, 0)) return true;
    }
  }
  return false;
}

bool CDeFinder::ModifierNoun(const char* text, const char* lower, std::size_t end, char* out, bool compound,
                              HeadKind kind) {
  char folded[kFoldSize];
  char part[kFoldSize];
  const auto take = [&](std::size_t m, const char* tail) {
    std::memcpy(out, text, m);
    std::strcpy(out + m, tail);
    return true;
  };
  // The joint that leaves a noun of the dictionary, or a noun whose final
  // e the compound drops (Sprach|einstellung).
  for (const char* joint : kJointsShortFirst) {
    const std::size_t j = std::strlen(joint);
    if (!EndsWith(lower, end, joint) || end - j < kPart) continue;
    const std::size_t m = end - j;
    std::memcpy(part, lower, m);
    part[m] = '\0';
    morph.ConvertAccent(part, folded, sizeof folded, nullptr);
    if (HasHeadword(folded, kind)) return take(m, "");
    if (j == 0 && compound && EnglishModifier(folded)) return take(m, "");
    // The e dropped only from a part that is no noun or adjective as it
    // stands (Sprach|einstellung, but not Fest|e).
    const std::size_t n = std::strlen(folded);
    if (j == 0 && n + 1 < sizeof folded && lower[m - 1] != 'e' && !HasHeadword(folded, HeadKind::kNounLemma) &&
        !HasHeadword(folded, HeadKind::kAdjectiveLemma)) {
      folded[n] = 'e';
      folded[n + 1] = '\0';
      if (HasHeadword(folded, kind)) return take(m, "e");
    }
  }
  // A modifier that is a compound itself (Festplatten|belegungs|analyse)
  // is split by its own lookup.
  if (!compound) return false;
  for (const char* joint : kJointsShortFirst) {
    const std::size_t j = std::strlen(joint);
    if (!EndsWith(lower, end, joint) || end - j < 2 * kPart) continue;
    if (IsModifier(lower, end - j, 1) && !IsModifier(lower, end - j, 0)) return take(end - j, "");
  }
  return false;
}

bool CDeFinder::IsHead(const char* part, HeadKind kind, std::span<const char* const> endings) {
  char head[kFoldSize];
  char stem[kFoldSize];
  morph.ConvertAccent(part, head, sizeof head, nullptr);
  const std::size_t headLen = std::strlen(head);
  for (const char* ending : endings) {
    const std::size_t e = std::strlen(ending);
    if (!EndsWith(head, headLen, ending) || headLen - e < kPart) continue;
    std::memcpy(stem, head, headLen - e);
    stem[headLen - e] = '\0';
    if (HasHeadword(stem, kind)) return true;
  }
  // A noun in -ung names its verb's act (Daten|archivierung), which the
  // lookup of the head reads through the verb.
  if (kind != HeadKind::kNoun) return false;
  const bool plural = EndsWith(head, headLen, "ungen");
  if (!plural && !EndsWith(head, headLen, "ung")) return false;
  const std::size_t verb = headLen - (plural ? 5 : 3);
  if (verb < 5 || verb + 3 > sizeof stem) return false;
  for (const char* ending : {"en", "n"}) {
    std::memcpy(stem, head, verb);
    std::strcpy(stem + verb, ending);
    if (HasHeadword(stem, HeadKind::kVerbFirst)) return true;
  }
  return false;
}

std::size_t CDeFinder::HeadAt(const char* lower, std::size_t len, HeadKind kind,
                              std::span<const char* const> endings) {
  for (std::size_t at = kPart; at + kPart <= len; ++at) {
    if (!IsHead(lower + at, kind, endings)) continue;
    for (const char* joint : kJoints) {
      const std::size_t j = std::strlen(joint);
      if (EndsWith(lower, at, joint) && at - j >= kPart && IsModifier(lower, at - j, 1)) return at;
    }
  }
  return 0;
}

void CDeFinder::PlanModifier(const char* text, const char* lower, std::size_t at) {
  compound_modifier[0] = '\0';
  compound_set = false;
  if (!ModifierNoun(text, lower, at, compound_modifier, true, HeadKind::kNounLemma)) {
    // An adjective that is no noun as well (Neu|anmeldung), written small.
    char part[kFoldSize];
    char folded[kFoldSize];
    for (const char* joint : kJointsShortFirst) {
      const std::size_t j = std::strlen(joint);
      if (!EndsWith(lower, at, joint) || at - j < kPart) continue;
      std::memcpy(part, lower, at - j);
      part[at - j] = '\0';
      morph.ConvertAccent(part, folded, sizeof folded, nullptr);
      // The compound may drop the adjective's final n (Einzel|fenster, of
      // einzeln: отдельное окно), which would otherwise leave the head
      // alone.
      const std::size_t f = std::strlen(folded);
      bool dropped = false;
      if (j == 0 && !HasHeadword(folded, HeadKind::kAny) && f + 2 < sizeof folded && at - j + 2 < sizeof part) {
        std::strcpy(folded + f, "n");
        dropped = HasHeadword(folded, HeadKind::kAdjectiveLemma);
        if (!dropped) folded[f] = '\0';
      }
      if (!HasHeadword(folded, HeadKind::kAdjectiveLemma) || HasHeadword(folded, HeadKind::kNounLemma)) continue;
      if (dropped) std::strcpy(part + (at - j), "n");
      std::strcpy(compound_modifier, part);
      break;
    }
  }
  char head[kFoldSize];
  morph.ConvertAccent(lower + at, head, sizeof head, nullptr);
  for (const char* set : kSetHeads)
    if (std::strncmp(head, set, std::strlen(set)) == 0) compound_set = true;
}

std::size_t CDeFinder::HeldCompoundHead(const char* lower, std::size_t n) {
  // Text repeats its nouns: each is judged once in a while.
  std::uint32_t hash = 2166136261u;
  for (const char* c = lower; *c != '\0'; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
  HeldCompoundSlot& slot = held_cache[hash % kHeldCacheSlots];
  if (slot.used && std::strcmp(slot.key, lower) == 0) return slot.at;
  slot.used = true;
  strncpy0(slot.key, lower, sizeof slot.key - 1);
  slot.at = 0;
  char folded[kFoldSize];
  morph.ConvertAccent(lower, folded, sizeof folded, nullptr);

  // A compound the dictionary took over with nothing but its head's
  // senses: its entry says what the head's does (Spaltennummer: номер),
  // where one with its own translation says more (Dateimanager: менеджер
  // файлов).
  CDicSys* sys = DicSys();
  if (sys == nullptr) return 0;
  DicSetCurrent(sys, chain, 0);
  const char* whole = DicQueFind(sys, chain, folded, 0, 2);
  const char* star = whole != nullptr ? std::strchr(whole, '*') : nullptr;
  const char* ownSenses = star != nullptr ? NounSenses(star + 1) : nullptr;
  if (ownSenses == nullptr || ownSenses[0] == '\0') return 0;
  char own[kFinderCandidateSize];
  strncpy0(own, ownSenses, sizeof own - 1);
  const std::size_t ownLen = std::strlen(own);
  // The longest head first, as the dictionary chose it.
  for (std::size_t at = kPart; at + kPart <= n; ++at) {
    morph.ConvertAccent(lower + at, folded, sizeof folded, nullptr);
    DicSetCurrent(sys, chain, 0);
    const char* headEntry = DicQueFind(sys, chain, folded, 0, 2);
    const char* headStar = headEntry != nullptr ? std::strchr(headEntry, '*') : nullptr;
    const char* headSenses = headStar != nullptr ? NounSenses(headStar + 1) : nullptr;
    if (headSenses == nullptr) continue;
    // The dictionary took over the head's first senses, up to three: a
    // word whose own entry names fewer of them (Bildschirm: экран, beside
    // Schirm: экран;зонт;зонтик) was translated for itself.
    std::size_t senses = 0;
    std::size_t taken = 0;
    for (std::size_t i = 0;; ++i) {
      const auto c = static_cast<unsigned char>(headSenses[i]);
      const bool end = c == '\0' || c == '^' || c == '|' || (c >= 'A' && c <= 'Z');
      if (c == ';' || end) {
        taken = i;
        if (++senses == kHeadSensesTaken || end) break;
      }
    }
    // Or it gave the head's first sense and then as many others as the head
    // has, or more, from another source (Fehlermeldung:
    // сообщение;отчёт;доклад beside Meldung: сообщение).
    bool sameFirst = false;
    if (ownLen != taken || std::strncmp(own, headSenses, ownLen) != 0) {
      const std::size_t ownFirst = std::strcspn(own, ";");
      std::size_t headCount = 1;
      std::size_t headFirst = 0;
      for (; headSenses[headFirst] != '\0' && headSenses[headFirst] != ';'; ++headFirst) {
        const auto c = static_cast<unsigned char>(headSenses[headFirst]);
        if (c == '^' || c == '|' || (c >= 'A' && c <= 'Z')) break;
      }
      for (std::size_t i = 0; i < taken; ++i) headCount += headSenses[i] == ';' ? 1 : 0;
      std::size_t ownCount = 1;
      for (std::size_t i = 0; i < ownLen; ++i) ownCount += own[i] == ';' ? 1 : 0;
      sameFirst = ownFirst == headFirst && std::strncmp(own, headSenses, ownFirst) == 0 && ownCount >= headCount &&
                  ownCount > 1;
      if (!sameFirst) continue;
    }
    // A head that is such a compound itself has the same senses
    // (Fest|plattenverwaltung, Festplatten|verwaltung): the split after a
    // noun goes first.
    char modifier[kWordTextSize];
    if (ModifierNoun(lower, lower, at, modifier, false, HeadKind::kNounFirst)) {
      slot.at = static_cast<unsigned char>(at);
      return at;
    }
    for (const char* joint : kJoints) {
      const std::size_t j = std::strlen(joint);
      if (slot.at == 0 && EndsWith(lower, at, joint) && at - j >= kPart && IsModifier(lower, at - j, 1))
        slot.at = static_cast<unsigned char>(at);
    }
  }
  return slot.at;
}

bool CDeFinder::HeldCompound(in_word* w) {
  const auto* text = reinterpret_cast<const unsigned char*>(w->text);
  const std::size_t len = strnlen(w->text, sizeof w->text);
  if (w->kind != zq::kWordKind || w->state < zq::kStateFound || w->cls != 'N' || w->mark != 0 ||
      w->prefix[0] != '\0' || !isansiupper(text[0]) || len < kShortestCompound ||
      len >= static_cast<std::size_t>(kFinderMaxWordLen))
    return false;
  // The headword the entry was found under, written as the word is.
  char lower[kWordTextSize];
  strncpy0(lower, w->lemma != nullptr ? w->lemma : w->text, kWordTextMax);
  StrLwr(lower);
  const std::size_t n = std::strlen(lower);
  for (std::size_t i = 0; i < n; ++i)
    if (!isansialpha(static_cast<unsigned char>(lower[i]))) return false;
  const std::size_t at = HeldCompoundHead(lower, n);
  if (at == 0) return false;
  // The modifier as the word writes it, when the word is the headword.
  char written[kWordTextSize];
  strncpy0(written, w->text, kWordTextMax);
  if (strncasecmp(written, lower, at) != 0) {
    strncpy0(written, lower, kWordTextMax);
    written[0] = static_cast<char>(toansiupper(static_cast<unsigned char>(written[0])));
  }
  PlanModifier(written, lower, at);
  return compound_modifier[0] != '\0';
}

void CDeFinder::AttachCompoundModifier(short mode, in_word* w, bool split) {
  if (!split && !HeldCompound(w)) return;
  if (compound_modifier[0] == '\0') return;
  char text[kWordTextSize];
  strncpy0(text, compound_modifier, kWordTextMax);
  const bool set = compound_set;
  compound_modifier[0] = '\0';
  in_word* rec = LookUpAlone(mode, text);
  if (rec == nullptr) return;
  // Each part of the modifier is known, or it would be no modifier; one
  // whose own lookup found nothing (Geräte|schreib, a verb's stem in it)
  // is left out, as before, rather than written in German.
  unsigned char role = 0;
  if (rec->state < zq::kStateFound)
    role = 0;
  else if (rec->cls == 'N' || rec->entry_cls == 'N')
    role = set ? zq::kCompoundGenitivePlural : zq::kCompoundGenitive;
  else if (rec->cls == 'A' || rec->entry_cls == 'A')
    role = zq::kCompoundAttribute;
  if (role == 0) {
    ReleaseRecord(rec, false);
    return;
  }
  // A noun is generated as the noun it is, an adjective as one.
  rec->cls = role == zq::kCompoundAttribute ? 'A' : 'N';
  rec->compound = role;
  rec->pos = w->pos;
  rec->id = w->id;
  enque(role == zq::kCompoundAttribute ? &w->before : &w->after, rec);
}

char* CDeFinder::CompoundAnalys(in_word* w) {
  // A word already cut (a prefix or an earlier compound split) is not split
  // again.
  const auto* text = reinterpret_cast<const unsigned char*>(w->text);
  const std::size_t len = std::strlen(w->text);
  if (w->prefix[0] != '\0' || len < kShortestCompound || len >= static_cast<std::size_t>(kFinderMaxWordLen) ||
      !isansilower(text[1]) || std::strpbrk(w->text, "-/.'") != nullptr)
    return nullptr;
  char lower[kWordTextSize];
  strncpy0(lower, w->text, kWordTextMax);
  StrLwr(lower);
  for (std::size_t i = 0; i < len; ++i)
    if (!isansialpha(static_cast<unsigned char>(lower[i]))) return nullptr;

  char head[kFoldSize];
  char stem[kFoldSize];
  // A form of a known word that the ending rules miss (Abbildern) is no
  // compound of a head that spells its ending (Abbild|ern).
  morph.ConvertAccent(lower, head, sizeof head, nullptr);
  const std::size_t foldedLen = std::strlen(head);
  for (const char* ending : kFormEndings) {
    const std::size_t e = std::strlen(ending);
    if (!EndsWith(head, foldedLen, ending) || foldedLen - e < kPart) continue;
    std::memcpy(stem, head, foldedLen - e);
    stem[foldedLen - e] = '\0';
    if (HasHeadword(stem, HeadKind::kAny)) return nullptr;
  }

  // Where the head begins, or 0: the longest head first (Laufwerk|s|abbild
  // before Laufwerksab|bild), after a modifier with its joint.
  const auto headAt = [&](HeadKind kind, std::span<const char* const> endings) {
    return HeadAt(lower, len, kind, endings);
  };
  // A capitalised word is a noun with a noun head (Laufwerksabbild), or an
  // adjective that begins a sentence; a small one an adjective with an
  // adjective or participle head (schreibgeschützt, herstellerabhängig).
  const bool capital = isansiupper(text[0]) != 0;
  std::size_t at = capital ? headAt(HeadKind::kNoun, kHeadEndings) : 0;
  const bool noun = at != 0;
  if (!noun && (capital || isansilower(text[0]))) at = headAt(HeadKind::kAdjective, kAdjectiveEndings);
  // The modifier must fit the prefix field whole, or the word could not be
  // put together again if its head stays unknown.
  if (at == 0 || at >= sizeof w->prefix) return nullptr;
  // The modifier goes along as a word of its own with a noun's head. The
  // longest head may hold a piece of the modifier (Fest|plattenverwaltung,
  // a compound the dictionary holds for its head): where the modifier
  // before it is first of all no noun, the next longest head after a noun
  // splits where the word was put together (Festplatten|verwaltung).
  compound_modifier[0] = '\0';
  if (noun) {
    char modifier[kWordTextSize];
    if (!ModifierNoun(w->text, lower, at, modifier, false, HeadKind::kNounFirst)) {
      for (std::size_t shorter = at + 1; shorter + kPart <= len && shorter < sizeof w->prefix; ++shorter) {
        if (IsHead(lower + shorter, HeadKind::kNoun, kHeadEndings) &&
            ModifierNoun(w->text, lower, shorter, modifier, false, HeadKind::kNounFirst)) {
          at = shorter;
          break;
        }
      }
    }
    PlanModifier(w->text, lower, at);
  }
  char* cut = work[2];
  std::memcpy(cut, w->text, at);
  cut[at] = '\0';
  std::memcpy(w->prefix, w->text, at);
  w->prefix[at] = '\0';
  std::memmove(w->text, w->text + at, len - at + 1);
  compound_head = w;
  compound_head_letter = w->text[0];
  // A noun head is written as the noun it is: the analysis tells a German
  // noun from a verb or an adjective by its capital.
  if (noun) w->text[0] = static_cast<char>(toansiupper(static_cast<unsigned char>(w->text[0])));
  // The head is looked up afresh: what the failed roads read from the
  // whole word's ending does not hold for it.
  w->cls = static_cast<char>(zq::cls::kUnknown);
  std::memset(w->agr, 0, sizeof w->agr);
  w->len = static_cast<short>(len - at);
  return cut;
}
