/*
 * Checks how FixEuphony adapts neighbouring translations to each other in sentences going into
 * Russian, German, French and English. The tests build a sentence from a class, a source text and
 * a translation per word, set by hand the fields a rule reads (number, case, mark, state, prefix),
 * run the pass and compare the result. Results appear in two places: the word's own translation,
 * read through Tran, and prefix_tran, the text put in front of a word. Numbering of the given
 * words starts at 1, because a sentence also holds its two bounds.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "engine/rude/rude_parser.h"
#include "engine/ruen/ruen_parser.h"
#include "engine/rufr/rufr_parser.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::literals;
using zq::testing::ParserOn;

namespace {

// number and cases are put on the second word, not on the preposition. They decide the result in
// the rows with весь; elsewhere they stay 0 and the letters decide.
struct RussianCase {
  const char* what;
  const char* prep;
  char cls;
  const char* next;
  unsigned char number, cases;
  const char* expected;
};

// The added о depends on both the preposition and the opening letters: с becomes со before
// "стола", while в stays в before "спорте". A preposition that already has the letter must not get
// it twice, and the class of the next word counts too, so с before the verb "стоять" stays.
TEST(Euphony, RussianPrepositions) {
  const RussianCase cases[] = {
      {"с before ст", "с"_w1251, 'N', "стола"_w1251, 0, 0, "со"_w1251},
      {"с before зн", "с"_w1251, 'N', "знанием"_w1251, 0, 0, "со"_w1251},
      {"с before a plain consonant", "с"_w1251, 'N', "домом"_w1251, 0, 0, "с"_w1251},
      {"в before вт", "в"_w1251, 'N', "втором"_w1251, 0, 0, "во"_w1251},
      {"к before вн", "к"_w1251, 'A', "внешнему"_w1251, 0, 0, "ко"_w1251},
      {"в before сп", "в"_w1251, 'N', "спорте"_w1251, 0, 0, "в"_w1251},
      {"о before а", "о"_w1251, 'N', "армии"_w1251, 0, 0, "об"_w1251},
      {"о before э", "о"_w1251, 'M', "этом"_w1251, 0, 0, "об"_w1251},
      {"о before a consonant", "о"_w1251, 'N', "доме"_w1251, 0, 0, "о"_w1251},
      {"с before весь, singular", "с"_w1251, 'O', "весь"_w1251, 0, 1, "с"_w1251},
      {"с before весь, plural", "с"_w1251, 'O', "весь"_w1251, 1, 0, "со"_w1251},
      {"в before весь, prepositional", "в"_w1251, 'O', "весь"_w1251, 0, 0x20, "во"_w1251},
      {"к before весь, plural", "к"_w1251, 'O', "весь"_w1251, 1, 0, "ко"_w1251},
      {"the added letter is there already", "со"_w1251, 'N', "стола"_w1251, 0, 0, "со"_w1251},
      {"not before a verb", "с"_w1251, 'V', "стоять"_w1251, 0, 0, "с"_w1251},
  };
  for (const RussianCase& c : cases) {
    ParserOn<CToRuParser> p;
    p.Sentence({{'P', "p", c.prep}, {c.cls, "x", c.next}});
    // The translation is still the base form весь here, so its letters don't show which form will
    // follow. Number 1 turns с into со and к into ко, and case bit 0x20 turns в into во, while с
    // with number 0 and case 1 stays as it is.
    p.words[2]->agr[zq::kAgrNumber] = c.number;
    p.words[2]->agr[zq::kAgrCase] = c.cases;
    p.FixEuphony();
    EXPECT_EQ(p.Tran(1), c.expected) << c.what;
    EXPECT_EQ(p.Tran(2), c.next) << c.what;
  }
}

// The article has an empty translation, so в must look past word 2 to "втором" and become во. The
// second preposition checks that the pass goes on after its first change.
TEST(Euphony, RussianPrepositionBeforeArticlesAndTwice) {
  ParserOn<CToRuParser> p;
  p.Sentence({{'P', "in", "в"_w1251}, {'T', "the", ""}, {'A', "second", "втором"_w1251},
              {'P', "with", "с"_w1251}, {'N', "table", "столом"_w1251}});
  p.FixEuphony();
  EXPECT_EQ(p.Tran(1), "во"_w1251);
  EXPECT_EQ(p.Tran(4), "со"_w1251);
}

// An empty sentence still has two words, its bounds. The pass must cope with having no pair to
// look at and must leave the count alone.
TEST(Euphony, OnlyTheBoundsRunNoRule) {
  ParserOn<CToRuParser> p;
  p.Sentence({});
  p.FixEuphony();
  EXPECT_EQ(p.word_count, 2);
}

// expectedB has two uses: the contraction tests compare it with the second word's translation, the
// article elision test with the second word's prefix_tran.
struct PairCase {
  const char* a;
  char bCls;
  const char* b;
  const char* expectedA;
  const char* expectedB;
};

// A contraction is written into the preposition and the article's translation is emptied: "von"
// and "dem" give "vom" and "". The pair has to be a known one, so "von das" stays, and the second
// word has to be of class T, so "in" before a noun spelled "dem" stays.
TEST(Euphony, GermanContractions) {
  const PairCase cases[] = {
      {"von", 'T', "dem", "vom", ""},   {"an", 'T', "dem", "am", ""},   {"in", 'T', "dem", "im", ""},
      {"bei", 'T', "dem", "beim", ""}, {"zu", 'T', "dem", "zum", ""},  {"an", 'T', "das", "ans", ""},
      {"auf", 'T', "das", "auf", "das"}, {"in", 'T', "das", "ins", ""},  {"mit", 'T', "dem", "mit", "dem"},
      {"von", 'T', "das", "von", "das"}, {"in", 'N', "dem", "in", "dem"},
  };
  for (const PairCase& c : cases) {
    ParserOn<CRuDeParser> p;
    p.Sentence({{'P', "p", c.a}, {c.bCls, "t", c.b}, {'N', "n", "Haus"}});
    p.FixEuphony();
    EXPECT_EQ(p.Tran(1), c.expectedA) << c.a << " " << c.b;
    EXPECT_EQ(p.Tran(2), c.expectedB) << c.a << " " << c.b;
  }
}

// The emptied article keeps its place in the sentence, so the second pair is still words 4 and 5
// after the first has been contracted.
TEST(Euphony, GermanTreatsEveryPair) {
  ParserOn<CRuDeParser> p;
  p.Sentence({{'P', "p", "von"}, {'T', "t", "dem"}, {'N', "n", "Haus"}, {'P', "p", "zu"}, {'T', "t", "dem"},
              {'N', "n", "Garten"}});
  p.FixEuphony();
  EXPECT_EQ(p.Tran(1), "vom");
  EXPECT_EQ(p.Tran(4), "zum");
  EXPECT_EQ(p.Tran(2), "");
  EXPECT_EQ(p.Tran(5), "");
}

// The rule works on the end of the preposition's translation, so longer ones contract too: "lors
// de" with "le" gives "lors du". The article "la" contracts with neither "de" nor "à".
TEST(Euphony, FrenchContractions) {
  const PairCase cases[] = {
      {"de", 'T', "le", "du", ""},         {"de", 'T', "les", "des", ""}, {"à"_w1252, 'T', "le", "au", ""},
      {"à"_w1252, 'T', "les", "aux", ""}, {"de", 'T', "la", "de", "la"},  {"pour", 'T', "le", "pour", "le"},
      {"lors de", 'T', "le", "lors du", ""}, {"jusqu'à"_w1252, 'T', "le", "jusqu'au", ""},
      {"jusqu'à"_w1252, 'T', "la", "jusqu'à"_w1252, "la"},
  };
  for (const PairCase& c : cases) {
    ParserOn<CRuFrParser> p;
    p.Sentence({{'P', "p", c.a}, {c.bCls, "t", c.b}, {'V', "n", "venir"}});
    p.FixEuphony();
    EXPECT_EQ(p.Tran(1), c.expectedA) << c.a << " " << c.b;
    EXPECT_EQ(p.Tran(2), c.expectedB) << c.a << " " << c.b;
  }
}

// An elided article is emptied and "l'" goes to the prefix of the next word, whose translation
// keeps its spelling. An accented vowel counts, as in "été"; "les" is not elided even before
// "amis".
TEST(Euphony, FrenchElision) {
  const PairCase cases[] = {
      {"la", 'N', "histoire", "", "l'"},  {"le", 'A', "ancien", "", "l'"}, {"le", 'N', "été"_w1252, "", "l'"},
      {"la", 'N', "maison", "la", ""},    {"les", 'N', "amis", "les", ""},
  };
  for (const PairCase& c : cases) {
    ParserOn<CRuFrParser> p;
    p.Sentence({{'T', "t", c.a}, {c.bCls, "n", c.b}});
    p.FixEuphony();
    EXPECT_EQ(p.Tran(1), c.expectedA) << c.a << " " << c.b;
    EXPECT_STREQ(p.words[2]->prefix_tran, c.expectedB) << c.a << " " << c.b;
    EXPECT_EQ(p.Tran(2), c.b);
  }
}

// With mark 'w' on the first word, "près de" loses its "de" and the "d'" is put into the next
// word's text field, not into its translation or prefix. Words 3 and 4 repeat the pair without the
// mark and must stay unchanged.
TEST(Euphony, FrenchDeBeforeAVowel) {
  ParserOn<CRuFrParser> p;
  p.Sentence({{'P', "p", "près de"_w1252}, {'N', "amie", "amie"}, {'P', "q", "près de"_w1252}, {'N', "amie", "amie"}});
  p.words[1]->mark = 'w';
  p.FixEuphony();
  EXPECT_EQ(p.Tran(1), "près"_w1252);
  EXPECT_EQ(p.Tran(2), "amie");
  EXPECT_STREQ(p.words[2]->text, "d'amie");
  EXPECT_EQ(p.Tran(3), "près de"_w1252) << "only a word combination";
  EXPECT_STREQ(p.words[4]->text, "amie");
}

TEST(Euphony, FrenchPronounAndNegationElidedBeforeAVowel) {
  // Je n'ai pas enregistré, C'est; a consonant or another word keeps its vowel.
  struct Case {
    char aCls;
    const char* a;
    const char* b;
    const char* expectedA;
    const char* expectedPrefix;
  } cases[] = {
      {'K', "ne", "ai", "", "n'"},       {'R', "je", "enregistrerai", "", "j'"}, {'R', "ce", "est", "", "c'"},
      {'K', "ne", "travaillait", "ne", ""}, {'R', "je", "lis", "je", ""},          {'R', "il", "a", "il", ""},
  };
  // The shortened form moves to the verb's prefix and the first word is left empty: "ne" and "ai"
  // give "" and "n'". The row with "il" shows that a vowel after a pronoun is not enough by
  // itself.
  for (const Case& c : cases) {
    ParserOn<CRuFrParser> p;
    p.Sentence({{c.aCls, "a", c.a}, {'V', "v", c.b}});
    p.FixEuphony();
    EXPECT_EQ(p.Tran(1), c.expectedA) << c.a << " " << c.b;
    EXPECT_STREQ(p.words[2]->prefix_tran, c.expectedPrefix) << c.a << " " << c.b;
  }
}

// A source text with no room for the elision keeps the whole form, and
// nothing of the pair changes.
TEST(Euphony, FrenchElisionThatDoesNotFitChangesNothing) {
  ParserOn<CRuFrParser> p;
  // With "d'" the 78 letters would make 80 characters, which is one too many. The room has to be
  // known before "près de" is cut, or the "de" would be lost from both words.
  std::string longWord(78, 'a');
  p.Sentence({{'P', "p", "près de"_w1252}, {'N', longWord.c_str(), "ami"}});
  p.words[1]->mark = 'w';
  p.FixEuphony();
  EXPECT_EQ(p.Tran(1), "près de"_w1252);
  EXPECT_EQ(std::string(p.words[2]->text), longWord);
  EXPECT_EQ(p.Tran(2), "ami");

  ParserOn<CRuFrParser> fits;
  // With "d'" the 77 letters make 79 characters, the longest result that still fits.
  std::string fitting(77, 'a');
  fits.Sentence({{'P', "p", "près de"_w1252}, {'N', fitting.c_str(), "ami"}});
  fits.words[1]->mark = 'w';
  fits.FixEuphony();
  EXPECT_EQ(std::string(fits.words[2]->text), "d'" + fitting);
}

// The elision settled again over the words as written: inside a phrase
// entry, after a prefix text and across two words, never before an
// aspirate h, across a comma or before a word written as its source.
TEST(Euphony, FrenchElisionOverTheWrittenWords) {
  // A prefix is written before its word, so it takes part on both sides. The prefix "lors " of an
  // elided "de" moves on to give "lors d'", and "de " in front of "interface" becomes "d'" without
  // its space.
  struct Case {
    const char* what;
    char aCls;
    const char* a;
    const char* aPrefix;
    char bCls;
    const char* b;
    const char* bPrefix;
    const char* expectedA;
    const char* expectedBPrefix;
    const char* expectedB;
  } cases[] = {
      {"inside a phrase entry", 'N', "nom de utilisateur", "", 'D', "ici", "", "nom d'utilisateur", "", "ici"},
      {"the phrase ends in de", 'N', "écran de"_w1252, "", 'N', "entrée"_w1252, "", "écran"_w1252, "d'", "entrée"_w1252},
      {"de alone", 'P', "de", "", 'N', "application", "", "", "d'", "application"},
      {"de alone, its prefix kept", 'P', "de", "lors ", 'N', "ouverture", "", "", "lors d'", "ouverture"},
      {"after a prefix text", 'V', "charger", "", 'N', "interface", "de ", "charger", "d'", "interface"},
      {"que before il", 'C', "que", "", 'R', "il", "", "", "qu'", "il"},
      {"si before il", 'C', "si", "", 'R', "il", "", "", "s'", "il"},
      {"si before elle", 'C', "si", "", 'R', "elle", "", "si", "", "elle"},
      {"a mute h", 'P', "de", "", 'N', "hôte"_w1252, "", "", "d'", "hôte"_w1252},
      {"an aspirate h", 'T', "la", "", 'N', "hauteur", "", "la", "", "hauteur"},
      {"ce before a noun", 'O', "ce", "", 'N', "objet", "", "cet", "", "objet"},
      {"a consonant", 'P', "de", "", 'N', "fichier", "", "de", "", "fichier"},
      {"a word in -de", 'N', "code", "", 'N', "erreur", "", "code", "", "erreur"},
  };
  for (const Case& c : cases) {
    ParserOn<CRuFrParser> p;
    p.Sentence({{c.aCls, "a", c.a}, {c.bCls, "b", c.b}});
    // Both words need the fixed state: a word without it counts as written in its source text, and
    // the elision would then not look at its translation.
    for (int k = 1; k <= 2; ++k) p.words[k]->state = zq::kStateFixed;
    strncpy0(p.words[1]->prefix_tran, c.aPrefix, kPrefixTranSize - 1);
    strncpy0(p.words[2]->prefix_tran, c.bPrefix, kPrefixTranSize - 1);
    p.FixEuphony();
    EXPECT_EQ(p.Tran(1), c.expectedA) << c.what;
    EXPECT_STREQ(p.words[2]->prefix_tran, c.expectedBPrefix) << c.what;
    EXPECT_EQ(p.Tran(2), c.expectedB) << c.what;
  }

  ParserOn<CRuFrParser> comma;
  comma.Sentence({{'N', "a", "nom de"}, {',', ","}, {'N', "b", "utilisateur"}});
  // The comma gets the fixed state as well, so that it is the delimiter itself that keeps "nom de"
  // whole, not a word in another state.
  for (in_word* w = first_word(comma.Queue()); w != nullptr; w = next_word(w)) {
    w->state = zq::kStateFixed;
    if (w->cls == ',') w->kind = zq::kDelimKind;
  }
  comma.FixEuphony();
  EXPECT_EQ(comma.Tran(1), "nom de");

  // The second word is left without the fixed state, so the vowel of its translation "utilisateur"
  // must not elide the "de" before it.
  ParserOn<CRuFrParser> unknown;
  unknown.Sentence({{'N', "a", "nom de"}, {'N', "b", "utilisateur"}});
  unknown.words[1]->state = zq::kStateFixed;
  unknown.FixEuphony();
  EXPECT_EQ(unknown.Tran(1), "nom de") << "the next word is written as its source";
}

// The indefinite plural before an adjective that goes before its noun.
TEST(Euphony, FrenchDesBeforeAnAdjectiveIsDe) {
  ParserOn<CRuFrParser> p;
  p.Sentence({{'T', "t", "des"}, {'A', "a", "bons"}, {'N', "n", "livres"}});
  p.FixEuphony();
  EXPECT_EQ(p.Tran(1), "de");
  // Two rules follow one another here: "des" becomes "de" before the adjective, and that "de" is
  // elided before "autres". The states are set because the elision goes by the words as written.
  ParserOn<CRuFrParser> q;
  q.Sentence({{'T', "t", "des"}, {'A', "a", "autres"}, {'N', "n", "livres"}});
  for (int k = 1; k <= 3; ++k) q.words[k]->state = zq::kStateFixed;
  q.FixEuphony();
  EXPECT_EQ(q.Tran(1), "");
  EXPECT_STREQ(q.words[2]->prefix_tran, "d'");
  ParserOn<CRuFrParser> noun;
  noun.Sentence({{'T', "t", "des"}, {'N', "n", "livres"}});
  noun.FixEuphony();
  EXPECT_EQ(noun.Tran(1), "des");
  // The negation is found at the end of the verb's translation, "lisons pas", and turns "des" into
  // "de" although no adjective follows.
  ParserOn<CRuFrParser> negated;
  negated.Sentence({{'V', "v", "lisons pas"}, {'T', "t", "des"}, {'N', "n", "livres"}});
  negated.FixEuphony();
  EXPECT_EQ(negated.Tran(2), "de");
  // jamais and plus stand in the place of pas.
  for (const char* adverb : {"jamais", "plus"}) {
    ParserOn<CRuFrParser> never;
    never.Sentence({{'V', "v", "lis"}, {'D', "d", adverb}, {'T', "t", "des"}, {'N', "n", "livres"}});
    never.FixEuphony();
    EXPECT_EQ(never.Tran(3), "de") << adverb;
  }
  // "souvent" stands where "jamais" and "plus" stood and leaves "des" alone, so the rule depends
  // on the adverb itself and not on its class.
  ParserOn<CRuFrParser> affirmed;
  affirmed.Sentence({{'V', "v", "lis"}, {'D', "d", "souvent"}, {'T', "t", "des"}, {'N', "n", "livres"}});
  affirmed.FixEuphony();
  EXPECT_EQ(affirmed.Tran(3), "des");
}

// A preposition and an article side by side, the pair that contracts in German and French, stay as
// they are in English.
TEST(Euphony, IntoEnglishNothing) {
  ParserOn<CRuEnParser> p;
  p.Sentence({{'P', "p", "in"}, {'T', "t", "the"}});
  p.FixEuphony();
  EXPECT_EQ(p.Tran(1), "in");
  EXPECT_EQ(p.Tran(2), "the");
}

}  // namespace
