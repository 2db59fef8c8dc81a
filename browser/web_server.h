#pragma once

// The browser's local web server: the program's own page (its bars, panes
// and dialogs) on one loopback port, the pane documents on a second one, so
// that the panes are of another origin than the program's page and run
// under a policy that lets none of the page's scripts run.
//
// Every request must carry the start token (parameter t) and name this
// server in its Host header; anything else is answered 403. Only 127.0.0.1
// is listened on. What is served is the program's own files (built into
// it) and the copies of the pages it has fetched, never a file named by a
// request.

#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "browser/app.h"
#include "interface/favorites.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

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

  // Binds both ports on 127.0.0.1 (0: any free port) and serves on threads
  // of its own; false when a port cannot be bound.
  bool Start(int uiPort = 0, int panePort = 0);
  void Stop();

  int uiPort() const { return uiPort_; }
  int panePort() const { return panePort_; }
  const std::string& token() const { return token_; }
  // The address the user opens.
  std::string StartAddress() const;
  std::string PaneOrigin() const;
  // Whether an address names one of this server's two ports.
  bool OwnAddress(const std::string& address) const;

  // The pane document as served: the page's markup with our base address,
  // referrer policy and pane script put first in its head. (For the tests.)
  static std::string PaneDocument(const std::string& html, const std::string& base, const std::string& agentSrc,
                                  const std::string& nonce);

 private:
  void Routes();
  bool Allowed(const httplib::Request& req, httplib::Response& res, int port) const;
  void Command(const httplib::Request& req, httplib::Response& res);
  // The dialogs: open one by name, post a user's event, read its state.
  void DialogRoutes();
  // The favorites menu and its commands.
  void FavoriteRoutes();

  App& app_;
  std::string token_;
  std::unique_ptr<httplib::Server> ui_;
  std::unique_ptr<httplib::Server> pane_;
  std::thread uiThread_;
  std::thread paneThread_;
  int uiPort_ = 0;
  int panePort_ = 0;
  zqwin::FavoritesMenu favorites_;  // the menu last read (engine thread)
};

}  // namespace ketrel::browser
