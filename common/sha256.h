#pragma once

// SHA-256 of a block of bytes, for the data files whose sum set-up records
// beside them (`name.sha256`, in the form sha256sum writes): a reader
// compares the file it read with the recorded sum before it trusts it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/zqcommon_api.h"

namespace zq {

using Sha256Digest = std::array<std::uint8_t, 32>;

ZQCOMMON_API Sha256Digest Sha256(std::string_view bytes);
// The digest in 64 lowercase hexadecimal digits.
ZQCOMMON_API std::string Sha256Hex(std::string_view bytes);
// The digest a sum file records for `name`: its first line is 64
// hexadecimal digits, two blanks (or a blank and '*') and the name. Empty
// when the text is no such line or names another file.
ZQCOMMON_API std::string RecordedSha256(std::string_view sumFile, std::string_view name);

}  // namespace zq
