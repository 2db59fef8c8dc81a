#pragma once

// What a translation operation asks of its passes. The passes (lookup,
// analysis and transfer, choice, relations, generation) and the pipeline
// that runs them in the order of each direction live in the layers above
// this one; the operation engine knows them only through this interface.
// Each operation holds an object of its own (CEngine::SetPasses): two
// operations on two threads share no pass state. What they do share (the
// mapped dictionary files, the Russian morphology data, the compiled rule
// programs and table indexes) is only read once made, or made under a lock.

#include <cstdint>

#include "common/graminfo.h"
#include "engine/core/engine_api.h"
#include "kernel/paradigm.h"

class CEngine;

// The result of a paradigm query handed on to the kernel: a count or a
// paradigm value, kNoParadigmResult when there is none.
using ParadigmResult = std::uint32_t;
inline constexpr ParadigmResult kNoParadigmResult = 0xFFFFFFFFu;

namespace zq {

// Whether the direction (four letters, any case) is one of the six pairs:
// ENRU, RUEN, DERU, RUDE, FRRU, RUFR.
ZQENGINE_API bool IsPairDirection(const char* direction);

class ZQENGINE_API TranslationPasses {
 public:
  TranslationPasses() = default;
  TranslationPasses(const TranslationPasses&) = delete;
  TranslationPasses& operator=(const TranslationPasses&) = delete;
  virtual ~TranslationPasses();

  // Makes and opens the passes of every direction on a translation engine;
  // 1 when all are open, 0 at the first failure (what was made stays for
  // Close). A dictionary operation gets none and 1. The passes belong to
  // the engine they were opened for: opening them for another engine while
  // they are open gives 0.
  virtual short Open(CEngine* engine) = 0;
  // Closes and deletes whatever Open made; harmless when nothing is open.
  virtual void Close() = 0;

  // Runs the passes of the direction over the engine's sentence queue;
  // false (nothing done) when the direction has none open.
  virtual bool Translate(const char* direction, short sentenceEnd, short mode) = 0;

  // The finder services of the direction. The handler calls give 0 and do
  // nothing for a direction without an open finder; ConvertAccent then
  // gives -1 and leaves the result as it was.
  virtual void SetCurrentDicHandler(const char* direction, void* handler) = 0;
  virtual void* GetCurrentDicHandler(const char* direction) = 0;
  virtual short ConvertAccent(const char* direction, const char* word, char* result) = 0;

  // The paradigm services of the grammar pages. A language whose name
  // begins with "RU" (any case) is served by the passes into Russian of the
  // direction's pair, any other by those out of Russian.
  //
  // GetParadigmForms: the kernel's forms of a Russian word; kNoParadigmResult
  // when the direction is none of the six, its passes are not open, or
  // they generate no Russian.
  virtual ParadigmResult GetParadigmForms(const char* direction, const char* language, short mode,
                                          ParadigmValue paradigm, const char* word, short cls, GRAMINFO* gram,
                                          std::uint32_t flags, char* out) = 0;
  // GetParadigm: for Russian, the Russian paradigm object of the generator
  // into Russian; for another language, the English paradigm object of the
  // generator out of Russian in the English pair; null in every other case.
  virtual CParadigm* GetParadigm(const char* direction, const char* language) = 0;
};

}  // namespace zq
