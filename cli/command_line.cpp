#include "cli/command_line.h"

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

const char* CodeOfLanguage(unsigned short id) {
  for (const LanguageCode& l : kLanguages)
    if (l.id == id) return l.code;
  return "?";
}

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

// The German or French source written as one argument with a blank, like
// the engine's own "-L RU": the language, or 0 for any other argument.
unsigned short OldSourceOption(const char* a) {
  if ((a[0] != '-' && a[0] != '/') || a[1] != 'L' || a[2] != ' ') return 0;
  if (std::strcmp(a + 3, "DE") == 0) return zq::kLangIdGerman;
  if (std::strcmp(a + 3, "FR") == 0) return zq::kLangIdFrench;
  return 0;
}

}  // namespace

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
    if (unsigned short id = OldSourceOption(a)) {
      options.from = id;
      continue;
    }
    const bool from = std::strncmp(a, "--from", 6) == 0 && (a[6] == '\0' || a[6] == '=');
    const bool to = std::strncmp(a, "--to", 4) == 0 && (a[4] == '\0' || a[4] == '=');
    if (!from && !to) {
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
