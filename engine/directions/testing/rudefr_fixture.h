#pragma once

// The Russian to German and Russian to French parsers on a test engine,
// with runs of single rows of their tables through the rule loop, for the
// tests of what the two directions share.

#include "engine/rude/testing/rude_fixture.h"
#include "engine/rufr/testing/rufr_fixture.h"
