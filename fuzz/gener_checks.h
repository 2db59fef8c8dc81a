#pragma once

// What the generator fuzz targets share: a check that stops the run where
// the generator breaks a rule (libFuzzer keeps the input), the check of one
// generated word's texts, and a little-endian word taken from the input.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/in_word.h"
#include "common/word_queue.h"

namespace zq_fuzz {

inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// The translation and prefix texts end inside their buffers, and so does
// the chosen translation where it points into the buffer.
inline void CheckGeneratedWord(const in_word* w) {
  Check(strnlen(w->tran_buf, kTranBufSize) < static_cast<std::size_t>(kTranBufSize));
  Check(strnlen(w->prefix_tran, sizeof w->prefix_tran) < sizeof w->prefix_tran);
  if (w->tran != nullptr && w->tran >= w->tran_buf && w->tran < w->tran_buf + kTranBufSize)
    Check(strnlen(w->tran, static_cast<std::size_t>(w->tran_buf + kTranBufSize - w->tran)) <
          static_cast<std::size_t>(w->tran_buf + kTranBufSize - w->tran));
}

inline std::uint32_t Word32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace zq_fuzz
