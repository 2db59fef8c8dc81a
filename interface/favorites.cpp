/*
 * Turns a folder tree of ".url" files into a menu whose entries carry command numbers.
 * BuildFavoritesMenu starts the recursive Build, which reads each acceptable file through
 * ReadInternetShortcut and lets AllowedAddress decide on the address found. All levels of the
 * recursion append to the one addresses list of the menu, and an item's command is its index in
 * that list plus kFirstFavoriteCommand. Address reverses that sum, so the list must keep its order
 * once the items are numbered.
 */
#include "interface/favorites.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace zqwin {

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char above 0x7F can have.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool LessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}

// A trailing '\r' is dropped too, so files with CRLF line ends read the same as those with LF.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool AllowedAddress(std::string_view url) {
  if (url.empty() || url.size() > kMaxFavoriteAddress) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string_view scheme = url.substr(0, colon);
  return EqualNoCase(scheme, "http") || EqualNoCase(scheme, "https") || EqualNoCase(scheme, "ftp") ||
         EqualNoCase(scheme, "file");
}

// The top folder is depth 0 and a folder recurses only while its depth is below 16, so the deepest
// folder read is depth 16.
constexpr int kMaxDepth = 16;
// An address file larger than this is not one.
constexpr std::uintmax_t kMaxFileSize = 64 * 1024;

// Fills the folder; false when it gave no item at all.
bool Build(const fs::path& dir, int depth, FavoritesMenu& menu, FavoritesMenu::Folder& out) {
  struct Found {
    std::string name;
    std::string address;
  };
  std::vector<Found> shortcuts;
  std::vector<fs::path> subfolders;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code sec;
    // Only links to folders are skipped here; a link to a regular file passes on to the checks
    // below.
    if (it->is_symlink(sec) && it->is_directory(sec)) continue;
    if (it->is_directory(sec)) {
      subfolders.push_back(it->path());
      continue;
    }
    if (!it->is_regular_file(sec) || name.size() <= 4 || !EqualNoCase(std::string_view(name).substr(name.size() - 4), ".url"))
      continue;
    // file_size reports failure through sec, so the error is tested along with the size and an
    // unreadable entry is left out.
    if (it->file_size(sec) > kMaxFileSize || sec) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (auto address = ReadInternetShortcut(text)) shortcuts.push_back({name.substr(0, name.size() - 4), *address});
  }
  std::stable_sort(shortcuts.begin(), shortcuts.end(), [](const Found& a, const Found& b) { return LessNoCase(a.name, b.name); });
  for (Found& f : shortcuts) {
    if (menu.addresses.size() >= static_cast<std::size_t>(kMaxFavorites)) break;
    // The command is taken from the list size before the address is appended, so the first item
    // gets 3584 + 0 and the 512th gets 3584 + 511 = 4095.
    out.items.push_back({f.name, kFirstFavoriteCommand + static_cast<unsigned>(menu.addresses.size())});
    menu.addresses.push_back(std::move(f.address));
  }
  if (depth < kMaxDepth) {
    std::sort(subfolders.begin(), subfolders.end(),
              [](const fs::path& a, const fs::path& b) { return LessNoCase(a.filename().string(), b.filename().string()); });
    // Sub-folders come after this folder's own items, so their commands follow on. Once the
    // address list is full, deeper folders get no items, Build returns false for them and no empty
    // pop-up is added.
    for (const fs::path& sub : subfolders) {
      FavoritesMenu::Folder f;
      f.name = sub.filename().string();
      if (Build(sub, depth + 1, menu, f)) out.folders.push_back(std::move(f));
    }
  }
  return !out.items.empty() || !out.folders.empty();
}

}  // namespace

std::optional<std::string> ReadInternetShortcut(std::string_view text) {
  bool inSection = false;
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view line = Trim(text.substr(0, nl));
    // Without a newline the rest becomes empty, which ends the loop after the last line.
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      std::size_t close = line.find(']');
      // A heading without ']' closes the current section instead of keeping it open. The position
      // is tested first because close - 1 is only meaningful when the bracket was found.
      inSection = close != std::string_view::npos && EqualNoCase(Trim(line.substr(1, close - 1)), "InternetShortcut");
      continue;
    }
    if (!inSection) continue;
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || !EqualNoCase(Trim(line.substr(0, eq)), "URL")) continue;
    // The first URL key of the section holds; a bad one is not replaced by
    // a later one.
    std::string_view url = Trim(line.substr(eq + 1));
    if (!AllowedAddress(url)) return std::nullopt;
    return std::string(url);
  }
  return std::nullopt;
}

std::optional<std::string> FavoritesMenu::Address(unsigned command) const {
  // The lower bound is tested first, since the unsigned subtraction would wrap round for a smaller
  // command.
  if (command < kFirstFavoriteCommand || command - kFirstFavoriteCommand >= addresses.size()) return std::nullopt;
  return addresses[command - kFirstFavoriteCommand];
}

FavoritesMenu BuildFavoritesMenu(const std::string& folder) {
  FavoritesMenu menu;
  std::error_code ec;
  if (!folder.empty() && fs::is_directory(folder, ec)) Build(folder, 0, menu, menu.top);
  return menu;
}

}  // namespace zqwin
