#pragma once

// What the property sheets (options, grammar, word builder) share: a tab a
// page in front of the page shown, a click on a tab showing its page, and
// the switch itself, in which the page left hears of it before the page
// shown, so that what it holds is written back first.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "interface/dialog_model.h"

namespace zqwin {

// The tabs of `pages`, `current` the one selected; a tab's id is `tabBase`
// plus its page's template id, its caption the page's as `caption` gives it.
template <class Page, class CaptionOf = std::identity>
std::vector<DialogControl> SheetTabs(const std::vector<std::unique_ptr<Page>>& pages, int current, int tabBase = 0,
                                     CaptionOf caption = {}) {
  std::vector<DialogControl> tabs;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    DialogControl tab;
    tab.id = tabBase + pages[i]->TemplateId();
    tab.kind = ControlKind::kTab;
    tab.caption = caption(pages[i]->Caption());
    tab.value = static_cast<int>(i) == current ? "1" : "0";
    tabs.push_back(std::move(tab));
  }
  return tabs;
}

// The page whose tab the event clicks, or -1.
template <class Page>
int ClickedSheetTab(const std::vector<std::unique_ptr<Page>>& pages, const DialogEvent& e, int tabBase = 0) {
  if (e.kind != EventKind::kClick) return -1;
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (e.id == tabBase + pages[i]->TemplateId()) return static_cast<int>(i);
  return -1;
}

// Leaves page `current` and shows page `index`; false for no such page.
template <class Page>
bool SwitchSheetPage(const std::vector<std::unique_ptr<Page>>& pages, int& current, int index) {
  if (index < 0 || index >= static_cast<int>(pages.size())) return false;
  if (index == current) return true;
  pages[static_cast<std::size_t>(current)]->OnLeave();
  current = index;
  pages[static_cast<std::size_t>(current)]->OnActive();
  return true;
}

}  // namespace zqwin
