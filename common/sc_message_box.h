#pragma once

#include "common/zqcommon_api.h"

// Shows a message box with no owner window through the message sink and
// returns the button pressed (platform::MessageBoxAnswer). type holds the
// button, icon and default-button flags of platform::MessageBoxType; text
// and caption are Windows-1251 text. Null texts count as empty.
ZQCOMMON_API int SMessageBox(const char* text, const char* caption, unsigned type);
