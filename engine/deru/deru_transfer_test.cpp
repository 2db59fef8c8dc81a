// The German to Russian transfer passes: each case of the pre-transfer and
// post-transfer tables through the rule loop on a small sentence, the
// "fem" label across sentences, and the pairing of link letters.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "engine/core/subject_labels.h"
#include "engine/deru/testing/deru_fixture.h"

using namespace zq::literals;
using namespace zq::enru;
using zq::testing::DeRuParserOn;
using zq::testing::kDeCls;
using namespace zq::names;

namespace {

std::span<const RuleRow> Row(std::span<const RuleRow> rows, int n) { return rows.subspan(n, 1); }

TEST(DeRuPreTransfer, WordTables) {
  // The subject after a sentence-opening S loses its case.
  DeRuParserOn p;
  p.Sentence({{'S', "das"}, {'V', "ist"}});
  p.W(1).agr[zq::kAgrCase] = 4;
  p.PreTable(1, Row(zq::deru::kPreTran1Rows, 0));
  EXPECT_EQ(p.W(1).agr[zq::kAgrCase], 0);

  // A reflexive pronoun that the entry does without goes; the modal keeps
  // a mark of it.
  DeRuParserOn r;
  r.Sentence({{'U', "lässt"_w1252}, {'R', "sich"}, {'V', "machen"}});
  Set(&r.W(2), src::kFlagSmallN);
  r.PreTable(1, Row(zq::deru::kPreTran1Rows, 1));
  EXPECT_EQ(r.ClassString(), "*UV*");
  EXPECT_EQ(r.W(1).agr[kAgrShort], 1);
  DeRuParserOn kept;
  kept.Sentence({{'U', "lässt"_w1252}, {'R', "sich"}, {'V', "machen"}});
  kept.PreTable(1, Row(zq::deru::kPreTran1Rows, 1));
  EXPECT_EQ(kept.ClassString(), "*URV*");

  // "sie" before a plural verb without a person: the plural reading.
  DeRuParserOn s;
  s.Sentence({{'R', "sie"}, {'V', "kommen"}});
  s.W(2).agr[zq::kAgrNumber] = 1;
  s.PreTable(3, Row(zq::deru::kPreTran3Rows, 1));
  EXPECT_EQ(s.W(1).feat, '3');
  EXPECT_EQ(s.W(1).agr[zq::kAgrNumber], 1);

  // A preposition whose entry names a place noun governs the prepositional
  // case.
  DeRuParserOn prep;
  prep.Sentence({{'P', "in"}, {'N', "Stadt"}});
  prep.W(1).src_gram.w[6] = "ж"_c1251;
  Set(&prep.W(2), sem::kTime);
  prep.PreTable(3, Row(zq::deru::kPreTran3Rows, 3));
  EXPECT_EQ(prep.W(1).agr[zq::kAgrCase], 0x20);
}

// "fem" counted for an article before a noun makes a first-person singular
// pronoun feminine, also in a later sentence; without it nothing changes.
TEST(DeRuPreTransfer, FemLabelAcrossSentences) {
  DeRuParserOn p;
  p.Sentence({{'R', "ich"}});
  p.W(1).agr[zq::kAgrPerson] = 1;
  p.PreTable(3, Row(zq::deru::kPreTran3Rows, 2));
  EXPECT_EQ(p.W(1).agr[zq::kAgrGender], 0);

  DeRuParserOn q;
  q.Sentence({{'O', "meine"}, {'N', "Mutter"}});
  Set(&q.W(1), src::kPossessive);
  q.PreTable(3, Row(zq::deru::kPreTran3Rows, 0));
  EXPECT_EQ(q.W(2).feat, 'm');
  // The next sentence of the same engine.
  clrtrans(q.Queue());
  q.Sentence({{'R', "ich"}});
  q.W(1).agr[zq::kAgrPerson] = 1;
  q.PreTable(3, Row(zq::deru::kPreTran3Rows, 2));
  EXPECT_EQ(q.W(1).agr[zq::kAgrGender], 2);
}

TEST(DeRuPreTransfer, GroupTable) {
  // ";N V;": the verb group before its subject.
  DeRuParserOn p;
  p.Sentence({{';', ","}, {'N', "Hund"}, {'V', "schläft"_w1252}, {';', ","}});
  p.PreTable(2, Row(zq::deru::kPreTran2Rows, 0));
  EXPECT_EQ(p.ViewTexts(), "<s> , schläft Hund , </s>"_w1252);

  // After a т word that the entry marks, the verb group and what follows
  // it up to the clause end move before the noun group.
  DeRuParserOn t;
  t.Sentence({{kDeCls<"т">, "wo"}, {'N', "Hund"}, {'V', "schläft"_w1252}, {'b', "gern"}, {';', ","}});
  Set(&t.W(1), src::kFlagSmallS);
  t.PreTable(2, Row(zq::deru::kPreTran2Rows, 1));
  EXPECT_EQ(t.ViewTexts(), "<s> wo schläft gern Hund , </s>"_w1252);

  // A т word between a sentence-opening noun and its verb that the entry
  // marks reads as L.
  DeRuParserOn l;
  l.Sentence({{'N', "Hund"}, {kDeCls<"т">, "der"}, {'V', "bellt"}});
  Set(&l.W(2), src::kFlagSmallS);
  l.PreTable(2, Row(zq::deru::kPreTran2Rows, 3));
  EXPECT_EQ(l.ClassString(), "*NLV*");

  // A З participle with a person of its own is a short form, else a verb.
  struct Case {
    bool adjectival;
    unsigned char person;
    char next;
    char cls;
  } cases[] = {{true, 3, 'N', 'v'}, {true, 0, 'N', 'V'}, {false, 3, 'N', 'V'}, {true, 3, 'P', 'V'}};
  for (const Case& c : cases) {
    DeRuParserOn z;
    z.Sentence({{kDeCls<"З">, "gebaut"}, {c.next, "x"}});
    in_word& w = z.W(1);
    if (c.adjectival) Set(&w, src::kFlagSmallS);
    w.agr[zq::kAgrPerson] = c.person;
    w.agr[zq::kAgrFlags] = 9;
    w.mark2 = 'X';
    z.PreTable(2, Row(zq::deru::kPreTran2Rows, 2));
    EXPECT_EQ(z.ClassString()[1], c.cls);
    EXPECT_TRUE(Has(&z.W(1), src::kPassive));
    if (c.cls == 'v') {
      EXPECT_EQ(w.agr[zq::kAgrFlags], 0);
      EXPECT_EQ(w.mark2, 0);
      EXPECT_EQ(w.agr[zq::kAgrNumber], 1);
    }
  }
}

// Post-transfer: the modal U before a verb becomes a verb when its entry
// says so; the V group moves to its noun; an S opening a sentence.
TEST(DeRuPostTransfer, GroupTable) {
  DeRuParserOn p;
  p.Sentence({{'U', "lässt"_w1252}, {'V', "machen"}});
  Set(&p.W(1), src::kGovernsInfinitive);
  p.W(1).entry_cls = 'U';
  p.DePostTransferTable();
  EXPECT_EQ(p.ClassString(), "*VV*");
  EXPECT_EQ(p.W(2).agr[zq::kAgrAspect], 1);

  DeRuParserOn m;
  m.Sentence({{'N', "Hund"}, {'P', "mit"}, {'V', "spielt"}});
  m.DePostTransferTable();
  EXPECT_EQ(m.ViewTexts(), "<s> Hund spielt mit </s>");

  // A verb whose translation names its own government gives up the German
  // case; one whose translation names none keeps it.
  DeRuParserOn v;
  v.Sentence({{'V', "danken", "[V]благодарить"_w1251}, {'V', "helfen", "помогать"_w1251}});
  for (int k : {1, 2}) {
    v.W(k).agr[zq::kAgrCase] = 4;
    Set(&v.W(k), src::kAnimate);
    Set(&v.W(k), sem::kFlag1);
  }
  v.DePostTransferTable();
  EXPECT_EQ(v.W(1).agr[zq::kAgrCase], 0);
  EXPECT_EQ(v.W(2).agr[zq::kAgrCase], 4);
  EXPECT_EQ(v.W(1).feat, '1');
}

// A word with a capital link letter takes the value of the word with the
// small letter: the nearer one, but a partner on the left at any distance
// wins over a nearer one on the right.
TEST(DeRuPostTransfer, LinkLetters) {
  struct Case {
    const char* what;
    const char* letters;  // one per word, '.' for none
    int word;             // the referring word (1-based)
    int partner;          // whose value it takes; 0 for none
  } cases[] = {
      {"left neighbour", "aA..", 2, 1},
      {"right neighbour", ".Aa.", 2, 3},
      {"left far beats right near", "a.Aa", 3, 1},
      {"right far when none left", ".A.a", 2, 4},
      {"no partner", ".A.b", 2, 0},
      {"lower case starts nothing", ".a.a", 0, 0},
  };
  for (const Case& c : cases) {
    DeRuParserOn p;
    p.Classes("NNNN");
    for (int k = 0; k < 4; ++k) {
      in_word& w = p.W(k + 1);
      w.tran_mark = c.letters[k] == '.' ? 0 : static_cast<unsigned char>(c.letters[k]);
      w.tran_mark2 = static_cast<unsigned char>(10 + k + 1);
    }
    p.DePairLinkLetters();
    if (c.partner != 0) {
      EXPECT_TRUE(Has(&p.W(c.word), sem::kSenseCode)) << c.what;
      EXPECT_TRUE(Has(&p.W(c.partner), sem::kSenseCode)) << c.what;
    } else {
      for (int k = 1; k <= 4; ++k) EXPECT_FALSE(Has(&p.W(k), sem::kSenseCode)) << c.what << " word " << k;
    }
    if (c.word != 0) {
      EXPECT_EQ(p.W(c.word).tran_mark2, c.partner != 0 ? 10 + c.partner : 10 + c.word) << c.what;
    }
  }
}

}  // namespace

namespace {

// The classes and the preposition cases that the pre-transfer leaves.
struct PreTransferRun {
  DeRuParserOn p;
  explicit PreTransferRun(std::initializer_list<zq::testing::TestWord> words) {
    p.Sentence(words);
    for (int k = 1; k <= static_cast<int>(words.size()); ++k)
      if (p.W(k).cls == 'D') p.W(k).entry_cls = 'A';
    p.PreTransfer();
  }
};

// An uninflected adjective after sein that nothing follows is predicative,
// and so is one joined to it, or one before what is said of it (nur dem
// Administrator); before a noun it is attributive; after werden, or before
// a verb, it stays an adverb.
TEST(DeRuPreTransfer, AdjectiveReadingsAfterSeinAndBeforeANoun) {
  struct Case {
    std::initializer_list<zq::testing::TestWord> words;
    int at;
    char cls;
  };
  const Case cases[] = {
      {{{'N', "Laufwerk"}, {'X', "ist"}, {'D', "voll"}}, 3, 'A'},
      {{{'N', "Abbild"}, {'X', "war"}, {'D', "gut"}, {'C', "und"}, {'D', "klein"}}, 3, 'A'},
      {{{'N', "Laufwerk"}, {'X', "wird"}, {'D', "voll"}}, 3, 'D'},
      {{{'N', "Laufwerk"}, {'X', "ist"}, {'D', "voll"}, {'V', "gelaufen"}}, 3, 'D'},
      {{{'N', "Abbild"}, {'X', "ist"}, {'D', "leer"}, {'C', "oder"}, {'D', "klein"}}, 5, 'A'},
      {{{'N', "Option"}, {'X', "ist"}, {'D', "frei"}, {'D', "nur"}, {'T', "dem"}, {'N', "Administrator"}}, 3, 'A'},
      {{{'D', "alle"}, {'N', "Dateien"}, {'V', "auswählen"_w1252}}, 1, 'A'},
  };
  for (const Case& c : cases) {
    PreTransferRun r(c.words);
    EXPECT_EQ(r.p.W(c.at).cls, c.cls) << r.p.W(c.at).text << " in " << r.p.ClassString();
  }
}

// A preposition takes the case of its Russian preposition; в and на the
// accusative after an accusative article and the prepositional otherwise;
// a Russian preposition the table does not hold gives none; one of several
// words governs by its last; a case already set stays.
TEST(DeRuPreTransfer, PrepositionCaseFromItsRussianPreposition) {
  struct Case {
    const char* prep;
    const char* tran;
    const char* article;
    unsigned char cases;
  };
  const Case cases[] = {
      {"auf", "на"_w1251, "die", 8},   {"auf", "на"_w1251, "dem", 0x20}, {"in", "в"_w1251, "den", 8},
      {"für", "для"_w1251, "die", 2},  {"mit", "с"_w1251, "dem", 0x10},  {"zu", "к"_w1251, "der", 4},
      {"über", "о"_w1251, "die", 0x20}, {"ins", "в"_w1251, "", 8},       {"bei", "при"_w1251, "der", 0x20},
      {"wegen", "из-за"_w1251, "der", 2}, {"um", "вокруг"_w1251, "den", 0},
      // Several words govern by their last, up to another part of speech.
      {"mit Hilfe", "с помощью"_w1251, "der", 2}, {"während"_w1252, "во времяNв то время как"_w1251, "der", 2},
      {"in der Nähe von"_w1252, "недалеко от"_w1251, "der", 2},
  };
  for (const Case& c : cases) {
    DeRuParserOn p;
    if (c.article[0] != '\0')
      p.Sentence({{'P', c.prep, c.tran}, {'T', c.article}, {'N', "Tisch"}});
    else
      p.Sentence({{'P', c.prep, c.tran}, {'N', "Tisch"}});
    p.PreTransfer();
    EXPECT_EQ(p.W(1).agr[zq::kAgrCase], c.cases) << c.prep << " " << c.article;
  }
  DeRuParserOn kept;
  kept.Sentence({{'P', "auf", "на"_w1251}, {'T', "dem"}, {'N', "Tisch"}});
  kept.W(1).agr[zq::kAgrCase] = 4;
  kept.PreTransfer();
  EXPECT_EQ(kept.W(1).agr[zq::kAgrCase], 4);
}

// The с of seit and ab names the point something starts from, with the
// genitive, where mit's is with and the instrumental; seit before a span of
// time (an indefinite article or a number and a noun of time) is уже and
// the accusative, how long a state has lasted.
TEST(DeRuPreTransfer, PointAndSpanOfSeit) {
  struct Case {
    const char* prep;
    char countCls;
    const char* count;
    const char* noun;
    unsigned char cases;
    const char* tran;
  };
  const Case cases[] = {
      {"seit", 'T', "dem", "Start", 2, "с"_w1251},     {"Seit", 'T', "der", "Installation", 2, "с"_w1251},
      {"ab", 'T', "dem", "Start", 2, "с"_w1251},       {"mit", 'T', "dem", "Start", 0x10, "с"_w1251},
      {"seit", 'T', "einem", "Jahr", 8, "уже"_w1251},  {"seit", 'Q', "zwei", "Tagen", 8, "уже"_w1251},
      {"seit", 'T', "einer", "Stunde", 8, "уже"_w1251}, {"seit", 'T', "dem", "Jahr", 2, "с"_w1251},
      {"seit", 'T', "einem", "Fehler", 2, "с"_w1251},  {"mit", 'T', "einem", "Jahr", 0x10, "с"_w1251},
  };
  for (const Case& c : cases) {
    DeRuParserOn p;
    p.Sentence({{'P', c.prep, "с"_w1251}, {c.countCls, c.count}, {'N', c.noun}});
    p.PreTransfer();
    const std::string what = std::string(c.prep) + " " + c.count + " " + c.noun;
    EXPECT_EQ(p.W(1).agr[zq::kAgrCase], c.cases) << what;
    EXPECT_STREQ(p.W(1).tran, c.tran) << what;
  }
}

// A dictionary phrase of a noun and an infinitive loses the noun's person;
// one that ends in a finite form keeps it.
TEST(DeRuPreTransfer, PhraseOfNounAndInfinitiveHasNoPerson) {
  for (const char* text : {"Datei speichern", "Datei speichert"}) {
    DeRuParserOn p;
    p.Sentence({{'V', text, "сохранить файл"_w1251}});
    p.W(1).mark = 'w';
    p.W(1).agr[zq::kAgrPerson] = 3;
    p.PreTransfer();
    EXPECT_EQ(p.W(1).agr[zq::kAgrPerson], text[std::strlen(text) - 1] == 'n' ? 0 : 3) << text;
  }
}

// A question that opens with its verb and a pronoun after it asks with the
// pronoun first; a statement, or a verb that has its person, stays.
TEST(DeRuPreTransfer, QuestionOpeningWithItsVerbPutsThePronounFirst) {
  struct Case {
    short mark;
    unsigned char verbPerson;
    const char* order;
  };
  for (const Case& c : {Case{'?', 0, "*RYV*"}, Case{'.', 0, "*YRV*"}, Case{'?', 2, "*YRV*"}}) {
    DeRuParserOn p;
    p.Sentence({{'Y', "Können"}, {'R', "Sie"}, {'V', "helfen"}});
    p.sentence_mark = c.mark;
    p.W(1).agr[zq::kAgrPerson] = c.verbPerson;
    p.W(2).agr[zq::kAgrPerson] = 2;
    p.PreTransfer();
    EXPECT_EQ(p.ClassString(), c.order) << char(c.mark) << " " << int(c.verbPerson);
  }
}

}  // namespace
