// The dictionary engine's entry-line reader over arbitrary text: the text is
// the buffer of a create operation (as the word builder hands one over),
// read line by line, converted, checked, completed by the pattern, sorted or
// not, and written; the dictionary that results must open and give every
// entry it holds back to an exact search of its headword. Then the checks
// alone run on each line. Nothing may read or write outside a buffer.
//
// The first byte chooses the dictionary's language and kind, the sorting,
// the conversion letter and the entry check; the rest is the text. Without
// the entry check (switch K-) a headword may hold letters outside the
// index's alphabet, which a search cannot reach: only then is an entry
// allowed to be missing from a search.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dictionary/dic.h"
#include "engine/dictools/qrx.h"
#include "platform/message_sink.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

class QuietSink : public platform::MessageSink {
 public:
  int Show(const platform::Message& m) override { return platform::DefaultAnswer(m.type); }
};

std::string Folder() {
  const char* dir = std::getenv("TMPDIR");
  std::string path = std::string(dir && *dir ? dir : "/tmp") + "/zq_dictools_fuzz_" + std::to_string(getpid());
  std::string cmd = "mkdir -p '" + path + "'";
  Require(std::system(cmd.c_str()) == 0);
  return path;
}

CQRX* Engine(const std::string& folder) {
  ::setenv("ZQLIB", folder.c_str(), 1);
  ::setenv("ZQTMP", folder.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  auto* e = new CQRX("fuzz", "/opt/ketrel/ketrel.exe", "");
  Require(e->OpenOperation(0, 1, 0, 0, 1033, 1049, nullptr, 0, 1, nullptr, 1, nullptr, 0) == 1);
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QuietSink sink;
  static platform::ScopedMessageSink scoped(&sink);
  static const std::string folder = Folder();
  static CQRX* engine = Engine(folder);
  if (size == 0) return 0;

  static const char* const kNames[] = {"fuzzenru.dic", "fuzzruen.dic", "fuzzderu.dic", "fuzzfrru.dic",
                                       "fuzzru.dig",   "fuzzen.dis",   "fuzzenru.dit", "fuzzde.dih"};
  static const char kLetters[] = {0, 'A', 'Q', 'T', 'B', 'L', 0, 0};
  const unsigned choice = data[0];
  const std::string dic = folder + "/" + kNames[choice & 7];
  engine->SetDefaults();
  engine->set_quiet_mode(1);
  engine->GetOperation()->filemode = 'N';
  engine->set_sort((choice & 8) != 0 ? 1 : 0);
  engine->set_convert(kLetters[(choice >> 4) & 7]);
  // The two-letter index: a small table keeps each run short.
  engine->ParseOptions("-x2");
  const bool checked = (choice & 0x80) == 0;
  engine->set_check_entry(checked ? 1 : 0);
  // Rejected lines go to the fuzzer's own folder.
  engine->GetOperation()->SetNewWordsFile((folder + "/unknown.unw").c_str());
  engine->GetOperation()->SetNewGramWordsFile((folder + "/unknown.ung").c_str());

  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  text = text.c_str();  // the buffer is a C string
  if (text.empty()) return 0;
  std::string out(64, '\0');
  char name[] = "WordBuilder";
  std::remove(dic.c_str());
  engine->RunLines('C', text.data(), out.data(), name, const_cast<char*>(dic.c_str()));
  const short error = engine->get_error_code();
  // A line a UTF-8 text cannot give in the code page is refused by name (coding).
  Require(error == 0 || error == zq::kQrxErrorOrder || error == zq::kQrxErrorFile || error == zq::kQrxErrorCoding);
  if (error == 0) {
    CDic* d = DicOpen(dic.c_str(), 0);
    Require(d != nullptr);
    std::vector<std::string> entries;
    for (const char* e = DicFind(d, nullptr, 1, 2); e != nullptr; e = DicFindNext(d, 2)) entries.emplace_back(e);
    Require(static_cast<long>(entries.size()) == static_cast<long>(engine->get_entry_count()));
    const bool kindS = (choice & 7) == 5;
    // Without the letter check a headword may hold letters that have no
    // place in the index; with it every entry must be found again.
    // Headwords that begin with a digit are found through the first letter
    // row that follows them; a dictionary of such headwords alone has no
    // row, and the index cannot reach them (the index's own limit).
    bool letterRow = false;
    for (const std::string& e : entries)
      if (!e.empty() && !(e[0] >= '0' && e[0] <= '9')) letterRow = true;
    for (const std::string& e : checked ? entries : std::vector<std::string>()) {
      if (!letterRow) break;
      const std::size_t star = e.rfind('*');
      const std::string head = kindS || star == std::string::npos ? e : e.substr(0, star);
      Require(DicFind(d, head.c_str(), 0, 2) != nullptr);
    }
    DicClose(d);
  } else {
    // A failed create leaves nothing behind.
    Require(std::fopen(dic.c_str(), "rb") == nullptr);
  }

  // The checks alone, line by line, in a buffer of the engine's size.
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, std::min<std::size_t>(end - pos, zq::kQrxLineSize - 1));
    pos = end + 1;
    std::vector<char> buffer(2 * zq::kQrxLineSize, '\0');
    std::memcpy(buffer.data(), line.data(), line.size());
    engine->ConvertInputLine(engine->get_convert(), buffer.data(), buffer.data(), "DERU");
    Require(std::strlen(buffer.data()) < 2 * zq::kQrxLineSize);
    if (engine->CheckEntry(buffer.data(), "ENRU") != nullptr) {
      const short n = engine->ApplyPattern(buffer.data(), static_cast<short>(std::strlen(buffer.data())), "*N");
      Require(n >= 0 && static_cast<std::size_t>(n) < zq::kQrxLineSize);
    }
  }
  return 0;
}
