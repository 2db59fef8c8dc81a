#pragma once

// The browser's local web server: the program's own page (its bars, panes
// and dialogs) on 127.0.0.1, the pane documents on a second loopback
// address (127.0.0.2, else another of 127.0.0.0/8 but never 127.0.0.1), so
// that the panes are of another origin and site than the program's page
// and run under a policy that lets none of the page's scripts run.
//
// Every request must name this server in its Host header. The program's
// page and its files are public (they hold nothing secret); every call of
// its API needs the session: the start token, which reaches the user's
// browser in the fragment of the start address (never sent in a request,
// never in a process's arguments). The page keeps it in its own origin's
// storage and sends it in the Authorization header of each call ("Bearer
// <token>"). It is never a cookie: a browser sends a host's cookies to
// every port of that host, and any local user may listen on another port
// of 127.0.0.1 and have the user's browser sent there. An origin's storage
// is the origin's own, port included, and no other page can add the header
// to a request of ours without asking first (a preflight this server
// refuses). A call must also come from this origin (its Origin and
// Sec-Fetch-Site, when the browser sends them), and a call that changes
// anything (any method but GET and HEAD) must name this origin in its
// Origin header. The pane documents carry no token at all: each load of a
// window has a key of its own in the address of its copies, and they send
// no referrer. Only loopback addresses are listened on, and connections of
// other users, or of users that cannot be told, are refused. What is
// served is the program's own files (built into it) and the copies of the
// pages it has fetched, never a file named by a request.

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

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
  // false (and why in error()) when they cannot be bound, or when the user
  // of a connection cannot be told on this system.
  bool Start(int uiPort = 0, int panePort = 0);
  const std::string& error() const { return error_; }
  // The loopback addresses the panes may be served on, in the order they
  // are tried (before Start; for tests). 127.0.0.1 is never one of them:
  // a pane on another port of the page's host would be the same site as
  // the program's page, and any user may listen on that host's ports.
  void SetPaneHosts(std::vector<std::string> hosts) { paneHosts_ = std::move(hosts); }
  void Stop();

  int uiPort() const { return uiPort_; }
  int panePort() const { return panePort_; }
  const std::string& token() const { return token_; }
  // The address the user opens: the token is in its fragment.
  std::string StartAddress() const;
  std::string PaneOrigin() const;
  // Whether an address names one of this server's two ports.
  bool OwnAddress(const std::string& address) const;
  // The Authorization header of a call with the session ("Bearer token"),
  // as the program's page, or another program of the user, sends it.
  std::string Authorization() const;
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
  std::vector<std::string> paneHosts_ = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"};
  std::string paneHost_;
  std::string error_;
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
