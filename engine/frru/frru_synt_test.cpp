// The French to Russian first analysis and its correction of questions:
// each hand-coded case through the rule loop with its own row of the table
// and a sentence made for it, the bounds that the cases keep, and the whole
// pass on short sentences.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "engine/frru/frru_parser.h"
#include "engine/lookup/class_letters.h"
#include "engine/frru/frru_tables.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::literals;
using zq::testing::TestWord;
using namespace zq::names;
using namespace std::string_literals;

namespace {

class FrRu : public zq::testing::ParserOn<CFrRuParser> {
 public:
  using CFrRuParser::FrAt;
  using CFrRuParser::FrInsert;
  using CFrRuParser::FrAttachTrailingAdjective;
  using CFrRuParser::DescribesTheLastNoun;
  using CFrRuParser::PlaceGoesToTheVerb;
  using CFrRuParser::FrReadVerbWords;
  using CFrRuParser::FrReadChangeBy;
  using CFrRuParser::FrReadDansOnto;
  using CFrRuParser::ReadRelativeA;
  using CFrRuParser::FrGovernNaAfterNoun;
  using CFrRuParser::FrGovernFromVerb;
  using CFrRuParser::FrReadNotedRange;
  using CFrRuParser::FrReadFaireIdioms;
  using CFrRuParser::FrReadLetDo;
  using CFrRuParser::FrReadPossession;
  using CFrRuParser::FrSilenceAToInfinitive;
  using CFrRuParser::FrReadMannerAfterVerb;
  using CFrRuParser::FrReadEraseSense;
  using CFrRuParser::FrReadMakeAdjective;
  using CFrRuParser::FrReadToBeDone;
  using CFrRuParser::FrSynt1Case;
  using CFrRuParser::FrSynt2Case;
  using CFrRuParser::FrSyntCorrCase;
  using CFrRuParser::ShowsEachTime;
  using CFrRuParser::DescribesSetting;
  using CFrRuParser::FrUninvertRelativeSubject;

  enum class Table { kOne, kTwo, kCorr };
  // Row r of a table alone through the rule loop, with the table's cases.
  void Row(Table t, int r) {
    const RuleRow* rows = t == Table::kOne ? zq::frru::kSynt1Rows
                          : t == Table::kTwo ? zq::frru::kSynt2Rows
                                             : zq::frru::kSyntCorrRows;
    const RuleScan scan{.start = 0, .throughLast = t != Table::kCorr};
    RunRuleTable(std::span<const RuleRow>(&rows[r], 1), scan, [this, t](const RuleRow& row, RuleMatch& m) {
      return t == Table::kOne ? FrSynt1Case(row, m) : t == Table::kTwo ? FrSynt2Case(row, m) : FrSyntCorrCase(row, m);
    });
  }
  in_word* W(int i) { return words[i]; }
};

constexpr char kCyrA = static_cast<char>("А"_c1251);
constexpr char kCap = static_cast<char>(zq::cls::kUnknownCapital);

// ---- Table 1 ----

TEST(FrRuSynt1, InvertedAuxiliaryBecomesPronounAndVerb) {
  FrRu p;
  p.Sentence({{'X', "a"}, {'-', "-"}, {'#', "t"}, {'-', "-"}, {'R', "il"}});
  p.Row(FrRu::Table::kOne, 23);
  EXPECT_EQ(p.ViewTexts(), "<s> il a </s>");
  EXPECT_EQ(p.ClassString(), "*RY*");
  EXPECT_EQ(p.W(2)->agr[kAgrPerson], 3);
  EXPECT_TRUE(Has(p.W(1), src::kFlagSmallS));
}

TEST(FrRuSynt1, DemieAndSousBecomeRussianPrefixes) {
  {
    FrRu p;
    p.Sentence({{'T', "une"}, {'N', "demie"}, {'-', "-"}, {'N', "heure"}});
    p.Row(FrRu::Table::kOne, 19);
    EXPECT_EQ(p.ViewTexts(), "<s> une heure </s>");
    EXPECT_STREQ(p.W(2)->prefix_tran, "пол"_w1251);
    EXPECT_EQ(p.W(2)->agr[kAgrCase], 2);
    EXPECT_EQ(p.W(2)->mark, 'f');
  }
  {
    FrRu p;
    p.Sentence({{'N', "sous"}, {'-', "-"}, {'N', "sol"}});
    p.W(3)->prefix_tran[0] = 'x';
    p.Row(FrRu::Table::kOne, 20);
    EXPECT_EQ(p.ViewTexts(), "<s> sol </s>");
    EXPECT_EQ(std::string(p.W(1)->prefix_tran), std::string("под"_w1251) + "x");
  }
}

TEST(FrRuSynt1, QuePossibleGoesInFrontOfTheAdjective) {
  FrRu p;
  p.Sentence({{'A', "vite"}, {'C', "que"}, {'A', "possible"}});
  p.Row(FrRu::Table::kOne, 21);
  EXPECT_EQ(p.ViewTexts(), "<s> vite </s>");
  EXPECT_STREQ(p.W(1)->prefix_tran, "по возможности "_w1251);
}

TEST(FrRuSynt1, PreTextThatWouldOverflowIsLeftAlone) {
  FrRu p;
  p.Sentence({{'A', "vite"}, {'C', "que"}, {'A', "possible"}});
  std::string full(kPrefixTranSize - 1, 'y');
  std::memcpy(p.W(1)->prefix_tran, full.c_str(), full.size() + 1);
  p.Row(FrRu::Table::kOne, 21);
  EXPECT_EQ(std::string(p.W(1)->prefix_tran), full);
}

TEST(FrRuSynt1, ParlerWithALanguageTakesNa) {
  FrRu p;
  p.Sentence({{'V', "parler"}, {'N', "russe"}, {'.', "."}});
  Set(p.W(2), sem::kGeography);
  Set(p.W(2), sem::kCharacteristic);
  p.Row(FrRu::Table::kOne, 33);
  ASSERT_EQ(p.word_count, 6);
  EXPECT_EQ(p.ClassString(), "*VPN.*");
  EXPECT_STREQ(p.W(2)->tran, "на"_w1251);
  EXPECT_EQ(p.W(2)->agr[kAgrCase], 0x20);
  EXPECT_EQ(p.W(2)->state, zq::kStateFixed);

  // The language used as an adverb ("parler français" with the adverb's
  // grammar) becomes one instead.
  FrRu q;
  q.Sentence({{'V', "parler"}, {'N', "russe"}});
  Set(q.W(2), sem::kGeography);
  Set(q.W(2), sem::kCharacteristic);
  Set(q.W(2), src::kAdverbReading);
  q.Row(FrRu::Table::kOne, 33);
  EXPECT_EQ(q.W(2)->cls, 'D');
  EXPECT_EQ(q.word_count, 4);
}

TEST(FrRuSynt1, OnWithAVerbIsAnImpersonalPlural) {
  FrRu p;
  p.Sentence({{'R', "on"}, {'V', "parle"}});
  p.W(2)->agr[kAgrPerson] = 3;
  p.Row(FrRu::Table::kOne, 64);
  EXPECT_EQ(p.ViewTexts(), "<s> parle </s>");
  EXPECT_EQ(p.W(1)->agr[kAgrNumber], 1);
  EXPECT_EQ(static_cast<unsigned char>(p.W(1)->feat), "л"_c1251);
}

TEST(FrRuSynt1, IdentifiersAndProperNamesByTheirCapitals) {
  const char kTe = static_cast<char>("Т"_c1251);
  struct Case {
    const char* text;
    char cls;
  } cases[] = {{"USA", '#'}, {"Usa", 'S'}, {"U", 'S'}};
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence({{kTe, "les"}, {'S', c.text}});
    p.Row(FrRu::Table::kOne, 70);
    EXPECT_EQ(p.W(2)->cls, c.cls) << c.text;
  }
  FrRu q;
  q.Sentence({{'N', "Paris"}, {'N', "paris"}});
  for (int i : {1, 2}) {
    Set(q.W(i), src::kProperNoun);
    Set(q.W(i), sem::kFlagAt);
  }
  q.Row(FrRu::Table::kOne, 71);
  EXPECT_EQ(q.W(1)->cls, kCap);
  EXPECT_EQ(q.W(2)->cls, 'N');
}

TEST(FrRuSynt1, AdjectiveOrVerbByTheGrammar) {
  // Action 10: 'a' before a participle that has no person is the verb form.
  FrRu p;
  p.Sentence({{'A', "a"}, {'P', "w"}});
  Set(p.W(1), src::kGovernsInfinitive);
  p.Row(FrRu::Table::kOne, 28);
  EXPECT_EQ(p.W(1)->cls, kCyrA);
  // Action 31: same number, the word after C is an adjective.
  FrRu q;
  q.Sentence({{'A', "grand"}, {'C', "et"}, {'E', "fort"}});
  q.Row(FrRu::Table::kOne, 49);
  EXPECT_EQ(q.ClassString(), "*ACA*");
  q.W(3)->cls = 'E';
  q.W(3)->agr[kAgrNumber] = 1;
  q.RebuildSentence();
  q.Row(FrRu::Table::kOne, 49);
  EXPECT_EQ(q.ClassString(), "*ACE*");
}

TEST(FrRuSynt1, SubjectLabelsOfATranslationAreCounted) {
  FrRu p;
  p.Sentence({{'N', "w1", "comp)компьютер"_w1251}});
  p.Row(FrRu::Table::kOne, 17);
  EXPECT_STREQ(p.W(1)->tran, "компьютер"_w1251);
}

// ---- Table 2 ----

TEST(FrRuSynt2, NumbersThatAreTimesOrYears) {
  struct Case {
    const char* text;
    char cls;
  } cases[] = {{"1995", 'h'}, {"2005", 'H'}, {"195", 'H'}, {"19955", 'H'}, {"12:30", 'h'}, {"1/2", 'h'}, {"3-4", 'h'}};
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence({{'H', c.text}});
    p.Row(FrRu::Table::kTwo, 22);
    EXPECT_EQ(p.W(1)->cls, c.cls) << c.text;
  }
}

TEST(FrRuSynt2, ProperNameAndItsGenderFromTheEnding) {
  struct Case {
    const char* text;
    short len;
    char cls;
    unsigned char gender;
  } cases[] = {{"Maria", 5, kCap, 2}, {"Pierre", 6, kCap, 0}, {"maria", 5, '?', 0},
               // A stored length past the text does not lead the test past it.
               {"Anna", 300, kCap, 2}, {"Anna", -4, kCap, 2}};
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence({{'?', c.text}});
    p.W(1)->len = c.len;
    p.Row(FrRu::Table::kTwo, 32);
    EXPECT_EQ(p.W(1)->cls, c.cls) << c.text;
    EXPECT_EQ(p.W(1)->agr[kAgrGender], c.gender) << c.text;
  }
}

TEST(FrRuSynt2, AuxiliaryMergesIntoItsParticiple) {
  // The passive part of a translation.
  {
    FrRu p;
    p.Sentence({{'R', "il"}, {'X', "est"}, {'E', "vendu"}});
    p.W(2)->agr[kAgrPerson] = 3;
    Set(p.W(3), src::kNoPassive);
    p.Row(FrRu::Table::kTwo, 12);
    EXPECT_EQ(p.ViewTexts(), "<s> il vendu </s>");
    EXPECT_EQ(p.W(2)->cls, 'V');
    EXPECT_EQ(static_cast<unsigned char>(p.W(2)->feat), "П"_c1251);
    EXPECT_EQ(p.W(2)->agr[kAgrPerson], 3);
  }
  // The perfect at the sentence end: the past, perfective.
  {
    FrRu p;
    p.Sentence({{'R', "il"}, {'X', "a"}, {'E', "mangé"}});
    p.W(2)->agr[kAgrPerson] = 3;
    p.Row(FrRu::Table::kTwo, 12);
    in_word* v = p.W(2);
    EXPECT_EQ(v->cls, 'V');
    EXPECT_EQ(v->agr[kAgrTense], 1);
    EXPECT_EQ(v->agr[kAgrAspect], 1);
    EXPECT_EQ(v->agr[kAgrPassive], 1);
    EXPECT_EQ(v->mark2, 0);
    EXPECT_TRUE(Has(v, src::kPassive));
  }
  // An infinitive auxiliary: the compound form, no person.
  {
    FrRu p;
    p.Sentence({{'X', "avoir"}, {'E', "mangé"}});
    p.Row(FrRu::Table::kTwo, 12);
    EXPECT_EQ(p.W(1)->mark2, 'X');
    EXPECT_EQ(p.W(1)->agr[kAgrFlags] & 8, 8);
  }
  // Followed by a preposition: the other form.
  {
    FrRu p;
    p.Sentence({{'X', "est"}, {'E', "venu"}, {'P', "de"}, {'N', "Paris"}});
    p.W(1)->agr[kAgrTense] = 2;
    p.W(1)->agr[kAgrPerson] = 3;
    p.Row(FrRu::Table::kTwo, 12);
    EXPECT_EQ(p.W(1)->agr[kAgrFlags] & 1, 1);
    EXPECT_EQ(p.W(1)->agr[kAgrAspect], 1);
    EXPECT_EQ(p.W(1)->agr[kAgrPassive], 0);
  }
}

TEST(FrRuSynt2, IlWithAVerbAndDesKeepsTheVerb) {
  FrRu p;
  p.Sentence({{'R', "il"}, {'V', "existe"}, {'T', "des"}, {'N', "gens"}});
  p.W(3)->agr[kAgrNumber] = 1;
  p.Row(FrRu::Table::kTwo, 18);
  EXPECT_EQ(p.ViewTexts(), "<s> existe des gens </s>");
  EXPECT_EQ(p.W(1)->agr[kAgrNumber], 1);
  EXPECT_TRUE(Has(p.W(1), src::kFlagSmallN));
}

TEST(FrRuSynt2, NounAdjectivePairsByNumber) {
  // Action 80 is tried twice in a row (rules 27 and 28) and each change is
  // seen by the next try.
  FrRu p;
  p.Sentence({{'N', "voiture"}, {'N', "rouge", "красныйA"_w1251}, {'V', "roule"}});
  p.Row(FrRu::Table::kTwo, 27);
  EXPECT_EQ(p.ClassString(), "*NAV*");
  EXPECT_TRUE(Has(p.W(2), sem::kCharacteristic));
  // A translation that begins with a Latin letter does not make one.
  FrRu q;
  q.Sentence({{'N', "voiture"}, {'N', "rouge", "Aкрасный"_w1251}, {'V', "roule"}});
  q.Row(FrRu::Table::kTwo, 27);
  EXPECT_EQ(q.ClassString(), "*NNV*");
}

// ---- The correction of questions ----

TEST(FrRuSyntCorr, AuxiliaryGoesBehindItsSubject) {
  FrRu p;
  p.Sentence({{'X', "est"}, {'N', "Paul"}, {'P', "à"}, {'V', "venir"}});
  p.Row(FrRu::Table::kCorr, 1);
  EXPECT_EQ(p.ViewTexts(), "<s> Paul à est venir </s>");
}

TEST(FrRuSyntCorr, FirstMatchOnlyThenTheRuleEnds) {
  FrRu p;
  p.Sentence({{'x', "a"}, {'N', "w1"}, {'V', "w2"}, {'x', "a"}, {'N', "w3"}, {'V', "w4"}});
  p.W(1)->agr[kAgrPerson] = 3;
  p.W(4)->agr[kAgrPerson] = 2;
  p.Row(FrRu::Table::kCorr, 0);
  EXPECT_EQ(p.ViewTexts(), "<s> w1 w2 a w3 w4 </s>");
  EXPECT_EQ(p.W(2)->cls, 'V');
  EXPECT_EQ(p.W(2)->mark2, 'F');
  EXPECT_EQ(p.W(2)->agr[kAgrPerson], 3);
  // The second auxiliary was not tried.
  EXPECT_EQ(p.W(3)->cls, 'x');
  EXPECT_EQ(p.W(5)->agr[kAgrPerson], 0);
}

TEST(FrRuSyntCorr, OneEntryRunsNoRule) {
  FrRu p;
  p.Sentence({});
  EXPECT_EQ(p.SyntCorr(), 0);
  EXPECT_EQ(p.ClassString(), "**");
}

// ---- Bounds of the cases ----

TEST(FrRuSyntBounds, PlacesOutsideTheSentenceAreNoWords) {
  FrRu p;
  p.Sentence({{'N', "w1"}});
  EXPECT_EQ(p.FrAt(-1), nullptr);
  EXPECT_EQ(p.FrAt(3), nullptr);
  EXPECT_EQ(p.FrAt(kParserArraySize + 4), nullptr);
  // Nothing goes in front of the opening bound or past the closing one.
  EXPECT_EQ(p.FrInsert(0, 'P', "x"), nullptr);
  EXPECT_EQ(p.FrInsert(3, 'P', "x"), nullptr);
  EXPECT_EQ(p.word_count, 3);
  EXPECT_NE(p.FrInsert(2, 'P', "x"), nullptr);
  EXPECT_EQ(p.ClassString(), "*NP*");
}

TEST(FrRuSyntBounds, CaseOnTheLastEntryReadsNoFurther) {
  // Table 1 tries the closing bound as a start: a case whose e-1 or s+1
  // would lie outside gets no word there.
  FrRu p;
  p.Sentence({{'N', "w1"}});
  for (int r = 0; r < static_cast<int>(std::size(zq::frru::kSynt1Rows)); ++r) p.Row(FrRu::Table::kOne, r);
  for (int r = 0; r < static_cast<int>(std::size(zq::frru::kSynt2Rows)); ++r) p.Row(FrRu::Table::kTwo, r);
  EXPECT_EQ(p.word_count, 3);
}

// ---- The whole pass ----

TEST(FrRuSyntAnalys, EmptyAndOneWordSentencesGoOnToTheTransfer) {
  FrRu p;
  p.Sentence({});
  EXPECT_EQ(p.SyntAnalys(), 1);
  FrRu q;
  q.Sentence({{'N', "chat"}});
  EXPECT_EQ(q.SyntAnalys(), 1);
  EXPECT_EQ(q.ClassString(), "*N*");
}

TEST(FrRuSyntAnalys, AdjectiveAfterNounAndInvertedQuestion) {
  FrRu p;
  p.Sentence({{'X', "a"}, {'-', "-"}, {'#', "t"}, {'-', "-"}, {'R', "il"}, {'E', "mangé"}});
  EXPECT_EQ(p.SyntAnalys(), 1);
  EXPECT_EQ(p.ViewTexts(), "<s> il mangé </s>");
  EXPECT_EQ(p.W(2)->cls, 'V');
}

// A command the dictionaries learnt whole and filed as an adverb
// ("ajoutez": добавьте) is the command's verb where a clause opens, so that
// its object takes the accusative; elsewhere, or when the word or its
// translation is no command, the adverb stays.
TEST(FrRuSyntAnalys, LearntCommandOpeningAClauseIsItsVerb) {
  // The class the word at `at` has after the reading, checking a verb's
  // command bytes on the way.
  auto readAt = [](std::initializer_list<TestWord> words, int at) {
    FrRu p;
    p.Sentence(words);
    for (int k = 1; p.W(k) != nullptr && p.W(k)->cls != '*'; ++k)
      if (p.W(k)->tran_buf[0] != '\0') p.W(k)->tran = p.W(k)->tran_buf;
    p.FrReadVerbWords();
    const in_word* w = p.W(at);
    if (w->cls == 'V') {
      EXPECT_EQ(w->agr[kAgrPerson], 2) << w->text;
      EXPECT_EQ(w->agr[kAgrNumber], 1) << w->text;
      EXPECT_NE(w->agr[kAgrFlags] & kFlImperative, 0) << w->text;
      EXPECT_EQ(w->agr[kAgrCase], kCaseBitAccusative) << w->text;
    }
    return w->cls;
  };
  EXPECT_EQ(readAt({{'D', "Ajoutez", "добавьте"_w1251}, {'T', "une"}, {'N', "ligne"}}, 1), 'V');
  EXPECT_EQ(readAt({{'D', "Choisissez", "выберите"_w1251}, {'N', "dossier"}}, 1), 'V');
  EXPECT_EQ(readAt({{'D', "Fermez", "закройте"_w1251}, {'T', "la"}, {'N', "session"}}, 1), 'V');
  // After a comma: the second command of a sentence.
  EXPECT_EQ(readAt({{'V', "Ouvrez"}, {',', ","}, {'D', "entrez", "введите"_w1251}, {'N', "texte"}}, 3), 'V');
  // Inside a clause, after its subject: no command.
  EXPECT_EQ(readAt({{'R', "vous"}, {'D', "ajoutez", "добавьте"_w1251}, {'N', "ligne"}}, 2), 'D');
  // An adverb in -ez whose translation is no imperative.
  EXPECT_EQ(readAt({{'D', "assez", "достаточно"_w1251}, {'N', "pain"}}, 1), 'D');
  // An imperative translation of a word that is no -ez form.
  EXPECT_EQ(readAt({{'D', "vite", "спешите"_w1251}, {'N', "pain"}}, 1), 'D');
}

// ---- Word order and messages read before the tables ----

// An adjective after "N1 de N2": where its agreement leaves only the first
// noun, or "de" joins a bare noun into one name, it moves to the first.
TEST(FrRuReadBefore, AdjectiveAfterDeGoesToTheNounItAgreesWith) {
  struct Case {
    const char* de;
    unsigned char n1Number, n2Number, adjNumber;
    const char* adjective;
    const char* order;
  } cases[] = {
      // nombre de fichiers incorrect: only the first noun is singular
      {"de", 0, 1, 0, "incorrect", "<s> n1 incorrect de n2 </s>"},
      // longueur de ligne incorrecte: both agree, "de" and a bare noun
      {"de", 0, 0, 0, "incorrecte", "<s> n1 incorrecte de n2 </s>"},
      // liste des fichiers ouverts: the plural ending is the second noun's
      {"des", 0, 1, 0, "ouverts", "<s> n1 des n2 ouverts </s>"},
      // attribut du projet invalide: both agree, and what is invalid is the
      // thing the message names, the first noun
      {"du", 0, 0, 0, "invalide", "<s> n1 invalide du n2 </s>"},
      // taille du fichier ouvert: both agree, the article leaves it with the
      // second noun
      {"du", 0, 0, 0, "ouvert", "<s> n1 du n2 ouvert </s>"},
      // options d'exécution synchronisée: the first noun is plural
      {"d'", 1, 0, 0, "synchronisée", "<s> n1 d' n2 synchronisée </s>"},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence({{'N', "n1"}, {'P', c.de}, {'N', "n2"}, {'A', c.adjective}});
    p.W(1)->agr[kAgrNumber] = c.n1Number;
    p.W(3)->agr[kAgrNumber] = c.n2Number;
    p.W(4)->agr[kAgrNumber] = c.adjNumber;
    p.FrAttachTrailingAdjective();
    p.RebuildSentence();
    EXPECT_EQ(p.ViewTexts(), c.order) << c.de << " " << c.adjective;
  }
  // Gender decides as well: a feminine adjective leaves a masculine first noun.
  FrRu p;
  p.Sentence({{'N', "n1"}, {'P', "de"}, {'N', "n2"}, {'A', "a"}});
  p.W(1)->agr[kAgrGender] = 1;
  p.W(3)->agr[kAgrGender] = 2;
  p.W(4)->agr[kAgrGender] = 2;
  p.FrAttachTrailingAdjective();
  EXPECT_EQ(p.ViewTexts(), "<s> n1 de n2 a </s>");
  // A masculine in a bare -e is the feminine too: valide may judge the
  // feminine first noun (cible du solveur non valide).
  FrRu q;
  q.Sentence({{'N', "n1"}, {'P', "du"}, {'N', "n2"}, {'A', "valide"}});
  q.W(1)->agr[kAgrGender] = 2;
  q.W(3)->agr[kAgrGender] = 1;
  q.W(4)->agr[kAgrGender] = 1;
  q.FrAttachTrailingAdjective();
  q.RebuildSentence();
  EXPECT_EQ(q.ViewTexts(), "<s> n1 valide du n2 </s>");
}

TEST(FrRuReadBefore, QuestionPutsItsInvertedPronounBeforeTheVerb) {
  // The view after the words are read, with the class of its first word.
  const auto read = [](std::initializer_list<TestWord> words, int verbAt, short mark) {
    FrRu p;
    p.Sentence(words);
    p.sentence_mark = mark;
    p.W(verbAt)->agr[kAgrPerson] = 2;
    p.FrReadVerbWords();
    p.RebuildSentence();
    return p.ViewTexts() + " " + p.W(1)->cls;
  };
  EXPECT_EQ(read({{'V', "Voulez"}, {'M', "vous"}, {'V', "continuer"}}, 1, '?'), "<s> vous Voulez continuer </s> R");
  EXPECT_EQ(read({{'X', "Êtes"_w1252}, {'-', "-"}, {'R', "vous"}, {'A', "sûr"_w1252}}, 1, '?'),
            "<s> vous "s + "Êtes"_w1252 + " " + "sûr"_w1252 + " </s> R");
  // After a noun subject the pronoun only repeats it.
  EXPECT_EQ(read({{'N', "fichier"}, {'V', "existe"}, {'-', "-"}, {'#', "t"}, {'-', "-"}, {'R', "il"}}, 2, '?'),
            "<s> fichier existe </s> N");
  // "a-t-il" is table 1's, and a statement keeps its order.
  EXPECT_EQ(read({{'Y', "a"}, {'-', "-"}, {'#', "t"}, {'-', "-"}, {'R', "il"}}, 1, '?'), "<s> a - t - il </s> Y");
  EXPECT_EQ(read({{'V', "Voulez"}, {'M', "vous"}, {'V', "continuer"}}, 1, '.'), "<s> Voulez vous continuer </s> V");
}

TEST(FrRuReadBefore, AfficherOpeningALabelWithoutStopIsNotOneAct) {
  // The aspect the first word is left with, and whether the transfer takes
  // it for a setting (Показывать), by the sentence's closing mark.
  struct Case {
    const char* verb;
    short mark;
    int aspect;
    bool setting;
  };
  static constexpr Case kCases[] = {
      {"Afficher", 0, 0, true},    {"Afficher", ':', 0, true},  {"Afficher", '.', 1, false},
      {"Afficher", '!', 1, false}, {"Afficher", '?', 1, false}, {"Fermer", 0, 1, false},
  };
  for (const Case& c : kCases) {
    FrRu p;
    p.Sentence({{'V', c.verb}, {'T', "le"}, {'N', "chemin"}});
    p.sentence_mark = c.mark;
    EXPECT_EQ(p.ShowsEachTime(p.W(1)), c.setting) << c.verb << " " << c.mark;
    p.FrReadVerbWords();
    EXPECT_EQ(p.W(1)->agr[kAgrAspect], c.aspect) << c.verb << " " << c.mark;
  }
  // Lower case, it is no label heading.
  FrRu p;
  p.Sentence({{'R', "il"}, {'V', "afficher"}});
  EXPECT_FALSE(p.ShowsEachTime(p.W(2)));
}

TEST(FrRuReadBefore, IndiqueSiHeadingADescriptionWithoutStopAsksAlone) {
  struct Case {
    const char* verb;
    short mark;
    bool alone;
  };
  static constexpr Case kCases[] = {
      {"Indique", 0, true}, {"Indique", '.', false}, {"Indique", '?', false}, {"indique", 0, false}, {"Dit", 0, false},
  };
  for (const Case& c : kCases) {
    FrRu p;
    p.Sentence({{'V', c.verb}, {'C', "si"}, {'N', "fichier"}});
    p.sentence_mark = c.mark;
    EXPECT_EQ(p.DescribesSetting(2), c.alone) << c.verb << " " << c.mark;
    EXPECT_FALSE(p.DescribesSetting(3)) << c.verb;
  }
}

TEST(FrRuReadBefore, WhetherToDoAsksWithTheActOrWithNeed) {
  // "Indique s'il faut afficher les fichiers": the view after the reading
  // (ли is a word without source text), where ли stands, the infinitive's
  // aspect mark and what faut reads.
  struct Case {
    short mark;
    const char* view;
    int li;
    bool eachTime;
  };
  static constexpr Case kCases[] = {
      // A setting's description: the act alone asks, done each time.
      {0, "<s> afficher  les fichiers </s>", 2, true},
      // A sentence keeps Указывает and says нужно ли.
      {'.', "<s> Indique , faut  afficher les fichiers </s>", 4, false},
  };
  for (const Case& c : kCases) {
    FrRu p;
    p.Sentence({{'V', "Indique"}, {'C', "si"}, {'R', "il"}, {'V', "faut", "должен"_w1251}, {'V', "afficher"},
                {'T', "les"}, {'N', "fichiers"}});
    p.sentence_mark = c.mark;
    for (const int k : {1, 3, 4}) p.W(k)->agr[kAgrPerson] = 3;
    in_word* act = p.W(5);
    in_word* need = p.W(4);
    p.FrReadVerbWords();
    p.RebuildSentence();
    EXPECT_EQ(p.ViewTexts(), c.view) << c.mark;
    EXPECT_STREQ(p.W(c.li)->tran, "ли"_w1251) << c.mark;
    EXPECT_EQ(Has(act, src::kNotPerfective), c.eachTime) << c.mark;
    if (!c.eachTime) {
      EXPECT_STREQ(need->tran, "нужно"_w1251);
    }
  }
}

TEST(FrRuReadBefore, SettingThatMustBeDoneAsksWithTheActFirst) {
  // "Indique si l'image doit être affichée": a setting's description asks
  // whether to do the act (Показывать ли изображение), its participle now
  // the imperfective infinitive before the noun and ли; a sentence, or an
  // act someone named does, keeps the modal's question.
  struct Case {
    short mark;
    bool byWhom;
    std::string view;
    bool asksTheAct;
  };
  const std::string shown = "affichée"_w1252, be = "être"_w1252;
  const Case kCases[] = {
      {0, false, "<s> " + shown + "  la image </s>", true},
      {0, true, "<s> Indique , la image doit  " + be + " " + shown + " par le user </s>", false},
      {'.', false, "<s> Indique , la image doit  " + be + " " + shown + " </s>", false},
  };
  for (const Case& c : kCases) {
    FrRu p;
    if (c.byWhom)
      p.Sentence({{'V', "Indique"}, {'C', "si"}, {'T', "la"}, {'N', "image"}, {'V', "doit", "должен"_w1251},
                  {'X', "être"_w1252}, {'E', "affichée"_w1252}, {'P', "par"}, {'T', "le"}, {'N', "user"}});
    else
      p.Sentence({{'V', "Indique"}, {'C', "si"}, {'T', "la"}, {'N', "image"}, {'V', "doit", "должен"_w1251},
                  {'X', "être"_w1252}, {'E', "affichée"_w1252}});
    p.sentence_mark = c.mark;
    for (const int k : {1, 5}) p.W(k)->agr[kAgrPerson] = 3;
    in_word* done = p.W(7);
    p.FrReadVerbWords();
    p.RebuildSentence();
    EXPECT_EQ(p.ViewTexts(), c.view) << c.mark << " " << c.byWhom;
    EXPECT_EQ(done->cls == 'V' && Has(done, src::kNotPerfective), c.asksTheAct) << c.mark << " " << c.byWhom;
  }
  // Whether it can be done: можно ли and the act in the participle's aspect,
  // a second participle joined by et going with the first; doit keeps its
  // modal question over two acts.
  struct Joined {
    const char* modal;
    std::string view;
  };
  const std::string moved = "déplacées"_w1252, sized = "maximisées"_w1252, windows = "fenêtres"_w1252;
  const Joined kJoined[] = {
      {"peuvent", "<s> peuvent  " + moved + " et " + sized + " les " + windows + " </s>"},
      {"doivent", "<s> Indique , les " + windows + " doivent  " + be + " " + moved + " et " + sized + " </s>"},
  };
  for (const Joined& c : kJoined) {
    FrRu p;
    p.Sentence({{'V', "Indique"}, {'C', "si"}, {'T', "les"}, {'N', "fenêtres"_w1252}, {'V', c.modal, "мочь"_w1251},
                {'X', "être"_w1252}, {'E', "déplacées"_w1252}, {'C', "et"}, {'E', "maximisées"_w1252}});
    for (const int k : {1, 5}) p.W(k)->agr[kAgrPerson] = 3;
    in_word* moving = p.W(7);
    moving->agr[kAgrAspect] = 1;
    p.FrReadVerbWords();
    p.RebuildSentence();
    EXPECT_EQ(p.ViewTexts(), c.view) << c.modal;
    if (std::string_view(c.modal) == "peuvent") {
      EXPECT_STREQ(p.W(1)->tran, "можно"_w1251);
      EXPECT_EQ(moving->cls, 'V');
      EXPECT_EQ(moving->agr[kAgrAspect], 1);
    }
  }
}

TEST(FrRuReadBefore, WhetherOneDoesAsksWithTheActAlone) {
  // "Indique si l'on utilise les propriétés": a setting's description asks
  // with the imperfective infinitive alone, a sentence keeps Указывает and
  // the impersonal plural; ли follows the act either way.
  struct Case {
    short mark;
    std::string view;
    bool infinitive;
  };
  const std::string uses = "propriétés"_w1252;
  const Case kCases[] = {
      {0, "<s> utilise  les " + uses + " </s>", true},
      {'.', "<s> Indique , utilise  les " + uses + " </s>", false},
  };
  for (const Case& c : kCases) {
    FrRu p;
    p.Sentence({{'V', "Indique"}, {'C', "si"}, {'T', "le"}, {'R', "on"}, {'V', "utilise"}, {'T', "les"},
                {'N', "propriétés"_w1252}});
    p.sentence_mark = c.mark;
    p.W(2)->pos = 8;
    p.W(3)->pos = 11;
    p.W(4)->pos = 13;
    for (const int k : {1, 5}) p.W(k)->agr[kAgrPerson] = 3;
    in_word* act = p.W(5);
    p.FrReadVerbWords();
    p.RebuildSentence();
    EXPECT_EQ(p.ViewTexts(), c.view) << c.mark;
    EXPECT_EQ(act->agr[kAgrPerson] == 0 && Has(act, src::kNotPerfective), c.infinitive) << c.mark;
    EXPECT_EQ(act->agr[kAgrNumber], c.infinitive ? 0 : 1) << c.mark;
  }
}

TEST(FrRuReadBefore, FormInEAfterQuiOrQueIsTheRelativeClausesVerb) {
  // The class of "entoure" (a form that may be a participle without its
  // accent) after the reading.
  const auto read = [](std::initializer_list<TestWord> words, int at) {
    FrRu p;
    p.Sentence(words);
    in_word* w = p.W(at);
    w->agr[kAgrPerson] = 3;
    p.FrReadVerbWords();
    return w->cls;
  };
  // After qui.
  EXPECT_EQ(read({{'N', "cadre"}, {'C', "qui"}, {'e', "entoure"}, {'T', "le"}, {'N', "bouton"}}, 3), 'V');
  // After que and the clause's subject, and before an inverted subject.
  EXPECT_EQ(read({{'N', "nom"}, {'C', "que"}, {'T', "le"}, {'N', "programme"}, {'e', "utilise"}}, 5), 'V');
  EXPECT_EQ(read({{'N', "largeur"}, {'A', "maximale"}, {'C', "que"}, {'T', "la"}, {'N', "fenêtre"_w1252},
                  {'e', "alloue"}},
                 6),
            'V');
  EXPECT_EQ(read({{'N', "nom"}, {'C', "que"}, {'e', "utilise"}, {'T', "le"}, {'N', "programme"}}, 3), 'V');
  // Elsewhere it stays open for the tables.
  EXPECT_EQ(read({{'T', "le"}, {'N', "fichier"}, {'e', "copie"}}, 3), 'e');
  EXPECT_EQ(read({{'V', "dit"}, {'C', "que"}, {'e', "copie"}, {'V', "est"}}, 3), 'e');
}

TEST(FrRuReadBefore, SubjectAfterTheVerbOfQueGoesBeforeIt) {
  struct Case {
    std::initializer_list<TestWord> words;
    int plural;  // the word in the plural, or 0
    const char* view;
  };
  // Only a subject that agrees with the verb and closes the clause moves.
  const Case kCases[] = {
      {{{'T', "la"}, {'N', "liste"}, {'C', "que"}, {'V', "contient"}, {'T', "le"}, {'N', "fichier"}, {'X', "est"},
        {'A', "vide"}},
       // The comma before the main verb is a word of no source text.
       0, "<s> la liste que le fichier contient  est vide </s>"},
      {{{'N', "liste"}, {'C', "que"}, {'V', "contient"}, {'T', "les"}, {'N', "fichiers"}}, 5,
       "<s> liste que contient les fichiers </s>"},
      {{{'N', "liste"}, {'C', "que"}, {'V', "contient"}, {'T', "le"}, {'N', "fichier"}, {'P', "de"}, {'N', "Marie"}}, 0,
       "<s> liste que contient le fichier de Marie </s>"},
  };
  for (const Case& c : kCases) {
    FrRu p;
    p.Sentence(c.words);
    const int n = static_cast<int>(c.words.size());
    for (int k = 1; k <= n; ++k)
      if (p.W(k)->cls == 'V' || p.W(k)->cls == 'X') p.W(k)->agr[kAgrPerson] = 3;
    if (c.plural != 0) p.W(c.plural)->agr[kAgrNumber] = 1;
    p.FrReadVerbWords();
    p.RebuildSentence();
    EXPECT_EQ(p.ViewTexts(), c.view);
  }
}

TEST(FrRuReadBefore, SubjectAfterTheVerbOfARelativeWordGoesBeforeIt) {
  struct Case {
    std::initializer_list<TestWord> words;
    const char* view;
  };
  const Case kCases[] = {
      // A modal and its infinitive, then the subject closing the clause.
      {{{'N', "direction"}, {'P', "vers"}, {'S', "laquelle"}, {'V', "doit"}, {'V', "pointer"}, {'T', "la"},
        {'N', "flèche"_w1252}},
       "<s> direction vers laquelle la flèche doit pointer </s>"_w1252},
      // être and its participle after dont, the subject with its genitive.
      {{{'N', "façon"_w1252}, {'C', "dont"}, {'X', "sont"}, {'E', "gérés"_w1252}, {'T', "les"}, {'N', "évènements"_w1252},
        {'P', "de"}, {'N', "redimensionnement"}},
       "<s> façon dont les évènements de redimensionnement sont gérés </s>"_w1252},
      // A noun group that runs on into another verb is no inverted subject.
      {{{'N', "dossier"}, {'C', "où"_w1252}, {'V', "copie"}, {'T', "le"}, {'N', "fichier"}, {'V', "est"}},
       "<s> dossier où copie le fichier est </s>"_w1252},
      // Nor is one without its article, nor a verb with no person.
      {{{'N', "dossier"}, {'C', "où"_w1252}, {'V', "copier"}, {'T', "les"}, {'N', "fichiers"}},
       "<s> dossier où copier les fichiers </s>"_w1252},
  };
  for (const Case& c : kCases) {
    FrRu p;
    p.Sentence(c.words);
    const int n = static_cast<int>(c.words.size());
    for (int k = 1; k <= n; ++k) {
      const std::string_view text(p.W(k)->text);
      if ((p.W(k)->cls == 'V' || p.W(k)->cls == 'X') && !text.ends_with("er")) p.W(k)->agr[kAgrPerson] = 3;
    }
    p.FrUninvertRelativeSubject();
    EXPECT_EQ(p.ViewTexts(), c.view);
  }
}

TEST(FrRuReadBefore, ThirdPersonObjectPronounBeforeAFiniteVerb) {
  struct Case {
    std::initializer_list<TestWord> words;
    int pronoun;  // where "le", "la" or "les" stands, or 0 where it stays the article
    const char* view;
  };
  const Case kCases[] = {
      {{{'T', "le"}, {'N', "programme"}, {'T', "la"}, {'V', "trouve"}}, 3, "<s> le programme trouve la </s>"},
      {{{'R', "je"}, {'K', "ne"}, {'T', "le"}, {'V', "vois"}, {'K', "pas"}}, 3, "<s> je ne vois le pas </s>"},
      // After a verb it is the article of its object.
      {{{'V', "copie"}, {'T', "la"}, {'N', "sélection"_w1252}}, 0, "<s> copie la sélection </s>"_w1252},
  };
  for (const Case& c : kCases) {
    FrRu p;
    p.Sentence(c.words);
    const int n = static_cast<int>(c.words.size());
    for (int k = 1; k <= n; ++k)
      if (p.W(k)->cls == 'V') p.W(k)->agr[kAgrPerson] = 3;
    in_word* pronoun = c.pronoun != 0 ? p.W(c.pronoun) : nullptr;
    p.FrReadVerbWords();
    p.RebuildSentence();
    EXPECT_EQ(p.ViewTexts(), c.view);
    if (pronoun != nullptr) {
      EXPECT_EQ(pronoun->cls, 'M');
      EXPECT_EQ(pronoun->agr[kAgrCase], kCaseBitAccusative);
    }
  }
}

TEST(FrRuReadBefore, DisposerDeIsHaving) {
  {
    FrRu p;
    p.Sentence({{'N', "fenêtre"_w1252}, {'A', "dispose"}, {'P', "de"}, {'T', "une"}, {'N', "barre"}});
    p.FrReadVerbWords();
    p.RebuildSentence();
    EXPECT_EQ(p.ClassString(), "*NVTN*");
    EXPECT_STREQ(p.W(2)->tran, "иметь"_w1251);
    EXPECT_EQ(p.W(2)->agr[kAgrPerson], 3);
    EXPECT_EQ(p.W(2)->agr[kAgrNumber], 0);
    EXPECT_EQ(p.W(2)->agr[kAgrCase], kCaseBitAccusative);
  }
  {
    FrRu p;
    p.Sentence({{'N', "fenêtres"_w1252}, {'A', "disposent"}, {'P', "des"}, {'N', "barres"}});
    p.FrReadVerbWords();
    EXPECT_EQ(p.W(2)->cls, 'V');
    EXPECT_EQ(p.W(2)->agr[kAgrNumber], 1);
  }
  // Without de it is the adjective.
  FrRu p;
  p.Sentence({{'N', "utilisateur"}, {'A', "dispose"}});
  p.FrReadVerbWords();
  EXPECT_EQ(p.W(2)->cls, 'A');
}

TEST(FrRuReadBefore, NothingFoundReadsAsTheNegatedParticiple) {
  {
    FrRu p;
    p.Sentence({{'K', "Aucun"}, {'N', "fichier"}, {'E', "trouvé"_w1252}});
    p.FrReadVerbWords();
    p.RebuildSentence();
    // The copula put in is a word of the analysis, with no source text.
    EXPECT_EQ(p.ClassString(), "*NKXE*");
    EXPECT_STREQ(p.W(2)->text, "ne");
    EXPECT_EQ(p.Tran(2), "не"_w1251);
    EXPECT_EQ(p.W(3)->agr[kAgrPerson], 3);
  }
  // The participle may be followed by a comma or a preposition, and the
  // noun's name may run on with "de".
  {
    FrRu p;
    p.Sentence({{'K', "Aucun"}, {'N', "paquet"}, {'P', "de"}, {'N', "base"}, {'E', "trouvé"_w1252}, {'P', "pour"},
                {'N', "Debian"}});
    p.FrReadVerbWords();
    p.RebuildSentence();
    EXPECT_EQ(p.ClassString(), "*NPNKXEPN*");
  }
  // No participle: a label that there is none, Нет and a silent
  // preposition that asks for the genitive.
  for (const char* last : {"disponible", "fichier"}) {
    FrRu p;
    p.Sentence({{'K', "Aucun"}, {'N', "fichier"}, {'A', last}});
    p.FrReadVerbWords();
    p.RebuildSentence();
    EXPECT_EQ(p.ClassString(), "*DPNA*") << last;
    EXPECT_EQ(p.Tran(1), "нет"_w1251);
    EXPECT_EQ(p.W(2)->agr[kAgrCase], kCaseBitGenitive);
  }
  // In a clause that ne negates, aucun is the adjective никакой, left to
  // agree with the Russian noun.
  {
    FrRu p;
    p.Sentence({{'K', "Aucune"}, {'N', "clé"_w1252}, {'K', "n'"}, {'X', "est"}, {'A', "disponible"}});
    p.W(1)->agr[kAgrGender] = 2;
    p.FrReadVerbWords();
    EXPECT_EQ(p.W(1)->cls, 'A');
    EXPECT_EQ(p.Tran(1), "никакой"_w1251);
    EXPECT_EQ(p.W(1)->agr[kAgrGender], 0);
  }
  FrRu p;
  p.Sentence({{'K', "Pas"}, {'P', "de"}, {'N', "paquet"}});
  p.FrReadVerbWords();
  EXPECT_EQ(p.W(1)->cls, 'D');
  EXPECT_EQ(p.Tran(1), "нет"_w1251);
}

// Phrases of time and manner read as one Russian word, quelques as the
// count несколько, d'ici before a count as через; the same words elsewhere
// keep their reading.
TEST(FrRuReadBefore, TimePhrasesReadAsOneRussianWord) {
  struct Case {
    std::initializer_list<TestWord> words;
    const char* classes;  // after the reading
    int at;
    const char* russian;  // of the word at `at`; null where it keeps none
  };
  const Case cases[] = {
      {{{'V', "ouvrir"}, {'P', "à"_w1252}, {'T', "la"}, {'N', "fois"}}, "*VD*", 2, "одновременно"_w1251},
      {{{'V', "annuler"}, {'P', "à"_w1252}, {'A', "tout"}, {'N', "moment"}}, "*VD*", 2, "в любое время"_w1251},
      {{{'N', "quelques"}, {'N', "minutes"}}, "*NN*", 1, "несколько"_w1251},
      {{{'N', "quelques"}, {'A', "secondes"}}, "*NN*", 2, "секунда"_w1251},
      {{{'P', "À"_w1252}, {'T', "la"}, {'N', "fois"}, {'N', "texte"}}, "*DN*", 1, "одновременно"_w1251},
      {{{'A', "prêt"_w1252}, {'P', "de"}, {'D', "ici"}, {'N', "quelques"}, {'N', "minutes"}}, "*APNN*", 2,
       "через"_w1251},
      {{{'A', "prêt"_w1252}, {'P', "de"}, {'D', "ici"}, {'H', "5"}, {'N', "jours"}}, "*APHN*", 2, "через"_w1251},
      // Not a count after d'ici, and à before another noun: no phrase.
      {{{'V', "partir"}, {'P', "de"}, {'D', "ici"}}, "*VPD*", 2, nullptr},
      {{{'V', "penser"}, {'P', "à"_w1252}, {'T', "la"}, {'N', "page"}}, "*VPTN*", 2, nullptr},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence(c.words);
    p.FrReadVerbWords();
    p.RebuildSentence();
    EXPECT_EQ(p.ClassString(), c.classes) << p.ViewTexts();
    if (c.russian != nullptr) {
      EXPECT_EQ(p.Tran(c.at), c.russian) << p.ViewTexts();
    } else {
      const char* tran = p.W(c.at)->tran;
      EXPECT_TRUE(tran == nullptr || *tran == '\0') << p.ViewTexts();
    }
  }
  // quelques counts: singular, so that its noun takes the genitive plural.
  FrRu p;
  p.Sentence({{'N', "quelques"}, {'N', "minutes"}});
  p.W(1)->agr[kAgrNumber] = 1;
  p.FrReadVerbWords();
  EXPECT_EQ(p.W(1)->agr[kAgrNumber], 0);
}

// aider governs the dative (помогать кому), and the verbs that lead their
// object to an act take the bare infinitive after it, with no к for à.
TEST(FrRuReadBefore, AiderTakesTheDativeAndTheBareInfinitive) {
  FrRu p;
  p.Sentence({{'N', "outil"}, {'V', "aide"}, {'T', "les"}, {'N', "utilisateurs"}, {'P', "à"_w1252}, {'V', "choisir"}});
  p.W(2)->agr[kAgrCase] = kCaseBitAccusative;
  p.FrReadVerbWords();
  EXPECT_EQ(p.W(2)->agr[kAgrCase], kCaseBitDative);
  p.FrReadToBeDone();
  p.RebuildSentence();
  EXPECT_EQ(p.ViewTexts(), "<s> outil aide les utilisateurs choisir </s>");
  // Another verb keeps its accusative.
  FrRu q;
  q.Sentence({{'N', "outil"}, {'V', "ouvre"}, {'T', "le"}, {'N', "fichier"}});
  q.W(2)->agr[kAgrCase] = kCaseBitAccusative;
  q.FrReadVerbWords();
  EXPECT_EQ(q.W(2)->agr[kAgrCase], kCaseBitAccusative);
}

// A participle after its noun with a complement is set off by a comma
// before it and one before the main verb, past that verb's negation; at the
// sentence's end it takes only the first, and a bare participle none.
TEST(FrRuReadBefore, ParticiplePhraseAfterItsNounTakesCommas) {
  const std::string cree = "créé"_w1252;
  struct Case {
    std::initializer_list<TestWord> words;
    const char* classes;  // after the reading
  };
  const Case cases[] = {
      {{{'T', "le"}, {'N', "fichier"}, {'E', cree.c_str()}, {'P', "par"}, {'T', "le"}, {'N', "programme"},
        {'X', "est"}, {'A', "vide"}},
       "*TN,EPTN,XA*"},
      {{{'T', "le"}, {'N', "fichier"}, {'E', cree.c_str()}, {'P', "par"}, {'N', "programme"}, {'K', "n'"},
        {'X', "est"}, {'K', "pas"}, {'A', "vide"}},
       "*TN,EPN,KXKA*"},
      {{{'V', "Ouvrez"}, {'N', "fichier"}, {'E', cree.c_str()}, {'P', "par"}, {'N', "programme"}},
       "*VN,EPN*"},
      // No complement, or no clear end: no comma.
      {{{'N', "fichier"}, {'E', cree.c_str()}, {'X', "est"}, {'A', "vide"}}, "*NEXA*"},
      {{{'N', "fichier"}, {'E', cree.c_str()}, {'P', "par"}, {'N', "programme"}, {'C', "et"}, {'N', "page"}},
       "*NEPNCN*"},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence(c.words);
    p.FrReadVerbWords();
    p.RebuildSentence();
    EXPECT_EQ(p.ClassString(), c.classes) << p.ViewTexts();
  }
}

// "à" takes its Russian from what governs it or from the kind of noun after
// it: the bare dative for whom a thing is given, в or на for a spot, a
// moment or a value set, для after an adjective of purpose; к stays where
// the noun is led to or where a bare noun names a kind.
TEST(FrRuReadBefore, PrepositionAByItsGovernorAndItsNoun) {
  const std::string a = "à"_w1252;
  const std::string to = "к"_w1251;
  struct Case {
    std::initializer_list<TestWord> words;
    int at;                // the preposition
    const char* russian;   // its reading after the pass
    unsigned char case_bit;  // 0: not checked
  };
  const Case cases[] = {
      // whom a value is given, memory allocated
      {{{'V', "Donner"}, {'T', "des"}, {'N', "valeurs"}, {'P', a.c_str(), to.c_str()}, {'A', "ce"}, {'N', "paramètre"_w1252}},
       4, "", kCaseBitDative},
      {{{'N', "fenêtre"_w1252}, {'V', "alloue"}, {'P', a.c_str(), to.c_str()}, {'A', "son"}, {'N', "contenu"}},
       3, "", kCaseBitDative},
      // mail goes на an address
      {{{'E', "envoyée"_w1252}, {'P', a.c_str(), to.c_str()}, {'A', "votre"}, {'N', "adresse"}},
       2, "на"_w1251, kCaseBitAccusative},
      // a spot something is put in, a spot where something is
      {{{'V', "place"}, {'T', "le"}, {'N', "contenu"}, {'P', "au", to.c_str()}, {'N', "centre"}},
       4, "в"_w1251, kCaseBitAccusative},
      {{{'N', "poignées"_w1252}, {'P', a.c_str(), to.c_str()}, {'A', "chaque"}, {'N', "extrémité"_w1252}},
       2, "на"_w1251, kCaseBitPrepositional},
      // a value set, a moment, a speed
      {{{'V', "Régler"_w1252}, {'T', "le"}, {'N', "port"}, {'P', a.c_str(), to.c_str()}, {'H', "0"}},
       4, "в"_w1251, kCaseBitAccusative},
      {{{'P', "Au", to.c_str()}, {'N', "moment"}, {'P', "de"}, {'N', "appel"}}, 1, "в"_w1251, kCaseBitAccusative},
      {{{'V', "écouter"_w1252}, {'P', a.c_str(), to.c_str()}, {'T', "la"}, {'N', "vitesse"}, {'A', "normale"}},
       2, "с"_w1251, kCaseBitInstrumental},
      // what a thing is specific to, what a function call names
      {{{'A', "spécifiques"_w1252}, {'P', "aux", to.c_str()}, {'N', "domaines"}}, 2, "для"_w1251, kCaseBitGenitive},
      {{{'N', "appel", "вызов"_w1251}, {'P', a.c_str(), to.c_str()}, {'#', "connect"}}, 2, "", kCaseBitGenitive},
      // with two fingers; unlike; on hover; sent to print
      {{{'N', "Glissement"}, {'P', a.c_str(), to.c_str()}, {'I', "deux"}, {'N', "doigts"}}, 2, "", kCaseBitInstrumental},
      {{{'D', "Contrairement"}, {'P', a.c_str(), to.c_str()}, {'A', "autres"}, {'N', "filtres"}},
       2, "от"_w1251, kCaseBitGenitive},
      {{{'E', "mises"}, {'P', "au", to.c_str()}, {'N', "survol"}}, 2, "при"_w1251, kCaseBitPrepositional},
      {{{'V', "Envoyer"}, {'T', "le"}, {'N', "document"}, {'P', a.c_str(), to.c_str()}, {'T', "l'"}, {'N', "impression"}},
       4, "на"_w1251, kCaseBitAccusative},
      // what one draws with, in the bare instrumental
      {{{'N', "Dessin"}, {'P', "au", to.c_str()}, {'N', "crayon"}}, 2, "", kCaseBitInstrumental},
      // thanks in the dative, lining up по, the moment after any word при
      {{{'N', "Remerciements"}, {'P', "aux", to.c_str()}, {'N', "traducteurs"}}, 2, "", kCaseBitDative},
      {{{'E', "alignées"_w1252}, {'P', "aux", to.c_str()}, {'N', "bords"}}, 2, "по"_w1251, kCaseBitDative},
      {{{'V', "Configurez"}, {'T', "le"}, {'?', "DMV"}, {'P', "au", to.c_str()}, {'N', "démarrage"_w1252}},
       4, "при"_w1251, kCaseBitPrepositional},
      // an act is when, not whom: a giving verb before it keeps при
      {{{'V', "montrer"}, {'R', "ceci"}, {'P', "au", to.c_str()}, {'N', "démarrage"_w1252}},
       3, "при"_w1251, kCaseBitPrepositional},
      // access leads to what follows (its case is left to the relations)
      {{{'V', "Donner"}, {'N', "accès"_w1252}, {'P', a.c_str(), to.c_str()}, {'T', "la"}, {'N', "liste"}},
       3, to.c_str(), 0},
      // a bare noun names a kind, in the genitive, not a spot
      {{{'N', "Brosse"}, {'P', a.c_str(), to.c_str()}, {'N', "bords"}, {'A', "durs"}}, 2, "", kCaseBitGenitive},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence(c.words);
    p.W(c.at)->agr[kAgrCase] = kCaseBitDative;
    p.FrReadVerbWords();
    EXPECT_EQ(p.Tran(c.at), c.russian) << p.ViewTexts();
    if (c.case_bit != 0) {
      EXPECT_EQ(p.W(c.at)->agr[kAgrCase], c.case_bit) << p.ViewTexts();
    }
  }
  // The verb that sets a value reads as setting it.
  FrRu p;
  p.Sentence({{'V', "Régler"_w1252, "настроить"_w1251}, {'P', a.c_str(), to.c_str()}, {'N', "zéro"_w1252}});
  p.FrReadVerbWords();
  EXPECT_EQ(p.Tran(1), "устанавливать;установить"_w1251);
}

// avec, sur and en take the Russian of what they go with: с помощью a key,
// по a click or a line, с an image one works on, на and the accusative what
// one points at, по a measure; с stays for what a thing has with it.
TEST(FrRuReadBefore, AvecSurEnByTheWordBeforeAndTheNounAfter) {
  const std::string with = "с"_w1251;
  const std::string on = "на"_w1251;
  const std::string in = "в"_w1251;
  struct Case {
    std::initializer_list<TestWord> words;
    int at;               // the preposition
    const char* russian;  // its reading after the pass
    unsigned char case_bit;
  };
  const Case cases[] = {
      {{{'V', "changer"}, {'P', "de"}, {'N', "page"}, {'P', "avec", with.c_str()}, {'T', "la"}, {'N', "touche"}},
       4, "с помощью"_w1251, kCaseBitGenitive},
      {{{'N', "dossier"}, {'P', "avec", with.c_str()}, {'T', "les"}, {'N', "fichiers"}}, 2, with.c_str(), 0},
      // a click with a button keeps its own reading
      {{{'V', "Indique"}, {'C', "si"}, {'T', "un"}, {'N', "clic"}, {'P', "avec", with.c_str()}, {'T', "le"}, {'N', "bouton"}},
       5, with.c_str(), 0},
      {{{'N', "clic"}, {'A', "droit"}, {'P', "sur", on.c_str()}, {'T', "la"}, {'N', "barre"}}, 3, "по"_w1251, kCaseBitDative},
      {{{'V', "travaillez"}, {'P', "sur", on.c_str()}, {'T', "une"}, {'N', "image"}}, 2, with.c_str(), kCaseBitInstrumental},
      {{{'G', "pointant"}, {'P', "sur", on.c_str()}, {'T', "des"}, {'N', "fichiers"}}, 2, on.c_str(), kCaseBitAccusative},
      {{{'E', "alignées"_w1252}, {'P', "sur", on.c_str()}, {'T', "la"}, {'N', "grille"}}, 2, "по"_w1251, kCaseBitDative},
      {{{'N', "Marge"}, {'P', "en", in.c_str()}, {'N', "largeur"}}, 2, "по"_w1251, kCaseBitDative},
      // a place something is on keeps на
      {{{'V', "Afficher"}, {'P', "sur", on.c_str()}, {'T', "la"}, {'N', "page"}}, 2, on.c_str(), 0},
      // a system is в, a cursor keeps под
      {{{'N', "charge"}, {'P', "sous", "под"_w1251}, {'?', "Linux"}}, 2, in.c_str(), kCaseBitPrepositional},
      {{{'N', "fichier"}, {'P', "sous", "под"_w1251}, {'T', "le"}, {'N', "curseur"}}, 2, "под"_w1251, 0},
      // a side is с, but what is put on it goes на it
      {{{'N', "Espace"}, {'A', "supplémentaire"_w1252}, {'P', "sur", on.c_str()}, {'T', "le"}, {'N', "côté"_w1252}},
       3, with.c_str(), kCaseBitGenitive},
      {{{'E', "placée"_w1252}, {'P', "sur", on.c_str()}, {'T', "le"}, {'N', "côté"_w1252}}, 2, on.c_str(), 0},
      // a function's call, a tool at the head of the clause: the means
      {{{'E', "modifiées"_w1252}, {'P', "avec", with.c_str()}, {'?', "chmod"}, {'(', "("}, {'#', "2"}, {')', ")"}},
       2, "с помощью"_w1251, kCaseBitGenitive},
      {{{'E', "lue"}, {'P', "par"}, {'?', "getsockopt"}, {'(', "("}, {'#', "2"}, {')', ")"}},
       2, "с помощью"_w1251, kCaseBitGenitive},
      {{{'P', "Avec", with.c_str()}, {'A', "cette"}, {'N', "commande"}, {',', ","}, {'R', "vous"}},
       1, "с помощью"_w1251, kCaseBitGenitive},
      // the agent stays what par gives it
      {{{'E', "créé"_w1252}, {'P', "par", ""}, {'T', "le"}, {'N', "programme"}}, 2, "", 0},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence(c.words);
    p.FrReadVerbWords();
    EXPECT_EQ(p.Tran(c.at), c.russian) << p.ViewTexts();
    if (c.case_bit != 0) {
      EXPECT_EQ(p.W(c.at)->agr[kAgrCase], c.case_bit) << p.ViewTexts();
    }
  }
}

// By how much a verb of change changes a thing is на and the accusative,
// where a unit or "ce nombre" shows it is an amount; a bare count after the
// object keeps the genitive. divide and multiply by are на, différent de is
// отличный от.
TEST(FrRuReadBefore, ChangeByAnAmountIsNa) {
  struct Case {
    std::initializer_list<TestWord> words;
    int at;               // the preposition
    const char* russian;  // its reading after the pass, nullptr: untouched
  };
  const Case cases[] = {
      {{{'V', "Augmenter"}, {'T', "la"}, {'N', "taille"}, {'P', "de"}, {'H', "10"}, {'N', "pixels"}}, 4, "на"_w1251},
      {{{'E', "décalé"_w1252}, {'D', "horizontalement"}, {'P', "de"}, {'T', "ce"}, {'N', "nombre"}}, 3, "на"_w1251},
      {{{'V', "Diviser"}, {'P', "par"}, {'I', "deux"}}, 2, "на"_w1251},
      {{{'A', "différent"_w1252}, {'P', "de"}, {'N', "zéro"_w1252}}, 2, "от"_w1251},
      // the object's own count, and a verb that changes nothing
      {{{'V', "Réduire"_w1252}, {'T', "la"}, {'N', "taille"}, {'P', "de"}, {'H', "2"}, {'N', "fichiers"}}, 4, nullptr},
      {{{'V', "Afficher"}, {'T', "la"}, {'N', "taille"}, {'P', "de"}, {'H', "10"}, {'N', "pixels"}}, 4, nullptr},
      {{{'V', "Trier"}, {'P', "par"}, {'N', "nom"}}, 2, nullptr},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence(c.words);
    p.FrReadChangeBy();
    if (c.russian != nullptr) {
      EXPECT_EQ(p.Tran(c.at), c.russian) << p.ViewTexts();
      EXPECT_EQ(p.W(c.at)->mark, 'w') << p.ViewTexts();
    } else {
      EXPECT_NE(p.W(c.at)->mark, 'w') << p.ViewTexts();
    }
  }
}

// dans before the toolbox, a page, a disk or a server is на; a folder, a
// side panel or a tab keeps в.
TEST(FrRuReadBefore, DansBeforeAPlaceOneIsOnIsNa) {
  const std::string in = "в"_w1251;
  struct Case {
    std::initializer_list<TestWord> words;
    bool onto;
  };
  const Case cases[] = {
      {{{'P', "dans", in.c_str()}, {'T', "la"}, {'N', "Boîte"_w1252, "Панель инструментов"_w1251}}, true},
      {{{'P', "dans", in.c_str()}, {'T', "la"}, {'N', "barre", "панель"_w1251}, {'P', "d'"}, {'N', "outils", "инструмент"_w1251}},
       true},
      {{{'P', "dans", in.c_str()}, {'T', "le"}, {'N', "disque", "диск"_w1251}}, true},
      {{{'P', "dans", in.c_str()}, {'T', "la"}, {'N', "page", "страница;сторона"_w1251}}, true},
      {{{'P', "dans", in.c_str()}, {'T', "le"}, {'N', "panneau", "панель"_w1251}, {'A', "latéral"_w1252, "боковой"_w1251}},
       false},
      {{{'P', "dans", in.c_str()}, {'T', "le"}, {'N', "dossier", "папка"_w1251}}, false},
      {{{'P', "dans", in.c_str()}, {'A', "un"}, {'A', "nouvel"}, {'N', "onglet", "вкладка"_w1251}}, false},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence(c.words);
    EXPECT_EQ(p.FrReadDansOnto(1), c.onto) << p.ViewTexts();
    EXPECT_EQ(p.Tran(1), c.onto ? "на"_w1251 : in) << p.ViewTexts();
  }
}

// The "à" of a relative lequel is в after a time and с after a speed; a
// server one is connected to keeps к.
TEST(FrRuReadBefore, RelativeAByItsNoun) {
  const std::string to = "к"_w1251;
  struct Case {
    const char* noun;
    const char* noun_tran;
    const char* russian;
    unsigned char case_bit;
  };
  const Case cases[] = {
      {"date", "дата"_w1251, "в"_w1251, kCaseBitAccusative},
      {"moment", "время;момент"_w1251, "в"_w1251, kCaseBitAccusative},
      {"vitesse", "скорость"_w1251, "с"_w1251, kCaseBitInstrumental},
      {"serveur", "сервер"_w1251, to.c_str(), kCaseBitDative},
      {"datagramme", "датаграмма"_w1251, to.c_str(), kCaseBitDative},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence({{'N', c.noun, c.noun_tran}, {'P', "à"_w1252, to.c_str()}, {'S', "laquelle"}});
    p.W(2)->agr[kAgrCase] = kCaseBitDative;
    p.ReadRelativeA(p.W(2), p.W(1));
    EXPECT_EQ(p.Tran(2), c.russian) << c.noun;
    EXPECT_EQ(p.W(2)->agr[kAgrCase], c.case_bit) << c.noun;
  }
  // The point in time is момент.
  FrRu p;
  p.Sentence({{'N', "moment", "время;момент"_w1251}, {'P', "à"_w1252, to.c_str()}, {'S', "laquelle"}});
  p.ReadRelativeA(p.W(2), p.W(1));
  EXPECT_EQ(p.Tran(1), "момент"_w1251);
}

// A request for an act and rights on a thing take на and the accusative
// for "de", also where the article holds it, information о and the
// prepositional; a person's rights and a request of what is no act keep
// the genitive.
TEST(FrRuReadBefore, RequestAndRightsTakeNa) {
  const std::string request = "запрос"_w1251;
  const std::string rights = "права"_w1251;
  struct Case {
    std::initializer_list<TestWord> words;
    const char* view;  // the texts after the pass
    int at;            // the preposition на, or 0: none
  };
  const Case cases[] = {
      {{{'N', "demande", request.c_str()}, {'P', "de"}, {'N', "confirmation"}}, "<s> demande de confirmation </s>", 2},
      {{{'N', "permissions", rights.c_str()}, {'T', "des"}, {'N', "fichiers"}}, "<s> permissions  des fichiers </s>", 2},
      {{{'N', "droits", rights.c_str()}, {'P', "de"}, {'T', "l'"}, {'N', "administrateur"}},
       "<s> droits de l' administrateur </s>", 0},
      {{{'N', "demande", request.c_str()}, {'P', "d'"}, {'N', "aide"}}, "<s> demande d' aide </s>", 0},
      {{{'N', "informations", "информация"_w1251}, {'T', "des"}, {'N', "fichiers"}}, "<s> informations  des fichiers </s>", 2},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence(c.words);
    EXPECT_EQ(p.FrGovernNaAfterNoun(), c.at != 0) << p.ViewTexts();
    p.RebuildSentence();
    EXPECT_EQ(p.ViewTexts(), c.view);
    if (c.at != 0) {
      const bool about = c.words.begin()->text[0] == 'i';
      EXPECT_EQ(p.Tran(c.at), about ? "о"_w1251 : "на"_w1251) << p.ViewTexts();
      EXPECT_EQ(p.W(c.at)->agr[kAgrCase], about ? kCaseBitPrepositional : kCaseBitAccusative) << p.ViewTexts();
    }
  }
}

// en utilisant and its object is the means, с помощью; the "en" goes.
TEST(FrRuReadBefore, EnUtilisantIsTheMeans) {
  FrRu p;
  p.Sentence({{'V', "Renommer"}, {'P', "en"}, {'G', "utilisant", "использовать"_w1251}, {'T', "un"}, {'N', "modèle"_w1252}});
  p.FrReadVerbWords();
  p.RebuildSentence();
  EXPECT_EQ(p.ClassString(), "*VPTN*");
  EXPECT_EQ(p.Tran(2), "с помощью"_w1251);
  EXPECT_EQ(p.W(2)->agr[kAgrCase], kCaseBitGenitive);
  // Another gerund keeps its en.
  FrRu q;
  q.Sentence({{'V', "Activer"}, {'P', "en"}, {'G', "cliquant", "щёлкать"_w1251}, {'P', "sur"}, {'N', "bouton"}});
  q.FrReadVerbWords();
  q.RebuildSentence();
  EXPECT_EQ(q.ClassString(), "*VPGPN*");
}

// от or из for the "de" of зависеть and удалить, из before what выйти
// leaves, от N до M for a range between two numbers; a verb of another
// government and a value that stays between keep theirs.
TEST(FrRuReadBefore, DeOfVerbsOfOriginAndRanges) {
  struct Case {
    std::initializer_list<TestWord> words;
    const char* view;     // the texts after the pass
    int at;               // the preposition, or 0: none
    const char* russian;  // its reading
  };
  const std::string depends = "dépend"_w1252;
  const std::string dependsView = "<s> " + depends + " de la base </s>";
  const Case cases[] = {
      {{{'V', depends.c_str(), "зависеть"_w1251}, {'P', "de"}, {'T', "la"}, {'N', "base"}},
       dependsView.c_str(), 2, "от"_w1251},
      // off a surface: с
      {{{'E', "supprimés"_w1252, "удалить"_w1251}, {'P', "du"}, {'N', "disque"}}, nullptr, 2, "с"_w1251},
      {{{'V', "Enlever", "удалить"_w1251}, {'P', "de"}, {'T', "la"}, {'N', "liste"}},
       "<s> Enlever de la liste </s>", 2, "из"_w1251},
      {{{'V', "quitter", "выйти"_w1251}, {'?', "daisy-player"}}, "<s> quitter  daisy-player </s>", 2, "из"_w1251},
      {{{'N', "nombre", "число"_w1251}, {'P', "entre"}, {'H', "1"}, {'C', "et"}, {'H', "9"}},
       "<s> nombre entre 1 et 9 </s>", 2, "от"_w1251},
      {{{'V', "ouvrir", "открыть"_w1251}, {'P', "de"}, {'T', "la"}, {'N', "liste"}}, "<s> ouvrir de la liste </s>", 0, nullptr},
      {{{'V', "rester", "оставаться"_w1251}, {'P', "entre"}, {'H', "0"}, {'C', "et"}, {'H', "9"}},
       "<s> rester entre 0 et 9 </s>", 0, nullptr},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence(c.words);
    EXPECT_EQ(p.FrGovernFromVerb(), c.at != 0) << p.ViewTexts();
    p.RebuildSentence();
    if (c.view != nullptr) {
      EXPECT_EQ(p.ViewTexts(), c.view);
    }
    if (c.at != 0) {
      EXPECT_EQ(p.Tran(c.at), c.russian) << p.ViewTexts();
      EXPECT_EQ(p.W(c.at)->agr[kAgrCase], kCaseBitGenitive) << p.ViewTexts();
    }
  }
  // The object after the place it is taken out of is the verb's: a silent
  // preposition before its article gives it the accusative.
  {
    FrRu p;
    p.Sentence({{'V', "Supprimer", "удалить"_w1251}, {'P', "de"}, {'T', "la"}, {'N', "liste"}, {'T', "le"},
                {'N', "fichier"}});
    EXPECT_TRUE(p.FrGovernFromVerb());
    p.RebuildSentence();
    EXPECT_EQ(p.ClassString(), "*VPTNPTN*");
    EXPECT_EQ(p.W(5)->agr[kAgrCase], kCaseBitAccusative);
  }
  // The range's et is до.
  FrRu p;
  p.Sentence({{'N', "nombre", "число"_w1251}, {'P', "entre"}, {'H', "1"}, {'C', "et"}, {'H', "9"}});
  p.FrGovernFromVerb();
  EXPECT_EQ(p.Tran(4), "до"_w1251);
  EXPECT_EQ(p.W(4)->cls, 'P');
}

// A range of two numbers each with a note in brackets is от N до M; a
// bracket with no second number after it is no range.
TEST(FrRuReadBefore, RangeWithNotesIsOtDo) {
  const std::string a = "à"_w1252;
  const std::string to = "к"_w1251;
  {
    FrRu p;
    p.Sentence({{'N', "alignement"}, {'P', "de"}, {'H', "0"}, {'(', "("}, {'D', "haut"}, {')', ")"},
                {'P', a.c_str(), to.c_str()}, {'H', "1"}, {'(', "("}, {'D', "bas"}, {')', ")"}});
    p.FrReadNotedRange();
    EXPECT_EQ(p.Tran(2), "от"_w1251);
    EXPECT_EQ(p.Tran(7), "до"_w1251);
    EXPECT_EQ(p.W(7)->agr[kAgrCase], kCaseBitGenitive);
  }
  {
    FrRu p;
    p.Sentence({{'N', "taille"}, {'P', "de"}, {'H', "10"}, {'(', "("}, {'N', "pixels"}, {')', ")"},
                {'P', a.c_str(), to.c_str()}, {'T', "la"}, {'N', "fin"}});
    p.FrReadNotedRange();
    EXPECT_EQ(p.Tran(7), to);
    EXPECT_NE(p.W(2)->mark, 'w');
  }
}

// After a subject pronoun, with at most ne and one object pronoun between,
// a form read as a noun whose entry has a verb sense, or as a participle in
// -e, is the finite verb in the pronoun's number; a pronoun after a
// preposition, a form of another person or an entry with no verb sense
// leaves the word as it was.
TEST(FrRuSyntAnalys, SubjectPronounReadsTheNextFormAsItsVerb) {
  const std::string click = "клика"_w1251 + "V"s + "щёлкнуть;нажать"_w1251;
  const std::string tell = "различать"_w1251;
  const std::string shut = "закрывать"_w1251;
  const std::string offer = "предложение"_w1251 + "V"s + "предлагать"_w1251;
  struct Case {
    std::initializer_list<TestWord> words;
    int at;
    char cls;               // the word's class after the reading
    const char* tran;       // its translation then, when it is a verb
    unsigned char number;   // and its number
  };
  const std::string verb = "щёлкнуть;нажать"_w1251;
  const Case cases[] = {
      {{{'C', "quand"}, {'M', "on"}, {'N', "clique", click.c_str()}, {'P', "sur"}, {'N', "bouton"}}, 3, 'V',
       verb.c_str(), 0},
      {{{'R', "il"}, {'K', "ne"}, {'N', "clique", click.c_str()}, {'K', "pas"}}, 3, 'V', verb.c_str(), 0},
      // "on" and the object pronoun: the impersonal plural (закрывают его)
      {{{'M', "on"}, {'T', "le"}, {'e', "ferme", shut.c_str()}}, 3, 'V', shut.c_str(), 1},
      {{{'R', "ils"}, {'e', "distinguent", tell.c_str()}, {'T', "les"}, {'N', "objets"}}, 2, 'V', tell.c_str(), 1},
      // no subject, the subject of another number, an object pronoun
      {{{'T', "la"}, {'N', "clique", click.c_str()}}, 2, 'N', nullptr, 0},
      {{{'R', "ils"}, {'N', "clique", click.c_str()}}, 2, 'N', nullptr, 0},
      {{{'P', "pour"}, {'R', "elle"}, {'N', "clique", click.c_str()}}, 3, 'N', nullptr, 0},
      // a noun's phrase before a person's object pronoun is the subject
      {{{'N', "menu"}, {'A', "déroulant"_w1252}, {'R', "vous"}, {'N', "offre", offer.c_str()}}, 4, 'V',
       "предлагать"_w1251, 0},
      {{{'N', "menus"}, {'R', "vous"}, {'N', "offrent", offer.c_str()}}, 3, 'V', "предлагать"_w1251, 1},
      {{{'P', "pour"}, {'R', "vous"}, {'N', "offre", offer.c_str()}}, 3, 'N', nullptr, 0},
      // a form the lexicon holds only as the noun gets the verb of its own
      {{{'R', "elle"}, {'R', "vous"}, {'N', "aide", "справка"_w1251}}, 3, 'V', "помогать"_w1251, 0},
      // an entry with no verb sense
      {{{'M', "on"}, {'N', "mousse", "пена"_w1251}}, 2, 'N', nullptr, 0},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence(c.words);
    for (int k = 1; p.W(k) != nullptr && p.W(k)->cls != '*'; ++k)
      if (p.W(k)->tran_buf[0] != '\0') p.W(k)->tran = p.W(k)->tran_buf;
    const in_word* w = p.W(c.at);
    const std::string text = w->text;
    p.FrReadVerbWords();
    EXPECT_EQ(w->cls, c.cls) << text;
    if (c.cls != 'V') continue;
    EXPECT_EQ(std::string(w->tran), c.tran) << text;
    EXPECT_EQ(w->agr[kAgrPerson], 3) << text;
    EXPECT_EQ(w->agr[kAgrNumber], c.number) << text;
  }
}

// "si on" and a verb opening its clause is если and the infinitive of one
// act: "on" and the l' before it go; after a verb si may ask whether, and
// the modals keep their own reading.
TEST(FrRuSyntAnalys, SupposingOnTakesTheInfinitive) {
  struct Case {
    std::initializer_list<TestWord> words;
    std::string texts;  // after the reading
    int verb;           // where the verb is then
    bool infinitive;
    int aspect = 1;     // an infinitive's: one act is perfective
  };
  const std::string li = "ли"_w1251;
  const Case cases[] = {
      {{{'C', "Si"}, {'M', "on"}, {'V', "ouvre"}, {'T', "le"}, {'N', "menu"}}, "<s> Si ouvre le menu </s>", 2, true},
      {{{'C', "Si"}, {'T', "l'"}, {'M', "on"}, {'V', "ouvre"}, {'N', "menu"}}, "<s> Si ouvre menu </s>", 2, true},
      {{{'N', "menu"}, {',', ","}, {'C', "si"}, {'M', "on"}, {'V', "ouvre"}}, "<s> menu , si ouvre </s>", 4, true},
      // a setting's description asking whether one does it, with nothing
      // after the act: the act alone and ли (Открывать ли)
      {{{'V', "Indique"}, {'C', "si"}, {'M', "on"}, {'V', "ouvre"}}, "<s> ouvre  </s>", 1, true, 0},
      {{{'C', "Si"}, {'M', "on"}, {'V', "veut"}, {'V', "ouvrir"}}, "<s> Si on veut ouvrir </s>", 3, false},
      // a verb of perceiving: можно and the infinitive, the pronoun after it
      {{{'M', "On"}, {'T', "le"}, {'V', "voit"}, {'P', "dans"}, {'N', "menu"}}, "<s> On voit le dans menu </s>", 2,
       true},
      {{{'N', "menu"}, {'M', "on"}, {'V', "voit"}}, "<s> menu on voit </s>", 3, false},
      // on ne peut ... que: можно and the one act, peut gone
      {{{'M', "On"}, {'K', "ne"}, {'V', "peut"}, {'V', "ouvrir"}, {'C', "que"}, {'N', "fichier"}},
       "<s> On ouvrir que fichier </s>", 2, true},
      // and with l'on and the act's object after it
      {{{'V', "Indique"}, {'C', "si"}, {'T', "l'"}, {'M', "on"}, {'V', "ouvre"}, {'T', "le"}, {'N', "menu"}},
       "<s> ouvre  le menu </s>", 1, true, 0},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence(c.words);
    for (int k = 1; p.W(k) != nullptr && p.W(k)->cls != '*'; ++k)
      if (p.W(k)->cls == 'V' && !std::string(p.W(k)->text).ends_with('r')) p.W(k)->agr[kAgrPerson] = 3;
    p.FrReadVerbWords();
    p.RebuildSentence();
    EXPECT_EQ(p.ViewTexts(), c.texts);
    const in_word* verb = p.W(c.verb);
    EXPECT_EQ(verb->agr[kAgrPerson] == 0, c.infinitive) << verb->text;
    if (std::string(p.W(1)->text) == "Indique") {
      EXPECT_EQ(p.Tran(4), li);  // inserted after the verb
      EXPECT_EQ(p.W(3)->agr[kAgrNumber], 1);
    }
    if (std::string(p.W(1)->text) == "On") {
      EXPECT_EQ(p.Tran(1), "можно"_w1251);
      if (std::string(p.W(2)->text) == "voit") {
        EXPECT_EQ(p.W(3)->cls, 'M');  // le, after the verb
      }
    }
    if (c.infinitive) {
      EXPECT_EQ(verb->agr[kAgrAspect], c.aspect) << verb->text;
    }
  }
}

// faire's set phrases: faire confiance à (the negation's pas between or
// not) is доверять with the dative and no à; cela fait longtemps is one
// adverb; le after faire is это. faire with another noun, or longtemps
// with more words after it, is left alone.
TEST(FrRuSyntAnalys, FaireSetPhrases) {
  struct Case {
    std::initializer_list<TestWord> words;
    std::string texts;  // after the reading
    const char* tran;   // of faire then
  };
  const std::string a = "à"_w1252;
  const Case cases[] = {
      {{{'R', "vous"}, {'K', "ne"}, {'V', "faites"}, {'K', "pas"}, {'N', "confiance"}, {'P', a.c_str()}, {'N', "site"}},
       "<s> vous ne faites pas site </s>", "доверять"_w1251},
      {{{'V', "Faites"}, {'N', "confiance"}, {'P', "aux"}, {'N', "utilisateurs"}},
       "<s> Faites utilisateurs </s>", "доверять"_w1251},
      {{{'N', "cela"}, {'V', "fait"}, {'D', "longtemps"}}, "<s> fait </s>", "прошло много времени"_w1251},
      {{{'U', "devez"}, {'V', "faire"}, {'M', "le", "он"_w1251}}, "<s> devez faire le </s>", "сделать"_w1251},
      // no set phrase
      {{{'V', "Faites"}, {'N', "attention"}, {'P', a.c_str()}, {'N', "site"}}, "<s> Faites attention " + a + " site </s>",
       "делать"_w1251},
      {{{'N', "cela"}, {'V', "fait"}, {'D', "longtemps"}, {'C', "que"}}, "<s> cela fait longtemps que </s>",
       "делать"_w1251},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence(c.words);
    for (int k = 1; p.W(k) != nullptr && p.W(k)->cls != '*'; ++k) {
      in_word* w = p.W(k);
      if (w->tran_buf[0] != '\0') w->tran = w->tran_buf;
    }
    in_word* make = nullptr;
    for (int k = 1; p.W(k) != nullptr && p.W(k)->cls != '*'; ++k)
      if (p.W(k)->text[0] == 'f' || p.W(k)->text[0] == 'F') make = p.W(k);
    ASSERT_NE(make, nullptr);
    if (make->tran == nullptr || make->tran[0] == '\0') {
      std::strcpy(make->tran_buf, "делать"_w1251);
      make->tran = make->tran_buf;
    }
    p.FrReadFaireIdioms();
    p.RebuildSentence();
    EXPECT_EQ(p.ViewTexts(), c.texts);
    EXPECT_EQ(std::string(make->tran), c.tran) << c.texts;
  }
  // le after faire is это
  FrRu p;
  p.Sentence({{'V', "faire", "делать"_w1251}, {'M', "le", "он"_w1251}});
  for (int k = 1; k <= 2; ++k) p.W(k)->tran = p.W(k)->tran_buf;
  p.FrReadFaireIdioms();
  EXPECT_EQ(p.Tran(2), "это"_w1251);
}

// laisser, its object and an infinitive: позволить, the object in the
// dative, and a person's pronoun of the infinitive after it in its case;
// without the infinitive laisser stays as it was.
TEST(FrRuSyntAnalys, LaisserLetsItsObjectDoTheAct) {
  struct Case {
    std::initializer_list<TestWord> words;
    const char* texts;  // after the reading
    bool lets;
  };
  const Case cases[] = {
      {{{'V', "Laissez"}, {'T', "le"}, {'N', "programme"}, {'V', "choisir"}}, "<s> Laissez le programme choisir </s>",
       true},
      {{{'V', "Laissez"}, {'T', "l'"}, {'N', "assistant"}, {'R', "vous"}, {'V', "guider"}},
       "<s> Laissez l' assistant guider vous </s>", true},
      {{{'V', "laisse"}, {kCap, "Firefox"}, {'V', "choisir"}}, "<s> laisse Firefox choisir </s>", true},
      {{{'V', "Laissez"}, {'T', "le"}, {'N', "fichier"}, {'A', "ouvert"}}, "<s> Laissez le fichier ouvert </s>", false},
      {{{'V', "Laisser"}, {'A', "vide"}}, "<s> Laisser vide </s>", false},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence(c.words);
    p.W(1)->tran = p.W(1)->tran_buf;
    std::strcpy(p.W(1)->tran_buf, "оставить"_w1251);
    p.FrReadLetDo();
    p.RebuildSentence();
    EXPECT_EQ(p.ViewTexts(), c.texts);
    EXPECT_EQ(p.Tran(1) == "позволить;позволять"_w1251, c.lets) << c.texts;
    if (!c.lets) continue;
    EXPECT_EQ(p.W(1)->agr[kAgrCase], kCaseBitDative) << c.texts;
    for (int k = 2; p.W(k) != nullptr && p.W(k)->cls != '*'; ++k) {
      const in_word* w = p.W(k);
      if (w->cls == 'N' || w->cls == kCap) {
        EXPECT_EQ(w->agr[kAgrCase], kCaseBitDative) << w->text;
      }
      if (std::string(w->text) == "vous") {
        EXPECT_EQ(w->cls, 'M');
        EXPECT_EQ(w->agr[kAgrCase], kCaseBitAccusative);
      }
    }
  }
}

// avoir with an article's object after a person: у and the person and
// есть; negated нет, with a silent de of the genitive where an article
// follows; a thing's il keeps иметь unless negated, and avoir before a
// participle or a bare noun is no having.
TEST(FrRuSyntAnalys, AvoirOfWhatOneHas) {
  struct Case {
    std::initializer_list<TestWord> words;
    const char* texts;   // after the reading
    const char* owner;   // the subject's translation then, nullptr: unread
    const char* having;  // avoir's
  };
  const Case cases[] = {
      {{{'R', "vous"}, {'Y', "avez"}, {'T', "la"}, {'N', "valeur"}}, "<s> vous avez la valeur </s>", "у вас"_w1251,
       "есть"_w1251},
      {{{'R', "vous"}, {'K', "n'"}, {'Y', "avez"}, {'K', "pas"}, {'T', "la"}, {'N', "permission"}},
       "<s> vous avez  la permission </s>", "у вас"_w1251, "нет"_w1251},
      {{{'R', "il"}, {'K', "n'"}, {'Y', "a"}, {'K', "pas"}, {'P', "de"}, {'N', "nom"}}, "<s> il a de nom </s>",
       "у него"_w1251, "нет"_w1251},
      {{{'R', "il"}, {'Y', "a"}, {'T', "une"}, {'N', "forme"}}, "<s> il a une forme </s>", nullptr, nullptr},
      {{{'R', "vous"}, {'Y', "avez"}, {'E', "choisi"}, {'T', "le"}, {'N', "fichier"}},
       "<s> vous avez choisi le fichier </s>", nullptr, nullptr},
      {{{'R', "vous"}, {'Y', "avez"}, {'N', "besoin"}, {'P', "de"}, {'N', "aide"}}, "<s> vous avez besoin de aide </s>",
       nullptr, nullptr},
      {{{'P', "pour"}, {'R', "vous"}, {'Y', "avez"}, {'T', "la"}, {'N', "valeur"}},
       "<s> pour vous avez la valeur </s>", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence(c.words);
    in_word* subject = nullptr;
    in_word* have = nullptr;
    for (int k = 1; p.W(k) != nullptr && p.W(k)->cls != '*'; ++k) {
      if (p.W(k)->cls == 'R') subject = p.W(k);
      if (p.W(k)->cls == 'Y') have = p.W(k);
    }
    p.FrReadPossession();
    p.RebuildSentence();
    EXPECT_EQ(p.ViewTexts(), c.texts);
    if (c.owner == nullptr) {
      EXPECT_EQ(subject->cls, 'R') << c.texts;
      EXPECT_EQ(have->cls, 'Y') << c.texts;
      continue;
    }
    EXPECT_EQ(std::string(subject->tran), c.owner) << c.texts;
    EXPECT_EQ(std::string(have->tran), c.having) << c.texts;
  }
}

// rendre before an adjective the lookup read as its adverb first, and the
// object's article: the adjective's sense, so that rendre is делать; an
// adverb with no adjective's sense, or no object after it, stays.
TEST(FrRuSyntAnalys, RendreTakesTheAdjectiveSenseOfAnAdverbBeforeItsObject) {
  const std::string hard = "трудно"_w1251 + "A"s + "трудный;тяжёлый"_w1251;
  struct Case {
    std::initializer_list<TestWord> words;
    char cls;            // of the word after rend then
    const char* tran;    // and its translation
    const char* verb;    // rend's
  };
  const Case cases[] = {
      {{{'N', "option"}, {'V', "rend", "возвратить"_w1251}, {'D', "difficile", hard.c_str()}, {'T', "la"},
        {'N', "configuration"}},
       'A', "трудный;тяжёлый"_w1251, "делать"_w1251},
      {{{'N', "option"}, {'V', "rend", "возвратить"_w1251}, {'D', "vite", "быстро"_w1251}, {'T', "la"},
        {'N', "configuration"}},
       'D', "быстро"_w1251, "возвратить"_w1251},
      {{{'N', "option"}, {'V', "rend", "возвратить"_w1251}, {'D', "difficile", hard.c_str()}, {'*', "."}},
       'D', nullptr, "возвратить"_w1251},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence(c.words);
    for (int k = 1; p.W(k) != nullptr && p.W(k)->cls != '*'; ++k)
      if (p.W(k)->tran_buf[0] != '\0') p.W(k)->tran = p.W(k)->tran_buf;
    p.W(2)->agr[kAgrPerson] = 3;
    p.FrReadVerbWords();
    EXPECT_EQ(p.W(3)->cls, c.cls) << p.W(3)->text;
    if (c.tran != nullptr) {
      EXPECT_EQ(p.Tran(3), c.tran);
    }
    EXPECT_EQ(p.Tran(2), c.verb);
  }
}

// An à left before an infinitive goes silent, with ne pas between too; one
// before a noun keeps its reading.
TEST(FrRuReadBefore, AToAnInfinitiveNoReadingTookGoesSilent) {
  const std::string a = "à"_w1252;
  const std::string to = "к"_w1251;
  struct Case {
    std::initializer_list<TestWord> words;
    const char* russian;
  };
  const Case cases[] = {
      {{{'N', "Nombre"}, {'A', "décimales"_w1252}, {'P', a.c_str(), to.c_str()}, {'V', "afficher"}}, ""},
      {{{'N', "Drapeaux"}, {'A', "GDK"}, {'P', a.c_str(), to.c_str()}, {'D', "ne"}, {'D', "pas"}, {'V', "définir"_w1252}},
       ""},
      {{{'N', "accès"_w1252}, {'A', "rapide"}, {'P', a.c_str(), to.c_str()}, {'N', "liste"}}, to.c_str()},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence(c.words);
    p.FrSilenceAToInfinitive();
    EXPECT_EQ(p.Tran(3), c.russian) << p.ViewTexts();
  }
}

// mal and bien read as adjectives after a verb, or after its object
// pronoun, are the adverbs; after être or a noun they stay adjectives.
TEST(FrRuSyntAnalys, MalAfterAVerbIsTheAdverb) {
  struct Case {
    std::initializer_list<TestWord> words;
    int at;
    char cls;
  };
  const Case cases[] = {
      {{{'N', "programme"}, {'V', "fonctionne"}, {'A', "mal"}}, 3, 'D'},
      {{{'V', "voient"}, {'M', "le"}, {'A', "mal"}}, 3, 'D'},
      {{{'N', "programme"}, {'V', "fonctionne"}, {'A', "bien"}}, 3, 'D'},
      {{{'N', "cela"}, {'X', "est"}, {'A', "mal"}}, 3, 'A'},
      {{{'N', "mal"}, {'N', "chose"}, {'A', "mal"}}, 3, 'A'},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence(c.words);
    p.FrReadMannerAfterVerb();
    EXPECT_EQ(p.W(c.at)->cls, c.cls) << p.ViewTexts();
    if (c.cls == 'D') {
      EXPECT_EQ(p.Tran(c.at), std::string(p.W(c.at)->text) == "mal" ? "плохо"_w1251 : "хорошо"_w1251);
    }
  }
}

// effacer takes its sense from the thing it names: the object after an
// active form, the noun before a participle (or after it once the adjective
// has moved); no known thing leaves the lexicon's sense.
TEST(FrRuSyntAnalys, EffacerTakesItsSenseFromTheThing) {
  struct Case {
    std::initializer_list<TestWord> words;
    int at;
    const char* tran;
  };
  const Case cases[] = {
      {{{'V', "Effacer"}, {'T', "le"}, {'N', "fichier"}}, 1, "удалить"_w1251},
      {{{'V', "Effacer"}, {'T', "le"}, {'N', "journal"}}, 1, "очистить"_w1251},
      {{{'N', "fichier"}, {'X', "sera"}, {'E', "effacé"_w1252}}, 3, "удалить"_w1251},
      {{{'N', "historique"}, {'X', "sera"}, {'E', "effacé"_w1252}}, 3, "очистить"_w1251},
      {{{'A', "effacées"_w1252}, {'N', "données"_w1252}}, 1, "удалить"_w1251},
      // the subject of an active form is not what it erases
      {{{'N', "fichier"}, {'V', "efface"}, {'T', "le"}, {'N', "journal"}}, 2, "очистить"_w1251},
      {{{'R', "elle"}, {'X', "est"}, {'E', "effacée"_w1252}}, 3, "стереть"_w1251},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence(c.words);
    in_word* w = p.W(c.at);
    std::strcpy(w->tran_buf, "стереть"_w1251);
    w->tran = w->tran_buf;
    if (w->cls == 'V') w->agr[kAgrPerson] = std::string(w->text) == "efface" ? 3 : 0;
    p.FrReadEraseSense();
    EXPECT_EQ(p.Tran(c.at), c.tran) << p.ViewTexts();
  }
}

// garder and laisser keep their object in the state an adjective names,
// before the object or, of a few states, after it; an adjective after the
// object that only describes it is no state; rendre alone turns to делать.
TEST(FrRuSyntAnalys, KeepingAnObjectInAState) {
  struct Case {
    std::initializer_list<TestWord> words;
    bool reads;
    const char* verb;  // its translation then
  };
  const Case cases[] = {
      {{{'V', "garder"}, {'A', "intacts"}, {'T', "les"}, {'N', "fichiers"}}, true, "сохранять"_w1251},
      {{{'V', "Gardez"}, {'T', "le"}, {'N', "fichier"}, {'A', "ouvert"}}, true, "сохранять"_w1251},
      {{{'V', "Laissez"}, {'T', "le"}, {'N', "fichier"}, {'A', "vide"}}, true, "сохранять"_w1251},
      {{{'V', "Garder"}, {'T', "le"}, {'N', "nom"}, {'A', "existant"}}, false, "сохранять"_w1251},
      {{{'V', "rend"}, {'T', "le"}, {'N', "texte"}, {'A', "illisible"}}, true, "сделать"_w1251},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence(c.words);
    std::strcpy(p.W(1)->tran_buf, "сохранять"_w1251);
    p.W(1)->tran = p.W(1)->tran_buf;
    EXPECT_EQ(p.FrReadMakeAdjective(1), c.reads) << p.ViewTexts();
    EXPECT_EQ(p.Tran(1), c.verb) << p.ViewTexts();
  }
}

}  // namespace

// A participle after "N1 de N2" describes N2 only where its ending fits N2
// and not N1; where both fit, or neither, or no "de" joins the nouns, it
// describes N1 (or the clause's own noun).
TEST(FrRuSecondNoun, ParticipleEndingChoosesTheNoun) {
  struct Case {
    const char* why;
    std::initializer_list<TestWord> words;
    unsigned char gender1, number1, gender2, number2;
    bool second;
  };
  const Case cases[] = {
      {"plural fits the plural files only", {{'N', "liste"}, {'T', "des"}, {'N', "fichiers"}, {'E', "ouverts"}}, 2, 0, 1, 1,
       true},
      {"masculine fits the masculine text only", {{'N', "couleur"}, {'P', "du"}, {'N', "texte"}, {'E', "affiché"_w1252}},
       2, 0, 1, 0, true},
      {"both fit: the first noun", {{'N', "nom"}, {'P', "du"}, {'N', "fichier"}, {'E', "utilisé"_w1252}}, 1, 0, 1, 0,
       false},
      {"both feminine, an article between", {{'N', "taille"}, {'P', "de"}, {'T', "la"}, {'N', "police"},
       {'E', "utilisée"_w1252}}, 2, 0, 2, 0, false},
      {"fits neither", {{'N', "nom"}, {'P', "du"}, {'N', "fichier"}, {'E', "utilisées"_w1252}}, 1, 0, 1, 0, false},
      {"no de: an object after its verb", {{'V', "affecte"}, {'T', "la"}, {'N', "langue"}, {'E', "utilisée"_w1252}}, 0,
       0, 2, 0, false},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence(c.words);
    const int n = static_cast<int>(c.words.size());
    const int n2 = n - 1;
    p.W(1)->agr[kAgrGender] = c.gender1;
    p.W(1)->agr[kAgrNumber] = c.number1;
    p.W(n2)->agr[kAgrGender] = c.gender2;
    p.W(n2)->agr[kAgrNumber] = c.number2;
    EXPECT_EQ(p.DescribesTheLastNoun(n), c.second) << c.why;
  }
}

// The place after a participle goes with the verb of moving before its noun
// only where nothing else claims it.
TEST(FrRuPlaceOfMoving, GoesToTheVerbBeforeTheNoun) {
  struct Case {
    const char* why;
    std::initializer_list<TestWord> words;
    int participle;
    bool verb;
  };
  const Case cases[] = {
      {"moved into the bin", {{'V', "Déplacez"_w1252}, {'T', "les"}, {'N', "messages"}, {'E', "sélectionnés"_w1252},
       {'P', "dans"}, {'T', "la"}, {'N', "corbeille"}}, 4, true},
      {"sent to the server", {{'V', "Envoyez"}, {'T', "les"}, {'N', "fichiers"}, {'E', "choisis"}, {'P', "vers"},
       {'T', "le"}, {'N', "serveur"}}, 4, true},
      {"an object without its article", {{'V', "Copiez"}, {'N', "messages"}, {'E', "lus"}, {'P', "dans"},
       {'N', "dossier"}}, 3, true},
      {"the verb does not move the thing", {{'V', "Supprimez"}, {'T', "les"}, {'N', "messages"},
       {'E', "sélectionnés"_w1252}, {'P', "dans"}, {'T', "la"}, {'N', "liste"}}, 4, false},
      {"the participle moves it itself", {{'V', "Déplacez"_w1252}, {'T', "les"}, {'N', "fichiers"}, {'E', "copiés"_w1252},
       {'P', "dans"}, {'T', "le"}, {'N', "dossier"}}, 4, false},
      {"the verb's own place comes later", {{'V', "Déplacez"_w1252}, {'T', "les"}, {'N', "fichiers"},
       {'E', "enregistrés"_w1252}, {'P', "dans"}, {'T', "le"}, {'N', "dossier"}, {'P', "vers"}, {'T', "la"},
       {'N', "corbeille"}}, 4, false},
      {"no place of going", {{'V', "Déplacez"_w1252}, {'T', "les"}, {'N', "fichiers"}, {'E', "créés"_w1252},
       {'P', "par"}, {'T', "le"}, {'N', "programme"}}, 4, false},
      {"no verb before the noun", {{'T', "Les"}, {'N', "fichiers"}, {'E', "sélectionnés"_w1252}, {'P', "dans"},
       {'T', "le"}, {'N', "dossier"}}, 3, false},
  };
  for (const Case& c : cases) {
    FrRu p;
    p.Sentence(c.words);
    EXPECT_EQ(p.PlaceGoesToTheVerb(c.participle), c.verb) << c.why;
  }
  // A word joined to the participle (non before lus) stands between it and
  // its noun until the sentence is rebuilt.
  FrRu p;
  p.Sentence({{'V', "Déplacez"_w1252}, {'T', "les"}, {'N', "messages"}, {'D', "non"}, {'E', "lus"}, {'P', "dans"},
              {'T', "la"}, {'N', "corbeille"}});
  p.W(4)->cls = static_cast<char>(zq::cls::kDeleted);
  EXPECT_TRUE(p.PlaceGoesToTheVerb(5));
}
