/*
 * Carries the extension's requests to the browser page control and its results back as JSON
 * messages. Serve reads on a second thread and posts each message to the loop, so the handling and
 * the answers it sends run on the loop's thread. The two threads share just the atomic request
 * counters: the reader numbers translations and marks stops, and the control asks StopAsked as it
 * works. Callbacks set in the constructor send dialogs, alerts and selection texts during a run;
 * page edits follow once the control returns, and done closes the request.
 */
#include "browser/extension/host/page_host.h"

#include <thread>

#include "automation/utf16_text.h"

namespace ketrel::pagehost {

namespace {

using nlohmann::json;

std::string Utf8(const std::u16string& s) { return dom::ToUtf8(s); }

// A member of the message of the type asked for, or nothing.
const json* Member(const json& message, const char* key) {
  // In nlohmann::json, find on a value that is not an object gives end(), so a message of another
  // shape yields null here. The pointer lives only as long as the message.
  auto it = message.find(key);
  return it != message.end() ? &*it : nullptr;
}

std::string Text(const json& message, const char* key) {
  const json* v = Member(message, key);
  return v != nullptr && v->is_string() ? v->get<std::string>() : std::string();
}

// The languages a direction may be set to: Russian's partners.
bool Partner(const json* v) {
  // Handle converts the value again without checks, so this test has to come first; 1033.0 or
  // "1033" is refused.
  if (v == nullptr || !v->is_number_integer()) return false;
  const auto id = v->get<std::int64_t>();
  return id == 1033 || id == 1031 || id == 1036;
}

}  // namespace

PageHost::PageHost(platform::HostLoop& loop, platform::SettingsStore& settings,
                   iectl::IeControl::TranslatorFactory factory, std::string projects, Send send)
    : send_(std::move(send)),
      control_(loop, settings,
               [this, factory = std::move(factory)]() -> std::unique_ptr<ITranslator> {
                 // The control receives only a null translator; noEngine_ keeps the reason until
                 // the control returns and the error can be sent.
                 std::unique_ptr<ITranslator> t = factory ? factory() : nullptr;
                 if (t == nullptr) noEngine_ = true;
                 return t;
               },
               std::move(projects)) {
  control_.pageControl().StopAsked = [this] { return StopAsked(); };
  control_.OnAlert = [this](const std::u16string& text) { send_({{"type", "alert"}, {"text", Utf8(text)}}); };
  control_.OnSelectionTranslated = [this](const std::u16string& text) {
    const short language = control_.ReadSettings().language;
    send_({{"type", "selection"},
           {"caption", language == 1049 ? "Перевод выделенного текста" : "Ketrel 98 Internet"},
           {"text", Utf8(text)}});
  };
  control_.OnPageDialog = [this](const iectl::PageDialogModel& d) {
    if (shownAny_ && d.open == shown_.open && d.progress == shown_.progress && d.status == shown_.status &&
        d.caption == shown_.caption)
      return;
    shown_ = d;
    shownAny_ = true;
    send_({{"type", "dialog"},
           {"caption", Utf8(d.caption)},
           {"stopButton", Utf8(d.stopButton)},
           {"status", Utf8(d.status)},
           {"progress", d.progress},
           {"open", d.open}});
  };
}

void PageHost::SendSettings() {
  const iectl::IeSettings s = control_.ReadSettings();
  send_({{"type", "settings"}, {"in", s.inLanguage}, {"out", s.outLanguage}, {"language", s.language}});
}

void PageHost::Error(const std::string& text) { send_({{"type", "error"}, {"text", text}}); }

void PageHost::Done() {
  send_({{"type", "done"}, {"stopped", control_.pageControl().report().stopped}});
}

// Cut input and bytes that are not a JSON object share the default text. Done follows the error,
// so the extension is not left waiting.
void PageHost::Refuse(ReadStatus why) {
  switch (why) {
    case ReadStatus::kTooLarge: Error("the page is too large to be read"); break;
    case ReadStatus::kTooDeep: Error("the page nests elements too deeply to be read"); break;
    case ReadStatus::kMessage:
    case ReadStatus::kEnd: return;
    default: Error("a message of the extension could not be read"); break;
  }
  Done();
}

void PageHost::Stop() { control_.Stop(); }

void PageHost::TranslatePage(const json& page) {
  PageTree tree;
  std::string why;
  if (!tree.Read(page, &why)) {
    Error(why);
    return;
  }
  // The edits below are taken as soon as this returns, so the translation has to be finished by
  // then.
  control_.SetDocument(&tree.document(), nullptr);
  if (noEngine_) {
    Error("the translation engine could not be started (are the dictionaries built?)");
    return;
  }
  for (const json& m : EditMessages(tree.Edits())) send_(m);
}

void PageHost::Handle(const json& message) { Handle(message, 0); }

void PageHost::Handle(const json& message, std::uint64_t request) {
  current_ = request;
  const std::string type = Text(message, "type");
  if (type == "settings") {
    SendSettings();
    return;
  }
  if (type == "direction") {
    const json* to = Member(message, "toRussian");
    const json* from = Member(message, "fromRussian");
    // A valid toRussian wins over fromRussian; {toRussian: 5, fromRussian: 1036} falls through to
    // the second. Settings are sent even after an error, so the extension shows what is really in
    // force.
    if (Partner(to)) control_.SetTransToRus(static_cast<long>(to->get<std::int64_t>()));
    else if (Partner(from)) control_.SetTransFromRus(static_cast<long>(from->get<std::int64_t>()));
    else Error("no such direction");
    SendSettings();
    return;
  }
  if (type != "translatePage" && type != "translateSelection") {
    if (type != "stop") Error("the extension asked for something unknown");
    return;
  }
  if (busy_) {
    Error("a translation is running");
    return;
  }
  // Stopped while it waited: the engine is not even loaded.
  if (StopAsked()) {
    // With requests 1 and 2 read before a stop, the mark is 2 and request 2 ends here; request 3,
    // read later, goes on because 2 < 3.
    send_({{"type", "done"}, {"stopped", true}});
    return;
  }
  busy_ = true;
  noEngine_ = false;
  // Makes the first dialog of this request go out even if it equals the last one of the request
  // before.
  shownAny_ = false;
  const json* page = Member(message, "page");
  if (type == "translatePage") {
    if (page != nullptr) TranslatePage(*page);
    else Error("the page sent is not a page");
  } else {
    const json* selection = Member(message, "selection");
    const std::string kind = selection != nullptr && selection->is_object() ? Text(*selection, "kind") : "";
    if (kind == "none") {
      if (page != nullptr) TranslatePage(*page);
      else Error("the page sent is not a page");
    } else if (kind == "empty" || kind == "text") {
      std::u16string text;
      // Text that cannot be converted counts as an empty selection.
      if (!Utf8ToUtf16(Text(*selection, "text"), text)) text.clear();
      // The selection's page is not needed: an empty one stands for it.
      dom::Document none;
      control_.SetSelection(&none, true, text);
      if (noEngine_) Error("the translation engine could not be started (are the dictionaries built?)");
    } else {
      Error("the extension sent no selection");
    }
  }
  busy_ = false;
  Done();
}

void Serve(platform::HostLoop& loop, PageHost& host, int in) {
  std::thread reader([&loop, &host, in] {
    for (;;) {
      json message;
      const ReadStatus st = ReadMessage(in, &message);
      if (st == ReadStatus::kMessage) {
        const std::string type = Text(message, "type");
        if (type == "stop") {
          // The mark is set at once from this thread, while the posted Stop has to wait for its
          // turn on the loop.
          host.AskStop();
          loop.Post([&host] { host.Stop(); });
          continue;
        }
        // Numbered before the next message is read, so a later stop covers it. Other messages get
        // 0, which no stop affects.
        const std::uint64_t request = type == "translatePage" || type == "translateSelection" ? host.Received() : 0;
        loop.Post([&host, request, m = std::move(message)] { host.Handle(m, request); });
        continue;
      }
      // The browser went away, or said something unreadable: whatever runs
      // or waits stops, and the host ends.
      host.AskStop();
      // Posted ahead of the quit, so that the error is sent while the loop still runs.
      if (st != ReadStatus::kEnd) loop.Post([&host, st] { host.Refuse(st); });
      loop.Post([&loop, &host] {
        host.Stop();
        loop.Quit();
      });
      return;
    }
  });
  loop.Run();
  // The thread uses loop and host by reference, so it must end before this returns.
  reader.join();
}

}  // namespace ketrel::pagehost
