/*
 * Backs the library's C exports with an application object that holds the engine facade, the
 * profile, the texts, the statistics window and the project list. Exports reach that state through
 * TheApp, which answers the object bound to the calling thread or else the process's. The first
 * start reads the profile, later ones only count, and the stop that leaves the count at 0 writes
 * the project file's name back. Operations of type 2 also carry their operation code and the
 * dialog fonts through the profile, from one close to the next open. Sheets and help go to a
 * dialog host shared by all threads.
 */
#include "interface/engine_app.h"

#include <dlfcn.h>

#include "engine/facade/engine_facade.h"
#include "interface/dialog_host.h"
#include "interface/zqwin.h"
#include "platform/host_loop.h"

namespace zqwin {

namespace {
// Not thread-local, unlike the application pointer further down, so a host set on one thread
// serves them all. It is never deleted here: whoever sets a host keeps it alive until another is
// set.
DialogHost* g_dialogHost = nullptr;
}

DialogHost::~DialogHost() = default;

// Answers the host that was set before, so that a caller can put it back when done.
DialogHost* SetDialogHost(DialogHost* host) {
  DialogHost* previous = g_dialogHost;
  g_dialogHost = host;
  return previous;
}

DialogHost* CurrentDialogHost() { return g_dialogHost; }

}  // namespace zqwin

namespace {

// The folder of this library's own file, without its last separator; empty
// when it cannot be told.
std::string LibraryFolder() {
  // dladdr finds the loaded file that contains an address; an export of this library serves as the
  // address.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&_ZqInitInstance), &info) == 0 || info.dli_fname == nullptr) return {};
  std::string file = info.dli_fname;
  // A backslash wins over a slash when the path has both. "/opt/zq/libzq.so" gives "/opt/zq", and
  // a bare file name gives the empty answer.
  std::size_t cut = file.rfind('\\');
  if (cut == std::string::npos) cut = file.rfind('/');
  if (cut == std::string::npos) return {};
  return file.substr(0, cut);
}

}  // namespace

CEngineApp::CEngineApp() : profile_(), projects_(*this) { MakeEngine(); }

// Starts still outstanding are folded into one, so that a single ExitInstance gets down to 0 and
// shuts down: a count of 3 becomes 1, then 0. The facade goes after that, since the shutdown still
// calls it.
CEngineApp::~CEngineApp() {
  if (instances_ > 0) {
    instances_ = 1;
    ExitInstance();
  }
  engine_.reset();
}

void CEngineApp::MakeEngine() {
  if (!engine_) engine_ = std::make_unique<CZARoriza>();
}

void CEngineApp::DropEngine() { engine_.reset(); }

// Answers the number of starts now outstanding, or 0 when there is no facade. Only the start that
// takes the count from 0 to 1 looks at its arguments; a later one gets the settings already in
// force, whatever folder it names.
int CEngineApp::InitInstance(const char* appPath, const char* configFolder) {
  if (!engine_) return 0;
  if (instances_ > 0) return ++instances_;
  instances_ = 1;
  configFolder_ = configFolder != nullptr ? configFolder : "";
  // The name is joined on without a separator, so the folder must end with its own: "/etc/zq/"
  // gives "/etc/zq/ZARORIZA.INI". A null folder leaves the bare file name.
  profile_.SetPath(configFolder_ + "ZARORIZA.INI");

  if (appPath != nullptr) {
    appPath_ = appPath;
  } else {
    appPath_ = LibraryFolder();
    // Only a folder worked out here is written; a path given by the caller leaves the profile as
    // it is.
    if (!appPath_.empty()) profile_.WriteString("General", "AppPath", appPath_);
  }
  engine_->InitInstance(appPath_.c_str(), nullptr);

  // The interface language and its catalogue; a language without a name or
  // without a catalogue is English, whose texts the built-in ones stand in
  // for until a catalogue is found.
  texts_.Unload();
  // The cast keeps the low 16 bits, so a stored 66585 would be read as 1049.
  interfaceLanguage_ = static_cast<unsigned short>(profile_.GetInt("General", "InterfaceLanguage", 1033));
  if (*_GetLanguageString(interfaceLanguage_) == '\0') interfaceLanguage_ = 1033;
  catalogFile_ = profile_.GetString("InterfaceLanguage32", std::to_string(interfaceLanguage_), "");
  // Naming a catalogue is enough to keep the language, because the result of Load is not asked:
  // 1031 with an unreadable file stays 1031 on the built-in texts, while 1049 with no entry
  // becomes 1033.
  if (!catalogFile_.empty()) {
    texts_.Load(catalogFile_);
  } else if (interfaceLanguage_ != 1033) {
    interfaceLanguage_ = 1033;
  }

  helpLanguage_ = static_cast<unsigned short>(profile_.GetInt("General", "HelpLanguage", 1033));
  if (*_GetLanguageString(helpLanguage_) == '\0') helpLanguage_ = 1033;
  std::string help = profile_.GetString("HelpLanguage32", std::to_string(helpLanguage_), "");
  if (!help.empty())
    helpFile_ = help;
  else if (helpLanguage_ != 1033)
    helpLanguage_ = 1033;
  return instances_;
}

// A catalogue that fails to load ends in the built-in texts, not in those shown before. The
// interface language id is not changed by either outcome.
void CEngineApp::UseInterfaceTexts(std::string_view catalogue) {
  if (catalogue.empty() || !texts_.LoadText(catalogue)) texts_.Unload();
}

// The count never goes below 0, and ShutDown runs whenever the call leaves it at 0.
int CEngineApp::ExitInstance() {
  if (instances_ > 0) --instances_;
  if (instances_ > 0) return 0;
  ShutDown();
  return 0;
}

// The facade is told to stop but is kept, so that a later InitInstance can start again with it.
// The project file's name is written before Clear touches the list it comes from.
void CEngineApp::ShutDown() {
  statWindow_.reset();
  if (engine_) engine_->ExitInstance();
  profile_.WriteString("General", "ProjectFile", projects_.projectFile());
  projects_.Clear();
}

void CEngineApp::WinHelp(unsigned long data, unsigned command) {
  zqwin::DialogHost* host = zqwin::CurrentDialogHost();
  if (host == nullptr) return;
  if (data == 1229)
    host->ShowHelp("ketrel98.hlp", 70, command);
  else
    host->ShowHelp(helpFile_, data, command);
}

CStatDlg& CEngineApp::StatWindow() {
  if (!statWindow_) statWindow_ = std::make_unique<CStatDlg>(*this);
  return *statWindow_;
}

// The engine's present code is the default, so a profile without the entry leaves the operation as
// it was opened. The entry is not kept per handle: the operation saved last decides what the next
// one gets.
void CEngineApp::RestoreOperationSettings(unsigned short handle) {
  if (handle == kZqNoOperation || !engine_) return;
  fonts_.Load(profile_);
  engine_->SetOperationCode(
      handle, static_cast<short>(profile_.GetInt("General", "CurrentOperationCode", engine_->GetOperationCode(handle))));
}

// Must run while the handle is still open, since the code is read from the engine through it.
void CEngineApp::SaveOperationSettings(unsigned short handle) {
  if (handle == kZqNoOperation || !engine_) return;
  fonts_.Save(profile_);
  profile_.WriteInt("General", "CurrentOperationCode", engine_->GetOperationCode(handle));
}

void CEngineApp::SynchroniseLanguagesAndCodings(unsigned short handle) {
  // The derived ids are the cached ones now, so setting them again changes
  // nothing; the codings are stored again with their types, which asks the
  // client to refresh its controls.
  DeriveLanguages(handle);
  _SetCodingIn(handle, _GetCodingIn(handle));
  _SetCodingOut(handle, _GetCodingOut(handle));
}

namespace {
// The application object a ThreadApp binds to its thread.
thread_local CEngineApp* t_threadApp = nullptr;
}  // namespace

// The process's object is a local static, so it is made by the first call, wherever that comes
// from, and just once even if threads race for it.
CEngineApp& TheApp() {
  if (t_threadApp != nullptr) return *t_threadApp;
  // Made when the library is loaded, before any client calls it.
  static CEngineApp app;
  return app;
}

namespace zqwin {

// The binding found is remembered, so one ThreadApp may live inside another on the same thread,
// provided the inner one is destroyed first.
ThreadApp::ThreadApp() : previous_(t_threadApp) {
  // Made with the thread's registry bound, so that its facade's table is
  // the thread's own.
  app_ = std::make_unique<CEngineApp>();
  t_threadApp = app_.get();
}

ThreadApp::~ThreadApp() {
  // Its stop and its facade's closing still act on this thread's objects.
  app_.reset();
  t_threadApp = previous_;
}

}  // namespace zqwin

namespace {
// Makes the application object at load time.
[[maybe_unused]] CEngineApp& g_loaded = TheApp();
}  // namespace

extern "C" {

CZARoriza* GetEngine() { return TheApp().engine(); }
CEngineApp* GetApp() { return &TheApp(); }

int _ZqInitInstance(const char* appPath, const char* configFolder) {
  return TheApp().InitInstance(appPath, configFolder);
}

int _ZqExitInstance() { return TheApp().ExitInstance(); }

// Type 2 is the type whose settings are restored here and saved by _ZqCloseOperation. They are
// restored before the languages and codings are synchronised, and a failed open touches neither.
unsigned short _ZqOpenOperation(short appCode, short operationType, short operationCode, short whereFromApp,
                                unsigned short inLanguage, unsigned short outLanguage, const char* input,
                                long inputLength, short inCoding, const char* output, short outCoding, void* parent,
                                short backgroundMode) {
  CEngineApp& app = TheApp();
  if (app.engine() == nullptr) return kZqNoOperation;
  unsigned short h = app.engine()->ZqOpenOperation(appCode, operationType, operationCode, whereFromApp, inLanguage,
                                                   outLanguage, input, inputLength, inCoding, output, outCoding,
                                                   parent, backgroundMode);
  if (h == kZqNoOperation) return h;
  if (operationType == 2) app.RestoreOperationSettings(h);
  app.SynchroniseLanguagesAndCodings(h);
  return h;
}

// The cache is synchronised whatever the run answered, because the call brings its own languages
// and codings.
short _ZqRunOperation(unsigned short handle, short operationCode, short whereFromApp, unsigned short inLanguage,
                      unsigned short outLanguage, const char* input, long inputLength, short inCoding,
                      const char* output, short outCoding, void* parent, short backgroundMode) {
  CEngineApp& app = TheApp();
  if (app.engine() == nullptr) return -1;
  short r = app.engine()->ZqRunOperation(handle, operationCode, whereFromApp, inLanguage, outLanguage, input,
                                         inputLength, inCoding, output, outCoding, parent, backgroundMode);
  app.SynchroniseLanguagesAndCodings(handle);
  return r;
}

// The engine's close comes last: the type, the project and the operation code are all reached
// through the handle it ends.
short _ZqCloseOperation(unsigned short handle) {
  CEngineApp& app = TheApp();
  if (handle == kZqNoOperation || app.engine() == nullptr) return -1;
  if (app.engine()->GetOperationType(handle) == 2) {
    app.engine()->CloseProject(handle);
    app.SaveOperationSettings(handle);
  }
  return app.engine()->ZqCloseOperation(handle);
}

// The text returned belongs to the application object and stands until editedSentence is next
// changed, so a caller that needs it longer must copy it. A cancelled sheet gives null and leaves
// the earlier sentence in place.
const char* _WordEditor(unsigned short handle, const char* text, short mode) {
  CEngineApp& app = TheApp();
  CZARoriza& zq = *app.engine();
  const short postEdit = zq.GetPostEdit(handle);
  const bool withText = text != nullptr && mode != 0;
  if (withText) zq.SetPostEdit(handle, 1);
  zqwin::SheetResult r;
  if (zqwin::DialogHost* host = zqwin::CurrentDialogHost()) r = host->RunWordEditor(handle, text, mode);
  app.sheetConfirmed = r.confirmed;
  if (r.confirmed != 0) app.editedSentence = r.editedSentence;
  // The old switch returns only if post-editing is still on. Was 0, set to 1, still 1 afterwards:
  // back to 0. Was 1 and turned off in the sheet: stays 0, so the user's choice is kept.
  if (withText && zq.GetPostEdit(handle) != 0) zq.SetPostEdit(handle, postEdit);
  if (app.sheetConfirmed == 0) return nullptr;
  zq.SetUpdateControls(handle, 1);
  return app.editedSentence.c_str();
}

// Post-editing is switched on here whatever the arguments are, and afterwards goes back by the
// same rule as in _WordEditor.
short _WordBuilder(unsigned short handle, const char* dictionary, const char* word, short mode) {
  CEngineApp& app = TheApp();
  CZARoriza& zq = *app.engine();
  const short postEdit = zq.GetPostEdit(handle);
  zq.SetPostEdit(handle, 1);
  zqwin::SheetResult r;
  if (zqwin::DialogHost* host = zqwin::CurrentDialogHost()) r = host->RunWordBuilder(handle, dictionary, word, mode);
  app.sheetConfirmed = r.confirmed;
  if (zq.GetPostEdit(handle) != 0) zq.SetPostEdit(handle, postEdit);
  return static_cast<short>(r.confirmed);
}

// The value -1 flips the switch and asks the client to refresh its controls; any other value is
// stored as given, without that request.
short _SetInteractive(unsigned short handle, short value) {
  CZARoriza& zq = *TheApp().engine();
  if (value == -1) {
    zq.SetPostEdit(handle, zq.GetPostEdit(handle) != 0 ? 0 : 1);
    zq.SetUpdateControls(handle, 1);
  } else {
    zq.SetPostEdit(handle, value);
  }
  return zq.GetPostEdit(handle);
}

short _GetInteractive(unsigned short handle) { return TheApp().engine()->GetPostEdit(handle); }

// Without a host the answer is 0 and sheetConfirmed keeps the result of the sheet before.
short _Options(unsigned short handle) {
  zqwin::DialogHost* host = zqwin::CurrentDialogHost();
  if (host == nullptr) return 0;
  TheApp().sheetConfirmed = host->RunOptions(handle, false).confirmed;
  return static_cast<short>(TheApp().sheetConfirmed);
}

short _OptionsTranslation(unsigned short handle) {
  zqwin::DialogHost* host = zqwin::CurrentDialogHost();
  if (host == nullptr) return 0;
  TheApp().sheetConfirmed = host->RunOptions(handle, true).confirmed;
  return static_cast<short>(TheApp().sheetConfirmed);
}

void _SetDlgLogFont(const ZQLOGFONT* font, short cyrillic) {
  if (font != nullptr) TheApp().fonts().Set(*font, cyrillic != 0);
}

// A show value other than -1 is stored and handed back, with no effect on the window. With -1 the
// state flips: turning it on makes the window if need be and refreshes it, turning it off hides a
// window only if one exists, so none is made just to be hidden.
short _SetStatistics(unsigned short handle, short show, short mode) {
  CEngineApp& app = TheApp();
  CZARoriza& zq = *app.engine();
  if (show != -1) {
    zq.SetShowStat(handle, show, mode);
    return show;
  }
  if (zq.GetShowStat(handle) != 0) {
    zq.SetShowStat(handle, 0, mode);
    if (CStatDlg* w = app.StatWindowIfAny()) w->Hide();
  } else {
    zq.SetShowStat(handle, 1, mode);
    app.StatWindow().Refresh(-1);
  }
  zq.SetUpdateControls(handle, 1);
  return zq.GetShowStat(handle);
}

short _GetStatistics(unsigned short handle) { return TheApp().engine()->GetShowStat(handle); }

short _InitProjects(unsigned short, const char* folder) { return TheApp().projects().Init(folder); }
short _OpenProject(unsigned short handle, short index) { return TheApp().projects().Open(handle, index); }
short _CloseProject(unsigned short handle) { return TheApp().engine()->CloseProject(handle); }
const char* _GetProjectDescription(short index, char* buffer) { return TheApp().projects().Description(index, buffer); }
short _GetNumOfProjects() { return TheApp().projects().count(); }
int _GetCurrentProjectIndex() { return TheApp().projects().currentIndex(); }

}  // extern "C"
