// The dialog framework: what Apply accepts, OK with validation and Cancel,
// the control list as JSON, and the nested pump of a modal dialog.

#include "interface/dialog_model.h"

#include <gtest/gtest.h>

#include <thread>

#include "common/cp_literal.h"
#include "platform/host_loop.h"

using namespace zq::literals;

namespace {

using namespace zqwin;

// A small dialog: a name (at most 8 characters, not empty on OK), a check,
// a combo of two items, a disabled button.
class NameDialog : public DialogModel {
 public:
  int TemplateId() const override { return 77; }
  std::string Caption() const override { return "Имя"_w1251; }
  std::vector<DialogControl> Controls() const override {
    DialogControl name{10, ControlKind::kEdit, "Имя:"_w1251, name_, true, true, {}, 8, false};
    DialogControl check{11, ControlKind::kCheck, "Флаг"_w1251, flag_ ? "1" : "0", true, true, {}, 0, false};
    DialogControl combo{12, ControlKind::kCombo, "", choice_, true, true, {"a", "b"}, 0, false};
    DialogControl off{13, ControlKind::kButton, "Off", "", false, true, {}, 0, false};
    DialogControl code{14, ControlKind::kEdit, "Code", code_, true, true, {}, 0, true};
    return {name, check, combo, off, code};
  }
  std::string name_, choice_ = "a", code_;
  bool flag_ = false;
  int oks = 0, cancels = 0;

 protected:
  bool OnEvent(const DialogEvent& e) override {
    switch (e.id) {
      case 10: name_ = e.value; return true;
      case 11: flag_ = e.kind == EventKind::kClick ? !flag_ : e.value == "1"; return true;
      case 12: choice_ = e.value; return true;
      case 14: code_ = e.value; return true;
    }
    return false;
  }
  std::string Validate() override { return name_.empty() ? "Пустое имя"_w1251 : ""; }
  void OnOk() override { ++oks; }
  bool OnCancel() override {
    ++cancels;
    return true;
  }
};

TEST(DialogModel, EventsAreCheckedAgainstTheirControl) {
  struct Case {
    DialogEvent event;
    bool accepted;
  } cases[] = {
      {{10, EventKind::kChange, "12345678"}, true},
      {{10, EventKind::kChange, "123456789"}, false},  // longer than the edit takes
      {{10, EventKind::kClick, ""}, false},             // an edit is not clicked
      {{11, EventKind::kClick, ""}, true},
      {{11, EventKind::kChange, "2"}, false},           // a check is 0 or 1
      {{12, EventKind::kSelect, "b"}, true},
      {{12, EventKind::kSelect, "c"}, false},           // not one of the items
      {{13, EventKind::kClick, ""}, false},             // disabled
      {{99, EventKind::kClick, ""}, false},             // no such control
  };
  for (const Case& k : cases) {
    NameDialog d;
    EXPECT_EQ(d.Apply(k.event), k.accepted) << k.event.id << " " << k.event.value;
  }
}

TEST(DialogModel, OkValidatesAndCancelCommitsNothing) {
  NameDialog d;
  EXPECT_FALSE(d.Apply({kIdOk, EventKind::kClick, ""}));
  EXPECT_EQ(d.state(), DialogState::kOpen);
  EXPECT_EQ(d.error(), "Пустое имя"_w1251);
  EXPECT_EQ(d.oks, 0);
  ASSERT_TRUE(d.Apply({10, EventKind::kChange, "x"}));
  EXPECT_TRUE(d.Apply({kIdOk, EventKind::kClick, ""}));
  EXPECT_EQ(d.state(), DialogState::kConfirmed);
  EXPECT_TRUE(d.error().empty());
  EXPECT_EQ(d.oks, 1);
  // A closed dialog takes no more events.
  EXPECT_FALSE(d.Apply({10, EventKind::kChange, "y"}));
  NameDialog c;
  EXPECT_TRUE(c.Apply({kIdCancel, EventKind::kClick, ""}));
  EXPECT_EQ(c.state(), DialogState::kCancelled);
  EXPECT_EQ(c.cancels, 1);
  EXPECT_EQ(c.oks, 0);
}

TEST(DialogModel, Utf8EventsAndJsonAtTheEdge) {
  NameDialog d;
  ASSERT_TRUE(d.ApplyUtf8({10, EventKind::kChange, "Жук\"\\"}));
  EXPECT_EQ(d.name_, "Жук\"\\"_w1251);
  // Eight Cyrillic letters are 16 UTF-8 bytes but fit the eight places.
  EXPECT_TRUE(d.ApplyUtf8({10, EventKind::kChange, "Абвгдежз"}));
  ASSERT_TRUE(d.Apply({10, EventKind::kChange, "a\"b\n"}));
  ASSERT_TRUE(d.Apply({14, EventKind::kChange, "hunter5"}));
  std::string json = ControlsToJson(d);
  EXPECT_NE(json.find("\"caption\":\"Имя\""), std::string::npos) << json;
  EXPECT_NE(json.find("{\"id\":10,\"kind\":\"edit\",\"caption\":\"Имя:\",\"value\":\"a\\\"b\\u000a\",\"enabled\":true,"
                      "\"visible\":true,\"maxLength\":8}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"items\":[\"a\",\"b\"]"), std::string::npos);
  EXPECT_NE(json.find("\"id\":13,\"kind\":\"button\",\"caption\":\"Off\",\"value\":\"\",\"enabled\":false"), std::string::npos);
  EXPECT_EQ(json.find("hunter5"), std::string::npos) << "a secret's text is never listed";
  EXPECT_NE(json.find("\"state\":\"open\""), std::string::npos);
}

TEST(DialogModel, RunModalPumpsTheLoopUntilTheDialogCloses) {
  platform::HostLoop loop;
  NameDialog d;
  // The owner thread is the one that pumps; the events come from another.
  std::thread renderer([&] {
    loop.Post([&] { d.Apply({10, EventKind::kChange, "ok"}); });
    loop.Post([&] { d.Apply({kIdOk, EventKind::kClick, ""}); });
    loop.Post([&] { d.Apply({10, EventKind::kChange, "late"}); });
  });
  EXPECT_EQ(RunModal(loop, d), DialogState::kConfirmed);
  renderer.join();
  EXPECT_EQ(d.name_, "ok");
  // What came after the dialog closed waits for the outer loop.
  EXPECT_EQ(loop.Pump(), 1);

  NameDialog q;
  loop.Quit();
  EXPECT_EQ(RunModal(loop, q), DialogState::kCancelled);
  EXPECT_EQ(q.cancels, 1);
}

}  // namespace
