// The operation arguments over arbitrary text: an option string split and
// applied, the same text read as a response file, and each of its lines as
// one argument. Nothing may read or write outside its buffers, the splitter
// hands out only pieces of its string, and the record's texts stay
// terminated inside their fields.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/operation_options.h"
#include "platform/message_sink.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

class QuietSink : public platform::MessageSink {
 public:
  int Show(const platform::Message& m) override { return platform::DefaultAnswer(m.type); }
};

void CheckRecord(const tag_OperationMessage& r) {
  Require(::strnlen(r.inpath, sizeof r.inpath) < sizeof r.inpath);
  Require(::strnlen(r.outpath, sizeof r.outpath) < sizeof r.outpath);
  Require(::strnlen(r.dics_path, sizeof r.dics_path) < sizeof r.dics_path);
  Require(::strnlen(r.syn_chain, sizeof r.syn_chain) < sizeof r.syn_chain);
  Require(::strnlen(r.smod_str, sizeof r.smod_str) < sizeof r.smod_str);
  Require(::strnlen(r.mark_beg, sizeof r.mark_beg) < sizeof r.mark_beg);
  Require(::strnlen(r.EosSpaceText, sizeof r.EosSpaceText) < sizeof r.EosSpaceText);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QuietSink sink;
  static platform::ScopedMessageSink scoped(&sink);
  static const std::string response = [] {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/zq_options_fuzz_" + std::to_string(getpid()) + ".rsp";
  }();

  std::string text(reinterpret_cast<const char*>(data), size);
  std::string string(text.c_str());  // up to the first NUL, as a C string ends

  // The splitter alone: every argument is a piece of the string.
  char out[64];
  for (const char* a = zq::NextOptionToken(string.c_str(), "-/", out, sizeof out); a != nullptr;
       a = zq::NextOptionToken(nullptr, "-/", out, sizeof out)) {
    Require(a >= string.c_str() && a < string.c_str() + string.size());
    Require(std::strlen(out) < sizeof out);
  }

  {
    CEngine engine("fuzz", nullptr, nullptr);
    engine.SetDefaults();
    std::string options = string;
    short r = engine.SetOptions(options.data());
    Require(r == 0 || r == 2 || r == 3 || r == 4);
    CheckRecord(*engine.GetOperation());
  }
  {
    std::FILE* f = std::fopen(response.c_str(), "wb");
    Require(f != nullptr);
    if (size != 0) Require(std::fwrite(data, 1, size, f) == size);
    std::fclose(f);
    CEngine engine("fuzz", nullptr, nullptr);
    engine.SetDefaults();
    Require(engine.ReadOptionsFile(response.c_str()) == 0);
    CheckRecord(*engine.GetOperation());
  }
  return 0;
}
