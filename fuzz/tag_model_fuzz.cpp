// The part-of-speech model is a file in the dictionary folder that anyone
// may replace or damage. Any bytes must read without fault: refused with a
// line and a message, or read into a model whose choices stay within the
// readings asked about and whose probabilities add up. The input is read
// as it is and, when its last line is an end line, once more with the sum
// of the bytes before that line put on it, so that the lines behind the
// sum check are reached as often as damaged sums are refused.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/rules/tag_model.h"

namespace {

void Check(const std::uint8_t* data, std::size_t size);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check(data, size);
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  const std::size_t end = raw.rfind("end ");
  if (end == std::string_view::npos || (end > 0 && raw[end - 1] != '\n') || raw.empty() || raw.back() != '\n' ||
      raw.find('\n', end) != size - 1)
    return 0;
  char sum[24];
  std::snprintf(sum, sizeof sum, " %016llx\n", static_cast<unsigned long long>(zq::TagModel::Sum(raw.substr(0, end))));
  std::string sealed(raw.substr(0, size - 1));
  sealed += sum;
  Check(reinterpret_cast<const std::uint8_t*>(sealed.data()), sealed.size());
  return 0;
}

namespace {

void Check(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zq::TagModel m;
  const zq::TagModelStatus s = m.Read(bytes);
  if (s.ok() == m.Empty()) std::abort();
  if (!s.ok()) {
    if (s.message.empty() || s.line < 0) std::abort();
    return;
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
}

}  // namespace
