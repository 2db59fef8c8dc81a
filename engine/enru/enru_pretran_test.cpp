#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "engine/core/engine.h"
#include "engine/enru/enru_parser.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::literals;
using zq::testing::ParserOn;
using zq::testing::TestWord;

namespace {

using Parser = ParserOn<CEnRuParser>;
using namespace zq::names;

void SetBit(std::uint32_t& word, int bit) { word |= std::uint32_t{1} << bit; }
char Feat(const in_word* w) { return w->feat; }

// ---- The words table ----

TEST(EnRuPreTransferWords, ModalBecomesDolzhen) {
  Parser p;
  p.Sentence({{'Y', "is"}, {'B', "to"}, {'V', "go"}});
  p.PreTransferWords();
  EXPECT_EQ(p.ViewTexts(), "<s> is go </s>");
  EXPECT_EQ(p.words[1]->cls, 'U');
  EXPECT_STREQ(p.words[1]->tran, "должен"_w1251);
}

TEST(EnRuPreTransferWords, ClauseCommaIsInserted) {
  Parser p;
  p.Sentence({{'V', "said"}, {'N', "John"}, {'N', "Smith"}, {'V', "came"}});
  p.PreTransferWords();
  EXPECT_EQ(p.ClassString(), "*VN;NV*");
  EXPECT_STREQ(p.words[3]->tran, ",");
  EXPECT_EQ(p.words[3]->state, zq::kStateFixed) << "a word made by a rule";
}

// The article after "and" goes where a noun phrase follows it to the end of
// the clause; before a verb of its own the noun opens a clause and the
// article stays.
TEST(EnRuPreTransferWords, ArticleAfterAndBetweenTwoNounPhrasesGoes) {
  struct Case {
    std::vector<TestWord> words;
    const char* after;
  };
  const Case cases[] = {
      {{{'V', "open"}, {'T', "the"}, {'N', "folder"}, {'&', "and"}, {'T', "the"}, {'N', "page"}},
       "<s> open the folder and page </s>"},
      {{{'V', "open"}, {'N', "folder"}, {'&', "and"}, {'T', "the"}, {'A', "big"}, {'N', "page"}, {'P', "in"},
        {'N', "list"}},
       "<s> open folder and big page in list </s>"},
      {{{'V', "click"}, {'N', "button"}, {'&', "and"}, {'T', "the"}, {'N', "page"}, {'V', "opens"}},
       "<s> click button and the page opens </s>"},
      {{{'V', "open"}, {'A', "big"}, {'&', "and"}, {'T', "the"}, {'N', "page"}},
       "<s> open big and the page </s>"},
      {{{'V', "open"}, {'N', "folder"}, {'&', "and"}, {'T', "the"}}, "<s> open folder and the </s>"},
  };
  for (const Case& c : cases) {
    Parser p;
    p.Append({'*', "<s>"})->subkind = zq::kSubBound;
    for (const TestWord& t : c.words) p.Append(t);
    p.Append({'*', "</s>"})->subkind = zq::kSubBound;
    p.RebuildSentence();
    p.DropArticlesAfterAnd();
    EXPECT_EQ(p.ViewTexts(), c.after);
  }
}

// An -ing form that is the last entry of the array (no closing bound) has
// no word after it: its class stays, and nothing is read past the array.
TEST(EnRuPreTransferWords, IngFormAtTheEndOfTheArray) {
  Parser p;
  p.Append({'*', "<s>"})->subkind = zq::kSubBound;
  p.Append({'T', "the"});
  p.Append({'G', "running"});
  p.RebuildSentence();
  p.PreTransferWords();
  EXPECT_EQ(p.ClassString(), "*TG");

  Parser q;
  q.Sentence({{'T', "the"}, {'G', "running"}, {'V', "stops"}});
  q.words[2]->src_gram.w[4] = 0;
  q.PreTransferWords();
  EXPECT_EQ(q.words[2]->cls, 'A') << "with a word after it the form becomes an adjective";
}

// The one-word rule over -ed forms marked 'n' skips the word after a match
// and never acts at position 0.
TEST(EnRuPreTransferWords, EdFormsMarkedN) {
  Parser p;
  p.Sentence({{'E', "done"}, {'E', "made"}, {'E', "said"}});
  for (int i = 1; i <= 3; ++i) p.words[i]->feat = 'n';
  p.PreTransferWords();
  EXPECT_EQ(p.words[1]->cls, 'e');
  EXPECT_EQ(p.words[2]->cls, 'E') << "the position after a match is skipped";
  EXPECT_EQ(p.words[3]->cls, 'e');
}

TEST(EnRuPreTransferWords, CommaInsideAClause) {
  Parser p;
  p.Sentence({{'N', "he"}, {',', ","}, {'D', "however"}, {',', ","}, {'V', "came"}});
  p.PreTransferWords();
  EXPECT_EQ(p.words[2]->subkind, '=');
  EXPECT_EQ(p.words[4]->subkind, '=');
}

// A question opened by an auxiliary with no subject of its own: the
// auxiliary goes, the -ed form becomes the verb and moves before the object.
TEST(EnRuPreTransferWords, AuxiliaryQuestionIsReordered) {
  Parser p;
  p.Sentence({{'Y', "is"}, {'M', "it"}, {'E', "done"}});
  p.PreTransferWords();
  EXPECT_EQ(p.ViewTexts(), "<s> done it </s>");
  EXPECT_EQ(p.ClassString(), "*VM*");
  EXPECT_EQ(p.words[1]->entry_cls, 'E');
}

// ---- The group table ----

struct CommaCase {
  const char* what;
  const char* classes;  // the groups between the bounds
  int comma;            // position of the comma
  char boundMark;       // its mark before the table
  const char* after;
};

TEST(EnRuPreTransferGroups, CommaClasses) {
  const CommaCase cases[] = {
      {"a comma in an enumeration joins", "N,N", 2, 0, "*N&N*"},
      {"a comma marked inside a clause stays", "N,N", 2, '=', "*N,N*"},
      {"a comma before a clause with its own verb separates", "V,N", 2, 0, "*V;N*"},
  };
  for (const CommaCase& c : cases) {
    Parser p;
    p.Classes(c.classes);
    p.words[c.comma]->subkind = c.boundMark;
    p.PreTransferGroups();
    EXPECT_EQ(p.ClassString(), c.after) << c.what;
  }
}

struct ClauseCase {
  const char* what;
  int bit;             // clause bit of the verb's grammar word 5 (-1: none)
  const char* classes; // the class string after the table
  const char* inserted;
};

TEST(EnRuPreTransferGroups, ChtoAndChtobyBeforeAClause) {
  const ClauseCase cases[] = {
      {"a verb of saying takes что", 3, "*VJNV*", "что"_w1251},
      {"a verb of wanting takes , чтобы", 2, "*VJNV*", ", чтобы"_w1251},
      {"a verb without either takes nothing", -1, "*VNV*", nullptr},
  };
  for (const ClauseCase& c : cases) {
    Parser p;
    p.Sentence({{'V', "know"}, {'N', "he"}, {'V', "came"}});
    if (c.bit >= 0) SetBit(p.words[1]->src_gram.w[5], c.bit);
    p.PreTransferGroups();
    EXPECT_EQ(p.ClassString(), c.classes) << c.what;
    if (c.inserted != nullptr) {
      EXPECT_STREQ(p.words[2]->tran, c.inserted) << c.what;
      EXPECT_TRUE(Has(p.words[1], src::kTransitive)) << c.what;
    }
  }
}

// No "что" after a question word group.
TEST(EnRuPreTransferGroups, NoChtoBeforeAQuestionWord) {
  Parser p;
  p.Sentence({{'V', "know"}, {'N', "who"}, {'V', "came"}});
  SetBit(p.words[1]->src_gram.w[5], 3);
  p.words[2]->old_cls = 'Q';
  p.PreTransferGroups();
  EXPECT_EQ(p.ViewTexts(), "<s> know who came </s>");
}

// A relative clause: the pronoun after the noun becomes the relative
// pronoun (class L, the later который) and its verb is marked.
TEST(EnRuPreTransferGroups, RelativeClause) {
  Parser p;
  p.Sentence({{'V', "saw"}, {'N', "man"}, {'s', "that"}, {'R', "we"}, {'V', "know"}});
  p.PreTransferGroups();
  EXPECT_EQ(p.words[3]->cls, 'L');
  EXPECT_TRUE(Has(p.words[5], src::kTransitive));
}

// Negation: the auxiliary "do" before "not" and a verb goes, "not" (the
// later "не") stays before the verb.
TEST(EnRuPreTransferGroups, NegationDropsTheAuxiliary) {
  Parser p;
  p.Sentence({{'R', "he"}, {'Y', "does"}, {'K', "not", "не"_w1251}, {'V', "go"}});
  p.PreTransferGroups();
  EXPECT_EQ(p.ViewTexts(), "<s> he not go </s>");
  EXPECT_EQ(p.ClassString(), "*RKV*");
  EXPECT_STREQ(p.words[2]->tran, "не"_w1251);
}

// A row that ends its rule's scan applies once per sentence.
TEST(EnRuPreTransferGroups, ScanEndsAfterTheFirstMatch) {
  Parser p;
  p.Sentence({{'I', "1"}, {'Z', "works", "n"}, {'C', "and"}, {'I', "2"}, {'Z', "rests", "n"}});
  p.PreTransferGroups();
  EXPECT_EQ(p.words[2]->cls, 'V');
  EXPECT_EQ(p.words[5]->cls, 'N') << "left to a later rule, which reads the translation";
}

// ---- The final word table ----

// A governing word picks the Russian preposition and case for the English
// preposition after it by its case bit and preposition number.
struct PrepositionCase {
  const char* what;
  int caseBit;           // 14..18, or 0 for none
  int number;            // preposition number
  unsigned char governed;  // governed letter of the noun and of the preposition
  char entry;              // entry class of the preposition
  unsigned char marker;    // expected case marker of the noun, 0 for none
  unsigned char caseSet; // expected case set of the preposition
  const char* tran;      // expected translation of the preposition
};

TEST(EnRuPreTransferFinal, PrepositionChoice) {
  const PrepositionCase cases[] = {
      {"genitive, number 1", 14, 1, "б"_c1251, 'P', "Р"_c1251, 2, "для"_w1251},
      {"genitive, number 5", 14, 5, "в"_c1251, 'P', "Р"_c1251, 2, "с помощью"_w1251},
      {"dative, number 2", 15, 2, "б"_c1251, 'P', "Д"_c1251, 4, "по"_w1251},
      {"accusative, number 2", 16, 2, "и"_c1251, 'P', "В"_c1251, 8, "в"_w1251},
      {"instrumental, number 1", 17, 1, "б"_c1251, 'P', "Т"_c1251, 0x10, "с"_w1251},
      {"prepositional, number 4", 18, 4, "б"_c1251, 'P', "П"_c1251, 0x20, "на"_w1251},
      {"number 0 leaves the preposition empty", 16, 0, "б"_c1251, 'P', "В"_c1251, 8, ""},
      {"a number the row lacks leaves it empty", 15, 3, "б"_c1251, 'P', "Д"_c1251, 4, ""},
      {"an adverb entry with а", 16, 1, "а"_c1251, 'B', "В"_c1251, 8, "на"_w1251},
      {"а without the adverb entry does nothing", 16, 1, "а"_c1251, 'P', 0, 0, "of"},
      {"the letter к is outside the range", 16, 1, "к"_c1251, 'P', 0, 0, "of"},
      {"no case bit changes nothing", 0, 1, "б"_c1251, 'P', 0, 0, "of"},
  };
  for (const PrepositionCase& c : cases) {
    Parser p;
    p.Sentence({{'N', "need", "нужда"_w1251}, {'P', "of", "of"}, {'N', "help"}});
    in_word* noun = p.words[1];
    in_word* prep = p.words[2];
    const std::uint32_t governed = c.governed;
    noun->src_gram.w[6] = governed | (static_cast<std::uint32_t>(c.number) << 19);
    if (c.caseBit != 0) SetBit(noun->src_gram.w[6], c.caseBit);
    prep->src_gram.w[6] = governed;
    prep->entry_cls = c.entry;
    p.PreTransferFinal();
    EXPECT_EQ(static_cast<unsigned char>(Feat(noun)), c.marker) << c.what;
    EXPECT_EQ(prep->agr[zq::kAgrCase], c.caseSet) << c.what;
    EXPECT_STREQ(prep->tran, c.tran) << c.what;
    EXPECT_EQ(prep->mark, c.marker == 0 ? 0 : 'P') << c.what;
    EXPECT_EQ(prep->agr[zq::kAgrAspect], c.marker == 0 ? 0 : 1) << c.what << ": after a noun";
  }
}

TEST(EnRuPreTransferFinal, PrepositionAfterAnAdverbAdjectiveMakesItAnAdjective) {
  Parser p;
  p.Sentence({{'d', "afraid"}, {'P', "of"}, {'N', "dogs"}});
  p.words[1]->src_gram.w[6] = "б"_c1251 | (1u << 19) | (1u << 14);
  p.words[2]->src_gram.w[6] = "б"_c1251;
  p.PreTransferFinal();
  EXPECT_EQ(p.words[1]->cls, 'A');
  EXPECT_EQ(p.ClassString().substr(0, 2), "*A");
  EXPECT_EQ(p.words[2]->agr[zq::kAgrAspect], 0) << "not after a noun";
}

TEST(EnRuPreTransferFinal, CombinationMemberKeepsItsPreposition) {
  Parser p;
  p.Sentence({{'N', "need"}, {'P', "of", "of"}, {'N', "help"}});
  p.words[1]->src_gram.w[6] = "б"_c1251 | (1u << 19) | (1u << 14);
  p.words[2]->src_gram.w[6] = "б"_c1251;
  p.words[2]->mark = 'w';
  p.PreTransferFinal();
  EXPECT_STREQ(p.words[2]->tran, "of");
  EXPECT_EQ(p.words[1]->feat, 0);
}

TEST(EnRuPreTransferFinal, BothAnd) {
  Parser p;
  p.Sentence({{'D', "both"}, {'N', "tea"}, {'C', "and"}, {'N', "coffee"}});
  p.PreTransferFinal();
  EXPECT_STREQ(p.words[1]->tran, "как"_w1251);
  EXPECT_STREQ(p.words[3]->tran, "так и"_w1251);
  EXPECT_EQ(p.words[3]->cls, '&');

  Parser q;
  q.Sentence({{'D', "both"}, {'N', "tea"}, {'C', "and"}, {'N', "coffee"}});
  q.words[3]->mark = 'w';
  q.PreTransferFinal();
  EXPECT_STREQ(q.words[3]->tran, "") << "an \"and\" inside a combination stays";
}

TEST(EnRuPreTransferFinal, PlaceholderBeforeAPluralNoun) {
  Parser p;
  p.Sentence({{'T', "a"}, {'N', "lot"}, {'A', "new"}, {'N', "books"}});
  p.words[4]->agr[zq::kAgrNumber] = 1;
  p.PreTransferFinal();
  EXPECT_EQ(p.ClassString(), "*TNTAN*");
  EXPECT_STREQ(p.words[3]->tran, "");
  EXPECT_EQ(p.words[3]->state, zq::kStateFixed);

  Parser q;
  q.Sentence({{'T', "the"}, {'N', "lot"}, {'A', "new"}, {'N', "books"}});
  q.words[4]->agr[zq::kAgrNumber] = 1;
  q.PreTransferFinal();
  EXPECT_EQ(q.ClassString(), "*TNAN*") << "only after an indefinite article";
}

TEST(EnRuPreTransferFinal, SvoyForTheSubjectsOwn) {
  Parser p;
  p.Sentence({{'R', "he"}, {'V', "took"}, {'O', "his"}, {'N', "hat"}});
  p.words[1]->agr[zq::kAgrPerson] = 3;
  p.words[3]->agr[zq::kAgrPerson] = 3;
  SetBit(p.words[3]->src_gram.w[1], 7);
  p.PreTransferFinal();
  EXPECT_STREQ(p.words[3]->tran, "свой"_w1251);
}

// Nouns before a noun become adjectives one after the other, since the scan
// goes on at the next position.
TEST(EnRuPreTransferFinal, NounRunBecomesAdjectives) {
  Parser p;
  p.Sentence({{'N', "stone"}, {'N', "wall"}, {'N', "house"}, {';', ";"}});
  SetBit(p.words[1]->src_gram.w[4], 24);
  SetBit(p.words[2]->src_gram.w[4], 24);
  p.words[3]->sem.w = 0;
  p.PreTransferFinal();
  EXPECT_EQ(p.words[1]->cls, 'A');
}

// Action 75 clears a capitalised noun's bit only from position 2 on; its
// second test runs in every case.
TEST(EnRuPreTransferFinal, CapitalisedNounBeforeANoun) {
  Parser p;
  p.Sentence({{'N', "London"}, {'N', "bridge"}});
  SetBit(p.words[1]->src_gram.w[4], 24);
  SetBit(p.words[2]->src_gram.w[4], 3);
  SetBit(p.words[2]->sem.w, 20);
  p.PreTransferFinal();
  EXPECT_TRUE(Has(p.words[1], src::kAdjectiveReading)) << "position 1 is never cleared";
  EXPECT_EQ(static_cast<unsigned char>(p.words[2]->feat), "и"_c1251);
}

// The "fem" label counted by one rule is read by a later one.
TEST(EnRuPreTransferFinal, FeminineLabel) {
  Parser p;
  p.Engine().ResetLabels(0);
  addlab(&p.Engine(), 0, "fem", 0, 0);
  p.Sentence({{'R', "she"}, {'V', "came"}});
  p.words[1]->agr[zq::kAgrPerson] = 1;
  p.PreTransferFinal();
  EXPECT_EQ(p.words[1]->agr[zq::kAgrGender], 2);

  Parser q;
  q.Sentence({{'R', "I"}, {'V', "came"}});
  q.words[1]->agr[zq::kAgrPerson] = 1;
  q.PreTransferFinal();
  EXPECT_EQ(q.words[1]->agr[zq::kAgrGender], 0) << "without the label";
}

// A word whose class goes back to its entry class keeps its class when it
// has no entry.
TEST(EnRuPreTransferFinal, CombinationWithoutEntryKeepsItsClass) {
  Parser p;
  p.Sentence({{'W', "ad hoc"}, {'N', "x"}});
  p.words[1]->entry_cls = 'A';
  p.PreTransferFinal();
  EXPECT_EQ(p.words[1]->cls, 'A');

  Parser q;
  q.Sentence({{'W', "ad hoc"}, {'N', "x"}});
  q.PreTransferFinal();
  EXPECT_EQ(q.words[1]->cls, 'W');
  EXPECT_EQ(q.ClassString().size(), 4u);
}

// ---- The whole pass ----

TEST(EnRuPreTransfer, ShortSentenceRunsNoRule) {
  Parser p;
  p.Append({'*', "<s>"})->subkind = zq::kSubBound;
  p.RebuildSentence();
  EXPECT_EQ(p.PreTransfer(), 1);
  EXPECT_EQ(p.ClassString(), "*");
}

TEST(EnRuPreTransfer, ThreeTablesInTurn) {
  Parser p;
  p.Sentence({{'Y', "is"}, {'B', "to"}, {'V', "go"}, {'D', "both"}, {'N', "here"}, {'C', "and"}, {'N', "there"}});
  EXPECT_EQ(p.PreTransfer(), 1);
  EXPECT_EQ(p.ViewTexts(), "<s> is go both here and there </s>");
  EXPECT_STREQ(p.words[1]->tran, "должен"_w1251);
  EXPECT_STREQ(p.words[3]->tran, "как"_w1251);
  EXPECT_STREQ(p.words[5]->tran, "так и"_w1251);
}

}  // namespace
