// The window's translation driver and the commands that reach it.

#include "browser/browser_window.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "automation/utf16_text.h"
#include "browser/address.h"
#include "engine/facade/engine_facade.h"
#include "interface/engine_app.h"
#include "interface/zqwin.h"

namespace ketrel::browser {

void FrameList::Build(const LoadedPage& page, bool translatedSide) {
  rows_.clear();
  address_ = page.address;
  for (const LoadedFrame& f : page.frames) {
    FrameRow row;
    row.address = f.address;
    row.document = translatedSide ? f.translated.get() : f.source.get();
    row.hasBody = row.document != nullptr && row.document->Body() != nullptr;
    rows_.push_back(row);
  }
}

FrameRow& FrameList::Row(int i) {
  if (rows_.empty()) rows_.emplace_back();
  return rows_[static_cast<std::size_t>(std::clamp(i, 0, Count() - 1))];
}

int FrameList::FirstUntranslated() const {
  for (int i = 0; i < Count(); ++i)
    if (rows_[static_cast<std::size_t>(i)].translated == 0 && !rows_[static_cast<std::size_t>(i)].gone) return i;
  return -1;
}

namespace {

// The dictionaries of a translator's chain, first to last.
std::vector<std::u16string> DictionaryChain(ITranslator& t) {
  std::vector<std::u16string> chain;
  long id = 0;
  for (t.GetFirstDictionary(&id); id != 0; t.GetNextDictionary(&id)) {
    std::u16string path;
    if (t.GetDictionaryPath(&path, id) == Status::kOk) chain.push_back(std::move(path));
  }
  return chain;
}

// A worker's engine takes the chain the user set on the engine thread's
// (through the options or the word builder) before its next frame.
void FollowChain(ITranslator& t, const std::vector<std::u16string>& chain) {
  const std::vector<std::u16string> own = DictionaryChain(t);
  if (own == chain) return;
  for (const std::u16string& path : own) t.RemoveDictionary(path);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) t.InsertDictionary(*it, 0);
}

}  // namespace

BrowserWindow::BrowserWindow(int id, platform::HostLoop& loop, SharedState& shared, WindowHost& host)
    : id_(id), shared_(shared), host_(host), loop_(loop) {
  ControlOn(0);
}

BrowserWindow::~BrowserWindow() {
  if (shared_.translating == this) shared_.translating = nullptr;
  for (TranslationWorker& w : shared_.workers)
    if (w.translating == this) w.translating = nullptr;
  std::erase(shared_.waiting, id_);
}

pagectl::PageControl& BrowserWindow::ControlOn(int engine) {
  const std::size_t at = static_cast<std::size_t>(engine);
  if (controls_.size() <= at) controls_.resize(at + 1);
  if (controls_[at]) return *controls_[at];
  platform::HostLoop& runs = engine == 0 ? loop_ : *shared_.workers[at - 1].loop;
  auto control = std::make_unique<pagectl::PageControl>(runs);
  control->SetUserLanguage(static_cast<short>(shared_.view.language));
  // The control calls back on the thread it runs on; the window's state is
  // the engine thread's, and the worker's engine ends its run on its own.
  ITranslator* const translator = TranslatorOf(engine);
  control->OnStop = [this, engine, translator] {
    TakeFigures(engine);
    if (translator) translator->EndTranslate();
    OnEngineThread(engine, [this] { OnFrameTranslated(); });
  };
  pagectl::PageControl* const self = control.get();
  control->OnChangeStatus = [this, engine, self](short p, const std::u16string& t) {
    // A stop asked for while the run was still queued (the control takes
    // stops only once it runs) ends it at its first event.
    if (stopAsked_) self->StopTranslate();
    TakeFigures(engine);
    OnEngineThread(engine, [this, p, t] { OnTranslateStatus(p, t); });
  };
  control->OnFollow = [this, engine](bool original, int seq) {
    TakeFigures(engine);
    OnEngineThread(engine, [this, original, seq] {
      if (currentFrame_ == 0) {
        if (seq != followSeq_) followOriginal_ = followTranslated_ = false;
        followSeq_ = seq;
        (original ? followOriginal_ : followTranslated_) = true;
      }
      // The element being written is what the translated pane takes next.
      if (!original && seq >= 0) Changed(currentFrame_, seq);
      Notify();
    });
  };
  controls_[at] = std::move(control);
  return *controls_[at];
}

void BrowserWindow::TakeFigures(int engine) {
  if (engine == 0 || !shared_.workers[static_cast<std::size_t>(engine) - 1].ownFigures) return;
  CZARoriza* zq = GetEngine();
  if (zq == nullptr) return;
  const StatFigures f = CStatDlg::FiguresOf(*zq);
  std::lock_guard lock(figuresMutex_);
  figures_ = f;
}

std::optional<StatFigures> BrowserWindow::WorkerFigures() const {
  std::lock_guard lock(figuresMutex_);
  return figures_;
}

void BrowserWindow::OnEngineThread(int engine, std::function<void()> f) {
  // The engine thread's own control calls back in its run, as it always
  // has; a worker's callbacks queue in the order the worker made them, and
  // the engine thread takes all that came meanwhile at once, publishing the
  // window's state once for them (a large page makes thousands).
  if (engine == 0) {
    f();
    return;
  }
  std::lock_guard lock(eventsMutex_);
  events_.push_back(std::move(f));
  if (eventsPosted_) return;
  eventsPosted_ = true;
  loop_.Post([this] { TakeEvents(); });
}

void BrowserWindow::TakeEvents() {
  std::vector<std::function<void()>> events;
  {
    std::lock_guard lock(eventsMutex_);
    events.swap(events_);
    eventsPosted_ = false;
  }
  batching_ = true;
  for (auto& f : events) f();
  batching_ = false;
  if (notifyPending_) Notify();
}

void BrowserWindow::Notify() {
  if (batching_) {
    notifyPending_ = true;
    return;
  }
  notifyPending_ = false;
  ++stamp_;
  host_.Changed(id_);
}

int BrowserWindow::FreeEngine() const {
  // Pages leave the engine thread to its dialogs and the panes' reads; an
  // interactive translation stops at each sentence for the editor, which
  // is a dialog of the engine thread's.
  if (shared_.translate.tuning.Interactive != 0 || (shared_.workers.empty() && shared_.workersStarting == 0))
    return shared_.translating == nullptr || shared_.translating == this ? 0 : -1;
  for (std::size_t k = 0; k < shared_.workers.size(); ++k)
    if (shared_.workers[k].translating == nullptr || shared_.workers[k].translating == this)
      return static_cast<int>(k) + 1;
  return -1;
}

ITranslator* BrowserWindow::TranslatorOf(int engine) const {
  return engine == 0 ? shared_.translator : shared_.workers[static_cast<std::size_t>(engine) - 1].translator;
}

BrowserWindow*& BrowserWindow::SlotOf(int engine) {
  return engine == 0 ? shared_.translating : shared_.workers[static_cast<std::size_t>(engine) - 1].translating;
}

void BrowserWindow::StopRun() {
  stopAsked_ = true;
  if (engine_ == 0) {
    ControlOn(0).StopTranslate();
    return;
  }
  pagectl::PageControl* control = &ControlOn(engine_);
  shared_.workers[static_cast<std::size_t>(engine_) - 1].loop->Post([control] { control->StopTranslate(); });
}

bool BrowserWindow::WithDocuments(const std::function<void()>& read) const {
  if (!translating_ || engine_ == 0) {
    read();
    return true;
  }
  try {
    // The worker takes it at the walk's next check point: never inside a
    // write.
    shared_.workers[static_cast<std::size_t>(engine_) - 1].loop->Call([&read] { read(); });
  } catch (const std::runtime_error&) {
    return false;
  }
  return true;
}

bool BrowserWindow::Navigate(const std::string& address, const std::string& typed) {
  // The page being translated, asked for again (its address confirmed
  // once more before its translation is shown): it goes on being
  // translated, as if nothing was asked.
  if (translating_ && WithoutFragment(address) == WithoutFragment(address_)) return true;
  if (translating_) {
    // A navigation asked for during a translation stops it and is not
    // done: the page stays as it is, the stopped frame untranslated.
    StopRun();
    translatedList_.MarkAllTranslated();
    userStop_ = true;
    StopTranslation(StopReason::kNavigation);
    message_ = "Перевод остановлен";
    Notify();
    return false;
  }
  StartLoad(address, true);
  typed_ = typed;
  typedGeneration_ = generation_;
  return true;
}

bool BrowserWindow::Back() {
  if (translating_ || backAt_ == 0) return false;
  --backAt_;
  StartLoad(back_[backAt_], false);
  return true;
}

bool BrowserWindow::Forward() {
  if (translating_ || backAt_ + 1 >= back_.size()) return false;
  ++backAt_;
  StartLoad(back_[backAt_], false);
  return true;
}

void BrowserWindow::StartLoad(const std::string& address, bool addToHistory) {
  if (addToHistory) {
    if (!back_.empty()) back_.resize(backAt_ + 1);
    if (back_.empty() || back_.back() != address) back_.push_back(address);
    backAt_ = back_.size() - 1;
  }
  ++generation_;
  address_ = address;
  loading_ = true;
  ready_ = false;
  progressText_ = "Загрузка страницы...";
  progress_ = 0;
  message_.clear();
  loadStarted_ = std::chrono::steady_clock::now();
  Notify();
  host_.Load(id_, generation_, address);
}

void BrowserWindow::StopLoading() {
  if (!loading_) return;
  // The load's result is dropped when it comes.
  ++generation_;
  loading_ = false;
  ready_ = !page_.frames.empty();
  ResetProgress();
  Notify();
}

void BrowserWindow::OnLoaded(std::uint64_t generation, LoadedPage page) {
  if (generation != generation_ || closed_) return;
  loading_ = false;
  ResetProgress();
  // A new page: the old one's documents go only now, after the control has
  // finished with them (a navigation is never started while translating).
  page_ = std::move(page);
  address_ = page_.address;
  message_ = page_.error;
  if (generation == typedGeneration_ && !typed_.empty() && page_.error.empty() && shared_.store != nullptr)
    shared_.history.Add(typed_, *shared_.store);
  typed_.clear();
  title_.clear();
  if (!page_.frames.empty() && page_.frames[0].source) {
    if (const dom::Element* t = page_.frames[0].source->Title()) title_ = Utf16ToUtf8(t->TextContent());
  }
  sourceList_.Build(page_, false);
  translatedList_.Build(page_, true);
  frameOrder_.clear();
  lastPageSeconds_ = -1;
  ready_ = !page_.frames.empty();
  // A new page: whatever a pane asks of the last one is a whole document.
  changes_.clear();
  changesFloor_ = ++translatedVersion_;
  Notify();
  if (shared_.translate.autoTranslate) TranslateNextFrame();
}

void BrowserWindow::TranslateNextFrame() {
  waiting_ = false;
  if (!ready_ || translating_ || closed_) return;
  const int i = translatedList_.FirstUntranslated();
  if (i < 0) return;
  const int engine = FreeEngine();
  if (engine < 0) {
    // Every engine has a window's frame: wait for one.
    if (std::find(shared_.waiting.begin(), shared_.waiting.end(), id_) == shared_.waiting.end())
      shared_.waiting.push_back(id_);
    waiting_ = true;
    Notify();
    return;
  }
  currentFrame_ = i;
  ResetProgress();
  dom::Document* out = translatedList_.Row(i).document;
  ITranslator* const translator = TranslatorOf(engine);
  if (translator == nullptr) {
    // Nothing can be translated: the window says why, not «Готово».
    message_ = shared_.engineError;
    Notify();
    return;
  }
  if (out == nullptr) return;
  dom::Document* in = i < sourceList_.Count() ? sourceList_.Row(i).document : nullptr;
  translating_ = true;
  stopAsked_ = false;
  engine_ = engine;
  SlotOf(engine) = this;
  {
    // A frame on the engine thread is counted there; one on a worker starts
    // from nothing until the worker's first figures come.
    std::lock_guard lock(figuresMutex_);
    if (engine == 0)
      figures_.reset();
    else
      figures_ = StatFigures{};
  }
  followSeq_ = -1;
  pagectl::PageControl& control = ControlOn(engine);
  ++framesStarted_;
  frameOrder_.push_back(i);
  if (engine == 0) {
    control.SetScrollOriginal(shared_.view.scrollOrig != 0);
    control.SetScrollTranslate(shared_.view.scrollTrans != 0);
    control.SetTranslatePre(shared_.view.translatePre != 0);
    translator->SetTuningEx(&shared_.translate.tuning);
    translator->BeginTranslate(nullptr, F_C_HTML);
    if (control.TranslateFrame(translator, out, in)) {
      Notify();
      return;
    }
    translator->EndTranslate();
    FrameRefused(i);
    return;
  }
  // The worker starts the run on its own thread, with the settings as they
  // are now; from here until the run's end comes back, the frame's
  // translated document is the worker's.
  struct Start {
    bool scrollOriginal, scrollTranslate, translatePre;
    TUNING tuning;
    std::vector<std::u16string> chain;
    bool followChain = false;
  };
  auto start = std::make_shared<Start>(Start{shared_.view.scrollOrig != 0, shared_.view.scrollTrans != 0,
                                             shared_.view.translatePre != 0, shared_.translate.tuning, {}});
  if (shared_.translator != nullptr) {
    // The user's chain is copied only from a translator of the same
    // direction: another direction's chain would put its dictionaries into
    // this one's.
    TUNING own{};
    if (shared_.translator->GetTuning(&own) == Status::kOk && own.InLanguage == start->tuning.InLanguage &&
        own.OutLanguage == start->tuning.OutLanguage) {
      start->chain = DictionaryChain(*shared_.translator);
      start->followChain = true;
    }
  }
  const bool posted = shared_.workers[static_cast<std::size_t>(engine) - 1].loop->Post(
      [this, &control, translator, out, in, start, i] {
        // The direction first: it loads that direction's chain, which the
        // user's chain then replaces.
        translator->SetTuningEx(&start->tuning);
        if (start->followChain) FollowChain(*translator, start->chain);
        control.SetScrollOriginal(start->scrollOriginal);
        control.SetScrollTranslate(start->scrollTranslate);
        control.SetTranslatePre(start->translatePre);
        translator->BeginTranslate(nullptr, F_C_HTML);
        if (control.TranslateFrame(translator, out, in)) return;
        translator->EndTranslate();
        loop_.Post([this, i] { FrameRefused(i); });
      });
  if (!posted) {
    FrameRefused(i);
    return;
  }
  Notify();
}

void BrowserWindow::FrameRefused(int frame) {
  // A frame the control would not take is passed over.
  translating_ = false;
  if (SlotOf(engine_) == this) SlotOf(engine_) = nullptr;
  translatedList_.Row(frame).translated = 1;
  host_.TranslateLater(id_);
  host_.EngineFree();
}

void BrowserWindow::OnFrameTranslated() {
  translating_ = false;
  if (SlotOf(engine_) == this) SlotOf(engine_) = nullptr;
  ResetProgress();
  // The frame as it now stands, whole (what the control wrote without
  // saying where, an attribute, comes with it).
  Changed(currentFrame_, -1);
  if (deferredUntranslate_) {
    userStop_ = false;
    if (engine_ == 0) FollowDirection(shared_);
    Untranslate();
    if (shared_.translate.autoTranslate && !deferredClose_ && !deferredRefresh_) TranslateNextFrame();
  } else if (userStop_) {
    translatedList_.Row(currentFrame_).translated = 0;
    userStop_ = false;
  } else {
    translatedList_.Row(currentFrame_).translated = 1;
    if (translatedList_.FirstUntranslated() < 0 && lastPageSeconds_ < 0)
      lastPageSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - loadStarted_).count();
    TranslateNextFrame();
  }
  Notify();
  // What was put off until the frame stopped is done now.
  if (!translating_) {
    if (deferredClose_) {
      deferredClose_ = false;
      deferredRefresh_ = false;
      Close();
      host_.EngineFree();
      return;
    }
    if (deferredRefresh_) {
      deferredRefresh_ = false;
      Refresh();
    }
  }
  host_.EngineFree();
}

void BrowserWindow::OnTranslateStatus(short progress, const std::u16string& text) {
  if (progress == 0) return;
  progress_ = progress;
  progressText_ = Utf16ToUtf8(text);
  Notify();
}

void BrowserWindow::StopTranslation(StopReason reason) {
  StopRun();
  if (reason == StopReason::kRefresh) deferredRefresh_ = true;
  if (reason == StopReason::kClose) deferredClose_ = true;
}

void BrowserWindow::ResetProgress() {
  progress_ = 0;
  progressText_.clear();
}

bool BrowserWindow::Refresh() {
  if (translating_) {
    translatedList_.MarkAllTranslated();
    StopTranslation(StopReason::kRefresh);
    return false;
  }
  if (address_.empty()) return false;
  ++refreshes_;
  StartLoad(address_, false);
  return true;
}

bool BrowserWindow::Close() {
  if (closed_) return true;
  if (translating_) {
    StopTranslation(StopReason::kClose);
    return false;
  }
  closed_ = true;
  ready_ = false;
  if (shared_.store) {
    shared_.view.Save(*shared_.store);
    shared_.translate.Save(*shared_.store);
  }
  std::erase(shared_.waiting, id_);
  ++generation_;
  Notify();
  host_.Closed(id_);
  return true;
}

void BrowserWindow::Translate() {
  if (translating_) return;
  TranslateNextFrame();
}

void BrowserWindow::StopTranslate() {
  if (waiting_) {
    std::erase(shared_.waiting, id_);
    waiting_ = false;
    Notify();
    return;
  }
  if (!translating_) return;
  StopRun();
  userStop_ = true;
  StopTranslation(StopReason::kCommand);
}

bool BrowserWindow::Kept(bool written) {
  if (!written) {
    const int error = shared_.store->lastError();
    message_ = std::string("Настройки не записаны: ") + std::strerror(error != 0 ? error : EIO);
  }
  Notify();
  return written;
}

bool BrowserWindow::ToggleAutoTranslate() {
  shared_.translate.autoTranslate = !shared_.translate.autoTranslate;
  // Kept at once: a tab can be closed without a word to the server.
  return Kept(!shared_.store || shared_.translate.Save(*shared_.store));
}

bool BrowserWindow::ToggleInteractive() {
  TUNING& t = shared_.translate.tuning;
  t.Interactive = t.Interactive != 0 ? 0 : 1;
  return Kept(!shared_.store || shared_.translate.Save(*shared_.store));
}

bool BrowserWindow::SetDirection(int index) {
  if (index < 0 || index >= kDirectionCount) return false;
  const bool changed = index != shared_.translate.DirectionIndexNow();
  shared_.translate.SetDirection(index);
  const bool written = !shared_.store || shared_.translate.Save(*shared_.store);
  FollowDirection(shared_);
  // The direction is every window's: each one's page is untranslated.
  if (changed) host_.DirectionChanged(*this);
  return Kept(written);
}

void BrowserWindow::DirectionChanged() {
  if (closed_) return;
  if (translating_) {
    // The frame being translated is the worker's until its run ends: the
    // page is made untranslated then.
    StopRun();
    userStop_ = true;
    deferredUntranslate_ = true;
    StopTranslation(StopReason::kCommand);
    Notify();
    return;
  }
  Untranslate();
  Notify();
  if (shared_.translate.autoTranslate) TranslateNextFrame();
}

void BrowserWindow::Untranslate() {
  // Each frame's translated copy is parsed anew from the copy as first
  // written: the next translation starts from the source, never from the
  // translation into the direction left.
  deferredUntranslate_ = false;
  for (std::size_t i = 0; i < page_.frames.size() && static_cast<int>(i) < translatedList_.Count(); ++i) {
    LoadedFrame& f = page_.frames[i];
    FrameRow& row = translatedList_.Row(static_cast<int>(i));
    if (row.gone || f.translated == nullptr || f.html[1] == nullptr) continue;
    // The old copy goes on the thread of the engine that ran the window's
    // last frame, once that thread is past what it is doing: its control
    // may still be unwinding from the run in that document.
    auto old = std::make_shared<std::unique_ptr<dom::Document>>(std::move(f.translated));
    platform::HostLoop& ran = engine_ > 0 && static_cast<std::size_t>(engine_) <= shared_.workers.size()
                                  ? *shared_.workers[static_cast<std::size_t>(engine_) - 1].loop
                                  : loop_;
    ran.Post([old] { old->reset(); });
    f.translated = dom::Document::Parse(*f.html[1]);
    row.document = f.translated.get();
    row.hasBody = row.document != nullptr && row.document->Body() != nullptr;
  }
  translatedList_.MarkAllUntranslated();
  frameOrder_.clear();
  lastPageSeconds_ = -1;
  // Whatever a pane asks of the page now is a whole document.
  changes_.clear();
  changesFloor_ = ++translatedVersion_;
}

void WindowHost::DirectionChanged(BrowserWindow& w) { w.DirectionChanged(); }

void FollowDirection(SharedState& shared) {
  // The engine thread's translator and the dialogs' operation take the
  // windows' direction at once, so that the word builder and the options
  // offer that direction's dictionaries and the chain a worker copies is
  // of that direction. A frame running on the engine thread takes the
  // direction itself when it next starts.
  const TUNING& t = shared.translate.tuning;
  if (shared.translator != nullptr && shared.translating == nullptr) shared.translator->SetTuningEx(&t);
  if (CZARoriza* zq = GetEngine()) zq->SetLanguageId(kInterfaceOperation, t.InLanguage, t.OutLanguage);
}

bool BrowserWindow::SetZoom(int zoom) {
  if (zoom < 0 || zoom > 4) return false;
  shared_.view.zoom = zoom;
  return Kept(!shared_.store || shared_.view.Save(*shared_.store));
}

bool BrowserWindow::SetLayout(int layout) {
  if (layout < 0 || layout > 2) return false;
  shared_.view.splitter = layout;
  return Kept(!shared_.store || shared_.view.Save(*shared_.store));
}

bool BrowserWindow::TranslateText(const std::string& utf8, bool translatedPane, std::string* out) {
  if (shared_.translator == nullptr) {
    message_ = shared_.engineError;
    Notify();
    return false;
  }
  if (utf8.empty() || translating_ || shared_.translating != nullptr) return false;
  std::u16string text;
  Utf8ToUtf16(utf8, text);
  std::u16string result;
  shared_.translator->SetTuningEx(&shared_.translate.tuning);
  shared_.translator->BeginTranslate(nullptr, F_C_ANSI);
  bool ok;
  if (translatedPane) {
    std::vector<TEXTFORMAT_C> runs;
    ok = shared_.translator->TranslatePara(&result, text, &runs, nullptr, 0, 10, 1251, 1251) == Status::kOk;
  } else {
    ok = ControlOn(0).TranslateText(shared_.translator, text, &result);
  }
  shared_.translator->EndTranslate();
  if (ok) *out = Utf16ToUtf8(result);
  return ok;
}

void BrowserWindow::Changed(int frame, int seq) {
  // Enough to follow a long page block by block; a pane further behind
  // takes its frame whole.
  constexpr std::size_t kKept = 20000;
  changes_.push_back({++translatedVersion_, frame, seq});
  while (changes_.size() > kKept) {
    changesFloor_ = changes_.front().version;
    changes_.pop_front();
  }
}

nlohmann::json BrowserWindow::Changes(std::uint64_t generation, int frame, std::uint64_t since) const {
  nlohmann::json full = {{"version", translatedVersion_}, {"full", true}};
  const dom::Document* doc = Document(1, generation, frame);
  if (doc == nullptr || since < changesFloor_ || since > translatedVersion_) return full;
  std::vector<int> seqs;
  for (auto it = changes_.rbegin(); it != changes_.rend() && it->version > since; ++it) {
    if (it->frame != frame) continue;
    if (it->seq < 0) return full;
    seqs.push_back(it->seq);
  }
  std::sort(seqs.begin(), seqs.end());
  seqs.erase(std::unique(seqs.begin(), seqs.end()), seqs.end());
  nlohmann::json out = full;
  const bool read = WithDocuments([&] {
    const std::vector<dom::Element*> all = doc->All();
    nlohmann::json list = nlohmann::json::array();
    const dom::Element* last = nullptr;
    for (int seq : seqs) {
      if (seq >= static_cast<int>(all.size())) return;
      const dom::Element* e = all[static_cast<std::size_t>(seq)];
      // An element inside one already sent comes with it.
      if (last != nullptr && last->Contains(e)) continue;
      last = e;
      list.push_back({{"seq", seq}, {"tag", e->tag()}, {"html", e->OuterHtml()}});
    }
    out = {{"version", translatedVersion_}, {"count", all.size()}, {"changes", std::move(list)}};
  });
  return read ? out : full;
}

bool BrowserWindow::NavigateFrame(int frame, const std::string& address) {
  // A page whose frames were followed this far is loaded anew as a whole.
  constexpr std::size_t kMaxWindowFrames = 256;
  if (frame <= 0 || frame >= static_cast<int>(page_.frames.size()) || translatedList_.Row(frame).gone ||
      page_.frames.size() >= kMaxWindowFrames)
    return Navigate(address);
  if (translating_) return Navigate(address);
  const int serial = ++frameSerial_;
  page_.frames[static_cast<std::size_t>(frame)].serial = -serial;  // loading
  loading_ = true;
  progressText_ = "Загрузка страницы...";
  Notify();
  host_.LoadFrame(id_, generation_, frame, serial, address);
  return true;
}

bool BrowserWindow::OnFrameLoaded(std::uint64_t generation, int frame, int serial, LoadedPage loaded) {
  if (generation != generation_ || closed_ || translating_ || frame <= 0 ||
      frame >= static_cast<int>(page_.frames.size()) || page_.frames[static_cast<std::size_t>(frame)].serial != -serial ||
      loaded.frames.empty())
    return false;
  loading_ = false;
  ResetProgress();
  // The frame's old frames go out of the lists: shown nowhere now.
  std::vector<bool> inside(page_.frames.size(), false);
  inside[static_cast<std::size_t>(frame)] = true;
  for (std::size_t i = static_cast<std::size_t>(frame) + 1; i < page_.frames.size(); ++i) {
    const int p = page_.frames[i].parent;
    if (p >= 0 && inside[static_cast<std::size_t>(p)]) {
      inside[i] = true;
      LoadedFrame& old = page_.frames[i];
      old.source.reset();
      old.translated.reset();
      for (FrameList* list : {&sourceList_, &translatedList_}) {
        FrameRow& r = list->Row(static_cast<int>(i));
        r.document = nullptr;
        r.translated = 1;
        r.gone = true;
      }
    }
  }
  // Its own frames take the places after the page's last.
  const int first = static_cast<int>(page_.frames.size());
  for (LoadedFrame& f : loaded.frames) {
    for (dom::Document* d : {f.source.get(), f.translated.get()}) {
      if (d == nullptr) continue;
      const int side = d == f.source.get() ? 0 : 1;
      for (dom::Element* e : d->All()) {
        if (!(e->Is("iframe") || e->Is("frame"))) continue;
        const std::string src = Utf16ToUtf8(e->GetAttribute("src"));
        if (src.rfind(kSubframeMarker, 0) != 0) continue;
        const int local = std::atoi(src.c_str() + std::char_traits<char>::length(kSubframeMarker));
        std::u16string value;
        Utf8ToUtf16(local > 0 && local < static_cast<int>(loaded.frames.size())
                        ? host_.PaneAddress(id_, generation_, side, first + local - 1)
                        : std::string("about:blank"),
                    value);
        e->SetAttribute("src", value);
      }
      f.html[side] = std::make_shared<const std::string>(d->Html());
    }
  }
  for (std::size_t k = 0; k < loaded.frames.size(); ++k) {
    LoadedFrame& f = loaded.frames[k];
    f.parent = k == 0 ? page_.frames[static_cast<std::size_t>(frame)].parent
                      : (f.parent <= 0 ? frame : first + f.parent - 1);
    FrameRow source{f.address, f.source.get(), 0, f.source && f.source->Body() ? 1 : 0, false};
    FrameRow translated{f.address, f.translated.get(), 0, f.translated && f.translated->Body() ? 1 : 0, false};
    if (k == 0) {
      f.serial = serial;
      sourceList_.Row(frame) = source;
      translatedList_.Row(frame) = translated;
      page_.frames[static_cast<std::size_t>(frame)] = std::move(f);
    } else {
      sourceList_.Append(source);
      translatedList_.Append(translated);
      page_.frames.push_back(std::move(f));
    }
  }
  Changed(frame, -1);
  host_.FramesChanged(*this);
  Notify();
  if (shared_.translate.autoTranslate) TranslateNextFrame();
  return true;
}

void BrowserWindow::ReleasePage() {
  if (translating_) return;
  sourceList_.Clear();
  translatedList_.Clear();
  page_ = LoadedPage{};
}

const dom::Document* BrowserWindow::Document(int side, std::uint64_t generation, int frame) const {
  if (generation != generation_ || frame < 0 || frame >= static_cast<int>(page_.frames.size())) return nullptr;
  const LoadedFrame& f = page_.frames[static_cast<std::size_t>(frame)];
  return side == 0 ? f.source.get() : f.translated.get();
}

nlohmann::json BrowserWindow::State() const {
  nlohmann::json frames = nlohmann::json::array();
  for (int i = 0; i < static_cast<int>(page_.frames.size()); ++i) {
    FrameList& list = const_cast<FrameList&>(translatedList_);
    const LoadedFrame& f = page_.frames[static_cast<std::size_t>(i)];
    frames.push_back({{"address", f.address},
                      {"translated", list.Count() > i ? list.Row(i).translated : 0},
                      {"serial", f.serial},
                      {"gone", list.Count() > i && list.Row(i).gone}});
  }
  const int dir = shared_.translate.DirectionIndexNow();
  return {
      {"window", id_},
      {"stamp", stamp_},
      {"address", address_},
      {"title", title_},
      {"message", message_},
      {"loading", loading_},
      {"ready", ready_},
      {"generation", generation_},
      {"frames", frames},
      {"translating", translating_},
      {"waiting", waiting_},
      {"currentFrame", currentFrame_},
      {"progress", progress_},
      {"progressText", progressText_},
      {"version", translatedVersion_},
      {"direction", dir},
      {"directionName", DirectionAt(dir).name},
      {"autoTranslate", shared_.translate.autoTranslate},
      {"interactive", shared_.translate.tuning.Interactive != 0},
      {"layout", shared_.view.splitter},
      {"zoom", shared_.view.zoom},
      {"language", shared_.view.language},
      {"canBack", backAt_ > 0},
      {"canForward", backAt_ + 1 < back_.size()},
      {"refreshes", refreshes_},
      {"framesStarted", framesStarted_},
      {"frameOrder", frameOrder_},
      {"pageSeconds", lastPageSeconds_},
      {"follow", {{"seq", followSeq_}, {"original", followOriginal_}, {"translated", followTranslated_}}},
      {"closed", closed_},
      {"engineError", shared_.engineError},
      {"pageSetup",
       {{"paper", shared_.pageSetup.paper},
        {"landscape", shared_.pageSetup.landscape},
        {"margins", shared_.pageSetup.margins}}},
  };
}

}  // namespace ketrel::browser
