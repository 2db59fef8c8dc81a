#pragma once

// The word builder page joined to the dialogs it opens: the grammar sheet
// over its entry (or over one part of speech the wizard edits) and the
// new-word wizard, which works on the page's fields through a WizardLink.
// How a sheet is shown is the host's business: the host passes a runner
// that returns once the sheet has closed.

#include <functional>
#include <memory>

#include "interface/gram_dlg.h"
#include "interface/new_word_wizard.h"
#include "interface/zqwin_api.h"

namespace zqwin {

class CGramSheet;
class WordBuilderPage;

// The grammar sheet over the page's entry for `control` (kWbCode the page's
// own button, 0 the wizard's entry, -1 the wizard's part of speech of class
// `partClass`). Null when the sheet would have no noun, verb or adjective
// page: such a sheet is not shown. The sheet works on the page's buffers
// and must not outlive it.
ZQWIN_API std::unique_ptr<CGramSheet> MakeGrammarSheet(WordBuilderPage& page, int control, char partClass = 0,
                                                      ParadigmService& paradigms = EngineParadigms());
// What the page takes from a closed sheet: its grammar and class when it was
// confirmed (false when that grammar does not fit the entry), nothing after
// Cancel, which has put the page's buffers back already.
ZQWIN_API bool TakeGrammarSheet(WordBuilderPage& page, int control, const CGramSheet& sheet);

using GrammarSheetRunner = std::function<void(CGramSheet&)>;

// The wizard's view of a word builder page.
class ZQWIN_API PageWizardLink : public WizardLink {
 public:
  PageWizardLink(WordBuilderPage& page, GrammarSheetRunner run, ParadigmService& paradigms = EngineParadigms());
  ~PageWizardLink() override;

  WizardFields& fields() override { return fields_; }
  int listKind() const override;
  std::string pair() const override;
  std::vector<std::string> classLabels() const override;
  std::vector<std::string> dictionaryPaths() const override;
  void BuildEntryLine() override;
  void WriteGrammarView() override;
  void ReadGrammarView() override;
  bool RunGrammarSheet(int controlId, unsigned char cls) override;
  bool RunEntryLine(char letter) override;
  void MarkDictionary(const std::string& path) override;
  bool Extract() override;

  // The page's fields into fields(), and back onto the page.
  void Pull();
  void Push();

 private:
  WordBuilderPage& page_;
  GrammarSheetRunner run_;
  ParadigmService& paradigms_;
  WizardFields fields_;
};

}  // namespace zqwin
