#include "engine/pipeline/pipeline.h"

#include <iterator>
#include <utility>

#include "common/char_class.h"
#include "engine/core/engine.h"

namespace zq {

namespace {

constexpr const char* kNames[] = {"ENRU", "RUEN", "DERU", "RUDE", "FRRU", "RUFR"};

int DirectionIndex(const char* direction) {
  if (direction == nullptr) return -1;
  for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
    if (AsciiEqualNoCase(direction, kNames[i])) return i;
  return -1;
}

// The paradigm object of an engine's generator: the Russian one into
// Russian, the English one out of Russian to English; the German and French
// generators hand none out. The finder out of Russian holds a paradigm
// object of its own, so the generator's is named through its class.
template <class G, class P, class F>
CParadigm* GenerParadigm(CPairEngine<G, P, F>* engine) {
  if constexpr (std::is_base_of_v<CRuParadigm, G> || std::is_base_of_v<CEnParadigm, G>)
    return static_cast<G*>(engine);
  else
    return nullptr;
}

}  // namespace

Pipeline::~Pipeline() { Close(); }

Pipeline* Pipeline::Of(const CEngine* engine) {
  return engine != nullptr ? dynamic_cast<Pipeline*>(engine->GetPasses()) : nullptr;
}

template <class F>
bool Pipeline::WithEngineAt(int index, F&& f) {
  bool done = false;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (
        [&] {
          if (static_cast<int>(I) != index) return;
          auto* engine = Made<I>();
          if (engine == nullptr) return;
          f(engine);
          done = true;
        }(),
        ...);
  }(std::make_index_sequence<std::tuple_size_v<Engines>>());
  return done;
}

// The engine of the direction's pair that serves a word of `language`: the
// one into Russian for a Russian word, else the one out of Russian. Gives it
// to f; false when the direction is none of the six or the engine is missing.
template <class F>
bool Pipeline::WithPairEngineFor(const char* direction, const char* language, F&& f) {
  const int index = DirectionIndex(direction);
  if (index < 0) return false;
  const bool russian = language != nullptr && AsciiEqualNoCase(language, "RU", 2);
  // Directions come in pairs: into Russian at an even index, out of it next.
  return WithEngineAt((index & ~1) + (russian ? 0 : 1), f);
}

short Pipeline::Open(CEngine* engine) {
  if (engine == nullptr) return 0;
  // The dictionary operation translates nothing and has no pair engines.
  if (engine->GetOperation()->OperationType == kDictionaryOperation) return 1;
  if (owner_ != nullptr) return owner_ == engine ? 1 : 0;
  owner_ = engine;
  failed_ = 0;
  // The operation's own direction now, so that an engine that cannot open
  // fails the start as it always did; an operation of no direction of the
  // six opens none until one is asked for.
  const int index = DirectionIndex(engine->GetOperation()->Language);
  if (index < 0) return 1;
  bool ok = false;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((static_cast<int>(I) == index ? (ok = MadeAndOpen<I>()) : false), ...);
  }(std::make_index_sequence<std::tuple_size_v<Engines>>());
  return ok ? 1 : 0;
}

void Pipeline::Close() {
  owner_ = nullptr;
  failed_ = 0;
  std::apply(
      [](auto&... slot) {
        (
            [&] {
              if (slot == nullptr) return;
              slot->CloseEngine();
              slot.reset();
            }(),
            ...);
      },
      engines_);
}

bool Pipeline::Translate(const char* direction, short sentenceEnd, short mode) {
  return WithEngineAt(DirectionIndex(direction),
                      [&](auto* engine) { engine->Translate(sentenceEnd, mode); });
}

void Pipeline::SetCurrentDicHandler(const char* direction, void* handler) {
  WithEngineAt(DirectionIndex(direction), [&](CFinder* f) { f->SetCurrentDicHandler(handler); });
}

void* Pipeline::GetCurrentDicHandler(const char* direction) {
  void* handler = nullptr;
  WithEngineAt(DirectionIndex(direction), [&](CFinder* f) { handler = f->GetCurrentDicHandler(); });
  return handler;
}

short Pipeline::ConvertAccent(const char* direction, const char* word, char* result) {
  short r = -1;
  if (result == nullptr) return r;
  WithEngineAt(DirectionIndex(direction), [&](CFinder* f) { r = f->ConvertAccent(word, result, nullptr); });
  return r;
}

ParadigmResult Pipeline::GetParadigmForms(const char* direction, const char* language, short mode,
                                          ParadigmValue paradigm, const char* word, short cls, GRAMINFO* gram,
                                          std::uint32_t flags, char* out) {
  ParadigmResult result = kNoParadigmResult;
  WithPairEngineFor(direction, language, [&](auto* engine) {
    result = engine->_GetParadigmForms(mode, paradigm, word, cls, gram, flags, out);
  });
  return result;
}

CParadigm* Pipeline::GetParadigm(const char* direction, const char* language) {
  CParadigm* found = nullptr;
  WithPairEngineFor(direction, language, [&](auto* engine) { found = GenerParadigm(engine); });
  return found;
}

}  // namespace zq
