#pragma once

// The library's texts by string id: the Russian ones compiled in, and those
// of a catalogue file that the profile names for another interface language
// (one "id=text" or "dialog.control=text" line each, UTF-8, '#' starts a comment), read as data and
// kept in Windows-1251 as the dialogs show them. A text the catalogue lacks
// comes from the built-in ones.

#include <istream>
#include <map>
#include <string>
#include <string_view>

#include "interface/zqwin_api.h"

namespace zqwin {

// String ids of the texts the library looks up.
enum TextId : unsigned {
  kTextCodingOem = 2500,
  kTextCodingAnsi = 2501,
  kTextCodingMac = 2502,
  kTextCodingKoi8 = 2503,
  kTextCodingIso = 2504,
  kTextCodingQwerty = 2505,
  kTextLanguageEnglish = 32790,
  kTextLanguageFrench = 32791,
  kTextLanguageGerman = 32793,
  kTextLanguageRussian = 32795,
  kTextCodingUnknown = 32797,
  kTextLanguageUnknown = 32798,
  kTextLanguageFarsi = 32799,
  kTextStatisticsCaption = 114,
};

class ZQWIN_API TextCatalog {
 public:
  // Reads a catalogue file; false (and the built-in texts stay) when it
  // cannot be read or holds no text.
  bool Load(const std::string& path);
  // The same from the text of a catalogue (a program that carries its own).
  bool LoadText(std::string_view text);
  void Unload() {
    texts_.clear();
    controls_.clear();
  }
  bool loaded() const { return !texts_.empty() || !controls_.empty(); }
  // The text of the id (Windows-1251): the catalogue's, else the built-in
  // one, else an empty text.
  const char* Get(unsigned id) const;

  // The built-in text of the id, or null.
  static const char* BuiltIn(unsigned id);
  // The caption of a dialog's control: the catalogue's line
  // "dialog.control=text", else the dialog's built-in caption given here.
  const char* Control(unsigned dialog, unsigned control, const char* builtIn) const;

 private:
  bool Read(std::istream& in);
  std::map<unsigned, std::string> texts_;
  std::map<unsigned long, std::string> controls_;
};

}  // namespace zqwin
