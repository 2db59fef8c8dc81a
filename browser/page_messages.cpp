// Message boxes as dialogs of the page.

#include "browser/page_messages.h"

#include <algorithm>

#include "browser/app.h"
#include "platform/text_coding.h"

namespace ketrel::browser {

namespace {

// The captions stay in Russian whatever the message is about; an answer outside the seven listed
// still gets a visible button, labelled "?".
const char* ButtonCaption(int answer) {
  switch (answer) {
    case platform::kIdOk: return "OK";
    case platform::kIdCancel: return "Отмена";
    case platform::kIdAbort: return "Прервать";
    case platform::kIdRetry: return "Повторить";
    case platform::kIdIgnore: return "Пропустить";
    case platform::kIdYes: return "Да";
    case platform::kIdNo: return "Нет";
    default: return "?";
  }
}

// Only code page 1252 is honoured; a message with any other value, zero included, is read as 1251.
std::string Utf8(const std::string& text, int codePage) {
  std::string out;
  platform::AppendAsUtf8(out, text, codePage == 1252 ? 1252 : 1251);
  return out;
}

}  // namespace

MessageDialog::MessageDialog(const platform::Message& m)
    : caption_(Utf8(m.caption, m.codePage)), text_(Utf8(m.text, m.codePage)), buttons_(platform::MessageButtons(m.type)),
      answer_(platform::DefaultAnswer(m.type)) {
  // The engine ends its questions with the letters of a console's answer
  // ("Continue (Y/N)?"): here there are buttons.
  for (const char* tail : {" (Y/N)?", "(Y/N)?"})
    if (text_.size() > std::char_traits<char>::length(tail) && text_.ends_with(tail)) {
      // For "Continue (Y/N)?" the 15 bytes lose the 7 of the tail and gain a question mark, giving
      // "Continue?". The tail with the blank is tried first, or "Continue ?" would remain. A text
      // that is nothing but the tail is left alone.
      text_.resize(text_.size() - std::char_traits<char>::length(tail));
      text_ += "?";
      break;
    }
  if (caption_.empty()) caption_ = "Кетрель";
}

std::vector<zqwin::DialogControl> MessageDialog::Controls() const {
  std::vector<zqwin::DialogControl> out;
  zqwin::DialogControl text;
  text.id = kText;
  text.kind = zqwin::ControlKind::kLabel;
  text.value = text_;
  out.push_back(text);
  // Each button's id is the answer itself, which lets OnEvent store the id of the click without a
  // lookup.
  for (int b : buttons_) {
    zqwin::DialogControl button;
    button.id = b;
    button.kind = zqwin::ControlKind::kButton;
    button.caption = ButtonCaption(b);
    out.push_back(button);
  }
  return out;
}

bool MessageDialog::OnEvent(const zqwin::DialogEvent& e) {
  // An event that is not a click on one of this box's buttons leaves the answer as it was and the
  // dialog open.
  if (e.kind != zqwin::EventKind::kClick ||
      std::find(buttons_.begin(), buttons_.end(), e.id) == buttons_.end())
    return false;
  answer_ = e.id;
  Close(zqwin::DialogState::kConfirmed);
  return true;
}

bool MessageDialog::OnCancel() {
  // The order decides: a Yes/No/Cancel box answers Cancel, a Yes/No box No, a box with OK alone
  // OK. Abort/Retry/Ignore matches none, so the cancel is refused.
  for (int escape : {int{platform::kIdCancel}, int{platform::kIdNo}, int{platform::kIdOk}})
    if (std::find(buttons_.begin(), buttons_.end(), escape) != buttons_.end()) {
      answer_ = escape;
      return true;
    }
  return false;
}

int PageMessages::Show(const platform::Message& message) {
  // The window is asked for only on the loop's own thread; elsewhere 0 stands for no window and
  // leads to standard error.
  const int window = app_.loop().OnOwnerThread() ? app_.EngineWindow() : 0;
  if (window == 0 || app_.Stopping()) return stderr_.Show(message);
  auto box = std::make_shared<MessageDialog>(message);
  OpenedDialog d;
  d.model = box;
  d.fromEngine = true;
  d.noHelp = true;
  // The dialog must be listed before the modal loop runs and settled after it ends. The box is
  // held here too, so its answer can still be read after that.
  const int id = app_.dialogs().Add("message", window, std::move(d));
  zqwin::RunModal(app_.loop(), *box);
  app_.dialogs().Settle(id);
  return box->answer();
}

}  // namespace ketrel::browser
