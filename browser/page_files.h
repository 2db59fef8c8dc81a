#pragma once

// Page files of a window: a copy of the page it shows, made of the page
// file's own head and tail with the body a pane shows now (translated, in
// the translated pane), to be saved where the user chose or shown in the
// user's editor. The copy's name is the base name of the page's address,
// never a path: the address comes from the page's site.

#include <optional>
#include <string>

namespace ketrel::browser {

class BrowserWindow;

struct PageCopy {
  std::string name;  // a base name, for saving or for the editor's file
  std::string html;  // UTF-8, its head saying so, without a byte order mark
};

// The copy of the window's top document, from its source pane (translated
// false) or its translated pane. Nothing (with `why`) while no page is
// loaded or when the load failed. On the engine thread.
std::optional<PageCopy> MakePageCopy(const BrowserWindow& window, bool translated, std::string* why);

// The copy's name for a page address: its base name (%XX decoded), or
// "page.html" when it has none or it is not UTF-8.
std::string CopyName(const std::string& address);

// The name proposed for a translation of the page: the copy's name with
// the language it is in before its extension ("index.html" as
// "index.ru.html"); a language tag the name already had ("faq.en.html")
// gives way to it.
std::string TranslationName(const std::string& copyName, const std::string& language);

// The name proposed for the window's page: the copy's name, or its
// translation's name into the window's target language.
std::string SuggestedName(const BrowserWindow& window, bool translated);

// The name the editor's file gets: the copy's name, with ".html" added
// when it does not already end in ".htm" or ".html", so that the editor or
// xdg-open takes it for HTML.
std::string EditorFileName(const std::string& copyName);

}  // namespace ketrel::browser
