// The client's side of the engine's operation protocol. The engine never
// runs by itself: it posts a mode saying what it wants next, the client
// answers with the matching Do...Operation call and takes one more step.
// This driver prepares a text operation, takes single steps with the stop
// checks and the run-mode hand-over the engine expects, and drives an
// operation to its end, adding what the engine leaves to its client: the
// statistics window's Stop button, the sentence editor, and clearing the
// stop state. It keeps nothing between calls; the state is the engine's.

#include <string>

#include "engine/facade/engine_facade.h"
#include "interface/dialog_host.h"
#include "interface/engine_app.h"
#include "interface/zqwin.h"

namespace {

// Modes the engine posts for its client.
enum PostedMode : short {
  kModeError = -1,
  kModeNothing = 0,
  kModeStop = 1,
  kModeSentence = 2,
  kModeSentenceEdit = 3,
  kModeBegin = 9,
  kModeFinished = 10,
  kModeContinue = 11,
  kModeSelect = 12,
  kModeTargetInBuffer = 14,
  kModeNextText = 17,
  kModeNextTextAgain = 19,
};

// The answer of an edit the user confirmed.
constexpr short kEditConfirmed = 20;

// Run modes a step returns.
enum RunMode : short {
  kRunError = -1,
  kRunIdle = 0,
  kRunStopped = 1,
  kRunMore = 2,
  kRunPrepared = 6,
  kRunWrite = 7,
};

CZARoriza& Zq() { return *TheApp().engine(); }

// The statistics window's stop request when the operation shows its
// statistics, else 0.
int PollStatistics(unsigned short handle) {
  if (Zq().GetShowStat(handle) == 0) return 0;
  return TheApp().StatWindow().Refresh(0);
}

void Prepare(unsigned short handle, const char* text, short style, void* formatting, int formattingSize) {
  CZARoriza& zq = Zq();
  if (text != nullptr) zq.SetBuffer(handle, text);
  zq.SetStop(handle, 0);
  if (style == 10) {
    zq.SetFormatOut(handle, 10);
    zq.SetTextStyle(handle, 0);
  } else {
    zq.SetFormatOut(handle, 0);
    zq.SetTextStyle(handle, style);
  }
  zq.SetFormatting(handle, formatting, formattingSize);
}

}  // namespace

extern "C" {

short _ZqDoOperation(unsigned short handle) {
  CZARoriza& zq = Zq();
  short run = zq.GetRunMode(handle);
  if (zq.GetBackGroundMode(handle) != 0 && zq.GetPrevOperationMode(handle) != 0) return 1;
  if (zq.GetStop(handle) != 0 || run == kRunError || (run == kRunIdle && zq.get_from_app(handle) == 0)) return 1;
  if (int request = PollStatistics(handle); request != 0) {
    if (zq.get_from_app(handle) != 0 && zq.GetWhereFromApp(handle) != 0)
      zq.SetStopFromApp(handle, static_cast<short>(request));
    else
      zq.ZqStopOperation(handle);
  }
  if (zq.GetStop(handle) != 0) return 1;
  if (run == kRunPrepared) {
    zq.SetRunMode(handle, static_cast<short>(kRunIdle));
    if (zq.GetWhereFromApp(handle) == 0) zq.set_from_app(handle, static_cast<short>(0));
  } else if (run == kRunIdle || run == kRunStopped) {
    zq.SetRunMode(handle, static_cast<short>(kRunPrepared));
  }
  zq.ZqDoOperation(handle);
  return 1;
}

short _ZqDoTextOperation(unsigned short handle, const char* text, short style, void* formatting, int formattingSize) {
  Prepare(handle, text, style, formatting, formattingSize);
  return _ZqDoOperation(handle);
}

short _ZgDoTextOperation(unsigned short handle, const char* text, short style, void* formatting, int formattingSize,
                         char** outText, void** outFormatting) {
  CZARoriza& zq = Zq();
  Prepare(handle, text, style, formatting, formattingSize);
  _ZqDoOperation(handle);
  bool success = false;
  // Each turn answers the posted mode; an engine that neither finishes nor
  // fails within this many steps is taken as failed, not waited for.
  for (long guard = 0; guard < 10'000'000; ++guard) {
    // A stop the statistics window handed to the application: this loop
    // drives the operation for the application, so it stops it here rather
    // than translating the rest of the text as if nobody had asked.
    // The request is answered by the stop and is not left for the next text.
    if (zq.GetStopFromApp(handle) != 0) {
      zq.SetStopFromApp(handle, static_cast<short>(0));
      _DoStopOperation(handle);
      break;
    }
    const short mode = zq.GetOperationMode(handle);
    bool end = false;
    switch (mode) {
      case kModeFinished:
        success = end = true;
        break;
      case kModeError:
        end = true;
        break;
      case kModeNothing: {
        short run = zq.GetRunMode(handle);
        end = run == kRunIdle || run == kRunStopped || run == kRunError;
        break;
      }
      case kModeStop:
        _DoStopOperation(handle);
        end = true;
        break;
      case kModeSentence:
        zq.DoTransOperation(handle);
        break;
      case kModeSentenceEdit:
        // A sentence the engine holds back for the user's post-editing:
        // the sentence editor answers it (and so writes it) before the text
        // goes on; the user may ask there to stop after it, and what was
        // translated up to then is the result.
        if (zq.get_editor_req(handle) == 0) {
          zq.DoTransOperation(handle);
          break;
        }
        if (_DoEditOperation(handle, 0) == kEditConfirmed)
          zq.DoPasteOperation(handle);
        else
          zq.DoTransOperation(handle);
        if (zq.GetStopFromApp(handle) != 0 || zq.GetStop(handle) != 0) {
          zq.SetStopFromApp(handle, static_cast<short>(0));
          _DoStopOperation(handle);
          success = end = true;
        }
        break;
      case kModeBegin:
        zq.DoBeginOperation(handle);
        break;
      case kModeContinue:
        zq.DoContinueOperation(handle);
        break;
      case kModeSelect:
        zq.DoSelectOperation(handle);
        break;
      case kModeTargetInBuffer:
        zq.DoPasteOperation(handle);
        if (zq.DoTransOperation(handle) == 0) success = end = true;
        break;
      case kModeNextText:
      case kModeNextTextAgain:
        zq.DoGetNextTextOperation(handle);
        break;
      default:
        break;
    }
    if (end) break;
    _ZqDoOperation(handle);
  }
  if (success) {
    if (outText != nullptr) *outText = zq.GetOutBuffer(handle);
    if (outFormatting != nullptr) *outFormatting = zq.GetFormatting(handle, static_cast<short>(1));
  } else {
    if (outText != nullptr) *outText = nullptr;
    if (outFormatting != nullptr) *outFormatting = formatting;
  }
  return zq.GetRunMode(handle);
}

short _DoBeginOperation(unsigned short handle) { return Zq().DoBeginOperation(handle); }
short _DoContinueOperation(unsigned short handle) { return Zq().DoContinueOperation(handle); }
short _DoGetFirstTextOperation(unsigned short handle) { return Zq().DoGetFirstTextOperation(handle); }
short _DoGetNextTextOperation(unsigned short handle) { return Zq().DoGetNextTextOperation(handle); }
short _DoGetNextLineOperation(unsigned short handle) { return Zq().DoGetNextLineOperation(handle); }
short _DoPasteOperation(unsigned short handle) { return Zq().DoPasteOperation(handle); }
short _DoSelectOperation(unsigned short handle) { return Zq().DoSelectOperation(handle); }
short _DoTransOperation(unsigned short handle) { return Zq().DoTransOperation(handle); }

short _DoStopOperation(unsigned short handle) {
  CZARoriza& zq = Zq();
  short run = zq.GetRunMode(handle);
  if (run == kRunMore || run == 3 || run == kRunWrite) zq.SetRunMode(handle, static_cast<short>(kRunStopped));
  zq.SetReturnCode(handle, static_cast<short>(0));
  zq.SetSpellerRetCode(handle, static_cast<short>(0));
  return zq.DoStopOperation(handle);
}

short _DoEndOperation(unsigned short handle) {
  CZARoriza& zq = Zq();
  if (int request = PollStatistics(handle);
      request != 0 && zq.GetStop(handle) == 0 && zq.GetStopFromApp(handle) == 0) {
    if (zq.GetAppCode(handle) != 0)
      zq.SetStopFromApp(handle, static_cast<short>(request));
    else
      zq.SetStop(handle, static_cast<short>(request));
  }
  return zq.DoEndOperation(handle);
}

short _DoEditOperation(unsigned short handle, short code) {
  CZARoriza& zq = Zq();
  CEngineApp& app = TheApp();
  const char* in = zq.GetStrIn(handle, nullptr);
  app.editorInput = in != nullptr ? in : "";
  _WordEditor(handle, nullptr, 0);
  // Without a host that shows the editor (or one whose editor did not
  // answer) the engine still holds the sentence back: it is written as the
  // engine translated it rather than lost.
  if (zq.get_editor_req(handle) != 0) {
    const std::string source = app.editorInput;
    const char* out = zq.GetOutSentence(handle, static_cast<char*>(nullptr));
    const std::string target = out != nullptr ? out : "";
    zq.editor_save(handle, source.c_str(), target.c_str());
    if (zq.get_eof(handle) != 0) zq.editor_done(handle);
  }
  if (app.sheetConfirmed != 0) code = kEditConfirmed;
  zq.DoEditOperation(handle, code);
  return code;
}

}  // extern "C"
