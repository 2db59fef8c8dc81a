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
// The endings of any German noun, adjective or verb form.
constexpr const char* kFormEndings[] = {"ern", "en", "em", "er", "es", "st", "et", "e", "n", "s", "t"};
// The shortest part that counts, and the shortest compound.
constexpr std::size_t kPart = 3;
constexpr std::size_t kShortestCompound = 2 * kPart + 2;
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

}  // namespace

char* CFinder::CompoundAnalys(in_word* /*w*/) { return nullptr; }

bool CDeFinder::HasHeadword(const char* key, HeadKind kind) {
  CDicSys* sys = DicSys();
  if (sys == nullptr || key[0] == '\0') return false;
  DicSetCurrent(sys, chain, 0);
  const char* entry = DicQueFind(sys, chain, key, 0, 2);
  if (entry == nullptr) return false;
  const char* star = std::strchr(entry, '*');
  if (star == nullptr) return false;
  switch (kind) {
    case HeadKind::kAny:
      return true;
    // A plural form leads to its noun (seiten: seite).
    case HeadKind::kNoun:
      return star[1] == 'n' || HasClassPart(star + 1, 'N');
    // A participle form leads to its verb (geschützt, gespeichert).
    case HeadKind::kAdjective:
      return star[1] == 'E' || HasClassPart(star + 1, 'A');
  }
  return false;
}

bool CDeFinder::IsModifier(const char* left, std::size_t len, int depth) {
  if (len < kPart) return false;
  char part[kFoldSize];
  char folded[kFoldSize];
  std::memcpy(part, left, len);
  part[len] = '\0';
  morph.ConvertAccent(part, folded, sizeof folded, nullptr);
  if (HasHeadword(folded, HeadKind::kAny)) return true;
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
  const auto headAt = [&](HeadKind kind, std::span<const char* const> endings) -> std::size_t {
    for (std::size_t at = kPart; at + kPart <= len; ++at) {
      morph.ConvertAccent(lower + at, head, sizeof head, nullptr);
      const std::size_t headLen = std::strlen(head);
      bool isHead = false;
      for (const char* ending : endings) {
        const std::size_t e = std::strlen(ending);
        if (!EndsWith(head, headLen, ending) || headLen - e < kPart) continue;
        std::memcpy(stem, head, headLen - e);
        stem[headLen - e] = '\0';
        if (HasHeadword(stem, kind)) {
          isHead = true;
          break;
        }
      }
      if (!isHead) continue;
      for (const char* joint : kJoints) {
        const std::size_t j = std::strlen(joint);
        if (EndsWith(lower, at, joint) && at - j >= kPart && IsModifier(lower, at - j, 1)) return at;
      }
    }
    return 0;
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
