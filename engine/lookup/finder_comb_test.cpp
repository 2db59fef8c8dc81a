// Word combinations in running text: what the finders make of sentences
// whose words begin dictionary combinations, in the first pass (the
// lookup of each word) and in the second (among words already looked up).

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/misc_heap.h"
#include "common/word_queue.h"
#include "engine/lookup/class_letters.h"
#include "engine/lookup/finder_base.h"
#include "engine/lookup/testing/finder_engine.h"

using namespace zq::literals;
using zq::test_support::DicLines;
using zq::test_support::FinderEngine;
using zq::test_support::kLangDe;
using zq::test_support::kLangEn;
using zq::test_support::kLangFr;
using zq::test_support::kLangRu;

namespace {

// One record of a sentence after lookup.
struct Rec {
  const char* text;
  char cls;
  const char* translation;
  char mark = 0;  // 'w' member of a combination, 'W' its gap word
};

void CheckSentence(const FinderEngine& o, const std::vector<Rec>& expected) {
  SCOPED_TRACE(o.Texts());
  in_word* w = o.Word(0);
  for (const Rec& r : expected) {
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->subkind, zq::kSubBound) << "the sentence ended before " << r.text;
    SCOPED_TRACE(r.text);
    EXPECT_STREQ(w->text, r.text);
    EXPECT_EQ(static_cast<unsigned char>(w->cls), static_cast<unsigned char>(r.cls));
    EXPECT_STREQ(w->tran != nullptr ? w->tran : "", r.translation);
    EXPECT_EQ(w->mark, r.mark);
    w = next_word(w);
  }
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->subkind, zq::kSubBound) << "more records than expected";
  EXPECT_EQ(w->next, nullptr);
  EXPECT_EQ(last_word(&o.q), w);
}

std::vector<std::string> EnglishLines() {
  return DicLines({
      "big*Aбольшой"_w1251,
      "big cat*Nтигр"_w1251,
      "book*Nкнига"_w1251,
      "cat*Nкошка"_w1251,
      "give*Vдавать"_w1251,
      "give up*Vбросать"_w1251,
      "give up smoking*Vбросить курить"_w1251,
      "go*Vидти"_w1251,
      "in*PВв"_w1251,
      "in order to*Cчтобы"_w1251,
      "look*Vсмотреть"_w1251,
      "look after*WVзаботитьсяPо"_w1251,
      "look for*WVискатьPдляNсебя"_w1251,
      "now*Dсейчас"_w1251,
      "run*Vбежать"_w1251,
      "run a01*$x01",
      "run a02*$x02",
      "run a03*$x03",
      "run a04*$x04",
      "run a05*$x05",
      "run a06*$x06",
      "run a07*$x07",
      "run a08*$x08",
      "run a09*$x09",
      "run a10*$x10",
      "run a11*$x11",
      "run a12*$x12",
      "run a13*$x13",
      "run a14*$x14",
      "run a15*$x15",
      "run a16*$x16",
      "take*Vбрать"_w1251,
      "take ~ along*WVбрать~Dвместе"_w1251,
      "take ~ off*Vснимать"_w1251,
      "take care of*WVзаботитьсяNуход"_w1251,
      "talk*Vговорить"_w1251,
      "talk ~ over*WVобсуждать~Dподробно/всесторонне"_w1251,
      "the*Tthe",
      "way*Nпуть"_w1251,
  });
}

TEST(EnglishCombinations, RunningTextWordsAndWhatEachBecomes) {
  FinderEngine o(kLangEn, kLangRu, "ENRU", EnglishLines());
  ASSERT_EQ(o.handle, 0);
  CFinder* f = o.Finder<CEnFinder>();
  struct Case {
    std::vector<std::string> words;
    std::vector<Rec> result;
  };
  const Case cases[] = {
      // The longest combination wins, and its words become one record.
      {{"give", "up", "smoking", "now"},
       {{"give up smoking", 'V', "бросить курить"_w1251, 'w'}, {"now", 'D', "сейчас"_w1251}}},
      {{"Give", "up", "now"}, {{"Give up", 'V', "бросать"_w1251, 'w'}, {"now", 'D', "сейчас"_w1251}}},
      // An inflected first word: the combination is found from its stem.
      {{"gives", "up", "smoking"}, {{"gives up smoking", 'V', "бросить курить"_w1251, 'w'}}},
      // A word that no dictionary holds alone begins a combination.
      {{"in", "order", "to", "go"},
       {{"in order to", 'C', "чтобы"_w1251, 'w'}, {"go", 'V', "идти"_w1251}}},
      // Each word keeps its record and takes its part.
      {{"look", "after", "the", "cat"},
       {{"look", 'V', "заботиться"_w1251, 'w'},
        {"after", 'P', "о"_w1251, 'w'},
        {"the", 'T', "the"},
        {"cat", 'N', "кошка"_w1251}}},
      // More parts than words: a record is made for the third part in
      // front of the word that follows.
      {{"look", "for", "the", "book"},
       {{"look", 'V', "искать"_w1251, 'w'},
        {"for", 'P', "для"_w1251, 'w'},
        {"", 'N', "себя"_w1251, 'w'},
        {"the", 'T', "the"},
        {"book", 'N', "книга"_w1251}}},
      // Fewer parts than words: the third word is merged into the first.
      {{"take", "care", "of", "the", "cat"},
       {{"take of", 'V', "заботиться"_w1251, 'w'},
        {"care", 'N', "уход"_w1251, 'w'},
        {"the", 'T', "the"},
        {"cat", 'N', "кошка"_w1251}}},
      // A gap: any one word between; the gap word stays where the entry
      // puts it and is looked up in turn.
      {{"take", "the", "along"},
       {{"take", 'V', "брать"_w1251, 'w'}, {"the", 'T', "the", 'W'}, {"along", 'D', "вместе"_w1251, 'w'}}},
      // A tail after '/' goes to the first word's translation.
      {{"talk", "it", "over"},
       {{"talk", 'V', "обсуждатьвсесторонне"_w1251, 'w'}, {"it", '#', "", 'W'}, {"over", 'D', "подробно"_w1251, 'w'}}},
      // A gap in a combination that becomes one record: the gap word goes.
      {{"take", "it", "off", "now"}, {{"take off", 'V', "снимать"_w1251, 'w'}, {"now", 'D', "сейчас"_w1251}}},
      // No combination matches: the words stay as they are.
      {{"give", "way"}, {{"give", 'V', "давать"_w1251}, {"way", 'N', "путь"_w1251}}},
      // The combination's words do not follow: the sentence ends first.
      {{"give"}, {{"give", 'V', "давать"_w1251}}},
      {{"take", "care"}, {{"take", 'V', "брать"_w1251}, {"care", '?', ""}}},
  };
  for (const Case& c : cases) {
    std::string sentence;
    for (const auto& w : c.words) sentence += w + " ";
    SCOPED_TRACE(sentence);
    o.Find(f, c.words);
    f->FindWordsw(0, &o.q);
    CheckSentence(o, c.result);
  }
}

TEST(EnglishCombinations, TheMergedRecordSpansTheWordsItTook) {
  FinderEngine o(kLangEn, kLangRu, "ENRU", EnglishLines());
  ASSERT_EQ(o.handle, 0);
  o.Find(o.Finder<CEnFinder>(), {"now", "give", "up", "smoking", "now"});
  const in_word* w = o.Word(1);
  EXPECT_STREQ(w->text, "give up smoking");
  EXPECT_EQ(w->pos, 4);
  EXPECT_EQ(w->len, 15);
  EXPECT_EQ(w->state, zq::kStateFixed);
  EXPECT_EQ(w->entry_cls, 'V');
  EXPECT_STREQ(o.Word(2)->text, "now");
  // The walk numbered the records it went on with.
  EXPECT_EQ(o.Word(2)->id, 3);
}

TEST(EnglishCombinations, TheFirstDictionaryWithAnyCombinationDecides) {
  FinderEngine o(kLangEn, kLangRu, "ENRU", DicLines({"give*Vдавать"_w1251, "give up*Vбросать"_w1251}));
  ASSERT_EQ(o.handle, 0);
  ASSERT_TRUE(o.AddSecondDictionary("ENRU", DicLines({"give up smoking*Vбросить курить"_w1251})));
  o.Find(o.Finder<CEnFinder>(), {"give", "up", "smoking"});
  CheckSentence(o, {{"give up", 'V', "бросать"_w1251, 'w'}, {"smoking", 'G', "", 0}});
}

// An entry longer than the finder's buffers cannot be held whole: it is
// passed over, and the combinations after it are still tried.
TEST(EnglishCombinations, AnEntryLongerThanTheFindersBuffersIsPassedOver) {
  const std::string longTran(1200, "я"_c1251);
  FinderEngine o(kLangEn, kLangRu, "ENRU",
                 {"give*Vдавать"_w1251, "give up*V" + longTran, "give up smoking*Vбросить курить"_w1251});
  ASSERT_EQ(o.handle, 0);
  CFinder* f = o.Finder<CEnFinder>();
  o.Find(f, {"give", "up", "smoking"});
  CheckSentence(o, {{"give up smoking", 'V', "бросить курить"_w1251, 'w'}});
  o.Find(f, {"give", "up"});
  CheckSentence(o, {{"give", 'V', "давать"_w1251}, {"up", '#', ""}});
  // A pending combination too long for the second pass is not tried.
  o.Find(f, {"give", "in"});
  std::string rest = "in*N" + longTran + longTran;
  ASSERT_EQ(f->GetModel(o.Word(0), rest.data()), 1);
  f->FindWordsw(0, &o.q);
  CheckSentence(o, {{"give", 'V', "давать"_w1251}, {"in", '#', ""}});
}

TEST(EnglishCombinations, AContextEntryIsKeptOnTheWordUpToFifteen) {
  FinderEngine o(kLangEn, kLangRu, "ENRU", EnglishLines());
  ASSERT_EQ(o.handle, 0);
  o.Find(o.Finder<CEnFinder>(), {"run", "now"});
  const in_word* w = o.Word(0);
  ASSERT_EQ(w->var_count, kVarCount);
  ASSERT_NE(w->vars, nullptr);
  EXPECT_STREQ(w->vars[0].pattern, "a01");
  EXPECT_STREQ(w->vars[0].text, "x01");
  EXPECT_STREQ(w->vars[14].pattern, "a15");
  EXPECT_STREQ(w->vars[14].text, "x15");
  EXPECT_EQ(w->cls, 'V');
}

TEST(EnglishCombinations, TheSecondPassMatchesTheHeadwordsOfInflectedWords) {
  FinderEngine o(kLangEn, kLangRu, "ENRU", EnglishLines());
  ASSERT_EQ(o.handle, 0);
  CFinder* f = o.Finder<CEnFinder>();
  o.Find(f, {"big", "cats", "now"});
  // The first pass could not match "cats" with "cat": the combination
  // waits on the first word.
  ASSERT_NE(o.Word(0)->comb_list.first, nullptr);
  EXPECT_STREQ(o.Word(1)->lemma, "cat");
  f->FindWordsw(0, &o.q);
  CheckSentence(o, {{"big cats", 'N', "тигр"_w1251, 'w'}, {"now", 'D', "сейчас"_w1251}});
  EXPECT_EQ(o.Word(0)->entry_cls, 'N');
  // The combination keeps the plural of its head noun (тигры), and is a
  // noun though its first word is an adjective.
  EXPECT_EQ(o.Word(0)->agr[zq::kAgrNumber], 1);
}

TEST(EnglishCombinations, ACombinationWithASingularHeadStaysSingular) {
  FinderEngine o(kLangEn, kLangRu, "ENRU", EnglishLines());
  ASSERT_EQ(o.handle, 0);
  CFinder* f = o.Finder<CEnFinder>();
  o.Find(f, {"big", "cat", "now"});
  f->FindWordsw(0, &o.q);
  CheckSentence(o, {{"big cat", 'N', "тигр"_w1251, 'w'}, {"now", 'D', "сейчас"_w1251}});
  EXPECT_EQ(o.Word(0)->agr[zq::kAgrNumber], 0);
}

// Two pending combinations on one word both match with the same gap word;
// the one that reaches further wins, and the gap word stays in the
// sentence where the winner puts it.
TEST(EnglishCombinations, TheSecondPassTakesOutTheGapWordOnlyForTheChosenCombination) {
  FinderEngine o(kLangEn, kLangRu, "ENRU", EnglishLines());
  ASSERT_EQ(o.handle, 0);
  CFinder* f = o.Finder<CEnFinder>();
  o.Find(f, {"talk", "it", "through", "now"});
  in_word* talk = o.Word(0);
  ASSERT_STREQ(talk->text, "talk");
  std::string shorter = "~ through*Nразговор"_w1251;
  std::string longer = "~ through now*WVобсуждать~DдоDсейчас"_w1251;
  ASSERT_EQ(f->GetModel(talk, shorter.data()), 1);
  ASSERT_EQ(f->GetModel(talk, longer.data()), 1);
  f->FindWordsw(0, &o.q);
  CheckSentence(o, {{"talk", 'V', "обсуждать"_w1251, 'w'},
                    {"it", '#', "", 'W'},
                    {"through", 'D', "до"_w1251, 'w'},
                    {"now", 'D', "сейчас"_w1251, 'w'}});
}

TEST(EnglishCombinations, AnExhaustedHeapLeavesTheWordWithoutItsPendingCombination) {
  FinderEngine o(kLangEn, kLangRu, "ENRU", EnglishLines());
  ASSERT_EQ(o.handle, 0);
  CFinder* f = o.Finder<CEnFinder>();
  o.Find(f, {"book"});
  std::string club = "club*Nклуб"_w1251;
  char* rest = club.data();
  {
    zq::ScopedHeapFailure failure(0, 1);
    EXPECT_EQ(f->GetModel(o.Word(0), rest), 0);
  }
  EXPECT_EQ(o.Word(0)->comb_list.first, nullptr);
  // A delimiter keeps none, and a rest without a class part is no model.
  char plain[] = "club";
  EXPECT_EQ(f->GetModel(o.Word(0), plain), 1);
  EXPECT_EQ(o.Word(0)->comb_list.first, nullptr);
  EXPECT_EQ(f->GetModel(first_word(&o.q), rest), 0);
}

TEST(FrenchCombinations, AnElidedLastWordEndsTheCombinationBeforeTheRestOfIt) {
  FinderEngine o(kLangFr, kLangRu, "FRRU",
                 DicLines({"ici*Dздесь"_w1251, "il*Rон"_w1251, "loin de*Dдалеко"_w1251,
                           "parce que*Cпотому что"_w1251, "vient*Vприходит"_w1251}));
  ASSERT_EQ(o.handle, 0);
  CFinder* f = o.Finder<CFrFinder>();
  o.Find(f, {"parce", "qu'il", "vient"});
  CheckSentence(o, {{"parce", 'C', "потому что"_w1251, 'w'}, {"il", 'R', "он"_w1251}, {"vient", 'V', "приходит"_w1251}});
  // What is left of the elided word spans its own text.
  EXPECT_EQ(o.Word(1)->len, 2);
  EXPECT_EQ(o.Word(1)->pos, 9);
  o.Find(f, {"loin", "d'ici"});
  CheckSentence(o, {{"loin", 'D', "далеко"_w1251, 'w'}, {"ici", 'D', "здесь"_w1251}});
}

// A combination that ends in "de" or "à" meets a word that contracts that
// preposition with the article after it: the combination ends before the
// word, which stays as its article; any other word after the combination's
// last but one breaks it.
TEST(FrenchCombinations, AContractedArticleEndsTheCombinationAndStaysAsTheArticle) {
  FinderEngine o(kLangFr, kLangRu, "FRRU",
                 DicLines({"loin de*PРдалеко от"_w1251, "grace a*PДблагодаря"_w1251, "le*T"_w1251,
                           "les*T"_w1251, "du*PР"_w1251, "des*T"_w1251, "au*PДк"_w1251, "aux*PДк"_w1251,
                           "fichier*Nфайл"_w1251,
                           "outil*Nинструмент"_w1251, "dans*Pв"_w1251}));
  ASSERT_EQ(o.handle, 0);
  CFinder* f = o.Finder<CFrFinder>();
  const struct {
    std::vector<const char*> words;
    std::vector<Rec> expected;
  } cases[] = {
      {{"loin", "du", "fichier"},
       {{"loin", 'P', "далеко от"_w1251, 'w'}, {"le", 'T', ""}, {"fichier", 'N', "файл"_w1251}}},
      {{"loin", "des", "fichier"},
       {{"loin", 'P', "далеко от"_w1251, 'w'}, {"les", 'T', ""}, {"fichier", 'N', "файл"_w1251}}},
      {{"grâce"_w1252, "au", "outil"},
       {{"grâce"_w1252, 'P', "благодаря"_w1251, 'w'}, {"le", 'T', ""}, {"outil", 'N', "инструмент"_w1251}}},
      {{"grâce"_w1252, "aux", "outil"},
       {{"grâce"_w1252, 'P', "благодаря"_w1251, 'w'}, {"les", 'T', ""}, {"outil", 'N', "инструмент"_w1251}}},
      // "dans" contracts nothing: "loin" stays a word of its own (one the
      // dictionary does not hold).
      {{"loin", "dans", "fichier"}, {{"loin", '?', ""}, {"dans", 'P', "в"_w1251}, {"fichier", 'N', "файл"_w1251}}},
  };
  for (const auto& c : cases) {
    o.Find(f, c.words);
    CheckSentence(o, c.expected);
  }
}

TEST(FrenchCombinations, MergedWordsLeaveTheirTextOnlyToPhrasesAndIdentifiers) {
  FinderEngine o(kLangFr, kLangRu, "FRRU",
                 DicLines({"tout*Aвесь"_w1251, "tout de suite*Dсразу"_w1251, "tout le monde*#все"_w1251}));
  ASSERT_EQ(o.handle, 0);
  CFinder* f = o.Finder<CFrFinder>();
  o.Find(f, {"tout", "de", "suite"});
  CheckSentence(o, {{"tout", 'D', "сразу"_w1251, 'w'}});
  o.Find(f, {"tout", "le", "monde"});
  CheckSentence(o, {{"tout le monde", '#', "все"_w1251, 'w'}});
}

// The dictionaries file French headwords with their accents folded away:
// an accented word after the first still meets its combination, and a
// word that differs in more than its accents does not.
TEST(FrenchCombinations, AccentedWordsAfterTheFirstMatchTheFoldedHeadword) {
  FinderEngine o(kLangFr, kLangRu, "FRRU",
                 DicLines({"mettre*Vставить"_w1251, "mettre a jour*Vобновить"_w1251, "jour*Nдень"_w1251,
                           "a*Pк"_w1251, "en*Pв"_w1251}));
  ASSERT_EQ(o.handle, 0);
  CFinder* f = o.Finder<CFrFinder>();
  const struct {
    std::vector<const char*> words;
    std::vector<Rec> expected;
  } cases[] = {
      {{"mettre", "à"_w1252, "jour"}, {{"mettre", 'V', "обновить"_w1251, 'w'}}},
      {{"mettre", "a", "jour"}, {{"mettre", 'V', "обновить"_w1251, 'w'}}},
      {{"mettre", "en", "jour"}, {{"mettre", 'V', "ставить"_w1251}, {"en", 'P', "в"_w1251}, {"jour", 'N', "день"_w1251}}},
  };
  for (const auto& c : cases) {
    o.Find(f, c.words);
    CheckSentence(o, c.expected);
  }
}

TEST(GermanCombinations, RunningTextWordsAndWhatEachBecomes) {
  FinderEngine o(kLangDe, kLangRu, "DERU",
                 DicLines({"beispiel*Nпример"_w1251, "haus*Nдом"_w1251, "nach hause*Dдомой"_w1251,
                           "zum beispiel*Dнапример"_w1251}));
  ASSERT_EQ(o.handle, 0);
  CFinder* f = o.Finder<CDeFinder>();
  o.Find(f, {"Zum", "Beispiel", "nach", "Hause"});
  CheckSentence(o, {{"Zum Beispiel", 'D', "например"_w1251, 'w'}, {"nach Hause", 'D', "домой"_w1251, 'w'}});
  o.Find(f, {"Beispiel", "Häuser"_w1252});
  CheckSentence(o, {{"Beispiel", 'N', "пример"_w1251}, {"Häuser"_w1252, 'N', "дом"_w1251}});
}

// The German dictionaries file headwords with their umlauts folded away
// (zur verfugung), as the French ones do their accents: a later word
// written with an umlaut, lower or upper case, meets its combination
// whatever the entry's class, and the entry's umlaut letter keeps the
// plain spelling out (Nahe is no Nähe).
TEST(GermanCombinations, UmlautedWordsAfterTheFirstMatchTheFoldedHeadword) {
  FinderEngine o(kLangDe, kLangRu, "DERU",
                 DicLines({"der*T[M]", "in*PПв"_w1251, "in der nahe von*P[$]Рвблизи;рядом с"_w1251,
                           "nahe*Aблизкий"_w1251, "ubersicht*N[F$]обзор"_w1251, "verfugung*N[F$]распоряжение"_w1251,
                           "von*PРот"_w1251, "zur*PДк"_w1251, "zur ubersicht*D[$]для обзора"_w1251,
                           "zur verfugung*D[$]в распоряжении"_w1251}));
  ASSERT_EQ(o.handle, 0);
  CFinder* f = o.Finder<CDeFinder>();
  const struct {
    std::vector<const char*> words;
    std::vector<Rec> expected;
  } cases[] = {
      {{"zur", "Verfügung"_w1252}, {{"zur Verfügung"_w1252, 'D', "в распоряжении"_w1251, 'w'}}},
      {{"Zur", "Übersicht"_w1252}, {{"Zur Übersicht"_w1252, 'D', "для обзора"_w1251, 'w'}}},
      {{"in", "der", "Nähe"_w1252, "von"}, {{"in der Nähe von"_w1252, 'P', "Рвблизи;рядом с"_w1251, 'w'}}},
      {{"in", "der", "Nahe", "von"},
       {{"in", 'P', "в"_w1251}, {"der", 'T', ""}, {"Nahe", 'D', "близкий"_w1251}, {"von", 'P', "от"_w1251}}},
  };
  for (const auto& c : cases) {
    o.Find(f, c.words);
    CheckSentence(o, c.expected);
  }
}

// The quick beginning test of the combination scan answers as the
// accent-blind comparison does.
TEST(FrenchCombinations, TheKeyTestAgreesWithTheAccentBlindComparison) {
  struct Probe : CFrFinder {
    using CFinder::BeginsWithKey;
  } f;
  const std::string texts[] = {"tout de suite*D", "tout*A", "tou", "", "été*N"_w1252, "ete*N", "Été"_w1252,
                               "près de*D"_w1252, "pres de*D", "prèt*A"_w1252, "tout"};
  const std::string keys[] = {"tout ", "tout", "ete", "été"_w1252, "pres ", "près d"_w1252, "t", "x", ""};
  for (const std::string& t : texts) {
    for (const std::string& k : keys) {
      for (std::size_t n = 0; n <= k.size(); ++n) {
        SCOPED_TRACE(t + " | " + k + " | " + std::to_string(n));
        EXPECT_EQ(f.BeginsWithKey(t.c_str(), k.c_str(), n), stransiancmp(t.c_str(), k.c_str(), static_cast<int>(n), "FR") == 0);
      }
    }
  }
}

std::vector<std::string> RussianLines() {
  return DicLines({"в течение*WPduringNcourse"_w1251, "дом*Nhouse"_w1251, "дом и*W"_w1251, "ну вот*W"_w1251,
                   "потому что*Cbecause"_w1251, "читать*Vread"_w1251});
}

TEST(RussianCombinations, RunningTextWordsAndWhatEachBecomes) {
  FinderEngine o(kLangRu, kLangEn, "RUEN", RussianLines());
  ASSERT_EQ(o.handle, 0);
  CFinder* f = o.Finder<CRuFinder>();
  o.Find(f, {"потому"_w1251, "что"_w1251, "читать"_w1251});
  CheckSentence(o, {{"потому что"_w1251, 'C', "because", 'w'}, {"читать"_w1251, 'V', "read"}});
  o.Find(f, {"в"_w1251, "течение"_w1251, "дома"_w1251});
  CheckSentence(o, {{"в"_w1251, 'P', "during", 'w'}, {"течение"_w1251, 'N', "course", 'w'}, {"дома"_w1251, 'N', "house"}});
}

// A class part of 'W' alone takes the combination out of the sentence, its
// first word too: the lookup goes on after it and never touches the word
// again (the sanitizers catch a write to the released record).
TEST(RussianCombinations, AClassPartOfWAloneRemovesTheCombinationFromTheSentence) {
  FinderEngine o(kLangRu, kLangEn, "RUEN", RussianLines());
  ASSERT_EQ(o.handle, 0);
  CFinder* f = o.Finder<CRuFinder>();
  // Found as the first word of a combination.
  o.Find(f, {"ну"_w1251, "вот"_w1251, "дом"_w1251});
  CheckSentence(o, {{"дом"_w1251, 'N', "house"}});
  // Found from an exact entry.
  o.Find(f, {"читать"_w1251, "дом"_w1251, "и"_w1251, "читать"_w1251});
  CheckSentence(o, {{"читать"_w1251, 'V', "read"}, {"читать"_w1251, 'V', "read"}});
  // Found through the stem of an inflected word.
  o.Find(f, {"домами"_w1251, "и"_w1251});
  CheckSentence(o, {});
  // The last words of a queue without an end bound.
  clrtrans(&o.q);
  enque_word(&o.q, '?', "ну"_w1251);
  enque_word(&o.q, '?', "вот"_w1251);
  f->FindWords(0, &o.q);
  EXPECT_EQ(o.q.first, nullptr);
  EXPECT_EQ(o.q.last, nullptr);
}

}  // namespace
