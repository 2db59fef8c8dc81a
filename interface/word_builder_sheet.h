#pragma once

// The word-builder sheet: the sentence editor, the word builder and the
// identifiers page in one modal sheet. Opened for the sentence editor (on a
// text, or on the engine's sentence during interactive post-editing) it has
// all three pages; opened for the word builder it has the three when its
// mode is 0 and only the word builder otherwise.
//
// Its controls are one tab per page (the tab's id is the page's template
// id, its value "1" on the current page) followed by the current page's
// controls, in UTF-8: each page keeps its texts in the code page of their
// language, and the sheet converts them both ways by the control.
//
// OK and Cancel on the sentence editor empty the word builder's lists: when
// they hold words the user entered and has not saved, the user is asked
// first, and a "no" keeps the sheet open. OK and Cancel on the word builder
// ask the same, the entry being typed counted among the unsaved words.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interface/dialog_host.h"
#include "interface/dialog_model.h"
#include "interface/zqwin_api.h"

class CEngineApp;

namespace platform {
class HostLoop;
}

namespace zqwin {

class IdentifiersPage;
class OptionsPage;
class SentenceEditorPage;
class WordBuilderPage;

class ZQWIN_API WordBuilderSheet : public DialogModel {
 public:
  // The editor form.
  WordBuilderSheet(CEngineApp& app, const char* text, short mode);
  // The word-builder form.
  WordBuilderSheet(CEngineApp& app, const char* dictionary, const char* word, short mode);
  ~WordBuilderSheet() override;
  WordBuilderSheet(const WordBuilderSheet&) = delete;
  WordBuilderSheet& operator=(const WordBuilderSheet&) = delete;

  int TemplateId() const override { return 0; }
  std::string Caption() const override;
  std::vector<DialogControl> Controls() const override;
  bool Utf8Texts() const override { return true; }

  int pageCount() const { return static_cast<int>(pages_.size()); }
  int currentPage() const { return current_; }
  bool SelectPage(int index);
  // The pages, or null when the sheet has none of that kind.
  SentenceEditorPage* editor() const { return editor_; }
  WordBuilderPage* builder() const { return builder_; }
  IdentifiersPage* identifiers() const { return identifiers_; }
  int editorFlag() const { return editorFlag_; }
  // The host ran the new-word wizard the word builder asked for: a sheet
  // opened only for the wizard (word-builder form, mode 1) then ends at
  // once, confirmed.
  void WizardFinished();
  // The loop the sheet runs on: once it quits, Cancel asks nothing.
  void SetLoop(const platform::HostLoop* loop) { loop_ = loop; }

 protected:
  bool OnEvent(const DialogEvent& event) override;
  std::string Validate() override;
  void OnOk() override;
  bool OnCancel() override;

 private:
  void Add(std::unique_ptr<OptionsPage> page);
  int CodePageOf(int control) const;

  CEngineApp& app_;
  int editorFlag_ = 0;
  std::vector<std::unique_ptr<OptionsPage>> pages_;
  SentenceEditorPage* editor_ = nullptr;
  WordBuilderPage* builder_ = nullptr;
  IdentifiersPage* identifiers_ = nullptr;
  int current_ = 0;
  const platform::HostLoop* loop_ = nullptr;
};

// Runs a sheet modally on the loop of the engine's thread and gives what
// the library's callers expect back: whether the user confirmed it and the
// edited sentence.
ZQWIN_API SheetResult RunWordBuilderSheet(platform::HostLoop& loop, WordBuilderSheet& sheet);

// What a host that shows dialogs does for the library's word editor and
// word builder: makes the sheet, hands it to `show` (which puts it where
// the renderer finds it and posts the user's events to the loop), runs it
// modally, and calls `show` with null once it has closed.
using ShowSheet = std::function<void(WordBuilderSheet*)>;
ZQWIN_API SheetResult RunWordEditorSheet(platform::HostLoop& loop, const char* text, short mode, const ShowSheet& show);
ZQWIN_API SheetResult RunWordBuilderSheet(platform::HostLoop& loop, const char* dictionary, const char* word,
                                          short mode, const ShowSheet& show);

}  // namespace zqwin
