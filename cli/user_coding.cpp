#include "cli/user_coding.h"

#include <langinfo.h>
#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sealed_text.h"

namespace ketrel {

namespace {

// A character-set name reduced to its letters and digits in upper case:
// "utf-8", "UTF8" and "Utf_8" are one name.
std::string Folded(const char* name) {
  std::string folded;
  for (const char* p = name; *p != '\0'; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) folded += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  return folded;
}

}  // namespace

int CodingOfCharacterSet(const char* codeset) {
  if (codeset == nullptr) return 7;
  const std::string name = Folded(codeset);
  struct Named {
    const char* name;
    int coding;
  };
  static constexpr Named kSets[] = {
      {"UTF8", 7},       {"KOI8R", 3},      {"ISO88595", 4},    {"CP1251", 1},    {"WINDOWS1251", 1},
      {"CP1252", 1},     {"WINDOWS1252", 1}, {"ISO88591", 1},   {"ISO885915", 1}, {"CP866", 0},
      {"IBM866", 0},     {"CP850", 0},      {"IBM850", 0},      {"MACCYRILLIC", 2}};
  for (const Named& s : kSets)
    if (name == s.name) return s.coding;
  return 7;
}

int LocaleCoding() { return CodingOfCharacterSet(::nl_langinfo(CODESET)); }

bool LocaleWantsRussian() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') return ::strncasecmp(value, "ru", 2) == 0;
  }
  return false;
}

CopyOutcome CopyInput(std::FILE* in, std::FILE* out, int codePage, InputCounts& counts) {
  char buffer[1 << 16];
  std::string pending, converted;
  bool inWord = false;
  std::size_t offset = 0;  // of the buffer's first byte in the input
  for (;;) {
    std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
    for (std::size_t i = 0; i < n; ++i) {
      const bool blank = std::isspace(static_cast<unsigned char>(buffer[i])) != 0;
      if (!blank && !inWord) ++counts.words;
      inWord = !blank;
    }
    const bool end = n < sizeof buffer;
    if (end && std::ferror(in)) return CopyOutcome::kReadFailed;
    if (codePage == 0) {
      if (out != nullptr && n > 0 && std::fwrite(buffer, 1, n, out) != n) return CopyOutcome::kWriteFailed;
    } else {
      // A character cut at the buffer's end waits for the next buffer.
      pending.append(buffer, n);
      converted.clear();
      std::size_t left = 0;
      // A word the code page cannot write goes in sealed, and comes out as
      // it was written; the last word waits for the rest of it.
      platform::Utf8Counts c = platform::AppendSealed(converted, pending, codePage, end ? nullptr : &left);
      if (c.invalid > 0 && counts.invalid == 0) counts.firstInvalid = offset + c.firstInvalid;
      counts.invalid += c.invalid;
      counts.replaced += c.replaced;
      offset += pending.size() - left;
      pending.erase(0, pending.size() - left);
      if (!converted.empty() && std::fwrite(converted.data(), 1, converted.size(), out) != converted.size())
        return CopyOutcome::kWriteFailed;
    }
    if (end) break;
  }
  return out == nullptr || std::fflush(out) == 0 ? CopyOutcome::kCopied : CopyOutcome::kWriteFailed;
}

}  // namespace ketrel
