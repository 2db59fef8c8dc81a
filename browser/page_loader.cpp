// Fetching, decoding and frame walking of a page before it is shown.

#include "browser/page_loader.h"

#include <curl/curl.h>
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "automation/utf16_text.h"
#include "browser/address.h"

namespace ketrel::browser {
namespace {

struct Transfer {
  std::string body;
  bool tooLarge = false;
  const std::atomic<bool>* cancel = nullptr;
};

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t->body.size() + n > kMaxPageBytes) {
    t->tooLarge = true;
    return 0;
  }
  t->body.append(data, n);
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->cancel != nullptr && t->cancel->load() ? 1 : 0;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The value after "charset=" in a text, up to a quote, blank or ';'.
std::string CharsetIn(const std::string& text) {
  const std::string low = Lower(text);
  const std::size_t at = low.find("charset=");
  if (at == std::string::npos) return {};
  std::size_t b = at + 8;
  while (b < low.size() && (low[b] == '"' || low[b] == '\'' || low[b] == ' ')) ++b;
  std::size_t e = b;
  while (e < low.size() && (std::isalnum(static_cast<unsigned char>(low[e])) || low[e] == '-' || low[e] == '_')) ++e;
  return low.substr(b, e - b);
}

bool ValidUtf8(const std::string& s) {
  std::u16string ignored;
  return Utf8ToUtf16(s, ignored);
}

std::string Convert(const std::string& in, const std::string& coding) {
  iconv_t cd = iconv_open("UTF-8", coding.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) cd = iconv_open("UTF-8", "WINDOWS-1252");
  // The text is converted as it is (iconv reads through a pointer it does
  // not write), into a buffer that grows with the output: a large page is
  // never held four times over.
  std::string out(in.size() + in.size() / 2 + 16, '\0');
  char* from = const_cast<char*>(in.data());
  std::size_t fromLeft = in.size();
  std::size_t used = 0;
  while (fromLeft > 0) {
    char* to = out.data() + used;
    std::size_t toLeft = out.size() - used;
    const std::size_t r = iconv(cd, &from, &fromLeft, &to, &toLeft);
    used = out.size() - toLeft;
    if (r != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG || toLeft < 3) {
      out.resize(out.size() + out.size() / 2 + 16);
      continue;
    }
    // A byte the coding lacks reads as U+FFFD.
    std::memcpy(out.data() + used, "\xEF\xBF\xBD", 3);
    used += 3;
    ++from;
    --fromLeft;
  }
  iconv_close(cd);
  out.resize(used);
  return out;
}

}  // namespace

std::string MessagePage(const std::string& title, const std::string& text) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + EscapeHtml(title) +
         "</title></head><body><h1>" + EscapeHtml(title) + "</h1><p>" + EscapeHtml(text) + "</p></body></html>";
}

FetchResult FetchWithCurl(const std::string& address, const std::atomic<bool>* cancel) {
  FetchResult r;
  r.address = address;
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    r.error = "libcurl could not start";
    return r;
  }
  Transfer t;
  t.cancel = cancel;
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  // Only web pages: no file:, ftp:, gopher: ..., not even after a redirection.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 8L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "webket98/1.0");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  char* effective = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) r.address = effective;
  char* type = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) r.contentType = type;
  curl_easy_cleanup(curl);
  if (t.tooLarge) {
    r.error = "the page is larger than " + std::to_string(kMaxPageBytes >> 20) + " MB";
  } else if (code != CURLE_OK) {
    r.error = error[0] ? error : curl_easy_strerror(code);
  } else if (status >= 400) {
    r.error = "the server answered " + std::to_string(status);
    r.body = std::move(t.body);
  } else {
    r.ok = true;
    r.body = std::move(t.body);
  }
  return r;
}

namespace {

// A pane's copy sends no referrer: its address carries the key of the
// load. The pane is served with that policy, but a page's own wish for a
// referrer would win over it (a later referrer meta element, a
// referrerpolicy attribute of a picture, style sheet, frame or link), so
// the copies keep none: the element stays, saying no referrer.
void ForgetReferrerWishes(dom::Document& doc) {
  for (dom::Element* e : doc.All()) {
    if (e->HasAttribute("referrerpolicy")) e->RemoveAttribute("referrerpolicy");
    if (e->Is("meta") && Lower(Utf16ToUtf8(e->GetAttribute("name"))) == "referrer")
      e->SetAttribute("content", u"no-referrer");
  }
}

}  // namespace

std::string PageAsUtf8(std::string text, const std::string& contentType) {
  const std::string type = Lower(contentType.substr(0, contentType.find(';')));
  std::string coding = CharsetIn(contentType);
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    text.erase(0, 3);
    coding = "utf-8";
  }
  if (coding.empty() && type != "text/plain") coding = CharsetIn(text.substr(0, 2048));
  if (coding == "iso-8859-1" || coding == "latin1" || coding == "us-ascii" || coding == "ascii")
    coding = "windows-1252";
  if (coding.empty() || coding == "utf-8" || coding == "utf8") {
    if (!ValidUtf8(text)) text = Convert(text, "WINDOWS-1252");
  } else {
    text = Convert(text, coding);
  }
  if (type == "text/plain")
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><pre>" + EscapeHtml(text) +
           "</pre></body></html>";
  return text;
}

LoadedPage LoadPage(const std::string& address, const Fetcher& fetch, const PaneAddress& paneAddress, bool english) {
  LoadedPage page;
  struct Pending {
    std::string address;
    std::string html;
    std::shared_ptr<const std::string> file;  // as fetched, before our frame addresses
    int parent = -1;
  };
  std::vector<Pending> list;
  const std::string marker = "ketrel-frame:";
  // The page and all its frames share one limit: frames of a page may not
  // add up to what one page may not be.
  std::size_t fetched = 0;

  std::function<void(const std::string&, const std::string&, int, int)> add = [&](const std::string& at,
                                                                                    const std::string& html, int depth,
                                                                                    int parent) {
    const std::size_t index = list.size();
    list.push_back({at, {}, std::make_shared<const std::string>(html), parent});
    dom::ParseRefusal refused = dom::ParseRefusal::kNone;
    std::unique_ptr<dom::Document> doc = dom::Document::Parse(html, &refused);
    if (refused != dom::ParseRefusal::kNone) {
      // A page beyond the parser's limits is shown as refused, with why,
      // never as an empty page.
      const std::string why = dom::RefusalMessage(refused);
      if (parent < 0) page.error = "Страница не прочитана: " + why;
      list[index].html = MessagePage("Страница не прочитана", at + ": " + why);
      return;
    }
    ForgetReferrerWishes(*doc);
    for (dom::Element* e : doc->All()) {
      if (!(e->Is("iframe") || e->Is("frame")) || !e->HasAttribute("src")) continue;
      const std::optional<std::string> target = ResolveAddress(at, Utf16ToUtf8(e->GetAttribute("src")));
      if (!target || depth >= kMaxFrameDepth || static_cast<int>(list.size()) >= kMaxFrames) {
        // A frame we do not fetch shows nothing rather than asking a site
        // (or a scheme) of its own.
        e->SetAttribute("src", u"about:blank");
        continue;
      }
      std::u16string src;
      Utf8ToUtf16(marker + std::to_string(list.size()), src);
      e->SetAttribute("src", src);
      FetchResult r = fetch(*target);
      if (r.ok && r.body.size() > kMaxPageBytes - std::min(fetched, kMaxPageBytes)) {
        r.ok = false;
        r.body = std::string();
        r.error = "the page with its frames is larger than " + std::to_string(kMaxPageBytes >> 20) + " MB";
      }
      fetched += r.body.size();
      const std::string childHtml = r.ok ? PageAsUtf8(std::move(r.body), r.contentType)
                                         : MessagePage(english ? "Frame not loaded" : "Кадр не загружен", r.address + ": " + r.error);
      add(r.address, childHtml, depth + 1, static_cast<int>(index));
    }
    list[index].html = doc->Html();
  };

  FetchResult top = fetch(address);
  page.address = top.address;
  if (!top.ok) {
    const char* title = english ? "Page not loaded" : "Страница не загружена";
    page.error = std::string(title) + ": " + top.error;
    add(top.address, MessagePage(title, top.address + ": " + top.error), kMaxFrameDepth, -1);
  } else {
    fetched = top.body.size();
    add(top.address, PageAsUtf8(std::move(top.body), top.contentType), 0, -1);
  }

  for (Pending& p : list) {
    LoadedFrame f;
    f.address = p.address;
    f.parent = p.parent;
    f.source = dom::Document::Parse(p.html);
    f.translated = dom::Document::Parse(p.html);
    for (int side = 0; side < 2; ++side) {
      dom::Document& d = side == 0 ? *f.source : *f.translated;
      for (dom::Element* e : d.All()) {
        if (!(e->Is("iframe") || e->Is("frame"))) continue;
        const std::string src = Utf16ToUtf8(e->GetAttribute("src"));
        if (src.rfind(marker, 0) != 0) continue;
        const int frame = std::atoi(src.c_str() + marker.size());
        std::u16string value;
        Utf8ToUtf16(frame > 0 && frame < static_cast<int>(list.size()) ? paneAddress(side, frame) : "about:blank",
                    value);
        e->SetAttribute("src", value);
      }
    }
    std::string().swap(p.html);
    f.html[0] = std::make_shared<const std::string>(f.source->Html());
    f.html[1] = std::make_shared<const std::string>(f.translated->Html());
    f.file = std::move(p.file);
    page.frames.push_back(std::move(f));
  }
  return page;
}

}  // namespace ketrel::browser
