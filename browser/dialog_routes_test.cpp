// The dialog and favorites routes of the program's server, over HTTP.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>

#include "browser/web_server.h"
#include "browser/testing/stub_program.h"

namespace ketrel::browser {
namespace {

using nlohmann::json;

// A dialog with a disabled button and a secret field.
class Guarded : public zqwin::DialogModel {
 public:
  int TemplateId() const override { return 9; }
  std::string Caption() const override { return "Guarded"; }
  bool Utf8Texts() const override { return true; }
  std::vector<zqwin::DialogControl> Controls() const override {
    zqwin::DialogControl locked = MakeControl(50, zqwin::ControlKind::kButton, "Locked");
    locked.enabled = false;
    zqwin::DialogControl code = MakeControl(51, zqwin::ControlKind::kEdit, "Code", code_);
    code.secret = true;
    return {locked, code, MakeControl(52, zqwin::ControlKind::kLabel, "Clicks", std::to_string(clicks_))};
  }

 protected:
  bool OnEvent(const zqwin::DialogEvent& e) override {
    if (e.id == 50) ++clicks_;
    if (e.id == 51) code_ = e.value;
    return true;
  }
  std::string Validate() override { return code_ == "open sesame" ? "" : "Неверный код"; }

 private:
  std::string code_;
  int clicks_ = 0;
};

struct Served {
  platform::test_support::TempDir dir;
  App app{[this] {
    App::Options o = test_support::StubOptions(dir, [](const std::string& a) {
      return test_support::HtmlAnswer(a, true, "<html><head><title>Page</title></head><body><p>Text.</p></body></html>");
    });
    o.chooserRoot = dir.path();
    return o;
  }()};
  WebServer server{app, test_support::kToken};
  int window = 0;
  Served() {
    EXPECT_TRUE(server.Start());
    app.Call([this] {
      app.dialogs().Register("guarded", [](const DialogRequest&, std::string*) {
        OpenedDialog d;
        d.model = std::make_shared<Guarded>();
        return d;
      });
      window = app.NewWindow();
      return 0;
    });
  }
  ~Served() {
    app.Shutdown();
    server.Stop();
  }
  httplib::Client Ui() const { return test_support::SessionClient(server); }
  httplib::Client Anonymous() const { return httplib::Client("127.0.0.1", server.uiPort()); }
  std::pair<int, json> Post(const std::string& path, const json& body) {
    auto r = Ui().Post(path.c_str(), body.dump(), "application/json");
    return r ? std::pair{r->status, json::parse(r->body, nullptr, false)} : std::pair{-1, json()};
  }
  std::pair<int, json> Get(const std::string& pathAndQuery) {
    auto r = Ui().Get(pathAndQuery.c_str());
    return r ? std::pair{r->status, json::parse(r->body, nullptr, false)} : std::pair{-1, json()};
  }
  static std::string Value(const json& s, int id) {
    for (const json& c : s["controls"])
      if (c["id"] == id) return c["value"];
    return "<none>";
  }
};

int Status(httplib::Result r) { return r ? r->status : -1; }

TEST(DialogRoutes, NeedTheSessionAndThisServersHost) {
  Served s;
  const std::string body = json{{"window", s.window}, {"name", "view"}}.dump();
  auto anonymous = s.Anonymous();
  EXPECT_EQ(Status(anonymous.Post("/api/dialog/open", body, "application/json")), 403);
  EXPECT_EQ(Status(anonymous.Post("/api/dialog/open",
                                  {{"Authorization", "Bearer 0123456789abcdef0123456789abcdee"},
                                   {"Origin", "http://127.0.0.1:" + std::to_string(s.server.uiPort())}},
                                  body, "application/json")),
            403);
  auto ui = s.Ui();
  EXPECT_EQ(Status(ui.Post("/api/dialog/open", {{"Host", "evil.example:" + std::to_string(s.server.uiPort())}}, body,
                           "application/json")),
            403);
  EXPECT_EQ(Status(anonymous.Get("/api/dialog/state?d=1")), 403);
  EXPECT_EQ(Status(anonymous.Get("/api/favorites")), 403);
  // The layouts are files of the program, public like its page.
  auto layout = anonymous.Get("/layouts/view.json");
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->status, 200);
  EXPECT_TRUE(json::parse(layout->body, nullptr, false).is_object());
  for (const char* bad : {"/layouts/nosuch.json", "/layouts/../index.html", "/layouts/%2e%2e/app.js"})
    EXPECT_EQ(Status(ui.Get(bad)), 404) << bad;
}

TEST(DialogRoutes, UnknownDialogsWindowsAndEventsAreRefused) {
  Served s;
  EXPECT_EQ(s.Post("/api/dialog/open", {{"window", s.window}, {"name", "nosuch"}}).first, 404);
  EXPECT_EQ(s.Post("/api/dialog/open", {{"window", 999}, {"name", "view"}}).first, 404);
  EXPECT_EQ(s.Post("/api/dialog/open", {{"name", "view"}}).first, 400);
  EXPECT_EQ(s.Post("/api/dialog/open", json::array({1, 2})).first, 400);
  EXPECT_EQ(s.Post("/api/dialog/event", {{"dialog", 77}, {"control", 1}, {"kind", "click"}}).first, 404);
  EXPECT_EQ(s.Post("/api/dialog/event", {{"dialog", 1}, {"control", "1"}, {"kind", "click"}}).first, 400);
  EXPECT_EQ(s.Get("/api/dialog/state?d=77").first, 404);
  EXPECT_EQ(s.Get("/api/dialog/state?d=x").first, 400);
  // The sheets of the interface library need the library, which a stub
  // translator does not start.
  auto [status, body] = s.Post("/api/dialog/open", {{"window", s.window}, {"name", "options"}});
  EXPECT_EQ(status, 409);
  EXPECT_FALSE(body["error"].get<std::string>().empty());
  // An unknown event kind on a real dialog.
  const int id = s.Post("/api/dialog/open", {{"window", s.window}, {"name", "view"}}).second["dialog"];
  EXPECT_EQ(s.Post("/api/dialog/event", {{"dialog", id}, {"control", 1001}, {"kind", "hover"}}).first, 404);
}

TEST(DialogRoutes, ADisabledControlTakesNoEventAndASecretIsNeverSentBack) {
  Served s;
  auto [status, d] = s.Post("/api/dialog/open", {{"window", s.window}, {"name", "guarded"}});
  ASSERT_EQ(status, 200);
  const int id = d["dialog"];
  json r = s.Post("/api/dialog/event", {{"dialog", id}, {"control", 50}, {"kind", "click"}}).second;
  EXPECT_FALSE(r["applied"].get<bool>());
  EXPECT_EQ(Served::Value(r, 52), "0");
  r = s.Post("/api/dialog/event", {{"dialog", id}, {"control", 51}, {"kind", "change"}, {"value", "wrong code"}}).second;
  EXPECT_TRUE(r["applied"].get<bool>());
  EXPECT_EQ(r.dump().find("wrong code"), std::string::npos);
  r = s.Post("/api/dialog/event", {{"dialog", id}, {"control", 1}, {"kind", "click"}}).second;
  EXPECT_EQ(r["state"], "open");
  EXPECT_EQ(r["error"], "Неверный код");
  s.Post("/api/dialog/event", {{"dialog", id}, {"control", 51}, {"kind", "change"}, {"value", "open sesame"}});
  r = s.Post("/api/dialog/event", {{"dialog", id}, {"control", 1}, {"kind", "click"}}).second;
  EXPECT_EQ(r["state"], "ok");
  EXPECT_EQ(r.dump().find("sesame"), std::string::npos);
  EXPECT_EQ(s.Get("/api/dialog/state?d=" + std::to_string(id)).first, 404);
}

TEST(DialogRoutes, ADroppedTextOpensItsTranslation) {
  Served s;
  auto [status, d] = s.Post("/api/dialog/open", {{"window", s.window}, {"name", "result"}, {"text", "Some text."}});
  ASSERT_EQ(status, 200);
  EXPECT_EQ(d["template"], 155);
  EXPECT_NE(Served::Value(d, 1007), "");
  EXPECT_NE(Served::Value(d, 1007), "<none>");
  EXPECT_EQ(s.Post("/api/dialog/open", {{"window", s.window}, {"name", "result"}, {"text", ""}}).first, 409);
}

// OK of the view settings writes them and the program's own copy follows,
// so that the settings saved at the end do not undo the choice.
TEST(DialogRoutes, ViewSettingsKeptByOkAndNotByCancel) {
  Served s;
  auto layout = [&] {
    return s.app.Call([&] { return s.app.shared().view.splitter; });
  };
  auto open = [&] { return s.Post("/api/dialog/open", {{"window", s.window}, {"name", "view"}}).second["dialog"].get<int>(); };
  auto event = [&](int id, int control, const char* kind, const char* value = "") {
    return s.Post("/api/dialog/event", {{"dialog", id}, {"control", control}, {"kind", kind}, {"value", value}}).second;
  };
  int id = open();
  event(id, 1004, "change", "1");
  event(id, zqwin::kIdCancel, "click");
  EXPECT_EQ(layout(), 0);
  id = open();
  EXPECT_EQ(Served::Value(event(id, 1004, "change", "1"), 1004), "1");
  EXPECT_EQ(event(id, zqwin::kIdOk, "click")["state"], "ok");
  EXPECT_EQ(layout(), 1);
  id = open();
  event(id, 1002, "change", "1");
  EXPECT_EQ(event(id, 1003, "change", "1")["applied"], false) << "rows and columns are off with one pane";
  event(id, zqwin::kIdOk, "click");
  EXPECT_EQ(layout(), 2);
  s.app.Shutdown();
  platform::SettingsStore saved = platform::SettingsStore::AtPath(s.dir / "webket98.ini");
  EXPECT_EQ(saved.GetNumber("View", "Splitter", -1), 2);
}

TEST(DialogRoutes, FavoritesComeFromTheAddressFilesAndAreOpenedByNumber) {
  Served s;
  const std::filesystem::path fav = std::filesystem::path(s.dir.path()) / "Favorites";
  std::filesystem::create_directories(fav / "Sub");
  std::ofstream(fav / "Page.url") << "[InternetShortcut]\r\nURL=http://site.test/page.html\r\n";
  std::ofstream(fav / "Sub" / "Inner.url") << "[InternetShortcut]\nURL=https://site.test/inner.html\n";
  std::ofstream(fav / "Script.url") << "[InternetShortcut]\nURL=javascript:alert(1)\n";
  auto [status, menu] = s.Get("/api/favorites?x=1");
  ASSERT_EQ(status, 200);
  ASSERT_EQ(menu["items"].size(), 1u);
  EXPECT_EQ(menu["items"][0]["name"], "Page");
  ASSERT_EQ(menu["folders"].size(), 1u);
  EXPECT_EQ(menu["folders"][0]["name"], "Sub");
  const unsigned inner = menu["folders"][0]["items"][0]["command"];
  auto [ok, r] = s.Post("/api/favorite", {{"window", s.window}, {"command", inner}});
  EXPECT_EQ(ok, 200);
  EXPECT_EQ(r["state"]["address"], "https://site.test/inner.html");
  EXPECT_EQ(s.Post("/api/favorite", {{"window", s.window}, {"command", 4095}}).first, 404);
  EXPECT_EQ(s.Post("/api/favorite", {{"window", s.window}, {"command", "http://evil.test/"}}).first, 400);
}

}  // namespace
}  // namespace ketrel::browser
