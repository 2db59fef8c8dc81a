#include "automation/translator.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

#include "automation/ketrel32_exports.h"
#include "automation/paragraph_check.h"
#include "automation/utf16_text.h"
#include "common/char_class.h"
#include "dictionary/dic.h"
#include "dictionary/dic_array.h"
#include "dictionary/dic_header.h"
#include "dictionary/dic_sys.h"
#include "engine/core/engine.h"
#include "engine/facade/engine_facade.h"
#include "interface/engine_app.h"
#include "interface/user_dictionaries.h"
#include "interface/zqwin.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/message_sink.h"
#include "platform/sealed_text.h"

namespace ketrel {

ITranslator::~ITranslator() = default;

namespace {

constexpr short kAppTranslation = 40;
constexpr short kFromTextBuffer = 5215;
constexpr short kFromFile = 5214;

// Paths are bytes of the file system: UTF-8 on the bus and in the locale.
std::string PathText(std::u16string_view path) { return Utf16ToUtf8(path); }

std::u16string FromPath(const char* path) {
  std::u16string out;
  if (path == nullptr) return out;
  if (!Utf8ToUtf16(path, out)) out = Cp1251ToUtf16(path, false, nullptr, 0);
  return out;
}

// Names, words and descriptions are the engine's 8-bit text.
std::string EngineText(std::u16string_view text) { return Utf16ToCp1251(text); }
std::u16string FromEngine(const char* text) {
  return text != nullptr ? Cp1251ToUtf16(text, false, nullptr, 0) : std::u16string();
}

// Opens the seals (or references) of the translation; a run that starts
// after one moves with the text, one that holds it grows or shrinks with it,
// and one that starts or ends inside it takes the word's edge.
template <class Open>
void OpenWithRuns(std::u16string& text, std::vector<TEXTFORMAT_C>& runs, Open open) {
  std::vector<platform::OpenedSeal> opened;
  if (!open(text, &opened) || runs.empty()) return;
  // The places of the seals in the text as the engine wrote it, with the
  // length each has become, in order.
  auto map = [&](std::int64_t x, bool end) {
    std::int64_t shift = 0;
    for (const platform::OpenedSeal& s : opened) {
      const auto a = static_cast<std::int64_t>(s.at), b = a + static_cast<std::int64_t>(s.sealLength);
      if (x <= a) break;
      if (x < b) return a + shift + (end ? static_cast<std::int64_t>(s.wordLength) : 0);
      shift += static_cast<std::int64_t>(s.wordLength) - static_cast<std::int64_t>(s.sealLength);
    }
    return x + shift;
  };
  for (TEXTFORMAT_C& r : runs) {
    const std::int64_t start = map(r.offset, false), end = map(static_cast<std::int64_t>(r.offset) + r.len, true);
    r.offset = static_cast<std::int32_t>(start);
    r.len = static_cast<std::int32_t>(end > start ? end - start : 0);
  }
}

bool IsPair(const std::string& p) {
  for (const char* pair : {"ENRU", "RUEN", "DERU", "RUDE", "FRRU", "RUFR"})
    if (p == pair) return true;
  return false;
}

}  // namespace

// Dictionaries are handed out as ids, never as addresses: an id names one
// dictionary of a chain until the chain may have changed, and an id that
// names nothing is refused. Ids are not used twice.
class DictionaryIds {
 public:
  long Register(CDic* dic) {
    if (dic == nullptr) return 0;
    for (const auto& [id, d] : ids_)
      if (d == dic) return id;
    ids_[next_] = dic;
    return next_++;
  }
  CDic* Find(long id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
  }
  void Forget() { ids_.clear(); }

 private:
  std::map<long, CDic*> ids_;
  long next_ = 1;
};

TranslatorThread::TranslatorThread() : app_(std::make_unique<zqwin::ThreadApp>()) {}

TranslatorThread::~TranslatorThread() = default;

Translator::Translator() : ids_(std::make_unique<DictionaryIds>()) {}

std::unique_ptr<Translator> Translator::Create(Status* why) {
  std::unique_ptr<Translator> t(new Translator());
  // The profile goes with the user's settings: the library's own folder is
  // not the user's to write.
  std::string config = platform::ConfigFolder();
  std::error_code ec;
  std::filesystem::create_directories(config, ec);
  if (_ZqInitInstance(nullptr, config.c_str()) > 0) {
    t->started_ = true;
    t->translation_ = _ZqOpenOperation(kAppTranslation, 2, 0, kFromTextBuffer, 1033, 1049, nullptr, 0, 1, nullptr, 1,
                                       nullptr, 0);
    if (t->translation_ != kZqNoOperation)
      t->dictionary_ = _ZqOpenOperation(0, 1, 0, kFromFile, 1033, 1049, nullptr, 0, 1, nullptr, 1, nullptr, 0);
  }
  if (t->started_ && t->translation_ != kZqNoOperation && t->dictionary_ != kZqNoOperation) {
    t->JoinUserDictionary();
    if (why != nullptr) *why = Status::kOk;
    return t;
  }
  // The destructor closes what was opened and stops the library again.
  t.reset();
  platform::Message m;
  m.caption = "ketrel32";
  m.text = "Error open Ketrel Engine!";
  m.type = platform::kMbOk | platform::kMbIconStop;
  platform::ShowMessage(m);
  if (why != nullptr) *why = Status::kNoEngine;
  return nullptr;
}

Translator::~Translator() {
  if (translation_ != kZqNoOperation) _ZqCloseOperation(translation_);
  if (dictionary_ != kZqNoOperation) _ZqCloseOperation(dictionary_);
  if (started_) _ZqExitInstance();
  ids_->Forget();
}

void Translator::LoadChain() {
  LoadDicChain(translation_, 0);
  JoinUserDictionary();
}

void Translator::JoinUserDictionary() {
  // Read afresh: another program may have named a dictionary since.
  if (CZARoriza* zq = GetEngine())
    zqwin::JoinUserDictionary(*zq, translation_, platform::ProfileFile(zqwin::SharedProfilePath()));
}

Status Translator::InitProjects(std::u16string_view path, short* number) {
  const std::string folder = PathText(path);
  _InitProjects(translation_, folder.c_str());
  if (number != nullptr) *number = _GetNumOfProjects();
  ids_->Forget();
  return Status::kOk;
}

Status Translator::OpenProject(short index) {
  _OpenProject(translation_, index);
  _SetLanguageId(translation_, _GetInLanguageId(translation_), _GetOutLanguageId(translation_));
  LoadChain();
  ids_->Forget();
  return Status::kOk;
}

Status Translator::CloseProject() {
  _CloseProject(translation_);
  return Status::kOk;
}

Status Translator::AddProject(std::u16string_view path, std::u16string_view englishName,
                              std::u16string_view russianName) {
  std::string file = PathText(path);
  // The non-translatable words of the project lie beside it, as "<name>.not".
  std::string notFile = file;
  const std::size_t dot = notFile.rfind('.');
  const std::size_t slash = notFile.find_last_of("/\\");
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) notFile.resize(dot);
  notFile += ".not";
  if (file.size() >= 260 || notFile.size() >= 260) return Status::kTooLong;
  set_not_file(translation_, notFile.c_str());
  set_cfg_path(translation_, file.c_str());
  SetProDescriptions(translation_, EngineText(englishName).c_str(), EngineText(russianName).c_str());
  _SetLanguageId(translation_, _GetInLanguageId(translation_), _GetOutLanguageId(translation_));
  LoadChain();
  ids_->Forget();
  return Status::kOk;
}

Status Translator::GetProjectName(std::u16string* englishName, std::u16string* russianName) {
  char en[256] = {}, ru[256] = {};
  GetProDescriptions(translation_, en, ru);
  if (englishName != nullptr) *englishName = FromEngine(en);
  if (russianName != nullptr) *russianName = FromEngine(ru);
  return Status::kOk;
}

Status Translator::BeginTranslate(const TUNING* tune, short coding) {
  if (coding < F_C_OEM || coding > F_C_HTML) return Status::kInvalidArgument;
  if (tune != nullptr) SetTuning(tune);
  _ZqRunOperation(translation_, 0, kFromTextBuffer, _GetInLanguageId(translation_), _GetOutLanguageId(translation_),
                  _GetInBuffer(translation_), 0, _GetInCoding(translation_), nullptr, coding, nullptr, 0);
  return Status::kOk;
}

Status Translator::EndTranslate() {
  _DoEndOperation(translation_);
  return Status::kOk;
}

bool Translator::TranslationLoop(const char* text, short style, TEXTFORMAT_C* runs, int count, char** output,
                                 void** outRuns) {
  const unsigned short h = translation_;
  _ZgDoTextOperation(h, text, style, runs, count, output, outRuns);
  // The driver has run the operation to an end state; the modes it may
  // still post are answered as a client answers them.
  for (long guard = 0; guard < 1'000'000; ++guard) {
    switch (_GetOperationMode(h)) {
      case 10:
        return true;
      case -1:
        return false;
      case 0: {
        const short run = _GetRunMode(h);
        if (run == 0 || run == 1 || run == -1) return true;
        break;
      }
      case 1:
        _DoStopOperation(h);
        return true;
      case 2:
        DoTransOperation(h);
        break;
      case 3: {
        if (_DoEditOperation(h, 0) == 20)
          DoPasteOperation(h);
        else
          _DoTransOperation(h);
        if (_GetStopFromApp(h) != 0 || _GetStop(h) != 0)
          _DoStopOperation(h);
        else if (_GetRunMode(h) == 0)
          return true;
        break;
      }
      case 9:
        DoBeginOperation(h);
        break;
      case 11:
        _DoContinueOperation(h);
        break;
      case 12:
        DoSelectOperation(h);
        break;
      case 14:
        if (DoPasteOperation(h) == 0) return true;
        break;
      case 17:
      case 19:
        DoGetNextTextOperation(h);
        break;
      default:
        break;
    }
    _ZqDoOperation(h);
  }
  return false;
}

Status Translator::TranslatePara(std::u16string* newText, std::u16string_view oldText,
                                 std::vector<TEXTFORMAT_C>* newRuns, const TEXTFORMAT_C* oldRuns, short runCount,
                                 short style, long, long) {
  if (oldRuns == nullptr && runCount > 0) runCount = 0;
  if (Status s = CheckParagraph(oldText, oldRuns, runCount); s != Status::kOk) return s;
  std::vector<TEXTFORMAT_C> runs(oldRuns, oldRuns + runCount);
  // The text goes in in the code page of its language, each word that page
  // cannot write sealed; the runs move to where their text now lies.
  std::string in;
  std::vector<std::int32_t> starts, ends;
  platform::AppendSealed(in, oldText, EngineCodePage(_GetInLanguageId(translation_)), &starts, &ends);
  for (TEXTFORMAT_C& r : runs) {
    const auto a = static_cast<std::size_t>(r.offset), b = a + static_cast<std::size_t>(r.len);
    const std::int32_t start = starts[a], end = b > a ? ends[b - 1] : starts[a];
    r.offset = start;
    r.len = end > start ? end - start : 0;
  }
  if (in.size() >= zq::kTextBufferSize) return Status::kTooLong;
  char* output = nullptr;
  void* placed = nullptr;
  const bool ok = TranslationLoop(in.c_str(), style, runs.empty() ? nullptr : runs.data(), runCount, &output, &placed);
  if (!ok || output == nullptr) return Status::kFail;
  if (placed != nullptr && runCount > 0 && _GetFormattingSize(translation_) >= runCount)
    std::memcpy(runs.data(), placed, sizeof(TEXTFORMAT_C) * static_cast<std::size_t>(runCount));
  const bool html = _GetOutCodingType(translation_) == F_C_HTML;
  // German and French come out in Windows-1252: read as Windows-1251 their
  // letters would turn Cyrillic (große as groЯe).
  std::u16string text =
      EngineTextToUtf16(output, EngineCodePage(_GetOutLanguageId(translation_)), html, runs.data(), runCount);
  OpenWithRuns(text, runs, [](std::u16string& t, std::vector<platform::OpenedSeal>* o) { return platform::OpenWideReferences(t, o); });
  OpenWithRuns(text, runs, [](std::u16string& t, std::vector<platform::OpenedSeal>* o) { return platform::OpenSeals(t, o); });
  // The runs handed back lie inside the translation whatever the engine
  // placed: a client cuts the text by them. (A paragraph run that does not
  // start at 0 comes back from the engine one place past the end.)
  const auto size = static_cast<std::int32_t>(text.size());
  for (TEXTFORMAT_C& r : runs) {
    r.offset = std::clamp(r.offset, 0, size);
    r.len = std::clamp(r.len, 0, size - r.offset);
  }
  if (newText != nullptr) *newText = std::move(text);
  if (newRuns != nullptr) *newRuns = std::move(runs);
  return Status::kOk;
}

Status Translator::GetTuning(TUNING* tune) {
  if (tune == nullptr) return Status::kInvalidArgument;
  tune->InLanguage = _GetInLanguageId(translation_);
  tune->OutLanguage = _GetOutLanguageId(translation_);
  tune->Interactive = _GetInteractive(translation_);
  tune->AutoLanguage = _GetAutoLanguage(translation_);
  tune->MultiLex = _GetMultiLex(translation_);
  return Status::kOk;
}

Status Translator::SetTuning(const TUNING* tune) {
  if (tune == nullptr) return Status::kInvalidArgument;
  _SetInLanguageId(translation_, tune->InLanguage);
  _SetOutLanguageId(translation_, tune->OutLanguage);
  _SetLanguageId(translation_, tune->InLanguage, tune->OutLanguage);
  _SetInteractive(translation_, tune->Interactive);
  _SetAutoLanguage(translation_, tune->AutoLanguage);
  _SetMultiLex(translation_, tune->MultiLex);
  if (auto* sys = static_cast<CDicSys*>(GetDicSys(translation_))) DicQueClear(sys);
  LoadChain();
  ids_->Forget();
  return Status::kOk;
}

Status Translator::RunWordBuilder(std::u16string_view dictionary, std::u16string_view word, short mode) {
  _WordBuilder(translation_, PathText(dictionary).c_str(), EngineText(word).c_str(), mode);
  return Status::kOk;
}

Status Translator::AddWordToNot(std::u16string_view word) {
  _WordToNot(translation_, EngineText(word).c_str());
  return Status::kOk;
}

Status Translator::GetNotFile(std::u16string* file) {
  if (file != nullptr) *file = FromPath(get_not_file(translation_));
  return Status::kOk;
}

Status Translator::RemoveAllNot() {
  const char* file = get_not_file(translation_);
  bool written = false;
  if (file != nullptr && *file != '\0') written = platform::WriteFileAtomically(file, "");
  // The list is emptied in any case; a file that could not be emptied is
  // reported.
  SetIgnoreIDBuffer(translation_, "");
  return written ? Status::kOk : Status::kFail;
}

Status Translator::InsertDictionary(std::u16string_view path, short index) {
  const std::string file = PathText(path);
  ids_->Forget();
  if (_DicInsert(translation_, file.c_str(), index) != index) return Status::kFail;
  UpdateDicChain(translation_);
  // The chain's loader leaves out a dictionary it cannot use (missing, cut
  // short, damaged): the call says so instead of answering success for a
  // dictionary that does nothing, and no dead entry stays in the chain.
  bool loaded = false;
  for (CDic* d = DicFirst(translation_, kDicChainAll, 0); d != nullptr && !loaded; d = DicNext(translation_, kDicChainAll)) {
    std::error_code ec;
    const char* in = DicGetPath(d);
    loaded = in != nullptr && std::filesystem::equivalent(in, file, ec);
  }
  if (loaded) return Status::kOk;
  _DicRemove(translation_, file.c_str());
  UpdateDicChain(translation_);
  return Status::kFail;
}

Status Translator::RemoveDictionary(std::u16string_view path) {
  const std::string file = PathText(path);
  ids_->Forget();
  _DicRemove(translation_, file.c_str());
  UpdateDicChain(translation_);
  return Status::kOk;
}

Status Translator::GetFirstDictionary(long* id) {
  if (id == nullptr) return Status::kInvalidArgument;
  *id = ids_->Register(DicFirst(translation_, 1, 0));
  return Status::kOk;
}

Status Translator::GetNextDictionary(long* id) {
  if (id == nullptr) return Status::kInvalidArgument;
  *id = ids_->Register(DicNext(translation_, 1));
  return Status::kOk;
}

Status Translator::GetDictionaryPath(std::u16string* path, long id) {
  CDic* dic = ids_->Find(id);
  if (dic == nullptr) return Status::kInvalidHandle;
  if (path != nullptr) *path = FromPath(DicGetPath(dic));
  return Status::kOk;
}

Status Translator::GetDictionaryName(std::u16string_view file, std::u16string* name) {
  tagDIC_FILE_HEADER header{};
  if (DicHeaderOpen(PathText(file).c_str(), &header, nullptr) != 0) return Status::kFail;
  char description[sizeof header.description + 1] = {};
  std::memcpy(description, header.description, sizeof header.description);
  if (name != nullptr) *name = FromEngine(description);
  return Status::kOk;
}

Status Translator::SetDictionaryName(std::u16string_view file, std::u16string_view name) {
  const std::string text = EngineText(name);
  // The header has room for 40 characters: a longer name is refused, not cut.
  if (text.size() > sizeof(tagDIC_FILE_HEADER::description)) return Status::kTooLong;
  if (DicHeaderSetProperties(PathText(file).c_str(), text.c_str(), nullptr, 'W', nullptr) != 0) return Status::kFail;
  return Status::kOk;
}

Status Translator::SelectGroup(std::u16string_view group) {
  std::string pair = Utf16ToUtf8(group);
  for (char& c : pair)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (!IsPair(pair)) return Status::kInvalidArgument;
  _SetLanguage(translation_, pair.c_str());
  if (auto* sys = static_cast<CDicSys*>(GetDicSys(translation_))) {
    DicArrayRemoveAll(sys, DicArraySelect(sys, pair.c_str()));
    DicQueClear(sys);
  }
  ids_->Forget();
  return Status::kOk;
}

Status Translator::IsRuAnsiAlpha(short alpha, short* result) {
  if (result == nullptr) return Status::kInvalidArgument;
  *result = isruansialpha(static_cast<unsigned char>(alpha));
  return Status::kOk;
}

Status Translator::GetTuningEx(TUNING* tune) {
  Status s = GetTuning(tune);
  if (s == Status::kOk) tune->MenuLanguage = _GetMenuLanguage(translation_) == 1 ? 1049 : 1033;
  return s;
}

Status Translator::SetTuningEx(const TUNING* tune) {
  if (tune == nullptr) return Status::kInvalidArgument;
  const short menu = tune->MenuLanguage == 1049 ? 1 : 0;
  _SetMenuLanguage(translation_, menu);
  _SetMenuLanguage(dictionary_, menu);
  return SetTuning(tune);
}

Status Translator::BeginTranslateEx(const TUNING* tune, short coding) {
  if (tune != nullptr) {
    Status s = SetTuningEx(tune);
    if (s != Status::kOk) return s;
  }
  return BeginTranslate(nullptr, coding);
}

}  // namespace ketrel
