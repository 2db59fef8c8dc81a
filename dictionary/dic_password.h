#pragma once

// The password field of a dictionary header: 8 bytes holding a password of
// at most 8 bytes, zero-padded, each byte before the first zero shifted by
// an amount that depends on its position. The shift only keeps the
// password from being read at a glance in the file; it is no protection,
// and callers get the password back with DicPwGet.

#include <cstddef>

#include "dictionary/zqdic_api.h"

namespace zq {
inline constexpr std::size_t kDicPasswordSize = 8;
}

extern "C" {

// Clears the 8-byte field and stores the password in it, scrambled. Nothing
// happens when either pointer is null.
ZQDIC_API void DicPwSet(char* field, const char* password);
// Writes exactly the 8 unscrambled bytes of the field into out (a password
// of 8 characters has no terminator among them) and returns out; null when
// either pointer is null.
ZQDIC_API char* DicPwGet(const char* field, char* out);
// 1 when the field holds the 8 bytes of candidate (a zero-padded 8-byte
// field itself), else 0; 0 when either pointer is null.
ZQDIC_API short DicPwCmp(const char* field, const char* candidate);
}
