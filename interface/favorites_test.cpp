// Favorites: the address files read as outside input, and the menu built
// from a folder of them.

#include "interface/favorites.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/test_temp_dir.h"

namespace {

using zqwin::ReadInternetShortcut;

// Each text isolates one rule of the reader, among them case and spacing, the section a key stands
// in, the first URL key winning, and the refusal of addresses by scheme, length or control
// character.
TEST(InternetShortcut, ReadsTheAddressOrRefusesTheFile) {
  struct Case {
    std::string text;
    const char* address;  // null: the file is left out
  } cases[] = {
      {"[InternetShortcut]\r\nURL=http://example.org/\r\n", "http://example.org/"},
      {"[internetshortcut]\nurl = https://a.b/c?d=e \n", "https://a.b/c?d=e"},
      {"[DEFAULT]\nBASEURL=http://x/\n[InternetShortcut]\nIconIndex=0\nURL=file:///home/u/a.htm\n",
       "file:///home/u/a.htm"},
      {"[Other]\nURL=http://wrong/\n[InternetShortcut]\nURL=http://right/\n", "http://right/"},
      {"[InternetShortcut]\nURL=http://first/\nURL=http://second/\n", "http://first/"},
      {"URL=http://no-section/\n", nullptr},
      {"[Other]\nURL=http://x/\n", nullptr},
      {"[InternetShortcut]\nURL=\n", nullptr},
      {"[InternetShortcut]\nURL=javascript:alert(1)\n", nullptr},
      {"[InternetShortcut]\nURL=www.example.org\n", nullptr},
      {"[InternetShortcut]\nURL=http://a/\x01" "b\n", nullptr},
      {"[InternetShortcut]\nURL=http://" + std::string(2100, 'a') + "\n", nullptr},
      {"[InternetShortcut\nURL=http://x/\n", nullptr},
      {"", nullptr},
      {std::string("[InternetShortcut]\nURL=http://a/\0b\n", 36), nullptr},
  };
  for (const Case& k : cases) {
    auto a = ReadInternetShortcut(k.text);
    if (k.address == nullptr)
      EXPECT_FALSE(a) << k.text.substr(0, 80);
    else
      EXPECT_EQ(a.value_or("<none>"), k.address) << k.text;
  }
  // An address of exactly the longest length is kept whole.
  std::string longest = "http://" + std::string(zqwin::kMaxFavoriteAddress - 7, 'b');
  EXPECT_EQ(ReadInternetShortcut("[InternetShortcut]\nURL=" + longest).value_or(""), longest);
}

// Builds a tree with one entry for each reason to be left out: an empty folder, a hidden one, a
// link back to the top, a refused scheme and a wrong extension. What remains is two items and two
// pop-ups.
TEST(FavoritesMenu, SortedPopUpsAboveSortedItems) {
  platform::test_support::TempDir dir;
  namespace fs = std::filesystem;
  const std::string f = dir.path();
  // The name may contain a folder part, such as "news/Daily.url", so the folders have to be
  // created before the files.
  auto shortcut = [&](const std::string& name, const std::string& url) {
    std::ofstream(f + "/" + name) << "[InternetShortcut]\r\nURL=" << url << "\r\n";
  };
  fs::create_directories(f + "/news");
  fs::create_directories(f + "/Maps");
  fs::create_directories(f + "/empty");
  fs::create_directories(f + "/.hidden");
  shortcut("zeta.url", "http://z/");
  // The upper-case extension checks that ".URL" is accepted and still cut from the shown name; the
  // capital A and M check that sorting ignores case.
  shortcut("Alpha.URL", "http://a/");
  shortcut("bad.url", "javascript:x");
  shortcut("not-a-shortcut.txt", "http://t/");
  shortcut("news/Daily.url", "http://d/");
  shortcut("Maps/city.url", "http://c/");
  shortcut(".hidden/h.url", "http://h/");
  // The link leads back to the folder being read, so following it would list the same files again
  // at every level.
  ASSERT_EQ(::symlink(f.c_str(), (f + "/loop").c_str()), 0);

  zqwin::FavoritesMenu m = zqwin::BuildFavoritesMenu(f);
  // The sizes are asserted rather than expected, because the indexing below would go out of range
  // with fewer entries.
  ASSERT_EQ(m.top.items.size(), 2u);
  EXPECT_EQ(m.top.items[0].name, "Alpha");
  EXPECT_EQ(m.top.items[1].name, "zeta");
  ASSERT_EQ(m.top.folders.size(), 2u);  // the empty folder gives no pop-up
  EXPECT_EQ(m.top.folders[0].name, "Maps");
  EXPECT_EQ(m.top.folders[1].name, "news");
  // The folder's own items are numbered first, then the pop-ups' in order.
  EXPECT_EQ(m.Address(3584).value_or(""), "http://a/");
  EXPECT_EQ(m.Address(3585).value_or(""), "http://z/");
  EXPECT_EQ(m.Address(m.top.folders[0].items[0].command).value_or(""), "http://c/");
  EXPECT_EQ(m.Address(m.top.folders[1].items[0].command).value_or(""), "http://d/");
  // Four addresses take 3584 to 3587, so 3588 is the first command past the list, while 12 lies
  // below the first command.
  EXPECT_FALSE(m.Address(3588));
  EXPECT_FALSE(m.Address(12));
  EXPECT_TRUE(zqwin::BuildFavoritesMenu(f + "/none").addresses.empty());
}

TEST(FavoritesMenu, StopsAtTheLastCommand) {
  platform::test_support::TempDir dir;
  // Five files more than the menu can hold are written, 517 in all. The last item must then carry
  // 3584 + 511 = 4095, the end of the command range.
  for (int i = 0; i < zqwin::kMaxFavorites + 5; ++i)
    std::ofstream(dir.path() + "/f" + std::to_string(i) + ".url") << "[InternetShortcut]\nURL=http://x/" << i << "\n";
  zqwin::FavoritesMenu m = zqwin::BuildFavoritesMenu(dir.path());
  EXPECT_EQ(m.addresses.size(), static_cast<std::size_t>(zqwin::kMaxFavorites));
  EXPECT_EQ(m.top.items.back().command, 4095u);
}

}  // namespace
