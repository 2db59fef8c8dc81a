// Page file routes. Everything that touches a window, a chooser or a file
// runs on the engine thread, so two tabs never race over one chooser.

#include "browser/page_file_routes.h"

#include <httplib.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <map>
#include <memory>

#include "browser/address.h"
#include "browser/app.h"
#include "browser/page_files.h"
#include "interface/file_chooser.h"
#include "platform/atomic_file.h"
#include "platform/program_launcher.h"

namespace ketrel::browser {
namespace {

using nlohmann::json;

void Answer(httplib::Response& res, const json& value, int status = 200) {
  res.status = status;
  res.set_content(value.dump(), "application/json");
}

struct PageFileState {
  std::string root;
  std::map<int, zqwin::FileChooser> choosers;  // by window
  std::string editorFolder;                    // made on first use, private to the user

  zqwin::FileChooser& ChooserOf(int window) {
    auto it = choosers.find(window);
    if (it == choosers.end()) it = choosers.emplace(window, zqwin::FileChooser(root)).first;
    return it->second;
  }
  // The folder as the user reads it: "~" for the root.
  std::string Shown(const zqwin::FileChooser& c) const {
    return "~" + c.folder().substr(c.root().size());
  }
};

// Writes a whole file so that a failure (a full disk) leaves what was there
// as it was; the reason, when it fails.
std::optional<std::string> WriteFailure(const std::string& path, const std::string& bytes) {
  int error = 0;
  if (platform::WriteFileAtomically(path, bytes, &error)) return std::nullopt;
  return std::string(std::strerror(error));
}

// The request's body as an object with a window number, or null.
json Request(const httplib::Request& req, int* window) {
  json in = json::parse(req.body, nullptr, false);
  if (!in.is_object() || !in.contains("window") || !in["window"].is_number_integer()) return json();
  *window = in["window"].get<int>();
  return in;
}

std::string Text(const json& in, const char* key) {
  return in.contains(key) && in[key].is_string() ? in[key].get<std::string>() : std::string();
}

bool Flag(const json& in, const char* key) { return in.contains(key) && in[key].is_boolean() && in[key].get<bool>(); }

// A refusal: the answer's status and its message.
json Failure(int& status, int code, const std::string& error) {
  status = code;
  return {{"error", error}};
}

// A route on one window: the request's body names it (else 400 with
// `needs`), and `act(window, body, status)` makes the answer on the engine
// thread while the window is known to be there.
template <class Act>
void WindowRoute(httplib::Server& ui, App& app, const char* path, const char* needs, Act act) {
  ui.Post(path, [&app, needs, act](const httplib::Request& req, httplib::Response& res) {
    int window = 0;
    const json in = Request(req, &window);
    if (in.is_null()) return Answer(res, {{"error", needs}}, 400);
    int status = 200;
    json out = app.Call([&]() -> json {
      BrowserWindow* w = app.Find(window);
      if (w == nullptr) return Failure(status, 404, "no such window");
      return act(*w, window, in, status);
    });
    Answer(res, out, status);
  });
}

}  // namespace

void PageFileRoutes(httplib::Server& ui, App& app, const std::string& root) {
  auto state = std::make_shared<PageFileState>();
  state->root = root.empty() ? UserHome() : root;

  WindowRoute(ui, app, "/api/pagefiles/folder", "a folder request needs a window",
              [state](BrowserWindow& w, int window, const json& in, int& status) -> json {
    zqwin::FileChooser& c = state->ChooserOf(window);
    if (!c.valid()) return Failure(status, 500, "Домашняя папка недоступна");
    json result = json::object();
    if (Flag(in, "up")) c.Up();
    const std::string enter = Text(in, "enter");
    if (!enter.empty() && !c.Enter(enter)) result["refused"] = enter;
    json entries = json::array();
    for (const zqwin::ChooserEntry& e : c.List()) entries.push_back({{"name", e.name}, {"folder", e.folder}});
    result["folder"] = state->Shown(c);
    result["atRoot"] = c.folder() == c.root();
    result["entries"] = entries;
    result["name"] = SuggestedName(w, !in.contains("translated") || Flag(in, "translated"));
    return result;
  });

  WindowRoute(ui, app, "/api/pagefiles/save", "saving needs a window and a name",
              [state](BrowserWindow& w, int window, const json& in, int& status) -> json {
    const bool translated = !in.contains("translated") || Flag(in, "translated");
    zqwin::FileChooser& c = state->ChooserOf(window);
    // Whatever the page sends is reduced to a base name of the chooser's
    // folder; ".", ".." and a name with control characters are refused.
    const std::optional<std::string> path = c.ChooseForSaving(Text(in, "name"));
    if (!path) return Failure(status, 400, "Недопустимое имя файла");
    const std::string shown = state->Shown(c) + "/" + std::filesystem::path(*path).filename().string();
    std::error_code ec;
    if (std::filesystem::exists(*path, ec) && !Flag(in, "replace")) return {{"exists", true}, {"file", shown}};
    std::string why;
    const std::optional<PageCopy> copy = MakePageCopy(w, translated, &why);
    if (!copy) return Failure(status, 409, why);
    if (auto why = WriteFailure(*path, copy->html)) return Failure(status, 500, "Файл не записан: " + shown + " (" + *why + ")");
    return {{"ok", true}, {"file", shown}};
  });

  WindowRoute(ui, app, "/api/pagefiles/edit", "the editor needs a window",
              [state](BrowserWindow& w, int, const json&, int& status) -> json {
    std::string why;
    const std::optional<PageCopy> copy = MakePageCopy(w, true, &why);
    if (!copy) return Failure(status, 409, why);
    if (state->editorFolder.empty()) {
      // A folder of our own (mode 0700), so that no other user can put a
      // file in the editor's way.
      std::string templ = (std::filesystem::temp_directory_path() / "webket98-XXXXXX").string();
      if (mkdtemp(templ.data()) == nullptr) return Failure(status, 500, "Временная папка не создана");
      state->editorFolder = templ;
    }
    const std::string file = state->editorFolder + "/" + EditorFileName(copy->name);
    if (auto why = WriteFailure(file, copy->html)) return Failure(status, 500, "Временный файл не записан (" + *why + ")");
    // An argument list, never a shell: the file's name comes from the
    // page's address.
    const platform::LaunchResult r = platform::LaunchEditor(file, false);
    if (!r.started) return Failure(status, 500, r.program + ": " + r.error);
    return {{"ok", true}, {"program", r.program}};
  });
}

}  // namespace ketrel::browser
