// The DDE command parser over the input's text, checked against a model
// written here: the command set tried in order at the start of the text
// without regard to case, the caller names after it with case, and an open
// command only with its closing quote. The application object's hook runs
// on a copy of the text too, and what it posts must match the parse.

#include <strings.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/model_check.h"
#include "interface/dde_command.h"
#include "interface/engine_app.h"
#include "interface/zqwin.h"
#include "platform/host_loop.h"

namespace {

struct Expected {
  zqwin::DdeAction action = zqwin::DdeAction::kNone;
  unsigned message = 0;
  int caller = -1;
  std::string path;
};

Expected Model(const std::string& text) {
  static const struct {
    const char* prefix;
    unsigned message;
  } commands[] = {{"[open(\"", 0},           {"[translateselection(", 5201}, {"[translatewindow(", 5202},
                  {"[translateclipboard(", 5203}, {"[translatefile(", 5214},      {"[translatestop(", 5205}};
  static const struct {
    const char* name;
    int code;
  } callers[] = {{"WORD6_16", 101}, {"WORD6_32", 111}, {"WORD7", 121},
                 {"EXCEL5_16", 102}, {"EXCEL5_32", 112}, {"EXCEL7", 122}};
  Expected e;
  for (const auto& c : commands) {
    const std::size_t n = std::strlen(c.prefix);
    if (text.size() < n) continue;
    bool same = true;
    for (std::size_t i = 0; i < n && same; ++i) {
      char a = text[i];
      if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
      same = a == c.prefix[i];
    }
    if (!same) continue;
    const std::string rest = text.substr(n);
    if (c.message == 0) {
      const std::size_t q = rest.find('"');
      if (q == std::string::npos) return e;
      e.action = zqwin::DdeAction::kOpen;
      e.path = rest.substr(0, q);
      return e;
    }
    e.action = zqwin::DdeAction::kTranslate;
    e.message = c.message;
    for (const auto& k : callers)
      if (rest.rfind(k.name, 0) == 0) {
        e.caller = k.code;
        break;
      }
    return e;
  }
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string raw(reinterpret_cast<const char*>(data), size);
  const std::string text = raw.substr(0, raw.find('\0'));
  const zqwin::DdeCommand got = zqwin::ParseDdeCommand(raw.data(), raw.size());
  const Expected want = Model(text);
  ZQ_FUZZ_CHECK(got.action == want.action, zq_fuzz::Printable(raw));
  ZQ_FUZZ_CHECK(got.message == want.message, zq_fuzz::Printable(raw));
  ZQ_FUZZ_CHECK(got.callerCode == want.caller, zq_fuzz::Printable(raw));
  ZQ_FUZZ_CHECK(got.path == want.path, zq_fuzz::Printable(raw));

  std::string copy = text;
  platform::HostLoop& loop = platform::ProcessLoop();
  const int acted = GetApp()->OnDDECommand(copy.data());
  loop.Pump();
  const auto posted = loop.TakeMessages();
  ZQ_FUZZ_CHECK(acted == (want.action != zqwin::DdeAction::kNone ? 1 : 0), zq_fuzz::Printable(raw));
  ZQ_FUZZ_CHECK(posted.size() == (want.action == zqwin::DdeAction::kTranslate ? 1u : 0u), zq_fuzz::Printable(raw));
  if (!posted.empty()) {
    ZQ_FUZZ_CHECK(posted[0].message == want.message, zq_fuzz::Printable(raw));
    ZQ_FUZZ_CHECK(posted[0].wParam == want.caller, zq_fuzz::Printable(raw));
  }
  return 0;
}
