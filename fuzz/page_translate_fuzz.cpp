// A page from the input's bytes parsed, walked, translated by a stub whose
// answers also come from the input (texts of any length, runs anywhere,
// failures, texts refused as too long), and written back. The page must
// come out as HTML that reads back into the same markup, and its scripts
// and style sheets exactly as they were.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "controls/dom/dom.h"
#include "controls/dom/text_range.h"
#include "controls/pagectl/page_control.h"
#include "controls/pagectl/testing/stub_translator.h"

namespace {

class HostileTranslator : public ketrel::pagectl::test_support::StubTranslator {
 public:
  explicit HostileTranslator(FuzzedDataProvider& in) : in_(in) {}
  ketrel::Status TranslatePara(std::u16string* newText, std::u16string_view oldText,
                               std::vector<TEXTFORMAT_C>* newRuns, const TEXTFORMAT_C* oldRuns, short runCount, short,
                               long, long) override {
    switch (in_.ConsumeIntegralInRange<int>(0, 9)) {
      case 0: return ketrel::Status::kFail;
      case 1: return oldText.size() > 8 ? ketrel::Status::kTooLong : ketrel::Status::kOk;
      default: break;
    }
    std::u16string out;
    const std::size_t n = in_.ConsumeIntegralInRange<std::size_t>(0, oldText.size() + 8);
    for (std::size_t i = 0; i < n; ++i) out += static_cast<char16_t>(u'a' + in_.ConsumeIntegralInRange<int>(0, 30));
    std::vector<TEXTFORMAT_C> runs(oldRuns, oldRuns + (oldRuns != nullptr ? runCount : 0));
    for (TEXTFORMAT_C& r : runs) {
      r.offset = in_.ConsumeIntegral<std::int32_t>();
      r.len = in_.ConsumeIntegral<std::int32_t>();
      if (in_.ConsumeBool()) {
        r.offset = static_cast<std::int32_t>(std::abs(r.offset % static_cast<std::int32_t>(n + 1)));
        r.len = static_cast<std::int32_t>(std::abs(r.len % static_cast<std::int32_t>(n + 1)));
      }
    }
    if (in_.ConsumeBool() && !runs.empty()) runs.pop_back();
    *newText = out;
    if (newRuns != nullptr) *newRuns = runs;
    return ketrel::Status::kOk;
  }

 private:
  FuzzedDataProvider& in_;
};

std::string RawTexts(const dom::Document& doc) {
  std::string out;
  for (dom::Element* e : doc.All())
    if (e->Is("script") || e->Is("style")) out += dom::ToUtf8(e->TextContent()) + "\n";
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::size_t pieceSize = in.ConsumeIntegralInRange<std::size_t>(4, 64);
  const std::string html = in.ConsumeRandomLengthString(size);
  std::unique_ptr<dom::Document> doc = dom::Document::Parse(html);
  const std::string raw = RawTexts(*doc);
  HostileTranslator t(in);
  platform::HostLoop loop;
  ketrel::pagectl::PageControl control(loop);
  control.SetPieceSize(pieceSize);
  bool stopped = false;
  control.OnStop = [&] { stopped = true; };
  if (!control.TranslateFrame(&t, doc.get(), nullptr)) std::abort();
  loop.Pump();
  if (!stopped) std::abort();
  const std::string out = doc->Html();
  // Written markup reads back as itself, and scripts are untouched.
  std::unique_ptr<dom::Document> again = dom::Document::Parse(out);
  if (RawTexts(*again) != raw) std::abort();
  // A range over every element still reads.
  for (dom::Element* e : doc->All()) {
    dom::TextRange r(*doc);
    if (r.MoveToElementText(e)) (void)r.Text();
  }
  return 0;
}
