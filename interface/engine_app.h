#pragma once

// The interface library's application object: one per process, made when
// the library is loaded, with the one engine facade of the process; and
// one more for each thread of a pool that holds a ThreadApp, so that each
// such thread serves its clients with engines of its own.
//
// It gives the library a counted start and stop, keeps the per-installation
// settings in the profile file ZARORIZA.INI of the configuration folder
// given at start, chooses the interface language (and the text catalogue
// that goes with it) and the help language, caches the language, coding and
// project state that dialogs show, owns the statistics window model and the
// project list, and answers the DDE command hook by posting messages to the
// host loop. Dialogs act on the translation operation (handle 0) whatever
// handle their export received; the dictionary exports use the dictionary
// operation (handle 1).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_registry.h"
#include "interface/dlg_fonts.h"
#include "interface/projects.h"
#include "interface/stat_window.h"
#include "interface/text_catalog.h"
#include "interface/zqwin_api.h"
#include "platform/profile_file.h"

class CZARoriza;

// Handles of the two operations the library acts on.
inline constexpr unsigned short kInterfaceOperation = 0;
inline constexpr unsigned short kDictionaryOperation = 1;

class ZQWIN_API CEngineApp {
 public:
  CEngineApp();
  ~CEngineApp();
  CEngineApp(const CEngineApp&) = delete;
  CEngineApp& operator=(const CEngineApp&) = delete;

  // ---- Start and stop ----
  int InitInstance(const char* appPath, const char* configFolder);
  // The last stop does the work and answers 0 like the others.
  int ExitInstance();
  int instanceCount() const { return instances_; }
  CZARoriza* engine() const { return engine_.get(); }
  // Drops the engine facade (what unloading the library does after its
  // stop); tests use it to see a start without one.
  void DropEngine();
  void MakeEngine();

  // ---- Profile, languages of the interface and help ----
  platform::ProfileFile& profile() { return profile_; }
  const std::string& applicationPath() const { return appPath_; }
  unsigned short interfaceLanguage() const { return interfaceLanguage_; }
  unsigned short helpLanguage() const { return helpLanguage_; }
  const std::string& helpFile() const { return helpFile_; }
  const zqwin::TextCatalog& texts() const { return texts_; }
  // The dialogs' texts from the catalogue text given (a program that
  // chooses its interface language itself), or the built-in ones for an
  // empty text.
  void UseInterfaceTexts(std::string_view catalogue);
  // Help: context 1229 opens topic 70 of the fixed help file; every other
  // goes to the application's help file.
  void WinHelp(unsigned long data, unsigned command);

  // ---- Operation settings (restored at open, saved at close) ----
  void RestoreOperationSettings(unsigned short handle);
  void SaveOperationSettings(unsigned short handle);
  void SynchroniseLanguagesAndCodings(unsigned short handle);

  // ---- Cached languages and codings ----
  unsigned short sourceLanguage = 1033;
  unsigned short targetLanguage = 1049;
  unsigned short inCoding = 1251;
  unsigned short outCoding = 1251;
  // Derives the two ids from the engine's pair into the cache.
  void DeriveLanguages(unsigned short handle);

  // ---- Library-wide dialog values ----
  int sheetConfirmed = 0;
  std::string editedSentence;
  std::string editorInput;
  std::string currentDictionaryPath;

  // ---- Models ----
  // The statistics window, made on first use.
  CStatDlg& StatWindow();
  CStatDlg* StatWindowIfAny() { return statWindow_.get(); }
  ProjectList& projects() { return projects_; }
  DialogFonts& fonts() { return fonts_; }

  // ---- DDE ----
  // Runs a DDE execute command: 1 when understood and acted on, else 0.
  // The command buffer is cut at the end of an open command's file name.
  int OnDDECommand(char* command);

 private:
  void ShutDown();

  std::unique_ptr<CZARoriza> engine_;
  int instances_ = 0;
  std::string appPath_;
  std::string configFolder_;
  platform::ProfileFile profile_;
  unsigned short interfaceLanguage_ = 1033;
  unsigned short helpLanguage_ = 1033;
  std::string catalogFile_;
  std::string helpFile_;
  zqwin::TextCatalog texts_;
  std::unique_ptr<CStatDlg> statWindow_;
  ProjectList projects_;
  DialogFonts fonts_;
};

// The application object of the calling thread: its ThreadApp's while it
// holds one, else the process's.
CEngineApp& TheApp();

namespace zqwin {

// An application object of the calling thread's own, with its own engine
// facade and its own two operations (handles 0 and 1 of a registry of the
// thread's own): while it lives, the library's exports called on this
// thread act on it instead of on the process's one, so that each thread of
// a pool translates with its own engines, beside the others. The profile
// file and the catalogues are shared as files. Made and destroyed on one
// thread; the dialog host stays the process's.
class ZQWIN_API ThreadApp {
 public:
  ThreadApp();
  ~ThreadApp();
  ThreadApp(const ThreadApp&) = delete;
  ThreadApp& operator=(const ThreadApp&) = delete;

  CEngineApp& app() { return *app_; }

 private:
  // Bound first and let go last: the facade's operations live in it.
  zq::ThreadOperations operations_;
  std::unique_ptr<CEngineApp> app_;
  CEngineApp* previous_ = nullptr;
};

}  // namespace zqwin
