// Speed of the Russian morphology kernel on the real data: analysis of
// running text (word to lemma and tags), form building, and opening the
// data. The data folder is ZQ_RU_MORPH_DIR, else the ru-morph folder of the
// set-up data folder that every benchmark reads (ZQ_BASE_DICTIONARIES_DIR,
// else the build folder's).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/char_class.h"
#include "engine/core/testing/base_folder.h"
#include "common/cp_literal.h"
#include "kernel/paradigm.h"
#include "kernel/ru_dict.h"

namespace {

using namespace zq::literals;

std::string DataDir() {
  if (const char* env = std::getenv("ZQ_RU_MORPH_DIR"); env && *env) return env;
  return zq::test_support::BaseDictionariesFolder() + "/ru-morph";
}

// A few paragraphs of ordinary prose, cut into words.
const char* const kText =
    "Вечером мы долго сидели у окна и смотрели, как над городом медленно гаснет небо. "
    "Старый учитель рассказывал нам о своих путешествиях: он побывал в горах Кавказа, "
    "видел северные озёра и шёл пешком через леса, где неделями не встречал людей. "
    "Дети слушали его внимательно, а младшая сестра иногда задавала вопросы, на которые "
    "он отвечал подробно и терпеливо. Потом пришли соседи, принесли пироги и свежий чай, "
    "и разговор перешёл на новости: в городе строили новую школу, на реке открыли мост, "
    "а весной обещали посадить вдоль дороги молодые деревья. Мать улыбалась, отец читал "
    "газету, и казалось, что этот тихий вечер будет длиться бесконечно. Когда совсем "
    "стемнело, гости начали расходиться, благодарили хозяев за тёплый приём и обещали "
    "прийти снова в следующее воскресенье, если погода позволит и работы будет меньше."_w1251;

std::vector<std::string> Words() {
  std::vector<std::string> words;
  std::string cur;
  for (const char* p = kText;; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c && (isruansialpha(c) || c == '-')) {
      cur += static_cast<char>(c);
    } else {
      if (!cur.empty()) words.push_back(cur);
      cur.clear();
      if (!c) break;
    }
  }
  return words;
}

CRuParadigm& Kernel() {
  static CRuParadigm* k = [] {
    auto* p = new CRuParadigm;
    if (!p->OpenParadigm(DataDir().c_str(), 1)) std::abort();
    return p;
  }();
  return *k;
}

void BM_AnalyseRunningText(benchmark::State& state) {
  CRuParadigm& k = Kernel();
  std::vector<std::string> words = Words();
  RuWordAnalysis out[16];
  std::size_t i = 0;
  for (auto _ : state) {
    short n = k.FindSrcFlex(words[i].c_str(), out, 16);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(out[0].lemma[0]);
    if (++i == words.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalyseRunningText);

struct Lemma {
  const char* text;
  char cls;
  GRAMINFO gram;
};

void BM_BuildForms(benchmark::State& state) {
  CRuParadigm& k = Kernel();
  std::vector<Lemma> lemmas = {
      {"стол"_w1251, 'N', {}},    {"ребёнок"_w1251, 'N', {}}, {"тетрадь"_w1251, 'N', {}},
      {"окно"_w1251, 'N', {}},    {"новый"_w1251, 'A', {}},   {"хороший"_w1251, 'A', {}},
      {"делать"_w1251, 'V', {}},  {"идти"_w1251, 'V', {}},    {"сделать"_w1251, 'V', {}},
      {"человек"_w1251, 'N', {}}, {"синий"_w1251, 'A', {}},   {"писать"_w1251, 'V', {}},
  };
  for (Lemma& l : lemmas) {
    unsigned char aspect = 0;
    k.DefineParadigm(l.text, l.cls, &l.gram, l.cls == 'V' ? reinterpret_cast<std::intptr_t>(&aspect) : 1);
  }
  char buf[kParadigmBufSize];
  std::size_t i = 0;
  short c = 0;
  for (auto _ : state) {
    const Lemma& l = lemmas[i];
    std::strcpy(buf, l.text);
    GRAMINFO gram = l.gram;
    const char* form = l.cls == 'N'   ? k.GetNounForm(buf, buf, &gram, 1, c & 1, c % 6)
                       : l.cls == 'A' ? k.GetAdjForm(buf, buf, &gram, c % 3, c & 1, c % 6, 0, 0)
                                      : k.GetVerbForm(buf, buf, &gram, 0, 0, 1 + c % 3, c & 1, c % 3, 1 + (c & 1));
    benchmark::DoNotOptimize(form);
    if (++i == lemmas.size()) {
      i = 0;
      ++c;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildForms);

// What the first open of the data costs: the dictionary itself, since a
// kernel opened on files another kernel holds shares that one's tables.
void BM_OpenDictionary(benchmark::State& state) {
  std::string dir = DataDir();
  for (auto _ : state) {
    zq::kern::RuDict dict;
    std::string error;
    bool ok = dict.Open(dir, error);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_OpenDictionary)->Unit(benchmark::kMillisecond);

// A further kernel on the same data, as each language pair's generator
// opens one.
void BM_OpenSharedParadigm(benchmark::State& state) {
  std::string dir = DataDir();
  CRuParadigm& held = Kernel();
  benchmark::DoNotOptimize(held);
  for (auto _ : state) {
    CRuParadigm k;
    short ok = k.OpenParadigm(dir.c_str(), 1);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_OpenSharedParadigm)->Unit(benchmark::kMicrosecond);

}  // namespace
