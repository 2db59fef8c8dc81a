/*
 * Runs the bus command code from raw text to its effect on a window. The first test feeds strings
 * to the parser alone, with no program running. The other two go through RunBusCommand against a
 * stubbed App held by the Program fixture, and read the outcome from the answer and from the
 * window's state. That state belongs to the engine, so it is fetched through App::Call, and
 * changes that arrive later are polled for with a time limit.
 */
#include "browser/bus_command.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "browser/app.h"
#include "browser/testing/stub_program.h"

namespace ketrel::browser {
namespace {

using nlohmann::json;

TEST(BusCommand, OnlyWholeCommandsOfTheSetAreTaken) {
  struct Case {
    std::string text;
    bool taken;
    // Also picks the expected action: 0 stands for kOpen, any other number for kTranslate.
    unsigned message;  // 0 for an open command
    // -1 where the caller name has no code. Names match by case, so WORD7 gives 121 and word7
    // gives -1, while the command's own name is taken in either case.
    int caller;
  };
  // The byte rows each fail a different check in CleanUtf8: c3 28 and e2 82 lack a continuation
  // byte, c0 af decodes to 0x2f, below the 0x80 a two-byte form needs, and ed a0 80 decodes to the
  // surrogate 0xd800. The last row is 17 + 8192 + 2 = 8211 bytes, over the limit of 8192.
  const Case cases[] = {
      {"[open(\"http://example.org/a.html\")]", true, 0, -1},
      {"[OPEN(\"example.org\")]", true, 0, -1},
      {"[TranslateWindow(WORD7)]", true, 5202, 121},
      {"[translatefile(WORD7)]", true, 5214, 121},
      {"[TranslateSelection(word7)]", true, 5201, -1},
      {"[TranslateStop()]", true, 5205, -1},
      {"[TranslateClipboard(EXCEL5_32)]", true, 5203, 112},
      // Not whole: the prefix alone, or something after the closing.
      {"[TranslateWindow(", false, 0, 0},
      {"[TranslateWindow(WORD7)]; rm -rf ~", false, 0, 0},
      {"[TranslateWindow(WORD7)][TranslateStop()]", false, 0, 0},
      {"[open(\"http://example.org/\")] extra", false, 0, 0},
      {"[open(\"http://example.org/", false, 0, 0},
      {"[open(\"\")]", false, 0, 0},
      // Not of the set, not one line, not UTF-8.
      {"", false, 0, 0},
      {"[Format(C:)]", false, 0, 0},
      {" [TranslateWindow(WORD7)]", false, 0, 0},
      {"[TranslateWindow(WORD7)]\n", false, 0, 0},
      {"[open(\"http://a.org/\x01\")]", false, 0, 0},
      {"[TranslateWindow(\xc3\x28)]", false, 0, 0},
      {"[TranslateWindow(\xc0\xaf)]", false, 0, 0},
      {"[TranslateWindow(\xed\xa0\x80)]", false, 0, 0},
      {"[TranslateWindow(\xe2\x82)]", false, 0, 0},
      {"[TranslateWindow(" + std::string(kMaxBusCommand, 'W') + ")]", false, 0, 0},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto got = ParseBusCommand(c.text, &why);
    EXPECT_EQ(got.has_value(), c.taken) << c.text;
    // A refused row ends here, so its message and caller columns are never compared.
    if (!got) {
      EXPECT_FALSE(why.empty()) << c.text;
      continue;
    }
    EXPECT_EQ(got->action, c.message == 0 ? zqwin::DdeAction::kOpen : zqwin::DdeAction::kTranslate) << c.text;
    if (c.message != 0) {
      EXPECT_EQ(got->message, c.message) << c.text;
      EXPECT_EQ(got->callerCode, c.caller) << c.text;
    }
  }
  // A caller name in UTF-8 is text like any other.
  EXPECT_TRUE(ParseBusCommand("[TranslateWindow(Редактор)]", nullptr));
}

// The program with a scripted translator and a one-page site in memory.
struct Program {
  // Declared before app, which is built from it, so the directory is also destroyed after app.
  platform::test_support::TempDir dir;
  App app{test_support::StubOptions(dir, [](const std::string& a) {
    return test_support::HtmlAnswer(
        a, a == "http://site.test/page.html" || a == "http://site.test/other.html",
        "<html><head><title>Page</title></head><body><p>Some text.</p><p>More text.</p></body></html>");
  })};
  // Runs before the members are destroyed, so the engine is shut down while app and dir still
  // exist.
  ~Program() { app.Shutdown(); }

  // Gives a null json when no window has that id; WaitFor relies on this to tell a missing window
  // from one not ready yet.
  json State(int w) {
    return app.Call([&] {
      BrowserWindow* x = app.Find(w);
      return x ? x->State() : json();
    });
  }
  // Waits (bounded) until the window's state satisfies `done`.
  template <class F>
  json WaitFor(int w, F done) {
    json s;
    // At most 500 sleeps of 10 ms, about 5 seconds. On a timeout the last state is returned all
    // the same, so the caller's own EXPECT has to catch it.
    for (int i = 0; i < 500; ++i) {
      s = State(w);
      if (!s.is_null() && done(s)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return s;
  }
};

TEST(BusCommand, OpenAndTranslateActOnTheNewestWindow) {
  Program p;
  const int first = p.app.Call([&] { return p.app.NewWindow(); });
  const int second = p.app.Call([&] { return p.app.NewWindow(); });

  BusAnswer a = RunBusCommand(p.app, "[open(\"site.test/page.html\")]");
  EXPECT_EQ(a.failure, BusFailure::kNone) << a.message;
  EXPECT_TRUE(a.done);
  EXPECT_EQ(a.window, second);
  // Done only means the navigation was accepted; the page loads afterwards, so the state is polled
  // until ready.
  json s = p.WaitFor(second, [](const json& x) { return x["ready"] == true; });
  EXPECT_EQ(s["address"], "http://site.test/page.html");
  EXPECT_EQ(p.State(first)["address"], "");

  a = RunBusCommand(p.app, "[TranslateWindow(WORD7)]");
  EXPECT_EQ(a.failure, BusFailure::kNone) << a.message;
  EXPECT_TRUE(a.done);
  // Checks for an empty frame list first, since frames[0] may not exist yet.
  s = p.WaitFor(second, [](const json& x) { return !x["frames"].empty() && x["frames"][0]["translated"] == 1; });
  EXPECT_EQ(s["frames"][0]["translated"], 1);
  EXPECT_EQ(RunBusCommand(p.app, "[TranslateStop(WORD7)]").failure, BusFailure::kNone);

  // Once the newest window has closed, the one before it is acted on.
  p.app.Call([&] { return p.app.Find(second)->Close(); });
  a = RunBusCommand(p.app, "[open(\"http://site.test/other.html\")]");
  EXPECT_EQ(a.window, first);
  EXPECT_EQ(p.WaitFor(first, [](const json& x) { return x["ready"] == true; })["address"],
            "http://site.test/other.html");
}

TEST(BusCommand, RefusalsNameTheirReason) {
  Program p;
  // Without a window: an open command is kept for the first window, a
  // translation has nothing to act on.
  BusAnswer a = RunBusCommand(p.app, "[open(\"http://site.test/page.html\")]");
  EXPECT_EQ(a.failure, BusFailure::kNone);
  EXPECT_EQ(p.app.Call([&] { return p.app.shared().startAddress; }), "http://site.test/page.html");
  EXPECT_EQ(RunBusCommand(p.app, "[TranslateWindow(WORD7)]").failure, BusFailure::kNoWindow);

  // The translate rows need an open window: without one they would end in kNoWindow before
  // reaching kNotSupported.
  p.app.Call([&] { return p.app.NewWindow(); });
  const struct {
    const char* text;
    BusFailure failure;
  } cases[] = {
      {"[open(\"file:///etc/passwd\")]", BusFailure::kBadAddress},
      {"[open(\"C:\\doc\\letter.txt\")]", BusFailure::kBadAddress},
      {"[open(\"javascript:alert(1)\")]", BusFailure::kBadAddress},
      {"[open(\"/etc/passwd\")]", BusFailure::kBadAddress},
      {"[open(\"~/letter.html\")]", BusFailure::kBadAddress},
      {"[open(\"../letter.html\")]", BusFailure::kBadAddress},
      {"[open(\"c:/doc/letter.txt\")]", BusFailure::kBadAddress},
      {"[TranslateSelection(WORD7)]", BusFailure::kNotSupported},
      {"[TranslateClipboard(WORD7)]", BusFailure::kNotSupported},
      {"[TranslateFile(WORD7)]", BusFailure::kNotSupported},
      {"[TranslateWindow(WORD7)] $(touch x)", BusFailure::kMalformed},
  };
  // Bad addresses are turned down before any window is used. LooksLocal catches the backslash, the
  // leading "/", "~" or ".", and the drive letter in "c:/doc/letter.txt".
  for (const auto& c : cases) {
    a = RunBusCommand(p.app, c.text);
    EXPECT_EQ(a.failure, c.failure) << c.text;
    EXPECT_FALSE(a.done) << c.text;
    EXPECT_FALSE(a.message.empty()) << c.text;
  }
  // None of the refused commands may have navigated the window, the first one opened and so number
  // 1.
  EXPECT_EQ(p.State(1)["address"], "");
}

}  // namespace
}  // namespace ketrel::browser
