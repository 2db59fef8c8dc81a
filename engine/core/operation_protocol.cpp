// The operation protocol: how a client drives an operation one step at a
// time. The client opens or re-runs an operation (the set-up and the
// preparation below), calls DoOperation, reads the operation mode that the
// engine posted and answers it with the matching Do...Operation call. All of
// the protocol's state lives in the operation record, so that the client can
// read and change it through the facade between two steps.

#include <strings.h>

#include <cctype>
#include <cstring>

#include "common/language.h"
#include "common/misc_path.h"
#include "common/misc_text.h"
#include "engine/core/engine.h"
#include "platform/message_sink.h"

namespace {

// Run modes.
constexpr short kRunError = -1;
constexpr short kRunFinished = 0;
constexpr short kRunStopped = 1;
constexpr short kRunSentence = 2;
constexpr short kRunEditWait = 3;
constexpr short kRunLineTaken = 5;
constexpr short kRunPrepared = 6;
constexpr short kRunEdited = 7;

// Operation modes posted for the client.
constexpr short kPostNone = 0;
constexpr short kPostSentence = 2;
constexpr short kPostEdit = 3;
constexpr short kPostNewOperation = 9;
constexpr short kPostFinished = 10;
constexpr short kPostTargetInBuffer = 14;
constexpr short kPostLineModeStart = 16;
constexpr short kPostTextStart = 17;

// Actions of the first step.
constexpr short kActionNone = 0;
constexpr short kActionClipboard = 1;
constexpr short kActionFile = 2;
constexpr short kActionText = 3;
constexpr short kActionLines = 4;

// Where the text comes from.
constexpr short kFromNone = 0;
constexpr short kFromSelection = 5201;
constexpr short kFromWindowText = 5202;
constexpr short kFromClipboard = 5203;
constexpr short kFromTextBuffer = 5204;
constexpr short kFromFile = 5214;
constexpr short kFromProgram = 5215;

// The editor request that shows a sentence for post-editing.
constexpr short kEditRequest = 3;
// The code with which a client asks for the edited target again.
constexpr short kEditShowAgain = 20;
// SpellerRetCode of a selection.
constexpr short kSpellerSelect = 5;

constexpr std::size_t kWordToNotSize = 260;

// Application codes for which the engine names the input and output and
// hands the target text back into the client's buffer.
bool IsKnownApp(short app) { return app == 0 || app == 1 || app == 40 || app == 41; }
// Those that re-take the client's buffer and re-prepare on continuing.
bool ReTakesBuffer(short app) { return app == 40 || app == 41; }

bool IsLetter(short code) { return code > 0 && code < 0x80 && std::isalpha(code) != 0; }

bool IsTextAction(short action) { return action == kActionText || action == kActionLines; }

// A plain translation, or the code that derives its output name like one.
bool DerivesOutputName(short op) { return op == 0 || op == 'C'; }

const char* OrEmpty(const char* s) { return s != nullptr ? s : ""; }

}  // namespace

// ---- Set-up and preparation ----

short CEngine::ActionFromWhere(short /*appCode: every application alike*/, short whereFromApp) const {
  switch (whereFromApp) {
    case kFromClipboard:
      return kActionClipboard;
    case kFromFile:
      return kActionFile;
    default:
      return kActionText;
  }
}

void CEngine::SetOperationSource(char* data, long dataLen, char* outFile) {
  switch (op_->WhereFromApp) {
    case kFromFile:
      if (data != nullptr)
        SetInFileName(data);
      else
        op_->InFileName = nullptr;
      op_->InFileLen = static_cast<std::int32_t>(dataLen);
      if (outFile != nullptr)
        SetOutFileName(outFile);
      else
        op_->OutFileName = nullptr;
      break;
    case kFromSelection:
    case kFromClipboard:
    case kFromProgram:
      op_->InFileLen = 0;
      [[fallthrough]];
    case kFromWindowText:
    case kFromTextBuffer:
      op_->Buffer = data;  // the client's text, borrowed
      op_->BufferLen = static_cast<std::int32_t>(dataLen);
      break;
    default:
      break;
  }
}

short CEngine::SetUpOperation(bool opening, char* data, long dataLen, short inCoding, char* outFile,
                              short outCoding, void* hWndParent, short backgroundMode) {
  // 2-3.
  SetOperationSource(data, dataLen, outFile);
  SetInCoding(inCoding, 0);
  SetOutCoding(outCoding, 0);

  // 4.
  op_->AppBusy = op_->Stop = op_->EndFromApp = op_->StopFromApp = 0;
  op_->ReturnCode = op_->SpellerRetCode = 0;
  op_->RunMode = opening && op_->WhereFromApp != kFromNone ? kRunPrepared : kRunFinished;

  // 5. A re-run remembers the action it replaces, so that the preparation
  // ends that one (and gives a file action's forced output switch back).
  short action = opening && op_->WhereFromApp == kFromNone ? kActionNone
                                                           : ActionFromWhere(op_->AppCode, op_->WhereFromApp);
  op_->PrevActionCode = opening ? kActionNone : op_->ActionCode;
  // A file action forces its output file on; whatever the client chose
  // comes back once another action follows, finished or not.
  if (op_->PrevActionCode == kActionFile && action != kActionFile) op_->write_out = op_->write_out_saved;
  op_->ActionCode = action;

  // 6.
  op_->from_app = 0;
  parentWindow_ = hWndParent != nullptr ? hWndParent : platform::FocusWindow();
  op_->BackGroundMode = backgroundMode;
  if (opening) op_->ForeGroundMode = 0;

  // 7.
  if (opening && op_->WhereFromApp == kFromNone) return 0;
  return PrepareOperation(kPostNewOperation, op_->AppCode, op_->OperationCode, op_->WhereFromApp, action);
}

short CEngine::RunOperation(short opCode, short whereFromApp, unsigned short inLangId, unsigned short outLangId,
                            char* data, long dataLen, short inCoding, char* outFile, short outCoding,
                            void* hWndParent, short backgroundMode) {
  op_->OperationCode = opCode;
  op_->WhereFromApp = whereFromApp;
  SetLanguage(inLangId, outLangId);
  return SetUpOperation(false, data, dataLen, inCoding, outFile, outCoding, hWndParent, backgroundMode);
}

short CEngine::CompareOperation(short appCode, short opCode, short whereFromApp, short action) {
  char inverted[sizeof projectPair_];
  std::memcpy(inverted, projectPair_, sizeof inverted);
  InvertLanguages(inverted);
  bool samePair = std::strcmp(op_->Language, projectPair_) == 0 || std::strcmp(op_->Language, inverted) == 0;
  bool same = op_->OperationCode == opCode && op_->WhereFromApp == whereFromApp && op_->AppCode == appCode &&
              op_->ActionCode == action && op_->RunMode != kRunFinished && op_->RunMode != kRunError &&
              op_->EndFromApp == 0 && samePair;
  return same ? 11 : 9;
}

void CEngine::SetOutputExtension(const char* name) {
  const char* ext = ".TXE";
  if (IsTargetLanguage("RU"))
    ext = ".TXR";
  else if (IsRuLanguage() && IsTargetLanguage("DE"))
    ext = ".TXD";
  else if (IsRuLanguage() && IsTargetLanguage("FR"))
    ext = ".TXF";
  SetExt(op_->outpath, sizeof op_->outpath, name, ext);
}

short CEngine::PrepareOperation(short mode, short appCode, short opCode, short whereFromApp, short action) {
  // A dictionary that failed to load is told of before the text is read.
  if (op_->OperationType == zq::kTranslationOperation) CheckDictionaries();
  // 1. File names are bytes as the file system has them: they are taken as
  // given, never converted between code pages.
  char inName[sizeof op_->inpath];
  char outName[sizeof op_->outpath];
  zq::CopyTextField(inName, OrEmpty(op_->InFileName));
  zq::CopyTextField(outName, OrEmpty(op_->OutFileName));

  // 2.
  short result = CompareOperation(appCode, opCode, whereFromApp, action);

  // 3.
  short fromApp = 0;
  if (IsKnownApp(appCode)) {
    if (mode == kPostNewOperation && op_->BackGroundMode != 0) {
      PostOperationMode(result);
      return result;
    }
    const char* untitledOut = op_->write_out != 0 ? "UNTITLED.OUT" : "UNTITLED";
    switch (whereFromApp) {
      case kFromNone:
      case kFromSelection:
      case kFromWindowText:
      case kFromTextBuffer:
      case kFromProgram:
        zq::CopyTextField(op_->inpath, inName[0] != '\0' ? inName : "UNTITLED");
        zq::CopyTextField(op_->outpath, outName[0] != '\0' ? outName : untitledOut);
        fromApp = 1;
        op_->beep_yes = 0;
        break;
      case kFromClipboard:
        zq::CopyTextField(op_->inpath, inName[0] != '\0' ? inName : "Clipboard");
        zq::CopyTextField(op_->outpath,
                          outName[0] != '\0' ? outName : (op_->write_out != 0 ? "CLIPBRD.OUT" : "Clipboard"));
        whereFromApp = kFromNone;
        break;
      case kFromFile:
        if (inName[0] == '\0') return kRunError;
        zq::CopyTextField(op_->inpath, inName);
        if (outName[0] != '\0') {
          zq::CopyTextField(op_->outpath, outName);
        } else {
          zq::CopyTextField(op_->outpath, inName);
          if (DerivesOutputName(opCode)) SetOutputExtension(op_->outpath);
        }
        // Writing the translation over its own input would destroy it.
        if (DerivesOutputName(opCode) && ::strcasecmp(op_->inpath, op_->outpath) == 0) return kRunError;
        whereFromApp = kFromNone;
        break;
      default:
        break;
    }
  }

  // 4.
  EndAction(op_->PrevActionCode, op_->ActionCode);
  op_->WhereFromApp = whereFromApp;
  op_->AppCode = appCode;
  op_->OperationCode = opCode;
  op_->RunMode = kRunPrepared;
  op_->CurrentStartChar = op_->CurrentEndChar = op_->PreviousEndChar = 0;
  inSentenceLen_ = 0;

  // 5.
  op_->Stop = op_->EndFromApp = op_->StopFromApp = 0;
  op_->ReturnCode = op_->SpellerRetCode = 0;
  op_->from_app = fromApp;
  op_->AppBusy = 1;
  return result;
}

void CEngine::EndAction(short prevAction, short action) {
  op_->AppBusy = 0;
  if (op_->RunMode != kRunFinished && action != kActionNone && prevAction != action) {
    op_->RunMode = kRunFinished;
    if (prevAction == kActionFile) op_->write_out = op_->write_out_saved;
  }
}

// ---- Steps ----

void CEngine::PostOperationMode(short mode) { op_->OperationMode = op_->PrevOperationMode = mode; }

short CEngine::IsOperationIdle() const {
  return op_->RunMode == kRunFinished || op_->RunMode == kRunPrepared ? 1 : 0;
}

bool CEngine::TakeClientBuffers() {
  const char* text = op_->Buffer;
  if (text == nullptr) {
    op_->RunMode = op_->ReturnCode = kRunError;
    return false;
  }
  char* in = GetInBuffer();
  char* out = GetOutBuffer();
  if (in == nullptr || out == nullptr) {
    op_->RunMode = kRunError;
    return false;
  }
  // The client's text goes whole into the input buffer or not at all: a
  // text cut at the buffer's end would come back as a shortened translation
  // that looks complete.
  std::size_t limit = zq::kTextBufferSize;
  if (op_->BufferLen > 0 && static_cast<std::size_t>(op_->BufferLen) < limit)
    limit = static_cast<std::size_t>(op_->BufferLen);
  std::size_t n = ::strnlen(text, limit);
  if (n >= zq::kTextBufferSize) {
    op_->RunMode = op_->ReturnCode = kRunError;
    return false;
  }
  std::memmove(in, text, n);  // the client may hand the engine's own buffer back
  in[n] = '\0';
  op_->ReturnCode = 0;
  return true;
}

short CEngine::RunFirstStep() {
  switch (op_->ActionCode) {
    case kActionText:
      return RunText(op_->RunMode, inBuffer_, outBuffer_);
    case kActionClipboard:
      return RunClipboard(op_->RunMode);
    case kActionFile:
      return RunFile(op_->RunMode, op_->inpath, op_->outpath);
    case kActionLines:
      return RunTextLineMode(op_->RunMode, inBuffer_, outBuffer_);
    default:
      op_->AppBusy = 0;
      return op_->RunMode;
  }
}

short CEngine::DoOperation() {
  if (IsOperationIdle()) {
    short action = op_->ActionCode;
    if (op_->BackGroundMode != 0 && (action == kActionLines || action == kActionText)) {
      PostOperationMode(action == kActionLines ? kPostLineModeStart : kPostTextStart);
      return op_->RunMode;
    }
    if (action == kActionText && !TakeClientBuffers()) return kRunError;
    // The line-mode action reads the buffers that a foreground text action
    // fills; make sure they exist before a step writes into them.
    if (IsTextAction(action) && (GetInBuffer() == nullptr || GetOutBuffer() == nullptr))
      return op_->RunMode = kRunError;
    RunFirstStep();
    if (op_->RunMode == kRunError) return kRunError;
  } else {
    ContinueOperation();
  }
  FinishStep();
  return op_->RunMode;
}

short CEngine::ContinueOperation() {
  // A failed operation has nothing to go on with: stepping it again would
  // only hand the same line to the translation once more and fail again,
  // for ever. It stays failed until it is run or prepared anew.
  if (op_->RunMode == kRunError) return kRunError;
  op_->RunMode = Step(op_->RunMode, op_->inpath, op_->outpath);
  return op_->RunMode;
}

void CEngine::FinishStep() {
  short run = op_->RunMode;
  if (run == kRunError) return;
  short action = op_->ActionCode;
  auto takeSentence = [&] {
    SetStrIn(inSentence_ != nullptr ? inSentence_ : "");
    if (IsTextAction(action))
      op_->CurrentEndChar = op_->CurrentStartChar + static_cast<std::uint32_t>(std::strlen(op_->StrIn ? op_->StrIn : ""));
  };

  if ((run != kRunSentence && editorReq_ != 0) ||
      (op_->OperationCode == 0 && run == kRunSentence && editorReq_ == kEditRequest)) {
    takeSentence();
    PostOperationMode(kPostEdit);
    return;
  }
  if (run != kRunLineTaken && IsTextAction(action)) {
    takeSentence();
    if (run != kRunFinished) PostOperationMode(kPostSentence);
    ShowOperationOutput();
  }
  if (op_->BackGroundMode == 0) {
    if (op_->OperationMode != kPostNone) return;
    if (editorReq_ == 0 && op_->RunMode == kRunFinished) PostOperationMode(kPostFinished);
  }
}

short CEngine::ShowOperationOutput() {
  // The client's buffer may still point at the copy that is replaced here.
  const char* oldOut = op_->StrOut;
  bool bufferWasOut = oldOut != nullptr && op_->Buffer == oldOut;
  SetStrOut(outputLine_ != nullptr ? outputLine_ : "");
  if (bufferWasOut) op_->Buffer = op_->StrOut;
  if (op_->StrOut == nullptr) return op_->RunMode;
  if (op_->OutCoding != 1) TargetOutCodeToAnsi(op_->StrOut, op_->StrOut);

  short posted = op_->OperationMode;
  if (op_->from_app == 0 || !(op_->OperationCode == 0 || (posted != kPostNone && posted != kPostSentence)))
    return op_->RunMode;
  op_->BufferLen = static_cast<std::int32_t>(std::strlen(op_->StrOut));
  if (!IsKnownApp(op_->AppCode)) return op_->RunMode;
  op_->Buffer = op_->StrOut;
  if (op_->OperationCode != 0) return op_->RunMode;

  short run = op_->RunMode;
  if (op_->WhereFromApp == kFromSelection &&
      (run == kRunEdited || run == kRunEditWait || run == kRunSentence || run == kRunFinished)) {
    // A selection is replaced in place: the line end that the engine gave
    // the last line is not the client's.
    char* text = op_->StrOut;
    std::size_t n = std::strlen(text);
    if (n >= 2 && text[n - 2] == '\r' && text[n - 1] == '\n')
      text[n - 2] = '\0';
    else if (n >= 1 && text[n - 1] == '\r')
      text[n - 1] = '\0';
    op_->BufferLen = static_cast<std::int32_t>(std::strlen(text));
    if (std::strchr(text, '\n') != nullptr) {
      strcpy_rr(text, std::strlen(text) + 1, text);
      op_->BufferLen = static_cast<std::int32_t>(std::strlen(text));
    }
    op_->StrOutLen = static_cast<short>(op_->BufferLen > 0x7FFF ? 0x7FFF : op_->BufferLen);
  }
  PostOperationMode(kPostTargetInBuffer);
  return op_->RunMode;
}

// ---- First-step operations ----

namespace {
// Keeps the names a first step was given as the operation's paths, which
// every later step uses (a step that resumes after a stop opens the output
// again by name). A name longer than its field is refused: a cut one would
// name another file.
bool KeepPaths(tag_OperationMessage* op, const char* inPath, const char* outPath) {
  auto fits = [](const char* path, std::size_t size) { return path == nullptr || ::strnlen(path, size) < size; };
  if (!fits(inPath, sizeof op->inpath) || !fits(outPath, sizeof op->outpath)) return false;
  if (inPath != nullptr && inPath != op->inpath) zq::CopyTextField(op->inpath, inPath);
  if (outPath != nullptr && outPath != op->outpath) zq::CopyTextField(op->outpath, outPath);
  return true;
}
}  // namespace

short CEngine::RunFile(short code, char* inPath, char* outPath) {
  if (op_->OperationType == zq::kTranslationOperation) CheckDictionaries();
  if (!KeepPaths(op_, inPath, outPath)) return op_->RunMode = kRunError;
  // A prepared operation (6) starts from the beginning as a new one does:
  // only a start opens the input and output files.
  if (code == 0 || code == kRunPrepared || IsLetter(code)) {
    op_->RunMode = kRunFinished;
    code = 0;
  }
  op_->ActionCode = kActionFile;
  inNamed_ = outNamed_ = 1;
  return op_->RunMode = StartFile(code, inPath, outPath);
}

namespace {
// The code rule of the text, clipboard and line-mode first steps: 0 or 6
// start anew; a letter names the operation and starts anew.
short FirstStepCode(tag_OperationMessage* op, short code) {
  if (code == 0 || code == kRunPrepared) {
    op->RunMode = kRunFinished;
  } else if (IsLetter(code)) {
    op->OperationCode = code;
    code = 0;
  }
  return code;
}
}  // namespace

short CEngine::RunClipboard(short code) {
  code = FirstStepCode(op_, code);
  op_->ActionCode = kActionClipboard;
  return op_->RunMode = ReadClipboard(code, op_->inpath, op_->outpath);
}

short CEngine::RunLines(short code, char* inText, char* outText, char* inPath, char* outPath) {
  if (!KeepPaths(op_, inPath, outPath)) return op_->RunMode = kRunError;
  code = FirstStepCode(op_, code);
  op_->ActionCode = kActionText;
  return op_->RunMode = StartText(code, inText, outText, inPath, outPath);
}

short CEngine::RunText(short code, char* inText, char* outText) {
  return RunLines(code, inText, outText, op_->inpath, op_->outpath);
}

short CEngine::RunLineMode(short code, char* inText, char* outText, char* inPath, char* outPath) {
  if (!KeepPaths(op_, inPath, outPath)) return op_->RunMode = kRunError;
  code = FirstStepCode(op_, code);
  op_->ActionCode = kActionLines;
  return op_->RunMode = StartLines(code, inText, outText, inPath, outPath);
}

short CEngine::RunTextLineMode(short code, char* inText, char* outText) {
  return RunLineMode(code, inText, outText, op_->inpath, op_->outpath);
}

short CEngine::RunAllVariants(short code, char* inText, char* outText, char* inPath, char* outPath) {
  short sifter = op_->sifter, multiAll = op_->multi_all, synYes = op_->syn_yes;
  char synChain[sizeof op_->syn_chain];
  std::memcpy(synChain, op_->syn_chain, sizeof synChain);
  op_->OperationCode = 0;
  op_->sifter = op_->multi_all = op_->syn_yes = 1;
  op_->syn_chain[0] = '\0';
  op_->ActionCode = kActionText;
  op_->RunMode = StartText(code, inText, outText, inPath, outPath);
  op_->sifter = sifter;
  op_->multi_all = multiAll;
  op_->syn_yes = synYes;
  std::memcpy(op_->syn_chain, synChain, sizeof synChain);
  return op_->RunMode;
}

// ---- The answers ----

short CEngine::DoBeginOperation() {
  op_->RunMode = PrepareOperation(11, op_->AppCode, op_->OperationCode, op_->WhereFromApp, op_->ActionCode);
  PostOperationMode(kPostNone);
  FinishStep();
  return op_->RunMode;
}

short CEngine::DoContinueOperation() {
  if (ReTakesBuffer(op_->AppCode)) return DoBeginOperation();
  PostOperationMode(kPostNone);
  FinishStep();
  return op_->RunMode;
}

short CEngine::DoEndOperation() {
  op_->AppBusy = op_->from_app = op_->SpellerRetCode = 0;
  op_->RunMode = op_->Stop != 0 ? kRunStopped : kRunFinished;
  PostOperationMode(kPostNone);
  return op_->RunMode;
}

short CEngine::DoStopOperation() {
  op_->AppBusy = op_->from_app = op_->SpellerRetCode = 0;
  PostOperationMode(kPostNone);
  return op_->RunMode;
}

short CEngine::DoGetFirstTextOperation() {
  if (ReTakesBuffer(op_->AppCode) && !TakeClientBuffers()) return kRunError;
  if (IsTextAction(op_->ActionCode) && (GetInBuffer() == nullptr || GetOutBuffer() == nullptr))
    return op_->RunMode = kRunError;
  RunFirstStep();
  if (op_->RunMode != kRunError) FinishStep();
  return op_->RunMode;
}

short CEngine::DoGetNextTextOperation() {
  ContinueOperation();
  FinishStep();
  return op_->RunMode;
}

short CEngine::DoGetNextLineOperation() {
  if (editStat_ == 0) {
    op_->RunMode = kRunFinished;
    PostOperationMode(kPostFinished);
    return op_->RunMode;
  }
  if (GetInBuffer() == nullptr || GetOutBuffer() == nullptr) return op_->RunMode = kRunError;
  op_->RunMode = RunTextLineMode(op_->RunMode, inBuffer_, outBuffer_);
  FinishStep();
  return op_->RunMode;
}

short CEngine::DoPasteOperation() {
  if (op_->OperationCode == 0 && IsTextAction(op_->ActionCode)) SetOutputLine();
  op_->CurrentEndChar =
      op_->CurrentStartChar + static_cast<std::uint32_t>(op_->StrOut != nullptr ? std::strlen(op_->StrOut) : 0);
  op_->SpellerRetCode = 0;
  PostOperationMode(kPostNone);
  return op_->RunMode;
}

short CEngine::DoSelectOperation() {
  op_->SpellerRetCode = kSpellerSelect;
  PostOperationMode(kPostNone);
  return op_->RunMode;
}

short CEngine::DoTransOperation() {
  op_->CurrentStartChar = op_->CurrentEndChar;
  op_->SpellerRetCode = 0;
  PostOperationMode(kPostNone);
  return op_->RunMode;
}

short CEngine::DoEditOperation(short code) {
  if (IsTextAction(op_->ActionCode) && (code == kEditShowAgain || op_->from_app != 0)) ShowOperationOutput();
  return op_->RunMode;
}

// ---- Stop and continue ----

short CEngine::StopOperation() {
  if (op_->Stop != 2) op_->Stop = 1;
  // Only an operation in the middle of its text has a translation to hand
  // over; one that has not started or has ended leaves the clipboard alone.
  bool midway = op_->RunMode != kRunFinished && op_->RunMode != kRunPrepared && op_->RunMode != kRunStopped &&
                op_->RunMode != kRunError;
  // The line that the step was working on is handed to the line
  // translation again when the operation continues.
  if (op_->RunMode == kRunSentence && sentence_.curLine > 0) --sentence_.curLine;
  op_->RunMode = kRunStopped;
  op_->AppBusy = op_->WhereFromApp = op_->from_app = 0;
  editorReq_ = 0;
  CloseOutFile();
  if (op_->ActionCode == kActionFile) op_->write_out = op_->write_out_saved;
  // What a clipboard operation translated so far goes on the clipboard.
  if (op_->ActionCode == kActionClipboard && midway) {
    if (!ReopenClipboard()) return -1;
    PutClipboard(1);
  }
  return 1;
}

// ---- Direction and word lists ----

short CEngine::OperationFromLanguage() {
  if (IsRuLanguage() == 0) return 0;
  char pair[sizeof op_->Language];
  std::memcpy(pair, op_->Language, sizeof pair);
  SetLanguage(InvertLanguages(pair));
  UpdateLanguageFiles();
  return 1;
}

short CEngine::OperationToLanguage() {
  if (IsRuLanguage() != 0) return 0;
  char pair[sizeof op_->Language];
  std::memcpy(pair, op_->Language, sizeof pair);
  SetLanguage(InvertLanguages(pair));
  UpdateLanguageFiles();
  return 1;
}

short CEngine::WordToNot(const char* word) {
  if (ignoreBuffer_ == nullptr) return -1;
  char copy[kWordToNotSize];
  zq::CopyTextField(copy, word != nullptr ? word : "");
  ignoreBuffer_->Add(copy);
  zq::MakeFolderForUserList(get_not_file());
  return ignoreBuffer_->Save(get_not_file());
}

// ---- The editor request ----

short CEngine::editor_req(short request) {
  editorReq_ = 0;
  if (op_->PostEdit != 0 && (badSentence_ != 0 || op_->edit_sentence != 0)) editorReq_ = request;
  return editorReq_;
}

short CEngine::editor_ok() { return editorReq_ = 0; }
short CEngine::editor_skip() { return editorReq_ = 0; }
short CEngine::editor_cancel() { return editorReq_ = 0; }
