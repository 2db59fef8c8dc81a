#pragma once

// The paradigm pages of the grammar sheet: the inflection paradigm of a
// Russian noun, adjective or verb as the morphology kernel builds it. The
// page shows the paradigm number, base and number of candidates, and every
// form of the current candidate in its own row (an edit and a check box
// that says the form exists). The user steps through the candidates with
// the spin control; the chosen paradigm's number, base and flag letter go
// into the word's grammar text. The forms of the first four candidates are
// read when the page is made and kept as the user edits them; further
// candidates are shown straight from the kernel.
//
// The verb page has dependent rows: without the past passive participle
// (row 17) there are no short forms of it (rows 18-21), and the flag letter
// 'e' marks the paradigm; without the present passive participle (row 22)
// there are none of its short forms (rows 23-26).

#include <string>
#include <utility>
#include <vector>

#include "interface/gram_dlg.h"

namespace zqwin {

// The rows of a page: for each form index, its edit and its check box.
using ParadigmRows = std::vector<std::pair<int, int>>;
ZQWIN_API const ParadigmRows& ParadigmRowsOf(unsigned char pageClass);

class ZQWIN_API ParadigmPage : public CGramDlg {
 public:
  // pageClass 'N', 'A' or 'V'.
  ParadigmPage(const GramSheetRecord& record, unsigned char pageClass, ParadigmService& paradigms,
               const TextCatalog* texts);
  int TemplateId() const override;
  std::string Caption() const override;
  void OnActive() override;
  void OnLeave() override;

  // The kernel's answer to the last Save: one line per form the user
  // changed or removed.
  const std::string& savedForms() const { return savedForms_; }
  // The current candidate (0-based), as the kernel has it.
  int currentCandidate() const;

 protected:
  bool OnEvent(const DialogEvent& event) override;

 private:
  void LoadAll();
  void ParseCaller();
  void ShowKernelForms();
  void ShowVariant(int variant);
  void KeepShown();
  void TickByText();
  void RowTicked(int index, bool on);
  void SetFlag(char flag);
  void Refresh();
  void Save();
  int RowOfControl(int id, bool& isCheck) const;

  const ParadigmRows& rows_;
  bool loaded_[kGramVariants] = {};
  std::string savedForms_;
};

}  // namespace zqwin
