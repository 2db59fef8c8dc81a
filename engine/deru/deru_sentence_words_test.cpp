// The words a German sentence holds: what the set answers for a word of
// the sentence (in any case, as a lemma, as the first word of a joined
// phrase, as a list's item), that a word a pass wrote is found, and that
// the passes that consult the set still act on a sentence that holds their
// words and leave one that does not.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/cp_literal.h"
#include "common/misc_heap.h"
#include "engine/deru/deru_sentence_words.h"
#include "engine/deru/testing/deru_fixture.h"

using namespace zq::literals;
using zq::deru::SentenceWords;
using zq::testing::DeRuParserOn;
using zq::testing::TestWord;

namespace {

TEST(DeRuSentenceWords, HoldsTheWordsOfTheSentenceInAnyCase) {
  DeRuParserOn p;
  p.Sentence({{'T', "Die"}, {'N', "ÄNDERUNG"_w1252}, {'X', "wird"}, {'E', "gespeichert"}, {'N', "zur Verfügung"_w1252}});
  p.W(3).lemma = zq_misc_strdup("werden");
  p.sentence_words.Collect(p.words, p.word_count);
  const SentenceWords& s = p.sentence_words;
  EXPECT_TRUE(s.MayHold("die"));
  EXPECT_TRUE(s.MayHold("DIE"));
  // Accented capitals fold as toansilower folds them.
  EXPECT_TRUE(s.MayHold("änderung"_w1252));
  EXPECT_TRUE(s.MayHold("Werden")) << "the lemma of wird";
  EXPECT_TRUE(s.MayHold("zur")) << "the first word of a phrase the lookup joined";
  EXPECT_TRUE(s.MayHoldByte('g'));
  EXPECT_FALSE(s.MayHold("nicht"));
  EXPECT_FALSE(s.MayHold("Datei"));
  EXPECT_FALSE(s.MayHold("um"));
  EXPECT_FALSE(s.MayHold("sicher"));
  EXPECT_FALSE(s.MayHoldByte('+'));
}

TEST(DeRuSentenceWords, BeforeItIsTakenEveryWordMayBeThere) {
  SentenceWords s;
  EXPECT_TRUE(s.MayHold("irgendwas"));
  EXPECT_TRUE(s.MayHoldByte('+'));
  DeRuParserOn p;
  p.Sentence({{'N', "Datei"}});
  p.sentence_words.Collect(p.words, p.word_count);
  EXPECT_FALSE(p.sentence_words.MayHold("irgendwas"));
  p.sentence_words.Forget();
  EXPECT_TRUE(p.sentence_words.MayHold("irgendwas"));
  EXPECT_TRUE(p.sentence_words.MayHoldAny(zq::DeList::kein_form));
}

TEST(DeRuSentenceWords, AListIsHeldWhenOneOfItsItemsIs) {
  struct Case {
    std::initializer_list<TestWord> words;
    bool kein;
  } cases[] = {
      {{{'N', "Namen"}, {'Y', "dürfen"_w1252}, {'K', "KEIN"}, {'N', "Leerzeichen"}}, true},
      {{{'K', "keinem"}, {'N', "Fall"}}, true},
      {{{'N', "Namen"}, {'Y', "dürfen"_w1252}, {'K', "nicht"}, {'V', "enthalten"}}, false},
  };
  for (const Case& c : cases) {
    DeRuParserOn p;
    p.Sentence(c.words);
    p.sentence_words.Collect(p.words, p.word_count);
    EXPECT_EQ(p.sentence_words.MayHoldAny(zq::DeList::kein_form), c.kein) << p.W(1).text;
  }
}

// kein after the verb becomes nicht before it: the later passes that look
// for nicht must find it, though the sentence held none when it was taken.
TEST(DeRuSentenceWords, AWordAPassWroteIsFound) {
  DeRuParserOn p;
  p.Sentence({{'T', "Der"}, {'N', "Eintrag"}, {'V', "unterstützt"_w1252}, {'K', "keine"}, {'N', "Kommentare"}});
  p.W(3).agr[zq::kAgrPerson] = 3;
  p.sentence_words.Collect(p.words, p.word_count);
  ASSERT_FALSE(p.sentence_words.MayHold("nicht"));
  p.DeReadKeinAfterVerb();
  EXPECT_STREQ(p.W(3).text, "nicht");
  EXPECT_TRUE(p.sentence_words.MayHold("nicht"));
}

// The passes that leave a sentence without their words act as before on one
// that holds them, and leave one that does not as it was.
TEST(DeRuSentenceWords, PassesActWhereTheirWordsAre) {
  enum class Pass { kKeyNames, kTruthValues, kPossessives };
  struct Case {
    const char* what;
    Pass pass;
    std::initializer_list<TestWord> words;
    int at;
    const char* text;  // the word's text after the pass
    const char* tran;  // its translation after it, or null for any
  } cases[] = {
      {"a key in a chord", Pass::kKeyNames, {{'#', "Strg+Alt+Entf"}, {'V', "drücken"_w1252}}, 1, "Ctrl+Alt+Del", nullptr},
      {"a key alone", Pass::kKeyNames, {{'N', "Umschalt"}, {'V', "halten"}}, 1, "Shift", nullptr},
      {"no key", Pass::kKeyNames, {{'#', "Alt+F4"}, {'V', "drücken"_w1252}}, 1, "Alt+F4", nullptr},
      {"a key inside a word", Pass::kKeyNames, {{'N', "Entfernung"}}, 1, "Entfernung", nullptr},
      {"a truth value", Pass::kTruthValues, {{'P', "Auf"}, {'N', "WAHR"}, {'V', "setzen"}}, 2, "TRUE", ""},
      {"a small wahr", Pass::kTruthValues, {{'A', "wahr"}}, 1, "wahr", nullptr},
      {"a possessive", Pass::kPossessives, {{'R', "Er"}, {'V', "ruft"}, {'N', "seinen", "Сена"_w1251}, {'N', "Freund"}}, 3,
       "seinen", "свой"_w1251},
  };
  for (const Case& c : cases) {
    DeRuParserOn p;
    p.Sentence(c.words);
    p.sentence_words.Collect(p.words, p.word_count);
    switch (c.pass) {
      case Pass::kKeyNames: p.DeReadKeyNames(); break;
      case Pass::kTruthValues: p.DeReadTruthValues(); break;
      case Pass::kPossessives: p.DeReadPossessives(); break;
    }
    EXPECT_STREQ(p.W(c.at).text, c.text) << c.what;
    if (c.tran != nullptr) {
      EXPECT_STREQ(p.W(c.at).tran, c.tran) << c.what;
    }
  }
}

}  // namespace
