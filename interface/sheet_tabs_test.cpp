// The tabs and page switch the property sheets share, over pages that
// record what they hear.

#include "interface/sheet_tabs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zqwin;

// Both calls append to the string heard points at, which the pages of a sheet share, so one text
// shows the order of calls across pages.
struct Page {
  int id;
  std::string caption;
  std::string* heard;
  int TemplateId() const { return id; }
  std::string Caption() const { return caption; }
  void OnLeave() { *heard += "leave " + std::to_string(id) + ";"; }
  void OnActive() { *heard += "active " + std::to_string(id) + ";"; }
};

// Each page holds the address of this object's own heard, so a Sheet must stay where it was built:
// moved, its pages would still write to the old one.
struct Sheet {
  std::string heard;
  std::vector<std::unique_ptr<Page>> pages;
  int current = 0;
  Sheet() {
    for (int id : {11, 12, 13}) pages.push_back(std::make_unique<Page>(Page{id, "p" + std::to_string(id), &heard}));
  }
};

TEST(SheetTabs, ATabAPageWithTheBaseAndTheCurrentOneSelected) {
  Sheet s;
  s.current = 1;
  std::vector<DialogControl> tabs = SheetTabs(s.pages, s.current, 500, [](const std::string& c) { return c + "!"; });
  ASSERT_EQ(tabs.size(), 3u);
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    EXPECT_EQ(tabs[i].kind, ControlKind::kTab);
    // A tab's id is the base plus the page's template id: 500 + 11 for the first page, up to 513
    // for the third.
    EXPECT_EQ(tabs[i].id, 511 + static_cast<int>(i));
    EXPECT_EQ(tabs[i].caption, "p" + std::to_string(11 + i) + "!");
    EXPECT_EQ(tabs[i].value, i == 1 ? "1" : "0");
  }
  EXPECT_EQ(SheetTabs(s.pages, 0)[0].caption, "p11") << "captions as the page gives them by default";
}

TEST(SheetTabs, OnlyAClickOnATabOfThisBaseNamesAPage) {
  Sheet s;
  EXPECT_EQ(ClickedSheetTab(s.pages, DialogEvent{12, EventKind::kClick, ""}), 1);
  EXPECT_EQ(ClickedSheetTab(s.pages, DialogEvent{612, EventKind::kClick, ""}, 600), 1);
  // The same id 12 lies below base 600, so no page here can match it.
  EXPECT_EQ(ClickedSheetTab(s.pages, DialogEvent{12, EventKind::kClick, ""}, 600), -1);
  EXPECT_EQ(ClickedSheetTab(s.pages, DialogEvent{12, EventKind::kChange, "1"}), -1);
  // One past the last template id, 13.
  EXPECT_EQ(ClickedSheetTab(s.pages, DialogEvent{14, EventKind::kClick, ""}), -1);
}

TEST(SheetTabs, ThePageLeftHearsItBeforeThePageShown) {
  Sheet s;
  // The sheet starts at index 0, so page 11 is the one left; the call itself updates current, as
  // the next check shows.
  EXPECT_TRUE(SwitchSheetPage(s.pages, s.current, 2));
  EXPECT_EQ(s.current, 2);
  EXPECT_EQ(s.heard, "leave 11;active 13;");
  // The page in hand again: nothing to leave.
  s.heard.clear();
  EXPECT_TRUE(SwitchSheetPage(s.pages, s.current, 2));
  EXPECT_EQ(s.heard, "");
  // No such page: refused, the page in hand kept.
  for (int index : {-1, 3}) {
    EXPECT_FALSE(SwitchSheetPage(s.pages, s.current, index)) << index;
    EXPECT_EQ(s.current, 2);
    EXPECT_EQ(s.heard, "");
  }
}

}  // namespace
