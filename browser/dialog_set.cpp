// The browser's dialogs by name: the factories that make their models over
// the window, the translator and the interface library.

#include "browser/dialog_set.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

#include "automation/utf16_text.h"
#include "browser/address.h"
#include "browser/app.h"
#include "browser/page_files.h"
#include "controls/iectl/ie_dialogs.h"
#include "interface/browser_dialogs.h"
#include "interface/dic_properties.h"
#include "interface/engine_app.h"
#include "interface/file_chooser.h"
#include "interface/gram_sheet.h"
#include "interface/new_word_wizard.h"
#include "interface/options_sheet.h"
#include "interface/stat_window.h"
#include "interface/user_dictionaries.h"
#include "interface/word_builder.h"
#include "interface/word_builder_link.h"
#include "interface/word_builder_sheet.h"
#include "interface/zqwin.h"
#include "platform/folders.h"
#include "platform/text_coding.h"

namespace ketrel::browser {
namespace {

using nlohmann::json;

std::string Arg(const json& args, const char* key, std::size_t max = 65000) {
  if (!args.is_object() || !args.contains(key) || !args[key].is_string()) return {};
  std::string s = args[key].get<std::string>();
  if (s.size() > max) s.resize(max);
  return s;
}

std::string Utf8To1251(std::string text) {
  platform::Utf8ToCodePageInPlace(text.data(), 1251);
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

std::string Cp1251ToUtf8(const std::string& text) {
  std::string out;
  platform::AppendAsUtf8(out, text, 1251);
  return out;
}

// The interface library, when the translator has started it.
CEngineApp* Library(std::string* error) {
  CEngineApp* app = GetApp();
  if (app == nullptr || app->instanceCount() == 0) {
    *error = "Переводчик не запущен";
    return nullptr;
  }
  return app;
}

// The user's dictionaries are kept in the configuration folder (a hidden
// folder, which the home folder's chooser does not list).
std::string DictionaryRoot() {
  std::string folder = platform::ConfigFolder();
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// The statistics window of the library as a panel in the page: its figures
// (refreshed whenever the page asks, by the groups the statistics settings
// switch on) and its Stop, which also stops the page being translated.
class StatPanel : public zqwin::DialogModel {
 public:
  // The names of the page and of its translation (UTF-8), which the input
  // and output fields show: a page has no file of its own.
  using Names = std::function<std::pair<std::string, std::string>()>;
  StatPanel(CStatDlg& window, std::function<void()> stop, Names names)
      : window_(window), stop_(std::move(stop)), names_(std::move(names)) {}
  int TemplateId() const override { return 114; }
  std::string Caption() const override { return "Статистика"; }
  bool Utf8Texts() const override { return true; }
  std::vector<zqwin::DialogControl> Controls() const override {
    static const std::pair<int, const char*> kFields[] = {
        {kStatDate, "Дата сессии:"},       {kStatInPath, "Ввод:"},          {kStatOutPath, "Вывод:"},
        {kStatSigns, "Символов"},          {kStatWords, "Слов"},            {kStatSentences, "Предложений"},
        {kStatProgress, "Введено:"},       {kStatTranslated, "Переведено:"}, {kStatShare, "Процент:"},
        {kStatSignsPerMinute, "Скорость/мин (символов):"}, {kStatWordsPerMinute, "Скорость/мин (слов):"},
        {kStatSentencesPerMinute, "Скорость/мин (предложений):"}, {kStatElapsed, "Время сессии:"},
        {kStatCost, "Сумма платежа:"}};
    std::vector<zqwin::DialogControl> out;
    const std::pair<std::string, std::string> names = names_ ? names_() : std::pair<std::string, std::string>();
    for (const auto& [id, caption] : kFields) {
      std::string value = Cp1251ToUtf8(window_.Field(id));
      if (id == kStatInPath && !names.first.empty()) value = names.first;
      if (id == kStatOutPath && !names.second.empty()) value = names.second;
      out.push_back(MakeControl(id, zqwin::ControlKind::kLabel, caption, value));
    }
    out.push_back(MakeControl(kStatStop, zqwin::ControlKind::kButton, "Стоп"));
    out.push_back(MakeControl(zqwin::kIdOk, zqwin::ControlKind::kButton, "OK"));
    out.push_back(MakeControl(zqwin::kIdCancel, zqwin::ControlKind::kButton, "Отменить"));
    return out;
  }

 protected:
  bool OnEvent(const zqwin::DialogEvent& e) override {
    if (e.id != kStatStop || e.kind != zqwin::EventKind::kClick) return false;
    window_.OnStop();
    if (stop_) stop_();
    return true;
  }
  void OnOk() override { window_.OnOk(); }
  bool OnCancel() override {
    window_.OnCancel();
    return true;
  }

 private:
  CStatDlg& window_;
  std::function<void()> stop_;
  Names names_;
};

// Page setup of the panes' print: the paper, its orientation and the four
// margins; OK keeps them in the settings, which the next print takes.
class PageSetupDialog : public zqwin::DialogModel {
 public:
  enum : int { kPaper = 1000, kPortrait = 1001, kLandscape = 1002, kMargins = 1003 };  // kMargins .. +3
  explicit PageSetupDialog(const PageSetup& now) : setup_(now) {
    for (int i = 0; i < 4; ++i) margins_[i] = std::to_string(now.margins[i]);
  }
  int TemplateId() const override { return 0; }
  std::string Caption() const override { return "Параметры страницы"; }
  bool Utf8Texts() const override { return true; }
  std::vector<zqwin::DialogControl> Controls() const override {
    zqwin::DialogControl paper = MakeControl(kPaper, zqwin::ControlKind::kCombo, "Бумага:", setup_.paper);
    for (const char* p : PageSetup::kPapers) paper.items.emplace_back(p);
    std::vector<zqwin::DialogControl> out = {
        paper, MakeControl(kPortrait, zqwin::ControlKind::kCheck, "Книжная", setup_.landscape ? "0" : "1"),
        MakeControl(kLandscape, zqwin::ControlKind::kCheck, "Альбомная", setup_.landscape ? "1" : "0")};
    const char* names[4] = {"Сверху:", "Справа:", "Снизу:", "Слева:"};
    for (int i = 0; i < 4; ++i) {
      zqwin::DialogControl m = MakeControl(kMargins + i, zqwin::ControlKind::kEdit, names[i], margins_[i]);
      m.maxLength = 3;
      out.push_back(m);
    }
    return out;
  }
  const PageSetup& setup() const { return setup_; }

 protected:
  bool OnEvent(const zqwin::DialogEvent& e) override {
    if (e.id == kPaper) {
      setup_.paper = e.value;
    } else if (e.id == kPortrait || e.id == kLandscape) {
      setup_.landscape = (e.id == kLandscape) == (e.value == "1");
    } else if (e.id >= kMargins && e.id < kMargins + 4) {
      margins_[e.id - kMargins] = e.value;
    } else {
      return false;
    }
    return true;
  }
  std::string Validate() override {
    for (int i = 0; i < 4; ++i) {
      const std::string& t = margins_[i];
      if (t.empty() || t.size() > 3 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
          std::stoi(t) > 100)
        return "Поля задаются в миллиметрах, от 0 до 100.";
      setup_.margins[i] = std::stoi(t);
    }
    return {};
  }

 private:
  PageSetup setup_;
  std::string margins_[4];
};

// Search: the words go to the search page (an address of the settings with
// "%s" where the words go), which both panes open.
class SearchDialog : public zqwin::DialogModel {
 public:
  enum : int { kWords = 1000, kPage = 1001 };
  explicit SearchDialog(ViewSettings now) : view_(std::move(now)) {}
  int TemplateId() const override { return 0; }
  std::string Caption() const override { return "Поиск в Интернете"; }
  bool Utf8Texts() const override { return true; }
  std::vector<zqwin::DialogControl> Controls() const override {
    zqwin::DialogControl words = MakeControl(kWords, zqwin::ControlKind::kEdit, "Искать:", words_);
    words.maxLength = 500;
    zqwin::DialogControl page = MakeControl(kPage, zqwin::ControlKind::kEdit, "Страница поиска:", view_.searchPage);
    page.maxLength = 1000;
    return {words, page};
  }
  const std::string& address() const { return address_; }
  const std::string& searchPage() const { return view_.searchPage; }

 protected:
  bool OnEvent(const zqwin::DialogEvent& e) override {
    if (e.id == kWords) words_ = e.value;
    else if (e.id == kPage) view_.searchPage = e.value;
    else return false;
    return true;
  }
  std::string Validate() override {
    if (view_.searchPage.find("%s") == std::string::npos)
      return "В адресе страницы поиска должно быть %s: на его место встанут слова.";
    address_ = view_.SearchAddress(words_);
    if (address_.empty()) return words_.empty() ? "Введите слова для поиска." : "Адрес страницы поиска неверен.";
    return {};
  }

 private:
  ViewSettings view_;
  std::string words_, address_;
};

// One page of the options as a dialog of its own (the identifiers and
// projects pages, which other sheets reuse): read when opened, written on OK.
OpenedDialog PageDialog(std::unique_ptr<zqwin::OptionsPage> page) {
  page->OnActive();
  OpenedDialog d;
  d.model = std::shared_ptr<zqwin::OptionsPage>(std::move(page));
  d.closed = [](zqwin::DialogModel& m) {
    if (m.state() == zqwin::DialogState::kConfirmed) static_cast<zqwin::OptionsPage&>(m).OnLeave();
  };
  return d;
}

// The user's own dictionary of a direction, where the word builder writes
// unless the user picks another of the translation's: in the configuration
// folder, never the working folder.
std::string UserDictionary(const std::string& pair) {
  std::string name = "user";
  for (char c : pair) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return DictionaryRoot() + "/" + name + ".dic";
}

// A dictionary path the word builder may be opened on: one the translation
// already uses, or one in the configuration folder. A path from elsewhere
// would let a caller have the dictionary operation write any file.
bool DictionaryAllowed(const std::string& path, const std::vector<std::string>& chain) {
  if (path.empty() || path.find("..") != std::string::npos) return false;
  if (std::find(chain.begin(), chain.end(), path) != chain.end()) return true;
  const std::string root = DictionaryRoot() + "/";
  return path.compare(0, root.size(), root) == 0;
}

// Keeps a parent model alive as long as a child that works on its buffers.
template <class Child>
std::shared_ptr<zqwin::DialogModel> HeldOver(std::shared_ptr<zqwin::DialogModel> parent, std::shared_ptr<Child> child) {
  struct Held {
    std::shared_ptr<zqwin::DialogModel> parent;
    std::shared_ptr<Child> child;
  };
  auto held = std::make_shared<Held>(Held{std::move(parent), std::move(child)});
  return std::shared_ptr<zqwin::DialogModel>(held, held->child.get());
}

// The wizard with the link it works through, as one model.
class WizardDialog : public zqwin::DialogModel {
 public:
  WizardDialog(zqwin::WordBuilderPage& page, zqwin::GrammarSheetRunner run)
      : link_(page, std::move(run)), wizard_(link_) {}
  int TemplateId() const override { return wizard_.TemplateId(); }
  std::string Caption() const override { return wizard_.Caption(); }
  std::vector<zqwin::DialogControl> Controls() const override { return wizard_.Controls(); }
  zqwin::CWizardDlg& wizard() { return wizard_; }

 protected:
  bool OnEvent(const zqwin::DialogEvent& e) override {
    const bool applied = wizard_.Apply(e);
    if (wizard_.state() != zqwin::DialogState::kOpen) Close(wizard_.state());
    return applied;
  }
  bool OnCancel() override {
    wizard_.Apply({zqwin::kIdCancel, zqwin::EventKind::kClick, {}});
    return wizard_.state() != zqwin::DialogState::kOpen;
  }

 private:
  zqwin::PageWizardLink link_;
  zqwin::CWizardDlg wizard_;
};

// The grammar sheet and the wizard, opened by the word builder page's
// buttons over the sheet that holds the page.
void WordBuilderButtons(OpenedDialog& d, App& app, int window) {
  d.childButtons.push_back({zqwin::kWbGrammarSheet, "gramsheet",
                            [](const std::shared_ptr<zqwin::DialogModel>& parent) {
                              OpenedDialog g;
                              zqwin::WordBuilderPage* page = static_cast<zqwin::WordBuilderSheet&>(*parent).builder();
                              if (page == nullptr) return g;
                              page->TakeRequest();
                              std::shared_ptr<zqwin::CGramSheet> sheet = zqwin::MakeGrammarSheet(*page, zqwin::kWbCode);
                              if (!sheet) return g;
                              g.model = HeldOver(parent, sheet);
                              g.closed = [page](zqwin::DialogModel& m) {
                                zqwin::TakeGrammarSheet(*page, zqwin::kWbCode, static_cast<zqwin::CGramSheet&>(m));
                              };
                              return g;
                            }});
  d.childButtons.push_back({zqwin::kWbWizard, "wizard", [&app, window](const std::shared_ptr<zqwin::DialogModel>& parent) {
    OpenedDialog w;
    auto& sheet = static_cast<zqwin::WordBuilderSheet&>(*parent);
    zqwin::WordBuilderPage* page = sheet.builder();
    if (page == nullptr) return w;
    page->TakeRequest();
    // The wizard's grammar buttons wait for the sheet: it is run modally over
    // the window, as the engine's dialogs are.
    auto run = [&app, window](zqwin::CGramSheet& gram) {
      OpenedDialog g;
      g.model = std::shared_ptr<zqwin::DialogModel>(std::shared_ptr<void>(), &gram);
      g.fromEngine = true;
      const int id = app.dialogs().Add("gramsheet", window, std::move(g));
      zqwin::RunModal(app.loop(), gram);
      app.dialogs().Settle(id);
      // The sheet dies with the wizard's call: its entry goes now.
      app.dialogs().State(id);
    };
    w.model = HeldOver(parent, std::make_shared<WizardDialog>(*page, run));
    w.closed = [parent](zqwin::DialogModel&) { static_cast<zqwin::WordBuilderSheet&>(*parent).WizardFinished(); };
    return w;
  }});
}

// "..." of the identifiers page picks the list's file through the chooser,
// in the folder of the engine's own lists.
void IdentifiersButton(OpenedDialog& d, std::function<zqwin::IdentifiersPage*(zqwin::DialogModel&)> page) {
  d.fileButtons.push_back({zqwin::kOptIdBrowse, [](zqwin::DialogModel&) {
                             return std::string(zqwin::IdentifiersPage::kChooserPattern);
                           },
                           [page](zqwin::DialogModel& m, const std::string& path) {
                             if (zqwin::IdentifiersPage* p = page(m)) p->ChooseFile(path);
                           },
                           false, DictionaryRoot()});
}

// After the word builder: a dictionary it saved words into becomes the user
// dictionary of its direction in the settings every program reads, and
// joins the page translator's chain (first) at once, so the next
// translation uses its words. One it only looked at stays where the user
// left it: taken out of the chain in the options, it does not come back.
void JoinUserDictionary(App& app, const zqwin::WordBuilderPage& page) {
  ITranslator* t = app.shared().translator;
  for (const std::string& written : page.written()) {
    platform::ProfileFile shared(zqwin::SharedProfilePath());
    zqwin::RememberUserDictionary(shared, page.pair(), written);
    if (t == nullptr || !std::filesystem::exists(written)) continue;
    std::u16string path;
    if (!Utf8ToUtf16(written, path)) continue;
    bool inChain = false;
    long id = 0;
    for (t->GetFirstDictionary(&id); id != 0 && !inChain; t->GetNextDictionary(&id)) {
      std::u16string in;
      inChain = t->GetDictionaryPath(&in, id) == Status::kOk && in == path;
    }
    if (!inChain) t->InsertDictionary(path, 0);
  }
}

}  // namespace

namespace {

// The manual's sections of the pages of the sheets, by the page's template.
struct PageHelp {
  int page;
  const char* section;
};
constexpr PageHelp kPageHelp[] = {
    {2235, "options-translation"}, {113, "options-dictionaries"}, {111, "options-statistics"},
    {1225, "wordeditor"},          {115, "wordbuilder"},          {2239, "identifiers"},
};

nlohmann::json FontJson(const ZQLOGFONT& f) {
  const std::size_t n = strnlen(f.lfFaceName, sizeof f.lfFaceName);
  return {{"face", Cp1251ToUtf8(std::string(f.lfFaceName, n))},
          {"height", f.lfHeight},
          {"weight", f.lfWeight},
          {"italic", f.lfItalic != 0},
          {"underline", f.lfUnderline != 0}};
}

}  // namespace

std::vector<std::string> DialogHelpSections(const DialogBoard& board) {
  std::vector<std::string> out = board.Names();
  for (const PageHelp& p : kPageHelp) out.emplace_back(p.section);
  return out;
}

void DecorateDialog(json& state) {
  if (!state.contains("controls") || !state["controls"].is_array()) return;
  for (const json& c : state["controls"])
    if (c.value("kind", "") == "tab" && c.value("value", "") == "1")
      for (const PageHelp& p : kPageHelp)
        if (c.value("id", 0) == p.page) state["help"] = p.section;
  const bool dictionaryText = std::any_of(state["controls"].begin(), state["controls"].end(),
                                          [](const json& c) { return c.contains("font"); });
  CEngineApp* lib = GetApp();
  if (!dictionaryText || lib == nullptr || lib->instanceCount() == 0) return;
  ZQLOGFONT page{};
  page.lfHeight = kPageDialogFontHeight;
  page.lfWeight = 400;
  std::strncpy(page.lfFaceName, kPageDialogFontFace, sizeof page.lfFaceName - 1);
  const ZQLOGFONT* latin = lib->fonts().FontForDialog(&page, false);
  const ZQLOGFONT* cyrillic = lib->fonts().FontForDialog(&page, true);
  if (latin == nullptr || cyrillic == nullptr) return;
  state["fonts"] = {{"latin", FontJson(*latin)}, {"cyrillic", FontJson(*cyrillic)}};
}

void RegisterBrowserDialogs(DialogBoard& board, App& app) {
  // Open an address: OK navigates the window; Browse picks a local page
  // through the chooser.
  board.Register("open", [&app](const DialogRequest& r, std::string*) {
    OpenedDialog d;
    d.model = std::make_shared<zqwin::OpenAddressDialog>();
    // The one local file this dialog may open: the one its chooser gave.
    auto browsed = std::make_shared<std::string>();
    d.fileButtons.push_back({3, [](zqwin::DialogModel&) { return std::string("*.htm;*.html;*.txt"); },
                             [browsed](zqwin::DialogModel& m, const std::string& path) {
                               const std::filesystem::path p(path);
                               zqwin::FileChooser folder(p.parent_path().string());
                               auto& open = static_cast<zqwin::OpenAddressDialog&>(m);
                               if (open.Browse(folder, p.filename().string())) *browsed = open.address().substr(7);
                             },
                             false, {}});
    d.closed = [&app, browsed, window = r.window](zqwin::DialogModel& m) {
      BrowserWindow* w = app.Find(window);
      if (m.state() != zqwin::DialogState::kConfirmed || w == nullptr) return;
      const std::string& typed = static_cast<zqwin::OpenAddressDialog&>(m).address();
      if (!browsed->empty() && typed == "file://" + *browsed) {
        app.AllowLocalFile(*browsed);
        w->Navigate(typed);
        return;
      }
      // A local page the user typed is opened as one chosen.
      if (std::optional<std::string> local = TypedLocalFile(typed, UserHome())) {
        app.AllowLocalFile(*local);
        w->Navigate("file://" + *local);
        return;
      }
      // Anything else typed is a web address, or nothing.
      std::optional<std::string> target = NormalizeAddress(typed);
      if (!target) return;
      w->Navigate(*target, typed);
    };
    return d;
  });

  // The translation of a text dropped on Translate.
  board.Register("result", [&app](const DialogRequest& r, std::string* error) {
    OpenedDialog d;
    BrowserWindow* w = app.Find(r.window);
    std::string out;
    if (w == nullptr || !w->TranslateText(Arg(r.args, "text"), false, &out)) *error = "Текст не переведён";
    else d.model = std::make_shared<zqwin::TranslationResultDialog>(out);
    return d;
  });

  // The translation of the text selected in a pane.
  board.Register("selection", [&app](const DialogRequest& r, std::string* error) {
    OpenedDialog d;
    BrowserWindow* w = app.Find(r.window);
    std::string out;
    std::u16string result;
    if (w == nullptr || !w->TranslateText(Arg(r.args, "text"), Arg(r.args, "pane") == "translated", &out) ||
        !Utf8ToUtf16(out, result))
      *error = "Текст не переведён";
    else
      d.model = std::make_shared<iectl::TranslateSelectionDialog>(u"Перевод выделенного текста", result);
    return d;
  });

  // The page translated with the progress dialog: Stop asks the window to
  // stop, and the dialog closes once the translation has ended.
  board.Register("progress", [&app](const DialogRequest& r, std::string* error) {
    OpenedDialog d;
    BrowserWindow* w = app.Find(r.window);
    if (w == nullptr) {
      *error = "Нет окна";
      return d;
    }
    if (!w->translating()) w->Translate();
    const int window = r.window;
    d.model = std::make_shared<iectl::TranslatePageDialog>([&app, window] {
      if (BrowserWindow* bw = app.Find(window)) bw->StopTranslate();
    });
    d.refresh = [&app, window](zqwin::DialogModel& m) {
      iectl::PageDialogModel p;
      p.caption = u"Перевод страницы";
      p.stopButton = u"Стоп";
      BrowserWindow* bw = app.Find(window);
      if (bw != nullptr) {
        const json s = bw->State();
        Utf8ToUtf16(s.value("progressText", std::string()), p.status);
        p.progress = s.value("progress", 0);
        p.open = s.value("translating", false) || s.value("waiting", false);
      }
      static_cast<iectl::TranslatePageDialog&>(m).Update(p);
    };
    d.refresh(*d.model);
    d.live = true;
    return d;
  });

  // Page setup of the print of the panes.
  board.Register("pagesetup", [&app](const DialogRequest&, std::string*) {
    OpenedDialog d;
    d.model = std::make_shared<PageSetupDialog>(app.shared().pageSetup);
    d.closed = [&app](zqwin::DialogModel& m) {
      if (m.state() != zqwin::DialogState::kConfirmed) return;
      app.shared().pageSetup = static_cast<PageSetupDialog&>(m).setup();
      app.shared().pageSetup.Save(*app.shared().store);
      for (int w = 1; w <= app.LastWindowId(); ++w)
        if (app.Find(w) != nullptr) app.Changed(w);
    };
    return d;
  });

  // Search: both panes open the search page with the words.
  board.Register("search", [&app](const DialogRequest& r, std::string*) {
    OpenedDialog d;
    d.model = std::make_shared<SearchDialog>(app.shared().view);
    d.closed = [&app, window = r.window](zqwin::DialogModel& m) {
      if (m.state() != zqwin::DialogState::kConfirmed) return;
      auto& search = static_cast<SearchDialog&>(m);
      app.shared().view.searchPage = search.searchPage();
      app.shared().view.Save(*app.shared().store);
      if (BrowserWindow* w = app.Find(window)) w->Navigate(search.address());
    };
    return d;
  });

  // The view settings: OK writes them; the windows made afterwards take the
  // layout, every window the language at once.
  board.Register("view", [&app](const DialogRequest&, std::string*) {
    OpenedDialog d;
    d.model = std::make_shared<zqwin::ViewSettingsDialog>(*app.shared().store, app.shared().view.language);
    d.closed = [&app](zqwin::DialogModel& m) {
      if (m.state() != zqwin::DialogState::kConfirmed) return;
      // The values in memory follow, or the next save would undo OK.
      ViewSettings& v = app.shared().view;
      v.splitter = static_cast<int>(app.shared().store->GetNumber("View", "Splitter", v.splitter));
      app.SetInterfaceLanguage(static_cast<int>(app.shared().store->GetNumber("View", "Language", v.language)));
    };
    return d;
  });

  // The non-translatable words, with a dropped word preselected.
  board.Register("words", [&app](const DialogRequest& r, std::string* error) {
    OpenedDialog d;
    ITranslator* t = app.shared().translator;
    if (t == nullptr) {
      *error = "Переводчик не запущен";
      return d;
    }
    zqwin::NonTranslatableWords words;
    words.file = [t] {
      std::u16string path;
      return t->GetNotFile(&path) == Status::kOk ? Utf16ToUtf8(path) : std::string();
    };
    words.removeAll = [t] { t->RemoveAllNot(); };
    words.add = [t](const std::string& w1251) {
      std::u16string word;
      if (Utf8ToUtf16(Cp1251ToUtf8(w1251), word)) t->AddWordToNot(word);
    };
    d.model = std::make_shared<zqwin::NonTranslatableDialog>(words, Utf8To1251(Arg(r.args, "word", 1000)));
    return d;
  });

  // The options sheet: translation, dictionaries, statistics settings.
  board.Register("options", [](const DialogRequest&, std::string* error) {
    OpenedDialog d;
    CEngineApp* lib = Library(error);
    if (lib == nullptr) return d;
    auto sheet = std::make_shared<zqwin::OptionSheet>(*lib);
    d.model = sheet;
    auto dictionaries = [](zqwin::DialogModel& m) -> zqwin::DictionariesPage& {
      return static_cast<zqwin::DictionariesPage&>(static_cast<zqwin::OptionSheet&>(m).page(1));
    };
    d.fileButtons.push_back({zqwin::kOptDicInsert, [dictionaries](zqwin::DialogModel& m) {
                               return dictionaries(m).ChooserPattern();
                             },
                             [dictionaries](zqwin::DialogModel& m, const std::string& path) {
                               dictionaries(m).InsertFile(path);
                             },
                             false, DictionaryRoot()});
    d.fileButtons.push_back({zqwin::kOptDicReplace, [dictionaries](zqwin::DialogModel& m) {
                               return dictionaries(m).ChooserPattern();
                             },
                             [dictionaries](zqwin::DialogModel& m, const std::string& path) {
                               dictionaries(m).ReplaceWith(path);
                             },
                             false, DictionaryRoot()});
    d.childButtons.push_back({zqwin::kOptDicProperties, "dicproperties", {}});
    return d;
  });
  board.Register("identifiers", [](const DialogRequest&, std::string* error) {
    CEngineApp* lib = Library(error);
    if (lib == nullptr) return OpenedDialog{};
    OpenedDialog d = PageDialog(std::make_unique<zqwin::IdentifiersPage>(*lib));
    IdentifiersButton(d, [](zqwin::DialogModel& m) { return &static_cast<zqwin::IdentifiersPage&>(m); });
    return d;
  });
  board.Register("projects", [](const DialogRequest&, std::string* error) {
    CEngineApp* lib = Library(error);
    return lib ? PageDialog(std::make_unique<zqwin::ProjectsPage>(*lib)) : OpenedDialog{};
  });

  // The dictionary properties; "..." picks the dictionary file.
  board.Register("dicproperties", [](const DialogRequest&, std::string* error) {
    OpenedDialog d;
    CEngineApp* lib = Library(error);
    if (lib == nullptr) return d;
    d.model = std::make_shared<zqwin::DicPropertiesDlg>(*lib);
    d.fileButtons.push_back({zqwin::kDicBrowse, [](zqwin::DialogModel&) { return std::string("*.dic;*.dit"); },
                             [](zqwin::DialogModel& m, const std::string& path) {
                               static_cast<zqwin::DicPropertiesDlg&>(m).SetPath(path);
                             },
                             false, DictionaryRoot()});
    return d;
  });

  // The statistics panel: the running figures and Stop.
  board.Register("statistics", [&app](const DialogRequest& r, std::string* error) {
    OpenedDialog d;
    CEngineApp* lib = Library(error);
    if (lib == nullptr) return d;
    // One window of statistics over a window: the engine may have opened it.
    if (app.dialogs().IsOpen("statistics", r.window)) {
      *error = "Окно статистики уже открыто";
      return d;
    }
    const int window = r.window;
    d.model = std::make_shared<StatPanel>(lib->StatWindow(), [&app, window] {
      // The window it stands over, wherever its frame runs; else the one
      // the engine thread translates.
      if (BrowserWindow* w = app.Find(window); w != nullptr && w->translating())
        w->StopTranslate();
      else if (app.shared().translating != nullptr)
        app.shared().translating->StopTranslate();
    }, [&app, window]() -> std::pair<std::string, std::string> {
      const BrowserWindow* w = app.Find(window);
      if (w == nullptr || w->page().frames.empty() || !w->page().error.empty()) return {};
      return {CopyName(w->page().address), SuggestedName(*w, true)};
    });
    // A refresh answers the stop request and clears it; the panel's Stop has
    // already stopped the page by then. A window whose frame a worker ran
    // shows that worker's figures.
    d.refresh = [&app, lib, window](zqwin::DialogModel&) {
      const BrowserWindow* w = app.Find(window);
      if (const std::optional<StatFigures> f = w != nullptr ? w->WorkerFigures() : std::nullopt)
        lib->StatWindow().Refresh(0, *f);
      else
        lib->StatWindow().Refresh(0);
    };
    d.live = true;
    // Beside the page, where the user left it last (kept in the profile when
    // the library stops), on top of the other dialogs by the statistics
    // settings.
    d.panel = [lib](zqwin::DialogModel&) {
      CStatDlg& w = lib->StatWindow();
      return json{{"x", w.x()}, {"y", w.y()}, {"onTop", w.onTop()}};
    };
    d.moved = [lib](zqwin::DialogModel&, int x, int y) { lib->StatWindow().OnMove(x, y); };
    return d;
  });

  // The word builder: over the user's dictionary unless the engine names
  // one; a word from the page (one selected in a pane) comes as a new word.
  board.Register("wordbuilder", [&app](const DialogRequest& r, std::string* error) {
    OpenedDialog d;
    CEngineApp* lib = Library(error);
    if (lib == nullptr) return d;
    const std::string word = Utf8To1251(Arg(r.args, "word", 300));
    std::string dictionary = Utf8To1251(Arg(r.args, "dictionary", 4000));
    const int mode = r.args.is_object() && r.args.contains("mode") && r.args["mode"].is_number_integer()
                         ? r.args["mode"].get<int>()
                         : 0;
    {
      zqwin::WordBuilderPage probe(*lib, nullptr, nullptr, 0);
      if (!DictionaryAllowed(dictionary, probe.DictionaryPaths())) dictionary = UserDictionary(probe.pair());
    }
    auto sheet = std::make_shared<zqwin::WordBuilderSheet>(*lib, dictionary.c_str(), word.empty() ? nullptr : word.c_str(),
                                                           static_cast<short>(mode == 1 || mode == 2 ? mode : 0));
    sheet->SetLoop(&app.loop());
    // Shown on the word builder's own page.
    for (int i = 0; i < sheet->pageCount(); ++i) {
      sheet->SelectPage(i);
      if (sheet->builder() != nullptr && sheet->Controls().size() > 0 &&
          zqwin::FindControl(sheet->Controls(), zqwin::kWbWord) != nullptr)
        break;
    }
    d.model = sheet;
    WordBuilderButtons(d, app, r.window);
    IdentifiersButton(d, [](zqwin::DialogModel& m) { return static_cast<zqwin::WordBuilderSheet&>(m).identifiers(); });
    d.closed = [&app](zqwin::DialogModel& m) {
      if (zqwin::WordBuilderPage* page = static_cast<zqwin::WordBuilderSheet&>(m).builder())
        JoinUserDictionary(app, *page);
    };
    return d;
  });

  // The sentence editor (with the word builder and identifiers), which the
  // engine opens at each sentence of an interactive translation.
  board.Register("wordeditor", [&app](const DialogRequest& r, std::string* error) {
    OpenedDialog d;
    CEngineApp* lib = Library(error);
    if (lib == nullptr) return d;
    const std::string text = Utf8To1251(Arg(r.args, "text"));
    const int mode = r.args.is_object() && r.args.contains("mode") && r.args["mode"].is_number_integer()
                         ? r.args["mode"].get<int>()
                         : 0;
    auto sheet = std::make_shared<zqwin::WordBuilderSheet>(*lib, text.empty() ? nullptr : text.c_str(),
                                                           static_cast<short>(mode));
    sheet->SetLoop(&app.loop());
    d.model = sheet;
    WordBuilderButtons(d, app, r.window);
    IdentifiersButton(d, [](zqwin::DialogModel& m) { return static_cast<zqwin::WordBuilderSheet&>(m).identifiers(); });
    d.closed = [&app](zqwin::DialogModel& m) {
      if (zqwin::WordBuilderPage* page = static_cast<zqwin::WordBuilderSheet&>(m).builder())
        JoinUserDictionary(app, *page);
    };
    return d;
  });
}

}  // namespace ketrel::browser
