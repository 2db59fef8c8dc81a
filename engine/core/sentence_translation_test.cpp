#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "common/misc_heap.h"
#include "engine/core/testing/engine_folders.h"
#include "platform/test_env.h"
#include "platform/test_temp_dir.h"


namespace {

constexpr unsigned short kEn = 1033, kRu = 1049;

// An engine whose output goes to a file of the test, read back whole.
class CapturingEngine : public CEngine {
 public:
  CapturingEngine() : CEngine("test", "/opt/ketrel/ketrel.exe", "") {}
  // The output file as it stands, with the lines the engine still gathers
  // for its next block written first.
  std::string Out() {
    GetOutFile();
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void ClearOut() { OpenOutputFile(path.c_str()); }
  std::string path;
};

// A translation operation in a test's own folders.
struct Operation : zq::test_support::EngineFolders {
  Operation() {
    e = std::make_unique<CapturingEngine>();
    handle = e->OpenOperation(0, zq::kTranslationOperation, 0, 0, kEn, kRu, nullptr, 0, 1, nullptr, 1, nullptr, 0);
    e->GetOperation()->PostEdit = 0;
    e->path = dir.path() + "/out.txt";
    e->CreateOutputFile(e->path.c_str());
    e->GetOperation()->write_out = 1;
    e->GetOperation()->inmode = 'F';
  }
  ~Operation() {
    if (e && e->GetHandle() != zq::kNoHandle) e->CloseOperation();
  }

  // Hands the text over line by line as a reader does: a line is given again
  // while the line translation still works on its rest.
  void Feed(std::string text) {
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find('\n', at);
      end = end == std::string::npos ? text.size() : end + 1;
      std::string line = text.substr(at, end - at);
      short mode = 0;
      for (int guard = 0; guard < 1000; ++guard) {
        e->TranslateLine(line.data(), static_cast<int>(line.size()), mode);
        if (e->get_edit_stat() == 0) break;
        mode = 2;
      }
      at = end;
    }
    Finish();
  }

  // The end of the input: lines still held make the last sentence.
  void Finish() {
    zq::SentenceState& st = e->GetSentenceState();
    if (st.curLine == 0) return;
    e->TranslateLines(0, st.curLine, '\n');
    e->WriteSentenceResult(0, "", st.curLine);
    st.curLine = 0;
  }

  std::unique_ptr<CapturingEngine> e;
  unsigned short handle;
};

std::string Fixture(const char* name) {
  std::ifstream in(std::string(ZQ_SOURCE_DIR) + "/engine/core/testdata/sentence_loop/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SentenceTranslation, AWholeTextComesOutAsItWentIn) {
  Operation o;
  ASSERT_NE(o.handle, zq::kNoHandle);
  std::string text = Fixture("plain.txt");
  ASSERT_FALSE(text.empty());
  o.Feed(text);
  EXPECT_EQ(o.e->Out(), text);
}

TEST(SentenceTranslation, AWarmLoopTakesNoHeapBlock) {
  Operation o;
  ASSERT_NE(o.handle, zq::kNoHandle);
  std::string text = Fixture("plain.txt");
  ASSERT_FALSE(text.empty());
  o.Feed(text);  // warms the word pool, the label table and the used-word lists
  o.e->ClearOut();
  const long before = zq_misc_heap_allocations();
  o.Feed(text);
  EXPECT_EQ(zq_misc_heap_allocations() - before, 0);
  EXPECT_EQ(o.e->Out(), text);
}

}  // namespace

namespace {

// Words of a text, in order, whatever blanks or line ends stand between.
std::string Words(const std::string& text) {
  std::string words;
  bool blank = true;
  for (char c : text) {
    bool space = c == ' ' || c == '\r' || c == '\n';
    if (!space) words += c;
    if (space && !blank) words += ' ';
    blank = space;
  }
  while (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

TEST(SentenceTranslation, ALongLineWithoutAnEndLosesNothingAndStaysInItsBuffers) {
  Operation o;
  std::string line;
  for (int i = 0; line.size() < 100000; ++i) line += "word" + std::to_string(i % 1000) + " ";
  line += "\n";
  o.Feed(line);
  EXPECT_EQ(Words(o.e->Out()), Words(line));
}

TEST(SentenceTranslation, RaisingTheSlotSettingsOnAnOpenOperationIsSafe) {
  Operation o;
  o.e->GetOperation()->hold_lines = 25;
  o.e->GetOperation()->hold_line_size = 8193;
  std::string text;
  for (int i = 0; i < 30; ++i) text += std::string(6000, 'a') + " b\n";
  o.Feed(text);
  EXPECT_EQ(Words(o.e->Out()), Words(text));
  // Values beyond the allowed range, as a stored project may hold.
  o.e->ClearOut();
  o.e->GetOperation()->hold_lines = 1000;
  o.e->GetOperation()->hold_line_size = 32000;
  o.Feed(text);
  EXPECT_EQ(Words(o.e->Out()), Words(text));
}

TEST(SentenceTranslation, SentencesAreCountedAndHeldLinesMakeOneSentence) {
  Operation o;
  o.e->stat_clr();
  o.Feed("No end on this line\nnor on this one\nbut here.\n");
  EXPECT_EQ(o.e->GetOperation()->num_sents, 1);
  EXPECT_EQ(o.e->GetOperation()->num_words, 11);
  o.Feed("1 2 3.\n");  // no letters: written as it came, no sentence
  EXPECT_EQ(o.e->GetOperation()->num_sents, 1);
  EXPECT_EQ(o.e->Out().substr(o.e->Out().size() - 7), "1 2 3.\n");
  EXPECT_EQ(o.e->GetOperation()->num_words, 11);
}

TEST(SentenceTranslation, AnEmptyLineWaitsWhileTheSentenceBeforeItIsEdited) {
  Operation o;
  o.e->GetOperation()->PostEdit = 1;
  o.e->GetOperation()->edit_sentence = 1;
  char held[] = "no end here\n";
  EXPECT_EQ(o.e->TranslateLine(held, sizeof held - 1, 0), 0);
  char empty[] = "\n";
  EXPECT_EQ(o.e->TranslateLine(empty, 1, 0), 3);
  EXPECT_EQ(o.e->get_edit_stat(), 3);
  EXPECT_EQ(o.e->GetEditorRequest(), 3);
  std::string before = o.e->Out();
  EXPECT_EQ(o.e->TranslateLine(empty, 1, 0), 2);
  EXPECT_EQ(o.e->Out(), before + "\n");
  EXPECT_EQ(o.e->get_edit_stat(), 0);
}

TEST(SentenceTranslation, LineKinds) {
  Operation o;
  struct Case {
    const char* line;
    short kind;
  } cases[] = {{"\n", -1}, {"   \n", -1}, {"123 456\n", -1}, {"- item\n", 1}, {"* item\n", 1},
               {"1. first\n", 1}, {"a1. x\n", 1}, {"Plain words\n", 0}, {"-dash\n", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(o.e->LineKind(static_cast<int>(std::strlen(c.line)), c.line), c.kind) << c.line;
}

}  // namespace
