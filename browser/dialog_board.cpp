// The open dialogs of the browser's pages and the file chooser among them.

#include "browser/dialog_board.h"

#include <algorithm>
#include <sstream>

#include "interface/file_chooser.h"

namespace ketrel::browser {
namespace {

using nlohmann::json;

// Whether the bytes are UTF-8 as JSON takes them (a file name that is not
// could be neither shown nor sent back).
bool IsUtf8(const std::string& s) {
  // The dump is made only for its throw: with the library's default strict handling an invalid
  // byte raises an exception derived from json::exception, so a name such as "bad\xff.html" ends
  // in the catch.
  try {
    (void)json(s).dump();
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

// An unknown word gives nothing, and Event then answers null without touching the model. "move" is
// absent because Event deals with it before asking here.
std::optional<zqwin::EventKind> Kind(const std::string& k) {
  if (k == "click") return zqwin::EventKind::kClick;
  if (k == "change") return zqwin::EventKind::kChange;
  if (k == "select") return zqwin::EventKind::kSelect;
  if (k == "dblclick") return zqwin::EventKind::kDoubleClick;
  if (k == "focus") return zqwin::EventKind::kFocus;
  return std::nullopt;
}

}  // namespace

ChooserDialog::ChooserDialog(const std::string& root, const std::string& pattern, bool saving)
    : chooser_(root), pattern_(pattern), saving_(saving) {
  chooser_.SetPattern(pattern);
}

// The controls are made anew on each call from the chooser's current folder and name_, so Enter,
// Up or a typed name needs no further update to be seen.
std::vector<zqwin::DialogControl> ChooserDialog::Controls() const {
  zqwin::DialogControl folder = MakeControl(kChooserFolder, zqwin::ControlKind::kLabel, "Папка:", Shown());
  zqwin::DialogControl list = MakeControl(kChooserList, zqwin::ControlKind::kList, "", "");
  // The slash added here is what OnEvent later tells a folder from a file by.
  for (const zqwin::ChooserEntry& e : chooser_.List())
    if (IsUtf8(e.name)) list.items.push_back(e.folder ? e.name + "/" : e.name);
  // A row is marked only when name_ is listed: a typed "page.html" selects its row, a half-typed
  // "pag" leaves the list without a value.
  if (std::find(list.items.begin(), list.items.end(), name_) != list.items.end()) list.value = name_;
  zqwin::DialogControl name = MakeControl(kChooserName, zqwin::ControlKind::kEdit, "Имя файла:", name_);
  name.maxLength = 255;
  zqwin::DialogControl up = MakeControl(kChooserUp, zqwin::ControlKind::kButton, "Вверх", "");
  up.enabled = chooser_.folder() != chooser_.root();
  zqwin::DialogControl pattern = MakeControl(kChooserPattern, zqwin::ControlKind::kLabel, "Тип файлов:", pattern_);
  zqwin::DialogControl ok = MakeControl(zqwin::kIdOk, zqwin::ControlKind::kButton, saving_ ? "Сохранить" : "Открыть", "");
  zqwin::DialogControl cancel = MakeControl(zqwin::kIdCancel, zqwin::ControlKind::kButton, "Отмена", "");
  return {folder, list, name, up, pattern, ok, cancel};
}

bool ChooserDialog::OnEvent(const zqwin::DialogEvent& e) {
  // A new choice takes the last refusal away.
  Reopen();
  switch (e.id) {
    case kChooserList:
      // "sub/" becomes Enter("sub"). The name is cleared so that a file picked in the old folder
      // is not carried into the new one.
      if (!e.value.empty() && e.value.back() == '/') {
        name_.clear();
        return chooser_.Enter(e.value.substr(0, e.value.size() - 1));
      }
      name_ = e.value;
      // A double click confirms without the OK button, so Validate has to run here: it also fills
      // path_, which the closed callback reads. On a refusal its text is dropped and the dialog
      // stays open with the name set.
      if (e.kind == zqwin::EventKind::kDoubleClick && Validate().empty()) Close(zqwin::DialogState::kConfirmed);
      return true;
    case kChooserName:
      name_ = e.value;
      return true;
    case kChooserUp:
      name_.clear();
      return chooser_.Up();
    default:
      return false;
  }
}

// An empty text means accepted. path_ is written only in that case, so a refused name never
// replaces it.
std::string ChooserDialog::Validate() {
  std::optional<std::string> p = saving_ ? chooser_.ChooseForSaving(name_) : chooser_.Choose(name_);
  if (!p) return name_.empty() ? "Выберите файл." : "Этот файл выбрать нельзя.";
  path_ = *p;
  return {};
}

// The label shows the folder relative to the root: with root "/srv/docs" (9 characters) the folder
// "/srv/docs/sub" is shown as "/sub", and the root itself as "/". This relies on folder()
// beginning with root().
std::string ChooserDialog::Shown() const {
  const std::string& f = chooser_.folder();
  return f.size() > chooser_.root().size() ? f.substr(chooser_.root().size()) : "/";
}

// The names come out sorted, as the factories are kept in a std::map.
std::vector<std::string> DialogBoard::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, factory] : factories_) out.push_back(name);
  return out;
}

// `error` must not be null: it is written without a check, and the factory gets the same pointer.
int DialogBoard::Open(const std::string& name, int window, const json& args, std::string* error) {
  auto it = factories_.find(name);
  if (it == factories_.end()) {
    *error = "no such dialog";
    return 0;
  }
  // The request only refers to `args`, so a factory whose dialog needs them later must copy them.
  DialogRequest request{window, args};
  OpenedDialog d = it->second(request, error);
  if (!d.model) {
    // The general text is used only when the factory gave no reason. A text left in `error` by an
    // earlier call would count as one.
    if (error->empty()) *error = "the dialog cannot be opened now";
    return 0;
  }
  return Add(name, window, std::move(d));
}

// Unlike Open, this drops the factory's reason: the engine learns only that it got 0. `model` is
// written on success alone.
int DialogBoard::OpenForEngine(const std::string& name, int window, const json& args,
                               std::shared_ptr<zqwin::DialogModel>* model) {
  auto it = factories_.find(name);
  if (it == factories_.end()) return 0;
  std::string error;
  DialogRequest request{window, args};
  OpenedDialog d = it->second(request, &error);
  if (!d.model) return 0;
  // Set before Add, which reads the flag to decide whether to report a change of the window's
  // list.
  d.fromEngine = true;
  *model = d.model;
  return Add(name, window, std::move(d));
}

// The entry is finished here but not erased, so the page can still fetch the final state once. If
// State or Event has already finished it, nothing is done.
void DialogBoard::Settle(int id) {
  auto it = open_.find(id);
  if (it != open_.end() && !it->second.finished && it->second.dialog.model->state() != zqwin::DialogState::kOpen)
    Finish(id, it->second);
}

// Numbers start at 1 and only rise, so 0 is free to mean "not opened" and a late event for a
// closed dialog cannot hit a newer one.
int DialogBoard::Add(const std::string& name, int window, OpenedDialog dialog) {
  const int id = next_++;
  // Read before the move below empties `dialog`. The notice goes out after the entry is stored, so
  // a handler that asks EngineDialogs finds it.
  const bool fromEngine = dialog.fromEngine;
  open_[id] = Entry{name, window, std::move(dialog), false};
  if (fromEngine && changed_) changed_(window);
  return id;
}

void DialogBoard::Finish(int id, Entry& e) {
  if (e.finished) return;
  // Set before the callbacks, so that a callback leading back here returns at the check above and
  // `closed` runs once.
  e.finished = true;
  // A chooser of dialog 7 is named "chooser#7", which is how the loop below finds it. The loop
  // only cancels the child's model; its entry is finished by its own State call or by CloseWindow.
  if (e.dialog.closed) e.dialog.closed(*e.dialog.model);
  // The children (a chooser) go with their parent.
  for (auto& [childId, child] : open_)
    if (childId != id && !child.finished && child.name == "chooser#" + std::to_string(id) &&
        child.dialog.model->state() == zqwin::DialogState::kOpen)
      child.dialog.model->Apply({zqwin::kIdCancel, zqwin::EventKind::kClick, {}});
  if (e.dialog.fromEngine && changed_) changed_(e.window);
}

json DialogBoard::State(int id) {
  auto it = open_.find(id);
  if (it == open_.end()) return nullptr;
  Entry& e = it->second;
  // Only an open dialog's figures move: a refresh can show what the user
  // closed again (the statistics window).
  const bool open = !e.finished && e.dialog.model->state() == zqwin::DialogState::kOpen;
  // A refresh may itself close the model, so the state is asked again on the next line instead of
  // reusing `open`.
  if (open && e.dialog.refresh) e.dialog.refresh(*e.dialog.model);
  if (!e.finished && e.dialog.model->state() != zqwin::DialogState::kOpen) Finish(id, e);
  // Parsing is told not to throw. Text that does not parse becomes an empty object, so that the
  // fields below can still be set.
  json out = json::parse(zqwin::ControlsToJson(*e.dialog.model), nullptr, false);
  if (out.is_discarded()) out = json::object();
  out["dialog"] = id;
  // The parent's number is internal: "chooser#7" reaches the page as "chooser".
  out["name"] = e.name.rfind("chooser#", 0) == 0 ? "chooser" : e.name;
  out["window"] = e.window;
  out["live"] = e.dialog.live;
  out["help"] = e.dialog.noHelp ? json("") : out["name"];
  if (e.dialog.panel) out["panel"] = e.dialog.panel(*e.dialog.model);
  // Runs last, so it can replace fields set above, such as "help".
  if (decorate_) decorate_(out);
  // This is the one answer a closed dialog gives; `e` and `it` are dead after the erase.
  if (e.finished) open_.erase(it);
  return out;
}

json DialogBoard::Event(int id, int control, const std::string& kind, const std::string& value) {
  auto it = open_.find(id);
  if (it != open_.end() && kind == "move") {
    // A panel put elsewhere: "x,y", each within what a screen can be.
    Entry& e = it->second;
    int x = 0, y = 0;
    char comma = 0;
    std::istringstream in(value);
    // "120,40" is taken; "120;40" fails at the separator and "120,40px" at the end check. A dialog
    // without `moved` refuses every move, yet still answers its state with "applied" false.
    const bool ok = e.dialog.moved && !e.finished && (in >> x >> comma >> y) && comma == ',' && in.peek() == EOF &&
                    x >= 0 && y >= 0 && x <= 100000 && y <= 100000;
    if (ok) e.dialog.moved(*e.dialog.model, x, y);
    json out = State(id);
    out["applied"] = ok;
    return out;
  }
  const std::optional<zqwin::EventKind> k = Kind(kind);
  if (it == open_.end() || !k) return nullptr;
  Entry& e = it->second;
  int child = 0;
  bool applied = false;
  if (!e.finished) {
    // A file button is the chooser's business whatever the model does with
    // the click (it only learns the chosen path).
    auto fb = std::find_if(e.dialog.fileButtons.begin(), e.dialog.fileButtons.end(),
                           [&](const OpenedDialog::FileButton& b) { return b.control == control; });
    // The acceptance test needs the controls as they are before the click. A file button that
    // fails it, a disabled one for example, takes the ordinary path below and opens no chooser.
    const auto controls = e.dialog.model->Controls();
    if (fb != e.dialog.fileButtons.end() && *k == zqwin::EventKind::kClick &&
        e.dialog.model->state() == zqwin::DialogState::kOpen && zqwin::Acceptable(controls, {control, *k, {}})) {
      OpenedDialog::FileButton button = *fb;
      e.dialog.model->Apply({control, *k, {}});
      child = OpenChooser(id, button, e);
      applied = child != 0;
    } else {
      // A model may wait in a nested pump (a sheet it runs modally), during
      // which its window can close and drop the entry: the model stays
      // alive until it returns, and the entry is looked up again.
      const std::shared_ptr<zqwin::DialogModel> model = e.dialog.model;
      applied = model->ApplyUtf8({control, *k, value});
      it = open_.find(id);
      if (it == open_.end()) return nullptr;
      Entry& after = it->second;
      auto cb = std::find_if(after.dialog.childButtons.begin(), after.dialog.childButtons.end(),
                             [&](const OpenedDialog::ChildButton& b) { return b.control == control; });
      // A child opens only if the model took the click and is still open after it.
      if (applied && !after.finished && cb != after.dialog.childButtons.end() && *k == zqwin::EventKind::kClick) {
        std::string error;
        const std::string name = cb->dialog;
        if (cb->make) {
          OpenedDialog made = cb->make(model);
          if (made.model) child = Add(name, after.window, std::move(made));
        } else {
          // The reason for a failure goes no further: the page sees just that "child" is missing.
          child = Open(name, after.window, json::object(), &error);
        }
      }
    }
  }
  // A click that closed the model is finished inside State, so this answer is already the final
  // one and the next State(id) gives null.
  json out = State(id);
  out["applied"] = applied;
  if (child != 0) out["child"] = child;
  return out;
}

// The pattern is asked before the chooser is made, and an empty button root falls back to the
// board's folder.
int DialogBoard::OpenChooser(int parent, const OpenedDialog::FileButton& button, Entry& entry) {
  const std::string pattern = button.pattern ? button.pattern(*entry.dialog.model) : std::string();
  auto chooser = std::make_shared<ChooserDialog>(button.root.empty() ? chooserRoot_ : button.root, pattern,
                                                 button.saving);
  OpenedDialog d;
  d.model = chooser;
  // The answer goes to the parent only if it is still open.
  d.closed = [this, parent, chosen = button.chosen](zqwin::DialogModel& m) {
    auto it = open_.find(parent);
    if (m.state() != zqwin::DialogState::kConfirmed || it == open_.end() || it->second.finished || !chosen) return;
    chosen(*it->second.dialog.model, static_cast<ChooserDialog&>(m).path());
  };
  return Add("chooser#" + std::to_string(parent), entry.window, std::move(d));
}

// Only `finished` is tested, so a model that has closed stays listed until Settle, State or
// CloseWindow finishes its entry.
json DialogBoard::EngineDialogs(int window) const {
  json list = json::array();
  for (const auto& [id, e] : open_)
    if (e.window == window && e.dialog.fromEngine && !e.finished) list.push_back({{"id", id}, {"name", e.name}});
  return list;
}

// The model's state is tested as well, because a model can have closed before its entry is
// finished.
bool DialogBoard::IsOpen(const std::string& name, int window) const {
  for (const auto& [id, e] : open_)
    if (e.window == window && e.name == name && !e.finished && e.dialog.model->state() == zqwin::DialogState::kOpen)
      return true;
  return false;
}

void DialogBoard::CloseWindow(int window) {
  // The numbers are collected first, since the callbacks and the erasing below change the map;
  // each is looked up again for the same reason.
  std::vector<int> ids;
  for (const auto& [id, e] : open_)
    if (e.window == window) ids.push_back(id);
  for (int id : ids) {
    auto it = open_.find(id);
    if (it == open_.end()) continue;
    Entry& e = it->second;
    if (!e.finished && e.dialog.model->state() == zqwin::DialogState::kOpen)
      e.dialog.model->Apply({zqwin::kIdCancel, zqwin::EventKind::kClick, {}});
    // Parents come before their choosers, whose numbers are higher. A chooser already cancelled by
    // its parent gets no second click, only its own Finish. The entries are erased at once,
    // without a last answer to the page.
    Finish(id, e);
    open_.erase(id);
  }
}

}  // namespace ketrel::browser
