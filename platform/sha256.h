#pragma once

// SHA-256, the sum set-up records beside each compiled file it builds (in
// the format of sha256sum), worked out again by the readers that check a
// file against its record.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform_api.h"

namespace platform {

class PLATFORM_API Sha256 {
 public:
  using Digest = std::array<std::uint8_t, 32>;

  Sha256();
  void Update(const void* data, std::size_t size);
  Digest Finish();

  // The digest of a text, and its 64 small hexadecimal digits.
  static Digest Of(std::string_view bytes);
  static std::string Hex(const Digest& digest);

 private:
  void Block(const std::uint8_t* block);

  std::uint32_t state_[8];
  std::uint8_t pending_[64];
  std::size_t pending_size_ = 0;
  std::uint64_t total_ = 0;
};

// The small hexadecimal digest a sum file records for `name`: its first
// line is 64 hexadecimal digits, two blanks (or a blank and '*', as
// sha256sum writes them) and the name. Empty when the text is no such line
// or names another file.
PLATFORM_API std::string RecordedSha256(std::string_view sumFile, std::string_view name);

// The digest of the first `size` bytes of the open file `fd`, read from
// its start in large pieces; false when it cannot be read whole.
PLATFORM_API bool Sha256OfFile(int fd, std::uint64_t size, Sha256::Digest& digest);

}  // namespace platform
