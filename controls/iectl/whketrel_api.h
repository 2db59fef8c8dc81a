#pragma once

// The browser page control's library builds with hidden symbols; what its
// hosts call is marked with WHKETREL_API.
#define WHKETREL_API __attribute__((visibility("default")))
