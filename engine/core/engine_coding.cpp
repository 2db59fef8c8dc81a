// Text conversion by the operation's codings, and the character tests and
// case maps chosen by the language of the source, the target or the
// spelling direction.

#include <cstring>

#include "common/char_class.h"
#include "common/codepage.h"
#include "common/language.h"
#include "common/misc_compare.h"
#include "common/translit.h"
#include "engine/core/engine.h"
#include "platform/text_coding.h"

namespace {

// Value 6 has no name here, though CodingName calls it "html"; it reaches the default branches
// below and its text is copied unchanged.
enum Coding : short { kOem = 0, kAnsi = 1, kMac = 2, kKoi8 = 3, kIso = 4, kQwerty = 5, kUtf8 = 7 };

// Copies the text when source and target differ; returns the target. A null
// source leaves an empty target.
char* Copy(const char* source, char* target) {
  if (target == nullptr) return nullptr;
  if (source == nullptr)
    target[0] = '\0';
  else if (source != target)
    std::memmove(target, source, std::strlen(source) + 1);
  return target;
}

using Converter = char* (*)(const char*, char*);

// One converter, then a second on its result.
char* Twice(Converter first, Converter second, const char* source, char* target) {
  // The second converter reads and writes the same buffer, so it has to work in place; the source
  // itself is not changed unless it is the target.
  first(source, target);
  return second(target, target);
}

// Russian typed on the Latin layout: into the coding and out of it.
char* IntoQwerty(const char* source, char* target) { return strlatcase(Copy(source, target)), target; }
char* OutOfQwerty(const char* source, char* target) { return strruscase(Copy(source, target)), target; }

}  // namespace

// ---- The rules by language ----

namespace {

struct Rules {
  bool sourceRu, targetRu, sourceRuEn, targetRuEn, spellingRuEn;
};

// Worked out anew for each conversion, so a change of language in the record takes effect at the
// next call. The target's code starts two characters into Language: for "ENDE" sourceRuEn is true
// and targetRuEn false.
Rules RulesOf(const CEngine& e, const tag_OperationMessage& r) {
  Rules x;
  x.sourceRu = e.IsRuLanguage(r.Language) != 0;
  x.targetRu = e.IsRuLanguage(r.Language + 2) != 0;
  x.sourceRuEn = x.sourceRu || e.IsLanguage("EN") != 0;
  x.targetRuEn = x.targetRu || e.IsTargetLanguage("EN") != 0;
  x.spellingRuEn = e.IsRuLanguage(r.SpellingLanguage) != 0 || e.IsSpellingLanguage("EN") != 0;
  return x;
}

}  // namespace

// ---- Conversions chosen by a coding ----

char* CEngine::SourceToInCode(const char* source, char* target) {
  // Reads text in the input coding and writes ANSI, or the source's code page when the input is
  // UTF-8. ANSI text and coding 6 take the default and are only copied.
  switch (op_->InCoding) {
    case kOem:
      RulesOf(*this, *op_).sourceRuEn ? strruoemtoansi(source, target) : SourceOemToAnsi(source, target);
      return target;
    case kMac:
      SourceMacToAnsi(source, target);
      return target;
    case kKoi8:
      SourceKoi8ToAnsi(source, target);
      return target;
    case kIso:
      SourceIsoToAnsi(source, target);
      return target;
    case kQwerty:
      return OutOfQwerty(source, target);
    case kUtf8:
      // In place a conversion may not grow the text: a character the code
      // page lacks and that has no nearest letter becomes '?'.
      platform::Utf8ToCodePageInPlace(Copy(source, target), SourceCodePage());
      return target;
    default:
      return Copy(source, target);
  }
}

// Turns ANSI into the output coding by the source language's rule. OEM and the keyboard layout are
// settled here, and the rest go on to SourceAnsiToOutCode, where a coding with no case, UTF-8
// among them, leaves the text in ANSI.
char* CEngine::SourceToOutCode(const char* source, char* target) {
  switch (op_->OutCoding) {
    case kOem:
      RulesOf(*this, *op_).sourceRuEn ? strruansitooem(source, target) : SourceAnsiToOem(source, target);
      return target;
    case kQwerty:
      return IntoQwerty(source, target);
    default:
      return SourceAnsiToOutCode(source, target);
  }
}

char* CEngine::TargetToOutCode(const char* source, char* target) { return TargetAnsiToOutCode(source, target); }

char* CEngine::TargetOutCodeToAnsi(const char* source, char* target) {
  switch (op_->OutCoding) {
    case kOem:
      TargetOemToAnsi(source, target);
      return target;
    case kMac:
      TargetMacToAnsi(source, target);
      return target;
    case kKoi8:
      TargetKoi8ToAnsi(source, target);
      return target;
    case kIso:
      TargetIsoToAnsi(source, target);
      return target;
    case kQwerty:
      return OutOfQwerty(source, target);
    case kUtf8:
      // The conversion works in place, so the text is copied to the target first; the code page is
      // the target language's, where SourceToInCode takes the source's.
      platform::Utf8ToCodePageInPlace(Copy(source, target), TargetCodePage());
      return target;
    default:
      return Copy(source, target);
  }
}

char* CEngine::TargetAnsiToOutCode(const char* source, char* target) {
  switch (op_->OutCoding) {
    case kOem:
      TargetAnsiToOem(source, target);
      return target;
    case kMac:
      TargetAnsiToMac(source, target);
      return target;
    case kKoi8:
      TargetAnsiToKoi8(source, target);
      return target;
    case kIso:
      TargetAnsiToIso(source, target);
      return target;
    case kQwerty:
      return IntoQwerty(source, target);
    default:
      return Copy(source, target);
  }
}

char* CEngine::SourceAnsiToOutCode(const char* source, char* target) {
  switch (op_->OutCoding) {
    case kOem:
      SourceAnsiToOem(source, target);
      return target;
    case kMac:
      SourceAnsiToMac(source, target);
      return target;
    case kKoi8:
      SourceAnsiToKoi8(source, target);
      return target;
    case kIso:
      SourceAnsiToIso(source, target);
      return target;
    case kQwerty:
      return IntoQwerty(source, target);
    default:
      return Copy(source, target);
  }
}

// ---- Direct conversions ----

// English text shares Windows-1251 with Russian, and an English text often
// holds Russian words and lines: the Cyrillic codings (KOI8-R, ISO 8859-5,
// Mac Cyrillic, cp866) serve English and Russian alike. The Latin tables
// (cp850) are German and French only: read into Windows-1251 they would turn
// every Russian letter of an English text into another letter.

#define ZQ_BY_RULE(method, rule, yes, no)                         \
  char* CEngine::method(const char* source, char* target) {       \
    return RulesOf(*this, *op_).rule ? yes(source, target) : no(source, target); \
  }

// Each line makes one method that picks a converter by the language rule: for "ENDE",
// SourceAnsiToOem takes the Russian table and TargetAnsiToOem the Latin one. Outside Russian and
// English, KOI8 and ISO text is handled as OEM text, which is why SourceKoi8ToOem and
// SourceIsoToOem then have nothing to convert and copy.
ZQ_BY_RULE(SourceAnsiToOem, sourceRuEn, strruansitooem, stransitooem)
ZQ_BY_RULE(TargetAnsiToOem, targetRuEn, strruansitooem, stransitooem)
ZQ_BY_RULE(SourceOemToAnsi, sourceRuEn, strruoemtoansi, stroemtoansi)
ZQ_BY_RULE(TargetOemToAnsi, targetRuEn, strruoemtoansi, stroemtoansi)
ZQ_BY_RULE(SourceSpellingAnsiToOem, spellingRuEn, strruansitooem, stransitooem)
ZQ_BY_RULE(SourceSpellingOemToAnsi, spellingRuEn, strruoemtoansi, stroemtoansi)
ZQ_BY_RULE(SourceMacToOem, sourceRuEn, strrumactooem, strmactooem)
ZQ_BY_RULE(SourceOemToMac, sourceRuEn, strruoemtomac, stroemtomac)
ZQ_BY_RULE(TargetOemToMac, targetRuEn, strruoemtomac, stroemtomac)
ZQ_BY_RULE(SourceKoi8ToAnsi, sourceRuEn, strkoi8toansi, stroemtoansi)
ZQ_BY_RULE(TargetKoi8ToAnsi, targetRuEn, strkoi8toansi, stroemtoansi)
ZQ_BY_RULE(SourceKoi8ToOem, sourceRuEn, strkoi8tooem, Copy)
ZQ_BY_RULE(SourceAnsiToKoi8, sourceRuEn, stransitokoi8, stransitooem)
ZQ_BY_RULE(TargetAnsiToKoi8, targetRuEn, stransitokoi8, stransitooem)
ZQ_BY_RULE(SourceIsoToAnsi, sourceRuEn, strisotoansi, stroemtoansi)
ZQ_BY_RULE(TargetIsoToAnsi, targetRuEn, strisotoansi, stroemtoansi)
ZQ_BY_RULE(SourceIsoToOem, sourceRuEn, strisotooem, Copy)
ZQ_BY_RULE(SourceAnsiToIso, sourceRuEn, stransitoiso, stransitooem)
ZQ_BY_RULE(TargetAnsiToIso, targetRuEn, stransitoiso, stransitooem)
#undef ZQ_BY_RULE

char* CEngine::SourceAnsiToMac(const char* source, char* target) {
  // The text goes from ANSI to OEM and from there to Mac, so a character comes through only if the
  // OEM table in between has a place for it. Both steps must use tables of the same family,
  // Russian or Latin.
  return RulesOf(*this, *op_).sourceRuEn ? Twice(strruansitooem, strruoemtomac, source, target)
                                       : Twice(stransitooem, stroemtomac, source, target);
}
char* CEngine::TargetAnsiToMac(const char* source, char* target) {
  return RulesOf(*this, *op_).targetRuEn ? Twice(strruansitooem, strruoemtomac, source, target)
                                       : Twice(stransitooem, stroemtomac, source, target);
}
char* CEngine::SourceMacToAnsi(const char* source, char* target) {
  return RulesOf(*this, *op_).sourceRuEn ? Twice(strrumactooem, strruoemtoansi, source, target)
                                       : Twice(strmactooem, stroemtoansi, source, target);
}
char* CEngine::TargetMacToAnsi(const char* source, char* target) {
  return RulesOf(*this, *op_).targetRuEn ? Twice(strrumactooem, strruoemtoansi, source, target)
                                       : Twice(strmactooem, stroemtoansi, source, target);
}
char* CEngine::SourceOemToKoi8(const char* source, char* target) { return stroemtokoi8(source, target); }
char* CEngine::TargetOemToKoi8(const char* source, char* target) { return stroemtokoi8(source, target); }
char* CEngine::SourceOemToIso(const char* source, char* target) { return stroemtoiso(source, target); }
char* CEngine::TargetOemToIso(const char* source, char* target) { return stroemtoiso(source, target); }

// ---- Character tests and case maps ----

namespace {

// Latin also stands for anything not recognised, an empty language code included.
enum class Script { Russian, English, Latin };

// Asked for every character of a text: the two letters of the language
// code are read here, case-blind, rather than through the library's
// language tests.
Script ScriptOf(const char* part) {
  const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); };
  const char first = lower(part[0]);
  // An empty code ends here, before the second letter is read, since that would lie behind the
  // closing zero.
  if (first == '\0') return Script::Latin;
  const char second = lower(part[1]);
  // Two letters decide and the rest is ignored, so in "RUEN" the start is Russian and the part two
  // characters in is English.
  if (first == 'r' && second == 'u') return Script::Russian;
  if (first == 'e' && second == 'n') return Script::English;
  return Script::Latin;
}

// English has a test of its own here; the case tests and maps below know just Russian and other,
// so English shares the Latin functions there.
short IsAlpha(Script s, unsigned char ch) {
  switch (s) {
    case Script::Russian:
      return isruansialpha(ch);
    case Script::English:
      return _isalpha(ch);
    default:
      return isansialpha(ch);
  }
}

}  // namespace

short CEngine::IsSourceAlpha(unsigned char ch) const { return IsAlpha(ScriptOf(op_->Language), ch); }
short CEngine::IsTargetAlpha(unsigned char ch) const { return IsAlpha(ScriptOf(op_->Language + 2), ch); }

#define ZQ_BY_SCRIPT(type, method, part, arg, russian, other)                      \
  type CEngine::method(arg x) const {                                              \
    return ScriptOf(part) == Script::Russian ? russian(x) : other(x);              \
  }
// Each line makes one method. The language is read from the record at every call, so nothing has
// to be refreshed when it changes; the source's code is at Language and the target's at Language +
// 2.
ZQ_BY_SCRIPT(short, IsSourceLower, op_->Language, unsigned char, isruansilower, isansilower)
ZQ_BY_SCRIPT(short, IsTargetLower, op_->Language + 2, unsigned char, isruansilower, isansilower)
ZQ_BY_SCRIPT(short, IsSourceUpper, op_->Language, unsigned char, isruansiupper, isansiupper)
ZQ_BY_SCRIPT(short, IsTargetUpper, op_->Language + 2, unsigned char, isruansiupper, isansiupper)
ZQ_BY_SCRIPT(unsigned char, SourceToUpper, op_->Language, unsigned char, toruansiupper, toansiupper)
ZQ_BY_SCRIPT(unsigned char, TargetToUpper, op_->Language + 2, unsigned char, toruansiupper, toansiupper)
ZQ_BY_SCRIPT(unsigned char, SourceToLower, op_->Language, unsigned char, toruansilower, toansilower)
ZQ_BY_SCRIPT(unsigned char, TargetToLower, op_->Language + 2, unsigned char, toruansilower, toansilower)
ZQ_BY_SCRIPT(char*, SourceStrUpr, op_->Language, char*, strruansiupr, stransiupr)
ZQ_BY_SCRIPT(char*, TargetStrUpr, op_->Language + 2, char*, strruansiupr, stransiupr)
ZQ_BY_SCRIPT(char*, SourceStrLwr, op_->Language, char*, strruansilwr, stransilwr)
ZQ_BY_SCRIPT(char*, TargetStrLwr, op_->Language + 2, char*, strruansilwr, stransilwr)
#undef ZQ_BY_SCRIPT

// ---- MatchToUpper ----

namespace {

// Longer texts are judged by their first 255 bytes, and the rest of a longer word is left as it
// is.
constexpr std::size_t kMatchText = 255;

// Both alphabets are tested whatever languages are set, so a Russian pattern can steer an English
// word and the other way round.
bool IsCapital(unsigned char ch) { return isruansiupper(ch) || _isupper(ch); }

unsigned char Raise(unsigned char ch) {
  // The Russian test comes first; a byte that is a letter in neither alphabet is returned
  // unchanged, so digits and blanks stay as they are.
  if (isruansialpha(ch)) return toruansiupper(ch);
  if (_isalpha(ch)) return __toupper(ch);
  return ch;
}

}  // namespace

char* CEngine::MatchToUpper(const char* pattern, char* word) {
  if (pattern == nullptr || word == nullptr) return word;
  char p[kMatchText + 1];
  char w[kMatchText + 1];
  std::size_t pn = ::strnlen(pattern, kMatchText);
  std::size_t wn = ::strnlen(word, kMatchText);
  // Working on copies keeps the pattern steady while the word changes, even if both pointers name
  // the same text.
  std::memcpy(p, pattern, pn);
  p[pn] = '\0';
  std::memcpy(w, word, wn);
  w[wn] = '\0';
  auto* pu = reinterpret_cast<unsigned char*>(p);
  auto* wu = reinterpret_cast<unsigned char*>(w);

  // The two differ in case at most, so capitals are carried over place by place: pattern "eMail"
  // makes "email" into "eMail". Capitals the word already has stay.
  if (zq::AsciiEqualNoCase(p, w) || strruansiicmp(p, w) == 0) {
    for (std::size_t i = 0; i < pn && i < wn; ++i)
      if (IsCapital(pu[i])) wu[i] = Raise(wu[i]);
  } else {
    std::size_t capitals = 0, blanks = 0, wordBlanks = 0, blanksAfterCapitalWord = 0, wordCapitals = 0;
    for (std::size_t i = 0; i < pn; ++i) {
      if (IsCapital(pu[i])) {
        ++capitals;
        ++wordCapitals;
      }
      if (i < wn && w[i] == ' ') ++wordBlanks;
      // In "US army" two capitals stand before the blank, so blanksAfterCapitalWord becomes 1; in
      // "Us army" there is one, and the count starts again at 0.
      if (p[i] == ' ') {
        ++blanks;
        // Once a word of two capitals has passed, the count is not reset.
        if (wordCapitals >= 2)
          ++blanksAfterCapitalWord;
        else
          wordCapitals = 0;
      }
    }
    if (blanksAfterCapitalWord == 0 && wordBlanks != 0 && blanks != 0 && capitals != 0 && blanks - 1 == capitals) {
      bool start = true;
      for (std::size_t i = 0; i < wn; ++i) {
        if (w[i] == ' ') {
          start = true;
        } else if (start) {
          wu[i] = Raise(wu[i]);
          start = false;
        }
      }
    } else if (blanksAfterCapitalWord != 0 || capitals > 2 || capitals == pn) {
      // The whole word is raised: "USA" has three capitals, all of its letters, and "US army" has
      // a blank behind a capital word.
      for (std::size_t i = 0; i < wn; ++i) wu[i] = Raise(wu[i]);
    } else if (capitals == 1 && wn > 0) {
      // One capital among other characters raises the first character alone, wherever that capital
      // stands in the pattern: "Hello" makes "bonjour" into "Bonjour".
      wu[0] = Raise(wu[0]);
    }
  }
  // Each raise swaps one byte for one, so the length is unchanged and the bytes can go back
  // without the closing zero; in a word over 255 bytes that zero would cut off the rest.
  std::memcpy(word, w, wn);
  return word;
}
