#pragma once

// Loading a page for the two panes: the page is fetched (libcurl, http and
// https only, bounded in size and time), read as UTF-8 whatever its coding,
// and its frames are fetched in the order they are translated (each frame
// followed by its own frames), so the panes show our copies and never ask
// the page's site for a document themselves. A frame's source is pointed
// at the pane server's copy of that frame.

#include <atomic>
#include <functional>
#include <string>

#include "browser/browser_window.h"
#include "browser/escape_html.h"

namespace ketrel::browser {

struct FetchResult {
  bool ok = false;
  std::string address;      // after redirections
  std::string contentType;
  std::string body;
  std::string error;        // why it failed, for the user
};

using Fetcher = std::function<FetchResult(const std::string& address)>;
// The address of a frame's copy in a pane (side 0 source, 1 translated).
using PaneAddress = std::function<std::string(int side, int frame)>;

// The most a page may be, with all its frames together.
inline constexpr std::size_t kMaxPageBytes = 16u << 20;
inline constexpr int kMaxFrames = 32;
inline constexpr int kMaxFrameDepth = 4;

// Fetches with libcurl; `cancel`, when set, ends a transfer early.
FetchResult FetchWithCurl(const std::string& address, const std::atomic<bool>* cancel = nullptr);

// The body as UTF-8: the coding named by the content type, else by the
// page's own declaration, else UTF-8 when it is valid and Windows-1252 when
// not. Plain text is shown as preformatted text.
std::string PageAsUtf8(std::string body, const std::string& contentType);

// `english`: the pages and messages it writes itself (a page or frame
// that could not be loaded) are in English, else in Russian.
LoadedPage LoadPage(const std::string& address, const Fetcher& fetch, const PaneAddress& paneAddress,
                    bool english = false);

// A page that tells the user why there is no page.
std::string MessagePage(const std::string& title, const std::string& text);

}  // namespace ketrel::browser
