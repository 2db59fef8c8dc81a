// The Russian forms that the generator writes for words set up as the
// passes leave them, built through the morphology kernel.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "common/graminfo.h"
#include "common/grammar_names.h"
#include "engine/generation/testing/ru_gener_fixture.h"

namespace {

using zq::test_support::Cp1251;
using zq::test_support::Utf8;
using namespace zq::names;

// Agreement bytes as the relation pass sets them.
struct Agreement {
  unsigned char number = 0, tense = 0, person = 0, aspect = 0, cases = 0, gender = 0, flags = 0;
};

void Apply(in_word* w, const Agreement& a) {
  w->agr[zq::kAgrNumber] = a.number;
  w->agr[zq::kAgrTense] = a.tense;
  w->agr[zq::kAgrPerson] = a.person;
  w->agr[zq::kAgrAspect] = a.aspect;
  w->agr[zq::kAgrCase] = a.cases;
  w->agr[zq::kAgrGender] = a.gender;
  w->agr[zq::kAgrFlags] = a.flags;
}

constexpr unsigned char kNom = 1, kGen = 2, kDat = 4, kAcc = 8, kIns = 16, kPrep = 32;

class RuFormsTest : public zq::test_support::RuGenerFixture {
 protected:
  // The form of a word of class `cls` whose entry gives `field`, chosen and
  // analysed, then built with the agreement `a`.
  std::string Form(char cls, const std::string& field, const Agreement& a, char entryCls = 0) {
    in_word* w = Word(cls, field);
    w->entry_cls = entryCls;
    Choose(w);
    Apply(w, a);
    gen.GenerWordForm(w);
    last = w;
    return Tran(w);
  }
  in_word* last = nullptr;
};

struct NounCase {
  const char* lemma;
  unsigned char number;
  unsigned char cases;
  const char* form;
};

TEST_F(RuFormsTest, NounsInEveryCaseAndBothNumbers) {
  const NounCase cases[] = {
      {"студент", 0, kNom, "студент"},     {"студент", 0, kGen, "студента"},    {"студент", 0, kDat, "студенту"},
      {"студент", 0, kAcc, "студента"},    {"студент", 0, kIns, "студентом"},   {"студент", 0, kPrep, "студенте"},
      {"студент", 1, kNom, "студенты"},    {"студент", 1, kGen, "студентов"},   {"студент", 1, kDat, "студентам"},
      {"студент", 1, kAcc, "студентов"},   {"студент", 1, kIns, "студентами"},  {"студент", 1, kPrep, "студентах"},
      {"книга", 0, kGen, "книги"},    {"книга", 0, kAcc, "книгу"},    {"книга", 0, kIns, "книгой"},
      {"книга", 1, kNom, "книги"},    {"книга", 1, kGen, "книг"},     {"книга", 1, kPrep, "книгах"},
      {"окно", 0, kAcc, "окно"},      {"окно", 0, kPrep, "окне"},     {"окно", 1, kGen, "окон"},
      {"окно", 1, kIns, "окнами"},    {"стол", 1, kAcc, "столы"},     {"дом", 0, 0, "дом"},
  };
  for (const NounCase& c : cases) {
    SCOPED_TRACE(std::string(c.lemma) + " " + std::to_string(c.number) + " " + std::to_string(c.cases));
    Agreement a;
    a.number = c.number;
    a.cases = c.cases;
    in_word* w = Word('N', c.lemma);
    Choose(w);
    // The gender the analysis found stays: the relation pass agrees with it.
    a.gender = w->agr[zq::kAgrGender];
    Apply(w, a);
    gen.GenerWordForm(w);
    EXPECT_EQ(Tran(w), c.form);
  }
}

TEST_F(RuFormsTest, NounAnalysisGivesGenderAndParadigm) {
  in_word* w = Word('N', "книга;том");
  Choose(w);
  EXPECT_EQ(Tran(w), "книга");
  EXPECT_EQ(w->agr[zq::kAgrGender], 2);
  EXPECT_EQ(w->agr[zq::kAgrPerson], 3);
  EXPECT_NE(w->paradigm, kNoParadigm);
}

TEST_F(RuFormsTest, ShortNounsAndAutoParadigmOffGetNoKernelParadigm) {
  in_word* w = Word('N', "кот");
  Choose(w);
  EXPECT_EQ(w->paradigm, kNoParadigm);  // fewer than four letters
  host.GetOperation()->auto_rus = 0;
  in_word* v = Word('N', "книга");
  Choose(v);
  EXPECT_EQ(v->paradigm, kNoParadigm);
}

TEST_F(RuFormsTest, PluralYearInTheGenitiveIsLet) {
  in_word* w = Word('N', "год");
  Choose(w);
  w->paradigm = 0;
  Apply(w, {.number = 1, .cases = kGen, .gender = 1});
  gen.GenerWordForm(w);
  EXPECT_EQ(Tran(w), "лет");
}

struct TermCase {
  const char* field;
  unsigned char number;
  unsigned char cases;
  const char* form;
};

TEST_F(RuFormsTest, TermsThatAdjectivesOpenInflectAsANounPhrase) {
  const TermCase cases[] = {
      {"адресная книга", 0, kNom, "адресная книга"},
      {"адресная книга", 0, kAcc, "адресную книгу"},
      {"адресная книга", 0, kPrep, "адресной книге"},
      {"адресная книга", 1, kNom, "адресные книги"},
      {"адресная книга", 1, kGen, "адресных книг"},
      {"закрытый ключ", 0, kGen, "закрытого ключа"},
      {"закрытый ключ", 0, kAcc, "закрытый ключ"},
      {"закрытый ключ доступа", 1, kIns, "закрытыми ключами доступа"},
      {"главное окно", 0, kPrep, "главном окне"},
      {"новая рабочая область", 0, kDat, "новой рабочей области"},
      {"синяя кнопка", 0, kIns, "синей кнопкой"},
      // A noun first: its complement stays, nothing before it agrees.
      {"слой маски", 0, kIns, "слоем маски"},
      {"панель инструментов", 1, kPrep, "панелях инструментов"},
  };
  for (const TermCase& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.number) + " " + std::to_string(c.cases));
    in_word* w = Word('N', c.field);
    Choose(w);
    Apply(w, {.number = c.number, .cases = c.cases, .gender = w->agr[zq::kAgrGender]});
    gen.GenerWordForm(w);
    EXPECT_EQ(Tran(w), c.form);
  }
}

TEST_F(RuFormsTest, ATermTakesTheGenderOfItsNoun) {
  // The verb and the words that agree with the term take the noun's gender,
  // which its last letters alone may not tell (запись).
  const std::pair<const char*, unsigned char> cases[] = {
      {"адресная книга", 2}, {"учетная запись", 2}, {"закрытый ключ", 1}, {"главное окно", 0}};
  for (const auto& [field, gender] : cases) {
    SCOPED_TRACE(field);
    in_word* w = Word('N', field);
    Choose(w);
    EXPECT_EQ(Tran(w), field);
    EXPECT_EQ(w->agr[zq::kAgrGender], gender);
    EXPECT_NE(w->paradigm, kNoParadigm);
  }
}

TEST_F(RuFormsTest, AfterTwoThreeOrFourATermsAdjectivesTakeThePlural) {
  QUE* q = host.GetSentenceQueue();
  // A numeral word holds its translation; a number in digits, its text.
  const std::pair<char, const char*> numerals[] = {{'Q', "две"}, {'#', "3"}, {'#', "22"}};
  for (const auto& [cls, numeral] : numerals) {
    SCOPED_TRACE(numeral);
    clrtrans(q);
    ASSERT_NE(enque_word(q, cls, Cp1251(numeral).c_str()), nullptr);
    in_word* w = enque_word(q, 'N', Cp1251("адресная книга").c_str());
    ASSERT_NE(w, nullptr);
    w->state = zq::kStateFixed;
    Choose(w);
    Apply(w, {.cases = kGen, .gender = 2});
    gen.GenerWordForm(w);
    EXPECT_EQ(Tran(w), "адресных книги");
  }
  // One (and 11 to 14) leaves the singular.
  clrtrans(q);
  ASSERT_NE(enque_word(q, '#', "12"), nullptr);
  in_word* w = enque_word(q, 'N', Cp1251("адресная книга").c_str());
  ASSERT_NE(w, nullptr);
  w->state = zq::kStateFixed;
  Choose(w);
  Apply(w, {.cases = kGen, .gender = 2});
  gen.GenerWordForm(w);
  EXPECT_EQ(Tran(w), "адресной книги");
}

struct AdjCase {
  unsigned char gender, number, cases;
  const char* form;
};

TEST_F(RuFormsTest, AdjectivesAgreeInGenderNumberAndCase) {
  const AdjCase cases[] = {
      {1, 0, kNom, "красный"},  {2, 0, kNom, "красная"},  {0, 0, kNom, "красное"},   {1, 1, kNom, "красные"},
      {2, 0, kGen, "красной"},  {1, 0, kDat, "красному"}, {1, 1, kIns, "красными"}, {0, 0, kPrep, "красном"},
      {2, 0, kAcc, "красную"},  {1, 1, kGen, "красных"},
  };
  for (const AdjCase& c : cases) {
    SCOPED_TRACE(c.form);
    EXPECT_EQ(Form('A', "красный", {.number = c.number, .cases = c.cases, .gender = c.gender}), c.form);
  }
}

TEST_F(RuFormsTest, ShortAdjectiveAndComparisonDegrees) {
  in_word* w = Word('A', "красивый");
  Choose(w);
  Set(w, ru::kShortForm);  // the short form only
  Apply(w, {.gender = 2});
  gen.GenerWordForm(w);
  EXPECT_EQ(Tran(w), "красива");

  in_word* more = Word('A', "красивый");
  Choose(more);
  more->mark = 'a';
  Apply(more, {.tense = 1, .cases = kNom, .gender = 2});
  gen.GenerWordForm(more);
  EXPECT_EQ(Tran(more), "более красивая");

  in_word* most = Word('A', "красивый");
  Choose(most);
  most->mark = 'a';
  Apply(most, {.number = 1, .tense = 2, .cases = kGen, .gender = 1});
  gen.GenerWordForm(most);
  EXPECT_EQ(Tran(most), "самых красивых");
}

// A noun's place held by a word that is no noun: a demonstrative or an
// adjective declines as itself, a verb keeps its infinitive; a noun that an
// adjective is spelt like keeps the noun's forms.
TEST_F(RuFormsTest, NounPlaceHeldByANonNounTakesItsOwnForms) {
  const struct {
    const char* word;
    Agreement a;
    const char* form;
  } cases[] = {
      {"этот", {.cases = kIns, .gender = 1}, "этим"},
      {"этот", {.number = 1, .cases = kGen, .gender = 1}, "этих"},
      {"каждый", {.cases = kDat, .gender = 1}, "каждому"},
      {"стоить", {.cases = kPrep, .gender = 2}, "стоить"},
      {"рисовать", {.cases = kGen, .gender = 2}, "рисовать"},
      {"вместо", {.cases = kGen, .gender = 0}, "вместо"},
      {"лучше", {.cases = kIns, .gender = 1}, "лучше"},
      {"быстро", {.number = 1, .cases = kDat, .gender = 0}, "быстро"},
      {"столовая", {.cases = kIns, .gender = 2}, "столовой"},
      {"сеть", {.cases = kIns, .gender = 2}, "сетью"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(Form('N', c.word, c.a), c.form);
  }
}

// A compound's modifier after its head in the genitive: a phrase that a noun
// opens declines its noun only, one that adjectives open declines them too.
TEST_F(RuFormsTest, CompoundModifierPhrasesInTheGenitive) {
  const struct {
    const char* phrase;
    char compound;
    const char* form;
  } cases[] = {
      {"сочетание клавиш", zq::kCompoundGenitivePlural, "сочетаний клавиш"},
      {"сочетание клавиш", zq::kCompoundGenitive, "сочетания клавиш"},
      {"размер окна", zq::kCompoundGenitivePlural, "размеров окна"},
      {"жёсткий диск", zq::kCompoundGenitive, "жёсткого диска"},
      {"жёсткий диск", zq::kCompoundGenitivePlural, "жёстких дисков"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phrase);
    in_word* head = Word('N', "группа");
    Choose(head);
    in_word* m = Word('N', c.phrase);
    Choose(m);
    m->compound = c.compound;
    gen.GenerCompoundModifier(head, m);
    EXPECT_EQ(Tran(m), c.form);
  }
}

// An adjective the dictionary gives as a phrase declines its adjective and
// keeps the rest; a phrase without one (только для чтения) stays as it is.
TEST_F(RuFormsTest, AdjectivePhrasesDeclineOnlyTheirAdjective) {
  const struct {
    const char* phrase;
    Agreement a;
    const char* form;
  } cases[] = {
      {"только для чтения", {.cases = kNom, .gender = 0}, "только для чтения"},
      {"только для чтения", {.number = 1, .cases = kGen, .gender = 1}, "только для чтения"},
      {"в сети", {.cases = kIns, .gender = 2}, "в сети"},
      {"связанный с сетью", {.cases = kGen, .gender = 2}, "связанной с сетью"},
      {"очень большой", {.number = 1, .cases = kDat, .gender = 1}, "очень большим"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phrase);
    EXPECT_EQ(Form('A', c.phrase, c.a), c.form);
  }
}

// A participle held as an adjective keeps one н in its short form; an
// adjective proper keeps its own (длинна, странен).
TEST_F(RuFormsTest, ShortFormsOfParticiplesHeldAsAdjectives) {
  struct ShortCase {
    const char* lemma;
    unsigned char number;
    unsigned char gender;
    const char* form;
  };
  const ShortCase cases[] = {
      {"связанный", 0, 2, "связана"}, {"запущенный", 0, 0, "запущено"}, {"запущенный", 1, 1, "запущены"},
      {"подключённый", 0, 1, "подключён"}, {"длинный", 0, 2, "длинна"},   {"странный", 0, 1, "странен"},
      {"красивый", 1, 2, "красивы"},
  };
  for (const ShortCase& c : cases) {
    in_word* w = Word('A', c.lemma);
    Choose(w);
    Set(w, ru::kShortForm);
    Apply(w, {.number = c.number, .gender = c.gender});
    gen.GenerWordForm(w);
    EXPECT_EQ(Tran(w), c.form) << c.lemma;
  }
}

struct VerbCase {
  const char* lemma;
  Agreement a;
  const char* form;
};

TEST_F(RuFormsTest, VerbsByPersonTenseAndGender) {
  const VerbCase cases[] = {
      {"читать", {.person = 1}, "читаю"},
      {"читать", {.person = 2}, "читаешь"},
      {"читать", {.person = 3}, "читает"},
      {"читать", {.number = 1, .person = 1}, "читаем"},
      {"читать", {.number = 1, .person = 3}, "читают"},
      {"читать", {.tense = 1, .person = 3, .gender = 1}, "читал"},
      {"читать", {.tense = 1, .person = 3, .gender = 2}, "читала"},
      {"читать", {.tense = 1, .person = 3, .gender = 0}, "читало"},
      {"читать", {.number = 1, .tense = 1, .person = 3}, "читали"},
      {"читать", {.person = 0}, "читать"},
      {"читать", {.tense = 3, .person = 2}, "читай"},
      {"читать", {.number = 1, .tense = 3, .person = 2}, "читайте"},
      {"прочитать", {.tense = 2, .person = 3}, "прочитает"},
      {"учиться", {.person = 3}, "учится"},
      {"учиться", {.tense = 1, .person = 3, .gender = 2}, "училась"},
      {"бояться", {.person = 1}, "боюсь"},
  };
  for (const VerbCase& c : cases) {
    SCOPED_TRACE(std::string(c.lemma) + " -> " + c.form);
    in_word* w = Word('V', c.lemma);
    Choose(w);
    Agreement a = c.a;
    a.aspect = w->agr[zq::kAgrAspect];
    a.flags = w->agr[zq::kAgrFlags];
    Apply(w, a);
    gen.GenerWordForm(w);
    EXPECT_EQ(Tran(w), c.form);
  }
}

// A command: the imperative with its person, polite plural by the number
// the passes set; the aspect the analysis gave stays (one act perfective,
// a prohibition imperfective); without a person, a label's infinitive.
TEST_F(RuFormsTest, CommandsTakeTheImperativeAndLabelsTheInfinitive) {
  constexpr unsigned char kCommand = zq::kFlImperative;
  struct Command {
    const char* lemma;
    Agreement a;
    const char* form;
  } cases[] = {
      {"открыть", {.number = 1, .person = 2, .aspect = 1, .flags = kCommand}, "откройте"},
      {"нажать", {.number = 1, .person = 2, .aspect = 1, .flags = kCommand}, "нажмите"},
      {"сохранить", {.person = 2, .aspect = 1, .flags = kCommand}, "сохрани"},
      {"закрывать", {.number = 1, .person = 2, .flags = kCommand}, "закрывайте"},
      {"одевать", {.number = 1, .person = 2, .flags = kCommand | zq::kFlReflexive}, "одевайтесь"},
      {"открыть", {.number = 1, .aspect = 1, .flags = kCommand}, "открыть"},
  };
  for (const Command& c : cases) {
    SCOPED_TRACE(std::string(c.lemma) + " -> " + c.form);
    in_word* w = Word('V', c.lemma);
    // The word is chosen as the passes leave it: already a command.
    Apply(w, c.a);
    Choose(w);
    Agreement a = c.a;
    a.flags = static_cast<unsigned char>(a.flags | w->agr[zq::kAgrFlags]);
    Apply(w, a);
    gen.GenerWordForm(w);
    EXPECT_EQ(Tran(w), c.form);
  }
}

TEST_F(RuFormsTest, ReflexiveFlagOfThePassesGivesTheReflexiveForm) {
  in_word* w = Word('V', "одевать");
  Choose(w);
  Apply(w, {.person = 3, .flags = 1});
  gen.GenerWordForm(w);
  EXPECT_EQ(Tran(w), "одевается");
}

// Reflexive verbs have no passive participle: a participle asked of one is
// built as the verb, and a passive read as a reflexive present takes the
// ending through the reflexive flag, never as text appended to the stem.
TEST_F(RuFormsTest, ReflexiveVerbsAreNeverPassiveParticiples) {
  in_word* v = Word('V', "учиться");
  Choose(v);
  Apply(v, {.tense = 1, .person = 3, .aspect = 1, .gender = 2, .flags = v->agr[zq::kAgrFlags]});
  v->agr[zq::kAgrPassive] = 1;
  v->agr[zq::kAgrShort] = 1;
  gen.GenerWordForm(v);
  EXPECT_EQ(Tran(v), "учится");

  in_word* e = Word('E', "читать");
  Choose(e);
  Set(e, ru::kImperfectiveOnly);  // imperfective only
  Apply(e, {.tense = 1, .gender = 1});
  e->agr[zq::kAgrShort] = 1;
  gen.GenerWordForm(e);
  EXPECT_EQ(e->cls, 'V');
  EXPECT_EQ(Tran(e), "читается");

  // A reflexive participle is active: формирующийся, not a passive form.
  in_word* p = Word('E', "формироваться");
  Choose(p);
  Apply(p, {.cases = kNom, .gender = 1});
  p->agr[zq::kAgrPassive] = 1;
  gen.GenerWordForm(p);
  EXPECT_EQ(p->agr[zq::kAgrPassive], 0);
  EXPECT_EQ(Tran(p), "формирующийся");
}

TEST_F(RuFormsTest, ImperfectiveFutureTakesBuduInFront) {
  in_word* w = Word('V', "читать");
  w->agr[zq::kAgrTense] = 2;
  w->mark2 = 'F';  // the transfer passes' compound future
  Choose(w);
  EXPECT_EQ(w->mark2, 'F');
  EXPECT_EQ(w->agr[zq::kAgrFlags] & 8, 8);
  // The relation pass agrees the verb with its subject again.
  w->agr[zq::kAgrPerson] = 1;
  w->agr[zq::kAgrNumber] = 0;
  gen.GenerWordForm(w);
  EXPECT_EQ(Prefix(w), "буду ");
  EXPECT_EQ(Tran(w), "читать");
}

TEST_F(RuFormsTest, NegatedFutureKeepsNeInFrontOfTheAuxiliary) {
  in_word* w = Word('V', "читать");
  w->agr[zq::kAgrTense] = 2;
  w->mark2 = 'F';
  Choose(w);
  std::strcpy(w->prefix_tran, Cp1251("не ").c_str());
  w->agr[zq::kAgrPerson] = 3;
  w->agr[zq::kAgrNumber] = 1;
  gen.GenerWordForm(w);
  EXPECT_EQ(Prefix(w), "не будут ");
  EXPECT_EQ(Tran(w), "читать");
}

TEST_F(RuFormsTest, PastWithTheAuxiliaryMarker) {
  in_word* w = Word('V', "читать");
  Choose(w);
  w->mark2 = 'X';
  Apply(w, {.tense = 1, .person = 3, .gender = 2});
  gen.GenerWordForm(w);
  EXPECT_EQ(Prefix(w), "была ");
}

TEST_F(RuFormsTest, ParticiplesFullAndShort) {
  // An English past participle of a verb whose entry is a verb: the passive
  // participle, agreed like an adjective.
  EXPECT_EQ(Form('A', "прочитать", {.tense = 1, .cases = kNom, .gender = 2}, 'E'), "прочитанная");
  in_word* w = Word('A', "прочитать");
  w->entry_cls = 'E';
  Choose(w);
  Apply(w, {.tense = 1, .gender = 2});
  w->agr[zq::kAgrPassive] = 1;
  w->agr[zq::kAgrShort] = 1;
  gen.GenerWordForm(w);
  EXPECT_EQ(Tran(w), "прочитана");
}

TEST_F(RuFormsTest, AdverbialParticiple) {
  in_word* w = Word('G', "читать");
  Choose(w);
  gen.GenerWordForm(w);
  EXPECT_EQ(Tran(w), "читая");
}

struct PronounCase {
  char cls;
  const char* text;
  Agreement a;
  const char* form;
};

TEST_F(RuFormsTest, PronounsDeterminersAndNumeralsByTheirEndings) {
  const PronounCase cases[] = {
      {'M', "кто-то", {.cases = kDat}, "кому-то"},
      {'M', "он", {.person = 3, .cases = kGen, .gender = 1}, "его"},
      {'M', "он", {.person = 3, .aspect = 1, .cases = kGen, .gender = 1}, "него"},
      {'M', "она", {.person = 3, .cases = kDat, .gender = 2}, "ей"},
      {'O', "мой", {.cases = kGen, .gender = 2}, "моей"},
      {'O', "этот", {.cases = kDat, .gender = 1}, "этому"},
      {'O', "тот", {.number = 1, .cases = kPrep, .gender = 1}, "тех"},
      {'O', "весь", {.cases = kGen, .gender = 1}, "всего"},
      {'O', "наш", {.cases = kIns, .gender = 1}, "нашим"},
      {'S', "это", {.cases = kGen}, "этого"},
      {'S', "это", {.cases = kAcc}, "это"},
      {'Q', "пять", {.cases = kIns}, "пятью"},
      {'Q', "восемь", {.cases = kGen}, "восьми"},
      {'Q', "семь", {.cases = kGen}, "семи"},
      {'Q', "три", {.cases = kDat}, "трём"},
      {'Q', "два", {.cases = kGen}, "двух"},
  };
  for (const PronounCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " -> " + c.form);
    EXPECT_EQ(Form(c.cls, c.text, c.a), c.form);
  }
}

TEST_F(RuFormsTest, ModalPredicates) {
  EXPECT_EQ(Form('U', "должен", {.gender = 2}), "должна");
  EXPECT_EQ(Form('U', "должен", {.number = 1}), "должны");
  in_word* w = Word('U', "должен");
  Choose(w);
  w->agr[zq::kAgrShort] = 1;
  gen.GenerWordForm(w);
  EXPECT_EQ(Tran(w), "нужно");
  EXPECT_EQ(Form('U', "нужно", {.gender = 0}), "нужно");
  EXPECT_EQ(Form('U', "мочь", {.tense = 1, .person = 3, .gender = 2}), "могла");
  EXPECT_EQ(Form('U', "мочь", {.person = 1, .aspect = 1}), "смогу");
  // Only мочь has смочь: помочь keeps its own stem.
  EXPECT_EQ(Form('U', "помочь", {.person = 1, .aspect = 1}), "помогу");
  EXPECT_EQ(Form('U', "следует", {.tense = 1}), "следовало");
  EXPECT_EQ(Form('U', "можно", {.gender = 0, .flags = 2}), "можно бы");
}

TEST_F(RuFormsTest, AuxiliaryBeInTheFutureAndPast) {
  EXPECT_EQ(Form('X', "быть", {.tense = 2, .person = 1}), "буду");
  EXPECT_EQ(Form('X', "быть", {.tense = 1, .person = 3, .gender = 2}), "была");
  EXPECT_EQ(Form('X', "быть", {.number = 1, .tense = 1, .person = 3}), "были");
}

TEST_F(RuFormsTest, ParticlesAndFixedTexts) {
  EXPECT_EQ(Form('J', "если", {.flags = 2}), "если бы");
  in_word* w = Word('R', "он");
  Choose(w);
  w->mark = 'g';
  Apply(w, {.gender = 2});
  gen.GenerWordForm(w);
  EXPECT_EQ(Tran(w), "она");
}

TEST_F(RuFormsTest, TailInBracketsStaysAfterTheForm) {
  EXPECT_EQ(Form('N', "книга (толстая)", {.number = 1, .cases = kGen, .gender = 2}), "книг (толстая)");
}

TEST_F(RuFormsTest, NumbersWrittenInDigits) {
  struct {
    const char* digits;
    unsigned char number;
  } const cases[] = {{"1", 0},  {"21", 0}, {"101", 0}, {"2", 0},  {"22", 0},   {"34", 0}, {"52", 0},
                     {"104", 0}, {"11", 1}, {"12", 1},  {"14", 1}, {"5", 1},    {"0", 1},  {"1000", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.digits);
    in_word* w = Word('H', c.digits);
    gen.GenerNumber(w);
    EXPECT_EQ(w->agr[zq::kAgrNumber], c.number);
    EXPECT_EQ(w->agr[zq::kAgrPerson], 3);
    EXPECT_EQ(w->agr[zq::kAgrGender], 1);
  }
  in_word* h = Word('H', "5");
  h->mark = 'h';
  gen.GenerNumber(h);
  EXPECT_EQ(h->agr[zq::kAgrNumber], 0);
}

TEST_F(RuFormsTest, UnknownWordWithoutTranslationIsWrittenAsInTheSource) {
  in_word* w = Word('N', "");
  w->state = zq::kStateFound;
  gen.GenerUnknownWord(w);
  EXPECT_EQ(w->state, zq::kStateNew);
  in_word* v = Word('N', "кот");
  gen.GenerUnknownWord(v);
  EXPECT_EQ(v->state, zq::kStateFixed);
}

// Texts that fill the translation buffer: no particle, ending, tail or
// auxiliary is written past the word's buffers.
TEST_F(RuFormsTest, BuffersStayBounded) {
  const std::string longText(kTranBufMax, 'x');
  in_word* j = Word('J', "");
  std::memcpy(j->tran_buf, longText.c_str(), longText.size() + 1);
  j->agr[zq::kAgrFlags] = 2;
  gen.GenerWordForm(j);
  EXPECT_EQ(std::strlen(j->tran), static_cast<std::size_t>(kTranBufMax));

  // A form with a tail that no longer fits keeps the form.
  std::string noun = Cp1251("книга (") + std::string(kTranBufMax - 9, 'y') + ")";
  in_word* n = Word('N', "книга");
  Choose(n);
  std::memcpy(n->tran_buf, noun.c_str(), noun.size() + 1);
  Apply(n, {.number = 1, .cases = kIns, .gender = 2});
  gen.GenerWordForm(n);
  EXPECT_LE(std::strlen(n->tran), static_cast<std::size_t>(kTranBufMax));
  EXPECT_EQ(Tran(n).substr(0, 14), "книгами");

  // The auxiliary does not fit a full prefix: the prefix stays as it was.
  in_word* v = Word('V', "читать");
  Choose(v);
  std::string fullPrefix(sizeof v->prefix_tran - 2, 'p');
  std::strcpy(v->prefix_tran, fullPrefix.c_str());
  v->mark2 = 'F';
  Apply(v, {.tense = 2, .person = 1, .flags = 8 | 2});
  gen.GenerWordForm(v);
  EXPECT_EQ(std::string(v->prefix_tran), fullPrefix);

  // A translation that starts inside the buffer is built from the start.
  in_word* m = Word('N', "");
  std::string shifted = std::string(200, 'z') + Cp1251("книга");
  std::memcpy(m->tran_buf, shifted.c_str(), shifted.size() + 1);
  m->tran = m->tran_buf + 200;
  Choose(m);
  Apply(m, {.number = 1, .cases = kDat, .gender = 2});
  gen.GenerWordForm(m);
  EXPECT_EQ(m->tran, m->tran_buf);
  EXPECT_EQ(Tran(m), "книгам");
}

}  // namespace
