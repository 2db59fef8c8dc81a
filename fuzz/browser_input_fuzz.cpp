// The browser's inputs that are its own to read: addresses typed or linked
// (read alone and against a page address), the settings file (direction,
// view and the typed-address history), the coding of a fetched page and the
// headers a request's checks read (Authorization, Origin, Sec-Fetch-Site).
// Whatever comes in, an address that passes is an http or https address
// that passes again unchanged, the settings read back are one of the six
// directions and values in range, a page comes out as valid UTF-8, a
// session token is what follows "Bearer " in its header, and a request
// passes as the page's own only with an origin of the page's port.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "automation/utf16_text.h"
#include "browser/address.h"
#include "browser/page_loader.h"
#include "browser/settings.h"
#include "fuzz/model_check.h"

namespace {

void CheckAddress(const std::optional<std::string>& a) {
  if (!a) return;
  ZQ_FUZZ_CHECK(a->rfind("http://", 0) == 0 || a->rfind("https://", 0) == 0, std::string());
  ZQ_FUZZ_CHECK(a->size() <= ketrel::browser::kMaxAddress, std::string());
  const auto again = ketrel::browser::NormalizeAddress(*a);
  ZQ_FUZZ_CHECK(again.has_value() && *again == *a, *a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int what = in.ConsumeIntegralInRange(0, 3);
  if (what == 0) {
    const std::string base = in.ConsumeRandomLengthString(512);
    const std::string ref = in.ConsumeRemainingBytesAsString();
    CheckAddress(ketrel::browser::NormalizeAddress(ref));
    CheckAddress(ketrel::browser::ResolveAddress(base, ref));
    ketrel::browser::FirstWord(ref);
    ketrel::browser::HostAllowed(ref, 8080);
  } else if (what == 1) {
    static const std::string path = zq_fuzz::WorkDir() / "webket98.ini";
    const std::string typed = in.ConsumeRandomLengthString(256);
    const std::string file = in.ConsumeRemainingBytesAsString();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
    platform::SettingsStore store = platform::SettingsStore::AtPath(path);
    ketrel::browser::TranslateSettings t;
    t.Load(store);
    ZQ_FUZZ_CHECK(ketrel::browser::DirectionAt(t.DirectionIndexNow()).from == t.tuning.InLanguage, std::string());
    ZQ_FUZZ_CHECK(ketrel::browser::DirectionAt(t.DirectionIndexNow()).to == t.tuning.OutLanguage, std::string());
    ketrel::browser::ViewSettings v;
    v.Load(store);
    ZQ_FUZZ_CHECK(v.splitter >= 0 && v.splitter <= 2 && v.zoom >= 0 && v.zoom <= 4, std::string());
    ketrel::browser::TypedHistory h;
    h.Load(store);
    ZQ_FUZZ_CHECK(h.items().size() <= ketrel::browser::TypedHistory::kMax, std::string());
    const int at = h.Complete(typed);
    ZQ_FUZZ_CHECK(at >= -1 && at < static_cast<int>(h.items().size()), std::string());
    h.Add(typed, store);
    ZQ_FUZZ_CHECK(h.items().size() <= ketrel::browser::TypedHistory::kMax, std::string());
  } else if (what == 3) {
    const std::string origin = in.ConsumeRandomLengthString(64);
    const std::string site = in.ConsumeRandomLengthString(16);
    const std::string header = in.ConsumeRemainingBytesAsString();
    const std::string token = ketrel::browser::BearerToken(header);
    if (!token.empty()) {
      ZQ_FUZZ_CHECK(header.rfind("Bearer ", 0) == 0 && header.find(token, 7) != std::string::npos, header);
      ZQ_FUZZ_CHECK(token.front() != ' ' && token.back() != ' ', header);
    }
    if (ketrel::browser::OwnOrigin(origin, 8080))
      ZQ_FUZZ_CHECK(origin == "http://127.0.0.1:8080" || origin == "http://localhost:8080", origin);
    if (ketrel::browser::FromOwnPage(origin, site, 8080)) {
      ZQ_FUZZ_CHECK(origin.empty() || origin == "http://127.0.0.1:8080" || origin == "http://localhost:8080", origin);
      ZQ_FUZZ_CHECK(site.empty() || site == "same-origin" || site == "none", site);
    }
  } else {
    const std::string type = in.ConsumeRandomLengthString(64);
    const std::string body = in.ConsumeRemainingBytesAsString();
    std::u16string ignored;
    ZQ_FUZZ_CHECK(ketrel::Utf8ToUtf16(ketrel::browser::PageAsUtf8(body, type), ignored), std::string());
  }
  return 0;
}
