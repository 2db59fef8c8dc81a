// The page copy of a window. The pane documents point their frames at our
// pane server (with the load's key in the address); a copy that leaves the
// program gets the frames' own addresses back, so no key reaches a file.

#include "browser/page_files.h"

#include <strings.h>

#include <charconv>

#include "automation/utf16_text.h"
#include "browser/browser_window.h"
#include "browser/escape_html.h"
#include "controls/pagectl/page_copy.h"

namespace ketrel::browser {
namespace {

// The frame number of a pane document's address
// (".../pane/<window>/<side>/<generation>/<frame>/<key>"), or -1.
int PaneFrame(const std::string& src) {
  const std::size_t at = src.find("/pane/");
  if (at == std::string::npos) return -1;
  std::string_view rest(src);
  rest.remove_prefix(at + 6);
  for (int skip = 0; skip < 3; ++skip) {
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return -1;
    rest.remove_prefix(slash + 1);
  }
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return -1;
  int frame = -1;
  auto [p, ec] = std::from_chars(rest.data(), rest.data() + slash, frame);
  return ec == std::errc() && p == rest.data() + slash ? frame : -1;
}

bool EndsWithNoCase(const std::string& s, const char* tail) {
  const std::size_t n = std::char_traits<char>::length(tail);
  return s.size() >= n && strcasecmp(s.c_str() + s.size() - n, tail) == 0;
}

std::size_t FindNoCase(const std::string& s, std::string_view what, std::size_t from, std::size_t end) {
  for (std::size_t i = from; i + what.size() <= end; ++i)
    if (strncasecmp(s.c_str() + i, what.data(), what.size()) == 0) return i;
  return std::string::npos;
}

// The copy's head says UTF-8, the coding it is in, wherever the page file
// named its own: in a charset attribute or an http-equiv content. A head
// that names none gets a declaration first in it.
void DeclareUtf8(std::string& html, std::size_t headEnd) {
  bool declared = false;
  for (std::size_t at = FindNoCase(html, "<meta", 0, headEnd); at != std::string::npos;
       at = FindNoCase(html, "<meta", at + 5, headEnd)) {
    const std::size_t close = html.find('>', at);
    if (close == std::string::npos || close > headEnd) break;
    const std::size_t name = FindNoCase(html, "charset=", at, close);
    if (name == std::string::npos) continue;
    std::size_t b = name + 8;
    while (b < close && (html[b] == '"' || html[b] == '\'' || html[b] == ' ')) ++b;
    std::size_t e = b;
    while (e < close && html[e] != '"' && html[e] != '\'' && html[e] != ' ' && html[e] != ';' && html[e] != '/') ++e;
    html.replace(b, e - b, "utf-8");
    headEnd += 5 - (e - b);
    declared = true;
  }
  if (declared) return;
  std::size_t head = FindNoCase(html, "<head", 0, headEnd);
  std::size_t at = 0;
  if (head != std::string::npos && html.find('>', head) < headEnd) at = html.find('>', head) + 1;
  html.insert(at, "<meta charset=\"utf-8\">");
}

// The title of the head given the text of the shown document's own (a
// translation's title is translated).
void PutTitle(std::string& html, std::size_t headEnd, const std::string& title) {
  const std::size_t open = FindNoCase(html, "<title", 0, headEnd);
  if (open == std::string::npos) return;
  const std::size_t b = html.find('>', open);
  if (b == std::string::npos || b > headEnd) return;
  const std::size_t e = FindNoCase(html, "</title", b, headEnd);
  if (e == std::string::npos) return;
  html.replace(b + 1, e - b - 1, EscapeHtml(title));
}

}  // namespace

std::string CopyName(const std::string& address) {
  // A name decoded from %XX need not be UTF-8; the page is sent names in
  // JSON, which takes UTF-8 only.
  std::optional<std::string> name = pagectl::PageCopyName(address);
  std::u16string ignored;
  return name && Utf8ToUtf16(*name, ignored) ? *name : std::string("page.html");
}

std::optional<PageCopy> MakePageCopy(const BrowserWindow& window, bool translated, std::string* why) {
  const LoadedPage& page = window.page();
  const dom::Document* shown = window.Document(translated ? 1 : 0, window.generation(), 0);
  if (shown == nullptr || page.frames.empty() || !page.frames[0].file) {
    if (why) *why = "Страница не загружена";
    return std::nullopt;
  }
  if (!page.error.empty()) {
    if (why) *why = page.error;
    return std::nullopt;
  }
  // A copy of the shown document whose frames name their own addresses.
  std::string html;
  if (!window.WithDocuments([&] { html = shown->Html(); })) {
    if (why) *why = "Страница не загружена";
    return std::nullopt;
  }
  std::unique_ptr<dom::Document> copy = dom::Document::Parse(html);
  for (dom::Element* e : copy->All()) {
    if (!(e->Is("iframe") || e->Is("frame")) || !e->HasAttribute("src")) continue;
    const int frame = PaneFrame(Utf16ToUtf8(e->GetAttribute("src")));
    std::u16string src;
    Utf8ToUtf16(frame > 0 && frame < static_cast<int>(page.frames.size())
                    ? page.frames[static_cast<std::size_t>(frame)].address
                    : std::string("about:blank"),
                src);
    e->SetAttribute("src", src);
  }
  const dom::Element* body = copy->Body();
  PageCopy out;
  out.html = pagectl::SplicePageBody(*page.frames[0].file, body ? body->OuterHtml() : std::string());
  // The page came in whatever coding its site used and is held in UTF-8;
  // its head may still name the old coding (or its site said it in a
  // header that the file does not keep): the copy's head says UTF-8. A
  // translation's head carries the translated title.
  std::size_t headEnd = FindNoCase(out.html, "<body", 0, out.html.size());
  if (headEnd == std::string::npos) headEnd = out.html.size();
  if (translated) {
    if (const dom::Element* t = copy->Title()) {
      const std::size_t before = out.html.size();
      PutTitle(out.html, headEnd, Utf16ToUtf8(t->TextContent()));
      headEnd = headEnd + out.html.size() - before;
    }
  }
  DeclareUtf8(out.html, headEnd);
  out.name = SuggestedName(window, translated);
  return out;
}

std::string TranslationName(const std::string& copyName, const std::string& language) {
  const std::size_t dot = copyName.rfind('.');
  std::string base = dot == std::string::npos || dot == 0 ? copyName : copyName.substr(0, dot);
  const std::string ext = dot == std::string::npos || dot == 0 ? std::string() : copyName.substr(dot);
  for (const char* tag : {".en", ".de", ".fr", ".ru"})
    if (base.size() > 3 && EndsWithNoCase(base, tag)) {
      base.resize(base.size() - 3);
      break;
    }
  return base + "." + language + ext;
}

std::string SuggestedName(const BrowserWindow& window, bool translated) {
  const LoadedPage& page = window.page();
  const std::string name = page.frames.empty() ? std::string("page.html") : CopyName(page.frames[0].address);
  if (!translated) return name;
  const std::uint16_t to = window.targetLanguage();
  const char* language = to == 1033 ? "en" : to == 1031 ? "de" : to == 1036 ? "fr" : "ru";
  return TranslationName(name, language);
}

std::string EditorFileName(const std::string& copyName) {
  if (EndsWithNoCase(copyName, ".html") || EndsWithNoCase(copyName, ".htm")) return copyName;
  return copyName + ".html";
}

}  // namespace ketrel::browser
