#pragma once

// ITranslator: what a client of the automation layer calls to translate,
// inside its own process (this C++ interface, or the flat C interface of
// ketrel32.h) or from another process over D-Bus (ketrel-translatord).
//
// The 26 methods are declared in the order of their dispatch ids, 1 to 26;
// the dispatch adapter (dispatch.h) calls them by id. Text is UTF-16. Every
// method returns a status; a string it hands back belongs to the caller.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "automation/ketrel32_api.h"
#include "engine/core/word_format.h"

namespace ketrel {

// What a method reports.
enum class Status : int {
  kOk = 0,
  kFail = 1,             // the call underneath failed
  kInvalidHandle = 2,    // an id that names nothing (any more)
  kInvalidArgument = 3,  // an argument outside what the method takes
  kTooLong = 4,          // a text or run list larger than the engine takes whole
  kNoEngine = 5,         // the engine could not be started
  kNeedsScreen = 6,      // the method opens a dialog, and there is no screen
};

// The translation settings a client reads and sets together: a record of
// 16-bit words as clients pass it (cbSize is not used).
struct TUNING {
  std::uint16_t InLanguage;
  std::uint16_t OutLanguage;
  std::int16_t AutoLanguage;
  std::int16_t Interactive;
  std::int16_t MultiLex;
  std::int16_t reserved;
  std::int32_t cbSize;
  std::int16_t MenuLanguage;
  std::int16_t reserved2;
};
static_assert(sizeof(TUNING) == 20);
static_assert(offsetof(TUNING, cbSize) == 12 && offsetof(TUNING, MenuLanguage) == 16);

// The most formatting runs a paragraph may bring.
inline constexpr int kMaxRunCount = 32767;

// Codings of BeginTranslate: the engine's output coding (6 is ANSI marked
// as HTML, whose numeric references the output decodes).
enum FORMAT_TYPE_C : short {
  F_C_OEM = 0,
  F_C_ANSI = 1,
  F_C_MAC = 2,
  F_C_KOI8 = 3,
  F_C_ISO = 4,
  F_C_QWER = 5,
  F_C_HTML = 6,
};

class KETREL32_API ITranslator {
 public:
  virtual ~ITranslator();

  virtual Status InitProjects(std::u16string_view path, short* number) = 0;                          // 1
  virtual Status OpenProject(short index) = 0;                                                       // 2
  virtual Status CloseProject() = 0;                                                                 // 3
  virtual Status AddProject(std::u16string_view path, std::u16string_view englishName,
                            std::u16string_view russianName) = 0;                                    // 4
  virtual Status GetProjectName(std::u16string* englishName, std::u16string* russianName) = 0;       // 5
  // A null tune keeps the settings.
  virtual Status BeginTranslate(const TUNING* tune, short coding) = 0;                               // 6
  virtual Status EndTranslate() = 0;                                                                 // 7
  // Translates one paragraph with its formatting runs (the first run spans
  // the paragraph, the others its inline elements). The translation and the
  // runs placed on it replace *newText and *newRuns; on failure neither is
  // touched. inPage and outPage are not used: the text is always UTF-16.
  virtual Status TranslatePara(std::u16string* newText, std::u16string_view oldText,
                               std::vector<TEXTFORMAT_C>* newRuns, const TEXTFORMAT_C* oldRuns, short runCount,
                               short style, long inPage, long outPage) = 0;                          // 8
  virtual Status GetTuning(TUNING* tune) = 0;                                                        // 9
  virtual Status SetTuning(const TUNING* tune) = 0;                                                  // 10
  virtual Status RunWordBuilder(std::u16string_view dictionary, std::u16string_view word, short mode) = 0;  // 11
  virtual Status AddWordToNot(std::u16string_view word) = 0;                                         // 12
  virtual Status GetNotFile(std::u16string* file) = 0;                                               // 13
  virtual Status RemoveAllNot() = 0;                                                                 // 14
  virtual Status InsertDictionary(std::u16string_view path, short index) = 0;                        // 15
  virtual Status RemoveDictionary(std::u16string_view path) = 0;                                     // 16
  // Dictionary ids name the chain's dictionaries until the chain changes;
  // 0 after the last.
  virtual Status GetFirstDictionary(long* id) = 0;                                                   // 17
  virtual Status GetNextDictionary(long* id) = 0;                                                    // 18
  virtual Status GetDictionaryPath(std::u16string* path, long id) = 0;                               // 19
  virtual Status GetDictionaryName(std::u16string_view file, std::u16string* name) = 0;              // 20
  virtual Status SetDictionaryName(std::u16string_view file, std::u16string_view name) = 0;          // 21
  virtual Status SelectGroup(std::u16string_view group) = 0;                                         // 22
  virtual Status IsRuAnsiAlpha(short alpha, short* result) = 0;                                      // 23
  virtual Status GetTuningEx(TUNING* tune) = 0;                                                      // 24
  virtual Status SetTuningEx(const TUNING* tune) = 0;                                                // 25
  virtual Status BeginTranslateEx(const TUNING* tune, short coding) = 0;                             // 26
};

}  // namespace ketrel
