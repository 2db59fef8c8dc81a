// The engine thread, the loaders and the published window states.

#include "browser/app.h"

#include <pthread.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>

#include "automation/translator.h"
#include "automation/utf16_text.h"
#include "browser/address.h"
#include "browser/dialog_set.h"
#include "browser/engine_dialogs.h"
#include "engine/facade/engine_facade.h"
#include "interface/engine_app.h"
#include "interface/stat_window.h"
#include "interface/zqwin.h"
#include "platform/cpu_count.h"
#include "platform/folders.h"

namespace ketrel::browser {

namespace {

bool IsFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

std::string NoEngineText(bool english) {
  // The folder the engine reads its data from: ZQLIB, else the user's data
  // folder, where the set-up script builds it.
  const char* lib = std::getenv("ZQLIB");
  std::string folder = lib != nullptr && *lib != '\0' ? lib : platform::DataFolder();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::string why;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    why = english ? "it does not exist" : "её нет";
  else if (!IsFile(std::filesystem::path(folder) / "ru-morph" / "words.dawg"))
    why = english ? "it holds no morphology data (ru-morph)" : "в ней нет данных морфологии (ru-morph)";
  else if (!IsFile(std::filesystem::path(folder) / "baseenru.dic"))
    why = english ? "it holds no base dictionaries" : "в ней нет основных словарей";
  else
    why = english ? "the translator did not start on it" : "переводчик на ней не запустился";
  if (english)
    return "Translation is not possible: the data folder " + folder + " is not set up (" + why +
           "). Run ./setup.sh in the source folder (or name a folder with ready data in ZQLIB) "
           "and start webket98 again.";
  return "Перевод невозможен: папка данных " + folder + " не подготовлена (" + why +
         "). Выполните ./setup.sh в папке исходников (или укажите в ZQLIB папку с готовыми данными) "
         "и запустите webket98 заново.";
}

void SetUpProject(ITranslator& t, const std::string& folderPath) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folderPath, ec);
  std::string folder = folderPath;
  if (folder.empty() || folder.back() != '/') folder += '/';
  std::u16string wide;
  if (!Utf8ToUtf16(folder, wide)) return;
  short projects = 0;
  t.InitProjects(wide, &projects);
  if (projects == 0) {
    t.AddProject(wide + u"orbel.pro", u"", u"");
    t.CloseProject();
  }
  t.OpenProject(0);
  // The chain's first dictionary tells the dictionary folder.
  long first = 0;
  std::u16string firstPath;
  if (t.GetFirstDictionary(&first) != Status::kOk || first == 0 || t.GetDictionaryPath(&firstPath, first) != Status::kOk)
    return;
  const fs::path dictionaries = fs::path(Utf16ToUtf8(firstPath)).parent_path();
  // Found whatever the case of its name.
  for (const fs::directory_entry& e : fs::directory_iterator(dictionaries, ec)) {
    std::string name = e.path().filename().string();
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name != "COMPENRU.DIC" || !e.is_regular_file(ec)) continue;
    std::u16string path;
    if (!Utf8ToUtf16(e.path().string(), path)) return;
    for (long id = first; id != 0; t.GetNextDictionary(&id)) {
      std::u16string in;
      if (t.GetDictionaryPath(&in, id) == Status::kOk && in == path) return;
    }
    t.InsertDictionary(path, 0);
    return;
  }
}

int TranslationWorkerCount(long setting, int cores) {
  if (setting < 0) return 0;
  if (setting == 0) return std::clamp(cores, 1, kMaxTranslationWorkers);
  return static_cast<int>(std::min<long>(setting, kMaxTranslationWorkers));
}

App::App(Options options) : options_(std::move(options)) {
  std::promise<void> started;
  engine_ = std::thread([this, &started] {
    // The engine, the translator and the controls belong to this thread.
    loop_.Post([this, &started] {
      if (options_.makeTranslator) translator_ = options_.makeTranslator();
      shared_.translator = translator_.get();
      const std::string settingsPath = options_.settingsPath.empty() ? platform::SettingsStore("webket98").path()
                                                                     : options_.settingsPath;
      if (translator_) SetUpProject(*translator_, (std::filesystem::path(settingsPath).parent_path() / "webket98").string());
      store_ = std::make_unique<platform::SettingsStore>(
          options_.settingsPath.empty() ? platform::SettingsStore("webket98")
                                        : platform::SettingsStore::AtPath(options_.settingsPath));
      shared_.store = store_.get();
      shared_.view.Load(*store_);
      shared_.pageSetup.Load(*store_);
      shared_.translate.Load(*store_);
      shared_.history.Load(*store_);
      language_ = shared_.view.language;
      if (translator_ == nullptr) shared_.engineError = NoEngineText(EnglishInterface(shared_.view.language));
      FollowDirection(shared_);
      FollowLanguage();
      StartDialogs();
      // An engine that could not start here would not start on a worker
      // either: the workers are not tried (and the reason is said once).
      if (options_.makeTranslator && translator_ != nullptr) {
        const int workers = options_.translationWorkers >= 0
                                ? std::min(options_.translationWorkers, kMaxTranslationWorkers)
                                : TranslationWorkerCount(store_->GetNumber("Translate", "Threads", 0),
                                                         platform::AvailableCores());
        StartWorkers(workers, (std::filesystem::path(settingsPath).parent_path() / "webket98").string());
      }
      started.set_value();
    });
    loop_.Run();
    StopWorkers();
    // Whatever a stopped run left goes on the thread that owned it.
    if (messages_ && &platform::CurrentMessageSink() == messages_.get()) platform::SetMessageSink(previousMessages_);
    if (zqwin::CurrentDialogHost() == engineDialogs_.get()) zqwin::SetDialogHost(nullptr);
    engineDialogs_.reset();
    dialogs_.reset();
    windows_.clear();
    shared_.translator = nullptr;
    translator_.reset();
  });
  started.get_future().wait();
  for (int i = 0; i < std::max(1, options_.loaderThreads); ++i) loaders_.emplace_back([this] { LoaderMain(); });
}

App::~App() { Shutdown(); }

void App::StartWorkers(int count, const std::string& projectFolder) {
  // The windows' controls keep the workers' places: the list never moves.
  shared_.workers.reserve(static_cast<std::size_t>(count));
  shared_.workersStarting = count;
  for (int i = 0; i < count; ++i) {
    auto w = std::make_unique<Worker>();
    Worker* self = w.get();
    // Each engine starts on its own thread while the program already
    // serves; a page asked for meanwhile waits for the first one up.
    w->thread = std::thread([this, self, projectFolder, i] {
      // Named, so that a look at the program's threads tells them apart.
      const std::string name = "translate-" + std::to_string(i + 1);
      pthread_setname_np(pthread_self(), name.c_str());
      TranslatorThread engines;
      self->translator = options_.makeTranslator();
      if (self->translator) SetUpProject(*self->translator, projectFolder);
      ITranslator* const translator = self->translator.get();
      loop_.Post([this, self, translator] {
        --shared_.workersStarting;
        if (translator != nullptr) {
          shared_.workers.push_back({&self->loop, translator, nullptr, true});
          ++workersUp_;
        }
        EngineFree();
      });
      if (translator != nullptr) self->loop.Run();
      self->translator.reset();
    });
    workers_.push_back(std::move(w));
  }
}

void App::StopWorkers() {
  // The runs were asked to stop before the engine thread's loop ended; each
  // ends at its next check point, and its engine goes on its own thread.
  for (auto& w : workers_) w->loop.Quit();
  for (auto& w : workers_)
    if (w->thread.joinable()) w->thread.join();
}

void App::Shutdown() {
  if (stopping_.exchange(true)) return;
  jobReady_.notify_all();
  stateChanged_.notify_all();
  for (std::thread& t : loaders_) t.join();
  if (engine_.joinable()) {
    // Running translations stop at their next check point; the settings
    // are kept; then the loop ends.
    loop_.Post([this] {
      for (auto& [id, w] : windows_) w->StopTranslate();
    });
    loop_.Post([this] {
      if (store_) {
        shared_.view.Save(*store_);
        shared_.translate.Save(*store_);
      }
      loop_.Quit();
    });
    engine_.join();
  }
}

void App::FollowLanguage() {
  const bool english = EnglishInterface(shared_.view.language);
  // The engine's messages and the library's dialogs in the interface's
  // language: the menu language of the engines (0 English, 1 Russian) and
  // the catalogue of the dialogs' texts.
  shared_.translate.tuning.MenuLanguage = static_cast<std::int16_t>(english ? 1033 : 1049);
  if (shared_.translator != nullptr && shared_.translating == nullptr)
    shared_.translator->SetTuningEx(&shared_.translate.tuning);
  if (CEngineApp* lib = GetApp(); lib != nullptr && lib->instanceCount() > 0) {
    if (CZARoriza* zq = lib->engine()) zq->SetMenuLanguage(kInterfaceOperation, static_cast<short>(english ? 0 : 1));
    if (english || lib->texts().loaded()) lib->UseInterfaceTexts(english ? options_.englishCatalogue : std::string_view());
  }
  if (!shared_.engineError.empty()) shared_.engineError = NoEngineText(english);
}

void App::DirectionChanged(BrowserWindow&) {
  for (auto& [id, w] : windows_) w->DirectionChanged();
}

void App::SetInterfaceLanguage(int language) {
  shared_.view.language = language;
  language_ = language;
  FollowLanguage();
  for (auto& [id, w] : windows_)
    if (!w->closed()) Changed(id);
}

int App::NewWindow() {
  const int id = nextId_++;
  windows_[id] = std::make_unique<BrowserWindow>(id, loop_, shared_, *this);
  Changed(id);
  return id;
}

BrowserWindow* App::Find(int id) {
  auto it = windows_.find(id);
  return it == windows_.end() || it->second->closed() ? nullptr : it->second.get();
}

void App::StartDialogs() {
  std::string root = options_.chooserRoot;
  if (root.empty()) {
    const char* home = std::getenv("HOME");
    root = home != nullptr ? home : "";
  }
  dialogs_ = std::make_unique<DialogBoard>(root);
  dialogs_->SetChanged([this](int window) { Changed(window); });
  dialogs_->SetDecorate(DecorateDialog);
  RegisterBrowserDialogs(*dialogs_, *this);
  // The library's sheets open in the pages, and so do its messages.
  engineDialogs_ = std::make_unique<EngineDialogs>(*this);
  zqwin::SetDialogHost(engineDialogs_.get());
  messages_ = std::make_unique<PageMessages>(*this);
  previousMessages_ = platform::SetMessageSink(messages_.get());
}

int App::EngineWindow() {
  if (shared_.translating != nullptr && !shared_.translating->closed()) return shared_.translating->id();
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
    if (!it->second->closed()) return it->first;
  return 0;
}

std::string App::FavoritesFolder() const {
  return store_ ? (std::filesystem::path(store_->path()).parent_path() / "Favorites").string() : std::string();
}

void App::ShowStatistics(int window) {
  // The library shows its statistics window while an operation that shows
  // statistics runs (the engine's switch, set on the options sheet): over
  // the window being translated, as a panel of its page. A worker's run
  // shows it by the same switch, the engine thread's.
  if (!dialogs_ || dialogs_->IsOpen("statistics", window)) return;
  CEngineApp* lib = GetApp();
  if (lib == nullptr || lib->instanceCount() == 0) return;
  const BrowserWindow* w = Find(window);
  const int engine = w != nullptr ? w->engine() : -1;
  if (engine > 0) {
    CZARoriza* zq = lib->engine();
    if (zq == nullptr || zq->GetShowStat(kInterfaceOperation) == 0 || !w->WorkerFigures()) return;
    lib->StatWindow().Refresh(-1, *w->WorkerFigures());
  } else if (engine < 0 || shared_.translating == nullptr || shared_.translating->id() != window) {
    return;
  }
  CStatDlg* stat = lib->StatWindowIfAny();
  if (stat == nullptr || !stat->visible()) return;
  std::shared_ptr<zqwin::DialogModel> panel;
  dialogs_->OpenForEngine("statistics", window, nlohmann::json::object(), &panel);
}

void App::Changed(int window) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  ShowStatistics(window);
  std::string json = WindowState(*it->second).dump();
  {
    std::lock_guard lock(stateMutex_);
    states_[window] = {++seq_, std::move(json)};
  }
  stateChanged_.notify_all();
}

nlohmann::json App::WindowState(const BrowserWindow& w) {
  nlohmann::json state = w.State();
  // The dialogs the engine opened over the window, for its page to show.
  if (dialogs_) state["dialogs"] = dialogs_->EngineDialogs(w.id());
  // Where the page shows the load's copies: their addresses carry the
  // load's key, which only the program's page is told.
  std::lock_guard lock(copiesMutex_);
  auto c = copies_.find(w.id());
  if (paneAddress_ && c != copies_.end() && state.value("generation", std::uint64_t{0}) == c->second.generation)
    state["panes"] = {paneAddress_(w.id(), c->second.generation, c->second.key, 0, 0),
                      paneAddress_(w.id(), c->second.generation, c->second.key, 1, 0)};
  return state;
}

bool App::NextState(int id, std::uint64_t after, std::chrono::milliseconds wait, std::uint64_t* seq,
                    std::vector<std::pair<int, std::string>>* states) {
  std::unique_lock lock(stateMutex_);
  const bool got = stateChanged_.wait_for(lock, wait, [&] {
    if (stopping_) return true;
    auto it = states_.find(id);
    return it != states_.end() && it->second.first > after;
  });
  auto it = states_.find(id);
  if (!got || stopping_ || it == states_.end() || it->second.first <= after) return false;
  *seq = it->second.first;
  states->assign(1, {id, it->second.second});
  return true;
}

bool App::NextStates(std::uint64_t after, std::chrono::milliseconds wait, std::uint64_t* seq,
                     std::vector<std::pair<int, std::string>>* states) {
  std::unique_lock lock(stateMutex_);
  const bool got = stateChanged_.wait_for(lock, wait, [&] { return stopping_ || seq_ > after; });
  if (!got || stopping_ || seq_ <= after) return false;
  states->clear();
  for (const auto& [id, state] : states_)
    if (state.first > after) states->push_back({id, state.second});
  *seq = seq_;
  return !states->empty();
}

bool App::LoadedCopy(int window, std::uint64_t generation, const std::string& key, int side, int frame,
                     std::shared_ptr<const std::string>* html, std::string* address) {
  std::lock_guard lock(copiesMutex_);
  auto it = copies_.find(window);
  if (it == copies_.end() || it->second.generation != generation || !TokenEquals(key, it->second.key) || side < 0 ||
      side > 1 || frame < 0 || frame >= static_cast<int>(it->second.frames.size()))
    return false;
  *address = it->second.frames[static_cast<std::size_t>(frame)].first;
  *html = it->second.frames[static_cast<std::size_t>(frame)].second[static_cast<std::size_t>(side)];
  return *html != nullptr;
}

void App::Closed(int window) {
  {
    std::lock_guard lock(copiesMutex_);
    copies_.erase(window);
  }
  loop_.Post([this, window] {
    if (dialogs_) dialogs_->CloseWindow(window);
    auto it = windows_.find(window);
    if (it != windows_.end()) it->second->ReleasePage();
  });
}

void App::EngineFree() {
  loop_.Post([this] {
    // Each waiting window in turn: one that finds every engine busy queues
    // again, in the same order.
    std::deque<int> waiting;
    waiting.swap(shared_.waiting);
    for (int id : waiting)
      if (BrowserWindow* w = Find(id)) w->TryTranslate();
  });
}

void App::TranslateLater(int window) {
  loop_.Post([this, window] {
    if (BrowserWindow* w = Find(window)) w->TryTranslate();
  });
}

void App::Load(int window, std::uint64_t generation, const std::string& address) {
  {
    std::lock_guard lock(jobMutex_);
    jobs_.push_back({window, generation, address});
  }
  jobReady_.notify_one();
}

void App::LoadFrame(int window, std::uint64_t generation, int frame, int serial, const std::string& address) {
  {
    std::lock_guard lock(jobMutex_);
    jobs_.push_back({window, generation, address, frame, serial});
  }
  jobReady_.notify_one();
}

std::string App::PaneAddress(int window, std::uint64_t generation, int side, int frame) {
  if (!paneAddress_) return "about:blank";
  // A frame placed after its page carries the key of the page's load.
  std::string key;
  {
    std::lock_guard lock(copiesMutex_);
    auto it = copies_.find(window);
    if (it != copies_.end() && it->second.generation == generation) key = it->second.key;
  }
  return paneAddress_(window, generation, key, side, frame);
}

void App::PublishCopies(const BrowserWindow& w) {
  std::lock_guard lock(copiesMutex_);
  Copies& c = copies_[w.id()];
  if (w.generation() != c.generation) return;
  c.frames.clear();
  for (const LoadedFrame& f : w.page().frames) c.frames.push_back({f.address, {f.html[0], f.html[1]}});
}

void App::AllowLocalFile(const std::string& path) {
  std::lock_guard lock(jobMutex_);
  localFiles_.insert(path);
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (!folder.empty()) localFolders_.insert(folder == "/" ? folder : folder + "/");
}

bool App::LocalResource(const std::string& path, std::string* body, std::string* type) {
  std::error_code ec;
  const std::string real = std::filesystem::canonical(path, ec).string();
  if (ec || !std::filesystem::is_regular_file(real, ec)) return false;
  {
    std::lock_guard lock(jobMutex_);
    const bool inside = std::any_of(localFolders_.begin(), localFolders_.end(), [&](const std::string& f) {
      return real.compare(0, f.size(), f) == 0;
    });
    if (!inside) return false;
  }
  // What a page's own look needs; a page in the folder is opened only when
  // the user asks for it, never through here.
  static const std::pair<const char*, const char*> kTypes[] = {
      {".css", "text/css"},     {".png", "image/png"},   {".jpg", "image/jpeg"},     {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},    {".svg", "image/svg+xml"}, {".webp", "image/webp"},  {".ico", "image/x-icon"},
      {".bmp", "image/bmp"},    {".woff", "font/woff"},  {".woff2", "font/woff2"},    {".ttf", "font/ttf"},
      {".otf", "font/otf"}};
  std::string ext = std::filesystem::path(real).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto it = std::find_if(std::begin(kTypes), std::end(kTypes), [&](const auto& t) { return ext == t.first; });
  if (it == std::end(kTypes) || std::filesystem::file_size(real, ec) > kMaxPageBytes || ec) return false;
  std::ifstream in(real, std::ios::binary);
  if (!in) return false;
  body->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  *type = it->second;
  return true;
}

FetchResult App::LocalFile(const std::string& address) {
  FetchResult r;
  r.address = address;
  const std::string path = address.substr(7);
  bool allowed;
  {
    std::lock_guard lock(jobMutex_);
    allowed = localFiles_.count(path) != 0;
  }
  // A page's own links and frames never name a local file: only the one
  // the user chose is read.
  if (!allowed) {
    r.error = "a local file is opened only through Open";
    return r;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    r.error = "the file cannot be read";
    return r;
  }
  r.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (r.body.size() > kMaxPageBytes) {
    r.body.clear();
    r.error = "the page is larger than " + std::to_string(kMaxPageBytes >> 20) + " MB";
    return r;
  }
  const bool text = path.size() > 4 && (path.ends_with(".txt") || path.ends_with(".TXT"));
  r.contentType = text ? "text/plain" : "text/html";
  r.ok = true;
  return r;
}

void App::LoaderMain() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(jobMutex_);
      jobReady_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Fetcher web = options_.fetch ? options_.fetch
                                 : Fetcher([this](const std::string& a) { return FetchWithCurl(a, &stopping_); });
    Fetcher fetch = [this, &web](const std::string& a) {
      return a.rfind("file://", 0) == 0 ? LocalFile(a) : web(a);
    };
    // Each load's copies get a key of their own: the address of one copy
    // (which a page's frame holds) opens no other load.
    const std::string key = NewToken();
    auto pane = [this, &job, &key](int side, int frame) {
      // A frame loaded alone: its frames' places are given once it has come.
      if (job.frame > 0) return kSubframeMarker + std::to_string(frame);
      return paneAddress_ ? paneAddress_(job.window, job.generation, key, side, frame) : std::string("about:blank");
    };
    auto page = std::make_shared<LoadedPage>(LoadPage(job.address, fetch, pane, EnglishInterface(language_)));
    if (job.frame > 0) {
      loop_.Post([this, job, page] {
        if (BrowserWindow* w = Find(job.window)) w->OnFrameLoaded(job.generation, job.frame, job.serial, std::move(*page));
      });
      continue;
    }
    {
      std::lock_guard lock(copiesMutex_);
      Copies& c = copies_[job.window];
      if (job.generation >= c.generation) {
        c.generation = job.generation;
        c.key = key;
        c.frames.clear();
        for (const LoadedFrame& f : page->frames) c.frames.push_back({f.address, {f.html[0], f.html[1]}});
      }
    }
    loop_.Post([this, job, page] {
      auto it = windows_.find(job.window);
      if (it != windows_.end()) it->second->OnLoaded(job.generation, std::move(*page));
    });
  }
}

}  // namespace ketrel::browser
