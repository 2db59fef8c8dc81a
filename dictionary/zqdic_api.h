#pragma once

// The dictionary sources are built twice: into the common library and alone
// as the dictionary library. Both builds hide their symbols and export what
// ZQDIC_API marks; each build keeps its own process-wide state (the error
// word, the work buffers), which is why that state is never exported.
#define ZQDIC_API __attribute__((visibility("default")))
