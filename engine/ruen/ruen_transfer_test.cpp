// The transfer passes of Russian to English: each kind of case through its
// rule loop on a small sentence, the loop of the post-transfer word table,
// the link pass and the whole passes on a question.

#include <gtest/gtest.h>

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

const char kShort = kRuCls<"З">;

// A short form or predicate takes "be" in its tense, a perfective one "will
// be"; the scan goes on after it.
TEST(RuEnPreTransfer, ShortFormTakesBeOrWill) {
  RuEnParserOn past;
  past.Sentence({{'N', "дверь"_w1251, "door"}, {kShort, "открыта"_w1251, "open"}});
  past.W(2).agr[kAgrTense] = 1;
  past.W(2).agr[kAgrPerson] = 3;
  past.RunPre(3, RuEnParserOn::Pre(3, 22));
  EXPECT_EQ(past.ClassString(), "*NXE*");
  EXPECT_EQ(past.ViewTrans(), "door be open");
  EXPECT_EQ(past.W(2).agr[kAgrTense], 1);  // "be" in the past: "was"
  EXPECT_EQ(past.W(2).agr[kAgrPerson], 3);
  EXPECT_EQ(past.W(3).agr[kAgrPassive], 1);

  RuEnParserOn future;
  future.Sentence({{'N', "дверь"_w1251, "door"}, {kShort, "откроется"_w1251, "open"}});
  future.W(2).agr[kAgrAspect] = 1;
  future.RunPre(3, RuEnParserOn::Pre(3, 22));
  EXPECT_EQ(future.ClassString(), "*NxE*");
  EXPECT_EQ(future.ViewTrans(), "door will open");
  EXPECT_EQ(future.W(3).agr[kAgrShort], 1);
}

// A perfective short passive participle with no быть is the state its
// action left: "have" and "been" in front of it (The file has been
// deleted), in the participle's number; "is" for the states English names
// by what the thing now is (The file is open).
TEST(RuEnPreTransfer, PerfectiveShortParticipleIsAPresentState) {
  struct Case {
    const char* verb;
    unsigned char number;
    const char* aux;
    const char* classes;
    const char* trans;
    const char* pre;
  } cases[] = {
      {"delete", 0, "have", "*NYE*", "file have delete", "been "},
      {"change", 1, "have", "*NYE*", "file have change", "been "},
      {"open", 0, "be", "*NXA*", "file be open", ""},
      {"close", 1, "be", "*NXA*", "file be closed", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verb);
    RuEnParserOn p;
    p.Sentence({{'N', "файл"_w1251, "file"}, {kShort, "удалён"_w1251, c.verb}});
    p.W(2).agr[kAgrAspect] = 1;
    p.W(2).agr[kAgrShort] = 1;
    p.W(2).agr[kAgrNumber] = c.number;
    p.W(2).agr[kAgrPerson] = 3;
    p.RunPre(3, RuEnParserOn::Pre(3, 22));
    ASSERT_EQ(p.ClassString(), "*NYE*");
    EXPECT_EQ(p.W(2).agr[kAgrNumber], c.number);
    EXPECT_EQ(p.W(2).agr[kAgrTense], 0);
    EXPECT_STREQ(p.W(3).prefix_tran, "been ");
    p.StatesWithBe();
    EXPECT_EQ(p.ClassString(), c.classes);
    EXPECT_EQ(p.ViewTrans(), c.trans);
    EXPECT_STREQ(p.W(3).prefix_tran, c.pre);
    EXPECT_STREQ(p.W(2).tran, c.aux);
  }
}

// Файл не найден.: File not found. The article place and the auxiliary go;
// a sentence with more in it, or without не, keeps them.
TEST(RuEnPreTransfer, TerseNegativeMessage) {
  RuEnParserOn p;
  p.Sentence({{'T', "", ""}, {'N', "файл"_w1251, "file"}, {'K', "не"_w1251, "not"}, {'Y', "", "have"},
              {'E', "найден"_w1251, "find"}});
  p.sentence_mark = '.';
  p.W(5).agr[kAgrPassive] = 1;
  p.RuSetPreText(&p.W(5), "been ");
  EXPECT_NE(p.TerseNegativeMessage(), nullptr);
  EXPECT_EQ(p.ClassString(), "*NKE*");
  EXPECT_EQ(p.ViewTrans(), "file not find");
  EXPECT_STREQ(p.W(3).prefix_tran, "");

  RuEnParserOn longer;
  longer.Sentence({{'T', "", ""}, {'N', "файл"_w1251, "file"}, {'K', "не"_w1251, "not"}, {'Y', "", "have"},
                   {'E', "найден"_w1251, "find"}, {'D', "здесь"_w1251, "here"}});
  longer.sentence_mark = '.';
  longer.W(5).agr[kAgrPassive] = 1;
  EXPECT_EQ(longer.TerseNegativeMessage(), nullptr);
  EXPECT_EQ(longer.ClassString(), "*TNKYED*");

  RuEnParserOn affirmative;
  affirmative.Sentence({{'T', "", ""}, {'N', "файл"_w1251, "file"}, {'Y', "", "have"}, {'E', "удалён"_w1251, "delete"}});
  affirmative.sentence_mark = '.';
  affirmative.W(4).agr[kAgrPassive] = 1;
  EXPECT_EQ(affirmative.TerseNegativeMessage(), nullptr);
  EXPECT_EQ(affirmative.ClassString(), "*TNYE*");

  RuEnParserOn question;
  question.Sentence({{'T', "", ""}, {'N', "файл"_w1251, "file"}, {'K', "не"_w1251, "not"}, {'Y', "", "have"},
                     {'E', "найден"_w1251, "find"}});
  question.sentence_mark = '?';
  question.W(5).agr[kAgrPassive] = 1;
  EXPECT_EQ(question.TerseNegativeMessage(), nullptr);

  // A written будет keeps its future (The file will not be deleted).
  RuEnParserOn future;
  future.Sentence({{'T', "", ""}, {'N', "файл"_w1251, "file"}, {'K', "не"_w1251, "not"}, {'X', "будет"_w1251, "be"},
                   {'E', "удалён"_w1251, "delete"}});
  future.sentence_mark = '.';
  future.W(5).agr[kAgrPassive] = 1;
  EXPECT_EQ(future.TerseNegativeMessage(), nullptr);
  EXPECT_EQ(future.ClassString(), "*TNKXE*");

  // An adjective's state is a sentence of its own (The server is not
  // available).
  RuEnParserOn state;
  state.Sentence({{'T', "", ""}, {'N', "сервер"_w1251, "server"}, {'K', "не"_w1251, "not"}, {'X', "", "be"},
                  {'E', "доступен"_w1251, "available"}});
  state.sentence_mark = '.';
  state.W(5).agr[kAgrPassive] = 1;
  state.W(5).entry_cls = 'A';
  EXPECT_EQ(state.TerseNegativeMessage(), nullptr);
}

// Никто не ответил: the не after a negative word that opens the clause
// goes; one after an object (Я ничего не вижу) or with no negative word
// stays.
TEST(RuEnPreTransfer, NegativeWordTakesTheNegation) {
  const auto classes = [](std::initializer_list<zq::testing::TestWord> words) {
    RuEnParserOn p;
    p.Sentence(words);
    p.NegativeWordTakesTheNegation();
    return p.ClassString();
  };
  EXPECT_EQ(classes({{'R', "никто"_w1251, "nobody"}, {'K', "не"_w1251, "not"}, {'V', "ответил"_w1251, "reply"}}),
            "*RV*");
  EXPECT_EQ(classes({{'R', "я"_w1251, "I"}, {'R', "ничего"_w1251, "nothing"}, {'K', "не"_w1251, "not"},
                     {'V', "вижу"_w1251, "see"}}),
            "*RRKV*");
  EXPECT_EQ(classes({{'R', "он"_w1251, "he"}, {'K', "не"_w1251, "not"}, {'V', "ответил"_w1251, "reply"}}), "*RKV*");
  // After a comma a clause opens again.
  EXPECT_EQ(classes({{'V', "смотри"_w1251, "look"}, {',', ",", ","}, {'D', "никогда"_w1251, "never"},
                     {'K', "не"_w1251, "not"}, {'V', "сдавайся"_w1251, "give up"}}),
            "*V,DV*");
}

// же after такой, тот and their plurals makes "the same" and goes; after
// another word, or with no же, nothing changes.
TEST(RuEnPreTransfer, TheSame) {
  struct Case {
    std::initializer_list<zq::testing::TestWord> words;
    const char* classes;
    const char* first;
  };
  const Case cases[] = {
      {{{'A', "такой"_w1251, "such"}, {'D', "же"_w1251, "again"}, {'N', "файл"_w1251, "file"}}, "*AN*", "the same"},
      {{{'A', "тот"_w1251, "that"}, {'D', "же"_w1251, "again"}, {'N', "файл"_w1251, "file"}}, "*AN*", "the same"},
      {{{'M', "такие"_w1251, "such"}, {'D', "же"_w1251, "again"}, {'N', "файлы"_w1251, "file"}}, "*MN*", "the same"},
      {{{'A', "новый"_w1251, "new"}, {'D', "же"_w1251, "again"}, {'N', "файл"_w1251, "file"}}, "*ADN*", "new"},
      {{{'A', "такой"_w1251, "such"}, {'N', "файл"_w1251, "file"}}, "*AN*", "such"},
  };
  for (const Case& c : cases) {
    RuEnParserOn p;
    p.Sentence(c.words);
    p.TheSame();
    EXPECT_EQ(p.ClassString(), c.classes) << c.first;
    EXPECT_EQ(p.Tran(1), c.first);
  }
  // "The same" brings its article: the empty one before it goes, the one
  // before another adjective stays.
  RuEnParserOn same;
  same.Sentence({{'T', "", ""}, {'A', "такой"_w1251, "the same"}, {'N', "файл"_w1251, "file"}});
  same.NoArticleBeforeTheSame();
  EXPECT_EQ(same.ClassString(), "*AN*");
  RuEnParserOn other;
  other.Sentence({{'T', "", ""}, {'A', "новый"_w1251, "new"}, {'N', "файл"_w1251, "file"}});
  other.NoArticleBeforeTheSame();
  EXPECT_EQ(other.ClassString(), "*TAN*");
}

// Only the first word after the match start that agrees with it in number
// and case gets an article place.
TEST(RuEnPreTransfer, FirstAgreeingWordGetsTheArticlePlace) {
  RuEnParserOn p;
  p.Classes("ENNN");
  for (int k = 1; k <= 4; ++k) p.W(k).agr[kAgrCase] = 8;
  p.W(2).agr[kAgrNumber] = 1;  // a plural: no agreement with the singular participle
  p.RunPre(1, RuEnParserOn::Pre(1, 6));
  EXPECT_EQ(p.ClassString(), "*ENtNN*");
}

// A genitive attribute after a noun takes "of", made definite when the
// attribute is.
TEST(RuEnPreTransfer, GenitiveAfterANounTakesOf) {
  RuEnParserOn p;
  p.Sentence({{'N', "книга"_w1251, "book"}, {'N', "отца"_w1251, "father"}});
  p.W(2).agr[kAgrCase] = 2;
  p.W(2).agr[kAgrNumber] = 2;
  Set(&p.W(1), ru::kTakesGenitive);
  p.RunPre(1, RuEnParserOn::Pre(1, 28));
  EXPECT_EQ(p.ViewTrans(), "book of father");
  EXPECT_EQ(p.W(1).feat, 'g');
  EXPECT_EQ(p.W(2).agr[kAgrPassive], 100);
  EXPECT_EQ(p.W(3).agr[kAgrNumber], 0);
}

// The texts that go before a word.
TEST(RuEnPreTransfer, TextsBeforeAWord) {
  RuEnParserOn it;
  it.Sentence({{kRuCls<"Б">, "холодно"_w1251, "cold"}});
  it.RunPre(1, RuEnParserOn::Pre(1, 16));
  EXPECT_STREQ(it.W(1).prefix_tran, "it is ");

  RuEnParserOn must;
  must.Sentence({{'N', "он"_w1251}, {'A', "должен"_w1251}, {'X', "быть"_w1251}, {'V', "прийти"_w1251, "come"}});
  must.RunPre(1, RuEnParserOn::Pre(1, 14));
  EXPECT_STREQ(must.W(3).prefix_tran, "to ");
  EXPECT_EQ(must.ClassString(), "*NXV*");
}

// Action 30 of the word table: the future takes "shall" in the first
// person and "will" otherwise; a perfective past takes "have".
TEST(RuEnPostTransfer, FutureAndPerfectAuxiliaries) {
  struct Case {
    unsigned char tense, aspect, person;
    const char* classes;
    const char* trans;
  } cases[] = {
      {2, 0, 1, "*RxV*", "i shall go"},
      {2, 0, 3, "*RxV*", "i will go"},
      {0, 1, 3, "*RxV*", "i will go"},   // a perfective present is a future
      {1, 1, 3, "*RYE*", "i have go"},   // a perfective past: the perfect
      {1, 0, 3, "*RV*", "i go"},         // an imperfective past stays
  };
  for (const Case& c : cases) {
    RuEnParserOn p;
    p.Sentence({{'R', "я"_w1251, "i"}, {'V', "пойду"_w1251, "go"}});
    in_word& v = p.W(2);
    v.agr[kAgrTense] = c.tense;
    v.agr[kAgrAspect] = c.aspect;
    v.agr[kAgrPerson] = c.person;
    p.RunPost2(RuEnParserOn::Post(2, 8));
    EXPECT_EQ(p.ClassString(), c.classes) << int(c.tense) << int(c.aspect) << int(c.person);
    EXPECT_EQ(p.ViewTrans(), c.trans);
  }
}

// Negation: "do" takes the verb's tense, person and number; an imperative
// gets "do " before its particle.
TEST(RuEnPostTransfer, NegationTakesDo) {
  RuEnParserOn p;
  p.Sentence({{'R', "он"_w1251, "he"}, {'K', "не"_w1251, "not"}, {'V', "читал"_w1251, "read"}});
  p.W(3).agr[kAgrTense] = 1;
  p.W(3).agr[kAgrPerson] = 3;
  p.RunPost2(RuEnParserOn::Post(2, 7));
  ASSERT_EQ(p.ClassString(), "*RXKV*");
  EXPECT_EQ(p.ViewTrans(), "he do not read");
  EXPECT_EQ(p.W(2).agr[kAgrTense], 1);
  EXPECT_EQ(p.W(2).agr[kAgrPerson], 3);
  EXPECT_EQ(p.W(4).agr[kAgrTense], 0);
  EXPECT_EQ(p.W(4).agr[kAgrPerson], 0);

  RuEnParserOn imperative;
  imperative.Sentence({{'R', "ты"_w1251, "you"}, {'K', "не"_w1251, "not"}, {'V', "читай"_w1251, "read"}});
  imperative.W(3).agr[kAgrFlags] = 4;
  imperative.RunPost2(RuEnParserOn::Post(2, 7));
  EXPECT_EQ(imperative.ClassString(), "*RKV*");
  EXPECT_STREQ(imperative.W(2).prefix_tran, "do ");
}

// не удалось and не мог are "could not", не может "cannot", written as
// they stand in place of do; another verb keeps do and not.
TEST(RuEnPostTransfer, CouldNotDo) {
  struct Case {
    const char* verb;
    unsigned char tense;
    const char* classes;
    const char* trans;
  } cases[] = {
      {"удаться"_w1251, 1, "*XKVTN*", "could not open - file"},
      {"мочь"_w1251, 1, "*XKVTN*", "could not open - file"},
      {"мочь"_w1251, 0, "*XVTN*", "cannot open - file"},
      {"хотеть"_w1251, 1, "*XKVBVTN*", "do not manage to open - file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trans);
    RuEnParserOn p;
    p.Sentence({{'X', "", "do"}, {'K', "не"_w1251, "not"}, {'V', c.verb, "manage"}, {'B', "", "to"},
                {'V', "открыть"_w1251, "open"}, {'T', "", ""}, {'N', "файл"_w1251, "file"}});
    p.W(1).agr[kAgrTense] = c.tense;
    p.W(1).agr[kAgrPerson] = 3;
    p.CouldNotDo();
    EXPECT_EQ(p.ClassString(), c.classes);
    EXPECT_EQ(p.ViewTrans(), c.trans);
    // The modal is written as it stands, with no person to conjugate.
    if (std::string(c.trans) != "do not manage to open - file") {
      EXPECT_EQ(p.W(1).agr[kAgrPerson], 0);
    }
  }
  // нельзя before an infinitive opening the sentence: Cannot open the file.
  RuEnParserOn cannot;
  cannot.Sentence({{'D', "нельзя"_w1251, "impossible to"}, {'V', "открыть"_w1251, "open"}, {'T', "", ""},
                   {'N', "файл"_w1251, "file"}});
  cannot.CouldNotDo();
  EXPECT_EQ(cannot.ViewTrans(), "cannot open - file");
}

// A singular thing after a preposition takes "the" (in the folder, on the
// new desktop); a determiner, a number after it, a plural, a person and
// по (by name) leave it without.
TEST(RuEnPreTransfer, ArticleAfterPreposition) {
  using Fill = void (*)(RuEnParserOn&);
  struct Case {
    Fill fill;
    const char* classes;
  } cases[] = {
      {[](RuEnParserOn& p) { p.Sentence({{'P', "в"_w1251, "in"}, {'N', "папке"_w1251, "folder"}}); }, "*PTN*"},
      {[](RuEnParserOn& p) {
         p.Sentence({{'P', "на"_w1251, "on"}, {'A', "новом"_w1251, "new"}, {'N', "столе"_w1251, "desktop"}});
       },
       "*PTAN*"},
      {[](RuEnParserOn& p) {
         p.Sentence({{'P', "в"_w1251, "in"}, {'A', "этот"_w1251, "this"}, {'N', "папке"_w1251, "folder"}});
       },
       "*PAN*"},
      {[](RuEnParserOn& p) {
         p.Sentence({{'P', "на"_w1251, "to"}, {'N', "страницу"_w1251, "page"}, {'H', "5", "5"}});
       },
       "*PNH*"},
      {[](RuEnParserOn& p) {
         p.Sentence({{'P', "в"_w1251, "in"}, {'N', "папках"_w1251, "folders"}});
         p.W(2).agr[kAgrNumber] = 1;
       },
       "*PN*"},
      {[](RuEnParserOn& p) { p.Sentence({{'P', "с"_w1251, "with"}, {'N', "отец"_w1251, "father"}}); }, "*PN*"},
      {[](RuEnParserOn& p) { p.Sentence({{'P', "по"_w1251, "by"}, {'N', "имени"_w1251, "name"}}); }, "*PN*"},
  };
  for (const Case& c : cases) {
    RuEnParserOn p;
    c.fill(p);
    p.sentence_mark = '.';
    p.ArticleAfterPreposition();
    EXPECT_EQ(p.ClassString(), c.classes) << p.ViewTrans();
    if (p.W(2).cls == 'T') {
      EXPECT_TRUE(Has(&p.W(2), ru::kDefinite));
    }
  }
}

// A question word before an infinitive asks what the reader does: How do I
// open the file?; a statement, or a finite verb after it, stays.
TEST(RuEnPostTransfer, QuestionWordAndInfinitive) {
  struct Case {
    short mark;
    unsigned char person;
    const char* word;
    const char* pre;
  } cases[] = {{'?', 0, "how do", "I "}, {'.', 0, "how", ""}, {'?', 3, "how", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    RuEnParserOn p;
    p.Sentence({{'D', "как"_w1251, "how"}, {'V', "открыть"_w1251, "open"}, {'T', "", ""}, {'N', "файл"_w1251, "file"}});
    p.W(2).agr[kAgrPerson] = c.person;
    p.sentence_mark = c.mark;
    p.QuestionWordAndInfinitive();
    EXPECT_EQ(p.Tran(1), c.word);
    EXPECT_STREQ(p.W(2).prefix_tran, c.pre);
  }
}

// Стоит сохранить файл: You should save the file; стоит with its price
// stays costs.
TEST(RuEnPostTransfer, WorthDoing) {
  RuEnParserOn p;
  p.Sentence({{'V', "стоить"_w1251, "cost"}, {'B', "", "to"}, {'V', "сохранить"_w1251, "save"}, {'T', "", ""},
              {'N', "файл"_w1251, "file"}});
  p.W(1).agr[kAgrPerson] = 3;
  p.WorthDoing();
  EXPECT_EQ(p.ClassString(), "*VVTN*");
  EXPECT_EQ(p.Tran(1), "should");
  EXPECT_STREQ(p.W(1).prefix_tran, "you ");
  EXPECT_EQ(p.W(1).agr[kAgrPerson], 0);

  RuEnParserOn price;
  price.Sentence({{'V', "стоить"_w1251, "cost"}, {'H', "10", "10"}, {'N', "рублей"_w1251, "roubles"}, {'D', "x", "x"}});
  price.W(1).agr[kAgrPerson] = 3;
  price.WorthDoing();
  EXPECT_EQ(price.Tran(1), "cost");
}

// Не стоит удалять файл: the negation's do and not go into "should not";
// стоит before a place stands, before a preposition of anything else it
// keeps its sense.
TEST(RuEnPostTransfer, WorthDoingNegatedAndStanding) {
  RuEnParserOn p;
  p.Sentence({{'X', "", "do"}, {'K', "не"_w1251, "not"}, {'V', "стоить"_w1251, "cost"}, {'B', "", "to"},
              {'V', "удалять"_w1251, "delete"}, {'T', "", ""}, {'N', "файл"_w1251, "file"}});
  p.W(3).agr[kAgrPerson] = 3;
  p.WorthDoing();
  EXPECT_EQ(p.ClassString(), "*VVTN*");
  EXPECT_EQ(p.Tran(1), "should not");
  EXPECT_STREQ(p.W(1).prefix_tran, "you ");

  static constexpr struct {
    const char* preposition;
    const char* verb;
  } kCases[] = {{"у"_w1251, "stand"}, {"на"_w1251, "stand"}, {"перед"_w1251, "stand"}, {"о"_w1251, "cost"}};
  for (const auto& c : kCases) {
    RuEnParserOn q;
    q.Sentence({{'R', "он"_w1251, "he"}, {'V', "стоить"_w1251, "cost"}, {'P', c.preposition, "at"},
                {'N', "окна"_w1251, "window"}});
    q.W(2).agr[kAgrPerson] = 3;
    q.WorthDoing();
    EXPECT_EQ(q.Tran(2), c.verb) << c.verb;
  }
}

// при before an action names when it is done; after ошибка the message
// drops it (Error saving the file); the genitive is the action's object.
TEST(RuEnPostTransfer, WhenDoing) {
  RuEnParserOn error;
  error.Sentence({{'N', "ошибка"_w1251, "error"}, {'P', "при"_w1251, "at"}, {'T', "", ""},
                  {'N', "сохранение"_w1251, "preservation;saving"}, {'P', "", "of"}, {'T', "", ""},
                  {'N', "файла"_w1251, "file"}});
  error.WhenDoing();
  EXPECT_EQ(error.ClassString(), "*NNTN*");
  EXPECT_EQ(error.ViewTrans(), "error saving - file");
  EXPECT_TRUE(Has(&error.W(3), zq::ru::kDefinite));

  // A singular genitive with no article place gets one; a click is on the
  // thing clicked.
  RuEnParserOn start;
  start.Sentence({{'P', "при"_w1251, "at"}, {'N', "запуск"_w1251, "startup"}, {'P', "", "of"},
                  {'N', "программы"_w1251, "program"}});
  start.W(4).agr[kAgrNumber] = 1;
  start.W(4).agr[kAgrCase] = kCaseBitGenitive;
  start.WhenDoing();
  EXPECT_EQ(start.ViewTrans(), "when starting - program");
  EXPECT_EQ(start.W(4).agr[kAgrNumber], 0);

  RuEnParserOn click;
  click.Sentence({{'P', "при"_w1251, "at"}, {'N', "нажатие"_w1251, "click"}, {'P', "на"_w1251, "to"}, {'T', "", ""},
                  {'N', "кнопку"_w1251, "button"}});
  click.WhenDoing();
  EXPECT_EQ(click.ViewTrans(), "when clicking - button");

  // A thing that is no action keeps при as the dictionary has it.
  RuEnParserOn light;
  light.Sentence({{'R', "он"_w1251, "he"}, {'P', "при"_w1251, "at"}, {'N', "свет"_w1251, "light"}});
  light.WhenDoing();
  EXPECT_EQ(light.ViewTrans(), "he at light");
}

// Файл слишком велик: велик after a degree word is the short adjective
// and the predicate, whose be goes in front of the degree word.
TEST(RuEnPreTransfer, DegreeBeforeShortForm) {
  RuEnParserOn p;
  p.Sentence({{'N', "файл"_w1251, "file"}, {'D', "слишком"_w1251, "too"}, {'N', "велик"_w1251, "bike"}});
  p.DegreeBeforeShortForm();
  EXPECT_EQ(p.ClassString(), std::string("*ND") + kShort + "*");
  EXPECT_EQ(p.Tran(3), "large");

  // An adjective before its noun is no predicate.
  RuEnParserOn before;
  before.Sentence({{'N', "файл"_w1251, "file"}, {'D', "очень"_w1251, "very"}, {'A', "большой"_w1251, "large"},
                   {'N', "размер"_w1251, "size"}});
  before.DegreeBeforeShortForm();
  EXPECT_EQ(before.ClassString(), "*NDAN*");

  RuEnParserOn be;
  be.Sentence({{'N', "файл"_w1251, "file"}, {'D', "слишком"_w1251, "too"}, {'X', "", "be"}, {'E', "велик"_w1251, "large"}});
  be.BeBeforeDegree();
  EXPECT_EQ(be.ViewTrans(), "file be too large");
}

// The article place before a plural object: gone after a present-tense
// verb, kept after a command, a determiner or a question.
TEST(RuEnPostTransfer, GenericPluralObject) {
  static constexpr struct {
    unsigned char tense;
    bool command;
    const char* demonstrative;
    char mark;
    bool kept;
  } kCases[] = {{0, false, nullptr, '.', false},
                {1, false, nullptr, '.', true},
                {0, true, nullptr, '.', true},
                {0, false, "этот", '.', true},
                {0, false, nullptr, '?', true}};
  for (const auto& c : kCases) {
    RuEnParserOn p;
    if (c.demonstrative != nullptr)
      p.Sentence({{'N', "программа"_w1251, "program"}, {'V', "поддерживать"_w1251, "support"}, {'T', "", ""},
                  {'A', "этот"_w1251, "this"}, {'N', "изображения"_w1251, "image"}});
    else
      p.Sentence({{'N', "программа"_w1251, "program"}, {'V', "поддерживать"_w1251, "support"}, {'T', "", ""},
                  {'N', "изображения"_w1251, "image"}});
    p.W(2).agr[kAgrPerson] = 3;
    p.W(2).agr[kAgrTense] = c.tense;
    if (c.command) p.W(2).agr[kAgrFlags] = kFlImperative;
    Set(&p.W(3), zq::ru::kDefinite);
    in_word& n = p.W(c.demonstrative != nullptr ? 5 : 4);
    n.agr[kAgrNumber] = 1;
    n.agr[kAgrCase] = kCaseBitAccusative;
    p.sentence_mark = c.mark;
    p.GenericPluralObject();
    EXPECT_EQ(p.W(3).cls == 'T', c.kept) << int(c.tense) << c.command << c.mark;
  }
}

// этот before a plural noun is these; before an ambiguous one (книги:
// a genitive singular too) it is what the demonstrative says.
TEST(RuEnPostTransfer, TheseAndThose) {
  static constexpr struct {
    unsigned char nounNumber, ownNumber;
    const char* tran;
  } kCases[] = {{1, 0, "these"}, {2, 1, "these"}, {2, 0, "this"}, {0, 0, "this"}};
  for (const auto& c : kCases) {
    RuEnParserOn p;
    p.Sentence({{'V', "удалить"_w1251, "delete"}, {'A', "этот"_w1251, "this"}, {'N', "файлы"_w1251, "file"}});
    p.W(3).agr[kAgrNumber] = c.nounNumber;
    p.W(2).agr[kAgrNumber] = c.ownNumber;
    p.TheseAndThose();
    EXPECT_EQ(p.Tran(2), c.tran) << int(c.nounNumber) << int(c.ownNumber);
  }
}

// The word table's loop: a rule without a case and without a replacement
// changes nothing; matches of a replacement rule may overlap.
TEST(RuEnPostTransfer, WordTableLoop) {
  RuEnParserOn dollars;
  dollars.Sentence({{'H', "5"}, {'N', "долларов"_w1251, "dollars"}, {'N', "США"_w1251, "USA"}});
  const std::string before = dollars.ClassString();
  dollars.RunPost2(RuEnParserOn::Post(2, 4));
  EXPECT_EQ(dollars.ClassString(), before);
  EXPECT_EQ(dollars.ViewTrans(), "- dollars USA");

  RuEnParserOn commas;
  commas.Classes(",s,s");
  commas.RunPost2(RuEnParserOn::Post(2, 14));
  EXPECT_EQ(commas.ClassString(), "*ss*");
}

// A prepositional complement of a noun: "of" or "from" by the entry's
// number, none for any other.
TEST(RuEnPostTransfer, PrepositionByTheEntrysNumber) {
  for (unsigned n : {1u, 2u, 3u}) {
    RuEnParserOn p;
    p.Sentence({{'V', "пахнет"_w1251, "smell"}, {'N', "рыбой"_w1251, "fish"}});
    p.W(1).gram.w[6] = (n << 19) | (1u << 17);
    p.W(2).agr[kAgrCase] = 0x10;
    p.RunPost2(RuEnParserOn::Post(2, 3));
    const char* expected = n == 1 ? "smell of fish" : n == 2 ? "smell from fish" : "smell fish";
    EXPECT_EQ(p.ViewTrans(), expected) << n;
  }
}

// Link pass: a partner on the left, at any distance, wins over a nearer one
// on the right; all three are marked.
TEST(RuEnPostTransfer, LinkPartnerOnTheLeftWins) {
  RuEnParserOn p;
  p.Classes("NNNNNNNNN");
  p.W(6).tran_mark = 'B';
  p.W(8).tran_mark = 'b';
  p.W(8).tran_mark2 = 8;
  p.W(1).tran_mark = 'b';
  p.W(1).tran_mark2 = 1;
  p.FromRuPairLinks();
  EXPECT_EQ(p.W(6).tran_mark2, 1);
  for (int k : {1, 6, 8}) EXPECT_TRUE(Has(&p.W(k), sem::kSenseCode)) << k;
  EXPECT_FALSE(Has(&p.W(3), sem::kSenseCode));
}

// Groups: a verb after a noun subject takes its person and number.
TEST(RuEnPostTransfer, VerbTakesItsSubjectsNumber) {
  RuEnParserOn p;
  p.Classes("NY");
  in_word head{};
  head.cls = 'N';
  head.agr[kAgrNumber] = 1;
  p.W(1).head = &head;
  p.RunPost1(RuEnParserOn::Post(1, 7));
  EXPECT_EQ(p.W(2).agr[kAgrPerson], 3);
  EXPECT_EQ(p.W(2).agr[kAgrNumber], 1);
  p.W(1).head = nullptr;
}

// A bare genitive after its head goes in front of it as a modifier, in the
// singular (the file size, the file list); a person's becomes the owner
// with 's; a head that counts, a genitive with words of its own and, in a
// label, a masculine genitive that is also an accusative keep or change as
// the case says.
TEST(RuEnPostTransfer, GenitiveAsModifier) {
  const unsigned char gen = kCaseBitGenitive;
  const unsigned char genAcc = kCaseBitGenitive | kCaseBitAccusative;
  struct Case {
    const char* head;
    const char* headTran;
    const char* mod;
    const char* modTran;
    unsigned char modCase;
    unsigned char modNumber;
    short mark;
    const char* classes;
    const char* trans;
  } cases[] = {
      {"размер"_w1251, "size", "файла"_w1251, "file", gen, 0, '.', "*TNN*", "- file size"},
      {"список"_w1251, "list", "файлов"_w1251, "file", gen, 1, '.', "*TNN*", "- file list"},
      {"количество"_w1251, "number", "файлов"_w1251, "file", gen, 1, '.', "*TNPTN*", "- number of - file"},
      {"книга"_w1251, "book", "брата"_w1251, "brother", genAcc, 0, '.', "*TNPN*", "- brother 's book"},
      {"книга"_w1251, "book", "сестры"_w1251, "sister", gen, 0, '.', "*TNPN*", "- sister 's book"},
      {"папка"_w1251, "folder", "пользователя"_w1251, "user", genAcc, 0, '.', "*TNPN*", "- user 's folder"},
      {"папка"_w1251, "folder", "пользователя"_w1251, "user", genAcc, 0, 10, "*TNN*", "- user folder"},
      {"книга"_w1251, "book", "братьев"_w1251, "brother", gen, 1, '.', "*TNPTN*", "- book of - brother"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trans);
    RuEnParserOn p;
    p.sentence_mark = c.mark;
    p.Sentence({{'T', "", ""}, {'N', c.head, c.headTran}, {'P', "", "of"}, {'T', "", ""}, {'N', c.mod, c.modTran}});
    p.W(5).agr[kAgrCase] = c.modCase;
    p.W(5).agr[kAgrNumber] = c.modNumber;
    // The kin nouns are known by their headword.
    if (c.modTran == std::string("sister") || c.modTran == std::string("brother"))
      p.W(5).lemma = zq_misc_strdup(c.modTran[0] == 's' ? "сестра"_w1251 : "брат"_w1251);
    in_word* mod = &p.W(5);
    p.GenitiveAsModifier();
    EXPECT_EQ(p.ClassString(), c.classes);
    EXPECT_EQ(p.ViewTrans(), c.trans);
    if (std::string(c.classes) == "*TNN*") {
      EXPECT_EQ(mod->agr[kAgrNumber], 0);
    }
  }

  // A genitive that has a genitive of its own keeps "of" before it; the
  // inner one moves: the size of the project file.
  RuEnParserOn chain;
  chain.Sentence({{'T', "", ""}, {'N', "размер"_w1251, "size"}, {'P', "", "of"}, {'T', "", ""},
                  {'N', "файла"_w1251, "file"}, {'P', "", "of"}, {'T', "", ""}, {'N', "проекта"_w1251, "project"}});
  chain.W(5).agr[kAgrCase] = gen;
  chain.W(8).agr[kAgrCase] = gen;
  chain.GenitiveAsModifier();
  EXPECT_EQ(chain.ViewTrans(), "- size of - project file");

  // An adjective of the genitive's own keeps it behind: the end of the
  // long list.
  RuEnParserOn qualified;
  qualified.Sentence({{'N', "конец"_w1251, "end"}, {'P', "", "of"}, {'T', "", ""}, {'A', "длинного"_w1251, "long"},
                      {'N', "списка"_w1251, "list"}});
  qualified.W(5).agr[kAgrCase] = gen;
  qualified.GenitiveAsModifier();
  EXPECT_EQ(qualified.ViewTrans(), "end of - long list");
}

// в виде is "as"; друг друга and друг к другу are "each other", the
// preposition in front; друг before a noun it qualifies stays a friend.
TEST(RuEnSyntAnalys, FixedPhrases) {
  RuEnParserOn as;
  as.Sentence({{'N', "данные"_w1251, "data"}, {'P', "в"_w1251, "in"}, {'N', "виде"_w1251, "view"},
               {'N', "списка"_w1251, "list"}});
  as.W(3).lemma = zq_misc_strdup("вид"_w1251);
  as.FixedPhrases();
  EXPECT_EQ(as.ViewTrans(), "data as list");

  RuEnParserOn to;
  to.Sentence({{'V', "привязаны"_w1251, "bind"}, {'N', "друг"_w1251, "friend"}, {'P', "к"_w1251, "to"},
               {'N', "другу"_w1251, "friend"}});
  to.W(4).lemma = zq_misc_strdup("друг"_w1251);
  to.FixedPhrases();
  EXPECT_EQ(to.ClassString(), "*VD*");
  EXPECT_EQ(to.ViewTrans(), "bind to each other");

  RuEnParserOn friendOf;
  friendOf.Sentence({{'N', "друг"_w1251, "friend"}, {'P', "с"_w1251, "with"}, {'A', "другим"_w1251, "other"},
                     {'N', "человеком"_w1251, "person"}});
  friendOf.FixedPhrases();
  EXPECT_EQ(friendOf.ViewTrans(), "friend with other person");
}

// то же самое is one thing, the same thing, at a line's start as well.
TEST(RuEnSyntAnalys, TheSameThing) {
  for (const char* that : {"то"_w1251, "То"_w1251}) {
    RuEnParserOn p;
    p.Sentence({{'C', that, "then"}, {'D', "же"_w1251, "again"}, {'A', "самое"_w1251, "newest"},
                {'V', "произошло"_w1251, "occur"}});
    p.FixedPhrases();
    EXPECT_EQ(p.ClassString(), "*NV*");
    EXPECT_EQ(p.ViewTrans(), "the same thing occur");
  }
  // то же without самое is left to the rules.
  RuEnParserOn bare;
  bare.Sentence({{'C', "то"_w1251, "then"}, {'D', "же"_w1251, "again"}, {'V', "произошло"_w1251, "occur"}});
  bare.FixedPhrases();
  EXPECT_EQ(bare.ClassString(), "*CDV*");
}

// A negative object before не and its verb goes after the verb and the не
// goes (I see nothing); one that opens the clause, or one before anything
// but a verb, stays where it is.
TEST(RuEnSyntAnalys, NegativeObjectAfterItsVerb) {
  struct Case {
    std::initializer_list<zq::testing::TestWord> words;
    const char* trans;
  };
  const Case cases[] = {
      {{{'R', "я"_w1251, "I"}, {'M', "ничего"_w1251, "nothing"}, {'K', "не"_w1251, "not"}, {'V', "вижу"_w1251, "see"}},
       "I see nothing"},
      {{{'N', "сервер"_w1251, "server"}, {'M', "никого"_w1251, "nobody"}, {'K', "не"_w1251, "not"}, {'V', "ждёт"_w1251, "wait"}},
       "server wait nobody"},
      {{{'M', "ничего"_w1251, "nothing"}, {'K', "не"_w1251, "not"}, {'V', "найдено"_w1251, "find"}},
       "nothing not find"},
      {{{'R', "я"_w1251, "I"}, {'M', "ничего"_w1251, "nothing"}, {'K', "не"_w1251, "not"}, {'N', "файл"_w1251, "file"}},
       "I nothing not file"},
  };
  for (const Case& c : cases) {
    RuEnParserOn p;
    p.Sentence(c.words);
    p.FixedPhrases();
    EXPECT_EQ(p.ViewTrans(), c.trans);
  }
}

// в сети closing its phrase is the state online: with no verb it is the
// predicate, with the subject's number; a network named after it stays.
TEST(RuEnSyntAnalys, OnlineState) {
  RuEnParserOn state;
  state.Sentence({{'N', "пользователи"_w1251, "user"}, {'P', "в"_w1251, "in"}, {'N', "сети"_w1251, "network"}});
  state.W(1).agr[kAgrNumber] = 1;
  state.W(3).lemma = zq_misc_strdup("сеть"_w1251);
  state.FixedPhrases();
  EXPECT_EQ(state.ViewTrans(), "user online");
  EXPECT_EQ(state.ClassString(), std::string("*N") + kRuCls<"З"> + "*");
  EXPECT_EQ(state.W(2).agr[kAgrNumber], 1);

  RuEnParserOn withVerb;
  withVerb.Sentence({{'N', "сервер"_w1251, "server"}, {'P', "в"_w1251, "in"}, {'N', "сети"_w1251, "network"},
                     {'V', "работает"_w1251, "work"}});
  withVerb.W(3).lemma = zq_misc_strdup("сеть"_w1251);
  withVerb.FixedPhrases();
  EXPECT_EQ(withVerb.ClassString(), "*NDV*");

  // Not after a subject: how a thing is done.
  RuEnParserOn how;
  how.Sentence({{'N', "работе"_w1251, "work"}, {'P', "в"_w1251, "in"}, {'N', "сети"_w1251, "network"}});
  how.W(1).agr[kAgrCase] = 0x20;
  how.W(3).lemma = zq_misc_strdup("сеть"_w1251);
  how.FixedPhrases();
  EXPECT_EQ(how.ClassString(), "*ND*");

  RuEnParserOn named;
  named.Sentence({{'N', "сервер"_w1251, "server"}, {'P', "в"_w1251, "in"}, {'N', "сети"_w1251, "network"},
                  {'N', "компании"_w1251, "company"}});
  named.W(3).lemma = zq_misc_strdup("сеть"_w1251);
  named.FixedPhrases();
  EXPECT_EQ(named.ViewTrans(), "server in network company");
}

// The whole passes on a question and a statement: both run to their end
// and keep the sentence's bounds.
TEST(RuEnTransfer, WholePassesKeepTheSentence) {
  for (short end : {short{'?'}, short{'.'}}) {
    RuEnParserOn p;
    p.sentence_mark = end;
    p.Sentence({{'R', "ты"_w1251, "you"}, {'V', "читаешь"_w1251, "read"}, {'N', "книгу"_w1251, "book"}});
    p.W(2).agr[kAgrPerson] = 2;
    p.W(3).agr[kAgrCase] = 8;
    ASSERT_EQ(p.SyntAnalys(), 1);
    EXPECT_EQ(p.PreTransfer(), 1);
    p.PostTransfer();
    EXPECT_EQ(p.ClassString().front(), '*');
    EXPECT_EQ(p.ClassString().back(), '*');
    EXPECT_NE(p.ViewTrans().find("book"), std::string::npos);
  }
}

}  // namespace
