/*
 * Checks the Russian morphology kernel from outside, comparing its results with tables of known
 * word forms and with hand-picked words. A table row names a builder by a letter; Build defines
 * the word's paradigm or sets a pattern code, calls that builder in place on a copy of the word,
 * and returns the form as text. The fixture opens one kernel for all its tests, so the current
 * candidate, the page forms and the user's edits pass from one test to the next, and a test that
 * reads pages must first load its own word. Tests of failed opening, of guessing turned off and of
 * the other languages make their own objects. Words go in and come out as Windows-1251.
 */
#include "kernel/paradigm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "common/cp_literal.h"
#include "common/gram_text.h"
#include "kernel/test_data.h"
#include "platform/message_sink.h"
#include "platform/test_temp_dir.h"

namespace {

using namespace zq::literals;

// Comparing in UTF-8 makes a failed row readable in the test log. A null pointer becomes the text
// "(null)", so it can be compared and printed like any other result.
std::string U8(const char* cp1251) { return cp1251 ? platform::CodePageToUtf8(cp1251, 1251) : "(null)"; }

// Tests share the kernel through a static pointer because opening maps the dictionary data, which
// would be repeated for each test otherwise. Nothing resets the kernel between tests.
class RuParadigmTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of the fixture. The message streamed on failure joins the
  // kernel's own error with a hint on how to fetch the data.
  static void SetUpTestSuite() {
    kernel_ = new CRuParadigm;
    // The second argument turns guessing on. The invented words need it: without it глокая, куздра
    // and бокрёнок would have no paradigm and their rows would fail.
    ASSERT_NE(kernel_->OpenParadigm(zq::kern::test_support::RuMorphDataDir().c_str(), 1), 0)
        << kernel_->LastError() << "; " << zq::kern::test_support::kFetchHint;
  }
  static void TearDownTestSuite() {
    // The static pointer owns the kernel but destroys nothing by itself, so the object is deleted
    // here, after the last test of the fixture.
    delete kernel_;
    kernel_ = nullptr;
  }
  static CRuParadigm* kernel_;
};

// Storage for the static member; it stays null until the suite's setup has run.
CRuParadigm* RuParadigmTest::kernel_ = nullptr;

// One row of the grammar-book table: a call, its word and arguments, and
// the form a grammar book gives.
struct FormRow {
  // The letter selects two things in Build: how the paradigm is defined beforehand, which only N,
  // A, V and E need, and which builder is then called.
  char call;         // N noun, A adjective, V verb, E participle, M pronoun,
                     // S short adjective, P short participle, C comparative, D adverb
  const char* base;  // Windows-1251
  // The same five slots mean different things for each letter, and slots a call doesn't use are
  // left 0. For example, an N row with 1, 1, 4 asks for masculine, plural, instrumental, which
  // turns ребёнок into детьми.
  short a, b, c, d, e;
  // Windows-1251 text, or the ASCII text "(none)" where the builder must answer null, as for the
  // short form of лучший.
  const char* expected;
  // The zero defaults let the grammar-book rows leave these out. A code of 0 makes Build define
  // the paradigm from the word; any other code is set as it stands and the definition is skipped.
  std::uint16_t code = 0, value = 0;  // a pattern code instead of a definition
};

// Noun: a gender, b number, c case. Adjective: a gender, b number, c case,
// d animate. Verb: a flags, b person, c number, d tense, e gender.
// Participle: a class, b voice, c tense. Pronoun: a gender, b number,
// c case, d aspect. Short forms: a number, b gender.
const FormRow kGrammarBook[] = {
    // Nouns of the three declensions, fleeting vowels, animacy, irregular plurals.
    {'N', "кот"_w1251, 1, 1, 1, 0, 0, "котов"_w1251},
    {'N', "кот"_w1251, 1, 0, 3, 0, 0, "кота"_w1251},
    {'N', "стол"_w1251, 1, 1, 3, 0, 0, "столы"_w1251},
    {'N', "стол"_w1251, 1, 0, 5, 0, 0, "столе"_w1251},
    {'N', "день"_w1251, 1, 0, 1, 0, 0, "дня"_w1251},
    {'N', "день"_w1251, 1, 1, 1, 0, 0, "дней"_w1251},
    {'N', "отец"_w1251, 1, 0, 1, 0, 0, "отца"_w1251},
    {'N', "сон"_w1251, 1, 0, 2, 0, 0, "сну"_w1251},
    {'N', "ребёнок"_w1251, 1, 0, 1, 0, 0, "ребёнка"_w1251},
    {'N', "ребенок"_w1251, 1, 1, 0, 0, 0, "дети"_w1251},
    {'N', "ребенок"_w1251, 1, 0, 1, 0, 0, "ребенка"_w1251},  // written without ё, kept without
    {'N', "ребёнок"_w1251, 1, 1, 4, 0, 0, "детьми"_w1251},
    {'N', "человек"_w1251, 1, 1, 0, 0, 0, "люди"_w1251},
    {'N', "человек"_w1251, 1, 1, 1, 0, 0, "людей"_w1251},
    {'N', "год"_w1251, 1, 1, 1, 0, 0, "годов"_w1251},
    {'N', "мама"_w1251, 2, 0, 3, 0, 0, "маму"_w1251},
    {'N', "рука"_w1251, 2, 0, 4, 0, 0, "рукой"_w1251},
    {'N', "земля"_w1251, 2, 0, 4, 0, 0, "землёй"_w1251},
    {'N', "тетрадь"_w1251, 2, 0, 4, 0, 0, "тетрадью"_w1251},
    {'N', "мать"_w1251, 2, 0, 1, 0, 0, "матери"_w1251},
    {'N', "дочь"_w1251, 2, 1, 4, 0, 0, "дочерьми"_w1251},
    {'N', "время"_w1251, 0, 0, 1, 0, 0, "времени"_w1251},
    {'N', "имя"_w1251, 0, 1, 0, 0, 0, "имена"_w1251},
    {'N', "окно"_w1251, 0, 1, 1, 0, 0, "окон"_w1251},
    {'N', "сестра"_w1251, 2, 1, 1, 0, 0, "сестёр"_w1251},
    {'N', "письмо"_w1251, 0, 1, 1, 0, 0, "писем"_w1251},
    {'N', "дерево"_w1251, 0, 1, 0, 0, 0, "деревья"_w1251},
    {'N', "брат"_w1251, 1, 1, 0, 0, 0, "братья"_w1251},
    {'N', "друг"_w1251, 1, 1, 0, 0, 0, "друзья"_w1251},
    {'N', "дом"_w1251, 1, 1, 0, 0, 0, "дома"_w1251},
    {'N', "лес"_w1251, 1, 0, 5, 0, 0, "лесе"_w1251},
    {'N', "чай"_w1251, 1, 0, 1, 0, 0, "чая"_w1251},
    {'N', "путь"_w1251, 1, 0, 4, 0, 0, "путём"_w1251},
    {'N', "ножницы"_w1251, 2, 0, 1, 0, 0, "ножниц"_w1251},
    {'N', "здание"_w1251, 0, 0, 5, 0, 0, "здании"_w1251},
    {'N', "армия"_w1251, 2, 0, 2, 0, 0, "армии"_w1251},
    {'N', "Москва"_w1251, 2, 0, 5, 0, 0, "Москве"_w1251},
    {'N', "МОСКВА"_w1251, 2, 0, 1, 0, 0, "МОСКВЫ"_w1251},
    {'N', "конь"_w1251, 1, 1, 3, 0, 0, "коней"_w1251},
    // Adjectives: full forms in agreement, animate accusative, short, compared.
    {'A', "новый"_w1251, 1, 0, 1, 0, 0, "нового"_w1251},
    {'A', "новый"_w1251, 2, 0, 3, 0, 0, "новую"_w1251},
    {'A', "новый"_w1251, 0, 0, 0, 0, 0, "новое"_w1251},
    {'A', "новый"_w1251, 1, 1, 4, 0, 0, "новыми"_w1251},
    {'A', "новый"_w1251, 1, 0, 3, 0, 0, "новый"_w1251},
    {'A', "новый"_w1251, 1, 0, 3, 1, 0, "нового"_w1251},
    {'A', "синий"_w1251, 2, 0, 1, 0, 0, "синей"_w1251},
    {'A', "синий"_w1251, 1, 0, 2, 0, 0, "синему"_w1251},
    {'A', "большой"_w1251, 1, 0, 5, 0, 0, "большом"_w1251},
    {'A', "большой"_w1251, 1, 1, 1, 0, 0, "больших"_w1251},
    {'A', "хороший"_w1251, 2, 0, 4, 0, 0, "хорошей"_w1251},
    {'A', "хороший"_w1251, 2, 0, 0, 0, 0, "хорошая"_w1251},
    // Words the morphology files under another lexeme keep their own stem:
    // the superlative under хороший, the ordinal under один.
    {'A', "лучший"_w1251, 2, 0, 0, 0, 0, "лучшая"_w1251},
    {'A', "лучший"_w1251, 1, 1, 1, 0, 0, "лучших"_w1251},
    {'A', "худший"_w1251, 0, 0, 5, 0, 0, "худшем"_w1251},
    {'A', "первый"_w1251, 2, 0, 0, 0, 0, "первая"_w1251},
    {'A', "первый"_w1251, 1, 0, 1, 0, 0, "первого"_w1251},
    {'A', "один"_w1251, 2, 0, 0, 0, 0, "одна"_w1251},
    {'A', "русский"_w1251, 1, 0, 4, 0, 0, "русским"_w1251},
    {'S', "красивый"_w1251, 0, 2, 0, 0, 0, "красива"_w1251},
    {'S', "красивый"_w1251, 1, 1, 0, 0, 0, "красивы"_w1251},
    {'S', "красивый"_w1251, 0, 1, 0, 0, 0, "красив"_w1251},
    {'S', "хороший"_w1251, 0, 2, 0, 0, 0, "хороша"_w1251},
    {'S', "лучший"_w1251, 0, 2, 0, 0, 0, "(none)"},  // not хороша: лучший has none
    {'C', "хороший"_w1251, 0, 0, 0, 0, 0, "лучше"_w1251},
    {'C', "красивый"_w1251, 0, 0, 0, 0, 0, "красивее"_w1251},
    {'C', "плохой"_w1251, 0, 0, 0, 0, 0, "хуже"_w1251},
    {'D', "красивый"_w1251, 0, 0, 0, 0, 0, "красиво"_w1251},
    {'D', "хороший"_w1251, 0, 0, 0, 0, 0, "хорошо"_w1251},
    {'D', "русский"_w1251, 0, 0, 0, 0, 0, "по-русски"_w1251},
    {'D', "немецкий"_w1251, 0, 0, 0, 0, 0, "по-немецки"_w1251},
    // Verbs: tenses, persons, genders, -ся, irregular verbs.
    {'V', "делать"_w1251, 0, 1, 0, 0, 1, "делаю"_w1251},
    {'V', "делать"_w1251, 0, 2, 0, 0, 1, "делаешь"_w1251},
    {'V', "делать"_w1251, 0, 3, 1, 0, 1, "делают"_w1251},
    {'V', "делать"_w1251, 0, 3, 0, 1, 2, "делала"_w1251},
    {'V', "делать"_w1251, 0, 3, 1, 1, 1, "делали"_w1251},
    {'V', "делать"_w1251, 0, 1, 0, 2, 1, "буду делать"_w1251},
    {'V', "делать"_w1251, 0, 0, 0, 2, 1, "делать"_w1251},
    {'V', "делать"_w1251, 2, 3, 0, 1, 2, "делала бы"_w1251},
    {'V', "делать"_w1251, 0, 2, 0, 3, 1, "делай"_w1251},
    {'V', "делать"_w1251, 1, 3, 0, 0, 1, "делается"_w1251},
    {'V', "глокать"_w1251, 1, 1, 0, 0, 1, "глокаюсь"_w1251},  // no reflexive lexeme: the particle added
    {'V', "глокать"_w1251, 1, 3, 0, 1, 2, "глокалась"_w1251},
    {'V', "глокать"_w1251, 1, 3, 0, 1, 1, "глокался"_w1251},
    // A reflexive the morphology lacks takes its plain verb's forms.
    {'V', "маркироваться"_w1251, 0, 3, 1, 0, 1, "маркируются"_w1251},
    {'V', "маркироваться"_w1251, 0, 3, 0, 1, 2, "маркировалась"_w1251},
    {'V', "маркироваться"_w1251, 0, 2, 1, 3, 1, "маркируйтесь"_w1251},
    {'V', "маркироваться"_w1251, 0, 0, 0, 0, 1, "маркироваться"_w1251},
    {'V', "маркироваться"_w1251, 0, 2, 0, 3, 1, "маркируйся"_w1251},
    {'V', "сделать"_w1251, 0, 3, 0, 2, 1, "сделает"_w1251},
    {'V', "сделать"_w1251, 0, 1, 0, 0, 1, "сделаю"_w1251},
    {'V', "писать"_w1251, 0, 1, 0, 0, 1, "пишу"_w1251},
    {'V', "писать"_w1251, 0, 2, 1, 3, 1, "пишите"_w1251},
    // The plural imperative: -ите after a cluster or a stressed ending of
    // the present, -ьте/-йте after a single consonant under the stem's stress.
    {'V', "уведомить"_w1251, 0, 2, 1, 3, 1, "уведомите"_w1251},
    {'V', "запомнить"_w1251, 0, 2, 1, 3, 1, "запомните"_w1251},
    {'V', "включить"_w1251, 0, 2, 1, 3, 1, "включите"_w1251},
    {'V', "отправить"_w1251, 0, 2, 1, 3, 1, "отправьте"_w1251},
    {'V', "ответить"_w1251, 0, 2, 1, 3, 1, "ответьте"_w1251},
    {'V', "приготовить"_w1251, 0, 2, 1, 3, 1, "приготовьте"_w1251},
    {'V', "закрыть"_w1251, 0, 2, 1, 3, 1, "закройте"_w1251},
    {'V', "заполнить"_w1251, 0, 2, 1, 3, 1, "заполните"_w1251},
    {'V', "выбрать"_w1251, 0, 2, 1, 3, 1, "выберите"_w1251},
    {'V', "проверить"_w1251, 0, 2, 1, 3, 1, "проверьте"_w1251},
    {'V', "сохранить"_w1251, 0, 2, 1, 3, 1, "сохраните"_w1251},
    {'V', "установить"_w1251, 0, 2, 1, 3, 1, "установите"_w1251},
    {'V', "вставить"_w1251, 0, 2, 1, 3, 1, "вставьте"_w1251},
    {'V', "удалить"_w1251, 0, 2, 1, 3, 1, "удалите"_w1251},
    {'V', "очистить"_w1251, 0, 2, 1, 3, 1, "очистите"_w1251},
    {'V', "оставить"_w1251, 0, 2, 1, 3, 1, "оставьте"_w1251},
    {'V', "открыть"_w1251, 0, 2, 1, 3, 1, "откройте"_w1251},
    {'V', "нажать"_w1251, 0, 2, 1, 3, 1, "нажмите"_w1251},
    {'V', "подождать"_w1251, 0, 2, 1, 3, 1, "подождите"_w1251},
    {'V', "обновить"_w1251, 0, 2, 1, 3, 1, "обновите"_w1251},
    {'V', "исправить"_w1251, 0, 2, 1, 3, 1, "исправьте"_w1251},
    {'V', "известить"_w1251, 0, 2, 1, 3, 1, "известите"_w1251},
    {'V', "прислать"_w1251, 0, 2, 1, 3, 1, "пришлите"_w1251},
    {'V', "почистить"_w1251, 0, 2, 1, 3, 1, "почистите"_w1251},
    {'V', "бросить"_w1251, 0, 2, 1, 3, 1, "бросьте"_w1251},
    {'V', "упорядочить"_w1251, 0, 2, 1, 3, 1, "упорядочьте"_w1251},
    {'V', "сравнить"_w1251, 0, 2, 1, 3, 1, "сравните"_w1251},
    {'V', "учиться"_w1251, 0, 2, 1, 3, 1, "учитесь"_w1251},
    {'V', "одеться"_w1251, 0, 2, 1, 3, 1, "оденьтесь"_w1251},
    {'V', "уведомить"_w1251, 1, 2, 1, 3, 1, "уведомитесь"_w1251},
    {'V', "уведомить"_w1251, 0, 2, 0, 3, 1, "уведоми"_w1251},
    {'V', "мыться"_w1251, 0, 1, 0, 0, 1, "моюсь"_w1251},
    {'V', "мыться"_w1251, 0, 3, 0, 1, 1, "мылся"_w1251},
    {'V', "учиться"_w1251, 0, 3, 0, 1, 2, "училась"_w1251},
    {'V', "быть"_w1251, 0, 1, 0, 2, 1, "буду"_w1251},
    {'V', "быть"_w1251, 0, 3, 0, 1, 2, "была"_w1251},
    {'V', "быть"_w1251, 0, 3, 0, 0, 1, "есть"_w1251},
    {'V', "есть"_w1251, 0, 1, 0, 0, 1, "ем"_w1251},
    {'V', "есть"_w1251, 0, 2, 0, 0, 1, "ешь"_w1251},
    {'V', "есть"_w1251, 0, 3, 1, 0, 1, "едят"_w1251},
    {'V', "дать"_w1251, 0, 1, 0, 2, 1, "дам"_w1251},
    {'V', "дать"_w1251, 0, 2, 1, 2, 1, "дадите"_w1251},
    {'V', "хотеть"_w1251, 0, 1, 0, 0, 1, "хочу"_w1251},
    {'V', "хотеть"_w1251, 0, 1, 1, 0, 1, "хотим"_w1251},
    {'V', "хотеть"_w1251, 0, 3, 1, 0, 1, "хотят"_w1251},
    {'V', "идти"_w1251, 0, 3, 0, 1, 1, "шёл"_w1251},
    {'V', "идти"_w1251, 0, 3, 0, 1, 2, "шла"_w1251},
    {'V', "идти"_w1251, 0, 1, 0, 0, 1, "иду"_w1251},
    {'V', "мочь"_w1251, 0, 1, 0, 0, 1, "могу"_w1251},
    {'V', "мочь"_w1251, 0, 3, 0, 0, 1, "может"_w1251},
    {'V', "мочь"_w1251, 0, 3, 0, 1, 1, "мог"_w1251},
    {'V', "мочь"_w1251, 0, 3, 0, 1, 2, "могла"_w1251},
    // Participles and adverbial participles.
    {'E', "делать"_w1251, 0xE4, 0, 0, 0, 0, "делая"_w1251},
    {'E', "сделать"_w1251, 0xE4, 0, 0, 0, 0, "сделав"_w1251},
    {'E', "читать"_w1251, 'E', 0, 0, 0, 0, "читающий"_w1251},
    {'E', "читать"_w1251, 'E', 1, 0, 0, 0, "читаемый"_w1251},
    {'E', "сделать"_w1251, 'E', 1, 1, 0, 0, "сделанный"_w1251},
    {'E', "писать"_w1251, 'E', 0, 1, 0, 0, "писавший"_w1251},
    {'A', "сделанный"_w1251, 2, 0, 1, 0, 0, "сделанной"_w1251},
    {'P', "сделанный"_w1251, 0, 2, 0, 0, 0, "сделана"_w1251},
    {'P', "сделанный"_w1251, 1, 1, 0, 0, 0, "сделаны"_w1251},
    // Personal and interrogative pronouns.
    {'M', "я"_w1251, 1, 0, 1, 0, 0, "меня"_w1251},
    {'M', "я"_w1251, 1, 0, 2, 0, 0, "мне"_w1251},
    {'M', "ты"_w1251, 1, 0, 4, 0, 0, "тобой"_w1251},
    {'M', "он"_w1251, 1, 0, 1, 0, 0, "его"_w1251},
    {'M', "он"_w1251, 1, 0, 1, 1, 0, "него"_w1251},
    {'M', "он"_w1251, 2, 0, 1, 0, 0, "её"_w1251},
    {'M', "он"_w1251, 2, 0, 1, 1, 0, "неё"_w1251},
    {'M', "он"_w1251, 1, 1, 2, 0, 0, "им"_w1251},
    {'M', "мы"_w1251, 1, 1, 5, 0, 0, "нас"_w1251},
    {'M', "кто"_w1251, 1, 0, 1, 0, 0, "кого"_w1251},
    {'M', "кто"_w1251, 1, 0, 4, 0, 0, "кем"_w1251},
    {'M', "что"_w1251, 0, 0, 2, 0, 0, "чему"_w1251},
    // Guessed paradigms of invented words.
    {'A', "глокая"_w1251, 2, 0, 3, 0, 0, "глокую"_w1251},
    {'A', "глокая"_w1251, 1, 0, 1, 0, 0, "глокого"_w1251},
    {'N', "куздра"_w1251, 2, 0, 3, 0, 0, "куздру"_w1251},
    {'N', "куздра"_w1251, 2, 0, 1, 0, 0, "куздры"_w1251},
    {'N', "бокрёнок"_w1251, 1, 0, 1, 0, 0, "бокрёнка"_w1251},
    {'N', "бокрёнок"_w1251, 1, 1, 0, 0, 0, "бокрята"_w1251},
};

// The pattern codes, each with its words (calls as the generator makes them:
// A GetAdjForm, N GetNounForm, V GetVerbForm).
const FormRow kPatternCodes[] = {
    {'A', "такой"_w1251, 1, 0, 1, 0, 0, "такого"_w1251, 0xE8, 2},
    {'A', "многий"_w1251, 1, 1, 1, 0, 0, "многих"_w1251, 0xE8, 2},
    {'A', "другой"_w1251, 2, 0, 2, 0, 0, "другой"_w1251, 0xE8, 2},
    {'A', "глакой"_w1251, 1, 0, 1, 0, 0, "глакого"_w1251, 0xE8, 2},
    {'A', "свой"_w1251, 2, 0, 2, 0, 0, "своей"_w1251, 0x119, 1},
    {'A', "мой"_w1251, 1, 0, 1, 0, 0, "моего"_w1251, 0x119, 1},
    {'A', "плохой"_w1251, 1, 0, 1, 0, 0, "плохого"_w1251, 0xED, 2},
    {'A', "самый"_w1251, 1, 0, 1, 0, 0, "самого"_w1251, 0xF2, 2},
    {'A', "первый"_w1251, 2, 0, 0, 0, 0, "первая"_w1251, 0xF2, 2},
    {'A', "лучший"_w1251, 0, 0, 0, 0, 0, "лучшее"_w1251, 0xF2, 2},
    {'A', "чей"_w1251, 2, 0, 1, 0, 0, "чьей"_w1251, 0x10D, 2},
    {'A', "этот"_w1251, 1, 1, 1, 0, 0, "этих"_w1251, 0x120, 2},
    {'A', "тот"_w1251, 2, 0, 3, 0, 0, "ту"_w1251, 0x11F, 2},
    {'A', "весь"_w1251, 1, 0, 1, 0, 0, "всего"_w1251, 0x114, 4},
    {'A', "весь"_w1251, 1, 1, 2, 0, 0, "всем"_w1251, 0x114, 4},
    {'A', "наш"_w1251, 1, 0, 1, 0, 0, "нашего"_w1251, 0x105, 0},
    {'A', "ваш"_w1251, 2, 0, 4, 0, 0, "вашей"_w1251, 0x105, 0},
    {'A', "сам"_w1251, 1, 0, 2, 0, 0, "самому"_w1251, 0x106, 0},
    {'A', "эт"_w1251, 1, 0, 1, 0, 0, "этого"_w1251, 0x106, 0},
    {'A', "эт"_w1251, 1, 0, 4, 0, 0, "этим"_w1251, 0x106, 0},
    {'A', "оба"_w1251, 1, 0, 1, 0, 0, "обоих"_w1251, 0x108, 1},
    {'A', "оба"_w1251, 2, 0, 1, 0, 0, "обеих"_w1251, 0x108, 1},
    {'A', "один"_w1251, 1, 0, 1, 0, 0, "одного"_w1251, 0x117, 2},
    {'A', "два"_w1251, 1, 0, 1, 0, 0, "двух"_w1251, 0x109, 1},
    {'N', "три"_w1251, 1, 0, 1, 0, 0, "трёх"_w1251, 0x115, 1},
    {'N', "четыре"_w1251, 1, 0, 4, 0, 0, "четырьмя"_w1251, 0x10A, 1},
    {'N', "пять"_w1251, 1, 0, 1, 0, 0, "пяти"_w1251, 0x125, 1},
    {'N', "семь"_w1251, 1, 0, 4, 0, 0, "семью"_w1251, 0x125, 1},
    {'N', "двадцать"_w1251, 1, 0, 1, 0, 0, "двадцати"_w1251, 0x125, 1},
    {'N', "восемь"_w1251, 1, 0, 1, 0, 0, "восьми"_w1251, 0x10E, 3},
    {'N', "большинство"_w1251, 1, 0, 1, 0, 0, "большинства"_w1251, 0x71, 1},
    {'N', "сколько"_w1251, 1, 0, 1, 0, 0, "скольких"_w1251, 0x11B, 1},
    {'V', "мочь"_w1251, 0, 1, 0, 0, 1, "могу"_w1251, 0x1AA, 0x1A},
    {'V', "быть"_w1251, 0, 3, 1, 2, 1, "будут"_w1251, 0x1AD, 0x2A},
    {'V', "быть"_w1251, 0, 3, 1, 1, 1, "были"_w1251, 0x1AD, 0x2A},
    {'V', "иметь"_w1251, 0, 1, 0, 0, 1, "имею"_w1251, 0x1B5, 0},
    {'V', "делать"_w1251, 0, 3, 0, 0, 1, "делает"_w1251, 0x1B5, 0},
};

// Runs one row the way the Russian generator does: the paradigm defined
// (or a pattern code set), then the builder in place on the word's buffer.
std::string Build(CRuParadigm& k, const FormRow& r) {
  // Serves as both base and out, so it needs the full size that the builders may write, not just
  // the length of the word.
  char buf[kParadigmBufSize];
  // The word is copied because the builder overwrites its base, while the table's text is constant
  // and must survive.
  std::strcpy(buf, r.base);
  // Zeroed so that the paradigm number starts as 0, "not yet defined", and no grammar is carried
  // over from the previous row.
  GRAMINFO gram{};
  // Works in both directions: for a verb of both aspects the value beforehand is the aspect asked
  // for, and DefineParadigm writes back the aspect it settled on. Starting from 0 asks for the
  // imperfective, so such a verb would get a future with буду.
  unsigned char aspect = 0;
  if (r.code) {
    // With a code nothing is looked up beforehand and the aspect stays 0. The builder must find
    // the forms from the code and the word: быть with 0x1AD, third person plural future, gives
    // будут.
    k.SetParadigmInfo(&gram, r.code, r.value);
  } else {
    switch (r.call) {
      // The returned paradigm value is ignored throughout this switch, because a failed definition
      // shows up in the form that the row compares. For a noun the last argument is the gender.
      case 'N': k.DefineParadigm(buf, 'N', &gram, r.a); break;
      case 'A': k.DefineAdjParadigm(buf, &gram); break;
      // A participle is built from its verb, so E rows define the paradigm with class 'V' just as
      // V rows do. The aspect byte travels as an integer holding its address, and it must outlive
      // the call.
      case 'V':
      case 'E': k.DefineParadigm(buf, 'V', &gram, reinterpret_cast<std::intptr_t>(&aspect)); break;
      // Pronouns, short forms, comparatives and adverbs come here: their builders take no grammar
      // argument, so a paradigm defined for them would have nowhere to go.
      default: break;
    }
  }
  // Stays null for a letter without a builder, which then reads as "(none)" and fails the row
  // instead of passing unnoticed.
  const char* got = nullptr;
  switch (r.call) {
    case 'N': got = k.GetNounForm(buf, buf, &gram, r.a, r.b, r.c); break;
    case 'A':
      // Set after the definition, which fills the grammar, and before the builder reads it. The
      // bit decides the masculine accusative: новый with 1, 0, 3 stays новый without it and
      // becomes нового with it.
      if (r.d) zq::GrSet(gram, zq::kGrAnimate);
      got = k.GetAdjForm(buf, buf, &gram, r.a, r.b, r.c, 0, 0);
      break;
    // Here slot a holds the flags, not the gender, which comes last. For делать, flags 2 with
    // person 3, number 0, tense 1 and gender 2 give the past feminine делала and the particle,
    // делала бы.
    case 'V': got = k.GetVerbForm(buf, buf, &gram, aspect, r.a, r.b, r.c, r.d, r.e); break;
    case 'E':
      // The class is stored as a short, so 0xE4 is 228 there; the cast brings it to the unsigned
      // char that equals kAdverbialParticiple. With that class, делать gives делая and the
      // perfective сделать gives сделав.
      got = k.GetVerbAttrForm(buf, buf, &gram, aspect, static_cast<unsigned char>(r.a), r.b, r.c, 0, 0, 0);
      break;
    // The person is always passed as 3, yet the rows for я, ты and мы expect меня, тобой and нас,
    // so the base must decide which pronoun is inflected. Slot d asks for the form after a
    // preposition: его with 0, него with 1.
    case 'M': got = k.GetPronForm(buf, buf, 3, r.a, r.b, r.c, r.d); break;
    // Short forms take the number before the gender, the reverse of the full adjective's order.
    // The values 0, 2 therefore mean singular feminine: красивый gives красива.
    case 'S': got = k.GetAdjShortForm(buf, buf, r.a, static_cast<unsigned char>(r.b)); break;
    case 'P': got = k.GetPartShortForm(buf, buf, r.a, static_cast<unsigned char>(r.b)); break;
    case 'C': got = k.GetAdjCompForm(buf, buf); break;
    case 'D': got = k.AdjToAdv(buf, buf); break;
    default: break;
  }
  // The result may point into the local buffer, so it is copied into a string before the function
  // returns.
  return got ? std::string(got) : std::string("(none)");
}

TEST_F(RuParadigmTest, GrammarBookForms) {
  // The rows are independent, as each gets its own buffer and grammar. EXPECT rather than ASSERT
  // lets the loop run on, so one run reports every wrong form along with its arguments.
  for (const FormRow& r : kGrammarBook) {
    std::string got = Build(*kernel_, r);
    EXPECT_EQ(U8(got.c_str()), U8(r.expected))
        << r.call << " " << U8(r.base) << " " << r.a << "," << r.b << "," << r.c << "," << r.d << "," << r.e;
  }
}

TEST_F(RuParadigmTest, PatternCodesInflectTheirWords) {
  for (const FormRow& r : kPatternCodes) {
    std::string got = Build(*kernel_, r);
    // The code is printed in hexadecimal so that it can be found in the table, which writes it
    // that way.
    EXPECT_EQ(U8(got.c_str()), U8(r.expected)) << std::hex << r.code << " " << U8(r.base);
  }
}

TEST_F(RuParadigmTest, AnalysisGivesLemmaClassAndGrammar) {
  struct Row {
    // An inflected form as it might stand in a text. Both шёл and шел are listed because a word
    // written without ё must still be found.
    const char* word;
    const char* lemma;
    // The class belongs to the analysis and not to the lemma: сделанного leads back to the verb
    // сделать but has the participle's class 'E'.
    char cls;
    // One grammar bit that the matching analysis must have, such as the plural for людьми.
    zq::GramBit bit;
  };
  const Row rows[] = {
      {"людьми"_w1251, "человек"_w1251, 'N', zq::kGrPlural},
      {"шёл"_w1251, "идти"_w1251, 'V', zq::kGrPast},
      {"шел"_w1251, "идти"_w1251, 'V', zq::kGrPast},
      {"Москве"_w1251, "Москва"_w1251, 'N', zq::kGrFeminine},
      {"красивее"_w1251, "красивый"_w1251, 'A', zq::kGrComparative},
      {"сделанного"_w1251, "сделать"_w1251, 'E', zq::kGrPassive},
      {"глокая"_w1251, "глокий"_w1251, 'A', zq::kGrFeminine},
  };
  for (const Row& r : rows) {
    char lemma[kParadigmBufSize];
    GRAMINFO gram{};
    // FindFlex gives only the first analysis, which for an ambiguous word need not be the one
    // wanted. Here it proves that the word is known, and its lemma serves the failure message.
    ASSERT_GT(kernel_->FindFlex(r.word, lemma, &gram), 0) << U8(r.word);
    RuWordAnalysis all[16];
    // The limit passed equals the array's length, so the count returned also bounds the loop that
    // follows.
    short n = kernel_->FindSrcFlex(r.word, all, 16);
    // The order of the analyses is left open: one entry is enough, but lemma, class, grammar bit
    // and a paradigm number other than 0 must all come together in that same entry.
    bool found = false;
    for (short i = 0; i < n; ++i)
      found |= std::strcmp(all[i].lemma, r.lemma) == 0 && all[i].cls == r.cls && zq::GrTest(all[i].gram, r.bit) &&
               zq::GrGet(all[i].gram, zq::kGrParaNumber) != 0;
    EXPECT_TRUE(found) << U8(r.word) << " -> " << U8(lemma);
  }
  char lemma[kParadigmBufSize] = "x";
  GRAMINFO gram{};
  // Latin letters give no analysis even though guessing is on, and neither does an empty word.
  EXPECT_EQ(kernel_->FindFlex("qwerty", lemma, &gram), 0);
  EXPECT_EQ(kernel_->FindFlex("", lemma, &gram), 0);
}

TEST_F(RuParadigmTest, DefinitionFillsGenderAspectAndParadigm) {
  GRAMINFO gram{};
  // The 2 is the feminine gender handed in with the lemma; the checks below read gender, animacy
  // and paradigm back from the grammar.
  ParadigmValue v = kernel_->DefineParadigm("мама"_w1251, 'N', &gram, 2);
  ASSERT_NE(v, kNoParadigm);
  EXPECT_EQ(kernel_->GetGender1(&gram), 2);
  EXPECT_TRUE(zq::GrTest(gram, zq::kGrAnimate));
  // The number in the returned value and the one stored in the grammar must agree, since a caller
  // may keep either and use it later.
  EXPECT_EQ(GetParaNum(v), static_cast<short>(zq::GrGet(gram, zq::kGrParaNumber)));
  EXPECT_GT(GetParaNum(v), 0);  // 0 stays "not defined yet" for the generator

  // Starts as 7, which is neither aspect, so reading 1 afterwards proves that the call wrote the
  // byte. The second verb starts from that 1 and must bring it to 0.
  unsigned char aspect = 7;
  GRAMINFO verb{};
  ASSERT_NE(kernel_->DefineParadigm("сделать"_w1251, 'V', &verb, reinterpret_cast<std::intptr_t>(&aspect)),
            kNoParadigm);
  EXPECT_EQ(aspect, 1);
  EXPECT_TRUE(zq::GrTest(verb, zq::kGrPerfectiveOnly));
  ASSERT_NE(kernel_->DefineParadigm("делать"_w1251, 'V', &verb, reinterpret_cast<std::intptr_t>(&aspect)),
            kNoParadigm);
  EXPECT_EQ(aspect, 0);

  // A participle's paradigm inflects the participle.
  GRAMINFO part{};
  ParadigmValue pv = kernel_->DefinePartParadigm("читаемый"_w1251, &part);
  // A missing participle paradigm is reported as 0xFFFF, so this is the value to test against
  // here.
  ASSERT_NE(pv, 0xFFFFu);
  char buf[kParadigmBufSize] = "читаемый";
  std::strcpy(buf, "читаемый"_w1251);
  // The participle is now inflected as an adjective through its own paradigm: feminine, singular,
  // instrumental gives читаемой.
  ASSERT_NE(kernel_->GetAdjForm(buf, buf, &part, 2, 0, 4, 0, 0), nullptr);
  EXPECT_STREQ(buf, "читаемой"_w1251);
  // A plain noun must be refused, not given some adjective paradigm by guessing.
  EXPECT_EQ(kernel_->DefinePartParadigm("стол"_w1251, &part), 0xFFFFu);
}

TEST_F(RuParadigmTest, ParadigmSetBackIntoGramDrivesTheNextCall) {
  GRAMINFO gram{};
  // The value is kept while another word is built, as a caller does when an auxiliary verb comes
  // between defining a word and inflecting it.
  ParadigmValue v = kernel_->DefineParadigm("кот"_w1251, 'N', &gram, 1);
  GRAMINFO other{};
  kernel_->SetParadigmInfo(&other, 0x1AD, 0x2A);
  char aux[kParadigmBufSize] = "";
  std::strcpy(aux, "быть"_w1251);
  // With a null out the form lies in the kernel's own buffer, so it is checked before any further
  // verb is built. Person 1, number 0, tense 2 gives буду.
  const char* form = kernel_->GetVerbForm(aux, nullptr, &other, 0, 0, 1, 0, 2, 1);
  ASSERT_NE(form, nullptr);
  EXPECT_STREQ(form, "буду"_w1251);
  EXPECT_STREQ(aux, "быть"_w1251);  // a null out leaves the base alone
  // Replaces the pattern code in word 3 with the noun's saved paradigm. If the verb's code stayed
  // there, the noun call below would be driven by the wrong pattern.
  kernel_->SetParadigmInfo(&other, v);
  char buf[kParadigmBufSize];
  std::strcpy(buf, "кот"_w1251);
  // Only the paradigm value has been carried over to this grammar, not the rest that the
  // definition filled in. Plural and instrumental come from the arguments and give котами.
  ASSERT_NE(kernel_->GetNounForm(buf, buf, &other, 1, 1, 4), nullptr);
  EXPECT_STREQ(buf, "котами"_w1251);
}

TEST_F(RuParadigmTest, ParadigmTravelsInTheGrammarText) {
  GRAMINFO gram{};
  ASSERT_NE(kernel_->DefineParadigm("ребёнок"_w1251, 'N', &gram, 1), kNoParadigm);
  char text[kGramTextSize];
  ASSERT_NE(GramToStr('N', &gram, nullptr, text), nullptr);
  // The # introduces the paradigm number in grammar text; without it the reader could not restore
  // the paradigm.
  EXPECT_NE(std::strchr(text, '#'), nullptr) << text;
  GRAMINFO read{};
  char pos = 0, amp[2] = {};
  StrToGram(text, &pos, &read, nullptr, 'N', amp);
  // Compares the whole of word 3, so anything else stored there beside the paradigm number must
  // survive the round trip as well.
  EXPECT_EQ(read.w[3], gram.w[3]);
  char buf[kParadigmBufSize];
  std::strcpy(buf, "ребёнок"_w1251);
  // The irregular plural makes a telling check: детям can't be reached by adding an ending to
  // ребёнок, so the paradigm read from the text must be the right one.
  ASSERT_NE(kernel_->GetNounForm(buf, buf, &read, 1, 1, 2), nullptr);
  EXPECT_STREQ(buf, "детям"_w1251);
}

TEST_F(RuParadigmTest, VerbOfBothAspectsFollowsTheAspectAskedFor) {
  // The verb has both aspects, so the dictionary can't decide alone, and the byte's value before
  // the call has to. Each pass asks for one aspect and expects it back unchanged.
  for (unsigned char wanted : {0, 1}) {
    unsigned char aspect = wanted;
    GRAMINFO gram{};
    ASSERT_NE(kernel_->DefineParadigm("использовать"_w1251, 'V', &gram, reinterpret_cast<std::intptr_t>(&aspect)),
              kNoParadigm);
    EXPECT_EQ(aspect, wanted);
    char buf[kParadigmBufSize];
    std::strcpy(buf, "использовать"_w1251);
    // The same arguments, first person singular future, show the difference: aspect 0 needs the
    // auxiliary, буду использовать, while aspect 1 uses the simple form, использую.
    ASSERT_NE(kernel_->GetVerbForm(buf, buf, &gram, aspect, 0, 1, 0, 2, 1), nullptr);
    EXPECT_STREQ(buf, wanted ? "использую"_w1251 : "буду использовать"_w1251);
  }
}

TEST_F(RuParadigmTest, UnknownWordsWithoutGuessingHaveNoParadigm) {
  // A kernel of its own, because guessing is set when a kernel is opened and the shared one must
  // keep it on for the other tests.
  CRuParadigm strict;
  ASSERT_NE(strict.OpenParadigm(zq::kern::test_support::RuMorphDataDir().c_str(), 0), 0);
  GRAMINFO gram{};
  EXPECT_EQ(strict.DefineParadigm("куздра"_w1251, 'N', &gram, 2), kNoParadigm);
  // A word the dictionary holds must still be defined, which shows that only the guessing is off
  // and that the data did open.
  EXPECT_NE(strict.DefineParadigm("сестра"_w1251, 'N', &gram, 2), kNoParadigm);
}

TEST_F(RuParadigmTest, FormsThatDoNotFitLeaveTheBufferAlone) {
  char buf[kParadigmBufSize];
  std::memset(buf, 0, sizeof buf);
  std::string longword(200, "а"_c1251);
  longword += "ый"_w1251;
  std::strcpy(buf, longword.c_str());
  GRAMINFO gram{};
  EXPECT_EQ(kernel_->GetAdjForm(buf, buf, &gram, 1, 0, 1, 0, 0), nullptr);
  // The base and the output are one buffer, so even a partly written form would have destroyed the
  // word. A null answer has to leave it whole.
  EXPECT_EQ(std::string(buf), longword);
  // A null base is answered with null even though the output buffer is usable.
  EXPECT_EQ(kernel_->GetNounForm(nullptr, buf, &gram, 1, 0, 1), nullptr);
  EXPECT_EQ(kernel_->GetPronForm("стол"_w1251, buf, 3, 1, 0, 1, 0), nullptr);  // no pronoun
}

TEST_F(RuParadigmTest, EndingTests) {
  EXPECT_TRUE(IsRuAdjNormFlex("новый"_w1251));
  EXPECT_TRUE(IsRuAdjNormFlex("синий"_w1251));
  EXPECT_TRUE(IsRuAdjNormFlex("БОЛЬШОЙ"_w1251));
  EXPECT_FALSE(IsRuAdjNormFlex("стол"_w1251));
  // The ending alone is no adjective: at least something must stand before it. A null pointer also
  // counts as no match.
  EXPECT_FALSE(IsRuAdjNormFlex("ый"_w1251));
  EXPECT_FALSE(IsRuAdjNormFlex(nullptr));
  EXPECT_TRUE(kernel_->IsReflexive("мыться"_w1251));
  // This is an inflected form, not a lemma, so the answer rests on the ending. A bare ся is
  // refused because nothing stands before it.
  EXPECT_TRUE(kernel_->IsReflexive("моюсь"_w1251));
  EXPECT_FALSE(kernel_->IsReflexive("мыть"_w1251));
  EXPECT_FALSE(kernel_->IsReflexive("ся"_w1251));
}

TEST_F(RuParadigmTest, PagesListCandidatesAndTheirForms) {
  GRAMINFO gram{};
  // Mode 3 does more than count: further down, rows are read right after it, so it also makes a
  // candidate current and fills its forms.
  ASSERT_GE(kernel_->GetParadigmForms(3, kNoParadigm, "стол"_w1251, 'N', &gram, 1), 1);
  // The result is a signed 32-bit number so that -1 can mean "no candidate"; it is cast back to a
  // paradigm value once that has been ruled out.
  std::int32_t v = kernel_->GetParadigmForms(4, kNoParadigm, "стол"_w1251, 'N', &gram, 1);
  ASSERT_NE(v, -1);
  EXPECT_EQ(GetParaNum(static_cast<ParadigmValue>(v)), static_cast<short>(zq::GrGet(gram, zq::kGrParaNumber)));
  // Noun rows run through the six cases of the singular and then of the plural. Row 0 is the
  // nominative singular, and row 7 is 6 + 1, the genitive plural столов.
  EXPECT_STREQ(kernel_->GetParaForm(0, nullptr), "стол"_w1251);
  EXPECT_STREQ(kernel_->GetParaForm(7, nullptr), "столов"_w1251);
  // A row without a form gives empty text and not null, so a page can show it directly.
  EXPECT_STREQ(kernel_->GetParaForm(27, nullptr), "");
  EXPECT_TRUE(kernel_->IsPartExist(6));
  EXPECT_FALSE(kernel_->IsPartExist(26));

  // Second forms of a slot, and the second prepositional.
  ASSERT_GE(kernel_->GetParadigmForms(3, kNoParadigm, "вода"_w1251, 'N', &gram, 1), 1);
  EXPECT_STREQ(kernel_->GetParaForm(4, nullptr), "водой"_w1251);
  // The second form of a slot lies 12 rows after the first: the instrumental singular is row 4, so
  // водою is in row 16.
  EXPECT_STREQ(kernel_->GetParaForm(16, nullptr), "водою"_w1251);
  // год: the genitive plural after numbers (лет) is the slot's second form.
  ASSERT_GE(kernel_->GetParadigmForms(3, kNoParadigm, "год"_w1251, 'N', &gram, 1), 1);
  EXPECT_STREQ(kernel_->GetParaForm(7, nullptr), "годов"_w1251);
  // The same step of 12 leads from the genitive plural in row 7 to row 19.
  EXPECT_STREQ(kernel_->GetParaForm(19, nullptr), "лет"_w1251);
  ASSERT_GE(kernel_->GetParadigmForms(3, kNoParadigm, "лес"_w1251, 'N', &gram, 1), 1);
  // Row 25 holds the second prepositional, лесу. The ordinary one, лесе, is what GetNounForm gives
  // for case 5.
  EXPECT_STREQ(kernel_->GetParaForm(25, nullptr), "лесу"_w1251);

  // The bit 0x40000 asks for perfective verbs. Verb pages number their rows differently from noun
  // pages: row 1 is the first person singular, 14 the adverbial participle, 17 the passive
  // participle and 19 its short feminine.
  ASSERT_GE(kernel_->GetParadigmForms(3, kNoParadigm, "сделать"_w1251, 'V', &gram, 0x40001), 1);
  EXPECT_STREQ(kernel_->GetParaForm(1, nullptr), "сделаю"_w1251);
  EXPECT_STREQ(kernel_->GetParaForm(14, nullptr), "сделав"_w1251);
  EXPECT_STREQ(kernel_->GetParaForm(17, nullptr), "сделанный"_w1251);
  EXPECT_STREQ(kernel_->GetParaForm(19, nullptr), "сделана"_w1251);

  ASSERT_GE(kernel_->GetParadigmForms(3, kNoParadigm, "красивый"_w1251, 'A', &gram, 1), 1);
  // Adjective pages have a row plan of their own, with the comparative in row 18 and the short
  // feminine in row 22.
  EXPECT_STREQ(kernel_->GetParaForm(18, nullptr), "красивее"_w1251);
  EXPECT_STREQ(kernel_->GetParaForm(22, nullptr), "красива"_w1251);

  // An unknown class letter gives -1 rather than 0, the same answer as for a word without
  // candidates.
  EXPECT_EQ(kernel_->GetParadigmForms(3, kNoParadigm, "стол"_w1251, 'X', &gram, 1), -1);
}

TEST_F(RuParadigmTest, PagesStepThroughEveryCandidateAndBack) {
  // писать has two verbs of its own paradigm each.
  GRAMINFO gram{};
  std::int32_t count = kernel_->GetParadigmForms(3, kNoParadigm, "писать"_w1251, 'V', &gram, 0x20001);
  // Two candidates are the least that can show a step; with a single one, forwards and backwards
  // would end at the same value.
  ASSERT_GE(count, 2);
  std::int32_t first = kernel_->GetParadigmForms(4, kNoParadigm, "писать"_w1251, 'V', &gram, 0x20001);
  // Mode 1 steps forwards from the value handed in, so the current index becomes 1. Mode 2, given
  // the second value, must lead back to the first.
  std::int32_t second = kernel_->GetParadigmForms(1, first, "писать"_w1251, 'V', &gram, 0x20001);
  EXPECT_NE(first, second);
  EXPECT_EQ(kernel_->GetCurrentCandidate(), 1);
  EXPECT_EQ(kernel_->GetParadigmForms(2, second, "писать"_w1251, 'V', &gram, 0x20001), first);
  // Stepping forwards once for each candidate goes full circle: with two candidates the index runs
  // 0, 1, 0. As kNoParadigm marks no position, each step has to start from the candidate that is
  // current.
  for (int i = 0; i < count; ++i) kernel_->GetParadigmForms(1, kNoParadigm, "писать"_w1251, 'V', &gram, 0x20001);
  EXPECT_EQ(kernel_->GetCurrentCandidate(), 0);
  // Mode 0 doesn't step, but it does heed the value: candidate 0 was current, and handing in the
  // second value must answer the second.
  EXPECT_EQ(kernel_->GetParadigmForms(0, second, "писать"_w1251, 'V', &gram, 0x20001), second);
  ASSERT_NE(kernel_->GetCandidateGram(1), nullptr);
  EXPECT_EQ(zq::GrGet(*kernel_->GetCandidateGram(1), zq::kGrAttrClass), static_cast<unsigned>('V'));
  // Valid indexes run from 0 to count - 1, so the count itself is already out of range and gives
  // null.
  EXPECT_EQ(kernel_->GetCandidateGram(count), nullptr);
}

TEST_F(RuParadigmTest, PagesKeepTheFormsTheUserChanged) {
  GRAMINFO gram{};
  // Loads the built forms first, because an edit is judged by comparison with the form built for
  // its row.
  ASSERT_GE(kernel_->GetParadigmForms(3, kNoParadigm, "стол"_w1251, 'N', &gram, 1), 1);
  kernel_->SetParaForm(1, "стола"_w1251);  // as built: no change
  kernel_->SetParaForm(2, "столу-у"_w1251);
  // A null text removes the form of row 11, the prepositional plural; it isn't the same as leaving
  // the row as built.
  kernel_->SetParaForm(11, nullptr);
  EXPECT_STREQ(kernel_->GetParaForm(2, nullptr), "столу-у"_w1251);
  EXPECT_FALSE(kernel_->IsPartExist(11));
  // GetAllAddForms takes no size argument and relies on the caller to provide this many bytes.
  char buffer[kAddFormsBufSize];
  // Three rows were set but two are reported, since the text given for row 1 equals the built form
  // and so is no change.
  EXPECT_EQ(kernel_->GetAllAddForms(-1, buffer), 2);
  // The lines come in row order, each ending in a newline, with a dash in place of the removed
  // form.
  EXPECT_EQ(std::string(buffer), std::string("2 ") + "столу-у"_w1251 + "\n11 -\n");
  EXPECT_EQ(kernel_->GetAllAddForms(11, buffer), 1);
  EXPECT_STREQ(buffer, "11 -\n");
}

TEST(RuParadigmOpen, MissingDataFailsWithTheFileNamed) {
  platform::ScriptedMessageSink sink;
  // Sends the kernel's messages to the local sink for the length of the test. Declared after the
  // sink, it is destroyed before it, so messages never go to a sink that is gone.
  platform::ScopedMessageSink scope(&sink);
  platform::test_support::TempDir empty;
  CRuParadigm kernel;
  EXPECT_EQ(kernel.OpenParadigm(empty.path().c_str(), 1), 0);
  EXPECT_FALSE(kernel.IsOpen());
  // ASSERT is needed because the next check reads the first message, which exists only if the
  // count is right.
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("words.dawg"), std::string::npos) << sink.messages()[0].text;
  // Closing a kernel whose opening failed must be harmless, and the calls after it must answer
  // null or kNoParadigm without any data behind them.
  kernel.CloseParadigm();
  char buf[kParadigmBufSize];
  std::strcpy(buf, "стол"_w1251);
  GRAMINFO gram{};
  EXPECT_EQ(kernel.GetNounForm(buf, buf, &gram, 1, 0, 1), nullptr);
  EXPECT_EQ(kernel.DefineParadigm(buf, 'N', &gram, 1), kNoParadigm);
  EXPECT_EQ(kernel.OpenParadigm(nullptr, 1), 0);
  // The null path was reported too: one message for each failed open.
  EXPECT_EQ(sink.messages().size(), 2u);
}

TEST(RuParadigmOpen, FindsTheDataUnderTheDictionaryFolder) {
  // The data folder of the system holds the files in its ru-morph folder.
  platform::test_support::TempDir dics;
  // A link puts the data under the expected folder name without copying it. The first argument is
  // the target, the second the link to create.
  std::filesystem::create_directory_symlink(zq::kern::test_support::RuMorphDataDir(),
                                            dics.path() + "/" + kRuMorphFolder);
  CRuParadigm kernel;
  EXPECT_NE(kernel.OpenParadigm(dics.path().c_str(), 1), 0) << kernel.LastError();
  // The path now ends in a slash, which must lead to the same folder. The kernel is still open
  // from the call above, so this also covers opening again without closing.
  EXPECT_NE(kernel.OpenParadigm((dics.path() + "/").c_str(), 1), 0) << kernel.LastError();
}

TEST(OtherLanguageParadigms, HoldNoForms) {
  CDeParadigm de;
  CFrParadigm fr;
  GRAMINFO gram{};
  // Far smaller than the size a builder may require, which suffices here because these two classes
  // write no form.
  char buf[8] = "Haus";
  EXPECT_EQ(de.GenFlex(buf, buf, &gram), nullptr);
  EXPECT_EQ(fr.GenFlex(buf, buf, &gram), nullptr);
  // No page was ever filled for this object, so there are no stored forms to read, and the row
  // must still come back as empty text.
  EXPECT_STREQ(de.GetParaForm(0, nullptr), "");
}

}  // namespace
