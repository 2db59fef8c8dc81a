// The first analysis of Russian for English: the tables' sizes, each kind of
// case through the rule loop on a small sentence, the ways a case ends the
// analysis, and the bounds that the shared editing helpers keep.

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "common/misc_heap.h"
#include "engine/ruen/testing/ruen_fixture.h"

using namespace zq::literals;
using namespace zq::fromru;
using zq::testing::kRuCls;
using zq::testing::RuEnParserOn;
using namespace zq::names;

namespace {

// The tables, numbered from 0 without gaps, with the number of rules
// each table has.
struct NumberedRow {
  int number;
};
#define ZQ_RULE(number, pattern, replacement, action) NumberedRow{number},
constexpr NumberedRow kSynt1[] = {
#include "engine/ruen/tables/ruen_synt1.inc"
};
constexpr NumberedRow kSynt2[] = {
#include "engine/ruen/tables/ruen_synt2.inc"
};
constexpr NumberedRow kSynt3[] = {
#include "engine/ruen/tables/ruen_synt3.inc"
};
constexpr NumberedRow kCorr[] = {
#include "engine/fromru/tables/ruen_syntcorr.inc"
};
constexpr NumberedRow kPre1[] = {
#include "engine/ruen/tables/ruen_pretran1.inc"
};
constexpr NumberedRow kPre2[] = {
#include "engine/ruen/tables/ruen_pretran2.inc"
};
constexpr NumberedRow kPre3[] = {
#include "engine/ruen/tables/ruen_pretran3.inc"
};
constexpr NumberedRow kPost1[] = {
#include "engine/ruen/tables/ruen_posttran1.inc"
};
constexpr NumberedRow kPost2[] = {
#include "engine/ruen/tables/ruen_posttran2.inc"
};
#undef ZQ_RULE

TEST(RuEnTables, HoldTheirRulesNumberedWithoutGaps) {
  struct Table {
    const char* name;
    std::span<const NumberedRow> rows;
    std::size_t rules;
    std::size_t held;  // as the pass holds it, converted
  } tables[] = {
      {"synt1", kSynt1, 95, std::size(zq::ruen::kSynt1Rows)},
      {"synt2", kSynt2, 62, std::size(zq::ruen::kSynt2Rows)},
      {"synt3", kSynt3, 12, std::size(zq::ruen::kSynt3Rows)},
      {"syntcorr", kCorr, 9, std::size(zq::ruen::kSyntCorrRows)},
      {"pretran1", kPre1, 30, std::size(zq::ruen::kPreTran1Rows)},
      {"pretran2", kPre2, 15, std::size(zq::ruen::kPreTran2Rows)},
      {"pretran3", kPre3, 25, std::size(zq::ruen::kPreTran3Rows)},
      {"posttran1", kPost1, 33, std::size(zq::ruen::kPostTran1Rows)},
      {"posttran2", kPost2, 20, std::size(zq::ruen::kPostTran2Rows)},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(t.rows.size(), t.rules);
    EXPECT_EQ(t.held, t.rules);
    for (std::size_t i = 0; i < t.rows.size(); ++i) EXPECT_EQ(t.rows[i].number, static_cast<int>(i));
  }
  // A Cyrillic class letter stays one Windows-1251 byte: "З" of the short forms.
  EXPECT_EQ(std::string(zq::ruen::kPreTran3Rows[22].pattern), "З"_w1251);
}

// A genitive attribute after a noun takes "of"; a noun that names a
// measure, or one whose entry says it governs the genitive, does not.
TEST(RuEnSynt1, GenitiveAttributeTakesOf) {
  RuEnParserOn p;
  p.Sentence({{'N', "книга", "book"}, {'N', "отца", "father"}});
  p.W(2).agr[kAgrCase] = 2;
  p.W(2).agr[kAgrNumber] = 2;
  p.RunSynt1(RuEnParserOn::Synt1(85));
  EXPECT_EQ(p.ClassString(), "*NPN*");
  EXPECT_EQ(p.ViewTrans(), "book of father");
  EXPECT_EQ(p.W(2).agr[kAgrAspect], 1);
  EXPECT_EQ(p.W(3).agr[kAgrNumber], 0);  // "either" settled as one

  RuEnParserOn measure;
  measure.Sentence({{'N', "много"}, {'N', "отца"}});
  measure.W(2).agr[kAgrCase] = 2;
  Set(&measure.W(1), sem::kWhole);
  measure.RunSynt1(RuEnParserOn::Synt1(85));
  EXPECT_EQ(measure.ClassString(), "*NN*");

  RuEnParserOn other;
  other.Sentence({{'N', "книга"}, {'N', "отцу"}});
  other.W(2).agr[kAgrCase] = 4;
  other.RunSynt1(RuEnParserOn::Synt1(85));
  EXPECT_EQ(other.ClassString(), "*NN*");
}

// A dative object takes "to", an instrumental one "by".
TEST(RuEnSynt1, DativeAndInstrumentalObjects) {
  struct Case {
    unsigned char cases;
    const char* classes;
    const char* trans;
  } cases[] = {{4, "*NpN*", "gift to friend"}, {0x10, "*NpN*", "gift by friend"}, {4 | 0x10, "*NpN*", "gift to friend"},
               {8, "*NN*", "gift friend"}};
  for (const Case& c : cases) {
    RuEnParserOn p;
    p.Sentence({{'N', "подарок", "gift"}, {'N', "другу", "friend"}});
    p.W(2).agr[kAgrCase] = c.cases;
    p.RunSynt1(RuEnParserOn::Synt1(86));
    EXPECT_EQ(p.ClassString(), c.classes) << int(c.cases);
    EXPECT_EQ(p.ViewTrans(), c.trans) << int(c.cases);
  }
}

// "у меня есть" is "have", with the person of the pronoun; "у меня нет"
// before a word that stands for the missing thing puts "have" in front of it.
TEST(RuEnSynt1, PossessionBecomesHave) {
  RuEnParserOn p;
  p.Sentence({{'P', "у"_w1251, "at"}, {'M', "меня"_w1251, "me"}, {'V', "есть"_w1251, "eat"}, {'N', "собака"_w1251, "dog"}});
  p.W(2).agr[kAgrPerson] = 1;
  p.RunSynt1(RuEnParserOn::Synt1(67));
  EXPECT_EQ(p.ClassString(), "*RYN*");
  EXPECT_EQ(p.ViewTrans(), "me have dog");
  EXPECT_EQ(p.W(2).agr[kAgrPerson], 1);

  RuEnParserOn no;
  no.Sentence({{'P', "у"_w1251, "at"}, {'M', "него"_w1251, "him"}, {'O', "нет"_w1251, "no"}, {'N', "машины"_w1251, "car"}});
  no.RunSynt1(RuEnParserOn::Synt1(69));
  EXPECT_EQ(no.ClassString(), "*RYON*");
  EXPECT_EQ(no.ViewTrans(), "him have no car");
}

// Empty article places before a noun phrase, except in a sentence ended by
// a line end (a heading or list item).
TEST(RuEnSynt1, ArticlePlacesExceptAfterALineEnd) {
  for (short end : {short{'.'}, short{10}}) {
    RuEnParserOn p;
    p.sentence_mark = end;
    p.Sentence({{'N', "дом"_w1251, "house"}});
    Set(&p.W(1), ru::kDefinite);
    p.RunSynt1(RuEnParserOn::Synt1(92));
    if (end == 10) {
      EXPECT_EQ(p.ClassString(), "*N*");
    } else {
      ASSERT_EQ(p.ClassString(), "*TN*");
      EXPECT_TRUE(Has(&p.W(1), ru::kDefinite));
      EXPECT_FALSE(Has(&p.W(1), ru::kIndefinite));
    }
  }
}

// A Latin word of three letters or more is a name; two letters stay unknown.
// A Russian capital letter alone is a name's initial.
TEST(RuEnSynt1, LatinWordsAndInitials) {
  RuEnParserOn p;
  p.Sentence({{'#', "abc"}, {'V', "x"}, {'#', "ab"}});
  p.RunSynt1(RuEnParserOn::Synt1(31));
  EXPECT_EQ(p.ClassString(), std::string("*") + kRuCls<"Й"> + "V#*");
  EXPECT_EQ(p.W(1).state, 0);

  RuEnParserOn initial;
  initial.Sentence({{'N', "А"_w1251}, {',', ","}});
  initial.RunSynt1(RuEnParserOn::Synt1(7));
  EXPECT_EQ(initial.ClassString(), "*#,*");
  RuEnParserOn small;
  small.Sentence({{'C', "а"_w1251}, {',', ","}});
  small.RunSynt1(RuEnParserOn::Synt1(7));
  EXPECT_EQ(small.ClassString(), "*C,*");
}

// The whole analysis ends with 0 (no transfer) for a sentence of one such
// word, a "number noun number" heading and a title "проект"; a 'Ф' word
// before a preposition becomes a noun and the analysis goes on.
TEST(RuEnSyntAnalys, SentencesThatEndTheAnalysis) {
  const char ef = kRuCls<"Ф">;
  RuEnParserOn one;
  one.Sentence({{ef, "дом"_w1251}});
  EXPECT_EQ(one.SyntAnalys(), 0);
  EXPECT_EQ(one.ClassString(), "*N*");

  RuEnParserOn before;
  before.Sentence({{ef, "дом"_w1251}, {'P', "на"_w1251}, {'N', "улице"_w1251}});
  EXPECT_EQ(before.SyntAnalys(), 1);
  EXPECT_EQ(before.ClassString().find(kRuCls<"Ф">), std::string::npos);
  EXPECT_NE(before.ClassString().find("NP"), std::string::npos);

  RuEnParserOn heading;
  heading.Classes("HNH");
  EXPECT_EQ(heading.SyntAnalys(), 0);

  // A title stands on a line of its own (no article place goes before it).
  RuEnParserOn title;
  title.sentence_mark = 10;
  title.Sentence({{'N', "проект"_w1251, "project"}});
  EXPECT_EQ(title.SyntAnalys(), 0);
  EXPECT_EQ(title.W(1).feat, 'a');

  RuEnParserOn plain;
  plain.Sentence({{'R', "он"_w1251, "he"}, {'V', "читает"_w1251, "read"}});
  EXPECT_EQ(plain.SyntAnalys(), 1);
}

// "в том числе": "and" before a verb, "including" before anything else.
TEST(RuEnSynt2, InTheNumberOf) {
  RuEnParserOn verb;
  verb.Sentence({{'P', "в"_w1251}, {'M', "том"_w1251}, {'N', "числе"_w1251}, {'V', "является"_w1251, "is"}});
  verb.RunSynt2(RuEnParserOn::Synt2(11));
  EXPECT_EQ(verb.ClassString(), "*CV*");
  EXPECT_EQ(verb.ViewTrans(), "and is");

  RuEnParserOn noun;
  noun.Sentence({{'P', "в"_w1251}, {'M', "том"_w1251}, {'N', "числе"_w1251}, {'N', "дети"_w1251, "children"}});
  noun.RunSynt2(RuEnParserOn::Synt2(12));
  EXPECT_EQ(noun.ClassString(), "*gN*");
  EXPECT_EQ(noun.ViewTrans(), "including children");
}

// The preposition chosen by the case after it.
TEST(RuEnSynt2, PrepositionByTheCaseAfterIt) {
  struct Case {
    int row;
    const char* word;
    unsigned char cases;
    const char* tran;
  } cases[] = {{34, "на"_w1251, 8, "to"},   {34, "на"_w1251, 0x20, "on"}, {36, "с"_w1251, 2, "from"},
               {36, "с"_w1251, 0x10, "with"}, {36, "с"_w1251, 0, "with"}};
  for (const Case& c : cases) {
    RuEnParserOn p;
    p.Sentence({{'P', c.word, c.row == 34 ? "on" : "with"}, {'N', "стол"_w1251, "table"}});
    p.W(2).agr[kAgrCase] = c.cases;
    p.RunSynt2(RuEnParserOn::Synt2(c.row));
    EXPECT_EQ(p.Tran(1), c.tran) << c.word << " " << int(c.cases);
  }
}

// в before an accusative is where a thing goes: into after a verb that
// puts it there, to after any other verb or across a clause's comma.
TEST(RuEnSynt2, IntoAfterAPlacingVerb) {
  struct Case {
    const char* verb;
    std::initializer_list<zq::testing::TestWord> words;
    const char* tran;
  } cases[] = {
      {"положить"_w1251,
       {{'V', "положите"_w1251, "put"}, {'N', "файл"_w1251, "file"}, {'P', "в"_w1251, "in"}, {'N', "ящик"_w1251, "box"}},
       "into"},
      {"скопировать"_w1251,
       {{'V', "скопируйте"_w1251, "copy"}, {'N', "файл"_w1251, "file"}, {'P', "в"_w1251, "in"},
        {'N', "папку"_w1251, "folder"}},
       "to"},
      {"положить"_w1251,
       {{'V', "положите"_w1251, "put"}, {',', ",", ","}, {'P', "в"_w1251, "in"}, {'N', "школу"_w1251, "school"}},
       "to"},
  };
  for (const Case& c : cases) {
    RuEnParserOn p;
    p.Sentence(c.words);
    const int n = static_cast<int>(c.words.size());
    p.W(1).lemma = zq_misc_strdup(c.verb);
    p.W(n).agr[kAgrCase] = 8;
    p.RunSynt2(RuEnParserOn::Synt2(61));
    EXPECT_EQ(p.Tran(n - 1), c.tran) << n;
  }
}

// Table 3: the object groups go before the verb and the subject after it
// ("* V U N *" becomes "* N U V *").
TEST(RuEnSynt3, ObjectBlockBeforeTheVerb) {
  RuEnParserOn p;
  p.Classes("VUN");
  p.RunSynt3(RuEnParserOn::Synt3(5));
  EXPECT_EQ(p.ClassString(), "*NUV*");
  EXPECT_EQ(p.ViewTexts(), "<s> w3 w2 w1 </s>");

  RuEnParserOn full;
  full.Classes("VPUDN");
  full.RunSynt3(RuEnParserOn::Synt3(5));
  EXPECT_EQ(full.ClassString(), "*DNUVP*");
}

// The correction of questions: an auxiliary (with its particle) goes in
// front of its verb.
TEST(RuEnSyntCorr, AuxiliaryBeforeItsVerb) {
  RuEnParserOn p;
  p.Classes("XNE");
  p.RunCorr(RuEnParserOn::Corr(8));
  EXPECT_EQ(p.ClassString(), "*NXE*");

  RuEnParserOn particle;
  particle.Classes("XKNE");
  particle.RunCorr(RuEnParserOn::Corr(8));
  EXPECT_EQ(particle.ClassString(), "*NXKE*");
}

// ---- The bounds of the editing helpers ----

// A sentence that fills the word array takes no further word: the closing
// bound stays the view's last entry, and a case that inserts changes nothing.
TEST(FromRuBounds, AFullSentenceTakesNoFurtherWord) {
  for (int words : {kParserMaxWords - 3, kParserMaxWords - 2}) {
    RuEnParserOn p;
    p.Append({'*', "<s>"})->subkind = zq::kSubBound;
    for (int k = 0; k < words; ++k) p.Append({'N', "дом"_w1251, "house"});
    p.Append({'*', "</s>"})->subkind = zq::kSubBound;
    p.RebuildSentence();
    const int before = p.word_count;
    in_word* made = p.RuInsert(2, 'T', "");
    if (before < kParserMaxWords) {
      EXPECT_NE(made, nullptr);
      EXPECT_EQ(p.word_count, before + 1);
    } else {
      EXPECT_EQ(made, nullptr);
      EXPECT_EQ(p.word_count, before);
    }
    EXPECT_LE(p.word_count, kParserMaxWords);
    EXPECT_STREQ(p.W(p.word_count - 1).text, "</s>");
    // Every noun wants an article place: the table fills what room is left.
    for (int k = 1; k < p.word_count - 1; ++k) Set(&p.W(k), ru::kDefinite);
    p.RunSynt1(RuEnParserOn::Synt1(92));
    EXPECT_EQ(p.word_count, kParserMaxWords);
    EXPECT_STREQ(p.W(p.word_count - 1).text, "</s>");
  }
}

// While the sentence is grouped the view counts groups, not words: a full
// sentence still takes no further word, and ungrouped it still ends with its
// closing bound.
TEST(FromRuBounds, AGroupedFullSentenceTakesNoFurtherWord) {
  RuEnParserOn p;
  p.Append({'*', "<s>"})->subkind = zq::kSubBound;
  for (int k = 0; k < kParserMaxWords - 2; ++k) {
    p.Append({'A', "большой"_w1251, "big"});
    p.Append({'N', "дом"_w1251, "house"});
    ++k;
  }
  p.Append({'*', "</s>"})->subkind = zq::kSubBound;
  p.RebuildSentence();
  ASSERT_EQ(p.word_count, kParserMaxWords);
  p.word_count = p.GroupWords(p.Queue(), p.words, p.cls_string);
  ASSERT_GT(p.word_count, 0);
  ASSERT_LT(p.word_count, kParserMaxWords);
  EXPECT_EQ(p.RuInsert(2, 'X', "be"), nullptr);
  p.Ungroup();
  p.RebuildSentence();
  EXPECT_EQ(p.word_count, kParserMaxWords);
  EXPECT_STREQ(p.W(p.word_count - 1).text, "</s>");
}

// Positions outside the sentence make no word.
TEST(FromRuBounds, NoWordOutsideTheSentence) {
  RuEnParserOn p;
  p.Classes("N");
  EXPECT_EQ(p.RuInsert(0, 'T', ""), nullptr);
  EXPECT_EQ(p.RuInsert(3, 'T', ""), nullptr);
  EXPECT_EQ(p.RuInsert(-1, 'T', ""), nullptr);
  EXPECT_EQ(p.ClassString(), "*N*");
}

// Texts into the fixed fields stay within them.
TEST(FromRuBounds, FixedTextFieldsKeepTheirSize) {
  RuEnParserOn p;
  p.Classes("N");
  in_word& w = p.W(1);
  const std::string longText(400, 'x');
  p.RuSetPreText(&w, longText.c_str());
  EXPECT_EQ(std::strlen(w.prefix_tran), sizeof w.prefix_tran - 1);
  p.RuSetPreText(&w, "it ");
  p.RuPrependPreText(&w, longText.c_str());
  EXPECT_STREQ(w.prefix_tran, "it ");  // would not fit: kept as it was
  p.RuPrependPreText(&w, "to be ");
  EXPECT_STREQ(w.prefix_tran, "to be it ");
  p.RuSetTranslation(&w, longText.c_str());
  EXPECT_EQ(std::strlen(w.tran), static_cast<std::size_t>(kTranBufMax));
  // A translation that points into the middle of the buffer.
  w.tran = w.tran_buf + 200;
  p.RuSetTranslation(&w, longText.c_str());
  EXPECT_LE(w.tran + std::strlen(w.tran), w.tran_buf + kTranBufMax);
}

}  // namespace

namespace {

// Article places: one before a word that a later rule made a conjunction
// goes; one before a noun stays, except on a line of its own, where every
// article that a rule made goes.
TEST(RuEnArticles, StrandedPlacesAndLinesOfTheirOwn) {
  RuEnParserOn stranded;
  stranded.Classes("TJN");
  stranded.W(1).state = zq::kStateFixed;
  stranded.W(1).text[0] = '\0';
  stranded.DropStrandedArticles();
  EXPECT_EQ(stranded.ClassString(), "*JN*");

  for (short end : {short{'.'}, short{10}}) {
    RuEnParserOn p;
    p.sentence_mark = end;
    p.Classes("NTN");
    p.W(2).state = zq::kStateFixed;
    p.W(2).text[0] = '\0';
    p.DropStrandedArticles();
    EXPECT_EQ(p.ClassString(), end == 10 ? "*NN*" : "*NTN*");
  }

  // A source article ("the" written in the Russian text) is no rule's.
  RuEnParserOn source;
  source.sentence_mark = 10;
  source.Classes("TN");
  source.DropStrandedArticles();
  EXPECT_EQ(source.ClassString(), "*TN*");
}

}  // namespace
