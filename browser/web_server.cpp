// Routes of the browser's two loopback servers.

#include "browser/web_server.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <future>
#include <optional>
#include <type_traits>

#include "browser/page_file_routes.h"
#include "browser/address.h"
#include "browser/manual.h"
#include "interface/favorites.h"

namespace ketrel::browser {
namespace {

using nlohmann::json;

constexpr auto kStateWait = std::chrono::seconds(10);
constexpr auto kEngineWait = std::chrono::milliseconds(300);

bool Number(const std::string& text, long long* out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, *out);
  return ec == std::errc() && p == end;
}

void Replace(std::string& s, std::string_view what, std::string_view with) {
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
}

void Json(httplib::Response& res, const json& value, int status = 200) {
  res.status = status;
  res.set_content(value.dump(), "application/json");
}

// Runs f on the engine thread, which takes it at the page control's next
// check point, and waits up to `wait` for its answer: none when the engine
// did not answer in time or the program stops.
template <class F>
auto AskEngine(App& app, F f, std::chrono::milliseconds wait) -> std::optional<std::invoke_result_t<F>> {
  using R = std::invoke_result_t<F>;
  auto answer = std::make_shared<std::promise<R>>();
  std::future<R> result = answer->get_future();
  if (!app.loop().Post([answer, f = std::move(f)]() mutable { answer->set_value(f()); })) return std::nullopt;
  if (result.wait_for(wait) != std::future_status::ready) return std::nullopt;
  return result.get();
}

}  // namespace

namespace {

// Event streams open at once. A browser shares one among its tabs; a few
// browsers (or profiles) of the user may each have theirs. A stream holds a
// worker, so past this number the oldest one ends for the newest (its
// browser tries again and gets the next turn).
constexpr int kMostStreams = 8;

// One user's page needs a few calls at a time beside its event streams: the
// server is sized for that, not for a crowd.
LoopbackServer::Limits PageLimits() {
  LoopbackServer::Limits l;
  l.workers = kMostStreams + 4;
  return l;
}
LoopbackServer::Limits PaneLimits() {
  LoopbackServer::Limits l;
  l.workers = 4;
  return l;
}

void Refuse(httplib::Response& res, int status, const char* text) {
  res.status = status;
  // A request that did not pass is answered and its connection closed.
  res.set_header("Connection", "close");
  res.set_content(text, "text/plain");
}

void CommonHeaders(httplib::Response& res) {
  res.set_header("Referrer-Policy", "no-referrer");
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_header("Cache-Control", "no-store");
}

}  // namespace

WebServer::WebServer(App& app, std::string token)
    : app_(app), token_(std::move(token)), localKey_(NewToken()), ui_(std::make_unique<LoopbackServer>(PageLimits())),
      pane_(std::make_unique<LoopbackServer>(PaneLimits())) {}

WebServer::~WebServer() { Stop(); }

std::string WebServer::StartAddress() const {
  return "http://127.0.0.1:" + std::to_string(uiPort_) + "/#" + token_;
}

std::string WebServer::PaneOrigin() const { return "http://" + paneHost_ + ":" + std::to_string(panePort_); }

bool WebServer::OwnAddress(const std::string& address) const {
  for (int port : {uiPort_, panePort_})
    for (const std::string& host : {std::string("127.0.0.1"), std::string("localhost"), paneHost_}) {
      const std::string prefix = "http://" + host + ":" + std::to_string(port);
      if (address.rfind(prefix, 0) == 0 && (address.size() == prefix.size() || address[prefix.size()] == '/'))
        return true;
    }
  return false;
}

std::string WebServer::Authorization() const { return "Bearer " + token_; }

bool WebServer::UiAllowed(const httplib::Request& req, httplib::Response& res) {
  CommonHeaders(res);
  if (!HostAllowed(req.get_header_value("Host"), uiPort_)) {
    Refuse(res, 403, "403 Forbidden\n");
    return false;
  }
  const bool call = req.path.rfind("/api/", 0) == 0;
  const std::string origin = req.get_header_value("Origin");
  if (call && !FromOwnPage(origin, req.get_header_value("Sec-Fetch-Site"), uiPort_)) {
    Refuse(res, 403, "403 Forbidden\n");
    return false;
  }
  // A browser names the origin of every call but a page's own GET; a call
  // that changes something without naming ours is refused, whatever it
  // carries.
  const bool changes = req.method != "GET" && req.method != "HEAD";
  if (call && changes && !OwnOrigin(origin, uiPort_)) {
    Refuse(res, 403, "403 Forbidden\n");
    return false;
  }
  const bool session = TokenEquals(BearerToken(req.get_header_value("Authorization")), token_);
  if (session) LoopbackServer::MarkTrusted();
  if (call && !session) {
    Refuse(res, 403, "403 Forbidden\n");
    return false;
  }
  return true;
}

bool WebServer::PaneAllowed(const httplib::Request& req, httplib::Response& res) {
  CommonHeaders(res);
  if (req.get_header_value("Host") == paneHost_ + ":" + std::to_string(panePort_)) return true;
  Refuse(res, 403, "403 Forbidden\n");
  return false;
}

std::string WebServer::PaneDocument(const std::string& html, const std::string& base, const std::string& agentSrc,
                                    const std::string& nonce) {
  const std::string head = "<base href=\"" + EscapeHtml(base) + "\"><meta name=\"referrer\" content=\"no-referrer\">" +
                           "<script nonce=\"" + nonce + "\" src=\"" + EscapeHtml(agentSrc) + "\"></script>";
  std::string out = html;
  // Our serialiser always writes the head; first in it, our base address is
  // the one that counts.
  std::size_t at = out.find("<head");
  if (at != std::string::npos && (out[at + 5] == '>' || out[at + 5] == ' ')) at = out.find('>', at);
  else at = std::string::npos;
  if (at == std::string::npos) return head + out;
  out.insert(at + 1, head);
  return out;
}

bool WebServer::Start(int uiPort, int panePort) {
  ui_->set_payload_max_length(4u << 20);
  pane_->set_payload_max_length(64u << 10);
  // Every connection is refused when its user cannot be told: better said
  // now than met as refusals.
  if (!PeerUsersKnown()) {
    error_ = "the user of a loopback connection cannot be told here (no socket diagnostics, no /proc/net/tcp)";
    return false;
  }
  if (!ui_->Listen("127.0.0.1", uiPort)) {
    error_ = "cannot listen on 127.0.0.1" + (uiPort != 0 ? ":" + std::to_string(uiPort) + " (is the port taken?)" : "");
    return false;
  }
  // The panes on an address of their own are another site to the browser.
  // Never on another port of 127.0.0.1: any user may listen there, and a
  // pane's page sent to such a port would be the same site as ours.
  for (const std::string& host : paneHosts_) {
    if (host == "127.0.0.1") continue;
    if (pane_->Listen(host, panePort)) {
      paneHost_ = host;
      break;
    }
  }
  if (paneHost_.empty()) {
    error_ = "no loopback address but 127.0.0.1 can be listened on" +
             (panePort != 0 ? " at port " + std::to_string(panePort) : std::string()) +
             " for the pages: they are never shown on 127.0.0.1";
    return false;
  }
  uiPort_ = ui_->port();
  panePort_ = pane_->port();
  Routes();
  app_.SetPaneAddress([this](int window, std::uint64_t generation, const std::string& key, int side, int frame) {
    return PaneOrigin() + "/pane/" + std::to_string(window) + "/" + std::to_string(side) + "/" +
           std::to_string(generation) + "/" + std::to_string(frame) + "/" + key;
  });
  ui_->Start();
  pane_->Start();
  return true;
}

void WebServer::Stop() {
  if (ui_) ui_->Stop();
  if (pane_) pane_->Stop();
}

void WebServer::Routes() {
  // A call that reaches the engine while the program stops gets 503.
  auto failed = [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    res.status = 503;
    res.set_content("503 Service Unavailable\n", "text/plain");
  };
  ui_->set_exception_handler(failed);
  pane_->set_exception_handler(failed);
  ui_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    return UiAllowed(req, res) ? httplib::Server::HandlerResponse::Unhandled
                               : httplib::Server::HandlerResponse::Handled;
  });
  pane_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    // A local page's style sheets and pictures are asked for by addresses
    // read against the page's own, which carry the local key in their path
    // (checked by the route itself).
    if (req.path.rfind("/local/", 0) == 0 && HostAllowed(req.get_header_value("Host"), panePort_))
      return httplib::Server::HandlerResponse::Unhandled;
    return PaneAllowed(req, res) ? httplib::Server::HandlerResponse::Unhandled
                                 : httplib::Server::HandlerResponse::Handled;
  });

  // The program's page and its files.
  const std::string uiPolicy = "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
                               "connect-src 'self'; frame-src " + PaneOrigin() +
                               "; object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
  ui_->Get("/", [this, uiPolicy](const httplib::Request&, httplib::Response& res) {
    const WebAsset* page = FindWebAsset("/index.html");
    std::string body(page->body);
    Replace(body, "{{PANE_ORIGIN}}", PaneOrigin());
    res.set_header("Content-Security-Policy", uiPolicy);
    res.set_content(body, "text/html; charset=utf-8");
  });
  ui_->Get(R"(/pictures/([a-z-]+\.svg))", [uiPolicy](const httplib::Request& req, httplib::Response& res) {
    const WebAsset* a = FindWebAsset("/pictures/" + req.matches[1].str());
    if (a == nullptr) {
      res.status = 404;
      return;
    }
    res.set_header("Content-Security-Policy", uiPolicy);
    res.set_content(std::string(a->body), std::string(a->type));
  });
  ui_->Get(R"(/([a-z]+\.(js|css)))", [uiPolicy](const httplib::Request& req, httplib::Response& res) {
    const WebAsset* a = FindWebAsset("/" + req.matches[1].str());
    if (a == nullptr || a->path == "/agent.js") {
      res.status = 404;
      return;
    }
    res.set_header("Content-Security-Policy", uiPolicy);
    res.set_content(std::string(a->body), std::string(a->type));
  });

  // The manual as the help pages: one document, opened at a section's
  // anchor by the Help menu and by each dialog's help.
  ui_->Get("/help", [this, uiPolicy](const httplib::Request&, httplib::Response& res) {
    // The manual in the interface's language.
    const WebAsset* text =
        FindWebAsset(EnglishInterface(app_.InterfaceLanguage()) ? "/manual.en.txt" : "/manual.txt");
    res.set_header("Content-Security-Policy", uiPolicy);
    res.set_content(ManualHtml(ParseManual(text != nullptr ? text->body : std::string_view()),
                               "/manual.css"),
                    "text/html; charset=utf-8");
  });

  ui_->Post("/api/window", [this](const httplib::Request&, httplib::Response& res) {
    Json(res, app_.Call([this] {
      const int id = app_.NewWindow();
      return json{{"window", id}, {"start", app_.shared().startAddress}, {"state", app_.WindowState(*app_.Find(id))}};
    }));
  });
  ui_->Get("/api/state", [this](const httplib::Request& req, httplib::Response& res) {
    long long id = 0;
    if (!Number(req.get_param_value("w"), &id)) return Json(res, {{"error", "no window"}}, 400);
    json state = app_.Call([this, id] {
      BrowserWindow* w = app_.Find(static_cast<int>(id));
      return w ? app_.WindowState(*w) : json();
    });
    if (state.is_null()) return Json(res, {{"error", "no such window"}}, 404);
    Json(res, state);
  });
  ui_->Get("/api/history", [this](const httplib::Request&, httplib::Response& res) {
    Json(res, app_.Call([this] { return json{{"items", app_.shared().history.items()}}; }));
  });
  ui_->Post("/api/command", [this](const httplib::Request& req, httplib::Response& res) { Command(req, res); });
  DialogRoutes();
  FavoriteRoutes();
  // The windows' states as they change: of one window (w), or of every
  // window, each message naming its window, for the one stream that all
  // tabs of a browser share.
  ui_->Get("/api/events", [this](const httplib::Request& req, httplib::Response& res) {
    long long id = 0;
    const bool one = req.has_param("w");
    if (one && !Number(req.get_param_value("w"), &id)) return Json(res, {{"error", "no window"}}, 400);
    std::uint64_t ticket = 0;
    {
      std::lock_guard lock(streamMutex_);
      ticket = ++lastStream_;
      streams_.push_back(ticket);
      if (streams_.size() > static_cast<std::size_t>(kMostStreams))
        endStreamsBefore_ = streams_[streams_.size() - kMostStreams];
    }
    res.set_chunked_content_provider(
        "text/event-stream",
        [this, one, id, ticket, seq = std::uint64_t{0}](std::size_t, httplib::DataSink& sink) mutable {
          if (ticket < endStreamsBefore_.load()) {
            // Ended for a newer stream: the browser comes back in a while.
            static constexpr char kLater[] = "retry: 5000\n\n";
            sink.write(kLater, sizeof kLater - 1);
            sink.done();
            return true;
          }
          std::vector<std::pair<int, std::string>> states;
          std::uint64_t next = 0;
          const bool got = one ? app_.NextState(static_cast<int>(id), seq, kStateWait, &next, &states)
                               : app_.NextStates(seq, kStateWait, &next, &states);
          if (got) {
            seq = next;
            std::string message;
            for (const auto& [window, state] : states)
              message += one ? "data: " + state + "\n\n"
                             : "data: {\"window\":" + std::to_string(window) + ",\"state\":" + state + "}\n\n";
            return sink.write(message.data(), message.size());
          }
          if (app_.Stopping()) {
            sink.done();
            return true;
          }
          static constexpr char kPing[] = ": ping\n\n";
          return sink.write(kPing, sizeof kPing - 1);
        },
        [this, ticket](bool) {
          std::lock_guard lock(streamMutex_);
          streams_.erase(std::remove(streams_.begin(), streams_.end(), ticket), streams_.end());
        });
  });

  // The pane documents.
  pane_->Get(R"(/pane/(\d{1,9})/([01])/(\d{1,18})/(\d{1,9})/([0-9a-f]{32}))", [this](const httplib::Request& req,
                                                                                  httplib::Response& res) {
    long long window = 0, side = 0, generation = 0, frame = 0;
    Number(req.matches[1].str(), &window);
    Number(req.matches[2].str(), &side);
    Number(req.matches[3].str(), &generation);
    Number(req.matches[4].str(), &frame);
    const std::string key = req.matches[5].str();
    // The source copy never changes: it is served as loaded. The translated
    // copy is asked of the engine thread, which answers at the page
    // control's next check point; while a page is still being collected
    // there is none soon, and the copy as loaded is served (the pane takes
    // the translation as it comes).
    std::shared_ptr<const std::string> loaded;
    std::string base, html;
    // The version of the translated copy served: the pane asks for what
    // changed after it (0: the copy as loaded, before any change).
    std::uint64_t version = 0;
    const bool known = app_.LoadedCopy(static_cast<int>(window), static_cast<std::uint64_t>(generation), key,
                                       static_cast<int>(side), static_cast<int>(frame), &loaded, &base);
    if (known) LoopbackServer::MarkTrusted();
    if (known && side == 0) {
      html = *loaded;
    } else if (known) {
      const auto current = AskEngine(app_, [this, window, generation, frame] {
        BrowserWindow* w = app_.Find(static_cast<int>(window));
        const dom::Document* d =
            w ? w->Document(1, static_cast<std::uint64_t>(generation), static_cast<int>(frame)) : nullptr;
        std::string html;
        if (d != nullptr) w->WithDocuments([&] { html = d->Html(); });
        return std::pair<std::string, std::uint64_t>{html, w ? w->version() : 0};
      }, kEngineWait);
      if (current) std::tie(html, version) = *current;
      if (html.empty()) {
        html = *loaded;
        version = 0;
      }
    }
    // A local page reads its style sheets and pictures through this server,
    // from its own folder.
    if (base.rfind("file://", 0) == 0) base = PaneOrigin() + "/local/" + localKey_ + EncodePath(base.substr(7));
    if (html.empty()) {
      res.status = 404;
      html = EnglishInterface(app_.InterfaceLanguage())
                 ? MessagePage("Page closed", "This page is no longer in the window.")
                 : MessagePage("Страница закрыта", "Этой страницы больше нет в окне.");
      base = PaneOrigin() + "/";
    }
    const std::string nonce = NewToken();
    const std::string agent = PaneOrigin() + "/agent.js?w=" + std::to_string(window) +
                              "&s=" + std::to_string(side) + "&f=" + std::to_string(frame) + "&g=" +
                              std::to_string(generation) + "&v=" + std::to_string(version) + "&ui=" +
                              std::to_string(uiPort_);
    // The page's own scripts never run: only our script, by its nonce.
    // Links and forms are not followed by the pane itself (the script
    // hands a link to the window), and frames come from this server only.
    // The page's styles and pictures load from its site as they would
    // anywhere: nothing in the document is a secret of ours (the address
    // of a copy is good for that one load's copies, which hold what the
    // page's sites sent).
    res.set_header("Content-Security-Policy",
                   "default-src * data: blob:; script-src 'nonce-" + nonce +
                       "'; style-src * 'unsafe-inline' data:; object-src 'none'; form-action 'none'; "
                       "connect-src 'self'; frame-src " + PaneOrigin() +
                       "; frame-ancestors http://127.0.0.1:" + std::to_string(uiPort_) + " http://localhost:" +
                       std::to_string(uiPort_) + " " + PaneOrigin());
    res.set_content(PaneDocument(html, base, agent, nonce), "text/html; charset=utf-8");
  });
  pane_->Get("/agent.js", [](const httplib::Request&, httplib::Response& res) {
    const WebAsset* a = FindWebAsset("/agent.js");
    res.set_content(std::string(a->body), std::string(a->type));
  });
  // What changed in a frame of the translated pane since the pane's version.
  pane_->Get(R"(/pane/(\d{1,9})/1/(\d{1,18})/(\d{1,9})/([0-9a-f]{32})/changes)", [this](const httplib::Request& req,
                                                                                      httplib::Response& res) {
    long long window = 0, generation = 0, frame = 0, since = 0;
    Number(req.matches[1].str(), &window);
    Number(req.matches[2].str(), &generation);
    Number(req.matches[3].str(), &frame);
    // Only the pane of that load, which knows its key, hears its changes.
    std::shared_ptr<const std::string> loaded;
    std::string base;
    if (!app_.LoadedCopy(static_cast<int>(window), static_cast<std::uint64_t>(generation), req.matches[4].str(), 1,
                         static_cast<int>(frame), &loaded, &base))
      return Json(res, {{"gone", true}});
    if (!Number(req.get_param_value("since"), &since) || since < 0) return Json(res, {{"error", "since"}}, 400);
    const auto changes = AskEngine(app_, [this, window, generation, frame, since] {
      BrowserWindow* w = app_.Find(static_cast<int>(window));
      return w ? w->Changes(static_cast<std::uint64_t>(generation), static_cast<int>(frame),
                            static_cast<std::uint64_t>(since))
               : json{{"gone", true}};
    }, std::chrono::seconds(2));
    // A pane that hears nothing in time asks again.
    Json(res, changes ? *changes : json{{"again", true}});
  });
  pane_->Get(R"(/local/([0-9a-f]{1,64})(/.*))", [this](const httplib::Request& req, httplib::Response& res) {
    res.set_header("Referrer-Policy", "no-referrer");
    res.set_header("X-Content-Type-Options", "nosniff");
    std::string type;
    std::string body;
    if (!TokenEquals(req.matches[1].str(), localKey_) || !app_.LocalResource(req.matches[2].str(), &body, &type)) {
      res.status = 404;
      res.set_content("404 Not Found\n", "text/plain");
      return;
    }
    res.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; img-src *");
    res.set_content(std::move(body), type);
  });
  pane_->Get("/start", [this](const httplib::Request&, httplib::Response& res) {
    res.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
    res.set_content(MessagePage("Webket98", EnglishInterface(app_.InterfaceLanguage()) ? "Type the address of a page."
                                                                                         : "Введите адрес страницы."),
                    "text/html; charset=utf-8");
  });

  // Saving the page and showing its HTML in an editor.
  PageFileRoutes(*ui_, app_);
}

void WebServer::Command(const httplib::Request& req, httplib::Response& res) {
  const json in = json::parse(req.body, nullptr, false);
  if (!in.is_object() || !in.contains("window") || !in["window"].is_number_integer() || !in.contains("command") ||
      !in["command"].is_string())
    return Json(res, {{"error", "a command needs a window and a name"}}, 400);
  const int id = in["window"].get<int>();
  const std::string command = in["command"];
  auto text = [&](const char* key) { return in.contains(key) && in[key].is_string() ? in[key].get<std::string>() : ""; };
  auto number = [&](const char* key) { return in.contains(key) && in[key].is_number_integer() ? in[key].get<int>() : -1; };
  const std::string address = text("address");
  const std::string value = text("text");
  const int n = number("value");
  const bool translatedPane = text("pane") == "translated";

  json out = app_.Call([&]() -> json {
    BrowserWindow* w = app_.Find(id);
    if (w == nullptr) return {{"error", "no such window"}};
    bool ok = true;
    json result = json::object();
    if (command == "navigate" || command == "link" || command == "navigateFrame") {
      // A local page only when the user typed it, never by a page's link;
      // it goes into no history.
      if (command == "navigate") {
        if (std::optional<std::string> local = TypedLocalFile(address, UserHome())) {
          app_.AllowLocalFile(*local);
          ok = w->Navigate("file://" + *local);
          result["ok"] = ok;
          result["state"] = w->State();
          return result;
        }
      }
      std::optional<std::string> target = NormalizeAddress(address);
      // Our own servers are no page to open.
      if (target && OwnAddress(*target)) target.reset();
      ok = target.has_value();
      // A typed address joins the history once its page has come.
      if (ok)
        ok = command == "navigateFrame" ? w->NavigateFrame(n, *target)
                                        : w->Navigate(*target, command == "navigate" ? address : std::string());
      if (!target) result["error"] = "Неверный адрес";
    } else if (command == "back") {
      ok = w->Back();
    } else if (command == "forward") {
      ok = w->Forward();
    } else if (command == "stop") {
      w->StopLoading();
    } else if (command == "refresh") {
      ok = w->Refresh();
    } else if (command == "translate") {
      w->Translate();
    } else if (command == "stopTranslate") {
      w->StopTranslate();
    } else if (command == "autoTranslate") {
      ok = w->ToggleAutoTranslate();
    } else if (command == "interactive") {
      ok = w->ToggleInteractive();
    } else if (command == "direction") {
      ok = w->SetDirection(n);
    } else if (command == "zoom") {
      ok = w->SetZoom(n);
    } else if (command == "layout") {
      ok = w->SetLayout(n);
    } else if (command == "close") {
      ok = w->Close();
    } else if (command == "translateText") {
      std::string translation;
      ok = w->TranslateText(value.substr(0, 65000), translatedPane, &translation);
      result["text"] = translation;
    } else {
      return {{"error", "unknown command"}};
    }
    result["ok"] = ok;
    result["state"] = app_.WindowState(*w);
    return result;
  });
  Json(res, out, out.contains("error") && !out.contains("ok") ? 400 : 200);
}

void WebServer::DialogRoutes() {
  // The layout files of the dialogs, built in like the page's files.
  ui_->Get(R"(/layouts/([a-z0-9_]+)\.json)", [](const httplib::Request& req, httplib::Response& res) {
    const WebAsset* a = FindWebAsset("/layouts/" + req.matches[1].str() + ".json");
    if (a == nullptr) return Json(res, {{"error", "no layout"}}, 404);
    res.set_content(std::string(a->body), std::string(a->type));
  });
  // Every model is touched on the engine thread only: a dialog the engine
  // runs modally sees these calls from its nested pump.
  ui_->Post("/api/dialog/open", [this](const httplib::Request& req, httplib::Response& res) {
    const json in = json::parse(req.body, nullptr, false);
    if (!in.is_object() || !in.contains("name") || !in["name"].is_string() || !in.contains("window") ||
        !in["window"].is_number_integer())
      return Json(res, {{"error", "a dialog needs a name and a window"}}, 400);
    const std::string name = in["name"];
    const int window = in["window"].get<int>();
    int status = 200;
    json out = app_.Call([&]() -> json {
      if (!app_.dialogs().Known(name)) {
        status = 404;
        return {{"error", "no such dialog"}};
      }
      if (app_.Find(window) == nullptr) {
        status = 404;
        return {{"error", "no such window"}};
      }
      std::string error;
      const int id = app_.dialogs().Open(name, window, in, &error);
      if (id == 0) {
        status = 409;
        return {{"error", error}};
      }
      return app_.dialogs().State(id);
    });
    Json(res, out, status);
  });
  ui_->Post("/api/dialog/event", [this](const httplib::Request& req, httplib::Response& res) {
    const json in = json::parse(req.body, nullptr, false);
    if (!in.is_object() || !in.contains("dialog") || !in["dialog"].is_number_integer() || !in.contains("control") ||
        !in["control"].is_number_integer() || !in.contains("kind") || !in["kind"].is_string())
      return Json(res, {{"error", "an event needs a dialog, a control and a kind"}}, 400);
    const std::string value = in.contains("value") && in["value"].is_string() ? in["value"].get<std::string>() : "";
    if (value.size() > 65000) return Json(res, {{"error", "the value is too long"}}, 400);
    const int id = in["dialog"].get<int>(), control = in["control"].get<int>();
    const std::string kind = in["kind"];
    json out = app_.Call([&] { return app_.dialogs().Event(id, control, kind, value); });
    if (out.is_null()) return Json(res, {{"error", "no such dialog or event"}}, 404);
    Json(res, out);
  });
  ui_->Get("/api/dialog/state", [this](const httplib::Request& req, httplib::Response& res) {
    long long id = 0;
    if (!Number(req.get_param_value("d"), &id)) return Json(res, {{"error", "no dialog"}}, 400);
    json out = app_.Call([&] { return app_.dialogs().State(static_cast<int>(id)); });
    if (out.is_null()) return Json(res, {{"error", "no such dialog"}}, 404);
    Json(res, out);
  });
}

namespace {

json MenuJson(const zqwin::FavoritesMenu::Folder& f) {
  json folders = json::array(), items = json::array();
  for (const auto& sub : f.folders) folders.push_back(MenuJson(sub));
  for (const auto& item : f.items) items.push_back({{"name", item.name}, {"command", item.command}});
  return {{"name", f.name}, {"folders", folders}, {"items", items}};
}

}  // namespace

void WebServer::FavoriteRoutes() {
  // The menu is read again each time it opens; its commands name entries of
  // the menu last read, never an address of the page's.
  ui_->Get("/api/favorites", [this](const httplib::Request&, httplib::Response& res) {
    Json(res, app_.Call([this] {
      const std::string folder = app_.FavoritesFolder();
      favorites_ = folder.empty() ? zqwin::FavoritesMenu{} : zqwin::BuildFavoritesMenu(folder);
      return MenuJson(favorites_.top);
    }));
  });
  ui_->Post("/api/favorite", [this](const httplib::Request& req, httplib::Response& res) {
    const json in = json::parse(req.body, nullptr, false);
    if (!in.is_object() || !in.contains("window") || !in["window"].is_number_integer() || !in.contains("command") ||
        !in["command"].is_number_unsigned())
      return Json(res, {{"error", "a favorite needs a window and a command"}}, 400);
    const int window = in["window"].get<int>();
    const unsigned command = in["command"].get<unsigned>();
    json out = app_.Call([&]() -> json {
      std::optional<std::string> address = favorites_.Address(command);
      std::optional<std::string> target = address ? NormalizeAddress(*address) : std::nullopt;
      BrowserWindow* w = app_.Find(window);
      if (w == nullptr || !target) return {{"error", "no such favorite"}};
      return {{"ok", w->Navigate(*target)}, {"state", app_.WindowState(*w)}};
    });
    Json(res, out, out.contains("error") ? 404 : 200);
  });
}

}  // namespace ketrel::browser
