#pragma once

// What the library asks of a host that can show dialogs: the options sheet,
// the word editor and the word builder, the open-file dialog of the
// dictionary exports, the open-document operation of the DDE hook and the
// help viewer. The library draws nothing itself; a host that has a screen
// (the browser's web application) installs one of these. Without a host
// every dialog counts as cancelled and nothing is opened.

#include <string>

#include "interface/zqwin_api.h"

namespace zqwin {

// The result of a modal sheet: whether the user confirmed it (OK), and
// the sentence it leaves (the sentence editor).
struct SheetResult {
  int confirmed = 0;
  std::string editedSentence;
};

class ZQWIN_API DialogHost {
 public:
  virtual ~DialogHost();
  // The options sheet (with the Translate form when asked).
  virtual SheetResult RunOptions(unsigned short handle, bool translateForm) = 0;
  // The word editor sheet over the text (null: the editor input of the
  // library, the engine's current sentence) with the mode.
  virtual SheetResult RunWordEditor(unsigned short handle, const char* text, short mode) = 0;
  virtual SheetResult RunWordBuilder(unsigned short handle, const char* dictionary, const char* word, short mode) = 0;
  // A dictionary file to open; an empty text when cancelled.
  virtual std::string ChooseDictionaryFile() = 0;
  virtual void OpenDocument(const std::string& path) = 0;
  virtual void ShowHelp(const std::string& file, unsigned long topic, unsigned command) = 0;
};

// Installs a host and returns the one it replaces; null removes it.
ZQWIN_API DialogHost* SetDialogHost(DialogHost* host);
ZQWIN_API DialogHost* CurrentDialogHost();

}  // namespace zqwin
