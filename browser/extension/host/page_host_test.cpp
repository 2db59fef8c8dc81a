// The host's requests over the browser page control, with a scripted
// translator: the settings and the direction shared with webket98, a page
// translated with its progress and its edits, Stop, and a selection with
// its limit and its two alerts.

#include "browser/extension/host/page_host.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "controls/pagectl/testing/stub_translator.h"
#include "platform/test_temp_dir.h"

namespace {

using ketrel::pagehost::PageHost;
using ketrel::pagectl::test_support::StubTranslator;
using nlohmann::json;

struct Host {
  platform::test_support::TempDir dir;
  platform::SettingsStore store = platform::SettingsStore::AtPath(dir.path() + "/webket98.ini");
  platform::HostLoop loop;
  bool engine = true;
  int made = 0;
  // Called before each paragraph the translator is given, and as the
  // engine is made (it loads for seconds in the real host).
  std::function<void()> onParagraph;
  std::function<void()> onMake;
  std::vector<json> sent;
  // Told of each message sent, from the loop's thread.
  std::function<void(const json&)> onSend;
  PageHost host{loop, store,
                [this]() -> std::unique_ptr<ketrel::ITranslator> {
                  if (!engine) return nullptr;
                  if (onMake) onMake();
                  ++made;
                  auto t = std::make_unique<StubTranslator>();
                  t->before = [this](std::u16string_view) {
                    if (onParagraph) onParagraph();
                    return ketrel::Status::kOk;
                  };
                  return t;
                },
                dir.path() + "/", [this](const json& m) {
                  sent.push_back(m);
                  if (onSend) onSend(m);
                }};

  std::vector<std::string> Types() const {
    std::vector<std::string> out;
    for (const json& m : sent) out.push_back(m["type"].get<std::string>());
    return out;
  }
  const json* Last(const std::string& type) const {
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
      if ((*it)["type"] == type) return &*it;
    return nullptr;
  }
};

json Page() {
  return json::parse(R"([0, "html", "h", [], [[1, "body", "h", [], [[2, "p", "h", [], ["The cat sleeps."]],
                          [3, "p", "h", [], ["Run ", [4, "code", "h", [], ["ls"]], " now."]]]]]])");
}

TEST(PageHostTest, SettingsAndTheDirectionAreWebket98s) {
  Host h;
  h.host.Handle({{"type", "settings"}});
  ASSERT_EQ(h.Types(), std::vector<std::string>{"settings"});
  EXPECT_EQ(h.sent[0]["in"], 1033);
  EXPECT_EQ(h.sent[0]["out"], 1049);
  h.host.Handle({{"type", "direction"}, {"toRussian", 1031}});
  EXPECT_EQ((*h.Last("settings"))["in"], 1031);
  EXPECT_EQ(h.store.GetNumber("Translate", "InLanguage", 0), 1031);
  h.host.Handle({{"type", "direction"}, {"fromRussian", 1036}});
  EXPECT_EQ((*h.Last("settings"))["in"], 1049);
  EXPECT_EQ((*h.Last("settings"))["out"], 1036);
  // A language the engine has no pair with is refused, and nothing written.
  h.host.Handle({{"type", "direction"}, {"toRussian", 1049}});
  h.host.Handle({{"type", "direction"}, {"fromRussian", "1033"}});
  EXPECT_EQ(h.store.GetNumber("Translate", "OutLanguage", 0), 1036);
  EXPECT_EQ(h.Types().size(), 7u);
  EXPECT_NE(h.Last("error"), nullptr);
}

TEST(PageHostTest, APageIsTranslatedWithProgressAndItsEdits) {
  Host h;
  h.host.Handle({{"type", "translatePage"}, {"page", Page()}});
  const std::vector<std::string> types = h.Types();
  ASSERT_FALSE(types.empty());
  EXPECT_EQ(types.front(), "dialog");
  EXPECT_EQ(types.back(), "done");
  // The dialog opens, shows progress, and closes.
  EXPECT_EQ(h.sent.front()["open"], true);
  const json* closed = h.Last("dialog");
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ((*closed)["open"], false);
  const json* edits = h.Last("edits");
  ASSERT_NE(edits, nullptr);
  EXPECT_EQ((*edits)["last"], true);
  const json e = json::parse((*edits)["part"].get<std::string>());
  std::string all = e.dump();
  EXPECT_NE(all.find("THE CAT SLEEPS."), std::string::npos) << all;
  // The code element is moved back into place by number, its text never sent.
  EXPECT_EQ(all.find("\"ls\""), std::string::npos) << all;
  EXPECT_EQ(h.made, 1);
  // Without the engine, the user is told why.
  Host n;
  n.engine = false;
  n.host.Handle({{"type", "translatePage"}, {"page", Page()}});
  ASSERT_NE(n.Last("error"), nullptr);
  EXPECT_NE((*n.Last("error"))["text"].get<std::string>().find("engine"), std::string::npos);
  EXPECT_EQ(n.Types().back(), "done");
}

TEST(PageHostTest, StopEndsThePageAtItsNextCheckPoint) {
  Host h;
  json body = json::array();
  for (int i = 0; i < 200; ++i) body.push_back(json::array({10 + i, "p", "h", json::array(), json::array({"The cat sleeps."})}));
  const json page = json::array({0, "html", "h", json::array(), json::array({json::array({1, "body", "h", json::array(), body})})});
  // The Stop comes as the reader thread brings it, posted to the loop while
  // the first paragraph is translated: the next check point takes it.
  int paragraphs = 0;
  h.onParagraph = [&] {
    if (++paragraphs == 1) h.loop.Post([&] { h.host.Stop(); });
  };
  h.host.Handle({{"type", "translatePage"}, {"page", page}});
  ASSERT_NE(h.Last("done"), nullptr);
  EXPECT_EQ((*h.Last("done"))["stopped"], true);
  EXPECT_LT(paragraphs, 5);
}

json LongPage() {
  json body = json::array();
  for (int i = 0; i < 200; ++i) body.push_back(json::array({10 + i, "p", "h", json::array(), json::array({"The cat sleeps."})}));
  return json::array({0, "html", "h", json::array(), json::array({json::array({1, "body", "h", json::array(), body})})});
}

// The browser's side of the host's standard input, scripted.
struct Peer {
  Peer() { EXPECT_EQ(pipe(fd), 0); }
  ~Peer() {
    Close();
    ::close(fd[0]);
  }
  void Frame(const std::string& body, std::uint32_t length) {
    const std::string bytes = std::string(reinterpret_cast<const char*>(&length), sizeof length) + body;
    EXPECT_EQ(write(fd[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void Send(const json& m) {
    const std::string text = m.dump();
    Frame(text, static_cast<std::uint32_t>(text.size()));
  }
  void Close() {
    if (fd[1] >= 0) ::close(fd[1]);
    fd[1] = -1;
  }
  int fd[2] = {-1, -1};
};

// Something the browser's side waits for, at most a few seconds (so that a
// host that never gets there fails the test rather than hanging it).
struct Signal {
  void Set() {
    std::lock_guard<std::mutex> lock(m);
    set = true;
    cv.notify_all();
  }
  void Wait() {
    std::unique_lock<std::mutex> lock(m);
    cv.wait_for(lock, std::chrono::seconds(20), [&] { return set; });
  }
  std::mutex m;
  std::condition_variable cv;
  bool set = false;
};

// Served over a pipe as the browser runs the host: a Stop, or the input
// closed, that comes right behind the page, while the engine still loads
// and before the run has begun, stops the page before its first paragraph
// (it used to be posted ahead of the run, find nothing running and be
// lost, and the whole page was translated). A Stop that comes before a
// page leaves that page alone.
TEST(PageHostTest, AStopOrTheEndOfInputRightAfterThePageStopsIt) {
  enum Script { kStopAfter, kCloseAfter, kStopBefore };
  for (const Script script : {kStopAfter, kCloseAfter, kStopBefore}) {
    Host h;
    Peer peer;
    int paragraphs = 0;
    h.onParagraph = [&] { ++paragraphs; };
    // The engine loads until the reader has read what came after the page.
    if (script != kStopBefore)
      h.onMake = [&] {
        for (int i = 0; i < 10000 && !h.host.StopAsked(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      };
    Signal done;
    h.onSend = [&](const json& message) {
      if (message["type"] == "done") done.Set();
    };
    std::thread browser([&] {
      if (script == kStopBefore) peer.Send({{"type", "stop"}});
      peer.Send({{"type", "translatePage"}, {"page", LongPage()}});
      if (script == kStopAfter) peer.Send({{"type", "stop"}});
      // The browser keeps its side open until the request is done, unless
      // it closes it.
      if (script != kCloseAfter) done.Wait();
      peer.Close();
    });
    ketrel::pagehost::Serve(h.loop, h.host, peer.fd[0]);
    browser.join();
    ASSERT_NE(h.Last("done"), nullptr) << script;
    // The edits of what was translated (the stub writes capitals).
    std::string edits;
    for (const json& m : h.sent)
      if (m["type"] == "edits") edits += m["part"].get<std::string>();
    if (script == kStopBefore) {
      EXPECT_EQ((*h.Last("done"))["stopped"], false);
      EXPECT_NE(edits.find("THE CAT SLEEPS."), std::string::npos);
      continue;
    }
    EXPECT_EQ((*h.Last("done"))["stopped"], true) << script;
    EXPECT_EQ(paragraphs, 0) << script;
    EXPECT_EQ(edits.find("THE CAT SLEEPS."), std::string::npos) << script;
  }
}

// A message longer than the host takes is refused by its length alone:
// the host neither waits for its bytes nor keeps room for them, and ends.
TEST(PageHostTest, AMessageTooLargeIsRefusedBeforeItIsRead) {
  Host h;
  Peer peer;
  // 48 MB announced, none of it sent; the browser keeps its side open
  // until the host has ended.
  peer.Frame("", 48u << 20);
  Signal served;
  std::thread browser([&] {
    served.Wait();
    peer.Close();
  });
  ketrel::pagehost::Serve(h.loop, h.host, peer.fd[0]);
  served.Set();
  browser.join();
  ASSERT_NE(h.Last("error"), nullptr);
  EXPECT_EQ((*h.Last("error"))["text"], "the page is too large to be read");
  EXPECT_EQ(h.Types().back(), "done");
}

TEST(PageHostTest, ASelectionHasItsLimitAndItsTwoAlerts) {
  struct Case {
    std::string kind;
    std::u16string text;
    const char* answer;  // the message type answered before done
    const char* content;
  } cases[] = {
      {"text", u"The cat sleeps.", "selection", "THE CAT SLEEPS."},
      {"text", std::u16string(4999, u'a'), "selection", ""},
      {"text", std::u16string(5000, u'a'), "alert", "Выделен слишком большой участок текста"},
      {"empty", u"", "alert", "В выделенном фрагменте текст отсутствует"},
      {"text", u"", "alert", "В выделенном фрагменте текст отсутствует"},
  };
  for (const Case& c : cases) {
    Host h;
    h.host.Handle({{"type", "translateSelection"},
                   {"selection", {{"kind", c.kind}, {"text", dom::ToUtf8(c.text)}}}});
    const std::vector<std::string> types = h.Types();
    ASSERT_EQ(types.size(), 2u) << c.answer;
    EXPECT_EQ(types[0], c.answer);
    EXPECT_EQ(types[1], "done");
    EXPECT_NE(h.sent[0]["text"].get<std::string>().find(c.content), std::string::npos) << c.content;
    if (types[0] == "selection") {
      EXPECT_EQ(h.sent[0]["caption"], "Ketrel 98 Internet");
    }
  }
  // Nothing selected: the page goes whole.
  Host w;
  w.host.Handle({{"type", "translateSelection"}, {"selection", {{"kind", "none"}}}, {"page", Page()}});
  EXPECT_NE(w.Last("edits"), nullptr);
  // What is not a request is answered with an error, never a crash.
  Host b;
  b.host.Handle({{"type", "translateSelection"}, {"selection", "all"}});
  b.host.Handle({{"type", 7}});
  b.host.Handle({{"type", "translatePage"}, {"page", {{"not", "a tree"}}}});
  EXPECT_NE(b.Last("error"), nullptr);
}

}  // namespace
