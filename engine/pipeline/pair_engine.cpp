/*
 * Joins a generator, a parser and a finder into one engine per translation direction and drives
 * them over the sentence queue. Opening reads the word lists first, then opens the three parts,
 * and only a full success sets the flag that lets translation run. Each translation refreshes the
 * lists if the data folder changed, puts them in scope, then runs lookup, analysis, generation and
 * finishing in a fixed order. The single-word services enter the same list scope before they call
 * a part.
 */
#include "engine/deru/deru_parser.h"
#include "engine/enru/enru_parser.h"
#include "engine/frru/frru_parser.h"
#include "engine/pipeline/pair_engine.h"

#include <string>
#include <type_traits>

#include "common/cp_literal.h"
#include "common/misc.h"
#include "engine/core/engine.h"
#include "engine/rude/rude_parser.h"
#include "engine/ruen/ruen_parser.h"
#include "engine/rufr/rufr_parser.h"
#include "platform/message_sink.h"

using namespace zq::literals;

template <class G, class P, class F>
CPairEngine<G, P, F>::~CPairEngine() = default;

// Being noexcept, this may return null, and the new expression then yields null without running a
// constructor, so callers must test the pointer.
template <class G, class P, class F>
void* CPairEngine<G, P, F>::operator new(std::size_t size) noexcept {
  return zq_misc_malloc(static_cast<int>(size));
}

template <class G, class P, class F>
void CPairEngine<G, P, F>::operator delete(void* p) noexcept {
  zq_misc_free(p);
}

namespace {

// The letters of a language by its finder or generator.
template <class Part>
constexpr const char* LanguageLetters() {
  // The Russian parts have no test of their own and reach the last return. The finder gives the
  // source and the generator the target: CRuFinder with CEnGener makes "RUEN".
  if constexpr (std::is_same_v<Part, CEnFinder> || std::is_same_v<Part, CEnGener>) return "EN";
  if constexpr (std::is_same_v<Part, CDeFinder> || std::is_same_v<Part, CDeGener>) return "DE";
  if constexpr (std::is_same_v<Part, CFrFinder> || std::is_same_v<Part, CFrGener>) return "FR";
  return "RU";
}

}  // namespace

template <class G, class P, class F>
bool CPairEngine<G, P, F>::ReadLists(CEngine* engine) {
  const char* folder = engine->get_dics_path();
  // An empty folder name never counts as already read, so the lists are loaded again on each call
  // in that case.
  if (lists_folder_ == folder && !lists_folder_.empty()) return true;
  zq::ListSet set;
  std::string problem;
  const std::string direction = std::string(LanguageLetters<F>()) + LanguageLetters<G>();
  // Loading goes into a local set, so a failure leaves lists_ as it was.
  if (!zq::LoadDirectionLists(folder, direction.c_str(), set, &problem)) {
    // Told once for each folder that fails.
    lists_folder_ = folder;
    // With the folder already noted, the next call for it returns true at the top, without a
    // second message.
    const std::string text =
        engine->GetOperation()->MenuLanguage != 0
            ? "Списки слов нельзя использовать: "_w1251 + problem + ".\nПостройте данные заново (./setup.sh)."_w1251
            : "The word lists cannot be used: " + problem + ".\nBuild the data again (./setup.sh).";
    engine->ShowMessage(text.c_str(), platform::kMbIconStop, -1);
    return false;
  }
  lists_ = set;
  lists_folder_ = folder;
  return true;
}

template <class G, class P, class F>
short CPairEngine<G, P, F>::OpenEngine(CEngine* engine) {
  if (open_flag) CloseEngine();
  G& gener = *this;
  P& parser = *this;
  F& finder = *this;
  // Forgetting the folder forces a fresh read, even when the same folder is opened again.
  lists_ = zq::ListSet{};
  lists_folder_.clear();
  if (engine == nullptr || !ReadLists(engine)) return 0;
  if (!gener.OpenGener(engine)) return 0;
  if (!parser.OpenParser(engine)) return 0;
  if (!finder.OpenFinder(engine)) return 0;
  open_flag = 1;
  return 1;
}

template <class G, class P, class F>
void CPairEngine<G, P, F>::CloseEngine() {
  F& finder = *this;
  P& parser = *this;
  G& gener = *this;
  // The parts close in the reverse of their opening order.
  finder.CloseFinder();
  parser.CloseParser();
  gener.CloseGener();
  open_flag = 0;
}

template <class G, class P, class F>
bool CPairEngine<G, P, F>::Sifter() const {
  // Missing settings count as the sifter being off, so the full sequence runs.
  return F::settings != nullptr && F::settings->sifter != 0;
}

template <class G, class P, class F>
void CPairEngine<G, P, F>::Translate(short sentenceEnd, short mode) {
  // An engine that did not open has no sentence queue to work on.
  if (!open_flag) return;
  // The result is ignored on purpose of flow: after a failed read the sentence is still translated
  // with the earlier lists.
  ReadLists(F::engine);
  zq::ListScope scope(&lists_);
  // Through the parts, so that each pass is the part's virtual operation.
  F& finder = *this;
  P& parser = *this;
  G& gener = *this;
  finder.FindWords(mode, nullptr);
  finder.FindWordsw(mode, nullptr);
  if (!Sifter()) parser.Parse(sentenceEnd, 0);
  gener.GenerateSentence(mode);
  if (!Sifter()) {
    parser.SetRelations();
    parser.TraceStage("relations");
    gener.GenerateForms();
    parser.FixEuphony();
    parser.TraceStage("euphony");
  }
}

template <class G, class P, class F>
in_word* CPairEngine<G, P, F>::_FindWord(short mode, in_word* word, in_word** previous) {
  zq::ListScope scope(&lists_);
  F& finder = *this;
  return finder.FindWord(mode, word, previous);
}

template <class G, class P, class F>
in_word* CPairEngine<G, P, F>::_FindWordw(short mode, in_word* word, in_word** previous) {
  zq::ListScope scope(&lists_);
  F& finder = *this;
  return finder.FindWordw(mode, word, previous);
}

template <class G, class P, class F>
ParadigmResult CPairEngine<G, P, F>::_GetParadigmForms(short mode, ParadigmValue paradigm, const char* word,
                                                       short cls, GRAMINFO* gram, std::uint32_t flags,
                                                       char* out) {
  // The kernel writes its forms into the grammar record, never into `out`.
  (void)out;
  zq::ListScope scope(&lists_);
  // The test is made at compile time, so a generator without CRuParadigm need not have a matching
  // GetParadigmForms. The qualified call runs G's version directly, without virtual dispatch.
  if constexpr (std::is_base_of_v<CRuParadigm, G>) {
    return static_cast<ParadigmResult>(
        G::GetParadigmForms(mode, paradigm, word, static_cast<char>(cls), gram, flags));
  } else {
    return kNoParadigmResult;
  }
}

// The member bodies exist only here and the header declares these instantiations extern, so a new
// direction needs a line in both places.
template class CPairEngine<CRuGener, CEnRuParser, CEnFinder>;
template class CPairEngine<CEnGener, CRuEnParser, CRuFinder>;
template class CPairEngine<CRuGener, CDeRuParser, CDeFinder>;
template class CPairEngine<CDeGener, CRuDeParser, CRuFinder>;
template class CPairEngine<CRuGener, CFrRuParser, CFrFinder>;
template class CPairEngine<CFrGener, CRuFrParser, CRuFinder>;
