#pragma once

// The common library builds with hidden symbols; what it offers to the other
// libraries of the system is marked with ZQCOMMON_API.
#define ZQCOMMON_API __attribute__((visibility("default")))
