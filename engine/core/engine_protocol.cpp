// The steps over the operation's input and output. Until they join the
// engine every step answers with run mode -1 (error), so that a client sees
// a failure and never a finished operation.

#include "engine/core/engine.h"

namespace {
constexpr short kRunError = -1;
}  // namespace

void CEngine::EndOperation(char*, char*) {}
short CEngine::StartFile(short, char*, char*) { return kRunError; }
short CEngine::Step(short, char*, char*) { return kRunError; }
short CEngine::StartText(short, char*, char*, char*, char*) { return kRunError; }
short CEngine::StartLines(short, char*, char*, char*, char*) { return kRunError; }
void CEngine::WriteSourceLine(const char*) {}
void CEngine::WriteTargetLine(const char*) {}
// No option is understood yet: 2, the answer for a malformed argument.
short CEngine::ParseOptions(const char*) { return 2; }
