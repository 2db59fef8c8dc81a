/*
 * Converts dictionary text byte by byte between the ANSI and OEM code pages, choosing a Russian or
 * a Latin converter for each stretch. The two constant direction tables let one set of routines
 * serve both ways. Whole entries are copied to the target and then converted there in place,
 * element by element, which works because no conversion moves a byte. Bodies that mix alphabets,
 * and texts without a language, go through a scan that picks the converter from running letter
 * counts of the current word.
 */
#include "dictionary/dic_entry_convert.h"

#include <cstring>
#include <initializer_list>

#include "common/char_class.h"
#include "common/codepage.h"
#include "dictionary/dic_entry_scan.h"
#include "dictionary/dic_entry_text.h"

namespace {

using ByteConverter = unsigned char (*)(unsigned char);

// One direction of the conversion.
struct Direction {
  ByteConverter russian;  // Windows-1251 <-> cp866
  ByteConverter latin;    // Windows-1252 <-> cp850
  char* (*russianText)(const char*, char*);
  // Whether a byte of the source coding is a Cyrillic letter.
  short (*cyrillic)(unsigned char);
  // What converts a byte that is neither letter nor digit.
  ByteConverter other;
  bool fromAnsi;

  // Whether the byte is an accented letter of the target language, in the
  // source coding (and so, for German, also a Cyrillic letter there).
  bool Ambiguous(unsigned char c, const char* target) const {
    // The letter test is given ANSI bytes, so an OEM byte is first mapped through the Latin pages.
    return zq_codr_is_spec_char(fromAnsi ? c : _oemtoansi(c), target) != 0;
  }
};

const Direction kToOem{_ruansitooem, _ansitooem, strruansitooem, isruansialpha, _ansitooem, true};
const Direction kToAnsi{_ruoemtoansi, _oemtoansi, strruoemtoansi, isruoemalpha, _ruoemtoansi, false};

void ConvertRange(char* begin, const char* end, ByteConverter convert) {
  for (char* p = begin; p < end; ++p) *p = static_cast<char>(convert(static_cast<unsigned char>(*p)));
}

// The languages whose text is Russian and English only: the Russian
// converter serves the whole text.
bool IsRussianEnglish(const char* language) {
  // Whole codes are compared, so "RUDE" does not match on its "RU"; callers rule out null first.
  for (const char* code : {"ENRU", "EN", "RU", "RUEN"})
    if (std::strcmp(language, code) == 0) return true;
  return false;
}

// Converts the n bytes at source into target (which may be source) as one
// text of mixed Latin and Cyrillic words; writes no terminator.
void ConvertMixed(const char* source, std::size_t n, char* target, const char* language, const Direction& d) {
  if (language != nullptr && IsRussianEnglish(language)) {
    for (std::size_t i = 0; i < n; ++i)
      target[i] = static_cast<char>(d.russian(static_cast<unsigned char>(source[i])));
    return;
  }
  // Only the target language counts from here on.
  const char* code = language;
  // Keeps the last two letters: "RUDE" becomes "DE", while "DE" stays as it is.
  if (code != nullptr && std::strlen(code) > 2) code += std::strlen(code) - 2;
  const bool russianDefault = code != nullptr && (std::strlen(code) < 3 || std::strncmp(code, "RU", 2) == 0);
  auto ambiguous = [&](unsigned char c) { return code != nullptr && d.Ambiguous(c, code); };

  int latin = 0;
  int russian = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(source[i]);
    if (ambiguous(c)) {
      const bool last = i + 1 == n;
      // Read before target[i] is written; the scan only looks ahead, so it also works when target
      // is source.
      const unsigned char next = last ? 0 : static_cast<unsigned char>(source[i + 1]);
      bool asRussian;
      // In "Bär" the B makes latin 1, so the ä is taken as Latin and raises the lead to 2.
      if (latin < russian) {
        asRussian = true;
        ++russian;
      } else if (russian < latin) {
        asRussian = false;
        ++latin;
      } else if (last) {
        asRussian = russianDefault;
      } else if (zq::dic::IsLatin(next)) {
        // Both letters are written and counted here, and the extra step of i keeps the second from
        // being counted again. In "äb" at a word start, latin goes from 0 to 2.
        target[i] = static_cast<char>(d.latin(c));
        target[++i] = static_cast<char>(next);
        latin += 2;
        continue;
      } else if (ambiguous(next) || d.cyrillic(next)) {
        asRussian = true;
        ++russian;
      } else {
        asRussian = russianDefault;
        ++(asRussian ? russian : latin);
      }
      target[i] = static_cast<char>(asRussian ? d.russian(c) : d.latin(c));
    } else if (zq::dic::IsLatin(c)) {
      target[i] = static_cast<char>(c);
      ++latin;
    } else if (d.cyrillic(c)) {
      target[i] = static_cast<char>(d.russian(c));
      ++russian;
    } else if (zq::dic::IsDigit(c)) {
      target[i] = static_cast<char>(c);
    } else {
      // A zero byte needs its own test below, because strchr would find the terminator of the mark
      // list and treat it as a mark.
      target[i] = static_cast<char>(d.other(c));
      // Marks inside a word keep its counts; anything else ends the word.
      if (c == 0 || std::strchr(".-/&", c) == nullptr) latin = russian = 0;
    }
  }
}

char* ConvertMixedText(const char* source, char* target, const char* language, const Direction& d) {
  if (source == nullptr || target == nullptr) return target;
  if (language != nullptr && IsRussianEnglish(language)) return d.russianText(source, target);
  // Measured before converting, since source may be the buffer being overwritten.
  const std::size_t n = std::strlen(source);
  ConvertMixed(source, n, target, language, d);
  target[n] = '\0';
  return target + n;
}

char* ConvertEntry(const char* source, char* target, const char* language, const Direction& d) {
  if (source == nullptr || target == nullptr) return target;
  if (language == nullptr || language[0] == '\0') {
    ConvertMixedText(source, target, nullptr, d);
    return target;
  }
  const std::size_t length = std::strlen(source);
  // memmove allows the two buffers to overlap; the length + 1 brings the terminator along, so
  // nothing below has to write one.
  if (target != source) std::memmove(target, source, length + 1);
  char* const end = target + length;

  const bool fromRussianOrEnglish = language[0] == 'R' || language[0] == 'E';
  const ByteConverter sourceSide = fromRussianOrEnglish ? d.russian : d.latin;
  // The last '*' divides the entry, so an earlier one counts as part of the headword. Without any,
  // the whole text is headword.
  char* star = std::strrchr(target, '*');
  ConvertRange(target, star != nullptr ? star : end, sourceSide);
  if (star == nullptr || star[1] == '\0') return target;

  char* classLetter = star + 1;
  *classLetter = static_cast<char>(d.russian(static_cast<unsigned char>(*classLetter)));
  char* body = classLetter + 1;
  if (*body != '\0') {
    char* open = GetAttrBegin(body);
    char* close = *open == '[' ? std::strchr(open, ']') : nullptr;
    if (close != nullptr) {
      ConvertRange(open + 1, close, d.russian);
      // Characters between the class letter and '[' are skipped unconverted: in "дом*Nx[м]" the x
      // stays as it is.
      body = close + 1;
    }
  }
  char* bodyEnd = body + std::strcspn(body, "\\");
  if (bodyEnd > body) {
    const char third = zq::dic::ThirdOf(language);
    // The target language picks the body's converter: "DERU" gives Russian, "RUDE" the mixed scan,
    // "RUFR" Latin. With no third letter, the source language decides.
    if (third == 'R' || third == 'E' || (third == '\0' && fromRussianOrEnglish))
      ConvertRange(body, bodyEnd, d.russian);
    else if (third == 'D')
      ConvertMixed(body, static_cast<std::size_t>(bodyEnd - body), body, language, d);
    else
      ConvertRange(body, bodyEnd, d.latin);
  }
  // One pass covers both the source reference and the source word, as both are in the headword's
  // language.
  if (*bodyEnd == '\\') ConvertRange(bodyEnd + 1, end, sourceSide);
  return target;
}

}  // namespace

char* DicEntryAnsiToOem(const char* source, char* target, const char* language) {
  return ConvertEntry(source, target, language, kToOem);
}

char* DicEntryOemToAnsi(const char* source, char* target, const char* language) {
  return ConvertEntry(source, target, language, kToAnsi);
}

// Only the last two letters of other codes count, so "DE" and "RUDE" give the same result.
char* strdicansitooem(const char* source, char* target, const char* language) {
  return ConvertMixedText(source, target, language, kToOem);
}

char* strdicoemtoansi(const char* source, char* target, const char* language) {
  return ConvertMixedText(source, target, language, kToAnsi);
}
