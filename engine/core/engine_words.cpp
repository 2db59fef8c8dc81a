// The engine's two word lists held in memory: the ignore-ID buffer (words
// left untranslated) and the change buffer (spelling and replacement
// changes), its translation passes, and the finder services of the current
// direction.

#include <new>

#include "common/find_buffer.h"
#include "engine/core/engine.h"

namespace {
constexpr short kIgnoreBufferKind = 0;
constexpr short kChangeBufferKind = 1;
// FindWordInBuffer's mode for a word that stands as a whole line.
constexpr short kWholeLine = 0;
}  // namespace

short CEngine::CreateWordBuffers() {
  if (ignoreBuffer_ == nullptr) ignoreBuffer_ = new (std::nothrow) CFindBuffer(kIgnoreBufferKind);
  if (changeBuffer_ == nullptr) changeBuffer_ = new (std::nothrow) CFindBuffer(kChangeBufferKind);
  return ignoreBuffer_ != nullptr && changeBuffer_ != nullptr ? 1 : 0;
}

void CEngine::DeleteWordBuffers() {
  delete ignoreBuffer_;
  delete changeBuffer_;
  delete thirdBuffer_;
  ignoreBuffer_ = changeBuffer_ = thirdBuffer_ = nullptr;
}

short CEngine::IsIgnoredWord(const char* word) const {
  if (word == nullptr || word[0] == '\0' || ignoreBuffer_ == nullptr) return 0;
  // An empty or never-allocated list finds nothing.
  return ignoreBuffer_->Find(word, kWholeLine) != nullptr ? 1 : 0;
}

void CEngine::SetPasses(std::unique_ptr<zq::TranslationPasses> passes) {
  if (passes_ != nullptr) passes_->Close();
  passes_ = std::move(passes);
}

void CEngine::SetCurrentDicHandler(void* handler) {
  if (passes_ != nullptr) passes_->SetCurrentDicHandler(op_->Language, handler);
}

void* CEngine::GetCurrentDicHandler() const {
  return passes_ != nullptr ? passes_->GetCurrentDicHandler(op_->Language) : nullptr;
}

short CEngine::ConvertAccent(const char* word, char* result) {
  return passes_ != nullptr ? passes_->ConvertAccent(op_->Language, word, result) : -1;
}

std::uint32_t CEngine::GetParadigmForms(const char* language, short mode, ParadigmValue paradigm, const char* word,
                                        short cls, GRAMINFO* gram, std::uint32_t flags, char* out) {
  if (passes_ == nullptr) return kNoParadigmResult;
  return passes_->GetParadigmForms(op_->Language, language, mode, paradigm, word, cls, gram, flags, out);
}

CParadigm* CEngine::GetParadigm(const char* language) {
  return passes_ != nullptr ? passes_->GetParadigm(op_->Language, language) : nullptr;
}
