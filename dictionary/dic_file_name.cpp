/*
 * Works out a dictionary's kind and language from its file name alone, without touching the file.
 * DicDefineLangType upper-cases a copy of the name, picks the kind by the extension and passes the
 * copy to one or both of the code searches, which share FindCode.
 */
#include "dictionary/dic_file_name.h"

#include <cstring>
#include <string>
#include <string_view>

#include "common/char_class.h"

namespace {

// The '.' is part of each code, so a match must stand right before a dot. The order decides when
// several codes match.
constexpr std::string_view kPairCodes[] = {"ENRU.", "RUEN.", "FRRU.", "RUFR.", "DERU.", "RUDE."};
constexpr std::string_view kLanguageCodes[] = {"RU.", "EN.", "FR.", "DE."};

// The first code of the list found in the name, without its '.', copied
// into language.
template <std::size_t N>
char* FindCode(const char* name, char* language, const std::string_view (&codes)[N]) {
  if (name == nullptr || language == nullptr) return nullptr;
  const std::string_view text(name);
  for (std::string_view code : codes) {
    if (text.find(code) == std::string_view::npos) continue;
    // Leaves out the '.', so a pair code fills 4 bytes and the NUL the fifth.
    const std::size_t n = code.size() - 1;
    std::memcpy(language, code.data(), n);
    language[n] = '\0';
    return language;
  }
  return nullptr;
}

}  // namespace

short DicDefineLangType(const char* name, char* language, char* kind) {
  if (language != nullptr) std::memset(language, 0, 5);
  if (kind != nullptr) std::memset(kind, 0, 2);
  if (name == nullptr) return 0;
  // The whole name, however long: a cut copy would lose the extension.
  std::string upper(name);
  // The cast keeps bytes above 127 from becoming negative.
  for (char& c : upper) c = static_cast<char>(__toupper(static_cast<unsigned char>(c)));
  const std::size_t dot = upper.rfind('.');
  if (dot == std::string::npos) return 0;
  const std::string_view extension = std::string_view(upper).substr(dot + 1);

  char found[5] = {};
  char letter = 0;
  if (extension == "DIC") {
    letter = 'C';
    DicDefineLang(upper.c_str(), found);
  } else if (extension == "DIS" || extension == "DIH" || extension == "DIG") {
    letter = extension[2];
    DicDefineSpLang(upper.c_str(), found);
  } else if (extension == "DIT") {
    letter = 'T';
    // Pairs go first because a name such as XENRU.DIT also contains "RU." and would otherwise give
    // RU.
    if (DicDefineLang(upper.c_str(), found) == nullptr) DicDefineSpLang(upper.c_str(), found);
  } else {
    return 0;
  }
  // found starts zeroed, so a name without a code gives an empty language.
  if (language != nullptr) std::memcpy(language, found, sizeof found);
  if (kind != nullptr) kind[0] = letter;
  return 1;
}

char* DicDefineLang(const char* name, char* language) { return FindCode(name, language, kPairCodes); }

char* DicDefineSpLang(const char* name, char* language) { return FindCode(name, language, kLanguageCodes); }
