// The Russian target-word analysis against a Russian grammar dictionary in
// the engine's chain: grammar read from the entry, the aspect partner, the
// reflexive verb found without its ending. The generator is opened on an
// English to Russian operation, as that direction's pair engine opens it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/word_queue.h"
#include "dictionary/testing/dic_fixture.h"
#include "engine/core/engine.h"
#include "engine/generation/generator_base.h"
#include "engine/core/testing/engine_folders.h"
#include "engine/core/testing/repository_lists.h"
#include "engine/core/word_lists.h"
#include "engine/generation/testing/ru_gener_fixture.h"

using namespace zq::literals;

namespace {

using zq::test_support::Cp1251;
using zq::test_support::DicFixtureOptions;
using zq::test_support::DicLines;
using zq::test_support::Utf8;
using zq::test_support::WriteDicFixture;

constexpr unsigned short kEn = 1033, kRu = 1049;

// An operation whose folder holds a small English-Russian dictionary and a
// Russian grammar dictionary with aspect partners.
struct GrammarDictionaryEngine : zq::test_support::EngineFolders {
  // The lookup and the generator read the named word lists (the Russian
  // morphology's tables among them): the repository's are active.
  zq::ListScope lists{&zq::testing::RepositoryLists()};
  GrammarDictionaryEngine() {
    Write("baseenru.dic", "ENRU", 'C', DicLines({"read*Vчитать"_w1251}));
    Write("baseru.dig", "RU", 'G',
          DicLines({"бояться*V[I-Ei]побояться"_w1251, "делать*V[T]сделать"_w1251, "кот*N[M@]"_w1251,
                    "читать*V[T-Ei]прочитать"_w1251, "учить*V[T-Ei]научить"_w1251}));
    engine = std::make_unique<CEngine>("test", "", "");
    handle = engine->OpenOperation(0, zq::kTranslationOperation, 0, 0, kEn, kRu, nullptr, 0, 1, nullptr, 1, nullptr, 0);
    if (handle == 0) genOpen = gen.OpenGener(engine.get());
  }
  ~GrammarDictionaryEngine() {
    for (in_word* w : made) release_word(w);
    gen.CloseGener();
    if (engine && engine->GetHandle() != zq::kNoHandle) engine->CloseOperation();
  }
  void Write(const std::string& name, const char* language, char kind, const std::vector<std::string>& lines) {
    DicFixtureOptions options;
    options.language = language;
    options.kind = kind;
    const std::string path = dir.path() + "/" + name;
    EXPECT_EQ(WriteDicFixture(path, lines, options).path, path);
  }
  in_word* Word(char cls, const char* utf8) {
    in_word* w = enque_word(nullptr, cls, Cp1251(utf8).c_str());
    w->state = zq::kStateFixed;
    made.push_back(w);
    return w;
  }
  CRuGener& Gen() { return gen; }
  void Choose(in_word* w) {
    Gen().SelectVariant(w, 0);
    Gen().SetTranslation(w, 0);
  }

  std::unique_ptr<CEngine> engine;
  unsigned short handle = zq::kNoHandle;
  std::vector<in_word*> made;
  CRuGener gen;
  short genOpen = 0;
};

class RuDictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(o.handle, 0);
    ASSERT_EQ(o.genOpen, 1);
  }
  GrammarDictionaryEngine o;
};

TEST_F(RuDictionaryTest, ShortNounFoundInTheDictionaryIsInflected) {
  in_word* w = o.Word('N', "кот");
  o.Choose(w);
  EXPECT_EQ(w->state, zq::kStateSettled);
  EXPECT_EQ(w->agr[zq::kAgrGender], 1);
  w->agr[zq::kAgrNumber] = 1;
  w->agr[zq::kAgrCase] = 2;
  o.Gen().GenerWordForm(w);
  EXPECT_EQ(Utf8(w->tran), "котов");
}

TEST_F(RuDictionaryTest, PerfectiveTakesTheAspectPartner) {
  in_word* w = o.Word('V', "делать");
  w->agr[zq::kAgrAspect] = 1;
  o.Choose(w);
  EXPECT_EQ(Utf8(w->tran), "сделать");
  w->agr[zq::kAgrPerson] = 3;
  o.Gen().GenerWordForm(w);
  EXPECT_EQ(Utf8(w->tran), "сделает");

  in_word* imperfective = o.Word('V', "делать");
  o.Choose(imperfective);
  EXPECT_EQ(Utf8(imperfective->tran), "делать");

  // A verb marked imperfective only keeps its text.
  in_word* marked = o.Word('V', "читать");
  marked->agr[zq::kAgrAspect] = 1;
  o.Choose(marked);
  EXPECT_EQ(Utf8(marked->tran), "читать");
}

TEST_F(RuDictionaryTest, ReflexiveVerbFoundWithoutItsEnding) {
  in_word* w = o.Word('V', "учиться");
  o.Choose(w);
  EXPECT_EQ(w->agr[zq::kAgrFlags] & 1, 1);
  EXPECT_EQ(Utf8(w->tran), "учиться");
  w->agr[zq::kAgrPerson] = 3;
  o.Gen().GenerWordForm(w);
  EXPECT_EQ(Utf8(w->tran), "учится");

  // A reflexive verb the dictionary holds whole is found as it is.
  in_word* b = o.Word('V', "бояться");
  o.Choose(b);
  EXPECT_EQ(b->agr[zq::kAgrFlags] & 1, 0);
  b->agr[zq::kAgrPerson] = 1;
  o.Gen().GenerWordForm(b);
  EXPECT_EQ(Utf8(b->tran), "боюсь");
}

}  // namespace
