/*
 * Checks the word list and the free functions beside it, mostly by comparing the whole list text
 * after a call with the exact bytes expected, CR LF included. The fixture gives each of its tests
 * a temporary folder for the files it writes. Many checks stand on both sides of a limit, so that
 * a changed constant or comparison shows. Arrays filled with '#' reveal a write past the given
 * size. Within a test the order of steps counts, as later checks build on the text left by earlier
 * ones.
 */
#include "common/find_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/test_temp_dir.h"

namespace {

// These files are read from the source tree, not from the temporary folder; ZQ_SOURCE_DIR must
// expand to a string.
std::string Fixture(const char* name) { return std::string(ZQ_SOURCE_DIR) + "/common/testdata/" + name; }

class FindBufferTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
  // folder.
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  std::string Path(const std::string& name) const { return dir_ / name; }
  // Returns a copy, so a text taken earlier can be compared after the list has changed. On a new
  // list GetBuffer allocates first, and the result is CR LF.
  static std::string Text(CFindBuffer& list) { return list.GetBuffer(); }
  platform::test_support::TempDir dir_;
};

TEST_F(FindBufferTest, LoadDropsTrailingSpaceAndEndsWithOneLineEnd) {
  CFindBuffer list;
  // Raised beforehand, so that the 0 expected below can only come from Load.
  list.SetModified(1);
  ASSERT_EQ(list.Load(Fixture("word_list_trailing_space.txt").c_str()), kFindBufferOk);
  EXPECT_EQ(Text(list), "\r\na\r\nb\r\n");
  EXPECT_EQ(list.GetModified(), 0);
  EXPECT_EQ(list.Find("b"), 1);
  EXPECT_EQ(list.Find("a"), 1);
  EXPECT_EQ(list.Find("c"), 0);
  EXPECT_EQ(list.GetSize(), kFindBufferSize);

  dir_.Write("last", "x\r\ny");  // no line end after the last word
  ASSERT_EQ(list.Load(Path("last").c_str()), kFindBufferOk);
  EXPECT_EQ(Text(list), "\r\nx\r\ny\r\n");
  EXPECT_EQ(list.Find("y"), 1);

  // Trimming runs through these blanks and the CR LF in front of them, and then one CR LF is
  // written back.
  dir_.Write("blank", " \r\n\t\r\n");
  ASSERT_EQ(list.Load(Path("blank").c_str()), kFindBufferOk);
  EXPECT_EQ(Text(list), "\r\n");
  // Here nothing follows the CR LF in front, so Load skips the trimming and must reach the same
  // text.
  dir_.Write("empty", "");
  ASSERT_EQ(list.Load(Path("empty").c_str()), kFindBufferOk);
  EXPECT_EQ(Text(list), "\r\n");
}

TEST_F(FindBufferTest, LoadRefusesBadFilesAndKeepsTheList) {
  CFindBuffer list;
  ASSERT_EQ(list.Load(Fixture("word_list_trailing_space.txt").c_str()), kFindBufferOk);
  const std::string before = Text(list);
  list.SetModified(1);

  // Exactly kFindListLimit bytes, the smallest size that the list limit refuses.
  dir_.Write("big", std::string(kFindListLimit, 'w'));
  EXPECT_EQ(list.Load(Path("big").c_str()), kFindBufferBadFile);
  EXPECT_EQ(list.Load(Path("missing").c_str()), kFindBufferNoFile);
  EXPECT_EQ(list.Load(dir_.path().c_str()), kFindBufferNoFile);  // a folder
  EXPECT_EQ(list.Load(""), kFindBufferNoBuffer);
  EXPECT_EQ(list.Load(nullptr), kFindBufferNoBuffer);
  EXPECT_EQ(Text(list), before);
  EXPECT_EQ(list.GetModified(), 1);  // the unsaved list is still unsaved

  // One byte less is accepted. With CR LF on both sides the list has 15999 + 4 = 16003 characters:
  // above the limit for files, yet within the 16100 bytes of the buffer.
  dir_.Write("justfits", std::string(kFindListLimit - 1, 'w'));
  EXPECT_EQ(list.Load(Path("justfits").c_str()), kFindBufferOk);
  EXPECT_EQ(Text(list).size(), static_cast<std::size_t>(kFindListLimit - 1 + 4));
}

TEST_F(FindBufferTest, AListLoadedAtTheLimitSavesToAFileThatLoadsAgain) {
  // Loading puts a line end after the last word; written back as it is, a
  // file just under the limit would grow past it and refuse to load.
  for (int size : {kFindListLimit - 1, kFindListLimit - 2, kFindListLimit - 3}) {
    // With the line end added by Load, the three sizes would be saved as 16001, 16000 and 15999
    // bytes. The first two need the trimming in _SaveBuffer, the third is written as it is.
    std::string words;
    while (static_cast<int>(words.size()) < size) words += "word\r\n";
    words.resize(static_cast<std::size_t>(size));
    // Load would drop white space at the end, and the list would then be shorter than the size
    // under test.
    if (words.back() == '\r' || words.back() == '\n') words.back() = 'x';
    dir_.Write("list", words);
    CFindBuffer list;
    ASSERT_EQ(list.Load(Path("list").c_str()), kFindBufferOk) << size;
    const std::string loaded = Text(list);
    ASSERT_EQ(list.Save(Path("list").c_str()), kFindBufferOk) << size;
    EXPECT_LT(dir_.Read("list").size(), static_cast<std::size_t>(kFindListLimit)) << size;
    CFindBuffer again;
    ASSERT_EQ(again.Load(Path("list").c_str()), kFindBufferOk) << size;
    // A trimmed file lacks the last line end, but loading adds it again, so both texts agree.
    EXPECT_EQ(Text(again), loaded) << size;
  }
}

TEST_F(FindBufferTest, LoadIntoASmallBufferNeverOverruns) {
  CFindBuffer list;
  ASSERT_EQ(list.Allocate(16), 1);
  dir_.Write("eleven", "abcdefghijk");  // with CR LF before and after and a NUL: 16
  ASSERT_EQ(list.Load(Path("eleven").c_str()), kFindBufferOk);
  EXPECT_EQ(Text(list), "\r\nabcdefghijk\r\n");
  // One character more would need 17 bytes, so the list must keep the eleven.
  dir_.Write("twelve", "abcdefghijkl");
  EXPECT_EQ(list.Load(Path("twelve").c_str()), kFindBufferBadFile);
  EXPECT_EQ(Text(list), "\r\nabcdefghijk\r\n");

  char small[8];
  std::memset(small, '#', sizeof small);
  // 11 characters and two NULs exceed 8. The size is checked before reading, so even the first
  // byte stays as it was.
  EXPECT_EQ(_LoadBuffer(Path("eleven").c_str(), small, sizeof small), kFindBufferBadFile);
  EXPECT_EQ(small[0], '#');
  dir_.Write("five", "abcde");
  // 5 characters and two NULs are exactly 7, so the byte at index 7 must survive.
  ASSERT_EQ(_LoadBuffer(Path("five").c_str(), small, 7), kFindBufferOk);
  EXPECT_STREQ(small, "abcde");
  EXPECT_EQ(small[7], '#');
}

TEST_F(FindBufferTest, SaveWritesTheListWithoutLeadingSpace) {
  CFindBuffer list;
  EXPECT_EQ(list.Save(Path("empty.txt").c_str()), kFindBufferNoBuffer);  // only CR LF
  EXPECT_FALSE(std::filesystem::exists(Path("empty.txt")));

  ASSERT_EQ(list.Add("one"), 1);
  ASSERT_EQ(list.Add("two", "deux"), 1);
  // Add leaves the flag alone, so it is raised by hand to show that Save clears it.
  list.SetModified(1);
  ASSERT_EQ(list.Save(Path("out.txt").c_str()), kFindBufferOk);
  EXPECT_EQ(dir_.Read("out.txt"), "one\r\ntwo=deux\r\n");
  EXPECT_EQ(list.GetModified(), 0);

  CFindBuffer again;
  ASSERT_EQ(again.Load(Path("out.txt").c_str()), kFindBufferOk);
  // The file starts with "one"; the CR LF in front comes back on loading.
  EXPECT_EQ(Text(again), Text(list));

  list.SetModified(1);
  EXPECT_EQ(list.Save(Path("no/such/dir/out.txt").c_str()), kFindBufferNoFile);
  EXPECT_EQ(list.GetModified(), 1);  // not written, so still to be saved
  EXPECT_EQ(list.Save(nullptr), kFindBufferNoBuffer);
  EXPECT_EQ(list.Save(""), kFindBufferNoBuffer);

  dir_.Write("old.txt", "old contents that are longer");
  ASSERT_EQ(list.Save(Path("OLD.TXT").c_str()), kFindBufferOk);  // truncated, found in any case
  EXPECT_EQ(dir_.Read("old.txt"), "one\r\ntwo=deux\r\n");
  EXPECT_EQ(_SaveBuffer(Path("x").c_str(), " \r\n"), kFindBufferNoBuffer);
  EXPECT_EQ(_SaveBuffer(Path("x").c_str(), nullptr), kFindBufferNoBuffer);
}

TEST_F(FindBufferTest, SetBuffer) {
  CFindBuffer list;
  // Refused for its length before a buffer is allocated.
  EXPECT_EQ(list.SetBuffer(std::string(kFindListLimit, 'x').c_str()), 0);
  EXPECT_EQ(list.GetModified(), 0);
  EXPECT_EQ(list.SetBuffer("x\r\n"), 1);
  EXPECT_EQ(Text(list), "\r\nx\r\n");
  EXPECT_EQ(list.GetModified(), 1);
  EXPECT_EQ(list.SetBuffer("\r\ny=z"), 1);
  EXPECT_EQ(Text(list), "\r\ny=z");  // taken as it is
  // The text starts at offset 2 of the buffer, which is also where it goes. It has no CR LF of its
  // own in front, so the list comes out unchanged.
  EXPECT_EQ(list.SetBuffer(list.GetBuffer() + 2), 1);  // its own text
  EXPECT_EQ(Text(list), "\r\ny=z");
  EXPECT_EQ(list.SetBuffer(nullptr), 0);

  CFindBuffer small;
  ASSERT_EQ(small.Allocate(8), 1);
  EXPECT_EQ(small.SetBuffer("abcdef"), 0);  // CR LF + 6 + NUL is 9
  EXPECT_EQ(Text(small), "\r\n");
  // CR LF, 5 characters and the NUL fill the 8 bytes exactly.
  EXPECT_EQ(small.SetBuffer("abcde"), 1);
}

TEST_F(FindBufferTest, AddSingleWords) {
  CFindBuffer list;
  ASSERT_EQ(list.SetBuffer("a\r\n"), 1);
  // The word is a line already, so the result is 1 but nothing is appended.
  EXPECT_EQ(list.Add("a"), 1);
  EXPECT_EQ(Text(list), "\r\na\r\n");
  EXPECT_EQ(list.Add("  "), 0);
  EXPECT_EQ(list.Add(""), 0);
  EXPECT_EQ(list.Add(nullptr), 0);
  EXPECT_EQ(list.Add(std::string(kFindAddWordLimit, 'w').c_str()), 0);
  EXPECT_EQ(list.Add(" b "), 1);  // kept as given
  EXPECT_EQ(Text(list), "\r\na\r\n b \r\n");
  // 254 characters is the longest word accepted; the 255 tried above are refused.
  EXPECT_EQ(list.Add(std::string(kFindAddWordLimit - 1, 'w').c_str()), 1);
}

TEST_F(FindBufferTest, ListNeverReachesTheLimit) {
  CFindBuffer list;
  for (int i = 0; i < 100; ++i) {
    // The number makes each word different, since a repeated one would give 1 without growing the
    // list. A line takes 4 + 196 + 2 = 202 characters, so 79 of them fit: 2 + 79 * 202 = 15960.
    std::string word = std::to_string(1000 + i) + std::string(196, 'a');
    if (list.Add(word.c_str()) != 1) break;
  }
  std::size_t length = Text(list).size();
  EXPECT_LT(length, static_cast<std::size_t>(kFindListLimit));
  EXPECT_GT(length + 202, static_cast<std::size_t>(kFindListLimit));  // it was full
  // This is 40 here. Adding 40 would reach the limit and is refused; adding 39 ends at 15999.
  std::size_t room = kFindListLimit - length;
  EXPECT_EQ(list.Concat(std::string(room, 'c').c_str()), 0);
  EXPECT_EQ(list.Concat(std::string(room - 1, 'c').c_str()), 1);
  EXPECT_EQ(Text(list).size(), static_cast<std::size_t>(kFindListLimit - 1));

  // What is saved can be loaded back.
  ASSERT_EQ(list.Save(Path("full").c_str()), kFindBufferOk);
  CFindBuffer again;
  EXPECT_EQ(again.Load(Path("full").c_str()), kFindBufferOk);
  // The run of 'c' had no line end after it, so loading adds one.
  EXPECT_EQ(Text(again), Text(list) + "\r\n");
}

TEST_F(FindBufferTest, AddWithReplacementChecksTheWholeLine) {
  // A long replacement on a nearly full list must be refused, not written
  // past the buffer.
  CFindBuffer list;
  // 15900 characters with CR LF on both sides make 15904. The line with 400 would end at 16308,
  // past the 16100 bytes; the one with 80 ends at 15988.
  std::string filler(kFindListLimit - 100, 'f');
  ASSERT_EQ(list.SetBuffer((filler + "\r\n").c_str()), 1);
  const std::string before = Text(list);
  EXPECT_EQ(list.Add("w", std::string(400, 'r').c_str()), 0);
  EXPECT_EQ(Text(list), before);
  EXPECT_EQ(list.Add("w", std::string(80, 'r').c_str()), 1);
  // The new line must begin exactly where the old text ended.
  EXPECT_EQ(list.Find("w", 1), list.GetBuffer() + before.size());

  CFindBuffer small;
  ASSERT_EQ(small.Allocate(32), 1);
  EXPECT_EQ(small.Add("key", std::string(40, 'v').c_str()), 0);
  EXPECT_EQ(Text(small), "\r\n");
  EXPECT_EQ(small.Add("key", "value"), 1);
  EXPECT_EQ(Text(small), "\r\nkey=value\r\n");
  EXPECT_EQ(small.Add("", "x"), 0);
  EXPECT_EQ(small.Add(nullptr, "x"), 0);
  // A null replacement counts as an empty one, and the '=' is still written.
  EXPECT_EQ(small.Add("k", nullptr), 1);
  EXPECT_EQ(Text(small), "\r\nkey=value\r\nk=\r\n");

  CFindBuffer words;
  ASSERT_EQ(words.SetBuffer("same\r\n"), 1);
  EXPECT_EQ(words.Add("same", "x"), 1);  // the word is a line already
  EXPECT_EQ(Text(words), "\r\nsame\r\n");
}

TEST_F(FindBufferTest, Concat) {
  CFindBuffer list;
  // The two pieces form one line, because Concat puts nothing between them.
  EXPECT_EQ(list.Concat("abc"), 1);
  EXPECT_EQ(list.Concat("=d\r\n"), 1);
  EXPECT_EQ(Text(list), "\r\nabc=d\r\n");
  EXPECT_EQ(list.Concat(""), 0);
  EXPECT_EQ(list.Concat(nullptr), 0);
  EXPECT_EQ(list.Concat(std::string(kFindConcatLimit, 'x').c_str()), 0);
  EXPECT_EQ(list.Concat(std::string(kFindConcatLimit - 1, 'x').c_str()), 1);
}

TEST(FindWordInBuffer, Modes) {
  const char* text = "\r\nabc=d\r\nab=cd\r\nword\r\nwords\r\n";
  // "abc=d" comes first and also begins with ab, but the search key ends in '=', so that line is
  // passed over.
  EXPECT_EQ(FindWordInBuffer(text, "ab", 1), std::strstr(text, "ab=cd"));
  EXPECT_EQ(FindWordInBuffer(text, "abc", 1), std::strstr(text, "abc=d"));
  EXPECT_EQ(FindWordInBuffer(text, "ab", 0), nullptr);
  EXPECT_EQ(FindWordInBuffer(text, "word", 0), std::strstr(text, "word"));
  EXPECT_EQ(FindWordInBuffer(text, "words", 0), std::strstr(text, "words"));
  EXPECT_EQ(FindWordInBuffer(text, "wor", 0), nullptr);
  // Mode 2 closes the key with nothing, so the start of a line is enough.
  EXPECT_EQ(FindWordInBuffer(text, "wor", 2), std::strstr(text, "word"));
  EXPECT_EQ(FindWordInBuffer(text, "Word", 0), nullptr);  // case counts
  EXPECT_EQ(FindWordInBuffer(text, "", 0), nullptr);
  EXPECT_EQ(FindWordInBuffer(text, nullptr, 0), nullptr);
  EXPECT_EQ(FindWordInBuffer(nullptr, "word", 0), nullptr);

  // 250 characters are found. With one more the word is refused for its length, although the list
  // holds it.
  std::string longWord(kFindWordLimit - 1, 'l');
  std::string longList = "\r\n" + longWord + "\r\n";
  EXPECT_NE(FindWordInBuffer(longList.c_str(), longWord.c_str(), 0), nullptr);
  longWord += 'l';
  longList = "\r\n" + longWord + "\r\n";
  EXPECT_EQ(FindWordInBuffer(longList.c_str(), longWord.c_str(), 0), nullptr);
}

TEST_F(FindBufferTest, ReplaceLooksUpWordEqualsReplacement) {
  CFindBuffer list;
  ASSERT_EQ(list.SetBuffer("colour=color\r\nplain\r\ncentre=center\r\n"), 1);
  // Old content shows that a failed look-up empties to instead of leaving it.
  char to[32] = "stale";
  char* at = list.Replace("centre", to);
  EXPECT_STREQ(to, "center");
  ASSERT_NE(at, nullptr);
  // The result points into the list, where the text runs on after the replacement, so only 6
  // characters are compared.
  EXPECT_EQ(std::string(at, 6), "center");
  EXPECT_EQ(list.GetCorrected(), 1);
  std::strcpy(to, "stale");
  EXPECT_EQ(list.Replace("plain", to), nullptr);
  EXPECT_STREQ(to, "");
  EXPECT_EQ(list.GetCorrected(), 1);

  char small[4];
  std::memset(small, '#', sizeof small);
  // Size 3 leaves room for "co" and the NUL. The look-up still succeeds and counts, although the
  // copy is cut.
  EXPECT_NE(list.Replace("colour", small, 3), nullptr);
  EXPECT_STREQ(small, "co");
  EXPECT_EQ(small[3], '#');
  EXPECT_EQ(list.GetCorrected(), 2);
  list.Free();
  EXPECT_EQ(list.GetCorrected(), 0);
  EXPECT_EQ(list.GetSize(), 0);
  EXPECT_EQ(list.Replace("colour", to), nullptr);  // no buffer, nothing found
}

TEST_F(FindBufferTest, WordsOfALine) {
  CFindBuffer list;
  char out[16];
  EXPECT_STREQ(list.GetWordFor("\nab=cd\r\nx", out), "ab");
  EXPECT_STREQ(list.GetWordTo("\nab=cd\r\nx", out), "cd");
  EXPECT_STREQ(list.GetWordFor("plain\r\nnext=other", out), "plain");
  // The replacement of a line without '=' is not the next line's.
  std::strcpy(out, "stale");
  EXPECT_EQ(list.GetWordTo("plain\r\nnext=other", out), nullptr);
  EXPECT_STREQ(out, "");
  // Nothing after the LF means the end of the list, unlike the CR after it in the next check.
  EXPECT_EQ(list.GetWordFor("\n", out), nullptr);
  EXPECT_STREQ(list.GetWordFor("\n\r\nx", out), "");  // an empty line inside
  EXPECT_EQ(list.GetWordFor(nullptr, out), nullptr);

  char small[4];
  std::memset(small, '#', sizeof small);
  EXPECT_STREQ(list.GetWordFor("abcdef", small, 3), "ab");
  EXPECT_EQ(small[3], '#');
  EXPECT_STREQ(list.GetWordTo("a=bcdef", small, 3), "bc");
  // Size 0 has no room even for a NUL, so the call gives null although the line has a replacement.
  EXPECT_EQ(list.GetWordTo("a=b", small, 0), nullptr);
}

TEST_F(FindBufferTest, FirstAndNextWalkTheEntries) {
  CFindBuffer list;
  char out[16];
  // First allocates the empty list and stops on its only LF; Next then searches beyond it and
  // finds no other.
  EXPECT_EQ(list.First(out), nullptr);
  EXPECT_EQ(list.Next(out), nullptr);
  ASSERT_EQ(list.SetBuffer("a=1\r\nb\r\nc=3\r\n"), 1);
  EXPECT_STREQ(list.First(out), "a");
  EXPECT_STREQ(list.Next(out), "b");
  EXPECT_STREQ(list.Next(out), "c");
  EXPECT_EQ(list.Next(out), nullptr);
  // Asked again after its end, the walk must not start over.
  EXPECT_EQ(list.Next(out), nullptr);
  EXPECT_STREQ(list.First(out, sizeof out), "a");
  ASSERT_EQ(list.Add("d"), 1);  // appending keeps the walk going
  EXPECT_STREQ(list.Next(out, sizeof out), "b");
  EXPECT_STREQ(list.Next(out, sizeof out), "c");
  EXPECT_STREQ(list.Next(out, sizeof out), "d");
  EXPECT_EQ(list.Next(out, sizeof out), nullptr);
}

TEST_F(FindBufferTest, ChangeWordRewritesThroughTheList) {
  CFindBuffer list;
  // colour stands ahead of col because the first entry that fits is taken. Neither no-equals nor
  // =empty may become an entry.
  ASSERT_EQ(list.SetBuffer("colour=color\r\ncol=KOL\r\nno-equals\r\ncentre=center\r\n=empty\r\n"), 1);
  char dst[64];
  EXPECT_EQ(ChangeWord(&list, "colour of centre, col", dst), dst);
  EXPECT_STREQ(dst, "color of center, KOL");
  ChangeWord(&list, "no-equals", dst);  // a line without '=' replaces nothing
  EXPECT_STREQ(dst, "no-equals");
  ChangeWord(&list, "", dst);
  EXPECT_STREQ(dst, "");
  // A null list gives no entries, so the text is copied character by character.
  ChangeWord(nullptr, "as is", dst);
  EXPECT_STREQ(dst, "as is");

  char small[8];
  std::memset(small, '#', sizeof small);
  EXPECT_EQ(ChangeWord(&list, "a colour", small, 7), nullptr);  // "a " + "color" needs 8
  EXPECT_STREQ(small, "a ");
  EXPECT_EQ(small[7], '#');
  // One byte more is enough: 2 + 5 characters and the NUL make 8.
  EXPECT_EQ(ChangeWord(&list, "a colour", small, 8), small);
  EXPECT_STREQ(small, "a color");
}

TEST(FindBuffer, FreeAndAllocate) {
  CFindBuffer list(7);
  EXPECT_EQ(list.GetTag(), 7);
  EXPECT_EQ(list.Allocate(100), 1);
  EXPECT_EQ(list.GetSize(), 100);
  EXPECT_EQ(list.Allocate(200), 1);  // one exists already
  EXPECT_EQ(list.GetSize(), 100);
  list.SetModified(1);
  EXPECT_EQ(list.Free(), 0);
  EXPECT_EQ(list.GetModified(), 0);
  EXPECT_EQ(list.GetSize(), 0);
  // A look-up after Free finds nothing and allocates nothing. Clear does allocate, at the default
  // size and not the 100 asked for before.
  EXPECT_EQ(list.Find("x"), 0);
  ASSERT_NE(list.Clear(), nullptr);
  EXPECT_EQ(list.GetSize(), kFindBufferSize);
  EXPECT_STREQ(list.GetBuffer(), "\r\n");
}

}  // namespace
