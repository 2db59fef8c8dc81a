#pragma once

// The translation pipeline of one operation: the six language-pair engines
// (ENRU, RUEN, DERU, RUDE, FRRU, RUFR) as its own members, made and opened
// together when the operation starts, closed and deleted together when it
// ends, and the direction's engine run over each sentence, which calls the
// passes in that direction's order (engine/pipeline/pair_engine.h). It
// fills in the interface the operation engine declares
// (engine/core/translation_passes.h); the facade gives one to each
// translation operation it opens, so two operations never share an engine.

#include <memory>
#include <tuple>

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

  // Creates and opens the engines in the order ENRU, RUEN, DERU, RUDE,
  // FRRU, RUFR, keeping each as soon as it exists.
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

  // The engine of one direction (E is one of the six classes); null while
  // it does not exist.
  template <class E>
  E* Engine() const {
    return std::get<std::unique_ptr<E>>(engines_).get();
  }

 private:
  // The operation engine the six were opened on: they work on its record
  // and its sentence queue, so no other engine may use or close them.
  CEngine* owner_ = nullptr;
  // In the order of the directions above.
  std::tuple<std::unique_ptr<CEnRuEngine>, std::unique_ptr<CRuEnEngine>, std::unique_ptr<CDeRuEngine>,
             std::unique_ptr<CRuDeEngine>, std::unique_ptr<CFrRuEngine>, std::unique_ptr<CRuFrEngine>>
      engines_;
};

}  // namespace zq
