// The browser's settings file over any bytes, read as the program reads it
// at start and written as it writes it while it runs. What is read is in
// range (one of the six directions, the view's values, at most 25 typed
// addresses, each one valid UTF-8, as the program's page is sent them in
// JSON); what the program writes reads back the same after a restart; and
// writing one group leaves the values of the others as they were.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "automation/utf16_text.h"
#include "browser/settings.h"
#include "fuzz/model_check.h"

namespace {

using ketrel::browser::TranslateSettings;
using ketrel::browser::TypedHistory;
using ketrel::browser::ViewSettings;

struct Read {
  TranslateSettings translate;
  ViewSettings view;
  TypedHistory history;
};

Read ReadAll(const std::string& path) {
  platform::SettingsStore store = platform::SettingsStore::AtPath(path);
  Read r;
  r.translate.Load(store);
  r.view.Load(store);
  r.history.Load(store);
  return r;
}

void CheckInRange(const Read& r, const std::string& detail) {
  const auto& d = ketrel::browser::DirectionAt(r.translate.DirectionIndexNow());
  ZQ_FUZZ_CHECK(d.from == r.translate.tuning.InLanguage && d.to == r.translate.tuning.OutLanguage, detail);
  ZQ_FUZZ_CHECK(r.translate.tuning.Interactive == 0 || r.translate.tuning.Interactive == 1, detail);
  const ViewSettings& v = r.view;
  ZQ_FUZZ_CHECK(v.splitter >= 0 && v.splitter <= 2 && v.zoom >= 0 && v.zoom <= 4, detail);
  ZQ_FUZZ_CHECK(v.scrollOrig >= 0 && v.scrollOrig <= 1 && v.scrollTrans >= 0 && v.scrollTrans <= 1, detail);
  ZQ_FUZZ_CHECK(v.language >= 0 && v.language <= 0xFFFF, detail);
  ZQ_FUZZ_CHECK(r.history.items().size() <= TypedHistory::kMax, detail);
  for (const std::string& item : r.history.items()) {
    std::u16string wide;
    ZQ_FUZZ_CHECK(!item.empty() && ketrel::Utf8ToUtf16(item, wide), detail + " " + zq_fuzz::Printable(item));
  }
  // The page gets the list as JSON: it must be sendable.
  (void)nlohmann::json(r.history.items()).dump();
}

bool SameSettings(const Read& a, const Read& b) {
  return a.translate.tuning.InLanguage == b.translate.tuning.InLanguage &&
         a.translate.tuning.OutLanguage == b.translate.tuning.OutLanguage &&
         a.translate.tuning.Interactive == b.translate.tuning.Interactive &&
         a.translate.autoTranslate == b.translate.autoTranslate && a.view.language == b.view.language &&
         a.view.splitter == b.view.splitter && a.view.zoom == b.view.zoom && a.view.scrollOrig == b.view.scrollOrig &&
         a.view.scrollTrans == b.view.scrollTrans;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = zq_fuzz::WorkDir() / "webket98.ini";
  FuzzedDataProvider in(data, size);
  const int direction = in.ConsumeIntegralInRange(0, 7);
  const int zoom = in.ConsumeIntegralInRange(-1, 5);
  const std::string typed = in.ConsumeRandomLengthString(400);
  const std::string file = in.ConsumeRemainingBytesAsString();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
  const std::string detail = zq_fuzz::Printable(file);

  // The start: the first load writes the translation group's defaults when
  // it is missing, which must not change the other groups.
  Read first = ReadAll(path);
  CheckInRange(first, detail);
  Read again = ReadAll(path);
  ZQ_FUZZ_CHECK(SameSettings(first, again) && first.history.items() == again.history.items(), detail);

  // A run: the user changes the direction and the zoom and types an
  // address; the program writes each group as it does.
  platform::SettingsStore store = platform::SettingsStore::AtPath(path);
  Read run = ReadAll(path);
  run.translate.SetDirection(direction);
  if (zoom >= 0 && zoom <= 4) run.view.zoom = zoom;
  const std::string added = run.history.Add(typed, store);
  ZQ_FUZZ_CHECK(run.history.items().size() <= TypedHistory::kMax, detail);
  ZQ_FUZZ_CHECK(run.translate.Save(store) && run.view.Save(store), detail);

  // After a restart everything reads back as the run left it.
  Read restart = ReadAll(path);
  CheckInRange(restart, detail);
  ZQ_FUZZ_CHECK(SameSettings(run, restart), detail + " typed " + zq_fuzz::Printable(typed));
  ZQ_FUZZ_CHECK(restart.history.items() == run.history.items(),
                detail + " typed " + zq_fuzz::Printable(typed) + " added " + zq_fuzz::Printable(added));
  return 0;
}
