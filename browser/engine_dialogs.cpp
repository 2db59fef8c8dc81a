// The dialogs the engine asks for, run modally over a browser window.

#include "browser/engine_dialogs.h"

#include "browser/app.h"
#include "platform/folders.h"
#include "platform/text_coding.h"

namespace ketrel::browser {

zqwin::SheetResult EngineDialogs::Run(const std::string& name, const std::string& text1251) {
  zqwin::SheetResult result;
  const int window = app_.EngineWindow();
  if (window == 0 || !app_.dialogs().Known(name)) return result;
  std::string utf8;
  platform::AppendAsUtf8(utf8, text1251, 1251);
  std::shared_ptr<zqwin::DialogModel> model;
  const int id = app_.dialogs().OpenForEngine(name, window, nlohmann::json{{"text", utf8}}, &model);
  if (id == 0) return result;
  result.confirmed = zqwin::RunModal(app_.loop(), *model) == zqwin::DialogState::kConfirmed ? 1 : 0;
  app_.dialogs().Settle(id);
  return result;
}

zqwin::SheetResult EngineDialogs::RunOptions(unsigned short, bool) { return Run("options"); }

zqwin::SheetResult EngineDialogs::RunWordEditor(unsigned short, const char* text, short) {
  return Run("wordeditor", text != nullptr ? text : "");
}

zqwin::SheetResult EngineDialogs::RunWordBuilder(unsigned short, const char*, const char* word, short) {
  return Run("wordbuilder", word != nullptr ? word : "");
}

std::string EngineDialogs::ChooseDictionaryFile() {
  const int window = app_.EngineWindow();
  if (window == 0) return {};
  // The user's dictionaries, in the configuration folder.
  std::string folder = platform::ConfigFolder();
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  auto chooser = std::make_shared<ChooserDialog>(folder, "*.dic;*.dit", false);
  OpenedDialog d;
  d.model = chooser;
  d.fromEngine = true;
  const int id = app_.dialogs().Add("chooser", window, std::move(d));
  const bool chosen = zqwin::RunModal(app_.loop(), *chooser) == zqwin::DialogState::kConfirmed;
  app_.dialogs().Settle(id);
  return chosen ? chooser->path() : std::string();
}

}  // namespace ketrel::browser
