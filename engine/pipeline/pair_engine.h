#pragma once

// A language-pair engine: for one translation direction, the generator of
// the target language, the parser of the direction and the finder of the
// source language joined in one object, opened and closed together. It
// translates the word queue of one sentence by running their passes in a
// fixed order, and hands two single-word services on to its finder and
// generator.
//
// The six engines differ only in their three parts, so one template joins
// them; the six names below are the classes the rest of the system uses.
// An engine adds no virtual operation of its own: its destructor overrides
// those of all three parts, so deleting it through any part destroys it
// whole. It is made on the common heap, so that running out of memory while
// the pipeline makes the six is an ordinary failure of the open.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "common/graminfo.h"
#include "common/in_word.h"
#include "engine/core/engine_api.h"
#include "engine/core/translation_passes.h"
#include "engine/core/word_lists.h"
#include "engine/deru/deru_parser.h"
#include "engine/enru/enru_parser.h"
#include "engine/frru/frru_parser.h"
#include "engine/generation/generator_base.h"
#include "engine/lookup/finder_base.h"
#include "engine/rude/rude_parser.h"
#include "engine/ruen/ruen_parser.h"
#include "engine/rufr/rufr_parser.h"
#include "engine/rules/parser_base.h"
#include "kernel/paradigm.h"

class CEngine;

template <class Gener, class Parser, class Finder>
class ZQENGINE_API CPairEngine : public Gener, public Parser, public Finder {
 public:
  CPairEngine() = default;
  ~CPairEngine() override;

  // Reads the word lists of the direction's two languages from the
  // engine's data folder, then opens the generator, the parser and the
  // finder in that order; 1 when all three are open. Lists that cannot be
  // used are told of (naming the file) and fail the open. A failure stops
  // at the failing part: the parts opened before it stay open until
  // CloseEngine. An open engine is closed first.
  short OpenEngine(CEngine* engine);
  // Closes the finder, the parser and the generator, whatever was opened.
  void CloseEngine();
  // Runs the passes over the engine's sentence queue: lookup, word
  // combinations, analysis and transfer, choice of translations, relations,
  // target forms, the finishing pass; with the `sifter` setting on, only
  // lookup and the choice of translations. Nothing on a closed engine.
  void Translate(short sentenceEnd, short mode);

  // One word of the queue looked up by the finder; the element with which a
  // walk goes on.
  in_word* _FindWord(short mode, in_word* word, in_word** previous);
  // The same with the word-combination lookup.
  in_word* _FindWordw(short mode, in_word* word, in_word** previous);
  // The forms of a Russian word from the kernel, for the engines into
  // Russian; kNoParadigmResult from the engines out of Russian.
  ParadigmResult _GetParadigmForms(short mode, ParadigmValue paradigm, const char* word, short cls,
                                   GRAMINFO* gram, std::uint32_t flags, char* out);

  short IsEngineOpen() const { return open_flag; }

  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* p) noexcept;

 private:
  // Read before each pass that it can skip: a pass may change the setting.
  bool Sifter() const;
  // The lists of the engine's data folder, read again when the folder
  // changed since they were read; false with a message when they cannot
  // be (the lists read before stay in use).
  bool ReadLists(CEngine* engine);

  short open_flag = 0;  // 1 while open
  // The word lists the passes consult while the engine works (ListScope),
  // and the folder they were read from.
  zq::ListSet lists_;
  std::string lists_folder_;
};

using CEnRuEngine = CPairEngine<CRuGener, CEnRuParser, CEnFinder>;
using CRuEnEngine = CPairEngine<CEnGener, CRuEnParser, CRuFinder>;
using CDeRuEngine = CPairEngine<CRuGener, CDeRuParser, CDeFinder>;
using CRuDeEngine = CPairEngine<CDeGener, CRuDeParser, CRuFinder>;
using CFrRuEngine = CPairEngine<CRuGener, CFrRuParser, CFrFinder>;
using CRuFrEngine = CPairEngine<CFrGener, CRuFrParser, CRuFinder>;

extern template class CPairEngine<CRuGener, CEnRuParser, CEnFinder>;
extern template class CPairEngine<CEnGener, CRuEnParser, CRuFinder>;
extern template class CPairEngine<CRuGener, CDeRuParser, CDeFinder>;
extern template class CPairEngine<CDeGener, CRuDeParser, CRuFinder>;
extern template class CPairEngine<CRuGener, CFrRuParser, CFrFinder>;
extern template class CPairEngine<CFrGener, CRuFrParser, CRuFinder>;
