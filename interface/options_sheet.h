#pragma once

// The options sheet and its pages as dialog models over the translation
// operation (handle 0): the Translation page (style, languages, codings and
// switches), the Dictionaries page (project dictionary, folder, prefix
// file), the Statistics-settings page, and the Identifiers and Projects
// pages that other sheets reuse. A page reads the engine when it becomes
// active and writes back when it is left (another page chosen, or OK while
// it is active); Cancel undoes nothing a page already wrote.

#include <memory>
#include <string>
#include <vector>

#include "interface/dialog_model.h"
#include "interface/zqwin_api.h"

class CEngineApp;

namespace zqwin {

// Control ids.
enum OptionControl : int {
  kOptStyleList = 1468,
  kOptSourceLanguage = 1191,
  kOptTargetLanguage = 1192,
  kOptInCoding = 1193,
  kOptOutCoding = 1194,
  kOptPostEdit = 1189,
  kOptMultiLex = 1190,
  kOptSkipUpper = 1227,
  kOptAutoLanguage = 1296,
  kOptTelex = 1267,
  kOptTranslit = 1269,
  kOptProjectFile = 1116,
  kOptEnglishDescription = 1119,
  kOptRussianDescription = 1122,
  kOptSaveStyle = 1185,
  kOptProjectDictionary = 1143,
  kOptDictionaryFolder = 1293,
  kOptPrefixFile = 1299,
  kOptBilingualList = 1124,
  kOptGrammarList = 1127,
  kOptDicReplace = 1131,
  kOptDicRemove = 1137,
  kOptDicInsert = 1139,
  kOptDicProperties = 1140,
  kOptShowStat = 1095,
  kOptOnTop = 1092,
  kOptPrice = 1120,
  kOptStatInput = 1096,
  kOptStatTranslated = 1098,
  kOptStatShare = 1099,
  kOptStatRate = 1102,
  kOptStatTime = 1103,
  kOptStatPay = 1107,
  kOptDateStamp = 1109,
  kOptNotFile = 1296,
  kOptIdentifiers = 1199,
  kOptIdLoad = 1200,
  kOptIdSave = 1201,
  kOptIdBrowse = 1204,
  kOptIdClear = 1205,
};

// A page: a dialog model with the two moments of a property page.
class ZQWIN_API OptionsPage : public DialogModel {
 public:
  explicit OptionsPage(CEngineApp& app) : app_(app) {}
  // Reads the values from the engine.
  virtual void OnActive() = 0;
  // Writes the values to the engine.
  virtual void OnLeave() = 0;
  // The page's validation error, empty when its values may be written.
  std::string CheckValues() { return Validate(); }

 protected:
  const char* Text(int control, const char* builtIn) const;
  CEngineApp& app_;
};

class ZQWIN_API TranslationPage : public OptionsPage {
 public:
  using OptionsPage::OptionsPage;
  int TemplateId() const override { return 2235; }
  std::string Caption() const override;
  std::vector<DialogControl> Controls() const override;
  void OnActive() override;
  void OnLeave() override;

 protected:
  bool OnEvent(const DialogEvent& event) override;

 private:
  void SourceChosen(const std::string& name);
  void TargetChosen(const std::string& name);
  void Save();
  std::vector<std::string> Languages() const;
  std::vector<std::string> Codings() const;

  std::vector<std::string> styles_;
  int style_ = -1;
  std::string source_, target_, inCoding_, outCoding_;
  bool switches_[6] = {};
  std::string projectFile_, english_, russian_;
};

class ZQWIN_API DictionariesPage : public OptionsPage {
 public:
  using OptionsPage::OptionsPage;
  int TemplateId() const override { return 113; }
  std::string Caption() const override;
  std::vector<DialogControl> Controls() const override;
  void OnActive() override;
  void OnLeave() override;

  // Insert and Replace ask the host for a file (through the server's file
  // chooser, with this pattern for the active list) and come back here.
  std::string ChooserPattern() const;
  bool InsertFile(const std::string& path);
  bool ReplaceWith(const std::string& path);
  const std::vector<std::string>& lines(int list) const { return lists_[list]; }
  int activeList() const { return active_; }
  int selected(int list) const { return selected_[list]; }

 protected:
  bool OnEvent(const DialogEvent& event) override;
  std::string Validate() override;

 private:
  void FillLists();
  short Chain(int list) const;
  bool HasDictionary(int list) const;
  bool Remove();

  std::string projectDictionary_, folder_, prefixFile_;
  std::vector<std::string> lists_[2];
  int selected_[2] = {-1, -1};
  int active_ = 0;
};

class ZQWIN_API StatSettingsPage : public OptionsPage {
 public:
  // The values are read when the page is made.
  explicit StatSettingsPage(CEngineApp& app);
  int TemplateId() const override { return 111; }
  std::string Caption() const override;
  std::vector<DialogControl> Controls() const override;
  void OnActive() override {}
  void OnLeave() override;

 protected:
  bool OnEvent(const DialogEvent& event) override;

 private:
  void Read();
  // show, on top, input, translated, share, rate, time, pay, date stamp
  bool checks_[9] = {};
  std::string price_;
};

class ZQWIN_API IdentifiersPage : public OptionsPage {
 public:
  using OptionsPage::OptionsPage;
  int TemplateId() const override { return 2239; }
  std::string Caption() const override;
  std::vector<DialogControl> Controls() const override;
  void OnActive() override;
  void OnLeave() override;
  // The file the "..." button's chooser gave (a path of the file system,
  // as it is); Load and Save then act on it.
  void ChooseFile(const std::string& path) { file_ = path.substr(0, 256); }
  // What the chooser of "..." lists: the identifier lists, then every file.
  static constexpr const char* kChooserPattern = "*.not;*";

 protected:
  bool OnEvent(const DialogEvent& event) override;

 private:
  bool FileIsList() const;
  std::string file_, text_;
};

class ZQWIN_API ProjectsPage : public OptionsPage {
 public:
  using OptionsPage::OptionsPage;
  int TemplateId() const override { return 112; }
  std::string Caption() const override;
  std::vector<DialogControl> Controls() const override;
  void OnActive() override;
  void OnLeave() override;

 protected:
  bool OnEvent(const DialogEvent& event) override;

 private:
  std::string folder_, prefixFile_, projectFile_, english_, russian_;
};

// The sheet: Translation, Dictionaries and Statistics settings, in this
// order. Its controls are one tab per page (the tab's id is the page's
// template id, its value "1" on the active page) followed by the active
// page's controls; events on the page's controls go to that page.
class ZQWIN_API OptionSheet : public DialogModel {
 public:
  explicit OptionSheet(CEngineApp& app);
  int TemplateId() const override { return 0; }
  std::string Caption() const override;
  std::vector<DialogControl> Controls() const override;

  OptionsPage& page(int index) { return *pages_[static_cast<std::size_t>(index)]; }
  int activePage() const { return active_; }
  // Leaves the active page and makes another one active.
  bool SelectPage(int index);

 protected:
  bool OnEvent(const DialogEvent& event) override;
  std::string Validate() override;
  void OnOk() override;
  bool OnCancel() override;

 private:
  CEngineApp& app_;
  std::vector<std::unique_ptr<OptionsPage>> pages_;
  int active_ = 0;
};

}  // namespace zqwin
