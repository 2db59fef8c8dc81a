#pragma once

// The sentence editor: one source sentence and its translation, both open
// to change. The user translates the source (or a selected part of it)
// again, word by word if wanted, changes letter case, marks a word as a
// name not to translate, and undoes the last change.
//
// It serves two callers. In interactive post-editing the running
// translation stops after each sentence and the engine asks its client to
// show it; the editor opens on the engine's sentence and answers the
// engine's request exactly once: with OK (the edited pair is written out),
// with Cancel (the engine's own translation stands), or, when the sheet is
// closed from another page, when the page goes away. Opened on a text of
// its own, the editor translates that text itself.
//
// While post-editing, the engine holds the sentence back from its output
// until the editor answers; a cancelled edit therefore writes the engine's
// own pair, so that cancelling keeps the machine translation in the output
// rather than losing the sentence from it.
//
// After every translation the words the engine used go into the word
// builder's lists, each behind a blank until the user confirms it there.
//
// The two edits keep their text in the code page of their language (1252
// for German and French, else 1251); a selection is a pair of character
// offsets that the renderer sends as a focus event with the value
// "start:end".

#include <string>

#include "interface/options_sheet.h"
#include "interface/zqwin_api.h"

namespace zqwin {

enum SentenceEditorControl : int {
  kEdTranslate = 1247,
  kEdWordByWord = 1448,
  kEdUndo = 1118,
  kEdLower = 1108,
  kEdUpper = 1106,
  kEdIdentifier = 1111,
  kEdSource = 1253,
  kEdTarget = 1254,
  kEdMultiLex = 1279,
  kEdInteractive = 2007,
  kEdContinue = 1081,
  kEdSpelling = 1112,
  kEdThesaurus = 1919,
  kEdEqual = 1115,
  kEdModes = 1929,
  kEdHiddenCombo = 1153,
};

// The code page of texts of a language, by the two letters that name it.
ZQWIN_API int CodePageOfLanguage(const char* letters);

class ZQWIN_API SentenceEditorPage : public OptionsPage {
 public:
  // editorFlag 1: interactive post-editing of the engine's sentence. A text
  // (with any mode) becomes the sentence to edit; a non-zero mode
  // translates it when the page is first shown.
  SentenceEditorPage(CEngineApp& app, int editorFlag, const char* text, short mode);
  // Answers the engine when neither OK nor Cancel of this page did.
  ~SentenceEditorPage() override;
  SentenceEditorPage(const SentenceEditorPage&) = delete;
  SentenceEditorPage& operator=(const SentenceEditorPage&) = delete;

  int TemplateId() const override { return 1225; }
  std::string Caption() const override;
  std::vector<DialogControl> Controls() const override;
  void OnActive() override;
  void OnLeave() override;
  // The code page of a control's text.
  int CodePageOf(int control) const;

  // OK and Cancel of this page while it is the sheet's current one.
  void PageOk();
  void PageCancel();

  // ---- Actions ----
  bool Translate(bool wordByWord);
  void ChangeCase(bool upper);
  void Undo();
  bool MarkIdentifier();
  // Selects characters [start, end) of an edit and makes it the active one.
  void Select(int edit, std::size_t start, std::size_t end);

  const std::string& source() const { return text_[0]; }
  const std::string& target() const { return text_[1]; }
  int activeEdit() const { return active_; }
  bool finished() const { return finished_; }
  int editorFlag() const { return editorFlag_; }

 protected:
  bool OnEvent(const DialogEvent& event) override;

 private:
  void FillWordLists();
  void StopRule();
  // Answers a cancelled edit.
  void AnswerCancelled();
  bool Selected(int edit) const { return selEnd_[edit] > selStart_[edit]; }
  void ClearSelection(int edit) { selStart_[edit] = selEnd_[edit] = 0; }
  std::string Pair() const;

  int editorFlag_ = 0;
  short startMode_ = 0;
  std::string text_[2];
  std::string undo_[2];
  // The engine's own sentence and translation, as the page was opened on
  // them during post-editing.
  std::string engineSource_, engineTarget_;
  std::size_t selStart_[2] = {}, selEnd_[2] = {};
  int active_ = 0;
  bool continue_ = true;
  bool multiLex_ = false;
  bool interactive_ = false;
  bool finished_ = false;
};

}  // namespace zqwin
