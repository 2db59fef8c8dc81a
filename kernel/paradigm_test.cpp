#include "kernel/paradigm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/cp_literal.h"
#include "kernel/test_data.h"
#include "platform/message_sink.h"
#include "platform/test_temp_dir.h"

namespace {

using namespace zq::literals;

std::string U8(const char* cp1251) { return cp1251 ? platform::CodePageToUtf8(cp1251, 1251) : "(null)"; }

class RuParadigmTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    kernel_ = new CRuParadigm;
    ASSERT_NE(kernel_->OpenParadigm(zq::kern::test_support::RuMorphDataDir().c_str(), 1), 0)
        << kernel_->LastError() << "; " << zq::kern::test_support::kFetchHint;
  }
  static void TearDownTestSuite() {
    delete kernel_;
    kernel_ = nullptr;
  }
  static CRuParadigm* kernel_;
};

CRuParadigm* RuParadigmTest::kernel_ = nullptr;

// One row of the grammar-book table: a call, its word and arguments, and
// the form a grammar book gives.
struct FormRow {
  char call;         // N noun, A adjective, V verb, E participle, M pronoun,
                     // S short adjective, P short participle, C comparative, D adverb
  const char* base;  // Windows-1251
  short a, b, c, d, e;
  const char* expected;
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
    {'A', "русский"_w1251, 1, 0, 4, 0, 0, "русским"_w1251},
    {'S', "красивый"_w1251, 0, 2, 0, 0, 0, "красива"_w1251},
    {'S', "красивый"_w1251, 1, 1, 0, 0, 0, "красивы"_w1251},
    {'S', "красивый"_w1251, 0, 1, 0, 0, 0, "красив"_w1251},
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
    {'V', "сделать"_w1251, 0, 3, 0, 2, 1, "сделает"_w1251},
    {'V', "сделать"_w1251, 0, 1, 0, 0, 1, "сделаю"_w1251},
    {'V', "писать"_w1251, 0, 1, 0, 0, 1, "пишу"_w1251},
    {'V', "писать"_w1251, 0, 2, 1, 3, 1, "пишите"_w1251},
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
  char buf[kParadigmBufSize];
  std::strcpy(buf, r.base);
  GRAMINFO gram{};
  unsigned char aspect = 0;
  if (r.code) {
    k.SetParadigmInfo(&gram, r.code, r.value);
  } else {
    switch (r.call) {
      case 'N': k.DefineParadigm(buf, 'N', &gram, r.a); break;
      case 'A': k.DefineAdjParadigm(buf, &gram); break;
      case 'V':
      case 'E': k.DefineParadigm(buf, 'V', &gram, reinterpret_cast<std::intptr_t>(&aspect)); break;
      default: break;
    }
  }
  const char* got = nullptr;
  switch (r.call) {
    case 'N': got = k.GetNounForm(buf, buf, &gram, r.a, r.b, r.c); break;
    case 'A':
      if (r.d) zq::GrSet(gram, zq::kGrAnimate);
      got = k.GetAdjForm(buf, buf, &gram, r.a, r.b, r.c, 0, 0);
      break;
    case 'V': got = k.GetVerbForm(buf, buf, &gram, aspect, r.a, r.b, r.c, r.d, r.e); break;
    case 'E':
      got = k.GetVerbAttrForm(buf, buf, &gram, aspect, static_cast<unsigned char>(r.a), r.b, r.c, 0, 0, 0);
      break;
    case 'M': got = k.GetPronForm(buf, buf, 3, r.a, r.b, r.c, r.d); break;
    case 'S': got = k.GetAdjShortForm(buf, buf, r.a, static_cast<unsigned char>(r.b)); break;
    case 'P': got = k.GetPartShortForm(buf, buf, r.a, static_cast<unsigned char>(r.b)); break;
    case 'C': got = k.GetAdjCompForm(buf, buf); break;
    case 'D': got = k.AdjToAdv(buf, buf); break;
    default: break;
  }
  return got ? std::string(got) : std::string("(none)");
}

TEST_F(RuParadigmTest, GrammarBookForms) {
  for (const FormRow& r : kGrammarBook) {
    std::string got = Build(*kernel_, r);
    EXPECT_EQ(U8(got.c_str()), U8(r.expected))
        << r.call << " " << U8(r.base) << " " << r.a << "," << r.b << "," << r.c << "," << r.d << "," << r.e;
  }
}

TEST_F(RuParadigmTest, PatternCodesInflectTheirWords) {
  for (const FormRow& r : kPatternCodes) {
    std::string got = Build(*kernel_, r);
    EXPECT_EQ(U8(got.c_str()), U8(r.expected)) << std::hex << r.code << " " << U8(r.base);
  }
}

}  // namespace
