// The engine's two word lists held in memory: the ignore-ID buffer (words
// left untranslated) and the change buffer (spelling and replacement
// changes), and the finder services of the current direction.

#include <new>

#include "common/find_buffer.h"
#include "engine/core/engine.h"
#include "engine/core/pair_engines.h"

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

void CEngine::SetCurrentDicHandler(void* handler) {
  zq::pair_engines::SetCurrentDicHandler(op_->Language, handler);
}

void* CEngine::GetCurrentDicHandler() const { return zq::pair_engines::GetCurrentDicHandler(op_->Language); }

short CEngine::ConvertAccent(const char* word, char* result) {
  return zq::pair_engines::ConvertAccent(op_->Language, word, result);
}

std::uint32_t CEngine::GetParadigmForms(const char* language, short mode, ParadigmValue paradigm, const char* word,
                                        short cls, GRAMINFO* gram, std::uint32_t flags, char* out) {
  return zq::pair_engines::GetParadigmForms(op_->Language, language, mode, paradigm, word, cls, gram, flags, out);
}

CParadigm* CEngine::GetParadigm(const char* language) { return zq::pair_engines::GetParadigm(op_->Language, language); }
