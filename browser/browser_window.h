#pragma once

// One browser window (a tab of the user's browser): the page in its two
// panes, the frame lists of both, and the driver that translates the
// translated pane's frames one after another through the window's page
// control. Everything here runs on the engine thread; the program's server
// reaches it only through the host loop. The walk of a frame itself may run
// on a translation worker (a thread with an engine of its own): the frame's
// translated document then belongs to that worker until the run has ended,
// and is read only through WithDocuments.
//
// A window translates in the order of its frame list (the top document,
// then each frame followed by its own frames). Stop, Refresh, Close and a
// navigation reach a running translation at the control's check points: a
// stop ends the current frame and leaves it untranslated; a refresh or a
// close asked for meanwhile is remembered and done once the frame's run
// has ended (twice asked, done once).

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "automation/itranslator.h"
#include "browser/settings.h"
#include "controls/dom/dom.h"
#include "controls/pagectl/page_control.h"
#include "interface/stat_window.h"
#include "platform/host_loop.h"
#include "platform/settings_store.h"

namespace ketrel::browser {

// A frame as loaded: its address and two parses of it, one shown as it is
// and one translated in place.
struct LoadedFrame {
  std::string address;
  // The frame whose document holds this one (-1 for the top document).
  int parent = -1;
  // Counts the times the frame was navigated on its own (a link in it).
  int serial = 0;
  std::unique_ptr<dom::Document> source;
  std::unique_ptr<dom::Document> translated;
  // Both copies as first written, so the panes can be served while the
  // engine thread is busy with a page (the source copy never changes).
  std::shared_ptr<const std::string> html[2];
  // The page file as fetched (in UTF-8), whose head and tail a saved copy
  // keeps around the body the pane shows.
  std::shared_ptr<const std::string> file;
};

// A page as loaded: its frames in order (the top document first), or the
// reason it could not be loaded.
struct LoadedPage {
  std::string address;
  std::string error;
  std::vector<LoadedFrame> frames;
};

// A pane's frame list.
// The source a frame's own frames get while the frame is loaded alone,
// followed by their place in its list; made the pane addresses of their
// places in the page once it has come.
inline constexpr const char* kSubframeMarker = "ketrel-subframe:";

struct FrameRow {
  std::string address;
  dom::Document* document = nullptr;
  int translated = 0;
  int hasBody = 0;
  // A frame whose parent frame loaded another document: shown nowhere,
  // never translated.
  bool gone = false;
};

class FrameList {
 public:
  void Build(const LoadedPage& page, bool translatedSide);
  void Clear() { rows_.clear(); address_.clear(); }
  // Clamped: below 0 reads row 0, past the end the last row; an empty list
  // first gets one empty row.
  FrameRow& Row(int i);
  int FirstUntranslated() const;
  void MarkAllTranslated() { for (FrameRow& r : rows_) r.translated = 1; }
  void MarkAllUntranslated() {
    for (FrameRow& r : rows_) r.translated = r.gone ? 1 : 0;
  }
  void Append(FrameRow row) { rows_.push_back(std::move(row)); }
  int Count() const { return static_cast<int>(rows_.size()); }
  const std::string& address() const { return address_; }

 private:
  std::string address_;
  std::vector<FrameRow> rows_;
};

class BrowserWindow;

// A thread with an engine of its own that walks one window's frame at a
// time: its loop runs the page control, its translator is used there alone.
// `translating` is the engine thread's record of whose frame it runs.
struct TranslationWorker {
  platform::HostLoop* loop = nullptr;
  ITranslator* translator = nullptr;
  BrowserWindow* translating = nullptr;
  // The worker's thread has an engine application of its own, whose
  // running figures the window's statistics show.
  bool ownFigures = false;
};

// What the windows share on the engine thread: the engine thread's own
// translator (for the dialogs, a selection, an interactive translation, and
// every page when there are no workers), the translation workers (a window
// takes a free one, else waits its turn), the settings and the
// typed-address history.
struct SharedState {
  ITranslator* translator = nullptr;
  platform::SettingsStore* store = nullptr;
  TranslateSettings translate;
  ViewSettings view;
  PageSetup pageSetup;
  TypedHistory history;
  std::string startAddress;              // the address given at start, for new windows
  // Why there is no translator (the data not set up), as every window
  // shows it; empty when there is one.
  std::string engineError;
  BrowserWindow* translating = nullptr;  // the window whose frame runs on the engine thread
  std::vector<TranslationWorker> workers;
  // Workers still starting: until they are up (or none could start) a page
  // waits for them rather than taking the engine thread.
  int workersStarting = 0;
  std::deque<int> waiting;               // windows waiting for an engine
};

// What a window asks of the program around it.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // Loads the address on another thread and hands the result to the
  // window's OnLoaded on the engine thread.
  virtual void Load(int window, std::uint64_t generation, const std::string& address) = 0;
  // The window's state changed (for the pages that show it).
  virtual void Changed(int window) = 0;
  // The window has closed: it takes no more commands. (The object stays
  // until the program ends: its control may still be on the stack.)
  virtual void Closed(int window) = 0;
  // An engine is free: the first waiting windows may translate.
  virtual void EngineFree() = 0;
  // TranslateNextFrame of the window once the loop comes round again (a
  // frame the control refused is passed over that way).
  virtual void TranslateLater(int window) = 0;
  // Loads the address as frame `frame` of the window's page on another
  // thread and hands it to OnFrameLoaded on the engine thread.
  virtual void LoadFrame(int window, std::uint64_t generation, int frame, int serial, const std::string& address) = 0;
  // Where a pane shows a frame of the window's page.
  virtual std::string PaneAddress(int window, std::uint64_t generation, int side, int frame) = 0;
  // A frame of the page has loaded another document: the panes are to be
  // served the page as it now stands.
  virtual void FramesChanged(const BrowserWindow&) {}
  // The translation direction (every window's) was switched in `w`: each
  // window takes it through its DirectionChanged.
  virtual void DirectionChanged(BrowserWindow& w);
};

// The engine thread's translator and the dialogs' operation take the
// direction of the settings (engine thread).
void FollowDirection(SharedState& shared);

enum class StopReason { kRefresh = 1, kClose = 2, kNavigation = 3, kCommand = 4 };

class BrowserWindow {
 public:
  BrowserWindow(int id, platform::HostLoop& loop, SharedState& shared, WindowHost& host);
  ~BrowserWindow();

  int id() const { return id_; }

  // Commands (each returns false when it was refused or put off).
  // Navigation to an address: refused (and the translation stopped) while
  // a frame is being translated; a second request then navigates.
  // `typed` is what the user typed for it, which the typed-address history
  // takes once the page has come (a page that fails to load is not kept).
  bool Navigate(const std::string& address, const std::string& typed = {});
  bool Back();
  bool Forward();
  void StopLoading();
  // Refresh: put off while translating (the translation stops first).
  bool Refresh();
  // Close: put off while translating; true once closed.
  bool Close();
  void Translate();
  void StopTranslate();
  // The settings below are kept at once: each returns false, with the
  // window's message saying why, when the value is refused or could not be
  // written (a full disk); the window keeps the new value until it closes.
  bool ToggleAutoTranslate();
  // Interactive translation: the engine stops at each sentence for the
  // sentence editor.
  bool ToggleInteractive();
  // Switches the direction of every window (through the host).
  bool SetDirection(int index);
  // The direction changed: the page is made untranslated (once its running
  // frame has stopped), so that the next translation starts from the source
  // on engines of the new direction; with automatic translation it starts.
  void DirectionChanged();
  bool SetZoom(int zoom);
  bool SetLayout(int layout);
  // A text translated at once (a selection or a dropped text); false when
  // the engine is busy or the text is empty. `translatedPane` sends it as
  // one paragraph, else through the page control.
  bool TranslateText(const std::string& utf8, bool translatedPane, std::string* out);

  // The result of a load started through the host.
  void OnLoaded(std::uint64_t generation, LoadedPage page);
  // A link inside a frame: the frame alone loads the address (its own
  // frames with it), in both panes; frame 0 is the whole window. Refused
  // (and the translation stopped) while a frame is being translated.
  bool NavigateFrame(int frame, const std::string& address);
  // The result of a frame's load: `frames` holds the frame's new document
  // first, then its own frames (their sources marked with kSubframeMarker
  // and their index in `frames`). False when it came too late.
  bool OnFrameLoaded(std::uint64_t generation, int frame, int serial, LoadedPage frames);
  // Lets the closed window's documents go.
  void ReleasePage();
  // The engine is free again: translate if this window was waiting.
  void TryTranslate() { TranslateNextFrame(); }

  // A pane's document: side 0 the source, 1 the translated; null when the
  // generation or the frame is not the current one.
  const dom::Document* Document(int side, std::uint64_t generation, int frame) const;
  nlohmann::json State() const;
  // What changed in a frame of the translated pane since the pane's
  // `since` version: {"version":N,"count":elements,"changes":[{"seq":N,
  // "tag":"p","html":"..."}]} in document order, or {"version":N,
  // "full":true} when the pane must load the frame whole (a frame ended,
  // another page, or more changes than are kept).
  nlohmann::json Changes(std::uint64_t generation, int frame, std::uint64_t since) const;
  // Runs `read` where the window's documents may be read now: on the worker
  // while one rewrites a frame of this window (between two of its writes),
  // else at once. False (nothing run) when that worker has stopped.
  bool WithDocuments(const std::function<void()>& read) const;
  std::uint64_t version() const { return translatedVersion_; }
  // The language the window translates into (a Windows language id).
  std::uint16_t targetLanguage() const { return shared_.translate.tuning.OutLanguage; }
  // The page as loaded (frames, their addresses and page files).
  const LoadedPage& page() const { return page_; }
  bool translating() const { return translating_; }
  bool closed() const { return closed_; }
  std::uint64_t generation() const { return generation_; }
  // The control of the engine that ran the window's last frame.
  const pagectl::PageControl& control() const { return *controls_[static_cast<std::size_t>(std::max(engine_, 0))]; }
  // The engine of the frame being translated: 0 the engine thread, k the
  // k-th worker; -1 when none runs.
  int engine() const { return translating_ ? engine_ : -1; }
  // The running figures of the window's last frame when a worker ran it
  // (any thread): the statistics show them in place of the engine thread's,
  // which translated nothing meanwhile.
  std::optional<StatFigures> WorkerFigures() const;

 private:
  // What a setting's change answers: `written` (false: the message says
  // why the settings file was not written).
  bool Kept(bool written);
  void StartLoad(const std::string& address, bool addToHistory);
  void TranslateNextFrame();
  void OnFrameTranslated();
  void OnTranslateStatus(short progress, const std::u16string& text);
  void StopTranslation(StopReason reason);
  // The translated copies of every frame made the source again.
  void Untranslate();
  // The engine a frame may start on now (as engine()), -1 when each is busy.
  int FreeEngine() const;
  ITranslator* TranslatorOf(int engine) const;
  BrowserWindow*& SlotOf(int engine);
  pagectl::PageControl& ControlOn(int engine);
  // Asks the running frame's control to stop, on the thread it runs on.
  void StopRun();
  // On the engine thread, from whichever thread the control ran on.
  void OnEngineThread(int engine, std::function<void()> f);
  void FrameRefused(int frame);
  void ResetProgress();
  void Notify();
  void TakeEvents();
  // On the worker, where its engine counts.
  void TakeFigures(int engine);

  int id_;
  SharedState& shared_;
  WindowHost& host_;
  platform::HostLoop& loop_;
  // One control per engine the window has translated on (0 the engine
  // thread's): a worker's control stays while the window does, as a run on
  // that worker may still be unwinding in it after its end was posted.
  std::vector<std::unique_ptr<pagectl::PageControl>> controls_;
  int engine_ = 0;
  // Set on the engine thread when the running frame is to stop, read where
  // its control runs.
  std::atomic<bool> stopAsked_{false};
  // A worker's callbacks waiting for the engine thread.
  std::mutex eventsMutex_;
  std::vector<std::function<void()>> events_;
  bool eventsPosted_ = false;
  bool batching_ = false;
  bool notifyPending_ = false;
  // Counts the state's changes: a page that has been shown a state never
  // takes an older one (a command's answer can come after the stream's
  // news of what followed it).
  std::uint64_t stamp_ = 0;
  mutable std::mutex figuresMutex_;
  std::optional<StatFigures> figures_;

  // The page.
  std::uint64_t generation_ = 0;
  std::string address_;
  std::string title_;
  std::string message_;
  bool loading_ = false;
  bool ready_ = false;  // every document of the page is here
  LoadedPage page_;
  FrameList sourceList_;
  FrameList translatedList_;
  std::vector<std::string> back_;
  std::size_t backAt_ = 0;

  // The translation.
  bool translating_ = false;
  bool userStop_ = false;
  bool waiting_ = false;
  int currentFrame_ = -1;
  int progress_ = 0;
  std::string progressText_;
  std::uint64_t translatedVersion_ = 0;
  // The elements the translation rewrote, by version, so that a pane takes
  // what changed instead of the whole document: {version, frame, element
  // number}, -1 for "the whole frame".
  struct Change {
    std::uint64_t version;
    int frame;
    int seq;
  };
  std::deque<Change> changes_;
  std::uint64_t changesFloor_ = 0;  // versions up to this one are no longer kept
  void Changed(int frame, int seq);
  int frameSerial_ = 0;
  // Where the work is in the top document, for the panes to show it.
  int followSeq_ = -1;
  bool followOriginal_ = false;
  bool followTranslated_ = false;
  bool deferredRefresh_ = false;
  // A direction switch came while a frame ran: the page is made
  // untranslated once it has stopped.
  bool deferredUntranslate_ = false;
  bool deferredClose_ = false;
  bool closed_ = false;
  int refreshes_ = 0;
  int framesStarted_ = 0;
  std::vector<int> frameOrder_;  // frames in the order their runs started
  // What the user typed for the load of generation typedGeneration_.
  std::string typed_;
  std::uint64_t typedGeneration_ = 0;
  std::chrono::steady_clock::time_point loadStarted_{};
  double lastPageSeconds_ = -1;  // from the start of the load to the last translated frame
};

}  // namespace ketrel::browser
