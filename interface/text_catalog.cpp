/*
 * Looks up interface texts by number, in Windows-1251. Loaded UTF-8 lines of the form id=text or
 * dialog.control=text come first, then the compiled-in table or the caller's own text, then an
 * empty string, so Get does not return null. Loading from a file and from memory ends in the same
 * parser, which replaces both maps together or leaves both alone.
 */
#include "interface/text_catalog.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/cp_literal.h"
#include "platform/codepage_tables.h"

using namespace zq::literals;

namespace zqwin {

namespace {

struct BuiltInText {
  unsigned id;
  const char* text;
};

// The Russian texts, compiled in.
const BuiltInText kBuiltIn[] = {
    {kTextCodingOem, "oem"},
    {kTextCodingAnsi, "ansi"},
    {kTextCodingMac, "mac"},
    {kTextCodingKoi8, "koi8"},
    {kTextCodingIso, "iso"},
    {kTextCodingQwerty, "qwerty"},
    {kTextLanguageEnglish, "Английский"_w1251},
    {kTextLanguageFrench, "Французский"_w1251},
    {kTextLanguageGerman, "Немецкий"_w1251},
    {kTextLanguageRussian, "Русский"_w1251},
    {kTextCodingUnknown, "Неизвестная кодировка"_w1251},
    {kTextLanguageUnknown, "Неизвестный язык"_w1251},
    {kTextLanguageFarsi, "Фарси"_w1251},
    {kTextStatisticsCaption, "Статистика"_w1251},
};

// UTF-8 text as Windows-1251; a character the code page lacks becomes '?'.
std::string ToCp1251(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    char32_t ch = c;
    std::size_t n = 1;
    if (c >= 0xF0 && i + 3 < utf8.size()) {
      ch = (c & 0x07u) << 18 | (utf8[i + 1] & 0x3Fu) << 12 | (utf8[i + 2] & 0x3Fu) << 6 | (utf8[i + 3] & 0x3Fu);
      n = 4;
    } else if (c >= 0xE0 && i + 2 < utf8.size()) {
      ch = (c & 0x0Fu) << 12 | (utf8[i + 1] & 0x3Fu) << 6 | (utf8[i + 2] & 0x3Fu);
      n = 3;
    } else if (c >= 0xC0 && i + 1 < utf8.size()) {
      // The lead byte gives the length and each byte after it six bits: D0 90 becomes 0x10 << 6 |
      // 0x10 = U+0410, which is byte C0 in Windows-1251.
      ch = (c & 0x1Fu) << 6 | (utf8[i + 1] & 0x3Fu);
      n = 2;
    } else if (c >= 0x80) {
      ch = U'?';
    }
    i += n;
    int b = ch < 0x80 ? static_cast<int>(ch) : platform::UnicodeToCodePage(ch, 1251);
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

}  // namespace

const char* TextCatalog::BuiltIn(unsigned id) {
  for (const BuiltInText& t : kBuiltIn)
    if (t.id == id) return t.text;
  return nullptr;
}

bool TextCatalog::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  return Read(in);
}

bool TextCatalog::LoadText(std::string_view text) {
  std::istringstream in{std::string(text)};
  return Read(in);
}

// Parses into local maps and swaps them in at the end, so a text without one usable line fails and
// keeps the earlier entries. Lines that do not parse are skipped; of two with the same id the
// later wins.
bool TextCatalog::Read(std::istream& in) {
  std::map<unsigned, std::string> texts;
  std::map<unsigned long, std::string> controls;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    char* end = nullptr;
    unsigned long id = std::strtoul(line.c_str(), &end, 10);
    // For 12.34=OK the first number stops at the dot and the second must stop at the equals sign;
    // the key is 12 << 16 | 34 = 786466. The digit check is needed because strtoul would also take
    // blanks or a sign.
    if (*end == '.' && id <= 0xFFFFu && end != line.c_str() && end[1] >= '0' && end[1] <= '9') {
      unsigned long control = std::strtoul(end + 1, &end, 10);
      if (end == line.c_str() + eq && control <= 0xFFFFu) controls[id << 16 | control] = ToCp1251(line.substr(eq + 1));
      continue;
    }
    if (end != line.c_str() + eq || id > 0xFFFFu) continue;
    texts[static_cast<unsigned>(id)] = ToCp1251(line.substr(eq + 1));
  }
  if (texts.empty() && controls.empty()) return false;
  texts_.swap(texts);
  controls_.swap(controls);
  return true;
}

const char* TextCatalog::Control(unsigned dialog, unsigned control, const char* builtIn) const {
  if (auto it = controls_.find(static_cast<unsigned long>(dialog) << 16 | control); it != controls_.end())
    return it->second.c_str();
  return builtIn != nullptr ? builtIn : "";
}

// An empty loaded text still hides the built-in one. A loaded text is returned as a pointer into
// the map, good only until the next successful load.
const char* TextCatalog::Get(unsigned id) const {
  if (auto it = texts_.find(id); it != texts_.end()) return it->second.c_str();
  const char* b = BuiltIn(id);
  return b != nullptr ? b : "";
}

}  // namespace zqwin
