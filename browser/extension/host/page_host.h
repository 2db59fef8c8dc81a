#pragma once

// PageHost: what ketrel-page-host does with the extension's messages, over
// the browser page control (iectl::IeControl) and through it the page
// translation control, so a page in the user's browser is translated with
// the same passes and markup rules as ketrel-page. The settings are
// webket98's (direction, interface language), the projects those of the
// configuration folder.
//
// Messages from the extension (each a JSON object with a "type"):
//   settings                     -> settings
//   direction {toRussian | fromRussian: 1033, 1031 or 1036}
//                                -> settings (after writing the direction)
//   translatePage {page}         -> dialog ..., edits ..., done
//   translateSelection {selection: {kind: none | empty | text, text}, page}
//                                -> alert | selection | (as translatePage), done
//   stop                         stops a page being translated
// and to it:
//   settings {in, out, language}
//   dialog {caption, stopButton, status, progress, open}  the progress dialog
//   edits {part, last}           the page's edits (native_messages.h)
//   alert {text}                 shown by the page's window
//   selection {caption, text}    the selection's translation
//   error {text}                 what went wrong, in the user's words
//   done {stopped}               the request has ended

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "browser/extension/host/native_messages.h"
#include "controls/iectl/ie_control.h"
#include "platform/host_loop.h"
#include "platform/settings_store.h"

namespace ketrel::pagehost {

class PageHost {
 public:
  using Send = std::function<void(const nlohmann::json&)>;
  // `projects` is the folder of the projects (with its separator at the end).
  PageHost(platform::HostLoop& loop, platform::SettingsStore& settings, iectl::IeControl::TranslatorFactory factory,
           std::string projects, Send send);

  // Handles one message (on the loop's thread). A request while another
  // runs is refused.
  void Handle(const nlohmann::json& message);
  // A message that could not be read: the extension is told why.
  void Refuse(ReadStatus why);
  // Stops the page being translated (the Stop button, or the extension
  // going away).
  void Stop();

 private:
  void SendSettings();
  void TranslatePage(const nlohmann::json& page);
  void Error(const std::string& text);
  void Done();

  Send send_;
  iectl::IeControl control_;
  bool busy_ = false;
  bool noEngine_ = false;
  // The progress dialog as last sent: an update goes only when it changed.
  iectl::PageDialogModel shown_;
  bool shownAny_ = false;
};

}  // namespace ketrel::pagehost
