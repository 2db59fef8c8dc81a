#include "cli/command_line.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "common/language.h"

namespace ketrel {

namespace {

struct LanguageCode {
  const char* code;
  unsigned short id;
};
constexpr LanguageCode kLanguages[] = {
    {"en", zq::kLangIdEnglish}, {"de", zq::kLangIdGerman}, {"fr", zq::kLangIdFrench}, {"ru", zq::kLangIdRussian}};

// The six directions, in the order the help and the messages list them.
constexpr Direction kDirections[] = {
    {zq::kLangIdEnglish, zq::kLangIdRussian}, {zq::kLangIdRussian, zq::kLangIdEnglish},
    {zq::kLangIdGerman, zq::kLangIdRussian},  {zq::kLangIdRussian, zq::kLangIdGerman},
    {zq::kLangIdFrench, zq::kLangIdRussian},  {zq::kLangIdRussian, zq::kLangIdFrench}};

std::string DirectionList() {
  std::string list;
  for (const Direction& d : kDirections) {
    if (!list.empty()) list += ", ";
    list += std::string(CodeOfLanguage(d.source)) + "-" + CodeOfLanguage(d.target);
  }
  return list;
}

// The source language written as one argument with a blank, "-L RU",
// "-L EN", "-L DE" or "-L FR": the language, or 0 for any other argument.
// The engine's parser takes the first two itself, but only as a source
// half that leaves the target as it was ("-L RU" over English to Russian
// would be Russian to Russian): the program makes a direction of each.
unsigned short OldSourceOption(const char* a) {
  if ((a[0] != '-' && a[0] != '/') || a[1] != 'L' || a[2] != ' ') return 0;
  for (const LanguageCode& l : kLanguages)
    if (a[3] == std::toupper(static_cast<unsigned char>(l.code[0])) &&
        a[4] == std::toupper(static_cast<unsigned char>(l.code[1])) && a[5] == '\0')
      return l.id;
  return 0;
}

// The letters that begin an option of the engine's parser after '-'.
constexpr char kEngineOptionStarts[] = "/#$<>{}?@ABCDEFGHIJLMNOPQRSTUWX\\";

bool IsEngineOption(const char* a) {
  if (a[0] != '-' || a[1] == '\0') return true;  // a file, or "-" for standard input
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(a[1])));
  return std::strchr(kEngineOptionStarts, c) != nullptr;
}

// The coding name of -FI:name or -FO:name (any one separator), or null.
const char* CodingArgument(const char* a) {
  if ((a[0] != '-' && a[0] != '/') || (a[1] != 'F' && a[1] != 'f')) return nullptr;
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(a[2])));
  if ((c != 'I' && c != 'O') || a[3] == '\0') return nullptr;
  // A path that begins with /fi or /fo is the engine's to tell apart.
  if (a[0] == '/' && a[3] != ':' && a[3] != '=') return nullptr;
  return a + 4;
}

// Digits only, at least one.
bool IsNumber(const char* s) {
  if (*s == '\0') return false;
  for (; *s != '\0'; ++s)
    if (*s < '0' || *s > '9') return false;
  return true;
}

}  // namespace

const char* CodeOfLanguage(unsigned short id) {
  for (const LanguageCode& l : kLanguages)
    if (l.id == id) return l.code;
  return "?";
}

int CodingOfName(const char* name) {
  struct Named {
    const char* name;
    int coding;
  };
  static constexpr Named kCodings[] = {{"oem", 0}, {"ansi", 1},   {"mac", 2},  {"koi8", 3},
                                       {"iso", 4}, {"qwerty", 5}, {"html", 6}, {"utf8", 7}};
  for (const Named& c : kCodings)
    if (::strcasecmp(name, c.name) == 0) return c.coding;
  return -1;
}

unsigned short LanguageOfCode(const char* code) {
  for (const LanguageCode& l : kLanguages)
    if (::strcasecmp(code, l.code) == 0) return l.id;
  return 0;
}

bool ParseProgramOptions(int argc, char** argv, ProgramOptions& options, std::string& error) {
  bool filesOnly = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (filesOnly) {
      options.engineArguments.push_back(a);
      continue;
    }
    if (std::strcmp(a, "--") == 0) {
      filesOnly = true;
      options.engineArguments.push_back(a);
      continue;
    }
    if (std::strcmp(a, "--help") == 0) {
      options.help = true;
      continue;
    }
    if (std::strcmp(a, "--dump-words") == 0) {
      options.dumpWords = true;
      continue;
    }
    if (std::strcmp(a, "--lines") == 0) {
      options.lines = true;
      continue;
    }
    if (std::strcmp(a, "--switch-direction") == 0) {
      options.switchDirection = true;
      continue;
    }
    // -j takes a number, joined or as the next argument; the engine's -J
    // (with a value after ':') is another option.
    if (std::strcmp(a, "-j") == 0 || std::strcmp(a, "--jobs") == 0 || std::strncmp(a, "--jobs=", 7) == 0 ||
        (a[0] == '-' && a[1] == 'j' && IsNumber(a + 2))) {
      const char* value = a[1] == 'j' ? (a[2] != '\0' ? a + 2 : nullptr) : (a[6] == '=' ? a + 7 : nullptr);
      if (value == nullptr) {
        if (i + 1 >= argc) {
          error = std::string(a) + " needs a number of threads";
          return false;
        }
        value = argv[++i];
      }
      if (!IsNumber(value) || std::strlen(value) > 4 || std::atoi(value) > kMaxJobs) {
        error = std::string("-j takes a number of threads from 0 to ") + std::to_string(kMaxJobs) + ", not \"" +
                value + "\"";
        return false;
      }
      options.jobs = std::atoi(value);
      continue;
    }
    if (unsigned short id = OldSourceOption(a)) {
      options.from = id;
      continue;
    }
    const bool from = std::strncmp(a, "--from", 6) == 0 && (a[6] == '\0' || a[6] == '=');
    const bool to = std::strncmp(a, "--to", 4) == 0 && (a[4] == '\0' || a[4] == '=');
    if (!from && !to) {
      if ((a[0] == '-' && a[1] == '-') || !IsEngineOption(a)) {
        error = std::string("unknown option ") + a + " (ketrel --help lists them)";
        return false;
      }
      if (const char* name = CodingArgument(a); name != nullptr && CodingOfName(name) < 0) {
        error = std::string("unknown coding \"") + name + "\" in " + a +
                " (ansi, oem, mac, koi8, iso, qwerty, html, utf8)";
        return false;
      }
      options.engineArguments.push_back(a);
      continue;
    }
    const char* name = from ? "--from" : "--to";
    const char* value = std::strchr(a, '=');
    if (value != nullptr) {
      ++value;
    } else if (i + 1 < argc) {
      value = argv[++i];
    } else {
      error = std::string(name) + " needs a language: en, de, fr or ru";
      return false;
    }
    unsigned short id = LanguageOfCode(value);
    if (id == 0) {
      error = std::string("unknown language for ") + name + ": \"" + value + "\" (en, de, fr or ru)";
      return false;
    }
    (from ? options.from : options.to) = id;
  }
  return true;
}

bool ChooseDirection(const ProgramOptions& options, Direction& direction, std::string& error) {
  Direction d{options.from, options.to};
  if (d.source == 0 && d.target == 0) d = {zq::kLangIdEnglish, zq::kLangIdRussian};
  if (d.source == 0) d.source = d.target == zq::kLangIdRussian ? zq::kLangIdEnglish : zq::kLangIdRussian;
  if (d.target == 0) d.target = d.source == zq::kLangIdRussian ? zq::kLangIdEnglish : zq::kLangIdRussian;
  for (const Direction& known : kDirections) {
    if (known.source == d.source && known.target == d.target) {
      direction = d;
      return true;
    }
  }
  error = std::string("no direction from ") + CodeOfLanguage(d.source) + " to " + CodeOfLanguage(d.target) +
          "; the directions are " + DirectionList();
  return false;
}

}  // namespace ketrel
