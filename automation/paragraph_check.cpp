#include "automation/paragraph_check.h"

#include "engine/core/engine.h"

namespace ketrel {

Status CheckParagraph(std::u16string_view text, const TEXTFORMAT_C* runs, int runCount) {
  if (runCount < 0 || (runs == nullptr && runCount != 0)) return Status::kInvalidArgument;
  // The engine takes a paragraph whole or not at all; a text or run list it
  // would cut is refused here rather than translated in part.
  if (text.size() >= zq::kTextBufferSize || runCount > kMaxRunCount) return Status::kTooLong;
  if (text.find(u'\0') != std::u16string_view::npos) return Status::kInvalidArgument;
  const auto length = static_cast<std::int64_t>(text.size());
  for (int i = 0; i < runCount; ++i) {
    const TEXTFORMAT_C& r = runs[i];
    if (r.offset < 0 || r.len < 0 || r.offset + static_cast<std::int64_t>(r.len) > length)
      return Status::kInvalidArgument;
  }
  return Status::kOk;
}

}  // namespace ketrel
