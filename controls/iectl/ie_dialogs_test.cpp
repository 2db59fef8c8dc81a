// The request's dialogs as models: Stop waits for the control to stop, the
// selection's result in any language, Cancel as OK.

#include "controls/iectl/ie_dialogs.h"

#include <gtest/gtest.h>

namespace {

using namespace ketrel::iectl;
using zqwin::DialogState;
using zqwin::EventKind;

TEST(TranslatePageDialog, StopIsAskedOnceAndTheDialogClosesWhenTheControlStops) {
  int stops = 0;
  TranslatePageDialog d([&] { ++stops; });
  d.Update({u"Ketrel 98 Internet", u"Stop", u"", 0, true});
  // Progress 140 is out of range on purpose; the JSON below must show it cut to 100.
  d.Update({u"Ketrel 98 Internet", u"Stop", u"Абзац 3", 140, true});
  EXPECT_NE(zqwin::ControlsToJson(d).find("{\"id\":203,\"kind\":\"label\",\"caption\":\"\",\"value\":\"100\""),
            std::string::npos);
  EXPECT_NE(zqwin::ControlsToJson(d).find("\"value\":\"Абзац 3\""), std::string::npos);
  ASSERT_TRUE(d.Apply({zqwin::kIdCancel, EventKind::kClick, ""}));
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(d.state(), DialogState::kOpen) << "open until the control reports its stop";
  EXPECT_FALSE(d.Apply({zqwin::kIdCancel, EventKind::kClick, ""})) << "the button is disabled once pressed";
  EXPECT_EQ(stops, 1);
  // The closing report comes after Stop was pressed, so the dialog ends as cancelled, whatever the
  // progress.
  d.Update({u"Ketrel 98 Internet", u"Stop", u"", 0, false});
  EXPECT_EQ(d.state(), DialogState::kCancelled);
}

// An empty stop function is enough here, since Stop isn't pressed; the closed model alone ends the
// dialog as confirmed.
TEST(TranslatePageDialog, APageTranslatedToItsEndConfirms) {
  TranslatePageDialog d(nullptr);
  d.Update({u"x", u"Stop", u"", 50, true});
  d.Update({u"x", u"Stop", u"", 100, false});
  EXPECT_EQ(d.state(), DialogState::kConfirmed);
}

TEST(TranslateSelectionDialog, ShowsTheResultAndCancelActsAsOk) {
  // Covers three paths of ToUtf8: two-byte letters, a surrogate pair that becomes one four-byte
  // character, and a high surrogate followed by "!", which has no low half and so turns into
  // U+FFFD while the "!" is kept.
  TranslateSelectionDialog d(u"Ketrel 98 Internet", u"Größe \U0001F600 \xD800!");
  EXPECT_EQ(d.result(), "Größe \U0001F600 \uFFFD!");
  EXPECT_NE(zqwin::ControlsToJson(d).find("Größe"), std::string::npos);
  EXPECT_TRUE(d.Apply({zqwin::kIdCancel, EventKind::kClick, ""}));
  EXPECT_EQ(d.state(), DialogState::kConfirmed);
}

}  // namespace
