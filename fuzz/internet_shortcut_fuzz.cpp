// The favorites' address-file reader over any bytes: an address it gives
// is never empty, fits the limit, holds no control character and comes
// from a file that has a section header.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "interface/favorites.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto address = zqwin::ReadInternetShortcut(text);
  if (!address) return 0;
  if (address->empty() || address->size() > zqwin::kMaxFavoriteAddress) std::abort();
  for (char c : *address)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
  if (address->find(':') == std::string::npos || text.find('[') == std::string_view::npos) std::abort();
  return 0;
}
