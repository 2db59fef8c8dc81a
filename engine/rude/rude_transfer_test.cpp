// The Russian to German transfer passes: each case of the pre-transfer and
// post-transfer tables through the rule loop on a small sentence, the German
// words they insert, and the limit of the word array.

#include <gtest/gtest.h>

#include <string>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "common/misc_heap.h"
#include "engine/fromru/rude_rufr_bits.h"
#include "engine/rude/testing/rude_fixture.h"

using namespace zq::literals;
using namespace zq::fromru;
using zq::testing::kRuCls;
using zq::testing::RowOf;
using zq::testing::RuDeParserOn;
using namespace zq::names;

namespace {

const auto& kPre1 = zq::rude::kPreTran1Rows;
const auto& kPre2 = zq::rude::kPreTran2Rows;
const auto& kPre3 = zq::rude::kPreTran3Rows;
const auto& kPost1 = zq::rude::kPostTran1Rows;
const auto& kPost2 = zq::rude::kPostTran2Rows;
const char kShort = kRuCls<"З">;

TEST(RuDePreTransfer, GenitiveAttributeGetsAnArticlePlaceOrFoldsIntoItsNoun) {
  // [N)]<AO>N: a genitive noun after a noun gets an empty P word in front
  // of it, which carries the genitive article.
  RuDeParserOn p;
  p.Sentence({{'N', "дом"_w1251, "Haus"}, {'N', "отца"_w1251, "Vater"}});
  p.W(2).agr[zq::kAgrCase] = 2;
  p.W(2).agr[zq::kAgrNumber] = 2;
  p.Pre(1, RowOf(kPre1, 7));
  ASSERT_EQ(p.ClassString(), "*NPN*");
  EXPECT_TRUE(Has(&p.W(2), ru::kDefinite));
  EXPECT_EQ(p.W(2).agr[zq::kAgrCase], 2);
  EXPECT_EQ(p.W(2).agr[zq::kAgrAspect], 1);
  EXPECT_EQ(p.W(3).agr[zq::kAgrNumber], 0);  // either number read as singular

  // A noun of measure before a name of material: the second noun's text goes
  // in front of the first, and the second word goes.
  RuDeParserOn f;
  f.Sentence({{'N', "стакан"_w1251, "Glas"}, {'N', "воды"_w1251, "Wasser"}});
  f.W(2).agr[zq::kAgrCase] = 2;
  Set(&f.W(1), ru::kFlagSmallI);
  Set(&f.W(2), ru::kFlagSmallE);
  f.Pre(1, RowOf(kPre1, 7));
  EXPECT_EQ(f.ClassString(), "*N*");
  EXPECT_STREQ(f.W(1).prefix_tran, "Wasser");
  EXPECT_EQ(f.W(1).mark, 'N');
}

TEST(RuDePreTransfer, AGenitiveThatChoosesItsHeadsSenseMakesNoCompound) {
  // число строк is Zeilenzahl as a compound, but a context variant of
  // число that the genitive matches (Anzahl) needs the genitive still in
  // the sentence when the lexical choice runs.
  for (const bool variant : {false, true}) {
    SCOPED_TRACE(variant);
    RuDeParserOn p;
    p.Sentence({{'N', "число"_w1251, "zahl"}, {'N', "строк"_w1251, "zeile"}});
    p.W(2).agr[zq::kAgrCase] = 2;
    if (variant) {
      in_word& w = p.W(1);
      w.vars = static_cast<in_var*>(zq_misc_calloc(kVarCount, sizeof(in_var)));
      ASSERT_NE(w.vars, nullptr);
      strncpy0(w.vars[0].pattern, "N", kVarPatternMax);
      strncpy0(w.vars[0].text, "?anzahl", kVarTextMax);
      w.var_count = 1;
    }
    p.Pre(1, RowOf(kPre1, 7));
    EXPECT_EQ(p.ClassString(), variant ? "*NPN*" : "*N*");
  }
}

TEST(RuDePreTransfer, AgentAndNameTakeVon) {
  // A participle with an instrumental agent: "von".
  RuDeParserOn p;
  p.Sentence({{kShort, "написана"_w1251, "schreiben"}, {'N', "другом"_w1251, "Freund"}});
  p.W(2).agr[zq::kAgrCase] = 0x10;
  p.W(2).agr[zq::kAgrNumber] = 2;
  p.Pre(1, RowOf(kPre1, 5));
  ASSERT_EQ(p.ClassString(), std::string("*") + kShort + "PN*");
  EXPECT_STREQ(p.W(2).tran, "von");
  EXPECT_EQ(p.W(2).state, zq::kStateFixed);
  EXPECT_EQ(p.W(3).agr[zq::kAgrNumber], 0);
  // Without the instrumental nothing is inserted.
  RuDeParserOn q;
  q.Sentence({{kShort, "написана"_w1251}, {'N', "другу"_w1251}});
  q.W(2).agr[zq::kAgrCase] = 4;
  q.Pre(1, RowOf(kPre1, 5));
  EXPECT_EQ(q.ClassString(), std::string("*") + kShort + "N*");
}

TEST(RuDePreTransfer, CopulaSeinWithThePersonOfItsSubject) {
  // *[RS]N over the groups: "он учитель" -> er ist Lehrer.
  RuDeParserOn p;
  p.Sentence({{'R', "он"_w1251, "er"}, {'N', "учитель"_w1251, "Lehrer"}});
  p.W(1).agr[zq::kAgrPerson] = 3;
  p.W(1).agr[zq::kAgrNumber] = 0;
  p.Pre(2, RowOf(kPre2, 6));
  ASSERT_EQ(p.ClassString(), "*RXN*");
  EXPECT_STREQ(p.W(2).tran, "sein");
  // The person comes from the pronoun in the post-transfer.
  p.Post(2, RowOf(kPost2, 0));
  EXPECT_EQ(p.W(2).agr[zq::kAgrPerson], 3);

  // *NA<P>*: "sein" after the noun, the adjective marked as predicative.
  RuDeParserOn a;
  a.Sentence({{'N', "дом"_w1251}, {'A', "большой"_w1251}});
  a.Pre(2, RowOf(kPre2, 3));
  ASSERT_EQ(a.ClassString(), "*NXA*");
  EXPECT_STREQ(a.W(2).tran, "sein");
  EXPECT_TRUE(Has(&a.W(3), ru::kShortForm));
}

TEST(RuDePreTransfer, AuxiliariesBeforeParticiplesAndPastForms) {
  // A perfective past: "haben" before it, the verb a participle.
  RuDeParserOn p;
  p.Sentence({{'R', "он"_w1251}, {'V', "прочитал"_w1251, "lesen"}});
  p.W(2).agr[zq::kAgrTense] = 1;
  p.W(2).agr[zq::kAgrAspect] = 1;
  p.W(2).agr[zq::kAgrPerson] = 3;
  p.Pre(3, RowOf(kPre3, 4));
  ASSERT_EQ(p.ClassString(), "*RYE*");
  EXPECT_STREQ(p.W(2).tran, "haben");
  EXPECT_EQ(p.W(2).agr[zq::kAgrPerson], 3);
  // An imperfective past stays a verb of its own.
  RuDeParserOn q;
  q.Sentence({{'R', "он"_w1251}, {'V', "читал"_w1251}});
  q.W(2).agr[zq::kAgrTense] = 1;
  q.Pre(3, RowOf(kPre3, 4));
  EXPECT_EQ(q.ClassString(), "*RV*");

  // A short participle: "sein" (present or past) or "werden" (future) in
  // front of it, and the scan passes the participle. A perfective passive
  // participle with no tense of its own is the state its action left: sein
  // in the present (Die Tür ist geschlossen).
  struct Case {
    unsigned char aspect, tense, participle;
    const char* word;
    char cls;
  } cases[] = {{0, 1, 0, "sein", 'X'}, {1, 1, 0, "sein", 'X'}, {1, 0, 0, "werden", 'x'}, {1, 0, 1, "sein", 'X'}};
  for (const Case& c : cases) {
    RuDeParserOn z;
    z.Sentence({{'N', "дверь"_w1251}, {kShort, "закрыта"_w1251}, {kShort, "открыта"_w1251}});
    z.W(2).agr[zq::kAgrAspect] = c.aspect;
    z.W(2).agr[zq::kAgrTense] = c.tense;
    z.W(2).agr[zq::kAgrShort] = c.participle;
    z.Pre(3, RowOf(kPre3, 5));
    SCOPED_TRACE(c.word);
    ASSERT_EQ(z.W(2).cls, c.cls);
    EXPECT_STREQ(z.W(2).tran, c.word);
    EXPECT_EQ(z.W(2).agr[zq::kAgrTense], c.aspect == 0 ? c.tense : 0);
    EXPECT_EQ(z.W(3).cls, 'E');
    EXPECT_EQ(z.W(3).agr[kAgrPassive], 1);
    EXPECT_EQ(z.W(3).agr[kAgrShort], c.aspect != 0 ? 1 : 0);
    // The scan went on after the participle: the next short form got its
    // own auxiliary.
    EXPECT_EQ(z.word_count, 7);
  }
}

TEST(RuDePreTransfer, PoliteSieAndThePerfektOfTheWriterAndTheReader) {
  // A perfective past after a subject of the first or second person is the
  // Perfekt, with a definite object; a third person keeps the Präteritum,
  // an imperfective verb its own tense and an indefinite object.
  struct Case {
    const char* subject;
    unsigned char person;
    bool perfective;
    bool negated;
    bool perfekt;
  } cases[] = {
      {"Вы", 2, true, false, true},  {"я", 1, true, false, true},   {"вы", 2, true, true, true},
      {"он", 3, true, false, false}, {"вы", 2, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.subject) + (c.perfective ? " perfective" : "") + (c.negated ? " negated" : ""));
    RuDeParserOn p;
    if (c.negated)
      p.Sentence({{'R', c.subject, "ihr;sie"}, {'K', "не"_w1251, "nicht"}, {'V', "v", "speichern"}, {'N', "n", "Datei"}});
    else
      p.Sentence({{'R', c.subject, "ihr;sie"}, {'V', "v", "speichern"}, {'N', "n", "Datei"}});
    p.W(1).agr[zq::kAgrPerson] = c.person;
    p.W(1).agr[zq::kAgrNumber] = c.person == 2 ? 1 : 0;
    in_word& v = p.W(c.negated ? 3 : 2);
    v.agr[zq::kAgrTense] = 1;
    v.agr[zq::kAgrPerson] = 3;
    if (c.perfective) Set(&v, ru::kPerfective);
    p.PoliteSubjectAndPerfekt();
    EXPECT_EQ(v.agr[zq::kAgrAspect], c.perfekt ? 1 : 0);
    EXPECT_EQ(Has(&p.W(c.negated ? 4 : 3), ru::kDefinite), c.perfekt);
  }
  // вы, whatever its capital, is the polite Sie: third person plural, its
  // capital written after the choice of translations.
  RuDeParserOn q;
  q.Sentence({{'R', "Вы"_w1251, "ihr;sie"}, {'V', "v", "lesen"}});
  q.W(1).agr[zq::kAgrPerson] = 2;
  q.W(1).agr[zq::kAgrNumber] = 1;
  q.PoliteSubjectAndPerfekt();
  EXPECT_STREQ(q.W(1).tran, "sie");
  EXPECT_EQ(q.W(1).agr[zq::kAgrPerson], 3);
  EXPECT_EQ(q.W(1).agr[zq::kAgrNumber], 1);
  q.FixEuphony();
  EXPECT_STREQ(q.W(1).tran, "Sie");
  // они is sie and stays small.
  RuDeParserOn r;
  r.Sentence({{'R', "они"_w1251, "sie"}, {'V', "v", "lesen"}});
  r.W(1).agr[zq::kAgrPerson] = 3;
  r.PoliteSubjectAndPerfekt();
  r.FixEuphony();
  EXPECT_STREQ(r.W(1).tran, "sie");
}

TEST(RuDePreTransfer, PerfectivePresentIsTheFutureWithWerden) {
  // Вы сохраните файл: werden with the subject's person, the verb an
  // infinitive; a command (the same form) stays as it is.
  RuDeParserOn p;
  p.Sentence({{'R', "вы"_w1251, "sie"}, {'V', "сохраните"_w1251, "speichern"}, {'N', "файл"_w1251, "Datei"}});
  p.W(1).agr[zq::kAgrPerson] = 3;
  p.W(1).agr[zq::kAgrNumber] = 1;
  p.W(2).agr[zq::kAgrAspect] = 1;
  p.W(2).agr[zq::kAgrPerson] = 2;
  p.W(2).agr[zq::kAgrNumber] = 1;
  p.Pre(3, RowOf(kPre3, 4));
  ASSERT_EQ(p.ClassString(), "*RxVN*");
  EXPECT_STREQ(p.W(2).tran, "werden");
  EXPECT_EQ(p.W(2).agr[zq::kAgrPerson], 3);
  EXPECT_EQ(p.W(2).agr[zq::kAgrNumber], 1);
  EXPECT_EQ(p.W(3).agr[zq::kAgrPerson], 0);

  RuDeParserOn c;
  c.Sentence({{'V', "сохраните"_w1251, "speichern"}, {'N', "файл"_w1251, "Datei"}});
  c.W(1).agr[zq::kAgrAspect] = 1;
  c.W(1).agr[zq::kAgrFlags] = zq::kFlImperative;
  c.Pre(3, RowOf(kPre3, 4));
  EXPECT_EQ(c.ClassString(), "*VN*");
}

TEST(RuDePostTransfer, VerbBracketSendsParticipleAndInfinitiveToTheClauseEnd) {
  // The participle after haben goes to the end of its clause with the
  // negation before it; a verb of motion takes sein; the infinitive after
  // the future's werden goes too, but not past a conjunction.
  RuDeParserOn p;
  p.Sentence({{'R', "вы"_w1251, "sie"}, {'Y', "", "haben"}, {'K', "не"_w1251, "nicht"},
              {'E', "сохранили"_w1251, "speichern;sichern"}, {'T', ""}, {'N', "файл"_w1251, "Datei"}});
  p.VerbBracket();
  EXPECT_EQ(p.ClassString(), "*RYTNKE*");
  EXPECT_EQ(p.Tran(1 + 1), "haben");

  RuDeParserOn s;
  s.Sentence({{'R', "я"_w1251, "ich"}, {'Y', "", "haben"}, {'E', "пришёл"_w1251, "kommen"}, {'D', "домой"_w1251, "nach Hause"}});
  s.VerbBracket();
  EXPECT_EQ(s.ClassString(), "*RXDE*");
  EXPECT_EQ(s.Tran(2), "sein");

  RuDeParserOn f;
  f.Sentence({{'R', "вы"_w1251, "sie"}, {'x', "", "werden"}, {'V', "v", "speichern"}, {'N', "n", "Datei"},
              {'C', "и"_w1251, "und"}, {'V', "w", "schließen"_w1252}, {'N', "m", "Fenster"}});
  f.VerbBracket();
  EXPECT_EQ(f.ClassString(), "*RxNVCVN*");
  EXPECT_EQ(f.Tran(4), "speichern");

  // The passive's werden before its participle is no future: nothing moves.
  RuDeParserOn w;
  w.Sentence({{'N', "n", "Datei"}, {'x', "", "werden"}, {'E', "e", "speichern"}, {'P', "p", "in"}, {'N', "m", "Ordner"}});
  w.VerbBracket();
  EXPECT_EQ(w.ClassString(), "*NxEPN*");
}

TEST(RuDePostTransfer, InfinitiveLabelsAndQuestionsPutTheVerbLast) {
  // Открыть файл: Datei öffnen, no article, with a stop or without;
  // Удалить файл?: Die Datei löschen?; a command keeps its order.
  struct Case {
    short mark;
    bool imperative;
    const char* classes;
  } cases[] = {{zq::rudefr::kLabelMark, false, "*NV*"}, {'?', false, "*TNV*"}, {'.', false, "*NV*"},
               {zq::rudefr::kLabelMark, true, "*VTN*"}, {'.', true, "*VTN*"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.classes);
    RuDeParserOn p;
    p.Sentence({{'V', "открыть"_w1251, "öffnen"_w1252}, {'T', "", "ein"}, {'N', "файл"_w1251, "Datei"}});
    Set(&p.W(2), ru::kIndefinite);
    if (c.imperative) p.W(1).agr[zq::kAgrFlags] = zq::kFlImperative;
    p.sentence_mark = c.mark;
    p.InfinitiveLabel();
    EXPECT_EQ(p.ClassString(), c.classes);
    if (c.mark == '?') {
      EXPECT_TRUE(Has(&p.W(1), ru::kDefinite));
      EXPECT_FALSE(Has(&p.W(1), ru::kIndefinite));
      EXPECT_EQ(p.Tran(1), "");
    }
  }
  // The object loses its article, the place keeps its own: Verknüpfung auf
  // dem Desktop erstellen.
  RuDeParserOn place;
  place.Sentence({{'V', "создать"_w1251, "erstellen"}, {'T', "", "ein"}, {'N', "ярлык"_w1251, "Verknüpfung"_w1252},
                  {'P', "на"_w1251, "auf"}, {'T', "", ""}, {'N', "столе"_w1251, "Desktop"}});
  place.sentence_mark = '.';
  place.InfinitiveLabel();
  EXPECT_EQ(place.ClassString(), "*NPTNV*");
}

TEST(RuDePostTransfer, WhatCouldNotBeDoneIsTheSubjectOfAModalPassive) {
  // Не удалось открыть файл: Die Datei konnte nicht geöffnet werden;
  // Нельзя открыть файлы: Die Dateien können nicht geöffnet werden, with
  // the definite article the object lacked. A person in front (Мне не
  // удалось) keeps the sentence as it was.
  using Fill = void (*)(RuDeParserOn&);
  struct Case {
    Fill fill;
    unsigned char number;
    const char* classes;
    unsigned char tense;
  } cases[] = {
      {[](RuDeParserOn& p) {
         p.Sentence({{'K', "не"_w1251, "nicht"}, {'V', "удаться"_w1251, "gelingen"}, {'V', "открыть"_w1251, "öffnen"_w1252},
                     {'T', "", "ein"}, {'N', "файл"_w1251, "Datei"}, {'P', "в"_w1251, "in"}, {'N', "папке"_w1251, "Ordner"}});
       },
       0, "*TNUPNKEV*", 1},
      {[](RuDeParserOn& p) {
         p.Sentence({{'D', "нельзя"_w1251, "unmöglich"_w1252}, {'V', "открыть"_w1251, "öffnen"_w1252},
                     {'N', "файлы"_w1251, "Datei"}});
       },
       1, "*TNUKEV*", 0},
      {[](RuDeParserOn& p) {
         p.Sentence({{'R', "мне"_w1251, "ich"}, {'K', "не"_w1251, "nicht"}, {'V', "удаться"_w1251, "gelingen"},
                     {'V', "открыть"_w1251, "öffnen"_w1252}, {'N', "файл"_w1251, "Datei"}});
       },
       0, "*RKVVN*", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.classes);
    RuDeParserOn p;
    c.fill(p);
    for (int k = 1; k + 1 < p.word_count; ++k) {
      if (p.W(k).cls == 'N') p.W(k).agr[zq::kAgrNumber] = c.number;
      if (std::string(p.W(k).text) == "удаться"_w1251) p.W(k).agr[zq::kAgrTense] = 1;
    }
    p.sentence_mark = '.';
    p.CouldNotBeDone();
    ASSERT_EQ(p.ClassString(), c.classes);
    if (c.classes[1] != 'T') continue;
    EXPECT_TRUE(Has(&p.W(1), ru::kDefinite));
    EXPECT_EQ(p.W(2).agr[zq::kAgrCase], 0);
    in_word& modal = p.W(3);
    EXPECT_EQ(p.Tran(3), "können"_w1252);
    EXPECT_EQ(modal.agr[zq::kAgrTense], c.tense);
    EXPECT_EQ(modal.agr[zq::kAgrPerson], 3);
    EXPECT_EQ(modal.agr[zq::kAgrNumber], c.number);
    const int n = static_cast<int>(std::string(c.classes).size()) - 2;
    EXPECT_EQ(p.Tran(n - 1), "öffnen"_w1252);
    EXPECT_EQ(p.Tran(n), "werden");
  }
}

TEST(RuDePostTransfer, QuestionsPutTheFiniteVerbBeforeTheSubject) {
  // Ты читаешь книгу?: Liest du ein Buch?; Где ты живёшь?: Wo wohnst du?;
  // Файл существует?: Existiert die Datei?; Как открыть файл?: Wie öffnet
  // man die Datei?; a statement keeps its order.
  using Fill = void (*)(RuDeParserOn&);
  struct Case {
    Fill fill;
    short mark;
    const char* classes;
  } cases[] = {
      {[](RuDeParserOn& p) {
         p.Sentence({{'R', "ты"_w1251, "du"}, {'V', "читаешь"_w1251, "lesen"}, {'T', "", ""}, {'N', "книгу"_w1251, "Buch"}});
       },
       '?', "*VRTN*"},
      {[](RuDeParserOn& p) {
         p.Sentence({{'R', "ты"_w1251, "du"}, {'V', "читаешь"_w1251, "lesen"}, {'T', "", ""}, {'N', "книгу"_w1251, "Buch"}});
       },
       '.', "*RVTN*"},
      {[](RuDeParserOn& p) {
         p.Sentence({{'D', "где"_w1251, "wo"}, {'R', "ты"_w1251, "du"}, {'V', "живёшь"_w1251, "wohnen"}});
       },
       '?', "*DVR*"},
      {[](RuDeParserOn& p) {
         p.Sentence({{'T', "", ""}, {'A', "новый"_w1251, "neu"}, {'N', "файл"_w1251, "Datei"}, {'V', "существует"_w1251, "existieren"}});
       },
       '?', "*VTAN*"},
      {[](RuDeParserOn& p) {
         p.Sentence({{'D', "как"_w1251, "wie"}, {'V', "открыть"_w1251, "öffnen"_w1252}, {'T', "", "ein"}, {'N', "файл"_w1251, "Datei"}});
       },
       '?', "*DVRTN*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.classes);
    RuDeParserOn p;
    c.fill(p);
    for (int k = 1; k + 1 < p.word_count; ++k)
      if (p.W(k).cls == 'V' && p.Tran(k) != "öffnen"_w1252) p.W(k).agr[zq::kAgrPerson] = 2;
    p.sentence_mark = c.mark;
    p.QuestionOrder();
    EXPECT_EQ(p.ClassString(), c.classes);
    if (std::string(c.classes) == "*DVRTN*") {
      EXPECT_EQ(p.Tran(3), "man");
      EXPECT_EQ(p.W(2).agr[zq::kAgrPerson], 3);
      EXPECT_TRUE(Has(&p.W(4), ru::kDefinite));
      EXPECT_EQ(p.Tran(4), "");
    }
  }
}

TEST(RuDeRelations, GermanPrepositionsAskForTheirOwnCases) {
  // в новом окне: im neuen Fenster (dative); о новом плане: über den neuen
  // Plan (accusative); с красной кнопкой: mit der roten Taste. A German
  // preposition of one case asks for it whatever the Russian one did: для
  // файла, für die Datei; от друга, von dem Freund; из списка, aus der
  // Liste; a preposition of place after a genitive (около дома) says where.
  // An accusative after в stays (in das Fenster).
  struct Case {
    const char* preposition;
    const char* german;
    unsigned char before;
    unsigned char after;
  } cases[] = {
      {"в"_w1251, "in", zq::kCaseBitPrepositional, zq::kCaseBitDative},
      {"о"_w1251, "über"_w1252, zq::kCaseBitPrepositional, zq::kCaseBitAccusative},
      {"с"_w1251, "mit", zq::kCaseBitInstrumental, zq::kCaseBitDative},
      {"в"_w1251, "in", zq::kCaseBitAccusative, zq::kCaseBitAccusative},
      {"из"_w1251, "aus", zq::kCaseBitGenitive, zq::kCaseBitDative},
      {"для"_w1251, "für"_w1252, zq::kCaseBitGenitive, zq::kCaseBitAccusative},
      {"без"_w1251, "ohne", zq::kCaseBitGenitive, zq::kCaseBitAccusative},
      {"от"_w1251, "von", zq::kCaseBitGenitive, zq::kCaseBitDative},
      {"с"_w1251, "von;mit", zq::kCaseBitGenitive, zq::kCaseBitDative},
      {"из-за"_w1251, "wegen", zq::kCaseBitGenitive, zq::kCaseBitGenitive},
      {"около"_w1251, "neben", zq::kCaseBitGenitive, zq::kCaseBitDative},
      {"по"_w1251, "laut", zq::kCaseBitDative, zq::kCaseBitDative},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.german);
    RuDeParserOn p;
    p.Sentence({{'V', "открыть"_w1251, "öffnen"_w1252}, {'P', c.preposition, c.german}, {'T', "", ""},
                {'A', "новый"_w1251, "neu"}, {'N', "окно"_w1251, "Fenster"}});
    p.W(2).tran = p.W(2).tran_buf;
    for (int k = 3; k <= 5; ++k) p.W(k).agr[zq::kAgrCase] = c.before;
    p.GermanCases();
    for (int k = 3; k <= 5; ++k) EXPECT_EQ(p.W(k).agr[zq::kAgrCase], c.after) << k;
  }
}

TEST(RuDeEuphony, PronounsThatAreNoSubjectTakeTheirGermanCase) {
  // Er sieht mich; Zeigen Sie mir ...; für ihn, von ihr, über uns; с ним is
  // mit ihm, к ним zu ihnen; вам speaks to the reader (Ihnen); его after
  // its verb is the pronoun (Ich sehe ihn), before its noun the possessive.
  constexpr unsigned char kGenAcc = zq::kCaseBitGenitive | zq::kCaseBitAccusative;
  constexpr unsigned char kDatPrep = zq::kCaseBitDative | zq::kCaseBitPrepositional;
  struct Case {
    const char* preposition;
    const char* german;
    const char* pronoun;
    char cls;
    unsigned char cases;
    const char* noun;
    const char* expected;
  } cases[] = {
      {nullptr, nullptr, "меня"_w1251, 'M', kGenAcc, nullptr, "mich"},
      {nullptr, nullptr, "мне"_w1251, 'M', kDatPrep, "файл"_w1251, "mir"},
      {"для"_w1251, "für"_w1252, "него"_w1251, 'M', kGenAcc, nullptr, "ihn"},
      {"от"_w1251, "von", "неё"_w1251, 'M', kGenAcc, nullptr, "ihr"},
      {"о"_w1251, "über"_w1252, "нас"_w1251, 'M', zq::kCaseBitPrepositional, nullptr, "uns"},
      {"в"_w1251, "in", "нём"_w1251, 'M', zq::kCaseBitPrepositional, nullptr, "ihm"},
      {"с"_w1251, "mit", "ним"_w1251, 'M', zq::kCaseBitInstrumental, nullptr, "ihm"},
      {"к"_w1251, "zu", "ним"_w1251, 'M', zq::kCaseBitDative, nullptr, "ihnen"},
      {nullptr, nullptr, "вам"_w1251, 'N', zq::kCaseBitDative, nullptr, "Ihnen"},
      {nullptr, nullptr, "его"_w1251, 'A', 0, nullptr, "ihn"},
      {nullptr, nullptr, "его"_w1251, 'A', 0, "файл"_w1251, "er"},
      {nullptr, nullptr, "Мне"_w1251, 'R', kDatPrep, nullptr, "er"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    RuDeParserOn p;
    const zq::testing::TestWord verb{'V', "видеть"_w1251, "sehen"};
    const zq::testing::TestWord preposition{'P', c.preposition, c.german};
    const zq::testing::TestWord pronoun{c.cls, c.pronoun, "er"};
    const zq::testing::TestWord noun{'N', c.noun, "Datei"};
    if (c.preposition != nullptr)
      p.Sentence({verb, preposition, pronoun});
    else if (c.noun != nullptr)
      p.Sentence({verb, pronoun, noun});
    else
      p.Sentence({verb, pronoun});
    for (in_word* w = first_word(p.queue); w != nullptr; w = next_word(w)) w->tran = w->tran_buf;
    const int at = c.preposition != nullptr ? 3 : 2;
    p.W(at).agr[zq::kAgrCase] = c.cases;
    p.ObjectPronouns();
    EXPECT_EQ(p.Tran(at), c.expected);
  }
}

TEST(RuDeRelations, AHeadwordOnAConsonantAfterInSaysWhereTo) {
  // в каталог: the form of the headword is no prepositional, so the group
  // the preposition left with both cases goes where to (ins Verzeichnis);
  // в меню never declines and keeps both (the generator's dative); в версии,
  // a singular away from its headword, had the accusative only as the
  // plural's reading and says where (in der Version).
  struct Case {
    const char* noun;
    const char* lemma;
    unsigned char after;
  } cases[] = {
      {"каталог"_w1251, "каталог"_w1251, zq::kCaseBitAccusative},
      {"сеть"_w1251, "сеть"_w1251, zq::kCaseBitAccusative},
      {"меню"_w1251, "меню"_w1251, zq::kCaseBitAccusative | zq::kCaseBitPrepositional},
      {"версии"_w1251, "версия"_w1251, zq::kCaseBitDative},
  };
  for (const Case& c : cases) {
    RuDeParserOn p;
    p.Sentence({{'V', "добавить"_w1251, "hinzufügen"_w1252}, {'P', "в"_w1251, "in"}, {'T', "", ""},
                {'N', c.noun, "Ordner"}});
    p.W(2).tran = p.W(2).tran_buf;
    p.W(4).lemma = zq_misc_strdup(c.lemma);
    for (int k = 3; k <= 4; ++k) p.W(k).agr[zq::kAgrCase] = zq::kCaseBitAccusative | zq::kCaseBitPrepositional;
    p.GermanCases();
    EXPECT_EQ(p.W(4).agr[zq::kAgrCase], c.after);
    EXPECT_EQ(p.W(3).agr[zq::kAgrCase], c.after);
  }
}

TEST(RuDePostTransfer, WorthAndStanding) {
  // Стоит сохранить файл: Man sollte die Datei speichern.
  RuDeParserOn advice;
  advice.Sentence({{'V', "стоить"_w1251, "kosten"}, {'V', "сохранить"_w1251, "speichern"}, {'T', "", "ein"},
                   {'N', "файл"_w1251, "Datei"}});
  advice.W(1).agr[zq::kAgrPerson] = 3;
  Set(&advice.W(3), ru::kIndefinite);
  advice.WorthAndStanding();
  ASSERT_EQ(advice.ClassString(), "*RUVTN*");
  EXPECT_EQ(advice.Tran(1), "man");
  EXPECT_EQ(advice.Tran(2), "sollen");
  EXPECT_EQ(advice.W(2).agr[zq::kAgrTense], 1);
  EXPECT_TRUE(Has(&advice.W(4), ru::kDefinite));
  EXPECT_FALSE(Has(&advice.W(4), ru::kIndefinite));
  // Дом стоит на улице: steht; Файл стоит 10 рублей: kostet.
  struct Case {
    char cls;
    const char* word;
    const char* verb;
  } cases[] = {{'P', "на"_w1251, "stehen"}, {'Q', "10", "kosten"}};
  for (const Case& c : cases) {
    RuDeParserOn p;
    p.Sentence({{'N', "дом"_w1251, "Haus"}, {'V', "стоить"_w1251, "kosten"}, {c.cls, c.word, "auf"}, {'N', "x", "x"}});
    p.W(2).agr[zq::kAgrPerson] = 3;
    p.WorthAndStanding();
    EXPECT_EQ(p.Tran(2), c.verb);
  }
}

TEST(RuDePreTransfer, TheThreeChosenGermanTexts) {
  // V<wAO>NN, a dative before an accusative: the definite article before
  // the person given to (dem Freund), the indefinite one before the object
  // (to be declined by its gender and case: einen Schlüssel), and the
  // dative's mark for the relations.
  RuDeParserOn p;
  p.Sentence({{'V', "дал"_w1251}, {'N', "другу"_w1251}, {'N', "книгу"_w1251}});
  p.W(2).agr[zq::kAgrCase] = 4;
  p.W(3).agr[zq::kAgrCase] = 8;
  p.Pre(3, RowOf(kPre3, 0));
  ASSERT_EQ(p.ClassString(), "*VTNTN*");
  EXPECT_TRUE(Has(&p.W(2), ru::kDefinite));
  EXPECT_TRUE(Has(&p.W(4), ru::kIndefinite));
  EXPECT_TRUE(p.W(4).tran == nullptr || p.W(4).tran[0] == '\0');
  EXPECT_EQ(p.W(3).agr[zq::kAgrAspect], 2);
  // A plural given to is marked too (дал детям игрушки); a name takes no
  // article (дал Ивану книгу: Iwan).
  RuDeParserOn n;
  n.Sentence({{'V', "дал"_w1251}, {'N', "Ивану"_w1251}, {'N', "книгу"_w1251}});
  n.W(2).agr[zq::kAgrCase] = 4;
  n.W(2).agr[zq::kAgrNumber] = 1;
  n.W(3).agr[zq::kAgrCase] = 8;
  n.Pre(3, RowOf(kPre3, 0));
  ASSERT_EQ(n.ClassString(), "*VNTN*");
  EXPECT_EQ(n.W(2).agr[zq::kAgrAspect], 2);
  // The infinitive particle "zu" before a dative that governs the last noun.
  RuDeParserOn z;
  z.Sentence({{'V', "помог"_w1251}, {'N', "другу"_w1251}, {'N', "работой"_w1251}});
  z.W(1).agr[kAgrPassive] = 1;
  Set(&z.W(1), ru::kDativeObject);
  z.W(2).agr[zq::kAgrCase] = 4;
  z.W(3).agr[zq::kAgrCase] = 0x10;
  z.Pre(3, RowOf(kPre3, 0));
  ASSERT_EQ(z.ClassString(), "*VpNN*");
  EXPECT_STREQ(z.W(2).tran, "zu");
  // "zu " in front of a dative infinitive group after the post-transfer.
  RuDeParserOn t;
  t.Sentence({{'N', "желание"_w1251}, {'M', "помочь"_w1251}});
  t.W(2).agr[zq::kAgrCase] = 4;
  t.Post(1, RowOf(kPost1, 5));
  EXPECT_STREQ(t.W(2).prefix_tran, "zu ");
}

TEST(RuDePreTransfer, ArticlePlacesAndLineMode) {
  // [*;:PJC][AO]: an article place before the adjective, as its noun asks.
  for (short end : {short{'.'}, short{10}}) {
    RuDeParserOn p;
    p.sentence_mark = end;
    p.Sentence({{'A', "новый"_w1251}, {'N', "дом"_w1251}});
    Set(&p.W(1), ru::kIndefinite);
    p.Pre(3, RowOf(kPre3, 7));
    EXPECT_EQ(p.ClassString(), end == 10 ? "*AN*" : "*TAN*") << end;
  }
  // After a preposition that already carries the article nothing goes in.
  RuDeParserOn q;
  q.Sentence({{'P', ""}, {'A', "нового"_w1251}, {'N', "дома"_w1251}});
  q.W(1).agr[zq::kAgrAspect] = 1;
  Set(&q.W(2), ru::kDefinite);
  q.Pre(3, RowOf(kPre3, 7));
  EXPECT_EQ(q.ClassString(), "*PAN*");
}

TEST(RuDePreTransfer, OwnPossessiveOfAWomanIsIhr) {
  for (unsigned char gender : {1, 2}) {
    RuDeParserOn p;
    p.Sentence({{'R', "она"_w1251, "sie"}, {'V', "любит"_w1251}, {'O', "свою"_w1251, "sein"}});
    p.W(1).agr[zq::kAgrGender] = gender;
    p.W(1).agr[zq::kAgrPerson] = 3;
    Set(&p.W(3), ru::kPossessive);
    Set(&p.W(3), sem::kFlagSmallD);
    p.Pre(3, RowOf(kPre3, 3));
    EXPECT_STREQ(p.W(3).tran, gender == 2 ? "ihr" : "sein");
    EXPECT_EQ(p.W(3).agr[zq::kAgrPerson], 3);
  }
}

TEST(RuDePostTransfer, DashBetweenNounsIsSein) {
  RuDeParserOn p;
  p.Sentence({{'N', "Москва"_w1251}, {'^', "-"}, {'N', "столица"_w1251}});
  p.Post(1, RowOf(kPost1, 0));
  p.RebuildSentence();  // the dash went with the blank class
  ASSERT_EQ(p.ClassString(), "*NXN*");
  EXPECT_STREQ(p.W(2).tran, "sein");
  EXPECT_EQ(p.W(2).agr[zq::kAgrPerson], 3);
}

TEST(RuDePostTransfer, GovernedPrepositionMarkers) {
  struct Case {
    unsigned n;
    unsigned char verb, prep;
  } cases[] = {{12, '1', '1'}, {9, '9', 0}, {3, '3', '3'}};
  for (const Case& c : cases) {
    RuDeParserOn p;
    p.Sentence({{'V', "думать"_w1251}, {'P', "о"_w1251}});
    p.W(1).gram.w[6] = "о"_c1251 | (c.n << 19);
    p.W(2).gram.w[6] = "о"_c1251;
    p.Post(1, RowOf(kPost1, 1));
    SCOPED_TRACE(c.n);
    EXPECT_EQ(static_cast<unsigned char>(p.W(1).feat), c.verb);
    EXPECT_EQ(static_cast<unsigned char>(p.W(2).feat), c.prep);
    EXPECT_EQ(p.W(2).mark, 'P');
  }
}

TEST(RuDePostTransfer, VerbsTakePersonAndNumberFromTheirSubjects) {
  RuDeParserOn p;
  p.Sentence({{'W', "дети"_w1251}, {'Y', "играют"_w1251}});
  p.Post(1, RowOf(kPost1, 3));
  EXPECT_EQ(p.W(2).agr[zq::kAgrPerson], 3);
  EXPECT_EQ(p.W(2).agr[zq::kAgrNumber], 1);

  RuDeParserOn r;
  r.Sentence({{'R', "мы"_w1251}, {'V', "идём"_w1251}});
  r.W(1).agr[zq::kAgrPerson] = 1;
  r.W(1).agr[zq::kAgrNumber] = 1;
  r.Post(2, RowOf(kPost2, 0));
  EXPECT_EQ(r.W(2).agr[zq::kAgrPerson], 1);
  EXPECT_EQ(r.W(2).agr[zq::kAgrNumber], 1);
}

TEST(RuDePostTransfer, EsOrTheDroppedPronounBeforeAVerbThatOpensTheSentence) {
  struct Case {
    unsigned char person, number;
    const char* subject;
  } cases[] = {{0, 0, ""}, {3, 0, "Es "}, {3, 1, "Sie "}, {1, 0, "Ich "}, {1, 1, "Wir "}, {2, 0, "Du "}, {2, 1, "Ihr "}};
  for (const Case& c : cases) {
    RuDeParserOn p;
    p.Sentence({{'V', "темнеет"_w1251}});
    p.W(1).agr[zq::kAgrPerson] = c.person;
    p.W(1).agr[zq::kAgrNumber] = c.number;
    p.Post(2, RowOf(kPost2, 5));
    EXPECT_STREQ(p.W(1).prefix_tran, c.subject) << int(c.person) << int(c.number);
  }
}

TEST(RuDePostTransfer, ADescriptionOpensWithItsVerbAndAThingThatIsThereWithEs) {
  // The verb, its number and what follows it: a description's object takes
  // no subject in front of the verb; a verb of a thing that is missing and
  // a -ся form (a passive) keep es, whatever the number.
  struct Case {
    const char* verb;
    unsigned char number;
    const char* subject;
  } cases[] = {{"повторяет"_w1251, 0, ""},
               {"отсутствуют"_w1251, 1, "Es "},
               {"отсутствует"_w1251, 0, "Es "},
               {"требуется"_w1251, 0, "Es "},
               {"показывают"_w1251, 1, "Sie "}};
  for (const Case& c : cases) {
    RuDeParserOn p;
    p.Sentence({{'V', c.verb}, {'N', "файл"_w1251}});
    p.W(1).agr[zq::kAgrPerson] = 3;
    p.W(1).agr[zq::kAgrNumber] = c.number;
    if (std::strncmp(c.verb, "отсутству"_w1251, 9) == 0) p.W(1).lemma = zq_misc_strdup("отсутствовать"_w1251);
    p.Post(2, RowOf(kPost2, 5));
    EXPECT_STREQ(p.W(1).prefix_tran, c.subject) << c.verb;
  }
}

TEST(RuDePostTransfer, ArticleOfAnAdjectiveFollowsItsNoun) {
  RuDeParserOn p;
  p.Sentence({{'T', ""}, {'A', "новый"_w1251}, {'N', "дом"_w1251}});
  Set(&p.W(1), ru::kIndefinite);
  Set(&p.W(2), ru::kSuperlative);
  p.Post(2, RowOf(kPost2, 17));
  EXPECT_FALSE(Has(&p.W(1), ru::kIndefinite));
  EXPECT_TRUE(Has(&p.W(1), ru::kDefinite));
  // Rules 2 and 3 have no case and no replacement: they change nothing.
  RuDeParserOn n;
  n.Sentence({{'H', "1990"}, {'N', "года"_w1251}});
  n.Post(2, RowOf(kPost2, 2));
  EXPECT_EQ(n.ClassString(), "*HN*");
}

// A sentence as long as the word array shows: no rule inserts a word into
// it, so its closing bound stays in the view.
TEST(RuDeTransferLimits, AFullSentenceTakesNoFurtherWord) {
  RuDeParserOn p;
  p.Append({'*', "<s>"})->subkind = zq::kSubBound;
  for (int k = 0; k < kParserMaxWords - 2; ++k) {
    in_word* w = p.Append({'N', "отца"_w1251});
    w->agr[zq::kAgrCase] = 2;
  }
  p.Append({'*', "</s>"})->subkind = zq::kSubBound;
  p.RebuildSentence();
  ASSERT_EQ(p.word_count, kParserMaxWords);
  p.Pre(1, RowOf(kPre1, 7));
  p.Pre(2, RowOf(kPre2, 3));
  p.Post(1, RowOf(kPost1, 0));
  EXPECT_EQ(p.word_count, kParserMaxWords);
  EXPECT_EQ(p.W(kParserMaxWords - 1).cls, '*');
  // One word shorter, the first match takes its word and fills the view.
  RuDeParserOn q;
  q.Append({'*', "<s>"})->subkind = zq::kSubBound;
  for (int k = 0; k < kParserMaxWords - 3; ++k) q.Append({'N', "отца"_w1251})->agr[zq::kAgrCase] = 2;
  q.Append({'*', "</s>"})->subkind = zq::kSubBound;
  q.RebuildSentence();
  q.Pre(1, RowOf(kPre1, 7));
  EXPECT_EQ(q.word_count, kParserMaxWords);
  EXPECT_EQ(q.W(kParserMaxWords - 1).cls, '*');
}

// Over phrase groups the view counts groups, not words: a full sentence
// folded into a few groups takes no further word either.
TEST(RuDeTransferLimits, AFullSentenceOfGroupsTakesNoFurtherWord) {
  RuDeParserOn p;
  p.Append({'*', "<s>"})->subkind = zq::kSubBound;
  p.Append({'R', "он"_w1251});
  in_word* head = p.Append({'N', "дом"_w1251});
  for (int k = 0; k < kParserMaxWords - 4; ++k) p.Append({'N', "отца"_w1251});
  p.Append({'*', "</s>"})->subkind = zq::kSubBound;
  p.RebuildSentence();
  ASSERT_EQ(p.word_count, kParserMaxWords);
  // The 400 words after the head become its members.
  in_word* first = next_word(head);
  in_word* last = first;
  for (int k = 1; k < 400; ++k) last = next_word(last);
  head->next = last->next;
  last->next = nullptr;
  head->grp_first = first;
  head->grp_last = last;
  p.RebuildSentence();
  ASSERT_EQ(p.word_count, kParserMaxWords - 400);
  p.Pre(2, RowOf(kPre2, 6));  // *[RS]N would insert "sein"
  EXPECT_EQ(p.ClassString().substr(0, 4), "*RNN");
  ungroup_que(p.Queue());
  p.RebuildSentence();
  EXPECT_EQ(p.word_count, kParserMaxWords);
  EXPECT_EQ(p.W(kParserMaxWords - 1).cls, '*');
}

TEST(RuDeTransferLimits, TextsInFrontOfAWordStayWithinTheirField) {
  // A long translation put in front of a long text: the field keeps its old
  // text rather than a cut one.
  RuDeParserOn p;
  std::string longText(50, 'x');
  p.Sentence({{'N', "стакан"_w1251}, {'N', "воды"_w1251, longText.c_str()}});
  std::strcpy(p.W(1).prefix_tran, std::string(20, 'y').c_str());
  p.W(2).agr[zq::kAgrCase] = 2;
  Set(&p.W(1), ru::kFlagSmallI);
  Set(&p.W(2), ru::kFlagSmallE);
  p.Pre(1, RowOf(kPre1, 7));
  EXPECT_EQ(std::string(p.W(1).prefix_tran), std::string(20, 'y'));
}

}  // namespace
