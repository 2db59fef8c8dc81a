// The dialogs the engine asks for, run modally over a browser window.

#include "browser/engine_dialogs.h"

#include "browser/app.h"
#include "interface/engine_app.h"
#include "interface/zqwin.h"
#include "platform/folders.h"
#include "platform/text_coding.h"

namespace ketrel::browser {

namespace {

std::string Utf8Of(const char* text1251) {
  std::string utf8;
  if (text1251 != nullptr) platform::AppendAsUtf8(utf8, text1251, 1251);
  return utf8;
}

}  // namespace

zqwin::SheetResult EngineDialogs::Run(const std::string& name, const nlohmann::json& args) {
  zqwin::SheetResult result;
  // A translation worker's engine has no dialogs: the pages it translates
  // are never interactive, and its thread may not run the engine thread's
  // loop.
  if (!app_.loop().OnOwnerThread()) return result;
  const int window = app_.EngineWindow();
  if (window == 0 || !app_.dialogs().Known(name)) return result;
  std::shared_ptr<zqwin::DialogModel> model;
  const int id = app_.dialogs().OpenForEngine(name, window, args, &model);
  if (id == 0) return result;
  result.confirmed = zqwin::RunModal(app_.loop(), *model) == zqwin::DialogState::kConfirmed ? 1 : 0;
  app_.dialogs().Settle(id);
  return result;
}

zqwin::SheetResult EngineDialogs::RunOptions(unsigned short, bool) { return Run("options"); }

zqwin::SheetResult EngineDialogs::RunWordEditor(unsigned short, const char* text, short mode) {
  zqwin::SheetResult r = Run("wordeditor", {{"text", Utf8Of(text)}, {"mode", mode}});
  // The sentence the user confirmed is the library's, left there by the
  // editor page's OK.
  if (r.confirmed != 0)
    if (CEngineApp* lib = GetApp()) r.editedSentence = lib->editedSentence;
  return r;
}

zqwin::SheetResult EngineDialogs::RunWordBuilder(unsigned short, const char* dictionary, const char* word,
                                                 short mode) {
  return Run("wordbuilder", {{"word", Utf8Of(word)}, {"dictionary", Utf8Of(dictionary)}, {"mode", mode}});
}

std::string EngineDialogs::ChooseDictionaryFile() {
  if (!app_.loop().OnOwnerThread()) return {};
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
