// Tables 1 and 2 of the German first analysis: each hand-coded case through
// the rule loop on a small sentence, and the bounds that the cases keep.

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
using zq::testing::TestWord;
using namespace zq::names;

namespace {

constexpr char kName = kDeCls<"Й">;

// A word between noun and verb: the capital of its first letters decides.
TEST(DeRuSynt1, CapitalisationSettlesNounAndVerb) {
  struct Case {
    const char* text;
    bool adjectiveBit;
    char cls;
  } cases[] = {
      {"Laufen", false, 'N'},
      {"Übel"_w1252, false, 'N'},  // an accented capital counts
      {"laufen", false, 'V'},
      {"laufen", true, kDeCls<"Л">},  // the entry makes it a form of its own
      {"LAUFEN", true, 'V'},           // all capitals: no lower-case second letter
      {"ärgern"_w1252, false, 'V'},
  };
  for (const Case& c : cases) {
    DeRuParserOn p;
    p.Sentence({{'Z', c.text}});
    if (c.adjectiveBit) Set(&p.W(1), src::kAdjectiveReading);
    p.Table1(DeRuParserOn::Row1(6));
    EXPECT_EQ(p.ClassString(), std::string("*") + c.cls + "*") << c.text;
  }
}

// A modal whose infinitive closes the clause has the infinitive after
// itself, and a "nicht" before the infinitive denies the modal (Вы не
// можете открыть файл, not можете не открыть: may leave unopened). A clause
// whose last verb is finite, or has an auxiliary of its own, stays as it is.
TEST(DeRuSynt, ModalTakesItsClosingInfinitive) {
  struct Case {
    const char* what;
    std::initializer_list<TestWord> words;
    const char* after;
  } cases[] = {
      {"denied", {{'R', "Sie"}, {'Y', "sollen"}, {'T', "die"}, {'N', "Datei"}, {'K', "nicht"}, {'V', "speichern"}},
       "<s> Sie nicht sollen speichern die Datei </s>"},
      {"plain", {{'R', "Er"}, {'Y', "muss"}, {'T', "die"}, {'N', "Datei"}, {'V', "speichern"}},
       "<s> Er muss speichern die Datei </s>"},
      {"clause ends at the comma",
       {{'R', "Er"}, {'Y', "kann"}, {'N', "Text"}, {'V', "kopieren"}, {',', ","}, {'C', "wenn"}, {'R', "er"}, {'V', "will"}},
       "<s> Er kann kopieren Text , wenn er will </s>"},
      {"already next to it", {{'R', "Er"}, {'Y', "kann"}, {'V', "lesen"}}, "<s> Er kann lesen </s>"},
      {"a passive with werden", {{'N', "Text"}, {'Y', "kann"}, {'E', "kopiert"}, {'X', "werden"}},
       "<s> Text kann kopiert werden </s>"},
  };
  for (const Case& c : cases) {
    DeRuParserOn p;
    p.Sentence(c.words);
    p.DeReadModalInfinitive();
    EXPECT_EQ(p.ViewTexts(), c.after) << c.what;
  }
  // A finite verb at the end is no infinitive of the modal.
  DeRuParserOn finite;
  finite.Sentence({{'Y', "kann"}, {'N', "Text"}, {'V', "kopiert"}});
  finite.W(3).agr[zq::kAgrPerson] = 3;
  finite.DeReadModalInfinitive();
  EXPECT_EQ(finite.ViewTexts(), "<s> kann Text kopiert </s>");
}

// sie is she before a singular finite verb, and in small letters right
// after one, as a question opens (Hat sie ...?, Kann sie ...?); a plural
// verb leaves it they or you, and so does the polite Sie's capital.
TEST(DeRuSynt, SieAsShe) {
  struct Case {
    std::initializer_list<TestWord> words;
    int at;
    bool she;
  } cases[] = {
      {{{'R', "sie"}, {'X', "hat"}, {'N', "Datei"}}, 1, true},
      {{{'X', "Hat"}, {'R', "sie"}, {'N', "Datei"}}, 2, true},
      {{{'Y', "Kann"}, {'R', "sie"}, {'N', "Datei"}}, 2, true},
      {{{'D', "dann"}, {'V', "öffnet"_w1252}, {'R', "sie"}, {'N', "Datei"}}, 3, true},
      {{{'X', "Haben"}, {'R', "sie"}, {'N', "Datei"}}, 2, false},
      {{{'X', "Hat"}, {'R', "Sie"}, {'N', "Programm"}}, 2, false},
      {{{'N', "Datei"}, {'N', "Hat"}, {'R', "sie"}}, 3, false},
      {{{'V', "speichert"}, {'N', "Datei"}, {'C', "und"}, {'V', "stellt"}, {'R', "sie"}}, 5, false},
  };
  for (const Case& c : cases) {
    DeRuParserOn p;
    p.Sentence(c.words);
    p.W(c.at).agr[zq::kAgrPerson] = 2;
    p.DeReadSieAsShe();
    EXPECT_EQ(p.W(c.at).agr[zq::kAgrPerson] == 3, c.she) << p.ViewTexts();
  }
}

// A strong participle spelt as its infinitive (erhalten, vergessen) that
// closes the clause of a finite haben is the perfect's participle, the act
// done (not passive); after the past of werden it is the passive's. zu, a
// modal that makes haben an infinitive, a word after it in the clause, a
// comma between them or a form with no prefix of such a participle leave
// the infinitive.
TEST(DeRuSynt, ParticipleSpeltAsItsInfinitive) {
  struct Case {
    const char* what;
    std::initializer_list<TestWord> words;
    int at;
    char cls;      // the word's class after the pass
    int passive;   // its passive byte, for a participle
  } cases[] = {
      {"statement", {{'R', "Er"}, {'X', "hat"}, {'T', "die"}, {'N', "Datei"}, {'V', "erhalten"}}, 5, 'E', 0},
      {"question", {{'X', "Haben"}, {'R', "Sie"}, {'A', "Ihr"}, {'N', "Passwort"}, {'V', "vergessen"}}, 5, 'E', 0},
      {"plural", {{'R', "Wir"}, {'X', "haben"}, {'N', "Nachricht"}, {'V', "bekommen"}}, 4, 'E', 0},
      {"before a comma", {{'R', "Er"}, {'X', "hat"}, {'N', "Haus"}, {'V', "verlassen"}, {',', ","}, {'C', "aber"}}, 4, 'E', 0},
      {"past of werden", {{'N', "Datei"}, {'X', "wurde"}, {'V', "übertragen"_w1252}}, 3, 'E', 1},
      {"zu", {{'R', "Er"}, {'X', "hat"}, {'N', "Datei"}, {'D', "zu"}, {'V', "erhalten"}}, 5, 'V', 0},
      {"a modal before haben", {{'R', "Er"}, {'Y', "muss"}, {'X', "haben"}, {'N', "Datei"}, {'V', "erhalten"}}, 5, 'V', 0},
      {"not the clause's end", {{'X', "Hat"}, {'R', "er"}, {'V', "erhalten"}, {'N', "Datei"}}, 3, 'V', 0},
      {"haben of another clause", {{'R', "Er"}, {'X', "hat"}, {'N', "Zeit"}, {',', ","}, {'R', "wir"}, {'V', "erhalten"}}, 6,
       'V', 0},
      {"no participle's prefix", {{'R', "Er"}, {'X', "hat"}, {'N', "Zeit"}, {'V', "laufen"}}, 4, 'V', 0},
  };
  for (const Case& c : cases) {
    DeRuParserOn p;
    p.Sentence(c.words);
    for (int i = 1; i < p.word_count; ++i) p.W(i).entry_cls = p.W(i).cls;
    p.DeReadParticiplesAsInfinitives();
    EXPECT_EQ(p.W(c.at).cls, c.cls) << c.what;
    if (c.cls != 'E') continue;
    EXPECT_EQ(p.W(c.at).entry_cls, 'E') << c.what;
    EXPECT_EQ(p.W(c.at).agr[zq::kAgrTense], 1) << c.what;
    EXPECT_EQ(p.W(c.at).agr[zq::kAgrPassive], c.passive) << c.what;
    EXPECT_EQ(p.W(c.at).agr[zq::kAgrShort], c.passive) << c.what;
  }
}

// A possessive before its noun is the owner's word, свой where the owner
// is the clause's subject, ваш for the polite Ihr; before no noun the word
// keeps what the lookup made of it (Ihr spielt, Das muss sein).
TEST(DeRuSynt, PossessivesPointBackToTheSubject) {
  struct Case {
    const char* what;
    std::initializer_list<TestWord> words;
    int at;
    const char* want;  // null: the word keeps its class and translation
  } cases[] = {
      {"object of er", {{'R', "Er"}, {'V', "ruft"}, {'N', "seinen", "Сена"_w1251}, {'N', "Freund"}}, 3, "свой"_w1251},
      {"object of a noun", {{'T', "Der"}, {'N', "Vater"}, {'V', "sieht"}, {'N', "seine", "Сена"_w1251}, {'N', "Tochter"}}, 4,
       "свой"_w1251},
      {"another owner", {{'R', "Er"}, {'V', "sieht"}, {'V', "meinen", "думать"_w1251}, {'N', "Freund"}}, 3, "мой"_w1251},
      {"the subject itself", {{'X', "Sein", "быть"_w1251}, {'N', "Freund"}, {'V', "schläft"_w1252}}, 1, "его"_w1251},
      {"polite", {{'V', "Geben Sie"}, {'A', "Ihren", "ваш;её;их"_w1251}, {'N', "Namen"}}, 2, "ваш"_w1251},
      {"after an adjective", {{'R', "ich"}, {'V', "sehe"}, {'A', "meinen"}, {'A', "neuen"}, {'N', "Computer"}}, 3,
       "свой"_w1251},
      {"a pronoun, no noun", {{'R', "Ihr", "вы"_w1251}, {'V', "spielt"}}, 1, nullptr},
      {"a verb, no noun", {{'N', "Das"}, {'Y', "muss"}, {'X', "sein"}}, 3, nullptr},
  };
  for (const Case& c : cases) {
    DeRuParserOn p;
    p.Sentence(c.words);
    const char cls = p.W(c.at).cls;
    p.DeReadPossessives();
    if (c.want == nullptr) {
      EXPECT_EQ(p.W(c.at).cls, cls) << c.what;
      continue;
    }
    EXPECT_EQ(p.W(c.at).cls, 'A') << c.what;
    EXPECT_STREQ(p.W(c.at).tran, c.want) << c.what;
  }
}

// An instruction to click a button named by its label presses it (нажмите
// на OK); a button named as such is clicked on (щёлкните по кнопке).
TEST(DeRuSynt, ClickOnALabelPressesTheButton) {
  struct Case {
    TestWord target;
    const char* verb;
    const char* preposition;
  } cases[] = {
      {{'#', "OK"}, "нажмите"_w1251, "на"_w1251},
      {{'N', "Schaltfläche"_w1252, "кнопка"_w1251}, "щёлкните"_w1251, "по"_w1251},
      {{'#', "Ok"}, "щёлкните"_w1251, "по"_w1251},
  };
  for (const Case& c : cases) {
    DeRuParserOn p;
    p.Sentence({{'D', "Klicken Sie", "щёлкните"_w1251}, {'P', "auf", "на"_w1251}, c.target});
    p.DeReadCommands();
    EXPECT_STREQ(p.W(1).tran, c.verb) << c.target.text;
    EXPECT_STREQ(p.W(2).tran, c.preposition) << c.target.text;
  }
}

// Numbers: years of the 1900s, times, ranges and dates become numerals of
// their own; other four-digit numbers stay plain.
TEST(DeRuSynt1, NumbersThatAreYearsTimesOrRanges) {
  struct Case {
    const char* text;
    char cls;
  } cases[] = {{"1998", 'h'}, {"10:30", 'h'}, {"5-7", 'h'}, {"1/2", 'h'}, {"2000", 'H'}, {"1800", 'H'}, {"19", 'H'},
               {"190", 'H'},  {"19000", 'H'}};
  for (const Case& c : cases) {
    DeRuParserOn p;
    p.Sentence({{'P', "in"}, {'H', c.text}});
    p.Table1(DeRuParserOn::Row1(36));
    EXPECT_EQ(p.ClassString()[2], c.cls) << c.text;
  }
  // "Jahre 1990": the number goes first.
  DeRuParserOn j;
  j.Sentence({{'N', "jahre"}, {'H', "20"}});
  j.Table1(DeRuParserOn::Row1(35));
  EXPECT_EQ(j.ClassString(), "*hN*");
  EXPECT_EQ(j.ViewTexts(), "<s> 20 jahre </s>");
}

// A number before a capitalised word is a heading's number only near the
// sentence start.
TEST(DeRuSynt1, HeadingNumberOnlyNearTheStart) {
  DeRuParserOn p;
  p.Sentence({{'H', "3"}, {'N', "Kapitel"}});
  p.Table1(DeRuParserOn::Row1(29));
  EXPECT_EQ(p.ClassString(), "*;N*");

  DeRuParserOn late;
  late.Sentence({{'T', "die"}, {'N', "Seite"}, {'P', "mit"}, {'T', "der"}, {'H', "3"}, {'N', "Kapitel"}});
  late.Table1(DeRuParserOn::Row1(29));
  EXPECT_EQ(late.ClassString(), "*TNPTHN*");
}

// A dash after a word: the replacement applies only when the word after the
// dash is no number; when the dash is the array's last entry there is no
// word after it, and nothing happens (nothing is read past the array).
TEST(DeRuSynt1, DashLooksAtTheWordAfterItWithinTheArray) {
  DeRuParserOn p;
  p.Sentence({{'N', "Nord"}, {'-', "-"}, {'N', "Wind"}});
  p.Table1(DeRuParserOn::Row1(47));
  EXPECT_EQ(p.ClassString(), "*N^N*");

  DeRuParserOn number;
  number.Sentence({{'N', "Seite"}, {'-', "-"}, {'H', "5"}});
  number.Table1(DeRuParserOn::Row1(47));
  EXPECT_EQ(number.ClassString(), "*N-H*");

  DeRuParserOn slash;
  slash.Sentence({{'N', "Nord"}, {'-', "-"}, {'N', "Wind"}});
  slash.W(2).subkind = zq::kSubSplitSlash;
  slash.Table1(DeRuParserOn::Row1(47));
  EXPECT_EQ(slash.ClassString(), "*N-N*");

  DeRuParserOn open;
  open.OpenSentence({{'N', "Nord"}, {'-', "-"}});
  ASSERT_EQ(open.word_count, 3);
  open.Table1(DeRuParserOn::Row1(47));
  EXPECT_EQ(open.ClassString(), "*N-");
}

// An enumeration joins its commas and conjunctions, also when it opens the
// sentence.
TEST(DeRuSynt1, EnumerationJoinsItsMembers) {
  DeRuParserOn p;
  p.Sentence({{'N', "Hunde"}, {',', ","}, {'A', "kleine"}, {'N', "Katzen"}, {'C', "und"}, {'N', "Vögel"_w1252}});
  p.Table1(DeRuParserOn::Row1(14));
  EXPECT_EQ(p.ClassString(), "*N&AN&N*");

  DeRuParserOn verb;
  verb.Sentence({{'V', "sieht"}, {'N', "Hunde"}, {',', ","}, {'N', "Katzen"}, {'C', "und"}, {'N', "Vögel"_w1252}});
  verb.Table1(DeRuParserOn::Row1(14));
  EXPECT_EQ(verb.ClassString(), "*VN&N&N*");
}

// Two nouns of one kind joined by a hyphen: the first reads as a modifier
// and the hyphen goes in front of the second; joined by a comma or slash,
// both take the first part of their translations.
TEST(DeRuSynt1, HyphenAndSlashPairs) {
  DeRuParserOn p;
  p.Sentence({{'N', "Nord"}, {'-', "-"}, {'N', "Süd"_w1252}});
  Set(&p.W(1), sem::kLanguage);
  Set(&p.W(3), sem::kLanguage);
  std::strcpy(p.W(3).prefix_tran, "x");
  p.Table1(DeRuParserOn::Row1(40));
  EXPECT_EQ(p.ClassString(), "*aN*");
  EXPECT_STREQ(p.W(2).prefix_tran, "-x");
  EXPECT_EQ(p.W(2).feat, '1');

  DeRuParserOn full;
  full.Sentence({{'N', "Nord"}, {'-', "-"}, {'N', "Süd"_w1252}});
  Set(&full.W(1), sem::kLanguage);
  Set(&full.W(3), sem::kLanguage);
  std::memset(full.W(3).prefix_tran, 'x', sizeof full.W(3).prefix_tran - 1);
  full.Table1(DeRuParserOn::Row1(40));
  EXPECT_EQ(std::strlen(full.W(2).prefix_tran), sizeof full.W(2).prefix_tran - 1) << "a full prefix stays whole";

  DeRuParserOn pair;
  pair.Sentence({{'N', "Nord"}, {'/', "/"}, {'N', "Süd"_w1252}});
  for (int k : {1, 3}) {
    Set(&pair.W(k), sem::kLanguage);
    Set(&pair.W(k), sem::kGeography);
  }
  pair.Table1(DeRuParserOn::Row1(41));
  EXPECT_EQ(pair.ClassString(), "*N&N*");
  EXPECT_EQ(pair.W(1).feat, '1');
  EXPECT_EQ(pair.W(3).feat, '1');

  DeRuParserOn unrelated;
  unrelated.Sentence({{'N', "Nord"}, {'-', "-"}, {'N', "Süd"_w1252}});
  unrelated.Table1(DeRuParserOn::Row1(40));
  EXPECT_EQ(unrelated.ClassString(), "*N-N*");
}

// The adverb of a combination goes into its adjective's prefix text, in
// front of what it holds; a text that would overrun the field is not
// written, and the adverb goes all the same.
TEST(DeRuSynt1, AdverbOfACombinationJoinsThePrefix) {
  DeRuParserOn p;
  p.Sentence({{'D', "sehr", "очень"_w1251}, {'A', "gut", "хороший"_w1251}});
  p.W(1).mark = p.W(2).mark = 'w';
  std::strcpy(p.W(2).prefix_tran, "(");
  p.Table1(DeRuParserOn::Row1(20));
  EXPECT_EQ(p.ClassString(), "*A*");
  EXPECT_STREQ(p.W(1).prefix_tran, "очень ("_w1251);

  DeRuParserOn full;
  full.Sentence({{'D', "sehr", "очень"_w1251}, {'A', "gut", "хороший"_w1251}});
  full.W(1).mark = full.W(2).mark = 'w';
  std::memset(full.W(2).prefix_tran, 'x', sizeof full.W(2).prefix_tran - 5);
  const std::string before = full.W(2).prefix_tran;
  full.Table1(DeRuParserOn::Row1(20));
  EXPECT_EQ(full.ClassString(), "*A*");
  EXPECT_EQ(full.W(1).prefix_tran, before);

  DeRuParserOn free;
  free.Sentence({{'D', "sehr", "очень"_w1251}, {'A', "gut", "хороший"_w1251}});
  free.Table1(DeRuParserOn::Row1(20));
  EXPECT_EQ(free.ClassString(), "*DA*") << "words outside a combination stay";
}

// Capitalised words that no dictionary holds after an article with a
// gender byte, or before a lower-case verb, are names.
TEST(DeRuSynt1, UnknownCapitalisedWordsBecomeNames) {
  DeRuParserOn p;
  p.Sentence({{'t', "der"}, {'?', "Müller"_w1252}});
  p.W(1).agr[kAgrGender] = 1;
  p.W(2).state = 3;
  p.Table1(DeRuParserOn::Row1(31));
  EXPECT_EQ(p.ClassString()[2], kName);
  EXPECT_EQ(p.W(2).state, 0);

  DeRuParserOn kept;
  kept.Sentence({{'t', "der"}, {'?', "Müller"_w1252}});
  kept.W(1).agr[kAgrGender] = 1;
  kept.W(2).state = 3;
  Set(&kept.W(2), src::kProperNoun);
  kept.Table1(DeRuParserOn::Row1(31));
  EXPECT_EQ(kept.ClassString()[2], kName);
  EXPECT_EQ(kept.W(2).state, 3);

  DeRuParserOn no;
  no.Sentence({{'t', "der"}, {'?', "MÜLLER"_w1252}});
  no.W(1).agr[kAgrGender] = 1;
  no.Table1(DeRuParserOn::Row1(31));
  EXPECT_EQ(no.ClassString(), "*t?*");

  DeRuParserOn verb;
  verb.Sentence({{'V', "Anna"}, {'V', "singt"}});
  verb.Table1(DeRuParserOn::Row1(24));
  EXPECT_EQ(verb.ClassString()[1], kName);
  EXPECT_EQ(verb.W(1).agr[zq::kAgrPerson], 3);
}

// Classes from the entry's part of speech after an adverb, between commas
// and after a noun.
TEST(DeRuSynt1, EntryPartOfSpeechCases) {
  DeRuParserOn p;
  p.Sentence({{',', ","}, {'D', "schnell"}, {',', ","}});
  p.W(2).entry_cls = 'A';
  p.Table1(DeRuParserOn::Row1(10));
  EXPECT_EQ(p.ClassString(), "*&A&*");

  DeRuParserOn n;
  n.Sentence({{'N', "Haus"}, {'D', "schnell"}});
  n.W(2).entry_cls = 'A';
  n.Table1(DeRuParserOn::Row1(11));
  EXPECT_EQ(n.ClassString(), "*NA*");

  DeRuParserOn adverb;
  adverb.Sentence({{'N', "Haus"}, {'D', "schnell"}});
  adverb.W(2).entry_cls = 'D';
  adverb.Table1(DeRuParserOn::Row1(11));
  EXPECT_EQ(adverb.ClassString(), "*ND*");
}

// Person and number run along the words of a combination; a lower-case
// noun that the entry makes adjectival before a noun is an adjective.
TEST(DeRuSynt1, CombinationsAndNounPairs) {
  DeRuParserOn p;
  p.Sentence({{'K', "zu"}, {'V', "Hause"}});
  p.W(1).mark = p.W(2).mark = 'w';
  p.W(1).agr[zq::kAgrPerson] = 3;
  p.W(1).agr[zq::kAgrNumber] = 1;
  p.Table1(DeRuParserOn::Row1(18));
  EXPECT_EQ(p.W(2).agr[zq::kAgrPerson], 3);
  EXPECT_EQ(p.W(2).agr[zq::kAgrNumber], 1);

  DeRuParserOn nn;
  nn.Sentence({{'N', "deutsche"}, {'N', "Haus"}});
  Set(&nn.W(1), src::kAdjectiveReading);
  nn.Table1(DeRuParserOn::Row1(23));
  EXPECT_EQ(nn.ClassString(), "*AN*");

  DeRuParserOn capital;
  capital.Sentence({{'N', "Deutsche"}, {'N', "Haus"}});
  Set(&capital.W(1), src::kAdjectiveReading);
  capital.Table1(DeRuParserOn::Row1(23));
  EXPECT_EQ(capital.ClassString(), "*NN*");
}

// Subject labels: "anim" counted for a noun whose entry says so, labels at
// the start of a translation taken off it.
TEST(DeRuSynt1, SubjectLabels) {
  DeRuParserOn p;
  p.Sentence({{'N', "Hund", "пёс"_w1251}});
  Set(&p.W(1), src::kAnimate);
  p.Table1(DeRuParserOn::Row1(59));
  EXPECT_EQ(p.NoteLabel("anim", 1), 1);
  DeRuParserOn none;
  none.Sentence({{'N', "Hund", "пёс"_w1251}});
  none.Table1(DeRuParserOn::Row1(59));
  EXPECT_EQ(none.NoteLabel("anim", 1), 0);

  DeRuParserOn t;
  t.Sentence({{'N', "Bank", "фин)банк"_w1251}});
  t.Table1(DeRuParserOn::Row1(21));
  EXPECT_STREQ(t.W(1).tran, "банк"_w1251);
}

// Table 2: two nouns of time around an adjective; the second verb before a
// B word; a preposition's noun before an 'o' word.
TEST(DeRuSynt2, Cases) {
  DeRuParserOn p;
  p.Sentence({{'N', "Montag"}, {'A', "nächsten"_w1252}, {'N', "Woche"}});
  Set(&p.W(1), sem::kTime);
  Set(&p.W(3), sem::kTime);
  Set(&p.W(2), sem::kMeasure);
  p.Table2(DeRuParserOn::Row2(0));
  EXPECT_EQ(p.ViewTexts(), "<s> nächsten Montag </s>"_w1252);
  EXPECT_EQ(p.W(1).feat, 't');

  DeRuParserOn b;
  b.Sentence({{'B', "um"}, {'V', "zu"}, {'V', "gehen"}});
  Set(&b.W(3), src::kGovernsInfinitive);
  b.Table2(DeRuParserOn::Row2(6));
  EXPECT_EQ(b.ViewTexts(), "<s> gehen zu </s>");
  EXPECT_EQ(b.W(1).feat, 'b');

  DeRuParserOn o;
  o.Sentence({{'P', "mit"}, {'N', "Hilfe"}, {'o', "von"}});
  o.Table2(DeRuParserOn::Row2(14));
  EXPECT_EQ(o.ClassString(), "*PON*");
  EXPECT_EQ(o.ViewTexts(), "<s> mit von Hilfe </s>");
}

}  // namespace

namespace {

// The remaining cases of the word tables, one small sentence each: the row,
// the sentence, what the words' entries say, and the classes and order it
// ends with.
struct RowCase {
  const char* what;
  int table;  // 1 or 2
  int row;
  std::initializer_list<zq::testing::TestWord> words;
  void (*setUp)(DeRuParserOn& p);
  const char* classes;  // UTF-8, converted for the comparison
  const char* texts;    // the view's source texts; null: not checked
};

std::string W1251(const char* utf8) {
  std::string out;
  for (std::size_t i = 0; utf8[i] != '\0'; ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b == 0xD0 || b == 0xD1) {
      const auto c = static_cast<unsigned char>(utf8[++i]);
      const unsigned code = ((b & 0x1Fu) << 6) | (c & 0x3Fu);
      out += static_cast<char>(code == 0x401 ? 0xA8 : code == 0x451 ? 0xB8 : code - 0x350);
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

TEST(DeRuSynt12, EachCaseOnASmallSentence) {
  const RowCase cases[] = {
      {"capitalised modal-like word with a noun entry",
       1,
       7,
       {{'U', "Sollen"}},
       [](DeRuParserOn& p) { Set(&p.W(1), src::kNounReading); },
       "*N*",
       nullptr},
      {"lower-case U stays",
       1,
       7,
       {{'U', "sollen"}},
       [](DeRuParserOn& p) { Set(&p.W(1), src::kNounReading); },
       "*U*",
       nullptr},
      {"adverb before an adjective that the entry marks",
       1,
       22,
       {{'D', "sehr"}, {'A', "gut"}},
       [](DeRuParserOn& p) { Set(&p.W(1), src::kFlagBefore); },
       "*aA*",
       nullptr},
      {"comma before an adjective and a noun",
       1,
       16,
       {{',', ","}, {'A', "alt"}, {'C', "und"}, {'N', "Haus"}},
       [](DeRuParserOn&) {},
       "*,ACN*",
       nullptr},
      {"adjective enumeration",
       1,
       16,
       {{',', ","}, {'A', "alt"}, {'C', "und"}, {'N', "neu"}},
       [](DeRuParserOn& p) { Set(&p.W(4), src::kAdjectiveReading); },
       "*,A&A*",
       nullptr},
      {"adjectives around a comma",
       1,
       13,
       {{'A', "alte"}, {',', ","}, {'N', "neue"}, {'C', "und"}},
       [](DeRuParserOn& p) { Set(&p.W(3), src::kAdjectiveReading); },
       "*A&AC*",
       nullptr},
      {"preposition-like word before a noun",
       1,
       42,
       {{kDeCls<"П">, "statt"}, {'A', "alten"}, {'N', "Hauses"}},
       [](DeRuParserOn&) {},
       "*ANw*",
       "<s> alten Hauses statt </s>"},
      {"bracketed unknown word",
       1,
       49,
       {{kDeCls<"й">, "("}, {'#', "XYZ"}, {kDeCls<"й">, ")"}},
       [](DeRuParserOn&) {},
       "*{Й}*",
       nullptr},
      {"noun before an unknown name",
       1,
       50,
       {{'N', "Herr"}, {kName, "Xaver"}},
       [](DeRuParserOn& p) { Set(&p.W(1), src::kFlagSmallW); },
       "*ЙЙ*",
       nullptr},
      {"noun entry of a П word", 1, 43, {{kDeCls<"П">, "Ende"}}, [](DeRuParserOn&) {}, "*N*", nullptr},
      {"adverb entry of a П word",
       1,
       43,
       {{kDeCls<"П">, "ende"}},
       [](DeRuParserOn& p) { Set(&p.W(1), src::kAdverbReading); },
       "*D*",
       nullptr},
      {"comma between brackets", 1, 58, {{'}', ")"}, {',', ","}, {'{', "("}}, [](DeRuParserOn&) {}, "*}&{*", nullptr},
      {"two numerals joined",
       1,
       30,
       {{'t', "zwei"}, {'C', "und"}, {'t', "drei"}},
       [](DeRuParserOn&) {},
       "*t&t*",
       nullptr},
      {"X before two adverbs, the second an adjective",
       1,
       9,
       {{'X', "ist"}, {'D', "sehr"}, {'D', "gut"}},
       [](DeRuParserOn& p) {
         Set(&p.W(2), src::kFlagBefore);
         p.W(3).entry_cls = 'A';
       },
       "*XaA*",
       nullptr},
      {"sehr before a comma takes its first part",
       2,
       1,
       {{'D', "sehr"}, {',', ","}, {'s', "dass"}},
       [](DeRuParserOn&) {},
       "*D,s*",
       nullptr},
      {"um zu before an infinitive",
       2,
       2,
       {{kDeCls<"п">, "ohne"}, {'D', "x"}, {'V', "sehen"}, {'B', "zu"}, {'U', "können"_w1252}, {',', ","}},
       [](DeRuParserOn& p) { Set(&p.W(1), src::kGovernsInfinitive); },
       "*bDV,*",
       nullptr},
      {"B before two nouns, the second marked",
       2,
       7,
       {{'B', "um"}, {'N', "Haus"}, {'N', "Hof"}},
       [](DeRuParserOn& p) { Set(&p.W(2), sem::kNumber); },
       "*NN*",
       nullptr},
  };
  for (const RowCase& c : cases) {
    DeRuParserOn p;
    p.Sentence(c.words);
    c.setUp(p);
    if (c.table == 1) p.Table1(DeRuParserOn::Row1(c.row));
    else p.Table2(DeRuParserOn::Row2(c.row));
    EXPECT_EQ(p.ClassString(), W1251(c.classes)) << c.what;
    if (c.texts != nullptr) {
      EXPECT_EQ(p.ViewTexts(), c.texts) << c.what;
    }
  }
}

}  // namespace

namespace {

// The act a nominalised infinitive names comes from the verb's first sense
// and the entry's noun part: the entry's noun when it is that act (or the
// act of the sense's other aspect), the noun the verb's ending makes when
// the entry lists only a homograph's nouns, nothing when neither holds.
TEST(DeRuActNoun, FromTheVerbSenseBeforeAHomographsNoun) {
  struct Case {
    const char* tran;
    const char* act;  // null: no act noun
  } cases[] = {
      {"удалить;гасить;тушить;удалятьN[$]подчистка;соскабливание;тушение"_w1251, "удаление"_w1251},
      {"заполнять;заполняться;наполнятьN[$]жеребёнок;ослёнок"_w1251, "заполнение"_w1251},
      {"выключать;отключатьNпух;пушок;холм"_w1251, "выключение"_w1251},
      {"заменить;заменятьNзамещение;замена"_w1251, "замена"_w1251},
      {"отформатировать;форматироватьNформатирование"_w1251, "форматирование"_w1251},
      {"загрузить;заряжатьNзагрузка;магазин"_w1251, "загрузка"_w1251},
      {"обновить"_w1251, "обновление"_w1251},
      {"открыть;открывать"_w1251, "открытие"_w1251},
      {"переместить;передвигатьNперевод на запасный путь"_w1251, "перемещение"_w1251},
      {"перезаписать"_w1251, "перезапись"_w1251},
      {"скачать;скачивать"_w1251, "скачивание"_w1251},
      {"сворачивать;складывать"_w1251, "сворачивание"_w1251},
      {"включиться"_w1251, "включение"_w1251},
      {"вернуть"_w1251, "возврат"_w1251},
      {"развернуть;разворачивать"_w1251, "развёртывание"_w1251},  // not развозврат
      {"свернуть"_w1251, "сворачивание"_w1251},
      {"жечь;палить"_w1251, nullptr},
      {"ставить"_w1251, nullptr},               // too short a stem for -ление
      {"вносить в список"_w1251, nullptr},      // a phrase
      {"", nullptr},
  };
  for (const Case& c : cases) {
    char out[64];
    const bool found = DeActNoun(c.tran, out, sizeof out);
    EXPECT_EQ(found, c.act != nullptr) << c.tran;
    if (found && c.act != nullptr) {
      EXPECT_STREQ(out, c.act) << c.tran;
    }
  }
  char tiny[4];
  EXPECT_FALSE(DeActNoun("удалить"_w1251, tiny, sizeof tiny));
}

}  // namespace

namespace {

// The verb under a Russian passive participle: its suffix gives the
// infinitive back, the л of a labial stem and the ё included; a consonant
// change it cannot undo gives nothing.
TEST(DeRuActNoun, VerbOfAPassiveParticiple) {
  struct Case {
    const char* participle;
    const char* verb;
  } cases[] = {
      {"переименованный"_w1251, "переименовать"_w1251},
      {"написанный"_w1251, "написать"_w1251},
      {"открытый"_w1251, "открыть"_w1251},
      {"сохранённый"_w1251, "сохранить"_w1251},
      {"установленный"_w1251, "установить"_w1251},
      {"удалённый"_w1251, "удалить"_w1251},
      {"используемый"_w1251, "использовать"_w1251},
      {"изменяемый"_w1251, "изменять"_w1251},
      {"очищенный"_w1251, ""},
      {"большой"_w1251, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(VerbOfPassiveParticiple(c.participle), c.verb) << c.participle;
}

}  // namespace
