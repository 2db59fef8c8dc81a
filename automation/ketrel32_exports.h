#pragma once

// The automation library's operation answers for clients that drive the
// engine themselves: each takes an operation handle and returns what the
// interface library's answer of the same name returns, -1 for a handle that
// names no open operation.

#include "automation/ketrel32_api.h"

extern "C" {

KETREL32_API short DoBeginOperation(unsigned short handle);
KETREL32_API short DoEndOperation(unsigned short handle);
KETREL32_API short DoSelectOperation(unsigned short handle);
KETREL32_API short DoTransOperation(unsigned short handle);
KETREL32_API short DoGetNextTextOperation(unsigned short handle);
// The client put the target text in place: the paste, and when the engine
// was idle, the answer to the sentence as well.
KETREL32_API short DoPasteOperation(unsigned short handle);
}
