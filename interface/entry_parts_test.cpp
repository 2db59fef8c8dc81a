// The entry record of the word dialogs: its preset part codes, the split of
// entry lines into it, and texts too long for its buffers refused whole.

#include "interface/entry_parts.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cp_literal.h"
#include "platform/message_sink.h"

using namespace zq::literals;

namespace {

using namespace zqwin;

class EntryPartsTest : public ::testing::Test {
 protected:
  platform::ScriptedMessageSink sink;
  // The scoped object points at sink, so it is declared after it: members are destroyed in reverse
  // order, and the pointer is gone before the sink it refers to.
  platform::ScopedMessageSink scoped{&sink};
};

TEST_F(EntryPartsTest, AResetRecordHasTheFourPartCodesAndNothingElse) {
  EntryParts p;
  // The record is dirtied first, so the checks below pass only if Reset really clears the word and
  // the code of kPartOther, the one part here without a preset letter.
  std::strcpy(p.word, "x");
  std::strcpy(p.partCode[kPartOther], "W");
  p.Reset();
  EXPECT_STREQ(p.word, "");
  EXPECT_STREQ(p.partCode[kPartVerb], "V");
  EXPECT_STREQ(p.partCode[kPartNoun], "N");
  EXPECT_STREQ(p.partCode[kPartAdjective], "A");
  EXPECT_STREQ(p.partCode[kPartAdverb], "D");
  EXPECT_STREQ(p.partCode[kPartOther], "");
}

TEST_F(EntryPartsTest, TextsThatFillTheirBufferAreKeptOneMoreIsRefusedWhole) {
  struct Case {
    // The limit is 39 bytes because the terminator needs the last place: 39 is kept, 40 is
    // refused, and 0 and 400 check the far ends.
    std::size_t length;
    bool kept;
  } cases[] = {{0, true}, {39, true}, {40, false}, {400, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    EntryParts p;
    std::strcpy(p.gramView, "[old]");
    // Messages are cleared for each case, so the count of exactly one below belongs to this
    // refusal alone.
    sink.Clear();
    EXPECT_EQ(StoreEntryText(p.gramView, std::string(c.length, 'g'), EntryField::kGrammar, false), c.kept);
    if (c.kept) {
      EXPECT_EQ(std::string(p.gramView), std::string(c.length, 'g'));
      EXPECT_TRUE(sink.messages().empty());
    } else {
      EXPECT_STREQ(p.gramView, "[old]");
      ASSERT_EQ(sink.messages().size(), 1u);
      EXPECT_NE(sink.messages()[0].text.find("at most 39"), std::string::npos) << sink.messages()[0].text;
    }
  }
  EntryParts p;
  // With true as the last argument the refusal is worded in Russian, as checked below; false gave
  // the English "at most 39" above.
  EXPECT_TRUE(StoreEntryText(p.word, std::string(355, 'w'), EntryField::kWord, true));
  EXPECT_FALSE(StoreEntryText(p.word, std::string(356, 'w'), EntryField::kWord, true));
  EXPECT_NE(sink.messages().back().text.find("не более 355"_w1251), std::string::npos);
  EXPECT_FALSE(StoreEntryText(p.lemma, std::string(129, 'l'), EntryField::kLemma, false));
  EXPECT_TRUE(StoreEntryText(p.lemma, std::string(128, 'l'), EntryField::kLemma, false));
}

TEST_F(EntryPartsTest, AnEntryLineIsSplitIntoTheRecord) {
  EntryParts p;
  ASSERT_TRUE(SplitEntryLine(p, 'E', 0, "went*V[pt]идти\\go"_w1251, false));
  EXPECT_STREQ(p.word, "went");
  EXPECT_STREQ(p.cls, "V");
  EXPECT_STREQ(p.gramView, "[pt]");
  EXPECT_STREQ(p.lemma, "go");
  EXPECT_STREQ(p.entry, "went*V[pt]идти\\go"_w1251);
  // The part texts are joined before comparing, so the test does not fix which part receives the
  // translation.
  std::string all;
  for (const auto& t : p.partText) all += t;
  EXPECT_EQ(all, "идти"_w1251);
}

TEST_F(EntryPartsTest, ALineWithAPartTooLongForTheRecordLeavesTheRecordAsItWas) {
  EntryParts p;
  ASSERT_TRUE(SplitEntryLine(p, 'E', 0, "cat*Nкот"_w1251, false));
  // The word and class of this line would fit by themselves; only the 200 bytes after them do not.
  // Finding "cat" afterwards shows that no piece of a refused line stays in the record.
  const std::string longPart = "dog*N" + std::string(200, 'x');
  EXPECT_FALSE(SplitEntryLine(p, 'E', 0, longPart, false));
  EXPECT_STREQ(p.word, "cat");
  EXPECT_FALSE(sink.messages().empty());
  EXPECT_FALSE(SplitEntryLine(p, 'E', 0, std::string(400, 'y') + "*N", false));
  EXPECT_STREQ(p.word, "cat");
}

}  // namespace
