// The finders of the six directions on the base dictionaries that set-up
// builds from open data (run-tests.sh builds them into the build folder):
// real sentences looked up word by word. Skips, saying why, when the base
// dictionaries could not be built (no network for their source packages).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp_literal.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/core/pair_engine.h"
#include "engine/lookup/class_letters.h"
#include "engine/lookup/finder_base.h"
#include "platform/test_env.h"
#include "platform/test_temp_dir.h"

using namespace zq::literals;

namespace {

constexpr unsigned short kEn = 1033, kRu = 1049, kDe = 1031, kFr = 1036;

// The folder of the base dictionaries: ZQ_BASE_DICTIONARIES_DIR, else the
// one run-tests.sh fills in the build folder.
std::string BaseFolder() {
  if (const char* env = std::getenv("ZQ_BASE_DICTIONARIES_DIR"); env != nullptr && *env != '\0') return env;
#ifdef ZQ_BASE_DICTIONARIES
  return ZQ_BASE_DICTIONARIES;
#else
  return "data/base";
#endif
}

// Empty when the folder holds what an operation of the direction opens on;
// otherwise what is missing.
std::string MissingFor(const std::string& direction) {
  namespace fs = std::filesystem;
  const fs::path folder = BaseFolder();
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
      : folder(BaseFolder()),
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
    if (engine && engine->GetHandle() != zq::kNoHandle) engine->CloseOperation();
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

  std::string folder;
  platform::test_support::TempDir scratch;
  platform::test_support::ScopedEnv lib, tmp, bin, config;
  std::unique_ptr<CEngine> engine;
  unsigned short handle = zq::kNoHandle;
  QUE q{};
};

// The finder's result for one word of a sentence. `cls` kInflected marks a
// form the dictionaries hold only by its lemma: left to the morphology.
constexpr int kInflected = -1;
constexpr int kCapital = zq::cls::kUnknownCapital;
struct Word {
  int cls;
  const char* translation;  // how the translation starts; null: the word is unknown
};
struct Sentence {
  const char* text;
  std::vector<Word> words;
};

// A word found in the dictionary is settled with its class letter and
// translation; an unknown one keeps no translation and stays open.
void CheckSentences(unsigned short from, unsigned short to, CFinder* (*pair)(),
                    const std::vector<Sentence>& sentences) {
  BaseEngine o(from, to);
  ASSERT_EQ(o.handle, 0);
  CFinder* finder = pair();
  ASSERT_NE(finder, nullptr);
  for (const Sentence& s : sentences) {
    SCOPED_TRACE(s.text);
    o.Find(finder, s.text);
    in_word* w = next_word(first_word(&o.q));
    for (const Word& e : s.words) {
      ASSERT_NE(w, nullptr);
      ASSERT_EQ(w->kind, zq::kWordKind) << w->text;
      SCOPED_TRACE(w->text);
      if (e.cls != kInflected) {
        EXPECT_EQ(static_cast<unsigned char>(w->cls), static_cast<unsigned char>(e.cls));
        const std::string_view tran = w->tran != nullptr ? w->tran : "";
        if (e.translation == nullptr) {
          EXPECT_TRUE(tran.empty()) << tran;
          EXPECT_EQ(w->state, 0);
        } else {
          EXPECT_TRUE(tran.starts_with(e.translation)) << tran;
          EXPECT_NE(w->state, 0);
        }
      }
      w = next_word(w);
    }
    // The sentence's closing bound follows its last word.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cls, '*');
  }
}

}  // namespace

TEST(BaseDictionaries, EveryDirectionOpensOnThem) {
  struct Direction {
    const char* name;
    unsigned short from, to;
    const void* (*engine)();
  };
  const Direction directions[] = {
      {"ENRU", kEn, kRu, [] { return static_cast<const void*>(zq::pair_engines::g_enru); }},
      {"RUEN", kRu, kEn, [] { return static_cast<const void*>(zq::pair_engines::g_ruen); }},
      {"DERU", kDe, kRu, [] { return static_cast<const void*>(zq::pair_engines::g_deru); }},
      {"RUDE", kRu, kDe, [] { return static_cast<const void*>(zq::pair_engines::g_rude); }},
      {"FRRU", kFr, kRu, [] { return static_cast<const void*>(zq::pair_engines::g_frru); }},
      {"RUFR", kRu, kFr, [] { return static_cast<const void*>(zq::pair_engines::g_rufr); }},
  };
  for (const Direction& d : directions) {
    SCOPED_TRACE(d.name);
    SKIP_WITHOUT_BASE_DICTIONARIES(d.name);
    BaseEngine o(d.from, d.to);
    EXPECT_EQ(o.handle, 0);
    EXPECT_NE(d.engine(), nullptr);
  }
}

TEST(BaseDictionaries, EnglishSentences) {
  SKIP_WITHOUT_BASE_DICTIONARIES("ENRU");
  const std::vector<Sentence> sentences = {
      {"The cat is on the mat", {{'T', ""}, {'N', "кот"_w1251}, {'X', "есть"_w1251}, {'P', "на"_w1251}, {'T', ""}, {'N', "мат"_w1251}}},
      {"I have a red book", {{'R', "я"_w1251}, {'X', "иметь"_w1251}, {'T', ""}, {'A', "красный"_w1251}, {'N', "книга"_w1251}}},
      {"She is not here", {{'R', "она"_w1251}, {'X', "есть"_w1251}, {'K', "не"_w1251}, {'D', "здесь"_w1251}}},
      {"We can go now", {{'R', "мы"_w1251}, {'Y', "мочь"_w1251}, {'V', "идти"_w1251}, {'D', "теперь"_w1251}}},
      {"This house was old", {{'A', "этот"_w1251}, {'N', "дом"_w1251}, {'X', "был"_w1251}, {'A', "старый"_w1251}}},
      {"They read books every day", {{'R', "они"_w1251}, {'V', "читать"_w1251}, {kInflected, ""}, {'M', "каждый"_w1251}, {'N', "день"_w1251}}},
      {"My friend lives in London", {{'A', "мой"_w1251}, {'N', "друг"_w1251}, {kInflected, ""}, {'P', "в"_w1251}, {'N', "Лондон"_w1251}}},
      {"Water is cold", {{'N', "вода"_w1251}, {'X', "есть"_w1251}, {'A', "холодный"_w1251}}},
      {"Where are you", {{'D', "где"_w1251}, {'X', "есть"_w1251}, {'R', "вы"_w1251}}},
      {"Glad to see him", {{'A', "довольный"_w1251}, {'P', "к"_w1251}, {'V', "видеть"_w1251}, {'M', "его"_w1251}}},
      {"McKinley spoke quickly", {{kCapital, nullptr}, {kInflected, ""}, {'D', "быстро"_w1251}}},
      {"The frobnicator and the dog", {{'T', ""}, {'?', nullptr}, {'C', "и"_w1251}, {'T', ""}, {'N', "собака"_w1251}}},
  };
  CheckSentences(kEn, kRu, [] { return static_cast<CFinder*>(zq::pair_engines::g_enru); }, sentences);
}

TEST(BaseDictionaries, RussianSentences) {
  SKIP_WITHOUT_BASE_DICTIONARIES("RUEN");
  const std::vector<Sentence> sentences = {
      {"Это мой дом"_w1251, {{'N', "that"}, {'A', "my"}, {'N', "home"}}},
      {"Он и она здесь"_w1251, {{'R', "he"}, {'C', "and"}, {'R', "she"}, {'D', "here"}}},
      {"Где ты"_w1251, {{'D', "where"}, {'R', "you"}}},
      {"Кот на столе"_w1251, {{'N', "cat"}, {'P', "on"}, {kInflected, ""}}},
      {"Мы не знаем"_w1251, {{'R', "we"}, {'K', "not"}, {kInflected, ""}}},
      {"Сегодня хорошая погода"_w1251, {{'D', "to-day"}, {kInflected, ""}, {'N', "weather"}}},
      {"Там большой город"_w1251, {{'D', "there"}, {'A', "big"}, {'N', "borough"}}},
      {"Но это не просто"_w1251, {{'C', "but"}, {'N', "that"}, {'K', "not"}, {'D', "simply"}}},
      {"Я читаю книгу"_w1251, {{'R', "i"}, {kInflected, ""}, {kInflected, ""}}},
      {"В лесу много деревьев"_w1251, {{'P', "in"}, {kInflected, ""}, {'N', "considerable"}, {kInflected, ""}}},
      {"Холодный ветер и вода"_w1251, {{'A', "algid"}, {'N', "wind"}, {'C', "and"}, {'N', "backwash"}}},
      {"Вася и Петя здесь"_w1251, {{kCapital, nullptr}, {'C', "and"}, {kCapital, nullptr}, {'D', "here"}}},
  };
  CheckSentences(kRu, kEn, [] { return static_cast<CFinder*>(zq::pair_engines::g_ruen); }, sentences);
}

// The Russian finder of the directions into German and French reads the
// dictionary of its own direction.
TEST(BaseDictionaries, RussianSentencesIntoGermanAndFrench) {
  SKIP_WITHOUT_BASE_DICTIONARIES("RUDE");
  SKIP_WITHOUT_BASE_DICTIONARIES("RUFR");
  CheckSentences(kRu, kDe, [] { return static_cast<CFinder*>(zq::pair_engines::g_rude); },
                 {{"Он и она здесь"_w1251, {{'R', "er"}, {'C', "und"}, {'R', "sie"}, {'D', "hier"}}},
                  {"Там большой город"_w1251, {{kInflected, ""}, {'A', "groß"_w1252}, {'N', "stadt"}}}});
  CheckSentences(kRu, kFr, [] { return static_cast<CFinder*>(zq::pair_engines::g_rufr); },
                 {{"Он и она здесь"_w1251, {{'R', "il"}, {'C', "et"}, {'R', "elle"}, {'D', "ici"}}},
                  {"Большой город"_w1251, {{'A', "grand"}, {'N', "cité"_w1252}}}});
}

TEST(BaseDictionaries, GermanSentences) {
  SKIP_WITHOUT_BASE_DICTIONARIES("DERU");
  const std::vector<Sentence> sentences = {
      {"Der Hund ist groß"_w1252, {{'T', ""}, {'N', "пёс"_w1251}, {'X', "есть"_w1251}, {'A', "большой"_w1251}}},
      {"Die Katze ist klein", {{'T', ""}, {'N', "кошка"_w1251}, {'X', "есть"_w1251}, {'A', "маленький"_w1251}}},
      {"Ich habe ein Buch", {{'R', "я"_w1251}, {kInflected, ""}, {'T', ""}, {'N', "книга"_w1251}}},
      {"Wir sind hier", {{'R', "мы"_w1251}, {'X', "есть"_w1251}, {'D', "здесь"_w1251}}},
      {"Das Haus ist alt", {{'T', ""}, {'N', "дом"_w1251}, {'X', "есть"_w1251}, {'N', "альт"_w1251}}},
      {"Er kommt heute nicht", {{'R', "он"_w1251}, {kInflected, ""}, {'N', "сегодня"_w1251}, {'K', "не"_w1251}}},
      {"Wo ist der Bahnhof", {{'D', "где"_w1251}, {'X', "есть"_w1251}, {'T', ""}, {'N', "вокзал"_w1251}}},
      {"Sie trinkt Milch", {{'R', "они"_w1251}, {kInflected, ""}, {'N', "молоко"_w1251}}},
      {"Mein Freund wohnt in Berlin", {{'A', "мой"_w1251}, {'N', "друг"_w1251}, {kInflected, ""}, {'P', "в"_w1251}, {'N', "Берлин"_w1251}}},
      {"Das Wetter ist schön"_w1252, {{'T', ""}, {'N', "понтёр"_w1251}, {'X', "есть"_w1251}, {'A', "красивый"_w1251}}},
      {"Brot und Wein", {{'N', "хлеб"_w1251}, {'C', "и"_w1251}, {'N', "виноградная лоза"_w1251}}},
      // A capitalised unknown word is a noun, a small one stays unknown.
      {"Der Quarkelbaum ist kalt und blorfig", {{'T', ""}, {'N', nullptr}, {'X', "есть"_w1251}, {'A', "холодный"_w1251}, {'C', "и"_w1251}, {'?', nullptr}}},
  };
  CheckSentences(kDe, kRu, [] { return static_cast<CFinder*>(zq::pair_engines::g_deru); }, sentences);
}

TEST(BaseDictionaries, FrenchSentences) {
  SKIP_WITHOUT_BASE_DICTIONARIES("FRRU");
  const std::vector<Sentence> sentences = {
      {"Le chat est sur la table", {{'T', ""}, {'N', "кот"_w1251}, {'X', "есть"_w1251}, {'P', "на"_w1251}, {'T', ""}, {'N', "Столовая Гора"_w1251}}},
      {"Je suis ici", {{'R', "я"_w1251}, {kInflected, ""}, {'D', "здесь"_w1251}}},
      {"Il a une maison", {{'R', "он"_w1251}, {'X', "имеет"_w1251}, {'T', ""}, {'A', "домашний"_w1251}}},
      {"Nous avons un livre", {{'R', "мы"_w1251}, {kInflected, ""}, {'T', ""}, {'N', "фунт"_w1251}}},
      {"Où est la gare"_w1252, {{'N', "где"_w1251}, {'X', "есть"_w1251}, {'T', ""}, {'N', "вокзал"_w1251}}},
      {"Elle boit du vin", {{'R', "она"_w1251}, {kInflected, ""}, {'P', "из"_w1251}, {'N', "вино"_w1251}}},
      {"Mon ami est grand", {{'A', "мой"_w1251}, {'N', "друг"_w1251}, {'X', "есть"_w1251}, {'A', "большой"_w1251}}},
      {"Le temps est beau", {{'T', ""}, {'N', "пора"_w1251}, {'X', "есть"_w1251}, {'A', "красивый"_w1251}}},
      {"Du pain et du vin", {{'P', "из"_w1251}, {'N', "хлеб"_w1251}, {'C', "и"_w1251}, {'P', "из"_w1251}, {'N', "вино"_w1251}}},
      {"Avec mon ami", {{'P', "с"_w1251}, {'A', "мой"_w1251}, {'N', "друг"_w1251}}},
      {"Très bon et petit"_w1252, {{'D', "очень"_w1251}, {'A', "вкусный"_w1251}, {'C', "и"_w1251}, {'A', "маленький"_w1251}}},
      // A capitalised unknown word is taken for a name.
      {"Zorglub est dans la maison rouge", {{kCapital, nullptr}, {'X', "есть"_w1251}, {'P', "в"_w1251}, {'T', ""}, {'A', "домашний"_w1251}, {'A', "красный"_w1251}}},
  };
  CheckSentences(kFr, kRu, [] { return static_cast<CFinder*>(zq::pair_engines::g_frru); }, sentences);
}
