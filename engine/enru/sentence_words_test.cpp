// The words a sentence holds: a word that is there is always found, in
// either case and by its lemma, so a pass guarded by it is never skipped
// where it could act.

#include "engine/enru/sentence_words.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct Sentence {
  std::vector<in_word> records;
  std::vector<in_word*> words;
  char lemma[8] = "be";

  explicit Sentence(std::vector<const char*> texts) : records(texts.size()) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      std::strncpy(records[i].text, texts[i], sizeof records[i].text - 1);
      words.push_back(&records[i]);
    }
  }
  short Count() const { return static_cast<short>(words.size()); }
};

TEST(SentenceWords, BeforeTheSetIsTakenAndOnceForgottenEveryWordMayBeThere) {
  zq::enru::SentenceWords set;
  EXPECT_TRUE(set.MayHold("about"));
  Sentence s({"", "The", "file", ""});
  set.Collect(s.words.data(), s.Count());
  EXPECT_FALSE(set.MayHold("about"));
  set.Forget();
  EXPECT_TRUE(set.MayHold("about"));
}

TEST(SentenceWords, AWordThereIsFoundInEitherCaseAndByItsLemma) {
  Sentence s({"", "There", "IS", "no", "Child", "window", "used to", ""});
  s.records[2].lemma = s.lemma;
  zq::enru::SentenceWords set;
  set.Collect(s.words.data(), s.Count());
  EXPECT_TRUE(set.MayHold("there"));
  EXPECT_TRUE(set.MayHold("is"));
  EXPECT_TRUE(set.MayHold("be"));  // the lemma of IS
  EXPECT_TRUE(set.MayHold("child"));
  EXPECT_TRUE(set.MayHold("used to"));  // a word the lookup combined
  EXPECT_TRUE(set.MayHoldAny({"about", "window"}));
}

TEST(SentenceWords, AWordNotThereIsMissedAndANewSentenceForgetsTheOld) {
  Sentence first({"", "Save", "the", "file", ""});
  Sentence second({"", "Open", "a", "window", ""});
  zq::enru::SentenceWords set;
  set.Collect(first.words.data(), first.Count());
  EXPECT_FALSE(set.MayHold("about"));
  EXPECT_FALSE(set.MayHold("there"));
  EXPECT_FALSE(set.MayHold("never"));
  EXPECT_FALSE(set.MayHoldAny({"about", "never", "child"}));
  EXPECT_TRUE(set.MayHold("file"));
  set.Collect(second.words.data(), second.Count());
  EXPECT_FALSE(set.MayHold("file"));
  EXPECT_TRUE(set.MayHold("window"));
}

}  // namespace
