#pragma once

// Translator, the automation layer's one working class: it starts the
// interface library, opens the engine's translation and dictionary
// operations, and answers ITranslator's calls on them. The Translators made
// on one thread share that thread's two operations (the engine hands out
// the same handle for an operation already open) and are used on it alone.
// The thread's operations are the process's, unless the thread holds a
// TranslatorThread: then they are its own, and its Translators translate
// beside those of other threads, each with a pipeline of its own.

#include <memory>

#include "automation/itranslator.h"

namespace zqwin {
class ThreadApp;
}

namespace ketrel {

class DictionaryIds;

// While it lives, the Translators made and used on the calling thread run
// on engines of this thread's own: the interface library's application
// object, the engine's two operations and their translation pipeline. Each
// thread of a pool that serves clients in parallel holds one for its whole
// life; its Translators go before it does.
class KETREL32_API TranslatorThread {
 public:
  TranslatorThread();
  ~TranslatorThread();
  TranslatorThread(const TranslatorThread&) = delete;
  TranslatorThread& operator=(const TranslatorThread&) = delete;

 private:
  std::unique_ptr<zqwin::ThreadApp> app_;
};

class KETREL32_API Translator : public ITranslator {
 public:
  // A started Translator, or null (with the reason) when the engine cannot
  // be opened; the user is told through the message sink.
  static std::unique_ptr<Translator> Create(Status* why = nullptr);
  ~Translator() override;
  Translator(const Translator&) = delete;
  Translator& operator=(const Translator&) = delete;

  unsigned short translationHandle() const { return translation_; }
  unsigned short dictionaryHandle() const { return dictionary_; }

  Status InitProjects(std::u16string_view path, short* number) override;
  Status OpenProject(short index) override;
  Status CloseProject() override;
  Status AddProject(std::u16string_view path, std::u16string_view englishName,
                    std::u16string_view russianName) override;
  Status GetProjectName(std::u16string* englishName, std::u16string* russianName) override;
  Status BeginTranslate(const TUNING* tune, short coding) override;
  Status EndTranslate() override;
  Status TranslatePara(std::u16string* newText, std::u16string_view oldText, std::vector<TEXTFORMAT_C>* newRuns,
                       const TEXTFORMAT_C* oldRuns, short runCount, short style, long inPage,
                       long outPage) override;
  Status GetTuning(TUNING* tune) override;
  Status SetTuning(const TUNING* tune) override;
  Status RunWordBuilder(std::u16string_view dictionary, std::u16string_view word, short mode) override;
  Status AddWordToNot(std::u16string_view word) override;
  Status GetNotFile(std::u16string* file) override;
  Status RemoveAllNot() override;
  Status InsertDictionary(std::u16string_view path, short index) override;
  Status RemoveDictionary(std::u16string_view path) override;
  Status GetFirstDictionary(long* id) override;
  Status GetNextDictionary(long* id) override;
  Status GetDictionaryPath(std::u16string* path, long id) override;
  Status GetDictionaryName(std::u16string_view file, std::u16string* name) override;
  Status SetDictionaryName(std::u16string_view file, std::u16string_view name) override;
  Status SelectGroup(std::u16string_view group) override;
  Status IsRuAnsiAlpha(short alpha, short* result) override;
  Status GetTuningEx(TUNING* tune) override;
  Status SetTuningEx(const TUNING* tune) override;
  Status BeginTranslateEx(const TUNING* tune, short coding) override;

 private:
  Translator();
  // Runs the paragraph through the operation driver and answers whatever
  // the engine still posts; false when it failed.
  bool TranslationLoop(const char* text, short style, TEXTFORMAT_C* runs, int count, char** output,
                       void** outRuns);
  // Loads the chain of the direction, with the user's own dictionary first
  // as the shared settings name it.
  void LoadChain();
  void JoinUserDictionary();

  unsigned short translation_ = 0xFFFF;
  unsigned short dictionary_ = 0xFFFF;
  bool started_ = false;
  // The dictionaries handed out to this Translator's client, by id.
  std::unique_ptr<DictionaryIds> ids_;
};


}  // namespace ketrel
