#pragma once

// The dialogs open in the browser's pages. Each dialog is a model of the
// interface library (zqwin::DialogModel); the board keeps the open ones by
// number, hands the page their control lists and applies the user's events
// to them. Everything here runs on the engine thread: the server reaches
// the board only through the host loop, so a model is never touched by two
// threads, and a modal dialog that the engine runs in its nested pump
// (zqwin::RunModal) sees the events as the loop brings them.
//
// A dialog kind is registered once by name with a factory
// (Register("view", ...)); the page opens it by that name. A button that
// needs a file (Browse, Insert) is declared with the dialog: its click opens
// the server's file chooser as a child dialog, and only a path the chooser
// gave reaches the model.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "interface/dialog_model.h"
#include "interface/file_chooser.h"

namespace ketrel::browser {

// A control of a dialog model made here.
inline zqwin::DialogControl MakeControl(int id, zqwin::ControlKind kind, std::string caption, std::string value = {}) {
  zqwin::DialogControl c;
  c.id = id;
  c.kind = kind;
  c.caption = std::move(caption);
  c.value = std::move(value);
  return c;
}

// A dialog made for the board: its model and what the board does around it.
struct OpenedDialog {
  std::shared_ptr<zqwin::DialogModel> model;
  // Called once, on the engine thread, when the dialog has closed (OK or
  // Cancel, or its window went).
  std::function<void(zqwin::DialogModel&)> closed;
  // Called before the control list is read, for dialogs whose figures move
  // by themselves (progress, statistics).
  std::function<void(zqwin::DialogModel&)> refresh;
  // A button whose click asks for a file: the chooser opens with the
  // pattern (asked at the click, so it may follow the dialog's state), and
  // the path chosen goes to `chosen`.
  struct FileButton {
    int control = 0;
    std::function<std::string(zqwin::DialogModel&)> pattern;
    std::function<void(zqwin::DialogModel&, const std::string& path)> chosen;
    bool saving = false;
    // The folder the chooser is confined to; empty: the board's.
    std::string root;
  };
  std::vector<FileButton> fileButtons;
  // A button whose click opens another registered dialog over this one.
  // With `make`, the child is made over this dialog's model (a sheet that
  // edits the parent's buffers) instead of by its registered name, which
  // then names it for the page only; an empty result opens nothing.
  struct ChildButton {
    int control = 0;
    std::string dialog;
    std::function<OpenedDialog(const std::shared_ptr<zqwin::DialogModel>& parent)> make;
  };
  std::vector<ChildButton> childButtons;
  // The page polls the dialog while it is open (its figures change without
  // an event).
  bool live = false;
  // A dialog the page shows beside the window instead of over it
  // (modeless): where it stands and whether it stays on top of the other
  // dialogs ({"x":N,"y":N,"onTop":bool}); `moved` learns where the user
  // put it.
  std::function<nlohmann::json(zqwin::DialogModel&)> panel;
  std::function<void(zqwin::DialogModel&, int x, int y)> moved;
  // Shown over a window the engine opened it for, without the page asking.
  bool fromEngine = false;
  // Without a Help button (a message box).
  bool noHelp = false;
};

// The server's file chooser as a dialog: the folder's sub-folders (shown
// with a '/' after them) and its files of the pattern; a folder chosen in
// the list is entered, a file becomes the name. The page sends names only;
// the chooser itself turns a name into a path, inside its root.
class ChooserDialog : public zqwin::DialogModel {
 public:
  enum Control : int { kChooserFolder = 10, kChooserList = 11, kChooserName = 12, kChooserUp = 13, kChooserPattern = 14 };
  ChooserDialog(const std::string& root, const std::string& pattern, bool saving);
  int TemplateId() const override { return 0; }
  std::string Caption() const override { return saving_ ? "Сохранить файл" : "Выбор файла"; }
  bool Utf8Texts() const override { return true; }
  std::vector<zqwin::DialogControl> Controls() const override;
  // The path chosen, once confirmed.
  const std::string& path() const { return path_; }

 protected:
  bool OnEvent(const zqwin::DialogEvent& e) override;
  std::string Validate() override;

 private:
  std::string Shown() const;

  zqwin::FileChooser chooser_;
  std::string pattern_;
  bool saving_;
  std::string name_;
  std::string path_;
};

// What a factory is given.
struct DialogRequest {
  int window = 0;
  const nlohmann::json& args;  // the request's own fields (text, word, ...)
};

// Makes the dialog, or an error text (the dialog cannot be opened now).
using DialogFactory = std::function<OpenedDialog(const DialogRequest&, std::string* error)>;

class DialogBoard {
 public:
  // The folder the file chooser is confined to.
  explicit DialogBoard(std::string chooserRoot) : chooserRoot_(std::move(chooserRoot)) {}

  void Register(const std::string& name, DialogFactory factory) { factories_[name] = std::move(factory); }
  bool Known(const std::string& name) const { return factories_.count(name) != 0; }
  // The registered names.
  std::vector<std::string> Names() const;

  // Opens a dialog of a registered kind for the window: its number, or 0
  // with the reason.
  int Open(const std::string& name, int window, const nlohmann::json& args, std::string* error);
  // Adds a dialog made elsewhere (one the engine runs modally).
  int Add(const std::string& name, int window, OpenedDialog dialog);
  // Opens a registered dialog for the engine (listed in the window's state
  // for its page to show): its number and its model, or 0.
  int OpenForEngine(const std::string& name, int window, const nlohmann::json& args,
                    std::shared_ptr<zqwin::DialogModel>* model);
  // After a modal run: a closed dialog leaves the window's list.
  void Settle(int id);
  const std::string& chooserRoot() const { return chooserRoot_; }

  // The dialog as the page draws it ({"dialog":N,"name":...,"live":...,
  // "template":..., "help": the section of the manual its Help opens at
  // (the dialog's name unless the decoration says otherwise), "panel" for
  // a panel, "controls":[...]}), null for an unknown number. A closed
  // dialog answers its final state once more, then is gone.
  nlohmann::json State(int id);
  // Applies one event (kind "click", "change", "select", "dblclick",
  // "focus"; the value in UTF-8; or "move" of a panel, the value "x,y") and
  // answers the state with "applied" and, when the event opened the file
  // chooser, "child" (its number). Null for an unknown number or kind.
  nlohmann::json Event(int id, int control, const std::string& kind, const std::string& value);

  // The open dialogs of a window that the engine opened ({id, name}).
  nlohmann::json EngineDialogs(int window) const;
  // Whether a dialog of the name is open over the window.
  bool IsOpen(const std::string& name, int window) const;
  // Cancels every dialog of the window (it has closed).
  void CloseWindow(int window);
  // Called when a window's list of engine dialogs changes.
  void SetChanged(std::function<void(int window)> changed) { changed_ = std::move(changed); }
  // Adds what every state of an open dialog carries besides its model's
  // controls (the fonts of dictionary text, the help of a sheet's page).
  void SetDecorate(std::function<void(nlohmann::json& state)> decorate) { decorate_ = std::move(decorate); }
  std::size_t OpenCount() const { return open_.size(); }

 private:
  struct Entry {
    std::string name;
    int window = 0;
    OpenedDialog dialog;
    bool finished = false;  // closed; answered once more, then erased
  };
  void Finish(int id, Entry& e);
  int OpenChooser(int parent, const OpenedDialog::FileButton& button, Entry& entry);

  std::string chooserRoot_;
  std::map<std::string, DialogFactory> factories_;
  std::map<int, Entry> open_;
  int next_ = 1;
  std::function<void(int)> changed_;
  std::function<void(nlohmann::json&)> decorate_;
};

}  // namespace ketrel::browser
