// The finders of the six directions on the base dictionaries that set-up
// builds from open data (run-tests.sh builds them into the build folder):
// real sentences looked up word by word. Skips, saying why, when the base
// dictionaries could not be built (no network for their source packages).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "common/iconv_oracle.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/core/testing/base_folder.h"
#include "engine/core/testing/repository_lists.h"
#include "engine/core/word_lists.h"
#include "engine/lookup/class_letters.h"
#include "engine/lookup/finder_base.h"
#include "engine/lookup/testing/accent_reading.h"
#include "engine/lookup/testing/open_finders.h"
#include "platform/test_env.h"
#include "platform/test_temp_dir.h"

using namespace zq::literals;

namespace {

constexpr unsigned short kEn = 1033, kRu = 1049, kDe = 1031, kFr = 1036;

using zq::test_support::BaseDictionariesFolder;
using namespace zq::names;

// Empty when the folder holds what an operation of the direction opens on;
// otherwise what is missing.
std::string MissingFor(const std::string& direction) {
  namespace fs = std::filesystem;
  const fs::path folder = BaseDictionariesFolder();
  std::string lower = direction;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const std::string& name : {"base" + lower + ".dic", "pref" + lower + ".pre", std::string("prefde.pre"),
                                 std::string("ru-morph/words.dawg")}) {
    if (!fs::exists(folder / name)) return (folder / name).string();
  }
  return {};
}

#define SKIP_WITHOUT_BASE_DICTIONARIES(direction)                                                            \
  if (const std::string missing = MissingFor(direction); !missing.empty())                                  \
  GTEST_SKIP() << "base dictionaries not built (" << missing                                                 \
               << " missing): run data/build-dictionaries.sh <build>/data/base (run-tests.sh does; it needs " \
                  "the Debian dictionary packages)"

// A translation operation opened on the base dictionaries, its temporary,
// program and configuration folders a temporary folder of its own.
struct BaseEngine {
  BaseEngine(unsigned short from, unsigned short to)
      : lists(&zq::testing::RepositoryLists()),
        folder(BaseDictionariesFolder()),
        lib("ZQLIB", folder.c_str()),
        tmp("ZQTMP", scratch.path().c_str()),
        bin("ZQBIN", scratch.path().c_str()),
        config("XDG_CONFIG_HOME", scratch.path().c_str()) {
    engine = std::make_unique<CEngine>("test", "", "");
    handle = engine->OpenOperation(0, zq::kTranslationOperation, 0, 0, from, to, nullptr, 0, 1, nullptr, 1, nullptr,
                                   0);
    if (handle == 0 && engine->GetPrefixList() != nullptr)
      engine->GetPrefixList()->Load(engine->get_pre_file(), engine->get_dics_path());
  }
  ~BaseEngine() {
    clrtrans(&q);
    finders.Close();
    if (engine && engine->GetHandle() != zq::kNoHandle) engine->CloseOperation();
  }

  // The finder of class F opened on the operation.
  template <class F>
  F* Finder() {
    return finders.Of<F>(engine.get());
  }

  // The words of a sentence (separated by single spaces) between its bounds.
  void Find(CFinder* finder, std::string_view sentence) {
    clrtrans(&q);
    enque_dlm(&q, '*', '*');
    while (!sentence.empty()) {
      const std::size_t end = std::min(sentence.find(' '), sentence.size());
      enque_word(&q, '?', std::string(sentence.substr(0, end)).c_str());
      sentence.remove_prefix(std::min(end + 1, sentence.size()));
    }
    enque_dlm(&q, '*', '*');
    finder->FindWords(0, &q);
  }

  // The lookup consults word lists (the Russian stem changes of aspect), as
  // it does inside a translation.
  zq::ListScope lists{&zq::testing::RepositoryLists()};
  std::string folder;
  platform::test_support::TempDir scratch;
  platform::test_support::ScopedEnv lib, tmp, bin, config;
  std::unique_ptr<CEngine> engine;
  unsigned short handle = zq::kNoHandle;
  QUE q{};
  zq::test_support::OpenFinders finders;
};

// The finder's result for one word of a sentence: its class letter and how
// its translation starts, the right readings between '|'. A reading the
// data still get wrong stays in the table as the right one, marked
// kStillWrong: the test counts those and fails once one comes out right, so
// that its mark goes.
constexpr int kCapital = zq::cls::kUnknownCapital;
constexpr bool kStillWrong = true;
struct Word {
  int cls;
  const char* translation;  // null: the word is unknown
  bool stillWrong = false;
};
struct Sentence {
  const char* text;
  std::vector<Word> words;
};

// Whether a translation starts with one of the readings of `expected`.
bool StartsWithOneOf(std::string_view translation, std::string_view expected) {
  for (;;) {
    const std::size_t bar = expected.find('|');
    if (translation.starts_with(expected.substr(0, bar))) return true;
    if (bar == std::string_view::npos) return false;
    expected.remove_prefix(bar + 1);
  }
}

std::string Readable(std::string_view text, unsigned short language) {
  return zq_test::CodePage::Get(language == kDe || language == kFr ? "CP1252" : "CP1251").ToUtf8(std::string(text));
}

// A word found in the dictionary is settled with its class letter and
// translation; an unknown one keeps no translation and stays open. Prints
// how many readings marked kStillWrong are still wrong.
void CheckSentences(unsigned short from, unsigned short to, CFinder* (*pair)(BaseEngine&),
                    const std::vector<Sentence>& sentences) {
  BaseEngine o(from, to);
  ASSERT_EQ(o.handle, 0);
  CFinder* finder = pair(o);
  ASSERT_NE(finder, nullptr);
  int stillWrong = 0;
  for (const Sentence& s : sentences) {
    SCOPED_TRACE(Readable(s.text, from));
    o.Find(finder, s.text);
    in_word* w = next_word(first_word(&o.q));
    for (const Word& e : s.words) {
      ASSERT_NE(w, nullptr);
      ASSERT_EQ(w->kind, zq::kWordKind) << w->text;
      SCOPED_TRACE(Readable(w->text, from));
      const std::string_view tran = w->tran != nullptr ? w->tran : "";
      const bool classRight = static_cast<unsigned char>(w->cls) == static_cast<unsigned char>(e.cls);
      const bool readingRight = e.translation == nullptr ? tran.empty() && w->state == 0
                                                         : StartsWithOneOf(tran, e.translation) && w->state != 0;
      if (e.stillWrong) {
        if (classRight && readingRight)
          ADD_FAILURE() << "marked kStillWrong but now right: take the mark off";
        else
          ++stillWrong;
      } else {
        EXPECT_TRUE(classRight) << "class " << static_cast<char>(w->cls) << ", expected " << static_cast<char>(e.cls);
        EXPECT_TRUE(readingRight) << "reading \"" << Readable(tran, to) << "\", expected \""
                                  << (e.translation != nullptr ? Readable(e.translation, to) : "(unknown)") << "\"";
      }
      w = next_word(w);
    }
    // The sentence's closing bound follows its last word.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cls, '*');
  }
  if (stillWrong > 0) std::printf("%d readings known to be still wrong\n", stillWrong);
}

}  // namespace

TEST(BaseDictionaries, EveryDirectionOpensOnThem) {
  struct Direction {
    const char* name;
    unsigned short from, to;
    const void* (*engine)(BaseEngine&);
  };
  const Direction directions[] = {
      {"ENRU", kEn, kRu, [](BaseEngine& o) { return static_cast<const void*>(o.Finder<CEnFinder>()); }},
      {"RUEN", kRu, kEn, [](BaseEngine& o) { return static_cast<const void*>(o.Finder<CRuFinder>()); }},
      {"DERU", kDe, kRu, [](BaseEngine& o) { return static_cast<const void*>(o.Finder<CDeFinder>()); }},
      {"RUDE", kRu, kDe, [](BaseEngine& o) { return static_cast<const void*>(o.Finder<CRuFinder>()); }},
      {"FRRU", kFr, kRu, [](BaseEngine& o) { return static_cast<const void*>(o.Finder<CFrFinder>()); }},
      {"RUFR", kRu, kFr, [](BaseEngine& o) { return static_cast<const void*>(o.Finder<CRuFinder>()); }},
  };
  for (const Direction& d : directions) {
    SCOPED_TRACE(d.name);
    SKIP_WITHOUT_BASE_DICTIONARIES(d.name);
    BaseEngine o(d.from, d.to);
    EXPECT_EQ(o.handle, 0);
    EXPECT_NE(d.engine(o), nullptr);
  }
}

TEST(BaseDictionaries, EnglishSentences) {
  SKIP_WITHOUT_BASE_DICTIONARIES("ENRU");
  const std::vector<Sentence> sentences = {
      {"The cat is on the mat", {{'T', ""}, {'N', "кот|кошка"_w1251}, {'X', ""}, {'P', "на"_w1251}, {'T', ""}, {'N', "коврик|мат|циновка"_w1251}}},
      {"I have a red book", {{'R', "я"_w1251}, {'Y', "иметь"_w1251}, {'T', ""}, {'A', "красный"_w1251}, {'N', "книга"_w1251}}},
      {"She is not here", {{'R', "она"_w1251}, {'X', ""}, {'K', "не"_w1251}, {'D', "здесь"_w1251}}},
      {"We can go now", {{'R', "мы"_w1251}, {'U', "мочь"_w1251}, {'V', "идти"_w1251}, {'D', "сейчас|теперь"_w1251}}},
      {"This house was old", {{'S', "это"_w1251}, {'N', "дом"_w1251}, {'X', "быть"_w1251}, {'A', "старый"_w1251}}},
      {"They read books every day", {{'R', "они"_w1251}, {'V', "читать"_w1251}, {'N', "книга"_w1251}, {'D', "каждый день"_w1251}}},
      {"My friend lives in London", {{'A', "мой"_w1251}, {'N', "друг"_w1251}, {'V', "жить"_w1251}, {'P', "в"_w1251}, {'N', "Лондон"_w1251}}},
      {"The letters and the dogs", {{'T', ""}, {'N', "буква|письмо"_w1251}, {'C', "и"_w1251}, {'T', ""}, {'N', "собака"_w1251}}},
      {"Water is cold", {{'N', "вода"_w1251}, {'X', ""}, {'A', "холодный"_w1251}}},
      {"Where are you", {{'D', "где"_w1251}, {'X', ""}, {'R', "вы"_w1251}}},
      // to before a verb is the particle of its infinitive.
      {"Glad to see him", {{'A', "рад|довольный"_w1251}, {'B', ""}, {'V', "видеть"_w1251}, {'M', "его"_w1251}}},
      // Irregular forms are entries that name their base (wrote, children);
      // a cardinal governs its noun; the -ed form of a verb whose entry
      // reads first as a noun carries the verb's reading.
      {"The children wrote two letters", {{'T', ""}, {'N', "ребёнок"_w1251}, {'V', "писать"_w1251}, {'I', "два"_w1251}, {'N', "буква|письмо"_w1251}}},
      {"They played", {{'R', "они"_w1251}, {'E', "играть"_w1251}}},
      // The noun "spoke" (спица) is an entry of its own, and the exact form
      // still comes before the past tense of "speak".
      {"McKinley spoke quickly", {{kCapital, nullptr}, {'E', "говорить|сказать"_w1251, kStillWrong}, {'D', "быстро"_w1251}}},
      // An -ed form the dictionary holds as an adjective of its own
      // (loaded, aborted: недоношенный) is the verb's participle after
      // "be", past "not", and before its agent; elsewhere too where the
      // adjective's senses share no stem with the verb's (an idiom), but
      // not where they are the participle's own (advanced: дополнительный, продвинутый;
      // loaded, whose adjective the corpus puts first as загруженный).
      {"The file could not be loaded", {{'T', ""}, {'N', "файл"_w1251}, {'U', "мочь"_w1251}, {'K', "не"_w1251}, {'X', "быть"_w1251}, {'E', "загрузить"_w1251}}},
      {"The operation was not aborted", {{'T', ""}, {'N', "операция"_w1251}, {'X', "быть"_w1251}, {'K', "не"_w1251}, {'E', "прервать"_w1251}}},
      {"The data provided by the user", {{'T', ""}, {'N', "данные"_w1251}, {'E', "предоставить|предоставлять|обеспечивать"_w1251}, {'P', ""}, {'T', ""}, {'N', "пользователь"_w1251}}},
      {"A loaded gun", {{'T', ""}, {'A', "загруженный"_w1251}, {'N', "ружьё|пушка|пистолет|орудие"_w1251}}},
      {"Advanced settings", {{'A', "дополнительный|продвинутый"_w1251}, {'N', "задать"_w1251}}},
      // A noun headword with no verb reading (works: завод) after its
      // subject is the verb's -s form, a pronoun subject's too; after an
      // article or a pronoun that goes before its noun it stays the noun.
      {"It works", {{'R', "оно|это"_w1251}, {'N', "работа"_w1251}}},
      {"Everything works", {{'M', "всё"_w1251}, {'N', "работа"_w1251}}},
      {"The works", {{'T', ""}, {'N', "завод"_w1251}}},
      {"Whose works", {{'M', "чей"_w1251}, {'N', "завод"_w1251}}},
      // Unknown, with the noun class its ending "-or" gives.
      {"The frobnicator and the dog", {{'T', ""}, {'N', nullptr}, {'C', "и"_w1251}, {'T', ""}, {'N', "собака"_w1251}}},
  };
  CheckSentences(kEn, kRu, [](BaseEngine& o) { return static_cast<CFinder*>(o.Finder<CEnFinder>()); }, sentences);
}

// The auxiliaries come from the core lexicon with the class letters that
// the analysis tests (X "be", Y "have", в "do", x "will", U modal verbs)
// and with the number, tense and person that it hands to the main verb when
// it drops the auxiliary (a modal verb is third person until the subject
// agrees it): "did" must carry the past, or "did not see" comes
// out in the present; "was", "were" and "had" a person, or a form of быть
// that no subject agrees ("Were they happy?", possession in the past) is
// built as the infinitive.
TEST(BaseDictionaries, EnglishAuxiliariesCarryTheirGrammar) {
  SKIP_WITHOUT_BASE_DICTIONARIES("ENRU");
  struct Aux {
    const char* word;
    int cls;
    const char* translation;
    int number, tense, person;
  };
  const Aux auxiliaries[] = {
      {"am", 'X', "", 0, 0, 1},
      {"is", 'X', "", 0, 0, 3},
      {"are", 'X', "", 1, 0, 0},
      {"was", 'X', "быть"_w1251, 0, 1, 3},
      {"were", 'X', "быть"_w1251, 1, 1, 3},
      {"been", "ъ"_c1251, "быть"_w1251, 0, 1, 0},
      {"have", 'Y', "иметь"_w1251, 0, 0, 0},
      {"has", 'Y', "иметь"_w1251, 0, 0, 3},
      {"had", 'Y', "иметь"_w1251, 0, 1, 3},
      {"do", "в"_c1251, "делать"_w1251, 0, 0, 0},
      {"does", "в"_c1251, "делать"_w1251, 0, 0, 3},
      {"did", "в"_c1251, "делать"_w1251, 0, 1, 0},
      {"will", 'x', "", 0, 2, 0},
      {"shall", 'x', "", 0, 2, 0},
      {"can", 'U', "мочь"_w1251, 0, 0, 3},
      {"could", 'U', "мочь"_w1251, 0, 1, 3},
      {"must", 'U', "должен"_w1251, 0, 0, 3},
      {"not", 'K', "не"_w1251, 0, 0, 0},
  };
  BaseEngine o(kEn, kRu);
  ASSERT_EQ(o.handle, 0);
  CFinder* finder = static_cast<CFinder*>(o.Finder<CEnFinder>());
  ASSERT_NE(finder, nullptr);
  for (const Aux& a : auxiliaries) {
    SCOPED_TRACE(a.word);
    o.Find(finder, a.word);
    in_word* w = next_word(first_word(&o.q));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(static_cast<unsigned char>(w->cls), static_cast<unsigned char>(a.cls));
    const std::string_view tran = w->tran != nullptr ? w->tran : "";
    EXPECT_TRUE(tran.starts_with(a.translation)) << tran;
    EXPECT_NE(w->state, 0);
    EXPECT_EQ(w->agr[zq::kAgrNumber], a.number);
    EXPECT_EQ(w->agr[zq::kAgrTense], a.tense);
    EXPECT_EQ(w->agr[zq::kAgrPerson], a.person);
  }
}

// "have" of possession becomes "у ... есть" ("у ... был" in the past): the
// subject pronoun and "have" carry the variants that those classes select.
TEST(BaseDictionaries, EnglishPossessionVariants) {
  SKIP_WITHOUT_BASE_DICTIONARIES("ENRU");
  BaseEngine o(kEn, kRu);
  ASSERT_EQ(o.handle, 0);
  CFinder* finder = static_cast<CFinder*>(o.Finder<CEnFinder>());
  ASSERT_NE(finder, nullptr);
  o.Find(finder, "she has");
  in_word* she = next_word(first_word(&o.q));
  ASSERT_NE(she, nullptr);
  in_word* has = next_word(she);
  ASSERT_NE(has, nullptr);
  ASSERT_NE(she->tran, nullptr);
  ASSERT_NE(has->tran, nullptr);
  EXPECT_NE(std::string_view(she->tran).find("rу неё"_w1251), std::string_view::npos) << she->tran;
  const std::string_view h = has->tran;
  EXPECT_NE(h.find("yесть"_w1251), std::string_view::npos) << h;
  EXPECT_NE(h.find("xбыть"_w1251), std::string_view::npos) << h;
}

TEST(BaseDictionaries, RussianSentences) {
  SKIP_WITHOUT_BASE_DICTIONARIES("RUEN");
  const std::vector<Sentence> sentences = {
      {"Это мой дом"_w1251, {{'R', "this|it"}, {'A', "my"}, {'N', "house|home"}}},
      {"Он и она здесь"_w1251, {{'R', "he"}, {'C', "and"}, {'R', "she"}, {'D', "here"}}},
      {"Где ты"_w1251, {{'D', "where"}, {'R', "you"}}},
      {"Кот на столе"_w1251, {{'N', "cat"}, {'P', "on"}, {'N', "table"}}},
      {"Мы не понимаем"_w1251, {{'R', "we"}, {'K', "not"}, {'V', "understand"}}},
      // ё is read as е, in the exact form and through the stem alike.
      {"Сегодня тёплая погода"_w1251, {{'D', "today"}, {'A', "warm"}, {'N', "weather"}}},
      // ещё reads first as yet, which interface text uses most (not yet).
      {"Он ещё здесь"_w1251, {{'R', "he"}, {'D', "still", kStillWrong}, {'D', "here"}}},
      {"Там большой город"_w1251, {{'D', "there"}, {'A', "large|big"}, {'N', "city|town"}}},
      // A predicative adverb is an English adjective (it is not simple);
      // the entry's adverb is the one of "просто нажмите" (simply click).
      {"Но это не просто"_w1251, {{'C', "but"}, {'R', "this|it"}, {'K', "not"}, {'D', "simple|easy", kStillWrong}}},
      {"Я читаю газету"_w1251, {{'R', "i"}, {'V', "read"}, {'N', "newspaper"}}},
      // A form the morphology data know takes its lemma's entry with the
      // form's own number and cases (N, where the stem road left n).
      // много reads as the quantity "many" that counts its noun (many trees).
      {"В лесу много деревьев"_w1251, {{'P', "in"}, {'N', "wood|forest"}, {'I', "many"}, {'N', "tree"}}},
      {"Дети играли в саду"_w1251, {{'N', "child"}, {'V', "play"}, {'P', "in"}, {'N', "garden"}}},
      {"Девочка читала о книгах"_w1251, {{'N', "girl"}, {'V', "read"}, {'P', "about"}, {'N', "book"}}},
      // стоят is стоять's before стоить's in the morphology data. дома is
      // still read as the adverb "at home" before the plural of дом.
      {"Красивые дома стоят"_w1251, {{'A', "beautiful"}, {'N', "house|home", kStillWrong}, {'V', "stand"}}},
      {"Холодный ветер и вода"_w1251, {{'A', "cold"}, {'N', "wind"}, {'C', "and"}, {'N', "water"}}},
      {"Вася и Петя здесь"_w1251, {{kCapital, "vasya"}, {'C', "and"}, {kCapital, "petya"}, {'D', "here"}}},
  };
  CheckSentences(kRu, kEn, [](BaseEngine& o) { return static_cast<CFinder*>(o.Finder<CRuFinder>()); }, sentences);
}

// Forms whose stem changes, which no ending of the table brings back to
// their headword, are read through the morphology data's lemma: the word
// takes the lemma's entry and the grammar of the form (tense, number,
// person, imperative, cases). The translations are those of ruen.txt.
TEST(BaseDictionaries, RussianFormsOfChangingStemsTakeTheirLemma) {
  SKIP_WITHOUT_BASE_DICTIONARIES("RUEN");
  using zq::kAgrCase;
  using zq::kAgrFlags;
  using zq::kAgrGender;
  using zq::kAgrNumber;
  using zq::kAgrPerson;
  using zq::kAgrTense;
  constexpr int kAny = -1;
  struct Form {
    const char* sentence;
    int index;  // of the word in the sentence, from 0
    int cls;
    const char* translation;  // how it starts
    const char* lemma;
    int tense, number, person, flags, gender, cases;  // kAny: not checked
  };
  const Form forms[] = {
      // The imperative of a verb whose stem changes (выбрать: выберите).
      {"Выберите файл"_w1251, 0, 'V', "select", "выбрать"_w1251, 0, 1, 0, 4, kAny, kAny},
      // быть: its past in each gender and number.
      {"Он был дома"_w1251, 1, 'X', "be", "быть"_w1251, 1, 0, 3, kAny, 1, kAny},
      {"Она была дома"_w1251, 1, 'X', "be", "быть"_w1251, 1, 0, 3, kAny, 2, kAny},
      {"Они были дома"_w1251, 1, 'X', "be", "быть"_w1251, 1, 1, 3, kAny, kAny, kAny},
      // мочь in the present; удаться in the neuter past.
      {"Он может открыть файл"_w1251, 1, 'V', "be able", "мочь"_w1251, 0, 0, 3, kAny, kAny, kAny},
      {"Они могут открыть файл"_w1251, 1, 'V', "be able", "мочь"_w1251, 0, 1, 3, kAny, kAny, kAny},
      {"Не удалось открыть файл"_w1251, 1, 'V', "manage", "удаться"_w1251, 1, 0, 3, kAny, 0, kAny},
      // этот declined: one text for four feminine cases.
      {"В этой папке"_w1251, 1, 'A', "this", "этот"_w1251, kAny, 0, kAny, kAny, 2,
       zq::kCaseBitGenitive | zq::kCaseBitDative | zq::kCaseBitInstrumental | zq::kCaseBitPrepositional},
      {"Для этих файлов"_w1251, 1, 'A', "this", "этот"_w1251, kAny, 1, kAny, kAny, kAny,
       zq::kCaseBitGenitive | zq::kCaseBitAccusative | zq::kCaseBitPrepositional},
      // который declined, under the pronoun letter of its entry.
      {"Файлы которых нет"_w1251, 1, 'M', "which", "который"_w1251, kAny, 1, kAny, kAny, kAny,
       zq::kCaseBitGenitive | zq::kCaseBitAccusative | zq::kCaseBitPrepositional},
      // A perfective verb, in its own form (the imperative of расширить).
      {"Уменьшить громкость"_w1251, 0, 'V', "decrease", "уменьшить"_w1251, 0, 0, 0, 0, kAny, kAny},
      {"Расширьте окно"_w1251, 0, 'V', "expand", "расширить"_w1251, 0, 1, 0, 4, kAny, kAny},
      // An adjective made from a noun that no dictionary holds is read as the
      // noun, under the adjective's letter and with its grammar.
      {"Файловая панель"_w1251, 0, 'A', "file", "файл"_w1251, kAny, 0, kAny, kAny, 2, zq::kCaseBitNominative},
      {"Ошибка файловой системы"_w1251, 1, 'A', "file", "файл"_w1251, kAny, 0, kAny, kAny, 2,
       zq::kCaseBitGenitive | zq::kCaseBitDative | zq::kCaseBitInstrumental | zq::kCaseBitPrepositional},
      // One the corpus gave an entry of its own reads as itself.
      {"Отладочная информация"_w1251, 0, 'A', "debug", "отладочный"_w1251, kAny, 0, kAny, kAny, 2, kAny},
      // A personal pronoun in another case than the nominative takes the
      // object pronoun's letter (со мной: with me).
      {"Со мной"_w1251, 1, 'M', "i", "я"_w1251, kAny, 0, kAny, kAny, kAny, zq::kCaseBitInstrumental},
  };
  BaseEngine o(kRu, kEn);
  ASSERT_EQ(o.handle, 0);
  CFinder* finder = o.Finder<CRuFinder>();
  ASSERT_NE(finder, nullptr);
  for (const Form& f : forms) {
    SCOPED_TRACE(f.sentence);
    o.Find(finder, f.sentence);
    in_word* w = next_word(first_word(&o.q));
    for (int i = 0; i < f.index && w != nullptr; ++i) w = next_word(w);
    ASSERT_NE(w, nullptr);
    SCOPED_TRACE(w->text);
    EXPECT_EQ(static_cast<unsigned char>(w->cls), static_cast<unsigned char>(f.cls));
    const std::string_view tran = w->tran != nullptr ? w->tran : "";
    EXPECT_TRUE(tran.starts_with(f.translation)) << tran;
    EXPECT_STREQ(w->lemma != nullptr ? w->lemma : "", f.lemma);
    const int expected[] = {f.tense, f.number, f.person, f.flags, f.gender, f.cases};
    const int at[] = {kAgrTense, kAgrNumber, kAgrPerson, kAgrFlags, kAgrGender, kAgrCase};
    for (std::size_t k = 0; k < std::size(at); ++k) {
      if (expected[k] == kAny) continue;
      EXPECT_EQ(w->agr[at[k]], expected[k]) << "agreement byte " << at[k];
    }
  }
}

// The Russian finder of the directions into German and French reads the
// dictionary of its own direction.
TEST(BaseDictionaries, RussianSentencesIntoGermanAndFrench) {
  SKIP_WITHOUT_BASE_DICTIONARIES("RUDE");
  SKIP_WITHOUT_BASE_DICTIONARIES("RUFR");
  CheckSentences(kRu, kDe, [](BaseEngine& o) { return static_cast<CFinder*>(o.Finder<CRuFinder>()); },
                 {{"Он и она здесь"_w1251, {{'R', "er"}, {'C', "und"}, {'R', "sie"}, {'D', "hier"}}},
                  {"Там большой город"_w1251, {{'D', "da"}, {'A', "groß"_w1252}, {'N', "stadt"}}},
                  // An adjective made from a noun that no dictionary holds is
                  // the noun in German, which would decline an adjective.
                  {"Файловая панель"_w1251, {{'N', "datei"}, {'N', "leiste"}}},
                  // A form the dictionary also lists as a noun of its own
                  // (новая: Qualität) reads as the adjective the morphology
                  // knows it as; a noun the morphology knows stays one.
                  {"Новая папка"_w1251, {{'A', "neu"}, {'N', "ordner"}}},
                  {"Новое окно"_w1251, {{'A', "neu"}, {'N', "fenster"}}},
                  {"Столовая"_w1251, {{'N', ""}}}});
  CheckSentences(kRu, kFr, [](BaseEngine& o) { return static_cast<CFinder*>(o.Finder<CRuFinder>()); },
                 {{"Он и она здесь"_w1251, {{'R', "il"}, {'C', "et"}, {'R', "elle"}, {'D', "ici"}}},
                  {"Большой город"_w1251, {{'A', "grand"}, {'N', "ville"}}},
                  // French keeps the adjective's letter, in the masculine
                  // singular (barre fichier), where the corpus has taught
                  // no term of the pair (файловая система: système de fichiers).
                  {"Файловая панель"_w1251, {{'A', "fichier"}, {'N', "barre|panneau"}}},
                  {"Новая папка"_w1251, {{'A', "nouv"}, {'N', "dossier"}}}});
}

// A form reads as its own lemma before a headword that only spells like it
// (новая, an entry of a noun beside новый); a short form the data read
// first as the verb's participle is the verb's (удалён: удалить, not
// удалённый, remote), where the adjective first stays one (открыт). A
// person's name the data know only as a name is spelt from its
// nominative, in every direction, instead of taking another language's
// equivalent (Hans, Jean); one that is also a common word is that word.
// A noun or verb reading whose form is also an adjective's that agrees
// with the noun after it gives way to the adjective (новое окно, мою
// папку); after я the verb stays (я мою посуду).
TEST(BaseDictionaries, RussianFormsBeforeHomographsAndNamesAsWritten) {
  SKIP_WITHOUT_BASE_DICTIONARIES("RUEN");
  SKIP_WITHOUT_BASE_DICTIONARIES("RUDE");
  SKIP_WITHOUT_BASE_DICTIONARIES("RUFR");
  CheckSentences(kRu, kEn, [](BaseEngine& o) { return static_cast<CFinder*>(o.Finder<CRuFinder>()); },
                 {{"Новая таблица"_w1251, {{'A', "new"}, {'N', "table"}}},
                  {"Откройте новое меню"_w1251, {{'V', "open"}, {'A', "new"}, {'N', "menu"}}},
                  {"Откройте мою папку"_w1251, {{'V', "open"}, {'A', "my"}, {'N', "folder"}}},
                  {"Я мою посуду"_w1251, {{'R', "i"}, {'V', "wash"}, {'N', "dishes|utensil"}}},
                  {"Файл был удалён"_w1251, {{'N', "file"}, {'X', "be"}, {'E', "delete|remove"}}},
                  {"Файл открыт"_w1251, {{'N', "file"}, {'A', "open"}}},
                  {"Иван открыл файл"_w1251, {{kCapital, "ivan"}, {'V', "open"}, {'N', "file"}}},
                  {"Я видел Ивана"_w1251, {{'R', "i"}, {'V', "see"}, {kCapital, "ivan"}}},
                  // The reversal puts trust first: the messages' votes take
                  // версия and верить for forms of вера.
                  {"Вера спит"_w1251, {{'N', "belief|faith", kStillWrong}, {'V', "sleep"}}}});
  for (const unsigned short to : {kDe, kFr}) {
    SCOPED_TRACE(to == kDe ? "RUDE" : "RUFR");
    BaseEngine o(kRu, to);
    ASSERT_EQ(o.handle, 0);
    CFinder* finder = o.Finder<CRuFinder>();
    ASSERT_NE(finder, nullptr);
    o.Find(finder, "Иван и Мария"_w1251);
    in_word* w = next_word(first_word(&o.q));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(static_cast<unsigned char>(w->cls), kCapital);
    EXPECT_STREQ(w->tran != nullptr ? w->tran : "", "ivan");
    w = next_word(next_word(w));
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->tran != nullptr ? w->tran : "", "maria");
  }
}

// An adjective found as it stands is an adverb in German until the rule
// passes find it attributive.
TEST(BaseDictionaries, GermanSentences) {
  SKIP_WITHOUT_BASE_DICTIONARIES("DERU");
  const std::vector<Sentence> sentences = {
      {"Der Hund ist groß"_w1252, {{'T', ""}, {'N', "собака|пёс"_w1251}, {'X', "есть"_w1251}, {'D', "большой"_w1251}}},
      {"Die Katze ist klein", {{'T', ""}, {'N', "кошка|кот"_w1251}, {'X', "есть"_w1251}, {'D', "маленький"_w1251}}},
      {"Ich habe ein Buch", {{'R', "я"_w1251}, {'X', "имею"_w1251}, {'T', ""}, {'N', "книга"_w1251}}},
      {"Wir sind hier", {{'R', "мы"_w1251}, {'X', "есть"_w1251}, {'D', "здесь"_w1251}}},
      {"Das Haus ist alt", {{'T', ""}, {'N', "дом"_w1251}, {'X', "есть"_w1251}, {'D', "старый"_w1251}}},
      {"Er kommt heute nicht", {{'R', "он"_w1251}, {'V', "приходить"_w1251}, {'D', "сегодня"_w1251}, {'K', "не"_w1251}}},
      {"Wo ist der Bahnhof", {{'D', "где"_w1251}, {'X', "есть"_w1251}, {'T', ""}, {'N', "вокзал"_w1251}}},
      // sie reads first as the polite вы, which interface text uses far more
      // than она and они.
      {"Sie trinkt Milch", {{'R', "вы"_w1251}, {'V', "пить"_w1251}, {'N', "молоко"_w1251}}},
      {"Mein Freund wohnt in Berlin", {{'D', "мой"_w1251}, {'N', "друг"_w1251}, {'V', "жить"_w1251}, {'P', "в"_w1251}, {'N', "Берлин"_w1251}}},
      {"Das Wetter ist schön"_w1252, {{'T', ""}, {'N', "погода"_w1251}, {'X', "есть"_w1251}, {'D', "красивый"_w1251}}},
      {"Brot und Wein", {{'N', "хлеб"_w1251}, {'C', "и"_w1251}, {'N', "вино"_w1251}}},
      // Plurals, with and without an umlaut, verb persons and the past.
      {"Die Kinder spielen im Garten", {{'T', ""}, {'N', "ребёнок"_w1251}, {'V', "играть"_w1251}, {'P', "в"_w1251}, {'N', "сад"_w1251}}},
      {"Die Männer trinken Bier"_w1252, {{'T', ""}, {'N', "мужчина"_w1251}, {'V', "пить"_w1251}, {'N', "пиво"_w1251}}},
      {"Die Häuser sind alt"_w1252, {{'T', ""}, {'N', "дом"_w1251}, {'X', "есть"_w1251}, {'D', "старый"_w1251}}},
      {"Die Vögel singen"_w1252, {{'T', ""}, {'N', "птица"_w1251}, {'V', "петь"_w1251}}},
      {"Sie kaufte ein Auto", {{'R', "вы"_w1251}, {'V', "покупать|купить"_w1251}, {'T', ""}, {'N', "машина|автомобиль"_w1251}}},
      {"Ich wohne in einer kleinen Stadt", {{'R', "я"_w1251}, {'V', "жить"_w1251}, {'P', "в"_w1251}, {'T', ""}, {'A', "маленький"_w1251}, {'N', "город"_w1251}}},
      // A capitalised unknown word is a noun, a small one stays unknown.
      {"Der Quarkelbaum ist kalt und blorfig", {{'T', ""}, {'N', nullptr}, {'X', "есть"_w1251}, {'D', "холодный"_w1251}, {'C', "и"_w1251}, {'?', nullptr}}},
  };
  CheckSentences(kDe, kRu, [](BaseEngine& o) { return static_cast<CFinder*>(o.Finder<CDeFinder>()); }, sentences);
}

// A participle beside werden is its verb's participle, strong ones too:
// ge- with the infinitive's vowel or an ablaut (geschlossen: schließen,
// geschrieben: schreiben), an inseparable prefix without ge- (verbunden).
// An infinitive after werden (the future) stays the verb it is.
TEST(BaseDictionaries, GermanStrongParticiplesBesideWerdenAreTheirVerbs) {
  SKIP_WITHOUT_BASE_DICTIONARIES("DERU");
  constexpr int kE = zq::cls::kEdForm;
  const std::vector<Sentence> sentences = {
      {"Das Fenster wurde geschlossen", {{'T', ""}, {'N', "окно"_w1251}, {'X', ""}, {kE, "закрыть|закрывать"_w1251}}},
      {"Der Server wurde verbunden", {{'T', ""}, {'N', "сервер"_w1251}, {'X', ""}, {kE, "подключить|соединить"_w1251}}},
      {"Das Buch wurde geschrieben", {{'T', ""}, {'N', "книга"_w1251}, {'X', ""}, {kE, "писать|написать"_w1251}}},
      {"Der Text wurde gegeben", {{'T', ""}, {'N', "текст"_w1251}, {'X', ""}, {kE, "давать|дать"_w1251}}},
      {"Er wird kommen", {{'R', "он"_w1251}, {'X', ""}, {'V', ""}}},
  };
  CheckSentences(kDe, kRu, [](BaseEngine& o) { return static_cast<CFinder*>(o.Finder<CDeFinder>()); }, sentences);
}

// A compound that no list holds is read through its head noun, with the
// head's endings (Laufwerksabbilder) and a modifier that is a compound
// itself (Festplattenbelegungsanalyse); a modifier found nowhere leaves the
// word unknown as written.
TEST(BaseDictionaries, GermanCompoundsTakeTheirHeadsReading) {
  SKIP_WITHOUT_BASE_DICTIONARIES("DERU");
  const std::vector<Sentence> sentences = {
      {"Das Laufwerksabbild ist alt", {{'T', ""}, {'N', "образ"_w1251}, {'X', "есть"_w1251}, {'D', "старый"_w1251}}},
      {"Die Laufwerksabbilder und die Festplattenbelegungsanalyse",
       {{'T', ""}, {'N', "образ"_w1251}, {'C', "и"_w1251}, {'T', ""}, {'N', "анализ"_w1251}}},
      // A dative plural is a form of its noun, not a compound of a head that
      // spells its ending (Abbild|ern: hall).
      {"mit den Abbildern und Kindern", {{'P', "с"_w1251}, {'T', ""}, {'N', "образ"_w1251}, {'C', "и"_w1251}, {'N', "ребёнок"_w1251}}},
      // A verb's stem as the modifier; an adjective or participle as the
      // head of a word written small.
      {"Die Schreibvorgänge sind herstellerabhängig"_w1252,
       {{'T', ""}, {'N', "операция"_w1251}, {'X', "есть"_w1251}, {'D', "зависимый"_w1251}}},
      {"Die Blorfbaum und der Baum", {{'T', ""}, {'N', nullptr}, {'C', "и"_w1251}, {'T', ""}, {'N', "дерево"_w1251}}},
  };
  CheckSentences(kDe, kRu, [](BaseEngine& o) { return static_cast<CFinder*>(o.Finder<CDeFinder>()); }, sentences);

  BaseEngine o(kDe, kRu);
  ASSERT_EQ(o.handle, 0);
  CFinder* finder = o.Finder<CDeFinder>();
  o.Find(finder, "Laufwerksabbilder Blorfbaum laufwerksabbild");
  in_word* head = next_word(first_word(&o.q));
  ASSERT_NE(head, nullptr);
  // The modifier waits in the prefix; the head is the noun as written.
  EXPECT_STREQ(head->prefix, "Laufwerks");
  EXPECT_STREQ(head->text, "Abbilder");
  EXPECT_EQ(head->len, 8);
  EXPECT_EQ(head->agr[zq::kAgrNumber], 1);
  in_word* unknown = next_word(head);
  ASSERT_NE(unknown, nullptr);
  EXPECT_STREQ(unknown->text, "Blorfbaum");
  EXPECT_STREQ(unknown->prefix, "");
  in_word* small = next_word(unknown);
  ASSERT_NE(small, nullptr);
  EXPECT_STREQ(small->text, "laufwerksabbild");
  EXPECT_STREQ(small->prefix, "");
}

// A compound goes on to the generator with its modifier as a word of its
// own, found alone: a noun after the head (in the plural after a head that
// names a set), an adjective before it. So does a compound the dictionary
// holds with no more than its head's senses; one it translates for itself,
// a modifier whose own lookup finds nothing and a word that is no compound
// go without.
TEST(BaseDictionaries, GermanCompoundsKeepTheirModifier) {
  SKIP_WITHOUT_BASE_DICTIONARIES("DERU");
  struct Case {
    const char* word;
    const char* head;      // the head's text after the lookup
    const char* modifier;  // null: none
    unsigned char role;
    const char* reading;   // the modifier's first reading, one of |
  };
  const std::vector<Case> cases = {
      // Split by the finder, the joint dropped.
      {"Kameratest", "Test", "Kamera", zq::kCompoundGenitive, "фотоаппарат|камера"_w1251},
      {"Laufwerksabbilder", "Abbilder", "Laufwerk", zq::kCompoundGenitive, "диск"_w1251},
      {"Tastenkürzelgruppe"_w1252, "Gruppe", "Tastenkürzel"_w1252, zq::kCompoundGenitivePlural, ""},
      // The longest head would take a piece of the modifier along
      // (Fest|plattenverwaltung).
      {"Festplattenverschlüsselung"_w1252, "Verschlüsselung"_w1252, "Festplatte", zq::kCompoundGenitive,
       "жёсткий диск"_w1251},
      // Held with its head's senses alone.
      {"Spaltennummer", "Spaltennummer", "Spalte", zq::kCompoundGenitive, "столбец"_w1251},
      {"Neuanmeldung", "Neuanmeldung", "neu", zq::kCompoundAttribute, "новый"_w1251},
      // Held with a translation of its own.
      {"Bildschirm", "Bildschirm", nullptr, 0, nullptr},
      {"Dateimanager", "Dateimanager", nullptr, 0, nullptr},
      {"Festplattenverwaltung", "Festplattenverwaltung", nullptr, 0, nullptr},
      {"Schreibvorgang", "Schreibvorgang", nullptr, 0, nullptr},
      // A verb's stem as the modifier; no known part before the head.
      {"Kopiervorgang", "Vorgang", nullptr, 0, nullptr},
      {"Blorfbaum", "Blorfbaum", nullptr, 0, nullptr},
  };
  BaseEngine o(kDe, kRu);
  ASSERT_EQ(o.handle, 0);
  CFinder* finder = o.Finder<CDeFinder>();
  ASSERT_NE(finder, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(Readable(c.word, kDe));
    o.Find(finder, c.word);
    in_word* head = next_word(first_word(&o.q));
    ASSERT_NE(head, nullptr);
    EXPECT_STREQ(head->text, c.head);
    const bool before = c.role == zq::kCompoundAttribute;
    in_word* m = first_word(before ? &head->before : &head->after);
    EXPECT_EQ(first_word(before ? &head->after : &head->before), nullptr);
    if (c.modifier == nullptr) {
      EXPECT_EQ(m, nullptr);
      continue;
    }
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(next_word(m), nullptr);
    EXPECT_EQ(m->compound, c.role);
    EXPECT_EQ(m->cls, before ? 'A' : 'N');
    EXPECT_STREQ(Readable(m->prefix[0] != '\0' ? (std::string(m->prefix) + m->text).c_str() : m->text, kDe).c_str(),
                 Readable(c.modifier, kDe).c_str());
    const std::string tran = m->tran != nullptr ? m->tran : "";
    EXPECT_TRUE(StartsWithOneOf(tran, c.reading)) << Readable(tran.c_str(), kRu);
  }
}

TEST(BaseDictionaries, FrenchSentences) {
  SKIP_WITHOUT_BASE_DICTIONARIES("FRRU");
  const std::vector<Sentence> sentences = {
      // table reads first as таблица, the sense of interface text.
      {"Le chat est sur la table", {{'T', ""}, {'N', "кот|кошка"_w1251}, {'X', ""}, {'P', "на"_w1251}, {'T', ""}, {'N', "стол"_w1251, kStillWrong}}},
      {"Je suis ici", {{'R', "я"_w1251}, {'X', ""}, {'D', "здесь"_w1251}}},
      // maison reads first as its adjective (fait maison: домашний).
      {"Il a une maison", {{'R', "он"_w1251}, {'Y', "имеет"_w1251}, {'T', ""}, {'N', "дом"_w1251, kStillWrong}}},
      {"Nous avons un livre", {{'R', "мы"_w1251}, {'Y', "имеем"_w1251}, {'T', ""}, {'N', "книга"_w1251}}},
      {"Où est la gare"_w1252, {{'D', "где"_w1251}, {'X', ""}, {'T', ""}, {'N', "вокзал"_w1251}}},
      {"Elle boit du vin", {{'R', "она"_w1251}, {'V', "пить"_w1251}, {'P', ""}, {'N', "вино"_w1251}}},
      {"Mon ami est grand", {{'A', "мой"_w1251}, {'N', "друг"_w1251}, {'X', ""}, {'A', "большой"_w1251}}},
      {"Le temps est beau", {{'T', ""}, {'N', "время"_w1251}, {'X', ""}, {'A', "красивый"_w1251}}},
      {"Du pain et du vin", {{'P', ""}, {'N', "хлеб"_w1251}, {'C', "и"_w1251}, {'P', ""}, {'N', "вино"_w1251}}},
      {"Avec mon ami", {{'P', "с"_w1251}, {'A', "мой"_w1251}, {'N', "друг"_w1251}}},
      {"Très bon et petit"_w1252, {{'D', "очень"_w1251}, {'A', "хороший|добрый"_w1251}, {'C', "и"_w1251}, {'A', "маленький"_w1251}}},
      // Plurals, feminine adjectives, verb persons, the imperfect and the
      // past participle.
      {"Les petites fleurs", {{'T', ""}, {'A', "маленький"_w1251}, {'N', "цветок"_w1251}}},
      {"Elle est grande", {{'R', "она"_w1251}, {'X', ""}, {'A', "большой"_w1251}}},
      {"Nous parlons et vous parlez", {{'R', "мы"_w1251}, {'V', "говорить"_w1251}, {'C', "и"_w1251}, {'R', "вы"_w1251}, {'V', "говорить"_w1251}}},
      {"Les enfants jouent", {{'T', ""}, {'N', "ребёнок|дитя|дети"_w1251}, {'V', "играть"_w1251}}},
      {"Les chats mangent", {{'T', ""}, {'N', "кот"_w1251}, {'V', "есть"_w1251}}},
      {"Ils finissent", {{'R', "они"_w1251}, {'V', "заканчивать"_w1251}}},
      {"Il parlait", {{'R', "он"_w1251}, {'V', "говорить"_w1251}}},
      {"Elle a mangé"_w1252, {{'R', "она"_w1251}, {'Y', "имеет"_w1251}, {'E', "есть"_w1251}}},
      // A capitalised unknown word is taken for a name.
      {"Zorglub est dans la maison rouge", {{kCapital, nullptr}, {'X', ""}, {'P', "в"_w1251}, {'T', ""}, {'N', "дом"_w1251, kStillWrong}, {'A', "красный"_w1251}}},
  };
  CheckSentences(kFr, kRu, [](BaseEngine& o) { return static_cast<CFinder*>(o.Finder<CFrFinder>()); }, sentences);
}

// Words the dictionaries lack, read through a word they hold: a German
// noun in -ung through its verb, whose act it names; a strong participle
// spelt as its infinitive, with an adjective's ending, through its verb;
// a strong verb's form through its infinitive.
// A noun in -ung whose verb is unknown stays unknown, and a stem too short
// to tell a verb's is not cut.
TEST(BaseDictionaries, GermanWordsReadThroughTheVerbTheyAreMadeOf) {
  SKIP_WITHOUT_BASE_DICTIONARIES("DERU");
  constexpr int kE = zq::cls::kEdForm;
  const std::vector<Sentence> sentences = {
      {"Die Archivierung der Daten", {{'T', ""}, {'N', "архивировать"_w1251}, {'T', ""}, {'N', "данные"_w1251}}},
      {"Die Filterungen", {{'T', ""}, {'N', "фильтровать"_w1251}}},
      {"Die Minimierung", {{'T', ""}, {'N', "минимизировать"_w1251}}},
      {"Die Quarkelung", {{'T', ""}, {'N', nullptr}}},
      // A compound's head in -ung, its modifier going along.
      {"Die Datenarchivierung", {{'T', ""}, {'N', "архивировать"_w1251}}},
      // The genitive of an infinitive used as a noun.
      {"Beim Starten des Kopierens", {{'P', ""}, {'V', ""}, {'T', ""}, {'N', "копировать"_w1251}}},
      {"Die enthaltenen Dateien", {{'T', ""}, {kE, "содержать"_w1251}, {'N', "файл"_w1251}}},
      {"Die empfangene Nachricht", {{'T', ""}, {kE, "получать"_w1251}, {'N', "сообщение"_w1251}}},
      // Strong presents with i for e, and forms of inseparably prefixed
      // verbs through the stored form of the verb without the prefix.
      {"Er hilft uns", {{'R', "он"_w1251}, {'V', "помочь|помогать"_w1251}, {'M', ""}}},
      {"Er übernimmt die Daten"_w1252, {{'R', "он"_w1251}, {'V', "принять|принимать"_w1251}, {'T', ""}, {'N', "данные"_w1251}}},
      {"Versieht die Datei", {{'V', "снабжать"_w1251}, {'T', ""}, {'N', "файл"_w1251}}},
      // neu before a zu-infinitive is its verb's particle; a noun that
      // begins so keeps its own reading.
      {"Um den Rechner neuzustarten",
       {{'C', "чтобы"_w1251}, {'T', ""}, {'N', "компьютер"_w1251}, {'b', ""}, {'V', "перезапустить"_w1251}}},
      {"Ein Neuzugang", {{'T', ""}, {'N', "дополнение"_w1251}}},
  };
  CheckSentences(kDe, kRu, [](BaseEngine& o) { return static_cast<CFinder*>(o.Finder<CDeFinder>()); }, sentences);
}

// A German adjective in -isch the dictionaries lack, made of a place
// they name, is the Russian adjective of the place's name, in the forms
// that end in -ия, a soft sign or a consonant.
TEST(BaseDictionaries, GermanAdjectivesOfPlaces) {
  SKIP_WITHOUT_BASE_DICTIONARIES("DERU");
  const std::vector<Sentence> sentences = {
      {"Taiwanisch", {{'A', "тайваньский"_w1251}}},
      {"Die taiwanische Regierung", {{'T', ""}, {'A', "тайваньский"_w1251}, {'N', "правительство"_w1251}}},
      {"Ein bosnischer Text", {{'T', ""}, {'A', "боснийский"_w1251}, {'N', "текст"_w1251}}},
  };
  CheckSentences(kDe, kRu, [](BaseEngine& o) { return static_cast<CFinder*>(o.Finder<CDeFinder>()); }, sentences);
}

// French forms the dictionary lacks, read through the word they are made
// of: an adverb in -ment through its adjective, feminine or not, as the
// Russian adverb of the adjective's first sense; a feminine or plural
// adjective through its masculine; a noun of quality in -ité through its
// adjective; a future on an irregular
// stem after a prefix; a present participle and a subjunctive through the
// verb of their stem. An -ment word whose adjective is unknown stays so.
TEST(BaseDictionaries, FrenchFormsReadThroughTheWordTheyAreMadeOf) {
  SKIP_WITHOUT_BASE_DICTIONARIES("FRRU");
  const std::vector<Sentence> sentences = {
      {"Il travaille confortablement", {{'R', "он"_w1251}, {'V', "работать"_w1251}, {'D', "удобно"_w1251}}},
      {"Il parle ouvertement", {{'R', "он"_w1251}, {'V', "говорить"_w1251}, {'D', "открыто"_w1251}}},
      {"Il est moyennement rapide", {{'R', "он"_w1251}, {'X', ""}, {'D', "средне"_w1251}, {'A', "быстрый"_w1251}}},
      {"Il parle quarkelement", {{'R', "он"_w1251}, {'V', "говорить"_w1251}, {'V', nullptr}}},
      {"Il renverra le fichier", {{'R', "он"_w1251}, {'V', "вернуть"_w1251}, {'T', ""}, {'N', "файл"_w1251}}},
      {"En écrivant"_w1252, {{'P', ""}, {'G', "писать"_w1251}}},
      {"Une connexion sûre"_w1252, {{'T', ""}, {'N', "соединение|подключение"_w1251}, {'A', "безопасный"_w1251}}},
      {"De telles erreurs", {{'P', ""}, {'A', "такой"_w1251}, {'N', "ошибка"_w1251}}},
      {"La polarité du signal"_w1252, {{'T', ""}, {'N', "полярность"_w1251}, {'P', ""}, {'N', "сигнал"_w1251}}},
      {"Il faut qu'il apparaisse", {{'R', "он"_w1251}, {'V', ""}, {'C', ""}, {'R', "он"_w1251}, {'V', "появляться"_w1251}}},
  };
  CheckSentences(kFr, kRu, [](BaseEngine& o) { return static_cast<CFinder*>(o.Finder<CFrFinder>()); }, sentences);
}

// Translators leave messages, or pieces of them, in English: inside a
// German or French sentence that plainly carries English (two English
// words its own dictionary lacks, one of them a word of English grammar,
// or three), such a word is read through the English
// dictionary of the folder, its -s, -ing and -ed forms through their
// headword, the "to" of an infinitive dropped. One English spelling alone
// stays unknown, and a word the language holds (die, pour) keeps its own
// reading.
TEST(BaseDictionaries, EnglishInsideGermanAndFrenchText) {
  SKIP_WITHOUT_BASE_DICTIONARIES("DERU");
  SKIP_WITHOUT_BASE_DICTIONARIES("FRRU");
  constexpr int kE = zq::cls::kEdForm;
  const std::vector<Sentence> german = {
      {"You must connect the cable",
       {{'R', "вы"_w1251}, {'U', "должен"_w1251}, {'V', "подключить|подключиться"_w1251}, {'T', ""},
        {'N', "кабель"_w1251}}},
      // The infinitive's "to" goes; the verb after it is read as a verb.
      {"Click here to unlock them",
       {{'V', "щёлкнуть"_w1251}, {'D', "здесь"_w1251}, {'V', "разблокировать"_w1251}, {'M', "их"_w1251}}},
      {"Detect edges using the filter",
       {{'V', "обнаруживать"_w1251}, {'N', "край"_w1251}, {'N', "использовать"_w1251}, {'T', ""},
        {'N', "фильтр"_w1251}}},
      {"The files were moved", {{'T', ""}, {'N', "файл"_w1251}, {'X', ""}, {kE, "переместить"_w1251}}},
      {"Das Fenster using", {{'T', ""}, {'N', "окно"_w1251}, {'?', nullptr}}},
      // Inside English, a before a word is the article; a capital inside
      // the sentence stays on a word English writes no name with, like a
      // verb's -ing form. brush is a German word too.
      {"Siehe Abschnitt Using a brush",
       {{'D', "смотрите"_w1251}, {'N', "раздел"_w1251}, {'N', "использовать"_w1251}, {'T', ""}, {'N', "кисть"_w1251}}},
  };
  CheckSentences(kDe, kRu, [](BaseEngine& o) { return static_cast<CFinder*>(o.Finder<CDeFinder>()); }, german);
  const std::vector<Sentence> french = {
      {"Cliquez sur the button to connect",
       {{'D', "щёлкните"_w1251}, {'P', ""}, {'T', ""}, {'N', "кнопка"_w1251}, {'V', "подключить|подключиться"_w1251}}},
      // An article asks for the noun of an entry that opens with the verb.
      {"Using the filter", {{'N', "использовать"_w1251}, {'T', ""}, {'N', "фильтр"_w1251}}},
      {"Le fichier connect", {{'T', ""}, {'N', "файл"_w1251}, {'V', nullptr}}},
      // Two words that name things, no word of English grammar among them:
      // a command and its argument.
      {"La commande info shared", {{'T', ""}, {'N', "команда"_w1251}, {'?', nullptr}, {'V', nullptr}}},
      // pour and files stay French among English words.
      {"Click pour the files", {{'V', "щёлкнуть"_w1251}, {'P', "для"_w1251}, {'T', ""}, {'N', "очередь"_w1251}}},
  };
  CheckSentences(kFr, kRu, [](BaseEngine& o) { return static_cast<CFinder*>(o.Finder<CFrFinder>()); }, french);
}

// An English word the dictionary holds in the other spelling, British or
// American, reads as that one: -our and -or, -ise and -ize, -lled and -led;
// a noun in -ity it lacks reads as the quality of its adjective, an
// adjective in -able as what can be done with its verb.
TEST(BaseDictionaries, EnglishWordsReadInTheOtherSpelling) {
  SKIP_WITHOUT_BASE_DICTIONARIES("ENRU");
  const std::vector<Sentence> sentences = {
      {"A colorful icon", {{'T', ""}, {'A', "красочный"_w1251}, {'N', "значок|икона"_w1251}}},
      {"It was recognised", {{'R', "он|оно|это"_w1251}, {'X', ""}, {'E', "узнать|признавать|распознать"_w1251}}},
      {"The job was canceled", {{'T', ""}, {'N', "работа|задание"_w1251}, {'X', ""}, {'E', "отменить|отменять"_w1251}}},
      {"A glorbourful icon", {{'T', ""}, {'?', nullptr}, {'N', "значок|икона"_w1251}}},
      // A noun of quality in -ity through its adjective.
      {"This functionality", {{'S', ""}, {'N', "функциональность"_w1251}}},
      // An adjective in -able through its verb, whose present passive
      // participle it is: of the first imperfective sense that makes one
      // by rule, not of a perfective one (reorder: переупорядочить) or a
      // far sense (search: обыскивать).
      {"The drawable area", {{'T', ""}, {'A', "рисовать"_w1251}, {'N', "область|площадь"_w1251}}},
      {"The operation is cancellable", {{'T', ""}, {'N', "операция"_w1251}, {'X', ""}, {'A', "аннулировать"_w1251}}},
      {"A reorderable list", {{'T', ""}, {'?', "переупорядочить"_w1251}, {'N', "список"_w1251}}},
      {"A searchable list", {{'T', ""}, {'?', "искать"_w1251}, {'N', "список"_w1251}}},
  };
  CheckSentences(kEn, kRu, [](BaseEngine& o) { return static_cast<CFinder*>(o.Finder<CEnFinder>()); }, sentences);
}

// A German or French word is searched with its accents folded; the plain
// word and the accented one that share a key share its line, the accented
// one in the accent part. A word written with accents that finds no accent
// part is marked for the rule passes.
TEST(BaseDictionaries, AccentedAndPlainWordsShareTheirFoldedEntry) {
  const auto check = [](unsigned short from, CFinder* (*pair)(BaseEngine&),
                        std::initializer_list<zq::testing::AccentReading> cases) {
    BaseEngine o(from, kRu);
    ASSERT_EQ(o.handle, 0);
    for (const zq::testing::AccentReading& c : cases) {
      o.Find(pair(o), c.word);
      zq::testing::ExpectAccentReading(next_word(first_word(&o.q)), c);
    }
  };
  SKIP_WITHOUT_BASE_DICTIONARIES("DERU");
  check(kDe, [](BaseEngine& o) { return static_cast<CFinder*>(o.Finder<CDeFinder>()); },
        {{"schon", 'D', "уже"_w1251, 0},
         {"schön"_w1252, 'D', "красивый"_w1251, 0},
         {"Größe"_w1252, 'N', "размер"_w1251, '^'},
         {"über"_w1252, 'P', "о"_w1251, '^'}});
  SKIP_WITHOUT_BASE_DICTIONARIES("FRRU");
  check(kFr, [](BaseEngine& o) { return static_cast<CFinder*>(o.Finder<CFrFinder>()); },
        {{"ou", 'C', "или"_w1251, 0},
         {"où"_w1252, 'D', "где"_w1251, 0},
         {"a", 'Y', "имеет"_w1251, 0},
         {"à"_w1252, 'P', "к"_w1251, 0},
         {"très"_w1252, 'D', "очень"_w1251, '^'},
         {"élève"_w1252, 'N', "ученик"_w1251, '^'},
         {"café"_w1252, 'N', "кофе"_w1251, 0}});
}
