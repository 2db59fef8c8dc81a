// The UTF-8 reader of the user's text, over any bytes: every byte is either
// part of a character written in the code page (its byte, its nearest
// letters or a numeric reference) or counted as not UTF-8 and kept; valid
// UTF-8 that the page holds comes back unchanged; a conversion in place
// never grows the text; a text read in two pieces, the cut character
// waiting for the second, reads as the whole; turning references back
// into characters never grows the text.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_coding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  {
    std::string restored(text);
    platform::RestoreWideReferences(restored);
    if (restored.size() > text.size()) std::abort();
  }
  for (int page : {1251, 1252}) {
    std::string whole;
    platform::Utf8Counts counts = platform::AppendInCodePage(whole, text, page);
    if (counts.invalid > size) std::abort();
    if (counts.invalid > 0 && counts.firstInvalid >= size) std::abort();
    if (counts.invalid == 0 && counts.replaced == 0) {
      // All of it in the page: back to UTF-8 it is the input.
      std::string back;
      platform::AppendAsUtf8(back, whole, page);
      if (back != text) std::abort();
    }
    // Two pieces, cut anywhere.
    const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
    std::string pieces;
    std::size_t pending = 0;
    platform::AppendInCodePage(pieces, text.substr(0, cut), page, platform::Unmapped::kReference, &pending);
    std::string rest(text.substr(cut - pending));
    platform::AppendInCodePage(pieces, rest, page);
    if (pieces != whole) std::abort();
    // In place.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    const std::size_t before = std::strlen(buffer.data());
    platform::Utf8ToCodePageInPlace(buffer.data(), page);
    if (std::strlen(buffer.data()) > before) std::abort();
  }
  return 0;
}
