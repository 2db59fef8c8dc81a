// The pass-file readers over arbitrary bytes. The first byte chooses the
// form: the binary reader (the rest as a ".dat" image, read from memory and
// through LoadPassFile from a file) or the text parser. Whatever a reader
// accepts is written back with WritePassFile and read again, and must come
// back case for case; a binary image that is refused must be one that a
// model of the layout also finds short or inconsistent.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/rules/pass_file.h"
#include "fuzz/model_check.h"

namespace {

using zq_fuzz::Printable;

// Whether the layout holds a whole pass: ID, CR LF, count, and that many
// cases with their lengths inside the image.
bool ModelAccepts(const std::string& image) {
  std::size_t crlf = image.find("\r\n");
  if (crlf == std::string::npos) return false;
  std::size_t p = crlf + 2;
  auto number = [&](std::size_t width, std::uint64_t& v) {
    if (image.size() - p < width) return false;
    v = 0;
    for (std::size_t i = 0; i < width; ++i) v |= std::uint64_t(static_cast<unsigned char>(image[p + i])) << (8 * i);
    p += width;
    return true;
  };
  std::uint64_t count = 0;
  if (!number(4, count)) return false;
  for (std::uint64_t k = 0; k < count; ++k) {
    for (int s = 0; s < 2; ++s) {
      std::uint64_t length = 0;
      if (!number(4, length) || image.size() - p < length) return false;
      p += length;
    }
    std::uint64_t v = 0;
    if (!number(2, v) || !number(2, v) || !number(2, v)) return false;
  }
  return true;
}

void ExpectSame(const CPass& a, const CPass& b, const std::string& input) {
  ZQ_FUZZ_CHECK(std::strcmp(a.GetID(), b.GetID()) == 0, Printable(input));
  ZQ_FUZZ_CHECK(a.GetSize() == b.GetSize(), Printable(input));
  for (int i = 0; i < a.GetSize(); ++i) {
    const CPassCase* x = a.GetAt(i);
    const CPassCase* y = b.GetAt(i);
    ZQ_FUZZ_CHECK(x->GetInStr().GetLength() == y->GetInStr().GetLength() &&
                      std::memcmp(x->GetInStr(), y->GetInStr(), x->GetInStr().GetLength()) == 0,
                  Printable(input));
    ZQ_FUZZ_CHECK(x->GetOutStr().GetLength() == y->GetOutStr().GetLength() &&
                      std::memcmp(x->GetOutStr(), y->GetOutStr(), x->GetOutStr().GetLength()) == 0,
                  Printable(input));
    ZQ_FUZZ_CHECK(x->GetCase() == y->GetCase() && x->GetNextStep() == y->GetNextStep() &&
                      x->GetNextAction() == y->GetNextAction(),
                  Printable(input));
  }
}

// Writes the pass and loads it back from the binary file.
void RoundTrip(const CPass& pass, const std::string& input) {
  const std::string name = zq_fuzz::WorkDir() / "pass.dat";
  CPass& writable = const_cast<CPass&>(pass);
  ZQ_FUZZ_CHECK(WritePassFile(name.c_str(), &writable) == 1, Printable(input));
  CPass back;
  ZQ_FUZZ_CHECK(LoadPassFile(name.c_str(), &back) == 1, Printable(input));
  ExpectSame(pass, back, input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string body = input.substr(1);
  if (data[0] & 1) {
    CPass pass;
    short r = ReadPassData(body.data(), body.size(), &pass);
    ZQ_FUZZ_CHECK(r == (ModelAccepts(body) ? 1 : 0), Printable(input));
    if (r == 1) {
      // The ID ends at the first CR LF, so it has none of its own: the
      // image read is the image written.
      RoundTrip(pass, input);
    }
  } else {
    // The text form: a C text, cut at the first NUL.
    CPass pass;
    ParsePassText(body.c_str(), &pass);
    for (int i = 0; i < pass.GetSize(); ++i) ZQ_FUZZ_CHECK(!pass.GetAt(i)->GetInStr().IsEmpty(), Printable(input));
    if (std::strstr(pass.GetID(), "\r\n") == nullptr) RoundTrip(pass, input);
  }
  return 0;
}
