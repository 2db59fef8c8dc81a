#pragma once

// The browser's local web server: the program's own page (its bars, panes
// and dialogs) on one loopback address, the pane documents on a second
// one (127.0.0.2, another site to the browser), so that the panes are of
// another origin and site than the program's page and run under a policy
// that lets none of the page's scripts run.
//
// Every request must name this server in its Host header. The program's
// page and its files are public (they hold nothing secret); every call of
// its API needs the session: the start token, which reaches the user's
// browser once, in the fragment of the start address (never sent in a
// request, never in a process's arguments), and which the page hands to
// /api/session, which keeps it in a cookie of this address that scripts
// cannot read (HttpOnly) and that no other site's request carries
// (SameSite=Strict). A call must also come from this origin (its Origin
// and Sec-Fetch-Site, when the browser sends them). The pane documents
// carry no token at all: each load of a window has a key of its own in the
// address of its copies. Only loopback addresses are listened on, and
// connections of other users are refused. What is served is the program's
// own files (built into it) and the copies of the pages it has fetched,
// never a file named by a request.

#include <memory>
#include <string>
#include <string_view>
#include <atomic>
#include <deque>
#include <mutex>

#include "browser/app.h"
#include "browser/loopback_server.h"
#include "interface/favorites.h"

namespace ketrel::browser {

// A file of the program's page.
struct WebAsset {
  std::string_view path;
  std::string_view type;
  std::string_view body;
};
// The program's page files, built into the program.
const WebAsset* FindWebAsset(std::string_view path);

class WebServer {
 public:
  WebServer(App& app, std::string token);
  ~WebServer();

  // Binds both ports (0: any free port) and serves on threads of its own;
  // false when a port cannot be bound.
  bool Start(int uiPort = 0, int panePort = 0);
  void Stop();

  int uiPort() const { return uiPort_; }
  int panePort() const { return panePort_; }
  const std::string& token() const { return token_; }
  // The address the user opens: the token is in its fragment.
  std::string StartAddress() const;
  std::string PaneOrigin() const;
  // Whether an address names one of this server's two ports.
  bool OwnAddress(const std::string& address) const;
  // The cookie that carries the session ("name=token"), as a program that
  // calls the API sends it.
  std::string SessionCookie() const;
  // What the page's server holds now.
  LoopbackServer::Counts UiCounts() const { return ui_->counts(); }

  // The pane document as served: the page's markup with our base address,
  // referrer policy and pane script put first in its head. (For the tests.)
  static std::string PaneDocument(const std::string& html, const std::string& base, const std::string& agentSrc,
                                  const std::string& nonce);

 private:
  void Routes();
  // The checks of every request to the page's server; true when it may go
  // on to its route (a call of the API only with the session).
  bool UiAllowed(const httplib::Request& req, httplib::Response& res);
  bool PaneAllowed(const httplib::Request& req, httplib::Response& res);
  void Command(const httplib::Request& req, httplib::Response& res);
  // The dialogs: open one by name, post a user's event, read its state.
  void DialogRoutes();
  // The favorites menu and its commands.
  void FavoriteRoutes();

  App& app_;
  std::string token_;
  // Names a local page's folder in the addresses of its style sheets and
  // pictures: a page may read it, so it opens nothing but those files.
  std::string localKey_;
  std::unique_ptr<LoopbackServer> ui_;
  std::unique_ptr<LoopbackServer> pane_;
  std::string paneHost_ = "127.0.0.2";
  int uiPort_ = 0;
  int panePort_ = 0;
  // The event streams open now, by their order of opening; those before
  // endStreamsBefore_ end at their next turn.
  std::mutex streamMutex_;
  std::deque<std::uint64_t> streams_;
  std::uint64_t lastStream_ = 0;
  std::atomic<std::uint64_t> endStreamsBefore_{0};
  zqwin::FavoritesMenu favorites_;  // the menu last read (engine thread)
};

}  // namespace ketrel::browser
