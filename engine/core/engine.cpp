#include "engine/core/engine.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <string>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/gen_id.h"
#include "common/list_file.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "dictionary/dic_file_sum.h"
#include "engine/core/engine_registry.h"
#include "platform/folders.h"
#include "platform/fs.h"
#include "platform/message_sink.h"

using namespace zq::literals;

namespace {

// The tokenizer's separators: the white space of a line and the no-break
// space of Windows-1251 and Windows-1252.
constexpr auto kLexerSeparators = zq::W1251<" \r\n\t\f\v\u00A0">;

// The value of an environment variable, or null when it is unset or empty.
const char* Env(const char* name) {
  const char* v = ::getenv(name);
  return v != nullptr && v[0] != '\0' ? v : nullptr;
}

// Whether the text after the last '.' is "exe", in any case.
bool EndsWithExe(const char* s) {
  const char* dot = std::strrchr(s, '.');
  return dot != nullptr && zq::AsciiEqualNoCase(dot + 1, "exe");
}

}  // namespace

namespace {

// The prefix list as CListFile::Load finds it: the name as it stands, else
// in the dictionary folder.
std::string PrefixListPath(const char* name, const char* folder) {
  if (name == nullptr || *name == '\0') return "";
  if (platform::FileExists(name) || folder == nullptr) return name;
  return std::string(folder) + name;
}

}  // namespace

CEngine::CEngine(const char* name, const char* startString1, const char* startString2)
    : name_(name), startString1_(startString1), startString2_(startString2), self_(this), op_(&record_) {
  record_.Clear();
  for (QUE& q : queues_) initque(&q);
}

CEngine::~CEngine() {
  ReleaseOperationState();
  if (handle_ != zq::kNoHandle) zq::FreeEngineHandle(handle_);
}

short CEngine::Reserved1() { return 1; }
short CEngine::Reserved2() { return 1; }

void CEngine::ClearEngineState() {
  prefixList_ = nullptr;
  ignoreBuffer_ = changeBuffer_ = thirdBuffer_ = nullptr;
  for (void*& p : spare_) p = nullptr;
  inNamed_ = outNamed_ = eof_ = 0;
  optionsEnded_ = optionsDepth_ = 0;
  error_ = 0;
  projectOpen_ = 0;
  zq::CopyTextField(projectPair_, op_->Language);
  zq::CopyTextField(projectDesc_, "Common");
  zq::CopyTextField(projectDescRu_, "Общий"_w1251);
  FreeLabels();
  for (auto& list : usedWords_) list = {};
  usedWordFlag_ = 0;
}

short CEngine::Init(const char* startString1, const char* /*startString2: kept, not read*/) {
  (void)startString1;  // the engine works from its own stored first string
  // A second start of the same engine begins from nothing held.
  ReleaseOperationState();

  // 1-3. Engine state, tokenizer, queues, sentence state.
  ClearEngineState();
  lexer_.SetPic(kLexerSeparators.data());
  for (QUE& q : queues_) initque(&q);
  editorReq_ = badSentence_ = editStat_ = nEditInSentence_ = heldSentences_ = 0;
  inSentenceLen_ = 0;
  inputLine_ = inRest_ = outputLine_ = nullptr;
  formattingCarried_ = 1;
  formattingOut_ = formattingIn_ = nullptr;

  // 4-5.
  SetDefaults();
  SetEnginePaths(startString1_);

  // 6-7. Every failure from here on unwinds what was opened before it: the
  // caller deletes a failed engine without closing it.
  if (!OpenDictionarySet(1)) return 0;
  if (!OpenEngines()) {
    ReleaseOperationState();
    return 0;
  }

  // 8. What only a translation operation needs.
  if (op_->OperationType == zq::kTranslationOperation) {
    prefixList_ = new (std::nothrow) CListFile;
    if (prefixList_ == nullptr) {
      ReleaseOperationState();
      return 0;
    }
    // The prefix list is read at each start of a text; one that is damaged
    // stops the operation here, where an open may fail, rather than leave
    // its prefixes unread with no word said. So does one missing from a
    // folder set-up made (set-up writes every list, with its sum); one
    // there without its sum, which an older set-up wrote, is used and
    // said, since nothing vouches for it. Elsewhere a missing or unsummed
    // list is no reason not to translate. The messages are in English, as
    // the morphology's own at the open: the program has not yet said which
    // language its user reads.
    const std::string pre = PrefixListPath(get_pre_file(), op_->dics_path);
    const bool setUp = zq::DicFolderSetUp(op_->dics_path, op_->Language);
    const int list = CListFile::CheckFile(pre.c_str(), setUp);
    if (list == kListFileNoSum) {
      const std::string text = "The prefix list " + pre +
                               " records no sum (an older set-up wrote it), so a damage to it cannot be found; set "
                               "the data up again (./setup.sh).";
      ShowMessage(text.c_str(), platform::kMbIconExclamation, 0);
    } else if (list == kListFileDamaged || (list == kListFileNoFile && setUp)) {
      const std::string text = "The prefix list " + pre +
                               (list == kListFileDamaged ? " is damaged (its bytes differ from the sum it records)"
                                                         : " is missing") +
                               "; set the data up again (./setup.sh).";
      ShowMessage(text.c_str(), platform::kMbIconStop, 0);
      ReleaseOperationState();
      return 0;
    }
    LoadCommonDictionaries();
    // A missing word list is no reason not to translate.
    if (ignoreBuffer_ != nullptr) ignoreBuffer_->Load(op_->not_file);
    if (changeBuffer_ != nullptr) changeBuffer_->Load(op_->cha_file);
    init_stat(1);
    ResetSentenceState();
  }

  // 9.
  if (error_ != 0) {
    ReleaseOperationState();
    return 0;
  }
  return 1;
}

short CEngine::SetEnginePaths(const char* startString) {
  // 1. The current path: the process's working folder when none is set.
  if (op_->curr_path[0] == '\0') {
    char cwd[sizeof op_->curr_path];
    if (::getcwd(cwd, sizeof cwd) != nullptr) {
      std::size_t n = std::strlen(cwd);
      if (n + 1 < sizeof cwd && (n == 0 || cwd[n - 1] != '/')) std::strcat(cwd, "/");
      zq::CopyTextField(op_->curr_path, cwd);
    }
  }
  set_pathsep(op_->curr_path, sizeof op_->curr_path);
  zq::CopyTextField(op_->temp_path, op_->curr_path);

  // 2. The program path.
  if (const char* bin = Env("ZQBIN")) {
    set_sys_path(bin);
  } else if (startString != nullptr) {
    char path[sizeof op_->sys_path];
    zq::CopyTextField(path, startString);
    if (EndsWithExe(path)) {
      char* cut = std::strrchr(path, '/');
      if (cut == nullptr) cut = std::strrchr(path, '\\');
      if (cut != nullptr) cut[1] = '\0';
    }
    set_sys_path(path);
  } else {
    set_sys_path(op_->curr_path);
  }

  // 3. The dictionaries: where set-up builds them unless ZQLIB says.
  if (const char* lib = Env("ZQLIB"))
    set_dics_path(lib);
  else
    set_dics_path(platform::DataFolder().c_str());

  // 4. Temporary files: ZQTMP, else the system's temporary folder.
  if (const char* tmp = Env("ZQTMP"))
    set_temp_path(tmp);
  else if (const char* tmpdir = Env("TMPDIR"))
    set_temp_path(tmpdir);

  // 5. The default project lives with the settings.
  if (op_->cfg_path[0] == '\0') {
    std::string project = platform::ConfigFolder() + "common.pro";
    zq::CopyTextField(op_->cfg_path, project.c_str());
  }
  return 1;
}

unsigned short CEngine::OpenOperation(short appCode, short opType, short opCode, short whereFromApp,
                                      unsigned short inLangId, unsigned short outLangId, char* data,
                                      long dataLen, short inCoding, char* outFile, short outCoding,
                                      void* hWndParent, short backgroundMode) {
  op_->OperationType = opType;
  op_->OperationCode = opCode;
  op_->AppCode = appCode;
  op_->WhereFromApp = whereFromApp;
  SetLanguage(inLangId, outLangId);

  if (!Init(startString1_, startString2_)) return zq::kNoHandle;

  handle_ = zq::RegisterEngine(this, static_cast<unsigned char>(opType & 0xFF));
  if (handle_ == zq::kNoHandle) return zq::kNoHandle;

  // The opening ignores what the preparation answers: a file operation
  // without a usable name is refused when it is run.
  SetUpOperation(true, data, dataLen, inCoding, outFile, outCoding, hWndParent, backgroundMode);
  return handle_;
}

short CEngine::CloseOperation() {
  EndAction(op_->PrevActionCode, op_->ActionCode);
  Close();
  record_.Clear();
  if (handle_ != zq::kNoHandle) zq::FreeEngineHandle(handle_);
  handle_ = zq::kNoHandle;
  return 0;
}

void CEngine::Close() {
  CloseDictionarySet();
  zq_misc_free(op_->StrIn);
  zq_misc_free(op_->StrOut);
  op_->StrIn = op_->StrOut = nullptr;
  zq_misc_free(op_->Formatting);
  zq_misc_free(op_->FormattingIn);
  op_->Formatting = op_->FormattingIn = nullptr;
  op_->FormattingSize = 0;
  formattingOut_ = formattingIn_ = nullptr;
  CloseEngines();
  if (op_->OperationType != zq::kDictionaryOperation) {
    delete prefixList_;
    prefixList_ = nullptr;
  }
  ReleaseTextBuffers();
}

void CEngine::ReleaseOperationState() {
  Close();
  // The dictionary engine keeps no prefix list, but one made by an earlier
  // translation start must not outlive the engine.
  delete prefixList_;
  prefixList_ = nullptr;
  clrtrans(&queues_[0]);
  clrque(&queues_[1]);
  clrque(&queues_[2]);
  inFile_.Close();
  CloseOutFile();
}

void CEngine::ReleaseTextBuffers() {
  // An operation closed in the middle of a clipboard step must not leave
  // the clipboard open for good.
  ReleaseClipboard();
  platform::FreeBlock(clipboardKept_);
  clipboardKept_ = nullptr;
  FreeTextBuffers();
  zq_misc_free(convert_);
  convert_ = nullptr;
  convertSize_ = 0;
  delete inCursor_;
  inCursor_ = nullptr;
}

short CEngine::OpenEngines() {
  if (!zq_comm_init_kernel(this, op_, 0)) return 0;
  enginesOpen_ = true;
  if (passes_ != nullptr && !passes_->Open(this)) return 0;

  auto work = [](char*& p, std::size_t size = zq::kWorkBufferSize) {
    p = static_cast<char*>(zq_misc_calloc(1, static_cast<int>(size)));
    return p != nullptr;
  };
  if (!work(inSentence_) || !work(outSentence_, zq::kOutSentenceSize) || !work(readBuffer1_) || !work(readBuffer2_))
    return 0;
  if (!OpenSentenceBuffers()) return 0;
  if (op_->auto_lex != 0 && !ResetLabels(0)) return 0;
  return CreateWordBuffers();
}

void CEngine::CloseEngines() {
  if (enginesOpen_) {
    if (passes_ != nullptr) passes_->Close();
    zq_comm_free_kernel();
    enginesOpen_ = false;
  }
  for (char** p : {&inSentence_, &outSentence_, &readBuffer1_, &readBuffer2_}) {
    zq_misc_free(*p);
    *p = nullptr;
  }
  inSentenceLen_ = 0;
  CloseSentenceBuffers();
  FreeLabels();
  FreeUsedWordLists();
  DeleteWordBuffers();
  FreeWordFormats();
}
