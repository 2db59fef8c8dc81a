// The browser's reader of the commands other programs send over the session
// bus, over any bytes. A command it takes is a whole command of the set: one
// line of valid UTF-8 within the length limit, closed by ")]" right after
// the caller name or the address's closing quote, and read as the DDE
// parser reads it. Whatever it refuses carries a reason.

#include <cstdint>
#include <string>
#include <string_view>

#include "automation/utf16_text.h"
#include "browser/bus_command.h"
#include "fuzz/model_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto c = ketrel::browser::ParseBusCommand(text, &why);
  if (!c) {
    ZQ_FUZZ_CHECK(!why.empty(), zq_fuzz::Printable(text));
    return 0;
  }
  ZQ_FUZZ_CHECK(text.size() <= ketrel::browser::kMaxBusCommand, zq_fuzz::Printable(text));
  std::u16string wide;
  ZQ_FUZZ_CHECK(ketrel::Utf8ToUtf16(text, wide), zq_fuzz::Printable(text));
  for (unsigned char ch : text) ZQ_FUZZ_CHECK(ch >= 0x20 && ch != 0x7F, zq_fuzz::Printable(text));
  ZQ_FUZZ_CHECK(text.size() >= 2 && text.compare(text.size() - 2, 2, ")]") == 0, zq_fuzz::Printable(text));

  const zqwin::DdeCommand same = zqwin::ParseDdeCommand(text.data(), text.size());
  ZQ_FUZZ_CHECK(same.action == c->action && same.message == c->message && same.callerCode == c->callerCode &&
                    same.path == c->path,
                zq_fuzz::Printable(text));
  if (c->action == zqwin::DdeAction::kOpen) {
    // [open("<path>")] and nothing else.
    ZQ_FUZZ_CHECK(!c->path.empty() && c->path.find('"') == std::string::npos, zq_fuzz::Printable(text));
    ZQ_FUZZ_CHECK(text.size() == c->path.size() + 10, zq_fuzz::Printable(text));
  } else {
    ZQ_FUZZ_CHECK(c->action == zqwin::DdeAction::kTranslate, zq_fuzz::Printable(text));
    const std::string_view caller = std::string_view(text).substr(text.find('(') + 1);
    ZQ_FUZZ_CHECK(caller.substr(0, caller.size() - 2).find_first_of("()[]\"") == std::string_view::npos,
                  zq_fuzz::Printable(text));
  }
  return 0;
}
