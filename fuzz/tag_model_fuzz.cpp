// The part-of-speech model is a file in the dictionary folder that anyone
// may replace or damage. Any bytes must read without fault: refused with a
// line and a message, or read into a model whose choices stay within the
// readings asked about and whose probabilities add up.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/rules/tag_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zq::TagModel m;
  const zq::TagModelStatus s = m.Read(bytes);
  if (s.ok() == m.Empty()) std::abort();
  if (!s.ok()) {
    if (s.message.empty() || s.line < 0) std::abort();
    return 0;
  }
  // Ask about words of the file itself, between neighbours taken from it.
  const auto byteAt = [&](std::size_t i) { return i < size ? data[i] : static_cast<std::uint8_t>('*'); };
  const unsigned char context[zq::TagModel::kFeatureCount] = {byteAt(0), byteAt(size / 2), byteAt(size - 1), '*'};
  std::size_t at = 0;
  while (at < size) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = size;
    const std::string_view line = bytes.substr(at, end - at);
    at = end + 1;
    if (line.substr(0, 5) != "word ") continue;
    const std::string_view word = line.substr(5, line.find(' ', 5) - 5);
    for (char own : {'N', 'V', 'A'})
      for (unsigned readings = 1; readings < 8; ++readings) {
        const char chosen = m.Choose(word, own, readings, context);
        if (chosen != 0 && (chosen == own || (readings & (1u << zq::TagModel::TagIndex(chosen))) == 0)) std::abort();
        double p[zq::TagModel::kTagCount];
        m.Posterior(word, own, readings, context, p);
        double sum = 0;
        for (int t = 0; t < zq::TagModel::kTagCount; ++t) {
          if (!(p[t] >= 0 && p[t] <= 1) || ((readings & (1u << t)) == 0 && p[t] != 0)) std::abort();
          sum += p[t];
        }
        if (std::fabs(sum - 1) > 1e-6) std::abort();
      }
  }
  return 0;
}
