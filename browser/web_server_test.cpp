#include "browser/web_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "browser/testing/stub_program.h"

namespace ketrel::browser {
namespace {

using nlohmann::json;

// The program with a scripted translator and a site in memory, served on
// free loopback ports.
struct Served {
  platform::test_support::TempDir dir;
  App app{test_support::StubOptions(dir, [](const std::string& a) {
    return test_support::HtmlAnswer(a, a == "http://site.test/page.html",
                                    "<html><head><title>Page</title><script>bad()</script></head>"
                                    "<body><p>Some text.</p><a href=\"next.html\">next</a></body></html>");
  })};
  WebServer server{app, test_support::kToken};
  Served() { EXPECT_TRUE(server.Start()); }
  ~Served() {
    app.Shutdown();
    server.Stop();
  }
  std::string T() const { return "t=" + server.token(); }
  httplib::Client Ui() const { return httplib::Client("127.0.0.1", server.uiPort()); }
  httplib::Client Pane() const { return httplib::Client("127.0.0.1", server.panePort()); }
  json Command(const json& body) {
    auto r = Ui().Post(("/api/command?" + T()).c_str(), body.dump(), "application/json");
    return r ? json::parse(r->body, nullptr, false) : json();
  }
  json State(int w) {
    auto r = Ui().Get(("/api/state?w=" + std::to_string(w) + "&" + T()).c_str());
    return r ? json::parse(r->body, nullptr, false) : json();
  }
};

int Status(httplib::Result r) { return r ? r->status : -1; }

TEST(WebServer, EveryCallNeedsTheTokenAndThisServersHost) {
  Served s;
  auto ui = s.Ui();
  EXPECT_EQ(Status(ui.Get("/")), 403);
  EXPECT_EQ(Status(ui.Get("/?t=0123456789abcdef0123456789abcdee")), 403);
  EXPECT_EQ(Status(ui.Get(("/?" + s.T()).c_str())), 200);
  EXPECT_EQ(Status(ui.Post("/api/window", "", "text/plain")), 403);
  EXPECT_EQ(Status(ui.Get("/api/events?w=1")), 403);
  EXPECT_EQ(Status(ui.Get(("/?" + s.T()).c_str(), {{"Host", "evil.example:" + std::to_string(s.server.uiPort())}})),
            403);
  EXPECT_EQ(Status(ui.Get(("/?" + s.T()).c_str(), {{"Host", "127.0.0.1:" + std::to_string(s.server.panePort())}})),
            403);
  auto pane = s.Pane();
  EXPECT_EQ(Status(pane.Get("/start")), 403);
  EXPECT_EQ(Status(pane.Get("/agent.js")), 403);
  EXPECT_EQ(Status(pane.Get(("/start?" + s.T()).c_str())), 200);
  EXPECT_EQ(Status(pane.Get(("/start?" + s.T()).c_str(), {{"Host", "127.0.0.1:" + std::to_string(s.server.uiPort())}})),
            403);
}

TEST(WebServer, OnlyTheProgramsOwnFiles) {
  Served s;
  auto ui = s.Ui();
  auto page = ui.Get(("/?" + s.T()).c_str());
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find(s.server.PaneOrigin()), std::string::npos);
  EXPECT_EQ(page->body.find("{{"), std::string::npos);
  EXPECT_NE(page->get_header_value("Content-Security-Policy").find("frame-src " + s.server.PaneOrigin()),
            std::string::npos);
  EXPECT_EQ(page->get_header_value("Referrer-Policy"), "no-referrer");
  EXPECT_EQ(Status(ui.Get(("/app.js?" + s.T()).c_str())), 200);
  for (const char* path : {"/../CMakeLists.txt", "/%2e%2e/CMakeLists.txt", "/index.html", "/agent.js", "/nothere.js",
                           "/web/app.js", "/etc/passwd"})
    EXPECT_EQ(Status(ui.Get((std::string(path) + "?" + s.T()).c_str())), 404) << path;
}

TEST(WebServer, APageInBothPanesWithOnlyOurScript) {
  Served s;
  auto w = s.Ui().Post(("/api/window?" + s.T()).c_str(), "", "text/plain");
  ASSERT_TRUE(w);
  const int id = json::parse(w->body)["window"];
  json r = s.Command({{"window", id}, {"command", "navigate"}, {"address", "site.test/page.html"}});
  EXPECT_TRUE(r["ok"].get<bool>());
  json state;
  for (int i = 0; i < 200; ++i) {
    state = s.State(id);
    if (state["ready"].get<bool>()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(state["ready"].get<bool>());
  EXPECT_EQ(state["address"], "http://site.test/page.html");
  // The typed address went into the history.
  auto h = s.Ui().Get(("/api/history?" + s.T()).c_str());
  EXPECT_EQ(json::parse(h->body)["items"][0], "http://site.test/page.html");

  r = s.Command({{"window", id}, {"command", "translate"}});
  for (int i = 0; i < 200 && !s.State(id)["frames"][0]["translated"].get<int>(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::string path = "/pane/" + std::to_string(id) + "/1/" + std::to_string(state["generation"].get<int>()) +
                           "/0?" + s.T();
  auto doc = s.Pane().Get(path.c_str());
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->status, 200);
  EXPECT_NE(doc->body.find("SOME TEXT."), std::string::npos);
  const std::string policy = doc->get_header_value("Content-Security-Policy");
  const std::size_t nonceAt = policy.find("script-src 'nonce-");
  ASSERT_NE(nonceAt, std::string::npos) << policy;
  const std::string nonce = policy.substr(nonceAt + 18, 32);
  // The nonce is the one source of scripts.
  EXPECT_EQ(policy.substr(nonceAt, policy.find(';', nonceAt) - nonceAt), "script-src 'nonce-" + nonce + "'");
  // Our base address and script come first in the head; the page's own
  // script stays in the markup, without the nonce.
  const std::size_t head = doc->body.find("<head>");
  EXPECT_EQ(doc->body.find("<base href=\"http://site.test/page.html\">"), head + 6);
  EXPECT_NE(doc->body.find("<script nonce=\"" + nonce + "\""), std::string::npos);
  EXPECT_NE(doc->body.find("<script>bad()</script>"), std::string::npos);
  // An old generation or another window is gone.
  EXPECT_EQ(Status(s.Pane().Get(("/pane/" + std::to_string(id) + "/1/999/0?" + s.T()).c_str())), 404);
  EXPECT_EQ(Status(s.Pane().Get(("/pane/99/1/1/0?" + s.T()).c_str())), 404);
}

TEST(WebServer, CommandsCheckedBeforeTheyReachAWindow) {
  Served s;
  auto w = s.Ui().Post(("/api/window?" + s.T()).c_str(), "", "text/plain");
  const int id = json::parse(w->body)["window"];
  auto post = [&](const std::string& body) {
    return Status(s.Ui().Post(("/api/command?" + s.T()).c_str(), body, "application/json"));
  };
  EXPECT_EQ(post("not json"), 400);
  EXPECT_EQ(post("[]"), 400);
  EXPECT_EQ(post(R"({"window":"1","command":"refresh"})"), 400);
  EXPECT_EQ(post(R"({"window":1})"), 400);
  EXPECT_EQ(post(json{{"window", id}, {"command", "format disk"}}.dump()), 400);
  EXPECT_EQ(post(R"({"window":424242,"command":"refresh"})"), 400);
  for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", ""}) {
    json r = s.Command({{"window", id}, {"command", "link"}, {"address", bad}});
    EXPECT_FALSE(r["ok"].get<bool>()) << bad;
  }
  EXPECT_EQ(s.State(id)["address"], "");
  json r = s.Command({{"window", id}, {"command", "direction"}, {"value", 5}});
  EXPECT_EQ(r["state"]["direction"], 5);
  r = s.Command({{"window", id}, {"command", "translateText"}, {"text", "a few words"}, {"pane", "translated"}});
  EXPECT_EQ(r["text"], "A FEW WORDS");
  r = s.Command({{"window", id}, {"command", "close"}});
  EXPECT_TRUE(r["ok"].get<bool>());
  EXPECT_EQ(post(json{{"window", id}, {"command", "refresh"}}.dump()), 400);
}

TEST(WebServer, StateStreamsAsServerSentEvents) {
  Served s;
  auto w = s.Ui().Post(("/api/window?" + s.T()).c_str(), "", "text/plain");
  const int id = json::parse(w->body)["window"];
  std::string got;
  auto ui = s.Ui();
  ui.Get(("/api/events?w=" + std::to_string(id) + "&" + s.T()).c_str(), [&](const char* data, std::size_t n) {
    got.append(data, n);
    return got.find("\n\n") == std::string::npos;
  });
  ASSERT_EQ(got.rfind("data: ", 0), 0u) << got;
  EXPECT_EQ(json::parse(got.substr(6))["window"], id);
}

TEST(WebServer, PaneDocumentPutsOursFirstInTheHead) {
  EXPECT_EQ(WebServer::PaneDocument("<html><head><title>x</title></head></html>", "http://a/\"b", "/agent.js", "n1"),
            "<html><head><base href=\"http://a/&quot;b\"><meta name=\"referrer\" content=\"no-referrer\">"
            "<script nonce=\"n1\" src=\"/agent.js\"></script><title>x</title></head></html>");
  EXPECT_EQ(WebServer::PaneDocument("<p>no head</p>", "b", "s", "n").find("<base href=\"b\">"), 0u);
}

}  // namespace
}  // namespace ketrel::browser
