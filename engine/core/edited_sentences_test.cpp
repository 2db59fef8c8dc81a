// Edited sentences written to the outputs or translated again, during an
// operation and after it ended.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/testing/operation_folders.h"

namespace {

using zq::test_support::kEnglishId;
using zq::test_support::kRussianId;

// A file that cannot be opened reads as an empty string, so comparing with "" does not tell a
// missing file from an empty one.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A translation operation of a test, without post-editing, that writes its
// output to out.txt.
struct Editing {
  // A refused open leaves kNoHandle in handle, which each test checks before going on. The
  // record's fields are set after the open because the open itself fills in defaults.
  Editing() {
    e = std::make_unique<CEngine>("test", "/opt/ketrel/ketrel.exe", "");
    handle = e->OpenOperation(0, zq::kTranslationOperation, 0, 0, kEnglishId, kRussianId, nullptr, 0, 1, nullptr,
                              1, nullptr, 0);
    op().PostEdit = 0;
    out = folders.Path("out.txt");
    zq::CopyTextField(op().outpath, out.c_str());
  }
  ~Editing() {
    if (e && e->GetHandle() != zq::kNoHandle) e->CloseOperation();
  }
  tag_OperationMessage& op() { return *e->GetOperation(); }

  // Runs a file operation over the text to its end.
  void TranslateFile(const std::string& text) {
    // Steps until the engine answers zero or less. The limit of 100 steps turns an operation that
    // never ends into a failed assertion instead of a hang.
    std::string in = folders.Path("in.txt");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // StartFile reads it.
    std::ofstream(in, std::ios::binary) << text;
    // The engine takes writable names, so it gets copies and out keeps its value for the later
    // reads.
    std::string inName = in, outName = out;
    short r = e->StartFile(0, inName.data(), outName.data());
    for (int guard = 0; guard < 100 && r > 0; ++guard) r = e->Step(2, inName.data(), outName.data());
    // A failure here leaves only this helper: EndOperation is skipped and the calling test
    // continues.
    ASSERT_EQ(r, 0);
    e->EndOperation(inName.data(), outName.data());
  }

  // Declared before the engine so that it is destroyed after it; the engine can still close its
  // files in these folders.
  zq::test_support::OperationFolders folders;
  std::unique_ptr<CEngine> e;
  unsigned short handle = zq::kNoHandle;
  std::string out;
};

TEST(EditedSentences, APairSavedAfterAFileOperationEndedIsAppended) {
  Editing t;
  ASSERT_NE(t.handle, zq::kNoHandle);
  t.e->set_write_out(1);
  t.TranslateFile("The first sentence. The second one.\n");
  std::string translated = ReadAll(t.out);
  ASSERT_FALSE(translated.empty());
  // A nonzero end flag is what makes editor_save reopen the output at its end and close it again
  // afterwards.
  ASSERT_EQ(t.e->get_eof(), 1);

  t.op().write_out = 1;
  EXPECT_EQ(t.e->editor_save("The second one.", "Edited second."), 0);
  EXPECT_EQ(ReadAll(t.out), translated + "Edited second.");
  // With the source too, framed by line ends.
  t.op().write_in = 1;
  EXPECT_EQ(t.e->editor_save("Source.", "Target."), 0);
  EXPECT_EQ(ReadAll(t.out), translated + "Edited second.\nSource.\nTarget.");
}

// With write_out at 0, editor_save does not reopen the closed output, so the source in the third
// row has nowhere to go. No row uses inmode 'B', which would let the target through without
// write_out.
TEST(EditedSentences, WhatASavedPairWrites) {
  struct Case {
    short writeIn, writeOut;
    char inmode;
    std::string expected;
  } const kCases[] = {
      {0, 1, 'F', "Target."},
      {1, 1, 'F', "\nSource.\nTarget."},
      {1, 0, 'F', ""},  // the source alone goes only to an open output
      {0, 0, 'F', ""},
  };
  for (const Case& c : kCases) {
    // A new engine and folder for each row, so neither flags nor appended text carry over.
    Editing t;
    ASSERT_NE(t.handle, zq::kNoHandle);
    t.e->set_write_out(1);
    t.TranslateFile("Nothing.\n");
    std::string before = ReadAll(t.out);
    // Set after the translation, so the flags of the row affect only the save.
    t.op().write_in = c.writeIn;
    t.op().write_out = c.writeOut;
    t.op().inmode = c.inmode;
    EXPECT_EQ(t.e->editor_save("Source.", "Target."), 0);
    EXPECT_EQ(ReadAll(t.out), before + c.expected) << c.writeIn << c.writeOut;
  }
}

TEST(EditedSentences, ALongSourceIsSavedCutAndNullsDoNothing) {
  Editing t;
  ASSERT_NE(t.handle, zq::kNoHandle);
  t.e->set_write_out(1);
  t.TranslateFile("Short.\n");
  std::string before = ReadAll(t.out);
  t.op().write_in = 1;
  t.op().write_out = 1;
  // Longer than the work buffer: CopySentence keeps kWorkBufferSize - 1 bytes, here 8191.
  std::string source(10000, 'a');
  EXPECT_EQ(t.e->editor_save(source.c_str(), "T."), 0);
  EXPECT_EQ(ReadAll(t.out), before + "\n" + std::string(8191, 'a') + "\nT.");
  EXPECT_EQ(t.e->editor_save(nullptr, "T."), 0);
  EXPECT_EQ(t.e->editor_save("S.", nullptr), 0);
  // 8195 is the 8191 bytes kept, two line ends and the two bytes of "T."; the calls with a null
  // added nothing.
  EXPECT_EQ(ReadAll(t.out).size(), before.size() + 8195);
}

TEST(EditedSentences, AReplayedQuestionKeepsItsMarkForTheEditor) {
  Editing t;
  ASSERT_NE(t.handle, zq::kNoHandle);
  EXPECT_EQ(t.e->x_replay(0, nullptr), 0);
  // Gives the empty sentence something to clear; the null call before it returns without touching
  // the buffer.
  t.e->SetOutSentence("old");
  EXPECT_EQ(t.e->x_replay(0, ""), 0);
  EXPECT_STREQ(t.e->GetOutSentence(), "");

  EXPECT_EQ(t.e->x_replay(0, "Is it raining?"), 1);
  EXPECT_EQ(t.op().inmode, 'W');
  EXPECT_EQ(t.e->GetEditorRequest(), 3);
  std::string held = t.e->GetOutSentence();
  ASSERT_FALSE(held.empty());
  EXPECT_EQ(held.back(), '?');
  // Exactly one mark: x_replay cuts the '?' from the source before translating and hands it to
  // WriteTranslation as the marker.
  EXPECT_EQ(held.find('?'), held.size() - 1);
  EXPECT_STREQ(t.e->GetSentenceState().marker, "?");
  // Held for the editor, it was not written.
  EXPECT_EQ(ReadAll(t.out), "");
}

TEST(EditedSentences, AReplayLongerThanTheSentenceBufferIsCut) {
  Editing t;
  ASSERT_NE(t.handle, zq::kNoHandle);
  std::string sentence(20000, 'b');
  // The text has no end mark to cut off, so the stored source keeps the full length of the buffer
  // less its NUL.
  EXPECT_EQ(t.e->x_replay(0, sentence.c_str()), 1);
  EXPECT_EQ(std::string(t.e->GetInSentence()).size(), zq::kWorkBufferSize - 1);
  // A mode other than 0 skips the reset of the sentence state, so this runs on what the first call
  // left.
  EXPECT_EQ(t.e->x_replay(4, sentence.c_str()), 1);
}

TEST(EditedSentences, EditorDoneClearsTheEndAndTheRequest) {
  Editing t;
  ASSERT_NE(t.handle, zq::kNoHandle);
  // Raises the editor request to 3 first, so that the clearing can be seen.
  ASSERT_EQ(t.e->x_replay(0, "A sentence."), 1);
  ASSERT_EQ(t.e->GetEditorRequest(), 3);
  t.e->editor_done();
  EXPECT_EQ(t.e->GetEditorRequest(), 0);
  EXPECT_EQ(t.e->get_eof(), 0);
}

}  // namespace
