#pragma once

// The dialogs of the library as models: no drawing, only what a renderer
// needs to draw one and what it sends back. A model lists its controls
// (id, kind, caption, value, enabled, visible, the items of a list or combo)
// and applies a user event to one of them; OK and Cancel are the events of
// the controls 1 and 2, which every model answers the same way: OK asks the
// model to validate (an error keeps the dialog open and is shown), then to
// commit; Cancel commits nothing. A renderer gets the control list as JSON
// (ControlsToJson) and posts the user's events to the loop of the engine's
// thread; RunModal is the nested pump a modal dialog runs on that thread.
//
// Models keep their texts in Windows-1251, as the engine and the catalogues
// hand them over; JSON and event values are UTF-8, converted at the edge.

#include <string>
#include <vector>

#include "interface/zqwin_api.h"

namespace platform {
class HostLoop;
}

namespace zqwin {

// The ids of the two buttons every dialog has.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

enum class ControlKind { kLabel, kEdit, kMultiLineEdit, kCheck, kCombo, kList, kButton, kTab };

// Which font a control's text is drawn in: the dialog's own, or one of the
// two fixed-pitch fonts for dictionary text (see interface/dlg_fonts.h),
// chosen by the language of the text the control shows.
enum class FontRole { kDialog, kLatin, kCyrillic };

struct DialogControl {
  int id = 0;
  ControlKind kind = ControlKind::kLabel;
  std::string caption;  // Windows-1251
  std::string value;    // Windows-1251; a check's is "0" or "1"; a list's the selected line
  bool enabled = true;
  bool visible = true;
  std::vector<std::string> items;  // lines of a list or combo
  int maxLength = 0;               // of an edit; 0 without a limit
  bool secret = false;             // typed text never listed back (an access code)
  FontRole font = FontRole::kDialog;
};

enum class EventKind { kClick, kChange, kSelect, kDoubleClick, kFocus };

struct DialogEvent {
  int id = 0;
  EventKind kind = EventKind::kClick;
  std::string value;  // the new text, check state ("0"/"1") or selected line
};

enum class DialogState { kOpen, kConfirmed, kCancelled };

class ZQWIN_API DialogModel {
 public:
  virtual ~DialogModel();

  virtual int TemplateId() const = 0;
  // Windows-1251.
  virtual std::string Caption() const = 0;
  virtual std::vector<DialogControl> Controls() const = 0;

  // Applies a user event whose value is Windows-1251 text: false when the
  // model has no such control, it is disabled or hidden, or the value is
  // refused (too long, not one of the items).
  bool Apply(const DialogEvent& event);
  // The same with a UTF-8 value, as a renderer sends it.
  bool ApplyUtf8(DialogEvent event);

  // Whether the model keeps its texts in UTF-8 rather than Windows-1251
  // (a dialog that shows text of any language, such as a translation).
  virtual bool Utf8Texts() const { return false; }

  DialogState state() const { return state_; }
  // The last validation error (Windows-1251), empty when none.
  const std::string& error() const { return error_; }
  // Back to open, for a dialog object shown again.
  void Reopen() {
    state_ = DialogState::kOpen;
    error_.clear();
  }

 protected:
  // An event on one of the model's own controls.
  virtual bool OnEvent(const DialogEvent& event) = 0;
  // An error text, or empty when the values may be committed.
  virtual std::string Validate() { return {}; }
  // Commits the values. A commit that fails (settings that cannot be
  // written) calls Fail, and the dialog stays open with the error shown.
  virtual void OnOk() {}
  void Fail(std::string error) { error_ = std::move(error); }
  // Cancel pressed: true closes the dialog; false keeps it open (a dialog
  // that closes itself later, with Close, once what it stopped has ended).
  virtual bool OnCancel() { return true; }
  void Close(DialogState state) { state_ = state; }

 private:
  DialogState state_ = DialogState::kOpen;
  std::string error_;
};

// The control that has the id, or null.
ZQWIN_API const DialogControl* FindControl(const std::vector<DialogControl>& controls, int id);

// Checks an event against the control it names (exists, enabled, visible, a
// value that fits): what Apply does before a model sees the event.
ZQWIN_API bool Acceptable(const std::vector<DialogControl>& controls, const DialogEvent& event);

// {"template":N,"caption":"...","error":"...","state":"open"|"ok"|"cancel",
//  "controls":[{"id":N,"kind":"edit","caption":"...","value":"...",
//  "enabled":true,"visible":true,"items":[...],"maxLength":N,
//  "font":"latin"|"cyrillic"}, ...]}
// in UTF-8; a secret control's value is always empty.
ZQWIN_API std::string ControlsToJson(const DialogModel& model);

// Runs the dialog modally: pumps the loop (the caller must be its owner
// thread) until the model is confirmed or cancelled. A loop that quits
// first cancels the dialog. Returns the final state.
ZQWIN_API DialogState RunModal(platform::HostLoop& loop, DialogModel& model);

}  // namespace zqwin
