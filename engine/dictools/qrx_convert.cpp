// Entry conversions: what an input line or a source entry goes through
// before it becomes a dictionary entry.
//
// Letter Q replaces Latin look-alikes by the Russian letters (strrus): a
// headword typed with a Latin o in a Russian word is still found.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "common/char_class.h"
#include "common/codepage.h"
#include "common/cp_literal.h"
#include "common/misc_compare.h"
#include "common/translit.h"
#include "dictionary/dic_entry_convert.h"
#include "engine/dictools/qrx.h"
#include "platform/message_sink.h"
#include "platform/text_coding.h"

namespace {

constexpr unsigned char kSharpS = zq::cp1252(U'ß');

// The Windows-1251 codes that the Russian OEM-to-ANSI conversion makes of
// the German letters of code page 437, and the Windows-1252 letters meant.
struct GermanOemLetter {
  unsigned char from;
  unsigned char to;
};
constexpr GermanOemLetter kGermanOemLetters[] = {
    {0xC1, zq::cp1252(U'ü')}, {0xC4, zq::cp1252(U'ä')}, {0xCE, zq::cp1252(U'Ä')}, {0xD4, zq::cp1252(U'ö')},
    {0xD9, zq::cp1252(U'Ö')}, {0xDA, zq::cp1252(U'Ü')}, {0xF1, zq::cp1252(U'ß')},
};

bool StartsWithNoCase(const char* text, const char* prefix) {
  return text != nullptr && strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

// The end of an entry's headword: its last '*', or for a word combination
// ('$' after that '*') its first blank; an entry without '*' is all
// headword unless the pattern makes such entries invalid (null).
char* HeadwordEnd(char* text, const char* pattern) {
  char* lastStar = std::strrchr(text, '*');
  if (lastStar == nullptr) return pattern[0] == '-' ? nullptr : text + std::strlen(text);
  if (lastStar[1] == '$') {
    char* blank = std::strchr(text, ' ');
    return blank != nullptr && blank < lastStar ? blank : lastStar;
  }
  return lastStar;
}

// The text after the first '\' behind the last '*', for the conversions that
// also touch the source reference; null when there is none.
char* ReferenceAfter(char* text) {
  char* lastStar = std::strrchr(text, '*');
  if (lastStar == nullptr) return nullptr;
  char* slash = std::strchr(lastStar, '\\');
  return slash != nullptr ? slash + 1 : nullptr;
}

bool IsRussianList(const char* language) {
  return std::strcmp(language, "ENRU") == 0 || std::strcmp(language, "EN") == 0 || std::strcmp(language, "RU") == 0 ||
         std::strcmp(language, "RUEN") == 0;
}

}  // namespace

void CQRX::MapGermanOemLetters(char* text) {
  if (text == nullptr) return;
  for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p != 0; ++p)
    for (const GermanOemLetter& l : kGermanOemLetters)
      if (*p == l.from) {
        *p = l.to;
        break;
      }
}

char* CQRX::ConvertInputLine(short letter, char* out, char* in, const char* language) {
  if (out == nullptr || in == nullptr) return out;
  if (language == nullptr) language = "";
  if (GetOperation()->InCoding == 0) DicEntryOemToAnsi(in, in, language);
  if (out != in) std::memmove(out, in, std::strlen(in) + 1);
  char* text = out;
  switch (letter) {
    case 'A':
      if (std::strstr(text, "*$") == nullptr) zq_codr_create_spec_chars(text, text, language);
      break;
    case 'Q': {
      char* end = HeadwordEnd(text, entry_pattern);
      if (end == nullptr) break;
      const bool dollar = *end == ' ';
      const char saved = *end;
      *end = '\0';
      strrus(text, '\0');
      *end = saved;
      if (!dollar)
        if (char* ref = ReferenceAfter(text)) strrus(ref, '\0');
      break;
    }
    case 'T':
    case 'B': {
      char* end = HeadwordEnd(text, entry_pattern);
      if (end == nullptr) break;
      const std::size_t n = static_cast<std::size_t>(end - text);
      const std::string before(text, n);
      const bool german = StartsWithNoCase(language, "DE");
      const bool russian = StartsWithNoCase(language, "RU");
      bool changed = false;
      for (std::size_t i = 0; i < n && (german || russian); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (german && c != kSharpS && isansiupper(c)) {
          c = toansilower(c);
          changed = true;
        }
        if (c != kSharpS && zq_codr_is_spec_char(c, language) != 0) {
          c = zq_codr_base_member(c, language);
          changed = true;
        }
        text[i] = static_cast<char>(c);
      }
      if (changed && letter == 'T') {
        // The headword as it was goes behind two backslashes.
        std::size_t length = std::strlen(text);
        if (length + 2 + n < zq::kQrxLineSize) {
          std::memcpy(text + length, "\\\\", 2);
          std::memcpy(text + length + 2, before.data(), n);
          text[length + 2 + n] = '\0';
        }
      }
      break;
    }
    case 'L': {
      if (!StartsWithNoCase(language, "DE")) break;
      char* end = HeadwordEnd(text, entry_pattern);
      if (end == nullptr) break;
      const bool dollar = *end == ' ';
      const char saved = *end;
      *end = '\0';
      MapGermanOemLetters(text);
      *end = saved;
      if (!dollar)
        if (char* ref = ReferenceAfter(text); ref != nullptr && *ref != '\\') MapGermanOemLetters(ref);
      break;
    }
    default:
      break;
  }
  return out;
}

char* CQRX::ConvertEntryCoding(short letter, const char* in, char* out, const char* language) {
  if (out == nullptr) return out;
  if (in == nullptr) {
    out[0] = '\0';
    return out;
  }
  if (language == nullptr) language = "";
  const tag_OperationMessage* op = GetOperation();
  const bool russian = IsRussianList(language);
  if (op->InCoding == 1 && op->OutCoding == 0) {
    if (russian)
      strruansitooem(in, out);
    else if (letter == 'O')
      DicEntryAnsiToOem(in, out, language);
    else
      stransitooem(in, out);
  } else if (op->InCoding == 0 && op->OutCoding == 1) {
    if (russian)
      strruoemtoansi(in, out);
    else if (letter == 'O')
      DicEntryOemToAnsi(in, out, language);
    else
      stroemtoansi(in, out);
  } else if (out != in) {
    std::memmove(out, in, std::strlen(in) + 1);
  }
  return out;
}

// ---- Text in UTF-8 ----

using namespace zq::literals;

namespace {

// The code page of a language's text in the dictionaries: 1252 for German
// and French, 1251 for English and Russian.
int CodePageOfLanguage(const char* two) {
  return (two[0] == 'D' && two[1] == 'E') || (two[0] == 'F' && two[1] == 'R') ? 1252 : 1251;
}

// A byte of a word: a letter, a digit, or any byte of a character beyond
// ASCII; what separates words (blanks, the entry's marks) is ASCII.
bool WordByte(unsigned char c) {
  return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '\'';
}

// UTF-8 text as a message (Windows-1251) shows it: each character the
// code page lacks as its numeric reference (na&#239;ve), never as a
// nearest letter that would hide which one it was.
std::string Shown(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    const std::string_view one = utf8.substr(i, n);
    std::string converted;
    if (platform::AppendInCodePage(converted, one, 1251, platform::Unmapped::kQuestionMark).replaced == 0 &&
        converted.size() == 1) {
      out += converted;
    } else {
      std::uint32_t cp = n == 1 ? b : b & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
      for (std::size_t k = 1; k < one.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(one[k]) & 0x3F);
      out += "&#" + std::to_string(cp) + ";";
    }
    i += n;
  }
  return out;
}

}  // namespace

bool CQRX::LineFromUtf8(std::string& line) {
  const bool named = GetOperation()->InCoding == zq::kQrxUtf8Coding;
  bool wide = false;
  for (const char c : line) wide = wide || static_cast<unsigned char>(c) >= 0x80;
  // ASCII reads the same in every coding.
  if (!wide) return true;
  std::string converted;
  if (platform::AppendInCodePage(converted, line, 1251, platform::Unmapped::kQuestionMark).invalid > 0) {
    // Not UTF-8: 8-bit text as the coding says, unless it says UTF-8.
    if (!named) return true;
    std::string text(line.size() + 200, '\0');
    std::string shown;
    platform::AppendInCodePage(shown, line, 1251);
    std::snprintf(text.data(), text.size(),
                  Text("The line \"%s\" is not UTF-8; nothing was written.",
                       "Строка \"%s\" не в кодировке UTF-8; ничего не записано."_w1251),
                  shown.c_str());
    ShowMessage(text.c_str(), platform::kMbOk, -1);
    reported_ = true;
    return false;
  }
  const int source = CodePageOfLanguage(language_);
  const int target = std::strlen(language_) >= 4 ? CodePageOfLanguage(language_ + 2) : source;
  const std::size_t star = line.find('*');
  converted.clear();
  for (std::size_t i = 0; i < line.size();) {
    const int codePage = i < star ? source : target;
    std::size_t j = i;
    while (j < line.size() && j != star && WordByte(static_cast<unsigned char>(line[j]))) ++j;
    if (j == i) {
      converted += line[i++];
      continue;
    }
    const std::string_view word(line.data() + i, j - i);
    if (platform::AppendInCodePage(converted, word, codePage, platform::Unmapped::kQuestionMark).replaced > 0) {
      const std::string shown = Shown(word);
      std::string text(shown.size() + 300, '\0');
      std::snprintf(text.data(), text.size(),
                    Text("The word \"%s\" has a letter that Windows-%d, the code page of the dictionary, lacks; "
                         "nothing was written.",
                         "В слове \"%s\" есть буква, которой нет в кодовой странице словаря Windows-%d; ничего не записано."_w1251),
                    shown.c_str(), codePage);
      ShowMessage(text.c_str(), platform::kMbOk, -1);
      reported_ = true;
      return false;
    }
    i = j;
  }
  line = std::move(converted);
  return true;
}
