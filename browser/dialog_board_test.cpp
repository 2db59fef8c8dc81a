/*
 * Drives the dialog board with small models and a temporary folder, and checks its JSON answers,
 * its callbacks and the life of its models. Each test builds the same fixture, which registers an
 * ordinary dialog and one that refuses to open, and records closings and change notices. Events
 * are sent by dialog and control number, as the page sends them, and the result is read from the
 * returned state. A closing event already carries the final state, so a later State call for that
 * number must give null. The last test adds a host loop and a second thread to run a dialog
 * modally.
 */
#include "browser/dialog_board.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <future>
#include <thread>

#include "platform/host_loop.h"
#include "platform/test_temp_dir.h"

namespace ketrel::browser {
namespace {

using nlohmann::json;

// A model with what the board must treat with care: an edit that refuses
// an empty value on OK, a disabled button, a secret code and a file button.
class Probe : public zqwin::DialogModel {
 public:
  int TemplateId() const override { return 7; }
  std::string Caption() const override { return "Probe"; }
  bool Utf8Texts() const override { return true; }
  // The label 104 shows file_, so a test can see in the answered state that a chosen path arrived.
  std::vector<zqwin::DialogControl> Controls() const override {
    zqwin::DialogControl name = MakeControl(100, zqwin::ControlKind::kEdit, "Name", name_);
    // "Анна" takes exactly 8 bytes in UTF-8 and fits, while "much too long" has 13.
    name.maxLength = 8;
    zqwin::DialogControl locked = MakeControl(101, zqwin::ControlKind::kButton, "Locked");
    locked.enabled = false;
    zqwin::DialogControl code = MakeControl(102, zqwin::ControlKind::kEdit, "Code", code_);
    code.secret = true;
    return {name, locked, code, MakeControl(103, zqwin::ControlKind::kButton, "Browse"),
            MakeControl(104, zqwin::ControlKind::kLabel, "File", file_)};
  }
  int lockedClicks = 0;
  std::string file_;

 protected:
  // Every event that gets here is accepted, even for a number the model does not have. A refusal
  // seen in a test therefore comes from the checks made before the model is asked.
  bool OnEvent(const zqwin::DialogEvent& e) override {
    if (e.id == 100) name_ = e.value;
    if (e.id == 101) ++lockedClicks;
    if (e.id == 102) code_ = e.value;
    return true;
  }
  // A fresh Probe has no name, so a test must send a change to 100 before OK can close it.
  std::string Validate() override { return name_.empty() ? "Введите имя" : ""; }

 private:
  std::string name_, code_;
};

// The folder is declared before the board because the board is built from its path. The registered
// factories and the change handler capture `this`, so a Board must stay where it was made.
struct Board {
  platform::test_support::TempDir dir;
  DialogBoard board{dir.path()};
  // Shares ownership of the newest Probe, so a test can still look at the model after the board
  // has erased its entry.
  std::shared_ptr<Probe> last;
  int closedCalls = 0;
  // The window numbers of the change notices, in the order they came.
  std::vector<int> changed;
  Board() {
    // Two files differ by extension so that the "*.html" pattern has something to leave out, and
    // the sub-folder has a file of its own to choose.
    std::ofstream(dir / "page.html") << "<p>x</p>";
    std::ofstream(dir / "notes.txt") << "x";
    std::filesystem::create_directory(dir / "sub");
    std::ofstream(dir / "sub/inner.html") << "<p>y</p>";
    // A name that is not UTF-8 cannot be listed (nor named back).
    std::ofstream(dir / "bad\xff.html") << "x";
    board.SetChanged([this](int w) { changed.push_back(w); });
    board.Register("probe", [this](const DialogRequest&, std::string*) {
      OpenedDialog d;
      last = std::make_shared<Probe>();
      d.model = last;
      d.closed = [this](zqwin::DialogModel&) { ++closedCalls; };
      // The last two values are `saving` and `root`: the chooser opens an existing file and, with
      // an empty root, stays in the board's folder.
      d.fileButtons.push_back({103, [](zqwin::DialogModel&) { return std::string("*.html"); },
                               [](zqwin::DialogModel& m, const std::string& path) {
                                 static_cast<Probe&>(m).file_ = path;
                               },
                               false, {}});
      return d;
    });
    // A refusal is a reason together with an empty model; the board goes by the missing model.
    board.Register("refused", [](const DialogRequest&, std::string* error) {
      *error = "not now";
      return OpenedDialog{};
    });
  }
  // The board writes the reason through the pointer, so a caller that does not want it still needs
  // a string behind it.
  int Open(const std::string& name, std::string* error = nullptr) {
    std::string e;
    return board.Open(name, 1, json::object(), error ? error : &e);
  }
  static std::string Value(const json& s, int id) {
    for (const json& c : s["controls"])
      if (c["id"] == id) return c["value"];
    return "<none>";
  }
};

TEST(DialogBoard, UnknownOrRefusedDialogsDoNotOpen) {
  Board b;
  std::string error;
  EXPECT_EQ(b.Open("nosuch", &error), 0);
  EXPECT_EQ(error, "no such dialog");
  EXPECT_EQ(b.Open("refused", &error), 0);
  EXPECT_EQ(error, "not now");
  EXPECT_EQ(b.board.OpenCount(), 0u);
  // Numbers start at 1, so 1 would be the dialog's number if either attempt had left an entry
  // behind.
  EXPECT_TRUE(b.board.State(1).is_null());
  EXPECT_TRUE(b.board.Event(1, 100, "change", "x").is_null());
}

TEST(DialogBoard, EventsReachOnlyEnabledControlsWithFittingValues) {
  Board b;
  const int id = b.Open("probe");
  ASSERT_NE(id, 0);
  // The answer alone would not prove that the model was spared, so the click counter is checked
  // too.
  json s = b.board.Event(id, 101, "click", "");
  EXPECT_FALSE(s["applied"]);
  EXPECT_EQ(b.last->lockedClicks, 0);
  EXPECT_FALSE(b.board.Event(id, 100, "change", "much too long")["applied"]);  // over its 8 bytes
  EXPECT_FALSE(b.board.Event(id, 999, "click", "")["applied"]);
  EXPECT_FALSE(b.board.Event(id, 100, "select", "x")["applied"]);  // an edit has no items
  // An unknown kind is answered with null, unlike a known kind that is refused, which gives the
  // state with "applied" false.
  EXPECT_TRUE(b.board.Event(id, 100, "nonsense", "x").is_null());
  s = b.board.Event(id, 100, "change", "Анна");
  EXPECT_TRUE(s["applied"]);
  EXPECT_EQ(Board::Value(s, 100), "Анна");
}

TEST(DialogBoard, ASecretIsNeverAnsweredBack) {
  Board b;
  const int id = b.Open("probe");
  json s = b.board.Event(id, 102, "change", "hunter2-secret");
  EXPECT_TRUE(s["applied"]);
  // The whole serialized answer is searched, so the code would be found under any key, not just in
  // the control's value. The same is asked of a later State call.
  EXPECT_EQ(s.dump().find("hunter2"), std::string::npos);
  EXPECT_EQ(b.board.State(id).dump().find("hunter2"), std::string::npos);
  EXPECT_EQ(Board::Value(s, 102), "");
}

TEST(DialogBoard, OkValidatesAndCancelCloses) {
  Board b;
  int id = b.Open("probe");
  // The name is still empty, so OK puts Validate's text into "error", the dialog stays open and
  // the closed callback is not run.
  json s = b.board.Event(id, zqwin::kIdOk, "click", "");
  EXPECT_EQ(s["state"], "open");
  EXPECT_EQ(s["error"], "Введите имя");
  EXPECT_EQ(b.closedCalls, 0);
  b.board.Event(id, 100, "change", "x");
  s = b.board.Event(id, zqwin::kIdOk, "click", "");
  EXPECT_EQ(s["state"], "ok");
  EXPECT_EQ(b.closedCalls, 1);
  // Answered once as closed, then gone.
  EXPECT_TRUE(b.board.State(id).is_null());
  EXPECT_EQ(b.board.OpenCount(), 0u);

  id = b.Open("probe");
  // This second Probe has no name either, yet it closes: Cancel does not go through Validate.
  EXPECT_EQ(b.board.Event(id, zqwin::kIdCancel, "click", "")["state"], "cancel");
  EXPECT_EQ(b.closedCalls, 2);
  EXPECT_TRUE(b.board.Event(id, 100, "change", "late").is_null());
}

TEST(DialogBoard, AFileButtonAnswersOnlyWithAPathTheChooserGave) {
  Board b;
  const int id = b.Open("probe");
  json s = b.board.Event(id, 103, "click", "");
  ASSERT_TRUE(s.contains("child"));
  int chooser = s["child"];
  json c = b.board.State(chooser);
  EXPECT_EQ(c["name"], "chooser");
  std::vector<std::string> items;
  // Control 11 is the chooser's list. The file whose name is not UTF-8 has to be missing from it
  // as well.
  for (const json& ctl : c["controls"])
    if (ctl["id"] == 11) items = ctl["items"].get<std::vector<std::string>>();
  // Folders first, then the files of the pattern; notes.txt is not one.
  EXPECT_EQ(items, (std::vector<std::string>{"sub/", "page.html"}));
  // Names that are not files of the folder's pattern are refused; OK
  // without a good name keeps the chooser open.
  for (const char* bad : {"", "..", ".", "/etc/passwd", "notes.txt", "sub", "../sub/"}) {
    // The name is typed into the chooser's edit (12) and judged only at OK. The empty one gets the
    // text asking for a file, the others the text that the file cannot be chosen.
    b.board.Event(chooser, 12, "change", bad);
    json r = b.board.Event(chooser, zqwin::kIdOk, "click", "");
    EXPECT_EQ(r["state"], "open") << bad;
    EXPECT_FALSE(r["error"].get<std::string>().empty()) << bad;
  }
  // A new choice clears the refusal.
  EXPECT_EQ(b.board.Event(chooser, 12, "change", "page.html")["error"], "");
  // "../" has the slash of a folder row but is not one of the rows, so it must not lead out of the
  // root.
  EXPECT_FALSE(b.board.Event(chooser, 11, "select", "../")["applied"]);
  // None of the refused names may have reached the parent's model.
  EXPECT_TRUE(b.last->file_.empty());
  // A path is cut to its base name: only the folder's own file can come of it.
  const std::string top = (std::filesystem::path(b.dir.path()) / "page.html").string();
  b.board.Event(chooser, 12, "change", "../../../page.html");
  EXPECT_EQ(b.board.Event(chooser, zqwin::kIdOk, "click", "")["state"], "ok");
  EXPECT_EQ(b.last->file_, top);
  // Emptied so that the next check cannot pass on the path left by the first chooser.
  b.last->file_.clear();
  // The first chooser went with its OK, so another click on Browse is needed; the new one starts
  // at the root again.
  chooser = b.board.Event(id, 103, "click", "")["child"];
  // Into the sub-folder and a file chosen there.
  EXPECT_TRUE(b.board.Event(chooser, 11, "select", "sub/")["applied"]);
  // The list now holds the sub-folder's files, so this name is looked for there and no longer at
  // the root.
  b.board.Event(chooser, 11, "select", "inner.html");
  EXPECT_EQ(b.board.Event(chooser, zqwin::kIdOk, "click", "")["state"], "ok");
  EXPECT_EQ(b.last->file_, (std::filesystem::path(b.dir.path()) / "sub" / "inner.html").string());
  // The path also has to show in the parent's own state, through its label.
  EXPECT_EQ(Board::Value(b.board.State(id), 104), b.last->file_);
}

// A live dialog's figures are refreshed while it is open, never once it
// has closed: refreshing the statistics window shows it again, and a
// panel closed with Cancel would then pop up over every later translation.
TEST(DialogBoard, AClosedDialogIsNotRefreshed) {
  Board b;
  int refreshes = 0;
  b.board.Register("live", [&](const DialogRequest&, std::string*) {
    OpenedDialog d;
    d.model = std::make_shared<Probe>();
    d.refresh = [&](zqwin::DialogModel&) { ++refreshes; };
    d.live = true;
    return d;
  });
  // Both ways of closing are tried, as each must stop the refreshing.
  for (const int button : {zqwin::kIdCancel, zqwin::kIdOk}) {
    const int id = b.Open("live");
    // Gives the Probe a name, without which OK would be refused and the dialog would stay open.
    b.board.Event(id, 100, "change", "x");
    b.board.State(id);
    // The change and the State call refresh once each, so `before` is 2 in the first round and 4
    // in the second. The closing click also answers a state but must add nothing.
    const int before = refreshes;
    // Without this the test would pass even if refresh were never called.
    EXPECT_GT(before, 0);
    EXPECT_NE(b.board.Event(id, button, "click", "")["state"], "open");
    EXPECT_EQ(refreshes, before) << button;
  }
}

TEST(DialogBoard, AChooserGoesWithItsParent) {
  Board b;
  const int id = b.Open("probe");
  const int chooser = b.board.Event(id, 103, "click", "")["child"];
  // Cancelling the parent only cancels the chooser's model; the chooser's entry remains, so it
  // answers "cancel" once and null after that.
  b.board.Event(id, zqwin::kIdCancel, "click", "");
  EXPECT_EQ(b.board.State(chooser)["state"], "cancel");
  EXPECT_TRUE(b.board.State(chooser).is_null());
}

TEST(DialogBoard, AChildMadeOverItsParentWorksOnItsModelAndOutlivesNothing) {
  Board b;
  b.board.Register("parent", [&b](const DialogRequest&, std::string*) {
    OpenedDialog d;
    b.last = std::make_shared<Probe>();
    d.model = b.last;
    // Browse (103) here opens a Probe over the parent's; its OK writes the
    // child's name into the parent's file label.
    d.childButtons.push_back({103, "over", [](const std::shared_ptr<zqwin::DialogModel>& parent) {
      OpenedDialog c;
      auto child = std::make_shared<Probe>();
      c.model = child;
      // The callback owns a share of the parent's model, so the model lives at least as long as
      // the child's entry.
      c.closed = [parent](zqwin::DialogModel& m) {
        if (m.state() != zqwin::DialogState::kConfirmed) return;
        auto& own = static_cast<Probe&>(*parent);
        // The child's name is private to it, so it is read from its control list, where 100 is the
        // edit.
        own.file_ = Board::Value(json::parse(zqwin::ControlsToJson(m)), 100);
      };
      return c;
    }});
    d.childButtons.push_back({101, "never", [](const std::shared_ptr<zqwin::DialogModel>&) { return OpenedDialog{}; }});
    return d;
  });
  std::string error;
  const int id = b.board.Open("parent", 1, json::object(), &error);
  ASSERT_NE(id, 0) << error;
  // A weak pointer watches the parent's model without keeping it alive, which the last check
  // depends on.
  std::weak_ptr<Probe> parent = b.last;
  json s = b.board.Event(id, 103, "click", "");
  ASSERT_TRUE(s.contains("child"));
  const int child = s["child"];
  // No dialog is registered as "over": for a child made by `make` the name is just a label for the
  // page.
  EXPECT_EQ(b.board.State(child)["name"], "over");
  b.board.Event(child, 100, "change", "Ana");
  // The child's OK runs its closed callback within this call, so the parent's label already shows
  // "Ana" on the next line.
  EXPECT_EQ(b.board.Event(child, zqwin::kIdOk, "click", "")["state"], "ok");
  EXPECT_EQ(Board::Value(b.board.State(id), 104), "Ana");
  // A maker that gives nothing opens nothing.
  EXPECT_FALSE(b.board.Event(id, 101, "click", "").contains("child"));
  // Cancelled, the parent goes once the board lets it go.
  b.board.Event(id, zqwin::kIdCancel, "click", "");
  b.board.State(id);
  // The fixture's own share must go first; the model expires only if neither the board nor the
  // erased child still holds one.
  b.last.reset();
  EXPECT_TRUE(parent.expired());
}

// A model that, on a click, does what a nested pump may do meanwhile.
class Waiter : public zqwin::DialogModel {
 public:
  explicit Waiter(std::function<void()> meanwhile) : meanwhile_(std::move(meanwhile)) {}
  int TemplateId() const override { return 8; }
  std::string Caption() const override { return "Waiter"; }
  std::vector<zqwin::DialogControl> Controls() const override {
    return {MakeControl(200, zqwin::ControlKind::kButton, "Wait")};
  }

 protected:
  // Runs inside the board's Event call, before the model has answered the click.
  bool OnEvent(const zqwin::DialogEvent&) override {
    meanwhile_();
    return true;
  }

 private:
  std::function<void()> meanwhile_;
};

TEST(DialogBoard, AWindowClosedWhileAModelWaitsLeavesNothingDangling) {
  Board b;
  std::weak_ptr<zqwin::DialogModel> watched;
  b.board.Register("waiter", [&b, &watched](const DialogRequest&, std::string*) {
    OpenedDialog d;
    // The click closes the very window its dialog stands over, so the entry is erased while the
    // model is still handling the event. Only the share that Event took beforehand keeps the model
    // alive until it returns.
    d.model = std::make_shared<Waiter>([&b] { b.board.CloseWindow(1); });
    watched = d.model;
    // With an empty `make`, an accepted click would open the registered "probe"; here it must not,
    // since the parent is gone.
    d.childButtons.push_back({200, "probe", {}});
    return d;
  });
  std::string error;
  const int id = b.board.Open("waiter", 1, json::object(), &error);
  ASSERT_NE(id, 0);
  // Null, because the entry is no longer found when the model returns.
  EXPECT_TRUE(b.board.Event(id, 200, "click", "").is_null());
  EXPECT_EQ(b.board.OpenCount(), 0u) << "no child opened over a dialog that went";
  // Event's temporary share has ended too, so nothing may hold the model now.
  EXPECT_TRUE(watched.expired());
}

TEST(DialogBoard, EngineDialogsAreListedForTheirWindowAndCancelledWithIt) {
  Board b;
  OpenedDialog d;
  auto probe = std::make_shared<Probe>();
  d.model = probe;
  d.fromEngine = true;
  // Add takes a ready dialog without any factory. Window 5 differs from the fixture's usual 1, so
  // the listing can be shown to keep windows apart.
  const int id = b.board.Add("probe", 5, std::move(d));
  EXPECT_EQ(b.changed, std::vector<int>{5});
  EXPECT_EQ(b.board.EngineDialogs(5), json::parse(R"([{"id":)" + std::to_string(id) + R"(,"name":"probe"}])"));
  EXPECT_TRUE(b.board.EngineDialogs(1).empty());
  b.board.CloseWindow(5);
  // The test's own share of the probe lets its state be read after the entry was erased.
  EXPECT_EQ(probe->state(), zqwin::DialogState::kCancelled);
  EXPECT_TRUE(b.board.EngineDialogs(5).empty());
  // One notice came from opening and one from closing.
  EXPECT_EQ(b.changed, (std::vector<int>{5, 5}));
}

// A dialog the engine runs modally: its thread waits in the nested pump
// while another thread's events reach the model through the loop.
TEST(DialogBoard, AModalDialogTakesEventsThroughTheNestedPump) {
  Board b;
  platform::HostLoop loop;
  // Carries the dialog's number from the loop's thread to the test's thread.
  std::promise<int> opened;
  zqwin::DialogState result = zqwin::DialogState::kOpen;
  std::thread engine([&] {
    // Posted before Run, so the task starts once the loop runs and then holds the loop's thread in
    // RunModal.
    loop.Post([&] {
      OpenedDialog d;
      auto probe = std::make_shared<Probe>();
      d.model = probe;
      d.fromEngine = true;
      // The number is handed over before RunModal, which returns only after the events sent with
      // that number have closed the dialog.
      opened.set_value(b.board.Add("probe", 1, std::move(d)));
      result = zqwin::RunModal(loop, *probe);
      // Ends the outer Run, without which the join below would wait for ever.
      loop.Quit();
    });
    loop.Run();
  });
  const int id = opened.get_future().get();
  // Call runs the event on the loop's thread and brings back its result, so the test's thread does
  // not touch the board itself. The name is needed for the OK that follows.
  loop.Call([&] { return b.board.Event(id, 100, "change", "x"); });
  json s = loop.Call([&] { return b.board.Event(id, zqwin::kIdOk, "click", ""); });
  // `result` is written on the engine's thread, so it may be read only after the join.
  engine.join();
  EXPECT_EQ(s["state"], "ok");
  EXPECT_EQ(result, zqwin::DialogState::kConfirmed);
}

}  // namespace
}  // namespace ketrel::browser
