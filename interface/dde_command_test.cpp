// DDE execute commands: the command set, the caller codes, and what the
// hook posts to the host loop.

#include "interface/dde_command.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "interface/dialog_host.h"
#include "interface/testing/app_fixture.h"
#include "platform/host_loop.h"

namespace {

// One row: the command text and the three fields the parser must fill for it; a refused command
// keeps the defaults 0 and -1.
struct DdeCase {
  const char* command;
  zqwin::DdeAction action;
  unsigned message;
  int caller;
};

// The rows pair the loose rules with the strict ones: "[translatefile(" matches in lower case, but
// "word7" gets -1 because caller names keep their case. "[TranslateStop(EXCEL7" shows that the
// closing ")]" is not needed, while a missing '[' refuses the command.
TEST(DdeCommand, CommandsAndCallers) {
  using zqwin::DdeAction;
  const DdeCase cases[] = {
      {"[translatefile(WORD7)]", DdeAction::kTranslate, 5214, 121},
      {"[TranslateSelection(word7)]", DdeAction::kTranslate, 5201, -1},
      {"[TRANSLATEWINDOW(EXCEL5_32)]", DdeAction::kTranslate, 5202, 112},
      {"[TranslateClipboard(WORD6_16)]", DdeAction::kTranslate, 5203, 101},
      {"[TranslateStop()]", DdeAction::kTranslate, 5205, -1},
      {"[TranslateStop(EXCEL7", DdeAction::kTranslate, 5205, 122},
      {"[Translate(WORD7)]", DdeAction::kNone, 0, -1},
      {"TranslateFile(WORD7)", DdeAction::kNone, 0, -1},
      {"", DdeAction::kNone, 0, -1},
  };
  for (const DdeCase& c : cases) {
    // Names the failing row, since all rows share the same four checks.
    SCOPED_TRACE(c.command);
    zqwin::DdeCommand d = zqwin::ParseDdeCommand(c.command, std::strlen(c.command));
    EXPECT_EQ(d.action, c.action);
    EXPECT_EQ(d.message, c.message);
    EXPECT_EQ(d.callerCode, c.caller);
  }
}

TEST(DdeCommand, AnOpenCommandNeedsItsClosingQuote) {
  // The length of 100 exceeds the literal; parsing ends at its NUL.
  zqwin::DdeCommand d = zqwin::ParseDdeCommand("[open(\"/tmp/a b.txt\")]", 100);
  EXPECT_EQ(d.action, zqwin::DdeAction::kOpen);
  EXPECT_EQ(d.path, "/tmp/a b.txt");
  EXPECT_EQ(zqwin::ParseDdeCommand("[open(\"/tmp/a.txt", 100).action, zqwin::DdeAction::kNone);
  // An empty path between two quotes is still an open command.
  EXPECT_EQ(zqwin::ParseDdeCommand("[OPEN(\"\")]", 100).action, zqwin::DdeAction::kOpen);
  // The length bounds what is read.
  EXPECT_EQ(zqwin::ParseDdeCommand("[TranslateStop(", 5).action, zqwin::DdeAction::kNone);
}

// Records the path of OpenDocument and answers every other request as cancelled or empty.
struct OpenHost : zqwin::DialogHost {
  zqwin::SheetResult RunOptions(unsigned short, bool) override { return {}; }
  zqwin::SheetResult RunWordEditor(unsigned short, const char*, short) override { return {}; }
  zqwin::SheetResult RunWordBuilder(unsigned short, const char*, const char*, short) override { return {}; }
  std::string ChooseDictionaryFile() override { return {}; }
  void OpenDocument(const std::string& path) override { opened = path; }
  void ShowHelp(const std::string&, unsigned long, unsigned) override {}
  std::string opened;
};

class DdeHookTest : public zqwin::test_support::StartedLibrary {};

TEST_F(DdeHookTest, TheHookPostsToTheMainWindowAndOpensDocuments) {
  platform::HostLoop& loop = platform::ProcessLoop();
  loop.Pump();
  // Drops whatever was queued before, so the count of 1 below belongs to this command alone.
  loop.TakeMessages();
  // A writable array, because the hook takes a char* and may cut the text in place.
  char translate[] = "[TranslateFile(WORD7)]";
  EXPECT_EQ(GetApp()->OnDDECommand(translate), 1);
  loop.Pump();
  auto posted = loop.TakeMessages();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].message, 5214u);
  EXPECT_EQ(posted[0].wParam, 121);
  EXPECT_EQ(posted[0].lParam, 0);
  EXPECT_EQ(posted[0].window, loop.MainWindow());

  OpenHost host;
  // The host lives on this stack frame, so the previous one must be put back before the test
  // returns. The checks up to that point are EXPECTs, which let a failing test still reach the
  // restore.
  zqwin::DialogHost* previous = zqwin::SetDialogHost(&host);
  char open[] = "[open(\"letter.txt\")]";
  EXPECT_EQ(GetApp()->OnDDECommand(open), 1);
  EXPECT_EQ(host.opened, "letter.txt");
  EXPECT_STREQ(open, "[open(\"letter.txt") << "the command is cut at the closing quote";
  char unknown[] = "[Print()]";
  EXPECT_EQ(GetApp()->OnDDECommand(unknown), 0);
  zqwin::SetDialogHost(previous);
}

}  // namespace
