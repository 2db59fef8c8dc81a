#include "browser/page_files.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "browser/web_server.h"
#include "browser/testing/stub_program.h"
#include "platform/fs.h"
#include "platform/test_env.h"

namespace ketrel::browser {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The page's own head and tail are written in ways our serialiser would
// not write them: a copy must keep them byte for byte.
const std::string kPage =
    "<!DOCTYPE html>\n<HTML>\n<head >\n<!-- kept --><title>Letter</title>\n<meta charset=utf-8></head>\n"
    "<body class=\"letter\"><p>dear friend</p><iframe src=\"frame.html\"></iframe></body >\n"
    "<!-- tail kept --></HTML>\n";

const std::map<std::string, std::string> kSite = {
    {"http://site.test/dir/letter%20one.html", kPage},
    {"http://site.test/dir/frame.html", "<html><body><p>in the frame</p></body></html>"},
    {"http://site.test/a%3Btouch%20pwned%24(id)%60id%60.html", "<html><body><p>shell words</p></body></html>"},
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The program served on loopback ports, its home folder a fresh one.
struct Served {
  platform::test_support::TempDir dir;
  platform::test_support::TempDir home;
  platform::test_support::ScopedEnv homeEnv{"HOME", home.path().c_str()};
  platform::test_support::ScopedEnv tmpEnv{"TMPDIR", dir.path().c_str()};
  App app{test_support::StubOptions(dir, test_support::SiteFetcher(kSite))};
  WebServer server{app, test_support::kToken};
  int window = 0;

  Served() {
    EXPECT_TRUE(server.Start());
    window = app.Call([this] { return app.NewWindow(); });
  }
  ~Served() {
    app.Shutdown();
    server.Stop();
  }
  json Post(const std::string& path, json body, int* status = nullptr) {
    body["window"] = window;
    auto r = test_support::SessionClient(server).Post(path.c_str(), body.dump(), "application/json");
    if (status) *status = r ? r->status : -1;
    return r ? json::parse(r->body, nullptr, false) : json();
  }
  json State() {
    return app.Call([this] { return app.Find(window)->State(); });
  }
  // Opens the address and translates the page (all its frames).
  void OpenTranslated(const std::string& address) {
    app.Call([&] { return app.Find(window)->Navigate(address); });
    for (int i = 0; i < 500 && State()["ready"] != true; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    app.Call([&] { app.Find(window)->Translate(); });
    auto done = [&] {
      const json s = State();
      if (s["translating"] == true || s["frames"].empty()) return false;
      for (const json& f : s["frames"])
        if (f["translated"] != 1) return false;
      return true;
    };
    for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(done());
  }
};

TEST(PageFiles, TheCopyKeepsThePagesHeadAndTailAroundTheShownBody) {
  Served s;
  s.OpenTranslated("http://site.test/dir/letter%20one.html");
  for (bool translated : {true, false}) {
    std::string why;
    const std::optional<PageCopy> copy =
        s.app.Call([&] { return MakePageCopy(*s.app.Find(s.window), translated, &why); });
    ASSERT_TRUE(copy) << why;
    // The translation's name says it is one (here, Russian).
    EXPECT_EQ(copy->name, translated ? "letter one.ru.html" : "letter one.html");
    const std::string& h = copy->html;
    // Head and tail as they stand in the page file, with no mark before
    // them; a translation has its title translated.
    EXPECT_EQ(h.find(std::string("<!DOCTYPE html>\n<HTML>\n<head >\n<!-- kept --><title>") +
                     (translated ? "LETTER" : "Letter") + "</title>\n<meta charset=utf-8></head>\n<body"),
              0u)
        << h;
    EXPECT_NE(h.find("</body>\n<!-- tail kept --></HTML>\n"), std::string::npos) << h;
    EXPECT_NE(h.find(translated ? "DEAR FRIEND" : "dear friend"), std::string::npos) << h;
    EXPECT_NE(h.find("class=\"letter\""), std::string::npos) << h;
    // The frame names its own address again: neither our server nor its
    // token goes into a file.
    EXPECT_NE(h.find("src=\"http://site.test/dir/frame.html\""), std::string::npos) << h;
    EXPECT_EQ(h.find("127.0.0."), std::string::npos) << h;
    EXPECT_EQ(h.find(s.server.token()), std::string::npos) << h;
  }
}

TEST(PageFiles, TheCopySaysUtf8WhereThePageNamedItsOwnCoding) {
  // Pages held in UTF-8 whatever their site sent: the copy's head says so,
  // in place of the coding the page file named, or first in the head.
  const struct {
    const char* head;
    const char* copied;
  } cases[] = {
      {"<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"><title>Old</title></head>",
       "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><title>OLD</title></head>"},
      {"<head><META CHARSET='koi8-r'><title>Old</title></head>", "<head><META CHARSET='utf-8'><title>OLD</title></head>"},
      {"<head><title>Old &amp; new</title></head>", "<head><meta charset=\"utf-8\"><title>OLD &amp; NEW</title></head>"},
  };
  for (const auto& c : cases) {
    std::map<std::string, std::string> site = {
        {"http://site.test/old.html", std::string("<html>") + c.head + "<body><p>text</p></body></html>"}};
    platform::test_support::TempDir dir;
    App app{test_support::StubOptions(dir, test_support::SiteFetcher(site))};
    const int w = app.Call([&] { return app.NewWindow(); });
    app.Call([&] { return app.Find(w)->Navigate("http://site.test/old.html"); });
    auto state = [&] { return app.Call([&] { return app.Find(w)->State(); }); };
    for (int i = 0; i < 500 && state()["ready"] != true; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    app.Call([&] { app.Find(w)->Translate(); });
    for (int i = 0; i < 500 && (state()["translating"] == true || state()["frames"][0]["translated"] != 1); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string why;
    const std::optional<PageCopy> copy = app.Call([&] { return MakePageCopy(*app.Find(w), true, &why); });
    ASSERT_TRUE(copy) << why;
    EXPECT_EQ(copy->html.rfind(std::string("<html>") + c.copied + "<body>", 0), 0u) << copy->html;
    app.Shutdown();
  }
}

TEST(PageFiles, NoCopyWithoutALoadedPage) {
  Served s;
  std::string why;
  EXPECT_FALSE(s.app.Call([&] { return MakePageCopy(*s.app.Find(s.window), true, &why); }));
  EXPECT_FALSE(why.empty());
  int status = 0;
  s.Post("/api/pagefiles/save", {{"name", "x.html"}}, &status);
  EXPECT_EQ(status, 409);
  s.Post("/api/pagefiles/edit", json::object(), &status);
  EXPECT_EQ(status, 409);
}

TEST(PageFiles, CopyNamesAreBaseNamesInUtf8) {
  const struct {
    const char* address;
    const char* name;
  } cases[] = {
      {"http://site.test/dir/letter%20one.html?x=1#top", "letter one.html"},
      {"http://site.test/%D0%BF%D0%B8%D1%81%D1%8C%D0%BC%D0%BE.html", "письмо.html"},
      {"http://site.test/dir/..%2F..%2Fescape.html", "escape.html"},
      {"http://site.test/bad%FF.html", "page.html"},
      {"http://site.test/dir/", "page.html"},
      {"http://site.test/dir/%2E%2E", "page.html"},
  };
  for (const auto& c : cases) EXPECT_EQ(CopyName(c.address), c.name) << c.address;
}

// A translation is offered under a name that says so, in its language.
TEST(PageFiles, TranslationNamesSayTheLanguage) {
  const struct {
    const char* copy;
    const char* language;
    const char* name;
  } cases[] = {
      {"index.html", "ru", "index.ru.html"},   {"basic-defs.en.html", "ru", "basic-defs.ru.html"},
      {"Seite.DE.htm", "ru", "Seite.ru.htm"},  {"page", "de", "page.de"},
      {"page.html", "fr", "page.fr.html"},     {".en.html", "ru", ".en.ru.html"},
  };
  for (const auto& c : cases) EXPECT_EQ(TranslationName(c.copy, c.language), c.name) << c.copy;
}

TEST(PageFiles, EditorFileNamesEndInHtml) {
  EXPECT_EQ(EditorFileName("letter.html"), "letter.html");
  EXPECT_EQ(EditorFileName("LETTER.HTM"), "LETTER.HTM");
  EXPECT_EQ(EditorFileName("index.php"), "index.php.html");
  EXPECT_EQ(EditorFileName("page"), "page.html");
}

TEST(PageFiles, SavingTakesBaseNamesInTheChoosersFolderOnly) {
  Served s;
  fs::create_directory(s.home / "Documents");
  s.OpenTranslated("http://site.test/dir/letter%20one.html");

  json listing = s.Post("/api/pagefiles/folder", json::object());
  EXPECT_EQ(listing["folder"], "~");
  // The translation is offered under a name that says so; the source as it is.
  EXPECT_EQ(listing["name"], "letter one.ru.html");
  EXPECT_EQ(s.Post("/api/pagefiles/folder", {{"translated", false}})["name"], "letter one.html");
  ASSERT_EQ(listing["entries"].size(), 1u);
  EXPECT_EQ(listing["entries"][0]["name"], "Documents");
  // Up from the root stays at the root; ".." is no folder to enter.
  EXPECT_EQ(s.Post("/api/pagefiles/folder", {{"up", true}})["folder"], "~");
  EXPECT_EQ(s.Post("/api/pagefiles/folder", {{"enter", ".."}})["folder"], "~");
  EXPECT_EQ(s.Post("/api/pagefiles/folder", {{"enter", "Documents"}})["folder"], "~/Documents");

  // A path from the page is reduced to its base name in the chosen folder.
  json saved = s.Post("/api/pagefiles/save", {{"name", "../../escape.html"}, {"translated", true}});
  EXPECT_EQ(saved["ok"], true) << saved;
  EXPECT_EQ(saved["file"], "~/Documents/escape.html");
  EXPECT_NE(ReadFile(s.home / "Documents/escape.html").find("DEAR FRIEND"), std::string::npos);
  EXPECT_FALSE(fs::exists(fs::path(s.home.path()).parent_path() / "escape.html"));

  // An existing file is replaced only when asked again.
  EXPECT_EQ(s.Post("/api/pagefiles/save", {{"name", "escape.html"}, {"translated", false}})["exists"], true);
  EXPECT_NE(ReadFile(s.home / "Documents/escape.html").find("DEAR FRIEND"), std::string::npos);
  EXPECT_EQ(s.Post("/api/pagefiles/save", {{"name", "escape.html"}, {"translated", false}, {"replace", true}})["ok"],
            true);
  EXPECT_NE(ReadFile(s.home / "Documents/escape.html").find("dear friend"), std::string::npos);

  for (const char* name : {"", ".", "..", "dir/..", "bad\nname.html"}) {
    int status = 0;
    s.Post("/api/pagefiles/save", {{"name", name}}, &status);
    EXPECT_EQ(status, 400) << name;
  }
  int status = 0;
  s.Post("/api/pagefiles/save", {{"name", 7}}, &status);
  EXPECT_EQ(status, 400);
  httplib::Client c("127.0.0.1", s.server.uiPort());
  auto r = c.Post("/api/pagefiles/save", "{\"window\":1,\"name\":\"x.html\"}", "application/json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 403);  // no session
}

TEST(PageFiles, SavingOverAFileOnAFullDiskKeepsTheOldFileAndSaysSo) {
  Served s;
  s.OpenTranslated("http://site.test/dir/letter%20one.html");
  s.Post("/api/pagefiles/folder", json::object());
  const std::string old = "<html><body>the page saved last week, whole</body></html>";
  std::ofstream(s.home / "letter.html", std::ios::binary) << old;
  // The disk fills up a few bytes into the new copy (and, the second time,
  // before its first byte).
  for (long long room : {100LL, 0LL}) {
    int status = 0;
    json answer;
    {
      platform::ScopedFullDisk full(room);
      answer = s.Post("/api/pagefiles/save", {{"name", "letter.html"}, {"replace", true}}, &status);
    }
    EXPECT_EQ(status, 500) << answer;
    const std::string error = answer.value("error", "");
    EXPECT_NE(error.find("Файл не записан: ~/letter.html"), std::string::npos) << error;
    EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
    EXPECT_EQ(ReadFile(s.home / "letter.html"), old);
  }
  // Nothing half-written is left in the folder.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(s.home.path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"letter.html"});
  // With room again, the copy replaces the file whole.
  EXPECT_EQ(s.Post("/api/pagefiles/save", {{"name", "letter.html"}, {"replace", true}})["ok"], true);
  EXPECT_NE(ReadFile(s.home / "letter.html").find("DEAR FRIEND"), std::string::npos);
}

// Every page file route first wants a window, and one that is there.
TEST(PageFiles, EachRouteRefusesABodyWithoutAWindowAndAWindowThatIsNotThere) {
  Served s;
  httplib::Client c = test_support::SessionClient(s.server);
  auto status = [&](const std::string& route, const std::string& body) {
    auto r = c.Post(route.c_str(), body, "application/json");
    return r ? r->status : -1;
  };
  // With the test's window and no page in it, the route itself answers.
  const std::pair<const char*, int> routes[] = {
      {"/api/pagefiles/folder", 200}, {"/api/pagefiles/save", 409}, {"/api/pagefiles/edit", 409}};
  for (const auto& [route, own] : routes) {
    for (const char* body : {"", "not json", "[1]", "{}", "{\"window\":\"1\"}", "{\"window\":1.5}"})
      EXPECT_EQ(status(route, body), 400) << route << " " << body;
    int answered = 0;
    s.Post(route, {{"name", "x.html"}}, &answered);
    EXPECT_EQ(answered, own) << route;
    int gone = 0;
    s.window += 1000;
    const json refused = s.Post(route, {{"name", "x.html"}}, &gone);
    s.window -= 1000;
    EXPECT_EQ(gone, 404) << route;
    EXPECT_EQ(refused["error"], "no such window") << route;
  }
}

TEST(PageFiles, TheEditorGetsTheFileAsOneArgumentInItsFolder) {
  Served s;
  // A fake editor that records its arguments, one a line, and its folder.
  const std::string record = s.dir / "record.txt";
  const std::string editor = s.dir / "fake editor";
  {
    std::ofstream f(editor);
    f << "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" << record << ".part'\n"
      << "mv '" << record << ".part' '" << record << "'\n";
  }
  chmod(editor.c_str(), 0700);
  // $VISUAL with an argument of its own, the program's path quoted.
  platform::test_support::ScopedEnv visual("VISUAL", ("\"" + editor + "\" --wait").c_str());
  s.OpenTranslated("http://site.test/a%3Btouch%20pwned%24(id)%60id%60.html");

  const json answer = s.Post("/api/pagefiles/edit", json::object());
  ASSERT_EQ(answer["ok"], true) << answer;
  EXPECT_EQ(answer["program"], editor);
  for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::istringstream lines(ReadFile(record));
  std::string folder, first, file, extra;
  std::getline(lines, folder);
  std::getline(lines, first);
  std::getline(lines, file);
  EXPECT_FALSE(std::getline(lines, extra)) << "more arguments: " << extra;
  EXPECT_EQ(first, "--wait");
  EXPECT_EQ(fs::path(file).filename(), "a;touch pwned$(id)`id`.ru.html");
  EXPECT_EQ(fs::path(file).parent_path(), fs::path(folder));
  EXPECT_NE(ReadFile(file).find("SHELL WORDS"), std::string::npos);
  // The folder is the program's own and nobody else's.
  struct stat st {};
  ASSERT_EQ(stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0077, 0u);
  // No shell read the name.
  EXPECT_FALSE(fs::exists(fs::path(folder) / "pwned"));
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_EQ(fs::path(folder).parent_path(), fs::path(s.dir.path()));
}

TEST(PageFiles, AnEditorThatCannotStartIsReported) {
  Served s;
  platform::test_support::ScopedEnv visual("VISUAL", "/nonexistent/editor");
  platform::test_support::ScopedEnv editor("EDITOR", nullptr);
  platform::test_support::ScopedEnv path("PATH", "/nonexistent");
  s.OpenTranslated("http://site.test/dir/letter%20one.html");
  int status = 0;
  const json answer = s.Post("/api/pagefiles/edit", json::object(), &status);
  EXPECT_EQ(status, 500);
  EXPECT_TRUE(answer.contains("error")) << answer;
}

}  // namespace
}  // namespace ketrel::browser
