#include "browser/browser_window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "automation/utf16_text.h"
#include "browser/page_loader.h"
#include "browser/testing/stub_program.h"

namespace ketrel::browser {
namespace {

using pagectl::test_support::StubTranslator;

// A page of `n` paragraphs, each with inline elements whose runs the
// control writes back one by one.
std::string LongPage(const std::string& name, int n) {
  std::string html = "<html><head><title>" + name + "</title></head><body>";
  for (int i = 0; i < n; ++i)
    html += "<p>Paragraph " + std::to_string(i) + " of " + name + " has <b>bold words</b> and <i>a slanted " +
            name + "</i> in it.</p>";
  return html + "</body></html>";
}

const std::map<std::string, std::string> kSite = {
    {"http://site.test/long-a.html", LongPage("apples", 120)},
    {"http://site.test/long-b.html", LongPage("pears", 90)},
    {"http://site.test/one.html",
     "<html><head><title>One</title></head><body><p>First paragraph here.</p><p>Second paragraph here.</p>"
     "<p>Third paragraph here.</p></body></html>"},
    {"http://site.test/other.html", "<html><body><p>Another page.</p></body></html>"},
    {"http://site.test/frames.html",
     "<html><body><p>Top text.</p><iframe src=\"a.html\"></iframe><iframe src=\"b.html\"></iframe></body></html>"},
    {"http://site.test/a.html", "<html><body><p>Frame a text.</p><iframe src=\"c.html\"></iframe></body></html>"},
    {"http://site.test/b.html", "<html><body><p>Frame b text.</p></body></html>"},
    {"http://site.test/c.html", "<html><body><p>Frame c text.</p></body></html>"},
    {"http://site.test/d.html", "<html><body><p>Frame d text.</p><iframe src=\"b.html\"></iframe></body></html>"},
};

// The windows of one test on a loop this test pumps; pages come from kSite
// at once, their arrival posted to the loop as a loader's is.
struct Harness : WindowHost {
  platform::HostLoop loop;
  StubTranslator translator;
  platform::test_support::TempDir dir;
  platform::SettingsStore store = platform::SettingsStore::AtPath(dir / "webket98.ini");
  SharedState shared;
  std::map<int, std::unique_ptr<BrowserWindow>> windows;
  int loads = 0;
  std::vector<int> closed;

  Harness() {
    shared.translator = &translator;
    shared.store = &store;
    shared.translate.Load(store);
  }
  BrowserWindow& NewWindow() {
    const int id = static_cast<int>(windows.size()) + 1;
    windows[id] = std::make_unique<BrowserWindow>(id, loop, shared, *this);
    return *windows[id];
  }
  void Load(int window, std::uint64_t generation, const std::string& address) override {
    ++loads;
    auto page = std::make_shared<LoadedPage>(
        LoadPage(address, test_support::SiteFetcher(kSite), [](int side, int frame) {
          return "http://pane.test/" + std::to_string(side) + "/" + std::to_string(frame);
        }));
    loop.Post([this, window, generation, page] { windows[window]->OnLoaded(generation, std::move(*page)); });
  }
  void Changed(int) override {}
  void Closed(int window) override { closed.push_back(window); }
  void EngineFree() override {
    loop.Post([this] {
      while (!shared.waiting.empty() && shared.translating == nullptr) {
        const int id = shared.waiting.front();
        shared.waiting.pop_front();
        windows[id]->TryTranslate();
      }
    });
  }
  void TranslateLater(int window) override {
    loop.Post([this, window] { windows[window]->TryTranslate(); });
  }
  void LoadFrame(int window, std::uint64_t generation, int frame, int serial, const std::string& address) override {
    ++loads;
    auto page = std::make_shared<LoadedPage>(LoadPage(address, test_support::SiteFetcher(kSite), [](int, int f) {
      return kSubframeMarker + std::to_string(f);
    }));
    loop.Post([this, window, generation, frame, serial, page] {
      windows[window]->OnFrameLoaded(generation, frame, serial, std::move(*page));
    });
  }
  std::string PaneAddress(int, std::uint64_t, int side, int frame) override {
    return "http://pane.test/" + std::to_string(side) + "/" + std::to_string(frame);
  }
  void Settle() {
    for (int i = 0; i < 100000 && loop.Pump() > 0; ++i) {
    }
  }
  // Runs `f` at the page control's next check point after the first
  // paragraph that contains `text` is sent.
  void WhenSent(const std::u16string& text, std::function<void()> f) {
    translator.before = [this, text, f, done = false](std::u16string_view sent) mutable {
      if (!done && sent.find(text) != std::u16string_view::npos) {
        done = true;
        loop.Post(f);
      }
      return Status::kOk;
    };
  }
  int CallsWith(const std::u16string& text) const {
    int n = 0;
    for (const auto& c : translator.calls) n += c.text.find(text) != std::u16string::npos;
    return n;
  }
};

std::vector<int> Translated(const BrowserWindow& w) {
  std::vector<int> out;
  const nlohmann::json state = w.State();
  for (const auto& f : state["frames"]) out.push_back(f["translated"].get<int>());
  return out;
}

std::vector<int> Order(const BrowserWindow& w) { return w.State()["frameOrder"].get<std::vector<int>>(); }

TEST(BrowserWindow, ThreeFramesTranslateInOrderEachAfterThePreviousStop) {
  Harness h;
  h.shared.translate.autoTranslate = true;
  BrowserWindow& w = h.NewWindow();
  std::vector<bool> busyAtCall;
  h.translator.before = [&](std::u16string_view) {
    busyAtCall.push_back(w.translating());
    return Status::kOk;
  };
  ASSERT_TRUE(w.Navigate("http://site.test/frames.html"));
  h.Settle();
  const auto state = w.State();
  ASSERT_EQ(state["frames"].size(), 4u);
  EXPECT_EQ(state["frames"][1]["address"], "http://site.test/a.html");
  EXPECT_EQ(state["frames"][2]["address"], "http://site.test/c.html");
  EXPECT_EQ(state["frames"][3]["address"], "http://site.test/b.html");
  EXPECT_EQ(Order(w), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(Translated(w), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_FALSE(w.translating());
  // The translated copies point their frames at the pane server, the
  // source copies too, each at its own side.
  const std::string top = w.Document(1, w.generation(), 0)->Html();
  EXPECT_NE(top.find("http://pane.test/1/1"), std::string::npos) << top;
  EXPECT_NE(w.Document(0, w.generation(), 0)->Html().find("http://pane.test/0/3"), std::string::npos);
  EXPECT_NE(w.Document(1, w.generation(), 2)->Html().find("FRAME C TEXT"), std::string::npos);
  EXPECT_NE(w.Document(0, w.generation(), 2)->Html().find("Frame c text"), std::string::npos);
  EXPECT_EQ(w.Document(1, w.generation() + 1, 0), nullptr);
  EXPECT_EQ(w.Document(1, w.generation(), 4), nullptr);
}

TEST(BrowserWindow, WithoutAutomaticTranslationNothingIsTranslatedUntilAsked) {
  Harness h;
  BrowserWindow& w = h.NewWindow();
  w.Navigate("http://site.test/one.html");
  h.Settle();
  EXPECT_TRUE(h.translator.calls.empty());
  EXPECT_EQ(w.State()["title"], "One");
  w.Translate();
  h.Settle();
  EXPECT_EQ(Translated(w), (std::vector<int>{1}));
  // The work was followed in both panes, which go back to their top (-1)
  // when the page is done.
  const auto follow = w.State()["follow"];
  EXPECT_EQ(follow["seq"].get<int>(), -1);
  EXPECT_TRUE(follow["original"].get<bool>());
  EXPECT_TRUE(follow["translated"].get<bool>());
  // With both scroll settings off, nothing is followed.
  h.shared.view.scrollOrig = h.shared.view.scrollTrans = 0;
  w.SetDirection(0);
  w.Translate();
  h.Settle();
  EXPECT_EQ(w.State()["follow"]["seq"], -1);
}

TEST(BrowserWindow, RefreshDuringATranslationHappensOnceAfterItStops) {
  Harness h;
  h.shared.translate.autoTranslate = true;
  BrowserWindow& w = h.NewWindow();
  std::vector<bool> answers;
  h.WhenSent(u"First", [&] {
    answers.push_back(w.Refresh());
    answers.push_back(w.Refresh());
    EXPECT_EQ(h.loads, 1);  // nothing reloads yet
  });
  w.Navigate("http://site.test/one.html");
  h.Settle();
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_EQ(h.loads, 2);
  EXPECT_EQ(w.State()["refreshes"], 1);
  // The stopped page was left; the reloaded one is translated from its first frame.
  EXPECT_EQ(h.CallsWith(u"Third"), 1);
  EXPECT_EQ(Order(w), (std::vector<int>{0}));
  EXPECT_EQ(Translated(w), (std::vector<int>{1}));
}

TEST(BrowserWindow, CloseDuringATranslationClosesAfterItStops) {
  Harness h;
  h.shared.translate.autoTranslate = true;
  BrowserWindow& w = h.NewWindow();
  bool answer = true;
  h.WhenSent(u"First", [&] {
    answer = w.Close();
    EXPECT_TRUE(h.closed.empty());
  });
  w.Navigate("http://site.test/one.html");
  h.Settle();
  EXPECT_FALSE(answer);
  EXPECT_TRUE(w.closed());
  EXPECT_EQ(h.closed, (std::vector<int>{1}));
  EXPECT_EQ(h.CallsWith(u"Third"), 0);
  // Closing kept the settings.
  platform::SettingsStore back = platform::SettingsStore::AtPath(h.dir / "webket98.ini");
  EXPECT_EQ(back.GetNumber("View", "Splitter", -1), 0);
}

TEST(BrowserWindow, ANavigationDuringATranslationIsCancelledAndStopsIt) {
  Harness h;
  h.shared.translate.autoTranslate = true;
  BrowserWindow& w = h.NewWindow();
  bool answer = true;
  h.WhenSent(u"First", [&] { answer = w.Navigate("http://site.test/other.html"); });
  w.Navigate("http://site.test/one.html");
  h.Settle();
  EXPECT_FALSE(answer);
  EXPECT_EQ(h.loads, 1);
  EXPECT_EQ(w.State()["address"], "http://site.test/one.html");
  EXPECT_EQ(Translated(w), (std::vector<int>{0}));  // the stopped frame counts as untranslated
  h.translator.before = nullptr;
  EXPECT_TRUE(w.Navigate("http://site.test/other.html"));  // a second click navigates
  h.Settle();
  EXPECT_EQ(w.State()["address"], "http://site.test/other.html");
  EXPECT_TRUE(w.Back());
  h.Settle();
  EXPECT_EQ(w.State()["address"], "http://site.test/one.html");
  EXPECT_TRUE(w.State()["canForward"].get<bool>());
}

// The address of the page being translated, asked for again before its
// translation is shown: the translation goes on and the page ends
// translated, neither stopped nor loaded again.
TEST(BrowserWindow, TheSameAddressAgainDuringItsTranslationLeavesItTranslated) {
  Harness h;
  h.shared.translate.autoTranslate = true;
  BrowserWindow& w = h.NewWindow();
  bool answer = false;
  h.WhenSent(u"First", [&] { answer = w.Navigate("http://site.test/one.html#second"); });
  w.Navigate("http://site.test/one.html");
  h.Settle();
  EXPECT_TRUE(answer);
  EXPECT_EQ(h.loads, 1);
  EXPECT_EQ(Translated(w), (std::vector<int>{1}));
  EXPECT_EQ(h.CallsWith(u"Third"), 1);
}

TEST(BrowserWindow, StopLeavesTheRestAndTranslateGoesOnAtTheStoppedFrame) {
  Harness h;
  h.shared.translate.autoTranslate = true;
  BrowserWindow& w = h.NewWindow();
  h.WhenSent(u"Frame a", [&] { w.StopTranslate(); });
  w.Navigate("http://site.test/frames.html");
  h.Settle();
  EXPECT_EQ(Order(w), (std::vector<int>{0, 1}));
  EXPECT_EQ(Translated(w), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(h.CallsWith(u"Frame b"), 0);
  h.translator.before = nullptr;
  w.Translate();
  h.Settle();
  EXPECT_EQ(Order(w), (std::vector<int>{0, 1, 1, 2, 3}));
  EXPECT_EQ(Translated(w), (std::vector<int>{1, 1, 1, 1}));
}

TEST(BrowserWindow, ADirectionChangeIsKeptAndMarksThePageUntranslated) {
  Harness h;
  BrowserWindow& w = h.NewWindow();
  w.Navigate("http://site.test/one.html");
  h.Settle();
  w.Translate();
  h.Settle();
  w.SetDirection(3);
  EXPECT_EQ(Translated(w), (std::vector<int>{0}));
  EXPECT_EQ(w.State()["directionName"], "Немецко-русский");
  TranslateSettings back;
  back.Load(h.store);
  EXPECT_EQ(back.DirectionIndexNow(), 3);
  w.SetDirection(6);  // no such direction: nothing changes
  EXPECT_EQ(w.State()["direction"], 3);
  w.Translate();
  h.Settle();
  EXPECT_EQ(Translated(w), (std::vector<int>{1}));
}

// What a window's translated pane holds, frame by frame, against its source.
std::string PaneHtml(const BrowserWindow& w, int side) {
  std::string out;
  for (int f = 0; const dom::Document* d = w.Document(side, w.generation(), f); ++f) out += d->Html() + "\n";
  return out;
}

// A switch during a frame's run waits for its end, then leaves the page as
// loaded: nothing of the run stays in the pane.
TEST(BrowserWindow, ADirectionSwitchDuringARunUntranslatesThePageOnceItStops) {
  Harness h;
  BrowserWindow& w = h.NewWindow();
  w.Navigate("http://site.test/long-a.html");
  h.Settle();
  const std::string source = PaneHtml(w, 1);
  h.WhenSent(u"Paragraph 5 ", [&] { w.SetDirection(0); });
  w.Translate();
  h.Settle();
  EXPECT_FALSE(w.translating());
  EXPECT_EQ(Translated(w), (std::vector<int>{0}));
  EXPECT_EQ(PaneHtml(w, 1), source);
  EXPECT_EQ(h.translator.tuning.InLanguage, 1049);
  EXPECT_EQ(h.translator.tuning.OutLanguage, 1033);
}

// Translation workers for a harness: threads with a loop and a scripted
// translator each, joined before the harness's windows go.
struct Workers {
  struct Worker {
    platform::HostLoop loop;
    StubTranslator translator;
    std::thread thread;
  };
  std::vector<std::unique_ptr<Worker>> list;
  Workers(SharedState& shared, int n) {
    shared.workers.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      auto w = std::make_unique<Worker>();
      Worker* self = w.get();
      w->thread = std::thread([self] { self->loop.Run(); });
      shared.workers.push_back({&w->loop, &w->translator, nullptr});
      list.push_back(std::move(w));
    }
  }
  ~Workers() {
    for (auto& w : list) w->loop.Quit();
    for (auto& w : list) w->thread.join();
  }
  StubTranslator& operator[](int i) { return list[static_cast<std::size_t>(i)]->translator; }
};

// Pumps the harness's loop (the engine thread's) until `done`, for at most
// a minute; false on time-out.
bool PumpUntil(Harness& h, const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    if (h.loop.Pump() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  h.Settle();
  return true;
}

bool AllTranslated(const BrowserWindow& w) {
  const auto t = Translated(w);
  return !w.translating() && !t.empty() && std::all_of(t.begin(), t.end(), [](int v) { return v == 1; });
}

std::string TranslatedHtml(const BrowserWindow& w) {
  std::string out;
  for (int f = 0; const dom::Document* d = w.Document(1, w.generation(), f); ++f) out += d->Html() + "\n";
  return out;
}

// Without workers the windows take turns on the engine thread.
TEST(BrowserWindow, WithoutWorkersWindowsTakeTurnsOnTheEngineThread) {
  Harness h;
  h.shared.translate.autoTranslate = true;
  BrowserWindow& a = h.NewWindow();
  BrowserWindow& b = h.NewWindow();
  int both = 0;
  h.translator.before = [&](std::u16string_view) {
    both += a.translating() && b.translating();
    return Status::kOk;
  };
  a.Navigate("http://site.test/frames.html");
  b.Navigate("http://site.test/one.html");
  h.Settle();
  EXPECT_EQ(both, 0);
  EXPECT_EQ(Translated(a), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(Translated(b), (std::vector<int>{1}));
}

// Two windows on two workers translate at the same time (each worker's
// first paragraph waits for the other's), and write byte for byte what one
// engine writes one window after the other.
TEST(BrowserWindow, TwoWindowsTranslateAtOnceOnTwoWorkersAsOneAfterTheOther) {
  std::string alone[2];
  {
    Harness h;
    h.shared.translate.autoTranslate = true;
    BrowserWindow& a = h.NewWindow();
    BrowserWindow& b = h.NewWindow();
    a.Navigate("http://site.test/long-a.html");
    h.Settle();
    b.Navigate("http://site.test/long-b.html");
    h.Settle();
    ASSERT_TRUE(AllTranslated(a) && AllTranslated(b));
    alone[0] = TranslatedHtml(a);
    alone[1] = TranslatedHtml(b);
    ASSERT_NE(alone[0].find("BOLD WORDS"), std::string::npos);
  }
  Harness h;
  h.shared.translate.autoTranslate = true;
  Workers workers(h.shared, 2);
  std::mutex m;
  std::condition_variable cv;
  int arrived = 0;
  std::atomic<bool> met{true};
  for (int i = 0; i < 2; ++i)
    workers[i].before = [&, first = true](std::u16string_view) mutable {
      if (first) {
        first = false;
        std::unique_lock lock(m);
        ++arrived;
        cv.notify_all();
        if (!cv.wait_for(lock, std::chrono::seconds(20), [&] { return arrived == 2; })) met = false;
      }
      return Status::kOk;
    };
  BrowserWindow& a = h.NewWindow();
  BrowserWindow& b = h.NewWindow();
  a.Navigate("http://site.test/long-a.html");
  b.Navigate("http://site.test/long-b.html");
  ASSERT_TRUE(PumpUntil(h, [&] { return AllTranslated(a) && AllTranslated(b); }));
  EXPECT_TRUE(met) << "the second window waited for the first";
  EXPECT_EQ(arrived, 2);
  EXPECT_EQ(TranslatedHtml(a), alone[0]);
  EXPECT_EQ(TranslatedHtml(b), alone[1]);
  EXPECT_TRUE(h.translator.calls.empty()) << "a page went to the engine thread";
  EXPECT_FALSE(workers[0].calls.empty());
  EXPECT_FALSE(workers[1].calls.empty());
}

// A switch of direction in one window makes every window's page the source
// again; the next translation of each sends the source's text, on workers
// set to the new direction, and the engine thread's translator (whose
// project the dialogs show) follows at once.
TEST(BrowserWindow, ADirectionSwitchUntranslatesEveryWindowAndTheWorkersFollowIt) {
  struct AllWindows : Harness {
    void DirectionChanged(BrowserWindow&) override {
      for (auto& [id, w] : windows) w->DirectionChanged();
    }
  } h;
  Workers workers(h.shared, 2);
  BrowserWindow& a = h.NewWindow();
  BrowserWindow& b = h.NewWindow();
  a.Navigate("http://site.test/one.html");
  b.Navigate("http://site.test/frames.html");
  h.Settle();
  const std::string source[2] = {PaneHtml(a, 1), PaneHtml(b, 1)};
  a.Translate();
  b.Translate();
  ASSERT_TRUE(PumpUntil(h, [&] { return AllTranslated(a) && AllTranslated(b); }));
  ASSERT_NE(PaneHtml(a, 1).find("FIRST PARAGRAPH"), std::string::npos);
  a.SetDirection(0);
  for (BrowserWindow* w : {&a, &b}) {
    const auto t = Translated(*w);
    EXPECT_TRUE(std::all_of(t.begin(), t.end(), [](int v) { return v == 0; })) << w->id();
  }
  EXPECT_EQ(PaneHtml(a, 1), source[0]);
  EXPECT_EQ(PaneHtml(b, 1), source[1]);
  EXPECT_EQ(h.translator.tuning.InLanguage, 1049);
  EXPECT_EQ(h.translator.tuning.OutLanguage, 1033);
  for (int i = 0; i < 2; ++i) workers[i].calls.clear();
  a.Translate();
  b.Translate();
  ASSERT_TRUE(PumpUntil(h, [&] { return AllTranslated(a) && AllTranslated(b); }));
  int sent = 0;
  for (int i = 0; i < 2; ++i) {
    for (const auto& c : workers[i].calls) {
      ++sent;
      EXPECT_EQ(c.text.find(u"PARAGRAPH"), std::u16string::npos) << "a translation translated again";
      EXPECT_EQ(c.text.find(u"TEXT"), std::u16string::npos) << "a translation translated again";
    }
    if (!workers[i].calls.empty()) {
      EXPECT_EQ(workers[i].tuning.InLanguage, 1049) << i;
      EXPECT_EQ(workers[i].tuning.OutLanguage, 1033) << i;
    }
  }
  EXPECT_GE(sent, 7);
  EXPECT_TRUE(h.translator.calls.empty());
}

// One worker for two windows: the second waits its turn, then translates.
TEST(BrowserWindow, AWindowWaitsForABusyWorker) {
  Harness h;
  h.shared.translate.autoTranslate = true;
  Workers workers(h.shared, 1);
  BrowserWindow& a = h.NewWindow();
  BrowserWindow& b = h.NewWindow();
  a.Navigate("http://site.test/long-a.html");
  ASSERT_TRUE(PumpUntil(h, [&] { return a.translating(); }));
  b.Navigate("http://site.test/one.html");
  ASSERT_TRUE(PumpUntil(h, [&] { return b.State()["waiting"] == true || AllTranslated(a); }));
  if (a.translating()) {
    EXPECT_FALSE(b.translating());
  }
  ASSERT_TRUE(PumpUntil(h, [&] { return AllTranslated(a) && AllTranslated(b); }));
  EXPECT_FALSE(b.State()["waiting"].get<bool>());
  EXPECT_TRUE(h.translator.calls.empty());
}

// Stopping one window's translation leaves the other's running to its end.
TEST(BrowserWindow, StoppingOneWindowLeavesTheOtherTranslating) {
  Harness h;
  h.shared.translate.autoTranslate = true;
  Workers workers(h.shared, 2);
  BrowserWindow& a = h.NewWindow();
  BrowserWindow& b = h.NewWindow();
  std::atomic<int> sent{0};
  // Window a's worker goes slowly, so that the stop finds it running.
  for (int i = 0; i < 2; ++i)
    workers[i].before = [&](std::u16string_view text) {
      if (text.find(u"apples") != std::u16string_view::npos) {
        ++sent;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      return Status::kOk;
    };
  a.Navigate("http://site.test/long-a.html");
  b.Navigate("http://site.test/long-b.html");
  ASSERT_TRUE(PumpUntil(h, [&] { return sent > 3; }));
  a.StopTranslate();
  ASSERT_TRUE(PumpUntil(h, [&] { return !a.translating() && AllTranslated(b); }));
  EXPECT_EQ(Translated(a), (std::vector<int>{0}));
  EXPECT_LT(sent.load(), 120);
  EXPECT_NE(TranslatedHtml(b).find("PEARS"), std::string::npos);
  // A stop asked for before the worker has begun the frame ends it too.
  const int before = sent;
  a.Translate();
  a.StopTranslate();
  ASSERT_TRUE(PumpUntil(h, [&] { return !a.translating(); }));
  EXPECT_EQ(Translated(a), (std::vector<int>{0}));
  EXPECT_EQ(sent.load(), before);
}

// What the panes read while a worker rewrites the page (the changes, the
// frame whole, the state) never meets a write: a read runs only between
// the walk's steps, never while the worker is inside one (every 15th
// paragraph of the first page holds the worker in the engine until the
// engine thread has read, or 100 ms), and every text read is the original
// or its whole translation. Run under the sanitizers, a read that raced a
// write would be reported too.
TEST(BrowserWindow, ReadsDuringATranslationNeverMeetAWrite) {
  Harness h;
  h.shared.translate.autoTranslate = true;
  Workers workers(h.shared, 2);
  std::atomic<bool> inCall{false};
  std::atomic<int> asked{0}, answered{0};
  for (int k = 0; k < 2; ++k)
    workers[k].before = [&, n = 0](std::u16string_view text) mutable {
      if (text.find(u"apples") == std::u16string_view::npos || n++ % 15 != 0) return Status::kOk;
      inCall = true;
      const int mine = ++asked;
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
      while (answered < mine && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      inCall = false;
      return Status::kOk;
    };
  BrowserWindow& a = h.NewWindow();
  BrowserWindow& b = h.NewWindow();
  a.Navigate("http://site.test/long-a.html");
  b.Navigate("http://site.test/long-b.html");
  ASSERT_TRUE(PumpUntil(h, [&] { return a.translating() || AllTranslated(a); }));
  std::set<std::u16string> texts;
  for (const char* page : {"http://site.test/long-a.html", "http://site.test/long-b.html"}) {
    const std::unique_ptr<dom::Document> source = dom::Document::Parse(kSite.at(page));
    for (const dom::Element* e : source->All())
      for (const auto& n : e->children())
        if (n->IsText()) {
          texts.insert(n->data());
          texts.insert(StubTranslator::Capitals(n->data()));
        }
  }
  int reads = 0, whileTranslating = 0, held = 0, insideACall = 0;
  for (int i = 0; i < 400 || (a.translating() && held < 3); ++i) {
    h.loop.Pump();
    if (inCall) {
      const int now = asked;
      ++held;
      a.WithDocuments([&] { insideACall += inCall ? 1 : 0; });
      answered = now;
    }
    for (BrowserWindow* w : {&a, &b}) {
      whileTranslating += w->translating();
      const nlohmann::json changes = w->Changes(w->generation(), 0, w->version() > 50 ? w->version() - 50 : 0);
      for (const auto& c : changes.value("changes", nlohmann::json::array()))
        EXPECT_FALSE(c["html"].get<std::string>().empty());
      (void)w->State();
      const dom::Document* d = w->Document(1, w->generation(), 0);
      ASSERT_NE(d, nullptr);
      ASSERT_TRUE(w->WithDocuments([&] {
        for (const dom::Element* e : d->All())
          for (const auto& n : e->children())
            if (n->IsText() && !n->data().empty()) {
              EXPECT_TRUE(texts.count(n->data()) != 0) << Utf16ToUtf8(n->data());
            }
      }));
      ++reads;
    }
  }
  ASSERT_TRUE(PumpUntil(h, [&] { return AllTranslated(a) && AllTranslated(b); }));
  EXPECT_GE(reads, 800);
  EXPECT_GT(whileTranslating, 0) << "no read came during a translation";
  EXPECT_GT(held, 0) << "no read came while the worker was inside the engine";
  EXPECT_EQ(insideACall, 0) << "a read ran while the worker was inside a step of the walk";
}

TEST(BrowserWindow, ASelectionIsTranslatedAtOnce) {
  Harness h;
  BrowserWindow& w = h.NewWindow();
  std::string out;
  ASSERT_TRUE(w.TranslateText("a selected text", true, &out));
  EXPECT_EQ(out, "A SELECTED TEXT");
  ASSERT_TRUE(w.TranslateText("dropped text", false, &out));
  EXPECT_EQ(out, "DROPPED TEXT");
  EXPECT_FALSE(w.TranslateText("", false, &out));
}

TEST(BrowserWindow, APageThatCannotBeLoadedSaysWhy) {
  Harness h;
  BrowserWindow& w = h.NewWindow();
  w.Navigate("http://site.test/missing.html");
  h.Settle();
  const auto s = w.State();
  EXPECT_NE(s["message"].get<std::string>().find("not found"), std::string::npos);
  EXPECT_NE(w.Document(0, w.generation(), 0)->Html().find("not found"), std::string::npos);
}

// A link inside a frame loads that frame alone, in both panes: its old
// frames leave the lists, its new ones join them, the rest of the page stays
// as it was (translated), and only the new documents are translated.
TEST(BrowserWindow, ALinkInAFrameNavigatesThatFrameAlone) {
  Harness h;
  h.shared.translate.autoTranslate = true;
  BrowserWindow& w = h.NewWindow();
  w.Navigate("http://site.test/frames.html");
  h.Settle();
  ASSERT_EQ(Translated(w), (std::vector<int>{1, 1, 1, 1}));
  const std::uint64_t generation = w.generation();
  const int loads = h.loads;
  h.translator.calls.clear();
  // Frame 1 (a.html, holding c.html) goes to d.html, which holds b.html.
  ASSERT_TRUE(w.NavigateFrame(1, "http://site.test/d.html"));
  h.Settle();
  EXPECT_EQ(h.loads, loads + 1);
  EXPECT_EQ(w.generation(), generation);
  const auto state = w.State();
  ASSERT_EQ(state["frames"].size(), 5u);
  EXPECT_EQ(state["frames"][1]["address"], "http://site.test/d.html");
  EXPECT_GT(state["frames"][1]["serial"].get<int>(), 0);
  EXPECT_TRUE(state["frames"][2]["gone"].get<bool>());  // c.html, inside the old a.html
  EXPECT_EQ(state["frames"][4]["address"], "http://site.test/b.html");
  // The new document points its frame at the frame's new place, in each pane.
  EXPECT_NE(w.Document(0, generation, 1)->Html().find("http://pane.test/0/4"), std::string::npos);
  EXPECT_NE(w.Document(1, generation, 1)->Html().find("FRAME D TEXT"), std::string::npos);
  EXPECT_EQ(h.CallsWith(u"Top text"), 0);
  EXPECT_EQ(h.CallsWith(u"Frame d text"), 1);
  EXPECT_EQ(h.CallsWith(u"Frame b text"), 1);
  // A direction change translates what is shown again from its source,
  // never a frame gone.
  h.translator.calls.clear();
  w.SetDirection(0);
  w.Translate();
  h.Settle();
  EXPECT_EQ(h.CallsWith(u"Frame c text"), 0);
  EXPECT_EQ(h.CallsWith(u"FRAME C TEXT"), 0);
  EXPECT_EQ(h.CallsWith(u"Frame d text"), 1);
  EXPECT_EQ(h.CallsWith(u"FRAME D TEXT"), 0);
  // Frame 0, or a frame the page has not, is the whole window.
  ASSERT_TRUE(w.NavigateFrame(0, "http://site.test/one.html"));
  h.Settle();
  EXPECT_GT(w.generation(), generation);
  EXPECT_EQ(w.State()["frames"].size(), 1u);
}

// The translated pane takes what the translation rewrote since its copy:
// the elements in document order (one inside another comes with it), or
// the frame whole once the frame is done or when the pane is too far back.
TEST(BrowserWindow, ThePaneIsToldWhatChangedSinceItsCopy) {
  Harness h;
  BrowserWindow& w = h.NewWindow();
  w.Navigate("http://site.test/one.html");
  h.Settle();
  const std::uint64_t loaded = w.version();
  nlohmann::json none = w.Changes(w.generation(), 0, loaded);
  EXPECT_FALSE(none.contains("full"));
  EXPECT_TRUE(none["changes"].empty());
  std::vector<std::uint64_t> seen;
  h.WhenSent(u"Third", [&] { seen.push_back(w.version()); });
  w.Translate();
  h.Settle();
  // While the third paragraph was being sent, the first two were written.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_GT(seen[0], loaded);
  // Whole once the frame ended; by elements before it.
  EXPECT_TRUE(w.Changes(w.generation(), 0, seen[0])["full"].get<bool>());
  EXPECT_TRUE(w.Changes(w.generation() + 1, 0, loaded)["full"].get<bool>());
  EXPECT_TRUE(w.Changes(w.generation(), 0, w.version() + 5)["full"].get<bool>());
  // The rewritten elements of a run, by asking in the middle of one.
  h.translator.calls.clear();
  std::vector<nlohmann::json> mid;
  h.WhenSent(u"Third", [&] { mid.push_back(w.Changes(w.generation(), 0, w.version() - 1)); });
  w.SetDirection(0);
  w.Translate();
  h.Settle();
  ASSERT_EQ(mid.size(), 1u);
  ASSERT_FALSE(mid[0].contains("full")) << mid[0].dump();
  ASSERT_EQ(mid[0]["changes"].size(), 1u) << mid[0].dump();
  const auto& c = mid[0]["changes"][0];
  EXPECT_EQ(c["tag"], "p");
  EXPECT_EQ(c["html"].get<std::string>().rfind("<p>", 0), 0u) << c["html"];
  EXPECT_EQ(mid[0]["count"].get<int>(), static_cast<int>(w.Document(1, w.generation(), 0)->All().size()));
}

TEST(FrameList, RowsClampedAndAnEmptyListGetsOneRow) {
  FrameList list;
  EXPECT_EQ(list.FirstUntranslated(), -1);
  EXPECT_EQ(list.Row(3).document, nullptr);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.FirstUntranslated(), 0);
  list.MarkAllTranslated();
  EXPECT_EQ(list.FirstUntranslated(), -1);
  list.Row(-5).translated = 0;
  EXPECT_EQ(list.FirstUntranslated(), 0);
}

TEST(PageLoader, CodingsAndPlainText) {
  EXPECT_EQ(PageAsUtf8("caf\xE9", "text/html; charset=ISO-8859-1"), "caf\xC3\xA9");
  EXPECT_EQ(PageAsUtf8("\xEF\xF0\xE8", "text/html; charset=windows-1251"), "при");
  EXPECT_EQ(PageAsUtf8("<meta charset=\"koi8-r\">\xD0\xD2\xC9", "text/html"), "<meta charset=\"koi8-r\">при");
  EXPECT_EQ(PageAsUtf8("при", "text/html"), "при");
  EXPECT_EQ(PageAsUtf8("bad \xFF byte", "text/html"), "bad \xC3\xBF byte");
  EXPECT_NE(PageAsUtf8("<b>x</b>", "text/plain").find("<pre>&lt;b&gt;x&lt;/b&gt;</pre>"), std::string::npos);
}

TEST(PageLoader, FramesBoundedAndOtherSchemesNeverFetched) {
  std::vector<std::string> fetched;
  auto fetch = [&](const std::string& a) {
    fetched.push_back(a);
    FetchResult r;
    r.ok = true;
    r.address = a;
    r.contentType = "text/html";
    // Every page holds itself twice, and a script address.
    r.body = "<iframe src=\"" + a + "\"></iframe><iframe src=\"" + a +
             "\"></iframe><iframe src=\"javascript:alert(1)\"></iframe><iframe src=\"file:///etc/passwd\"></iframe>";
    return r;
  };
  LoadedPage page = LoadPage("http://loop.test/", fetch, [](int, int f) { return "pane:" + std::to_string(f); });
  EXPECT_LE(static_cast<int>(page.frames.size()), kMaxFrames);
  for (const std::string& a : fetched) EXPECT_EQ(a, "http://loop.test/");
  const std::string top = page.frames[0].translated->Html();
  EXPECT_NE(top.find("about:blank"), std::string::npos);
  EXPECT_EQ(top.find("javascript:"), std::string::npos);
  EXPECT_EQ(top.find("ketrel-frame:"), std::string::npos);
}

TEST(PageLoader, APageAndItsFramesShareOneSizeLimit) {
  // Frames of 6 MB each: the page holds on to at most the limit, whatever
  // number of frames it names; the frames past it say why they are empty.
  const std::string big = "<p>" + std::string(6u << 20, 'x') + "</p>";
  std::size_t given = 0;
  auto fetch = [&](const std::string& a) {
    FetchResult r;
    r.ok = true;
    r.address = a;
    r.contentType = "text/html";
    r.body = a == "http://big.test/"
                 ? "<frameset><frame src=\"1\"><frame src=\"2\"><frame src=\"3\"><frame src=\"4\"></frameset>"
                 : big;
    given += r.body.size();
    return r;
  };
  LoadedPage page = LoadPage("http://big.test/", fetch, [](int, int f) { return "pane:" + std::to_string(f); });
  ASSERT_EQ(page.frames.size(), 5u);
  std::size_t kept = 0;
  for (const LoadedFrame& f : page.frames) kept += f.file->size();
  EXPECT_LE(kept, kMaxPageBytes);
  EXPECT_EQ(page.frames[1].file->size(), big.size());
  EXPECT_EQ(page.frames[2].file->size(), big.size());
  for (int i : {3, 4}) {
    const std::string& shown = *page.frames[static_cast<std::size_t>(i)].html[0];
    EXPECT_NE(shown.find("Кадр не загружен"), std::string::npos) << i;
    EXPECT_NE(shown.find("larger than 16 MB"), std::string::npos) << i;
  }
  EXPECT_GT(given, kMaxPageBytes);  // what the site sent; what is kept stays within the limit
}

}  // namespace
}  // namespace ketrel::browser
