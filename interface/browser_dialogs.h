#pragma once

// The browser's own dialogs as models: open an address, the translation
// result, the view settings and the non-translatable words. The browser's
// web renderer draws them from their control lists; the file behind the
// Browse button is chosen through the server's file chooser, never taken
// from the page.

#include <functional>
#include <string>
#include <vector>

#include "interface/dialog_model.h"
#include "interface/zqwin_api.h"

namespace platform {
class SettingsStore;
}

namespace zqwin {

class FileChooser;

// Open an address (131): edit 1000, Browse 3.
class ZQWIN_API OpenAddressDialog : public DialogModel {
 public:
  int TemplateId() const override { return 131; }
  std::string Caption() const override { return "Открыть"; }
  std::vector<DialogControl> Controls() const override;
  bool Utf8Texts() const override { return true; }
  const std::string& address() const { return address_; }
  // The answer of Browse: the name picked in the chooser's folder; false
  // when the chooser refuses it.
  bool Browse(const FileChooser& chooser, const std::string& name);

 protected:
  bool OnEvent(const DialogEvent& e) override;
  std::string Validate() override;

 private:
  std::string address_;
};

// The translation result (155): edit 1007.
class ZQWIN_API TranslationResultDialog : public DialogModel {
 public:
  explicit TranslationResultDialog(std::string utf8Result) : result_(std::move(utf8Result)) {}
  int TemplateId() const override { return 155; }
  std::string Caption() const override { return "Ketrel"; }
  std::vector<DialogControl> Controls() const override;
  bool Utf8Texts() const override { return true; }
  const std::string& result() const { return result_; }

 protected:
  bool OnEvent(const DialogEvent&) override { return false; }

 private:
  std::string result_;
};

// The view settings (139): panes 1001 two / 1002 one, orientation 1003
// rows / 1004 columns, language 1005 Russian / 1006 English / 1007 German.
// OK writes View\Language and View\Splitter. A language never stored is
// `current`, the one the interface shows. Its texts are the Russian
// interface's (the page shows them in the language chosen); the language
// names are each in its own language.
class ZQWIN_API ViewSettingsDialog : public DialogModel {
 public:
  explicit ViewSettingsDialog(platform::SettingsStore& settings, long current = 1049);
  int TemplateId() const override { return 139; }
  std::string Caption() const override { return "Настройки вида"; }
  std::vector<DialogControl> Controls() const override;
  bool Utf8Texts() const override { return true; }

 protected:
  bool OnEvent(const DialogEvent& e) override;
  void OnOk() override;

 private:
  platform::SettingsStore& settings_;
  bool onePane_ = false;
  bool columns_ = false;
  int language_ = 0;  // 0 Russian, 1 English, 2 German
};

// The non-translatable words (161): list 1019 edited in place. The words
// come from the translator's word file and go back to it on OK.
struct NonTranslatableWords {
  std::function<std::string()> file;                     // the word file's path
  std::function<void()> removeAll;                       // forget every word
  std::function<void(const std::string&)> add;           // add one word
};

class ZQWIN_API NonTranslatableDialog : public DialogModel {
 public:
  // Reads the list (lines of at most 255 characters, up to the first empty
  // one); a word to preselect is found without regard to case or added.
  NonTranslatableDialog(NonTranslatableWords words, const std::string& preselect);
  int TemplateId() const override { return 161; }
  std::string Caption() const override;
  std::vector<DialogControl> Controls() const override;
  const std::vector<std::string>& words() const { return list_; }
  int selected() const { return selected_; }

  // The in-place editor: edit the selected entry, add one, remove it.
  bool EditSelected(const std::string& text);
  bool AddWord(const std::string& text);
  bool RemoveSelected();

 protected:
  bool OnEvent(const DialogEvent& e) override;
  void OnOk() override;

 private:
  NonTranslatableWords words_;
  std::vector<std::string> list_;
  int selected_ = -1;
};

}  // namespace zqwin
