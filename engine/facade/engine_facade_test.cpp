// The engine library as its clients use it: operations opened, driven and
// closed through CZARoriza and the registry's flat functions only. No rule
// passes run yet, so every word comes out as it went in, and a translation
// must give back its text exactly.

#include "engine/facade/engine_facade.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/iconv_oracle.h"
#include "common/misc_heap.h"
#include "dictionary/testing/dic_fixture.h"
#include "engine/core/testing/operation_folders.h"
#include "platform/clipboard.h"
#include "platform/fs.h"
#include "platform/message_sink.h"

using namespace zq::literals;
using zq::test_support::kEnglishId;
using zq::test_support::kRussianId;

namespace {

constexpr short kTranslation = 2;
constexpr short kDictionary = 1;
constexpr short kAnsi = 1;
constexpr short kFromNone = 0;
constexpr short kFromClipboard = 5203;
constexpr short kFromTextBuffer = 5204;
constexpr short kFromFile = 5214;
constexpr short kPostTargetInBuffer = 14;
constexpr short kPostSentence = 2;
constexpr short kPostEdit = 3;

// The text of the tests: English with a Russian sentence in it, in UTF-8.
constexpr char kSample[] =
    "The cat sat on the mat, and the dog \"barked\" twice!\n"
    "Кошка сидела на коврике (42 раза), а пёс - нет.\n"
    "Ёлка: ЭТО Юг; end of text.\n";

// The sample with the line ends of a buffer (CR LF), which the output
// buffer keeps.
std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// One coding of the engine: what a text is in it, and what the engine's
// own coding (ANSI) makes of that.
struct Coding {
  short code;
  const char* name;
  std::string text;  // the text in this coding, LF line ends
  std::string ansi;  // the same in Windows-1251
};

std::vector<Coding> Codings() {
  auto in = [](const char* codePage) { return zq_test::CodePage(codePage).FromUtf8(kSample); };
  const std::string ansi = in("CP1251");
  return {
      {0, "cp866", in("CP866"), ansi},
      {1, "ANSI", ansi, ansi},
      {2, "Mac", in("MAC-CYRILLIC"), ansi},
      {3, "KOI8-R", in("KOI8-R"), ansi},
      {4, "ISO 8859-5", in("ISO-8859-5"), ansi},
      // In the qwerty coding every Latin key stands for the Russian letter on
      // it: a text in it is Russian typed on the Latin layout, and English
      // cannot be written in it at all. Its full stop is the key of "ю", and
      // the client's ANSI copy shows that letter.
      {5, "qwerty", "Rjirf cbltkf yf rjdhbrt (42).\nG`c - ytn!\n", "Кошка сидела на коврике (42)ю\nПёс - нет!\n"_w1251},
      // HTML is ANSI text to the engine; only German and French words are
      // written with character references.
      {6, "HTML", ansi, ansi},
  };
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
}

// What a client learns from a run: the last run mode, the number of steps
// and the target text last handed back into its buffer.
struct ClientRun {
  short result;
  int steps = 0;
  std::string handedBack;
};

// Drives an operation as a client does: answers each mode the engine posts
// and steps again until the operation is finished, stopped or failed. The
// steps are bounded, so an operation that never ends fails the test rather
// than hanging it.
ClientRun Drive(CZARoriza& zq, unsigned short h, short first, int maxSteps = 20000) {
  ClientRun run{first, 0, {}};
  for (;;) {
    short mode = zq.GetOperationMode(h);
    if (mode == kPostTargetInBuffer && zq.GetBuffer(h) != nullptr)
      run.handedBack.assign(zq.GetBuffer(h), static_cast<std::size_t>(zq.GetBufferLen(h)));
    if (mode == kPostTargetInBuffer || mode == kPostSentence || mode == kPostEdit) zq.DoTransOperation(h);
    if (run.result == 0 || run.result == 1 || run.result == -1) break;
    if (++run.steps > maxSteps) {
      ADD_FAILURE() << "the operation makes no progress: still run mode " << run.result << " after " << maxSteps
                    << " steps";
      break;
    }
    run.result = zq.ZqDoOperation(h);
  }
  return run;
}

class FacadeTest : public ::testing::Test {
 protected:
  FacadeTest() {
    platform::ResetClipboard();
    // Valid base dictionaries without entries: nothing is translated, and
    // nothing is missing to tell of.
    EXPECT_TRUE(zq::test_support::WriteEmptyBaseDictionaries(folders.dir.path()));
    zq.InitInstance(folders.dir.path().c_str(), "");
  }
  ~FacadeTest() override {
    platform::ResetClipboard();
    platform::FailBlockAllocations(0);
  }

  // A translation operation from English into Russian; the handle.
  unsigned short Open(short whereFromApp = kFromNone, char* data = nullptr, long dataLen = 0, short coding = kAnsi,
                      const char* outFile = nullptr) {
    unsigned short h = zq.ZqOpenOperation(0, kTranslation, 0, whereFromApp, kEnglishId, kRussianId, data, dataLen,
                                          coding, outFile, coding, nullptr, 0);
    if (h != kZqNoOperation) Quiet(h);
    return h;
  }
  // Neither the question about the text's language nor the report at the
  // end: the tests look at the translation alone.
  void Quiet(unsigned short h) {
    zq.SetAutoLanguage(h, -1);
    zq.set_print_sep(h, 0);
  }
  std::string Path(const char* name) const { return folders.Path(name); }

  zq::test_support::OperationFolders folders;
  platform::ScriptedMessageSink sink;
  platform::ScopedMessageSink scopedSink{&sink};
  CZARoriza zq{"facade-test"};
};

// ---- Translating a buffer, a file and the clipboard ----

TEST_F(FacadeTest, ABufferComesBackUntranslatedInEveryCoding) {
  for (const Coding& c : Codings()) {
    SCOPED_TRACE(c.name);
    const std::string text = WithCrLf(c.text);
    unsigned short h = Open(kFromTextBuffer, nullptr, 0, c.code);
    ASSERT_EQ(h, 0);
    ClientRun run = Drive(zq, h, zq.ZqDoTextOperation(h, text.c_str(), 0, nullptr, 0));
    EXPECT_EQ(run.result, 0);
    // The output buffer holds the text in the operation's coding; the
    // client's buffer gets it back in ANSI.
    EXPECT_EQ(std::string(zq.GetOutBuffer(h)), text);
    EXPECT_EQ(run.handedBack, WithCrLf(c.ansi));
    EXPECT_EQ(zq.GetReturnCode(h), 0);
    EXPECT_EQ(zq.ZqCloseOperation(h), 0);
    EXPECT_EQ(zq.ZARorizaOperation(0), nullptr);
  }
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(FacadeTest, AFileComesBackUntranslatedInEveryCoding) {
  for (const Coding& c : Codings()) {
    SCOPED_TRACE(c.name);
    const std::string in = Path("in.txt"), out = Path("out.txr");
    WriteFile(in, c.text);
    std::remove(out.c_str());
    unsigned short h = Open(kFromNone, nullptr, 0, c.code);
    ASSERT_EQ(h, 0);
    std::string inName = in, outName = out;
    ClientRun run = Drive(zq, h, zq.RunFile(h, 0, inName.data(), outName.data()));
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(zq.ZqCloseOperation(h), 0);
    EXPECT_EQ(ReadFile(out), c.text);
  }
  EXPECT_TRUE(sink.messages().empty());
}

// The output file's lines are gathered and written in blocks: a text of
// several blocks comes back whole and in order, and nothing of it is left
// over for the next operation.
TEST_F(FacadeTest, AnOutputOfSeveralBlocksComesBackWhole) {
  const std::string sample = "The cat sat on the mat, and the dog \"barked\" twice!\n";
  std::string text;
  for (int i = 0; text.size() < zq::kOutFileBlock + 100; ++i) text += std::to_string(i) + ". " + sample;
  const std::string in = Path("long.txt"), out = Path("long.out");
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    WriteFile(in, run == 0 ? text : sample);
    std::remove(out.c_str());
    unsigned short h = Open(kFromNone, nullptr, 0, kAnsi);
    ASSERT_EQ(h, 0);
    std::string inName = in, outName = out;
    ClientRun r = Drive(zq, h, zq.RunFile(h, 0, inName.data(), outName.data()), 200000);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(zq.ZqCloseOperation(h), 0);
    EXPECT_EQ(ReadFile(out), run == 0 ? text : sample);
  }
  EXPECT_TRUE(sink.messages().empty());
}

// An output file the disk does not take whole (full, over quota) is a
// failed run with the reason kept, never a finished one with a cut file.
TEST_F(FacadeTest, AnOutputTheDiskDoesNotTakeFailsTheRun) {
  const std::string sample = "The cat sat on the mat, and the dog barked twice.\n";
  std::string text;
  for (int i = 0; text.size() < zq::kOutFileBlock * 2; ++i) text += std::to_string(i) + ". " + sample;
  const std::string in = Path("long.txt"), out = Path("long.out");
  WriteFile(in, text);
  // The disk fills in the first block, and then after the first block.
  for (long long room : {100LL, static_cast<long long>(zq::kOutFileBlock) + 10}) {
    SCOPED_TRACE(room);
    std::remove(out.c_str());
    unsigned short h = Open(kFromNone, nullptr, 0, kAnsi);
    ASSERT_EQ(h, 0);
    std::string inName = in, outName = out;
    ClientRun r{0, 0, {}};
    {
      platform::ScopedFullDisk full(room);
      r = Drive(zq, h, zq.RunFile(h, 0, inName.data(), outName.data()), 200000);
    }
    EXPECT_EQ(r.result, -1);
    EXPECT_EQ(zq.ZARorizaOperation(h)->GetOutputWriteError(), ENOSPC);
    EXPECT_EQ(zq.ZqCloseOperation(h), 0);
  }
  // The next run has the room and nothing of the failure.
  unsigned short h = Open(kFromNone, nullptr, 0, kAnsi);
  std::string inName = in, outName = out;
  EXPECT_EQ(Drive(zq, h, zq.RunFile(h, 0, inName.data(), outName.data()), 200000).result, 0);
  EXPECT_EQ(zq.ZARorizaOperation(h)->GetOutputWriteError(), 0);
  EXPECT_EQ(zq.ZqCloseOperation(h), 0);
  EXPECT_EQ(ReadFile(out), text);
}

TEST_F(FacadeTest, AFileOperationOpenedWithItsNamesWritesTheGivenOutput) {
  const std::string in = Path("story.txt"), out = Path("story.out");
  const std::string text = zq_test::CodePage("CP1251").FromUtf8(kSample);
  WriteFile(in, text);
  std::string inName = in;
  unsigned short h = Open(kFromFile, inName.data(), static_cast<long>(text.size()), kAnsi, out.c_str());
  ASSERT_EQ(h, 0);
  EXPECT_EQ(zq.GetRunMode(h), 6);
  ClientRun run = Drive(zq, h, zq.ZqDoOperation(h));
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(zq.GetOperationMode(h), 10);
  EXPECT_EQ(zq.ZqCloseOperation(h), 0);
  EXPECT_EQ(ReadFile(out), text);
}

TEST_F(FacadeTest, TheClipboardComesBackUntranslatedInEveryCoding) {
  for (const Coding& c : Codings()) {
    SCOPED_TRACE(c.name);
    const std::string text = WithCrLf(c.text);
    ASSERT_TRUE(platform::PutClipboardText(text));
    unsigned short h = Open(kFromClipboard, nullptr, 0, c.code);
    ASSERT_EQ(h, 0);
    ClientRun run = Drive(zq, h, zq.ZqDoOperation(h));
    EXPECT_EQ(run.result, 0);
    EXPECT_FALSE(platform::IsClipboardOpen());
    EXPECT_EQ(platform::ClipboardText(), text);
    EXPECT_EQ(zq.ZqCloseOperation(h), 0);
  }
  EXPECT_TRUE(sink.messages().empty());
}

// ---- Files: ranges, stop and continue ----

// Six lines of one sentence each, LF line ends.
std::string SixLines() {
  std::string text;
  for (const char* n : {"one", "two", "three", "four", "five", "six"}) text += std::string("Line ") + n + " is here.\n";
  return text;
}

TEST_F(FacadeTest, AFileOperationOverARangeOfLines) {
  struct Case {
    std::vector<const char*> options;
    const char* expected;
  } cases[] = {
      {{}, nullptr},  // the whole file
      {{"-LE3"}, "Line one is here.\nLine two is here.\nLine three is here.\n"},
      {{"-LB2", "-LE4"}, "Line two is here.\nLine three is here.\nLine four is here.\n"},
      {{"-LB5"}, "Line five is here.\nLine six is here.\n"},
      // The range's last line cut after its ninth character. A cut line ends
      // no sentence: it comes out as the operation's last text, with no line
      // end after it.
      {{"-LB2", "-LE3", "-CE10"}, "Line two is here.\nLine thre"},
      // A range that ends at a byte position: the line that passes it is cut
      // there (the blank before the cut goes with it).
      {{"-PE22"}, "Line one is here.\nLine"},
  };
  const std::string in = Path("lines.txt"), out = Path("lines.out");
  WriteFile(in, SixLines());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.empty() ? "whole file" : c.options.back());
    std::remove(out.c_str());
    unsigned short h = Open();
    ASSERT_EQ(h, 0);
    for (const char* option : c.options) ASSERT_EQ(zq.ParseOptions(h, option), 0) << option;
    std::string inName = in, outName = out;
    ClientRun run = Drive(zq, h, zq.RunFile(h, 0, inName.data(), outName.data()));
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(zq.ZqCloseOperation(h), 0);
    EXPECT_EQ(ReadFile(out), c.expected != nullptr ? c.expected : SixLines());
  }
}

TEST_F(FacadeTest, AFileStoppedInTheMiddleContinuesWhereItStopped) {
  const std::string in = Path("long.txt"), out = Path("long.out");
  WriteFile(in, SixLines());
  unsigned short h = Open();
  ASSERT_EQ(h, 0);
  std::string inName = in, outName = out;
  // Each step translates one sentence.
  EXPECT_EQ(zq.RunFile(h, 0, inName.data(), outName.data()), 2);
  EXPECT_EQ(zq.ZqDoOperation(h), 2);
  EXPECT_EQ(zq.ZqContinueOperation(h), -1);  // only a stopped operation continues
  EXPECT_EQ(zq.GetRunMode(h), 2);

  EXPECT_EQ(zq.ZqStopOperation(h), 1);
  EXPECT_EQ(zq.GetRunMode(h), 1);
  // The output file is closed at the stop and holds what was translated.
  const std::string stopped = ReadFile(out);
  EXPECT_FALSE(stopped.empty());
  EXPECT_EQ(SixLines().compare(0, stopped.size(), stopped), 0) << stopped;
  EXPECT_LT(stopped.size(), SixLines().size());

  ClientRun run = Drive(zq, h, zq.ZqContinueOperation(h));
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(zq.ZqContinueOperation(h), -1);
  EXPECT_EQ(zq.ZqCloseOperation(h), 0);
  EXPECT_EQ(ReadFile(out), SixLines());
}

TEST_F(FacadeTest, ANewStartRewritesAnOlderLongerOutputFile) {
  const std::string out = Path("lines.out");
  WriteFile(out, std::string(5000, 'x') + "\n");
  unsigned short h = Open();
  ASSERT_EQ(h, 0);
  zq.set_write_out(h, 1);
  // The engine's own buffers serve as the client's: each holds a whole text.
  char* inText = zq.GetInBuffer(h);
  char* outText = zq.GetOutBuffer(h);
  ASSERT_NE(inText, nullptr);
  ASSERT_NE(outText, nullptr);
  std::strcpy(inText, WithCrLf(SixLines()).c_str());
  std::string inName = Path("lines.txt"), outName = out;
  ClientRun run = Drive(zq, h, zq.RunLines(h, 0, inText, outText, inName.data(), outName.data()));
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(std::string(outText), WithCrLf(SixLines()));
  EXPECT_EQ(zq.ZqCloseOperation(h), 0);
  EXPECT_EQ(ReadFile(out), SixLines());
}

// ---- Opening and closing ----

// The maintenance engine is not linked into these tests: a plain engine of
// the dictionary kind stands in for it.
CEngine* MakeDictionaryEngine(const char* name, const char* startString1, const char* startString2) {
  return new (std::nothrow) CEngine(name, startString1, startString2);
}

CEngine* MakeNoEngine(const char*, const char*, const char*) { return nullptr; }

// Installs a maker for the life of a test.
struct ScopedDictionaryMaker {
  explicit ScopedDictionaryMaker(ZqDictionaryEngineMaker maker) : previous(SetDictionaryEngineMaker(maker)) {}
  ~ScopedDictionaryMaker() { SetDictionaryEngineMaker(previous); }
  ZqDictionaryEngineMaker previous;
};

TEST_F(FacadeTest, EachOpenCountsAUseAndTheLastCloseEndsTheOperation) {
  EXPECT_EQ(Open(), 0);
  EXPECT_EQ(Open(), 0);
  CEngine* engine = zq.ZARorizaOperation(0);
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(zq.GetUseCount(0), 2);
  EXPECT_EQ(zq.ZqCloseOperation(0), 0);
  EXPECT_EQ(zq.ZARorizaOperation(0), engine);
  EXPECT_EQ(zq.ZqCloseOperation(0), 0);
  EXPECT_EQ(zq.ZARorizaOperation(0), nullptr);
  EXPECT_EQ(zq.GetUseCount(0), 0);
  // Nothing is open: every operation-level call says so.
  EXPECT_EQ(zq.ZqCloseOperation(0), -1);
  EXPECT_EQ(zq.ZqDoOperation(0), -1);
  EXPECT_EQ(zq.ZqStopOperation(0), -1);
  EXPECT_EQ(zq.DoTransOperation(0), -1);
  EXPECT_EQ(zq.GetOperation(0), nullptr);
  EXPECT_EQ(zq.get_print_sep(0), 0);
}

TEST_F(FacadeTest, AFailedOpenCountsNoUse) {
  {
    // The engine cannot start: its first allocation fails.
    zq::ScopedHeapFailure noMemory(0, 1);
    EXPECT_EQ(Open(), kZqNoOperation);
  }
  EXPECT_EQ(zq.GetUseCount(0), 0);
  EXPECT_EQ(zq.ZARorizaOperation(0), nullptr);
  // With a maker that makes nothing the dictionary operation cannot open.
  {
    ScopedDictionaryMaker nothing(MakeNoEngine);
    EXPECT_EQ(zq.ZqOpenOperation(0, kDictionary, 0, 0, kEnglishId, kRussianId, nullptr, 0, kAnsi, nullptr, kAnsi,
                                 nullptr, 0),
              kZqNoOperation);
  }
  EXPECT_EQ(zq.GetUseCount(1), 0);
  EXPECT_EQ(zq.ZqCloseOperation(1), -1);
  // A later open needs one close only.
  EXPECT_EQ(Open(), 0);
  EXPECT_EQ(zq.ZqCloseOperation(0), 0);
  EXPECT_EQ(zq.ZARorizaOperation(0), nullptr);
}

TEST_F(FacadeTest, TwoOperationsAtOnceAreEachReachedByTheirOwnHandle) {
  ScopedDictionaryMaker maker(MakeDictionaryEngine);
  // The dictionary operation opened first keeps its own handle: handle 0
  // stays the translation operation's.
  unsigned short d = zq.ZqOpenOperation(0, kDictionary, 'C', 0, kEnglishId, kRussianId, nullptr, 0, kAnsi, nullptr,
                                        kAnsi, nullptr, 0);
  ASSERT_EQ(d, 1);
  EXPECT_EQ(ZARoriza(0), nullptr);
  EXPECT_EQ(zq.ZqDoOperation(0), -1);
  unsigned short t = Open();
  ASSERT_EQ(t, 0);

  CEngine* translation = zq.ZARorizaOperation(t);
  CEngine* dictionary = zq.ZARorizaOperation(d);
  ASSERT_NE(translation, nullptr);
  ASSERT_NE(dictionary, nullptr);
  EXPECT_NE(translation, dictionary);
  EXPECT_EQ(ZQQRXEngine(d), dictionary);
  EXPECT_EQ(ZQQRXEngine(t), nullptr);
  EXPECT_EQ(zq.GetOperationType(t), kTranslation);
  EXPECT_EQ(zq.GetOperationType(d), kDictionary);
  EXPECT_EQ(zq.GetOperationCode(d), 'C');
  EXPECT_EQ(zq.GetOperationCode(t), 0);

  // A setting and a protocol call reach only the engine of their handle.
  zq.set_r_margin(d, 40);
  EXPECT_EQ(zq.get_r_margin(d), 40);
  EXPECT_NE(zq.get_r_margin(t), 40);
  EXPECT_EQ(zq.ZqStopOperation(d), 1);
  EXPECT_EQ(zq.GetRunMode(d), 1);
  EXPECT_EQ(zq.GetRunMode(t), 0);

  // The translation runs while the dictionary operation stays open.
  const std::string text = WithCrLf(SixLines());
  ASSERT_EQ(zq.ZqRunOperation(t, 0, kFromTextBuffer, kEnglishId, kRussianId, text.c_str(),
                              static_cast<long>(text.size()), kAnsi, nullptr, kAnsi, nullptr, 0),
            9);
  ClientRun run = Drive(zq, t, zq.ZqDoOperation(t));
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.handedBack, text);
  EXPECT_EQ(zq.GetRunMode(d), 1);

  // A second open of either answers with its handle and counts a use.
  EXPECT_EQ(zq.ZqOpenOperation(0, kDictionary, 'C', 0, kEnglishId, kRussianId, nullptr, 0, kAnsi, nullptr, kAnsi,
                               nullptr, 0),
            1);
  EXPECT_EQ(zq.GetUseCount(d), 2);
  EXPECT_EQ(zq.GetUseCount(t), 1);

  EXPECT_EQ(zq.ZqCloseOperation(t), 0);
  EXPECT_EQ(zq.ZARorizaOperation(t), nullptr);
  EXPECT_EQ(zq.ZARorizaOperation(d), dictionary);
  EXPECT_EQ(zq.ZqCloseOperation(d), 0);
  EXPECT_EQ(zq.ZqCloseOperation(d), 0);
  EXPECT_EQ(zq.ZARorizaOperation(d), nullptr);
  EXPECT_EQ(zq.ZqCloseOperation(d), -1);
}

TEST_F(FacadeTest, OperationsLeftOpenCloseWithTheFacade) {
  ScopedDictionaryMaker maker(MakeDictionaryEngine);
  auto facade = std::make_unique<CZARoriza>("second");
  facade->InitInstance(folders.dir.path().c_str(), "");
  // Nothing is closed: the sanitizer's leak check at exit shows that the
  // facade took both engines with it.
  EXPECT_EQ(facade->ZqOpenOperation(0, kTranslation, 0, 0, kEnglishId, kRussianId, nullptr, 0, kAnsi, nullptr,
                                    kAnsi, nullptr, 0),
            0);
  EXPECT_EQ(facade->ZqOpenOperation(0, kDictionary, 0, 0, kEnglishId, kRussianId, nullptr, 0, kAnsi, nullptr,
                                    kAnsi, nullptr, 0),
            1);
  facade.reset();
  EXPECT_EQ(ZARoriza(0), nullptr);
  EXPECT_EQ(ZARoriza(1), nullptr);
  // The registry the test's own facade made is gone with the other one:
  // opening makes it again.
  EXPECT_EQ(GetNewEngineHandler(), 0);
  EXPECT_EQ(Open(), 0);
  EXPECT_EQ(zq.ZqCloseOperation(0), 0);
}

// ---- Full buffers and overlong input ----

// Lines of one numbered sentence each, CR LF line ends, `bytes` long in all
// (the last line is padded).
std::string NumberedLines(std::size_t bytes) {
  std::string text;
  char line[64];
  for (int i = 0; text.size() + 40 < bytes; ++i) {
    std::snprintf(line, sizeof line, "Sentence number %05d is here.\r\n", i);
    text += line;
  }
  text += std::string(bytes - text.size() - 3, 'z') + ".\r\n";
  return text;
}

TEST_F(FacadeTest, AFullOutputBufferEndsTheOperationWithAnError) {
  // With the source written before each translation the output is more than
  // twice the input: it cannot all go into the output buffer. Stepped a
  // sentence at a time and in one step, the operation must end, and with an
  // error, never as if it had finished.
  const std::string text = NumberedLines(40000);
  for (short foreground : {0, 1}) {
    SCOPED_TRACE(foreground);
    unsigned short h = Open(kFromTextBuffer);
    ASSERT_EQ(h, 0);
    zq.SetForeGroundMode(h, foreground);
    zq.set_write_in(h, 1);
    ClientRun run = Drive(zq, h, zq.ZqDoTextOperation(h, text.c_str(), 0, nullptr, 0), 5000);
    EXPECT_EQ(run.result, -1);
    EXPECT_EQ(zq.GetRunMode(h), -1);
    // The copy stopped within the buffer.
    const std::string out = zq.GetOutBuffer(h);
    EXPECT_LE(out.size(), 65532u);
    EXPECT_GE(out.size(), 65000u);
    EXPECT_EQ(out.compare(0, 44, "\r\nSentence number 00000 is here.\r\n\r\nSentence"), 0) << out.substr(0, 60);
    // A failed operation stays failed. Stepped again it used to translate
    // its last line once more, answer 2 (more to come) and fail again, so a
    // client that steps while more is to come never got out.
    EXPECT_EQ(zq.ZqDoOperation(h), -1);
    EXPECT_EQ(zq.DoGetNextTextOperation(h), -1);
    EXPECT_EQ(zq.ZqCloseOperation(h), 0);
  }
}

TEST_F(FacadeTest, AClientTextTooLongForTheInputBufferIsRefusedWhole) {
  const std::string text = NumberedLines(70000);
  unsigned short h = Open(kFromTextBuffer);
  ASSERT_EQ(h, 0);
  EXPECT_EQ(zq.ZqDoTextOperation(h, text.c_str(), 0, nullptr, 0), -1);
  EXPECT_EQ(zq.GetReturnCode(h), -1);
  EXPECT_EQ(zq.GetRunMode(h), -1);
  EXPECT_STREQ(zq.GetOutBuffer(h), "");
  // Run again, the same operation takes a text that fits.
  const std::string fits = WithCrLf(SixLines());
  ASSERT_EQ(zq.ZqRunOperation(h, 0, kFromTextBuffer, kEnglishId, kRussianId, fits.c_str(),
                              static_cast<long>(fits.size()), kAnsi, nullptr, kAnsi, nullptr, 0),
            9);
  ClientRun run = Drive(zq, h, zq.ZqDoOperation(h));
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.handedBack, fits);
  EXPECT_EQ(zq.ZqCloseOperation(h), 0);
}

TEST_F(FacadeTest, AClipboardTextTooLongForTheInputBufferStaysOnTheClipboard) {
  const std::string text = NumberedLines(70000);
  ASSERT_TRUE(platform::PutClipboardText(text));
  unsigned short h = Open(kFromClipboard);
  ASSERT_EQ(h, 0);
  EXPECT_EQ(zq.ZqDoOperation(h), -1);
  EXPECT_FALSE(platform::IsClipboardOpen());
  EXPECT_EQ(platform::ClipboardText(), text);
  EXPECT_EQ(zq.ZqCloseOperation(h), 0);
}

TEST_F(FacadeTest, AFileLineLongerThanTheLineBufferComesBackWhole) {
  std::string line;
  for (int i = 0; line.size() < 20000; ++i) line += "word" + std::to_string(i) + " ";
  line += "end.\n";
  const std::string in = Path("wide.txt"), out = Path("wide.out");
  WriteFile(in, "It is before.\n" + line + "It is after.\n");
  unsigned short h = Open();
  ASSERT_EQ(h, 0);
  std::string inName = in, outName = out;
  ClientRun run = Drive(zq, h, zq.RunFile(h, 0, inName.data(), outName.data()));
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(zq.ZqCloseOperation(h), 0);
  // The long line goes on in pieces, each ended as a line of its own; every
  // word is there, in order.
  std::string got = ReadFile(out);
  std::string words, expected = "It is before.\n" + line + "It is after.\n";
  auto squeeze = [](const std::string& s) {
    std::string r;
    for (char c : s) {
      if (c == '\n' || c == ' ') {
        if (!r.empty() && r.back() != ' ') r += ' ';
      } else {
        r += c;
      }
    }
    return r;
  };
  EXPECT_EQ(squeeze(got), squeeze(expected));
  EXPECT_EQ(got.compare(0, 14, "It is before.\n"), 0);
}

TEST_F(FacadeTest, AClientLineTooLongForTheLineBufferIsRefusedWhole) {
  // Line mode: the client hands one line at a time in the input buffer.
  unsigned short h = Open();
  ASSERT_EQ(h, 0);
  zq.SetActionCode(h, 4);
  char* in = zq.GetInBuffer(h);
  ASSERT_NE(in, nullptr);
  std::string line;
  for (int i = 0; line.size() < 20000; ++i) line += "word" + std::to_string(i) + " ";
  std::strcpy(in, (line + "end.\r\n").c_str());
  EXPECT_EQ(zq.ZqDoOperation(h), -1);
  EXPECT_STREQ(zq.GetOutBuffer(h), "");
  EXPECT_EQ(zq.ZqDoOperation(h), -1);
  // Run again, the operation translates a line that fits.
  EXPECT_EQ(zq.ZqRunOperation(h, 0, kFromNone, kEnglishId, kRussianId, nullptr, 0, kAnsi, nullptr, kAnsi, nullptr, 0),
            9);
  zq.SetActionCode(h, 4);
  std::strcpy(in, "The last line.");
  EXPECT_EQ(zq.ZqDoOperation(h), 2);
  EXPECT_EQ(zq.GetOperationMode(h), kPostTargetInBuffer);
  EXPECT_STREQ(zq.GetOutBuffer(h), "The last line.");
  EXPECT_EQ(zq.ZqCloseOperation(h), 0);
}

// ---- The clipboard when it fails ----

TEST_F(FacadeTest, AClipboardThatCannotTakeTheTranslationKeepsItsText) {
  const std::string text = WithCrLf(SixLines());
  struct Case {
    const char* what;
    int skip;  // block allocations that succeed first
  } cases[] = {
      {"no memory for the copy kept of the clipboard's text", 0},
      {"no memory for the translation's block", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(platform::PutClipboardText(text));
    unsigned short h = Open(kFromClipboard);
    ASSERT_EQ(h, 0);
    ASSERT_NE(zq.GetInBuffer(h), nullptr);  // the text buffers exist before the failure is set
    platform::FailBlockAllocations(1, c.skip);
    EXPECT_EQ(Drive(zq, h, zq.ZqDoOperation(h)).result, -1);
    platform::FailBlockAllocations(0);
    EXPECT_FALSE(platform::IsClipboardOpen());
    EXPECT_EQ(platform::ClipboardText(), text);
    EXPECT_EQ(zq.ZqCloseOperation(h), 0);
  }
}

TEST_F(FacadeTest, AClipboardOperationStoppedMidwayHandsOverWhatItTranslated) {
  const std::string text = WithCrLf(SixLines());
  ASSERT_TRUE(platform::PutClipboardText(text));
  unsigned short h = Open(kFromClipboard);
  ASSERT_EQ(h, 0);
  EXPECT_EQ(zq.ZqDoOperation(h), 2);
  EXPECT_TRUE(platform::IsClipboardOpen());
  EXPECT_EQ(zq.ZqStopOperation(h), 1);
  EXPECT_FALSE(platform::IsClipboardOpen());
  const std::string part = platform::ClipboardText();
  EXPECT_FALSE(part.empty());
  EXPECT_EQ(text.compare(0, part.size(), part), 0) << part;
  ClientRun run = Drive(zq, h, zq.ZqContinueOperation(h));
  EXPECT_EQ(run.result, 0);
  EXPECT_FALSE(platform::IsClipboardOpen());
  EXPECT_EQ(platform::ClipboardText(), text);
  EXPECT_EQ(zq.ZqCloseOperation(h), 0);
}

TEST_F(FacadeTest, AnOperationClosedMidwayReleasesTheClipboard) {
  ASSERT_TRUE(platform::PutClipboardText(WithCrLf(SixLines())));
  unsigned short h = Open(kFromClipboard);
  ASSERT_EQ(h, 0);
  EXPECT_EQ(zq.ZqDoOperation(h), 2);
  EXPECT_TRUE(platform::IsClipboardOpen());
  EXPECT_EQ(zq.ZqCloseOperation(h), 0);
  EXPECT_FALSE(platform::IsClipboardOpen());
}

// ---- Paradigms ----

TEST_F(FacadeTest, ParadigmsOfRussianWordsWhileTheTranslationIsOpen) {
  const char* word = "стол"_w1251;
  GRAMINFO gram{};
  EXPECT_EQ(zq.GetParadigm(0, "RU"), nullptr);
  EXPECT_EQ(zq.GetParadigmForms(0, "RU", 3, kNoParadigm, word, 'N', &gram, 1, nullptr), kNoParadigmResult);

  unsigned short h = Open();
  ASSERT_EQ(h, 0);
  zq.set_dics_path(h, zq::kern::test_support::RuMorphDataDir().c_str());
  EXPECT_NE(zq.GetParadigm(h, "RU"), nullptr);
  gram = {};
  std::uint32_t forms = zq.GetParadigmForms(h, "RU", 3, kNoParadigm, word, 'N', &gram, 1, nullptr);
  EXPECT_NE(forms, kNoParadigmResult);
  EXPECT_GE(forms, 1u);
  EXPECT_EQ(zq.ZqCloseOperation(h), 0);
  EXPECT_EQ(zq.GetParadigm(h, "RU"), nullptr);
}

// The dictionary maintenance engine's settings reach it only while a
// dictionary operation is open.
TEST(Facade, TheFacadeForwardsTheSettingsOnlyToAnOpenDictionaryOperation) {
  zq::test_support::OperationFolders folders;
  CZARoriza zq("test");
  zq.InitInstance("/opt/ketrel/ketrel.exe", "");
  EXPECT_EQ(zq.get_dpz(1), nullptr);
  EXPECT_EQ(zq.get_sort(1), 0);
  zq.set_sort(1, 1);  // nothing to store it in: nothing happens
  unsigned short h = zq.ZqOpenOperation(0, zq::kDictionaryOperation, 0, 0, kEnglishId, kRussianId, nullptr, 0, 1, nullptr, 1,
                                        nullptr, 0);
  ASSERT_EQ(h, 1);
  EXPECT_STREQ(zq.get_dpz(h), "a");
  zq.set_sort(h, 1);
  EXPECT_EQ(zq.get_sort(h), 1);
  EXPECT_EQ(zq.get_dpz(0), nullptr);  // handle 0 is no dictionary operation
  EXPECT_EQ(zq.ZqCloseOperation(h), 0);
  EXPECT_EQ(zq.get_dpz(1), nullptr);
}

}  // namespace
