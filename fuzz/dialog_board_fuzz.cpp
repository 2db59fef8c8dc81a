// The file chooser as the program's page drives it, over any events: the
// page sends names, list lines and clicks, never paths. Whatever it sends,
// the folder shown and the file chosen stay inside the chooser's root (a
// link that leaves it included), and the state the page is sent is JSON
// that serialises as UTF-8.

#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "browser/dialog_board.h"
#include "fuzz/model_check.h"

namespace {

namespace fs = std::filesystem;
using ketrel::browser::ChooserDialog;
using ketrel::browser::DialogBoard;
using ketrel::browser::OpenedDialog;

// root/ with a page, a text, a sub-folder with a page, and a link out to a
// page beside the root that must never be chosen.
const std::string& Root() {
  static const std::string root = [] {
    const fs::path base = zq_fuzz::WorkDir().path();
    fs::create_directories(base / "root" / "pages");
    std::ofstream(base / "root" / "story.html") << "<p>story</p>";
    std::ofstream(base / "root" / "notes.txt") << "notes";
    std::ofstream(base / "root" / "pages" / "inner.html") << "<p>inner</p>";
    std::ofstream(base / "outside.html") << "<p>outside</p>";
    std::error_code ec;
    fs::create_symlink(base, base / "root" / "away", ec);
    return fs::canonical(base / "root").string();
  }();
  return root;
}

bool Inside(const std::string& path) {
  if (path.empty()) return true;
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const std::string r = real.string();
  return r == Root() || r.rfind(Root() + "/", 0) == 0;
}

constexpr const char* kKinds[] = {"click", "change", "select", "dblclick", "focus", "other"};
constexpr int kControls[] = {1, 2, 10, 11, 12, 13, 14, 99};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  DialogBoard board(Root());
  auto chooser = std::make_shared<ChooserDialog>(Root(), in.ConsumeBool() ? "*.html" : "*.*", in.ConsumeBool());
  OpenedDialog opened;
  opened.model = chooser;
  const int id = board.Add("chooser", 1, opened);
  for (int step = 0; step < 32 && in.remaining_bytes() > 0; ++step) {
    const int control = in.PickValueInArray(kControls);
    const std::string kind = in.PickValueInArray(kKinds);
    const std::string value = in.ConsumeRandomLengthString(300);
    const nlohmann::json answer = board.Event(id, control, kind, value);
    std::string sent;
    try {
      sent = board.State(id).dump();
    } catch (const nlohmann::json::exception& e) {
      ZQ_FUZZ_CHECK(false, std::string("state not UTF-8 JSON: ") + e.what());
    }
    (void)answer;
    ZQ_FUZZ_CHECK(Inside(chooser->path()), chooser->path());
    if (chooser->state() != zqwin::DialogState::kOpen) break;
  }
  return 0;
}
