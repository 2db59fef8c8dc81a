#pragma once

// The grammar sheet: the pages that set the grammar of one dictionary word,
// chosen by its class letter (noun, verb or adjective page, the semantics
// page of nouns, and for a Russian word its paradigm page). A word of
// unknown class ('?') gets the pages of each part of speech the kernel
// finds for its lemma. The sheet lists one tab per page (its id is
// kGramTabBase plus the page's template id, its value "1" on the shown
// page) followed by the shown page's controls; events on those go to the
// page. OK keeps what the caller's buffer holds; Cancel gives the caller
// back its grammar text and class letter exactly as they were.

#include <memory>
#include <string>
#include <vector>

#include "interface/gram_dlg.h"

namespace platform {
class ProfileFile;
}

namespace zqwin {

inline constexpr int kGramTabBase = 0x10000;

// Whether a sheet for the record may hold paradigm pages.
ZQWIN_API bool ParadigmPagesAllowed(const GramSheetRecord& record);

class ZQWIN_API CGramSheet : public DialogModel {
 public:
  // `texts` null: the library's catalogue of the interface language.
  explicit CGramSheet(const GramSheetRecord& record, ParadigmService& paradigms = EngineParadigms(),
                      const TextCatalog* texts = nullptr);
  ~CGramSheet() override;

  int TemplateId() const override { return 0; }
  std::string Caption() const override;
  std::vector<DialogControl> Controls() const override;

  int pageCount() const { return static_cast<int>(pages_.size()); }
  CGramDlg& page(int index) { return *pages_[static_cast<std::size_t>(index)]; }
  int activePage() const { return active_; }
  // Whether a noun, verb or adjective page exists: the caller runs the
  // sheet only then.
  bool HasWordPage() const;
  // The template ids of the pages, in order.
  std::vector<int> PageTemplates() const;
  bool SelectPage(int index);

  // The sheet's place on the screen, kept in the profile ([GramDlg]
  // GramDlgX and GramDlgY, 20 each when absent): read here, stored by every
  // move, written when the sheet goes.
  void UsePositionFrom(platform::ProfileFile& profile);
  void OnMove(int x, int y);
  int x() const { return x_; }
  int y() const { return y_; }

 protected:
  bool OnEvent(const DialogEvent& event) override;
  void OnOk() override;
  bool OnCancel() override;

 private:
  void AddPages(unsigned char cls, ParadigmService& paradigms, const TextCatalog* texts);

  GramSheetRecord record_;
  const TextCatalog* texts_;
  std::string originalGrammar_;
  std::string originalClass_;
  std::vector<std::unique_ptr<CGramDlg>> pages_;
  int active_ = 0;
  platform::ProfileFile* profile_ = nullptr;
  int x_ = 20, y_ = 20;
};

}  // namespace zqwin
