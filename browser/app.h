#pragma once

// The program around the windows: the engine thread that owns the
// translator, the dialogs and every window, the translation workers that
// walk the windows' frames (each with an engine of its own, so that two
// windows translate at once), the loaders that fetch pages on threads of
// their own, and the state of each window published to the pages that show
// it. The web server calls in through Call, which runs its work on the
// engine thread.

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "browser/browser_window.h"
#include "browser/dialog_board.h"
#include "interface/dialog_host.h"
#include "browser/page_loader.h"
#include "browser/page_messages.h"
#include "platform/host_loop.h"

namespace ketrel::browser {

// What the windows say when the translator could not be started: the data
// folder and what it lacks, and what to run; in English for the English
// interface.
std::string NoEngineText(bool english = false);

// The window's translation project, made ready once the translator has
// started: the browser's projects are those of its own folder; the first
// start makes its project "orbel.pro" there, every start opens the first
// one, and the computing dictionary "COMPENRU.DIC" of the folder of the
// chain's first dictionary goes first in the chain when it is there.
void SetUpProject(ITranslator& translator, const std::string& folder);

// The most translation workers: a user reads a few pages at once, and each
// worker holds an engine of its own.
inline constexpr int kMaxTranslationWorkers = 4;

// The workers a setting asks for: 0 (or less) one per available core, at
// most kMaxTranslationWorkers; the others as given, up to that number.
int TranslationWorkerCount(long setting, int cores);

class App : public WindowHost {
 public:
  struct Options {
    // Makes the translator on the engine thread; null leaves the windows
    // without translation.
    std::function<std::unique_ptr<ITranslator>()> makeTranslator;
    Fetcher fetch;                 // empty: libcurl
    std::string settingsPath;      // empty: the user's settings file
    int loaderThreads = 4;
    // Translation workers: -1 takes the settings file's [Translate]
    // Threads, where 0 (the default) means one per core the process may
    // use, at most kMaxTranslationWorkers; with none, every page is
    // translated on the engine thread.
    int translationWorkers = -1;
    // The folder the server's file chooser is confined to (empty: the
    // user's home folder).
    std::string chooserRoot;
    // The text of the interface library's English catalogue, which the
    // dialogs take for the English interface (empty: they stay Russian).
    std::string_view englishCatalogue;
  };

  explicit App(Options options);
  ~App() override;

  // Where a frame's copy is served (set by the server once it listens);
  // `key` is the load's own, which the address must carry.
  using PaneAddressOf =
      std::function<std::string(int window, std::uint64_t generation, const std::string& key, int side, int frame)>;
  void SetPaneAddress(PaneAddressOf f) { paneAddress_ = std::move(f); }

  // Runs f on the engine thread and returns its result.
  template <class F>
  auto Call(F f) {
    return loop_.Call(std::move(f));
  }
  platform::HostLoop& loop() { return loop_; }

  // On the engine thread.
  int NewWindow();
  BrowserWindow* Find(int id);
  // The id of the window made last (0 before the first).
  int LastWindowId() const { return nextId_ - 1; }
  SharedState& shared() { return shared_; }
  // The dialogs open in the pages (engine thread only).
  DialogBoard& dialogs() { return *dialogs_; }
  // The window a dialog the engine asks for opens over: the one being
  // translated, else the newest open one; 0 when none is open.
  int EngineWindow();
  // A local page the user picked in the server's file chooser or typed:
  // the loaders may read it (and no other page) as "file://" + path, and
  // the panes the style sheets and pictures of its folder. Any thread.
  void AllowLocalFile(const std::string& path);
  // A file of the folder of a local page the user opened (or below it),
  // as a pane's style sheet or picture: its bytes and type; false for any
  // other path. Any thread.
  bool LocalResource(const std::string& path, std::string* body, std::string* type);
  // The favorites folder: "Favorites" beside the settings file.
  std::string FavoritesFolder() const;
  bool HasTranslator() const { return shared_.translator != nullptr; }
  // The interface language (a Windows language id), any thread.
  int InterfaceLanguage() const { return language_.load(); }
  // Engine thread: the interface takes the language at once (every window,
  // the dialogs, the engine's messages, the pages the program writes).
  void SetInterfaceLanguage(int language);
  // The workers started (any thread; they start after the App, in the
  // background): those whose engine could start.
  int TranslationWorkers() const { return workersUp_.load(); }

  // The window's state as its page is sent it (engine thread): the
  // window's own, with the dialogs the engine opened over it and the
  // addresses of its panes' copies.
  nlohmann::json WindowState(const BrowserWindow& w);

  // Any thread: the window's latest state after `after` (its sequence
  // number), waiting up to `wait`, as {window, state JSON}; false on
  // time-out, when the window is unknown or the program stops.
  bool NextState(int id, std::uint64_t after, std::chrono::milliseconds wait, std::uint64_t* seq,
                 std::vector<std::pair<int, std::string>>* states);
  // The same for every window that changed after `after`.
  bool NextStates(std::uint64_t after, std::chrono::milliseconds wait, std::uint64_t* seq,
                  std::vector<std::pair<int, std::string>>* states);
  bool Stopping() const { return stopping_; }

  // Any thread: a pane's copy as loaded (with its frame's address), kept
  // for the latest load of each window; false when that is not the one or
  // `key` is not that load's.
  bool LoadedCopy(int window, std::uint64_t generation, const std::string& key, int side, int frame,
                  std::shared_ptr<const std::string>* html, std::string* address);
  void Shutdown();

  // WindowHost.
  void Load(int window, std::uint64_t generation, const std::string& address) override;
  void Changed(int window) override;
  void Closed(int window) override;
  void EngineFree() override;
  void TranslateLater(int window) override;
  void LoadFrame(int window, std::uint64_t generation, int frame, int serial, const std::string& address) override;
  std::string PaneAddress(int window, std::uint64_t generation, int side, int frame) override;
  void FramesChanged(const BrowserWindow& w) override { PublishCopies(w); }
  void DirectionChanged(BrowserWindow& w) override;

 private:
  void LoaderMain();
  void StartWorkers(int count, const std::string& projectFolder);
  void StopWorkers();
  FetchResult LocalFile(const std::string& address);
  void StartDialogs();
  void ShowStatistics(int window);
  // The engines and the dialogs take the interface language of the view
  // settings (engine thread).
  void FollowLanguage();

  Options options_;
  platform::HostLoop loop_;
  std::thread engine_;
  std::unique_ptr<ITranslator> translator_;
  std::unique_ptr<platform::SettingsStore> store_;
  std::unique_ptr<DialogBoard> dialogs_;
  std::unique_ptr<zqwin::DialogHost> engineDialogs_;
  // The engine's message boxes, as dialogs of the page.
  std::unique_ptr<PageMessages> messages_;
  platform::MessageSink* previousMessages_ = nullptr;
  SharedState shared_;
  std::map<int, std::unique_ptr<BrowserWindow>> windows_;
  int nextId_ = 1;
  PaneAddressOf paneAddress_;

  // Published states.
  std::mutex stateMutex_;
  std::condition_variable stateChanged_;
  std::map<int, std::pair<std::uint64_t, std::string>> states_;
  std::uint64_t seq_ = 0;

  // The copies of each window's latest load.
  struct Copies {
    std::uint64_t generation = 0;
    std::string key;  // in the address of every copy of the load
    std::vector<std::pair<std::string, std::array<std::shared_ptr<const std::string>, 2>>> frames;
  };
  std::mutex copiesMutex_;
  std::map<int, Copies> copies_;

  // Loads waiting for a loader thread.
  struct Job {
    int window;
    std::uint64_t generation;
    std::string address;
    int frame = 0;  // above 0: that frame alone
    int serial = 0;
  };
  // The copies of a window's frames as its page now stands (after a frame
  // loaded alone).
  void PublishCopies(const BrowserWindow& w);
  std::mutex jobMutex_;
  std::condition_variable jobReady_;
  std::deque<Job> jobs_;
  std::set<std::string> localFiles_;    // chosen or typed by the user
  std::set<std::string> localFolders_;  // their folders
  std::vector<std::thread> loaders_;

  struct Worker {
    platform::HostLoop loop;
    std::thread thread;
    std::unique_ptr<ITranslator> translator;
  };
  std::vector<std::unique_ptr<Worker>> workers_;  // made on the engine thread, joined there
  std::atomic<int> workersUp_{0};
  std::atomic<int> language_{1049};
  std::atomic<bool> stopping_{false};
};

}  // namespace ketrel::browser
