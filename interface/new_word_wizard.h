#pragma once

// The new-word wizard: one dictionary entry in two or three steps - the
// word, its initial form and its translations; the part of speech and
// grammar of each translation line; the dictionary, where the entry is
// updated, deleted or fetched. It works on the word builder page's state
// through a WizardLink: each step copies the page's fields in when it is
// made and writes them back when it goes away, and the page builds the
// entry line, runs it into the dictionary and opens the grammar sheet by
// its own rules.
//
// The page's fields end in the fixed buffers of its entry record (word 356
// bytes, initial form and each translation line 129, grammar texts 40): a
// text that would not fit is refused with a message when it is typed, and
// the step keeps what it had.
//
// Each step shows a picture of our own (interface/pictures/wizard-*.svg):
// decoration only, naming the step's subject; the control 1007 carries the
// file name, the renderer draws it.

#include <memory>
#include <string>
#include <vector>

#include "interface/dialog_model.h"
#include "interface/zqwin_api.h"

namespace zqwin {

// Sizes of the entry record's buffers the wizard fills.
inline constexpr std::size_t kWizardWordSize = 356;
inline constexpr std::size_t kWizardPartSize = 129;  // the initial form and each translation part
inline constexpr std::size_t kWizardGramSize = 40;
inline constexpr int kWizardPartLines = 11;

// The word builder page's fields that the wizard reads and writes
// (Windows-1251).
struct WizardFields {
  std::string word;
  std::string initialForm;        // the page's
  std::string recordInitialForm;  // the entry record's: empty when it is the word itself
  std::string translations;       // one part of speech a line, "\r\n" between
  std::string grammar;            // without brackets
  std::string dictionaryPath;
  std::string classLabel;         // the class combo's text; its first character is the class letter
  unsigned char classLetter = 0;  // the entry record's
  std::string partGrammar;
  std::string entryLine;
};

// What the wizard asks of the word builder page.
class ZQWIN_API WizardLink {
 public:
  virtual ~WizardLink();
  virtual WizardFields& fields() = 0;
  // 0 dictionary entries, 1 new words, 2 grammar of translation words.
  virtual int listKind() const = 0;
  // The pair of the interface operation, e.g. "ENRU".
  virtual std::string pair() const = 0;
  virtual std::vector<std::string> classLabels() const = 0;
  virtual std::vector<std::string> dictionaryPaths() const = 0;
  // The page's entry-line rules.
  virtual void BuildEntryLine() = 0;
  // Grammar text to the page's grammar view, and back.
  virtual void WriteGrammarView() = 0;
  virtual void ReadGrammarView() = 0;
  // Runs the grammar sheet modally for the entry (control 0: fields().grammar)
  // or a part (control -1: fields().partGrammar) with the class letter;
  // the sheet leaves the part's code in fields().classLetter. False when
  // the sheet has no pages.
  virtual bool RunGrammarSheet(int controlId, unsigned char cls) = 0;
  // Runs the entry line into the dictionary of fields().dictionaryPath with
  // the operation letter ('R' update, 'D' delete): true on success.
  virtual bool RunEntryLine(char letter) = 0;
  // Marks the dictionary of the path as changed in the system.
  virtual void MarkDictionary(const std::string& path) = 0;
  // Fetches the entry of fields().word from the dictionary into the
  // fields; false (and the page's message) when it holds none.
  virtual bool Extract() = 0;
};

// Control ids of the frame and the steps.
enum WizardControl : int {
  kWizClose = 2,
  kWizPictureArea = 1006,
  kWizPicture = 1007,
  kWizBack = 1008,
  kWizNext = 1009,
  kWizWord = 1164,
  kWizInitialForm = 1163,
  kWizTranslations = 1167,
  kWizGrammar = 1168,
  kWizGrammarButton = 1165,
  kWizClass = 1161,
  kWizPartTranslations = 1922,
  kWizReplace = 1926,
  kWizPartList = 1470,
  kWizPartCode = 1923,
  kWizPartGrammar = 1924,
  kWizPartGrammarButton = 1925,
  kWizEncodePhrase = 1928,
  kWizDictionary = 1181,
  kWizExtract = 1186,
  kWizDelete = 1213,
  kWizUpdate = 1183,
};

// The entry's class letter derived from the part codes of its translation
// lines (of a two-character code only its letter counts); `current` when
// the codes decide nothing. `russian` is whether the step's language is
// Russian.
ZQWIN_API unsigned char DeriveEntryClass(const std::vector<std::string>& codes, unsigned char current, bool russian);

// The part list of a step from the translations (at most
// kWizardPartLines lines of code, blank, text), and the translations again
// from a part list.
ZQWIN_API std::vector<std::string> PartListOf(const std::string& translations, unsigned char classLetter,
                                              const std::string& language);
ZQWIN_API std::string JoinPartList(const std::vector<std::string>& lines, unsigned char classLetter,
                                   const std::string& language);

class ZQWIN_API CWizardDlg : public DialogModel {
 public:
  explicit CWizardDlg(WizardLink& link, bool pictures = true);
  ~CWizardDlg() override;

  int TemplateId() const override { return 103; }
  std::string Caption() const override { return title_; }
  std::vector<DialogControl> Controls() const override;

  int step() const { return step_; }
  int stepTemplate() const;
  int lastStep() const { return static_cast<int>(steps_.size()) - 1; }
  // The template and picture of each step.
  struct Step {
    int templateId;
    int bitmapId;
  };
  const std::vector<Step>& steps() const { return steps_; }
  // The picture file of a bitmap id.
  static const char* PictureFile(int bitmapId);

 protected:
  bool OnEvent(const DialogEvent& event) override;
  bool OnCancel() override;

 private:
  class StepDlg;
  void ShowStep(int index);
  void DestroyStep();

  WizardLink& link_;
  bool pictures_;
  std::string title_;
  std::vector<Step> steps_;
  int step_ = 0;
  int shownTemplate_ = 0;
  int partSelected_ = 0;
  std::unique_ptr<StepDlg> current_;
};

}  // namespace zqwin
