#pragma once

// What a paragraph call takes: a text the engine's input buffer holds whole
// (no terminating zero inside it), and runs that lie inside the text.

#include <string_view>

#include "automation/itranslator.h"

namespace ketrel {

KETREL32_API Status CheckParagraph(std::u16string_view text, const TEXTFORMAT_C* runs, int runCount);

}  // namespace ketrel
