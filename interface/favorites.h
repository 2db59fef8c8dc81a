#pragma once

// Favorites: the address files (".url") of a favorites folder in the
// configuration folder, read into a menu of named addresses, sub-folders as
// sorted pop-ups above the sorted items. An address file is outside input:
// its address is taken only from the "URL" key of the [InternetShortcut]
// section, only when it fits 2047 bytes, holds no control character and
// names a scheme the browser may open (http, https, ftp, file); anything
// else leaves the file out rather than giving a cut or unsafe address.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interface/zqwin_api.h"

namespace zqwin {

// The most addresses one menu holds (commands 3584 to 4095).
inline constexpr int kMaxFavorites = 512;
inline constexpr unsigned kFirstFavoriteCommand = 3584;
inline constexpr std::size_t kMaxFavoriteAddress = 2047;

// The address of an address file's text, or nothing.
ZQWIN_API std::optional<std::string> ReadInternetShortcut(std::string_view text);

struct ZQWIN_API FavoritesMenu {
  struct Item {
    std::string name;     // the file name without ".url"
    unsigned command = 0; // kFirstFavoriteCommand + index into addresses
  };
  struct Folder {
    std::string name;
    std::vector<Folder> folders;  // pop-ups, sorted, each with an item at least
    std::vector<Item> items;      // sorted
  };
  Folder top;
  std::vector<std::string> addresses;  // by command - kFirstFavoriteCommand

  // The address of a menu command, or nothing.
  std::optional<std::string> Address(unsigned command) const;
};

// Builds the menu of a folder. Hidden entries (a leading '.') and symbolic
// links to folders are skipped, so a link loop cannot recurse; nesting stops
// at 16 levels and the addresses at kMaxFavorites.
ZQWIN_API FavoritesMenu BuildFavoritesMenu(const std::string& folder);

}  // namespace zqwin
