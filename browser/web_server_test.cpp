#include "browser/web_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "browser/testing/stub_program.h"
#include "platform/fs.h"

namespace ketrel::browser {
namespace {

using nlohmann::json;

// The program with a scripted translator and a site in memory, served on
// free loopback ports.
struct Served {
  platform::test_support::TempDir dir;
  App app{test_support::StubOptions(dir, [](const std::string& a) {
    return test_support::HtmlAnswer(a, a == "http://site.test/page.html",
                                    "<html><head><title>Page</title><script>bad()</script>"
                                    "<meta name=\"Referrer\" content=\"unsafe-url\"></head>"
                                    "<body><p>Some text.</p><a href=\"next.html\">next</a>"
                                    "<img src=\"a.gif\" referrerpolicy=\"unsafe-url\"></body></html>");
  })};
  WebServer server{app, test_support::kToken};
  explicit Served(int panePort = 0) { EXPECT_TRUE(server.Start(0, panePort)) << server.error(); }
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

// The session is the token in the Authorization header and nothing else:
// a cookie, which the user's browser would send to any port of this host
// (and so to whoever listens there), is no session whatever it holds.
TEST(WebServer, EveryCallNeedsTheSessionInItsHeaderThisServersHostAndItsOwnPage) {
  Served s;
  const std::string port = std::to_string(s.server.uiPort());
  const std::string own = "http://127.0.0.1:" + port;
  const std::string bearer = s.server.Authorization();
  EXPECT_EQ(bearer, "Bearer " + s.server.token());
  const struct {
    const char* what;
    bool post;  // a call that changes something (a new window), else one that reads (the history)
    httplib::Headers headers;
    int status;
  } cases[] = {
      {"the session", false, {{"Authorization", bearer}}, 200},
      {"no session", false, {}, 403},
      {"another token", false, {{"Authorization", "Bearer 0123456789abcdef0123456789abcdee"}}, 403},
      {"the token, not as a bearer", false, {{"Authorization", s.server.token()}}, 403},
      {"the token in a cookie", false, {{"Cookie", "webket98-" + port + "=" + s.server.token()}}, 403},
      {"the token in a cookie, from our origin", true,
       {{"Cookie", "webket98-" + port + "=" + s.server.token()}, {"Origin", own}}, 403},
      {"localhost", false, {{"Authorization", bearer}, {"Host", "localhost:" + port}}, 200},
      {"another host name", false, {{"Authorization", bearer}, {"Host", "evil.example:" + port}}, 403},
      {"the panes' port", false,
       {{"Authorization", bearer}, {"Host", "127.0.0.1:" + std::to_string(s.server.panePort())}}, 403},
      // Calls from another origin: the panes, another port of this host, a site.
      {"from the panes", false, {{"Authorization", bearer}, {"Origin", s.server.PaneOrigin()}}, 403},
      {"from another port", false, {{"Authorization", bearer}, {"Origin", "http://127.0.0.1:1"}}, 403},
      {"from a site", false, {{"Authorization", bearer}, {"Origin", "http://evil.example"}}, 403},
      {"from an opaque origin", false, {{"Authorization", bearer}, {"Origin", "null"}}, 403},
      {"from our origin", false, {{"Authorization", bearer}, {"Origin", own}}, 200},
      {"same-site", false, {{"Authorization", bearer}, {"Sec-Fetch-Site", "same-site"}}, 403},
      {"cross-site", false, {{"Authorization", bearer}, {"Sec-Fetch-Site", "cross-site"}}, 403},
      {"same-origin", false, {{"Authorization", bearer}, {"Sec-Fetch-Site", "same-origin"}}, 200},
      {"typed", false, {{"Authorization", bearer}, {"Sec-Fetch-Site", "none"}}, 200},
      // A call that changes something names our origin, whatever it carries.
      {"a change from our origin", true, {{"Authorization", bearer}, {"Origin", own}}, 200},
      {"a change from localhost", true,
       {{"Authorization", bearer}, {"Host", "localhost:" + port}, {"Origin", "http://localhost:" + port}}, 200},
      {"a change naming no origin", true, {{"Authorization", bearer}}, 403},
      {"a change from the panes", true, {{"Authorization", bearer}, {"Origin", s.server.PaneOrigin()}}, 403},
      {"a change from another port", true, {{"Authorization", bearer}, {"Origin", "http://127.0.0.1:1"}}, 403},
  };
  auto c = s.Anonymous();
  for (const auto& k : cases) {
    auto r = k.post ? c.Post("/api/window", k.headers, "", "text/plain") : c.Get("/api/history", k.headers);
    ASSERT_TRUE(r) << k.what;
    EXPECT_EQ(r->status, k.status) << k.what;
    EXPECT_FALSE(r->has_header("Set-Cookie")) << k.what;
  }
  auto pane = s.Pane();
  EXPECT_EQ(Status(pane.Get("/start")), 200);
  EXPECT_EQ(Status(pane.Get("/agent.js")), 200);
  EXPECT_EQ(Status(pane.Get("/start", {{"Host", "127.0.0.1:" + port}})), 403);
}

TEST(WebServer, TheTokenComesOnlyInTheStartAddressAndNoAnswerSetsACookie) {
  Served s;
  const std::string start = s.server.StartAddress();
  EXPECT_EQ(start, "http://127.0.0.1:" + std::to_string(s.server.uiPort()) + "/#" + s.server.token());
  // The page and its files are public and hold no token.
  auto anonymous = s.Anonymous();
  for (const char* path : {"/", "/app.js", "/session.js", "/events.js", "/help"}) {
    auto r = anonymous.Get(path);
    ASSERT_TRUE(r) << path;
    EXPECT_EQ(r->status, 200) << path;
    EXPECT_EQ(r->body.find(s.server.token()), std::string::npos) << path;
    EXPECT_FALSE(r->has_header("Set-Cookie")) << path;
  }
  // No route turns the token into a cookie, the one handed over by the
  // page in the past among them.
  const std::string own = "http://127.0.0.1:" + std::to_string(s.server.uiPort());
  for (const httplib::Headers& headers :
       {httplib::Headers{{"Origin", own}}, httplib::Headers{{"Origin", own}, {"Authorization", s.server.Authorization()}}}) {
    auto r = anonymous.Post("/api/session", headers, json{{"token", s.server.token()}}.dump(), "application/json");
    ASSERT_TRUE(r);
    EXPECT_NE(r->status, 200);
    EXPECT_FALSE(r->has_header("Set-Cookie"));
  }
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
  // Neither copy lets the page ask for a referrer, which would tell its
  // sites the copy's address and so its key.
  for (const std::string& copy : {state["panes"][0].get<std::string>(), translated}) {
    auto served = s.Pane().Get(PathOf(copy).c_str());
    ASSERT_TRUE(served);
    EXPECT_EQ(served->get_header_value("Referrer-Policy"), "no-referrer");
    EXPECT_EQ(served->body.find("unsafe-url"), std::string::npos) << served->body;
    EXPECT_NE(served->body.find("<meta name=\"Referrer\" content=\"no-referrer\">"), std::string::npos);
    EXPECT_NE(served->body.find("<img src=\"a.gif\">"), std::string::npos);
  }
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
  // Nor does a window open our own servers' documents.
  for (const std::string& bad : {std::string("javascript:alert(1)"), std::string("file:///etc/passwd"), std::string(),
                                 s.server.PaneOrigin() + "/start", s.server.StartAddress()}) {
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

// A setting changed on a full disk is answered as not done, with the
// reason in the window's message; the settings file keeps what it had.
TEST(WebServer, ASettingThatCannotBeWrittenIsNotAnsweredOk) {
  Served s;
  const int id = s.NewWindow();
  ASSERT_TRUE(s.Command({{"window", id}, {"command", "zoom"}, {"value", 3}})["ok"].get<bool>());
  auto file = [&] {
    std::ifstream in(s.dir / "webket98.ini", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string before = file();
  ASSERT_NE(before.find("Zoom=3"), std::string::npos) << before;
  const json commands[] = {
      {{"command", "direction"}, {"value", 2}}, {{"command", "zoom"}, {"value", 1}},
      {{"command", "layout"}, {"value", 1}},    {{"command", "autoTranslate"}},
      {{"command", "interactive"}},
  };
  for (json c : commands) {
    c["window"] = id;
    json r;
    {
      platform::ScopedFullDisk full;
      r = s.Command(c);
    }
    EXPECT_FALSE(r["ok"].get<bool>()) << c;
    EXPECT_NE(r["state"]["message"].get<std::string>().find("Настройки не записаны"), std::string::npos) << r;
    EXPECT_EQ(file(), before) << c;
  }
  // With room again the next change is written and answered so.
  EXPECT_TRUE(s.Command({{"window", id}, {"command", "zoom"}, {"value", 2}})["ok"].get<bool>());
  EXPECT_NE(file().find("Zoom=2"), std::string::npos);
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

// A socket listening on `address` (any free port) for another user,
// nobody, held by a child process until this goes; port() is 0 when it
// could not be had.
class OtherUsersListener {
 public:
  explicit OtherUsersListener(const char* address) {
    int up[2], down[2];
    if (::pipe2(up, O_CLOEXEC) != 0) return;
    if (::pipe2(down, O_CLOEXEC) != 0) {
      ::close(up[0]);
      ::close(up[1]);
      return;
    }
    child_ = ::fork();
    if (child_ == 0) {
      // Only system calls here: the parent has threads.
      ::close(up[0]);
      ::close(down[1]);
      std::uint16_t port = 0;
      sockaddr_in a{};
      a.sin_family = AF_INET;
      socklen_t n = sizeof a;
      const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      if (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0 &&
          ::inet_pton(AF_INET, address, &a.sin_addr) == 1 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), n) == 0 &&
          ::listen(fd, 1) == 0 && ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        port = ntohs(a.sin_port);
      [[maybe_unused]] ssize_t w = ::write(up[1], &port, sizeof port);
      char c;
      [[maybe_unused]] ssize_t r = ::read(down[0], &c, 1);  // until the parent is done
      ::_exit(0);
    }
    ::close(up[1]);
    ::close(down[0]);
    done_ = down[1];
    if (child_ < 0 || ::read(up[0], &port_, sizeof port_) != sizeof port_) port_ = 0;
    ::close(up[0]);
  }
  ~OtherUsersListener() {
    if (done_ >= 0) ::close(done_);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
  }
  int port() const { return port_; }

 private:
  pid_t child_ = -1;
  int done_ = -1;
  std::uint16_t port_ = 0;
};

// The panes are served on a loopback address of their own, never on
// another port of 127.0.0.1, where a page shown in a pane would be the same
// site as the program's page. Another user holding 127.0.0.2 at the pane
// port sends them to the next address; with none but 127.0.0.1 to be had,
// the program does not start.
TEST(WebServer, PanesTakeAnotherLoopbackAddressButNever127001) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
  OtherUsersListener other("127.0.0.2");
  ASSERT_NE(other.port(), 0) << "no socket of another user";
  {
    Served s(other.port());
    EXPECT_EQ(s.server.PaneOrigin(), "http://127.0.0.3:" + std::to_string(other.port()));
    EXPECT_EQ(Status(s.Pane().Get("/start")), 200);
  }
  platform::test_support::TempDir dir;
  App app(test_support::StubOptions(dir, test_support::Offline));
  WebServer server(app, test_support::kToken);
  server.SetPaneHosts({"127.0.0.2", "127.0.0.1"});
  EXPECT_FALSE(server.Start(0, other.port()));
  EXPECT_NE(server.error().find("never shown on 127.0.0.1"), std::string::npos) << server.error();
  httplib::Client fallback("127.0.0.1", other.port());
  fallback.set_connection_timeout(std::chrono::seconds(2));
  EXPECT_FALSE(fallback.Get("/start")) << "the panes were served on 127.0.0.1";
  app.Shutdown();
}

TEST(WebServer, PaneDocumentPutsOursFirstInTheHead) {
  EXPECT_EQ(WebServer::PaneDocument("<html><head><title>x</title></head></html>", "http://a/\"b", "/agent.js", "n1"),
            "<html><head><base href=\"http://a/&quot;b\"><meta name=\"referrer\" content=\"no-referrer\">"
            "<script nonce=\"n1\" src=\"/agent.js\"></script><title>x</title></head></html>");
  EXPECT_EQ(WebServer::PaneDocument("<p>no head</p>", "b", "s", "n").find("<base href=\"b\">"), 0u);
}

}  // namespace
}  // namespace ketrel::browser
