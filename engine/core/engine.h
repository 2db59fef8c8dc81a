#pragma once

// The operation engine: one object per open operation. It embeds the
// operation and settings record, owns the operation's dictionary system,
// its translation passes (given by the layer above, see
// engine/core/translation_passes.h), the word queues, the input and output
// files and the work buffers, and carries the virtual operations through
// which the operation protocol runs the steps. The dictionary maintenance engine
// derives from it and replaces nine of those operations, so their order
// below is the class's contract: keep it.
//
// The engine's sources are split by concern: engine.cpp (life cycle, paths),
// engine_language.cpp (languages and codings), engine_defaults.cpp (defaults
// and per-direction files), engine_accessors.cpp (accessors that do more than
// store and read, used-word lists), engine_dicset.cpp (dictionary set, word
// buffers), operation_protocol.cpp (the operation protocol),
// operation_input.cpp and operation_output.cpp (the steps over input and
// output), project_file.cpp (project files), operation_options.cpp
// (operation arguments).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/find_buffer.h"
#include "common/list_file.h"
#include "common/que.h"
#include "common/sc_array.h"
#include "common/sc_file.h"
#include "common/sc_string.h"
#include "common/str_lex.h"
#include "dictionary/dic_sys.h"
#include "engine/core/engine_api.h"
#include "engine/core/line_slots.h"
#include "engine/core/operation_record.h"
#include "engine/core/subject_labels.h"
#include "engine/core/output_writer.h"
#include "engine/core/sentence_lexer.h"
#include "engine/core/translation_passes.h"
#include "engine/core/word_format.h"
#include "kernel/paradigm.h"
#include "platform/clipboard.h"

struct in_word;
class CDic;
class CDicSys;

namespace zq {

// The output of one operation in the output buffer stops here (bytes from
// its start); the buffer itself holds kTextBufferSize.
inline constexpr std::size_t kOutputLimit = 65515;

// Bytes of the sample of an input that decides its language.
inline constexpr std::size_t kLanguageSampleSize = 2048;

// Bytes read ahead from the input file of a file operation.
inline constexpr std::size_t kFileReadAhead = 4096;
// Bytes of output file text gathered before they are written.
inline constexpr std::size_t kOutFileBlock = 65536;

// The input file of a file operation, read ahead in blocks; the reader's
// position is the file position of the next byte it takes.
struct InputFileCursor {
  char bytes[kFileReadAhead];
  std::size_t have = 0;  // bytes in hand
  std::size_t next = 0;  // index of the next byte to take
  long start = 0;        // file position of bytes[0]
  unsigned long length = 0;  // the file's length, learnt once when it opens
  long Position() const { return start + static_cast<long>(next); }
};

// Operation types of the record's OperationType.
inline constexpr short kDictionaryOperation = 1;
inline constexpr short kTranslationOperation = 2;

// What CheckDictionaries tells of the direction's dictionaries.
inline constexpr short kDictionariesUsable = 0;
inline constexpr short kUserDictionaryLeftOut = 1;
inline constexpr short kBaseDictionaryUnusable = 2;

// The handle of an engine that is not registered.
inline constexpr unsigned short kNoHandle = 0xFFFF;

// Bytes of the engine's sentence and reader work buffers.
inline constexpr std::size_t kWorkBufferSize = 8192;

// Bytes of the translated sentence: a sentence of a work buffer's length
// may grow in its translation (an unknown German word written with "ae" for
// each umlaut, a Russian one spelt in Latin letters, "shch" for one
// letter), so it gets four times the room, as far as the writer's 16-bit
// positions reach. A translation longer still fails the sentence rather
// than cut it.
inline constexpr std::size_t kOutSentenceSize = 4 * kWorkBufferSize;
static_assert(kOutSentenceSize - 1 <= 0x7FFF);

// Bytes of each of the engine's two text buffers handed to clients.
inline constexpr std::size_t kTextBufferSize = 65533;

// Bytes the margins take as text: two 16-bit numbers, a blank and a NUL.
inline constexpr std::size_t kMarginsTextSize = 14;

// Slots of used-word lists; slot 0 gets the words whose entries are saved,
// slot 1 the unknown words.
inline constexpr int kUsedWordLists = 5;

// One word of a used-word list.
struct UsedWordEntry {
  unsigned char used;  // 1 while the entry holds a word
  char* word;          // engine-owned copy
};

// A used-word list: a zeroed array of capacity + 1 entries.
struct UsedWordList {
  UsedWordEntry* entries = nullptr;
  int capacity = 0;
  int count = 0;
  int cursor = 0;
};

// Hands a found entry text out to a caller's buffers, each only when given:
// the headword (or the source word after two backslashes when the first reference is
// empty or followed by one), the text after the class letter as grammar,
// the first reference as translation, and the class letter as a one-letter
// text. The entry is only read.
ZQENGINE_API void SplitFoundEntry(const char* entry, char* word, char* classLetter, char* grammar,
                                  char* translation);

// Makes the configuration folder when `path` names a file in it, so that a
// user list kept there can be written on a first run.
ZQENGINE_API void MakeFolderForUserList(const char* path);

}  // namespace zq

class ZQENGINE_API CEngine {
 public:
  // The start-up strings are kept as given, not copied: the caller keeps
  // them alive as long as the engine.
  CEngine(const char* name, const char* startString1, const char* startString2);
  CEngine(const CEngine&) = delete;
  CEngine& operator=(const CEngine&) = delete;

  // ---- Virtual operations, in slot order. ----
  virtual short Reserved1();  // returns 1; nothing calls it
  virtual short Reserved2();  // returns 1; nothing calls it
  virtual ~CEngine();
  virtual short RunFile(short code, char* inPath, char* outPath);
  virtual short RunClipboard(short code);
  virtual short RunLines(short code, char* inText, char* outText, char* inPath, char* outPath);
  virtual short RunText(short code, char* inText, char* outText);
  virtual short RunLineMode(short code, char* inText, char* outText, char* inPath, char* outPath);
  virtual short RunTextLineMode(short code, char* inText, char* outText);
  virtual short RunAllVariants(short code, char* inText, char* outText, char* inPath, char* outPath);
  virtual void EndAction(short prevAction, short action);
  virtual short StopOperation();
  virtual short ContinueOperation();
  virtual short DoOperation();
  virtual short SetDefaults();
  virtual void SetPairFileNames(const char* direction);
  virtual void UpdateLanguageFiles();
  virtual short Init(const char* startString1, const char* startString2);
  virtual void Close();
  virtual short OpenEngines();
  virtual void CloseEngines();
  virtual void EndOperation(char* inName, char* outName);
  virtual short StartFile(short mode, char* inName, char* outName);
  virtual short Step(short mode, char* inName, char* outName);
  virtual short StartText(short mode, char* text, char* out, char* inName, char* outName);
  virtual short StartLines(short mode, char* line, char* out, char* inName, char* outName);
  virtual void WriteSourceLine(const char* text);
  virtual void WriteTargetLine(const char* text);
  virtual short ParseOptions(const char* argument);

  // ---- Life cycle. ----
  // Stores the codes, sets the direction from the two ids, starts the engine,
  // registers it and prepares the operation; the handle, or kNoHandle. The
  // data, coding and window arguments are the protocol's.
  unsigned short OpenOperation(short appCode, short opType, short opCode, short whereFromApp,
                               unsigned short inLangId, unsigned short outLangId, char* data,
                               long dataLen, short inCoding, char* outFile, short outCoding,
                               void* hWndParent, short backgroundMode);
  short CloseOperation();
  // Derives the program, dictionary, temporary and project paths.
  short SetEnginePaths(const char* startString);

  tag_OperationMessage* GetOperation() { return op_; }
  const tag_OperationMessage* GetOperation() const { return op_; }
  unsigned short GetHandle() const { return handle_; }
  const char* GetEngineName() const { return name_; }
  short get_error_code() const { return error_; }
  void SetErrorCode(short code) { error_ = code; }
  QUE* GetSentenceQueue() { return &queues_[0]; }
  CListFile* GetPrefixList() { return prefixList_; }
  SCFile& GetInFile() { return inFile_; }
  // The output file with every line written so far in it.
  SCFile& GetOutFile() {
    FlushOutFile();
    return outFile_;
  }
  CStrLex& GetLexer() { return lexer_; }
  short GetInputNamed() const { return inNamed_; }
  short GetOutputNamed() const { return outNamed_; }
  void SetInputNamed(short v) { inNamed_ = v; }
  void SetOutputNamed(short v) { outNamed_ = v; }
  const char* GetProjectPair() const { return projectPair_; }
  const char* GetProjectDescription(int russian) const { return russian ? projectDescRu_ : projectDesc_; }

  // ---- Languages of the operation. ----
  short IsRuLanguage(const char* text = nullptr) const;
  short IsEnLanguage(const char* text = nullptr) const;
  short IsDeLanguage(const char* text = nullptr) const;
  short IsFrLanguage(const char* text = nullptr) const;
  short IsLanguage(const char* text) const;
  short IsSourceLanguage(const char* text) const { return IsLanguage(text); }
  short IsTargetLanguage(const char* text) const;
  short IsSpellingLanguage(const char* text) const;
  char* GetLanguage(char* buffer = nullptr);
  // With a buffer: the two letters of the part and a NUL in it, and the
  // buffer; without: the library's code of the part ("RU" ...), or null.
  const char* GetSourceLanguage(char* buffer = nullptr) const;
  const char* GetTargetLanguage(char* buffer = nullptr) const;
  void SetLanguage(const char* text);
  void SetLanguage(unsigned short sourceId, unsigned short targetId);
  char* SetSourceLanguage(const char* text);
  char* SetTargetLanguage(const char* text);
  unsigned short SetInLanguageId(unsigned short id) { return op_->InLanguageId = id; }
  unsigned short GetInLanguageId() const { return op_->InLanguageId; }
  unsigned short SetOutLanguageId(unsigned short id) { return op_->OutLanguageId = id; }
  unsigned short GetOutLanguageId() const { return op_->OutLanguageId; }
  void SetWordLanguage(const char* text);
  char* GetWordLanguage(char* buffer = nullptr);
  void SetSpellingLanguage(const char* text);
  char* GetSpellingLanguage(char* buffer = nullptr);
  short SetWordSpellingLanguage(const char* word);
  short SetHelpLanguage(short v) { return op_->HelpLanguage = v; }
  short GetHelpLanguage() const { return op_->HelpLanguage; }
  short SetMenuLanguage(short v) { return op_->MenuLanguage = v; }
  short GetMenuLanguage() const { return op_->MenuLanguage; }

  // ---- Codings of the operation. ----
  void SetInCoding(short coding, short codingType);
  void SetOutCoding(short coding, short codingType);
  short GetInCoding() const { return op_->InCoding; }
  short GetOutCoding() const { return op_->OutCoding; }
  short SetInCodingType(short v) { return op_->InCodingType = v; }
  short GetInCodingType() const { return op_->InCodingType; }
  short SetOutCodingType(short v) { return op_->OutCodingType = v; }
  short GetOutCodingType() const { return op_->OutCodingType; }
  const char* get_f_ins() const;
  const char* get_f_outs() const;
  void set_f_ins(const char* name);
  void set_f_outs(const char* name);

  // ---- Per-direction names. ----
  char* get_pro_dic();
  char* set_pro_dic(const char* name);
  char* get_pre_file();
  char* set_pre_file(const char* name);
  char* get_not_file();
  char* set_not_file(const char* name);
  // The current label sets of the direction (the first and the second).
  char* GetCurrentLabelsYes() const { return labelsYes_; }
  char* GetCurrentLabelsNo() const { return labelsNo_; }

  // ---- Accessors that do more than store and read. ----
  // The current word's offset in the client's text; 32 bits, since a client
  // buffer holds more than a 16-bit offset reaches.
  std::int32_t GetCurrentWordOffset() const;
  char* SetCurrentWord(const char* word);
  char* GetCurrentWord(char* dest = nullptr);
  char* SetCurrentWordTo(const char* word);
  char* GetCurrentWordTo(char* dest = nullptr);
  char* GetCurrentSpellWord(char* dest = nullptr) { return GetCurrentWord(dest); }
  char* SetCurrentSpellWord(const char* word);

  char* SetStrIn(const char* text);
  char* GetStrIn(char* dest);
  char* SetStrOut(const char* text);
  char* GetStrOut(char* dest);
  void SetStrInLen(short length);
  void SetStrOutLen(short length);
  short GetStrInLen() const { return op_->StrInLen; }
  short GetStrOutLen() const { return op_->StrOutLen; }

  char* SetBuffer(const char* text);
  char* GetBuffer(char* dest = nullptr);
  void SetBufferLen(long length) { op_->BufferLen = static_cast<std::int32_t>(length); }
  long GetBufferLen() const { return op_->BufferLen; }
  void SetInFileName(const char* name);
  void SetOutFileName(const char* name);
  char* GetInFileName() const { return op_->InFileName; }
  char* GetOutFileName() const { return op_->OutFileName; }
  void SetInFileLen(long length) { op_->InFileLen = static_cast<std::int32_t>(length); }
  long GetInFileLen() const { return op_->InFileLen; }

  void SetFormatting(const void* runs, int count);
  void* GetFormatting(short finish);
  int GetFormattingSize() const { return op_->FormattingSize; }
  short GetFormattingCarried() const { return formattingCarried_; }
  void SetFormattingCarried(short v) { formattingCarried_ = v; }

  // The two margins as "%04d %04d"; dest holds kMarginsTextSize bytes.
  char* get_in_margins(char* dest) const;
  char* get_out_margins(char* dest) const;
  short set_in_margins(const char* text);
  short set_out_margins(const char* text);

  char* get_entry_chain() { return op_->entry_chain; }
  char* set_entry_chain(const char* text);
  void SetEosSpace(char fill, short count);
  short GetEosSpace() const { return op_->EosSpace; }
  char* GetEosSpaceText() { return op_->EosSpaceText; }
  char* get_smod_str() { return op_->smod_str; }
  char* set_smod_str(const char* text);
  void set_write_out(short value);
  short get_write_out() const { return op_->write_out; }
  void SetShowStat(short show, short onTop);
  short GetShowStat() const { return op_->ShowStat; }
  short SetWordCurrentLanguage(const char* word);
  short get_ew_count() const { return op_->ew_count; }
  void set_ew_count(short v);

  // Paths: the setters normalise the separators.
  char* get_sys_path() { return op_->sys_path; }
  char* get_dics_path() { return op_->dics_path; }
  char* get_curr_path() { return op_->curr_path; }
  char* get_temp_path() { return op_->temp_path; }
  char* set_sys_path(const char* path);
  char* set_dics_path(const char* path);
  char* set_curr_path(const char* path);
  char* set_temp_path(const char* path);

  // ---- The engine's sentence buffers and lines. ----
  char* GetInSentence(char* dest = nullptr);
  char* GetOutSentence(char* dest = nullptr);
  char* SetInSentence(const char* text);
  char* SetOutSentence(const char* text);
  short GetInSentenceLen() const { return inSentenceLen_; }
  void SetInSentenceLen(short n) { inSentenceLen_ = n; }
  char* GetInBuffer();
  char* GetOutBuffer();
  char* InitOutBuffer();
  char* GetOutputLine() const { return outputLine_; }
  char* SetOutputLine();
  char* GetInputLine() const { return inputLine_; }
  char* GetInRest(short) const { return inRest_; }
  short get_eof() const { return eof_; }
  short get_n_edit_in_sentence() const { return nEditInSentence_; }
  short get_edit_stat() const { return editStat_; }

  // ---- Used-word lists. ----
  char* GetUsedWordFirst(short list);
  char* GetUsedWordNext(short list);
  // Empties list k and, when words or entries are saved, gives it room for
  // n words; 0 when that allocation fails.
  short CreateUsedWordList(short list, int capacity);
  // Adds a copy of the word when the list exists, has room and lacks it;
  // 1 when it was added.
  short AddUsedWord(short list, const char* word);
  void FreeUsedWordLists();

  // ---- Text conversion by coding. ----
  // Each takes (source, target), may work in place, and converts up to the
  // NUL. Those chosen by a coding return the target; the direct ones return
  // the converter's result (the written NUL), or the target where they copy.
  // The "qwerty" coding is Russian typed on the Latin layout: into it goes
  // strlatcase, out of it strruscase, in every direction.
  char* SourceToInCode(const char* source, char* target);
  char* SourceToOutCode(const char* source, char* target);
  char* TargetToOutCode(const char* source, char* target);
  char* TargetOutCodeToAnsi(const char* source, char* target);
  char* TargetAnsiToOutCode(const char* source, char* target);
  char* SourceAnsiToOutCode(const char* source, char* target);
  char* SourceAnsiToOem(const char* source, char* target);
  char* TargetAnsiToOem(const char* source, char* target);
  char* SourceOemToAnsi(const char* source, char* target);
  char* TargetOemToAnsi(const char* source, char* target);
  char* SourceSpellingAnsiToOem(const char* source, char* target);
  char* SourceSpellingOemToAnsi(const char* source, char* target);
  char* SourceMacToOem(const char* source, char* target);
  char* SourceOemToMac(const char* source, char* target);
  char* TargetOemToMac(const char* source, char* target);
  char* SourceAnsiToMac(const char* source, char* target);
  char* TargetAnsiToMac(const char* source, char* target);
  char* SourceMacToAnsi(const char* source, char* target);
  char* TargetMacToAnsi(const char* source, char* target);
  char* SourceKoi8ToAnsi(const char* source, char* target);
  char* TargetKoi8ToAnsi(const char* source, char* target);
  char* SourceKoi8ToOem(const char* source, char* target);
  char* SourceAnsiToKoi8(const char* source, char* target);
  char* TargetAnsiToKoi8(const char* source, char* target);
  char* SourceOemToKoi8(const char* source, char* target);
  char* TargetOemToKoi8(const char* source, char* target);
  char* SourceIsoToAnsi(const char* source, char* target);
  char* TargetIsoToAnsi(const char* source, char* target);
  char* SourceIsoToOem(const char* source, char* target);
  char* SourceAnsiToIso(const char* source, char* target);
  char* TargetAnsiToIso(const char* source, char* target);
  char* SourceOemToIso(const char* source, char* target);
  char* TargetOemToIso(const char* source, char* target);

  // ---- Character tests and case maps by the source or target language. ----
  short IsSourceAlpha(unsigned char ch) const;
  short IsTargetAlpha(unsigned char ch) const;
  short IsSourceLower(unsigned char ch) const;
  short IsTargetLower(unsigned char ch) const;
  short IsSourceUpper(unsigned char ch) const;
  short IsTargetUpper(unsigned char ch) const;
  unsigned char SourceToUpper(unsigned char ch) const;
  unsigned char TargetToUpper(unsigned char ch) const;
  unsigned char SourceToLower(unsigned char ch) const;
  unsigned char TargetToLower(unsigned char ch) const;
  char* SourceStrUpr(char* text) const;
  char* TargetStrUpr(char* text) const;
  char* SourceStrLwr(char* text) const;
  char* TargetStrLwr(char* text) const;
  char* SourceAnsiStrUpr(char* text) const { return SourceStrUpr(text); }
  char* TargetAnsiStrUpr(char* text) const { return TargetStrUpr(text); }
  char* SourceAnsiStrLwr(char* text) const { return SourceStrLwr(text); }
  char* TargetAnsiStrLwr(char* text) const { return TargetStrLwr(text); }

  // Gives the word the capitalisation of the pattern (each at most 255
  // characters); returns the word's buffer.
  static char* MatchToUpper(const char* pattern, char* word);

  // ---- Dictionary set and word buffers (engine_dicset.cpp). ----
  // The dictionary system, opaque to callers: they hand it to the
  // dictionary library's functions.
  void* GetDicSys() const { return dicSys_; }
  // The system's work buffers (kDicSysBufferSize bytes), lent out as
  // scratch; the next dictionary search overwrites them. Null without a
  // system.
  char* GetEntryBuffer();
  char* GetGrammarBuffer();
  // Opens the system of the record's direction over its dictionary folder;
  // a translation operation also gets its descriptor lists. 0 when it
  // cannot be made (nothing is left open then).
  short OpenDictionarySet(short buffers);
  void CloseDictionarySet();
  // The open mode of the base dictionaries (DicSysSetBaseMode): by default
  // 4, a block cache filled range by range, so that a long text reads each
  // range of the file once. Applies to the open system and to those opened
  // later; 0 for a mode the dictionary system refuses (nothing changes).
  short SetBaseDictionaryMode(short mode);
  short GetBaseDictionaryMode() const { return baseDicMode_; }
  // Loads the direction's chain: its base dictionaries, or the chain the
  // user or a project chose. What could not be loaded is kept for
  // CheckDictionaries. 1.
  short LoadCommonDictionaries();
  // Loads the current direction's list into the chains; DicArrayLoad's result.
  short LoadDicChain(short report);
  // Whether the direction's dictionaries loaded: kDictionariesUsable, or
  // kUserDictionaryLeftOut when a dictionary other than the direction's two
  // base dictionaries failed (it is left out and translation goes on with
  // the others), or kBaseDictionaryUnusable when a base dictionary failed.
  // The first call after a load shows one message per failed dictionary
  // through the message sink, naming the file and what is wrong with it;
  // a translation's start calls it too.
  short CheckDictionaries();
  // The failures of the last load, as the dictionary system recorded them.
  const std::vector<DicLoadFailure>& GetDictionaryFailures() const { return dictionaryFailures_; }
  // The dictionary folder given as an option: the base dictionaries of a
  // translation are loaded again from it unless the chain was chosen.
  void ChangeDictionaryFolder(const char* path);
  // Takes the failures the dictionary system recorded in the last load and
  // works out CheckDictionaries' answer from them.
  void TakeDictionaryFailures();
  // Appends the lists' parameter text (the current direction's, then the
  // reverse one's) to the text in a buffer of `cap` bytes; the new length,
  // or -1 with the buffer unchanged when it does not fit or there is no
  // system. The second form appends to a string and always fits.
  int GetChainText(char* buffer, std::size_t cap);
  int GetChainText(SCString& text);
  // Replaces the list of a direction (its first four letters) by the items
  // of a parameter text; the chain is loaded from it at the next load.
  short AddDictionaryPath(const char* direction, const char* list);
  // Looks one word up in one dictionary (a loaded one, else the file opened
  // for the call) and hands its entry out to the buffers given; 1 found.
  // A word of more than 81 characters finds nothing. Each output buffer
  // must hold what an entry may hold (zq::kDicTextSize bytes), as a prefix
  // search hands out headwords longer than the word.
  short GetDicEntry(const char* dictionary, char* word, char* classLetter, char* grammar,
                    char* translation, short mode);

  // The dictionary-system services that the facade and the finders reach
  // through the engine: each calls the library's function of the same
  // meaning on the engine's system, with its failure value when there is none.
  char* GetDicPassword(const char* path, char* out);
  short SetDicHeaderProperties(const char* path, const char* description, const char* id, short access,
                               const char* password);
  CDic* DicFirst(short chain, short pos);
  CDic* DicNext(short chain);
  CDic* DicLoad(short pos, const char* path, short mode);
  short DicUnload(const char* path, short mode);
  short UpdateDicChain();
  void ClearSpellDicChain();
  short LoadSpellDicChain();
  short UpdateSpellDicChain();
  short LoadThesaurusDicChain();
  short UpdateThesaurusDicChain();
  void DicEnumerate();
  // Loads the chain again (LoadDicChain with 1) only when it no longer
  // matches the direction or its files changed; 0 when it was kept.
  short LoadNewDicChain();
  CFindBuffer* GetIgnoreIDBuffer() { return ignoreBuffer_; }
  CFindBuffer* GetChangeBuffer() { return changeBuffer_; }
  short CreateWordBuffers();
  void DeleteWordBuffers();
  short IsIgnoredWord(const char* word) const;
  short GetChainChanged() const { return chainChanged_; }
  void SetChainChanged(short v) { chainChanged_ = v; }
  short GetLastChainAddition() const { return lastChainAdd_; }
  short GetLabelCount() const { return labelCount_; }
  void SetLabelCount(short v) { labelCount_ = v; }

  // ---- The translation passes. ----
  // Gives the operation its passes, which it opens and closes with its
  // engines and runs over each sentence; an operation without them (the
  // dictionary operation, a test of the steps alone) writes its sentences
  // out as the lexer read them. Given before the operation opens; passes
  // that are open are closed first.
  void SetPasses(std::unique_ptr<zq::TranslationPasses> passes);
  zq::TranslationPasses* GetPasses() const { return passes_.get(); }

  // ---- The finder of the current direction's passes. ----
  void SetCurrentDicHandler(void* handler);
  void* GetCurrentDicHandler() const;
  short ConvertAccent(const char* word, char* result);
  // The paradigm services of the current direction's pair for a word of
  // `language` (see engine/core/translation_passes.h); 0xFFFFFFFF and null
  // when the direction is none of the six or there are no passes.
  std::uint32_t GetParadigmForms(const char* language, short mode, ParadigmValue paradigm, const char* word,
                                 short cls, GRAMINFO* gram, std::uint32_t flags, char* out);
  CParadigm* GetParadigm(const char* language);

  // ---- The operation protocol (operation_protocol.cpp). ----
  // The set-up shared by opening and re-running an operation: the input by
  // where-from code, codings, cleared flags, run mode, action, window and
  // background mode, then the preparation; its result (9, 11 or -1), or 0
  // when an opening with no source prepares nothing.
  short SetUpOperation(bool opening, char* data, long dataLen, short inCoding, char* outFile,
                       short outCoding, void* hWndParent, short backgroundMode);
  short RunOperation(short opCode, short whereFromApp, unsigned short inLangId, unsigned short outLangId,
                     char* data, long dataLen, short inCoding, char* outFile, short outCoding,
                     void* hWndParent, short backgroundMode);
  short PrepareOperation(short mode, short appCode, short opCode, short whereFromApp, short action);
  short CompareOperation(short appCode, short opCode, short whereFromApp, short action);
  short ActionFromWhere(short appCode, short whereFromApp) const;
  void SetOperationSource(char* data, long dataLen, char* outFile);
  void SetOutputExtension(const char* name);
  void PostOperationMode(short mode);
  // What a client posts goes through the same door as the engine's posts.
  void SetOperationMode(short mode) { PostOperationMode(mode); }
  short IsOperationIdle() const;
  short ShowOperationOutput();
  short DoBeginOperation();
  short DoEndOperation();
  short DoStopOperation();
  short DoContinueOperation();
  short DoGetFirstTextOperation();
  short DoGetNextTextOperation();
  short DoGetNextLineOperation();
  short DoPasteOperation();
  short DoSelectOperation();
  short DoTransOperation();
  short DoEditOperation(short code);
  short OperationFromLanguage();
  short OperationToLanguage();
  short WordToNot(const char* word);
  short editor_req(short request);
  short editor_ok();
  short editor_skip();
  short editor_cancel();
  short get_editor_req() const { return editorReq_; }
  void* SethWndParent(void* window) { return parentWindow_ = window; }
  void* GethWndParent() const { return parentWindow_; }

  // ---- Used words, label tables, statistics (statistics.cpp). ----
  // Adds text to a used-word list once; 1 when added or already there.
  short SaveUsedWord(short list, const char* text);
  short ResetLabels(short kind);
  void FreeLabels();
  zq::LabelTable* GetLabelTable(short kind);
  void stat_clr();
  short init_stat(short flag);
  // A sentence has been translated: the time since the last one counts as
  // translation time, measured on a clock finer than a second so that the
  // rates of a short run are right.
  void CountTranslationTime();
  void SetProgress(std::int32_t done, std::int32_t total);
  int get_percentage_done() const;
  void set_hundred_percent();
  // The statistics line; the buffer holds zq::kStatisticsTextSize bytes.
  short st_info(char* text);
  void WriteStatistics(const char* inName, const char* outName);

  // ---- User label lists (subject_labels.cpp). ----
  char* GetLabels(char* out);
  short SetLabels(char* text);
  short FillLabelList(const char* text, char* list);

  // ---- Sentence translation (sentence_translation.cpp). ----
  // The line slots and the sentence state's buffers, made by OpenEngines.
  short OpenSentenceBuffers();
  void CloseSentenceBuffers();
  void ResetSentenceState();
  void ResetLineState();
  // A line of any length; longer than a line slot, it goes on in pieces.
  // `continues`: the line is the rest of the one before, which was too long
  // for the reader's buffer; it goes on in the same output line.
  short TranslateLine(char* line, int length, short mode, bool continues = false);
  // One line that fits a slot; a continuation is a piece of a longer line.
  short TranslateOneLine(char* line, std::size_t length, short mode, bool continuation);
  short LineKind(int length, const char* line);
  short CutSentence(char* line, short mode, short result);
  short TranslateLines(short mode, short lines, short endChar);
  short TranslateSentence(char* text, QUE* q, short endChar, short mode);
  // A sentence of more words than the passes analyse at once, in parts cut
  // at clause boundaries: the end of the first part, or 0.
  std::size_t LongSentenceCut(const char* text) const;
  short TranslateSentencePart(char* text, QUE* q, short endChar, short mode);
  zq::SentenceState& GetSentenceState() { return sentence_; }
  // Writes the source lines and the translation of one sentence; 2 written,
  // 0 held for the client's edit (sentence_output.cpp).
  short WriteSentenceResult(short flag, const char* endMark, short lines);
  short GetEditorRequest() const { return editorReq_; }
  void SetBadSentence(short v) { badSentence_ = v; }


  // ---- Sentence lexer (sentence_lexer.cpp). ----
  // The character that ends the first sentence of text, or null; marker
  // (zq::kSentenceMarkerSize bytes) receives the end mark.
  char* FindSentenceEnd(char* text, char* marker);
  // Appends the records of one sentence to q; the count of words to translate.
  short SentenceLexer(const char* text, QUE* q, short endChar);
  // Classifies and splits one word part; the last word record made, or null.
  in_word* LexWord(QUE* q, char* token, short* count, short pos, short endChar);
  // Whether the word is an entry of the current dictionary chain (exact).
  short IsChainWord(const char* word);
  zq::LexerState& GetLexerState() { return lexState_; }

  // ---- Output writer (output_writer.cpp). ----
  // out holds outSize bytes (the engine's sentence buffer by default); a
  // sentence that does not fit is cut.
  void WriteSentence(QUE* q, char* out, short mode, std::size_t outSize = zq::kWorkBufferSize);
  void WriteWords(QUE* q, char* out, short mode);
  short PutText(char* out, const char* text, short pos, short len, short lineMode);
  short PutBlank(char* out, short pos);
  short PutWord(in_word* r, char* out, const char* text, short pos, short len, short lineMode);
  short BreakLine(char* out, short pos, short len, short lineMode);
  // In place; text holds size bytes.
  void ToHtml(char* text, std::size_t size = zq::kWordBufSize);
  char* Transliterate(const char* source, char* target, short flag, std::size_t targetSize);
  // The capital rules for a word with a translation, p the element before it.
  void ApplyCapitals(in_word* r, const in_word* p, bool intoRussian);
  // Writes one word: its translation, or its source text when it has none.
  void WriteWord(in_word* r, const in_word* p, char* out, short mode, bool intoRussian, const char* pair);
  // Takes the alternatives brackets from the settings.
  void SetAlternativesBrackets();
  zq::SentenceLayout& GetLayout() { return layout_; }
  zq::WriterState& GetWriterState() { return writer_; }
  short GetBadSentence() const { return badSentence_; }

  // ---- Formatting runs (word_format.cpp). ----
  void AssignFormatting(in_word* w);
  void DropCoveredFormatting(in_word* w);
  short FormattingKind(const in_word* w) const;
  short IsRunIndex(long index) const;
  void AddWordFormat(in_word* w, short pos, short len);
  void MovePassageFormatting(std::int32_t targetOffset, std::int32_t length);
  void PlaceRuns(int run, std::int32_t offset, std::int32_t length);
  void FreeWordFormats();
  // Clears the bases and the placed flag and releases the word formats.
  void ResetFormatting();
  zq::FormatState& GetFormatState() { return fmt_; }
  const SCObArray& GetWordFormats() const { return objects_; }
  // ---- Edited sentences (edited_sentences.cpp). ----
  // Ends the client's editing: clears the end-of-input flag and the request.
  void editor_done();
  // Writes an edited pair (ANSI) to the outputs, after the operation's end
  // too; 0, or -1 when the clipboard cannot be had.
  short editor_save(const char* source, const char* target);
  // Translates an edited source sentence again; mode 0 outside a running
  // operation. 0 for no text, else 1.
  short x_replay(short mode, const char* sentence);

  // ---- Project files (project_file.cpp). ----
  // Codes: 0 done, 195 cannot open or short write, 196 no memory, 202 short
  // or corrupt file, 205 another format version.
  short OpenProject();
  short CloseProject();
  short GetProDescriptions(char* description1, char* description2);
  short SetProDescriptions(const char* description1, const char* description2);
  short OpenProjectFile(const char* path);
  short LoadProject(const char* path);
  void ApplyProject();
  short SaveProject(short kind, const char* path);
  // projectPath is the record's cfg_path or a buffer of as many bytes; it
  // receives the path that the project is saved under.
  short SaveProjectByMode(short kind, char* projectPath, const char* outPath);
  void SetNewWordFileNames(const char* projectPath);
  short IsOtherDirection() const;
  const unsigned char* GetProjectHeader() const { return projectHeader_; }

  // ---- Operation arguments (operation_options.cpp). ----
  short SetOptions(char* options);
  short ReadOptionsFile(const char* path);
  // Whether a "--" argument has ended the options: every later argument is
  // a file name.
  short GetOptionsEnded() const { return optionsEnded_; }
  void SetOptionsEnded(short v) { optionsEnded_ = v; }


  // ---- Operation steps and input (operation_input.cpp). ----
  short ReadClipboard(short mode, char* inName, char* outName);
  short ReadFileLines(short mode);
  short ReadBufferLines(short mode);
  short ReadClientLine(short mode, char* line);
  // 0 when the user cancelled the operation, else non-zero.
  short CheckInputLanguage(const char* text);
  short OpenInputFile(const char* name);
  // 1 when both text buffers exist.
  short AllocTextBuffers();
  void FreeTextBuffers();
  // The current input line as the line translation receives it, and the
  // current buffer line with its CR LF.
  char* GetLineBuffer() const { return readBuffer1_; }
  char* GetLineCopy() const { return readBuffer2_; }
  std::int32_t GetInLen() const { return inLen_; }
  char* GetOutStart() const { return outStart_; }
  char* GetOutPos() const { return outPos_; }

  // ---- Output of an operation (operation_output.cpp). ----
  // The two writers of text: source text is held in the source language's
  // code page, target text in the target's (or, given, in codePage). With
  // the UTF-8 output coding they convert it from that page here.
  void PutSourceText(const char* text);
  void PutTargetText(const char* text, int codePage = 0);
  // The code page (1251 or 1252) of the source and of the target language.
  int SourceCodePage() const;
  int TargetCodePage() const;
  // Output file lines are gathered and written in large blocks: at
  // kOutFileBlock bytes, and whenever the file closes or is handed out.
  void WriteOutFile(const char* text);
  void FlushOutFile();
  void CloseOutFile();
  // Appends text at pos with CR LF line ends; the new end. formatSource is
  // the text itself, the source sentence of a translation, or null.
  char* AppendOutBuffer(char* pos, const char* text, const char* formatSource);
  void WriteSourceLines(short flag, short count);
  void WriteTranslation(const char* endMark);
  short PutClipboard(short result);
  // A new start (fresh) empties the file; a resumed step writes on at its end.
  short OpenOutputFile(const char* name, bool fresh = true);
  short CreateOutputFile(const char* name);
  // type 0 OK, 4 Yes and No; the button pressed.
  short ShowMessage(const char* text, short type, short languageSwitch);
  // Whether the output buffer was full and text was left out of it.
  bool GetOutputCut() const { return outputCut_; }
  // The errno value of the first write to the output file that failed since
  // it was opened, 0 when none did.
  int GetOutputWriteError() const { return outWriteError_; }
 private:
  // When CountTranslationTime or stat_clr last looked at the clock.
  std::chrono::steady_clock::time_point statClock_ = std::chrono::steady_clock::now();
  // Releases what Init and the steps built, whatever state they reached;
  // safe to run twice. Init unwinds with it and the destructor uses it, so
  // an engine deleted without Close leaks nothing.
  void ReleaseOperationState();
  void ReleaseTextBuffers();
  // Closes the clipboard when this engine holds it open.
  void ReleaseClipboard();
  // Opens the clipboard again and empties it, held by this engine; false
  // (and not held) when either fails.
  bool ReopenClipboard();
  // Gives the dictionary system the record's direction.
  void SetDictionaryDirection();
  // Lower-cases a word for a dictionary search: by the Russian rules for a
  // Russian word or an English or Russian spelling, else by the Latin ones.
  void LowerForLookup(char* word) const;
  // The word converted as the direction's finder converts it for a search,
  // in `key` (room for any entry's length); the key's length.
  std::size_t LookupKey(const char* word, char* key);
  void ClearEngineState();

  // 1. The start-up strings, not owned.
  const char* name_;
  const char* startString1_;
  const char* startString2_;
  // 2-3.
  unsigned short handle_ = zq::kNoHandle;
  CEngine* self_;
  // 4-5. The record and the pointer through which the passes read it.
  tag_OperationMessage record_;
  tag_OperationMessage* op_;
  // 6. The dictionary system.
  CDicSys* dicSys_ = nullptr;
  short baseDicMode_ = 4;
  // 7. The current per-direction names, pointers into the record.
  char* proDic_ = nullptr;
  char* preFile_ = nullptr;
  char* notFile_ = nullptr;
  char* labelsYes_ = nullptr;
  char* labelsNo_ = nullptr;
  // 8. The prefix list of a translation operation.
  CListFile* prefixList_ = nullptr;
  // 9. The engine's text buffers (kTextBufferSize bytes each).
  char* inBuffer_ = nullptr;
  char* outBuffer_ = nullptr;
  // 10. Word buffers.
  CFindBuffer* ignoreBuffer_ = nullptr;
  CFindBuffer* changeBuffer_ = nullptr;
  CFindBuffer* thirdBuffer_ = nullptr;
  void* spare_[4] = {};
  // 11. Files.
  SCFile inFile_;
  SCFile outFile_;
  std::string outPending_;  // output file text not written yet
  short inFileFlag_ = 0;
  short outFileFlag_ = 0;
  SCFile dicFile1_;
  SCFile dicFile2_;
  // 12. Reader state.
  short inNamed_ = 0;
  short outNamed_ = 0;
  short eof_ = 0;
  char* readBuffer1_ = nullptr;
  char* readBuffer2_ = nullptr;
  // 13.
  short error_ = 0;
  // 14. Project state.
  short projectOpen_ = 0;
  char projectPair_[5] = {};
  char projectDesc_[31] = {};
  char projectDescRu_[31] = {};
  // 15. Label tables: 0 for the operation, 1 for the current sentence.
  zq::LabelTable labelTables_[2];
  // 16. Used-word lists.
  zq::UsedWordList usedWords_[zq::kUsedWordLists];
  short usedWordFlag_ = 0;
  // 17. Word queues: the sentence queue first.
  QUE queues_[3] = {};
  // 18.
  SCObArray objects_;
  // 19. Formatting copies.
  void* formattingOut_ = nullptr;
  void* formattingIn_ = nullptr;
  short formattingCarried_ = 0;
  // 20.
  CStrLex lexer_;
  // 21. Sentence state.
  short editorReq_ = 0;
  short badSentence_ = 0;
  short editStat_ = 0;
  // The last piece the reader handed on was cut from a line too long for its
  // buffer: the next piece continues that line.
  bool lineGoesOn_ = false;
  short nEditInSentence_ = 0;
  short heldSentences_ = 0;
  char* inSentence_ = nullptr;
  char* outSentence_ = nullptr;
  short inSentenceLen_ = 0;
  char* inputLine_ = nullptr;
  char* inRest_ = nullptr;
  char* outputLine_ = nullptr;
  zq::SentenceState sentence_;
  // The dictionary set's state.
  short chainChanged_ = 0;
  std::vector<DicLoadFailure> dictionaryFailures_;  // what the last load could not load
  short dictionaryStatus_ = 0;                      // CheckDictionaries' answer
  bool dictionaryFailuresShown_ = true;             // the messages of those failures are out
  short lastChainAdd_ = 0;
  short labelCount_ = 0;
  // Project files: the header as stored, the body while one is read.
  unsigned char projectHeader_[176] = {};
  unsigned char* projectBody_ = nullptr;
  std::size_t projectBodySize_ = 0;
  // Operation arguments: "--" seen, and how deep response files are nested.
  short optionsEnded_ = 0;
  short optionsDepth_ = 0;
  // The options files being read, by their full paths.
  std::vector<std::string> openOptionFiles_;
  // Which parts of the start-up are open, so that unwinding closes just those.
  bool enginesOpen_ = false;
  // The operation's own translation passes (null: none).
  std::unique_ptr<zq::TranslationPasses> passes_;
  // Lexer, writer, line layout and formatting state of the sentence loop.
  zq::LexerState lexState_;
  zq::WriterState writer_;
  zq::SentenceLayout layout_;
  zq::FormatState fmt_;
  // Input and output of the steps: the text buffers' blocks, the length of
  // the input, where the output starts and goes on, the clipboard held
  // between steps, the file read ahead, the conversion scratch.
  platform::BlockHandle hInBuffer_ = nullptr;
  platform::BlockHandle hOutBuffer_ = nullptr;
  std::int32_t inLen_ = 0;
  char* outStart_ = nullptr;
  char* outPos_ = nullptr;
  bool clipboardHeld_ = false;
  // A copy of the text the clipboard held before the operation emptied it,
  // put back when the translation cannot be placed there.
  platform::BlockHandle clipboardKept_ = nullptr;
  bool outputCut_ = false;
  int outWriteError_ = 0;  // the first failed write of the output file
  zq::InputFileCursor* inCursor_ = nullptr;
  char* convert_ = nullptr;
  std::size_t convertSize_ = 0;
  // The UTF-8 form of a piece of output, kept for its capacity.
  std::string utf8Out_;
  // Writes a piece of output held in a code page to the file and the
  // output buffer, in UTF-8 when that is the output coding.
  void PutText(const char* text, int codePage, const char* formatSource);
  // A conversion target of at least n bytes; null when memory runs out.
  char* ConvertBuffer(std::size_t n);
  // The protocol's parent window, and the helpers of its steps.
  void* parentWindow_ = nullptr;
  bool TakeClientBuffers();
  short RunFirstStep();
  void FinishStep();
};
