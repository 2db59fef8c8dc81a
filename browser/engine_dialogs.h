#pragma once

// The interface library's dialog host in the browser. When the engine asks
// for a sheet (the options, a dictionary file, the word editor or builder
// once their models are registered under "wordeditor" and "wordbuilder"),
// the dialog opens over the window the engine works for: the window's state
// lists it, its page draws it, and the engine's thread waits in the nested
// pump (zqwin::RunModal) until the user has closed it. A translation that
// asked waits meanwhile; the page's other calls keep being served by the
// same pump.

#include <string>

#include <nlohmann/json.hpp>

#include "interface/dialog_host.h"

namespace ketrel::browser {

class App;

class EngineDialogs : public zqwin::DialogHost {
 public:
  explicit EngineDialogs(App& app) : app_(app) {}

  zqwin::SheetResult RunOptions(unsigned short handle, bool translateForm) override;
  zqwin::SheetResult RunWordEditor(unsigned short handle, const char* text, short mode) override;
  zqwin::SheetResult RunWordBuilder(unsigned short handle, const char* dictionary, const char* word,
                                    short mode) override;
  // Through the server's file chooser; empty when cancelled.
  std::string ChooseDictionaryFile() override;
  // Documents and help are not opened from here: the browser shows pages only.
  void OpenDocument(const std::string&) override {}
  void ShowHelp(const std::string&, unsigned long, unsigned) override {}

 private:
  // Runs a registered dialog modally; confirmed when the user chose OK.
  zqwin::SheetResult Run(const std::string& name, const nlohmann::json& args = nlohmann::json::object());

  App& app_;
};

}  // namespace ketrel::browser
