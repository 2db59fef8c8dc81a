// The favorites' address-file reader over any bytes: an address it gives
// is never empty, fits the limit, holds no control character, has one of
// the schemes a favorite may have, and stands in the text as the value of
// a URL key after an InternetShortcut section header (case aside).

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/model_check.h"
#include "interface/favorites.h"

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Whether a section header naming InternetShortcut stands before `end`.
bool HeaderBefore(const std::string& low, std::size_t end) {
  for (std::size_t h = low.find("internetshortcut"); h != std::string::npos && h < end;
       h = low.find("internetshortcut", h + 1)) {
    const std::size_t nl = low.rfind('\n', h);
    const std::size_t open = low.find('[', nl == std::string::npos ? 0 : nl + 1);
    if (open != std::string::npos && open < h) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto address = zqwin::ReadInternetShortcut(text);
  if (!address) return 0;
  const std::string detail = zq_fuzz::Printable(text);
  ZQ_FUZZ_CHECK(!address->empty() && address->size() <= zqwin::kMaxFavoriteAddress, detail);
  for (char c : *address) ZQ_FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, detail);
  const std::string scheme = Lower(address->substr(0, address->find(':')));
  ZQ_FUZZ_CHECK(address->find(':') != std::string::npos &&
                    (scheme == "http" || scheme == "https" || scheme == "ftp" || scheme == "file"),
                detail);
  // The address is a value in the text, after a section header of the
  // right name, on a line whose key is URL (the same text may stand
  // earlier as another value: any of its places will do). A key's trailing
  // carriage returns are line-end space, as at the end of a line.
  const std::string low = Lower(text);
  auto trim = [](std::string k) {
    while (!k.empty() && (k.front() == ' ' || k.front() == '\t')) k.erase(0, 1);
    while (!k.empty() && (k.back() == ' ' || k.back() == '\t' || k.back() == '\r')) k.pop_back();
    return k;
  };
  bool found = false;
  for (std::size_t at = text.find(*address); at != std::string_view::npos && !found; at = text.find(*address, at + 1)) {
    const std::size_t nl = low.rfind('\n', at);
    const std::size_t lineStart = nl == std::string::npos ? 0 : nl + 1;
    const std::size_t eq = low.find('=', lineStart);
    found = HeaderBefore(low, lineStart) && eq != std::string::npos && eq < at &&
            trim(low.substr(lineStart, eq - lineStart)) == "url";
  }
  ZQ_FUZZ_CHECK(found, detail);
  return 0;
}
