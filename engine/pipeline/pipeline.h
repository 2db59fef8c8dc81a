#pragma once

// The translation pipeline of one operation: the six language-pair engines
// (ENRU, RUEN, DERU, RUDE, FRRU, RUFR) as its own members, the operation's
// own direction made and opened when the operation starts and each other
// one at its first use (an engine costs its tables and models, and most
// operations use one), closed and deleted together when it
// ends, and the direction's engine run over each sentence, which calls the
// passes in that direction's order (engine/pipeline/pair_engine.h). It
// fills in the interface the operation engine declares
// (engine/core/translation_passes.h); the facade gives one to each
// translation operation it opens, so two operations never share an engine.

#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>

#include "engine/core/engine_api.h"
#include "engine/core/translation_passes.h"
#include "engine/pipeline/pair_engine.h"

class CEngine;

namespace zq {

class ZQENGINE_API Pipeline final : public TranslationPasses {
 public:
  Pipeline() = default;
  ~Pipeline() override;

  // The pipeline an operation engine holds, or null when it holds none (or
  // passes of another kind).
  static Pipeline* Of(const CEngine* engine);

  // Takes the operation engine and creates and opens the engine of its
  // direction (the others at their first use); 0 when that one cannot open.
  short Open(CEngine* engine) override;
  void Close() override;
  bool Translate(const char* direction, short sentenceEnd, short mode) override;
  void SetCurrentDicHandler(const char* direction, void* handler) override;
  void* GetCurrentDicHandler(const char* direction) override;
  short ConvertAccent(const char* direction, const char* word, char* result) override;
  ParadigmResult GetParadigmForms(const char* direction, const char* language, short mode, ParadigmValue paradigm,
                                  const char* word, short cls, GRAMINFO* gram, std::uint32_t flags,
                                  char* out) override;
  CParadigm* GetParadigm(const char* direction, const char* language) override;

  // The engine of one direction (E is one of the six classes), made and
  // opened at its first use; null before the pipeline is open or when the
  // engine could not be made.
  template <class E>
  E* Engine() {
    return Made<IndexOf<E>()>();
  }
  // The engine of one direction if it was made, without making it.
  template <class E>
  E* Existing() const {
    return std::get<std::unique_ptr<E>>(engines_).get();
  }

 private:
  using Engines = std::tuple<std::unique_ptr<CEnRuEngine>, std::unique_ptr<CRuEnEngine>, std::unique_ptr<CDeRuEngine>,
                             std::unique_ptr<CRuDeEngine>, std::unique_ptr<CFrRuEngine>, std::unique_ptr<CRuFrEngine>>;
  template <class E, std::size_t I = 0>
  static constexpr std::size_t IndexOf() {
    if constexpr (std::is_same_v<std::tuple_element_t<I, Engines>, std::unique_ptr<E>>)
      return I;
    else
      return IndexOf<E, I + 1>();
  }
  // The engine at I, made and opened if it is not yet. One that could not
  // be made is not tried again within the operation; one that failed to
  // open is kept as it stopped (closed with the rest, and translating
  // nothing), as an opening that fails leaves it.
  template <std::size_t I>
  auto* Made() {
    auto& slot = std::get<I>(engines_);
    if (slot == nullptr && owner_ != nullptr && (failed_ & (1u << I)) == 0) {
      using Engine = typename std::remove_reference_t<decltype(slot)>::element_type;
      slot.reset(new Engine);
      if (slot == nullptr || !slot->OpenEngine(owner_)) failed_ |= 1u << I;
    }
    return slot.get();
  }
  template <std::size_t I>
  bool MadeAndOpen() {
    auto* engine = Made<I>();
    return engine != nullptr && (failed_ & (1u << I)) == 0;
  }
  // Gives f the engine at a direction's index (of ENRU, RUEN, ... RUFR),
  // made at its first use; false when there is no such engine.
  template <class F>
  bool WithEngineAt(int index, F&& f);
  template <class F>
  bool WithPairEngineFor(const char* direction, const char* language, F&& f);

  // The directions whose engines could not open.
  unsigned failed_ = 0;
  // The operation engine the six were opened on: they work on its record
  // and its sentence queue, so no other engine may use or close them.
  CEngine* owner_ = nullptr;
  // In the order of the directions above.
  Engines engines_;
};

}  // namespace zq
