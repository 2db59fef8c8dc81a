// The application object: counted start and stop, the profile, the
// interface and help languages with their catalogues, the settings an
// operation restores and saves, help and the dialog launchers without a
// screen.

#include "interface/engine_app.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/cp_literal.h"
#include "interface/dialog_host.h"
#include "interface/testing/app_fixture.h"

using namespace zq::literals;
using zqwin::test_support::WithTranslation;
using zqwin::test_support::ReadFile;
using zqwin::test_support::StartedLibrary;

namespace {

// The fixture hands over a library that has been started once, which is why one more start answers
// 2.
class AppTest : public StartedLibrary {};

TEST_F(AppTest, ASecondStartOnlyCountsAndTheLastStopWritesTheProjectFileOnce) {
  platform::ProfileFile& profile = GetApp()->profile();
  EXPECT_EQ(profile.path(), Config() + "ZARORIZA.INI");
  // Written behind the running library's back: had the second start read the profile again, the
  // language below would be 1049 instead of 1033.
  std::ofstream(Config() + "ZARORIZA.INI") << "[General]\nInterfaceLanguage=1049\n";
  // Already started: nothing is read again.
  EXPECT_EQ(_ZqInitInstance(nullptr, "/elsewhere/"), 2);
  EXPECT_EQ(GetApp()->profile().path(), Config() + "ZARORIZA.INI");
  EXPECT_EQ(_GetInterfaceMenuLanguage(), 1033);
  // Counting the profile's writes tells a stop that only counts down from one that shuts down,
  // which adds exactly one write for the project file's name.
  const long writes = profile.writes();
  EXPECT_EQ(_ZqExitInstance(), 0);
  EXPECT_EQ(profile.writes(), writes) << "the first stop must not shut down";
  EXPECT_EQ(GetApp()->instanceCount(), 1);
  EXPECT_EQ(_ZqExitInstance(), 0);
  EXPECT_EQ(profile.writes(), writes + 1);
  EXPECT_NE(ReadFile(Config() + "ZARORIZA.INI").find("ProjectFile=COMMON.PRO"), std::string::npos);
  EXPECT_EQ(GetApp()->instanceCount(), 0);
  // An unbalanced stop leaves the count at 0 and writes nothing more.
  EXPECT_EQ(_ZqExitInstance(), 0);
}

TEST_F(AppTest, WithoutTheEngineFacadeTheStartDoesNothing) {
  // Undoes the fixture's start. With its count still at 1, the start at the end of the test would
  // answer 2.
  _ZqExitInstance();
  GetApp()->DropEngine();
  EXPECT_EQ(_ZqInitInstance(nullptr, Config().c_str()), 0);
  EXPECT_EQ(GetEngine(), nullptr);
  // The application object outlives the test, so the facade has to be put back for whatever uses
  // the library next.
  GetApp()->MakeEngine();
  EXPECT_EQ(_ZqInitInstance(nullptr, Config().c_str()), 1);
}

TEST_F(AppTest, WithoutAnApplicationPathTheLibrarysFolderIsWrittenToTheProfile) {
  // The library must be stopped first, or the start would only count and never look for its
  // folder.
  _ZqExitInstance();
  ASSERT_EQ(_ZqInitInstance(nullptr, Config().c_str()), 1);
  const std::string folder = GetApp()->applicationPath();
  EXPECT_FALSE(folder.empty());
  // The path is cut in front of its last separator, so none may be left at the end.
  EXPECT_NE(folder.back(), '/');
  EXPECT_EQ(GetApp()->profile().GetString("General", "AppPath", ""), folder);
}

// One profile and what a start should make of it. A null profile stands for the text that names
// the real catalogue, which is put together in the loop because its path is not a literal.
struct LanguageCase {
  const char* profile;
  int interfaceLanguage;
  const char* englishName;  // the display name of 1033 afterwards
};

TEST_F(AppTest, InterfaceLanguageAndCatalogueFromTheProfile) {
  const std::string catalog = std::string(ZQ_SOURCE_DIR) + "/interface/catalogs/en.cat";
  const LanguageCase cases[] = {
      // No catalogue named for Russian: the language becomes English and
      // the built-in texts stay.
      {"[General]\nInterfaceLanguage=1049\n", 1033, "Английский"_w1251},
      // A catalogue that cannot be read leaves the language as read.
      {"[General]\nInterfaceLanguage=1031\n[InterfaceLanguage32]\n1031=/missing/de.cat\n", 1031,
       "Английский"_w1251},
      {nullptr, 1033, "English"},
  };
  // The case with the readable catalogue has to stay last, since the checks after the loop rely on
  // its texts being loaded.
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE(c.interfaceLanguage);
    // Stop first, write second: the stop itself writes the project file's name into the profile,
    // and the truncating write then leaves just the text of this case.
    _ZqExitInstance();
    std::ofstream(Config() + "ZARORIZA.INI", std::ios::trunc)
        << (c.profile != nullptr ? std::string(c.profile)
                                 : "[General]\nInterfaceLanguage=1033\n[InterfaceLanguage32]\n1033=" + catalog + "\n");
    ASSERT_EQ(_ZqInitInstance(folders.dir.path().c_str(), Config().c_str()), 1);
    EXPECT_EQ(_GetInterfaceMenuLanguage(), c.interfaceLanguage);
    EXPECT_STREQ(_GetLanguageString(1033), c.englishName);
  }
  // The catalogue's texts stand until the library starts again.
  EXPECT_STREQ(_GetCodingString(1018), "koi8");
  EXPECT_STREQ(_GetLanguageString(4242), "Unknown language");
  // A program that carries its catalogue sets the texts itself, and takes
  // the built-in ones back with an empty one.
  std::ifstream file(catalog, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // Dropping the loaded texts first makes sure that the "English" at the end comes from the string
  // and not from the file loaded by the last start.
  GetApp()->UseInterfaceTexts("");
  EXPECT_STREQ(_GetLanguageString(1033), "Английский"_w1251);
  GetApp()->UseInterfaceTexts(text);
  EXPECT_STREQ(_GetLanguageString(1033), "English");
}

TEST_F(AppTest, HelpLanguageWithoutAHelpFileBecomesEnglish) {
  _ZqExitInstance();
  std::ofstream(Config() + "ZARORIZA.INI")
      << "[General]\nHelpLanguage=1049\n\n[HelpLanguage32]\n1031=de.hlp\n";
  // 1049 is asked for, but only 1031 has a help file, so the language falls back to 1033. In the
  // second half 1031 is asked for, its file is found and both are kept.
  ASSERT_EQ(_ZqInitInstance(nullptr, Config().c_str()), 1);
  EXPECT_EQ(_GetInterfaceHelpLanguage(), 1033);
  _ZqExitInstance();
  std::ofstream(Config() + "ZARORIZA.INI", std::ios::trunc)
      << "[General]\nHelpLanguage=1031\n\n[HelpLanguage32]\n1031=de.hlp\n";
  ASSERT_EQ(_ZqInitInstance(nullptr, Config().c_str()), 1);
  EXPECT_EQ(_GetInterfaceHelpLanguage(), 1031);
  EXPECT_EQ(GetApp()->helpFile(), "de.hlp");
}

// A host that records what it is asked and answers from a script.
struct RecordingHost : zqwin::DialogHost {
  // The flag tells the two launchers apart: _Options passes false and _OptionsTranslation true.
  zqwin::SheetResult RunOptions(unsigned short, bool translate) override {
    translateForm = translate;
    return {confirm, {}};
  }
  zqwin::SheetResult RunWordEditor(unsigned short h, const char* text, short mode) override {
    editorText = text != nullptr ? text : "(none)";
    editorMode = mode;
    // Asked from inside the sheet, the only moment at which the temporary post-editing switch can
    // be seen; the export has put it back by the time it returns.
    postEditWhileOpen = _GetInteractive(h);
    // The sentence is handed over even when the sheet is cancelled, so a null answer from
    // _WordEditor shows that the export went by the confirmation alone.
    return {confirm, "edited"};
  }
  zqwin::SheetResult RunWordBuilder(unsigned short h, const char*, const char* word, short) override {
    builderWord = word;
    postEditWhileOpen = _GetInteractive(h);
    return {confirm, {}};
  }
  std::string ChooseDictionaryFile() override { return chosenFile; }
  void OpenDocument(const std::string& path) override { opened = path; }
  void ShowHelp(const std::string& file, unsigned long topic, unsigned command) override {
    helpFile = file;
    helpTopic = topic;
    helpCommand = command;
  }

  // The scripted answer of the sheets; 0 cancels, so a test has to set 1 to confirm.
  int confirm = 0;
  bool translateForm = false;
  std::string editorText, builderWord, chosenFile, opened, helpFile;
  short editorMode = -1;
  // Starts at -1, which is neither off nor on, so a sheet that never ran cannot pass for one that
  // saw 0 or 1.
  short postEditWhileOpen = -1;
  unsigned long helpTopic = 0;
  unsigned helpCommand = 0;
};

// Sets a host for one scope and puts the earlier one back. Declare it after the host it is given:
// it is then destroyed first, and the library is never left pointing at a dead host.
struct ScopedHost {
  explicit ScopedHost(zqwin::DialogHost* host) : previous(zqwin::SetDialogHost(host)) {}
  ~ScopedHost() { zqwin::SetDialogHost(previous); }
  zqwin::DialogHost* previous;
};

TEST_F(AppTest, HelpContext1229AlwaysOpensTheFixedFileAtTopic70) {
  RecordingHost host;
  ScopedHost scoped(&host);
  // The command 3 must arrive unchanged although the context is replaced by topic 70. Context 12
  // below keeps its own number and goes to the file chosen at start.
  GetApp()->WinHelp(1229, 3);
  EXPECT_EQ(host.helpFile, "ketrel98.hlp");
  EXPECT_EQ(host.helpTopic, 70u);
  EXPECT_EQ(host.helpCommand, 3u);
  GetApp()->WinHelp(12, 1);
  EXPECT_EQ(host.helpFile, GetApp()->helpFile());
  EXPECT_EQ(host.helpTopic, 12u);
}

// The fixture provides h, the handle of an open translation operation.
class DialogTest : public WithTranslation {};

TEST_F(DialogTest, TheWordEditorRestoresPostEditingAsTheSwitchStandsAfterwards) {
  RecordingHost host;
  ScopedHost scoped(&host);
  // Starting from 0 makes the change visible: the sheet must see 1, and 0 must be back afterwards.
  _SetInteractive(h, 0);
  // With text and mode 2 post-editing is on while the sheet runs, off after.
  EXPECT_EQ(_WordEditor(h, "text", 2), nullptr) << "cancelled";
  EXPECT_EQ(host.postEditWhileOpen, 1);
  EXPECT_EQ(_GetInteractive(h), 0);
  // Confirmed: the edited sentence comes back and the client is asked to
  // refresh its controls.
  host.confirm = 1;
  // Cleared so that the 1 checked below can only come from the confirmed edit.
  _SetUpdateControls(h, 0);
  const char* edited = _WordEditor(h, "text", 2);
  ASSERT_NE(edited, nullptr);
  EXPECT_STREQ(edited, "edited");
  EXPECT_EQ(_GetUpdateControls(h), 1);
  // Without text the switch is not touched.
  _SetInteractive(h, 0);
  // Mode 2 alone is not enough: with a null text the switch stays at 0 even while the sheet runs.
  _WordEditor(h, nullptr, 2);
  EXPECT_EQ(host.postEditWhileOpen, 0);
  EXPECT_EQ(host.editorText, "(none)");
}

TEST_F(DialogTest, WithoutAHostEveryDialogCountsAsCancelled) {
  EXPECT_EQ(_Options(h), 0);
  EXPECT_EQ(_OptionsTranslation(h), 0);
  EXPECT_EQ(_WordEditor(h, "text", 1), nullptr);
  EXPECT_EQ(_WordBuilder(h, "user.dic", "word", 0), 0);
  // The contents serve as a marker: a cancelled choice of file must leave the caller's buffer
  // alone.
  char buffer[260] = "unchanged";
  EXPECT_EQ(_DicOpenInsert(h, buffer, 5), 0);
  EXPECT_STREQ(buffer, "unchanged");
}

TEST_F(DialogTest, InteractiveToggles) {
  // The switch goes 0, 1, 0 through the two flips, then 1 by a plain value.
  _SetInteractive(h, 0);
  _SetUpdateControls(h, 0);
  EXPECT_EQ(_SetInteractive(h, -1), 1);
  EXPECT_EQ(_GetUpdateControls(h), 1);
  EXPECT_EQ(_SetInteractive(h, -1), 0);
  EXPECT_EQ(_SetInteractive(h, 1), 1);
  EXPECT_EQ(_GetInteractive(h), 1);
}

// Stands in for the dictionary engine's maker and yields no engine, which makes the open fail.
CEngine* MakeNoEngine(const char*, const char*, const char*) { return nullptr; }

TEST_F(DialogTest, AnOperationThatCannotOpenRestoresNothing) {
  ZqDictionaryEngineMaker previous = SetDictionaryEngineMaker(MakeNoEngine);
  const long writes = GetApp()->profile().writes();
  EXPECT_EQ(_ZqOpenOperation(0, 1, 0, 5214, 1033, 1049, nullptr, 0, 1, nullptr, 1, nullptr, 0), kZqNoOperation);
  // Put back at once, so that later opens get real engines again.
  SetDictionaryEngineMaker(previous);
  EXPECT_EQ(GetApp()->profile().writes(), writes);
}

TEST_F(DialogTest, TheOperationCodeIsSavedAtCloseAndRestoredAtOpen) {
  // The code 7 must reach the profile through the close, since nothing else here writes it.
  _SetOperationCode(h, 7);
  EXPECT_EQ(_ZqCloseOperation(h), 0);
  h = kZqNoOperation;
  EXPECT_EQ(GetApp()->profile().GetInt("General", "CurrentOperationCode", -1), 7);
  // A value other than the 7 just saved, so the 3 read after reopening must have come from the
  // profile and not from the closed operation.
  GetApp()->profile().WriteInt("General", "CurrentOperationCode", 3);
  h = OpenTranslationOperation();
  // The handle freed by the close is given out again, so the new operation is handle 0.
  ASSERT_EQ(h, 0);
  EXPECT_EQ(_GetOperationCode(h), 3);
  EXPECT_EQ(_ZqCloseOperation(kZqNoOperation), -1);
}

}  // namespace
