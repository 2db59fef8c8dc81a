// The page copy of a window. The pane documents point their frames at our
// pane server (with the load's key in the address); a copy that leaves the
// program gets the frames' own addresses back, so no key reaches a file.

#include "browser/page_files.h"

#include <strings.h>

#include <charconv>

#include "automation/utf16_text.h"
#include "browser/browser_window.h"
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
  // header that the file does not keep). A byte order mark comes before
  // any such declaration for the browsers and editors that open the copy.
  static constexpr std::string_view kBom = "\uFEFF";
  if (out.html.compare(0, kBom.size(), kBom) != 0) out.html.insert(0, kBom);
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
