// Prefixes, unknown words and the two string services of the finders.

#include <cstdio>
#include <cstring>

#include "common/char_class.h"
#include "common/codepage.h"
#include "common/list_file.h"
#include "common/misc.h"
#include "engine/core/engine.h"
#include "engine/lookup/class_letters.h"
#include "engine/lookup/finder_base.h"

char* CFinder::PrefAnalys(char* word, in_word* w) {
  CListFile* list = engine != nullptr ? engine->GetPrefixList() : nullptr;
  if (list == nullptr || word == nullptr || w == nullptr) return nullptr;
  CListItem* item = list->FindObj(word);
  if (item == nullptr) return nullptr;
  const char* prefix = item->GetWordFor();
  const char* translation = item->GetWordTo();
  if (translation == nullptr) translation = "";
  // The word is cut by the prefix as it begins the word (the first column),
  // whatever the length of its translation.
  std::size_t cut = std::strlen(prefix);
  if (cut == 0) return nullptr;
  if (w->len == static_cast<short>(cut)) {  // the prefix alone
    strncpy0(w->tran_buf, translation, kTranBufMax);
    w->tran = w->tran_buf;
    w->cls = static_cast<char>(zq::cls::kAdverb);
    w->state = zq::kStateFound;
    return nullptr;
  }
  const std::size_t textLen = std::strlen(w->text);
  if (cut >= textLen || cut >= std::strlen(word)) return nullptr;
  // A hyphenated word is not cut inside.
  if (word[cut] != '-' && std::strchr(word + cut, '-') != nullptr) return nullptr;
  const bool hyphen = word[cut] == '-';
  const std::size_t taken = cut + (hyphen ? 1 : 0);
  // What is cut off must fit the record's prefix field whole, or the word
  // could not be put together again when it stays unknown.
  const std::size_t held = std::strlen(w->prefix);
  if (held + taken >= sizeof w->prefix || taken >= textLen) return nullptr;

  char* result = work[2];
  strncpy0(result, prefix, kFinderWorkSize - 1);
  AppendPrefixText(w, translation);
  if (hyphen) {
    AppendPrefixText(w, "-");
  } else {
    PrefAnalysCorr(result, w);
  }
  std::memcpy(w->prefix + held, w->text, taken);
  w->prefix[held + taken] = '\0';
  w->len = static_cast<short>(w->len - static_cast<short>(taken));
  std::memmove(w->text, w->text + taken, textLen - taken + 1);
  std::memmove(word, word + taken, std::strlen(word) - taken + 1);
  w->state = zq::kStateLookAgain;
  return result;
}

void CEnFinder::PrefAnalysCorr(char* prefix, in_word* w) {
  // "re" stands as a word of its own before the translation.
  if (prefix != nullptr && std::strcmp(prefix, "re") == 0) AppendPrefixText(w, " ");
}

void CRuFinder::PrefAnalysCorr(char* /*prefix*/, in_word* w) { w->cls = static_cast<char>(zq::cls::kUnknown); }

namespace {

// Two to four characters whose first two are equal: no word of the language.
bool IsDoubledShortWord(const in_word* w) { return w->len >= 2 && w->len <= 4 && w->text[0] == w->text[1]; }

// What every unknown word gets besides its class.
void SetUnknownDefaults(in_word* w) {
  w->entry_cls = w->cls;
  w->entry_cls2 = w->cls;
  w->agr[zq::kAgrPerson] = 3;
  w->agr[zq::kAgrGender] = 1;
}

}  // namespace

void CFinder::DefUnknownWord(in_word* w) {
  if (IsDoubledShortWord(w)) {
    w->cls = static_cast<char>(zq::cls::kIdentifier);
  } else if (isansiupper(static_cast<unsigned char>(w->text[0]))) {
    w->cls = static_cast<char>(zq::cls::kUnknownCapital);
  }
  SetUnknownDefaults(w);
}

void CRuFinder::DefUnknownWord(in_word* w) {
  if (IsDoubledShortWord(w)) {
    w->cls = static_cast<char>(zq::cls::kIdentifier);
  } else if (isruansiupper(static_cast<unsigned char>(w->text[0]))) {
    w->cls = static_cast<char>(zq::cls::kUnknownCapital);
    // The first word of a sentence has its capital from the sentence: the
    // analysis may read it as it reads a name, but the generators would
    // spell a name in Latin letters (Otsoedinite for a verb the
    // dictionaries lack), where the reader wants the word as written. Its
    // translation is the word itself, which the writer keeps. A name the
    // morphology knows was read as one before this. Inside a sentence a
    // capital makes no name either: only a word the morphology reads as a
    // name, a surname or a place is spelt in Latin letters (Иван, Тверь);
    // any other (Гимпоскоп, a program's name) stays as written. An
    // abbreviation with more capitals (МиБ, ЦПУ) keeps its Latin spelling,
    // which is mostly the one its readers know.
    bool inner = false;
    for (std::size_t i = 1; w->text[i] != '\0' && i < sizeof w->text; ++i)
      inner = inner || isruansiupper(static_cast<unsigned char>(w->text[i]));
    if (OpensSentence(w) || (!inner && !KnownAsProperNoun(w))) {
      strncpy0(w->tran_buf, w->text, sizeof w->tran_buf - 1);
      w->tran = w->tran_buf;
    }
  }
  SetUnknownDefaults(w);
}

void CDeFinder::DefUnknownWord(in_word* w) {
  if (IsDoubledShortWord(w)) w->cls = static_cast<char>(zq::cls::kIdentifier);
  // A capitalised German word is a noun.
  if (isansiupper(static_cast<unsigned char>(w->text[0])) && isansilower(static_cast<unsigned char>(w->text[1])))
    w->cls = static_cast<char>(zq::cls::kUnknownGermanNoun);
  SetUnknownDefaults(w);
}

void CEnFinder::DefUnknownWord(in_word* w) {
  // An ending that made an adjective or a verb-noun of a word found nowhere
  // proves nothing: the word is left untranslated.
  if (w->cls == zq::cls::kVerbNoun || w->cls == zq::cls::kAdjective || w->agr[zq::kAgrCase] == 2)
    w->cls = static_cast<char>(zq::cls::kIdentifier);
  w->agr[zq::kAgrPerson] = 3;
  w->agr[zq::kAgrGender] = 1;
}

char* CFinder::strflx(const char* a, const char* b, char* out, std::size_t outSize) {
  if (out == nullptr || outSize == 0) return out;
  if (a == nullptr) a = "";
  if (b == nullptr) b = "";
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  std::snprintf(out, outSize, "%s*%s", b, a);
  return out;
}

short CFinder::lexcmp(const char* word, const char* pattern, const char* set) {
  if (word == nullptr || pattern == nullptr) return 0;
  const char* pair = settings != nullptr && settings->Language[0] != '\0' ? settings->Language : lang;
  auto inSet = [set](unsigned char c) { return set != nullptr && c != 0 && std::strchr(set, c) != nullptr; };
  for (;; ++word, ++pattern) {
    const auto p = static_cast<unsigned char>(*pattern);
    const auto c = static_cast<unsigned char>(*word);
    if (p == '\0' || c == '\0') return p == '\0' ? 1 : 0;
    if (p == '?') continue;
    if (p == '&' && set != nullptr) {
      if (inSet(c)) continue;
      return 0;
    }
    if (p == c) continue;
    // Accented variants of one vowel match.
    if (inSet(p) && inSet(c) && zq_codr_base_member(p, pair) == zq_codr_base_member(c, pair)) continue;
    return 0;
  }
}
