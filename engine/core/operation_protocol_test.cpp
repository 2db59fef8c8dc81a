// The operation protocol on an engine whose steps follow a script: which
// step runs when, what the engine posts after it, and what the client finds
// in the record.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "engine/core/engine.h"
#include "engine/core/testing/operation_folders.h"
#include "platform/fs.h"

using namespace zq::literals;
using zq::test_support::kEnglishId;
using zq::test_support::kFrenchId;
using zq::test_support::kGermanId;
using zq::test_support::kRussianId;

namespace {

// Each step of this engine takes the next result and output text of its
// script, writes the text to the output buffer as the current output line
// and records what was called.
class ScriptedEngine : public CEngine {
 public:
  // The language pair is left empty here; Scripted passes English and Russian when it opens the
  // operation.
  ScriptedEngine() : CEngine("test", "/opt/ketrel/ketrel.exe", "") {}

  struct Answer {
    short result;
    std::string output;
  };
  // Consumed from the front, one entry for each step call, so a test can refill it between runs.
  // Entries left over after DoOperation mean that no step was called for them.
  std::vector<Answer> script;
  // Holds the method name and its mode, plus both paths for StartFile. Source texts are kept out
  // of it and go to lastText instead, so the order of calls and the text can be checked apart.
  std::vector<std::string> calls;
  // A copy taken during the call, so it stays valid when the client's buffer is reused. StartFile
  // and Step leave the previous value in place.
  std::string lastText;

  short StartText(short mode, char* text, char* out, char*, char*) override {
    lastText = text != nullptr ? text : "(null)";
    calls.push_back("StartText " + std::to_string(mode));
    (void)out;
    return Next();
  }
  short StartFile(short mode, char* in, char* out) override {
    calls.push_back("StartFile " + std::to_string(mode) + " " + in + " " + out);
    return Next();
  }
  short Step(short mode, char*, char*) override {
    calls.push_back("Step " + std::to_string(mode));
    return Next();
  }
  short StartLines(short mode, char* line, char*, char*, char*) override {
    lastText = line != nullptr ? line : "(null)";
    calls.push_back("StartLines " + std::to_string(mode));
    return Next();
  }

 private:
  // An exhausted script answers -1 and leaves the output buffer alone, so a step that a test did
  // not expect shows up as a failed one.
  short Next() {
    if (script.empty()) return -1;
    Answer a = script.front();
    script.erase(script.begin());
    char* out = GetOutBuffer();
    std::strcpy(out, a.output.c_str());
    // Takes no text argument, so the output buffer has to be filled before this call.
    SetOutputLine();
    return a.result;
  }
};

// A scripted engine opened as the translation operation.
struct Scripted {
  // Always opens from English to Russian. A test that needs another direction, operation code or
  // mode calls RunOperation afterwards on the same engine.
  explicit Scripted(short whereFromApp = 0, const char* data = nullptr, short appCode = 0) {
    e = std::make_unique<ScriptedEngine>();
    handle = e->OpenOperation(appCode, zq::kTranslationOperation, 0, whereFromApp, kEnglishId, kRussianId,
                              const_cast<char*>(data), 0, 1, nullptr, 1, nullptr, 0);
  }
  // Closing depends on the engine still having a handle, so an operation that failed to open or
  // was already closed is not closed again.
  ~Scripted() {
    if (e && e->GetHandle() != zq::kNoHandle) e->CloseOperation();
  }
  // Refers to the engine's live record, not a copy: tests write fields through it between calls to
  // play the client's part.
  tag_OperationMessage& op() { return *e->GetOperation(); }

  // Declared before the engine so that the folders exist when the constructor body creates it and
  // are removed only after it is destroyed.
  zq::test_support::OperationFolders folders;
  std::unique_ptr<ScriptedEngine> e;
  unsigned short handle;
};

TEST(OperationProtocol, OpeningWithoutASourceRunsNoStepAndFinishes) {
  Scripted s;
  ASSERT_EQ(s.handle, 0);
  EXPECT_EQ(s.op().RunMode, 0);
  EXPECT_EQ(s.op().ActionCode, 0);
  EXPECT_EQ(s.e->DoOperation(), 0);
  EXPECT_TRUE(s.e->calls.empty());
  EXPECT_EQ(s.op().OperationMode, 10);
  EXPECT_EQ(s.op().AppBusy, 0);
}

// Every row ends prepared but not started: RunOperation answers 9, RunMode is 6 and AppBusy is 1.
TEST(OperationProtocol, PreparationNamesTheInputAndOutputByWhereTheTextComesFrom) {
  struct Case {
    short where;
    short writeOut;
    const char* in;
    const char* out;
    short whereAfter;
    short fromApp;
    short action;
  };
  // With 5204 and write_out 1 the output is UNTITLED.OUT; with write_out 0 it shares the input's
  // name. Source 5203 is the odd one: its code is replaced by 0 in the record, its action is 1
  // instead of 3, and its output file is CLIPBRD.OUT, not the input name with an extension added.
  const Case cases[] = {
      {5204, 1, "UNTITLED", "UNTITLED.OUT", 5204, 1, 3}, {5204, 0, "UNTITLED", "UNTITLED", 5204, 1, 3},
      {5201, 0, "UNTITLED", "UNTITLED", 5201, 1, 3},     {5215, 1, "UNTITLED", "UNTITLED.OUT", 5215, 1, 3},
      {5203, 1, "Clipboard", "CLIPBRD.OUT", 0, 0, 1},    {5203, 0, "Clipboard", "Clipboard", 0, 0, 1},
      {5207, 0, "", "", 5207, 0, 3},
  };
  Scripted s;
  ASSERT_EQ(s.handle, 0);
  for (const Case& c : cases) {
    // One engine serves all rows, and a name already in the record wins over the default, so the
    // names of the previous row have to be removed first.
    s.op().inpath[0] = s.op().outpath[0] = '\0';
    s.op().write_out = c.writeOut;
    // Set in each round so that the 0 expected below for application sources can only come from
    // the preparation itself.
    s.op().beep_yes = 1;
    EXPECT_EQ(s.e->RunOperation(0, c.where, kEnglishId, kRussianId, nullptr, 0, 1, nullptr, 1, nullptr, 0), 9)
        << c.where;
    EXPECT_STREQ(s.op().inpath, c.in) << c.where;
    EXPECT_STREQ(s.op().outpath, c.out) << c.where;
    EXPECT_EQ(s.op().WhereFromApp, c.whereAfter) << c.where;
    EXPECT_EQ(s.op().from_app, c.fromApp) << c.where;
    EXPECT_EQ(s.op().ActionCode, c.action) << c.where;
    EXPECT_EQ(s.op().RunMode, 6) << c.where;
    EXPECT_EQ(s.op().AppBusy, 1) << c.where;
    if (c.fromApp) {
      EXPECT_EQ(s.op().beep_yes, 0) << c.where;
    }
  }
}

// Source 5204 would otherwise get UNTITLED names, so both names surviving shows that preparation
// fills in only what is missing.
TEST(OperationProtocol, ANameTheClientGaveWinsOverTheDefaultNames) {
  Scripted s;
  s.e->SetInFileName("mine.txt");
  s.e->SetOutFileName("mine.out");
  s.e->RunOperation(0, 5204, kEnglishId, kRussianId, nullptr, 0, 1, nullptr, 1, nullptr, 0);
  EXPECT_STREQ(s.op().inpath, "mine.txt");
  EXPECT_STREQ(s.op().outpath, "mine.out");
}

// The derived name replaces the extension with TX and a letter for the target language: R for
// Russian, E for English, D for German, F for French. A name without an extension gets one
// appended, so /d/text becomes /d/text.TXF.
TEST(OperationProtocol, AFileOperationTakesItsOutputNameFromTheDirection) {
  struct Case {
    unsigned short from, to;
    short opCode;
    const char* in;
    const char* out;  // given by the client, or null
    short result;
    const char* outpath;
  };
  // The check against overwriting ignores case: /d/text.txr would give /d/text.TXR, and
  // /D/TEXT.TXT is taken for /d/text.txt, so both are refused with -1. Operation 'C' still derives
  // its name from the direction, while 'R' keeps the input name and is exempt from that check.
  const Case cases[] = {
      {kEnglishId, kRussianId, 0, "/d/text.txt", nullptr, 9, "/d/text.TXR"},
      {kRussianId, kEnglishId, 0, "/d/text.txt", nullptr, 9, "/d/text.TXE"},
      {kRussianId, kGermanId, 'C', "/d/text.txt", nullptr, 9, "/d/text.TXD"},
      {kRussianId, kFrenchId, 0, "/d/text", nullptr, 9, "/d/text.TXF"},
      {kGermanId, kRussianId, 0, "/d/text.txt", "/d/mine.out", 9, "/d/mine.out"},
      // The translation would be written over its own input.
      {kEnglishId, kRussianId, 0, "/d/text.txr", nullptr, -1, nullptr},
      {kEnglishId, kRussianId, 0, "/d/text.txt", "/D/TEXT.TXT", -1, nullptr},
      // A named operation keeps the name: it writes elsewhere itself.
      {kEnglishId, kRussianId, 'R', "/d/text.txt", nullptr, 9, "/d/text.txt"},
      {kEnglishId, kRussianId, 0, "", nullptr, -1, nullptr},
  };
  // The rows share one engine, so the 'R' row also shows that a preparation works after two
  // refused ones.
  Scripted s;
  ASSERT_EQ(s.handle, 0);
  for (const Case& c : cases) {
    short r = s.e->RunOperation(c.opCode, 5214, c.from, c.to, const_cast<char*>(c.in), 0, 1,
                                const_cast<char*>(c.out), 1, nullptr, 0);
    EXPECT_EQ(r, c.result) << c.in;
    // A refused row has no expected path; only its result is checked.
    if (c.outpath != nullptr) {
      EXPECT_STREQ(s.op().inpath, c.in);
      EXPECT_STREQ(s.op().outpath, c.outpath) << c.in;
      // Source 5214 is not kept in the record; a file operation is recognised by action 2 instead.
      EXPECT_EQ(s.op().WhereFromApp, 0);
      EXPECT_EQ(s.op().ActionCode, 2);
    }
  }
}

// DoBeginOperation answers 11 when it finds the operation it already knows and 9 when it has to
// start a new one.
TEST(OperationProtocol, TheSameOperationPreparedAgainCountsAsAContinuation) {
  Scripted s;
  char text[] = "One.";
  auto run = [&](short op, unsigned short from, unsigned short to) {
    return s.e->RunOperation(op, 5204, from, to, text, 4, 1, nullptr, 1, nullptr, 0);
  };
  // A run starts anew; beginning it again is the same operation.
  EXPECT_EQ(run(0, kEnglishId, kRussianId), 9);
  EXPECT_EQ(s.e->DoBeginOperation(), 11);
  // The inverted pair of the project is the same operation too.
  EXPECT_EQ(run(0, kRussianId, kEnglishId), 9);
  EXPECT_EQ(s.e->DoBeginOperation(), 11);
  // Each of the three cases from here on prepares the operation again and then changes one thing
  // that makes it a new one: the client's end flag, a failed run mode, or a target language
  // outside the English and Russian pair.
  run(0, kEnglishId, kRussianId);
  s.op().EndFromApp = 1;
  EXPECT_EQ(s.e->DoBeginOperation(), 9);
  run(0, kEnglishId, kRussianId);
  s.op().RunMode = -1;
  EXPECT_EQ(s.e->DoBeginOperation(), 9);
  run(0, kEnglishId, kGermanId);
  EXPECT_EQ(s.e->DoBeginOperation(), 9);
}

TEST(OperationProtocol, APlainTranslationOfAClientBufferHandsTheTargetBackAfterEachSentence) {
  char text[] = "One. Two.";
  Scripted s(5204, text, 40);
  ASSERT_EQ(s.handle, 0);
  // A step result of 2 means more sentences follow, 0 that the text is finished. DoOperation
  // passes these results on to the client.
  s.e->script = {{2, std::string("Один."_w1251)}, {0, std::string("Два."_w1251)}};
  EXPECT_EQ(s.e->DoOperation(), 2);
  EXPECT_EQ(s.e->lastText, "One. Two.");  // the client's text, copied into the engine
  EXPECT_EQ(s.op().OperationMode, 14);    // not 2: the target is in the buffer
  EXPECT_STREQ(s.op().Buffer, "Один."_w1251);
  // Four letters and a full stop, one byte each in Windows-1251.
  EXPECT_EQ(s.op().BufferLen, 5);
  // The client's answer to a posted sentence: it resets OperationMode to 0 but keeps RunMode at 2,
  // so the next DoOperation goes on with Step.
  EXPECT_EQ(s.e->DoTransOperation(), 2);
  EXPECT_EQ(s.op().OperationMode, 0);
  EXPECT_EQ(s.e->DoOperation(), 0);
  EXPECT_EQ(s.op().OperationMode, 14);
  EXPECT_STREQ(s.op().Buffer, "Два."_w1251);
  // The first call receives the prepared run mode 6, the second the 2 left by the first result.
  EXPECT_EQ((std::vector<std::string>{"StartText 6", "Step 2"}), s.e->calls);
}

TEST(OperationProtocol, ANamedOperationPostsEachSentenceAndNeverTheBuffer) {
  char text[] = "One. Two.";
  Scripted s(5204, text, 0);
  // Scripted opens with operation code 0, so the operation is prepared again here to give it the
  // code 'S'.
  s.e->RunOperation('S', 5204, kEnglishId, kRussianId, text, 0, 1, nullptr, 1, nullptr, 0);
  s.e->script = {{2, "a"}, {0, "b"}};
  EXPECT_EQ(s.e->DoOperation(), 2);
  EXPECT_EQ(s.op().OperationMode, 2);
  s.e->DoTransOperation();
  EXPECT_EQ(s.e->DoOperation(), 0);
  EXPECT_EQ(s.op().OperationMode, 10);
  // Compares addresses, not characters: Buffer must still point at the client's own array.
  EXPECT_EQ(s.op().Buffer, text);
}

TEST(OperationProtocol, AMissingOrOversizedClientTextFailsTheStep) {
  Scripted s(5204, nullptr, 0);
  // The script offers a successful answer, so a -1 below cannot come from an exhausted script. The
  // two refusals leave it unused, and the text that fits consumes it at the end.
  s.e->script = {{0, ""}};
  EXPECT_EQ(s.e->DoOperation(), -1);
  EXPECT_EQ(s.op().RunMode, -1);
  EXPECT_EQ(s.op().ReturnCode, -1);
  EXPECT_TRUE(s.e->calls.empty());

  // A text larger than the engine's input buffer is refused, not cut.
  std::string big(zq::kTextBufferSize, 'a');
  // The text has kTextBufferSize characters and needs one more byte for its terminating zero.
  // After pop_back, characters and zero together fill the buffer exactly.
  s.e->RunOperation(0, 5204, kEnglishId, kRussianId, big.data(), 0, 1, nullptr, 1, nullptr, 0);
  EXPECT_EQ(s.e->DoOperation(), -1);
  EXPECT_TRUE(s.e->calls.empty());
  // One byte less fits.
  big.pop_back();
  s.e->RunOperation(0, 5204, kEnglishId, kRussianId, big.data(), 0, 1, nullptr, 1, nullptr, 0);
  EXPECT_EQ(s.e->DoOperation(), 0);
  EXPECT_EQ(s.e->lastText.size(), big.size());
}

TEST(OperationProtocol, TheBackgroundModeLeavesTheFirstStepToTheClient) {
  char text[] = "One.";
  Scripted s(5204, text, 0);
  // The last argument, 1, selects the background mode; the other tests pass 0.
  s.e->RunOperation(0, 5204, kEnglishId, kRussianId, text, 0, 1, nullptr, 1, nullptr, 1);
  EXPECT_EQ(s.op().OperationMode, 9);  // only posted, nothing prepared
  s.e->DoBeginOperation();
  EXPECT_EQ(s.op().RunMode, 9);
  // Puts in the run mode that a foreground preparation leaves, which the background one did not
  // set.
  s.op().RunMode = 6;
  s.e->script = {{0, "Один."}};
  // The 6 is the unchanged run mode, not a step result: DoOperation only posts 17 and leaves the
  // script untouched for the call below.
  EXPECT_EQ(s.e->DoOperation(), 6);
  EXPECT_EQ(s.op().OperationMode, 17);
  EXPECT_TRUE(s.e->calls.empty());
  // The first text step reads the engine's input buffer, which a text
  // action fills from the client's text.
  std::strcpy(s.e->GetInBuffer(), text);
  EXPECT_EQ(s.e->DoGetFirstTextOperation(), 0);
  EXPECT_EQ(s.e->lastText, "One.");
  EXPECT_EQ(s.op().OperationMode, 14);
}

// The run mode is still 6, for which DoOperation would call StartText; this entry point goes
// straight to Step and hands it the 6.
TEST(OperationProtocol, NextTextOnAPreparedOperationStepsWithoutAFirstStep) {
  char text[] = "One.";
  Scripted s(5204, text, 0);
  s.e->script = {{0, ""}};
  EXPECT_EQ(s.e->DoGetNextTextOperation(), 0);
  EXPECT_EQ((std::vector<std::string>{"Step 6"}), s.e->calls);
}

// The finished run leaves run mode 0, and the second DoOperation passes that to StartText. Calling
// Step here would continue a text that has already ended.
TEST(OperationProtocol, AFinishedOperationTranslatesItsTextAnewFromTheStart) {
  char text[] = "One.";
  Scripted s(5204, text, 1);
  s.e->script = {{0, "a"}, {0, "a"}};
  EXPECT_EQ(s.e->DoOperation(), 0);
  // Needed because the first run left Buffer pointing at the translation, which would otherwise be
  // read as the source.
  s.op().Buffer = text;  // the client gives its text again
  EXPECT_EQ(s.e->DoOperation(), 0);
  EXPECT_EQ((std::vector<std::string>{"StartText 6", "StartText 0"}), s.e->calls);
}

TEST(OperationProtocol, AFileOperationStopsAndRestoresItsOutputSwitch) {
  Scripted s;
  // Set before the run, because this is the value that stopping has to bring back.
  s.e->set_write_out(0);
  char in[] = "/d/in.txt";
  ASSERT_EQ(s.e->RunOperation(0, 5214, kEnglishId, kRussianId, in, 0, 1, nullptr, 1, nullptr, 0), 9);
  s.e->script = {{2, ""}};
  s.op().ForeGroundMode = 1;
  EXPECT_EQ(s.e->DoOperation(), 2);
  ASSERT_FALSE(s.e->calls.empty());
  EXPECT_EQ(s.e->calls[0], "StartFile 0 /d/in.txt /d/in.TXR");
  EXPECT_EQ(s.e->GetInputNamed(), 1);
  // The scripted StartFile does not touch the switch, so the test sets it in its place.
  s.op().write_out = 1;  // a file step always writes its output
  EXPECT_EQ(s.e->StopOperation(), 1);
  EXPECT_EQ(s.op().RunMode, 1);
  EXPECT_EQ(s.op().Stop, 1);
  EXPECT_EQ(s.op().AppBusy, 0);
  EXPECT_EQ(s.op().write_out, 0);
  // The answer follows the Stop flag: 1 while it is set, 0 once the test clears it below.
  EXPECT_EQ(s.e->DoEndOperation(), 1);  // ended after a stop
  s.op().Stop = 0;
  EXPECT_EQ(s.e->DoEndOperation(), 0);
}

// Here StopOperation is never called, so RunOperation itself has to restore the switch before it
// chooses the names.
TEST(OperationProtocol, ANewRunAfterAFileOperationGivesTheOutputSwitchBack) {
  Scripted s;
  s.e->set_write_out(0);
  char in[] = "/d/in.txt";
  s.e->RunOperation(0, 5214, kEnglishId, kRussianId, in, 0, 1, nullptr, 1, nullptr, 0);
  s.e->script = {{2, ""}};
  s.e->DoOperation();
  s.op().write_out = 1;  // forced on by the file step
  char text[] = "One.";
  s.e->RunOperation(0, 5204, kEnglishId, kRussianId, text, 0, 1, nullptr, 1, nullptr, 0);
  EXPECT_EQ(s.op().write_out, 0);
  // With the switch left at 1 this would be UNTITLED.OUT; the name also shows that /d/in.TXR was
  // not carried over from the file operation.
  EXPECT_STREQ(s.op().outpath, "UNTITLED");
}

TEST(OperationProtocol, ASelectionGetsItsTranslationWithoutTheLastLineEnd) {
  struct Case {
    const char* output;
    const char* buffer;
  };
  // Only the final line end is dropped; an inner CR LF is shortened to CR. So "a\r\nb\r\n" comes
  // back as "a\rb" with a length of 3.
  const Case cases[] = {
      {"a\r\n", "a"},
      {"a\r", "a"},
      {"a\r\nb\r\n", "a\rb"},
      {"a", "a"},
  };
  for (const Case& c : cases) {
    char text[] = "x";
    Scripted s(5201, text, 0);
    s.e->script = {{0, c.output}};
    EXPECT_EQ(s.e->DoOperation(), 0);
    EXPECT_STREQ(s.op().Buffer, c.buffer) << c.output;
    EXPECT_EQ(s.op().BufferLen, static_cast<int>(std::strlen(c.buffer)));
  }
}

TEST(OperationProtocol, TheTargetComesBackInAnsiWhateverTheOutputCoding) {
  char text[] = "x";
  Scripted s(5204, text, 0);
  s.e->SetOutCoding(3, 0);  // KOI8-R
  char koi8[16];
  // The engine's own converter supplies the step's output in the coding chosen above, so the
  // Windows-1251 text expected below proves that it was converted back.
  s.e->TargetAnsiToKoi8("Мир"_w1251, koi8);
  s.e->script = {{0, koi8}};
  s.e->DoOperation();
  EXPECT_STREQ(s.op().Buffer, "Мир"_w1251);
}

TEST(OperationProtocol, ASentenceWaitingForItsEditIsPostedWithItsSource) {
  char text[] = "One.";
  Scripted s(5204, text, 0);
  // With both switches set, editor_req hands back the 3 it is given; once PostEdit is off, the
  // same request answers 0.
  s.op().PostEdit = 1;
  s.op().edit_sentence = 1;
  EXPECT_EQ(s.e->editor_req(3), 3);
  s.e->script = {{3, "Один."}};
  // The scripted step writes only output, so the source sentence is put in by hand for the engine
  // to post as StrIn.
  std::strcpy(s.e->GetInSentence(), "One.");
  s.op().CurrentStartChar = 10;
  EXPECT_EQ(s.e->DoOperation(), 3);
  EXPECT_EQ(s.op().OperationMode, 3);
  EXPECT_STREQ(s.op().StrIn, "One.");
  // Start 10 plus the four characters of "One." gives 14.
  EXPECT_EQ(s.op().CurrentEndChar, 14u);
  EXPECT_EQ(s.e->editor_ok(), 0);
  s.op().PostEdit = 0;
  EXPECT_EQ(s.e->editor_req(3), 0);
}

// Each answer returns the run mode, 2 here, without changing it; what differs is which of the
// other fields it touches.
TEST(OperationProtocol, AnswersResetOnlyTheirOwnFields) {
  Scripted s;
  s.op().RunMode = 2;
  s.op().OperationMode = 14;
  s.op().CurrentStartChar = 3;
  s.op().CurrentEndChar = 9;
  EXPECT_EQ(s.e->DoSelectOperation(), 2);
  EXPECT_EQ(s.op().SpellerRetCode, 5);
  EXPECT_EQ(s.op().OperationMode, 0);
  EXPECT_EQ(s.e->DoTransOperation(), 2);
  // The next sentence starts where the last one ended, so the start moves from 3 to 9.
  EXPECT_EQ(s.op().CurrentStartChar, 9u);
  EXPECT_EQ(s.op().SpellerRetCode, 0);
  EXPECT_EQ(s.e->DoStopOperation(), 2);
  EXPECT_EQ(s.op().RunMode, 2);
  s.e->SetStrOut("abc");
  EXPECT_EQ(s.e->DoPasteOperation(), 2);
  // The start stood at 9, and the three characters of "abc" move the end to 12.
  EXPECT_EQ(s.op().CurrentEndChar, 12u);
}

TEST(OperationProtocol, TheDirectionTurnsTowardsOrAwayFromRussian) {
  Scripted s;
  // The direction already leads to Russian, so this call leaves it alone. The last one finds RUEN
  // and has to swap it back.
  EXPECT_EQ(s.e->OperationFromLanguage(), 0);
  EXPECT_STREQ(s.e->GetLanguage(), "ENRU");
  s.e->OperationToLanguage();
  EXPECT_STREQ(s.e->GetLanguage(), "RUEN");
  s.e->OperationFromLanguage();
  EXPECT_STREQ(s.e->GetLanguage(), "ENRU");
}

TEST(OperationProtocol, TheStandardWordListIsWrittenWithTheSettingsNotInTheWorkingFolder) {
  platform::test_support::TempDir work;
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  // The working folder belongs to the whole process. It moves to an empty folder so that a stray
  // file can be noticed, and must be put back before that folder is removed and other tests run.
  ASSERT_EQ(::chdir(work.path().c_str()), 0);
  {
    // Only non-fatal checks are used in this block, since a failing ASSERT would return before the
    // working folder is restored.
    Scripted s;
    // The configuration folder does not exist yet: the first word makes it.
    const std::string inConfig = s.folders.Path("ketrel/words.not");
    EXPECT_EQ(std::string(s.e->get_not_file()), inConfig);
    EXPECT_EQ(s.e->WordToNot("Ketrel"), 0);
    std::ifstream in(inConfig, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Ketrel\r\n"), std::string::npos);
    EXPECT_FALSE(platform::FileExists(work.path() + "/words.not"));
    EXPECT_FALSE(platform::FileExists(work.path() + "/changes.cha"));
  }
  ASSERT_EQ(::chdir(cwd), 0);
}

TEST(OperationProtocol, AWordMadeNonTranslatableIsSavedToTheDirectionsFile) {
  Scripted s;
  std::string notFile = s.folders.Path("words.not");
  s.e->set_not_file(notFile.c_str());
  EXPECT_EQ(s.e->WordToNot("Ketrel"), 0);
  // Checks the list held in memory, where each word ends with CR LF, rather than the file.
  const char* list = s.e->GetIgnoreIDBuffer()->GetBuffer();
  EXPECT_NE(std::strstr(list, "Ketrel\r\n"), nullptr);
  // A word longer than a path is cut, never copied past its buffer.
  std::string longWord(400, 'x');
  s.e->WordToNot(longWord.c_str());
  // No run of 260 letters may be found, so at most 259 of the 400 were kept.
  EXPECT_EQ(std::strstr(s.e->GetIgnoreIDBuffer()->GetBuffer(), std::string(260, 'x').c_str()), nullptr);
  s.e->set_not_file("");
  EXPECT_NE(s.e->WordToNot("other"), 0);
}

}  // namespace
