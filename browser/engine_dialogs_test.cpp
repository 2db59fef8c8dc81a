#include "browser/engine_dialogs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>

#include "browser/app.h"
#include "browser/testing/stub_program.h"

namespace ketrel::browser {
namespace {

using nlohmann::json;

struct Program {
  platform::test_support::TempDir dir;
  // The user's dictionaries are looked for in the configuration folder.
  struct ConfigHome {
    explicit ConfigHome(const std::string& path) {
      const char* old = std::getenv("XDG_CONFIG_HOME");
      had = old != nullptr;
      if (had) before = old;
      setenv("XDG_CONFIG_HOME", path.c_str(), 1);
      std::filesystem::create_directories(path + "/ketrel");
    }
    ~ConfigHome() {
      if (had) setenv("XDG_CONFIG_HOME", before.c_str(), 1);
      else unsetenv("XDG_CONFIG_HOME");
    }
    bool had = false;
    std::string before;
  } config{dir.path()};
  App app{[this] {
    App::Options o = test_support::StubOptions(dir, test_support::Offline);
    o.chooserRoot = dir.path();
    return o;
  }()};
  ~Program() { app.Shutdown(); }
};

// The engine asks for a dictionary file in the middle of its work: the
// window's state lists the chooser, the page's events reach it through the
// nested pump, and the engine goes on with the file chosen.
TEST(EngineDialogs, ADictionaryFileIsChosenInTheWindowsPageWhileTheEngineWaits) {
  Program p;
  std::ofstream(p.dir / "ketrel/user.dic") << "x";
  std::ofstream(p.dir / "ketrel/notes.txt") << "x";
  const int window = p.app.Call([&] { return p.app.NewWindow(); });
  std::promise<std::string> answer;
  p.app.loop().Post([&] { answer.set_value(zqwin::CurrentDialogHost()->ChooseDictionaryFile()); });
  int chooser = 0;
  for (int i = 0; i < 200 && chooser == 0; ++i) {
    std::uint64_t seq = 0;
    std::vector<std::pair<int, std::string>> states;
    if (p.app.NextState(window, 0, std::chrono::milliseconds(50), &seq, &states)) {
      json dialogs = json::parse(states[0].second)["dialogs"];
      if (!dialogs.empty()) chooser = dialogs[0]["id"];
    }
  }
  ASSERT_NE(chooser, 0) << "the window's state lists the chooser";
  // The engine thread still serves the page meanwhile.
  json s = p.app.Call([&] { return p.app.dialogs().State(chooser); });
  EXPECT_EQ(s["controls"][1]["items"], json::array({"user.dic"}));
  p.app.Call([&] { return p.app.dialogs().Event(chooser, 11, "select", "user.dic"); });
  s = p.app.Call([&] { return p.app.dialogs().Event(chooser, zqwin::kIdOk, "click", ""); });
  EXPECT_EQ(s["state"], "ok");
  EXPECT_EQ(answer.get_future().get(), (std::filesystem::path(p.dir.path()) / "ketrel" / "user.dic").string());
  EXPECT_TRUE(p.app.Call([&] { return p.app.dialogs().EngineDialogs(window); }).empty());
}

TEST(EngineDialogs, WithoutAWindowOrARegisteredSheetNothingOpens) {
  Program p;
  EXPECT_EQ(p.app.Call([] { return zqwin::CurrentDialogHost()->ChooseDictionaryFile(); }), "");
  p.app.Call([&] { return p.app.NewWindow(); });
  // No word editor is registered: the engine gets "cancelled" at once.
  EXPECT_EQ(p.app.Call([] { return zqwin::CurrentDialogHost()->RunWordEditor(0, "text", 1).confirmed; }), 0);
  EXPECT_EQ(p.app.Call([&] { return p.app.dialogs().OpenCount(); }), 0u);
}

// A program that stops while a sheet is open cancels it and ends.
TEST(EngineDialogs, AnOpenSheetDoesNotHoldTheProgram) {
  auto p = std::make_unique<Program>();
  p->app.Call([&] { return p->app.NewWindow(); });
  std::promise<std::string> answer;
  p->app.loop().Post([&] { answer.set_value(zqwin::CurrentDialogHost()->ChooseDictionaryFile()); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  p.reset();
  EXPECT_EQ(answer.get_future().get(), "");
}

}  // namespace
}  // namespace ketrel::browser
