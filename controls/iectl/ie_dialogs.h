#pragma once

// The two dialogs of a request as dialog models for the browser's web
// renderer: the page dialog (progress bar, status text and the Stop button,
// which asks the page control to stop and closes the dialog only when the
// control reports that it has stopped) and the selection dialog (the
// translated text; Cancel acts as OK). Their texts are UTF-8, since a
// translation may be in any of the four languages.

#include <functional>
#include <string>

#include "controls/iectl/ie_control.h"
#include "controls/iectl/whketrel_api.h"
#include "interface/dialog_model.h"

namespace ketrel::iectl {

enum IeDialogControl : int {
  kPageProgress = 203,
  kPageStatus = 204,
  kSelectionResult = 206,
};

class WHKETREL_API TranslatePageDialog : public zqwin::DialogModel {
 public:
  // `stop` is what the Stop button does (IeControl::Stop).
  explicit TranslatePageDialog(std::function<void()> stop) : stop_(std::move(stop)) {}

  int TemplateId() const override { return 201; }
  std::string Caption() const override { return caption_; }
  std::vector<zqwin::DialogControl> Controls() const override;
  bool Utf8Texts() const override { return true; }

  // What the control's dialog event reports; a closed one ends the dialog.
  void Update(const PageDialogModel& m);
  bool stopAsked() const { return stopAsked_; }

 protected:
  bool OnEvent(const zqwin::DialogEvent&) override { return false; }
  bool OnCancel() override;

 private:
  std::function<void()> stop_;
  std::string caption_, stopButton_, status_;
  int progress_ = 0;
  bool stopAsked_ = false;
};

class WHKETREL_API TranslateSelectionDialog : public zqwin::DialogModel {
 public:
  TranslateSelectionDialog(const std::u16string& caption, const std::u16string& result);

  int TemplateId() const override { return 205; }
  std::string Caption() const override { return caption_; }
  std::vector<zqwin::DialogControl> Controls() const override;
  bool Utf8Texts() const override { return true; }
  const std::string& result() const { return result_; }

 protected:
  bool OnEvent(const zqwin::DialogEvent&) override { return false; }
  bool OnCancel() override;

 private:
  std::string caption_, result_;
};

// UTF-16 text as UTF-8; a lone surrogate becomes U+FFFD.
WHKETREL_API std::string ToUtf8(const std::u16string& text);

}  // namespace ketrel::iectl
