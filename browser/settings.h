#pragma once

// The browser's per-user settings: the translation group (direction,
// interactive mode, automatic translation), the view group (layout of the
// panes, interface language, zoom) and the typed-address history, all kept
// in one settings file of the configuration folder, so that a restart finds
// them as they were left.

#include <string>
#include <vector>

#include "automation/itranslator.h"
#include "platform/settings_store.h"

namespace ketrel::browser {

// The six directions, by their index in the direction commands.
struct Direction {
  std::uint16_t from;
  std::uint16_t to;
  const char* name;  // shown in the status bar
};
inline constexpr int kDirectionCount = 6;
const Direction& DirectionAt(int index);
// The index of a language pair; a pair that is none of the six counts as
// English to Russian (1).
int DirectionIndex(int from, int to);

struct TranslateSettings {
  TUNING tuning{1033, 1049, -1, 0, 0, 0, 0, 0, 0};
  bool autoTranslate = false;

  // Reads every value (a missing one gives its default) and writes the
  // defaults of a group seen for the first time. A stored pair that is not
  // one of the six directions is read as English to Russian, so the engine
  // is never handed languages it has no pair for.
  void Load(platform::SettingsStore& store);
  bool Save(platform::SettingsStore& store) const;
  int DirectionIndexNow() const { return DirectionIndex(tuning.InLanguage, tuning.OutLanguage); }
  void SetDirection(int index);
};

// The interface language a user without a setting gets, from the locale
// (LC_ALL, LC_MESSAGES, LANG, the first one set): Russian for a Russian
// locale or none (C, POSIX), English for any other.
int LocaleLanguage();
// Whether an interface language (a Windows language id) is shown in
// English: Russian is the interface's own, English every other.
inline bool EnglishInterface(int language) { return language != 1049; }

struct ViewSettings {
  int language = LocaleLanguage();  // interface language
  int splitter = 0;     // 0 two rows, 1 two columns, 2 the translated pane alone
  int scrollOrig = 1;
  int scrollTrans = 1;
  int zoom = 2;         // 0 largest ... 4 smallest, as the font-size commands number them
  // The address Search sends the words to: "%s" stands for them (encoded).
  std::string searchPage = kDefaultSearchPage;
  static constexpr const char* kDefaultSearchPage = "https://html.duckduckgo.com/html/?q=%s";
  // The search page with the words put in; empty when the page is no web
  // address or has no place for the words.
  std::string SearchAddress(const std::string& words) const;
  int translatePre = 0; // 1: preformatted blocks are prose, translated line by line

  // A group never saved leaves the values in memory (the language, the
  // locale's); values out of range read as their defaults.
  void Load(const platform::SettingsStore& store);
  bool Save(platform::SettingsStore& store) const;
};

// How a pane is printed: the paper, its orientation and the margins, as
// the Page setup dialog sets them and the print of a pane takes them.
struct PageSetup {
  static constexpr const char* kPapers[] = {"A4", "A5", "Letter", "Legal"};
  std::string paper = "A4";
  bool landscape = false;
  int margins[4] = {15, 15, 15, 15};  // top, right, bottom, left, in millimetres (0 to 100)

  // Values out of range read as their defaults.
  void Load(const platform::SettingsStore& store);
  bool Save(platform::SettingsStore& store) const;
};

// Typed addresses, newest first, as the address box offers them.
class TypedHistory {
 public:
  static constexpr std::size_t kMax = 25;
  // The longest address kept, in bytes.
  static constexpr std::size_t kMaxLength = 255;
  void Load(const platform::SettingsStore& store);
  // Adds an address the user typed and confirmed: blanks around it go,
  // "http://" goes in front of one without a scheme, and it is cut to
  // kMaxLength bytes (before a character, never inside one); a local path
  // (with '\'), a text with a control character or not in UTF-8, or an
  // address already listed (case aside) is not added. The list is written
  // back in order.
  // Returns the address as listed, or empty when nothing was added.
  std::string Add(const std::string& typed, platform::SettingsStore& store);
  // The first listed address that begins with the typed text (with
  // "http://" put in front as Add does), case aside; -1 when none.
  int Complete(const std::string& typed) const;
  const std::vector<std::string>& items() const { return items_; }

  // The text as the box completes and lists it: with a scheme in front.
  static std::string WithScheme(const std::string& typed);

 private:
  std::vector<std::string> items_;
};

}  // namespace ketrel::browser
