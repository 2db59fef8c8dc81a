// German compounds that no dictionary holds as a word.
//
// German writes a noun and what it modifies as one word (Laufwerksabbild,
// Festplattenbelegung), and no list holds every compound a text coins. A
// capitalised word that every other road left unfound is read as a
// compound when it ends in a known noun (the head) after a known word with
// its joint (Laufwerk|s|abbild). The head names what the thing is, so the
// modifier goes into the word's prefix, as a cut prefix does, and the head
// is looked up in a new cycle with all its endings (Laufwerks|abbilder). A
// head that is not found after all gets the modifier back and the word
// stays unknown whole, as it was written.

#include <cstring>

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

}  // namespace

char* CFinder::CompoundAnalys(in_word* /*w*/) { return nullptr; }

bool CDeFinder::HasHeadword(const char* key, bool noun) {
  CDicSys* sys = DicSys();
  if (sys == nullptr || key[0] == '\0') return false;
  char target[kFoldSize];
  for (int reference = 0; reference < 2; ++reference) {
    DicSetCurrent(sys, chain, 0);
    const char* entry = DicQueFind(sys, chain, key, 0, 2);
    if (entry == nullptr) return false;
    const char* star = std::strchr(entry, '*');
    if (star == nullptr) return false;
    if (!noun) return true;
    if (star[1] != '=') return star[1] == 'N';
    // A form that leads to its base: the base must be the noun.
    strncpy0(target, star + 2, sizeof target - 1);
    if (char* end = std::strpbrk(target, "*;"); end != nullptr) *end = '\0';
    key = target;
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
  if (HasHeadword(folded, false)) return true;
  // Sprach|einstellung: the e of Sprache goes before the head.
  const std::size_t n = std::strlen(folded);
  if (n + 1 < sizeof folded) {
    folded[n] = 'e';
    folded[n + 1] = '\0';
    if (HasHeadword(folded, false)) return true;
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
  // A compound is a noun, written with a capital; a word already cut (a
  // prefix or an earlier compound split) is not split again.
  const auto* text = reinterpret_cast<const unsigned char*>(w->text);
  const std::size_t len = std::strlen(w->text);
  if (w->prefix[0] != '\0' || len < kShortestCompound || len >= static_cast<std::size_t>(kFinderMaxWordLen) ||
      !isansiupper(text[0]) || !isansilower(text[1]) || std::strpbrk(w->text, "-/.'") != nullptr)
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
    if (HasHeadword(stem, false)) return nullptr;
  }
  // The longest head first: Laufwerk|s|abbild before Laufwerksab|bild.
  for (std::size_t at = kPart; at + kPart <= len; ++at) {
    morph.ConvertAccent(lower + at, head, sizeof head, nullptr);
    const std::size_t headLen = std::strlen(head);
    bool isHead = false;
    for (const char* ending : kHeadEndings) {
      const std::size_t e = std::strlen(ending);
      if (!EndsWith(head, headLen, ending) || headLen - e < kPart) continue;
      std::memcpy(stem, head, headLen - e);
      stem[headLen - e] = '\0';
      if (HasHeadword(stem, true)) {
        isHead = true;
        break;
      }
    }
    if (!isHead) continue;
    for (const char* joint : kJoints) {
      const std::size_t j = std::strlen(joint);
      if (!EndsWith(lower, at, joint) || at - j < kPart || !IsModifier(lower, at - j, 1)) continue;
      // The modifier must fit the prefix field whole, or the word could not
      // be put together again if its head stays unknown.
      if (at >= sizeof w->prefix) return nullptr;
      char* cut = work[2];
      std::memcpy(cut, w->text, at);
      cut[at] = '\0';
      std::memcpy(w->prefix, w->text, at);
      w->prefix[at] = '\0';
      std::memmove(w->text, w->text + at, len - at + 1);
      // The head is written as the noun it is: the analysis tells a German
      // noun from a verb or an adjective by its capital.
      compound_head = w;
      compound_head_letter = w->text[0];
      w->text[0] = static_cast<char>(toansiupper(static_cast<unsigned char>(w->text[0])));
      // The head is looked up afresh: what the failed roads read from the
      // whole word's ending does not hold for it.
      w->cls = static_cast<char>(zq::cls::kUnknown);
      std::memset(w->agr, 0, sizeof w->agr);
      w->len = static_cast<short>(len - at);
      return cut;
    }
  }
  return nullptr;
}
