#include "engine/pipeline/pipeline.h"

#include <iterator>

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

// Gives f the engine at `index` of kNames; false when the index is none of
// the six or that engine does not exist.
template <class Engines, class F>
bool WithEngineAt(Engines& engines, int index, F&& f) {
  bool done = false;
  int i = 0;
  std::apply(
      [&](auto&... slot) {
        (
            [&] {
              if (i++ != index || slot == nullptr) return;
              f(slot.get());
              done = true;
            }(),
            ...);
      },
      engines);
  return done;
}

// The engine of the direction's pair that serves a word of `language`: the
// one into Russian for a Russian word, else the one out of Russian. Gives it
// to f; false when the direction is none of the six or the engine is missing.
template <class Engines, class F>
bool WithPairEngineFor(Engines& engines, const char* direction, const char* language, F&& f) {
  const int index = DirectionIndex(direction);
  if (index < 0) return false;
  const bool russian = language != nullptr && AsciiEqualNoCase(language, "RU", 2);
  // Directions come in pairs: into Russian at an even index, out of it next.
  return WithEngineAt(engines, (index & ~1) + (russian ? 0 : 1), f);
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

short Pipeline::Open(CEngine* engine) {
  if (engine == nullptr) return 0;
  // The dictionary operation translates nothing and has no pair engines.
  if (engine->GetOperation()->OperationType == kDictionaryOperation) return 1;
  if (owner_ != nullptr) return owner_ == engine ? 1 : 0;
  owner_ = engine;
  bool ok = true;
  std::apply(
      [&](auto&... slot) {
        (
            [&] {
              if (!ok) return;
              using Engine = typename std::remove_reference_t<decltype(slot)>::element_type;
              // Kept as soon as it exists, so that Close finds it after a failure.
              slot.reset(new Engine);
              ok = slot != nullptr && slot->OpenEngine(engine);
            }(),
            ...);
      },
      engines_);
  return ok ? 1 : 0;
}

void Pipeline::Close() {
  owner_ = nullptr;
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
  return WithEngineAt(engines_, DirectionIndex(direction),
                      [&](auto* engine) { engine->Translate(sentenceEnd, mode); });
}

void Pipeline::SetCurrentDicHandler(const char* direction, void* handler) {
  WithEngineAt(engines_, DirectionIndex(direction), [&](CFinder* f) { f->SetCurrentDicHandler(handler); });
}

void* Pipeline::GetCurrentDicHandler(const char* direction) {
  void* handler = nullptr;
  WithEngineAt(engines_, DirectionIndex(direction), [&](CFinder* f) { handler = f->GetCurrentDicHandler(); });
  return handler;
}

short Pipeline::ConvertAccent(const char* direction, const char* word, char* result) {
  short r = -1;
  if (result == nullptr) return r;
  WithEngineAt(engines_, DirectionIndex(direction), [&](CFinder* f) { r = f->ConvertAccent(word, result, nullptr); });
  return r;
}

ParadigmResult Pipeline::GetParadigmForms(const char* direction, const char* language, short mode,
                                          ParadigmValue paradigm, const char* word, short cls, GRAMINFO* gram,
                                          std::uint32_t flags, char* out) {
  ParadigmResult result = kNoParadigmResult;
  WithPairEngineFor(engines_, direction, language, [&](auto* engine) {
    result = engine->_GetParadigmForms(mode, paradigm, word, cls, gram, flags, out);
  });
  return result;
}

CParadigm* Pipeline::GetParadigm(const char* direction, const char* language) {
  CParadigm* found = nullptr;
  WithPairEngineFor(engines_, direction, language, [&](auto* engine) { found = GenerParadigm(engine); });
  return found;
}

}  // namespace zq
