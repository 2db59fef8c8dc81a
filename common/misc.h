#pragma once

// The common library's plain functions: heap, paths, text copies and edits,
// comparisons.

#include "common/misc_compare.h"
#include "common/misc_heap.h"
#include "common/misc_path.h"
#include "common/misc_text.h"
