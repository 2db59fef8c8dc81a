/*
 * Turns the control's UTF-16 dialog reports into UTF-8 control lists and decides how each dialog
 * ends. In the page dialog a press of Stop reaches OnCancel, which passes the wish on, and a later
 * Update with a closed model does the closing. The flag stopAsked_ links the two: it disables the
 * button, prevents a second call of stop_ and turns the final state into cancelled.
 */
#include "controls/iectl/ie_dialogs.h"

namespace ketrel::iectl {

std::string ToUtf8(const std::u16string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The
      // extra step of i skips the low half.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      // For example U+00F6 becomes C3 B6: the top bits go into the lead byte, the low six into the
      // next.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::vector<zqwin::DialogControl> TranslatePageDialog::Controls() const {
  zqwin::DialogControl bar;
  bar.id = kPageProgress;
  bar.kind = zqwin::ControlKind::kLabel;
  bar.value = std::to_string(progress_);
  zqwin::DialogControl status;
  status.id = kPageStatus;
  status.kind = zqwin::ControlKind::kLabel;
  status.value = status_;
  zqwin::DialogControl stop;
  stop.id = zqwin::kIdCancel;
  stop.kind = zqwin::ControlKind::kButton;
  stop.caption = stopButton_;
  // Asked once; the dialog waits for the control to stop.
  stop.enabled = !stopAsked_;
  return {bar, status, stop};
}

void TranslatePageDialog::Update(const PageDialogModel& m) {
  caption_ = ToUtf8(m.caption);
  stopButton_ = ToUtf8(m.stopButton);
  status_ = ToUtf8(m.status);
  progress_ = m.progress < 0 ? 0 : m.progress > 100 ? 100 : m.progress;
  // The state check keeps a repeated closed report from closing the dialog twice.
  if (!m.open && state() == zqwin::DialogState::kOpen)
    Close(stopAsked_ ? zqwin::DialogState::kCancelled : zqwin::DialogState::kConfirmed);
}

bool TranslatePageDialog::OnCancel() {
  if (!stopAsked_) {
    // Set before the call, so a stop_ that reports the end at once through Update still counts as
    // cancelled.
    stopAsked_ = true;
    if (stop_) stop_();
  }
  return false;
}

TranslateSelectionDialog::TranslateSelectionDialog(const std::u16string& caption, const std::u16string& result)
    : caption_(ToUtf8(caption)), result_(ToUtf8(result)) {}

std::vector<zqwin::DialogControl> TranslateSelectionDialog::Controls() const {
  zqwin::DialogControl text;
  text.id = kSelectionResult;
  text.kind = zqwin::ControlKind::kMultiLineEdit;
  text.value = result_;
  zqwin::DialogControl ok;
  ok.id = zqwin::kIdOk;
  ok.kind = zqwin::ControlKind::kButton;
  ok.caption = "OK";
  return {text, ok};
}

bool TranslateSelectionDialog::OnCancel() {
  // Cancel acts as OK: there is nothing to undo.
  Close(zqwin::DialogState::kConfirmed);
  return false;
}

}  // namespace ketrel::iectl
