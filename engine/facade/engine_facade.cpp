// The facade object: opening, running and closing operations by handle, and
// the forwarders that do more than call the engine's method of their name.

#include "engine/facade/engine_facade.h"

#include <memory>
#include <new>

#include "common/find_buffer.h"
#include "engine/core/engine_registry.h"
#include "engine/pipeline/pipeline.h"

namespace {

constexpr short kNoEngine = -1;
constexpr short kRunStopped = 1;
constexpr unsigned short kTranslationHandle = 0;
constexpr unsigned short kDictionaryHandle = 1;
// One entry for each of the two handles, 0 and 1.
constexpr short kRegistryEntries = 2;

// When memory runs out this returns null instead of throwing, and ZqOpenOperation turns the null
// into kZqNoOperation.
CEngine* MakeDictionaryEngine(const char* name, const char* startString1, const char* startString2) {
  return new (std::nothrow) CQRX(name, startString1, startString2);
}

// Shared by the whole process and read only when a dictionary operation is opened, so a change
// leaves an engine that is already running as it is.
ZqDictionaryEngineMaker g_dictionaryMaker = MakeDictionaryEngine;

}  // namespace

// The maker returned lets a caller put the former one back when it is done.
ZqDictionaryEngineMaker SetDictionaryEngineMaker(ZqDictionaryEngineMaker maker) {
  ZqDictionaryEngineMaker previous = g_dictionaryMaker;
  g_dictionaryMaker = maker != nullptr ? maker : MakeDictionaryEngine;
  return previous;
}

// The registry is not a member: its functions take only a handle. Its life is tied to this object,
// set up here and freed in the destructor.
CZARoriza::CZARoriza(const char* name) : name_(name) { zq_data_init(kRegistryEntries); }

CZARoriza::~CZARoriza() {
  // The engines were made here, and once the registry is gone nothing could
  // reach them again: operations a client left open close with the facade.
  for (unsigned short handle : {kTranslationHandle, kDictionaryHandle}) {
    CEngine* e = OperationEngine(handle);
    if (e == nullptr) continue;
    long* uses = UseCountOf(e);
    // A count of zero means that this facade did not open the engine, so it is not this
    // destructor's to delete.
    if (*uses <= 0) continue;
    *uses = 0;
    // An operation opened three times is still closed once here, since the count was set to zero
    // first. As in ZqCloseOperation, closing comes before deleting.
    e->CloseOperation();
    delete e;
  }
  // The registry goes last, because the loop above finds the engines through it.
  zq_data_free();
}

short CZARoriza::InitApplication() { return 1; }

short CZARoriza::InitInstance(const char* startString1, const char* startString2) {
  startString1_ = startString1;
  startString2_ = startString2;
  return 1;
}

// There is no loop to run, so this ends at once. The call is virtual: a derived class that
// overrides ExitInstance also decides the answer of Run.
short CZARoriza::Run() { return ExitInstance(); }
short CZARoriza::OnIdle() { return 1; }
short CZARoriza::ExitInstance() { return 1; }

tag_OperationMessage* CZARoriza::GetOperation(unsigned short handle) {
  CEngine* e = ZARoriza(handle);
  return e != nullptr ? e->GetOperation() : nullptr;
}

// The record's type decides, not the handle's number. An engine of another type has to be
// confirmed by ZQQRXEngine, and a null from there reaches the callers as no engine.
CEngine* CZARoriza::OperationEngine(unsigned short handle) const {
  CEngine* e = ZARoriza(handle);
  if (e == nullptr) return nullptr;
  return e->GetOperation()->OperationType == zq::kTranslationOperation ? e : ZQQRXEngine(handle);
}

// Reads the engine's record, so it must be called before the engine is deleted. The counter itself
// belongs to the facade and stays valid afterwards.
long* CZARoriza::UseCountOf(const CEngine* engine) {
  return engine->GetOperation()->OperationType == zq::kTranslationOperation ? &translationUses_
                                                                            : &dictionaryUses_;
}

long CZARoriza::GetUseCount(unsigned short handle) const {
  if (handle == kTranslationHandle) return translationUses_;
  if (handle == kDictionaryHandle) return dictionaryUses_;
  return 0;
}

unsigned short CZARoriza::ZqOpenOperation(short appCode, short opType, short opCode, short whereFromApp,
                                          unsigned short inLangId, unsigned short outLangId, const char* data,
                                          long dataLen, short inCoding, const char* outFile, short outCoding,
                                          void* hWndParent, short backgroundMode) {
  // Only type 2 is a translation. Any other value, 0 or 5 for example, goes to handle 1 and is
  // passed on below as kDictionaryOperation.
  bool translation = opType == zq::kTranslationOperation;
  unsigned short handle = translation ? kTranslationHandle : kDictionaryHandle;
  long& uses = translation ? translationUses_ : dictionaryUses_;
  CEngine* open = translation ? zq::FindEngine(handle, static_cast<unsigned char>(zq::kTranslationOperation))
                              : ZQQRXEngine(handle);
  // The remaining arguments are ignored when the operation is already open: the languages, text
  // and files of the first open stay in force. Two opens give a count of 2 and so need two closes.
  if (open != nullptr) {
    ++uses;
    return handle;
  }

  CEngine* engine = nullptr;
  if (translation) {
    // Each translation operation runs its own pipeline of pair engines.
    std::unique_ptr<zq::Pipeline> pipeline(new (std::nothrow) zq::Pipeline);
    // The pipeline is made before the engine, so a failure here leaves nothing to release. If the
    // engine's allocation fails next, the unique_ptr frees the pipeline.
    if (pipeline == nullptr) return kZqNoOperation;
    engine = new (std::nothrow) CEngine(name_, startString1_, startString2_);
    // Ownership moves to the engine here, so deleting the engine is all that the failure path
    // further down has to do.
    if (engine != nullptr) engine->SetPasses(std::move(pipeline));
  } else if (g_dictionaryMaker != nullptr) {
    engine = g_dictionaryMaker(name_, startString1_, startString2_);
  }
  if (engine == nullptr) return kZqNoOperation;

  // Only an operation that opened counts a use: a failed open must not
  // leave a count that a later engine would need an extra close for.
  short type = translation ? zq::kTranslationOperation : zq::kDictionaryOperation;
  // The const_casts only fit the engine's parameter types; the pointers are passed on as the
  // client gave them.
  unsigned short result = engine->OpenOperation(appCode, type, opCode, whereFromApp, inLangId, outLangId,
                                                const_cast<char*>(data), dataLen, inCoding,
                                                const_cast<char*>(outFile), outCoding, hWndParent, backgroundMode);
  // There are three outcomes. The expected handle is success; kZqNoOperation means there is
  // nothing to close and the engine is only deleted; any other handle means it opened in the wrong
  // place and is closed before it is deleted.
  if (result != handle) {
    // Refused by the registry or not started: the engine never served.
    if (result != kZqNoOperation) engine->CloseOperation();
    delete engine;
    return kZqNoOperation;
  }
  ++uses;
  return result;
}

short CZARoriza::ZqRunOperation(unsigned short handle, short opCode, short whereFromApp, unsigned short inLangId,
                                unsigned short outLangId, const char* data, long dataLen, short inCoding,
                                const char* outFile, short outCoding, void* hWndParent, short backgroundMode) {
  CEngine* e = OperationEngine(handle);
  if (e == nullptr) return kNoEngine;
  return e->RunOperation(opCode, whereFromApp, inLangId, outLangId, const_cast<char*>(data), dataLen, inCoding,
                         const_cast<char*>(outFile), outCoding, hWndParent, backgroundMode);
}

short CZARoriza::ZqCloseOperation(unsigned short handle) {
  CEngine* e = OperationEngine(handle);
  if (e == nullptr) return kNoEngine;
  long* uses = UseCountOf(e);
  // An engine that this facade has no use of is left alone, and the count cannot fall below zero.
  if (*uses <= 0) return kNoEngine;
  // With a count of 2 the first close leaves 1 and the engine goes on serving the other client.
  // The next reaches 0 and deletes it, so engine pointers obtained for this handle are dead from
  // then on.
  if (--*uses == 0) {
    e->CloseOperation();
    delete e;
  }
  return 0;
}

short CZARoriza::ZqStopOperation(unsigned short handle) {
  CEngine* e = OperationEngine(handle);
  return e != nullptr ? e->StopOperation() : kNoEngine;
}

short CZARoriza::ZqContinueOperation(unsigned short handle) {
  CEngine* e = OperationEngine(handle);
  // The null test has to come first, since the run mode is read from the engine's record.
  if (e == nullptr || e->GetOperation()->RunMode != kRunStopped) return kNoEngine;
  return e->ContinueOperation();
}

short CZARoriza::ZqDoOperation(unsigned short handle) {
  CEngine* e = OperationEngine(handle);
  return e != nullptr ? e->DoOperation() : kNoEngine;
}

short CZARoriza::ZqDoTextOperation(unsigned short handle, const char* text, short textStyle, void* formatting,
                                   int formattingCount) {
  CEngine* e = OperationEngine(handle);
  if (e == nullptr) return kNoEngine;
  // A null text leaves the buffer as it was, so a further step can go on with the text given
  // before. The style and the formatting are replaced on every call, so they have to be passed
  // again each time.
  if (text != nullptr) e->SetBuffer(text);
  e->GetOperation()->SetTextStyle(textStyle);
  e->SetFormatting(formatting, formattingCount);
  // The step comes last, so that it already sees the text, style and formatting set above.
  return ZqDoOperation(handle);
}

short CZARoriza::RunFile(unsigned short handle, short code, char* inPath, char* outPath) {
  CEngine* e = OperationEngine(handle);
  return e != nullptr ? e->RunFile(code, inPath, outPath) : kNoEngine;
}

short CZARoriza::RunLines(unsigned short handle, short code, char* inText, char* outText, char* inPath,
                          char* outPath) {
  CEngine* e = OperationEngine(handle);
  return e != nullptr ? e->RunLines(code, inText, outText, inPath, outPath) : kNoEngine;
}

// Looks the engine up without asking for its type, so it acts on either operation.
void CZARoriza::SetLanguageId(unsigned short handle, unsigned short inLangId, unsigned short outLangId) {
  if (CEngine* e = ZARoriza(handle)) e->SetLanguage(inLangId, outLangId);
}

// ---- Word buffers ----

namespace {

// Null stands for two cases, no engine under the handle and an engine without this list; the
// methods below treat them alike.
CFindBuffer* IgnoreBuffer(unsigned short handle) {
  CEngine* e = ZARoriza(handle);
  return e != nullptr ? e->GetIgnoreIDBuffer() : nullptr;
}

CFindBuffer* ChangeBuffer(unsigned short handle) {
  CEngine* e = ZARoriza(handle);
  return e != nullptr ? e->GetChangeBuffer() : nullptr;
}

}  // namespace

char* CZARoriza::GetIgnoreIDBuffer(unsigned short handle) {
  CFindBuffer* b = IgnoreBuffer(handle);
  return b != nullptr ? b->GetBuffer() : nullptr;
}

void CZARoriza::SetIgnoreIDBuffer(unsigned short handle, const char* text) {
  // A null text is turned into an empty one, so SetBuffer gets a valid string and the list's old
  // text is replaced.
  if (CFindBuffer* b = IgnoreBuffer(handle)) b->SetBuffer(text != nullptr ? text : "");
}

short CZARoriza::SaveIgnoreIDBuffer(unsigned short handle) {
  CFindBuffer* b = IgnoreBuffer(handle);
  if (b == nullptr) return kNoEngine;
  // The folder is made before saving, because the file could not be created in a folder that does
  // not exist. A list was found above, so the handle has an engine and the lookups here need no
  // test of their own.
  zq::MakeFolderForUserList(ZARoriza(handle)->get_not_file());
  return b->Save(ZARoriza(handle)->get_not_file());
}

short CZARoriza::LoadIgnoreIDBuffer(unsigned short handle) {
  CFindBuffer* b = IgnoreBuffer(handle);
  // The file's name is asked for only when the list exists, which also guarantees an engine. The
  // result is the one Load gives.
  return b != nullptr ? b->Load(ZARoriza(handle)->get_not_file()) : kNoEngine;
}

void CZARoriza::ClearIgnoreIDBuffer(unsigned short handle) {
  if (CFindBuffer* b = IgnoreBuffer(handle)) b->Clear();
}

char* CZARoriza::GetChangeBuffer(unsigned short handle) {
  CFindBuffer* b = ChangeBuffer(handle);
  return b != nullptr ? b->GetBuffer() : nullptr;
}

void CZARoriza::SetChangeBuffer(unsigned short handle, const char* text) {
  if (CFindBuffer* b = ChangeBuffer(handle)) b->SetBuffer(text != nullptr ? text : "");
}

short CZARoriza::SaveChangeBuffer(unsigned short handle) {
  CFindBuffer* b = ChangeBuffer(handle);
  if (b == nullptr) return kNoEngine;
  // This file's name comes from the operation's record, while the name for the ignored identifiers
  // comes from the engine itself. The order is the same: first the folder, then the file.
  zq::MakeFolderForUserList(ZARoriza(handle)->GetOperation()->get_cha_file());
  return b->Save(ZARoriza(handle)->GetOperation()->get_cha_file());
}

short CZARoriza::LoadChangeBuffer(unsigned short handle) {
  CFindBuffer* b = ChangeBuffer(handle);
  // The conditional keeps the chain of calls from running on a null engine: without a list the
  // answer is -1 and no name is looked up.
  return b != nullptr ? b->Load(ZARoriza(handle)->GetOperation()->get_cha_file()) : kNoEngine;
}

void CZARoriza::ClearChangeBuffer(unsigned short handle) {
  if (CFindBuffer* b = ChangeBuffer(handle)) b->Clear();
}
