#pragma once

#include "interface/zqwin_api.h"

namespace zqwin {

// The label table of a word-class combo box: the side ('R' the Russian
// side), the control id and the variant, in Russian or in English.
ZQWIN_API const char** WordLabels(short side, short controlId, short variant, bool russian);

}  // namespace zqwin
