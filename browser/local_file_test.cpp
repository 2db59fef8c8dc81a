// A local page is read only when the user chose it through the file chooser.

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "browser/app.h"
#include "browser/testing/stub_program.h"

namespace ketrel::browser {
namespace {

using nlohmann::json;

// Loads one address before and after AllowLocalFile, so that call is all that separates the
// refusal from the success, then tries a second file directly and by way of "..".
TEST(LocalFile, OnlyTheChosenFileIsRead) {
  platform::test_support::TempDir dir;
  std::ofstream(dir / "chosen.html") << "<html><head><title>Chosen</title></head><body><p>Mine.</p>"
                                        "<iframe src=\"other.html\"></iframe></body></html>";
  // This file really exists, so a refusal below can't be put down to a missing file.
  std::ofstream(dir / "other.html") << "<p>Other.</p>";
  App app(test_support::StubOptions(dir, test_support::Offline));
  const int id = app.Call([&] { return app.NewWindow(); });
  // Polls up to 200 times, 10 ms apart, so about two seconds; after that the last state is
  // returned even if still loading, and the expectations fail instead of the test hanging.
  auto load = [&](const std::string& address) {
    app.Call([&] { return app.Find(id)->Navigate(address); });
    json s;
    for (int i = 0; i < 200; ++i) {
      s = app.Call([&] { return app.Find(id)->State(); });
      if (!s["loading"].get<bool>()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return s;
  };
  const std::string chosen = "file://" + (dir / "chosen.html");
  const std::string refused = "a local file is opened only through Open";
  json s = load(chosen);
  EXPECT_NE(s["message"].get<std::string>().find(refused), std::string::npos) << "not chosen yet";
  app.AllowLocalFile(dir / "chosen.html");
  s = load(chosen);
  EXPECT_EQ(s["title"], "Chosen");
  // Its frame names another local file: not read.
  ASSERT_EQ(s["frames"].size(), 1u);
  EXPECT_NE(load("file://" + (dir / "other.html"))["message"].get<std::string>().find(refused), std::string::npos);
  // The path starts with the chosen file's full name but resolves to other.html, so comparing
  // prefixes alone would let it through.
  EXPECT_NE(load("file://" + (dir / "chosen.html/../other.html"))["message"].get<std::string>().find(refused),
            std::string::npos);
  app.Shutdown();
}

}  // namespace
}  // namespace ketrel::browser
