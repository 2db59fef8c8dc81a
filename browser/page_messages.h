#pragma once

// The messages of the engine and the interface library (a refusal, a
// warning, a question such as "There are unsaved words ... Continue?") shown
// in the page of the window they concern: a message box is a modal dialog
// there, and the button the user presses is the answer. Off the engine
// thread, or with no window open, a message goes to standard error and is
// answered with its default button, as a program without a screen does.

#include <string>
#include <vector>

#include "interface/dialog_model.h"
#include "platform/message_sink.h"

namespace ketrel::browser {

class App;

// A message box as a dialog model: its text, and one button per answer its
// type offers (their ids are the answers: 1 OK, 2 Cancel, 6 Yes, 7 No ...).
class MessageDialog : public zqwin::DialogModel {
 public:
  static constexpr int kText = 10;
  explicit MessageDialog(const platform::Message& message);
  int TemplateId() const override { return 0; }
  std::string Caption() const override { return caption_; }
  bool Utf8Texts() const override { return true; }
  std::vector<zqwin::DialogControl> Controls() const override;
  // The button pressed; the default one while none was.
  int answer() const { return answer_; }

 protected:
  bool OnEvent(const zqwin::DialogEvent& e) override;
  void OnOk() override { answer_ = zqwin::kIdOk; }
  // Escape answers Cancel where the box has it, No where it has no Cancel
  // but No; a box with neither is not escaped.
  bool OnCancel() override;

 private:
  std::string caption_, text_;
  std::vector<int> buttons_;
  int answer_;
};

class PageMessages : public platform::MessageSink {
 public:
  explicit PageMessages(App& app) : app_(app) {}
  int Show(const platform::Message& message) override;

 private:
  App& app_;
  platform::StderrMessageSink stderr_;
};

}  // namespace ketrel::browser
