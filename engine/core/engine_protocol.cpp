// The operation protocol's virtual operations. The steps that read input,
// translate and write output join the engine with the protocol and the
// readers and writers; until then every step answers with run mode -1
// (error), so that a client sees a failure and never a finished operation.

#include "engine/core/engine.h"

namespace {
constexpr short kRunError = -1;
constexpr short kFileAction = 2;
}  // namespace

void CEngine::EndAction(short prevAction, short action) {
  op_->AppBusy = 0;
  if (op_->RunMode != 0 && action != 0 && prevAction != action) {
    op_->RunMode = 0;
    if (prevAction == kFileAction) op_->write_out = op_->write_out_saved;
  }
}

short CEngine::RunFile(short, char*, char*) { return op_->RunMode = kRunError; }
short CEngine::RunClipboard(short) { return op_->RunMode = kRunError; }
short CEngine::RunLines(short, char*, char*, char*, char*) { return op_->RunMode = kRunError; }
short CEngine::RunText(short, char*, char*) { return op_->RunMode = kRunError; }
short CEngine::RunLineMode(short, char*, char*, char*, char*) { return op_->RunMode = kRunError; }
short CEngine::RunTextLineMode(short, char*, char*) { return op_->RunMode = kRunError; }
short CEngine::RunAllVariants(short, char*, char*, char*, char*) { return op_->RunMode = kRunError; }
short CEngine::StopOperation() { return kRunError; }
short CEngine::ContinueOperation() { return kRunError; }
short CEngine::DoOperation() { return kRunError; }
