// The English generator's first step against an English grammar dictionary
// in the engine's chain: the variant chosen by class, word combinations
// unfolded, stored irregular forms appended to the translation and used by
// the form builder, and Cyrillic words without translation transliterated.
// The generator is opened on a Russian to English operation, as that
// direction's pair engine opens it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "dictionary/testing/dic_fixture.h"
#include "engine/core/engine.h"
#include "engine/generation/generator_base.h"
#include "engine/core/testing/engine_folders.h"

using namespace zq::literals;

namespace {

using zq::test_support::DicFixtureOptions;
using zq::test_support::DicLines;
using zq::test_support::WriteDicFixture;

constexpr unsigned short kEn = 1033, kRu = 1049;

struct EnglishGrammarEngine : zq::test_support::EngineFolders {
  EnglishGrammarEngine() {
    Write("baseruen.dic", "RUEN", 'C', DicLines({"идти*Vgo"_w1251}));
    Write("baseen.dig", "EN", 'G',
          DicLines({"child*N[]3children", "give*V[]1gave2given", "go*V[]1went2gone", "make*V[]12made",
                    "open*V[#3]", "put*V[]12put4putting", "take*V[]1took2taken"}));
    engine = std::make_unique<CEngine>("test", "", "");
    handle = engine->OpenOperation(0, zq::kTranslationOperation, 0, 0, kRu, kEn, nullptr, 0, 1, nullptr, 1, nullptr, 0);
    if (handle == 0) genOpen = gen.OpenGener(engine.get());
  }
  ~EnglishGrammarEngine() {
    clrtrans(engine->GetSentenceQueue());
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
  in_word* Word(char cls, const char* field) {
    in_word* w = enque_word(nullptr, cls, field);
    w->state = zq::kStateFixed;
    made.push_back(w);
    return w;
  }
  CEnGener& Gen() { return gen; }
  void Choose(in_word* w) {
    Gen().SelectVariant(w, 0);
    Gen().SetTranslation(w, 0);
  }

  std::unique_ptr<CEngine> engine;
  unsigned short handle = zq::kNoHandle;
  std::vector<in_word*> made;
  CEnGener gen;
  short genOpen = 0;
};

class EnDictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(o.handle, 0);
    ASSERT_EQ(o.genOpen, 1);
  }
  EnglishGrammarEngine o;
};

TEST_F(EnDictionaryTest, VariantOfTheWordsClass) {
  in_word* n = o.Word('N', "Nhouse Vhouse in the house");
  o.Choose(n);
  EXPECT_STREQ(n->tran, "house");
  EXPECT_EQ(n->sel_flag & 1, 0);
  in_word* v = o.Word('V', "Nhouse Vhouse in the house");
  o.Choose(v);
  // Lower-case letters belong to the text.
  EXPECT_STREQ(v->tran, "house in the house");
  // No variant of the class: the first, marked.
  in_word* a = o.Word('A', "Nhouse Vhouse");
  o.Choose(a);
  EXPECT_STREQ(a->tran, "house");
  EXPECT_EQ(a->sel_flag & 1, 1);
}

TEST_F(EnDictionaryTest, CombinationRunsToTheNextCapital) {
  in_word* w = o.Word('V', "WVgo away/Vleave");
  o.Gen().SelectVariant(w, 0);
  ASSERT_NE(w->choices, nullptr);
  EXPECT_EQ(w->choices[0].kind, kChoiceKindCombination);
  EXPECT_EQ(w->choices[0].cls, 'V');
  EXPECT_STREQ(w->choices[0].text, "go away");
  EXPECT_EQ(w->choices[1].cls, 'V');
  EXPECT_STREQ(w->choices[1].text, "leave");
  EXPECT_EQ(w->sel_flag & 2, 2);
}

TEST_F(EnDictionaryTest, StoredFormsOfPastVerbsAndPluralNouns) {
  in_word* go = o.Word('V', "go");
  go->agr[zq::kAgrTense] = 1;
  o.Choose(go);
  // The base form stays in front of the stored forms.
  EXPECT_STREQ(go->tran, "go1went2gone");
  EXPECT_EQ(go->state, zq::kStateGrammarRead);
  o.Gen().GenerWordForm(go);
  EXPECT_STREQ(go->tran, "went");

  in_word* child = o.Word('N', "child");
  child->agr[zq::kAgrNumber] = 1;
  o.Choose(child);
  o.Gen().GenerWordForm(child);
  EXPECT_STREQ(child->tran, "children");

  in_word* made = o.Word('E', "make");
  made->entry_cls = 'V';
  o.Choose(made);
  o.Gen().GenerWordForm(made);
  EXPECT_STREQ(made->tran, "made");

  // A verb the list does not hold keeps the rule.
  in_word* walk = o.Word('V', "walk");
  walk->agr[zq::kAgrTense] = 1;
  o.Choose(walk);
  EXPECT_STREQ(walk->tran, "walk");
  o.Gen().GenerWordForm(walk);
  EXPECT_STREQ(walk->tran, "walked");
}

TEST_F(EnDictionaryTest, PhrasalVerbTakesTheFormsOfItsVerb) {
  in_word* w = o.Word('V', "give up");
  w->agr[zq::kAgrTense] = 1;
  o.Choose(w);
  EXPECT_STREQ(w->tran, "give1gave2given up");
  o.Gen().GenerWordForm(w);
  EXPECT_STREQ(w->tran, "gave up");
}

// A word combination becomes words of its own after the word (a capital
// would end the variant, so its parts are plain words); the first keeps its
// stored forms.
TEST_F(EnDictionaryTest, CombinationUnfoldsIntoWords) {
  QUE* q = o.engine->GetSentenceQueue();
  in_word* w = enque_word(q, 'V', "WVtake care/Vmind");
  w->state = zq::kStateFixed;
  w->agr[zq::kAgrTense] = 1;
  o.Choose(w);
  in_word* part = next_word(w);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->cls, 'w');
  EXPECT_EQ(part->mark, 'w');
  EXPECT_STREQ(part->tran, "care");
  EXPECT_STREQ(w->tran, "take1took2taken");
  o.Gen().GenerWordForm(w);
  o.Gen().GenerWordForm(part);
  EXPECT_STREQ(w->tran, "took");
  EXPECT_STREQ(part->tran, "care");
}

TEST_F(EnDictionaryTest, ParadigmThreeStopsTheDoubling) {
  in_word* w = o.Word('G', "open");
  o.Choose(w);
  EXPECT_EQ(w->paradigm, 3u);
  o.Gen().GenerWordForm(w);
  EXPECT_STREQ(w->tran, "opening");
  in_word* put = o.Word('V', "put");
  put->agr[zq::kAgrTense] = 1;
  o.Choose(put);
  o.Gen().GenerWordForm(put);
  EXPECT_STREQ(put->tran, "put");
  // A Russian paradigm number says nothing about doubling in English, nor
  // does a Russian word the kernel does not inflect make an English verb
  // that has no past.
  for (std::uint32_t russian : {3u, 0xFFFFu, 0xFFFFFFFFu}) {
    in_word* stop = o.Word('V', "stop");
    stop->paradigm = russian;
    stop->agr[zq::kAgrTense] = 1;
    o.Choose(stop);
    o.Gen().GenerWordForm(stop);
    EXPECT_STREQ(stop->tran, "stopped") << russian;
  }
}

TEST_F(EnDictionaryTest, CyrillicWordWithoutTranslationIsTransliterated) {
  in_word* name = o.Word(static_cast<char>("Й"_c1251), "");
  strncpy0(name->text, "Москва"_w1251, kWordTextMax);
  name->state = zq::kStateNew;
  o.Gen().GenerUnknownWord(name);
  EXPECT_STREQ(name->tran, "Moskva");
  EXPECT_EQ(name->state, zq::kStateGrammarRead);

  in_word* latin = o.Word(static_cast<char>("Й"_c1251), "");
  strncpy0(latin->text, "London", kWordTextMax);
  latin->state = zq::kStateNew;
  o.Gen().GenerUnknownWord(latin);
  EXPECT_STREQ(latin->tran, "");
  EXPECT_EQ(latin->state, zq::kStateNew);
}

}  // namespace
