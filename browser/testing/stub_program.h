#pragma once

// What the browser's tests build their program from: the scripted
// translator in place of the engine, pages from memory in place of the
// network, the settings file in the test's own folder and one loader
// thread, so that what a test sees does not hang on timing. For tests only.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include <httplib.h>

#include "browser/app.h"
#include "browser/page_loader.h"
#include "browser/web_server.h"
#include "controls/pagectl/testing/stub_translator.h"
#include "platform/test_temp_dir.h"

namespace ketrel::browser::test_support {

// The token the tests' servers are started with.
inline constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

// An HTML answer for `address`, failed as "not found" unless `ok`.
inline FetchResult HtmlAnswer(const std::string& address, bool ok, std::string body) {
  FetchResult r;
  r.address = address;
  r.ok = ok;
  r.contentType = "text/html";
  r.body = std::move(body);
  if (!ok) r.error = "not found";
  return r;
}

// Pages looked up by address in `site`, which outlives the program.
inline Fetcher SiteFetcher(const std::map<std::string, std::string>& site) {
  return [&site](const std::string& a) {
    auto it = site.find(a);
    return HtmlAnswer(a, it != site.end(), it != site.end() ? it->second : std::string());
  };
}

// No network at all: every address fails.
inline FetchResult Offline(const std::string& address) {
  FetchResult r;
  r.address = address;
  r.error = "offline";
  return r;
}

// The options of a program with the scripted translator and `fetch` for
// its pages, its settings kept in `dir`.
inline App::Options StubOptions(const platform::test_support::TempDir& dir, Fetcher fetch) {
  App::Options o;
  o.makeTranslator = [] { return std::make_unique<pagectl::test_support::StubTranslator>(); };
  o.fetch = std::move(fetch);
  o.settingsPath = dir / "webket98.ini";
  o.loaderThreads = 1;
  return o;
}

// A client of the program's page server that calls as the program's page
// does once it has the start address's token: with the session and its
// origin.
inline httplib::Client SessionClient(const WebServer& server) {
  httplib::Client c("127.0.0.1", server.uiPort());
  c.set_default_headers({{"Authorization", server.Authorization()},
                         {"Origin", "http://127.0.0.1:" + std::to_string(server.uiPort())}});
  return c;
}

// A client of the pane server.
inline httplib::Client PaneClient(const WebServer& server) {
  const std::string origin = server.PaneOrigin();
  return httplib::Client(origin.substr(7, origin.rfind(':') - 7), server.panePort());
}

}  // namespace ketrel::browser::test_support
