#include "engine/core/pair_engines.h"

#include <iterator>

#include "common/char_class.h"
#include "engine/core/engine.h"
#include "engine/core/pair_engine.h"

namespace zq::pair_engines {

CEnRuEngine* g_enru = nullptr;
CRuEnEngine* g_ruen = nullptr;
CDeRuEngine* g_deru = nullptr;
CRuDeEngine* g_rude = nullptr;
CFrRuEngine* g_frru = nullptr;
CRuFrEngine* g_rufr = nullptr;

namespace {

// The operation engine that made the six. They are opened on its record and
// its sentence queue, so no other engine may use or close them.
CEngine* g_owner = nullptr;

constexpr const char* kNames[] = {"ENRU", "RUEN", "DERU", "RUDE", "FRRU", "RUFR"};

int DirectionIndex(const char* direction) {
  if (direction == nullptr) return -1;
  for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
    if (AsciiEqualNoCase(direction, kNames[i])) return i;
  return -1;
}

// Calls f with the engine pointer of each direction, in the order of kNames.
template <class F>
void ForEachSlot(F&& f) {
  f(g_enru);
  f(g_ruen);
  f(g_deru);
  f(g_rude);
  f(g_frru);
  f(g_rufr);
}

// Gives f the engine at `index` of kNames; false when the index is none of
// the six or that engine does not exist.
template <class F>
bool WithEngineAt(int index, F&& f) {
  bool done = false;
  int i = 0;
  ForEachSlot([&](auto* engine) {
    if (i++ != index || engine == nullptr) return;
    f(engine);
    done = true;
  });
  return done;
}

CFinder* FinderOf(const char* direction) {
  CFinder* found = nullptr;
  WithEngineAt(DirectionIndex(direction), [&](CFinder* engine) { found = engine; });
  return found;
}

// The engine of the direction's pair that serves a word of `language`: the
// one into Russian for a Russian word, else the one out of Russian. Gives it
// to f; false when the direction is none of the six or the engine is missing.
template <class F>
bool WithPairEngineFor(const char* direction, const char* language, F&& f) {
  const int index = DirectionIndex(direction);
  if (index < 0) return false;
  const bool russian = language != nullptr && AsciiEqualNoCase(language, "RU", 2);
  // Directions come in pairs: into Russian at an even index, out of it next.
  return WithEngineAt((index & ~1) + (russian ? 0 : 1), f);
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

short Open(CEngine* engine) {
  if (engine == nullptr) return 0;
  // The dictionary operation translates nothing and has no pair engines.
  if (engine->GetOperation()->OperationType == kDictionaryOperation) return 1;
  // One translation engine per process: a second one cannot share them.
  if (g_owner != nullptr) return g_owner == engine ? 1 : 0;
  g_owner = engine;
  bool ok = true;
  ForEachSlot([&](auto*& slot) {
    if (!ok) return;
    using Engine = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
    // Kept as soon as it exists, so that Close finds it after a failure.
    slot = new Engine;
    ok = slot != nullptr && slot->OpenEngine(engine);
  });
  return ok ? 1 : 0;
}

void Close(CEngine* engine) {
  if (engine == nullptr || engine != g_owner) return;
  g_owner = nullptr;
  ForEachSlot([](auto*& slot) {
    if (slot == nullptr) return;
    slot->CloseEngine();
    delete slot;
    slot = nullptr;
  });
}

bool IsPairDirection(const char* direction) { return DirectionIndex(direction) >= 0; }

bool Translate(const char* direction, short sentenceEnd, short mode) {
  return WithEngineAt(DirectionIndex(direction), [&](auto* engine) { engine->Translate(sentenceEnd, mode); });
}

void SetCurrentDicHandler(const char* direction, void* handler) {
  if (CFinder* f = FinderOf(direction)) f->SetCurrentDicHandler(handler);
}

void* GetCurrentDicHandler(const char* direction) {
  CFinder* f = FinderOf(direction);
  return f != nullptr ? f->GetCurrentDicHandler() : nullptr;
}

short ConvertAccent(const char* direction, const char* word, char* result) {
  CFinder* f = FinderOf(direction);
  if (f == nullptr || result == nullptr) return -1;
  return f->ConvertAccent(word, result, nullptr);
}

std::uint32_t GetParadigmForms(const char* direction, const char* language, short mode,
                               ParadigmValue paradigm, const char* word, short cls, GRAMINFO* gram,
                               std::uint32_t flags, char* out) {
  std::uint32_t result = kNoParadigmResult;
  WithPairEngineFor(direction, language, [&](auto* engine) {
    result = engine->_GetParadigmForms(mode, paradigm, word, cls, gram, flags, out);
  });
  return result;
}

CParadigm* GetParadigm(const char* direction, const char* language) {
  CParadigm* found = nullptr;
  WithPairEngineFor(direction, language, [&](auto* engine) { found = GenerParadigm(engine); });
  return found;
}

}  // namespace zq::pair_engines
