#include "browser/web_server.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <set>
#include <thread>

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
  httplib::Client Ui() const { return test_support::SessionClient(server); }
  httplib::Client Anonymous() const { return httplib::Client("127.0.0.1", server.uiPort()); }
  httplib::Client Pane() const { return test_support::PaneClient(server); }
  json Command(const json& body) {
    auto r = Ui().Post("/api/command", body.dump(), "application/json");
    return r ? json::parse(r->body, nullptr, false) : json();
  }
  json State(int w) {
    auto r = Ui().Get(("/api/state?w=" + std::to_string(w)).c_str());
    return r ? json::parse(r->body, nullptr, false) : json();
  }
  int NewWindow() {
    auto w = Ui().Post("/api/window", "", "text/plain");
    return w ? json::parse(w->body)["window"].get<int>() : 0;
  }
  // A window showing the test page, its state once loaded.
  json Loaded(int id) {
    Command({{"window", id}, {"command", "navigate"}, {"address", "site.test/page.html"}});
    json state;
    for (int i = 0; i < 200; ++i) {
      state = State(id);
      if (state["ready"].get<bool>() && state.contains("panes")) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return state;
  }
};

int Status(httplib::Result r) { return r ? r->status : -1; }

// The path of an address on one of our servers.
std::string PathOf(const std::string& address) { return address.substr(address.find('/', 7)); }

TEST(WebServer, EveryCallNeedsTheSessionThisServersHostAndItsOwnPage) {
  Served s;
  const std::string port = std::to_string(s.server.uiPort());
  auto anonymous = s.Anonymous();
  EXPECT_EQ(Status(anonymous.Post("/api/window", "", "text/plain")), 403);
  EXPECT_EQ(Status(anonymous.Get("/api/events")), 403);
  EXPECT_EQ(Status(anonymous.Get("/api/history", {{"Cookie", "webket98-" + port + "=0123456789abcdef0123456789abcdee"}})),
            403);
  // A second cookie of the same name (set for this host by another port's
  // server) makes the session doubtful: refused.
  EXPECT_EQ(Status(anonymous.Get("/api/history", {{"Cookie", s.server.SessionCookie() + "; " +
                                                                 "webket98-" + port + "=1"}})),
            403);
  auto ui = s.Ui();
  EXPECT_EQ(Status(ui.Get("/api/history")), 200);
  const struct {
    const char* name;
    std::string value;
    int status;
  } headers[] = {
      {"Host", "evil.example:" + port, 403},
      {"Host", "127.0.0.1:" + std::to_string(s.server.panePort()), 403},
      {"Host", "localhost:" + port, 200},
      // Calls from another origin: the panes, another port of this host, a site.
      {"Origin", s.server.PaneOrigin(), 403},
      {"Origin", "http://127.0.0.1:1", 403},
      {"Origin", "http://evil.example", 403},
      {"Origin", "null", 403},
      {"Origin", "http://127.0.0.1:" + port, 200},
      {"Sec-Fetch-Site", "same-site", 403},
      {"Sec-Fetch-Site", "cross-site", 403},
      {"Sec-Fetch-Site", "same-origin", 200},
      {"Sec-Fetch-Site", "none", 200},
  };
  for (const auto& h : headers)
    EXPECT_EQ(Status(ui.Get("/api/history", {{h.name, h.value}})), h.status) << h.name << ": " << h.value;
  auto pane = s.Pane();
  EXPECT_EQ(Status(pane.Get("/start")), 200);
  EXPECT_EQ(Status(pane.Get("/agent.js")), 200);
  EXPECT_EQ(Status(pane.Get("/start", {{"Host", "127.0.0.1:" + port}})), 403);
}

TEST(WebServer, TheTokenComesOnceInTheStartAddressAndStaysInAnHttpOnlyCookie) {
  Served s;
  const std::string start = s.server.StartAddress();
  EXPECT_EQ(start, "http://127.0.0.1:" + std::to_string(s.server.uiPort()) + "/#" + s.server.token());
  // The page itself is public and holds no token.
  auto anonymous = s.Anonymous();
  auto page = anonymous.Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->body.find(s.server.token()), std::string::npos);
  EXPECT_EQ(page->get_header_value("Set-Cookie"), "");
  for (const std::string& body : {std::string("{\"token\":\"0123456789abcdef0123456789abcdee\"}"), std::string("{}"),
                                  std::string("not json"), json{{"token", s.server.token() + "0"}}.dump()}) {
    auto r = anonymous.Post("/api/session", body, "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 403) << body;
    EXPECT_FALSE(r->has_header("Set-Cookie")) << body;
  }
  auto r = anonymous.Post("/api/session", json{{"token", s.server.token()}}.dump(), "application/json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->get_header_value("Set-Cookie"), s.server.SessionCookie() + "; Path=/; HttpOnly; SameSite=Strict");
  // Handed over from another page, it is refused like any call of theirs.
  r = anonymous.Post("/api/session", {{"Origin", s.server.PaneOrigin()}}, json{{"token", s.server.token()}}.dump(),
                     "application/json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 403);
}

TEST(WebServer, OnlyTheProgramsOwnFiles) {
  Served s;
  auto ui = s.Anonymous();
  auto page = ui.Get("/");
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find(s.server.PaneOrigin()), std::string::npos);
  EXPECT_EQ(page->body.find("{{"), std::string::npos);
  EXPECT_NE(page->get_header_value("Content-Security-Policy").find("frame-src " + s.server.PaneOrigin()),
            std::string::npos);
  EXPECT_EQ(page->get_header_value("Referrer-Policy"), "no-referrer");
  EXPECT_EQ(Status(ui.Get("/app.js")), 200);
  EXPECT_EQ(Status(ui.Get("/events.js")), 200);
  for (const char* path : {"/../CMakeLists.txt", "/%2e%2e/CMakeLists.txt", "/index.html", "/agent.js", "/nothere.js",
                           "/web/app.js", "/etc/passwd"})
    EXPECT_EQ(Status(ui.Get(path)), 404) << path;
}

TEST(WebServer, AnAddressThatFailsToLoadNeverEntersTheHistory) {
  Served s;
  const int id = s.NewWindow();
  // A page that does not come (the site answers "not found" to anything
  // but its page), then one that does.
  s.Command({{"window", id}, {"command", "navigate"}, {"address", "site.test/missing.html"}});
  json state;
  for (int i = 0; i < 200; ++i) {
    state = s.State(id);
    if (!state["loading"].get<bool>() && state["address"] == "http://site.test/missing.html") break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(state["message"].get<std::string>().empty());
  auto h = s.Ui().Get("/api/history");
  ASSERT_TRUE(h);
  EXPECT_TRUE(json::parse(h->body)["items"].empty()) << h->body;
  s.Loaded(id);
  h = s.Ui().Get("/api/history");
  EXPECT_EQ(json::parse(h->body)["items"], json::array({"http://site.test/page.html"}));
}

TEST(WebServer, APageInBothPanesWithOnlyOurScriptAndNoToken) {
  Served s;
  const int id = s.NewWindow();
  json state = s.Loaded(id);
  ASSERT_TRUE(state["ready"].get<bool>());
  EXPECT_EQ(state["address"], "http://site.test/page.html");
  // The typed address went into the history.
  auto h = s.Ui().Get("/api/history");
  EXPECT_EQ(json::parse(h->body)["items"][0], "http://site.test/page.html");

  s.Command({{"window", id}, {"command", "translate"}});
  for (int i = 0; i < 200 && !s.State(id)["frames"][0]["translated"].get<int>(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::string translated = state["panes"][1];
  ASSERT_EQ(translated.rfind(s.server.PaneOrigin() + "/pane/", 0), 0u) << translated;
  auto doc = s.Pane().Get(PathOf(translated).c_str());
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->status, 200);
  EXPECT_NE(doc->body.find("SOME TEXT."), std::string::npos);
  // Nothing in a pane names the token: not the document, not its
  // address, not its script's.
  EXPECT_EQ(doc->body.find(s.server.token()), std::string::npos) << doc->body;
  EXPECT_EQ(translated.find(s.server.token()), std::string::npos);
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
  // Without the load's key, or with an old generation or another window,
  // there is no copy.
  const std::string path = PathOf(translated);
  const std::string key = path.substr(path.rfind('/') + 1);
  const std::string g = std::to_string(state["generation"].get<int>());
  for (const std::string& other :
       {path.substr(0, path.rfind('/') + 1) + std::string(32, '0'), "/pane/" + std::to_string(id) + "/1/" + g + "/0",
        "/pane/" + std::to_string(id) + "/1/999/0/" + key, "/pane/99/1/" + g + "/0/" + key})
    EXPECT_EQ(Status(s.Pane().Get(other.c_str())), 404) << other;
  // The next load of the window has a key of its own.
  json again = s.Loaded(id);
  EXPECT_NE(again["panes"][1], translated);
  EXPECT_EQ(Status(s.Pane().Get(path.c_str())), 404);
}

TEST(WebServer, CommandsCheckedBeforeTheyReachAWindow) {
  Served s;
  const int id = s.NewWindow();
  auto post = [&](const std::string& body) { return Status(s.Ui().Post("/api/command", body, "application/json")); };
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
  const int id = s.NewWindow();
  std::string got;
  auto ui = s.Ui();
  ui.Get(("/api/events?w=" + std::to_string(id)).c_str(), [&](const char* data, std::size_t n) {
    got.append(data, n);
    return got.find("\n\n") == std::string::npos;
  });
  ASSERT_EQ(got.rfind("data: ", 0), 0u) << got;
  EXPECT_EQ(json::parse(got.substr(6))["window"], id);
}

TEST(WebServer, OneStreamCarriesEveryWindowForTheTabsToShare) {
  Served s;
  const int first = s.NewWindow(), second = s.NewWindow();
  std::set<int> seen;
  std::string got;
  auto ui = s.Ui();
  ui.Get("/api/events", [&](const char* data, std::size_t n) {
    got.append(data, n);
    for (std::size_t end; (end = got.find("\n\n")) != std::string::npos; got.erase(0, end + 2)) {
      const json m = json::parse(got.substr(6, end - 6), nullptr, false);
      EXPECT_EQ(m["state"]["window"], m["window"]) << got;
      seen.insert(m["window"].get<int>());
    }
    return seen.size() < 2;
  });
  EXPECT_EQ(seen, (std::set<int>{first, second}));
}

TEST(WebServer, StreamsAreFewTheNewestWinsAndTheCallsStillGetWorkers) {
  Served s;
  s.NewWindow();
  // A browser shares one stream among its tabs: a handful is all a user
  // has. Past that the oldest ends for the newest, and the calls are still
  // served.
  constexpr int kStreams = 9;
  std::vector<std::thread> streams;
  std::atomic<bool> done{false};
  std::atomic<int> ended{-1};
  std::vector<std::unique_ptr<httplib::Client>> clients;
  std::array<std::atomic<bool>, kStreams> started{};
  for (int i = 0; i < kStreams; ++i) {
    clients.push_back(std::make_unique<httplib::Client>(s.Ui()));
    streams.emplace_back([&, i, c = clients.back().get()] {
      c->Get("/api/events", [&](const char*, std::size_t) {
        started[static_cast<std::size_t>(i)] = true;
        return !done.load();
      });
      if (!done) ended = i;
    });
    // Each stream is under way before the next one opens.
    for (int k = 0; k < 200 && !started[static_cast<std::size_t>(i)]; ++k)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(started[static_cast<std::size_t>(i)]) << i;
  }
  s.app.Call([&] { s.app.NewWindow(); });  // every stream takes a turn
  for (int k = 0; k < 200 && ended < 0; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(Status(s.Ui().Get("/api/history")), 200);
  done = true;
  s.app.Call([&] { s.app.NewWindow(); });  // wakes the streams, which then end
  for (auto& t : streams) t.join();
}

TEST(WebServer, ConnectionsWithoutTheirHeadersHoldNoWorkerAndFewSockets) {
  Served s;
  // Any local process can open connections and send their headers a byte
  // at a time. The server holds a few of them, on no thread, and the
  // user's calls go on being answered.
  std::vector<int> slow;
  for (int i = 0; i < 200; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(s.server.uiPort()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    const std::string part = "GET /api/history HTTP/1.1\r\nHo";
    ASSERT_EQ(::send(fd, part.data(), part.size(), MSG_NOSIGNAL), static_cast<ssize_t>(part.size()));
    slow.push_back(fd);
  }
  for (int i = 0; i < 3; ++i) {
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(Status(s.Ui().Get("/api/history")), 200);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
  }
  LoopbackServer::Counts held = s.server.UiCounts();
  for (int i = 0; i < 100 && held.serving > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    held = s.server.UiCounts();
  }
  std::printf("unauthenticated connections held of 200 opened: %zu (%zu closed early)\n", held.pending,
              held.closedEarly);
  EXPECT_LE(held.pending, 16u);
  EXPECT_EQ(held.serving, 0u);
  for (int fd : slow) ::close(fd);
}

TEST(WebServer, PaneDocumentPutsOursFirstInTheHead) {
  EXPECT_EQ(WebServer::PaneDocument("<html><head><title>x</title></head></html>", "http://a/\"b", "/agent.js", "n1"),
            "<html><head><base href=\"http://a/&quot;b\"><meta name=\"referrer\" content=\"no-referrer\">"
            "<script nonce=\"n1\" src=\"/agent.js\"></script><title>x</title></head></html>");
  EXPECT_EQ(WebServer::PaneDocument("<p>no head</p>", "b", "s", "n").find("<base href=\"b\">"), 0u);
}

}  // namespace
}  // namespace ketrel::browser
