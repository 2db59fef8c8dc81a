// The grammar sheet over typed grammar text and clicks, and the wizard's
// part lines over typed translations. The input is: a class letter, a byte
// of flags (list kind, pair), the grammar text up to a NUL, then a script of
// events (a control picked by index among the sheet's controls, and what is
// done to it) and, after a second NUL, translation text. Whatever happens,
// the caller's 40-byte grammar buffer stays terminated inside itself, and
// Cancel gives it back byte for byte; the part list never passes its
// eleven lines and each line is a code, a blank and its text.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/model_check.h"
#include "interface/gram_sheet.h"
#include "interface/new_word_wizard.h"
#include "platform/message_sink.h"

namespace {

class NoKernel : public zqwin::ParadigmService {
 public:
  CParadigm* GetParadigm(const char*) override { return nullptr; }
  std::int32_t GetParadigmForms(const char*, short, ParadigmValue, const char*, short, GRAMINFO*,
                                std::uint32_t) override {
    return -1;
  }
};

class Quiet : public platform::MessageSink {
 public:
  int Show(const platform::Message&) override { return platform::kIdOk; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Quiet quiet;
  static platform::ScopedMessageSink scoped(&quiet);
  static NoKernel kernel;
  if (size < 2) return 0;
  const char* pairs[] = {"ENRU", "RUEN", "DERU", "RUDE"};
  unsigned char cls = data[0];
  std::uint8_t flags = data[1];
  std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
  std::size_t nul = rest.find('\0');
  std::string text = rest.substr(0, nul);
  std::string script = nul == std::string::npos ? std::string() : rest.substr(nul + 1);
  std::size_t nul2 = script.find('\0');
  std::string translations = nul2 == std::string::npos ? std::string() : script.substr(nul2 + 1);
  script = script.substr(0, nul2);

  char grammar[zqwin::kGramBufSize + 8];
  std::memset(grammar, 0x5A, sizeof grammar);
  std::memset(grammar, 0, zqwin::kGramBufSize);
  std::memcpy(grammar, text.data(), std::min(text.size(), zqwin::kGramBufSize - 1));
  char classBuffer[zqwin::kClassBufSize] = {static_cast<char>(cls)};
  const std::string before(grammar, zqwin::kGramBufSize);
  zqwin::GramSheetRecord record;
  record.classLetter = cls;
  record.classBuffer = classBuffer;
  record.pair = pairs[flags & 3];
  record.listKind = (flags >> 2) % 3;
  record.word = "word";
  record.lemma = "";
  record.grammar = grammar;
  {
    zqwin::CGramSheet sheet(record, kernel, nullptr);
    for (std::size_t i = 0; i + 1 < script.size(); i += 2) {
      auto controls = sheet.Controls();
      if (controls.empty()) break;
      const zqwin::DialogControl& c = controls[static_cast<unsigned char>(script[i]) % controls.size()];
      unsigned char what = static_cast<unsigned char>(script[i + 1]);
      zqwin::DialogEvent e{c.id, zqwin::EventKind::kClick, ""};
      if (c.kind == zqwin::ControlKind::kEdit) {
        e.kind = zqwin::EventKind::kChange;
        e.value = text.substr(0, what % (text.size() + 1)) + std::string(what % 7, 'S');
      } else if (what & 1) {
        e.kind = zqwin::EventKind::kChange;
        e.value = what & 2 ? "1" : "0";
      }
      sheet.Apply(e);
      ZQ_FUZZ_CHECK(std::memchr(grammar, 0, zqwin::kGramBufSize) != nullptr, zq_fuzz::Printable(text));
      ZQ_FUZZ_CHECK(std::string(grammar + zqwin::kGramBufSize, 8) == std::string(8, 0x5A), "overrun");
    }
    sheet.Apply({zqwin::kIdCancel, zqwin::EventKind::kClick, ""});
  }
  ZQ_FUZZ_CHECK(std::string(grammar, zqwin::kGramBufSize) == before, zq_fuzz::Printable(text));

  auto parts = zqwin::PartListOf(translations, cls, pairs[flags & 3]);
  ZQ_FUZZ_CHECK(parts.size() <= static_cast<std::size_t>(zqwin::kWizardPartLines), zq_fuzz::Printable(translations));
  for (const std::string& line : parts) {
    bool oneLetter = line.size() >= 2 && line[1] == ' ';
    bool letterAndPeriod = line.size() >= 3 && line[1] == '.' && line[2] == ' ';
    ZQ_FUZZ_CHECK(oneLetter || letterAndPeriod, zq_fuzz::Printable(line));
  }
  std::string joined = zqwin::JoinPartList(parts, cls, pairs[flags & 3]);
  ZQ_FUZZ_CHECK(parts.empty() || joined.size() >= 2, zq_fuzz::Printable(translations));
  return 0;
}
