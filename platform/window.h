#pragma once

namespace platform {

// An owner or focus window. The engine only passes it along (to a message
// box, to a posted message); what it designates belongs to the host.
struct Window;
using WindowHandle = Window*;

}  // namespace platform
