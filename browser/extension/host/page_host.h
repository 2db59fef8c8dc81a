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

#include <atomic>
#include <cstdint>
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
  // The same for a request numbered by Received on the reader's thread.
  void Handle(const nlohmann::json& message, std::uint64_t request);

  // From the thread that reads the messages, as it reads them: a request
  // (translatePage, translateSelection) read, numbered in order; and a Stop
  // or the end of the input, which stops every request read before it,
  // whether it runs, waits in the loop's queue or has its engine still
  // loading: it is seen at the run's first or next check point.
  std::uint64_t Received() { return ++received_; }
  void AskStop() { stopThrough_.store(received_.load()); }
  bool StopAsked() const { return current_ != 0 && stopThrough_.load() >= current_; }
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
  std::atomic<std::uint64_t> received_{0};
  std::atomic<std::uint64_t> stopThrough_{0};
  // The request being handled; 0 for one that came by the first Handle.
  std::uint64_t current_ = 0;
  bool busy_ = false;
  bool noEngine_ = false;
  // The progress dialog as last sent: an update goes only when it changed.
  iectl::PageDialogModel shown_;
  bool shownAny_ = false;
};

// Serves the extension until its input ends: the messages are read from
// `in` on a thread of their own (so a Stop or the end of the input is seen
// while a page is translated) and handled on the loop, which this call
// runs. A message that cannot be read (too large, cut, not JSON) is refused
// and ends the service, as the end of the input does.
void Serve(platform::HostLoop& loop, PageHost& host, int in);

}  // namespace ketrel::pagehost
