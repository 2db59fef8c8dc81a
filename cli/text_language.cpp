#include "cli/text_language.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/language.h"

namespace ketrel {

namespace {

enum Latin : std::size_t { kEn, kDe, kFr, kLatinLanguages };
constexpr unsigned short kLatinIds[kLatinLanguages] = {zq::kLangIdEnglish, zq::kLangIdGerman, zq::kLangIdFrench};

// The short words each language writes in nearly every sentence. A word two
// of the languages share ("in", "so", "an", "was", "will", "des", "on") is
// in neither list: it tells nothing.
constexpr std::u32string_view kEnglishWords[] = {
    U"the", U"and", U"of",   U"to",  U"is",    U"are",  U"were",   U"that", U"this", U"with",
    U"for", U"you", U"your", U"it",  U"be",    U"not",  U"have",   U"has",  U"from", U"by",
    U"or",  U"can", U"which", U"if", U"at",    U"they", U"we",     U"he",   U"she",  U"there",
    U"been", U"would", U"should", U"into", U"when", U"what", U"its", U"these"};
constexpr std::u32string_view kGermanWords[] = {
    U"der",  U"die",  U"das",   U"und",   U"ist",  U"nicht", U"ein",   U"eine",  U"einen", U"einem",
    U"einer", U"mit", U"den",   U"dem",   U"zu",   U"von",   U"auf",   U"für",   U"sich",  U"auch",
    U"ich",  U"sie",  U"wird",  U"werden", U"oder", U"im",   U"nach",  U"bei",   U"aus",   U"wie",
    U"kann", U"sind", U"wenn",  U"dass",  U"noch", U"nur",   U"wir",   U"hat",   U"haben", U"zum",
    U"zur",  U"über", U"durch", U"kein",  U"keine", U"diese", U"dieser"};
constexpr std::u32string_view kFrenchWords[] = {
    U"le",   U"la",   U"les",  U"et",    U"est",  U"un",    U"une",  U"du",   U"de",   U"pas",
    U"que",  U"qui",  U"dans", U"pour",  U"sur",  U"avec",  U"ce",   U"cette", U"il",  U"elle",
    U"vous", U"nous", U"sont", U"au",    U"aux",  U"ne",    U"se",   U"par",  U"plus", U"ou",
    U"où",   U"être", U"été",  U"leur",  U"mais", U"ses",   U"je",   U"votre", U"vos", U"ces",
    U"cet",  U"peut", U"sans", U"entre", U"aussi"};

bool Listed(std::u32string_view word, const std::u32string_view* list, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (list[i] == word) return true;
  return false;
}

// The next character of UTF-8 text at `i` (moved past it), or U+FFFD for a
// byte that begins no whole sequence.
char32_t NextCharacter(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
  for (std::size_t k = 1; k < n; ++k) {
    const auto t = static_cast<unsigned char>(s[i + k]);
    if ((t & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (t & 0x3F);
  }
  i += n;
  return c;
}

bool IsCyrillic(char32_t c) { return c >= 0x0400 && c <= 0x04FF; }

bool IsLatin(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7);
}

// The lower case of a Latin letter of the three languages.
char32_t Lower(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7)) return c + 0x20;
  if (c == 0x0152) return 0x0153;  // Œ
  return c;
}

// The language whose letters only it has among the three: ä ö ü ß German,
// the French accents (é è ê à â ç ù û î ô ë ï œ) French.
int LanguageOfLetter(char32_t lower) {
  switch (lower) {
    case 0x00E4: case 0x00F6: case 0x00FC: case 0x00DF: return kDe;
    case 0x00E9: case 0x00E8: case 0x00EA: case 0x00E0: case 0x00E2: case 0x00E7:
    case 0x00F9: case 0x00FB: case 0x00EE: case 0x00F4: case 0x00EB: case 0x00EF: case 0x0153: return kFr;
    default: return -1;
  }
}

struct Reading {
  std::size_t cyrillic = 0;  // letters
  std::size_t latin = 0;
  std::size_t words = 0;     // Latin words
  std::array<std::size_t, kLatinLanguages> evidence{};  // words that speak for each language
};

Reading Read(std::string_view text) {
  Reading r;
  std::u32string word;
  int marked = -1;
  auto endWord = [&] {
    if (word.empty()) return;
    ++r.words;
    if (Listed(word, kEnglishWords, std::size(kEnglishWords))) ++r.evidence[kEn];
    if (Listed(word, kGermanWords, std::size(kGermanWords))) ++r.evidence[kDe];
    if (Listed(word, kFrenchWords, std::size(kFrenchWords))) ++r.evidence[kFr];
    if (marked >= 0) ++r.evidence[static_cast<std::size_t>(marked)];
    word.clear();
    marked = -1;
  };
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    const char32_t c = NextCharacter(text, i);
    // A sequence cut at the end of the sample says nothing.
    if (c == 0xFFFD && i == at + 1 && text.size() - at < 4) break;
    if (IsCyrillic(c)) {
      ++r.cyrillic;
      endWord();
    } else if (IsLatin(c)) {
      ++r.latin;
      const char32_t lower = Lower(c);
      if (int language = LanguageOfLetter(lower); language >= 0) marked = language;
      word += lower;
    } else {
      endWord();
    }
  }
  endWord();
  return r;
}

// The Latin language the words plainly speak for, or 0: at least three
// words for it, twice as many as for either other, and one word in ten of
// the text (running text has about four in ten).
unsigned short PlainLatinLanguage(const Reading& r) {
  std::size_t best = 0;
  for (std::size_t l = 1; l < kLatinLanguages; ++l)
    if (r.evidence[l] > r.evidence[best]) best = l;
  const std::size_t score = r.evidence[best];
  for (std::size_t l = 0; l < kLatinLanguages; ++l)
    if (l != best && score < 2 * r.evidence[l] + 1) return 0;
  if (score < 3 || score * 10 < r.words) return 0;
  return kLatinIds[best];
}

// The options that choose a direction, as short as the defaults allow
// (the target of a source alone is Russian, and English out of Russian).
std::string OptionsOf(const Direction& d) {
  std::string options = std::string("--from ") + CodeOfLanguage(d.source);
  const unsigned short defaultTarget = d.source == zq::kLangIdRussian ? zq::kLangIdEnglish : zq::kLangIdRussian;
  if (d.target != defaultTarget) options += std::string(" --to ") + CodeOfLanguage(d.target);
  return options;
}

}  // namespace

const char* NameOfLanguage(unsigned short id) {
  switch (id) {
    case zq::kLangIdEnglish: return "English";
    case zq::kLangIdGerman: return "German";
    case zq::kLangIdFrench: return "French";
    case zq::kLangIdRussian: return "Russian";
    default: return "";
  }
}

unsigned short GuessTextLanguage(std::string_view utf8) {
  const Reading r = Read(utf8);
  if (r.cyrillic > r.latin) return zq::kLangIdRussian;
  if (r.latin > r.cyrillic) return PlainLatinLanguage(r);
  return 0;
}

std::optional<LanguageMismatch> CheckTextLanguage(std::string_view utf8, const Direction& asked) {
  const Reading r = Read(utf8);
  LanguageMismatch m;
  if (asked.source == zq::kLangIdRussian) {
    if (r.latin <= r.cyrillic) return std::nullopt;
    if (const unsigned short language = PlainLatinLanguage(r)) {
      m.finding = std::string("the text seems to be ") + NameOfLanguage(language);
      m.fits = {language, zq::kLangIdRussian};
    } else {
      m.finding = "the text does not seem to be Russian";
      m.fits = {asked.target, asked.source};
    }
  } else if (r.cyrillic > r.latin) {
    m.finding = "the text seems to be Russian";
    m.fits = {zq::kLangIdRussian, asked.source};
  } else {
    const unsigned short language = r.latin > r.cyrillic ? PlainLatinLanguage(r) : 0;
    if (language == 0 || language == asked.source) return std::nullopt;
    m.finding = std::string("the text seems to be ") + NameOfLanguage(language);
    m.fits = {language, zq::kLangIdRussian};
  }
  m.options = OptionsOf(m.fits);
  return m;
}

std::string LanguageNote(const LanguageMismatch& mismatch, const Direction& asked, bool followed) {
  const Direction& d = followed ? mismatch.fits : asked;
  std::string note = mismatch.finding + "; translating from " + CodeOfLanguage(d.source) + " to " +
                     CodeOfLanguage(d.target);
  if (!followed) note += " as asked (" + mismatch.options + " fits the text; --switch-direction follows it)";
  return note;
}

}  // namespace ketrel
