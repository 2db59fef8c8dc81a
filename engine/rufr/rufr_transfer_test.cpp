// The Russian to French transfer passes: each case of the pre-transfer and
// post-transfer tables through the rule loop on a small sentence, and the
// French words they insert.

#include <gtest/gtest.h>

#include <string>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "common/misc_text.h"
#include "engine/rufr/testing/rufr_fixture.h"

using namespace zq::literals;
using namespace zq::fromru;
using zq::testing::kRuCls;
using zq::testing::RowOf;
using zq::testing::RuFrParserOn;
using namespace zq::names;

namespace {

// Each test builds a sentence of words with class letters, sets by hand the grammar bytes and
// flags its rule reads, runs one table row through Pre or Post, or calls one pass directly, then
// reads the words back. Words count from 1, and the class string puts a '*' at each end. An
// inserted word takes its place at once and pushes the later ones up, so the same index can name
// another word after the run. The row must come from the table whose number is passed beside it.
const auto& kPre1 = zq::rufr::kPreTran1Rows;
const auto& kPre2 = zq::rufr::kPreTran2Rows;
const auto& kPre3 = zq::rufr::kPreTran3Rows;
const auto& kPost1 = zq::rufr::kPostTran1Rows;
const auto& kPost2 = zq::rufr::kPostTran2Rows;
const auto& kPost3 = zq::rufr::kPostTran3Rows;
// The class letter is Cyrillic, the one PreTransfer gives a short participle after который. It
// must not be confused with the Latin letters or the digit it resembles.
const char kShort = kRuCls<"З">;

TEST(RuFrPreTransfer, DeBeforeAnInfinitiveAfterAnAdjective) {
  RuFrParserOn p;
  p.Sentence({{'A', "рад"_w1251, "content"}, {'V', "видеть"_w1251, "voir"}});
  Set(&p.W(1), ru::kGovernsInfinitive);
  p.Pre(1, RowOf(kPre1, 0));
  // The adjective's class changes from Latin A to the Cyrillic letter of the same look, and B is
  // the new preposition. The finite verb below leaves the Latin A in place.
  ASSERT_EQ(p.ClassString(), std::string("*") + kRuCls<"А"> + "BV*");
  EXPECT_STREQ(p.W(2).tran, "de");
  EXPECT_EQ(p.W(1).feat, 'b');
  // A finite verb after it takes none.
  RuFrParserOn q;
  q.Sentence({{'A', "рад"_w1251}, {'V', "вижу"_w1251}});
  Set(&q.W(1), ru::kGovernsInfinitive);
  q.W(2).agr[zq::kAgrPerson] = 1;
  q.Pre(1, RowOf(kPre1, 0));
  EXPECT_EQ(q.ClassString(), "*AV*");
}

TEST(RuFrPreTransfer, PrepositionMarkersOfAnAdjective) {
  // The number n picks the marker: 12 gives the digit '1' and 4 gives '4', on both words and with
  // aspect 2. With 9 only the adjective is marked, and its aspect stays 0.
  struct Case {
    unsigned n;
    unsigned char adjective, prep, aspect;
  } cases[] = {{12, '1', '1', 2}, {9, '9', 0, 0}, {4, '4', '4', 2}};
  for (const Case& c : cases) {
    RuFrParserOn p;
    p.Sentence({{'A', "готов"_w1251}, {'P', "к"_w1251}});
    // One field holds two things: the preposition's letter in the low bits and the number from bit
    // 19 up. The preposition carries the same letter in its own field.
    p.W(1).gram.w[6] = "к"_c1251 | (c.n << 19);
    p.W(2).gram.w[6] = "к"_c1251;
    p.Pre(1, RowOf(kPre1, 9));
    SCOPED_TRACE(c.n);
    EXPECT_EQ(static_cast<unsigned char>(p.W(1).feat), c.adjective);
    EXPECT_EQ(static_cast<unsigned char>(p.W(2).feat), c.prep);
    EXPECT_EQ(p.W(1).agr[zq::kAgrAspect], c.aspect);
  }
  // A preposition letter past 'ф' is no marker.
  RuFrParserOn q;
  q.Sentence({{'A', "готов"_w1251}, {'P', "я"_w1251}});
  q.W(1).gram.w[6] = "я"_c1251 | (3u << 19);
  q.W(2).gram.w[6] = "я"_c1251;
  q.Pre(1, RowOf(kPre1, 9));
  EXPECT_EQ(q.W(1).feat, 0);
}

TEST(RuFrPreTransfer, ParBeforeAnAgent) {
  RuFrParserOn p;
  p.Sentence({{kShort, "написано"_w1251}, {'N', "другом"_w1251}});
  // 0x10 is the instrumental bit, the case in which Russian puts the agent of a passive.
  p.W(2).agr[zq::kAgrCase] = 0x10;
  p.Pre(1, RowOf(kPre1, 10));
  // The count includes both end marks: participle, par and noun make three words, so 5.
  ASSERT_EQ(p.word_count, 5);
  EXPECT_STREQ(p.W(2).tran, "par");
}

TEST(RuFrPreTransfer, DeAfterACombinationEndingInDe) {
  RuFrParserOn p;
  // Russian says вокруг once for both nouns, but French repeats the de: autour de la maison et du
  // jardin.
  p.Sentence({{'P', "вокруг"_w1251, "autour de"}, {'N', "дома"_w1251}, {'C', "и"_w1251}, {'N', "сада"_w1251}});
  p.W(1).mark = 'w';
  p.W(2).agr[zq::kAgrCase] = 2;
  p.W(4).agr[zq::kAgrCase] = 2;
  p.W(4).agr[zq::kAgrNumber] = 2;
  p.Pre(1, RowOf(kPre1, 13));
  // The new preposition stands after the conjunction as word 4, so сада is now word 5. Its number,
  // set to 2 above, is read there as 0.
  ASSERT_EQ(p.ClassString(), "*PN&PN*");
  EXPECT_STREQ(p.W(4).tran, "de");
  EXPECT_EQ(p.W(1).agr[kAgrPassive], 100);
  EXPECT_EQ(p.W(5).agr[zq::kAgrNumber], 0);
}

TEST(RuFrPreTransfer, CopulaAndInfinitivePrepositionsOverGroups) {
  // *[RS]N: "être" before the predicate noun.
  RuFrParserOn p;
  p.Sentence({{'R', "он"_w1251}, {'N', "врач"_w1251}});
  p.W(1).agr[zq::kAgrPerson] = 3;
  // PreTransfer runs table 2 through the call that groups nouns first, so its N can stand for a
  // noun with its adjectives.
  p.Pre(2, RowOf(kPre2, 7));
  ASSERT_EQ(p.ClassString(), "*RXN*");
  EXPECT_STREQ(p.W(2).tran, "être"_w1252);
  // [VGgE]V: "de" or "à" before an infinitive that the verb governs.
  for (bool a : {false, true}) {
    RuFrParserOn v;
    v.Sentence({{'V', "начал"_w1251}, {'V', "читать"_w1251}});
    Set(&v.W(1), ru::kGovernsInfinitive);
    // The first flag says that the verb governs an infinitive; this second one alone turns de into
    // à.
    if (a) Set(&v.W(1), ru::kFlagSmallP);
    v.Pre(2, RowOf(kPre2, 5));
    ASSERT_EQ(v.ClassString(), "*VBV*");
    EXPECT_STREQ(v.W(2).tran, a ? "à"_w1252 : "de");
    EXPECT_EQ(v.W(1).feat, 'b');
  }
  // [N#?Q]V: a noun before an infinitive.
  RuFrParserOn n;
  n.Sentence({{'N', "время"_w1251}, {'V', "читать"_w1251}});
  // No governing flag is set here, unlike the verb above: a noun before an infinitive takes its
  // preposition without one.
  n.Pre(2, RowOf(kPre2, 6));
  EXPECT_EQ(n.ClassString(), "*NBV*");
}

TEST(RuFrPreTransfer, AuxiliariesAvoirAndEtre) {
  RuFrParserOn p;
  p.Sentence({{'R', "он"_w1251}, {'V', "прочитал"_w1251}});
  // Past tense with aspect 1 is what splits the verb in two. PreTransfer sets that aspect on
  // perfective pasts before the tables run, so this row relies on that step.
  p.W(2).agr[zq::kAgrTense] = 1;
  p.W(2).agr[zq::kAgrAspect] = 1;
  p.W(2).agr[zq::kAgrPerson] = 3;
  p.Pre(3, RowOf(kPre3, 5));
  ASSERT_EQ(p.ClassString(), "*RYE*");
  EXPECT_STREQ(p.W(2).tran, "avoir");
  // Word 2 is now the auxiliary: the person has to pass to it, since avoir is the part that is
  // conjugated.
  EXPECT_EQ(p.W(2).agr[zq::kAgrPerson], 3);
  // A perfective present is a future.
  RuFrParserOn f;
  f.Sentence({{'R', "он"_w1251}, {'V', "прочитает"_w1251}});
  f.W(2).agr[zq::kAgrAspect] = 1;
  f.W(2).agr[zq::kAgrPerson] = 3;
  // The same row serves both tenses. Here the tense was not set to past, so no auxiliary comes in
  // and the verb itself gets tense 2.
  f.Pre(3, RowOf(kPre3, 5));
  EXPECT_EQ(f.ClassString(), "*RV*");
  EXPECT_EQ(f.W(2).agr[zq::kAgrTense], 2);

  RuFrParserOn z;
  z.Sentence({{'N', "дверь"_w1251}, {kShort, "закрыта"_w1251}, {kShort, "открыта"_w1251}});
  z.W(2).agr[zq::kAgrAspect] = 1;
  z.Pre(3, RowOf(kPre3, 6));
  // The auxiliary is a small x here but a capital X in the next case, which has a single
  // participle and its short mark already set. Code that looks for 'X' alone does not see this
  // one.
  ASSERT_EQ(z.W(2).cls, 'x');
  EXPECT_STREQ(z.W(2).tran, "être"_w1252);
  EXPECT_EQ(z.W(3).cls, 'E');
  EXPECT_EQ(z.W(3).agr[kAgrShort], 1);
  // Noun, two auxiliaries and two participles make five words, and the end marks bring the count
  // to 7.
  EXPECT_EQ(z.word_count, 7);  // the second short form got its own

  // A perfective passive participle with no tense of its own is the state
  // its action left: être in the present (La porte est fermée).
  RuFrParserOn st;
  st.Sentence({{'N', "дверь"_w1251}, {kShort, "закрыта"_w1251}});
  st.W(2).agr[zq::kAgrAspect] = 1;
  st.W(2).agr[zq::kAgrShort] = 1;
  st.Pre(3, RowOf(kPre3, 6));
  ASSERT_EQ(st.W(2).cls, 'X');
  EXPECT_STREQ(st.W(2).tran, "être"_w1252);
  // The tense matters later: PostTransfer's search past adverbs for a passive to turn into avoir
  // été asks for tense 1, so a present être is left alone there.
  EXPECT_EQ(st.W(2).agr[zq::kAgrTense], 0);
  EXPECT_EQ(st.W(3).cls, 'E');

  // The participle after avoir keeps the masculine singular, whatever its
  // subject (Vous avez enregistré le fichier).
  RuFrParserOn pl;
  pl.Sentence({{'R', "вы"_w1251}, {'V', "сохранили"_w1251}});
  pl.W(2).agr[zq::kAgrTense] = 1;
  pl.W(2).agr[zq::kAgrAspect] = 1;
  pl.W(2).agr[zq::kAgrPerson] = 2;
  pl.W(2).agr[zq::kAgrNumber] = 1;
  pl.Pre(3, RowOf(kPre3, 5));
  ASSERT_EQ(pl.ClassString(), "*RYE*");
  EXPECT_EQ(pl.W(2).agr[zq::kAgrNumber], 1);  // avez
  EXPECT_EQ(pl.W(3).agr[zq::kAgrNumber], 0);
  // Gender 2 is the feminine. The check only rules that out, so an unset 0 passes as well as a
  // masculine 1.
  EXPECT_NE(pl.W(3).agr[zq::kAgrGender], 2);
}

TEST(RuFrPreTransfer, AvoirTakesThePersonOfThePronounOverTheNegation) {
  // Vous n'avez pas enregistré: the verb's own form says the third person.
  RuFrParserOn p;
  p.Sentence({{'R', "вы"_w1251, "vous"}, {'K', "не"_w1251, "ne"}, {'V', "сохранили"_w1251}});
  p.W(1).agr[zq::kAgrPerson] = 2;
  p.W(1).agr[zq::kAgrNumber] = 1;
  p.W(3).agr[zq::kAgrTense] = 1;
  p.W(3).agr[zq::kAgrAspect] = 1;
  p.W(3).agr[zq::kAgrPerson] = 3;
  p.W(3).agr[zq::kAgrNumber] = 1;
  p.Pre(3, RowOf(kPre3, 5));
  ASSERT_EQ(p.ClassString(), "*RKYE*");
  // The subject has to be found across the K that stands between it and the verb. Copying the
  // verb's own 3 with the plural would give ont in place of avez.
  EXPECT_EQ(p.W(3).agr[zq::kAgrPerson], 2);
  EXPECT_EQ(p.W(3).agr[zq::kAgrNumber], 1);
}

TEST(RuFrPostTransfer, VerbsOfMotionTakeEtreAndAgreeWithTheirSubject) {
  // Elle est arrivée; Elle a enregistré (avoir, no agreement); a passive's
  // avoir été stays.
  struct Case {
    const char* verb;
    // PostTransfer has already written avoir and put été before the participle of a past passive
    // when EtreAuxiliary runs. This text is the sign of it: without that test the third row would
    // become est été.
    const char* prefix;
    const char* aux;
    char auxCls;
    unsigned char gender;
  } cases[] = {{"arriver", "", "être"_w1252, 'X', 2},
               {"enregistrer", "", "avoir", 'Y', 1},
               {"arriver", "été "_w1252, "avoir", 'Y', 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verb);
    RuFrParserOn p;
    p.Sentence({{'R', "она"_w1251, "elle"}, {'Y', "", "avoir"}, {'E', "пришла"_w1251, c.verb}});
    // The feminine sits on the auxiliary and the participle starts masculine, so a 2 on the
    // participle afterwards shows that it was made to agree.
    p.W(2).agr[zq::kAgrGender] = 2;
    p.W(3).agr[zq::kAgrGender] = 1;
    strncpy0(p.W(3).prefix_tran, c.prefix, sizeof p.W(3).prefix_tran - 1);
    p.EtreAuxiliary();
    EXPECT_EQ(p.W(2).cls, c.auxCls);
    EXPECT_STREQ(p.W(2).tran, c.aux);
    EXPECT_EQ(p.W(3).agr[zq::kAgrGender], c.gender);
  }
}

TEST(RuFrPreTransfer, ArticlePlacesAndLineMode) {
  for (short end : {short{'.'}, short{10}}) {
    RuFrParserOn p;
    p.sentence_mark = end;
    p.Sentence({{'A', "новый"_w1251}, {'N', "дом"_w1251}});
    p.Pre(3, RowOf(kPre3, 9));
    // A sentence mark of 10, the line feed, stops the article. Otherwise its place opens before
    // the adjective, not between adjective and noun.
    EXPECT_EQ(p.ClassString(), end == 10 ? "*AN*" : "*TAN*") << end;
    if (end != 10) {
      EXPECT_TRUE(Has(&p.W(1), ru::kDefinite));
    }
  }
  // A plural pronoun adjective before its noun: a definite article place.
  RuFrParserOn o;
  o.Sentence({{'O', "эти"_w1251}, {'N', "дома"_w1251}});
  o.W(1).agr[zq::kAgrNumber] = 1;
  Set(&o.W(1), ru::kFlagX);
  o.Pre(3, RowOf(kPre3, 4));
  // Here the article goes between the two words, after the pronoun adjective, where the plain
  // adjective above had it in front.
  ASSERT_EQ(o.ClassString(), "*OTN*");
  EXPECT_TRUE(Has(&o.W(2), ru::kDefinite));
}

TEST(RuFrPreTransfer, OwnPossessiveAndAdverbBeforeVerb) {
  RuFrParserOn p;
  p.Sentence({{'R', "она"_w1251}, {'V', "любит"_w1251}, {'O', "свою"_w1251, "sien"}});
  p.W(1).agr[zq::kAgrGender] = 2;
  Set(&p.W(3), ru::kPossessive);
  Set(&p.W(3), sem::kFlagSmallD);
  p.Pre(3, RowOf(kPre3, 3));
  EXPECT_STREQ(p.W(3).tran, "son");
  // The test gives свою no gender, so the 2 comes from the subject она across the verb. The rule
  // must therefore look back beyond the word next to it.
  EXPECT_EQ(p.W(3).agr[zq::kAgrGender], 2);

  RuFrParserOn d;
  d.Sentence({{'D', "часто"_w1251}, {'V', "читает"_w1251}});
  d.Pre(3, RowOf(kPre3, 16));
  EXPECT_EQ(d.ClassString(), "*VD*");
}

TEST(RuFrPostTransfer, DashIsEtreUnlessTheFirstNounHasNoEntry) {
  for (char entry : {'\0', 'N'}) {
    RuFrParserOn p;
    p.Sentence({{'N', "Москва"_w1251}, {'^', "-"}, {'N', "столица"_w1251}});
    // The entry class is what the rule tests, and it is set after Sentence so that it holds
    // whatever that call left there. A first noun without an entry keeps its dash.
    p.W(1).entry_cls = entry;
    p.Post(1, RowOf(kPost1, 0));
    p.RebuildSentence();
    // The dash itself turns into the verb and no word is added, so the string keeps its length.
    EXPECT_EQ(p.ClassString(), entry == 0 ? "*N^N*" : "*NXN*");
  }
}

TEST(RuFrPostTransfer, DativeBeforeInstrumentalGovernedByTheVerb) {
  // Entry bits 15 and 17, both cases possible: the dative wins, "à".
  RuFrParserOn p;
  p.Sentence({{'V', "помогать"_w1251}, {'N', "другу"_w1251}});
  Set(&p.W(1), ru::kTakesDative);
  Set(&p.W(1), ru::kTakesInstrumental);
  // This is the field that holds a number from bit 19 up in the adjective test; here the number is
  // 1.
  p.W(1).gram.w[6] |= 1u << 19;
  // 4 is the dative bit and 0x10 the instrumental one. The verb takes both cases, so only the
  // order of the checks decides between à and de.
  p.W(2).agr[zq::kAgrCase] = 4 | 0x10;
  p.Post(2, RowOf(kPost2, 2));
  ASSERT_EQ(p.ClassString(), "*VPN*");
  EXPECT_STREQ(p.W(2).tran, "à"_w1252);
  EXPECT_EQ(p.W(2).agr[kAgrPassive], 'a');
  // The verb remembers which case was served: 'a' for the dative, 'i' for the instrumental below.
  EXPECT_EQ(p.W(1).feat, 'a');
  // Instrumental alone: "de".
  RuFrParserOn q;
  q.Sentence({{'V', "гордиться"_w1251}, {'N', "сыном"_w1251}});
  Set(&q.W(1), ru::kTakesInstrumental);
  q.W(1).gram.w[6] |= 1u << 19;
  q.W(2).agr[zq::kAgrCase] = 0x10;
  q.Post(2, RowOf(kPost2, 2));
  EXPECT_STREQ(q.W(2).tran, "de");
  EXPECT_EQ(q.W(1).feat, 'i');
}

TEST(RuFrPostTransfer, SubjectPronounPlaceBeforeAVerbThatOpensTheSentence) {
  RuFrParserOn p;
  p.Sentence({{'V', "читаю"_w1251}});
  p.W(1).agr[zq::kAgrPerson] = 1;
  p.Post(2, RowOf(kPost2, 4));
  ASSERT_EQ(p.ClassString(), "*RV*");
  // The pronoun's place is now word 1 and the verb word 2. It takes the verb's person, 1, which a
  // French subject pronoun needs (je).
  EXPECT_EQ(p.W(1).agr[zq::kAgrPerson], 1);
  // An imperative takes none.
  RuFrParserOn q;
  q.Sentence({{'V', "читай"_w1251}});
  q.W(1).agr[zq::kAgrPerson] = 2;
  q.W(1).agr[zq::kAgrFlags] = 4;
  q.Post(2, RowOf(kPost2, 4));
  EXPECT_EQ(q.ClassString(), "*V*");
}

TEST(RuFrPostTransfer, AdjectiveAfterItsNoun) {
  for (bool before : {false, true}) {
    RuFrParserOn p;
    p.Sentence({{'A', "красный"_w1251}, {'N', "дом"_w1251}});
    if (before) Set(&p.W(1), ru::kFlagBefore);
    p.Post(3, RowOf(kPost3, 0));
    // Moving behind the noun is the default (maison rouge); the flag is the exception and leaves
    // the order as it was.
    EXPECT_EQ(p.ClassString(), before ? "*AN*" : "*NA*");
  }
}

}  // namespace

TEST(RuFrRelations, PlacesTakeTheirPrepositionArticleAndCapital) {
  // A city takes no article (à Moscou, de Paris); a feminine country takes
  // en and de bare, a masculine one au (à + le); elsewhere a country keeps
  // its definite article (la France).
  struct Case {
    const char* preposition;
    const char* prepositionTran;
    const char* noun;
    // Only the text up to the first semicolon is looked up by PlaceOf, and a place found replaces
    // the whole list: moscou;moskova becomes Moscou alone.
    const char* nounTran;
    const char* wantPreposition;
    // For Canada this is true because à and the article are still two words here, not yet au.
    bool wantArticle;
    const char* wantNoun;
  } cases[] = {
      {"в"_w1251, "dans", "москве"_w1251, "moscou;moskova", "à"_w1252, false, "Moscou"},
      {"во"_w1251, "dans", "франции"_w1251, "france", "en", false, "France"},
      {"в"_w1251, "dans", "канаде"_w1251, "canada", "à"_w1252, true, "Canada"},
      {"из"_w1251, "de", "германии"_w1251, "allemagne", "de", false, "Allemagne"},
      {"из"_w1251, "de", "парижа"_w1251, "paris", "de", false, "Paris"},
      {"", "de", "россии"_w1251, "russie", "de", true, "Russie"},
      // Not a place: nothing changes.
      {"в"_w1251, "dans", "папке"_w1251, "dossier", "dans", true, "dossier"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nounTran);
    RuFrParserOn p;
    p.Sentence({{'V', "живёт"_w1251, "habiter"}, {'P', c.preposition, c.prepositionTran}, {'T', ""}, {'N', c.noun, c.nounTran}});
    // Each row starts with a definite article, so a false result means that the pass took the mark
    // away. The article word itself stays, which is why the noun is still word 4.
    Set(&p.W(3), ru::kDefinite);
    p.PlaceNames();
    EXPECT_STREQ(p.W(2).tran, c.wantPreposition);
    EXPECT_EQ(Has(&p.W(3), ru::kDefinite), c.wantArticle);
    EXPECT_STREQ(p.W(4).tran, c.wantNoun);
  }
}

TEST(RuFrRelations, ANounTheFrenchDictionaryLacksTakesTheGenderOfItsEnding) {
  // The Russian gender says nothing of the French one: причина is raison,
  // feminine by its ending, and a short adjective after être agrees.
  struct Case {
    const char* noun;
    unsigned char russianGender;
    unsigned char wantGender;
  } cases[] = {{"raison", 1, 2}, {"piste", 1, 2}, {"modification", 1, 2}, {"changement", 2, 1}, {"livre", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.noun);
    RuFrParserOn p;
    p.Sentence({{'N', "x"}, {'X', "", "être"_w1252}, {'E', "открыта"_w1251, "ouvert"}});
    // The translation must point to the word's own buffer before the French noun is written there,
    // or the pass would read another text.
    p.W(1).tran = p.W(1).tran_buf;
    strncpy0(p.W(1).tran_buf, c.noun, kTranBufMax);
    p.W(1).state = zq::kStateSettled;
    p.W(1).agr[zq::kAgrGender] = c.russianGender;
    p.W(3).entry_cls = 'A';
    // Starting from the feminine, changement and livre show the adjective being changed to 1,
    // while raison shows that the noun's Russian 1 does not reach it.
    p.W(3).agr[zq::kAgrGender] = 2;
    p.AgreeAdjectivesWithNouns();
    EXPECT_EQ(p.W(3).agr[zq::kAgrGender], c.wantGender);
  }
}
