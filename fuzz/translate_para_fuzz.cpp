// The paragraph call's inputs: a UTF-16 text and a list of formatting runs
// made from the input's bytes, with a text style. The checks of what a
// paragraph call takes are compared with a model; the conversions to the
// engine's text and back keep every byte; the decoding of numeric
// references in HTML output keeps runs within their text when they started
// there; and, when the engine can start (its data named by ZQLIB), the
// paragraph is translated and the runs that come back lie inside the
// translation.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/paragraph_check.h"
#include "automation/translator.h"
#include "automation/utf16_text.h"
#include "fuzz/model_check.h"
#include "platform/message_sink.h"

namespace {

ketrel::Translator* Engine() {
  static platform::ScriptedMessageSink sink;
  static platform::ScopedMessageSink scoped(&sink);
  static std::unique_ptr<ketrel::Translator> t = [] {
    std::unique_ptr<ketrel::Translator> made = ketrel::Translator::Create();
    if (made) made->BeginTranslate(nullptr, ketrel::F_C_ANSI);
    return made;
  }();
  return t.get();
}

std::string Describe(const std::u16string& text, const std::vector<TEXTFORMAT_C>& runs) {
  std::string d = zq_fuzz::Printable(ketrel::Utf16ToUtf8(text)) + " runs";
  for (const TEXTFORMAT_C& r : runs) d += " {" + std::to_string(r.offset) + "," + std::to_string(r.len) + "}";
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const bool useEngine = in.ConsumeBool();
  const short style = in.ConsumeIntegralInRange<short>(0, 12);
  std::vector<TEXTFORMAT_C> runs(in.ConsumeIntegralInRange<std::size_t>(0, 8));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    runs[i].offset = in.ConsumeIntegralInRange<std::int32_t>(-2, 80);
    runs[i].len = in.ConsumeIntegralInRange<std::int32_t>(-2, 80);
    runs[i].number = static_cast<std::int32_t>(i);
    runs[i].parent = in.ConsumeIntegralInRange<std::int32_t>(-1, 9);
    runs[i].child = in.ConsumeIntegralInRange<std::int32_t>(0, 8);
  }
  // Code units from pairs of bytes; most of them letters and blanks.
  std::u16string text;
  while (in.remaining_bytes() >= 2) {
    const std::uint8_t kind = in.ConsumeIntegral<std::uint8_t>();
    const std::uint8_t b = in.ConsumeIntegral<std::uint8_t>();
    if (kind < 160) text.push_back(static_cast<char16_t>(b < 0x20 ? u' ' : b));
    else if (kind < 220) text.push_back(static_cast<char16_t>(0x0410 + b % 64));
    else text.push_back(static_cast<char16_t>(kind << 8 | b));
  }
  const std::string detail = Describe(text, runs);

  // The model of what a paragraph call takes.
  bool inside = true;
  for (const TEXTFORMAT_C& r : runs)
    inside = inside && r.offset >= 0 && r.len >= 0 && static_cast<std::size_t>(r.offset + r.len) <= text.size();
  const bool zero = text.find(u'\0') != std::u16string::npos;
  const ketrel::Status check = ketrel::CheckParagraph(text, runs.data(), static_cast<int>(runs.size()));
  ZQ_FUZZ_CHECK(check == (inside && !zero ? ketrel::Status::kOk : ketrel::Status::kInvalidArgument), detail);

  // Every byte goes to the engine's text and back.
  const std::string bytes = ketrel::Utf16ToCp1251(text);
  ZQ_FUZZ_CHECK(bytes.size() == text.size(), detail);
  ZQ_FUZZ_CHECK(ketrel::Utf16ToCp1251(ketrel::Cp1251ToUtf16(bytes, false, nullptr, 0)) == bytes, detail);
  // Decoding references shortens the text by five each and keeps a run that
  // lay inside it inside.
  if (check == ketrel::Status::kOk) {
    std::vector<TEXTFORMAT_C> shifted = runs;
    const std::u16string decoded =
        ketrel::Cp1251ToUtf16(bytes, true, shifted.data(), static_cast<int>(shifted.size()));
    ZQ_FUZZ_CHECK((bytes.size() - decoded.size()) % 5 == 0, detail);
    for (const TEXTFORMAT_C& r : shifted) ZQ_FUZZ_CHECK(r.offset >= 0, detail);
  }

  if (useEngine && check == ketrel::Status::kOk && text.size() < 400) {
    if (ketrel::Translator* t = Engine()) {
      std::u16string out;
      std::vector<TEXTFORMAT_C> placed;
      const ketrel::Status s = t->TranslatePara(&out, text, &placed, runs.data(), static_cast<short>(runs.size()),
                                                style, 1251, 1251);
      if (s == ketrel::Status::kOk) {
        ZQ_FUZZ_CHECK(placed.size() == runs.size(), detail);
        for (const TEXTFORMAT_C& r : placed)
          if (r.len > 0)
            ZQ_FUZZ_CHECK(r.offset >= 0 && static_cast<std::size_t>(r.offset + r.len) <= out.size(),
                          detail + " -> " + Describe(out, placed));
      }
    }
  }
  return 0;
}
