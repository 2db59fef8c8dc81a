#pragma once

// The sentence lexer: where a sentence ends in a piece of text, and how a
// sentence is cut into a word queue (the members are CEngine::FindSentenceEnd,
// CEngine::SentenceLexer and CEngine::LexWord, in sentence_lexer.cpp).

#include <cstddef>

#include "engine/core/engine_api.h"

namespace zq {

// Bytes of the lexer's work copy of a word part and of its join buffer.
inline constexpr std::size_t kLexWorkSize = 256;
// A word part too long to classify is kept in glued pieces of this many
// characters (the most a word record's text holds).
inline constexpr std::size_t kLexPieceMax = 79;
// Control characters kept beside a word: at most this many before or after.
inline constexpr int kLexCtlMax = 3;
// The end mark of a sentence fits a buffer of this many bytes.
inline constexpr std::size_t kSentenceMarkerSize = 16;
// Offsets within a sentence are 16-bit: text beyond this is not lexed.
inline constexpr std::size_t kLexTextMax = 0x7FFF - kLexWorkSize;

// What the lexer carries from token to token and from line to line.
struct LexerState {
  char pending_ctl[kLexCtlMax + 1] = {};  // control characters waiting for the next record
  char join[kLexWorkSize] = {};           // first part of a word hyphenated at a line end
  std::size_t join_len = 0;
  short join_pos = 0;                     // position of that first part
  bool join_pending = false;
  char work[kLexWorkSize] = {};           // work copy of the word part being classified
};

// Whether a word (len bytes, no period) is one of the abbreviations that do
// not end a sentence; ASCII letters compare without regard to case.
ZQENGINE_API bool IsAbbreviationWord(const char* word, std::size_t len);

}  // namespace zq
