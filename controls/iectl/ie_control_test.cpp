// The browser page control: selections, whole pages with progress and
// Stop, its settings and its direction properties.

#include "controls/iectl/ie_control.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/pagectl/testing/stub_translator.h"
#include "platform/test_temp_dir.h"

namespace {

using ketrel::iectl::IeControl;
using ketrel::iectl::SelectionKind;
using ketrel::pagectl::test_support::StubTranslator;

// The member order matters: store takes its path from dir, and control keeps references to loop
// and store, so it's declared after them and destroyed before them. The factory and the event
// handlers capture this, which ties them to the fixture's address.
struct Fixture {
  platform::test_support::TempDir dir;
  platform::SettingsStore store = platform::SettingsStore::AtPath(dir.path() + "/settings.ini");
  platform::HostLoop loop;
  ketrel::TUNING tuning{};  // the tuning of the latest request
  bool madeOne = false;
  int made = 0;
  short projects = 0;
  IeControl control{loop, store,
                    [this]() -> std::unique_ptr<ketrel::ITranslator> {
                      ++made;
                      auto t = std::make_unique<StubTranslator>();
                      // The translator is destroyed when its request ends, so it gets the address
                      // of the fixture's tuning, which the tests can still read afterwards.
                      t->tuningSeen = &tuning;
                      madeOne = true;
                      return t;
                    },
                    dir.path() + "/"};
  std::vector<std::u16string> alerts;
  std::vector<std::u16string> results;
  std::vector<ketrel::iectl::PageDialogModel> dialogs;
  Fixture() {
    control.OnAlert = [this](const std::u16string& s) { alerts.push_back(s); };
    control.OnSelectionTranslated = [this](const std::u16string& s) { results.push_back(s); };
    control.OnPageDialog = [this](const ketrel::iectl::PageDialogModel& m) { dialogs.push_back(m); };
  }
};

// SetDocument returns only after the run is over, so the page and the recorded dialogs can be
// checked straight away. The stub translates by turning letters into capitals, which shows that
// the markup around them is kept.
TEST(IeControlTest, AWholePageIsTranslatedWithProgress) {
  Fixture f;
  auto doc = dom::Document::Parse("<p>The <b>big</b> cat</p>");
  f.control.SetDocument(doc.get(), nullptr);
  EXPECT_EQ(doc->Body()->InnerHtml(), "<p>THE <b>BIG</b> CAT</p>");
  ASSERT_FALSE(f.dialogs.empty());
  // The store is empty here, so the interface language falls back to 1033 and the English texts
  // are chosen.
  EXPECT_EQ(f.dialogs.front().caption, u"Ketrel 98 Internet");
  EXPECT_EQ(f.dialogs.front().stopButton, u"Stop");
  EXPECT_FALSE(f.dialogs.back().open);
  bool reached100 = false;
  for (const auto& d : f.dialogs) reached100 |= d.progress == 100;
  EXPECT_TRUE(reached100);
  EXPECT_FALSE(f.control.Busy());
}

// Takes both sides of the size limit, 4999 and 5000 letters, then a selection without text and no
// selection. Each case checks the classification alone first and then the whole request.
TEST(IeControlTest, SelectionsBySize) {
  struct Case {
    std::string body;
    bool select;
    SelectionKind kind;
  } cases[] = {
      {"<p>" + std::string(4999, 'a') + "</p>", true, SelectionKind::kText},
      {"<p>" + std::string(5000, 'a') + "</p>", true, SelectionKind::kTooLarge},
      {"<p></p>", true, SelectionKind::kEmpty},
      {"<p>x</p>", false, SelectionKind::kNone},
  };
  for (const Case& c : cases) {
    // A fresh fixture for each case, so alerts and results start empty and made starts at 0.
    Fixture f;
    auto doc = dom::Document::Parse(c.body);
    dom::TextRange r(*doc);
    std::u16string text;
    EXPECT_EQ(IeControl::ClassifySelection(c.select ? &r : nullptr, &text), c.kind) << c.body.size();
    f.control.SetDocument(doc.get(), c.select ? &r : nullptr);
    switch (c.kind) {
      case SelectionKind::kText:
        ASSERT_EQ(f.results.size(), 1u);
        EXPECT_EQ(f.results[0], std::u16string(4999, u'A'));
        EXPECT_EQ(f.tuning.OutLanguage, 1049);
        break;
      case SelectionKind::kTooLarge:
        EXPECT_EQ(f.alerts, std::vector<std::u16string>{u"Выделен слишком большой участок текста"});
        // No translator was made: the size is checked before the factory is called.
        EXPECT_EQ(f.made, 0);
        break;
      case SelectionKind::kEmpty:
        EXPECT_EQ(f.alerts, std::vector<std::u16string>{u"В выделенном фрагменте текст отсутствует"});
        break;
      case SelectionKind::kNone:
        EXPECT_EQ(doc->Body()->InnerHtml(), "<p>X</p>");
        break;
    }
  }
}

TEST(IeControlTest, DirectionPropertiesAndSettings) {
  Fixture f;
  f.control.SetTransToRus(1031);
  auto s = f.control.ReadSettings();
  EXPECT_EQ(s.inLanguage, 1031);
  EXPECT_EQ(s.outLanguage, 1049);
  EXPECT_EQ(f.control.TransToRus(), 0);
  f.store.SetNumber("View", "Language", 1049);
  // A number other than 0 or 1, to show that any nonzero value switches the setting on.
  f.store.SetNumber("View", "ScrollOrig", 7);
  auto doc = dom::Document::Parse("<p>Hund</p>");
  f.control.SetDocument(doc.get(), nullptr);
  ASSERT_TRUE(f.madeOne);
  EXPECT_EQ(f.tuning.InLanguage, 1031);
  ASSERT_FALSE(f.dialogs.empty());
  // View/Language is now 1049, so the caption comes from the Russian branch.
  EXPECT_NE(f.dialogs.front().caption, u"Ketrel 98 Internet");
  EXPECT_TRUE(f.control.ReadSettings().scrollOrig);
  // Overwrites both keys of the earlier call: 1031 to 1049 becomes 1049 to 1036.
  f.control.SetTransFromRus(1036);
  s = f.control.ReadSettings();
  EXPECT_EQ(s.inLanguage, 1049);
  EXPECT_EQ(s.outLanguage, 1036);
}

// Stop is pressed from inside a progress event, while SetDocument is still running, as a user
// would press it in the modal dialog.
TEST(IeControlTest, StopEndsThePageAndTheRequest) {
  Fixture f;
  auto doc = dom::Document::Parse("<p>one</p><p>two</p><p>three</p>");
  f.control.OnPageDialog = [&](const ketrel::iectl::PageDialogModel& m) {
    // The first event has an empty status and the last one is closed, so Stop is called just for
    // the reports that come while paragraphs are being worked on.
    if (m.open && !m.status.empty()) f.control.Stop();
  };
  f.control.SetDocument(doc.get(), nullptr);
  // The stop came before a paragraph was replaced, so the page is as it was parsed.
  EXPECT_EQ(doc->Body()->InnerHtml(), "<p>one</p><p>two</p><p>three</p>");
  EXPECT_FALSE(f.control.Busy());
  // The control is free again.
  f.control.OnPageDialog = nullptr;
  // The same document again: a full translation shows that the earlier stop doesn't carry over
  // into the next request.
  f.control.SetDocument(doc.get(), nullptr);
  EXPECT_EQ(doc->Body()->InnerHtml(), "<p>ONE</p><p>TWO</p><p>THREE</p>");
}

}  // namespace
