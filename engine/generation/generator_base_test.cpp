// The generator framework: the two sentence passes, the translation handling
// that every target language shares, and the Russian word choice.

#include "engine/generation/generator_base.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "common/misc_heap.h"
#include "common/word_queue.h"
#include "engine/core/subject_labels.h"
#include "engine/generation/gener_text.h"
#include "engine/generation/testing/ru_gener_fixture.h"

using namespace zq::literals;

namespace {

using zq::test_support::Cp1251;
using zq::test_support::Utf8;
using namespace zq::names;

class GenerTest : public zq::test_support::RuGenerFixture {
 protected:
  // A sentence in the engine's queue: its bounds and the given words.
  std::vector<in_word*> Sentence(const std::vector<std::pair<char, std::string>>& words) {
    QUE* q = host.GetSentenceQueue();
    enque_dlm(q, '*', '*');
    std::vector<in_word*> made;
    for (const auto& [cls, field] : words) {
      in_word* w = enque_word(q, cls, Cp1251(field).c_str());
      w->state = zq::kStateFixed;
      made.push_back(w);
    }
    enque_dlm(q, '*', '*');
    return made;
  }
  std::vector<std::string> Translations() {
    std::vector<std::string> out;
    for (in_word* w = first_word(host.GetSentenceQueue()); w != nullptr; w = next_word(w))
      if (w->kind == zq::kWordKind) out.push_back(Utf8(w->prefix_tran) + Utf8(w->tran));
    return out;
  }
};

// ---- Variants ----

TEST_F(GenerTest, VariantOfTheWordsClassIsChosen) {
  in_word* n = Word('N', "Nкот;кошка Vкотить");
  Choose(n);
  EXPECT_EQ(Tran(n), "кот");
  EXPECT_EQ(n->alt_count, 1);
  EXPECT_EQ(n->sel_flag & 1, 0);

  in_word* v = Word('V', "Nкот;кошка Vкотить");
  gen.SelectVariant(v, 0);
  EXPECT_EQ(v->variant, 1);
  EXPECT_EQ(Tran(v), "котить");

  // No variant of the class: the first is taken, and the fallback is noted.
  in_word* a = Word('A', "Nкот;кошка Vкотить");
  gen.SelectVariant(a, 0);
  EXPECT_EQ(a->variant, 0);
  EXPECT_EQ(a->sel_flag & 1, 1);
  EXPECT_EQ(Tran(a), "кот;кошка");
}

// The choice block and its texts are kept word blocks: once a first word
// has given them back, the variant choice of the next takes nothing from
// the heap, again and again on the same word too.
TEST_F(GenerTest, AWarmVariantChoiceTakesNoHeapBlock) {
  const std::string field = "Nкот;кошка Vкотить Aкошачий Dпо-кошачьи";
  in_word* first = enque_word(nullptr, 'N', Cp1251(field).c_str());
  ASSERT_NE(first, nullptr);
  gen.SelectVariant(first, 0);
  release_word(first);
  in_word* w = Word('V', field);
  const long before = zq_misc_heap_allocations();
  gen.SelectVariant(w, 0);
  EXPECT_EQ(Utf8(w->choices[1].text), "котить");
  EXPECT_EQ(Utf8(w->choices[3].text), "по-кошачьи");
  EXPECT_EQ(Tran(w), "котить");
  // Again, over the chosen text: the blocks of the first choice come back.
  gen.SelectVariant(w, 0);
  EXPECT_EQ(Utf8(w->choices[0].text), "котить");
  EXPECT_EQ(zq_misc_heap_allocations(), before);

}

TEST_F(GenerTest, LabelsAndSenseCodesDoNotStartVariants) {
  in_word* w = Word('N', "Nx)кот;a1)зверь Vкотить");
  gen.SelectVariant(w, 0);
  ASSERT_NE(w->choices, nullptr);
  EXPECT_EQ(Utf8(w->choices[0].text), "x)кот;a1)зверь");
  EXPECT_EQ(w->choices[1].cls, 'V');
  EXPECT_EQ(w->choices[2].used, 0);
}

TEST_F(GenerTest, PluralVariantAndCombinationVariant) {
  in_word* w = Word('N', "nножницы Vрезать");
  gen.SelectVariant(w, 0);
  EXPECT_EQ(Tran(w), "ножницы");
  EXPECT_EQ(w->agr[zq::kAgrNumber], 1);

  // A combination runs to its '/'; the variants after it are plain.
  in_word* c = Word('V', "WVидтиDдомой/Vуйти Nдом");
  gen.SelectVariant(c, 0);
  EXPECT_EQ(c->choices[0].kind, kChoiceKindCombination);
  EXPECT_EQ(c->choices[1].kind, 0);
  EXPECT_EQ(Utf8(c->choices[1].text), "уйти");
  EXPECT_EQ(c->choices[2].cls, 'N');
  EXPECT_EQ(c->variant, 0);
  EXPECT_EQ(c->sel_flag & 2, 2);
  EXPECT_EQ(Tran(c), "идтиDдомой");
}

TEST_F(GenerTest, VerbPairTakesTheFormOfItsAspect) {
  in_word* imperf = Word('V', "делать|сделать");
  Choose(imperf);
  EXPECT_EQ(Tran(imperf), "делать");
  in_word* perf = Word('V', "делать|сделать");
  perf->agr[zq::kAgrAspect] = 1;
  Choose(perf);
  EXPECT_EQ(Tran(perf), "сделать");
}

TEST_F(GenerTest, GrammarInBracketsIsReadAndCut) {
  in_word* w = Word('N', "кофе[Мнеизм]");
  Choose(w);
  EXPECT_EQ(Tran(w), "кофе");
  EXPECT_EQ(w->state, zq::kStateGrammarRead);
}

// ---- Meanings ----

TEST_F(GenerTest, FurtherMeaningsAreCut) {
  in_word* slash = Word('D', "туда/сюда");
  gen.SetTranslation(slash, 0);
  EXPECT_EQ(Tran(slash), "туда/сюда");
  EXPECT_EQ(slash->alt_count, 0);

  in_word* w = Word('D', "туда/сюда;там");
  gen.SetTranslation(w, 0);
  EXPECT_EQ(Tran(w), "туда/сюда");
  EXPECT_EQ(w->alt_count, 1);

  in_word* c = Word('D', "туда {стар.};там");
  gen.SetTranslation(c, 0);
  EXPECT_EQ(Tran(c), "туда ");
}

TEST_F(GenerTest, SeveralMeaningsBecomeTheAlternativesChain) {
  host.GetOperation()->MultiLex = 1;
  in_word* w = Word('D', "туда;сюда/х;там");
  gen.SetTranslation(w, 0);
  EXPECT_EQ(Tran(w), "туда");
  EXPECT_EQ(w->alt_count, 2);
  ASSERT_NE(w->alt_next, nullptr);
  EXPECT_EQ(Tran(w->alt_next), "сюда");
  EXPECT_EQ(w->alt_next->id, 1);
  ASSERT_NE(w->alt_next->alt_next, nullptr);
  EXPECT_EQ(Tran(w->alt_next->alt_next), "там");
  EXPECT_EQ(w->alt_next->alt_next->id, 2);
  EXPECT_EQ(w->alt_next->alt_next->alt_next, nullptr);
}

TEST_F(GenerTest, SenseCodeAndRoleChooseTheMeaning) {
  in_word* w = Word('D', "a1)туда;b2)сюда");
  w->tran_mark = 'B';
  w->tran_mark2 = '2';
  Set(w, sem::kSenseCode);
  gen.SetTranslation(w, 0);
  EXPECT_EQ(Tran(w), "сюда");
  EXPECT_EQ(w->tran_mark, 0);
  EXPECT_FALSE(Has(w, sem::kSenseCode));

  in_word* r = Word('D', "туда;p)сюда");
  r->feat = 'p';
  gen.SetTranslation(r, 0);
  EXPECT_EQ(Tran(r), "сюда");
}

TEST_F(GenerTest, SubjectLabelOfTheSentenceChoosesTheMeaning) {
  host.GetOperation()->auto_lex = 1;
  host.ResetLabels(1);
  zq::LabelTable* t = host.GetLabelTable(1);
  ASSERT_NE(t->records, nullptr);
  std::strcpy(t->records[0].name, Cp1251("мед").c_str());
  t->records[0].used = 1;
  t->count = 1;
  in_word* w = Word('N', "ключ;мед)клапан");
  gen.SetTranslation(w, 0);
  EXPECT_EQ(w->feat, 's');
  EXPECT_EQ(t->records[0].occurrences, 1u);
  EXPECT_EQ(Tran(w).substr(0, 12), "клапан");

  // A word whose role is S never takes a meaning by label.
  in_word* s = Word('N', "ключ;мед)клапан");
  s->feat = 'S';
  gen.SetTranslation(s, 0);
  EXPECT_NE(s->feat, 's');
  host.FreeLabels();
}

TEST_F(GenerTest, LabelTableIsSortedEveryEighthSentence) {
  host.GetOperation()->auto_lex = 1;
  host.ResetLabels(0);
  zq::LabelTable* t = host.GetLabelTable(0);
  ASSERT_NE(t->records, nullptr);
  const char* names[] = {"a", "b", "c"};
  const std::uint32_t counts[] = {1, 5, 3};
  for (int i = 0; i < 3; ++i) {
    std::strcpy(t->records[i].name, names[i]);
    t->records[i].occurrences = counts[i];
  }
  t->count = 3;
  host.GetOperation()->sentence_count = 6;
  gen.GenerateSentence(0);
  EXPECT_STREQ(t->records[0].name, "a");
  host.GetOperation()->sentence_count = 7;
  gen.GenerateSentence(0);
  EXPECT_STREQ(t->records[0].name, "b");
  EXPECT_STREQ(t->records[1].name, "c");
  EXPECT_EQ(host.GetOperation()->sentence_count, 0);
  host.FreeLabels();
}

// ---- The passes ----

TEST_F(GenerTest, SentencePassesChooseAnalyseAndBuild) {
  std::vector<in_word*> w = Sentence({{'A', "красный"}, {'N', "книга;том"}, {'H', "5"}, {'#', "x"}});
  w[2]->state = zq::kStateFixed;
  std::strcpy(w[2]->text, "5");
  gen.GenerateSentence(0);
  EXPECT_EQ(Tran(w[1]), "книга");
  EXPECT_EQ(w[2]->agr[zq::kAgrNumber], 1);
  // What the relation pass would set: the adjective agrees with its noun.
  for (in_word* x : {w[0], w[1]}) {
    x->agr[zq::kAgrCase] = 32;
    x->agr[zq::kAgrNumber] = 1;
    x->agr[zq::kAgrGender] = 2;
  }
  gen.GenerateForms();
  EXPECT_EQ(Tran(w[0]), "красных");
  EXPECT_EQ(Tran(w[1]), "книгах");
  // A number and an identifier without translation stay as in the source.
  EXPECT_EQ(w[2]->state, zq::kStateNew);
  EXPECT_EQ(w[3]->state, zq::kStateNew);
}

TEST_F(GenerTest, DeletedWordsLeaveTheQueue) {
  std::vector<in_word*> w = Sentence({{'N', "книга"}, {'D', "там"}, {'D', "тут"}});
  QUE* q = host.GetSentenceQueue();
  in_word* head = first_word(q);
  head->cls = ' ';  // even the opening bound
  w[1]->cls = ' ';
  in_word* kept = w[2];
  kept->cls = ' ';
  kept->grp_cls = ' ';  // belongs to someone else: unlinked, not released
  gen.GenerateForms();
  EXPECT_EQ(first_word(q), w[0]);
  EXPECT_EQ(next_word(w[0])->kind, zq::kDelimKind);
  EXPECT_EQ(next_word(next_word(w[0])), nullptr);
  EXPECT_EQ(last_word(q), next_word(w[0]));
  release_word(kept);
}

TEST_F(GenerTest, WordWithoutVariantKeepsItsTranslation) {
  std::vector<in_word*> w = Sentence({{'#', "abc"}, {'?', "xyz"}});
  gen.GenerateSentence(0);
  EXPECT_EQ(w[0]->choices, nullptr);
  EXPECT_EQ(w[1]->choices, nullptr);
}

// A word the choice passes over never keeps its entry's whole text: one the
// analysis read as nothing ('?') and one a rule folded into the word after
// it (the adverb of well-known) take a sense under the entry's class; a
// folded hyphen, a folded number and a '?' word no entry gave a class keep
// what they have.
TEST_F(GenerTest, AWordThePassesLeftUnclassedTakesOneSenseOfItsEntry) {
  const std::string entry = "хорошо;как следует;основательноNродник;колодецVхлынуть";
  // Built under a class, so that the field is the translation, then left
  // unclassed as the passes leave them.
  std::vector<in_word*> w = Sentence({{'D', entry}, {'A', "известный"}, {'D', "xyz"}});
  w[0]->cls = '?';
  w[0]->entry_cls = 'D';
  w[2]->cls = '?';
  w[2]->entry_cls = '?';
  in_word* head = w[1];
  in_word* folded = enque_word(nullptr, ' ', Cp1251("часто;много разNчастота").c_str());
  folded->entry_cls = 'D';
  folded->state = zq::kStateFixed;
  in_word* number = enque_word(nullptr, ' ', "5");
  number->entry_cls = 'H';
  enque1(&head->before, folded);
  enque1(&head->before, enque_dlm(nullptr, '-', 0));
  enque1(&head->before, number);
  gen.GenerateSentence(0);
  EXPECT_EQ(Tran(w[0]), "хорошо");
  EXPECT_EQ(w[0]->cls, '?');
  EXPECT_EQ(Tran(folded), "часто");
  EXPECT_EQ(folded->cls, ' ');
  EXPECT_EQ(Tran(number), "5");
  EXPECT_EQ(w[2]->choices, nullptr);
  EXPECT_EQ(Tran(w[2]), "xyz");
}

// An unknown capitalised word is generated under its entry's class.
TEST_F(GenerTest, UnknownCapitalisedWordTakesItsEntrysClass) {
  std::vector<in_word*> w = Sentence({{'N', "Москва"}, {'N', "Нечто"}});
  for (in_word* x : w) x->cls = static_cast<char>("Й"_c1251);
  w[0]->entry_cls = 'Z';
  w[1]->entry_cls = '?';
  gen.GenerateSentence(0);
  EXPECT_EQ(w[0]->entry_cls, 'N');
  ASSERT_NE(w[0]->choices, nullptr);
  EXPECT_EQ(w[0]->choices[0].cls, 'N');
  EXPECT_EQ(Tran(w[0]), "Москва");
  EXPECT_EQ(w[1]->state, zq::kStateNew);
  EXPECT_EQ(w[1]->choices, nullptr);
  w[0]->agr[zq::kAgrCase] = 32;
  gen.GenerateForms();
  EXPECT_EQ(Tran(w[0]), "Москве");
}

// ---- Word combinations ----

TEST_F(GenerTest, CombinationUnfoldsIntoWordsAndReusesThem) {
  std::vector<in_word*> w = Sentence({{'V', "WVидти Dдомой пешком"}});
  gen.GenerateSentence(0);
  EXPECT_EQ(Translations(), (std::vector<std::string>{"идти", "домой", "пешком"}));
  in_word* part = next_word(w[0]);
  EXPECT_EQ(part->cls, 'D');
  EXPECT_EQ(part->mark, 'w');
  EXPECT_EQ(part->id, 1);
  EXPECT_EQ(next_word(part)->cls, 'w');
  EXPECT_EQ(next_word(part)->id, 2);

  // The same word unfolded again with a shorter combination: the first part
  // is reused, the stale one is dropped.
  zq::gen::SetTranText(w[0], Cp1251("WVбежать Dназад").c_str());
  EXPECT_EQ(GetTranWc(&host, w[0], w[0]), 'V');
  EXPECT_EQ(next_word(w[0]), part);
  EXPECT_EQ(Utf8(part->tran), "назад");
  EXPECT_EQ(next_word(part)->kind, zq::kDelimKind);
}

TEST_F(GenerTest, CombinationOutOfRussianEndsPartsAtCapitalsAndRussianLetters) {
  std::vector<in_word*> w = Sentence({{'V', "WVgo Dhome"}});
  EXPECT_EQ(GetTranWcRu(&host, w[0], w[0]), 'V');
  EXPECT_EQ(Tran(w[0]), "go");
  in_word* part = next_word(w[0]);
  EXPECT_EQ(part->cls, 'D');
  EXPECT_EQ(Tran(part), "home");
  EXPECT_EQ(part->state, zq::kStateFixed);
  EXPECT_EQ(part->id, 0);
}

}  // namespace

namespace {

// The tail of a translation that keeps its form while the first word takes
// the word's: a '(' note; the words after a noun that opens a noun's
// translation, not after an adjective; the words after an infinitive that
// opens a verb's.
TEST(GenerTextTest, TailCutKeepsWhatFollowsTheWordThatTakesTheForm) {
  struct Case {
    const char* text;
    char cls;
    const char* cut;
  };
  const Case cases[] = {
      {"размер окна", 'N', "размер"},
      {"информация об устройстве", 'N', "информация"},
      {"жёсткий диск", 'N', "жёсткий диск"},
      {"командная строка", 'N', "командная строка"},
      {"файл (архив)", 'N', "файл"},
      {"сохранить файл", 'V', "сохранить"},
      {"быстро бежать", 'V', "быстро бежать"},
      {"размер окна", 'A', "размер окна"},
  };
  for (const Case& c : cases) {
    in_word w{};
    zq::gen::SetTranText(&w, Cp1251(c.text).c_str());
    zq::gen::TailCut tail(zq::gen::OwnTranslation(&w), c.cls);
    EXPECT_EQ(Utf8(zq::gen::OwnTranslation(&w)), c.cut) << c.text << " " << c.cls;
    tail.Restore(&w, tail.HadBlank());
    EXPECT_EQ(Utf8(zq::gen::OwnTranslation(&w)), c.text) << c.text << " " << c.cls;
  }
}

}  // namespace
