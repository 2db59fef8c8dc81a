#include "engine/pipeline/pair_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/core/testing/engine_data.h"
#include "engine/pipeline/pipeline.h"
#include "platform/test_temp_dir.h"

namespace {

using namespace zq::literals;

// The dictionary folder of the engines under test, with the data set-up
// places there.
struct DataFolder {
  DataFolder() { zq::test_support::InstallEngineData(dir.path()); }
  platform::test_support::TempDir dir;
};

// A translation engine that was never started: its record, dictionary
// system and sentence queue are all the pair engines take from it.
struct TranslationEngine : DataFolder, CEngine {
  TranslationEngine() : CEngine("pair", nullptr, nullptr) {
    GetOperation()->OperationType = zq::kTranslationOperation;
    set_dics_path(dir.path().c_str());
  }
  ~TranslationEngine() override { clrtrans(GetSentenceQueue()); }
};

// An engine whose passes note their calls, in order, with their arguments.
template <class Base>
class Logged : public Base {
 public:
  std::vector<std::string> log;
  short analysis = 0;  // what the first analysis answers

  short FindWords(short mode, QUE* q) override {
    Note("FindWords", mode, q == nullptr ? 0 : 1);
    return Base::FindWords(mode, q);
  }
  short FindWordsw(short mode, QUE* q) override {
    Note("FindWordsw", mode, q == nullptr ? 0 : 1);
    return Base::FindWordsw(mode, q);
  }
  in_word* FindWord(short mode, in_word* w, in_word** prev) override {
    log.push_back(std::string("FindWord ") + w->text);
    return Base::FindWord(mode, w, prev);
  }
  void Parse(short end, short second) override {
    Note("Parse", end, second);
    Base::Parse(end, second);
  }
  short SyntAnalys() override {
    log.push_back("SyntAnalys");
    return analysis;
  }
  short PreTransfer() override { return Pass("PreTransfer"); }
  short ChooseVariant() override { return Pass("ChooseVariant"); }
  short PostTransfer() override { return Pass("PostTransfer"); }
  short GenerateSentence(short level) override {
    Note("GenerateSentence", level);
    return Base::GenerateSentence(level);
  }
  void SetRelations() override {
    log.push_back("SetRelations");
    Base::SetRelations();
  }
  short GenerateForms() override {
    log.push_back("GenerateForms");
    return Base::GenerateForms();
  }
  void FixEuphony() override {
    log.push_back("FixEuphony");
    Base::FixEuphony();
  }

 private:
  void Note(const char* name, int a, int b = -1) {
    std::string s = std::string(name) + " " + std::to_string(a);
    if (b >= 0) s += " " + std::to_string(b);
    log.push_back(s);
  }
  short Pass(const char* name) {
    log.push_back(name);
    return 0;
  }
};

template <class E>
class PairEngineTest : public ::testing::Test {};

using AllEngines = ::testing::Types<CEnRuEngine, CRuEnEngine, CDeRuEngine, CRuDeEngine, CFrRuEngine, CRuFrEngine>;
TYPED_TEST_SUITE(PairEngineTest, AllEngines);

template <class E>
void ExpectPartsOpen(E& e, short open) {
  EXPECT_EQ(e.IsEngineOpen(), open);
  EXPECT_EQ(e.IsGenerOpen(), open);
  EXPECT_EQ(e.IsParserOpen(), open);
  EXPECT_EQ(e.IsFinderOpen(), open);
}

TYPED_TEST(PairEngineTest, OpensClosesAndReopens) {
  TranslationEngine host;
  TypeParam e;
  ExpectPartsOpen(e, 0);
  e.CloseEngine();  // never opened: harmless
  ExpectPartsOpen(e, 0);
  ASSERT_EQ(e.OpenEngine(&host), 1);
  ExpectPartsOpen(e, 1);
  ASSERT_EQ(e.OpenEngine(&host), 1);  // an open engine is closed and opened again
  ExpectPartsOpen(e, 1);
  e.CloseEngine();
  ExpectPartsOpen(e, 0);
  EXPECT_EQ(e.OpenEngine(nullptr), 0);  // the generator refuses a null engine first
  ExpectPartsOpen(e, 0);
}

TYPED_TEST(PairEngineTest, DeletingThroughAnyPartDestroysTheWholeEngine) {
  TranslationEngine host;
  auto* e = new TypeParam;
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->OpenEngine(&host), 1);
  e->CloseEngine();
  CFinder* finder = e;
  delete finder;  // the sanitizers report a partial destruction as a leak
  e = new TypeParam;
  CParser* parser = e;
  delete parser;
  e = new TypeParam;
  CGener* gener = e;
  delete gener;
}

TYPED_TEST(PairEngineTest, PassesRunInOrderAndTheSifterKeepsOnlyLookupAndChoice) {
  TranslationEngine host;
  Logged<TypeParam> e;
  ASSERT_EQ(e.OpenEngine(&host), 1);
  e.Translate('?', 0);
  EXPECT_EQ(e.log, (std::vector<std::string>{"FindWords 0 0", "FindWordsw 0 0", "Parse 63 0", "SyntAnalys",
                                             "GenerateSentence 0", "SetRelations", "GenerateForms", "FixEuphony"}));
  e.log.clear();
  e.analysis = 1;  // an accepted analysis opens the way to the transfer passes
  e.Translate('\n', 4);
  EXPECT_EQ(e.log, (std::vector<std::string>{"FindWords 4 0", "FindWordsw 4 0", "Parse 10 0", "SyntAnalys",
                                             "PreTransfer", "ChooseVariant", "PostTransfer", "GenerateSentence 4",
                                             "SetRelations", "GenerateForms", "FixEuphony"}));
  e.log.clear();
  e.analysis = 2;  // only exactly 1 lets the transfer run
  e.Translate('.', 0);
  EXPECT_EQ(e.log[3], "SyntAnalys");
  EXPECT_EQ(e.log[4], "GenerateSentence 0");
  e.log.clear();
  host.GetOperation()->sifter = 1;
  e.Translate('.', 0);
  EXPECT_EQ(e.log, (std::vector<std::string>{"FindWords 0 0", "FindWordsw 0 0", "GenerateSentence 0"}));
  e.CloseEngine();
}

TYPED_TEST(PairEngineTest, AClosedEngineTranslatesNothing) {
  Logged<TypeParam> e;
  e.Translate('.', 0);
  EXPECT_TRUE(e.log.empty());
}

// The texts of a sentence: kind, text, translation and length of each element.
using TextView = std::tuple<char, std::string, std::string, short>;

std::vector<TextView> Texts(QUE* q) {
  std::vector<TextView> v;
  for (auto* w = static_cast<in_word*>(q->first); w != nullptr; w = static_cast<in_word*>(w->next))
    v.emplace_back(w->kind, w->text, w->tran ? w->tran : "", w->len);
  return v;
}

void FillSentence(QUE* q, std::initializer_list<const char*> words) {
  enque_dlm(q, '*', '*');
  for (const char* t : words) {
    if (std::strlen(t) == 1 && !std::isalpha(static_cast<unsigned char>(*t)))
      enque_dlm(q, *t, ' ');
    else
      enque_word(q, '?', t);
  }
  enque_dlm(q, '*', '*');
}

TYPED_TEST(PairEngineTest, ASentencePassesThroughUntranslated) {
  TranslationEngine host;
  TypeParam e;
  ASSERT_EQ(e.OpenEngine(&host), 1);
  QUE* q = host.GetSentenceQueue();
  FillSentence(q, {"Der", "Hund", ",", "the", "dog", "Собака"_w1251, "x", "."});
  const auto before = Texts(q);
  e.Translate('.', 0);
  // No dictionary: the words are classified as unknown, and every text and
  // translation stays as it was; out of Russian, an unknown word that begins
  // with a Cyrillic capital and that no morphology reads as a name is its
  // own translation, never spelt in Latin letters.
  auto after = Texts(q);
  if constexpr (std::is_base_of_v<CFromRuParser, TypeParam>) {
    std::string& own = std::get<2>(after[6]);
    EXPECT_TRUE(own.empty() || own == "Собака"_w1251) << own;
    own.clear();
  }
  EXPECT_EQ(after, before);
  short id = 0;  // the lookup walk numbers the elements in order
  for (auto* w = static_cast<in_word*>(q->first); w != nullptr; w = static_cast<in_word*>(w->next))
    EXPECT_EQ(w->id, id++);
  e.CloseEngine();
}

TYPED_TEST(PairEngineTest, SingleWordServicesGoToTheFinderAndTheKernel) {
  TranslationEngine host;
  Logged<TypeParam> e;
  ASSERT_EQ(e.OpenEngine(&host), 1);
  QUE* q = host.GetSentenceQueue();
  FillSentence(q, {"word", "next"});
  auto* first = static_cast<in_word*>(q->first);
  auto* word = static_cast<in_word*>(first->next);
  in_word* previous = first;
  EXPECT_EQ(e._FindWord(0, word, &previous), word->next);
  EXPECT_EQ(previous, word);
  EXPECT_EQ(e.log, std::vector<std::string>{"FindWord word"});
  previous = first;
  EXPECT_EQ(e._FindWordw(0, word, &previous), word->next);
  EXPECT_EQ(previous, word);

  char out[16] = "untouched";
  GRAMINFO gram{};
  EXPECT_EQ(e._GetParadigmForms(0, kNoParadigm, "слово", 'N', &gram, 0, out), kNoParadigmResult);
  EXPECT_STREQ(out, "untouched");
  EXPECT_EQ(gram, GRAMINFO{});
  e.CloseEngine();
}

// An engine into Russian whose morphology kernel cannot open its data.
class KernelFails : public CEnRuEngine {
 public:
  short OpenParadigm(const char*, short) override { return 0; }
};

TEST(PairEngine, AKernelThatCannotOpenStopsTheEngineAtItsGenerator) {
  TranslationEngine host;
  KernelFails e;
  EXPECT_EQ(e.OpenEngine(&host), 0);
  ExpectPartsOpen(e, 0);
  e.CloseEngine();
  ExpectPartsOpen(e, 0);
}

// ---- The walks of the base finders ----

struct FinderCase {
  const char* text;
  char cls;
  const char* textAfter;
  char clsAfter;
  char markAfter;
  bool lookedUp;
};

TEST(PairEngine, EnglishWalkMakesOrdinalsAndLeavesInnerCapitalsUnknown) {
  const FinderCase cases[] = {
      {"21st", '#', "21", 'O', 'h', false},
      {"21St", '#', "21", 'O', 'h', false},
      {"102nd", '#', "102", 'O', 'h', false},
      {"st", '#', "st", '#', 0, false},      // too short for a number and an ending
      {"a1st", '#', "a1", 'O', 'h', false},  // the digit before the ending is what counts
      {"1xst", '#', "1xst", '#', 0, false},
      {"21st", 'H', "21st", 'H', 0, false},  // only identifiers become ordinals
      {"McDonald", '?', "McDonald", static_cast<char>(0xC9), 0, false},
      {"Mcdonald", '?', "Mcdonald", '?', 0, true},
      {"MCDONALD", '?', "MCDONALD", '?', 0, true},
  };
  TranslationEngine host;
  Logged<CEnRuEngine> e;
  ASSERT_EQ(e.OpenEngine(&host), 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    QUE q{};
    in_word* w = enque_word(&q, c.cls, c.text);
    ASSERT_NE(w, nullptr);
    if (c.cls == 'H') std::strcpy(w->text, c.text);  // a number keeps its text beside its class
    e.log.clear();
    e.FindWords(0, &q);
    EXPECT_STREQ(w->text, c.textAfter);
    EXPECT_EQ(w->cls, c.clsAfter);
    EXPECT_EQ(w->mark, c.markAfter);
    EXPECT_EQ(e.log.size(), c.lookedUp ? 2u : 1u);
    if (c.clsAfter == 'O') {
      EXPECT_EQ(w->state, zq::kStateLookAgain);
    }
    if (static_cast<unsigned char>(c.clsAfter) == 0xC9) {
      EXPECT_EQ(w->entry_cls, '?');
    }
    clrtrans(&q);
  }
  e.CloseEngine();
}

TEST(PairEngine, WalksChooseTheirWordsAndWorkOnTheQueueTheyAreGiven) {
  TranslationEngine host;
  Logged<CEnRuEngine> e;  // Latin words: the English finder looks them up
  ASSERT_EQ(e.OpenEngine(&host), 1);
  QUE q{};
  enque_dlm(&q, '*', '*');
  enque_word(&q, '?', std::string(39, 'a').c_str());
  enque_word(&q, '?', std::string(40, 'b').c_str());  // too long to look up
  enque_word(&q, '?', "found")->cls = 'N';  // already found: not looked up again
  in_word* again = enque_word(&q, '?', "again");
  again->cls = 'N';
  again->state = zq::kStateLookAgain;  // something was cut off: looked up once more
  enque_dlm(&q, ',', ' ');
  enque_dlm(&q, '*', '*');
  e.FindWords(3, &q);
  EXPECT_EQ(e.log, (std::vector<std::string>{"FindWords 3 1", "FindWord " + std::string(39, 'a'), "FindWord again"}));
  EXPECT_EQ(host.GetSentenceQueue()->first, nullptr);  // the engine's queue was not walked
  // A queue given for one call is forgotten after it.
  enque_word(host.GetSentenceQueue(), '?', "own");
  e.log.clear();
  e.FindWords(0, nullptr);
  EXPECT_EQ(e.log, (std::vector<std::string>{"FindWords 0 0", "FindWord own"}));
  clrtrans(&q);
  e.CloseEngine();
}

TEST(PairEngine, EnglishWalkNumbersInOneByte) {
  TranslationEngine host;
  CEnRuEngine e;
  ASSERT_EQ(e.OpenEngine(&host), 1);
  QUE* q = host.GetSentenceQueue();
  for (int i = 0; i < 258; ++i) enque_dlm(q, ',', ' ');
  e.FindWords(0, nullptr);
  auto* w = static_cast<in_word*>(q->first);
  for (int i = 0; i < 256; ++i) w = static_cast<in_word*>(w->next);
  EXPECT_EQ(w->id, 0);
  EXPECT_EQ(static_cast<in_word*>(w->next)->id, 1);
  e.CloseEngine();
}

// ---- The six engines of a pipeline ----

// Which parts of each direction's engine exist and are open, as a short
// text: "-" no engine, else one digit per part (generator, parser, finder).
std::string Parts(const zq::Pipeline& p) {
  std::string s;
  auto add = [&](auto* e) {
    if (e == nullptr) {
      s += "- ";
    } else {
      s += std::to_string(e->IsGenerOpen()) + std::to_string(e->IsParserOpen()) +
           std::to_string(e->IsFinderOpen()) + " ";
    }
  };
  add(p.Existing<CEnRuEngine>()), add(p.Existing<CRuEnEngine>()), add(p.Existing<CDeRuEngine>());
  add(p.Existing<CRuDeEngine>()), add(p.Existing<CFrRuEngine>()), add(p.Existing<CRuFrEngine>());
  return s;
}

TEST(Pipeline, TheOperationsDirectionOpensWithItAndEachOtherAtItsFirstUse) {
  TranslationEngine host, other;
  host.SetLanguage("DERU");
  zq::Pipeline p;
  EXPECT_EQ(Parts(p), "- - - - - - ");
  ASSERT_EQ(p.Open(&host), 1);
  EXPECT_EQ(Parts(p), "- - 111 - - - ");
  EXPECT_EQ(p.Open(&host), 1);  // open already for this engine
  // Another engine cannot take them over.
  EXPECT_EQ(p.Open(&other), 0);
  EXPECT_EQ(Parts(p), "- - 111 - - - ");
  // Any service of another direction makes and opens its engine.
  EXPECT_EQ(p.GetCurrentDicHandler("RUFR"), nullptr);
  EXPECT_EQ(Parts(p), "- - 111 - - 111 ");
  EXPECT_NE(p.Engine<CEnRuEngine>(), nullptr);
  EXPECT_EQ(Parts(p), "111 - 111 - - 111 ");
  p.Close();
  EXPECT_EQ(Parts(p), "- - - - - - ");
  p.Close();  // nothing left: harmless
  // Closed, they may be opened for another engine; without a direction of
  // its own, it opens none until asked.
  EXPECT_EQ(p.Engine<CEnRuEngine>(), nullptr);
  ASSERT_EQ(p.Open(&other), 1);
  EXPECT_EQ(Parts(p), "- - - - - - ");
  EXPECT_NE(p.Engine<CRuEnEngine>(), nullptr);
  EXPECT_EQ(Parts(p), "- 111 - - - - ");
  p.Close();
  // An operation of a direction none of the six engines serves opens none.
  other.SetLanguage("ENDE");
  ASSERT_EQ(p.Open(&other), 1);
  EXPECT_EQ(Parts(p), "- - - - - - ");
}

TEST(Pipeline, TwoPipelinesOpenAtOnceShareNoEngine) {
  TranslationEngine first, second;
  first.SetLanguage("ENRU");
  second.SetLanguage("ENRU");
  zq::Pipeline a, b;
  ASSERT_EQ(a.Open(&first), 1);
  ASSERT_EQ(b.Open(&second), 1);
  EXPECT_NE(a.Engine<CEnRuEngine>(), b.Engine<CEnRuEngine>());
  EXPECT_NE(static_cast<CRuGener*>(a.Engine<CEnRuEngine>()), static_cast<CRuGener*>(b.Engine<CEnRuEngine>()));
  a.Close();
  EXPECT_EQ(Parts(b), "111 - - - - - ");
}

TEST(Pipeline, ADictionaryOperationHasNone) {
  CEngine dictionary("dic", nullptr, nullptr);
  dictionary.GetOperation()->OperationType = zq::kDictionaryOperation;
  zq::Pipeline p;
  EXPECT_EQ(p.Open(&dictionary), 1);
  EXPECT_EQ(Parts(p), "- - - - - - ");
  p.Close();
}

TEST(Pipeline, AFailureAtEachStepOfTheOpeningLeavesWhatWasMadeForClose) {
  // Every state in which an opening can stop, for each direction as the
  // operation's own: the engine not made, made with nothing open, with its
  // generator open, and with its generator and parser open.
  constexpr const char* kNames[] = {"ENRU", "RUEN", "DERU", "RUDE", "FRRU", "RUFR"};
  for (int d = 0; d < 6; ++d) {
    SCOPED_TRACE(kNames[d]);
    TranslationEngine host;
    host.SetLanguage(kNames[d]);
    zq::Pipeline p;
    std::vector<std::string> seen;
    bool opened = false;
    for (int skip = 0; skip < 200 && !opened; ++skip) {
      short ok;
      {
        zq::ScopedHeapFailure fail(skip, 1);
        ok = p.Open(&host);
      }
      opened = ok == 1;
      if (!opened) seen.push_back(Parts(p));
      p.Close();
      ASSERT_EQ(Parts(p), "- - - - - - ") << skip;
    }
    ASSERT_TRUE(opened);
    auto stoppedAt = [&](const std::string& part) {
      std::string s;
      for (int i = 0; i < 6; ++i) s += i == d ? part : "- ";
      return std::find(seen.begin(), seen.end(), s) != seen.end();
    };
    EXPECT_TRUE(stoppedAt("- ")) << "creation";
    EXPECT_TRUE(stoppedAt("100 ")) << "parser";
    EXPECT_TRUE(stoppedAt("110 ")) << "finder";
  }
}

TEST(Pipeline, FinderServicesGoToTheDirectionsEngine) {
  TranslationEngine host;
  zq::Pipeline p;
  int handler = 0;
  char out[16] = "kept";
  // Without engines nothing is kept and nothing converted.
  p.SetCurrentDicHandler("ENRU", &handler);
  EXPECT_EQ(p.GetCurrentDicHandler("ENRU"), nullptr);
  EXPECT_EQ(p.ConvertAccent("ENRU", "word", out), -1);
  EXPECT_STREQ(out, "kept");

  ASSERT_EQ(p.Open(&host), 1);
  p.SetCurrentDicHandler("rude", &handler);
  EXPECT_EQ(p.GetCurrentDicHandler("RUDE"), &handler);
  EXPECT_EQ(p.Engine<CRuDeEngine>()->GetCurrentDicHandler(), &handler);
  EXPECT_EQ(p.GetCurrentDicHandler("RUEN"), nullptr);
  EXPECT_EQ(p.GetCurrentDicHandler("ENDE"), nullptr);
  EXPECT_EQ(p.ConvertAccent("FRRU", "mot", out), 0);
  EXPECT_STREQ(out, "mot");
  EXPECT_EQ(p.ConvertAccent("FRRU", nullptr, out), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(p.ConvertAccent("XXYY", "mot", out), -1);

  FillSentence(host.GetSentenceQueue(), {"word"});
  EXPECT_TRUE(p.Translate("DERU", '.', 0));
  EXPECT_FALSE(p.Translate("DEFR", '.', 0));
  p.Close();
  EXPECT_FALSE(p.Translate("DERU", '.', 0));
}

TEST(Pipeline, ParadigmServicesGoToTheEngineOfTheWordsLanguage) {
  TranslationEngine host;
  GRAMINFO gram{};
  const char* table = "стол"_w1251;
  host.SetLanguage("ENRU");
  // Without passes there is no paradigm, whatever the direction.
  EXPECT_EQ(host.GetParadigmForms("RU", 3, kNoParadigm, table, 'N', &gram, 1, nullptr), kNoParadigmResult);
  EXPECT_EQ(host.GetParadigm("RU"), nullptr);

  host.SetPasses(std::make_unique<zq::Pipeline>());
  zq::Pipeline& p = *zq::Pipeline::Of(&host);
  // Passes that are not open have none either.
  EXPECT_EQ(host.GetParadigm("RU"), nullptr);
  ASSERT_EQ(p.Open(&host), 1);
  // A Russian word goes to the engine into Russian of either direction of
  // the pair, so the pair's two directions give the same candidates.
  for (const char* direction : {"ENRU", "RUEN", "deru", "RUFR"}) {
    SCOPED_TRACE(direction);
    gram = {};
    const std::uint32_t count = p.GetParadigmForms(direction, "ru", 3, kNoParadigm, table, 'N', &gram, 1, nullptr);
    EXPECT_GE(count, 1u);
    EXPECT_NE(count, kNoParadigmResult);
  }
  // Any other language goes to the engine out of Russian, which has none.
  EXPECT_EQ(p.GetParadigmForms("ENRU", "EN", 3, kNoParadigm, "table", 'N', &gram, 1, nullptr), kNoParadigmResult);
  EXPECT_EQ(p.GetParadigmForms("ENDE", "RU", 3, kNoParadigm, table, 'N', &gram, 1, nullptr), kNoParadigmResult);

  EXPECT_EQ(p.GetParadigm("ENRU", "RU"), static_cast<CRuGener*>(p.Engine<CEnRuEngine>()));
  EXPECT_EQ(p.GetParadigm("RUDE", "RU"), static_cast<CRuGener*>(p.Engine<CDeRuEngine>()));
  EXPECT_EQ(p.GetParadigm("RUEN", "EN"), static_cast<CParadigm*>(static_cast<CEnGener*>(p.Engine<CRuEnEngine>())));
  EXPECT_EQ(p.GetParadigm("ENRU", "DE"), static_cast<CParadigm*>(static_cast<CEnGener*>(p.Engine<CRuEnEngine>())));
  EXPECT_EQ(p.GetParadigm("DERU", "DE"), nullptr);
  EXPECT_EQ(p.GetParadigm("FRRU", "FR"), nullptr);
  EXPECT_EQ(p.GetParadigm("XXYY", "RU"), nullptr);

  // The operation engine asks for the direction of its own record.
  host.SetLanguage("FRRU");
  EXPECT_EQ(host.GetParadigm("RU"), static_cast<CRuGener*>(p.Engine<CFrRuEngine>()));
  EXPECT_GE(host.GetParadigmForms("RU", 3, kNoParadigm, table, 'N', &gram, 1, nullptr), 1u);
  p.Close();
}

}  // namespace
