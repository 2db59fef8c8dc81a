// The stored image of the operation and settings record, read from the
// input's bytes. A model that knows the image's text fields and address
// slots by their offsets (listed here apart from the record's field table)
// says whether the image is taken, which field refuses it, and what the
// record then holds: written again, the image comes back byte for byte but
// for the address slots, which are zero, and numbers sit at their offsets
// little-endian. A refused image leaves the record as it was.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/operation_record.h"
#include "fuzz/model_check.h"

namespace {

constexpr std::size_t kImageSize = 5491;

struct Span {
  std::size_t offset, size;
};

// The text fields, in record order: each must hold a NUL.
constexpr Span kTexts[] = {
    {0, 81},     {81, 81},    {166, 5},    {171, 5},    {300, 260},  {560, 260},  {820, 260},  {1080, 260},
    {1340, 260}, {1600, 260}, {1861, 260}, {2121, 260}, {2381, 260}, {2641, 260}, {2901, 260}, {3161, 260},
    {3421, 260}, {3681, 260}, {3941, 260}, {4201, 260}, {4546, 16},  {5166, 65},  {5231, 65},  {5296, 3},
    {5299, 3},   {5302, 3},   {5305, 3},   {5396, 80},  {5484, 5},
};

// The address slots, written as zero.
constexpr std::size_t kAddressSlots[] = {244, 252, 256, 272, 276, 280, 284};

std::uint64_t Le(const std::vector<unsigned char>& image, std::size_t at, int width) {
  std::uint64_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = v << 8 | image[at + i];
  return v;
}

// The pointers of a record, which no image may change.
std::array<const void*, 7> Pointers(const tag_OperationMessage& r) {
  return {r.Buffer, r.StrIn, r.StrOut, r.InFileName, r.OutFileName, r.Formatting, r.FormattingIn};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int shape = input.ConsumeIntegralInRange<int>(0, 3);
  const std::size_t unterminated = input.ConsumeIntegralInRange<std::size_t>(0, std::size(kTexts));
  const std::size_t length = input.ConsumeIntegralInRange<std::size_t>(kImageSize - 3, kImageSize + 3);
  const std::vector<unsigned char> bytes = input.ConsumeRemainingBytes<unsigned char>();

  // The input as it is, or spread over a whole image with the text fields
  // terminated (all but one, maybe).
  std::vector<unsigned char> image = bytes;
  if (shape != 0 && !bytes.empty()) {
    image.resize(length);
    for (std::size_t i = bytes.size(); i < length; ++i) image[i] = bytes[i % bytes.size()];
    if (shape != 1) {
      for (std::size_t k = 0; k < std::size(kTexts); ++k) {
        const Span& t = kTexts[k];
        if (t.offset + t.size > image.size()) continue;
        if (k == unterminated) {
          std::memset(image.data() + t.offset, 'x', t.size);
        } else if (std::memchr(image.data() + t.offset, 0, t.size) == nullptr) {
          image[t.offset + bytes[k % bytes.size()] % t.size] = 0;
        }
      }
    }
  }

  // A record with settings and pointers of its own.
  static char buffer[] = "client text";
  tag_OperationMessage record;
  record.SetFieldDefaults();
  record.SetInLanguageId(1049);
  record.Buffer = buffer;
  record.StrIn = buffer + 1;
  record.InFileName = record.inpath;
  record.OutFileName = record.outpath;
  const tag_OperationMessage before = record;
  const auto pointers = Pointers(record);  // a copy points into itself, not into the record

  std::size_t firstBad = std::size(kTexts);
  if (image.size() >= kImageSize)
    for (std::size_t k = 0; k < std::size(kTexts) && firstBad == std::size(kTexts); ++k)
      if (std::memchr(image.data() + kTexts[k].offset, 0, kTexts[k].size) == nullptr) firstBad = k;

  int bad = 12345;
  const zq::OperationImageError result = zq::ReadOperationImage(record, image.data(), image.size(), &bad);
  const std::string about = "image of " + std::to_string(image.size()) + " bytes, shape " + std::to_string(shape);
  ZQ_FUZZ_CHECK(Pointers(record) == pointers && record.InFileName == record.inpath,
                about + ": the record's pointers changed");
  if (image.size() < kImageSize) {
    ZQ_FUZZ_CHECK(result == zq::OperationImageError::TooShort && bad == -1, about + ": a short image was taken");
  } else if (firstBad < std::size(kTexts)) {
    ZQ_FUZZ_CHECK(result == zq::OperationImageError::UnterminatedText && bad >= 0 &&
                      bad < static_cast<int>(zq::kOperationFieldCount) &&
                      zq::kOperationFields[bad].offset == kTexts[firstBad].offset,
                  about + ": the field at " + std::to_string(kTexts[firstBad].offset) + " should refuse it, got " +
                      std::to_string(bad));
  } else {
    ZQ_FUZZ_CHECK(result == zq::OperationImageError::None && bad == -1, about + ": a sound image was refused");
  }
  if (result != zq::OperationImageError::None) {
    ZQ_FUZZ_CHECK(zq::FirstStoredFieldDifference(record, before) == -1, about + ": a refused image changed the record");
    return 0;
  }

  // Written again: the same bytes, the address slots zero.
  std::vector<unsigned char> want(image.begin(), image.begin() + kImageSize);
  for (std::size_t slot : kAddressSlots) std::memset(want.data() + slot, 0, 4);
  const auto again = zq::OperationImage(record);
  ZQ_FUZZ_CHECK(std::equal(want.begin(), want.end(), again.begin()), about + ": the image did not come back");
  unsigned char small[kImageSize - 1];
  ZQ_FUZZ_CHECK(zq::WriteOperationImage(record, small, sizeof small) == zq::OperationImageError::TooShort,
                about + ": an image written into too small a buffer");

  // Numbers at their offsets, little-endian.
  ZQ_FUZZ_CHECK(record.InLanguageId == Le(want, 162, 2) && record.CurrentStartChar == Le(want, 224, 4) &&
                    static_cast<std::uint32_t>(record.BufferLen) == Le(want, 248, 4) &&
                    static_cast<std::uint16_t>(record.r_margin) == Le(want, 4500, 2) &&
                    static_cast<std::uint32_t>(record.range_p_begin) == Le(want, 4562, 4) &&
                    std::bit_cast<std::uint64_t>(record.done_ratio) == Le(want, 5326, 8) &&
                    std::bit_cast<std::uint32_t>(record.per1000) == Le(want, 5392, 4) &&
                    static_cast<unsigned char>(record.inmode) == want[1860] &&
                    static_cast<std::uint16_t>(record.BiMixture) == Le(want, 5489, 2) &&
                    std::memcmp(record.smod_str, want.data() + 5396, 80) == 0 &&
                    std::memcmp(record.labels_no_from_ru, want.data() + 5020, 144) == 0,
                about + ": a field does not hold its bytes");

  // A copy stores alike, its own file-name pointers into itself.
  const tag_OperationMessage copy = record;
  ZQ_FUZZ_CHECK(zq::FirstStoredFieldDifference(copy, record) == -1 && copy.InFileName == copy.inpath &&
                    copy.StrIn == record.StrIn,
                about + ": a copy of the record");
  return 0;
}
