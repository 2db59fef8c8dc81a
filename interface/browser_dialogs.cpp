/*
 * Holds the state of four browser dialogs in plain members: Controls builds a new control list
 * from that state on each call, and OnEvent changes the state or refuses the event. The view
 * settings and the word list read their stored values once, in the constructor, and work on that
 * copy. Nothing is written back until OnOk, so a dialog that is dropped or cancelled leaves the
 * stored values as they were.
 */
#include "interface/browser_dialogs.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>

#include "common/cp_literal.h"
#include "interface/file_chooser.h"
#include "platform/settings_store.h"

using namespace zq::literals;

namespace zqwin {

namespace {

DialogControl Make(int id, ControlKind kind, const std::string& caption, const std::string& value, bool enabled = true) {
  DialogControl c;
  c.id = id;
  c.kind = kind;
  c.caption = caption;
  c.value = value;
  c.enabled = enabled;
  return c;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Bytes are compared as unsigned, since with a signed char the Cyrillic and UTF-8 bytes from 0x80
// up would be negative and count as control characters.
bool HasControl(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20) return true;
  return false;
}

constexpr int kWordList = 1019;
constexpr std::size_t kMaxWord = 255;

}  // namespace

// ---- Open an address ----

std::vector<DialogControl> OpenAddressDialog::Controls() const {
  DialogControl a = Make(1000, ControlKind::kEdit, "", address_);
  a.maxLength = 2047;
  return {a, Make(3, ControlKind::kButton, "...", "")};
}

bool OpenAddressDialog::Browse(const FileChooser& chooser, const std::string& name) {
  auto path = chooser.Choose(name);
  // A refused name leaves the earlier address in place.
  if (!path) return false;
  address_ = "file://" + *path;
  return true;
}

bool OpenAddressDialog::OnEvent(const DialogEvent& e) {
  if (e.id == 1000) {
    address_ = e.value;
    return true;
  }
  // Browse: the host shows the chooser and answers with Browse().
  return e.id == 3;
}

std::string OpenAddressDialog::Validate() {
  if (address_.empty()) return "No address";
  if (HasControl(address_)) return "The address holds a control character";
  return {};
}

// ---- The translation result ----

std::vector<DialogControl> TranslationResultDialog::Controls() const {
  return {Make(1007, ControlKind::kMultiLineEdit, "", result_), Make(kIdOk, ControlKind::kButton, "OK", "")};
}

// ---- View settings ----

ViewSettingsDialog::ViewSettingsDialog(platform::SettingsStore& settings, long current) : settings_(settings) {
  long language = settings.GetNumber("View", "Language", current);
  // A language number other than 1031 or 1033 falls to 0, so a stored 1036 shows as Russian. The
  // splitter works alike: 2 is one pane, 1 is columns, and other values give two panes in rows.
  language_ = language == 1031 ? 2 : language == 1033 ? 1 : 0;
  long splitter = settings.GetNumber("View", "Splitter", 0);
  onePane_ = splitter == 2;
  columns_ = splitter == 1;
}

std::vector<DialogControl> ViewSettingsDialog::Controls() const {
  auto radio = [](int id, const char* caption, bool on, bool enabled = true) {
    return Make(id, ControlKind::kCheck, caption, on ? "1" : "0", enabled);
  };
  // Each group is derived from the members, so two of its buttons can't be marked at once. With
  // one pane both orientation buttons are unmarked and disabled.
  return {radio(1001, "Две панели", !onePane_),
          radio(1002, "Одна панель", onePane_),
          radio(1003, "Одна над другой", !onePane_ && !columns_, !onePane_),
          radio(1004, "Рядом", !onePane_ && columns_, !onePane_),
          radio(1005, "Русский", language_ == 0),
          radio(1006, "English", language_ == 1),
          radio(1007, "Deutsch", language_ == 2)};
}

bool ViewSettingsDialog::OnEvent(const DialogEvent& e) {
  // Radio buttons: a click (or a change to "1") chooses; "0" alone does not.
  if (e.kind == EventKind::kChange && e.value != "1") return false;
  switch (e.id) {
    // Going to two panes starts again with rows, so columns must be chosen after it, not before.
    case 1001: onePane_ = false; columns_ = false; return true;
    case 1002: onePane_ = true; return true;
    case 1003: columns_ = false; return true;
    case 1004: columns_ = true; return true;
    // The ids follow the order of the language indexes, 1006 giving 1, and OnOk uses the same
    // index into its table of language numbers. The three must stay in step.
    case 1005: case 1006: case 1007: language_ = e.id - 1005; return true;
    default: return false;
  }
}

void ViewSettingsDialog::OnOk() {
  static const long languages[3] = {1049, 1033, 1031};
  // A failed language write skips the splitter write, and the error text is taken right after the
  // failure.
  if (!settings_.SetNumber("View", "Language", languages[language_]) ||
      !settings_.SetNumber("View", "Splitter", onePane_ ? 2 : columns_ ? 1 : 0))
    Fail(std::string("Настройки не записаны: "_w1251) + std::strerror(settings_.lastError()));
}

// ---- Non-translatable words ----

NonTranslatableDialog::NonTranslatableDialog(NonTranslatableWords words, const std::string& preselect)
    : words_(std::move(words)) {
  // Without a path function, or with a file that can't be opened, the list starts empty.
  if (words_.file) {
    std::ifstream in(words_.file(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      // The carriage return goes before the test for an empty line; otherwise a blank line ending
      // in "\r\n" would be kept as a word instead of ending the list.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) break;
      // A longer line is cut where the list's field ends.
      if (line.size() > kMaxWord) line.resize(kMaxWord);
      list_.push_back(line);
    }
  }
  if (!preselect.empty() && !HasControl(preselect)) {
    auto it = std::find_if(list_.begin(), list_.end(), [&](const std::string& w) { return EqualNoCase(w, preselect); });
    if (it == list_.end()) {
      list_.push_back(preselect.substr(0, kMaxWord));
      // The iterator is taken anew because push_back may move the elements and leave the old one
      // invalid.
      it = list_.end() - 1;
    }
    selected_ = static_cast<int>(it - list_.begin());
  }
}

std::string NonTranslatableDialog::Caption() const { return "Исключения:"_w1251; }

std::vector<DialogControl> NonTranslatableDialog::Controls() const {
  DialogControl l = Make(kWordList, ControlKind::kList, "Исключения:"_w1251,
                         selected_ >= 0 ? list_[static_cast<std::size_t>(selected_)] : "");
  l.items = list_;
  l.maxLength = static_cast<int>(kMaxWord);
  return {l};
}

bool NonTranslatableDialog::EditSelected(const std::string& text) {
  // A refused text leaves the list and the selection untouched, so the caller can offer the edit
  // again.
  if (selected_ < 0 || text.empty() || text.size() > kMaxWord || HasControl(text)) return false;
  list_[static_cast<std::size_t>(selected_)] = text;
  return true;
}

bool NonTranslatableDialog::AddWord(const std::string& text) {
  if (text.empty() || text.size() > kMaxWord || HasControl(text)) return false;
  list_.push_back(text);
  selected_ = static_cast<int>(list_.size()) - 1;
  return true;
}

bool NonTranslatableDialog::RemoveSelected() {
  if (selected_ < 0) return false;
  list_.erase(list_.begin() + selected_);
  // The selection stays at the same index, now the following word. After the last word is removed
  // it steps back by one, and an emptied list gives 0 - 1 = -1, the value for no selection.
  if (selected_ >= static_cast<int>(list_.size())) selected_ = static_cast<int>(list_.size()) - 1;
  return true;
}

bool NonTranslatableDialog::OnEvent(const DialogEvent& e) {
  if (e.id != kWordList) return false;
  if (e.kind == EventKind::kSelect) {
    selected_ = static_cast<int>(std::find(list_.begin(), list_.end(), e.value) - list_.begin());
    return true;
  }
  // A change edits the selected entry, or adds one when none is selected.
  if (e.kind == EventKind::kChange) return selected_ >= 0 ? EditSelected(e.value) : AddWord(e.value);
  return false;
}

void NonTranslatableDialog::OnOk() {
  // The old words are cleared first, or those removed in the dialog would remain beside the ones
  // added below. Both callbacks are optional, and calling an empty std::function would throw.
  if (words_.removeAll) words_.removeAll();
  if (words_.add)
    for (const std::string& w : list_) words_.add(w);
}

}  // namespace zqwin
