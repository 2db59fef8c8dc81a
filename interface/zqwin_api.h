#pragma once

// The interface library builds with hidden symbols; its flat interface is
// marked with ZQWIN_API and exported under plain (unmangled) names, so that
// a client may also find each one by name at run time.
#define ZQWIN_API __attribute__((visibility("default")))
