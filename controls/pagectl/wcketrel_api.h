#pragma once

// The page translation control's library builds with hidden symbols; what
// its hosts call is marked with WCKETREL_API.
#define WCKETREL_API __attribute__((visibility("default")))
