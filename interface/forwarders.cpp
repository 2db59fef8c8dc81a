// The forwarders of the flat interface, made from their list: each passes
// the handle and its arguments to the facade method of the same name and
// returns its result. The library's texts and state are its own data, so
// the underscore forwarders need no state switch around the call.

#include "engine/facade/engine_facade.h"
#include "interface/engine_app.h"
#include "interface/zqwin.h"

extern "C" {

#define ZQWIN_FORWARD(R, name, ...)                                         \
  R name(unsigned short handle ZQWIN_PARAMS(__VA_ARGS__)) {                 \
    return TheApp().engine()->name(handle ZQWIN_ARGS(__VA_ARGS__));         \
  }
#define ZQWIN_UNDERSCORE(R, name, ...)                                      \
  R _##name(unsigned short handle ZQWIN_PARAMS(__VA_ARGS__)) {              \
    return TheApp().engine()->name(handle ZQWIN_ARGS(__VA_ARGS__));         \
  }
#include "interface/exports.def"
#undef ZQWIN_FORWARD
#undef ZQWIN_UNDERSCORE

}  // extern "C"
